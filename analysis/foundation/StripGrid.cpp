// The strip foundation grid: exact beam-on-Winkler elements between the column faces, one banded solve for the
// fourteen load cases, the foundations' end forces, their plates' settlements, the soil check and the design calls.
#include "analysis/foundation/StripGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/AnalysisAbort.h"
#include "analysis/FoundationChecks.h"
#include "analysis/UpperBandSolver.h"
#include "analysis/frame/FrameModel.h"
#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Runs.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "platform/win32.h"
#include "resources/analysis.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"

namespace {

// Cuts strip foundations and tie beams into short elements, loads their nodes from columns and
// wall panels, and solves for one deflection and two turns per node. Build makes members, nodes
// and elements, IndexArrays finds the band width, and Solve leaves the displacements in m_loads,
// from which come the stored end forces and the plate models' input. Node and element numbers
// start at 1, while the vectors holding them start at 0. ElementMatrices writes its results into
// members shared by assembly and force recovery, so they are valid only for the element last
// passed to it.
constexpr double kNoMoment = 1.7e200;
// A diagonal this small before elimination is a freedom nothing stiffens (the twist of a lone tie beam): it gets
// 1.0 in its place, so that an unloaded one solves to nothing.
constexpr double kSubstituteBelow = 1e-7;
// Below this λL the bedded beam's closed form loses more to its differences than the bed adds to the bare beam.
constexpr double kBareBeamBelow = 1e-3;

// The kind alone decides: a slab child of whatever subtype counts.
bool HasRaftChild(const CDrawObject& object) {
  for (int32_t i = 0; i < object.GetChildCount(); ++i) {
    const CDrawObject* child = object.GetChild(i);
    if (child && child->GetKind() == KIND_SLAB) return true;
  }
  return false;
}

// The mean of the centre-line ends at the node of the strip foundations there, or the node's own point.
Point2D StripNodePosition(const CNode* node) {
  Point2D sum{0, 0};
  int32_t count = 0;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_FOUNDATIONS); ++i) {
    const CDrawObject* member = node->MemberAt(NODE_LIST_FOUNDATIONS, i);
    if (!member || member->GetKind() != KIND_STRIP_FOUNDATION) continue;
    Segment2D line{};
    MemberCentreLine(member, line);
    // A foundation that starts at the node contributes its first point, one that ends there its
    // last.
    const Point2D end = member->GetNode(0) == node ? line.p1 : line.p2;
    sum.x += end.x;
    sum.y += end.y;
    ++count;
  }
  // With no foundation at the node there is nothing to average, and the division below would be by
  // zero.
  if (count == 0) return {node->GetX(), node->GetY()};
  return {sum.x / count, sum.y / count};
}

}  // namespace

// The torsion constant factor of a rectangle for the side ratio r: about 0.141 for a square
// (0.7109 / 5.0540), rising towards 1/3 for a long thin one.
double TorsionFactor(double r) {
  return (2.370592 * r * r - 2.486211 * r + 0.826518) / (7.111777 * r * r - 3.057824 * r + 1);
}

// Each end has three freedoms in the order deflection, twist, bending turn. Bending and twist do
// not mix, so the twist rows 1 and 4 are filled on their own. The branches set the upper triangle
// only, which the last loop mirrors.
void WinklerBeamStiffness(double length, double ei, double gj, double lambda, double mu, WinklerBeamMatrix k) {
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j) k[i][j] = 0;
  const double x = lambda * length;
  if (x < kBareBeamBelow) {
    // The bed's share is of order (λL)⁴ here, below what the differences of the closed form keep (and at λ = 0, a
    // bed of nothing, the closed form is 0/0): the bare beam is the same stiffness to the last digit.
    const double l = length;
    k[0][0] = k[3][3] = 12 * ei / (l * l * l);
    k[0][3] = -k[0][0];
    k[0][2] = k[0][5] = 6 * ei / (l * l);
    k[2][3] = k[3][5] = -k[0][2];
    k[2][2] = k[5][5] = 4 * ei / l;
    k[2][5] = 2 * ei / l;
  } else {
    const double s = std::sin(x), co = std::cos(x), sh = std::sinh(x), ch = std::cosh(x);
    // The denominator is negative for any positive x, since sinh x exceeds sin x there. This makes
    // r negative, and the signs below are chosen so that the diagonal comes out positive.
    const double r = 2 * lambda * ei / (s * s - sh * sh);
    const double l2 = lambda * lambda;
    k[0][0] = k[3][3] = -2 * r * l2 * (s * co + sh * ch);
    k[0][2] = -r * lambda * (sh * sh + s * s);
    k[3][5] = r * lambda * (sh * sh + s * s);
    k[0][3] = 2 * r * l2 * (s * ch + sh * co);
    k[0][5] = -2 * r * lambda * sh * s;
    k[2][3] = 2 * r * lambda * sh * s;
    k[2][2] = k[5][5] = r * (s * co - sh * ch);
    k[2][5] = r * (co * sh - ch * s);
  }
  // With practically no resistance of the bed to turning, the twist is that of a bare bar, GJ / L;
  // the general form would approach 0/0.
  if (mu < 1e-6) {
    k[1][1] = k[4][4] = gj / length;
    k[1][4] = -gj / length;
  } else if (mu > 10) {
    // For a large mu the far end is taken as out of reach: tanh becomes 1, the coupling 0, and
    // sinh is never called with an argument that could overflow.
    k[1][1] = k[4][4] = mu * gj;
    k[1][4] = 0;
  } else {
    k[1][1] = k[4][4] = mu * gj / std::tanh(mu * length);
    k[1][4] = -mu * gj / std::sinh(mu * length);
  }
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < i; ++j) k[i][j] = k[j][i];
}

