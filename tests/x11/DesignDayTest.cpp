// The engineer's day after the analysis at an X display: the design sheets and the detail drawings of an analysed
// two-storey building, each scenario one run of the real program on a bare server and under a window manager. The
// building is drawn once a run through real input (the ground storey by the drawing bar's buttons, the storey above
// by "Hızlı Kopyala"), every menu is opened by a click on its title in the menu bar and every item clicked, and each
// step checks what a person sees: the window on top with its title, its content in the pixels or in a printed PDF.
// Screenshots of each step stay in the build folder when a scenario fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "platform/testing/SystemTools.h"
#include "tests/x11/ProgramOnX.h"
#include "tests/x11/XSession.h"

#define Region XlibRegion
#include <X11/keysym.h>
#include <sys/wait.h>
#undef Region

namespace design_day {
namespace {

using namespace std::chrono_literals;
using orv::testing::WindowBox;
using orv::testing::XSession;
using orv::testing::kProgramScreenHeight;
using orv::testing::kProgramScreenWidth;
using orv::testing::kProgramTitle;

// A point of the maximised frame's caption, past its title.
constexpr int kCaptionX = 700;
// The items used, by their places in their menus.
constexpr int kBeamSettingsItem = 6;      // "&Kiriş Parametreleri"
constexpr int kBeamRebarItem = 1;         // "&Kiriş Donatıları"
constexpr int kColumnRebarItem = 4;       // "K&olon Donatıları"
constexpr int kFormworkPlanItem = 0;      // "&Kalıp Planı"
constexpr int kColumnElevationsItem = 3;  // "Ko&lon Düşey Açılımları"
constexpr int kBeamElevationsItem = 4;    // "K&iriş Açılımları"
constexpr int kPlotItem = 10;             // "&Çizdir"
// "Donatı Edit", "Donatı Filtre" and "Kiriş Parametreleri": controls at their middles in the dialogs' units.
constexpr double kBarCount[] = {32, 29.5};
constexpr double kBarEditOk[] = {36, 60};
constexpr double kFilterAdd[] = {230, 13};
constexpr double kFilterOk[] = {230, 115};
constexpr double kBeamSettingsCancel[] = {129, 217};
// In a design sheet, from its top left corner: the member list's first row and the rows' pitch, the names' column,
// the column sheet's "Kenar" column; the buttons' row and its "Tüm Katlar", "Filtre", "Tamam" and "İptal".
constexpr int kFirstRowY = 93;
constexpr int kRowPitch = 17;
constexpr int kColumnNamesLeft = 33;
constexpr int kBeamNamesLeft = 64;
constexpr int kNamesWidth = 22;
constexpr int kListHeight = 270;
constexpr int kEdgeBarsX = 315;
constexpr int kCellWidth = 44;
constexpr int kButtonsY = 408;
constexpr int kAllStoreysX = 88;
constexpr int kFilterX = 370;
constexpr int kOkX = 607;
constexpr int kCancelX = 685;

// "Çizici Ayarları": "Kağıda göre ölçekle" and "Öngörüntüle ve Bas"; the print preview's "Yazdır..." on the screen;
// the print dialog's "Dosyaya yazdır" and "Tamam".
constexpr double kPlotFit[] = {122, 99};
constexpr double kPlotCancel[] = {230, 156};
constexpr double kPlotPreview[] = {52, 156};
constexpr int kPreviewPrintX = 32;
constexpr int kPreviewButtonsY = 33;
constexpr double kPrintToFile[] = {9, 101};
constexpr double kPrintOk[] = {157, 103};
// A strip of slab reinforcement along the ground storey's two upper slabs: the ceiling's mode from the main bar, the
// slab command's bar (it floats while the command runs) and its "Betonarme Hesap Aksı", a point inside each slab, the
// strip's ends; "D&öşeme analizi" in the analysis menu.
constexpr int kAnalysisMenuX = 426;
constexpr int kSlabAnalysisItem = 3;
constexpr int kStripButtonX = 350;
constexpr int kStripButtonY = 231;
constexpr int kStripY = 420;
constexpr int kStripSlabs[] = {600, 720};
constexpr int kStripStartX = 570;
constexpr int kStripEndX = 780;
// The storey plan's caption, above the sheets that cascade over it, and the frame's title while it is in front, in the
// floor's working mode and in the ceiling's.
constexpr int kPlanCaptionX = 400;
constexpr int kPlanCaptionY = 118;
constexpr char kPlanFrameTitle[] = "ZEMİN KAT - ";
constexpr char kCeilingFrameTitle[] = "ZEMİN KAT TAVANI,  2.80 KOTU - ";
// Where the sheets open: below the plan's caption, right of the floating bar; the colours of a sheet's frame and of
// the bars, and the least of the bars' colour that a sheet of bars shows inside its frame.
constexpr int kSheetAreaLeft = 40;
constexpr int kSheetAreaTop = 140;
constexpr uint32_t kSheetFrameColour = 0x4C4C4C;
constexpr uint32_t kBarColour = 0x000000;
constexpr int kLeastDrawnPixels = 300;
// The coordinate box floating over the plans.
constexpr int kCoordinateBoxX = 270;
constexpr int kCoordinateBoxY = 262;

struct DesignDaySetting {
  const char* name;
  bool windowManager;
};

class DesignDay : public orv::testing::ProgramOnX, public ::testing::WithParamInterface<DesignDaySetting> {
 protected:
  DesignDay() : ProgramOnX(kProgramScreenWidth, kProgramScreenHeight, kCaptionX) {}
  void SetUp() override {
    ProgramOnX::SetUp();
    StartServer(GetParam().windowManager, "design-day-" + TestName());
  }
  void TearDown() override {
    StopServer();
    ProgramOnX::TearDown();
  }

