// The principal angle of a column's section, which turns the local axes of the column's frame member.
#include <algorithm>
#include <cmath>
#include <vector>

#include "design/Rules.h"
#include "foundation/Angles.h"
#include "foundation/GeometryRecords.h"
#include "structure/Column.h"

namespace {

constexpr double kTolerance = 1e-7;

// Strong axes pointing into the left half-plane turn round, so that equal sections give equal angles.
double TurnedIntoRightHalf(double angle) {
  if (angle > 90.0000091 && angle <= 270.0000271) angle += 180;
  NormalizeAngle(angle);
  return angle;
}

}  // namespace

double CColumn::GetRectPrincipalAngle() const {
  const double rotation = m_planAngle;
  if (!NearlyEqual(m_xLength, m_yLength, kTolerance)) {
    const double angle = m_xLength < m_yLength ? rotation + 180 : rotation + 90;
    return TurnedIntoRightHalf(angle);
  }
  // A square has no strong axis: it keeps its own rotation, and a quarter turn of it is no turn at all.
  if (std::fabs(rotation - 90) <= 9.1e-6 || std::fabs(rotation - 180) <= 1.81e-5 ||
      std::fabs(rotation - 270) <= 2.71e-5)
    return 0;
  return rotation;
}

double CColumn::GetPolygonPrincipalAngle() const {
  const std::vector<Point2D> outline = GetOutlinePoints();
  const int32_t count = static_cast<int32_t>(outline.size());
  double best = -1.7e200, least = 1.7e200;
  int32_t bestAngle = 0;
  for (int32_t degree = 0; degree < 360; ++degree) {
    double ix = 0, iy = 0, area = 0;
    PolygonInertiaAtAngle(count, outline.data(), degree, ix, iy, area);
    if (ix > best) {
      best = ix;
      bestAngle = degree;
    }
    least = std::min(least, ix);
  }
  const double angle = NearlyEqual(best, least, kTolerance) ? m_planAngle : bestAngle;
  return TurnedIntoRightHalf(angle);
}

double CColumn::GetPrincipalAngle() const {
  if (m_columnType == COLUMN_TYPE_RECTANGLE) return GetRectPrincipalAngle();
  if (m_columnType == COLUMN_TYPE_POLYGON) return GetPolygonPrincipalAngle();
  return 0;
}
