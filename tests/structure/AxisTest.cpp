// Axes: the nodes at their crossings and the members that follow them, their direction, their extension to the
// axis boundary and by their deltas, their drawing and their stored forms.
#include "structure/Axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/BinaryFile.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/Orv6Import.h"
#include "model/Story.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/structure/AxisFixture.h"

namespace {

using orv::testing::AxisTest;
using orv::testing::CRecordingDevice;
using orv::testing::CAxisTestColumn;

// Nodes and direction

TEST_F(AxisTest, TwoCrossingAxesMakeOneNodeThatRemembersBoth) {
  // A lies on y = 5 and 1 on x = 3, so they cross at (3, 5). AddAxis makes no node; that happens
  // in RegenerateAll.
  CAxis* a = AddAxis("A", {0, 5}, {10, 5});
  CAxis* one = AddAxis("1", {3, 0}, {3, 10});
  plan_->RegenerateAll();
  ASSERT_EQ(NodeCount(), 1);
  ASSERT_EQ(a->m_nodeIds.size(), 1u);
  // Both axes list the same node id: the crossing is shared, not made once for each axis.
  ASSERT_EQ(one->m_nodeIds, a->m_nodeIds);
  CNode* node = a->GetNode(0);
  EXPECT_DOUBLE_EQ(node->GetX(), 3);
  EXPECT_DOUBLE_EQ(node->GetY(), 5);
  // A set, because which axis is remembered first does not matter.
  const std::set<int32_t> defining = {node->GetAxisA(), node->GetAxisB()};
  EXPECT_EQ(defining, (std::set<int32_t>{a->GetHandle(), one->GetHandle()}));
  EXPECT_EQ(node->GetAxisCount(), 2);
}

TEST_F(AxisTest, MovingOneAxisMovesTheNodeAndTheColumnOnIt) {
  CAxis* a = AddAxis("A", {0, 5}, {10, 5});
  CAxis* one = AddAxis("1", {3, 0}, {3, 10});
  plan_->RegenerateAll();
  // The pointer is kept across the next regeneration, so the node has to be moved in place;
  // deleting and remaking it would leave this pointer and the column's link stale.
  CNode* node = a->GetNode(0);
  auto* column = new CAxisTestColumn(plan_, 3, 5);
  column->AssignHandle();
  plan_->GetObjectTable()->Add(column);
  // Ties the column to the crossing's node, from which its FollowNodes copies the position.
  column->AddNode(node, true);

  // Moves both ends from x 3 to x 4, so the crossing goes from (3, 5) to (4, 5) and the column's y
  // must not change.
  one->SetNodeXY(0, 4, 0);
  one->SetNodeXY(1, 4, 10);
  plan_->RegenerateAll();
  EXPECT_EQ(NodeCount(), 1);
  EXPECT_DOUBLE_EQ(node->GetX(), 4);
  EXPECT_DOUBLE_EQ(column->m_x[0], 4);
  EXPECT_DOUBLE_EQ(column->m_y[0], 5);
}

TEST_F(AxisTest, AxesAreStoredLeftToRightAndUpward) {
  // left and right are the ends expected at index 0 and 1 after the rebuild; for a vertical axis
  // left means the lower one.
  struct Case {
    Point2D first, second, left, right;
    double angle;
  };
  // The order of the ends decides the angle: (4, 4) to (0, 0) would give 225, but once swapped it
  // gives 45. The falling axis is not swapped, and its -45 is kept as 315, within a full turn.
  const Case cases[] = {
      {{10, 2}, {0, 2}, {0, 2}, {10, 2}, 0},   // drawn right to left
      {{5, 10}, {5, 0}, {5, 0}, {5, 10}, 90},  // drawn downward
      {{4, 4}, {0, 0}, {0, 0}, {4, 4}, 45},    // down to the left
      {{0, 4}, {4, 0}, {0, 4}, {4, 0}, 315},   // already left to right, falling
  };
  for (const Case& c : cases) {
    CAxis* axis = AddAxis("X", c.first, c.second);
    axis->m_extendToBoundary = 0;
    // Ordering the ends is part of the rebuild itself; no regeneration of the whole plan is needed
    // for it.
    axis->RebuildGeometry();
    EXPECT_DOUBLE_EQ(axis->m_x[0], c.left.x);
    EXPECT_DOUBLE_EQ(axis->m_y[0], c.left.y);
    EXPECT_DOUBLE_EQ(axis->m_x[1], c.right.x);
    EXPECT_DOUBLE_EQ(axis->m_y[1], c.right.y);
    EXPECT_NEAR(axis->m_planAngle, c.angle, 1e-9);
  }
}

TEST_F(AxisTest, ErasingAnAxisLetsItsNodesForgetTheirAxes) {
  CAxis* a = AddAxis("A", {0, 5}, {10, 5});
  AddAxis("1", {3, 0}, {3, 10});
  plan_->RegenerateAll();
  CNode* node = a->GetNode(0);
  a->Detach();
  // Axis 1 is still on the plan, yet its handle is cleared too: with one axis gone the node is no
  // longer a crossing. 0 stands for no axis.
  EXPECT_EQ(node->GetAxisA(), 0);
  EXPECT_EQ(node->GetAxisB(), 0);
  EXPECT_FALSE(node->HasMember(a));
}

TEST_F(AxisTest, RotatingAnAxisKeepsItLeftToRight) {
  CAxis* axis = AddAxis("A", {0, 0}, {10, 0});
  // Half a turn about the middle swaps the two ends in place, so they must be put back in order,
  // and the angle reads 0 rather than 180.
  axis->Rotate(180, {5, 0});
  EXPECT_NEAR(axis->m_x[0], 0, 1e-9);
  EXPECT_NEAR(axis->m_x[1], 10, 1e-9);
  EXPECT_NEAR(axis->m_planAngle, 0, 1e-6);
  // A quarter turn about (5, 0) leaves the ends at (5, -5) and (5, 5), and the lower one has to
  // come first.
  axis->Rotate(90, {5, 0});
  EXPECT_NEAR(axis->m_y[0], -5, 1e-9);
  EXPECT_NEAR(axis->m_y[1], 5, 1e-9);
  EXPECT_NEAR(axis->m_planAngle, 90, 1e-6);
}

TEST_F(AxisTest, TheNearestPointIsTheFootOfThePerpendicularAndMayBecomeTheSnapNode) {
  CAxis* axis = AddAxis("A", {0, 0}, {10, 10});
  // The axis lies on y = x, where the foot of the perpendicular from (0, 4) is (2, 2). The point
  // is passed by reference and overwritten with it.
  Point2D point{0, 4};
  EXPECT_TRUE(axis->SnapNearestPoint(point, false));
  EXPECT_NEAR(point.x, 2, 1e-12);
  EXPECT_NEAR(point.y, 2, 1e-12);
  // With false the call just moves the point; with true, below, it also makes a node at the foot
  // and leaves it in m_snapResultNode.
  EXPECT_EQ(NodeCount(), 0);
  point = {6, 4};
  EXPECT_TRUE(axis->SnapNearestPoint(point, true));
  ASSERT_NE(plan_->m_snapResultNode, nullptr);
  EXPECT_NEAR(plan_->m_snapResultNode->GetX(), 5, 1e-12);
  EXPECT_EQ(NodeCount(), 1);
}

TEST_F(AxisTest, ThePreviewIsTheLineAndBothBubblesWithoutNames) {
  CAxis* axis = AddAxis("A", {0, 0}, {10, 0});
  axis->m_leftLabel = 0;  // the preview shows both all the same
  CRecordingDevice device(plan_);
  // DrawPreview takes no device, so the pass makes the recorder the one the plan draws on while it
  // is in scope.
  CDevicePass pass(plan_, &device);
  axis->DrawPreview();
  EXPECT_EQ(device.Of("line").size(), 1u);
  EXPECT_EQ(device.Of("circle").size(), 2u);
  EXPECT_TRUE(device.Of("text").empty());
  axis->SetStatusFlags(OBJECT_NO_PREVIEW, true);
  // Empties the recorder, so that the last check speaks of the second call alone.
  device.shapes.clear();
  axis->DrawPreview();
  EXPECT_TRUE(device.shapes.empty());
}

TEST_F(AxisTest, ErasingDrawsEveryPartInTheBackgroundAndKeepsTheColours) {
  CAxis* axis = AddAxis("A", {0, 0}, {10, 0});
  axis->m_extendToBoundary = 0;
  axis->RebuildGeometry();
  CRecordingDevice device(plan_);
  CDevicePass pass(plan_, &device);
  axis->Erase();
  // Without this an Erase that drew nothing would pass, as the loop would have no shape to check.
  ASSERT_FALSE(device.shapes.empty());
  for (const auto& shape : device.shapes) {
    // For text the recorder notes the device's pen, which need not be the colour of the letters,
    // so text is left out.
    if (shape.kind != "text") {
      EXPECT_EQ(shape.pen, plan_->GetBackgroundColor()) << shape.kind;
    }
  }
  // Erase has to give the axis its own colours back, or the next Draw would paint it in the
  // background colour. The defaults serve for comparison because the axis was created from them.
  EXPECT_EQ(axis->m_colorOut, g_objectSettings->m_axis.m_colorOut);
  EXPECT_EQ(axis->m_labelCircleColor, g_objectSettings->m_axis.m_labelCircleColor);
}

TEST_F(AxisTest, AnAxisTakesTheDefaultsAndGivesThemBackAndAClonePutBackIsNotExtendedAgain) {
  // A reference to the shared block. It must be changed before AddAxis, since an axis takes its
  // values from it when it is created.
  CAxisSettings& defaults = g_objectSettings->m_axis;
  defaults.m_labelRadius = 0.4;
  std::snprintf(defaults.m_lineIn, sizeof defaults.m_lineIn, "%s", "DASHED");
  defaults.m_leftDelta = 1;
  CAxis* axis = AddAxis("A", {0, 0}, {10, 0});
  EXPECT_EQ(axis->m_labelRadius, 0.4);
  // The defaults hold a line type by its name, the axis by a pointer to the table entry;
  // StoreDefaults turns the pointer back into a name.
  EXPECT_EQ(axis->m_lineIn, FindLineType("DASHED"));
  axis->m_extendToBoundary = 0;
  plan_->RegenerateAll();
  EXPECT_DOUBLE_EQ(axis->m_x[0], -1);
  std::unique_ptr<CDrawObject> copy(axis->Clone());
  auto* clone = dynamic_cast<CAxis*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_STREQ(clone->m_entityId, "A");
  // The clone carries the same handle, so it stands for the original, as for putting it back, and
  // is not a second axis.
  EXPECT_EQ(clone->GetHandle(), axis->GetHandle());
  // If the clone forgot that its delta of 1 had been applied, this rebuild would move the end on
  // to -2.
  clone->RebuildGeometry();
  EXPECT_DOUBLE_EQ(clone->m_x[0], -1);  // its delta is already in its points
  axis->m_colorIn = 77;
  axis->m_lineOut = FindLineType("DASHDOT");
  axis->StoreDefaults();
  EXPECT_EQ(defaults.m_colorIn, 77);
  EXPECT_STREQ(defaults.m_lineOut, "DASHDOT");
}

// Extension

TEST_F(AxisTest, AnAxisIsExtendedToTheBoundary) {
  SetContour(0, 0, 10, 10);  // the boundary runs 4 m around it: -4 to 14
  CAxis* horizontal = AddAxis("A", {2, 5}, {6, 5});
  // Drawn downward, so it shows that ordering and extension work together: the lower end goes to
  // -4 and the upper to 14.
  CAxis* vertical = AddAxis("1", {3, 8}, {3, 2});
  plan_->RegenerateAll();
  EXPECT_EQ(horizontal->m_x, (std::vector<double>{-4, 14}));
  EXPECT_EQ(horizontal->m_y, (std::vector<double>{5, 5}));
  EXPECT_EQ(vertical->m_x, (std::vector<double>{3, 3}));
  EXPECT_EQ(vertical->m_y, (std::vector<double>{-4, 14}));
  EXPECT_NEAR(vertical->m_planAngle, 90, 1e-9);
}

TEST_F(AxisTest, AnAxisWhoseLineMissesTheBoundaryKeepsItsPoints) {
  // A boundary that is a single line: a parallel axis beside it meets none of its edges.
  plan_->m_contour = {{0, 0}, {10, 0}};
  // Without margins the boundary collapses onto the contour, here the stretch of y = 0 from 0 to
  // 10. The axis on y = 5 runs parallel to it.
  plan_->m_margins = {0, 0, 0, 0};
  plan_->ComputeLimits();
  CAxis* axis = AddAxis("A", {2, 5}, {6, 5});
  plan_->RegenerateAll();
  EXPECT_EQ(axis->m_x, (std::vector<double>{2, 6}));
  EXPECT_EQ(axis->m_y, (std::vector<double>{5, 5}));
}

TEST_F(AxisTest, AnAxisWhoseLineOnlyTouchesACornerOfTheBoundaryKeepsItsPointsAndDeltas) {
  SetContour(0, 0, 10, 10);                       // corners (-4, -4) and (14, 14) among them
  CAxis* axis = AddAxis("D", {16, 12}, {20, 8});  // its line x + y = 28 touches (14, 14) only
  // One touching point cannot supply two ends, so the axis keeps its own. The delta still counts:
  // one unit along the falling direction adds the root of one half to x and takes it from y.
  axis->m_rightDelta = 1;
  plan_->RegenerateAll();
  // The second pass is the point of the test: it must add no further delta.
  plan_->RegenerateAll();
  EXPECT_NEAR(axis->m_x[0], 16, 1e-9);
  EXPECT_NEAR(axis->m_y[0], 12, 1e-9);
  EXPECT_NEAR(axis->m_x[1], 20 + std::sqrt(0.5), 1e-9);  // the delta added once
  EXPECT_NEAR(axis->m_y[1], 8 - std::sqrt(0.5), 1e-9);
}

TEST_F(AxisTest, ACrossingFoundTwiceAtABoundaryCornerCountsOnce) {
  SetContour(0, 0, 10, 10);
  // The diagonal runs through the corners (-4, -4) and (14, 14), each the end of two edges.
  CAxis* axis = AddAxis("D", {1, 1}, {2, 2});
  plan_->RegenerateAll();
  // The diagonal meets all four edges at their ends, four hits at two places. Were the repeated
  // hits kept, both ends could land on the same corner and the axis would shrink to a point.
  EXPECT_NEAR(axis->m_x[0], -4, 1e-9);
  EXPECT_NEAR(axis->m_y[0], -4, 1e-9);
  EXPECT_NEAR(axis->m_x[1], 14, 1e-9);
  EXPECT_NEAR(axis->m_y[1], 14, 1e-9);
}

TEST_F(AxisTest, ADeltaIsAddedOnceAndAChangeOnlyByItsDifference) {
  CAxis* axis = AddAxis("A", {0, 0}, {10, 0});
  axis->m_extendToBoundary = 0;
  axis->m_leftDelta = 0.5;
  plan_->RegenerateAll();
  EXPECT_DOUBLE_EQ(axis->m_x[0], -0.5);
  // The axis remembers the 0.5 already in its points and adds just the remaining 0.3. Adding the
  // new delta whole would give -1.3.
  axis->m_leftDelta = 0.8;
  plan_->RegenerateAll();
  EXPECT_NEAR(axis->m_x[0], -0.8, 1e-12);  // moved by 0.3, not by 0.8
  plan_->RegenerateAll();
  EXPECT_NEAR(axis->m_x[0], -0.8, 1e-12);
  // The right end has no delta and must not move along with the left one.
  EXPECT_DOUBLE_EQ(axis->m_x[1], 10);
}

TEST_F(AxisTest, DeltasReachBeyondTheBoundary) {
  SetContour(0, 0, 10, 10);
  CAxis* axis = AddAxis("A", {2, 5}, {6, 5});
  axis->m_leftDelta = 1;
  axis->m_rightDelta = 2;
  plan_->RegenerateAll();
  plan_->RegenerateAll();
  // The boundary gives -4 and 14, the deltas make them -5 and 16. A second pass starting from the
  // boundary must arrive at the same numbers.
  EXPECT_EQ(axis->m_x, (std::vector<double>{-5, 16}));
}

// Drawing

TEST_F(AxisTest, AnAxisOutsideTheContourIsDrawnWhollyInItsOutsideLineTypeAndColour) {
  SetContour(0, 0, 10, 10);
  // At y = 12 the axis is above the contour, which ends at 10, but within the boundary, which ends
  // at 14, so it is still extended.
  CAxis* outside = AddAxis("A", {0, 12}, {10, 12});
  CAxis* crossing = AddAxis("B", {0, 5}, {10, 5});
  plan_->RegenerateAll();
  {
    // The inner scope ends this pass before the next one puts another recorder on the same plan.
    CRecordingDevice device(plan_);
    CDevicePass pass(plan_, &device);
    outside->Draw();
    const auto lines = device.Of("styled");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen, outside->m_colorOut);
    EXPECT_EQ(lines[0].lineType, "CONTINUOUS");
    EXPECT_DOUBLE_EQ(lines[0].x1, -4);
    EXPECT_DOUBLE_EQ(lines[0].x2, 14);
  }
  CRecordingDevice device(plan_);
  CDevicePass pass(plan_, &device);
  crossing->Draw();
  const auto lines = device.Of("styled");
  // An axis through the contour is drawn in three pieces. The inner one comes last, from 0 to 10,
  // and is the one whose colour, line type and ends are checked below.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].pen, crossing->m_colorIn);
  EXPECT_EQ(lines[2].lineType, "HIDDEN2");
  EXPECT_DOUBLE_EQ(lines[2].x1, 0);
  EXPECT_DOUBLE_EQ(lines[2].x2, 10);
}

