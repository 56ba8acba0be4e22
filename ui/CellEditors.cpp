// The short-lived editors a grid places over one cell: a one-line text box, and a field with a drop-down list of
// choices (read-only or completing what is typed).
#include "ui/CellEditors.h"

#include <algorithm>

namespace {

// The notification that hands a finished edit to the grid; the grid is named as its own sender, so that its own
// reflected end-of-edit handler takes it.
void SendEndEdit(HWND grid, int row, int column, const char* text) {
  // The structure and the text are lent for the length of the SendMessage call, so the handler
  // must copy what it keeps. A null text is the list view's sign for a cancelled edit.
  NMLVDISPINFOA info{};
  info.hdr.hwndFrom = grid;
  info.hdr.idFrom = IDC_CELL_EDITOR;
  info.hdr.code = LVN_ENDLABELEDIT;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = row;
  info.item.iSubItem = column;
  info.item.pszText = const_cast<char*>(text);
  info.item.cchTextMax = text ? static_cast<int>(strlen(text)) : 0;
  ::SendMessageA(grid, WM_NOTIFY, static_cast<WPARAM>(::GetDlgCtrlID(grid)), reinterpret_cast<LPARAM>(&info));
}

// A double-click inside an editor reaches the dialog as a double-click on the grid.
void SendGridDoubleClick(HWND grid) {
  // Unlike SendEndEdit this goes to the grid's parent, with the grid's own id, so the dialog
  // cannot tell it from a real double-click on the grid.
  NMHDR header{};
  header.hwndFrom = grid;
  header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(grid));
  header.code = static_cast<UINT>(NM_DBLCLK);
  ::SendMessageA(::GetParent(grid), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The click that opened an editor also places its caret.
void RepeatClick(HWND window) {
  // The position is taken now, but the messages are posted, so they are handled after the editor
  // has finished its set-up; the click then replaces a select-all with a caret. The button-up must
  // follow, or the control would go on tracking the mouse.
  POINT pt{0, 0};
  ::GetCursorPos(&pt);
  ::ScreenToClient(window, &pt);
  ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  ::PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// Sets the colour both for text typed later and for the current selection. The zero effects
// matter: they switch off the automatic colour, which would otherwise win over crTextColor.
void ApplyTextColour(CRichEditCtrl& edit, COLORREF colour) {
  CHARFORMAT cf{};
  cf.dwMask = CFM_COLOR;
  cf.dwEffects = 0;
  cf.crTextColor = colour;
  edit.SetDefaultCharFormat(cf);
  edit.SetSelectionCharFormat(cf);
}

// The high bit of the key state means held down, and it makes the SHORT negative.
bool ShiftHeld() { return ::GetKeyState(VK_SHIFT) < 0; }

// Dispatches the key at once; the caller then returns TRUE, so the framework neither offers it to
// the dialog nor dispatches it a second time.
void ForwardNow(MSG* pMsg) {
  ::TranslateMessage(pMsg);
  ::DispatchMessageA(pMsg);
}

}  // namespace

// Text editor

BEGIN_MESSAGE_MAP(CCellTextEditor, CRichEditCtrl)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CCellTextEditor::CCellTextEditor(int row, int column, LPCTSTR initialText, BOOL clickThrough)
    : m_clickThrough(clickThrough ? 1 : 0),
      m_row(row),
      m_column(column),
      m_initialText(initialText ? initialText : "") {}

// Needs an editor made with new: on failure it deletes itself, so the caller must not touch the
// pointer after FALSE. On success the whole text is selected, so typing replaces it, unless the
// repeated click then places a caret.
BOOL CCellTextEditor::CreateEditor(DWORD style, const RECT& rect, CWnd* grid, UINT id) {
  if (!Create(style, rect, grid, id)) {
    delete this;
    return FALSE;
  }
  SendMessage(WM_SETFONT, static_cast<WPARAM>(grid->SendMessage(WM_GETFONT)), FALSE);
  SetWindowText(m_initialText);
  SetFocus();
  SetSel(0, -1);
  if (m_clickThrough) RepeatClick(m_hWnd);
  return TRUE;
}

// A null text means the window's present text. Text equal to the initial one sends nothing, so
// merely passing through a cell does not reach the grid as an edit.
void CCellTextEditor::Commit(LPCTSTR text) {
  CString now;
  if (text)
    now = text;
  else
    GetWindowText(now);
  if (now == m_initialText) return;
  SendEndEdit(::GetParent(m_hWnd), m_row, m_column, now);
}

void CCellTextEditor::CommitAndClose(int moveCode) {
  if (m_closing) return;
  Commit();
  // The grid handle and the cell are copied while the object still exists, because the move
  // message after DestroyWindow can use only locals.
  HWND grid = ::GetParent(m_hWnd);
  int cell[2] = {m_row, m_column};
  // Set before the focus moves: SetFocus calls OnKillFocus at once, and that would otherwise start
  // closing a second time.
  m_closing = true;
  if (::GetFocus() == m_hWnd) ::SetFocus(grid);
  DestroyWindow();  // the object is gone from here on
  // Sent last, when this editor is gone, so the grid is free to open one on the next cell. A
  // negative code means stay; the cell array is valid only during the call.
  if (moveCode >= 0)
    ::SendMessageA(grid, UM_GRID_MOVEEDIT, static_cast<WPARAM>(moveCode), reinterpret_cast<LPARAM>(cell));
}

BOOL CCellTextEditor::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd != m_hWnd || pMsg->message != WM_KEYDOWN) return FALSE;
  LONG start = 0, end = 0;
  GetSel(start, end);
  switch (pMsg->wParam) {
    case VK_ESCAPE:
      CommitAndClose(-1);
      return TRUE;
    case VK_LEFT:
      // Left leaves the cell only from a bare caret before the first character; with a selection,
      // or further in, it stays an ordinary caret key.
      if (start == 0 && end == 0) {
        CommitAndClose(GRID_MOVE_LEFT);
        return TRUE;
      }
      break;
    case VK_RIGHT:
      // In the text 120 a caret at 3 equals the length, so Right moves to the next cell; at 2, or
      // with text selected, it moves within the text.
      if (start == end && end == GetTextLength()) {
        CommitAndClose(GRID_MOVE_RIGHT);
        return TRUE;
      }
      break;
    case VK_UP:
      CommitAndClose(GRID_MOVE_UP);
      return TRUE;
    case VK_DOWN:
      CommitAndClose(GRID_MOVE_DOWN);
      return TRUE;
    default:
      break;
  }
  // Keys the dialog would otherwise take for itself (default button, tab order, accelerators) stay the editor's.
  const WPARAM key = pMsg->wParam;
  if (::GetKeyState(VK_CONTROL) != 0 || key == VK_TAB || key == VK_RETURN || key == VK_LEFT || key == VK_RIGHT ||
      key == VK_DELETE) {
    ForwardNow(pMsg);
    return TRUE;
  }
  return FALSE;
}

