// The engineer's reports at an X display, on the analysed building, in one run of the real program: the calculation
// report of "Seçme&li Raporlar" and the take-off of "&Metraj", each started from the "&Rapor" menu with the mouse,
// come up in the report viewer's window on top at once; the person pages and zooms it, and "Yazdır" writes its
// pages to a PDF file whose text holds the building's storeys and its columns' concrete volume.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/CodePage.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/SystemTools.h"
#include "tests/platform/framework/Tools.h"
#include "tests/x11/ProgramOnX.h"
#include "tests/x11/XSession.h"

#define Region XlibRegion
#include <X11/keysym.h>
#undef Region

namespace {

using namespace std::chrono_literals;
using orv::testing::WindowBox;
using orv::testing::XSession;
using orv::testing::kProgramScreenHeight;
using orv::testing::kProgramScreenWidth;
using orv::testing::kProgramTitle;

constexpr int kReportsDayCaptionX = 1000;
constexpr char kReportsDayViewerTitle[] = "orvSTATİK Rapor";
// The "&Rapor" menu's items "&Metraj" and "Seçme&li Raporlar".
constexpr int kReportsDayQuantityItem = 24;
constexpr int kReportsDaySelectedItem = 25;
// "Rapor Oluştur" in "Statik Rapor Ayarları", from its top left corner.
constexpr int kReportsDayCreateX = 268;
constexpr int kReportsDayCreateY = 424;
// The viewer's bar of buttons, from the viewer's top left corner: "Yazdır...", "Yakınlaştır" and "Kapat"; and a
// part of the page below it.
constexpr int kReportsDayBarY = 37;
constexpr int kReportsDayPrintX = 37;
constexpr int kReportsDayZoomInX = 345;
constexpr int kReportsDayCloseX = 480;
constexpr WindowBox kReportsDayPage = {150, 80, 600, 500};

std::string ReportsDayRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The number a GPD line of the key holds in the block's text, or 0.
double ReportsDayValue(const std::string& block, const std::string& key) {
  const size_t at = block.find("\n" + key + "=");
  return at == std::string::npos ? 0.0 : std::strtod(block.c_str() + at + key.size() + 2, nullptr);
}

// The concrete of the project's columns: each column's plan area times its storey's height, the storeys and
// columns read from the project's GPD text.
double ReportsDayColumnConcrete(const std::string& gpd) {
  double volume = 0, height = 0;
  size_t at = 0;
  while ((at = gpd.find("@BEGIN ", at)) != std::string::npos) {
    const size_t end = gpd.find("@END", at);
    if (end == std::string::npos) break;
    const std::string block = gpd.substr(at, end - at);
    if (block.rfind("@BEGIN STORY\r", 0) == 0) height = ReportsDayValue(block, "HEIGHT");
    if (block.rfind("@BEGIN COLUMN\r", 0) == 0)
      volume += ReportsDayValue(block, "XLENGTH") * ReportsDayValue(block, "YLENGTH") * height;
    at = end;
  }
  return volume;
}

// The words of a text, in order.
std::vector<std::string> ReportsDayWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

struct ReportsDaySetting {
  const char* name;
  bool windowManager;
};

class ReportsDay : public orv::testing::ProgramOnX, public ::testing::WithParamInterface<ReportsDaySetting> {
 protected:
  ReportsDay() : ProgramOnX(kProgramScreenWidth, kProgramScreenHeight, kReportsDayCaptionX) {}
  void SetUp() override {
    ProgramOnX::SetUp();
    if (orv::testing::FindProgram("pdftotext").empty())
      return orv::testing::MissingTool("poppler's pdftotext is not installed");
    StartServer(GetParam().windowManager, "reports-day-" + TestName());
  }
  void TearDown() override {
    StopProgram();
    StopViewers();
    StopServer();
    ProgramOnX::TearDown();
  }

