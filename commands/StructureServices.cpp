// The structural elements' services to the command framework, with their answers until that layer installs its own.
#include "commands/StructureServices.h"

#include "model/ModelHelpers.h"

namespace {
// Keeps a default services object and a pointer that takes its place while set.
// StructureServices() chooses between them at each call, so callers get a usable reference before
// anything is installed and again after the pointer is set back to null. The installed object is
// only pointed to and has to outlive its installation.
CStructureServices g_defaultServices;
CStructureServices* g_services = nullptr;
}  // namespace

int32_t CStructureServices::EffectiveKind(const CDrawObject* object) { return GetDesignKind(object); }

CDrawObject* CStructureServices::CreatePolygonColumn(CDrawingWnd*, const Point2D&, const std::vector<Point2D>&) {
  return nullptr;
}

void CStructureServices::RunAxisBorderDialog(CDrawingWnd*) {}

void CStructureServices::RunAxisDefineDialog(CDrawingWnd*) {}

void CStructureServices::ComputeBuildingContour(CDrawingWnd*) {}

CDrawObject* CStructureServices::FirstSpan(CDrawObject* member) { return member; }

CDrawObject* CStructureServices::AdjacentSpan(CDrawObject*, int32_t) { return nullptr; }

std::vector<Line2D> CStructureServices::SlabDesignAxes(const CDrawObject*) { return {}; }

CStructureServices& StructureServices() { return g_services ? *g_services : g_defaultServices; }

void SetStructureServices(CStructureServices* services) { g_services = services; }
