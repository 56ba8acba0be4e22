// The raft of one storey window: its slabs' loads, the grid of its foundation beams held at the columns and panels,
// their design and the slabs' plates.
#include "analysis/foundation/RaftModel.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisAbort.h"
#include "analysis/DrawingPass.h"
#include "analysis/slabs/SlabAnalysisContext.h"
#include "analysis/slabs/SlabFE.h"
#include "analysis/slabs/SlabTransfer.h"
#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Runs.h"
#include "foundation/DenseMatrix.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/SaturatedCast.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndModel.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "platform/win32.h"
#include "resources/analysis.h"
#include "shell/OrvApp.h"
#include "structure/FlangeSection.h"
#include "structure/LoadCases.h"
#include "structure/MemberGeometry.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "ui/ProgressDlg.h"

namespace {

// Runs in one of two modes. From strips, the end shears in the strip foundations' result tables
// become slab loads. In full, slab loads are scaled, handed to the beams as point loads and
// restored; the beams then become a grid whose solved end forces go back into the same tables for
// design. Nodes and beams belong to the model, while slabs and strips are borrowed from the
// window. Equations must be numbered before Assemble, which takes its matrix sizes from
// m_equations and m_band, and Solve overwrites m_loads with displacements, readable once m_solved
// is set.
constexpr double kDegree = 0.01745329252;
// The plan translations and the rotation about the vertical, shared by every node and never assembled.
constexpr int32_t kInPlaneEquations = 3;
// No span floor for the section design.
constexpr double kNoSpanFloor = -1.7e200;

// Absolute near zero and relative further out: 1e-7 at coordinate 0, 1e-5 at 99.
double Tolerance(double value) { return (std::fabs(value) + 1) * 1e-7; }

bool IsRaftSlab(const CDrawObject* object) {
  return object && object->GetKind() == KIND_SLAB && object->GetSubtype() == SLAB_TYPE_RAFT;
}

bool CarriesRaft(const CDrawObject* object) {
  if (!object || object->GetKind() != KIND_STRIP_FOUNDATION) return false;
  for (int32_t i = 0; i < object->GetChildCount(); ++i)
    if (IsRaftSlab(object->GetChild(i))) return true;
  return false;
}

// Without an application object the analysis counts as not aborted.
bool AnalysisAborted() { return g_app && g_app->analysisAbort != 0; }

// The local end vector of a beam's point-load group: the shear and the moment about x′ at each end.
GridVector FixedEndVector(const CRaftFixedEnd& values) {
  // The eight entries not set here stay 0, so point loads bring neither torsion nor in-plane
  // forces into the grid.
  GridVector v{};
  v[2] = values.startShear;
  v[3] = values.startMoment;
  v[8] = values.endShear;
  v[9] = values.endMoment;
  return v;
}

}  // namespace

bool IsRaftBeam(const CDrawObject* object, bool lookAtNeighbours) {
  if (!object || object->GetKind() != KIND_STRIP_FOUNDATION) return false;
  if (CarriesRaft(object)) return true;
  if (!lookAtNeighbours) return false;
  // Every member list of both end nodes is searched, but only one node deep: a strip two nodes
  // away from the raft does not count.
  for (int32_t end = 0; end < 2; ++end) {
    const CNode* node = object->GetNode(end);
    if (!node) continue;
    for (int32_t list = 0; list < NODE_LIST_COUNT; ++list)
      for (int32_t i = 0; i < node->GetMemberCount(list); ++i) {
        const CDrawObject* other = node->MemberAt(list, i);
        if (other != object && CarriesRaft(other)) return true;
      }
  }
  return false;
}

CRaftModel::CRaftModel(CDrawingWndModel* window) : m_window(window) {}

CRaftModel::~CRaftModel() = default;

// Walks the object table afresh on each call, so the list follows the window as it stands; without
// a window it is empty.
std::vector<CSlab*> CRaftModel::RaftSlabs() const {
  std::vector<CSlab*> slabs;
  if (!m_window) return slabs;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    if (IsRaftSlab(object))
      if (auto* slab = dynamic_cast<CSlab*>(object)) slabs.push_back(slab);
  });
  return slabs;
}

