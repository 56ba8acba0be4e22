// The beam elevations as the user meets them: the structural menu's three items sent to the program's main frame on
// the shared analysed-and-designed two-storey building, each opening its numbered sheets with one block per line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/BeamElevationActions.h"
#include "drawings/DrawingsLayerServices.h"
#include "drawings/RebarShape.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drawings.h"
#include "structure/Beam.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "tests/analysis/DesignedBuildingFixture.h"

namespace {

using orv::testing::PumpUntilIdle;

class BeamElevationProgram : public orv::testing::DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    RegisterDrawingsClasses(true);
    RegisterBeamElevationActions(true);
    Building();
    ChangeBuilding();
    ASSERT_TRUE(AnalyseAndDesign());
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
  }
  void TearDown() override {
    RegisterBeamElevationActions(false);
    RegisterDrawingsClasses(false);
    DesignedBuildingTest::TearDown();
  }

  // What a test changes in the building before it is analysed and designed.
  virtual void ChangeBuilding() {}

  // The menu item sent with the storey's plan as the active child.
  void Send(UINT command, int32_t storey) {
    frame_->activeDrawingWindow = LoadsTest::Storey(storey)->GetWindow();
    frame_->SendMessage(WM_COMMAND, command, 0);
    PumpUntilIdle();
  }
  std::vector<CDrawingWnd*> Sheets(const std::string& title) const {
    std::vector<CDrawingWnd*> sheets;
    for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i) {
      CDrawingWnd* window = project_->GetFreeWindow(i);
      if (std::string(window->GetTitle()).rfind(title, 0) == 0) sheets.push_back(window);
    }
    return sheets;
  }
  static std::multiset<std::string> BlockNames(const std::vector<CDrawingWnd*>& sheets) {
    std::multiset<std::string> names;
    for (CDrawingWnd* sheet : sheets)
      ForEach<CDrawObject>(sheet->GetObjectTable(), [&](CDrawObject* object) {
        if (object->GetKind() == KIND_BLOCK) names.insert(object->m_entityId);
      });
    return names;
  }
  // The display names of the storey's beams (or tie beams) of these stored names.
  std::multiset<std::string> DisplayNames(int32_t storey, std::initializer_list<const char*> stored) const {
    std::multiset<std::string> names;
    for (const char* name : stored)
      for (CDrawObject* object : Objects(storey))
        if (std::string(object->m_entityId) == name) {
          std::string shown;
          GetMemberDisplayName(object, shown);
          names.insert(shown);
          break;
        }
    return names;
  }
};

TEST_F(BeamElevationProgram, TheBeamItemOpensTheStoreysSheetsWithOneBlockPerLine) {
  const std::string prefix = std::string(LoadsTest::Storey(0)->m_name) + "-Kiriş Açılımları-";
  Send(ID_STRUCT_BEAM_ELEVATIONS, 0);
  const std::vector<CDrawingWnd*> sheets = Sheets(prefix);
  ASSERT_FALSE(sheets.empty());
  EXPECT_STREQ(sheets[0]->GetTitle(), (prefix + "1. Pafta").c_str());
  EXPECT_EQ(BlockNames(sheets), DisplayNames(0, {"K1", "K2", "K3", "K4", "K5"}));

  frame_->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(sheets[0]);
  sheets[0]->RegenerateAll();
  // The top left of the sheet, where the longest lines stand.
  sheets[0]->ZoomWindow({0, 14.6, 8.5, 16.9});
  sheets[0]->Invalidate();
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheets[0]->m_hWnd, "drawings/beam-elevations"));
}

