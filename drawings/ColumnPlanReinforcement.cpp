// What lies inside a column detail of the column application plan: the stirrup at the cover with its hook, the
// corner and side bars, the cross-ties, the bars of circular sections and the four-sided stirrups a non-convex
// section is split into.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/ColumnPlanDrawing.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSet.h"
#include "foundation/PlanSegments.h"
#include "foundation/PolygonOps.h"
#include "foundation/TransformMatrix.h"
#include "model/DesignSettings.h"
#include "shell/DrawingWnd.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/PolygonColumnDlg.h"

namespace {

// A corner whose angle reaches this is straight or re-entrant: its bar is placed by the legs' directions.
constexpr double kColumnBarsStraightCorner = 179.9999819;
// Cross-ties stand about this many stirrup diameters apart; their hooks are this many diameters long.
constexpr double kColumnBarsTieSpacing = 25;
constexpr double kColumnBarsTieHook = 4;
// The stirrup's hook at a rectangle's corner starts this far along the neighbouring face, in bar radii.
constexpr double kColumnBarsHookInset = 0.44;
// Degrees, pointing down and left at 45 degrees in the axis-aligned frame in which
// DrawRectangularBars lays out the hook before turning it about the corner.
constexpr double kColumnBarsHookAngle = 225;

// Neither the pointer nor the index is checked here, so callers pass a column that exists and one
// of the CColumnRebarRecord fields. Callers turn a diameter into a radius with the factor 0.0005,
// half of 0.001: a diameter of 20 gives 0.01 before scaling.
int32_t ColumnBarsField(const CColumn* column, int32_t field) {
  return column->m_rebars.m_values[static_cast<size_t>(field)];
}

Point2D ColumnBarsAlong(const Point2D& p, double degrees, double distance) {
  return {p.x + distance * std::cos(degrees * DEG_TO_RAD), p.y + distance * std::sin(degrees * DEG_TO_RAD)};
}

Point2D ColumnBarsBetween(const Point2D& a, const Point2D& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The distance from a corner, along the bisector of an angle delta, of a circle of radius r touching both legs; a
// corner of no angle keeps the circle at r.
double ColumnBarsBisectorDistance(double r, double delta) {
  // A circle touching both legs has its centre at r / sin(delta / 2): for r = 10 and a right angle
  // that is 10 / 0.7071 = 14.14. At 180 degrees the sine is 1 and the distance is r itself.
  const double s = std::sin(delta / 2 * DEG_TO_RAD);
  return std::fabs(s) > GEOM_EPS ? r / s : r;
}

// A polygon moved inward by d; the result starts at its lowest (then leftmost) corner and runs clockwise.
std::vector<Point2D> ColumnBarsInset(std::vector<Point2D> polygon, double d) {
  // Because the result starts at a corner of its own choosing, its indices need not match those of
  // the polygon passed in. Compare faces by index only between two insets, never between an inset
  // and its source. Fewer than three points come back unmoved, so callers check the size.
  if (polygon.size() >= 3) OffsetPolygon(polygon.data(), static_cast<int32_t>(polygon.size()), -d);
  return polygon;
}

std::vector<Point2D> ColumnBarsPoints(const std::vector<double>& xs, const std::vector<double>& ys) {
  std::vector<Point2D> points;
  for (size_t i = 0; i < xs.size() && i < ys.size(); ++i) points.push_back({xs[i], ys[i]});
  return points;
}

Segment2D ColumnBarsFace(const std::vector<Point2D>& polygon, size_t i) {
  return {polygon[i], polygon[(i + 1) % polygon.size()]};
}

// The index of the untied bar of the face nearest to p, the first of equally near ones; -1 when there is none.
int32_t ColumnBarsNearestUntied(const std::vector<ColumnSideBar>& bars, int32_t face, const Point2D& p) {
  int32_t best = -1;
  double bestDistance = 0;
  for (size_t i = 0; i < bars.size(); ++i) {
    const ColumnSideBar& bar = bars[i];
    // Skipping tied bars keeps one bar from being picked for two ties; the callers set the mark
    // once a bar is chosen.
    if (bar.face != face || bar.tied) continue;
    const double distance = PointDistance2D({bar.x, bar.y}, p);
    if (best < 0 || distance < bestDistance - tol(bestDistance)) {
      best = static_cast<int32_t>(i);
      bestDistance = distance;
    }
  }
  return best;
}

// Whether the segment meets a face of the outline, touching included.
bool ColumnBarsMeetsOutline(const Segment2D& segment, const std::vector<Segment2D>& outline) {
  for (const Segment2D& face : outline) {
    Point2D meet{};
    if (IntersectSegments(segment, face, meet)) return true;
  }
  return false;
}

}  // namespace

// Without design settings the cover is 0 and the stirrup falls on the section outline. A stored
// cover of 3 gives 0.03 times the scale.
double CColumnPlanDrawing::ScaledCover() const {
  return (g_designSettings ? g_designSettings->m_column.m_cover : 0) * 0.01 * m_scale;
}

void CColumnPlanDrawing::AddBar(const Point2D& centre, double radius) {
  if (m_detailBlock && radius > GEOM_EPS) m_detailBlock->AddCircle(centre.x, centre.y, radius, m_rebarColor);
}

void CColumnPlanDrawing::AddClosedLines(const std::vector<Point2D>& polygon) {
  if (!m_detailBlock) return;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Segment2D face = ColumnBarsFace(polygon, i);
    m_detailBlock->AddLine(face.p1.x, face.p1.y, face.p2.x, face.p2.y, m_rebarColor);
  }
}