bool CRaftModel::Run(bool fromStrips) {
  if (fromStrips) {
    SetSlabLoadsFromStrips();
    return true;
  }
  ScaleSlabLoads();
  const bool transferred = TransferSlabLoads();
  // Restored before the transfer's result is looked at, so that a failed transfer also leaves the
  // slabs with their own loads.
  RestoreSlabLoads();
  if (!transferred) return false;
  AddBeams();
  // With no beam there is no grid to solve; the run succeeds and the slabs' plates are not
  // analysed either.
  if (m_beams.empty()) return true;
  NumberEquations();
  if (!Assemble()) {
    SetAnalysisAbort();  // the system did not fit in memory
    return false;
  }
  // A refused system returns before StoreBeamForces, which is what leaves the beams' tables
  // untouched.
  if (!Solve()) return false;
  StoreBeamForces();
  DesignBeams();
  AnalyseRaftSlabs();
  // The design and plate steps return nothing, so a stop raised during them is read from the
  // application's flag.
  return !AnalysisAborted();
}

// Slab loads

void CRaftModel::SetSlabLoadsFromStrips() {
  const double concrete = g_designSettings ? g_designSettings->m_project.m_concreteWeight : 2.5;
  for (CSlab* slab : RaftSlabs()) {
    double dead = 0, live = 0;
    for (int32_t i = 0; i < slab->GetParentCount(); ++i) {
      const auto* strip = dynamic_cast<const CStripFoundation*>(slab->GetParent(i));
      // Only a foundation beam has results; a raft-slab edge carries nothing.
      if (!strip || strip->GetKind() != KIND_STRIP_FOUNDATION) continue;
      // A foundation between two slabs gives each an equal share, so that its reaction is not
      // counted twice: end shears of 30 and -50 give 40 to each.
      const int32_t shared = CountChildSlabs(strip);
      if (shared <= 0) continue;
      dead += (std::fabs(strip->GetResult(0, LOAD_CASE_G)) + std::fabs(strip->GetResult(3, LOAD_CASE_G))) / shared;
      live += (std::fabs(strip->GetResult(0, LOAD_CASE_Q)) + std::fabs(strip->GetResult(3, LOAD_CASE_Q))) / shared;
    }
    const double area = slab->ComputeAxisArea();
    // Without an area inside its axes the reaction cannot be spread: the slab keeps the loads it had.
    if (!(area > 0)) continue;
    // A reaction no slab's integer loads hold is held at their end rather than wrapped round.
    slab->m_deadLoad = SaturatedCast<int32_t>(std::round((concrete * slab->m_thickness + dead / area) * 1000));
    // The live load has no counterpart of the slab's own weight, which belongs to the dead load
    // alone.
    slab->m_liveLoad = SaturatedCast<int32_t>(std::round(live / area * 1000));
  }
}

// Must be paired with RestoreSlabLoads before it is called again: a second call clears the saved
// values and would save the scaled loads as the originals.
void CRaftModel::ScaleSlabLoads() {
  m_saved.clear();
  for (CSlab* slab : RaftSlabs()) {
    const double axisArea = slab->ComputeAxisArea();
    const double netArea = slab->ComputeArea();
    // Saved ahead of the area test, so that the restore covers the skipped slabs too.
    m_saved.push_back(SavedSlabLoads{slab->m_deadLoad, slab->m_liveLoad, slab});
    // A slab without a net area has no plate to spread its load over: it keeps its loads.
    if (!(netArea > 0)) continue;
    // An axis area of 30 over a net area of 25 gives 1.2, and a load of 1000 becomes 1200: 1200 ×
    // 25 equals 1000 × 30.
    const double scale = axisArea / netArea;
    slab->m_deadLoad = SaturatedCast<int32_t>(slab->m_deadLoad * scale);
    slab->m_liveLoad = SaturatedCast<int32_t>(slab->m_liveLoad * scale);
  }
}

