// Geometry on drawing objects: crossings of lines, arcs and circles, their prolonged crossings, families of
// parallel lines across an outline (and the steps that cannot lay one), and the overlap of two segments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/Clipping.h"
#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"
#include "model/DrawObjectGeometry.h"
#include "model/ObjectKinds.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/DraftingTestKinds.h"
#include "tests/model/ModelTestWindow.h"

using orv::testing::CTestDrafting;
using orv::testing::ModelTestWindow;

namespace {

// A slab's outline, extents and two direction lines.
class CTestSlab : public CDrawObject {
 public:
  // The base starts with no points, so AppendNodePoint alone sets the point count; four outline
  // points give an object of four points, all at height 0.
  CTestSlab(CDrawingWndModel* window, std::vector<Point2D> outline, Line2D direction) : CDrawObject(window, 0) {
    SetKind(KIND_SLAB);
    for (const Point2D& p : outline) AppendNodePoint(p.x, p.y, 0);
    // The box starts inside out, so the first point replaces all four limits and later ones can
    // only widen it. The slab of the line tests ends at (-5, 0) to (5, 4); an empty outline would
    // leave the box inverted.
    m_extents = Box2D{1e300, 1e300, -1e300, -1e300};
    for (const Point2D& p : outline) {
      m_extents.minX = std::min(m_extents.minX, p.x);
      m_extents.minY = std::min(m_extents.minY, p.y);
      m_extents.maxX = std::max(m_extents.maxX, p.x);
      m_extents.maxY = std::max(m_extents.maxY, p.y);
    }
    m_direction = direction;
  }
  CDrawObject* Clone() const override { return nullptr; }
  // Only index 0 has a direction line. Another index returns false and leaves the caller's line
  // untouched, which is how a test asks for a direction the slab lacks.
  bool GetDirectionLine(int32_t which, Line2D& line) const override {
    if (which != 0) return false;
    line = m_direction;
    return true;
  }
  Line2D m_direction;
};

// Points found by the intersection calls gather in one buffer that the calls reach through its
// address, so results carry over from call to call until Clear empties it. A test that expects a
// fresh count has to clear first, unless the count is already zero.
class DrawObjectGeometry : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_unique<ModelTestWindow>();
  }
  // The objects were built with a pointer to the window, so they go before it, and the window goes
  // before the base fixture is torn down. Freeing a null buffer is allowed, so a test that found
  // nothing needs no special case.
  void TearDown() override {
    std::free(points);
    objects.clear();
    window.reset();
    PlatformTest::TearDown();
  }

  CTestDrafting* Line(Point2D a, Point2D b) {
    auto* line = Keep(new CTestDrafting(window.get(), KIND_LINE, 2));
    line->SetNodeXY(0, a.x, a.y);
    line->SetNodeXY(1, b.x, b.y);
    return line;
  }
  CTestDrafting* Circle(Point2D centre, double radius) {
    auto* circle = Keep(new CTestDrafting(window.get(), KIND_CIRCLE, 2));
    circle->SetNodeXY(0, centre.x, centre.y);
    circle->radius = radius;
    return circle;
  }
  CTestDrafting* Arc(Point2D centre, double radius, double start, double end) {
    auto* arc = Keep(new CTestDrafting(window.get(), KIND_ARC, 4));
    arc->SetNodeXY(3, centre.x, centre.y);
    arc->SetArcValues(radius, start, end);
    return arc;
  }
  // Takes ownership of the object and hands the same pointer back, which stays valid until
  // TearDown clears the list.
  CTestDrafting* Keep(CTestDrafting* object) {
    objects.emplace_back(object);
    return object;
  }
  void ExpectPoints(std::vector<Point2D> expected) {
    // A failed ASSERT leaves this helper before the loop can read past the expected points. It
    // does not end the calling test, which goes on to its next statement.
    ASSERT_EQ(count, static_cast<int>(expected.size()));
    for (int i = 0; i < count; ++i) {
      EXPECT_NEAR(points[i].x, expected[static_cast<size_t>(i)].x, GEOM_EPS) << i;
      EXPECT_NEAR(points[i].y, expected[static_cast<size_t>(i)].y, GEOM_EPS) << i;
    }
  }
  // The pointer and the count are reset together, so the next intersection starts from an empty
  // buffer and TearDown does not free the old one twice.
  void Clear() {
    std::free(points);
    points = nullptr;
    count = 0;
  }

  std::unique_ptr<ModelTestWindow> window;
  std::vector<std::unique_ptr<CTestDrafting>> objects;
  Point2D* points = nullptr;
  int count = 0;
};

