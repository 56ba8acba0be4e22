// "Kiriş Bildirim", "Panel Bildirim" and "Bağ Kirişi Bildirim": every beam, panel or tie beam of a storey with its
// name, offset, section and (for beams) wall load and cantilevers, edited as a table and written back as one undo
// step.
#include "structure/BeamTableDlg.h"

#include <cstring>

#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
#include "model/ModelUtilities.h"
#include "model/ObjectKinds.h"
#include "model/SettingsRanges.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/TableCells.h"
#include "structure/TableUndoStep.h"

namespace {

// The values are the grid's column numbers and also the indices into kTitles, so the two orders
// must stay the same. The columns a shorter table lacks must come after CELL_HEIGHT, because
// OnInitDialog cuts the list there.
enum Cell {
  CELL_NAME = 0,
  CELL_AXIS,
  CELL_DELTA,
  CELL_LEFT,
  CELL_RIGHT,
  CELL_WIDTH,
  CELL_HEIGHT,
  CELL_ARCH_WALL,
  CELL_WALL,
  CELL_CANTILEVER
};

// A column's caption string, whether its cells refuse editing, and its list-view alignment.
struct Title {
  UINT id;
  BYTE readOnly;
  int alignment;
};
// Every table's titles in cell order; the panel and tie-beam tables end at "H".
const Title kTitles[] = {
    {IDS_COLUMN_TABLE_NAME, 0, LVCFMT_LEFT},    {IDS_TABLE_AXIS, 1, LVCFMT_LEFT},
    {IDS_TABLE_DELTA, 0, LVCFMT_RIGHT},  {IDS_TABLE_LEFT, 1, LVCFMT_RIGHT},
    {IDS_TABLE_RIGHT, 1, LVCFMT_RIGHT},  {IDS_TABLE_WIDTH, 0, LVCFMT_RIGHT},
    {IDS_TABLE_HEIGHT, 0, LVCFMT_RIGHT}, {IDS_MEMBER_TABLE_ARCH_WALL, 1, LVCFMT_RIGHT},
    {IDS_MEMBER_TABLE_WALL, 0, LVCFMT_RIGHT},   {IDS_MEMBER_TABLE_CANTILEVER, 0, LVCFMT_RIGHT},
};
// The shares of the list's width of every column but the last, which takes the rest, by table.
const double kBeamShares[] = {0.10, 0.10, 0.10, 0.10, 0.10, 0.10, 0.10, 0.12, 0.10};
// Six shares for seven columns: they add up to 0.90, so the height column gets the remaining 0.10.
const double kPanelShares[] = {0.15, 0.15, 0.15, 0.15, 0.15, 0.15};
// These add up to 0.86, which leaves 0.14 for the height column.
const double kTieBeamShares[] = {0.15, 0.15, 0.14, 0.14, 0.14, 0.14};

// The cantilever cell: "P" while the program decides, else the user's end ("R" wins over "L"), empty for none.
const char* CantileverText(const CDrawObject* member) {
  // Tested first, so end flags still set on the member do not show while the program decides.
  if (!member->HasOption(OPTION_USERCONSOLE)) return "P";
  if (member->HasOption(OPTION_RCONSOLE)) return "R";
  if (member->HasOption(OPTION_LCONSOLE)) return "L";
  return "";
}

// Whether the two offsets are one: the tolerance of the edge alignments.
bool SameOffset(double a, double b) { return NearlyEqual(a, b, GEOM_EPS); }

}  // namespace

CBeamTableDlg::CBeamTableDlg(CDrawingWnd* window, int32_t subtype, UINT templateId)
    : CBeamTableDlg(window, templateId, IDC_BEAM_TABLE_GRID, KIND_BEAM, subtype, IDS_UNDO_BEAM_TABLE) {}

CBeamTableDlg::CBeamTableDlg(CDrawingWnd* window, UINT templateId, int listId, int32_t kind, int32_t subtype,
                             UINT undoText)
    : CBaseDialog(window, templateId),
      m_window(window),
      m_listId(listId),
      m_kind(kind),
      m_subtype(subtype),
      m_undoText(undoText),
      m_shown({CELL_DELTA, CELL_WIDTH, CELL_HEIGHT, CELL_WALL}) {}

