// The slab analysis of ribbed and waffle slabs as grids of T-section ribs, their rib span records and their design.
#include "analysis/slabs/SlabGrids.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/AnalysisAbort.h"
#include "design/Runs.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndModel.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/FlangeSection.h"
#include "structure/Slab.h"

namespace {

// Builds ribbed and waffle slabs into grids of T-section members, solves them for dead and live
// load, and turns the results into rib span records with steel. Both grids take their slabs when
// constructed; Run then builds the elements, numbers the equations, solves, gathers one record per
// typical rib and hands them to the shared design step. A ribbed rib is a single member, while a
// waffle rib is cut at its crossings and joined again for its record. The slabs keep the records
// as bytes, which can be read back as spans. In the two-value arrays index 0 is dead load and 1 is
// live.
double ConcreteWeight() { return g_designSettings ? g_designSettings->m_project.m_concreteWeight : 2.5; }

// The window's slabs of the construction, in the order of its object set.
std::vector<CSlab*> CollectSlabs(CDrawingWndModel* window, int32_t construction) {
  // The pointers are borrowed from the window. A null window or one without an object table gives
  // an empty list, on which Run returns Nothing.
  std::vector<CSlab*> slabs;
  if (!window || !window->GetObjectTable()) return slabs;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_SLAB) return;
    auto* slab = static_cast<CSlab*>(object);
    if (slab->m_construction == construction) slabs.push_back(slab);
  });
  return slabs;
}

// The rib end moved onto the axis of the beam under it; where it stays without a beam.
Point2D OntoBeamAxis(const Segment2D& rib, const Point2D& end, const CBeam* beam) {
  if (!beam) return end;
  Line2D ribLine{}, axis{};
  // The end also stays put when the rib or the beam yields no line, or when the two lines do not
  // cross, as with a rib parallel to the beam.
  if (!LineFromPoints(rib.p1, rib.p2, ribLine) || !MemberCentreLineEquation(beam, axis)) return end;
  ribLine.Normalize();
  Point2D crossing = end;
  return IntersectLines(ribLine, axis, crossing) ? crossing : end;
}

// A segment from (0, 0) to (3, 4) gives L 5, sinT 0.8 and cosT 0.6. Zero length avoids the
// division and points along x.
void SetDirection(GridMember& member, const Segment2D& segment) {
  const double L = PointDistance2D(segment.p1, segment.p2);
  member.L = L;
  member.sinT = L > 0 ? (segment.p2.y - segment.p1.y) / L : 0;
  member.cosT = L > 0 ? (segment.p2.x - segment.p1.x) / L : 1;
}

// The record of an element's two ends, both cases.
void FillEnds(CRibSpan& span, const CRibGridElement& first, const CRibGridElement& last) {
  // The values at a member's far end sit six places after those at its near end, so 2 and 3 become
  // 8 and 9. A rib of one element is passed as both first and last.
  for (int32_t c = 0; c < 2; ++c) {
    span.m_startShear[c] = first.endForces[c][2];
    span.m_startMoment[c] = first.endForces[c][3];
    span.m_endShear[c] = last.endForces[c][8];
    span.m_endMoment[c] = last.endForces[c][9];
  }
}

// The design of every record, each step over all records before the next; then the slabs keep them.
void DesignAndStore(std::map<CSlab*, std::vector<CRibSpan>>& records, const std::vector<CSlab*>& slabs) {
  for (CSlab* slab : slabs) slab->SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, false);
  // These point into the vectors held by records, so no span may be added or removed until the
  // last step is done.
  std::vector<CRibSpan*> items;
  for (auto& [slab, spans] : records)
    for (CRibSpan& span : spans) items.push_back(&span);
  // A span finds the one continuing it across a beam among all of them.
  CLinkedList list;
  for (CRibSpan* span : items) list.Append(span);
  for (CRibSpan* span : items) DesignRibSection(*span);
  for (CRibSpan* span : items) {
    span->m_bars.Clear();
    span->SelectSpanBottomBars(list);
    span->SelectSpanTopBars();
  }
  // These steps reach the neighbouring span through the list, and by now every neighbour has its
  // section designed and its span bars chosen.
  for (CRibSpan* span : items) {
    span->SelectSupportTopBars(list);
    span->SelectSupportBottomBars(list);
    span->DesignShear();
  }
  // Copying waits until all support bars are selected, and the minimum steel check comes last so
  // that it sees the copied bars too.
  for (CRibSpan* span : items) span->CopyEndBarsFromNeighbour(list);
  for (CRibSpan* span : items) span->CheckMinimumSteel();
  list.RemoveAll();
  // The spans are turned into bytes only here, so a change made to a span after this line would
  // not reach its slab.
  for (auto& [slab, spans] : records) SetRibSpans(*slab, spans);
}

}  // namespace

