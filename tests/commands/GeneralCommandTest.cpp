// Tests of the one-shot commands, started through the main frame on a plan window, with their dialogs driven by
// scripts and their questions answered by the message box responder.
#include "commands/GeneralCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drafting/DraftingLayerServices.h"
#include "model/AnalysisGuard.h"
#include "model/DesignSettings.h"
#include "model/GeneralOptions.h"
#include "model/LayerTable.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectSettings.h"
#include "model/OutputState.h"
#include "model/UndoRecord.h"
#include "platform/graphics/Printers.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "shell/PrintView.h"
#include "structure/StructureLayerServices.h"
#include "tests/commands/CommandsFixture.h"
#include "ui/LayerDlg.h"
#include "ui/ToolbarComboBoxButton.h"

#include "resources/commands.h"
#include "resources/shared.h"
namespace orv::testing {
namespace {

// These ids are what StartCommand takes and what a menu sends as WM_COMMAND, so they have to match
// the ids under which the application knows its commands.
inline constexpr UINT kRegen = 13100;
inline constexpr UINT kLayers = 13130;
inline constexpr UINT kDrawingAids = 13140;
inline constexpr UINT kResetSettings = 13410;
inline constexpr UINT kUndo = 13600;
inline constexpr UINT kRedo = 13610;
inline constexpr UINT kPurgeNodes = 13690;
inline constexpr UINT kDefineAxes = 13790;

// A line that counts how often it was made to follow its nodes (every regeneration does).
class CFollowingLine : public CTestLine {
 public:
  using CTestLine::CTestLine;
  // The override only counts and leaves the base uncalled, so the line's points stay where the
  // test put them.
  void FollowNodes() override { ++follows; }
  int follows = 0;
};

// A record that logs its undo and redo.
class CLogRecord : public CUndoRecord {
 public:
  // The log is borrowed from the test body. Only Undo and Redo use the pointer, so neither may be
  // called on the record once the log is gone.
  explicit CLogRecord(std::vector<std::string>* log) : m_log(log) {}
  void Undo() override {
    CUndoRecord::Undo();
    m_log->push_back("undo");
  }
  void Redo() override {
    CUndoRecord::Redo();
    m_log->push_back("redo");
  }

 private:
  std::vector<std::string>* m_log;
};

// Run queues the answer to a dialog first, starts the command, and then checks that the window is
// back at its idle command. The derived fixtures for the reset, the drawing aids and the plot add
// only their own starting state and control helpers.
class GeneralCommandTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    // The command class is registered under its name once the base fixture is up, so that the
    // frame makes the real command for the ids above.
    RegisterCommandClass("CGeneralCommand", MakeCommand<CGeneralCommand>);
  }
  void TearDown() override {
    // Tests install service objects that live on their own stack. The pointer is cleared before
    // the base fixture tears the windows down, so nothing can reach an object that is already
    // gone.
    SetStructureServices(nullptr);
    CommandsTest::TearDown();
  }

  // Starts the command; any dialog it opens is run by the script. The command is over when this returns.
  void Run(UINT id, std::function<void(HWND)> script = nullptr) {
    // The script must be queued before the start, because a modal dialog keeps control inside its
    // own message loop and the test could not reach it afterwards.
    if (script) ScriptModalDialog(std::move(script));
    frame_->StartCommand(plan_, id);
    PumpUntilIdle();
    // No script left over proves that the expected dialog really opened.
    EXPECT_EQ(PendingModalScripts(), 0u);
    EXPECT_EQ(Current(), Base());
  }
  static std::string Caption(HWND dialog) {
    char text[128] = {};
    ::GetWindowTextA(dialog, text, sizeof text);
    return text;
  }
  // Sends the click notification straight to the dialog without touching the button, so a check
  // box would not change its state this way. Check or a mouse click is needed for that.
  static void Press(HWND dialog, int id) { ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // No object refers to a node made like this, which is what makes it a candidate for purging.
  CNode* UnusedNode(double x, double y) { return plan_->CreateNode(x, y); }
};

TEST_F(GeneralCommandTest, RegenStartedWhileADrawingCommandWaitsEndsThatCommandFirstAndRegenerates) {
  auto* line = new CFollowingLine(plan_, KIND_LINE, 2);
  line->SetNodeXY(0, 0, 0);
  line->SetNodeXY(1, 2, 0);
  line->AssignHandle();
  plan_->GetObjectTable()->Add(line);
  UsePlainInput();
  frame_->StartCommand(plan_, kLineSingle);
  ClickAt(1, 1);  // the line waits for its next point
  ASSERT_EQ(g_spy.points.size(), 1u);
  // The drawing command is still alive here, so the count of 1 after Run can only come from the
  // start of REGEN.
  ASSERT_EQ(g_spy.deleted, 0);
  Run(kRegen);
  EXPECT_EQ(g_spy.deleted, 1);
  // Exactly one regeneration is expected: ending the waiting line command must not add a second.
  EXPECT_EQ(line->follows, 1);
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kLineSingle)) << "REGEN is not repeated";
}

