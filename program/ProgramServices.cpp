// The one place that wires every layer's services at start-up and takes them down at the end.
#include "program/ProgramServices.h"

#include "drawings/DrawingsLayerServices.h"

// The detail-drawing layer is the highest that supplies services today; a layer above it that adds some chains the
// detail-drawing layer's and takes its place here.
void InstallProgramServices() { InstallDrawingsLayerServices(); }

void RemoveProgramServices() { RemoveDrawingsLayerServices(); }
