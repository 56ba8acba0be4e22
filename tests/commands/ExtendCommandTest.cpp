// Tests of "EXTEND" on real lines and arcs, driven by clicks in the plan; the grown objects are compared with the
// crossings worked out in the test.
#include "commands/ExtendCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "tests/commands/EditingFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

inline constexpr UINT kExtend = 13210;

class ExtendCommandTest : public EditingCommandsTest {
 public:
  void Run(std::initializer_list<Point2D> boundaryClicks) {
    Start(kExtend);
    for (const Point2D& p : boundaryClicks) ClickAt(p.x, p.y);
    // The right button ends the picking.
    ClickAt(-9, -9, MouseButton::Right);
  }
  void End() {
    plan_->SetFocus();
    PressKey(VK_ESCAPE);
    PumpUntilIdle();
  }
};

TEST_F(ExtendCommandTest, ALineGrowsToBothParallelBoundariesWhereverItIsClicked) {
  // Boundaries x = 0 and x = 10; the short one (from y = 4.5 to 5.5) still stops the line at its whole line.
  for (const double click : {3.0, 5.0, 7.0}) {
    const double y = click - 4;  // each case draws apart
    AddLine(2, y, 8, y);
    AddLine(0, -2, 0, 6);
    AddLine(10, 4.5, 10, 5.5);
    Run({{0, 5.5}, {10, 5}});
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_EXTEND_OBJECT));
    ClickAt(click, y);
    EXPECT_TRUE(HasLine({0, y}, {10, y})) << click;
    EXPECT_FALSE(HasLine({2, y}, {8, y})) << click;
    End();
  }
}

TEST_F(ExtendCommandTest, AnArcGrowsAtTheEndNearerToTheClick) {
  // Arcs from 60 to 120 degrees of radius 2 about (cx, 0); boundaries at 30 degrees (x = cx + 2 cos 30) and at
  // 135 degrees (x = cx - 2 cos 45).
  const auto on = [](double cx, double degrees) {
    return Point2D{cx + 2 * std::cos(degrees * 0.01745329252), 2 * std::sin(degrees * 0.01745329252)};
  };
  struct Case {
    double cx;
    double clickAngle;
    double start, end;
  };
  const Case cases[] = {{-5, 65, 30, 120}, {5, 115, 60, 135}};  // near the start: backwards; near the end: forwards
  for (const Case& c : cases) {
    const size_t before = Arcs().size();
    AddArc(c.cx, 0, 2, 60, 120);
    const double right = on(c.cx, 30).x;
    const double left = on(c.cx, 135).x;
    AddLine(right, 0, right, 1.5);
    AddLine(left, 0, left, 1.8);
    Run({{right, 0.2}, {left, 0.2}});
    ClickAt(on(c.cx, c.clickAngle).x, on(c.cx, c.clickAngle).y);
    bool found = false;
    for (const ArcRecord& arc : Arcs())
      if (std::fabs(arc.centre.x - c.cx) < 1e-9) {
        found = true;
        EXPECT_NEAR(arc.startAngle, c.start, 1e-7) << c.cx;
        EXPECT_NEAR(arc.endAngle, c.end, 1e-7) << c.cx;
      }
    EXPECT_TRUE(found);
    EXPECT_EQ(Arcs().size(), before + 1);
    End();
  }
}

TEST_F(ExtendCommandTest, AnArcWhoseCrossingsLieOnlyBeyondItsFarEndIsNotExtendedAtItsNearEnd) {
  // The arc from 60 to 120, the only boundary at 150 degrees (beyond the end); clicked near the start.
  const double x = 2 * std::cos(150 * 0.01745329252);
  AddArc(0, 0, 2, 60, 120);
  AddLine(x, 0, x, 1.5);
  Run({{x, 0.2}});
  ClickAt(2 * std::cos(65 * 0.01745329252), 2 * std::sin(65 * 0.01745329252));
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_NO_CROSSING_POINT));
  const std::vector<ArcRecord> arcs = Arcs();
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].startAngle, 60, 1e-7);
  EXPECT_NEAR(arcs[0].endAngle, 120, 1e-7);
}

TEST_F(ExtendCommandTest, OneUndoRestoresEveryExtension) {
  AddLine(2, 1, 8, 1);
  AddLine(2, 3, 8, 3);
  AddLine(0, -1, 0, 5);
  AddLine(10, -1, 10, 5);
  Run({{0, 4.5}, {10, 4.5}});
  ClickAt(5, 1);
  ClickAt(5, 3);
  EXPECT_TRUE(HasLine({0, 1}, {10, 1}));
  EXPECT_TRUE(HasLine({0, 3}, {10, 3}));
  End();
  plan_->Undo();
  EXPECT_EQ(plan_->GetLastStatusText(), std::string("Uzatma geri alındı."));
  EXPECT_TRUE(HasLine({2, 1}, {8, 1}));
  EXPECT_TRUE(HasLine({2, 3}, {8, 3}));
  EXPECT_EQ(Segments().size(), 4u);
}

}  // namespace
}  // namespace orv::testing
