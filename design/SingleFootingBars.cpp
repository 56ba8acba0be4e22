// The bars of a single footing: in each direction a diameter and a count spread over the footing's side.
#include <optional>

#include "design/Bars.h"
#include "design/CurrentSettings.h"
#include "design/Rules.h"
#include "design/Tolerant.h"
#include "model/DesignSettings.h"
#include "structure/SingleFooting.h"

namespace {

using design::AtLeast;

constexpr int32_t kFirstDiameter = 8, kLastDiameter = 22;

// The bars for the steel (cm2 per metre) across a side of the length (m): the first diameter whose spacing between
// the bars lies within the settings' spacings, with one bar more than the steel asks; when none does, the thinnest
// diameter at the largest spacing; none without an enabled diameter, nor for a count beyond any footing's.
void SelectSideBars(const CFootingDesignSettings& settings, double length, double steel, int32_t& diameter,
                    int32_t& count) {
  diameter = count = 0;
  const double least = settings.m_minBarSpacing / 100.0, most = settings.m_maxBarSpacing / 100.0;
  const double clear = length - 2 * settings.m_cover / 100;
  int32_t thinnest = 0;
  for (int32_t d = kFirstDiameter; d <= kLastDiameter; ++d) {
    if (!settings.m_bars.Allows(d)) continue;
    if (thinnest == 0) thinnest = d;
    const double n = length * steel / BarArea(d);
    if (!(n > 0)) continue;
    const double spacing = clear / n;
    if (AtLeast(spacing, least) && AtLeast(most, spacing)) {
      // A steel asking more bars than a footing takes is a selection that fails: no bars.
      const std::optional<int32_t> bars = BarCountWithinReach(n + 1);
      if (!bars) return;
      diameter = d;
      count = *bars;
      return;
    }
  }
  if (thinnest == 0 || !(most > 0)) return;
  const std::optional<int32_t> bars = BarCountWithinReach(length / most);
  if (!bars) return;
  diameter = thinnest;
  count = *bars;
}

}  // namespace

void SelectSingleFootingBars(CSingleFooting& footing) {
  CFootingRebarRecord& bars = footing.m_rebars;
  bars.ClearBars();
  // The governing steels stay as the design left them; the bars follow them through the minimum.
  double main = bars.m_mainSteel, perpendicular = bars.m_perpendicularSteel;
  ApplyFootingMinSteel(footing, main);
  ApplyFootingMinSteel(footing, perpendicular);
  const CFootingDesignSettings& settings = design::Settings().m_footing;
  SelectSideBars(settings, footing.m_width, main, bars.m_mainBarDiameter, bars.m_mainBarCount);
  SelectSideBars(settings, footing.m_height, perpendicular, bars.m_perpendicularBarDiameter,
                 bars.m_perpendicularBarCount);
}
