#include "platform/system/Memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace orv::platform {

void MapBlockAtOnce(void* data, size_t bytes) {
  const auto pageSize = sysconf(_SC_PAGESIZE);
  if (!data || pageSize <= 0) return;
  const auto page = static_cast<uintptr_t>(pageSize);
  // A small block is not worth the call.
  if (bytes < 16 * page) return;
  const auto start = reinterpret_cast<uintptr_t>(data);
  // Places far apart are pages apart: in pages of 2 MB the processor keeps far more of them at hand than in pages
  // of 4 kB.
  constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
  const uintptr_t largeFirst = (start + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t largeLast = (start + bytes) & ~(kLargePage - 1);
  if (largeLast > largeFirst) madvise(reinterpret_cast<void*>(largeFirst), largeLast - largeFirst, MADV_HUGEPAGE);
  const uintptr_t first = (start + page - 1) & ~(page - 1);
  const uintptr_t last = (start + bytes) & ~(page - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

}  // namespace orv::platform
