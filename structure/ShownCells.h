// What a declaration table showed in the cells it writes back. A cell the user left as it was keeps the member's
// exact value: the tables show lengths in whole centimetres, and writing every cell back would round every member of
// the storey.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/win32.h"

class CGridCtrl;
struct CSettingsRange;

class CShownCells {
 public:
  // The columns whose texts are kept.
  CShownCells(std::initializer_list<int> columns);

  // Keeps the texts of the row as it was filled; rows are kept in order.
  void Keep(const CGridCtrl& grid, int row);
  // Whether the cell's text differs from the one shown; a cell not kept counts as changed.
  bool Changed(const CGridCtrl& grid, int row, int column) const;
  // The cell's whole number or number × `scale` into `value`, only when the user changed the cell.
  void TakeInt(const CGridCtrl& grid, int row, int column, double scale, double& value) const;
  void TakeDouble(const CGridCtrl& grid, int row, int column, double scale, double& value) const;

  // A column of member sizes in whole centimetres: its title's string and the range in metres its settings sheet
  // holds the size to.
  struct SizeColumn {
    int column;
    UINT title;
    const CSettingsRange* range;
  };
  // Refuses the first cell of the columns, row by row, that the user changed to a size outside its range, as the
  // sheets refuse a field, so that the table stores no member a file could not bring back: the message names the
  // column's title and the range in centimetres, the cell opens in its editor with its text selected, and the answer
  // is false.
  bool CheckSizes(HWND dialog, CGridCtrl& grid, std::initializer_list<SizeColumn> columns) const;

 private:
  std::vector<int> m_columns;
  std::vector<std::vector<std::string>> m_rows;
};
