// Helpers over drawing objects that every subsystem shares: kinds and pick priorities, duplicate search, end
// columns and end pairs, member centre lines, outline crossings, centroids, named line types, and the creation of
// lines, circles, arcs, texts and hatches in one call, and the small list-box and combo-box helpers.
#include "model/ModelHelpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/PolygonOps.h"
#include "foundation/ShellServices.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/DrawingTables.h"
#include "model/DrawingWndModel.h"
#include "model/LayerTable.h"
#include "model/ModelGeometry.h"
#include "model/ModelServices.h"
#include "model/NearValues.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/SettingsRanges.h"
#include "model/Story.h"
#include "model/TextItem.h"

namespace {

// Works on drawing objects through their window, which supplies the object table, the nodes and
// the layers. The create functions share one path: a new object gets its points, then a handle,
// then its values, and goes last into the table, where its geometry is built; lines, circles and
// arcs are also tied to window nodes at their points. The searches walk the object table or a
// handle list and answer null, zero or an empty text when nothing fits. Offsets between a member's
// end and its column's node are kept on the member, for certain kinds only. The list and window
// helpers at the end stand apart and talk to Windows controls directly.
Point2D NodePoint(const CDrawObject* object, int32_t i) {
  return i >= 0 && i < object->GetPointCount()
             ? Point2D{object->m_x[static_cast<size_t>(i)], object->m_y[static_cast<size_t>(i)]}
             : Point2D{0, 0};
}

bool EndsMatch(const CDrawObject* a, const CDrawObject* b) {
  // Without this test, missing points would read as (0,0) and two incomplete objects would match.
  if (a->GetPointCount() < 2 || b->GetPointCount() < 2) return false;
  const Segment2D sa{NodePoint(a, 0), NodePoint(a, 1)};
  const Segment2D sb{NodePoint(b, 0), NodePoint(b, 1)};
  return SameSegment2D(sa, sb);
}

void CopyName(char* text, size_t size, const char* name) {
  if (!text || size == 0) return;
  // strncpy writes no terminator when the name fills the space, so the last byte is set
  // separately. A null name gives an empty text.
  std::strncpy(text, name ? name : "", size - 1);
  text[size - 1] = '\0';
}

// The kinds whose end pairs are stored, and those whose pairs are read back.
bool StoresEndPair(int32_t kind) {
  return kind == KIND_WALL || kind == KIND_ARCH_SLAB_EDGE || kind == KIND_BEAM || kind == KIND_TIE_BEAM ||
         kind == KIND_STRUCT_SLAB_EDGE || kind == KIND_STRIP_FOUNDATION || kind == KIND_RAFT_SLAB_EDGE;
}
bool ReadsEndPair(int32_t kind) {
  // Narrower than StoresEndPair: the three slab edge kinds keep a pair, but GetEndPair answers
  // zeros for them.
  return kind == KIND_WALL || kind == KIND_BEAM || kind == KIND_TIE_BEAM || kind == KIND_STRIP_FOUNDATION;
}

// Stores the node of the window at the object's node point as its node of that index, and lists the object there.
void AttachPointNode(CDrawObject* object, int32_t i) {
  CDrawingWndModel* window = object->GetWindow();
  // The node is looked up by the object's coordinates, so they must be set before this is called.
  // Objects with ends at the same place thereby come to share a node.
  CNode* node = window->FindOrCreateNode(object->m_x[static_cast<size_t>(i)], object->m_y[static_cast<size_t>(i)]);
  if (!node) return;
  // The id list may be shorter than the index: an empty list and i = 1 get two entries before the
  // write.
  if (static_cast<int32_t>(object->m_nodeIds.size()) <= i)
    object->AddNodeIds(i + 1 - static_cast<int32_t>(object->m_nodeIds.size()));
  object->m_nodeIds[static_cast<size_t>(i)] = node->GetId();
  window->AttachToNode(node, object);
}

// A fresh object of the kind with at least `points` node points and a fresh handle; null without a class.
CDrawObject* NewObject(CDrawingWndModel* window, int32_t kind, int32_t points) {
  if (!window) return nullptr;
  CDrawObject* object = CreateNewObject(kind, window);
  if (!object) return nullptr;
  // Only the missing points are added, since a class may start out with some of its own.
  if (object->GetPointCount() < points) object->AddNodePoints(points - object->GetPointCount());
  return object;
}

CDrawObject* AddAndRegenerate(CDrawObject* object) {
  CDrawingWndModel* window = object->GetWindow();
  // Points, colour and values should be set by now, because the geometry is built from them once,
  // here. Without a table the object is still built and returned, but it is listed nowhere.
  if (CObjectSet* table = window->GetObjectTable()) table->Add(object);
  object->RebuildGeometry();
  object->UpdateFromLinks();
  object->FinishGeometry();
  object->RecomputeExtent();
  return object;
}

// Subtracts or adds whole turns until the angle lies in [0, 360) by the kernel's bounds.
double NormalizeDegrees(double angle) {
  // An infinite angle would become NaN in fmod and pass both loops unchanged.
  if (!std::isfinite(angle)) return 0;
  // fmod keeps the sign and leaves less than one turn, so the loops have little to do: 725 becomes
  // 5, and -90 stays -90 until the second loop makes it 270.
  angle = std::fmod(angle, 360.0);
  while (angle >= DEG_360_MINUS_TOL) angle -= 360;
  while (angle < TOL_BELOW_ZERO) angle += 360;
  return angle;
}

Point2D OnCircle(const Point2D& centre, double radius, double degrees) {
  return Point2D{centre.x + radius * std::cos(degrees * DEG_TO_RAD),
                 centre.y + radius * std::sin(degrees * DEG_TO_RAD)};
}

}  // namespace

