// Circles: their drafting defaults, snaps, quadrant grips, nodes, drawing in their line type, and their stored forms
// in project and GPD files.
#include "drafting/Circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/ObjectSet.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "platform/testing/Golden.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::DraftingProjectTest;
using orv::testing::DraftingTest;
using orv::testing::FileText;

class Circle : public DraftingTest {
 protected:
  // Node 0 is the centre and node 1 lies on the circle to its right: centre (1, 1) with radius 2
  // puts node 1 at (3, 1). The radius is also stored on its own, so the two have to agree.
  CCircle* Make(Point2D centre, double radius) {
    auto* circle = new CCircle(window.get());
    circle->SetNodeXY(0, centre.x, centre.y);
    circle->SetNodeXY(1, centre.x + radius, centre.y);
    circle->SetArcValues(radius, 0, 0);
    circle->AssignHandle();
    window->m_objects->Add(circle);
    return circle;
  }
};

TEST_F(Circle, ANewCircleTakesTheDraftingDefaults) {
  // The constructor reads these settings, so they are changed before the circle is made.
  CDraftingSettings& d = g_objectSettings->m_drafting;
  d.m_color = 2;
  std::strcpy(d.m_lineType, "Dot");  // not a name: case counts
  d.m_lineThickness = 2;
  CCircle circle(window.get());
  EXPECT_EQ(circle.GetKind(), KIND_CIRCLE);
  EXPECT_EQ(circle.m_color, 2);
  // "Dot" matches no line type name exactly, and the circle falls back to CONTINUOUS.
  EXPECT_EQ(circle.m_lineType, Type("CONTINUOUS"));
  EXPECT_EQ(circle.m_lineThickness, 2);
  EXPECT_EQ(circle.GetPointCount(), 2);
  EXPECT_EQ(circle.m_nodeIds.size(), 2u);
  EXPECT_EQ(circle.m_radius, 0);
}

// The nearest point lies on the ray from the centre through the given point, one radius out. For
// centre (1, 1) and radius 2, (5, 1) gives (3, 1), and (0, 0) lies on the diagonal, so each
// coordinate becomes 1 - 2/√2 = 1 - √2.
TEST_F(Circle, OnlyTheNearestPointSnaps) {
  CCircle* circle = Make({1, 1}, 2);
  struct Case {
    Point2D given;
    bool snaps;
    Point2D snapped;
  };
  const Case cases[] = {
      {{5, 1}, true, {3, 1}},
      {{1, 1.5}, true, {1, 3}},
      {{0, 0}, true, {1 - std::sqrt(2.0), 1 - std::sqrt(2.0)}},
      {{1, 1}, false, {1, 1}},  // the centre has no direction
  };
  for (const Case& c : cases) {
    // The snap overwrites its argument, so it works on a copy and the given point stays available
    // for the message.
    Point2D p = c.given;
    EXPECT_EQ(circle->SnapNearestPoint(p, false), c.snaps) << c.given.x << "," << c.given.y;
    EXPECT_NEAR(p.x, c.snapped.x, 1e-12);
    EXPECT_NEAR(p.y, c.snapped.y, 1e-12);
  }
  Point2D p{9, 9};
  EXPECT_FALSE(circle->SnapMidPoint(p, true));
  EXPECT_FALSE(circle->SnapEndPoint(p, true));
  EXPECT_EQ(p.x, 9);
  // Refused snaps leave the point and snapNode alone even when called with true, and the
  // successful snaps in the loop passed false, so there is still no node.
  EXPECT_EQ(window->snapNode, nullptr);
  // Straight below the centre: 1 - 2 = -1 is the y of the snapped point, and with true the window
  // now receives a node there.
  p = {1, -4};
  ASSERT_TRUE(circle->SnapNearestPoint(p, true));
  ASSERT_NE(window->snapNode, nullptr);
  EXPECT_EQ(window->snapNode->GetY(), -1);
}

