// The window menu items' services, with their answers until the layers above install theirs.
#include "shell/WindowMenuServices.h"

namespace {
CWindowMenuServices g_defaultServices;
// Null while no layer has installed its services. WindowMenuServices() tests it at each call, so
// an installed object must outlive its installation, and its owner puts null back before
// destroying it.
CWindowMenuServices* g_services = nullptr;
}  // namespace

bool CWindowMenuServices::Provides(UINT) { return false; }

// The result counts the undo records pushed, so a default that changes nothing must answer 0.
int32_t CWindowMenuServices::ConvertArcToMembers(CDrawingWnd*, CDrawObject*, int32_t, int32_t) { return 0; }

void CWindowMenuServices::ConvertLinesToPolygonColumn(CDrawingWnd*) {}

void CWindowMenuServices::EditColumnSizes(CDrawingWnd*) {}

void CWindowMenuServices::RunSectionList(CDrawingWnd*) {}

void CWindowMenuServices::RunCameraAnimation(CDrawingWnd*, CDrawObject*) {}

void CWindowMenuServices::SplitCrossingWalls(CDrawingWnd*) {}

CWindowMenuServices& WindowMenuServices() { return g_services ? *g_services : g_defaultServices; }

void SetWindowMenuServices(CWindowMenuServices* services) { g_services = services; }