TEST_F(GeneralCommandTest, UndoAndRedoUndoAndRedoAndPurgeUnusedNodes) {
  std::vector<std::string> log;
  // Any redo records are dropped before the test's own record goes on top of the undo list.
  plan_->TruncateRedo();
  plan_->PushUndo(new CLogRecord(&log));
  struct Case {
    UINT command;
    // The order matters: the undo case leaves the record ready to be redone, and the redo case
    // then uses it.
    const char* logged;
  } cases[] = {{kUndo, "undo"}, {kRedo, "redo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // The id is kept instead of the pointer, since the command removes the node. Each round needs
    // a new node because the previous round purged its own.
    const int32_t id = UnusedNode(3, 3)->GetId();
    log.clear();
    Run(c.command);
    // Comparing the whole log also catches a record that is run twice, as an undo would then give
    // two entries.
    EXPECT_EQ(log, std::vector<std::string>{c.logged});
    EXPECT_EQ(plan_->FindNode(id), nullptr);
  }
}

TEST_F(GeneralCommandTest, UndoWithNothingToUndoShowsItsPrompt) {
  Run(kUndo);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_NOTHING_TO_UNDO));
}

TEST_F(GeneralCommandTest, RenodesPurgesTheUnusedNodes) {
  const int32_t ids[] = {UnusedNode(1, 1)->GetId(), UnusedNode(4, 2)->GetId()};
  Run(kPurgeNodes);
  for (int32_t id : ids) EXPECT_EQ(plan_->FindNode(id), nullptr);
  // No object holds a node in this window, so the purge empties the table completely.
  EXPECT_EQ(plan_->GetNodeTable()->GetCount(), 0);
}

TEST_F(GeneralCommandTest, OnlyDefineAxesIsRepeatedByEnterInTheIdleCommand) {
  CStructureCommandServices structure;
  SetStructureServices(&structure);
  std::vector<std::string> captions;
  // The same script closes both dialogs and records each caption, so two equal entries show that
  // Enter opened the dialog again.
  const auto close = [&](HWND dialog) {
    captions.push_back(Caption(dialog));
    Press(dialog, IDCANCEL);
  };
  Run(kDefineAxes, close);
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kDefineAxes));
  // Enter goes to the window as a character and not through Run, so its script has to be queued
  // here by hand.
  ScriptModalDialog(close);
  plan_->SetFocus();
  Char(13);
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_EQ(captions, (std::vector<std::string>{"Aks Tanımla", "Aks Tanımla"}));
  // Any other one-shot command is done without becoming the command Enter repeats.
  for (UINT other : {kRegen, kPurgeNodes, kUndo}) {
    // The id is cleared first. Otherwise the one left by an earlier command could not be told from
    // one written by this command.
    plan_->m_lastCommandId = 0;
    Run(other);
    EXPECT_EQ(plan_->m_lastCommandId, 0) << other;
  }
}

