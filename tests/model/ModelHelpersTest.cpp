// The model helpers: kinds and priorities, duplicate search, end pairs and end columns, member centre lines,
// outline crossings, centroids (degenerate ones too), polygon intersections, line types and the creators of lines,
// circles, arcs, texts and hatches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ShellServices.h"
#include "model/DrawingTables.h"
#include "model/ModelGeometry.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "model/TextItem.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/DraftingTestKinds.h"
#include "tests/model/ModelTestServices.h"
#include "tests/model/ModelTestWindow.h"
#include "tests/model/ProjectTestFixture.h"

using orv::testing::AddConnected;
using orv::testing::CTestAxis;
using orv::testing::CTestColumn;
using orv::testing::CTestDrafting;
using orv::testing::CTestMember;
using orv::testing::DraftingKinds;
using orv::testing::ModelTestWindow;

namespace {

// Exercises the model helper functions on small hand-made drawings and compares each result with
// values worked out by hand. The main fixture builds a test window and the drawing tables,
// publishes them through a global services pointer and registers the drafting classes; the
// creators and line type lookups depend on that setup, so it is undone in reverse. Two further
// fixtures supply real list controls with files on disk, and a project with storeys. Tests mostly
// run a table of cases through one helper, with the case text in the failure message.
constexpr double kModelHelpersTestEps = 1e-9;

class ModelHelpers : public orv::testing::PlatformTest {
 protected:
  // The base setup comes first, and the line type tables exist before the services that point to
  // them are published.
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_unique<ModelTestWindow>();
    lineTypes = CreateDrawingTables();
    services.lineTypes = lineTypes;
    // The helpers keep the address of this member, so a later change to services.lineTypes takes
    // effect at once; the line type test relies on that.
    SetModelServices(&services);
    // The creators can only make objects while this registration lives; one test resets it early
    // to show the failure path.
    kinds = std::make_unique<DraftingKinds>();
  }
  // Undoes SetUp in reverse. The kinds reset here may already be empty, which a unique_ptr allows.
  void TearDown() override {
    kinds.reset();
    window.reset();
    // The global pointer must be cleared before the fixture goes, because services is a member and
    // would leave it dangling.
    SetModelServices(nullptr);
    services.lineTypes = nullptr;
    FreeDrawingTables(lineTypes);
    PlatformTest::TearDown();
  }

  // Puts a new member into the window and connects it there. The 2 matches its two ends, which
  // tests then reach through GetNode(0) and GetNode(1).
  CTestMember* Member(int32_t kind, Point2D a, Point2D b, double width = 0.3) {
    return AddConnected(*window, new CTestMember(window.get(), kind, a, b, width), 2);
  }
  // Gives null both for a null object and for one of another class, so the null check after a
  // creator covers either failure.
  CTestDrafting* AsDrafting(CDrawObject* object) { return dynamic_cast<CTestDrafting*>(object); }

  std::unique_ptr<ModelTestWindow> window;
  DrawingTables* lineTypes = nullptr;
  orv::testing::CTestModelServices services;
  std::unique_ptr<DraftingKinds> kinds;
};

// Kinds

TEST_F(ModelHelpers, PriorityFollowsTheDesignKind) {
  struct Case {
    int32_t kind;
    int32_t subtype;
    int32_t priority;
  };
  // The subtype matters for the beam kind: a panel subtype lifts the priority from 5 to 6. For
  // slabs, subtypes 2 and 0 both give 3.
  const Case cases[] = {{KIND_BEAM, KIND_PANEL, 6},
                        {KIND_BEAM, KIND_BEAM, 5},
                        {KIND_SLAB, 2, 3},
                        {KIND_SLAB, 0, 3},
                        {KIND_COLUMN, 0, 7},
                        {KIND_NODE, 0, 1},
                        {46, 0, 1},
                        {KIND_AXIS, 0, 4},
                        {KIND_LABEL, 0, 1},
                        {KIND_LINE, 0, 5},
                        {KIND_DOOR_WINDOW, 0, 7},
                        {KIND_LOAD, 0, 6}};
  for (const Case& c : cases) {
    CTestMember object(window.get(), KIND_BEAM, {0, 0}, {1, 0}, 0.3);
    // The object stays the same C++ class throughout and only its kind and subtype change, so the
    // priority must come from those two fields.
    object.SetKind(c.kind);
    object.subtype = c.subtype;
    EXPECT_EQ(GetKindPriority(&object), c.priority) << c.kind << "/" << c.subtype;
  }
  CTestMember panel(window.get(), KIND_BEAM, {0, 0}, {1, 0}, 0.3);
  // A beam carrying the panel subtype is designed as a panel, which is also why its priority above
  // differs from a plain beam's.
  panel.subtype = KIND_PANEL;
  EXPECT_EQ(GetDesignKind(&panel), KIND_PANEL);
}

// Duplicates