// End shear and moment of a uniform load q with both ends fixed. It switches to the bare beam at
// the same λL as WinklerBeamStiffness, so that both describe the same beam.
void WinklerBeamFixedEnd(double q, double lambda, double length, double& v0, double& m0) {
  const double x = lambda * length;
  if (x < kBareBeamBelow) {
    // For q = 3 and a length of 4 this gives -6 and -4; the closed form below tends to the same
    // values as λL goes to 0.
    v0 = -q * length / 2;
    m0 = -q * length * length / 12;
    return;
  }
  const double s = std::sin(x), co = std::cos(x), sh = std::sinh(x), ch = std::cosh(x);
  v0 = -q * (ch - co) / (lambda * (sh + s));
  m0 = -q * (sh - s) / (2 * lambda * lambda * (sh + s));
}

CStripGridModel::CStripGridModel(CDrawingWndModel* window) : m_window(window) {
  // At least one section, because AddSections divides by the count.
  if (g_designSettings) m_sectionCount = std::max(1, g_designSettings->m_foundation.m_sectionCount);
}

CStripGridModel::~CStripGridModel() = default;

bool CStripGridModel::UsesCase(int32_t loadCase) const {
  // Cases up to LOAD_CASE_E4 depend on the setting; later ones always count, and without settings
  // all do. A case left out keeps zero node loads.
  return loadCase > LOAD_CASE_E4 || !g_designSettings || g_designSettings->m_foundation.m_earthquakeCases;
}

// Returns a number rather than a pointer: the node's place in m_nodes plus one. Members meeting at
// a point must get the same number, or the grid would fall apart there.
int32_t CStripGridModel::FindOrCreateNode(const Point2D& p) {
  for (const auto& node : m_nodes)
    if (PointsEqual2D({node->x, node->y}, p)) return node->number;
  auto node = std::make_unique<CStripGridNode>();
  node->number = static_cast<int32_t>(m_nodes.size()) + 1;
  node->x = p.x;
  node->y = p.y;
  m_nodes.push_back(std::move(node));
  return m_nodes.back()->number;
}

// A column's centroid comes first, then the mean of the foundations' ends at the node. The last
// fallback is the member's first point whichever end is asked for, so AddMember replaces it when
// the end has no node.
Point2D CStripGridModel::EndPoint(const CNode* node, const CDrawObject* member, CColumn*& column) const {
  column = node ? dynamic_cast<CColumn*>(node->GetFirstColumn()) : nullptr;
  if (column) {
    Point2D centroid{};
    ObjectCentroid(column, &centroid.x, &centroid.y);
    return centroid;
  }
  if (node) return StripNodePosition(node);
  return {member->m_x[0], member->m_y[0]};
}

void CStripGridModel::AddColumnLoads(int32_t number, const CColumn& column) {
  CStripGridNode& node = *m_nodes[static_cast<size_t>(number - 1)];
  // Several foundations may meet under one column; the first to arrive brings its load, and the
  // flag keeps the others from adding it again.
  if (node.loaded) return;
  node.loaded = true;
  for (int32_t i = 0; i < m_loadCases; ++i) {
    if (!UsesCase(i)) continue;
    // The compression presses the grid down, along the deflection; the node's turns are about the plan's x and y.
    const FrameFootAction foot = ColumnFootAction(column, i);
    node.loads[0][i] = foot.n;
    node.loads[1][i] = foot.mx;
    node.loads[2][i] = foot.my;
  }
}

