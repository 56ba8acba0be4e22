// The services the architecture layer supplies to the layers below it, installed with those of the layers below.
#pragma once

// The architectural classes in the factories by kind (binary readers, GPD readers, makers), or taken out again.
void RegisterArchitectureClasses(bool on);
// Installs the drafting layer's services and everything under them, then registers the architectural classes, their
// object edit sheets and the architectural editing commands.
void InstallArchitectureLayerServices();
// Takes them down again, the architectural registrations first.
void RemoveArchitectureLayerServices();
