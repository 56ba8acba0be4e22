// The column command: rectangular, circular and polygon columns placed into a storey plan with the mouse.
#include "placement/ColumnCommand.h"

#include <cmath>
#include <cstdlib>

#include "foundation/Angles.h"
#include "foundation/GeometryRecords.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/Column.h"
#include "structure/ColumnSettingsSheet.h"
#include "structure/PolygonColumnDlg.h"
#include "ui/BaseDialog.h"

namespace {

// Directions within this many degrees of an axis of the node snap to it while the column turns with the mouse.
constexpr double kRotationSnap = 15;
constexpr int32_t kColumnCursor = 24130;
constexpr int32_t kColumnToolbar = 15103;
// After the settings sheet or the polygon editor, RepeatAs gets one of these two placing commands,
// not the variant that opened the dialog.
constexpr int32_t kColumnRect = 12820;
constexpr int32_t kColumnPoly = 12830;
// The width and depth combos offer 20 to 95 cm in steps of 5.
constexpr int kComboFirst = 20;
constexpr int kComboLast = 95;
constexpr int kComboStep = 5;

// The tolerance grows with the size of the value and never falls below GEOM_EPS: for 0 it is
// GEOM_EPS itself, for 0.4 it is 1.4 times as much.
double Tol(double v) { return (std::fabs(v) + 1) * GEOM_EPS; }

// Returns a reference, so a write through it changes the shared column settings that later columns
// start from. g_objectSettings must exist before the first call.
CColumnSettings& Defaults() { return g_objectSettings->m_column; }

}  // namespace

CColumnCommand::CColumnCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kColumnCursor;
  m_ownToolbarId = kColumnToolbar;
  m_nodeSnap = 1;
  m_advancedSnap = 0;
  m_polarInput = 1;
}

CColumn* CColumnCommand::Column() const { return static_cast<CColumn*>(m_inHand); }

// The start

void CColumnCommand::Start() {
  FillSizeCombo(ID_COLUMN_WIDTH_COMBO, Defaults().m_xLength, kComboFirst, kComboLast, kComboStep);
  FillSizeCombo(ID_COLUMN_DEPTH_COMBO, Defaults().m_yLength, kComboFirst, kComboLast, kComboStep);
  m_layerKind = KIND_COLUMN;
  TakeNameWords();
  m_rotation = 0;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_COLUMN_POINT);
  m_inHand = nullptr;
  // The dialogs run first; then the word is replaced by a placing variant, so that the branches
  // below choose the section as if it had been typed.
  if (m_word1 == "SETTINGS") {
    OpenSettings();
    m_word1 = "RECT";
  } else if (m_word1 == "PEDIT") {
    EditPolygonColumns();
    m_word1 = "POLY";
  }
  m_circular = 0;
  if (m_word1 == "RECT") {
    m_sectionType = COLUMN_TYPE_RECTANGLE;
  } else if (m_word1 == "CIRCLE") {
    // A circle is handled as a polygon column whose corners are made only when the radius is
    // known. Until then m_circular sends the clicks to StartCircle and FinishCircle.
    m_circular = 1;
    m_sectionType = COLUMN_TYPE_POLYGON;
    m_insertion = INSERTION_DEFAULTS;
    if (m_window) m_window->ShowPromptId(IDS_PROMPT_CIRCLE_COLUMN_POINT);
  } else if (m_word1 == "POLY") {
    m_sectionType = COLUMN_TYPE_POLYGON;
    m_insertion = INSERTION_DEFAULTS;
  }
  // Only a rectangle has named reference points; the other sections use the offsets of the
  // settings.
  if (m_sectionType == COLUMN_TYPE_RECTANGLE) {
    if (m_word2 == "LEFTMID")
      m_insertion = INSERTION_LEFT_MIDDLE;
    else if (m_word2 == "LEFTTOP")
      m_insertion = INSERTION_LEFT_TOP;
    else if (m_word2 == "CENTER")
      m_insertion = INSERTION_CENTRE;
    else
      m_insertion = INSERTION_DEFAULTS;
  }
}

void CColumnCommand::OpenSettings() {
  CColumnSettingsSheet sheet(m_window, nullptr, nullptr);
  DoModalRefocus(sheet);
  RepeatAs(kColumnRect);
}

void CColumnCommand::EditPolygonColumns() {
  CPolygonColumnDlg editor(m_window, nullptr);
  DoModalRefocus(editor);
  RepeatAs(kColumnPoly);
}

