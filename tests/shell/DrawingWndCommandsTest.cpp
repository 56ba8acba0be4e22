// The drawing window's own menu commands: the object snaps, the units, redrawing, local undo, the active-layer
// combo, and the states the window gives its commands.
#include <gtest/gtest.h>

#include <cstring>

#include "model/LayerTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "tests/commands/CommandsFixture.h"

namespace {

using orv::testing::CSpyCommand;
using orv::testing::kLineSingle;
using orv::testing::PumpUntilIdle;

int g_localUndos = 0;

// A line spy with a last point to take back.
class CLocalUndoSpy : public CSpyCommand {
 public:
  using CSpyCommand::CSpyCommand;
  void Start() override {
    CSpyCommand::Start();
    m_localUndo = 1;
  }
  void LocalUndo() override { ++g_localUndos; }
};

// A command state that remembers what the update asked for.
class CRecordingCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    enabled = on != FALSE;
    CCmdUI::Enable(on);
  }
  void SetCheck(int check) override { checked = check; }
  bool enabled = false;
  int checked = -1;
};

class DrawingWndCommands : public orv::testing::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    g_localUndos = 0;
  }
  // The state the menu shows, asked through the main frame as the menu bar asks it.
  CRecordingCmdUI State(UINT id) {
    CRecordingCmdUI state;
    state.m_nID = id;
    state.DoUpdate(frame_, TRUE);
    return state;
  }
  void UseLocalUndoSpy() {
    UnregisterCommandClass("CLineCommand");
    RegisterCommandClass("CLineCommand", MakeCommand<CLocalUndoSpy>);
    frame_->StartCommand(plan_, kLineSingle);
  }
};

struct SnapCase {
  UINT command;
  SnapMode mode;
  UINT promptOn;
  UINT promptOff;
};

constexpr SnapCase kSnapCases[] = {
    {11250, SNAP_MIDDLE, 20780, 20790},
    {11270, SNAP_INTERSECTION, 20800, 20810},
    {11260, SNAP_END, 20820, 20830},
    {11280, SNAP_NEAREST, 20840, 20850},
};

TEST_F(DrawingWndCommands, ASnapSwitchedOnIsTheOnlyOneOnAndShowsItsPrompts) {
  ASSERT_EQ(ActiveMdiChild(), plan_);
  for (const SnapCase& snap : kSnapCases) {
    SCOPED_TRACE(snap.command);
    // Another mode is on first: the end snap, or the middle one for the end snap's own case.
    plan_->m_snapModes = {0, 0, 0, 0};
    const SnapMode other = snap.mode == SNAP_END ? SNAP_MIDDLE : SNAP_END;
    plan_->m_snapModes[static_cast<size_t>(other)] = 1;

    frame_->SendMessage(WM_COMMAND, snap.command, 0);
    for (int mode = 0; mode < SNAP_MODE_COUNT; ++mode)
      EXPECT_EQ(plan_->m_snapModes[static_cast<size_t>(mode)], mode == snap.mode ? 1 : 0) << mode;
    EXPECT_EQ(plan_->GetLastPrompt(), snap.promptOn);
    for (const SnapCase& each : kSnapCases) {
      const CRecordingCmdUI state = State(each.command);
      EXPECT_TRUE(state.enabled);
      EXPECT_EQ(state.checked, each.command == snap.command ? 1 : 0) << each.command;
    }

    frame_->SendMessage(WM_COMMAND, snap.command, 0);
    EXPECT_EQ(plan_->m_snapModes, (std::array<BYTE, SNAP_MODE_COUNT>{0, 0, 0, 0}));
    EXPECT_EQ(plan_->GetLastPrompt(), snap.promptOff);
    EXPECT_EQ(State(snap.command).checked, 0);
  }
}

TEST_F(DrawingWndCommands, TheUnitsSwitchTheCoordinateDisplayFactor) {
  frame_->SendMessage(WM_COMMAND, 11550, 0);
  EXPECT_EQ(plan_->m_unitsInCentimetres, 1);
  EXPECT_EQ(State(11550).checked, 1);
  EXPECT_EQ(State(11560).checked, 0);
  frame_->SendMessage(WM_COMMAND, 11560, 0);
  EXPECT_EQ(plan_->m_unitsInCentimetres, 0);
  EXPECT_EQ(State(11550).checked, 0);
  EXPECT_EQ(State(11560).checked, 1);
}

TEST_F(DrawingWndCommands, RedrawRepaintsTheWindow) {
  PumpUntilIdle();
  ASSERT_FALSE(plan_->GetUpdateRect(nullptr));
  frame_->SendMessage(WM_COMMAND, 11200, 0);
  EXPECT_TRUE(plan_->GetUpdateRect(nullptr));
  PumpUntilIdle();
  EXPECT_FALSE(plan_->GetUpdateRect(nullptr));
}

