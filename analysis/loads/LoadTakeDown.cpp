// The load take-down of the load analysis: slab reactions, the walls of the storey above and the point loads onto
// the beams of every storey, the storey weights around them, and the account of the loads that reached no member.
#include "analysis/loads/LoadTakeDown.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/AnalysisAbort.h"
#include "analysis/DrawingPass.h"
#include "analysis/frame/FrameModel.h"
#include "analysis/loads/IdenticalBeams.h"
#include "analysis/loads/StoreyWeights.h"
#include "analysis/slabs/SlabAnalysisContext.h"
#include "analysis/slabs/SlabTransfer.h"
#include "architecture/DoorWindow.h"
#include "architecture/wall/Wall.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndModel.h"
#include "model/ElementMeasures.h"
#include "model/ModelGeometry.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/win32.h"
#include "resources/analysis.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/Load.h"
#include "structure/Slab.h"
#include "ui/ProgressDlg.h"

namespace {

constexpr double kKilogramsToTonnes = 0.001;
// Less than this (t) is rounding, not a load that went missing.
constexpr double kNegligibleLoad = 1e-6;
// The account names at most this many loads; the rest are counted.
constexpr size_t kListedDroppedLoads = 20;

bool UserBeamLoadsChosen() { return g_designSettings && g_designSettings->m_project.m_userBeamLoads != 0; }

bool AnalysisAborted() { return g_app && g_app->analysisAbort != 0; }

template <typename T>
std::vector<T*> ObjectsOfKind(CDrawingWndModel* window, int32_t kind) {
  std::vector<T*> found;
  if (!window) return found;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != kind) return;
    if (auto* typed = dynamic_cast<T*>(object)) found.push_back(typed);
  });
  return found;
}

std::vector<CLoad*> PointLoadsOf(CDrawingWndModel* window) {
  std::vector<CLoad*> loads = ObjectsOfKind<CLoad>(window, KIND_LOAD);
  std::erase_if(loads,
                [](const CLoad* load) { return load->m_loadType != LOAD_TYPE_POINT || load->GetPointCount() < 1; });
  return loads;
}

// The beam's trimmed outline, its corners in the order given.
void BeamOutline(const CBeam& beam, const int32_t (&order)[4], Point2D corners[4]) {
  for (int32_t i = 0; i < 4; ++i) beam.GetCornerPoint(order[i], corners[i]);
}

double CommonArea(const Point2D* a, int32_t countA, const std::vector<Point2D>& b) {
  const std::vector<Point2D> common = IntersectConvexPolygons(a, countA, b.data(), static_cast<int32_t>(b.size()));
  if (common.empty()) return -1;
  return std::fabs(ClosedPolygonArea(common.data(), static_cast<int32_t>(common.size())));
}

// Loads one beam with the wall: every slice of its axis that the wall's overlap with its outline covers.
bool AddWallOnBeam(CBeam& beam, const CWall& wall) {
  Point2D outline[4];
  BeamOutline(beam, {1, 4, 3, 0}, outline);
  const int32_t sides[4] = {1, 4, 3, 0};
  Point2D wallOutline[4];
  for (int32_t i = 0; i < 4; ++i) wallOutline[i] = wall.GetSideLine(sides[i]);
  const std::vector<Point2D> overlap = IntersectConvexPolygons(outline, 4, wallOutline, 4);
  if (overlap.empty()) return true;
  Segment2D axis{};
  beam.GetSegment(axis);
  Segment2D span{};
  GetClearSpanPoints(&beam, span);
  const double dx = axis.p2.x - axis.p1.x, dy = axis.p2.y - axis.p1.y;
  const double step = 1.0 / WALL_SLICE_COUNT;
  for (int32_t i = 0; i < WALL_SLICE_COUNT; ++i) {
    const double t0 = i * step, t1 = (i + 1) * step;
    Point2D slice[4];
    SegmentToRectangle(slice, axis.p1.x + t0 * dx, axis.p1.y + t0 * dy, axis.p1.x + t1 * dx, axis.p1.y + t1 * dy,
                       beam.m_thickness, beam.m_delta);
    const double area = CommonArea(slice, 4, overlap);
    if (area < 0) continue;
    const double load =
        area * wall.m_height * wall.m_weight * kKilogramsToTonnes - WallOpeningWeightInSlice(wall, slice);
    const Point2D centre{(slice[0].x + slice[2].x) / 2, (slice[0].y + slice[2].y) / 2};
    if (!beam.AddPointLoad(centre.x, centre.y, span, -load, 0, 0)) {
      AbortForFullLoadList(beam);
      return false;
    }
  }
  return true;
}