// Chooses one of three routes. Circular sections get their ring of bars and nothing else from
// here; concave polygons go to DrawConcavePolygonBars, which splits the stirrup into pieces;
// rectangles and convex polygons share one stirrup and the corner bars, then part for side bars,
// ties and legend.
void CColumnPlanDrawing::DrawReinforcement(const std::vector<double>& xs, const std::vector<double>& ys) {
  const CColumn* column = m_column;
  if (!column || !m_detailBlock) return;
  // Cleared before the early returns, so side bars and their tied marks from an earlier detail
  // can't be picked up by the cross-ties of this one.
  m_bars.clear();
  if (ColumnBarsField(column, CColumnRebarRecord::CORNER_COUNT) == 0 &&
      ColumnBarsField(column, CColumnRebarRecord::SIDE_COUNT) == 0)
    return;
  if (column->HasOption(OPTION_CIRCLECOLUMN)) {
    DrawCircularBars();
    return;
  }
  const std::vector<Point2D> points = ColumnBarsPoints(xs, ys);
  const bool polygon = column->m_columnType == COLUMN_TYPE_POLYGON;
  if (polygon) {
    int convexity = 0;
    // A failed classification or a convexity of 0 leaves the detail without reinforcement; 1 takes
    // the concave route and other values fall through to the convex one.
    if (ClassifyPolygonConvexity(points.data(), static_cast<int>(points.size()), &convexity) != 0 || convexity == 0)
      return;
    if (convexity == 1) {
      DrawConcavePolygonBars(xs, ys);
      return;
    }
  }
  if (points.size() < 3) return;
  const std::vector<Point2D> stirrup = ColumnBarsInset(points, ScaledCover());
  // Without a stirrup diameter there is no stirrup, no hook and no cross-tie.
  if (ColumnBarsField(column, CColumnRebarRecord::TIE_DIAMETER) > 0) AddClosedLines(stirrup);
  DrawCornerBars(xs, ys);
  if (!polygon) {
    DrawRectangularBars(points);
    AddEqualColumnsLegend();
  } else {
    DrawConvexPolygonBars(points);
    AddPolygonLegend({stirrup});
  }
}

void CColumnPlanDrawing::DrawCircularBars() {
  const CColumn* column = m_column;
  const int32_t count = ColumnBarsField(column, CColumnRebarRecord::CORNER_COUNT);
  const int32_t n = column->GetPointCount();
  if (count <= 0 || n <= 0) return;
  const double f = m_scale;
  Point2D centre{0, 0};
  for (int32_t i = 0; i < n; ++i) {
    Point2D p{}, scaled{};
    column->GetNodeXY(i, &p.x, &p.y);
    ScalePointAbout(m_centre, p, f, f, scaled);
    centre.x += scaled.x / n;
    centre.y += scaled.y / n;
  }
  const double r = ColumnBarsField(column, CColumnRebarRecord::CORNER_DIAMETER) * 0.0005 * f;
  // The ring runs through the bar centres, so both the cover and the bar's own radius come off the
  // mean radius: at scale 1, a mean radius of 0.3 with cover 3 and diameter 20 gives 0.3 - 0.03 -
  // 0.01 = 0.26.
  const double radius = f * GetMeanRadius(column) - ScaledCover() - r;
  for (int32_t i = 0; i < count; ++i) AddBar(ColumnBarsAlong(centre, i * 360.0 / count, radius), r);
}

