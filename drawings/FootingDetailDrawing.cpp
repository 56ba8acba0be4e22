/*
 * Draws the reinforcement details of single footings that carry a column, and on request collects
 * their bar quantities. For a footing, DrawFooting first moves the geometry into a frame with the
 * footing's upper-left corner as origin and stores sizes and bars in members; the plan and the two
 * sections then read those members and add to one shared block. Both sections go through one
 * routine that works in distance along the axis and height above the bottom. The order of the
 * steps matters, because the sections count the starter bars through a shared index.
 */
#include "drawings/FootingDetailDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "drawings/StoreyDetailRun.h"
#include "foundation/Angles.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "model/TextItem.h"
#include "platform/framework.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "structure/Column.h"
#include "structure/MemberNames.h"
#include "structure/SingleFooting.h"

namespace {

// Falls back to default settings when none are loaded, so callers need no null check.
const CDesignSettings& FootingDetailSettings() {
  static const CDesignSettings defaults;
  return g_designSettings ? *g_designSettings : defaults;
}

constexpr char kFootingDetailFace[] = "Times New Roman";
// Labels that contain the bar sign are set in this face, the others in the face above.
constexpr char kFootingDetailSignFace[] = "Symbol";
// Hooks are drawn at 45 degrees: a hook of 0.1 runs 0.0707 along and 0.0707 up or down.
constexpr double kFootingDetailCos45 = 0.70710678118654752;
constexpr double kFootingDetailRadians = 3.14159265358979323846 / 180;
// Half the length of a dimension tick, since it is laid off to both sides of the point.
constexpr double kFootingDetailTick = 0.05;
constexpr double kFootingDetailDot = 0.01;
// A spacing that is not 0 yet would fill the footing with lines stops here.
constexpr int32_t kFootingDetailMostStirrups = 100000;

bool FootingDetailSame(double a, double b) { return std::fabs(a - b) <= (std::fabs(b) + 1) * 1e-7; }

// A block line, unless both ends are one point (a face flush with another leaves nothing to draw).
void FootingDetailLine(CBlock& block, const Point2D& a, const Point2D& b, int32_t color) {
  if (std::fabs(a.x - b.x) <= 1e-9 && std::fabs(a.y - b.y) <= 1e-9) return;
  block.AddLine(a.x, a.y, b.x, b.y, color);
}

// A section's point at `along` its axis and `height` above its bottom: the section along x stands upright with its
// bottom at y = base; the one along y lies with its bottom on the vertical x = base and grows to the left.
Point2D FootingSectionPoint(bool alongX, double base, double along, double height) {
  // With along 2 and height 0.5, a base of -3 gives (2, -2.5) upright, and a base of 5 gives (4.5,
  // 2) lying.
  return alongX ? Point2D{along, base + height} : Point2D{base - height, along};
}

}  // namespace

// The settings are read once, here, so a generator keeps the colours, covers and text sizes it
// started with. A results list switches it to measuring: quantities are collected and the
// selected-only option is ignored.
CFootingDetailGenerator::CFootingDetailGenerator(CLinkedList* results)
    : m_results(results), m_measureOnly(results != nullptr) {
  const CDesignSettings& settings = FootingDetailSettings();
  const CDetailDrawingSettings& drawing = settings.m_detailDrawing;
  // Covers are stored in centimetres and drawn in metres: 5 becomes 0.05.
  m_cover = settings.m_footing.m_cover * 0.01;
  m_columnCover = settings.m_column.m_cover * 0.01;
  std::snprintf(m_barSign, sizeof m_barSign, "%s", BarSign(GetSingleFootingSteelGrade()));
  m_bodyColor = drawing.m_bodyColor;
  m_dimensionColor = drawing.m_dimensionColor;
  m_textColor = drawing.m_textColor;
  m_barColor = drawing.m_barColor;
  m_totalColor = drawing.m_totalLengthColor;
  m_nameColor = drawing.m_nameColor;
  // A text factor of 1 gives heights of 0.1 and 0.05.
  m_textHeight = 0.1 * drawing.m_textEnlargement;
  m_smallTextHeight = 0.05 * drawing.m_textEnlargement;
  m_target = std::make_unique<CMeasureOnlyWindow>();
}

// The blocks were created on the target's window, so the list is emptied before the target goes.
CFootingDetailGenerator::~CFootingDetailGenerator() {
  m_blocks.RemoveAll();
  m_target.reset();
}

