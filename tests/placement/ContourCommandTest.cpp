// Scenarios of the contour command driven through the plan window's input: a triangle closed on its first corner that
// replaces the contour in one undo, moves the axis border and rebuilds the axes; the local undo; Esc and too few
// corners that leave the contour alone; and a long run of clicks that stops at the corners the command can hold.
#include "placement/ContourCommand.h"

#include <gtest/gtest.h>

#include <vector>

#include "commands/TransformSteps.h"
#include "structure/Axis.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kContour = 12660;
constexpr UINT kContourLocalUndo = 11540;

class ContourCommandTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    plan_->m_nodeSnap = 0;
    old_ = plan_->m_contour;
  }
  CContourCommand* Command() const { return dynamic_cast<CContourCommand*>(Running()); }
  void LocalUndo() {
    plan_->SendMessage(WM_COMMAND, kContourLocalUndo, 0);
    PumpUntilIdle();
  }
  static void ExpectPolygon(const std::vector<Point2D>& polygon, const std::vector<Point2D>& expected) {
    ASSERT_EQ(polygon.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(polygon[i].x, expected[i].x, 1e-9) << i;
      EXPECT_NEAR(polygon[i].y, expected[i].y, 1e-9) << i;
    }
  }
  // A horizontal axis at the height that reaches to the axis border.
  CAxis* BorderAxis(double y) {
    auto* axis = new CAxis(plan_);
    axis->SetNodeXY(0, 1, y);
    axis->SetNodeXY(1, 2, y);
    axis->m_extendToBoundary = 1;
    axis->AssignHandle();
    plan_->GetObjectTable()->Add(axis);
    RebuildObject(axis);
    return axis;
  }

  std::vector<Point2D> old_;
};

TEST_F(ContourCommandTest, ATriangleClosedOnItsFirstCornerIsTheContourInOneUndoAndTheAxesFollow) {
  CAxis* axis = BorderAxis(2);
  const double margin = plan_->m_margins[0];
  ASSERT_FALSE(old_.empty());
  SendCommand(kContour);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Prompt(), "Yeni kontur poligonunu girin.");
  ClickAt(0, 0);
  MoveTo(3, 1);
  ClickAt(6, 0);
  ClickAt(3, 4);
  EXPECT_EQ(plan_->m_contour.size(), old_.size());
  ClickAt(0, 0);
  EXPECT_EQ(Command(), nullptr);
  ExpectPolygon(plan_->m_contour, {{0, 0}, {6, 0}, {3, 4}});
  // The axis border is the new contour's box widened by the margins (all alike here).
  const double left = -plan_->m_margins[0], right = 6 + plan_->m_margins[1];
  ExpectPolygon(plan_->m_axisBorder, {{left, 4 + plan_->m_margins[2]},
                                      {left, -plan_->m_margins[3]},
                                      {right, -plan_->m_margins[3]},
                                      {right, 4 + plan_->m_margins[2]}});
  // The axis reaches from border to border and meets the triangle's sides at y = 2.
  EXPECT_NEAR(axis->m_x[0], -margin, 1e-9);
  EXPECT_NEAR(axis->m_x[1], 6 + margin, 1e-9);
  EXPECT_NEAR(axis->m_contourEntry.x, 1.5, 1e-9);
  EXPECT_NEAR(axis->m_contourExit.x, 4.5, 1e-9);
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  plan_->Undo();
  ExpectPolygon(plan_->m_contour, old_);
  EXPECT_NEAR(axis->m_contourEntry.x, old_[0].x, 1e-9);
}

TEST_F(ContourCommandTest, TheLocalUndoTakesBackTheLastCornerAndTheBandStartsAtTheOneBefore) {
  SendCommand(kContour);
  ClickAt(0, 0);
  ClickAt(6, 0);
  ClickAt(6, 4);
  ASSERT_EQ(Command()->GetCornerCount(), 3);
  LocalUndo();
  EXPECT_EQ(Command()->GetCornerCount(), 2);
  EXPECT_EQ(Command()->m_firstPoint.x, 6);
  EXPECT_EQ(Command()->m_firstPoint.y, 0);
  ClickAt(3, 5);
  ClickAt(0, 0);
  ExpectPolygon(plan_->m_contour, {{0, 0}, {6, 0}, {3, 5}});
}

TEST_F(ContourCommandTest, EscapeOrTooFewCornersLeaveTheContourAndTheUndoAlone) {
  SendCommand(kContour);
  ClickAt(0, 0);
  ClickAt(6, 0);
  ClickAt(6, 4);
  Char(VK_ESCAPE);
  EXPECT_EQ(Command(), nullptr);
  ExpectPolygon(plan_->m_contour, old_);
  SendCommand(kContour);
  ClickAt(0, 0);
  ClickAt(0, 0);
  EXPECT_EQ(Prompt(), "Başlangıç ve bitiş noktaları aynı olamaz !");
  ClickAt(6, 0);
  ClickAt(0, 0);
  EXPECT_EQ(Command(), nullptr);
  ExpectPolygon(plan_->m_contour, old_);
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

TEST_F(ContourCommandTest, ClicksBeyondTheLastCornerAreRefusedAndTheContourStillCloses) {
  SendCommand(kContour);
  ClickAt(0, 0);
  // A staircase of 150 further clicks a pixel apart, none on the first corner nor near enough to snap to it.
  std::vector<Point2D> expected = {{0, 0}};
  for (int i = 1; i <= 150; ++i) {
    const Point2D p{1 + 0.05 * ((i + 1) / 2), 0.05 * (i / 2)};
    ClickAt(p.x, p.y);
    if (static_cast<int>(expected.size()) < CContourCommand::MAX_CORNERS - 1) expected.push_back(p);
  }
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->GetCornerCount(), CContourCommand::MAX_CORNERS - 1);
  EXPECT_EQ(Prompt(), "Kontur en çok 99 köşeli olabilir; poligonu ilk köşesine tıklayarak kapatın.");
  ClickAt(0, 0);
  EXPECT_EQ(Command(), nullptr);
  ExpectPolygon(plan_->m_contour, expected);
  EXPECT_EQ(plan_->GetUndoSize(), 1);
}

}  // namespace
}  // namespace orv::testing
