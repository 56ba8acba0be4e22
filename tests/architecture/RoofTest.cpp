// The roof: its faces generated from the outline and slopes (ends, ridges, hips, joints, overhang), its plan
// drawing and grips, its 3D and section faces, and its stored forms with damaged bodies refused.
#include "architecture/Roof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/ColourPalette.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/Project.h"
#include "model/Story.h"
#include "tests/architecture/RoofTestSupport.h"
#include "tests/model/ModelTestFiles.h"

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

namespace {

constexpr const char* kHeader = "TEST FILE\r\n";

using roofs::Corners;
using roofs::ExpectSameCorners;
using roofs::PointDistance;
using roofs::RoofTest;
using roofs::Tan;

// The visible plan lines of every face, each once, as (x1, y1, x2, y2) with the smaller end first.
std::vector<std::array<double, 4>> VisibleLines(const CRoof& roof) {
  std::vector<std::array<double, 4>> lines;
  for (const auto& edge : roof.GetEdges())
    for (const RoofSegment& s : edge->m_segments) {
      if (!s.visible) continue;
      std::array<double, 4> line{s.start.x, s.start.y, s.end.x, s.end.y};
      if (std::make_pair(line[2], line[3]) < std::make_pair(line[0], line[1]))
        line = {line[2], line[3], line[0], line[1]};
      for (double& v : line) v = std::round(v * 1e6) / 1e6;
      if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace

// Generation

TEST_F(RoofTest, ARectangleGivesTriangularEndsAndTrapezoidsCutByOneRidge) {
  CRoof* roof = Rectangle(10, 6, 30);
  // Every face rises at tan 30 from its eave: the ends meet the sides 3 m in, the ridge lies where the two long
  // faces are level, halfway across the 6 m.
  const double h = 3 * Tan(30);
  ASSERT_EQ(roof->GetEdgeCount(), 4);
  ExpectSameCorners({{0, 0, 0}, {10, 0, 0}, {7, 3, h}, {3, 3, h}}, Corners(roof->GetEdge(0)), "front face");
  ExpectSameCorners({{10, 0, 0}, {10, 6, 0}, {7, 3, h}}, Corners(roof->GetEdge(1)), "right end");
  ExpectSameCorners({{10, 6, 0}, {0, 6, 0}, {3, 3, h}, {7, 3, h}}, Corners(roof->GetEdge(2)), "back face");
  ExpectSameCorners({{0, 6, 0}, {0, 0, 0}, {3, 3, h}}, Corners(roof->GetEdge(3)), "left end");
  EXPECT_TRUE(roof->GetEdge(1).m_apex);
  EXPECT_NEAR(roof->GetEdge(1).m_apexDistance, std::hypot(3.0, h), 1e-9);
  for (int32_t long_side : {0, 2}) {
    const CRoofEdge& face = roof->GetEdge(long_side);
    ASSERT_EQ(face.m_segments.size(), 4u);
    const RoofSegment& ridge = face.m_segments[3];
    EXPECT_TRUE(ridge.visible);
    EXPECT_NEAR(PointDistance(ridge.start, ridge.end), 4.0, 1e-9);
    EXPECT_NEAR(ridge.start.z, h, 1e-9);
    EXPECT_NEAR(ridge.end.z, h, 1e-9);
    // The hips are cut back to the ridge's ends.
    EXPECT_NEAR(face.m_segments[1].end.z, h, 1e-9);
    EXPECT_NEAR(face.m_segments[2].end.z, h, 1e-9);
  }
  // The plan: four eaves, four hips and the ridge.
  const std::vector<std::array<double, 4>> expected = {{0, 0, 3, 3},  {0, 0, 10, 0},  {0, 6, 3, 3},
                                                       {0, 6, 10, 6}, {3, 3, 7, 3},   {7, 3, 10, 0},
                                                       {7, 3, 10, 6}, {10, 0, 10, 6}, {0, 0, 0, 6}};
  std::vector<std::array<double, 4>> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(VisibleLines(*roof), sorted);
}

TEST_F(RoofTest, ASquareGivesFourTrianglesMeetingInOneApex) {
  CRoof* roof = Rectangle(6, 6, 45);
  const Point3D apex{3, 3, 3};
  for (int32_t i = 0; i < 4; ++i) {
    const CRoofEdge& face = roof->GetEdge(i);
    EXPECT_TRUE(face.m_apex) << i;
    EXPECT_EQ(face.m_segments.size(), 3u) << "no ridge on face " << i;
    const std::vector<Point3D> corners = Corners(face);
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [&](const Point3D& p) {
      return PointDistance(p, apex) < 1e-9;
    })) << i;
  }
}

TEST_F(RoofTest, TwoCollinearEdgesOfOneSlopeMeetInAJointStraightUpTheSlope) {
  // The front of the 10 x 6 rectangle drawn as two edges meeting at (5, 0).
  CRoof* roof = NewRoof({{0, 0}, {5, 0}, {10, 0}, {10, 6}, {0, 6}}, 30);
  const double h = 3 * Tan(30);
  ExpectSameCorners({{0, 0, 0}, {5, 0, 0}, {5, 3, h}, {3, 3, h}}, Corners(roof->GetEdge(0)), "left part");
  ExpectSameCorners({{5, 0, 0}, {10, 0, 0}, {7, 3, h}, {5, 3, h}}, Corners(roof->GetEdge(1)), "right part");
  // The joint runs perpendicular to the eave, up the slope.
  const RoofSegment& joint = roof->GetEdge(1).m_segments[1];
  EXPECT_NEAR(joint.start.x, 5, 1e-9);
  EXPECT_NEAR(joint.end.x, 5, 1e-9);
}

TEST_F(RoofTest, AnOverhangMovesEveryEaveOutWithMitredCornersAndKeepsTheDrawnLines) {
  g_objectSettings->m_roof.m_offset = 0.5;
  CRoof* roof = Rectangle(10, 6, 30);
  const Point2D corners[4] = {{-0.5, -0.5}, {10.5, -0.5}, {10.5, 6.5}, {-0.5, 6.5}};
  const Point2D drawn[4] = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
  for (int32_t i = 0; i < 4; ++i) {
    const CRoofEdge& edge = roof->GetEdge(i);
    EXPECT_NEAR(edge.m_eave.start.x, corners[i].x, 1e-9) << i;
    EXPECT_NEAR(edge.m_eave.start.y, corners[i].y, 1e-9) << i;
    EXPECT_NEAR(edge.m_eave.end.x, corners[(i + 1) % 4].x, 1e-9) << i;
    EXPECT_NEAR(edge.m_eave.end.y, corners[(i + 1) % 4].y, 1e-9) << i;
    EXPECT_EQ(edge.m_drawnLine.p1.x, drawn[i].x) << i;
    EXPECT_EQ(edge.m_drawnLine.p1.y, drawn[i].y) << i;
  }
  // The 11 x 7 eave outline: the ridge stands 3.5 tan 30 high.
  EXPECT_NEAR(roof->GetEdge(0).m_segments[3].start.z, 3.5 * Tan(30), 1e-9);
  // Grips at the eave corners, not at the drawn ones.
  window_.m_markers.clear();
  roof->DrawGrips();
  ASSERT_EQ(window_.m_markers.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(window_.m_markers[static_cast<size_t>(i)].x, corners[i].x, 1e-9);
    EXPECT_NEAR(window_.m_markers[static_cast<size_t>(i)].y, corners[i].y, 1e-9);
    EXPECT_NEAR(roof->m_x[static_cast<size_t>(i)], corners[i].x, 1e-9);
  }
}

TEST_F(RoofTest, HipsThatMeetNothingRunOnAHundredMetresAndTheirFaceGetsNo3DFace) {
  // The front face between two upright ends: its hips run up the slope side by side. The back face falls the way
  // the front one rises, so their planes are parallel and no ridge closes the front face.
  CRoof* roof = NewRoof({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {30, 90, -30, 90});
  const CRoofEdge& front = roof->GetEdge(0);
  ASSERT_EQ(front.m_segments.size(), 3u);
  EXPECT_FALSE(front.m_apex);
  // Both hips end on the vertical plane 100 m up the slope from the eave's middle.
  for (size_t hip : {1u, 2u}) {
    EXPECT_NEAR(front.m_segments[hip].end.y, 100, 1e-9) << hip;
    EXPECT_NEAR(front.m_segments[hip].end.z, 100 * Tan(30), 1e-6) << hip;
  }
  EXPECT_TRUE(Corners(front).empty());
  C3DScene scene;
  scene.BeginGroup();
  roof->GetEdge(0).BuildRenderFace(&scene);
  EXPECT_TRUE(scene.GetGroups()[0]->m_faces.empty());
}

// Faces

TEST_F(RoofTest, RenderFacesAreFasciasFacesAndTheirRaisedTopsAtTheElevation) {
  g_objectSettings->m_roof.m_gutter = 0;
  g_objectSettings->m_roof.m_thickness = 20;  // centimetres
  g_objectSettings->m_roof.m_elevation = 3;
  CRoof* roof = Rectangle(10, 6, 30);
  C3DScene scene;
  scene.m_lift = 1;
  roof->BuildRenderFaces(&scene);
  ASSERT_EQ(scene.GetGroups().size(), 1u);
  const auto& faces = scene.GetGroups()[0]->m_faces;
  // Per edge a fascia, the face and its top.
  ASSERT_EQ(faces.size(), 12u);
  const double h = 3 * Tan(30);
  // The front fascia from the eave up the thickness, lifted by the storey and the roof's elevation.
  EXPECT_NEAR(faces[0]->m_vertices[0].z, 4.0, 1e-9);
  EXPECT_NEAR(faces[0]->m_vertices[2].z, 4.2, 1e-9);
  double top = -1e9, raisedTop = -1e9;
  for (const Point3D& p : faces[1]->m_vertices) top = std::max(top, p.z);
  for (const Point3D& p : faces[2]->m_vertices) raisedTop = std::max(raisedTop, p.z);
  EXPECT_NEAR(top, 4 + h, 1e-9);
  EXPECT_NEAR(raisedTop, 4.2 + h, 1e-9);
  EXPECT_EQ(scene.m_lift, 1.0);
}

TEST_F(RoofTest, ThicknessZeroGivesOnlyLowerFacesAndFlatFascias) {
  g_objectSettings->m_roof.m_gutter = 0;
  g_objectSettings->m_roof.m_thickness = 0;
  CRoof* roof = Rectangle(10, 6, 30);
  C3DScene scene;
  roof->BuildRenderFaces(&scene);
  const auto& faces = scene.GetGroups()[0]->m_faces;
  ASSERT_EQ(faces.size(), 8u);
  for (size_t i = 0; i < faces.size(); i += 2) {
    double low = 1e9, high = -1e9;
    for (const Point3D& p : faces[i]->m_vertices) {
      low = std::min(low, p.z);
      high = std::max(high, p.z);
    }
    EXPECT_NEAR(high - low, 0, 1e-12) << "fascia " << i / 2;
  }
}

TEST_F(RoofTest, AnUprightFaceHasNoRaisedCopy) {
  CRoof* roof = Rectangle(10, 6, 30);
  // The slab's thickness lies in the plane of an upright face: the right end keeps its outline but stands at 90.
  roof->GetEdge(1).m_slope = 90;
  C3DScene scene;
  roof->BuildRenderFaces(&scene);
  // Four fascias, four faces, and the tops of all but the upright one.
  EXPECT_EQ(scene.GetGroups()[0]->m_faces.size(), 4u + 4u + 3u);
  roof->GetEdge(1).m_slope = 90 - 1e-5;
  C3DScene almost;
  roof->BuildRenderFaces(&almost);
  EXPECT_EQ(almost.GetGroups()[0]->m_faces.size(), 12u);
}

TEST_F(RoofTest, TheGutterAddsThreeFacesPerEdgeInTheGutterColourAndSectionsLeaveItOut) {
  g_objectSettings->m_roof.m_gutter = 1;
  g_objectSettings->m_roof.m_gutterThick = 10;
  g_objectSettings->m_roof.m_gutterHeight = 15;
  g_objectSettings->m_roof.m_thickness = 10;
  g_objectSettings->m_roof.m_gutterColor = 3;
  CRoof* roof = Rectangle(10, 6, 30);
  C3DScene scene;
  roof->BuildRenderFaces(&scene);
  const auto& faces = scene.GetGroups()[0]->m_faces;
  ASSERT_EQ(faces.size(), 12u + 12u);
  // The front gutter: its inner side 0.01 in front of the eave, its outer side 0.1 further, both mitred at the
  // corners, hanging 0.15 from 0.01 below the roof's top, which stands the thickness above the eaves at the roof's
  // elevation.
  const C3DFace& inner = *faces[0];
  const C3DFace& outer = *faces[1];
  const C3DFace& floor = *faces[2];
  const double top = roof->m_elevation + 0.1 - 0.01, bottom = top - 0.15;
  const struct {
    const C3DFace& face;
    size_t vertex;
    Point3D expected;
  } corners[] = {{inner, 0, {-0.01, -0.01, bottom}}, {inner, 1, {10.01, -0.01, bottom}},
                 {inner, 2, {10.01, -0.01, top}},    {inner, 3, {-0.01, -0.01, top}},
                 {outer, 0, {-0.11, -0.11, bottom}}, {outer, 2, {10.11, -0.11, top}},
                 {floor, 0, {-0.01, -0.01, bottom}}, {floor, 1, {-0.11, -0.11, bottom}},
                 {floor, 2, {10.11, -0.11, bottom}}, {floor, 3, {10.01, -0.01, bottom}}};
  for (const auto& c : corners) {
    ASSERT_LT(c.vertex, c.face.m_vertices.size());
    EXPECT_LT(PointDistance(c.face.m_vertices[c.vertex], c.expected), 1e-9) << &c - corners;
  }
  BYTE red = 0, green = 0, blue = 0;
  ColorIndexToRGB(3, red, green, blue);
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(faces[i]->m_red, red) << i;
    EXPECT_EQ(faces[i]->m_green, green) << i;
    EXPECT_EQ(faces[i]->m_blue, blue) << i;
  }
  CFaceList list;
  roof->BuildSectionFaces(&list);
  ASSERT_EQ(list.GetGroups().size(), 1u);
  EXPECT_EQ(list.GetGroups()[0]->m_hatchClass, 21);
  // Per edge the face, its top and the fascia.
  EXPECT_EQ(list.GetGroups()[0]->m_faces.size(), 12u);

  g_objectSettings->m_roof.m_gutter = 0;
  CRoof* plain = Rectangle(10, 6, 30);
  C3DScene without;
  plain->BuildRenderFaces(&without);
  EXPECT_EQ(without.GetGroups()[0]->m_faces.size(), 12u);
}

TEST_F(RoofTest, SectionsWithoutRoofsTakeNone) {
  CRoof* roof = Rectangle(10, 6, 30);
  CFaceList list;
  list.m_switches.roofs = 0;
  roof->BuildSectionFaces(&list);
  EXPECT_TRUE(list.GetGroups().empty());
}

// Outlines no roof can stand on: each still builds its plan, faces and sections without a fault or a hang, and what
// faces it gets lie at finite heights.
TEST_F(RoofTest, OutlinesThatMakeNoProperRoofStillBuildWithoutAFault) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    std::vector<Point2D> outline;
    std::vector<double> slopes;
  };
  const Case cases[] = {
      {"one point", {{1, 1}}, {30}},
      {"there and back", {{0, 0}, {10, 0}}, {30}},
      {"a zero-length edge", {{0, 0}, {0, 0}, {10, 0}, {10, 6}, {0, 6}}, {30}},
      {"clockwise", {{0, 0}, {0, 6}, {10, 6}, {10, 0}}, {30}},
      {"flat", {{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {0}},
      {"upright", {{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {90}},
      {"falling", {{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {-30}},
      {"mixed", {{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {0, 90, -45, 30}},
      {"crossed", {{0, 0}, {10, 6}, {10, 0}, {0, 6}}, {30}},
      {"far away", {{1e6, 1e6}, {1e6 + 10, 1e6}, {1e6 + 10, 1e6 + 6}, {1e6, 1e6 + 6}}, {30}},
      {"no slope", {{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {nan}},
  };
  for (const Case& c : cases) {
    CRoof* roof = NewRoof(c.outline, c.slopes);
    roof->Draw();
    C3DScene scene;
    roof->BuildRenderFaces(&scene);
    CFaceList list;
    roof->BuildSectionFaces(&list);
    const bool finite = std::all_of(c.slopes.begin(), c.slopes.end(), [](double s) { return std::isfinite(s); });
    if (!finite) continue;
    for (const auto& group : scene.GetGroups())
      for (const auto& face : group->m_faces)
        for (const Point3D& p : face->m_vertices)
          EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.what;
  }
}

// Editing

TEST_F(RoofTest, ACopyMovedAndTurnedKeepsItsFacesInStep) {
  g_objectSettings->m_roof.m_offset = 0.5;
  CRoof* roof = Rectangle(10, 6, 30);
  std::unique_ptr<CDrawObject> copy(roof->Clone());
  auto* moved = dynamic_cast<CRoof*>(copy.get());
  ASSERT_NE(moved, nullptr);
  moved->Rotate(90, {0, 0});
  moved->Move(1, 2, 0);
  // Turned a quarter about the origin, then moved: (x, y) goes to (1 - y, 2 + x).
  const std::vector<Point3D> before = Corners(roof->GetEdge(0));
  std::vector<Point3D> expected;
  for (const Point3D& p : before) expected.push_back({1 - p.y, 2 + p.x, p.z});
  ExpectSameCorners(expected, Corners(moved->GetEdge(0)), "moved face");
  moved->RebuildGeometry();
  ExpectSameCorners(expected, Corners(moved->GetEdge(0)), "regenerated face");
  EXPECT_NEAR(moved->GetEdge(0).m_drawnLine.p1.x, 1, 1e-9);
  EXPECT_NEAR(moved->GetEdge(0).m_drawnLine.p1.y, 2, 1e-9);
}

// Stored forms

TEST_F(RoofTest, ARoofRoundTripsThroughAProjectFileAndRegeneratesTheSameFaces) {
  const std::string first = ProgramPath("cati.prj"), second = ProgramPath("cati2.prj");
  std::vector<std::vector<Point3D>> faces;
  {
    CProject project;
    project.InitNew("Çatılı Proje");
    SetOpenProject(&project);
    CDrawingWnd* plan = project.GetStory(0)->GetWindow();
    g_objectSettings->m_roof.m_offset = 0.5;
    std::strcpy(g_objectSettings->m_roof.m_roofTexture, "kiremit.bmp");
    CRoof* roof = NewRoofIn(plan, {{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {30, 30, 30, 30});
    roof->m_gutterColor = 7;
    for (const auto& edge : roof->GetEdges()) faces.push_back(Corners(*edge));
    EXPECT_TRUE(project.Write(first.c_str()));
    SetOpenProject(nullptr);
  }
  CProject loaded(true, first.c_str());
  ASSERT_EQ(loaded.GetStoryCount(), 1);
  CDrawingWnd* plan = loaded.GetStory(0)->GetWindow();
  auto* roof = dynamic_cast<CRoof*>(plan->FindObject(1));
  ASSERT_NE(roof, nullptr);
  EXPECT_STREQ(roof->m_roofTexture, "kiremit.bmp");
  EXPECT_EQ(roof->m_offset, 0.5);
  EXPECT_EQ(roof->m_gutterColor, 7);
  ASSERT_EQ(roof->GetEdgeCount(), 4);
  for (int32_t i = 0; i < 4; ++i) ExpectSameCorners(faces[static_cast<size_t>(i)], Corners(roof->GetEdge(i)), "face");
  ASSERT_TRUE(loaded.Write(second.c_str()));
  EXPECT_EQ(FileBytes(second), FileBytes(first));
}

TEST_F(RoofTest, StoredEavesAreReplacedByTheGenerationFromTheDrawnLines) {
  CRoof* roof = Rectangle(10, 6, 30);
  roof->GetEdge(0).m_eave.start.x = -7;  // a stale eave: the drawn lines rule
  const std::string path = ProgramPath("roof.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    roof->Write(&out, nullptr);
    out.Close();
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
  CRoof back(in, &window_);
  EXPECT_FALSE(in.HasReadFailed());
  EXPECT_EQ(in.GetRemaining(), 0);
  EXPECT_EQ(back.GetEdge(0).m_eave.start.x, 0.0);
  ExpectSameCorners(Corners(roof->GetEdge(2)), Corners(back.GetEdge(2)), "back face");
}

TEST_F(RoofTest, DamagedBodiesAreRefusedWithoutEdges) {
  CRoof* roof = Rectangle(10, 6, 30);
  const std::string path = ProgramPath("roof.bin"), bad = ProgramPath("bad.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    roof->Write(&out, nullptr);
    out.Close();
  }
  const std::vector<unsigned char> bytes = FileBytes(path);
  // The edge count stands before the four edges of nine doubles each.
  const size_t count = bytes.size() - 4 * 72 - 4;
  ASSERT_EQ(bytes[count], 4);
  struct Case {
    const char* what;
    std::vector<unsigned char> body;
  };
  std::vector<unsigned char> huge = bytes, negative = bytes, oneMore = bytes;
  huge[count] = 0xFF, huge[count + 1] = 0xFF, huge[count + 2] = 0xFF, huge[count + 3] = 0x7F;
  negative[count + 3] = 0x80;
  oneMore[count] = 5;
  const Case cases[] = {{"2^31 - 1 edges", huge},
                        {"a negative count", negative},
                        {"one edge more than stored", oneMore},
                        {"cut inside the last edge", {bytes.begin(), bytes.end() - 20}}};
  for (const Case& c : cases) {
    WriteFileBytes(bad, c.body);
    CBinaryFile in(bad.c_str(), ORV_FILE_READ, kHeader, false);
    CRoof back(in, &window_);
    EXPECT_TRUE(in.HasReadFailed()) << c.what;
    EXPECT_EQ(back.GetEdgeCount(), 0) << c.what;
  }
}

TEST_F(RoofTest, AGpdBlockRoundTripsWithoutTexturesAndRegenerates) {
  g_objectSettings->m_roof.m_offset = 0.25;
  g_objectSettings->m_roof.m_gutter = 1;
  g_objectSettings->m_roof.m_gutterColor = 9;
  CRoof* roof = Rectangle(10, 6, 30);
  roof->AssignHandle();
  const std::string first = ProgramPath("roof1.gpd"), second = ProgramPath("roof2.gpd");
  {
    CGpdFile out(first.c_str(), 1);
    roof->Write(nullptr, &out);
    out.Close();
  }
  std::strcpy(g_objectSettings->m_roof.m_roofTexture, "ayar.bmp");
  g_objectSettings->m_roof.m_offset = 0;
  CGpdFile in(first.c_str(), 0);
  ASSERT_TRUE(in.NextBlock());
  EXPECT_STREQ(in.GetBlockType(), "ROOF");
  const GpdWordInfo* info = nullptr;
  std::unique_ptr<CDrawObject> object(CreateGpdObject(in, &window_, &info));
  auto* back = dynamic_cast<CRoof*>(object.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_offset, 0.25);
  EXPECT_EQ(back->m_gutter, 1);
  EXPECT_EQ(back->m_gutterColor, 9);
  EXPECT_STREQ(back->m_roofTexture, "ayar.bmp");  // not in the block: the settings'
  ASSERT_EQ(back->GetEdgeCount(), 4);
  for (int32_t i = 0; i < 4; ++i) ExpectSameCorners(Corners(roof->GetEdge(i)), Corners(back->GetEdge(i)), "face");
  {
    CGpdFile out(second.c_str(), 1);
    back->Write(nullptr, &out);
    out.Close();
  }
  EXPECT_EQ(FileBytes(second), FileBytes(first));
}

TEST_F(RoofTest, AGpdEdgeCountBeyondTheBlockGivesNoEdges) {
  CGpdFile block(nullptr, 0);
  block.BeginBlock("ROOF");
  block.AddPair("EDGECOUNT", "2147483647");
  block.AddPair("EDGELINE01X", "10");
  const GpdWordInfo* info = nullptr;
  std::unique_ptr<CDrawObject> object(CreateGpdObject(block, &window_, &info));
  auto* roof = dynamic_cast<CRoof*>(object.get());
  ASSERT_NE(roof, nullptr);
  EXPECT_EQ(roof->GetEdgeCount(), 0);
  EXPECT_EQ(roof->m_gutter, 0);  // absent: off
}

// Defaults

TEST_F(RoofTest, DefaultsGoToAndComeFromTheSettingsInCentimetres) {
  CRoofSettings& settings = g_objectSettings->m_roof;
  settings.m_thickness = 12;
  settings.m_gutterHeight = 8;
  settings.m_gutterThick = 6;
  std::strcpy(settings.m_gutterTexture, "oluk.bmp");
  CRoof roof(&window_);
  EXPECT_DOUBLE_EQ(roof.m_thickness, 0.12);
  EXPECT_DOUBLE_EQ(roof.m_gutterHeight, 0.08);
  EXPECT_DOUBLE_EQ(roof.m_gutterThickness, 0.06);
  EXPECT_STREQ(roof.m_gutterTexture, "oluk.bmp");
  EXPECT_EQ(roof.GetPointCount(), 1);
  roof.m_thickness = 0.3;
  roof.m_gutterColor = 11;
  roof.m_elevation = 5.5;
  roof.StoreDefaults();
  EXPECT_DOUBLE_EQ(settings.m_thickness, 30);
  EXPECT_EQ(settings.m_gutterColor, 11);
  EXPECT_EQ(settings.m_elevation, 5.5);
}
