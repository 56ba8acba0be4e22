// Speed of the rasterizer against cairo: 100,000 random one-pixel lines and 10,000 random polygons on a 1920x1080
// surface, each drawn by both in the same run; the counters give the time ratio (ours / cairo, goal at most 1).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "bench/ThreadCpuClock.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/win32.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// Polygon points lie in one flat array, so kPolygonPoints is also its stride: polygon i starts at
// element 8·i, and 10,000 polygons make 80,000 points. PolygonPoints() and both drawing functions
// must agree on it.
constexpr int kLines = 100000, kPolygons = 10000, kPolygonPoints = 8;

struct Segment {
  int x0, y0, x1, y1;
};

// The list is built on the first call from a fixed seed and then kept, so both canvases and every
// benchmark draw the same segments in the same order.
const std::vector<Segment>& Lines() {
  static std::vector<Segment> lines = [] {
    std::mt19937 random(12345);
    // uniform_int_distribution includes both bounds, hence the -1: x runs from 0 to 1919 and y
    // from 0 to 1079, and no end point falls off the surface.
    std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1);
    std::vector<Segment> out(kLines);
    for (auto& s : out) s = Segment{x(random), y(random), x(random), y(random)};
    return out;
  }();
  return lines;
}

// Polygons of random points within a 120-pixel square at a random place: convex and self-crossing alike.
const std::vector<POINT>& PolygonPoints() {
  static std::vector<POINT> points = [] {
    std::mt19937 random(54321);
    // The origin stops at 1920 - 121 = 1799, so with the largest offset of 120 a point reaches
    // 1919, the last column; in y, 959 + 120 = 1079, the last row.
    std::uniform_int_distribution<int> x(0, kWidth - 121), y(0, kHeight - 121), d(0, 120);
    std::vector<POINT> out;
    for (int i = 0; i < kPolygons; ++i) {
      int ox = x(random), oy = y(random);
      for (int j = 0; j < kPolygonPoints; ++j) out.push_back(POINT{ox + d(random), oy + d(random)});
    }
    return out;
  }();
  return points;
}

// The surface must stay declared before dc, whose initializer uses it. The destructor's body
// deletes the dc before the surface member lets go of its share.
struct OurCanvas {
  std::shared_ptr<Surface> surface = std::make_shared<Surface>(kWidth, kHeight);
  HDC dc = CreateSurfaceDC(DcKind::Memory, surface, POINT{0, 0}, nullptr);
  ~OurCanvas() { DeleteDC(dc); }
};

// Here too the surface comes first, as cr is created on it. The constructor's settings stay with
// cr, so the drawing functions don't repeat them for each shape.
struct CairoCanvas {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  CairoCanvas() {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, 0, 0, 0);
  }
  ~CairoCanvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

void OurLines(OurCanvas& c) {
  for (const Segment& s : Lines()) {
    // LineTo draws from the current position, so without this move each segment would start where
    // the last one ended.
    MoveToEx(c.dc, s.x0, s.y0, nullptr);
    LineTo(c.dc, s.x1, s.y1);
  }
}

// Each line is its own path, as each LineTo is; pixel centres are at half coordinates in cairo.
void CairoLines(CairoCanvas& c) {
  for (const Segment& s : Lines()) {
    cairo_move_to(c.cr, s.x0 + 0.5, s.y0 + 0.5);
    cairo_line_to(c.cr, s.x1 + 0.5, s.y1 + 0.5);
    // Stroking also clears the path; the next segment then begins an empty one instead of drawing
    // the earlier ones again.
    cairo_stroke(c.cr);
  }
  // The flush completes any drawing cairo still holds back, so that work falls within the measured
  // time.
  cairo_surface_flush(c.surface);
}

void OurPolygons(OurCanvas& c) {
  // Without a pen only the interior is painted, which is what cairo_fill does on the other side.
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  const auto& points = PolygonPoints();
  for (int i = 0; i < kPolygons; ++i) Polygon(c.dc, &points[static_cast<size_t>(i) * kPolygonPoints], kPolygonPoints);
}

void CairoPolygons(CairoCanvas& c) {
  // The rule matters because the polygons cross themselves: even-odd leaves doubly enclosed areas
  // empty, like GDI's default ALTERNATE mode, while cairo's own default, the winding rule, could
  // fill them.
  cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
  const auto& points = PolygonPoints();
  for (int i = 0; i < kPolygons; ++i) {
    const POINT* p = &points[static_cast<size_t>(i) * kPolygonPoints];
    cairo_move_to(c.cr, p[0].x, p[0].y);
    for (int j = 1; j < kPolygonPoints; ++j) cairo_line_to(c.cr, p[j].x, p[j].y);
    cairo_close_path(c.cr);
    cairo_fill(c.cr);
  }
  cairo_surface_flush(c.surface);
}

template <typename Ours, typename Theirs>
void Compare(benchmark::State& state, Ours ours, Theirs theirs, int items) {
  // Both canvases are made before the loop, so their creation isn't measured. They aren't cleared
  // between iterations; later passes draw over the earlier ones.
  OurCanvas our;
  CairoCanvas cairo;
  double ourSeconds = 0, cairoSeconds = 0;
  for (auto _ : state) {
    auto t0 = ThreadCpuClock::now();
    ours(our);
    // One reading ends our pass and starts cairo's, so the two times meet without a gap.
    auto t1 = ThreadCpuClock::now();
    theirs(cairo);
    auto t2 = ThreadCpuClock::now();
    ourSeconds += std::chrono::duration<double>(t1 - t0).count();
    cairoSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ourSeconds / n * 1e3;
  state.counters["cairo_ms"] = cairoSeconds / n * 1e3;
  // The totals are divided directly, as the iteration count would cancel out: 30 ms against 40 ms
  // gives 0.75, and below 1 ours is the faster.
  state.counters["ratio"] = ourSeconds / cairoSeconds;
  // The items are counted once per iteration though both sides draw them, so the item rate here
  // spans both passes; the separate benchmarks below give each side's own.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * items);
}

void BM_LinesAgainstCairo(benchmark::State& state) { Compare(state, OurLines, CairoLines, kLines); }
void BM_PolygonsAgainstCairo(benchmark::State& state) { Compare(state, OurPolygons, CairoPolygons, kPolygons); }

void BM_OurLines(benchmark::State& state) {
  OurCanvas c;
  for (auto _ : state) OurLines(c);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLines);
}

void BM_CairoLines(benchmark::State& state) {
  CairoCanvas c;
  for (auto _ : state) CairoLines(c);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLines);
}

void BM_OurPolygons(benchmark::State& state) {
  OurCanvas c;
  for (auto _ : state) OurPolygons(c);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPolygons);
}

void BM_CairoPolygons(benchmark::State& state) {
  CairoCanvas c;
  for (auto _ : state) CairoPolygons(c);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPolygons);
}

}  // namespace

BENCHMARK(BM_LinesAgainstCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonsAgainstCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurPolygons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPolygons)->Unit(benchmark::kMillisecond);
