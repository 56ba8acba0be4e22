// Tests of "FILLET", "FILLET SETTINGS" and "CHAMFER" on real lines, arcs and circles, driven by clicks in the
// plan; every result is compared with the analytic construction worked out in the test.
#include "commands/FilletCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "tests/commands/EditingFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

inline constexpr UINT kFillet = 13950;
inline constexpr UINT kChamfer = 13960;
inline constexpr UINT kFilletSettings = 13970;
constexpr double kClose = kEditClose;

class FilletCommandTest : public EditingCommandsTest {
 public:
  void Run(UINT command, double radius) {
    g_objectSettings->m_drafting.m_filletRadius = radius;
    Start(command);
  }
};

// Two lines crossing at (x0, y0): one along x from x0 - 1 to x0 + 3, one along y from y0 - 1 to y0 + 3.
struct Cross {
  double x0;
  double y0;
};

TEST_F(FilletCommandTest, CrossingLinesEndAtTheTangentPointsAndAQuarterArcJoinsThem) {
  // The crosses lie apart; each leaves its two lines behind after its undo.
  for (const Cross c : {Cross{0, 0}, Cross{-6, -5}}) {
    const size_t lines = Segments().size();
    AddLine(c.x0 - 1, c.y0, c.x0 + 3, c.y0);
    AddLine(c.x0, c.y0 - 1, c.x0, c.y0 + 3);
    Run(kFillet, 0.25);
    ClickAt(c.x0 + 2, c.y0);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_SECOND_OBJECT));
    ClickAt(c.x0, c.y0 + 2);
    EXPECT_EQ(Current(), Base());
    ASSERT_EQ(Segments().size(), lines + 2);
    EXPECT_TRUE(HasLine({c.x0 + 0.25, c.y0}, {c.x0 + 3, c.y0}));
    EXPECT_TRUE(HasLine({c.x0, c.y0 + 0.25}, {c.x0, c.y0 + 3}));
    const std::vector<ArcRecord> arcs = Arcs();
    ASSERT_EQ(arcs.size(), 1u);
    // The centre lies R from both lines, the arc runs the quarter turn that faces the corner.
    EXPECT_NEAR(arcs[0].centre.x, c.x0 + 0.25, kClose);
    EXPECT_NEAR(arcs[0].centre.y, c.y0 + 0.25, kClose);
    EXPECT_NEAR(arcs[0].radius, 0.25, kClose);
    EXPECT_NEAR(arcs[0].startAngle, 180, 1e-7);
    EXPECT_NEAR(arcs[0].endAngle, 270, 1e-7);
    // One undo takes back the whole fillet.
    plan_->Undo();
    EXPECT_TRUE(HasLine({c.x0 - 1, c.y0}, {c.x0 + 3, c.y0}));
    EXPECT_TRUE(HasLine({c.x0, c.y0 - 1}, {c.x0, c.y0 + 3}));
    EXPECT_TRUE(Arcs().empty());
  }
}

TEST_F(FilletCommandTest, LinesThatDoNotReachEachOtherAreLengthenedAtEitherRadius) {
  struct Case {
    double radius;
    double cut;  // where each line starts after the fillet
    size_t arcs;
  };
  for (const Case& c : {Case{0.25, 0.25, 1}, Case{0, 0, 0}}) {
    for (const Cross base : {Cross{0, 0}, Cross{-6, -5}}) {
      // Each case draws apart from the lines the earlier ones left.
      const Cross x{base.x0 + (c.radius == 0 ? 8 : 0), base.y0 + (c.radius == 0 ? 3 : 0)};
      const size_t lines = Segments().size();
      AddLine(x.x0 + 1, x.y0, x.x0 + 3, x.y0);
      AddLine(x.x0, x.y0 + 1, x.x0, x.y0 + 3);
      Run(kFillet, c.radius);
      ClickAt(x.x0 + 2, x.y0);
      ClickAt(x.x0, x.y0 + 2);
      EXPECT_TRUE(HasLine({x.x0 + c.cut, x.y0}, {x.x0 + 3, x.y0})) << c.radius << " " << x.x0;
      EXPECT_TRUE(HasLine({x.x0, x.y0 + c.cut}, {x.x0, x.y0 + 3})) << c.radius << " " << x.x0;
      EXPECT_EQ(Arcs().size(), c.arcs);
      // One undo restores both lines as they were.
      plan_->Undo();
      EXPECT_TRUE(HasLine({x.x0 + 1, x.y0}, {x.x0 + 3, x.y0}));
      EXPECT_TRUE(HasLine({x.x0, x.y0 + 1}, {x.x0, x.y0 + 3}));
      EXPECT_EQ(Segments().size(), lines + 2);
      EXPECT_TRUE(Arcs().empty());
    }
  }
}