TEST_F(AxisTest, BubblesSitBeyondTheEndsAndVanishBelowAPixel) {
  CAxis* axis = AddAxis("A", {0, 0}, {10, 0});
  axis->m_extendToBoundary = 0;
  plan_->RegenerateAll();
  {
    CRecordingDevice device(plan_);
    CDevicePass pass(plan_, &device);
    axis->Draw();
    const auto circles = device.Of("circle");
    ASSERT_EQ(circles.size(), 2u);
    // The centre lies one radius of 0.2 beyond the end, so that the circle touches the end of the
    // line: it spans -0.4 to 0 on the left.
    EXPECT_DOUBLE_EQ(circles[0].x1, -0.2);
    EXPECT_DOUBLE_EQ(circles[1].x1, 10.2);
    EXPECT_DOUBLE_EQ(circles[0].x2, 0.2);  // the radius
    const auto texts = device.Of("text");
    ASSERT_EQ(texts.size(), 3u);  // two names and the co-ordinate
    EXPECT_EQ(texts[0].text, "A");
    EXPECT_DOUBLE_EQ(texts[0].height, 0.3);  // automatic: three halves of the radius for one letter
    EXPECT_EQ(texts[0].angle, 0);
  }
  {
    CAxis* vertical = AddAxis("12", {3, 0}, {3, 4});
    vertical->m_extendToBoundary = 0;
    vertical->m_horizontalLabelText = 0;
    vertical->RebuildGeometry();
    CRecordingDevice device(plan_);
    CDevicePass pass(plan_, &device);
    vertical->Draw();
    const auto texts = device.Of("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "12");
    EXPECT_DOUBLE_EQ(texts[0].angle, 90);  // along the axis
    // Two characters share the bubble, so the height is half that of a single letter: 0.3 / 2 =
    // 0.15.
    EXPECT_DOUBLE_EQ(texts[0].height, 0.15);
  }
  axis->m_labelRadius = 0.001;  // a twentieth of a pixel
  plan_->m_offsetX = plan_->m_offsetY = 0;
  CRecordingDevice device(plan_);
  CDevicePass pass(plan_, &device);
  // Drawn again without a rebuild: the new radius must take effect at once.
  axis->Draw();
  EXPECT_TRUE(device.Of("circle").empty());
  // The name goes with its bubble. The co-ordinate text may still be drawn, so the check is on the
  // name and not on an empty list.
  for (const auto& text : device.Of("text")) EXPECT_NE(text.text, "A");
}

TEST_F(AxisTest, TheCoordinateTextShowsCentimetresOrMetresOnlyForStraightAxes) {
  struct Case {
    Point2D first, second;
    BYTE centimetres;
    const char* text;  // null: none
  };
  // A vertical axis shows its x and a horizontal one its y. 12.5 m is 1250 in centimetres and gets
  // two decimals in metres; -3.456 is rounded to -3.46. A diagonal has no single co-ordinate to
  // show.
  const Case cases[] = {
      {{12.5, 0}, {12.5, 10}, 1, "1250"},
      {{12.5, 0}, {12.5, 10}, 0, "12.50"},
      {{0, -3.456}, {10, -3.456}, 0, "-3.46"},
      {{0, 0}, {10, 10}, 1, nullptr},
  };
  plan_->m_scaleX = plan_->m_scaleY = 100.0;
  for (const Case& c : cases) {
    // The name is empty, so after the filter below nothing but the co-ordinate text can be left.
    CAxis* axis = AddAxis("", c.first, c.second);
    axis->m_extendToBoundary = 0;
    axis->m_infoUnitCm = c.centimetres;
    axis->RebuildGeometry();
    CRecordingDevice device(plan_);
    CDevicePass pass(plan_, &device);
    axis->Draw();
    std::vector<std::string> texts;
    for (const auto& text : device.Of("text"))
      if (!text.text.empty()) texts.push_back(text.text);
    if (c.text) {
      EXPECT_EQ(texts, (std::vector<std::string>{c.text}));
    } else {
      EXPECT_TRUE(texts.empty());
    }
  }
}

TEST_F(AxisTest, AnAxisJustBelowAFullTurnCountsAsHorizontal) {
  // The limits differ by direction and these values pin them: just below 360 the limit lies
  // between 3e-5 and 4e-5, at 270 a deviation of 2e-5 still passes, and at 90 one of 1e-5 no
  // longer does. A single tolerance for all would change the result.
  EXPECT_TRUE(IsAxisAngleHorizontal(360 - 3e-5));
  EXPECT_FALSE(IsAxisAngleHorizontal(360 - 4e-5));
  EXPECT_TRUE(IsAxisAngleVertical(270 + 2e-5));
  EXPECT_FALSE(IsAxisAngleVertical(90 + 1e-5));
}

TEST_F(AxisTest, AGridOfAxesMatchesItsPicture) {
  project_->GetStory(0)->ShowPlanWindow(false);
  // The comparison is with a stored picture, so the window gets a fixed size first.
  plan_->MoveWindow(0, 0, 480, 400);
  orv::testing::PumpUntilIdle();
  // Set before SetContour, which computes the limits: the boundary then runs from -1.5 to 7.5
  // across and from -1.5 to 5.5 upward.
  plan_->m_margins = {1.5, 1.5, 1.5, 1.5};
  SetContour(0, 0, 6, 4);
  // Changed before the axes are added, because an existing axis does not pick up new defaults by
  // itself; the exceptions below are set on the axes.
  CAxisSettings& defaults = g_objectSettings->m_axis;
  defaults.m_labelRadius = 0.3;
  defaults.m_leftX = -0.3;
  defaults.m_rightX = 0.3;
  defaults.m_infoTextHeight = 0.25;
  defaults.m_infoUnitCm = 0;
  AddAxis("A", {0, 0}, {6, 0});
  AddAxis("B", {0, 2}, {6, 2});
  AddAxis("C", {6, 4}, {0, 4});
  CAxis* one = AddAxis("1", {0, 0}, {0, 4});
  one->m_automaticLabelHeight = 0;  // a fixed height
  one->m_labelTextHeight = 0.3;
  CAxis* two = AddAxis("12", {3, 0}, {3, 4});
  two->m_horizontalLabelText = 0;  // the name along the axis
  AddAxis("3", {6, 0}, {6, 4});
  plan_->RegenerateAll();
  // Leaves room around the boundary: the bubble left of a horizontal axis reaches 0.6 beyond it,
  // to -2.1, inside the -2.5 shown.
  plan_->ZoomWindow({-2.5, -2.5, 8.5, 6.5});
  // The window has to finish painting before its picture is taken.
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_->m_hWnd, "structure/axis-grid"));
}