TEST_F(ModelHelpers, DuplicateSearchFindsDuplicatesAndOnlyThem) {
  CTestMember* wall = Member(KIND_WALL, {0, 0}, {4, 0});
  CTestMember* otherWall = Member(KIND_WALL, {0, 1}, {4, 1});
  CTestMember* beam = Member(KIND_BEAM, {0, 0}, {4, 0});
  // The beam covers the same plan line as the first wall, so the search has to tell them apart by
  // kind and not by position alone.
  beam->m_elevation = 3;
  auto* column = AddConnected(*window, new CTestColumn(window.get(), {2, 2}, 0.2), 1);
  auto* axis = AddConnected(*window, new CTestAxis(window.get(), {0, 5}, {10, 5}), 0);

  struct Case {
    const char* what;
    // Candidates stay outside the window: the search only compares them with stored objects, and
    // the case frees them afterwards.
    std::unique_ptr<CDrawObject> candidate;
    CDrawObject* expected;
  };
  // The ends are swapped against the stored wall, so a match shows that the drawing direction does
  // not count.
  auto wallBackwards = std::make_unique<CTestMember>(window.get(), KIND_WALL, Point2D{4, 0}, Point2D{0, 0}, 0.3);
  auto wallElsewhere = std::make_unique<CTestMember>(window.get(), KIND_WALL, Point2D{0, 2}, Point2D{4, 2}, 0.3);
  auto beamSame = std::make_unique<CTestMember>(window.get(), KIND_BEAM, Point2D{4, 0}, Point2D{0, 0}, 0.3);
  beamSame->m_elevation = 3;
  auto beamHigher = std::make_unique<CTestMember>(window.get(), KIND_BEAM, Point2D{0, 0}, Point2D{4, 0}, 0.3);
  // Same ends and width as the stored beam but 0.5 higher, so the elevation alone must rule out a
  // match.
  beamHigher->m_elevation = 3.5;
  // Its size is 0.4 against the stored 0.2; the match rests on the origin, not on the size.
  auto columnSame = std::make_unique<CTestColumn>(window.get(), Point2D{2, 2}, 0.4);
  // Neither end coincides with the stored axis from (0, 5) to (10, 5), but both lie on y = 5. For
  // axes the shared line decides, not the ends.
  auto axisAlong = std::make_unique<CTestAxis>(window.get(), Point2D{-3, 5}, Point2D{1, 5});
  // Lies on the same ends as the stored wall and beam, yet must be reported as a duplicate of
  // neither.
  auto tieBeam = std::make_unique<CTestMember>(window.get(), KIND_TIE_BEAM, Point2D{0, 0}, Point2D{4, 0}, 0.3);

  std::vector<Case> cases;
  cases.push_back({"reversed wall", std::move(wallBackwards), wall});
  cases.push_back({"wall elsewhere", std::move(wallElsewhere), nullptr});
  cases.push_back({"beam at the same elevation", std::move(beamSame), beam});
  cases.push_back({"beam at another elevation", std::move(beamHigher), nullptr});
  cases.push_back({"column at the same origin", std::move(columnSame), column});
  cases.push_back({"axis on the same line", std::move(axisAlong), axis});
  cases.push_back({"a kind that never duplicates", std::move(tieBeam), nullptr});
  for (Case& c : cases) EXPECT_EQ(FindDuplicateObject(c.candidate.get(), window.get()), c.expected) << c.what;

  // An object is never its own duplicate.
  EXPECT_EQ(FindDuplicateObject(otherWall, window.get()), nullptr);
}

TEST_F(ModelHelpers, AddUnlessDuplicateAddsOnlyWhatIsNew) {
  CTestMember* wall = Member(KIND_WALL, {0, 0}, {4, 0});
  auto* copy = new CTestMember(window.get(), KIND_WALL, {4, 0}, {0, 0}, 0.3);
  // A non-null result is the object already present. The new one was then not taken over, so the
  // caller still owns it and has to delete it.
  EXPECT_EQ(AddUnlessDuplicate(copy, window.get()), wall);
  EXPECT_EQ(window->FindObject(copy->m_handle), nullptr);
  delete copy;
  auto* fresh = new CTestMember(window.get(), KIND_WALL, {0, 3}, {4, 3}, 0.3);
  // Null means no duplicate was found and the window now holds the object, so there is no delete
  // after this call.
  EXPECT_EQ(AddUnlessDuplicate(fresh, window.get()), nullptr);
  EXPECT_EQ(window->FindObject(fresh->m_handle), fresh);
}

// End pairs, end columns and names

TEST_F(ModelHelpers, EndPairsAreStoredForTheLinearKindsButEdgeKindsReadZero) {
  struct Case {
    int32_t kind;
    // The expected first value when reading back: 0.1 where the kind stores the pair, 0 where it
    // does not.
    double readX;
  };
  const Case cases[] = {
      {KIND_WALL, 0.1},           {KIND_BEAM, 0.1},         {KIND_TIE_BEAM, 0.1},     {KIND_STRIP_FOUNDATION, 0.1},
      {KIND_STRUCT_SLAB_EDGE, 0}, {KIND_ARCH_SLAB_EDGE, 0}, {KIND_RAFT_SLAB_EDGE, 0}, {KIND_LINE, 0}};
  for (const Case& c : cases) {
    CTestMember member(window.get(), c.kind, {0, 0}, {1, 0}, 0.3);
    SetEndPair(&member, 1, 0.1, -0.2);
    // Starting from 9 shows that the zeros for the edge kinds are really written and not left
    // over.
    double dx = 9, dy = 9;
    GetEndPair(&member, 1, &dx, &dy);
    EXPECT_EQ(dx, c.readX) << c.kind;
    EXPECT_EQ(dy, c.readX == 0 ? 0 : -0.2) << c.kind;
  }
}

TEST_F(ModelHelpers, TheColumnHoldingAMemberEndGivesItsNodeAndTheEndPair) {
  // The 0.25 is half the column's side: the outline runs from -0.25 to 0.25 in both directions, so
  // x = 0.25 below lies on its face.
  auto* column = AddConnected(*window, new CTestColumn(window.get(), {0, 0}, 0.25), 1);
  CTestMember* beam = Member(KIND_BEAM, {0.1, 0.05}, {4, 0});
  // The search has a side effect: besides returning the node id it stores the end's offset from
  // that node. Here that is (0.1, 0.05) - (0, 0), which GetEndPair then reads.
  EXPECT_EQ(FindEndColumnNode(beam, 0), column->GetNode(0)->GetId());
  double dx = 0, dy = 0;
  GetEndPair(beam, 0, &dx, &dy);
  EXPECT_NEAR(dx, 0.1, kModelHelpersTestEps);
  EXPECT_NEAR(dy, 0.05, kModelHelpersTestEps);
  // On the column's face counts too; outside gives 0 and a zero pair.
  beam->SetNodeXY(0, 0.25, 0.1);
  EXPECT_EQ(FindEndColumnNode(beam, 0), column->GetNode(0)->GetId());
  // The far end at (4, 0) is well outside the column, so the id is 0 and its stored pair becomes
  // zero.
  EXPECT_EQ(FindEndColumnNode(beam, 1), 0);
  GetEndPair(beam, 1, &dx, &dy);
  EXPECT_EQ(dx, 0);
}

