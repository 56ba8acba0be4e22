// The section face list as objects fill it: groups, numbering, the lift of the base z, vertical and skew quads, loose
// segments, holes, band prisms, the ribs of a slab and the depth across the section.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "model/DrawObject.h"
#include "model/FaceList.h"

namespace {

// Fills a face list directly, with no window or drawing behind it, and compares the stored
// geometry with values worked out by hand. AddGroup opens the group that later faces go into, and
// m_baseZ is added to the heights as geometry is taken in, so each test sets it beforehand and
// reads lifted values from the vertices. Bands and ribs are stored as prisms of six faces, four
// sides and then two caps, and the tests index the faces by that order. The rib tests use a small
// stub object that supplies the outline, extents and direction line.
TEST(CFaceList, AQuadIsNumberedLiftedAndOwnedByTheCurrentGroup) {
  CFaceList list;
  list.m_baseZ = 3.0;
  EXPECT_EQ(list.AddGroup(), 1);
  CFacePolygon* face = list.AddQuad(Point2D{1, 2}, Point2D{4, 6}, 0, 2.5);
  ASSERT_EQ(face->m_vertices.size(), 4u);
  // The corners run along the bottom from the first point to the second and come back along the
  // top. With the base at 3, the heights 0 and 2.5 become 3 and 5.5.
  const Point3D expected[4] = {{1, 2, 3}, {4, 6, 3}, {4, 6, 5.5}, {1, 2, 5.5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(face->m_vertices[i].x, expected[i].x);
    EXPECT_DOUBLE_EQ(face->m_vertices[i].y, expected[i].y);
    EXPECT_DOUBLE_EQ(face->m_vertices[i].z, expected[i].z);
  }
  EXPECT_EQ(face->m_number, 1);
  EXPECT_EQ(face->m_owner, list.GetCurrentGroup());
  EXPECT_EQ(face->m_edgeFlags, std::vector<BYTE>(4, 1));
}

TEST(CFaceList, AGivenNumberStaysAndAnUnliftedFaceKeepsItsHeights) {
  CFaceList list;
  list.m_baseZ = 10;
  list.AddGroup();
  EXPECT_EQ(list.AddQuad(Point2D{0, 0}, Point2D{1, 0}, 0, 1, 77)->m_number, 77);
  std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(3);
  // If this face were lifted by the base of 10, the corner would end at 14; the false passed to
  // AddFace keeps it at 4.
  face->m_vertices[2].z = 4;
  CFacePolygon* added = list.AddFace(std::move(face), false);
  // The first automatic number is still 1, so the 77 given before it did not move the counter.
  EXPECT_EQ(added->m_number, 1);
  EXPECT_DOUBLE_EQ(added->m_vertices[2].z, 4);
  list.AddGroup();
  list.AddFace(CFacePolygon::Create(3), true);
  ASSERT_EQ(list.GetGroups().size(), 2u);
  EXPECT_EQ(list.GetGroups()[0]->m_faces.size(), 2u);
  EXPECT_EQ(list.GetGroups()[1]->m_faces.size(), 1u);
  EXPECT_EQ(list.GetGroups()[1]->m_hatchClass, 15);
  EXPECT_EQ(list.GetGroups()[1]->m_mergeClass, 15);
}

TEST(CFaceList, ANewFaceAndANewContourHaveTheirPointsAtTheOriginAndEveryEdgeDrawn) {
  // Zero is included because a face may start empty and grow by AddVertex, as the hole test below
  // does.
  for (int32_t n : {0, 1, 3, 5}) {
    std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(n);
    std::unique_ptr<CFaceContour> contour = CreateFaceContour(n);
    ASSERT_EQ(static_cast<size_t>(n), face->m_vertices.size());
    ASSERT_EQ(static_cast<size_t>(n), contour->m_points.size());
    EXPECT_EQ(std::vector<BYTE>(static_cast<size_t>(n), 1), face->m_edgeFlags);
    EXPECT_EQ(0, face->m_number);
    for (const std::vector<Point3D>* points : {&face->m_vertices, &contour->m_points})
      for (const Point3D& p : *points) {
        EXPECT_EQ(0.0, p.x) << n;
        EXPECT_EQ(0.0, p.y) << n;
        EXPECT_EQ(0.0, p.z) << n;
      }
    EXPECT_TRUE(contour->m_projected.empty());
    EXPECT_EQ(nullptr, contour->m_owner);
  }
}

TEST(CFaceList, ANewListTakesEveryKind) {
  CFaceList list;
  EXPECT_EQ(list.m_switches.columns, 1);
  EXPECT_EQ(list.m_switches.beams, 1);
  EXPECT_EQ(list.m_switches.foundations, 1);
  EXPECT_TRUE(list.GetGroups().empty());
}
TEST(CFaceList, AHoleIsLiftedWhenAttachedWithTheListAndNeverByTheFaceThatTakesItLater) {
  CFaceList list;
  list.m_baseZ = 2;
  // Created empty; each AddVertex adds an edge flag of 1 along with the point, so the two vectors
  // stay equally long.
  std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(0);
  for (const Point3D& p : {Point3D{0, 0, 1}, Point3D{4, 0, 1}, Point3D{4, 4, 1}}) face->AddVertex(p);
  EXPECT_EQ(face->m_edgeFlags, std::vector<BYTE>(3, 1));
  std::unique_ptr<CFaceContour> lifted = CreateFaceContour(2);
  lifted->m_points[1] = Point3D{1, 1, 1};
  std::unique_ptr<CFaceContour> kept = CreateFaceContour(1);
  kept->m_points[0].z = 1;
  // The face is about to be moved into the list, which then owns it; this pointer stays usable as
  // long as the list lives.
  CFacePolygon* raw = face.get();
  // Passing the list lifts the hole here, from 1 to 3. Passing null, as the next call does, leaves
  // the hole's heights alone.
  AddFaceContour(std::move(lifted), raw, &list);
  AddFaceContour(std::move(kept), raw, nullptr);
  // Lifts the outline only, from 1 to 3. If it lifted the holes as well, the first would end at 5
  // and the second at 3.
  list.AddFace(std::move(face), true);
  ASSERT_EQ(raw->m_holes.size(), 2u);
  EXPECT_EQ(raw->m_holes[0]->m_owner, raw);
  EXPECT_DOUBLE_EQ(raw->m_holes[0]->m_points[1].z, 3);
  EXPECT_DOUBLE_EQ(raw->m_holes[1]->m_points[0].z, 1);
  EXPECT_DOUBLE_EQ(raw->m_vertices[2].z, 3);
}

TEST(CFaceList, ABandPrismHangsFromTheBaseWithFourSidesAndTwoCaps) {
  CFaceList list;
  list.m_baseZ = 5;
  list.AddGroup();
  CLinkedList segments;
  segments.Append(new TaggedSegment{{{0, 0}, {4, 0}}, 0, 0});
  list.AddBandPrisms(&segments, 0.2, 0.3);
  // The test allocated the segment and frees it here, straight after the call, while the prisms
  // are still to be checked: their faces hold their own coordinates.
  delete static_cast<TaggedSegment*>(segments.RemoveHead());
  const auto& faces = list.GetCurrentGroup()->m_faces;
  ASSERT_EQ(faces.size(), 6u);
  double low = 1e9, high = -1e9, minY = 1e9, maxY = -1e9;
  for (const auto& face : faces)
    for (const Point3D& v : face->m_vertices) {
      low = std::min(low, v.z);
      high = std::max(high, v.z);
      minY = std::min(minY, v.y);
      maxY = std::max(maxY, v.y);
    }
  // The prism hangs down from the base: 5 - 0.3 = 4.7. The width of 0.2 is split evenly, 0.1 to
  // each side of the segment at y = 0.
  EXPECT_DOUBLE_EQ(low, 4.7);
  EXPECT_DOUBLE_EQ(high, 5);
  EXPECT_DOUBLE_EQ(minY, -0.1);
  EXPECT_DOUBLE_EQ(maxY, 0.1);
  for (size_t k : {4u, 5u}) EXPECT_EQ(faces[k]->m_vertices.size(), 4u);
}

TEST(CFaceList, NumbersComeInTurnAndAGivenNumberLeavesTheCounterAlone) {
  CFaceList list;
  list.AddGroup();
  // A number of 0 asks for the next automatic one. The four calls give first, first + 1, 7 and
  // first + 2.
  const int32_t first = list.AddQuad({0, 0}, {1, 0}, 0, 1, 0)->m_number;
  EXPECT_EQ(list.AddQuad({0, 0}, {1, 0}, 0, 1, 0)->m_number, first + 1);
  EXPECT_EQ(list.AddQuad({0, 0}, {1, 0}, 0, 1, 7)->m_number, 7);
  EXPECT_EQ(list.AddQuad({0, 0}, {1, 0}, 0, 1, 0)->m_number, first + 2);
  EXPECT_GT(first, 0);
}

TEST(CFaceList, ASkewQuadRunsUpOneEndAndDownTheOther) {
  CFaceList list;
  list.m_baseZ = 1;
  // The heights come in pairs, low and high at the first end, then low and high at the second. The
  // corners take them as low 0.1, low 0.3, high 0.4, high 0.2, each raised by the base of 1.
  CFacePolygon* face = list.AddSkewQuad({0, 0}, {2, 0}, 0.1, 0.2, 0.3, 0.4);
  const Point3D expected[4] = {{0, 0, 1.1}, {2, 0, 1.3}, {2, 0, 1.4}, {0, 0, 1.2}};
  ASSERT_EQ(face->m_vertices.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(face->m_vertices[i].x, expected[i].x);
    EXPECT_DOUBLE_EQ(face->m_vertices[i].z, expected[i].z);
  }
}

TEST(CFaceList, ALooseSegmentIsLiftedAndCounted) {
  CFaceList list;
  list.m_baseZ = 4;
  // The result is the number of segments held after the call. Both ends are lifted by 4, so a
  // slope is kept: 1 and 2 become 5 and 6.
  EXPECT_EQ(list.AddSegment(Segment3D{{0, 0, 1}, {1, 0, 2}}), 1);
  EXPECT_EQ(list.AddSegment(Segment3D{{0, 0, 0}, {1, 1, 0}}), 2);
  ASSERT_EQ(list.GetSegments().size(), 2u);
  EXPECT_DOUBLE_EQ(list.GetSegments()[0].p1.z, 5);
  EXPECT_DOUBLE_EQ(list.GetSegments()[0].p2.z, 6);
}

TEST(CFaceList, TheDepthOfAPointChangesSignWithTheViewingSide) {
  CFaceList list;
  list.m_viewDirection = {0, 1};
  const Point2D p{3, 2};
  const double depth = list.GetDepth(p);
  // Looking along (0, 1) the depth is the point's y; its x of 3 has no part in it.
  EXPECT_DOUBLE_EQ(depth, 2);
  list.m_viewDirection = {0, -1};
  EXPECT_DOUBLE_EQ(list.GetDepth(p), -depth);
}

TEST(CFaceList, ABandPrismHasItsCornersAroundTheSegmentAndCapsAtTheTopAndTheDepth) {
  CFaceList list;
  list.AddGroup();
  CLinkedList segments;
  segments.Append(new TaggedSegment{{{1, 2}, {1, 6}}, 0, 0});
  list.AddBandPrisms(&segments, 0.4, 0.5);
  delete static_cast<TaggedSegment*>(segments.RemoveHead());
  const auto& faces = list.GetCurrentGroup()->m_faces;
  ASSERT_EQ(faces.size(), 6u);
  for (size_t k : {4u, 5u}) {
    // Face 4 is the cap at the base, here 0, and face 5 the cap at the depth of 0.5 below it.
    const double z = k == 4 ? 0 : -0.5;
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Point3D& v : faces[k]->m_vertices) {
      EXPECT_DOUBLE_EQ(v.z, z);
      minX = std::min(minX, v.x);
      maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y);
      maxY = std::max(maxY, v.y);
    }
    // A width of 0.4 about x = 1 gives 0.8 to 1.2. Along its length the prism stops at the
    // segment's ends, 2 and 6, with nothing added.
    EXPECT_NEAR(minX, 0.8, 1e-9);
    EXPECT_NEAR(maxX, 1.2, 1e-9);
    EXPECT_NEAR(minY, 2, 1e-9);
    EXPECT_NEAR(maxY, 6, 1e-9);
  }
  for (size_t k = 0; k < 4; ++k) {
    // On each side face the first corner lies at the bottom and the third at the top.
    EXPECT_DOUBLE_EQ(faces[k]->m_vertices[0].z, -0.5);
    EXPECT_DOUBLE_EQ(faces[k]->m_vertices[2].z, 0);
  }
}