void CStripGridModel::AddElement(CStripMember* member, CDrawObject* object, const Point2D& a, const Point2D& b,
                                 int32_t code) {
  CStripGridElement element;
  element.start = FindOrCreateNode(a);
  element.end = FindOrCreateNode(b);
  element.member = member;
  element.sectionCode = code;
  const auto* strip = dynamic_cast<const CStripFoundation*>(object);
  const auto* tie = dynamic_cast<const CBeam*>(object);
  // Section sizes are held a hundred times larger than the model's, 0.6 becoming 60;
  // ElementMatrices turns the results back with its powers of ten.
  element.height = (strip ? strip->m_height : tie ? tie->m_height : 0.0) * 100;
  element.webWidth = object->m_thickness * 100;
  const CProjectParameters* project = g_designSettings ? &g_designSettings->m_project : nullptr;
  const double concrete = project ? project->m_concreteWeight : 2.5, soil = project ? project->m_soilWeight : 2.1;
  if (strip) {
    element.kind = 2;
    const double width = strip->m_upperThickness + strip->m_thickness + strip->m_underThickness;
    // With a slab child only the web bears on the soil: plates of 0.5, 0.3 and 0.5 give 130
    // without a slab and 30 with one.
    element.soilWidth = (HasRaftChild(*strip) ? strip->m_thickness : width) * 100;
    // Each wing is a trapezoid of mean height (H1 + H2) / 2, and the web a full rectangle.
    const double area = strip->m_upperThickness * (strip->m_upperH1 + strip->m_upperH2) / 2 +
                        strip->m_thickness * strip->m_height +
                        strip->m_underThickness * (strip->m_underH1 + strip->m_underH2) / 2;
    // Concrete plus the soil filling the rest of the block. With wings 0.4 wide and 0.4 high on
    // average, a web of 0.3 × 1.0 and no elevation, the area is 0.62 and the soil 1.1 - 0.62 =
    // 0.48; at 2.5 and 2.1 the load is 1.55 + 1.008 = 2.558.
    element.lineLoad = area * concrete + ((strip->m_height - strip->m_elevation) * width - area) * soil;
  } else {
    element.kind = 1;
    element.soilWidth = object->m_thickness * 100;
    // A tie beam carries just its own weight, with no soil above it.
    element.lineLoad = element.height / 100 * object->m_thickness * concrete;
  }
  m_elements.push_back(element);
  // Only the sections between the faces are listed, by element number; the end pieces with
  // negative codes stay out. The size after the push is that number.
  if (code > 0) member->sectionElements.push_back(static_cast<int32_t>(m_elements.size()));
}

// Divides the clear length into n equal sections coded 1 to n, then adds a piece from each end
// node to the face where the two differ, coded -1 at the start and -2 at the end.
void CStripGridModel::AddSections(CDrawObject* object, int32_t startNode, int32_t endNode, const Segment2D& clear) {
  auto record = std::make_unique<CStripMember>();
  CStripMember* member = record.get();
  const int32_t n = m_sectionCount;
  member->sections = n;
  member->points = n + 1;
  member->loadCases = m_loadCases;
  member->smallestMoment = kNoMoment;
  // The foundation pointer and the tie beam pointer exclude each other, and later steps tell the
  // two kinds of member apart by which one is set.
  member->object = dynamic_cast<CStripFoundation*>(object);
  member->tieBeam = member->object ? nullptr : dynamic_cast<CBeam*>(object);
  member->panelOnTop = member->object && member->object->HasPanelOnTop();
  m_members.push_back(std::move(record));

  const CStripGridNode& start = *m_nodes[static_cast<size_t>(startNode - 1)];
  const CStripGridNode& end = *m_nodes[static_cast<size_t>(endNode - 1)];
  const Point2D startPoint{start.x, start.y}, endPoint{end.x, end.y};
  for (int32_t i = 0; i < n; ++i) {
    const Point2D a{clear.p1.x + (clear.p2.x - clear.p1.x) * i / n, clear.p1.y + (clear.p2.y - clear.p1.y) * i / n};
    const Point2D b{clear.p1.x + (clear.p2.x - clear.p1.x) * (i + 1) / n,
                    clear.p1.y + (clear.p2.y - clear.p1.y) * (i + 1) / n};
    // Sections without length are left out, so a member can end up with no section elements; the
    // later steps that need them test for this.
    if (PointsEqual2D(a, b)) continue;
    AddElement(member, object, a, b, i + 1);
    member->sectionLength = std::hypot(b.x - a.x, b.y - a.y);
  }
  // The end pieces follow the sections in m_elements, an order StoreForces relies on.
  if (!PointsEqual2D(clear.p1, startPoint)) AddElement(member, object, startPoint, clear.p1, -1);
  if (!PointsEqual2D(clear.p2, endPoint)) AddElement(member, object, clear.p2, endPoint, -2);
}