CTieBeamTableDlg::CTieBeamTableDlg(CDrawingWnd* window)
    : CBeamTableDlg(window, IDD_TIE_BEAM_TABLE, IDC_TIE_BEAM_TABLE_GRID, KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM,
                    IDS_UNDO_TIE_BEAM_TABLE) {}

CBeamTableDlg::Sort CBeamTableDlg::GetSort() const {
  // The kind is tested before the subtype: the tie-beam table is built with the beam subtype and
  // would otherwise pass for a beam table.
  if (m_kind == KIND_TIE_BEAM) return SORT_TIE_BEAMS;
  return m_subtype == BEAM_SUBTYPE_PANEL ? SORT_PANELS : SORT_BEAMS;
}

// Filling and writing back both go through this walk, and a row is matched to its member only by
// its position in it. A changed filter or order must therefore apply to both passes.
template <typename Visit>
void CBeamTableDlg::ForEachMember(Visit visit) {
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    auto* member = dynamic_cast<CBeam*>(object);
    if (!member || member->GetKind() != m_kind) return;
    // Beams and panels share one kind and differ by subtype; for tie beams the subtype is not
    // compared.
    if (m_kind == KIND_BEAM && member->m_subtype != m_subtype) return;
    visit(member);
  });
}

BOOL CBeamTableDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_grid.SubclassDlgItem(m_listId, this);
  const Sort sort = GetSort();
  const double* shares = sort == SORT_BEAMS ? kBeamShares : sort == SORT_PANELS ? kPanelShares : kTieBeamShares;
  // Ten columns for beams, seven for panels and tie beams. The loop adds one fewer, nine or six,
  // which is exactly the length of the matching share array.
  const int cells = sort == SORT_BEAMS ? CELL_CANTILEVER + 1 : CELL_HEIGHT + 1;
  for (int i = 0; i + 1 < cells; ++i)
    m_grid.AddColumnRes(kTitles[i].id, shares[i], kTitles[i].readOnly, kTitles[i].alignment, CGridCtrl::COLUMN_TEXT);
  const Title& last = kTitles[cells - 1];
  m_grid.AddLastColumnRes(last.id, last.readOnly, last.alignment, CGridCtrl::COLUMN_TEXT);
  ForEachMember([&](CBeam* member) {
    // AppendRow's result is one more than the new row's index.
    const int row = m_grid.AppendRow() - 1;
    char text[ENTITY_ID_SIZE + 16] = {};
    m_grid.SetCellText(row, CELL_NAME, member->m_entityId);
    GetMemberAxisName(member, text, sizeof text);
    m_grid.SetCellText(row, CELL_AXIS, text);
    // Offsets and sizes are shown times 100. The offset keeps its fraction, while width and height
    // are rounded: a thickness of 0.254 shows as 25.
    m_grid.SetCellText(row, CELL_DELTA, TrimmedNumber(member->m_delta * 100).c_str());
    GetEndColumnName(member, text, sizeof text, 0);
    m_grid.SetCellText(row, CELL_LEFT, text);
    GetEndColumnName(member, text, sizeof text, 1);
    m_grid.SetCellText(row, CELL_RIGHT, text);
    m_grid.SetCellInt(row, CELL_WIDTH, RoundedInt(member->m_thickness * 100));
    m_grid.SetCellInt(row, CELL_HEIGHT, RoundedInt(member->m_height * 100));
    if (sort == SORT_BEAMS) {
      // Computed for display in a read-only column; OnOK does not read it back.
      m_grid.SetCellInt(row, CELL_ARCH_WALL, RoundedInt(WallLoadOnBeam(member)));
      m_grid.SetCellText(row, CELL_WALL, TrimmedNumber(member->m_wallLoad).c_str());
      m_grid.SetCellText(row, CELL_CANTILEVER, CantileverText(member));
    }
    // Must follow the filling of the row, since OnOK compares against the texts remembered here to
    // tell typed cells from untouched ones.
    m_shown.Keep(m_grid, row);
  });
  m_grid.SelectCell(0, CELL_NAME);
  return TRUE;
}

