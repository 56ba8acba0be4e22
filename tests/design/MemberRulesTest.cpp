// The member rules: section moments against their closed forms, provided steel against hand sums of bar areas, the
// axial-force extremes of a column against combinations made by hand, and the wall end-bar share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "design/Rules.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/StripFoundation.h"
#include "tests/model/ProjectGlobals.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The rectangle b wide along its own x and h high along its own y, centred on c and turned by degrees.
std::vector<Point2D> Rectangle(double b, double h, Point2D c, double degrees) {
  // Positive degrees turn counter-clockwise: at 90 the local point (b/2, 0) lands at (c.x, c.y +
  // b/2). The corners are listed counter-clockwise too, and turning keeps that order, which the
  // test of both outline orders starts from.
  const double t = degrees * kPi / 180, cs = std::cos(t), sn = std::sin(t);
  std::vector<Point2D> points;
  for (const Point2D& p :
       {Point2D{-b / 2, -h / 2}, Point2D{b / 2, -h / 2}, Point2D{b / 2, h / 2}, Point2D{-b / 2, h / 2}})
    points.push_back({c.x + p.x * cs - p.y * sn, c.y + p.x * sn + p.y * cs});
  return points;
}

// Second moments about the x and y directions through the centroid, and the area, in powers of the
// unit of the points: metres give m4 and m2.
struct Moments {
  double ix, iy, area;
};

Moments Inertia(const std::vector<Point2D>& points, double angle) {
  // Starting from zero means that an output the call leaves unwritten compares as 0 and not as a
  // stray value. The angle goes in as degrees.
  Moments m{};
  PolygonInertiaAtAngle(static_cast<int32_t>(points.size()), points.data(), angle, m.ix, m.iy, m.area);
  return m;
}

// The tolerance is relative, with a floor of 1e-12 so that an expected 0 can still be met. The
// relative part is scaled by the expected value, so that value must not be negative. A NaN fails
// each of the three checks.
void ExpectMoments(const Moments& expected, const Moments& actual, const char* what) {
  EXPECT_NEAR(expected.ix, actual.ix, 1e-12 + 1e-10 * expected.ix) << what;
  EXPECT_NEAR(expected.iy, actual.iy, 1e-12 + 1e-10 * expected.iy) << what;
  EXPECT_NEAR(expected.area, actual.area, 1e-12) << what;
}

}  // namespace

// Sections

TEST(MemberRules, ABarAreaIsTheCircleOfItsDiameterInSquareCentimetres) {
  // Diameters are in mm and areas in cm2, hence pi (d/10)^2 / 4 = pi d^2 / 400: a 20 mm bar gives
  // 3.1416 cm2.
  for (int32_t d : {8, 12, 16, 20, 26}) EXPECT_NEAR(kPi * d * d / 400.0, BarArea(d), 1e-9) << d;
  EXPECT_EQ(0.0, BarArea(0));
  // The square is left without its root: 9 + 16 = 25, not 5, and the sign of a component does not
  // matter.
  EXPECT_EQ(25.0, SquaredNorm2D(3, -4));
}