void CStripGridModel::AddMember(CDrawObject* object) {
  if (auto* tie = dynamic_cast<CBeam*>(object)) {
    // The tie beam's own design comes first; a dummy one then stays out of the grid.
    DesignTieBeam(*tie, tie->m_envelope);
    tie->m_rebars.Clear();
    SelectTieBeamBars(*tie);
    if (tie->HasOption(OPTION_DUMMY)) return;
  }
  CNode* nodes[2] = {object->GetNode(0), object->GetNode(1)};
  CColumn* columns[2] = {};
  Point2D points[2];
  int32_t numbers[2];
  for (int32_t e = 0; e < 2; ++e) {
    points[e] = EndPoint(nodes[e], object, columns[e]);
    // An end without a node takes the member's own coordinates for that end.
    if (!nodes[e]) object->GetNodeXY(e, &points[e].x, &points[e].y);
    numbers[e] = FindOrCreateNode(points[e]);
    // Only foundations bring a column's load into the grid; a tie beam ending at the column just
    // joins its node.
    if (columns[e] && object->GetKind() == KIND_STRIP_FOUNDATION) AddColumnLoads(numbers[e], *columns[e]);
  }
  Segment2D line{};
  MemberCentreLine(object, line);
  Segment2D clear = line;
  Point2D first{}, last{};
  // The element run starts where the line leaves the first column and stops where it enters the
  // last one. On a line from 0 to 5 with columns 0.4 wide centred on its ends, the clear part is
  // 0.2 to 4.8.
  if (columns[0] && LineOutlineExtremes(columns[0], line, first, last, true)) clear.p1 = last;
  if (columns[1] && LineOutlineExtremes(columns[1], line, first, last, true)) clear.p2 = first;
  // If trimming leaves no length, the whole centre line is divided instead.
  if (PointsEqual2D(clear.p1, clear.p2)) clear = line;
  AddSections(object, numbers[0], numbers[1], clear);
}

// Adds one section node's share of the wall's compression and of its moment. Unlike the column
// loads these accumulate, so a node may serve several panels or already hold a column's load.
void CStripGridModel::AddPanelNodeLoad(int32_t number, const CBeam& panel, double shareN, double c, double arms,
                                       const Point2D& along) {
  CStripGridNode& node = *m_nodes[static_cast<size_t>(number - 1)];
  node.loaded = true;
  for (int32_t i = 0; i < m_loadCases; ++i) {
    if (!UsesCase(i)) continue;
    // The compression presses the grid down; the moment about the wall's normal (along turned a right angle
    // counterclockwise) presses the end side down and lifts the start side.
    const FrameFootAction foot = PanelFootAction(panel, i);
    // For a wall along plan x, along is (1, 0) and m is foot.my; along plan y it is -foot.mx.
    const double m = -foot.mx * along.y + foot.my * along.x;
    node.loads[0][i] += foot.n * shareN + c * m / arms;
  }
}

