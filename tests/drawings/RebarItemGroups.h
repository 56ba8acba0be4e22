// A list of rebar items as (member, role, count, diameter) groups, sorted, so that what a drawing draws and what
// the take-off collects compare as sets.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "foundation/LinkedList.h"
#include "model/ElementMeasures.h"

namespace orv::testing {

// The list and its items are freed.
inline std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> BarGroupsOf(CLinkedList* list) {
  std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> groups;
  if (!list) return groups;
  while (auto* item = static_cast<RebarQuantityItem*>(list->RemoveHead())) {
    groups.emplace_back(item->member, item->role, item->count, item->diameter);
    std::free(item);
  }
  list->Destroy();
  std::sort(groups.begin(), groups.end());
  return groups;
}

}  // namespace orv::testing
