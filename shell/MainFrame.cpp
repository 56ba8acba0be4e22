// The main frame's creation with its menu bar, toolbars and keyboard shortcuts, its closing, the activation of its
// child windows and the hand-off of toolbar field texts.
#include "shell/MainFrame.h"

#include <cstring>
#include <string>
#include <vector>

#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/CameraView.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/DrawingTables.h"
#include "model/GeneralOptions.h"
#include "model/ModelHelpers.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "platform/win32.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/CommandServices.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "shell/PrintView.h"
#include "shell/ShellLayerServices.h"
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
ON_WM_TIMER()
ON_WM_CLOSE()
ON_WM_CREATE()
ON_WM_DROPFILES()
ON_COMMAND_RANGE(3000, 3500, OnActivateChild)
ON_COMMAND_RANGE(ID_FIRST_PROJECT_WINDOW, ID_LAST_PROJECT_WINDOW, OnActivateStoreyWindow)
ON_COMMAND(ID_NEXT_WINDOW, OnNextWindow)
ON_COMMAND(ID_PREVIOUS_WINDOW, OnPreviousWindow)
ON_COMMAND(ID_CLOSE_ALL_WINDOWS, OnCloseAllWindows)
ON_COMMAND(ID_OPEN_ALL_WINDOWS, OnOpenAllWindows)
ON_COMMAND(ID_NEW_DRAWING_WINDOW, OnNewDrawingWindow)
ON_COMMAND(ID_PROJECT_DRAWINGS, OnProjectDrawings)
ON_COMMAND(ID_CUSTOMIZE, OnCustomize)
ON_COMMAND_EX(ID_ORTHO, OnToggleMode)
ON_COMMAND_EX(ID_SNAP_TO_GRID, OnToggleMode)
ON_COMMAND_EX(ID_SHOW_GRID, OnToggleMode)
ON_COMMAND_EX(ID_SNAP_TO_NODES, OnToggleMode)
ON_COMMAND_EX(ID_ADVANCED_SNAP, OnToggleMode)
ON_COMMAND_EX(ID_PASTE_TAKES_COORDINATES, OnToggleMode)
ON_COMMAND_EX(ID_SHOW_NODES, OnToggleMode)
ON_COMMAND_EX(ID_FAST_DRAWING, OnToggleMode)
ON_COMMAND_EX(ID_LOCAL_Y, OnLocalCoordinate)
ON_COMMAND_EX(ID_LOCAL_X, OnLocalCoordinate)
ON_COMMAND_EX(ID_NEW_PROJECT, OnProjectCommand)
ON_COMMAND_EX(ID_OPEN_PROJECT, OnProjectCommand)
ON_COMMAND_EX(ID_CLOSE_PROJECT, OnProjectCommand)
ON_COMMAND_EX(ID_SAVE_PROJECT, OnProjectCommand)
ON_COMMAND_EX(ID_SAVE_PROJECT_AS, OnProjectCommand)
ON_COMMAND_EX(ID_LOAD_SETTINGS, OnProjectCommand)
ON_COMMAND_EX(ID_SAVE_SETTINGS, OnProjectCommand)
ON_COMMAND_EX(ID_LOAD_GPD, OnProjectCommand)
ON_COMMAND_EX(ID_SAVE_GPD, OnProjectCommand)
ON_COMMAND_EX(ID_IMPORT_ORV6, OnProjectCommand)
ON_COMMAND_EX_RANGE(ID_FIRST_RECENT_FILE, ID_LAST_RECENT_FILE, OnProjectCommand)
ON_COMMAND_EX(ID_STOREY_TABLE, OnStoreyTable)
ON_COMMAND_EX(ID_PROJECT_GENERAL, OnProjectGeneral)
ON_COMMAND_EX(ID_RENDER, OnRender)
ON_COMMAND_EX(ID_PERSPECTIVE, OnRender)
ON_COMMAND_EX(ID_OPENGL_RENDER, OnRender)
ON_COMMAND_EX(ID_SECTION_RENDER, OnSectionView)
ON_COMMAND_EX(ID_SECTION_PERSPECTIVE, OnSectionView)
ON_COMMAND_EX(ID_LOAD_BITMAP, OnLoadBitmap)
ON_COMMAND(ID_FORMWORK_MODE, OnFormworkMode)
ON_COMMAND(ID_PRINT_PLACEMENT, OnShowPrintPlacement)
ON_COMMAND_RANGE(ID_COORDINATE_BOX, IDR_TOOLBAR_SUPPORT, OnToggleBar)
ON_UPDATE_COMMAND_UI_RANGE(ID_COORDINATE_BOX, IDR_TOOLBAR_SUPPORT, OnUpdateToggleBar)
ON_COMMAND_RANGE(ID_CUSTOM_TOOLBAR_FIRST, ID_CUSTOM_TOOLBAR_LAST, OnCustomToolbar)
ON_UPDATE_COMMAND_UI_RANGE(ID_CUSTOM_TOOLBAR_FIRST, ID_CUSTOM_TOOLBAR_LAST, OnUpdateCustomToolbar)
END_MESSAGE_MAP()

