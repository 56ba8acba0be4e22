// Raw mouse points turned into the points and objects a command works with: node, outline and origin snapping,
// the object snaps of a click, the hover object, picking by click, window and crossing window, and the selection
// window drawn by inverting the pixels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "commands/Command.h"
#include "commands/StructureServices.h"
#include "foundation/Clipping.h"
#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/DrawObjectGeometry.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

// Turns raw mouse points into snapped points and picked objects for a command, and draws the
// window stretched between two picking clicks. A move or click stores the point in m_currentPoint,
// which the snapping code then replaces with a better target. In pick mode a click goes to
// PickClick, which either takes the object under the point or opens a window that the next click
// closes; otherwise it goes through hover and object snaps to the command's own point handlers.
// Selection changes run through Take, which keeps m_selection and the objects' own selected state
// in step. The window is erased by drawing it a second time, so corners and mode must not change
// between the two drawings.
constexpr double kFar = 1.7e200;

double Distance(const Point2D& a, const Point2D& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The slack grows with the radius, so a point exactly on the limit still counts despite rounding.
// kFar is beyond the usual radius, so an empty search fails this test without a check of its own.
bool Within(double distance, double radius) { return distance <= radius + (std::fabs(radius) + 1) * GEOM_EPS; }

// A node takes snaps only while one of its members can be seen: allowed in the working mode, on a layer that is
// on, of a kind the window shows.
bool HasShownMember(const CNode* node, const CDrawingWnd* window) {
  const int32_t mode = window->GetWorkingMode();
  for (int32_t list = 0; list < NODE_LIST_COUNT; ++list)
    for (int32_t i = 0; i < node->GetMemberCount(list); ++i) {
      const CDrawObject* member = node->MemberAt(list, i);
      if (member && member->m_notAllowedWorkingMode != mode && member->IsLayerOn() && window->IsKindShown(member))
        return true;
    }
  return false;
}

// The nearest of the points, or kFar.
double NearestOf(const Point2D& point, const std::vector<Point2D>& points, Point2D& nearest) {
  double best = kFar;
  for (const Point2D& candidate : points) {
    const double d = Distance(point, candidate);
    if (d < best) {
      best = d;
      nearest = candidate;
    }
  }
  return best;
}

}  // namespace

// Measures to the two ends of each segment, not to the line between them. With a null or empty
// list it returns kFar and leaves nearest untouched, so callers must look at the distance before
// using the point.
double NearestSegmentEndPoint(const Point2D& point, Point2D& nearest, CLinkedList* segments) {
  double best = kFar;
  if (!segments) return best;
  for (int32_t i = 0; i < segments->GetCount(); ++i) {
    const auto* tagged = static_cast<const TaggedSegment*>(segments->GetAt(i));
    if (!tagged) continue;
    for (const Point2D& end : {tagged->segment.p1, tagged->segment.p2}) {
      const double d = Distance(point, end);
      if (d < best) {
        best = d;
        nearest = end;
      }
    }
  }
  return best;
}

// Snapping

