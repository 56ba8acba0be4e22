// The one place that wires every layer's services at start-up and takes them down at the end.
#include "program/ProgramServices.h"

#include "drafting/DraftingLayerServices.h"

// The drafting layer is the highest that supplies services today; a layer above it that adds some chains the
// drafting layer's and takes its place here.
void InstallProgramServices() { InstallDraftingLayerServices(); }

void RemoveProgramServices() { RemoveDraftingLayerServices(); }
