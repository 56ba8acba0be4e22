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
#include "tests/drawings/PlanDrawingProgramFixture.h"

namespace {

using orv::testing::MessageBoxes;
using orv::testing::PumpUntilIdle;

class ColumnPlanDrawingProgram : public orv::testing::PlanDrawingProgramTest {
 protected:
  ColumnPlanDrawingProgram()
      : PlanDrawingProgramTest(0, ID_STRUCT_COLUMN_APPLICATION_PLAN, RegisterColumnApplicationPlanAction,
                               " Kolon Aplikasyon Plan\xFD") {}

  // An L-shaped and a circular column beside the frame, with bars of their own.
  void AddPolygonColumns() {
    CDrawingWnd* plan = Plan();
    const auto add = [this, plan](const char* name, Point2D at, int32_t points) {
      CColumn* column = AddColumn(plan, at, 0.6, 0.6);
      column->SetEntityId(name);
      column->AddNodePoints(points - 4);
      column->m_columnType = COLUMN_TYPE_POLYGON;
      const int32_t bars[CColumnRebarRecord::FIELD_COUNT] = {
          16, points == 6 ? 6 : 8, 14, points == 6 ? 4 : 0, 8, 10, 20, 10};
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
};

TEST_F(ColumnPlanDrawingProgram, TheUpperStoreyBecomesOneDrawingOfAxesDetailsChainsNoteAndLegends) {
  ASSERT_TRUE(DesignBuilding());
  AddAxes();
  AddPolygonColumns();
  ASSERT_TRUE(CStructCommand::IsProvided(ID_STRUCT_COLUMN_APPLICATION_PLAN));
  SendPlanCommand();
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
    } else if (block->GetObjectCount() >= 1 && block->GetObject(0)->GetKind() == KIND_REBAR_SHAPE)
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
  SendPlanCommand();
  ASSERT_EQ(Drawings().size(), 1u);
  SendPlanCommand(IDYES);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].text, ReplaceQuestion());
  EXPECT_EQ(Drawings().size(), 1u);
}

}  // namespace
