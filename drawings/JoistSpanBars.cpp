// The bars of every joist span: the top, bottom, web and bent-up bars as lines of the elevation with their labels
// and hooks and again as dimensioned bar shapes in rows below it, the stirrup mark, and in a measuring run the items
// of every shape and of the stirrups.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/slabs/RibSpan.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/JoistDetail.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "foundation/LinkedList.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/TextItem.h"
#include "resources/drawings.h"
#include "structure/Slab.h"

namespace {

using R = CRebarRecord;

constexpr double kJoistBarRadians = M_PI / 180;
// The bend of the bent-up bars, degrees.
constexpr double kJoistBend = 45;
// A cantilever's erection-bar shape sits this much further left, clear of its neighbour's.
constexpr double kJoistCantileverShift = 0.0764;

// The slack grows with the size of the value: 3 gives 4e-7. It is the same formula as in
// JoistAtLeast.
double JoistTolerance(double value) { return (std::fabs(value) + 1) * 1e-7; }

// Without design settings the zone and anchorage lengths are used, not the quarter of the span.
bool AnchorageQuarter() { return g_designSettings && g_designSettings->m_detailDrawing.m_anchorageQuarter != 0; }

}  // namespace

// Expects m_items to alternate support, span, support, so spans have odd indices: seven items hold
// spans at 1, 3 and 5. An index without an item on both sides gives a context that DrawSpanBars
// rejects by its null span.
JoistSpanContext CJoistDetailGenerator::SpanContext(double x, int32_t i) const {
  JoistSpanContext s;
  const auto count = static_cast<int32_t>(m_items.size());
  if (i < 1 || i + 1 >= count) return s;
  const auto at = [&](int32_t k) -> const JoistElevationItem& { return m_items[static_cast<size_t>(k)]; };
  s.span = at(i).span;
  s.X = x;
  s.L = at(i).length;
  s.h = at(i).height;
  s.level = at(i).level;
  s.Ws = at(i - 1).length;
  s.We = at(i + 1).length;
  // The previous span is taken only if the support beyond it exists too, which needs index i - 3.
  if (i >= 3) {
    s.previous = at(i - 2).span;
    s.prevL = at(i - 2).length;
    s.prevH = at(i - 2).height;
    s.prevLevel = at(i - 2).level;
    s.suppBeforePrev = at(i - 3).length;
  }
  // The same test at the other end: with seven items, i = 3 has a next span at 5 and its far
  // support at 6, while i = 5 has none.
  if (i < count - 3) {
    s.next = at(i + 2).span;
    s.nextL = at(i + 2).length;
    s.nextH = at(i + 2).height;
    s.nextLevel = at(i + 2).level;
    s.suppAfterNext = at(i + 3).length;
  }
  // Every second span is staggered, so that the shapes of neighbours, which overlap at the
  // support, do not share a row. Index 1 gives false, 3 gives true, 5 gives false.
  s.alternate = ((i - 1) / 2) % 2 == 1;
  return s;
}

// x is the face where the span begins, after its first support. The four bar routines use both
// blocks without testing them, so the check here has to come before them.
void CJoistDetailGenerator::DrawSpanBars(double x, int32_t i) {
  const JoistSpanContext s = SpanContext(x, i);
  if (!s.span || !m_elevation || !m_outer) return;
  DrawTopBars(s);
  DrawBottomBars(s);
  DrawWebBars(s);
  DrawBentUpBars(s);
  const auto& v = s.span->m_bars.m_values;
  // The spacing is stored in centimetres: 15 becomes 0.15. The mark is centred on the span, from L
  // / 2 - K / 2 to L / 2 + K / 2, and the bar labels start 0.03 to the right of it.
  const double K = v[R::STIRRUP_SPACING] * 0.01;
  DrawStirrupMark(s.X + s.L / 2 - K / 2, s.L, K, s.level - m_cover, s.level - s.h + m_cover, v[R::STIRRUP_DIAMETER]);
}