void CStripGridModel::AddPanelLoads(CBeam* panel) {
  // Only the first span of a panel chain goes on, standing for the whole chain, so that the load
  // is applied once.
  if (panel->GetSubtype() != BEAM_SUBTYPE_PANEL || GetFirstSpan(panel) != panel) return;
  const CBeam* last = GetLastSpan(panel);
  const CNode* startNode = panel->GetNode(0);
  const CNode* endNode = last ? last->GetNode(1) : nullptr;
  if (!startNode || !endNode) return;
  CStripMember* member = nullptr;
  // The foundation must run between the chain's outer nodes in the same direction; the first such
  // member takes the load, and a panel without one adds nothing.
  for (const auto& record : m_members)
    if (record->object && record->object->GetNode(0) == startNode && record->object->GetNode(1) == endNode) {
      member = record.get();
      break;
    }
  if (!member || member->sectionElements.empty()) return;
  const int32_t n = member->sections;
  const int32_t count = static_cast<int32_t>(member->sectionElements.size());
  // The moment goes to the section nodes as equal forces, down on the end half and up on the start half, the middle
  // node (of an even count) taking none: they add to nothing, and their moment about the middle is the wall's when
  // each is the moment over the sum of the nodes' arms, Σ|k − count/2| sections for k = 0 … count.
  double halfArms = 0;
  // For four sections the sum is 4 + 2 + 0 + 2 + 4 = 12, or 6 section lengths. With sections of
  // 0.5, arms is 3, and forces of m / 3 at arms of 1, 0.5, 0, 0.5 and 1 give back m.
  for (int32_t k = 0; k <= count; ++k) halfArms += std::abs(2 * k - count);
  const double arms = halfArms / 2 * member->sectionLength;
  if (!(arms > 0)) return;
  const CStripGridNode& from =
      *m_nodes[static_cast<size_t>(m_elements[static_cast<size_t>(member->sectionElements.front() - 1)].start - 1)];
  const CStripGridNode& to =
      *m_nodes[static_cast<size_t>(m_elements[static_cast<size_t>(member->sectionElements.back() - 1)].end - 1)];
  const double span = std::hypot(to.x - from.x, to.y - from.y);
  if (!(span > 0)) return;
  const Point2D along{(to.x - from.x) / span, (to.y - from.y) / span};
  // There is one node more than there are sections: each section gives its start node, and the
  // last one is visited twice to give its end node as well.
  for (int32_t j = 1; j <= count + 1; ++j) {
    const CStripGridElement& element =
        m_elements[static_cast<size_t>(member->sectionElements[static_cast<size_t>(std::min(j, count) - 1)] - 1)];
    const int32_t node = j <= count ? element.start : element.end;
    const int32_t side = 2 * (j - 1) - count;
    const double c = side < 0 ? -1.0 : side > 0 ? 1.0 : 0.0;
    AddPanelNodeLoad(node, *panel, 1.0 / (n + 1), c, arms, along);
  }
}

// The panels need a walk of their own after the members: they look up finished foundations, and
// the column loads must be set first, since a node already marked as loaded would refuse them.
void CStripGridModel::Build() {
  if (!m_window) return;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_STRIP_FOUNDATION || object->GetKind() == KIND_TIE_BEAM) AddMember(object);
  });
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_BEAM) return;
    if (auto* panel = dynamic_cast<CBeam*>(object)) AddPanelLoads(panel);
  });
}

// False when no node carries a load, in which case Run ends without solving or storing anything.
bool CStripGridModel::IndexArrays() {
  m_loadedNodes = 0;
  for (const auto& node : m_nodes)
    if (node->loaded) ++m_loadedNodes;
  int32_t spread = 0;
  for (const CStripGridElement& element : m_elements) spread = std::max(spread, std::abs(element.start - element.end));
  // The largest distance between an element's two nodes, in equations: nodes 4 and 7 own rows 10
  // to 21, which takes 3 × (3 + 1) = 12 columns with the diagonal.
  m_bandWidth = 3 * (spread + 1);
  return m_loadedNodes > 0;
}