// The first click

bool CColumnCommand::OnColumnNode() const {
  // With no window or no node under the point, the place counts as free.
  if (!m_window) return false;
  const CNode* node = m_window->FindNodeAt(m_currentPoint.x, m_currentPoint.y);
  return node && node->GetColumnCount() > 0;
}

// Makes the new column the object in hand. Its position is set before ConnectNodes, and node 0 is
// fetched only after it, because AlignToNode reads the axes from that node.
CColumn* CColumnCommand::TakeColumnAtPoint(int32_t sectionType) {
  auto* column = new CColumn(m_window);
  column->m_columnType = sectionType;
  column->AssignHandle();
  column->m_origin = column->m_anchor = m_currentPoint;
  column->ConnectNodes();
  m_inHand = column;
  m_node = column->GetNode(0);
  return column;
}

// Turns the column in hand to one of the node's two axes; a zero handle means there is no such
// axis, and with neither the angle stays as it is. Both axes are kept, as TrackPoint snaps to them
// later.
void CColumnCommand::AlignToNode() {
  m_definingA = m_definingB = nullptr;
  if (m_node && m_window) {
    m_definingA = m_node->GetAxisA() ? m_window->FindObject(m_node->GetAxisA()) : nullptr;
    m_definingB = m_node->GetAxisB() ? m_window->FindObject(m_node->GetAxisB()) : nullptr;
  }
  if (CDrawObject* chosen = ChooseAlignmentObject(m_definingA, m_definingB))
    m_inHand->SetPlanAngle(chosen->m_planAngle);
}

void CColumnCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_currentPoint;
  m_pointCount = 1;
  if (m_circular) {
    StartCircle();
    return;
  }
  // A node that already carries a column ends this run with nothing in hand, whereas a circle
  // waits for another click.
  if (OnColumnNode()) {
    m_pointCount = 0;
    m_finished = 1;
    return;
  }
  const CColumnSettings& d = Defaults();
  CColumn* column = TakeColumnAtPoint(m_sectionType);
  double dx = d.m_deltaX;
  double dy = d.m_deltaY;
  if (m_sectionType == COLUMN_TYPE_RECTANGLE) {
    // The reference point on the section and the faces that stay put when the size changes.
    const struct {
      double dx, dy;  // as parts of the width and depth
      bool px, nx, py, ny;
    } modes[] = {
        {0, 0.5, true, false, true, true}, {0, 0, true, false, false, true}, {0.5, 0.5, true, true, true, true}};
    if (m_insertion != INSERTION_DEFAULTS) {
      // The rows must stay in the order of the insertion values, the first having the value 1. For
      // a column of 0.3 by 0.5 the first row gives dx = 0 and dy = 0.25, the middle of the left
      // face.
      const auto& m = modes[m_insertion - 1];
      dx = m.dx * d.m_xLength;
      dy = m.dy * d.m_yLength;
      column->SetOptionFlags(OPTION_COL_PX_ENABLED, m.px);
      column->SetOptionFlags(OPTION_COL_NX_ENABLED, m.nx);
      column->SetOptionFlags(OPTION_COL_PY_ENABLED, m.py);
      column->SetOptionFlags(OPTION_COL_NY_ENABLED, m.ny);
    }
    column->AddNodePoints(3);
  } else if (!column->LoadPolygonFile(d.m_polygonFile)) {
    // The column is already in hand here, so Cancel has to drop it along with the node and axis
    // pointers.
    ShowMessageById(IDS_BAD_COLUMN, MB_OK | MB_ICONWARNING);
    Cancel();
    return;
  }
  column->m_deltaX = dx;
  column->m_deltaY = dy;
  column->m_xLength = d.m_xLength;
  column->m_yLength = d.m_yLength;
  AlignToNode();
  column->UpdatePoints();
  m_window->ShowPromptId(IDS_PROMPT_COLUMN_FINISH);
  ShowPreview();
  ShowPrompt();
}

