// The menu bar: buttons from the frame's menu, the maximised child's buttons, opening menus with the mouse,
// mnemonics and arrow keys, and its place in the frame's layout.
#include "ui/OrvMenuBar.h"

#include <functional>

#include "foundation/LinkedList.h"
#include "foundation/TextUtils.h"
#include "ui/CommandBarMaps.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvPopupMenu.h"
#include "ui/ToolbarMenuButton.h"

#include "resources/shared.h"
IMPLEMENT_SERIAL(COrvMenuBar, COrvToolBar, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kOpenMenuMessage = WM_USER + 0x130;  // wParam: index of the menu button to open with its first item
constexpr UINT kCaptionTextId = 6;

}  // namespace

BEGIN_MESSAGE_MAP(COrvMenuBar, COrvToolBar)
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KILLFOCUS()
ON_MESSAGE(kOpenMenuMessage, OnOpenMenuMessage)
END_MESSAGE_MAP()

COrvMenuBar::COrvMenuBar() = default;

// The IsMenu test covers a current menu whose handle was already destroyed elsewhere.
COrvMenuBar::~COrvMenuBar() {
  RemoveAllButtons();
  if (m_hMenu && ::IsMenu(m_hMenu)) ::DestroyMenu(m_hMenu);
}

BOOL COrvMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // Set before the base class creates the window, because OnCreate runs during that call and reads
  // m_frame.
  m_frame = pParentWnd;
  return COrvToolBar::Create(pParentWnd, dwStyle, nID);
}

int COrvMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Returning -1 makes the window creation fail, and the bar is then not attached to the frame's
  // bar manager.
  if (COrvToolBar::OnCreate(lpCreateStruct) == -1) return -1;
  if (auto* frame = dynamic_cast<COrvMDIFrameWnd*>(m_frame)) frame->m_barManager.AttachMenuBar(this);
  char caption[64] = "";
  if (::LoadStringA(AfxGetResourceHandle(), kCaptionTextId, caption, sizeof caption) > 0) SetWindowText(caption);
  return 0;
}

// Building

void COrvMenuBar::CreateFromMenu(HMENU menu, BOOL makeDefault, BOOL saveCurrent) {
  // The old menu's buttons are kept under its own handle, so this has to happen before m_hMenu is
  // replaced.
  if (saveCurrent && m_hMenu) g_menuStates.SaveMenuState(m_hMenu, this);
  const BOOL wasMaximized = m_maximizedMode;
  if (wasMaximized) RemoveMaximizeButtons();
  // Cleared so that the SetMaximizeMode call below sees a change and adds the child's buttons
  // again; left TRUE, that call would return at once.
  m_maximizedMode = FALSE;
  m_hMenu = menu;
  if (makeDefault) m_hDefaultMenu = menu;
  m_openIndex = -1;
  if (!g_menuStates.RestoreMenuState(menu, this)) BuildButtons(menu);
  // The mnemonic entries point at button objects, and the buttons have just been replaced.
  RebuildMnemonics();
  if (wasMaximized) SetMaximizeMode(TRUE, ActiveChild());
  if (m_hWnd) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_frame)) frame->RecalcLayout();
    Invalidate();
  }
}

void COrvMenuBar::BuildButtons(HMENU menu) {
  RemoveAllButtons();
  // A null or destroyed menu counts as having no items, which leaves the bar empty.
  const int count = menu && ::IsMenu(menu) ? ::GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) {
    // GetMenuItemID returns -1 for an item that opens a sub-menu and 0 for a separator. Sub-menus
    // become menu buttons, and other items become plain command buttons.
    const UINT id = ::GetMenuItemID(menu, i);
    const CString text = GetMenuItemText(menu, i);
    if (id == 0) {
      InsertSeparator(-1);
      continue;
    }
    COrvToolbarButton* button = id == static_cast<UINT>(-1)
                                    ? new COrvToolbarMenuButton(0, ::GetSubMenu(menu, i), -1, text)
                                    : new COrvToolbarButton(id, -1, text);
    button->m_image = -1;
    button->m_showText = TRUE;
    button->m_showImage = FALSE;
    // Position -1 appends. A negative result means the bar did not take the button, so it still
    // belongs to this method and is deleted.
    if (InsertButtonObject(button, -1) < 0) delete button;
  }
}

// Registry state and reset. The menu-state map keeps every menu's buttons; the registry keeps the default menu's.