// An end more than 100 m off the node of the column that holds it is tied to no column: no file could bring its
// offset back.
TEST_F(ModelHelpers, AColumnWhoseNodeStandsFurtherOffThanAnEndMayHoldsNoEnd) {
  // With a half side of 150 both beam ends lie within the outline, so only the distance limit can
  // reject one of them.
  auto* column = AddConnected(*window, new CTestColumn(window.get(), {0, 0}, 150), 1);
  CTestMember* beam = Member(KIND_BEAM, {99, -100}, {120, 0});
  // The limit applies to each coordinate and not to the straight distance: offsets 99 and -100
  // pass although the end is about 141 m away, and exactly 100 still counts.
  EXPECT_EQ(FindEndColumnNode(beam, 0), column->GetNode(0)->GetId());
  // The x offset of 120 exceeds the limit, so this end gets no column and its pair is cleared.
  EXPECT_EQ(FindEndColumnNode(beam, 1), 0);
  double dx = 9, dy = 9;
  GetEndPair(beam, 1, &dx, &dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

TEST_F(ModelHelpers, EndColumnAndAxisNamesComeFromTheMembersNodes) {
  auto* column = AddConnected(*window, new CTestColumn(window.get(), {0, 0}, 0.25), 1);
  column->SetEntityId("S12");
  CTestMember* beam = Member(KIND_BEAM, {0, 0}, {4, 0});
  char name[ENTITY_ID_SIZE];
  GetEndColumnName(beam, name, sizeof name, 0);
  EXPECT_STREQ(name, "S12");
  // No column holds the far end, so the buffer is overwritten with an empty string and the S12
  // from the call before does not remain.
  GetEndColumnName(beam, name, sizeof name, 1);
  EXPECT_STREQ(name, "");

  auto* across = new CTestAxis(window.get(), {0, -5}, {0, 5});
  across->SetEntityId("1");
  // Axis 1 is perpendicular to the beam, which runs along x; axis A keeps the beam's direction.
  across->SetPlanAngle(90);
  auto* along = new CTestAxis(window.get(), {-5, 0}, {5, 0});
  along->SetEntityId("A");
  window->m_objects->Add(across);
  window->m_objects->Add(along);
  // The crossing axis hangs on the beam's first node and the parallel one on its second. The
  // result A shows that direction decides and not which node comes first.
  beam->GetNode(0)->Attach(across);
  beam->GetNode(1)->Attach(along);
  GetMemberAxisName(beam, name, sizeof name);
  EXPECT_STREQ(name, "A");
}

// Member geometry

TEST_F(ModelHelpers, TheCentreLineRunsMidwayAcrossTheBand) {
  CTestMember member(window.get(), KIND_BEAM, {0, 0}, {4, 0}, 0.3);
  member.m_delta = 0.3;  // the band lies wholly left of the axis: y from 0 to 0.3
  Segment2D centre{};
  // The offset equals the full width, so the band reaches from y = 0 to y = 0.3 and its middle
  // lies at 0.3 / 2 = 0.15, along the whole length.
  MemberCentreLine(&member, centre);
  EXPECT_NEAR(centre.p1.x, 0, kModelHelpersTestEps);
  EXPECT_NEAR(centre.p1.y, 0.15, kModelHelpersTestEps);
  EXPECT_NEAR(centre.p2.x, 4, kModelHelpersTestEps);
  EXPECT_NEAR(centre.p2.y, 0.15, kModelHelpersTestEps);
  Line2D line{};
  ASSERT_TRUE(MemberCentreLineEquation(&member, line));
  // Puts the midpoint (2, 0.15) of the centre line into ax + by + c, which must come out as zero.
  EXPECT_NEAR(std::fabs(line.a * 2 + line.b * 0.15 + line.c), 0, kModelHelpersTestEps);

  // A member without length has no direction and so no line equation. The call must report this
  // and also zero the coefficients left in line from the previous call.
  CTestMember point(window.get(), KIND_BEAM, {1, 1}, {1, 1}, 0.3);
  EXPECT_FALSE(MemberCentreLineEquation(&point, line));
  EXPECT_EQ(line.a, 0);
  EXPECT_EQ(line.b, 0);
}

TEST_F(ModelHelpers, DirectionCodesTellHorizontalVerticalRisingAndFalling) {
  struct Case {
    Point2D a, b;
    int32_t code;
  };
  // The first case is 1e-9 off level and still counts as horizontal. The last runs from (1, 1)
  // back to (0, 0) and gives 3 like its reverse, so the code describes the slope and not the
  // drawing direction.
  const Case cases[] = {
      {{0, 0}, {3, 1e-9}, 1}, {{2, 0}, {2, 5}, 2}, {{0, 0}, {1, 1}, 3}, {{0, 1}, {1, 0}, 4}, {{1, 1}, {0, 0}, 3}};
  for (const Case& c : cases) {
    CTestMember member(window.get(), KIND_BEAM, c.a, c.b, 0.3);
    EXPECT_EQ(GetSegmentDirectionCode(&member), c.code);
  }
}

TEST_F(ModelHelpers, ALineThroughASquareIsClippedToItAndPointsRight) {
  CTestDrafting square(window.get(), KIND_SLAB, 4);
  const Point2D corners[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  for (int32_t i = 0; i < 4; ++i) square.SetNodeXY(i, corners[i].x, corners[i].y);
  LineClipRecord record{{0, 1, -1}, {}};  // y = 1
  ASSERT_TRUE(ClipLineToOutline(record, &square));
  // The ends come out ordered by x: the piece starts on the left edge at x = 0 and finishes on the
  // right edge at x = 2.
  EXPECT_NEAR(record.segment.p1.x, 0, kModelHelpersTestEps);
  EXPECT_NEAR(record.segment.p2.x, 2, kModelHelpersTestEps);
  EXPECT_NEAR(record.segment.p1.y, 1, kModelHelpersTestEps);

  LineClipRecord corner{{1, 1, 2}, {{7, 7}, {7, 7}}};  // x + y = -2 misses; x + y = 0 touches one corner
  EXPECT_FALSE(ClipLineToOutline(corner, &square));
  // Only the line is replaced; the record is reused, and its segment must be filled by the second
  // call.
  corner.line = Line2D{1, 1, 0};
  // Touching the corner (0, 0) meets two edges in the same point: the piece has no length but counts as two.
  EXPECT_TRUE(ClipLineToOutline(corner, &square));
  EXPECT_NEAR(corner.segment.p1.x, corner.segment.p2.x, kModelHelpersTestEps);
}

// Centroids

TEST_F(ModelHelpers, CentroidsOfRealAndDegeneratePolygons) {
  struct Case {
    const char* what;
    std::vector<Point2D> polygon;
    double x, y;
  };
  // The L shape splits into a 2 by 1 rectangle with centre (1, 0.5) and a unit square with centre
  // (0.5, 1.5), so x = (2 * 1 + 1 * 0.5) / 3 = 5/6, and y likewise. The line, the there-and-back
  // segment and the single point have no area to divide by, so they need an answer of their own;
  // an empty polygon gives the origin.
  const std::vector<Case> cases = {
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 1, 1},
      {"square given clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 1, 1},
      {"triangle", {{0, 0}, {3, 0}, {0, 3}}, 1, 1},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 5.0 / 6, 5.0 / 6},
      {"points in a line", {{0, 0}, {2, 0}, {4, 0}}, 2, 0},
      {"a segment there and back", {{1, 1}, {3, 1}, {3, 1}, {1, 1}}, 2, 1},
      {"one point", {{5, 6}}, 5, 6},
      {"nothing", {}, 0, 0},
  };
  for (const Case& c : cases) {
    // NAN fails every near comparison, so an output that is never written cannot pass, not even
    // where 0 is expected.
    double x = NAN, y = NAN;
    // The x coordinate comes back twice, as the return value and through the pointer, and the two
    // must be identical.
    const double returned = PolygonCentroid(c.polygon.data(), static_cast<int32_t>(c.polygon.size()), &x, &y);
    EXPECT_NEAR(x, c.x, 1e-9) << c.what;
    EXPECT_NEAR(y, c.y, 1e-9) << c.what;
    EXPECT_EQ(returned, x) << c.what;
  }
  CTestColumn column(window.get(), {3, 4}, 0.5);
  double x = 0, y = 0;
  // A column's centroid is that of its outline, which for this square is its origin.
  ObjectCentroid(&column, &x, &y);
  EXPECT_NEAR(x, 3, kModelHelpersTestEps);
  EXPECT_NEAR(y, 4, kModelHelpersTestEps);
}

// Polygons and tests

TEST_F(ModelHelpers, ConvexPolygonIntersections) {
  const Point2D big[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const Point2D small[4] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  const Point2D shifted[4] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
  const Point2D apart[4] = {{10, 10}, {11, 10}, {11, 11}, {10, 11}};

  std::vector<Point2D> inside = IntersectConvexPolygons(small, 4, big, 4);
  ASSERT_EQ(inside.size(), 4u);
  EXPECT_EQ(inside[2].x, 2);
  // With the arguments swapped the inner square is still found, unlike in the overlap test further
  // down.
  EXPECT_EQ(IntersectConvexPolygons(big, 4, small, 4).size(), 4u);

  // The common part is the square from (2, 2) to (4, 4), whose centroid (3, 3) is checked in place
  // of its corners, so the starting corner does not matter.
  std::vector<Point2D> overlap = IntersectConvexPolygons(big, 4, shifted, 4);
  ASSERT_EQ(overlap.size(), 4u);
  double x = 0, y = 0;
  PolygonCentroid(overlap.data(), 4, &x, &y);
  EXPECT_NEAR(x, 3, kModelHelpersTestEps);
  EXPECT_NEAR(y, 3, kModelHelpersTestEps);
  EXPECT_TRUE(IntersectConvexPolygons(big, 4, apart, 4).empty());

  EXPECT_TRUE(PolygonsOverlap(big, 4, shifted, 4));
  // Argument order matters: a first polygon lying wholly inside the second is detected, the
  // opposite nesting is not.
  EXPECT_TRUE(PolygonsOverlap(small, 4, big, 4));
  EXPECT_FALSE(PolygonsOverlap(big, 4, small, 4));  // B wholly inside A is not seen
  EXPECT_FALSE(PolygonsOverlap(big, 4, apart, 4));

  // The segment sticks out of the square on both sides. The crossings are not sorted along the
  // segment, so the far one at x = 4 comes first although the segment starts at x = -1.
  const std::vector<Point2D> crossings = IntersectSegmentWithPolygon({{-1, 1}, {5, 1}}, big, 4);
  ASSERT_EQ(crossings.size(), 2u);
  EXPECT_NEAR(crossings[0].x, 4, kModelHelpersTestEps);  // edge 1 (the right edge) comes before edge 3
  EXPECT_NEAR(crossings[1].x, 0, kModelHelpersTestEps);
}

TEST_F(ModelHelpers, EqualityAndOrderTests) {
  // The two ends may be given in either order; a difference of 0.001 in one coordinate is already
  // too much.
  EXPECT_TRUE(SameSegment2D({{0, 0}, {1, 2}}, {{1, 2}, {0, 0}}));
  EXPECT_FALSE(SameSegment2D({{0, 0}, {1, 2}}, {{1, 2}, {0, 0.001}}));
  EXPECT_TRUE(SameSegment3D({{0, 0, 1}, {1, 2, 3}}, {{1, 2, 3}, {0, 0, 1}}));
  // All four coefficients multiplied by -1 describe the same plane. In the next line one sign is
  // left unflipped, which makes it another plane.
  EXPECT_TRUE(PlaneEquationsEqual({1, 2, 3, 4}, {-1, -2, -3, -4}));
  EXPECT_FALSE(PlaneEquationsEqual({1, 2, 3, 4}, {-1, 2, -3, -4}));
  EXPECT_TRUE(PointsCollinear({0, 0}, {1, 1}, {3, 3}));
  EXPECT_FALSE(PointsCollinear({0, 0}, {1, 1}, {3, 3.1}));

  Point3D points[3] = {{5, 0, 0}, {1, 0, 0}, {3, 0, 0}};
  // Sorts the array in place, nearest to the given reference point first.
  SortByDistance({0, 0, 0}, points, 3);
  EXPECT_EQ(points[0].x, 1);
  EXPECT_EQ(points[1].x, 3);
  EXPECT_EQ(points[2].x, 5);

  Segment2D left{{2, 0}, {0, 0}};
  // This segment points left, at 180 degrees, so its ends are swapped to make it point right.
  OrientSegment(left);
  EXPECT_EQ(left.p1.x, 0);
  Segment2D down{{0, 2}, {0, 0}};  // 270 degrees: swapped to point up
  OrientSegment(down);
  EXPECT_EQ(down.p1.y, 0);

  Point2D moved[2] = {{0, 0}, {1, 1}};
  // The points are turned by minus the given angle: for 90 degrees (x, y) becomes (y, -x), so (1,
  // 1) goes to (1, -1).
  TransformToLocal(2, moved, 90, {0, 0});
  EXPECT_NEAR(moved[1].x, 1, kModelHelpersTestEps);
  EXPECT_NEAR(moved[1].y, -1, kModelHelpersTestEps);
}

TEST_F(ModelHelpers, TrimmingASegmentEndToTheNearestCrossingOrTheFoot) {
  const Segment2D walls[2] = {{{3, -1}, {3, 1}}, {{5, -1}, {5, 1}}};
  Segment2D segment{{0, 0}, {10, 0}};
  // The 1 selects the second end to be moved. The segment crosses the walls at x = 3 and x = 5 and
  // is cut at the first of these.
  TrimSegmentEnd(walls, 2, segment, 1, {0, 0});
  EXPECT_NEAR(segment.p2.x, 3, kModelHelpersTestEps);  // nearest to the fixed end (0, 0)
  Segment2D other{{0, 0}, {10, 0}};
  // With no walls to cross, the chosen end moves to the foot of the perpendicular from the given
  // point: (4, 7) drops onto y = 0 at (4, 0).
  TrimSegmentEnd(walls, 0, other, 0, {4, 7});
  EXPECT_NEAR(other.p1.x, 4, kModelHelpersTestEps);
  EXPECT_NEAR(other.p1.y, 0, kModelHelpersTestEps);
}

TEST_F(ModelHelpers, TruncatingDecimals) {
  struct Case {
    const char* text;
    int32_t count;
    const char* result;
  };
  // Digits are cut and not rounded: 12.3456 gives 12.34, where rounding would give 12.35. Point
  // and comma both work as separators, missing digits are not padded, and a count of 0 or less
  // removes the separator too.
  const Case cases[] = {{"12.3456", 2, "12.34"}, {"12,3456", 2, "12,34"}, {"12.3456", 0, "12"},
                        {"12.3", 2, "12.3"},     {"1234", 2, "1234"},     {"7.25", -1, "7"}};
  for (const Case& c : cases) {
    char buffer[32];
    // The text is shortened in place, so each case needs a writable copy of its literal.
    std::strcpy(buffer, c.text);
    TruncateDecimals(buffer, c.count);
    EXPECT_STREQ(buffer, c.result) << c.text << " " << c.count;
  }
}

// Line types

TEST_F(ModelHelpers, AnUnknownLineTypeNameGivesTheFirstLineType) {
  LineTypeEntry* dashed = FindLineType("DASHED");
  ASSERT_NE(dashed, nullptr);
  EXPECT_STREQ(dashed->name, "DASHED");
  LineTypeEntry* unknown = FindLineType("NO-SUCH");
  ASSERT_NE(unknown, nullptr);
  // The fallback is the very entry at index 0 of the table, not a copy, so callers get a usable
  // line type even for a misspelt name.
  EXPECT_EQ(unknown, static_cast<LineTypeEntry*>(lineTypes->lineTypes->GetAt(0)));
  EXPECT_EQ(FindLineType("dashed"), unknown);  // case counts
  // Without tables there is no first entry to fall back on, and null is the only possible answer.
  services.lineTypes = nullptr;
  EXPECT_EQ(FindLineType("DASHED"), nullptr);
  services.lineTypes = lineTypes;
  EXPECT_STREQ(g_lineTypeNames[0], "CONTINUOUS");
  EXPECT_STREQ(g_lineTypeNames[21], "PHANTOM4");
}

TEST_F(ModelHelpers, TheLineTypeComboListsTheTwentyTwoNamesInOrder) {
  // The combo is a popup so that it needs no parent window, and it lacks the sort style, so its
  // entries stay in the order they were added and can be compared by index.
  HWND combo = CreateWindowExA(0, "ComboBox", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 120, 200, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(combo, nullptr);
  FillLineTypeCombo(combo);
  ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 22);
  for (int i = 0; i < 22; ++i) {
    // CB_GETLBTEXT is given no buffer size, so the buffer has to be large enough for the longest
    // name.
    char name[32] = {};
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, g_lineTypeNames[i]) << i;
  }
  DestroyWindow(combo);
}

// Creators

TEST_F(ModelHelpers, ALineIsMadeWithItsColourLineTypeWidthNodesAndExtents) {
  CDrawObject* made = CreateLineObject(window.get(), 3, "HIDDEN", {1, 1}, {4, 5});
  CTestDrafting* line = AsDrafting(made);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetKind(), KIND_LINE);
  EXPECT_NE(line->m_handle, 0);
  EXPECT_EQ(window->FindObject(line->m_handle), line);
  EXPECT_EQ(line->m_color, 3);
  ASSERT_NE(line->lineType, nullptr);
  EXPECT_STREQ(line->lineType->name, "HIDDEN");
  EXPECT_EQ(line->lineWidth, 1);
  // The creator must refresh the points and rebuild the object exactly once each.
  EXPECT_EQ(line->pointUpdates, 1);
  EXPECT_EQ(line->rebuilds, 1);
  ASSERT_EQ(line->m_nodeIds.size(), 2u);
  CNode* start = window->FindNodeAt(1, 1);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(line->m_nodeIds[0], start->GetId());
  // The link runs both ways: the line stores the node's id, and the node lists the line as a
  // member.
  EXPECT_TRUE(start->HasMember(line));
  EXPECT_NEAR(line->m_extents.minX, 1, 1e-6);
  EXPECT_NEAR(line->m_extents.maxY, 5, 1e-6);

  // A second line from the same point shares the node, and moving it moves both lines' ends.
  CDrawObject* second = CreateLineObject(window.get(), 3, "CONTINUOUS", {1, 1}, {0, 3});
  EXPECT_EQ(second->m_nodeIds[0], start->GetId());
  // Both lines are registered with the shared node, so it counts two members in this list.
  EXPECT_EQ(start->GetMemberCount(NODE_LIST_OTHERS), 2);
}

TEST_F(ModelHelpers, ACircleHasItsCentreAndATopRimPoint) {
  CTestDrafting* circle = AsDrafting(CreateCircleObject(window.get(), 5, "CONTINUOUS", {2, 3}, 1.5));
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetKind(), KIND_CIRCLE);
  EXPECT_EQ(circle->m_x[1], 2);
  // The rim point stands straight above the centre: 3 + 1.5 = 4.5. It gets a node of its own.
  EXPECT_EQ(circle->m_y[1], 4.5);
  EXPECT_EQ(circle->radius, 1.5);
  EXPECT_EQ(circle->m_color, 5);
  EXPECT_NE(window->FindNodeAt(2, 4.5), nullptr);
  // The extents cover the whole circle and not just its two points: the left side is 2 - 1.5 =
  // 0.5.
  EXPECT_NEAR(circle->m_extents.minX, 0.5, 1e-6);
  EXPECT_NEAR(circle->m_extents.maxY, 4.5, 1e-6);
}