const std::array<UINT, CMainFrame::kToolbarCount> CMainFrame::kToolbarIds = {
    15001, 15002, 15003, 15100, 15101, 15102, 15103, 15104, 15105, 15106, 15107, 15108, 15109, 15110, 15111, 15112,
    15113, 15114, 15115, 15118, 15119, 15120, 15121, 15122, 15123, 15124, 15125, 15126, 15127, 15128, 15129};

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

constexpr size_t kPromptLength = 256;

CMainFrame* g_mainFrame = nullptr;  // the frame whose combos and shortcuts are wired

}  // namespace

// The command bars' services

void CMainFrameBarServices::AddToolbarCombos(COrvToolBar* bar, UINT resourceId) {
  if (g_mainFrame) AddMainFrameToolbarCombos(bar, resourceId);
}

// A toolbar combo's text goes to the frame that built the combos.
void CMainFrameBarServices::SendComboText(UINT command, LPCTSTR text) {
  if (g_mainFrame) g_mainFrame->SendCommandText(command, text);
}

COrvToolBar* CMainFrameBarServices::FrameMenuBar(CFrameWnd* frame) {
  auto* main = dynamic_cast<CMainFrame*>(frame);
  return main && main->GetMenuBar()->m_hWnd ? main->GetMenuBar() : nullptr;
}

int CMainFrameBarServices::MenuButtonSubItems(COrvToolbarButton* menuButton, COrvToolbarButton** items, int max) {
  auto* button = dynamic_cast<COrvToolbarMenuButton*>(menuButton);
  if (!button) return 0;
  int count = 0;
  for (POSITION pos = button->m_subItems.GetHeadPosition(); pos && count < max;)
    items[count++] = static_cast<COrvToolbarButton*>(button->m_subItems.GetNext(pos));
  return count;
}

// The reset menu bar lists the recent files again.
void CMainFrameBarServices::OnMenuReset() {
  if (g_mainFrame) UpdateMruList(g_mainFrame, "");
}

void CMainFrameBarServices::ShowToolbarsMenu(CPoint screen) {
  if (g_mainFrame) ::ShowToolbarsMenu(dynamic_cast<CFrameWnd*>(AfxGetMainWnd()), screen);
}

CMainFrame::CMainFrame() {
  CLinkedList::Init(&childWindows);
  CLinkedList::Init(&renderWindows);
}

