// Dashed line types drawn in software: the pattern fitted to each line, arc and circle of the GDI devices.
#include "model/SoftwareLineTypes.h"

#include <cmath>

#include "model/DrawingTables.h"
#include "model/DrawingWndModel.h"
#include "model/GdiDevice.h"

namespace {

constexpr double kSoftwareLineTypesEps = 1e-7;
constexpr double kSoftwareLineTypesDegToRad = 0.01745329252;
constexpr double kTwoPi = 6.2831853072;

double Tolerance(double reference) { return (std::fabs(reference) + 1) * kSoftwareLineTypesEps; }

int32_t ElementCount(const DrawingHeader& header) {
  return header.patternCount < 0 ? 0
                                 : (header.patternCount > PATTERN_ELEMENTS ? PATTERN_ELEMENTS : header.patternCount);
}

}  // namespace

// Fitting

std::vector<LinePatternElement> FitLinePattern(const DrawingHeader& header, const Point2D& p1, const Point2D& p2) {
  std::vector<LinePatternElement> elements;
  const double pattern = header.patternLength;
  const int32_t n = ElementCount(header);
  if (pattern <= kSoftwareLineTypesEps || n == 0) return elements;
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length <= kSoftwareLineTypesEps) return elements;

  double repeats = std::floor(length / pattern);
  if (!(repeats < PATTERN_MAX_REPEATS)) return elements;
  if (std::fabs(repeats) <= kSoftwareLineTypesEps) repeats = 1;
  const double remainder = std::fmod(length, pattern);
  double scale = 1;
  if (std::fabs(remainder) <= kSoftwareLineTypesEps) {
    scale = 1;
  } else if (remainder <= PATTERN_STRETCH_LIMIT) {
    scale = length / (repeats * pattern);
  } else {
    repeats += 1;
    scale = length / (repeats * pattern);
  }

  Point2D current = p1;
  const auto count = static_cast<int64_t>(repeats);
  elements.reserve(static_cast<size_t>(count * n));
  for (int64_t k = 0; k < count; ++k) {
    for (int32_t i = 0; i < n; ++i) {
      const double factor = scale * header.patternLengths[i] / length;
      Point2D next = {current.x + factor * dx, current.y + factor * dy};
      // A dot, or an axis the line does not move along, still moves by a small part of the line.
      if (std::fabs(next.x - current.x) <= Tolerance(current.x)) next.x = current.x + PATTERN_DOT_FRACTION * dx;
      if (std::fabs(next.y - current.y) <= Tolerance(current.y)) next.y = current.y + PATTERN_DOT_FRACTION * dy;
      elements.push_back({current, next, header.penDown[i] != 0});
      current = next;
    }
  }
  return elements;
}

double ArcLengthOf(double radius, double startAngle, double endAngle) {
  double sweep = endAngle - startAngle;
  if (startAngle > endAngle + Tolerance(endAngle)) sweep += 360.0;
  return radius * sweep * kSoftwareLineTypesDegToRad;
}

bool FitArcPattern(const DrawingHeader& header, double radius, double startAngle, double arcLength,
                   std::vector<ArcPatternElement>& elements) {
  const double pattern = header.patternLength;
  const int32_t n = ElementCount(header);
  if (pattern > arcLength || header.currentLineType == 0 || pattern <= kSoftwareLineTypesEps || n == 0 ||
      std::fabs(radius) <= kSoftwareLineTypesEps)
    return false;

  double repeats = std::floor(arcLength / pattern);
  if (!(repeats < PATTERN_MAX_REPEATS)) return false;
  const double remainder = std::fmod(arcLength, pattern);
  double correction = 0;
  if (std::fabs(remainder) <= kSoftwareLineTypesEps) {
    correction = 0;
  } else if (remainder <= PATTERN_STRETCH_LIMIT) {
    correction = remainder / (repeats * n);
  } else {
    repeats += 1;
    correction = -(pattern - remainder) / (repeats * n);
  }

  double steps[PATTERN_ELEMENTS];
  for (int32_t i = 0; i < n; ++i) {
    const double element =
        std::fabs(header.patternLengths[i]) <= kSoftwareLineTypesEps ? PATTERN_ARC_DOT : header.patternLengths[i];
    steps[i] = (element + correction) * PATTERN_DEGREES_PER_RADIAN / radius;
  }
  elements.clear();
  double running = startAngle;
  const auto count = static_cast<int64_t>(repeats);
  for (int64_t k = 0; k < count; ++k) {
    for (int32_t i = 0; i < n; ++i) {
      double start = running, end = running + steps[i];
      if (end < start - Tolerance(start)) std::swap(start, end);
      elements.push_back({start, end, header.penDown[i] != 0});
      running += steps[i];
    }
  }
  return true;
}

// The GDI devices' styled primitives

