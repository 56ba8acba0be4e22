// The bars of slab and raft strips against spacings worked by hand: the span with its doubled limits for
// alternating bent-up bars and its fallbacks, the supports with the steel the span bars carry over them, and the
// sharing with the strip across a support.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "design/Bars.h"
#include "model/DesignSettings.h"
#include "structure/Slab.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

// Places and zones of a strip record.
constexpr int32_t kStart = 0, kSpan = 2;
constexpr int32_t kStartZone = 0, kSpanZone = 2, kEndZone = 4;

// A strip over the slab above a beam along y = 0, starting at the beam; across the beam the slab below carries a
// strip on the same line ending at the beam. Slabs 14 cm thick, working shape 1 (minimum ratio 0.0025).
class SlabStripBars : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    CBeam* beam = AddBeam({0, 0}, {5, 0});
    CBeam* edge = AddBeam({0, 4.25}, {5, 4.25});
    above_ = AddSlab(SLAB_TYPE_FLOOR, {{0, 0.125}, {5, 0.125}, {5, 4.125}, {0, 4.125}}, {beam, edge});
    // The slab below rests on a beam of its own at its far edge, so that the strip leads on from it.
    CBeam* low = AddBeam({0, -4.25}, {5, -4.25});
    below_ = AddSlab(SLAB_TYPE_FLOOR, {{0, -4}, {5, -4}, {5, -0.125}, {0, -0.125}}, {beam, low});
    Regenerate();
    for (CSlab* slab : {above_, below_}) slab->m_thickness = 0.14;
    below_->m_strips.push_back(Strip({2.5, -4}, {2.5, -0.125}));
    above_->m_strips.push_back(Strip({2.5, 0.125}, {2.5, 4.125}));
    for (CSlab* slab : {above_, below_}) slab->m_strips.back().SetWorkingShape(1);
  }
  CSlabStrip& Up() { return above_->m_strips.back(); }
  CSlabStrip& Down() { return below_->m_strips.back(); }
  static void SetZone(CSlabStrip& strip, int32_t zone, int32_t diameter, int32_t spacing) {
    strip.SetBarField(zone, diameter);
    strip.SetBarField(zone + 1, spacing);
  }
  static void ExpectZone(const CSlabStrip& strip, int32_t zone, int32_t diameter, int32_t spacing, const char* what) {
    EXPECT_EQ(diameter, strip.GetBarField(zone)) << what;
    EXPECT_EQ(spacing, strip.GetBarField(zone + 1)) << what;
  }
  // The minimum of working shape 1: 0.0025 of the depth less the cover, per metre.
  static double Minimum() { return 0.0025 * (14 - 1.5) * 100; }
  CSlab* above_ = nullptr;
  CSlab* below_ = nullptr;
};

}  // namespace

TEST_F(SlabStripBars, TheSpanTakesTheFirstDiameterWithinTheLimitsDoubledForBentUpBars) {
  struct Case {
    const char* what;
    int32_t layout;
    double steel;
    std::initializer_list<int32_t> row;
    int32_t diameter, spacing;
  };
  // Limits 10 to 20 cm and 1.5 x 14 = 21 cm; with bent-up bars 20 to 40 and 42, two bars a step.
  const Case cases[] = {
      // 100 / (3.93 / (2 x 0.785)) = 39.97.
      {"bent-up pairs", 0, 3.93, {10}, 10, 39},
      {"straight bars", 1, 3.93, {10}, 10, 19},
      // 8 mm: 12.8 cm.
      {"the first diameter that fits", 1, 3.93, {8, 10, 12}, 8, 12},
      // The minimum 3.125 raises 2.0: 10 mm every 25.1 cm is too far apart; the fallbacks.
      {"too far apart", 1, 2.0, {10, 12}, 10, 20},
      {"too far apart, bent-up pairs", 0, 2.0, {10, 12}, 10, 40},
      {"no diameter enabled", 1, 3.93, {}, 0, 0},
      {"top straight bars", 3, 3.93, {10}, 10, 19},
  };
  for (const Case& c : cases) {
    g_designSettings->m_slab.m_bars.SetOnly(c.row);
    CSlabStrip& strip = Up();
    strip.SetBarType(c.layout);
    strip.SetMoment(kSpan, -0.3);
    strip.SetSteel(kSpan, c.steel);
    SetZone(strip, kSpanZone, 99, 99);
    SelectSlabStripSpanBars(*above_, strip);
    EXPECT_DOUBLE_EQ(std::max(c.steel, Minimum()), strip.GetRequiredSteel(kSpan)) << c.what;
    ExpectZone(strip, kSpanZone, c.diameter, c.spacing, c.what);
  }
}