void CColumnPlanDrawing::DrawCornerBars(const std::vector<double>& xs, const std::vector<double>& ys) {
  const CColumn* column = m_column;
  const std::vector<Point2D> stirrup = ColumnBarsInset(ColumnBarsPoints(xs, ys), ScaledCover());
  const size_t n = stirrup.size();
  if (n < 3) return;
  const double r = ColumnBarsField(column, CColumnRebarRecord::CORNER_DIAMETER) * 0.0005 * m_scale;
  const auto count = static_cast<size_t>(std::max(0, ColumnBarsField(column, CColumnRebarRecord::CORNER_COUNT)));
  // When the corner count is below the number of corners, the first ones in the inset's order get
  // the bars; a count above it adds none.
  for (size_t k = 0; k < count && k < n; ++k) {
    const Point2D& corner = stirrup[k];
    const Point2D& previous = stirrup[(k + n - 1) % n];
    const Point2D& next = stirrup[(k + 1) % n];
    const double towardsNext = LineAngle(corner.x, corner.y, next.x, next.y);
    const double towardsPrevious = LineAngle(corner.x, corner.y, previous.x, previous.y);
    double angle = towardsNext - towardsPrevious;
    NormalizeAngle(angle);
    double direction = 0, distance = 0;
    bool awayShortens = false;
    if (angle >= kColumnBarsStraightCorner) {
      // The legs are taken running into the corner, so at a re-entrant corner their directions
      // carry on past it into the section. With legs along 0 and 90 degrees they become 180 and
      // 270, and the bar goes along 225 at 1.414 r. On a straight corner they differ by 180
      // degrees and the distance is r.
      const double a = LineAngle(next.x, next.y, corner.x, corner.y);
      const double b = LineAngle(previous.x, previous.y, corner.x, corner.y);
      direction = MidAngle(a, b);
      distance = ColumnBarsBisectorDistance(r, AngleDifference(a, b));
      awayShortens = true;
    } else {
      direction = (towardsNext + towardsPrevious) / 2;
      distance = ColumnBarsBisectorDistance(r, angle);
    }
    Point2D centre = ColumnBarsAlong(corner, direction, distance);
    // The direction may point out of the section and is then reversed. Averaging directions 0 and
    // 270, for instance, gives 135, while the bisector between those legs is 315. The test is
    // against the stirrup, not the outline, so a bar in the cover counts as outside.
    if (!PointInPolygon(centre, stirrup.data(), static_cast<int32_t>(n))) {
      direction += 180;
      NormalizeAngle(direction);
      if (awayShortens) distance = r;
      centre = ColumnBarsAlong(corner, direction, distance);
    }
    AddBar(centre, r);
  }
}