TEST(MemberRules, ARectanglesMomentsAreItsOwnAboutItsAxesAndTheTurnedFormsAboutOthers) {
  const double b = 0.3, h = 0.6, area = b * h;
  // With b = 0.3 and h = 0.6 these are ix = 0.0054, iy = 0.00135 and area 0.18. The two moments
  // differ by a factor of four, so exchanging them cannot go unnoticed.
  const Moments own{b * h * h * h / 12, h * b * b * b / 12, area};
  ExpectMoments(own, Inertia(Rectangle(b, h, {0, 0}, 0), 0), "upright at the origin");
  // Moments about the origin would show here: the offset of -2 in y alone would add 0.18 x 4 =
  // 0.72 to ix.
  ExpectMoments(own, Inertia(Rectangle(b, h, {4.5, -2}, 0), 0), "upright elsewhere: about its centroid");
  // Turned by 30 degrees about its centroid: about the fixed axes the two moments mix by cos2 and sin2.
  const double t = 30 * kPi / 180, c2 = std::cos(t) * std::cos(t), s2 = std::sin(t) * std::sin(t);
  const std::vector<Point2D> turned = Rectangle(b, h, {1, 2}, 30);
  // A rectangle has no product moment about its own axes, so no sine-cosine term appears. At 30
  // degrees ix = 0.75 x 0.0054 + 0.25 x 0.00135 = 0.0043875 and iy = 0.0023625; their sum stays
  // 0.00675.
  const Moments fixed{(b * h * h * h * c2 + h * b * b * b * s2) / 12, (b * h * h * h * s2 + h * b * b * b * c2) / 12,
                      area};
  ExpectMoments(fixed, Inertia(turned, 0), "turned, about x and y");
  // This settles the sense of the angle: axes turned the same way as the section give its own
  // moments back, while the opposite sense would leave them 60 degrees apart.
  ExpectMoments(own, Inertia(turned, 30), "turned, about its own axes");
  // A quarter turn exchanges the two.
  ExpectMoments({own.iy, own.ix, area}, Inertia(Rectangle(b, h, {0, 0}, 0), 90), "about axes a quarter turn round");
}

TEST(MemberRules, ARegularPolygonHasTheSameMomentAboutEveryAxis) {
  const int32_t n = 64;
  const double r = 0.25, a = 2 * kPi / n;
  std::vector<Point2D> points;
  for (int32_t i = 0; i < n; ++i) points.push_back({1 + r * std::cos(i * a), -3 + r * std::sin(i * a)});
  // The sum over n triangles from the centre, each with apex angle a. For many sides sin a tends
  // to a and cos a to 1, which gives the circle's pi r^4 / 4; the area below tends to pi r^2
  // likewise.
  const double expected = n * std::pow(r, 4) * std::sin(a) * (2 + std::cos(a)) / 24;
  const Moments regular{expected, expected, n * r * r * std::sin(a) / 2};
  // The corners are 5.625 degrees apart, so 45 is exactly eight steps and maps the outline onto
  // itself, while 17 falls between corners and tests a direction that is not one of symmetry.
  for (double angle : {0.0, 17.0, 45.0}) ExpectMoments(regular, Inertia(points, angle), "64-gon");
}

TEST(MemberRules, EitherOrderRoundTheOutlineGivesTheSamePositiveMoments) {
  std::vector<Point2D> counter = Rectangle(0.3, 0.6, {2, 1}, 30);
  // Reading the corners backwards flips the sign of every signed sum over the edges, so moments
  // and area stay positive only if the routine corrects for the order.
  std::vector<Point2D> clockwise(counter.rbegin(), counter.rend());
  // Axes at 10 degrees against a rectangle at 30 are not its principal axes, so the product moment
  // takes part in the comparison as well.
  const Moments a = Inertia(counter, 10), b = Inertia(clockwise, 10);
  EXPECT_GT(a.ix, 0);
  EXPECT_GT(a.iy, 0);
  EXPECT_GT(a.area, 0);
  ExpectMoments(a, b, "reversed");
  // Two points enclose no area, so a centroid found by dividing by the area would be 0/0. The
  // result has to be plain zeros.
  ExpectMoments({0, 0, 0}, Inertia({{0, 0}, {1, 1}}, 0), "two points");
}

