// Tests of "OFFSET" on real lines, arcs and circles and on a stand-in hatch outline, driven by clicks in the plan
// and by the distance combo of the command's toolbar.
#include "commands/OffsetCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "tests/commands/EditingFixture.h"
#include "ui/ToolbarComboBoxButton.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

inline constexpr UINT kOffset = 13220;
inline constexpr UINT kDistanceCombo = 17061;

class OffsetCommandTest : public EditingCommandsTest {
 public:
  // The distance must be in the settings before the command starts, because the first prompt and
  // the combo's list already show it.
  void Run(double distance) {
    g_objectSettings->m_drafting.m_offsetDistance = distance;
    Start(kOffset);
  }
  // Gives null when the toolbar does not exist or the button is of another class, so a caller has
  // to check before using it.
  COrvToolbarComboBoxButton* Combo() const {
    COrvToolBar* bar = frame_->GetToolbar(15128);
    if (!bar) return nullptr;
    return dynamic_cast<COrvToolbarComboBoxButton*>(bar->GetButton(bar->CommandToIndex(kDistanceCombo)));
  }
  // Without a combo the list stays empty, so a comparison with the expected texts fails instead of
  // reading through a null pointer.
  std::vector<std::string> ComboTexts() const {
    std::vector<std::string> texts;
    if (COrvToolbarComboBoxButton* combo = Combo())
      for (const CString& text : combo->m_itemTexts) texts.emplace_back(static_cast<LPCTSTR>(text));
    return texts;
  }
  // A hatch stands in by its outline of node points, drawn edge by edge so that a click on an edge picks it.
  CTestObject* AddHatch(const std::vector<Point2D>& outline) {
    auto* hatch = new CTestObject(plan_, KIND_HATCH, static_cast<int32_t>(outline.size()));
    // The box starts as the first corner and grows over the others, so the outline needs at least
    // one point. The corners (0, 0), (2, 0), (2, 1), (0, 1) give the box from (0, 0) to (2, 1).
    Box2D box{outline[0].x, outline[0].y, outline[0].x, outline[0].y};
    for (size_t i = 0; i < outline.size(); ++i) {
      hatch->SetNodeXY(static_cast<int32_t>(i), outline[i].x, outline[i].y);
      box = {std::min(box.minX, outline[i].x), std::min(box.minY, outline[i].y), std::max(box.maxX, outline[i].x),
             std::max(box.maxY, outline[i].y)};
    }
    hatch->AssignHandle();
    // The extents are filled in by hand from the box above, before the object enters the table, so
    // that they match the nodes.
    hatch->m_extents = box;
    hatch->m_layer = 0;
    // A colour unlike the 5 used for lines lets a test see that the copied edges take theirs from
    // the hatch.
    hatch->m_color = 6;
    plan_->GetObjectTable()->Add(hatch);
    return hatch;
  }
};

TEST_F(OffsetCommandTest, ALineClickedAboveIsCopiedAboveAtTheDistance) {
  AddLine(0, 0, 4, 0, 5);
  Run(0.5);
  EXPECT_EQ(std::string(frame_->GetStatusBar()->GetPaneText(1)), "Objeyi seçin (Offset mesafesi = 0.500000)");
  ClickAt(2, 0);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_OFFSET_SIDE));
  // This click chooses the side and not the distance: it lies 1.5 above the line, yet the copy
  // comes at y = 0.5.
  ClickAt(2, 1.5);
  ASSERT_EQ(Segments().size(), 2u);
  EXPECT_TRUE(HasLine({0, 0.5}, {4, 0.5}));
  EXPECT_TRUE(HasLine({0, 0}, {4, 0}));
  for (CDrawObject* line : OfKind(KIND_LINE)) EXPECT_EQ(line->m_color, 5);
  // Below goes below; the command waits for the next object meanwhile.
  ClickAt(2, 0);
  ClickAt(3, -2);
  EXPECT_TRUE(HasLine({0, -0.5}, {4, -0.5}));
  // The current command is still not the base command, so it has not ended after two copies.
  EXPECT_NE(Current(), Base());
}

