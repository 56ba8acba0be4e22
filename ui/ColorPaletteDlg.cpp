// The popup palette of the colour buttons: 12 rows of 9 palette colours picked by releasing the mouse on one.
#include "ui/ColorPaletteDlg.h"

#include "model/OutputState.h"
#include "resources/ui.h"

namespace {

// Cell geometry in pixels: a cell is 22 wide and 20 high, from a 2-pixel margin.
constexpr int CELL_WIDTH = 22;
constexpr int CELL_HEIGHT = 20;
constexpr int MARGIN = 2;
// The popup's size in pixels, whatever the template says.
constexpr int POPUP_WIDTH = 202;
constexpr int POPUP_HEIGHT = 244;
constexpr int32_t HIGHLIGHT_COLOUR = 7;

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

BEGIN_MESSAGE_MAP(CColorPaletteDlg, CBaseDialog)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_PAINT()
END_MESSAGE_MAP()

CColorPaletteDlg::CColorPaletteDlg(CWnd* owner, int32_t color)
    : CBaseDialog(owner, IDD_COLOR_PALETTE), m_owner(owner), m_color(color), m_openedWith(color) {
  // The first row holds the basic colours 1 to 9; then five rows of darker and five of lighter shades, each row
  // one shade of the eight hue columns (30 apart) and the grey column; the last row greys, black and white.
  for (int c = 0; c < COLUMNS; ++c) m_table[0][c] = c + 1;
  for (int k = 0; k < 5; ++k) {
    for (int j = 0; j < 8; ++j) {
      m_table[1 + k][j] = 18 - 2 * k + 30 * j;
      m_table[10 - k][j] = 19 - 2 * k + 30 * j;
    }
    m_table[1 + k][8] = 178 - 2 * k;
    m_table[10 - k][8] = 179 - 2 * k;
  }
  const int32_t last[COLUMNS] = {500, 235, 234, 233, 232, 230, 28, 26, 7};
  for (int c = 0; c < COLUMNS; ++c) m_table[11][c] = last[c];
}

BOOL CColorPaletteDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  bool found = false;
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLUMNS; ++c)
      if (m_table[r][c] == m_color) {
        m_row = r;
        m_column = c;
        found = true;
      }
  if (!found) {
    m_row = 0;
    m_column = 0;
    m_color = m_table[0][0];
  }
  m_initialRow = m_row;
  m_initialColumn = m_column;

  RECT button = {};
  if (m_owner && m_owner->m_hWnd) ::GetWindowRect(m_owner->m_hWnd, &button);
  const int x =
      button.right + POPUP_WIDTH + 1 > GetSystemMetrics(SM_CXSCREEN) ? button.left - POPUP_WIDTH - 1 : button.right + 1;
  const int y = button.top + POPUP_HEIGHT > GetSystemMetrics(SM_CYSCREEN) ? button.top - POPUP_HEIGHT : button.top;
  SetWindowPos(nullptr, x, y, POPUP_WIDTH, POPUP_HEIGHT, SWP_NOZORDER);
  ShowWindow(SW_SHOW);
  ::SetCapture(m_hWnd);
  return TRUE;
}

bool CColorPaletteDlg::InClient(CPoint point) const {
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  return PtInRect(&client, point) != 0;
}

// Painting

void CColorPaletteDlg::DrawCell(HDC dc, int row, int column, bool highlighted) const {
  HPEN pen =
      highlighted ? CreatePen(PS_SOLID, 2, SwatchScreenColour(HIGHLIGHT_COLOUR)) : CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(SwatchScreenColour(m_table[row][column]));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  const int left = MARGIN + CELL_WIDTH * column, top = MARGIN + CELL_HEIGHT * row;
  const int inset = highlighted ? 1 : 0;
  Rectangle(dc, left + inset, top + inset, left + CELL_WIDTH, top + CELL_HEIGHT);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void CColorPaletteDlg::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  // Drawn off screen first, so the popup never shows half a palette.
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HGDIOBJ oldPen = SelectObject(memory, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(memory, GetStockObject(WHITE_BRUSH));
  Rectangle(memory, client.left, client.top, client.right, client.bottom);
  SelectObject(memory, oldPen);
  SelectObject(memory, oldBrush);
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLUMNS; ++c) DrawCell(memory, r, c, false);
  DrawCell(memory, m_row, m_column, true);
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ::EndPaint(m_hWnd, &paint);
}

// Mouse

void CColorPaletteDlg::OnMouseMove(UINT flags, CPoint point) {
  (void)flags;
  int row = m_initialRow, column = m_initialColumn;
  if (InClient(point)) {
    row = Clamp((point.y - MARGIN) / CELL_HEIGHT, 0, ROWS - 1);
    column = Clamp((point.x - MARGIN) / CELL_WIDTH, 0, COLUMNS - 1);
  }
  if (row == m_row && column == m_column) return;
  HDC dc = ::GetDC(m_hWnd);
  DrawCell(dc, m_row, m_column, false);
  m_row = row;
  m_column = column;
  DrawCell(dc, m_row, m_column, true);
  ::ReleaseDC(m_hWnd, dc);
}

void CColorPaletteDlg::OnLButtonUp(UINT flags, CPoint point) {
  (void)flags;
  // Released outside, the palette gives back the colour it opened with, also one that none of its cells holds.
  m_color = InClient(point) ? m_table[m_row][m_column] : m_openedWith;
  ::ReleaseCapture();
  EndDialog(IDOK);
}