TEST_F(FilletCommandTest, ParallelLinesCancelTheFilletSilentlyAndTheChamferWithItsMessage) {
  AddLine(0, 0, 4, 0);
  AddLine(0, 1, 4, 1);
  Run(kFillet, 0.25);
  ClickAt(2, 0);
  ClickAt(2, 1);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_SECOND_OBJECT));
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  Run(kChamfer, 0.25);
  ClickAt(2, 0);
  ClickAt(2, 1);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_LINES_PARALLEL));
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  EXPECT_TRUE(HasLine({0, 0}, {4, 0}));
  EXPECT_TRUE(HasLine({0, 1}, {4, 1}));
  for (CDrawObject* line : OfKind(KIND_LINE)) EXPECT_FALSE(line->HasStatus(OBJECT_SELECTED));
}

TEST_F(FilletCommandTest, TheChamferCutsEachLineByItsOwnDistanceAndBevelsBetweenInOneUndoStep) {
  g_objectSettings->m_drafting.m_chamferDistance1 = 0.25;
  g_objectSettings->m_drafting.m_chamferDistance2 = 0.5;
  AddLine(-1, 0, 3, 0, 3);
  AddLine(0, -1, 0, 3, 4);
  Run(kChamfer, 0.25);
  ClickAt(2, 0);
  ClickAt(0, 2);
  EXPECT_EQ(Current(), Base());
  ASSERT_EQ(Segments().size(), 3u);
  EXPECT_TRUE(HasLine({0.25, 0}, {3, 0}));
  EXPECT_TRUE(HasLine({0, 0.5}, {0, 3}));
  EXPECT_TRUE(HasLine({0.25, 0}, {0, 0.5}));
  // The lines keep their colours; the bevel takes the first line's.
  for (CDrawObject* line : OfKind(KIND_LINE)) {
    Segment2D s{};
    line->GetSegment(s);
    const bool vertical = std::fabs(s.p1.x - s.p2.x) < kClose;
    EXPECT_EQ(line->m_color, vertical ? 4 : 3);
  }
  plan_->Undo();
  EXPECT_EQ(Segments().size(), 2u);
  EXPECT_TRUE(HasLine({-1, 0}, {3, 0}));
  EXPECT_TRUE(HasLine({0, -1}, {0, 3}));
}

TEST_F(FilletCommandTest, AChamferDistanceNotShorterThanTheLineChangesNothing) {
  g_objectSettings->m_drafting.m_chamferDistance1 = 3;  // the kept part is 3 long
  g_objectSettings->m_drafting.m_chamferDistance2 = 0.5;
  AddLine(-1, 0, 3, 0);
  AddLine(0, -1, 0, 3);
  Run(kChamfer, 0.25);
  ClickAt(2, 0);
  ClickAt(0, 2);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_CHAMFER_TOO_LONG));
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  ASSERT_EQ(Segments().size(), 2u);
  EXPECT_TRUE(HasLine({-1, 0}, {3, 0}));
  EXPECT_TRUE(HasLine({0, -1}, {0, 3}));
}

TEST_F(FilletCommandTest, TheSettingsDialogStoresItsValuesAndTheCommandGoesOnAsFillet) {
  ScriptModalDialog([](HWND dialog) {
    char text[64];
    GetWindowTextA(dialog, text, sizeof text);
    EXPECT_STREQ(text, "Fillet-Chamfer Ayarları");
    GetDlgItemTextA(dialog, IDC_FILLET_RADIUS, text, sizeof text);
    EXPECT_STREQ(text, "0.25");
    SetDlgItemTextA(dialog, IDC_CHAMFER_DISTANCE_1, "0.1");
    SetDlgItemTextA(dialog, IDC_CHAMFER_DISTANCE_2, "");
    SetDlgItemTextA(dialog, IDC_FILLET_RADIUS, "0.5");
    Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
    PumpUntilIdle();
  });
  AddLine(-1, 0, 3, 0);
  AddLine(0, -1, 0, 3);
  Run(kFilletSettings, 0.25);
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_DOUBLE_EQ(g_objectSettings->m_drafting.m_chamferDistance1, 0.1);
  EXPECT_DOUBLE_EQ(g_objectSettings->m_drafting.m_chamferDistance2, 0);
  EXPECT_DOUBLE_EQ(g_objectSettings->m_drafting.m_filletRadius, 0.5);
  ASSERT_NE(Current(), Base());
  EXPECT_EQ(Current()->m_commandId, static_cast<int32_t>(kFillet));
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kFillet));
  ClickAt(2, 0);
  ClickAt(0, 2);
  EXPECT_TRUE(HasLine({0.5, 0}, {3, 0}));
  ASSERT_EQ(Arcs().size(), 1u);
  EXPECT_NEAR(Arcs()[0].radius, 0.5, kClose);
  // Enter in the idle command repeats FILLET, not the settings.
  Char(13);
  ASSERT_NE(Current(), Base());
  EXPECT_STREQ(Current()->GetName(), "FILLET");
  EXPECT_EQ(PendingModalScripts(), 0u);
}

}  // namespace
}  // namespace orv::testing

