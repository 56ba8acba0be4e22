// The command base through its life with the window and the main frame: starting, transparent commands, the idle
// command "BASECLASS" and its keys, the repeat of the last command, toolbar texts and the layer combo.
#include <gtest/gtest.h>

#include <string>

#include "model/LayerTable.h"
#include "platform/testing/ModalScript.h"
#include "tests/commands/CommandsFixture.h"
#include "ui/ToolbarComboBoxButton.h"

#include "resources/shared.h"
namespace {

using orv::testing::g_spy;
using orv::testing::kLineSingle;
using orv::testing::PumpUntilIdle;

// Follows commands from start to end through the main frame and the plan window. The window keeps
// an idle base command, a current command that may be that same one, and possibly a transparent
// command on top, which is then the running one. Starting a command fills the current or the
// transparent place, and ending it gives control back to what lies beneath. Only identifiers whose
// class the fixture registered yield a command, a CSpyCommand that logs its making, deletion,
// starts and inputs in g_spy.
constexpr UINT kLineMulti = 12930;
constexpr UINT kZoomWindow = 13020;
constexpr UINT kZoomExtents = 13030;
constexpr UINT kColumnSettings = 12890;
constexpr UINT kNodeSelection = 11600;

class CommandLife : public orv::testing::CommandsTest {};

TEST_F(CommandLife, AWindowStartsWithItsIdleCommandInPickMode) {
  ASSERT_NE(Base(), nullptr);
  EXPECT_STREQ(Base()->GetName(), "BASECLASS");
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(Base()->m_pickMode, 1);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(frame_->activeDrawingWindow, plan_);
}

TEST_F(CommandLife, NameWordsAreBlankSeparated) {
  CCommand command(nullptr, "COLUMN RECT LEFTTOP");
  // Words count from 0, so RECT is word 1 and LEFTTOP word 2; an index past the end gives an empty
  // string.
  EXPECT_EQ(command.GetNameWord(1), "RECT");
  EXPECT_EQ(command.GetNameWord(3), "");
  // A second argument is split in place of the command's name: "A B" has no word 2, although the
  // name itself does.
  EXPECT_EQ(command.GetNameWord(2, "A B"), "");
  EXPECT_EQ(command.GetNameWord(0, "MOVE"), "MOVE");
}

TEST_F(CommandLife, ATransparentCommandReplacesATransparentOneAndTheCurrentOneKeepsRunning) {
  frame_->StartCommand(plan_, kLineSingle);
  CCommand* line = Current();
  ASSERT_STREQ(line->GetName(), "LINE SINGLE");
  frame_->StartCommand(plan_, kZoomWindow);
  ASSERT_NE(plan_->GetTransparentCommand(), nullptr);
  EXPECT_STREQ(plan_->GetTransparentCommand()->GetName(), "@ZOOM WINDOW");
  // The second zoom takes the transparent place, which deletes the first one. Three spies are made
  // in all, the line and two zooms, and one is gone.
  frame_->StartCommand(plan_, kZoomExtents);
  EXPECT_STREQ(plan_->GetTransparentCommand()->GetName(), "@ZOOM EXTENTS");
  EXPECT_EQ(Current(), line);
  EXPECT_EQ(Running(), plan_->GetTransparentCommand());
  EXPECT_EQ(g_spy.made, 3);
  EXPECT_EQ(g_spy.deleted, 1);  // the first zoom
  // The last id is the line's: a transparent command's id never is.
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kLineSingle));
  EXPECT_EQ(plan_->m_noReferencePoint, 1);
}

TEST_F(CommandLife, TheIdleCommandIsNeverDeletedAndAReplacedCommandIs) {
  CCommand* base = Base();
  frame_->StartCommand(plan_, kLineSingle);
  frame_->StartCommand(plan_, kLineMulti);
  EXPECT_EQ(Base(), base);
  // Only LINE SINGLE has been deleted: the idle command it replaced stays alive and is merely not
  // current.
  EXPECT_EQ(g_spy.deleted, 1);
  EXPECT_STREQ(Current()->GetName(), "LINE MULTI");
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kLineMulti));
  Char(27);  // Escape ends it, the idle command takes over again
  EXPECT_EQ(Current(), base);
  EXPECT_EQ(g_spy.deleted, 2);
  // The identifier outlasts its command; repeating the last command depends on that.
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kLineMulti));
}

