// The services the structure layer supplies to the layers below it, installed with those of the layers below.
#include "structure/StructureLayerServices.h"

#include "shell/ShellLayerServices.h"
#include "structure/ArchitectureOnlyCommands.h"
#include "ui/CommandBarServices.h"

void InstallStructureLayerServices() {
  InstallShellLayerServices();
  SetLeftOutCommandTest(IsArchitectureOnlyCommand);
}

void RemoveStructureLayerServices() {
  SetLeftOutCommandTest(nullptr);
  RemoveShellLayerServices();
}
