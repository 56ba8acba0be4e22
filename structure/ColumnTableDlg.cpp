// "Kolon Bildirim": every column of a storey with its name, sizes, offsets, growth limits and levels, edited as a
// table and written back as one undo step.
#include "structure/ColumnTableDlg.h"

#include <cmath>
#include <string>

#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/SettingsRanges.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/Column.h"
#include "structure/TableCells.h"
#include "structure/TableUndoStep.h"
#include "ui/CellEditors.h"

namespace {

// The values are the grid's column indexes, so their order must match the order in which
// OnInitDialog adds the columns: the titles array fills 0 to 12, and the column added after it is
// CELL_FREE_TOP, 13.
enum Cell {
  CELL_NAME = 0,
  CELL_X_SIZE,
  CELL_Y_SIZE,
  CELL_AXIS_1,
  CELL_AXIS_2,
  CELL_X_OFFSET,
  CELL_Y_OFFSET,
  CELL_TOP,
  CELL_BOTTOM,
  CELL_LEFT,
  CELL_RIGHT,
  CELL_ELEVATION,
  CELL_UPPER_ELEVATION,
  CELL_FREE_TOP
};

// Visits columns in object table order and skips other objects. OnInitDialog and OnOK both depend
// on that order: the n-th column visited belongs to row n, since no row records which column it
// came from.
template <typename Visit>
void ForEachColumn(CDrawingWnd* window, Visit visit) {
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (auto* column = dynamic_cast<CColumn*>(object)) visit(column);
  });
}

}  // namespace

BEGIN_MESSAGE_MAP(CColumnTableDlg, CBaseDialog)
ON_MESSAGE(UM_GRID_NOTIFY, OnCellChanged)
END_MESSAGE_MAP()

CColumnTableDlg::CColumnTableDlg(CDrawingWnd* window)
    : CBaseDialog(window, IDD_COLUMN_TABLE),
      m_window(window),
      m_shown({CELL_X_SIZE, CELL_Y_SIZE, CELL_X_OFFSET, CELL_Y_OFFSET}) {}

BOOL CColumnTableDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_COLUMN_TABLE_GRID, this);
  struct Title {
    UINT id;
    double share;
    BYTE readOnly;
    int alignment;
    int kind;
  };
  const Title titles[] = {
      {IDS_COLUMN_TABLE_NAME, 0.07, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT},
      {IDS_COLUMN_TABLE_X_SIZE, 0.07, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT},
      {IDS_COLUMN_TABLE_Y_SIZE, 0.07, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT},
      {IDS_COLUMN_TABLE_AXIS_1, 0.07, 1, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT},
      {IDS_COLUMN_TABLE_AXIS_2, 0.07, 1, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT},
      {IDS_COLUMN_TABLE_X_OFFSET, 0.07, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT},
      {IDS_COLUMN_TABLE_Y_OFFSET, 0.07, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT},
      {IDS_COLUMN_TABLE_TOP, 0.07, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_MARK},
      {IDS_COLUMN_TABLE_BOTTOM, 0.07, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_MARK},
      {IDS_TABLE_LEFT, 0.07, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_MARK},
      {IDS_TABLE_RIGHT, 0.07, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_MARK},
      {IDS_COLUMN_TABLE_ELEVATION, 0.08, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT},
      {IDS_COLUMN_TABLE_UPPER_ELEVATION, 0.08, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT},
  };
  // The shares add up to 0.93 (eleven of 0.07 and two of 0.08); the last column is added without a
  // share.
  for (const Title& t : titles) m_grid.AddColumnRes(t.id, t.share, t.readOnly, t.alignment, t.kind);
  m_grid.AddLastColumnRes(IDS_COLUMN_TABLE_FREE_TOP, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_MARK);
  m_grid.EnableHighlight();
  // While this guard lives, OnCellChanged ignores notifications, so filling the cells cannot shift
  // any offsets.
  CFillingGuard guard(m_filling);
  ForEachColumn(m_window, [&](CColumn* column) {
    const int row = m_grid.AppendRow() - 1;
    // Recorded unrounded, one entry per row, so that a row number indexes both vectors. A side of
    // 0.304 m is recorded as 30.4 while its cell shows 30.
    m_xSizes.push_back(column->m_xLength * 100);
    m_ySizes.push_back(column->m_yLength * 100);
    m_grid.SetCellText(row, CELL_NAME, column->m_entityId);
    m_grid.SetCellInt(row, CELL_X_SIZE, RoundedInt(column->m_xLength * 100));
    m_grid.SetCellInt(row, CELL_Y_SIZE, RoundedInt(column->m_yLength * 100));
    std::string axis1, axis2;
    column->GetAxisNames(axis1, axis2);
    m_grid.SetCellText(row, CELL_AXIS_1, axis1.c_str());
    m_grid.SetCellText(row, CELL_AXIS_2, axis2.c_str());
    // Sizes and offsets are shown in centimetres, hence the factor 100 here and 0.01 in OnOK; the
    // two levels below pass unscaled in both directions.
    m_grid.SetCellText(row, CELL_X_OFFSET, TrimmedNumber(column->m_deltaX * 100).c_str());
    m_grid.SetCellText(row, CELL_Y_OFFSET, TrimmedNumber(column->m_deltaY * 100).c_str());
    m_grid.SetCellMark(row, CELL_TOP, column->HasOption(OPTION_COL_PY_ENABLED));
    m_grid.SetCellMark(row, CELL_BOTTOM, column->HasOption(OPTION_COL_NY_ENABLED));
    m_grid.SetCellMark(row, CELL_LEFT, column->HasOption(OPTION_COL_NX_ENABLED));
    m_grid.SetCellMark(row, CELL_RIGHT, column->HasOption(OPTION_COL_PX_ENABLED));
    m_grid.SetCellText(row, CELL_ELEVATION, TrimmedNumber(column->m_elevation).c_str());
    m_grid.SetCellText(row, CELL_UPPER_ELEVATION, TrimmedNumber(column->m_upperElevation).c_str());
    m_grid.SetCellMark(row, CELL_FREE_TOP, column->HasOption(OPTION_UPPER_NODE_FREE));
    // This has to follow the cell writes above, because it remembers the row as shown.
    m_shown.Keep(m_grid, row);
  });
  m_grid.SelectCell(0, CELL_NAME);
  return TRUE;
}