void CColumnPlanDrawing::DrawRectangularBars(const std::vector<Point2D>& points) {
  const CColumn* column = m_column;
  if (points.size() != 4) return;
  const double f = m_scale;
  const int32_t tie = ColumnBarsField(column, CColumnRebarRecord::TIE_DIAMETER);
  const int32_t sideCount = std::max(0, ColumnBarsField(column, CColumnRebarRecord::SIDE_COUNT));
  const double rS = ColumnBarsField(column, CColumnRebarRecord::SIDE_DIAMETER) * 0.0005 * f;
  // This line passes through the side bar centres, which touch the stirrup from inside. Its faces
  // are numbered clockwise from the lowest corner, so faces 0 and 2 lie opposite each other, as do
  // 1 and 3; the hook, the leftover bars and the ties rely on that.
  const std::vector<Point2D> line = ColumnBarsInset(points, ScaledCover() + rS);

  // The hook at the third corner, its legs running into the section.
  const double hook = tie > 0 ? StirrupHookLength(tie, GetColumnStirrupSteelGrade()) : 0;
  if (std::fabs(hook) > GEOM_EPS && m_detailBlock) {
    const Point2D& q2 = line[2];
    // The hook is laid out as if the face from corner 1 to corner 2 ran along +x, then turned
    // about corner 2 by that face's real angle.
    const double turn = LineAngle(line[1].x, line[1].y, q2.x, q2.y);
    // The bar line lies rS inside the stirrup, so stepping rS outward puts both starts on the
    // stirrup's two faces. For rS = 10 they are 4.4 left and 10 up, and 10 right and 4.4 down from
    // the corner.
    for (const Point2D& start : {Point2D{q2.x - kColumnBarsHookInset * rS, q2.y + rS},
                                 Point2D{q2.x + rS, q2.y - kColumnBarsHookInset * rS}}) {
      const Point2D end = ColumnBarsAlong(start, kColumnBarsHookAngle, hook * f);
      Point2D a{}, b{};
      RotatePoint(q2, start, turn, a);
      RotatePoint(q2, end, turn, b);
      m_detailBlock->AddLine(a.x, a.y, b.x, b.y, m_rebarColor);
    }
  }

  // The side bars: as many on every face, those left over one each to the longer faces first, then the others.
  int32_t counts[4];
  const int32_t each = sideCount / 4;
  for (int32_t& count : counts) count = each;
  double lengths[4];
  for (size_t k = 0; k < 4; ++k) {
    const Segment2D face = ColumnBarsFace(line, k);
    lengths[k] = PointDistance2D(face.p1, face.p2);
  }
  // Faces equal within the tolerance count as not longer, so on a square the leftover bars go to
  // faces 1 and 3 first.
  const bool firstPairLonger = lengths[0] > lengths[1] + tol(lengths[1]);
  const int32_t order[4] = {firstPairLonger ? 0 : 1, firstPairLonger ? 2 : 3, firstPairLonger ? 1 : 0,
                            firstPairLonger ? 3 : 2};
  // At most three bars are left over, so order is never read past its end. Ten side bars give two
  // to a face and two over; with faces 0 and 2 longer the counts become 3, 2, 3, 2.
  for (int32_t i = 0; i < sideCount - 4 * each; ++i) ++counts[order[i]];
  for (int32_t k = 0; k < 4; ++k) {
    const Segment2D face = ColumnBarsFace(line, static_cast<size_t>(k));
    for (int32_t j = 1; j <= counts[k]; ++j) {
      const Point2D p = ColumnBarsBetween(face.p1, face.p2, static_cast<double>(j) / (counts[k] + 1));
      AddBar(p, rS);
      // The bar is recorded even if its radius was too small for AddBar to draw it. The face
      // number and the order along the face are what the tie pairing below works from.
      m_bars.push_back({p.x, p.y, rS, k, 0});
    }
  }

  // The cross-ties, from the bars of faces 0 and 1 to the opposite bars of faces 2 and 3.
  if (tie <= 0) return;
  // A stirrup diameter of 8 gives ties about 25 * 8 * 0.001 = 0.2 apart and hooks of 0.032, both
  // before scaling. A face of 0.44 then gets lround(2.2) = 2 ties, aimed at one third and two
  // thirds of its length; a face shorter than half the spacing gets none.
  const double spacing = kColumnBarsTieSpacing * tie * 0.001 * f;
  const double tieHook = kColumnBarsTieHook * tie * 0.001 * f;
  for (int32_t face = 0; face < 2; ++face) {
    const Segment2D along = ColumnBarsFace(line, static_cast<size_t>(face));
    const double length = lengths[face];
    const auto ties = static_cast<int32_t>(std::lround(length / spacing));
    std::vector<size_t> own, opposite;
    // Both lists hold indices into m_bars in the order the bars were placed. Nothing is appended
    // to m_bars from here on, so the indices and the references taken below stay valid.
    for (size_t i = 0; i < m_bars.size(); ++i) {
      if (m_bars[i].face == face) own.push_back(i);
      if (m_bars[i].face == face + 2) opposite.push_back(i);
    }
    for (int32_t j = 1; j <= ties; ++j) {
      const Point2D p = ColumnBarsBetween(along.p1, along.p2, static_cast<double>(j) / (ties + 1));
      const int32_t nearest = ColumnBarsNearestUntied(m_bars, face, p);
      // Once the face has no untied bar, further tie positions on it could find none either.
      if (nearest < 0) break;
      m_bars[static_cast<size_t>(nearest)].tied = 1;
      // Its place among the face's bars; the opposite face runs the other way.
      const auto place = static_cast<size_t>(
          std::find(own.begin(), own.end(), static_cast<size_t>(nearest)) - own.begin());
      // A face can hold one bar more than the opposite one when leftovers were handed out. A bar
      // without a partner gets no tie but stays marked, so the next position looks for another
      // bar.
      if (place >= opposite.size()) continue;
      const ColumnSideBar& a = m_bars[static_cast<size_t>(nearest)];
      const ColumnSideBar& b = m_bars[opposite[opposite.size() - 1 - place]];
      // The flag puts the straight leg on the other side of the bars for ties starting in the
      // second half of the face, which mirrors the hooks as well.
      DrawCrossTie(a, b, tieHook, PointDistance2D({a.x, a.y}, along.p1) > length / 2);
    }
  }
}

