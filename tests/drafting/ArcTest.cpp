// Arcs: their drafting defaults, the centre and angles from three points, snaps, turning, nodes, drawing in their
// line type, and their stored forms in project and GPD files.
#include "drafting/Arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/ArcGeometry.h"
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

// Keeps the styled arcs it is asked to draw.
class ArcRecordingDevice : public CGraphicsDevice {
 public:
  explicit ArcRecordingDevice(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
  // Records the call instead of passing it to the base class, so a test can count the arcs that
  // Draw issues and read their angles as given, in degrees.
  void StyledArc(double cx, double cy, double radius, double startAngle, double endAngle) override {
    arcs.push_back({{cx, cy}, radius, ANGLE_UNIT_DEGREES, startAngle, endAngle});
  }
  // Kept apart from the styled arcs because DrawPreview arrives here while Draw arrives at
  // StyledArc; each list therefore shows which of the two paths ran.
  void Arc(double cx, double cy, double radius, double startAngle, double endAngle) override {
    previews.push_back({{cx, cy}, radius, ANGLE_UNIT_DEGREES, startAngle, endAngle});
  }
  std::vector<ArcRecord> arcs;
  std::vector<ArcRecord> previews;
};

// Both helpers leave the arc in the window's object set with a handle assigned. About works out
// three points and hands them to Through, so its arcs too get their centre, radius and angles from
// UpdateFromPoints, not from the arguments directly.
class Arc : public DraftingTest {
 protected:
  // An arc given by its two ends and a point between them, its centre and angles computed from them.
  CArc* Through(Point2D first, Point2D last, Point2D middle) {
    auto* arc = new CArc(window.get());
    // The index fixes the role of a point: 0 and 1 are the ends, 2 is the point between them, and
    // 3 is the centre, which UpdateFromPoints fills in. The three given points must therefore be
    // set before that call.
    arc->SetNodeXY(0, first.x, first.y);
    arc->SetNodeXY(1, last.x, last.y);
    arc->SetNodeXY(2, middle.x, middle.y);
    arc->AssignHandle();
    window->m_objects->Add(arc);
    arc->UpdateFromPoints();
    return arc;
  }
  // An arc about the centre from the start to the end angle (degrees), its three points on it.
  CArc* About(Point2D centre, double radius, double start, double end) {
    // Counterclockwise sweep, with a full turn added when the end is not above the start: 350 to
    // 10 gives 10 + 360 - 350 = 20 degrees.
    const double sweep = end > start ? end - start : end + 360 - start;
    Point2D p[3];
    // Ordered as the points are numbered: start, end, middle. For 350 to 10 these are 350, 370 and
    // 360, so the middle falls inside the sweep and not on the far side of the circle.
    const double angles[3] = {start, start + sweep, start + sweep / 2};
    for (int i = 0; i < 3; ++i) PointOnCircleAtAngle(CIRCLE_ANGLE_DEGREES, centre, radius, angles[i], p[i]);
    return Through(p[0], p[1], p[2]);
  }
};

TEST_F(Arc, ANewArcTakesTheDraftingDefaults) {
  // The settings must be changed before the arc is constructed, since its constructor is what
  // reads them.
  CDraftingSettings& d = g_objectSettings->m_drafting;
  d.m_color = 7;
  std::strcpy(d.m_lineType, "CENTER2");
  d.m_lineThickness = 4;
  CArc arc(window.get());
  EXPECT_EQ(arc.GetKind(), KIND_ARC);
  EXPECT_EQ(arc.m_color, 7);
  EXPECT_EQ(arc.m_lineType, Type("CENTER2"));
  EXPECT_EQ(arc.m_lineThickness, 4);
  EXPECT_EQ(arc.m_reserved, 2);
  // Four points but three node ids: the centre counts as a point and has no node of its own.
  EXPECT_EQ(arc.GetPointCount(), 4);
  EXPECT_EQ(arc.m_nodeIds.size(), 3u);
  EXPECT_EQ(arc.m_radius, 0);
  EXPECT_EQ(arc.m_startAngle, 0);
  EXPECT_EQ(arc.m_endAngle, 0);
}

TEST_F(Arc, ThreePointsGiveTheCentreRadiusAndCounterclockwiseAngles) {
  struct Case {
    Point2D first, last, middle;
    Point2D centre;
    double radius, start, end;
  };
  // The first two cases share their ends and differ only in the middle point. Counterclockwise
  // from (1, 0) to (-1, 0) passes (0, 1), so a middle at (0, -1) makes the arc start at the last
  // point, at 180, and end at the first, at 0. In the third the middle lies at 45 degrees, 2 cos
  // 45 = sqrt(2) from the centre in x and y.
  const Case cases[] = {
      {{1, 0}, {-1, 0}, {0, 1}, {0, 0}, 1, 0, 180},
      {{1, 0}, {-1, 0}, {0, -1}, {0, 0}, 1, 180, 0},  // through 270 degrees
      {{5, 3}, {3, 5}, {3 + std::sqrt(2.0), 3 + std::sqrt(2.0)}, {3, 3}, 2, 0, 90},
  };
  for (const Case& c : cases) {
    CArc* arc = Through(c.first, c.last, c.middle);
    EXPECT_NEAR(arc->m_x[3], c.centre.x, 1e-9);
    EXPECT_NEAR(arc->m_y[3], c.centre.y, 1e-9);
    EXPECT_NEAR(arc->m_radius, c.radius, 1e-9);
    EXPECT_NEAR(arc->m_startAngle, c.start, 1e-7) << c.middle.y;
    EXPECT_NEAR(arc->m_endAngle, c.end, 1e-7) << c.middle.y;
  }
}

TEST_F(Arc, PointsOnOneLineOrOnEachOtherLeaveTheArcUnchanged) {
  // In turn: three points on the line y = x, two ends that coincide, and a middle that coincides
  // with the last end. None of them determines a circle.
  const Point2D rows[][3] = {{{0, 0}, {2, 2}, {1, 1}}, {{0, 0}, {0, 0}, {1, 1}}, {{0, 0}, {3, 1}, {3, 1}}};
  for (const auto& row : rows) {
    CArc* arc = About({4, 4}, 2, 10, 50);
    // The old values are compared exactly below, without a tolerance, because a refused update
    // must not touch them at all.
    const double x = arc->m_x[3];
    const double radius = arc->m_radius;
    const double start = arc->m_startAngle;
    EXPECT_NEAR(radius, 2, 1e-9);
    arc->SetNodeXY(0, row[0].x, row[0].y);
    arc->SetNodeXY(1, row[1].x, row[1].y);
    arc->SetNodeXY(2, row[2].x, row[2].y);
    arc->UpdateFromPoints();
    EXPECT_EQ(arc->m_x[3], x);
    EXPECT_EQ(arc->m_radius, radius);
    EXPECT_EQ(arc->m_startAngle, start);
  }
}

TEST_F(Arc, AnArcThroughZeroSnapsItsMiddleThereAndHasItsLength) {
  // The sweep is 20 degrees across zero, so the middle lies at 0 degrees, at (1 + 2, 1) = (3, 1).
  // The plain mean of 350 and 10 is 180 and would give (-1, 1), on the opposite side.
  CArc* arc = About({1, 1}, 2, 350, 10);
  EXPECT_NEAR(arc->m_startAngle, 350, 1e-7);
  EXPECT_NEAR(arc->m_endAngle, 10, 1e-7);
  Point2D p{0, 0};
  ASSERT_TRUE(arc->SnapMidPoint(p, false));
  EXPECT_NEAR(p.x, 3, 1e-9);
  EXPECT_NEAR(p.y, 1, 1e-7);
  ArcRecord record{};
  ASSERT_TRUE(arc->GetArc(record));
  EXPECT_EQ(record.unit, ANGLE_UNIT_DEGREES);
  EXPECT_EQ(record.centre.x, arc->m_x[3]);
  // Radius times sweep in radians: 20 degrees is 0.3490658504.
  EXPECT_NEAR(ArcLength(record), 2 * 0.3490658504, 1e-7);

  // An arc that does not pass 0 degrees takes the plain middle.
  CArc* upper = About({0, 0}, 1, 30, 150);
  ASSERT_TRUE(upper->SnapMidPoint(p, false));
  EXPECT_NEAR(p.x, 0, 1e-9);
  EXPECT_NEAR(p.y, 1, 1e-9);
}

TEST_F(Arc, EndAndNearestSnaps) {
  CArc* arc = About({0, 0}, 2, 0, 90);
  struct Case {
    bool nearest;
    Point2D given;
    bool snaps;
    Point2D snapped;
  };
  const double r = std::sqrt(2.0);
  // The nearest snap projects the given point from the centre onto the circle: (3, 3) and (0.5,
  // 0.5) both lie at 45 degrees and land on (r, r). Where a snap is refused, the expected point
  // equals the given one, as the call must leave it alone.
  const Case cases[] = {
      {false, {1.5, 0.2}, true, {2, 0}}, {false, {0.2, 1.5}, true, {0, 2}},
      {false, {1, 1}, true, {0, 2}},  // as far from both ends: the end point
      {true, {3, 3}, true, {r, r}},      {true, {0.5, 0.5}, true, {r, r}},
      {true, {-1, -1}, false, {-1, -1}},  // beyond the arc's angles
      {true, {1, 0}, false, {1, 0}},      // on the start direction: outside
      {true, {0, 0}, false, {0, 0}},      // the centre
  };
  for (const Case& c : cases) {
    Point2D p = c.given;
    const bool done = c.nearest ? arc->SnapNearestPoint(p, false) : arc->SnapEndPoint(p, false);
    EXPECT_EQ(done, c.snaps) << c.given.x << "," << c.given.y;
    EXPECT_NEAR(p.x, c.snapped.x, 1e-9) << c.given.x << "," << c.given.y;
    EXPECT_NEAR(p.y, c.snapped.y, 1e-9) << c.given.x << "," << c.given.y;
  }
  Point2D p{1.9, 0.1};
  // With true as the second argument the snap also leaves a node at the snapped place in the
  // window's snapNode.
  ASSERT_TRUE(arc->SnapEndPoint(p, true));
  ASSERT_NE(window->snapNode, nullptr);
  EXPECT_NEAR(window->snapNode->GetX(), 2, 1e-9);
}

TEST_F(Arc, TurningMovesTheFourPointsAndAddsToTheAngles) {
  // Turning by 90 degrees about the origin takes the centre from (1, 0) to (0, 1) and the angles
  // to 350 + 90 = 440 and 10 + 90 = 100. The sweep is still 100 + 360 - 440 = 20 degrees.
  CArc* arc = About({1, 0}, 1, 350, 10);
  arc->Rotate(90, {0, 0});
  EXPECT_NEAR(arc->m_x[3], 0, 1e-9);
  EXPECT_NEAR(arc->m_y[3], 1, 1e-9);
  EXPECT_NEAR(arc->m_startAngle, 440, 1e-7);  // not brought back below 360
  EXPECT_NEAR(arc->m_endAngle, 100, 1e-7);
  arc->Move(2, 3, 0);
  EXPECT_NEAR(arc->m_x[3], 2, 1e-9);
  EXPECT_NEAR(arc->m_y[3], 4, 1e-9);
}

TEST_F(Arc, AConnectedArcFollowsItsNodesAndRecomputes) {
  CArc* arc = Through({1, 0}, {-1, 0}, {0, 1});
  arc->Connect();
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_NE(arc->GetNode(i), nullptr) << i;
    EXPECT_TRUE(arc->GetNode(i)->HasMember(arc));
  }
  EXPECT_EQ(window->m_nodes->GetCount(), 3);  // the centre has no node
  // The three nodes go to a circle of radius 3 about the origin; FollowNodes then has to bring
  // their positions into the arc's points and derive the radius and angles again.
  arc->GetNode(0)->SetPosition(3, 0);
  arc->GetNode(1)->SetPosition(-3, 0);
  arc->GetNode(2)->SetPosition(0, 3);
  arc->FollowNodes();
  EXPECT_NEAR(arc->m_radius, 3, 1e-9);
  EXPECT_NEAR(arc->m_endAngle, 180, 1e-7);
  // Detach removes the arc from the node's members but keeps the arc's node ids, so GetNode still
  // finds the node and UpdatePoints can join the arc to it again.
  arc->Detach();
  EXPECT_FALSE(arc->GetNode(2)->HasMember(arc));
  arc->UpdatePoints();
  EXPECT_TRUE(arc->GetNode(2)->HasMember(arc));
}