// Kinds

int32_t GetDesignKind(const CDrawObject* object) {
  if (!object) return KIND_NONE;
  const int32_t kind = object->GetKind();
  // Panels are stored as beams and raft slabs as slabs, told apart by the subtype. Code that asks
  // GetKind alone sees the storing kind.
  if (kind == KIND_BEAM && object->GetSubtype() == KIND_PANEL) return KIND_PANEL;
  if (kind == KIND_SLAB && object->GetSubtype() == 2) return KIND_RAFT_SLAB;
  return kind;
}

int32_t GetKindPriority(const CDrawObject* object) {
  // Ranking goes by the design kind, so a beam that is a panel takes the rank of the panel and not
  // that of the beam.
  switch (const int32_t kind = GetDesignKind(object)) {
    case 4:
    case 18:
      return 7;
    case 2:
    case 17:
    case 24:
    case 36:
    case 43:
      return 6;
    case 6:
    case 11:
    case 13:
    case 30:
    case 34:
      return 4;
    case 7:
    case 16:
      return 3;
    case 25:
    case 26:
    case 27:
    case 31:
    case 37:
    case 38:
    case 39:
    case 40:
      return 1;
    default:
      // Kinds from 2 to 45 without a case of their own rank 5. Anything outside that range, a null
      // object's KIND_NONE included unless it has a case above, falls to the rules of this switch.
      // A new kind above 45 ranks 1 until it is given a case or the range is widened.
      return kind >= 2 && kind <= 45 ? 5 : 1;
  }
}

bool IsNotKind29Or30(const CDrawObject* object) {
  // Null gives true, so a true answer does not prove there is an object to use.
  return !object || (object->GetKind() != KIND_LS && object->GetKind() != KIND_CAMPATH);
}

// Objects and nodes