void AddDropped(TakeDownAccount& account, const CDrawObject& object, bool isSlab, double dead, double live) {
  if (std::fabs(dead) <= kNegligibleLoad && std::fabs(live) <= kNegligibleLoad) return;
  account.dropped.push_back(DroppedLoad{StoreyNameOf(object.GetWindow()), object.m_entityId, isSlab, dead, live});
}

void Step(CProgressDlg* progress, int32_t steps) {
  if (progress) progress->Step(steps);
}

}  // namespace

double WallOpeningWeightInSlice(const CWall& wall, const Point2D slice[4]) {
  double weight = 0;
  for (int32_t i = 0; i < wall.GetChildCount(); ++i) {
    const auto* opening = dynamic_cast<const CDoorWindow*>(wall.GetChild(i));
    if (!opening || opening->GetKind() != KIND_DOOR_WINDOW || opening->GetPointCount() < 2) continue;
    // The opening's points lie on the wall's axis; its footprint is the wall's band between them.
    std::vector<Point2D> footprint(4);
    SegmentToRectangle(footprint.data(), opening->m_x[0], opening->m_y[0], opening->m_x[1], opening->m_y[1],
                       wall.m_thickness, wall.m_delta);
    const double area = CommonArea(slice, 4, footprint);
    if (area > 0) weight += area * opening->m_height * wall.m_weight * kKilogramsToTonnes;
  }
  return weight;
}

bool AddWallLoads(CDrawingWndModel* window, CDrawingWndModel* above) {
  if (!window || !above) return true;
  const std::vector<CWall*> walls = ObjectsOfKind<CWall>(above, KIND_WALL);
  if (walls.empty()) return true;
  for (CBeam* beam : ObjectsOfKind<CBeam>(window, KIND_BEAM))
    for (const CWall* wall : walls)
      if (!AddWallOnBeam(*beam, *wall)) return false;
  return true;
}

bool AddPointLoadsOnBeams(CDrawingWndModel* window, std::vector<int32_t>* onBeams) {
  const std::vector<CLoad*> loads = PointLoadsOf(window);
  for (CLoad* load : loads) load->CountSupports();
  if (loads.empty()) return true;
  for (CBeam* beam : ObjectsOfKind<CBeam>(window, KIND_BEAM)) {
    if (beam->GetSubtype() != BEAM_SUBTYPE_BEAM) continue;
    Point2D outline[4];
    BeamOutline(*beam, {0, 1, 4, 3}, outline);
    Segment2D span{};
    GetClearSpanPoints(beam, span);
    int32_t key = -1;
    for (CLoad* load : loads) {
      const Point2D at{load->m_x[0], load->m_y[0]};
      if (!PointInPolygonEx(at, outline, 4)) continue;
      // The count uses this very test, so it includes this beam; the floor of one only keeps a division by nothing
      // out of reach.
      const double carriers = std::max(1, load->m_supportCount);
      if (!beam->AddPointLoad(at.x, at.y, span, -load->m_g / carriers * kKilogramsToTonnes, key, 0) ||
          !beam->AddPointLoad(at.x, at.y, span, -load->m_q / carriers * kKilogramsToTonnes, key, 1)) {
        AbortForFullLoadList(*beam);
        return false;
      }
      --key;
      if (onBeams) onBeams->push_back(load->GetHandle());
    }
  }
  return true;
}

bool TransferStoreyLoads(CStory& storey, TakeDownAccount* account) {
  CDrawingWndModel* plan = storey.GetWindow();
  if (!plan) return true;
  CDrawingPass pass(plan);
  for (CBeam* beam : ObjectsOfKind<CBeam>(plan, KIND_BEAM)) beam->ClearPointLoads();
  {
    CProgressHolder progress(1);
    // The slabs meet at their beams and columns: each is drawn once for the support rules of all the slabs around
    // it. The reactions the slabs hand the beams change nothing a beam draws.
    const CSlabPickDistances distances;
    for (CSlab* slab : ObjectsOfKind<CSlab>(plan, KIND_SLAB)) {
      if (slab->m_type != SLAB_TYPE_FLOOR) continue;
      if (CProgressDlg* dialog = progress.Dialog()) {
        char text[RES_STRING_SIZE * 2];
        FormatResString(text, sizeof text, IDS_LOADS_SLAB_PROGRESS, slab->m_entityId, storey.m_name);
        dialog->SetText(text, 1);
      }
      SlabTransferReport report;
      const SlabRunResult result = TransferSlabLoads(*slab, &report);
      if (result != SlabRunResult::Done) {
        // Every way a slab run fails has told the user already; the flag is what stops the analysis.
        SetAnalysisAbort();
        return false;
      }
      if (account) {
        AddDropped(*account, *slab, true, report.droppedDead, report.droppedLive);
        account->slabLoads.insert(account->slabLoads.end(), report.loadHandles.begin(), report.loadHandles.end());
      }
    }
  }
  if (!UserBeamLoadsChosen()) {
    const CStory* above = FindStoreyAbove(storey);
    if (above && !AddWallLoads(plan, above->GetWindow())) return false;
  }
  return !AnalysisAborted();
}

