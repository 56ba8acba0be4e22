// Scenarios of the beam command driven through the plan window's input: ends tied to columns, continuous chains
// with the local undo, splits of the members snapped onto, the sides, tie beams, panels after their settings,
// naming, the level question, undo and redo, and the inverted preview.
#include "placement/BeamCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "model/GeneralOptions.h"
#include "model/Project.h"
#include "model/UndoRecord.h"
#include "placement/DesignServices.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "structure/Beam.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

// Runs the beam command as a user would, sending command ids, clicks, mouse moves and keys to the
// plan window, and then checks the members, nodes, prompts, name counters and undo records left
// behind. The first click puts a member in hand and the second fixes its other end. With fast
// drawing off a naming stage follows and a third click or Enter adds the member, while with fast
// drawing on the second click adds it. The sizes come from the global settings blocks, which the
// fixture resets before a test changes them. Results are mostly looked up by end points, so they
// do not depend on table order or drawing direction.
constexpr UINT kBeam = 12900;
// The continuous form: once a member is added, the next one starts at its end. The beam settings
// command, and Yes to the level question, also leave this id as the last command.
constexpr UINT kBeamMulti = 12910;
constexpr UINT kBeamSettings = 12920;
constexpr UINT kPanel = 13810;
constexpr UINT kPanelSettings = 13820;
constexpr UINT kTieBeam = 14170;
constexpr UINT kTieBeamSettings = 14180;
constexpr UINT kLocalUndo = 11540;

// Command() is null when no command runs or one of another type does, so the tests also use a null
// result to show that the beam command has ended.
class BeamCommandTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    // Beams and panels are drawn in this mode here. Tests that place tie beams switch to the floor
    // plan mode before they send the command.
    project_->m_workingMode = WORKING_MODE_CEILING;
    // The blocks are global and tests write to them, so all three start from known values. The
    // side test works its offsets out from the 0.25 thickness, and an elevation other than 0 would
    // raise the level question when a beam command starts.
    for (CBeamSettings* block : std::initializer_list<CBeamSettings*>{
             &g_objectSettings->m_beam, &g_objectSettings->m_panel, &g_objectSettings->m_tieBeam}) {
      block->m_thickness = 0.25;
      block->m_delta = 0;
      block->m_elevation = 0;
    }
    // DrawBeam counts on this: its third click is the one that adds. With fast drawing on, the
    // second click would add the beam and end the command, leaving the third click without one.
    SetFastDrawing(false);
  }
  CBeamCommand* Command() const { return dynamic_cast<CBeamCommand*>(Running()); }
  CBeam* InHand() const { return Command() ? Command()->Beam() : nullptr; }
  std::vector<CBeam*> Members(int32_t kind = KIND_BEAM) const {
    std::vector<CBeam*> beams;
    // The cast holds because the kinds asked for here, beam and tie beam, are both CBeam objects.
    // Panels come back under KIND_BEAM too and differ by m_subtype.
    for (CDrawObject* object : ObjectsOfKind(kind)) beams.push_back(static_cast<CBeam*>(object));
    return beams;
  }
  // The beam with these two end points (in either order), or null.
  CBeam* BeamBetween(double x0, double y0, double x1, double y1) const {
    // Searches KIND_BEAM members, so tie beams are not found. The first match is returned and two
    // beams on the same line look like one, which is why tests check the member count as well.
    for (CBeam* beam : Members()) {
      const auto at = [beam](int32_t i, double x, double y) {
        return std::fabs(beam->m_x[static_cast<size_t>(i)] - x) < 1e-9 &&
               std::fabs(beam->m_y[static_cast<size_t>(i)] - y) < 1e-9;
      };
      // Both orders are tried because a beam drawn leftwards is stored left to right: one drawn
      // from (0, y) to (-3, y) has -3 at index 0.
      if ((at(0, x0, y0) && at(1, x1, y1)) || (at(0, x1, y1) && at(1, x0, y0))) return beam;
    }
    return nullptr;
  }
  // A beam from one point to the other, added by the third click.
  void DrawBeam(double x0, double y0, double x1, double y1) {
    // Uses the single command, so no command is left running afterwards. The second click ends the
    // line and offers a name, and the third accepts that name unchanged.
    SendCommand(kBeam);
    ClickAt(x0, y0);
    ClickAt(x1, y1);
    ClickAt(x1, y1);
  }
  // Goes straight to the plan window while the command is still running, then pumps messages so
  // that the effect can be checked on return.
  void LocalUndo() {
    plan_->SendMessage(WM_COMMAND, kLocalUndo, 0);
    PumpUntilIdle();
  }
};

