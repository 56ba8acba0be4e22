// A flight in the plan: its section lines, the covering and tread lines with their methods and riser options, the
// pieces that close its contours, the walk line stopped at the last tread, and the step numbers along a chain.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "tests/architecture/StairFlightFixture.h"

using namespace stairtest;

namespace {

constexpr int32_t TREADS = 11;
constexpr int32_t CONTOURS = 12;
constexpr int32_t SECTION = 13;
constexpr int32_t WALK = 14;
constexpr int32_t TEXTS = 15;

class StairFlightPlanTest : public StairFlightFixture {
 protected:
  void SetUp() override {
    StairFlightFixture::SetUp();
    d_.colours[STAIR_COLOUR_TREADS] = TREADS;
    d_.colours[STAIR_COLOUR_CONTOURS] = CONTOURS;
    d_.colours[STAIR_COLOUR_SECTION] = SECTION;
    d_.colours[STAIR_COLOUR_WALK_LINE] = WALK;
    d_.colours[STAIR_COLOUR_TEXTS] = TEXTS;
    d_.d1 = d_.d2 = 0.0;
    std::strcpy(d_.lineTypes[1], "DOT4");
    std::strcpy(d_.lineTypes[2], "DASHED2");
    std::strcpy(d_.lineTypes[4], "CENTER");
    std::strcpy(d_.lineTypes[5], "HIDDEN");
  }
  // The lines of a colour (and of a line type, when given) across the flight at the height y.
  std::vector<Segment2D> Across(int32_t colour, double y, const char* type = nullptr) const {
    std::vector<Segment2D> found;
    for (const StairPlanLine& line : d_.lines)
      if (line.colour == colour && std::fabs(line.segment.p1.y - y) < 1e-9 && std::fabs(line.segment.p2.y - y) < 1e-9 &&
          (type == nullptr || (line.lineType != nullptr && std::strcmp(line.lineType->name, type) == 0) ||
           (line.lineType == nullptr && std::strcmp(type, "CONTINUOUS") == 0)))
        found.push_back(line.segment);
    return found;
  }
  size_t CountOf(int32_t colour) const {
    size_t n = 0;
    for (const StairPlanLine& line : d_.lines) n += line.colour == colour ? 1 : 0;
    return n;
  }
  std::vector<std::string> Numbers() const {
    std::vector<std::string> texts;
    for (const StairPlanText& text : d_.texts) texts.push_back(text.text);
    return texts;
  }
};

std::vector<std::string> Range(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
  return v;
}

}  // namespace

