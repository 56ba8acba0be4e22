// The plate analysis of one slab on its grid: assembly and solution, the reactions on the supports, the moments and
// steel of the design strips, and the moment field of the force window.
#include "analysis/slabs/SlabFE.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "analysis/AnalysisAbort.h"
#include "analysis/UpperBandSolver.h"
#include "analysis/results/SlabForceWnd.h"
#include "analysis/slabs/SlabAnalysisContext.h"
#include "design/Materials.h"
#include "design/Section.h"
#include "foundation/DenseMatrix.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndModel.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "resources/analysis.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/Load.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "ui/ProgressDlg.h"

namespace {

double SlabFETolerance(double value) { return (std::fabs(value) + 1) * 1e-7; }

// A strip takes the cells whose centres lie within half a metre of it (less the tolerance).
constexpr double kStripReach = 0.49999985;
// A compression steel area above this makes the slab's section insufficient.
constexpr double kNoSteel = 1e-7;

// The concrete modulus of the slab and foundation solvers, t/m2, from fck in kg/cm2.
double ConcreteModulus(double fck) { return (std::sqrt(fck) * 10270 + 140000) * 10; }

double LoadFactor(int32_t loadCase) {
  if (!g_designSettings) return loadCase == 1 ? 1.4 : 1.6;
  return loadCase == 1 ? g_designSettings->m_project.m_deadLoadFactor : g_designSettings->m_project.m_liveLoadFactor;
}

}  // namespace

CSlabFE::CSlabFE(CSlabAnalysisContext& grid, bool allClamped, bool showProgress)
    : m_grid(grid),
      m_slab(grid.GetSlab()),
      m_spacing(grid.GetSpacing()),
      m_modulus(ConcreteModulus(m_slab && m_slab->m_type == SLAB_TYPE_RAFT ? GetRaftFck() : GetSlabFck())),
      m_thickness(m_slab ? m_slab->m_thickness : 0),
      m_allClamped(allClamped),
      m_showProgress(showProgress) {}

CSlabFE::~CSlabFE() = default;

double CSlabFE::GetRigidity() const {
  return m_modulus * m_thickness * m_thickness * m_thickness / (12 * (1 - m_poisson * m_poisson));
}

// Element and loads

void CSlabFE::CollectLoads() {
  m_pointLoads.clear();
  m_lineLoads.clear();
  CDrawingWndModel* window = m_slab ? m_slab->GetWindow() : nullptr;
  if (!window || !window->GetObjectTable()) return;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_LOAD) return;
    const auto* load = static_cast<const CLoad*>(object);
    if (load->m_loadType == LOAD_TYPE_POINT && load->GetPointCount() >= 1) m_pointLoads.push_back(load);
    if (load->m_loadType == LOAD_TYPE_LINEAR && load->GetPointCount() >= 2) m_lineLoads.push_back(load);
  });
}

void CSlabFE::BuildElement() {
  const double s = m_spacing;
  m_element = PlateElementStiffness(s, s, m_poisson, GetRigidity());
  m_distribution = PlateLoadDistribution(s, s);
  const int32_t cells = m_grid.GetCellCount();
  const double area = m_slab ? m_slab->ComputeArea() : 0;
  // The whole slab load is spread evenly over the cells, whatever part of the outline they cover.
  m_cellDead = cells > 0 && m_slab ? area * m_slab->m_deadLoad * 0.001 / cells : 0;
  m_cellLive = cells > 0 && m_slab ? area * m_slab->m_liveLoad * 0.001 / cells : 0;
  CollectLoads();
}

double CSlabFE::PointLoadInCell(double x, double y, int32_t loadCase) const {
  const double s = m_spacing;
  double sum = 0;
  for (const CLoad* load : m_pointLoads) {
    const double px = load->m_x[0], py = load->m_y[0];
    // Half-open: a load on a grid line belongs to the cell above it or to its right.
    if (px >= x - SlabFETolerance(x) && px < x + s - SlabFETolerance(x + s) && py >= y - SlabFETolerance(y) &&
        py < y + s - SlabFETolerance(y + s))
      sum += loadCase == 1 ? load->m_g : load->m_q;
  }
  return sum * 0.001;
}

