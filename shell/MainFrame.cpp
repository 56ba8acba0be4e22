// The main frame's creation with its menu bar, toolbars and keyboard shortcuts, its closing, the activation of its
// child windows and the hand-off of toolbar field texts.
#include "shell/MainFrame.h"

#include "model/Project.h"
#include "resources/resource.h"
#include "shell/DrawingWnd.h"
#include "ui/CommandBarServices.h"
#include "ui/CustomToolbars.h"
#include "ui/FrameBarState.h"
#include "ui/FrameToolbars.h"
#include "ui/ImageTextCommands.h"
#include "ui/OrvToolbarCustomize.h"
#include "ui/ShortcutTable.h"
#include "ui/ToolbarComboBoxButton.h"
#include "ui/ToolbarMenuButton.h"

IMPLEMENT_DYNCREATE(CMainFrame, COrvMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, COrvMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_COMMAND_RANGE(3000, 3500, OnActivateChild)
  ON_COMMAND_RANGE(ID_FIRST_PROJECT_WINDOW, ID_LAST_PROJECT_WINDOW, OnActivateStoreyWindow)
  ON_COMMAND(ID_NEXT_WINDOW, OnNextWindow)
  ON_COMMAND(ID_PREVIOUS_WINDOW, OnPreviousWindow)
  ON_COMMAND(ID_CLOSE_ALL_WINDOWS, OnCloseAllWindows)
  ON_COMMAND(ID_OPEN_ALL_WINDOWS, OnOpenAllWindows)
  ON_COMMAND(ID_NEW_DRAWING_WINDOW, OnNewDrawingWindow)
  ON_COMMAND(ID_PROJECT_DRAWINGS, OnProjectDrawings)
  ON_COMMAND(ID_CUSTOMIZE, OnCustomize)
  ON_COMMAND_EX_RANGE(IDR_TOOLBAR_GENERAL, IDR_TOOLBAR_SUPPORT, OnBarCheck)
  ON_UPDATE_COMMAND_UI_RANGE(IDR_TOOLBAR_GENERAL, IDR_TOOLBAR_SUPPORT, OnUpdateControlBarMenu)
  ON_COMMAND_RANGE(ID_CUSTOM_TOOLBAR_FIRST, ID_CUSTOM_TOOLBAR_LAST, OnCustomToolbar)
  ON_UPDATE_COMMAND_UI_RANGE(ID_CUSTOM_TOOLBAR_FIRST, ID_CUSTOM_TOOLBAR_LAST, OnUpdateCustomToolbar)
END_MESSAGE_MAP()

const std::array<UINT, CMainFrame::kToolbarCount> CMainFrame::kToolbarIds = {
    15001, 15002, 15003, 15100, 15101, 15102, 15103, 15104, 15105, 15106, 15107,
    15108, 15109, 15110, 15111, 15112, 15113, 15114, 15115, 15118, 15119, 15120,
    15121, 15122, 15123, 15124, 15125, 15126, 15127, 15128, 15129};

namespace {

// Child, visible, top-aligned with a bottom border, tool tips, fly-by prompts and a dynamic size.
constexpr DWORD kDockedToolbarStyle = 0x50002834;
// The same, hidden.
constexpr DWORD kFloatingToolbarStyle = 0x40002834;

CString StringOf(UINT id) {
  char text[256] = "";
  ::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
  return text;
}

CMainFrame* g_mainFrame = nullptr;  // the frame whose combos and shortcuts are wired

// A toolbar combo's text goes to the frame that built the combos.
void SendComboText(UINT command, LPCTSTR text) {
  if (g_mainFrame) g_mainFrame->SendCommandText(command, text);
}

COrvToolBar* FrameMenuBar(CFrameWnd* frame) {
  auto* main = dynamic_cast<CMainFrame*>(frame);
  return main && main->GetMenuBar()->m_hWnd ? main->GetMenuBar() : nullptr;
}

int MenuButtonSubItems(COrvToolbarButton* menuButton, COrvToolbarButton** items, int max) {
  auto* button = dynamic_cast<COrvToolbarMenuButton*>(menuButton);
  if (!button) return 0;
  int count = 0;
  for (POSITION pos = button->m_subItems.GetHeadPosition(); pos && count < max;)
    items[count++] = static_cast<COrvToolbarButton*>(button->m_subItems.GetNext(pos));
  return count;
}

}  // namespace

CMainFrame::CMainFrame() { CLinkedList::Init(&childWindows); }

CMainFrame::~CMainFrame() {
  // A frame destroyed without closing (a failed start) still keeps the user's shortcuts.
  DestroyShortcutTable();
  if (g_mainFrame == this) {
    g_mainFrame = nullptr;
    SetToolbarComboTextSink(nullptr);
    SetToolbarComboSetup(nullptr);
    SetShortcutMenuBarQuery(nullptr);
    SetShortcutSubItemsQuery(nullptr);
  }
  childWindows.RemoveAll();
}

COrvToolBar* CMainFrame::GetToolbar(UINT id) {
  for (int i = 0; i < kToolbarCount; ++i)
    if (kToolbarIds[i] == id) return &m_toolbars[i];
  return nullptr;
}

CString CMainFrame::GetCustomToolbarsKey() { return ::GetCustomToolbarsKey(); }

// Creation

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The MDI client gets scroll bars.
  lpCreateStruct->style |= WS_HSCROLL | WS_VSCROLL;
  if (COrvMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The toolbars built below get their combo boxes, whose texts come back to this frame.
  g_mainFrame = this;
  SetToolbarComboSetup(AddMainFrameToolbarCombos);
  SetToolbarComboTextSink(SendComboText);
  SetShortcutMenuBarQuery(FrameMenuBar);
  SetShortcutSubItemsQuery(MenuButtonSubItems);
  InstallToolbarsMenu();
  LoadMenuItemStates();

  if (!CreateMenuBar()) return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_menuBar);

  {
    // Loaded once without shared images, the all-commands toolbar gives every command its picture; the real
    // toolbars then take their buttons' pictures from there.
    COrvToolBar allCommands;
    if (allCommands.Create(this, kFloatingToolbarStyle, IDR_ALL_COMMANDS))
      allCommands.LoadToolBar(IDR_ALL_COMMANDS, FALSE);
    allCommands.DestroyWindow();
  }

  for (UINT id : {IDR_TOOLBAR_GENERAL, IDR_TOOLBAR_DRAWING, IDR_TOOLBAR_SUPPORT})
    CreateDockedToolbar(this, *GetToolbar(id), id);
  COrvToolBar* support = GetToolbar(IDR_TOOLBAR_SUPPORT);
  if (support->m_hWnd) DockControlBar(support, AFX_IDW_DOCKBAR_LEFT);

  for (UINT id : g_commandToolbarIds) CreateFloatingToolbar(this, *GetToolbar(id), id);
  LoadBarState();

  // The shortcuts and tool tips look for the application's main window.
  if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd) app->m_pMainWnd = this;
  return 0;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!COrvMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  // The shortcuts become the frame's accelerators in place of the menu resource's own.
  CreateShortcutTable();
  return TRUE;
}

