// The font sample button of the settings dialogs: shows a font's face name written in it and opens the font dialog.
#include "ui/FontButton.h"

#include <cstring>

#include "model/ModelHelpers.h"
#include "ui/DraftingServices.h"
#include "ui/WindowUtilities.h"

BEGIN_MESSAGE_MAP(CFontButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CFontButton::CFontButton() { std::memset(&m_font, 0, sizeof m_font); }

CFontButton::~CFontButton() = default;

// Painting

void CFontButton::DrawItem(LPDRAWITEMSTRUCT item) {
  HDC dc = ::GetDC(m_hWnd);
  ClipToClientRect(m_hWnd, dc);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  DrawEdgeFrame(dc, client, item && (item->itemState & ODS_SELECTED), true);
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;

  // The record keeps the height it was last drawn with; only the face and the effects are the owner's.
  m_font.lfHeight = h - 3;
  m_font.lfWidth = 0;
  m_font.lfEscapement = 0;
  m_font.lfOrientation = 0;
  HFONT font = CreateFontIndirectA(&m_font);
  HGDIOBJ oldFont = SelectObject(dc, font);
  HFONT shrunk = nullptr;
  const char* face = m_font.lfFaceName;
  const int length = static_cast<int>(strnlen(face, sizeof m_font.lfFaceName));
  SIZE extent = {};
  GetTextExtentPoint32A(dc, face, length, &extent);
  int bottom = h - 1;
  if (extent.cx >= w && extent.cx > 0) {
    // Too wide: the font shrinks in proportion, and the text drops to the middle of the button.
    const double s = static_cast<double>(h - 3) * w / extent.cx;
    m_font.lfHeight = static_cast<LONG>(s - 2);
    shrunk = CreateFontIndirectA(&m_font);
    SelectObject(dc, shrunk);
    bottom = static_cast<int>((h + s) * 0.5 - 2);
  }
  SetTextColor(dc, IsWindowEnabled() ? RGB(0, 0, 0) : RGB(0x80, 0x80, 0x80));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
  const int shift = m_pressed ? 1 : 0;
  TextOutA(dc, w / 2 + shift, bottom + shift, face, length);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  if (shrunk) DeleteObject(shrunk);
  ::ReleaseDC(m_hWnd, dc);
}

// Mouse

void CFontButton::OnLButtonDown(UINT flags, CPoint point) {
  (void)flags;
  (void)point;
  Default();
  m_pressed = 1;
}

void CFontButton::OnLButtonUp(UINT flags, CPoint point) {
  (void)flags;
  Default();
  if (!m_pressed) return;
  m_pressed = 0;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  if (!PtInRect(&client, point)) return;
  HWND parent = ::GetParent(m_hWnd);
  ::EnableWindow(parent, FALSE);
  LOGFONT font = m_font;
  if (DraftingServices().RunFontDialog(this, font)) m_font = font;
  ::EnableWindow(parent, TRUE);
  ::SetFocus(parent);
  if (::IsWindow(m_hWnd)) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}
