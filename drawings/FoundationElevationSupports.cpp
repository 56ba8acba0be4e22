// The supports of a foundation line: the columns' stubs with their starter bars, stirrups and labels, the crossing
// foundation beams, and the axes at the chains' ends.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/FoundationBeamBars.h"
#include "drawings/FoundationElevation.h"
#include "drawings/RebarShape.h"
#include "foundation/Angles.h"
#include "model/Node.h"
#include "model/TextItem.h"
#include "resources/drawings.h"
#include "structure/Axis.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/StripFoundation.h"

namespace {

constexpr double kFoundationSupportRadians = M_PI / 180;
// Beyond this the stirrups of a stub are not worth counting: a broken spacing cannot flood the drawing.
constexpr int32_t kFoundationSupportMostStirrups = 100000;
// The sentinels of a crossing box's missing side.
constexpr double kFoundationSupportFar = 1.7e200;

// The difference between two directions taken as lines: 0 for parallel, 90 for square.
double FoundationSupportLineAngle(double a, double b) {
  // Folds any pair of headings into 0 to 90 degrees, so opposite directions count as the same
  // line. For 350 and 10 the difference 340 becomes 160, and the smaller of 160 and 20 gives 20.
  double d = std::fmod(std::fabs(a - b), 180.0);
  return std::min(d, 180.0 - d);
}

}  // namespace

