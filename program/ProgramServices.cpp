// The one place that wires every layer's services at start-up and takes them down at the end.
#include "program/ProgramServices.h"

#include "render/RenderLayerServices.h"

// The render layer is the highest that supplies services today; a layer above it that adds some chains the render
// layer's and takes its place here.
void InstallProgramServices() { InstallRenderLayerServices(); }

void RemoveProgramServices() { RemoveRenderLayerServices(); }