TEST(MemberRules, AnLSectionsMomentsAreThoseOfItsLegsMovedToItsCentroidAndTurnToItsPrincipalAxes) {
  // Legs 0.5 x 0.1 (along x) and 0.1 x 0.4 (up from the first): equal legs of 0.5 m, 0.1 m thick.
  const std::vector<Point2D> l = {{0, 0}, {0.5, 0}, {0.5, 0.1}, {0.1, 0.1}, {0.1, 0.5}, {0, 0.5}};
  struct Leg {
    double w, h, cx, cy;
  };
  // The second leg starts at y = 0.1, on top of the first, so the corner square is counted once.
  // Areas 0.05 and 0.04 with first moments of 0.0145 both ways put the centroid at 0.0145 / 0.09 =
  // 0.161 on each axis.
  const Leg legs[] = {{0.5, 0.1, 0.25, 0.05}, {0.1, 0.4, 0.05, 0.3}};
  double area = 0, sx = 0, sy = 0;
  for (const Leg& g : legs) {
    area += g.w * g.h;
    sx += g.w * g.h * g.cx;
    sy += g.w * g.h * g.cy;
  }
  const double cx = sx / area, cy = sy / area;
  // Steiner: each leg's own moment plus its area times the square of its distance from the centroid.
  double ix = 0, iy = 0, ixy = 0;
  for (const Leg& g : legs) {
    const double a = g.w * g.h;
    ix += g.w * g.h * g.h * g.h / 12 + a * (g.cy - cy) * (g.cy - cy);
    iy += g.h * g.w * g.w * g.w / 12 + a * (g.cx - cx) * (g.cx - cx);
    // The legs are rectangles along the axes and have no product moment of their own, so only the
    // transfer terms count. Both are negative here, -0.000494 and -0.000617, together -0.00111.
    ixy += a * (g.cx - cx) * (g.cy - cy);
  }
  ExpectMoments({ix, iy, area}, Inertia(l, 0), "about x and y");
  for (double angle : {30.0, 45.0, 120.0}) {
    const double t = angle * kPi / 180, c = std::cos(t), s = std::sin(t);
    // The usual turning of axes. The sign of the ixy term matters: with ixy negative, -2 ixy s c
    // raises ix between 0 and 90 degrees and lowers it between 90 and 180, where the cosine is
    // negative.
    const Moments turned{ix * c * c + iy * s * s - 2 * ixy * s * c, ix * s * s + iy * c * c + 2 * ixy * s * c, area};
    ExpectMoments(turned, Inertia(l, angle), "turned");
  }
  // Equal legs put the principal axes at 45 degrees: the moment about the turned x axis is largest there (the axis
  // across the corner) and least a quarter turn on, by the product moment either way.
  const double strong = Inertia(l, 45).ix, weak = Inertia(l, 135).ix;
  // At 45 degrees the turned value is the mean of ix and iy less ixy. Numerically ix = iy =
  // 0.001964, so the strong moment is 0.003075 and the weak one 0.000853.
  EXPECT_NEAR((ix + iy) / 2 + std::fabs(ixy), strong, 1e-12);
  EXPECT_NEAR((ix + iy) / 2 - std::fabs(ixy), weak, 1e-12);
  // One degree to either side must be strictly worse, which shows that 45 and 135 are the turning
  // points and not merely angles where the values happen to agree.
  for (double off : {-1.0, 1.0}) {
    EXPECT_LT(Inertia(l, 45 + off).ix, strong);
    EXPECT_GT(Inertia(l, 135 + off).ix, weak);
  }
}

namespace {

class MemberRulesOnPlan : public orv::testing::StructureTest {
 protected:
  // The size, offsets and angle are set before UpdatePoints so that the outline reflects them. The
  // fixture keeps ownership in columns_; the caller only borrows the pointer.
  CColumn* RectangleColumn(double x, double y, double angle) {
    auto* column = new CColumn(window_.get());
    column->AddNodePoints(3);
    column->m_xLength = x;
    column->m_yLength = y;
    column->m_deltaX = x / 3;  // off centre: the rules work about the centroid
    column->m_deltaY = y / 4;
    column->SetPlanAngle(angle);
    column->UpdatePoints();
    columns_.emplace_back(column);
    return column;
  }
  std::vector<std::unique_ptr<CColumn>> columns_;
};

}  // namespace

TEST_F(MemberRulesOnPlan, TheEquivalentRectangleOfARectangularColumnIsItself) {
  for (double angle : {0.0, 30.0}) {
    const CColumn* column = RectangleColumn(0.3, 0.6, angle);
    double b = 0, h = 0;
    CalcEquivalentRectangle(column, b, h, angle);
    EXPECT_NEAR(0.3, b, 1e-9) << angle;
    EXPECT_NEAR(0.6, h, 1e-9) << angle;
    // Axes a quarter turn further on see the same section with width and height exchanged. The
    // variables still hold the earlier results, so a call that wrote nothing would fail here.
    CalcEquivalentRectangle(column, b, h, angle + 90);
    EXPECT_NEAR(0.6, b, 1e-9) << angle;
    EXPECT_NEAR(0.3, h, 1e-9) << angle;
  }
}