CMainFrame::~CMainFrame() {
  // A frame destroyed without closing (a failed start) still keeps the user's shortcuts.
  DestroyShortcutTable();
  if (&ProgressDialogHost() == this) SetProgressDialogHost(nullptr);
  // The dialog itself is a window of this frame's and went with it.
  m_progressDialog = nullptr;
  m_progressUsers = 0;
  if (g_mainFrame == this) g_mainFrame = nullptr;
  childWindows.RemoveAll();
  renderWindows.RemoveAll();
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
  // The toolbars built below get their combo boxes, whose texts come back to this frame (CMainFrameBarServices).
  g_mainFrame = this;
  LoadMenuItemStates();

  if (!CreateMenuBar()) return -1;
  if (!CreateStatusBar()) return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_menuBar);
  if (!m_coordBox.CreateIn(this)) return -1;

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
  UpdateMruList(this, "");

  // The shortcuts and tool tips look for the application's main window.
  if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd) app->m_pMainWnd = this;
  // Long operations share the frame's progress dialog.
  SetProgressDialogHost(this);

  tickCount = 0;
  lastSaveTick = 0;
  timerId = SetTimer(kFrameTimerId, kFrameTimerPeriod);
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

BOOL CMainFrame::CreateStatusBar() { return m_statusBar.CreateIn(this); }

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
  // The print preview stands in the frame's place; it is closed by its own button.
  if (GetPrintView().IsPreviewing()) return;
  // Nothing of the shut-down is touched before the user has kept or dropped the unsaved work and every child has
  // agreed to close: a refusal leaves the frame as it was, shortcuts, bars and settings included.
  if (!ConfirmDiscardProject() || !CloseAllChildren()) return;
  ShutDown();
  COrvMDIFrameWnd::OnClose();
}

void CMainFrame::ShutDown() {
  // Customizing ends first, so the bars are stored as the user left them and nothing waits on a dead frame.
  if (g_customizeSheet && g_customizeSheet->GetFrame() == this && g_customizeSheet->m_hWnd)
    g_customizeSheet->DestroyWindow();
  if (m_progressUsers == 1) ReleaseProgressDialog();
  DestroyShortcutTable();
  SaveBarState();

  if (COrvApp* app = g_app) {
    app->SaveSettingsFile(SETTINGS_FILE_NAME, true, true);
    app->ClearLibraryBlocks();
    if (app->libraryBlocks) app->libraryBlocks->Free();
    app->libraryBlocks = nullptr;
    ClearBitmapCache();
    if (app->bitmapCache) app->bitmapCache->Free();
    app->bitmapCache = nullptr;
    if (CLinkedList* copies = app->copyBuffer) {
      FreeNamedObjects(copies);
      copies->Free();
      app->copyBuffer = nullptr;
    }
    app->contourBuffer.clear();
    if (CProject* project = GetOpenProject()) {
      SetOpenProject(nullptr);
      project->Clear();
      delete project;
    }
    FreeDrawingTables(app->drawingTables);
    app->drawingTables = nullptr;
  }
  if (timerId) KillTimer(timerId);
  timerId = 0;
  if (g_app) g_app->FreeSettingsRecords();
  SaveMenuItemStates();
  if (&ProgressDialogHost() == this) SetProgressDialogHost(nullptr);
}

// Status bar and title

void CMainFrame::ShowPrompt(LPCSTR text) {
  if (!m_statusBar.m_hWnd) return;
  // The pane takes a copy of at most 256 characters.
  char shown[kPromptLength + 1] = {};
  if (text) std::strncpy(shown, text, kPromptLength);
  m_statusBar.SetPaneText(1, shown);
}

void CMainFrame::ShowPromptRes(UINT id) {
  char text[SHORT_STRING_SIZE];
  LoadStringTo(id, text);
  ShowPrompt(text);
}

void CMainFrame::ShowStatusText(LPCSTR text) {
  if (m_statusBar.m_hWnd) m_statusBar.SetPaneText(0, text ? text : "");
}

void CMainFrame::UpdateTitle() {
  char title[SHORT_STRING_SIZE];
  LoadStringTo(IDS_APP_TITLE, title);
  std::string text = title;
  if (const CProject* project = GetOpenProject()) {
    text += " - ";
    if (project->m_path[0]) {
      const char* slash = std::strrchr(project->m_path, '\\');
      text += slash ? slash + 1 : project->m_path;
      text += " - ";
    }
    text += project->m_name;
  }
  // The framework's own title updates start from the same text.
  m_strTitle = text.c_str();
  SetWindowText(text.c_str());
}

