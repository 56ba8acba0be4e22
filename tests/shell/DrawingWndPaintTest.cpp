// The drawing window on screen: its painting order and what it leaves out, scrolling that moves pixels and repaints
// once at its end, and panning through the back buffer.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/ColourPalette.h"
#include "model/LayerTable.h"
#include "model/Node.h"
#include "model/ObjectSettings.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "tests/model/ObjectTestWindow.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace {

using orv::testing::ClientPixelAt;
using orv::testing::PumpUntilIdle;

// Lines in the object's own colour.
class CColouredLines : public orv::testing::CTestObject {
 public:
  using CTestObject::CTestObject;
  void Draw() override {
    m_window->GetDevice()->SetPen(m_color, DEVICE_PEN_SOLID, 1);
    CTestObject::Draw();
  }
};

uint32_t Colour(int32_t index) {
  BYTE r = 0, g = 0, b = 0;
  ColorIndexToRGB(index, r, g, b);
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
}

class DrawingWndPaint : public orv::testing::DrawingWindowsTest {
 protected:
  void SetUp() override {
    DrawingWindowsTest::SetUp();
    g_objectSettings->m_drafting.m_nodeRadius = 3;
    plan_ = Plan();
    plan_->m_nodeRadius = 3;
    plan_->m_gridShown = 1;
    plan_->m_gridSpacingX = plan_->m_gridSpacingY = 2.0;
    project_->GetStory(0)->ShowPlanWindow(false);
    plan_->MoveWindow(0, 0, 520, 380);
    PumpUntilIdle();
    // The axis border (-4, -4) to (26, 20) and a little around it.
    plan_->ZoomWindow({-6, -6, 28, 22});
    PumpUntilIdle();
  }

  CColouredLines* Lines(std::initializer_list<Point2D> points, int32_t color, int32_t pass, int32_t layer = 0,
                        int32_t kind = KIND_LINE) {
    auto* object = new CColouredLines(plan_, kind, static_cast<int32_t>(points.size()));
    int32_t i = 0;
    Box2D box = {1e300, 1e300, -1e300, -1e300};
    for (const Point2D& p : points) {
      object->SetNodeXY(i++, p.x, p.y);
      box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
    }
    object->AssignHandle();
    object->m_extents = box;
    object->m_color = color;
    object->m_drawPass = pass;
    object->m_layer = layer;
    plan_->GetObjectTable()->Add(object);
    return object;
  }
  POINT Device(double x, double y) const {
    double dx, dy;
    plan_->WorldToDevice(x, y, &dx, &dy);
    return {static_cast<LONG>(dx), static_cast<LONG>(dy)};
  }
  uint32_t PixelAt(double x, double y) const { return ClientPixelAt(plan_->m_hWnd, Device(x, y)) & 0xFFFFFF; }
  void Repaint() {
    plan_->Invalidate();
    PumpUntilIdle();
  }
  // Zooms so that one metre is `pixels` pixels wide, the world origin kept in view.
  void ZoomToPixelsPerMetre(double pixels) {
    RECT client;
    plan_->GetClientRect(&client);
    plan_->ZoomWindow({-1, -1, -1 + client.right / pixels, -1 + client.bottom / pixels});
    PumpUntilIdle();
  }

  CDrawingWnd* plan_ = nullptr;
};