void CBeamTableDlg::OnOK() {
  // Ends an edit still open in a cell, so that the checks and the reading below see its text.
  CommitCellEdit(m_grid, CELL_NAME);
  const Sort sort = GetSort();
  const bool tie = sort == SORT_TIE_BEAMS, panel = sort == SORT_PANELS;
  const CSettingsRange& width = tie ? TIE_BEAM_WIDTH_RANGE : panel ? PANEL_WIDTH_RANGE : MEMBER_WIDTH_RANGE;
  const CSettingsRange& depth = tie ? TIE_BEAM_DEPTH_RANGE : MEMBER_DEPTH_RANGE;
  // The sizes are checked before anything is written: a refused one leaves the dialog open and the
  // members as they were. Panels have their width checked but not their height.
  if (!m_shown.CheckSizes(m_hWnd, m_grid, {{CELL_WIDTH, IDS_TABLE_WIDTH, &width}}) ||
      (!panel && !m_shown.CheckSizes(m_hWnd, m_grid, {{CELL_HEIGHT, IDS_TABLE_HEIGHT, &depth}})))
    return;
  // The cells are read after this call, so the grid has to outlive it.
  CBaseDialog::OnOK();
  CTableUndoStep step(m_window, m_undoText);
  int row = 0;
  ForEachMember([&](CBeam* member) {
    // Members beyond the last row stay unchanged and out of the undo step.
    if (row >= m_grid.GetRowCount()) return;
    // Comes before the member's first change, so that the step can hold its earlier state.
    step.Keep(member);
    char text[ENTITY_ID_SIZE] = {};
    m_grid.GetCellText(row, CELL_NAME, text, sizeof text);
    member->SetEntityId(text);
    const double oldDelta = member->m_delta;
    const double oldWidth = member->m_thickness;
    // The alignment is judged from the old values, before the cells overwrite them.
    const bool centred = SameOffset(oldDelta, oldWidth / 2);
    const bool right = SameOffset(oldDelta, oldWidth);
    // The factor 0.01 undoes the display scale: 30 typed as a width becomes 0.30. An untouched
    // cell leaves the field exactly as it was, so 0.254 shown as 25 does not turn into 0.25.
    m_shown.TakeDouble(m_grid, row, CELL_DELTA, 0.01, member->m_delta);
    m_shown.TakeInt(m_grid, row, CELL_WIDTH, 0.01, member->m_thickness);
    if (sort != SORT_PANELS) m_shown.TakeInt(m_grid, row, CELL_HEIGHT, 0.01, member->m_height);
    // A width change keeps a centred or right-aligned member where it was unless its offset was typed too.
    if (member->m_delta == oldDelta && member->m_thickness != oldWidth) {
      // With width 0.25 and offset 0.125, typing 30 gives width 0.30 and offset 0.15. An offset
      // equal to the width goes from 0.25 to 0.30 instead; any other offset, 0 included, stays.
      if (centred) member->m_delta = member->m_thickness / 2;
      if (right) member->m_delta = member->m_thickness;
    }
    if (sort == SORT_BEAMS) {
      m_shown.TakeDouble(m_grid, row, CELL_WALL, 1, member->m_wallLoad);
      char cantilever[16] = {};
      m_grid.GetCellText(row, CELL_CANTILEVER, cantilever, sizeof cantilever);
      // Lower-case letters are accepted too.
      CharUpperA(cantilever);
      if (std::strcmp(cantilever, "P") == 0) {
        // Handing the choice back to the program leaves the two end flags as they are.
        member->SetOptionFlags(OPTION_USERCONSOLE, false);
      } else {
        member->SetOptionFlags(OPTION_USERCONSOLE, true);
        // Both ends are cleared first, so an empty cell, or any text other than L or R, means the
        // user wants no cantilever.
        member->SetOptionFlags(OPTION_LCONSOLE | OPTION_RCONSOLE, false);
        if (std::strcmp(cantilever, "L") == 0) member->SetOptionFlags(OPTION_LCONSOLE, true);
        if (std::strcmp(cantilever, "R") == 0) member->SetOptionFlags(OPTION_RCONSOLE, true);
      }
    }
    ++row;
  });
  // Closed once after the walk, which makes the whole table a single undo step.
  step.Close();
}