// The shared progress dialog

CWnd* CMainFrame::DialogParent() {
  if (g_app && g_app->dialogParent && ::IsWindow(g_app->dialogParent->m_hWnd)) return g_app->dialogParent;
  return this;
}

// The frame timer and the autosave

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kFrameTimerId) {
    COrvMDIFrameWnd::OnTimer(nIDEvent);
    return;
  }
  ++tickCount;
  if (!GetOpenProject() || !g_generalOptions) return;
  if (tickCount < lastSaveTick + g_generalOptions->m_autosaveMinutes * kTicksPerMinute) return;
  if (g_generalOptions->m_autosave) Autosave();
  lastSaveTick = tickCount;
}

void CMainFrame::Autosave() {
  CProject* project = GetOpenProject();
  const std::string ownPath = project->m_path;
  std::string folder = std::string(g_app ? g_app->programFolder : ShellServices().ProgramFolder().c_str());
  folder += "\\AUTOSAVE";
  // The program creates none of its folders at installation; the autosave makes its own when it is missing.
  if (::GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES) ::CreateDirectoryA(folder.c_str(), nullptr);
  std::string name;
  if (const size_t slash = ownPath.find_last_of('\\'); slash != std::string::npos) {
    name = ownPath.substr(slash + 1);
  } else {
    char untitled[SHORT_STRING_SIZE];
    LoadStringTo(IDS_UNTITLED_PROJECT, untitled);
    name = untitled;
  }
  const std::string path = folder + "\\" + name;
  SetSettingsText(project->m_path, path.c_str());
  lastSaveTick = tickCount + 100000;  // no further check while saving
  ShowPromptRes(IDS_AUTOSAVED);
  project->m_activeWindowIndex = project->IndexOfWindow(activeDrawingWindow);
  const bool written = project->Write(path.c_str());
  SetSettingsText(project->m_path, ownPath.c_str());
  if (!written) ShowPromptRes(IDS_AUTOSAVE_FAILED);
}

// The bars' commands

void CMainFrame::OnToggleBar(UINT command) {
  CControlBar* bar = GetControlBar(command);
  if (bar && bar->m_hWnd) ShowControlBar(bar, !(bar->GetStyle() & WS_VISIBLE), FALSE);
}

void CMainFrame::OnUpdateToggleBar(CCmdUI* pCmdUI) {
  CControlBar* bar = GetControlBar(pCmdUI->m_nID);
  pCmdUI->Enable(bar && bar->m_hWnd);
  pCmdUI->SetCheck(bar && bar->m_hWnd && (bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
}

// Idle time

void CMainFrame::RedrawPending() {
  if (!redrawPending) return;
  redrawPending = 0;
  // Once for the whole burst of changes: the windows that follow a camera show the model as it is now. The list is
  // copied first, since rendering may close a window.
  std::vector<CCameraView*> windows;
  for (int32_t i = 0; i < renderWindows.GetCount(); ++i)
    windows.push_back(static_cast<CCameraView*>(renderWindows.GetAt(i)));
  for (CCameraView* window : windows) {
    bool listed = false;
    for (int32_t i = 0; i < renderWindows.GetCount() && !listed; ++i)
      listed = static_cast<CCameraView*>(renderWindows.GetAt(i)) == window;
    if (listed && window->FollowsCamera()) window->RenderScene(true);
  }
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

void CMainFrame::SendCommandText(UINT command, LPCTSTR text) {
  if (!activeDrawingWindow) return;
  if (command == IDC_ACTIVE_LAYER_COMBO) {
    activeDrawingWindow->OnLayerComboSelect(text);
    return;
  }
  activeDrawingWindow->BeginDraw();
  CommandServices().SendCommandText(activeDrawingWindow, command, text);
  activeDrawingWindow->EndDraw();
}