void CollectDroppedPointLoads(CStory& storey, const std::vector<int32_t>& onBeams, TakeDownAccount& account) {
  const auto listed = [](const std::vector<int32_t>& handles, int32_t handle) {
    return std::find(handles.begin(), handles.end(), handle) != handles.end();
  };
  for (CLoad* load : PointLoadsOf(storey.GetWindow())) {
    const int32_t handle = load->GetHandle();
    // A load on a column reaches the frame through the load object itself.
    if (load->m_supportCount > 0 || listed(onBeams, handle) || listed(account.slabLoads, handle)) continue;
    AddDropped(account, *load, false, load->m_g * kKilogramsToTonnes, load->m_q * kKilogramsToTonnes);
  }
}

void ShowDroppedLoads(const TakeDownAccount& account) {
  if (account.dropped.empty()) return;
  std::string lines;
  for (size_t i = 0; i < account.dropped.size() && i < kListedDroppedLoads; ++i) {
    const DroppedLoad& load = account.dropped[i];
    char line[RES_STRING_SIZE * 2];
    FormatResString(line, sizeof line, load.isSlab ? IDS_LOADS_DROPPED_SLAB : IDS_LOADS_DROPPED_LOAD,
                    load.storey.c_str(), load.object.c_str(), load.dead, load.live);
    lines += line;
    lines += '\n';
  }
  if (account.dropped.size() > kListedDroppedLoads)
    lines += "... (+" + std::to_string(account.dropped.size() - kListedDroppedLoads) + ")\n";
  std::vector<char> text(lines.size() + RES_STRING_SIZE * 2);
  FormatResString(text.data(), text.size(), IDS_LOADS_DROPPED, lines.c_str());
  ShowMessageText(text.data(), MB_ICONINFORMATION);
}

bool RunLoadTakeDown(CProgressDlg* progress) {
  CProject* project = GetOpenProject();
  if (!project) return true;
  const int32_t count = project->GetStoryCount();
  for (int32_t i = 0; i < count; ++i) {
    CStory* storey = project->GetStory(i);
    if (!storey) continue;
    storey->m_values[STORY_DEAD_LOAD] = ComputeStoreyDeadWeight(*storey);
    storey->m_values[STORY_LIVE_LOAD] = ComputeLiveLoad(storey->GetWindow());
    ComputeStoreyRigidityCentre(*storey);
    MarkCantileverEnds(storey->GetWindow());
    Step(progress, 1);
  }
  TakeDownAccount account;
  for (int32_t i = 0; i < count; ++i) {
    CStory* storey = project->GetStory(i);
    if (!storey) continue;
    Step(progress, 10);
    if (!TransferStoreyLoads(*storey, &account) || AnalysisAborted()) return false;
    EqualiseIdenticalBeamLoads(storey->GetWindow());
    std::vector<int32_t> onBeams;
    bool added = true;
    {
      CDrawingPass pass(storey->GetWindow());
      added = AddPointLoadsOnBeams(storey->GetWindow(), &onBeams);
    }
    if (!added) return false;
    CollectDroppedPointLoads(*storey, onBeams, account);
    Step(progress, 10);
  }
  {
    // The frame in full numbering gives every beam its fixed-end forces from the records built above.
    CFrameModel frame(0);
    frame.AnalyseVerticalLoads();
  }
  if (AnalysisAborted()) return false;
  for (int32_t i = 0; i < count; ++i)
    if (CStory* storey = project->GetStory(i)) ComputeStoreyExtents(*storey);
  ShowDroppedLoads(account);
  return true;
}