// Tab and Return arrive as characters because PreTranslateMessage dispatches their key-downs
// itself instead of leaving them to the dialog. After CommitAndClose or the focus change the
// object may be gone, so both branches return at once.
void CCellTextEditor::OnChar(UINT nChar, UINT, UINT) {
  if (nChar == '\t') {
    CommitAndClose(ShiftHeld() ? GRID_MOVE_PREVIOUS : GRID_MOVE_NEXT);
    return;
  }
  if (nChar == '\r') {
    // Losing the focus commits and closes.
    ::SetFocus(::GetParent(m_hWnd));
    return;
  }
  // The control must take the character first, since GrowToText reads the text back from the
  // window.
  Default();
  GrowToText();
}

void CCellTextEditor::GrowToText() {
  CWnd* grid = GetParent();
  CString text;
  GetWindowText(text);
  CClientDC dc(grid);
  // Measured in the grid's font, which CreateEditor also gave the editor. The old font goes back
  // before the device context is released.
  HGDIOBJ old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(grid->SendMessage(WM_GETFONT)));
  const int width = dc.GetTextExtent(text).cx;
  dc.SelectObject(old);
  CRect r;
  GetWindowRect(&r);
  grid->ScreenToClient(&r);
  // Five pixels are kept beside the text: a 60 pixel text needs 65, so an editor 70 wide is left
  // alone. The editor does not shrink when text is deleted.
  if (r.Width() >= width + 5) return;
  CRect client;
  grid->GetClientRect(&client);
  r.right = std::max<LONG>(r.left + width + 5, client.right);
  MoveWindow(&r);
}

