// The command framework's services to the shell, with their answers until the framework installs its own.
#include "shell/CommandServices.h"

namespace {
CCommandServices g_defaultServices;
CCommandServices* g_services = nullptr;
}  // namespace

void CCommandServices::SendCommandText(CDrawingWnd*, UINT, LPCTSTR) {}

CWindowCommand* CCommandServices::CreateCommand(UINT, CDrawingWnd*) { return nullptr; }

CWindowCommand* CCommandServices::CreateBaseCommand(CDrawingWnd*) { return nullptr; }

CCommandServices& CommandServices() { return g_services ? *g_services : g_defaultServices; }

void SetCommandServices(CCommandServices* services) { g_services = services; }
