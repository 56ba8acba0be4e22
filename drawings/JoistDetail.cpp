/*
 * Turns each line of connected rib spans into an elevation with supports, dimensions, bars and
 * stirrup quantities, either for drawing sheets or for a take-off. Spans are copied from the
 * window's slabs of one system, and a line starts at each span with no neighbour before it.
 * Drawing a line appends supports and spans to a shared item list while a running abscissa moves
 * along. The dimension and bar steps then read that finished list, so they must come after the
 * spans. Blocks are made in a hidden window, which therefore has to exist before anything is
 * drawn.
 */
#include "drawings/JoistDetail.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "analysis/slabs/RibGrid.h"
#include "analysis/slabs/RibSpan.h"
#include "analysis/slabs/SlabGrids.h"
#include "design/Materials.h"
#include "drafting/Block.h"
#include "drawings/RebarShape.h"
#include "drawings/StoreyDetailRun.h"
#include "foundation/Angles.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "model/TextItem.h"
#include "platform/framework.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "structure/Beam.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"

namespace {

// Falls back on one shared set of default settings while no global settings exist, so callers can
// use the reference without a null test.
const CDesignSettings& JoistDetailSettings() {
  static const CDesignSettings defaults;
  return g_designSettings ? *g_designSettings : defaults;
}

constexpr double kJoistDetailRadians = M_PI / 180;
// Supports higher or lower than the ribs beside them are cut this far beyond them.
constexpr double kJoistSupportCut = 0.3;
// Start value for the running top and bottom of a support; any real level replaces it at the first
// comparison.
constexpr double kJoistFar = 1.7e200;

}  // namespace

// Copies covers, grades, colours and heights once, so the run keeps them even if the settings
// change later. Covers are stored in centimetres and become metres here: 2.5 gives 0.025. Giving a
// results list is what makes the run a measuring one.
CJoistDetailGenerator::CJoistDetailGenerator(int32_t mode, CLinkedList* results)
    : m_mode(mode), m_results(results), m_measureOnly(results != nullptr) {
  const CDesignSettings& settings = JoistDetailSettings();
  const CDetailDrawingSettings& drawing = settings.m_detailDrawing;
  m_cover = settings.m_joist.m_cover * 0.01;
  m_beamCover = settings.m_beam.m_cover * 0.01;
  m_mainGrade = GetRibSteelGrade(mode);
  m_stirrupGrade = GetRibStirrupSteelGrade(mode);
  std::snprintf(m_mainSign, sizeof m_mainSign, "%s", BarSign(m_mainGrade));
  std::snprintf(m_stirrupSign, sizeof m_stirrupSign, "%s", BarSign(m_stirrupGrade));
  m_nameColor = drawing.m_nameColor;
  m_outlineColor = drawing.m_bodyColor;
  m_dimensionColor = drawing.m_dimensionColor;
  m_barColor = drawing.m_barColor;
  m_textColor = drawing.m_textColor;
  m_totalColor = drawing.m_totalLengthColor;
  m_nameHeight = drawing.m_textEnlargement * 0.1;
  m_textHeight = drawing.m_textEnlargement * 0.038;
  m_webBarHeight = settings.m_joist.m_webBarMinHeight;
  m_doubleStirrupWidth = settings.m_joist.m_doubleStirrupMinWidth;
  m_target = std::make_unique<CMeasureOnlyWindow>();
}

// The blocks the sheets did not take go with the hidden window.
CJoistDetailGenerator::~CJoistDetailGenerator() {
  // The pointers to spans and blocks are dropped before the window that holds the remaining blocks
  // is destroyed.
  ClearSpans();
  m_blocks.RemoveAll();
  m_target.reset();
}

CDrawingWndModel* CJoistDetailGenerator::TargetWindow() const { return m_target ? m_target->Window() : nullptr; }