// Draws the stub between the two beams meeting at a column, starting at m_runningX and moving it
// on by the stub's width at the end. Either neighbour may be null at a chain's end. Without a
// column the support is drawn by DrawCrossingSupport instead.
void CFoundationElevationDrawing::DrawColumnSupport(CColumn* column, CStripFoundation* previous,
                                                    CStripFoundation* next, CStripFoundation* current) {
  if (!column) {
    DrawCrossingSupport(previous, next, current);
    return;
  }
  if (!current || !m_lineBlock) return;
  CBlock& block = *m_lineBlock;
  // The current chain lying to the right of the support means this is its start. The flag only
  // chooses which of the two stub top fields is filled.
  const bool atStart = next == current;
  Segment2D line{};
  GetFoundationChainExtent(current, line);
  // Across the column along the current chain, as the chain itself is measured.
  const double a = current->m_planAngle * kFoundationSupportRadians;
  // Only the direction of the line matters from here, so its second point is set one unit along
  // the chain's plan angle. The width c is the distance between the outline's extremes projected
  // on that direction, and stays 0 when no extremes are found.
  line.p2 = {line.p1.x + std::cos(a), line.p1.y + std::sin(a)};
  Point2D first{}, last{};
  double c = 0;
  if (LineOutlineExtremes(column, line, first, last, true))
    c = std::fabs((last.x - first.x) * std::cos(a) + (last.y - first.y) * std::sin(a));
  AddPart(FOUNDATION_PART_SUPPORT, c, 0, 0, nullptr, false);

  const double x0 = m_runningX, x1 = x0 + c;
  // A missing neighbour takes the current chain's top and bottom, so the maxima and minima below
  // hold at a chain's end too.
  const double ownTop = current->m_elevation, ownBottom = current->m_elevation - current->m_height;
  const double previousTop = previous ? previous->m_elevation : ownTop;
  const double nextTop = next ? next->m_elevation : ownTop;
  const double previousBottom = previous ? previous->m_elevation - previous->m_height : ownBottom;
  const double nextBottom = next ? next->m_elevation - next->m_height : ownBottom;
  // The stub ends 0.1 above the higher beam. With tops at 0.0 and -0.2 it reaches 0.1, so its left
  // side rises 0.1 and its right side 0.3.
  const double stubTop = std::max(previousTop, nextTop) + 0.1;
  const double stubBottom = std::min(previousBottom, nextBottom);
  block.AddLine(x0, previousTop, x0, stubTop, m_bodyColor);
  block.AddLine(x1, nextTop, x1, stubTop, m_bodyColor);
  block.AddLine(x0, stubTop, x1, stubTop, m_bodyColor);
  block.AddLine(x0, stubBottom, x1, stubBottom, m_bodyColor);
  // Where a beam adjoins, only the step from its underside to the deeper bottom is drawn, which
  // has no length for the deeper beam itself. Where none adjoins, the side is closed over the full
  // height.
  block.AddLine(x0, previous ? previousBottom : nextTop, x0, stubBottom, m_bodyColor);
  block.AddLine(x1, next ? nextBottom : previousTop, x1, stubBottom, m_bodyColor);
  (atStart ? m_stubTopAtStart : m_stubTopAtEnd) = stubTop;

  // The column's bars start in the stub, anchored into the chain on each side.
  const auto& bars = column->m_rebars.m_values;
  const int32_t cornerDiameter = bars[CColumnRebarRecord::CORNER_DIAMETER];
  const int32_t sideDiameter = bars[CColumnRebarRecord::SIDE_DIAMETER];
  // The larger of the two diameters sets the anchorage and hook for both bar groups, and they are
  // also listed below as one item of that diameter.
  const int32_t diameter = std::max(cornerDiameter, sideDiameter);
  const double anchorage = AnchorageLengthColumn(diameter);
  const double hook = HookExtensionS220(diameter, GetColumnSteelGrade());
  CFoundationBeamBars::DrawEndAnchorBar(*this, 0, 0, x0 + m_columnCover, previous ? previous : current, anchorage,
                                        hook);
  CFoundationBeamBars::DrawEndAnchorBar(*this, 1, 1, x1 - m_columnCover, next ? next : current, anchorage, hook);
  if (m_results) {
    const int32_t count = bars[CColumnRebarRecord::CORNER_COUNT] + bars[CColumnRebarRecord::SIDE_COUNT];
    const RebarSegments segments = {current->m_height - m_foundationCover + 1.5 * anchorage, anchorage, -1, -1, -1};
    CFoundationBeamBars::AddRebarQuantity(*this, IDS_FOUNDATION_ANCHOR_ITEM, count, diameter, current, hook, hook,
                                          segments, 0, 0);
  }

  // The column's stirrups go on down into the stub, as far as twice its smaller side, but stay above the cover.
  const bool panel = column->ActsAsPanel();
  const int32_t spacing =
      bars[panel ? CColumnRebarRecord::TIE_SPACING : CColumnRebarRecord::TIE_CONFINEMENT_SPACING];
  const double higherTop = std::max(previousTop, nextTop);
  // The lower limit is whichever comes first going down. For a 0.30 by 0.60 column with its top at
  // 0, stub bottom at -0.50 and cover 0.05, twice the smaller side gives -0.60 and the cover
  // -0.45, so -0.45 holds.
  const double lowest = std::max(higherTop - 2 * std::min(column->m_xLength, column->m_yLength),
                                 stubBottom + m_foundationCover);
  if (spacing > 0) {
    // The spacing is in whole centimetres, so 10 gives a step of 0.10. With a lower limit of -0.45
    // the stirrups stand at 0, -0.1, -0.2, -0.3 and -0.4.
    const double step = spacing * 0.01;
    for (int32_t i = 0; i < kFoundationSupportMostStirrups; ++i) {
      const double y = higherTop - i * step;
      // The small allowance, scaled to the level, keeps a stirrup that falls exactly on the limit
      // from being lost to rounding.
      if (y < lowest - (std::fabs(lowest) + 1) * 1e-7) break;
      block.AddLine(x0 + m_columnCover, y, x1 - m_columnCover, y, m_barColor);
      // The count is added to, not reset here, so it carries on from whatever the field held
      // before this support.
      ++m_stubStirrupCount;
    }
  }

  // The column's labels to the left of the stub.
  const double th = 0.75 * m_textHeight, xText = x0 - 0.05;
  // Starts high enough above the beam for several lines, since each label then moves y down by 1.5
  // text heights.
  double y = (previous ? previousTop : ownTop) + 5 * th + 0.2;
  char text[160];
  std::string name;
  GetMemberDisplayName(column, name);
  std::snprintf(text, sizeof text, "%s %d/%d", name.c_str(), RoundedCentimetres(column->m_xLength),
                RoundedCentimetres(column->m_yLength));
  // Prints whatever text holds at the time of the call, so the buffer must be filled before each
  // use. Moving y here keeps the lines without gaps when a group is left out.
  const auto label = [&](const char* face) {
    block.AddText(text, xText, y, th, face, 0, m_nameColor, TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE);
    y -= 1.5 * th;
  };
  label("Times New Roman");
  const char* columnSign = BarSign(GetColumnSteelGrade());
  const char* tieSign = BarSign(GetColumnStirrupSteelGrade());
  for (int32_t group : {CColumnRebarRecord::CORNER_DIAMETER, CColumnRebarRecord::SIDE_DIAMETER}) {
    // Each group's count is read from the slot right after its diameter; the record's order must
    // keep these pairs together.
    const int32_t d = bars[static_cast<size_t>(group)], n = bars[static_cast<size_t>(group) + 1];
    if (d == 0 || n == 0) continue;
    std::snprintf(text, sizeof text, "%d%s%d", n, columnSign, d);
    label("Symbol");
  }
  const int32_t tieDiameter = bars[CColumnRebarRecord::TIE_DIAMETER];
  // A panel gets its own ties and the default reinforcement on separate lines, each only when
  // complete. Another column gets one line with three spacings, and none at all if one of them is
  // not positive.
  if (panel) {
    if (tieDiameter > 0 && bars[CColumnRebarRecord::TIE_SPACING] > 0) {
      std::snprintf(text, sizeof text, "%s%d/%d", tieSign, tieDiameter, bars[CColumnRebarRecord::TIE_SPACING]);
      label("Symbol");
    }
    // Starting from zero means the line is left out if RebarDefaults sets no values.
    int32_t defaultDiameter = 0, defaultSpacing = 0;
    RebarDefaults(column, defaultDiameter, defaultSpacing);
    if (defaultDiameter > 0 && defaultSpacing > 0) {
      std::snprintf(text, sizeof text, "%s%d/%d", tieSign, defaultDiameter, defaultSpacing);
      label("Symbol");
    }
  } else if (tieDiameter > 0 && bars[CColumnRebarRecord::TIE_SPACING] > 0 &&
             bars[CColumnRebarRecord::TIE_CONFINEMENT_SPACING] > 0 &&
             bars[CColumnRebarRecord::TIE_MIDDLE_SPACING] > 0) {
    std::snprintf(text, sizeof text, "%s%d/%d/%d/%d", tieSign, tieDiameter, bars[CColumnRebarRecord::TIE_SPACING],
                  bars[CColumnRebarRecord::TIE_CONFINEMENT_SPACING], bars[CColumnRebarRecord::TIE_MIDDLE_SPACING]);
    label("Symbol");
  }
  m_runningX += c;
}

