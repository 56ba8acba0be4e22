// What a declaration table showed in the cells it writes back.
#include "structure/ShownCells.h"

#include <algorithm>

#include "foundation/TextUtils.h"
#include "model/SettingsRecord.h"
#include "ui/GridCtrl.h"
#include "ui/ParamValueCheck.h"

namespace {

// Keep and Changed both read cells through here, so a kept text and a current one are always
// compared in the same form.
std::string CellText(const CGridCtrl& grid, int row, int column) {
  char text[256] = {};
  grid.GetCellText(row, column, text, sizeof text);
  return text;
}

}  // namespace

CShownCells::CShownCells(std::initializer_list<int> columns) : m_columns(columns) {}

void CShownCells::Keep(const CGridCtrl& grid, int row) {
  if (row < 0) return;
  // Rows may be kept in any order: a row skipped by the growth has an empty list, which Changed
  // reports as changed.
  m_rows.resize(std::max(m_rows.size(), static_cast<size_t>(row) + 1));
  std::vector<std::string>& texts = m_rows[static_cast<size_t>(row)];
  texts.clear();
  for (int column : m_columns) texts.push_back(CellText(grid, row, column));
}

bool CShownCells::Changed(const CGridCtrl& grid, int row, int column) const {
  const auto at = std::find(m_columns.begin(), m_columns.end(), column);
  // A cell with no kept text counts as changed, so its value is taken from the grid and its size
  // is checked.
  if (row < 0 || static_cast<size_t>(row) >= m_rows.size() || at == m_columns.end()) return true;
  const std::vector<std::string>& texts = m_rows[static_cast<size_t>(row)];
  const auto index = static_cast<size_t>(at - m_columns.begin());
  return index >= texts.size() || texts[index] != CellText(grid, row, column);
}

void CShownCells::TakeInt(const CGridCtrl& grid, int row, int column, double scale, double& value) const {
  // An untouched cell leaves the value alone, since the display may have rounded it: 0.254 shown
  // as 25 would come back at scale 0.01 as 0.25.
  if (Changed(grid, row, column)) value = grid.GetCellInt(row, column) * scale;
}

bool CShownCells::CheckSizes(HWND dialog, CGridCtrl& grid, std::initializer_list<SizeColumn> columns) const {
  for (int row = 0; row < grid.GetRowCount(); ++row)
    for (const SizeColumn& size : columns) {
      // An unchanged cell passes even when out of range. A changed 25 is tested as 0.25, and the
      // message multiplies the limits by 100 to match the cells.
      if (!Changed(grid, row, size.column) || size.range->Holds(grid.GetCellInt(row, size.column) * 0.01)) continue;
      char title[RES_STRING_SIZE] = {};
      LoadStringTo(size.title, title);
      ShowNumberRangeRefused(dialog, title, size.range->least * 100, size.range->most * 100);
      grid.ReopenCell(row, size.column);
      return false;
    }
  return true;
}

void CShownCells::TakeDouble(const CGridCtrl& grid, int row, int column, double scale, double& value) const {
  if (Changed(grid, row, column)) value = grid.GetCellDouble(row, column) * scale;
}
