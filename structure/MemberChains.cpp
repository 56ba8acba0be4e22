// Chains of linear members: the spans a continuous beam is drawn as, walked through the nodes where they meet.
#include "structure/MemberChains.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "model/DesignSettings.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/NumericHelpers.h"
#include "structure/StripFoundation.h"

namespace {

// The direction from the node along the member: from its point at that node to its other point.
double DirectionFrom(const CNode* node, const CDrawObject* member) {
  // Any node that is not the member's end-1 node is treated as its end 0, so the caller must pass
  // a node the member really has. Seen from a shared node, two spans in a straight line give
  // opposite directions, which is what NextSpanAtNode relies on.
  const int32_t here = member->m_nodeIds.size() > 1 && member->m_nodeIds[1] == node->GetId() ? 1 : 0;
  const int32_t there = 1 - here;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  member->GetNodeXY(here, &x1, &y1);
  member->GetNodeXY(there, &x2, &y2);
  return LineAngle(x1, y1, x2, y2);
}

// Both kinds pass through the same CBeam code, but a walk does not mix them, since NextSpanAtNode
// also asks for equal kinds.
bool IsLinearKind(int32_t kind) { return kind == KIND_BEAM || kind == KIND_STRUCT_SLAB_EDGE; }

// Without design settings the angle is 0, the strictest case: the searches below then also compare
// centre lines instead of angles alone.
double ContinuityAngle() { return g_designSettings ? g_designSettings->m_project.m_continuityAngle : 0.0; }

// The end through which a walk from the member reaches the node: 1 for its end-1 node, else 0.
int32_t WalkingEnd(const CNode* node, const CDrawObject* member) {
  return member->m_nodeIds.size() > 1 && member->m_nodeIds[1] == node->GetId() ? 1 : 0;
}

// The order of the nodes counts: {3, 7} matches {3, 7} but not {7, 3}.
bool SameNodePair(const CDrawObject* a, const CDrawObject* b) {
  return a->m_nodeIds.size() > 1 && b->m_nodeIds.size() > 1 && a->m_nodeIds[0] == b->m_nodeIds[0] &&
         a->m_nodeIds[1] == b->m_nodeIds[1];
}

// Normalised lines keep c <= 0, so that the same direction turns its normal round on the other side of the origin:
// two parallel lines either side of it, or one through it, are compared in both senses.
Line2D Reversed(const Line2D& line) { return Line2D{-line.a, -line.b, -line.c}; }
// Only the direction of the normal is compared here; the distance c is left to SameLine.
bool SameNormal(const Line2D& a, const Line2D& b) {
  return NearlyEqual(a.a, b.a, GEOM_EPS) && NearlyEqual(a.b, b.b, GEOM_EPS);
}
bool Parallel(const Line2D& a, const Line2D& b) { return SameNormal(a, b) || SameNormal(a, Reversed(b)); }
// Reversing the whole line, c included, keeps the two sides of the origin apart: (0, 1, -2) and
// (0, -1, -2) are parallel, but the second reversed is (0, 1, 2), whose c differs, so they are not
// the same line.
bool SameLine(const Line2D& a, const Line2D& b) {
  const auto equal = [&](const Line2D& r) { return SameNormal(a, r) && NearlyEqual(a.c, r.c, GEOM_EPS); };
  return equal(b) || equal(Reversed(b));
}

Point2D PointOf(const CDrawObject* member, int32_t i) {
  Point2D p{};
  member->GetNodeXY(i, &p.x, &p.y);
  return p;
}

// How far the point lies from its foot on the line.
double DistanceToFoot(Point2D p, const Line2D& line) {
  // FootOnLine works in place: the point goes in and its projection comes out.
  Point2D foot = p;
  FootOnLine(line, foot);
  return PointDistance2D(p, foot);
}

bool AtMost(double value, double limit) { return value <= limit + tol(limit); }

// An angle brought into [0, 360) the way the aligned search always has.
double IntoFullTurn(double a) {
  while (a >= DEG_360_MINUS_TOL) a -= 360.0;
  while (a < TOL_BELOW_ZERO) a += 360.0;
  return a;
}

// The spans a chain walk has met, so that a ring of spans ends the walk. Chains are a few spans long: they are kept
// in a small array, and only a long chain takes a hashed set.
template <typename Span>
class WalkedSpans {
 public:
  // A walk that steps before it tests passes its start here, so that coming back to it counts as a
  // repeat. A walk that adds each span at the top of its loop starts empty, or its first Add would
  // fail.
  explicit WalkedSpans(const Span* first = nullptr) {
    if (first) Add(first);
  }
  // False when the span was met already.
  bool Add(const Span* span) {
    // Up to sixteen spans are searched one after another, without allocating.
    if (m_count < kFew) {
      if (std::find(m_few, m_few + m_count, span) != m_few + m_count) return false;
      m_few[m_count++] = span;
      return true;
    }
    // The first call after the array is full copies its sixteen entries into the set, so spans met
    // early are still recognised. From then on the set alone decides and m_count stays at 16.
    if (m_many.empty()) m_many.insert(m_few, m_few + kFew);
    return m_many.insert(span).second;
  }

