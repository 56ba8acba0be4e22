// Whether the bars a member provides still cover the steel its design asks, after the user has edited them: the
// tests behind the sheets' "AS(-) !" and the grids' state colours.
#include <algorithm>
#include <memory>

#include "design/Rules.h"
#include "design/Tolerant.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/PanelColumn.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "ui/GridCtrl.h"

using design::Below;

namespace {

// A shortfall up to this much (cm2) is rounding, not missing steel.
constexpr double kShortfall = 0.01;

// The six places of a member against their envelope slots: start, span and end on the face in tension at the top
// (or face 3), then on the other face.
struct PlaceSlot {
  int32_t place, face;
  size_t slot;
};
constexpr PlaceSlot kPlaces[] = {
    {MEMBER_PLACE_START, MEMBER_FACE_TOP, 0},     {MEMBER_PLACE_START, MEMBER_FACE_TOP + 1, 3},
    {MEMBER_PLACE_SPAN, MEMBER_FACE_TOP, 2},      {MEMBER_PLACE_SPAN, MEMBER_FACE_TOP + 1, 5},
    {MEMBER_PLACE_END, MEMBER_FACE_TOP, 1},       {MEMBER_PLACE_END, MEMBER_FACE_TOP + 1, 4},
};

// The bars answer for the slot's companion value, the steel once the minimum and maximum rules have had their say:
// bars that carry the bending alone may still fall short of the least steel the section must hold.
template <typename Provided>
bool ShortOfEnvelope(const CDesignEnvelope& envelope, Provided provided) {
  for (const PlaceSlot& p : kPlaces)
    if (provided(p.place, p.face) - envelope.m_slots[p.slot].m_companion < -kShortfall) return true;
  return false;
}

bool ColumnBarsShort(const CColumn& column) {
  const auto& v = column.m_rebars.m_values;
  const double provided =
      BarArea(v[CColumnRebarRecord::CORNER_DIAMETER]) * v[CColumnRebarRecord::CORNER_COUNT] +
      BarArea(v[CColumnRebarRecord::SIDE_DIAMETER]) * v[CColumnRebarRecord::SIDE_COUNT];
  return provided < column.GetMinSteel() - kShortfall;
}

// A short panel is tested as the column it stands for; the temporary column goes on every way out.
bool ShortPanelUnderReinforced(const CBeam& panel) {
  if (!panel.PanelActsAsColumn() || !IsFirstSpan(&panel)) return false;
  auto column = std::make_unique<CColumn>(panel.GetWindow());
  MakeColumnFromPanel(&panel, column.get());
  return ColumnBarsShort(*column);
}

// Area per metre of a slab bar group of d mm every s cm.
// A zone of no diameter or of no spacing (or less) has no bars.
double GroupPerMetre(int32_t diameter, int32_t spacing) {
  return diameter <= 0 || spacing <= 0 ? 0 : BarArea(diameter) * 100 / spacing;
}

// Bar field pairs of a slab strip: {diameter, spacing} at the start support, in the span, at the end support.
constexpr int32_t kStartGroup = 0, kSpanGroup = 2, kEndGroup = 4;
// Layouts: 0 straight and bent-up, 1 bottom straight, 2 cantilever, 3 top straight.
constexpr int32_t kLayoutBent = 0, kLayoutBottom = 1, kLayoutCantilever = 2;
// The working shape whose support values are not tested.
constexpr int32_t kShapeOneWayLong = 4;

}  // namespace

// Beams, strip foundations and columns

bool CBeam::IsUnderReinforced() const {
  if (!IsFirstSpan(this)) return false;
  return ShortOfEnvelope(m_envelope,
                         [this](int32_t place, int32_t face) { return CalcBeamProvidedSteel(this, place, face); });
}

bool CStripFoundation::IsUnderReinforced() const {
  if (!IsFirstFoundationSpan(this)) return false;
  return ShortOfEnvelope(m_envelope,
                         [this](int32_t place, int32_t face) { return CalcStripProvidedSteel(this, place, face); });
}

bool CColumn::IsUnderReinforced() const { return !ActsAsPanel() && ColumnBarsShort(*this); }

// Single footings

bool CSingleFooting::IsUnderReinforced() const {
  double mainSteel = m_rebars.m_mainSteel, perpendicularSteel = m_rebars.m_perpendicularSteel;
  ApplyFootingMinSteel(*this, mainSteel);
  ApplyFootingMinSteel(*this, perpendicularSteel);
  const auto perMetre = [](int32_t count, int32_t diameter, double size) {
    return size > 0 ? count / size * BarArea(diameter) : 0.0;
  };
  if (Below(perMetre(m_rebars.m_mainBarCount, m_rebars.m_mainBarDiameter, m_width), mainSteel)) return true;
  return Below(perMetre(m_rebars.m_perpendicularBarCount, m_rebars.m_perpendicularBarDiameter, m_height),
               perpendicularSteel);
}

// Slab strips

