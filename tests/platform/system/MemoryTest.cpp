#include "platform/system/Memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Mapping a block at once must keep what it holds, whether it starts on a page, mid-page or holds less than the
// call is worth.
TEST(MapBlockAtOnceTest, KeepsTheBlocksContents) {
  for (const size_t bytes : {size_t{100}, size_t{5} << 20, (size_t{9} << 20) + 12345}) {
    for (const size_t offset : {size_t{0}, size_t{8}, size_t{4096 + 24}}) {
      const size_t count = (bytes + offset) / sizeof(double) + 1;
      std::unique_ptr<double[]> block(new double[count]());
      for (size_t i = 0; i < count; i += 997) block[i] = static_cast<double>(i) + 0.5;
      char* data = reinterpret_cast<char*>(block.get()) + offset;
      orv::platform::MapBlockAtOnce(data, bytes);
      for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(block[i], i % 997 == 0 ? static_cast<double>(i) + 0.5 : 0.0)
            << bytes << " bytes from offset " << offset << ", cell " << i;
    }
  }
  orv::platform::MapBlockAtOnce(nullptr, size_t{1} << 24);
}

}  // namespace
