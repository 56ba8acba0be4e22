// The services the placement layer supplies to the layers below it, installed with those of the layers below.
#pragma once

// Installs the architecture layer's services and everything under them (InstallArchitectureLayerServices), then
// registers the placement commands' classes with the command factory.
void InstallPlacementLayerServices();
// Takes them down again: the command classes first, the architecture layer's services and those below last.
void RemovePlacementLayerServices();
