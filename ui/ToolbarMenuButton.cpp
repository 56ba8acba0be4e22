// Menu buttons: sub-items from and to Windows menus, opening their popup menu, and drawing as a bar entry or as a
// popup menu item; the system-menu and caption buttons of a maximised child.
#include "ui/ToolbarMenuButton.h"

#include <string>
#include <vector>

#include "ui/GuiMetrics.h"
#include "ui/OrvMenuBar.h"
#include "ui/OrvPopupMenu.h"
#include "ui/ToolbarImages.h"

// Keeps the sub-items of a menu button as a tree of buttons and converts it both ways:
// LoadFromMenu reads a Windows menu into the tree, and BuildPopupMenu makes a new menu from it for
// each opening. A click runs through ClickButton to OpenSubMenu, which links the button and its
// popup to each other; DestroyOpenPopup and the destructor cut that link. The command id steers
// everything: 0 is a separator or a button that just opens a menu, -1 a sub-menu, another value a
// command. Inside a popup the same button draws itself as a menu row.
IMPLEMENT_SERIAL(COrvToolbarMenuButton, COrvToolbarButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(COrvToolbarSystemMenuButton, COrvToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(COrvToolbarMenuButtonsButton, COrvToolbarButton)

namespace {

// GetMenuItemID answers -1 for an item that opens a sub-menu, so the tree marks such items with
// the same value.
constexpr UINT kMenuButtonSubMenuCommand = static_cast<UINT>(-1);
constexpr int kArrowSize = 9;  // width and height of the drop-down and sub-menu arrows

// Stored bars may hold menu buttons.
const bool g_menuButtonRegistered = [] {
  COrvToolbarButton::RegisterStoredClass(RUNTIME_CLASS(COrvToolbarMenuButton));
  return true;
}();

// Asynchronous, so that the click does not wait for the sound, and silent when the sound cannot be
// found.
void PlayMenuSound(LPCSTR sound) { ::PlaySoundA(sound, nullptr, SND_ASYNC | SND_NODEFAULT); }

// A small filled triangle: pointing down (the drop-down arrow) or right (a sub-menu).
void DrawArrow(CDC* pDC, const CRect& box, bool down, COLORREF colour) {
  // With the centre at (10, 10) the down arrow has its corners at (7, 9), (13, 9) and (10, 12).
  const CPoint c = box.CenterPoint();
  POINT points[3];
  if (down) {
    points[0] = {c.x - 3, c.y - 1};
    points[1] = {c.x + 3, c.y - 1};
    points[2] = {c.x, c.y + 2};
  } else {
    points[0] = {c.x - 1, c.y - 3};
    points[1] = {c.x - 1, c.y + 3};
    points[2] = {c.x + 2, c.y};
  }
  HBRUSH brush = ::CreateSolidBrush(colour);
  HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
  const HDC dc = pDC->GetSafeHdc();
  // The previous objects go back before the deletes, because a pen or brush must not be deleted
  // while a device context holds it.
  HGDIOBJ oldBrush = ::SelectObject(dc, brush);
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  ::Polygon(dc, points, 3);
  ::SelectObject(dc, oldBrush);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(brush);
  ::DeleteObject(pen);
}

void DrawCheckMark(CDC* pDC, const CRect& box, COLORREF colour) {
  const CPoint c = box.CenterPoint();
  // The short left stroke: with the centre at (10, 10), the three passes cover rows 9 to 13 in
  // column 7 and rows 10 to 14 in columns 8 and 9.
  for (int i = 0; i < 3; ++i) {
    pDC->FillSolidRect(c.x - 3, c.y - 1 + i, 1, 3, colour);
    pDC->FillSolidRect(c.x - 2, c.y + i, 1, 3, colour);
    pDC->FillSolidRect(c.x - 1, c.y + 1 + i - 1, 1, 3, colour);
  }
  // The long stroke climbs one pixel per column, from rows 10 to 12 in column 10 to rows 6 to 8 in
  // column 14.
  for (int x = 0; x < 5; ++x) pDC->FillSolidRect(c.x + x, c.y - x, 1, 3, colour);
}

}  // namespace

// Asks for the length first, then fetches the text; an item without text, such as a separator, and
// a failed call both give an empty string.
CString GetMenuItemText(HMENU menu, int position) {
  const int length = ::GetMenuStringA(menu, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
  if (length <= 0) return CString();
  // The limit passed to GetMenuString includes the terminator but its result does not: a text of 4
  // characters needs room for 5.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int got = ::GetMenuStringA(menu, static_cast<UINT>(position), text.data(), length + 1, MF_BYPOSITION);
  text.resize(static_cast<size_t>(got < 0 ? 0 : got));
  return CString(text.c_str());
}

// Menu buttons

COrvToolbarMenuButton::COrvToolbarMenuButton() = default;

COrvToolbarMenuButton::COrvToolbarMenuButton(UINT commandId, HMENU menu, int image, LPCTSTR text)
    : COrvToolbarButton(commandId, image, text) {
  // Copies the items and keeps no handle, so the menu still belongs to the caller.
  LoadFromMenu(menu);
}

COrvToolbarMenuButton::~COrvToolbarMenuButton() {
  // The popup can outlive the button, so its pointer back is cleared before the button is gone.
  if (m_openPopup) m_openPopup->m_parentButton = nullptr;
  DeleteSubItems();
}

// The list owns its buttons; deleting a menu button deletes its own sub-items in turn, so the
// whole tree goes.
void COrvToolbarMenuButton::DeleteSubItems() {
  while (!m_subItems.IsEmpty()) delete static_cast<COrvToolbarButton*>(m_subItems.RemoveHead());
}

// The base part comes first, then the count, then the items; reading and writing must keep this
// same order.
void COrvToolbarMenuButton::Serialize(CArchive& ar) {
  COrvToolbarButton::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD>(m_subItems.GetCount()));
    for (POSITION pos = m_subItems.GetHeadPosition(); pos;) ar.WriteObject(m_subItems.GetNext(pos));
    return;
  }
  // Reading replaces what the button held, so that loading into a filled button does not add to
  // the old items.
  DeleteSubItems();
  const DWORD count = ar.ReadCount();
  ar.CheckCount(count, 2);
  // Each item is a new button of an allowed class; a reference to one read before would put it in two lists.
  for (DWORD i = 0; i < count; ++i) m_subItems.AddTail(COrvToolbarButton::ReadStoredButton(ar));
}

void COrvToolbarMenuButton::CopyButton(const COrvToolbarButton* source) {
  COrvToolbarButton::CopyButton(source);
  const auto* menuSource = dynamic_cast<const COrvToolbarMenuButton*>(source);
  // A source that is no menu button has no sub-items to give. Copying from itself must stop here,
  // because the next step empties the list that would be read.
  if (!menuSource || menuSource == this) return;
  m_isDefault = menuSource->m_isDefault;
  DeleteSubItems();
  for (POSITION pos = menuSource->m_subItems.GetHeadPosition(); pos;) {
    auto* item = static_cast<COrvToolbarButton*>(menuSource->m_subItems.GetNext(pos));
    // Creating by runtime class keeps the derived type of the item, and its virtual CopyButton
    // then copies deeper levels.
    auto* copy = dynamic_cast<COrvToolbarButton*>(item->GetRuntimeClass()->CreateObject());
    if (!copy) continue;
    copy->CopyButton(item);
    m_subItems.AddTail(copy);
  }
}

// The kind of bar sets the look: text alone in a menu bar, an arrow elsewhere if there are
// sub-items, and text always shown in a popup. A null bar just detaches the button and leaves
// these flags as they are.
void COrvToolbarMenuButton::SetParentBar(CWnd* bar) {
  m_parentBar = bar;
  if (!bar) return;
  if (dynamic_cast<COrvMenuBar*>(bar)) {
    m_hasArrow = FALSE;
    m_showText = TRUE;
    m_showImage = FALSE;
    return;
  }
  m_hasArrow = HasSubItems();
  if (dynamic_cast<COrvPopupMenuBar*>(bar)) {
    m_inPopup = TRUE;
    m_showText = TRUE;
  }
}

void COrvToolbarMenuButton::LoadFromMenu(HMENU menu) {
  DeleteSubItems();
  if (!menu || !::IsMenu(menu)) return;
  // Asks for the default by command id, counting disabled items too; the answer is -1 if the menu
  // has none.
  const UINT defaultItem = ::GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED);
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT id = ::GetMenuItemID(menu, i);
    auto* item = new COrvToolbarMenuButton;
    item->m_commandId = id;
    // GetMenuItemID gives 0 for a separator.
    if (id == 0) item->m_style = TBBS_SEPARATOR;
    item->m_text = GetMenuItemText(menu, i);
    if (id == kMenuButtonSubMenuCommand)
      item->LoadFromMenu(::GetSubMenu(menu, i));
    else if (id != 0)
      item->SetImageIndex(-1);
    // The test against -1 matters: in a menu without a default both ids would be -1, and every
    // sub-menu would be marked as the default.
    item->m_isDefault = id != 0 && id != kMenuButtonSubMenuCommand && id == defaultItem;
    m_subItems.AddTail(item);
  }
}

