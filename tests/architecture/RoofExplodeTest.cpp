// A roof split into roof planes: one plane per closed face reproducing it, the roof gone, and one undo step that
// brings the roof back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "architecture/Roof.h"
#include "architecture/RoofPlane.h"
#include "foundation/ObjectSetWalk.h"
#include "model/Project.h"
#include "model/Story.h"
#include "tests/architecture/RoofTestSupport.h"

namespace {

// Explodes a roof in the plan window of a fresh project's first storey and compares the resulting
// planes with the roof's own faces. The settings must be filled before the roof is made, since it
// takes its values from them, and its face corners are copied before the explosion removes it.
// Undo and redo are then checked on the same window.
class RoofExplode : public roofs::RoofTest {
 protected:
  void SetUp() override {
    RoofTest::SetUp();
    project_ = std::make_unique<CProject>();
    project_->InitNew("Çatı");
    SetOpenProject(project_.get());
    plan_ = project_->GetStory(0)->GetWindow();
  }
  void TearDown() override {
    // The open project is cleared before the project is destroyed; otherwise the global would
    // point at freed memory.
    SetOpenProject(nullptr);
    project_.reset();
    RoofTest::TearDown();
  }
  std::vector<CDrawObject*> ObjectsOfKind(int32_t kind) const {
    std::vector<CDrawObject*> found;
    ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* object) {
      if (object->GetKind() == kind) found.push_back(object);
    });
    return found;
  }

  std::unique_ptr<CProject> project_;
  // Obtained from the project's storey and not deleted here; it is usable only while project_
  // lives.
  CDrawingWnd* plan_ = nullptr;
};

}  // namespace

TEST_F(RoofExplode, TheTenBySixRoofGivesFourPlanesOfItsSlopeAndOneUndoBringsTheRoofBack) {
  g_objectSettings->m_roof.m_elevation = 2.8;
  g_objectSettings->m_roof.m_thickness = 12;
  std::strcpy(g_objectSettings->m_roof.m_roofTexture, "kiremit.bmp");
  CRoof* roof = NewRoofIn(plan_, {{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {30});
  const int32_t handle = roof->GetHandle();
  std::vector<std::vector<Point3D>> faces;
  for (const auto& edge : roof->GetEdges()) faces.push_back(roofs::Corners(*edge));

  roof->ExplodeToPlanes(plan_);

  EXPECT_EQ(plan_->FindObject(handle), nullptr);
  const std::vector<CDrawObject*> planes = ObjectsOfKind(KIND_ROOF_PLANE);
  ASSERT_EQ(planes.size(), 4u);
  // With equal slopes the two 6 m ends become triangles and the two 10 m sides trapezoids.
  int triangles = 0, trapezoids = 0;
  for (CDrawObject* object : planes) {
    auto* plane = dynamic_cast<CRoofPlane*>(object);
    ASSERT_NE(plane, nullptr);
    // 100 tan 30 percent.
    EXPECT_NEAR(plane->m_slope, 57.735, 5e-4);
    // The same slope to a tighter limit, since tan 30 is 1 / sqrt(3).
    EXPECT_NEAR(plane->m_slope, 100 / std::sqrt(3.0), 1e-9);
    EXPECT_EQ(plane->m_elevation, 2.8);
    EXPECT_DOUBLE_EQ(plane->m_thickness, 0.12);
    EXPECT_STREQ(plane->m_texture, "kiremit.bmp");
    EXPECT_EQ(plane->m_showReference, 0);
    const int32_t m = plane->GetCornerCount();
    triangles += m == 3;
    trapezoids += m == 4;
    // Each plane reproduces a face: its corners at the heights the roof's face has there.
    std::vector<double> heights;
    // These heights leave out the plane's elevation, as the roof's face corners do, so both can be
    // compared directly; the 2.8 is checked separately above.
    ASSERT_TRUE(plane->ComputeHeights(heights));
    std::vector<Point3D> corners;
    for (int32_t j = 0; j < m; ++j)
      corners.push_back(
          {plane->m_x[static_cast<size_t>(j)], plane->m_y[static_cast<size_t>(j)], heights[static_cast<size_t>(j)]});
    // A face matches if it has as many corners and each of the plane's corners lies within 1e-9 of
    // one of them. Starting corner, direction and the order of the planes do not matter.
    bool matched = false;
    for (const std::vector<Point3D>& face : faces) {
      if (face.size() != corners.size()) continue;
      bool all = true;
      for (const Point3D& p : corners) {
        bool found = false;
        for (const Point3D& q : face) found = found || roofs::PointDistance(p, q) < 1e-9;
        all = all && found;
      }
      matched = matched || all;
    }
    EXPECT_TRUE(matched);
  }
  EXPECT_EQ(triangles, 2);
  EXPECT_EQ(trapezoids, 2);
  // Two messages, the four planes and the roof's removal.
  EXPECT_EQ(plan_->GetUndoSize(), 7);

  plan_->Undo();
  EXPECT_TRUE(ObjectsOfKind(KIND_ROOF_PLANE).empty());
  // The very same object is back, not a copy, so the roof must outlive its removal for as long as
  // it can be undone.
  EXPECT_EQ(plan_->FindObject(handle), roof);
  // One Undo steps over all seven entries.
  EXPECT_EQ(plan_->GetUndoPosition(), 0);
  plan_->Redo();
  EXPECT_EQ(ObjectsOfKind(KIND_ROOF_PLANE).size(), 4u);
  EXPECT_EQ(plan_->FindObject(handle), nullptr);
}

TEST_F(RoofExplode, AFaceThatDoesNotCloseYieldsNoPlaneAndTheRoofGoesAllTheSame) {
  CRoof* roof = NewRoofIn(plan_, {{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {30});
  // Without its ridge the front face's hips end apart: its outline no longer closes.
  roof->GetEdge(0).m_segments.pop_back();
  // Makes sure the face really is open; otherwise the count of three planes below would prove
  // nothing.
  ASSERT_TRUE(roofs::Corners(roof->GetEdge(0)).empty());
  const int32_t handle = roof->GetHandle();
  roof->ExplodeToPlanes(plan_);
  EXPECT_EQ(plan_->FindObject(handle), nullptr);
  EXPECT_EQ(ObjectsOfKind(KIND_ROOF_PLANE).size(), 3u);
  // Three planes, plus the two messages and the roof's removal.
  EXPECT_EQ(plan_->GetUndoSize(), 3 + 3);
}