// Draws the foundation beam crossing at the chain's end as a closed box, from the higher top to
// the lower bottom of the adjoining beams, and moves m_runningX past it. The crossing beam gives
// only the width; its own levels are not used.
void CFoundationElevationDrawing::DrawCrossingSupport(CStripFoundation* previous, CStripFoundation* next,
                                                      CStripFoundation* current) {
  if (!current || !m_lineBlock) return;
  const int32_t end = next == current ? 0 : 1;
  const CStripFoundation* crossing = FindCrossingFoundation(current, end);
  if (!crossing) {
    // Without a crossing beam a support of zero width is still added, so the end has a part of its
    // own, and m_runningX stays where it is.
    AddPart(FOUNDATION_PART_SUPPORT, 0, 0, 0, nullptr, true);
    return;
  }
  const double angle = FoundationSupportLineAngle(crossing->m_planAngle, current->m_planAngle);
  // A beam cut at a slant shows wider than it is. A thickness of 0.5 gives 0.5 at 90 degrees and
  // 1.0 at 30 degrees, where the sine is 0.5.
  const double sine = std::sin(angle * kFoundationSupportRadians);
  // A crossing beam is never parallel to the line; should one seem so, its own width is drawn.
  const double c = sine > 1e-7 ? crossing->m_thickness / sine : crossing->m_thickness;
  // The extreme starting values lose to the first adjoining beam, so a null neighbour needs no
  // case of its own.
  double top = -kFoundationSupportFar, bottom = kFoundationSupportFar;
  for (const CStripFoundation* side : {previous, next}) {
    if (!side) continue;
    top = std::max(top, side->m_elevation);
    bottom = std::min(bottom, side->m_elevation - side->m_height);
  }
  const double x0 = m_runningX, x1 = x0 + c;
  CBlock& block = *m_lineBlock;
  block.AddLine(x0, bottom, x1, bottom, m_bodyColor);
  block.AddLine(x1, bottom, x1, top, m_bodyColor);
  block.AddLine(x1, top, x0, top, m_bodyColor);
  block.AddLine(x0, top, x0, bottom, m_bodyColor);
  m_runningX += c;
  AddPart(FOUNDATION_PART_SUPPORT, c, 0, 0, nullptr, false);
}

