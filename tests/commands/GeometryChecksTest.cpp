// Tests of the geometry check's checks on small plans, each with its fault and a clean plan: members lying over or
// through one another, short members and chains, columns of other storeys, beam ends, names given twice, doors and
// windows in their walls, and slabs' design axes and edges.
#include "commands/GeometryChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "architecture/DoorWindow.h"
#include "architecture/RudDefinition.h"
#include "architecture/wall/Wall.h"
#include "structure/Slab.h"
#include "tests/commands/StructureEditFixture.h"

namespace orv::testing {
namespace {

class GeometryChecksTest : public StructureEditTest {
 public:
  static bool Has(const std::vector<CDrawObject*>& objects, const CDrawObject* object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
  }
  CWall* Wall(Point2D a, Point2D b, double height) {
    auto* wall = new CWall(plan_, KIND_WALL);
    wall->SetNodeXY(0, a.x, a.y);
    wall->SetNodeXY(1, b.x, b.y);
    wall->AssignHandle();
    wall->m_height = height;
    wall->AddToWindow(plan_, 0);
    return wall;
  }
  // An opening of the definition type in the wall, from its sill up by its height.
  CDoorWindow* Opening(CWall* wall, int32_t type, double sill, double height) {
    auto* opening = new CDoorWindow(plan_);
    opening->AssignHandle();
    delete opening->m_definition;
    opening->m_definition = new CRudDefinition;
    opening->m_definition->m_reservedInts[0] = type;
    opening->m_elevation = sill;
    opening->m_height = height;
    opening->LinkParent(wall, true);
    plan_->GetObjectTable()->Add(opening);
    return opening;
  }
  // A slab of the type over the square of the side from the origin, with design axes on the lines.
  CSlab* Slab(int32_t type, double side, std::initializer_list<Line2D> axes) {
    auto* slab = new CSlab(plan_, type);
    slab->AssignHandle();
    slab->AddNodePoints(3);
    const Point2D corners[] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    for (int32_t i = 0; i < 4; ++i) slab->SetNodeXY(i, corners[i].x, corners[i].y);
    for (const Line2D& line : axes) {
      CSlabStrip strip;
      strip.SetLine(line);
      slab->m_strips.push_back(strip);
    }
    plan_->GetObjectTable()->Add(slab);
    return slab;
  }
};

TEST_F(GeometryChecksTest, TwoBeamsFromOneStartWithMeetingDepthsAreReportedOnce) {
  Beam({-4, 0}, {0, 0}, "K1");
  CBeam* over = Beam({-4, 0}, {2, 0}, "K2");
  CBeam* below = Beam({-4, 0}, {1, 0}, "K3");
  below->m_elevation = -1.0;  // from -1.5 to -1: apart from the others' 0 to -0.5
  CBeam* elsewhere = Beam({-4, 2}, {0, 2}, "K4");
  (void)elsewhere;
  const std::vector<CDrawObject*> found = FindOverlappingMembers(plan_, KIND_BEAM);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], over);
  // Depths that only touch do not meet.
  below->m_elevation = -0.5;
  EXPECT_EQ(FindOverlappingMembers(plan_, KIND_BEAM).size(), 1u);
  below->m_elevation = -0.4;
  EXPECT_EQ(FindOverlappingMembers(plan_, KIND_BEAM).size(), 2u);
}

TEST_F(GeometryChecksTest, AColumnOverlappingAnEarlierOneIsReportedOnce) {
  Column({0, 0}, "S1");
  CColumn* overlapping = Column({0.3, 0}, "S2");
  Column({3, 0}, "S3");
  CColumn* inside = Column({0.1, 0.1}, "S4");
  const std::vector<CDrawObject*> found = FindOverlappingColumns(plan_);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], overlapping);
  EXPECT_EQ(found[1], inside);
}

// A circular column of forty points on its node at the origin, its circle's centre `offset` along x.
CColumn* CircleColumn(CDrawingWnd* window, double radius, double offset) {
  auto* column = new CColumn(window);
  column->AddNodePoints(39);
  column->AssignHandle();
  column->m_anchor = column->m_origin = {0, 0};
  column->ConnectNodes();
  window->GetObjectTable()->Add(column);
  for (int32_t i = 0; i < 40; ++i) {
    const double angle = i * 2 * 3.14159265358979 / 40;
    column->SetNodeXY(i, offset + radius * std::cos(angle), radius * std::sin(angle));
  }
  column->SetOptionFlags(OPTION_CIRCLECOLUMN, true);
  return column;
}