// For a ribbed slab the answer depends on the distinct rib lines met in m_spans up to this span,
// so it is meaningful only for a span stored there, since the search stops by address, and only
// after CollectSpans has filled it.
int32_t CJoistDetailGenerator::TypicalOf(const CRibSpan* span) const {
  const CSlab* slab = span ? span->m_slab : nullptr;
  if (!slab) return 0;
  if (m_mode == SLAB_WAFFLE) return span->m_direction == 1 ? 1 : 0;
  // The lines of the slab's spans up to this one, in the order kept; a line with several spans counts once.
  const auto sameLine = [](const Segment2D& a, const Segment2D& b) {
    const double dx = a.p2.x - a.p1.x, dy = a.p2.y - a.p1.y, length = std::hypot(dx, dy);
    // A rib without length has no direction to measure a distance from, and the division below
    // would fail; it is compared by its first point alone.
    if (!(length > 0)) return PointsEqual2D(a.p1, b.p1);
    for (const Point2D& p : {b.p1, b.p2})
      if (std::fabs((p.x - a.p1.x) * dy - (p.y - a.p1.y) * dx) / length > 1e-6) return false;
    return true;
  };
  std::vector<Segment2D> lines;
  for (const CRibSpan& other : m_spans) {
    if (other.m_slab != slab) continue;
    if (std::none_of(lines.begin(), lines.end(), [&](const Segment2D& line) { return sameLine(line, other.m_rib); }))
      lines.push_back(other.m_rib);
    if (&other == span) break;
  }
  // The first line gets rank 0 and every later one rank 1, however many lines there are.
  const int32_t rank = lines.size() > 1 ? 1 : 0;
  // The line numbered lower comes first, whichever of the two typical numbers holds it.
  const int32_t a = slab->m_typicalRib[0], b = slab->m_typicalRib[1];
  return a >= 0 && b >= 0 && b < a ? 1 - rank : rank;
}

double CJoistDetailGenerator::WidthOf(const CRibSpan* span) const {
  const CSlab* slab = span ? span->m_slab : nullptr;
  if (!slab) return 0;
  if (m_mode == SLAB_WAFFLE) return span->m_direction == 0 ? slab->m_waffle[4] : slab->m_waffle[5];
  return slab->m_rib[2];
}

double CJoistDetailGenerator::HeightOf(const CRibSpan* span) const {
  const CSlab* slab = span ? span->m_slab : nullptr;
  if (!slab) return 0;
  return m_mode == SLAB_WAFFLE ? slab->m_waffle[6] : slab->m_rib[3];
}

double CJoistDetailGenerator::LevelOf(const CRibSpan* span) {
  return span && span->m_slab ? span->m_slab->m_elevation : 0;
}

// Items have to be appended in drawing order, because later steps tell supports from spans by
// position and find where a span starts by summing the lengths before it.
void CJoistDetailGenerator::AddElevationItem(int32_t kind, double length, double height, double level,
                                             CRibSpan* span, bool noBeam) {
  JoistElevationItem item;
  item.kind = kind;
  item.length = length;
  item.height = height;
  item.level = level;
  item.span = span;
  item.noBeam = noBeam;
  m_items.push_back(item);
}

// Runs

// The items of the last line point into the spans: they go together.
void CJoistDetailGenerator::ClearSpans() {
  // The deque goes last because both the items and the list hold pointers to its elements.
  m_items.clear();
  m_spanList.RemoveAll();
  m_spans.clear();
}

// Refills the run's spans from the window, dropping the previous storey's first. The spans are
// copies, so setting width and height here leaves the slab's own data alone.
void CJoistDetailGenerator::CollectSpans(CDrawingWnd* window) {
  ClearSpans();
  if (!window) return;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_SLAB) return;
    auto* slab = static_cast<CSlab*>(object);
    if (slab->m_construction != m_mode) return;
    const std::vector<CRibSpan> spans = GetRibSpans(*slab);
    for (const CRibSpan& stored : spans) {
      // A deque keeps its elements in place when it grows at the end, so the addresses put in
      // m_spanList stay valid; a vector could move them.
      m_spans.push_back(stored);
      CRibSpan& span = m_spans.back();
      // The rib's own section by the slab, whatever the design last stored.
      span.m_width = WidthOf(&span);
      span.m_height = HeightOf(&span);
      m_spanList.Append(&span);
    }
  });
}

// Only spans with nothing before them start a line; the others are reached from their predecessor,
// which keeps a span from being drawn again as a line of its own.
void CJoistDetailGenerator::DrawChains() {
  for (CRibSpan& span : m_spans) {
    if (CRibSpan::FindAdjacent(0, &span, m_spanList)) continue;
    // DrawChain can return before its own clearing when the slab is not selected, so the previous
    // line's items are removed here.
    m_items.clear();
    DrawChain(&span);
  }
}

void CJoistDetailGenerator::DrawStorey(CDrawingWnd* window) {
  if (!window || !TargetWindow()) return;
  // The spans stay until the next storey or the end of the run, so that the last line's items can be read.
  CollectSpans(window);
  DrawChains();
}

void CJoistDetailGenerator::MeasureAllStoreys() {
  MeasureEveryStorey(m_blocks, TargetWindow(), false, [this](CDrawingWnd* window) {
    DrawStorey(window);
    // The storey's blocks are deleted after this step, so the two pointers to the last line must
    // not outlive it.
    m_elevation = m_outer = nullptr;
  });
}

// A line

