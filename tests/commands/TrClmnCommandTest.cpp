// Tests of "TRCLMN" on real columns, axes, beams and panels, driven by clicks in the plan: a face moved onto an axis
// or a member's face resizes the column, a slanted target makes a polygon column, impossible outlines and panel-like
// columns are refused, a removed column is let alone, and one undo restores the column.
#include "commands/TrClmnCommand.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "commands/StructureServices.h"
#include "platform/testing/PlatformTest.h"
#include "structure/Beam.h"
#include "structure/StructureLayerServices.h"
#include "tests/commands/TransformFixture.h"

#include "resources/commands.h"
#include "resources/shared.h"
namespace orv::testing {
namespace {

inline constexpr UINT kTrClmn = 14260;
// Clicks land 0.01 or 0.02 beside the face they mean, so at this tolerance a size taken from the
// click point instead of the face or target line fails.
inline constexpr double kTrClmnClose = 1e-9;

using TrClmnCommandTest = TransformTest;

// A 0.4 × 0.6 column on its node at (5, 5): corners x 4.8 … 5.2, y 4.7 … 5.3.
struct FaceCase {
  const char* what;
  Point2D edgeClick;
  Point2D axisA, axisB;
  // The expected size after the trim. deltaX runs from the node left to the left face, deltaY from
  // the node up to the top face. Moving the left face to x = 4.6 therefore gives deltaX = 5 - 4.6
  // = 0.4, and moving the top face to y = 5.1 gives deltaY = 0.1, while moving the right or bottom
  // face changes only a length.
  double xLength, yLength, deltaX, deltaY;
};

// The node must stay at (5, 5) while one face moves and the opposite one stands still. With the
// right face taken from 5.2 to 5.5 the left one stays at 4.8, so the length is 5.5 - 4.8 = 0.7.
TEST_F(TrClmnCommandTest, AFaceMovedOntoAParallelAxisResizesTheColumnAboutItsNode) {
  const FaceCase cases[] = {
      {"right face inwards", {5.19, 5.0}, {5.1, 0}, {5.1, 10}, 0.3, 0.6, 0.2, 0.3},
      {"right face outwards", {5.19, 5.0}, {5.5, 0}, {5.5, 10}, 0.7, 0.6, 0.2, 0.3},
      {"left face outwards", {4.81, 5.0}, {4.6, 0}, {4.6, 10}, 0.6, 0.6, 0.4, 0.3},
      {"top face inwards", {5.0, 5.29}, {0, 5.1}, {10, 5.1}, 0.4, 0.4, 0.2, 0.1},
      {"bottom face outwards", {5.0, 4.71}, {0, 4.5}, {10, 4.5}, 0.4, 0.8, 0.2, 0.3},
  };
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    CColumn* column = RealColumn({5, 5}, 0.4, 0.6);
    CAxis* axis = RealAxis(c.axisA, c.axisB, "A");
    Start(kTrClmn);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_TRCLMN_COLUMN));
    ClickAt(5, 5);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_TRCLMN_EDGE));
    ClickAt(c.edgeClick.x, c.edgeClick.y);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_TRCLMN_TARGET));
    // At the axis's end, where the plan draws it (an axis without a border is drawn at its ends only).
    ClickAt(c.axisA.x, c.axisA.y);
    EXPECT_NEAR(column->m_xLength, c.xLength, kTrClmnClose);
    EXPECT_NEAR(column->m_yLength, c.yLength, kTrClmnClose);
    EXPECT_NEAR(column->m_deltaX, c.deltaX, kTrClmnClose);
    EXPECT_NEAR(column->m_deltaY, c.deltaY, kTrClmnClose);
    EXPECT_NEAR(column->m_origin.x, 5, kTrClmnClose);
    EXPECT_NEAR(column->m_origin.y, 5, kTrClmnClose);
    EXPECT_EQ(Current(), Base());
    // One undo puts the column as it was back in the window.
    plan_->Undo();
    // The column is looked up afresh and read through its measure fields, so the check doesn't
    // depend on undo bringing back the same object.
    const std::vector<CDrawObject*> columns = Others(KIND_COLUMN, {});
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_NEAR(columns[0]->GetMeasureField("XLENGTH"), 0.4, kTrClmnClose);
    EXPECT_NEAR(columns[0]->GetMeasureField("YLENGTH"), 0.6, kTrClmnClose);
    EXPECT_NEAR(columns[0]->GetMeasureField("DELTAX"), 0.2, kTrClmnClose);
    EXPECT_NEAR(columns[0]->GetMeasureField("DELTAY"), 0.3, kTrClmnClose);
    // The next case starts from an empty plan.
    columns[0]->Detach();
    // Remove hands the object back to the caller, who deletes it. A leftover column at (5, 5)
    // would lie under the next case's clicks and spoil the count of one.
    delete static_cast<CDrawObject*>(plan_->GetObjectTable()->Remove(columns[0]->GetHandle()));
    delete static_cast<CDrawObject*>(plan_->GetObjectTable()->Remove(axis->GetHandle()));
  }
}