CDrawObject* FindDuplicateObject(CDrawObject* object, CDrawingWndModel* window) {
  if (!object || !window) return nullptr;
  CObjectSet* table = window->GetObjectTable();
  if (!table) return nullptr;
  const int32_t kind = object->GetKind();
  CObjectSetNode* link = table->GetFirstNode();
  // The walk ends at the count or at the end of the chain, whichever comes first.
  for (int32_t n = table->GetCount(); n > 0 && link; --n, link = link->next) {
    auto* other = static_cast<CDrawObject*>(link->item);
    // The object may already be in the table, and it must not be found as its own duplicate.
    if (other == object || other->GetKind() != kind) continue;
    switch (kind) {
      case KIND_WALL:
      case KIND_STRIP_FOUNDATION:
      case KIND_DOOR_WINDOW:
      case KIND_ARCH_SLAB_EDGE:
      case KIND_STRUCT_SLAB_EDGE:
      case KIND_RAFT_SLAB_EDGE:
        // The ends may match in reverse order, so the direction of drawing does not matter.
        if (EndsMatch(object, other)) return other;
        break;
      case KIND_COLUMN:
        // Position alone decides: two columns at one origin are duplicates whatever their sizes or
        // angles.
        if (PointsEqual2D(object->GetOrigin(), other->GetOrigin())) return other;
        break;
      case KIND_BEAM:
        // Beams above one another share a plan line, so the elevation has to agree too.
        if (EndsMatch(object, other) && NearValue(other->m_elevation, object->m_elevation)) return other;
        break;
      case KIND_AXIS: {
        // Axes are compared as endless lines. Two axes of different length on the same line are
        // duplicates.
        Line2D own{}, theirs{};
        if (object->GetLineEquation(own) && other->GetLineEquation(theirs) && NearValue(theirs.a, own.a) &&
            NearValue(theirs.b, own.b) && NearValue(theirs.c, own.c))
          return other;
        break;
      }
      default:
        return nullptr;  // every other kind never duplicates
    }
  }
  return nullptr;
}

CDrawObject* AddUnlessDuplicate(CDrawObject* object, CDrawingWndModel* window) {
  if (!object || !window) return nullptr;
  // A non-null answer means the object was not added and is still the caller's to deal with. Null
  // is the answer after adding, but also when an argument or the table is missing.
  if (CDrawObject* duplicate = FindDuplicateObject(object, window)) return duplicate;
  if (CObjectSet* table = window->GetObjectTable()) table->Add(object);
  return nullptr;
}

CDrawObject* FindObjectInStorey(int32_t storeyNumber, int32_t handle) {
  const CProject* project = GetOpenProject();
  if (!project) return nullptr;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    // The first storey with the number settles the search: when its window cannot be resolved or
    // lacks the handle, no later storey is tried.
    if (story && story->m_number == storeyNumber) {
      CDrawingWndModel* window = ResolveWindowModel(story->GetWindow());
      return window ? window->FindObject(handle) : nullptr;
    }
  }
  return nullptr;
}

int32_t CountBeamsInList(CLinkedList* handles, CDrawingWndModel* window) {
  if (!handles || !window) return 0;
  int32_t beams = 0;
  for (int32_t i = 0; i < handles->GetCount(); ++i) {
    // The list holds pointers to handles, not objects. A handle that the window no longer finds is
    // passed over.
    const auto* cell = static_cast<const int32_t*>(handles->GetAt(i));
    const CDrawObject* object = cell ? window->FindObject(*cell) : nullptr;
    if (object && object->GetKind() == KIND_BEAM && object->GetSubtype() != KIND_PANEL) ++beams;
  }
  return beams;
}

bool ListContainsItem(const CLinkedList* list, const void* item) {
  if (!list) return false;
  // Addresses are compared, not contents: an equal handle stored in another cell does not match.
  for (int32_t i = 0; i < list->GetCount(); ++i)
    if (list->GetAt(i) == item) return true;
  return false;
}

