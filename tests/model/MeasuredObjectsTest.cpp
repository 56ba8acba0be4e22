// Objects of the member and drafting kinds measured through the measuring devices: extents, pick distances and
// hit tests against values worked out by hand, and a layer switched on for one pass.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/MeasuringDevice.h"
#include "model/ObjectKinds.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/DraftingTestKinds.h"
#include "tests/model/ModelTestWindow.h"

using orv::testing::CTestColumn;
using orv::testing::CTestDrafting;
using orv::testing::CTestMember;
using orv::testing::ModelTestWindow;

namespace {

class MeasuredObjects : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_unique<ModelTestWindow>();
  }
  void TearDown() override {
    window.reset();
    PlatformTest::TearDown();
  }
  template <typename T>
  T* Add(T* object) {
    window->m_objects->Add(object);
    return object;
  }
  void ExpectBox(const Box2D& box, double minX, double minY, double maxX, double maxY) {
    EXPECT_NEAR(box.minX, minX, 1e-6);
    EXPECT_NEAR(box.minY, minY, 1e-6);
    EXPECT_NEAR(box.maxX, maxX, 1e-6);
    EXPECT_NEAR(box.maxY, maxY, 1e-6);
  }

  std::unique_ptr<ModelTestWindow> window;
};

TEST_F(MeasuredObjects, ExtentsAreThoseOfWhatEachObjectDraws) {
  auto* column = Add(new CTestColumn(window.get(), {2, 3}, 0.5));
  column->RecomputeExtent();
  ExpectBox(column->m_extents, 1.5, 2.5, 2.5, 3.5);

  auto* circle = Add(new CTestDrafting(window.get(), KIND_CIRCLE, 2));
  circle->SetNodeXY(0, -1, 1);
  circle->radius = 2;
  circle->RecomputeExtent();
  ExpectBox(circle->m_extents, -3, -1, 1, 3);

  // A quarter arc of radius 2 about (5, 0) from 0 to 90 degrees spans (5, 0) to (7, 2).
  auto* arc = Add(new CTestDrafting(window.get(), KIND_ARC, 4));
  arc->SetNodeXY(3, 5, 0);
  arc->SetArcValues(2, 0, 90);
  arc->RecomputeExtent();
  ExpectBox(arc->m_extents, 5, 0, 7, 2);

  // The window's extents grew to hold all three (from its starting box at the origin).
  ExpectBox(window->m_extents, -3, -1, 7, 3.5);
}

TEST_F(MeasuredObjects, PickDistancesAndHitTestsAgreeWithTheGeometry) {
  auto* beam = Add(new CTestMember(window.get(), KIND_BEAM, {0, 0}, {4, 0}, 0.3));
  auto* column = Add(new CTestColumn(window.get(), {10, 0}, 0.5));
  auto* circle = Add(new CTestDrafting(window.get(), KIND_CIRCLE, 2));
  circle->SetNodeXY(0, 0, 10);
  circle->radius = 3;
  for (CDrawObject* object :
       {static_cast<CDrawObject*>(beam), static_cast<CDrawObject*>(column), static_cast<CDrawObject*>(circle)})
    object->RecomputeExtent();

  struct Case {
    const char* what;
    CDrawObject* object;
    Point2D at;
    double distance;
  };
  const Case cases[] = {
      {"beside the beam's axis", beam, {2, 0.3}, 0.3},     {"beyond the beam's end", beam, {7, 4}, 5},
      {"inside the column", column, {10.2, 0.1}, 0},       {"right of the column", column, {11.5, 0}, 1},
      {"off the column's corner", column, {13.5, 4.5}, 5}, {"inside the circle", circle, {0, 11}, 2},
      {"outside the circle", circle, {4, 13}, 2},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.object->PickDistance(c.at.x, c.at.y, false), c.distance, 1e-9) << c.what;

  // Hit tests: within the pick tolerance (0.1) of what is drawn, and inside the extents.
  EXPECT_TRUE(beam->HitTest(2, 0));
  EXPECT_FALSE(beam->HitTest(2, 0.3));
  EXPECT_FALSE(beam->HitTest(4.05, 0));  // within the tolerance of the end, but outside the extents
  EXPECT_TRUE(column->HitTest(10, 0));
  EXPECT_TRUE(circle->HitTest(0, 12.95));
  EXPECT_FALSE(circle->HitTest(0, 10));
}

TEST_F(MeasuredObjects, AShapeOnALayerThatIsOffIsPickedOnlyWhenThePassSwitchesTheLayerOn) {
  CLayer* off = window->m_layers.AddLayer("Kapali");
  off->m_on = 0;
  const auto drawLine = [this, off](bool switchOn) {
    CGraphicsDevice* device = window->GetDevice();
    device->SetLayer(off->m_id);
    if (switchOn) device->SetLayerOn(true);
    device->Line(0, 0, 4, 0);
  };
  EXPECT_EQ(MeasurePickDistance(window.get(), 2, 1, [&] { drawLine(false); }), FAR_VALUE);
  EXPECT_NEAR(MeasurePickDistance(window.get(), 2, 1, [&] { drawLine(true); }), 1, 1e-9);
  CGraphicsDevice device(window.get(), DEVICE_SCREEN);
  device.SetLayer(off->m_id);
  EXPECT_FALSE(device.IsLayerOn());
  device.SetLayerOn(true);
  EXPECT_TRUE(device.IsLayerOn());
  device.SetLayer(off->m_id);  // the next layer chosen counts again
  EXPECT_FALSE(device.IsLayerOn());
}

}  // namespace