// An end inside a column refers to the column's node and keeps its distance from it in m_endDelta.
// With the node at (0, 0), a click at (0.1, 0.05) gives the offset (0.1, 0.05) and a trimmed end,
// while a click exactly on the node gives no offset and no trim. The third case, 0.2 away along
// both axes, still counts as inside.
TEST_F(BeamCommandTest, AFirstPointInsideAColumnTakesTheColumnsNodeWithTheOffsetAndTrimsThatEnd) {
  const CDrawObject* column = PlaceColumn(0, 0, 0.4);
  // Clicks near the column's node stay where they are.
  plan_->m_nodeSnap = 0;
  ASSERT_NE(column, nullptr);
  const CNode* columnNode = column->GetNode(0);
  ASSERT_NE(columnNode, nullptr);
  const struct {
    double x, y;  // the first click
    double dx, dy;
    bool trimmed;
  } cases[] = {{0.1, 0.05, 0.1, 0.05, true}, {0, 0, 0, 0, false}, {-0.2, 0.2, -0.2, 0.2, true}};
  // The far ends land at (3.1, 2), (3, 3.5) and (2.8, 5), outside the column and apart from one
  // another, so the cases share just the column's node.
  double y = 2;
  for (const auto& c : cases) {
    DrawBeam(c.x, c.y, c.x + 3, y);
    const CBeam* beam = BeamBetween(c.x, c.y, c.x + 3, y);
    ASSERT_NE(beam, nullptr) << c.x;
    ASSERT_EQ(beam->m_nodeIds.size(), 2u);
    // The beam runs rightwards and is not turned, so index 0 is the end that was clicked in the
    // column.
    EXPECT_EQ(beam->m_nodeIds[0], columnNode->GetId()) << c.x;
    EXPECT_NEAR(beam->m_endDelta[0][0], c.dx, 1e-12) << c.x;
    EXPECT_NEAR(beam->m_endDelta[0][1], c.dy, 1e-12) << c.x;
    EXPECT_EQ(beam->HasOption(OPTION_LTRIM), c.trimmed) << c.x;
    EXPECT_FALSE(beam->HasOption(OPTION_RTRIM));
    EXPECT_NEAR(beam->m_x[0], c.x, 1e-12);
    EXPECT_NEAR(beam->m_y[0], c.y, 1e-12);
    y += 1.5;
  }
  // An end inside a column at the second click: its offset, and the trim of the second end.
  DrawBeam(-4, 0.1, 0.1, 0.1);
  const CBeam* beam = BeamBetween(-4, 0.1, 0.1, 0.1);
  ASSERT_NE(beam, nullptr);
  // Here the column is reached last and lies to the right, so the node, the offset and the trim
  // belong to index 1.
  EXPECT_EQ(beam->m_nodeIds[1], columnNode->GetId());
  EXPECT_NEAR(beam->m_endDelta[1][0], 0.1, 1e-12);
  EXPECT_NEAR(beam->m_endDelta[1][1], 0.1, 1e-12);
  EXPECT_TRUE(beam->HasOption(OPTION_RTRIM));
  EXPECT_FALSE(beam->HasOption(OPTION_LTRIM));
}