 private:
  static constexpr size_t kFew = 16;
  const Span* m_few[kFew] = {};
  size_t m_count = 0;
  std::unordered_set<const Span*> m_many;
};

}  // namespace

CBeam* NextSpanAtNode(const CNode* node, const CBeam* member) {
  // A column at the node ends the chain: spans on either side of it are separate even when all
  // their properties agree.
  if (!node || !member || node->GetColumnCount() > 0 || member->GetPointCount() < 2) return nullptr;
  const double direction = DirectionFrom(node, member);
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    CDrawObject* object = node->MemberAt(NODE_LIST_BEAMS, i);
    if (!object || object == member || object->GetKind() != member->GetKind() || !IsLinearKind(object->GetKind()) ||
        object->GetPointCount() < 2)
      continue;
    // A candidate that leaves the node in the member's own direction lies over it instead of
    // continuing it, so it is passed over.
    if (NearlyEqual(DirectionFrom(node, object), direction, GEOM_EPS)) continue;
    auto* span = static_cast<CBeam*>(object);
    // Spans belong together only when identity, section, elevation and subtype all agree. The
    // equal plan angle keeps the chain straight and also means that all its spans are drawn the
    // same way round. The first match in the node's list wins.
    if (std::strcmp(span->m_entityId, member->m_entityId) == 0 &&
        NearlyEqual(span->m_planAngle, member->m_planAngle, GEOM_EPS) &&
        NearlyEqual(span->m_thickness, member->m_thickness, GEOM_EPS) &&
        NearlyEqual(span->m_delta, member->m_delta, GEOM_EPS) &&
        NearlyEqual(span->m_height, member->m_height, GEOM_EPS) &&
        NearlyEqual(span->m_elevation, member->m_elevation, GEOM_EPS) && span->m_subtype == member->m_subtype)
      return span;
  }
  return nullptr;
}

CBeam* GetAdjacentSpan(int32_t end, const CBeam* member) {
  if (!member) return nullptr;
  const CNode* node = member->GetNode(end);
  return node ? NextSpanAtNode(node, member) : nullptr;
}

const CBeam* GetChainEnd(int32_t end, const CBeam* member) {
  // The same end is used at every step, which works because the spans of a chain share one plan
  // angle. With A, B and C drawn from left to right, end 1 leads from A through B to C, and end 0
  // from C back to A. A member without neighbours is its own chain end, and null gives null.
  const CBeam* current = member;
  WalkedSpans<CBeam> visited(member);
  while (current) {
    const CBeam* next = GetAdjacentSpan(end, current);
    // Should the spans close into a ring, the walk stops on the last span before the repeat.
    if (!next || !visited.Add(next)) break;
    current = next;
  }
  return current;
}

const CBeam* GetFirstSpan(const CBeam* member) { return GetChainEnd(0, member); }
const CBeam* GetLastSpan(const CBeam* member) { return GetChainEnd(1, member); }
bool IsFirstSpan(const CBeam* member) { return member && GetFirstSpan(member) == member; }

double GetMemberAxisLength(const CBeam* member) {
  // The member must not be null, because the chain ends are used without a test. The result is the
  // same for every span of a chain.
  const CBeam* first = GetChainEnd(0, member);
  const CBeam* last = GetChainEnd(1, member);
  const CNode* a = first->GetNode(0);
  const CNode* b = last->GetNode(1);
  double ax = 0, ay = 0, bx = 0, by = 0;
  // The node's position is preferred; the span's own stored point serves only when it has no node
  // at that end.
  if (a) {
    ax = a->GetX(), ay = a->GetY();
  } else {
    first->GetNodeXY(0, &ax, &ay);
  }
  if (b) {
    bx = b->GetX(), by = b->GetY();
  } else {
    last->GetNodeXY(1, &bx, &by);
  }
  // This is the straight distance between the outer ends, not a sum of spans: spans from (0, 0) to
  // (4, 0) and on to (9, 0) give 9.
  return std::hypot(bx - ax, by - ay);
}