TEST_F(Circle, AConnectedCircleFollowsItsNodes) {
  CCircle* circle = Make({0, 0}, 1);
  // The nodes used below exist only once the circle is connected.
  circle->Connect();
  ASSERT_NE(circle->GetNode(0), nullptr);
  ASSERT_NE(circle->GetNode(1), nullptr);
  EXPECT_TRUE(circle->GetNode(1)->HasMember(circle));
  // Moving a node does not change the circle by itself; FollowNodes copies the positions and works
  // the radius out again from their distance. Here (0, 0) to (0, 2.5) gives 2.5.
  circle->GetNode(1)->SetPosition(0, 2.5);
  circle->FollowNodes();
  EXPECT_EQ(circle->m_y[1], 2.5);
  EXPECT_EQ(circle->m_radius, 2.5);
  // Moving the centre changes the radius too, since node 1 stays put: (1, 0) to (0, 2.5) is √7.25,
  // about 2.69.
  circle->GetNode(0)->SetPosition(1, 0);
  circle->FollowNodes();
  EXPECT_NEAR(circle->m_radius, std::sqrt(1 + 2.5 * 2.5), 1e-12);
  CircleRecord record{};
  ASSERT_TRUE(circle->GetCircle(record));
  EXPECT_EQ(record.centre.x, 1);
  EXPECT_EQ(record.radius, circle->m_radius);
  Segment2D s{};
  // A circle answers only GetCircle; the segment and arc queries return false, which lets a caller
  // tell the shapes apart.
  EXPECT_FALSE(circle->GetSegment(s));
  ArcRecord arc{};
  EXPECT_FALSE(circle->GetArc(arc));
}

TEST_F(Circle, CreatorAndCloneMakeRealCircles) {
  g_objectSettings->m_drafting.m_lineThickness = 3;
  // Colour and line type come from the arguments, the line width from the drafting settings. Node
  // 1 is placed above the centre here, not to its right: 2 + 1.25 = 3.25.
  CDrawObject* made = CreateCircleObject(window.get(), 8, "BORDER2", {2, 2}, 1.25);
  auto* circle = dynamic_cast<CCircle*>(made);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->m_color, 8);
  EXPECT_EQ(circle->m_lineType, Type("BORDER2"));
  EXPECT_EQ(circle->m_lineThickness, 3);
  EXPECT_EQ(circle->m_radius, 1.25);
  EXPECT_EQ(circle->m_y[1], 3.25);
  // The left edge is 2 - 1.25 = 0.75. The tolerance leaves room for extents that are not exact to
  // the last digit.
  EXPECT_NEAR(circle->m_extents.minX, 0.75, 0.02);
  std::unique_ptr<CDrawObject> copy(circle->Clone());
  auto* clone = dynamic_cast<CCircle*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->m_radius, 1.25);
  EXPECT_EQ(clone->m_lineType, Type("BORDER2"));
}

TEST_F(Circle, ADashedCircleAndItsQuadrantGripsMatchTheirGoldenImage) {
  CCircle* circle = Make({3, 2}, 1.5);
  circle->SetLinetype(Type("CENTER2"));
  circle->m_color = 1;
  circle->SetLineWidth(2);
  CCircle* solid = Make({1, 1}, 0.5);
  solid->m_color = 5;
  Painting painting(*window);
  circle->Render(false);
  solid->Render(false);
  circle->DrawGrips();
  // The grips come in the order right, left, top, bottom, at 3 ± 1.5 and 2 ± 1.5, with none at the
  // centre. Only the dashed circle draws its grips.
  const std::vector<Point2D> quadrants = {{4.5, 2}, {1.5, 2}, {3, 3.5}, {3, 0.5}};
  ASSERT_EQ(window->markers.size(), quadrants.size());
  for (size_t i = 0; i < quadrants.size(); ++i) {
    EXPECT_EQ(window->markers[i].x, quadrants[i].x);
    EXPECT_EQ(window->markers[i].y, quadrants[i].y);
  }
  EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drafting/circle-dashed-grips"));
}

// Stored forms

class CircleFiles : public DraftingProjectTest {};

