// Speed of the report viewer: a command file of 20,000 cell lines (a 20-storey building's full report) laid out on
// A4 and written as PDF through the printer device, beside cairo writing the same texts at the same places with
// cairo_show_text directly, the floor any PDF of these pages pays. Pages per second are reported with each; the aim
// is the whole file in under 2 s and within 3 times the direct run. Then how the viewer's reading and its pages grow
// with a line of many megabytes and with thousands of pages. The figures are reported, not gated.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/ThreadCpuClock.h"
#include "platform/framework.h"
#include "reportview/ReportDocument.h"
#include "reportview/ReportLayout.h"
#include "reportview/ReportView.h"

namespace {

constexpr int kCellLines = 20000;

// A folder of its own for the run's files.
const std::string& BenchFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/orv-report-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

// The report: a page header, then tables of six cells a line under a title and column titles, a new table every
// 400 lines, as the member sections write them.
const std::string& CommandFile() {
  static const std::string path = [] {
    const std::string file = BenchFolder() + "/orvrpt.tmp";
    std::ofstream out(file, std::ios::binary);
    auto line = [&](const std::string& text) { out << text << "\r\n"; };
    for (const char* l : {"ORV_SETTING_PAGE_MARGIN",
                          "15",
                          "10",
                          "5",
                          "10",
                          "ORV_SETTING_DATA_FONT",
                          "3",
                          "1",
                          "400",
                          "0",
                          "0",
                          "0",
                          "Times New Roman",
                          "ORV_CMD_INITIALIZE_REPORT",
                          "ORV_CMD_ADD_PAGE_HEADER_LINE",
                          "orvSTATIK",
                          "ORV_CMD_ADD_PAGE_HEADER_LINE",
                          "Projeyi Yapan :    Muhendis",
                          "ORV_CMD_ADD_TAB",
                          "0",
                          "ORV_CMD_END_INITIALIZE"})
      line(l);
    for (int i = 0; i < kCellLines; ++i) {
      if (i % 400 == 0) {
        for (const char* l : {"ORV_CMD_NEXT_PAGE", "ORV_CMD_REMOVE_TABS", "ORV_CMD_REMOVE_HEADER_ITEMS",
                              "ORV_CMD_SET_TITLE", "KOLON HESAPLARI", "ORV_CMD_PRINT_TITLE"})
          line(l);
        for (int t = 0; t < 6; ++t) {
          line("ORV_CMD_ADD_TAB");
          line(std::to_string(t * 30));
          line("ORV_CMD_ADD_HEADER_ITEM");
          line("Kolon " + std::to_string(t));
          line(t == 0 ? "1" : "2");
        }
        line("ORV_CMD_PRINT_HEADER");
      }
      for (int t = 0; t < 6; ++t) {
        line("ORV_CMD_PRINT_DATA");
        std::string cell = t == 0 ? "S" : std::to_string(i * 7 % 1000) + ".";
        cell += std::to_string(t == 0 ? i : t * 13 % 100);
        line(cell);
        line("0");
        line("4");
        line("ORV_CMD_GOTO_NEXT_TAB");
      }
      line("ORV_CMD_NEXT_LINE");
      line("0");
    }
    line("ORV_CMD_END_REPORT");
    return file;
  }();
  return path;
}

// The pages as the layout places them, for the direct run to draw the same texts at the same points.
const CReportLayout& Layout() {
  static const CReportLayout* layout = [] {
    ReportDocument document;
    ReadReportDocument(CommandFile().c_str(), document);
    CDC printer;
    printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr);
    auto* made = new CReportLayout(document, printer.GetSafeHdc());
    printer.DeleteDC();
    return made;
  }();
  return *layout;
}