BOOL COrvMenuBar::LeaveMaximizedMode() {
  // The child's buttons come off before a state is saved or loaded, so they do not become part of
  // a menu's kept buttons. The result tells the caller to have ShowCurrentMenuState put them back.
  if (!m_maximizedMode) return FALSE;
  RemoveMaximizeButtons();
  m_maximizedMode = FALSE;
  return TRUE;
}

void COrvMenuBar::ShowCurrentMenuState(BOOL maximized) {
  // A menu with nothing kept (or a kept state that no longer reads) shows its own items.
  if (!g_menuStates.RestoreMenuState(m_hMenu, this)) BuildButtons(m_hMenu);
  // The child's buttons go on after the menu's own, because restoring or building the menu
  // replaces what the bar holds.
  if (maximized) RestoreMaximizeButtons();
  RebuildMnemonics();
  if (m_hWnd) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_frame)) frame->RecalcLayout();
    AdjustLayout();
    Invalidate();
  }
}

BOOL COrvMenuBar::SaveState(LPCTSTR registryPath, int index, int subId) {
  const BOOL maximized = LeaveMaximizedMode();
  g_menuStates.SaveMenuState(m_hMenu, this);
  // The base class writes whatever buttons the bar holds, so the default menu's are put on it for
  // the moment. When they cannot be restored, the registry is not written.
  if (g_menuStates.RestoreMenuState(m_hDefaultMenu, this)) COrvToolBar::SaveState(registryPath, index, subId);
  ShowCurrentMenuState(maximized);
  return TRUE;
}

BOOL COrvMenuBar::LoadState(LPCTSTR registryPath, int index, int subId) {
  const BOOL maximized = LeaveMaximizedMode();
  // The bar shows the current menu again afterwards, whatever the load leaves in it.
  g_menuStates.SaveMenuState(m_hMenu, this);
  // The loaded buttons become the default menu's kept state. If the default menu is also the
  // current one, the call below shows them at once; otherwise they appear when that menu is next
  // shown.
  if (COrvToolBar::LoadState(registryPath, index, subId)) g_menuStates.SaveMenuState(m_hDefaultMenu, this);
  ShowCurrentMenuState(maximized);
  return TRUE;
}

BOOL COrvMenuBar::RestoreOriginalState() {
  const BOOL maximized = LeaveMaximizedMode();
  g_menuStates.SaveMenuState(m_hMenu, this);
  // The default menu's buttons come from a fresh copy of the frame's menu resource; the state is kept under the
  // handle the frame and its children use, which stays as it is.
  BOOL reset = FALSE;
  if (m_defaultMenuId != 0 && m_hDefaultMenu) {
    HMENU fresh = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(m_defaultMenuId));
    if (fresh) {
      // The new buttons are built from the fresh menu's sub-menu handles, so their state is saved
      // before that menu is destroyed. ShowCurrentMenuState then replaces them on the bar.
      BuildButtons(fresh);
      reset = g_menuStates.SaveMenuState(m_hDefaultMenu, this);
      ::DestroyMenu(fresh);
    }
  }
  ShowCurrentMenuState(maximized);
  // TRUE only when the default menu's buttons were rebuilt from the resource and their state was
  // kept.
  return reset;
}

// Null when the parent is no multiple-document frame, when its window does not exist, or when no
// child is active.
CWnd* COrvMenuBar::ActiveChild() const {
  auto* frame = dynamic_cast<CMDIFrameWnd*>(m_frame);
  return frame && frame->m_hWnd ? frame->MDIGetActive() : nullptr;
}

// The system-menu button goes to index 0 and minimize, restore and close to the end. Five menus
// then occupy indexes 1 to 5 and the caption buttons 6 to 8, nine buttons in all. LastMenuIndex
// and AdjustLayout depend on this order.
void COrvMenuBar::AddMaximizeButtons() {
  auto* system = new COrvToolbarSystemMenuButton(m_childSysMenu, m_childIcon);
  if (InsertButtonObject(system, 0) < 0) delete system;
  for (UINT command : {static_cast<UINT>(SC_MINIMIZE), static_cast<UINT>(SC_RESTORE), static_cast<UINT>(SC_CLOSE)}) {
    auto* caption = new COrvToolbarMenuButtonsButton(command);
    if (InsertButtonObject(caption, -1) < 0) delete caption;
  }
}