// Each span is a decoded copy with its slab pointer set to this slab. Edits to it reach the slab
// only through SetRibSpans.
std::vector<CRibSpan> GetRibSpans(const CSlab& slab) {
  std::vector<CRibSpan> spans;
  for (const auto& bytes : slab.m_joistRecords) {
    spans.push_back(CRibSpan::FromBytes(bytes));
    spans.back().m_slab = const_cast<CSlab*>(&slab);
  }
  return spans;
}

// Replaces the whole stored list, so an empty vector leaves the slab without records.
void SetRibSpans(CSlab& slab, const std::vector<CRibSpan>& spans) {
  slab.m_joistRecords.clear();
  for (const CRibSpan& span : spans) slab.m_joistRecords.push_back(span.ToBytes());
}

// Cuts the rib from a to b where the other segments cross it and returns the pieces in order from
// a. A rib from 0 to 6 crossed at 2 and 4 gives 0-2, 2-4 and 4-6. Coinciding points make no piece,
// so a crossing at 6 adds nothing, and a rib whose ends coincide returns an empty list.
std::vector<Segment2D> CutRibAtCrossings(const Point2D& a, const Point2D& b, const std::vector<Segment2D>& others) {
  const Segment2D rib{a, b};
  std::vector<Point2D> points = {a, b};
  for (const Segment2D& other : others) {
    Point2D crossing{};
    if (IntersectSegments(rib, other, crossing)) points.push_back(crossing);
  }
  std::sort(points.begin(), points.end(),
            [&](const Point2D& p, const Point2D& q) { return PointDistance2D(a, p) < PointDistance2D(a, q); });
  std::vector<Segment2D> pieces;
  for (size_t i = 1; i < points.size(); ++i) {
    // Each piece starts at the end of the piece before it, not at the previous point, so skipped
    // duplicates leave no gap. The reference is copied into the new segment before push_back can
    // move the storage.
    const Point2D& from = pieces.empty() ? points.front() : pieces.back().p2;
    if (PointsEqual2D(from, points[i])) continue;
    pieces.push_back(Segment2D{from, points[i]});
  }
  return pieces;
}

// The ribbed grid

CRibbedSlabGrid::CRibbedSlabGrid(CDrawingWndModel* window)
    : m_window(window), m_slabs(CollectSlabs(window, SLAB_RIBBED)) {}

// Makes one element of the whole rib. With its ends moved onto the beam axes, ribs arriving from
// both sides of a beam at the same axis point share a node there and act as continuous.
void CRibbedSlabGrid::AddRib(CSlab* slab, const RibLine& line) {
  const Segment2D rib = OrientRib(line.segment);
  if (PointsEqual2D(rib.p1, rib.p2)) return;
  const double D2 = slab->m_rib[1], W = slab->m_rib[2], H = slab->m_rib[3];
  const CBeam* startBeam = FindBeamOnSegment(slab, rib, 0);
  const CBeam* endBeam = FindBeamOnSegment(slab, rib, 1);
  CRibGridElement* element = m_grid.AddElement();
  element->slab = slab;
  element->rib = rib;
  element->startPoint = OntoBeamAxis(rib, rib.p1, startBeam);
  element->endPoint = OntoBeamAxis(rib, rib.p2, endBeam);
  element->position = PointDistance2D(rib.p1, element->startPoint);
  element->typical = line.typical;
  element->webWidth = W;
  element->webHeight = H;
  GridMember& m = element->member;
  SetDirection(m, rib);  // the stiffness takes the length of the segment, not of the moved ends
  m.E = SlabConcreteModulus();
  double hf = 0, width = 0;
  CalcSlabTeeSection(slab, m.I, W, m.L, H, m.A, hf, width);
  // Twist is left almost free, yet its stiffness stays above zero.
  m.J = 2e-6;
  m.X = 0;
  // The record keeps the load without the web, while the solution adds the web's weight. With a
  // dead load of 200, D2 0.5, W 0.1, H 0.2 and concrete at 2.5, lineLoad is 0.1 t/m and qG is (100
  // + 50) * 0.001 = 0.15 t/m.
  element->lineLoad = {slab->m_deadLoad * D2 * 0.001, slab->m_liveLoad * D2 * 0.001};
  const double qG = (slab->m_deadLoad * D2 + 1000 * ConcreteWeight() * W * H) * 0.001;
  element->fixedEnd = {GridFixedEndForces(qG, m.L), GridFixedEndForces(element->lineLoad[1], m.L)};
  // A node is held only while every rib end reaching it rests on a beam.
  const auto node = [&](const Point2D& p, bool onBeam) {
    // A changed node count shows that the node is new and takes this end's state. A node already
    // there can only lose its support, so the order in which ribs are added does not matter.
    const size_t before = m_grid.Nodes().size();
    CRibGridNode* n = m_grid.FindOrCreateNode(p.x, p.y);
    if (m_grid.Nodes().size() > before)
      n->supported = onBeam;
    else if (!onBeam)
      n->supported = false;
    return n;
  };
  element->start = node(element->startPoint, startBeam != nullptr);
  element->end = node(element->endPoint, endBeam != nullptr);
}

