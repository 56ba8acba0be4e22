// The services the command layer supplies to the layers below it, installed with those of the layers below.
#pragma once

// Installs the shell's services and everything under them (InstallShellLayerServices), then the command layer's:
// the factory that makes commands from identifiers and the idle command of every new drawing window.
void InstallCommandsLayerServices();
// Takes them down again, the shell's and those below last.
void RemoveCommandsLayerServices();