// Every line block holds its outline with the two chains under it (the dimension colour's lines at two levels 0.1
// apart) and its section with one unfolded stirrup for each stirrup set.
TEST_F(BeamElevationProgram, EachLineBlockCarriesItsTwoChainsAndItsSectionWithItsUnfoldedStirrups) {
  const std::string prefix = std::string(LoadsTest::Storey(0)->m_name) + "-Kiriş Açılımları-";
  Send(ID_STRUCT_BEAM_ELEVATIONS, 0);
  const std::vector<CDrawingWnd*> sheets = Sheets(prefix);
  ASSERT_FALSE(sheets.empty());
  int32_t lines = 0;
  for (CDrawingWnd* sheet : sheets)
    ForEach<CDrawObject>(sheet->GetObjectTable(), [&](CDrawObject* object) {
      auto* block = dynamic_cast<CBlock*>(object);
      if (!block || block->GetObjectCount() == 0) return;
      ++lines;
      SCOPED_TRACE(block->m_entityId);
      ASSERT_GE(block->GetObjectCount(), 2);
      const auto* outline = dynamic_cast<const CBlock*>(block->GetObject(0));
      const auto* section = dynamic_cast<const CBlock*>(block->GetObject(1));
      ASSERT_TRUE(outline && section);
      // The dimension colour's level lines, in tenths of a millimetre: the chains are the lowest two, a line on each
      // for every piece; the stirrup samples' spacings stand over them.
      std::map<long, int32_t> levels;
      for (int32_t i = 0; i < outline->GetLineCount(); ++i) {
        const BlockLine& l = outline->GetLine(i);
        if (l.color == 10 && std::fabs(l.y1 - l.y2) < 1e-9) ++levels[std::lround(l.y1 * 1e4)];
      }
      ASSERT_GE(levels.size(), 2u);
      const auto chain2 = levels.begin(), chain1 = std::next(chain2);
      EXPECT_EQ(chain1->first - chain2->first, 1000);
      EXPECT_EQ(chain1->second, chain2->second);
      const CBeam* member = nullptr;
      for (CDrawObject* candidate : Objects(0)) {
        std::string shown;
        GetMemberDisplayName(candidate, shown);
        const auto* beam = dynamic_cast<const CBeam*>(candidate);
        if (beam && shown == block->m_entityId && IsFirstSpan(beam) && !GetBeamBeyondChainEnd(0, beam)) member = beam;
      }
      ASSERT_NE(member, nullptr);
      const int32_t stirrup = member->m_rebars.m_values[CRebarRecord::STIRRUP_DIAMETER];
      EXPECT_GT(stirrup, 0);
      int32_t shapes = 0;
      for (int32_t i = 0; i < section->GetObjectCount(); ++i)
        shapes += section->GetObject(i)->GetKind() == KIND_REBAR_SHAPE;
      EXPECT_EQ(shapes, stirrup > 0 ? (member->m_thickness >= 0.4 - 1e-9 ? 2 : 1) : 0);
    });
  EXPECT_EQ(lines, 5);

  frame_->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(sheets[0]);
  sheets[0]->RegenerateAll();
  // The end of the first line with its section beside it.
  sheets[0]->ZoomWindow({11.5, 13.0, 17.5, 16.9});
  sheets[0]->Invalidate();
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheets[0]->m_hWnd, "drawings/beam-section-chains"));
}

TEST_F(BeamElevationProgram, TheTieBeamItemOnTheBaseStoreyDrawsItsTieBeams) {
  const std::string prefix = std::string(LoadsTest::Storey(1)->m_name) + "-Kiriş Açılımları-";
  Send(ID_STRUCT_TIE_BEAM_ELEVATIONS, 1);
  EXPECT_EQ(BlockNames(Sheets(prefix)), DisplayNames(1, {"BK1", "BK2"}));
}

TEST_F(BeamElevationProgram, TheSupportDetailsItemDrawsEveryStoreysBeamsOnAllStoreySheets) {
  Send(ID_STRUCT_BEAM_SUPPORT_DETAILS, 0);
  const std::vector<CDrawingWnd*> sheets = Sheets("Tüm Katlar-Kiriş Mesnet Detayları-");
  ASSERT_FALSE(sheets.empty());
  EXPECT_STREQ(sheets[0]->GetTitle(), "Tüm Katlar-Kiriş Mesnet Detayları-1. Pafta");
  std::multiset<std::string> expected = DisplayNames(0, {"K1", "K2", "K3", "K4", "K5"});
  for (const std::string& name : DisplayNames(1, {"K1", "K2", "K3", "K4", "K5"})) expected.insert(name);
  EXPECT_EQ(BlockNames(sheets), expected);
}

// With only selected members to be drawn and no beam selected the dispatcher refuses the item with its message.
TEST_F(BeamElevationProgram, WithOnlySelectedOnAndNoBeamSelectedTheItemShowsItsMessageAndOpensNothing) {
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  const int32_t before = project_->GetFreeWindowCount();
  orv::testing::ExpectMessageBox(IDOK, "Seçili eleman bulunamadı.");
  Send(ID_STRUCT_BEAM_ELEVATIONS, 0);
  EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(project_->GetFreeWindowCount(), before);
}