  Window ExpectModal(const std::string& title, bool prefix = false) { return AwaitModal(title, 30s, 1s, "", prefix); }
  bool Gone(const std::string& title, bool prefix = false) {
    return XSession::WaitUntil([&] { return !x_->FindTitled(title, prefix); }, 10s);
  }

  // The text of a part of the screen: which of its pixels are black, whatever the background behind them.
  std::vector<bool> Ink(const WindowBox& area) const {
    std::vector<bool> ink;
    for (uint32_t pixel : x_->PixelsIn(area)) ink.push_back(pixel == 0);
    return ink;
  }
  // The rows a design sheet lists: the lines of text in its names' column.
  int ListedRows(const WindowBox& sheet, int namesLeft = kColumnNamesLeft) const {
    const WindowBox names = {sheet.x + namesLeft, sheet.y + kFirstRowY - 6, kNamesWidth, kListHeight};
    const std::vector<bool> ink = Ink(names);
    int rows = 0;
    bool inRow = false;
    for (int y = 0; y < names.height; ++y) {
      bool any = false;
      for (int x = 0; x < names.width && !any; ++x) any = ink[static_cast<size_t>(y * names.width + x)];
      rows += any && !inRow;
      inRow = any;
    }
    return rows;
  }
  // A cell of a design sheet's member list, by the middle of its column and its row.
  static WindowBox Cell(const WindowBox& sheet, int middleX, int row) {
    return {sheet.x + middleX - kCellWidth / 2, sheet.y + kFirstRowY + row * kRowPitch - kRowPitch / 2 + 2, kCellWidth,
            kRowPitch - 3};
  }
  void ClickSheet(const WindowBox& sheet, int buttonX) { x_->Click(sheet.x + buttonX, sheet.y + kButtonsY); }