void CCommand::SnapPoint(bool showCursor) {
  // Cleared before the early return, because OnLButtonDown skips the object snaps while this is
  // set; a hit left over from an earlier point would block them.
  m_advancedSnapHit = 0;
  if (!m_window || !m_window->m_nodeSnap || !m_nodeSnap) return;
  const Point2D p = m_currentPoint;
  // The reach is a multiple of the pick tolerance: a factor of 3 and a tolerance of 2 give a
  // radius of 6.
  const double radius = m_window->m_nodeJumpFactor * m_window->m_pickTolerance;
  Point2D target = p;
  bool found = false;

  // Nodes first; a later node at an equal distance wins.
  double best = kFar;
  ForEach<CNode>(m_window->GetNodeTable(), [&](CNode* node) {
    if (!node->HasFlags(NODE_ACTIVE)) return;
    const double d = Distance(p, {node->GetX(), node->GetY()});
    // The cheap distance tests come first, so the walk through a node's members runs just for
    // nodes that could win. A node out of reach leaves best alone.
    if (Within(d, radius) && d <= best && HasShownMember(node, m_window)) {
      best = d;
      target = {node->GetX(), node->GetY()};
      found = true;
    }
  });
  // Then the reference outline points, then the command's own records.
  if (!found) {
    Point2D nearest;
    best = NearestOf(p, m_window->m_referencePoints, nearest);
    if (Within(best, radius)) {
      target = nearest;
      found = true;
    } else {
      std::vector<Point2D> records;
      for (int32_t i = 0; i < m_tempRecords->GetCount(); ++i)
        records.push_back(*static_cast<const Point2D*>(m_tempRecords->GetAt(i)));
      best = NearestOf(p, records, nearest);
      if (Within(best, radius)) {
        target = nearest;
        found = true;
      } else {
        best = records.empty() ? kFar : best;
      }
    }
  }
  // Then the outlines of walls, beams, columns and strip foundations, while advanced snapping is on.
  if (!found && m_window->m_advancedSnap && m_advancedSnap) {
    const int32_t mode = m_window->GetWorkingMode();
    double nearestOutline = kFar;
    Point2D outlinePoint = p;
    ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
      if (object->m_notAllowedWorkingMode == mode) return;
      Point2D candidate = p;
      double d = kFar;
      switch (object->GetKind()) {
        case KIND_WALL:
        case KIND_BEAM:
          d = NearestSegmentEndPoint(p, candidate, object->m_outline);
          break;
        case KIND_COLUMN:
          d = NearestOf(p, object->GetOutlinePoints(), candidate);
          break;
        case KIND_STRIP_FOUNDATION: {
          Point2D second = p;
          d = NearestSegmentEndPoint(p, candidate, object->m_outline);
          const double d2 = NearestSegmentEndPoint(p, second, object->GetSecondOutline());
          // A strip foundation has two outlines; the second replaces the first just when strictly
          // nearer, so a tie keeps the first.
          if (d2 < d) {
            d = d2;
            candidate = second;
          }
          break;
        }
        default:
          break;  // stairs take part once they exist
      }
      if (d < nearestOutline) {
        nearestOutline = d;
        outlinePoint = candidate;
      }
    });
    // A plain comparison without the slack of Within: an outline point exactly at the radius is
    // not taken.
    if (nearestOutline < radius) {
      target = outlinePoint;
      found = true;
      m_advancedSnapHit = 1;
    }
  }
  // The world origin is a target too, unless a searched candidate lies nearer.
  const double toOrigin = std::hypot(p.x, p.y);
  // With the pointer at (2,0), a radius of 5 and a shown node at (3,0), the node is 1 away and the
  // origin 2, so the node stays. At equal distances the origin wins.
  if (Within(toOrigin, radius) && toOrigin <= best) {
    target = {0.0, 0.0};
    found = true;
  }
  // A target equal to the raw point counts as found but not as moved, so the snap cursor appears
  // just when the point really jumps.
  const bool moved = found && (target.x != p.x || target.y != p.y);
  if (found) m_currentPoint = target;
  if (showCursor) {
    if (moved)
      m_window->SetCursorRes(SNAPPED_CURSOR);
    else
      ShowPrompt();
  }
}

// Gathers the crossings of the object with the rest of the table and moves the current point and
// the cursor to the one nearest the click. On false neither has been moved.
bool CCommand::SnapToIntersection(CDrawObject* object, const Point2D& point) {
  if (!object || !m_window) return false;
  Point2D* points = nullptr;
  int count = 0;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* other) {
    if (other == object) return;
    const Box2D& a = object->m_extents;
    const Box2D& b = other->m_extents;
    // Objects whose extents do not overlap cannot cross, which spares them the costly
    // intersection. Extents that merely touch still go through.
    if (a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY) return;
    IntersectDrawObjects(object, other, &points, &count);
  });
  double best = kFar;
  Point2D nearest = point;
  for (int i = 0; i < count; ++i) {
    const double d = Distance(points[i], point);
    if (d < best) {
      best = d;
      nearest = points[i];
    }
  }
  // The array comes from the C heap, so it is released with free, after the nearest point has been
  // copied out. With no crossings it is still null, which free accepts.
  std::free(points);
  // The reach is five tolerances, the same widening OnLButtonDown uses to pick the object; it has
  // restored the tolerance by now, so the factor is not applied twice. A tolerance of 2 accepts
  // crossings up to 10 away.
  if (count == 0 || !Within(best, 5 * m_window->m_pickTolerance)) return false;
  m_currentPoint = nearest;
  m_window->WarpCursorTo(nearest.x, nearest.y);
  return true;
}

