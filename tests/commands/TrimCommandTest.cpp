// Tests of "TRIM" on real lines, arcs and circles, driven by clicks in the plan: cutters picked, objects clicked or
// crossed by a fence line, the pieces compared with crossings worked out in the test.
#include "commands/TrimCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/Intersections.h"
#include "model/LayerTable.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "tests/commands/EditingFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

inline constexpr UINT kTrim = 13200;
constexpr double kClose = kEditClose;

class TrimCommandTest : public EditingCommandsTest {
 public:
  // Starts the command, clicks every cutter and ends the picking with Enter.
  void Run(std::initializer_list<Point2D> cutterClicks) {
    Start(kTrim);
    for (const Point2D& p : cutterClicks) ClickAt(p.x, p.y);
    // The right button ends the picking.
    ClickAt(-9, -9, MouseButton::Right);
  }
  void End() {
    plan_->SetFocus();
    PressKey(VK_ESCAPE);
    PumpUntilIdle();
  }
};

TEST_F(TrimCommandTest, ALineCrossedTwiceIsCutBetweenOrBeyondTheCrossings) {
  struct Case {
    double clickX;
    double y;                // each case draws apart from the others
    Point2D keptA1, keptA2;  // the pieces left
    Point2D keptB1, keptB2;
    size_t lines;  // the lines the case adds: the two cutters and the pieces
  };
  // Cutters at x = 3 and x = 7 across the line (0, y)-(10, y).
  const Case cases[] = {
      {5, 0, {0, 0}, {3, 0}, {10, 0}, {7, 0}, 4},  // between: two lines, the far one from the far end
      {9, -6, {0, -6}, {7, -6}, {0, -6}, {7, -6}, 3},   // beyond the second crossing: near end to the far crossing
  };
  for (const Case& c : cases) {
    const size_t before = Segments().size();
    AddLine(0, c.y, 10, c.y);
    AddLine(3, c.y - 2, 3, c.y + 2);
    AddLine(7, c.y - 2, 7, c.y + 2);
    Run({{3, c.y + 1.5}, {7, c.y + 1.5}});
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_TRIM_OBJECT));
    ClickAt(c.clickX, c.y);
    EXPECT_EQ(Segments().size(), before + c.lines) << c.clickX;
    EXPECT_TRUE(HasLine(c.keptA1, c.keptA2)) << c.clickX;
    EXPECT_TRUE(HasLine(c.keptB1, c.keptB2)) << c.clickX;
    EXPECT_TRUE(HasLine({3, c.y - 2}, {3, c.y + 2}));
    EXPECT_FALSE(HasLine({0, c.y}, {10, c.y}));
    End();
    EXPECT_EQ(Current(), Base());
  }
}

TEST_F(TrimCommandTest, ALineCrossedOnlyAtItsEndsCannotBeTrimmed) {
  AddLine(0, 0, 10, 0);
  AddLine(0, -2, 0, 2);
  AddLine(10, -2, 10, 2);
  Run({{0, 1.5}, {10, 1.5}});
  ClickAt(5, 0);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_NO_CROSSING_POINT));
  EXPECT_TRUE(HasLine({0, 0}, {10, 0}));
  EXPECT_EQ(Segments().size(), 3u);
}

TEST_F(TrimCommandTest, ACircleCutTwiceKeepsTheArcAwayFromTheClickAndATouchedOneStays) {
  // The line y = 1 cuts the circle of radius 2 at 30 and 150 degrees.
  AddCircle(0, 0, 2);
  AddCircle(8, 0, 1);  // touched by y = 1 at its top only
  AddLine(-4, 1, 12, 1);
  Run({{-3.5, 1}});
  ClickAt(0, 2);  // the top span, 30 to 150
  std::vector<ArcRecord> arcs = Arcs();
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].startAngle, 150, 1e-7);
  EXPECT_NEAR(std::remainder(arcs[0].endAngle, 360), 30, 1e-7);
  EXPECT_NEAR(arcs[0].radius, 2, kClose);
  ClickAt(8, -1);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_NO_CROSSING_POINT));
  EXPECT_EQ(Circles().size(), 1u);
}

TEST_F(TrimCommandTest, AnArcCrossedExactlyAtItsEndsCannotBeTrimmed) {
  // The arc from 0 to 180 degrees of radius 2 ends on the line y = 0.
  AddArc(0, 0, 2, 0, 180);
  AddLine(-4, 0, 4, 0);
  Run({{-3.5, 0}});
  ClickAt(0, 2);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_NO_CROSSING_POINT));
  ASSERT_EQ(Arcs().size(), 1u);
}

TEST_F(TrimCommandTest, AnArcKeepsTheSpansOnEitherSideOfTheClickedOne) {
  // The arc from 0 to 180 of radius 2, cut by x = 1 (at 60 degrees) and x = -1 (at 120 degrees).
  AddArc(0, 0, 2, 0, 180);
  AddLine(1, 0.5, 1, 3);
  AddLine(-1, 0.5, -1, 3);
  Run({{1, 2.8}, {-1, 2.8}});
  ClickAt(0, 2);
  std::vector<ArcRecord> arcs = Arcs();
  ASSERT_EQ(arcs.size(), 2u);
  if (arcs[0].startAngle > arcs[1].startAngle) std::swap(arcs[0], arcs[1]);
  EXPECT_NEAR(arcs[0].startAngle, 0, 1e-7);
  EXPECT_NEAR(arcs[0].endAngle, 60, 1e-7);
  EXPECT_NEAR(arcs[1].startAngle, 120, 1e-7);
  EXPECT_NEAR(arcs[1].endAngle, 180, 1e-7);
}