int32_t FindEndColumnNode(CDrawObject* object, int32_t end) {
  // These early exits return 0 and leave the stored end pair alone, unlike a search that finds no
  // column.
  if (!object || !object->GetWindow() || end < 0 || end >= object->GetPointCount()) return 0;
  CDrawingWndModel* window = object->GetWindow();
  const Point2D at = NodePoint(object, end);
  int32_t nodeId = 0;
  // When no column qualifies, these zeros are stored below, which clears an offset left from an
  // earlier search.
  double dx = 0, dy = 0;
  if (CObjectSet* table = window->GetObjectTable()) {
    CObjectSetNode* link = table->GetFirstNode();
    for (int32_t n = table->GetCount(); n > 0 && link; --n, link = link->next) {
      auto* column = static_cast<CDrawObject*>(link->item);
      if (column->GetKind() != KIND_COLUMN) continue;
      const std::vector<Point2D> outline = column->GetOutlinePoints();
      const auto count = static_cast<int32_t>(outline.size());
      if (count < 3) continue;
      // An end lying exactly on a face counts as held, hence the second test along the edges of
      // the outline.
      bool holds = PointInPolygon(at, outline.data(), count);
      for (int32_t i = 0; i < count && !holds; ++i)
        holds = PointOnSegment({outline[static_cast<size_t>(i)], outline[static_cast<size_t>((i + 1) % count)]}, at);
      const CNode* node = holds ? column->GetNode(0) : nullptr;
      // A column whose node stands further off than an end may is none to tie the end to: no file could bring the
      // member back.
      if (!node || !END_OFFSET_X0_RANGE.Holds(at.x - node->GetX()) || !END_OFFSET_Y0_RANGE.Holds(at.y - node->GetY()))
        continue;
      // The loop does not stop here, so with overlapping columns the last one in table order wins.
      // An end at (12,7) and a node at (10,8) give the offsets 2 and -1, provided the ranges allow
      // them.
      nodeId = node->GetId();
      dx = at.x - node->GetX();
      dy = at.y - node->GetY();
    }
  }
  // Only certain kinds keep the pair, and only for ends 0 and 1; the node id is returned
  // regardless.
  SetEndPair(object, end, dx, dy);
  return nodeId;
}

void SetEndPair(CDrawObject* object, int32_t end, double dx, double dy) {
  if (!object || end < 0 || end > 1 || !StoresEndPair(object->GetKind())) return;
  object->m_endDelta[end][0] = dx;
  object->m_endDelta[end][1] = dy;
}

void GetEndPair(const CDrawObject* object, int32_t end, double* dx, double* dy) {
  // Both outputs are written in every case, so they must not be null; whatever has no readable
  // pair gets zeros.
  const bool stored = object && end >= 0 && end <= 1 && ReadsEndPair(object->GetKind());
  *dx = stored ? object->m_endDelta[end][0] : 0;
  *dy = stored ? object->m_endDelta[end][1] : 0;
}

void GetEndColumnName(const CDrawObject* member, char* text, size_t size, int32_t end) {
  // The text is emptied first, so that each early exit leaves a valid empty name.
  CopyName(text, size, "");
  CNode* node = member ? member->GetNode(end) : nullptr;
  if (!node || node->GetColumnCount() == 0) return;
  if (const CDrawObject* column = node->GetFirstColumn()) CopyName(text, size, column->m_entityId);
}

void GetMemberAxisName(const CDrawObject* member, char* text, size_t size) {
  CopyName(text, size, "");
  if (!member) return;
  for (int32_t end = 0; end < 2; ++end) {
    CNode* node = member->GetNode(end);
    if (!node) continue;
    for (int32_t i = 0; i < node->GetAxisCount(); ++i) {
      const CDrawObject* axis = node->MemberAt(NODE_LIST_AXES, i);
      // Later matches overwrite earlier ones, so an axis at the second end takes precedence over
      // one at the first. Angles are compared as stored: 0 and 180 do not match, though the lines
      // are parallel.
      if (axis && NearValue(axis->m_planAngle, member->m_planAngle)) CopyName(text, size, axis->m_entityId);
    }
  }
}