// Two different refusals are met. The second click at (0.1, 0.1) repeats the start point, while
// (-0.1, -0.1) is another point but lies in the same column, so both ends would have one node.
// Neither ends the command, and the click at (3, 0.1) is then accepted.
TEST_F(BeamCommandTest, BothEndsInOneColumnOrOnOnePointKeepTheMemberInHand) {
  PlaceColumn(0, 0, 0.4);
  plan_->m_nodeSnap = 0;
  SendCommand(kBeam);
  ClickAt(0.1, 0.1);
  ASSERT_NE(InHand(), nullptr);
  EXPECT_EQ(Prompt(), "Kirişin ikinci noktasını verin.");
  ClickAt(0.1, 0.1);
  EXPECT_EQ(Prompt(), "Başlangıç ve bitiş noktaları aynı olamaz !");
  ClickAt(-0.1, -0.1);
  EXPECT_EQ(Prompt(), "1. ve 2. düğüm noktaları aynı olamaz !");
  ASSERT_NE(InHand(), nullptr);
  EXPECT_EQ(Running()->m_pointCount, 1);
  // The refused click lay 0.1 off the node. Its offset has to be cleared, or the member in hand
  // would carry a stale value into the next try.
  EXPECT_EQ(InHand()->m_endDelta[1][0], 0);
  EXPECT_EQ(InHand()->m_endDelta[1][1], 0);
  ClickAt(3, 0.1);
  ClickAt(3, 0.1);
  EXPECT_EQ(Members().size(), 1u);
}

