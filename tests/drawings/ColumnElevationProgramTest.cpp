// "Ko&lon Düşey Açılımları" as the user meets it: sent to the program's own main frame on the designed two-storey
// building, it opens the storey's sheets with one block per column and per short panel, each drawn whole; with
// "Sadece seçili objeleri al" on, the selection decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "drawings/RebarItems.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drawings.h"
#include "resources/shell.h"
#include "shell/StructCommand.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberNames.h"
#include "structure/PanelColumn.h"
#include "tests/drawings/DetailDrawingProgramFixture.h"
#include "tests/drawings/ColumnElevationFixture.h"

namespace {

using orv::testing::MessageBoxes;

class ColumnElevationProgram : public orv::testing::DetailDrawingProgramTest {
 protected:
  ColumnElevationProgram() : DetailDrawingProgramTest(ID_STRUCT_COLUMN_ELEVATIONS, ColumnElevationAction()) {}

  CDrawingWnd* UpperPlan() const { return LoadsTest::Storey(0)->GetWindow(); }
  // The display names of the upper storey's columns and of its panels short enough to be columns.
  std::vector<std::string> ExpectedNames(bool selectedOnly) const {
    std::vector<std::string> names;
    for (CDrawObject* object : Objects(0)) {
      if (selectedOnly && !object->HasStatus(OBJECT_SELECTED)) continue;
      std::string name;
      if (object->GetKind() == KIND_COLUMN && !static_cast<CColumn*>(object)->ActsAsPanel()) {
        GetMemberDisplayName(object, name);
      } else if (object->GetKind() == KIND_BEAM && object->GetSubtype() == BEAM_SUBTYPE_PANEL &&
                 static_cast<CBeam*>(object)->PanelActsAsColumn()) {
        CColumn column(UpperPlan());
        MakeColumnFromPanel(static_cast<CBeam*>(object), &column);
        GetMemberDisplayName(&column, name);
      } else {
        continue;
      }
      names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The column of the storey standing at the point.
  CColumn* ColumnAt(int32_t storey, double x, double y) const {
    for (CDrawObject* object : Objects(storey)) {
      const CNode* node = object->GetKind() == KIND_COLUMN ? object->GetNode(0) : nullptr;
      if (node && std::fabs(node->GetX() - x) < 1e-9 && std::fabs(node->GetY() - y) < 1e-9)
        return static_cast<CColumn*>(object);
    }
    return nullptr;
  }
  // The block of that name on the sheets, and its sheet.
  const CBlock* BlockNamed(const std::string& name, CDrawingWnd** sheet = nullptr) const {
    const CBlock* block = nullptr;
    for (CDrawingWnd* s : Sheets())
      ForEach<CDrawObject>(s->GetObjectTable(), [&](CDrawObject* o) {
        if (o->GetKind() != KIND_BLOCK || name != o->m_entityId) return;
        block = static_cast<const CBlock*>(o);
        if (sheet) *sheet = s;
      });
    return block;
  }
  void ShowSheet(CDrawingWnd* sheet, const Box2D& area) {
    frame_->ShowWindow(SW_SHOWNORMAL);
    frame_->MDIActivate(sheet);
    sheet->RegenerateAll();
    sheet->ZoomWindow({area.minX - 0.2, area.minY - 0.2, area.maxX + 0.2, area.maxY + 0.2});
    sheet->Invalidate();
    orv::testing::PumpUntilIdle();
  }
  // `answer` scripts the message box the command is to show, when it is to show one.
  void SendColumnElevations(const char* answer = nullptr) {
    frame_->activeDrawingWindow = UpperPlan();
    orv::testing::Headless().Clear();
    if (answer) orv::testing::ExpectMessageBox(IDOK, answer);
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_COLUMN_ELEVATIONS, 0);
  }
};

TEST_F(ColumnElevationProgram, TheUpperStoreysColumnsOpenOnItsSheetsOneBlockEach) {
  ASSERT_TRUE(DesignBuilding());
  ASSERT_TRUE(CStructCommand::IsProvided(ID_STRUCT_COLUMN_ELEVATIONS));
  // The panel of this building is 4 m long: too long to be a column, so it is left to the panel details.
  const std::vector<std::string> expected = ExpectedNames(false);
  ASSERT_EQ(expected.size(), 6u);
  const int32_t before = project_->GetFreeWindowCount();
  SendColumnElevations();
  EXPECT_TRUE(MessageBoxes().empty());
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
  const std::vector<CDrawingWnd*> sheets = Sheets();
  ASSERT_EQ(static_cast<int32_t>(sheets.size()), before + 1);
  const std::string title = std::string(LoadsTest::Storey(0)->m_name) + "-Kolon Düşey Açılımları-1. Pafta";
  EXPECT_EQ(title, sheets.back()->GetTitle());
  EXPECT_TRUE(sheets.back()->m_hWnd != nullptr);
  EXPECT_EQ(BlockNames(), expected);
}

TEST_F(ColumnElevationProgram, WithSelectedOnlyOneSelectedColumnIsOneBlockAndNoneSelectedIsRefused) {
  ASSERT_TRUE(DesignBuilding());
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  // Nothing selected: the menu's guard answers, and no sheet opens.
  const int32_t before = project_->GetFreeWindowCount();
  char refusal[1024] = {};
  LoadStringTo(IDS_NO_SELECTED_MEMBER, refusal);
  SendColumnElevations(refusal);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].text, refusal);
  EXPECT_EQ(project_->GetFreeWindowCount(), before);

