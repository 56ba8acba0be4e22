// Snapping and picking of the command base: node, origin and object snaps, the hover object, selection by click,
// window and crossing window, the pick kinds, the print window, and the selection window drawn by inverting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/Clipping.h"
#include "model/LayerTable.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectSettings.h"
#include "platform/testing/WindowCapture.h"
#include "tests/commands/CommandsFixture.h"

#include "resources/commands.h"
namespace {

using orv::testing::CTestObject;
using orv::testing::g_spy;
using orv::testing::KeyDown;
using orv::testing::KeyUp;
using orv::testing::kLineSingle;
using orv::testing::PumpUntilIdle;

// Sends clicks and moves to the plan window, or calls the command's snap, hover and drawing
// methods directly, and checks where points land, which objects are selected and what is drawn.
// Snap tests start a spy line command, whose recorded points in g_spy show what a click became;
// most selection tests use the idle command, which is in pick mode from the start. One metre is 20
// pixels, so coordinates that passed through the mouse are compared within Pixel(), 0.05 m. The
// fixture's ClickAt and MoveTo pump the messages, so state can be read right after them.
class CommandPicking : public orv::testing::CommandsTest {
 protected:
  void SetUp() override {
    // Has to come first: it sets plan_, which UsePlainInput dereferences.
    CommandsTest::SetUp();
    UsePlainInput();
  }
  // A line command that snaps to nodes, with the snap radius 2 x 0.1 m.
  CCommand* SnappingLine() {
    frame_->StartCommand(plan_, kLineSingle);
    CCommand* line = Current();
    line->m_nodeSnap = 1;
    plan_->m_nodeSnap = 1;
    plan_->m_nodeJumpFactor = 2;
    plan_->m_pickTolerance = 0.1;
    return line;
  }
  // Writes the point into the command and snaps it without any mouse message, so no rounding to
  // pixels occurs and results can be compared as exact doubles.
  Point2D Snapped(CCommand* command, double x, double y) {
    command->m_currentPoint = {x, y};
    command->SnapPoint(false);
    return command->m_currentPoint;
  }
  // Drags a selection window from one corner to the other with two clicks.
  void Window(double x1, double y1, double x2, double y2) {
    // The first corner must lie on empty ground, because a click on an object selects that object
    // instead of opening a window.
    ClickAt(x1, y1);
    MoveTo((x1 + x2) / 2, (y1 + y2) / 2);
    MoveTo(x2, y2);
    ClickAt(x2, y2);
  }
  double Pixel() const { return 1.0 / 20.0; }
};

TEST_F(CommandPicking, ANodeWithinTheSnapRadiusCatchesThePoint) {
  CCommand* line = SnappingLine();
  CTestObject* member = Line(3, 3, 6, 3);
  member->AddNode(plan_->FindOrCreateNode(3, 3), true);
  // The radius is 0.2 m: 3.15 is 0.15 m from the node and is caught, while 3.25 below is 0.25 m
  // away and stays.
  const Point2D near = Snapped(line, 3.15, 3);
  EXPECT_DOUBLE_EQ(near.x, 3);
  EXPECT_DOUBLE_EQ(near.y, 3);
  const Point2D far = Snapped(line, 3.25, 3);
  EXPECT_DOUBLE_EQ(far.x, 3.25);
  // Without node snap in the window nothing moves.
  plan_->m_nodeSnap = 0;
  EXPECT_DOUBLE_EQ(Snapped(line, 3.15, 3).x, 3.15);
}

TEST_F(CommandPicking, ANodeWhoseOnlyMemberIsOnALayerSwitchedOffIsNoTarget) {
  CCommand* line = SnappingLine();
  CLayer* off = plan_->GetLayerTable()->AddLayer("Kapalı");
  off->m_on = 0;
  CTestObject* member = Line(3, 3, 6, 3);
  // Apart from the layer, the geometry is that of the test above, where the node does catch 3.15;
  // the layer alone makes the difference.
  member->m_layer = off->m_id;
  member->AddNode(plan_->FindOrCreateNode(3, 3), true);
  EXPECT_DOUBLE_EQ(Snapped(line, 3.15, 3).x, 3.15);
}

TEST_F(CommandPicking, TheOriginCatchesAPointWithinTheRadiusWithNoNearerCandidate) {
  CCommand* line = SnappingLine();
  // The origin is about 0.14 m away, within the radius of 0.2 m. The node added below is only
  // about 0.07 m away and therefore wins.
  const Point2D p = Snapped(line, 0.1, 0.1);
  EXPECT_DOUBLE_EQ(p.x, 0);
  EXPECT_DOUBLE_EQ(p.y, 0);
  // A nearer node wins over the origin.
  CTestObject* member = Line(0.15, 0.15, 5, 5);
  member->AddNode(plan_->FindOrCreateNode(0.15, 0.15), true);
  const Point2D q = Snapped(line, 0.1, 0.1);
  EXPECT_DOUBLE_EQ(q.x, 0.15);
}

TEST_F(CommandPicking, AdvancedSnappingTakesTheNearestOutlineEnd) {
  CCommand* line = SnappingLine();
  CTestObject* beam = Line(1, 1, 5, 1, KIND_BEAM);
  // The outline edge runs 0.15 m above the beam's own line. From (5.1, 1.2) its end (5, 1.15) is
  // about 0.11 m away, inside the radius, whereas the beam's end (5, 1) is about 0.22 m away,
  // outside it. A snap to y = 1.15 can thus only come from the outline.
  auto* edge = new TaggedSegment{};
  edge->segment.Set(1, 1.15, 5, 1.15);
  beam->m_outline->Append(edge);
  EXPECT_DOUBLE_EQ(Snapped(line, 5.1, 1.2).x, 5.1);  // advanced snapping off
  plan_->m_advancedSnap = 1;
  const Point2D p = Snapped(line, 5.1, 1.2);
  EXPECT_DOUBLE_EQ(p.x, 5);
  EXPECT_DOUBLE_EQ(p.y, 1.15);
  EXPECT_EQ(line->m_advancedSnapHit, 1);
}

TEST_F(CommandPicking, AMiddleSnapWithoutHoverObjectShowsItsPromptAndTheClickGoesOn) {
  CCommand* line = SnappingLine();
  // Object snapping is set up in two places: the command's own switch here and the mode in the
  // window below. The plan holds no object, so there is nothing to hover over.
  line->m_objectSnap = 1;
  plan_->m_snapModes[SNAP_MIDDLE] = 1;
  ClickAt(4, 4);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_NO_MIDDLE_POINT));
  ASSERT_EQ(g_spy.points.size(), 1u);
  EXPECT_NEAR(g_spy.points[0].x, 4, Pixel());
  EXPECT_NEAR(g_spy.points[0].y, 4, Pixel());
}