TEST_F(TrimCommandTest, ATrimmedCutterLeavesTheCuttersAndItsPiecesCutNothing) {
  // Two crossing cutters: each cuts the other; once the first is trimmed, its piece no longer cuts.
  AddLine(0, 0, 10, 0);
  AddLine(5, -5, 5, 5);
  Run({{2, 0}, {5, 4}});
  ClickAt(8, 0);  // the horizontal cutter, trimmed at x = 5
  EXPECT_TRUE(HasLine({0, 0}, {5, 0}));
  ASSERT_EQ(static_cast<CCommand*>(Current())->GetSelection()->GetCount(), 1);
  // The vertical line is still crossed by nothing but its own ends and the piece's end, which is no cutter.
  ClickAt(5, 3);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_NO_CROSSING_POINT));
  EXPECT_TRUE(HasLine({5, -5}, {5, 5}));
}

TEST_F(TrimCommandTest, AFenceTrimsWhatItCrossesButLeavesALockedLayerWhole) {
  CLayer* locked = plan_->GetLayerTable()->AddLayer("Kilitli");
  locked->m_locked = 1;
  AddLine(0, 0, 10, 0);
  AddLine(0, 2, 10, 2);
  CDrawObject* onLocked = AddLine(0, 4, 10, 4);
  onLocked->m_layer = locked->m_id;
  AddLine(5, -1, 5, 5);  // the cutter
  Run({{5, 4.5}});
  // The fence at x = 8 from below everything to above it starts on nothing.
  ClickAt(8, -0.5);
  ClickAt(8, 4.5);
  EXPECT_TRUE(HasLine({0, 0}, {5, 0}));
  EXPECT_TRUE(HasLine({0, 2}, {5, 2}));
  EXPECT_FALSE(HasLine({0, 2}, {10, 2}));
  EXPECT_TRUE(HasLine({0, 4}, {10, 4}));
  EXPECT_TRUE(HasLine({5, -1}, {5, 5}));
}

TEST_F(TrimCommandTest, AFenceCrossingAnArcTwiceTrimsItAtTheFirstCrossingFound) {
  // The arc from 0 to 180 of radius 2, cut at 90 degrees by x = 0; the fence y = 1 crosses it at 30 and 150.
  AddArc(0, 0, 2, 0, 180);
  AddLine(0, 1.5, 0, 3);
  Run({{0, 2.8}});
  ArcRecord arc{};
  OfKind(KIND_ARC)[0]->GetArc(arc);
  Segment2D fence;
  fence.Set(-3, 1, 3, 1);
  Point2D first{}, second{};
  int count = 0;
  IntersectArcWithSegment(arc, fence, first, second, count);
  ASSERT_EQ(count, 2);
  ClickAt(-3, 1);
  ClickAt(3, 1);
  // The span cut is the one between the first crossing found and the cut at 90; the other stays.
  const std::vector<ArcRecord> arcs = Arcs();
  ASSERT_EQ(arcs.size(), 1u);
  if (first.x > 0) {
    EXPECT_NEAR(arcs[0].startAngle, 90, 1e-7);
    EXPECT_NEAR(arcs[0].endAngle, 180, 1e-7);
  } else {
    EXPECT_NEAR(arcs[0].startAngle, 0, 1e-7);
    EXPECT_NEAR(arcs[0].endAngle, 90, 1e-7);
  }
}

TEST_F(TrimCommandTest, OneUndoTakesBackEveryTrimAndRedoRepeatsThem) {
  AddLine(0, 0, 10, 0);
  AddLine(0, 2, 10, 2);
  AddLine(5, -1, 5, 3);
  Run({{5, 2.5}});
  ClickAt(8, 0);
  ClickAt(2, 2);
  EXPECT_TRUE(HasLine({0, 0}, {5, 0}));
  EXPECT_TRUE(HasLine({10, 2}, {5, 2}));
  End();
  EXPECT_EQ(Segments().size(), 3u);
  plan_->Undo();
  EXPECT_EQ(plan_->GetLastStatusText(), std::string("Trim geri alındı."));
  EXPECT_EQ(Segments().size(), 3u);
  EXPECT_TRUE(HasLine({0, 0}, {10, 0}));
  EXPECT_TRUE(HasLine({0, 2}, {10, 2}));
  plan_->Redo();
  EXPECT_EQ(plan_->GetLastStatusText(), std::string("Trim ileri alındı."));
  EXPECT_TRUE(HasLine({0, 0}, {5, 0}));
  EXPECT_TRUE(HasLine({10, 2}, {5, 2}));
  EXPECT_FALSE(HasLine({0, 0}, {10, 0}));
}

}  // namespace
}  // namespace orv::testing