TEST_F(BeamCommandTest, AChainOfThreeSpansThenLocalUndoLeavesTheRemovedSpanInHand) {
  SetFastDrawing(true);
  SendCommand(kBeamMulti);
  EXPECT_EQ(Prompt(), "Kirişin ilk noktasını verin.");
  // Four clicks make three spans: the first sets the start, and each later one adds a span and
  // begins the next at the same point.
  for (double x : {0.0, 3.0, 6.0, 9.0}) ClickAt(x, 0);
  ASSERT_EQ(Members().size(), 3u);
  // Each span its own undo step.
  ASSERT_EQ(plan_->GetUndoSize(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(plan_->GetUndoRecord(i)->m_groupIndex, 0) << i;
  ASSERT_NE(InHand(), nullptr);
  EXPECT_EQ(InHand()->m_x[0], 9);
  // One start point per click: 0, 3 and 6 for the added spans and 9 for the one in hand. Local
  // undo drops the last and returns to the one before it.
  EXPECT_EQ(Command()->GetStartPoints().size(), 4u);

  LocalUndo();
  ASSERT_EQ(Members().size(), 2u);
  EXPECT_EQ(BeamBetween(6, 0, 9, 0), nullptr);
  ASSERT_NE(InHand(), nullptr);
  // The span from 6 to 9 is gone and the member in hand starts where that span did, so the start
  // points are now 0, 3 and 6.
  EXPECT_EQ(InHand()->m_x[0], 6);
  EXPECT_EQ(InHand()->m_y[0], 0);
  EXPECT_EQ(Command()->GetStartPoints().size(), 3u);
  // The node at the removed span's far end went with it.
  EXPECT_EQ(plan_->FindNodeAt(9, 0), nullptr);

  // The chain goes on from there, elsewhere.
  ClickAt(6, 3);
  ASSERT_EQ(Members().size(), 3u);
  EXPECT_NE(BeamBetween(6, 0, 6, 3), nullptr);
  // Escape drops the span in hand, which now starts at (6, 3), and keeps the three already added.
  Char(27);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(Members().size(), 3u);
  // Stepping back twice more goes to the first span; a run with one start point has nothing to take back.
  SendCommand(kBeamMulti);
  ClickAt(0, 5);
  LocalUndo();
  // The earlier run is out of reach for this local undo, so its three spans stay.
  EXPECT_EQ(Members().size(), 3u);
}

// The snap moves the second click from y = -0.1 onto the beam's line: the middle mode takes x from
// 1.5 to 3, the nearest mode keeps x = 2. The new beam ends there and the old one gives way to two
// parts, so one member becomes three.
TEST_F(BeamCommandTest, ASecondClickSnappedOntoABeamSplitsItThereAndOneUndoRestoresIt) {
  const struct {
    SnapMode mode;
    double x, y;   // the second click, on the beam's band
    double split;  // where along x the beam is split
  } cases[] = {{SNAP_MIDDLE, 1.5, -0.1, 3}, {SNAP_NEAREST, 2, -0.1, 2}};
  for (const auto& c : cases) {
    plan_->m_snapModes = {0, 0, 0, 0};
    DrawBeam(0, 0, 6, 0);
    ASSERT_EQ(Members().size(), 1u);
    // The position moves by records while Undo moves by steps: it rises by 3 below, yet a single
    // Undo takes all three records back.
    const int32_t undo = plan_->GetUndoPosition();
    plan_->m_snapModes[c.mode] = 1;
    SendCommand(kBeam);
    ClickAt(c.split, -4);
    ClickAt(c.x, c.y);
    ClickAt(c.x, c.y);
    ASSERT_EQ(Members().size(), 3u) << c.mode;
    EXPECT_NE(BeamBetween(0, 0, c.split, 0), nullptr) << c.mode;
    EXPECT_NE(BeamBetween(c.split, 0, 6, 0), nullptr) << c.mode;
    EXPECT_NE(BeamBetween(c.split, -4, c.split, 0), nullptr) << c.mode;
    // The split's two records and the new beam's, one step.
    EXPECT_EQ(plan_->GetUndoPosition(), undo + 3);
    plan_->Undo();
    ASSERT_EQ(Members().size(), 1u) << c.mode;
    EXPECT_NE(BeamBetween(0, 0, 6, 0), nullptr) << c.mode;
    plan_->Redo();
    EXPECT_EQ(Members().size(), 3u) << c.mode;
    EXPECT_NE(BeamBetween(c.split, 0, 6, 0), nullptr) << c.mode;
    plan_->m_snapModes = {0, 0, 0, 0};
    // Clear the plan for the next case.
    plan_->Undo();
    // The first Undo takes back the new beam with the split, which Redo had restored. This one
    // takes back the beam drawn at the top of the loop.
    plan_->Undo();
    ASSERT_TRUE(Members().empty());
  }
}

// A beam with a slab among its children keeps its full length. The new beam is still added and
// ends on it without a split.
TEST_F(BeamCommandTest, ABeamCarryingASlabIsNotSplitButTheNewBeamIsAdded) {
  DrawBeam(0, 0, 6, 0);
  ASSERT_EQ(Members().size(), 1u);
  auto* slab = new CTestObject(plan_, KIND_SLAB, 3);
  slab->AssignHandle();
  plan_->GetObjectTable()->Add(slab);
  Members()[0]->AddChild(slab);
  // Read after the first beam and the slab are in place, so the difference at the end counts what
  // the second beam adds.
  const int32_t undo = plan_->GetUndoPosition();
  // The middle snap turns the click at (2, -0.1) into (3, 0), a point inside the span where a beam
  // without a slab would be split.
  plan_->m_snapModes[SNAP_MIDDLE] = 1;
  // Has to be set up before the click that raises the box, because a modal box holds the test
  // until it is answered.
  ExpectMessageBox(IDOK, "Döşeme bağlı olan obje bölünemedi !");
  SendCommand(kBeam);
  ClickAt(3, -4);
  ClickAt(2, -0.1);
  ClickAt(2, -0.1);
  EXPECT_EQ(Members().size(), 2u);
  EXPECT_NE(BeamBetween(0, 0, 6, 0), nullptr);
  EXPECT_NE(BeamBetween(3, -4, 3, 0), nullptr);
  // Only the new beam's record, one step.
  EXPECT_EQ(plan_->GetUndoPosition(), undo + 1);
}

// With a thickness of 0.25 the named sides stand for the offsets 0 (upper), 0.125 (middle) and
// 0.25 (under), and Space goes through them in a circle. An offset of the user's own stays user
// defined and becomes the thickness less itself: 0.05 turns into 0.25 - 0.05 = 0.2, and the next
// Space brings back 0.05.
TEST_F(BeamCommandTest, SpaceCyclesTheSidesAndTurnsAUserDefinedOffsetToTheOtherFace) {
  const struct {
    double delta;  // the beam block's
    EdgeAlignment start;
    struct {
      EdgeAlignment side;
      double offset;
      const char* prompt;
    } steps[4];
  } cases[] = {
      {0,
       EDGE_ALIGN_UPPER,
       {{EDGE_ALIGN_MIDDLE, 0.125, "Ortadan tanımlı"},
        {EDGE_ALIGN_UNDER, 0.25, "Alttan tanımlı"},
        {EDGE_ALIGN_UPPER, 0, "Üstten tanımlı"},
        {EDGE_ALIGN_MIDDLE, 0.125, "Ortadan tanımlı"}}},
      {0.05,
       EDGE_ALIGN_DEFINED,
       {{EDGE_ALIGN_DEFINED, 0.2, "Kullanıcı tanımlı."},
        {EDGE_ALIGN_DEFINED, 0.05, "Kullanıcı tanımlı."},
        {EDGE_ALIGN_DEFINED, 0.2, "Kullanıcı tanımlı."},
        {EDGE_ALIGN_DEFINED, 0.05, "Kullanıcı tanımlı."}}},
  };
  double y = 0;
  for (const auto& c : cases) {
    // Must be set before the command is sent, since the starting side is read from it: 0 starts as
    // the upper side, while 0.05 matches no named side and starts as user defined.
    g_objectSettings->m_beam.m_delta = c.delta;
    SendCommand(kBeamMulti);
    ClickAt(0, y);
    ASSERT_NE(InHand(), nullptr);
    EXPECT_EQ(Command()->GetSide(), c.start);
    MoveTo(-3, y);
    for (const auto& step : c.steps) {
      Char(' ');
      EXPECT_EQ(Command()->GetSide(), step.side);
      EXPECT_NEAR(InHand()->m_defaultDelta, step.offset, 1e-12);
      EXPECT_EQ(Prompt(), step.prompt);
    }
    // Drawn leftwards, the preview lies on the far side of the line; the member keeps the side as drawn.
    const double v = InHand()->m_defaultDelta;
    // After four presses the first case stands at 0.125, which mirrors onto itself. The second
    // stands at 0.05 with the preview at 0.2, so it is the one that tells the two faces apart.
    EXPECT_NEAR(InHand()->m_delta, 0.25 - v, 1e-12);
    ClickAt(-3, y);
    ClickAt(-3, y);
    const CBeam* beam = BeamBetween(-3, y, 0, y);
    ASSERT_NE(beam, nullptr);
    EXPECT_NEAR(beam->m_delta, v, 1e-12);
    EXPECT_EQ(beam->m_x[0], -3);  // turned to run left to right
    // The next span of the run, and the block, keep the side.
    EXPECT_NEAR(g_objectSettings->m_beam.m_delta, v, 1e-12);
    ASSERT_NE(InHand(), nullptr);
    EXPECT_NEAR(InHand()->m_defaultDelta, v, 1e-12);
    // The run has already put the next span in hand, so it must be dropped before the next case
    // sends its command.
    Char(27);
    y += 3;
  }
}

// Both tie beams are drawn over the same line from (0, 0) to (4, 0) and both are kept, whereas a
// beam over a beam is refused.
TEST_F(BeamCommandTest, ATieBeamIsNeverRefusedAsADuplicateAndTakesItsOwnCounter) {
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  plan_->m_nameCounters[COUNTER_TIE_BEAM] = 3;
  plan_->m_nameCounters[COUNTER_BEAM] = 8;
  const std::string prompt = Prompt();
  SendCommand(kTieBeam);
  EXPECT_EQ(Prompt(), prompt);  // no prompt of its own
  for (int i = 0; i < 2; ++i) {
    ClickAt(0, 0);
    ClickAt(4, 0);
    EXPECT_EQ(Prompt(), std::string("OBJENİN ADI:BK") + std::to_string(3 + i));
    ClickAt(4, 0);
    // Ends the run before the command is sent again. The loop therefore leaves one more tie beam
    // command running, which the Escape after it ends.
    Char(27);
    SendCommand(kTieBeam);
  }
  Char(27);
  const std::vector<CBeam*> ties = Members(KIND_TIE_BEAM);
  ASSERT_EQ(ties.size(), 2u);
  // Compared as a set, so the order of the two in the object table does not matter.
  std::set<std::string> names = {ties[0]->m_entityId, ties[1]->m_entityId};
  EXPECT_EQ(names, (std::set<std::string>{"BK3", "BK4"}));
  // Two members were added, so the counter goes from 3 to 5. The starts that were cancelled use up
  // no number.
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_TIE_BEAM], 5);
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_BEAM], 8);

  // A beam on a beam at the same level is refused silently: it stays in hand.
  project_->m_workingMode = WORKING_MODE_CEILING;
  DrawBeam(0, 2, 4, 2);
  SendCommand(kBeam);
  // Drawn from right to left over a beam drawn from left to right: the reversed direction does not
  // hide the duplicate, and the point count stays at 1.
  ClickAt(4, 2);
  ClickAt(0, 2);
  EXPECT_EQ(Running()->m_pointCount, 1);
  ASSERT_NE(InHand(), nullptr);
  Char(27);
  EXPECT_EQ(Members().size(), 1u);
}

