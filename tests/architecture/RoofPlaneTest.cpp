// The roof plane: corner heights from its reference line and slope, its faces, its plan drawing, its defaults and
// its stored forms, a flat plane keeping its slope of 0 through the GPD form.
#include "architecture/RoofPlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "tests/architecture/RoofTestSupport.h"
#include "tests/model/ModelTestFiles.h"

using orv::testing::FileBytes;
using orv::testing::FileText;

namespace {

// Builds roof planes in a test window and follows them through corner heights, slab faces, the
// plan drawing, the settings and both stored forms. NewPlane supplies most of them, laying out
// corners and reference line as nodes; ComputeHeights then turns these and the slope into the
// heights on which the render and section faces stand. Stored forms are written, closed and read
// back into a second object for comparison. The settings are global, and a plane made directly
// starts from their values.
constexpr const char* kRoofPlaneTestHeader = "TEST FILE\r\n";

class RoofPlaneTest : public roofs::RoofTest {
 protected:
  // A plane of the test window over the corners, its reference line from a to b.
  CRoofPlane* NewPlane(const std::vector<Point2D>& corners, Point2D a, Point2D b, double slope) {
    // Handed to owned_ at once, so tests can use the bare pointer without deleting it.
    auto* plane = new CRoofPlane(&window_);
    owned_.emplace_back(plane);
    const auto m = static_cast<int32_t>(corners.size());
    // A new plane already has some nodes, so only the difference is added. The total is m corners
    // followed by the two ends of the reference line: 6 for a rectangle.
    plane->AddNodePoints(m + 2 - plane->GetPointCount());
    for (int32_t i = 0; i < m; ++i)
      plane->SetNodeXY(i, corners[static_cast<size_t>(i)].x, corners[static_cast<size_t>(i)].y);
    plane->SetNodeXY(m, a.x, a.y);
    plane->SetNodeXY(m + 1, b.x, b.y);
    // Has to follow the two SetNodeXY calls above, as the line it takes is the one they have just
    // placed.
    plane->TakeReferenceLine();
    plane->m_slope = slope;
    return plane;
  }
};

}  // namespace

TEST_F(RoofPlaneTest, CornerHeightsAreTheirDistancesFromTheReferenceLineTimesTheSlope) {
  // The reference line through the origin along (0.8, 0.6); the plane rises on the side of the first corner off it,
  // (10, 0), and falls on the other.
  const std::vector<Point2D> corners = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
  // The segment to (4, 3) is 5 long, which gives the direction (0.8, 0.6) used below.
  CRoofPlane* plane = NewPlane(corners, {0, 0}, {4, 3}, 25);
  std::vector<double> heights;
  ASSERT_TRUE(plane->ComputeHeights(heights));
  ASSERT_EQ(heights.size(), 4u);
  for (size_t j = 0; j < corners.size(); ++j) {
    // The signed distance from the line, negative on the side of (10, 0).
    const double side = 0.8 * corners[j].y - 0.6 * corners[j].x;
    EXPECT_NEAR(heights[j], -side * 0.25, 1e-12) << j;
  }
  EXPECT_NEAR(heights[1], 1.5, 1e-12);
  EXPECT_NEAR(heights[3], -1.2, 1e-12);
}

TEST_F(RoofPlaneTest, APlaneWhoseCornersAllLieOnItsReferenceLineHasNoFaces) {
  CRoofPlane* plane = NewPlane({{0, 0}, {5, 0}, {10, 0}}, {0, 0}, {10, 0}, 40);
  std::vector<double> heights;
  // With no corner off the line there is no side on which to rise. The call reports failure and
  // leaves the heights empty, and both face builders then add no group at all.
  EXPECT_FALSE(plane->ComputeHeights(heights));
  EXPECT_TRUE(heights.empty());
  C3DScene scene;
  plane->BuildRenderFaces(&scene);
  EXPECT_TRUE(scene.GetGroups().empty());
  CFaceList list;
  plane->BuildSectionFaces(&list);
  EXPECT_TRUE(list.GetGroups().empty());
}