  // A strip of reinforcement drawn across the ground storey's two upper slabs in the plan of its ceiling, and the
  // slab analysis run, which gives the strip its bars: the slabs picked by clicks, the picking ended with the right
  // button, the strip's line by its two ends.
  void DrawSlabStrip() {
    x_->Click(kFormworkModeX, kMainBarY);
    EXPECT_NE(x_->WaitTitled(kCeilingFrameTitle, kCatchingUp, true), 0u)
        << "slab strip: the frame's title does not name the ceiling's plan; windows:" << Titles();
    WaitForActiveFrame();
    const Window frameTop = x_->TopLevelAt(kProgramScreenWidth / 2, kMenuBarY);
    x_->Click(kSlabButtonX, kDrawingBarY);
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->TopLevelAt(kStripButtonX, kStripButtonY, true) != frameTop; },
                                    kCatchingUp))
        << "slab strip: the slab command's bar does not float";
    SettledPixels(WindowBox{kStripButtonX - 150, kStripButtonY - 30, 200, 40}, 200ms);
    x_->Click(kStripButtonX, kStripButtonY);
    for (int x : kStripSlabs) x_->Click(x, kStripY);
    x_->Click(kStripEndX + 60, kStripY + 120, 3);
    x_->Click(kStripStartX, kStripY);
    x_->Click(kStripEndX, kStripY);
    Shot("slab-strip");
    ClickMenu(kAnalysisMenuX, kSlabAnalysisItem);
    // The analysis has ended, without a message, once the program answers the pointer again.
    EXPECT_TRUE(ProgramCaughtUp(kAnalysisTakes) && x_->FindTitled(kProgramTitle) == 0)
        << "slab analysis: it did not end without a message; windows:" << Titles();
    Shot("slab-analysis");
  }

  // The pixels of a colour inside the frame of the sheet shown in the area: the frame is the longest line of its
  // colour across the area (its top and bottom edges); the floating coordinate box is left out.
  int PixelsInSheet(const WindowBox& area, uint32_t frameColour, uint32_t colour) const {
    const std::vector<uint32_t> pixels = x_->PixelsIn(area);
    if (pixels.empty()) return 0;
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * area.width + x)]; };
    // The longest line of the frame's colour in each row, and where it ends.
    std::vector<std::pair<int, int>> lines;
    for (int y = 0; y < area.height; ++y) {
      int run = 0, best = 0, bestEnd = 0;
      for (int x = 0; x < area.width; ++x) {
        run = at(x, y) == frameColour ? run + 1 : 0;
        if (run > best) best = run, bestEnd = x;
      }
      lines.emplace_back(best, bestEnd);
    }
    // The frame's top and bottom edges: two rows apart with lines of one length and end, the longest such pair (the
    // window's own border is one line of its colour, not two).
    int longest = 0, top = -1, bottom = -1, left = 0, right = 0;
    for (int y1 = 0; y1 < area.height; ++y1)
      for (int y2 = y1 + 20; y2 < area.height; ++y2) {
        const auto& a = lines[static_cast<size_t>(y1)];
        const auto& b = lines[static_cast<size_t>(y2)];
        if (a.first > longest && std::abs(a.first - b.first) <= 2 && std::abs(a.second - b.second) <= 2)
          longest = a.first, top = y1, bottom = y2, left = a.second - a.first + 1, right = a.second;
      }
    if (top < 0 || bottom - top < 20 || longest < 100) return 0;
    const Window coordinates = x_->TopLevelAt(kCoordinateBoxX, kCoordinateBoxY, true);
    const WindowBox skip = coordinates ? x_->BoxOf(coordinates) : WindowBox{};
    int count = 0;
    for (int y = top + 3; y < bottom - 2; ++y)
      for (int x = left + 3; x < right - 2; ++x) {
        const int sx = area.x + x, sy = area.y + y;
        const bool skipped = sx >= skip.x && sx < skip.x + skip.width && sy >= skip.y && sy < skip.y + skip.height;
        count += !skipped && at(x, y) == colour;
      }
    return count;
  }

  // The text of a PDF file through pdftotext (empty when it cannot be read).
  static std::string PdfText(const std::string& pdf) {
    std::string text;
    FILE* pipe = popen(("pdftotext '" + pdf + "' - 2>/dev/null").c_str(), "r");
    if (!pipe) return text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
    return text;
  }
};

