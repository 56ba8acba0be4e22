// The print preview: the view's pages drawn through its OnPrint in place of the frame's contents, the buttons that
// page, zoom and print, and the frame as it was once the preview closes.
#include "PrintFixture.h"
#include "Tools.h"
#include "platform/testing/WindowCapture.h"

#include "resources/shared.h"
namespace {

using orv::testing::ScriptModalDialog;

// Drives the print preview with commands, clicks and keys on the fixture's frame and its two-page
// view. The outcome is read from the preview's own state, from the calls the view recorded and
// from the frame's child windows. The child id AFX_IDW_PANE_FIRST is what the helpers turn on: the
// preview holds it while it is open, and the view has it again after closing. Input is queued and
// then pumped until idle, so checks come after the handling and the repainting.
const UINT kIndicators[] = {ID_SEPARATOR};
// An id from the control bar range, apart from the one the status bar takes by default, so that
// the two bars do not clash.
constexpr UINT kOtherBar = AFX_IDW_CONTROLBAR_FIRST + 0x20;

class Preview : public PrintFixture {
 protected:
  void SetUp() override {
    // The base comes first because it creates the frame that both bars need as their parent.
    PrintFixture::SetUp();
    // A bar the preview hides and the status bar it keeps.
    ASSERT_TRUE(status_.Create(frame_));
    ASSERT_TRUE(status_.SetIndicators(kIndicators, 1));
    ASSERT_TRUE(other_.Create(frame_, WS_CHILD | WS_VISIBLE | CBRS_TOP, kOtherBar));
    ASSERT_TRUE(other_.SetIndicators(kIndicators, 1));
    // The view was sized to the whole client area before the bars existed, so the frame has to be
    // laid out again to make room for them.
    frame_->RecalcLayout();
    orv::testing::PumpUntilIdle();
  }
  // Gives null when the pane id belongs to anything but a preview, since the cast tells the
  // preview from the plan view. A null result therefore means the preview has closed. Button, Push
  // and Text go through this pointer unchecked and need an open preview.
  CPreviewView* Shown() {
    return dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(::GetDlgItem(frame_->m_hWnd, AFX_IDW_PANE_FIRST)));
  }
  HWND Button(UINT id) { return ::GetDlgItem(Shown()->m_hWnd, static_cast<int>(id)); }
  // Returns after the click and what follows from it have been handled. After the close button,
  // Shown() is already null and pointers to the preview taken earlier must not be used.
  void Push(UINT id) {
    orv::testing::Click(Button(id), POINT{5, 5});
    orv::testing::PumpUntilIdle();
  }
  std::string Text(UINT id) {
    char text[64] = {};
    ::GetWindowTextA(Button(id), text, sizeof text);
    return text;
  }
  // Counts drawings, not pages: a repaint sends the same page through OnPrint again, so the tests
  // ask for at least one and never for an exact number above zero.
  int Printed(int page) const {
    return static_cast<int>(std::count(view_.calls.begin(), view_.calls.end(), "print " + std::to_string(page)));
  }

  CStatusBar status_;
  CStatusBar other_;
};

