// The wall: direction, defaults, the slab edge kind, joints and plaster, hatch areas, splitting, measures, faces and
// the stored forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "architecture/wall/Wall.h"
#include "commands/ObjectEditState.h"
#include "foundation/Clipping.h"
#include "foundation/ColourPalette.h"
#include "foundation/LinkedList.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/ElementMeasures.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"
#include "structure/MemberGeometry.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/structure/StructureTestWindow.h"

using orv::testing::ExpectMessageBox;
using orv::testing::FileBytes;
using orv::testing::MessageBoxes;

namespace {

// Checks walls on their own and in small groups, mostly by comparing computed points with corners
// worked out by hand. A wall gets its nodes when it is added to the window, but its joints,
// outline, plaster lines and hatch come from a regeneration, so tests of that geometry call
// Regenerate after the last wall is placed. Faces are then built from the wall into a list or
// scene, and the stored forms are written, read back and written again to compare the bytes. Most
// expected numbers rest on the fixture's centred wall, 0.2 thick with 0.025 of plaster.
constexpr const char* kWallFileHeader = "TEST FILE\r\n";

// A child that stands in for the door, window or dimension kinds the wall treats apart.
class CTestChild : public CDrawObject {
 public:
  CTestChild(CDrawingWndModel* window, int32_t kind) : CDrawObject(window, 2) {
    SetKind(kind);
    AssignHandle();
  }
  // Returns null, so a test using this child can't rely on a copy of it being made.
  CDrawObject* Clone() const override { return nullptr; }
};

// Fixture with one structure window and the wall kind registered; the walls it adds stay in that
// window between the steps of a test.
class Wall : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    CWall::Register(true);
    // Centred walls keep the expected corners symmetric about the reference line.
    g_objectSettings->m_wall.m_delta = 0.1;
  }
  void TearDown() override {
    CWall::Register(false);
    StructureTest::TearDown();
  }

  // A wall from a to b, added to the window and attached to its nodes, as the conversions add one.
  CWall* AddWall(Point2D a, Point2D b, int32_t kind = KIND_WALL) {
    auto* wall = new CWall(window_.get(), kind);
    wall->SetNodeXY(0, a.x, a.y);
    wall->SetNodeXY(1, b.x, b.y);
    wall->AssignHandle();
    // Runs before the wall joins the window because it may exchange the two ends.
    wall->NormalizeDirection();
    wall->AddToWindow(window_.get(), 0);
    return wall;
  }
  // Returns copies of the outline segments carrying the given tag, in list order. Being copies,
  // they keep their old coordinates when the wall is later moved, which the move test relies on.
  // An empty result means that the wall has no such edge, as at a joint without a cap.
  static std::vector<TaggedSegment> Edges(const CLinkedList* list, int32_t code) {
    std::vector<TaggedSegment> found;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
      const auto* s = static_cast<const TaggedSegment*>(list->GetAt(i));
      if (s->tag == code) found.push_back(*s);
    }
    return found;
  }
};

void ExpectPoint(const Point2D& expected, const Point2D& actual, const std::string& what) {
  EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
}

void ExpectVertices(const std::vector<Point3D>& expected, const std::vector<Point3D>& actual, const std::string& what) {
  // A different count ends this helper before the loop could read past the shorter list; the
  // calling test goes on.
  ASSERT_EQ(expected.size(), actual.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(expected[i].x, actual[i].x, 1e-9) << what << " vertex " << i;
    EXPECT_NEAR(expected[i].y, actual[i].y, 1e-9) << what << " vertex " << i;
    EXPECT_NEAR(expected[i].z, actual[i].z, 1e-9) << what << " vertex " << i;
  }
}

}  // namespace

// Direction

TEST_F(Wall, AWallRunsLeftToRightOrUpwardsAfterNormalisation) {
  struct Case {
    Point2D from, to;
    bool reversed;
    double angle;
  };
  // A wall is turned round when it runs to the left, or straight down. One running down to the
  // right is kept, with 315 degrees, and its opposite, up to the left, is turned round to that
  // same angle.
  const Case cases[] = {
      {{0, 0}, {4, 0}, false, 0},   {{4, 0}, {0, 0}, true, 0},    {{0, 0}, {0, 4}, false, 90},
      {{0, 4}, {0, 0}, true, 90},   {{0, 0}, {-4, -4}, true, 45}, {{0, 0}, {4, -4}, false, 315},
      {{0, 0}, {-4, 4}, true, 315}, {{0, 0}, {4, 4}, false, 45},
  };
  for (const Case& c : cases) {
    CWall wall(window_.get(), KIND_WALL);
    wall.SetNodeXY(0, c.from.x, c.from.y);
    wall.SetNodeXY(1, c.to.x, c.to.y);
    // Unequal ids and end deltas show which values change places. A reversal swaps the two ends
    // but not the second index: the 0.4 at [1][1] moves to [0][1], and [0][0] receives the zero
    // that stood at [1][0].
    wall.m_nodeIds = {7, 8};
    wall.m_endDelta[0][0] = 0.1;
    wall.m_endDelta[1][1] = 0.4;
    wall.m_leftElevation2 = 0.3;
    wall.NormalizeDirection();
    const std::string what = std::to_string(c.to.x) + "," + std::to_string(c.to.y);
    double x0 = 0, y0 = 0;
    wall.GetNodeXY(0, &x0, &y0);
    ExpectPoint(c.reversed ? c.to : c.from, {x0, y0}, what);
    EXPECT_EQ(c.reversed ? 8 : 7, wall.m_nodeIds[0]) << what;
    EXPECT_EQ(c.reversed ? 0.0 : 0.1, wall.m_endDelta[0][0]) << what;
    EXPECT_EQ(c.reversed ? 0.4 : 0.0, wall.m_endDelta[0][1]) << what;
    EXPECT_EQ(0.3, wall.m_leftElevation2) << what;  // the extra elevations stay
    EXPECT_NEAR(c.angle, wall.m_planAngle, 1e-9) << what;
  }
}

