// The registered host of the drawing windows.
#include "model/DrawingWndHost.h"

namespace {
CDrawingWndHost* g_host = nullptr;
}

void SetDrawingWndHost(CDrawingWndHost* host) { g_host = host; }

CDrawingWndHost* GetDrawingWndHost() { return g_host; }
