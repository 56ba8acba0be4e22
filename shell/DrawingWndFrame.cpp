// The drawing window as an MDI child: its frame made at the remembered placement, its activation, the keep-or-discard
// question of a new free drawing, its closing and the window side of its end, the layer combo and the cursor.
#include "foundation/TextUtils.h"
#include "model/LayerTable.h"
#include "model/Project.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/DrawingWndTimer.h"
#include "shell/MainFrame.h"
#include "ui/OrvToolBar.h"
#include "ui/ShowPopupMenu.h"
#include "ui/ToolbarComboBoxButton.h"

IMPLEMENT_DYNAMIC(CDrawingWnd, CChildFrame)

BEGIN_MESSAGE_MAP(CDrawingWnd, CChildFrame)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_MBUTTONDOWN()
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_TIMER()
ON_COMMAND(ID_CANCEL_COMMAND, OnCancelCommand)
ON_COMMAND(ID_REPEAT_COMMAND, OnRepeatCommand)
ON_COMMAND(ID_SELECT_ALL, OnSelectAll)
ON_COMMAND(ID_SELECT_NONE, OnSelectNone)
ON_COMMAND(ID_INVERT_SELECTION, OnInvertSelection)
ON_COMMAND(ID_SNAP_MIDDLE, OnSnapMiddle)
ON_COMMAND(ID_SNAP_INTERSECTION, OnSnapIntersection)
ON_COMMAND(ID_SNAP_END, OnSnapEnd)
ON_COMMAND(ID_SNAP_NEAREST, OnSnapNearest)
ON_COMMAND_RANGE(ID_UNITS_CENTIMETRE, ID_UNITS_METRE, OnUnits)
ON_COMMAND(ID_REDRAW, OnRedraw)
ON_COMMAND(ID_LOCAL_UNDO, OnLocalUndo)
ON_UPDATE_COMMAND_UI(ID_LOCAL_UNDO, OnUpdateLocalUndo)
ON_UPDATE_COMMAND_UI(IDC_ACTIVE_LAYER_COMBO, OnUpdateLayerCombo)
ON_UPDATE_COMMAND_UI(ID_CANCEL_COMMAND, OnUpdateAlwaysEnabled)
ON_UPDATE_COMMAND_UI(ID_REPEAT_COMMAND, OnUpdateAlwaysEnabled)
ON_UPDATE_COMMAND_UI_RANGE(ID_SNAP_MIDDLE, ID_SNAP_NEAREST, OnUpdateCheckedCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_UNITS_CENTIMETRE, ID_UNITS_METRE, OnUpdateCheckedCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_ORTHO, ID_SHOW_GRID, OnUpdateCheckedCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_SNAP_TO_NODES, ID_SHOW_NODES, OnUpdateCheckedCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_LOCAL_Y, ID_LOCAL_X, OnUpdateCheckedCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_PERPENDICULAR_REFERENCE, ID_PARALLEL_REFERENCE, OnUpdateCheckedCommand)
ON_UPDATE_COMMAND_UI(ID_MIRROR_DELETES_SOURCES, OnUpdateCheckedCommand)
ON_COMMAND(ID_EXPORT_2D, OnExport2D)
ON_COMMAND_RANGE(ID_CONVERT_TO_WALLS, ID_CONVERT_TO_PANELS, OnConvertArcs)
ON_UPDATE_COMMAND_UI_RANGE(ID_CONVERT_TO_WALLS, ID_CONVERT_TO_PANELS, OnUpdateConvertArcs)
ON_COMMAND(ID_POLYGON_COLUMN, OnConvertToPolygonColumn)
ON_COMMAND(ID_COLUMN_SIZES, OnColumnSizes)
ON_COMMAND(ID_ANIMATION, OnAnimation)
ON_UPDATE_COMMAND_UI(ID_POLYGON_COLUMN, OnUpdatePlanItem)
ON_UPDATE_COMMAND_UI(ID_COLUMN_SIZES, OnUpdatePlanItem)
ON_UPDATE_COMMAND_UI(ID_ANIMATION, OnUpdatePlanItem)
ON_COMMAND(ID_SECTION, OnSection)
ON_UPDATE_COMMAND_UI(ID_SECTION, OnUpdateSection)
ON_COMMAND(ID_SKETCH_MODE, OnSketch)
ON_UPDATE_COMMAND_UI(ID_SKETCH_MODE, OnUpdateSketch)
END_MESSAGE_MAP()

namespace {

constexpr UINT kWindowTimerPeriod = 100;
constexpr int32_t kIdleCursor = 24020;
// The "Genel", "Çizim" and "Destek" bars stay; the bars of the commands give way to the running command's own.
constexpr int kMainToolbarCount = 3;

bool MouseInClient(HWND window) {
  POINT cursor;
  if (!window || !::GetCursorPos(&cursor)) return false;
  ::ScreenToClient(window, &cursor);
  RECT client;
  ::GetClientRect(window, &client);
  return ::PtInRect(&client, cursor) != 0;
}

}  // namespace

// Creation