// Defaults

TEST_F(Wall, ANewWallTakesTheWallSettings) {
  // Constructing the wall is enough to fill it from the settings; it isn't added to a window or
  // regenerated.
  CWall wall(window_.get(), KIND_WALL);
  EXPECT_EQ(0.2, wall.m_thickness);
  EXPECT_EQ(1300.0, wall.m_weight);
  EXPECT_TRUE(wall.HasOption(OPTION_PLASTER));
  EXPECT_EQ(0.025, wall.m_plasterThickness);
  EXPECT_EQ(2.3, wall.m_height);
  EXPECT_EQ(235, wall.m_color);
  EXPECT_EQ(230, wall.m_plasterColor);
  EXPECT_EQ(25035, wall.m_hatchPattern);
  EXPECT_EQ(3, wall.m_hatchColor);
  EXPECT_EQ(7, wall.m_hatchBackColor);
  EXPECT_EQ(1, wall.m_notAllowedWorkingMode);
  // Both node slots exist from the start, so the ends can be set by index.
  ASSERT_EQ(2u, wall.m_nodeIds.size());
}

TEST_F(Wall, WallsEditedTogetherKeepTheirOwnEdgeAlignment) {
  struct Case {
    double delta, expected;
  };
  g_objectSettings->m_wall.m_thickness = 0.3;
  g_objectSettings->m_wall.m_delta = 0.07;
  // A global switch that LoadDefaults looks at; it is cleared again at the end so that other tests
  // see the ordinary behaviour.
  g_keepEdgeAlignment = 1;
  // The old delta is read against the old thickness of 0.2. Half of it stays half (0.1 becomes
  // 0.15 of 0.3), the full thickness stays full (0.2 becomes 0.3), and zero stays zero. The 0.05
  // fits none of these, so it takes the 0.07 of the settings.
  for (const Case& c : {Case{0.1, 0.15}, Case{0.2, 0.3}, Case{0.05, 0.07}, Case{0.0, 0.0}}) {
    CWall wall(window_.get(), KIND_WALL);
    wall.m_thickness = 0.2;
    wall.m_delta = c.delta;
    wall.LoadDefaults();
    EXPECT_EQ(0.3, wall.m_thickness);
    EXPECT_NEAR(c.expected, wall.m_delta, 1e-12) << c.delta;
  }
  g_keepEdgeAlignment = 0;
}

// The architectural slab edge

TEST_F(Wall, ASlabEdgeIsALineWithoutHatchPlasterOrFaces) {
  g_objectSettings->m_wall.m_plaster = 0;
  CWall* edge = AddWall({0, 0}, {4, 0}, KIND_ARCH_SLAB_EDGE);
  Regenerate();
  // The settings' thickness and delta do not apply to this kind: both are zero, which lets the two
  // sides fall on one line.
  EXPECT_EQ(0.0, edge->m_thickness);
  EXPECT_EQ(0.0, edge->m_delta);
  EXPECT_EQ(0.0, edge->m_weight);
  // Just the two sides; a slab edge has no caps at its free ends, unlike a wall.
  ASSERT_EQ(2, edge->m_outline->GetCount());
  const Segment2D right = Edges(edge->m_outline, WALL_EDGE_RIGHT)[0].segment;
  const Segment2D left = Edges(edge->m_outline, WALL_EDGE_LEFT)[0].segment;
  ExpectPoint(right.p1, left.p1, "start");
  ExpectPoint(right.p2, left.p2, "end");
  EXPECT_TRUE(edge->GetHatchPolygons().empty());
  EXPECT_EQ(0, edge->GetPlasterOutline()->GetCount());

  // Whatever the regeneration drew is dropped, so that the count below covers the preview alone.
  window_->m_device.lines.clear();
  edge->DrawPreview();
  ASSERT_EQ(1u, window_->m_device.lines.size());
  ExpectPoint({4, 0}, window_->m_device.lines[0].p2, "preview");

  CFaceList list;
  edge->BuildSectionFaces(&list);
  EXPECT_TRUE(list.GetGroups().empty());
  C3DScene scene(2);
  edge->BuildRenderFaces(&scene);
  EXPECT_TRUE(scene.GetGroups().empty());
}

// Hatch

namespace {
// Counts the regions a wall fills and swallows its lines, so a test can tell whether the hatch was
// drawn without comparing pixels.
struct FillDevice : CGraphicsDevice {
  explicit FillDevice(CDeviceWindow* window, bool drawsFills = true) : CGraphicsDevice(window, DEVICE_SCREEN) {
    // The wall goes by this flag when it decides whether to hatch; zero stands for a device used
    // for measuring.
    m_visibleOutput = drawsFills ? 1 : 0;
  }
  void FillRegion(HRGN, HBRUSH) override { ++fills; }
  void Line(double, double, double, double) override {}
  int fills = 0;
};
}  // namespace

TEST_F(Wall, TheBlankPatternLeavesTheWallUnhatched) {
  for (int32_t pattern : {25035, WALL_NO_HATCH}) {
    CWall* wall = AddWall({0, 0}, {4, 0});
    wall->m_hatchPattern = pattern;
    Regenerate();
    EXPECT_EQ(pattern == WALL_NO_HATCH ? 0u : 1u, wall->GetHatchPolygons().size());
    // A new device for each pattern starts its count at zero.
    FillDevice device(window_.get());
    window_->SetDevice(&device);
    wall->Draw();
    // The window's own device has to be put back before the local one goes out of scope, or the
    // window would keep a pointer to a destroyed object.
    window_->SetDevice(&window_->m_device);
    EXPECT_EQ(pattern == WALL_NO_HATCH ? 0 : 1, device.fills) << pattern;
    // The wall is taken off its nodes and out of the table before it is deleted. The next pass
    // adds a wall on the same nodes, which would otherwise join with this one.
    wall->Detach();
    window_->GetObjectTable()->Remove(wall->m_handle);
    delete wall;
  }
}