// Crossings

TEST_F(DrawObjectGeometry, LinesCrossOnceAndAPointAlreadyFoundIsNotAddedAgain) {
  CTestDrafting* a = Line({0, 0}, {4, 4});
  CTestDrafting* b = Line({0, 4}, {4, 0});
  IntersectDrawObjects(a, b, &points, &count);
  ExpectPoints({{2, 2}});
  // The buffer is deliberately not cleared: the swapped pair yields (2, 2) again, and the count
  // has to stay at 1.
  IntersectDrawObjects(b, a, &points, &count);
  ExpectPoints({{2, 2}});
}

TEST_F(DrawObjectGeometry, EveryPairOfLinesArcsAndCirclesIsIntersectedInEitherOrder) {
  struct Case {
    const char* what;
    CTestDrafting* o1;
    CTestDrafting* o2;
    int found;
  };
  // At y = 0.5 the line meets the unit circle at x = ±sqrt(0.75), about ±0.866. Both points lie on
  // the upper half, hence two hits for the upper arc and none for the lower.
  CTestDrafting* line = Line({-2, 0.5}, {2, 0.5});
  CTestDrafting* circle = Circle({0, 0}, 1);
  CTestDrafting* upper = Arc({0, 0}, 1, 0, 180);
  CTestDrafting* lower = Arc({0, 0}, 1, 180, 360);
  // The unit circles about (0, 0) and (1, 0) cross at (0.5, ±0.866). An upper arc keeps just the
  // upper crossing, so the pairs with such an arc expect 1.
  CTestDrafting* shifted = Circle({1, 0}, 1);
  CTestDrafting* shiftedUpper = Arc({1, 0}, 1, 0, 180);
  const Case cases[] = {
      {"line and circle", line, circle, 2},        {"circle and line", circle, line, 2},
      {"line and upper arc", line, upper, 2},      {"lower arc and line", lower, line, 0},
      {"circle and circle", circle, shifted, 2},   {"circle and arc", circle, shiftedUpper, 1},
      {"arc and circle", shiftedUpper, circle, 1}, {"arc and arc", upper, shiftedUpper, 1},
  };
  for (const Case& c : cases) {
    Clear();
    IntersectDrawObjects(c.o1, c.o2, &points, &count);
    EXPECT_EQ(count, c.found) << c.what;
  }
  Clear();
  CTestDrafting* text = Keep(new CTestDrafting(window.get(), KIND_TEXT, 2));
  IntersectDrawObjects(line, text, &points, &count);
  EXPECT_EQ(count, 0);
}

TEST_F(DrawObjectGeometry, AProlongedLineMeetsWhatLiesBeyondItsEnds) {
  CTestDrafting* shortLine = Line({0, 0}, {1, 0});
  CTestDrafting* longLine = Line({0, 0}, {4, 0});
  CTestDrafting* upright = Line({3, -1}, {3, 1});
  // The first argument is the one prolonged. The upright stands at x = 3, beyond the short line's
  // end at x = 1, and is met at (3, 0).
  IntersectExtension(shortLine, upright, &points, &count);
  ExpectPoints({{3, 0}});
  Clear();
  // Here (3, 0) already lies on the line from 0 to 4, so it is an ordinary crossing and not one
  // gained by prolonging.
  IntersectExtension(longLine, upright, &points, &count);
  EXPECT_EQ(count, 0);

  // The circle about (5, 0) is met twice ahead of the short line; the one about (0.5, 0) also on the line itself.
  CTestDrafting* ahead = Circle({5, 0}, 1);
  IntersectExtension(shortLine, ahead, &points, &count);
  ExpectPoints({{4, 0}, {6, 0}});
  Clear();
  IntersectExtension(shortLine, Circle({0.5, 0}, 1), &points, &count);
  // One point lies before the start at x = 0 and the other past the end at x = 1, so the line is
  // prolonged both ways.
  ExpectPoints({{-0.5, 0}, {1.5, 0}});

  Clear();
  IntersectExtension(Line({2, 2}, {2, 2}), upright, &points, &count);  // no direction to prolong
  EXPECT_EQ(count, 0);
  IntersectExtension(ahead, shortLine, &points, &count);  // a circle has nothing to prolong
  EXPECT_EQ(count, 0);
}

