// The command "TRCLMN": moves one face of a column onto an axis, a beam's or panel's face or a wall's side, resizing
// the column or turning it into a polygon column.
#include "commands/TrClmnCommand.h"

#include <cmath>

#include "commands/StructureServices.h"
#include "commands/TransformSteps.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "resources/shared.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

// Takes a column, one edge of its outline and a target line, and puts that edge onto the target.
// The column comes from the selection or from OnFirstPoint and is kept by handle; OnNextPoint
// stores the nearest edge in m_edge at one click and passes the target's line to MoveEdgeToLine at
// the next. That method tries the move on a copy of the outline, and only an accepted result
// reaches ResizeRectColumn, which changes the column's measures, or ReplaceByPolygonColumn, which
// swaps in a new object. Both record one undo group.
constexpr int32_t kTrClmnCommandPointCursor = 24100;
constexpr int32_t kTargetCursor = 24220;
constexpr double kRightAngleSlack = 9.1e-6;

bool SameEnd(const Point2D& a, const Point2D& b) {
  return std::fabs(a.x - b.x) <= 1e-7 && std::fabs(a.y - b.y) <= 1e-7;
}

bool ShareEnd(const Segment2D& a, const Segment2D& b) {
  return SameEnd(a.p1, b.p1) || SameEnd(a.p1, b.p2) || SameEnd(a.p2, b.p1) || SameEnd(a.p2, b.p2);
}

double Gap(const Point2D& a, const Point2D& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool LineOf(const Segment2D& s, Line2D& line) { return LineFromPoints(s.p1, s.p2, line) == STATUS_DONE; }

bool Meet(const Line2D& a, const Line2D& b, Point2D& out) { return IntersectLines(a, b, out) != 0; }

// The factor is 180 / pi, so the result is in degrees from -180 to 180; IsRectangleOutline
// normalises it before comparing.
double Direction(const Segment2D& s) { return std::atan2(s.p2.y - s.p1.y, s.p2.x - s.p1.x) * 57.29577951308232; }

// Which side of the edge's line the point lies on (the sign of the cross product).
double SideOf(const Segment2D& edge, const Point2D& p) {
  // For the edge from (0, 0) to (4, 0) the point (1, 2) gives 8 and (1, -2) gives -8: positive is
  // to the left of the edge's direction.
  return (edge.p2.x - edge.p1.x) * (p.y - edge.p1.y) - (edge.p2.y - edge.p1.y) * (p.x - edge.p1.x);
}

}  // namespace

bool IsRectangleOutline(const std::vector<Segment2D>& edges) {
  if (edges.size() != 4) return false;
  for (size_t k = 0; k < 4; ++k) {
    // Only directions are compared; the lengths of the edges play no part. The modulo pairs the
    // last edge with the first.
    double a = Direction(edges[k]), b = Direction(edges[(k + 1) % 4]);
    NormalizeAngle(a);
    NormalizeAngle(b);
    if (std::fabs(AngleDifference(a, b) - 90.0) > kRightAngleSlack) return false;
  }
  return true;
}

CTrClmnCommand::CTrClmnCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
  m_gridSnap = 0;
}

CDrawObject* CTrClmnCommand::GetColumn() const {
  CDrawObject* column = m_columnHandle && m_window ? m_window->FindObject(m_columnHandle) : nullptr;
  return column && column->GetKind() == KIND_COLUMN ? column : nullptr;
}

void CTrClmnCommand::Start() {
  m_pointCount = 0;
  m_columnHandle = 0;
  if (!m_window) return;
  CollectSelection();
  // A column chosen beforehand is taken as it is, even one acting as a panel.
  for (CDrawObject* object : ListedObjects(GetSelection())) {
    if (object->GetKind() != KIND_COLUMN) continue;
    TakeColumn(object);
    return;
  }
  ShowPrompt();
  m_window->ShowPromptId(IDS_PROMPT_TRCLMN_COLUMN);
}

void CTrClmnCommand::TakeColumn(CDrawObject* column) {
  m_columnHandle = column->GetHandle();
  column->Select();
  m_pointCount = 1;
  m_cursorId = kTrClmnCommandPointCursor;
  ShowPrompt();
  m_window->ShowPromptId(IDS_PROMPT_TRCLMN_EDGE);
}

void CTrClmnCommand::OnFirstPoint() {
  if (m_finished || !m_window) return;
  CDrawObject* column = m_window->PickObjectOfKinds(m_currentPoint, {KIND_COLUMN});
  if (!column) return;
  // The refusal leaves the command at its first step, so another column can be picked.
  if (StructureServices().EffectiveKind(column) == KIND_PANEL) {
    ShowMessageById(IDS_TRCLMN_NOT_POSSIBLE, MB_OK | MB_ICONINFORMATION);
    return;
  }
  TakeColumn(column);
}

