// The sketch-mode services of the drawing windows, with their answers until the structural elements install theirs.
#include "shell/WindowSketchMode.h"

namespace {
CSketchServices g_defaultServices;
CSketchServices* g_services = nullptr;
}  // namespace

CWindowSketchMode* CSketchServices::CreateSketchMode(CDrawingWnd*) { return nullptr; }

bool CSketchServices::IsSketchCommand(UINT) { return true; }

CSketchServices& SketchServices() { return g_services ? *g_services : g_defaultServices; }

void SetSketchServices(CSketchServices* services) { g_services = services; }