// A rectangular slab stand-in: its outline, extents and one rib line.
class CRibbedOutline : public CDrawObject {
 public:
  // The extents are written straight into the inherited member, as there is no window here to work
  // them out.
  CRibbedOutline(Line2D line, Box2D box) : CDrawObject(nullptr, 0), m_line(line) { m_extents = box; }
  CDrawObject* Clone() const override { return nullptr; }
  void Draw() override {}
  void Write(CBinaryFile*, CGpdFile*) override {}
  std::vector<Point2D> GetOutlinePoints() const override {
    return {{m_extents.minX, m_extents.minY}, {m_extents.maxX, m_extents.minY}, {m_extents.maxX, m_extents.maxY},
            {m_extents.minX, m_extents.maxY}};
  }
  // Answers with the same line whatever index is asked for.
  bool GetDirectionLine(int32_t, Line2D& line) const override {
    line = m_line;
    return true;
  }
  Line2D m_line;
};

// The y of each rib's centre, in the order the ribs were laid (six faces a rib, the caps last).
std::vector<double> RibCentres(const CFaceList& list) {
  std::vector<double> centres;
  const auto& faces = list.GetCurrentGroup()->m_faces;
  // Index 4 is the first cap of the first rib and each rib adds six faces, so the caps read are 4,
  // 10, 16 and so on. Halfway between the cap's lowest and highest y is the rib's centre, which
  // holds for ribs running along x.
  for (size_t k = 4; k < faces.size(); k += 6) {
    double low = 1e9, high = -1e9;
    for (const Point3D& v : faces[k]->m_vertices) {
      low = std::min(low, v.y);
      high = std::max(high, v.y);
    }
    centres.push_back((low + high) / 2);
  }
  return centres;
}