TEST_F(GeneralCommandTest, EachSettingsCommandOpensItsDialogOverTheWindow) {
  CStructureCommandServices structure;
  SetStructureServices(&structure);
  CDraftingLayerServices drafting;
  SetDraftingServices(&drafting);
  struct Case {
    UINT command;
    const char* caption;
  } cases[] = {{12600, "Genel Ayarlar"},
               {12650, "Aks Sınırı Ayarları"},
               {13150, "Çizim Sınırları Ayarları"},
               {13570, "Kalem Kalınlıkları (mm)"},
               {14300, "Obje Çizim Ayarları"}};
  for (const Case& c : cases) {
    std::string caption;
    Run(c.command, [&](HWND dialog) {
      caption = Caption(dialog);
      // Each dialog is cancelled, so no case can change the settings that the next dialog shows.
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(caption, c.caption) << c.command;
  }
  // TearDown clears only the structure services, so the drafting services, which also point to a
  // local object, are withdrawn here.
  SetDraftingServices(nullptr);
}

TEST_F(GeneralCommandTest, ALayerRenamedInTheLayerDialogIsOneUndoStepAndRefillsTheLayerCombo) {
  CLayerTable* before = plan_->GetLayerTable();
  ASSERT_GT(before->GetCount(), 0);
  // The name is copied, so the later comparisons do not depend on the table it was read from,
  // which the dialog may replace on OK.
  char oldName[LAYER_NAME_SIZE] = {};
  std::snprintf(oldName, sizeof oldName, "%s", before->GetLayer(0)->m_name);
  const int32_t undoSize = plan_->GetUndoSize();
  Run(kLayers, [&](HWND dialog) {
    EXPECT_EQ(Caption(dialog), "Katman Ayarları");
    auto* layers = static_cast<CLayerDlg*>(CWnd::FromHandlePermanent(dialog));
    // The row is looked up by name, because the grid need not list the layers in table order. It
    // stays -1 when the name is missing, and the check below then stops the script before it edits
    // a wrong row.
    int row = -1;
    for (int r = 0; r < layers->Grid().GetRowCount(); ++r) {
      char name[LAYER_NAME_SIZE] = {};
      layers->Grid().GetCellText(r, CLayerDlg::COLUMN_NAME, name, sizeof name);
      if (std::string(name) == oldName) row = r;
    }
    ASSERT_GE(row, 0);
    EXPECT_TRUE(layers->OnCellEdited(row, CLayerDlg::COLUMN_NAME, "Yeniden Adlı", false));
    Press(dialog, IDOK);
  });
  EXPECT_NE(plan_->GetLayerTable()->FindByName("Yeniden Adlı", false), nullptr);
  EXPECT_EQ(plan_->GetLayerTable()->FindByName(oldName, false), nullptr);
  ASSERT_NE(g_layerTable, nullptr);
  EXPECT_NE(g_layerTable->FindByName("Yeniden Adlı", false), nullptr);
  // The global table and the window's table are separate objects, so the rename has to reach both
  // of them.
  EXPECT_NE(g_layerTable, plan_->GetLayerTable());
  // Selecting by text succeeds only if the combo already lists the new name, which makes this the
  // check that it was refilled.
  EXPECT_TRUE(SelectToolbarComboItem(IDC_ACTIVE_LAYER_COMBO, "Yeniden Adlı"));
  EXPECT_EQ(plan_->GetUndoSize(), undoSize + 1);

  // The undo is run as a command, so the test also covers the refill of the combo on the way back.
  Run(kUndo);
  EXPECT_NE(plan_->GetLayerTable()->FindByName(oldName, false), nullptr);
  EXPECT_EQ(plan_->GetLayerTable()->FindByName("Yeniden Adlı", false), nullptr);
  EXPECT_TRUE(SelectToolbarComboItem(IDC_ACTIVE_LAYER_COMBO, oldName));
}

TEST_F(GeneralCommandTest, TheLayerDialogCancelledChangesNothing) {
  CLayerTable* before = plan_->GetLayerTable();
  Run(kLayers, [](HWND dialog) { Press(dialog, IDCANCEL); });
  // The pointers are compared: Cancel must leave the very same table in place, not an equal copy.
  EXPECT_EQ(plan_->GetLayerTable(), before);
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

// The reset of every setting, by the answers to its two questions.
class ResetSettingsTest : public GeneralCommandTest {
 protected:
  void SetUp() override {
    GeneralCommandTest::SetUp();
    // Three set flags mean that analysis results exist, which is the condition for the first of
    // the two questions.
    project_->m_analysisDone = {1, 1, 1};
    project_->m_ductilityLevel = 0;
    // The values differ from the defaults so that a reset shows. The scale, for example, is 50
    // here, while a new CPrintSettings has 100.
    g_objectSettings->m_print.m_scale = 50.0;
    g_objectSettings->m_drafting.m_gridSpacingX = 7.0;
    g_designSettings->m_beam.m_cover = 7.0;
    g_penWidths[5] = 1.75;
    plan_->m_gridSpacingX = 7.0;
  }
  // True only while all three values are still the ones from SetUp. A single reset value makes it
  // false, so a false result alone does not prove that every record was reset; the test with two
  // Yes answers checks them one by one.
  bool SettingsChanged() const {
    return g_objectSettings->m_print.m_scale == 50.0 && g_objectSettings->m_drafting.m_gridSpacingX == 7.0 &&
           g_designSettings->m_beam.m_cover == 7.0;
  }
};

TEST_F(ResetSettingsTest, NoAtTheAnalysisQuestionChangesNothing) {
  ExpectMessageBox(IDNO, "");
  Run(kResetSettings);
  EXPECT_TRUE(SettingsChanged());
  EXPECT_EQ(project_->m_analysisDone, (std::array<BYTE, 3>{1, 1, 1}));
  EXPECT_EQ(project_->m_ductilityLevel, 0);
}

TEST_F(ResetSettingsTest, YesThenNoLeavesTheSettingsButTheResultsInvalid) {
  // The answers are used in the order they are queued: the first meets the analysis question, the
  // second the reset question.
  ExpectMessageBox(IDYES, "");
  ExpectMessageBox(IDNO, "Bütün ayarlar, ilk haline getirilecek.\nEmin misiniz ?");
  Run(kResetSettings);
  EXPECT_TRUE(SettingsChanged());
  // The first Yes takes effect at once, before the second question, so the flags drop from 1 to 0
  // even though the reset itself is refused.
  EXPECT_EQ(project_->m_analysisDone, (std::array<BYTE, 3>{0, 0, 0}));
  EXPECT_EQ(project_->m_ductilityLevel, 0);
}

TEST_F(ResetSettingsTest, YesTwiceMakesTheThreeRecordsAnewAndTheDuctilityHigh) {
  ExpectMessageBox(IDYES, "");
  ExpectMessageBox(IDYES, "Bütün ayarlar, ilk haline getirilecek.\nEmin misiniz ?");
  // The pointer is taken before the run to show afterwards that the reset did not replace the
  // layer table.
  CLayerTable* layers = g_layerTable;
  Run(kResetSettings);
  // The expected values come from newly constructed records instead of literals, so the test keeps
  // holding when a default changes.
  EXPECT_EQ(g_objectSettings->m_print.m_scale, CPrintSettings().m_scale);
  EXPECT_EQ(g_objectSettings->m_drafting.m_gridSpacingX, CDraftingSettings().m_gridSpacingX);
  EXPECT_EQ(g_designSettings->m_beam.m_cover, CDesignSettings().m_beam.m_cover);
  EXPECT_EQ(project_->m_ductilityLevel, 1);
  // The layer table, the pen widths and the windows' own copies stay.
  EXPECT_EQ(g_layerTable, layers);
  EXPECT_EQ(g_penWidths[5], 1.75);
  EXPECT_EQ(plan_->m_gridSpacingX, 7.0);
}

TEST_F(ResetSettingsTest, WithoutResultsOnlyTheResetQuestionIsAsked) {
  // With all three flags at 0 there is nothing to invalidate, so the single queued answer goes to
  // the reset question.
  project_->m_analysisDone = {0, 0, 0};
  ExpectMessageBox(IDYES, "Bütün ayarlar, ilk haline getirilecek.\nEmin misiniz ?");
  Run(kResetSettings);
  EXPECT_FALSE(SettingsChanged());
  EXPECT_EQ(MessageBoxes().size(), 1u);
}

// The drawing aids dialog.
class DrawingAidsTest : public GeneralCommandTest {
 protected:
  // CheckDlgButton changes the box without sending a click notification, so the dialog must read
  // the boxes when OK is pressed.
  static void Check(HWND dialog, int id, bool on) { ::CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
  static std::string Text(HWND dialog, int id) {
    char text[64] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
};

TEST_F(DrawingAidsTest, TheDialogShowsTheWindowsAidsAndOkSetsThemInTheWindowAndTheDefaults) {
  plan_->m_gridSpacingX = 1.5;
  plan_->m_gridSpacingY = 2.5;
  // The starting states are mixed on purpose, ortho on and contour off, so that a dialog showing
  // fixed states would fail.
  plan_->m_ortho = 1;
  plan_->m_contourShown = 0;
  Run(kDrawingAids, [](HWND dialog) {
    EXPECT_EQ(Caption(dialog), "Çizim Yardımcıları");
    EXPECT_EQ(Text(dialog, IDC_AIDS_GRID_X), "1.5");
    EXPECT_EQ(Text(dialog, IDC_AIDS_GRID_Y), "2.5");
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_AIDS_ORTHO), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_AIDS_CONTOUR), BST_UNCHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_AIDS_AXIS_BORDER), BST_CHECKED);
    // The boxes checked above are turned the other way here: ortho from on to off, contour from
    // off to on, the axis border from on to off.
    Check(dialog, IDC_AIDS_ORTHO, false);
    Check(dialog, IDC_AIDS_GRID_SNAP, true);
    Check(dialog, IDC_AIDS_AXIS_BORDER, false);
    Check(dialog, IDC_AIDS_CONTOUR, true);
    Check(dialog, IDC_AIDS_GRID, true);
    Check(dialog, IDC_AIDS_NODES, false);
    ::SetDlgItemTextA(dialog, IDC_AIDS_GRID_X, "0");
    ::SetDlgItemTextA(dialog, IDC_AIDS_GRID_Y, "0.25");
    Press(dialog, IDOK);
  });
  EXPECT_EQ(plan_->m_ortho, 0);
  EXPECT_EQ(plan_->m_gridSnap, 1);
  EXPECT_EQ(plan_->m_axisBorderShown, 0);
  EXPECT_EQ(plan_->m_contourShown, 1);
  EXPECT_EQ(plan_->m_gridShown, 1);
  EXPECT_EQ(plan_->m_nodesShown, 0);
  // A spacing typed as 0 keeps the old one, in the window and the defaults alike.
  EXPECT_EQ(plan_->m_gridSpacingX, 1.5);
  EXPECT_EQ(plan_->m_gridSpacingY, 0.25);
  const CDraftingSettings& defaults = g_objectSettings->m_drafting;
  EXPECT_EQ(defaults.m_ortho, 0);
  EXPECT_EQ(defaults.m_gridSnap, 1);
  EXPECT_EQ(defaults.m_axisBorderShown, 0);
  EXPECT_EQ(defaults.m_contourShown, 1);
  EXPECT_EQ(defaults.m_gridShown, 1);
  EXPECT_EQ(defaults.m_nodesShown, 0);
  // Each side keeps its own old value: the window stays at the 1.5 set above, while the defaults
  // stay at their initial spacing and do not take over the window's 1.5.
  EXPECT_EQ(defaults.m_gridSpacingX, CDraftingSettings().m_gridSpacingX);
  EXPECT_EQ(defaults.m_gridSpacingY, 0.25);
}

TEST_F(DrawingAidsTest, CancelChangesNothing) {
  // A full copy of the defaults is needed, as a reference would show any change on both sides of
  // the comparison.
  const CDraftingSettings before = g_objectSettings->m_drafting;
  Run(kDrawingAids, [](HWND dialog) {
    Check(dialog, IDC_AIDS_GRID, true);
    ::SetDlgItemTextA(dialog, IDC_AIDS_GRID_X, "9");
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(plan_->m_gridShown, 0);
  EXPECT_EQ(plan_->m_gridSpacingX, before.m_gridSpacingX);
  EXPECT_EQ(g_objectSettings->m_drafting.m_gridShown, before.m_gridShown);
  EXPECT_EQ(g_objectSettings->m_drafting.m_gridSpacingX, before.m_gridSpacingX);
}

TEST_F(DrawingAidsTest, TheGridIsErasedAndDrawnAgainWithTheNewSpacing) {
  plan_->m_gridShown = 1;
  plan_->m_gridSpacingX = 1.0;
  plan_->m_gridSpacingY = 1.0;
  plan_->Invalidate();
  // The old grid must really be on the screen before the dialog opens, or there would be nothing
  // to erase.
  PumpUntilIdle();
  // One metre is 20 pixels: a grid point of the old spacing at (1, 1) and one of the new at (4, 4) only.
  const POINT oldPoint = Device(1, 1);
  // With spacing 1 the old grid covers (4, 4) as well, so erasing it clears this point and the new
  // grid has to draw it again. The point (1, 1) is no multiple of 4 and must stay empty.
  const POINT newPoint = Device(4, 4);
  // The window's colours are converted to what the screen shows, because they are compared with
  // pixels read back from it.
  const COLORREF background = SwatchScreenColour(plan_->m_colors[0]);
  const COLORREF grid = SwatchScreenColour(plan_->m_colors[2]);
  auto pixel = [&](POINT p) {
    HDC dc = ::GetDC(plan_->m_hWnd);
    const COLORREF c = ::GetPixel(dc, p.x, p.y);
    ::ReleaseDC(plan_->m_hWnd, dc);
    return c;
  };
  ASSERT_EQ(pixel(oldPoint), grid);
  COLORREF duringOld = 0;
  COLORREF duringNew = 0;
  Run(kDrawingAids, [&](HWND dialog) {
    ::SetDlgItemTextA(dialog, IDC_AIDS_GRID_X, "4");
    ::SetDlgItemTextA(dialog, IDC_AIDS_GRID_Y, "4");
    Press(dialog, IDOK);
    // Both pixels are read inside the script, right after OK, so the redraw must happen while OK
    // is handled and not in a later paint.
    duringOld = pixel(oldPoint);
    duringNew = pixel(newPoint);
  });
  EXPECT_EQ(duringOld, background);
  EXPECT_EQ(duringNew, grid);
  EXPECT_EQ(plan_->m_gridSpacingX, 4.0);
}

TEST_F(DrawingAidsTest, ANewStoreyWindowTakesTheChangedDefaultsWhileOpenOnesKeepTheirs) {
  CDrawingWnd* open = AddStorey("2. Kat");
  // The values are taken after the window is made, since a new window starts from the defaults of
  // that moment.
  const BYTE openGrid = open->m_gridShown;
  const double openSpacing = open->m_gridSpacingX;
  Run(kDrawingAids, [](HWND dialog) {
    Check(dialog, IDC_AIDS_GRID, true);
    Check(dialog, IDC_AIDS_ORTHO, true);
    ::SetDlgItemTextA(dialog, IDC_AIDS_GRID_X, "3");
    Press(dialog, IDOK);
  });
  EXPECT_EQ(open->m_gridShown, openGrid);
  EXPECT_EQ(open->m_gridSpacingX, openSpacing);
  CDrawingWnd* later = AddStorey("3. Kat");
  EXPECT_EQ(later->m_gridShown, 1);
  EXPECT_EQ(later->m_ortho, 1);
  EXPECT_EQ(later->m_gridSpacingX, 3.0);
}

// The plot command and its dialog.
class PlotTest : public GeneralCommandTest {
 protected:
  static constexpr UINT kPlot = 13170;
  void SetUp() override {
    GeneralCommandTest::SetUp();
    // The real printers of the machine are taken out so that the results do not depend on it. The
    // PDF printer is switched separately, and turning it off leaves no printer.
    orv::platform::SetPrinterSource(nullptr);
    g_objectSettings->m_print = CPrintSettings();
  }
  void TearDown() override {
    // The printer settings belong to the whole process and outlive the fixture, so they are put
    // back for the tests that follow.
    orv::platform::OfferPdfPrinter(true);
    orv::platform::SetPrinterSource(orv::platform::CupsPrinters);
    GeneralCommandTest::TearDown();
  }
  static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
  static bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  static void Click(HWND dialog, int id) {
    // A real mouse click lets the button change its own state and notify the dialog. The qualified
    // name is needed because the plain name finds this method inside the class.
    orv::testing::Click(::GetDlgItem(dialog, id), POINT{4, 4});
    PumpUntilIdle();
  }
  // The preview and the ordinary view share this pane id, so callers must check the type of the
  // window they get. The result is null when there is no such pane.
  HWND PreviewPane() const { return ::GetDlgItem(frame_->m_hWnd, AFX_IDW_PANE_FIRST); }
};

TEST_F(PlotTest, AnEmptyDrawingCannotPrintItsExtentsNorAPrintWindowWithoutWidth) {
  // Area 1 stands for the extents and 3 for the print window, as the radio buttons checked in
  // these tests show.
  g_objectSettings->m_print.m_area = 1;
  g_objectSettings->m_print.m_window[0] = 1;
  g_objectSettings->m_print.m_window[1] = 1;
  // The rectangle is stored as x1, y1, x2, y2. Here x runs from 1 to 1 and y from 1 to 8, so the
  // height is 7 but the width 0, and the choice is disabled.
  g_objectSettings->m_print.m_window[2] = 1;
  g_objectSettings->m_print.m_window[3] = 8;
  Run(kPlot, [](HWND dialog) {
    EXPECT_EQ(Caption(dialog), "Çizici Ayarları");
    EXPECT_FALSE(Enabled(dialog, IDC_PLOT_AREA_EXTENTS));
    EXPECT_FALSE(Enabled(dialog, IDC_PLOT_AREA_WINDOW));
    EXPECT_TRUE(Checked(dialog, IDC_PLOT_AREA_SCREEN)) << "the extents fall back to the screen";
    char scale[32] = {};
    ::GetDlgItemTextA(dialog, IDC_PLOT_SCALE, scale, sizeof scale);
    EXPECT_STREQ(scale, "100.000");
    Press(dialog, IDCANCEL);
  });
  Line(0, 0, 4, 3);
  // The dialog goes by the stored extents, so they are computed after the line is added.
  plan_->ComputeExtents();
  // Now x runs from 1 to 6, a width of 5, and the print window can be chosen.
  g_objectSettings->m_print.m_window[2] = 6;
  g_objectSettings->m_print.m_area = 3;
  Run(kPlot, [](HWND dialog) {
    EXPECT_TRUE(Enabled(dialog, IDC_PLOT_AREA_EXTENTS));
    EXPECT_TRUE(Enabled(dialog, IDC_PLOT_AREA_WINDOW));
    EXPECT_TRUE(Checked(dialog, IDC_PLOT_AREA_WINDOW));
    Press(dialog, IDCANCEL);
  });
}

TEST_F(PlotTest, OkStoresTheAreaScaleOriginsAndTextFillAndAZeroScaleKeepsTheOld) {
  Line(0, 0, 4, 3);
  plan_->ComputeExtents();
  Run(kPlot, [](HWND dialog) {
    Click(dialog, IDC_PLOT_AREA_EXTENTS);
    Click(dialog, IDC_PLOT_HOLLOW);
    ::SetDlgItemTextA(dialog, IDC_PLOT_SCALE, "0");
    ::SetDlgItemTextA(dialog, IDC_PLOT_ORIGIN_X, "12.5");
    ::SetDlgItemTextA(dialog, IDC_PLOT_ORIGIN_Y, "-3");
    Press(dialog, IDOK);
  });
  const CPrintSettings& print = g_objectSettings->m_print;
  EXPECT_EQ(print.m_area, 1);
  // The typed 0 is ignored and the default scale of 100 stays, whereas the negative origin below
  // is stored as typed.
  EXPECT_EQ(print.m_scale, 100.0);
  EXPECT_EQ(print.m_originX, 12.5);
  EXPECT_EQ(print.m_originY, -3.0);
  EXPECT_EQ(g_objectSettings->m_drafting.m_filledPrintFonts, 0);
  // The choice has to reach both the stored setting and the state that drawing text asks for.
  EXPECT_FALSE(FilledPrintFonts());
}

TEST_F(PlotTest, FittingDisablesTheScaleAndShowsTheKeptScaleWhenItEnds) {
  g_objectSettings->m_print.m_scale = 50.0;
  Run(kPlot, [](HWND dialog) {
    EXPECT_TRUE(Enabled(dialog, IDC_PLOT_SCALE));
    Click(dialog, IDC_PLOT_FIT);
    EXPECT_FALSE(Enabled(dialog, IDC_PLOT_SCALE));
    ::SetDlgItemTextA(dialog, IDC_PLOT_SCALE, "7");
    // The 7 was written into the disabled box by the script. Ending the fit discards it and shows
    // the kept 50 again.
    Click(dialog, IDC_PLOT_FIT);
    EXPECT_TRUE(Enabled(dialog, IDC_PLOT_SCALE));
    char scale[32] = {};
    ::GetDlgItemTextA(dialog, IDC_PLOT_SCALE, scale, sizeof scale);
    EXPECT_STREQ(scale, "50.000");
    Press(dialog, IDCANCEL);
  });
}

TEST_F(PlotTest, PickingLeavesTheWindowPickingAndTheNextPlotOpensWithThePickedWindow) {
  Run(kPlot, [](HWND dialog) {
    // The inner script is queued before the click, because the click opens the second dialog on
    // top of this one and returns only when that has closed.
    ScriptModalDialog([](HWND window) {
      EXPECT_EQ(Caption(window), "Pencere Seçimi");
      Press(window, IDC_PRINT_WINDOW_PICK);
    });
    Click(dialog, IDC_PLOT_PICK_WINDOW);
  });
  EXPECT_EQ(plan_->m_printWindowPicking, 1);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PICK_PRINT_WINDOW));
  // The selection window stores the picked rectangle; the next PLOT confirms it first.
  double* w = g_objectSettings->m_print.m_window;
  // The rectangle is written directly instead of being picked with the mouse: x from 1 to 6 and y
  // from 2 to 9, so it has a width of 5 and a height of 7.
  w[0] = 1;
  w[1] = 2;
  w[2] = 6;
  w[3] = 9;
  bool windowEnabled = false;
  // This script is queued before the one Run adds, so it answers the confirmation, and the other
  // one answers the plot dialog that follows.
  ScriptModalDialog([](HWND window) {
    char x2[32] = {};
    ::GetDlgItemTextA(window, IDC_PRINT_WINDOW_X2, x2, sizeof x2);
    EXPECT_STREQ(x2, "6");
    Press(window, IDOK);
  });
  Run(kPlot, [&](HWND dialog) {
    windowEnabled = Enabled(dialog, IDC_PLOT_AREA_WINDOW);
    Press(dialog, IDCANCEL);
  });
  EXPECT_TRUE(windowEnabled);
  EXPECT_EQ(plan_->m_printWindowPicking, 0);
}

TEST_F(PlotTest, CancellingTheConfirmationOfAPickedWindowForgetsItAndEndsThePlot) {
  // Setting the flag by hand puts the window in the state a pick leaves behind, so the script
  // given to Run meets the confirmation and not the plot dialog.
  plan_->m_printWindowPicking = 1;
  double* w = g_objectSettings->m_print.m_window;
  w[2] = 6;
  w[3] = 9;
  Run(kPlot, [](HWND window) { Press(window, IDCANCEL); });
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w[i], 0.0);
  EXPECT_EQ(plan_->m_printWindowPicking, 0);
}

