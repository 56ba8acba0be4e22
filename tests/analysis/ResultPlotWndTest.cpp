// The footing displacement window over known settlements: its cell colours against the colour rule worked here, the
// space bar's cases, the read-out under the mouse, its picture, and the 3D viewer's link file.
#include "analysis/results/ResultPlotWnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "analysis/results/ResultPaint.h"
#include "model/DesignSettings.h"
#include "platform/testing/WindowCapture.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace {

using orv::testing::ExpectMessageBox;

// A 4 × 2 mesh of 0.5 m cells: the plate is 2 m by 1 m with a 0.4 m column box at its middle.
constexpr int32_t kA = 4, kC = 2;
constexpr double kDx = 0.5, kDy = 0.5;

// The settlement of node (i, j) in case c as the test gives it: rises and settlements of several sizes.
double Given(int32_t i, int32_t j, int32_t c) {
  if (c == 6) return 0;  // a case with nothing in it
  return 0.001 * c * (i - 1.5) * (j + 1);
}

// The colour rule, written out: t = v / largest |v|; green t·255 for a rise, else red 2·|t|·255 up to 255.
uint32_t Pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
COLORREF Expected(double v, double largest) {
  const double t = largest > 0 ? v / largest : 0;
  if (v > 0) return RGB(0, static_cast<int>(t * 255), 0);
  return RGB(static_cast<int>(std::min(2 * std::fabs(t) * 255, 255.0)), 0, 0);
}

class ResultPlotWndTest : public orv::testing::DrawingWindowsTest {
 protected:
  FootingPlotData Data() const {
    FootingPlotData d;
    d.a = kA;
    d.c = kC;
    d.dx = kDx;
    d.dy = kDy;
    d.plateMin = {-1, -0.5};
    d.plateMax = {1, 0.5};
    d.columnMin = {-0.2, -0.2};
    d.columnMax = {0.2, 0.2};
    d.displacements = std::make_unique<CMatrix>(3 * (kA + 1) * (kC + 1), 14);
    d.displacements->Fill(0);
    for (int32_t j = 0; j <= kC; ++j)
      for (int32_t i = 0; i <= kA; ++i)
        for (int32_t c = 1; c <= 14; ++c) *d.displacements->At(3 * (i + (kA + 1) * j) + 1, c) = Given(i, j, c);
    return d;
  }
  CResultPlotWnd* Open() {
    CResultPlotWnd* window = CResultPlotWnd::Open(nullptr, Data());
    if (!window) return nullptr;
    window->SetWindowPos(nullptr, 0, 0, 480, 360, SWP_NOZORDER);
    orv::testing::PumpUntilIdle();
    return window;
  }
  // The largest |10 w| of the case over the nodes.
  static double Largest(int32_t c) {
    double largest = 0;
    for (int32_t j = 0; j <= kC; ++j)
      for (int32_t i = 0; i <= kA; ++i) largest = std::max(largest, std::fabs(10 * Given(i, j, c)));
    return largest;
  }
};

}  // namespace

TEST(ResultPlotColours, RisesAreGreenAndSettlementsRedFullFromHalfTheLargest) {
  const struct Case {
    double v, largest;
    COLORREF colour;
  } cases[] = {
      {2, 2, RGB(0, 255, 0)},       {1, 2, RGB(0, 127, 0)},    {-0.5, 2, RGB(127, 0, 0)},
      {-1, 2, RGB(255, 0, 0)},      {-2, 2, RGB(255, 0, 0)},   {0, 2, RGB(0, 0, 0)},
      {0, 0, RGB(0, 0, 0)},  // every value nothing: the colour of nothing, not of 0/0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.colour, CResultPlotWnd::CellColour(c.v, c.largest)) << c.v << " " << c.largest;
    EXPECT_EQ(Expected(c.v, c.largest), CResultPlotWnd::CellColour(c.v, c.largest)) << c.v;
  }
}