void CColumnPlanDrawing::DrawCrossTie(const ColumnSideBar& a, const ColumnSideBar& b, double hookLength,
                                      bool side) {
  if (!m_detailBlock || !m_targetWindow || !m_targetWindow->GetObjectTable()) return;
  // Drawn with b on a's horizontal to its right, then turned back about a.
  const Point2D pa{a.x, a.y};
  // The angle from a to b is kept for turning the finished lines back, which lets the shape below
  // be written for a horizontal tie.
  const double turn = LineAngle(a.x, a.y, b.x, b.y);
  const Point2D pb{a.x + PointDistance2D(pa, {b.x, b.y}), a.y};
  const double rA = a.radius;
  // Each hook starts on the bar's circle at 45 degrees, on the side away from the straight leg,
  // and runs along the tangent there towards the middle of the tie. With rA = 10 and hookLength =
  // 32, e is 7.07 and g is 22.63, so a's hook goes from (-7.07, -7.07) to (15.56, -29.70) relative
  // to a. The radius of a serves both ends.
  const double e = rA * std::cos(45 * DEG_TO_RAD);
  const double g = hookLength * std::cos(45 * DEG_TO_RAD);
  const double s = side ? 1 : -1;
  const Segment2D lines[3] = {
      {{pa.x, pa.y + s * rA}, {pb.x, pb.y + s * rA}},
      {{pa.x - e, pa.y - s * e}, {pa.x - e + g, pa.y - s * (e + g)}},
      {{pb.x + e, pb.y - s * e}, {pb.x + e - g, pb.y - s * (e + g)}},
  };
  auto block = std::make_unique<CBlock>(m_targetWindow);
  for (const Segment2D& l : lines) {
    Point2D p1{}, p2{};
    RotatePoint(pa, l.p1, turn, p1);
    RotatePoint(pa, l.p2, turn, p2);
    block->AddLine(p1.x, p1.y, p2.x, p2.y, m_rebarColor);
  }
  block->AssignHandle();
  block->RebuildGeometry();
  block->UpdateFromLinks();
  block->FinishGeometry();
  block->RecomputeExtent();
  // The unique_ptr gives the block up before it is handed over, so leaving this method does not
  // delete a block that the table and the detail refer to.
  CBlock* tie = block.release();
  m_targetWindow->GetObjectTable()->Add(tie);
  // The detail takes it out of the window's object set again.
  m_detailBlock->AddObject(tie);
}

// Draws the hook at the polygon's first corner as two parallel legs that leave the sides of the
// bar there and follow the corner's bisector inward. DrawConvexPolygonBars passes the whole
// stirrup and DrawConcavePolygonBars each piece, so the choice of first corner decides where the
// hook appears.
void CColumnPlanDrawing::DrawStirrupHook(const std::vector<Point2D>& polygon) {
  const CColumn* column = m_column;
  const int32_t tie = ColumnBarsField(column, CColumnRebarRecord::TIE_DIAMETER);
  if (!m_detailBlock || polygon.size() < 3 || tie <= 0) return;
  const double hook = StirrupHookLength(tie, GetColumnStirrupSteelGrade());
  if (std::fabs(hook) <= GEOM_EPS) return;
  const double f = m_scale;
  const Point2D& p0 = polygon.front();
  const double a = LineAngle(p0.x, p0.y, polygon[1].x, polygon[1].y);
  const double b = LineAngle(p0.x, p0.y, polygon.back().x, polygon.back().y);
  const double mid = MidAngle(a, b);
  const double r = ColumnBarsField(column, CColumnRebarRecord::SIDE_DIAMETER) * 0.0005 * f;
  const Point2D q = ColumnBarsAlong(p0, mid, ColumnBarsBisectorDistance(r, AngleDifference(a, b)));
  // A point one radius from the bar's centre along the bisector; turned by 90 degrees both ways
  // about the centre it gives the two leg starts. For legs at 0 and 90 degrees and r = 10 the
  // centre is (10, 10) from the corner and the starts are (2.93, 17.07) and (17.07, 2.93).
  const Point2D beyond = ColumnBarsAlong(q, mid, r);
  for (double quarter : {90.0, -90.0}) {
    Point2D start{};
    RotatePoint(q, beyond, quarter, start);
    const Point2D end = ColumnBarsAlong(start, mid, hook * f);
    m_detailBlock->AddLine(start.x, start.y, end.x, end.y, m_rebarColor);
  }
}