// A device that draws for measuring only (extents, hit tests, picks) gets no hatch.
TEST_F(Wall, ADeviceThatDrawsNoFillsGetsNoHatch) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  Regenerate();
  for (bool drawsFills : {true, false}) {
    FillDevice device(window_.get(), drawsFills);
    window_->SetDevice(&device);
    wall->Draw();
    window_->SetDevice(&window_->m_device);
    EXPECT_EQ(drawsFills ? 1 : 0, device.fills) << drawsFills;
  }
}

// Moved or turned, the wall takes its outline, its plaster lines and its hatch along before any regeneration.
TEST_F(Wall, MovedAndTurnedTheWallCarriesItsDerivedGeometry) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  Regenerate();
  // Taken before the move as the reference for both the shift and the turn; the tests below must
  // not regenerate, as that would hide geometry left behind.
  const std::vector<TaggedSegment> left = Edges(wall->m_outline, WALL_EDGE_LEFT);
  const std::vector<TaggedSegment> plaster = Edges(wall->GetPlasterOutline(), WALL_EDGE_RIGHT);
  ASSERT_EQ(1u, left.size());
  ASSERT_EQ(1u, plaster.size());
  ASSERT_EQ(1u, wall->GetHatchPolygons().size());
  const Point2D hatch = wall->GetHatchPolygons()[0][0];
  wall->Move(1, 2, 1);
  ExpectPoint({left[0].segment.p1.x + 1, left[0].segment.p1.y + 2}, Edges(wall->m_outline, WALL_EDGE_LEFT)[0].segment.p1,
              "outline");
  ExpectPoint({plaster[0].segment.p2.x + 1, plaster[0].segment.p2.y + 2},
              Edges(wall->GetPlasterOutline(), WALL_EDGE_RIGHT)[0].segment.p2, "plaster");
  ExpectPoint({hatch.x + 1, hatch.y + 2}, wall->GetHatchPolygons()[0][0], "hatch");
  // A quarter turn about the wall's moved start: (x, y) goes to (-y, x) about it.
  wall->Rotate(90, {1, 2});
  // For a side point at (0, 0.1), the move gives (1, 2.1) and the turn about (1, 2) gives (0.9,
  // 2), which is 1 - 0.1 and 2 + 0.
  const Point2D p = Edges(wall->m_outline, WALL_EDGE_LEFT)[0].segment.p1;
  ExpectPoint({1 - left[0].segment.p1.y, 2 + left[0].segment.p1.x}, p, "turned outline");
  // The end (4, 0) moves to (5, 2), four metres to the right of the pivot, and so turns to four
  // metres above it.
  ExpectPoint({1, 6}, {wall->m_x[1], wall->m_y[1]}, "turned end");
}

TEST_F(Wall, TheCeilingViewFillsNoWall) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  Regenerate();
  FillDevice device(window_.get());
  window_->SetDevice(&device);
  wall->Draw();
  EXPECT_EQ(1, device.fills);
  window_->m_workingMode = 1;  // the ceiling view fills no wall
  // Same device and same wall, so a count that stays at one shows that the second drawing added no
  // fill.
  wall->Draw();
  window_->SetDevice(&window_->m_device);
  EXPECT_EQ(1, device.fills);
}

// Joints and plaster

TEST_F(Wall, TwoWallsInAnLMeetInAMitreWhoseHatchReachesTheNode) {
  CWall* east = AddWall({0, 0}, {4, 0});
  CWall* north = AddWall({0, 0}, {0, 3});
  Regenerate();
  // The joint removes the cap at the shared node on both walls; the far end keeps its own.
  EXPECT_TRUE(Edges(east->m_outline, WALL_EDGE_START).empty());
  EXPECT_TRUE(Edges(north->m_outline, WALL_EDGE_START).empty());
  EXPECT_EQ(1u, Edges(east->m_outline, WALL_EDGE_END).size());
  // Codes 0 and 1 are the left and right side at the start, 3 and 4 the same at the end. The inner
  // corner is where the faces y = 0.1 and x = 0.1 cross, the outer one where y = -0.1 and x = -0.1
  // do.
  ExpectPoint({0.1, 0.1}, east->GetSideLine(0), "east left start");
  ExpectPoint({-0.1, -0.1}, east->GetSideLine(1), "east right start");
  // The second wall runs upwards, so its left side faces west and its left start is the outer
  // corner, which is the right start of the first wall.
  ExpectPoint({-0.1, -0.1}, north->GetSideLine(0), "north left start");
  ExpectPoint({0.1, 0.1}, north->GetSideLine(1), "north right start");
  // The hatch polygon runs from the left end to the left start, through the node and on to the
  // right start, so it is cut off along the mitre.
  ASSERT_EQ(1u, east->GetHatchPolygons().size());
  const std::vector<Point2D>& hatch = east->GetHatchPolygons()[0];
  ExpectPoint({4, 0.1}, hatch[0], "left face end");
  ExpectPoint({0.1, 0.1}, hatch[1], "left face start");
  ExpectPoint({0, 0}, hatch[2], "the node");
  ExpectPoint({-0.1, -0.1}, hatch[3], "right face start");
  // The plaster lines meet at the mitre widened by the plaster.
  const std::vector<TaggedSegment> outer = Edges(east->GetPlasterOutline(), WALL_EDGE_RIGHT);
  ASSERT_EQ(1u, outer.size());
  // The face corner at 0.1 moves out by the plaster's 0.025 along both axes.
  ExpectPoint({-0.125, -0.125}, outer[0].segment.p1, "outer plaster at the mitre");
  EXPECT_TRUE(Edges(east->GetPlasterOutline(), WALL_EDGE_START).empty());
}