TEST_F(Preview, TakesTheFramesPlaceWithThePagesAndItsButtons) {
  Command(ID_FILE_PRINT_PREVIEW);
  CPreviewView* preview = Shown();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(frame_->GetActiveView(), preview);
  EXPECT_FALSE(view_.IsWindowVisible());
  EXPECT_FALSE(other_.IsWindowVisible());
  EXPECT_TRUE(status_.IsWindowVisible());
  EXPECT_EQ(view_.calls[0], "prepare preview");
  EXPECT_EQ(view_.calls[1], "begin");
  EXPECT_GE(Printed(1), 1) << "the page is drawn by the view's OnPrint";
  EXPECT_EQ(Printed(2), 0);
  // The captions are compared as raw window text, which still contains the & that marks the access
  // key.
  const std::pair<UINT, const char*> buttons[] = {
      {AFX_ID_PREVIEW_PRINT, "&Yazdır..."},    {AFX_ID_PREVIEW_NEXT, "&Sonraki Sayfa"},
      {AFX_ID_PREVIEW_PREV, "&Önceki Sayfa"},  {AFX_ID_PREVIEW_NUMPAGE, "&İki Sayfa"},
      {AFX_ID_PREVIEW_ZOOMIN, "Yakı&nlaştır"}, {AFX_ID_PREVIEW_ZOOMOUT, "&Uzaklaştır"},
      {AFX_ID_PREVIEW_CLOSE, "&Kapat"}};
  for (const auto& [id, text] : buttons) EXPECT_EQ(Text(id), text);
  // Page 1 shows at the fitted size, so there is no earlier page and no smaller zoom to go to.
  EXPECT_FALSE(::IsWindowEnabled(Button(AFX_ID_PREVIEW_PREV)));
  EXPECT_TRUE(::IsWindowEnabled(Button(AFX_ID_PREVIEW_NEXT)));
  EXPECT_FALSE(::IsWindowEnabled(Button(AFX_ID_PREVIEW_ZOOMOUT)));
  // The page keeps the paper's proportions (A4 upright) and fits the window below the buttons.
  const CRect page = preview->PageRect(0);
  // The tolerance absorbs rounding to whole pixels: 297 / 210 is 1.414, and a page 200 pixels wide
  // and 283 high gives 1.415.
  EXPECT_NEAR(static_cast<double>(page.Height()) / page.Width(), 297.0 / 210.0, 0.01);
  CRect client;
  preview->GetClientRect(&client);
  EXPECT_GT(page.top, 0);
  EXPECT_LT(page.bottom, client.bottom);
}

TEST_F(Preview, TwoPagesSideBySideMatchTheGoldenImage) {
  Command(ID_FILE_PRINT_PREVIEW);
  Push(AFX_ID_PREVIEW_NUMPAGE);
  EXPECT_EQ(Shown()->GetPagesShown(), 2u);
  // The button is a toggle, so its caption now names the way back to one page.
  EXPECT_EQ(Text(AFX_ID_PREVIEW_NUMPAGE), "&Tek Sayfa");
  EXPECT_FALSE(::IsWindowEnabled(Button(AFX_ID_PREVIEW_NEXT))) << "both pages of the document show";
  EXPECT_GE(Printed(2), 1);
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(frame_->m_hWnd, "platform/framework/print-preview"));
}

TEST_F(Preview, NextPreviousAndZoomMoveThroughTheDocument) {
  Command(ID_FILE_PRINT_PREVIEW);
  CPreviewView* preview = Shown();
  Push(AFX_ID_PREVIEW_NEXT);
  EXPECT_EQ(preview->GetCurrentPage(), 2u);
  EXPECT_GE(Printed(2), 1);
  EXPECT_FALSE(::IsWindowEnabled(Button(AFX_ID_PREVIEW_NEXT)));
  EXPECT_TRUE(::IsWindowEnabled(Button(AFX_ID_PREVIEW_PREV)));
  // The Page Up key has to do the same as the Previous button.
  orv::testing::PressKey(VK_PRIOR);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(preview->GetCurrentPage(), 1u);

  // The fitted width is the yardstick for the zoom steps: the first step doubles it, and zoom 0
  // has to restore it exactly.
  const int fitted = preview->PageRect(0).Width();
  Push(AFX_ID_PREVIEW_ZOOMIN);
  EXPECT_EQ(preview->GetZoom(), 1);
  EXPECT_NEAR(preview->PageRect(0).Width(), fitted * 2, 1);
  EXPECT_TRUE(preview->GetStyle() & WS_VSCROLL) << "a larger page scrolls";
  EXPECT_FALSE(::IsWindowEnabled(Button(AFX_ID_PREVIEW_NUMPAGE)));
  const CRect before = preview->PageRect(0);
  // Scrolling down moves the page up in the window, so its top coordinate gets smaller.
  preview->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_LT(preview->PageRect(0).top, before.top);
  Push(AFX_ID_PREVIEW_ZOOMIN);
  EXPECT_EQ(preview->GetZoom(), 2);
  // Step 2 is the largest zoom, so the button that would go further is disabled.
  EXPECT_FALSE(::IsWindowEnabled(Button(AFX_ID_PREVIEW_ZOOMIN)));
  // Two pushes are needed, from step 2 through step 1 back to the fitted size.
  Push(AFX_ID_PREVIEW_ZOOMOUT);
  Push(AFX_ID_PREVIEW_ZOOMOUT);
  EXPECT_EQ(preview->GetZoom(), 0);
  EXPECT_EQ(preview->PageRect(0).Width(), fitted);
  EXPECT_FALSE(preview->GetStyle() & WS_VSCROLL);
}

