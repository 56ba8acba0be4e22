// Scenarios of the arc, circle, curve and freehand commands driven through the plan window's input: the centre arc
// shown as a whole circle and then as the arc with its radius line, the arc through three points, the circle's
// refused radius, curves ended by a repeated point or by their 21st point, freehand strokes sampled every 5 pixels,
// and previews that leave no pixels behind.
#include "placement/CurveCommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drafting/Arc.h"
#include "drafting/Circle.h"
#include "drafting/Curve.h"
#include "drafting/FreehandLine.h"
#include "model/GeneralOptions.h"
#include "platform/testing/WindowCapture.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kCircle = 12950;
constexpr UINT kArcCentre = 12960;
constexpr UINT kArcThreePoints = 12970;
constexpr UINT kCurveNurbs = 14000;
constexpr UINT kFreehand = 14330;

class CurveCommandsTest : public PlacementTest {
 protected:
  template <typename T>
  T* Only(int32_t kind) const {
    const std::vector<CDrawObject*> found = ObjectsOfKind(kind);
    return found.size() == 1 ? dynamic_cast<T*>(found[0]) : nullptr;
  }
  // Presses the left button, moves in equal steps and lets go at the end.
  void Stroke(POINT from, POINT to, int steps) {
    AdvanceClock(1000);
    Drag(plan_->m_hWnd, from, to, steps);
    PumpUntilIdle();
  }
  // Whether a pixel within one of the point's differs from the plan's empty background.
  bool InkNear(Point2D p) const {
    const uint32_t background = ClientPixelAt(plan_->m_hWnd, Device(7, 5));
    const POINT at = Device(p.x, p.y);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (ClientPixelAt(plan_->m_hWnd, {at.x + dx, at.y + dy}) != background) return true;
    return false;
  }
};

TEST_F(CurveCommandsTest, EachCommandShowsItsCursorAndItsOwnToolbar) {
  struct Case {
    UINT id;
    int32_t cursor;
    int32_t toolbar;
    bool objectSnap;
  };
  const Case cases[] = {{kCircle, 24060, 15122, true},         {kArcCentre, 24080, 15106, true},
                        {kArcThreePoints, 24080, 15106, true}, {kCurveNurbs, 24530, 15107, true},
                        {kFreehand, 26421, 15127, false},      {12560, 24040, 15120, true}};
  for (const Case& c : cases) {
    SendCommand(c.id);
    CCommand* command = Running();
    ASSERT_NE(command, nullptr) << c.id;
    EXPECT_EQ(command->m_cursorId, c.cursor) << c.id;
    EXPECT_EQ(command->m_ownToolbarId, c.toolbar) << c.id;
    EXPECT_EQ(command->m_objectSnap != 0, c.objectSnap) << c.id;
    EXPECT_EQ(command->m_localUndo != 0, c.id == 12560) << c.id;
    Char(VK_ESCAPE);
  }
}