TEST_F(BeamCommandTest, PanelSettingsClosedWithCancelPlacePanelsAndEnterRepeatsThePanel) {
  plan_->m_nameCounters[COUNTER_PANEL] = 1;
  SendCommand(kPanelSettings);
  ASSERT_NE(Command(), nullptr);
  // The settings command records the plain panel command as the last one, so Enter at the end of
  // the test starts another panel instead of opening the settings.
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kPanel));
  EXPECT_TRUE(Command()->IsContinuous());
  EXPECT_EQ(Prompt(), "Panelin ilk noktasını verin.");
  ClickAt(0, 0);
  EXPECT_EQ(Prompt(), "Panelin ikinci noktasını verin.");
  ClickAt(0, 3);
  ClickAt(0, 3);
  Char(27);
  const std::vector<CBeam*> panels = Members();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0]->m_subtype, BEAM_SUBTYPE_PANEL);
  EXPECT_STREQ(panels[0]->m_entityId, "P1");
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_PANEL], 2);
  // Escape has ended the run, so with no command active Enter repeats the last one.
  Char(13);
  ASSERT_NE(Command(), nullptr);
  EXPECT_STREQ(Command()->GetName(), "PANEL");
}

// Covers three settings commands. The panel's sheet is run by the design services, while the beam
// and tie beam sheets are real dialogs that a script closes with Cancel. Closing them does not
// stop the command.
TEST_F(BeamCommandTest, TheSettingsVariantsOpenTheirSheetsAndRepeatTheirContinuousCommand) {
  // The design layer's sheet, as the installed services run it.
  struct CountingServices : CDesignServices {
    int runs = 0;
    INT_PTR RunPanelSettings(CDrawingWnd*) override {
      ++runs;
      return IDOK;
    }
  } services;
  SetDesignServices(&services);
  SendCommand(kPanelSettings);
  EXPECT_EQ(services.runs, 1);
  Char(27);
  // The services object is local to this test, so it is taken out again before it goes out of
  // scope, or the installed pointer would dangle.
  SetDesignServices(nullptr);

  const struct {
    UINT command;
    const char* caption;
    UINT repeated;
    bool floorPlan;
  } cases[] = {{kBeamSettings, "Kiriş Ayarları", kBeamMulti, false},
               {kTieBeamSettings, "Bağ Kirişi Ayarları", kTieBeam, true}};
  for (const auto& c : cases) {
    project_->m_workingMode = c.floorPlan ? WORKING_MODE_FLOOR_PLAN : WORKING_MODE_CEILING;
    // Queued before the command is sent, since the modal sheet opens inside that call. The
    // captured case is still alive then, because the sheet closes before the loop moves on.
    ScriptModalDialog([&c](HWND sheet) {
      char caption[64] = "";
      GetWindowTextA(sheet, caption, sizeof caption);
      EXPECT_STREQ(caption, c.caption);
      Click(GetDlgItem(sheet, IDCANCEL), POINT{4, 4});
    });
    SendCommand(c.command);
    ASSERT_NE(Command(), nullptr) << c.caption;
    EXPECT_TRUE(Command()->IsContinuous());
    EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(c.repeated));
    Char(27);
  }
}