void CTrClmnCommand::OnNextPoint() {
  CDrawObject* column = GetColumn();
  if (m_finished || !m_window || !column) return;
  if (m_pointCount == 1) {
    const std::vector<Segment2D> edges = column->GetOutlineSegments();
    if (edges.empty()) return;
    double best = 0;
    for (size_t k = 0; k < edges.size(); ++k) {
      const double d = PointSegmentDistance(m_currentPoint, edges[k]);
      // Of equally near edges the first wins.
      if (k == 0 || d < best - tol(best)) {
        best = d;
        m_edge = static_cast<int32_t>(k);
      }
    }
    m_cursorId = kTargetCursor;
    ShowPrompt();
    m_window->ShowPromptId(IDS_PROMPT_TRCLMN_TARGET);
    m_pointCount = 2;
    return;
  }
  // A click that finds no target, or one without a usable line, leaves the step as it is and the
  // user can click again. Once MoveEdgeToLine has run, the command ends, also after a refusal.
  CDrawObject* target = m_window->PickObjectOfKinds(m_currentPoint, {KIND_AXIS, KIND_BEAM, KIND_WALL});
  if (!target) return;
  Line2D line{};
  if (!GetTargetLine(*target, line)) return;
  MoveEdgeToLine(line);
  m_window->RegenerateAll();
  m_pointCount = 0;
  m_columnHandle = 0;
  m_finished = 1;
}

bool CTrClmnCommand::GetTargetLine(const CDrawObject& target, Line2D& line) const {
  if (target.GetKind() == KIND_AXIS) return target.GetLineEquation(line);
  Segment2D first{}, second{};
  if (!target.GetSideFaces(first, second)) return false;
  const double a = PointSegmentDistance(m_currentPoint, first), b = PointSegmentDistance(m_currentPoint, second);
  return LineOf(a < b - tol(b) ? first : second, line);
}

void CTrClmnCommand::Cancel() {
  if (CDrawObject* column = GetColumn()) column->Deselect(true);
  m_columnHandle = 0;
  m_pointCount = 0;
  if (m_window) m_window->Invalidate();
  m_finished = 1;
}

void CTrClmnCommand::Refuse() {
  ShowMessageById(IDS_TRCLMN_NOT_POSSIBLE, MB_OK | MB_ICONINFORMATION);
  if (CDrawObject* column = GetColumn()) column->Deselect(true);
}

bool CTrClmnCommand::MoveEdgeToLine(const Line2D& target) {
  CDrawObject* column = GetColumn();
  if (!column) return false;
  std::vector<Segment2D> edges = column->GetOutlineSegments();
  const int32_t n = static_cast<int32_t>(edges.size());
  if (n < 3 || m_edge < 0 || m_edge >= n) {
    Refuse();
    return false;
  }
  const size_t i = static_cast<size_t>(m_edge);
  // Adding n keeps the index from going negative: for edge 0 of 4 the previous one is 3.
  const size_t previous = static_cast<size_t>((m_edge + n - 1) % n);
  const size_t next = static_cast<size_t>((m_edge + 1) % n);
  Line2D previousLine{}, nextLine{};
  const bool hasPrevious = LineOf(edges[previous], previousLine);
  const bool hasNext = LineOf(edges[next], nextLine);
  Point2D p{}, q{}, r{};
  // p and q are the new ends of the moved edge, where the target cuts the neighbours' lines
  // extended beyond their ends. One is missing when its neighbour gives no crossing, as a parallel
  // line does.
  bool hasP = hasPrevious && Meet(previousLine, target, p);
  bool hasQ = hasNext && Meet(nextLine, target, q);
  const Point2D c = edges[i].p1, e = edges[i].p2;
  if (hasPrevious && hasNext && Meet(previousLine, nextLine, r)) {
    if (!hasP || !hasQ) {
      // The chosen edge shrinks to the point where its neighbours meet.
      p = q = r;
      hasP = hasQ = true;
    } else {
      // A target beyond the neighbours' meeting point stops there.
      if (Gap(c, r) < Gap(p, c) && Gap(p, r) < Gap(p, c)) p = r;
      // All three points lie on the neighbour's line, so r is between the other two when both its
      // gaps are shorter than theirs. With e at 0, q at 10 and r at 6 along that line, 6 and 4 are
      // under 10 and q is pulled back to 6.
      if (Gap(e, r) < Gap(q, e) && Gap(q, r) < Gap(q, e)) q = r;
    }
  }
  if (!hasP || !hasQ) {
    Refuse();
    return false;
  }
  // The mean of the corners stands for the column's inside; in a convex outline it does lie
  // within.
  Point2D inside{0, 0};
  for (const Segment2D& edge : edges) {
    inside.x += edge.p1.x / n;
    inside.y += edge.p1.y / n;
  }
  // Outwards is the side of the edge away from the column's inside.
  double distance = Gap(c, p);
  // This needs the old edge, so it comes before the outline is rewritten. For the edge from (0, 0)
  // to (4, 0) and the inside (2, 1.5), p at (0, -1) gives -4 and 6, so the distance stays 1; p at
  // (0, 1) gives 4 and 6, and it becomes -1.
  if (SideOf(edges[i], p) * SideOf(edges[i], inside) > 0) distance = -distance;
  // Both neighbours take over the new ends, which keeps the outline closed.
  edges[previous].p2 = p;
  edges[i] = {p, q};
  edges[next].p1 = q;
  for (size_t a = 0; a < edges.size(); ++a) {
    for (size_t b = a + 1; b < edges.size(); ++b) {
      Point2D crossing{};
      // Edges with a common corner touch there by nature. Contact between other edges means that
      // the outline cuts itself, and the move is refused while the column is still unchanged.
      if (ShareEnd(edges[a], edges[b])) continue;
      if (IntersectSegments(edges[a], edges[b], crossing) != 0) {
        Refuse();
        return false;
      }
    }
  }
  // The edge number selects the measures in ResizeRectColumn, so only a four-sided result that is
  // still rectangular may go there.
  if (column->GetMeasureField("COLUMNTYPE") == 0 && n == 4 && IsRectangleOutline(edges)) {
    ResizeRectColumn(m_edge, distance);
    return true;
  }
  ReplaceByPolygonColumn(edges);
  return true;
}

