// Walk-line segments and walk lines: the three shapes measured against their geometry, lines that cannot be built,
// the LINE and BEGIN/END keys, the stored form and the walk along a chain.
#include "architecture/StairLine.h"

#include <gtest/gtest.h>

#include <cmath>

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
    std::string name = "P" + std::to_string(i++);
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