// Whether a pattern of the world length is shorter than a sixteenth of a device pixel along a stretch from (x1, y1)
// to (x2, y2) of the world length given (a line, or a circle's diameter): its dashes would fall sixteen and more on
// each pixel, which they fill as a solid stroke does.
bool CGdiDevice::PatternBelowPixels(double pattern, double length, double x1, double y1, double x2, double y2) const {
  if (!m_view || !(length > kSoftwareLineTypesEps)) return false;
  double ax = 0, ay = 0, bx = 0, by = 0;
  m_view->WorldToDevice(x1, y1, &ax, &ay);
  m_view->WorldToDevice(x2, y2, &bx, &by);
  const double pixels = std::hypot(bx - ax, by - ay);
  return !(pixels / length * std::fabs(pattern) * 16 >= 1);
}

void CGdiDevice::StyledLine(double x1, double y1, double x2, double y2) {
  if (!m_layerOn) return;
  const DrawingTables* tables = m_window->GetDrawingTables();
  const DrawingHeader* header = tables ? tables->header : nullptr;
  if (!header || header->patternLength == 0) {
    CGdiDevice::Line(x1, y1, x2, y2);
    return;
  }
  const Point2D p1 = {x1, y1}, p2 = {x2, y2};
  if (std::hypot(x2 - x1, y2 - y1) <= kSoftwareLineTypesEps) {
    if (CGraphicsDevice* current = m_window->GetDevice()) current->Line(x1, y1, x2, y2);
    return;
  }
  if (!m_dc) return;
  // Dashes far finer than the device's pixels cannot show: such a line is drawn solid before its elements are counted
  // out, so that a line far longer than its pattern (a damaged size) costs one stroke, not millions of dashes.
  if (PatternBelowPixels(header->patternLength, std::hypot(x2 - x1, y2 - y1), x1, y1, x2, y2)) {
    CGdiDevice::Line(x1, y1, x2, y2);
    return;
  }
  const std::vector<LinePatternElement> elements = FitLinePattern(*header, p1, p2);
  if (elements.empty()) {
    CGdiDevice::Line(x1, y1, x2, y2);
    return;
  }
  for (const LinePatternElement& e : elements) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    m_view->WorldToDevice(e.from.x, e.from.y, &ax, &ay);
    m_view->WorldToDevice(e.to.x, e.to.y, &bx, &by);
    if (!ClipSegment(ax, ay, bx, by)) continue;
    if (e.penDown) {
      ::MoveToEx(m_dc, static_cast<int32_t>(ax), static_cast<int32_t>(ay), nullptr);
      ::LineTo(m_dc, static_cast<int32_t>(bx), static_cast<int32_t>(by));
    } else {
      ::MoveToEx(m_dc, static_cast<int32_t>(bx), static_cast<int32_t>(by), nullptr);
    }
  }
}

void CGdiDevice::StyledArc(double cx, double cy, double radius, double startAngle, double endAngle) {
  if (!m_layerOn) return;
  const DrawingTables* tables = m_window->GetDrawingTables();
  DrawingHeader* header = tables ? tables->header : nullptr;
  std::vector<ArcPatternElement> elements;
  if (!header || PatternBelowPixels(header->patternLength, 2 * radius, cx - radius, cy, cx + radius, cy) ||
      !FitArcPattern(*header, radius, startAngle, ArcLengthOf(radius, startAngle, endAngle), elements)) {
    CGdiDevice::Arc(cx, cy, radius, startAngle, endAngle);
    return;
  }
  const int32_t mode = SetViewTableMode(header, PATTERN_ARC_DETAIL);
  for (const ArcPatternElement& e : elements) {
    // A dash that the fitting shrank to nothing stays nothing: equal angles would draw a whole turn.
    if (e.penDown && e.end != e.start) CGdiDevice::Arc(cx, cy, radius, e.start, e.end);
  }
  SetViewTableMode(header, mode);
}

void CGdiDevice::StyledCircle(double cx, double cy, double radius) {
  if (!m_layerOn) return;
  const DrawingTables* tables = m_window->GetDrawingTables();
  DrawingHeader* header = tables ? tables->header : nullptr;
  std::vector<ArcPatternElement> elements;
  if (!header || PatternBelowPixels(header->patternLength, 2 * radius, cx - radius, cy, cx + radius, cy) ||
      !FitArcPattern(*header, radius, 0.0, kTwoPi * radius, elements)) {
    if (CGraphicsDevice* current = m_window->GetDevice()) current->Circle(cx, cy, radius);
    return;
  }
  const int32_t mode = SetViewTableMode(header, PATTERN_ARC_DETAIL);
  for (const ArcPatternElement& e : elements) {
    if (e.penDown && e.end != e.start) CGdiDevice::Arc(cx, cy, radius, e.start, e.end);
  }
  SetViewTableMode(header, mode);
}