void CTrClmnCommand::ResizeRectColumn(int32_t edge, double distance) {
  CDrawObject* column = GetColumn();
  if (!column || !m_window) return;
  CPtrVector copies;
  copies.Init();
  // The clone keeps the measures from before the change for the undo record.
  copies.Add(column->Clone());
  const auto grow = [&](LPCSTR key) { column->SetMeasureField(key, column->GetMeasureField(key) + distance); };
  // Edges 0 and 3 shift an offset together with the length: a distance of 5 at edge 0 adds 5 to
  // both YLENGTH and DELTAY, at edge 2 to YLENGTH alone.
  switch (edge) {
    case 0:
      grow("YLENGTH");
      grow("DELTAY");
      break;
    case 1:
      grow("XLENGTH");
      break;
    case 2:
      grow("YLENGTH");
      break;
    default:
      grow("XLENGTH");
      grow("DELTAX");
      break;
  }
  column->Deselect(true);
  column->UpdatePoints();
  column->RebuildGeometry();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_TRCLMN));
  m_window->PushUndo(new CUndoObjectEdit(copies));
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_TRCLMN));
  m_window->GroupUndo(3);
  m_window->RegenerateAll();
}

bool CTrClmnCommand::ReplaceByPolygonColumn(const std::vector<Segment2D>& edges) {
  CDrawObject* old = GetColumn();
  if (!old || !m_window) return false;
  // An edge shrunk to a point adds no corner, so a four-sided outline whose moved edge collapsed
  // still leaves a triangle.
  std::vector<Point2D> corners;
  for (const Segment2D& edge : edges)
    if (!SameEnd(edge.p1, edge.p2)) corners.push_back(edge.p1);
  if (corners.size() < 3) return false;
  m_window->BeginDraw();
  // The new column is made before the old one is taken away, so a null result leaves the old one
  // in place.
  CDrawObject* column = StructureServices().CreatePolygonColumn(m_window, old->GetOrigin(), corners);
  if (!column) {
    m_window->EndDraw();
    Refuse();
    return false;
  }
  column->Draw();
  old->Deselect(false);
  old->Erase();
  old->Detach();
  m_window->EndDraw();
  m_window->GetObjectTable()->Remove(old->GetHandle());
  m_columnHandle = 0;
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
  // The old column has left the object table but is not deleted here; the delete record receives
  // the object itself.
  CPtrVector removed;
  removed.Init();
  removed.Add(old);
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_TRCLMN));
  m_window->PushUndo(new CUndoDelete(removed, true));
  m_window->PushUndo(new CUndoCreate(column, true));
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_TRCLMN));
  // Four records were pushed: the deletion and the creation between two messages.
  m_window->GroupUndo(4);
  m_window->ComputeExtents();
  m_window->PurgeUnusedNodes();
  return true;
}
