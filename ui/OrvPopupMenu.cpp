// Popup menus: creation and placing on the screen, items from and to Windows menus, the sub-menu delay, the
// keyboard, choosing an item and closing the chain.
#include "ui/OrvPopupMenu.h"

#include <vector>

#include "foundation/TextUtils.h"
#include "resources/shared.h"
#include "resources/ui.h"

#include "ui/CommandBarMaps.h"
#include "ui/CommandBarServices.h"
#include "ui/GuiMetrics.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvMenuBar.h"
#include "ui/ToolbarMenuButton.h"

// Shows a menu as a frameless popup window holding a vertical bar of items. COrvPopupMenu places
// and sizes the window, closes it and links it to its opener; its m_bar holds the items, measures
// and lays out rows and handles the highlight. Creation fills the bar from a Windows menu or saved
// state, then sizes the window from the bar's measurements. A chosen item is posted to the owner
// as WM_COMMAND, followed by a WM_CLOSE to the popup. Popups link upwards through m_parentButton,
// which has to be set before Create. While customizing, closing a popup writes its items back
// along that chain.
IMPLEMENT_SERIAL(COrvPopupMenuBar, COrvToolBar, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(COrvPopupMenu, CMiniFrameWnd)

CString g_popupMenuClassName;

namespace {

// GetMenuItemID returns this value for an entry that opens a sub-menu, so comparing an item's
// m_commandId with it tells such entries from real commands.
constexpr UINT kSubMenuCommand = static_cast<UINT>(-1);
constexpr UINT_PTR kDelayTimer = 1;
// In milliseconds, as SetTimer takes it.
constexpr UINT kSubMenuDelay = 400;
constexpr int kSeparatorHeight = 8;
constexpr UINT kPopupBarId = 0xE800;

// The application's main window wins whenever it is a COrvMDIFrameWnd, whatever window is passed.
// Otherwise the search climbs from the window, preferring the owner over the parent at each step,
// because a popup window is tied to its frame by ownership. With a null window only the main
// window can be found.
COrvMDIFrameWnd* FrameOf(CWnd* window) {
  if (auto* main = dynamic_cast<COrvMDIFrameWnd*>(AfxGetMainWnd())) return main;
  for (HWND w = window ? window->m_hWnd : nullptr; w;
       w = ::GetWindow(w, GW_OWNER) ? ::GetWindow(w, GW_OWNER) : ::GetParent(w))
    if (auto* frame = dynamic_cast<COrvMDIFrameWnd*>(CWnd::FromHandlePermanent(w))) return frame;
  return nullptr;
}

}  // namespace

BOOL IsImageAndTextCommand(UINT command) { return CommandBarServices().IsImageAndTextCommand(command); }

// A null popup reports that no popup is current any more; the frame is then found through the main
// window alone.
void NotifyPopupShown(COrvPopupMenu* popup) {
  if (COrvMDIFrameWnd* frame = FrameOf(popup)) frame->OnShowPopupMenu(popup);
}

// The bar of items

BEGIN_MESSAGE_MAP(COrvPopupMenuBar, COrvToolBar)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

COrvPopupMenuBar::COrvPopupMenuBar() {
  // The borders are zero because CalcSize and AdjustLayout bring their own margins; a border added
  // here would not be counted in the popup's size.
  m_menuMode = TRUE;
  m_cxLeftBorder = m_cxRightBorder = 0;
  m_cyTopBorder = m_cyBottomBorder = 0;
}

COrvPopupMenu* COrvPopupMenuBar::GetPopup() const { return dynamic_cast<COrvPopupMenu*>(GetParent()); }

// Replaces the bar's items with those of the menu. A null menu returns FALSE before anything is
// removed, so the present items survive. The menu handle is only read here and stays with the
// caller.
BOOL COrvPopupMenuBar::ImportFromMenu(HMENU menu) {
  if (!menu) return FALSE;
  RemoveAllButtons();
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT id = ::GetMenuItemID(menu, i);
    // A separator reports the ID 0, so an ordinary entry whose ID is 0 becomes a separator as
    // well.
    if (id == 0) {
      InsertSeparator(-1);
      continue;
    }
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    auto* item = new COrvToolbarMenuButton(id, id == kSubMenuCommand ? ::GetSubMenu(menu, i) : nullptr, -1,
                                           GetMenuItemText(menu, i));
    item->m_showText = TRUE;
    item->m_showImage = item->m_image >= 0;
    if (state & (MF_GRAYED | MF_DISABLED)) item->m_style |= TBBS_DISABLED;
    if (state & MF_CHECKED) item->m_style |= TBBS_CHECKED;
    // The bar takes the item over only when the insertion succeeds; after a negative result it
    // still belongs to this function.
    if (InsertButtonObject(item, -1) < 0) delete item;
  }
  // Without GMDI_GOINTOPOPUPS the search stays on this level, and GMDI_USEDISABLED lets a disabled
  // entry count. The API's -1 for "none" is turned into 0, which ExportToMenu tests before setting
  // a default.
  m_defaultItem = ::GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED);
  if (m_defaultItem == static_cast<UINT>(-1)) m_defaultItem = 0;
  return TRUE;
}