namespace orv::testing {
namespace {

// The point of the circle about (cx, cy) at the angle in degrees.
Point2D At(double cx, double cy, double r, double degrees) {
  const double a = degrees * 0.01745329252;
  return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

// Angles as directions: an arc keeps its end beyond 360 when it runs through 0.
bool SameDirection(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d) < 1e-7;
}

bool SameArc(const ArcRecord& arc, Point2D centre, double r, double start, double end) {
  return Distance(arc.centre, centre) < 1e-9 && std::fabs(arc.radius - r) < 1e-9 &&
         SameDirection(arc.startAngle, start) && SameDirection(arc.endAngle, end);
}

TEST_F(FilletCommandTest, ALineAndACircleWaitForAThirdClickWhileTheMouseChoosesTheSide) {
  // The unit circle and the line y = 1.2: fillets of 0.25 touch both from outside, centred where y = 0.95 meets
  // the circle of radius 1.25, x = +-sqrt(1.25^2 - 0.95^2).
  AddCircle(0, 0, 1);
  AddLine(-3, 1.2, 3, 1.2);
  Run(kFillet, 0.25);
  ClickAt(-1, 0);
  ClickAt(2, 1.2);
  auto* fillet = dynamic_cast<CFilletCommand*>(Current());
  ASSERT_NE(fillet, nullptr);
  EXPECT_EQ(fillet->m_pointCount, 2);
  const double x = std::sqrt(1.25 * 1.25 - 0.95 * 0.95);
  MoveTo(2, 1);
  EXPECT_NEAR(fillet->m_filletArc.centre.x, x, kClose);
  MoveTo(-2, 1);
  EXPECT_NEAR(fillet->m_filletArc.centre.x, -x, kClose);
  ClickAt(-2, 1);
  EXPECT_EQ(Current(), Base());
  // The circle stays, the line is replaced by one ending at the tangent point, and the fillet touches both.
  ASSERT_EQ(Circles().size(), 1u);
  const std::vector<ArcRecord> arcs = Arcs();
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].centre.x, -x, kClose);
  EXPECT_NEAR(arcs[0].centre.y, 0.95, kClose);
  EXPECT_NEAR(Distance(arcs[0].centre, {0, 0}), 1 + 0.25, kClose);
  EXPECT_NEAR(1.2 - arcs[0].centre.y, 0.25, kClose);
  const std::vector<Segment2D> lines = Segments();
  ASSERT_EQ(lines.size(), 1u);
  const Point2D tangent{-x, 1.2};
  EXPECT_TRUE(Distance(lines[0].p1, tangent) < kClose || Distance(lines[0].p2, tangent) < kClose);
  EXPECT_NEAR(lines[0].p1.y, 1.2, kClose);
  EXPECT_NEAR(lines[0].p2.y, 1.2, kClose);
}

TEST_F(FilletCommandTest, ConcentricCirclesGiveNoCandidateAndCrossingOnesNoCornerAtRadiusZero) {
  AddCircle(0, 0, 1);
  AddCircle(0, 0, 2);
  Run(kFillet, 0.25);
  ClickAt(-1, 0);
  ClickAt(2, 0);
  EXPECT_EQ(Current(), Base());
  EXPECT_TRUE(Arcs().empty());
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  AddCircle(6, 5, 1);
  AddCircle(7, 5, 1);
  Run(kFillet, 0);
  ClickAt(5, 5);
  ClickAt(8, 5);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_FILLET_ZERO_NO_JOIN));
  EXPECT_TRUE(Arcs().empty());
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

