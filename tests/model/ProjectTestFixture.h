// What the project tests share: the application's settings records and tables made fresh for each test, the drawing
// windows registered with the model, and small object classes of test kinds registered in the factory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/DesignSettings.h"
#include "model/DrawingWndHost.h"
#include "model/GeneralOptions.h"
#include "model/LayerTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "platform/testing/PlatformTest.h"
#include "shell/DrawingWnd.h"
#include "tests/model/ObjectTestWindow.h"
#include "tests/model/ProjectGlobals.h"

namespace orv::testing {

// The kinds the test objects are stored under: any kinds with a class will do.
inline constexpr int32_t kTestKindA = KIND_LINE;
inline constexpr int32_t kTestKindB = KIND_TEXT;

class ProjectTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    orv::testing::MakeProjectGlobals();
    RegisterObjectReader(kTestKindA, CTestObject::Read);
    RegisterObjectReader(kTestKindB, CTestObject::Read);
  }

  void TearDown() override {
    orv::testing::DropProjectGlobals();
    PlatformTest::TearDown();
  }

  // A test object of the kind in the window, with the points given and a handle from the project's counter.
  static CTestObject* AddObject(CDrawingWnd* window, int32_t kind, std::initializer_list<Point2D> points, int32_t own) {
    auto* object = new CTestObject(window, kind, static_cast<int32_t>(points.size()));
    int32_t i = 0;
    for (const Point2D& p : points) object->SetNodeXY(i++, p.x, p.y);
    object->AssignHandle();
    object->m_own = own;
    object->m_extents = {0, 0, 0, 0};
    bool first = true;
    for (const Point2D& p : points) {
      if (first) object->m_extents = {p.x, p.y, p.x, p.y};
      first = false;
      object->m_extents.minX = std::min(object->m_extents.minX, p.x);
      object->m_extents.minY = std::min(object->m_extents.minY, p.y);
      object->m_extents.maxX = std::max(object->m_extents.maxX, p.x);
      object->m_extents.maxY = std::max(object->m_extents.maxY, p.y);
    }
    window->GetObjectTable()->Add(object);
    return object;
  }
};

}  // namespace orv::testing
