// "K&olon Aplikasyon Planı" as the user meets it: sent to the program's own main frame on the designed two-storey
// building, it opens one free drawing of the upper storey's axes, column details, chains, note and legends; a second
// run asks before it replaces that drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/ColumnPlanDrawing.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drawings.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "structure/Axis.h"
#include "structure/Column.h"
#include "tests/analysis/DesignedBuildingFixture.h"

namespace {

using orv::testing::MessageBoxes;
using orv::testing::PumpUntilIdle;

class ColumnPlanDrawingProgram : public orv::testing::DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    CAxis::Register();
    RegisterColumnApplicationPlanAction(true);
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_objectSettings->m_dimension = CDimensionSettings{};
  }
  void TearDown() override {
    RegisterColumnApplicationPlanAction(false);
    CAxis::Unregister();
    DesignedBuildingTest::TearDown();
  }

  CDrawingWnd* UpperPlan() const { return LoadsTest::Storey(0)->GetWindow(); }
  // The storey's axes through the columns and the panel, and its contour round the frame.
  void AddAxes() {
    CDrawingWnd* plan = UpperPlan();
    plan->m_contour = {{0, 0}, {15, 0}, {15, 4}, {0, 4}};
    plan->ComputeLimits();
    const auto add = [plan](const char* name, Point2D a, Point2D b) {
      auto* axis = new CAxis(plan);
      axis->AssignHandle();
      axis->SetNodeXY(0, a.x, a.y);
      axis->SetNodeXY(1, b.x, b.y);
      axis->SetEntityId(name);
      plan->GetObjectTable()->Add(axis);
    };
    add("1", {0, -3}, {0, 7});
    add("2", {5, -3}, {5, 7});
    add("3", {10, -3}, {10, 7});
    add("4", {15, -3}, {15, 7});
    add("A", {-3, 0}, {18, 0});
    add("B", {-3, 4}, {18, 4});
  }
  // An L-shaped and a circular column beside the frame, with bars of their own.
  void AddPolygonColumns() {
    CDrawingWnd* plan = UpperPlan();
    const auto add = [this, plan](const char* name, Point2D at, int32_t points) {
      CColumn* column = AddColumn(plan, at, 0.6, 0.6);
      column->SetEntityId(name);
      column->AddNodePoints(points - 4);
      column->m_columnType = COLUMN_TYPE_POLYGON;
      const int32_t bars[CColumnRebarRecord::FIELD_COUNT] = {16, points == 6 ? 6 : 8, 14, points == 6 ? 4 : 0,
                                                              8, 10, 20, 10};
      std::copy(std::begin(bars), std::end(bars), column->m_rebars.m_values.begin());
      return column;
    };
    CColumn* l = add("SL", {2, 1.2}, 6);
    l->m_polygon = {{0, 0}, {0.8, 0}, {0.8, 0.3}, {0.3, 0.3}, {0.3, 0.8}, {0, 0.8}};
    l->UpdatePoints();
    CColumn* circle = add("SC", {7.5, 2}, 12);
    circle->MakeCircleSection(0.3);
    circle->SetOptionFlags(OPTION_CIRCLECOLUMN, true);
    circle->UpdatePoints();
    Regenerate(plan);
  }
  std::string Title() const { return std::string(LoadsTest::Storey(0)->m_name) + " Kolon Aplikasyon Plan\xFD"; }
  std::vector<CDrawingWnd*> Drawings() const {
    std::vector<CDrawingWnd*> windows;
    for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i)
      if (Title() == project_->GetFreeWindow(i)->GetTitle()) windows.push_back(project_->GetFreeWindow(i));
    return windows;
  }
  // With the storey's plan the active child, as the item asks.
  void SendColumnPlan(int answer = 0, const std::string& text = "") {
    LoadsTest::Storey(0)->ShowPlanWindow(false);
    frame_->MDIActivate(UpperPlan());
    PumpUntilIdle();
    frame_->activeDrawingWindow = UpperPlan();
    orv::testing::Headless().Clear();
    if (answer) orv::testing::ExpectMessageBox(answer, text);
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_COLUMN_APPLICATION_PLAN, 0);
    PumpUntilIdle();
  }
};

TEST_F(ColumnPlanDrawingProgram, TheUpperStoreyBecomesOneDrawingOfAxesDetailsChainsNoteAndLegends) {
  ASSERT_TRUE(DesignBuilding());
  AddAxes();
  AddPolygonColumns();
  ASSERT_TRUE(CStructCommand::IsProvided(ID_STRUCT_COLUMN_APPLICATION_PLAN));
  SendColumnPlan();
  EXPECT_TRUE(MessageBoxes().empty());
  const std::vector<CDrawingWnd*> drawings = Drawings();
  ASSERT_EQ(drawings.size(), 1u);
  CDrawingWnd* drawing = drawings[0];
  EXPECT_NE(drawing->m_hWnd, nullptr);

  int32_t details = 0, legends = 0, chains = 0, notes = 0, plain = 0, stirrups = 0, bars = 0, ties = 0;
  const int32_t rebar = g_designSettings->m_detailDrawing.m_barColor;
  ForEach<CDrawObject>(drawing->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_BLOCK) {
      ++plain;
      return;
    }
    const auto* block = static_cast<CBlock*>(object);
    if (block->GetObjectCount() == 1 && block->GetObject(0)->GetKind() == KIND_BLOCK) {
      ++details;
      const auto* detail = static_cast<const CBlock*>(block->GetObject(0));
      for (int32_t i = 0; i < detail->GetLineCount(); ++i) stirrups += detail->GetLine(i).color == rebar;
      for (int32_t i = 0; i < detail->GetCircleCount(); ++i) bars += detail->GetCircle(i).color == rebar;
      ties += detail->GetObjectCount();
    }
    else if (block->GetObjectCount() >= 1 && block->GetObject(0)->GetKind() == KIND_REBAR_SHAPE)
      ++legends;
    else if (block->GetLineCount() == 4 && block->GetTextCount() == 1)
      ++notes;
    else
      ++chains;
  });
  // Eight columns; the 4 m panel is an outline of plain objects, as are the six axes with their bubbles.
  EXPECT_EQ(details, 8);
  // Every detail has its bars; the rectangles and the L their stirrups; the rectangles' legend, the L's two and
  // the circle none.
  EXPECT_GT(stirrups, 6 * 4 + 2 * 4);
  EXPECT_GE(bars, 6 * 4 + 6 + 4 + 8);
  EXPECT_GE(legends, 3);
  EXPECT_GT(ties, 0);
  EXPECT_EQ(notes, 1);
  // The bottom and top edges cross the four axes 1 to 4, the left and right ones A and B.
  EXPECT_EQ(chains, 4);
  EXPECT_GT(plain, 6);

  frame_->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(drawing);
  drawing->RegenerateAll();
  drawing->ZoomExtents(false, false);
  drawing->Invalidate();
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(drawing->m_hWnd, "drawings/column-application-plan"));
}

TEST_F(ColumnPlanDrawingProgram, ASecondRunAsksAndYesLeavesOneDrawingOfTheTitle) {
  ASSERT_TRUE(DesignBuilding());
  AddAxes();
  SendColumnPlan();
  ASSERT_EQ(Drawings().size(), 1u);
  char question[1024] = {};
  FormatResString(question, sizeof question, IDS_REPLACE_DRAWINGS, Title().c_str());
  SendColumnPlan(IDYES, question);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].text, question);
  EXPECT_EQ(Drawings().size(), 1u);
}

}  // namespace
