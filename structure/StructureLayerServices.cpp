// The services the structure layer supplies to the layers below it, installed with those of the layers below.
#include "structure/StructureLayerServices.h"

#include "commands/CommandsLayerServices.h"
#include "structure/ArchitectureOnlyCommands.h"
#include "structure/Axis.h"

namespace {
CStructureBarServices g_barServices;
}  // namespace

BOOL CStructureBarServices::IsCommandLeftOut(UINT command) { return IsArchitectureOnlyCommand(command); }

void InstallStructureLayerServices() {
  InstallCommandsLayerServices();
  SetCommandBarServices(&g_barServices);
  CAxis::Register();
}

void RemoveStructureLayerServices() {
  CAxis::Unregister();
  SetCommandBarServices(nullptr);
  RemoveCommandsLayerServices();
}
