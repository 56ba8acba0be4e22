// The member geometry services: the cosine between two segments, and re-homing an object in another window.
#include <gtest/gtest.h>

#include <cmath>

#include "model/DrawObject.h"
#include "structure/MemberGeometry.h"
#include "tests/model/ModelTestWindow.h"

TEST(MemberGeometry, SegmentCosineIsTheCosineOfTheAngleBetweenTheDirections) {
  struct Case {
    Segment2D a, b;
    double cosine;
  };
  const Case cases[] = {
      {{{0, 0}, {2, 0}}, {{5, 5}, {6, 5}}, 1.0},
      {{{0, 0}, {2, 0}}, {{5, 5}, {4, 5}}, -1.0},
      {{{0, 0}, {2, 0}}, {{0, 0}, {0, 3}}, 0.0},
      {{{0, 0}, {1, 1}}, {{0, 0}, {4, 0}}, std::sqrt(0.5)},
      {{{1, 1}, {1, -2}}, {{0, 0}, {-3, -3}}, std::sqrt(0.5)},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.cosine, SegmentCosine(c.a, c.b), 1e-12);
}

namespace {

class PlainObject : public CDrawObject {
 public:
  explicit PlainObject(CDrawingWndModel* window) : CDrawObject(window, 1) {}
  CDrawObject* Clone() const override { return new PlainObject(m_window); }
};

}  // namespace

TEST(MemberGeometry, AnObjectTakesTheWindowItIsGiven) {
  orv::testing::ModelTestWindow first, second;
  PlainObject object(&first);
  SetObjectWindow(&object, &second);
  EXPECT_EQ(object.GetWindow(), &second);
  SetObjectWindow(nullptr, &second);  // nothing to re-home
}
