// The growable array of untyped pointers.
#include "model/PtrVector.h"

#include <cstdlib>

// Grows the array through realloc one slot at a time, so items must be null or a live block before
// Add runs.
void CPtrVector::Init() {
  count = 0;
  items = nullptr;
}

bool CPtrVector::Add(void* item) {
  void* grown = std::realloc(items, sizeof(void*) * (static_cast<size_t>(count) + 1));
  if (!grown) return false;
  items = static_cast<void**>(grown);
  items[count++] = item;
  return true;
}

void CPtrVector::Free() {
  std::free(items);
  items = nullptr;
  count = 0;
}