void COrvMenuBar::RemoveMaximizeButtons() {
  // The system-menu button first, then the three caption buttons at the end; a group separator stays.
  if (dynamic_cast<COrvToolbarSystemMenuButton*>(GetButton(0))) RemoveButton(0);
  // Works backwards from the end and stops at the first button of another class, so menu buttons
  // are left alone even when fewer than three caption buttons are present.
  for (int k = 0; k < 3; ++k) {
    const int last = GetButtonCount() - 1;
    if (!dynamic_cast<COrvToolbarMenuButtonsButton*>(GetButton(last))) break;
    POSITION pos = m_buttons.FindIndex(last);
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetAt(pos));
    m_buttons.RemoveAt(pos);
    // The button is taken straight out of the list without RemoveButton, so indexes that still
    // name it are cleared here before it is deleted.
    for (int* tracked : {&m_pressedIndex, &m_hotIndex, &m_selectedIndex})
      if (*tracked == last) *tracked = -1;
    delete button;
  }
}

void COrvMenuBar::SetMaximizeMode(BOOL maximized, CWnd* child) {
  // Reduced to TRUE or FALSE because it is compared by value with the stored flag; another
  // non-zero value would look like a change.
  maximized = maximized ? TRUE : FALSE;
  // The frame calls this after each change of its window position, so a call that changes nothing
  // must end here without a new layout.
  if (maximized == m_maximizedMode) return;
  if (maximized && g_customizeMode) return;
  // A child without a window counts as not maximised, which is why the comparison with the current
  // mode is repeated.
  if (maximized && (!child || !child->m_hWnd)) maximized = FALSE;
  if (maximized == m_maximizedMode) return;
  if (maximized) {
    // The system menu belongs to the child window and the icon to its window class; the bar only
    // borrows both handles and must not destroy them.
    m_childSysMenu = ::GetSystemMenu(child->m_hWnd, FALSE);
    m_childIcon = reinterpret_cast<HICON>(::GetClassLongPtrA(child->m_hWnd, GCLP_HICONSM));
    AddMaximizeButtons();
  } else {
    RemoveMaximizeButtons();
  }
  m_maximizedMode = maximized;
  if (m_hWnd) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_frame)) frame->RecalcLayout();
    AdjustLayout();
    Invalidate();
  }
}

void COrvMenuBar::RestoreMaximizeButtons() {
  // Guards against adding a second set of buttons. The new ones use the system menu and icon kept
  // by the last SetMaximizeMode.
  if (dynamic_cast<COrvToolbarSystemMenuButton*>(GetButton(0))) return;
  AddMaximizeButtons();
  m_maximizedMode = TRUE;
}

// Layout

void COrvMenuBar::AdjustLayout() {
  COrvToolBar::AdjustLayout();
  // The system-menu button and three caption buttons make four; with fewer, counting back from the
  // end would reach wrong indexes.
  if (!m_maximizedMode || !m_hWnd || GetButtonCount() < 4) return;
  CRect client;
  GetClientRect(&client);
  const BOOL horizontal = IsHorizontal();
  CRect rect(0, 0, ::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE));
  rect.OffsetRect(client.right - rect.Width(), client.bottom - rect.Height());
  {
    CClientDC dc(this);
    // Works on a copy, so the rectangle computed from the system metrics stays intact if the call
    // fails.
    CRect adjusted = rect;
    if (dc.DrawFrameControl(&adjusted, DFC_CAPTION, DFCS_ADJUSTRECT)) rect = adjusted;
  }
  const int count = GetButtonCount();
  // Runs from the close button back to minimize, starting in the bottom right corner. If close
  // spans 764 to 800, restore gets 727 to 763, a one-pixel gap; on a vertical bar the buttons
  // stack upwards instead.
  for (int k = 0; k < 3; ++k) {
    COrvToolbarButton* button = GetButton(count - 1 - k);
    button->m_rect = rect;
    button->OnPositionChanged();
    if (horizontal)
      rect.OffsetRect(-(rect.Width() + 1), 0);
    else
      rect.OffsetRect(0, -(rect.Height() + 1));
  }
}

