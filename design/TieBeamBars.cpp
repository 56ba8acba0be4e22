// The bars of tie beams: equal bars top and bottom for half the tie force's steel each, and their stirrups.
#include <algorithm>

#include "design/Bars.h"
#include "design/CurrentSettings.h"
#include "design/Rules.h"
#include "design/Runs.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/SaturatedCast.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndModel.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"

namespace {

using design::Settings;

// A tie beam's stirrups: 8 mm every 20 cm, within the settings' spacings.
constexpr int32_t kTieStirrupDiameter = 8;
constexpr double kTieStirrupSpacing = 20;

}  // namespace

// Tries one layer, then two, up to MAX_BAR_LAYERS, and stops at the first number for which
// SelectBars finds bars, so the fewest layers win. When nothing fits it returns false with count
// and diameter 0 and layers one above the maximum, a value callers can store as it is.
bool SelectLayeredBars(int32_t minCount, int32_t maxCount, double layerWidth, double required, const CBarRow& row,
                       int32_t& count, int32_t& diameter, int32_t& layers) {
  const double clear = Settings().m_project.m_minBarClearance;
  // The layers are laid end to end as one wide row, with a bar clearance at each seam. With a
  // layer width of 0.20 and a clearance of 0.03 the widths tried are 0.20, 0.43 and so on.
  for (int32_t i = 1; i <= MAX_BAR_LAYERS; ++i)
    if (SelectBars(minCount, maxCount, (i - 1) * clear + i * layerWidth, required, clear, row, count, diameter)) {
      layers = i;
      return true;
    }
  count = diameter = 0;
  layers = MAX_BAR_LAYERS + 1;
  return false;
}

// Works like SelectLayeredBars, but can pick straight and bent bars together. The two shares and
// the bent row count only when bent is true; otherwise the bent fields are written as 0. There is
// no return value: a failed search shows as zero counts and BOTTOM_ROWS above MAX_BAR_LAYERS.
void SelectSpanMainBars(bool bent, double layerWidth, double required, double shareLow, double shareHigh,
                        const CBarRow& straightRow, const CBarRow& bentRow, CRebarRecord& bars) {
  const double clear = Settings().m_project.m_minBarClearance;
  int32_t straight[2] = {}, bentUp[2] = {}, layers = MAX_BAR_LAYERS + 1;
  for (int32_t i = 1; i <= MAX_BAR_LAYERS; ++i) {
    const double width = (i - 1) * clear + i * layerWidth;
    const bool found = bent ? SelectBarPair(Settings().m_project.m_combinationRange, 2, width, required, clear,
                                            shareLow, shareHigh, 1, straightRow, bentRow, straight[0], straight[1],
                                            bentUp[0], bentUp[1])
                            : SelectBars(2, 9999, width, required, clear, straightRow, straight[0], straight[1]);
    if (found) {
      layers = i;
      break;
    }
    // Clears what a failed try may have left, so that after the last one the record gets zeros and
    // not half a result.
    straight[0] = straight[1] = bentUp[0] = bentUp[1] = 0;
  }
  bars.m_values[CRebarRecord::STRAIGHT_DIAMETER] = straight[1];
  bars.m_values[CRebarRecord::STRAIGHT_COUNT] = straight[0];
  bars.m_values[CRebarRecord::BENT_DIAMETER] = bentUp[1];
  bars.m_values[CRebarRecord::BENT_COUNT] = bentUp[0];
  bars.m_values[CRebarRecord::BOTTOM_ROWS] = layers;
}

// Reads the steel from the first envelope slot, so DesignTieBeam must have filled it before.
void SelectTieBeamBars(CBeam& tieBeam) {
  const CTieBeamDesignSettings& tie = Settings().m_tieBeam;
  // Half of the tie's steel on each face, a shade less so that a design exactly on a bar area keeps that bar.
  double required = tieBeam.m_envelope.m_slots[0].m_steel * 0.5 * 0.999;
  ApplyTieBeamMinMaxSteel(tieBeam, tieBeam.m_thickness, tieBeam.m_height, required);
  int32_t count = 0, diameter = 0, layers = 0;
  // The thickness is in metres and the cover in centimetres, taken off on both sides: 0.30 m with
  // a cover of 3 leaves 0.24 m. The result is not tested, as a failure stores zero bars and the
  // too large layer number.
  SelectLayeredBars(2, 9999, tieBeam.m_thickness - 2 * tie.m_cover / 100, required, tie.m_straightBars, count,
                    diameter, layers);
  auto& v = tieBeam.m_rebars.m_values;
  // One choice serves both faces, so the straight and the through bars get the same diameter,
  // count and rows.
  v[CRebarRecord::STRAIGHT_DIAMETER] = v[CRebarRecord::THROUGH_DIAMETER] = diameter;
  v[CRebarRecord::STRAIGHT_COUNT] = v[CRebarRecord::THROUGH_COUNT] = count;
  v[CRebarRecord::BOTTOM_ROWS] = v[CRebarRecord::THROUGH_ROWS] = layers;
  v[CRebarRecord::STIRRUP_DIAMETER] = kTieStirrupDiameter;
  // The lower limit is applied first and the upper one last, so the upper one decides if they
  // cross. Limits of 25 and 30 turn the 20 into 25; limits of 10 and 15 turn it into 15.
  const double spacing = std::min(std::max(kTieStirrupSpacing, tie.m_minStirrupSpacing), tie.m_maxStirrupSpacing);
  v[CRebarRecord::STIRRUP_SPACING] = SaturatedCast<int32_t>(spacing);
}

// Designs every tie beam in the window's object table again, whether selected or not, and replaces
// bars that were edited by hand. A null window does nothing.
void DesignStoreyTieBeams(CDrawingWndModel* window) {
  if (!window) return;
  ForEach<CDrawObject>(window->GetObjectTable(), [](CDrawObject* object) {
    if (object->GetKind() != KIND_TIE_BEAM) return;
    auto* tieBeam = dynamic_cast<CBeam*>(object);
    if (!tieBeam) return;
    // The order matters: the design fills the envelope, the old bars are wiped so that no field
    // outlives them, and the selection then reads the envelope.
    DesignTieBeam(*tieBeam, tieBeam->m_envelope);
    tieBeam->m_rebars.Clear();
    SelectTieBeamBars(*tieBeam);
  });
}