void CCellTextEditor::OnKillFocus(CWnd* pNewWnd) {
  CRichEditCtrl::OnKillFocus(pNewWnd);
  // While CommitAndClose is moving the focus the flag is set and nothing happens here. Otherwise
  // the object is destroyed by this call, so nothing may follow it.
  if (!m_closing) CommitAndClose(-1);
}

// Editable field of the drop list

BEGIN_MESSAGE_MAP(CDropListEdit, CRichEditCtrl)
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDBLCLK()
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedSelection)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedSelection)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
END_MESSAGE_MAP()

void CDropListEdit::Start() {
  if (m_clickThrough) RepeatClick(m_hWnd);
  // A rich edit sends no EN_CHANGE until asked. OnCreate fills in the initial text before calling
  // Start, so that text does not set off completion.
  SetEventMask(ENM_CHANGE | ENM_KEYEVENTS);
}

BOOL CDropListEdit::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd != m_hWnd || pMsg->message != WM_KEYDOWN || !m_owner) return FALSE;
  switch (pMsg->wParam) {
    case VK_BACK:
    case VK_DELETE:
      // Tells OnChange that the coming change is a deletion; FALSE lets the key travel on to the
      // control.
      m_deleting = 1;
      return FALSE;
    case VK_UP:
      // Steps from the owner's current choice; SelectChoice ignores an index outside the list, so
      // the arrows stop at both ends.
      m_owner->SelectChoice(m_owner->m_currentChoice - 1);
      return TRUE;
    case VK_DOWN:
      m_owner->SelectChoice(m_owner->m_currentChoice + 1);
      return TRUE;
    default:
      ForwardNow(pMsg);
      return TRUE;
  }
}

// Completes typed text from the choices. With the choice Apple, typing ap finds it, the field
// becomes Apple and SetSel(2, -1) selects ple, so the next character typed replaces the proposed
// rest. The choice's own spelling replaces the typed case.
void CDropListEdit::OnChange() {
  if (m_completing || !m_owner || !m_owner->m_autoComplete) return;
  // What Backspace or Delete removed is not completed again.
  if (m_deleting) {
    m_deleting = 0;
    return;
  }
  CString text;
  GetWindowText(text);
  m_lastText = text;
  const int typed = text.GetLength();
  if (typed == 0) return;
  const int found = m_owner->FindPrefix(-1, text);
  if (found < 0) return;
  const CString& choice = m_owner->m_choices->GetAt(found);
  if (choice == text) return;
  // SetWindowText raises EN_CHANGE again; the flag makes that inner call return at once.
  m_completing = true;
  SetWindowText(choice);
  SetSel(typed, -1);
  m_completing = false;
}

void CDropListEdit::OnKillFocus(CWnd* pNewWnd) {
  CRichEditCtrl::OnKillFocus(pNewWnd);
  if (!m_owner || m_owner->IsClosing()) return;
  // Focus moving to the editor itself, to one of its children or to its open list is still the
  // same edit.
  if (pNewWnd && m_owner->Owns(pNewWnd->m_hWnd)) return;
  CString text;
  GetWindowText(text);
  // This field is a member of the owner, and Close destroys the owner, so the last steps use only
  // locals.
  CDropListCellEditor* owner = m_owner;
  owner->SendMessage(UM_EDITOR_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
  owner->Commit(text);
  owner->Close();
}

void CDropListEdit::OnLButtonDblClk(UINT, CPoint) {
  if (m_owner) SendGridDoubleClick(m_owner->Grid()->m_hWnd);
}

void CDropListEdit::OnUpdateNeedSelection(CCmdUI* pCmdUI) {
  LONG start = 0, end = 0;
  GetSel(start, end);
  pCmdUI->Enable(start != end);
}

// Read-only text of the drop list

BEGIN_MESSAGE_MAP(CDropListStatic, CStatic)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CDropListStatic::CDropListStatic() : m_textColour(::GetSysColor(COLOR_WINDOWTEXT)) {}

// Keys sent to the text window are judged by the owner's HandleKey, which declines messages other
// than key-down and character.
BOOL CDropListStatic::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd != m_hWnd || !m_owner) return FALSE;
  return m_owner->HandleKey(pMsg) ? TRUE : FALSE;
}