TEST_F(ResultPlotWndTest, TheCellsTakeTheirNodesColoursInThePlotFrame) {
  CResultPlotWnd* window = Open();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(5, window->GetShownCase());
  RECT client;
  window->GetClientRect(&client);
  const double W = client.right, H = client.bottom;
  // s = min((W − 80) / ((a + 1) dx), (H − 80) / ((c + 1) dy)); cell (i, j) centred at ((i + ½) dx s + 10,
  // H/2 − ((j + ½) dy − (c + 1) dy / 2) s + 17).
  const double s = std::min((W - 80) / ((kA + 1) * kDx), (H - 80) / ((kC + 1) * kDy));
  const double largest = Largest(5);
  EXPECT_DOUBLE_EQ(largest, window->GetLargest());
  for (int32_t j = 0; j <= kC; ++j)
    for (int32_t i = 0; i <= kA; ++i) {
      // A quarter cell off the centre, clear of the boxes' lines.
      const POINT at{static_cast<LONG>((i * kDx + kDx / 4) * s + 10),
                     static_cast<LONG>(H / 2 - (j * kDy + kDy / 4 - (kC + 1) * kDy / 2) * s + 17)};
      EXPECT_EQ(Pixel(Expected(10 * Given(i, j, 5), largest)), orv::testing::ClientPixelAt(window->m_hWnd, at))
          << i << " " << j;
    }
  // The plate's outline bounds the cells: its left side runs down the plot's left edge, through the middle row.
  EXPECT_EQ(0x000000u, orv::testing::ClientPixelAt(window->m_hWnd, {10, static_cast<LONG>(H / 2 + 17)}));
  // Outside the plot the window is grey.
  EXPECT_EQ(0xC0C0C0u, orv::testing::ClientPixelAt(window->m_hWnd, {static_cast<LONG>(W) - 60, static_cast<LONG>(H) - 5}));
}

TEST_F(ResultPlotWndTest, SpaceStepsTheCasesFromTheLiveLoadBackToTheFirstEarthquake) {
  CResultPlotWnd* window = Open();
  ASSERT_NE(nullptr, window);
  const struct {
    int32_t shown;
    const char* title;
  } steps[] = {{5, "Sabit Yükler"}, {6, "Hareketli Yükler"}, {1, "1. Deprem Yüklemesi"}, {2, "2. Deprem Yüklemesi"}};
  for (const auto& step : steps) {
    EXPECT_EQ(step.shown, window->GetShownCase());
    char title[256];
    window->GetCaseName(title, sizeof title);
    EXPECT_STREQ(step.title, title);
    EXPECT_DOUBLE_EQ(Largest(step.shown), window->GetLargest());
    window->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    orv::testing::PumpUntilIdle();
  }
}

TEST_F(ResultPlotWndTest, AnAllZeroCaseIsDrawnInTheColourOfNothing) {
  CResultPlotWnd* window = Open();
  ASSERT_NE(nullptr, window);
  window->SendMessage(WM_KEYDOWN, VK_SPACE, 0);  // case 6: nothing anywhere
  orv::testing::PumpUntilIdle();
  ASSERT_EQ(6, window->GetShownCase());
  EXPECT_EQ(0, window->GetLargest());
  RECT client;
  window->GetClientRect(&client);
  const double s = std::min((client.right - 80) / ((kA + 1) * kDx), (client.bottom - 80) / ((kC + 1) * kDy));
  EXPECT_EQ(0x000000u, orv::testing::ClientPixelAt(window->m_hWnd, {static_cast<LONG>(kDx / 4 * s + 10),
                                                                     static_cast<LONG>(client.bottom / 2 + 17)}));
}

TEST_F(ResultPlotWndTest, TheWindowMatchesItsPicture) {
  CResultPlotWnd* window = Open();
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(window->m_hWnd, "analysis/footing-displacements"));
}

