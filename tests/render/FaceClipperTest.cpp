// Faces clipped at the section line: a rectangle crossed once, a bend of a stepped line inside a horizontal face,
// holes beyond, before and across the line, a face of more pieces than are kept, and loose lines cut at the line.
#include "render/FaceClipper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/render/SectionFixture.h"

namespace {

using sectiontest::AddFlat;
using sectiontest::Prepare;
using sectiontest::Section;

// Whether the face's vertices are these points, in some rotation of their order.
::testing::AssertionResult SameOutline(const CFacePolygon& face, std::vector<Point2D> expected) {
  const size_t n = face.m_vertices.size();
  if (n != expected.size()) return ::testing::AssertionFailure() << n << " vertices instead of " << expected.size();
  for (size_t start = 0; start < n; ++start) {
    for (bool reversed : {false, true}) {
      bool same = true;
      for (size_t k = 0; k < n && same; ++k) {
        const Point3D& v = face.m_vertices[reversed ? (start + n - k) % n : (start + k) % n];
        same = std::fabs(v.x - expected[k].x) < 1e-9 && std::fabs(v.y - expected[k].y) < 1e-9;
      }
      if (same) return ::testing::AssertionSuccess();
    }
  }
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  for (const Point3D& v : face.m_vertices) failure << "(" << v.x << ", " << v.y << ") ";
  return failure;
}

// The floor 4 × 4 at height 1, its corner at the origin so that the section co-ordinates are the plan's.
TEST(FaceClipper, ARectangleCrossedOnceGivesOneFaceOfFourVertices) {
  for (BYTE cut : {BYTE{1}, BYTE{0}}) {
    SCOPED_TRACE(static_cast<int>(cut));
    CSectionGenerator generator(Section({{-1, 2}, {5, 2}}), nullptr, SECTION_MODE_FORMWORK);
    CFacePolygon* face = AddFlat(generator, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 1);
    face->m_cut = cut;
    CFaceGroup* group = generator.GetCurrentGroup();
    Prepare(generator);
    ASSERT_TRUE(generator.ClipFaces());
    EXPECT_EQ(face->m_number, -1);
    ASSERT_EQ(group->m_faces.size(), 2u);
    const CFacePolygon& piece = *group->m_faces[1];
    EXPECT_TRUE(SameOutline(piece, {{4, 2}, {4, 4}, {0, 4}, {0, 2}}));
    EXPECT_GT(piece.m_number, 0);
    EXPECT_EQ(piece.m_owner, group);
    // The edge between the two crossings lies on the section plane.
    int hidden = 0;
    for (size_t k = 0; k < 4; ++k) {
      const Point3D& from = piece.m_vertices[(k + 3) % 4];
      const Point3D& to = piece.m_vertices[k];
      const bool onLine = std::fabs(from.y - 2) < 1e-9 && std::fabs(to.y - 2) < 1e-9;
      if (piece.m_edgeFlags[k] == 0) {
        ++hidden;
        EXPECT_TRUE(onLine);
      }
    }
    EXPECT_EQ(hidden, cut == 1 ? 1 : 0);
    ASSERT_EQ(group->m_cutSegments.size(), cut == 1 ? 1u : 0u);
    if (cut == 1) {
      const Segment3D& s = group->m_cutSegments[0];
      EXPECT_NEAR(std::min(s.p1.x, s.p2.x), 0, 1e-9);
      EXPECT_NEAR(std::max(s.p1.x, s.p2.x), 4, 1e-9);
      EXPECT_NEAR(s.p1.y, 2, 1e-9);
      EXPECT_NEAR(s.p1.z, 1, 1e-9);
    }
  }
}

// A stepped line whose jog lies inside the floor: the piece turns at the bends, corners of kind 0.
TEST(FaceClipper, ABendInsideAHorizontalFaceBecomesAVertex) {
  CSectionGenerator generator(Section({{-1, 1}, {2, 1}, {2, 3}, {5, 3}}), nullptr, SECTION_MODE_FORMWORK);
  CFacePolygon* face = AddFlat(generator, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 1);
  CFaceGroup* group = generator.GetCurrentGroup();
  Prepare(generator);
  CFaceClipper clipper(*face, *group, generator);
  clipper.Run();
  ASSERT_EQ(clipper.Pieces().size(), 1u);
  EXPECT_TRUE(SameOutline(*clipper.Pieces()[0], {{0, 1}, {2, 1}, {2, 3}, {4, 3}, {4, 4}, {0, 4}}));
  int bends = 0;
  for (const CFaceClipper::Corner& c : clipper.Corners())
    if (c.kind == CORNER_BEND) {
      ++bends;
      EXPECT_NEAR(c.position.x, 2, 1e-9);
      EXPECT_NEAR(c.position.z, 1, 1e-9);
    }
  EXPECT_EQ(bends, 2);
  // The edges along the line's two stretches are cut segments; the jog's edge is the bend cuts' to give.
  EXPECT_EQ(group->m_cutSegments.size(), 2u);
}

// Holes: one beyond the line stays a hole of the piece, one before it goes, one across it joins the outline.
TEST(FaceClipper, HolesBeyondBeforeAndAcrossTheLine) {
  CSectionGenerator generator(Section({{-1, 2}, {9, 2}}), nullptr, SECTION_MODE_FORMWORK);
  CFacePolygon* face = AddFlat(generator, {{0, 0}, {8, 0}, {8, 4}, {0, 4}}, 1,
                               {{{1, 3}, {2, 3}, {2, 3.5}, {1, 3.5}},    // beyond
                                {{3, 0.5}, {4, 0.5}, {4, 1}, {3, 1}},    // before
                                {{5, 1}, {6, 1}, {6, 3}, {5, 3}}});      // across
  CFaceGroup* group = generator.GetCurrentGroup();
  Prepare(generator);
  CFaceClipper clipper(*face, *group, generator);
  clipper.Run();
  ASSERT_EQ(clipper.Pieces().size(), 1u);
  const CFacePolygon& piece = *clipper.Pieces()[0];
  EXPECT_TRUE(SameOutline(piece, {{0, 2}, {5, 2}, {5, 3}, {6, 3}, {6, 2}, {8, 2}, {8, 4}, {0, 4}}));
  ASSERT_EQ(piece.m_holes.size(), 1u);
  EXPECT_EQ(piece.m_holes[0]->m_points.size(), 4u);
  EXPECT_NEAR(piece.m_holes[0]->m_points[0].x, 1, 1e-9);
  EXPECT_NEAR(piece.m_holes[0]->m_points[0].y, 3, 1e-9);
  EXPECT_EQ(piece.m_holes[0]->m_owner, &piece);
  // The line's two stretches of material are cut segments; the hole's gap between them is not.
  EXPECT_EQ(group->m_cutSegments.size(), 2u);
}

// A comb of 100 teeth across the line: 100 pieces would be traced, 80 are kept.
TEST(FaceClipper, AFaceKeepsAtMostEightyPieces) {
  std::vector<Point2D> comb = {{0, 0}, {200, 0}};
  for (int k = 99; k >= 0; --k) {
    comb.push_back({2 * k + 1.5, 0.5});
    comb.push_back({2 * k + 1.5, 2});
    comb.push_back({2 * k + 0.5, 2});
    comb.push_back({2 * k + 0.5, 0.5});
  }
  CSectionGenerator generator(Section({{-1, 1}, {201, 1}}), nullptr, SECTION_MODE_FORMWORK);
  CFacePolygon* face = AddFlat(generator, comb, 0);
  CFaceGroup* group = generator.GetCurrentGroup();
  Prepare(generator);
  CFaceClipper clipper(*face, *group, generator);
  clipper.Run();
  EXPECT_EQ(clipper.Pieces().size(), 80u);
  EXPECT_EQ(group->m_faces.size(), 81u);
  for (const CFacePolygon* piece : clipper.Pieces()) EXPECT_EQ(piece->m_vertices.size(), 4u);
}

// Loose lines: kept whole beyond the line, dropped before it, cut at the first profile plane they meet.
TEST(FaceClipper, LooseLinesAreCutAtTheFirstPlaneTheyMeet) {
  CSectionGenerator generator(Section({{0, 0}, {4, 0}, {4, 2}, {8, 2}}), nullptr, SECTION_MODE_FORMWORK);
  AddFlat(generator, {{0, -1}, {8, -1}, {8, 4}, {0, 4}}, 0);
  generator.Transform();
  const Point2D shift = generator.Shift();
  auto at = [&](double x, double y, double z) { return Point3D{x - shift.x, y - shift.y, z}; };
  const struct {
    Segment3D segment;
    bool kept;
    Segment3D expected;
  } cases[] = {
      {{at(1, 1, 0), at(3, 1, 2)}, true, {at(1, 1, 0), at(3, 1, 2)}},        // beyond
      {{at(1, -1, 0), at(6, 1, 0)}, false, {}},                               // before
      {{at(1, 1, 0), at(1, -1, 0)}, true, {at(1, 1, 0), at(1, 0, 0)}},       // across the first stretch
      {{at(5, 1.5, 0), at(3, 1, 0)}, true, {at(4, 1.25, 0), at(3, 1, 0)}},   // across the jog
  };
  for (const auto& c : cases) {
    Segment3D out{};
    const bool kept = ClipLooseSegment(c.segment, generator, out);
    EXPECT_EQ(kept, c.kept) << c.segment.p1.x;
    if (!kept || !c.kept) continue;
    for (const auto& [actual, expected] : {std::pair{out.p1, c.expected.p1}, std::pair{out.p2, c.expected.p2}}) {
      EXPECT_NEAR(actual.x, expected.x, 1e-9);
      EXPECT_NEAR(actual.y, expected.y, 1e-9);
      EXPECT_NEAR(actual.z, expected.z, 1e-9);
    }
  }
}

}  // namespace