// Stored forms

TEST_F(AxisTest, AnAxisRoundTripsThroughItsBinaryRecord) {
  CAxis* axis = AddAxis("B2", {1, 2}, {7, 2});
  // Values that differ from field to field, with one of a pair often left at its default, so that
  // a swapped or skipped field shows up when the record is read back.
  axis->m_labelRadius = 0.35;
  axis->m_labelFont.lfWeight = 700;
  axis->m_labelTextColor = 11;
  axis->m_labelCircleColor = 12;
  axis->m_leftLabel = 0;
  axis->m_leftX = -0.4;
  axis->m_rightY = 0.1;
  axis->m_infoText = 0;
  axis->m_infoTextHeight = 0.12;
  axis->m_infoDistance = 0.5;
  axis->m_infoTextColor = 13;
  axis->m_lineIn = FindLineType("DASHED");
  axis->m_colorIn = 14;
  axis->m_colorOut = 15;
  axis->m_innerLine = 0;
  axis->m_horizontalLabelText = 0;
  axis->m_extendToBoundary = 0;
  axis->m_leftDelta = 0.5;
  axis->m_rightDelta = 0.25;
  axis->m_infoUnitCm = 0;
  axis->m_automaticLabelHeight = 0;
  axis->m_labelTextHeight = 0.18;
  const std::string path = ProgramPath("axis.bin");
  {
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
    // Write takes both kinds of file, and the one that is null is not written; the GPD tests pass
    // them the other way round.
    axis->Write(&file, nullptr);
    file.Close();
  }
  CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
  std::unique_ptr<CDrawObject> object(CreateObjectOfKind(KIND_AXIS, plan_, file));
  EXPECT_FALSE(file.HasReadFailed());
  // The reader must use exactly the bytes the writer made. A field added to one side alone would
  // leave bytes over or run short, and would shift whatever follows in a real file.
  EXPECT_EQ(file.GetRemaining(), 0);
  auto* read = dynamic_cast<CAxis*>(object.get());
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->m_entityId, "B2");
  EXPECT_EQ(read->m_x, axis->m_x);
  EXPECT_EQ(read->m_labelRadius, 0.35);
  EXPECT_EQ(read->m_labelFont.lfWeight, 700);
  EXPECT_EQ(read->m_labelTextColor, 11);
  EXPECT_EQ(read->m_labelCircleColor, 12);
  EXPECT_EQ(read->m_leftLabel, 0);
  EXPECT_EQ(read->m_rightLabel, 1);
  EXPECT_EQ(read->m_leftX, -0.4);
  EXPECT_EQ(read->m_rightY, 0.1);
  EXPECT_EQ(read->m_infoText, 0);
  EXPECT_EQ(read->m_infoTextHeight, 0.12);
  EXPECT_EQ(read->m_infoDistance, 0.5);
  EXPECT_EQ(read->m_infoTextColor, 13);
  // Comparing pointers shows that the stored line type leads back to the same table entry.
  EXPECT_EQ(read->m_lineIn, FindLineType("DASHED"));
  EXPECT_EQ(read->m_lineOut, FindLineType("CONTINUOUS"));
  EXPECT_EQ(read->m_colorIn, 14);
  EXPECT_EQ(read->m_colorOut, 15);
  EXPECT_EQ(read->m_innerLine, 0);
  EXPECT_EQ(read->m_horizontalLabelText, 0);
  EXPECT_EQ(read->m_extendToBoundary, 0);
  EXPECT_EQ(read->m_leftDelta, 0.5);
  EXPECT_EQ(read->m_rightDelta, 0.25);
  // The deltas were never applied here, as nothing was regenerated, yet reading marks them as
  // applied: a stored record is taken to hold its final ends.
  EXPECT_EQ(read->m_appliedLeftDelta, 0.5);  // the points it stored hold its deltas
  EXPECT_EQ(read->m_appliedRightDelta, 0.25);
  EXPECT_EQ(read->m_infoUnitCm, 0);
  EXPECT_EQ(read->m_automaticLabelHeight, 0);
  EXPECT_EQ(read->m_labelTextHeight, 0.18);
}