// Provided steel

namespace {

// A beam's bars by group: diameter and count.
struct Bars {
  // Each pair is {diameter in mm, number of bars}; a count of 0 or a diameter of 0 adds no area.
  int32_t straight[2], bent[2], through[2], leftTop[2], leftBottom[2], rightTop[2], rightBottom[2];
};

void SetBars(CRebarRecord& record, const Bars& b) {
  // The record keeps a group's count in the slot right after its diameter, so only the diameter's
  // index is passed in.
  auto set = [&](int32_t index, const int32_t group[2]) {
    record.m_values[static_cast<size_t>(index)] = group[0];
    record.m_values[static_cast<size_t>(index + 1)] = group[1];
  };
  set(CRebarRecord::STRAIGHT_DIAMETER, b.straight);
  set(CRebarRecord::BENT_DIAMETER, b.bent);
  set(CRebarRecord::THROUGH_DIAMETER, b.through);
  set(CRebarRecord::LEFT_TOP_DIAMETER, b.leftTop);
  set(CRebarRecord::LEFT_BOTTOM_DIAMETER, b.leftBottom);
  set(CRebarRecord::RIGHT_TOP_DIAMETER, b.rightTop);
  set(CRebarRecord::RIGHT_BOTTOM_DIAMETER, b.rightBottom);
}

// pi (d/20)^2 n, by hand.
double A(const int32_t group[2]) { return 3.1415926536 * (group[0] / 20.0) * (group[0] / 20.0) * group[1]; }

// Within each set no two groups have the same area, so reading one group in place of another
// changes the sum. As d^2 n the own groups are 768, 392, 288, 800, 200, 972 and 256.
const Bars kOwn = {{16, 3}, {14, 2}, {12, 2}, {20, 2}, {10, 2}, {18, 3}, {8, 4}};
const Bars kNeighbour = {{20, 4}, {16, 2}, {14, 3}, {22, 1}, {12, 1}, {24, 1}, {10, 1}};

// The own groups of each place and face of a beam, and whether the start or the end neighbour adds its share.
struct PlaceFace {
  // Place 0 is the start support, 1 the end support and 2 the span; face 3 is the top and 4 the
  // bottom.
  int32_t place, face;
  double own;
  int32_t neighbour;  // 0 none, 1 the start neighbour, 2 the end neighbour
};

// Bent bars count at the top over the supports and at the bottom in the span, while through bars
// stay at the top and straight bars at the bottom. Start top: d^2 n = 288 + 800 + 392 = 1480,
// times pi / 400 = 11.62 cm2.
std::vector<PlaceFace> BeamTable() {
  const Bars& o = kOwn;
  return {
      {0, 3, A(o.through) + A(o.leftTop) + A(o.bent), 1},
      {1, 3, A(o.through) + A(o.rightTop) + A(o.bent), 2},
      {2, 3, A(o.through), 0},
      {0, 4, A(o.straight) + A(o.leftBottom), 1},
      {1, 4, A(o.straight) + A(o.rightBottom), 2},
      {2, 4, A(o.straight) + A(o.bent), 0},
  };
}

// A beam's top reads the neighbour's bent and through bars, its bottom the neighbour's straight bars.
double BeamShare(int32_t face) {
  // The neighbour's extra bars are left out on both faces. Fully covered, the top share is (512 +
  // 432) pi / 400 = 7.41 cm2 and the bottom share 1600 pi / 400 = 12.57 cm2.
  const Bars& n = kNeighbour;
  return face == 3 ? A(n.bent) + A(n.through) : A(n.straight);
}

class ProvidedSteel : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    // Neighbours of another width or offset line up by their direction.
    g_designSettings->m_project.m_continuityAngle = 10;
  }
  CBeam* Beam(Point2D a, Point2D b, const char* name, double width, double delta, const Bars& bars,
              uint32_t options = 0) {
    CBeam* beam = AddBeam(a, b, KIND_BEAM, BEAM_SUBTYPE_BEAM, options);
    beam->SetEntityId(name);
    beam->m_thickness = width;
    beam->m_delta = delta;
    beam->m_height = 0.5;
    SetBars(beam->m_rebars, bars);
    return beam;
  }
};

}  // namespace