bool IsSpanOfChain(const CBeam* member, const CBeam* other) {
  // Starting from the first span lets a single walk towards end 1 cover the whole chain, wherever
  // the member stands in it. A null on either side gives false.
  const CBeam* current = GetFirstSpan(member);
  WalkedSpans<CBeam> visited;
  while (current && visited.Add(current)) {
    if (current == other) return true;
    current = GetAdjacentSpan(1, current);
  }
  return false;
}

// Strip foundations

CStripFoundation* NextFoundationSpanAtNode(const CNode* node, const CStripFoundation* footing) {
  // The rule is that of NextSpanAtNode, a column ending the chain included, but without the
  // direction, subtype and point count tests; the plan angle alone keeps the footings in line.
  if (!node || !footing || node->GetColumnCount() > 0) return nullptr;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_FOUNDATIONS); ++i) {
    CDrawObject* object = node->MemberAt(NODE_LIST_FOUNDATIONS, i);
    if (!object || object == footing || object->GetKind() != KIND_STRIP_FOUNDATION) continue;
    auto* span = static_cast<CStripFoundation*>(object);
    if (std::strcmp(span->m_entityId, footing->m_entityId) == 0 &&
        NearlyEqual(span->m_planAngle, footing->m_planAngle, GEOM_EPS) &&
        NearlyEqual(span->m_thickness, footing->m_thickness, GEOM_EPS) &&
        NearlyEqual(span->m_delta, footing->m_delta, GEOM_EPS) &&
        NearlyEqual(span->m_height, footing->m_height, GEOM_EPS) &&
        NearlyEqual(span->m_elevation, footing->m_elevation, GEOM_EPS))
      return span;
  }
  return nullptr;
}

CStripFoundation* GetAdjacentFoundationSpan(int32_t end, const CStripFoundation* footing) {
  if (!footing) return nullptr;
  const CNode* node = footing->GetNode(end);
  return node ? NextFoundationSpanAtNode(node, footing) : nullptr;
}

const CStripFoundation* GetFoundationChainEnd(int32_t end, const CStripFoundation* footing) {
  const CStripFoundation* current = footing;
  // The start is entered in advance, as in GetChainEnd, so a ring ends the walk here too.
  WalkedSpans<CStripFoundation> visited(footing);
  while (current) {
    const CStripFoundation* next = GetAdjacentFoundationSpan(end, current);
    if (!next || !visited.Add(next)) break;
    current = next;
  }
  return current;
}

const CStripFoundation* GetFirstFoundationSpan(const CStripFoundation* footing) {
  return GetFoundationChainEnd(0, footing);
}
const CStripFoundation* GetLastFoundationSpan(const CStripFoundation* footing) {
  return GetFoundationChainEnd(1, footing);
}
bool IsFirstFoundationSpan(const CStripFoundation* footing) {
  return footing && GetFirstFoundationSpan(footing) == footing;
}

bool IsSpanOfFoundationChain(const CStripFoundation* footing, const CStripFoundation* other) {
  // The walk runs from the chain's start towards end 1, so the footing itself is found as well.
  const CStripFoundation* current = GetFirstFoundationSpan(footing);
  WalkedSpans<CStripFoundation> visited;
  while (current && visited.Add(current)) {
    if (current == other) return true;
    current = GetAdjacentFoundationSpan(1, current);
  }
  return false;
}

// Beyond the chain end and aligned members