// Picks the axis a new column lines up with. A missing one leaves the other, and a horizontal one
// wins at once, with a asked before b. The angles are normalised in copies, so the objects keep
// theirs.
CDrawObject* CColumnCommand::ChooseAlignmentObject(CDrawObject* a, CDrawObject* b) {
  if (!a) return b;
  if (!b) return a;
  double pa = a->m_planAngle;
  double pb = b->m_planAngle;
  NormalizeAngle(pa);
  NormalizeAngle(pb);
  if (std::fabs(pa) <= GEOM_EPS) return a;
  if (std::fabs(pb) <= GEOM_EPS) return b;
  // Of two slanted directions the one nearer to the x axis wins, from above it or from below it.
  const auto firstQuadrant = [](double v) { return v > GEOM_EPS && v < 89.9999909; };
  const auto fourthQuadrant = [](double v) { return v > 270.0000271 && v < 359.9999639; };
  // The smaller angle wins as soon as one of them is in the first quadrant: of 30 and 120 it is
  // 30. In the next rule the larger wins: of 300 and 210 it is 300. Equal angles give b.
  if (firstQuadrant(pa) || firstQuadrant(pb)) return pa < pb - Tol(pb) ? a : b;
  if (fourthQuadrant(pa) || fourthQuadrant(pb)) return pa > pb + Tol(pb) ? a : b;
  // Neither direction lies in the first or fourth quadrant here. A vertical a gives way to b, so
  // 90 and 180 give 180.
  return std::fabs(pa - 90) <= 9.1e-6 ? b : a;
}

// The mouse

double CColumnCommand::SnapRotation(double angle, double a, double b) {
  // Each axis counts in both directions. The angle is replaced inside the loop and later
  // candidates are compared with the new value: with axes at 0 and 10 degrees, a direction of 5
  // goes to 0 first and ends on 10.
  for (double c : {a, a + 180, b, b + 180}) {
    NormalizeAngle(c);
    if (std::fabs(c - angle) < kRotationSnap) angle = c;
    // Catches directions on both sides of the zero angle: for 352 and an axis at 5 the difference
    // is 347, and 360 - 347 = 13 is within the limit.
    if (360 - std::fabs(c - angle) < kRotationSnap) angle = c;
  }
  return angle;
}

void CColumnCommand::TrackPoint() {
  if (m_circular) {
    if (m_pointCount != 1) return;
    // The preview is drawn from m_radius, so it is hidden before the radius changes and shown
    // again afterwards.
    HidePreview();
    const double dx = m_currentPoint.x - m_firstPoint.x;
    const double dy = m_currentPoint.y - m_firstPoint.y;
    m_radius = SqrtAbs(dx * dx + dy * dy);
    ShowPreview();
    return;
  }
  CColumn* column = Column();
  // The column stays at the first click; the mouse only turns it, and only after Enter has
  // switched the rotation on.
  if (!m_rotation || m_pointCount != 1 || !column) return;
  HidePreview();
  const Point2D from = column->m_origin;
  double angle = LineAngle(from.x, from.y, m_currentPoint.x, m_currentPoint.y);
  // Snapping needs both axes of the node; with one or none the column turns freely.
  if (m_definingA && m_definingB) angle = SnapRotation(angle, m_definingA->m_planAngle, m_definingB->m_planAngle);
  column->SetPlanAngle(angle);
  column->UpdatePoints();
  ShowPreview();
}

void CColumnCommand::RebuildInHand() {
  m_inHand->RebuildGeometry();
  m_inHand->UpdateFromLinks();
  m_inHand->FinishGeometry();
  m_inHand->RecomputeExtent();
}

bool CColumnCommand::ConfirmPlacement() {
  m_secondPoint = m_currentPoint;
  m_accepted = 0;
  // The duplicate test comes before the rebuild, so a refused column is left unchanged and
  // m_accepted stays 0.
  if (FindDuplicateObject(m_inHand, m_window)) return false;
  m_accepted = 1;
  RebuildInHand();
  m_window->BeginDraw();
  // The circle has no corners yet, so its preview stands in for the drawn column.
  if (m_circular)
    ShowPreview();
  else
    m_inHand->Draw();
  m_window->EndDraw();
  return true;
}

