// The bitmap-hatch chooser "Tarama Seçenekleri": 62 pattern swatches, the active pattern and its two colours.
#include "drafting/HatchOptionsDlg.h"

#include "model/OutputState.h"
#include "resources/drafting.h"
#include "ui/ColorPaletteDlg.h"

namespace {

// Lets the user pick a bitmap fill by painting each choice with its own pattern brush. The control
// numbers of the swatches double as bitmap resource numbers, so a click's control number is the
// chosen bitmap. Run copies the caller's values into the dialog before the modal loop,
// OnInitDialog passes them to the controls, and Run copies them back only after OK. The active
// pattern is a further swatch button whose m_id and colours are kept in step with the choice.
// Colour indices outside the table are drawn as colour 0.
COLORREF ScreenColour(int32_t index) {
  if (index < 0 || index >= COLOUR_COUNT) index = 0;
  return g_screenColours[static_cast<size_t>(index)];
}

// The swatches show their patterns in the colours of a new hatch; the frame of a selection change is colour 1.
constexpr int32_t SWATCH_BACKGROUND = 7;
constexpr int32_t FRAME_COLOUR = 1;

}  // namespace

// Swatches

BEGIN_MESSAGE_MAP(CHatchSwatchButton, CButton)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

void CHatchSwatchButton::Attach(CHatchOptionsDlg* owner, int id, int32_t foreground, int32_t background) {
  m_owner = owner;
  m_id = id;
  m_foreground = foreground;
  m_background = background;
  SubclassDlgItem(static_cast<UINT>(id), owner);
}

// Paints the item with a brush made from bitmap m_id. A pattern swatch has m_id equal to its own
// control number and takes the fixed background; the active pattern holds a chosen bitmap number
// instead, so the comparison fails and it takes m_background. The text and background colours
// matter because GDI paints a monochrome pattern brush with them.
void CHatchSwatchButton::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) return;
  HDC dc = item->hDC;
  const RECT& rect = item->rcItem;
  const bool swatch = m_id >= IDB_PATTERN_FIRST && m_id <= IDB_PATTERN_LAST && GetDlgCtrlID() == m_id;
  HBITMAP bitmap = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCE(m_id));
  HBRUSH brush = bitmap ? CreatePatternBrush(bitmap) : nullptr;
  SetBkColor(dc, ScreenColour(swatch ? SWATCH_BACKGROUND : m_background));
  SetTextColor(dc, ScreenColour(m_foreground));
  // If the bitmap cannot be loaded, the null brush leaves the inside untouched and only the border
  // is drawn.
  HGDIOBJ oldBrush = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  SelectObject(dc, oldBrush);
  // The right and bottom of the item rectangle lie outside it, hence the - 1: with left 0 and
  // right 40 the edge is drawn at x = 39.
  if (item->itemAction == ODA_SELECT) {
    HPEN pen = CreatePen(PS_SOLID, 1, ScreenColour(FRAME_COLOUR));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, rect.left, rect.top, nullptr);
    LineTo(dc, rect.right - 1, rect.top);
    LineTo(dc, rect.right - 1, rect.bottom - 1);
    LineTo(dc, rect.left, rect.bottom - 1);
    LineTo(dc, rect.left, rect.top);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  // Deleting a pattern brush does not delete its bitmap, so both are released, after the old brush
  // is back in the device context.
  if (brush) DeleteObject(brush);
  if (bitmap) DeleteObject(bitmap);
}

// The dialog

BEGIN_MESSAGE_MAP(CHatchOptionsDlg, CBaseDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDB_PATTERN_FIRST, IDB_PATTERN_LAST, OnSwatch)
END_MESSAGE_MAP()

CHatchOptionsDlg::CHatchOptionsDlg(CWnd* parent, bool showColours)
    : CBaseDialog(parent, IDD_HATCH_OPTIONS), m_showColours(showColours) {}

CHatchOptionsDlg::~CHatchOptionsDlg() = default;

