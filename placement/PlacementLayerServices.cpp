// The services the placement layer supplies to the layers below it, installed with those of the layers below.
#include "placement/PlacementLayerServices.h"

#include "architecture/ArchitectureLayerServices.h"
#include "commands/CommandFactory.h"
#include "placement/AxisCommand.h"
#include "placement/BeamCommand.h"
#include "placement/ColumnCommand.h"
#include "placement/CurveCommands.h"
#include "placement/DimensionSettingsDlg.h"
#include "placement/ElevationMarkCommands.h"
#include "placement/FoundationCommand.h"
#include "placement/LineCommand.h"
#include "placement/LoadCommand.h"

namespace {

// Each placement command's class, by the name the factory's table gives it.
struct PlacementClass {
  LPCSTR name;
  CommandMaker maker;
};
const PlacementClass kPlacementClasses[] = {
    {"CColumnCommand", MakeCommand<CColumnCommand>},
    {"CBeamCommand", MakeCommand<CBeamCommand>},
    {"CFoundationCommand", MakeCommand<CFoundationCommand>},
    {"CLoadCommand", MakeCommand<CLoadCommand>},
    {"CAxisCommand", MakeCommand<CAxisCommand>},
    {"CLineCommand", MakeCommand<CLineCommand>},
    {"CCircleCommand", MakeCommand<CCircleCommand>},
    {"CArcCommand", MakeCommand<CArcCommand>},
    {"CCurveCommand", MakeCommand<CCurveCommand>},
    {"CFreehandCommand", MakeCommand<CFreehandCommand>},
    {"CLDimCommand", MakeCommand<CLDimCommand>},
    {"CSElevCommand", MakeCommand<CSElevCommand>},
};

}  // namespace

void InstallPlacementLayerServices() {
  InstallArchitectureLayerServices();
  for (const PlacementClass& c : kPlacementClasses) RegisterCommandClass(c.name, c.maker);
  RegisterDimensionSettingsAction();
}

void RemovePlacementLayerServices() {
  UnregisterDimensionSettingsAction();
  for (const PlacementClass& c : kPlacementClasses) UnregisterCommandClass(c.name);
  RemoveArchitectureLayerServices();
}
