// The sheet layout as the user meets it in the program's main frame: the sheets of a drawing open as MDI children,
// the project drawings dialog lists them, and sheet 1 and the bar signs look as they should.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/DrawingsLayerServices.h"
#include "drawings/RebarItems.h"
#include "drawings/SheetLayout.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drawings.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/OrvApp.h"
#include "tests/shell/AppFixture.h"

namespace {

using orv::testing::PumpUntilIdle;

class SheetLayoutProgram : public orv::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The services are in place before the application starts and are removed only after it has
    // been deleted.
    InstallDrawingsLayerServices();
    orv::platform::SetInitialShowCommand(SW_SHOWNORMAL);
    app_ = new COrvApp;
    app_->SetCurrentHandles();
    ASSERT_TRUE(app_->InitInstance());
    PumpUntilIdle();
    DismissSplash();
    frame_ = app_->mainFrame;
    ASSERT_NE(frame_, nullptr);
    frame_->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
    PumpUntilIdle();
    project_ = GetOpenProject();
    ASSERT_NE(project_, nullptr);
    // The settings are global, so they are put back to their defaults; otherwise sheet size and
    // scale could depend on a test run earlier.
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    scratch_ = std::make_unique<CMeasureOnlyWindow>();
  }
  void TearDown() override {
    // The list refers to blocks that are also in the scratch window's table, so it is emptied
    // before that window goes.
    blocks_.RemoveAll();
    scratch_.reset();
    // SetUp may have stopped at one of its assertions, so neither the application nor its frame is
    // taken for granted here.
    if (app_) {
      if (app_->mainFrame && ::IsWindow(app_->mainFrame->m_hWnd)) app_->mainFrame->DestroyWindow();
      delete app_;
    }
    // Closing the main window leaves a quit message in the thread's queue. It is taken out here,
    // or the message loop of the next test would end at once.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    RemoveDrawingsLayerServices();
    AppTest::TearDown();
  }

  // A w x h frame with its name in the middle and a bar label below it, as a generator leaves a member's drawing.
  void AddBlock(double w, double h, const char* name, const char* label) {
    CDrawingWnd* window = scratch_->Window();
    auto* block = new CBlock(window);
    // Four lines from corner to corner, closing at the origin.
    block->AddLine(0, 0, w, 0, 5);
    block->AddLine(w, 0, w, h, 5);
    block->AddLine(w, h, 0, h, 5);
    block->AddLine(0, h, 0, 0, 5);
    block->AddText(name, w / 2, h / 2, 0.5, "Times New Roman", 0, 1, 6, 24);
    if (label) block->AddText(label, w / 2, 0.3, 0.4, "Symbol", 0, 2, 6, 24);
    block->SetEntityId(name);
    block->AssignHandle();
    window->GetObjectTable()->Add(block);
    // The table makes the block part of its window; the list is what the layout is given.
    blocks_.Append(block);
  }

  COrvApp* app_ = nullptr;
  CMainFrame* frame_ = nullptr;
  CProject* project_ = nullptr;
  std::unique_ptr<CMeasureOnlyWindow> scratch_;
  CLinkedList blocks_;
};

TEST_F(SheetLayoutProgram, ADozenBlocksOpenTwoSheetsThatTheProjectDrawingsDialogLists) {
  const char* const names[] = {"K101", "K102", "K103", "K104", "K105", "K106",
                               "K107", "K108", "K109", "K110", "K111", "K112"};
  // Two widths, 11.5 and 11, alternate with the two kinds of label. The label with 0xC6 is written
  // as two literals because a hex escape takes in all the hex digits that follow, and "14" would
  // become part of it.
  for (int i = 0; i < 6; ++i)
    AddBlock(i % 2 == 0 ? 11.5 : 11.0, 5, names[i],
             i % 2 == 0 ? "4F16"
                        : "3\xC6"
                          "14");
  for (int i = 6; i < 12; ++i) AddBlock(7.8, 3, names[i], "2F12");
  // The title and the name "1. KAT" reappear in the sheet names that the dialog lists below.
  LayoutBlocksOnSheets(blocks_, IDS_BEAM_ELEVATIONS_TITLE, "1. KAT");
  PumpUntilIdle();
  ASSERT_EQ(project_->GetFreeWindowCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_NE(project_->GetFreeWindow(i)->m_hWnd, nullptr);

  std::vector<std::string> rows;
  // Set up before the command is sent, because SendMessage does not return until the modal dialog
  // has closed.
  orv::testing::ScriptModalDialog([&rows](HWND dialog) {
    auto* list = static_cast<CListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, 10000)));
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < list->GetItemCount(); ++row) rows.emplace_back(list->GetItemText(row, 0));
    ::EndDialog(dialog, IDOK);
  });
  frame_->SendMessage(WM_COMMAND, ID_PROJECT_DRAWINGS, 0);
  PumpUntilIdle();
  ASSERT_GE(rows.size(), 2u);
  // The list may hold other drawings of the project as well, so the two sheets are looked for at
  // its end.
  EXPECT_EQ(rows[rows.size() - 2], "1. KAT-Kiriş Açılımları-1. Pafta");
  EXPECT_EQ(rows.back(), "1. KAT-Kiriş Açılımları-2. Pafta");

  CDrawingWnd* first = project_->GetFreeWindow(0);
  // The sheet is brought to the front, rebuilt and marked for painting, and the messages are then
  // handled, so that the capture finds a finished picture.
  frame_->MDIActivate(first);
  first->RegenerateAll();
  first->Invalidate();
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(first->m_hWnd, "drawings/sheet-layout"));
}

// "F" and 0xC6 in the "Symbol" face both draw as a diameter sign (a ringed letter), unlike the same bytes in the
// "Times New Roman" face beside them.
TEST_F(SheetLayoutProgram, BothBarSignsDrawAsTheDiameterSignInTheSymbolFace) {
  CDrawingWnd* window = scratch_->Window();
  // Built by hand and not with AddBlock, whose frame and name would only add to the picture.
  auto* block = new CBlock(window);
  double x = 0.3;
  // One column for each grade, at x = 0.3 and 1.5, with the "Symbol" face in the lower row and
  // "Times New Roman" above it.
  for (int32_t grade : {420, 220}) {
    block->AddText(BarSign(grade), x, 0.2, 0.8, "Symbol", 0, 1, 0, 24);
    block->AddText(BarSign(grade), x, 1.3, 0.8, "Times New Roman", 0, 1, 0, 24);
    x += 1.2;
  }
  block->AssignHandle();
  window->GetObjectTable()->Add(block);
  blocks_.Append(block);
  // Set after SetUp has restored the defaults and before the layout is made, so that this sheet
  // gets its own scale and size.
  g_designSettings->m_detailDrawing.m_scale = 1;
  g_designSettings->m_detailDrawing.m_sheetWidth = 3000;
  g_designSettings->m_detailDrawing.m_sheetHeight = 2500;
  LayoutBlocksOnSheets(blocks_, IDS_BEAM_ELEVATIONS_TITLE, nullptr);
  PumpUntilIdle();
  ASSERT_EQ(project_->GetFreeWindowCount(), 1);
  CDrawingWnd* sheet = project_->GetFreeWindow(0);
  frame_->MDIActivate(sheet);
  sheet->RegenerateAll();
  sheet->Invalidate();
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet->m_hWnd, "drawings/bar-signs"));
}

}  // namespace
