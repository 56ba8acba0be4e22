// "Tekil Temel Bildirim": every single footing of a storey with its name, column, sizes, eccentricities and depths,
// edited as a table and written back as one undo step.
#include "structure/SingleFootingTableDlg.h"

#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/SettingsRanges.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/ShownCells.h"
#include "structure/SingleFooting.h"
#include "structure/TableCells.h"
#include "structure/TableUndoStep.h"

namespace {

// The values are grid column numbers and must follow the order in which OnInitDialog adds the
// columns: seven from the title table, then the depth at the edge as number 7.
enum FootingCell {
  FOOTING_CELL_NAME = 0,
  FOOTING_CELL_COLUMN,
  FOOTING_CELL_WIDTH,
  FOOTING_CELL_HEIGHT,
  FOOTING_CELL_DELTA_X,
  FOOTING_CELL_DELTA_Y,
  FOOTING_CELL_HEIGHT_BY_COLUMN,
  FOOTING_CELL_HEIGHT_BY_SIDE
};

// Visits the footings in the order of the window's object table and skips other objects. Filling
// and writing back both use this walk, and that shared order is the only link between a row and
// its footing.
template <typename Visit>
void ForEachFooting(CDrawingWnd* window, Visit visit) {
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (auto* footing = dynamic_cast<CSingleFooting*>(object)) visit(footing);
  });
}

}  // namespace

CSingleFootingTableDlg::CSingleFootingTableDlg(CDrawingWnd* window)
    : CBaseDialog(window, IDD_SINGLE_FOOTING_TABLE),
      m_window(window),
      m_shown({FOOTING_CELL_WIDTH, FOOTING_CELL_HEIGHT, FOOTING_CELL_DELTA_X, FOOTING_CELL_DELTA_Y,
               FOOTING_CELL_HEIGHT_BY_COLUMN, FOOTING_CELL_HEIGHT_BY_SIDE}) {}