CDrawingWndModel* CFootingDetailGenerator::TargetWindow() const { return m_target ? m_target->Window() : nullptr; }

// The storeys

void CFootingDetailGenerator::MeasureAllStoreys() {
  MeasureEveryStorey(m_blocks, TargetWindow(), true, [this](CDrawingWnd* window) {
    // m_block points only to the footing being drawn; it is cleared after each storey so that no
    // pointer to a finished block stays behind.
    DrawStorey(window);
    m_block = nullptr;
  });
}

// Reads the objects of the source window but draws into the target window; without either, or
// without an object table, it does nothing.
void CFootingDetailGenerator::DrawStorey(CDrawingWnd* source) {
  m_source = source;
  if (!source || !source->GetObjectTable() || !TargetWindow()) return;
  ForEach<CDrawObject>(source->GetObjectTable(), [this](CDrawObject* object) {
    if (object->GetKind() == KIND_SINGLE_FOOTING) DrawFooting(static_cast<CSingleFooting*>(object));
  });
}

void CFootingDetailGenerator::DrawFooting(CSingleFooting* footing) {
  if (!footing || footing->GetPointCount() < 4) return;
  // The selected-only option limits what is drawn, not what is measured, so the quantities cover
  // unselected footings too.
  if (FootingDetailSettings().m_detailDrawing.m_selectedOnly && !m_measureOnly && !footing->HasStatus(OBJECT_SELECTED))
    return;
  // The details hang on the column the footing carries; without one there is nothing to draw them from.
  CDrawObject* parent = footing->GetParentCount() > 0 ? footing->GetParent(0) : nullptr;
  // Only the first parent is looked at, and it must be a column both by kind and by class.
  auto* column = parent && parent->GetKind() == KIND_COLUMN ? dynamic_cast<CColumn*>(parent) : nullptr;
  if (!column) return;
  m_footing = footing;
  m_column = column;
  // Starts again for each footing, because its four starter bars share out the bars of its own
  // column.
  m_starterIndex = 0;

  // Into the frame whose origin is the footing's upper-left corner: the column's upper-left corner lies at
  // (DELTAX, -DELTAY).
  m_deltaX = footing->m_deltaX;
  m_deltaY = footing->m_deltaY;
  // Carries the footing's m_origin to (m_deltaX, -m_deltaY). With the origin at (10, 5) and deltas
  // of 0.5 and 0.4 the shift is (-9.5, -5.4), and the origin lands on (0.5, -0.4).
  const Point2D shift = {m_deltaX - footing->m_origin.x, -m_deltaY - footing->m_origin.y};
  Point2D outer[2], inner[2];
  footing->GetLocalFrames(outer, inner);
  // From here on x0, y0 is the lower-left corner and x1, y1 the upper-right one; y runs downwards
  // from the top edge into negative values.
  m_x0 = outer[0].x + shift.x;
  m_y0 = outer[0].y + shift.y;
  m_x1 = outer[1].x + shift.x;
  m_y1 = outer[1].y + shift.y;
  for (int i = 0; i < 2; ++i) m_inner[i] = Point2D{inner[i].x + shift.x, inner[i].y + shift.y};
  m_inOffset = footing->m_inOffset;
  m_heightBySide = footing->m_heightBySide;
  m_heightByColumn = footing->m_heightByColumn;
  if (column->m_columnType == COLUMN_TYPE_POLYGON) {
    // A polygon column is drawn as the box round its outline in the footing's frame.
    double box[4] = {1.7e200, 1.7e200, -1.7e200, -1.7e200};
    for (const Point2D& p : column->GetOutlinePoints()) {
      Point2D q;
      // Turns each point back by the plan angle, so that the box is parallel to the footing's
      // sides.
      RotatePoint(footing->m_columnOrigin, p, -footing->m_planAngle, q);
      box[0] = std::min(box[0], q.x);
      box[1] = std::min(box[1], q.y);
      box[2] = std::max(box[2], q.x);
      box[3] = std::max(box[3], q.y);
    }
    // An outline without points leaves the box inverted, which gives a size of 0 instead of a huge
    // negative one.
    m_columnX = box[2] > box[0] ? box[2] - box[0] : 0;
    m_columnY = box[3] > box[1] ? box[3] - box[1] : 0;
  } else {
    m_columnX = column->m_xLength;
    m_columnY = column->m_yLength;
  }
  const CFootingRebarRecord& bars = footing->m_rebars;
  // The main bars run along y and the perpendicular ones along x.
  m_yDiameter = bars.m_mainBarDiameter;
  m_yCount = bars.m_mainBarCount;
  m_xDiameter = bars.m_perpendicularBarDiameter;
  m_xCount = bars.m_perpendicularBarCount;
  // The width of a bar seen end-on, twice its diameter in metres: a 16 mm bar gives 0.032 and is
  // drawn with a radius of 0.016. The height of the upper bar layer uses the same figure.
  m_yDot = 2 * m_yDiameter * 0.001;
  m_xDot = 2 * m_xDiameter * 0.001;

  CDrawingWndModel* window = TargetWindow();
  // The plan and the sections all add to this block through m_block, so it must be set before the
  // first of them runs.
  m_block = new CBlock(window);
  m_block->SetEntityId(footing->m_entityId);
  m_block->AssignHandle();
  window->GetObjectTable()->Add(m_block);
  DrawPlan();
  // The section along x takes starter bars 0 and 1, the one along y takes 2 and 3; swapping the
  // calls would change which bars receive the remainder of the column's bar count.
  DrawSectionX();
  DrawSectionY();
  m_blocks.Append(m_block);
}

