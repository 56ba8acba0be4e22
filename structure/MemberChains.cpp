// Chains of linear members: the spans a continuous beam is drawn as, walked through the nodes where they meet.
#include "structure/MemberChains.h"

#include <cmath>
#include <cstring>
#include <unordered_set>

#include "foundation/Angles.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/StripFoundation.h"

namespace {

bool Equal(double a, double b) { return std::fabs(a - b) <= (std::fabs(b) + 1) * 1e-7; }

// The direction from the node along the member: from its point at that node to its other point.
double DirectionFrom(const CNode* node, const CDrawObject* member) {
  const int32_t here = member->m_nodeIds.size() > 1 && member->m_nodeIds[1] == node->GetId() ? 1 : 0;
  const int32_t there = 1 - here;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  member->GetNodeXY(here, &x1, &y1);
  member->GetNodeXY(there, &x2, &y2);
  return LineAngle(x1, y1, x2, y2);
}

bool IsLinearKind(int32_t kind) { return kind == KIND_BEAM || kind == KIND_STRUCT_SLAB_EDGE; }

}  // namespace

CBeam* NextSpanAtNode(const CNode* node, const CBeam* member) {
  if (!node || !member || node->GetColumnCount() > 0 || member->GetPointCount() < 2) return nullptr;
  const double direction = DirectionFrom(node, member);
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    CDrawObject* object = node->MemberAt(NODE_LIST_BEAMS, i);
    if (!object || object == member || object->GetKind() != member->GetKind() || !IsLinearKind(object->GetKind()) ||
        object->GetPointCount() < 2)
      continue;
    if (Equal(DirectionFrom(node, object), direction)) continue;
    auto* span = static_cast<CBeam*>(object);
    if (std::strcmp(span->m_entityId, member->m_entityId) == 0 && Equal(span->m_planAngle, member->m_planAngle) &&
        Equal(span->m_thickness, member->m_thickness) && Equal(span->m_delta, member->m_delta) &&
        Equal(span->m_height, member->m_height) && Equal(span->m_elevation, member->m_elevation) &&
        span->m_subtype == member->m_subtype)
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
  const CBeam* current = member;
  std::unordered_set<const CBeam*> visited{member};
  while (current) {
    const CBeam* next = GetAdjacentSpan(end, current);
    if (!next || !visited.insert(next).second) break;
    current = next;
  }
  return current;
}

const CBeam* GetFirstSpan(const CBeam* member) { return GetChainEnd(0, member); }
const CBeam* GetLastSpan(const CBeam* member) { return GetChainEnd(1, member); }
bool IsFirstSpan(const CBeam* member) { return member && GetFirstSpan(member) == member; }

bool IsSpanOfChain(const CBeam* member, const CBeam* other) {
  const CBeam* current = GetFirstSpan(member);
  std::unordered_set<const CBeam*> visited;
  while (current && visited.insert(current).second) {
    if (current == other) return true;
    current = GetAdjacentSpan(1, current);
  }
  return false;
}

// Strip foundations

CStripFoundation* NextFoundationSpanAtNode(const CNode* node, const CStripFoundation* footing) {
  if (!node || !footing || node->GetColumnCount() > 0) return nullptr;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_FOUNDATIONS); ++i) {
    CDrawObject* object = node->MemberAt(NODE_LIST_FOUNDATIONS, i);
    if (!object || object == footing || object->GetKind() != KIND_STRIP_FOUNDATION) continue;
    auto* span = static_cast<CStripFoundation*>(object);
    if (std::strcmp(span->m_entityId, footing->m_entityId) == 0 && Equal(span->m_planAngle, footing->m_planAngle) &&
        Equal(span->m_thickness, footing->m_thickness) && Equal(span->m_delta, footing->m_delta) &&
        Equal(span->m_height, footing->m_height) && Equal(span->m_elevation, footing->m_elevation))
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
  std::unordered_set<const CStripFoundation*> visited{footing};
  while (current) {
    const CStripFoundation* next = GetAdjacentFoundationSpan(end, current);
    if (!next || !visited.insert(next).second) break;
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
  const CStripFoundation* current = GetFirstFoundationSpan(footing);
  std::unordered_set<const CStripFoundation*> visited;
  while (current && visited.insert(current).second) {
    if (current == other) return true;
    current = GetAdjacentFoundationSpan(1, current);
  }
  return false;
}
