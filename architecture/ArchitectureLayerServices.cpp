// The services the architecture layer supplies to the layers below it, installed with those of the layers below.
#include "architecture/ArchitectureLayerServices.h"

#include "architecture/ArchitectureEditSheets.h"
#include "architecture/DoorWindow.h"
#include "architecture/ExpRoofCommand.h"
#include "architecture/Roof.h"
#include "architecture/RoofPlane.h"
#include "architecture/Stair.h"
#include "architecture/wall/Wall.h"
#include "drafting/DraftingLayerServices.h"

void RegisterArchitectureClasses(bool on) {
  CWall::Register(on);
  CDoorWindow::Register(on);
  CStair::Register(on);
  CRoof::Register(on);
  CRoofPlane::Register(on);
}

void InstallArchitectureLayerServices() {
  InstallDraftingLayerServices();
  RegisterArchitectureClasses(true);
  RegisterArchitectureEditSheets();
  CExpRoofCommand::Register(true);
}

void RemoveArchitectureLayerServices() {
  CExpRoofCommand::Register(false);
  UnregisterArchitectureEditSheets();
  RegisterArchitectureClasses(false);
  RemoveDraftingLayerServices();
}