double CSlabFE::LineLengthInCell(const CLoad& load, double x, double y) const {
  const double s = m_spacing;
  const Segment2D sides[4] = {
      {{x, y}, {x + s, y}}, {{x + s, y}, {x + s, y + s}}, {{x + s, y + s}, {x, y + s}}, {{x, y + s}, {x, y}}};
  const Segment2D line{{load.m_x[0], load.m_y[0]}, {load.m_x[1], load.m_y[1]}};
  Point2D points[4];
  int32_t count = 0;
  for (const Segment2D& side : sides)
    if (IntersectSegments(line, side, points[count])) ++count;
  if (count < 2) return -1;  // a load that starts or ends inside the cell adds nothing to it
  // Through a corner: the crossings along the line, first to last.
  if (count > 2) SortPointsAlongAxis(points, count);
  return PointDistance2D(points[0], points[count - 1]);
}

double CSlabFE::LineLoadInCell(double x, double y, int32_t loadCase) const {
  double sum = 0;
  for (const CLoad* load : m_lineLoads) {
    const double length = LineLengthInCell(*load, x, y);
    if (length > 0) sum += length * (loadCase == 1 ? load->m_g : load->m_q);
  }
  return sum * 0.001;
}

double CSlabFE::CellLoad(const CSlabGridNode& corner, int32_t loadCase) const {
  const double x = corner.x, y = corner.y;
  return (loadCase == 1 ? m_cellDead : m_cellLive) + PointLoadInCell(x, y, loadCase) + LineLoadInCell(x, y, loadCase);
}

// Equations

int32_t CSlabFE::NumberEquations() {
  int32_t counter = 1;
  for (const auto& node : m_grid.Nodes()) {
    int32_t* e = node->equations;
    switch (m_grid.GetSupportClass(*node, m_allClamped)) {
      case SUPPORT_CLAMPED:
        e[0] = e[1] = e[2] = 0;
        break;
      case SUPPORT_SIMPLE:
        e[0] = 0;
        e[1] = counter++;
        e[2] = counter++;
        break;
      default:
        e[0] = counter++;
        // In the all-clamped mode a free edge keeps its deflection only.
        e[1] = m_allClamped ? 0 : counter++;
        e[2] = m_allClamped ? 0 : counter++;
        break;
    }
  }
  m_equations = counter - 1;
  return m_equations;
}

void CSlabFE::CellEquations(const CSlabGridNode& corner, int32_t equations[12]) const {
  const CSlabGridNode* nodes[4] = {&corner, corner.right, corner.upperRight, corner.up};
  for (int32_t c = 0; c < 4; ++c)
    for (int32_t k = 0; k < 3; ++k) equations[3 * c + k] = nodes[c]->equations[k];
}

int32_t CSlabFE::ComputeBandWidth() const {
  int32_t band = -2000000000;
  for (const auto& node : m_grid.Nodes()) {
    if (!node->IsCellCorner()) continue;
    int32_t e[12];
    CellEquations(*node, e);
    int32_t low = 0, high = 0;
    for (int32_t v : e) {
      if (v == 0) continue;
      low = low == 0 ? v : std::min(low, v);
      high = std::max(high, v);
    }
    if (low != 0) band = std::max(band, high - low);
  }
  return band;
}

double CSlabFE::GetDisplacement(int32_t equation, int32_t loadCase) const {
  if (equation <= 0 || !m_loads) return 0;
  return *m_loads->At(equation, loadCase);
}

PlateVector CSlabFE::CellDisplacements(const CSlabGridNode& corner, int32_t loadCase) const {
  int32_t e[12];
  CellEquations(corner, e);
  PlateVector u{};
  for (int32_t i = 0; i < 12; ++i) u[i] = GetDisplacement(e[i], loadCase);
  return u;
}

PlateVector CSlabFE::CellNodalForces(const CSlabGridNode& corner, int32_t loadCase) const {
  const PlateVector u = CellDisplacements(corner, loadCase);
  const double total = CellLoad(corner, loadCase);
  PlateVector f{};
  for (int32_t i = 0; i < 12; ++i) {
    f[i] = -total * m_distribution[i];
    for (int32_t j = 0; j < 12; ++j) f[i] += m_element[i][j] * u[j];
  }
  return f;
}

// Assembly and solution