// Returns a complete new menu that the caller must own, or null when there are no sub-items or a
// step fails. Sub-menus are built by recursion.
HMENU COrvToolbarMenuButton::BuildPopupMenu() {
  if (!HasSubItems()) return nullptr;
  HMENU menu = ::CreatePopupMenu();
  if (!menu) return nullptr;
  UINT defaultCommand = 0;
  for (POSITION pos = m_subItems.GetHeadPosition(); pos;) {
    auto* item = static_cast<COrvToolbarButton*>(m_subItems.GetNext(pos));
    BOOL appended = FALSE;
    if (item->m_commandId == 0) {
      appended = ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else if (item->m_commandId == kMenuButtonSubMenuCommand) {
      auto* sub = dynamic_cast<COrvToolbarMenuButton*>(item);
      HMENU subMenu = sub ? sub->BuildPopupMenu() : nullptr;
      appended =
          subMenu && ::AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(subMenu), item->m_text);
      // An attached sub-menu is destroyed together with its parent, but one that could not be
      // attached has no other owner.
      if (subMenu && !appended) ::DestroyMenu(subMenu);
    } else {
      appended = ::AppendMenuA(menu, MF_STRING, item->m_commandId, item->m_text);
      if (auto* sub = dynamic_cast<COrvToolbarMenuButton*>(item); sub && sub->m_isDefault)
        defaultCommand = item->m_commandId;
    }
    // One failed item discards the whole menu, with the sub-menus already attached. A sub-menu
    // entry with no items counts as failed, since its own build gives null.
    if (!appended) {
      ::DestroyMenu(menu);
      return nullptr;
    }
  }
  // Set after the loop, because the item must already be in the menu. If several items are marked,
  // the last one wins.
  if (defaultCommand) ::SetMenuDefaultItem(menu, defaultCommand, FALSE);
  return menu;
}

