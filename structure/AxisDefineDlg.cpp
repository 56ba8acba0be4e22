// "Aks Tanımla": one new axis, parallel to a named axis at a distance or from typed co-ordinates, in one row.
#include "structure/AxisDefineDlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/Angles.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/Axis.h"
#include "ui/CellEditors.h"

namespace {

// The values are the grid's column indices, so their order must stay that of the AddColumnRes
// calls in OnInitDialog; a column added in one place alone would shift every cell read after it.
enum Column { COLUMN_NAME = 0, COLUMN_OFFSET, COLUMN_DELTA, COLUMN_TYPE, COLUMN_X1, COLUMN_Y1, COLUMN_X2, COLUMN_Y2 };

// Copies at most size - 1 characters and capitalises the copy, leaving the source as it was.
// CreateFromGrid passes both names through it, so that "a1" finds an axis called "A1".
void UpperCopy(char* target, size_t size, const char* text) {
  std::snprintf(target, size, "%s", text);
  CharUpperA(target);
}

}  // namespace

BEGIN_MESSAGE_MAP(CAxisDefineDlg, CBaseDialog)
ON_MESSAGE(UM_GRID_NOTIFY, OnEditDone)
END_MESSAGE_MAP()

CAxisDefineDlg::CAxisDefineDlg(CDrawingWnd* window) : CBaseDialog(window, IDD_AXIS_DEFINE), m_window(window) {}

// Builds the one-row grid and proposes its contents from the window's naming record, which
// CreateAxis updated for the axis before. The seven given widths add up to 0.85 of the grid; Y2 is
// added without a width.
BOOL CAxisDefineDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_AXIS_DEFINE_GRID, this);
  m_grid.AddColumnRes(IDS_AXIS_COLUMN_NAME, 0.10, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_AXIS_COLUMN_OFFSET, 0.10, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_TABLE_DELTA, 0.10, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_AXIS_COLUMN_TYPE, 0.10, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_AXIS_COLUMN_X1, 0.15, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_AXIS_COLUMN_Y1, 0.15, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_AXIS_COLUMN_X2, 0.15, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumnRes(IDS_AXIS_COLUMN_Y2, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_TEXT);
  m_grid.SetFocus();
  m_grid.AppendRow();
  const AxisNaming& naming = m_window->m_axisNaming;
  m_grid.SetCellInt(0, COLUMN_TYPE, 1);
  m_grid.SetCellText(0, COLUMN_OFFSET, naming.lastName);
  // The last axis's direction proposes the type; an angle of none of the four keeps 1.
  const auto& line = naming.lastLine;
  // The tolerances leave no overlap between the cases. An angle of 45 proposes type 3 and one of
  // 315 type 4, while 135 or 180 matches no branch.
  const double a = LineAngle(line[0], line[1], line[2], line[3]);
  if (std::fabs(a) <= GEOM_EPS)
    m_grid.SetCellInt(0, COLUMN_TYPE, 1);
  else if (std::fabs(a - 90) <= 9.1e-6)
    m_grid.SetCellInt(0, COLUMN_TYPE, 2);
  else if (a > GEOM_EPS && a < 89.9999909)
    m_grid.SetCellInt(0, COLUMN_TYPE, 3);
  else if (a > 270.0000271 && a < 359.9999639)
    m_grid.SetCellInt(0, COLUMN_TYPE, 4);
  // The extra 16 bytes hold the longest 32-bit number, a minus and ten digits, even when the name
  // size is small.
  char name[AXIS_NAME_SIZE * 2 + 16];
  if (naming.nameIsText)
    std::snprintf(name, sizeof name, "%s", naming.name);
  else
    std::snprintf(name, sizeof name, "%d", naming.nextNumber);
  // The suffix goes to names of one or two characters: with suffix "A", 12 becomes "12A" but 123
  // stays as it is. The last argument of strncat keeps a byte for the terminator.
  if (naming.suffixFlag && std::strlen(name) < 3)
    std::strncat(name, naming.suffix, sizeof name - std::strlen(name) - 1);
  m_grid.SetCellText(0, COLUMN_NAME, name);
  m_grid.SelectCell(0, COLUMN_NAME);
  m_grid.SelectCell(0, COLUMN_DELTA);
  // The grid keeps the focus it was given.
  return FALSE;
}

