// Walk-line segments and walk lines: the three shapes measured against their geometry, lines that cannot be built,
// the LINE and BEGIN/END keys, the stored form and the walk along a chain.
#include "architecture/StairLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "architecture/StairFlight.h"
#include "foundation/Angles.h"
#include "foundation/Curves.h"
#include "model/BinaryFile.h"
#include "tests/architecture/StairTestSupport.h"

using namespace stairtest;

namespace {

class StairLineTest : public StairFileTest {};

// A segment of the shape through the secondary nodes named P0, P1 ... at the points given.
std::unique_ptr<CStairLine> MakeLine(CStairDefinition& definition, std::initializer_list<Point2D> points, int32_t shape,
                                     int32_t order = 0, int32_t segments = 0) {
  auto line = std::make_unique<CStairLine>(&definition);
  int i = 0;
  for (const Point2D& p : points) {
    std::string name = "P";
    name += std::to_string(i++);
    line->nodes.push_back(AddLot(definition, name.c_str(), p.x, p.y)->id);
  }
  line->shape = shape;
  line->order = order;
  line->segments = segments;
  return line;
}

}  // namespace

TEST_F(StairLineTest, AStraightSegmentUsesItsFirstTwoNodes) {
  CStairDefinition definition;
  auto line = MakeLine(definition, {{1, 1}, {4, 5}, {9, 9}}, STAIR_LINE_STRAIGHT);
  EXPECT_DOUBLE_EQ(line->GetLength(), 5.0);
  Point2D p{0, 0};
  line->PointAt(2.5, p);
  EXPECT_NEAR(p.x, 2.5, 1e-12);
  EXPECT_NEAR(p.y, 3.0, 1e-12);
  EXPECT_NEAR(line->AngleAt(100.0), std::atan2(4.0, 3.0) * 180.0 / M_PI, 1e-9);
}

TEST_F(StairLineTest, AnArcThroughThreeNodesRunsFromItsFirstNode) {
  CStairDefinition definition;
  auto line = MakeLine(definition, {{0, 0}, {1, 1}, {2, 0}}, STAIR_LINE_ARC);
  // A half circle of radius 1, to the program's ten-digit pi.
  EXPECT_NEAR(line->GetLength(), M_PI, 1e-9);
  Point2D p{9, 9};
  line->PointAt(M_PI / 2.0, p);
  EXPECT_NEAR(p.x, 1.0, 1e-9);
  EXPECT_NEAR(p.y, 1.0, 1e-9);
  EXPECT_NEAR(line->AngleAt(0.0), 90.0, 1e-9);  // up from the left end
  line->PointAt(M_PI, p);
  EXPECT_NEAR(p.x, 2.0, 1e-9);
  EXPECT_NEAR(p.y, 0.0, 1e-9);
  // The same arc walked from its other end: node 0 at the start angle, turning counterclockwise.
  auto reverse = MakeLine(definition, {{2, 0}, {1, 1}, {0, 0}}, STAIR_LINE_ARC);
  reverse->PointAt(M_PI / 2.0, p);
  EXPECT_NEAR(p.x, 1.0, 1e-9);
  EXPECT_NEAR(p.y, 1.0, 1e-9);
  EXPECT_NEAR(reverse->AngleAt(0.0), 90.0, 1e-9);
}