TEST_F(Arc, DrawsOnlyWhenItsAnglesDiffer) {
  ArcRecordingDevice device(window.get());
  window->SetDevice(&device);
  CArc* arc = About({2, 2}, 1.5, 20, 200);
  arc->SetLinetype(Type("HIDDEN"));
  arc->SetLineWidth(3);
  arc->Draw();
  ASSERT_EQ(device.arcs.size(), 1u);
  EXPECT_NEAR(device.arcs[0].startAngle, 20, 1e-7);
  EXPECT_NEAR(device.arcs[0].endAngle, 200, 1e-7);
  EXPECT_EQ(device.GetPenWidth(), 3);
  EXPECT_EQ(device.GetLinetype(), Type("HIDDEN"));
  // Angles a millionth of a degree apart count as equal, so the next Draw adds nothing and the
  // count stays at 1. The preview has no such condition and still draws this arc.
  arc->SetArcValues(1.5, 45, 45 + 1e-6);
  arc->Draw();
  EXPECT_EQ(device.arcs.size(), 1u);
  arc->DrawPreview();
  EXPECT_EQ(device.previews.size(), 1u);
  arc->SetStatusFlags(OBJECT_NO_PREVIEW, true);
  arc->DrawPreview();
  EXPECT_EQ(device.previews.size(), 1u);
  // The recording device is local to this test while the window belongs to the fixture, so the
  // window gets its own device back before the local one is destroyed.
  window->SetDevice(&window->m_device);
}

