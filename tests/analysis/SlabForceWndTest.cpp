// The slab force window over known cell moments: its quantities and their colours against the rules worked here,
// the space bar through the design axes and back, the read-out that stays outside the cells, and its picture.
#include "analysis/results/SlabForceWnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/ObjectSet.h"
#include "platform/testing/WindowCapture.h"
#include "structure/Slab.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace {

// A 4 m × 3 m slab over 3 × 2 cells of 1 m, half a metre in from its edges.
constexpr int32_t kColumns = 3, kRows = 2;

// The corner moments of cell (x, y): M1 grows along x from negative to positive, M2 along y.
double M1(int32_t x, int32_t y, int32_t corner) { return (x - 1) * 2.0 + 0.1 * corner + 0.05 * y; }
double M2(int32_t x, int32_t y, int32_t corner) { return (y - 0.5) * 3.0 - 0.1 * corner + 0.02 * x; }

uint32_t Pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

class SlabForceWndTest : public orv::testing::DrawingWindowsTest {
 protected:
  void SetUp() override {
    DrawingWindowsTest::SetUp();
    slab_ = new CSlab(Plan(), SLAB_TYPE_FLOOR);
    slab_->RemoveNodePoints(slab_->GetPointCount());
    for (const Point2D& p : {Point2D{0, 0}, Point2D{4, 0}, Point2D{4, 3}, Point2D{0, 3}})
      slab_->AppendNodePoint(p.x, p.y, 0);
    slab_->AssignHandle();
    slab_->SetEntityId("D3");
    Plan()->GetObjectTable()->Add(slab_);
    slab_->RecomputeExtent();
    // One design axis along x: its line 0·x + 1·y − 1.5 = 0.
    CSlabStrip strip;
    strip.SetLine({0, 1, -1.5});
    slab_->m_strips.push_back(strip);
  }
  static std::vector<SlabCellResult> Cells() {
    std::vector<SlabCellResult> cells;
    for (int32_t y = 0; y < kRows; ++y)
      for (int32_t x = 0; x < kColumns; ++x) {
        SlabCellResult cell;
        cell.values[0] = 0.5 + x;
        cell.values[1] = 0.5 + y;
        cell.values[2] = 1.5 + x;
        cell.values[3] = 1.5 + y;
        for (int32_t c = 0; c < 4; ++c) {
          cell.values[size_t(5 + 3 * c)] = M1(x, y, c);
          cell.values[size_t(6 + 3 * c)] = M2(x, y, c);
        }
        cells.push_back(cell);
      }
    return cells;
  }
  // The means of a cell's corner moments.
  static double Mean(double (*m)(int32_t, int32_t, int32_t), int32_t x, int32_t y) {
    return (m(x, y, 0) + m(x, y, 1) + m(x, y, 2) + m(x, y, 3)) / 4;
  }
  // The quantity's value of cell (x, y) as the test works it out.
  static double Value(int32_t quantity, int32_t x, int32_t y) {
    const double m1 = Mean(M1, x, y), m2 = Mean(M2, x, y);
    switch (quantity) {
      case 0: return m1;
      case 1: return m2;
      case 2: return std::sqrt(m1 * m1 + m2 * m2);
      // The axis along x is designed for MX: the moments weighted by |b| and |a| of its line, as the design does.
      default: return m1 * 1 + m2 * 0;
    }
  }
  CSlabForceWnd* Open() {
    CSlabForceWnd* window = CSlabForceWnd::Open(slab_, Cells(), 1.0);
    if (!window) return nullptr;
    window->SetWindowPos(nullptr, 0, 0, 480, 400, SWP_NOZORDER);
    orv::testing::PumpUntilIdle();
    return window;
  }
  // The client point of a plan point: X = (x − xmin) s + 20, Y = (height − 60) − (y − ymin) s.
  static POINT At(const CSlabForceWnd* window, double x, double y) {
    RECT client;
    ::GetClientRect(window->m_hWnd, &client);
    const double s = std::min((client.right - 40) / 4.0, (client.bottom - 120) / 3.0);
    return POINT{static_cast<LONG>(x * s + 20), static_cast<LONG>((client.bottom - 60) - y * s)};
  }

  CSlab* slab_ = nullptr;
};

}  // namespace

