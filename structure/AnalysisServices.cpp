// What the structural elements need from the analysis layer above them: the defaults and the installed services.
#include "structure/AnalysisServices.h"

namespace {
CAnalysisServices g_defaults;
CAnalysisServices* g_installed = nullptr;
}  // namespace

void CAnalysisServices::AnalyseSlab(CSlab&) {}

CAnalysisServices& AnalysisServices() { return g_installed ? *g_installed : g_defaults; }

void SetAnalysisServices(CAnalysisServices* services) { g_installed = services; }