TEST_F(Arc, CloneAndCreatorMakeRealArcs) {
  g_objectSettings->m_drafting.m_lineThickness = 6;
  // The line width is not among the arguments, which are colour, line type, centre, radius and the
  // two angles; it comes from the drafting settings changed just above.
  CDrawObject* made = CreateArcObject(window.get(), 3, "DOT", {1, 1}, 2, 0, 90);
  auto* arc = dynamic_cast<CArc*>(made);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->m_color, 3);
  EXPECT_EQ(arc->m_lineType, Type("DOT"));
  EXPECT_EQ(arc->m_lineThickness, 6);  // the current default
  EXPECT_EQ(arc->m_radius, 2);
  EXPECT_EQ(arc->m_endAngle, 90);
  EXPECT_EQ(window->FindObject(arc->m_handle), arc);
  std::unique_ptr<CDrawObject> copy(arc->Clone());
  auto* clone = dynamic_cast<CArc*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->m_radius, 2);
  EXPECT_EQ(clone->m_endAngle, 90);
  EXPECT_EQ(clone->m_lineType, Type("DOT"));
  EXPECT_EQ(clone->m_lineThickness, 6);
}

TEST_F(Arc, ADashedArcMatchesItsGoldenImage) {
  // The end is below the start, so this arc sweeps 160 + 360 - 200 = 320 degrees and leaves a gap
  // of 40 around 180.
  CArc* arc = About({3, 2}, 1.5, 200, 160);
  arc->SetLinetype(Type("DASHDOT"));
  arc->m_color = 1;
  arc->SetLineWidth(2);
  CArc* small = About({1, 1}, 0.5, 0, 180);
  small->SetLinetype(Type("DASHED2"));
  small->m_color = 5;
  Painting painting(*window);
  arc->Render(false);
  small->Render(false);
  arc->DrawGrips();
  EXPECT_EQ(window->markers.size(), 3u);
  EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drafting/arc-dashed"));
}

