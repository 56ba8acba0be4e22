// The hashed set of a drawing window's nodes, keyed by node identifier; it owns them. Also the node services a
// window gives on it: finding a node at a point, merging nodes that meet and purging the unused ones.
#include "model/NodeTable.h"

#include <cmath>
#include <vector>

#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/Node.h"

namespace {
bool SamePosition(const CNode* node, double x, double y) {
  return std::fabs(node->GetX() - x) <= tol(x) && std::fabs(node->GetY() - y) <= tol(y);
}
}  // namespace

CNodeTable::CNodeTable() : CObjectSet(1000) {}

CNodeTable::~CNodeTable() { DeleteAll(); }

int32_t CNodeTable::GetKey(void* item) const { return static_cast<CNode*>(item)->GetId(); }

void CNodeTable::DeleteItem(void* item) { delete static_cast<CNode*>(item); }

CNode* CNodeTable::FindNode(int32_t id) const { return static_cast<CNode*>(Find(id)); }

CNode* CNodeTable::FindAt(double x, double y) const {
  CObjectSetNode* link = GetFirstNode();
  for (int32_t n = GetCount(); n > 0 && link; --n, link = link->next) {
    auto* node = static_cast<CNode*>(link->item);
    if (SamePosition(node, x, y)) return node;
  }
  return nullptr;
}

CNode* CNodeTable::FindNear(double x, double y, double tolerance) const {
  CNode* nearest = nullptr;
  double best = FAR_VALUE;
  CObjectSetNode* link = GetFirstNode();
  for (int32_t n = GetCount(); n > 0 && link; --n, link = link->next) {
    auto* node = static_cast<CNode*>(link->item);
    const double d = node->DistanceTo(x, y);
    if (d <= tolerance && d <= best) {
      best = d;
      nearest = node;
    }
  }
  return nearest;
}

void CNodeTable::MoveMembers(CNode* node, CNode* other) {
  if (!node || !other || node == other || !other->GetWindow()) return;
  CDrawingWndModel* window = other->GetWindow();
  for (int32_t list = 0; list < NODE_LIST_COUNT; ++list) {
    CLinkedList* members = other->GetMemberList(list);
    for (int32_t i = 0; i < members->GetCount(); ++i) {
      const auto* cell = static_cast<const int32_t*>(members->GetAt(i));
      CDrawObject* object = cell ? window->FindObject(*cell) : nullptr;
      if (!object) continue;
      for (int32_t& id : object->m_nodeIds)
        if (id == other->GetId()) id = node->GetId();
      node->Attach(object);
    }
  }
  node->SetDefiningAxes(other->GetAxisA(), other->GetAxisB());
}

void CNodeTable::DeleteNode(CNode* node) {
  // Identifiers are unique in a project, so the node's key names the node itself.
  if (Find(node->GetId()) == node) Remove(node->GetId());
  node->ClearLists();
  delete node;
}

int32_t CNodeTable::MergeAt(CNode* node) {
  if (!node) return 0;
  std::vector<CNode*> others;
  CObjectSetNode* link = GetFirstNode();
  for (int32_t n = GetCount(); n > 0 && link; --n, link = link->next) {
    auto* other = static_cast<CNode*>(link->item);
    if (other != node && SamePosition(other, node->GetX(), node->GetY())) others.push_back(other);
  }
  for (CNode* other : others) {
    MoveMembers(node, other);
    DeleteNode(other);
  }
  return static_cast<int32_t>(others.size());
}

int32_t CNodeTable::PurgeUnused() {
  std::vector<CNode*> unused;
  CObjectSetNode* link = GetFirstNode();
  for (int32_t n = GetCount(); n > 0 && link; --n, link = link->next) {
    auto* node = static_cast<CNode*>(link->item);
    if (node->IsUnused()) unused.push_back(node);
  }
  for (CNode* node : unused) {
    if (node->GetWindow() && node->GetWindow()->HasSystemWindow()) node->Erase();
    DeleteNode(node);
  }
  return static_cast<int32_t>(unused.size());
}

// The smallest node record: two axis handles, x, y, id, flags and six empty lists.
constexpr int64_t kMinNodeRecordSize = 4 + 4 + 8 + 8 + 4 + 4 + 6 * 4;

void CNodeTable::Write(CBinaryFile& stream) const {
  stream.WriteInt(GetCount());
  CObjectSetNode* link = GetFirstNode();
  for (int32_t n = GetCount(); n > 0 && link; --n, link = link->next) static_cast<CNode*>(link->item)->Write(stream);
}

bool CNodeTable::Read(CBinaryFile& stream, CDrawingWndModel* window) {
  int32_t count = 0;
  if (!stream.ReadInt(&count)) return false;
  // A count the rest of the file cannot hold is a damaged record, refused before anything is made.
  if (count < 0 || count > stream.GetRemaining() / kMinNodeRecordSize) {
    stream.FailRead();
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    CNode* node = CNode::Read(stream, window);
    if (!node) return false;
    // Two nodes of one identifier would leave the members of the second joined to the first: a damaged record. The
    // table still takes the node, so it is deleted with the rest.
    const bool duplicate = FindNode(node->GetId()) != nullptr;
    Add(node);
    if (duplicate) {
      stream.FailRead();
      return false;
    }
  }
  return true;
}