TEST_F(Wall, ItsSideFacesAreItsLeftAndRightSidesAfterTheJoints) {
  CWall* east = AddWall({0, 0}, {4, 0});
  AddWall({0, 0}, {0, 3});
  Regenerate();
  Segment2D left{}, right{};
  ASSERT_TRUE(east->GetSideFaces(left, right));
  ExpectPoint({0.1, 0.1}, left.p1, "left start at the mitre");
  // The far end is free, so its corners are those of the plain wall and are compared with the side
  // line codes 3 and 4.
  ExpectPoint(east->GetSideLine(3), left.p2, "left end");
  ExpectPoint({-0.1, -0.1}, right.p1, "right start at the mitre");
  ExpectPoint(east->GetSideLine(4), right.p2, "right end");
}

TEST_F(Wall, AFreeEndKeepsItsCapAndItsPlasterWrapsRoundIt) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  Regenerate();
  EXPECT_EQ(1u, Edges(wall->m_outline, WALL_EDGE_START).size());
  EXPECT_EQ(1u, Edges(wall->m_outline, WALL_EDGE_END).size());
  const CLinkedList* plaster = wall->GetPlasterOutline();
  // At a free end the plaster goes beyond the wall by its own thickness: the lines run from x =
  // -0.025 to 4.025 and lie at y = 0.1 + 0.025 on either side.
  ASSERT_EQ(1u, Edges(plaster, WALL_EDGE_RIGHT).size());
  const Segment2D right = Edges(plaster, WALL_EDGE_RIGHT)[0].segment;
  ExpectPoint({-0.025, -0.125}, right.p1, "right line lengthened at the start");
  ExpectPoint({4.025, -0.125}, right.p2, "right line lengthened at the end");
  // The left line is stored from end to start. Start wrap, right line, end wrap and left line thus
  // follow one another as a closed loop.
  const Segment2D left = Edges(plaster, WALL_EDGE_LEFT)[0].segment;
  ExpectPoint({4.025, 0.125}, left.p1, "left line from its end");
  ExpectPoint({-0.025, 0.125}, left.p2, "left line to its start");
  // The plaster across a free end has its own tag; the start tag of the outline isn't used for it,
  // as the last check shows.
  const std::vector<TaggedSegment> wraps = Edges(plaster, WALL_EDGE_FREE_END);
  ASSERT_EQ(2u, wraps.size());
  ExpectPoint({-0.025, 0.125}, wraps[0].segment.p1, "start wrap");
  ExpectPoint({-0.025, -0.125}, wraps[0].segment.p2, "start wrap");
  ExpectPoint({4.025, -0.125}, wraps[1].segment.p1, "end wrap");
  ExpectPoint({4.025, 0.125}, wraps[1].segment.p2, "end wrap");
  EXPECT_TRUE(Edges(plaster, WALL_EDGE_START).empty());
}

TEST_F(Wall, AtATJunctionTheThroughWallStaysStraightAndTheBranchMitresIntoIt) {
  CWall* west = AddWall({0, 0}, {2, 0});
  CWall* east = AddWall({2, 0}, {4, 0});
  CWall* branch = AddWall({2, 0}, {2, 3});
  Regenerate();
  for (CWall* wall : {west, east, branch}) {
    // The first wall ends at the junction and the other two start there, so the missing cap has a
    // different tag on it.
    EXPECT_TRUE(Edges(wall->m_outline, wall == west ? WALL_EDGE_END : WALL_EDGE_START).empty());
    EXPECT_TRUE(Edges(wall->GetPlasterOutline(), wall == west ? WALL_EDGE_END : WALL_EDGE_START).empty());
  }
  // The branch's faces lie at x = 1.9 and 2.1; the through walls are cut back to them on the
  // branch's side, at y = 0.1.
  ExpectPoint({1.9, 0.1}, west->GetSideLine(3), "west left end");
  // On the side away from the branch the two walls continue each other, so their corners stay at
  // the node's own x = 2.
  ExpectPoint({2, -0.1}, west->GetSideLine(4), "west right end, untouched");
  ExpectPoint({2.1, 0.1}, east->GetSideLine(0), "east left start");
  ExpectPoint({2, -0.1}, east->GetSideLine(1), "east right start, untouched");
  ExpectPoint({1.9, 0.1}, branch->GetSideLine(0), "branch left start");
  ExpectPoint({2.1, 0.1}, branch->GetSideLine(1), "branch right start");
  // The plaster lines meet at the corners widened by the plaster; the far side runs on unbroken.
  ExpectPoint({1.875, 0.125}, Edges(branch->GetPlasterOutline(), WALL_EDGE_LEFT)[0].segment.p2, "branch plaster");
  // The right line is stored from start to end and the left one from end to start, so the junction
  // is at p1 here but at p2 for the left line of the same wall.
  ExpectPoint({2.125, 0.125}, Edges(branch->GetPlasterOutline(), WALL_EDGE_RIGHT)[0].segment.p1, "branch plaster");
  ExpectPoint({1.875, 0.125}, Edges(west->GetPlasterOutline(), WALL_EDGE_LEFT)[0].segment.p1, "west plaster");
  ExpectPoint({2, -0.125}, Edges(west->GetPlasterOutline(), WALL_EDGE_RIGHT)[0].segment.p2, "west far plaster");
}

