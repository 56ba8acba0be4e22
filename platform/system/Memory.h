// Asking the system how to map a large block of memory the program has just allocated.
#pragma once

#include <cstddef>

namespace orv::platform {

// A block written all over, a few cells at a time in places far apart, and fresh from the system: its pages are mapped
// all at once, in pages of 2 MB where the system gives them, instead of one fault at a time. The memory keeps its
// contents; where the system cannot do this the pages come on first use as before. A small block is left alone.
void MapBlockAtOnce(void* data, size_t bytes);

}  // namespace orv::platform
