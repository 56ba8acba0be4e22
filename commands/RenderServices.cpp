// The 3D view's services to the camera, light and section commands, with their answers until that layer installs
// its own.
#include "commands/RenderServices.h"

namespace {
CRenderServices g_defaultServices;
CRenderServices* g_services = nullptr;
}  // namespace

CDrawObject* CRenderServices::CreateCamera(CDrawingWnd*) { return nullptr; }

CCameraView* CRenderServices::RaytraceForCamera(CDrawingWnd*, CDrawObject*, LPCSTR) { return nullptr; }

void CRenderServices::DrawSectionProfile(CDrawingWnd*, const CSectionDef&) {}

INT_PTR CRenderServices::RunSectionSheet(CWnd*) { return IDCANCEL; }

void CRenderServices::GenerateSectionBlock(CDrawingWnd*, const CSectionDef&, int32_t) {}

CDrawObject* CRenderServices::CreateLight(CDrawingWnd*, int32_t) { return nullptr; }

INT_PTR CRenderServices::RunLightSettings(CDrawingWnd*, int32_t) { return 0; }

CRenderServices& RenderServices() { return g_services ? *g_services : g_defaultServices; }

void SetRenderServices(CRenderServices* services) { g_services = services; }