TEST_F(Wall, AtAnXJunctionEveryWallMitresIntoItsNeighbours) {
  const Point2D centre{2, 2};
  // Two walls leave the centre and two arrive at it, so the expected corners have the start codes
  // 0 and 1 for the first pair and the end codes 3 and 4 for the second.
  CWall* walls[] = {AddWall(centre, {4, 2}), AddWall(centre, {2, 4}), AddWall({0, 2}, centre), AddWall({2, 0}, centre)};
  Regenerate();
  for (CWall* wall : walls) {
    EXPECT_EQ(1, wall->m_outline->GetCount() - 2) << wall->m_planAngle;  // two faces and the far cap
  }
  // East: left start at the north-east inner corner, right start at the south-east one.
  ExpectPoint({2.1, 2.1}, walls[0]->GetSideLine(0), "east");
  // Adjoining walls share a corner: this point is also the right end of the south wall.
  ExpectPoint({2.1, 1.9}, walls[0]->GetSideLine(1), "east");
  ExpectPoint({1.9, 2.1}, walls[1]->GetSideLine(0), "north");
  ExpectPoint({2.1, 2.1}, walls[1]->GetSideLine(1), "north");
  ExpectPoint({1.9, 2.1}, walls[2]->GetSideLine(3), "west");
  ExpectPoint({1.9, 1.9}, walls[2]->GetSideLine(4), "west");
  ExpectPoint({1.9, 1.9}, walls[3]->GetSideLine(3), "south");
  ExpectPoint({2.1, 1.9}, walls[3]->GetSideLine(4), "south");
  // The inner corner (2.1, 2.1) moved out by 0.025 on both axes, away from the two faces that form
  // it.
  ExpectPoint({2.125, 2.125}, Edges(walls[0]->GetPlasterOutline(), WALL_EDGE_LEFT)[0].segment.p2, "east plaster");
  ExpectPoint({2.125, 1.875}, Edges(walls[0]->GetPlasterOutline(), WALL_EDGE_RIGHT)[0].segment.p1, "east plaster");
}

TEST_F(Wall, ThePlasterBandLiesOutsideTheFace) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  Regenerate();
  // Argument 1 gives the band on the right side and 2 the one on the left. Each band is 0.025
  // deep, from 0.1 to 0.125 off the axis. The right one begins on the face and the left one on the
  // outside, and neither is lengthened at the free end.
  const std::vector<Point2D> right = wall->GetPlasterBand(1);
  ASSERT_EQ(4u, right.size());
  ExpectPoint({0, -0.1}, right[0], "right band on the face");
  ExpectPoint({0, -0.125}, right[1], "right band outside");
  const std::vector<Point2D> left = wall->GetPlasterBand(2);
  ExpectPoint({0, 0.125}, left[0], "left band outside");
  ExpectPoint({0, 0.1}, left[1], "left band on the face");
}

// Splitting

TEST_F(Wall, ASplitAtAnInnerNodeGivesTwoWallsSharingTheNode) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  // An end delta belongs to the far end, so it has to go to the new piece, leaving zeros on both
  // sides of the new joint.
  wall->m_endDelta[1][0] = 0.1;
  auto* door = new CTestChild(window_.get(), KIND_DOOR_WINDOW);
  window_->m_objects->Add(door);
  wall->AddChild(door);
  Regenerate();
  // Fetched before the split, because afterwards index 1 of the wall is the middle node.
  CNode* endNode = wall->GetNode(1);
  CNode* middle = window_->FindOrCreateNode(1.5, 0);
  // The old wall keeps the part from its start to the node, and the returned piece covers the rest
  // up to the old end.
  auto* piece = dynamic_cast<CWall*>(wall->SplitAt(middle, 0));
  ASSERT_NE(nullptr, piece);
  EXPECT_EQ(middle->GetId(), wall->m_nodeIds[1]);
  EXPECT_EQ(middle->GetId(), piece->m_nodeIds[0]);
  EXPECT_EQ(endNode->GetId(), piece->m_nodeIds[1]);
  // Node membership has to follow the ids: the middle node gains both walls, and the old end node
  // loses the first.
  EXPECT_TRUE(middle->HasMember(wall) && middle->HasMember(piece));
  EXPECT_FALSE(endNode->HasMember(wall));
  // The child stays with the original wall and isn't handed to the piece or duplicated.
  EXPECT_EQ(0, piece->GetChildCount());
  EXPECT_EQ(1, wall->GetChildCount());
  EXPECT_EQ(0.0, wall->m_endDelta[1][0]);
  EXPECT_EQ(0.0, piece->m_endDelta[0][0]);
  EXPECT_EQ(0.1, piece->m_endDelta[1][0]);
  EXPECT_NE(wall->m_handle, piece->m_handle);
  double x = 0, y = 0;
  wall->GetNodeXY(1, &x, &y);
  // Coordinates are checked as well as ids, since the wall's end has to move to the new node too.
  EXPECT_EQ(1.5, x);
  piece->GetNodeXY(0, &x, &y);
  EXPECT_EQ(1.5, x);
  // The result is null when the node is already one of the wall's ends, as there would be nothing
  // left for one of the pieces.
  EXPECT_EQ(nullptr, wall->SplitAt(wall->GetNode(0), 0));  // an end node splits nothing
}

TEST_F(Wall, AWallCarryingASlabIsNotSplitAndStaysAsItWas) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {4, 0}, {4, 4}}, 0);
  window_->m_objects->Add(slab);
  wall->AddChild(slab);
  Regenerate();
  EXPECT_FALSE(HasNoChildSlab(wall));
  // Kept to show that the refusal comes before anything is changed.
  const std::vector<int32_t> nodes = wall->m_nodeIds;
  const int32_t objects = window_->m_objects->GetCount();
  // The refusal is reported in a message box, so the answer to it is set up before the split is
  // tried.
  ExpectMessageBox(IDOK, "Döşeme bağlı olan obje bölünemedi !");
  EXPECT_EQ(nullptr, wall->SplitAt(window_->FindOrCreateNode(2, 0), 1));
  EXPECT_EQ(nodes, wall->m_nodeIds);
  // An unchanged count means that no half-made piece was left in the object table.
  EXPECT_EQ(objects, window_->m_objects->GetCount());
  double x = 0, y = 0;
  wall->GetNodeXY(1, &x, &y);
  EXPECT_EQ(4.0, x);
}