TEST_F(CommandPicking, AnIntersectionSnapLandsOnTheCrossingOfTwoLines) {
  CCommand* line = SnappingLine();
  line->m_objectSnap = 1;
  // With node snap off, the origin and nodes cannot move the point, and the intersection is left
  // as the only cause.
  plan_->m_nodeSnap = 0;
  plan_->m_snapModes[SNAP_INTERSECTION] = 1;
  Line(0, 0, 4, 4);
  Line(0, 4, 4, 0);
  // The click lies on neither line, about 0.11 m from one and 0.18 m from the other; they cross at
  // (2, 2).
  ClickAt(2.2, 2.05);
  ASSERT_EQ(g_spy.points.size(), 1u);
  // The tolerance is far below a pixel because the crossing is computed from the segments and not
  // taken from the mouse position.
  EXPECT_NEAR(g_spy.points[0].x, 2, 1e-9);
  EXPECT_NEAR(g_spy.points[0].y, 2, 1e-9);
}

TEST_F(CommandPicking, AClickSelectsAnObjectAndASecondClickDeselectsIt) {
  CTestObject* line = Line(1, 1, 5, 5);
  ClickAt(3, 3);
  EXPECT_TRUE(line->HasStatus(OBJECT_SELECTED));
  EXPECT_EQ(Base()->GetSelection()->GetCount(), 1);
  ClickAt(3, 3);
  EXPECT_FALSE(line->HasStatus(OBJECT_SELECTED));
  EXPECT_EQ(Base()->GetSelection()->GetCount(), 0);
}

