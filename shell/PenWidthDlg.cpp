// "Kalem Kalınlıkları (mm)": the printing pen width of every colour number, edited in a grid of colour swatches and
// kept in ".klm" pen files.
#include "shell/PenWidthDlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/OutputState.h"
#include "resources/shell.h"
#include "ui/ColorButton.h"
#include "ui/OrvFileDlg.h"

namespace {

// Rows of colour numbers: the basic colours, five darker and five lighter shades of the eight hues and grey, and
// the greys with black and white.
constexpr int32_t kGrid[CPenGrid::ROWS][CPenGrid::COLUMNS] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {18, 48, 78, 108, 138, 168, 198, 228, 178},
    {16, 46, 76, 106, 136, 166, 196, 226, 176},
    {14, 44, 74, 104, 134, 164, 194, 224, 174},
    {12, 42, 72, 102, 132, 162, 192, 222, 172},
    {10, 40, 70, 100, 130, 160, 190, 220, 170},
    {11, 41, 71, 101, 131, 161, 191, 221, 171},
    {13, 43, 73, 103, 133, 163, 193, 223, 173},
    {15, 45, 75, 105, 135, 165, 195, 225, 175},
    {17, 47, 77, 107, 137, 167, 197, 227, 177},
    {19, 49, 79, 109, 139, 169, 199, 229, 179},
    {0, 235, 234, 233, 232, 230, 28, 26, 7},
};

// Default extension of both file dialogs, so a name typed without one still becomes a pen file.
constexpr char kPenExtension[] = "KLM";

// A cell's swatch: the left half of the cell, four fifths of the row high and centred in it.
RECT SwatchRect(const RECT& client, int row, int column) {
  // Whole-pixel division, so up to 8 pixels at the right and 11 at the bottom belong to no cell.
  // In a client of 400 by 480 a cell is 44 by 40, and the swatch of row 1, column 2 is left 88,
  // top 40 + 4 = 44, right 110, bottom 44 + 32 = 76. SwatchAt and DrawItem both take their
  // rectangle from here, which keeps clicks and painting in step.
  const int width = (client.right - client.left) / CPenGrid::COLUMNS;
  const int height = (client.bottom - client.top) / CPenGrid::ROWS;
  const int left = column * width;
  const int top = row * height + height / 10;
  return {left, top, left + width / 2, top + height * 4 / 5};
}

}  // namespace

// The file