CBeam* FindBeamBeyondChainEnd(const CNode* node, const CBeam* member) {
  if (!node || !member || member->GetPointCount() < 2) return nullptr;
  // The node only tells which way to go. The search itself takes place at the far end of the chain
  // in that direction, which may be another node.
  const int32_t end = WalkingEnd(node, member);
  const int32_t opposite = 1 - end;
  const CBeam* last = GetChainEnd(end, member);
  const CNode* at = last->GetNode(end);
  Line2D lc{};
  if (!at || !MemberCentreLineEquation(last, lc)) return nullptr;
  const double angle = ContinuityAngle();
  // The continuity angle is an allowed deviation in degrees, widened by a tolerance so that a
  // member exactly at the limit still passes.
  const double limit = angle + tol(angle);
  CBeam* found = nullptr;
  for (int32_t i = 0; i < at->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    CDrawObject* object = at->MemberAt(NODE_LIST_BEAMS, i);
    if (!object || object == last || object->GetKind() != last->GetKind() || object->GetPointCount() < 2) continue;
    auto* r = static_cast<CBeam*>(object);
    // A second member over the same two nodes doubles the chain's last span and does not continue
    // it.
    if (r->m_subtype != last->m_subtype || SameNodePair(r, last)) continue;
    // It must start where the chain stops and run on in the chain's orientation.
    if (r->m_nodeIds[static_cast<size_t>(opposite)] != last->m_nodeIds[static_cast<size_t>(end)]) continue;
    Line2D lr{};
    if (!MemberCentreLineEquation(r, lr)) continue;
    const double d1 = DistanceToFoot(PointOf(r, opposite), lc);
    const double d2 = DistanceToFoot(PointOf(last, end), lr);
    // The larger of the two distances decides, and 1.5 times either thickness may cover it: with
    // thicknesses 0.25 and 0.4 the limits are 0.375 and 0.6, so an offset of 0.5 passes through
    // the second.
    const double offset = MaxOf({d1, d2});
    if (!AtMost(offset, 1.5 * last->m_thickness) && !AtMost(offset, 1.5 * r->m_thickness)) continue;
    // At angle 0 the member must be parallel but may still lie beside the chain, within the offset
    // just tested.
    if (std::fabs(angle) <= GEOM_EPS && !Parallel(lc, lr)) continue;
    // The half turn accepts a member whose plan angle points the opposite way, such as 10 against
    // 190.
    if (!AtMost(AngleDifference(last->m_planAngle, r->m_planAngle), limit) &&
        !AtMost(AngleDifference(last->m_planAngle + 180.0, r->m_planAngle), limit))
      continue;
    // Each member occupies the heights from its elevation down by its height, and the two bands
    // must meet: one from 3.0 down to 2.5 rejects another whose elevation is 2.4.
    if (last->m_elevation + tol(last->m_elevation) < r->m_elevation - r->m_height ||
        r->m_elevation + tol(r->m_elevation) < last->m_elevation - last->m_height)
      continue;
    found = r;  // the last qualifying member in the node's list
  }
  return found;
}

CBeam* GetBeamBeyondChainEnd(int32_t end, const CBeam* member) {
  if (!member) return nullptr;
  const CNode* node = member->GetNode(end);
  // The end becomes a node here and FindBeamBeyondChainEnd turns it back through WalkingEnd, so
  // this only works outwards from the member's own end.
  return node ? FindBeamBeyondChainEnd(node, member) : nullptr;
}

const CBeam* FindAlignedMemberAtNode(const CBeam* member, const CNode* node, bool wide) {
  if (!node || !member || member->GetPointCount() < 2) return nullptr;
  const double angle = ContinuityAngle();
  // The comparison below is strict, so the small addition is what lets equal plan angles pass when
  // the continuity angle is 0.
  const double limit = wide ? 20.0 : angle + 0.0001;
  Line2D lm{};
  const bool hasLine = MemberCentreLineEquation(member, lm);
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    CDrawObject* object = node->MemberAt(NODE_LIST_BEAMS, i);
    if (!object || object->GetKind() != member->GetKind() || object->GetPointCount() < 2) continue;
    auto* r = static_cast<CBeam*>(object);
    if (r->m_subtype != member->m_subtype) continue;
    Line2D lr{};
    // A member without a centre line equation is ruled out only where lines are compared: in the
    // wide search and at angle 0.
    const bool lines = hasLine && MemberCentreLineEquation(r, lr);
    if (wide) {
      // The wide search still wants parallel centre lines; its 20 degrees apply to the plan angles
      // on top of that.
      if (!lines || !Parallel(lm, lr)) continue;
    } else if (std::fabs(angle) <= GEOM_EPS && (!lines || !SameLine(lm, lr))) {
      // With no deviation allowed, a parallel member beside this one is refused as well: both must
      // lie on one line.
      continue;
    }
    // Only the wide search accepts members drawn the opposite way: for 10 against 190, the second
    // becomes 370 and then 10, a difference of 0.
    const bool within = AngleDifference(member->m_planAngle, r->m_planAngle) < limit ||
                        (wide && AngleDifference(member->m_planAngle, IntoFullTurn(r->m_planAngle + 180.0)) < limit);
    if (!within || r == member || SameNodePair(r, member)) continue;
    // The answer is the first span of the chain found, which need not be the span that touches the
    // node.
    return GetFirstSpan(r);
  }
  return nullptr;
}

