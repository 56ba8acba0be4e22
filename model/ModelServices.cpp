// The model's services from the layers above it, with their answers until those layers install their own.
#include "model/ModelServices.h"

#include "model/DrawingWndHost.h"

namespace {
CModelServices g_defaultServices;
CModelServices* g_services = nullptr;
}  // namespace

CDrawingWndHost* CModelServices::DrawingWndHost() { return nullptr; }

CDrawingWndModel* CModelServices::WindowModel(CDrawingWnd*) { return nullptr; }

DrawingTables* CModelServices::ApplicationLineTypes() { return nullptr; }

void CModelServices::ComputeBuildingContour(CDrawingWndModel*) {}

CModelServices& ModelServices() { return g_services ? *g_services : g_defaultServices; }

void SetModelServices(CModelServices* services) { g_services = services; }

CDrawingWndHost* GetDrawingWndHost() { return ModelServices().DrawingWndHost(); }