TEST_F(SlabStripBars, ACantileverHasNoSpanBarsAndASaggingTopStripShowsNoComputedSpanSteel) {
  g_designSettings->m_slab.m_bars.SetOnly({10});
  CSlabStrip& strip = Up();
  strip.SetBarType(2);
  strip.SetMoment(kSpan, 0.4);
  strip.SetSteel(kSpan, 3.93);
  SelectSlabStripSpanBars(*above_, strip);
  EXPECT_EQ(0, strip.GetRequiredSteel(kSpan));
  EXPECT_EQ(0, strip.GetSteel(kSpan));
  ExpectZone(strip, kSpanZone, 0, 0, "cantilever");
  // Top bars under a sagging moment: the bars follow the steel computed for it, the record shows none.
  strip.SetBarType(3);
  strip.SetSteel(kSpan, 3.93);
  SelectSlabStripSpanBars(*above_, strip);
  EXPECT_EQ(0, strip.GetSteel(kSpan));
  EXPECT_DOUBLE_EQ(3.93, strip.GetRequiredSteel(kSpan));
  ExpectZone(strip, kSpanZone, 10, 19, "top bars");
}

TEST_F(SlabStripBars, ASupportTakesTheLargestQualifyingDiameterForWhatTheSpanBarsLeave) {
  g_designSettings->m_slab.m_bars.SetOnly({8, 10, 12, 14, 16, 18});
  struct Case {
    const char* what;
    double moment;
    int32_t layout;
    double span;  // required span steel, half of which runs over the support unless the layout is 1
    int32_t diameter, spacing;
  };
  // 5.0 cm2 asked: 8 mm every 10.05, 10 mm every 15.7, 12 mm every 22.6 (beyond 20): 10 mm at 15.
  const Case cases[] = {
      {"bottom bars carry nothing over", -0.5, 1, 8.0, 10, 15},
      {"not hogging", -0.005, 1, 8.0, 0, 0},
      // 5.0 - 8.0 / 2 leaves 1.0: 8 mm every 50 cm is too far apart; the thinnest at 20.
      {"top bars carry half their steel over", -0.5, 3, 8.0, 8, 20},
      {"half the span steel covers the support", -0.5, 3, 10.0, 0, 0},
  };
  for (const Case& c : cases) {
    CSlabStrip& strip = Up();
    strip.SetBarType(c.layout);
    strip.SetMoment(kStart, c.moment);
    strip.SetRequiredSteel(kStart, 5.0);
    strip.SetRequiredSteel(kSpan, c.span);
    SetZone(strip, kStartZone, 0, 0);
    if (c.moment > -0.01) SetZone(strip, kStartZone, 99, 99);
    SetZone(Down(), kEndZone, 0, 0);
    SelectSlabStripStartBars(*above_, strip);
    ExpectZone(strip, kStartZone, c.diameter, c.spacing, c.what);
    // What the strip chose, the strip across takes when it had none.
    ExpectZone(Down(), kEndZone, c.diameter, c.spacing, c.what);
  }
}