TEST_F(OffsetCommandTest, WithTheDashChosenEveryCopyPassesThroughItsClick) {
  AddLine(0, 0, 4, 0);
  AddCircle(8, 0, 1);
  AddArc(-5, 0, 1, 0, 180);
  AddHatch({{0, 4}, {2, 4}, {2, 5}, {0, 5}});
  Run(0.5);
  // The dash is sent while the command is running, and the messages are pumped so that it has
  // taken effect before the first click.
  frame_->SendCommandText(kDistanceCombo, "-");
  PumpUntilIdle();
  ClickAt(2, 0);
  // With the dash the second click sets the distance itself. The line lands at y = 1.25, and the
  // circle and the arc get the click's distance from their centres as radius, 1.5 and 1.25.
  ClickAt(1, 1.25);
  EXPECT_TRUE(HasLine({0, 1.25}, {4, 1.25}));
  ClickAt(8, 1);
  ClickAt(8, 1.5);
  ClickAt(-5, 1);
  ClickAt(-5, 1.25);
  const std::vector<CircleRecord> circles = Circles();
  ASSERT_EQ(circles.size(), 2u);
  // The copy is found as the larger of the two radii, so the test does not depend on the order of
  // the objects in the table.
  EXPECT_NEAR(std::max(circles[0].radius, circles[1].radius), 1.5, kEditClose);
  std::vector<ArcRecord> arcs = Arcs();
  ASSERT_EQ(arcs.size(), 2u);
  const ArcRecord& copy = arcs[0].radius > arcs[1].radius ? arcs[0] : arcs[1];
  EXPECT_NEAR(copy.radius, 1.25, kEditClose);
  EXPECT_NEAR(copy.centre.x, -5, kEditClose);
  // Offsetting an arc changes its radius alone; centre and both angles have to stay.
  EXPECT_NEAR(copy.startAngle, 0, 1e-7);
  EXPECT_NEAR(copy.endAngle, 180, 1e-7);
  // The hatch: the click 0.25 below its lower edge, outside, moves the outline out by 0.25.
  ClickAt(1, 4);
  ClickAt(1, 3.75);
  // The lower edge grows at both ends, from 0..2 to -0.25..2.25, because the neighbouring edges
  // move out as well and the corners are joined again.
  EXPECT_TRUE(HasLine({-0.25, 3.75}, {2.25, 3.75}));
  EXPECT_TRUE(HasLine({2.25, 3.75}, {2.25, 5.25}));
  // The settings keep their distance.
  EXPECT_DOUBLE_EQ(g_objectSettings->m_drafting.m_offsetDistance, 0.5);
}

TEST_F(OffsetCommandTest, AnInwardCopyWithoutRadiusIsNotMadeAndTheCommandGoesOn) {
  AddCircle(0, 0, 0.3);
  Run(0.5);
  ClickAt(0.3, 0);
  // The click inside the circle asks for the radius 0.3 - 0.5 = -0.2, so no circle is added and
  // the command waits for another object.
  ClickAt(0.1, 0);
  EXPECT_EQ(Circles().size(), 1u);
  EXPECT_NE(Current(), Base());
  // Outwards the same circle gives the radius 0.8.
  ClickAt(0.3, 0);
  ClickAt(2, 0);
  const std::vector<CircleRecord> circles = Circles();
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_NEAR(std::max(circles[0].radius, circles[1].radius), 0.8, kEditClose);
}

TEST_F(OffsetCommandTest, ARectangularHatchOffsetOutwardsGivesFourLinesOfTheLargerRectangle) {
  AddHatch({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  Run(0.5);
  ClickAt(1, 0);
  ClickAt(1, -1);
  ASSERT_EQ(Segments().size(), 4u);
  // Each corner moves by 0.5 in both directions, so the 2 by 1 rectangle becomes 3 by 2. The
  // result is four separate lines and not another hatch.
  EXPECT_TRUE(HasLine({-0.5, -0.5}, {2.5, -0.5}));
  EXPECT_TRUE(HasLine({2.5, -0.5}, {2.5, 1.5}));
  EXPECT_TRUE(HasLine({2.5, 1.5}, {-0.5, 1.5}));
  EXPECT_TRUE(HasLine({-0.5, 1.5}, {-0.5, -0.5}));
  for (CDrawObject* line : OfKind(KIND_LINE)) EXPECT_EQ(line->m_color, 6);
}

TEST_F(OffsetCommandTest, TheComboListsTheDashTheWholeMetresAndTheDistanceEachOnce) {
  // The combo's list is emptied before each run, so the texts compared come from this start and
  // not from an earlier one.
  ClearToolbarCombos(kDistanceCombo);
  Run(2.5);
  // A distance between two whole metres is put in its numeric place, 2.5 after 2 and before 3. The
  // second run uses 3, which the list already holds, and must not show it twice.
  std::vector<std::string> expected = {"-", "1", "2", "2.5"};
  for (int i = 3; i <= 20; ++i) expected.push_back(std::to_string(i));
  EXPECT_EQ(ComboTexts(), expected);
  Char(27);
  ClearToolbarCombos(kDistanceCombo);
  Run(3);
  expected = {"-"};
  for (int i = 1; i <= 20; ++i) expected.push_back(std::to_string(i));
  EXPECT_EQ(ComboTexts(), expected);
  // A typed distance becomes the settings' distance.
  frame_->SendCommandText(kDistanceCombo, "1.75");
  PumpUntilIdle();
  EXPECT_DOUBLE_EQ(g_objectSettings->m_drafting.m_offsetDistance, 1.75);
}

TEST_F(OffsetCommandTest, OneUndoAfterThreeCopiesRemovesAllThree) {
  AddLine(0, 0, 4, 0);
  Run(0.5);
  // The first and the third copy both land at y = 0.5, and a coinciding copy is still added: one
  // line and three copies make four.
  for (double y : {1.0, -1.0, 1.0}) {
    ClickAt(2, 0);
    ClickAt(2, y);
  }
  EXPECT_EQ(Segments().size(), 4u);
  // Escape ends the command but keeps the copies; they go with the single undo that follows.
  Char(27);
  EXPECT_EQ(Current(), Base());
  plan_->Undo();
  ASSERT_EQ(Segments().size(), 1u);
  EXPECT_TRUE(HasLine({0, 0}, {4, 0}));
  EXPECT_EQ(plan_->GetLastStatusText(), std::string("Offset geri alındı."));
}

}  // namespace
}  // namespace orv::testing