BOOL CHatchOptionsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // The colour buttons only tell the dialog (command + 1), which opens the palette itself.
  m_colourButton.Attach(this, IDC_HATCH_COLOUR);
  m_colourButton.SetPaletteMode(false);
  m_colourButton.SetColorIndex(m_colour);
  m_backgroundButton.Attach(this, IDC_HATCH_BACKGROUND);
  m_backgroundButton.SetPaletteMode(false);
  m_backgroundButton.SetColorIndex(m_background);
  m_active.Attach(this, IDC_HATCH_ACTIVE, m_colour, m_background);
  // This must follow Attach, which has just set m_id to the control number.
  m_active.m_id = m_bitmapId;
  for (int i = 0; i < SWATCH_COUNT; ++i) m_swatches[i].Attach(this, IDB_PATTERN_FIRST + i, 500, SWATCH_BACKGROUND);
  if (!m_showColours) {
    for (int id : {IDC_HATCH_COLOUR_LABEL, IDC_HATCH_BACKGROUND_LABEL, IDC_HATCH_COLOUR, IDC_HATCH_BACKGROUND}) {
      if (HWND item = ::GetDlgItem(m_hWnd, id)) {
        ::ShowWindow(item, SW_HIDE);
        // The hidden buttons are disabled too, so the keyboard cannot reach them.
        if (id == IDC_HATCH_COLOUR || id == IDC_HATCH_BACKGROUND) ::EnableWindow(item, FALSE);
      }
    }
  }
  return TRUE;
}

BOOL CHatchOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A colour button posts the number after its own; button 102's own click carries 102 too, so the sender tells
  // the two apart.
  const HWND sender = reinterpret_cast<HWND>(lParam);
  if (HIWORD(wParam) == 0 && sender) {
    if (LOWORD(wParam) == IDC_HATCH_COLOUR + 1 && sender == m_colourButton.m_hWnd) {
      ChooseColour(m_colourButton, m_colour);
      return TRUE;
    }
    if (LOWORD(wParam) == IDC_HATCH_BACKGROUND + 1 && sender == m_backgroundButton.m_hWnd) {
      ChooseColour(m_backgroundButton, m_background);
      return TRUE;
    }
  }
  return CBaseDialog::OnCommand(wParam, lParam);
}

void CHatchOptionsDlg::ChooseColour(CColorButton& button, int32_t& colour) {
  // The dialog is disabled while the palette runs and enabled again before SetFocus, because a
  // disabled window cannot take the focus.
  EnableWindow(FALSE);
  CColorPaletteDlg palette(&button, button.GetColorIndex());
  const INT_PTR result = DoModalRefocus(palette);
  EnableWindow(TRUE);
  ::SetFocus(m_hWnd);
  if (result != IDOK) return;
  // The parameter refers to m_colour or m_background, so this assignment must come before both are
  // copied to the active pattern.
  colour = palette.GetColor();
  button.SetColorIndex(colour);
  m_active.m_foreground = m_colour;
  m_active.m_background = m_background;
  ::InvalidateRect(m_active.m_hWnd, nullptr, TRUE);
}

void CHatchOptionsDlg::OnSwatch(UINT id) {
  m_colour = m_colourButton.GetColorIndex();
  m_background = m_backgroundButton.GetColorIndex();
  m_bitmapId = static_cast<int32_t>(id);
  m_active.m_id = m_bitmapId;
  m_active.m_foreground = m_colour;
  m_active.m_background = m_background;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::InvalidateRect(m_active.m_hWnd, nullptr, TRUE);
}

// The buttons have the last word on the colours. With the colour controls hidden they still hold
// what OnInitDialog gave them, so the values come back unchanged.
void CHatchOptionsDlg::OnOK() {
  m_colour = m_colourButton.GetColorIndex();
  m_background = m_backgroundButton.GetColorIndex();
  CBaseDialog::OnOK();
}

bool CHatchOptionsDlg::Run(CWnd* parent, bool showColours, int32_t& bitmapId, int32_t& colour, int32_t& background) {
  CHatchOptionsDlg dialog(parent, showColours);
  dialog.m_bitmapId = bitmapId;
  dialog.m_colour = colour;
  dialog.m_background = background;
  if (DoModalRefocus(dialog) != IDOK) return false;
  bitmapId = dialog.m_bitmapId;
  colour = dialog.m_colour;
  background = dialog.m_background;
  return true;
}