// Builds a new Windows menu from the items, and the caller must destroy it. Sub-menus attached
// with MF_POPUP belong to the new menu and go with it. Only text, command, sub-menu and default
// item are written; check marks and the disabled state are not.
HMENU COrvPopupMenuBar::ExportToMenu() {
  HMENU menu = ::CreatePopupMenu();
  if (!menu) return nullptr;
  for (int i = 0; i < GetButtonCount(); ++i) {
    COrvToolbarButton* button = GetButton(i);
    if (button->IsSeparator()) {
      ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    auto* item = dynamic_cast<COrvToolbarMenuButton*>(button);
    if (!item) continue;
    if (HMENU sub = item->BuildPopupMenu())
      ::AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), item->m_text);
    else
      ::AppendMenuA(menu, MF_STRING, item->m_commandId, item->m_text);
  }
  if (m_defaultItem) ::SetMenuDefaultItem(menu, m_defaultItem, FALSE);
  return menu;
}

// The width is that of the widest item plus 6, the height the sum of the rows plus 2. Three items
// with 20-pixel rows and one separator give 3 * 20 + 8 + 2 = 70. An empty bar gets a fixed size,
// so it can still be seen and take a dropped item.
CSize COrvPopupMenuBar::CalcSize() {
  if (GetButtonCount() == 0) return CSize(56, 22);
  CClientDC dc(this);
  // The font has to be selected before MeasureButton runs, or the widths would be those of the
  // device context's default font.
  HGDIOBJ oldFont = g_guiMetrics.hFont ? ::SelectObject(dc.GetSafeHdc(), g_guiMetrics.hFont) : nullptr;
  int width = 0, height = 0;
  for (int i = 0; i < GetButtonCount(); ++i) {
    COrvToolbarButton* button = GetButton(i);
    if (button->IsSeparator()) {
      height += kSeparatorHeight;
      continue;
    }
    height += GetRowHeight();
    int measured = MeasureButton(&dc, button, TRUE).cx;
    const int tab = button->m_text.Find('\t');
    // Extra room between the label and the shortcut text that follows the tab.
    if (tab > 0) measured += 10;
    if (measured > width) width = measured;
  }
  if (oldFont) ::SelectObject(dc.GetSafeHdc(), oldFont);
  return CSize(width + 6, height + 2);
}

// Stacks the rows from one pixel below the top, which uses the upper of the two spare pixels in
// CalcSize. The row heights here must match the ones there, or the last item would be cut off or
// leave a gap.
void COrvPopupMenuBar::AdjustLayout() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  int y = client.top + 1;
  for (int i = 0; i < GetButtonCount(); ++i) {
    COrvToolbarButton* button = GetButton(i);
    const int height = button->IsSeparator() ? kSeparatorHeight : GetRowHeight();
    button->m_rect = CRect(client.left, y, client.right, y + height);
    button->OnPositionChanged();
    y += height;
  }
  RebuildMnemonics();
  Invalidate();
}

void COrvPopupMenuBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL) {
  const int y = rect.top + rect.Height() / 2 - 1;
  pDC->FillSolidRect(rect.left + 1, y, rect.Width() - 2, 1, g_guiMetrics.clrBtnShadow);
  pDC->FillSolidRect(rect.left + 1, y + 1, rect.Width() - 2, 1, g_guiMetrics.clrBtnHighlight);
}

