// Tests of the print view: the page mapping at a scale and fitted to the paper, the printed area's placement, and a
// drawing window printed to a PDF file and measured with poppler's tools.
#include "shell/PrintView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "model/ObjectSettings.h"
#include "model/OutputState.h"
#include "platform/graphics/Printers.h"
#include "platform/testing/PlatformTest.h"
#include "resources/shell.h"
#include "shell/PenWidthDlg.h"
#include "tests/model/ObjectTestWindow.h"
#include "tests/platform/framework/Tools.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace orv::testing {
namespace {

class PrintViewTest : public DrawingWindowsTest {
 protected:
  void SetUp() override {
    DrawingWindowsTest::SetUp();
    orv::platform::SetPrinterSource(nullptr);
    keptPens_ = g_penWidths;
    g_penWidths.fill(0.25);
    plan_ = Plan();
    view_.SetDrawingWindow(plan_);
    CPrintSettings& print = g_objectSettings->m_print;
    print = CPrintSettings();
    print.m_area = 3;
    dc_.Attach(CreateDCA("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr));
    px_ = dc_.GetDeviceCaps(LOGPIXELSX) / 25.4;
  }
  void TearDown() override {
    ::DeleteDC(dc_.Detach());
    g_penWidths = keptPens_;
    orv::platform::SetPrinterSource(orv::platform::CupsPrinters);
    DrawingWindowsTest::TearDown();
  }
  void PrintWindow(double x1, double y1, double x2, double y2) {
    double* w = g_objectSettings->m_print.m_window;
    w[0] = x1;
    w[1] = y1;
    w[2] = x2;
    w[3] = y2;
  }

  CDrawingWnd* plan_ = nullptr;
  CPrintView view_;
  CDC dc_;
  double px_ = 0.0;
  PenWidths keptPens_{};
};

TEST_F(PrintViewTest, AtAScaleAMetreIsAThousandOverNMillimetresAndTheAreaStartsAtTheOrigin) {
  CPrintSettings& print = g_objectSettings->m_print;
  print.m_scale = 50.0;
  print.m_originX = 20.0;
  print.m_originY = 30.0;
  PrintWindow(2, 1, 12, 6);
  view_.SetupPrintScale(&dc_);
  EXPECT_DOUBLE_EQ(g_printScale, px_);
  EXPECT_DOUBLE_EQ(print.m_scaleX, 20.0 * px_);
  EXPECT_DOUBLE_EQ(print.m_scaleY, 20.0 * px_);
  const RECT area = view_.GetPrintedArea();
  // The area's lower-left corner lands 20 mm from the left edge and 30 mm above the bottom edge of the A4 page.
  EXPECT_NEAR(area.left, 20.0 * px_, 1.0);
  EXPECT_NEAR(area.bottom, std::lround(297.0 * px_) - 30.0 * px_, 1.0);
  // Ten metres across, mapped with the scale plus 0.5 pixels per metre.
  EXPECT_NEAR(area.right - area.left, 10.0 * (20.0 * px_ + 0.5), 1.0);
  EXPECT_NEAR(area.bottom - area.top, 5.0 * (20.0 * px_ + 0.5), 1.0);
  EXPECT_EQ(print.m_scale, 50.0);
}

TEST_F(PrintViewTest, FittingLeavesTheMarginsOfTheWidestPenAndKeepsTheUsersScale) {
  CPrintSettings& print = g_objectSettings->m_print;
  g_penWidths[12] = 2.0;
  print.m_fitToPaper = 1;
  print.m_scale = 100.0;
  print.m_originX = 20.0;
  print.m_originY = 30.0;
  PrintWindow(0, 0, 10, 5);
  view_.SetupPrintScale(&dc_);
  // The width decides: (210 - 2 x 2) / 10 mm per metre, then the 0.995 factor.
  const double f = (210.0 - 4.0) / 10.0 * 0.995;
  EXPECT_DOUBLE_EQ(print.m_scaleX, f * px_);
  EXPECT_DOUBLE_EQ(print.m_scaleY, f * px_);
  EXPECT_EQ(print.m_scale, 100.0) << "the scale field keeps N";
  // Without the 0.995 factor (and the half pixel per metre of the mapping) the area would span the page less 2 mm
  // each side.
  const RECT area = view_.GetPrintedArea();
  EXPECT_NEAR(area.right - area.left, 10.0 * (f * px_ + 0.5), 1.0);
  EXPECT_NEAR((area.right - area.left - 10.0 * 0.5) / px_ / 0.995, 206.0, 0.05);
  // In the middle of the A4 page, whatever the origin says.
  EXPECT_NEAR(area.left, 210.0 * px_ - area.right, 2.0);
  EXPECT_NEAR(area.top, 297.0 * px_ - area.bottom, 2.0);

  // The next print without fitting is at 1 : N again.
  print.m_fitToPaper = 0;
  view_.SetupPrintScale(&dc_);
  EXPECT_DOUBLE_EQ(print.m_scaleX, 10.0 * px_);
}

TEST_F(PrintViewTest, FittingAnAreaWithoutWidthOrHeightNeverDividesByZero) {
  CPrintSettings& print = g_objectSettings->m_print;
  print.m_fitToPaper = 1;
  struct Case {
    const char* name;
    double window[4];
    double expected;  // mm of paper per metre
  } cases[] = {
      {"no width", {3, 0, 3, 10}, (297.0 - 0.5) / 10.0 * 0.995},
      {"no height", {0, 4, 5, 4}, (210.0 - 0.5) / 5.0 * 0.995},
      {"neither", {1, 1, 1, 1}, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintWindow(c.window[0], c.window[1], c.window[2], c.window[3]);
    view_.SetupPrintScale(&dc_);
    EXPECT_TRUE(std::isfinite(print.m_scaleX));
    EXPECT_NEAR(print.m_scaleX / px_, c.expected, 1e-9);
  }
}

TEST_F(PrintViewTest, ThePlacementMessageShowsThePrintedAreasMillimetres) {
  CPrintSettings& print = g_objectSettings->m_print;
  print.m_scale = 100.0;
  print.m_originX = 15.0;
  print.m_originY = 25.0;
  PrintWindow(0, 0, 10, 5);
  view_.SetupPrintScale(&dc_);
  const RECT area = view_.GetPrintedArea();
  const int right = static_cast<int>(area.right / px_);
  const int top = static_cast<int>(297.0 - area.top / px_);
  EXPECT_EQ(right, 115);  // 15 mm, then 10 m at 1 : 100 (with the half pixel per metre)
  EXPECT_EQ(top, 75);
  ExpectMessageBox(IDOK, "Sol=15, alt = 25\nSağ=" + std::to_string(right) + ", üst = " + std::to_string(top) +
                             "\nKağıt eni = 210\nKağıt boyu = 297 (mm.)");
  frame_->SendMessage(WM_COMMAND, ID_PRINT_PLACEMENT, 0);
  PumpUntilIdle();
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
}

TEST_F(PrintViewTest, AMetreAtOneToAHundredIsPrintedTenMillimetresLongInThePdf) {
  auto* line = new CTestObject(plan_, KIND_LINE, 2);
  line->SetNodeXY(0, 1, 1);
  line->SetNodeXY(1, 2, 1);
  line->AssignHandle();
  line->m_extents = {1, 1, 2, 1};
  line->m_layer = 0;
  plan_->GetObjectTable()->Add(line);
  CPrintSettings& print = g_objectSettings->m_print;
  print.m_scale = 100.0;
  print.m_originX = 10.0;
  print.m_originY = 10.0;
  PrintWindow(0, 0, 5, 5);
  CPrintInfo info;
  info.SetMaxPage(1);
  ASSERT_TRUE(view_.PrintPages(&dc_, &info, "plan.pdf"));
  EXPECT_EQ(g_printing, 0);
  const std::string pdf = ProgramPath("plan.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  if (printing_test::FindProgram("pdftocairo").empty()) {
    if (UnderCi()) FAIL() << "poppler-utils are not installed";
    GTEST_SKIP() << "poppler-utils are not installed";
  }
  auto svg = printing_test::RunTool({"pdftocairo", "-svg", pdf, "-"});
  ASSERT_TRUE(svg);
  std::smatch m;
  const std::regex path(R"(d="M ([0-9.]+) ([0-9.]+) L ([0-9.]+) ([0-9.]+) ")");
  ASSERT_TRUE(std::regex_search(*svg, m, path)) << *svg;
  const double mmPerPoint = 25.4 / 72;
  const double length = (std::stod(m[3]) - std::stod(m[1])) * mmPerPoint;
  // 10 mm, the mapping adding half a pixel per metre: 10 x (1 + 0.5 / (10 px)).
  EXPECT_NEAR(length, 10.0 * (1.0 + 0.5 / (10.0 * px_)), 0.05);
  // One metre right of and above the area's corner, which lies 10 mm in from the left and bottom edges.
  EXPECT_NEAR(std::stod(m[1]) * mmPerPoint, 20.0, 0.1);
  EXPECT_NEAR(std::stod(m[2]) * mmPerPoint, 297.0 - 20.0, 0.1);
}

TEST_F(PrintViewTest, ADrawingFittedToThePaperStandsInTheMiddleOfThePdfPage) {
  // A line across the middle of the printed area, which is twice as wide as high: the width decides the fit.
  auto* line = new CTestObject(plan_, KIND_LINE, 2);
  line->SetNodeXY(0, 0, 2.5);
  line->SetNodeXY(1, 10, 2.5);
  line->AssignHandle();
  line->m_extents = {0, 2.5, 10, 2.5};
  line->m_layer = 0;
  plan_->GetObjectTable()->Add(line);
  CPrintSettings& print = g_objectSettings->m_print;
  print.m_fitToPaper = 1;
  PrintWindow(0, 0, 10, 5);
  CPrintInfo info;
  info.SetMaxPage(1);
  ASSERT_TRUE(view_.PrintPages(&dc_, &info, "fitted.pdf"));
  const std::string pdf = ProgramPath("fitted.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  if (printing_test::FindProgram("pdftocairo").empty()) {
    if (UnderCi()) FAIL() << "poppler-utils are not installed";
    GTEST_SKIP() << "poppler-utils are not installed";
  }
  auto svg = printing_test::RunTool({"pdftocairo", "-svg", pdf, "-"});
  ASSERT_TRUE(svg);
  std::smatch m;
  const std::regex path(R"(d="M ([0-9.]+) ([0-9.]+) L ([0-9.]+) ([0-9.]+) ")");
  ASSERT_TRUE(std::regex_search(*svg, m, path)) << *svg;
  const double mmPerPoint = 25.4 / 72;
  const double x1 = std::stod(m[1]) * mmPerPoint, y1 = std::stod(m[2]) * mmPerPoint;
  const double x2 = std::stod(m[3]) * mmPerPoint, y2 = std::stod(m[4]) * mmPerPoint;
  // The 210 mm page less the 0.25 mm pens' margin on each side, times 0.995, and the mapping's half pixel a metre.
  const double f = (210.0 - 0.5) / 10.0 * 0.995;
  EXPECT_NEAR(x2 - x1, 10.0 * (f + 0.5 / px_), 0.2);
  EXPECT_NEAR(x1, 210.0 - x2, 0.2) << "not centred across the page";
  // Half way up the area, which stands half way down the page (its top left empty before).
  EXPECT_NEAR(y1, 297.0 / 2, 0.5) << "not centred down the page";
  EXPECT_NEAR(y2, y1, 0.01);
}

}  // namespace
}  // namespace orv::testing