BOOL CDropListStatic::OnEraseBkgnd(CDC* pDC) {
  CRect r;
  GetClientRect(&r);
  pDC->FillSolidRect(&r, ::GetSysColor(COLOR_WINDOW));
  return TRUE;
}

void CDropListStatic::OnPaint() {
  CPaintDC dc(this);
  CString text;
  GetWindowText(text);
  HGDIOBJ old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
  // OnEraseBkgnd has already filled the window colour, so the text is drawn without a background
  // of its own.
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_textColour);
  dc.TextOut(0, 0, text);
  dc.SelectObject(old);
}

void CDropListStatic::OnKillFocus(CWnd* pNewWnd) {
  CStatic::OnKillFocus(pNewWnd);
  if (!m_owner || m_owner->IsClosing()) return;
  if (pNewWnd && m_owner->Owns(pNewWnd->m_hWnd)) return;
  m_owner->CommitAndClose(-1);
}

// List of choices

BEGIN_MESSAGE_MAP(CDropListBox, CListBox)
ON_WM_LBUTTONUP()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CDropListBox::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd != m_hWnd || pMsg->message != WM_KEYDOWN || !m_owner) return FALSE;
  if (pMsg->wParam == VK_RETURN) {
    Pick();
    return TRUE;
  }
  if (pMsg->wParam == VK_ESCAPE) {
    // Set before the focus moves, or the list's OnKillFocus would take the change for the end of
    // the list and close it from inside this step. The field's text stays as it was.
    m_closing = true;
    m_owner->SetFocus();
    m_owner->RepaintButton();
    CloseList();
    return TRUE;
  }
  return FALSE;
}