// Returns the first item with an open popup; OnChangeHot closes that one before it opens another.
COrvToolbarMenuButton* COrvPopupMenuBar::GetOpenSubMenuButton() const {
  for (int i = 0; i < GetButtonCount(); ++i)
    if (auto* item = dynamic_cast<COrvToolbarMenuButton*>(GetButton(i)); item && item->GetOpenPopup()) return item;
  return nullptr;
}

void COrvPopupMenuBar::OnChangeHot(int index) {
  // Leaving the items keeps an open sub-menu open, so the mouse can travel across to it. While
  // customizing, the sub-menu is closed instead.
  if (index < 0 && !IsCustomizing()) return;
  auto* item = dynamic_cast<COrvToolbarMenuButton*>(GetButton(index));
  COrvToolbarMenuButton* open = GetOpenSubMenuButton();
  // Covers both returning to the entry whose sub-menu is already open and moving between places
  // where nothing is open or can be opened.
  if (item == open) return;
  if (open) {
    open->ClosePopup();
    // With the sub-menu gone, this popup is reported to the frame as the current one again.
    NotifyPopupShown(GetPopup());
  }
  if (item && item->m_commandId == kSubMenuCommand)
    item->ClickButton(this, FALSE);
  else
    StartDelayedOpen(nullptr);
}

// Replaces any pending opening, so at most one button waits at a time. Passing null just cancels.
void COrvPopupMenuBar::StartDelayedOpen(COrvToolbarMenuButton* button) {
  if (m_hWnd) KillTimer(kDelayTimer);
  m_delayedOpenButton = button;
  if (button && m_hWnd) SetTimer(kDelayTimer, kSubMenuDelay, nullptr);
}

void COrvPopupMenuBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kDelayTimer) {
    COrvToolBar::OnTimer(nIDEvent);
    return;
  }
  // Windows timers repeat, so it is stopped on its first tick.
  KillTimer(kDelayTimer);
  COrvToolbarMenuButton* button = m_delayedOpenButton;
  m_delayedOpenButton = nullptr;
  // The button opens only if it is still the hot one. The stored pointer is compared before it is
  // used, so an item that has lost the highlight is left alone.
  if (button && GetHotButton() == button) button->OpenSubMenu(this);
}

// A disabled item or a sub-menu entry counts as handled but does nothing, so the popup stays open.
BOOL COrvPopupMenuBar::OnSendCommand(COrvToolbarButton* button) {
  if (!button || (button->m_style & TBBS_DISABLED) || button->m_commandId == kSubMenuCommand) return TRUE;
  COrvPopupMenu* popup = GetPopup();
  // The popup hanging from the menu bar is at the root of the chain.
  for (COrvPopupMenu* p = popup; p; p = p->GetParentPopup())
    if (COrvMenuBar* menuBar = p->GetParentMenuBar()) menuBar->ClearHot();
  // Posted ahead of the WM_CLOSE below, and not sent, so the command runs after the current mouse
  // or key handling has unwound.
  if (CWnd* owner = GetOwner()) owner->PostMessage(WM_COMMAND, button->m_commandId, 0);
  // The popup goes once the bar has finished with the message that chose the item.
  if (popup) popup->PostMessage(WM_CLOSE);
  return TRUE;
}

// Moves the highlight without calling OnChangeHot, so stepping through the items with the keyboard
// neither opens nor closes a sub-menu. Sub-menu entries have no command of their own and therefore
// show no message text.
void COrvPopupMenuBar::SetHotIndex(int index) {
  const int old = m_hotIndex;
  if (old == index) return;
  m_hotIndex = index;
  InvalidateButton(old);
  InvalidateButton(index);
  COrvToolbarButton* button = GetButton(index);
  if (button && button->m_commandId != kSubMenuCommand) ShowCommandMessageString(button->m_commandId);
}

void COrvPopupMenuBar::ChooseHot() {
  COrvToolbarButton* button = GetHotButton();
  if (!button) return;
  // The idle text replaces the item's description before the command is sent, so text set by the
  // command's handler is not overwritten.
  ShowCommandMessageString(AFX_IDS_IDLEMESSAGE);
  OnSendCommand(button);
}