TEST_F(CurveCommandsTest, ACentreArcShowsACircleThenTheArcWithItsRadiusLine) {
  SendCommand(kArcCentre);
  EXPECT_EQ(Prompt(), "Merkezi belirleyin.");
  const auto before = CaptureWindow(plan_->m_hWnd);
  ClickAt(2, 2);
  EXPECT_EQ(Prompt(), "Yarıçapı ve başlangıç açısını belirleyin.");
  MoveTo(4, 2);
  // The whole circle through the cursor: its top, left and bottom as well.
  const double d = std::sqrt(2.0);
  for (Point2D p : {Point2D{2, 4}, Point2D{2 - d, 2 - d}, Point2D{2 + d, 2 - d}, Point2D{4, 2}})
    EXPECT_TRUE(InkNear(p)) << p.x << " " << p.y;

  ClickAt(4, 2);
  EXPECT_EQ(Prompt(), "Bitiş açısını belirleyin.");
  MoveTo(2, 4);
  // The quarter from the start angle to the cursor, and the radius line to it; not the rest of the circle.
  EXPECT_TRUE(InkNear({2 + d, 2 + d}));
  EXPECT_TRUE(InkNear({2, 3}));
  EXPECT_FALSE(InkNear({2 - d, 2 - d}));
  EXPECT_FALSE(InkNear({2 + d, 2 - d}));

  ClickAt(2, 4);
  auto* added = Only<CArc>(KIND_ARC);
  ASSERT_NE(added, nullptr);
  EXPECT_NEAR(added->m_radius, 2, 1e-9);
  EXPECT_NEAR(added->m_startAngle, 0, 1e-9);
  EXPECT_NEAR(added->m_endAngle, 90, 1e-9);
  EXPECT_NEAR(added->m_x[1], 2, 1e-9);
  EXPECT_NEAR(added->m_y[1], 4, 1e-9);
  EXPECT_NEAR(added->m_x[2], 2 + std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(added->m_y[2], 2 + std::sqrt(2.0), 1e-9);
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  EXPECT_EQ(Running()->GetName(), std::string("BASECLASS"));
}

// A person clicks the arc's button and at once the arc's three points, before the program has answered the button:
// the command starts as the button is let go, ahead of the clicks queued behind it, and takes them.
TEST_F(CurveCommandsTest, PointsClickedRightAfterTheArcButtonMakeTheArc) {
  COrvToolBar* bar = nullptr;
  RECT button{};
  for (UINT id : CMainFrame::kToolbarIds) {
    COrvToolBar* candidate = frame_->GetToolbar(id);
    if (!candidate || !candidate->m_hWnd || !candidate->IsWindowVisible()) continue;
    for (int i = 0; i < candidate->GetButtonCount() && !bar; ++i) {
      if (COrvToolbarButton* b = candidate->GetButton(i); b && b->m_commandId == kArcCentre) {
        bar = candidate;
        candidate->GetItemRect(i, &button);
      }
    }
  }
  ASSERT_NE(bar, nullptr) << "no arc button on the frame's bars";
  AdvanceClock(1000);
  Click(bar->m_hWnd, {(button.left + button.right) / 2, (button.top + button.bottom) / 2});
  // Away from where the arc's own bar comes up.
  for (Point2D p : {Point2D{8, -4}, Point2D{10, -4}, Point2D{8, -2}}) {
    AdvanceClock(300);
    Click(plan_->m_hWnd, Device(p.x, p.y));
  }
  PumpUntilIdle();
  auto* added = Only<CArc>(KIND_ARC);
  ASSERT_NE(added, nullptr) << "the points clicked at once made no arc";
  EXPECT_NEAR(added->m_radius, 2, 1e-9);
  EXPECT_NEAR(added->m_startAngle, 0, 1e-9);
  EXPECT_NEAR(added->m_endAngle, 90, 1e-9);
}

TEST_F(CurveCommandsTest, AThreePointArcRunsFromTheFirstToTheSecondThroughTheThird) {
  SendCommand(kArcThreePoints);
  EXPECT_EQ(Prompt(), "İlk noktayı verin.");
  const auto before = CaptureWindow(plan_->m_hWnd);
  ClickAt(0, 0);
  EXPECT_EQ(Prompt(), "İkinci noktayı verin.");
  ClickAt(4, 0);
  EXPECT_EQ(Prompt(), "Üçüncü noktayı verin.");
  MoveTo(2, -1);
  ClickAt(2, 2);
  auto* arc = Only<CArc>(KIND_ARC);
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->m_x[3], 2, 1e-9);
  EXPECT_NEAR(arc->m_y[3], 0, 1e-9);
  EXPECT_NEAR(arc->m_radius, 2, 1e-9);
  EXPECT_NEAR(arc->m_x[2], 2, 1e-9);
  EXPECT_NEAR(arc->m_y[2], 2, 1e-9);
  // The crosses at the two ends stay until the window is repainted.
  const auto after = CaptureWindow(plan_->m_hWnd);
  const PictureDifference marks = Difference(*before, *after);
  EXPECT_LE(marks.box.left, Device(0, 0).x);
  EXPECT_EQ(plan_->GetUndoSize(), 1);
}

TEST_F(CurveCommandsTest, ACircleRefusesARadiusPointOnItsCentre) {
  SendCommand(kCircle);
  EXPECT_EQ(Prompt(), "Çemberin merkez noktasını belirleyin.");
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Çemberin yarıçapını belirleyin.");
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Başlangıç ve bitiş noktaları aynı olamaz !");
  EXPECT_TRUE(ObjectsOfKind(KIND_CIRCLE).empty());
  MoveTo(2, 2);
  ClickAt(4, 5);
  auto* circle = Only<CCircle>(KIND_CIRCLE);
  ASSERT_NE(circle, nullptr);
  EXPECT_NEAR(circle->m_radius, 5, 1e-9);
  EXPECT_EQ(circle->m_x[1], 4);
  EXPECT_EQ(plan_->GetUndoSize(), 1);
}

