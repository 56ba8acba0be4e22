// The beam elevations as the user meets them: the structural menu's three items sent to the program's main frame on
// the shared analysed-and-designed two-storey building, each opening its numbered sheets with one block per line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/BeamElevation.h"
#include "drawings/BeamElevationActions.h"
#include "drawings/DrawingsLayerServices.h"
#include "drawings/RebarShape.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/MemberRecords.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drawings.h"
#include "structure/Beam.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/drawings/RebarItemGroups.h"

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

using orv::testing::BarGroupsOf;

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

// The same building with its tie beams 1.18 m deep, web bars only from 1.30 m in a shallow tie beam.
class DeepTieBeamProgram : public BeamElevationProgram {
 protected:
  void ChangeBuilding() override {
    for (CDrawObject* object : Objects(1))
      if (object->GetKind() == KIND_TIE_BEAM) static_cast<CBeam*>(object)->m_height = 1.18;
    g_designSettings->m_tieBeam.m_webBarMinHeight = 1.3;
  }
};

// BK1 and BK2 run from the 25 cm panel above the strip at x = 10 to the 40 cm columns at x = 15: 4.675 m between
// the faces, 15 - 0.20 - (10 + 0.125), whichever side of the panel's end their centre lines pass (BK1's, 30 cm wide
// and set off the line, passes beside it). Both are designed over that span, and 1.18 m deep over a quarter of it,
// 1.169 m, both are deep beams whose side bars come from their steel, in as many layers, and both count their
// stirrups over it.
TEST_F(DeepTieBeamProgram, TheTieBeamsBesideAPanelsEndAreDesignedAndDrawnOverTheSpanTheirSheetDimensions) {
  std::map<std::string, const CBeam*> ties;
  for (CDrawObject* object : Objects(1))
    if (object->GetKind() == KIND_TIE_BEAM) ties[object->m_entityId] = static_cast<const CBeam*>(object);
  ASSERT_EQ(ties.size(), 2u);
  const auto groups = BarGroupsOf(CollectBeamDetailRebars(KIND_TIE_BEAM));
  int32_t layers[2] = {}, diameters[2] = {};
  int32_t i = 0;
  for (const auto& [name, beam] : ties) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(GetChainClearSpanLength(beam), 4.675, 1e-9);
    GetBeamWebBars(beam, KIND_TIE_BEAM, layers[i], diameters[i]);
    EXPECT_GT(layers[i], 0);
    ++i;
    // Tie beams have no confinement zones: one stirrup a spacing along the clear span.
    const int32_t spacing = beam->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING];
    ASSERT_GT(spacing, 0);
    std::vector<int32_t> middle;
    for (const auto& [member, role, count, diameter] : groups)
      if (member == beam->GetHandle() && role == IDS_BEAM_MIDDLE_STIRRUP_ITEM) middle.push_back(count);
    EXPECT_EQ(middle, std::vector<int32_t>{static_cast<int32_t>(std::lround(467.5 / spacing))});
  }
  EXPECT_EQ(layers[0], layers[1]);
  EXPECT_EQ(diameters[0], diameters[1]);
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

// The texts of the lowest row of an outline's dimension texts, left to right: the second chain, the whole length of
// each support and span.
std::vector<std::string> LowestChainTexts(const CBlock& outline) {
  double lowest = 1e300;
  for (int32_t i = 0; i < outline.GetTextCount(); ++i)
    if (std::string(outline.GetText(i).face) == "Times New Roman") lowest = std::min(lowest, outline.GetText(i).y);
  std::vector<std::pair<double, std::string>> row;
  for (int32_t i = 0; i < outline.GetTextCount(); ++i) {
    const BlockText& t = outline.GetText(i);
    if (std::string(t.face) == "Times New Roman" && std::fabs(t.y - lowest) < 1e-9) row.emplace_back(t.x, t.text);
  }
  std::sort(row.begin(), row.end());
  std::vector<std::string> texts;
  for (const auto& [x, text] : row) texts.push_back(text);
  return texts;
}

