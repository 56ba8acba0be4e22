// The bars of the design strips of slabs and raft slabs: a diameter and a spacing for the span and for each support,
// the support bars shared with the strip that continues across the support.
#include <algorithm>
#include <cmath>

#include "design/Bars.h"
#include "design/Rules.h"
#include "design/Tolerant.h"
#include "foundation/SaturatedCast.h"
#include "model/DesignSettings.h"
#include "structure/ClearSpans.h"
#include "structure/Slab.h"

namespace {

using design::AtLeast;
using design::Same;

// Places of the strip's values and its bar fields: the zones {diameter, spacing} of the start, the span and the end.
constexpr int32_t kStart = 0, kEnd = 1, kSpan = 2;
constexpr int32_t kStartZone = 0, kSpanZone = 2, kEndZone = 4;
// Layouts: straight and bent-up bars alternating, bottom straight bars, a cantilever, top straight bars.
constexpr int32_t kLayoutBent = 0, kLayoutBottom = 1, kLayoutCantilever = 2, kLayoutTop = 3;
// A support moment above this does not hog: the support gets no bars.
constexpr double kHogging = -0.01;
constexpr int32_t kFirstDiameter = 8, kLastDiameter = 22;
// The spacing (cm) of the span's fallback, single and with bent-up bars.
constexpr double kFallbackSpacing = 25, kBentFallbackSpacing = 50;

bool AtMost(double a, double b) { return AtLeast(b, a); }

// The spacing limits (cm) of the slab: its settings' spacings and the depth limit, the thickness factor times the
// slab's thickness. Doubled for bent-up bars they may pass what the bar record's integers hold, which then keep their
// largest.
struct Limits {
  double least = 0, most = 0, depth = 0;
};

Limits LimitsOf(const CSlab& slab) {
  const CSlabDesignSettings& settings = CSlab::GetDesignSettings(&slab);
  return {static_cast<double>(settings.m_minBarSpacing), static_cast<double>(settings.m_maxBarSpacing),
          settings.m_maxSpacingByDepth * slab.m_thickness * 100};
}

int32_t SmallestDiameter(const CBarRow& row) {
  for (int32_t d = kFirstDiameter; d <= kLastDiameter; ++d)
    if (row.Allows(d)) return d;
  return 0;
}

void SetZone(CSlabStrip& strip, int32_t zone, int32_t diameter, int32_t spacing) {
  strip.SetBarField(zone, diameter);
  strip.SetBarField(zone + 1, spacing);
}

// The steel (cm2 per cm) a zone's bars give.
double ZoneArea(const CSlabStrip& strip, int32_t zone) {
  const int32_t spacing = strip.GetBarField(zone + 1);
  return spacing > 0 ? BarArea(strip.GetBarField(zone)) / spacing : 0.0;
}

// The share of a strip's span steel that runs on over its supports: half of it, bent up or running straight on top;
// none for bottom bars alone.
double SteelOverSupport(const CSlabStrip& strip) {
  return strip.GetBarType() == kLayoutBottom ? 0.0 : strip.GetRequiredSteel(kSpan) / 2;
}

// The bars over one support (place kStart or kEnd) for the steel the span bars of both strips leave.
void SelectSupportBars(CSlab& slab, CSlabStrip& strip, int32_t place) {
  const bool start = place == kStart;
  const int32_t zone = start ? kStartZone : kEndZone;
  if (strip.GetMoment(place) > kHogging) {
    SetZone(strip, zone, 0, 0);
    return;
  }
  const CSlab* beyond = start ? FindNearestSlabSupportStart(&slab, strip) : FindNearestSlabSupportEnd(&slab, strip);
  const CDrawObject* column = start ? GetRebarStartColumn(&slab, strip) : GetRebarEndColumn(&slab, strip);
  if (!beyond && !column && strip.GetBarType() != kLayoutCantilever) return;
  auto* across = const_cast<CSlabStrip*>(start ? FindSlabRebarAcrossStart(&slab, strip)
                                                : FindSlabRebarAcrossEnd(&slab, strip));
  // Bars run on over a support only into a slab at the same level.
  const bool level = beyond && Same(beyond->m_elevation, slab.m_elevation);
  double present = SteelOverSupport(strip);
  if (across && level) present += SteelOverSupport(*across);
  const double extra = strip.GetRequiredSteel(place) - present;
  if (!(extra > 0)) return;

  const CSlabDesignSettings& settings = CSlab::GetDesignSettings(&slab);
  const Limits limits = LimitsOf(slab);
  int32_t diameter = 0, spacing = 0;
  for (int32_t d = kFirstDiameter; d <= kLastDiameter; ++d) {
    if (!settings.m_bars.Allows(d)) continue;
    const double s = 100 * BarArea(d) / extra;
    // The largest diameter that qualifies is kept.
    if (AtLeast(s, limits.least) && AtMost(s, limits.most) && AtMost(s, limits.depth)) {
      diameter = d;
      spacing = SaturatedCast<int32_t>(s);
    }
  }
  if (diameter == 0) {
    diameter = SmallestDiameter(settings.m_bars);
    spacing = diameter != 0 ? SaturatedCast<int32_t>(limits.most) : 0;
  }
  SetZone(strip, zone, diameter, spacing);

  // One set of bars crosses the support: the strip whose bars give less per cm takes the other's.
  if (!across || !level) return;
  const int32_t theirs = start ? kEndZone : kStartZone;
  if (ZoneArea(*across, theirs) < ZoneArea(strip, zone)) {
    SetZone(*across, theirs, diameter, spacing);
  } else {
    SetZone(strip, zone, across->GetBarField(theirs), across->GetBarField(theirs + 1));
  }
}

}  // namespace