TEST_F(FilletCommandTest, ArcsWhoseCirclesCrossEndAtTheCrossingNearerTheClicksAtRadiusZero) {
  // Circles of radius 2 about (0, 0) and (3, 0) cross at (1.5, +-sqrt(1.75)); the arcs stop short of it.
  AddArc(0, 0, 2, 0, 30);
  AddArc(3, 0, 2, 150, 180);
  Run(kFillet, 0);
  const Point2D a = At(0, 0, 2, 20);
  const Point2D b = At(3, 0, 2, 160);
  ClickAt(a.x, a.y);
  ClickAt(b.x, b.y);
  EXPECT_EQ(Current(), Base());
  const double meet = std::atan2(std::sqrt(1.75), 1.5) * 57.2957795131;  // seen from (0, 0)
  const std::vector<ArcRecord> arcs = Arcs();
  ASSERT_EQ(arcs.size(), 2u);
  const bool first = arcs[0].centre.x < 1;
  EXPECT_TRUE(SameArc(arcs[first ? 0 : 1], {0, 0}, 2, 0, meet));
  EXPECT_TRUE(SameArc(arcs[first ? 1 : 0], {3, 0}, 2, 180 - meet, 180));
}

// Arcs of radius 2 about (0, 0) and (3, 0), the first ending at 53.13 degrees, filleted with R = 0.5 by clicks on
// each and a third click at the point given. One fillet circle touches both from outside at (1.5, 2), touching the
// first arc exactly where it ends; its candidate that would move the arc's start there would leave it no sweep.
double FilletTwoArcs(FilletCommandTest& test, Point2D third) {
  const double end = std::atan2(4.0, 3.0) * 57.2957795131;
  test.AddArc(0, 0, 2, 0, end);
  test.AddArc(3, 0, 2, 100, 180);
  test.Run(kFillet, 0.5);
  const Point2D a = At(0, 0, 2, 20);
  const Point2D b = At(3, 0, 2, 160);
  test.ClickAt(a.x, a.y);
  test.ClickAt(b.x, b.y);
  EXPECT_EQ(test.Current()->m_pointCount, 2);
  test.ClickAt(third.x, third.y);
  EXPECT_EQ(test.Current(), test.Base());
  return end;
}

TEST_F(FilletCommandTest, ACandidateLeavingAnArcWithoutSweepIsNeverChosen) {
  // Nearest to the click lies that candidate's arc (0.05 away); the next nearest is taken: the circle of radius
  // R touching the first circle from outside and the second from inside, centred 2.5 and 1.5 from their centres.
  const double end = FilletTwoArcs(*this, {1.5, 1.45});
  const std::vector<ArcRecord> arcs = Arcs();
  ASSERT_EQ(arcs.size(), 3u);
  const Point2D centre{13.0 / 6, std::sqrt(2.5 * 2.5 - (13.0 / 6) * (13.0 / 6))};
  int fillets = 0;
  for (const ArcRecord& arc : arcs) {
    EXPECT_FALSE(SameDirection(arc.startAngle, arc.endAngle));
    EXPECT_FALSE(SameArc(arc, {1.5, 2}, 0.5, 180 + end, 360 - end));
    if (std::fabs(arc.radius - 0.5) > 1e-9) continue;
    ++fillets;
    EXPECT_NEAR(Distance(arc.centre, centre), 0, kClose);
    EXPECT_NEAR(Distance(arc.centre, {0, 0}), 2.5, kClose);
    EXPECT_NEAR(Distance(arc.centre, {3, 0}), 1.5, kClose);
  }
  EXPECT_EQ(fillets, 1);
}

TEST_F(FilletCommandTest, TwoArcsAreJoinedByTheCandidateNearTheThirdClickAndOneUndoTakesItAllBack) {
  const double end = FilletTwoArcs(*this, {1.5, 2.6});
  const std::vector<ArcRecord> arcs = Arcs();
  ASSERT_EQ(arcs.size(), 3u);
  int matched = 0;
  for (const ArcRecord& arc : arcs) {
    // The fillet runs from its tangent point on the second circle round the top to the one on the first.
    matched += SameArc(arc, {1.5, 2}, 0.5, 360 - end, 180 + end);
    matched += SameArc(arc, {0, 0}, 2, 0, end);
    matched += SameArc(arc, {3, 0}, 2, 180 - end, 180);
  }
  EXPECT_EQ(matched, 3);
  plan_->Undo();
  const std::vector<ArcRecord> before = Arcs();
  ASSERT_EQ(before.size(), 2u);
  const bool first = before[0].centre.x < 1;
  EXPECT_TRUE(SameArc(before[first ? 0 : 1], {0, 0}, 2, 0, end));
  EXPECT_TRUE(SameArc(before[first ? 1 : 0], {3, 0}, 2, 100, 180));
  EXPECT_EQ(plan_->GetLastStatusText(), std::string("Fillet geri alındı."));
}

}  // namespace
}  // namespace orv::testing
