// Shared scaffolding of the stair tests: text files written in the test, and definitions built record by record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "architecture/KeywordReader.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairExpression.h"
#include "architecture/StairLot.h"
#include "architecture/StairNode.h"
#include "platform/testing/PlatformTest.h"

namespace stairtest {

class StairFileTest : public orv::testing::PlatformTest {
 protected:
  void TearDown() override {
    CloseStairFile(reader_);
    reader_ = nullptr;
    orv::testing::PlatformTest::TearDown();
  }
  // A reader over `text`, written byte for byte to a file of the program folder; closed by the fixture.
  STAIR_FILE* Open(const std::string& text, const std::string& name = "stair.txt") {
    CloseStairFile(reader_);
    std::string path = ProgramPath(name);
    std::ofstream(path, std::ios::binary) << text;
    reader_ = OpenStairFile(path.c_str(), "rt");
    EXPECT_NE(reader_, nullptr);
    return reader_;
  }
  std::string Write(const std::string& text, const std::string& name) {
    std::string path = ProgramPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

 private:
  STAIR_FILE* reader_ = nullptr;
};

// The number of the line whose key failed, or 0 when `read` raised nothing.
inline int RaisedAt(const std::function<void()>& read) {
  try {
    read();
  } catch (STAIR_FILE* failed) {
    return failed->lineNumber;
  }
  return 0;
}

// A primary node at the formulas given, with the definition's next id.
inline CStairNode* AddNode(CStairDefinition& definition, const char* name, const char* x, const char* y) {
  auto node = std::make_unique<CStairNode>(&definition);
  std::strcpy(node->name, name);
  node->x = std::make_unique<CStairExpression>(&definition, x);
  node->y = std::make_unique<CStairExpression>(&definition, y);
  node->id = definition.TakeId();
  definition.nodes.push_back(std::move(node));
  return definition.nodes.back().get();
}

// A secondary node of method FREE at (x, y).
inline CStairLot* AddLot(CStairDefinition& definition, const char* name, double x, double y) {
  auto lot = std::make_unique<CStairLot>(&definition);
  std::strcpy(lot->name, name);
  lot->method = STAIR_LOT_FREE;
  lot->first = std::make_unique<CStairExpression>(&definition, std::to_string(x).c_str());
  lot->second = std::make_unique<CStairExpression>(&definition, std::to_string(y).c_str());
  lot->id = definition.TakeId();
  definition.secondaryNodes.push_back(std::move(lot));
  return definition.secondaryNodes.back().get();
}

}  // namespace stairtest
