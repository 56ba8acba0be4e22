// Speed of painting a storey plan: 10,000 objects repainted whole at zoom extents and zoomed into a quarter of the
// plan, and a one-step pan through the back buffer. The aim is one frame (16 ms) a repaint; the figures are
// reported, not gated.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <random>

#include "foundation/ObjectSet.h"
#include "model/DrawObject.h"
#include "model/LayerTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/framework.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/ShellLayerServices.h"

namespace {

constexpr int kObjects = 10000;
constexpr double kPlanSize = 100.0;  // metres a side

// A short polyline in the object's own colour: enough drawing per object to stand for a real member's outline.
class CBenchLines : public CDrawObject {
 public:
  CBenchLines(CDrawingWndModel* window, int32_t points) : CDrawObject(window, points) { SetKind(KIND_LINE); }
  CDrawObject* Clone() const override { return nullptr; }
  void Draw() override {
    CGraphicsDevice* device = m_window->GetDevice();
    device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
    for (int32_t i = 0; i + 1 < m_pointCount; ++i) {
      auto a = static_cast<size_t>(i), b = a + 1;
      device->Line(m_x[a], m_y[a], m_x[b], m_y[b]);
    }
  }
  void DrawGrips() override {}
  void Write(CBinaryFile*, CGpdFile*) override {}
};

// The program's globals, a main frame and a one-storey project with its plan open and filled; made once, since the
// window system is global.
class PlanFixture {
 public:
  PlanFixture() {
    // Headless: the benchmark never opens a window on the screen.
    unsetenv("DISPLAY");
    g_objectSettings = new CObjectSettings;
    g_layerTable = new CLayerTable;
    g_penWidths.fill(0.5);
    InstallShellLayerServices();
    frame_ = new CMainFrame;
    frame_->Create(nullptr, "orvSTATİK", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 960));
    app_.m_pMainWnd = frame_;
    project_ = std::make_unique<CProject>();
    project_->InitNew("Hız");
    SetOpenProject(project_.get());
    project_->GetStory(0)->ShowPlanWindow(false);
    plan_ = project_->GetStory(0)->GetWindow();
    plan_->MoveWindow(0, 0, 1200, 900);
    Fill();
    Pump();
  }
  ~PlanFixture() {
    SetOpenProject(nullptr);
    project_.reset();
    if (::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    app_.m_pMainWnd = nullptr;
  }

  CDrawingWnd* Plan() const { return plan_; }
  void Pump() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
  void ZoomTo(const std::array<double, 4>& rect) {
    plan_->ZoomWindow(rect);
    Pump();
  }
  void Repaint() {
    plan_->Invalidate();
    plan_->UpdateWindow();
  }

 private:
  // Random members of 2 to 6 points, each within a 3-metre square, spread over the plan on 8 colours.
  void Fill() {
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> place(0.0, kPlanSize - 3.0), step(0.0, 3.0);
    std::uniform_int_distribution<int> points(2, 6), colour(1, 8);
    for (int i = 0; i < kObjects; ++i) {
      int count = points(random);
      auto* object = new CBenchLines(plan_, count);
      double ox = place(random), oy = place(random);
      Box2D box = {1e300, 1e300, -1e300, -1e300};
      for (int j = 0; j < count; ++j) {
        double x = ox + step(random), y = oy + step(random);
        object->SetNodeXY(j, x, y);
        box = {std::min(box.minX, x), std::min(box.minY, y), std::max(box.maxX, x), std::max(box.maxY, y)};
      }
      object->AssignHandle();
      object->m_extents = box;
      object->m_color = colour(random);
      object->m_drawPass = i % 3;
      plan_->GetObjectTable()->Add(object);
    }
  }

  CWinApp app_{"orvSTATİK"};
  CMainFrame* frame_ = nullptr;
  std::unique_ptr<CProject> project_;
  CDrawingWnd* plan_ = nullptr;
};

PlanFixture& Fixture() {
  static PlanFixture fixture;
  return fixture;
}

void BM_RepaintAtExtents(benchmark::State& state) {
  PlanFixture& f = Fixture();
  f.ZoomTo({-1, -1, kPlanSize + 1, kPlanSize + 1});
  for (auto _ : state) f.Repaint();
}
BENCHMARK(BM_RepaintAtExtents)->Unit(benchmark::kMillisecond);

void BM_RepaintZoomedToAQuarter(benchmark::State& state) {
  PlanFixture& f = Fixture();
  f.ZoomTo({25, 25, 75, 75});
  for (auto _ : state) f.Repaint();
}
BENCHMARK(BM_RepaintZoomedToAQuarter)->Unit(benchmark::kMillisecond);

// One arrow-key step, back and forth so the view stays put over the run.
void BM_PanOneStep(benchmark::State& state) {
  PlanFixture& f = Fixture();
  f.ZoomTo({-1, -1, kPlanSize + 1, kPlanSize + 1});
  double direction = 1.0;
  for (auto _ : state) {
    f.Plan()->Pan(direction, 0.0);
    direction = -direction;
  }
}
BENCHMARK(BM_PanOneStep)->Unit(benchmark::kMillisecond);

}  // namespace
