// Scenarios of the single footing command driven through the plan window's input: corners and sides visited with s,
// the turn with Space, the size combos against the column, a column that already has its footing, a footing
// smaller than the column, naming, adding with its link to the column, cancelling and undo.
#include "placement/SbsmnCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/Project.h"
#include "structure/SingleFooting.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kFooting = 12710;
constexpr UINT kCentre = 12720;
constexpr UINT kCorner = 12730;
constexpr UINT kMid = 12740;

// A footing's plan extent: smallest x, largest x, smallest y, largest y.
struct Extent {
  double minX, maxX, minY, maxY;
};

class SbsmnCommandTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
    CSingleFootingSettings& d = g_objectSettings->m_singleFooting;
    d.m_width = 2.0;
    d.m_height = 1.5;
    d.m_deltaX = d.m_deltaY = 0;
    SetFastDrawing(false);
    plan_->m_nodeSnap = 0;
  }
  CSbsmnCommand* Command() const { return dynamic_cast<CSbsmnCommand*>(Running()); }
  CSingleFooting* InHand() const { return Command() ? Command()->Footing() : nullptr; }
  std::vector<CSingleFooting*> Footings() const {
    std::vector<CSingleFooting*> found;
    for (CDrawObject* object : ObjectsOfKind(KIND_SINGLE_FOOTING))
      found.push_back(static_cast<CSingleFooting*>(object));
    return found;
  }
  static Extent ExtentOf(const CSingleFooting& f) {
    Extent e = {f.m_x[0], f.m_x[0], f.m_y[0], f.m_y[0]};
    for (int i = 1; i < 4; ++i) {
      e.minX = std::min(e.minX, f.m_x[i]);
      e.maxX = std::max(e.maxX, f.m_x[i]);
      e.minY = std::min(e.minY, f.m_y[i]);
      e.maxY = std::max(e.maxY, f.m_y[i]);
    }
    return e;
  }
  static void ExpectExtent(const CSingleFooting& f, Extent expected, const char* what) {
    const Extent e = ExtentOf(f);
    EXPECT_NEAR(e.minX, expected.minX, 1e-9) << what;
    EXPECT_NEAR(e.maxX, expected.maxX, 1e-9) << what;
    EXPECT_NEAR(e.minY, expected.minY, 1e-9) << what;
    EXPECT_NEAR(e.maxY, expected.maxY, 1e-9) << what;
  }
};

TEST_F(SbsmnCommandTest, SMovesACornerFootingRoundTheColumnAndTheFourthPressBringsItBack) {
  ASSERT_NE(PlaceColumn(0, 0, 0.4), nullptr);
  SendCommand(kCorner);
  EXPECT_EQ(Prompt(), "Kolonu seçin.");
  ClickAt(0, 0);
  ASSERT_NE(InHand(), nullptr);
  EXPECT_EQ(Prompt(), "Tekil temeli son haline getirin.");
  // A 2.0 x 1.5 footing with a corner on each corner of the 0.4 m column in turn: upper left, upper right, lower
  // right, lower left.
  const Extent corners[] = {
      {-0.2, 1.8, -1.3, 0.2}, {-1.8, 0.2, -1.3, 0.2}, {-1.8, 0.2, -0.2, 1.3}, {-0.2, 1.8, -0.2, 1.3}};
  for (int press = 0; press < 5; ++press) {
    ExpectExtent(*InHand(), corners[press % 4], "corner");
    EXPECT_EQ(InHand()->m_position, press % 4);
    Char('s');
  }
}

TEST_F(SbsmnCommandTest, TheCommandNameGivesThePlacementAndSpaceTurnsTheFooting) {
  const struct {
    UINT command;
    bool turn;
    Extent extent;
  } cases[] = {
      {kCentre, false, {-1.0, 1.0, -0.75, 0.75}},
      {kCentre, true, {-0.75, 0.75, -1.0, 1.0}},  // 200 x 150 turned is 150 x 200, centred again
      {kMid, false, {-0.2, 1.8, -0.75, 0.75}},    // its left side at the column, centred up and down
      {kMid, true, {-0.2, 1.3, -1.0, 1.0}},
  };
  double x = -8;
  for (const auto& c : cases) {
    ASSERT_NE(PlaceColumn(x, 0, 0.4), nullptr);
    SendCommand(c.command);
    ClickAt(x, 0);
    ASSERT_NE(InHand(), nullptr);
    if (c.turn) Char(' ');
    const Extent e = c.extent;
    ExpectExtent(*InHand(), {x + e.minX, x + e.maxX, e.minY, e.maxY}, c.turn ? "turned" : "as drawn");
    if (c.turn) {
      EXPECT_DOUBLE_EQ(InHand()->m_width, 1.5);
      EXPECT_DOUBLE_EQ(InHand()->m_height, 2.0);
    }
    Char(27);
    x += 4;
  }
  EXPECT_TRUE(Footings().empty());
}

