// Speed of the plate analysis of one square slab on four beams (grid, element, numbering, assembly, banded
// solution and cell moments) from 10 × 10 to 200 × 200 cells, with the equation count and the band, and the time
// against n·b², the banded elimination's work. The figures are reported, not gated.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "analysis/slabs/SlabAnalysisContext.h"
#include "analysis/slabs/SlabFE.h"
#include "bench/ProgramFixture.h"
#include "foundation/ObjectSetWalk.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/framework.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Slab.h"

namespace {

constexpr double kSpacing = 0.25;  // the slab's FINITEW

// A one-storey project holding one square slab, made afresh for each size.
class PlateFixture {
 public:
  // A fresh plan holding a square slab of n × n cells on four beams along its sides.
  CSlab* Square(int32_t cells) {
    CDrawingWnd* plan = program_.NewProject()->GetStory(0)->GetWindow();
    const double L = cells * kSpacing;
    const Point2D corners[4] = {{0, 0}, {L, 0}, {L, L}, {0, L}};
    auto* slab = new CSlab(plan, SLAB_TYPE_FLOOR);
    slab->RemoveNodePoints(slab->GetPointCount());
    for (const Point2D& p : corners) slab->AppendNodePoint(p.x, p.y, 0);
    slab->AssignHandle();
    slab->m_finiteWidth = kSpacing;
    slab->m_thickness = 0.15;
    slab->m_deadLoad = 600;
    slab->m_liveLoad = 200;
    plan->GetObjectTable()->Add(slab);
    for (int32_t i = 0; i < 4; ++i) {
      auto* beam = new CBeam(plan, KIND_BEAM, BEAM_SUBTYPE_BEAM);
      beam->SetNodeXY(0, corners[i].x, corners[i].y);
      beam->SetNodeXY(1, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
      beam->AssignHandle();
      beam->MakeLeftToRight();
      beam->AddToWindow(plan, 0);
      slab->LinkParent(beam, true);
    }
    plan->RegenerateAll();
    return slab;
  }

 private:
  CBenchProgram program_;
};

PlateFixture& Fixture() {
  static PlateFixture fixture;
  return fixture;
}

void BM_SlabPlateAnalysis(benchmark::State& state) {
  const auto cells = static_cast<int32_t>(state.range(0));
  CSlab* slab = Fixture().Square(cells);
  int32_t equations = 0, band = 0;
  for (auto _ : state) {
    CSlabAnalysisContext grid(slab);
    grid.BuildGrid();
    CSlabFE plate(grid, false, false);
    if (plate.Analyse() != SlabRunResult::Done) {
      state.SkipWithError("the plate was not solved");
      break;
    }
    plate.ComputeCellMoments();
    equations = plate.GetEquationCount();
    band = plate.GetBandWidth();
    benchmark::DoNotOptimize(plate.GetCellResults().data());
  }
  state.counters["equations"] = equations;
  state.counters["band"] = band;
  // Seconds per unit of n·b²: flat while the elimination's work governs.
  state.counters["s_per_nb2"] =
      benchmark::Counter(static_cast<double>(equations) * (band + 1.0) * (band + 1.0),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(static_cast<int64_t>(equations) * (band + 1) * (band + 1));
}
BENCHMARK(BM_SlabPlateAnalysis)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

}  // namespace