// Opening and closing

void COrvToolbarMenuButton::DestroyOpenPopup() {
  // The pointer is taken and cleared first, so a call that comes back here while the window is
  // being destroyed finds nothing to do.
  COrvPopupMenu* popup = m_openPopup;
  m_openPopup = nullptr;
  if (!popup) return;
  // Both are cut before DestroyWindow, so that closing this popup does not close its parent or
  // reach back to this button.
  popup->m_closeParentOnDestroy = FALSE;
  popup->m_parentButton = nullptr;
  if (popup->m_hWnd && ::IsWindow(popup->m_hWnd)) popup->DestroyWindow();
}

void COrvToolbarMenuButton::ClosePopup() {
  if (!m_openPopup) return;
  // Must come before the popup is destroyed, as m_openPopup is null afterwards.
  if (g_customizeMode) m_openPopup->ExportToParentChain();
  DestroyOpenPopup();
  if (m_parentBar && m_parentBar->m_hWnd) {
    CRect rect = m_rect;
    m_parentBar->InvalidateRect(&rect);
    m_parentBar->UpdateWindow();
  }
}

// TRUE means the click was used up by the menu. FALSE means the button carries a real command,
// which is left to the caller to carry out.
BOOL COrvToolbarMenuButton::ClickButton(CWnd* bar, BOOL openNow) {
  if (m_commandId != 0 && m_commandId != kMenuButtonSubMenuCommand) {
    PlayMenuSound("MenuCommand");
    return FALSE;
  }
  auto* menuBar = dynamic_cast<COrvMenuBar*>(m_parentBar);
  // A click on a button whose popup is open closes it, even when openNow is set.
  if (m_openPopup) {
    DestroyOpenPopup();
    if (menuBar) menuBar->SetOpenMenuButton(nullptr);
  } else if (openNow) {
    OpenSubMenu(bar);
  } else {
    auto* popupBar = dynamic_cast<COrvPopupMenuBar*>(m_parentBar);
    // The menu bar learns of its open button before the popup is made. Inside a popup the opening
    // is delayed, except while customizing or when the caller asks for it at once.
    if (menuBar) menuBar->SetOpenMenuButton(this);
    if (popupBar && !g_customizeMode)
      popupBar->StartDelayedOpen(this);
    else
      OpenSubMenu(bar);
  }
  if (m_parentBar && m_parentBar->m_hWnd) {
    CRect rect = m_rect;
    m_parentBar->InvalidateRect(&rect);
  }
  return TRUE;
}