SlabRunResult CSlabFE::Analyse() {
  m_loads.reset();
  m_takenLoads.clear();
  BuildElement();
  NumberEquations();
  m_band = ComputeBandWidth();
  if (m_band <= 0 || m_equations < 2) return SlabRunResult::NoMesh;
  const int32_t n = m_equations, columns = m_band + 1;
  auto stiffness = std::make_unique<CMatrix>(n, columns);
  auto loads = std::make_unique<CMatrix>(n, 2);
  if (stiffness->IsOutOfMemory() || loads->IsOutOfMemory()) return SlabRunResult::OutOfMemory;
  stiffness->Fill(0);
  loads->Fill(0);
  std::vector<bool> taken(m_pointLoads.size() + m_lineLoads.size(), false);
  for (const auto& node : m_grid.Nodes()) {
    if (!node->IsCellCorner()) continue;
    int32_t e[12];
    CellEquations(*node, e);
    for (int32_t i = 0; i < 12; ++i) {
      if (e[i] == 0) continue;
      double* row = stiffness->Row(e[i]);
      for (int32_t j = 0; j < 12; ++j)
        if (e[j] >= e[i]) row[e[j] - e[i]] += m_element[i][j];
    }
    for (int32_t loadCase = 1; loadCase <= 2; ++loadCase) {
      const double total = CellLoad(*node, loadCase);
      for (int32_t i = 0; i < 12; ++i)
        if (e[i] != 0) *loads->At(e[i], loadCase) += total * m_distribution[i];
    }
    // Which load objects the cells take, for the load analysis's account.
    const double x = node->x, y = node->y, s = m_spacing;
    for (size_t k = 0; k < m_pointLoads.size(); ++k) {
      const double px = m_pointLoads[k]->m_x[0], py = m_pointLoads[k]->m_y[0];
      if (px >= x - SlabFETolerance(x) && px < x + s - SlabFETolerance(x + s) && py >= y - SlabFETolerance(y) &&
          py < y + s - SlabFETolerance(y + s))
        taken[k] = true;
    }
  }
  for (size_t k = 0; k < m_pointLoads.size(); ++k)
    if (taken[k]) m_takenLoads.push_back(m_pointLoads[k]->GetHandle());
  for (const CLoad* load : m_lineLoads) {
    // A line load counts as taken when some cell takes a length of it.
    const bool any = std::any_of(m_grid.Nodes().begin(), m_grid.Nodes().end(), [&](const auto& node) {
      return node->IsCellCorner() && LineLengthInCell(*load, node->x, node->y) >= 0;
    });
    if (any) m_takenLoads.push_back(load->GetHandle());
  }
  UpperBandOptions options;
  options.showProgress = m_showProgress;
  if (SolveUpperBand(*stiffness, *loads, n, columns, 2, options) != 0) {
    AbortForSlabMechanism(*m_slab);
    return SlabRunResult::Mechanism;
  }
  m_loads = std::move(loads);
  return SlabRunResult::Done;
}

void CSlabFE::ReportNoMesh(bool abort) {
  char text[RES_STRING_SIZE * 2];
  FormatResString(text, sizeof text, IDS_SLAB_MESH_FAILED, StoreyNameOf(m_slab->GetWindow()), m_slab->m_entityId);
  ShowMessageText(text, MB_ICONINFORMATION);
  m_slab->Select();
  if (abort) SetAnalysisAbort();
}

// Cell moments

void CSlabFE::ComputeCellMoments() {
  m_cells.clear();
  const double s = m_spacing;
  const PlateMomentRows rows = PlateCornerMomentRows(s, s, m_poisson, GetRigidity());
  for (const auto& node : m_grid.Nodes()) {
    if (!node->IsCellCorner()) continue;
    SlabCellResult cell;
    cell.values[0] = node->x;
    cell.values[1] = node->y;
    cell.values[2] = node->x + s;
    cell.values[3] = node->y + s;
    for (int32_t loadCase = 1; loadCase <= 2; ++loadCase) {
      const PlateVector u = CellDisplacements(*node, loadCase);
      const double factor = LoadFactor(loadCase);
      for (int32_t r = 0; r < 8; ++r) {
        double m = 0;
        for (int32_t j = 0; j < 12; ++j) m += rows[r][j] * u[j];
        cell.values[5 + 3 * (r / 2) + r % 2] += factor * m;
      }
    }
    m_cells.push_back(cell);
  }
}

// Load transfer