TEST_F(ModelHelpers, ArcsRunCounterclockwiseAndAFullTurnMakesNone) {
  EXPECT_EQ(CreateArcObject(window.get(), 1, "CONTINUOUS", {0, 0}, 2, 10, 370), nullptr);
  // A sweep of 0.005 degrees is treated like none at all. Both refused arcs must leave the window
  // empty.
  EXPECT_EQ(CreateArcObject(window.get(), 1, "CONTINUOUS", {0, 0}, 2, 30, 30.005), nullptr);
  EXPECT_EQ(window->m_objects->GetCount(), 0);

  CTestDrafting* arc = AsDrafting(CreateArcObject(window.get(), 2, "CONTINUOUS", {1, 1}, 2, 350, 10));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->startAngle, 350);
  // The end angle is kept above the start angle by adding a full turn: 10 becomes 370, which
  // leaves a sweep of 20 degrees.
  EXPECT_EQ(arc->endAngle, 370);
  // Node 2 in the middle of the sweep (0 degrees), node 3 the centre, node 1 the start, node 0 the end.
  EXPECT_NEAR(arc->m_x[2], 3, kModelHelpersTestEps);
  EXPECT_NEAR(arc->m_y[2], 1, kModelHelpersTestEps);
  EXPECT_EQ(arc->m_x[3], 1);
  // The start at 350 degrees is 10 degrees below the horizontal through the centre, the end the
  // same amount above it.
  EXPECT_NEAR(arc->m_y[1], 1 - 2 * std::sin(10 * DEG_TO_RAD), 1e-9);
  EXPECT_NEAR(arc->m_y[0], 1 + 2 * std::sin(10 * DEG_TO_RAD), 1e-9);
  EXPECT_EQ(arc->m_nodeIds.size(), 3u);  // end and rim points only, not the centre

  CTestDrafting* negative = AsDrafting(CreateArcObject(window.get(), 2, "CONTINUOUS", {0, 0}, 1, -90, 90));
  ASSERT_NE(negative, nullptr);
  // A negative start is first brought into the range of one turn, -90 to 270; then the end is
  // raised past it, 90 to 450, and the sweep stays 180 degrees.
  EXPECT_EQ(negative->startAngle, 270);
  EXPECT_EQ(negative->endAngle, 450);
}