// The same building with a cantilever of 1.5 beyond the column at x = 15 on the upper storey's line K1.
class BeamBarLayoutProgram : public BeamElevationProgram {
 protected:
  void ChangeBuilding() override {
    CDrawingWnd* plan = LoadsTest::Storey(0)->GetWindow();
    CBeam* cantilever = Beam(plan, {15, 0}, {16.5, 0}, "K6");
    cantilever->SetOptionFlags(OPTION_RCONSOLE, true);
    Regenerate(plan);
  }
  // The line blocks on the sheets, each with its outline first.
  static std::vector<CBlock*> LineBlocks(const std::vector<CDrawingWnd*>& sheets) {
    std::vector<CBlock*> blocks;
    for (CDrawingWnd* sheet : sheets)
      ForEach<CDrawObject>(sheet->GetObjectTable(), [&](CDrawObject* object) {
        auto* block = dynamic_cast<CBlock*>(object);
        if (block && block->GetObjectCount() > 0) blocks.push_back(block);
      });
    return blocks;
  }
  static std::vector<const CRebarShape*> ShapesOf(const CBlock& block) {
    std::vector<const CRebarShape*> shapes;
    for (int32_t i = 0; i < block.GetObjectCount(); ++i)
      if (const auto* shape = dynamic_cast<const CRebarShape*>(block.GetObject(i))) shapes.push_back(shape);
    return shapes;
  }
};

// Every span of every line has its bars unrolled under the elevation: at least as many shapes as span labels.
TEST_F(BeamBarLayoutProgram, EverySpanGetsItsBarShapesUnderTheElevation) {
  const std::string prefix = std::string(LoadsTest::Storey(0)->m_name) + "-Kiriş Açılımları-";
  Send(ID_STRUCT_BEAM_ELEVATIONS, 0);
  const std::vector<CDrawingWnd*> sheets = Sheets(prefix);
  ASSERT_FALSE(sheets.empty());
  const std::vector<CBlock*> blocks = LineBlocks(sheets);
  ASSERT_EQ(blocks.size(), 5u);
  CBlock* withCantilever = nullptr;
  for (CBlock* block : blocks) {
    SCOPED_TRACE(block->m_entityId);
    const auto* outline = dynamic_cast<const CBlock*>(block->GetObject(0));
    ASSERT_NE(outline, nullptr);
    int32_t spans = 0;  // "K01 25/50": one label a span, in the name colour
    for (int32_t i = 0; i < outline->GetTextCount(); ++i)
      spans += outline->GetText(i).color == 1 && std::string(outline->GetText(i).text).find('/') != std::string::npos;
    EXPECT_GE(static_cast<int32_t>(ShapesOf(*block).size()), spans);
    if (spans == 3) withCantilever = block;
  }
  ASSERT_NE(withCantilever, nullptr);

  frame_->ShowWindow(SW_SHOWNORMAL);
  for (CDrawingWnd* sheet : sheets) {
    if (withCantilever->GetWindow() != sheet) continue;
    frame_->MDIActivate(sheet);
    sheet->RegenerateAll();
    withCantilever->RecomputeExtent();
    const Box2D e = withCantilever->m_extents;
    // The cantilever's end of the line, its section and the shapes under it.
    sheet->ZoomWindow({e.maxX - 4.5, e.minY, e.maxX, e.maxY});
    sheet->Invalidate();
    PumpUntilIdle();
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet->m_hWnd, "drawings/beam-bar-layout"));
  }
}

// The support details: only the top and bottom groups as shapes without their segments' lengths, and no bar line
// over the elevation.
TEST_F(BeamBarLayoutProgram, SupportDetailsGiveOnlyTheTopAndBottomShapes) {
  Send(ID_STRUCT_BEAM_SUPPORT_DETAILS, 0);
  const std::vector<CBlock*> blocks = LineBlocks(Sheets("Tüm Katlar-Kiriş Mesnet Detayları-"));
  ASSERT_EQ(blocks.size(), 10u);
  size_t shapes = 0;
  for (CBlock* block : blocks) {
    SCOPED_TRACE(block->m_entityId);
    const auto* outline = dynamic_cast<const CBlock*>(block->GetObject(0));
    ASSERT_NE(outline, nullptr);
    for (int32_t i = 0; i < outline->GetLineCount(); ++i) EXPECT_NE(outline->GetLine(i).color, 500);
    const std::vector<const CRebarShape*> own = ShapesOf(*block);
    EXPECT_EQ(static_cast<int32_t>(own.size()), block->GetObjectCount() - 1);  // no section
    for (const CRebarShape* shape : own) EXPECT_EQ(shape->GetTextCount(), 2);  // the total and the label
    shapes += own.size();
  }
  EXPECT_GT(shapes, 0u);
}

}  // namespace
