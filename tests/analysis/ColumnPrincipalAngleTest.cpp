// The principal angle of column sections: rectangles from their sides and rotation, polygons by a search over whole
// degrees, both against the strong axis of tan 2θ = 2·Ixy / (Iy − Ix) worked out in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "structure/Column.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The direction (degrees, [0, 180)) of the axis about which the polygon's second moment is largest, from its
// centroidal moments Ix = ∫y², Iy = ∫x², Ixy = ∫xy by the polygon's edge sums.
double StrongAxis(const std::vector<Point2D>& points) {
  double a = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const Point2D& p = points[i];
    const Point2D& q = points[(i + 1) % n];
    const double c = p.x * q.y - q.x * p.y;
    a += c / 2;
    sx += (p.x + q.x) * c / 6;
    sy += (p.y + q.y) * c / 6;
    sxx += (p.x * p.x + p.x * q.x + q.x * q.x) * c / 12;
    syy += (p.y * p.y + p.y * q.y + q.y * q.y) * c / 12;
    sxy += (p.x * q.y + 2 * p.x * p.y + 2 * q.x * q.y + q.x * p.y) * c / 24;
  }
  // A clockwise outline gives every sum with the opposite sign.
  if (a < 0) {
    for (double* v : {&a, &sx, &sy, &sxx, &syy, &sxy}) *v = -*v;
  }
  const double cx = sx / a, cy = sy / a;
  const double iy = sxx - a * cx * cx, ix = syy - a * cy * cy, ixy = sxy - a * cx * cy;
  const double theta = 0.5 * std::atan2(2 * ixy, iy - ix);
  // Of θ and θ + 90 the strong one: I(θ) = Ix·cos²θ + Iy·sin²θ − 2·Ixy·sinθ·cosθ.
  auto moment = [&](double t) {
    return ix * std::cos(t) * std::cos(t) + iy * std::sin(t) * std::sin(t) - 2 * ixy * std::sin(t) * std::cos(t);
  };
  double strong = moment(theta) >= moment(theta + kPi / 2) ? theta : theta + kPi / 2;
  double degrees = std::fmod(strong * 180 / kPi + 360, 180);
  return degrees;
}

double AxisDifference(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 180);
  return std::min(d, 180 - d);
}

class ColumnPrincipalAngleTest : public orv::testing::StructureTest {
 protected:
  CColumn* Rectangle(double x, double y, double angle) {
    auto* column = new CColumn(window_.get());
    column->AddNodePoints(3);
    for (int32_t i = 0; i < 4; ++i) column->SetNodeXY(i, 1, 2);
    column->m_xLength = x;
    column->m_yLength = y;
    column->m_deltaX = x / 3;
    column->m_deltaY = y / 4;
    column->SetPlanAngle(angle);
    column->UpdatePoints();
    columns_.emplace_back(column);
    return column;
  }
  CColumn* Polygon(const std::vector<Point2D>& points, double rotation) {
    auto* column = new CColumn(window_.get());
    column->m_columnType = COLUMN_TYPE_POLYGON;
    column->AddNodePoints(static_cast<int32_t>(points.size()) - 1);
    for (size_t i = 0; i < points.size(); ++i) column->SetNodeXY(static_cast<int32_t>(i), points[i].x, points[i].y);
    column->SetPlanAngle(rotation);
    columns_.emplace_back(column);
    return column;
  }
  std::vector<std::unique_ptr<CColumn>> columns_;
};

// The angle lies where the rules put it: in [0, 90] or (270, 360).
void ExpectRightHalf(double angle) {
  EXPECT_GE(angle, 0);
  EXPECT_LT(angle, 360);
  EXPECT_FALSE(angle > 90.0000091 && angle <= 270.0000271) << angle;
}

}  // namespace