CSize COrvMenuBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size = COrvToolBar::CalcFixedLayout(bStretch, bHorz);
  if (IsFloating()) {
    RebuildMnemonics();
    return size;
  }
  // 32767 is the framework's usual length for a bar that fills its whole row or column. A floating
  // bar has returned above with its natural size.
  if (bHorz && bStretch)
    size.cx = 32767;
  else if (!bHorz && bStretch)
    size.cy = 32767;
  // Both paths rebuild the list, so each layout pass leaves OnMenuChar with mnemonics for the
  // buttons now on the bar.
  RebuildMnemonics();
  return size;
}

CSize COrvMenuBar::CalcDynamicLayout(int, DWORD nMode) {
  // The requested length is ignored; only the stretch and orientation flags count.
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

// Menus

COrvToolbarMenuButton* COrvMenuBar::MenuButtonAt(int index) const {
  // Null for a button of another class, such as the plain command button BuildButtons makes for a
  // top-level item without a sub-menu. Callers use this to skip such buttons.
  return dynamic_cast<COrvToolbarMenuButton*>(GetButton(index));
}

COrvToolbarMenuButton* COrvMenuBar::FindOpenMenuButton(int* index) const {
  for (int i = 0; i < GetButtonCount(); ++i) {
    COrvToolbarMenuButton* button = MenuButtonAt(i);
    if (button && button->GetOpenPopup()) {
      if (index) *index = i;
      return button;
    }
  }
  if (index) *index = -1;
  return nullptr;
}

// Nine buttons with a maximised child give 9 - 4 = 5, skipping the three caption buttons at the
// end; five buttons without one give 4.
int COrvMenuBar::LastMenuIndex() const { return GetButtonCount() - (m_maximizedMode ? 4 : 1); }

BOOL COrvMenuBar::SetOpenMenuButton(COrvToolbarMenuButton* button) {
  if (!button) {
    // Only forgets the index; no popup is closed here.
    m_openIndex = -1;
    return TRUE;
  }
  const int index = ButtonToIndex(button);
  if (index < 0) return FALSE;
  // An unchanged index must not be passed on, because OnChangeHot takes a repeated index as -1.
  if (index != m_openIndex) OnChangeHot(index);
  return TRUE;
}

void COrvMenuBar::OnChangeHot(int index) {
  if (index >= 0 && index == m_openIndex) index = -1;
  m_openIndex = index;
  COrvToolbarMenuButton* open = FindOpenMenuButton();
  // With no popup open, pointing at a button only records its index. Once one is open, moving from
  // button 0 to button 1 closes the first popup and opens the second.
  if (!open && !g_customizeMode) return;
  if (index >= 0) {
    COrvToolbarMenuButton* button = MenuButtonAt(index);
    if (button != open) {
      if (open) open->ClosePopup();
      if (button) button->ClickButton(this, TRUE);
    } else if (g_customizeMode && open) {
      open->ClosePopup();
    }
    // Reads m_openIndex again instead of the parameter, so a reset through SetOpenMenuButton while
    // popups close or open is respected.
    if (m_openIndex >= 0 && m_openIndex != m_hotIndex) {
      InvalidateButton(m_hotIndex);
      InvalidateButton(m_openIndex);
      m_hotIndex = m_openIndex;
    }
  } else if (g_customizeMode && open) {
    open->ClosePopup();
  }
}

void COrvMenuBar::OpenMenuWithFirstItem(int index) {
  COrvToolbarMenuButton* button = MenuButtonAt(index);
  if (!button) return;
  // Any other open popup is closed first, and a popup already open on this button is not clicked
  // again.
  if (COrvToolbarMenuButton* open = FindOpenMenuButton(); open && open != button) open->ClosePopup();
  if (!button->GetOpenPopup()) button->ClickButton(this, TRUE);
  InvalidateButton(m_hotIndex);
  m_hotIndex = index;
  m_openIndex = index;
  InvalidateButton(index);
  // The popup is asked for again because the click may not have opened one. It receives the Home
  // key as a message sent straight to its window.
  if (COrvPopupMenu* popup = button->GetOpenPopup()) popup->SendMessage(WM_KEYDOWN, VK_HOME);
}

LRESULT COrvMenuBar::OnOpenMenuMessage(WPARAM wParam, LPARAM) {
  OpenMenuWithFirstItem(static_cast<int>(wParam));
  return 0;
}

BOOL COrvMenuBar::OnMenuChar(UINT character) {
  const char wanted = UpperCaseTurkish(static_cast<signed char>(character));
  CLinkedList* mnemonics = GetMnemonics();
  const int count = mnemonics ? mnemonics->GetCount() : 0;
  // FALSE leaves the key to the frame's default handling.
  if (count == 0) return FALSE;
  mnemonics->Seek(LIST_HEAD);
  for (int i = 0; i < count; ++i, mnemonics->Next()) {
    auto* mnemonic = static_cast<ToolbarMnemonic*>(mnemonics->GetCurrent());
    if (!mnemonic || mnemonic->character != wanted) continue;
    const int index = ButtonToIndex(mnemonic->button);
    // The first matching entry decides: if its button opens no menu, the search ends and the key
    // counts as not handled.
    if (!MenuButtonAt(index)) return FALSE;
    OpenMenuWithFirstItem(index);
    return TRUE;
  }
  return FALSE;
}

// The popup asking for its neighbour is still handling its key; the neighbour opens once that is done.
BOOL COrvMenuBar::GotoPrevMenu() {
  int i = -1;
  if (!FindOpenMenuButton(&i)) return FALSE;
  // Wraps round at the left end: with five menus and no maximised child, button 0 leads to button
  // 4.
  const int target = i == 0 ? LastMenuIndex() : i - 1;
  PostMessage(kOpenMenuMessage, static_cast<WPARAM>(target));
  return TRUE;
}

BOOL COrvMenuBar::GotoNextMenu() {
  int i = -1;
  if (!FindOpenMenuButton(&i)) return FALSE;
  // Wraps round at the right end. With a maximised child and five menus, button 5 leads to button
  // 0, the child's system menu.
  const int target = i + 1 > LastMenuIndex() ? 0 : i + 1;
  PostMessage(kOpenMenuMessage, static_cast<WPARAM>(target));
  return TRUE;
}

void COrvMenuBar::ClearHot() {
  if (m_hotIndex < 0) return;
  const int old = m_hotIndex;
  // Both indexes are cleared before the old button is invalidated, so it is repainted as no longer
  // hot. The status text then returns to the idle message.
  m_openIndex = m_hotIndex = -1;
  InvalidateButton(old);
  ShowCommandMessageString(AFX_IDS_IDLEMESSAGE);
}

void COrvMenuBar::RemoveCommandItems(UINT command) {
  // A std::function, because the lambda calls itself for nested sub-menus.
  std::function<void(CObList&)> removeFrom = [&](CObList& items) {
    for (POSITION pos = items.GetHeadPosition(); pos;) {
      const POSITION at = pos;
      // GetNext moves on before the item is removed and deleted, so the loop does not continue
      // from a freed list node.
      auto* item = static_cast<COrvToolbarButton*>(items.GetNext(pos));
      if (item->m_commandId == command) {
        items.RemoveAt(at);
        delete item;
      } else if (auto* menu = dynamic_cast<COrvToolbarMenuButton*>(item)) {
        removeFrom(menu->m_subItems);
      }
    }
  };
  // Only the items inside the menus are searched; the buttons on the bar itself stay, even one
  // with this command.
  for (int i = 0; i < GetButtonCount(); ++i)
    if (COrvToolbarMenuButton* button = MenuButtonAt(i)) removeFrom(button->m_subItems);
}

void COrvMenuBar::InsertRecentFileItem(int position, UINT command, LPCTSTR numberText, LPCTSTR path) {
  // The position counts menus, so a first button without text is left out: position 0 then means
  // button 1.
  if (GetButton(0) && GetButton(0)->m_text.IsEmpty()) ++position;
  COrvToolbarMenuButton* button = MenuButtonAt(position);
  if (!button) return;
  // Number "1" and path "a.txt" give "&1  a.txt", which makes the number the item's mnemonic. Null
  // parts count as empty.
  CString text = "&";
  text += numberText ? numberText : "";
  text += "  ";
  text += path ? path : "";
  auto* item = new COrvToolbarMenuButton(command, nullptr, -1, text);
  const int count = button->m_subItems.GetCount();
  // The item goes in front of the last two: in a menu of six it becomes the fifth, followed by the
  // old last two. With fewer than two items it goes to the end.
  POSITION before = count >= 2 ? button->m_subItems.FindIndex(count - 2) : nullptr;
  if (before)
    button->m_subItems.InsertBefore(before, item);
  else
    button->m_subItems.AddTail(item);
}

// Commands, mouse, keys and focus

BOOL COrvMenuBar::OnSendCommand(COrvToolbarButton* button) {
  auto* caption = dynamic_cast<COrvToolbarMenuButtonsButton*>(button);
  if (caption && (caption->m_systemCommand == SC_CLOSE || caption->m_systemCommand == SC_MINIMIZE ||
                  caption->m_systemCommand == SC_RESTORE)) {
    // The system command is posted, not sent: restoring or closing the child can make
    // SetMaximizeMode delete this very button, which must not happen while its click is still
    // being handled.
    if (!dynamic_cast<CMDIFrameWnd*>(m_frame))
      ::MessageBeep(0);
    else if (CWnd* child = ActiveChild())
      child->PostMessage(WM_SYSCOMMAND, caption->m_systemCommand, 0);
  }
  return TRUE;
}

void COrvMenuBar::OnLButtonDown(UINT nFlags, CPoint point) {
  // A press that hits no button ends here and does not reach the toolbar's own handling.
  if (HitTest(point) < 0) return;
  COrvToolBar::OnLButtonDown(nFlags, point);
}

void COrvMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (HitTest(point) < 0) return;
  COrvToolBar::OnLButtonDblClk(nFlags, point);
}

