#include "drawings/BeamElevationActions.h"

#include "drawings/BeamElevation.h"
#include "resources/drawings.h"
#include "shell/StructCommand.h"

namespace {

// The dispatcher has already refused the item when only selected members are to be drawn and none of the item's
// kind is selected.
class CBeamElevationActions : public CStructuralAction {
 public:
  void Run(const StructuralCall& call) override {
    switch (call.item->id) {
      case ID_STRUCT_BEAM_ELEVATIONS:
        DrawBeamElevations(call.window);
        break;
      case ID_STRUCT_TIE_BEAM_ELEVATIONS:
        DrawTieBeamElevations(call.window);
        break;
      case ID_STRUCT_BEAM_SUPPORT_DETAILS:
        DrawBeamSupportDetails();
        break;
      default:
        break;
    }
  }
};

CBeamElevationActions g_beamElevationActions;

constexpr UINT kBeamElevationItems[] = {ID_STRUCT_BEAM_ELEVATIONS, ID_STRUCT_TIE_BEAM_ELEVATIONS,
                                        ID_STRUCT_BEAM_SUPPORT_DETAILS};

}  // namespace

void RegisterBeamElevationActions(bool on) {
  for (UINT item : kBeamElevationItems) {
    if (on)
      RegisterStructuralAction(item, &g_beamElevationActions);
    else
      UnregisterStructuralAction(item);
  }
}
