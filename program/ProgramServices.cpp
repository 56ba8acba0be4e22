// The one place that wires every layer's services at start-up and takes them down at the end.
#include "program/ProgramServices.h"

#include "architecture/ArchitectureLayerServices.h"

// The architecture layer is the highest that supplies services today; a layer above it that adds some chains the
// architecture layer's and takes its place here.
void InstallProgramServices() { InstallArchitectureLayerServices(); }

void RemoveProgramServices() { RemoveArchitectureLayerServices(); }
