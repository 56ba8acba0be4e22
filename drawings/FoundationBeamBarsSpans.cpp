// The longitudinal bars of a foundation chain: loaded from below, its erection bar lies at the bottom and its straight
// bar at the top, so the joists' top and bottom routines run here upside down; and its bent-up bars rise from the
// bottom at the support zones to the top, in one group or, with the double bent-up option, in two.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/FoundationBeamBars.h"
#include "drawings/FoundationElevation.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/MemberRecords.h"
#include "model/TextItem.h"
#include "resources/drawings.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"

namespace {

using SR = CRebarRecord;

constexpr double kStripBarRadians = M_PI / 180;
constexpr double kStripCantileverShift = 0.0764;

// The tolerance grows with the value and does not fall below 1e-7: a level of 0 is compared within
// 1e-7, a level of 9 within 1e-6.
double StripTolerance(double value) { return (std::fabs(value) + 1) * 1e-7; }

// One group of equal bars as the member's record holds it. Both the count and the diameter must be
// positive for the group to be drawn or measured.
struct StripGroup {
  int32_t count = 0;
  int32_t diameter = 0;
  bool IsEmpty() const { return count <= 0 || diameter <= 0; }
};

// The record keeps a group's count in the slot right after its diameter, so the index passed here
// must be that of a diameter. Without a member the group comes back empty, and callers then skip
// it.
StripGroup StripGroupOf(const CStripFoundation* member, int32_t diameterIndex) {
  if (!member) return {};
  const auto& v = member->m_rebars.m_bars.m_values;
  return {v[static_cast<size_t>(diameterIndex) + 1], v[static_cast<size_t>(diameterIndex)]};
}

// What the routines of one chain share: its bar levels, free ends, zones and the chains hanging from it.
struct StripFrame {
  // yT and yB are the levels of the top and bottom bars, one cover inside the concrete. K is the
  // stirrup spacing in the drawing's length unit, and R is the reference height from which the
  // rows of bar shapes below the elevation are stepped down.
  double c = 0, yT = 0, yB = 0, K = 0, R = 0;
  bool startFree = false, endFree = false, cantilever = false;
  bool previousHangs = false, nextHangs = false;
  // Zs and Ze are the chain's own end zones at its start and end. Ip and In are the zones of the
  // neighbours at the ends facing this chain, and stay 0 on a side without one.
  double Zs = 0, Ze = 0, Ip = 0, In = 0;
  int32_t grade = 420;
  bool quarter = true;
};

// Each of the three drawing routines builds its own frame from the same inputs, so they agree on
// levels and rows. The member is dereferenced without a test; DrawSpanBars returns before this
// point when it is null.
StripFrame MakeStripFrame(const CFoundationElevationDrawing& state, const FoundationSpanContext& s) {
  StripFrame f;
  f.c = state.m_foundationCover;
  f.yT = s.level - f.c;
  f.yB = s.level - s.h + f.c;
  f.K = s.member->m_rebars.m_bars.m_values[SR::STIRRUP_SPACING] * 0.01;
  // A right cantilever hangs free at its end from the chain at its start; a left one the other way round.
  f.endFree = IsFoundationRightCantilever(s.member);
  f.startFree = IsFoundationLeftCantilever(s.member);
  f.cantilever = f.startFree || f.endFree;
  f.previousHangs = s.previous && IsFoundationLeftCantilever(s.previous);
  f.nextHangs = s.next && IsFoundationRightCantilever(s.next);
  f.Zs = CalcStripEndZoneLength(s.member, 0);
  f.Ze = CalcStripEndZoneLength(s.member, 1);
  f.Ip = s.previous ? CalcStripEndZoneLength(s.previous, 1) : 0;
  f.In = s.next ? CalcStripEndZoneLength(s.next, 0) : 0;
  const StripGroup bent = StripGroupOf(s.member, SR::BENT_DIAMETER);
  const bool doubleBent = s.member->HasOption(OPTION_CIFT_PILYE) && bent.count > 1;
  // The rows start two chain heights under the lower text line, and another 0.1 lower when the
  // bent-up bars come in two groups. Moving R moves the shapes of the bottom, top and bent-up bars
  // together.
  f.R = state.m_lowerTextLine - 2 * s.h - (doubleBent ? 0.1 : 0);
  f.grade = GetStripFootingSteelGrade();
  // Chooses how far bars run past a support: a quarter of the span when set, otherwise the end
  // zone plus an anchorage length. Without settings the quarter rule holds.
  f.quarter = !g_designSettings || g_designSettings->m_detailDrawing.m_anchorageQuarter != 0;
  return f;
}

// A cantilever footing shows the bars of the first span of the chain it hangs from.
StripGroup BorrowedStripGroup(const CStripFoundation* member, int32_t diameterIndex, const StripFrame& f) {
  const CStripFoundation* source = member;
  const CStripFoundation* aligned = nullptr;
  // The search starts from the supported end: a chain free at its end looks for an aligned chain
  // at its start, and the other way round. A chain that is no cantilever, or finds no aligned
  // chain or first span, falls back on its own group.
  if (f.endFree)
    aligned = GetFoundationChainStartAligned(member);
  else if (f.startFree)
    aligned = GetFoundationChainEndAligned(member);
  if (aligned) source = GetFirstFoundationSpan(aligned);
  return StripGroupOf(source ? source : member, diameterIndex);
}

// A bar at height y runs on into the neighbour only if y lies between the neighbour's own bar
// levels. With a cover of 0.05, a bottom bar at -0.95 continues into a neighbour of level 0 and
// height 1.2 (-1.15 to -0.05), but not into one of height 0.8 (-0.75 to -0.05).
bool StripLevelContinues(double y, double level, double height, double c) {
  const double tolerance = StripTolerance(y);
  return y - tolerance <= level - c && level - height + c <= y + tolerance;
}

// The angle runs counter-clockwise from the positive x axis, with y upwards. Callers pick it so
// that the hook turns back over the bar: 45 and 135 at the left and right end of a bottom bar, 315
// and 225 at those of a top bar.
void StripHook(CBlock& block, double x, double y, double degrees, double k, int32_t color) {
  block.AddLine(x, y, x + k * std::cos(degrees * kStripBarRadians), y + k * std::sin(degrees * kStripBarRadians),
                color);
}

// The text is written into the caller's buffer and that buffer is returned, so the next call with
// it overwrites the label. A group of 4 bars of diameter 16 gives 4, the sign, 16.
const char* StripLabel(char (&label)[32], const StripGroup& g, const char* sign) {
  std::snprintf(label, sizeof label, "%d%s%d", g.count, sign, g.diameter);
  return label;
}

}  // namespace