void CColumnCommand::OnNextPoint() {
  if (!m_window || !m_inHand) return;
  if (m_circular) {
    FinishCircle();
    return;
  }
  CColumn* column = Column();
  // The first pass confirms the place and enters the naming stage; the pass with m_pointCount at 2
  // adds the column. Fast drawing runs the second pass at once by calling this method again.
  if (m_pointCount == 1) {
    HidePreview();
    if (!ConfirmPlacement()) {
      // Refused: the column stays in hand where it was.
      ShowPreview();
      return;
    }
    EnterNaming();
    if (IsFastDrawing()) OnNextPoint();
    return;
  }
  if (m_pointCount != 2) return;
  if (!m_nameTyped) ++m_window->m_nameCounters[COUNTER_COLUMN];
  // The faces the reference point lies on stay put when the size changes; the later rules win.
  auto setFlags = [column](uint32_t on, uint32_t off) {
    column->SetOptionFlags(on, true);
    column->SetOptionFlags(off, false);
  };
  // An option flag marks a side that may move. With width and m_deltaX both 0.4 the reference
  // point is on the right face, so only the left side may move. At 0.2 neither width rule applies
  // and the flags stay as they were.
  if (std::fabs(column->m_deltaX - column->m_xLength) <= Tol(column->m_xLength))
    setFlags(OPTION_COL_NX_ENABLED, OPTION_COL_PX_ENABLED);
  if (std::fabs(column->m_deltaX) <= GEOM_EPS) setFlags(OPTION_COL_PX_ENABLED, OPTION_COL_NX_ENABLED);
  if (std::fabs(column->m_deltaY - column->m_yLength) <= Tol(column->m_yLength))
    setFlags(OPTION_COL_PY_ENABLED, OPTION_COL_NY_ENABLED);
  if (std::fabs(column->m_deltaY) <= GEOM_EPS) setFlags(OPTION_COL_NY_ENABLED, OPTION_COL_PY_ENABLED);
  AddToWindow();
  // Mirroring with Space reverses the winding of the corners, so they are put in one order before
  // the final rebuild.
  if (column->m_columnType == COLUMN_TYPE_POLYGON && !column->m_polygon.empty())
    NormalizePolygon(NORMALIZE_CLOCKWISE, column->m_polygon.data(), static_cast<int32_t>(column->m_polygon.size()));
  column->FollowNodes();
  RebuildInHand();
  m_window->BeginDraw();
  column->Draw();
  m_window->EndDraw();
  FinishAdding();
}

// The circle

void CColumnCommand::StartCircle() {
  if (OnColumnNode()) {
    // The click is ignored; the command goes on.
    m_pointCount = 0;
    return;
  }
  TakeColumnAtPoint(COLUMN_TYPE_POLYGON);
  AlignToNode();
  Column()->m_deltaX = Defaults().m_deltaX;
  Column()->m_deltaY = Defaults().m_deltaY;
  m_window->ShowPromptId(IDS_PROMPT_COLUMN_FINISH);
  m_radius = 0;
  ShowPreview();
  ShowPrompt();
  m_window->ShowPromptId(IDS_PROMPT_CIRCLE_COLUMN_RADIUS);
  // The radius point does not jump to nodes.
  m_nodeSnap = 0;
}

void CColumnCommand::FinishCircle() {
  CColumn* column = Column();
  if (m_pointCount == 1) {
    // The radius point must differ from the centre in at least one coordinate. Otherwise
    // m_pointCount stays 1 and the next click can give the radius again.
    if (std::fabs(m_currentPoint.x - m_firstPoint.x) <= Tol(m_firstPoint.x) &&
        std::fabs(m_currentPoint.y - m_firstPoint.y) <= Tol(m_firstPoint.y)) {
      m_window->ShowPromptId(IDS_BAD_COLUMN);
      return;
    }
    if (!ConfirmPlacement()) return;
    EnterNaming();
    // In fast drawing the code runs on into the adding stage below instead of waiting for another
    // click.
    if (!IsFastDrawing()) return;
  }
  if (m_pointCount != 2) return;
  if (!m_nameTyped) ++m_window->m_nameCounters[COUNTER_COLUMN];
  m_window->BeginDraw();
  HidePreview();
  m_window->EndDraw();
  AddToWindow();
  // One less than the vertex count because the column already has its first point, just as a
  // rectangle gets three more for four corners.
  column->AddNodePoints(Defaults().m_circleVertexCount - 1);
  column->MakeCircleSection(m_radius);
  // The column type says polygon, so this flag is what marks the section as a circle.
  column->SetOptionFlags(OPTION_CIRCLECOLUMN, true);
  column->UpdatePoints();
  RebuildInHand();
  m_window->BeginDraw();
  column->Draw();
  m_window->EndDraw();
  FinishAdding();
}

// Keys

