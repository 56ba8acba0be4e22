// The sketch-mode services of the drawing windows, with their answers until the structural elements install theirs.
#include "shell/WindowSketchMode.h"

namespace {
CSketchServices g_windowSketchModeDefaultServices;
CSketchServices* g_windowSketchModeServices = nullptr;
}  // namespace

CWindowSketchMode* CSketchServices::CreateSketchMode(CDrawingWnd*) { return nullptr; }

bool CSketchServices::IsSketchCommand(UINT) { return true; }

CSketchServices& SketchServices() {
  return g_windowSketchModeServices ? *g_windowSketchModeServices : g_windowSketchModeDefaultServices;
}

void SetSketchServices(CSketchServices* services) { g_windowSketchModeServices = services; }