// Picks the axis at the node that lies closest to square to the chain: for a chain at 0 and axes
// at 0, 45 and 90 it returns the last. Nearly equal angles keep the earlier axis, and a lone
// parallel axis is still returned.
const CAxis* CFoundationElevationDrawing::FindTransverseAxis(const CStripFoundation* chain, const CNode* node) const {
  if (!chain || !node) return nullptr;
  const CAxis* best = nullptr;
  double largest = -1;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_AXES); ++i) {
    const auto* axis = dynamic_cast<const CAxis*>(node->MemberAt(NODE_LIST_AXES, i));
    if (!axis) continue;
    const double difference = FoundationSupportLineAngle(axis->m_planAngle, chain->m_planAngle);
    if (difference > largest + 1e-7) {
      largest = difference;
      best = axis;
    }
  }
  return best;
}

// Marks the axis at one end of the chain. The support's part must have been added before, because
// the distance is written into the last part.
void CFoundationElevationDrawing::DrawAxisMark(CStripFoundation* chain, int32_t end, double level) {
  const CStripFoundation* span = chain ? GetFoundationChainEnd(end, chain) : nullptr;
  CNode* node = span ? span->GetNode(end) : nullptr;
  if (!node || !m_lineBlock) return;
  const double at = Abscissa({node->GetX(), node->GetY()});
  // The axis is measured from the part's left edge, with m_runningX at its right edge. For a part
  // from 10.0 to 10.5 and an axis at 10.2 this gives 0.5 - 0.3 = 0.2. It is stored even when no
  // axis is found to draw.
  if (FoundationElevationPart* part = LastPart()) part->axisDistance = part->length - (m_runningX - at);
  const CAxis* axis = FindTransverseAxis(chain, node);
  if (!axis) return;
  CBlock& block = *m_lineBlock;
  // The line stops at level + 1.0, exactly where the circle of radius 0.075 centred at level +
  // 1.075 begins.
  block.AddLine(at, level - span->m_height, at, level + 1.0, m_axisColor);
  TextItem item;
  InitTextItem(item);
  item.text = axis->m_entityId;
  item.x = at;
  item.y = level + 1.075;
  item.height = 0.075;
  CenterTextItem(item);
  block.AddText(axis->m_entityId, item.x, item.y, item.height, "Times New Roman", 0, m_axisNameColor,
                item.horizontalAlign, item.verticalAlign);
  block.AddCircle(at, level + 1.075, 0.075, m_axisColor);
}