TEST_F(RoofPlaneTest, ASlabOfBottomTopAndSidesStandsOnTheCornerHeights) {
  CRoofPlane* plane = NewPlane({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {0, 0}, {10, 0}, 50);
  plane->m_elevation = 2;
  plane->m_thickness = 0.1;
  C3DScene scene;
  scene.m_lift = 3;
  plane->BuildRenderFaces(&scene);
  ASSERT_EQ(scene.GetGroups().size(), 1u);
  const auto& faces = scene.GetGroups()[0]->m_faces;
  // One bottom, one top and a side for each of the four edges.
  ASSERT_EQ(faces.size(), 2u + 4u);
  // (10, 6) stands 6 m from the line: 3 m up at 50 %, on the storey's 3 m and the plane's 2 m.
  EXPECT_NEAR(faces[0]->m_vertices[2].z, 8, 1e-12);
  // The top face is the bottom raised straight up by the thickness of 0.1, not at right angles to
  // the slope.
  EXPECT_NEAR(faces[1]->m_vertices[2].z, 8.1, 1e-12);
  // Corner 0 lies on the reference line, so only the lift of 3 and the elevation of 2 count.
  EXPECT_NEAR(faces[0]->m_vertices[0].z, 5, 1e-12);
  CFaceList list;
  plane->BuildSectionFaces(&list);
  ASSERT_EQ(list.GetGroups().size(), 1u);
  EXPECT_EQ(list.GetGroups()[0]->m_hatchClass, 21);
  EXPECT_EQ(list.GetGroups()[0]->m_faces.size(), 6u);
  EXPECT_EQ(list.m_baseZ, 0.0);
}

TEST_F(RoofPlaneTest, SlopeZeroGivesAFlatSlabAtTheElevation) {
  CRoofPlane* plane = NewPlane({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {0, 0}, {10, 0}, 0);
  plane->m_elevation = 2.5;
  std::vector<double> heights;
  // Slope 0 is a valid plane: the call succeeds with four zeros, unlike a plane whose corners all
  // lie on the line.
  ASSERT_TRUE(plane->ComputeHeights(heights));
  for (double h : heights) EXPECT_EQ(h, 0.0);
  C3DScene scene;
  plane->BuildRenderFaces(&scene);
  for (const Point3D& p : scene.GetGroups()[0]->m_faces[0]->m_vertices) EXPECT_NEAR(p.z, 2.5, 1e-12);
}

TEST_F(RoofPlaneTest, TheSlopeSurvivesTheGpdFormEvenWhenItIsZero) {
  struct Case {
    double slope;
    const char* line;
  };
  // GPD files are text files with Windows line ends.
  for (const Case& c : {Case{0, "SLOPE=0\r\n"}, Case{57.5, "SLOPE=57.5\r\n"}}) {
    CRoofPlane* plane = NewPlane({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {0, 0}, {10, 0}, c.slope);
    plane->AssignHandle();
    const std::string path = ProgramPath("plane.gpd");
    {
      CGpdFile out(path.c_str(), 1);
      plane->Write(nullptr, &out);
      out.Close();
    }
    // A slope of 0 must be written out. Were it left out as an empty value, the plane would come
    // back with the reader's default, which is 33 as shown at the end of this test.
    EXPECT_NE(FileText(path).find(c.line), std::string::npos) << c.slope;
    CGpdFile in(path.c_str(), 0);
    ASSERT_TRUE(in.NextBlock());
    EXPECT_STREQ(in.GetBlockType(), "ROOFPLANE");
    const GpdWordInfo* info = nullptr;
    std::unique_ptr<CDrawObject> object(CreateGpdObject(in, &window_, &info));
    auto* back = dynamic_cast<CRoofPlane*>(object.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_slope, c.slope);
    // Four corners and the two ends of the reference line; the node ids must match them in number.
    EXPECT_EQ(back->GetPointCount(), 6);
    EXPECT_EQ(back->m_nodeIds.size(), 6u);
    EXPECT_EQ(back->m_reference[1].x, 10.0);
  }
  // A block written without the key reads the default slope.
  CGpdFile block(nullptr, 0);
  block.BeginBlock("ROOFPLANE");
  const GpdWordInfo* info = nullptr;
  // Set apart from the default on purpose: the result of 33 shows that a missing key is not filled
  // from the settings.
  g_objectSettings->m_roofPlane.m_slope = 10;
  std::unique_ptr<CDrawObject> object(CreateGpdObject(block, &window_, &info));
  auto* plane = dynamic_cast<CRoofPlane*>(object.get());
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->m_slope, 33.0);
}

TEST_F(RoofPlaneTest, ItsRecordRoundTripsAndASecondSaveIsByteIdentical) {
  CRoofPlane* plane = NewPlane({{0, 0}, {10, 0}, {5, 4}}, {0, 0}, {10, 0}, 20);
  std::strcpy(plane->m_texture, "kiremit.bmp");
  plane->m_showReference = 0;
  const std::string first = ProgramPath("plane1.bin"), second = ProgramPath("plane2.bin");
  {
    CBinaryFile out(first.c_str(), ORV_FILE_WRITE, kRoofPlaneTestHeader, false);
    plane->Write(&out, nullptr);
    out.Close();
  }
  {
    CBinaryFile in(first.c_str(), ORV_FILE_READ, kRoofPlaneTestHeader, false);
    CRoofPlane back(in, &window_);
    EXPECT_FALSE(in.HasReadFailed());
    // Together with the read check above, this shows that the reading constructor takes exactly
    // what Write stored.
    EXPECT_EQ(in.GetRemaining(), 0);
    EXPECT_STREQ(back.m_texture, "kiremit.bmp");
    EXPECT_EQ(back.m_showReference, 0);
    EXPECT_EQ(back.m_slope, 20.0);
    EXPECT_EQ(back.m_reference[0].x, 0.0);
    EXPECT_EQ(back.m_reference[1].x, 10.0);
    CBinaryFile out(second.c_str(), ORV_FILE_WRITE, kRoofPlaneTestHeader, false);
    back.Write(&out, nullptr);
    out.Close();
  }
  // Covers fields not compared one by one: one that was lost or altered in reading would make the
  // second file differ.
  EXPECT_EQ(FileBytes(first), FileBytes(second));
}

TEST_F(RoofPlaneTest, DefaultsGoToAndComeFromTheSettingsInCentimetres) {
  CRoofPlaneSettings& settings = g_objectSettings->m_roofPlane;
  // Centimetres in the settings, metres in the plane: 15 arrives as 0.15, and 0.2 goes back as 20.
  settings.m_thickness = 15;
  settings.m_slope = 40;
  settings.m_showReference = 0;
  std::strcpy(settings.m_texture, "ayar.bmp");
  CRoofPlane plane(&window_);
  EXPECT_DOUBLE_EQ(plane.m_thickness, 0.15);
  EXPECT_EQ(plane.m_slope, 40.0);
  EXPECT_EQ(plane.m_showReference, 0);
  EXPECT_STREQ(plane.m_texture, "ayar.bmp");
  plane.m_thickness = 0.2;
  plane.m_color = 6;
  plane.StoreDefaults();
  EXPECT_DOUBLE_EQ(settings.m_thickness, 20);
  EXPECT_EQ(settings.m_color, 6);
}

TEST_F(RoofPlaneTest, ItDrawsItsPolygonAndTheReferenceLineOnlyWhenShown) {
  CRoofPlane* plane = NewPlane({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {0, 3}, {10, 3}, 20);
  // Stands in for the screen and counts lines instead of drawing them.
  struct CLineCounter : CGraphicsDevice {
    explicit CLineCounter(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
    void Line(double, double, double, double) override { ++lines; }
    int lines = 0;
  };
  for (BYTE shown : {BYTE{1}, BYTE{0}}) {
    CLineCounter device(&window_);
    window_.SetDevice(&device);
    plane->m_showReference = shown;
    plane->Draw();
    // The counter lives only for this round, so the window gets its own device back before the
    // counter is destroyed.
    window_.SetDevice(&window_.m_device);
    // Four sides of the rectangle, and a fifth line when the reference line is shown.
    EXPECT_EQ(device.lines, shown ? 5 : 4);
  }
}