// The right face would have to lie on y = 2, but its neighbours lie on y = 4.7 and y = 5.3.
// Parallel lines never meet, so there are no corners to build a new outline from.
TEST_F(TrClmnCommandTest, AnAxisParallelToTheNeighbouringFacesLeavesTheColumnAndEndsTheCommand) {
  CColumn* column = RealColumn({5, 5}, 0.4, 0.6);
  RealAxis({0, 2}, {10, 2}, "A");
  Start(kTrClmn);
  ClickAt(5, 5);
  ClickAt(5.19, 5.0);
  // The answer is queued before the click because the box opens while the click is being handled.
  // No answers pending afterwards shows that it did open.
  ExpectMessageBox(IDOK, "geometrik olarak");
  ClickAt(0, 2);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_NEAR(column->m_xLength, 0.4, kTrClmnClose);
  EXPECT_NEAR(column->m_yLength, 0.6, kTrClmnClose);
  // A refused trim must not leave an undo step that would do nothing.
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  EXPECT_EQ(Current(), Base());
}

// The 0.2 × 2.0 column is refused with a message, yet the command stays at its first prompt,
// unlike a failed outline, which ends it.
TEST_F(TrClmnCommandTest, AColumnActingAsAPanelIsRefusedAndAnotherColumnIsAwaited) {
  CStructureCommandServices services;
  SetStructureServices(&services);
  CColumn* panel = RealColumn({5, 5}, 0.2, 2.0);
  CColumn* column = RealColumn({9, 5}, 0.4, 0.4);
  Start(kTrClmn);
  ExpectMessageBox(IDOK, "geometrik olarak");
  ClickAt(5, 5);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_TRCLMN_COLUMN));
  EXPECT_NE(Current(), Base());
  ClickAt(9, 5);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_TRCLMN_EDGE));
  EXPECT_EQ(static_cast<CTrClmnCommand*>(Current())->GetColumn(), column);
  EXPECT_NE(static_cast<CTrClmnCommand*>(Current())->GetColumn(), panel);
  // The services object is local to the test, so its pointer is withdrawn before it goes out of
  // scope.
  SetStructureServices(nullptr);
}

TEST_F(TrClmnCommandTest, ABeamOrPanelFaceIsATargetByItsNearerFace) {
  // The fixture registers axes and columns but not beams, so this test registers the class and
  // unregisters it at the end.
  CBeam::Register();
  // Beams are picked in the structural working mode.
  project_->m_workingMode = 1;
  for (int32_t subtype : {BEAM_SUBTYPE_BEAM, BEAM_SUBTYPE_PANEL}) {
    SCOPED_TRACE(subtype);
    CColumn* column = RealColumn({5, 5}, 0.4, 0.6);
    auto* beam = new CBeam(plan_, KIND_BEAM, subtype);
    beam->SetNodeXY(0, 6, 0);
    beam->SetNodeXY(1, 6, 10);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan_, 0);
    plan_->RegenerateAll();
    Segment2D left{}, right{};
    ASSERT_TRUE(beam->GetSideFaces(left, right));
    // Which face counts as left depends on the beam's direction, so the two are sorted by x
    // instead.
    const double nearX = std::min(left.p1.x, right.p1.x), farX = std::max(left.p1.x, right.p1.x);
    // The band must be wide enough for a click 0.02 inside one face to be clearly nearer to that
    // face than to the other.
    ASSERT_GT(farX - nearX, 0.1);
    Start(kTrClmn);
    ClickAt(5, 5);
    ClickAt(5.19, 5.0);
    // Inside the band, nearer its face towards the column.
    ClickAt(nearX + 0.02, 2);
    // The left face stays at 4.8, so the length is the distance from there to the beam's face. A
    // face at x = 5.9, for example, would give 1.1.
    EXPECT_NEAR(column->m_xLength, nearX - 4.8, kTrClmnClose);
    EXPECT_NEAR(column->m_deltaX, 0.2, kTrClmnClose);
    // And nearer the far face: the column reaches it.
    Start(kTrClmn);
    ClickAt(5, 5);
    // The first trim has moved the right face, so the edge click is worked out from the column's
    // present corner instead of the fixed 5.19.
    ClickAt(column->m_x[1] - 0.01, 5.0);
    ClickAt(farX - 0.02, 2);
    EXPECT_NEAR(column->m_xLength, farX - 4.8, kTrClmnClose);
    for (CDrawObject* object : {static_cast<CDrawObject*>(column), static_cast<CDrawObject*>(beam)}) {
      object->Detach();
      delete static_cast<CDrawObject*>(plan_->GetObjectTable()->Remove(object->GetHandle()));
    }
    plan_->TruncateRedo();
  }
  CBeam::Unregister();
}