TEST_F(GeometryChecksTest, ACircularColumnMustStandWithinTheOneBelowAndFiveCentimetres) {
  CDrawingWnd* above = AddStorey("1. KAT");
  ASSERT_EQ(plan_->GetPrevStoreyWindow(), above);
  CircleColumn(plan_, 0.30, 0);
  CColumn* upper = CircleColumn(above, 0.25, 0.08);
  EXPECT_TRUE(FindColumnsOffOtherStoreys(above).empty());
  EXPECT_TRUE(FindColumnsOffOtherStoreys(plan_).empty());
  for (int32_t i = 0; i < 40; ++i) {
    double x, y;
    upper->GetNodeXY(i, &x, &y);
    upper->SetNodeXY(i, x + 0.03, y);
  }
  const std::vector<CDrawObject*> found = FindColumnsOffOtherStoreys(above);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], upper);
  // The lower storey's column is the one reported from its own window.
  EXPECT_EQ(FindColumnsOffOtherStoreys(plan_).size(), 1u);
}

TEST_F(GeometryChecksTest, ARectangularColumnMustLieWithinTheOneBelowAndAboveItsTop) {
  CDrawingWnd* above = AddStorey("1. KAT");
  CColumn* lower = Column({0, 0}, "S1");
  auto* upper = new CColumn(above);
  upper->AddNodePoints(3);
  upper->m_xLength = upper->m_yLength = 0.4;
  upper->m_deltaX = upper->m_deltaY = 0.2;
  upper->AssignHandle();
  upper->m_anchor = upper->m_origin = {0, 0};
  upper->ConnectNodes();
  above->GetObjectTable()->Add(upper);
  upper->FollowNodes();
  upper->RebuildGeometry();
  EXPECT_TRUE(FindColumnsOffOtherStoreys(above).empty());
  // The lower column's top above the upper one's foot.
  lower->m_upperElevation = 0.1;
  EXPECT_EQ(FindColumnsOffOtherStoreys(above).size(), 1u);
  lower->m_upperElevation = 0.0;
  // An upper column wider than the lower one.
  upper->m_xLength = 0.6;
  upper->m_deltaX = 0.3;
  upper->UpdatePoints();
  EXPECT_EQ(FindColumnsOffOtherStoreys(above).size(), 1u);
}

TEST_F(GeometryChecksTest, AChainIsMeasuredWholeAndALoneShortWallIsShort) {
  CBeam* spans[] = {Beam({0, 3}, {0.1, 3}, "K5"), Beam({0.1, 3}, {0.2, 3}, "K5"), Beam({0.2, 3}, {0.6, 3}, "K5")};
  CBeam* lone = Beam({0, 5}, {0.1, 5}, "K6");
  CTestObject* shortWall = Line(2, 0, 2.1, 0, KIND_WALL);
  Line(2, 2, 3, 2, KIND_WALL);
  ASSERT_EQ(StructureServices().FirstSpan(spans[2]), spans[0]);
  const std::vector<CDrawObject*> beams = FindShortMembers(plan_, KIND_BEAM, GEOMETRY_CHECK_MIN_LENGTH);
  ASSERT_EQ(beams.size(), 1u);
  EXPECT_EQ(beams[0], lone);
  const std::vector<CDrawObject*> walls = FindShortMembers(plan_, KIND_WALL, GEOMETRY_CHECK_MIN_LENGTH);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(walls[0], shortWall);
  // With a longer minimum every span of the chain is short.
  EXPECT_EQ(FindShortMembers(plan_, KIND_BEAM, 0.6).size(), 4u);
}

TEST_F(GeometryChecksTest, SpansOfOneBeamShareANameAndUnrelatedBeamsDoNot) {
  Beam({-4, 0}, {-2, 0}, "K101");
  Beam({-2, 0}, {0, 0}, "K101");
  EXPECT_TRUE(FindSameNames(plan_).empty());
  CBeam* unrelated = Beam({-4, 3}, {-2, 3}, "K101");
  const std::vector<CDrawObject*> found = FindSameNames(plan_);
  EXPECT_EQ(found.size(), 3u);
  EXPECT_NE(std::find(found.begin(), found.end(), unrelated), found.end());
  // Columns compare among columns only.
  CColumn* a = Column({3, 0}, "S1");
  CColumn* b = Column({3, 3}, "S1");
  Column({5, 0}, "K101");
  const std::vector<CDrawObject*> again = FindSameNames(plan_);
  EXPECT_EQ(again.size(), 5u);
  EXPECT_NE(std::find(again.begin(), again.end(), a), again.end());
  EXPECT_NE(std::find(again.begin(), again.end(), b), again.end());
}

