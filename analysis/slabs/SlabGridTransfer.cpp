// The load transfer of one ribbed or waffle slab onto the beams and strip foundations under its rib ends.
#include "analysis/slabs/SlabGridTransfer.h"

#include <cmath>

#include "analysis/AnalysisAbort.h"
#include "analysis/slabs/SlabAnalysisContext.h"
#include "analysis/slabs/SlabGrids.h"
#include "foundation/Distances.h"
#include "model/DesignSettings.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/FlangeSection.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"

namespace {

// A rib-end force below this is no load.
constexpr double kNoForce = 1e-7;
// A rib end this close to an edge member's band stands on it, as the rib grids find the beam under a rib end.
constexpr double kOnMember = 0.01;

// Whether the point lies on the member's band: within half its width of its centre line, between its ends.
bool StandsOn(const CDrawObject& member, double x, double y) {
  Segment2D centre{};
  MemberCentreLine(&member, centre);
  return PointSegmentDistance(Point2D{x, y}, centre) <= member.m_thickness / 2 + kOnMember;
}

}  // namespace

CSlabGridTransfer::CSlabGridTransfer(CSlab& slab)
    : m_slab(slab), m_elementsPerPiece(slab.m_construction == SLAB_WAFFLE ? 1 : 2) {}

void CSlabGridTransfer::BuildElements() {
  const bool waffle = m_slab.m_construction == SLAB_WAFFLE;
  const double* r = m_slab.m_rib;     // D1, D2, W, H
  const double* w = m_slab.m_waffle;  // D1A, D1B, D2A, D2B, WA, WB, H
  std::vector<RibLine> lines[2];
  if (waffle) {
    lines[0] = LayRibLines(&m_slab, 0, w[0] + w[4] / 2, w[2] + w[4], m_slab.m_typicalWaffleY, m_slab.m_typicalWaffleY);
    lines[1] = LayRibLines(&m_slab, 1, w[1] + w[5] / 2, w[3] + w[5], m_slab.m_typicalWaffleX, m_slab.m_typicalWaffleX);
  } else {
    lines[0] = LayRibLines(&m_slab, 0, r[0] + r[2] / 2, r[1] + r[2], m_slab.m_typicalRib[0], m_slab.m_typicalRib[1]);
  }
  double total = 0;
  for (const auto& family : lines)
    for (const RibLine& line : family) total += PointDistance2D(line.segment.p1, line.segment.p2);
  if (!(total > 0)) return;
  m_lineLoad[0] = m_slab.m_deadLoad * 0.001 * m_slab.m_area / total;
  m_lineLoad[1] = m_slab.m_liveLoad * 0.001 * m_slab.m_area / total;
  const double gamma = g_designSettings ? g_designSettings->m_project.m_concreteWeight : 2.5;
  const double E = SlabConcreteModulus();
  for (int32_t direction = 0; direction < 2; ++direction) {
    std::vector<Segment2D> others;
    for (const RibLine& line : lines[1 - direction]) others.push_back(line.segment);
    const double height = waffle ? w[6] : r[3];
    const double width = waffle ? (direction == 0 ? w[4] : w[5]) : r[2];
    const double web = gamma * height * width;
    for (const RibLine& line : lines[direction]) {
      // The rib ends stay where the outline clips the line.
      const Segment2D rib = OrientRib(line.segment);
      if (PointsEqual2D(rib.p1, rib.p2)) continue;
      const std::vector<Segment2D> pieces = CutRibAtCrossings(rib.p1, rib.p2, others);
      for (size_t i = 0; i < pieces.size(); ++i)
        for (int32_t k = 0; k < m_elementsPerPiece; ++k) {
          const double f0 = static_cast<double>(k) / m_elementsPerPiece;
          const double f1 = static_cast<double>(k + 1) / m_elementsPerPiece;
          const Point2D& a = pieces[i].p1;
          const Point2D& b = pieces[i].p2;
          const Segment2D part{{a.x + (b.x - a.x) * f0, a.y + (b.y - a.y) * f0},
                               {a.x + (b.x - a.x) * f1, a.y + (b.y - a.y) * f1}};
          CRibGridElement* element = m_grid.AddElement();
          element->slab = &m_slab;
          element->rib = rib;
          element->direction = direction;
          element->startPoint = part.p1;
          element->endPoint = part.p2;
          element->startSupport = i == 0 && k == 0;
          element->endSupport = i + 1 == pieces.size() && k + 1 == m_elementsPerPiece;
          GridMember& m = element->member;
          m.L = PointDistance2D(part.p1, part.p2);
          m.sinT = m.L > 0 ? (part.p2.y - part.p1.y) / m.L : 0;
          m.cosT = m.L > 0 ? (part.p2.x - part.p1.x) / m.L : 1;
          m.E = E;
          double hf = 0, flange = 0;
          CalcSlabTeeSection(&m_slab, m.I, width, m.L, height, m.A, hf, flange);
          m.J = 0;  // no torsion: a straight rib's twist has no stiffness and stays 0
          m.X = 0;
          element->fixedEnd = {GridFixedEndForces(m_lineLoad[0] + web, m.L), GridFixedEndForces(m_lineLoad[1], m.L)};
          element->start = m_grid.FindOrCreateNode(part.p1.x, part.p1.y);
          element->start->supported = element->startSupport;
          element->end = m_grid.FindOrCreateNode(part.p2.x, part.p2.y);
          element->end->supported = element->endSupport;
        }
    }
  }
}