// Member geometry

void MemberCentreLine(const CDrawObject* member, Segment2D& line) {
  double xs[4] = {}, ys[4] = {};
  const Point2D a = NodePoint(member, 0), b = NodePoint(member, 1);
  // The centre line joins the middles of two opposite sides of the member's rectangle, between
  // corners 0 and 1 and between corners 2 and 3. It comes from the thickness and m_delta, so it
  // need not run through the nodes.
  SegmentToRectangleXY(xs, ys, a.x, a.y, b.x, b.y, member->m_thickness, member->m_delta);
  line.Set((xs[0] + xs[1]) / 2, (ys[0] + ys[1]) / 2, (xs[2] + xs[3]) / 2, (ys[2] + ys[3]) / 2);
}

bool MemberCentreLineEquation(const CDrawObject* member, Line2D& line) {
  Segment2D centre{};
  MemberCentreLine(member, centre);
  Line2D equation{};
  // Both steps must succeed. On failure the caller's line is zeroed, so no earlier equation
  // survives in it.
  if (LineFromPoints(centre.p1, centre.p2, equation) != STATUS_DONE || equation.Normalize() != STATUS_DONE) {
    line = Line2D{0, 0, 0};
    return false;
  }
  line = equation;
  return true;
}

int32_t GetSegmentDirectionCode(const CDrawObject* object) {
  const Point2D a = NodePoint(object, 0), b = NodePoint(object, 1);
  // Codes: 1 for equal y, 2 for equal x, 3 rising and 4 falling to the right. Equal y is tested
  // first, so a segment without length gives 1. Swapping the ends changes nothing: from (0,0) to
  // (2,3) the product is 6 either way, hence 3.
  if (NearValue(a.y, b.y)) return 1;
  if (NearValue(a.x, b.x)) return 2;
  return (b.y - a.y) * (b.x - a.x) > 0 ? 3 : 4;
}

bool ClipLineToOutline(LineClipRecord& record, const CDrawObject* object) {
  if (!object) return false;
  constexpr size_t kMaxCrossings = 300;
  const int32_t n = object->GetPointCount();
  std::vector<Point2D> points;
  for (int32_t i = 0; i < n && points.size() < kMaxCrossings; ++i) {
    Point2D crossing{};
    if (IntersectLineSegment(record.line, {NodePoint(object, i), NodePoint(object, (i + 1) % n)}, crossing))
      points.push_back(crossing);
  }
  // With fewer than two crossings there is no piece to cut, and the segment in the record stays as
  // it was.
  if (points.size() < 2) return false;
  // All crossings lie on one line, so a single coordinate can order them. The one that changes
  // more between the first two is used, as the other may be nearly constant.
  const bool alongY = std::fabs(points[1].y - points[0].y) >= std::fabs(points[1].x - points[0].x);
  const auto key = [alongY](const Point2D& p) { return alongY ? p.y : p.x; };
  // A tolerant selection sort: a later point moves forward only when clearly smaller.
  for (size_t i = 0; i < points.size(); ++i) {
    size_t smallest = i;
    double best = FAR_VALUE;
    for (size_t j = i; j < points.size(); ++j)
      if (key(points[j]) < best - tol(best)) {
        best = key(points[j]);
        smallest = j;
      }
    std::swap(points[i], points[smallest]);
  }
  // The piece runs from the first crossing to the last, across any gaps of a concave outline:
  // crossings at x = 0, 2, 5 and 9 give 0 to 9.
  record.segment = Segment2D{points.front(), points.back()};
  OrientSegment(record.segment);
  return true;
}

double ObjectCentroid(const CDrawObject* object, double* x, double* y) {
  // A null object counts as an empty outline, whose centroid is (0,0).
  const std::vector<Point2D> outline = object ? object->GetOutlinePoints() : std::vector<Point2D>{};
  return PolygonCentroid(outline.data(), static_cast<int32_t>(outline.size()), x, y);
}

