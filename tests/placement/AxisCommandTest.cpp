// Scenarios of the axis command driven through the plan window's input: the fixed directions, the turn to read
// left to right, offset axes, the typed offset, the running names and the refusal of an axis on another's line.
#include "placement/AxisCommand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "structure/Axis.h"
#include "tests/placement/PlacementFixture.h"
#include "ui/ToolbarComboBoxButton.h"

namespace orv::testing {
namespace {

constexpr UINT kAxis = 12590;

class AxisCommandTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    SetFastDrawing(false);
    // The settings are global and outlive a test, so the mode is set afresh here; tests that need
    // a fixed direction change it themselves.
    g_objectSettings->m_axis.m_placementFlag = AXIS_FREE;
    // Axes keep the points they were drawn with.
    g_objectSettings->m_axis.m_extendToBoundary = 0;
    g_objectSettings->m_axis.m_leftDelta = g_objectSettings->m_axis.m_rightDelta = 0;
  }
  // Null when no command is running or the running one is of another type, which is how the tests
  // notice that the axis command has ended.
  CAxisCommand* Command() const { return dynamic_cast<CAxisCommand*>(Running()); }
  std::vector<CAxis*> Axes() const {
    std::vector<CAxis*> axes;
    for (CDrawObject* object : ObjectsOfKind(KIND_AXIS)) axes.push_back(static_cast<CAxis*>(object));
    return axes;
  }
  // The order of the ends counts: an axis stored from right to left is not found when asked for
  // from left to right. Null when no axis matches within 1e-9.
  CAxis* Between(double x0, double y0, double x1, double y1) const {
    for (CAxis* a : Axes())
      if (std::fabs(a->m_x[0] - x0) < 1e-9 && std::fabs(a->m_y[0] - y0) < 1e-9 && std::fabs(a->m_x[1] - x1) < 1e-9 &&
          std::fabs(a->m_y[1] - y1) < 1e-9)
        return a;
    return nullptr;
  }
};

TEST_F(AxisCommandTest, OneClickGivesAFixedAxisAndAnAxisDrawnLeftwardsIsStoredLeftToRight) {
  g_objectSettings->m_axis.m_placementFlag = AXIS_HORIZONTAL;
  SendCommand(kAxis);
  EXPECT_EQ(Prompt(), "Aksın ilk noktasını verin.");
  ClickAt(2, 3);
  ASSERT_NE(Command(), nullptr);
  // The single click sets both points: the second lies 5 units along the fixed direction, here at
  // (7, 3), and the command goes straight on to the name.
  EXPECT_EQ(Command()->m_pointCount, 2);
  EXPECT_EQ(Prompt(), "OBJENİN ADI:A");
  Char(13);
  EXPECT_NE(Between(2, 3, 7, 3), nullptr);
  EXPECT_EQ(g_objectSettings->m_axis.m_placementFlag, AXIS_HORIZONTAL);

  // Space before the first click cycles the mode: horizontal to vertical.
  SendCommand(kAxis);
  Char(' ');
  EXPECT_EQ(Command()->m_direction, AXIS_VERTICAL);
  ClickAt(-4, -6);
  Char(13);
  CAxis* vertical = Between(-4, -6, -4, -1);
  ASSERT_NE(vertical, nullptr);
  EXPECT_NEAR(vertical->m_planAngle, 90, 1e-9);

  g_objectSettings->m_axis.m_placementFlag = AXIS_FREE;
  SendCommand(kAxis);
  ClickAt(6, -3);
  EXPECT_EQ(Prompt(), "Aksın ikinci noktasını verin.");
  // A second point equal to the first is refused with a warning, yet the command keeps its first
  // point and goes on waiting for another.
  ClickAt(6, -3);
  EXPECT_EQ(Prompt(), "Başlangıç ve bitiş noktaları aynı olamaz !");
  ClickAt(1, -3);
  // With both points set, this further click accepts the offered name, as Enter did before. The
  // axis was drawn from x = 6 to x = 1, so finding it from 1 to 6 with angle 0 proves the turn.
  ClickAt(1, -3);
  CAxis* turned = Between(1, -3, 6, -3);
  ASSERT_NE(turned, nullptr);
  EXPECT_NEAR(turned->m_planAngle, 0, 1e-9);
  // Letter names run on: A, B, C.
  EXPECT_STREQ(turned->m_entityId, "C");
  EXPECT_STREQ(plan_->m_axisNaming.name, "D");
}