TEST_F(ModelHelpers, ATextIsPlacedByItsAlignmentAndAnEmptyTextMakesNone) {
  TextItem item;
  // Sets the fields this test does not touch, among them the alignment on which the expected
  // position depends.
  InitTextItem(item);
  item.text = "";
  EXPECT_EQ(CreateTextObject(window.get(), item), nullptr);
  item.text = nullptr;
  EXPECT_EQ(CreateTextObject(window.get(), item), nullptr);

  item.text = "KAT";
  item.x = 2;
  item.y = 3;
  item.angle = 90;
  item.height = 0.5;
  item.color = 4;
  CTestDrafting* text = AsDrafting(CreateTextObject(window.get(), item));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetKind(), KIND_TEXT);
  EXPECT_EQ(text->text, "KAT");
  EXPECT_EQ(text->height, 0.5);
  EXPECT_EQ(text->m_color, 4);
  EXPECT_EQ(text->m_planAngle, 90);
  EXPECT_NEAR(text->m_x[0], 2, kModelHelpersTestEps);  // left and baseline: the reference point itself
  EXPECT_NEAR(text->m_y[0], 3, kModelHelpersTestEps);
  EXPECT_NEAR(text->m_x[1], 2, kModelHelpersTestEps);  // one unit along the angle
  EXPECT_NEAR(text->m_y[1], 4, kModelHelpersTestEps);
  // Unlike the lines, circles and arcs above, a text is not tied to nodes.
  EXPECT_TRUE(text->m_nodeIds.empty());
}

