// What the wall tests share: stacks of wall-like columns, one per storey, whose height makes them slender or not.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "structure/Column.h"
#include "tests/structure/ColumnFixture.h"

namespace orv::testing {

class WallStackTest : public ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    g_designSettings->m_project.m_rigidBasementStorey = -100;
  }
  // Storeys of 3 m from level 0 up, each plan with a wall-like column 4 m long and t thick at (0, 0); the lowest
  // first.
  std::vector<CColumn*> Build(int32_t storeys, double t) {
    for (int32_t i = 1; i < storeys; ++i) {
      std::string name = "K";
      name += std::to_string(i);
      AddStorey(name.c_str());
    }
    std::vector<CColumn*> walls;
    const int32_t count = project_->GetStoryCount();
    for (int32_t i = 0; i < count; ++i) {
      CStory* story = project_->GetStory(count - 1 - i);
      story->m_elevation = 3.0 * i;
      story->m_height = 3.0;
      plan_ = story->GetWindow();
      walls.push_back(AddRectangle({0, 0}, 4.0, t, 0, 0));
    }
    return walls;
  }
};

}  // namespace orv::testing
