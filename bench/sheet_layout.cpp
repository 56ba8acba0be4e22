// Speed of laying detail-drawing blocks out on sheets: the combination search on three lists (59 blocks of one
// height that keep the five-block search busy, 19 that reach the six-block search, 500 of mixed heights and widths),
// each beside the by-name layout of the same blocks, whose greedy rows are the floor every layout pays for opening the
// sheets and moving the blocks. The aim is under 0.5 s for the 59-block and the 500-block lists; the figures are
// reported, not gated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/ProgramFixture.h"
#include "bench/ThreadCpuClock.h"
#include "drafting/Block.h"
#include "drawings/RebarItems.h"
#include "drawings/SheetLayout.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"

namespace {

CBenchProgram& Program() {
  static CBenchProgram* program = new CBenchProgram;
  return *program;
}

struct ListShape {
  int32_t count;
  double minWidth, maxWidth;  // metres
  bool mixedHeights;
};

// The three lists, widths drawn from a fixed sequence so that every run lays out the same blocks.
const ListShape kLists[] = {{59, 4.0, 4.8, false}, {19, 3.4, 3.9, false}, {500, 0.5, 12.0, true}};

class BlockList {
 public:
  explicit BlockList(const ListShape& shape) : m_scratch(std::make_unique<CMeasureOnlyWindow>()) {
    CDrawingWnd* window = m_scratch->Window();
    uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<double>(seed >> 8) / 16777216.0;
    };
    const double heights[] = {2, 3, 4, 5, 6, 8};
    for (int32_t i = 0; i < shape.count; ++i) {
      const double w = shape.minWidth + (shape.maxWidth - shape.minWidth) * next();
      const double h = shape.mixedHeights ? heights[static_cast<int>(next() * 6) % 6] : 3.0;
      auto* block = new CBlock(window);
      block->AddLine(0, 0, w, 0, 1);
      block->AddLine(w, 0, w, h, 1);
      block->AddLine(w, h, 0, h, 1);
      block->AddLine(0, h, 0, 0, 1);
      block->AddText("K101", w / 2, h / 2, 0.1, "Times New Roman", 0, 1, 6, 24);
      block->AssignHandle();
      window->GetObjectTable()->Add(block);
      m_blocks.Append(block);
    }
  }
  ~BlockList() { m_blocks.RemoveAll(); }
  BlockList(const BlockList&) = delete;
  BlockList& operator=(const BlockList&) = delete;

  const CLinkedList& Blocks() const { return m_blocks; }

 private:
  std::unique_ptr<CMeasureOnlyWindow> m_scratch;
  CLinkedList m_blocks;  // never owns the blocks: the scratch window does, then the sheets
};

// Seconds one layout of a fresh list takes; the sheets it opens are deleted afterwards, outside the time.
double TimeLayout(const ListShape& shape, bool byName) {
  CProject* project = Program().NewProject();
  BlockList list(shape);
  const auto start = ThreadCpuClock::now();
  if (byName)
    LayoutBlocksByName(list.Blocks(), IDS_BEAM_ELEVATIONS_TITLE, "1. KAT");
  else
    LayoutBlocksOnSheets(list.Blocks(), IDS_BEAM_ELEVATIONS_TITLE, "1. KAT");
  const double seconds = std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
  while (project->GetFreeWindowCount() > 0) project->DeleteFreeWindow(project->GetFreeWindow(0));
  return seconds;
}

void BM_SheetLayout(benchmark::State& state) {
  const ListShape& shape = kLists[state.range(0)];
  g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
  double searched = 0;
  double byName = 0;
  for (auto _ : state) {
    const double seconds = TimeLayout(shape, false);
    state.SetIterationTime(seconds);
    searched += seconds;
    byName += TimeLayout(shape, true);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["blocks"] = shape.count;
  state.counters["by_name_ms"] = 1000 * byName / runs;
  state.counters["ratio_to_by_name"] = byName > 0 ? searched / byName : 0;
}

}  // namespace

BENCHMARK(BM_SheetLayout)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