void SelectSlabStripSpanBars(CSlab& slab, CSlabStrip& strip) {
  const int32_t layout = strip.GetBarType();
  double steel[3] = {strip.GetSteel(kStart), strip.GetSteel(kEnd), strip.GetSteel(kSpan)};
  // A cantilever or top-bar strip under a sagging span moment shows no computed span steel; its bars still follow
  // the steel that moment asks.
  if ((layout == kLayoutCantilever || layout == kLayoutTop) && strip.GetMoment(kSpan) > 1e-7)
    strip.SetSteel(kSpan, 0);
  for (double& value : steel) ApplySlabMinSteel(value, slab, strip);
  strip.SetRequiredSteel(kSpan, steel[kSpan]);
  const auto supportSteel = [&](int32_t place, bool supported) {
    if (strip.GetMoment(place) > kHogging) return 0.0;
    return supported ? steel[place] : strip.GetSteel(place);
  };
  strip.SetRequiredSteel(kStart, supportSteel(kStart, FindNearestSlabSupportStart(&slab, strip) != nullptr));
  strip.SetRequiredSteel(kEnd, supportSteel(kEnd, FindNearestSlabSupportEnd(&slab, strip) != nullptr));
  for (int32_t zone : {kStartZone, kSpanZone, kEndZone}) SetZone(strip, zone, 0, 0);
  if (layout == kLayoutCantilever) {
    strip.SetRequiredSteel(kSpan, 0);
    return;
  }

  // With bent-up bars each spacing step carries a straight and a bent bar, and the limits are doubled.
  const bool pairs = layout == kLayoutBent;
  const double factor = pairs ? 2 : 1;
  Limits limits = LimitsOf(slab);
  limits.least *= factor;
  limits.most *= factor;
  limits.depth *= factor;
  const CBarRow& row = CSlab::GetDesignSettings(&slab).m_bars;
  const double required = steel[kSpan];
  for (int32_t d = kFirstDiameter; d <= kLastDiameter && required > 0; ++d) {
    if (!row.Allows(d)) continue;
    const double s = 100 * factor * BarArea(d) / required;
    if (!AtLeast(s, limits.least)) continue;
    if (AtMost(s, limits.most) && AtMost(s, limits.depth)) {
      SetZone(strip, kSpanZone, d, SaturatedCast<int32_t>(s));
      return;
    }
  }
  const int32_t diameter = SmallestDiameter(row);
  const double spacing = std::min({pairs ? kBentFallbackSpacing : kFallbackSpacing, limits.most, limits.depth});
  SetZone(strip, kSpanZone, diameter, diameter != 0 ? SaturatedCast<int32_t>(spacing) : 0);
}

void SelectSlabStripStartBars(CSlab& slab, CSlabStrip& strip) { SelectSupportBars(slab, strip, kStart); }

void SelectSlabStripEndBars(CSlab& slab, CSlabStrip& strip) { SelectSupportBars(slab, strip, kEnd); }
