// The hashed set of a drawing window's nodes, keyed by node identifier; it owns them. Also the node services a
// window gives on it: finding a node at a point, merging nodes that meet and purging the unused ones.
#include "model/NodeTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/Node.h"

namespace {
bool SamePosition(double nodeX, double nodeY, double x, double y) {
  return std::fabs(nodeX - x) <= tol(x) && std::fabs(nodeY - y) <= tol(y);
}

bool SamePosition(const CNode* node, double x, double y) { return SamePosition(node->GetX(), node->GetY(), x, y); }

// A metre: a few nodes to a cell in the densest plans.
constexpr double kCellSize = 1.0;
// Cells further out are not told apart; a node there stands in the far cell, which no box collects.
constexpr double kCellLimit = 1e9;
constexpr uint64_t kFarCell = 0x8000000080000000ull;

bool CellOf(double v, int64_t* cell) {
  const double f = std::floor(v / kCellSize);
  if (!(std::fabs(f) <= kCellLimit)) return false;  // not finite, NaN or far out
  *cell = static_cast<int64_t>(f);
  return true;
}

uint64_t CellKey(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(static_cast<int32_t>(cx))) << 32) |
         static_cast<uint32_t>(static_cast<int32_t>(cy));
}

uint64_t NodeCell(const CNode* node) {
  int64_t cx = 0, cy = 0;
  return CellOf(node->GetX(), &cx) && CellOf(node->GetY(), &cy) ? CellKey(cx, cy) : kFarCell;
}
}  // namespace

CNodeTable::CNodeTable() : CObjectSet(1000) {}

CNodeTable::~CNodeTable() { DeleteAll(); }

int32_t CNodeTable::GetKey(void* item) const { return static_cast<CNode*>(item)->GetId(); }

void CNodeTable::DeleteItem(void* item) { delete static_cast<CNode*>(item); }

// Position index

void CNodeTable::Place(CObjectSetNode* link, uint64_t cell) {
  auto* node = static_cast<CNode*>(link->item);
  node->m_table = this;
  node->m_cell = cell;
  m_cells[cell].push_back({link, node->GetX(), node->GetY()});
}

void CNodeTable::Added(CObjectSetNode* link) { Place(link, NodeCell(static_cast<CNode*>(link->item))); }

void CNodeTable::Removing(CObjectSetNode* link) {
  auto* node = static_cast<CNode*>(link->item);
  auto cell = m_cells.find(node->m_cell);
  if (cell != m_cells.end()) {
    std::vector<CellEntry>& links = cell->second;
    for (size_t i = 0; i < links.size(); ++i) {
      if (links[i].link != link) continue;
      links[i] = links.back();
      links.pop_back();
      break;
    }
    if (links.empty()) m_cells.erase(cell);
  }
  if (node->m_table == this) node->m_table = nullptr;
}

void CNodeTable::Released() { m_cells.clear(); }

void CNodeTable::NodeMoved(CNode* node) {
  const uint64_t to = NodeCell(node);
  auto cell = m_cells.find(node->m_cell);
  if (cell == m_cells.end()) return;
  std::vector<CellEntry>& links = cell->second;
  if (to == node->m_cell) {
    for (CellEntry& entry : links) {
      if (entry.link->item != node) continue;
      entry.x = node->GetX();
      entry.y = node->GetY();
    }
    return;
  }
  std::vector<CObjectSetNode*> moving;
  for (size_t i = 0; i < links.size();) {
    if (links[i].link->item == node) {
      moving.push_back(links[i].link);
      links[i] = links.back();
      links.pop_back();
    } else {
      ++i;
    }
  }
  if (links.empty()) m_cells.erase(cell);
  for (CObjectSetNode* link : moving) Place(link, to);
}

template <typename Visit>
bool CNodeTable::VisitIn(double x0, double y0, double x1, double y1, Visit visit) const {
  int64_t cx0, cy0, cx1, cy1;
  if (!CellOf(x0, &cx0) || !CellOf(y0, &cy0) || !CellOf(x1, &cx1) || !CellOf(y1, &cy1)) return false;
  const int64_t cells = (cx1 - cx0 + 1) * (cy1 - cy0 + 1);
  if (cells > 16 && cells > GetCount() / 4) return false;
  for (int64_t cx = cx0; cx <= cx1; ++cx) {
    for (int64_t cy = cy0; cy <= cy1; ++cy) {
      auto cell = m_cells.find(CellKey(cx, cy));
      if (cell == m_cells.end()) continue;
      for (const CellEntry& entry : cell->second) visit(entry);
    }
  }
  return true;
}

CNode* CNodeTable::FindNode(int32_t id) const { return static_cast<CNode*>(Find(id)); }

CNode* CNodeTable::FindAt(double x, double y) const {
  // Twice the tolerance: a node the comparison accepts lies in the box whatever the rounding.
  const double tx = 2 * tol(x), ty = 2 * tol(y);
  CObjectSetNode* first = nullptr;
  const auto keepFirst = [&](const CellEntry& entry) {
    if (SamePosition(entry.x, entry.y, x, y) && (!first || WalksBefore(entry.link, first))) first = entry.link;
  };
  if (VisitIn(x - tx, y - ty, x + tx, y + ty, keepFirst)) return first ? static_cast<CNode*>(first->item) : nullptr;
  CObjectSetNode* link = GetFirstNode();
  for (int32_t n = GetCount(); n > 0 && link; --n, link = link->next) {
    auto* node = static_cast<CNode*>(link->item);
    if (SamePosition(node, x, y)) return node;
  }
  return nullptr;
}

CNode* CNodeTable::FindNear(double x, double y, double tolerance) const {
  if (!(tolerance >= 0)) return nullptr;  // no distance is at most a negative or NaN tolerance
  const double reach = tolerance * (1 + 1e-9) + 2 * tol(std::max(std::fabs(x), std::fabs(y)));
  std::vector<CObjectSetNode*> near;
  if (VisitIn(x - reach, y - reach, x + reach, y + reach,
              [&near](const CellEntry& entry) { near.push_back(entry.link); })) {
    CObjectSetNode* nearest = nullptr;
    double best = FAR_VALUE;
    for (CObjectSetNode* link : near) {
      const double d = static_cast<CNode*>(link->item)->DistanceTo(x, y);
      if (d > tolerance) continue;
      if (d < best || (d == best && nearest && WalksBefore(nearest, link)) || (d <= best && !nearest)) {
        best = d;
        nearest = link;
      }
    }
    return nearest ? static_cast<CNode*>(nearest->item) : nullptr;
  }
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
  const double x = node->GetX(), y = node->GetY(), tx = 2 * tol(x), ty = 2 * tol(y);
  std::vector<CObjectSetNode*> near;
  if (VisitIn(x - tx, y - ty, x + tx, y + ty, [&near](const CellEntry& entry) { near.push_back(entry.link); })) {
    std::sort(near.begin(), near.end(),
              [this](const CObjectSetNode* a, const CObjectSetNode* b) { return WalksBefore(a, b); });
    for (CObjectSetNode* link : near) {
      auto* other = static_cast<CNode*>(link->item);
      if (other != node && SamePosition(other, x, y)) others.push_back(other);
    }
  } else {
    CObjectSetNode* link = GetFirstNode();
    for (int32_t n = GetCount(); n > 0 && link; --n, link = link->next) {
      auto* other = static_cast<CNode*>(link->item);
      if (other != node && SamePosition(other, x, y)) others.push_back(other);
    }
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