TEST_F(AxisTest, ARecordCutShortIsReportedAndLeavesAUsableAxis) {
  CAxis* axis = AddAxis("A", {1, 2}, {7, 2});
  const std::string path = ProgramPath("axis.bin");
  {
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
    axis->Write(&file, nullptr);
    file.Close();
  }
  std::vector<unsigned char> bytes = orv::testing::FileBytes(path);
  // The shorter cut loses the tail of the record, the longer one more of its fields. Both start
  // from the full bytes, so the cuts do not add up.
  for (size_t cut : {size_t{9}, size_t{60}}) {
    SCOPED_TRACE(cut);
    orv::testing::WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.end() - cut));
    CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_AXIS, plan_, file));
    EXPECT_TRUE(file.HasReadFailed());
    // A short record sets the file's failure flag but still gives an object, so a caller has to
    // ask the file, not test for null.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetKind(), KIND_AXIS);
    // No result is checked: the rebuild, and the destructor after it, just have to cope with an
    // axis that was read in part.
    read->RebuildGeometry();
  }
}

TEST_F(AxisTest, AnAxisRoundTripsThroughItsGpdBlock) {
  CAxis* axis = AddAxis("C", {1, 2}, {7, 2});
  axis->m_labelRadius = 0.3;
  axis->m_leftX = -0.3;
  axis->m_rightX = 0.3;
  axis->m_leftY = 0.05;
  axis->m_lineIn = FindLineType("DASHED");
  axis->m_colorIn = 3;
  axis->m_colorOut = 4;
  axis->m_rightDelta = 1.5;
  const std::string path = ProgramPath("axis.gpd");
  {
    CGpdFile file(path.c_str(), 1);
    axis->Write(nullptr, &file);
    file.Close();
  }
  CGpdFile file(path.c_str(), 0);
  // Moves to the first block; its type and the object can be read after that.
  ASSERT_TRUE(file.NextBlock());
  EXPECT_STREQ(file.GetBlockType(), "AXIS");
  const GpdWordInfo* info = nullptr;
  std::unique_ptr<CDrawObject> object(CreateGpdObject(file, plan_, &info));
  auto* read = dynamic_cast<CAxis*>(object.get());
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->m_entityId, "C");
  EXPECT_EQ(read->m_x, axis->m_x);
  // An exact comparison through a text format: the number must be written with enough digits to
  // come back as the same double.
  EXPECT_EQ(read->m_labelRadius, 0.3);
  EXPECT_EQ(read->m_leftX, -0.3);
  EXPECT_EQ(read->m_leftY, 0.05);
  EXPECT_EQ(read->m_rightX, 0.3);
  // Not set above, so it shows that the left offset of 0.05 did not end up on the right.
  EXPECT_EQ(read->m_rightY, 0);
  EXPECT_EQ(read->m_lineIn, FindLineType("DASHED"));
  EXPECT_EQ(read->m_lineOut, FindLineType("CONTINUOUS"));
  EXPECT_EQ(read->m_colorIn, 3);
  EXPECT_EQ(read->m_colorOut, 4);
  EXPECT_EQ(read->m_leftDelta, 0);
  EXPECT_EQ(read->m_rightDelta, 1.5);
}

