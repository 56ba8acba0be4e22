// The square node grid laid over one slab for its plate analysis, and the rules by which its edge nodes are
// supported.
#include "analysis/slabs/SlabAnalysisContext.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include "foundation/PolygonOps.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "structure/ClearSpans.h"
#include "structure/EffectiveKind.h"
#include "structure/Slab.h"

namespace {

// The grid's tolerance against a value: relative above 1, absolute below.
double Tolerance(double value) { return (std::fabs(value) + 1) * 1e-7; }

// Text colours of the node numbers by support class.
constexpr int32_t kSupportColours[3] = {500, 6, 5};
constexpr int32_t kCellNumberColour = 8;

double Distance(CDrawObject* object, double x, double y) { return CSlabPickDistances::Of(object, x, y); }

CSlabPickDistances* g_slabPickDistances = nullptr;
bool g_keepPickDrawings = true;

// The most points a slab's grid box may hold: a thousand a side, a raft of 200 m at 0.2 m cells. A slab far larger, or with a
// side no number measures, gets no grid, and its analysis reports that no mesh could be made, rather than asking for
// gigabytes of nodes or walking rows without end.
constexpr double kMostSlabGridPoints = 1e6;

// The margin on each side of a box side of the length when cells of the size are laid along it. The count of whole
// cells is rounded, not truncated: 6 m over 0.2 m cells is 30 cells, although 6 / 0.2 in doubles is 29.999…, and a
// remainder of nearly a cell would pull the grid half a cell inside both edges.
double GridMargin(double length, double size) {
  const double whole = std::round(length / size);
  if (std::fabs(length - whole * size) <= Tolerance(length)) return 0;
  return (length - std::floor(length / size) * size) * 0.5;
}

}  // namespace

CSlabPickDistances::CSlabPickDistances() : m_outer(g_slabPickDistances) { g_slabPickDistances = this; }

CSlabPickDistances::~CSlabPickDistances() { g_slabPickDistances = m_outer; }

size_t CSlabPickDistances::KeyHash::operator()(const Key& key) const {
  const size_t h = std::hash<const CDrawObject*>()(key.object);
  return (h * 31 + std::hash<uint64_t>()(key.x)) * 31 + std::hash<uint64_t>()(key.y);
}

double CSlabPickDistances::Of(CDrawObject* object, double x, double y) {
  CSlabPickDistances* set = g_slabPickDistances;
  if (!set) return object->PickDistance(x, y, true);
  const auto [at, added] =
      set->m_distances.try_emplace(Key{object, std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(y)}, 0.0);
  if (!added) return at->second;
  if (!g_keepPickDrawings) {
    at->second = object->PickDistance(x, y, true);
    return at->second;
  }
  CSlabPickDistances* first = set;
  while (first->m_outer) first = first->m_outer;
  const auto [drawing, drawn] = first->m_drawings.try_emplace(object);
  if (drawn) object->RecordPickDrawing(drawing->second, true);
  at->second = drawing->second.Distance(Point2D{x, y});
  return at->second;
}

void CSlabPickDistances::KeepDrawings(bool keep) { g_keepPickDrawings = keep; }

CSlabAnalysisContext::CSlabAnalysisContext(CSlab* slab) : m_spacing(slab ? slab->m_finiteWidth : 0), m_slab(slab) {}

CSlabAnalysisContext::~CSlabAnalysisContext() = default;

void CSlabAnalysisContext::Free() {
  m_nodes.clear();
  m_rows.clear();
}

int32_t CSlabAnalysisContext::GetCellCount() const {
  return static_cast<int32_t>(
      std::count_if(m_nodes.begin(), m_nodes.end(), [](const auto& n) { return n->IsCellCorner(); }));
}

// Building the grid