TEST_F(DrawingWndCommands, LocalUndoReachesOnlyACommandThatHasOne) {
  // The idle command has no local undo.
  EXPECT_FALSE(State(11540).enabled);
  frame_->SendMessage(WM_COMMAND, 11540, 0);
  EXPECT_EQ(g_localUndos, 0);

  UseLocalUndoSpy();
  ASSERT_STREQ(Running()->GetName(), "LINE SINGLE");
  EXPECT_TRUE(State(11540).enabled);
  frame_->SendMessage(WM_COMMAND, 11540, 0);
  EXPECT_EQ(g_localUndos, 1);
}

TEST_F(DrawingWndCommands, AChosenLayerBecomesTheCommandsKindLayerAndTheApplicationsTable) {
  frame_->StartCommand(plan_, kLineSingle);
  ASSERT_STREQ(Running()->GetName(), "LINE SINGLE");
  EXPECT_TRUE(State(IDC_ACTIVE_LAYER_COMBO).enabled);
  CLayerTable* layers = plan_->GetLayerTable();
  ASSERT_GE(layers->GetCount(), 2);
  const CLayer* chosen = layers->GetLayer(1);
  char name[LAYER_NAME_SIZE] = "";
  layers->GetKindLayerName(false, KIND_LINE, name);
  ASSERT_STRNE(name, chosen->m_name);
  CLayerTable* before = g_layerTable;

  frame_->SendCommandText(IDC_ACTIVE_LAYER_COMBO, chosen->m_name);
  layers->GetKindLayerName(false, KIND_LINE, name);
  EXPECT_STREQ(name, chosen->m_name);
  ASSERT_NE(g_layerTable, nullptr);
  EXPECT_NE(g_layerTable, before);
  EXPECT_NE(g_layerTable, layers);
  ASSERT_EQ(g_layerTable->GetCount(), layers->GetCount());
  g_layerTable->GetKindLayerName(false, KIND_LINE, name);
  EXPECT_STREQ(name, chosen->m_name);
}

TEST_F(DrawingWndCommands, TheComboIsForCommandsOfOneKindOnly) {
  // The idle command keeps every kind.
  Base()->m_layerKind = 0;
  EXPECT_FALSE(State(IDC_ACTIVE_LAYER_COMBO).enabled);
  Base()->m_layerKind = 1;
  EXPECT_FALSE(State(IDC_ACTIVE_LAYER_COMBO).enabled);
  Base()->m_layerKind = KIND_LINE;
  EXPECT_TRUE(State(IDC_ACTIVE_LAYER_COMBO).enabled);
}

// The checked commands follow the window's modes and views and the settings, each alone.
TEST_F(DrawingWndCommands, TheCheckedCommandsFollowTheirSwitches) {
  CDraftingSettings& drafting = g_objectSettings->m_drafting;
  const struct {
    UINT command;
    BYTE* flag;
  } cases[] = {
      {11160, nullptr},
      {11170, nullptr},
      {11180, &plan_->m_gridShown},
      {11340, &plan_->m_nodeSnap},
      {11350, &plan_->m_advancedSnap},
      {11360, &drafting.m_pasteTakesCoordinates},
      {11370, &plan_->m_nodesShown},
      {11520, &plan_->m_localY},
      {11530, &plan_->m_localX},
      {11550, &plan_->m_unitsInCentimetres},
      {13450, &plan_->m_perpendicularReference},
      {13460, &plan_->m_parallelReference},
      {14361, &drafting.m_mirrorDeletesSources},
  };
  for (int on = 0; on <= 1; ++on) {
    plan_->m_ortho = on;
    plan_->m_gridSnap = on;
    for (const auto& each : cases)
      if (each.flag) *each.flag = static_cast<BYTE>(on);
    for (const auto& each : cases) {
      SCOPED_TRACE(each.command);
      const CRecordingCmdUI state = State(each.command);
      EXPECT_TRUE(state.enabled);
      EXPECT_EQ(state.checked, on);
    }
    EXPECT_EQ(State(11560).checked, 1 - on);  // metres: not centimetres
  }
  // The running command's own identifier is checked.
  frame_->StartCommand(plan_, kLineSingle);
  EXPECT_TRUE(plan_->IsCommandChecked(kLineSingle));
  EXPECT_FALSE(plan_->IsCommandChecked(kLineSingle + 10));
  EXPECT_TRUE(State(40020).enabled);
  EXPECT_TRUE(State(40030).enabled);
}

// The window asks its own switches whether an object is drawn: the column byte no longer hides walls.
TEST_F(DrawingWndCommands, TheWindowDrawsTheKindsItsSwitchesShow) {
  CDrawObject* wall = Line(0, 0, 2, 0, KIND_WALL);
  CDrawObject* beam = Line(0, 1, 2, 1, KIND_BEAM);
  plan_->m_displayFlags.m_flags[2] = 0;  // "Kolon"
  EXPECT_TRUE(wall->IsVisible());
  plan_->m_displayFlags.m_flags[0] = 0;  // "Duvar"
  EXPECT_FALSE(wall->IsVisible());
  EXPECT_TRUE(beam->IsVisible());
  plan_->m_displayFlags.m_flags[DISPLAY_FLAG_BEAM] = 0;
  EXPECT_FALSE(beam->IsVisible());
}

}  // namespace