// A building whose beams run round a ring of columns in both storeys, analysed and designed from the menu.
class BeamRingProgram : public orv::testing::DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    RegisterDrawingsClasses(true);
    RegisterBeamElevationActions(true);
  }
  void TearDown() override {
    RegisterBeamElevationActions(false);
    RegisterDrawingsClasses(false);
    DesignedBuildingTest::TearDown();
  }

  // The ring of `sides` 5 m beams with beams continuing up to `angle` degrees, its line drawn from the menu and its
  // bars taken off: the line is drawn once, whole, from K1 (the beam of the lowest handle), every span once with
  // its clear span between the column faces, and every span's stirrups are drawn and taken off as its clear span
  // holds them.
  void ExpectRingDrawnAndTakenOff(int32_t sides, double angle) {
    g_designSettings->m_project.m_continuityAngle = angle;
    RingBuilding(sides);
    ASSERT_TRUE(AnalyseAndDesign());
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    const std::string prefix = std::string(LoadsTest::Storey(0)->m_name) + "-Kiriş Açılımları-";
    frame_->activeDrawingWindow = LoadsTest::Storey(0)->GetWindow();
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_BEAM_ELEVATIONS, 0);
    PumpUntilIdle();
    std::vector<CBlock*> lines;
    std::vector<CBeam*> ring;
    for (CDrawObject* object : Objects(0))
      if (object->GetKind() == KIND_BEAM) ring.push_back(static_cast<CBeam*>(object));
    ASSERT_EQ(static_cast<int32_t>(ring.size()), sides);
    for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i) {
      CDrawingWnd* sheet = project_->GetFreeWindow(i);
      if (std::string(sheet->GetTitle()).rfind(prefix, 0) != 0) continue;
      ForEach<CDrawObject>(sheet->GetObjectTable(), [&](CDrawObject* object) {
        if (auto* block = dynamic_cast<CBlock*>(object); block && block->GetObjectCount() > 0) lines.push_back(block);
      });
    }
    ASSERT_EQ(lines.size(), 1u);
    std::string first;
    GetMemberDisplayName(ring[0], first);
    EXPECT_EQ(std::string(lines[0]->m_entityId), first);
    const auto* outline = dynamic_cast<const CBlock*>(lines[0]->GetObject(0));
    ASSERT_NE(outline, nullptr);
    // Each span's label once, in the order of the ring.
    std::vector<std::string> labels, expectedLabels;
    for (int32_t i = 0; i < outline->GetTextCount(); ++i)
      if (outline->GetText(i).color == CDetailDrawingSettings{}.m_nameColor)
        labels.emplace_back(outline->GetText(i).text);
    for (const CBeam* beam : ring) {
      std::string name;
      GetMemberDisplayName(beam, name);
      expectedLabels.push_back(name + " 25/50");
    }
    EXPECT_EQ(labels, expectedLabels);
    // The 40 cm columns are cut 40 cm wide along a side that runs along x or y, 40·√2 = 56.6 cm along a diagonal
    // one; the clear spans between their faces are 5 - 0.40 = 4.60 and 5 - 0.40·√2 = 4.4343 m.
    const auto diagonal = [&](int32_t k) { return (k * 8 / sides) % 2 == 1; };
    std::vector<std::string> chain;
    for (int32_t k = 0; k < sides; ++k) {
      chain.emplace_back(diagonal(k) ? "56.6" : "40");
      chain.emplace_back(diagonal(k) ? "443.4" : "460");
    }
    chain.emplace_back(diagonal(sides - 1) ? "56.6" : "40");
    EXPECT_EQ(LowestChainTexts(*outline), chain);

    // The take-off of both storeys' rings, and what their sheets draw, storey by storey.
    const auto takenOff = BarGroupsOf(CollectBeamDetailRebars(KIND_BEAM));
    CLinkedList* drawnList = CLinkedList::Create();
    ASSERT_NE(drawnList, nullptr);
    // The upper storey's sheets drawn again replace those the menu opened.
    orv::testing::ScriptMessageBoxAnswer(IDYES);
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i)
      DrawBeamElevations(LoadsTest::Storey(i)->GetWindow(), drawnList);
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    EXPECT_EQ(BarGroupsOf(drawnList), takenOff);
    for (int32_t storey : {0, 1}) {
      int32_t k = 0;
      for (CDrawObject* object : Objects(storey)) {
        if (object->GetKind() != KIND_BEAM) continue;
        const auto* beam = static_cast<const CBeam*>(object);
        SCOPED_TRACE(std::string(beam->m_entityId) + " of storey " + std::to_string(storey));
        // Confinement zones of 2h at both columns, the middle at the spacing between them: round((L - 4h) / s).
        const double s = beam->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING] * 0.01, h = beam->m_height;
        ASSERT_GT(s, 0);
        const double clear = diagonal(k++) ? 5 - 0.4 * std::sqrt(2.0) : 4.6;
        std::map<int32_t, std::vector<int32_t>> stirrups;
        for (const auto& [member, role, count, diameter] : takenOff)
          if (member == beam->GetHandle()) stirrups[role].push_back(count);
        const auto zone = static_cast<int32_t>(std::lround(4 * h / s));
        EXPECT_EQ(stirrups[IDS_BEAM_MIDDLE_STIRRUP_ITEM],
                  std::vector<int32_t>{static_cast<int32_t>(std::lround((clear - 4 * h) / s))});
        EXPECT_EQ(stirrups[IDS_BEAM_START_STIRRUP_ITEM], std::vector<int32_t>{zone});
        EXPECT_EQ(stirrups[IDS_BEAM_END_STIRRUP_ITEM], std::vector<int32_t>{zone});
      }
      EXPECT_EQ(k, sides);
    }
  }
};

// Four beams round a square of columns, each turning 90 degrees from the one before: beams continue up to 90
// degrees.
TEST_F(BeamRingProgram, ARingOfFourBeamsIsDrawnOnceWholeAndEverySpanTakenOff) { ExpectRingDrawnAndTakenOff(4, 90); }

// Eight beams round an octagon of columns, each turning 45 degrees from the one before, with the continuity angle
// at its largest, 45 degrees.
TEST_F(BeamRingProgram, AnOctagonOfBeamsAt45DegreesIsDrawnOnceWholeAndEverySpanTakenOff) {
  ExpectRingDrawnAndTakenOff(8, 45);
}

}  // namespace
