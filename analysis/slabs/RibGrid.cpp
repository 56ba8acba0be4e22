// The plane grids of ribbed and waffle slabs: nodes, rib members, equations, assembly and solution.
#include "analysis/slabs/RibGrid.h"

#include <algorithm>
#include <cmath>

#include "design/Materials.h"
#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/DenseMatrix.h"
#include "foundation/LinkedList.h"
#include "model/DrawObjectGeometry.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/MemberChains.h"
#include "structure/Slab.h"

namespace {

// The tolerance grows with the coordinate: 1e-7 at 0, 1e-5 at 99.
double RibTolerance(double value) { return (std::fabs(value) + 1) * 1e-7; }

// A rib end this close to a beam (or to the column at the end of its chain) rests on it.
constexpr double kOnBeam = 0.01;

}  // namespace

// A grade of 225 gives (15 · 10270 + 140000) · 10 = 2,940,500.
double SlabConcreteModulus() { return (std::sqrt(GetSlabFck()) * 10270 + 140000) * 10; }

// Constructor and destructor are defined here because the header only forward-declares CMatrix,
// and destroying m_loads needs the complete type.
CRibGrid::CRibGrid() = default;
CRibGrid::~CRibGrid() = default;

// Members that meet at a point must share one node to be connected, so the list is searched before
// a node is made. The pointer stays valid as the list grows, since the vector holds owning
// pointers and not the nodes themselves.
CRibGridNode* CRibGrid::FindOrCreateNode(double x, double y) {
  for (const auto& node : m_nodes)
    if (std::fabs(node->x - x) <= RibTolerance(x) && std::fabs(node->y - y) <= RibTolerance(y)) return node.get();
  auto node = std::make_unique<CRibGridNode>();
  node->id = m_nextNode++;
  node->x = x;
  node->y = y;
  m_nodes.push_back(std::move(node));
  return m_nodes.back().get();
}

CRibGridElement* CRibGrid::AddElement() {
  auto element = std::make_unique<CRibGridElement>();
  element->id = m_nextElement++;
  m_elements.push_back(std::move(element));
  return m_elements.back().get();
}

// Must run after the supported flags are set and before Solve. Number 0 marks a freedom without an
// equation. A supported first node takes 1 and 2 for its rotations; a free second node takes 3, 4
// and 5.
int32_t CRibGrid::NumberEquations() {
  int32_t counter = 1;
  for (const auto& node : m_nodes) {
    node->equations.fill(0);
    if (!node->supported) node->equations[GRID_W] = counter++;
    node->equations[GRID_RX] = counter++;
    node->equations[GRID_RY] = counter++;
  }
  m_equations = counter - 1;
  return m_equations;
}

// An element whose ends hold equations 1, 2 and 6, 7, 8 needs a band of 8 − 1 + 1 = 8.
int32_t CRibGrid::ComputeBand() const {
  int32_t band = -2000000000;
  for (const auto& element : m_elements) {
    int32_t low = 0, high = 0;
    for (const CRibGridNode* node : {element->start, element->end})
      for (int32_t e : node->equations) {
        if (e == 0) continue;
        low = low == 0 ? e : std::min(low, e);
        high = std::max(high, e);
      }
    if (low != 0) band = std::max(band, high - low);
  }
  return band < 0 ? 0 : band + 1;
}

// Reads m_loads, which holds displacements only after a successful Solve; before that the result
// is all zeros. Freedoms without an equation read 0.
GridVector CRibGrid::Displacements(const CRibGridElement& element, int32_t loadCase) const {
  GridVector u{};
  if (!m_loads) return u;
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t s = element.start->equations[static_cast<size_t>(i)];
    const int32_t e = element.end->equations[static_cast<size_t>(i)];
    u[static_cast<size_t>(i)] = s ? *m_loads->At(s, loadCase + 1) : 0;
    u[static_cast<size_t>(i) + 6] = e ? *m_loads->At(e, loadCase + 1) : 0;
  }
  return u;
}