void CCommand::TakeObjectSnap(Point2D& point) {
  // m_snapObjects and m_snapNodes are parallel: the same index belongs to the same snap, so both
  // grow together. An object snapped to again keeps its first entry and node. The node must be
  // read here, before OnLButtonDown clears m_snapResultNode.
  if (std::find(m_snapObjects.begin(), m_snapObjects.end(), m_hoverObject) == m_snapObjects.end()) {
    m_snapObjects.push_back(m_hoverObject);
    m_snapNodes.push_back(m_window->m_snapResultNode);
  }
  m_currentPoint = point;
  m_window->WarpCursorTo(point.x, point.y);
}

// The mouse

void CCommand::OnMouseMove(const Point2D& point) {
  m_currentPoint = point;
  if (!m_pickMode) {
    if (m_pointCount > 0) TrackPoint();
    if (m_window) m_window->m_snapResultNode = nullptr;
    return;
  }
  if (m_pickClickCount > 0) {
    // Erases the old window while m_secondPoint still holds the corner it was drawn with. Right
    // after the first click m_feedbackHidden is 1, so the first move just draws; erasing then
    // would leave a stray window.
    if (!m_feedbackHidden) DrawFeedback();
    m_secondPoint = point;
    DrawFeedback();
    m_feedbackHidden = 0;
  }
}

// Outside pick mode the point is handed back changed, so the caller sees where the click landed
// after snapping. A failed object snap shows a prompt, but the click still counts at its unsnapped
// place.
void CCommand::OnLButtonDown(Point2D& point) {
  m_currentPoint = point;
  if (m_pickMode) {
    // The click may start another command in place of this one: nothing of it is touched afterwards.
    PickClick();
    return;
  }
  UpdateHover();
  // An outline point already found by SnapPoint takes precedence over the object snaps. Of the
  // modes switched on, just the first in the order middle, intersection, nearest, end is tried.
  if (m_objectSnap && !m_advancedSnapHit && m_window) {
    const auto& modes = m_window->m_snapModes;
    Point2D snapped = m_currentPoint;
    if (modes[SNAP_MIDDLE]) {
      if (m_hoverObject && m_hoverObject->SnapMidPoint(snapped, true))
        TakeObjectSnap(snapped);
      else
        m_window->ShowPromptId(IDS_NO_MIDDLE_POINT);
    } else if (modes[SNAP_INTERSECTION]) {
      m_window->m_pickTolerance *= 5;
      CDrawObject* object = m_window->PickObject(m_currentPoint);
      // Multiplying by 0.2 undoes the factor of 5, so the wider reach holds for this one pick.
      m_window->m_pickTolerance *= 0.2;
      if (object && !SnapToIntersection(object, m_currentPoint)) m_window->ShowPromptId(IDS_NO_INTERSECTION);
    } else if (modes[SNAP_NEAREST]) {
      if (m_hoverObject && m_hoverObject->SnapNearestPoint(snapped, true))
        TakeObjectSnap(snapped);
      else
        m_window->ShowPromptId(IDS_NO_NEAREST_POINT);
    } else if (modes[SNAP_END]) {
      if (m_hoverObject && m_hoverObject->SnapEndPoint(snapped, true))
        TakeObjectSnap(snapped);
      else
        m_window->ShowPromptId(IDS_NO_END_POINT);
    }
  }
  if (m_pointCount > 0) {
    TrackPoint();
    OnNextPoint();
  } else {
    OnFirstPoint();
  }
  if (m_window) {
    m_window->UnlockCoordinates();
    m_window->m_snapResultNode = nullptr;
  }
  point = m_currentPoint;
}

// While a command is picking, this ends the picking step and returns true, leaving the command
// alive to go on in OnSelectionDone. Otherwise OnFinish decides. The base command stays in pick
// mode, and when finished from the menu it keeps its open window too.
bool CCommand::Finish(bool fromMenu) {
  if (!(fromMenu && IsBaseCommand()) && m_pickMode) {
    EndPickWindow();
    if (!IsBaseCommand()) {
      m_pickMode = 0;
      m_cursorId = m_savedCursorId;
      ShowPrompt();
      // The kinds are cleared after this call, because CollectSelection filters by them; the other
      // way round, objects of unwanted kinds would stay selected.
      CollectSelection();
      m_pickKindCount = 0;
      OnSelectionDone();
      return true;
    }
  }
  if (!fromMenu && m_window) m_window->UnlockCoordinates();
  return OnFinish();
}

