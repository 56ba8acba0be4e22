// The hatch swatch of the settings dialogs: a pattern bitmap painted in two colours of the palette.
#include "ui/HatchButton.h"

#include "model/ModelHelpers.h"
#include "model/OutputState.h"
#include "ui/DraftingServices.h"

// Only the owner-draw message the parent hands back; clicks are the owner's.
BEGIN_MESSAGE_MAP(CHatchButton, CButton)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CHatchButton::CHatchButton() = default;

CHatchButton::~CHatchButton() = default;

BOOL CHatchButton::Attach(CWnd* parent, int id) {
  const BOOL done = SubclassDlgItem(static_cast<UINT>(id), parent);
  m_bitmapId = 25001;
  return done;
}

void CHatchButton::DrawItem(LPDRAWITEMSTRUCT item) {
  HDC dc = ::GetDC(m_hWnd);
  ClipToClientRect(m_hWnd, dc);
  RECT rect;
  if (item)
    rect = item->rcItem;
  else
    ::GetClientRect(m_hWnd, &rect);
  // A pattern without a bitmap resource leaves the brush empty: the rectangle is drawn all the same.
  HBITMAP bitmap = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCE(m_bitmapId));
  HBRUSH brush = bitmap ? CreatePatternBrush(bitmap) : nullptr;
  // A monochrome pattern paints its 0 bits in the text colour and its 1 bits in the background colour.
  SetTextColor(dc, SwatchScreenColour(m_foreground));
  SetBkColor(dc, SwatchScreenColour(m_background));
  HGDIOBJ oldBrush = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  SelectObject(dc, oldBrush);
  if (brush) DeleteObject(brush);
  if (bitmap) DeleteObject(bitmap);
  ::ReleaseDC(m_hWnd, dc);
}

bool CHatchButton::RunOptionsDialog(CWnd* parent, bool showColours) {
  int32_t bitmapId = m_bitmapId, foreground = m_foreground, background = m_background;
  const bool chosen = DraftingServices().RunHatchDialog(parent, showColours, bitmapId, foreground, background);
  if (chosen) {
    m_bitmapId = bitmapId;
    m_foreground = foreground;
    m_background = background;
  }
  if (::IsWindow(m_hWnd)) ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return chosen;
}
