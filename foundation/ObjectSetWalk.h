// Walking a hashed object set in its chain order, for code that may remove the item it is handed.
#pragma once

#include <cstdint>

#include "foundation/ObjectSet.h"

// Hands every item of `table` to `work` as an Item*, in chain order; the link after an item is read before the work
// runs, so the work may remove its own item. A null table has no items.
template <typename Item, typename Work>
void ForEach(CObjectSet* table, Work work) {
  if (!table) return;
  CObjectSetNode* node = table->GetFirstNode();
  for (int32_t n = table->GetCount(); n > 0 && node; --n) {
    CObjectSetNode* next = node->next;
    work(static_cast<Item*>(node->item));
    node = next;
  }
}
