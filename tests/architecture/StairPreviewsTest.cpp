// The stair sheet's pictures: the plan on its metre grid clipped to the button, the handrail and baluster profiles,
// the empty pictures, selection and focus that leave the picture alone, and a golden picture of a winder's plan.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "architecture/Profile.h"
#include "architecture/StairPreviews.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "tests/architecture/StairFlightFixture.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF, GRID = 0xF0F0F0, GEOMETRY = 0x282828, RED = 0xFF0000, BLUE = 0x0000FF,
                   BLACK = 0x000000;

class StairPreviewsTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(host_.CreateEx(0, nullptr, "Merdiven Edit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 760, 320),
                               nullptr, 0));
    // The sheet's owner-drawn items, 200 pixels square, 20 apart.
    Attach(plan_, 10010, 20);
    Attach(handrail_, 10200, 240);
    Attach(baluster_, 10220, 460);
  }
  void TearDown() override {
    host_.DestroyWindow();
    WindowTest::TearDown();
  }
  void Attach(CButton& button, int id, int left) {
    ASSERT_NE(CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, left, 20, 200, 200, host_.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr),
              nullptr);
    ASSERT_TRUE(button.SubclassDlgItem(static_cast<UINT>(id), &host_));
  }
  void Show(CStairDefinition* definition) {
    plan_.SetDefinition(definition);
    handrail_.SetDefinition(definition);
    baluster_.SetDefinition(definition);
    for (CButton* button : std::initializer_list<CButton*>{&plan_, &handrail_, &baluster_})
      ::InvalidateRect(button->m_hWnd, nullptr, TRUE);
    orv::testing::PumpUntilIdle();
  }
  // Whether the colour is within a pixel of the point (the pens are two pixels wide).
  static bool Near(HWND window, int x, int y, uint32_t colour) {
    const std::unique_ptr<Surface> s = orv::testing::CaptureWindow(window);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (s->Pixel(x + dx, y + dy) == colour) return true;
    return false;
  }
  // How many pixels of the picture are not white.
  static int Inked(HWND window) {
    const std::unique_ptr<Surface> s = orv::testing::CaptureWindow(window);
    int count = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) count += s->Pixel(x, y) != WHITE ? 1 : 0;
    return count;
  }

  CWnd host_;
  CStairPlanPreview plan_;
  CHandrailPreview handrail_;
  CBalusterPreview baluster_;
  CStairDefinition d_;
};

}  // namespace

TEST_F(StairPreviewsTest, ThePlanLiesOnTheMetreGridClippedToTheButton) {
  // One line from (0, 0) to (1, 0.5): scale 0.95 min(200 / 1, 200 / 0.5) = 190, and the model point (x, y) at
  // (100 - 0.5 * 190 + 3 + 190 x, 200 - 190 y - (100 - 0.25 * 190 + 3)) = (8 + 190 x, 144.5 - 190 y).
  d_.AddLine(0.0, 0.0, 1.0, 0.5, 1, "CONTINUOUS");
  Show(&d_);
  HWND plan = plan_.m_hWnd;
  EXPECT_TRUE(Near(plan, 8 + 95, 144 - 48, GEOMETRY));  // the middle of the line
  // The grid lines x = 0 and x = 1 cross a row with no geometry; the lines x = -1 and 2 fall outside.
  const std::unique_ptr<Surface> s = orv::testing::CaptureWindow(plan);
  int gridColumns = 0;
  for (int x = 3; x < 197; ++x) gridColumns += s->Pixel(x, 30) == GRID ? 1 : 0;
  EXPECT_GE(gridColumns, 1);
  EXPECT_LE(gridColumns, 4);
  EXPECT_TRUE(Near(plan, 8, 30, GRID));
  // The grid row y = 0 runs 20 m each way but stops at the button's edge.
  EXPECT_TRUE(Near(plan, 150, 144, GRID) || Near(plan, 150, 144, GEOMETRY));
  EXPECT_NE(orv::testing::ClientPixelAt(host_.m_hWnd, POINT{20 + 200 + 5, 20 + 144}), GRID);
  EXPECT_NE(orv::testing::ClientPixelAt(host_.m_hWnd, POINT{20 - 5, 20 + 144}), GRID);
  // The frame.
  EXPECT_TRUE(Near(plan, 1, 100, BLACK));
  EXPECT_TRUE(Near(plan, 198, 100, BLACK));
}

