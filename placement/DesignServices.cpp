// What the placement commands need from the design layer above them: the defaults and the installed services.
#include "placement/DesignServices.h"

namespace {
CDesignServices g_defaults;
CDesignServices* g_installed = nullptr;
}  // namespace

INT_PTR CDesignServices::RunPanelSettings(CDrawingWnd*) { return IDCANCEL; }

CDesignServices& DesignServices() { return g_installed ? *g_installed : g_defaults; }

void SetDesignServices(CDesignServices* services) { g_installed = services; }