// Picking

void CCommand::SetPickKinds(std::initializer_list<int32_t> kinds) {
  m_pickKindCount = 0;
  for (int32_t kind : kinds)
    if (m_pickKindCount < MAX_PICK_KINDS) m_pickKinds[m_pickKindCount++] = kind;
  m_pickMode = 1;
  m_pickClickCount = 0;
  CollectSelection();
  m_savedCursorId = m_cursorId;
  m_cursorId = PICK_CURSOR;
  ShowPrompt();
}

void CCommand::PickClick() {
  if (!m_window) return;
  if (m_pickClickCount == 0) {
    m_firstPoint = m_currentPoint;
    bool taken = false;
    // PickObject may find nothing; SelectWithChain then returns false, and the click becomes the
    // first corner of a window.
    if (!m_window->m_printWindowPicking) taken = SelectWithChain(m_window->PickObject(m_currentPoint), true);
    if (m_window->m_printWindowPicking || !taken) {
      m_pickClickCount = 1;
      m_secondPoint = m_firstPoint;
      m_feedbackHidden = 1;
    }
    return;
  }
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_secondPoint = m_currentPoint;
  // The corners may be clicked in any order: (10,2) and (4,8) become low (4,2) and high (10,8),
  // which the tests below rely on.
  const Point2D low = {std::min(m_firstPoint.x, m_secondPoint.x), std::min(m_firstPoint.y, m_secondPoint.y)};
  const Point2D high = {std::max(m_firstPoint.x, m_secondPoint.x), std::max(m_firstPoint.y, m_secondPoint.y)};
  m_firstPoint = low;
  m_secondPoint = high;
  m_pickClickCount = 0;
  if (m_window->m_printWindowPicking) {
    if (g_objectSettings) {
      double* window = g_objectSettings->m_print.m_window;
      window[0] = low.x;
      window[1] = low.y;
      window[2] = high.x;
      window[3] = high.y;
    }
    CDrawingWnd* drawing = m_window;
    if (CMainFrame* frame = GetProgramMainFrame()) frame->StartCommand(drawing, ID_PLOT);
    return;  // this command may be gone
  }
  Segment2D region[4];
  region[0].Set(low.x, low.y, high.x, low.y);
  region[1].Set(high.x, low.y, high.x, high.y);
  region[2].Set(high.x, high.y, low.x, high.y);
  region[3].Set(low.x, high.y, low.x, low.y);
  const int32_t mode = m_window->GetWorkingMode();
  const bool crossing = m_window->m_crossingWindow != 0;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->m_notAllowedWorkingMode == mode) return;
    const Box2D& e = object->m_extents;
    // Strictly inside: an object touching the border is taken just by a crossing window, through
    // MeetsRegion.
    const bool inside = e.minX > low.x && e.maxX < high.x && e.minY > low.y && e.maxY < high.y;
    if (inside || (crossing && object->MeetsRegion(region))) SelectWithChain(object, false);
  });
}

void CCommand::Take(CDrawObject* object, bool select) {
  // Removed first in both cases, so an object is in the list at most once and a newly selected one
  // goes to the end.
  m_selection->RemoveItem(object);
  if (select) {
    object->Select();
    m_selection->Append(object);
  } else {
    object->Deselect(true);
  }
}

// Returns whether the object was acceptable, not whether anything changed; PickClick opens a
// window just on false. Without Ctrl a selected object is deselected and an unselected one
// selected. With Ctrl objects are just added, and neighbouring spans are left alone.
bool CCommand::SelectWithChain(CDrawObject* object, bool withChain) {
  if (!object || !object->IsOnEditableLayer()) return false;
  if (m_pickKindCount > 0) {
    const int32_t kind = object->GetKind();
    const int32_t designKind = GetDesignKind(object);
    const int32_t* begin = m_pickKinds;
    const int32_t* end = begin + m_pickKindCount;
    if (std::find(begin, end, kind) == end && std::find(begin, end, designKind) == end) return false;
  }
  const bool ctrl = IsKeyDown(VK_CONTROL) != 0;
  const bool select = !object->HasStatus(OBJECT_SELECTED);
  if (!select && ctrl) return true;
  Take(object, select);
  if (withChain && !ctrl) {
    const int32_t kind = object->GetKind();
    if (kind == KIND_BEAM || kind == KIND_STRIP_FOUNDATION) TakeChain(object, select);
  }
  return true;
}