// Takes the index and a copy of the text while the list window still exists, returns the focus to
// the editor, then hands both over. With nothing selected the list just closes. The edit itself
// goes on and is committed later.
void CDropListBox::Pick() {
  CDropListCellEditor* owner = m_owner;
  const int index = GetCurSel();
  CString text;
  if (index >= 0) GetText(index, text);
  m_closing = true;
  owner->SetFocus();
  owner->RepaintButton();
  if (index >= 0)
    owner->SendMessage(UM_EDITOR_SETTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
  CloseList();
}

// The flag covers DestroyWindow, which takes the focus from the list and so calls OnKillFocus. It
// is cleared afterwards because the same list object is created again by the next OpenList, and
// the button is repainted to look closed.
void CDropListBox::CloseList() {
  m_closing = true;
  if (m_hWnd) DestroyWindow();
  m_closing = false;
  if (m_owner) m_owner->RepaintButton();
}

void CDropListBox::OnLButtonUp(UINT nFlags, CPoint point) {
  // The base class finishes its own mouse handling first, so Pick reads the final selection.
  CListBox::OnLButtonUp(nFlags, point);
  if (!m_closing) Pick();
}

void CDropListBox::OnKillFocus(CWnd* pNewWnd) {
  CListBox::OnKillFocus(pNewWnd);
  if (m_closing) return;
  // The selection is saved before CloseList, since afterwards there is no window to ask. A null
  // new focus, as when another program is activated, counts as elsewhere and ends the edit.
  m_lastSelection = GetCurSel();
  if (m_lastSelection >= 0) GetText(m_lastSelection, m_lastText);
  CDropListCellEditor* owner = m_owner;
  const HWND newFocus = pNewWnd ? pNewWnd->m_hWnd : nullptr;
  CloseList();
  // The focus went elsewhere than the editor: the edit ends as it would had the field lost it.
  if (owner && !owner->IsClosing() && !owner->Owns(newFocus)) owner->CommitAndClose(-1);
}

// Drop-list editor

BEGIN_MESSAGE_MAP(CDropListCellEditor, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(UM_EDITOR_SETTEXT, OnEditorSetText)
END_MESSAGE_MAP()

CDropListCellEditor::CDropListCellEditor(int row, int column, LPCTSTR initialText, CStringArray* choices, BOOL editable,
                                         BOOL clickThrough)
    : m_clickThrough(clickThrough ? 1 : 0),
      m_editable(editable ? 1 : 0),
      m_buttonWidth(::GetSystemMetrics(SM_CXHSCROLL)),
      m_row(row),
      m_column(column),
      m_initialText(initialText ? initialText : ""),
      m_choices(choices),
      m_textColour(::GetSysColor(COLOR_WINDOWTEXT)) {
  // The system's own combo arrow; should it fail to load, OnPaint draws the button without a
  // picture.
  m_buttonBitmap.Attach(::LoadBitmapA(nullptr, MAKEINTRESOURCE(OBM_COMBO)));
}

CDropListCellEditor::~CDropListCellEditor() {
  // The editor owns the array of choices: the caller passes one made with new and must not delete
  // it or share it between editors.
  if (m_choices) {
    m_choices->RemoveAll();
    delete m_choices;
  }
}

BOOL CDropListCellEditor::CreateEditor(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Without CS_DBLCLKS the window would get no double-click messages, and OnLButtonDblClk would
  // not run.
  LPCTSTR wndClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
  if (!CreateEx(0, wndClass, "", style | WS_CHILD, rect, parent, id)) {
    delete this;
    return FALSE;
  }
  SetFocus();
  return TRUE;
}

HFONT CDropListCellEditor::GridFont() const {
  CWnd* grid = Grid();
  return grid ? reinterpret_cast<HFONT>(grid->SendMessage(WM_GETFONT)) : nullptr;
}

bool CDropListCellEditor::Owns(HWND window) const {
  if (!window || !m_hWnd) return false;
  // The list is tested by itself because OpenList makes it a child of the grid, so IsChild does
  // not find it under the editor.
  return window == m_hWnd || ::IsChild(m_hWnd, window) || (m_list.m_hWnd && window == m_list.m_hWnd);
}

CString CDropListCellEditor::FieldText() const {
  CString text;
  if (m_editable) {
    if (m_edit.m_hWnd) m_edit.GetWindowText(text);
  } else if (m_static.m_hWnd) {
    m_static.GetWindowText(text);
  }
  return text;
}

CRect CDropListCellEditor::ButtonRect() const {
  CRect r;
  GetClientRect(&r);
  // With a 17 pixel button a 100 pixel editor has its button from 83 to 100. In an editor 10 wide
  // the left edge stops at 0, so the button takes it all and the field gets no width.
  r.left = std::max<LONG>(r.left, r.right - m_buttonWidth);
  return r;
}

void CDropListCellEditor::RepaintButton() {
  if (!m_hWnd) return;
  const CRect r = ButtonRect();
  // No erase is asked for, because OnPaint fills the whole button rectangle itself.
  InvalidateRect(&r, FALSE);
}

int CDropListCellEditor::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CRect field;
  GetClientRect(&field);
  field.right = std::max<LONG>(field.left, field.right - m_buttonWidth);
  // The font is looked for in turn: one set on the editor, the window's answer to WM_GETFONT, then
  // the grid's font, so the field matches the cell.
  HFONT font = m_font ? m_font : reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  if (!font) font = GridFont();
  // The ids follow the editor's own: plus 1 for the field, plus 2 for the list.
  const UINT fieldId = static_cast<UINT>(GetDlgCtrlID()) + 1;
  if (m_editable) {
    m_edit.m_owner = this;
    m_edit.m_clickThrough = m_clickThrough;
    if (!m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, field, this, fieldId)) return -1;
    m_edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    m_edit.SetWindowText(m_initialText);
    ApplyTextColour(m_edit, m_textColour);
    m_edit.Start();
  } else {
    m_static.m_owner = this;
    m_static.m_textColour = m_textColour;
    if (!m_static.Create(m_initialText, WS_CHILD | WS_VISIBLE, field, this, fieldId)) return -1;
    m_static.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  // Gives -1 when the initial text is not among the choices; Down then goes to choice 0, and Up
  // does nothing.
  m_currentChoice = FindChoice(-1, m_initialText);
  return 0;
}

void CDropListCellEditor::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  CWnd* field = m_editable ? static_cast<CWnd*>(&m_edit) : static_cast<CWnd*>(&m_static);
  if (field->m_hWnd) field->MoveWindow(0, 0, std::max(0, cx - m_buttonWidth), cy);
}