void CRibbedSlabGrid::BuildElements() {
  for (CSlab* slab : m_slabs) {
    const double D1 = slab->m_rib[0], D2 = slab->m_rib[1], W = slab->m_rib[2];
    // With D1 0.3, W 0.1 and D2 0.5 the offset is 0.35 and the step 0.6. Ribs that are not typical
    // get no element at all.
    for (const RibLine& line : LayRibLines(slab, 0, D1 + W / 2, D2 + W, slab->m_typicalRib[0], slab->m_typicalRib[1]))
      if (line.typical) AddRib(slab, line);
  }
}

GridRunResult CRibbedSlabGrid::Run() {
  if (m_slabs.empty()) return GridRunResult::Nothing;
  BuildElements();
  // Up to the end of the solve nothing is written to the slabs' records, so these early returns
  // leave the stored ones as they were.
  if (m_grid.NumberEquations() == 0) return GridRunResult::Nothing;
  const int32_t refused = m_grid.Solve(false);
  if (refused < 0) {
    SetAnalysisAbort();  // the system did not fit in memory
    return GridRunResult::Mechanism;
  }
  // A positive result is the equation at which the solver stopped; the element there tells which
  // slab to report.
  if (refused != 0) {
    const CRibGridElement* element = m_grid.ElementAtEquation(refused);
    if (element && element->slab) AbortForSlabMechanism(*element->slab);
    return GridRunResult::Mechanism;
  }
  std::map<CSlab*, std::vector<CRibSpan>> records;
  for (CSlab* slab : m_slabs) records[slab];  // every slab's list is emptied
  for (const auto& element : m_grid.Elements()) {
    if (!element->typical) continue;
    CRibSpan span;
    span.m_slab = element->slab;
    FillEnds(span, *element, *element);
    span.m_position = element->position;
    span.m_length = element->member.L;
    span.m_rib = element->rib;
    span.m_start = element->startPoint;
    span.m_end = element->endPoint;
    span.m_lineLoad = element->lineLoad;
    span.m_width = element->webWidth;
    span.m_height = element->webHeight;
    records[element->slab].push_back(span);
  }
  DesignAndStore(records, m_slabs);
  return GridRunResult::Done;
}

// The waffle grid

CWaffleSlabGrid::CWaffleSlabGrid(CDrawingWndModel* window)
    : m_window(window), m_slabs(CollectSlabs(window, SLAB_WAFFLE)) {}