// Measures

TEST_F(Wall, TheMeanHeightAddsHalfTheExtraElevations) {
  struct Case {
    double left1, left2, right1, right2, mean;
  };
  // The upper elevations raise the mean and the lower ones reduce it, by half their sum: 2.3 + 0.4
  // / 2 is 2.5, 2.3 + 0.8 / 2 is 2.7, and 2.3 - 0.4 / 2 is 2.1.
  for (const Case& c :
       {Case{0, 0.4, 0, 0, 2.5}, Case{0, 0, 0, 0, 2.3}, Case{0.2, 0, 0.2, 0, 2.1}, Case{0, 0.4, 0, 0.4, 2.7}}) {
    CWall wall(window_.get(), KIND_WALL);
    wall.m_leftElevation1 = c.left1;
    wall.m_leftElevation2 = c.left2;
    wall.m_rightElevation1 = c.right1;
    wall.m_rightElevation2 = c.right2;
    EXPECT_NEAR(c.mean, wall.GetMeanHeight(), 1e-12);
  }
}

TEST_F(Wall, TheElementMeasuresOfAWallMatchItsPrism) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  wall->m_leftElevation2 = 0.4;
  Regenerate();
  EXPECT_NEAR(4.0, wall->GetMeanLength(), 1e-12);
  // A 4 m by 0.2 m plan rising from 2.3 m at the right end to 2.7 m at the left: its mean height is 2.5 m.
  EXPECT_NEAR(0.8 * 2.5, ElementConcreteVolume(wall), 1e-9);
  // Two cubic metres at 1300 kg each are 2600 kg, or 2.6 tonnes.
  EXPECT_NEAR(0.8 * 2.5 * 1300 * 0.001, ElementDeadLoad(wall), 1e-9);  // tonnes

  // Placed two metres away so that it shares no node with the first wall. A wall without thickness
  // has to measure zero.
  CWall* thin = AddWall({0, 2}, {4, 2});
  thin->m_thickness = 0;
  thin->m_delta = 0;
  Regenerate();
  EXPECT_NEAR(0.0, ElementConcreteVolume(thin), 1e-12);
  EXPECT_NEAR(0.0, ElementDeadLoad(thin), 1e-12);
}

// Faces

TEST_F(Wall, TheSectionFacesOfAWallWithExtraElevationsAreSkewQuadsAndTriangles) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  // The left elevations act at the start of the wall and the right ones at its end; 1 shifts the
  // bottom and 2 the top. Here the start rises to 2.3 + 0.4 = 2.7 above the base, and the end
  // begins 0.1 above it.
  wall->m_leftElevation2 = 0.4;
  wall->m_rightElevation1 = 0.1;
  wall->m_elevation = 0.5;
  std::strcpy(wall->m_textureName, "Tugla");
  Regenerate();
  CFaceList list;
  // The wall stands on this base plus its own elevation: 3 + 0.5 gives the 3.5 used below.
  list.m_baseZ = 3;
  wall->BuildSectionFaces(&list);
  ASSERT_EQ(1u, list.GetGroups().size());
  const CFaceGroup& group = *list.GetGroups()[0];
  EXPECT_EQ(20, group.m_hatchClass);
  EXPECT_EQ(10, group.m_mergeClass);
  EXPECT_STREQ("Tugla", group.m_material);
  // Two sides, two caps, and a bottom and a top of two triangles each, since neither is level.
  ASSERT_EQ(8u, group.m_faces.size());
  const double b = 3.5;  // the storey base and the wall's elevation
  const std::vector<std::vector<Point3D>> expected = {
      {{0, 0.1, b}, {4, 0.1, b + 0.1}, {4, 0.1, b + 2.3}, {0, 0.1, b + 2.7}},          // left face
      {{0, -0.1, b}, {4, -0.1, b + 0.1}, {4, -0.1, b + 2.3}, {0, -0.1, b + 2.7}},      // right face
      {{0, -0.1, b}, {0, 0.1, b}, {0, 0.1, b + 2.7}, {0, -0.1, b + 2.7}},              // start cap
      {{4, -0.1, b + 0.1}, {4, 0.1, b + 0.1}, {4, 0.1, b + 2.3}, {4, -0.1, b + 2.3}},  // end cap
      {{0, 0.1, b}, {4, 0.1, b + 0.1}, {0, -0.1, b}},                                  // bottom
      {{0, -0.1, b}, {4, -0.1, b + 0.1}, {4, 0.1, b + 0.1}},
      {{0, 0.1, b + 2.7}, {4, 0.1, b + 2.3}, {0, -0.1, b + 2.7}},  // top
      {{0, -0.1, b + 2.7}, {4, -0.1, b + 2.3}, {4, 0.1, b + 2.3}},
  };
  // The order of the faces is checked as well as their corners.
  for (size_t i = 0; i < expected.size(); ++i)
    ExpectVertices(expected[i], group.m_faces[i]->m_vertices, "section face " + std::to_string(i));
  EXPECT_NEAR(3.5, list.m_baseZ, 1e-12);  // the generator restores it after each object
}