// Named line types

const char* const g_lineTypeNames[22] = {"CONTINUOUS", "BORDER",  "BORDER2",  "BORDER4",  "CENTER", "CENTER2",
                                         "CENTER4",    "DASHDOT", "DASHDOT2", "DASHDOT4", "DASHED", "DASHED2",
                                         "DASHED4",    "DOT",     "DOT2",     "DOT4",     "HIDDEN", "HIDDEN2",
                                         "HIDDEN4",    "PHANTOM", "PHANTOM2", "PHANTOM4"};

DrawingTables* GetApplicationLineTypes() { return ModelServices().ApplicationLineTypes(); }

LineTypeEntry* FindLineType(LPCSTR name) { return FindLineTypeIn(GetApplicationLineTypes(), name); }

void FillLineTypeCombo(HWND combo) {
  for (const char* name : g_lineTypeNames) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
}

LineTypeEntry* ReadLineType(CBinaryFile& stream) {
  char name[256] = {};
  // The file holds the name of the line type, not its data, so the entry is looked up again among
  // the application's line types.
  stream.ReadString(name, sizeof name);
  return FindLineType(name);
}

// Creating drafting objects

CDrawObject* CreateLineObject(CDrawingWndModel* window, int32_t color, LPCSTR lineType, const Point2D& first,
                              const Point2D& second) {
  CDrawObject* line = NewObject(window, KIND_LINE, 2);
  if (!line) return nullptr;
  // The points come before AttachPointNode, which finds the window's nodes by these coordinates.
  line->SetNodeXY(0, first.x, first.y);
  line->SetNodeXY(1, second.x, second.y);
  line->AssignHandle();
  AttachPointNode(line, 0);
  AttachPointNode(line, 1);
  line->UpdatePoints();
  line->m_color = color;
  line->SetLinetype(FindLineType(lineType));
  line->SetLineWidth(1);
  return AddAndRegenerate(line);
}

CDrawObject* CreateCircleObject(CDrawingWndModel* window, int32_t color, LPCSTR lineType, const Point2D& centre,
                                double radius) {
  CDrawObject* circle = NewObject(window, KIND_CIRCLE, 2);
  if (!circle) return nullptr;
  circle->SetNodeXY(0, centre.x, centre.y);
  // The second point lies on the circle, straight above the centre: centre (10,5) with radius 3
  // gives (10,8). It has to agree with the radius passed to SetArcValues below.
  circle->SetNodeXY(1, centre.x, centre.y + radius);
  circle->AssignHandle();
  AttachPointNode(circle, 0);
  AttachPointNode(circle, 1);
  circle->UpdatePoints();
  circle->m_color = color;
  circle->SetLinetype(FindLineType(lineType));
  circle->SetArcValues(radius, 0, 0);
  return AddAndRegenerate(circle);
}

CDrawObject* CreateArcObject(CDrawingWndModel* window, int32_t color, LPCSTR lineType, const Point2D& centre,
                             double radius, double startAngle, double endAngle) {
  const double start = NormalizeDegrees(startAngle);
  double end = NormalizeDegrees(endAngle);
  // Arcs shorter than a hundredth of a degree (and a whole turn, which normalises to none) are not made.
  if (std::fabs(end - start) < 0.009999899) return nullptr;
  CDrawObject* arc = NewObject(window, KIND_ARC, 4);
  if (!arc) return nullptr;
  while (end < start) end += 360;
  // The end has been raised above the start by now. An arc from 350 to 10 runs to 370 and has its
  // middle at 360; without the added turn the middle would be 180, on the far side of the circle.
  const double middle = (start + end) / 2;
  const Point2D endPoint = OnCircle(centre, radius, end);
  const Point2D startPoint = OnCircle(centre, radius, start);
  const Point2D midPoint = OnCircle(centre, radius, middle);
  // The order is fixed: end, start, middle, centre.
  arc->SetNodeXY(0, endPoint.x, endPoint.y);
  arc->SetNodeXY(1, startPoint.x, startPoint.y);
  arc->SetNodeXY(2, midPoint.x, midPoint.y);
  arc->SetNodeXY(3, centre.x, centre.y);
  arc->AssignHandle();
  // Only the three points on the curve get nodes; the centre, point 3, does not.
  for (int32_t i = 0; i < 3; ++i) AttachPointNode(arc, i);
  arc->UpdatePoints();
  arc->m_color = color;
  arc->SetLinetype(FindLineType(lineType));
  // The stored end can exceed 360, as in 350 to 370, so that it stays above the start.
  arc->SetArcValues(radius, start, end);
  return AddAndRegenerate(arc);
}