// Every rib line enters the grid, typical or not, because crossing ribs share load at their common
// nodes. The typical flag only decides which lines get a record later.
void CWaffleSlabGrid::BuildElements() {
  // Counts on across all slabs, so pieces of different slabs never share a line number when Run
  // groups them.
  int32_t lineCount = 0;
  for (CSlab* slab : m_slabs) {
    const double* w = slab->m_waffle;  // D1A, D1B, D2A, D2B, WA, WB, H
    std::vector<RibLine> lines[2] = {
        LayRibLines(slab, 0, w[0] + w[4] / 2, w[2] + w[4], slab->m_typicalWaffleY, slab->m_typicalWaffleY),
        LayRibLines(slab, 1, w[1] + w[5] / 2, w[3] + w[5], slab->m_typicalWaffleX, slab->m_typicalWaffleX)};
    double total = 0;
    for (const auto& family : lines)
      for (const RibLine& line : family) total += PointDistance2D(line.segment.p1, line.segment.p2);
    // A slab with no rib length is skipped here, before the division by total.
    if (!(total > 0)) continue;
    // The slab's whole load spread over its ribs.
    const double qG = slab->m_deadLoad * 0.001 * slab->m_area / total;
    const double qQ = slab->m_liveLoad * 0.001 * slab->m_area / total;
    for (int32_t direction = 0; direction < 2; ++direction) {
      std::vector<Segment2D> others;
      for (const RibLine& line : lines[1 - direction]) others.push_back(line.segment);
      const double web = direction == 0 ? w[4] : w[5];
      for (const RibLine& line : lines[direction]) {
        const Segment2D rib = OrientRib(line.segment);
        if (PointsEqual2D(rib.p1, rib.p2)) continue;
        const int32_t lineNumber = lineCount++;
        // The ends move before the cut, so the outer pieces reach the beam axes.
        const Point2D a = OntoBeamAxis(rib, rib.p1, FindBeamOnSegment(slab, rib, 0));
        const Point2D b = OntoBeamAxis(rib, rib.p2, FindBeamOnSegment(slab, rib, 1));
        const std::vector<Segment2D> pieces = CutRibAtCrossings(a, b, others);
        for (size_t i = 0; i < pieces.size(); ++i) {
          CRibGridElement* element = m_grid.AddElement();
          element->slab = slab;
          element->rib = rib;
          element->line = lineNumber;
          element->direction = direction;
          element->typical = line.typical;
          element->startPoint = pieces[i].p1;
          element->endPoint = pieces[i].p2;
          // Only the outer ends of the line are supports, whether or not a beam was found there.
          // The ends between pieces are free nodes held up by the crossing ribs.
          element->startSupport = i == 0;
          element->endSupport = i + 1 == pieces.size();
          element->position = PointDistance2D(rib.p1, pieces[i].p1);
          element->lineLoad = {qG, qQ};
          element->webWidth = web;
          element->webHeight = w[6];
          GridMember& m = element->member;
          SetDirection(m, pieces[i]);
          m.E = SlabConcreteModulus();
          // The stiffness takes a 20 × 20 cm web whatever the slab's waffle sizes.
          double hf = 0, width = 0;
          CalcSlabTeeSection(slab, m.I, 0.20, m.L, 0.20, m.A, hf, width);
          m.J = 2e-15;
          m.X = 0;
          // The web's weight uses the slab's own waffle sizes, unlike the stiffness above.
          element->fixedEnd = {GridFixedEndForces(qG + ConcreteWeight() * w[6] * web, m.L),
                               GridFixedEndForces(qQ, m.L)};
          element->start = m_grid.FindOrCreateNode(pieces[i].p1.x, pieces[i].p1.y);
          element->start->supported = element->startSupport;
          element->end = m_grid.FindOrCreateNode(pieces[i].p2.x, pieces[i].p2.y);
          element->end->supported = element->endSupport;
        }
      }
    }
  }
}

// Solves all waffle slabs in one grid, then joins the pieces of each typical line into one span:
// end forces from its first and last piece, span moment from all of them.
GridRunResult CWaffleSlabGrid::Run() {
  if (m_slabs.empty()) return GridRunResult::Nothing;
  BuildElements();
  if (m_grid.NumberEquations() == 0) return GridRunResult::Nothing;
  const int32_t refused = m_grid.Solve(true);
  if (refused < 0) {
    SetAnalysisAbort();
    return GridRunResult::Mechanism;
  }
  if (refused != 0) {
    const CRibGridElement* element = m_grid.ElementAtEquation(refused);
    if (element && element->slab) AbortForSlabMechanism(*element->slab);
    return GridRunResult::Mechanism;
  }
  // The pieces of each typical rib line, in order along it.
  std::map<int32_t, std::vector<const CRibGridElement*>> ribs;
  for (const auto& element : m_grid.Elements())
    if (element->typical) ribs[element->line].push_back(element.get());
  std::map<CSlab*, std::vector<CRibSpan>> records;
  // Gives even a slab without typical ribs an empty entry, so its old records are cleared when the
  // results are stored.
  for (CSlab* slab : m_slabs) records[slab];
  for (auto& [line, pieces] : ribs) {
    std::sort(pieces.begin(), pieces.end(),
              [](const CRibGridElement* a, const CRibGridElement* b) { return a->position < b->position; });
    const CRibGridElement& first = *pieces.front();
    const CRibGridElement& last = *pieces.back();
    CRibSpan span;
    span.m_slab = first.slab;
    FillEnds(span, first, last);
    for (int32_t c = 0; c < 2; ++c) {
      // Starts below any real moment, so the first piece sets it. The far-end moment has the
      // opposite sign and is negated: pieces with end moments (0, -1.2) and (1.2, 0.3) give 1.2.
      // Values are taken at piece ends, not between them.
      double largest = -1.7e200;
      for (const CRibGridElement* piece : pieces)
        largest = std::max({largest, piece->endForces[c][3], -piece->endForces[c][9]});
      span.m_spanMoment[c] = largest;
    }
    span.m_position = first.position;
    // The length runs between the rib's ends on the slab outline, while m_start and m_end are the
    // points moved onto the beam axes.
    span.m_length = PointDistance2D(first.rib.p1, first.rib.p2);
    span.m_rib = first.rib;
    span.m_start = first.startPoint;
    span.m_end = last.endPoint;
    span.m_direction = static_cast<BYTE>(first.direction);
    span.m_lineLoad = first.lineLoad;
    span.m_width = first.webWidth;
    span.m_height = first.webHeight;
    records[first.slab].push_back(span);
  }
  DesignAndStore(records, m_slabs);
  return GridRunResult::Done;
}