TEST_F(StairPreviewsTest, AThreePointHandrailIsATriangleAndAThreePointBalusterTwoSegmentsEachSide) {
  d_.handrailProfile = std::make_unique<CProfile>();
  d_.handrailProfile->points = {{0.0, 0.0}, {0.1, 0.0}, {0.0, 0.1}};
  d_.balusterProfile = std::make_unique<CProfile>();
  d_.balusterProfile->points = {{0.05, 0.0}, {0.05, 0.2}, {0.02, 0.3}};
  Show(&d_);
  // Handrail: box 0.1 square, scale 0.65 * 200 / 0.1 = 1300, (x, y) at (38 + 1300 x, 162 - 1300 y).
  HWND handrail = handrail_.m_hWnd;
  EXPECT_TRUE(Near(handrail, 103, 162, BLUE));  // (0.05, 0)
  EXPECT_TRUE(Near(handrail, 103, 97, BLUE));   // (0.05, 0.05), on the closing edge
  EXPECT_TRUE(Near(handrail, 38, 97, BLUE));    // (0, 0.05)
  EXPECT_TRUE(Near(handrail, 34, 162, RED));    // the origin's cross, left of the outline
  EXPECT_FALSE(Near(handrail, 60, 140, BLUE));  // inside
  // Baluster: box symmetric, x from -0.05 to 0.05 and y from 0 to 0.3: scale 0.65 * 200 / 0.3, origin at (103, 162).
  const double scale = 0.65 * 200 / 0.3;
  auto at = [scale](double x, double y) {
    return POINT{static_cast<int>(103 + scale * x), static_cast<int>(162 - scale * y)};
  };
  HWND baluster = baluster_.m_hWnd;
  for (double side : {1.0, -1.0}) {
    const POINT a = at(side * 0.05, 0.1), b = at(side * 0.035, 0.25);
    EXPECT_TRUE(Near(baluster, a.x, a.y, BLUE)) << side;
    EXPECT_TRUE(Near(baluster, b.x, b.y, BLUE)) << side;
  }
  // The last point is not joined to the first.
  const POINT c = at(0.035, 0.15);
  EXPECT_FALSE(Near(baluster, c.x, c.y, BLUE));
}

TEST_F(StairPreviewsTest, PicturesWithoutSomethingToShowStayEmpty) {
  // No definition: the plan is white in its frame, the profiles white without one.
  Show(nullptr);
  EXPECT_TRUE(Near(plan_.m_hWnd, 1, 100, BLACK));
  const int frameOnly = Inked(plan_.m_hWnd);
  EXPECT_GT(frameOnly, 0);
  EXPECT_EQ(Inked(handrail_.m_hWnd), 0);
  EXPECT_EQ(Inked(baluster_.m_hWnd), 0);
  // No baluster profile, an empty handrail profile and a plan of one point: nothing to scale, nothing drawn.
  d_.handrailProfile = std::make_unique<CProfile>();
  d_.AddCircle(Point2D{0.5, 0.5}, 0.0, 1, "CONTINUOUS");
  d_.AddLine(0.5, 0.5, 0.5, 0.5, 1, "CONTINUOUS");
  Show(&d_);
  EXPECT_EQ(Inked(plan_.m_hWnd), frameOnly);
  EXPECT_EQ(Inked(handrail_.m_hWnd), 0);
  EXPECT_EQ(Inked(baluster_.m_hWnd), 0);
  // A one-point profile has no size either.
  d_.balusterProfile = std::make_unique<CProfile>();
  d_.balusterProfile->points = {{0.05, 0.1}};
  Show(&d_);
  EXPECT_EQ(Inked(baluster_.m_hWnd), 0);
}