TEST_F(CommandPicking, AWindowTogglesTheObjectsInsideItUnlessCtrlIsHeld) {
  CTestObject* lines[3] = {Line(1, 1, 2, 2), Line(3, 1, 4, 2), Line(5, 1, 6, 2)};
  CTestObject* outside = Line(1, 5, 9, 6);
  ClickAt(1.5, 1.5);  // the first one selected
  ASSERT_TRUE(lines[0]->HasStatus(OBJECT_SELECTED));
  // The window covers all three short lines. The first was selected and is switched off, the other
  // two are switched on; the fourth line starts at y = 5, above the window's top at 3.
  Window(0.5, 0.5, 7, 3);
  EXPECT_FALSE(lines[0]->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(lines[1]->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(lines[2]->HasStatus(OBJECT_SELECTED));
  EXPECT_FALSE(outside->HasStatus(OBJECT_SELECTED));

  ClickAt(3.5, 1.5);  // deselect the second: again one of three selected
  // The window left the second and third selected, so this click deselects the third and the next
  // one selects the first, which restores the state before the first window.
  ClickAt(5.5, 1.5);
  ClickAt(1.5, 1.5);
  ASSERT_TRUE(lines[0]->HasStatus(OBJECT_SELECTED));
  ASSERT_FALSE(lines[1]->HasStatus(OBJECT_SELECTED));
  KeyDown(VK_CONTROL);
  // Ctrl stays down through both clicks. The window then only adds, so the first line, already
  // selected, is not switched off as it was above.
  Window(0.5, 0.5, 7, 3);
  KeyUp(VK_CONTROL);
  PumpUntilIdle();
  for (CTestObject* line : lines) EXPECT_TRUE(line->HasStatus(OBJECT_SELECTED));
}

TEST_F(CommandPicking, ShiftMakesACrossingWindowDrawnAsAFocusRectangle) {
  CTestObject* crossing = Line(1, 1, 9, 2);
  CTestObject* inside = Line(2, 1.5, 3, 2.5);
  KeyDown(VK_SHIFT);
  // The key has to be processed before the first click.
  PumpUntilIdle();
  // The long line runs from x = 1 to 9 and so leaves the window, x 1.5 to 4, on both sides;
  // touching it is enough with Shift.
  Window(1.5, 0.5, 4, 3);
  KeyUp(VK_SHIFT);
  PumpUntilIdle();
  EXPECT_TRUE(crossing->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(inside->HasStatus(OBJECT_SELECTED));
  // Without Shift only what lies inside is taken.
  CTestObject* other = Line(1, 6, 9, 7);
  // This window cuts the new line in the same way, x 1.5 to 4 out of 1 to 9, so the missing Shift
  // is the only difference.
  Window(1.5, 5.5, 4, 8);
  EXPECT_FALSE(other->HasStatus(OBJECT_SELECTED));
}

TEST_F(CommandPicking, ThePickKindsLimitWhatIsTaken) {
  frame_->StartCommand(plan_, kLineSingle);
  CCommand* line = Current();
  CTestObject* text = Line(1, 1, 2, 2, KIND_TEXT);
  CTestObject* other = Line(3, 1, 4, 2);
  // Puts a running command into pick mode, after which a window selects for it just as for the
  // idle command, but only objects of the listed kinds.
  line->SetPickKinds({KIND_TEXT});
  EXPECT_EQ(line->m_pickMode, 1);
  EXPECT_EQ(line->m_cursorId, PICK_CURSOR);
  Window(0.5, 0.5, 7, 3);
  EXPECT_TRUE(text->HasStatus(OBJECT_SELECTED));
  EXPECT_FALSE(other->HasStatus(OBJECT_SELECTED));
  // Finishing the picking keeps the command and hands it the selection.
  g_generalOptions->m_rightButtonMenu = 0;
  ClickAt(6, 6, orv::testing::MouseButton::Right);
  EXPECT_EQ(Current(), line);
  EXPECT_EQ(line->m_pickMode, 0);
  EXPECT_EQ(line->GetSelection()->GetCount(), 1);
}

TEST_F(CommandPicking, APickedPrintWindowStartsThePlotCommand) {
  plan_->m_printWindowPicking = 1;
  // Dragged from the upper right to the lower left corner. The stored window is sorted all the
  // same: smallest x and y first, then largest x and y.
  Window(4, 3, 1, 1);
  const double* window = g_objectSettings->m_print.m_window;
  EXPECT_NEAR(window[0], 1, Pixel());
  EXPECT_NEAR(window[1], 1, Pixel());
  EXPECT_NEAR(window[2], 4, Pixel());
  EXPECT_NEAR(window[3], 3, Pixel());
  // PLOT belongs to CGeneralCommand, which the fixture registers as a spy, so its start is merely
  // recorded.
  EXPECT_EQ(g_spy.started, std::vector<std::string>{"PLOT"});
  EXPECT_EQ(Base()->m_pickClickCount, 0);
}

TEST_F(CommandPicking, TheHoverObjectIsTheHighestPriorityUnderThePoint) {
  CTestObject* line = Line(1, 1, 5, 5);
  CTestObject* column = Line(1, 5, 5, 1, KIND_COLUMN);
  Base()->m_currentPoint = {3, 3};
  Base()->UpdateHover();
  // Both diagonals pass through (3, 3). The expected object follows from GetKindPriority, so the
  // test holds whichever kind ranks higher.
  EXPECT_EQ(Base()->m_hoverObject, GetKindPriority(column) > GetKindPriority(line) ? column : line);
  Base()->m_currentPoint = {8, 8};
  Base()->UpdateHover();
  EXPECT_EQ(Base()->m_hoverObject, nullptr);
}

TEST_F(CommandPicking, HoverShowsNothingAfterManyMovesAndTheObjectsNameOrKindAtRest) {
  CTestObject* column = Line(1, 1, 5, 5, KIND_COLUMN);
  const auto statusPane = [this] { return std::string(frame_->GetStatusBar()->GetPaneText(0)); };
  // Eleven moves along y = 0 from x = 7 to 9, clear of the column.
  for (int move = 0; move < 11; ++move) MoveTo(7 + 0.2 * move, 0);
  EXPECT_EQ(statusPane(), "BOŞ");

  MoveTo(3, 3);
  // The rest is simulated as two steps of 100 ms, each pumped so that due timer messages are
  // handled.
  for (int tick = 0; tick < 2; ++tick) orv::testing::AdvanceTimeAndPump(100);
  EXPECT_EQ(statusPane(), "Kolon 0/0");  // the kind name, then the sizes the test column lacks

  std::strcpy(column->m_entityId, "S101");
  // Still only about 0.07 m off the column's line, so the same object is hit, now with an
  // identifier to show in place of its kind.
  MoveTo(3.1, 3);
  for (int tick = 0; tick < 2; ++tick) orv::testing::AdvanceTimeAndPump(100);
  EXPECT_EQ(statusPane(), "S101 0/0");
}

TEST_F(CommandPicking, TheSelectionWindowDrawnTwiceLeavesTheSurfaceAsItWas) {
  Line(1, 1, 5, 5);
  // The line must be painted before the first capture, or its painting would count as a
  // difference.
  PumpUntilIdle();
  const auto pixels = [this] {
    std::vector<uint32_t> all;
    const auto surface = orv::testing::CaptureWindow(plan_->m_hWnd);
    for (int y = 0; y < surface->Height(); ++y)
      for (int x = 0; x < surface->Width(); ++x) all.push_back(surface->Pixel(x, y));
    return all;
  };
  const std::vector<uint32_t> before = pixels();
  CCommand* base = Base();
  base->m_pickMode = 1;
  base->m_firstPoint = {0.5, 0.5};
  base->m_secondPoint = {6, 4};
  base->DrawFeedback();
  const std::vector<uint32_t> drawn = pixels();
  // Inverting the same pixels a second time restores them, provided the points and the mode have
  // not changed in between.
  base->DrawFeedback();
  const std::vector<uint32_t> after = pixels();
  EXPECT_NE(drawn, before);
  EXPECT_TRUE(after == before);
}

TEST_F(CommandPicking, ACrossingWindowIsDrawnDottedAndAPlainOneSolid) {
  CCommand* base = Base();
  base->m_firstPoint = {0.5, 0.5};
  base->m_secondPoint = {6, 4};
  const POINT a = Device(0.5, 0.5);
  const POINT b = Device(6, 4);
  // Pixels along the top edge of the window (24 of them) that differ from the background below the edge.
  const auto changedOnTopEdge = [&] {
    int changed = 0, total = 0;
    // Starts two pixels in from the corner, to keep clear of the vertical side. The window is 5.5
    // m or about 110 pixels wide, so the limit of 24 pixels ends the loop. The mask compares the
    // three low bytes and ignores the top one.
    const LONG left = std::min(a.x, b.x) + 2;
    for (LONG x = left; x < std::max(a.x, b.x) - 2 && x < left + 24; ++x, ++total)
      if ((orv::testing::ClientPixelAt(plan_->m_hWnd, {x, std::min(a.y, b.y)}) & 0xFFFFFF) !=
          (orv::testing::ClientPixelAt(plan_->m_hWnd, {x, std::min(a.y, b.y) + 3}) & 0xFFFFFF))
        ++changed;
    return std::make_pair(changed, total);
  };
  base->DrawFeedback();
  const auto solid = changedOnTopEdge();
  // Takes the solid frame off again, so that the dotted one is drawn on a clean background.
  base->DrawFeedback();
  EXPECT_EQ(solid.first, solid.second);
  plan_->m_crossingWindow = 1;
  base->DrawFeedback();
  const auto dotted = changedOnTopEdge();
  base->DrawFeedback();
  // With 24 pixels examined the bounds are 8 and 16, so 9 to 15 must have changed: roughly every
  // other pixel.
  EXPECT_GT(dotted.first, solid.second / 3);
  EXPECT_LT(dotted.first, solid.second * 2 / 3);
}

}  // namespace