BOOL CDropListCellEditor::OnEraseBkgnd(CDC* pDC) {
  CRect r;
  GetClientRect(&r);
  pDC->FillSolidRect(&r, ::GetSysColor(COLOR_WINDOW));
  return TRUE;
}

void CDropListCellEditor::OnPaint() {
  CPaintDC dc(this);
  CRect r = ButtonRect();
  dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
  BITMAP info{};
  if (m_buttonBitmap.m_hObject && ::GetObjectA(m_buttonBitmap.m_hObject, sizeof info, &info)) {
    HDC memory = ::CreateCompatibleDC(dc.m_hDC);
    // The bitmap is selected out again before the memory context is deleted, so that it can be
    // selected at the next paint.
    HGDIOBJ old = ::SelectObject(memory, m_buttonBitmap.m_hObject);
    const int x = r.left + (r.Width() - info.bmWidth) / 2;
    const int y = r.top + (r.Height() - info.bmHeight) / 2;
    ::BitBlt(dc.m_hDC, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
  }
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const bool open = IsListOpen();
  if (!m_flatLook) {
    // The light and dark colours change places while the list is open, which makes the button look
    // pressed. The flat look has only the single edge drawn last.
    dc.Draw3dRect(&r, open ? ::GetSysColor(COLOR_3DDKSHADOW) : ::GetSysColor(COLOR_3DLIGHT),
                  open ? ::GetSysColor(COLOR_3DLIGHT) : ::GetSysColor(COLOR_3DDKSHADOW));
    r.DeflateRect(1, 1);
  }
  dc.Draw3dRect(&r, open ? shadow : light, open ? light : shadow);
}

void CDropListCellEditor::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  // Only the editable form passes the focus on; the read-only one keeps it here, and its keys go
  // through PreTranslateMessage.
  if (m_edit.m_hWnd) m_edit.SetFocus();
}

void CDropListCellEditor::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  if (m_closing) return;
  // A cancelled edit closes wherever the focus went; otherwise a move to the field or the open
  // list leaves the editor standing.
  if (!m_cancelled && pNewWnd && Owns(pNewWnd->m_hWnd)) return;
  if (m_cancelled)
    Close();
  else
    CommitAndClose(-1);
}

// Expects choices to exist, as OnLButtonDown has checked. The list is a child of the grid, not of
// the editor, since a child would be clipped to the cell; its rectangle is therefore in grid
// co-ordinates, directly below the editor.
void CDropListCellEditor::OpenList() {
  CWnd* grid = Grid();
  CClientDC measure(grid);
  HGDIOBJ old = measure.SelectObject(reinterpret_cast<HGDIOBJ>(GridFont()));
  const int itemHeight = measure.GetTextExtent("X", 1).cy + 3;
  measure.SelectObject(old);
  const int count = static_cast<int>(m_choices->GetSize());
  int height = std::min((count + 1) * itemHeight, 100);
  if (height == 0) height = 20;
  CRect r;
  GetWindowRect(&r);
  grid->ScreenToClient(&r);
  const CRect listRect(r.left, r.bottom, r.right, r.bottom + height);
  m_list.m_owner = this;
  // The list keeps the order the grid gave, so a picked entry's position is its choice index.
  if (!m_list.Create(WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, listRect, grid, GetDlgCtrlID() + 2)) return;
  m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GridFont()), FALSE);
  for (int i = 0; i < count; ++i) m_list.AddString(m_choices->GetAt(i));
  // Replaces the estimate used for creation by the list's real item height. Three items of 13 give
  // 39, and with 2 for the border 41; ten would give 130, are cut to 100 and scroll within 102.
  const int inner = std::min(m_list.GetItemHeight(0) * count, 100);
  // Created hidden and shown only when filled, above the other children of the grid.
  m_list.SetWindowPos(&wndTop, listRect.left, listRect.top, listRect.Width(), inner + 2, SWP_SHOWWINDOW);
  // A text that is not in the list gives -1, and SetCurSel(-1) leaves nothing selected.
  m_list.SetCurSel(m_list.FindStringExact(-1, FieldText()));
  m_list.SetFocus();
}