TEST_F(StairFlightPlanTest, SectionLinesCrossTheFlightAtTheBreakRatioKeptWithinTheWalkLine) {
  struct Case {
    double ratio, kept;
  };
  const Case cases[] = {{1.5, 0.4}, {-0.1, 0.4}, {1.0000001, 1.0000001}, {0.5, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    d_.areas.clear();
    CStairFlight& area = StraightFlight("F", 4.5);
    area.riserCount = 9;
    area.hasBreak = 1;
    area.breakRatio = c.ratio;
    area.breakDelta = 0.1;
    area.breakExtension = 0.2;
    d_.RebuildPlan(true);
    EXPECT_EQ(area.breakRatio, c.kept);
    // Just past the end the walk line gives no point of its own.
    if (c.kept > 1.0) continue;
    const double y = 4.5 * c.kept;
    // Each section line reaches from contour to contour and is drawn longer by the extension at both ends.
    EXPECT_NEAR(area.firstSectionLine.p1.x, 0.0, 1e-9);
    EXPECT_NEAR(area.firstSectionLine.p2.x, 1.2, 1e-9);
    EXPECT_NEAR(area.firstSectionLine.p1.y, y, 1e-9);
    EXPECT_NEAR(area.secondSectionLine.p1.y, y + 0.1, 1e-9);
    const std::vector<Segment2D> first = Across(SECTION, y, "CENTER");
    const std::vector<Segment2D> second = Across(SECTION, y + 0.1, "HIDDEN");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(first[0].p1.x, -0.2, 1e-9);
    EXPECT_NEAR(first[0].p2.x, 1.4, 1e-9);
  }
  // Without a walk line there is nothing to place the break on: it is cleared.
  CStairFlight& bare = AddArea("G");
  AddContour(bare, {{3.0, 0.0}, {3.0, 3.0}}, true);
  bare.hasBreak = 1;
  bare.breakRatio = 0.5;
  d_.RebuildPlan(true);
  EXPECT_EQ(bare.hasBreak, 0);
}

TEST_F(StairFlightPlanTest, WithoutCoveringsOnlyTheTreadEdgesAreDrawnAtTheRisers) {
  CStairFlight& area = StraightFlight("F", 4.5);
  area.riserCount = 9;
  d_.RebuildPlan(true);
  EXPECT_EQ(CountOf(TREADS), 10u);
  for (int i = 0; i <= 9; ++i) {
    SCOPED_TRACE(i);
    const std::vector<Segment2D> edge = Across(TREADS, 0.5 * i, "CONTINUOUS");
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_NEAR(edge[0].p1.x, 0.0, 1e-9);
    EXPECT_NEAR(edge[0].p2.x, 1.2, 1e-9);
  }
  EXPECT_EQ(CountOf(CONTOURS), 2u);
}

TEST_F(StairFlightPlanTest, CoveringLinesStandAtTheRisersAndTheTreadEdgesMoveToTheStart) {
  CStairFlight& area = StraightFlight("F", 4.5);
  area.riserCount = 9;
  d_.d2 = 0.02;
  d_.covering2Method = 1;  // in proportion to the line
  d_.covering2Par1 = 0.1;
  d_.covering2Par2 = 0.2;
  d_.RebuildPlan(true);
  for (int i = 0; i <= 9; ++i) {
    SCOPED_TRACE(i);
    const std::vector<Segment2D> covering = Across(TREADS, 0.5 * i, "DASHED2");
    ASSERT_EQ(covering.size(), 2u);
    EXPECT_NEAR(covering[0].p1.x, 0.0, 1e-9);
    EXPECT_NEAR(covering[0].p2.x, 0.12, 1e-9);
    EXPECT_NEAR(covering[1].p1.x, 1.2 - 0.24, 1e-9);
    EXPECT_NEAR(covering[1].p2.x, 1.2, 1e-9);
    EXPECT_EQ(Across(TREADS, 0.5 * i - 0.02, "CONTINUOUS").size(), 1u);
    EXPECT_TRUE(Across(TREADS, 0.5 * i - 0.02, "DOT4").empty());
  }
  // The contours are closed from the first riser down to the first tread edge.
  size_t closing = 0;
  for (const StairPlanLine& line : d_.lines)
    if (line.colour == TREADS && std::fabs(line.segment.p1.x - line.segment.p2.x) < 1e-9) {
      ++closing;
      EXPECT_NEAR(line.segment.p1.y, 0.0, 1e-9);
      EXPECT_NEAR(line.segment.p2.y, -0.02, 1e-9);
    }
  EXPECT_EQ(closing, 2u);
}

TEST_F(StairFlightPlanTest, TheFirstRiserLeftOutTakesEveryKindOfItsLines) {
  CStairFlight& area = StraightFlight("F", 4.5);
  area.riserCount = 9;
  area.drawFirstRiser = 0;
  d_.d1 = 0.03;
  d_.d2 = 0.02;
  d_.covering1Method = d_.covering2Method = 2;  // whole lines
  d_.RebuildPlan(true);
  for (double y : {0.0, -0.02, -0.05}) EXPECT_TRUE(Across(TREADS, y).empty()) << y;
  EXPECT_EQ(Across(TREADS, 0.5, "DASHED2").size(), 1u);
  EXPECT_EQ(Across(TREADS, 0.48, "DOT4").size(), 1u);
  EXPECT_EQ(Across(TREADS, 0.45, "CONTINUOUS").size(), 1u);
}

TEST_F(StairFlightPlanTest, TheWalkLineStopsAtTheLastTreadEdgeWhenTheTopStepIsTheFloor) {
  CStairFlight& area = StraightFlight("F", 4.5);
  area.riserCount = 9;
  area.topTread = 1;
  d_.RebuildPlan(true);
  double top = 0.0;
  for (const StairPlanLine& line : d_.lines)
    if (line.colour == WALK && std::fabs(line.segment.p1.x - line.segment.p2.x) < 1e-9)
      top = std::max({top, line.segment.p1.y, line.segment.p2.y});
  EXPECT_NEAR(top, 4.0, 1e-9);
  // The top line is the floor above: not drawn.
  EXPECT_TRUE(Across(TREADS, 4.5).empty());
}

TEST_F(StairFlightPlanTest, StepsAreNumberedOnAlongTheChainAndStopAtTheGivenNumber) {
  CStairFlight& first = StraightFlight("F1", 4.5);
  first.riserCount = 17;
  CStairFlight& landing = AddArea("L", STAIR_AREA_LANDING);
  AddContour(landing, {{0.0, 4.5}, {0.0, 5.7}}, true);
  std::strcpy(landing.previous, "F1");
  CStairFlight& second = StraightFlight("F2", 3.0, 5.7);
  second.riserCount = 5;
  second.topTread = 1;
  std::strcpy(second.previous, "L");
  std::strcpy(first.next, "L");
  for (CStairFlight* area : {&first, &second}) {
    area->numberSide = STAIR_NUMBERS_ON_WALK_LINE;
    area->numberStyle.height = 0.2;
  }
  d_.RebuildPlan(true);
  std::vector<std::string> expected = Range(1, 18);
  const std::vector<std::string> more = Range(19, 23);
  expected.insert(expected.end(), more.begin(), more.end());
  EXPECT_EQ(Numbers(), expected);
  // Number 1 stands on the walk line at the first riser, its baseline half a text height below it.
  ASSERT_FALSE(d_.texts.empty());
  EXPECT_NEAR(d_.texts[0].item.x, 0.6, 1e-9);
  EXPECT_NEAR(d_.texts[0].item.y, -0.1, 1e-9);
  EXPECT_EQ(d_.texts[0].item.color, TEXTS);

  d_.noNumbersFromStep = 5;
  d_.RebuildPlan(true);
  EXPECT_EQ(Numbers(), Range(1, 4));
}

TEST_F(StairFlightPlanTest, AreasThatNameEachOtherAsPreviousAreDrawnAndBuiltInBoundedTime) {
  CStairFlight& first = StraightFlight("A", 3.0);
  CStairFlight& second = StraightFlight("B", 3.0, 3.0);
  first.riserCount = second.riserCount = 6;
  first.hasBreak = second.hasBreak = 1;
  first.breakRatio = second.breakRatio = 0.5;
  std::strcpy(first.previous, "B");
  std::strcpy(second.previous, "A");
  d_.RebuildPlan(true);
  d_.RebuildFaces(true);
  // Each counts the other's steps once: 1 + (6 + 1).
  ASSERT_FALSE(d_.texts.empty());
  EXPECT_EQ(first.FirstStepNumber(), 8);
  EXPECT_EQ(second.FirstStepNumber(), 8);
}