bool CRaftModel::TransferSlabLoads() {
  if (!m_window) return true;
  // Point loads are cleared on every strip foundation, raft beam or not, because AddBeam reads the
  // lists without knowing which run filled them.
  ForEach<CDrawObject>(m_window->GetObjectTable(), [](CDrawObject* object) {
    if (object->GetKind() != KIND_STRIP_FOUNDATION) return;
    if (auto* strip = dynamic_cast<CStripFoundation*>(object)) strip->PointLoads().clear();
  });
  CDrawingPass pass(m_window);
  // The first slab that fails ends the loop; slabs before it have already been transferred, but
  // Run stops before the grid uses their loads.
  for (CSlab* slab : RaftSlabs())
    if (::TransferSlabLoads(*slab) != SlabRunResult::Done) return false;
  return true;
}

// Writes through the slab pointers kept by ScaleSlabLoads, so the slabs must outlive the transfer.
// The list is emptied afterwards, which makes a second call harmless to loads changed since.
void CRaftModel::RestoreSlabLoads() {
  for (const SavedSlabLoads& saved : m_saved) {
    saved.slab->m_deadLoad = saved.dead;
    saved.slab->m_liveLoad = saved.live;
  }
  m_saved.clear();
}

// The grid

void CRaftModel::AddBeams() {
  if (!m_window) return;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    // Neighbours count here, so a strip without a raft slab of its own still lends its stiffness
    // to the node it shares with a raft beam.
    if (!IsRaftBeam(object, true)) return;
    if (auto* strip = dynamic_cast<CStripFoundation*>(object)) AddBeam(*strip);
  });
}

void CRaftModel::AddBeam(CStripFoundation& strip) {
  const CNode* a = strip.GetNode(0);
  const CNode* b = strip.GetNode(1);
  // Leaves before a number is taken, so that beam numbers stay consecutive.
  if (!a || !b) return;
  auto beam = std::make_unique<CRaftBeam>();
  beam->object = &strip;
  beam->number = m_nextBeam++;
  beam->startPoint = {a->GetX(), a->GetY()};
  beam->endPoint = {b->GetX(), b->GetY()};
  const double length = std::hypot(beam->endPoint.x - beam->startPoint.x, beam->endPoint.y - beam->startPoint.y);
  GridMember& member = beam->member;
  member.L = length;
  double hf = 0, width = 0;
  CalcBeamFlangeSection(&strip, member.I, strip.m_thickness, length, strip.m_height, member.A, hf, width);
  member.J = 0.141 * member.A * member.A;
  member.X = 0;
  // For a strength of 400 the root is 20, so E = (205400 + 140000) × 10 = 3454000.
  member.E = (std::sqrt(GetRaftFck()) * 10270 + 140000) * 10;
  const double angle = strip.m_planAngle * kDegree;
  member.sinT = std::sin(angle);
  member.cosT = std::cos(angle);
  beam->panelOnTop = strip.HasPanelOnTop();
  // The fixed-end formulas divide by the length and its square; a beam without length takes no
  // loads.
  if (length > 0) {
    for (const BeamPointLoad& load : strip.GetPointLoads()) {
      const double t = load.position, v = load.value;
      // Loads off the beam are dropped, with a small tolerance so that one rounded just past an
      // end still counts.
      if (t < -1e-7 || t > length + (length + 1) * 1e-7) continue;
      CRaftFixedEnd& group = load.kind == 0 ? beam->dead : beam->live;
      // Closed-form values of a beam fixed at both ends. For v = 10 at t = 1 on a length of 4, ms
      // = 10 × 1 × 9 / 16 = 5.625 and me = -10 × 1 × 3 / 16 = -1.875; the shears are 0.9375 + 7.5
      // = 8.4375 and 2.5 - 0.9375 = 1.5625, which add up to the load.
      const double ms = v * t * (length - t) * (length - t) / (length * length);
      const double me = -v * t * t * (length - t) / (length * length);
      group.startMoment += ms;
      group.endMoment += me;
      group.startShear += (ms + me) / length + v * (length - t) / length;
      group.endShear += v * t / length - (ms + me) / length;
    }
  }
  beam->start = FindOrCreateNode(beam->startPoint);
  beam->end = FindOrCreateNode(beam->endPoint);
  m_beams.push_back(std::move(beam));
}

