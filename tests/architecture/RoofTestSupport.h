// What the roof and roof plane tests share: the roof classes registered, roofs drawn from an outline and slopes,
// and faces compared by their corners.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Roof.h"
#include "architecture/RoofPlane.h"
#include "foundation/Distances.h"
#include "model/ObjectSettings.h"
#include "shell/DrawingWnd.h"
#include "tests/model/ObjectTestWindow.h"
#include "tests/model/ProjectTestFixture.h"

namespace roofs {

inline double Tan(double degrees) { return std::tan(degrees * M_PI / 180.0); }

inline double PointDistance(const Point3D& a, const Point3D& b) { return PointDistance3D(a, b); }

// The corners of a face's closed outline; none when it does not close.
inline std::vector<Point3D> Corners(const CRoofEdge& face) {
  std::vector<Point3D> polygon;
  if (!face.ChainOutline(polygon)) polygon.clear();
  return polygon;
}

// Each expected corner is one of the actual ones, and there are as many: the same polygon from any start.
inline void ExpectSameCorners(const std::vector<Point3D>& expected, const std::vector<Point3D>& actual,
                              const std::string& what) {
  ASSERT_EQ(expected.size(), actual.size()) << what;
  for (const Point3D& p : expected) {
    bool found = false;
    for (const Point3D& q : actual) found = found || PointDistance(p, q) < 1e-9;
    EXPECT_TRUE(found) << what << ": no corner at (" << p.x << ", " << p.y << ", " << p.z << ")";
  }
}

class RoofTest : public orv::testing::ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    CRoof::Register(true);
    CRoofPlane::Register(true);
    // No gutter unless a test asks for one, so that face counts are the roof's own.
    g_objectSettings->m_roof.m_gutter = 0;
  }
  void TearDown() override {
    owned_.clear();
    CRoofPlane::Register(false);
    CRoof::Register(false);
    ProjectTest::TearDown();
  }

  // A roof of the test window over the closed outline, edge i from corner i to corner i + 1 with slope i.
  static CRoof* FillRoof(CRoof* roof, const std::vector<Point2D>& outline, const std::vector<double>& slopes) {
    for (size_t i = 0; i < outline.size(); ++i) {
      const Point2D& a = outline[i];
      const Point2D& b = outline[(i + 1) % outline.size()];
      roof->AddEdge(a.x, a.y, b.x, b.y, slopes[i % slopes.size()]);
    }
    roof->UpdatePoints();
    return roof;
  }
  CRoof* NewRoof(const std::vector<Point2D>& outline, const std::vector<double>& slopes) {
    auto* roof = new CRoof(&window_);
    owned_.emplace_back(roof);
    return FillRoof(roof, outline, slopes);
  }
  CRoof* NewRoof(const std::vector<Point2D>& outline, double slope) {
    return NewRoof(outline, std::vector<double>{slope});
  }
  CRoof* Rectangle(double width, double depth, double slope) {
    return NewRoof({{0, 0}, {width, 0}, {width, depth}, {0, depth}}, slope);
  }
  // The same roof in a window of a project, which owns it.
  static CRoof* NewRoofIn(CDrawingWnd* plan, const std::vector<Point2D>& outline, const std::vector<double>& slopes) {
    auto* roof = new CRoof(plan);
    roof->AssignHandle();
    FillRoof(roof, outline, slopes);
    plan->GetObjectTable()->Add(roof);
    roof->RecomputeExtent();
    return roof;
  }

  orv::testing::ObjectTestWindow window_;
  std::vector<std::unique_ptr<CDrawObject>> owned_;
};

}  // namespace roofs