TEST_F(AxisTest, AReopenedAxisKeepsItsEndsAndIsNotExtendedByItsDeltasAgain) {
  struct Case {
    const char* what;
    BYTE extendToBoundary;
    bool gpd;
  };
  // A boundary line that the axis's line never meets: extended or not, the ends are those of its deltas.
  plan_->m_contour = {{0, 0}, {10, 0}};
  plan_->m_margins = {0, 0, 0, 0};
  plan_->ComputeLimits();
  // Both file forms, each with extension off and on, because a reopened axis must come through
  // either path unchanged.
  const Case cases[] = {{"project file", 0, false},
                        {"GPD", 0, true},
                        {"project file, extended", 1, false},
                        {"GPD, extended", 1, true}};
  for (const Case& c : cases) {
    CAxis* axis = AddAxis("E", {1, 2}, {7, 2});
    axis->m_extendToBoundary = c.extendToBoundary;
    axis->m_leftDelta = 0.5;
    axis->m_rightDelta = 0.25;
    plan_->RegenerateAll();
    // 1 - 0.5 = 0.5 and 7 + 0.25 = 7.25. These are the ends to be stored, with the deltas already
    // in them.
    ASSERT_EQ(axis->m_x, (std::vector<double>{0.5, 7.25})) << c.what;
    std::unique_ptr<CDrawObject> object;
    const std::string path = ProgramPath(c.gpd ? "axis.gpd" : "axis.bin");
    if (c.gpd) {
      {
        // The scope closes the writer before the same path is opened for reading.
        CGpdFile file(path.c_str(), 1);
        axis->Write(nullptr, &file);
        file.Close();
      }
      CGpdFile file(path.c_str(), 0);
      ASSERT_TRUE(file.NextBlock()) << c.what;
      const GpdWordInfo* info = nullptr;
      object.reset(CreateGpdObject(file, plan_, &info));
    } else {
      {
        CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
        axis->Write(&file, nullptr);
        file.Close();
      }
      CBinaryFile file(path.c_str(), ORV_FILE_READ, "", false);
      object.reset(CreateObjectOfKind(KIND_AXIS, plan_, file));
    }
    ASSERT_NE(object, nullptr) << c.what;
    // If reading lost the fact that the deltas were applied, this would move the ends to 0 and
    // 7.5. The second rebuild shows that the result stays put.
    object->RebuildGeometry();
    object->RebuildGeometry();
    EXPECT_EQ(object->m_x, axis->m_x) << c.what;
    EXPECT_EQ(object->m_y, axis->m_y) << c.what;
  }
}