bool CSlabGridTransfer::TransferEndReactions(SlabTransferReport* report) {
  for (int32_t loadCase = 0; loadCase < 2; ++loadCase)
    for (const auto& element : m_grid.Elements())
      for (int32_t end = 0; end < 2; ++end) {
        const CRibGridNode* node = end == 0 ? element->start : element->end;
        // Every end force counts as a downward load of its magnitude.
        const double force = -std::fabs(element->endForces[loadCase][end == 0 ? 2 : 8]);
        if (!node->supported || !(std::fabs(force) > kNoForce)) continue;
        CDrawObject* edge = FindNearestSlabEdge(&m_slab, false, node->x, node->y);
        // A rib that runs out on an edge with no member under it is held there by nothing the model has: the
        // nearest member beside it does not carry that end, and its reaction is dropped.
        if (edge && !StandsOn(*edge, node->x, node->y)) edge = nullptr;
        const BYTE type = static_cast<BYTE>(loadCase);
        bool added = true;
        if (edge && edge->GetKind() == KIND_BEAM) {
          auto* beam = static_cast<CBeam*>(edge);
          Segment2D span{};
          GetClearSpanPoints(beam, span);
          added = beam->AddPointLoad(node->x, node->y, span, force, m_slab.GetHandle(), type);
        } else if (edge && edge->GetKind() == KIND_STRIP_FOUNDATION) {
          added =
              static_cast<CStripFoundation*>(edge)->AddSlabPointLoad(node->x, node->y, force, m_slab.GetHandle(), type);
        } else if (report) {
          (loadCase == 0 ? report->droppedDead : report->droppedLive) -= force;
        }
        if (!added) {
          AbortForFullLoadList(*edge);
          return false;
        }
      }
  return true;
}

SlabRunResult CSlabGridTransfer::Run(SlabTransferReport* report) {
  BuildElements();
  if (m_grid.NumberEquations() == 0) return SlabRunResult::Done;
  const int32_t refused = m_grid.Solve(false);
  if (refused < 0) {
    SetAnalysisAbort();
    return SlabRunResult::OutOfMemory;
  }
  if (refused > 0) {
    AbortForSlabMechanism(m_slab);
    return SlabRunResult::Mechanism;
  }
  return TransferEndReactions(report) ? SlabRunResult::Done : SlabRunResult::LoadListFull;
}