// Moves the focus to OK once the row holds enough to make an axis. Without an offset name, types 3
// and 4 get there from Y2 alone. Notifications of other kinds or from another grid are ignored.
LRESULT CAxisDefineDlg::OnEditDone(WPARAM, LPARAM lParam) {
  auto* notify = reinterpret_cast<CGridNotify*>(lParam);
  if (!CGridCtrl::IsEditDoneNotify(notify) || !m_grid.IsOwnNotify(notify)) return 0;
  const int column = m_grid.GetCurrentColumn();
  char offset[ENTITY_ID_SIZE] = {};
  m_grid.GetCellText(0, COLUMN_OFFSET, offset, sizeof offset);
  const int type = m_grid.GetCellInt(0, COLUMN_TYPE);
  // The smallest complete inputs: one distance, one y, one x, or all four co-ordinates.
  const bool complete = (offset[0] && column == COLUMN_DELTA) || (type == 1 && column == COLUMN_Y1) ||
                        (type == 2 && column == COLUMN_X1) || column == COLUMN_Y2;
  if (complete)
    if (CWnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
  return 0;
}

// Closes the dialog only when an axis was made; otherwise the row stays open for correction. The
// next label is advanced after success, so a refused input does not use up a name.
void CAxisDefineDlg::OnOK() {
  // Moving the selection commits an edit in progress.
  m_grid.SelectCell(0, COLUMN_NAME);
  // If the name cell was already the current one, the call above moved nothing; going to row 1
  // leaves row 0 in any case.
  m_grid.SelectCell(1, COLUMN_NAME);
  if (CreateFromGrid()) {
    m_window->AdvanceAxisLabel();
    CBaseDialog::OnOK();
    return;
  }
  EnableWindow(FALSE);
  ShowMessageById(IDS_BAD_INPUT, MB_ICONINFORMATION);
  EnableWindow(TRUE);
  SetFocus();
}

// A base axis named in the offset column takes precedence over the typed co-ordinates, and when it
// is found its result is final. A name that matches no axis is not an error by itself: the type
// and co-ordinates are used instead.
bool CAxisDefineDlg::CreateFromGrid() {
  char offset[ENTITY_ID_SIZE] = {};
  m_grid.GetCellText(0, COLUMN_OFFSET, offset, sizeof offset);
  if (offset[0]) {
    char wanted[ENTITY_ID_SIZE];
    UpperCopy(wanted, sizeof wanted, offset);
    const CAxis* base = nullptr;
    // The walk cannot be stopped from inside the callback, so the test of base makes the first
    // match win and the remaining objects pass by quickly.
    ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
      if (base || object->GetKind() != KIND_AXIS) return;
      char name[ENTITY_ID_SIZE];
      UpperCopy(name, sizeof name, object->m_entityId);
      if (std::strcmp(name, wanted) == 0) base = dynamic_cast<const CAxis*>(object);
    });
    if (base) return CreateOffsetAxis(base);
  }
  // Types 3 and 4 are treated alike here: both take the two points exactly as typed, whatever
  // their slope.
  const int type = m_grid.GetCellInt(0, COLUMN_TYPE);
  if (type < 1 || type > 4) return false;
  Point2D p0{m_grid.GetCellDouble(0, COLUMN_X1), m_grid.GetCellDouble(0, COLUMN_Y1)};
  Point2D p1{m_grid.GetCellDouble(0, COLUMN_X2), m_grid.GetCellDouble(0, COLUMN_Y2)};
  // A horizontal or vertical axis needs one co-ordinate; it is made 10 m long from the origin's line.
  if (type == 1) {
    // Y1 = 3.5 gives (0, 3.5) to (10, 3.5), and for type 2 X1 = 4 gives (4, 0) to (4, 10). The
    // other three co-ordinate cells have no effect.
    p1 = {10, p0.y};
    p0 = {0, p0.y};
  } else if (type == 2) {
    p1 = {p0.x, 10};
    p0 = {p0.x, 0};
  }
  // Coinciding points give an axis no direction; this can happen only with types 3 and 4.
  if (PointsEqual2D(p0, p1)) return false;
  return CreateAxis(p0.x, p0.y, p1.x, p1.y);
}

// Shifts both points of the base by the same vector at right angles to it, so the new axis keeps
// its length and direction. The type and co-ordinate cells are not read. A zero distance is
// refused, as the result would lie on the base.
bool CAxisDefineDlg::CreateOffsetAxis(const CAxis* axis) {
  double d = m_grid.GetCellDouble(0, COLUMN_DELTA);
  if (std::fabs(d) <= GEOM_EPS || axis->GetPointCount() < 2) return false;
  double a = LineAngle(axis->m_x[0], axis->m_y[0], axis->m_x[1], axis->m_y[1]);
  // Turns a direction from the left half round, so that the side of a positive distance does not
  // depend on which end of the base was drawn first. A base at 180 is handled as 0 and one at 270
  // as 90.
  if (a > 90.0000091 && a <= 270.0000271) a += 180;
  NormalizeAngle(a);
  // A positive distance goes up from a horizontal axis but right from a vertical one.
  if (std::fabs(a - 90) <= 9.1e-6) d = -d;
  // The shift points 90 degrees left of the direction. For a = 0 and d = 2 it is (0, 2), upwards;
  // for a = 90 the sign was changed above, so d = -2 along 180 degrees gives (2, 0), to the right.
  const double theta = (a + 90) * DEG_TO_RAD;
  const double dx = d * std::cos(theta), dy = d * std::sin(theta);
  return CreateAxis(axis->m_x[0] + dx, axis->m_y[0] + dy, axis->m_x[1] + dx, axis->m_y[1] + dy);
}

// The last step of both ways of making an axis. The new object belongs to this method until
// AddUnlessDuplicate takes it; a true result there means it was refused, and it is deleted here.
// Nothing in the naming or the undo list has changed by then.
bool CAxisDefineDlg::CreateAxis(double x1, double y1, double x2, double y2) {
  auto* axis = new CAxis(m_window);
  axis->AssignHandle();
  axis->SetNodeXY(0, x1, y1);
  axis->SetNodeXY(1, x2, y2);
  char name[ENTITY_ID_SIZE] = {};
  m_grid.GetCellText(0, COLUMN_NAME, name, sizeof name);
  axis->SetEntityId(name);
  if (AddUnlessDuplicate(axis, m_window)) {
    delete axis;
    return false;
  }
  // The name and line kept here are what the dialog proposes as offset and type when it next
  // opens.
  AxisNaming& naming = m_window->m_axisNaming;
  std::snprintf(naming.lastName, sizeof naming.lastName, "%s", axis->m_entityId);
  Segment2D segment{};
  axis->GetSegment(segment);
  naming.lastLine = {segment.p1.x, segment.p1.y, segment.p2.x, segment.p2.y};
  // The undone steps are dropped before the new one is pushed, since they no longer follow from
  // the present drawing.
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoCreate(axis, true));
  m_window->RegenerateAll();
  return true;
}