TEST_F(Preview, TheStatusBarShowsThePagesShownAndItsIdleTextAgainAfterwards) {
  Command(ID_FILE_PRINT_PREVIEW);
  ASSERT_NE(Shown(), nullptr);
  // The steps build on one another in a single preview, so their order matters. Zooming in from
  // two pages shows one, and zooming out gives "Sayfa 1-2" again because the two-page choice
  // outlasts the zoom.
  struct Step {
    UINT button;  // 0: none pressed
    const char* status;
  } steps[] = {
      {0, "Sayfa 1"},
      {AFX_ID_PREVIEW_NEXT, "Sayfa 2"},
      {AFX_ID_PREVIEW_PREV, "Sayfa 1"},
      {AFX_ID_PREVIEW_NUMPAGE, "Sayfa 1-2"},
      {AFX_ID_PREVIEW_ZOOMIN, "Sayfa 1"},  // zoomed in, one page shows
      {AFX_ID_PREVIEW_ZOOMOUT, "Sayfa 1-2"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.status);
    if (step.button) Push(step.button);
    EXPECT_EQ(std::string(status_.GetPaneText(0)), step.status);
  }
  // A prompt that comes and goes (a menu item's, say) gives way to the page number again.
  frame_->SetMessageText("Başka bir şey");
  // While the preview is open, the idle message id yields the page text; after closing, the same
  // id yields the frame's ordinary idle string.
  frame_->SetMessageText(AFX_IDS_IDLEMESSAGE);
  EXPECT_EQ(std::string(status_.GetPaneText(0)), "Sayfa 1-2");
  Push(AFX_ID_PREVIEW_CLOSE);
  ASSERT_EQ(Shown(), nullptr) << "the view is back";
  CString idle;
  // The expected text is asked from the frame, so the check holds whatever the idle string says.
  frame_->GetMessageString(AFX_IDS_IDLEMESSAGE, idle);
  EXPECT_EQ(std::string(status_.GetPaneText(0)), std::string(idle));
}

TEST_F(Preview, ClosingEndsThePrintingAndPutsTheFrameBack) {
  Command(ID_FILE_PRINT_PREVIEW);
  Push(AFX_ID_PREVIEW_CLOSE);
  // The view's override is called first and calls the framework's, which ends the printing.
  EXPECT_EQ(view_.calls.back(), "end");
  // The last two entries give the order: the view records "end preview" before it calls the
  // framework, which then leads to "end".
  EXPECT_EQ(view_.calls[view_.calls.size() - 2], "end preview");
  EXPECT_EQ(::GetDlgItem(frame_->m_hWnd, AFX_IDW_PANE_FIRST), view_.m_hWnd);
  EXPECT_TRUE(view_.IsWindowVisible());
  EXPECT_TRUE(other_.IsWindowVisible());
  EXPECT_EQ(frame_->GetActiveView(), &view_);
  CRect client;
  frame_->GetClientRect(&client);
  CRect pane;
  view_.GetWindowRect(&pane);
  EXPECT_GT(pane.Width(), client.Width() / 2) << "the pane is laid out again";
  // Escape closes as well.
  Command(ID_FILE_PRINT_PREVIEW);
  // Opening a second time also shows that the first closing left the frame fit for another
  // preview.
  ASSERT_NE(Shown(), nullptr);
  orv::testing::PressKey(VK_ESCAPE);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(::GetDlgItem(frame_->m_hWnd, AFX_IDW_PANE_FIRST), view_.m_hWnd);
}