// Handles a navigation key or a mnemonic character; FALSE means that no item has that mnemonic,
// and the caller may pass the key on.
BOOL COrvPopupMenuBar::OnKey(UINT key) {
  const int count = GetButtonCount();
  COrvToolbarButton* hot = GetHotButton();
  int index = m_hotIndex;
  switch (key) {
    case VK_RETURN: {
      auto* item = dynamic_cast<COrvToolbarMenuButton*>(hot);
      // Enter first tries to open a sub-menu; an item that has none is chosen as a command.
      if (item && !item->OpenSubMenu(this)) ChooseHot();
      return TRUE;
    }
    case VK_UP:
    case VK_END:
    case VK_DOWN:
    case VK_HOME: {
      if (count == 0) return TRUE;
      const bool back = key == VK_UP || key == VK_END;
      // Starting positions lie one step outside the range, so the first step lands on an end: End
      // starts at count and steps back to count - 1, Home starts at -1 and steps to 0. Up with
      // nothing highlighted acts like End.
      int at = key == VK_END ? count : key == VK_HOME ? -1 : index;
      if (at < 0 && back) at = count;
      // Wraps round at both ends and skips separators. The limit of count steps ends the loop even
      // when the bar holds nothing but separators.
      for (int step = 0; step < count; ++step) {
        at = back ? (at <= 0 ? count - 1 : at - 1) : (at + 1 >= count ? 0 : at + 1);
        if (!GetButton(at)->IsSeparator()) break;
      }
      index = at;
      break;
    }
    default: {
      const char ch = UpperCaseTurkish(static_cast<signed char>(key));
      std::vector<int> matches;
      for (int i = 0; i < count; ++i) {
        const CString& text = GetButton(i)->m_text;
        const int amp = text.Find('&');
        if (amp >= 0 && amp + 1 < text.GetLength() && UpperCaseTurkish(static_cast<signed char>(text[amp + 1])) == ch)
          matches.push_back(i);
      }
      if (matches.empty()) return FALSE;
      // A mnemonic used once acts at once: it opens the sub-menu with its first item highlighted,
      // or chooses the command.
      if (matches.size() == 1) {
        SetHotIndex(matches[0]);
        auto* item = dynamic_cast<COrvToolbarMenuButton*>(GetButton(matches[0]));
        if (item && item->m_commandId == kSubMenuCommand) {
          if (item->OpenSubMenu(this) && item->GetOpenPopup()) item->GetOpenPopup()->SendMessage(WM_KEYDOWN, VK_HOME);
        } else {
          ChooseHot();
        }
        return TRUE;
      }
      // A shared mnemonic only moves the highlight, to the next match below or round to the first.
      // With matches at 1, 4 and 6, a highlight on 4 moves to 6, and one on 6 moves back to 1.
      index = matches[0];
      for (int m : matches)
        if (m > m_hotIndex) {
          index = m;
          break;
        }
      break;
    }
  }
  SetHotIndex(index);
  return TRUE;
}

void COrvPopupMenuBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
  // These 3 pixels are added again to the window width in COrvPopupMenu::RecalcLayout; the two
  // values must change together.
  if (lpncsp) lpncsp->rgrc[0].right -= 3;
}

void COrvPopupMenuBar::OnNcPaint() {}

void COrvPopupMenuBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!IsCustomizing()) {
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
      // Capture is given up only if this bar holds it, so another window's capture is not
      // disturbed.
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      if (COrvPopupMenu* popup = GetPopup()) popup->PostMessage(WM_CLOSE);
      return;
    }
    // A press on the menu bar that ends on an item chooses it.
    if (m_pressedIndex < 0 && m_hotIndex >= 0) m_pressedIndex = m_hotIndex;
  }
  COrvToolBar::OnLButtonUp(nFlags, point);
}

// Customizing

