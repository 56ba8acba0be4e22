// The growable array of untyped pointers that commands fill and hand to an undo record, which owns it from then on.
#pragma once

#include <cstdint>

// Entries are object pointers, handles stored as pointer-sized integers or pointers to heap entries, as each record
// says. The array grows by one slot per addition; freeing it leaves what the entries point to alone.
struct CPtrVector {
  int32_t count = 0;
  void** items = nullptr;

  void Init();
  // False, with the vector unchanged, when the array cannot grow.
  bool Add(void* item);
  void Free();
  void* At(int32_t i) const { return i >= 0 && i < count ? items[i] : nullptr; }
};

// A handle kept as an entry.
inline void* HandleToEntry(int32_t handle) { return reinterpret_cast<void*>(static_cast<intptr_t>(handle)); }
inline int32_t EntryToHandle(const void* entry) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(entry)); }