// The plan

void CFootingDetailGenerator::DrawPlan() {
  CBlock& block = *m_block;
  CDrawingWndModel* window = TargetWindow();
  const double x0 = m_x0, y0 = m_y0, x1 = m_x1, y1 = m_y1;
  const Point2D outer[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  // Listed in the same order as the outer corners, so that equal indices join into the sloping
  // edges below.
  const Point2D inner[4] = {{m_inner[0].x, m_inner[0].y},
                            {m_inner[1].x, m_inner[0].y},
                            {m_inner[1].x, m_inner[1].y},
                            {m_inner[0].x, m_inner[1].y}};
  for (int i = 0; i < 4; ++i) {
    FootingDetailLine(block, outer[i], outer[(i + 1) % 4], m_bodyColor);
    FootingDetailLine(block, inner[i], inner[(i + 1) % 4], m_bodyColor);
  }
  // The sloping edges appear only when the height at the side differs from the height at the
  // column; a flat-topped footing has none.
  if (std::fabs(m_heightBySide - m_heightByColumn) > (std::fabs(m_heightByColumn) + 1) * 1e-7)
    for (int i = 0; i < 4; ++i) FootingDetailLine(block, outer[i], inner[i], m_bodyColor);

  // The column.
  const double left = x0 + m_deltaX, right = left + m_columnX, top = y1 - m_deltaY, bottom = top - m_columnY;
  const Point2D column[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  for (int i = 0; i < 4; ++i) FootingDetailLine(block, column[i], column[(i + 1) % 4], m_dimensionColor);

  // The bars of both directions, each with its total length (the legs up the sides the plan does not show counted
  // in) and its label.
  const int32_t grade = GetSingleFootingSteelGrade();
  char text[160];
  for (bool alongX : {true, false}) {
    const int32_t diameter = alongX ? m_xDiameter : m_yDiameter;
    const int32_t count = alongX ? m_xCount : m_yCount;
    const double span = alongX ? x1 - x0 : y1 - y0;
    const double hook = HookExtensionS220(diameter, grade);
    // The middle of the footing across the bar. The halves hold because the upper-left corner is
    // the origin: with y0 = -2 and y1 = 0 the bar along x lies at -1.
    const Point2D anchor = alongX ? Point2D{x0 + m_cover, (y0 - y1) / 2} : Point2D{(x1 - x0) / 2, y0 + m_cover};
    CRebarShape* shape =
        CreateHookedBarShape(window, 1, alongX ? 0 : 90, hook, 0, span - 2 * m_cover, 0, anchor.x, anchor.y, 0,
                             m_smallTextHeight, "", m_barColor, m_textColor, m_totalColor, 0, 0);
    if (!shape) continue;
    // The same total as the developed bar in the sections: four hook lengths, two legs of side
    // height less two covers, and the span less two covers. Side height 0.4, hook 0.1, span 2 and
    // cover 0.05 give 0.8 + 0.4 + 2 - 0.3 = 2.9, written L=290.
    SnprintfC(text, sizeof text, "L=%d", RoundedCentimetres(2 * m_heightBySide + 4 * hook + span - 6 * m_cover));
    shape->AddSegmentText(text, kFootingDetailFace, 3, 0.05, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, m_barColor, 0, 0.01,
                          0.01);
    SnprintfC(text, sizeof text, "%d%s%d", count, m_barSign, diameter);
    shape->AddSegmentText(text, kFootingDetailSignFace, 3, 0.95, TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE, m_barColor, 0,
                          0.01, 0.01);
    block.AddObject(shape);
  }

  // The name with the sizes.
  std::string name;
  GetMemberDisplayName(m_footing, name);
  // Sizes in centimetres: 2 by 1.5 with a height of 0.5 at the column reads 200/150/50 after the
  // name.
  SnprintfC(text, sizeof text, "%s(%d/%d/%d)", name.c_str(), RoundedCentimetres(m_footing->m_width),
            RoundedCentimetres(m_footing->m_height), RoundedCentimetres(m_heightByColumn));
  block.AddText(text, x1, y0 - 0.75, m_textHeight, kFootingDetailFace, 0, m_nameColor, TEXT_ALIGN_CENTRE,
                TEXT_ALIGN_TOP);

  // Three rows below the plan and three beside it: inner corners and column, column, outline.
  const auto row = [this](const std::vector<Point2D>& points, const Point2D& from, const Point2D& to, double angle) {
    m_block->AddLine(from.x, from.y, to.x, to.y, m_dimensionColor);
    // Only the last segment is closing. The end of any other segment is ticked as the start of the
    // next one.
    for (size_t i = 0; i + 1 < points.size(); ++i)
      AddDimension(points[i], points[i + 1], i + 2 == points.size(), angle);
  };
  // Neighbouring values may coincide, for example when the column is flush with an edge;
  // AddDimension copes with such empty segments.
  const std::vector<double> xs[3] = {
      {x0, m_inner[0].x, left, right, m_inner[1].x, x1}, {x0, left, right, x1}, {x0, x1}};
  const std::vector<double> ys[3] = {
      {y0, m_inner[0].y, bottom, top, m_inner[1].y, y1}, {y0, bottom, top, y1}, {y0, y1}};
  for (int i = 0; i < 3; ++i) {
    // The rows lie 0.2, 0.3 and 0.4 outside the footing, the most detailed one nearest to it.
    const double y = y0 - 0.2 - 0.1 * i, x = x1 + 0.2 + 0.1 * i;
    std::vector<Point2D> points;
    for (double v : xs[i]) points.push_back({v, y});
    row(points, {x0 - 0.05, y}, {x1 + 0.05, y}, 0);
    points.clear();
    for (double v : ys[i]) points.push_back({x, v});
    row(points, {x, y0 - 0.05}, {x, y1 + 0.05}, 90);
  }
}

// Draws one segment of a dimension row. An empty segment inside the row draws nothing, because the
// next one ticks the same point; an empty closing segment still ticks the end of the row but gets
// no text. For points 0, 0, 0.5, 0.9 the first segment is skipped, the second ticks 0, and the
// last ticks 0.5 and 0.9.
void CFootingDetailGenerator::AddDimension(const Point2D& p1, const Point2D& p2, bool closing, double angle) {
  CBlock& block = *m_block;
  const bool differ = std::fabs(p1.x - p2.x) > 1e-7 || std::fabs(p1.y - p2.y) > 1e-7;
  // The tick stands at right angles to the row: upright for a row at 0 degrees, level for one at
  // 90.
  const double across = (angle + 90) * kFootingDetailRadians;
  const double dx = kFootingDetailTick * std::cos(across), dy = kFootingDetailTick * std::sin(across);
  const auto tick = [&](const Point2D& p) {
    block.AddLine(p.x + dx, p.y + dy, p.x - dx, p.y - dy, m_dimensionColor);
    block.AddCircle(p.x, p.y, kFootingDetailDot, m_dimensionColor);
  };
  if (differ || closing) tick(p1);
  if (closing) tick(p2);
  if (!differ) return;
  char text[64];
  // Distances are written in centimetres, so 1.25 gives 125.
  FormatDoubleTrimmed(text, "%f", std::hypot(p2.x - p1.x, p2.y - p1.y) * 100);
  block.AddText(text, (p1.x + p2.x) / 2, (p1.y + p2.y) / 2, m_smallTextHeight, kFootingDetailFace, angle, m_textColor,
                TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
  // Lifts the text just added off the line, so it must directly follow AddText.
  block.OffsetLastText(0.01);
}

// The sections

void CFootingDetailGenerator::DrawSectionX() {
  const auto& bars = m_column->m_rebars.m_values;
  // The thicker of the corner and side bars decides the anchorage of all the starter bars.
  const double anchorage = AnchorageLengthColumn(
      std::max(bars[CColumnRebarRecord::CORNER_DIAMETER], bars[CColumnRebarRecord::SIDE_DIAMETER]));
  // Places the bottom so that the starter bars, which reach 1.5 anchorage lengths above the
  // footing, end 0.3 below the last dimension row at y0 - 0.4. With y0 = -2, height 0.5 and
  // anchorage 0.6 the base is -4.1 and the bars end at -2.7.
  m_baseX = m_y0 - 0.4 - 0.3 - m_heightByColumn - 1.5 * anchorage;
  DrawSection(true, anchorage);
}

void CFootingDetailGenerator::DrawSectionY() {
  const auto& bars = m_column->m_rebars.m_values;
  const double anchorage = AnchorageLengthColumn(
      std::max(bars[CColumnRebarRecord::CORNER_DIAMETER], bars[CColumnRebarRecord::SIDE_DIAMETER]));
  // The lying section grows to the left from its base, so its starter bars end at x1 + 0.6, clear
  // of the dimension rows, which reach x1 + 0.4.
  m_baseY = m_x1 + 1.5 * anchorage + m_heightByColumn + 0.6;
  DrawSection(false, anchorage);
}

// Draws either section. Positions are given as distance along the axis and height above the
// bottom, and only the helper at() knows how the section lies on the sheet; code that bypasses it
// must treat the two directions separately.
void CFootingDetailGenerator::DrawSection(bool alongX, double anchorage) {
  CBlock& block = *m_block;
  const double base = alongX ? m_baseX : m_baseY;
  const auto at = [alongX, base](double along, double height) {
    return FootingSectionPoint(alongX, base, along, height);
  };
  const auto line = [&](double a1, double h1, double a2, double h2, int32_t color) {
    FootingDetailLine(block, at(a1, h1), at(a2, h2), color);
  };
  const double lo = alongX ? m_x0 : m_y0, hi = alongX ? m_x1 : m_y1;
  const double innerLo = alongX ? m_inner[0].x : m_inner[0].y, innerHi = alongX ? m_inner[1].x : m_inner[1].y;
  // The column's face on the side its DELTA is measured from, the other face, and the way into the footing from the
  // first.
  const double faceA = alongX ? m_x0 + m_deltaX : m_y1 - m_deltaY;
  // Along y the delta is measured down from the top edge, so the way into the footing is negative
  // there.
  const double inward = alongX ? 1 : -1;
  const double faceB = faceA + inward * (alongX ? m_columnX : m_columnY);
  const double delta = alongX ? m_deltaX : m_deltaY;
  const double farEdge = alongX ? m_x1 : m_y0;
  const double columnLo = std::min(faceA, faceB), columnHi = std::max(faceA, faceB);
  const double hs = m_heightBySide, hc = m_heightByColumn, c = m_cover;

  // The outline with the column's faces running on above the footing.
  line(lo, 0, hi, 0, m_bodyColor);
  line(lo, 0, lo, hs, m_bodyColor);
  line(hi, 0, hi, hs, m_bodyColor);
  line(lo, hs, innerLo, hc, m_bodyColor);
  line(hi, hs, innerHi, hc, m_bodyColor);
  // Vanishes when the column's face meets the inner corner, because lines without length are not
  // drawn.
  line(innerLo, hc, columnLo, hc, m_bodyColor);
  line(columnHi, hc, innerHi, hc, m_bodyColor);
  line(columnLo, hc, columnLo, hc + 0.1, m_bodyColor);
  line(columnHi, hc, columnHi, hc + 0.1, m_bodyColor);

  // The bars cut lengthwise lie on the others when the footing is not longer that way.
  const int32_t grade = GetSingleFootingSteelGrade();
  const int32_t diameter = alongX ? m_xDiameter : m_yDiameter;
  const int32_t count = alongX ? m_xCount : m_yCount;
  const double hook = HookExtensionS220(diameter, grade);
  // In the section along x the bars seen end-on are those along y, and the other way round.
  const double endOnDot = alongX ? m_yDot : m_xDot;
  const int32_t endOnCount = alongX ? m_yCount : m_xCount;
  // Exactly one of the two sections has its lengthwise bar raised. For a square footing that is
  // the one along x; changing only one of the two conditions could put both layers at the same
  // height.
  const bool raised = alongX ? !(m_footing->m_width > m_footing->m_height) : m_footing->m_height < m_footing->m_width;
  // With a cover of 0.05 and end-on bars 0.032 wide, the raised bar lies at 0.082, touching the
  // circles from above; a bar not raised lies at 0.05 and touches them from below.
  const double layer = c + (raised ? endOnDot : 0);
  line(lo + c, layer, hi - c, layer, m_barColor);
  line(lo + c, layer, lo + c, hs - c, m_barColor);
  line(hi - c, layer, hi - c, hs - c, m_barColor);
  if (hook > 0) {
    // Both hooks turn down and inwards from the tops of the legs.
    const double k = hook * kFootingDetailCos45;
    line(lo + c, hs - c, lo + c + k, hs - c - k, m_barColor);
    line(hi - c, hs - c, hi - c - k, hs - c - k, m_barColor);
  }
  // The other bars seen end-on; a single one stands at the first place.
  const double step = endOnCount > 1 ? (hi - lo - 2 * c - endOnDot) / (endOnCount - 1) : 0;
  for (int32_t i = 0; i < endOnCount; ++i) {
    const Point2D centre = at(lo + c + endOnDot / 2 + i * step, c + endOnDot / 2);
    block.AddCircle(centre.x, centre.y, endOnDot / 2, m_barColor);
  }

  // The column's starter bars at both faces; a foot turns inwards where its face is flush with the footing's edge.
  const auto& columnBars = m_column->m_rebars.m_values;
  const int32_t starterDiameter =
      std::max(columnBars[CColumnRebarRecord::CORNER_DIAMETER], columnBars[CColumnRebarRecord::SIDE_DIAMETER]);
  // The starter bars follow the column's steel grade, not the footing's as the hooks above do.
  const double starterHook = HookExtensionS220(starterDiameter, GetColumnSteelGrade());
  // Both feet normally point away from the column. Along x that is -1 for the first face and +1
  // for the other; along y the signs are reversed.
  int32_t footA = -static_cast<int32_t>(inward), footB = static_cast<int32_t>(inward);
  if (std::fabs(delta) <= 1e-7)
    footA = static_cast<int32_t>(inward);
  else if (FootingDetailSame(faceB, farEdge))
    footB = -static_cast<int32_t>(inward);
  // The starter bars stand inside the column's faces by the column's cover, not the footing's.
  const double barA = faceA + inward * m_columnCover, barB = faceB - inward * m_columnCover;
  if (alongX) {
    DrawStarterBarX(footA, barA, base, anchorage, starterHook);
    DrawStarterBarX(footB, barB, base, anchorage, starterHook);
  } else {
    DrawStarterBarY(footA, barA, base, anchorage, starterHook);
    DrawStarterBarY(footB, barB, base, anchorage, starterHook);
  }

  // The column's stirrups go on down into the footing, as far as twice its smaller side, but stay above the bars.
  const bool panel = m_column->ActsAsPanel();
  // Only a column acting as a panel, in the section along x, uses the general tie spacing; the
  // other cases use the confinement spacing.
  const int32_t spacing =
      columnBars[alongX && panel ? CColumnRebarRecord::TIE_SPACING : CColumnRebarRecord::TIE_CONFINEMENT_SPACING];
  if (spacing > 0) {
    // For a height of 0.6, a 0.3 by 0.5 column and bars at 0.082, twice the smaller side would
    // reach 0, so the bars set the limit; a spacing of 10 cm then gives six stirrups, from 0.6
    // down to 0.1.
    const double lowest = std::max(hc - 2 * std::min(m_column->m_xLength, m_column->m_yLength), layer);
    for (int32_t i = 0; i < kFootingDetailMostStirrups; ++i) {
      // Computed from the index rather than by repeated subtraction, so rounding does not add up.
      const double h = hc - i * spacing * 0.01;
      // The tolerance keeps a stirrup that falls exactly on the limit.
      if (h < lowest - (std::fabs(lowest) + 1) * 1e-7) break;
      line(columnLo + m_columnCover, h, columnHi - m_columnCover, h, m_barColor);
    }
  }

  // The column's labels appear once, beside the section along x.
  if (alongX) DrawColumnTexts();

  // The bar developed under the section (beside it for the one along y), and its item.
  char text[64];
  SnprintfC(text, sizeof text, "%d%s%d", count, m_barSign, diameter);
  // Legs and main length stop one cover short at both ends. These lengths go to the drawn shape as
  // well as to the quantities.
  const double leg = hs - 2 * c, main = hi - lo - 2 * c;
  const Point2D anchor = alongX ? Point2D{m_x0 + c, base - 1.2 * hs} : Point2D{base + 1.2 * hs, m_y0 + c};
  block.AddObject(CreateHookedBarShape(TargetWindow(), 1, alongX ? 0 : 90, hook, leg, main, leg, anchor.x, anchor.y, 0,
                                       m_smallTextHeight, text, m_barColor, m_textColor, m_totalColor, 1, 1));
  // Does nothing when no quantities are being collected. Both end hooks have the same length.
  AddFootingRebarQuantity(IDS_FOOTING_BAR_ITEM, count, diameter, hook, hook, leg, main, leg);

  // The depths: beside the section along x, under the one along y.
  const std::vector<double> depths[2] = {{0, layer, hs, hc}, {0, hc}};
  for (int i = 0; i < 2; ++i) {
    const double offset = 0.2 + 0.1 * i;
    const auto point = [&](double h) {
      return alongX ? Point2D{m_x1 + offset, base + h} : Point2D{base - h, m_y0 - offset};
    };
    const Point2D from = point(-0.05), to = point(hc + 0.05);
    block.AddLine(from.x, from.y, to.x, to.y, m_dimensionColor);
    for (size_t j = 0; j + 1 < depths[i].size(); ++j)
      AddDimension(point(depths[i][j]), point(depths[i][j + 1]), j + 2 == depths[i].size(), alongX ? 90 : 0);
  }
}

// Needs m_baseX, which DrawSectionX sets before it calls DrawSection.
void CFootingDetailGenerator::DrawColumnTexts() {
  CBlock& block = *m_block;
  const auto& bars = m_column->m_rebars.m_values;
  const double th = m_textHeight / 2, x = m_x0 + m_deltaX - 0.05, top = m_baseX + m_heightByColumn;
  // Each label moves y down by 1.5 text heights. With a text factor of 1 the name stands 0.45
  // above the footing's top, the two bar groups at 0.375 and 0.30, and the stirrups at 0.225.
  double y = top + 5 * th + 0.2;
  char text[160];
  const auto label = [&](const char* face) {
    block.AddText(text, x, y, th, face, 0, m_nameColor, TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE);
    y -= 1.5 * th;
  };
  std::string name;
  GetMemberDisplayName(m_column, name);
  SnprintfC(text, sizeof text, "%s %d/%d", name.c_str(), RoundedCentimetres(m_column->m_xLength),
            RoundedCentimetres(m_column->m_yLength));
  label(kFootingDetailFace);
  const char* columnSign = BarSign(GetColumnSteelGrade());
  for (int32_t group : {CColumnRebarRecord::CORNER_DIAMETER, CColumnRebarRecord::SIDE_DIAMETER}) {
    // Relies on the record holding each group's count directly after its diameter.
    const int32_t d = bars[static_cast<size_t>(group)], n = bars[static_cast<size_t>(group) + 1];
    // A skipped group leaves no gap, since only label() moves y.
    if (d == 0 || n == 0) continue;
    SnprintfC(text, sizeof text, "%d%s%d", n, columnSign, d);
    label(kFootingDetailSignFace);
  }
  // The stirrups stand just above the footing's top.
  y = top + 0.2 + m_textHeight / 4;
  const char* tieSign = BarSign(GetColumnStirrupSteelGrade());
  const int32_t tie = bars[CColumnRebarRecord::TIE_DIAMETER];
  if (m_column->ActsAsPanel()) {
    SnprintfC(text, sizeof text, "%s%d/%d", tieSign, tie, bars[CColumnRebarRecord::TIE_SPACING]);
    label(kFootingDetailSignFace);
    int32_t webDiameter = 0, webSpacing = 0;
    // A column acting as a panel gets a second line for these bars, left out when either the
    // diameter or the spacing is still 0.
    RebarDefaults(m_column, webDiameter, webSpacing);
    if (webDiameter != 0 && webSpacing != 0) {
      SnprintfC(text, sizeof text, "%s%d/%d", tieSign, webDiameter, webSpacing);
      label(kFootingDetailSignFace);
    }
  } else {
    // Other columns list three spacings after the diameter: general, confinement and middle.
    SnprintfC(text, sizeof text, "%s%d/%d/%d/%d", tieSign, tie, bars[CColumnRebarRecord::TIE_SPACING],
              bars[CColumnRebarRecord::TIE_CONFINEMENT_SPACING], bars[CColumnRebarRecord::TIE_MIDDLE_SPACING]);
    label(kFootingDetailSignFace);
  }
}

void CFootingDetailGenerator::DrawStarterBarX(int32_t footDirection, double x, double base, double anchorage,
                                              double hook) {
  DrawStarterBar(true, footDirection, x, base, anchorage, hook);
}

void CFootingDetailGenerator::DrawStarterBarY(int32_t footDirection, double y, double base, double anchorage,
                                              double hook) {
  DrawStarterBar(false, footDirection, y, base, anchorage, hook);
}

// Draws one starter bar as an upright and a foot, and adds its share to the quantities when these
// are collected. It must run four times per footing for the shares to add up to the column's bar
// count.
void CFootingDetailGenerator::DrawStarterBar(bool alongX, int32_t footDirection, double along, double base,
                                             double anchorage, double hook) {
  CBlock& block = *m_block;
  const auto line = [&](double a1, double h1, double a2, double h2) {
    FootingDetailLine(block, FootingSectionPoint(alongX, base, a1, h1), FootingSectionPoint(alongX, base, a2, h2),
                      m_barColor);
  };
  // The base positions of the sections allow for this same 1.5 times the anchorage; change them
  // together.
  const double c = m_cover, top = m_heightByColumn + 1.5 * anchorage;
  const double lo = alongX ? m_x0 : m_y0, hi = alongX ? m_x1 : m_y1;
  const double dir = footDirection < 0 ? -1 : 1;
  // The foot runs the anchorage length, but no further than the cover before the footing's edge; a bar already
  // within that cover has no foot (rather than one turned back the other way).
  const double room = (dir > 0 ? hi - along : along - lo) - c;
  const double foot = std::max(0.0, std::min(anchorage, room));
  const double end = along + dir * foot;
  line(along, c, along, top);
  line(along, c, end, c);
  if (hook > 0) {
    const double k = hook * kFootingDetailCos45;
    // The upper hook leans the way the foot points, and the one at the foot's end turns back over
    // the foot.
    line(along, top, along + dir * k, top - k);
    line(end, c, end - dir * k, c + k);
  }
  if (!m_results) return;
  // The four starter bars of the footing stand for all the column's bars: the first (count mod 4) take one more.
  const auto& bars = m_column->m_rebars.m_values;
  const int32_t total = bars[CColumnRebarRecord::CORNER_COUNT] + bars[CColumnRebarRecord::SIDE_COUNT];
  // Ten bars give shares of 3, 3, 2 and 2: 10 / 4 is 2, and the remainder of 2 goes to the first
  // two starter bars.
  const int32_t count = total / 4 + (m_starterIndex < total % 4 ? 1 : 0);
  ++m_starterIndex;
  const int32_t diameter = std::max(bars[CColumnRebarRecord::CORNER_DIAMETER], bars[CColumnRebarRecord::SIDE_DIAMETER]);
  // The -1 marks the unused third length; it is not added to the total, because the role is not
  // the footing bar's.
  AddFootingRebarQuantity(IDS_FOOTING_ANCHOR_ITEM, count, diameter, hook, hook, top - c, std::fabs(foot), -1);
}

void CFootingDetailGenerator::AddFootingRebarQuantity(int32_t role, int32_t count, int32_t diameter, double c, double d,
                                                      double e, double f, double g) {
  if (!m_results) return;
  // The footing bar counts both legs; the starter bar its upright and its foot.
  double length = 2 * c + 2 * d + e + f;
  if (role == IDS_FOOTING_BAR_ITEM) length += g;
  ::AddRebarItem(*m_results, m_footing ? m_footing->GetHandle() : 0, role, length, diameter, count, c, d,
                 {e, f, g, -1, -1});
}

// Entries

void RunFootingDetailsCommand(CDrawingWnd* window) { RunFootingDetailsCommand(window, nullptr); }

// The overload without a list passes null for drawn; both go through this one.
void RunFootingDetailsCommand(CDrawingWnd* window, CLinkedList* drawn) {
  DrawStoreyDetailSheets<CFootingDetailGenerator>(window, IDS_FOOTING_ELEVATIONS_TITLE, drawn);
}

CLinkedList* CollectFootingRebarQuantities() { return MeasureStoreyDetailRebars<CFootingDetailGenerator>(); }

CStructuralAction& FootingDetailAction() {
  // Static, so that the reference handed to the command registry stays valid. The constructor's
  // parameter type picks which of the two overloads is meant.
  static CWindowFunctionAction action(RunFootingDetailsCommand);
  return action;
}