namespace {

// What the routines of one span share: its bar levels, free ends, zones and the continuity of a level across each
// support.
struct JoistBarFrame {
  // yT and yB are the bar levels, one cover inside the rib's top and bottom. c is the cover to the
  // rib's faces and cb the cover at the far face of a support.
  double c, cb, yT, yB;
  bool startFree, endFree, cantilever;
  bool previousHangs, nextHangs;  // the neighbour has no beam at its far end
  // Zs, Ze and Zm are this span's start, end and middle zones. Ip is the end zone of the previous
  // span and In the start zone of the next, the two that border this span's supports.
  double Zs = 0, Ze = 0, Zm = 0, Ip = 0, In = 0;
};

// Each bar routine builds its own frame from the context, so they can run in any order. A missing
// neighbour leaves its flags false and its zone 0.
JoistBarFrame MakeJoistBarFrame(const JoistSpanContext& s, double c, double cb, const CLinkedList& spans) {
  JoistBarFrame f{};
  f.c = c;
  f.cb = cb;
  f.yT = s.level - c;
  f.yB = s.level - s.h + c;
  f.startFree = CRibSpan::StartHasNoBeam(s.span);
  f.endFree = CRibSpan::EndHasNoBeam(s.span);
  f.cantilever = f.startFree || f.endFree;
  f.previousHangs = s.previous && CRibSpan::StartHasNoBeam(s.previous);
  f.nextHangs = s.next && CRibSpan::EndHasNoBeam(s.next);
  CRibSpan::GetBarZones(s.span, f.Zs, f.Ze, f.Zm, spans);
  double a = 0, b = 0, m = 0;
  if (s.previous) {
    CRibSpan::GetBarZones(s.previous, a, b, m, spans);
    f.Ip = b;
  }
  if (s.next) {
    CRibSpan::GetBarZones(s.next, a, b, m, spans);
    f.In = a;
  }
  return f;
}

// Whether a bar at level y runs on straight into the neighbour of that level and depth.
bool JoistLevelContinues(double y, double level, double height, double c) {
  // The level has to lie between the neighbour's own bottom and top bar levels. A neighbour at
  // level 3.0, 0.3 deep with cover 0.02, takes bars from 2.72 to 2.98; the tolerance keeps equal
  // levels equal after rounding.
  const double tolerance = JoistTolerance(y);
  return y - tolerance <= level - c && level - height + c <= y + tolerance;
}

}  // namespace

