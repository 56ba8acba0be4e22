// Speed of the drawing window's look-ups over 10,000 objects and their nodes: picking the object under a point and
// finding the node at a point (both over the whole plan), beside finding an object by its handle in the hashed table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSet.h"
#include "model/DrawObject.h"
#include "model/LayerTable.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "platform/framework.h"
#include "shell/DrawingWnd.h"
#include "shell/ShellLayerServices.h"

namespace {

constexpr int kObjects = 10000;
constexpr double kPlanSize = 100.0;  // metres a side
// Members end on a grid of 0.5 m, so most nodes are shared by several members, as in a storey plan.
constexpr double kGrid = 0.5;
// Beams, columns, walls and lines mixed, so that the pick weighs kind priorities as it does in a plan.
constexpr int32_t kKinds[] = {KIND_BEAM, KIND_COLUMN, KIND_WALL, KIND_LINE};

// A straight member between its two points.
class CBenchMember : public CDrawObject {
 public:
  CBenchMember(CDrawingWndModel* window, int32_t kind) : CDrawObject(window, 2) { SetKind(kind); }
  CDrawObject* Clone() const override { return nullptr; }
  bool GetSegment(Segment2D& segment) const override {
    segment.Set(m_x[0], m_y[0], m_x[1], m_y[1]);
    return true;
  }
  void Write(CBinaryFile*, CGpdFile*) override {}
};

// The program's globals and a plan window (never shown) with its objects, their nodes and the points asked about;
// made once.
class LookupFixture {
 public:
  LookupFixture() {
    // Headless: the benchmark never opens a window on the screen.
    unsetenv("DISPLAY");
    g_objectSettings = new CObjectSettings;
    g_layerTable = new CLayerTable;
    InstallShellLayerServices();
    window_ = std::make_unique<CDrawingWnd>(nullptr, WINDOW_KIND_FREE, "Hız");
    window_->m_pickTolerance = 0.1;
    Fill();
  }

  CDrawingWnd& Window() const { return *window_; }
  std::vector<Point2D> points;      // random points over the plan
  std::vector<Point2D> nodePlaces;  // the nodes' own places, shuffled
  std::vector<int32_t> handles;     // the objects' handles, shuffled

 private:
  void Fill() {
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> cell(0, static_cast<int>((kPlanSize - 4) / kGrid));
    std::uniform_int_distribution<int> length(1, 8), direction(0, 1), kind(0, 3);
    for (int i = 0; i < kObjects; ++i) {
      auto* member = new CBenchMember(window_.get(), kKinds[kind(random)]);
      const double x = cell(random) * kGrid, y = cell(random) * kGrid;
      const double run = length(random) * kGrid;
      const bool across = direction(random) != 0;
      member->SetNodeXY(0, x, y);
      member->SetNodeXY(1, across ? x + run : x, across ? y : y + run);
      member->AssignHandle();
      member->m_extents = {x, y, across ? x + run : x, across ? y : y + run};
      member->m_layer = 0;
      window_->GetObjectTable()->Add(member);
      for (int32_t end = 0; end < 2; ++end) {
        double px, py;
        member->GetNodeXY(end, &px, &py);
        member->AddNode(window_->FindOrCreateNode(px, py), true);
      }
      handles.push_back(member->GetHandle());
    }
    std::uniform_real_distribution<double> anywhere(0.0, kPlanSize);
    for (int i = 0; i < 1000; ++i) points.push_back({anywhere(random), anywhere(random)});
    CObjectSet* nodes = window_->GetNodeTable();
    CObjectSetNode* entry = nodes->GetFirstNode();
    for (int32_t n = nodes->GetCount(); n > 0 && entry; --n, entry = entry->next) {
      const auto* node = static_cast<CNode*>(entry->item);
      nodePlaces.push_back({node->GetX(), node->GetY()});
    }
    std::shuffle(nodePlaces.begin(), nodePlaces.end(), random);
    std::shuffle(handles.begin(), handles.end(), random);
  }

  std::unique_ptr<CDrawingWnd> window_;
};

LookupFixture& Fixture() {
  static LookupFixture fixture;
  return fixture;
}

// One pick a call, at the next random point.
void BM_PickObject(benchmark::State& state) {
  LookupFixture& f = Fixture();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.Window().PickObject(f.points[i]));
    i = (i + 1) % f.points.size();
  }
}
BENCHMARK(BM_PickObject)->Unit(benchmark::kMicrosecond);

// One node a call, at the place of an existing node.
void BM_FindNodeAt(benchmark::State& state) {
  LookupFixture& f = Fixture();
  size_t i = 0;
  for (auto _ : state) {
    const Point2D& p = f.nodePlaces[i];
    benchmark::DoNotOptimize(f.Window().FindNodeAt(p.x, p.y));
    i = (i + 1) % f.nodePlaces.size();
  }
  state.counters["nodes"] = static_cast<double>(f.nodePlaces.size());
}
BENCHMARK(BM_FindNodeAt)->Unit(benchmark::kMicrosecond);

// One object a call, by its handle.
void BM_FindObject(benchmark::State& state) {
  LookupFixture& f = Fixture();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.Window().FindObject(f.handles[i]));
    i = (i + 1) % f.handles.size();
  }
}
BENCHMARK(BM_FindObject)->Unit(benchmark::kMicrosecond);

}  // namespace