TEST_F(ModelHelpers, AHatchTakesItsOutlineAndAttributes) {
  const double xs[3] = {0, 4, 0};
  const double ys[3] = {0, 0, 3};
  CTestDrafting* hatch = AsDrafting(CreateHatchFromArrays(window.get(), xs, ys, 3, 11, 6, 13));
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(hatch->GetPointCount(), 3);
  EXPECT_EQ(hatch->m_x[1], 4);
  EXPECT_EQ(hatch->m_y[2], 3);
  // The style is not among the arguments; the creator sets it itself.
  EXPECT_EQ(hatch->style, 23);
  EXPECT_EQ(hatch->attributeA, 11);
  EXPECT_EQ(hatch->attributeC, 13);
  EXPECT_EQ(hatch->m_color, 6);
  EXPECT_EQ(window->FindObject(hatch->m_handle), hatch);
}

TEST_F(ModelHelpers, WithoutARegisteredClassNothingIsMade) {
  // Unregisters the drafting classes. The creator must then fail without side effects, leaving
  // neither an object nor the end nodes behind.
  kinds.reset();
  EXPECT_EQ(CreateLineObject(window.get(), 1, "CONTINUOUS", {0, 0}, {1, 1}), nullptr);
  EXPECT_EQ(window->m_objects->GetCount(), 0);
  EXPECT_EQ(window->m_nodes->GetCount(), 0);
}

}  // namespace