  // The viewer's window once it is on top, which it must be with at most a second of the viewer's own time spent
  // since its start (its time rather than the clock's, which a machine busy with other work stretches as it likes);
  // the report the program writes before it starts the viewer takes as long as the building asks.
  Window ExpectViewer(const std::string& step) {
    std::vector<pid_t> viewers;
    if (!XSession::WaitUntil([&] { return !(viewers = Viewers()).empty(); }, 60s)) {
      Shot(step);
      ADD_FAILURE() << step << ": no viewer started; windows:" << Titles();
      return 0;
    }
    Window viewer = 0;
    XSession::WaitUntil([&] { return (viewer = x_->FindTitled(kReportsDayViewerTitle)) && x_->OnTop(viewer); }, 30s);
    // The newest viewer is the one the step started.
    const double spent = CpuSecondsOf(*std::max_element(viewers.begin(), viewers.end()));
    Shot(step);
    if (!viewer || !x_->OnTop(viewer)) {
      ADD_FAILURE() << step << ": the viewer's window is not on top; windows:" << Titles();
      return 0;
    }
    EXPECT_LE(spent, 1.0) << step << ": the viewer's window took " << spent
                          << " s of the viewer's time from its start to come up on top";
    return viewer;
  }

  // The person pages the report with Page Down and zooms it with "Yakınlaştır": each shows another picture.
  void PageAndZoom(Window viewer, const std::string& step) {
    const WindowBox box = x_->BoxOf(viewer);
    const WindowBox page = {box.x + kReportsDayPage.x, box.y + kReportsDayPage.y, kReportsDayPage.width,
                            kReportsDayPage.height};
    std::vector<uint32_t> before = SettledPixels(page, 200ms);
    // Keys go to the viewer once it has the focus: a click on its page gives it, as a person clicks first. The
    // viewer is a program of its own, which takes the keyboard from the program as it handles the click.
    x_->Click(page.x + page.width / 2, page.y + page.height / 2);
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->HasKeyboard(viewer); }, 10s))
        << step << ": the viewer did not take the keyboard";
    x_->Key(XK_Next);
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(page) != before; }, 10s))
        << step << ": Page Down did not turn the page";
    Shot(step + "-next-page");
    before = SettledPixels(page, 200ms);
    x_->Click(box.x + kReportsDayZoomInX, box.y + kReportsDayBarY);
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(page) != before; }, 10s))
        << step << ": \"Yakınlaştır\" did not zoom in";
    Shot(step + "-zoomed");
  }

  // "Yazdır..." of the viewer, the print dialog answered with its printer, the PDF file named: the PDF's text in
  // code page 1254, empty when no PDF came.
  std::string Printed(Window viewer, const std::string& name) {
    const std::string pdf = ProgramPath(name);
    const WindowBox box = x_->BoxOf(viewer);
    x_->Click(box.x + kReportsDayPrintX, box.y + kReportsDayBarY);
    if (!AwaitModal("Yazdır", 30s, 1s, name + "-print")) return "";
    x_->Key(XK_Return);
    if (!AwaitModal("Dosyaya Yazdır", 30s, 1s, name + "-file")) return "";
    x_->Type(pdf);
    x_->Key(XK_Return);
    // Written once the file is there and the viewer's window has its preview back.
    const bool written = XSession::WaitUntil(
        [&] { return std::filesystem::exists(pdf) && !x_->FindTitled("Dosyaya Yazdır") && !x_->FindTitled("Yazdır"); },
        60s);
    EXPECT_TRUE(written) << name << " was not written; windows:" << Titles();
    if (!written) return "";
    std::optional<std::string> text;
    XSession::WaitUntil(
        [&] {
          return (text = printing_test::RunTool({"pdftotext", "-layout", pdf, "-"})).has_value();
        },
        20s);
    EXPECT_TRUE(text.has_value()) << name << " cannot be read";
    return text ? Utf8ToCp1254(*text) : "";
  }

  // "Kapat" ends the viewer's window.
  void CloseViewer(Window viewer) {
    const WindowBox box = x_->BoxOf(viewer);
    x_->Click(box.x + kReportsDayCloseX, box.y + kReportsDayBarY);
    EXPECT_TRUE(XSession::WaitUntil([&] { return !x_->FindTitled(kReportsDayViewerTitle); }, 10s))
        << "the viewer's window stays; windows:" << Titles();
  }
};