TEST_F(ColumnPrincipalAngleTest, ARectangleTurnsToItsStrongAxis) {
  struct Case {
    double x, y, rotation, expected;
  } cases[] = {
      {0.3, 0.6, 0, 0},  {0.3, 0.6, 30, 30},  {0.3, 0.6, 120, 300}, {0.3, 0.6, 250, 70},
      {0.6, 0.3, 0, 90}, {0.6, 0.3, 30, 300}, {0.6, 0.3, 200, 290}, {0.6, 0.3, 275, 5},
  };
  for (const Case& c : cases) {
    const CColumn* column = Rectangle(c.x, c.y, c.rotation);
    const double angle = column->GetRectPrincipalAngle();
    EXPECT_NEAR(c.expected, angle, 1e-9) << c.x << " " << c.rotation;
    ExpectRightHalf(angle);
    EXPECT_NEAR(0, AxisDifference(StrongAxis(column->GetOutlinePoints()), angle), 1e-6) << c.rotation;
  }
}

TEST_F(ColumnPrincipalAngleTest, ASquareKeepsItsRotationAndAQuarterTurnOfItIsNone) {
  struct Case {
    double rotation, expected;
  } cases[] = {{37, 37}, {0, 0}, {90, 0}, {90 + 9e-6, 0}, {180, 0}, {180 + 1.8e-5, 0}, {270, 0}, {300, 300}};
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, Rectangle(0.4, 0.4, c.rotation)->GetRectPrincipalAngle()) << c.rotation;
}

TEST_F(ColumnPrincipalAngleTest, APolygonTakesTheWholeDegreeOfItsStrongAxis) {
  // An L of legs 1.0 × 0.3 and 0.6 × 0.3: its principal axes lie off the legs.
  const std::vector<Point2D> l = {{0, 0}, {0.6, 0}, {0.6, 0.3}, {0.3, 0.3}, {0.3, 1.0}, {0, 1.0}};
  const double strong = StrongAxis(l);
  const double angle = Polygon(l, 12)->GetPolygonPrincipalAngle();
  EXPECT_EQ(std::round(angle), angle);
  EXPECT_LE(AxisDifference(strong, angle), 0.5 + 1e-9) << strong << " " << angle;
  ExpectRightHalf(angle);
  // The same L turned by 40 degrees about the origin turns its axis with it.
  std::vector<Point2D> turned;
  const double t = 40 * kPi / 180;
  for (const Point2D& p : l)
    turned.push_back({p.x * std::cos(t) - p.y * std::sin(t), p.x * std::sin(t) + p.y * std::cos(t)});
  const double turnedAngle = Polygon(turned, 0)->GetPolygonPrincipalAngle();
  EXPECT_LE(AxisDifference(strong + 40, turnedAngle), 0.5 + 1e-9) << turnedAngle;
  ExpectRightHalf(turnedAngle);
  // A rectangle given as a polygon agrees with the rectangle's rule.
  const CColumn* rectangle = Rectangle(0.3, 0.6, 30);
  EXPECT_NEAR(30, Polygon(rectangle->GetOutlinePoints(), 30)->GetPolygonPrincipalAngle(), 1e-9);
}

TEST_F(ColumnPrincipalAngleTest, APolygonWithoutAStrongAxisKeepsItsRotation) {
  const std::vector<Point2D> square = {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}};
  EXPECT_NEAR(25, Polygon(square, 25)->GetPolygonPrincipalAngle(), 1e-9);
  // A rotation pointing into the left half turns round.
  EXPECT_NEAR(20, Polygon(square, 200)->GetPolygonPrincipalAngle(), 1e-9);
}

TEST_F(ColumnPrincipalAngleTest, TheSectionsAngleFollowsItsShapesRule) {
  const std::vector<Point2D> l = {{0, 0}, {0.6, 0}, {0.6, 0.3}, {0.3, 0.3}, {0.3, 1.0}, {0, 1.0}};
  CColumn* rectangle = Rectangle(0.3, 0.6, 120);
  CColumn* polygon = Polygon(l, 12);
  CColumn* circle = Polygon(l, 12);
  circle->SetOptionFlags(OPTION_CIRCLECOLUMN, true);
  EXPECT_EQ(rectangle->GetRectPrincipalAngle(), rectangle->GetPrincipalAngle());
  EXPECT_EQ(polygon->GetPolygonPrincipalAngle(), polygon->GetPrincipalAngle());
  EXPECT_EQ(circle->GetPolygonPrincipalAngle(), circle->GetPrincipalAngle());
  // A shape of no known kind has no strong axis to turn to.
  rectangle->m_columnType = 7;
  EXPECT_EQ(0, rectangle->GetPrincipalAngle());
}