namespace {

TEST_F(ModelHelpers, AppendingToAWindowTextStartsANewLineOnlyAfterSomeText) {
  WNDCLASSA plain{};
  // The default window procedure already stores a window's text, so a bare window is enough to
  // read back what was appended.
  plain.lpfnWndProc = DefWindowProcA;
  plain.lpszClassName = "HelperText";
  RegisterClassA(&plain);
  HWND edit = CreateWindowExA(0, "HelperText", "", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  // The text is still empty here, so no line break may be written in front; the second call adds
  // one as the separator.
  AppendWindowLine(edit, "Kat 1");
  AppendWindowLine(edit, "Kat 2");
  char text[64] = {};
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "Kat 1\nKat 2");
  DestroyWindow(edit);
}

}  // namespace

// List boxes and combo boxes

namespace {

// Gives each test an empty list box and combo box, plus helpers to create files in the program
// folder and to read the controls back.
class ModelHelperLists : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    list = CreateWindowExA(0, "ListBox", "", WS_POPUP, 0, 0, 120, 200, nullptr, nullptr, nullptr, nullptr);
    combo = CreateWindowExA(0, "ComboBox", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 120, 200, nullptr, nullptr, nullptr,
                            nullptr);
  }
  void TearDown() override {
    DestroyWindow(combo);
    DestroyWindow(list);
    PlatformTest::TearDown();
  }
  void MakeFiles(std::initializer_list<const char*> names) {
    // The stream is a temporary, so each file is written and closed before the next one is opened.
    for (const char* name : names) std::ofstream(ProgramPath(name)) << "x";
  }
  // The message numbers are parameters because list boxes and combo boxes use different ones for
  // the same questions. Sorting makes the result independent of the order in which the folder
  // returns its files.
  static std::vector<std::string> Entries(HWND control, UINT countMessage, UINT textMessage) {
    std::vector<std::string> entries;
    const LRESULT count = SendMessageA(control, countMessage, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[MAX_PATH] = {};
      SendMessageA(control, textMessage, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      entries.emplace_back(text);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }
  std::string Selected() const {
    // The preset text tells an empty result that was written from a buffer that was never touched.
    char text[MAX_PATH] = "unchanged";
    GetListBoxSelText(list, text, sizeof text);
    return text;
  }

  HWND list = nullptr;
  HWND combo = nullptr;
};

TEST_F(ModelHelperLists, FilesOfTheProgramFolderMatchingThePatternAreListed) {
  // The name with two dots shows that stripping removes only the last extension: PLAN.V1.BLK
  // becomes PLAN.V1.
  MakeFiles({"KOLON.BLK", "KIRIS.BLK", "PLAN.V1.BLK", "NOTLAR.TXT"});
  // This folder's name matches the pattern, but only files may be listed, so it must not show up
  // below.
  std::filesystem::create_directory(ProgramPath("KLASOR.BLK"));
  struct Case {
    const char* pattern;
    bool strip;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"*.BLK", false, {"KIRIS.BLK", "KOLON.BLK", "PLAN.V1.BLK"}},
      {"*.BLK", true, {"KIRIS", "KOLON", "PLAN.V1"}},
      {"*.TXT", true, {"NOTLAR"}},
      {"*.DWG", false, {}},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty list, so its entries can only come from its own call.
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    FillListWithFiles(list, c.pattern, c.strip);
    EXPECT_EQ(Entries(list, LB_GETCOUNT, LB_GETTEXT), c.entries) << c.pattern << " " << c.strip;
  }
  FillComboWithFileNames(combo, "*.BLK");
  EXPECT_EQ(Entries(combo, CB_GETCOUNT, CB_GETLBTEXT),
            (std::vector<std::string>{"KIRIS.BLK", "KOLON.BLK", "PLAN.V1.BLK"}));
}