TEST_F(CommandLife, ACommandFinishedByItsStartEndsWithinTheStart) {
  // The second word of the name is SETTINGS, so the spy sets m_finished in Start. No messages are
  // pumped before the checks, so the window has to notice this inside StartCommand itself.
  frame_->StartCommand(plan_, kColumnSettings);
  EXPECT_EQ(g_spy.started, std::vector<std::string>{"COLUMN SETTINGS"});
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(g_spy.deleted, 1);
}

TEST_F(CommandLife, AnIdentifierWithoutACommandChangesNothing) {
  frame_->StartCommand(plan_, kLineSingle);
  CCommand* line = Current();
  // No table entry exists for 14100, while 14040 has one without a registered class. CreateCommand
  // gives null either way, and the running line must survive both.
  frame_->StartCommand(plan_, 14100);
  frame_->StartCommand(plan_, 14040);  // EXPROOF: its class is not registered
  EXPECT_EQ(Current(), line);
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kLineSingle));
}

TEST_F(CommandLife, RunModelCommandNeedsAnActiveDrawingWindow) {
  frame_->activeDrawingWindow = nullptr;
  EXPECT_FALSE(frame_->RunModelCommand(kLineSingle));
  EXPECT_EQ(g_spy.made, 0);
  EXPECT_EQ(Current(), Base());
  frame_->activeDrawingWindow = plan_;
  EXPECT_TRUE(frame_->RunModelCommand(kLineSingle));
  EXPECT_STREQ(Current()->GetName(), "LINE SINGLE");
  // The running command is handed the identifier; one without a command only reaches it.
  EXPECT_TRUE(frame_->RunModelCommand(13360));
  // The line is handed its own identifier right after it is started, and 13360 comes second.
  ASSERT_EQ(g_spy.inputs.size(), 2u);
  EXPECT_EQ(g_spy.inputs[0].first, kLineSingle);
  EXPECT_EQ(g_spy.inputs[1].first, 13360u);
}

TEST_F(CommandLife, AMenuCommandOfTheFrameStartsTheCommandOnTheActiveWindow) {
  // Sent as a menu does it: the identifier in the low word, a zero high word and no control
  // handle. The single input below shows that the command gets it once.
  frame_->SendMessage(WM_COMMAND, kLineSingle, 0);
  PumpUntilIdle();
  ASSERT_NE(Current(), Base());
  EXPECT_STREQ(Current()->GetName(), "LINE SINGLE");
  ASSERT_EQ(g_spy.inputs.size(), 1u);
  EXPECT_EQ(g_spy.inputs[0].first, kLineSingle);
}

TEST_F(CommandLife, AToolbarTextReachesTheCurrentCommandNotTheTransparentOne) {
  frame_->StartCommand(plan_, kLineSingle);
  frame_->StartCommand(plan_, kZoomWindow);
  // Drops what the starts may have logged, so that only the toolbar text is counted.
  g_spy.inputs.clear();
  frame_->SendCommandText(17061, "0.25");
  ASSERT_EQ(g_spy.inputs.size(), 1u);
  EXPECT_EQ(g_spy.inputs[0], std::make_pair(17061u, std::string("0.25")));
  // It was the line's: the zoom is still running on top and has had no input.
  EXPECT_STREQ(Current()->GetName(), "LINE SINGLE");
  EXPECT_NE(plan_->GetTransparentCommand(), nullptr);
}

TEST_F(CommandLife, EscapeAndCtrlCLeaveTheIdleCommandRunning) {
  // 27 is the character of Escape and 3 that of Ctrl+C.
  for (UINT key : {27u, 3u}) {
    Char(key);
    EXPECT_EQ(Current(), Base());
    // The idle command must not even be marked as finished, since it is what the window falls back
    // to when another command ends.
    EXPECT_EQ(Base()->m_finished, 0) << key;
  }
  SendCommand(ID_CANCEL_COMMAND);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(Base()->m_finished, 0);
}