PenFileResult ReadPenFile(LPCSTR path, PenWidths& widths) {
  FILE* file = path ? OpenStdioFile(path, "rb") : nullptr;
  if (!file) return PenFileResult::NotOpened;
  // One byte more than a whole pen file, so that a longer file shows itself by reading
  // PEN_FILE_SIZE + 1 bytes and is refused like a short one.
  unsigned char bytes[PEN_FILE_SIZE + 1];
  const size_t read = std::fread(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  // The length is tested first, so the comparison never looks at bytes that were not read. The
  // compared text includes its NUL.
  if (read < static_cast<size_t>(PEN_FILE_HEADER_SIZE) ||
      std::memcmp(bytes, PEN_FILE_HEADER, PEN_FILE_HEADER_SIZE) != 0 || read != static_cast<size_t>(PEN_FILE_SIZE))
    return PenFileResult::Foreign;
  // Decoded into a local array, because a bad width may turn up halfway and the caller's widths
  // must then be unchanged.
  PenWidths taken{};
  for (size_t i = 0; i < taken.size(); ++i) {
    uint64_t bits = 0;
    // The file holds the low byte first, so the loop starts from the last byte and shifts upwards:
    // 0.5 ends in the bytes E0 3F, which give 3F, then 3FE0, and so on. The result does not depend
    // on the byte order of the machine.
    for (int b = 7; b >= 0; --b) bits = bits << 8 | bytes[PEN_FILE_HEADER_SIZE + 8 * i + static_cast<size_t>(b)];
    std::memcpy(&taken[i], &bits, 8);
    if (!std::isfinite(taken[i])) return PenFileResult::Foreign;
  }
  widths = taken;
  return PenFileResult::Taken;
}

bool WritePenFile(LPCSTR path, const PenWidths& widths) {
  // Each return before Commit leaves the file at `path` as it was; only Commit puts the new one in
  // its place.
  CReplacingFile file;
  FILE* stream = path ? file.Open(path, "wb") : nullptr;
  if (!stream) return false;
  unsigned char bytes[PEN_FILE_SIZE];
  std::memcpy(bytes, PEN_FILE_HEADER, PEN_FILE_HEADER_SIZE);
  for (size_t i = 0; i < widths.size(); ++i) {
    uint64_t bits = 0;
    std::memcpy(&bits, &widths[i], 8);
    // Low byte first, the mirror of the loop in ReadPenFile; the two must change together.
    for (size_t b = 0; b < 8; ++b)
      bytes[PEN_FILE_HEADER_SIZE + 8 * i + b] = static_cast<unsigned char>(bits >> (8 * b));
  }
  if (std::fwrite(bytes, 1, sizeof bytes, stream) != sizeof bytes) return false;  // the old file stays
  return file.Commit();
}

// The grid

BEGIN_MESSAGE_MAP(CPenGrid, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

int32_t CPenGrid::ColourAt(int row, int column) {
  if (row < 0 || row >= ROWS || column < 0 || column >= COLUMNS) return -1;
  return kGrid[row][column];
}

// Finds the cell by division, then refuses what lies outside its swatch. With a client of 400 by
// 480, the point (90, 50) falls in column 90 / 44 = 2 and row 50 / 40 = 1, inside the swatch, and
// gives colour 78; (115, 50) is in the text half of the same cell and gives -1.
int32_t CPenGrid::SwatchAt(CPoint point) const {
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  const int width = client.right / COLUMNS;
  const int height = client.bottom / ROWS;
  // A grid under 9 pixels wide or 12 high would divide by zero below. Negative points are refused
  // here because division rounds towards zero and would put them in the first row or column.
  if (width <= 0 || height <= 0 || point.x < 0 || point.y < 0) return -1;
  const int column = point.x / width;
  const int row = point.y / height;
  // Points in the pixels left over by the division land here: at a width of 400, x from 396 gives
  // column 9.
  if (row >= ROWS || column >= COLUMNS) return -1;
  const RECT swatch = SwatchRect(client, row, column);
  // The left edge needs no test, since the column was found by rounding down to it.
  if (point.x >= swatch.right || point.y < swatch.top || point.y >= swatch.bottom) return -1;
  return ColourAt(row, column);
}

// Focus and selection changes alone draw nothing; only a request for the entire control paints the
// grid.
void CPenGrid::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || !(item->itemAction & ODA_DRAWENTIRE) || !m_widths) return;
  HDC dc = item->hDC;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  const int width = client.right / COLUMNS;
  // The text halves of the columns on the button face.
  HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
  for (int column = 0; column < COLUMNS; ++column) {
    const RECT half = {column * width + width / 2, 0, (column + 1) * width, client.bottom};
    ::FillRect(dc, &half, face);
  }
  // A twenty-fourth of the height is half of one of the 12 rows: 20 pixels in a grid 480 high.
  HFONT font =
      ::CreateFontA(client.bottom / 24, 0, 0, 0, FW_NORMAL, 0, 0, 0, TURKISH_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  // The previous font and text settings are kept and put back at the end: the device context is
  // the caller's, and a font must not be deleted while it is selected.
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = ::SetTextColor(dc, RGB(0, 0, 0));
  // With bottom alignment the y given to TextOutA is the lower edge of the text, so each number
  // stands level with the bottom of its swatch.
  const UINT oldAlign = ::SetTextAlign(dc, TA_LEFT | TA_BOTTOM);
  for (int row = 0; row < ROWS; ++row) {
    for (int column = 0; column < COLUMNS; ++column) {
      const int32_t colour = ColourAt(row, column);
      const RECT swatch = SwatchRect(client, row, column);
      HBRUSH brush = ::CreateSolidBrush(SwatchScreenColour(colour));
      ::FillRect(dc, &swatch, brush);
      ::DeleteObject(brush);
      // Wide enough for any finite double: "%f" needs at most a sign, 309 digits, the point and 6
      // decimals, 317 characters and the NUL.
      char text[400];
      FormatDoubleTrimmed(text, "%f", (*m_widths)[static_cast<size_t>(colour)]);
      ::TextOutA(dc, column * width + width / 2, swatch.bottom, text, static_cast<int>(std::strlen(text)));
    }
  }
  ::SetTextAlign(dc, oldAlign);
  ::SetTextColor(dc, oldColour);
  ::SetBkMode(dc, oldMode);
  ::SelectObject(dc, oldFont);
  ::DeleteObject(font);
}

// The button's own handling is not called, so a click does not press the control. The question is
// given the element of the dialog's working copy, and the grid is redrawn only when it returns
// true and the window still exists after it.
void CPenGrid::OnLButtonDown(UINT, CPoint point) {
  const int32_t colour = SwatchAt(point);
  if (colour < 0 || !m_widths) return;
  if (AskPenWidth(GetParent(), (*m_widths)[static_cast<size_t>(colour)]) && m_hWnd)
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// The dialog

BEGIN_MESSAGE_MAP(CPenWidthDlg, CBaseDialog)
ON_BN_CLICKED(IDC_PEN_SAVE, OnSave)
ON_BN_CLICKED(IDC_PEN_LOAD, OnLoad)
END_MESSAGE_MAP()

CPenWidthDlg::CPenWidthDlg(CWnd* parent) : CBaseDialog(parent, IDD_PEN_WIDTHS) {}

BOOL CPenWidthDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_widths = g_penWidths;
  // Set before the control is subclassed, because DrawItem paints nothing while the pointer is
  // null.
  m_grid.SetWidths(&m_widths);
  m_grid.SubclassDlgItem(IDC_PEN_GRID, this);
  return TRUE;
}

void CPenWidthDlg::OnOK() {
  g_penWidths = m_widths;
  CBaseDialog::OnOK();
}

// Saves the working copy, so changes not yet confirmed with OK are in the file too.
void CPenWidthDlg::OnSave() {
  char filter[SHORT_STRING_SIZE];
  char title[SHORT_STRING_SIZE];
  LoadStringTo(IDS_PEN_FILE_FILTER, filter);
  LoadStringTo(IDS_PEN_FILE_SAVE_TITLE, title);
  COrvFileDlg dialog(FALSE, kPenExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
  // The dialog structure keeps only the pointer; `title` has to live until the dialog has closed.
  dialog.m_ofn.lpstrTitle = title;
  if (DoModalRefocus(dialog) != IDOK) return;
  if (!WritePenFile(dialog.GetPathName(), m_widths))
    ShowMessageByIdFor(m_hWnd, IDS_CANNOT_OPEN_FILE, MB_OK | MB_ICONINFORMATION);
}

// Loads into the working copy only: the application's widths follow on OK, and Cancel drops the
// loaded ones.
void CPenWidthDlg::OnLoad() {
  char filter[SHORT_STRING_SIZE];
  char title[SHORT_STRING_SIZE];
  LoadStringTo(IDS_PEN_FILE_FILTER, filter);
  LoadStringTo(IDS_PEN_FILE_LOAD_TITLE, title);
  COrvFileDlg dialog(TRUE, kPenExtension, nullptr, OFN_HIDEREADONLY, filter, this);
  dialog.m_ofn.lpstrTitle = title;
  if (DoModalRefocus(dialog) != IDOK) return;
  switch (ReadPenFile(dialog.GetPathName(), m_widths)) {
    case PenFileResult::Taken:
      Invalidate();
      // The grid is a window of its own, so it is invalidated besides the dialog.
      if (m_grid.m_hWnd) m_grid.Invalidate();
      break;
    case PenFileResult::Foreign:
      ShowMessageByIdFor(m_hWnd, IDS_CANNOT_OPEN_FILE, MB_OK | MB_ICONINFORMATION);
      break;
    case PenFileResult::NotOpened:
      break;
  }
}