BOOL COrvToolbarMenuButton::OpenSubMenu(CWnd* window) {
  // Refuses a button with a real command, and one already open, since a second popup would
  // overwrite the pointer to the first.
  if ((m_commandId != 0 && m_commandId != kMenuButtonSubMenuCommand) || m_openPopup) return FALSE;
  if (!window) window = m_parentBar;
  if (!m_parentBar || !m_parentBar->m_hWnd) return FALSE;
  CPoint at;
  if (dynamic_cast<COrvPopupMenuBar*>(m_parentBar)) {
    CRect barWindow;
    m_parentBar->GetWindowRect(&barWindow);
    CPoint top(0, m_rect.top);
    m_parentBar->ClientToScreen(&top);
    // A sub-menu opens beside its parent popup: with the window's right edge at 300 and the
    // button's top at 120 on the screen, it starts at (301, 118).
    at = CPoint(barWindow.right + 1, top.y - 2);
  } else {
    // In other bars the popup hangs from the lower edge of the button, one pixel to the left.
    at = CPoint(m_rect.left - 1, m_rect.bottom);
    m_parentBar->ClientToScreen(&at);
  }
  HMENU menu = BuildPopupMenu();
  if (!menu) return FALSE;
  auto* popup = new COrvPopupMenu;
  // Both links are set before Create, so code that runs while the window is being made can already
  // follow them.
  popup->m_parentButton = this;
  m_openPopup = popup;
  if (!popup->Create(window, at.x, at.y, menu)) {
    // A popup whose window was refused has deleted itself with its menu.
    m_openPopup = nullptr;
    return FALSE;
  }
  if (auto* menuBar = dynamic_cast<COrvMenuBar*>(m_parentBar)) menuBar->SetOpenMenuButton(this);
  return TRUE;
}

// Drawing and measuring

CSize COrvToolbarMenuButton::MeasureButton(CDC* pDC, CSize defaultSize, BOOL horizontal) {
  // Room for the arrow is 8 pixels, added in horizontal layout only.
  const int extra = horizontal && (m_hasArrow || m_inPopup) ? kArrowSize - 1 : 0;
  CSize size = COrvToolbarButton::MeasureButton(pDC, defaultSize, horizontal);
  size.cx += extra;
  // A menu row also needs the image column and margins: with a default width of 24 this adds 30,
  // or 38 together with the arrow.
  if (m_inPopup) size.cx += defaultSize.cx + 6;
  return size;
}

