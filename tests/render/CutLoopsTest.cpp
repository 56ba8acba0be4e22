// The cut outline of a section: a column's cut segments chained into one loop, forks left out, the loops a group
// may have, and concrete loops united where they touch while a wall stays apart.
#include "render/CutLoops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/render/SectionFixture.h"

namespace {

using sectiontest::AddBox;
using sectiontest::Prepare;
using sectiontest::Section;

// The shoelace formula.
double CutLoopArea(const std::vector<Point2D>& points) {
  double twice = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Point2D& a = points[i];
    const Point2D& b = points[(i + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

TEST(CutLoops, AColumnCutByAStraightLineGivesOneLoopOfFourPoints) {
  CSectionGenerator generator(Section({{-1, 0.2}, {1, 0.2}}), nullptr, SECTION_MODE_FORMWORK);
  CFaceGroup* column = AddBox(generator, 0, 0, 0.4, 0.4, 0, 3);
  Prepare(generator);
  ASSERT_TRUE(generator.ClipFaces());
  EXPECT_EQ(column->m_cutSegments.size(), 4u);
  CLoopBuilder::BuildLoops(*column);
  ASSERT_EQ(column->m_cutLoops.size(), 1u);
  const CCutLoop& loop = column->m_cutLoops[0];
  EXPECT_EQ(loop.m_class, 10);
  ASSERT_EQ(loop.m_points.size(), 4u);
  EXPECT_NEAR(CutLoopArea(loop.m_points), 0.4 * 3, 1e-9);
  for (const Point2D& p : loop.m_points) {
    EXPECT_TRUE(std::fabs(p.x) < 1e-9 || std::fabs(p.x - 0.4) < 1e-9) << p.x;
    EXPECT_TRUE(std::fabs(p.y) < 1e-9 || std::fabs(p.y - 3) < 1e-9) << p.y;
  }
}

// A square of four cut segments whose right side is there twice: both copies sit where chains fork and are left
// out, so the outline stays open on that side.
TEST(CutLoops, TwoIdenticalCutSegmentsAreBothLeftOut) {
  CFaceGroup group;
  group.m_hatchClass = 10;
  const Segment3D right{{1, 0, 0}, {1, 0, 1}};
  group.m_cutSegments = {{{0, 0, 0}, {1, 0, 0}}, right, right, {{1, 0, 1}, {0, 0, 1}}, {{0, 0, 1}, {0, 0, 0}}};
  CLoopBuilder::BuildLoops(group);
  size_t points = 0;
  for (const CCutLoop& loop : group.m_cutLoops) {
    points += loop.m_points.size();
    // No loop runs up the right side.
    for (size_t k = 0; k + 1 < loop.m_points.size(); ++k)
      EXPECT_FALSE(std::fabs(loop.m_points[k].x - 1) < 1e-9 && std::fabs(loop.m_points[k + 1].x - 1) < 1e-9);
  }
  EXPECT_EQ(group.m_cutLoops.size(), 2u);
  EXPECT_EQ(points, 5u);
}

// A hundred separate triangles in one group: eighty loops are built.
TEST(CutLoops, AGroupBuildsAtMostEightyLoops) {
  CFaceGroup group;
  for (int k = 0; k < 100; ++k) {
    const double x = 3.0 * k;
    const Point3D a{x, 0, 0}, b{x + 1, 0, 0}, c{x, 0, 1};
    group.m_cutSegments.push_back({a, b});
    group.m_cutSegments.push_back({b, c});
    group.m_cutSegments.push_back({c, a});
  }
  CLoopBuilder::BuildLoops(group);
  EXPECT_EQ(group.m_cutLoops.size(), 80u);
  for (const CCutLoop& loop : group.m_cutLoops) EXPECT_EQ(loop.m_points.size(), 3u);
}

// Concrete loops that share an edge become one loop without it, of the two areas together; a beam resting on a column
// too; a wall beside a column stays apart.
TEST(CutLoops, ConcreteLoopsUniteWhereTheyTouchAndWallsStayApart) {
  const struct {
    std::vector<Point2D> first, second;
    int32_t secondClass;
    size_t merged;
    double area;
  } cases[] = {
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, 10, 1, 2},
      {{{0, 0}, {0.4, 0}, {0.4, 3}, {0, 3}}, {{0.4, 2.5}, {4, 2.5}, {4, 3}, {0.4, 3}}, 10, 1, 1.2 + 1.8},
      {{{0, 0}, {0.4, 0}, {0.4, 3}, {0, 3}}, {{0.4, 0}, {4, 0}, {4, 3}, {0.4, 3}}, 20, 2, 1.2},
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{3, 0}, {4, 0}, {4, 1}, {3, 1}}, 10, 2, 1},
  };
  for (const auto& c : cases) {
    std::vector<CCutLoop> merged;
    CCutLoop first, second;
    first.m_points = c.first;
    first.m_class = 10;
    second.m_points = c.second;
    second.m_class = c.secondClass;
    MergeCutLoop(merged, first);
    MergeCutLoop(merged, second);
    ASSERT_EQ(merged.size(), c.merged) << c.second[1].x;
    EXPECT_NEAR(CutLoopArea(merged[0].m_points), c.area, 1e-9) << c.second[1].x;
    if (c.merged != 1) continue;
    // The shared stretch at x = 1 (or 0.4) is no edge of the union.
    const double shared = c.first[1].x;
    const std::vector<Point2D>& points = merged[0].m_points;
    for (size_t k = 0; k < points.size(); ++k) {
      const Point2D& a = points[k];
      const Point2D& b = points[(k + 1) % points.size()];
      const bool along = std::fabs(a.x - shared) < 1e-9 && std::fabs(b.x - shared) < 1e-9;
      EXPECT_FALSE(along && std::fabs(a.y - b.y) > 1e-9 && std::min(a.y, b.y) >= c.second[0].y - 1e-9);
    }
  }
}

}  // namespace