// Draws the erection bar into the elevation, then sets out the shapes of the erection and support
// bars in rows beneath it and lists each shape's item. The line block and the container must
// exist, which DrawSpanBars checks before calling.
void CFoundationBeamBars::DrawBottomBars(CFoundationElevationDrawing& state, const FoundationSpanContext& s) {
  CBlock& block = *state.m_lineBlock;
  const StripFrame f = MakeStripFrame(state, s);
  const double c = f.c, cb = f.c, yT = f.yT, yB = f.yB, h = s.h, X = s.X, L = s.L, Ws = s.Ws, We = s.We;
  const bool startOn = StripLevelContinues(yB, s.prevLevel, s.prevH, c);
  const bool endOn = StripLevelContinues(yB, s.nextLevel, s.nextH, c);
  // The reach into the neighbours, never beyond the neighbour's far end less the cover.
  const auto startReach = [&](double a) {
    // The reach is measured back from the chain's start, so it includes the support width Ws. With
    // Ws 0.5, a previous chain of 4 and a cover of 0.05, the quarter rule gives 0.5 + 1 = 1.5,
    // well inside the limit of 4.45. The anchorage length counts only when the quarter rule is
    // off.
    return std::min(f.quarter ? Ws + s.prevL / 4 : f.Ip + a + Ws, s.prevL + Ws - c);
  };
  const auto endReach = [&](double a) {
    return std::min(f.quarter ? We + s.nextL / 4 : f.In + a + We, s.nextL + We - c);
  };
  char label[32];
  const int32_t bar = state.m_barColor;

  const StripGroup erection = BorrowedStripGroup(s.member, SR::THROUGH_DIAMETER, f);
  if (!erection.IsEmpty()) {
    const double k = HookExtensionS220(erection.diameter, f.grade), a = AnchorageLengthStripFooting(erection.diameter);
    // The bar crosses both supports and stops one cover short of their outer faces. What happens
    // beyond depends on the neighbours: a further run at the same level, or a leg up to the top
    // bar's level.
    block.AddLine(X - (Ws - cb), yB, X + L + (We - cb), yB, bar);
    if (startOn) {
      const double D = startReach(a);
      block.AddLine(X - D, yB, X - Ws + cb, yB, bar);
      StripHook(block, X - D, yB, 45, k, bar);
    } else {
      // The straight bar's leg in DrawTopBars stands at the same abscissa between the same two
      // levels, so where both bars end here their legs coincide in the elevation.
      block.AddLineIfNew(X - Ws + cb, yB, X - Ws + cb, yT, bar);
      StripHook(block, X - Ws + cb, yT, 315, k, bar);
    }
    if (endOn) {
      const double E = endReach(a);
      block.AddLine(X + L + We - cb, yB, X + L + E, yB, bar);
      StripHook(block, X + L + E, yB, 135, k, bar);
    } else {
      block.AddLineIfNew(X + L + We - cb, yB, X + L + We - cb, yT, bar);
      StripHook(block, X + L + We - cb, yT, 225, k, bar);
    }
    // The stirrup mark's right line stands at X + (K + L) / 2, so the label starts 0.03 to the
    // right of it and stays clear of the mark.
    block.AddText(StripLabel(label, erection, state.m_longitudinalSign), X + (f.K + L) / 2 + 0.03, yB + 0.01,
                  state.m_smallTextHeight, "Symbol", 0, state.m_textColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  }

  // The erection bar's shape, over a chain hanging from this one as well; a cantilever shows its support group.
  {
    double x = X, l = L, ws = Ws, we = We;
    bool startEnds = !startOn, endEnds = !endOn;
    // A hanging chain is taken into the same bar: its length and the support between are added to
    // the run, and its free end has no support width. With L 5, We 0.4 and a hanging length of 1.5
    // the run counts 6.9. The bar must end there with a leg, whatever the continuity test said.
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
    StripGroup group = erection;
    // A chain free at its end has its support at the start, so its left group is shown here, and
    // the right group for one free at its start. The support bar blocks below skip these same
    // groups, so they are not listed twice.
    if (f.endFree)
      group = StripGroupOf(s.member, SR::LEFT_BOTTOM_DIAMETER);
    else if (f.startFree)
      group = StripGroupOf(s.member, SR::RIGHT_BOTTOM_DIAMETER);
    if (!group.IsEmpty()) {
      const double k = HookExtensionS220(group.diameter, f.grade), a = AnchorageLengthStripFooting(group.diameter);
      // These are the leg at the start, the run and the leg at the end. For h 1, cover 0.05,
      // supports of 0.5 and a length of 5, the legs are 0.9 and the run is 0.5 + 5 + 0.5 - 0.1 =
      // 5.9.
      double d = h - 2 * c, e = ws + l + we - 2 * cb, last = h - 2 * c;
      double ax = x - ws + cb - 0.1 - (f.cantilever ? kStripCantileverShift : 0);
      const double ay = s.alternate ? f.R - 0.1 : f.R;
      // Where the bar continues, the leg drops out and the run is lengthened. The run already
      // holds ws - cb of the support, so only the rest of the reach is added: a reach of 1.5 with
      // ws 0.5 and cb 0.05 adds 1.05. The shape's start moves left by the same amount to stay
      // under the elevation.
      if (!startEnds) {
        const double D = startReach(a);
        d = 0;
        e += D + cb - ws;
        ax += -(D + cb - ws) + 0.1;
      }
      if (!endEnds) {
        last = 0;
        e += endReach(a) + cb - we;
      }
      state.m_lineContainer->AddObject(CreateHookedBarShape(
          state.TargetWindow(), 1, 0, k, d, e, last, ax, ay, 0.1, state.m_smallTextHeight,
          StripLabel(label, group, state.m_longitudinalSign), bar, state.m_textColor, state.m_totalColor, 1, 1));
      // This kind has its first three segments summed into the length, so the -1 entries only fill
      // unused places and do not count.
      AddRebarQuantity(state, IDS_FOUNDATION_ASSEMBLY_ITEM, group.count, group.diameter, s.member, k, k,
                       {d, e, last, -1, -1}, 0, 0);
    }
  }

  // The support bars at the bottom share one row just above the erection bar's.
  double ay = s.alternate ? f.R : f.R + 0.1;
  const StripGroup left = StripGroupOf(s.member, SR::LEFT_BOTTOM_DIAMETER);
  // The left group belongs to a support at the chain's start. It is left out when a chain hangs
  // there, since that support lies within the longer erection bar, and when this chain is itself
  // free at its end.
  if (!f.endFree && !f.previousHangs && !left.IsEmpty()) {
    const double k = HookExtensionS220(left.diameter, f.grade), a = AnchorageLengthStripFooting(left.diameter);
    // The bar starts one cover inside the support's outer face and ends without a leg inside the
    // chain. With Ws 0.5, cover 0.05 and L 6, the quarter rule gives 0.45 + 1.5 = 1.95.
    double e = f.quarter ? Ws - cb + L / 4 : f.Zs + a + Ws - cb, d = h - 2 * c, ax = X - Ws + cb;
    if (s.alternate) ay += 0.0667;
    // Continuing replaces the part over the support by the whole reach, so the run becomes the
    // length inside the chain plus D, and the start moves left to X - D.
    if (startOn) {
      const double D = startReach(a);
      d = 0;
      e += cb - Ws + D;
      ax -= cb - Ws + D;
    }
    state.m_lineContainer->AddObject(CreateHookedBarShape(
        state.TargetWindow(), 1, 0, k, d, e, 0, ax, ay, 0, state.m_smallTextHeight,
        StripLabel(label, left, state.m_longitudinalSign), bar, state.m_textColor, state.m_totalColor, 1, 1));
    AddRebarQuantity(state, IDS_FOUNDATION_EXTRA_ITEM, left.count, left.diameter, s.member, k, k, {d, e, 0, -1, -1},
                     0, 0);
  }
  const StripGroup right = StripGroupOf(s.member, SR::RIGHT_BOTTOM_DIAMETER);
  // At equal levels the support is left to the next chain, whose left group has no such level
  // test; drawing both would show the support twice. A side without a chain carries a level far
  // from any real one, so the bars at the line's end pass this test.
  if (std::fabs(s.level - s.nextLevel) > StripTolerance(s.nextLevel) && !right.IsEmpty() && !f.startFree) {
    const double k = HookExtensionS220(right.diameter, f.grade), a = AnchorageLengthStripFooting(right.diameter);
    double e = f.quarter ? We - cb + L / 4 : f.Ze + a + We - cb, last = h - 2 * c;
    // The start is set back from the chain's end by the length inside the chain, so the bar ends
    // at X + L + We - cb. Continuing into the next chain lengthens it at the far end only, and the
    // start stays.
    const double ax = f.quarter ? X + 0.75 * L : X + L - (f.Ze + a);
    if (endOn) {
      last = 0;
      e += cb - We + endReach(a);
    }
    state.m_lineContainer->AddObject(CreateHookedBarShape(
        state.TargetWindow(), 1, 0, k, 0, e, last, ax, ay, 0, state.m_smallTextHeight,
        StripLabel(label, right, state.m_longitudinalSign), bar, state.m_textColor, state.m_totalColor, 1, 1));
    AddRebarQuantity(state, IDS_FOUNDATION_EXTRA_ITEM, right.count, right.diameter, s.member, k, k,
                     {0, e, last, -1, -1}, 0, 0);
  }
}

// Mirrors DrawBottomBars at the top level, with legs turning down instead of up. Where the level
// continues, the straight bar runs one anchorage length past the support instead of following the
// quarter rule.
void CFoundationBeamBars::DrawTopBars(CFoundationElevationDrawing& state, const FoundationSpanContext& s) {
  CBlock& block = *state.m_lineBlock;
  const StripFrame f = MakeStripFrame(state, s);
  const double c = f.c, cb = f.c, yT = f.yT, yB = f.yB, h = s.h, X = s.X, L = s.L, Ws = s.Ws, We = s.We;
  const bool startOn = StripLevelContinues(yT, s.prevLevel, s.prevH, c);
  const bool endOn = StripLevelContinues(yT, s.nextLevel, s.nextH, c);
  char label[32];
  const int32_t bar = state.m_barColor;
  const StripGroup leftTop = StripGroupOf(s.member, SR::LEFT_TOP_DIAMETER);
  const StripGroup rightTop = StripGroupOf(s.member, SR::RIGHT_TOP_DIAMETER);
  // Unless the settings bend it, the straight bar ends straight at a line's end with no footing beyond it and no
  // top support bars there.
  const bool bend = !g_designSettings || g_designSettings->m_detailDrawing.m_bendFoundationTopBars != 0;
  // All three conditions must hold for a straight end: bending switched off, nothing beyond the
  // line's end, and no top support group on that side. The result matters only where the bar does
  // not run on into a neighbour.
  const bool startStraight = !bend && !GetFoundationBeyondChainEnd(0, s.member) && leftTop.IsEmpty();
  const bool endStraight = !bend && !GetFoundationBeyondChainEnd(1, s.member) && rightTop.IsEmpty();

  const StripGroup straight = BorrowedStripGroup(s.member, SR::STRAIGHT_DIAMETER, f);
  const double a = straight.IsEmpty() ? 0 : AnchorageLengthStripFooting(straight.diameter);
  if (!straight.IsEmpty()) {
    const double k = HookExtensionS220(straight.diameter, f.grade);
    block.AddLine(X - (Ws - cb), yT, X + L + (We - cb), yT, bar);
    if (startOn) {
      block.AddLine(X - (a + Ws), yT, X - Ws + cb, yT, bar);
      StripHook(block, X - (a + Ws), yT, 315, k, bar);
    } else if (!startStraight) {
      block.AddLineIfNew(X - Ws + cb, yT, X - Ws + cb, yB, bar);
      StripHook(block, X - Ws + cb, yB, 45, k, bar);
    }
    if (endOn) {
      block.AddLine(X + L + We - cb, yT, X + L + We + a, yT, bar);
      StripHook(block, X + L + We + a, yT, 225, k, bar);
    } else if (!endStraight) {
      block.AddLineIfNew(X + L + We - cb, yT, X + L + We - cb, yB, bar);
      StripHook(block, X + L + We - cb, yB, 135, k, bar);
    }
    block.AddText(StripLabel(label, straight, state.m_longitudinalSign), X + (f.K + L) / 2 + 0.03, yT - 0.01,
                  state.m_smallTextHeight, "Symbol", 0, state.m_textColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
  }

  // The top bars' rows lie under the bottom bars': for h 1 and cover 0.05 this is R - 1.8 - 0.1,
  // and 0.1 lower on alternate chains, which sets runs that reach into a neighbour off from that
  // neighbour's row.
  const double row = f.R - 2 * (h - 2 * c) - 0.1 - (s.alternate ? 0.1 : 0);
  {
    double x = X, l = L, ws = Ws, we = We;
    bool startRuns = startOn || f.startFree, endRuns = endOn || f.endFree;
    bool startLeg = !startStraight, endLeg = !endStraight;
    // The run takes in the hanging chain as at the bottom, but the top bar ends at its free end
    // with neither a leg nor a further run. These settings override the continuity found above.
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
    StripGroup group = straight;
    // A cantilever level with the chain that carries it shows the top support group of that side
    // as its main bar. At a different level it keeps the borrowed straight bar.
    if (f.startFree && std::fabs(s.level - s.nextLevel) <= StripTolerance(s.level))
      group = rightTop;
    else if (f.endFree && std::fabs(s.level - s.prevLevel) <= StripTolerance(s.level))
      group = leftTop;
    if (!group.IsEmpty()) {
      const double k = HookExtensionS220(group.diameter, f.grade), ga = AnchorageLengthStripFooting(group.diameter);
      double d = startLeg ? h - 2 * c : 0, e = ws + l + we - 2 * cb, last = endLeg ? h - 2 * c : 0;
      double ax = x - ws + cb - 0.1;
      if (startRuns) {
        d = 0;
        // The support widths cancel out, leaving the cover plus one anchorage length: 0.05 + 0.6
        // adds 0.65, the distance from the cover line to X - (ga + ws).
        e += cb - ws + (ga + ws);
        ax += -(cb - ws + ga + ws) + 0.1;
      }
      if (endRuns) {
        last = 0;
        e += cb - we + (ga + we);
      }
      state.m_lineContainer->AddObject(CreateHookedBarShape(
          state.TargetWindow(), 0, 0, k, d, e, last, ax, row, 0.1, state.m_smallTextHeight,
          StripLabel(label, group, state.m_longitudinalSign), bar, state.m_textColor, state.m_totalColor, 1, 1));
      AddRebarQuantity(state, IDS_FOUNDATION_STRAIGHT_ITEM, group.count, group.diameter, s.member, k, k,
                       {d, e, last, -1, -1}, 0, 0);
    }
  }

  // The support bars at the top share one row below the straight bar's.
  double ay = row - (s.alternate ? 0.05 : 0.1) - (f.cantilever ? 0.1 : 0);
  if (!f.endFree && !f.previousHangs && !leftTop.IsEmpty()) {
    const double k = HookExtensionS220(leftTop.diameter, f.grade), a1 = AnchorageLengthStripFooting(leftTop.diameter);
    double e = Ws + a1 - cb, d = h - 2 * c;
    // The step down stays in force for the right group below, so both support groups land on the
    // same row.
    ay -= 0.1;
    if (startOn) {
      d = 0;
      e += cb - Ws + (a + Ws);
    }
    state.m_lineContainer->AddObject(CreateHookedBarShape(
        state.TargetWindow(), 0, 0, k, d, e, 0, X - Ws + cb, ay, 0, state.m_smallTextHeight,
        StripLabel(label, leftTop, state.m_longitudinalSign), bar, state.m_textColor, state.m_totalColor, 1, 1));
    AddRebarQuantity(state, IDS_FOUNDATION_EXTRA_ITEM, leftTop.count, leftTop.diameter, s.member, k, k,
                     {d, e, 0, -1, -1}, 0, 0);
  }
  // The same rule as for the bottom support bars: at equal levels the next chain's left group
  // serves this support.
  if (std::fabs(s.level - s.nextLevel) > StripTolerance(s.nextLevel) && !f.startFree && !rightTop.IsEmpty()) {
    const double k = HookExtensionS220(rightTop.diameter, f.grade);
    const double a2 = AnchorageLengthStripFooting(rightTop.diameter);
    // The bar reaches its own anchorage length into the chain, starting at X + L - a2, and ends
    // one cover inside the support's outer face.
    double e = We + a2 - cb, last = h - 2 * c;
    if (endOn) {
      last = 0;
      e += cb - We + (a + We);
    }
    state.m_lineContainer->AddObject(CreateHookedBarShape(
        state.TargetWindow(), 0, 0, k, 0, e, last, X + L - a2, ay, 0, state.m_smallTextHeight,
        StripLabel(label, rightTop, state.m_longitudinalSign), bar, state.m_textColor, state.m_totalColor, 1, 1));
    AddRebarQuantity(state, IDS_FOUNDATION_EXTRA_ITEM, rightTop.count, rightTop.diameter, s.member, k, k,
                     {0, e, last, -1, -1}, 0, 0);
  }
}

// Draws the inclined parts of the bent-up bars into the elevation and their full shapes beneath
// it. The level parts are not drawn here, as they lie on the lines of the bottom and top bars.
// Cantilevers have no bent-up bars.
void CFoundationBeamBars::DrawBentUpBars(CFoundationElevationDrawing& state, const FoundationSpanContext& s) {
  const StripFrame f = MakeStripFrame(state, s);
  const StripGroup bent = StripGroupOf(s.member, SR::BENT_DIAMETER);
  const double beta = s.member->m_bentUpAngle;
  const double sine = std::sin(beta * kStripBarRadians), tangent = std::tan(beta * kStripBarRadians);
  // A bend of 0 or 90 degrees (or beyond) has no run or no incline to divide by: no bent-up bars.
  if (f.cantilever || bent.IsEmpty() || !(beta > 1e-7 && beta < 90 - 1e-7) || !(sine > 1e-7) || !(tangent > 1e-7))
    return;
  const double c = f.c, cb = f.c, yT = f.yT, yB = f.yB, h = s.h, X = s.X, L = s.L, Ws = s.Ws, We = s.We;
  // The bar climbs between the two bar levels: g is the climb's horizontal run and incline its
  // sloping length. For h 1, cover 0.05 and 45 degrees the rise and g are both 0.9 and the incline
  // is about 1.273.
  const double rise = h - 2 * c, g = rise / tangent, incline = rise / sine;
  const double k = HookExtensionS220(bent.diameter, f.grade), a = AnchorageLengthStripFooting(bent.diameter);
  const bool twoGroups = s.member->HasOption(OPTION_CIFT_PILYE) && bent.count > 1;
  // An odd count leaves the extra bar in the first group: 5 bars split into 3 and 2. With a single
  // group the second count is 0 and its zones go unused.
  const int32_t second = twoGroups ? bent.count / 2 : 0, first = bent.count - second;
  double Zs = 0, Ze = 0, Zm = 0;
  CalcStripBentBarZones(s.member, Zs, Ze, Zm);
  // The second group bends further inside the chain.
  double Zs2 = Zs, Ze2 = Ze, Zm2 = Zm;
  if (twoGroups) PlaceStripBentBarBends(s.member, Zs2, Zs, Ze, Zm, Ze2, Zm2);

  CBlock& block = *state.m_lineBlock;
  char label[32];
  const int32_t bar = state.m_barColor;
  const double th = state.m_smallTextHeight;
  const bool startOn = StripLevelContinues(yB, s.prevLevel, s.prevH, c);
  const bool endOn = StripLevelContinues(yB, s.nextLevel, s.nextH, c);
  // Handles one group: its two inclines with labels, its shape and its item. The value lower drops
  // the shape to a further row, while allowance and shortening are only handed on to the shape and
  // do not change the listed length.
  const auto group = [&](int32_t count, double zs, double ze, double zm, double lower, double allowance,
                         double shortening) {
    const StripGroup g1{count, bent.diameter};
    StripLabel(label, g1, state.m_longitudinalSign);
    block.AddLine(X + zs, yB, X + zs + g, yT, bar);
    block.AddText(label, X + zs + g / 2, (yT + yB) / 2, th, "Symbol", beta, state.m_textColor, TEXT_ALIGN_CENTRE,
                  TEXT_ALIGN_BASELINE);
    block.OffsetLastText(0.01);
    // The end side mirrors the start: the bend lies ze before the chain's end and the incline
    // climbs back towards the middle, so its label is turned by 360 - beta.
    block.AddLine(X + L - ze, yB, X + L - ze - g, yT, bar);
    block.AddText(label, X + L - ze - g / 2, (yT + yB) / 2, th, "Symbol", 360 - beta, state.m_textColor,
                  TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
    block.OffsetLastText(0.01);

    // p and r are the level runs at the bottom, from the cover line in each support to the bend.
    // With Ws 0.5, zs 1.2 and cover 0.05, p is 1.65.
    double p = Ws + zs - cb, r = We + ze - cb, d = h - 2 * c, last = h - 2 * c, ax = X - Ws + cb;
    if (startOn) {
      // This is the reach of the bottom bars in DrawBottomBars and has to change together with it.
      // A reach of 1.5 turns the p of 1.65 into 2.7, which is zs + D1.
      const double D1 = std::min(f.quarter ? Ws + s.prevL / 4 : f.Ip + a + Ws, s.prevL + Ws - c);
      d = 0;
      p += cb - Ws + D1;
      ax -= cb - Ws + D1;
    }
    if (endOn) {
      last = 0;
      r += cb - We + std::min(f.quarter ? We + s.nextL / 4 : f.In + a + We, s.nextL + We - c);
    }
    // A hanging chain assigns its values instead of adding to them, so this and the next block
    // must follow the continuity blocks, whose results they replace. The run then goes to the free
    // end and closes with a leg.
    if (f.nextHangs) {
      r = ze + We + s.nextL - cb;
      last = h - 2 * c;
    }
    if (f.previousHangs) {
      p = zs + s.prevL + Ws - cb;
      ax = X - Ws - s.prevL + cb;
      d = h - 2 * c;
    }
    const double ay = f.R - 0.2 - lower - (s.alternate ? 0.1 : 0);
    state.m_lineContainer->AddObject(CreateBentUpBarShape(state.TargetWindow(), 1, 0, k, d, p, zm, r, last, rise,
                                                          beta, ax, ay, allowance, shortening, th, label, bar,
                                                          state.m_textColor, state.m_totalColor, 1, 1.0));
    // All five segments of this kind are summed, and the two inclines are passed apart because the
    // segments hold only the level runs and legs. With legs 0.9, runs 1.65 and a middle of 2, the
    // segments give 7.1 and two inclines of 1.273 bring it to 9.646 before the hooks.
    AddRebarQuantity(state, IDS_FOUNDATION_BENT_ITEM, count, bent.diameter, s.member, k, k, {d, p, zm, r, last},
                     incline, incline);
  };
  group(first, Zs, Ze, Zm, 0, 0.1, 0);
  if (twoGroups) group(second, Zs2, Ze2, Zm2, 0.2, 0.15, 0.1);
  // This label gives the undivided count under the top bar, whereas the labels on the inclines
  // give the count of their own group.
  StripLabel(label, bent, state.m_longitudinalSign);
  block.AddText(label, X + (f.K + L) / 2 + 0.03, s.level - c - th - 0.02, th, "Symbol", 0, state.m_textColor,
                TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
}