void COrvToolbarMenuButton::DrawButton(CDC* pDC, const CRect& rect, CToolbarImages* images, BOOL horizontal,
                                       BOOL customizing, BOOL hot) {
  if (!pDC) return;
  // The parent is tested as well as the flag, so a button in a popup bar draws as a row even if
  // the flag is not set.
  if (m_inPopup || dynamic_cast<COrvPopupMenuBar*>(m_parentBar)) {
    DrawAsMenuItem(pDC, rect, images, customizing, hot);
    return;
  }
  const GuiMetrics& gm = g_guiMetrics;
  CRect content = rect;
  CRect arrow;
  const bool arrowShown = horizontal && m_hasArrow && HasSubItems();
  if (arrowShown) {
    arrow = rect;
    // The arrow takes the last 13 pixels, and the base class draws in what is left: with the right
    // edge at 100, the content ends at 87.
    arrow.left = rect.right - kArrowSize - 4;
    content.right = arrow.left;
  }
  COrvToolbarButton::DrawButton(pDC, content, images, horizontal, customizing, hot);
  if (arrowShown) {
    // Moves the arrow by one pixel while the button is pressed or checked, to look pushed in.
    if (m_style & (TBBS_CHECKED | TBBS_PRESSED)) arrow.OffsetRect(1, 1);
    // An etched line, shadow beside highlight, parts the arrow from the rest while the button is
    // hot or open.
    if (hot || m_openPopup) {
      pDC->FillSolidRect(arrow.left, arrow.top + 2, 1, arrow.Height() - 4, gm.clrBtnShadow);
      pDC->FillSolidRect(arrow.left + 1, arrow.top + 2, 1, arrow.Height() - 4, gm.clrBtnHighlight);
    }
    const bool grey = (m_style & TBBS_DISABLED) && !customizing;
    DrawArrow(pDC, arrow, true, grey ? gm.clrGrayText : gm.clrBtnText);
  }
  if (customizing) return;
  // Dark upper and left edges make the frame look sunken for a pressed, checked or open button;
  // the hot frame below swaps the colours to look raised.
  if ((m_style & (TBBS_CHECKED | TBBS_PRESSED)) || m_openPopup)
    pDC->Draw3dRect(&rect, gm.clrBtnShadow, gm.clrBtnHighlight);
  else if (hot && !(m_style & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)))
    pDC->Draw3dRect(&rect, gm.clrBtnHighlight, gm.clrBtnShadow);
}

void COrvToolbarMenuButton::DrawAsMenuItem(CDC* pDC, const CRect& rect, CToolbarImages* images, BOOL customizing,
                                           BOOL hot) {
  const GuiMetrics& gm = g_guiMetrics;
  const BOOL greyed = (m_style & TBBS_DISABLED) && !customizing;
  const BOOL checked = (m_style & TBBS_CHECKED) != 0;
  const HDC dc = pDC->GetSafeHdc();
  HGDIOBJ oldFont = nullptr;
  // The default item is recognised by the id the popup bar holds, not by the button's own
  // m_isDefault.
  auto* popupBar = dynamic_cast<COrvPopupMenuBar*>(m_parentBar);
  if (m_commandId != 0 && popupBar && popupBar->m_defaultItem == m_commandId && gm.hFontBold)
    oldFont = ::SelectObject(dc, gm.hFontBold);
  pDC->FillSolidRect(&rect, gm.clrBtnFace);

  const CSize imageSize = images ? images->GetImageSize() : g_defaultImageSize;
  // With images 16 wide and a row starting at 0, the column runs from 2 to 20.
  CRect column(rect.left + 2, rect.top, rect.left + imageSize.cx + 4, rect.bottom);
  const BOOL imageShown = m_showImage && m_image >= 0 && images && IsImageAndTextCommand(m_commandId);
  bool marked = false;
  if (imageShown) {
    const int dx = 1 + (checked && !customizing ? 1 : 0);
    // Centres the image: a row 22 high and an image 15 high give 3, or 4 when checked, as a
    // checked image shifts by one pixel.
    const int dy = (rect.Height() - imageSize.cy) / 2 + (checked && !customizing ? 1 : 0);
    // The caller must have called PrepareDrawImage, which is not done here. The image is drawn as
    // unchecked because the frame below shows the checked state.
    images->Draw(pDC, column.left, column.top, dx, dy, m_image, FALSE, greyed, FALSE);
    if (hot && !greyed && !checked)
      pDC->Draw3dRect(&column, gm.clrBtnHighlight, gm.clrBtnShadow);
    else if (checked)
      pDC->Draw3dRect(&column, gm.clrBtnShadow, gm.clrBtnHighlight);
    marked = true;
  } else if (checked) {
    // Without an image, a checked item shows a tick in a sunken box, and the dithered ground is
    // left out while the row is hot.
    CRect box = column;
    box.DeflateRect(2, 2);
    if (!hot && images) images->FillDitheredRect(pDC, box);
    DrawCheckMark(pDC, box, greyed ? gm.clrGrayText : gm.clrBtnText);
    pDC->Draw3dRect(&box, gm.clrBtnShadow, gm.clrBtnHighlight);
    marked = true;
  } else if (m_commandId == SC_MINIMIZE || m_commandId == SC_MAXIMIZE || m_commandId == SC_CLOSE ||
             m_commandId == SC_RESTORE) {
    CRect box = column;
    box.DeflateRect(2, 2);
    // System commands without an image or a check get the matching caption glyph.
    const UINT glyph = m_commandId == SC_MINIMIZE   ? DFCS_CAPTIONMIN
                       : m_commandId == SC_MAXIMIZE ? DFCS_CAPTIONMAX
                       : m_commandId == SC_CLOSE    ? DFCS_CAPTIONCLOSE
                                                    : DFCS_CAPTIONRESTORE;
    pDC->DrawFrameControl(&box, DFC_CAPTION, glyph | (greyed ? DFCS_INACTIVE : 0));
    marked = true;
  }

  CRect text = rect;
  text.left = column.right + 1;
  if (hot) {
    CRect fill = rect;
    // The highlight starts right of the column when something was drawn there, so as not to paint
    // over it; otherwise it covers nearly the whole row.
    fill.left = marked ? column.right + 1 : rect.left + 3;
    pDC->FillSolidRect(&fill, gm.clrHighlight);
  }
  text.left += 3;
  // Keeps the text clear of the sub-menu arrow, whose box begins 11 pixels from the right edge.
  text.right -= 12;
  COLORREF colour = hot ? gm.clrHighlightText : gm.clrBtnText;
  // A tab parts the label from the accelerator: "Open\tCtrl+O" draws "Open" at the left and
  // "Ctrl+O" at the right of the same area.
  const int tab = m_text.Find('\t');
  const CString label = tab >= 0 ? m_text.Left(tab) : m_text;
  const CString accelerator = tab >= 0 ? m_text.Mid(tab + 1) : CString();
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = pDC->GetTextColor();
  auto draw = [&](const CRect& area, COLORREF c) {
    pDC->SetTextColor(c);
    CRect r = area;
    ::DrawTextA(dc, label, label.GetLength(), &r, DT_VCENTER | DT_SINGLELINE);
    if (!accelerator.IsEmpty()) {
      r = area;
      ::DrawTextA(dc, accelerator, accelerator.GetLength(), &r, DT_VCENTER | DT_SINGLELINE | DT_RIGHT);
    }
  };
  if (greyed && hot) {
    // On the highlight a light embossed text would read as enabled: grey alone says it is not.
    draw(text, gm.clrGrayText);
  } else if (greyed) {
    // The light copy, one pixel down and right, must be drawn first so that the grey text lies on
    // top and looks engraved.
    CRect shifted = text;
    shifted.OffsetRect(1, 1);
    draw(shifted, gm.clrBtnHighlight);
    draw(text, gm.clrGrayText);
  } else {
    draw(text, colour);
  }
  if (m_commandId == kMenuButtonSubMenuCommand) {
    CRect box(rect.right - 9 - 2, rect.top, rect.right - 2, rect.bottom);
    DrawArrow(pDC, box, false, greyed ? gm.clrGrayText : colour);
  }
  pDC->SetTextColor(oldColour);
  pDC->SetBkMode(oldMode);
  if (oldFont) ::SelectObject(dc, oldFont);
}