TEST_F(Preview, PrintingFromThePreviewClosesItAndPrintsWithTheDialog) {
  Command(ID_FILE_PRINT_PREVIEW);
  // Both scripts must be queued before the button is pushed, because Push returns only when the
  // dialogs have been answered. They are used in the order the dialogs open: the print dialog,
  // then the file name.
  ScriptModalDialog([](HWND dialog) {
    EXPECT_EQ(Caption(dialog), "Yazdır");
    Press(dialog, IDOK);
  });
  ScriptModalDialog([](HWND dialog) {
    SetDlgItemTextA(dialog, edt1, "önizlemeden.pdf");
    Press(dialog, IDOK);
  });
  // Drops what opening the preview recorded, so the expected list begins with its closing.
  view_.calls.clear();
  Push(AFX_ID_PREVIEW_PRINT);
  // The preview's own "end" comes before "prepare", so the preview job is finished before the real
  // one begins.
  const std::vector<std::string> expected = {"end preview", "end", "prepare", "begin", "print 1", "print 2", "end"};
  EXPECT_EQ(view_.calls, expected);
  EXPECT_EQ(::GetDlgItem(frame_->m_hWnd, AFX_IDW_PANE_FIRST), view_.m_hWnd);
  EXPECT_TRUE(std::filesystem::exists(HostPathFromWindows("önizlemeden.pdf")));
}

TEST_F(Preview, AViewThatDeclinesHasNoPreview) {
  view_.pages = 0;
  // Returning FALSE without calling DoPreparePrinting is how a view refuses. Start has to report
  // that and leave the frame's pane and bars as they were.
  struct Declining : CPlanView {
    BOOL OnPreparePrinting(CPrintInfo*) override { return FALSE; }
  } declining;
  EXPECT_FALSE(CPreviewView::Start(&declining));
  EXPECT_EQ(::GetDlgItem(frame_->m_hWnd, AFX_IDW_PANE_FIRST), view_.m_hWnd);
  EXPECT_TRUE(other_.IsWindowVisible());
}

// As the program previews: its print view has no window of its own and the main window is an MDI frame, whose
// client (with the children in it) makes way for the preview.
TEST_F(Preview, AViewWithoutAWindowPreviewsInTheMainMdiFrame) {
  // Allocated with new and never deleted here: a frame window object deletes itself when its
  // window is destroyed.
  auto* mdi = new CMDIFrameWnd;
  ASSERT_TRUE(mdi->Create(nullptr, "Ana", WS_OVERLAPPEDWINDOW, CRect(20, 20, 520, 420)));
  HWND mdiHandle = mdi->m_hWnd;
  mdi->ShowWindow(SW_SHOW);
  // The print view has no window from which a frame could be found, so the application's main
  // window has to lead to this one.
  app_->m_pMainWnd = mdi;
  HWND client = mdi->m_hWndMDIClient;
  // In an MDI frame the client window holds the pane id, so it is the window that must make way
  // and later come back.
  ASSERT_EQ(::GetDlgItem(mdiHandle, AFX_IDW_PANE_FIRST), client);
  CPlanView printView;
  CDocument document;
  document.SetTitle("Ana");
  document.AddView(&printView);
  ASSERT_TRUE(CPreviewView::Start(&printView));
  orv::testing::PumpUntilIdle();
  CPreviewView* preview =
      dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(::GetDlgItem(mdiHandle, AFX_IDW_PANE_FIRST)));
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(::IsWindowVisible(client));
  EXPECT_GE(std::count(printView.calls.begin(), printView.calls.end(), "print 1"), 1);
  orv::testing::Click(::GetDlgItem(preview->m_hWnd, AFX_ID_PREVIEW_CLOSE), POINT{5, 5});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(::GetDlgItem(mdiHandle, AFX_IDW_PANE_FIRST), client);
  EXPECT_TRUE(::IsWindowVisible(client));
  EXPECT_EQ(printView.calls.back(), "end");
  // The application must point to the fixture's frame again before the MDI frame is destroyed, or
  // it would keep a pointer to a deleted object.
  app_->m_pMainWnd = frame_;
  mdi->DestroyWindow();
}

}  // namespace