// Beams ending at the same place must get the same node, or they would not be joined in the grid.
// The nodes are held by unique_ptr, so the raw pointers kept by the beams survive the growth of
// the vector.
CRaftNode* CRaftModel::FindOrCreateNode(const Point2D& point) {
  for (const auto& node : m_nodes)
    if (std::fabs(node->x - point.x) <= Tolerance(point.x) && std::fabs(node->y - point.y) <= Tolerance(point.y))
      return node.get();
  auto node = std::make_unique<CRaftNode>();
  node->number = m_nextNode++;
  node->x = point.x;
  node->y = point.y;
  m_nodes.push_back(std::move(node));
  return m_nodes.back().get();
}

void CRaftModel::NumberEquations() {
  // Real equations start at 4. A held deflection has number 0 and the in-plane ones 1 to 3, so the
  // single test against kInPlaneEquations leaves both out everywhere.
  int32_t counter = kInPlaneEquations + 1;
  for (const auto& node : m_nodes) {
    node->equations = {1, 2, 0, 0, 0, 3};
    node->equations[3] = counter++;
    node->equations[4] = counter++;
    // A column or a panel holds the node's deflection; its rotations stay free.
    const CNode* plan = m_window ? m_window->FindNodeAt(node->x, node->y) : nullptr;
    // A free node takes three numbers and a held one two: a free first node gets 4, 5 for the
    // rotations and 6 for the deflection, a held second node 7 and 8, and m_equations ends at 8.
    if (!plan || (plan->GetColumnCount() == 0 && CountPanelsAtNode(plan) == 0)) node->equations[2] = counter++;
  }
  m_equations = counter - 1;
  m_band = 0;
  for (const auto& beam : m_beams) m_band = std::max(m_band, BeamBand(*beam));
  // One more than the widest difference, for the diagonal itself: a beam with equations 4 to 8
  // needs a band of 5.
  ++m_band;
}

void CRaftModel::BeamEquations(const CRaftBeam& beam, int32_t equations[12]) const {
  for (size_t i = 0; i < 6; ++i) {
    equations[i] = beam.start->equations[i];
    equations[i + 6] = beam.end->equations[i];
  }
}

// The spread between the lowest and highest assembled equation of the beam. Zero can mark "none
// seen yet" because assembled numbers are above 3.
int32_t CRaftModel::BeamBand(const CRaftBeam& beam) const {
  int32_t e[12];
  BeamEquations(beam, e);
  int32_t low = 0, high = 0;
  for (int32_t i = 0; i < 12; ++i) {
    if (e[i] <= kInPlaneEquations) continue;
    low = low == 0 ? e[i] : std::min(low, e[i]);
    high = std::max(high, e[i]);
  }
  return high - low;
}

GridMatrix CRaftModel::ElementMatrix(const CRaftBeam& beam) const { return GridElementStiffness(beam.member); }

// Turns the local fixed-end values into plan directions and adds them to the rows of both end
// nodes. It accumulates, since beams meeting at a node share its rows.
void CRaftModel::AddLoadVector(const CRaftBeam& beam) {
  int32_t e[12];
  BeamEquations(beam, e);
  const GridVector dead = GridToPlan(FixedEndVector(beam.dead), beam.member.sinT, beam.member.cosT);
  const GridVector live = GridToPlan(FixedEndVector(beam.live), beam.member.sinT, beam.member.cosT);
  for (size_t i = 0; i < 12; ++i) {
    if (e[i] <= kInPlaneEquations) continue;
    *m_loads->At(e[i], LOAD_CASE_G + 1) += dead[i];
    *m_loads->At(e[i], LOAD_CASE_Q + 1) += live[i];
  }
}

