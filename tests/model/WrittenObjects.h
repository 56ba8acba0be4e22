// Each object of a drawing window as it writes itself to a file, in the window's order: what tests compare to
// find two drawings the same byte for byte.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ObjectSetWalk.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"

namespace orv::testing {

// `path` is a scratch file each object is written to in turn.
inline std::vector<std::string> WrittenObjects(CDrawingWndModel* window, const std::string& path) {
  std::vector<std::string> bodies;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    {
      CBinaryFile file(path.c_str(), 1, "OBJ", false);
      object->Write(&file, nullptr);
      file.Close();
    }
    std::ifstream in(path, std::ios::binary);
    bodies.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  return bodies;
}

// Compared object by object, naming the differing ones rather than printing their bytes.
inline void ExpectSameObjects(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(before[i] == after[i]) << "object " << i;
}

}  // namespace orv::testing
