// Speed of a section through regular buildings of 1, 5 and 20 storeys (a column grid with beams, slabs and walls) cut
// by a stepped line: the time of each stage (collect, clip, edges, crossings, hiding, cut areas), the segment counts,
// and for the crossings the ratio to a reference written here that tests every pair of segments. The aims: the
// 20-storey run under 5 s, and the bucket grid at least 20 times faster than every pair on it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "architecture/wall/Wall.h"
#include "bench/ProgramFixture.h"
#include "bench/RegularBuilding.h"
#include "bench/ThreadCpuClock.h"
#include "foundation/Intersections.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/SettingsRecord.h"
#include "model/Story.h"
#include "render/SectionGenerator.h"
#include "structure/Slab.h"

namespace {

CBenchProgram& SectionProgram() {
  static CBenchProgram program;
  return program;
}

constexpr double kSectionBay = 5.0;
constexpr int32_t kSectionBays = 6;

// A regular frame with a slab over every storey and walls along its outer axes.
CProject* SectionBuilding(int32_t storeys) {
  CProject* project = SectionProgram().NewProject();
  g_objectSettings->m_wall.m_thickness = 0.2;
  g_objectSettings->m_wall.m_delta = 0.1;
  RegularFrameHooks hooks;
  hooks.storey = [](int32_t, CDrawingWnd* plan) {
    const double side = kSectionBays * kSectionBay;
    auto* slab = new CSlab(plan, SLAB_TYPE_FLOOR);
    slab->RemoveNodePoints(slab->GetPointCount());
    for (const Point2D& p : {Point2D{0, 0}, Point2D{side, 0}, Point2D{side, side}, Point2D{0, side}})
      slab->AppendNodePoint(p.x, p.y, 0);
    slab->AssignHandle();
    plan->GetObjectTable()->Add(slab);
    slab->RecomputeExtent();
    for (const auto& [a, b] : {std::pair{Point2D{0.25, 0}, Point2D{side - 0.25, 0}},
                               std::pair{Point2D{0.25, side}, Point2D{side - 0.25, side}}}) {
      auto* wall = new CWall(plan, KIND_WALL);
      wall->SetNodeXY(0, a.x, a.y);
      wall->SetNodeXY(1, b.x, b.y);
      wall->AssignHandle();
      wall->NormalizeDirection();
      wall->AddToWindow(plan, 0);
    }
    plan->RegenerateAll();
  };
  BuildRegularFrame(project, storeys, kSectionBays, kSectionBay, 3.0, hooks);
  return project;
}

// A line that steps back halfway along the building, through the middle of the first two rows of bays.
CSectionDef SteppedSection() {
  CSectionDef record;
  const double side = kSectionBays * kSectionBay;
  record.points = {{-1, 2.5}, {side / 2 + 0.3, 2.5}, {side / 2 + 0.3, 7.5}, {side + 1, 7.5}};
  CSectionSettings settings;
  record.SetSettings(settings);
  return record;
}

double SecondsSince(ThreadCpuClock::time_point start) {
  return std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
}

// Every pair of segments intersected, as the grid would, without splitting.
double EveryPairSeconds(const CSectionGenerator& generator, size_t& crossings) {
  std::vector<Segment2D> segments;
  for (const auto& s : generator.Segments())
    if (s) segments.push_back(Segment2D{{s->m_x1, s->m_z1}, {s->m_x2, s->m_z2}});
  const auto start = ThreadCpuClock::now();
  crossings = 0;
  for (size_t i = 0; i < segments.size(); ++i)
    for (size_t j = i + 1; j < segments.size(); ++j) {
      Point2D x{0, 0};
      uint8_t first = 0, second = 0;
      if (IntersectSegmentsInterior(segments[i], segments[j], x, first, second)) ++crossings;
    }
  return SecondsSince(start);
}

void BM_SectionRun(benchmark::State& state) {
  const auto storeys = static_cast<int32_t>(state.range(0));
  CProject* project = SectionBuilding(storeys);
  CDrawingWnd* plan = project->GetStory(storeys - 1)->GetWindow();
  const CSectionDef section = SteppedSection();
  double collect = 0, clip = 0, edges = 0, crossings = 0, hiding = 0, cutAreas = 0, everyPair = 0;
  size_t built = 0, kept = 0, pairs = 0;
  for (auto _ : state) {
    CSectionGenerator generator(section, plan, SECTION_MODE_DRAWING);
    auto start = ThreadCpuClock::now();
    generator.CollectFaces();
    collect += SecondsSince(start);
    start = ThreadCpuClock::now();
    generator.Transform();
    for (auto& group : generator.Groups())
      for (auto& face : group->m_faces) generator.ComputeFacePlane(*face);
    for (auto& group : generator.Groups()) generator.AddBendCuts(*group);
    generator.RemoveFacesBeforeLine();
    generator.MarkEdgeOnFaces();
    generator.ClipFaces();
    clip += SecondsSince(start);
    start = ThreadCpuClock::now();
    generator.BuildEdges();
    generator.ComputeGroupBoxes();
    generator.BuildCutPolygons();
    generator.BuildCutLines();
    edges += SecondsSince(start);
    state.PauseTiming();
    everyPair += EveryPairSeconds(generator, pairs);
    state.ResumeTiming();
    built = generator.Segments().size();
    start = ThreadCpuClock::now();
    generator.SplitAtCrossings();
    crossings += SecondsSince(start);
    start = ThreadCpuClock::now();
    generator.RemoveHidden();
    hiding += SecondsSince(start);
    start = ThreadCpuClock::now();
    generator.HideInsideCutAreas();
    cutAreas += SecondsSince(start);
    kept = 0;
    for (const auto& s : generator.Segments()) kept += s && s->m_visible ? 1 : 0;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["segments"] = static_cast<double>(built);
  state.counters["visible"] = static_cast<double>(kept);
  state.counters["x_every_pair"] = everyPair / crossings;
  std::printf("section, %d storeys: collect %.3f s, clip %.3f s, edges %.3f s, crossings %.3f s, hiding %.3f s, cut "
              "areas %.3f s; %zu segments, %zu visible; crossings %.1f x faster than every pair (%.3f s, %zu "
              "crossings); aim under 5 s at 20 storeys and 20 x\n",
              storeys, collect / runs, clip / runs, edges / runs, crossings / runs, hiding / runs, cutAreas / runs,
              built, kept, everyPair / crossings, everyPair / runs, pairs);
}

}  // namespace

BENCHMARK(BM_SectionRun)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);
