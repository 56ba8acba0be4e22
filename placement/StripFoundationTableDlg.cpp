// "Temel Bildirim": every strip foundation of a storey with its name, offset and section, edited in one table and
// written back as one undo step.
#include "placement/StripFoundationTableDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/StripFoundation.h"
#include "structure/TableCells.h"
#include "structure/TableUndoStep.h"

namespace {

// The order is shared by kColumns and SectionField, and the loops from CELL_WIDTH to CELL_COUNT
// need the section cells to stay together at the end. A new column has to be added in all three
// places.
enum Cell {
  CELL_NAME = 0,
  CELL_AXIS,
  CELL_DELTA,
  CELL_LEFT,
  CELL_RIGHT,
  CELL_WIDTH,
  CELL_HEIGHT,
  CELL_UPPER_H1,
  CELL_UPPER_H2,
  CELL_UNDER_H1,
  CELL_UNDER_H2,
  CELL_UPPER_WIDTH,
  CELL_UNDER_WIDTH,
  CELL_COUNT
};

struct Column {
  UINT title;
  // The shares add up to 7 * 0.07 + 5 * 0.08 = 0.89, which leaves 0.11 of the width for the last
  // column.
  double share;  // of the grid's width; the last column takes the rest
  BYTE readOnly;
  int alignment;
};
const Column kColumns[CELL_COUNT] = {
    {IDS_STRIP_TABLE_NAME, 0.07, 0, LVCFMT_LEFT},        {IDS_TABLE_AXIS, 0.07, 1, LVCFMT_LEFT},
    {IDS_TABLE_DELTA, 0.07, 0, LVCFMT_RIGHT},      {IDS_TABLE_LEFT, 0.07, 1, LVCFMT_LEFT},
    {IDS_TABLE_RIGHT, 0.07, 1, LVCFMT_LEFT},       {IDS_TABLE_WIDTH, 0.07, 0, LVCFMT_RIGHT},
    {IDS_TABLE_HEIGHT, 0.07, 0, LVCFMT_RIGHT},     {IDS_STRIP_TABLE_UPPER_H1, 0.08, 0, LVCFMT_RIGHT},
    {IDS_STRIP_TABLE_UPPER_H2, 0.08, 0, LVCFMT_RIGHT},   {IDS_STRIP_TABLE_UNDER_H1, 0.08, 0, LVCFMT_RIGHT},
    {IDS_STRIP_TABLE_UNDER_H2, 0.08, 0, LVCFMT_RIGHT},   {IDS_STRIP_TABLE_UPPER_WIDTH, 0.08, 0, LVCFMT_RIGHT},
    {IDS_STRIP_TABLE_UNDER_WIDTH, 0.0, 0, LVCFMT_RIGHT},
};

// A name holds at most this many characters once the table writes it.
constexpr size_t kNameLength = 39;

// The tolerance grows with b, and the added 1 keeps it above zero when b is 0.
bool Same(double a, double b) { return std::fabs(a - b) <= (std::fabs(b) + 1) * GEOM_EPS; }

// The section lengths of columns 5 to 12, in the table's order.
double* SectionField(CStripFoundation* f, int cell) {
  double* fields[] = {&f->m_thickness, &f->m_height,  &f->m_upperH1,        &f->m_upperH2,
                      &f->m_underH1,   &f->m_underH2, &f->m_upperThickness, &f->m_underThickness};
  return fields[cell - CELL_WIDTH];
}

// Rows carry no link to their foundation; the order of this walk is the link. OnInitDialog and
// OnOK must therefore meet the same foundations in the same order.
template <typename Visit>
void ForEachFoundation(CDrawingWnd* window, Visit visit) {
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_STRIP_FOUNDATION) visit(static_cast<CStripFoundation*>(object));
  });
}

}  // namespace

CStripFoundationTableDlg::CStripFoundationTableDlg(CDrawingWnd* window)
    : CBaseDialog(window, IDD_STRIP_FOUNDATION_TABLE),
      m_window(window),
      m_shown({CELL_DELTA, CELL_WIDTH, CELL_HEIGHT, CELL_UPPER_H1, CELL_UPPER_H2, CELL_UNDER_H1, CELL_UNDER_H2,
               CELL_UPPER_WIDTH, CELL_UNDER_WIDTH}) {}