bool CRaftModel::Assemble() {
  m_solved = false;
  m_stiffness = std::make_unique<CMatrix>(m_equations, m_band);
  m_loads = std::make_unique<CMatrix>(m_equations, m_loadCases);
  if (m_stiffness->IsOutOfMemory() || m_loads->IsOutOfMemory()) {
    // Both matrices go together, so that a later Solve finds nothing to work on and returns false.
    m_stiffness.reset();
    m_loads.reset();
    return false;
  }
  m_stiffness->Fill(0);
  m_loads->Fill(0);
  for (const auto& beam : m_beams) {
    const GridMatrix k = ElementMatrix(*beam);
    int32_t e[12];
    BeamEquations(*beam, e);
    for (size_t i = 0; i < 12; ++i) {
      if (e[i] <= kInPlaneEquations) continue;
      // Only the upper triangle is kept, with the diagonal in column 1: the term of equations 4
      // and 8 lies in row 4, column 5.
      for (size_t j = 0; j < 12; ++j)
        if (e[j] > kInPlaneEquations && e[j] >= e[i]) *m_stiffness->At(e[i], e[j] - e[i] + 1) += k[i][j];
    }
    AddLoadVector(*beam);
  }
  return true;
}

// Names the first beam that has the equation at one of its ends; where several beams share the
// node, that is the one added first.
void CRaftModel::RefuseMechanism(int32_t equation) {
  const CDrawObject* object = nullptr;
  for (const auto& beam : m_beams) {
    int32_t e[12];
    BeamEquations(*beam, e);
    if (std::find(e, e + 12, equation) != e + 12) {
      object = beam->object;
      break;
    }
  }
  AbortForGridMechanism(IDS_RAFT_GRID_MECHANISM, m_window, object);
}

bool CRaftModel::Solve() {
  m_solved = false;
  if (!m_stiffness || !m_loads) return false;
  // The in-plane rows and the twist of a beam between hinges stay 0.
  const int32_t refused = SolveGridSystem(*m_stiffness, *m_loads, m_equations, m_band, m_loadCases, false);
  // The stiffness is of no use after the solution, whereas m_loads stays because it now holds the
  // displacements.
  m_stiffness.reset();
  if (refused != 0) {
    m_loads.reset();
    RefuseMechanism(refused);
    return false;
  }
  m_solved = true;
  return true;
}

double CRaftModel::GetDisplacement(int32_t equation, int32_t loadCase) const {
  // Returning 0 for held and in-plane equations lets BeamEndForces pass all twelve numbers without
  // sorting them.
  if (!m_solved || !m_loads || equation <= kInPlaneEquations || equation > m_equations) return 0;
  return *m_loads->At(equation, loadCase + 1);
}

GridVector CRaftModel::BeamEndForces(const CRaftBeam& beam, int32_t loadCase) const {
  int32_t e[12];
  BeamEquations(beam, e);
  GridVector u{};
  for (size_t i = 0; i < 12; ++i) u[i] = GetDisplacement(e[i], loadCase);
  // The same fixed-end values that loaded the grid, so that the end forces combine the nodes'
  // movement with the loads along the beam.
  GridVector fixedEnd{};
  if (loadCase == LOAD_CASE_G) fixedEnd = FixedEndVector(beam.dead);
  if (loadCase == LOAD_CASE_Q) fixedEnd = FixedEndVector(beam.live);
  return GridEndForces(beam.member, u, fixedEnd);
}

void CRaftModel::StoreBeamForces() {
  // The other cases carry no load in this grid: the strip foundation analysis keeps their rows.
  for (int32_t loadCase : {LOAD_CASE_G, LOAD_CASE_Q})
    for (const auto& beam : m_beams) {
      const GridVector f = BeamEndForces(*beam, loadCase);
      // Under a panel both end moments are stored as zero; shears and torsions are kept.
      const double startMoment = beam->panelOnTop ? 0.0 : f[3];
      const double endMoment = beam->panelOnTop ? 0.0 : f[9];
      CStripFoundation& strip = *beam->object;
      strip.SetResult(0, loadCase, f[2]);
      // The table turns the signs of the start moment, end shear and end torsion: element shears
      // of 5 at both ends are stored as 5 and -5.
      strip.SetResult(1, loadCase, -startMoment);
      strip.SetResult(2, loadCase, f[4]);
      strip.SetResult(3, loadCase, -f[8]);
      strip.SetResult(4, loadCase, endMoment);
      strip.SetResult(5, loadCase, -f[10]);
    }
}