TEST_F(SbsmnCommandTest, AComboSizeSmallerThanTheColumnSetsTheDefaultButNotTheFooting) {
  ASSERT_NE(PlaceColumn(0, 0, 1.0), nullptr);
  SendCommand(kCentre);
  ClickAt(0, 0);
  ASSERT_NE(InHand(), nullptr);
  ComboText(ID_FOOTING_WIDTH_COMBO, "80");
  EXPECT_DOUBLE_EQ(InHand()->m_width, 2.0);
  EXPECT_DOUBLE_EQ(g_objectSettings->m_singleFooting.m_width, 0.8);
  ComboText(ID_FOOTING_LENGTH_COMBO, "250");
  EXPECT_DOUBLE_EQ(InHand()->m_height, 2.5);
  ExpectExtent(*InHand(), {-1.0, 1.0, -1.25, 1.25}, "longer");
  ComboText(ID_FOOTING_LENGTH_COMBO, "0");  // no size at all: nothing changes
  EXPECT_DOUBLE_EQ(g_objectSettings->m_singleFooting.m_height, 2.5);
}

TEST_F(SbsmnCommandTest, NamedAndAddedTheFootingHangsUnderItsColumnAndOneUndoTakesItAway) {
  CDrawObject* column = PlaceColumn(0, 0, 0.4);
  ASSERT_NE(column, nullptr);
  const int32_t counter = plan_->GetNameCounter(COUNTER_SINGLE_FOOTING);
  const int32_t undoSize = plan_->GetUndoSize();
  SendCommand(kFooting);
  ClickAt(0, 0);
  ClickAt(3, 3);  // confirms wherever it is
  ASSERT_NE(InHand(), nullptr);
  EXPECT_EQ(Prompt().rfind("OBJENİN ADI:", 0), 0u);
  Char(8);
  Char(8);  // the last character stays
  Type("7");
  EXPECT_EQ(Prompt(), "OBJENİN ADI:T7");
  Char(13);
  EXPECT_EQ(Command(), nullptr);
  const std::vector<CSingleFooting*> footings = Footings();
  ASSERT_EQ(footings.size(), 1u);
  EXPECT_EQ(footings[0]->GetParent(0), column);
  EXPECT_EQ(column->GetChild(0), footings[0]);
  // A typed name leaves the window's counter alone.
  EXPECT_EQ(plan_->GetNameCounter(COUNTER_SINGLE_FOOTING), counter);
  EXPECT_EQ(plan_->GetUndoSize(), undoSize + 1);
  // Placement 3 takes its offsets from the defaults' corner, here the column's upper-left corner.
  ExpectExtent(*footings[0], {-0.2, 1.8, -1.3, 0.2}, "added");

  // The column has its footing: another run does nothing there.
  SendCommand(kFooting);
  ClickAt(0, 0);
  EXPECT_EQ(InHand(), nullptr);
  ASSERT_NE(Command(), nullptr);
  Char(27);

  plan_->Undo();
  EXPECT_TRUE(Footings().empty());
  EXPECT_EQ(column->GetChildCount(), 0);
}

TEST_F(SbsmnCommandTest, AFootingNoLargerThanTheColumnOrAClickBesideItLeavesTheCommandWaiting) {
  ASSERT_NE(PlaceColumn(0, 0, 0.4), nullptr);
  g_objectSettings->m_singleFooting.m_width = 0.3;
  SendCommand(kCentre);
  ClickAt(0, 0);
  EXPECT_EQ(InHand(), nullptr);
  ClickAt(3, 0);  // nothing there
  EXPECT_EQ(InHand(), nullptr);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->m_pointCount, 1);
  g_objectSettings->m_singleFooting.m_width = 2.0;
  SetFastDrawing(true);
  ClickAt(0, 0);
  ClickAt(0, 0);
  EXPECT_EQ(Footings().size(), 1u);
  // In the fast drawing mode the confirming click adds, and the name is the counter's.
  EXPECT_EQ(Command(), nullptr);
}

TEST_F(SbsmnCommandTest, EscapeDropsTheFootingInHandAtEveryStage) {
  ASSERT_NE(PlaceColumn(0, 0, 0.4), nullptr);
  for (int clicks = 1; clicks <= 2; ++clicks) {
    SendCommand(kFooting);
    for (int i = 0; i < clicks; ++i) ClickAt(0, 0);
    ASSERT_NE(InHand(), nullptr);
    Char(27);
    EXPECT_EQ(Command(), nullptr);
    EXPECT_TRUE(Footings().empty());
  }
}

}  // namespace
}  // namespace orv::testing