// Leaves the local stiffness, the plan-to-local turn, the fixed-end values and the row offsets of
// one element in the model's members. Callers must use them before the next call overwrites them.
void CStripGridModel::ElementMatrices(const CStripGridElement& element) {
  const CStripGridNode& a = *m_nodes[static_cast<size_t>(element.start - 1)];
  const CStripGridNode& b = *m_nodes[static_cast<size_t>(element.end - 1)];
  m_first1 = 3 * element.start - 3;
  m_first2 = 3 * element.end - 3;
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  // An element without length is given the plan x direction, which avoids a division by zero.
  const double cx = length > 0 ? (b.x - a.x) / length : 1.0, cy = length > 0 ? (b.y - a.y) / length : 0.0;
  const bool strip = element.kind == 2;
  // A panel on top triples the height, which makes the bending stiffness 27 times as large.
  const double h = element.member && element.member->panelOnTop ? 3 * element.height : element.height;
  const double w = element.webWidth;
  const double e = (std::sqrt(GetStripFootingFck()) * 10270 + 140000) * 10;
  // The factor 1e-8 turns fourth powers of the hundredfold sizes back: 30 × 60³ / 12 = 540000
  // becomes 0.0054.
  m_ei = e * w * h * h * h / 12 * 1e-8;
  const double tmin = strip ? std::min(h, w) : w, tmax = strip ? std::max(h, w) : h;
  m_gj = e / 2.3 * TorsionFactor(tmax / tmin) * tmin * tmin * tmin * tmax * 1e-8;
  const double bed = g_designSettings ? g_designSettings->m_project.m_subgradeCoefficient : 2000.0;
  // A tie beam gets a bed of almost nothing rather than zero, so that the same formulas serve both
  // kinds of element.
  const double k = strip ? bed : 1e-10;
  // The bed stiffens with the foundation's height: the factor is 1 at 40 and 2.5 at 100. It uses
  // the real height, not the one tripled for a panel.
  const double c = strip ? 0.025 * element.height : 1.0;
  const double b3 = element.soilWidth * element.soilWidth * element.soilWidth;
  m_lambda = std::pow(c * k * element.soilWidth * 0.01 / (4 * m_ei), 0.25);
  // The twist counterpart of lambda: the bed's resistance to turning across the soil width, b³ /
  // 12, against the torsional stiffness.
  const double mu = std::sqrt(c * k * (b3 * 1e-6 / 12) / m_gj);
  WinklerBeamStiffness(length, m_ei, m_gj, m_lambda, mu, m_k);
  WinklerBeamFixedEnd(element.lineLoad, m_lambda, length, m_v0, m_m0);
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j) m_t[i][j] = 0;
  for (int32_t node = 0; node < 2; ++node) {
    const int32_t o = 3 * node;
    // The deflection is the same in both systems; only the two turns are rotated. For an element
    // along plan y, the local twist is the turn about y and the bending turn is minus the turn
    // about x.
    m_t[o][o] = 1;
    m_t[o + 1][o + 1] = cx;
    m_t[o + 1][o + 2] = cy;
    m_t[o + 2][o + 1] = -cy;
    m_t[o + 2][o + 2] = cx;
  }
}

// Turns the local stiffness into plan directions as TᵀKT, first K·T and then Tᵀ times that, and
// adds the upper triangle to the band, with the diagonal in column 1.
void CStripGridModel::AssembleElement(const CStripGridElement& element) {
  ElementMatrices(element);
  double kt[6][6] = {}, global[6][6] = {};
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j)
      for (int32_t l = 0; l < 6; ++l) kt[i][j] += m_k[i][l] * m_t[l][j];
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j)
      for (int32_t l = 0; l < 6; ++l) global[i][j] += m_t[l][i] * kt[l][j];
  const int32_t dof[6] = {m_first1 + 1, m_first1 + 2, m_first1 + 3, m_first2 + 1, m_first2 + 2, m_first2 + 3};
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j)
      if (dof[j] >= dof[i]) *m_band->At(dof[i], dof[j] - dof[i] + 1) += global[i][j];
}

void CStripGridModel::RefuseMechanism(int32_t equation) {
  // Three rows belong to each node, so equations 4, 5 and 6 all give node 2.
  const int32_t node = (equation + 2) / 3;
  const CDrawObject* object = nullptr;
  for (const CStripGridElement& element : m_elements)
    if (element.start == node || element.end == node) {
      object = element.member->object ? static_cast<const CDrawObject*>(element.member->object)
                                      : static_cast<const CDrawObject*>(element.member->tieBeam);
      break;
    }
  AbortForGridMechanism(IDS_STRIP_GRID_MECHANISM, m_window, object);
}

// Builds and solves the system in one go. False means either that memory ran out or that a freedom
// without stiffness is loaded; both matrices are then dropped, so GetDisplacement returns 0.
bool CStripGridModel::Solve() {
  m_solved = false;
  const int32_t n = 3 * GetNodeCount();
  m_band = std::make_unique<CMatrix>(n, m_bandWidth);
  m_loads = std::make_unique<CMatrix>(n, m_loadCases);
  if (m_band->IsOutOfMemory() || m_loads->IsOutOfMemory()) {
    m_band.reset();
    m_loads.reset();
    return false;
  }
  m_band->Fill(0.0);
  m_loads->Fill(0.0);
  for (const auto& node : m_nodes)
    for (int32_t d = 0; d < 3; ++d)
      for (int32_t j = 0; j < m_loadCases; ++j) *m_loads->At(3 * node->number - 2 + d, j + 1) = node->loads[d][j];
  for (const CStripGridElement& element : m_elements) AssembleElement(element);
  // A freedom that nothing stiffens takes the substitute diagonal, unless a load of any weight reaches it.
  for (int32_t row = 1; row <= n; ++row) {
    // This test needs all elements assembled, since any of them may stiffen the row, and has to
    // come before the elimination, which divides by the diagonal.
    if (!(std::fabs(*m_band->At(row, 1)) <= kSubstituteBelow)) continue;
    for (int32_t j = 1; j <= m_loadCases; ++j) {
      double largest = 0;
      // The load is judged against the largest one of the same case, so the limit does not depend
      // on the size of the loads. An unloaded row passes, as 0 is not above 0.
      for (int32_t r = 1; r <= n; ++r) largest = std::max(largest, std::fabs(*m_loads->At(r, j)));
      if (std::fabs(*m_loads->At(row, j)) > BAND_MECHANISM_RATIO * largest) {
        m_band.reset();
        m_loads.reset();
        RefuseMechanism(row);
        return false;
      }
    }
    *m_band->At(row, 1) = 1.0;
  }
  const int32_t refused = SolveUpperBand(*m_band, *m_loads, n, m_bandWidth, m_loadCases, UpperBandOptions{});
  m_band.reset();
  if (refused != 0) {
    m_loads.reset();
    RefuseMechanism(refused);
    return false;
  }
  m_solved = true;
  return true;
}