TEST_F(ProvidedSteel, ABeamBetweenTwoColumnsTakesItsOwnBarsAndTheCoveredShareOfEachNeighbour) {
  struct Case {
    const char* what;
    double width, delta, height, elevation;  // the neighbours'
    double topRatio, bottomRatio;
  };
  // The beam is 0.25 wide with its axis in the middle, so it reaches 0.125 to each side. A
  // neighbour of width 0.25 and delta 0.25 lies wholly on one side of the axis and covers 0.125 /
  // 0.25 = 0.5. With delta 0.4 its near face is 0.15 off the axis, past the beam's edge.
  const Case cases[] = {
      {"wider on both sides", 0.5, 0.25, 0.5, 0, 1, 1},
      {"over half the width", 0.25, 0.25, 0.5, 0, 0.5, 0.5},
      {"beside it", 0.25, 0.4, 0.5, 0, 0, 0},
      {"10 cm deeper: its bottom lies lower", 0.3, 0.15, 0.6, 0, 1, 0},
      {"10 cm lower, top and bottom", 0.3, 0.15, 0.5, -0.1, 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh window for each case keeps the members of the previous one from being found as
    // neighbours at the same points.
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    for (double x : {0.0, 4.0, 8.0, 12.0}) AddColumn({x, 0}, 0.15);
    CBeam* before = Beam({0, 0}, {4, 0}, "K1", c.width, c.delta, kNeighbour);
    CBeam* beam = Beam({4, 0}, {8, 0}, "K2", 0.25, 0.125, kOwn);
    CBeam* after = Beam({8, 0}, {12, 0}, "K3", c.width, c.delta, kNeighbour);
    before->m_height = after->m_height = c.height;
    // Heights and elevations are measured against the middle beam: equal elevations mean level
    // tops, and extra height goes downwards. That is why a deeper neighbour loses only its bottom
    // share and a lowered one loses both.
    before->m_elevation = after->m_elevation = beam->m_elevation + c.elevation;
    Regenerate();
    // Each ratio is read directly from one neighbour only. As both neighbours have the same shape,
    // the sums below cover the remaining pairs of neighbour and face.
    EXPECT_NEAR(c.topRatio, BeamWidthOverlapRatio(beam, before, 3), 1e-9) << c.what;
    EXPECT_NEAR(c.bottomRatio, BeamWidthOverlapRatio(beam, after, 4), 1e-9) << c.what;
    for (const PlaceFace& p : BeamTable()) {
      const double ratio = p.face == 3 ? c.topRatio : c.bottomRatio;
      const double expected = p.own + (p.neighbour ? ratio * BeamShare(p.face) : 0.0);
      EXPECT_NEAR(expected, CalcBeamProvidedSteel(beam, p.place, p.face), 1e-9)
          << c.what << " place " << p.place << " face " << p.face;
    }
  }
  // With no neighbour the ratio is 0, so a beam end without one adds nothing.
  EXPECT_EQ(0.0, BeamWidthOverlapRatio(Beam({0, 5}, {4, 5}, "K9", 0.25, 0.125, kOwn), nullptr, 3));
}

TEST_F(ProvidedSteel, ACantileverTakesTheNeighbourAtItsSupportForBothEnds) {
  struct Case {
    uint32_t option;
    bool neighbourAfter;  // where the neighbour stands: beyond the end, else before the start
  };
  // With the left option the free end is at x = 0 and the neighbour runs from 4 to 8; with the
  // right option the two are mirrored about the column at x = 4. Every member is still drawn from
  // left to right.
  for (const Case& c : {Case{OPTION_LCONSOLE, true}, Case{OPTION_RCONSOLE, false}}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    AddColumn({4, 0}, 0.15);
    // The cantilever runs from the column away from the neighbour, which is wider on both sides.
    const Point2D free = c.neighbourAfter ? Point2D{0, 0} : Point2D{8, 0};
    const Point2D far = c.neighbourAfter ? Point2D{8, 0} : Point2D{0, 0};
    CBeam* beam = c.neighbourAfter ? Beam(free, {4, 0}, "K1", 0.25, 0.125, kOwn, c.option)
                                   : Beam({4, 0}, free, "K1", 0.25, 0.125, kOwn, c.option);
    if (c.neighbourAfter) {
      Beam({4, 0}, far, "K2", 0.5, 0.25, kNeighbour);
    } else {
      Beam(far, {4, 0}, "K2", 0.5, 0.25, kNeighbour);
    }
    Regenerate();
    for (const PlaceFace& p : BeamTable()) {
      // Any nonzero neighbour number takes the share, so the one beam at the support counts at the
      // free end too. Its 0.5 width covers the 0.25 beam entirely, so the ratio is 1.
      const double expected = p.own + (p.neighbour ? BeamShare(p.face) : 0.0);
      EXPECT_NEAR(expected, CalcBeamProvidedSteel(beam, p.place, p.face), 1e-9)
          << c.option << " place " << p.place << " face " << p.face;
    }
  }
}

namespace {

class StripProvidedSteel : public ProvidedSteel {
 protected:
  CStripFoundation* Strip(Point2D a, Point2D b, const char* name, double width, double delta, const Bars& bars,
                          uint32_t options = 0) {
    auto* strip = new CStripFoundation(window_.get(), KIND_STRIP_FOUNDATION);
    strip->SetOptionFlags(options, true);
    strip->SetNodeXY(0, a.x, a.y);
    strip->SetNodeXY(1, b.x, b.y);
    strip->AssignHandle();
    strip->MakeLeftToRight();
    strip->AddToWindow(window_.get(), 0);
    strip->SetEntityId(name);
    strip->m_thickness = width;
    strip->m_delta = delta;
    strip->m_height = 1.0;
    // A strip keeps its bars one level deeper than a beam, but in the same kind of record, so
    // SetBars serves both.
    SetBars(strip->m_rebars.m_bars, bars);
    return strip;
  }
};

// A strip foundation's face 3 carries the straight bars and the top extras, its other face the bent and through
// bars and the bottom extras.
std::vector<PlaceFace> StripTable() {
  // Compared with the beam, straight bars change places with the through bars, and bent bars lie
  // on face 4 at the ends and on face 3 in the span. Start of face 3: (800 + 768) pi / 400 = 12.32
  // cm2.
  const Bars& o = kOwn;
  return {
      {0, 3, A(o.leftTop) + A(o.straight), 1},
      {1, 3, A(o.rightTop) + A(o.straight), 2},
      {2, 3, A(o.bent) + A(o.straight), 0},
      {0, 4, A(o.leftBottom) + A(o.through) + A(o.bent), 1},
      {1, 4, A(o.rightBottom) + A(o.through) + A(o.bent), 2},
      {2, 4, A(o.through), 0},
  };
}

double StripShare(int32_t face) {
  // The reverse of BeamShare: face 3 reads the straight bars, 12.57 cm2 when fully covered, and
  // the other face the bent and through bars, 7.41 cm2.
  const Bars& n = kNeighbour;
  return face == 3 ? A(n.straight) : A(n.bent) + A(n.through);
}

}  // namespace

TEST_F(StripProvidedSteel, AStripTakesItsOwnBarsAndTheCoveredShareOfEachNeighbourWithTheFacesSwapped) {
  struct Case {
    const char* what;
    double width, delta, height, elevation;
    double faceThreeRatio, otherRatio;
  };
  // The strip is 0.6 wide and reaches 0.3 to each side. A neighbour with width and delta both 0.6
  // lies on one side of the axis and covers 0.3 / 0.6 = 0.5; one of 0.8 with delta 0.4 covers it
  // all, so only the levels decide the last two cases.
  const Case cases[] = {
      {"wider on both sides", 1.0, 0.5, 1.0, 0, 1, 1},
      {"over half the width", 0.6, 0.6, 1.0, 0, 0.5, 0.5},
      {"10 cm deeper", 0.8, 0.4, 1.1, 0, 1, 0},
      {"10 cm lower, top and bottom", 0.8, 0.4, 1.0, -0.1, 0, 0},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    // No columns are placed here: the strips meet at shared end points alone.
    CStripFoundation* before = Strip({0, 0}, {4, 0}, "TK1", c.width, c.delta, kNeighbour);
    CStripFoundation* strip = Strip({4, 0}, {8, 0}, "TK2", 0.6, 0.3, kOwn);
    CStripFoundation* after = Strip({8, 0}, {12, 0}, "TK3", c.width, c.delta, kNeighbour);
    before->m_height = after->m_height = c.height;
    before->m_elevation = after->m_elevation = strip->m_elevation + c.elevation;
    Regenerate();
    EXPECT_NEAR(c.faceThreeRatio, StripWidthOverlapRatio(strip, before, 3), 1e-9) << c.what;
    EXPECT_NEAR(c.otherRatio, StripWidthOverlapRatio(strip, after, 4), 1e-9) << c.what;
    for (const PlaceFace& p : StripTable()) {
      const double ratio = p.face == 3 ? c.faceThreeRatio : c.otherRatio;
      const double expected = p.own + (p.neighbour ? ratio * StripShare(p.face) : 0.0);
      EXPECT_NEAR(expected, CalcStripProvidedSteel(strip, p.place, p.face), 1e-9)
          << c.what << " place " << p.place << " face " << p.face;
    }
  }
}

TEST_F(StripProvidedSteel, AStripCantileverTakesTheNeighbourAtItsSupportForBothEnds) {
  for (uint32_t option : {OPTION_LCONSOLE, OPTION_RCONSOLE}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    const bool left = option == OPTION_LCONSOLE;
    // The support is at x = 4 in both rounds: the strip takes 0 to 4 or 4 to 8 by the option, and
    // its neighbour takes the other half.
    CStripFoundation* strip = Strip(left ? Point2D{0, 0} : Point2D{4, 0}, left ? Point2D{4, 0} : Point2D{8, 0}, "TK1",
                                    0.6, 0.3, kOwn, option);
    Strip(left ? Point2D{4, 0} : Point2D{0, 0}, left ? Point2D{8, 0} : Point2D{4, 0}, "TK2", 1.0, 0.5, kNeighbour);
    Regenerate();
    for (const PlaceFace& p : StripTable()) {
      const double expected = p.own + (p.neighbour ? StripShare(p.face) : 0.0);
      EXPECT_NEAR(expected, CalcStripProvidedSteel(strip, p.place, p.face), 1e-9)
          << option << " place " << p.place << " face " << p.face;
    }
  }
}

// Column forces

namespace {

class ColumnForces : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    orv::testing::MakeProjectGlobals();
    project_ = std::make_unique<CProject>();
    project_->m_analysisMode = 0;  // the lateral loads are the storeys' stored values
    // The storey has to exist before a test sets its lateral load through GetStory(0).
    project_->InsertStory(0, false);
    SetOpenProject(project_.get());
    column_ = std::make_unique<CColumn>(nullptr);
    // Axial forces at the first end (component 1) and the second (component 7) in G, Q and the four earthquakes.
    const double first[] = {-88, 100, 8, -5, -100, -40}, second[] = {-28, 11, 9, -4, -96, -38};
    // The values above follow the order of this list: at the first end E1 is -88, E2 is 100, E3 is
    // 8, E4 is -5, G is -100 and Q is -40.
    const int32_t cases[] = {LOAD_CASE_E1, 1, 2, LOAD_CASE_E4, LOAD_CASE_G, LOAD_CASE_Q};
    for (size_t i = 0; i < std::size(cases); ++i) {
      column_->SetResultValue(1, cases[i], first[i]);
      column_->SetResultValue(7, cases[i], second[i]);
    }
  }
  void TearDown() override {
    // The column goes first, and the open project is cleared before the project is destroyed, so
    // the global never points at a dead object. The shared globals are dropped last.
    column_.reset();
    SetOpenProject(nullptr);
    project_.reset();
    orv::testing::DropProjectGlobals();
    PlatformTest::TearDown();
  }
  // Every combination's value at both ends, combined by hand from the factors of the loading code.
  struct Combined {
    double value;
    int32_t combination;
  };
  std::vector<Combined> ByHand(bool earthquake) const {
    const double g = g_designSettings->m_project.m_deadLoadFactor, q = g_designSettings->m_project.m_liveLoadFactor;
    std::vector<Combined> all;
    for (int32_t row : {1, 7}) {
      const auto c = [&](int32_t loadCase) { return column_->GetResultValue(row, loadCase); };
      all.push_back({g * c(LOAD_CASE_G) + q * c(LOAD_CASE_Q), 1});
      if (!earthquake) continue;
      for (int32_t e = 0; e < 4; ++e) {
        // Combination 1 is the vertical one and each earthquake adds four after it, so e = 0 takes
        // 2 to 5 and e = 3 takes 14 to 17.
        const int32_t n = 2 + 4 * e;
        all.push_back({c(LOAD_CASE_G) + c(LOAD_CASE_Q) + c(e), n});
        all.push_back({c(LOAD_CASE_G) + c(LOAD_CASE_Q) - c(e), n + 1});
        all.push_back({0.9 * c(LOAD_CASE_G) + c(e), n + 2});
        all.push_back({0.9 * c(LOAD_CASE_G) - c(e), n + 3});
      }
    }
    return all;
  }
  std::unique_ptr<CProject> project_;
  std::unique_ptr<CColumn> column_;
};

}  // namespace