TEST_F(CircleFiles, ACircleRoundTripsThroughProjectAndGpdFiles) {
  // The radius follows from the two points: (1, 1) to (1, 3.5) is 2.5.
  auto* circle = Add<CCircle>({{1, 1}, {1, 3.5}});
  circle->SetLinetype(FindLineTypeIn(lineTypes, "PHANTOM2"));
  circle->SetLineWidth(4);
  // A pen width of 0 writes no key and comes back as 0, not as the drafting default.
  g_objectSettings->m_drafting.m_lineThickness = 3;
  auto* thin = Add<CCircle>({{5, 1}, {5, 2}});
  thin->SetLineWidth(0);
  {
    std::unique_ptr<CProject> loaded = RoundTripProjectFile();
    auto* read = dynamic_cast<CCircle*>(Plan(*loaded)->FindObject(circle->m_handle));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_lineType, FindLineTypeIn(lineTypes, "PHANTOM2"));
    EXPECT_EQ(read->m_lineThickness, 4);
    EXPECT_EQ(read->m_radius, 2.5);
    // The fixture's project becomes the open one again before the loaded one is destroyed at the
    // end of the block, so the GPD round trip starts from the original drawing.
    SetOpenProject(project.get());
  }
  std::unique_ptr<CProject> loaded = RoundTripGpdFile();
  auto* read = dynamic_cast<CCircle*>(Plan(*loaded)->FindObject(circle->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_lineThickness, 4);
  // The THICKNESS key of a circle block fills the line width, and m_thickness stays 0.
  EXPECT_EQ(read->m_thickness, 0);
  EXPECT_EQ(read->m_radius, 2.5);
  // The stored text is checked as well as the reading of it, so the order of the keys, the number
  // format and the CR LF line ends are fixed here.
  EXPECT_NE(FileText(Path("birinci.gpd")).find("RADIUS=2.5\r\nLINETYPE=PHANTOM2\r\nTHICKNESS=4\r\n@END CIRCLE\r\n"),
            std::string::npos);
  auto* readThin = dynamic_cast<CCircle*>(Plan(*loaded)->FindObject(thin->m_handle));
  ASSERT_NE(readThin, nullptr);
  EXPECT_EQ(readThin->m_lineThickness, 0);
  // Clears the open project before the loaded one goes out of scope, so no pointer to it is left
  // behind.
  SetOpenProject(nullptr);
}

TEST_F(CircleFiles, AGpdCircleWithAnUnknownLineTypeReadsAsContinuous) {
  CGpdFile block(nullptr, 0);
  block.BeginBlock("CIRCLE");
  block.AddPair("PCOUNT", "2");
  block.AddPair("RADIUS", "0.75");
  // Line type names are matched by case, so the lower-case name is unknown and the block is still
  // read, with CONTINUOUS in its place.
  block.AddPair("LINETYPE", "dashed");
  block.AddPair("THICKNESS", "3");
  std::unique_ptr<CDrawObject> made(CreateGpdObject(block, Plan(*project), nullptr));
  auto* circle = dynamic_cast<CCircle*>(made.get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->m_lineType, FindLineTypeIn(lineTypes, "CONTINUOUS"));
  EXPECT_EQ(circle->m_lineThickness, 3);
  EXPECT_EQ(circle->m_thickness, 0);
  EXPECT_EQ(circle->m_radius, 0.75);
}

TEST_F(CircleFiles, RadiiThatAreNoNumbersOrBeyondAnyPageDrawNothing) {
  // Such a radius does not stop the object from being created; it is the drawing that must cope.
  // The negative value covers a size that is out of range in the other direction.
  for (const char* radius : {"nan", "inf", "-1e300", "1e300"}) {
    CGpdFile block(nullptr, 0);
    block.BeginBlock("CIRCLE");
    block.AddPair("PCOUNT", "2");
    block.AddPair("X0", "3");
    block.AddPair("Y0", "2");
    block.AddPair("RADIUS", radius);
    // A dashed type brings the dash pattern into play as well: a circumference of more than 6e300
    // could never be walked dash by dash.
    block.AddPair("LINETYPE", "DASHED");
    std::unique_ptr<CDrawObject> made(CreateGpdObject(block, Plan(*project), nullptr));
    ASSERT_NE(made, nullptr);
    orv::testing::SnapTestWindow window;
    // The object was made for the project's plan, so it is pointed at a local window whose output
    // can be inspected.
    made->m_window = &window;
    orv::testing::OutputStateGuard state;
    orv::testing::Canvas canvas;
    CBitmapDevice device(&window, canvas.dc());
    window.SetDevice(&device);
    made->Render(false);
    // The window gets its own device back because the local one, declared later, is destroyed
    // before it.
    window.SetDevice(&window.m_device);
    EXPECT_EQ(canvas.Inked(0, 0, 600, 400), 0) << radius;
  }
}

TEST_F(CircleFiles, RecordsCutShortAreRefused) {
  auto* circle = Add<CCircle>({{0, 0}, {1, 0}});
  const std::string path = Path("cember.bin");
  {
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    circle->Write(&out, nullptr);
    // The file is closed before its bytes are read back, so that the whole record is on disk.
    out.Close();
  }
  const std::vector<unsigned char> whole = orv::testing::FileBytes(path);
  // Tries the lengths 5, 12, 19 and so on, always short of the full record. Every one must give no
  // object rather than a half-filled circle.
  for (size_t cut = 5; cut < whole.size(); cut += 7) {
    orv::testing::WriteFileBytes(path, std::vector<unsigned char>(whole.begin(), whole.begin() + cut));
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_CIRCLE, Plan(*project), in));
    EXPECT_EQ(read, nullptr) << cut;
  }
}

}  // namespace