bool CSlabFE::AddNodeReaction(const CSlabGridNode& node, double value, bool dead, SlabTransferReport* report) {
  // Only a node the grid holds against deflecting has a support to push on; what the cells give a node free to
  // deflect, along a free edge or a hole, sums to nothing.
  if (!node.IsBoundary() || node.equations[0] != 0) return true;
  const std::vector<CDrawObject*> members = m_grid.FindSupportMembers(node);
  const auto drop = [&](double share) {
    if (report) (dead ? report->droppedDead : report->droppedLive) -= share;
  };
  if (members.empty()) {
    drop(value);
    return true;
  }
  const double share = value / static_cast<double>(members.size());
  const BYTE type = dead ? 0 : 1;
  for (CDrawObject* member : members) {
    bool added = true;
    if (member->GetKind() == KIND_BEAM) {
      auto* beam = static_cast<CBeam*>(member);
      auto known = std::find_if(m_clearSpans.begin(), m_clearSpans.end(),
                                [&](const auto& entry) { return entry.first == member; });
      if (known == m_clearSpans.end()) {
        Segment2D span{};
        GetClearSpanPoints(beam, span);
        known = m_clearSpans.insert(m_clearSpans.end(), {member, span});
      }
      added = beam->AddPointLoad(node.x, node.y, known->second, share, m_slab->GetHandle(), type);
    } else if (member->GetKind() == KIND_STRIP_FOUNDATION) {
      added =
          static_cast<CStripFoundation*>(member)->AddSlabPointLoad(node.x, node.y, share, m_slab->GetHandle(), type);
    } else {
      drop(share);  // a wall takes no slab load
    }
    if (!added) {
      AbortForFullLoadList(*member);
      return false;
    }
  }
  return true;
}

bool CSlabFE::TransferReactions(SlabTransferReport* report) {
  m_clearSpans.clear();
  for (int32_t loadCase = 1; loadCase <= 2; ++loadCase)
    for (const auto& node : m_grid.Nodes()) {
      if (!node->IsCellCorner()) continue;
      // The deflection force each corner needs beyond the cell's load: the support's share at that corner.
      const PlateVector f = CellNodalForces(*node, loadCase);
      const CSlabGridNode* corners[4] = {node.get(), node->right, node->upperRight, node->up};
      for (int32_t c = 0; c < 4; ++c)
        if (!AddNodeReaction(*corners[c], f[3 * c], loadCase == 1, report)) return false;
    }
  return true;
}

SlabRunResult CSlabFE::RunLoadTransfer(SlabTransferReport* report) {
  // Nothing moves while the loads go to the members: the edge nodes' distances hold from numbering to transfer.
  const CSlabPickDistances distances;
  const SlabRunResult result = Analyse();
  if (result == SlabRunResult::NoMesh) ReportNoMesh(true);
  if (result == SlabRunResult::OutOfMemory) SetAnalysisAbort();
  if (result != SlabRunResult::Done) return result;
  if (report) report->loadHandles = m_takenLoads;
  return TransferReactions(report) ? SlabRunResult::Done : SlabRunResult::LoadListFull;
}

// Design

void CSlabFE::CollectStripMoments() {
  for (CSlabStrip& strip : m_slab->m_strips) strip.points.clear();
  ComputeCellMoments();
  const double s = m_spacing;
  for (const SlabCellResult& cell : m_cells) {
    const Point2D centre{cell.values[0] + s / 2, cell.values[1] + s / 2};
    double mx = 0, my = 0;
    for (int32_t c = 0; c < 4; ++c) {
      mx += cell.values[5 + 3 * c] / 4;
      my += cell.values[6 + 3 * c] / 4;
    }
    for (CSlabStrip& strip : m_slab->m_strips) {
      const Segment2D segment = strip.GetSegment();
      if (!(PointSegmentDistance(centre, segment) < kStripReach)) continue;
      const Line2D line = strip.GetLine();
      Point2D foot = centre;
      FootOnLine(line, foot);
      const double position = PointDistance2D(segment.p1, foot);
      const double distance = PointDistance2D(centre, foot);
      const double moment = mx * std::fabs(line.b) + my * std::fabs(line.a);
      auto same = std::find_if(strip.points.begin(), strip.points.end(), [&](const Point3D& sample) {
        return std::fabs(sample.y - position) <= SlabFETolerance(position);
      });
      if (same == strip.points.end()) {
        strip.points.push_back(Point3D{moment, position, distance});
      } else if (distance < same->z - SlabFETolerance(same->z)) {
        same->x = moment;
        same->z = distance;
      }
    }
  }
  m_cells.clear();
}