CDrawObject* CreateTextObject(CDrawingWndModel* window, TextItem item) {
  if (!item.text || item.text[0] == '\0') return nullptr;
  CDrawObject* text = NewObject(window, KIND_TEXT, 2);
  if (!text) return nullptr;
  double x = item.x, y = item.y;
  AlignTextHorizontal(item, x, y);
  // The horizontal shift goes back into the item, so that the vertical step starts from the moved
  // position.
  item.x = x;
  item.y = y;
  AlignTextVertical(item, x, y);
  text->SetNodeXY(0, x, y);
  // The second point lies one unit from the first in the direction of the text: at 90 degrees it
  // is (x, y + 1).
  text->SetNodeXY(1, x + std::cos(item.angle * DEG_TO_RAD), y + std::sin(item.angle * DEG_TO_RAD));
  text->AssignHandle();
  text->m_color = item.color;
  text->SetTextValues(item);
  text->SetPlanAngle(item.angle);
  return AddAndRegenerate(text);
}

CDrawObject* CreateHatchFromPoints(CDrawingWndModel* window, const Point2D* points, int32_t count, int32_t attributeA,
                                   int32_t color, int32_t attributeC) {
  if (!points || count < 0) return nullptr;
  CDrawObject* hatch = NewObject(window, KIND_HATCH, count);
  if (!hatch) return nullptr;
  // The corners are set without attaching window nodes, unlike those of lines and arcs.
  for (int32_t i = 0; i < count; ++i) hatch->SetNodeXY(i, points[i].x, points[i].y);
  hatch->AssignHandle();
  hatch->m_color = color;
  // 23: the style of hatches made from outlines.
  hatch->SetHatchValues(23, attributeA, attributeC);
  return AddAndRegenerate(hatch);
}

CDrawObject* CreateHatchFromArrays(CDrawingWndModel* window, const double* xs, const double* ys, int32_t count,
                                   int32_t attributeA, int32_t color, int32_t attributeC) {
  // A negative count has to be turned away before it is used as the size of the vector.
  if (!xs || !ys || count < 0) return nullptr;
  std::vector<Point2D> points(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) points[static_cast<size_t>(i)] = Point2D{xs[i], ys[i]};
  return CreateHatchFromPoints(window, points.data(), count, attributeA, color, attributeC);
}

// List boxes and combo boxes

namespace {

// The names of the program folder's files that match the pattern, in the order the file search finds them.
std::vector<std::string> ProgramFolderFiles(LPCSTR pattern) {
  std::vector<std::string> names;
  if (!pattern) return names;
  const std::string search = ShellServices().ProgramFolder() + "\\" + pattern;
  WIN32_FIND_DATAA found{};
  HANDLE handle = FindFirstFileA(search.c_str(), &found);
  // No match and a missing folder look the same here: an empty list. An invalid handle must not
  // reach FindClose.
  if (handle == INVALID_HANDLE_VALUE) return names;
  // The first match came with FindFirstFileA, so it is handled before the next one is asked for.
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileA(handle, &found));
  FindClose(handle);
  return names;
}