TEST_F(Wall, TheRenderFacesOfAWallWithExtraElevationsAreSkewQuadsAndTriangles) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  wall->m_leftElevation2 = 0.4;
  wall->m_rightElevation1 = 0.1;
  Regenerate();
  C3DScene scene(2);
  wall->BuildRenderFaces(&scene);
  ASSERT_EQ(1u, scene.GetGroups().size());
  const auto& faces = scene.GetGroups()[0]->m_faces;
  ASSERT_EQ(8u, faces.size());
  // The base expected for render faces. They also come in another order than the section faces:
  // the end cap stands before the start cap.
  const double b = 0.0004;
  const std::vector<std::vector<Point3D>> expected = {
      {{0, 0.1, b}, {4, 0.1, b + 0.1}, {4, 0.1, b + 2.3}, {0, 0.1, b + 2.7}},
      {{0, -0.1, b}, {4, -0.1, b + 0.1}, {4, -0.1, b + 2.3}, {0, -0.1, b + 2.7}},
      {{4, -0.1, b + 0.1}, {4, 0.1, b + 0.1}, {4, 0.1, b + 2.3}, {4, -0.1, b + 2.3}},
      {{0, -0.1, b}, {0, 0.1, b}, {0, 0.1, b + 2.7}, {0, -0.1, b + 2.7}},
      {{0, 0.1, b}, {4, 0.1, b + 0.1}, {0, -0.1, b}},
      {{0, -0.1, b}, {4, -0.1, b + 0.1}, {4, 0.1, b + 0.1}},
      {{0, 0.1, b + 2.7}, {4, 0.1, b + 2.3}, {0, -0.1, b + 2.7}},
      {{0, -0.1, b + 2.7}, {4, -0.1, b + 2.3}, {4, 0.1, b + 2.3}},
  };
  for (size_t i = 0; i < expected.size(); ++i)
    ExpectVertices(expected[i], faces[i]->m_vertices, "render face " + std::to_string(i));
  // Plastered walls show the plaster colour.
  BYTE r = 0, g = 0, bl = 0;
  // 230 is the plaster colour a new wall takes from the settings, whereas the wall's own colour is
  // 235.
  ColorIndexToRGB(230, r, g, bl);
  EXPECT_EQ(r, faces[0]->m_red);
  EXPECT_EQ(bl, faces[7]->m_blue);
}

TEST_F(Wall, ALevelWallHasOneQuadBottomAndTopAndTheWireViewNone) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  Regenerate();
  // The scene's argument picks the view; the filled one needs closed bodies, the wire one shows
  // just the upright faces.
  C3DScene filled(0), wire(1);
  wall->BuildRenderFaces(&filled);
  wall->BuildRenderFaces(&wire);
  // A level bottom and top need one quad apiece, so there are six faces instead of the eight of a
  // sloping wall. The wire view has the two sides and two caps.
  EXPECT_EQ(6u, filled.GetGroups()[0]->m_faces.size());
  EXPECT_EQ(4u, wire.GetGroups()[0]->m_faces.size());
  CFaceList list;
  // With its switch off the wall adds no group at all, rather than an empty one.
  list.m_switches.walls = 0;
  wall->BuildSectionFaces(&list);
  EXPECT_TRUE(list.GetGroups().empty());
}

// Stored forms

TEST_F(Wall, AWallRoundTripsThroughItsRecordAndASecondSaveIsByteIdentical) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  // The values differ from the defaults and from one another, so a field that is skipped or read
  // in the wrong order shows up.
  wall->m_weight = 1100;
  wall->m_plasterThickness = 0.03;
  wall->m_plasterColor = 12;
  wall->m_height = 2.9;
  wall->m_hatchColor = 4;
  wall->m_hatchBackColor = 9;
  wall->m_hatchPattern = 25047;
  std::strcpy(wall->m_textureName, "tugla.bmp");
  wall->m_leftElevation1 = 0.1;
  wall->m_leftElevation2 = 0.2;
  wall->m_rightElevation1 = 0.3;
  wall->m_rightElevation2 = 0.4;
  wall->m_endDelta[0][0] = 0.01;
  wall->m_endDelta[0][1] = 0.02;
  wall->m_endDelta[1][0] = 0.03;
  wall->m_endDelta[1][1] = 0.04;
  const std::string first = ProgramPath("wall1.bin"), second = ProgramPath("wall2.bin");
  {
    CBinaryFile out(first.c_str(), ORV_FILE_WRITE, kWallFileHeader, false);
    wall->Write(&out, nullptr);
    out.Close();
  }
  {
    CBinaryFile in(first.c_str(), ORV_FILE_READ, kWallFileHeader, false);
    CWall back(in, window_.get(), KIND_WALL);
    EXPECT_FALSE(in.HasReadFailed());
    // Nothing may be left over, which shows that the reader takes exactly as many bytes as the
    // writer put out.
    EXPECT_EQ(0, in.GetRemaining());
    EXPECT_EQ(1100.0, back.m_weight);
    EXPECT_EQ(25047, back.m_hatchPattern);
    EXPECT_EQ(9, back.m_hatchBackColor);
    EXPECT_STREQ("tugla.bmp", back.m_textureName);
    EXPECT_EQ(0.4, back.m_rightElevation2);
    EXPECT_EQ(0.02, back.m_endDelta[0][1]);
    EXPECT_EQ(0.03, back.m_endDelta[1][0]);
    CBinaryFile out(second.c_str(), ORV_FILE_WRITE, kWallFileHeader, false);
    // Written from the wall that was read, so the comparison of the two files also covers fields
    // that aren't checked by name.
    back.Write(&out, nullptr);
    out.Close();
  }
  EXPECT_EQ(FileBytes(first), FileBytes(second));

  // Every record cut short is refused with the stream's read failure.
  const std::vector<unsigned char> bytes = FileBytes(first);
  const size_t headerSize = std::strlen(kWallFileHeader) + 1;
  // Cuts the file at each of its last hundred byte positions. The difference is unsigned, so the
  // file has to be at least a hundred bytes long.
  for (size_t cut = bytes.size() - 100; cut < bytes.size(); ++cut) {
    orv::testing::WriteFileBytes(second,
                                 std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CBinaryFile in(second.c_str(), ORV_FILE_READ, kWallFileHeader, false);
    CWall back(in, window_.get(), KIND_WALL);
    // The constructor still finishes on a short record; the failure has to be asked for from the
    // file, so callers must check it before using the wall.
    EXPECT_TRUE(in.HasReadFailed()) << cut;
  }
  EXPECT_GT(bytes.size(), headerSize);
}