TEST_F(CommandLife, EnterRightButtonAndRepeatStartTheLastCommandFromTheIdleOne) {
  // With the right-button menu switched off, a right click acts as a repeat.
  g_generalOptions->m_rightButtonMenu = 0;
  Char(13);  // no last command yet
  EXPECT_EQ(g_spy.made, 0);
  const struct {
    const char* how;
    // A plain function pointer cannot carry captures, so the fixture is passed in. The lambdas
    // call its helpers through that pointer, which requires them to be public.
    void (*repeat)(CommandLife*);
  } ways[] = {
      {"Enter", [](CommandLife* t) { t->Char(13); }},
      {"right button", [](CommandLife* t) { t->ClickAt(1, 1, orv::testing::MouseButton::Right); }},
      {"40030", [](CommandLife* t) { t->SendCommand(ID_REPEAT_COMMAND); }},
  };
  for (const auto& way : ways) {
    frame_->StartCommand(plan_, kLineSingle);
    // Ends the line but leaves its identifier as the last one, so each way starts from the idle
    // command with something to repeat.
    Char(27);
    ASSERT_EQ(Current(), Base());
    // The spy counter runs on through all three rounds, hence the comparison with its value just
    // before the repeat.
    const int made = g_spy.made;
    way.repeat(this);
    EXPECT_EQ(g_spy.made, made + 1) << way.how;
    ASSERT_NE(Current(), Base()) << way.how;
    EXPECT_STREQ(Current()->GetName(), "LINE SINGLE") << way.how;
    Char(27);
  }
}

TEST_F(CommandLife, CancelEndsARunningCommand) {
  frame_->StartCommand(plan_, kLineSingle);
  SendCommand(ID_CANCEL_COMMAND);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(g_spy.deleted, 1);
}

TEST_F(CommandLife, EndingACommandClearsTheHiddenBitOfEveryObject) {
  orv::testing::CTestObject* line = Line(0, 0, 2, 0);
  // Set by hand before the start. The spy never touches the flag, so the general ending of a
  // command must be what clears it.
  line->SetStatusFlags(OBJECT_HIDDEN, true);
  frame_->StartCommand(plan_, kLineSingle);
  Char(27);
  EXPECT_FALSE(line->HasStatus(OBJECT_HIDDEN));
}

TEST_F(CommandLife, StartingACommandShowsItsKindsLayerInTheLayerCombo) {
  char expected[LAYER_NAME_SIZE] = "";
  plan_->GetLayerTable()->GetKindLayerName(false, KIND_LINE, expected);
  // Emptied first, so the name read later must have been put there by the start. The spy sets
  // m_layerKind to KIND_LINE in Start, and that selects the layer shown.
  SetToolbarComboEditText(IDC_ACTIVE_LAYER_COMBO, "");
  frame_->StartCommand(plan_, kLineSingle);
  char shown[LAYER_NAME_SIZE] = "-";
  GetToolbarComboText(IDC_ACTIVE_LAYER_COMBO, shown, sizeof shown);
  EXPECT_STREQ(shown, expected);
  ASSERT_STRNE(expected, "Standart");  // the line's own layer, not the first one
}

TEST_F(CommandLife, AChosenLayerBecomesTheLayerOfTheCommandsKind) {
  CLayerTable* layers = plan_->GetLayerTable();
  layers->AddLayer("Yeni");
  frame_->StartCommand(plan_, kLineSingle);
  // The text goes to the current command. The spy logs it and passes it on to
  // CCommand::OnCommandInput, where the layer is assigned to the command's kind.
  frame_->SendCommandText(IDC_ACTIVE_LAYER_COMBO, "Yeni");
  char name[LAYER_NAME_SIZE] = "";
  layers->GetKindLayerName(false, KIND_LINE, name);
  EXPECT_STREQ(name, "Yeni");
}

TEST_F(CommandLife, AStartedTransparentCommandMayBeStartedByTheCurrentOne) {
  frame_->StartCommand(plan_, kLineSingle);
  EXPECT_TRUE(frame_->RunModelCommand(kNodeSelection));
  EXPECT_STREQ(plan_->GetTransparentCommand()->GetName(), "@NODESEL");
  // The key reaches the transparent command first, because that is the running one; the line
  // beneath is not ended by it.
  Char(27);  // ends the transparent command; the line resumes
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_STREQ(Current()->GetName(), "LINE SINGLE");
}

TEST_F(CommandLife, ThePrimitiveSettingsButtonOpensItsDialogInACommandThatLeavesItToTheBase) {
  std::string caption;
  // Must be set up before the command is sent: a modal dialog holds up SendMessage until it
  // closes, so the script has to read the caption and cancel from within.
  orv::testing::ScriptModalDialog([&caption](HWND dialog) {
    char text[64] = {};
    ::GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  // No table entry exists for 13370, so no command is made and the identifier reaches the idle
  // command as input.
  frame_->SendMessage(WM_COMMAND, 13370, 0);
  PumpUntilIdle();
  EXPECT_EQ(caption, "İlkel Obje Ayarları");
  // A script still pending would mean that the dialog never opened.
  EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
}

}  // namespace