TEST_F(StairPreviewsTest, SelectionAndFocusDoNotRepaint) {
  d_.AddLine(0.0, 0.0, 1.0, 0.5, 1, "CONTINUOUS");
  d_.handrailProfile = std::make_unique<CProfile>();
  d_.handrailProfile->points = {{0.0, 0.0}, {0.1, 0.0}, {0.0, 0.1}};
  d_.balusterProfile = std::make_unique<CProfile>();
  d_.balusterProfile->points = {{0.05, 0.0}, {0.05, 0.2}, {0.02, 0.3}};
  Show(&d_);
  const std::pair<CButton*, int> previews[] = {{&plan_, 10010}, {&handrail_, 10200}, {&baluster_, 10220}};
  for (const auto& [preview, id] : previews) {
    const int drawn = Inked(preview->m_hWnd);
    ASSERT_GT(drawn, 0) << id;
    // Without its definition a whole drawing would change the picture; selection and focus leave it.
    static_cast<CStairPreviewButton*>(preview)->SetDefinition(nullptr);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(id);
    item.hwndItem = preview->m_hWnd;
    ::GetClientRect(preview->m_hWnd, &item.rcItem);
    for (UINT action : {static_cast<UINT>(ODA_SELECT), static_cast<UINT>(ODA_FOCUS)}) {
      item.itemAction = action;
      item.itemState = action == ODA_SELECT ? ODS_SELECTED : ODS_FOCUS;
      ::SendMessageA(host_.m_hWnd, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
      EXPECT_EQ(Inked(preview->m_hWnd), drawn) << id << " " << action;
    }
    item.itemAction = ODA_DRAWENTIRE;
    ::SendMessageA(host_.m_hWnd, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
    EXPECT_LT(Inked(preview->m_hWnd), drawn) << id;
  }
}

TEST_F(StairPreviewsTest, APlanAFewNanometresWideStillDrawsWithItsGridFarOutside) {
  // The line of the first test shrunk a billion times: the same picture of it, the grid lines beyond x = 0 and
  // y = 0 lie some 1.9e11 pixels away.
  d_.AddLine(0.0, 0.0, 1e-9, 0.5e-9, 1, "CONTINUOUS");
  Show(&d_);
  HWND plan = plan_.m_hWnd;
  EXPECT_TRUE(Near(plan, 8 + 95, 144 - 48, GEOMETRY));
  EXPECT_TRUE(Near(plan, 8, 30, GRID));
  EXPECT_TRUE(Near(plan, 150, 144, GRID) || Near(plan, 150, 144, GEOMETRY));
  const std::unique_ptr<Surface> s = orv::testing::CaptureWindow(plan);
  int gridColumns = 0;
  for (int x = 3; x < 197; ++x) gridColumns += s->Pixel(x, 30) == GRID ? 1 : 0;
  EXPECT_LE(gridColumns, 2);
  EXPECT_TRUE(Near(plan, 1, 100, BLACK));
}

TEST_F(StairPreviewsTest, AWinderFlightsPlanMatchesItsPicture) {
  stairtest::QuarterTurn(d_);
  // Without a project only the built-in line type is known: every line of the stair takes it.
  for (char* lineType : d_.lineTypes) std::strcpy(lineType, "CONTINUOUS");
  d_.d1 = 0.03;
  d_.d2 = 0.02;
  d_.covering1Method = d_.covering2Method = 2;
  d_.travelLines.front()->beginFlag = d_.travelLines.front()->endFlag = 1;
  // As the sheet rebuilds it: lines unmasked, dashes solid.
  d_.previewMode = 1;
  d_.RebuildPlan(true);
  Show(&d_);
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_.m_hWnd, "architecture/stair-plan-preview"));
}