TEST_P(ReportsDay, TheCalculationReportAndTheTakeOffComeUpInTheViewerAndPrintToPdf) {
  ASSERT_TRUE(LaunchProgram(kProgramTitle));
  ASSERT_TRUE(BuildAnalysedBuilding(kProgramTitle));

  // The project's text, for the columns' sizes and the storeys' heights.
  const std::string gpd = ProgramPath("bina.gpd");
  ClickMenu(kProjectMenuX, 6);  // "GPD Kayde&t"
  if (AwaitModal("Farklı Kaydet", 30s, 1s, "gpd")) {
    x_->Type(gpd);
    x_->Key(XK_Return);
  }
  // The program writes its files under another name and renames them: a file there is whole.
  ASSERT_TRUE(XSession::WaitUntil([&] { return std::filesystem::exists(gpd); }, 20s)) << "windows:" << Titles();
  const double columns = ReportsDayColumnConcrete(ReportsDayRead(gpd));
  ASSERT_GT(columns, 0.0) << "no column in the project";

  // The calculation report: every section, from "Rapor Oluştur". The section adequacy list goes to its file with a
  // message, and the check before a report names what it found; the person reads both and goes on.
  ClickMenu(kReportMenuX, kReportsDaySelectedItem);
  const Window settings = AwaitModal("Statik Rapor Ayarları", 30s, 1s, "report-settings");
  ASSERT_NE(settings, 0u);
  const WindowBox settingsBox = x_->BoxOf(settings);
  x_->Click(settingsBox.x + kReportsDayCreateX, settingsBox.y + kReportsDayCreateY);
  if (AwaitModal(kProgramTitle, 60s, 1s, "adequacy-list")) x_->Key(XK_Return);
  ASSERT_TRUE(AwaitModal("Projede hatalar tesbit edildi !", 30s, 1s, "report-check")) << "windows:" << Titles();
  x_->Key(XK_Return);
  Window viewer = ExpectViewer("calculation-report");
  ASSERT_NE(viewer, 0u);
  PageAndZoom(viewer, "calculation-report");
  const std::string report = Printed(viewer, "hesap.pdf");
  // The storeys' table lists the building's two storeys, the upper first.
  const size_t table = report.find("KAT EŞDEĞER YATAY KUVVETLERİ VE GENEL BİLGİLERİ");
  ASSERT_NE(table, std::string::npos) << report;
  const size_t upper = report.find("1. KAT", table), ground = report.find("ZEMİN KAT", table);
  EXPECT_NE(upper, std::string::npos) << "the upper storey is not in the storeys' table";
  EXPECT_NE(ground, std::string::npos) << "the ground storey is not in the storeys' table";
  EXPECT_LT(upper, ground);
  EXPECT_EQ(report.find("2. KAT"), std::string::npos) << "a third storey is in the report";
  CloseViewer(viewer);

  // The take-off by element, from "Metraj &Oluştur": the building's columns' concrete in one line.
  ClickMenu(kReportMenuX, kReportsDayQuantityItem);
  ASSERT_TRUE(AwaitModal("Metraj Rapor Ayarları", 30s, 1s, "quantity-settings")) << "windows:" << Titles();
  x_->Key(XK_e, {XK_Alt_L});  // "&Elemanlara Göre Metraj"
  x_->Key(XK_o, {XK_Alt_L});  // "Metraj &Oluştur"
  viewer = ExpectViewer("take-off");
  ASSERT_NE(viewer, 0u);
  PageAndZoom(viewer, "take-off");
  const std::string takeOff = Printed(viewer, "metraj.pdf");
  const size_t concrete = takeOff.find("BETON METRAJI");
  ASSERT_NE(concrete, std::string::npos) << takeOff;
  const std::vector<std::string> words = ReportsDayWords(takeOff.substr(concrete));
  char expected[32];
  std::snprintf(expected, sizeof expected, "%.3f", columns);
  bool found = false;
  for (size_t i = 0; i + 1 < words.size() && !found; ++i) found = words[i] == "KOLONLAR" && words[i + 1] == expected;
  EXPECT_TRUE(found) << "the columns' concrete " << expected << " m3 is not in the take-off:\n" << takeOff;
  CloseViewer(viewer);
}

INSTANTIATE_TEST_SUITE_P(X11, ReportsDay,
                         ::testing::Values(ReportsDaySetting{"bare", false}, ReportsDaySetting{"openbox", true}),
                         [](const ::testing::TestParamInfo<ReportsDaySetting>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