// Returns 0 also when there is nothing to solve, and −1 when a matrix cannot be allocated. The old
// solution is dropped first, so after a failure Displacements gives zeros.
int32_t CRibGrid::Solve(bool showProgress) {
  m_loads.reset();
  const int32_t n = m_equations, band = ComputeBand();
  if (n <= 0 || band <= 0) return 0;
  auto stiffness = std::make_unique<CMatrix>(n, band);
  auto loads = std::make_unique<CMatrix>(n, 2);
  if (stiffness->IsOutOfMemory() || loads->IsOutOfMemory()) return -1;
  stiffness->Fill(0);
  loads->Fill(0);
  for (const auto& element : m_elements) {
    const GridMatrix k = GridElementStiffness(element->member);
    int32_t e[12];
    for (int32_t i = 0; i < 6; ++i) {
      e[i] = element->start->equations[static_cast<size_t>(i)];
      e[i + 6] = element->end->equations[static_cast<size_t>(i)];
    }
    for (int32_t i = 0; i < 12; ++i) {
      if (e[i] == 0) continue;
      // Row e[i] starts at the diagonal and holds only the upper half: the term of equations 3 and
      // 7 goes to row 3, index 4, and its mirror image is skipped.
      double* row = stiffness->Row(e[i]);
      for (int32_t j = 0; j < 12; ++j)
        if (e[j] >= e[i]) row[e[j] - e[i]] += k[i][j];
    }
    for (int32_t loadCase = 0; loadCase < 2; ++loadCase) {
      const GridVector f = GridToPlan(element->fixedEnd[loadCase], element->member.sinT, element->member.cosT);
      for (int32_t i = 0; i < 12; ++i)
        if (e[i] != 0) *loads->At(e[i], loadCase + 1) += f[i];
    }
  }
  const int32_t refused = SolveGridSystem(*stiffness, *loads, n, band, 2, showProgress);
  if (refused != 0) return refused;
  // The solver has overwritten the loads with displacements. They must be stored before the loop
  // below, because Displacements reads them from m_loads.
  m_loads = std::move(loads);
  for (const auto& element : m_elements)
    for (int32_t loadCase = 0; loadCase < 2; ++loadCase)
      element->endForces[loadCase] =
          GridEndForces(element->member, Displacements(*element, loadCase), element->fixedEnd[loadCase]);
  return 0;
}

// A number that no element carries, such as −1, falls back to the first element; null comes back
// only from an empty grid.
const CRibGridElement* CRibGrid::ElementAtEquation(int32_t equation) const {
  for (const auto& element : m_elements)
    for (const CRibGridNode* node : {element->start, element->end})
      for (int32_t e : node->equations)
        if (e == equation) return element.get();
  return m_elements.empty() ? nullptr : m_elements.front().get();
}

// Rib lines and their supports

std::vector<RibLine> LayRibLines(const CSlab* slab, int32_t direction, double offset, double spacing, int32_t typicalA,
                                 int32_t typicalB) {
  std::vector<RibLine> lines;
  CLinkedList* list = CLinkedList::Create();
  GenerateParallelLinesInOutline(slab, direction, list, offset, spacing, 0, typicalA, typicalB, false, false);
  // The list hands over heap records, so each piece is deleted once copied, before the emptied
  // list is freed.
  while (list->GetCount() > 0) {
    auto* piece = static_cast<TaggedSegment*>(list->RemoveHead());
    lines.push_back(RibLine{piece->segment, piece->tag == 1});
    delete piece;
  }
  list->Free();
  return lines;
}

// Swapping the ends turns the line by 180 degrees: 180 becomes 0 and 270 becomes 90, while exactly
// 90 is left alone.
Segment2D OrientRib(const Segment2D& segment) {
  const double angle = LineAngle(segment.p1.x, segment.p1.y, segment.p2.x, segment.p2.y);
  if (angle > 90 && angle <= 270) return Segment2D{segment.p2, segment.p1};
  return segment;
}

CBeam* FindBeamOnSegment(const CSlab* slab, const Segment2D& segment, int32_t end) {
  if (!slab) return nullptr;
  const Point2D p = end == 0 ? segment.p1 : segment.p2;
  const double ribAngle = LineAngle(segment.p1.x, segment.p1.y, segment.p2.x, segment.p2.y);
  CBeam* best = nullptr;
  double bestDifference = -1;
  for (int32_t i = 0; i < slab->GetParentCount(); ++i) {
    CDrawObject* parent = slab->GetParent(i);
    if (!parent || parent->GetKind() != KIND_BEAM) continue;
    auto* beam = static_cast<CBeam*>(parent);
    // A beam directly under the end wins at once, even over a candidate found earlier through its
    // columns.
    if (beam->PickDistance(p.x, p.y, true) < kOnBeam) return beam;
    bool candidate = false;
    for (int32_t chainEnd = 0; chainEnd < 2 && !candidate; ++chainEnd) {
      const CBeam* last = GetChainEnd(chainEnd, beam);
      CNode* node = last ? last->GetNode(chainEnd) : nullptr;
      CDrawObject* column = node && node->GetColumnCount() > 0 ? node->GetFirstColumn() : nullptr;
      candidate = column && column->PickDistance(p.x, p.y, true) < kOnBeam;
    }
    if (!candidate || beam->GetPointCount() < 2) continue;
    double difference = std::fabs(LineAngle(beam->m_x[0], beam->m_y[0], beam->m_x[1], beam->m_y[1]) - ribAngle);
    while (difference > 90) difference -= 90;
    // Starting from −1 lets the first candidate in whatever its angle; on a tie the earlier parent
    // stays.
    if (difference > bestDifference) {
      best = beam;
      bestDifference = difference;
    }
  }
  return best;
}

// Also true for a null slab, for which no beam is found.
bool IsSegmentFreeOfBeams(const CSlab* slab, const Segment2D& segment, int32_t end) {
  return FindBeamOnSegment(slab, segment, end) == nullptr;
}