TEST_F(PlotTest, WithoutAPrinterThePreviewIsRefusedAndTheDialogStays) {
  orv::platform::OfferPdfPrinter(false);
  ExpectMessageBox(IDOK, "Sistemde kurulu yazıcı bulunamadı.");
  bool stayed = false;
  Run(kPlot, [&](HWND dialog) {
    Click(dialog, IDC_PLOT_PREVIEW);
    // This has to be read inside the script, since the dialog is gone once Cancel is pressed.
    stayed = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
    Press(dialog, IDCANCEL);
  });
  EXPECT_TRUE(stayed);
  EXPECT_FALSE(GetPrintView().IsPreviewing());
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_TRUE(MessageBoxes()[0].type & MB_ICONWARNING);
}

TEST_F(PlotTest, ThePreviewHoldsTheFrameOpenAndItsCloseBringsThePlotDialogBack) {
  // The script does not close the dialog itself: starting the preview ends it, and Run confirms
  // that the command is over while the preview stays.
  Run(kPlot, [](HWND dialog) { Click(dialog, IDC_PLOT_PREVIEW); });
  ASSERT_TRUE(GetPrintView().IsPreviewing());
  EXPECT_EQ(GetPrintView().GetDrawingWindow(), plan_);
  HWND pane = PreviewPane();
  ASSERT_NE(dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(pane)), nullptr);
  frame_->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  ASSERT_TRUE(::IsWindow(frame_->m_hWnd)) << "closing the frame is ignored while the preview runs";
  std::string caption;
  // Closing the preview opens the plot dialog again, so its script must be waiting before the
  // close button is clicked.
  ScriptModalDialog([&](HWND dialog) {
    caption = Caption(dialog);
    Press(dialog, IDCANCEL);
  });
  orv::testing::Click(::GetDlgItem(pane, AFX_ID_PREVIEW_CLOSE), POINT{5, 5});
  PumpUntilIdle();
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_EQ(caption, "Çizici Ayarları");
  EXPECT_FALSE(GetPrintView().IsPreviewing());
  // After the close the frame may have another view in this pane or none at all, and both count as
  // the preview being gone.
  EXPECT_EQ(PreviewPane() ? dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(PreviewPane())) : nullptr, nullptr);
}