void CColumnPlanDrawing::DrawConvexPolygonBars(const std::vector<Point2D>& points) {
  const CColumn* column = m_column;
  const double f = m_scale;
  const std::vector<Point2D> stirrup = ColumnBarsInset(points, ScaledCover());
  const size_t n = stirrup.size();
  if (n < 3) return;
  DrawStirrupHook(stirrup);
  const double rS = ColumnBarsField(column, CColumnRebarRecord::SIDE_DIAMETER) * 0.0005 * f;
  const std::vector<Point2D> line = ColumnBarsInset(stirrup, rS);
  const int32_t sideCount = std::max(0, ColumnBarsField(column, CColumnRebarRecord::SIDE_COUNT));

  std::vector<double> lengths(n);
  double perimeter = 0;
  for (size_t i = 0; i < n; ++i) {
    const Segment2D face = ColumnBarsFace(line, i);
    lengths[i] = PointDistance2D(face.p1, face.p2);
    perimeter += lengths[i];
  }
  std::vector<int32_t> counts(n, 0);
  const auto faces = static_cast<int32_t>(n);
  // No side bars at all also ends up here, since 0 divides evenly, which keeps sideCount from
  // being 0 in the division below.
  if (sideCount % faces == 0) {
    std::fill(counts.begin(), counts.end(), sideCount / faces);
  } else if (perimeter > GEOM_EPS) {
    // Bars about one spacing apart: each face its whole spacings, those left over to the faces without any first,
    // then one more to each face in turn, the rest to the closing face.
    const double spacing = perimeter / sideCount;
    std::vector<int32_t> base(n);
    int32_t left = sideCount;
    for (size_t i = 0; i < n; ++i) {
      // Rounding down means the faces together claim no more than sideCount, so left does not go
      // negative.
      base[i] = static_cast<int32_t>(std::floor(lengths[i] / spacing));
      left -= base[i];
    }
    for (size_t i = 0; i < n && left > 0; ++i)
      if (base[i] == 0) counts[i] = 1, --left;
    // Five bars on faces of 4.5, 3.5 and 2 have a spacing of 2 and whole spacings 2, 1, 1; the one
    // left goes to the first face, giving 3, 1, 1. With faces of 5, 4 and 1 the whole spacings are
    // 2, 2, 0, the last face has already taken the spare bar, and the result is 2, 2, 1.
    for (size_t i = 0; i + 1 < n; ++i) {
      if (base[i] == 0) continue;
      counts[i] = base[i];
      if (left > 0) ++counts[i], --left;
    }
    if (base[n - 1] != 0) counts[n - 1] = base[n - 1] + left;
  }
  for (size_t i = 0; i < n; ++i) {
    const Segment2D face = ColumnBarsFace(line, i);
    for (int32_t j = 1; j <= counts[i]; ++j) {
      const Point2D p = ColumnBarsBetween(face.p1, face.p2, static_cast<double>(j) / (counts[i] + 1));
      AddBar(p, rS);
      m_bars.push_back({p.x, p.y, rS, static_cast<int32_t>(i), 0});
    }
  }
  DrawPolygonCrossTies(line);
}

// Works on the bars DrawConvexPolygonBars has just put in m_bars, whose face numbers are those of
// barLine, so it must run after them and with the same line. Sections with other than four corners
// get no ties.
void CColumnPlanDrawing::DrawPolygonCrossTies(const std::vector<Point2D>& barLine) {
  const int32_t tie = ColumnBarsField(m_column, CColumnRebarRecord::TIE_DIAMETER);
  if (barLine.size() != 4 || tie <= 0) return;
  const double f = m_scale;
  const double spacing = kColumnBarsTieSpacing * tie * 0.001 * f;
  const double hook = kColumnBarsTieHook * tie * 0.001 * f;
  const Point2D &p0 = barLine[0], &p1 = barLine[1], &p2 = barLine[2], &p3 = barLine[3];
  struct Direction {
    int32_t face, opposite;
    Point2D from, to, oppositeFrom, oppositeTo;
    bool roundUp;
  };
  // Faces 0 and 2 run against each other, as do faces 1 and 3.
  const Direction directions[2] = {{0, 2, p0, p1, p3, p2, false}, {1, 3, p1, p2, p0, p3, true}};
  for (const Direction& d : directions) {
    const double length = PointDistance2D(d.from, d.to);
    const double oppositeLength = PointDistance2D(d.oppositeFrom, d.oppositeTo);
    const double ratio = std::max(length, oppositeLength) / spacing;
    // The longer of the two opposite faces sets the number. A ratio of 2.2 gives 2 ties between
    // faces 0 and 2 but 3 between faces 1 and 3, where it is rounded up.
    const auto ties = static_cast<int32_t>(d.roundUp ? std::ceil(ratio) : std::lround(ratio));
    for (int32_t j = 1; j <= ties; ++j) {
      const double t = static_cast<double>(j) / (ties + 1);
      const int32_t a = ColumnBarsNearestUntied(m_bars, d.face, ColumnBarsBetween(d.from, d.to, t));
      const int32_t b = ColumnBarsNearestUntied(m_bars, d.opposite, ColumnBarsBetween(d.oppositeFrom, d.oppositeTo, t));
      // Neither bar has been marked yet, so a missing partner leaves the one that was found free
      // for a later position.
      if (a < 0 || b < 0) continue;
      ColumnSideBar& barA = m_bars[static_cast<size_t>(a)];
      ColumnSideBar& barB = m_bars[static_cast<size_t>(b)];
      barA.tied = barB.tied = 1;
      DrawCrossTie(barA, barB, hook, PointDistance2D({barA.x, barA.y}, d.from) > length / 2);
    }
  }
}

