// The detail-drawing layer's part of the program's wiring: its classes in the factories by kind.
#include "drawings/DrawingsLayerServices.h"

#include "analysis/AnalysisLayerServices.h"
#include "drawings/BeamElevationActions.h"
#include "drawings/RebarShape.h"

void RegisterDrawingsClasses(bool on) { CRebarShape::Register(on); }

void InstallDrawingsLayerServices() {
  InstallAnalysisLayerServices();
  RegisterDrawingsClasses(true);
  RegisterBeamElevationActions(true);
}

void RemoveDrawingsLayerServices() {
  RegisterBeamElevationActions(false);
  RegisterDrawingsClasses(false);
  RemoveAnalysisLayerServices();
}