TEST_F(BeamCommandTest, AFastDrawingConfirmingClickAddsAndTheSingleBeamFinishes) {
  SetFastDrawing(true);
  SendCommand(kBeam);
  EXPECT_FALSE(Command()->IsContinuous());
  ClickAt(0, 0);
  ClickAt(5, 0);
  // With fast drawing on, the second click both adds the member and ends the single command.
  ASSERT_EQ(Members().size(), 1u);
  EXPECT_EQ(Command(), nullptr);
  // Continuous: the next member starts at the end of the one just added.
  SendCommand(kBeamMulti);
  ClickAt(0, 2);
  ClickAt(5, 2);
  ASSERT_EQ(Members().size(), 2u);
  ASSERT_NE(InHand(), nullptr);
  EXPECT_EQ(InHand()->m_x[0], 5);
  EXPECT_EQ(InHand()->m_y[0], 2);
}

TEST_F(BeamCommandTest, ATypedNameKeepsTheCounterAndCancellingInTheNamingStageLeavesNothing) {
  plan_->m_nameCounters[COUNTER_BEAM] = 1;
  SendCommand(kBeam);
  ClickAt(0, 0);
  ClickAt(4, 0);
  EXPECT_EQ(Prompt(), "OBJENİN ADI:K1");
  Type("A");
  EXPECT_EQ(Prompt(), "OBJENİN ADI:K1A");
  Char(13);
  ASSERT_EQ(Members().size(), 1u);
  EXPECT_STREQ(Members()[0]->m_entityId, "K1A");
  // An edited name uses up no number, so the next beam is still offered K1, and taking that
  // unchanged moves the counter to 2.
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_BEAM], 1);
  DrawBeam(0, 2, 4, 2);
  ASSERT_NE(BeamBetween(0, 2, 4, 2), nullptr);
  EXPECT_STREQ(BeamBetween(0, 2, 4, 2)->m_entityId, "K1");
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_BEAM], 2);

  const int32_t nodes = NodeCount();
  SendCommand(kBeam);
  ClickAt(0, 5);
  ClickAt(4, 5);
  Char(27);
  EXPECT_EQ(Members().size(), 2u);
  // Cancelling in the naming stage takes back any nodes the two clicks made, not just the member.
  EXPECT_EQ(NodeCount(), nodes);
  EXPECT_EQ(Command(), nullptr);
  // The right button (when it is not the menu button) cancels the member in hand of a run; those added stay.
  g_generalOptions->m_rightButtonMenu = 0;
  SendCommand(kBeamMulti);
  ClickAt(0, -3);
  ClickAt(4, -3);
  ClickAt(4, -3);
  MoveTo(6, -1);
  ClickAt(6, -1, MouseButton::Right);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(Members().size(), 3u);
  // The two nodes are the ends of the beam that was added. The cancelled span started at (4, -3),
  // and that node stays because the added beam uses it.
  EXPECT_EQ(NodeCount(), nodes + 2);
}