TEST_P(DesignDay, TheDesignSheetsListEditAndFilterTheMembers) {
  ASSERT_TRUE(LaunchProgram(kProgramTitle));
  ASSERT_TRUE(BuildAnalysedBuilding(kProgramTitle));

  // "Kolon Donatıları" over the frame: the ground storey's nine columns, each with its bars.
  ClickMenu(kDesignMenuX, kColumnRebarItem);
  Window sheet = ExpectModal("Kolon Donatıları", true);
  ASSERT_NE(sheet, 0u) << "column sheet";
  WindowBox box = x_->BoxOf(sheet);
  SettledPixels(box, 300ms);
  Shot("column-sheet");
  EXPECT_EQ(ListedRows(box), 9) << "column sheet: the storey's columns are not listed; sheet at " << box.x << ","
                                << box.y << " " << box.width << "x" << box.height;
  const WindowBox edge = Cell(box, kEdgeBarsX, 0);
  const std::vector<bool> edgeBefore = Ink(edge);
  EXPECT_GT(std::count(edgeBefore.begin(), edgeBefore.end(), true), 20)
      << "column sheet: the first column shows no edge bars";
  // "Tüm Katlar": the columns of the storey above as well, copied there with the plan.
  ClickSheet(box, kAllStoreysX);
  EXPECT_TRUE(XSession::WaitUntil([&] { return ListedRows(box) > 9; }, 10s))
      << "column sheet: \"Tüm Katlar\" lists no column of the storey above";
  Shot("all-storeys");
  ClickSheet(box, kAllStoreysX);
  EXPECT_TRUE(XSession::WaitUntil([&] { return ListedRows(box) == 9; }, 10s)) << "column sheet: one storey again";

  // The first column's edge bars changed in "Donatı Edit": six bars for four.
  x_->DoubleClick(edge.x + edge.width / 2, edge.y + edge.height / 2);
  const Window bars = ExpectModal("Donatı Edit");
  ASSERT_NE(bars, 0u) << "bar edit";
  ClickDialog(bars, kBarCount[0], kBarCount[1]);
  x_->Key(XK_End);
  for (int i = 0; i < 4; ++i) x_->Key(XK_BackSpace);
  x_->Type("6");
  Shot("bar-edit");
  ClickDialog(bars, kBarEditOk[0], kBarEditOk[1]);
  ASSERT_TRUE(Gone("Donatı Edit")) << "bar edit: the dialog stays open; windows:" << Titles();
  EXPECT_TRUE(XSession::WaitUntil([&] { return Ink(edge) != edgeBefore; }, 10s))
      << "bar edit: the first column's edge bars read as before";
  const std::vector<bool> edgeAfter = Ink(edge);
  Shot("bar-edited");
  ClickSheet(box, kOkX);
  ASSERT_TRUE(Gone("Kolon Donatıları", true)) << "column sheet: \"Tamam\" leaves it open; windows:" << Titles();
  // The column's record keeps the bars: the sheet opened again shows them.
  ClickMenu(kDesignMenuX, kColumnRebarItem);
  sheet = ExpectModal("Kolon Donatıları", true);
  ASSERT_NE(sheet, 0u) << "column sheet again";
  box = x_->BoxOf(sheet);
  EXPECT_TRUE(XSession::WaitUntil([&] { return Ink(Cell(box, kEdgeBarsX, 0)) == edgeAfter; }, 10s))
      << "column sheet again: the first column's edge bars are not the ones entered";
  Shot("column-sheet-again");
  // The count entered, read back from the bar edit of the reopened sheet: its box copied to the clipboard.
  const WindowBox edgeAgain = Cell(box, kEdgeBarsX, 0);
  x_->DoubleClick(edgeAgain.x + edgeAgain.width / 2, edgeAgain.y + edgeAgain.height / 2);
  const Window barsAgain = ExpectModal("Donatı Edit");
  ASSERT_NE(barsAgain, 0u) << "bar edit again";
  ClickDialog(barsAgain, kBarCount[0], kBarCount[1]);
  x_->Key(XK_End);
  x_->Key(XK_Home, {XK_Shift_L});
  x_->Key(XK_c, {XK_Control_L});
  // The copy is there once the program has come to the keys, which a busy machine takes its time over.
  std::string copied;
  XSession::WaitUntil([&] { return !(copied = x_->ClipboardText()).empty(); }, kCatchingUp);
  EXPECT_EQ(copied, "6") << "bar edit again: the count entered is not the column's";
  x_->Key(XK_Escape);
  ASSERT_TRUE(Gone("Donatı Edit")) << "bar edit again: Escape leaves it open; windows:" << Titles();
  ClickSheet(box, kCancelX);
  ASSERT_TRUE(Gone("Kolon Donatıları", true)) << "column sheet again: \"İptal\" leaves it open";

  // "Kiriş Donatıları" narrowed by a filter typed into "Donatı Filtre": no beam is wider than ten metres.
  ClickMenu(kDesignMenuX, kBeamRebarItem);
  sheet = ExpectModal("Kiriş Donatıları", true);
  ASSERT_NE(sheet, 0u) << "beam sheet";
  box = x_->BoxOf(sheet);
  Shot("beam-sheet");
  SettledPixels(box, 300ms);
  EXPECT_GT(ListedRows(box, kBeamNamesLeft), 0) << "beam sheet: no beam listed";
  ClickSheet(box, kFilterX);
  const Window filter = ExpectModal("Donatı Filtre");
  ASSERT_NE(filter, 0u) << "filter";
  x_->Type("B>1000");
  ClickDialog(filter, kFilterAdd[0], kFilterAdd[1]);
  Shot("filter");
  ClickDialog(filter, kFilterOk[0], kFilterOk[1]);
  ASSERT_TRUE(Gone("Donatı Filtre")) << "filter: the dialog stays open";
  EXPECT_TRUE(XSession::WaitUntil([&] { return ListedRows(box, kBeamNamesLeft) == 0; }, 10s))
      << "filter: the beams are still listed";
  Shot("filtered");
  ClickSheet(box, kCancelX);
  ASSERT_TRUE(Gone("Kiriş Donatıları", true)) << "beam sheet: \"İptal\" leaves it open";

  // "Kiriş Parametreleri" opened and cancelled.
  ClickMenu(kDeclarationsMenuX, kBeamSettingsItem);
  const Window settings = ExpectModal("Kiriş Parametreleri");
  ASSERT_NE(settings, 0u) << "beam settings";
  SettledPixels(x_->BoxOf(settings), 300ms);
  Shot("beam-settings");
  ClickDialog(settings, kBeamSettingsCancel[0], kBeamSettingsCancel[1]);
  EXPECT_TRUE(Gone("Kiriş Parametreleri")) << "beam settings: \"İptal\" leaves it open";
}