  CColumn* chosen = nullptr;
  for (CDrawObject* object : Objects(0))
    if (!chosen && object->GetKind() == KIND_COLUMN) chosen = static_cast<CColumn*>(object);
  ASSERT_NE(chosen, nullptr);
  chosen->Select();
  SendColumnElevations();
  EXPECT_TRUE(MessageBoxes().empty());
  ASSERT_EQ(project_->GetFreeWindowCount(), before + 1);
  const std::vector<std::string> expected = ExpectedNames(true);
  ASSERT_EQ(expected.size(), 1u);
  EXPECT_EQ(BlockNames(), expected);
}

// The block of the column at (5, 0), which K1 frames on both sides.
TEST_F(ColumnElevationProgram, AnInteriorColumnsBlockHoldsItsOutlineStubsBeamNamesAndZoneLabels) {
  ASSERT_TRUE(DesignBuilding());
  CColumn* interior = ColumnAt(0, 5, 0);
  ASSERT_NE(interior, nullptr);
  // Its own name, so that its block is the only one of that name.
  interior->SetEntityId("S9");
  SendColumnElevations();
  EXPECT_TRUE(MessageBoxes().empty());
  std::string name;
  GetMemberDisplayName(interior, name);
  CDrawingWnd* sheet = nullptr;
  const CBlock* block = BlockNamed(name, &sheet);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->GetObjectCount(), 1);
  const auto* segment = static_cast<const CBlock*>(block->GetObject(0));
  const std::vector<std::string> texts = orv::testing::BlockTexts(*segment, "Times New Roman");
  const auto has = [&texts](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  // Its name, and the names of the beams that frame it at the top and at its base, along its major axis.
  EXPECT_TRUE(has(name));
  std::vector<std::string> framing;
  for (int32_t storey : {0, 1})
    for (CDrawObject* object : Objects(storey)) {
      if (object->GetKind() != KIND_BEAM || object->GetSubtype() == BEAM_SUBTYPE_PANEL) continue;
      for (int32_t end : {0, 1}) {
        const CNode* node = object->GetNode(end);
        if (!node || std::fabs(node->GetX() - 5) > 1e-9 || std::fabs(node->GetY()) > 1e-9) continue;
        std::string beam;
        GetMemberDisplayName(object, beam);
        framing.push_back(beam);
      }
    }
  const auto named = std::count_if(texts.begin(), texts.end(), [&framing](const std::string& t) {
    return std::find(framing.begin(), framing.end(), t) != framing.end();
  });
  EXPECT_GE(named, 2);
  // The faces, and the stubs: the beams' break lines and the cut of the column below.
  EXPECT_GE(segment->GetLineCount(), 10);
  EXPECT_GE(orv::testing::BlockDashedLines(*segment).size(), 3u);
  // Four zone labels in the diameter-sign face.
  const std::vector<std::string> labels = orv::testing::BlockTexts(*segment, "Symbol");
  EXPECT_EQ(labels.size(), 4u);
  for (const std::string& label : labels) EXPECT_NE(label.find('/'), std::string::npos) << label;

  const_cast<CBlock*>(block)->RecomputeExtent();
  ShowSheet(sheet, block->m_extents);
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet->m_hWnd, "drawings/column-elevation-outline"));
}