TEST_F(AxisTest, ALineTypeNameThatIsNotFoundGivesNoLineType) {
  // No path: the block is put together in memory, so there is no NextBlock before the object is
  // made.
  CGpdFile block(nullptr, 0);
  block.BeginBlock("AXIS");
  block.AddPair("HANDLE", "5");
  block.AddPair("LINEIN", "NOSUCHTYPE");
  block.AddPair("LINEOUT", "DASHED");
  const GpdWordInfo* info = nullptr;
  std::unique_ptr<CDrawObject> object(CreateGpdObject(block, plan_, &info));
  auto* read = dynamic_cast<CAxis*>(object.get());
  ASSERT_NE(read, nullptr);
  // An unknown name does not fall back on the default line type, so code that uses m_lineIn has to
  // expect null.
  EXPECT_EQ(read->m_lineIn, nullptr);
  EXPECT_EQ(read->m_lineOut, FindLineType("DASHED"));
  EXPECT_EQ(read->m_colorIn, 0);  // a missing key reads as 0
}

TEST_F(AxisTest, ThePreviousGenerationsAxisFileMakesRealAxesInEveryStorey) {
  // Writes a small input file and returns its path. Binary mode keeps the line ends as given here.
  const auto write = [&](const char* name, const char* text) {
    const std::string path = ProgramPath(name);
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs(text, file);
    std::fclose(file);
    return path;
  };
  // The storeys come first: the axes are made in each storey, so those must already exist. The two
  // lines give the two storeys counted below.
  ImportOrv6Storeys(write("_kot.txt", "3.0\n6.0\n").c_str());
  // Three lines, so three axes a storey; one name stands in quotes to show that both spellings are
  // read.
  ImportOrv6Axes(write("_aks.txt", "A,,0,2,0,0,0,0,0\n\"B\",,0,2,0,5,0,5,10\n1,,0,1,0,0,0,0,0\n").c_str());
  ASSERT_EQ(project_->GetStoryCount(), 2);
  for (int32_t s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    int32_t count = 0;
    ForEach<CDrawObject>(Plan(s)->GetObjectTable(), [&](CDrawObject* object) {
      if (object->GetKind() != KIND_AXIS) return;
      EXPECT_NE(dynamic_cast<CAxis*>(object), nullptr);
      ++count;
    });
    EXPECT_EQ(count, 3);
  }
}

}  // namespace