// Draws the erection bar twice, as a line in the elevation and as a shape in m_outer, and the
// support bars as shapes only. Where the neighbour can take the bar it runs on and ends in a hook;
// elsewhere it turns down at the support.
void CJoistDetailGenerator::DrawTopBars(const JoistSpanContext& s) {
  CBlock& block = *m_elevation;
  const JoistBarFrame f = MakeJoistBarFrame(s, m_cover, m_beamCover, m_spanList);
  const double c = f.c, cb = f.cb, yT = f.yT, yB = f.yB, h = s.h, X = s.X, L = s.L, Ws = s.Ws, We = s.We;
  const bool startOn = JoistLevelContinues(yT, s.prevLevel, s.prevH, c);
  const bool endOn = JoistLevelContinues(yT, s.nextLevel, s.nextH, c);
  const double K = s.span->m_bars.m_values[R::STIRRUP_SPACING] * 0.01;
  // Both reaches are measured from this span's face, so they include the support. With a support
  // of 0.25 and a neighbour of 4.0 the quarter rule gives 1.25; otherwise it is the neighbour's
  // zone plus the anchorage plus the support.
  const bool quarter = AnchorageQuarter();
  // The reach into the neighbours of a bar of that anchorage.
  const auto startReach = [&](double a) { return quarter ? Ws + s.prevL / 4 : f.Ip + a + Ws; };
  const auto endReach = [&](double a) { return quarter ? We + s.nextL / 4 : f.In + a + We; };
  char label[32];
  // The returned text lives in the one buffer above, so the next call overwrites it.
  const auto labelOf = [&](const JoistBarGroup& g) {
    std::snprintf(label, sizeof label, "%d%s%d", g.count, m_mainSign, g.diameter);
    return label;
  };
  // Angles run anticlockwise from the right. Hooks at the start use 315 or 45 and those at the end
  // 225 or 135, so they point back towards the span.
  const auto hook = [&](double x, double y, double degrees, double k) {
    block.AddLine(x, y, x + k * std::cos(degrees * kJoistBarRadians), y + k * std::sin(degrees * kJoistBarRadians),
                  m_barColor);
  };

  // The erection bar in the elevation.
  const JoistBarGroup erection = Group(s.span, R::THROUGH_DIAMETER, true);
  if (!erection.IsEmpty()) {
    const double k = HookExtensionS220(erection.diameter, m_mainGrade), a = AnchorageLengthBeam(erection.diameter);
    // The bar stops one beam cover short of the far face of each support: with 0.25 and 0.03 it
    // goes 0.22 in. The pieces for running on start from that same point.
    block.AddLine(X - (Ws - cb), yT, X + L + (We - cb), yT, m_barColor);
    if (startOn) {
      const double D = startReach(a);
      block.AddLine(X - D, yT, X - Ws + cb, yT, m_barColor);
      hook(X - D, yT, 315, k);
    } else {
      block.AddLineIfNew(X - Ws + cb, yT, X - Ws + cb, yB, m_barColor);
      hook(X - Ws + cb, yB, 45, k);
    }
    if (endOn) {
      const double E = endReach(a);
      block.AddLine(X + L + We - cb, yT, X + L + E, yT, m_barColor);
      hook(X + L + E, yT, 225, k);
    } else {
      block.AddLineIfNew(X + L + We - cb, yT, X + L + We - cb, yB, m_barColor);
      hook(X + L + We - cb, yB, 135, k);
    }
    block.AddText(labelOf(erection), X + (K + L) / 2 + 0.03, yT - 0.01, m_textHeight, "Symbol", 0, m_textColor,
                  TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
  }

  // Its shape, over a neighbour hanging from this span as well; a cantilever shows its support group instead.
  {
    double x = X, l = L, ws = Ws, we = We;
    bool startEnds = !startOn, endEnds = !endOn;
    // The bar is carried over the cantilever to its tip. Setting we to 0 makes the cover count
    // from the tip, and the end must turn down there: L 4.0, We 0.25 and nextL 1.2 give l = 5.45.
    if (f.nextHangs) {
      l += We + s.nextL;
      we = 0;
      endEnds = true;
    }
    if (f.previousHangs) {
      x -= s.prevL + Ws;
      l += s.prevL + Ws;
      ws = 0;
      startEnds = true;
    }
    JoistBarGroup group = erection;
    // A cantilever free at its end is held at its start, so its support bars are the left group,
    // and the other way round for a free start.
    if (f.endFree)
      group = Group(s.span, R::LEFT_TOP_DIAMETER, false);
    else if (f.startFree)
      group = Group(s.span, R::RIGHT_TOP_DIAMETER, false);
    if (!group.IsEmpty()) {
      const double k = HookExtensionS220(group.diameter, m_mainGrade), a = AnchorageLengthBeam(group.diameter);
      // d is the leg at the start, e the level length and last the leg at the end. A leg becomes 0
      // below where the bar runs on.
      double d = h - 2 * c, e = ws + l + we - 2 * cb, last = h - 2 * c;
      double ax = x - ws + cb - 0.1 - (f.cantilever ? kJoistCantileverShift : 0);
      const double ay = s.alternate ? m_shapeTop - 0.1 : m_shapeTop;
      if (!startEnds) {
        const double D = startReach(a);
        d = 0;
        e += D + cb - ws;
        // With the 0.1 offset taken back, this leaves the shape starting at x - D, apart from the
        // cantilever shift, right under the end of the bar in the elevation.
        ax += -(D + cb - ws) + 0.1;
      }
      if (!endEnds) {
        last = 0;
        e += endReach(a) + cb - we;
      }
      m_outer->AddObject(CreateHookedBarShape(TargetWindow(), 0, 0, k, d, e, last, ax, ay, 0.1, m_textHeight,
                                              labelOf(group), m_barColor, m_textColor, m_totalColor, 1, 1));
      // The quantity is taken from the very lengths drawn, so shape and list agree. Entries of -1
      // are segments this bar does not have.
      AddRebarQuantity(IDS_JOIST_ASSEMBLY_ITEM, group.count, group.diameter, s.span, k, k, {d, e, last, -1, -1}, 0,
                       0);
    }
  }

  // The support bars on top share one row just above the erection bar's.
  double ay = s.alternate ? m_shapeTop : m_shapeTop + 0.1;
  const JoistBarGroup left = Group(s.span, R::LEFT_TOP_DIAMETER, false);
  // Left out where a cantilever is involved: its own shape above has already used this group, and
  // a hanging previous span brings its own support bars across this support.
  if (!f.endFree && !f.previousHangs && !left.IsEmpty()) {
    const double k = HookExtensionS220(left.diameter, m_mainGrade), a = AnchorageLengthBeam(left.diameter);
    // From the cover in the support to a quarter of the span, or to the zone plus the anchorage.
    // With Ws 0.25, cb 0.03 and L 4.0 the quarter rule gives 1.22.
    double e = quarter ? Ws - cb + L / 4 : f.Zs + a + Ws - cb, d = h - 2 * c, ax = X - Ws + cb;
    // ay is shared, so this lift moves the right-hand bars of the span as well.
    if (s.alternate) ay += 0.0667;
    if (startOn) {
      const double D = startReach(a);
      d = 0;
      // Replaces the part inside the support by the full reach D. In the example above, D = 1.25
      // makes e 2.25 and the shape starts at X - D.
      e += cb - Ws + D;
      ax -= cb - Ws + D;
    }
    m_outer->AddObject(CreateHookedBarShape(TargetWindow(), 0, 0, k, d, e, 0, ax, ay, 0, m_textHeight, labelOf(left),
                                            m_barColor, m_textColor, m_totalColor, 1, 1));
    AddRebarQuantity(IDS_JOIST_EXTRA_ITEM, left.count, left.diameter, s.span, k, k, {d, e, 0, -1, -1}, 0, 0);
  }
  const JoistBarGroup right = Group(s.span, R::RIGHT_TOP_DIAMETER, false);
  // Where the next span has the same level, its own left bars reach back over this support, so
  // drawing these too would show and count the support steel twice.
  if (std::fabs(s.level - s.nextLevel) > JoistTolerance(s.nextLevel) && !right.IsEmpty() && !f.startFree) {
    const double k = HookExtensionS220(right.diameter, m_mainGrade), a = AnchorageLengthBeam(right.diameter);
    double e = quarter ? We - cb + L / 4 : f.Ze + a + We - cb, last = h - 2 * c;
    // The shape starts inside the span, at the point where the bars begin: with the quarter rule
    // and L 4.0, at X + 3.0.
    const double ax = quarter ? X + 0.75 * L : X + L - (f.Ze + a);
    if (endOn) {
      last = 0;
      e += cb - We + endReach(a);
    }
    m_outer->AddObject(CreateHookedBarShape(TargetWindow(), 0, 0, k, 0, e, last, ax, ay, 0, m_textHeight,
                                            labelOf(right), m_barColor, m_textColor, m_totalColor, 1, 1));
    AddRebarQuantity(IDS_JOIST_EXTRA_ITEM, right.count, right.diameter, s.span, k, k, {0, e, last, -1, -1}, 0, 0);
  }
}

// The counterpart of DrawTopBars at the lower level: legs turn up, hooks on a bar that runs on
// point up and those on top of a leg point down. The reach is always the anchorage past the
// support; the quarter rule plays no part.
void CJoistDetailGenerator::DrawBottomBars(const JoistSpanContext& s) {
  CBlock& block = *m_elevation;
  const JoistBarFrame f = MakeJoistBarFrame(s, m_cover, m_beamCover, m_spanList);
  const double c = f.c, cb = f.cb, yT = f.yT, yB = f.yB, h = s.h, X = s.X, L = s.L, Ws = s.Ws, We = s.We;
  const bool startOn = JoistLevelContinues(yB, s.prevLevel, s.prevH, c);
  const bool endOn = JoistLevelContinues(yB, s.nextLevel, s.nextH, c);
  const double K = s.span->m_bars.m_values[R::STIRRUP_SPACING] * 0.01;
  char label[32];
  const auto labelOf = [&](const JoistBarGroup& g) {
    std::snprintf(label, sizeof label, "%d%s%d", g.count, m_mainSign, g.diameter);
    return label;
  };
  const auto hook = [&](double x, double y, double degrees, double k) {
    block.AddLine(x, y, x + k * std::cos(degrees * kJoistBarRadians), y + k * std::sin(degrees * kJoistBarRadians),
                  m_barColor);
  };

  const JoistBarGroup straight = Group(s.span, R::STRAIGHT_DIAMETER, true);
  const double a = straight.IsEmpty() ? 0 : AnchorageLengthBeam(straight.diameter);
  if (!straight.IsEmpty()) {
    const double k = HookExtensionS220(straight.diameter, m_mainGrade);
    block.AddLine(X - (Ws - cb), yB, X + L + (We - cb), yB, m_barColor);
    // The neighbour must take this lower level, which a step in the underside prevents even when
    // the tops are flush.
    if (startOn) {
      block.AddLine(X - (a + Ws), yB, X - Ws + cb, yB, m_barColor);
      hook(X - (a + Ws), yB, 45, k);
    } else {
      block.AddLineIfNew(X - Ws + cb, yB, X - Ws + cb, yT, m_barColor);
      hook(X - Ws + cb, yT, 315, k);
    }
    if (endOn) {
      block.AddLine(X + L + We - cb, yB, X + L + We + a, yB, m_barColor);
      hook(X + L + We + a, yB, 135, k);
    } else {
      block.AddLineIfNew(X + L + We - cb, yB, X + L + We - cb, yT, m_barColor);
      hook(X + L + We - cb, yT, 225, k);
    }
    block.AddText(labelOf(straight), X + (K + L) / 2 + 0.03, yB + 0.01, m_textHeight, "Symbol", 0, m_textColor,
                  TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  }

  // The straight bar's shape; a free end counts as running on, an end over a hanging neighbour as ending.
  const double row = m_shapeTop - 2 * (h - 2 * c) - 0.1 - (s.alternate ? 0.1 : 0);
  {
    double x = X, l = L, ws = Ws, we = We;
    bool startRuns = startOn || f.startFree, endRuns = endOn || f.endFree;
    bool startLeg = true, endLeg = true;
    // Over a hanging neighbour the bar goes on to the tip and stops there flat, with neither a leg
    // nor an anchorage length, which is why both flags are cleared.
    if (f.nextHangs) {
      l += We + s.nextL;
      we = 0;
      endRuns = false;
      endLeg = false;
    }
    if (f.previousHangs) {
      x -= s.prevL + Ws;
      l += s.prevL + Ws;
      ws = 0;
      startRuns = false;
      startLeg = false;
    }
    JoistBarGroup group = straight;
    const double bottom = s.level - s.h;
    // A cantilever whose underside is flush with its neighbour's takes its own support group, from
    // the side where it is held. With a step between them it keeps the straight group, which Group
    // reads from the neighbour.
    if (f.startFree && std::fabs(bottom - (s.nextLevel - s.nextH)) <= JoistTolerance(bottom))
      group = Group(s.span, R::RIGHT_BOTTOM_DIAMETER, false);
    else if (f.endFree && std::fabs(bottom - (s.prevLevel - s.prevH)) <= JoistTolerance(bottom))
      group = Group(s.span, R::LEFT_BOTTOM_DIAMETER, false);
    if (!group.IsEmpty()) {
      const double k = HookExtensionS220(group.diameter, m_mainGrade), ga = AnchorageLengthBeam(group.diameter);
      double d = startLeg ? h - 2 * c : 0, e = ws + l + we - 2 * cb, last = endLeg ? h - 2 * c : 0;
      double ax = x - ws + cb - 0.1;
      if (startRuns) {
        d = 0;
        // The cover inside the support is given back and the anchorage beyond it added. With cb
        // 0.03 and ga 0.5, e grows by 0.53 and the shape starts ga + ws before x.
        e += cb - ws + (ga + ws);
        ax += -(cb - ws + ga + ws) + 0.1;
      }
      if (endRuns) {
        last = 0;
        e += cb - we + (ga + we);
      }
      m_outer->AddObject(CreateHookedBarShape(TargetWindow(), 1, 0, k, d, e, last, ax, row, 0.1, m_textHeight,
                                              labelOf(group), m_barColor, m_textColor, m_totalColor, 1, 1));
      AddRebarQuantity(IDS_JOIST_STRAIGHT_ITEM, group.count, group.diameter, s.span, k, k, {d, e, last, -1, -1}, 0,
                       0);
    }
  }

  // The support bars at the bottom share one row below the straight bar's.
  double ay = row - (s.alternate ? 0.05 : 0.1) - (f.cantilever ? 0.1 : 0);
  const JoistBarGroup left = Group(s.span, R::LEFT_BOTTOM_DIAMETER, false);
  if (!f.endFree && !f.previousHangs && !left.IsEmpty()) {
    const double k = HookExtensionS220(left.diameter, m_mainGrade), a1 = AnchorageLengthBeam(left.diameter);
    // From the cover in the support to one anchorage length into the span. Ws 0.25, a1 0.5 and cb
    // 0.03 give 0.72.
    double e = Ws + a1 - cb, d = h - 2 * c;
    // Lowers the shared row for the right-hand bars too, but only when there are left ones.
    ay -= 0.1;
    if (startOn) {
      d = 0;
      e += cb - Ws + (a + Ws);
    }
    m_outer->AddObject(CreateHookedBarShape(TargetWindow(), 1, 0, k, d, e, 0, X - Ws + cb, ay, 0, m_textHeight,
                                            labelOf(left), m_barColor, m_textColor, m_totalColor, 1, 1));
    AddRebarQuantity(IDS_JOIST_EXTRA_ITEM, left.count, left.diameter, s.span, k, k, {d, e, 0, -1, -1}, 0, 0);
  }
  const JoistBarGroup right = Group(s.span, R::RIGHT_BOTTOM_DIAMETER, false);
  // The same level test as for the top bars, made on the tops of the two ribs and not on their
  // undersides.
  if (std::fabs(s.level - s.nextLevel) > JoistTolerance(s.nextLevel) && !f.startFree && !right.IsEmpty()) {
    const double k = HookExtensionS220(right.diameter, m_mainGrade), a2 = AnchorageLengthBeam(right.diameter);
    double e = We + a2 - cb, last = h - 2 * c;
    if (endOn) {
      last = 0;
      e += cb - We + (a + We);
    }
    m_outer->AddObject(CreateHookedBarShape(TargetWindow(), 1, 0, k, 0, e, last, X + L - a2, ay, 0, m_textHeight,
                                            labelOf(right), m_barColor, m_textColor, m_totalColor, 1, 1));
    AddRebarQuantity(IDS_JOIST_EXTRA_ITEM, right.count, right.diameter, s.span, k, k, {0, e, last, -1, -1}, 0, 0);
  }
}

// Draws two 10 mm bars per level in the elevation, but one shape and one quantity for them all, as
// every level has the same length. Cantilevers draw none, since the bars of the span they hang
// from run over them.
void CJoistDetailGenerator::DrawWebBars(const JoistSpanContext& s) {
  const JoistBarFrame f = MakeJoistBarFrame(s, m_cover, m_beamCover, m_spanList);
  const double Hw = m_webBarHeight, h = s.h, c = m_cover, cb = m_beamCover, X = s.X, L = s.L;
  // The test on Hw comes before the division by it below.
  if (f.cantilever || Hw <= 0 || h < Hw - JoistTolerance(Hw)) return;
  double Es = s.Ws - cb, Ee = s.We - cb;
  // Runs over the hanging span and the item at its far end, stopping one cover short of the tip.
  if (f.previousHangs) Es = s.prevL + s.Ws - c + s.suppBeforePrev;
  if (f.nextHangs) Ee = s.We + s.nextL - c + s.suppAfterNext;
  // The limit is applied before the cast, so a tiny Hw cannot overflow the integer. The count and
  // the spacing follow the same rule as in DrawSection, so change both together.
  const auto w = static_cast<int32_t>(std::min(1000.0, std::floor(h / Hw)));
  const double dy = h / (w + 1), k = HookExtensionS220(10, m_mainGrade), q = 0.7071 * k;
  const double K = s.span->m_bars.m_values[R::STIRRUP_SPACING] * 0.01;
  char label[32];
  std::snprintf(label, sizeof label, "%d%s%d", 2, m_mainSign, 10);
  CBlock& block = *m_elevation;
  for (int32_t i = 1; i <= w; ++i) {
    const double y = s.level - i * dy;
    block.AddLine(X - Es, y, X + L + Ee, y, m_barColor);
    block.AddText(label, X + (K + L) / 2 + 0.03, y + 0.01, m_textHeight, "Symbol", 0, m_textColor, TEXT_ALIGN_LEFT,
                  TEXT_ALIGN_BASELINE);
    // The hooks turn down and back towards the span at 45 degrees; q is the hook's share in each
    // direction.
    block.AddLine(X - Es, y, X - Es + q, y - q, m_barColor);
    block.AddLine(X + L + Ee, y, X + L + Ee - q, y - q, m_barColor);
  }
  // Both faces of the rib are counted: two levels give 4 bars.
  std::snprintf(label, sizeof label, "%d%s%d", 2 * w, m_mainSign, 10);
  const double main = Es + L + Ee;
  const double ay = m_shapeTop - 2 * (h - 2 * c) - (s.alternate ? 0.1 : 0);
  m_outer->AddObject(CreateHookedBarShape(TargetWindow(), 1, 0, k, 0, main, 0, X - Es - 0.1, ay, 0.1, m_textHeight,
                                          label, m_barColor, m_textColor, m_totalColor, 1, 1));
  // The whole length is in the first segment, and AddRebarQuantity reads only that one for this
  // kind.
  AddRebarQuantity(IDS_JOIST_WEB_ITEM, 2 * w, 10, s.span, k, k, {main, -1, -1, -1, -1}, 0, 0);
}

// The bar lies on top over the supports, comes down at 45 degrees behind the start zone, runs
// along the bottom for the middle zone and rises again before the end zone. Only the inclines are
// drawn in the elevation, as the level parts lie at the heights of the erection and straight bars.
void CJoistDetailGenerator::DrawBentUpBars(const JoistSpanContext& s) {
  const JoistBarFrame f = MakeJoistBarFrame(s, m_cover, m_beamCover, m_spanList);
  const JoistBarGroup bent = Group(s.span, R::BENT_DIAMETER, false);
  if (f.cantilever || bent.IsEmpty()) return;
  const double c = f.c, cb = f.cb, yT = f.yT, yB = f.yB, h = s.h, X = s.X, L = s.L, Ws = s.Ws, We = s.We;
  // g is the length of an incline along the span. At 45 degrees it equals the rise: h 0.3 and c
  // 0.02 give 0.26 for both.
  const double rise = h - 2 * c, g = rise / std::tan(kJoistBend * kJoistBarRadians);
  const double K = s.span->m_bars.m_values[R::STIRRUP_SPACING] * 0.01;
  const double k = HookExtensionS220(bent.diameter, m_mainGrade), a = AnchorageLengthBeam(bent.diameter);
  const bool quarter = AnchorageQuarter();
  char label[32];
  std::snprintf(label, sizeof label, "%d%s%d", bent.count, m_mainSign, bent.diameter);

  CBlock& block = *m_elevation;
  block.AddLine(X + f.Zs, yT, X + f.Zs + g, yB, m_barColor);
  block.AddLine(X + L - f.Ze, yT, X + L - f.Ze - g, yB, m_barColor);
  // The text is turned by 315 degrees to follow the falling incline; the rising one uses 45.
  block.AddText(label, X + f.Zs + g / 2, (yT + yB) / 2, m_textHeight, "Symbol", 315, m_textColor, TEXT_ALIGN_CENTRE,
                TEXT_ALIGN_BASELINE);
  block.OffsetLastText(0.01);
  block.AddText(label, X + L - f.Ze - g / 2, (yT + yB) / 2, m_textHeight, "Symbol", 45, m_textColor,
                TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
  block.OffsetLastText(0.01);
  // One text height above the straight bars' label, with 0.01 to spare, so that the two do not
  // overlap.
  block.AddText(label, X + (K + L) / 2 + 0.03, s.level - h + c + m_textHeight + 0.02, m_textHeight, "Symbol", 0,
                m_textColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);

  // In the order of the bar: d is the start leg, p the top length up to the first bend, r the top
  // length after the last bend and last the end leg. Ws 0.25, Zs 0.8 and cb 0.03 give p = 1.02.
  double p = Ws + f.Zs - cb, r = We + f.Ze - cb, d = h - 2 * c, last = h - 2 * c, ax = X - Ws + cb;
  if (JoistLevelContinues(yT, s.prevLevel, s.prevH, c)) {
    const double D1 = quarter ? Ws + s.prevL / 4 : f.Ip + a + Ws;
    d = 0;
    p += cb - Ws + D1;
    ax -= cb - Ws + D1;
  }
  if (JoistLevelContinues(yT, s.nextLevel, s.nextH, c)) {
    last = 0;
    r += cb - We + (quarter ? We + s.nextL / 4 : f.In + a + We);
  }
  // The cases of a hanging neighbour come after those for running on because they overwrite the
  // lengths in full: the bar goes to the tip of the cantilever and turns down there.
  if (f.nextHangs) {
    r = f.Ze + We + s.nextL - cb;
    last = h - 2 * c;
  }
  if (f.previousHangs) {
    p = f.Zs + s.prevL + Ws - cb;
    ax = X - Ws - s.prevL + cb;
    d = h - 2 * c;
  }
  const double ay = m_shapeTop - 0.2 - (s.alternate ? 0.1 : 0);
  m_outer->AddObject(CreateBentUpBarShape(TargetWindow(), 0, 0, k, d, p, f.Zm, r, last, rise, kJoistBend, ax, ay, 0.1,
                                          0, m_textHeight, label, m_barColor, m_textColor, m_totalColor, 1, 1.0));
  // The sloping length itself, longer than g: a rise of 0.26 gives 0.368. Both inclines are equal,
  // so it is passed twice.
  const double incline = rise / std::sin(kJoistBend * kJoistBarRadians);
  AddRebarQuantity(IDS_JOIST_BENT_ITEM, bent.count, bent.diameter, s.span, k, k, {d, p, f.Zm, r, last}, incline,
                   incline);
}

// Shows two adjacent stirrups K apart from x0, their spacing in centimetres between them and the
// number over the whole span to their left. L is the span's length and serves only for that
// number.
void CJoistDetailGenerator::DrawStirrupMark(double x0, double L, double K, double yTop, double yBottom,
                                            int32_t diameter) {
  // Without a spacing there is nothing to count the stirrups by.
  if (!m_elevation || !(K > 0)) return;
  CBlock& block = *m_elevation;
  block.AddLine(x0, yTop, x0, yBottom, m_barColor);
  block.AddLine(x0 + K, yTop, x0 + K, yBottom, m_barColor);
  const double y = yTop - 0.1;
  block.AddLine(x0, y, x0 + K, y, m_dimensionColor);
  block.AddCircle(x0, y, 0.01, m_dimensionColor);
  block.AddCircle(x0 + K, y, 0.01, m_dimensionColor);
  char text[48];
  std::snprintf(text, sizeof text, "%ld", std::lround(K * 100));
  block.AddText(text, x0 + K / 2, y, m_textHeight, "Times New Roman", 0, m_textColor, TEXT_ALIGN_CENTRE,
                TEXT_ALIGN_BASELINE);
  // Rounded to the nearest whole number: 4.0 at 0.15 is 26.7 and gives 27. AddStirrupQuantity
  // rounds the same way, so the list agrees with the sheet.
  std::snprintf(text, sizeof text, "%ld%s%d", std::lround(L / K), m_stirrupSign, diameter);
  block.AddText(text, x0 - 0.02, y, m_textHeight, "Symbol", 0, m_textColor, TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE);
}

// Lists the stirrups of one span, with the sizes that DrawSection gives their shape. Does nothing
// outside a measuring run, when m_results is null.
void CJoistDetailGenerator::AddStirrupQuantity(const CRibSpan* span, double L) {
  if (!span || !m_results) return;
  const auto& v = span->m_bars.m_values;
  const double t = v[R::STIRRUP_SPACING] * 0.01;
  // Without a spacing there is nothing to count the stirrups by.
  if (!(t > 0)) return;
  const double W = WidthOf(span), h = HeightOf(span), c = m_cover;
  const int32_t n = W >= m_doubleStirrupWidth - JoistTolerance(m_doubleStirrupWidth) ? 2 : 1;
  // The places the stirrup mark counts over the span at the one spacing the rib is designed with, as many stirrups
  // a place as the section draws: the sheet shows no closer end zones, and the steel ordered is the steel drawn.
  const auto count = static_cast<int32_t>(n * std::clamp(std::round(L / t), 0.0, 1e8));
  const double b = n == 2 ? 2 * (W - 2 * c) / 3 - 2 * c : W - 2 * c, a = h - 2 * c;
  const double hook = StirrupHookLength(v[R::STIRRUP_DIAMETER], m_stirrupGrade);
  // The four sides in order round the stirrup, width and height by turns; the fifth segment is
  // unused.
  AddRebarQuantity(IDS_JOIST_STIRRUP_ITEM, count, v[R::STIRRUP_DIAMETER], span, hook, hook, {b, a, b, a, -1}, 0, 0);
}

// The one way by which the bars of this class's spans reach the results. The drawing routines call
// it every time and rely on the first test to make it do nothing when only drawing.
void CJoistDetailGenerator::AddRebarQuantity(int32_t barKind, int32_t count, int32_t diameter, const CRibSpan* span,
                                             double hookA, double hookB, const RebarSegments& segments, double m,
                                             double o) {
  if (!m_results || !span || !span->m_slab) return;
  const CSlab& slab = *span->m_slab;
  // Each typical rib stands for as many ribs as its own count says, so that two typical ribs of a ribbed slab's one
  // direction share its ribs instead of both counting all of them.
  const int32_t index = TypicalOf(span);
  // The slab keeps separate counts for waffle and ribbed slabs, so the mode decides which is read.
  // Both are indexed by the typical rib this span belongs to.
  const int32_t typical = m_mode == SLAB_WAFFLE ? slab.m_waffleTypicalCount[index] : slab.m_ribTypicalCount[index];
  // The kinds' lengths: the hooks and as many segments as the bar has, and the two inclines of a bent-up bar.
  int32_t used = 3;
  // The number must stop before the first -1 in the segments, or each such entry would shorten the
  // bar by a metre. A new kind of bar with other than three segments needs its line here.
  if (barKind == IDS_JOIST_STIRRUP_ITEM) used = 4;
  if (barKind == IDS_JOIST_BENT_ITEM) used = 5;
  if (barKind == IDS_JOIST_WEB_ITEM) used = 1;
  double length = 2 * hookA + 2 * hookB;
  for (int32_t i = 0; i < used; ++i) length += segments[static_cast<size_t>(i)];
  // The inclines are not among the segments, so they are added here for the bent-up bars; the
  // other kinds pass 0.
  if (barKind == IDS_JOIST_BENT_ITEM) length += m + o;
  // Bars of one rib times the ribs it stands for: 3 bars in a typical rib that counts for 4 are
  // listed as 12.
  AddRebarItem(*m_results, slab.GetHandle(), barKind, length, diameter, count * typical, hookA, hookB, segments);
}