// The maximised child's system menu

COrvToolbarSystemMenuButton::COrvToolbarSystemMenuButton() = default;

COrvToolbarSystemMenuButton::COrvToolbarSystemMenuButton(HMENU systemMenu, HICON icon) {
  // Command 0 makes ClickButton and OpenSubMenu treat this button as one that opens a menu.
  m_commandId = 0;
  COrvToolbarMenuButton::LoadFromMenu(systemMenu);
  // Kept beside the copied items because BuildPopupMenu reads the current item states from it.
  m_systemMenu = systemMenu;
  m_icon = icon;
}

void COrvToolbarSystemMenuButton::CopyButton(const COrvToolbarButton* source) {
  COrvToolbarMenuButton::CopyButton(source);
  if (const auto* system = dynamic_cast<const COrvToolbarSystemMenuButton*>(source)) {
    // Only the handles are copied, so both buttons refer to the same icon and menu; this class
    // destroys neither.
    m_icon = system->m_icon;
    m_systemMenu = system->m_systemMenu;
  }
}

void COrvToolbarSystemMenuButton::DrawButton(CDC* pDC, const CRect& rect, CToolbarImages*, BOOL, BOOL, BOOL) {
  if (!pDC) return;
  pDC->FillSolidRect(&rect, g_guiMetrics.clrBtnFace);
  // Without an icon the button stays a blank area in the face colour.
  if (!m_icon) return;
  const int cx = ::GetSystemMetrics(SM_CXSMICON);
  const int cy = ::GetSystemMetrics(SM_CYSMICON);
  ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top + (rect.Height() - cy) / 2, m_icon, cx, cy, 0, nullptr,
               DI_NORMAL);
}

