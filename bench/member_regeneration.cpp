// Speed of regenerating a storey plan of members: columns on a grid, beams meeting at their shared nodes, and axes;
// milliseconds per RegenerateAll as the number of members grows. The figures are reported, not gated.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "bench/ProgramFixture.h"
#include "foundation/ObjectSet.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/framework.h"
#include "shell/DrawingWnd.h"
#include "structure/Axis.h"
#include "structure/Beam.h"

namespace {

constexpr double kSpacing = 5.0;  // metres between grid lines

// A square column of 40 cm standing on its node, until the column class is in.
class CBenchColumn : public CDrawObject {
 public:
  CBenchColumn(CDrawingWndModel* window, double x, double y) : CDrawObject(window, 1) {
    SetKind(KIND_COLUMN);
    SetNodeXY(0, x, y);
  }
  CDrawObject* Clone() const override { return nullptr; }
  std::vector<Point2D> GetOutlinePoints() const override {
    const double x = m_x[0], y = m_y[0], h = 0.2;
    return {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}};
  }
  void FollowNodes() override {
    if (const CNode* node = GetNode(0)) SetNodeXY(0, node->GetX(), node->GetY());
  }
  void Write(CBinaryFile*, CGpdFile*) override {}
};

// A one-storey project with its plan, filled afresh for each size.
class RegenerationFixture {
 public:
  // A square grid of n × n column nodes (the last row short where needed) holding `columns` columns, beams along
  // both directions between neighbouring nodes up to `beams`, and `axes` axes spread over the grid lines.
  CDrawingWnd* Fill(int32_t columns, int32_t beams, int32_t axes) {
    CDrawingWnd* plan = program_.NewProject()->GetStory(0)->GetWindow();
    const auto side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(columns))));
    for (int32_t i = 0; i < columns; ++i) {
      const double x = (i % side) * kSpacing, y = (i / side) * kSpacing;
      auto* column = new CBenchColumn(plan, x, y);
      column->AssignHandle();
      plan->GetObjectTable()->Add(column);
      column->AddNode(plan->FindOrCreateNode(x, y), true);
    }
    int32_t placed = 0;
    for (int32_t i = 0; i < columns && placed < beams; ++i) {
      const double x = (i % side) * kSpacing, y = (i / side) * kSpacing;
      for (int32_t direction = 0; direction < 2 && placed < beams; ++direction) {
        const double x2 = direction == 0 ? x + kSpacing : x, y2 = direction == 0 ? y : y + kSpacing;
        if (x2 > (side - 1) * kSpacing + 1e-9 || !plan->FindNodeAt(x2, y2)) continue;
        auto* beam = new CBeam(plan, KIND_BEAM, BEAM_SUBTYPE_BEAM);
        beam->SetNodeXY(0, x, y);
        beam->SetNodeXY(1, x2, y2);
        beam->AssignHandle();
        beam->MakeLeftToRight();
        beam->AddToWindow(plan, 0);
        ++placed;
      }
    }
    const double extent = side * kSpacing;
    for (int32_t i = 0; i < axes; ++i) {
      auto* axis = new CAxis(plan);
      const double at = (i / 2) * kSpacing;
      axis->SetNodeXY(0, i % 2 == 0 ? -2 : at, i % 2 == 0 ? at : -2);
      axis->SetNodeXY(1, i % 2 == 0 ? extent : at, i % 2 == 0 ? at : extent);
      axis->AssignHandle();
      plan->GetObjectTable()->Add(axis);
    }
    return plan;
  }

 private:
  CBenchProgram program_;
};

RegenerationFixture& Fixture() {
  static RegenerationFixture fixture;
  return fixture;
}

// The storey the speed demand names: 2,000 columns, 4,000 beams and 200 axes.
void BM_RegenerateStorey(benchmark::State& state) {
  CDrawingWnd* plan = Fixture().Fill(2000, 4000, 200);
  for (auto _ : state) plan->RegenerateAll();
  state.counters["members"] = 6000;
}
BENCHMARK(BM_RegenerateStorey)->Unit(benchmark::kMillisecond);

// Growth: a third columns and two thirds beams, from 1,000 to 8,000 members.
void BM_RegenerateMembers(benchmark::State& state) {
  const auto members = static_cast<int32_t>(state.range(0));
  CDrawingWnd* plan = Fixture().Fill(members / 3, members - members / 3, 100);
  for (auto _ : state) plan->RegenerateAll();
  state.SetComplexityN(members);
}
BENCHMARK(BM_RegenerateMembers)->RangeMultiplier(2)->Range(1000, 8000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