// Node and freedom count from 1, the load case from 0: freedom 3 of node 2 is read from row 6.
double CStripGridModel::GetDisplacement(int32_t node, int32_t freedom, int32_t loadCase) const {
  if (!m_solved || !m_loads) return 0;
  return *m_loads->At(3 * node - 3 + freedom, loadCase + 1);
}

// Works out the element's matrices again, because the shared ones belong to whichever element came
// last, then turns the displacements into local ones and multiplies by the stiffness.
CStripElementForces CStripGridModel::ElementForces(const CStripGridElement& element, int32_t loadCase) {
  ElementMatrices(element);
  // The line load is permanent, so its fixed-end values enter in LOAD_CASE_G alone.
  const double v0 = loadCase == LOAD_CASE_G ? m_v0 : 0.0, m0 = loadCase == LOAD_CASE_G ? m_m0 : 0.0;
  double d[6], dl[6] = {}, f[6] = {};
  for (int32_t i = 0; i < 3; ++i) {
    d[i] = GetDisplacement(element.start, i + 1, loadCase);
    d[i + 3] = GetDisplacement(element.end, i + 1, loadCase);
  }
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j) dl[i] += m_t[i][j] * d[j];
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j) f[i] += m_k[i][j] * dl[j];
  CStripElementForces out;
  // The signs turn nodal forces into values along the member: apart from the line load's terms, at
  // an unloaded node joining two elements the end value of one equals the start value of the next.
  out.startShear = v0 - f[0];
  out.startMoment = f[2] - m0;
  out.startTorsion = -f[1];
  out.endShear = f[3] - v0;
  out.endMoment = -f[5] - m0;
  out.endTorsion = f[4];
  return out;
}

void CStripGridModel::StoreForces() {
  for (int32_t c = 0; c < m_loadCases; ++c) {
    // The smallest moment is sought per load case, so it starts again from a value above any real
    // moment.
    for (const auto& member : m_members) member->smallestMoment = kNoMoment;
    for (const CStripGridElement& element : m_elements) {
      CStripMember& member = *element.member;
      CStripFoundation* strip = member.object;
      const CStripElementForces f = ElementForces(element, c);
      if (!strip) continue;
      const bool raft = HasRaftChild(*strip);
      // The end values come from the sections at the faces. With a slab child the end pieces also
      // qualify, and since they come later in m_elements, their values at the nodes replace those
      // at the faces.
      const bool first = element.sectionCode == 1 || (raft && element.sectionCode == -1);
      const bool last = element.sectionCode == member.sections || (raft && element.sectionCode == -2);
      if (first) {
        strip->SetResult(0, c, f.startShear);
        strip->SetResult(1, c, f.startMoment);
        strip->SetResult(2, c, f.startTorsion);
      }
      if (last) {
        strip->SetResult(3, c, f.endShear);
        strip->SetResult(4, c, f.endMoment);
        strip->SetResult(5, c, f.endTorsion);
      }
      // End pieces are left out of the smallest moment, which covers only the length between the
      // faces.
      if (element.sectionCode > 0)
        member.smallestMoment = std::min({member.smallestMoment, f.startMoment, f.endMoment});
    }
    for (const auto& member : m_members)
      if (member->object) member->object->SetResult(6, c, member->smallestMoment);
  }
}