// The same texts at the same points with cairo_show_text directly: the floor of writing these pages as PDF.
void WriteDirectPdf(const CReportLayout& layout, const std::string& pdf) {
  // The layout's device units are 600 dpi; PDF points are 72 to the inch.
  const double scale = 72.0 / 600.0;
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 595.0, 842.0);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10.0);
  for (int32_t p = 0; p < layout.PageCount(); ++p) {
    for (const ReportTextItem& item : layout.Page(p).texts) {
      cairo_move_to(cr, item.x * scale, item.y * scale + 8.0);
      cairo_show_text(cr, item.text.c_str());
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Seconds of one direct run, the best of three.
double DirectSeconds() {
  static const double seconds = [] {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
      const auto start = ThreadCpuClock::now();
      WriteDirectPdf(Layout(), BenchFolder() + "/direct.pdf");
      best = std::min(best, std::chrono::duration<double>(ThreadCpuClock::now() - start).count());
    }
    return best;
  }();
  return seconds;
}

void BM_ReportViewerPdf(benchmark::State& state) {
  const std::string file = CommandFile(), pdf = BenchFolder() + "/rapor.pdf";
  const int pages = Layout().PageCount();
  for (auto _ : state) {
    if (WriteReportPdf(file.c_str(), pdf.c_str()) != 0) state.SkipWithError("the viewer wrote no PDF");
  }
  state.counters["pages"] = pages;
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
  // The time of a run over the direct run's: the aim is at most 3.
  state.counters["times_direct_cairo"] = benchmark::Counter(
      DirectSeconds(), static_cast<benchmark::Counter::Flags>(benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert));
}
BENCHMARK(BM_ReportViewerPdf)->Unit(benchmark::kMillisecond);

void BM_CairoShowTextDirect(benchmark::State& state) {
  const CReportLayout& layout = Layout();
  const std::string pdf = BenchFolder() + "/direct.pdf";
  for (auto _ : state) WriteDirectPdf(layout, pdf);
  state.counters["pages"] = layout.PageCount();
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(layout.PageCount()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CairoShowTextDirect)->Unit(benchmark::kMillisecond);

}  // namespace

// How the viewer reads a command file.
namespace {

// A report whose one cell is a line of `megabytes` MB without a line end, as a file cut short may end: read through
// once for its settings, as the viewer opens a report. Thread CPU time, which should grow with the line's length.
const std::string& LongLineFile(int megabytes) {
  static std::map<int, std::string> files;
  std::string& path = files[megabytes];
  if (!path.empty()) return path;
  path = BenchFolder() + "/uzun-" + std::to_string(megabytes) + ".tmp";
  std::ofstream out(path, std::ios::binary);
  out << "ORV_CMD_INITIALIZE_REPORT\r\nORV_CMD_END_INITIALIZE\r\nORV_CMD_PRINT_DATA\r\n";
  const std::string block(1 << 20, 'x');
  for (int i = 0; i < megabytes; ++i) out << block;
  return path;
}

void BM_ReportViewerLongLine(benchmark::State& state) {
  const std::string& file = LongLineFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ReportDocument document;
    benchmark::DoNotOptimize(ReadReportDocument(file.c_str(), document));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * (int64_t{1} << 20));
}
BENCHMARK(BM_ReportViewerLongLine)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

// Growth of the viewer with what a report gives before each page break: a page header line, a column title and a
// tab stop added before every page's one cell and its page break, as a damaged or hand-made file may. The layout
// (the count of the pages and every page laid out once) should take time and memory that grow with the pages, not
// with their square. Thread CPU time; "held_MB" is the memory the laid-out report holds afterwards.
namespace {

const std::string& GrowthFile(int pages) {
  static std::map<int, std::string> files;
  std::string& path = files[pages];
  if (!path.empty()) return path;
  path = BenchFolder() + "/buyuyen-" + std::to_string(pages) + ".tmp";
  std::ofstream out(path, std::ios::binary);
  auto line = [&](const std::string& text) { out << text << "\r\n"; };
  line("ORV_CMD_INITIALIZE_REPORT");
  line("ORV_CMD_END_INITIALIZE");
  for (int i = 0; i < pages; ++i) {
    const std::string n = std::to_string(i);
    for (const std::string& l :
         {std::string("ORV_CMD_ADD_PAGE_HEADER_LINE"), "Başlık satırı " + n, std::string("ORV_CMD_ADD_HEADER_ITEM"),
          "Sütun " + n, std::string("2"), std::string("ORV_CMD_ADD_TAB"), std::to_string(i % 190),
          std::string("ORV_CMD_PRINT_DATA"), "Satır " + n, std::string("0"), std::string("4"),
          std::string("ORV_CMD_GOTO_NEXT_TAB"), std::string("ORV_CMD_NEXT_PAGE")})
      line(l);
  }
  line("ORV_CMD_END_REPORT");
  return path;
}

double HeldMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

void BM_ReportViewerPerPageGrowth(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const std::string& file = GrowthFile(pages);
  ReportDocument document;
  ReadReportDocument(file.c_str(), document);
  CDC printer;
  printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr);
  double held = 0;
  int32_t laid = 0;
  for (auto _ : state) {
    const double before = HeldMegabytes();
    CReportLayout layout(document, printer.GetSafeHdc());
    for (int32_t p = 0; p < layout.PageCount(); ++p) benchmark::DoNotOptimize(layout.Page(p).texts.size());
    held = HeldMegabytes() - before;
    laid = layout.PageCount();
  }
  printer.DeleteDC();
  if (laid != pages) state.SkipWithError("the report did not give a page a page break");
  state.counters["pages"] = laid;
  state.counters["held_MB"] = held;
}
BENCHMARK(BM_ReportViewerPerPageGrowth)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
