// Flights built record by record: contours of straight lines through primary nodes, walk lines through secondary
// nodes, and the areas that list them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "architecture/StairContour.h"
#include "architecture/StairFlight.h"
#include "architecture/StairLine.h"
#include "architecture/StairRailing.h"
#include "tests/architecture/StairTestSupport.h"

namespace stairtest {

inline CStairFlight& AddArea(CStairDefinition& d, const char* name, int32_t type = STAIR_AREA_FLIGHT) {
  d.areas.push_back(std::make_unique<CStairFlight>(&d));
  CStairFlight& area = *d.areas.back();
  std::strcpy(area.name, name);
  area.id = d.TakeId();
  area.type = type;
  area.totalRise = std::make_unique<CStairExpression>(&d, "0");
  area.elevation = std::make_unique<CStairExpression>(&d, "0");
  area.thickness = std::make_unique<CStairExpression>(&d, "0.15");
  area.drawFirstRiser = area.drawLastRiser = 1;
  area.skewMethod = STAIR_SKEW_CONSTANT;
  return area;
}

// A contour of straight lines through the points, in order, listed by the area.
inline CStairContour* AddContour(CStairDefinition& d, CStairFlight& area, const std::vector<Point2D>& points,
                                 bool inside) {
  auto contour = std::make_unique<CStairContour>(&d);
  std::vector<int32_t> ids;
  for (const Point2D& p : points) {
    std::string name = "N";
    name += std::to_string(d.nodes.size());
    ids.push_back(AddNode(d, name.c_str(), std::to_string(p.x).c_str(), std::to_string(p.y).c_str())->id);
  }
  for (size_t i = 1; i < ids.size(); ++i) {
    auto line = std::make_unique<CStairContourLine>(&d);
    line->nodes = {ids[i - 1], ids[i]};
    line->area = area.id;
    contour->lines.push_back(std::move(line));
  }
  contour->inside = inside ? 1 : 0;
  contour->id = d.TakeId();
  area.contours.push_back(contour->id);
  area.stringerShown.push_back(1);
  d.contours.push_back(std::move(contour));
  return d.contours.back().get();
}

// A walk line of straight segments through the points, listed by the area.
inline CStairTravelLine* AddWalkLine(CStairDefinition& d, CStairFlight& area, const std::vector<Point2D>& points) {
  auto walk = std::make_unique<CStairTravelLine>(&d);
  std::vector<int32_t> ids;
  for (const Point2D& p : points) ids.push_back(AddLot(d, "W", p.x, p.y)->id);
  for (size_t i = 1; i < ids.size(); ++i) {
    auto line = std::make_unique<CStairLine>(&d);
    line->nodes = {ids[i - 1], ids[i]};
    line->area = area.id;
    walk->lines.push_back(std::move(line));
  }
  walk->begin = std::make_unique<CStairExpression>(&d, "0.1");
  walk->end = std::make_unique<CStairExpression>(&d, "0.2");
  walk->area = area.id;
  walk->id = d.TakeId();
  area.travelLines.push_back(walk->id);
  d.travelLines.push_back(std::move(walk));
  return d.travelLines.back().get();
}

// A quarter turn 1 m wide round the inner corner (1, 1): up from y = -1, then to the left to x = -1; nine steps
// with a full tread of 0.5 at each end and the winders between them balanced.
inline CStairFlight& QuarterTurn(CStairDefinition& d) {
  CStairFlight& area = AddArea(d, "F");
  AddContour(d, area, {{1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}}, true);
  AddContour(d, area, {{2.0, -1.0}, {2.0, 2.0}, {-1.0, 2.0}}, true);
  AddWalkLine(d, area, {{1.5, -1.0}, {1.5, 1.5}, {-1.0, 1.5}});
  area.totalRise = std::make_unique<CStairExpression>(&d, "1.76");
  area.riserCount = 9;
  area.tread = 0.5;
  area.skewBegin = area.skewEnd = 1;
  return area;
}

// A railing of straight lines through the points (a line per pair of neighbouring points, three balusters each),
// listed by the area.
inline CStairRailing& AddRailing(CStairDefinition& d, CStairFlight& area, const char* name,
                                 const std::vector<Point2D>& points, const char* thickness = "0.05") {
  auto railing = std::make_unique<CStairRailing>(&d);
  std::strcpy(railing->name, name);
  std::vector<int32_t> ids;
  for (const Point2D& p : points) ids.push_back(AddLot(d, "R", p.x, p.y)->id);
  for (size_t i = 1; i < ids.size(); ++i) {
    auto line = std::make_unique<CStairRailingLine>(&d);
    line->nodes = {ids[i - 1], ids[i]};
    line->balusterShifts.assign(3, 0.0);
    railing->lines.push_back(std::move(line));
  }
  railing->thickness = std::make_unique<CStairExpression>(&d, thickness);
  railing->height = std::make_unique<CStairExpression>(&d, "0.9");
  railing->id = d.TakeId();
  area.railings.push_back(railing->id);
  d.railings.push_back(std::move(railing));
  return *d.railings.back();
}

class StairFlightFixture : public StairFileTest {
 protected:
  CStairFlight& AddArea(const char* name, int32_t type = STAIR_AREA_FLIGHT) {
    return stairtest::AddArea(d_, name, type);
  }
  CStairContour* AddContour(CStairFlight& area, const std::vector<Point2D>& points, bool inside) {
    return stairtest::AddContour(d_, area, points, inside);
  }
  CStairTravelLine* AddWalkLine(CStairFlight& area, const std::vector<Point2D>& points) {
    return stairtest::AddWalkLine(d_, area, points);
  }
  // A straight flight 1.2 wide from y = y0 up to y = y0 + length: its left and right edges as inside contours
  // (the left one, listed first, the inner one) and the walk line up the middle.
  CStairFlight& StraightFlight(const char* name, double length, double y0 = 0.0) {
    CStairFlight& area = AddArea(name);
    AddContour(area, {{0.0, y0}, {0.0, y0 + length}}, true);
    AddContour(area, {{1.2, y0}, {1.2, y0 + length}}, true);
    AddWalkLine(area, {{0.6, y0}, {0.6, y0 + length}});
    return area;
  }
  CStairFlight& QuarterTurn() { return stairtest::QuarterTurn(d_); }

  CStairDefinition d_;
};

}  // namespace stairtest