TEST_F(ColumnElevationProgram, AnInteriorColumnsBlockHoldsItsBarsTheirShapesAndTheBaseBeamsStubs) {
  ASSERT_TRUE(DesignBuilding());
  CColumn* interior = ColumnAt(0, 5, 0);
  ASSERT_NE(interior, nullptr);
  interior->SetEntityId("S9");
  SendColumnElevations();
  EXPECT_TRUE(MessageBoxes().empty());
  std::string name;
  GetMemberDisplayName(interior, name);
  CDrawingWnd* sheet = nullptr;
  const CBlock* block = BlockNamed(name, &sheet);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->GetObjectCount(), 1);
  const auto* segment = static_cast<const CBlock*>(block->GetObject(0));
  const std::vector<std::string> texts = orv::testing::BlockTexts(*segment, "Times New Roman");
  // Two bar shapes with their totals; a top-storey column has no starter bars.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("L = ", 0) == 0; }),
            2);
  // The base beams' stubs: the "5" of their first stirrups under both.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("5")), 2);
  int32_t bars = 0;
  for (int32_t i = 0; i < segment->GetLineCount(); ++i)
    if (segment->GetLine(i).color == 500) ++bars;
  EXPECT_GT(bars, 40);

  // The whole first sheet.
  CDrawingWnd* first = Sheets().back();
  first->RegenerateAll();
  ShowSheet(first, first->GetDrawingExtents());
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(first->m_hWnd, "drawings/column-elevation-sheet"));
}

TEST_F(ColumnElevationProgram, MeasuringAColumnGivesItsRightBarsTotalAndCountsTheStirrupsItDraws) {
  ASSERT_TRUE(DesignBuilding());
  // The lower storey's column at (5, 0): the column above has its section, so both bars run on into it.
  CColumn* column = ColumnAt(1, 5, 0);
  ASSERT_NE(column, nullptr);
  CLinkedList items;
  CColumnElevation run;
  run.m_measureOnly = true;
  run.m_results = &items;
  run.MeasureMember(column);
  ASSERT_EQ(run.GetDrawnSegments().size(), 1u);
  const CColumnSegmentRecord& s = run.GetDrawnSegments()[0];
  std::vector<std::string> totals;
  for (const std::string& t : orv::testing::BlockTexts(*s.m_block, "Times New Roman"))
    if (t.rfind("L = ", 0) == 0) totals.push_back(t);
  ASSERT_EQ(totals.size(), 2u);
  char right[32];
  std::snprintf(right, sizeof right, "L = %d", static_cast<int32_t>(std::lround(100 * run.m_measuredLength)));
  EXPECT_EQ(totals[1], right);
  EXPECT_GT(run.m_measuredLength, 3);
  // The stirrups: lines across from one bar to the other.
  const double span = s.m_faceB.x - s.m_faceA.x - 2 * run.m_columnCover;
  int32_t drawn = 0;
  for (int32_t i = 0; i < s.m_block->GetLineCount(); ++i) {
    const BlockLine& l = s.m_block->GetLine(i);
    if (l.color == 500 && l.y1 == l.y2 && std::fabs(std::fabs(l.x2 - l.x1) - span) < 1e-9) ++drawn;
  }
  ASSERT_EQ(items.GetCount(), 1);
  EXPECT_GT(drawn, 10);
  EXPECT_EQ(static_cast<const RebarQuantityItem*>(items.GetAt(0))->count, drawn);
  // The entry gives the same.
  CLinkedList again;
  EXPECT_EQ(MeasureColumnBars(column, again), run.m_measuredLength);
  for (CLinkedList* list : {&items, &again}) {
    for (int32_t i = 0; i < list->GetCount(); ++i) std::free(list->GetAt(i));
    list->RemoveAll();
  }
}