int COrvPopupMenuBar::FindDropIndex(CPoint point, CRect& marker) const {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  const int count = GetButtonCount();
  int index = count;
  int edge = count > 0 ? GetButton(count - 1)->m_rect.bottom : client.top;
  for (int i = 0; i < count; ++i) {
    const CRect& r = GetButton(i)->m_rect;
    // The upper half of a row inserts before it, the lower half after it. Doubling y avoids
    // rounding the middle: for a row from 1 to 21, y = 11 gives 22 <= 22 and inserts before, while
    // y = 12 inserts after.
    if (point.y < r.top || (point.y < r.bottom && 2 * point.y <= r.top + r.bottom)) {
      index = i;
      edge = r.top;
      break;
    }
    if (point.y < r.bottom) {
      index = i + 1;
      edge = r.bottom;
      break;
    }
  }
  // A strip across the items centred on the insertion edge (at the top of an empty bar), kept inside the bar.
  constexpr int kMarkerHeight = 6;
  marker.SetRect(client.left, edge - kMarkerHeight / 2, client.right, edge + kMarkerHeight / 2);
  if (count == 0) marker.OffsetRect(0, client.top - marker.top);
  if (!client.IsRectEmpty()) {
    // For an edge at 1 the strip would run from -2 to 4; it is shifted to 0 to 6, keeping its full
    // height.
    if (marker.top < client.top) marker.OffsetRect(0, client.top - marker.top);
    if (marker.bottom > client.bottom) marker.OffsetRect(0, client.bottom - marker.bottom);
  }
  return index;
}

void COrvPopupMenuBar::DrawDropMarker(CDC* pDC) {
  if (!pDC || m_dropRect.IsRectEmpty()) return;
  const HDC dc = pDC->GetSafeHdc();
  const HGDIOBJ oldPen = ::SelectObject(dc, m_dropPen ? m_dropPen : ::GetStockObject(BLACK_PEN));
  const CRect& r = m_dropRect;
  // A horizontal I-beam: the line along the strip's middle, short caps across its ends, two passes a pixel apart.
  for (int pass = 0; pass < 2; ++pass) {
    const int y = r.top + r.Height() / 2 - 1 + pass;
    ::MoveToEx(dc, r.left, y, nullptr);
    ::LineTo(dc, r.right, y);
    ::MoveToEx(dc, r.left + pass, r.top, nullptr);
    ::LineTo(dc, r.left + pass, r.bottom);
    ::MoveToEx(dc, r.right - 1 - pass, r.top, nullptr);
    ::LineTo(dc, r.right - 1 - pass, r.bottom);
  }
  ::SelectObject(dc, oldPen);
}

// Returns a button the caller can insert, or null when the data gives none or no label can be
// found for it.
COrvToolbarButton* COrvPopupMenuBar::CreateDroppedButton(COleDataObject* data) {
  COrvToolbarButton* dropped = COrvToolBar::CreateDroppedButton(data);
  if (!dropped || dynamic_cast<COrvToolbarMenuButton*>(dropped)) return dropped;
  // A menu holds only menu items: the dropped button's command, image and label make one.
  const CString text = dropped->m_text.IsEmpty() ? GetCommandLabel(dropped->m_commandId) : dropped->m_text;
  // Everything needed is read out before the dropped button is deleted.
  const UINT command = dropped->m_commandId;
  const int image = dropped->m_image;
  delete dropped;
  if (text.IsEmpty()) return nullptr;
  auto* item = new COrvToolbarMenuButton(command, nullptr, image, text);
  item->m_showText = TRUE;
  item->m_showImage = TRUE;
  return item;
}

// The base class fills in the states first; the cases below then override the ones that differ for
// menu items.
void COrvPopupMenuBar::GetButtonMenuState(UINT command, const COrvToolbarButton* button, BOOL* enabled,
                                          BOOL* checked) const {
  COrvToolBar::GetButtonMenuState(command, button, enabled, checked);
  if (!button) return;
  // An item always shows its text; its image beside it follows the frame's list of such commands.
  const BOOL withImage = button->m_showImage && IsImageAndTextCommand(button->m_commandId);
  switch (command) {
    case ID_TOOLBAR_BUTTON_IMAGE:
      *enabled = FALSE;
      *checked = FALSE;
      break;
    case ID_TOOLBAR_BUTTON_TEXT:
      *checked = !withImage;
      break;
    case ID_TOOLBAR_BUTTON_IMAGE_TEXT:
      *checked = withImage;
      break;
    default:
      break;
  }
}

void COrvPopupMenuBar::OnDestroy() {
  // Cancelled while the window still exists, since KillTimer needs its handle.
  StartDelayedOpen(nullptr);
  for (int i = 0; i < GetButtonCount(); ++i)
    if (auto* item = dynamic_cast<COrvToolbarMenuButton*>(GetButton(i))) item->ClosePopup();
  COrvToolBar::OnDestroy();
}