std::string WithoutExtension(std::string name) {
  // Only the last extension goes: "a.b.dat" becomes "a.b", and a name without a point stays whole.
  const size_t point = name.rfind('.');
  if (point != std::string::npos) name.erase(point);
  return name;
}

}  // namespace

void FillListWithFiles(HWND listBox, LPCSTR pattern, bool stripExtension) {
  for (std::string name : ProgramFolderFiles(pattern)) {
    if (stripExtension) name = WithoutExtension(name);
    // Names are added to whatever the list already holds. The text lives only for this pass of the
    // loop, so the box must keep its own copy, as an ordinary list box does.
    SendMessageA(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
}

void FillComboWithFileNames(HWND comboBox, LPCSTR pattern) {
  for (const std::string& name : ProgramFolderFiles(pattern))
    SendMessageA(comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void SelectListString(HWND listBox, LPCSTR text, bool stripExtension) {
  if (!text) return;
  const std::string prefix = stripExtension ? WithoutExtension(text) : std::string(text);
  // Windows looks for the first entry that begins with this text, ignoring case, and -1 searches
  // the whole list. "C2" can therefore select "C25" if that stands earlier. Without a match the
  // selection stays.
  SendMessageA(listBox, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix.c_str()));
}

void GetListBoxSelText(HWND listBox, char* text, size_t size) {
  if (!text || size == 0) return;
  text[0] = '\0';
  const LRESULT selected = SendMessageA(listBox, LB_GETCURSEL, 0, 0);
  // The call answers with a negative value when nothing is selected, which leaves the text empty.
  if (selected < 0) return;
  const LRESULT length = SendMessageA(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0);
  if (length < 0) return;
  // The length excludes the terminator that LB_GETTEXT writes as well, hence the extra byte. The
  // entry is fetched whole first, because that message takes no buffer size; CopyName then cuts it
  // to fit.
  std::string entry(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(listBox, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(entry.data()));
  CopyName(text, size, entry.c_str());
}

// Window texts

void AppendWindowLine(HWND window, LPCSTR text) {
  char buffer[1024] = {};
  // At most 1023 characters of the present text are carried over into the new one.
  GetWindowTextA(window, buffer, sizeof buffer);
  std::string joined = buffer;
  // The break goes between lines only, so the first line starts without one.
  if (!joined.empty()) joined += "\n";
  joined += text ? text : "";
  SetWindowTextA(window, joined.c_str());
}

void ClipToClientRect(HWND window, HDC dc) {
  RECT client{};
  GetClientRect(window, &client);
  HRGN region = CreateRectRgn(client.left, client.top, client.right, client.bottom);
  // The device context takes a copy of the region, so the handle can and must be deleted here. The
  // clipping stays in force until another region is selected.
  SelectClipRgn(dc, region);
  DeleteObject(region);
}

void SetObjectWindow(CDrawObject* object, CDrawingWndModel* window) {
  if (object) object->SetWindow(window);
}

void SetObjectLayerByName(CDrawObject* object, LPCSTR name) {
  CLayerTable* table = object && object->GetWindow() ? object->GetWindow()->GetLayerTable() : nullptr;
  if (!table || !name || !*name) return;
  const auto sameName = [name](LPCSTR other) {
    size_t i = 0;
    // The unsigned casts matter: tolower is undefined for the negative values that accented
    // characters can have as plain char.
    for (; name[i] && other[i]; ++i)
      if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(other[i])))
        return false;
    // Equal only if both names end here: "WALL" against "WALLS" compares the terminator with "S"
    // and fails.
    return name[i] == other[i];
  };
  for (int32_t i = 0; i < table->GetCount(); ++i)
    if (CLayer* layer = table->GetLayer(i); layer && sameName(layer->m_name)) {
      object->m_layer = layer->m_id;
      return;
    }
  // A name not found creates the layer. If that fails, the object keeps the layer it had.
  if (CLayer* layer = table->AddLayer(name)) object->m_layer = layer->m_id;
}