void COrvMenuBar::OnKillFocus(CWnd* pNewWnd) {
  COrvToolBar::OnKillFocus(pNewWnd);
  // Focus moving into a popup menu is part of using the bar, so the highlight stays. Otherwise it
  // goes, unless a menu is still open.
  if (dynamic_cast<COrvPopupMenu*>(pNewWnd)) return;
  if (!FindOpenMenuButton()) ClearHot();
}

BOOL COrvMenuBar::PreTranslateMessage(MSG* pMsg) {
  // While a popup is open, this class does not interpret keys itself and hands the message to the
  // base class.
  if (!FindOpenMenuButton()) {
    if (pMsg->message == WM_KEYDOWN && MenuButtonAt(m_hotIndex) &&
        !dynamic_cast<COrvToolbarMenuButtonsButton*>(GetButton(m_hotIndex))) {
      switch (pMsg->wParam) {
        case VK_RETURN:
        case VK_DOWN:
          OpenMenuWithFirstItem(m_hotIndex);
          return TRUE;
        case VK_ESCAPE: {
          ClearHot();
          CWnd* child = ActiveChild();
          // Focus returns to the active child, or to the frame when there is none, so typing no
          // longer goes to the bar.
          if (child)
            child->SetFocus();
          else if (m_frame)
            m_frame->SetFocus();
          break;
        }
        case VK_LEFT:
        case VK_RIGHT: {
          const int last = LastMenuIndex();
          // The arrows only move the highlight and skip the child's system-menu button. With a
          // maximised child and five menus they cycle through 1 to 5: right from 5 gives 1, left
          // from 1 gives 5.
          const int first = m_maximizedMode ? 1 : 0;
          int next = m_hotIndex + (pMsg->wParam == VK_LEFT ? -1 : 1);
          if (next < first) next = last;
          if (next > last) next = first;
          InvalidateButton(m_hotIndex);
          m_hotIndex = next;
          InvalidateButton(next);
          break;
        }
        default:
          // FALSE lets the message loop translate the key into the WM_CHAR that is tested for a
          // mnemonic below.
          return FALSE;
      }
    } else if (pMsg->message == WM_CHAR) {
      if (OnMenuChar(static_cast<UINT>(pMsg->wParam))) return TRUE;
    }
  }
  return COrvToolBar::PreTranslateMessage(pMsg);
}

void COrvMenuBar::OnCustomizeMode(BOOL on) {
  if (on) {
    // The mode is remembered because the child's buttons come off while the bars are customized
    // and SetMaximizeMode refuses to add them during that time.
    m_savedMaximizedMode = m_maximizedMode;
    if (m_maximizedMode) {
      RemoveMaximizeButtons();
      m_maximizedMode = FALSE;
    }
  } else if (m_savedMaximizedMode) {
    // Puts the buttons back directly, since SetMaximizeMode would refuse for as long as
    // g_customizeMode is set.
    RestoreMaximizeButtons();
    if (m_hWnd) AdjustLayout();
  }
  // Called last in both directions, so the base class finds the child's buttons already removed or
  // already back.
  COrvToolBar::OnCustomizeMode(on);
}
