// The stair in a storey plan window: golden pictures, at a fixed scale, of an L-shaped stair drawn from its contours
// and its walk line (no flights) split at its section line, and of a winder flight drawn through its area.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "architecture/Stair.h"
#include "architecture/StairContour.h"
#include "architecture/StairFlight.h"
#include "architecture/StairLine.h"
#include "architecture/StairLot.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "tests/architecture/StairFlightFixture.h"
#include "tests/architecture/StairTestSupport.h"
#include "tests/structure/AxisFixture.h"

namespace {

class StairPlan : public orv::testing::AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    CStair::Register(true);
  }
  void TearDown() override {
    CStair::Register(false);
    AxisTest::TearDown();
  }
  // A stair of an empty definition at the point, in the plan window shown at 400 by 400 pixels.
  CStair* PlaceStair(double x, double y) {
    auto* stair = new CStair(plan_);
    stair->AssignHandle();
    stair->SetNodeXY(0, x, y);
    stair->AddToWindow(plan_, 0);
    project_->m_workingMode = 0;
    project_->GetStory(0)->ShowPlanWindow(false);
    plan_->MoveWindow(0, 0, 400, 400);
    orv::testing::PumpUntilIdle();
    plan_->RegenerateAll();
    return stair;
  }
};

// An L-shaped stair 1.2 m wide: a flight up from (0, 0) to y = 3, a quarter landing, and a flight to the right to
// x = 4.2; an inner and an outer contour, a walk line along the middle with its start circle and end arrow, and a
// section line across the first flight.
void BuildLStair(CStairDefinition& d) {
  const char* const nodes[][3] = {{"O1", "0", "0"},   {"O2", "0", "4.2"}, {"O3", "4.2", "4.2"},
                                  {"I1", "1.2", "0"}, {"I2", "1.2", "3"}, {"I3", "4.2", "3"}};
  for (const auto& n : nodes) stairtest::AddNode(d, n[0], n[1], n[2]);
  d.areas.push_back(std::make_unique<CStairFlight>(&d));
  CStairFlight& area = *d.areas.back();
  std::strcpy(area.name, "F");
  area.id = d.TakeId();
  area.hasBreak = 1;
  area.firstSectionLine = Segment2D{{-0.2, 1.4}, {1.4, 1.8}};
  area.secondSectionLine = Segment2D{{-0.2, 1.6}, {1.4, 2.0}};
  // Contours: the outer edge up and along, the inner edge with its corner.
  const int32_t contourNodes[][2] = {{1, 2}, {2, 3}, {4, 5}, {5, 6}};
  for (int k = 0; k < 2; ++k) {
    auto contour = std::make_unique<CStairContour>(&d);
    for (int j = 0; j < 2; ++j) {
      auto line = std::make_unique<CStairContourLine>(&d);
      line->nodes = {contourNodes[2 * k + j][0], contourNodes[2 * k + j][1]};
      line->area = area.id;
      contour->lines.push_back(std::move(line));
    }
    contour->id = d.TakeId();
    area.contours.push_back(contour->id);
    d.contours.push_back(std::move(contour));
  }
  // The walk line: up the middle of the first flight, round the landing on a quarter circle, along the second.
  const double h = 0.6 * std::sqrt(0.5);
  const Point2D walk[] = {{0.6, 0.3}, {0.6, 3.0}, {1.2 - h, 3.0 + h}, {1.2, 3.6}, {3.9, 3.6}};
  std::vector<int32_t> lots;
  for (const Point2D& p : walk) lots.push_back(stairtest::AddLot(d, "W", p.x, p.y)->id);
  auto travel = std::make_unique<CStairTravelLine>(&d);
  const std::vector<std::pair<int32_t, std::vector<int32_t>>> segments = {{STAIR_LINE_STRAIGHT, {lots[0], lots[1]}},
                                                                          {STAIR_LINE_ARC, {lots[1], lots[2], lots[3]}},
                                                                          {STAIR_LINE_STRAIGHT, {lots[3], lots[4]}}};
  for (const auto& [shape, ids] : segments) {
    auto line = std::make_unique<CStairLine>(&d);
    line->shape = shape;
    line->nodes = ids;
    line->area = area.id;
    travel->lines.push_back(std::move(line));
  }
  travel->beginFlag = travel->endFlag = 1;
  travel->begin = std::make_unique<CStairExpression>(&d, "0.1");
  travel->end = std::make_unique<CStairExpression>(&d, "0.25");
  travel->area = area.id;
  travel->id = d.TakeId();
  area.travelLines.push_back(travel->id);
  d.travelLines.push_back(std::move(travel));
  std::strcpy(d.lineTypes[STAIR_LINETYPE_CONTOUR_AFTER], "DASHED");
  std::strcpy(d.lineTypes[STAIR_LINETYPE_WALK_AFTER], "DASHED");
  d.colours[STAIR_COLOUR_CONTOURS] = 1;
  d.colours[STAIR_COLOUR_WALK_LINE] = 5;
}

}  // namespace

TEST_F(StairPlan, AnLShapedStairOfContoursAndAWalkLineMatchesItsPicture) {
  CStair* stair = PlaceStair(0.5, 0.5);
  // The flights would draw through their areas' passes; here the contours and the walk line draw themselves.
  CStairDefinition& d = stair->GetDefinition();
  d.constructionMethod = 0;
  BuildLStair(d);
  for (const auto& contour : d.contours) contour->Draw();
  for (const auto& walk : d.travelLines) walk->Draw();
  ASSERT_FALSE(d.lines.empty());
  plan_->ZoomWindow({0, 0, 5.5, 5.5});
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_->m_hWnd, "architecture/stair-l-plan"));
}

TEST_F(StairPlan, AWinderFlightWithItsCoveringsSectionAndNumbersMatchesItsPicture) {
  CStair* stair = PlaceStair(1.5, 1.5);
  CStairDefinition& d = stair->GetDefinition();
  d.constructionMethod = 0;
  d.d1 = 0.03;
  d.d2 = 0.02;
  d.covering1Method = d.covering2Method = 2;
  CStairFlight& area = stairtest::QuarterTurn(d);
  area.skewMethod = STAIR_SKEW_LINEAR;
  area.hasBreak = 1;
  area.breakRatio = 0.3;
  area.breakDelta = 0.1;
  area.breakExtension = 0.15;
  area.numberStyle.height = 0.15;
  d.travelLines.front()->beginFlag = d.travelLines.front()->endFlag = 1;
  std::strcpy(d.lineTypes[STAIR_LINETYPE_CONTOUR_AFTER], "DASHED");
  std::strcpy(d.lineTypes[STAIR_LINETYPE_WALK_AFTER], "DASHED");
  d.colours[STAIR_COLOUR_TREADS] = 1;
  d.colours[STAIR_COLOUR_CONTOURS] = 1;
  d.colours[STAIR_COLOUR_SECTION] = 3;
  d.colours[STAIR_COLOUR_WALK_LINE] = 5;
  d.colours[STAIR_COLOUR_TEXTS] = 2;
  stair->RebuildGeometry();
  ASSERT_FALSE(d.lines.empty());
  ASSERT_EQ(d.texts.size(), 10u);
  plan_->ZoomWindow({0, 0, 4.0, 4.0});
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_->m_hWnd, "architecture/stair-winder-plan"));
}