// Started as a person starts it, from the menu, the preview has the keyboard: Escape ends it and brings the plot
// dialog back, where the keys went to the plan hidden behind the preview.
TEST_F(PlotTest, ThePreviewChosenFromTheMenuTakesTheKeyboardAndEscapeEndsIt) {
  ScriptModalDialog([](HWND dialog) { Click(dialog, IDC_PLOT_PREVIEW); });
  // A menu command arrives at the frame without naming a window, so the frame must know which
  // drawing window is active.
  frame_->activeDrawingWindow = plan_;
  frame_->SendMessage(WM_COMMAND, kPlot, 0);
  PumpUntilIdle();
  ASSERT_TRUE(GetPrintView().IsPreviewing());
  EXPECT_EQ(::GetFocus(), PreviewPane()) << "the keyboard is with the plan behind the preview";
  std::string caption;
  ScriptModalDialog([&](HWND dialog) {
    caption = Caption(dialog);
    Press(dialog, IDCANCEL);
  });
  // The key is sent without naming a window and goes where the focus is, so this step depends on
  // the focus checked above.
  orv::testing::PressKey(VK_ESCAPE);
  PumpUntilIdle();
  EXPECT_EQ(caption, "Çizici Ayarları") << "Escape did not end the preview";
  EXPECT_FALSE(GetPrintView().IsPreviewing());
}

}  // namespace
}  // namespace orv::testing