TEST(SlabForceColours, PositiveValuesShadeToGreenAndNegativeOnesToRed) {
  const struct Case {
    double v, smallest, largest;
    COLORREF colour;
  } cases[] = {
      {4, -2, 4, RGB(0, 255, 0)}, {1, -2, 4, RGB(0, 63, 0)},  {-1, -2, 4, RGB(127, 0, 0)},
      {-2, -2, 4, RGB(255, 0, 0)}, {0, -2, 4, RGB(0, 0, 0)},
      {0, 0, 0, RGB(0, 0, 0)},  // every value nothing: the colour of nothing, not of 0/0
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.colour, CSlabForceWnd::CellColour(c.v, c.smallest, c.largest)) << c.v;
}

TEST_F(SlabForceWndTest, TheCellsShowTheirMeanMomentsInsideTheSlab) {
  CSlabForceWnd* window = Open();
  ASSERT_NE(nullptr, window);
  EXPECT_STREQ("D3 Kuvvetleri", std::string(window->GetTitle()).c_str());
  double smallest = 1e300, largest = -1e300;
  for (int32_t y = 0; y < kRows; ++y)
    for (int32_t x = 0; x < kColumns; ++x) {
      smallest = std::min(smallest, Value(0, x, y));
      largest = std::max(largest, Value(0, x, y));
    }
  EXPECT_DOUBLE_EQ(smallest, window->GetSmallest());
  EXPECT_DOUBLE_EQ(largest, window->GetLargest());
  for (int32_t y = 0; y < kRows; ++y)
    for (int32_t x = 0; x < kColumns; ++x) {
      const double v = Value(0, x, y);
      const COLORREF colour = v > 0 ? RGB(0, static_cast<int>(v / largest * 255), 0)
                                    : RGB(static_cast<int>(std::fabs(v / smallest) * 255), 0, 0);
      EXPECT_EQ(Pixel(colour), orv::testing::ClientPixelAt(window->m_hWnd, At(window, 0.8 + x, 0.8 + y)))
          << x << " " << y;
    }
  // The enlarged cells fill the slab to its edge; outside it the window stays grey.
  EXPECT_EQ(orv::testing::ClientPixelAt(window->m_hWnd, At(window, 0.8, 0.8)),
            orv::testing::ClientPixelAt(window->m_hWnd, At(window, 0.2, 0.2)));
  EXPECT_EQ(0xC0C0C0u, orv::testing::ClientPixelAt(window->m_hWnd, At(window, 4.2, 1.5)));
}

TEST_F(SlabForceWndTest, SpaceStepsThroughTheMomentsAndTheDesignAxesAndBack) {
  CSlabForceWnd* window = Open();
  ASSERT_NE(nullptr, window);
  ASSERT_EQ(1, window->GetAxisCount());
  const struct {
    int32_t quantity;
    const char* name;
  } steps[] = {{0, "MX"}, {1, "MY"}, {2, "MXY"}, {3, "Betonarme aksı 1"}, {0, "MX"}};
  for (const auto& step : steps) {
    EXPECT_EQ(step.quantity, window->GetQuantity());
    char name[256];
    window->GetQuantityName(name, sizeof name);
    EXPECT_STREQ(step.name, name);
    EXPECT_DOUBLE_EQ(Value(step.quantity, 2, 1), window->CellValue(Cells()[5]));
    window->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    orv::testing::PumpUntilIdle();
  }
}

TEST_F(SlabForceWndTest, TheReadOutFollowsTheCellsAndStaysOutsideThem) {
  CSlabForceWnd* window = Open();
  ASSERT_NE(nullptr, window);
  const auto move = [&](POINT at) { window->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y)); };
  move(At(window, 2.0, 1.0));  // cell (1, 0)
  EXPECT_DOUBLE_EQ(Value(0, 1, 0), window->GetReadout());
  move(At(window, 3.2, 2.2));  // cell (2, 1)
  EXPECT_DOUBLE_EQ(Value(0, 2, 1), window->GetReadout());
  move(At(window, 3.8, 2.8));  // in the margin, outside every cell
  EXPECT_DOUBLE_EQ(Value(0, 2, 1), window->GetReadout());
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(window->m_hWnd, "analysis/slab-forces"));
}