void CColumnPlanDrawing::DrawConcavePolygonBars(const std::vector<double>& xs, const std::vector<double>& ys) {
  const std::vector<Point2D> outline = ColumnBarsPoints(xs, ys);
  const size_t n = outline.size();
  if (n < 4) return;
  std::vector<Segment2D> faces(n);
  for (size_t i = 0; i < n; ++i) faces[i] = ColumnBarsFace(outline, i);
  // Inward is to the right of a clockwise outline and to the left of a counterclockwise one.
  std::vector<Segment2D> stirrup = faces;
  const double cover = ScaledCover();
  OffsetEdges(stirrup.data(), static_cast<int32_t>(n),
              IsPolygonClockwise(outline.data(), static_cast<int32_t>(n)) ? -cover : cover);
  std::vector<Line2D> lines(n);
  std::vector<uint8_t> hasLine(n);
  // A face too degenerate to give a line is left out below, both as the base of a piece and as the
  // far side of one.
  for (size_t i = 0; i < n; ++i) hasLine[i] = NormalizedLineFromSegment(stirrup[i], lines[i]) == STATUS_DONE;

  // A piece for every face whose corners both turn the same way: that face, the two faces beside it as far as the
  // deepest face across them whose piece keeps clear of the outline.
  std::vector<ColumnStirrupPiece> pieces;
  for (size_t k = 0; k < n; ++k) {
    const size_t previous = (k + n - 1) % n, next = (k + 1) % n;
    const Point2D p = stirrup[k].p1, q = stirrup[k].p2;
    Point2D meet{};
    // If the face's line passes between the far ends of its two neighbours, these lie on opposite
    // sides of it: one corner turns in and the other out, and no four-sided piece can stand on
    // this face.
    if (!hasLine[k] || IntersectLineSegment(lines[k], {stirrup[previous].p1, stirrup[next].p2}, meet)) continue;
    double best = 0;
    Point2D bestX{}, bestY{};
    // Steps 2 to n - 2 leave out the face itself and its two neighbours. Take an L with outline
    // (0,0), (0,4), (2,4), (2,2), (4,2), (4,0) and an inset of 0.1. From the top face, the inner
    // ledge gives depth 2 and the bottom face 3.8, so the piece spans the full height, 1.8 by 3.8.
    // The left face yields the same piece, and the right and bottom faces both yield the lying
    // one, which is why duplicates are removed afterwards.
    for (size_t step = 2; step + 2 <= n; ++step) {
      const size_t o = (k + step) % n;
      Point2D x{};
      bool haveX = hasLine[o] && IntersectLineSegment(lines[o], stirrup[next], x);
      if (!haveX && hasLine[next] && IntersectLineSegment(lines[next], stirrup[o], x)) {
        // Here the neighbour is extended to reach the far face. A meeting point at its start or
        // behind it would lie on the wrong side of this face, so only points further along count.
        const int along = ClassifyPointAlongSegment(stirrup[next], x);
        haveX = along != ALONG_AT_START && along != ALONG_BEYOND_START;
      }
      if (!haveX) continue;
      const double depth = PointDistance2D(q, x);
      if (!(depth > best + tol(best))) continue;
      Point2D y{};
      bool haveY = hasLine[o] && IntersectLineSegment(lines[o], stirrup[previous], y);
      if (!haveY && hasLine[previous] && IntersectLineSegment(lines[previous], stirrup[o], y)) {
        // The mirror of the test above: the previous face ends at this one, so here it is the end
        // and what lies beyond it that are refused.
        const int along = ClassifyPointAlongSegment(stirrup[previous], y);
        haveY = along != ALONG_AT_END && along != ALONG_BEYOND_END;
      }
      if (!haveY) continue;
      // The three new sides are tested against the outline itself, not the stirrup, so a piece may
      // run along stirrup faces but may not touch the concrete's edge.
      if (ColumnBarsMeetsOutline({q, x}, faces) || ColumnBarsMeetsOutline({p, y}, faces) ||
          ColumnBarsMeetsOutline({x, y}, faces))
        continue;
      best = depth;
      bestX = x;
      bestY = y;
    }
    if (best > GEOM_EPS) pieces.push_back({p, q, bestX, bestY});
  }
  // Of equal pieces the last one formed stays.
  for (size_t i = 0; i + 1 < pieces.size();) {
    bool later = false;
    for (size_t j = i + 1; j < pieces.size() && !later; ++j)
      later = PolygonsEqual(pieces[i].data(), pieces[j].data(), 4);
    // After an erase the next piece slides into position i, so the index moves on only when
    // nothing was removed.
    if (later)
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }

  // Without a stirrup diameter the pieces are not drawn, yet they still decide where the face bars
  // stand and go to the legend.
  if (ColumnBarsField(m_column, CColumnRebarRecord::TIE_DIAMETER) > 0) {
    for (const ColumnStirrupPiece& piece : pieces) {
      AddClosedLines(piece);
      DrawStirrupHook(piece);
    }
  }
  DrawCornerBars(xs, ys);
  PlaceFaceBars(outline, pieces);
  AddPolygonLegend(pieces);
}