void CDrawingWnd::CreateFrame(bool maximised) {
  if (m_hWnd) {
    m_windowOpen = 1;
    if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIActivate(this);
    return;
  }
  CMainFrame* frame = GetProgramMainFrame();
  if (!frame || !frame->m_hWndMDIClient) {
    // Without a frame to live in (a project read by a tool, a test of the model) the window only remembers that it
    // is to be open.
    m_windowOpen = 1;
    return;
  }
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  BOOL activeMaximised = FALSE;
  frame->MDIGetActive(&activeMaximised);
  if (maximised || activeMaximised) style |= WS_MAXIMIZE;
  HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(m_windowKind));
  LPCTSTR windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, icon);
  RECT rect = rectDefault;
  if (m_placement.length != 0) {
    rect = m_placement.rcNormalPosition;
    if (m_placement.showCmd == SW_SHOWMINIMIZED)
      style = (style & ~WS_MAXIMIZE) | WS_MINIMIZE;
    else if (m_placement.showCmd == SW_SHOWMAXIMIZED)
      style |= WS_MAXIMIZE;
  }
  // A failed frame leaves the object as it was: its PostNcDestroy deletes nothing unless asked to.
  if (!Create(windowClass, m_title, style, rect, frame)) return;
  m_windowOpen = 1;
  frame->activeChild = this;
}

int CDrawingWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildFrame::OnCreate(lpCreateStruct) == -1) return -1;
  SetFocus();
  SetScrollRange(SB_HORZ, 0, 100, FALSE);
  SetScrollRange(SB_VERT, 0, 100, FALSE);
  CentreScrollBars();
  m_cursorId = 0;
  SetCursorRes(kIdleCursor);
  SetTimer(kDrawingWndTimer, kWindowTimerPeriod);
  return 0;
}

// Status bar

void CDrawingWnd::ShowPromptId(UINT id) {
  m_lastPrompt = id;
  ++m_promptsShown;
  if (CMainFrame* frame = GetMainFrame()) frame->ShowPromptRes(id);
}

void CDrawingWnd::ShowPromptText(LPCSTR text) {
  ++m_promptsShown;
  if (CMainFrame* frame = GetMainFrame()) frame->ShowPrompt(text);
}

void CDrawingWnd::ShowStatusText(LPCSTR text) {
  m_lastStatusText = text ? text : "";
  if (CMainFrame* frame = GetMainFrame()) frame->ShowStatusText(m_lastStatusText.c_str());
}

// The context menu

void CDrawingWnd::NewContextMenu() {
  if (m_contextMenu.m_hMenu) m_contextMenu.DestroyMenu();
  m_contextMenu.CreatePopupMenu();
}

void CDrawingWnd::AddContextMenuItem(UINT command, UINT stringId) {
  if (!m_contextMenu.m_hMenu) return;
  char text[SHORT_STRING_SIZE];
  LoadStringTo(stringId, text);
  m_contextMenu.AppendMenu(MF_STRING, command, text);
}

void CDrawingWnd::AddContextSubmenu(HMENU submenu, UINT stringId) {
  if (!submenu) return;
  if (!m_contextMenu.m_hMenu) {
    ::DestroyMenu(submenu);
    return;
  }
  char text[SHORT_STRING_SIZE];
  LoadStringTo(stringId, text);
  m_contextMenu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu), text);
}

void CDrawingWnd::AddContextSeparator() {
  if (m_contextMenu.m_hMenu && m_contextMenu.GetMenuItemCount() > 0) m_contextMenu.AppendMenu(MF_SEPARATOR);
}

BOOL CDrawingWnd::ShowContextMenuPopup() {
  CMainFrame* frame = GetMainFrame();
  if (!frame || !m_hWnd || !m_contextMenu.m_hMenu) return FALSE;
  // The popup takes the menu for its own.
  HMENU menu = m_contextMenu.Detach();
  return ShowPopupMenu(frame, menu, CPoint(m_lastMouse.x, m_lastMouse.y), this, TRUE);
}

// Activation

void CDrawingWnd::OnActivateWindow() {
  CMainFrame* frame = GetMainFrame();
  if (!frame) return;
  frame->activeDrawingWindow = this;
  frame->GetCoordBox()->Bind(this);
  for (int i = kMainToolbarCount; i < CMainFrame::kToolbarCount; ++i) {
    COrvToolBar* bar = frame->GetToolbar(CMainFrame::kToolbarIds[static_cast<size_t>(i)]);
    if (bar && bar->m_hWnd && bar->IsWindowVisible()) frame->ShowControlBar(bar, FALSE, FALSE);
  }
  if (CWindowCommand* command = GetRunningCommand()) command->Activate();
  FillLayerCombo();
}

void CDrawingWnd::FillLayerCombo() {
  ClearToolbarCombos(IDC_ACTIVE_LAYER_COMBO);
  if (!m_layers) return;
  // Each name is selected as it is added, so the last layer is the one shown.
  for (int32_t i = 0; i < m_layers->GetCount(); ++i)
    if (const CLayer* layer = m_layers->GetLayer(i)) SetToolbarComboText(IDC_ACTIVE_LAYER_COMBO, layer->m_name);
}

// Closing