TEST(CFaceList, RibsGoOutFromTheirLineOnBothSidesEachSideItsFirstRowAlwaysLaid) {
  struct Case {
    const char* what;
    Line2D line;
    std::vector<double> centres;
  };
  // A 5 x 4 slab; ribs 0.1 wide with 0.5 between them, the first 0.6 from the line: centres 0.65 from it, then
  // every 0.6. Moving the line's c by +d moves y = -c to y = -c - d.
  const Case cases[] = {
      {"line across the middle", {0, 1, -2}, {1.35, 0.75, 0.15, 2.65, 3.25, 3.85}},
      {"line along the bottom edge", {0, 1, 0}, {0.65, 1.25, 1.85, 2.45, 3.05, 3.65}},
      {"line far below", {0, 1, 10}, {}},
  };
  for (const Case& c : cases) {
    CRibbedOutline slab(c.line, Box2D{0, 0, 5, 4});
    CFaceList list;
    list.AddGroup();
    // For the line y = 2 the downward side gives 1.35, 0.75 and 0.15 and stops before -0.45; the
    // upward side gives 2.65, 3.25 and 3.85 and stops before 4.45. For the line y = -10 both first
    // rows miss the slab, and the expected empty result shows that a side is not walked on until
    // it reaches it.
    list.AddRibs(&slab, 0, 0.6, 0.5, 0.1, 0.3);
    const std::vector<double> centres = RibCentres(list);
    ASSERT_EQ(centres.size(), c.centres.size()) << c.what;
    for (size_t i = 0; i < centres.size(); ++i) EXPECT_NEAR(centres[i], c.centres[i], 1e-9) << c.what << " " << i;
    EXPECT_EQ(list.GetCurrentGroup()->m_faces.size() % 6, 0u) << c.what;
  }
}

TEST(CFaceList, RibsThatCannotStepLayOneRowASide) {
  CRibbedOutline slab({0, 1, -2}, Box2D{0, 0, 5, 4});
  CFaceList list;
  list.AddGroup();
  // A gap of -0.1 plus a width of 0.1 makes a step of zero, which would repeat the same row for
  // ever. One row a side is laid instead, two in all.
  list.AddRibs(&slab, 0, 0.6, -0.1, 0.1, 0.3);
  EXPECT_EQ(RibCentres(list).size(), 2u);
}

}  // namespace