BOOL CStripFoundationTableDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_STRIP_FOUNDATION_TABLE_GRID, this);
  for (int i = 0; i + 1 < CELL_COUNT; ++i) {
    const Column& c = kColumns[i];
    m_grid.AddColumnRes(c.title, c.share, c.readOnly, c.alignment, CGridCtrl::COLUMN_TEXT);
  }
  const Column& last = kColumns[CELL_COUNT - 1];
  m_grid.AddLastColumnRes(last.title, last.readOnly, last.alignment, CGridCtrl::COLUMN_TEXT);
  if (!m_window) return TRUE;
  ForEachFoundation(m_window, [&](CStripFoundation* foundation) {
    const int row = m_grid.AppendRow() - 1;
    char text[ENTITY_ID_SIZE + 16] = {};
    m_grid.SetCellText(row, CELL_NAME, foundation->m_entityId);
    GetMemberAxisName(foundation, text, sizeof text);
    m_grid.SetCellText(row, CELL_AXIS, text);
    // Metres are shown as centimetres. The offset keeps its fraction, while the section lengths
    // below are whole numbers.
    m_grid.SetCellDouble(row, CELL_DELTA, foundation->m_delta * 100);
    GetEndColumnName(foundation, text, sizeof text, 0);
    m_grid.SetCellText(row, CELL_LEFT, text);
    GetEndColumnName(foundation, text, sizeof text, 1);
    m_grid.SetCellText(row, CELL_RIGHT, text);
    // Rounded, not cut: 0.29 m is 28.999... cm in binary, and a typed 29 is 0.29 m.
    for (int cell = CELL_WIDTH; cell < CELL_COUNT; ++cell)
      m_grid.SetCellInt(row, cell, RoundedInt(*SectionField(foundation, cell) * 100));
    m_shown.Keep(m_grid, row);
  });
  m_grid.SelectCell(0, CELL_NAME);
  return TRUE;
}

void CStripFoundationTableDlg::OnOK() {
  // A cell still being edited is committed first, so that its text is in the grid when the rows
  // are read.
  CommitCellEdit(m_grid, CELL_NAME);
  CBaseDialog::OnOK();
  if (!m_window) return;
  CTableUndoStep step(m_window, IDS_UNDO_STRIP_FOUNDATION_TABLE);
  int row = 0;
  ForEachFoundation(m_window, [&](CStripFoundation* foundation) {
    if (row >= m_grid.GetRowCount()) return;
    // Has to come before the first change, so that undo gets the old values.
    step.Keep(foundation);
    char name[ENTITY_ID_SIZE + 64] = {};
    m_grid.GetCellText(row, CELL_NAME, name, sizeof name);
    // A name of 45 characters keeps its first 39.
    name[std::min(kNameLength, sizeof name - 1)] = '\0';
    foundation->SetEntityId(name);
    const double width = foundation->m_thickness;
    const double delta = foundation->m_delta;
    // Both tests use the old width and offset, so they must come before the table's values are
    // taken.
    const bool centred = Same(delta, width / 2);
    const bool flush = Same(delta, width);
    // The factor 0.01 turns centimetres back into metres.
    m_shown.TakeDouble(m_grid, row, CELL_DELTA, 0.01, foundation->m_delta);
    for (int cell = CELL_WIDTH; cell < CELL_COUNT; ++cell)
      m_shown.TakeInt(m_grid, row, cell, 0.01, *SectionField(foundation, cell));
    // An offset left as it was keeps a centred or flush foundation so at its new width; a typed offset wins.
    if (centred && Same(delta, foundation->m_delta)) foundation->m_delta = foundation->m_thickness * 0.5;
    if (flush && Same(delta, foundation->m_delta)) foundation->m_delta = foundation->m_thickness;
    ++row;
  });
  step.Close();
}