TEST_F(GeometryChecksTest, BeamsCrossingWithoutANodeAreOnePairAndMembersMeetingAtNodesAreNot) {
  // The clean plan: an L and a T whose spans meet at nodes.
  Beam({-2, 4}, {0, 4}, "K1");
  Beam({0, 4}, {0, 6}, "K2");
  Beam({3, 4}, {5, 4}, "K3");
  Beam({5, 4}, {7, 4}, "K3");
  Beam({5, 4}, {5, 6}, "K4");
  Regenerate();
  EXPECT_EQ(FindWrongCrossings(plan_).count, 0);
  // Two beams crossing in an X with no node where they cross.
  CBeam* a = Beam({-2, 0}, {2, 0}, "K5");
  CBeam* b = Beam({0, -2}, {0, 2}, "K6");
  Regenerate();
  ASSERT_EQ(plan_->GetNodeTable()->FindAt(0, 0), nullptr);
  GeometryFindings found = FindWrongCrossings(plan_);
  EXPECT_EQ(found.count, 1);
  ASSERT_EQ(found.objects.size(), 2u);
  EXPECT_TRUE(Has(found.objects, a));
  EXPECT_TRUE(Has(found.objects, b));
  // Depths that touch meet; one wholly below the other does not.
  const double depth = a->GetMeasureField("HEIGHT");
  ASSERT_GT(depth, 0);
  b->m_elevation = a->m_elevation - depth;
  EXPECT_EQ(FindWrongCrossings(plan_).count, 1);
  b->m_elevation = a->m_elevation - depth - 0.01;
  EXPECT_EQ(FindWrongCrossings(plan_).count, 0);
  b->m_elevation = a->m_elevation;
  // A panel crossing a beam is not of its subtype.
  CBeam* panel = Beam({-2, -1}, {2, -1}, "P1", KIND_BEAM, BEAM_SUBTYPE_PANEL);
  Regenerate();
  found = FindWrongCrossings(plan_);
  EXPECT_EQ(found.count, 1);
  EXPECT_FALSE(Has(found.objects, panel));
}

TEST_F(GeometryChecksTest, ABeamPassingThroughAColumnOffItsNodesIsReportedPerColumn) {
  // The clean plan: beams ending at the columns' nodes, one of them by a short span from inside the column.
  Column({0, 0}, "S1");
  Column({4, 0}, "S2");
  Beam({0, 0}, {4, 0}, "K1");
  Beam({4, 0}, {4.1, 0}, "K2");
  Beam({4.1, 0}, {4.1, 3}, "K3");
  Regenerate();
  EXPECT_EQ(FindBeamsThroughColumns(plan_).count, 0);
  // A beam across both columns, off their nodes.
  CBeam* across = Beam({-2, 0.1}, {6, 0.1}, "K4");
  Regenerate();
  const GeometryFindings found = FindBeamsThroughColumns(plan_);
  EXPECT_EQ(found.count, 2);
  ASSERT_EQ(found.objects.size(), 1u);
  EXPECT_EQ(found.objects[0], across);
}

TEST_F(GeometryChecksTest, ABeamEndMustReachIntoItsColumnOrSitOnItsNode) {
  Column({0, 0}, "S1");
  Column({4, 0}, "S2");
  CBeam* beam = Beam({0, 0}, {4, 0}, "K1");
  CBeam* free = Beam({4, 0}, {4, 3}, "K2");
  Regenerate();
  EXPECT_TRUE(FindWrongBeamOffsets(plan_).empty());
  // Moved 0.1 off the node the end still lies in the column and its centre line crosses it.
  beam->m_endDelta[0][1] = 0.1;
  Regenerate();
  EXPECT_TRUE(FindWrongBeamOffsets(plan_).empty());
  // 0.5 off, above the column, the line from there misses the column's outline.
  beam->m_endDelta[0][1] = 0.5;
  Regenerate();
  std::vector<CDrawObject*> found = FindWrongBeamOffsets(plan_);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], beam);
  beam->m_endDelta[0][1] = 0;
  // An end with no column must sit on its node.
  free->m_endDelta[1][0] = 0.05;
  Regenerate();
  found = FindWrongBeamOffsets(plan_);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], free);
  // A panel is no beam by design kind.
  CBeam* panel = Beam({8, 0}, {8, 3}, "P1", KIND_BEAM, BEAM_SUBTYPE_PANEL);
  panel->m_endDelta[1][0] = 0.05;
  Regenerate();
  EXPECT_EQ(FindWrongBeamOffsets(plan_).size(), 1u);
}