TEST_F(ResultPlotWndTest, TheMouseReadsTheSettlementAndTheSoilStressOnlyAfterThePaint) {
  g_designSettings->m_project.m_subgradeCoefficient = 2000;
  // Made hidden, the window is not painted: a mouse move then writes nothing.
  auto* hidden = new CResultPlotWnd(nullptr, Data());
  ASSERT_TRUE(hidden->Create(nullptr, "T1 Deplasmanları", WS_CHILD | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                             frame_));
  hidden->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, 150));
  EXPECT_EQ("", hidden->GetReadout(0));
  EXPECT_EQ("", hidden->GetReadout(1));
  hidden->DestroyWindow();

  CResultPlotWnd* window = Open();
  ASSERT_NE(nullptr, window);
  RECT client;
  window->GetClientRect(&client);
  const double H = client.bottom;
  const double s = std::min((client.right - 80) / ((kA + 1) * kDx), (H - 80) / ((kC + 1) * kDy));
  const double bottom = H / 2 + (kC + 1) * kDy * s / 2 + 17;
  const int cell = static_cast<int>(std::floor(kDx * s));
  // The middle of cell (3, 1): node 3 + 5 × 1.
  window->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10 + 3 * cell + cell / 2, static_cast<int>(bottom) - cell - cell / 2));
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(window->m_hWnd, "analysis/footing-displacements-readout"));
  char settlement[64], stress[64];
  std::snprintf(settlement, sizeof settlement, "Çökme = %f  ", 10 * Given(3, 1, 5));
  std::snprintf(stress, sizeof stress, "Zemin Gerilmesi = %f   ", 10 * Given(3, 1, 5) * 2000);
  EXPECT_EQ(settlement, window->GetReadout(0));
  EXPECT_EQ(stress, window->GetReadout(1));
}

TEST_F(ResultPlotWndTest, The3DButtonWritesThePlateForTheFootingViewer) {
  CResultPlotWnd* window = Open();
  ASSERT_NE(nullptr, window);
  window->SetWindowText("T1 Deplasmanları");
  ExpectMessageBox(IDOK, "sfound.exe programı çalıştırılamadı.");
  HWND button = ::GetDlgItem(window->m_hWnd, IDC_RESULT_PLOT_3D);
  ASSERT_NE(nullptr, button);
  window->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESULT_PLOT_3D, BN_CLICKED), reinterpret_cast<LPARAM>(button));

  // The boxes in the plot frame: x' = (a + 1)/a (x − xmin) − dx/2, y' = (c + 1)/c (y − ymin) − dy/2.
  const double fx = (kA + 1.0) / kA, fy = (kC + 1.0) / kC;
  const double xmin = fx * 0 - kDx / 2, xmax = fx * 2 - kDx / 2, ymin = fy * 0 - kDy / 2, ymax = fy * 1 - kDy / 2;
  const double x1 = fx * 0.8 - kDx / 2, x2 = fx * 1.2 - kDx / 2, y1 = fy * 0.3 - kDy / 2, y2 = fy * 0.7 - kDy / 2;
  std::string expected = "orvSTATİK WPX 99 - T1 Deplasmanları - Sabit Yükler\r\n";
  char line[64];
  const auto add = [&](const char* format, double v) {
    std::snprintf(line, sizeof line, format, v);
    expected += line;
    expected += "\r\n";
  };
  expected += "4\r\n2\r\n";
  add("%f", xmax - xmin);
  add("%f", ymax - ymin);
  add("%f", ((x1 + x2) / 2 - xmin) / (xmax - xmin));
  add("%f", ((y1 + y2) / 2 - ymin) / (ymax - ymin));
  // a·c lines: the last row and column of nodes are left out.
  for (int32_t j = 0; j < kC; ++j)
    for (int32_t i = 0; i < kA; ++i) add("%f", Given(i, j, 5) * 1000);
  std::ifstream in(ProgramPath("sfound.lnk"), std::ios::binary);
  EXPECT_EQ(expected, std::string(std::istreambuf_iterator<char>(in), {}));
}