TEST_F(DrawObjectGeometry, AProlongedArcMeetsOnlyBeyondItsSpan) {
  CTestDrafting* upper = Arc({0, 0}, 1, 0, 180);
  // The line y = -0.5 meets the full circle at 210 and 330 degrees, both outside the arc's span of
  // 0 to 180.
  IntersectExtension(upper, Line({-2, -0.5}, {2, -0.5}), &points, &count);
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(points[0].y, -0.5, GEOM_EPS);
  Clear();
  IntersectExtension(upper, Line({-2, 0.5}, {2, 0.5}), &points, &count);
  EXPECT_EQ(count, 0);
  // Circles of radius 1 about (0, 0) and (0, -1) cross where y = -0.5, again on the missing half
  // of the arc.
  IntersectExtension(upper, Circle({0, -1}, 1), &points, &count);
  ExpectPoints({{-std::sqrt(0.75), -0.5}, {std::sqrt(0.75), -0.5}});
}

// Line families

class ParallelLines : public DrawObjectGeometry {
 protected:
  void SetUp() override {
    DrawObjectGeometry::SetUp();
    list = CLinkedList::Create();
    slab = std::make_unique<CTestSlab>(window.get(), std::vector<Point2D>{{-5, 0}, {5, 0}, {5, 4}, {-5, 4}},
                                       Line2D{1, 0, 0});
  }
  // The list holds bare pointers, so the segments are deleted before the list is freed. The slab
  // goes before the base TearDown destroys the window it was built with.
  void TearDown() override {
    while (list->GetCount() > 0) delete static_cast<TaggedSegment*>(list->RemoveHead());
    list->Free();
    slab.reset();
    DrawObjectGeometry::TearDown();
  }
  TaggedSegment* At(int32_t i) { return static_cast<TaggedSegment*>(list->GetAt(i)); }

  CLinkedList* list = nullptr;
  std::unique_ptr<CTestSlab> slab;
};

TEST_F(ParallelLines, TheFamilyStepsOutToBothSidesAndNumbersItsLines) {
  // The first line lies 0.5 from x = 0 and the step is 1 + 0 = 1, so each side has lines at 0.5,
  // 1.5, 2.5, 3.5 and 4.5 before the outline ends at 5. The values -2 and 3 are the line numbers
  // to tag.
  GenerateParallelLinesInOutline(slab.get(), 0, list, 0.5, 1, 0, -2, 3, false, false);
  ASSERT_EQ(list->GetCount(), 10);
  for (int32_t i = 0; i < 5; ++i) {
    TaggedSegment* first = At(i);
    EXPECT_NEAR(first->segment.p1.x, -0.5 - i, GEOM_EPS);
    EXPECT_NEAR(first->segment.p2.x, -0.5 - i, GEOM_EPS);
    EXPECT_NEAR(first->segment.p1.y, 0, GEOM_EPS);
    EXPECT_NEAR(first->segment.p2.y, 4, GEOM_EPS);
    EXPECT_EQ(first->index, -1 - i);
    EXPECT_EQ(first->tag, first->index == -2 ? 1 : 0);
    TaggedSegment* second = At(5 + i);
    EXPECT_NEAR(second->segment.p1.x, 0.5 + i, GEOM_EPS);
    EXPECT_EQ(second->index, 1 + i);
    EXPECT_EQ(second->tag, second->index == 3 ? 1 : 0);
  }
}