TEST_F(Wall, AGpdBlockRoundTripsAndTakesTheHatchAndTextureFromTheSettings) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  wall->m_hatchPattern = 25010;
  std::strcpy(wall->m_textureName, "own.bmp");
  wall->m_leftElevation2 = 0.4;
  wall->m_endDelta[1][1] = 0.05;
  wall->m_plasterColor = 17;
  // Changed after the wall was made, so the wall and the settings now hold different patterns and
  // textures, and the result shows which one was used.
  g_objectSettings->m_wall.m_fillPattern = 25047;
  g_objectSettings->m_wall.m_hatchColor = 5;
  std::strcpy(g_objectSettings->m_wall.m_texture, "settings.bmp");
  const std::string first = ProgramPath("wall1.gpd"), second = ProgramPath("wall2.gpd");
  {
    CGpdFile out(first.c_str(), 1);
    wall->Write(nullptr, &out);
    out.Close();
  }
  {
    CGpdFile in(first.c_str(), 0);
    ASSERT_TRUE(in.NextBlock());
    EXPECT_STREQ("WALL", in.GetBlockType());
    const GpdWordInfo* info = nullptr;
    // The object's class is chosen from the block's type; the caller owns the result and deletes
    // it below.
    CDrawObject* object = CreateGpdObject(in, window_.get(), &info);
    auto* back = dynamic_cast<CWall*>(object);
    ASSERT_NE(nullptr, back);
    // The pattern comes from the settings and not from the wall, which had 25010; elevations, end
    // deltas and plaster colour do come from the block.
    EXPECT_EQ(25047, back->m_hatchPattern);
    EXPECT_EQ(5, back->m_hatchColor);
    EXPECT_STREQ("settings.bmp", back->m_textureName);
    EXPECT_EQ(0.4, back->m_leftElevation2);
    EXPECT_EQ(0.05, back->m_endDelta[1][1]);
    EXPECT_EQ(17, back->m_plasterColor);
    CGpdFile out(second.c_str(), 1);
    back->Write(nullptr, &out);
    out.Close();
    delete object;
  }
  // The two walls differ in pattern and texture, yet the files are equal, so neither value goes
  // into the block.
  EXPECT_EQ(FileBytes(first), FileBytes(second));
}

TEST_F(Wall, ASlabEdgeIsStoredAsItsOwnKind) {
  CWall* edge = AddWall({0, 0}, {4, 0}, KIND_ARCH_SLAB_EDGE);
  const std::string path = ProgramPath("edge.gpd");
  {
    CGpdFile out(path.c_str(), 1);
    edge->Write(nullptr, &out);
    out.Close();
  }
  CGpdFile in(path.c_str(), 0);
  ASSERT_TRUE(in.NextBlock());
  // The same class writes both kinds, and this block type is what lets the reader restore the slab
  // edge instead of a wall.
  EXPECT_STREQ("ASEDGE", in.GetBlockType());
  const GpdWordInfo* info = nullptr;
  CDrawObject* object = CreateGpdObject(in, window_.get(), &info);
  ASSERT_NE(nullptr, object);
  EXPECT_EQ(KIND_ARCH_SLAB_EDGE, object->GetKind());
  // The zero thickness has to hold after reading too, even though the settings hold a wall's
  // thickness.
  EXPECT_EQ(0.0, object->m_thickness);
  delete object;
}

// Services of other parts

TEST_F(Wall, ExtendSegmentLengthensBySideAndMode) {
  struct Case {
    int32_t mode;
    Point2D start, end;
  };
  // The length of 1 is shared between the ends in mode 0, half a metre at each; mode 1 puts all of
  // it at the start, mode 2 all of it at the end, and mode 3 leaves the segment alone.
  for (const Case& c :
       {Case{0, {-0.5, 0}, {4.5, 0}}, Case{1, {-1, 0}, {4, 0}}, Case{2, {0, 0}, {5, 0}}, Case{3, {0, 0}, {4, 0}}}) {
    // Set anew for each mode, as ExtendSegment changes its arguments in place.
    Point2D a{0, 0}, b{4, 0};
    ExtendSegment(a, b, 1, c.mode);
    ExpectPoint(c.start, a, "start of mode " + std::to_string(c.mode));
    ExpectPoint(c.end, b, "end of mode " + std::to_string(c.mode));
  }
}

TEST_F(Wall, ItsBandCornersAreTheEndsOfItsFacesForTheFourCornerCodes) {
  CWall* east = AddWall({0, 0}, {4, 0});
  // The second wall gives the first a mitred start, so its corners differ from those of a plain
  // rectangle.
  AddWall({0, 0}, {0, 3});
  Regenerate();
  for (int32_t code : {0, 1, 3, 4}) {
    Point2D corner{};
    EXPECT_TRUE(east->GetBandCorner(code, corner)) << code;
    ExpectPoint(east->GetSideLine(code), corner, "band corner");
  }
  // The axis ends are no band corners.
  Point2D untouched{9, 9};
  // Codes 2 and 5 are refused with false, and the caller's point keeps its value.
  EXPECT_FALSE(east->GetBandCorner(2, untouched));
  EXPECT_FALSE(east->GetBandCorner(5, untouched));
  ExpectPoint({9, 9}, untouched, "untouched");
}