TEST_F(StairLineTest, LinesThatCannotBeBuiltMeasureNothing) {
  CStairDefinition definition;
  struct Case {
    const char* what;
    std::unique_ptr<CStairLine> line;
  };
  Case cases[] = {
      {"collinear arc", MakeLine(definition, {{0, 0}, {1, 0}, {2, 0}}, STAIR_LINE_ARC)},
      {"arc of two nodes", MakeLine(definition, {{0, 0}, {1, 1}}, STAIR_LINE_ARC)},
      {"order 4 through three nodes", MakeLine(definition, {{0, 0}, {1, 1}, {2, 0}}, STAIR_LINE_CURVE, 4, 10)},
      {"order above 8", MakeLine(definition, {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}, {7, 1}, {8, 0}},
                                 STAIR_LINE_CURVE, 9, 10)},
      {"curve of two nodes", MakeLine(definition, {{0, 0}, {1, 1}}, STAIR_LINE_CURVE, 2, 10)},
      {"straight of one node", MakeLine(definition, {{0, 0}}, STAIR_LINE_STRAIGHT)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.line->GetLength(), 0.0);
    Point2D p{7, 7};
    c.line->PointAt(0.5, p);
    EXPECT_EQ(p.x, 7.0);
    EXPECT_EQ(c.line->AngleAt(0.5), 0.0);
  }
}