// The upper storey's column at (5, 0), with K1 framing it on both sides at the building's top: its bars bend into
// the beams one cover under their top, so no stirrup stands at the joint's top. Over the joint's 0.5 m at the spacing
// s3 the drawing places ceil(0.5 / s3 - 1) stirrups evenly between the beams' bottom and top, so the bottom one and
// those between are drawn there; the label counts the bottom one and the whole part of 0.5 / s3 - 1 between. The two
// agree where s3 divides 0.5 m and the label says one fewer where it does not: at 15 cm 0.5 / 0.15 - 1 = 2.33, three
// drawn between (12.5 cm apart) and four in the joint, while the label says 2 + 1 = 3. Every stirrup drawn is taken
// off once.
TEST_F(ColumnElevationProgram, ATopStoreyColumnsJointLabelCountsTheStirrupsItDraws) {
  ASSERT_TRUE(DesignBuilding());
  CColumn* column = ColumnAt(0, 5, 0);
  ASSERT_NE(column, nullptr);
  int32_t& middle = column->m_rebars.m_values[CColumnRebarRecord::TIE_MIDDLE_SPACING];
  ASSERT_GT(middle, 0);
  // The label's count and the stirrups drawn in the joint at the spacing (cm): the designed spacing by the rule
  // above, then spacings that divide the joint and spacings that do not, worked by hand.
  struct Case {
    int32_t spacing;
    int32_t label, drawn;
  };
  const double designed = 0.5 / (middle * 0.01) - 1;
  const Case cases[] = {
      {middle, static_cast<int32_t>(std::trunc(designed + 1e-7)) + 1,
       static_cast<int32_t>(std::ceil(designed - 1e-7)) + 1},
      {10, 5, 5},  // 4 between
      {25, 2, 2},  // 1 between
      {12, 4, 5},  // 3.17: 4 between, 3 counted
      {15, 3, 4},  // 2.33: 3 between, 2 counted
      {20, 2, 3},  // 1.5: 2 between, 1 counted
      {30, 1, 2},  // 0.67: 1 between, none counted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spacing);
    middle = c.spacing;
    CLinkedList items;
    CColumnElevation run;
    run.m_measureOnly = true;
    run.m_results = &items;
    run.MeasureMember(column);
    ASSERT_EQ(run.GetDrawnSegments().size(), 1u);
    const CColumnSegmentRecord& s = run.GetDrawnSegments()[0];
    ASSERT_TRUE(s.m_leftBeam && s.m_rightBeam);
    const double bottom = s.m_rightBottom, top = s.m_rightTop;
    ASSERT_NEAR(top - bottom, 0.5, 1e-9);
    // The stirrups: lines across from one bar to the other, each level once.
    const double span = s.m_faceB.x - s.m_faceA.x - 2 * run.m_columnCover;
    std::vector<double> levels;
    for (int32_t i = 0; i < s.m_block->GetLineCount(); ++i) {
      const BlockLine& l = s.m_block->GetLine(i);
      if (l.color != 500 || l.y1 != l.y2 || std::fabs(std::fabs(l.x2 - l.x1) - span) > 1e-9) continue;
      if (std::none_of(levels.begin(), levels.end(), [&](double y) { return std::fabs(y - l.y1) < 1e-9; }))
        levels.push_back(l.y1);
    }
    const auto inJoint =
        std::count_if(levels.begin(), levels.end(), [&](double y) { return y > bottom - 1e-9 && y < top + 1e-9; });
    EXPECT_TRUE(std::none_of(levels.begin(), levels.end(), [&](double y) { return std::fabs(y - top) < 1e-9; }));
    EXPECT_EQ(inJoint, c.drawn);
    std::vector<int32_t> labels;
    for (int32_t i = 0; i < s.m_block->GetTextCount(); ++i) {
      const BlockText& t = s.m_block->GetText(i);
      if (std::string(t.face) == "Symbol" && t.y > bottom && t.y < top) labels.push_back(std::atoi(t.text));
    }
    EXPECT_EQ(labels, std::vector<int32_t>{c.label});
    ASSERT_EQ(items.GetCount(), 1);
    EXPECT_EQ(static_cast<const RebarQuantityItem*>(items.GetAt(0))->count, static_cast<int32_t>(levels.size()));
    for (int32_t i = 0; i < items.GetCount(); ++i) std::free(items.GetAt(i));
    items.RemoveAll();
  }
}

TEST_F(ColumnElevationProgram, ASecondRunAsksBeforeReplacingTheSheetsAndYesLeavesOneSet) {
  ASSERT_TRUE(DesignBuilding());
  SendColumnElevations();
  const int32_t after = project_->GetFreeWindowCount();
  const std::string title = std::string(LoadsTest::Storey(0)->m_name) + "-Kolon Düşey Açılımları-1. Pafta";
  char question[512] = {};
  FormatResString(question, sizeof question, IDS_REPLACE_DRAWINGS, title.c_str());
  // Back on the plan, as the user goes back to it for the menu.
  UpperPlan()->CreateFrame(false);
  frame_->MDIActivate(UpperPlan());
  ASSERT_EQ(frame_->activeDrawingWindow, UpperPlan());
  orv::testing::Headless().Clear();
  orv::testing::ExpectMessageBox(IDYES, question);
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_COLUMN_ELEVATIONS, 0);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].text, question);
  EXPECT_EQ(project_->GetFreeWindowCount(), after);
  int32_t named = 0;
  for (CDrawingWnd* sheet : Sheets()) named += title == sheet->GetTitle();
  EXPECT_EQ(named, 1);
}

}  // namespace