// Design

void CRaftModel::DesignBeams() {
  CProgressHolder progress(2);
  if (progress.Dialog()) {
    progress->SetTextRes(IDS_PROGRESS_CALCULATING, 1);
    progress->SetTextRes(IDS_PROGRESS_STRIP_FOUNDATIONS, 2);
    // One step for each beam in each of the four passes: 20 for 5 beams.
    progress->SetRange(4 * static_cast<int32_t>(m_beams.size()));
  }
  const auto step = [&](const CStripFoundation* strip) {
    if (!progress.Dialog()) return;
    if (strip) {
      char text[RES_STRING_SIZE * 2];
      FormatResString(text, sizeof text, IDS_RAFT_BEAM_BARS, StoreyNameOf(m_window), strip->m_entityId);
      progress->SetText(text, 2);
    }
    progress->Step(1);
  };
  for (const auto& beam : m_beams) {
    CStripFoundation& strip = *beam->object;
    CalcStripSpanMoments(strip);
    DesignStripFoundationSection(strip, strip.m_envelope, kNoSpanFloor);
    step(nullptr);
  }
  for (const auto& beam : m_beams) {
    CStripFoundation& strip = *beam->object;
    strip.UnifyChainEnvelope();
    // The span moments and the section are worked out again, because the envelope may have changed
    // in the line before.
    CalcStripSpanMoments(strip);
    DesignStripFoundationSection(strip, strip.m_envelope, kNoSpanFloor);
    step(&strip);
  }
  for (const auto& beam : m_beams) {
    CStripFoundation& strip = *beam->object;
    // Bars marked as fixed are kept; otherwise the old ones go before new ones are chosen.
    if (!strip.HasStatus(DESIGN_BARS_FIXED)) strip.m_rebars.ClearBars();
    strip.DesignSpan();
    strip.SelectSpanBars();
    strip.SelectSpanBarsOtherFace();
    step(&strip);
  }
  for (const auto& beam : m_beams) {
    CStripFoundation& strip = *beam->object;
    strip.SelectStartSupportBars();
    strip.SelectEndSupportBars();
    strip.DesignShear();
    step(&strip);
  }
}

void CRaftModel::AnalyseRaftSlabs() {
  const std::vector<CSlab*> slabs = RaftSlabs();
  int32_t objects = 0;
  if (m_window && m_window->GetObjectTable()) objects = m_window->GetObjectTable()->GetCount();
  CProgressHolder progress(2);
  // The range is counted in window objects, not slabs: with 40 objects it is 120, and each of the
  // three stages moves it by 40.
  if (progress.Dialog()) progress->SetRange(3 * objects);
  const auto pass = [&] {
    if (progress.Dialog()) progress->Step(objects);
  };
  std::vector<CSlab*> analysed;
  {
    CDrawingPass drawing(m_window);
    for (CSlab* slab : slabs) {
      CSlabAnalysisContext grid(slab);
      grid.BuildGrid();
      SlabRunResult result = SlabRunResult::Done;
      {
        // The inner block ends the plate's life before the grid it was built on is drawn and
        // freed.
        CSlabFE plate(grid, false, true);
        result = plate.RunDesign();
      }
      grid.DrawGrid(m_window, false);
      grid.Free();
      // A slab whose plate could not be solved keeps its strips as they were (its message is given).
      if (result == SlabRunResult::Done) analysed.push_back(slab);
    }
  }
  pass();
  // Span bars are chosen for all analysed slabs before any start or end bars are.
  for (CSlab* slab : analysed)
    for (auto& strip : slab->m_strips) SelectSlabStripSpanBars(*slab, strip);
  pass();
  for (CSlab* slab : analysed)
    for (auto& strip : slab->m_strips) {
      SelectSlabStripStartBars(*slab, strip);
      SelectSlabStripEndBars(*slab, strip);
    }
  pass();
}
