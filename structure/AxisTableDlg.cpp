// "Aks Bildirim": every axis of a storey by its end points, edited as a table and written back as one undo step.
#include "structure/AxisTableDlg.h"

#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/TableCells.h"
#include "structure/TableUndoStep.h"
#include "ui/CellEditors.h"

namespace {

// Fills a grid with one row for each axis of the window that has at least two points, keeps a
// row's coupled co-ordinates equal while the user types, and on OK writes the rows back to the
// axes. A row holds no handle to its axis: OnInitDialog and OnOK walk the same object table with
// the same filter, so a row belongs to an axis by position alone. m_filling marks the dialog's own
// cell writes, so that OnCellChanged answers only to the user's edits.
enum Column { COLUMN_NAME = 0, COLUMN_TYPE, COLUMN_X1, COLUMN_Y1, COLUMN_X2, COLUMN_Y2 };

}  // namespace

BEGIN_MESSAGE_MAP(CAxisTableDlg, CBaseDialog)
ON_MESSAGE(UM_GRID_NOTIFY, OnCellChanged)
END_MESSAGE_MAP()

CAxisTableDlg::CAxisTableDlg(CDrawingWnd* window) : CBaseDialog(window, IDD_AXIS_TABLE), m_window(window) {}

BOOL CAxisTableDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_AXIS_TABLE_GRID, this);
  // The first five columns take 0.80 of the width between them; the last is added without a share.
  m_grid.AddColumnRes(IDS_AXIS_COLUMN_NAME, 0.10, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_AXIS_COLUMN_TYPE, 0.10, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_AXIS_COLUMN_X1, 0.20, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_AXIS_COLUMN_Y1, 0.20, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_AXIS_COLUMN_X2, 0.20, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumnRes(IDS_AXIS_COLUMN_Y2, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  // Must stand before the first cell is written, or filling could be taken for editing.
  CFillingGuard guard(m_filling);
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* axis) {
    if (axis->GetKind() != KIND_AXIS || axis->GetPointCount() < 2) return;
    const int row = m_grid.AppendRow() - 1;
    m_grid.SetCellText(row, COLUMN_NAME, axis->m_entityId);
    m_grid.SetCellInt(row, COLUMN_TYPE, GetSegmentDirectionCode(axis));
    m_grid.SetCellDouble(row, COLUMN_X1, axis->m_x[0]);
    m_grid.SetCellDouble(row, COLUMN_Y1, axis->m_y[0]);
    m_grid.SetCellDouble(row, COLUMN_X2, axis->m_x[1]);
    m_grid.SetCellDouble(row, COLUMN_Y2, axis->m_y[1]);
  });
  // With no axes in the storey this still asks for row 0.
  m_grid.SelectCell(0, COLUMN_NAME);
  return TRUE;
}

LRESULT CAxisTableDlg::OnCellChanged(WPARAM, LPARAM lParam) {
  const auto* notify = reinterpret_cast<const CGridNotify*>(lParam);
  if (!CGridCtrl::IsEditDoneNotify(notify) || m_filling) return 0;
  // The coupled writes below go through the same grid, so the flag keeps them from re-entering
  // this handler.
  CFillingGuard guard(m_filling);
  // The cell the edit was committed in: the current column of the selected row.
  const int column = notify->m_column;
  const int row = notify->m_row;
  // The type is the one the axis had when the table was filled.
  const int type = m_grid.GetCellInt(row, COLUMN_TYPE);
  const double value = m_grid.GetCellDouble(row, column);
  // Typing 250 into Y1 of a type 1 row puts 250 into both Y1 and Y2, so the axis stays horizontal;
  // its X cells are left as typed. Type 2 does the same with X1 and X2. An edit of the name
  // matches neither case.
  if (type == 1 && (column == COLUMN_Y1 || column == COLUMN_Y2)) {
    m_grid.SetCellDouble(row, COLUMN_Y1, value);
    m_grid.SetCellDouble(row, COLUMN_Y2, value);
  } else if (type == 2 && (column == COLUMN_X1 || column == COLUMN_X2)) {
    m_grid.SetCellDouble(row, COLUMN_X1, value);
    m_grid.SetCellDouble(row, COLUMN_X2, value);
  }
  return 0;
}

void CAxisTableDlg::OnOK() {
  // An edit still open in a cell is committed first, so that its text is among the cells read
  // below.
  CommitCellEdit(m_grid, COLUMN_NAME);
  CBaseDialog::OnOK();
  CTableUndoStep step(m_window, IDS_UNDO_AXIS_TABLE);
  int row = 0;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* axis) {
    if (axis->GetKind() != KIND_AXIS || axis->GetPointCount() < 2) return;
    // Kept before the first setter runs, so that the undo step holds the old name and ends.
    step.Keep(axis);
    char name[ENTITY_ID_SIZE] = {};
    m_grid.GetCellText(row, COLUMN_NAME, name, sizeof name);
    axis->SetEntityId(name);
    axis->SetNodeXY(0, m_grid.GetCellDouble(row, COLUMN_X1), m_grid.GetCellDouble(row, COLUMN_Y1));
    axis->SetNodeXY(1, m_grid.GetCellDouble(row, COLUMN_X2), m_grid.GetCellDouble(row, COLUMN_Y2));
    // Advanced only for axes that pass the filter; counting a skipped object would shift every
    // later row onto the wrong axis.
    ++row;
  });
  step.Close();
}