TEST_F(DrawingWndPaint, AStoreyPlanIsPaintedInItsFixedOrder) {
  CLayerTable* layers = plan_->GetLayerTable();
  const int32_t offLayer = layers->AddLayer("Kapalı")->m_id;
  layers->FindById(offLayer, false)->m_on = 0;
  // Three crossing objects stored last pass first: the crossing shows the pass drawn last.
  Lines({{2, 2}, {20, 14}}, 3, 2);
  Lines({{2, 14}, {20, 2}}, 5, 1);
  CColouredLines* first = Lines({{2, 8}, {20, 8}}, 1, 0);
  // Node markers at the ends of the first pass's line.
  for (double x : {2.0, 20.0}) first->AddNode(plan_->FindOrCreateNode(x, 8), true);
  // Left out: an object on a layer switched off, a kind switched off in the window, and one out of sight.
  CColouredLines* onOffLayer = Lines({{5, 3}, {5, 13}}, 1, 0, offLayer);
  CColouredLines* ofHiddenKind = Lines({{17, 3}, {17, 13}}, 1, 0, 0, KIND_TEXT);
  plan_->m_displayFlags.m_flags[static_cast<size_t>(CObjectDisplayFlags::KindFlag(KIND_TEXT))] = 0;
  CColouredLines* outOfSight = Lines({{500, 500}, {510, 510}}, 1, 0);
  Repaint();

  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_->m_hWnd, "shell/storey-plan"));
  EXPECT_NE(PixelAt(11, 8), Colour(1));  // the first pass is drawn over where the others cross it
  EXPECT_EQ(PixelAt(5, 9), Colour(plan_->m_colors[0]));
  EXPECT_EQ(PixelAt(17, 9), Colour(plan_->m_colors[0]));
  EXPECT_EQ(outOfSight->m_draws, 0);
  EXPECT_EQ(onOffLayer->m_draws, 0);
  EXPECT_EQ(ofHiddenKind->m_draws, 0);
  EXPECT_GT(first->m_draws, 0);
  EXPECT_TRUE(plan_->IsPainted());
}

TEST_F(DrawingWndPaint, NodeMarkersNeedMoreThanEightPixelsAMetreAndTheGridMoreThanTwoPixels) {
  CColouredLines* line = Lines({{3, 3}, {6, 3}}, 5, 0);
  line->AddNode(plan_->FindOrCreateNode(3, 3), true);
  plan_->m_gridSpacingX = plan_->m_gridSpacingY = 1.0;
  const uint32_t background = Colour(plan_->m_colors[0]);
  const struct {
    double pixelsPerMetre;
    bool marker;
  } nodeCases[] = {{8, false}, {9, true}, {20, true}};
  for (const auto& c : nodeCases) {
    ZoomToPixelsPerMetre(c.pixelsPerMetre);
    const POINT at = Device(3, 3);
    // The marker's top edge, the node radius above the node.
    const uint32_t top = ClientPixelAt(plan_->m_hWnd, {at.x, at.y - 3}) & 0xFFFFFF;
    EXPECT_EQ(top == Colour(1), c.marker) << c.pixelsPerMetre;
  }
  plan_->m_nodesShown = 0;
  const struct {
    double pixelsPerMetre;
    bool grid;
  } gridCases[] = {{2, false}, {3, true}};
  for (const auto& c : gridCases) {
    ZoomToPixelsPerMetre(c.pixelsPerMetre);
    // A vertical grid line well away from the origin marker and the borders.
    const POINT at = Device(30, 0);
    const uint32_t pixel = ClientPixelAt(plan_->m_hWnd, {at.x, at.y - 7}) & 0xFFFFFF;
    EXPECT_EQ(pixel != background, c.grid) << c.pixelsPerMetre;
  }
}

