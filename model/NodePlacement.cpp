// The check, before a move of nodes is committed, that the nodes' new places leave every attached member sound.
#include "foundation/ObjectSet.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/NodeTable.h"

bool CNode::IsPlacementValid() const {
  // The axes list is left out: axes may meet anywhere.
  static constexpr int32_t kLists[] = {NODE_LIST_WALLS, NODE_LIST_COLUMNS, NODE_LIST_BEAMS, NODE_LIST_FOUNDATIONS,
                                       NODE_LIST_OTHERS};
  for (int32_t list : kLists) {
    const bool linear = list == NODE_LIST_WALLS || list == NODE_LIST_BEAMS || list == NODE_LIST_FOUNDATIONS;
    for (int32_t i = 0; i < GetMemberCount(list); ++i) {
      CDrawObject* object = MemberAt(list, i);
      if (!object) continue;
      if (FindDuplicateObject(object, m_window)) return false;
      if (!linear || object->GetPointCount() < 2) continue;
      if (PointsEqual2D({object->m_x[0], object->m_y[0]}, {object->m_x[1], object->m_y[1]})) return false;
      const CNode* first = object->GetNode(0);
      const CNode* second = object->GetNode(1);
      if (first && second && PointsEqual2D({first->m_x, first->m_y}, {second->m_x, second->m_y})) return false;
    }
  }
  // An object of the others list attached to another node at this very place would stand there twice.
  const CNodeTable* table = m_window ? m_window->GetNodeTable() : nullptr;
  if (!table) return true;
  for (int32_t i = 0; i < GetMemberCount(NODE_LIST_OTHERS); ++i) {
    const CDrawObject* object = MemberAt(NODE_LIST_OTHERS, i);
    if (!object) continue;
    CObjectSetNode* entry = table->GetFirstNode();
    for (int32_t n = table->GetCount(); n > 0 && entry; --n, entry = entry->next) {
      const auto* other = static_cast<const CNode*>(entry->item);
      if (other == this || !PointsEqual2D({other->m_x, other->m_y}, {m_x, m_y})) continue;
      if (other->ListHolds(NODE_LIST_OTHERS, object->m_handle)) return false;
    }
  }
  return true;
}