TEST_F(StairLineTest, ACurveIsMeasuredOverItsSampledPieces) {
  CStairDefinition definition;
  // Points on a straight line fit a straight curve: length, points and direction are those of the line.
  auto line = MakeLine(definition, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, STAIR_LINE_CURVE, 3, 12);
  EXPECT_NEAR(line->GetLength(), 3.0 * std::sqrt(2.0), 1e-9);
  Point2D p{0, 0};
  line->PointAt(std::sqrt(2.0), p);
  EXPECT_NEAR(p.x, 1.0, 1e-6);
  EXPECT_NEAR(p.y, 1.0, 1e-6);
  EXPECT_NEAR(line->AngleAt(1.0), 45.0, 1e-6);
  // A curve through points of a circle approaches the circle's length as its pieces grow.
  auto arc = MakeLine(definition,
                      {{1, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, {0, 1}, {-std::sqrt(0.5), std::sqrt(0.5)}, {-1, 0}},
                      STAIR_LINE_CURVE, 4, 64);
  EXPECT_NEAR(arc->GetLength(), M_PI, 0.01);
  // Zero pieces are taken as one: the chord from the first node to the last.
  auto chord = MakeLine(definition, {{0, 0}, {1, 1}, {2, 0}}, STAIR_LINE_CURVE, 3, 0);
  EXPECT_NEAR(chord->GetLength(), 2.0, 1e-9);
}

// A curve written with a million pieces or more is sampled into no more pieces than any drawing shows: it keeps the
// count it was written with and measures as the finest curve the program draws.
TEST_F(StairLineTest, ACurveOfMorePiecesThanAnyDrawingShowsIsSampledIntoTheMost) {
  CStairDefinition definition;
  const Point2D a{1, 0}, b{std::sqrt(0.5), std::sqrt(0.5)}, c{0, 1};
  auto finest = MakeLine(definition, {a, b, c}, STAIR_LINE_CURVE, 3, STAIR_CURVE_MOST_PIECES);
  for (int32_t pieces : {1000000, INT32_MAX}) {
    auto line = MakeLine(definition, {a, b, c}, STAIR_LINE_CURVE, 3, pieces);
    EXPECT_EQ(pieces, line->segments);
    EXPECT_EQ(STAIR_CURVE_MOST_PIECES, line->Path().Pieces());
    EXPECT_EQ(static_cast<size_t>(STAIR_CURVE_MOST_PIECES) + 1, line->Path().CurvePoints().size());
    EXPECT_EQ(finest->GetLength(), line->GetLength());
  }
}

TEST_F(StairLineTest, CurveMeasuresWalkTheirPieces) {
  Point3D points[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  BSplineCurve* curve = nullptr;
  ASSERT_EQ(FitBSpline(points, 3, 2, 0, nullptr, nullptr, FIT_PLAN, &curve), FIT_DONE);
  EXPECT_NEAR(CurveLength(curve, 4), 2.0, 1e-9);
  EXPECT_EQ(CurveLength(curve, 0), 0.0);
  EXPECT_EQ(CurveLength(curve, -1), 0.0);
  Point2D p{9, 9};
  CurvePointAtLength(curve, 2.5, 4, p);  // beyond the end: untouched
  EXPECT_EQ(p.x, 9.0);
  CurvePointAtLength(curve, 2.0, 4, p);
  EXPECT_NEAR(p.x, 2.0, 1e-9);
  CurvePointAtLength(curve, 0.0, 4, p);
  EXPECT_NEAR(p.x, 0.0, 1e-9);
  EXPECT_EQ(CurveAngleAtLength(curve, 3.0, 4), 0.0);
  EXPECT_NEAR(CurveAngleAtLength(curve, 1.0, 4), 0.0, 1e-9);
  FreeBSpline(curve);
}

TEST_F(StairLineTest, LineKeysGiveNodesShapesAndTheirIntegers) {
  CStairDefinition definition;
  AddLot(definition, "S1", 0, 0);
  AddLot(definition, "S2", 1, 0);
  struct Case {
    const char* text;
    size_t nodes;
    int32_t shape;
    int32_t order;
    int32_t segments;
  };
  const Case cases[] = {
      {"LINE=S1,S2|NURBS|3|10\n", 2, STAIR_LINE_CURVE, 3, 10},
      {"LINE=S1,S2|ARC\n", 2, STAIR_LINE_ARC, 0, 0},
      {"LINE = S1 , S2\n", 2, STAIR_LINE_STRAIGHT, 0, 0},
      {"LINE=S2\n", 1, STAIR_LINE_STRAIGHT, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    STAIR_FILE* reader = Open(c.text);
    CStairLine line(&definition);
    line.Read(reader);
    ASSERT_EQ(line.nodes.size(), c.nodes);
    EXPECT_EQ(line.nodes[0], c.nodes == 2 ? 1 : 2);
    EXPECT_EQ(line.shape, c.shape);
    EXPECT_EQ(line.order, c.order);
    EXPECT_EQ(line.segments, c.segments);
    EXPECT_EQ(line.area, 0);
  }
  STAIR_FILE* reader = Open("LINE=S1,S3|ARC\n");
  CStairLine line(&definition);
  orv::testing::ExpectMessageBox(IDOK, "Satır 1 : Düğüm noktası S3 bulunamadı.");
  EXPECT_EQ(RaisedAt([&] { line.Read(reader); }), 1);
}

TEST_F(StairLineTest, BeginAndEndGiveAFlagAndAFormula) {
  CStairDefinition definition;
  STAIR_FILE* reader = Open("BEGIN=0|2.5\nEND=1\n");
  CStairTravelLine travel(&definition);
  ReadWalkLineEnds(reader, travel, definition);
  EXPECT_EQ(travel.beginFlag, 0);
  EXPECT_STREQ(travel.begin->GetText(), "2.5");
  EXPECT_EQ(travel.endFlag, 1);
  EXPECT_STREQ(travel.end->GetText(), "");
}

TEST_F(StairLineTest, AWalkLineIsReadStoredCopiedAndWalked) {
  CStairDefinition definition;
  AddLot(definition, "S1", 0, 0);
  AddLot(definition, "S2", 2, 0);
  AddLot(definition, "S3", 3, 1);
  AddLot(definition, "S4", 4, 0);
  STAIR_FILE* reader = Open("NAME=L1\nLINECOUNT=2\nLINE=S1,S2\nLINE=S2,S3,S4|ARC\nBEGIN=1|0.1\nEND=1|0.3\n");
  CStairTravelLine travel(&definition);
  travel.Read(reader);
  EXPECT_EQ(travel.id, 5);
  ASSERT_EQ(travel.lines.size(), 2u);
  EXPECT_NEAR(travel.GetLength(), 2.0 + M_PI, 1e-9);
  Point2D p{9, 9};
  travel.PointAtRatio(2.0 / (2.0 + M_PI), p);  // the end of the first line
  EXPECT_NEAR(p.x, 2.0, 1e-9);
  EXPECT_NEAR(p.y, 0.0, 1e-9);
  travel.PointAtRatio((2.0 + M_PI / 2.0) / (2.0 + M_PI), p);
  EXPECT_NEAR(p.x, 3.0, 1e-9);
  EXPECT_NEAR(p.y, 1.0, 1e-9);
  EXPECT_NEAR(travel.AngleAtRatio(0.5 / (2.0 + M_PI)), 0.0, 1e-9);
  EXPECT_NEAR(travel.AngleAtRatio(1.0), -90.0, 1e-9);  // coming down the arc's far side
  p = Point2D{9, 9};
  travel.PointAtRatio(1.5, p);
  EXPECT_EQ(p.x, 9.0);
  EXPECT_EQ(travel.AngleAtRatio(1.5), 0.0);

  travel.area = 9;
  travel.lines[1]->area = 9;
  std::string path = ProgramPath("lot.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    travel.Write(out);
    out.Close();
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
  CStairTravelLine loaded(&definition);
  ASSERT_TRUE(loaded.Load(in));
  EXPECT_EQ(in.GetRemaining(), 0);
  std::unique_ptr<CStairTravelLine> copied(travel.CloneInto(&definition));
  for (const CStairTravelLine* t :
       {static_cast<const CStairTravelLine*>(&loaded), static_cast<const CStairTravelLine*>(copied.get())}) {
    EXPECT_STREQ(t->name, "L1");
    EXPECT_EQ(t->id, 5);
    EXPECT_EQ(t->area, 9);
    ASSERT_EQ(t->lines.size(), 2u);
    EXPECT_EQ(t->lines[1]->shape, STAIR_LINE_ARC);
    EXPECT_EQ(t->lines[1]->nodes, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(t->lines[1]->area, 9);
    EXPECT_STREQ(t->end->GetText(), "0.3");
    EXPECT_NEAR(t->GetLength(), 2.0 + M_PI, 1e-9);
  }
}

namespace {

// A walk line of segments through FREE secondary nodes, each segment a shape and its points.
CStairTravelLine& AddWalkLine(CStairDefinition& definition,
                              std::initializer_list<std::pair<int32_t, std::vector<Point2D>>> lines) {
  auto walk = std::make_unique<CStairTravelLine>(&definition);
  std::strcpy(walk->name, "L");
  int32_t i = 0;
  for (const auto& [shape, points] : lines) {
    auto line = std::make_unique<CStairLine>(&definition);
    for (const Point2D& p : points) {
      // The co-ordinates written in full (the formulas know no exponents), so that the hand-worked values hold to
      // the last digits.
      std::string name = "Q";
      name += std::to_string(i++);
      CStairLot* lot = AddLot(definition, name.c_str(), 0, 0);
      char text[40];
      std::snprintf(text, sizeof text, "%.17f", p.x);
      lot->first = std::make_unique<CStairExpression>(&definition, text);
      std::snprintf(text, sizeof text, "%.17f", p.y);
      lot->second = std::make_unique<CStairExpression>(&definition, text);
      line->nodes.push_back(lot->id);
    }
    line->shape = shape;
    walk->lines.push_back(std::move(line));
  }
  walk->id = definition.TakeId();
  definition.travelLines.push_back(std::move(walk));
  return *definition.travelLines.back();
}

}  // namespace

TEST_F(StairLineTest, AStraightAndAnLShapedWalkLineAreMeasuredAndWalkedByHand) {
  CStairDefinition definition;
  // A straight flight 3 m long up the y axis.
  CStairTravelLine& straight = AddWalkLine(definition, {{STAIR_LINE_STRAIGHT, {{0.6, 0}, {0.6, 3}}}});
  EXPECT_NEAR(straight.GetLength(), 3.0, 1e-12);
  Point2D p{9, 9};
  straight.PointAtRatio(0.25, p);
  EXPECT_NEAR(p.x, 0.6, 1e-12);
  EXPECT_NEAR(p.y, 0.75, 1e-12);
  EXPECT_NEAR(straight.AngleAtRatio(0.25), 90.0, 1e-12);

  // An L: 3 m up, a quarter turn of radius 0.6 about (1.2, 3) to (1.2, 3.6), then 2.4 m to the right; the
  // length is 3 + 0.3 pi + 2.4.
  const double turn = 0.6 * M_PI / 2.0;
  const double h = 0.6 * std::sqrt(0.5);
  CStairTravelLine& l = AddWalkLine(definition, {{STAIR_LINE_STRAIGHT, {{0.6, 0}, {0.6, 3}}},
                                                 {STAIR_LINE_ARC, {{0.6, 3}, {1.2 - h, 3 + h}, {1.2, 3.6}}},
                                                 {STAIR_LINE_STRAIGHT, {{1.2, 3.6}, {3.6, 3.6}}}});
  const double total = 5.4 + turn;
  EXPECT_NEAR(l.GetLength(), total, 1e-9);
  struct Case {
    double distance;
    double x, y, angle;
  };
  const Case cases[] = {
      {1.5, 0.6, 1.5, 90.0},                    // on the first flight
      {3.0 + turn / 2.0, 1.2 - h, 3 + h, 45.0},  // half way round the turn, at 45 degrees to both flights
      {3.0 + turn + 1.0, 2.2, 3.6, 0.0},        // on the second flight
      {total, 3.6, 3.6, 0.0},                   // the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Point2D q{9, 9};
    l.PointAtRatio(c.distance / total, q);
    EXPECT_NEAR(q.x, c.x, 1e-9);
    EXPECT_NEAR(q.y, c.y, 1e-9);
    double angle = l.AngleAtRatio(c.distance / total);
    NormalizeAngle(angle);
    EXPECT_NEAR(std::fmod(angle + 180.0, 180.0), std::fmod(c.angle + 180.0, 180.0), 1e-7);
  }
  // Beyond the end the point stays and the direction is 0.
  Point2D beyond{9, 9};
  l.PointAtRatio(1.01, beyond);
  EXPECT_EQ(beyond.x, 9.0);
  EXPECT_EQ(l.AngleAtRatio(1.01), 0.0);
}

TEST_F(StairLineTest, APolylineCurveMeasuresExactlyAndACircleCurveWithinATenthOfAPercent) {
  // A curve of order 2 is the polyline itself: its length and points are exact where its samples fall on its
  // corners.
  Point3D corners[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  BSplineCurve* polyline = nullptr;
  ASSERT_EQ(FitBSpline(corners, 3, 1, 0, nullptr, nullptr, FIT_PLAN, &polyline), FIT_DONE);
  EXPECT_NEAR(CurveLength(polyline, 2), 2.0, 1e-12);
  Point2D p{9, 9};
  CurvePointAtLength(polyline, 1.5, 2, p);
  EXPECT_NEAR(p.x, 1.0, 1e-12);
  EXPECT_NEAR(p.y, 0.5, 1e-12);
  CurvePointAtLength(polyline, 1.0, 2, p);  // exactly at the corner
  EXPECT_NEAR(p.x, 1.0, 1e-12);
  EXPECT_NEAR(p.y, 0.0, 1e-12);
  EXPECT_NEAR(CurveAngleAtLength(polyline, 1.5, 2), 90.0, 1e-9);
  FreeBSpline(polyline);

  // A cubic through nine points of a half circle of radius 2 against the half circle's length 2 pi.
  CStairDefinition definition;
  std::vector<Point2D> onCircle;
  for (int i = 0; i <= 8; ++i) onCircle.push_back({2 * std::cos(i * M_PI / 8), 2 * std::sin(i * M_PI / 8)});
  CStairTravelLine& walk = AddWalkLine(definition, {{STAIR_LINE_CURVE, onCircle}});
  walk.lines[0]->order = 4;
  walk.lines[0]->segments = 64;
  EXPECT_NEAR(walk.GetLength(), 2 * M_PI, 2 * M_PI * 0.001);
  Point2D top{9, 9};
  walk.PointAtRatio(0.5, top);
  EXPECT_NEAR(top.x, 0.0, 0.01);
  EXPECT_NEAR(top.y, 2.0, 0.01);
}

TEST_F(StairLineTest, AWalkLineMarksItsStartWithACircleAndItsEndWithAnArrow) {
  struct Case {
    int32_t method;
    BYTE topTread;
    Point2D centre;  // of the start circle
    double arrowY;   // the arrow's tip on the line x = 0.6
  };
  // D1 = D2 = 0.02 move the marks back by 0.04; a top tread of 0.3 moves the arrow back by it as well; method 3
  // puts them at the ends.
  const Case cases[] = {
      {0, 0, {0.6, -0.04}, 2.96},
      {0, 1, {0.6, -0.04}, 2.66},
      {3, 0, {0.6, 0.0}, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method * 10 + c.topTread);
    CStairDefinition definition;
    definition.d1 = definition.d2 = 0.02;
    definition.constructionMethod = c.method;
    CStairTravelLine& walk = AddWalkLine(definition, {{STAIR_LINE_STRAIGHT, {{0.6, 0}, {0.6, 3}}}});
    walk.beginFlag = walk.endFlag = 1;
    walk.begin = std::make_unique<CStairExpression>(&definition, "0.05");
    walk.end = std::make_unique<CStairExpression>(&definition, "0.2");
    definition.areas.push_back(std::make_unique<CStairFlight>(&definition));
    CStairFlight& area = *definition.areas.back();
    area.id = definition.TakeId();
    area.tread = 0.3;
    area.topTread = c.topTread;
    area.travelLines = {walk.id};
    walk.area = area.id;
    walk.lines[0]->area = area.id;
    walk.Draw();
    const int32_t colour = definition.colours[STAIR_COLOUR_WALK_LINE];
    ASSERT_EQ(definition.circles.size(), 1u);
    EXPECT_NEAR(definition.circles[0].centre.x, c.centre.x, 1e-12);
    EXPECT_NEAR(definition.circles[0].centre.y, c.centre.y, 1e-12);
    EXPECT_NEAR(definition.circles[0].radius, 0.05, 1e-12);
    EXPECT_EQ(definition.circles[0].colour, colour);
    EXPECT_EQ(definition.circles[0].lineType, nullptr);
    // The walk line, the line from the circle to the start, and the two strokes of the arrow.
    ASSERT_EQ(definition.lines.size(), 4u);
    EXPECT_NEAR(definition.lines[0].segment.p2.y, 3.0, 1e-12);
    EXPECT_NEAR(definition.lines[1].segment.p1.y, c.centre.y, 1e-12);
    EXPECT_NEAR(definition.lines[1].segment.p2.y, 0.0, 1e-12);
    // Strokes of 0.2 leaning back 145 degrees from the direction up the flight: 0.2 sin 145 across, 0.2 cos 145
    // along.
    const double across = 0.2 * std::sin(145 * M_PI / 180), along = 0.2 * std::cos(145 * M_PI / 180);
    for (size_t i : {2u, 3u}) {
      EXPECT_NEAR(definition.lines[i].segment.p1.x, 0.6, 1e-12);
      EXPECT_NEAR(definition.lines[i].segment.p1.y, c.arrowY, 1e-9);
      EXPECT_NEAR(definition.lines[i].segment.p2.y, c.arrowY + along, 1e-9);
      EXPECT_EQ(definition.lines[i].colour, colour);
    }
    EXPECT_NEAR(definition.lines[2].segment.p2.x, 0.6 - across, 1e-9);
    EXPECT_NEAR(definition.lines[3].segment.p2.x, 0.6 + across, 1e-9);
  }
}