// The popup window

BEGIN_MESSAGE_MAP(COrvPopupMenu, CMiniFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_WM_ACTIVATEAPP()
ON_WM_KEYDOWN()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

COrvPopupMenu::COrvPopupMenu() = default;

// The popup owns the menu handle given to Create. The parent button is told here too, for a popup
// that goes away without OnDestroy having cut the link.
COrvPopupMenu::~COrvPopupMenu() {
  if (m_parentButton) m_parentButton->ForgetPopup();
  if (m_hMenu && ::IsMenu(m_hMenu)) ::DestroyMenu(m_hMenu);
}

// Takes over the menu. Passing -1 for both coordinates places the popup 5 pixels in from the
// opener's client corner; if just one is -1, both are used as given. On failure MFC calls
// PostNcDestroy, which deletes the object, so the caller must not touch it after FALSE.
BOOL COrvPopupMenu::Create(CWnd* window, int x, int y, HMENU menu) {
  ::PlaySoundA("MenuPopup", nullptr, SND_ASYNC | SND_NODEFAULT);
  // Registered again whenever the window system has forgotten it.
  g_popupMenuClassName = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  m_hMenu = menu;
  if (x != -1 || y != -1) {
    m_x = x;
    m_y = y;
  } else if (window && window->m_hWnd) {
    CPoint corner(0, 0);
    window->ClientToScreen(&corner);
    m_x = corner.x + 5;
    m_y = corner.y + 5;
  }
  // The popup belongs to the top-level window its opener lives in (a sub-menu to the one its parent popup belongs
  // to), which also receives the chosen commands.
  CWnd* parent = window;
  if (window && window->m_hWnd) {
    auto* popupBar = dynamic_cast<COrvPopupMenuBar*>(window);
    auto* popupParent = dynamic_cast<COrvPopupMenu*>(window);
    if (popupBar && popupBar->GetPopup()) popupParent = popupBar->GetPopup();
    if (popupParent)
      parent = CWnd::FromHandlePermanent(popupParent->m_parentWindow);
    else if (CWnd* top = window->GetTopLevelParent())
      parent = top;
  }
  // OnCreate runs inside CreateEx and reads m_parentWindow and m_hMenu, so both are set before
  // that call.
  m_parentWindow = parent ? parent->m_hWnd : nullptr;
  // The window starts with no size; RecalcLayout, called from OnCreate, gives it its real one.
  if (!CreateEx(0, g_popupMenuClassName, "", WS_POPUP, CRect(m_x, m_y, m_x, m_y), parent, 0)) return FALSE;
  ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}

int COrvPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CWnd* owner = CWnd::FromHandlePermanent(m_parentWindow);
  if (owner) m_bar.SetOwner(owner);
  if (!m_bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, kPopupBarId)) return -1;
  m_bar.m_openerButton = m_parentButton;
  BOOL filled = FALSE;
  // A popup opened from a button takes the menu as the button supplied it. A free-standing one
  // prefers its saved state and falls back to the menu itself. If neither fills the bar, creation
  // fails.
  if (m_parentButton)
    filled = m_bar.ImportFromMenu(m_hMenu);
  else
    filled = g_menuStates.RestoreMenuState(m_hMenu, &m_bar) || m_bar.ImportFromMenu(m_hMenu);
  if (!filled) return -1;
  if (auto* frame = dynamic_cast<CFrameWnd*>(owner)) m_bar.OnUpdateCmdUI(frame, FALSE);
  // The frame is told before the popup is measured, so changes it makes to the items are included
  // in the size.
  NotifyPopupShown(this);
  RecalcLayout();
  return 0;
}