void CSlabAnalysisContext::BuildGrid() {
  Free();
  const double s = m_spacing;
  if (!m_slab || !(s > 0) || !std::isfinite(s)) return;
  const std::vector<Point2D> outline = m_slab->GetOutlinePoints();
  if (outline.empty()) return;
  std::vector<std::vector<Point2D>> holes;
  for (int32_t i = 0; i < m_slab->GetChildCount(); ++i) {
    const CDrawObject* child = m_slab->GetChild(i);
    if (child && child->GetKind() == KIND_SLAB_HOLE && child->GetPointCount() > 0)
      holes.push_back(child->GetOutlinePoints());
  }
  double xmin = 1.7e200, xmax = -1.7e200, ymin = 1.7e200, ymax = -1.7e200;
  for (const Point2D& p : outline) {
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  // Equal margins on both sides of the box; a side that is a whole number of cells gets nodes on both its ends.
  const double ox = GridMargin(xmax - xmin, s);
  const double oy = GridMargin(ymax - ymin, s);
  const double xlast = xmax + ox, ylast = ymax + oy;
  const double columns = (xlast - xmin - ox) / s + 1, rows = (ylast - ymin - oy) / s + 1;
  if (!(columns * rows <= kMostSlabGridPoints)) return;
  const int32_t outlineCount = static_cast<int32_t>(outline.size());
  for (int64_t row = 0;; ++row) {
    const double y = ymin + oy + static_cast<double>(row) * s;
    if (y > ylast + Tolerance(ylast)) break;
    bool rowStarted = false;
    for (int64_t column = 0;; ++column) {
      const double x = xmin + ox + static_cast<double>(column) * s;
      if (x > xlast + Tolerance(xlast)) break;
      const Point2D p{x, y};
      if (!PointInPolygonEx(p, outline.data(), outlineCount)) continue;
      const bool inHole = std::any_of(holes.begin(), holes.end(), [&](const std::vector<Point2D>& hole) {
        return PointInPolygonEx(p, hole.data(), static_cast<int32_t>(hole.size()));
      });
      if (inHole) continue;
      auto node = std::make_unique<CSlabGridNode>();
      node->x = static_cast<float>(x);
      node->y = static_cast<float>(y);
      if (!rowStarted) {
        m_rows.push_back(CSlabGridRow{static_cast<int32_t>(m_nodes.size()), y});
        rowStarted = true;
      }
      m_nodes.push_back(std::move(node));
    }
  }
  for (const auto& node : m_nodes) {
    const double x = node->x, y = node->y;
    node->left = FindNode(x - s, y);
    node->right = FindNode(x + s, y);
    node->upperRight = FindNode(x + s, y + s);
    node->up = FindNode(x, y + s);
    node->down = FindNode(x, y - s);
  }
  for (const auto& node : m_nodes) {
    if (!node->left || !node->right || !node->up || !node->down) node->flags |= GRID_NODE_BOUNDARY;
    if (node->right && node->up && node->upperRight) node->flags |= GRID_NODE_CELL_CORNER;
  }
}

CSlabGridNode* CSlabAnalysisContext::FindNode(double x, double y) const {
  // Rows stand in ascending y: the first whose y matches.
  auto row = std::lower_bound(m_rows.begin(), m_rows.end(), y - Tolerance(y),
                              [](const CSlabGridRow& r, double value) { return r.y < value; });
  if (row == m_rows.end() || std::fabs(row->y - y) > Tolerance(y)) return nullptr;
  const size_t end = std::next(row) == m_rows.end() ? m_nodes.size() : static_cast<size_t>(std::next(row)->first);
  for (size_t i = static_cast<size_t>(row->first); i < end; ++i) {
    CSlabGridNode* node = m_nodes[i].get();
    if (std::fabs(node->x - x) <= Tolerance(node->x)) return node;
    if (node->x > x) break;
  }
  return nullptr;
}

// Supports

CDrawObject* FindNearestSlabEdge(const CSlab* slab, bool withColumns, double x, double y) {
  if (!slab) return nullptr;
  CDrawObject* best = nullptr;
  double bestDistance = 1.7e200;
  // Each column stands at the ends of two edges or more: it is measured once and its distance used again.
  constexpr int32_t kKeptColumns = 16;
  std::pair<const CDrawObject*, double> measured[kKeptColumns];
  int32_t measuredCount = 0;
  const auto columnDistance = [&](CDrawObject* column) {
    for (int32_t k = 0; k < measuredCount; ++k)
      if (measured[k].first == column) return measured[k].second;
    const double d = Distance(column, x, y);
    if (measuredCount < kKeptColumns) measured[measuredCount++] = {column, d};
    return d;
  };
  for (int32_t i = 0; i < slab->GetParentCount(); ++i) {
    CDrawObject* parent = slab->GetParent(i);
    if (!parent) continue;
    const double d = Distance(parent, x, y);
    if (d < bestDistance - Tolerance(bestDistance)) {
      best = parent;
      bestDistance = d;
    }
    if (!withColumns) continue;
    for (int32_t end = 0; end < 2; ++end) {
      CNode* node = parent->GetNode(end);
      CDrawObject* column = node && node->GetColumnCount() > 0 ? node->GetFirstColumn() : nullptr;
      if (!column) continue;
      // A column at the end of an edge wins a tie with the edge.
      const double dc = columnDistance(column);
      if (dc <= bestDistance + Tolerance(bestDistance)) {
        best = column;
        bestDistance = dc;
      }
    }
  }
  for (int32_t i = 0; i < slab->GetChildCount(); ++i) {
    CDrawObject* hole = slab->GetChild(i);
    if (!hole || hole->GetKind() != KIND_SLAB_HOLE) continue;
    const double d = Distance(hole, x, y);
    if (d < bestDistance - Tolerance(bestDistance)) {
      best = hole;
      bestDistance = d;
    }
  }
  return best;
}

int32_t GetEdgeMemberSupportClass(const CDrawObject* member, const CSlab* slab) {
  if (!member || !slab) return SUPPORT_FREE;
  if (member->GetKind() != KIND_BEAM && member->GetKind() != KIND_STRIP_FOUNDATION) return SUPPORT_FREE;
  // A strip that rests on this member at one end only cantilevers from it.
  for (const CSlabStrip& strip : slab->m_strips)
    if (strip.GetBarType() == 2 && (GetRebarStartBeam(slab, strip) == member || GetRebarEndBeam(slab, strip) == member))
      return SUPPORT_CLAMPED;
  for (int32_t i = 0; i < member->GetChildCount(); ++i) {
    const CDrawObject* other = member->GetChild(i);
    if (other && other != slab && other->GetKind() == KIND_SLAB &&
        std::fabs(other->m_elevation - slab->m_elevation) <= Tolerance(slab->m_elevation))
      return SUPPORT_CLAMPED;  // the slab runs on over the member
  }
  return SUPPORT_SIMPLE;
}

int32_t CSlabAnalysisContext::GetSupportClass(const CSlabGridNode& node, bool allClamped) const {
  if (!node.IsBoundary()) return SUPPORT_FREE;
  const CDrawObject* edge = FindNearestSlabEdge(m_slab, true, node.x, node.y);
  // A slab with nothing around it: free, so that the mechanism check reports it rather than its load vanishing.
  if (!edge) return SUPPORT_FREE;
  int32_t support = SUPPORT_FREE;
  switch (edge->GetKind()) {
    case KIND_SLAB_HOLE:
    case KIND_STRUCT_SLAB_EDGE:
    case KIND_RAFT_SLAB_EDGE:
      return SUPPORT_FREE;
    case KIND_COLUMN:
      support = SUPPORT_CLAMPED;
      break;
    case KIND_BEAM:
    case KIND_STRIP_FOUNDATION:
      support = GetEdgeMemberSupportClass(edge, m_slab);
      break;
    default:
      support = SUPPORT_FREE;
      break;
  }
  return allClamped ? SUPPORT_CLAMPED : support;
}

std::vector<CDrawObject*> CSlabAnalysisContext::FindSupportMembers(const CSlabGridNode& node) const {
  std::vector<CDrawObject*> members;
  if (!node.IsBoundary() || !m_slab) return members;
  std::vector<std::pair<CDrawObject*, double>> candidates;
  double smallest = 1.7e200;
  for (int32_t i = 0; i < m_slab->GetParentCount(); ++i) {
    CDrawObject* parent = m_slab->GetParent(i);
    if (!parent || GetEffectiveKind(parent) == KIND_COLUMN) continue;
    // A slab edge holds nothing up: a node held by the column where a free edge meets a beam, nearer the edge than
    // the beam, gives its reaction to the beam, which carries it into the column.
    if (parent->GetKind() == KIND_STRUCT_SLAB_EDGE || parent->GetKind() == KIND_RAFT_SLAB_EDGE) continue;
    const double d = Distance(parent, node.x, node.y);
    candidates.emplace_back(parent, d);
    smallest = std::min(smallest, d);
  }
  for (const auto& [parent, d] : candidates)
    if (std::fabs(d - smallest) <= Tolerance(smallest)) members.push_back(parent);
  return members;
}

// Drawing

void CSlabAnalysisContext::DrawGrid(CDrawingWndModel* window, bool allClamped) const {
  if (!window || !window->HasSystemWindow()) return;
  if (!g_designSettings || !g_designSettings->m_project.m_drawFiniteElements) return;
  CGraphicsDevice* device = window->GetDevice();
  if (!device) return;
  const double s = m_spacing;
  int32_t nodeNumber = 1, cellNumber = 1;
  char text[32];
  for (const auto& node : m_nodes) {
    const double x = node->x, y = node->y;
    if (node->IsCellCorner()) {
      std::snprintf(text, sizeof text, "%d", cellNumber++);
      TextItem item;
      InitTextItem(item);
      item.text = text;
      item.color = kCellNumberColour;
      item.height = s / 6;
      item.horizontalAlign = TEXT_ALIGN_CENTRE;
      item.x = x + s / 2;
      item.y = y + s / 2 - item.height / 2;
      device->Text(item);
      device->SetPen(kCellNumberColour, 0, 1);
      device->Line(x, y, x + s, y);
      device->Line(x + s, y, x + s, y + s);
      device->Line(x + s, y + s, x, y + s);
      device->Line(x, y + s, x, y);
    }
    std::snprintf(text, sizeof text, "%d", nodeNumber++);
    TextItem item;
    InitTextItem(item);
    item.text = text;
    item.color = kSupportColours[GetSupportClass(*node, allClamped)];
    item.height = 0.2 * s;
    item.x = x;
    item.y = y;
    device->Text(item);
  }
}