void CDrawingWnd::OnSysCommand(UINT nID, LPARAM lParam) {
  if ((nID & 0xFFF0) == SC_CLOSE && m_childKind == CHILD_KIND_FREE_DRAWING && m_keepOrDiscard) {
    const int answer = ShowMessageByIdFor(m_hWnd, IDS_KEEP_DRAWING_IN_PROJECT, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    if (answer == IDNO) {
      // The project lets the window go; the window deletes itself once its frame has gone.
      if (CProject* project = GetProject()) project->DetachFreeWindow(this);
      m_selfDelete = 1;
    }
    m_keepOrDiscard = 0;
  }
  CChildFrame::OnSysCommand(nID, lParam);  // the object may be gone now
}

void CDrawingWnd::OnClose() {
  BeginDraw();
  CancelCommands();
  EndDraw();
  if (m_sketchMode) EndSketch(true);
  m_placement = {};
  m_placement.length = sizeof(WINDOWPLACEMENT);
  GetWindowPlacement(&m_placement);
  if (CMainFrame* frame = GetMainFrame()) {
    if (frame->activeChild == this) frame->activeChild = nullptr;
    if (frame->activeDrawingWindow == this) frame->activeDrawingWindow = nullptr;
  }
  m_windowOpen = 0;
  CChildFrame::OnClose();  // the object may be gone now
}

// Sketch mode

void CDrawingWnd::OnSketch() {
  if (m_sketchMode) {
    EndSketch(true);
    return;
  }
  BeginDraw();
  CancelCommands();
  m_lastCommandId = 0;
  EndDraw();
  m_sketchMode.reset(SketchServices().CreateSketchMode(this));
  if (m_sketchMode) m_sketchMode->Enter(true);
  RegenerateAll();
}

void CDrawingWnd::EndSketch(bool restoreView) {
  if (!m_sketchMode) return;
  BeginDraw();
  CancelCommands();
  m_lastCommandId = 0;
  EndDraw();
  m_sketchMode->Leave(restoreView);
  m_sketchMode.reset();
  RegenerateAll();
}

void CDrawingWnd::ReplaceLayerTable(CLayerTable* table) { m_layers.reset(table); }

void CDrawingWnd::OnUpdateSketch(CCmdUI* state) {
  state->Enable(TRUE);
  state->SetCheck(m_sketchMode ? 1 : 0);
}

BOOL CDrawingWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The window and storey lists are the main frame's, and cancelling and repeating stay open in any mode.
  const bool keptOpen = (nID >= 3000 && nID <= 3500) || (nID >= 4000 && nID <= 4510) || nID == ID_CANCEL_COMMAND ||
                        nID == ID_REPEAT_COMMAND || nID == ID_SKETCH_MODE;
  if (m_sketchMode && nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && !pHandlerInfo && pExtra && !keptOpen &&
      !SketchServices().IsSketchCommand(nID)) {
    static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
    return TRUE;
  }
  return CChildFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDrawingWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CChildFrame::OnCommand(wParam, lParam)) return TRUE;
  // Only menu commands are the main frame's; a control's notification stays here.
  CMainFrame* frame = GetMainFrame();
  // The frame offers the command to its active window first: that offer is not handed back. The flag is not a
  // member, since the command may close this window.
  static bool forwarding = false;
  if (lParam != 0 || forwarding || !frame || !frame->m_hWnd || !m_hWnd) return FALSE;
  // The main frame runs its commands on the active window.
  if (frame->activeDrawingWindow != this) frame->MDIActivate(this);
  if (frame->activeDrawingWindow != this) return FALSE;
  forwarding = true;
  const LRESULT done = AfxCallWndProc(frame, frame->m_hWnd, WM_COMMAND, wParam, lParam);
  forwarding = false;
  return done != 0;
}

bool CDrawingWnd::CloseIfOpen() {
  if (!m_windowOpen) return false;
  if (!m_hWnd) {
    m_windowOpen = 0;
    return true;
  }
  SendMessage(WM_CLOSE);
  return !m_windowOpen;
}

void CDrawingWnd::PostNcDestroy() {
  if (m_selfDelete) delete this;
}

// The window side of the end: the frame goes first, then nothing of the main frame may point here any more.
void CDrawingWnd::DestroyFrame() {
  if (CMainFrame* frame = GetMainFrame()) {
    if (frame->activeChild == this) frame->activeChild = nullptr;
    if (frame->activeDrawingWindow == this) frame->activeDrawingWindow = nullptr;
  }
  if (m_hWnd) {
    m_selfDelete = 0;
    DestroyWindow();
  }
  m_cursor = nullptr;  // resource cursors are shared; nothing to free
}

// Cursors

void CDrawingWnd::SetCursorRes(int32_t cursorId) {
  if (cursorId == m_cursorId) return;
  HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(cursorId));
  if (cursor && MouseInClient(m_hWnd)) ::SetCursor(cursor);
  m_cursor = cursor;
  m_cursorId = cursorId;
}

BOOL CDrawingWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest == HTCLIENT && m_cursor) {
    ::SetCursor(m_cursor);
    return TRUE;
  }
  return CChildFrame::OnSetCursor(pWnd, nHitTest, message);
}