BOOL CSingleFootingTableDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_SINGLE_FOOTING_TABLE_GRID, this);
  struct Title {
    UINT id;
    double share;
    BYTE readOnly;
    int alignment;
  };
  // The shares add up to 0.90, and the last column is added after them without a share of its own.
  // The column name and both offsets are read-only; the offsets are shown but not typed here.
  const Title titles[] = {
      {IDS_COLUMN_TABLE_NAME, 0.10, 0, LVCFMT_LEFT},
      {IDS_FOOTING_TABLE_COLUMN, 0.10, 1, LVCFMT_LEFT},
      {IDS_COLUMN_TABLE_X_SIZE, 0.15, 0, LVCFMT_RIGHT},
      {IDS_COLUMN_TABLE_Y_SIZE, 0.15, 0, LVCFMT_RIGHT},
      {IDS_COLUMN_TABLE_X_OFFSET, 0.15, 1, LVCFMT_RIGHT},
      {IDS_COLUMN_TABLE_Y_OFFSET, 0.15, 1, LVCFMT_RIGHT},
      {IDS_FOOTING_TABLE_DEPTH_AT_COLUMN, 0.10, 0, LVCFMT_RIGHT},
  };
  for (const Title& t : titles) m_grid.AddColumnRes(t.id, t.share, t.readOnly, t.alignment, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumnRes(IDS_FOOTING_TABLE_DEPTH_AT_EDGE, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  ForEachFooting(m_window, [&](CSingleFooting* footing) {
    // AppendRow's result less one is the index of the row just added.
    const int row = m_grid.AppendRow() - 1;
    m_grid.SetCellText(row, FOOTING_CELL_NAME, footing->m_entityId);
    // The first parent is the column the footing stands under; a footing without one shows an
    // empty cell.
    const CDrawObject* column = footing->GetParent(0);
    m_grid.SetCellText(row, FOOTING_CELL_COLUMN, column ? column->m_entityId : "");
    m_grid.SetCellInt(row, FOOTING_CELL_WIDTH, TruncatedCentimetres(footing->m_width));
    m_grid.SetCellInt(row, FOOTING_CELL_HEIGHT, TruncatedCentimetres(footing->m_height));
    // Eccentricities are shown in centimetres too, but as decimal numbers and not cut to whole
    // ones.
    m_grid.SetCellText(row, FOOTING_CELL_DELTA_X, TrimmedNumber(footing->m_deltaX * 100).c_str());
    m_grid.SetCellText(row, FOOTING_CELL_DELTA_Y, TrimmedNumber(footing->m_deltaY * 100).c_str());
    m_grid.SetCellInt(row, FOOTING_CELL_HEIGHT_BY_COLUMN, TruncatedCentimetres(footing->m_heightByColumn));
    m_grid.SetCellInt(row, FOOTING_CELL_HEIGHT_BY_SIDE, TruncatedCentimetres(footing->m_heightBySide));
    // Remembers the row as shown, so it must come after its cells are filled. A width of 1.255 m
    // shows as 125; if the cell still says 125 at OK, the footing keeps 1.255.
    m_shown.Keep(m_grid, row);
  });
  m_grid.SelectCell(0, FOOTING_CELL_NAME);
  return TRUE;
}

void CSingleFootingTableDlg::OnOK() {
  // Ends a cell edit still in progress, so that the check and the write-back see the text just
  // typed.
  CommitCellEdit(m_grid, FOOTING_CELL_NAME);
  // A refused size returns before the base OnOK, so the dialog stays open and no footing has been
  // touched.
  if (!m_shown.CheckSizes(m_hWnd, m_grid,
                          {{FOOTING_CELL_WIDTH, IDS_COLUMN_TABLE_X_SIZE, &FOOTING_X_RANGE},
                           {FOOTING_CELL_HEIGHT, IDS_COLUMN_TABLE_Y_SIZE, &FOOTING_Y_RANGE},
                           {FOOTING_CELL_HEIGHT_BY_COLUMN, IDS_FOOTING_TABLE_DEPTH_AT_COLUMN,
                            &FOOTING_HEIGHT_AT_COLUMN_RANGE},
                           {FOOTING_CELL_HEIGHT_BY_SIDE, IDS_FOOTING_TABLE_DEPTH_AT_EDGE, &FOOTING_HEIGHT_AT_EDGE_RANGE}}))
    return;
  // In a modal MFC dialog this only ends the modal loop; the grid window still exists and can be
  // read below.
  CBaseDialog::OnOK();
  CTableUndoStep step(m_window, IDS_UNDO_SINGLE_FOOTING_TABLE);
  int row = 0;
  ForEachFooting(m_window, [&](CSingleFooting* footing) {
    // Leaves only this visit, not the walk; footings beyond the last row stay as they are.
    if (row >= m_grid.GetRowCount()) return;
    // Must come before the first change, so that the undo step holds the footing's old state.
    step.Keep(footing);
    char text[ENTITY_ID_SIZE] = {};
    m_grid.GetCellText(row, FOOTING_CELL_NAME, text, sizeof text);
    // The name is written for every row, changed or not, unlike the numbers below.
    footing->SetEntityId(text);
    // The factor turns centimetres back into metres: a cell changed to 130 gives 1.30.
    m_shown.TakeInt(m_grid, row, FOOTING_CELL_WIDTH, 0.01, footing->m_width);
    m_shown.TakeInt(m_grid, row, FOOTING_CELL_HEIGHT, 0.01, footing->m_height);
    m_shown.TakeDouble(m_grid, row, FOOTING_CELL_DELTA_X, 0.01, footing->m_deltaX);
    m_shown.TakeDouble(m_grid, row, FOOTING_CELL_DELTA_Y, 0.01, footing->m_deltaY);
    m_shown.TakeInt(m_grid, row, FOOTING_CELL_HEIGHT_BY_COLUMN, 0.01, footing->m_heightByColumn);
    m_shown.TakeInt(m_grid, row, FOOTING_CELL_HEIGHT_BY_SIDE, 0.01, footing->m_heightBySide);
    // Advances for footings only, in step with the rows appended by OnInitDialog.
    ++row;
  });
  step.Close();
}
