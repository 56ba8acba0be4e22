// Release of the malloc'ed buffer a record owns through its first field.
#pragma once

#include <cstdlib>

// Frees the buffer and clears the field, so a second call or a later destructor does no harm.
template <typename T>
void FreeOwnedBuffer(T*& buffer) {
  std::free(buffer);
  buffer = nullptr;
}