void CColumnPlanDrawing::PlaceFaceBars(const std::vector<Point2D>& points,
                                       const std::vector<ColumnStirrupPiece>& pieces) {
  const CColumn* column = m_column;
  const double f = m_scale;
  const std::vector<Point2D> stirrup = ColumnBarsInset(points, ScaledCover());
  const size_t n = stirrup.size();
  if (n < 3) return;
  const double r = (ColumnBarsField(column, CColumnRebarRecord::SIDE_DIAMETER) / 2) * 0.001 * f;
  // The face's ends are excluded because DrawCornerBars deals with the stirrup's corners. In the L
  // above, of the upright piece's corners just (1.9, 0.1) lies inside a face, so that piece adds
  // one bar.
  const auto strictlyOn = [](const Segment2D& face, const Point2D& p) {
    return PointOnSegment(face, p) && !PointsEqual2D(p, face.p1) && !PointsEqual2D(p, face.p2);
  };
  // A bar in every corner a piece makes on a face of the stirrup, touching both of the piece's legs there.
  std::vector<Point2D> centres;
  for (size_t i = 0; i < n; ++i) {
    const Segment2D face = ColumnBarsFace(stirrup, i);
    for (const ColumnStirrupPiece& piece : pieces) {
      const size_t m = piece.size();
      for (size_t j = 0; j < m; ++j) {
        const Point2D& corner = piece[j];
        if (!strictlyOn(face, corner)) continue;
        const Point2D& before = piece[(j + m - 1) % m];
        const Point2D& after = piece[(j + 1) % m];
        const double a = LineAngle(corner.x, corner.y, before.x, before.y);
        const double b = LineAngle(corner.x, corner.y, after.x, after.y);
        const Point2D centre =
            ColumnBarsAlong(corner, MidAngle(a, b), ColumnBarsBisectorDistance(r, AngleDifference(a, b)));
        // Pieces that share a corner share its bar.
        if (std::any_of(centres.begin(), centres.end(), [&](const Point2D& c) { return PointsEqual2D(c, centre); }))
          continue;
        centres.push_back(centre);
        AddBar(centre, r);
      }
    }
  }
  // The faces of the bar line, split where those bars stand, take the side bars left.
  const std::vector<Point2D> line = ColumnBarsInset(stirrup, r);
  std::vector<Segment2D> edges;
  for (size_t i = 0; i < line.size(); ++i) {
    const Segment2D face = ColumnBarsFace(line, i);
    std::vector<Point2D> splits;
    for (const Point2D& c : centres)
      if (strictlyOn(face, c)) splits.push_back(c);
    // The centres were collected piece by piece, not along the face; unsorted, the edges cut below
    // would overlap and run backwards.
    std::sort(splits.begin(), splits.end(), [&face](const Point2D& u, const Point2D& v) {
      return PointDistance2D(face.p1, u) < PointDistance2D(face.p1, v);
    });
    Point2D from = face.p1;
    for (const Point2D& s : splits) {
      edges.push_back({from, s});
      from = s;
    }
    edges.push_back({from, face.p2});
  }
  const int32_t sideCount = ColumnBarsField(column, CColumnRebarRecord::SIDE_COUNT);
  // The bars at the piece corners are taken out of the side count. If they use it up or exceed it,
  // the difference is zero or negative and SpreadSideBars draws nothing.
  SpreadSideBars(edges, sideCount - static_cast<int32_t>(centres.size()));
}

void CColumnPlanDrawing::SpreadSideBars(const std::vector<Segment2D>& edges, int32_t count) {
  if (count <= 0) return;
  const double r = ColumnBarsField(m_column, CColumnRebarRecord::SIDE_DIAMETER) * 0.0005 * m_scale;
  double lengthLeft = 0;
  for (const Segment2D& edge : edges) lengthLeft += PointDistance2D(edge.p1, edge.p2);
  int32_t barsLeft = count;
  // The share is worked out afresh from the bars and length still left, so rounding on one edge is
  // made up on the next. Four bars on edges of 3, 1 and 2 go as lround(3 * 4 / 6) = 2, lround(1 *
  // 2 / 3) = 1 and lround(2 * 1 / 2) = 1. Both remainders must be reduced after the share is
  // taken, or the total would no longer come out.
  for (const Segment2D& edge : edges) {
    const double length = PointDistance2D(edge.p1, edge.p2);
    // Bars go by length; what no length is left for stays off.
    int32_t share = lengthLeft > GEOM_EPS ? static_cast<int32_t>(std::lround(length * barsLeft / lengthLeft)) : 0;
    share = std::clamp(share, 0, barsLeft);
    barsLeft -= share;
    lengthLeft -= length;
    for (int32_t j = 1; j <= share; ++j)
      AddBar(ColumnBarsBetween(edge.p1, edge.p2, static_cast<double>(j) / (share + 1)), r);
  }
}
