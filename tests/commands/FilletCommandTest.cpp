// Tests of "FILLET", "FILLET SETTINGS" and "CHAMFER" on real lines, arcs and circles, driven by clicks in the
// plan; every result is compared with the analytic construction worked out in the test.
#include "commands/FilletCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "tests/commands/EditingFixture.h"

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