TEST_F(CurveCommandsTest, ACurveEndsOnARepeatedPointOrAtItsTwentyFirst) {
  SendCommand(kCurveNurbs);
  ClickAt(0, 0);
  ClickAt(2, 3);
  ClickAt(5, 1);
  MoveTo(6, 4);
  ClickAt(5, 1);
  auto* curve = Only<CCurve>(KIND_CURVE);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetPointCount(), 3);
  EXPECT_EQ(curve->GetSubtype(), CURVE_NURBS);
  EXPECT_EQ(curve->m_x[2], 5);
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  plan_->Undo();

  SendCommand(kCurveNurbs);
  for (int i = 0; i < 22; ++i) ClickAt(-8 + i * 0.5, (i % 2) * 2.0);
  curve = Only<CCurve>(KIND_CURVE);
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->GetPointCount(), CCurveCommand::MAX_POINTS);
  EXPECT_EQ(curve->m_x[20], -8 + 20 * 0.5);
}

TEST_F(CurveCommandsTest, TheRightButtonDuringACurveLeavesNoneAndNoNodes) {
  // The right button that is not the menu button.
  g_generalOptions->m_rightButtonMenu = 0;
  const int32_t nodes = NodeCount();
  const auto before = CaptureWindow(plan_->m_hWnd);
  SendCommand(kCurveNurbs);
  ClickAt(0, 0);
  ClickAt(2, 3);
  MoveTo(5, 1);
  ClickAt(5, 1, MouseButton::Right);
  EXPECT_EQ(Running()->GetName(), std::string("BASECLASS"));
  EXPECT_TRUE(ObjectsOfKind(KIND_CURVE).empty());
  EXPECT_EQ(NodeCount(), nodes);
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  EXPECT_EQ(Difference(*before, *CaptureWindow(plan_->m_hWnd)).pixels, 0);
}

TEST_F(CurveCommandsTest, AFreehandStrokeTakesAPointOnlyBeyondFivePixels) {
  SendCommand(kFreehand);
  const POINT start = Device(0, 0);
  // Steps of 3 pixels: every second one leaves the last point by more than 5.
  Stroke(start, {start.x + 18, start.y}, 6);
  auto* line = Only<CFreehandLine>(KIND_FREEHAND_LINE);
  ASSERT_NE(line, nullptr);
  // The start, the points at 6, 12 and 18 pixels, and the end.
  ASSERT_EQ(line->GetRecordedCount(), 5);
  EXPECT_NEAR(line->GetXs()[1], 6 / 20.0, 1e-6);
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetName(), std::string("FREEHAND"));

  // A stroke that never leaves five pixels of its start gives its start and its end.
  plan_->Undo();
  Stroke({start.x, start.y + 40}, {start.x + 4, start.y + 42}, 2);
  line = Only<CFreehandLine>(KIND_FREEHAND_LINE);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetRecordedCount(), 2);
  EXPECT_NEAR(line->m_x[1], 4 / 20.0, 1e-9);

  // A click without movement adds nothing.
  AdvanceClock(1000);
  Click(plan_->m_hWnd, {start.x + 100, start.y});
  PumpUntilIdle();
  EXPECT_EQ(ObjectsOfKind(KIND_FREEHAND_LINE).size(), 1u);
  EXPECT_EQ(plan_->GetUndoPosition(), 1);
}

TEST_F(CurveCommandsTest, TheFreehandPreviewIsRepaintedAwayOnEscape) {
  SendCommand(kFreehand);
  const auto before = CaptureWindow(plan_->m_hWnd);
  const POINT start = Device(1, 1);
  HWND window = plan_->m_hWnd;
  ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
  PumpUntilIdle();
  for (int i = 1; i <= 5; ++i) {
    ::PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 10 * i, start.y - 4 * i));
    PumpUntilIdle();
  }
  EXPECT_GT(Difference(*before, *CaptureWindow(window)).pixels, 0);
  Char(VK_ESCAPE);
  EXPECT_EQ(Difference(*before, *CaptureWindow(window)).pixels, 0);
  EXPECT_TRUE(ObjectsOfKind(KIND_FREEHAND_LINE).empty());
}

TEST_F(CurveCommandsTest, AnInvertedArcPreviewLeavesNoPixelsBehind) {
  const auto before = CaptureWindow(plan_->m_hWnd);
  SendCommand(kArcCentre);
  ClickAt(2, 2);
  MoveTo(4, 3);
  EXPECT_GT(Difference(*before, *CaptureWindow(plan_->m_hWnd)).pixels, 0);
  Char(VK_ESCAPE);
  EXPECT_EQ(Difference(*before, *CaptureWindow(plan_->m_hWnd)).pixels, 0);
  EXPECT_TRUE(ObjectsOfKind(KIND_ARC).empty());
}

}  // namespace
}  // namespace orv::testing
