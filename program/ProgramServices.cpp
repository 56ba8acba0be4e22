// The one place that wires every layer's services at start-up and takes them down at the end.
#include "program/ProgramServices.h"

#include "reports/ReportsLayerServices.h"

// The report layer is the highest that supplies services today; a layer above it that adds some chains the report
// layer's and takes its place here.
void InstallProgramServices() { InstallReportsLayerServices(); }

void RemoveProgramServices() { RemoveReportsLayerServices(); }