TEST_F(DrawingWndPaint, AScrollMovesThePixelsAndRepaintsOnceAtItsEnd) {
  plan_->ZoomPrevious();  // zoom 1
  PumpUntilIdle();
  ASSERT_DOUBLE_EQ(plan_->GetZoomFactor(), 1.0);
  plan_->m_gridShown = 0;
  Lines({{0, 0}, {0, 10}}, 5, 0);
  Repaint();
  double before, unused;
  plan_->DeviceToWorld(0, 0, &before, &unused);
  const POINT line = Device(0, 5);

  plan_->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(plan_->m_scroll[0], 51);
  EXPECT_EQ(plan_->GetScrollPos(SB_HORZ), 51);
  PumpUntilIdle();
  // The pixels moved left by half a metre; the window itself is not drawn again yet.
  const int shift = plan_->WorldLengthToPixels(0.5);
  ASSERT_GT(shift, 0);
  EXPECT_EQ(ClientPixelAt(plan_->m_hWnd, {line.x - shift, line.y}) & 0xFFFFFF, Colour(5));
  double during;
  plan_->DeviceToWorld(0, 0, &during, &unused);
  EXPECT_DOUBLE_EQ(during, before);  // the transform waits for the end of the scroll

  plan_->SendMessage(WM_HSCROLL, SB_ENDSCROLL, 0);
  PumpUntilIdle();
  double after;
  plan_->DeviceToWorld(0, 0, &after, &unused);
  EXPECT_NEAR(after - before, 0.5, 1e-9);
  EXPECT_NEAR(Device(0, 5).x, line.x - shift, 1);
  EXPECT_EQ(ClientPixelAt(plan_->m_hWnd, Device(0, 5)) & 0xFFFFFF, Colour(5));
}

TEST_F(DrawingWndPaint, WhilePaintingOnlyValidatesTheUncoveredStripStaysBackground) {
  plan_->m_gridSpacingX = plan_->m_gridSpacingY = 0.5;
  Repaint();
  RECT client;
  plan_->GetClientRect(&client);
  plan_->SendMessage(WM_HSCROLL, SB_PAGERIGHT, 0);
  PumpUntilIdle();
  const int strip = plan_->WorldLengthToPixels(10 * 0.5 / plan_->GetZoomFactor());
  ASSERT_GT(strip, 4);
  // The strip uncovered at the right holds only the background until the scroll ends.
  int gridPixels = 0;
  for (int x = client.right - strip + 1; x < client.right; ++x)
    if ((ClientPixelAt(plan_->m_hWnd, {x, client.bottom / 2}) & 0xFFFFFF) != Colour(plan_->m_colors[0])) ++gridPixels;
  EXPECT_EQ(gridPixels, 0);
  plan_->SendMessage(WM_HSCROLL, SB_ENDSCROLL, 0);
  PumpUntilIdle();
  for (int x = client.right - strip + 1; x < client.right; ++x)
    if ((ClientPixelAt(plan_->m_hWnd, {x, client.bottom / 2}) & 0xFFFFFF) != Colour(plan_->m_colors[0])) ++gridPixels;
  EXPECT_GT(gridPixels, 0);
}

TEST_F(DrawingWndPaint, APanLeavesThePixelsOfAFullRepaintAtTheNewPosition) {
  Lines({{2, 2}, {20, 14}}, 3, 2);
  Lines({{2, 14}, {20, 2}}, 5, 1);
  Repaint();
  const struct { double dx, dy; } pans[] = {{1, 0}, {0, -1}, {-3, 2}};
  // The client area within the captured window; the scroll bars' thumbs are drawn later.
  RECT window, client;
  plan_->GetWindowRect(&window);
  plan_->GetClientRect(&client);
  POINT origin = {0, 0};
  plan_->ClientToScreen(&origin);
  origin.x -= window.left;
  origin.y -= window.top;
  for (const auto& pan : pans) {
    plan_->Pan(pan.dx, pan.dy);
    std::unique_ptr<Surface> panned = orv::testing::CaptureWindow(plan_->m_hWnd);
    Repaint();
    std::unique_ptr<Surface> repainted = orv::testing::CaptureWindow(plan_->m_hWnd);
    ASSERT_EQ(panned->Width(), repainted->Width());
    int differing = 0;
    for (int y = origin.y; y < origin.y + client.bottom; ++y)
      for (int x = origin.x; x < origin.x + client.right; ++x)
        if (panned->Pixel(x, y) != repainted->Pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << pan.dx << ", " << pan.dy;
  }
  EXPECT_EQ(plan_->m_scroll[0], 48);
  EXPECT_EQ(plan_->m_scroll[1], 49);
}

}  // namespace
