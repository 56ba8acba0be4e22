// The effective kind by which design, reports and the status bar class a structural member.
#include "structure/EffectiveKind.h"

#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/Column.h"

namespace {

constexpr int32_t kRaftSlabType = 2;
constexpr int32_t kRibbedConstruction = 1;
constexpr int32_t kWaffleConstruction = 2;

// A column that acts as a panel and a panel that acts as a column answer by their own classes' rules.

bool ColumnActsAsPanel(const CDrawObject* object) {
  const auto* column = dynamic_cast<const CColumn*>(object);
  return column && column->ActsAsPanel();
}

// Asked only of a linear member of subtype 17.
bool PanelActsAsColumn(const CDrawObject* object) {
  const auto* panel = dynamic_cast<const CBeam*>(object);
  return panel && panel->PanelActsAsColumn();
}

}  // namespace

int32_t GetEffectiveKind(const CDrawObject* object) {
  if (!object) return KIND_NONE;
  const int32_t kind = object->GetKind();
  switch (kind) {
    case KIND_COLUMN:
      return ColumnActsAsPanel(object) ? KIND_PANEL : KIND_COLUMN;
    case KIND_BEAM:
      if (object->GetSubtype() != KIND_PANEL) return KIND_BEAM;
      return PanelActsAsColumn(object) ? KIND_COLUMN : KIND_PANEL;
    case KIND_SLAB:
      // The raft test comes first: a raft slab of any construction is a raft slab.
      if (object->GetSubtype() == kRaftSlabType) return KIND_RAFT_SLAB;
      switch (static_cast<int32_t>(object->GetMeasureField("CONSTRUCTION"))) {
        case kRibbedConstruction:
          return KIND_RIBBED_SLAB;
        case kWaffleConstruction:
          return KIND_WAFFLE_SLAB;
        default:
          return KIND_SLAB;
      }
    default:
      return kind;
  }
}
