// A report list with an icon per row and a right-click menu, whose commands, double-clicks and Delete key reach the
// dialog as command notifications carrying the list's identifier.
#include "ui/IconListCtrl.h"

#include <cmath>

#include "foundation/DialogItemText.h"
#include "foundation/TextUtils.h"

// Setup fills the image list, attaches it, then adds columns and rows; the icon numbers AddIcon
// returns are what AddItem takes. A right-click opens the popup with this list as its owner, so a
// chosen command comes back here as WM_COMMAND. The command handlers in the map pass it on through
// NotifyParent, which double-clicks and the Delete key use too. A menu entry therefore reaches the
// dialog only if its command identifier is one of the NOTIFY_ codes mapped here.
BEGIN_MESSAGE_MAP(CIconListCtrl, CListCtrl)
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
ON_COMMAND(NOTIFY_DOUBLE_CLICK, OnOpenCommand)
ON_COMMAND(NOTIFY_DELETE, OnDeleteCommand)
ON_COMMAND(NOTIFY_COMMAND_2, OnCommand2)
ON_COMMAND(NOTIFY_COMMAND_3, OnCommand3)
ON_COMMAND(NOTIFY_COMMAND_4, OnCommand4)
END_MESSAGE_MAP()

CIconListCtrl::CIconListCtrl() { LoadContextMenu201(m_contextMenu); }

CIconListCtrl::~CIconListCtrl() = default;

// Images, columns and rows

void CIconListCtrl::CreateImageList(int width, int height, int initial, int grow) {
  // Any earlier list goes first, since Create needs an empty object; icon numbers handed out
  // before are void afterwards.
  m_images.DeleteImageList();
  m_images.Create(width, height, ILC_COLOR24, initial, grow);
  // Set before icons are added: the list has no mask, so an icon's transparent parts are filled
  // with this colour.
  m_images.SetBkColor(GetSysColor(COLOR_WINDOW));
}

int CIconListCtrl::AddIcon(UINT iconId) {
  HICON icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(iconId));
  // The image list keeps its own copy of the shared icon. The -1 of a failure can go straight to
  // AddItem, which then sets no image.
  return icon ? m_images.Add(icon) : -1;
}

void CIconListCtrl::AttachImageList(BYTE small) {
  // The image list stays this object's: the list must not destroy it with its window.
  ModifyStyle(0, LVS_SHAREIMAGELISTS);
  // Report view takes its row icons from the small list.
  SetImageList(&m_images, small ? LVSIL_SMALL : LVSIL_NORMAL);
}

int CIconListCtrl::AddColumnRes(UINT titleId, double fraction) {
  char title[SHORT_STRING_SIZE];
  LoadStringTo(titleId, title);
  CRect outer;
  GetWindowRect(&outer);
  // The fraction is of the whole window's width, borders included: 0.25 of 300 pixels gives 75.
  const int width = static_cast<int>(std::lround(outer.Width() * fraction));
  const int column = InsertColumn(m_columnCount, title, LVCFMT_LEFT, width);
  // Counted only on success, so a failed insertion leaves no gap in the column numbers.
  if (column >= 0) ++m_columnCount;
  return column;
}

int CIconListCtrl::AddItem(const char* text, int image) {
  const UINT mask = image == -1 ? LVIF_TEXT : LVIF_TEXT | LVIF_IMAGE;
  return CListCtrl::InsertItem(mask, GetItemCount(), text, 0, 0, image, 0);
}

BOOL CIconListCtrl::SetItemText(int row, int column, const char* text) {
  return CListCtrl::SetItemText(row, column, text);
}

BOOL CIconListCtrl::SetItemTextRes(int row, int column, UINT stringId) {
  char text[SHORT_STRING_SIZE];
  LoadStringTo(stringId, text);
  return SetItemText(row, column, text);
}

bool CIconListCtrl::IsItemSelected(int row) const { return (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0; }

// With several rows selected this is the topmost; -1 when there is none.
int CIconListCtrl::GetSelectedItem() const { return GetNextItem(-1, LVNI_SELECTED); }

// The context menu

void CIconListCtrl::AddMenuItem(UINT commandId, UINT stringId) {
  char text[SHORT_STRING_SIZE];
  LoadStringTo(stringId, text);
  if (CMenu* popup = m_contextMenu.GetSubMenu(0)) popup->AppendMenu(MF_STRING, commandId, text);
  // From here on PreTranslateMessage takes the right button away from the list.
  m_contextMenuActive = 1;
}

void CIconListCtrl::OpenContextMenu(CPoint client) {
  if (GetSelectedItem() < 0) return;
  CMenu* popup = m_contextMenu.GetSubMenu(0);
  if (!popup) return;
  ClientToScreen(&client);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, client.x, client.y, this);
}

BOOL CIconListCtrl::PreTranslateMessage(MSG* pMsg) {
  // With the menu on, the right button belongs to the menu: its press opens it over the selected row and neither
  // the press nor the release reaches the list.
  if (m_contextMenuActive && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    if (pMsg->message == WM_RBUTTONDOWN) {
      CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
      // A press on a child window carries that child's co-ordinates, while OpenContextMenu expects
      // the list's.
      if (pMsg->hwnd != m_hWnd) ::MapWindowPoints(pMsg->hwnd, m_hWnd, &point, 1);
      OpenContextMenu(point);
      return TRUE;
    }
    if (pMsg->message == WM_RBUTTONUP) return TRUE;
  }
  return CListCtrl::PreTranslateMessage(pMsg);
}

void CIconListCtrl::OnRButtonDown(UINT flags, CPoint point) {
  // The list handles the press first, so OpenContextMenu tests the selection as the press left it.
  CListCtrl::OnRButtonDown(flags, point);
  OpenContextMenu(point);
}

// Notifications

void CIconListCtrl::NotifyParent(UINT code) {
  CWnd* parent = GetParent();
  if (!parent) return;
  // Sent, not posted: the parent has dealt with it before this returns.
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

void CIconListCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
  CListCtrl::OnLButtonDblClk(flags, point);
  NotifyParent(NOTIFY_DOUBLE_CLICK);
}

void CIconListCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CListCtrl::OnKeyDown(key, repeat, flags);
  if (key == VK_DELETE && GetSelectedItem() >= 0) NotifyParent(NOTIFY_DELETE);
}

void CIconListCtrl::OnOpenCommand() { NotifyParent(NOTIFY_DOUBLE_CLICK); }
void CIconListCtrl::OnDeleteCommand() { NotifyParent(NOTIFY_DELETE); }
void CIconListCtrl::OnCommand2() { NotifyParent(NOTIFY_COMMAND_2); }
void CIconListCtrl::OnCommand3() { NotifyParent(NOTIFY_COMMAND_3); }
void CIconListCtrl::OnCommand4() { NotifyParent(NOTIFY_COMMAND_4); }
