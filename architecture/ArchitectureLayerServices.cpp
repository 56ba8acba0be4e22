// The services the architecture layer supplies to the layers below it, installed with those of the layers below.
#include "architecture/ArchitectureLayerServices.h"

#include "architecture/DoorWindow.h"
#include "architecture/Stair.h"
#include "architecture/wall/Wall.h"
#include "drafting/DraftingLayerServices.h"

void RegisterArchitectureClasses(bool on) {
  CWall::Register(on);
  CDoorWindow::Register(on);
  CStair::Register(on);
}

void InstallArchitectureLayerServices() {
  InstallDraftingLayerServices();
  RegisterArchitectureClasses(true);
}

void RemoveArchitectureLayerServices() {
  RegisterArchitectureClasses(false);
  RemoveDraftingLayerServices();
}
