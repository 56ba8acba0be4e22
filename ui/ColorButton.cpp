// The colour swatch of the settings dialogs: shows one palette colour and picks another from the palette popup.
#include "ui/ColorButton.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/TextUtils.h"
#include "model/OutputState.h"
#include "model/Project.h"
#include "resources/shared.h"
#include "ui/ColorPaletteDlg.h"
#include "ui/InputDlg.h"
#include "ui/WindowUtilities.h"

// Paints a dialog button as a swatch of one palette index, which the popup and the pen width
// lookup share. A left press takes one of three paths: with Shift it edits the pen width stored
// for that index, in palette mode it runs the popup and keeps the picked index, otherwise it posts
// a command to the parent.
BEGIN_MESSAGE_MAP(CColorButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CColorButton::CColorButton() = default;

BOOL CColorButton::Attach(CWnd* parent, int id) { return SubclassDlgItem(static_cast<UINT>(id), parent); }

void CColorButton::SetColorIndex(int32_t index) {
  m_colorIndex = index;
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Painting

void CColorButton::DrawItem(LPDRAWITEMSTRUCT item) {
  HDC dc = ::GetDC(m_hWnd);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  // The swatch stays sunken while the popup is open; p moves it one pixel right and down, so a
  // left edge at 3 is drawn at 4.
  const int p = (m_paletteOpen || (item && (item->itemState & ODS_SELECTED))) ? 1 : 0;
  DrawEdgeFrame(dc, client, p != 0, true);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(SwatchScreenColour(m_colorIndex));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, client.left + p + 3, client.top + p + 3, client.right + p - 3, client.bottom + p - 3);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  ::ReleaseDC(m_hWnd, dc);
}

// Mouse

void CColorButton::OnLButtonDown(UINT flags, CPoint point) {
  Default();
  if (flags & MK_SHIFT) {
    EditPenWidth();
    return;
  }
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  if (!PtInRect(&client, point)) return;
  if (!m_paletteMode) {
    // Notification code 0 reads as a button click, so a swatch with id 1200 arrives as a click on
    // 1201.
    const int id = GetDlgCtrlID();
    ::PostMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(id + 1, 0), reinterpret_cast<LPARAM>(m_hWnd));
    return;
  }
  m_paletteOpen = 1;
  CColorPaletteDlg palette(this, m_colorIndex);
  // A release outside the popup also ends in IDOK, but hands back the opening colour.
  if (DoModalRefocus(palette) == IDOK) m_colorIndex = palette.GetColor();
  m_paletteOpen = 0;
  if (IsWindow(m_hWnd)) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CColorButton::EditPenWidth() {
  if (m_colorIndex < 0 || m_colorIndex >= static_cast<int32_t>(g_penWidths.size())) return;
  // Passed by reference, so an accepted width changes the table entry directly.
  AskPenWidth(GetParent(), g_penWidths[static_cast<size_t>(m_colorIndex)]);
}

bool AskPenWidth(CWnd* parent, double& width) {
  // "%f" of a huge width runs past the input's 19 characters, so it is formatted apart and cut.
  char formatted[400];
  FormatDoubleTrimmed(formatted, "%f", width);
  char text[19];
  std::memcpy(text, formatted, sizeof text - 1);
  text[sizeof text - 1] = '\0';
  CInputDlg input(IDS_NEW_THICKNESS, text, sizeof text, parent);
  if (DoModalRefocus(input) != IDOK) return false;
  const double typed = std::atof(text);
  // Text without a leading number reads as 0 and is refused; the negated test also refuses NaN.
  if (!(typed > 1e-7)) return false;
  width = typed;
  return true;
}
