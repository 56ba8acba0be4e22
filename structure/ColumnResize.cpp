// The column section changed from the design sheets: sizes grown towards the free sides, circles made polygons.
#include <cmath>

#include "foundation/GeometryRecords.h"
#include "structure/Column.h"

void CColumn::ResizeX(double size) {
  if (size <= GEOM_EPS) return;
  const double d = size - m_xLength;
  // DELTAX is measured from the left face: it moves only when that face does.
  if (HasOption(OPTION_COL_NX_ENABLED)) {
    m_deltaX += HasOption(OPTION_COL_PX_ENABLED) ? d / 2 : d;
    m_xLength = size;
  } else if (HasOption(OPTION_COL_PX_ENABLED)) {
    m_xLength = size;
  }
}

void CColumn::ResizeY(double size) {
  if (size <= GEOM_EPS) return;
  const double d = size - m_yLength;
  // DELTAY is measured from the top face: it moves only when that face does.
  if (HasOption(OPTION_COL_PY_ENABLED)) {
    m_deltaY += HasOption(OPTION_COL_NY_ENABLED) ? d / 2 : d;
    m_yLength = size;
  } else if (HasOption(OPTION_COL_NY_ENABLED)) {
    m_yLength = size;
  }
}

void CColumn::MakeCircleSection(double radius) {
  const int32_t n = GetPointCount();
  if (n <= 0) return;
  m_polygon.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const double angle = i * 360.0 / n * DEG_TO_RAD;
    m_polygon[static_cast<size_t>(i)] = {radius * std::cos(angle), radius * std::sin(angle)};
  }
}