TEST_F(TrClmnCommandTest, ASlantedTargetTurnsTheColumnIntoANewlyNamedPolygonColumnUndoneInOneStep) {
  CStructureCommandServices services;
  SetStructureServices(&services);
  CColumn* column = RealColumn({5, 5}, 0.4, 0.6);
  // The old name differs from what the counter will give, so a kept name can't pass for a new one.
  column->SetEntityId("S1");
  plan_->m_nameCounters[COUNTER_COLUMN] = 7;
  // x = 5 + 0.04 y: it crosses the top face at 5.212 and the bottom face at 5.188.
  RealAxis({5, 0}, {5.4, 10}, "B");
  Start(kTrClmn);
  ClickAt(5, 5);
  ClickAt(5.19, 5.0);
  ClickAt(5, 0);
  // The replaced column has left the window, but its handle is still read here, so the object must
  // outlive its removal.
  EXPECT_FALSE(InWindow(column));
  const std::vector<CDrawObject*> columns = Others(KIND_COLUMN, {});
  ASSERT_EQ(columns.size(), 1u);
  auto* polygon = static_cast<CColumn*>(columns[0]);
  EXPECT_EQ(polygon->m_columnType, COLUMN_TYPE_POLYGON);
  EXPECT_STREQ(polygon->m_entityId, "S7");
  // The polygon took number 7, and the counter moves on so that the next column gets another name.
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_COLUMN], 8);
  EXPECT_NEAR(polygon->m_origin.x, 5, kTrClmnClose);
  EXPECT_NEAR(polygon->m_origin.y, 5, kTrClmnClose);
  // Clockwise from the lowest (then leftmost) corner.
  const Point2D expected[4] = {{4.8, 4.7}, {4.8, 5.3}, {5.212, 5.3}, {5.188, 4.7}};
  ASSERT_EQ(polygon->GetPointCount(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(polygon->m_x[i], expected[i].x, kTrClmnClose) << i;
    EXPECT_NEAR(polygon->m_y[i], expected[i].y, kTrClmnClose) << i;
  }
  EXPECT_EQ(Current(), Base());
  plan_->Undo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Kolon trimleme geri alındı.");
  const std::vector<CDrawObject*> back = Others(KIND_COLUMN, {});
  // Exactly one column means the single undo both removed the polygon and restored the rectangle.
  ASSERT_EQ(back.size(), 1u);
  EXPECT_STREQ(back[0]->m_entityId, "S1");
  EXPECT_EQ(back[0]->GetMeasureField("COLUMNTYPE"), 0.0);
  EXPECT_NEAR(back[0]->GetMeasureField("XLENGTH"), 0.4, kTrClmnClose);
  SetStructureServices(nullptr);
}

TEST_F(TrClmnCommandTest, CancellingAfterTheColumnWasRemovedTouchesNothing) {
  CColumn* column = RealColumn({5, 5}, 0.4, 0.6);
  Start(kTrClmn);
  ClickAt(5, 5);
  auto* command = static_cast<CTrClmnCommand*>(Current());
  ASSERT_EQ(command->GetColumn(), column);
  column->Detach();
  delete static_cast<CDrawObject*>(plan_->GetObjectTable()->Remove(column->GetHandle()));
  // Once the column is deleted the command must answer null instead of handing out the old
  // pointer, and the edge click that follows must cope with having no column.
  EXPECT_EQ(command->GetColumn(), nullptr);
  ClickAt(5.19, 5.0);
  // Esc ends it.
  plan_->SetFocus();
  PressKey(VK_ESCAPE);
  PumpUntilIdle();
  EXPECT_EQ(Current(), Base());
}

TEST(IsRectangleOutline, HoldsForRightAnglesOnly) {
  const std::vector<Segment2D> square = {{{0, 1}, {1, 1}}, {{1, 1}, {1, 0}}, {{1, 0}, {0, 0}}, {{0, 0}, {0, 1}}};
  EXPECT_TRUE(IsRectangleOutline(square));
  // The top edge rises from 1 to 1.2, which spoils the two upper corners while the two lower ones
  // stay right angles.
  const std::vector<Segment2D> kite = {{{0, 1}, {1, 1.2}}, {{1, 1.2}, {1, 0}}, {{1, 0}, {0, 0}}, {{0, 0}, {0, 1}}};
  EXPECT_FALSE(IsRectangleOutline(kite));
  // Three sides are refused although both corners between them are right angles, because the
  // outline isn't closed.
  EXPECT_FALSE(IsRectangleOutline({square.begin(), square.begin() + 3}));
}

}  // namespace
}  // namespace orv::testing