namespace {

const CBeam* AlignedAtChainEnd(const CBeam* member, int32_t end, bool wide) {
  if (!member) return nullptr;
  // Any span of a chain may be asked, since the walk to its end comes first and the comparison
  // then uses that end span.
  const CBeam* span = GetChainEnd(end, member);
  const CNode* node = span->GetNode(end);
  return node ? FindAlignedMemberAtNode(span, node, wide) : nullptr;
}

}  // namespace

const CBeam* GetChainStartAlignedMember(const CBeam* member) { return AlignedAtChainEnd(member, 0, false); }
const CBeam* GetChainEndAlignedMember(const CBeam* member) { return AlignedAtChainEnd(member, 1, false); }
const CBeam* GetChainStartAlignedMember20(const CBeam* member) { return AlignedAtChainEnd(member, 0, true); }
const CBeam* GetChainEndAlignedMember20(const CBeam* member) { return AlignedAtChainEnd(member, 1, true); }

bool IsRightCantilever(const CBeam* member) {
  // The option alone is not enough: a right cantilever also needs an aligned member at the chain's
  // start, a left one at its end.
  return member && member->HasOption(OPTION_RCONSOLE) && GetChainStartAlignedMember(member);
}

bool IsLeftCantilever(const CBeam* member) {
  return member && member->HasOption(OPTION_LCONSOLE) && GetChainEndAlignedMember(member);
}

CDrawObject* GetChainEndNodeObject(const CBeam* member, int32_t end) {
  if (!member) return nullptr;
  // The chain end is never null once the member is not, but its node may be. Null also results
  // when the node has no column.
  const CNode* node = GetChainEnd(end, member)->GetNode(end);
  return node ? node->GetFirstColumn() : nullptr;
}

// Strip foundations beyond the chain end and aligned

CStripFoundation* FindFoundationBeyondChainEnd(const CNode* node, const CStripFoundation* footing) {
  if (!node || !footing || footing->GetPointCount() < 2) return nullptr;
  // As for beams, the node gives the direction and the search is made at the chain's far end.
  // Unlike there, the first footing that qualifies is returned, and neither elevation nor shared
  // node pairs are compared.
  const int32_t end = WalkingEnd(node, footing);
  const int32_t opposite = 1 - end;
  const CStripFoundation* last = GetFoundationChainEnd(end, footing);
  const CNode* at = last->GetNode(end);
  Line2D lc{};
  if (!at || !MemberCentreLineEquation(last, lc)) return nullptr;
  const double angle = ContinuityAngle();
  for (int32_t i = 0; i < at->GetMemberCount(NODE_LIST_FOUNDATIONS); ++i) {
    CDrawObject* object = at->MemberAt(NODE_LIST_FOUNDATIONS, i);
    if (!object || object == last || object->GetKind() != KIND_STRIP_FOUNDATION || object->GetPointCount() < 2)
      continue;
    auto* r = static_cast<CStripFoundation*>(object);
    Line2D lr{};
    if (!MemberCentreLineEquation(r, lr)) continue;
    // Only the footing's point at the opposite end is measured, against the chain's line; the
    // reverse distance is not taken.
    const double d1 = DistanceToFoot(PointOf(r, opposite), lc);
    if (!AtMost(d1, 1.5 * last->m_thickness) && !AtMost(d1, 1.5 * r->m_thickness)) continue;
    // A parallel footing beside the chain never continues it; at angle 0 only one on the same line does.
    if (Parallel(lc, lr) && !SameLine(lc, lr)) continue;
    if (std::fabs(angle) <= GEOM_EPS && !SameLine(lc, lr)) continue;
    // No half turn is tried, unlike for beams, so a footing drawn against the chain's direction
    // does not continue it.
    if (NearlyEqual(last->m_planAngle, r->m_planAngle, GEOM_EPS) ||
        AtMost(AngleDifference(last->m_planAngle, r->m_planAngle), angle + tol(angle)))
      return r;
  }
  return nullptr;
}