TEST_F(ColumnForces, TheAxialExtremesAreTakenOverTheUsedCombinationsAtBothEnds) {
  for (bool earthquake : {false, true}) {
    // A storey load other than zero is what brings the earthquake combinations into use; at 0 only
    // combination 1 remains.
    project_->GetStory(0)->m_values[STORY_LATERAL_LOAD_X] = earthquake ? 25.0 : 0.0;
    const std::vector<Combined> all = ByHand(earthquake);
    // The largest is taken with its sign, the smallest by magnitude. Of the earthquake
    // combinations the largest is 0.9 x -100 + 100 = 10 in number 8, and the smallest in magnitude
    // is 0.9 x -100 + 88 = -2 in number 5, both at the first end.
    const auto largest = std::max_element(all.begin(), all.end(),
                                          [](const Combined& a, const Combined& b) { return a.value < b.value; });
    const auto smallest = std::min_element(all.begin(), all.end(), [](const Combined& a, const Combined& b) {
      return std::fabs(a.value) < std::fabs(b.value);
    });
    double value = 0;
    int32_t combination = -1;
    GetColumnAxialMax(column_.get(), value, combination);
    EXPECT_NEAR(largest->value, value, 1e-4) << earthquake;
    EXPECT_EQ(largest->combination, combination) << earthquake;
    GetColumnAxialMinAbs(column_.get(), value, combination);
    // The comparison is with the signed value: the magnitude picks the combination, but the force
    // comes back as -2 and not as 2.
    EXPECT_NEAR(smallest->value, value, 1e-4) << earthquake;
    EXPECT_EQ(smallest->combination, combination) << earthquake;
    if (!earthquake) {
      EXPECT_EQ(1, combination);
    }
  }
}

// Walls

TEST(MemberRules, AWallsEndBarShareIsTheSettingsShareOnlyForASlenderWall) {
  CDesignSettings settings;
  // The global points at a local object, so it must be cleared before the test returns. EXPECT
  // checks carry on after a failure, which lets the last line run in that case too.
  g_designSettings = &settings;
  // The setting is a percentage and the result a fraction: 40 gives 0.4. The wall pointer is null
  // throughout, so the answer here rests on the flag and the setting.
  settings.m_panel.m_endZoneShare = 40;
  bool slender = true;
  EXPECT_NEAR(0.4, GetWallEndBarShare(nullptr, slender), 1e-12);
  slender = false;
  EXPECT_EQ(0.0, GetWallEndBarShare(nullptr, slender));
  g_designSettings = nullptr;
}