// Stored forms

class ArcFiles : public DraftingProjectTest {
 protected:
  CArc* AddArc(Point2D first, Point2D last, Point2D middle) {
    auto* arc = Add<CArc>({first, last, middle});
    // Adding the object only sets its points; without this call the centre, radius and angles
    // would not be derived from them.
    arc->UpdateFromPoints();
    return arc;
  }
};

TEST_F(ArcFiles, AnArcRoundTripsThroughProjectAndGpdFiles) {
  // A quarter circle of radius 2 about (2, 1): the ends lie at 0 and 90 degrees and the middle at
  // 45.
  CArc* arc = AddArc({4, 1}, {2, 3}, {2 + std::sqrt(2.0), 1 + std::sqrt(2.0)});
  arc->SetLinetype(FindLineTypeIn(lineTypes, "DASHDOT2"));
  arc->SetLineWidth(3);
  arc->m_color = 4;
  {
    std::unique_ptr<CProject> loaded = RoundTripProjectFile();
    auto* read = dynamic_cast<CArc*>(Plan(*loaded)->FindObject(arc->m_handle));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_lineType, FindLineTypeIn(lineTypes, "DASHDOT2"));
    EXPECT_EQ(read->m_lineThickness, 3);
    // The project file has to return the radius and angles exactly, whereas the GPD file below is
    // checked within a tolerance.
    EXPECT_EQ(read->m_radius, arc->m_radius);
    EXPECT_EQ(read->m_startAngle, arc->m_startAngle);
    EXPECT_EQ(read->m_endAngle, arc->m_endAngle);
    EXPECT_EQ(read->m_thickness, 0);
    // Makes the fixture's project the open one again while the loaded project still exists; that
    // one is destroyed at the end of this block.
    SetOpenProject(project.get());
  }
  std::unique_ptr<CProject> loaded = RoundTripGpdFile();
  auto* read = dynamic_cast<CArc*>(Plan(*loaded)->FindObject(arc->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_lineType, FindLineTypeIn(lineTypes, "DASHDOT2"));
  EXPECT_EQ(read->m_lineThickness, 3);
  EXPECT_EQ(read->m_thickness, 0);  // THICKNESS is the pen width, not a base thickness
  EXPECT_NEAR(read->m_radius, 2, 1e-12);
  EXPECT_NEAR(read->m_endAngle, 90, 1e-7);
  const std::string text = FileText(Path("birinci.gpd"));
  // Pins the line order as well as the values: THICKNESS directly follows LINETYPE and closes the
  // block, with CR LF line ends.
  EXPECT_NE(text.find("LINETYPE=DASHDOT2\r\nTHICKNESS=3\r\n@END ARC\r\n"), std::string::npos);
  const size_t block = text.find("@BEGIN ARC");
  EXPECT_EQ(text.find("THICKNESS=", block), text.rfind("THICKNESS=3"));  // once in the block
  SetOpenProject(nullptr);
}