void CSlabFE::ComputeEdgeReactions() {
  m_edgeReactions.clear();
  for (int32_t loadCase = 1; loadCase <= 2; ++loadCase) {
    const double factor = LoadFactor(loadCase);
    for (const auto& node : m_grid.Nodes()) {
      if (!node->IsCellCorner()) continue;
      const PlateVector f = CellNodalForces(*node, loadCase);
      const CSlabGridNode* corners[4] = {node.get(), node->right, node->upperRight, node->up};
      for (int32_t c = 0; c < 4; ++c) {
        if (!corners[c]->IsBoundary()) continue;
        std::array<double, 3>& reaction = m_edgeReactions[corners[c]];
        for (int32_t k = 0; k < 3; ++k) reaction[k] += factor * f[3 * c + k];
      }
    }
  }
}

double CSlabFE::EdgeNodeMoment(const CSlabGridNode& node, const Point2D& into, bool acrossX, double face) const {
  // A free or simply supported edge turns freely: it holds no moment.
  if (!node.IsBoundary() || m_grid.GetSupportClass(node, false) != SUPPORT_CLAMPED) return 0;
  const auto found = m_edgeReactions.find(&node);
  if (found == m_edgeReactions.end()) return 0;
  const std::array<double, 3>& reaction = found->second;
  // The length of edge the node stands for: half a cell towards each of its neighbours along the edge.
  const CSlabGridNode* before = acrossX ? node.down : node.left;
  const CSlabGridNode* after = acrossX ? node.up : node.right;
  double width = ((before ? 1 : 0) + (after ? 1 : 0)) * m_spacing / 2;
  if (!(width > 0)) width = m_spacing / 2;
  // The support's moment against the slope along the strip into the slab is the plate's moment there, negative
  // where it hogs; out to the face the support's push (against the deflection) adds its lever.
  const double moment = (reaction[1] * into.x - reaction[2] * into.y) / width;
  return moment + reaction[0] / width * face;
}

bool CSlabFE::FindStripEnd(const CSlabStrip& strip, int32_t end, StripEnd& out) const {
  const Line2D line = strip.GetLine();
  const Segment2D segment = strip.GetSegment();
  // The strip's chord through the slab: its ends lie on the outline, where the strip's supports are found.
  LineClipRecord chord{line, segment};
  if (!ClipLineToOutline(chord, m_slab)) return false;
  const Point2D face = end == 0 ? chord.segment.p1 : chord.segment.p2;
  const Point2D other = end == 0 ? chord.segment.p2 : chord.segment.p1;
  const double length = PointDistance2D(face, other);
  if (!(length > 0)) return false;
  const Point2D into{(other.x - face.x) / length, (other.y - face.y) / length};
  // The end cell: of the cells the strip samples, the one nearest the face, the nearer to the strip's line on a tie.
  const double s = m_spacing;
  const CSlabGridNode* cell = nullptr;
  double nearest = 0, offset = 0;
  for (const auto& node : m_grid.Nodes()) {
    if (!node->IsCellCorner()) continue;
    const Point2D centre{node->x + s / 2, node->y + s / 2};
    if (!(PointSegmentDistance(centre, segment) < kStripReach)) continue;
    Point2D foot = centre;
    FootOnLine(line, foot);
    const double along = (foot.x - face.x) * into.x + (foot.y - face.y) * into.y;
    const double distance = PointDistance2D(centre, foot);
    if (!cell || along < nearest - SlabFETolerance(nearest) ||
        (along <= nearest + SlabFETolerance(nearest) && distance < offset - SlabFETolerance(offset))) {
      cell = node.get();
      nearest = along;
      offset = distance;
    }
  }
  if (!cell) return false;
  // The cell's side that faces the support, its two corners in order along it.
  const bool acrossX = std::fabs(into.x) >= std::fabs(into.y);
  const CSlabGridNode* a = acrossX ? (into.x > 0 ? cell : cell->right) : (into.y > 0 ? cell : cell->up);
  const CSlabGridNode* b =
      acrossX ? (into.x > 0 ? cell->up : cell->upperRight) : (into.y > 0 ? cell->right : cell->upperRight);
  if (!a->IsBoundary() && !b->IsBoundary()) return false;  // the strip stops short of the slab's edge
  // Between the two, as the strip's line crosses the side.
  double share = 0.5;
  if (acrossX && line.b != 0) share = (-(line.a * a->x + line.c) / line.b - a->y) / s;
  if (!acrossX && line.a != 0) share = (-(line.b * a->y + line.c) / line.a - a->x) / s;
  out = StripEnd{{a, b}, std::clamp(share, 0.0, 1.0), face, into, acrossX};
  return true;
}

