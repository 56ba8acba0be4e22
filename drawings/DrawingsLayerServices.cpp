// The detail-drawing layer's part of the program's wiring: its classes in the factories by kind.
#include "drawings/DrawingsLayerServices.h"

#include "analysis/AnalysisLayerServices.h"
#include "drawings/BeamElevationActions.h"
#include "drawings/ColumnElevation.h"
#include "drawings/ColumnPlanDrawing.h"
#include "drawings/DetailDrawingSettingsSheet.h"
#include "drawings/FootingDetailDrawing.h"
#include "drawings/FormworkPlan.h"
#include "drawings/FoundationElevation.h"
#include "drawings/JointSectionDrawing.h"
#include "drawings/JoistDetail.h"
#include "drawings/PanelDetailDrawing.h"
#include "drawings/PlanDrawing.h"
#include "drawings/RebarShape.h"
#include "resources/drawings.h"
#include "shell/StructCommand.h"

// CRebarShape is the one class registered here; the same call with false takes it out again.
void RegisterDrawingsClasses(bool on) { CRebarShape::Register(on); }

// Goes from the lower layer upwards: the analysis services first, then the drawing classes, then
// the actions behind the commands. RemoveDrawingsLayerServices undoes the steps in exactly the
// reverse order, so an action added here needs its counterpart at the mirrored place there.
void InstallDrawingsLayerServices() {
  InstallAnalysisLayerServices();
  RegisterDrawingsClasses(true);
  // Single actions are registered here by command id; the calls that take true register through a
  // function of their own, which also undoes the registration when given false.
  RegisterStructuralAction(ID_STRUCT_COLUMN_ELEVATIONS, &ColumnElevationAction());
  RegisterBeamElevationActions(true);
  RegisterColumnApplicationPlanAction(true);
  RegisterStructuralAction(ID_STRUCT_FOUNDATION_ELEVATIONS, &FoundationElevationAction());
  RegisterFormworkPlanActions(true);
  RegisterStructuralAction(ID_STRUCT_PANEL_DETAILS, &PanelDetailAction());
  RegisterFoundationApplicationPlanAction(true);
  RegisterStructuralAction(ID_STRUCT_RIBBED_JOIST_DETAILS, &RibbedJoistDetailAction());
  RegisterStructuralAction(ID_STRUCT_WAFFLE_JOIST_DETAILS, &WaffleJoistDetailAction());
  RegisterDetailSettingsAction(true);
  RegisterStructuralAction(ID_STRUCT_FOOTING_DETAILS, &FootingDetailAction());
  RegisterStructuralAction(ID_STRUCT_JOINT_SECTIONS, &JointSectionAction());
}

// The commands go before the classes and the lower layer, so no drawing command is still
// registered once what lies beneath it has been taken down.
void RemoveDrawingsLayerServices() {
  UnregisterStructuralAction(ID_STRUCT_JOINT_SECTIONS);
  UnregisterStructuralAction(ID_STRUCT_FOOTING_DETAILS);
  RegisterDetailSettingsAction(false);
  UnregisterStructuralAction(ID_STRUCT_WAFFLE_JOIST_DETAILS);
  UnregisterStructuralAction(ID_STRUCT_RIBBED_JOIST_DETAILS);
  RegisterFoundationApplicationPlanAction(false);
  UnregisterStructuralAction(ID_STRUCT_PANEL_DETAILS);
  RegisterFormworkPlanActions(false);
  UnregisterStructuralAction(ID_STRUCT_FOUNDATION_ELEVATIONS);
  RegisterColumnApplicationPlanAction(false);
  RegisterBeamElevationActions(false);
  UnregisterStructuralAction(ID_STRUCT_COLUMN_ELEVATIONS);
  RegisterDrawingsClasses(false);
  // Last, because everything above was installed on top of it.
  RemoveAnalysisLayerServices();
}