// Moves the offset of a row after a size edit, in the grid only; the column itself changes in
// OnOK. With X going from 30 to 50, the X offset grows by 20 if only left is ticked, by 10 if left
// and right are, and stays put if left is not. Shrinking gives a negative change and moves it back
// by the same rule. Y works alike with top and bottom.
LRESULT CColumnTableDlg::OnCellChanged(WPARAM, LPARAM lParam) {
  const auto* notify = reinterpret_cast<const CGridNotify*>(lParam);
  if (!CGridCtrl::IsEditDoneNotify(notify) || m_filling) return 0;
  const int row = notify->m_row;
  const int cell = notify->m_column;
  if ((cell != CELL_X_SIZE && cell != CELL_Y_SIZE) || row < 0 || row >= static_cast<int>(m_xSizes.size())) return 0;
  CFillingGuard guard(m_filling);
  const bool alongX = cell == CELL_X_SIZE;
  double& recorded = (alongX ? m_xSizes : m_ySizes)[static_cast<size_t>(row)];
  const double size = m_grid.GetCellInt(row, cell);
  const double change = size - recorded;
  // Updated before the early returns below, so the next edit is measured from this size even when
  // the offset does not move.
  recorded = size;
  if (change == 0) return 0;
  // The offsets run from the −x face and from the +y face: growing past those faces moves the node inside.
  const bool first = m_grid.GetCellMark(row, alongX ? CELL_LEFT : CELL_TOP) != 0;
  const bool second = m_grid.GetCellMark(row, alongX ? CELL_RIGHT : CELL_BOTTOM) != 0;
  if (!first) return 0;
  const int offsetCell = alongX ? CELL_X_OFFSET : CELL_Y_OFFSET;
  const double offset = m_grid.GetCellDouble(row, offsetCell) + (second ? change / 2 : change);
  m_grid.SetCellText(row, offsetCell, TrimmedNumber(offset).c_str());
  return 0;
}

// The open cell edit is committed first, so that the check and the write-back see its value. A
// failed check returns with the dialog open and no column touched. Sizes are written straight to
// the fields rather than through ResizeX and ResizeY, because OnCellChanged has already moved the
// offsets in the grid and those methods would move them a second time.
void CColumnTableDlg::OnOK() {
  CommitCellEdit(m_grid, CELL_NAME);
  if (!m_shown.CheckSizes(m_hWnd, m_grid,
                          {{CELL_X_SIZE, IDS_COLUMN_TABLE_X_SIZE, &COLUMN_X_LENGTH_RANGE},
                           {CELL_Y_SIZE, IDS_COLUMN_TABLE_Y_SIZE, &COLUMN_Y_LENGTH_RANGE}}))
    return;
  CBaseDialog::OnOK();
  CTableUndoStep step(m_window, IDS_UNDO_COLUMN_TABLE);
  int row = 0;
  ForEachColumn(m_window, [&](CColumn* column) {
    // This return leaves only the current visit; row stays where it is, so the remaining columns
    // are skipped too.
    if (row >= m_grid.GetRowCount()) return;
    // Has to come before the first change to the column, since undo needs its earlier state.
    step.Keep(column);
    char text[ENTITY_ID_SIZE] = {};
    m_grid.GetCellText(row, CELL_NAME, text, sizeof text);
    column->SetEntityId(text);
    // Passes the exact length along with the cell, so a side of 0.304 m shown as 30 is not rounded
    // to 0.30 when its cell was left alone.
    m_shown.TakeInt(m_grid, row, CELL_X_SIZE, 0.01, column->m_xLength);
    m_shown.TakeInt(m_grid, row, CELL_Y_SIZE, 0.01, column->m_yLength);
    m_shown.TakeDouble(m_grid, row, CELL_X_OFFSET, 0.01, column->m_deltaX);
    m_shown.TakeDouble(m_grid, row, CELL_Y_OFFSET, 0.01, column->m_deltaY);
    column->SetOptionFlags(OPTION_COL_PY_ENABLED, m_grid.GetCellMark(row, CELL_TOP) != 0);
    column->SetOptionFlags(OPTION_COL_NY_ENABLED, m_grid.GetCellMark(row, CELL_BOTTOM) != 0);
    column->SetOptionFlags(OPTION_COL_NX_ENABLED, m_grid.GetCellMark(row, CELL_LEFT) != 0);
    column->SetOptionFlags(OPTION_COL_PX_ENABLED, m_grid.GetCellMark(row, CELL_RIGHT) != 0);
    column->m_elevation = m_grid.GetCellDouble(row, CELL_ELEVATION);
    column->m_upperElevation = m_grid.GetCellDouble(row, CELL_UPPER_ELEVATION);
    column->SetOptionFlags(OPTION_UPPER_NODE_FREE, m_grid.GetCellMark(row, CELL_FREE_TOP) != 0);
    ++row;
  });
  step.Close();
}