void CalcSlabStripProvidedSteel(const CSlabStrip& strip, double& start, double& span, double& end, double& reach) {
  const int32_t layout = strip.GetBarType();
  int32_t startDiameter = strip.GetBarField(kStartGroup), startSpacing = strip.GetBarField(kStartGroup + 1);
  int32_t endDiameter = strip.GetBarField(kEndGroup), endSpacing = strip.GetBarField(kEndGroup + 1);
  if (layout == kLayoutCantilever) {
    // A cantilever's bars are one group over its support: either end may hold it.
    if (startDiameter == 0 && startSpacing == 0) {
      startDiameter = endDiameter;
      startSpacing = endSpacing;
    } else if (endDiameter == 0 && endSpacing == 0) {
      endDiameter = startDiameter;
      endSpacing = startSpacing;
    }
  }
  const double spanGroup = GroupPerMetre(strip.GetBarField(kSpanGroup), strip.GetBarField(kSpanGroup + 1));
  const double startGroup = GroupPerMetre(startDiameter, startSpacing);
  const double endGroup = GroupPerMetre(endDiameter, endSpacing);
  // Straight and bent-up bars alternate in the span: two groups of the spacing, one of which bends up over each
  // support.
  const double l = layout == kLayoutBent ? 2 * spanGroup : spanGroup;
  span = layout == kLayoutCantilever ? std::min(startGroup, endGroup) : l;
  reach = layout == kLayoutBent ? l / 2 : (layout == kLayoutBottom ? 0.0 : l);
  // A cantilever's bars across its support are its span group or its weaker support group, whichever is less: the
  // design leaves it no span group and shares one set of support bars with the slab beyond, which that slab already
  // counts as its own; and the drawing gives a cantilever no span bars of its own to reach any further.
  if (layout == kLayoutCantilever) reach = std::min(l, span);
  start = startGroup + reach;
  end = endGroup + reach;
}

void CalcSlabSheetProvidedSteel(const CSlab& slab, const CSlabStrip& strip, double& start, double& span, double& end) {
  double reach = 0;
  CalcSlabStripProvidedSteel(strip, start, span, end, reach);
  double other[4] = {};
  if (const CSlabStrip* across = FindSlabRebarAcrossStart(&slab, strip)) {
    CalcSlabStripProvidedSteel(*across, other[0], other[1], other[2], other[3]);
    start += other[3];
  }
  if (const CSlabStrip* across = FindSlabRebarAcrossEnd(&slab, strip)) {
    CalcSlabStripProvidedSteel(*across, other[0], other[1], other[2], other[3]);
    end += other[3];
  }
}

bool IsSlabStripUnderReinforced(const CSlabStrip& strip, const CSlab& slab) {
  double start = 0, span = 0, end = 0;
  CalcSlabSheetProvidedSteel(slab, strip, start, span, end);
  const bool supportsTested = strip.GetWorkingShape() != kShapeOneWayLong;
  // Places along the record: 0 the start, 1 the end, 2 the span.
  if (supportsTested && Below(start, strip.GetRequiredSteel(0))) return true;
  if (Below(span, strip.GetRequiredSteel(2))) return true;
  return supportsTested && Below(end, strip.GetRequiredSteel(1));
}

bool CSlab::HasUnderReinforcedStrip() const {
  for (const CSlabStrip& strip : m_strips)
    if (IsSlabStripUnderReinforced(strip, *this)) return true;
  return false;
}

// Any member

bool HasUnderReinforcedMember(const CDrawObject* object) {
  switch (GetDesignKind(object)) {
    // Tie beams carry a tie force, not bending steel: no short-of-steel test covers them.
    case KIND_BEAM: {
      const auto* beam = dynamic_cast<const CBeam*>(object);
      return beam && beam->IsUnderReinforced();
    }
    case KIND_STRIP_FOUNDATION: {
      const auto* strip = dynamic_cast<const CStripFoundation*>(object);
      return strip && strip->IsUnderReinforced();
    }
    case KIND_SLAB:
    case KIND_RAFT_SLAB: {
      const auto* slab = dynamic_cast<const CSlab*>(object);
      return slab && slab->HasUnderReinforcedStrip();
    }
    case KIND_SINGLE_FOOTING: {
      const auto* footing = dynamic_cast<const CSingleFooting*>(object);
      return footing && footing->IsUnderReinforced();
    }
    case KIND_COLUMN: {
      const auto* column = dynamic_cast<const CColumn*>(object);
      return column && column->IsUnderReinforced();
    }
    case KIND_PANEL: {
      const auto* panel = dynamic_cast<const CBeam*>(object);
      return panel && ShortPanelUnderReinforced(*panel);
    }
    default:
      return false;
  }
}

// The grids' member states

namespace {

class CDesignStateSource : public CMemberStateSource {
 public:
  CDrawObject* FindMember(int32_t handle) override {
    const CProject* project = GetOpenProject();
    return project ? project->FindObjectByHandle(handle) : nullptr;
  }
  bool HasFailure(CDrawObject* member) override { return HasUnderReinforcedMember(member); }
  int WarningLevel(CDrawObject* member) override { return member->HasDesignProblem() ? 1 : 0; }
};

}  // namespace

CMemberStateSource& DesignMemberStateSource() {
  static CDesignStateSource source;
  return source;
}