CStripFoundation* GetFoundationBeyondChainEnd(int32_t end, const CStripFoundation* footing) {
  if (!footing) return nullptr;
  const CNode* node = footing->GetNode(end);
  return node ? FindFoundationBeyondChainEnd(node, footing) : nullptr;
}

CStripFoundation* FindAlignedFoundationAtNode(const CStripFoundation* footing, const CNode* node, bool wide) {
  if (!node || !footing) return nullptr;
  // The plan angles alone decide here: centre lines are not compared, not even in the wide search.
  // The small addition lets equal angles pass the strict comparison at angle 0.
  const double limit = wide ? 20.0 : ContinuityAngle() + 0.00001;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_FOUNDATIONS); ++i) {
    CDrawObject* object = node->MemberAt(NODE_LIST_FOUNDATIONS, i);
    if (!object || object == footing || object->GetKind() != footing->GetKind()) continue;
    auto* r = static_cast<CStripFoundation*>(object);
    // The footing that touches the node is returned itself, not the first span of its chain as for
    // beams.
    if (AngleDifference(footing->m_planAngle, r->m_planAngle) < limit) return r;
  }
  return nullptr;
}

namespace {

CStripFoundation* AlignedAtFoundationChainEnd(const CStripFoundation* footing, int32_t end, bool wide) {
  if (!footing) return nullptr;
  // The search starts from the chain's end span, so every footing of a chain gets the same answer.
  const CStripFoundation* span = GetFoundationChainEnd(end, footing);
  const CNode* node = span->GetNode(end);
  return node ? FindAlignedFoundationAtNode(span, node, wide) : nullptr;
}

}  // namespace

CStripFoundation* GetFoundationChainStartAligned(const CStripFoundation* footing) {
  return AlignedAtFoundationChainEnd(footing, 0, false);
}
CStripFoundation* GetFoundationChainEndAligned(const CStripFoundation* footing) {
  return AlignedAtFoundationChainEnd(footing, 1, false);
}
CStripFoundation* GetFoundationChainStartAligned20(const CStripFoundation* footing) {
  return AlignedAtFoundationChainEnd(footing, 0, true);
}
CStripFoundation* GetFoundationChainEndAligned20(const CStripFoundation* footing) {
  return AlignedAtFoundationChainEnd(footing, 1, true);
}

bool IsFoundationRightCantilever(const CStripFoundation* footing) {
  // As for beams, the option must be joined by an aligned footing at the opposite end of the
  // chain.
  return footing && footing->HasOption(OPTION_RCONSOLE) && GetFoundationChainStartAligned(footing);
}

bool IsFoundationLeftCantilever(const CStripFoundation* footing) {
  return footing && footing->HasOption(OPTION_LCONSOLE) && GetFoundationChainEndAligned(footing);
}

CDrawObject* GetFoundationChainEndNodeObject(const CStripFoundation* footing, int32_t end) {
  if (!footing) return nullptr;
  const CNode* node = GetFoundationChainEnd(end, footing)->GetNode(end);
  return node ? node->GetFirstColumn() : nullptr;
}

bool GetFoundationFaceLine(const CStripFoundation* footing, int32_t side, Line2D& line) {
  if (!footing || footing->GetPointCount() < 2) return false;
  // Side 4 is the right face; every other value gives the left one.
  const bool right = side == 4;
  // m_delta is the distance from the axis to the left face, and the rest of the thickness lies on
  // the right. With thickness 0.6, delta 0.2 and an axis along x at y = 0 with plan angle 0, the
  // left face is at y = 0.2 and the right one at y = -0.4.
  const double shift = right ? footing->m_thickness - footing->m_delta : footing->m_delta;
  const double direction = (footing->m_planAngle + (right ? -90.0 : 90.0)) * DEG_TO_RAD;
  const Point2D move{shift * std::cos(direction), shift * std::sin(direction)};
  const Point2D a = PointOf(footing, 0), b = PointOf(footing, 1);
  Line2D through{};
  if (LineFromPoints({a.x + move.x, a.y + move.y}, {b.x + move.x, b.y + move.y}, through) != STATUS_DONE ||
      through.Normalize() != STATUS_DONE)
    return false;
  // The caller's line is set only after both steps have succeeded, so a failure leaves it as it
  // was.
  line = through;
  return true;
}