TEST_F(ModelHelperLists, SelectionByPrefixAndTheSelectedText) {
  for (const char* entry : {"KAT", "KOLON", "KOLON2", "PERDE"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  EXPECT_EQ(Selected(), "") << "nothing selected yet";
  struct Case {
    const char* text;
    bool strip;
    std::string selected;
  };
  // KOLON is also the beginning of KOLON2, yet the entry KOLON is chosen. KOLONLAR is longer than
  // the entries it resembles, and matching works only with the text as a prefix of an entry, so
  // nothing is selected. Null selects nothing either.
  const Case cases[] = {
      {"KOLON", false, "KOLON"}, {"PER", false, "PERDE"}, {"KOLON2.BLK", true, "KOLON2"},
      {"KOLONLAR", false, ""},   {nullptr, false, ""},
  };
  for (const Case& c : cases) {
    // An index of -1 clears the selection, so a case that should select nothing cannot inherit the
    // previous one.
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SelectListString(list, c.text, c.strip);
    // A null character pointer must not be streamed, hence the replacement text in the message.
    EXPECT_EQ(Selected(), c.selected) << (c.text ? c.text : "(null)");
  }
}

using orv::testing::CTestObject;
using orv::testing::ProjectTest;

// Adds nothing of its own; it gives these tests the project setup under a separate suite name.
class ModelHelperStoreys : public ProjectTest {};

TEST_F(ModelHelperStoreys, AnObjectIsFoundByItsStoreyNumberAndHandle) {
  CProject project;
  project.InitNew("P");
  // Index and storey number run in opposite directions: index 0 is now storey 1 and index 1 is the
  // ground storey 0. The search below takes storey numbers, while GetStory takes indices.
  project.InsertStory(0, true);  // storey 1 above the ground storey 0
  // The search takes no project argument and works on the one set as open here.
  SetOpenProject(&project);
  CTestObject* upper = AddObject(project.GetStory(0)->GetWindow(), orv::testing::kTestKindA, {{0, 0}, {1, 0}}, 1);
  CTestObject* ground = AddObject(project.GetStory(1)->GetWindow(), orv::testing::kTestKindA, {{0, 0}, {1, 0}}, 2);
  struct Case {
    int32_t storey;
    int32_t handle;
    CDrawObject* object;
  };
  // Each handle is also looked for in the other storey and must not be found there, so the search
  // may not go through the whole project. A storey that does not exist and an unused handle both
  // give null.
  const Case cases[] = {
      {1, upper->m_handle, upper},    {0, ground->m_handle, ground}, {0, upper->m_handle, nullptr},
      {1, ground->m_handle, nullptr}, {7, upper->m_handle, nullptr}, {0, 9999, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindObjectInStorey(c.storey, c.handle), c.object) << c.storey << "/" << c.handle;
  // Needed for the last check, and also because the project is a local variable and must not stay
  // open after the test ends.
  SetOpenProject(nullptr);
  EXPECT_EQ(FindObjectInStorey(1, upper->m_handle), nullptr) << "no open project";
}

}  // namespace

namespace {

// A bare drawing object for the window and layer tests. Its clone shares the window but copies
// nothing else.
class RehomedObject : public CDrawObject {
 public:
  explicit RehomedObject(CDrawingWndModel* window) : CDrawObject(window, 1) {}
  CDrawObject* Clone() const override { return new RehomedObject(m_window); }
};

}  // namespace

TEST_F(ModelHelpers, AnObjectTakesTheWindowItIsGiven) {
  orv::testing::ModelTestWindow first, second;
  // The object lives on the stack and is never added to a window. Being declared after the
  // windows, it is destroyed before them.
  RehomedObject object(&first);
  SetObjectWindow(&object, &second);
  EXPECT_EQ(object.GetWindow(), &second);
  SetObjectWindow(nullptr, &second);  // nothing to re-home
}

TEST_F(ModelHelpers, AnObjectTakesTheLayerOfItsNameAddingItWhenMissing) {
  // This local window hides the fixture's member of the same name, so the test starts with a layer
  // table of its own.
  orv::testing::ModelTestWindow window;
  CLayerTable* table = window.GetLayerTable();
  CLayer* walls = table->AddLayer("Duvarlar");
  RehomedObject object(&window);
  struct Case {
    LPCSTR name;
    bool added;
  };
  // Layer names are matched without regard to case, so the three spellings share one layer; only
  // the unknown name adds a new one.
  const Case cases[] = {{"Duvarlar", false}, {"DUVARLAR", false}, {"duvarlar", false}, {"Yeni Katman", true}};
  for (const Case& c : cases) {
    // Counted anew for each case, because an added layer stays in the table.
    const int32_t before = table->GetCount();
    SetObjectLayerByName(&object, c.name);
    EXPECT_EQ(table->GetCount(), before + (c.added ? 1 : 0)) << c.name;
    ASSERT_NE(object.GetLayer(), nullptr);
    // A new layer keeps the name as it was given; for a known one the object must take the id of
    // the layer already there.
    if (c.added)
      EXPECT_STREQ(object.GetLayer()->m_name, c.name);
    else
      EXPECT_EQ(object.m_layer, walls->m_id) << c.name;
  }
  // No name leaves the layer as it is.
  const int32_t layer = object.m_layer;
  SetObjectLayerByName(&object, nullptr);
  SetObjectLayerByName(&object, "");
  EXPECT_EQ(object.m_layer, layer);
  // A null object is accepted and ignored.
  SetObjectLayerByName(nullptr, "Duvarlar");
}
