// The main frame's 3D command services, with their answers until the render layer installs its own.
#include "shell/FrameRenderServices.h"

namespace {
CFrameRenderServices g_defaultFrameRenderServices;
CFrameRenderServices* g_frameRenderServices = nullptr;
}  // namespace

bool CFrameRenderServices::Provides(UINT) { return false; }

void CFrameRenderServices::Render(CMainFrame*, UINT) {}

void CFrameRenderServices::LoadBitmapWindow(CMainFrame*) {}

void CFrameRenderServices::DrawSections(CDrawingWnd*) {}

CFrameRenderServices& FrameRenderServices() {
  return g_frameRenderServices ? *g_frameRenderServices : g_defaultFrameRenderServices;
}

void SetFrameRenderServices(CFrameRenderServices* services) { g_frameRenderServices = services; }
