// "Kalem Kalınlıkları (mm)": the printing pen width of every colour number, edited in a grid of colour swatches and
// kept in ".klm" pen files.
#pragma once

#include <array>
#include <cstdint>

#include "model/Project.h"
#include "platform/framework.h"
#include "ui/BaseDialog.h"

using PenWidths = std::array<double, PEN_WIDTH_COUNT>;

// The pen file: this text and its NUL, then the widths of colour numbers 0 to 500 as little-endian doubles.
inline constexpr char PEN_FILE_HEADER[] = "ORV PEN THICKNESS 1";
inline constexpr int32_t PEN_FILE_HEADER_SIZE = sizeof PEN_FILE_HEADER;
inline constexpr int32_t PEN_FILE_SIZE = PEN_FILE_HEADER_SIZE + 8 * PEN_WIDTH_COUNT;

enum class PenFileResult { Taken, NotOpened, Foreign };
// Reads the widths of a pen file; they are taken only when the file is one whole, holding finite widths. Nothing
// changes when it cannot be opened (NotOpened) or is of another kind, cut short or damaged (Foreign).
PenFileResult ReadPenFile(LPCSTR path, PenWidths& widths);
// Writes the pen file through a temporary file, so a failed write leaves the old file whole; false when it could
// not be written.
bool WritePenFile(LPCSTR path, const PenWidths& widths);

// The owner-drawn grid of 9 columns and 12 rows: each cell a swatch of its colour number and its pen width beside it.
// A click on a swatch asks the new width of that colour.
class CPenGrid : public CButton {
 public:
  static constexpr int COLUMNS = 9;
  static constexpr int ROWS = 12;
  // The colour number a cell stands for; colour 7 stands in the first and the last row.
  static int32_t ColourAt(int row, int column);

  void SetWidths(PenWidths* widths) { m_widths = widths; }
  // The colour number of the swatch under a client point, or -1.
  int32_t SwatchAt(CPoint point) const;

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  PenWidths* m_widths = nullptr;  // the dialog's working copy
};

class CPenWidthDlg : public CBaseDialog {
 public:
  explicit CPenWidthDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  // The working widths become the application's; Cancel leaves those as they were.
  void OnOK() override;

  const PenWidths& GetWorkingWidths() const { return m_widths; }
  CPenGrid& Grid() { return m_grid; }

 protected:
  afx_msg void OnSave();
  afx_msg void OnLoad();
  DECLARE_MESSAGE_MAP()

 private:
  PenWidths m_widths{};
  CPenGrid m_grid;
};