void CJoistDetailGenerator::DrawChain(CRibSpan* first) {
  CDrawingWndModel* window = TargetWindow();
  if (!first || !window) return;
  const bool selectedOnly = JoistDetailSettings().m_detailDrawing.m_selectedOnly != 0;
  // The first span's slab decides for the whole line, even if the line goes on into other slabs.
  // Measuring ignores the selection so that quantities stay complete.
  if (selectedOnly && !m_measureOnly && first->m_slab && !first->m_slab->HasStatus(OBJECT_SELECTED)) return;
  m_items.clear();
  m_elevation = new CBlock(window);
  m_elevation->AssignHandle();
  m_x = 0;
  // A ring of successors ends where a span would come round again.
  std::unordered_set<const CRibSpan*> drawn;
  for (CRibSpan* span = first; span && drawn.insert(span).second;
       span = CRibSpan::FindAdjacent(1, span, m_spanList))
    DrawSpan(span, span == first);

  m_outer = new CBlock(window);
  std::string name;
  if (first->m_slab) GetSlabStripDisplayName(first->m_slab, TypicalOf(first), name);
  m_outer->SetEntityId(name.c_str());
  m_outer->AssignHandle();
  window->GetObjectTable()->Add(m_outer);
  m_outer->AddObject(m_elevation);
  m_blocks.Append(m_outer);

  // This sets the top of the bar-shape rows, so it must run before the bars are drawn.
  DrawDimensionChains();
  if (!m_measureOnly) DrawSection(first);

  double x = 0;
  // Bars wait until the whole line is unrolled because a span's bars also depend on the items
  // after it. With a 0.30 support, a 4.00 span and another 0.30 support, the spans start at x =
  // 0.30 and x = 4.60.
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (i % 2 == 1) {
      DrawSpanBars(x, static_cast<int32_t>(i));
      AddStirrupQuantity(m_items[i].span, m_items[i].length);
    }
    x += m_items[i].length;
  }
}

// Adds the support at the span's start and then the span itself; only the last span adds a closing
// support. Two spans thus give five items, with the spans at positions 1 and 3.
void CJoistDetailGenerator::DrawSpan(CRibSpan* span, bool first) {
  if (!span || !m_elevation) return;
  CBlock& block = *m_elevation;
  const double T = LevelOf(span), h = HeightOf(span);
  CRibSpan* before = CRibSpan::FindAdjacent(0, span, m_spanList);
  DrawSupport(before, span, span);

  // The rib turned onto the drawing's abscissa about its first point.
  Point2D p2 = span->m_rib.p2;
  // Turning the rib back by its own direction leaves its length as a difference in x: a rib from
  // (2, 1) to (2, 5) at 90 degrees ends at (6, 1), so L is 4.
  RotatePointInPlace(span->m_rib.p1, p2, -CRibSpan::GetDirectionAngle(span));
  const double L = std::fabs(p2.x - span->m_rib.p1.x);
  AddElevationItem(JOIST_ITEM_SPAN, L, h, T, span, false);

  const double x = m_x;
  // The end face is drawn only where the line begins or a beam stands; ribs that continue without
  // a beam between them show no joint.
  if (!before || FindBeamOnSegment(span->m_slab, span->m_rib, 0)) block.AddLine(x, T - h, x, T, m_outlineColor);
  block.AddLine(x, T, x + L, T, m_outlineColor);
  block.AddLine(x, T - h, x + L, T - h, m_outlineColor);

  std::string name;
  GetSlabStripDisplayName(span->m_slab, TypicalOf(span), name);
  char text[160];
  std::snprintf(text, sizeof text, "%s %d/%d", name.c_str(), RoundedCentimetres(WidthOf(span)), RoundedCentimetres(h));
  block.AddText(text, x + 0.16, T + 0.06, m_nameHeight, "Times New Roman", 0, m_nameColor, TEXT_ALIGN_LEFT,
                TEXT_ALIGN_BASELINE);

  // The section mark stands at 35 % of the first span, the one DrawSection cuts, and reaches 0.05
  // beyond the rib above and below. Its two short ticks point towards the start of the line.
  if (first) {
    const double xs = x + 0.35 * L;
    block.AddLineEntity(xs, T - h - 0.05, xs, T + 0.05, m_outlineColor, "HIDDEN2");
    block.AddLine(xs - 0.025, T - h - 0.05, xs - 0.125, T - h - 0.05, m_outlineColor);
    block.AddLine(xs - 0.025, T + 0.05, xs - 0.125, T + 0.05, m_outlineColor);
  }
  // The abscissa must be at the span's end before the closing support is drawn, because
  // DrawSupport starts from it.
  m_x += L;

  // A support between two spans is left to the next span, which draws it as its own start, so it
  // appears and is counted once.
  CRibSpan* after = CRibSpan::FindAdjacent(1, span, m_spanList);
  if (!after) DrawSupport(span, nullptr, span);
  if (!after || FindBeamOnSegment(span->m_slab, span->m_rib, 1))
    block.AddLine(m_x, T - h, m_x, T, m_outlineColor);
}