TEST_F(ParallelLines, PairsAddAPartnerFurtherOutAndTheListIsEmptiedFirst) {
  // This leftover with index 7 lets the last loop show that old entries are gone.
  list->Append(new TaggedSegment{{{9, 9}, {9, 9}}, 7, 7});
  GenerateParallelLinesInOutline(slab.get(), 0, list, 0.5, 1.5, 0.5, 0, 0, false, true);
  // Lines at 0.5 + 2m and their partners at 1 + 2m on each side: 0.5, 1, 2.5, 3, 4.5 (5 lies on the outline edge).
  ASSERT_GE(list->GetCount(), 10);
  EXPECT_NEAR(At(0)->segment.p1.x, -0.5, GEOM_EPS);
  EXPECT_NEAR(At(1)->segment.p1.x, -1.0, GEOM_EPS);
  // A partner shares its line's number: the line at -0.5 and its partner at -1 form pair -1.
  EXPECT_EQ(At(1)->index, -1);
  EXPECT_NEAR(At(2)->segment.p1.x, -2.5, GEOM_EPS);
  for (int32_t i = 0; i < list->GetCount(); ++i) EXPECT_NE(At(i)->index, 7);
}

TEST_F(ParallelLines, StepsThatCannotMoveTheLineGiveNoLinesInsteadOfLoopingForever) {
  struct Case {
    const char* what;
    Line2D direction;
    double b, c, d;
    bool nudge;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The case with 1e20 fails by rounding: doubles of that size lie 16384 apart, so adding a step
  // of 1 gives the same number back.
  const Case cases[] = {
      {"c + d of zero", {1, 0, 0}, 0.5, 0, 0, false},
      {"c + d of zero, nudged", {1, 0, 0}, 0.5, 1, -1, true},
      {"a step below the tolerance", {1, 0, 0}, 0.5, 1e-7, 0, false},
      {"a step lost in the line's magnitude", {1, 0, 1e20}, 0.5, 1, 0, false},
      {"a step that is not a number", {1, 0, 0}, 0.5, nan, 0, false},
      {"an infinite step", {1, 0, 0}, 0.5, inf, 0, false},
      {"an infinite offset", {1, 0, 0}, inf, 1, 0, false},
  };
  for (const Case& c : cases) {
    // A leftover entry is put in for each case, so a count of 0 also proves that the list is
    // emptied when no line can be laid.
    list->Append(new TaggedSegment{{{9, 9}, {9, 9}}, 7, 7});
    slab->m_direction = c.direction;
    GenerateParallelLinesInOutline(slab.get(), 0, list, c.b, c.c, c.d, 0, 0, c.nudge, false);
    EXPECT_EQ(list->GetCount(), 0) << c.what;
  }
}

TEST_F(ParallelLines, AnObjectWithoutThatDirectionLineGivesNoLines) {
  GenerateParallelLinesInOutline(slab.get(), 1, list, 0.5, 1, 0, 0, 0, false, false);
  EXPECT_EQ(list->GetCount(), 0);
}

// Overlaps

TEST_F(DrawObjectGeometry, OverlapLengthOfNearlyCollinearSegments) {
  struct Case {
    Point2D a, b;
    Segment2D other;
    double length;
  };
  // The first pair shares x from 2 to 4. The third is 0.01 apart and still counts as collinear.
  // The last runs the opposite way and covers the whole first segment, so the result is that
  // segment's length, sqrt(32).
  const Case cases[] = {
      {{0, 0}, {4, 0}, {{2, 0}, {6, 0}}, 2},
      {{0, 0}, {1, 0}, {{2, 0}, {3, 0}}, 0},
      {{0, 0}, {4, 0}, {{1, 0.01}, {3, 0.01}}, 2},
      {{0, 0}, {4, 4}, {{5, 5}, {-1, -1}}, std::sqrt(32.0)},
  };
  for (const Case& c : cases) EXPECT_NEAR(SegmentOverlapLength(Line(c.a, c.b), c.other), c.length, 1e-6);
  // A circle gives no segment, so the overlap is exactly 0.
  EXPECT_EQ(SegmentOverlapLength(Circle({0, 0}, 1), {{0, 0}, {1, 0}}), 0);
}

}  // namespace
