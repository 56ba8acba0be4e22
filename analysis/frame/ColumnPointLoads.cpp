// The point loads that stand on a column: what the frame puts on the column's top and what the report sums beside
// its design.
#include "analysis/frame/ColumnPointLoads.h"

#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "model/DrawingWndModel.h"
#include "model/ModelGeometry.h"
#include "structure/Column.h"
#include "structure/Load.h"

namespace {

// The loads are kg; the frame and the report work in tonnes.
constexpr double kColumnLoadTonnes = 0.001;

}  // namespace

std::vector<ColumnPointLoad> GetColumnPointLoads(const CColumn& column) {
  CDrawingWndModel* window = column.GetWindow();
  if (!window) return {};
  return GetColumnPointLoads(column, GetPlanPointLoads(window));
}

std::vector<const CLoad*> GetPlanPointLoads(CDrawingWndModel* window) {
  std::vector<const CLoad*> loads;
  if (!window) return loads;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    const auto* load = dynamic_cast<const CLoad*>(object);
    if (load && load->m_loadType == LOAD_TYPE_POINT) loads.push_back(load);
  });
  return loads;
}

std::vector<ColumnPointLoad> GetColumnPointLoads(const CColumn& column, const std::vector<const CLoad*>& planLoads) {
  std::vector<ColumnPointLoad> loads;
  if (!column.GetWindow()) return loads;
  const std::vector<Point2D> outline = column.GetOutlinePoints();
  const auto count = static_cast<int32_t>(outline.size());
  if (count < 3) return loads;
  double cx = 0, cy = 0;
  PolygonCentroid(outline.data(), count, &cx, &cy);
  for (const CLoad* load : planLoads) {
    double x = 0, y = 0;
    load->GetNodeXY(0, &x, &y);
    if (!PointInPolygonEx({x, y}, outline.data(), count)) continue;
    // A load shared by several carriers gives each its share; one that no count reached yet is whole.
    const double share = load->m_supportCount > 0 ? 1.0 / load->m_supportCount : 1.0;
    ColumnPointLoad point;
    point.dead = kColumnLoadTonnes * load->m_g * share;
    point.live = kColumnLoadTonnes * load->m_q * share;
    if (load->m_useEccentricity) {
      point.dx = x - cx;
      point.dy = y - cy;
    }
    loads.push_back(point);
  }
  return loads;
}

void SumColumnExtraLoads(const CColumn& column, double& n, double& mx, double& my) {
  n = mx = my = 0;
  for (const ColumnPointLoad& load : GetColumnPointLoads(column)) {
    const double total = load.dead + load.live;
    n += total;
    mx += total * load.dy;
    my -= total * load.dx;
  }
}