void CJoistDetailGenerator::DrawSupport(CRibSpan* left, CRibSpan* right, CRibSpan* span) {
  if (!span || !m_elevation) return;
  const int32_t end = left == span ? 1 : 0;
  const CBeam* beam = FindBeamOnSegment(span->m_slab, span->m_rib, end);
  if (!beam) {
    // A free end still takes a place in the list, with length 0, so that spans keep their odd
    // positions.
    AddElevationItem(JOIST_ITEM_SUPPORT, 0, 0, 0, nullptr, true);
    return;
  }
  // A beam along the rib would have no width across it: it is drawn with its own width.
  const double sine =
      std::sin(AngleDifference(beam->m_planAngle, CRibSpan::GetDirectionAngle(span)) * kJoistDetailRadians);
  // A skew beam is wider along the rib than across itself: 0.30 thick at 60 degrees to the rib
  // gives 0.30 / 0.866, about 0.346.
  const double W = std::fabs(sine) > 1e-7 ? beam->m_thickness / std::fabs(sine) : beam->m_thickness;
  double top = -kJoistFar, bottom = kJoistFar;
  for (const CRibSpan* side : {left, right}) {
    if (!side) continue;
    const double level = LevelOf(side);
    top = std::max({top, level, level - HeightOf(side)});
    bottom = std::min({bottom, level, level - HeightOf(side)});
  }
  // The ribs' own extremes are kept as the reference for the cut. With ribs from 2.68 to 3.00, a
  // beam top at 3.50 is cut at 3.30 and drawn dashed, while a beam bottom at 2.40 stays, being
  // above the limit of 2.38.
  const double T0 = top, B0 = bottom;
  top = std::max(top, beam->m_elevation);
  bottom = std::min(bottom, beam->m_elevation - beam->m_height);
  bool topCut = false, bottomCut = false;
  if (top > T0 + kJoistSupportCut) {
    top = T0 + kJoistSupportCut;
    topCut = true;
  }
  if (bottom < B0 - kJoistSupportCut) {
    bottom = B0 - kJoistSupportCut;
    bottomCut = true;
  }
  CBlock& block = *m_elevation;
  const double x = m_x;
  const auto edge = [&](double y, bool cut) {
    if (cut)
      block.AddLineEntity(x - 0.1, y, x + W + 0.1, y, m_outlineColor, "HIDDEN2");
    else
      block.AddLine(x, y, x + W, y, m_outlineColor);
  };
  edge(bottom, bottomCut);
  edge(top, topCut);
  block.AddLine(x, bottom, x, top, m_outlineColor);
  block.AddLine(x + W, bottom, x + W, top, m_outlineColor);
  m_x += W;
  // The item's length equals the step just added to m_x, which keeps the later sums of lengths in
  // agreement with the drawn elevation.
  AddElevationItem(JOIST_ITEM_SUPPORT, W, 0, 0, nullptr, false);
}

// Entries

void DrawRibbedJoistDetails(CDrawingWnd* window) { DrawRibbedJoistDetails(window, nullptr); }

// The slab system passed last becomes the generator's mode, which selects the slabs, the rib
// dimensions and the steel grades.
void DrawRibbedJoistDetails(CDrawingWnd* window, CLinkedList* drawn) {
  DrawStoreyDetailSheets<CJoistDetailGenerator>(window, IDS_RIBBED_JOIST_DETAILS_TITLE, drawn, SLAB_RIBBED);
}

void DrawWaffleJoistDetails(CDrawingWnd* window) { DrawWaffleJoistDetails(window, nullptr); }

void DrawWaffleJoistDetails(CDrawingWnd* window, CLinkedList* drawn) {
  DrawStoreyDetailSheets<CJoistDetailGenerator>(window, IDS_WAFFLE_JOIST_DETAILS_TITLE, drawn, SLAB_WAFFLE);
}

CLinkedList* CollectRibbedJoistRebars() { return MeasureStoreyDetailRebars<CJoistDetailGenerator>(SLAB_RIBBED); }
CLinkedList* CollectWaffleJoistRebars() { return MeasureStoreyDetailRebars<CJoistDetailGenerator>(SLAB_WAFFLE); }

CStructuralAction& RibbedJoistDetailAction() {
  // The action is built at the first call and lives until the program ends, so the returned
  // reference stays valid and every call gives the same object.
  static CWindowFunctionAction action(DrawRibbedJoistDetails);
  return action;
}

CStructuralAction& WaffleJoistDetailAction() {
  static CWindowFunctionAction action(DrawWaffleJoistDetails);
  return action;
}