TEST_F(GeometryChecksTest, OpeningsMustLieWithinTheirWallsHeightAndDoorsStandOnItsFoot) {
  CWall* wall = Wall({0, 10}, {6, 10}, 2.3);
  Opening(wall, 2, 0, 2.1);    // a door on the floor
  Opening(wall, 1, 1.3, 1.0);  // a window up to the wall's top
  Opening(wall, 3, 0, 2.3);    // a double door as high as the wall
  EXPECT_TRUE(FindMisplacedOpenings(plan_).empty());
  EXPECT_TRUE(FindSuspiciousDoors(plan_).empty());
  CDoorWindow* high = Opening(wall, 1, 1.5, 1.0);
  CDoorWindow* sunk = Opening(wall, 1, -0.1, 1.0);
  CDoorWindow* raised = Opening(wall, 2, 0.9, 1.0);
  CDoorWindow* raisedDouble = Opening(wall, 3, 0.01, 1.0);
  const std::vector<CDrawObject*> misplaced = FindMisplacedOpenings(plan_);
  ASSERT_EQ(misplaced.size(), 2u);
  EXPECT_EQ(misplaced[0], high);
  EXPECT_EQ(misplaced[1], sunk);
  const std::vector<CDrawObject*> doors = FindSuspiciousDoors(plan_);
  ASSERT_EQ(doors.size(), 2u);
  EXPECT_EQ(doors[0], raised);
  EXPECT_EQ(doors[1], raisedDouble);
}

TEST_F(GeometryChecksTest, APlainSlabNeedsTwoDesignAxesEachCuttingItsOutline) {
  const Line2D alongX{0, 1, -2}, alongY{1, 0, -2}, beside{1, 0, -10};
  Slab(SLAB_TYPE_FLOOR, 4, {alongX, alongY});
  Slab(SLAB_TYPE_RAFT, 4, {alongY, alongX, alongY});
  Slab(SLAB_TYPE_ROOM, 4, {});
  CSlab* ribbed = Slab(SLAB_TYPE_FLOOR, 4, {});
  ribbed->m_construction = SLAB_RIBBED;
  EXPECT_TRUE(FindSlabsWithWrongAxes(plan_).empty());
  CSlab* one = Slab(SLAB_TYPE_FLOOR, 4, {alongX});
  CSlab* missing = Slab(SLAB_TYPE_RAFT, 4, {alongX, beside});
  const std::vector<CDrawObject*> found = FindSlabsWithWrongAxes(plan_);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], one);
  EXPECT_EQ(found[1], missing);
}

TEST_F(GeometryChecksTest, AFloorSlabsEdgeMembersMustCloseAtEveryEnd) {
  CBeam* edges[] = {Beam({0, 0}, {4, 0}, "K1"), Beam({4, 0}, {4, 4}, "K2"), Beam({0, 4}, {4, 4}, "K3"),
                    Beam({0, 0}, {0, 4}, "K4")};
  CSlab* closed = Slab(SLAB_TYPE_FLOOR, 4, {});
  CSlab* room = Slab(SLAB_TYPE_ROOM, 4, {});
  CSlab* open = Slab(SLAB_TYPE_FLOOR, 4, {});
  for (CBeam* edge : edges) {
    closed->LinkParent(edge, true);
    room->LinkParent(edge, true);
  }
  for (int i = 0; i < 3; ++i) open->LinkParent(edges[i], true);
  room->RemoveParent(edges[3]);
  const std::vector<CDrawObject*> found = FindStaticallyWrongSlabs(plan_);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], open);
}

}  // namespace
}  // namespace orv::testing