// The width is that of a small icon, with no margin; the height follows the bar.
CSize COrvToolbarSystemMenuButton::MeasureButton(CDC*, CSize defaultSize, BOOL) {
  return CSize(::GetSystemMetrics(SM_CXSMICON), defaultSize.cy);
}

// Closes the active MDI child, as a double click on a system menu icon does. While customizing it
// does nothing and returns FALSE.
BOOL COrvToolbarSystemMenuButton::OnDoubleClick(CWnd* bar) {
  if (g_customizeMode) return FALSE;
  CFrameWnd* frame = bar ? bar->GetParentFrame() : nullptr;
  auto* mdi = dynamic_cast<CMDIFrameWnd*>(frame);
  if (CWnd* child = mdi ? mdi->MDIGetActive() : nullptr) {
    // The popup the first click opened goes first.
    ClosePopup();
    // SendMessage returns after the child has handled the command; no member of this button is
    // used after it.
    child->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return TRUE;
}

// The copied items hold no check or enable state, so each opening takes it afresh from the system
// menu.
HMENU COrvToolbarSystemMenuButton::BuildPopupMenu() {
  HMENU menu = COrvToolbarMenuButton::BuildPopupMenu();
  if (!menu || !m_systemMenu || !::IsMenu(m_systemMenu)) return menu;
  const int count = ::GetMenuItemCount(m_systemMenu);
  for (int i = 0; i < count; ++i) {
    // Read by position but applied below by command id, so the two menus need not have their items
    // in the same places.
    const UINT state = ::GetMenuState(m_systemMenu, static_cast<UINT>(i), MF_BYPOSITION);
    const UINT id = ::GetMenuItemID(m_systemMenu, i);
    // Separators and sub-menus have no command id by which the new menu could find them.
    if (id == 0 || id == kMenuButtonSubMenuCommand) continue;
    if (state & MF_CHECKED) ::CheckMenuItem(menu, id, MF_BYCOMMAND | MF_CHECKED);
    if (state & MF_DISABLED) ::EnableMenuItem(menu, id, MF_BYCOMMAND | MF_DISABLED);
    // Comes last, so an item that is both disabled and grayed ends up grayed.
    if (state & MF_GRAYED) ::EnableMenuItem(menu, id, MF_BYCOMMAND | MF_GRAYED);
  }
  return menu;
}

// Caption buttons

COrvToolbarMenuButtonsButton::COrvToolbarMenuButtonsButton() = default;

// The button carries its system command as its command, so that the bar hands it over when it is clicked.
COrvToolbarMenuButtonsButton::COrvToolbarMenuButtonsButton(UINT systemCommand) : m_systemCommand(systemCommand) {
  m_commandId = systemCommand;
}

void COrvToolbarMenuButtonsButton::CopyButton(const COrvToolbarButton* source) {
  COrvToolbarButton::CopyButton(source);
  if (const auto* caption = dynamic_cast<const COrvToolbarMenuButtonsButton*>(source))
    m_systemCommand = caption->m_systemCommand;
}

void COrvToolbarMenuButtonsButton::DrawButton(CDC* pDC, const CRect& rect, CToolbarImages*, BOOL, BOOL, BOOL) {
  if (!pDC) return;
  UINT state = 0;
  switch (m_systemCommand) {
    case SC_MINIMIZE:
      state = DFCS_CAPTIONMIN;
      break;
    case SC_RESTORE:
      state = DFCS_CAPTIONRESTORE;
      break;
    case SC_CLOSE:
      state = DFCS_CAPTIONCLOSE;
      break;
    // Any other command, SC_MAXIMIZE included, draws nothing.
    default:
      return;
  }
  if (m_style & TBBS_PRESSED) state |= DFCS_PUSHED;
  CRect r = rect;
  pDC->DrawFrameControl(&r, DFC_CAPTION, state);
}

// Uses the system's caption button size and ignores the bar's default size.
CSize COrvToolbarMenuButtonsButton::MeasureButton(CDC*, CSize, BOOL) {
  return CSize(::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE));
}