// No goes on with the single beam at the level of the block. Yes opens the settings sheet first
// and turns the command into the continuous one.
TEST_F(BeamCommandTest, ANonZeroBeamLevelAsksFirstAndYesOpensTheSettings) {
  g_objectSettings->m_beam.m_elevation = -0.5;
  ExpectMessageBox(IDNO, "Sıfırdan farklı kotta kiriş(arakat) girilmek üzere,\nAyarları değiştirmek ister misiniz ?");
  SendCommand(kBeam);
  ASSERT_NE(Command(), nullptr);
  EXPECT_FALSE(Command()->IsContinuous());
  ClickAt(0, 0);
  ClickAt(3, 0);
  ClickAt(3, 0);
  ASSERT_EQ(Members().size(), 1u);
  EXPECT_EQ(Members()[0]->m_elevation, -0.5);

  ExpectMessageBox(IDYES, "Sıfırdan farklı kotta");
  // One SendCommand raises both the question and then the sheet, so both answers must be queued
  // before it.
  ScriptModalDialog([](HWND sheet) { Click(GetDlgItem(sheet, IDCANCEL), POINT{4, 4}); });
  SendCommand(kBeam);
  ASSERT_NE(Command(), nullptr);
  EXPECT_TRUE(Command()->IsContinuous());
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kBeamMulti));
  Char(27);
  // "BEAM MULTI" asks too; the settings variant has shown its sheet and does not.
  ExpectMessageBox(IDNO, "Sıfırdan farklı kotta");
  SendCommand(kBeamMulti);
  EXPECT_NE(Command(), nullptr);
  Char(27);
  ScriptModalDialog([](HWND sheet) { Click(GetDlgItem(sheet, IDCANCEL), POINT{4, 4}); });
  SendCommand(kBeamSettings);
  EXPECT_NE(Command(), nullptr);
  // Three questions in all: No, Yes and No again. The settings command adds none.
  EXPECT_EQ(MessageBoxes().size(), 3u);
}

