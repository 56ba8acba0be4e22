// The one place that wires every layer's services at start-up and takes them down at the end.
#include "program/ProgramServices.h"

#include "analysis/AnalysisLayerServices.h"

// The analysis and design layer is the highest that supplies services today; a layer above it that adds some chains
// the analysis layer's and takes its place here.
void InstallProgramServices() { InstallAnalysisLayerServices(); }

void RemoveProgramServices() { RemoveAnalysisLayerServices(); }
