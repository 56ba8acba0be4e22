// A flight in 3D: closed bodies for all four construction methods, the sloped slab's faces, treads turning round a
// corner, coverings by their thicknesses, hidden start edges and stringers, and flights without steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "tests/architecture/StairFlightFixture.h"

using namespace stairtest;

namespace {

class StairFlightFacesTest : public StairFlightFixture {
 protected:
  size_t Count(int32_t colour) const {
    return static_cast<size_t>(std::count_if(d_.faces.begin(), d_.faces.end(), [colour](const StairFace& f) {
      return !f.points.empty() && f.colour == colour;
    }));
  }
};

using Key = std::tuple<long long, long long, long long>;

Key KeyOf(const Point3D& p) {
  return Key{std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6)};
}

// Whether the faces close: every edge, split at every vertex that lies on it, is used an even number of times (two
// faces of a closed body, or of two closed bodies that touch there).
::testing::AssertionResult Closed(const std::vector<StairFace>& faces) {
  std::vector<Point3D> vertices;
  for (const StairFace& f : faces) vertices.insert(vertices.end(), f.points.begin(), f.points.end());
  std::map<std::pair<Key, Key>, int> uses;
  for (const StairFace& f : faces) {
    const size_t n = f.points.size();
    for (size_t k = 0; k < n && n > 0; ++k) {
      const Point3D a = f.points[k], b = f.points[(k + 1) % n];
      const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
      const double length2 = dx * dx + dy * dy + dz * dz;
      if (length2 < 1e-18) continue;
      std::vector<double> cuts{0.0, 1.0};
      for (const Point3D& v : vertices) {
        const double t = ((v.x - a.x) * dx + (v.y - a.y) * dy + (v.z - a.z) * dz) / length2;
        if (t <= 1e-9 || t >= 1 - 1e-9) continue;
        const double ex = a.x + t * dx - v.x, ey = a.y + t * dy - v.y, ez = a.z + t * dz - v.z;
        if (ex * ex + ey * ey + ez * ez < 1e-16) cuts.push_back(t);
      }
      std::sort(cuts.begin(), cuts.end());
      for (size_t c = 1; c < cuts.size(); ++c) {
        if (cuts[c] - cuts[c - 1] < 1e-9) continue;
        Key p = KeyOf({a.x + cuts[c - 1] * dx, a.y + cuts[c - 1] * dy, a.z + cuts[c - 1] * dz});
        Key q = KeyOf({a.x + cuts[c] * dx, a.y + cuts[c] * dy, a.z + cuts[c] * dz});
        if (q < p) std::swap(p, q);
        ++uses[{p, q}];
      }
    }
  }
  for (const auto& [edge, count] : uses)
    if (count % 2 != 0)
      return ::testing::AssertionFailure()
             << "edge (" << std::get<0>(edge.first) << ", " << std::get<1>(edge.first) << ", "
             << std::get<2>(edge.first) << ") - (" << std::get<0>(edge.second) << ", " << std::get<1>(edge.second)
             << ", " << std::get<2>(edge.second) << ") used " << count << " times";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(StairFlightFacesTest, TheBodiesOfAllFourMethodsAreClosed) {
  for (int32_t method : {0, 1, 2, 3}) {
    for (BYTE topTread : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "method " << method << " top tread " << int(topTread));
      d_.areas.clear();
      CStairFlight& area = QuarterTurn();
      area.topTread = topTread;
      d_.constructionMethod = method;
      d_.d1 = 0.02;
      d_.d2 = 0.03;
      d_.d3 = 0.04;
      d_.RebuildFaces(true);
      EXPECT_GT(d_.faces.size(), 40u);
      EXPECT_TRUE(Closed(d_.faces));
      // Every face is finite and no face is flat on a line.
      for (const StairFace& f : d_.faces) {
        if (f.points.empty()) continue;
        EXPECT_GE(f.points.size(), 3u);
        for (const Point3D& p : f.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      }
      // A walking surface for every step.
      EXPECT_GE(d_.planePolygons.size(), 9u);
    }
  }
}

TEST_F(StairFlightFacesTest, TheSlopedSlabHasAnUndersideATopAndTwoSidesPerStepAndNoRisers) {
  CStairFlight& area = StraightFlight("F", 2.0);
  area.totalRise = std::make_unique<CStairExpression>(&d_, "1.2");
  area.thickness = std::make_unique<CStairExpression>(&d_, "0.2");
  area.riserCount = 4;
  d_.constructionMethod = 3;
  d_.RebuildFaces(true);
  // Per step: underside and top (class 1), two sides (class 6); the start and end faces (class 2).
  EXPECT_EQ(Count(1), 8u);
  EXPECT_EQ(Count(6), 8u);
  EXPECT_EQ(Count(2), 2u);
  EXPECT_EQ(Count(3) + Count(5), 0u);
  // The top of step i rises from 0.3 i at line i to 0.3 (i + 1) at line i + 1, the underside 0.2 below it.
  ASSERT_EQ(d_.planePolygons.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const Plane3D& plane = d_.planePolygons[i].plane;
    EXPECT_EQ(d_.planePolygons[i].horizontal, 0);
    // The plane through the sloped top: z = 0.6 y, so its normal leans back against y.
    EXPECT_NEAR(plane.b / plane.c, -0.6, 1e-9);
    EXPECT_NEAR(-(plane.d + plane.b * 0.5 * i) / plane.c, 0.3 * i, 1e-9);
  }
  EXPECT_TRUE(Closed(d_.faces));
}

TEST_F(StairFlightFacesTest, TreadsTurningACornerHaveItAtAHeightInterpolatedByDistance) {
  CStairFlight& area = QuarterTurn();
  // The inner contour is 4 long with its corner at 2. The first and last treads are 0.5 and the seven between
  // share the 3 left, so C(i) lies at 0.5 + 3 (i - 1) / 7 and the corner (1, 1) falls between lines 4 (1.786) and
  // 5 (2.214). The stair is symmetric about y = x, line i mirroring line 9 - i, so the outer corner (2, 2) lies in
  // the same middle step, whose tread is six-sided.
  const StairTreadLines l = area.TreadLines();
  ASSERT_EQ(l.inner.size(), 10u);
  ASSERT_EQ(l.outer.size(), 10u);
  for (size_t i = 0; i <= 9; ++i) {
    const double s = i == 0 ? 0.0 : i == 9 ? 4.0 : 0.5 + 3.0 * static_cast<double>(i - 1) / 7.0;
    const Point2D c = s <= 2.0 ? Point2D{1.0, -1.0 + s} : Point2D{3.0 - s, 1.0};
    EXPECT_NEAR(l.inner[i].x, c.x, 1e-9) << i;
    EXPECT_NEAR(l.inner[i].y, c.y, 1e-9) << i;
    EXPECT_NEAR(l.outer[i].x, l.outer[9 - i].y, 1e-9) << i;
    EXPECT_NEAR(l.outer[i].y, l.outer[9 - i].x, 1e-9) << i;
  }
  EXPECT_NEAR(l.outer[4].x, 2.0, 1e-9);
  EXPECT_NEAR(l.outer[5].y, 2.0, 1e-9);

  d_.constructionMethod = 0;
  d_.RebuildFaces(true);
  size_t cornered = 0;
  for (const StairFace& f : d_.faces) {
    if (f.colour != 1 || f.points.size() < 5) continue;
    const bool flat = std::all_of(f.points.begin(), f.points.end(),
                                  [&f](const Point3D& p) { return std::fabs(p.z - f.points[0].z) < 1e-12; });
    if (!flat) continue;
    ++cornered;
    EXPECT_EQ(f.points.size(), 6u);
  }
  EXPECT_EQ(cornered, 1u);  // the top of step 4

  d_.constructionMethod = 3;
  d_.RebuildFaces(true);
  const double r = area.Riser(), t = 0.15;
  EXPECT_NEAR(r, 1.76 / 9, 1e-12);
  // The corner's height on the sloped top of step 4, in proportion to its distances from the points of lines 4
  // and 5; the underside is the thickness below it.
  auto expected = [&](const Point2D& x, const Point2D& a, const Point2D& b) {
    const double da = std::hypot(x.x - a.x, x.y - a.y), db = std::hypot(x.x - b.x, x.y - b.y);
    return 4 * r + r * da / (da + db);
  };
  const double inner = expected({1, 1}, l.inner[4], l.inner[5]);
  const double outer = expected({2, 2}, l.outer[4], l.outer[5]);
  // By the symmetry both corners sit half way up the step.
  EXPECT_NEAR(inner, 4.5 * r, 1e-9);
  EXPECT_NEAR(outer, 4.5 * r, 1e-9);
  size_t seen = 0;
  for (const StairFace& f : d_.faces)
    for (const Point3D& p : f.points) {
      const bool atInner = std::fabs(p.x - 1.0) < 1e-9 && std::fabs(p.y - 1.0) < 1e-9;
      const bool atOuter = std::fabs(p.x - 2.0) < 1e-9 && std::fabs(p.y - 2.0) < 1e-9;
      if (!atInner && !atOuter) continue;
      ++seen;
      const double z = atInner ? inner : outer;
      EXPECT_TRUE(std::fabs(p.z - z) < 1e-9 || std::fabs(p.z - (z - t)) < 1e-9) << p.z << " " << z;
    }
  EXPECT_GE(seen, 8u);

  Point2D innerCorner, outerCorner;
  bool hasInner = false, hasOuter = false;
  area.FindTreadCorners({1.0, 0.5}, {2.0, 0.5}, {0.5, 1.0}, {0.5, 2.0}, innerCorner, hasInner, outerCorner, hasOuter);
  EXPECT_TRUE(hasInner && hasOuter);
  EXPECT_NEAR(innerCorner.x, 1.0, 1e-12);
  EXPECT_NEAR(outerCorner.y, 2.0, 1e-12);
  // Points on one straight segment have no corner between them.
  area.FindTreadCorners({1.0, 0.0}, {2.0, 0.0}, {1.0, 0.5}, {2.0, 0.5}, innerCorner, hasInner, outerCorner, hasOuter);
  EXPECT_FALSE(hasInner || hasOuter);
}

TEST_F(StairFlightFacesTest, CoveringsFollowTheirThicknesses) {
  struct Case {
    int32_t method;
    double d2, d3;
    bool risers, treads;
  };
  const Case cases[] = {{0, 0.03, 0.04, true, true},  {0, 0.0, 0.04, false, true}, {0, 0.03, 0.0, true, false},
                        {1, 0.03, 0.0, true, false},  {2, 0.03, 0.04, false, true}, {2, 0.03, 0.0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "method " << c.method << " D2 " << c.d2 << " D3 " << c.d3);
    d_.areas.clear();
    CStairFlight& area = StraightFlight("F", 2.0);
    area.riserCount = 4;
    area.totalRise = std::make_unique<CStairExpression>(&d_, "1");
    d_.constructionMethod = c.method;
    d_.d1 = 0.0;
    d_.d2 = c.d2;
    d_.d3 = c.d3;
    std::strcpy(d_.textures[STAIR_TEXTURE_COVERING], "KAPLAMA");
    d_.RebuildFaces(true);
    // Riser coverings are blocks of six faces per step; tread coverings plates of six.
    const size_t riserFaces = c.method == 2 ? 0 : Count(5);
    EXPECT_EQ(riserFaces, c.risers ? 24u : 0u);
    EXPECT_EQ(Count(3), c.treads ? 24u : 0u);
    for (const StairFace& f : d_.faces) {
      if (f.colour == 3 || (c.method != 2 && f.colour == 5)) {
        EXPECT_EQ(f.texture, "KAPLAMA");
      }
    }
  }
}

TEST_F(StairFlightFacesTest, AStartAfterAnotherAreaIsDrawnWithoutEdgesAndAHiddenStringerGoesAlone) {
  CStairFlight& area = StraightFlight("F", 2.0);
  area.riserCount = 4;
  area.totalRise = std::make_unique<CStairExpression>(&d_, "1");
  d_.constructionMethod = 0;
  d_.d1 = d_.d2 = d_.d3 = 0.0;
  auto startFace = [this]() -> const StairFace* {
    for (const StairFace& f : d_.faces)
      if (f.colour == 2 && f.points.size() == 4 && std::fabs(f.points[0].y) < 1e-9) return &f;
    return nullptr;
  };
  d_.RebuildFaces(true);
  ASSERT_NE(startFace(), nullptr);
  EXPECT_EQ(startFace()->edgeVisible, (std::vector<BYTE>{1, 1, 1, 1}));
  AddArea("P", STAIR_AREA_LANDING);
  std::strcpy(area.previous, "P");
  d_.RebuildFaces(true);
  ASSERT_NE(startFace(), nullptr);
  EXPECT_EQ(startFace()->edgeVisible, (std::vector<BYTE>{0, 0, 0, 0}));

  // Separate treads: one stringer a side, each picked by its flag.
  d_.constructionMethod = 2;
  d_.d3 = 0.04;
  d_.RebuildFaces(true);
  const std::vector<StairFace> both = d_.faces;
  ASSERT_FALSE(d_.stringerEntries.empty());
  size_t outer = 0;
  for (const CStairStringerEntry& entry : d_.stringerEntries) {
    EXPECT_EQ(entry.area, &area);
    outer += entry.flag == 0 ? 1 : 0;
    // Flag 0 (the first contour's) holds the stringer of the outer ends of the tread lines, at x = 1.2 and 1.2 + K.
    const Point3D& p = d_.faces[entry.face].points[0];
    EXPECT_TRUE(entry.flag == 0 ? p.x > 1.2 - 1e-9 : p.x < 1e-9) << p.x;
  }
  EXPECT_EQ(outer * 2, d_.stringerEntries.size());
  area.stringerShown[0] = 0;
  d_.RebuildFaces(true);
  // Only the outer stringer's faces are gone: four sides and its bottom and top for each of the four steps.
  EXPECT_EQ(both.size() - d_.faces.size(), 4u * 6u);
  for (const CStairStringerEntry& entry : d_.stringerEntries) EXPECT_EQ(entry.flag, 1);
  for (const StairFace& f : d_.faces)
    for (const Point3D& p : f.points) EXPECT_LT(p.x, 1.2 + 1e-9);
}

TEST_F(StairFlightFacesTest, FlightsWithoutStepsOrWalkLineBuildNothingAndALandingItsSlab) {
  CStairFlight& half = StraightFlight("F", 2.0);
  half.riserCount = 0.5;
  CStairFlight& bare = AddArea("G");
  AddContour(bare, {{3.0, 0.0}, {3.0, 2.0}}, true);
  bare.riserCount = 4;
  d_.RebuildFaces(true);
  d_.RebuildPlan(true);
  EXPECT_TRUE(d_.faces.empty());
  CStairFlight& landing = AddArea("P", STAIR_AREA_LANDING);
  AddContour(landing, {{0.0, 2.0}, {1.2, 2.0}, {1.2, 3.2}, {0.0, 3.2}, {0.0, 2.0}}, false);
  landing.elevation = std::make_unique<CStairExpression>(&d_, "1");
  landing.thickness = std::make_unique<CStairExpression>(&d_, "0.2");
  d_.d3 = 0.05;
  d_.RebuildFaces(true);
  EXPECT_EQ(Count(5), 6u);
  EXPECT_TRUE(Closed(d_.faces));
  ASSERT_EQ(d_.planePolygons.size(), 1u);
  EXPECT_EQ(d_.planePolygons[0].horizontal, 1);
  EXPECT_DOUBLE_EQ(d_.planePolygons[0].z, 1.0);
}

TEST_F(StairFlightFacesTest, ASeparateTreadsLandingHasStringersAlongItsFreeEdges) {
  // A flight arriving from below at the landing's edge y = 2, which is therefore open; the landing's right edge and
  // top belong to its first contour, its top-left corner onwards to its second (listed counter-clockwise).
  CStairFlight& flight = StraightFlight("F", 2.0);
  flight.riserCount = 4;
  flight.totalRise = std::make_unique<CStairExpression>(&d_, "1");
  CStairFlight& landing = AddArea("P", STAIR_AREA_LANDING);
  AddContour(landing, {{0.0, 2.0}, {1.2, 2.0}, {1.2, 3.2}, {0.0, 3.2}}, false);
  AddContour(landing, {{0.0, 3.2}, {0.0, 2.0}}, false);
  std::strcpy(landing.previous, "F");
  landing.elevation = std::make_unique<CStairExpression>(&d_, "1");
  d_.constructionMethod = 2;
  d_.thickness = 0.05;
  d_.lk1 = 0.1;
  d_.lk2 = 0.3;
  d_.d3 = 0.04;
  // The beams run from E - LK2 up to E + D3 + r' + LK1, r' = 0.2 the riser of the arriving flight.
  const double bottom = 1.0 - 0.3, top = 1.0 + 0.04 + 0.2 + 0.1;
  struct Case {
    bool secondShown;
    size_t beams;
    Point2D topLeftOuter;  // the outer end of the top beam at (0, 3.2): the mitre, or square beside no beam
  };
  for (const Case& c : {Case{true, 3, {-0.05, 3.25}}, Case{false, 2, {0.0, 3.25}}}) {
    SCOPED_TRACE(c.secondShown);
    landing.stringerShown = {1, static_cast<BYTE>(c.secondShown ? 1 : 0)};
    d_.RebuildFaces(true);
    std::vector<const StairFace*> picked;
    for (const CStairStringerEntry& entry : d_.stringerEntries)
      if (entry.area == &landing) picked.push_back(&d_.faces[entry.face]);
    // An inner and an outer face per beam.
    ASSERT_EQ(picked.size(), 2 * c.beams);
    auto has = [&picked](double x, double y) {
      for (const StairFace* f : picked)
        for (const Point3D& p : f->points)
          if (std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9) return true;
      return false;
    };
    for (const StairFace* f : picked)
      for (const Point3D& p : f->points) {
        EXPECT_TRUE(std::fabs(p.z - bottom) < 1e-9 || std::fabs(p.z - top) < 1e-9) << p.z;
        EXPECT_GE(p.y, 2.0 - 1e-9);  // nothing on the open edge the flight arrives by
      }
    EXPECT_TRUE(has(1.25, 2.0));   // beside the open edge the right beam ends square
    EXPECT_TRUE(has(1.25, 3.25));  // the right and top beams meet at their mitre
    EXPECT_TRUE(has(c.topLeftOuter.x, c.topLeftOuter.y));
    EXPECT_EQ(has(-0.05, 2.0), c.secondShown);
    EXPECT_TRUE(Closed(d_.faces));
  }
}