TEST_F(BeamCommandTest, UndoRemovesTheBeamWithItsNodesAndRedoBringsItBack) {
  DrawBeam(1, 1, 5, 1);
  ASSERT_EQ(Members().size(), 1u);
  CNode* start = plan_->FindNodeAt(1, 1);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetMemberCount(NODE_LIST_BEAMS), 1);
  plan_->Undo();
  EXPECT_TRUE(Members().empty());
  // The nodes no longer list the beam the undo took away.
  if (CNode* node = plan_->FindNodeAt(1, 1)) {
    EXPECT_EQ(node->GetMemberCount(NODE_LIST_BEAMS), 0);
  }
  plan_->Redo();
  ASSERT_EQ(Members().size(), 1u);
  // Looked up afresh instead of through the earlier pointer, as the undo may have removed that
  // node.
  ASSERT_NE(plan_->FindNodeAt(1, 1), nullptr);
  EXPECT_EQ(plan_->FindNodeAt(1, 1)->GetMemberCount(NODE_LIST_BEAMS), 1);
}

// Later spans change the corners of those before them. If adding a span left its neighbour's
// outline as it was, the regeneration would alter it and the comparison would fail.
TEST_F(BeamCommandTest, AddedMembersHaveTheOutlinesARegenerationGivesThem) {
  SetFastDrawing(true);
  const struct {
    UINT command;
    bool floorPlan;
    int32_t kind;
  } cases[] = {{kBeamMulti, false, KIND_BEAM}, {kTieBeam, true, KIND_TIE_BEAM}};
  for (const auto& c : cases) {
    project_->m_workingMode = c.floorPlan ? WORKING_MODE_FLOOR_PLAN : WORKING_MODE_CEILING;
    // The tie beams cover y from -5 to -2 and the beams 0 to 3, so the two chains do not touch.
    const double y = c.floorPlan ? -5 : 0;
    SendCommand(c.command);
    for (const Point2D& p : {Point2D{0, y}, Point2D{3, y}, Point2D{3, y + 3}, Point2D{-1, y + 3}}) ClickAt(p.x, p.y);
    Char(27);
    ASSERT_EQ(Members(c.kind).size(), 3u);
    // Collects four coordinates for each outline segment, member by member in table order. The
    // comparison pairs them by index, so it needs the same order before and after the
    // regeneration.
    const auto outlines = [&] {
      std::vector<std::vector<double>> all;
      for (CBeam* beam : Members(c.kind)) {
        std::vector<double> values;
        for (int32_t i = 0; i < beam->m_outline->GetCount(); ++i) {
          const auto* s = static_cast<const TaggedSegment*>(beam->m_outline->GetAt(i));
          values.insert(values.end(), {s->segment.p1.x, s->segment.p1.y, s->segment.p2.x, s->segment.p2.y});
        }
        all.push_back(values);
      }
      return all;
    };
    const auto added = outlines();
    plan_->RegenerateAll();
    const auto regenerated = outlines();
    ASSERT_EQ(added.size(), regenerated.size());
    for (size_t i = 0; i < added.size(); ++i) {
      ASSERT_EQ(added[i].size(), regenerated[i].size()) << c.kind << " " << i;
      for (size_t k = 0; k < added[i].size(); ++k) EXPECT_NEAR(added[i][k], regenerated[i][k], 1e-9) << i << " " << k;
    }
  }
}

TEST_F(BeamCommandTest, APreviewDrawnTwiceLeavesThePixelsAsTheyWere) {
  SendCommand(kBeamMulti);
  ClickAt(1, 1);
  MoveTo(5, 3);
  ASSERT_NE(Command(), nullptr);
  const auto before = CaptureWindow(plan_->m_hWnd);
  Command()->DrawFeedback();
  const auto shown = CaptureWindow(plan_->m_hWnd);
  // Without this check a preview that draws nothing would pass, since the second call would then
  // have nothing to restore.
  EXPECT_GT(Difference(*before, *shown).pixels, 0);
  Command()->DrawFeedback();
  const auto after = CaptureWindow(plan_->m_hWnd);
  EXPECT_EQ(Difference(*before, *after).pixels, 0);
}

}  // namespace
}  // namespace orv::testing