// Sizes the window round its items and moves it to fit the screen. The corrected position is kept
// in m_x and m_y, so a later call starts from there.
void COrvPopupMenu::RecalcLayout(BOOL) {
  if (!m_hWnd || !m_bar.m_hWnd) return;
  const CSize size = m_bar.CalcSize();
  const int w = size.cx + 4 + 3;  // the bar's client area gives 3 pixels on the right to its frame
  // The 4 pixels are the two-pixel edge on each side that OnPaint draws and OnSize leaves free
  // round the bar.
  const int h = size.cy + 4;
  const int screenWidth = ::GetSystemMetrics(SM_CXFULLSCREEN);
  // A sub-menu that would run off the right edge flips to the left of its parent popup. Others are
  // pushed back: with a screen width of 1920, a 200-pixel popup at 1800 moves to 1719.
  if (m_x + w > screenWidth) {
    COrvPopupMenu* parentPopup = GetParentPopup();
    if (parentPopup && parentPopup->m_hWnd) {
      CRect parentRect;
      parentPopup->GetWindowRect(&parentRect);
      m_x = parentRect.left - w;
    } else {
      m_x = screenWidth - w - 1;
    }
  }
  RECT work{0, 0, 0, 0};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int workHeight = work.bottom - work.top;
  // A popup that is too low is moved up to fit, and one with a parent button goes further by the
  // button's height plus 4. With a work height of 1040, h = 300 and a 20-pixel button, m_y becomes
  // 740 - 24 = 716.
  if (m_y + h > workHeight) {
    m_y = workHeight - h;
    if (m_parentButton)
      m_y -= m_parentButton->m_rect.Height() + 4;
    else if (m_y < 0)
      m_y = 0;
  }
  // A popup taller than the room keeps its top on the screen and runs off the bottom.
  if (m_y < 0) m_y = 0;
  SetWindowPos(nullptr, m_x, m_y, w, h, SWP_NOACTIVATE | SWP_NOZORDER);
  m_bar.AdjustLayout();
}

void COrvPopupMenu::OnSize(UINT nType, int cx, int cy) {
  CMiniFrameWnd::OnSize(nType, cx, cy);
  if (m_bar.m_hWnd) m_bar.MoveWindow(2, 2, cx - 4, cy - 4);
}

BOOL COrvPopupMenu::OnEraseBkgnd(CDC* pDC) {
  CRect rect;
  GetClientRect(&rect);
  pDC->FillSolidRect(&rect, g_guiMetrics.clrBtnFace);
  return TRUE;
}

void COrvPopupMenu::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  dc.Draw3dRect(&rect, g_guiMetrics.clr3dLight, g_guiMetrics.clr3dDkShadow);
  rect.DeflateRect(1, 1);
  dc.Draw3dRect(&rect, g_guiMetrics.clrBtnHighlight, g_guiMetrics.clrBtnShadow);
}

// Clicking an item activates the top-level window behind the popup, and MA_NOACTIVATE keeps the
// popup itself from taking the activation.
int COrvPopupMenu::OnMouseActivate(CWnd*, UINT, UINT) {
  if (CWnd* top = CWnd::FromHandle(m_parentWindow)) top->GetTopLevelParent()->SetActiveWindow();
  return MA_NOACTIVATE;
}

void COrvPopupMenu::OnActivateApp(BOOL bActive, DWORD) {
  if (!bActive) PostMessage(WM_CLOSE);
}

// Null for a popup opened from the menu bar or on its own, and also once m_parentButton has been
// cleared.
COrvPopupMenu* COrvPopupMenu::GetParentPopup() const {
  CWnd* bar = m_parentButton ? m_parentButton->GetParentBar() : nullptr;
  auto* popupBar = dynamic_cast<COrvPopupMenuBar*>(bar);
  return popupBar ? popupBar->GetPopup() : nullptr;
}

COrvMenuBar* COrvPopupMenu::GetParentMenuBar() const {
  return m_parentButton ? dynamic_cast<COrvMenuBar*>(m_parentButton->GetParentBar()) : nullptr;
}

// Works from this popup outwards, so each parent is exported after the button in it has received
// its child's new contents. The temporary menu is destroyed right after loading, so a button must
// not hold on to the handle.
void COrvPopupMenu::ExportToParentChain() {
  // This popup is closing: an item being dragged off it has moved to where it is dropped.
  if (g_customizeMode) m_bar.RemoveDraggedButton();
  for (COrvPopupMenu* popup = this; popup && popup->m_parentButton; popup = popup->GetParentPopup()) {
    HMENU menu = popup->m_bar.ExportToMenu();
    popup->m_parentButton->LoadFromMenu(menu);
    if (menu) ::DestroyMenu(menu);
  }
}