TEST_P(DesignDay, TheDetailDrawingsOpenOnSheetsAndPrint) {
  if (orv::testing::FindProgram("pdftotext").empty())
    return orv::testing::MissingTool("pdftotext is not installed, so a printed sheet cannot be read");
  ASSERT_TRUE(LaunchProgram(kProgramTitle));
  ASSERT_TRUE(BuildAnalysedBuilding(kProgramTitle));
  // Each drawing of the ground storey in its window, on top with its title (the elevations on their first sheet), its
  // bars drawn inside the sheet's frame; the storey's plan brought forward again by a click on its caption for the
  // next. The formwork plan's frame has the bars' colour; its bars are those of a slab strip drawn and analysed first.
  struct Drawing {
    int item;
    const char* step;
    const char* title;
    uint32_t frameColour;
  };
  const Drawing drawings[] = {
      {kColumnElevationsItem, "column-elevations", "ZEMİN KAT-Kolon Düşey Açılımları-1. Pafta", kSheetFrameColour},
      {kBeamElevationsItem, "beam-elevations", "ZEMİN KAT-Kiriş Açılımları-1. Pafta", kSheetFrameColour},
      {kFormworkPlanItem, "formwork-plan", "ZEMİN KAT Kalıp Planı", kBarColour},
  };
  for (const Drawing& drawing : drawings) {
    if (drawing.item != kColumnElevationsItem) {
      x_->Click(kPlanCaptionX, kPlanCaptionY);
      EXPECT_NE(x_->WaitTitled(kPlanFrameTitle, 10s, true), 0u)
          << drawing.step << ": the storey's plan does not come forward; windows:" << Titles();
    }
    if (drawing.item == kFormworkPlanItem) DrawSlabStrip();
    ClickMenu(kDrawingsMenuX, drawing.item);
    const Window sheet = AwaitModal(drawing.title, 60s, 1s, "", true);
    if (!sheet) {
      ADD_FAILURE() << drawing.step << ": no sheet titled \"" << drawing.title << "\"";
      continue;
    }
    const WindowBox client = {kSheetAreaLeft, kSheetAreaTop, kProgramScreenWidth - kSheetAreaLeft - 20,
                              kProgramScreenHeight - kSheetAreaTop - 40};
    SettledPixels(client, 300ms);
    Shot(drawing.step);
    EXPECT_GT(PixelsInSheet(client, drawing.frameColour, kBarColour), kLeastDrawnPixels)
        << drawing.step << ": no bars drawn inside the sheet's frame";
  }

  // The formwork plan printed to a PDF file: "Çizdir" scaled to the paper, its preview, the preview's "Yazdır..." and
  // the print dialog with "Dosyaya yazdır" ticked; the file's text holds the sheet's title and scale.
  ClickMenu(kProjectMenuX, kPlotItem);
  const Window plot = ExpectModal("Çizici Ayarları");
  ASSERT_NE(plot, 0u) << "plot";
  ClickDialog(plot, kPlotFit[0], kPlotFit[1]);
  Shot("plot");
  ClickDialog(plot, kPlotPreview[0], kPlotPreview[1]);
  ASSERT_TRUE(Gone("Çizici Ayarları")) << "plot: the dialog stays open; windows:" << Titles();
  SettledPixels(WindowBox{0, 0, kProgramScreenWidth, kProgramScreenHeight / 2}, 300ms);
  Shot("preview");
  x_->Click(kPreviewPrintX, kPreviewButtonsY);
  const Window print = ExpectModal("Yazdır");
  ASSERT_NE(print, 0u) << "print";
  ClickDialog(print, kPrintToFile[0], kPrintToFile[1]);
  Shot("print");
  ClickDialog(print, kPrintOk[0], kPrintOk[1]);
  const std::string pdf = ProgramPath("kalip.pdf");
  const Window file = ExpectModal("Dosyaya Yazdır");
  ASSERT_NE(file, 0u) << "print to file";
  x_->Type(pdf);
  x_->Key(XK_Return);
  ASSERT_TRUE(XSession::WaitUntil([&] { return std::filesystem::exists(pdf); }, 30s))
      << "print: no PDF file was written; windows:" << Titles();
  std::string text;
  XSession::WaitUntil(
      [&] {
        text = PdfText(pdf);
        return text.find("KALIP PLANI") != std::string::npos;
      },
      10s);
  Shot("printed");
  EXPECT_NE(text.find("KALIP PLANI"), std::string::npos) << "print: the PDF does not hold the sheet's title";
  EXPECT_NE(text.find("1/50"), std::string::npos) << "print: the PDF does not hold the sheet's scale";
  // The printed file stays with the screenshots when the check fails.
  if (HasFailure()) std::filesystem::copy_file(pdf, shots_ + "/printed.pdf");
  // The end of the preview brings the plot dialog back, and the person closes it.
  const Window again = ExpectModal("Çizici Ayarları");
  ASSERT_NE(again, 0u) << "plot after printing";
  ClickDialog(again, kPlotCancel[0], kPlotCancel[1]);
  EXPECT_TRUE(Gone("Çizici Ayarları")) << "plot after printing: \"İptal\" leaves it open";
}

INSTANTIATE_TEST_SUITE_P(X11, DesignDay,
                         ::testing::Values(DesignDaySetting{"bare", false}, DesignDaySetting{"openbox", true}),
                         [](const ::testing::TestParamInfo<DesignDaySetting>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace design_day