void CCommand::TakeChain(CDrawObject* member, bool select) {
  // A chain that closes on itself would be walked for ever without the spans already met.
  std::set<CDrawObject*> met = {member};
  // Takes the spans beyond each end, not the member itself, which the caller has taken. In a
  // closed ring A, B, C started at A, end 0 takes B and C and stops on meeting A; end 1 meets C,
  // already in the set, and stops at once.
  for (int32_t end = 0; end < 2; ++end)
    for (CDrawObject* span = StructureServices().AdjacentSpan(member, end); span && met.insert(span).second;
         span = StructureServices().AdjacentSpan(span, end))
      Take(span, select);
}

// Sets the given state outright, without the kind filter, layer test or Ctrl handling of
// SelectWithChain.
void CCommand::SelectFoundationChain(CDrawObject* foundation, bool select) {
  if (!foundation) return;
  Take(foundation, select);
  TakeChain(foundation, select);
}

void CCommand::CollectSelection() {
  m_selection->RemoveAll();
  if (!m_window) return;
  m_window->CollectSelection();
  CLinkedList& collected = m_window->GetSelectedObjects();
  std::vector<CDrawObject*> objects;
  // Copied out first, because deselecting and selecting below may change the window's own list
  // during the walk.
  for (int32_t i = 0; i < collected.GetCount(); ++i) objects.push_back(static_cast<CDrawObject*>(collected.GetAt(i)));
  for (CDrawObject* object : objects) {
    // SelectWithChain toggles, so each object is deselected first; otherwise it would be switched
    // off. Those refused for their kind or layer stay deselected.
    object->Deselect(true);
    SelectWithChain(object, false);
  }
}

// The selection window

void CCommand::DrawFeedback() {
  if (!m_window || !m_window->GetDevice()) return;
  CGraphicsDevice* device = m_window->GetDevice();
  m_window->BeginDraw();
  if (m_pickMode && m_window->m_crossingWindow) {
    double x1, y1, x2, y2;
    m_window->WorldToDevice(m_firstPoint.x, m_firstPoint.y, &x1, &y1);
    m_window->WorldToDevice(m_secondPoint.x, m_secondPoint.y, &x2, &y2);
    // Sorted in device space, since the world's y axis may run the other way there. The cast cuts
    // fractions the same way each time, so the second drawing covers the same pixels.
    const RECT rect = {static_cast<LONG>(std::min(x1, x2)), static_cast<LONG>(std::min(y1, y2)),
                       static_cast<LONG>(std::max(x1, x2)), static_cast<LONG>(std::max(y1, y2))};
    device->FocusRect(&rect);
  } else {
    // R2_NOT inverts what is on the screen, so the same lines drawn twice restore it. The previous
    // mode is put back for later drawing.
    const int32_t kept = device->SetDrawMode(R2_NOT);
    const Point2D a = m_firstPoint;
    const Point2D b = m_secondPoint;
    device->Line(a.x, a.y, b.x, a.y);
    device->Line(b.x, a.y, b.x, b.y);
    device->Line(b.x, b.y, a.x, b.y);
    device->Line(a.x, b.y, a.x, a.y);
    device->SetDrawMode(kept);
  }
  m_window->EndDraw();
}

// Leaves the state alone, so a second call brings the window back; EndPickWindow is the one that
// closes it for good.
void CCommand::ErasePickWindow() {
  if (m_pickMode && !m_feedbackHidden && m_pickClickCount > 0) DrawFeedback();
}

void CCommand::EndPickWindow() {
  if (!m_pickMode) return;
  if (!m_feedbackHidden && m_pickClickCount > 0) DrawFeedback();
  m_feedbackHidden = 1;
  m_pickClickCount = 0;
}

// Hover

void CCommand::UpdateHover() {
  m_hoverObject = nullptr;
  if (!m_window) return;
  int32_t bestPriority = -1;
  const Point2D p = m_currentPoint;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->HasStatus(OBJECT_HIDDEN) || !object->HitTest(p.x, p.y) || !object->IsVisible()) return;
    const int32_t priority = GetKindPriority(object);
    // Strictly greater, so among objects of equal priority the first in the table wins. Starting
    // from -1 lets priority 0 count.
    if (priority > bestPriority) {
      bestPriority = priority;
      m_hoverObject = object;
    }
  });
}
