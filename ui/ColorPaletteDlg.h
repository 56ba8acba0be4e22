// The popup palette of the colour buttons: 12 rows of 9 palette colours picked by releasing the mouse on one.
#pragma once

#include <cstdint>

#include "ui/BaseDialog.h"

class CColorPaletteDlg : public CBaseDialog {
 public:
  static constexpr int ROWS = 12;
  static constexpr int COLUMNS = 9;

  // Opens beside `owner` (the colour button) on `color`.
  CColorPaletteDlg(CWnd* owner, int32_t color);

  BOOL OnInitDialog() override;
  // The colour chosen (after OK), or the one it opened with.
  int32_t GetColor() const { return m_color; }
  int32_t CellColor(int row, int column) const { return m_table[row][column]; }
  int GetCurrentRow() const { return m_row; }
  int GetCurrentColumn() const { return m_column; }

 protected:
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void DrawCell(HDC dc, int row, int column, bool highlighted) const;
  bool InClient(CPoint point) const;

  CWnd* m_owner;
  int32_t m_table[ROWS][COLUMNS];
  int m_row = 0;
  int m_column = 0;
  int m_initialRow = 0;
  int m_initialColumn = 0;
  int32_t m_color;
  int32_t m_openedWith;  // what a release outside the palette gives back
};