void CDropListCellEditor::OnLButtonDown(UINT nFlags, CPoint point) {
  const bool haveChoices = m_choices && m_choices->GetSize() > 0;
  // A click on the button opens or closes the list, and a click elsewhere in the editor closes it.
  // Closing destroys the focused window, so the focus is fetched back each time.
  if (haveChoices && ButtonRect().PtInRect(point)) {
    if (!IsListOpen()) {
      OpenList();
    } else {
      m_list.CloseList();
      SetFocus();
    }
  } else if (IsListOpen()) {
    m_list.CloseList();
    SetFocus();
  }
  RepaintButton();
  CWnd::OnLButtonDown(nFlags, point);
}

void CDropListCellEditor::OnLButtonDblClk(UINT, CPoint) { SendDoubleClick(); }

void CDropListCellEditor::SendDoubleClick() { SendGridDoubleClick(Grid()->m_hWnd); }

LRESULT CDropListCellEditor::OnEditorSetText(WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(wParam);
  // A negative index changes the text only; HandleKey passes -1 because SearchInitial has already
  // set the current choice.
  if (index >= 0) m_currentChoice = index;
  const CString text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : "";
  if (m_editable) {
    if (m_edit.m_hWnd) {
      // Keeps the field's OnChange from treating a chosen text as typed and completing it.
      m_edit.m_completing = true;
      m_edit.SetWindowText(text);
      m_edit.m_completing = false;
    }
  } else if (m_static.m_hWnd) {
    m_static.SetWindowText(text);
    m_static.Invalidate();
  }
  return 1;
}