bool CStripGridModel::RunPlateModels() {
  for (const auto& record : m_members) {
    CStripMember& member = *record;
    CStripFoundation* strip = member.object;
    if (!strip || member.sectionElements.empty()) continue;
    // Counted anew from the sections actually made, which may be fewer than were asked for.
    member.points = static_cast<int32_t>(member.sectionElements.size()) + 1;
    member.sections = member.points - 1;
    member.displacements = std::make_unique<CMatrix>(3 * member.points, m_loadCases);
    if (member.displacements->IsOutOfMemory()) return false;
    // The same factor that stiffens the bed in ElementMatrices, written for the unscaled height:
    // 2.5 × 1.0 here is 0.025 × 100 there.
    const double scale = 2.5 * strip->m_height;
    for (int32_t k = 0; k < member.points; ++k) {
      // Point 0 is the start of the first section and point k the end of section k, so n sections
      // give n + 1 points.
      const CStripGridElement& element = GetElement(member.sectionElements[static_cast<size_t>(k == 0 ? 0 : k - 1)]);
      const int32_t node = k == 0 ? element.start : element.end;
      for (int32_t d = 1; d <= 3; ++d)
        for (int32_t j = 0; j < m_loadCases; ++j)
          *member.displacements->At(3 * k + d, j + 1) = GetDisplacement(node, d, j) * scale;
    }
    // Four strips across the foundation: the lower wing, the two halves of the web and the upper
    // wing.
    member.plateWidths[0] = strip->m_underThickness;
    member.plateWidths[1] = member.plateWidths[2] = strip->m_thickness / 2;
    member.plateWidths[3] = strip->m_upperThickness;
    member.plateThicknesses[0] = (strip->m_underH1 + strip->m_underH2) / 2;
    member.plateThicknesses[1] = member.plateThicknesses[2] = (strip->m_underH2 + strip->m_upperH2) / 2;
    member.plateThicknesses[3] = (strip->m_upperH1 + strip->m_upperH2) / 2;
    CStripPlateModel plate(member);
    // The first plate model that fails ends the loop, and Run then returns before the soil check
    // and design.
    if (!plate.Run()) return false;
  }
  return true;
}

void CStripGridModel::CheckAndDesign() {
  for (const auto& member : m_members) {
    CStripFoundation* strip = member->object;
    if (!strip) continue;
    double smallest = 0, largest = 0, mean = 0;
    CheckStripFoundationSoilStress(*strip, &smallest, &largest, &mean);
    // The starting value is so low that it sets no floor; members with a console option or a
    // missing end node keep it.
    double floor = -kNoMoment;
    if (!strip->HasOption(OPTION_LCONSOLE | OPTION_RCONSOLE) && strip->GetNode(0) && strip->GetNode(1)) {
      const Point2D a = StripNodePosition(strip->GetNode(0)), b = StripNodePosition(strip->GetNode(1));
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      // The mean soil stress over the full width as a line load: a mean of 10 on a width of 1.2
      // gives q = 12, and with a length of 5 the floor is 12 × 25 / 12 = 25.
      const double q = mean * (strip->m_upperThickness + strip->m_thickness + strip->m_underThickness);
      floor = q * length * length / 12;
    }
    DesignStripFoundationSection(*strip, strip->m_envelope, floor);
  }
  // A loop of its own, so that every foundation has its designed envelope before any chain is
  // unified.
  for (const auto& member : m_members)
    if (member->object) member->object->UnifyChainEnvelope();
  for (const auto& member : m_members) {
    CStripFoundation* strip = member->object;
    if (!strip) continue;
    // Bars marked as fixed survive; otherwise the old ones are removed before the span is
    // designed.
    if (!strip->HasStatus(DESIGN_BARS_FIXED)) strip->m_rebars.ClearBars();
    strip->DesignSpan();
    strip->SelectSpanBars();
    strip->SelectSpanBarsOtherFace();
  }
  // Support bars and shear wait until the span bars of all foundations have been chosen.
  for (const auto& member : m_members) {
    CStripFoundation* strip = member->object;
    if (!strip) continue;
    strip->SelectStartSupportBars();
    strip->SelectEndSupportBars();
    strip->DesignShear();
  }
}

bool CStripGridModel::Run() {
  Build();
  // A grid without loads is not a failure: the run succeeds, and the foundations' results stay as
  // they were.
  if (!IndexArrays()) return true;
  if (!Solve()) return false;
  // The forces must be in the foundations' tables before the check and design, which receive only
  // the foundation itself.
  StoreForces();
  if (!RunPlateModels()) return false;
  CheckAndDesign();
  return true;
}