TEST_F(AxisCommandTest, TheRequestLeavesThePromptPaneWhenTheCommandEndsButAWarningStaysWhileItRuns) {
  g_objectSettings->m_axis.m_placementFlag = AXIS_FREE;
  SendCommand(kAxis);
  ClickAt(6, -3);
  EXPECT_EQ(Prompt(), "Aksın ikinci noktasını verin.");
  ClickAt(6, -3);
  EXPECT_EQ(Prompt(), "Başlangıç ve bitiş noktaları aynı olamaz !");
  ClickAt(1, -3);
  EXPECT_EQ(Prompt(), "OBJENİN ADI:A");
  Char(27);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(Prompt(), "") << "the cancelled command still asks for a name";

  // Drawn and named to the end: nothing is asked any more.
  g_objectSettings->m_axis.m_placementFlag = AXIS_HORIZONTAL;
  SendCommand(kAxis);
  ClickAt(2, 3);
  // Still A: the cancelled command did not use up the name.
  EXPECT_EQ(Prompt(), "OBJENİN ADI:A");
  Char(13);
  ASSERT_NE(Between(2, 3, 7, 3), nullptr);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(Prompt(), "") << "the ended command still asks for a name";
}

TEST_F(AxisCommandTest, OffsetsFallOnTheSidesOfTheLastAxisAndATypedOffsetReplacesTheOld) {
  // A positive offset goes towards +y from a horizontal axis and towards +x from a vertical one,
  // so it is not always the same side as seen along the axis.
  const struct {
    double x0, y0, x1, y1;  // the last axis
    double offset;
    double ox0, oy0, ox1, oy1;
  } cases[] = {{0, 0, 6, 0, 3, 0, 3, 6, 3},
               {0, 0, 6, 0, -3, 0, -3, 6, -3},
               {0, 0, 0, 5, 3, 3, 0, 3, 5},
               {0, 0, 0, 5, -3, -3, 0, -3, 5}};
  for (const auto& c : cases) {
    // Set by hand, so that each case is offset from its own line and not from the axis drawn in
    // the round before.
    plan_->m_axisNaming.lastLine = {c.x0, c.y0, c.x1, c.y1};
    SendCommand(kAxis);
    SetToolbarComboEditText(ID_AXIS_OFFSET_COMBO, "2.0");
    if (c.offset < 0) {
      Type("-3");
    } else {
      Type("3");
    }
    char text[32] = "";
    GetToolbarComboText(ID_AXIS_OFFSET_COMBO, text, sizeof text);
    EXPECT_EQ(std::atof(text), c.offset);
    // The first Enter takes the typed offset and sets both points at once; the second, below,
    // accepts the name and ends the command.
    Char(13);
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->m_pointCount, 2);
    Char(13);
    EXPECT_NE(Between(c.ox0, c.oy0, c.ox1, c.oy1), nullptr) << c.offset << " " << c.x1;
    EXPECT_EQ(plan_->m_axisNaming.offsetDistance, c.offset);
    // The same offset again lands on the line just drawn from the line before: refused silently.
  }
  // Repeats the first case, whose axis from (0, 3) to (6, 3) already exists: the command ends but
  // no axis is added.
  const size_t count = Axes().size();
  plan_->m_axisNaming.lastLine = {0, 0, 6, 0};
  SendCommand(kAxis);
  SetToolbarComboEditText(ID_AXIS_OFFSET_COMBO, "2.0");
  Type("3");
  Char(13);
  Char(13);
  EXPECT_EQ(Axes().size(), count);
  EXPECT_EQ(Command(), nullptr);

  SendCommand(kAxis);
  SetToolbarComboEditText(ID_AXIS_OFFSET_COMBO, "2.0");
  Type("4.5");
  char text[32] = "";
  GetToolbarComboText(ID_AXIS_OFFSET_COMBO, text, sizeof text);
  EXPECT_STREQ(text, "4.5");
  Char(27);
}

TEST_F(AxisCommandTest, LetterNamesAdvanceAndATypedNameKeepsTheNextName) {
  // Names run only to Y before they carry over, so Y gives AA and AY gives BA; ZZ has no successor
  // and stays.
  const struct {
    const char* from;
    const char* to;
  } cases[] = {{"Y", "AA"}, {"AY", "BA"}, {"ZZ", "ZZ"}};
  for (const auto& c : cases) {
    std::strcpy(plan_->m_axisNaming.name, c.from);
    plan_->AdvanceAxisLabel();
    EXPECT_STREQ(plan_->m_axisNaming.name, c.to) << c.from;
  }
  std::strcpy(plan_->m_axisNaming.name, "B");
  SendCommand(kAxis);
  ClickAt(2, 1);
  ClickAt(6, 1);
  EXPECT_EQ(Prompt(), "OBJENİN ADI:B");
  // Backspace removes the offered B, so the typed name starts from nothing.
  Char(8);
  Type("X12");
  EXPECT_EQ(Prompt(), "OBJENİN ADI:X12");
  // A name holds three characters at most: the fourth is dropped and the axis is stored as X12.
  Type("3");
  Char(13);
  CAxis* axis = Between(2, 1, 6, 1);
  ASSERT_NE(axis, nullptr);
  EXPECT_STREQ(axis->m_entityId, "X12");
  EXPECT_STREQ(plan_->m_axisNaming.name, "B");
  EXPECT_STREQ(plan_->m_axisNaming.lastName, "X12");
  plan_->Undo();
  EXPECT_TRUE(Axes().empty());
}

}  // namespace
}  // namespace orv::testing
