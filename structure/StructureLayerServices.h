// The services the structure layer supplies to the layers below it, installed with those of the layers below.
#pragma once

// Installs the shell's services and everything under them (InstallShellLayerServices), then the structure layer's:
// the structural edition leaves the architecture-only commands off the command bars it builds.
void InstallStructureLayerServices();
// Takes them down again, the shell's and those below last.
void RemoveStructureLayerServices();