TEST_F(SlabStripBars, TheStripAcrossAtTheSlabsLevelSharesTheBarsAndAddsItsOwnOverTheSupport) {
  g_designSettings->m_slab.m_bars.SetOnly({8, 10, 12, 14, 16, 18});
  struct Case {
    const char* what;
    double levelBelow;
    int32_t acrossLayout;
    int32_t acrossDiameter, acrossSpacing;  // the end bars across
    int32_t ownDiameter, ownSpacing;        // the start bars here afterwards
    int32_t acrossAfterDiameter, acrossAfterSpacing;
  };
  // This strip asks 5.0 with bottom bars: 10 mm at 15 (0.0524 cm2 per cm). Across, top bars of 6.0 cm2 span steel
  // leave 5.0 - 3.0 = 2.0, which only the thinnest at 20 gives.
  const Case cases[] = {
      {"the thinner across takes these", 0, 1, 8, 20, 10, 15, 10, 15},
      {"these take the thicker across", 0, 1, 12, 10, 12, 10, 12, 10},
      {"equal: these take the others'", 0, 1, 10, 15, 10, 15, 10, 15},
      {"the top bars across count", 0, 3, 0, 0, 8, 20, 8, 20},
      {"another level: nothing counts, nothing shared", 0.5, 3, 12, 10, 10, 15, 12, 10},
  };
  for (const Case& c : cases) {
    below_->m_elevation = c.levelBelow;
    CSlabStrip& strip = Up();
    strip.SetBarType(1);
    strip.SetMoment(kStart, -0.5);
    strip.SetRequiredSteel(kStart, 5.0);
    strip.SetRequiredSteel(kSpan, 8.0);
    Down().SetBarType(c.acrossLayout);
    Down().SetRequiredSteel(kSpan, 6.0);
    SetZone(Down(), kEndZone, c.acrossDiameter, c.acrossSpacing);
    SelectSlabStripStartBars(*above_, strip);
    ExpectZone(strip, kStartZone, c.ownDiameter, c.ownSpacing, c.what);
    ExpectZone(Down(), kEndZone, c.acrossAfterDiameter, c.acrossAfterSpacing, c.what);
  }
}

TEST_F(SlabStripBars, ARaftStripTakesTheRaftsRecord) {
  CSlab* raft = AddSlab(SLAB_TYPE_RAFT, {{10, 0}, {15, 0}, {15, 4}, {10, 4}}, {});
  raft->m_thickness = 0.14;
  raft->m_strips.push_back(Strip({12.5, 0}, {12.5, 4}));
  g_designSettings->m_slab.m_bars.SetOnly({10});
  g_designSettings->m_raft.m_bars.SetOnly({12});
  g_designSettings->m_raft.m_maxBarSpacing = 30;
  g_designSettings->m_raft.m_maxSpacingByDepth = 3;
  CSlabStrip& strip = raft->m_strips.back();
  strip.SetWorkingShape(1);
  strip.SetBarType(1);
  strip.SetMoment(kSpan, 0.3);
  strip.SetSteel(kSpan, 3.93);
  SelectSlabStripSpanBars(*raft, strip);
  // 12 mm: 100 x 1.131 / 3.93 = 28.8, within the raft's 30 cm and 3 x 14.
  ExpectZone(strip, kSpanZone, 12, 28, "raft");
}

TEST_F(SlabStripBars, AStripWhoseSpanBarsCoverTheSupportTakesNoExtrasAndSharesNothing) {
  g_designSettings->m_slab.m_bars.SetOnly({8, 10, 12, 14, 16, 18});
  // Top bars of 10.0 cm2 carry 10.0 / 2 = 5.0 over the support, all that it asks; across, bars of 12 mm every 10 cm
  // (0.113 cm2 per cm) stay theirs although this strip's own would give less.
  CSlabStrip& strip = Up();
  strip.SetBarType(3);
  strip.SetMoment(kStart, -0.5);
  strip.SetRequiredSteel(kStart, 5.0);
  strip.SetRequiredSteel(kSpan, 10.0);
  SetZone(strip, kStartZone, 0, 0);
  Down().SetBarType(1);
  SetZone(Down(), kEndZone, 12, 10);
  SelectSlabStripStartBars(*above_, strip);
  ExpectZone(strip, kStartZone, 0, 0, "this strip");
  ExpectZone(Down(), kEndZone, 12, 10, "the strip across");
}