void COrvPopupMenu::AppendPopupItem(UINT command, LPCTSTR text, BOOL checked) {
  COrvToolbarMenuButton item(command, nullptr, -1, text);
  item.m_showText = TRUE;
  item.m_showImage = FALSE;
  if (checked) item.m_style |= TBBS_CHECKED;
  m_bar.InsertButton(&item, -1);
}

void COrvPopupMenu::AppendPopupSeparator() { m_bar.InsertSeparator(-1); }

void COrvPopupMenu::CloseByEscape() {
  if (g_customizeMode) ExportToParentChain();
  if (COrvPopupMenu* parent = GetParentPopup()) {
    // Escape closes one level only; without this, OnDestroy would close the parent popup too.
    m_closeParentOnDestroy = FALSE;
    NotifyPopupShown(parent);
  } else if (COrvMenuBar* menuBar = GetParentMenuBar()) {
    NotifyPopupShown(nullptr);
    menuBar->SetFocus();
  } else {
    NotifyPopupShown(nullptr);
  }
  PostMessage(WM_CLOSE);
}

void COrvPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_RETURN:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
      m_bar.OnKey(nChar);
      return;
    case VK_ESCAPE:
      CloseByEscape();
      return;
    case VK_LEFT:
      // Directly under the menu bar, Left switches to the neighbouring menu; in a sub-menu it
      // closes just that level.
      if (COrvMenuBar* menuBar = GetParentMenuBar())
        menuBar->GotoPrevMenu();
      else if (m_parentButton && m_parentButton->GetOpenPopup() == this)
        CloseByEscape();
      return;
    case VK_RIGHT: {
      auto* hot = dynamic_cast<COrvToolbarMenuButton*>(m_bar.GetHotButton());
      // Right enters the highlighted sub-menu and selects its first item. Otherwise it moves to
      // the next menu on the bar, or hands the key to the parent popup.
      if (hot && hot->m_commandId == kSubMenuCommand && hot->OpenSubMenu(&m_bar)) {
        if (hot->GetOpenPopup()) hot->GetOpenPopup()->SendMessage(WM_KEYDOWN, VK_HOME);
      } else if (COrvMenuBar* menuBar = GetParentMenuBar()) {
        menuBar->GotoNextMenu();
      } else if (COrvPopupMenu* parent = GetParentPopup()) {
        parent->SendMessage(WM_KEYDOWN, VK_RIGHT);
      }
      return;
    }
    default: {
      // The top bit of the result marks a dead key and is masked off to leave the character. Zero
      // means the key has no character, and it goes to the base class.
      const UINT ch = ::MapVirtualKeyA(nChar, MAPVK_VK_TO_CHAR) & 0x7FFFFFFFu;
      if (ch && m_bar.OnKey(ch)) return;
      CMiniFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
  }
}

void COrvPopupMenu::OnClose() { DestroyWindow(); }

void COrvPopupMenu::OnDestroy() {
  // A button dragged off this popup has moved to where it was dropped; the menu keeps no copy of it.
  if (g_customizeMode) m_bar.RemoveDraggedButton();
  if (m_parentButton) {
    if (g_customizeMode) ExportToParentChain();
    // Both parent lookups go through m_parentButton, so their results are fetched before the link
    // is cut.
    COrvToolbarMenuButton* button = m_parentButton;
    COrvPopupMenu* parentPopup = GetParentPopup();
    COrvMenuBar* menuBar = GetParentMenuBar();
    button->ForgetPopup();
    m_parentButton = nullptr;
    // Closing passes up the chain one popup at a time, so choosing an item in a nested sub-menu
    // closes its parents as well.
    if (m_closeParentOnDestroy && parentPopup && parentPopup->m_hWnd) parentPopup->PostMessage(WM_CLOSE);
    if (menuBar && menuBar->m_hWnd) {
      // The entry stays highlighted only while its menu is open.
      if (menuBar->GetOpenIndex() == menuBar->ButtonToIndex(button)) menuBar->SetOpenMenuButton(nullptr);
      menuBar->InvalidateButton(menuBar->ButtonToIndex(button));
    }
  }
  if (COrvMDIFrameWnd* frame = FrameOf(this)) frame->OnClosePopupMenu(this);
  CMiniFrameWnd::OnDestroy();
}

// The popup deletes itself with its window, so it must be created with new, and pointers to it end
// here.
void COrvPopupMenu::PostNcDestroy() { delete this; }