TEST_F(ArcFiles, AGpdArcTakesItsPenWidthFromThicknessAndKeepsNoBaseThickness) {
  CGpdFile block(nullptr, 0);
  block.BeginBlock("ARC");
  block.AddPair("HANDLE", "12");
  block.AddPair("PCOUNT", "4");
  // Coordinates that are zero are left out of the block. With the absent ones read as zero the
  // points are (1, 0), (-1, 0) and (0, 1), half a circle of radius 1 about the origin.
  block.AddPair("X0", "1");
  block.AddPair("X1", "-1");
  block.AddPair("Y2", "1");
  block.AddPair("RADIUS", "1");
  block.AddPair("ENDANGLE", "180");
  // The arc ends up with CONTINUOUS for this name, so a line type that is not matched does not
  // stop the object from being made.
  block.AddPair("LINETYPE", "dashed");
  block.AddPair("THICKNESS", "2");
  std::unique_ptr<CDrawObject> made(CreateGpdObject(block, Plan(*project), nullptr));
  auto* arc = dynamic_cast<CArc*>(made.get());
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->m_lineThickness, 2);
  EXPECT_EQ(arc->m_thickness, 0);
  EXPECT_EQ(arc->m_startAngle, 0);  // no STARTANGLE: as constructed
  EXPECT_EQ(arc->m_endAngle, 180);
  EXPECT_EQ(arc->m_lineType, FindLineTypeIn(lineTypes, "CONTINUOUS"));
  // Regenerated, it takes its centre and angles from its points anyway.
  arc->FollowNodes();
  EXPECT_NEAR(arc->m_radius, 1, 1e-12);
  EXPECT_NEAR(arc->m_endAngle, 180, 1e-7);

  // An absent pen width is the zero the writer left out, not the pen width of the drafting defaults.
  g_objectSettings->m_drafting.m_lineThickness = 5;
  CGpdFile bare(nullptr, 0);
  bare.BeginBlock("ARC");
  bare.AddPair("PCOUNT", "2");
  std::unique_ptr<CDrawObject> plain(CreateGpdObject(bare, Plan(*project), nullptr));
  auto* plainArc = dynamic_cast<CArc*>(plain.get());
  ASSERT_NE(plainArc, nullptr);
  EXPECT_EQ(plainArc->m_lineThickness, 0);
  EXPECT_EQ(plainArc->GetPointCount(), 4);  // never fewer points than an arc draws with
}

TEST_F(ArcFiles, RecordsCutShortAreRefused) {
  CArc* arc = AddArc({1, 0}, {-1, 0}, {0, 1});
  const std::string path = Path("yay.bin");
  {
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    arc->Write(&out, nullptr);
    out.Close();
  }
  const std::vector<unsigned char> whole = orv::testing::FileBytes(path);
  // Cuts at 5, 12, 19 bytes and so on, each shorter than the whole record, so the complete file is
  // never among them.
  for (size_t cut = 5; cut < whole.size(); cut += 7) {
    orv::testing::WriteFileBytes(path, std::vector<unsigned char>(whole.begin(), whole.begin() + cut));
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    // A null result is the refusal. The unique_ptr frees the object should one be made after all.
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_ARC, Plan(*project), in));
    EXPECT_EQ(read, nullptr) << cut;
  }
}

}  // namespace