void CColumnCommand::OnChar(UINT character) {
  if (TakeCancelOrNamingKey(character)) return;
  CColumn* column = Column();
  if (character == VK_RETURN) {
    // Switches turning with the mouse on and off; TrackPoint reads the flag. A circle has no use
    // for it.
    if (column && !m_circular) m_rotation = m_rotation ? 0 : 1;
    return;
  }
  if (character == VK_SPACE) {
    if (!column || m_circular) return;
    HidePreview();
    // Space mirrors the section across its own x direction, and a second press restores it. For a
    // rectangle the offset is counted from the opposite face: with a depth of 0.5, 0.1 becomes
    // 0.4, while a centred 0.25 stays.
    if (column->m_columnType == COLUMN_TYPE_POLYGON) {
      for (Point2D& p : column->m_polygon) p.y = -p.y;
    } else {
      column->m_deltaY = column->m_yLength - column->m_deltaY;
    }
    column->UpdatePoints();
    ShowPreview();
    return;
  }
  OnShortcutKey(character);
}

void CColumnCommand::Cancel() {
  DropObjectInHand();
  m_node = nullptr;
  m_definingA = m_definingB = nullptr;
}

// The sizes

void CColumnCommand::OnCommandInput(UINT command, LPCSTR text) {
  if (command != ID_COLUMN_WIDTH_COMBO && command != ID_COLUMN_DEPTH_COMBO) {
    CCommand::OnCommandInput(command, text);
    return;
  }
  // Text that is not a number reads as 0, so it is ignored like zero and negative sizes. The
  // combos give centimetres: 45 is stored as 0.45, both as the default and for the column in hand.
  const double v = text ? std::atof(text) : 0;
  if (v <= GEOM_EPS) return;
  if (command == ID_COLUMN_WIDTH_COMBO) {
    Defaults().m_xLength = v * 0.01;
    SetWidth(v * 0.01);
  } else {
    Defaults().m_yLength = v * 0.01;
    SetDepth(v * 0.01);
  }
}

void CColumnCommand::SetWidth(double width) {
  if (m_circular) return;
  CColumn* column = Column();
  if (!column) {
    Defaults().m_xLength = width;
    return;
  }
  const bool px = column->HasOption(OPTION_COL_PX_ENABLED);
  const bool nx = column->HasOption(OPTION_COL_NX_ENABLED);
  // With neither side free to move the width cannot change, and an equal width needs no redraw.
  if (std::fabs(width - column->m_xLength) <= Tol(column->m_xLength) || (!px && !nx)) return;
  HidePreview();
  const double d = width - column->m_xLength;
  // m_deltaX is the distance of the reference point from the left face. Going from 0.3 to 0.5 with
  // both sides free, 0.15 becomes 0.25 and stays central; with only the left side free, 0.3
  // becomes 0.5 and stays on the right face. With only the right side free it does not change.
  if (px && nx)
    column->m_deltaX += d / 2;
  else if (nx)
    column->m_deltaX += d;
  column->m_xLength = width;
  column->UpdatePoints();
  ShowPreview();
}

void CColumnCommand::SetDepth(double depth) {
  if (m_circular) return;
  CColumn* column = Column();
  if (!column) {
    Defaults().m_yLength = depth;
    return;
  }
  const bool py = column->HasOption(OPTION_COL_PY_ENABLED);
  const bool ny = column->HasOption(OPTION_COL_NY_ENABLED);
  if (std::fabs(depth - column->m_yLength) <= Tol(column->m_yLength) || (!py && !ny)) return;
  HidePreview();
  const double d = depth - column->m_yLength;
  // m_deltaY counts from the upper face, so here it is the py side that shifts it. From 0.4 to 0.6
  // with only py free, an offset of 0.4 becomes 0.6 and the reference point stays on the lower
  // face.
  if (py && ny)
    column->m_deltaY += d / 2;
  else if (py)
    column->m_deltaY += d;
  column->m_yLength = depth;
  column->UpdatePoints();
  ShowPreview();
}

// The preview

void CColumnCommand::DrawPreviewFigure() {
  // Until FinishCircle makes the corners there is no section to show, so the circle is drawn from
  // the centre and the radius alone.
  if (!m_circular) {
    CPlacementCommand::DrawPreviewFigure();
    return;
  }
  if (CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr)
    device->Circle(m_firstPoint.x, m_firstPoint.y, m_radius);
}

// Paints over the name by drawing the column once more with the name in the background colour,
// then restores the colour. It has to run while the column still holds the name that is on the
// screen.
void CColumnCommand::EraseShownName() {
  CColumn* column = Column();
  if (!column || !m_window) return;
  const int32_t saved = column->m_nameColor;
  column->m_nameColor = m_window->GetBackgroundColor();
  m_window->BeginDraw();
  column->Draw();
  m_window->EndDraw();
  column->m_nameColor = saved;
}