BOOL CMainFrame::CreateMenuBar() {
  if (!m_menuBar.Create(this, kDockedToolbarStyle, kMenuBarId)) return FALSE;
  m_menuBar.SetWindowText(StringOf(IDS_MENU_BAR_CAPTION));
  m_menuBar.EnableDocking(CBRS_ALIGN_TOP);
  return TRUE;
}

void CMainFrame::CreateShortcutTable() {
  shortcutTable = std::make_unique<CShortcutTable>();
  shortcutTable->LoadFromRegistry();
}

void CMainFrame::DestroyShortcutTable() {
  // The table saves the shortcuts as it goes; the accelerators built from it go with it.
  shortcutTable.reset();
  if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
  m_hAccelTable = nullptr;
}

int CMainFrame::GetStoredBars(COrvToolBar** bars) {
  int count = 0;
  bars[count++] = &m_menuBar;
  for (COrvToolBar& bar : m_toolbars) bars[count++] = &bar;
  return count;
}

void CMainFrame::LoadBarState() {
  COrvToolBar* bars[kToolbarCount + 1];
  const int count = GetStoredBars(bars);
  // A saved docking that names a bar this frame no longer has would leave a hole; the default docking stays then.
  ::LoadBarState(this, bars, count);
}

void CMainFrame::SaveBarState() {
  COrvToolBar* bars[kToolbarCount + 1];
  const int count = GetStoredBars(bars);
  ::SaveBarState(this, bars, count, g_commandToolbarIds[0], g_commandToolbarIds[kCommandToolbarCount - 1]);
}

// Closing

void CMainFrame::OnClose() {
  // Customizing ends first, so the bars are stored as the user left them and nothing waits on a dead frame.
  if (g_customizeSheet && g_customizeSheet->GetFrame() == this && g_customizeSheet->m_hWnd)
    g_customizeSheet->DestroyWindow();
  SaveBarState();
  SaveMenuItemStates();
  DestroyShortcutTable();
  COrvMDIFrameWnd::OnClose();
}

// Commands

void CMainFrame::OnActivateChild(UINT command) {
  if (!GetOpenProject()) return;
  const int index = static_cast<int>(command - 3000);
  if (index >= childWindows.GetCount()) return;
  auto* child = static_cast<CWnd*>(childWindows.GetAt(index));
  if (child && child->m_hWnd) MDIActivate(child);
}

void CMainFrame::OnCustomize() { OpenCustomizeSheet(this); }

void CMainFrame::OnCustomToolbar(UINT command) { ToggleCustomToolbar(this, command); }

void CMainFrame::OnUpdateCustomToolbar(CCmdUI* pCmdUI) { UpdateCustomToolbarCommand(this, pCmdUI); }