void CDropListCellEditor::SelectChoice(int index) {
  // There is no wrapping: with three choices and the last one current, Down asks for index 3 and
  // nothing changes.
  if (!m_choices || index < 0 || index >= m_choices->GetSize()) return;
  const CString text = m_choices->GetAt(index);
  OnEditorSetText(static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
}

// Looks for an exact match, with case, from start on; a negative start means the beginning. Empty
// choices are not matched.
int CDropListCellEditor::FindChoice(int start, LPCTSTR text) const {
  if (!m_choices || !text) return -1;
  for (int i = std::max(start, 0); i < m_choices->GetSize(); ++i) {
    const CString& choice = m_choices->GetAt(i);
    if (!choice.IsEmpty() && choice == text) return i;
  }
  return -1;
}

// Ignores case and returns the first match in the grid's order. An empty text would match the
// first choice, so OnChange returns before asking for one.
int CDropListCellEditor::FindPrefix(int start, LPCTSTR text) const {
  if (!m_choices || !text) return -1;
  const int length = static_cast<int>(strlen(text));
  for (int i = std::max(start, 0); i < m_choices->GetSize(); ++i) {
    const CString& choice = m_choices->GetAt(i);
    if (choice.GetLength() >= length && choice.Left(length).CompareNoCase(text) == 0) return i;
  }
  return -1;
}

// Searches from the current choice to the end, then from the beginning up to it, comparing with
// case. With Ann, Bob, Ben and Ben current, A finds nothing from index 2 on, wraps and makes 0
// current. An empty result means no match and leaves the current choice alone.
CString CDropListCellEditor::SearchInitial(char c) {
  if (!m_choices) return CString();
  const int count = static_cast<int>(m_choices->GetSize());
  auto starts = [&](int i) {
    const CString& choice = m_choices->GetAt(i);
    return !choice.IsEmpty() && choice.GetAt(0) == c;
  };
  for (int i = std::max(m_currentChoice, 0); i < count; ++i) {
    if (starts(i)) {
      m_currentChoice = i;
      return m_choices->GetAt(i);
    }
  }
  for (int i = 0; m_currentChoice > 0 && i < m_currentChoice && i < count; ++i) {
    if (starts(i)) {
      m_currentChoice = i;
      return m_choices->GetAt(i);
    }
  }
  return CString();
}

void CDropListCellEditor::Commit(LPCTSTR text) {
  const CString now = text ? CString(text) : FieldText();
  if (now == m_initialText) return;
  // Remembering the sent text keeps a second commit quiet: Return commits, and the loss of focus
  // that follows commits again.
  m_initialText = now;
  SendEndEdit(Grid()->m_hWnd, m_row, m_column, m_cancelled ? nullptr : static_cast<LPCTSTR>(now));
}

void CDropListCellEditor::Close() {
  if (m_closing) return;
  m_closing = true;
  HWND grid = Grid()->m_hWnd;
  // The focus is handed to the grid before the windows go, and m_closing, already set, keeps the
  // focus handlers from ending the edit twice.
  if (Owns(::GetFocus())) ::SetFocus(grid);
  // Being a child of the grid, the list would not be destroyed together with the editor.
  if (m_list.m_hWnd) m_list.CloseList();
  DestroyWindow();  // the object is gone from here on
}

void CDropListCellEditor::CommitAndClose(int moveCode) {
  if (m_closing) return;
  Commit();
  // Copied before Close, after which the object no longer exists; the move message needs only
  // these locals.
  HWND grid = Grid()->m_hWnd;
  int cell[2] = {m_row, m_column};
  Close();
  if (moveCode >= 0)
    ::SendMessageA(grid, UM_GRID_MOVEEDIT, static_cast<WPARAM>(moveCode), reinterpret_cast<LPARAM>(cell));
}

void CDropListCellEditor::CancelEdit() {
  // Only marks the edit; the loss of focus caused by the next line ends it, and Commit then sends
  // a null text instead of the field's.
  m_cancelled = 1;
  Grid()->SetFocus();
}

bool CDropListCellEditor::HandleKey(MSG* pMsg) {
  const UINT message = pMsg->message;
  if (message != WM_KEYDOWN && message != WM_CHAR) return false;
  const WPARAM key = pMsg->wParam;
  const bool down = message == WM_KEYDOWN;
  if (down && key == VK_UP) {
    SelectChoice(m_currentChoice - 1);
    return true;
  }
  if (down && key == VK_DOWN) {
    SelectChoice(m_currentChoice + 1);
    return true;
  }
  if ((down && key == VK_TAB) || (!down && key == '\t')) {
    CommitAndClose(ShiftHeld() ? GRID_MOVE_PREVIOUS : GRID_MOVE_NEXT);
    return true;
  }
  if ((down && key == VK_RETURN) || (!down && key == '\r')) {
    // The focus change ends the editor through its focus handler, so the function must return
    // straight after it.
    Commit();
    Grid()->SetFocus();
    return true;
  }
  // The character form, 0x1B, serves the editable field, whose Escape reaches this function as
  // WM_CHAR.
  if ((down && key == VK_ESCAPE) || (!down && key == 0x1B)) {
    CancelEdit();
    return true;
  }
  // Read-only text has no caret to move, so both arrows leave the cell at once.
  if (down && (key == VK_LEFT || key == VK_RIGHT)) {
    CommitAndClose(key == VK_LEFT ? GRID_MOVE_LEFT : GRID_MOVE_RIGHT);
    return true;
  }
  ForwardNow(pMsg);
  // A letter key comes twice: the key-down carries the capital letter whatever the Shift state,
  // and the WM_CHAR made by ForwardNow carries the real character. Choices beginning with either
  // case can thus be found.
  if (!m_editable) {
    const char c = static_cast<char>(key & 0xFF);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      const CString found = SearchInitial(c);
      if (!found.IsEmpty())
        OnEditorSetText(static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(found)));
    }
  }
  return true;
}

BOOL CDropListCellEditor::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_CHAR) return FALSE;
  // Messages reach this window after its children have declined them, so keys meant for the open
  // list must be told apart by their window handle.
  if (pMsg->hwnd != m_hWnd && !(m_editable && pMsg->hwnd == m_edit.m_hWnd)) return FALSE;
  // The editable field takes every key-down first; what it leaves (Backspace, Delete) takes the normal path.
  if (m_editable && pMsg->message == WM_KEYDOWN) return FALSE;
  // For the editable field only characters get this far: Tab, Return and Escape, whose key-downs
  // CDropListEdit dispatched itself, come back as WM_CHAR and are acted on here.
  return HandleKey(pMsg) ? TRUE : FALSE;
}