bool CSlabFE::StripEndMoment(const CSlabStrip& strip, int32_t end, double& moment) const {
  StripEnd here{};
  if (!FindStripEnd(strip, end, here)) return false;
  // A strip whose far end is free is a cantilever: statics fixes its root moment, the load beyond times its lever,
  // and from the grid's support line, which may stand up to half a cell inside the outline, out to the face the
  // lever grows by that distance. Held at both ends, the support moment follows the span the grid bends, and the
  // grid's support line stands for the face.
  StripEnd there{};
  bool cantilever = FindStripEnd(strip, 1 - end, there);
  for (const CSlabGridNode* node : there.nodes)
    if (cantilever && node->IsBoundary() && m_grid.GetSupportClass(*node, false) != SUPPORT_FREE) cantilever = false;
  moment = 0;
  for (int32_t k = 0; k < 2; ++k) {
    const CSlabGridNode& node = *here.nodes[k];
    const double face =
        cantilever ? std::max(0.0, (node.x - here.face.x) * here.into.x + (node.y - here.face.y) * here.into.y) : 0.0;
    moment += (k == 0 ? 1 - here.share : here.share) * EdgeNodeMoment(node, here.into, here.acrossX, face);
  }
  return true;
}

void CSlabFE::DesignStrips() {
  m_slab->SetStatusFlags(DESIGN_SLAB_ANALYSIS_FAILED, false);
  const bool raft = m_slab->m_type == SLAB_TYPE_RAFT;
  const double cover = CSlab::GetDesignSettings(m_slab).m_cover;
  const double fck = raft ? GetRaftFck() : GetSlabFck();
  const double fyk = raft ? GetRaftSteelFyk() : GetSlabSteelFyk();
  const double depth = 100 * m_thickness - cover;
  for (CSlabStrip& strip : m_slab->m_strips) {
    for (int32_t i = 0; i < 6; ++i) strip.SetBarField(i, 0);
    if (strip.points.empty()) continue;  // too far from every cell: the old moments and steel stay
    // The samples stand in the order the cells were met: rows upwards, each from the left.
    double span = strip.points.front().x;
    for (const Point3D& sample : strip.points)
      if (sample.x > span + SlabFETolerance(span)) span = sample.x;
    // The ends where the strip meets its supports; a strip that stops inside the slab keeps its end cells' moments.
    double ends[2] = {strip.points.front().x, strip.points.back().x};
    for (int32_t end = 0; end < 2; ++end) StripEndMoment(strip, end, ends[end]);
    const double moments[3] = {ends[0], ends[1], span};
    for (int32_t place = 0; place < 3; ++place) {
      strip.SetMoment(place, moments[place]);
      const FlexuralSteel steel =
          DesignFlexuralSectionEntry(std::fabs(moments[place]) * 100, cover, 100, depth, 0, 0, fyk, fck);
      strip.SetSteel(place, steel.tension);
      if (std::fabs(steel.compression) > kNoSteel) m_slab->SetStatusFlags(DESIGN_SLAB_ANALYSIS_FAILED, true);
    }
  }
}

SlabRunResult CSlabFE::RunDesign() {
  const SlabRunResult result = Analyse();
  if (result == SlabRunResult::NoMesh) ReportNoMesh(false);
  if (result != SlabRunResult::Done) return result;
  ComputeEdgeReactions();
  CollectStripMoments();
  DesignStrips();
  m_edgeReactions.clear();
  return SlabRunResult::Done;
}

SlabRunResult CSlabFE::RunForceWindow() {
  CProgressHolder progress(1);
  if (progress.Dialog()) progress->SetTextRes(IDS_SLAB_FORCES_PROGRESS, 0);
  const SlabRunResult result = Analyse();
  if (result == SlabRunResult::NoMesh) ReportNoMesh(false);
  if (result != SlabRunResult::Done) return result;
  ComputeCellMoments();
  // The window keeps the cells; grown by a grid spacing they reach the slab's edges beyond the outermost cells.
  CSlabForceWnd::Open(m_slab, std::move(m_cells), m_spacing);
  m_cells.clear();
  return SlabRunResult::Done;
}
