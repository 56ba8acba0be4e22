// Contours: read from text, drawn by their DRAW and BREAK modes, measured and walked along their lines, crossed by
// rays, stored and copied.
#include "architecture/StairContour.h"

#include <gtest/gtest.h>

#include <cmath>

#include "architecture/StairFlight.h"
#include "foundation/Intersections.h"
#include "foundation/PlanSegments.h"
#include "model/BinaryFile.h"
#include "tests/architecture/StairTestSupport.h"

using namespace stairtest;

namespace {

class StairContourTest : public StairFileTest {
 protected:
  // Nodes A (0,0), B (2,0), C (3,1), D (4,0), E (4,3) and a contour read from `keys` (NAME and modes first).
  CStairContour& ReadContour(const std::string& keys) {
    AddNode(definition_, "A", "0", "0");
    AddNode(definition_, "B", "2", "0");
    AddNode(definition_, "C", "3", "1");
    AddNode(definition_, "D", "4", "0");
    AddNode(definition_, "E", "4", "3");
    STAIR_FILE* reader = Open(keys);
    definition_.contours.push_back(std::make_unique<CStairContour>(&definition_));
    definition_.contours.back()->Read(reader);
    return *definition_.contours.back();
  }
  CStairDefinition definition_;
};

const char* const THREE_LINES = "LINECOUNT=3\nLINE=A,B\nLINE=B,C,D|ARC\nLINE=D,E\n";

// A contour of the three lines under the keys HEAD.
std::string ThreeLineContour(const char* head) {
  std::string text = head;
  text += THREE_LINES;
  return text;
}

}  // namespace

TEST_F(StairContourTest, AContourIsDrawnByItsDrawAndBreakModes) {
  struct Case {
    const char* modes;
    int32_t method;
    size_t lines;
    const char* first;
    const char* arc;
    const char* last;
  };
  // The contour's area has a section line that none of its lines reaches: BREAK alone decides the side.
  const Case cases[] = {
      {"DRAW=1\nBREAK=0\n", 0, 2, "CONTINUOUS", "CONTINUOUS", "CONTINUOUS"},
      {"DRAW=1\nBREAK=1\n", 0, 2, "DASHED2", "DASHED2", "DASHED2"},
      {"DRAW=1\nBREAK=2\n", 0, 2, "CONTINUOUS", "CONTINUOUS", "CONTINUOUS"},
      {"DRAW=0\nBREAK=0\n", 3, 0, "", "", ""},
      {"DRAW=2\nBREAK=0\n", 0, 0, "", "", ""},
      {"DRAW=2\nBREAK=1\n", 3, 2, "DASHED2", "DASHED2", "DASHED2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modes);
    definition_.nodes.clear();
    definition_.contours.clear();
    definition_.areas.clear();
    definition_.FreePlanOutput();
    definition_.constructionMethod = c.method;
    CStairContour& contour = ReadContour(std::string("NAME=K\n") + c.modes + "INSIDE=1\n" + THREE_LINES);
    EXPECT_EQ(contour.inside, 1);
    definition_.areas.push_back(std::make_unique<CStairFlight>(&definition_));
    CStairFlight& area = *definition_.areas.back();
    area.id = definition_.TakeId();
    area.hasBreak = 1;
    area.firstSectionLine = Segment2D{{10, 0}, {10, 5}};
    area.secondSectionLine = Segment2D{{11, 0}, {11, 5}};
    for (auto& line : contour.lines) line->area = area.id;
    contour.Draw();
    ASSERT_EQ(definition_.lines.size(), c.lines);
    if (c.lines == 0) {
      EXPECT_TRUE(definition_.arcs.empty());
      continue;
    }
    EXPECT_EQ(definition_.lines[0].lineType, LineType(c.first));
    EXPECT_EQ(definition_.lines[0].colour, definition_.colours[STAIR_COLOUR_CONTOURS]);
    EXPECT_EQ(definition_.lines[0].segment.p2.x, 2.0);
    ASSERT_EQ(definition_.arcs.size(), 1u);
    EXPECT_EQ(definition_.arcs[0].lineType, LineType(c.arc));
    EXPECT_NEAR(definition_.arcs[0].radius, 1.0, 1e-12);
    EXPECT_EQ(definition_.lines[1].lineType, LineType(c.last));
  }
}

TEST_F(StairContourTest, TheLengthAndPointsWalkTheLinesInOrder) {
  CStairContour& contour = ReadContour(ThreeLineContour("NAME=K\nDRAW=1\nBREAK=0\nINSIDE=0\n"));
  EXPECT_NEAR(contour.GetLength(), 2.0 + M_PI + 3.0, 1e-9);
  Point2D p{9, 9};
  contour.PointAt(2.0, p);  // exactly the first line's length: its end
  EXPECT_NEAR(p.x, 2.0, 1e-12);
  EXPECT_NEAR(p.y, 0.0, 1e-12);
  contour.PointAt(2.0 + M_PI / 2.0, p);
  EXPECT_NEAR(p.x, 3.0, 1e-9);
  EXPECT_NEAR(p.y, 1.0, 1e-9);
  contour.PointAt(2.0 + M_PI + 1.0, p);
  EXPECT_NEAR(p.x, 4.0, 1e-9);
  EXPECT_NEAR(p.y, 1.0, 1e-9);
  p = Point2D{9, 9};
  contour.PointAt(100.0, p);
  EXPECT_EQ(p.x, 9.0);
  EXPECT_TRUE(contour.IsFirstLine(contour.lines[0].get()));
  EXPECT_TRUE(contour.IsLastLine(contour.lines[2].get()));
  EXPECT_FALSE(contour.IsLastLine(contour.lines[1].get()));
}

TEST_F(StairContourTest, ARayMeetsTheNearestLineAhead) {
  CStairContour& contour = ReadContour(ThreeLineContour("NAME=K\nDRAW=1\nBREAK=0\nINSIDE=0\n"));
  struct Case {
    Point2D origin;
    Point2D towards;
    bool found;
    Point2D hit;
  };
  const Case cases[] = {
      {{1, -1}, {1, 5}, true, {1, 0}},                                     // up through the first line
      {{3, 5}, {3, -5}, true, {3, 1}},                                     // down onto the arc's top
      {{3, 0.5}, {3, -5}, false, {0, 0}},                                  // inside the arc looking down: nothing ahead
      {{3, 0.5}, {3, 5}, true, {3, 1}},   {{0, 2}, {1, 2}, true, {4, 2}},  // along y = 2 to the last line
      {{5, 2}, {6, 2}, false, {0, 0}},                                     // pointing away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.origin.x) + "," + std::to_string(c.origin.y));
    Segment2D direction{c.origin, c.towards};
    Line2D ray;
    NormalizedLineFromSegment(direction, ray);
    Point2D hit{0, 0};
    EXPECT_EQ(contour.IntersectRay(ray, hit, c.origin, direction), c.found);
    if (!c.found) continue;
    EXPECT_NEAR(hit.x, c.hit.x, 1e-9);
    EXPECT_NEAR(hit.y, c.hit.y, 1e-9);
  }
}

TEST_F(StairContourTest, AStoredAndACopiedContourKeepItsLinesModesAndId) {
  CStairContour& contour = ReadContour(ThreeLineContour("NAME=K\nDRAW=2\nBREAK=1\nINSIDE=1\n"));
  EXPECT_EQ(contour.id, 6);
  contour.lines[2]->area = 11;
  std::string path = ProgramPath("contour.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    contour.Write(out);
    out.Close();
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
  CStairContour loaded(&definition_);
  ASSERT_TRUE(loaded.Load(in));
  EXPECT_EQ(in.GetRemaining(), 0);
  CStairDefinition target;
  std::unique_ptr<CStairContour> copied(contour.CloneInto(&target));
  for (const CStairContour* k :
       {static_cast<const CStairContour*>(&loaded), static_cast<const CStairContour*>(copied.get())}) {
    EXPECT_STREQ(k->name, "K");
    EXPECT_EQ(k->id, 6);
    EXPECT_EQ(k->drawMode, 2);
    EXPECT_EQ(k->breakMode, 1);
    EXPECT_EQ(k->inside, 1);
    ASSERT_EQ(k->lines.size(), 3u);
    EXPECT_EQ(k->lines[1]->shape, STAIR_LINE_ARC);
    EXPECT_EQ(k->lines[1]->nodes, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(k->lines[2]->area, 11);
  }
  EXPECT_NEAR(loaded.GetLength(), 2.0 + M_PI + 3.0, 1e-9);
}

TEST_F(StairContourTest, ADamagedLineCountIsRefused) {
  std::string path = ProgramPath("damaged.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    out.WriteString("K");
    out.WriteInt(1);
    out.WriteInt(2000000000);
    out.Close();
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
  CStairContour loaded(&definition_);
  EXPECT_FALSE(loaded.Load(in));
  EXPECT_TRUE(loaded.lines.empty());
}

TEST_F(StairContourTest, LinesAppendToAnOutlineFromTheirFirstNode) {
  CStairContour& contour =
      ReadContour("NAME=K\nDRAW=1\nBREAK=0\nINSIDE=0\nLINECOUNT=3\nLINE=A,B,D\nLINE=D,C,B|ARC\nLINE=B,D,A|ARC\n");
  // A straight line with three nodes uses its first two: its end, then with the start flag its start.
  std::vector<Point2D> outline;
  contour.lines[0]->AppendPoints(outline, true, false);
  ASSERT_EQ(outline.size(), 2u);
  EXPECT_EQ(outline[0].x, 2.0);
  EXPECT_EQ(outline[1].x, 0.0);
  outline.clear();
  contour.lines[0]->AppendPoints(outline, false, false);
  EXPECT_EQ(outline.size(), 1u);
  // D (4,0), C (3,1), B (2,0): the circle about (3,0) runs counterclockwise from D to B, starting at the first
  // node. B, C, D: it still runs from D, the third node, and is appended reversed so that it starts at B.
  for (size_t k : {1u, 2u}) {
    SCOPED_TRACE(k);
    outline.clear();
    CStairContourLine& arcLine = *contour.lines[k];
    if (k == 2) arcLine.nodes = {contour.lines[1]->nodes[2], contour.lines[1]->nodes[1], contour.lines[1]->nodes[0]};
    arcLine.AppendPoints(outline, true, false);
    ASSERT_EQ(outline.size(), 21u);
    const double firstX = k == 1 ? 4.0 : 2.0;
    EXPECT_NEAR(outline.front().x, firstX, 1e-9);
    EXPECT_NEAR(outline.back().x, 6.0 - firstX, 1e-9);
    EXPECT_NEAR(outline[10].x, 3.0, 1e-9);
    EXPECT_NEAR(outline[10].y, 1.0, 1e-9);
    outline.clear();
    arcLine.AppendPoints(outline, true, true);  // arcs and curves skipped
    EXPECT_TRUE(outline.empty());
  }
}

TEST_F(StairContourTest, TheEndLinesOfAnInnerContourReachRound) {
  // An arc from B (2,0) over C (3,1) to D (4,0), listed first in an inner contour of its area: a ray that meets
  // only the lower half of its circle still hits it there.
  CStairContour& contour = ReadContour("NAME=K\nDRAW=1\nBREAK=0\nINSIDE=1\nLINECOUNT=2\nLINE=B,C,D|ARC\nLINE=D,E\n");
  const Segment2D down{{3, -0.5}, {3, -5}};
  Line2D ray;
  NormalizedLineFromSegment(down, ray);
  Point2D hit{9, 9};
  EXPECT_FALSE(contour.IntersectRay(ray, hit, down.p1, down)) << "no area: the arc alone";
  definition_.areas.push_back(std::make_unique<CStairFlight>(&definition_));
  CStairFlight& area = *definition_.areas.back();
  area.id = definition_.TakeId();
  area.contours = {contour.id};
  for (auto& line : contour.lines) line->area = area.id;
  ASSERT_TRUE(contour.IntersectRay(ray, hit, down.p1, down));
  EXPECT_NEAR(hit.x, 3.0, 1e-9);
  EXPECT_NEAR(hit.y, -1.0, 1e-9);
  contour.inside = 0;
  EXPECT_FALSE(contour.IntersectRay(ray, hit, down.p1, down)) << "an outer contour's arc stays an arc";
}

TEST_F(StairContourTest, TheEndPiecesOfAnInnerContoursCurveReachOnByOneAndAHalfCoverings) {
  // A curve through A, B and D, straight along y = 0 from x = 0 to 4, the only line of an inner contour: with
  // D1 = D2 = 0.02 its end pieces reach 0.06 further, so that rays just beyond its ends still meet it.
  CStairContour& contour = ReadContour("NAME=K\nDRAW=1\nBREAK=0\nINSIDE=1\nLINECOUNT=1\nLINE=A,B,D|NURBS|3|8\n");
  definition_.d1 = definition_.d2 = 0.02;
  definition_.areas.push_back(std::make_unique<CStairFlight>(&definition_));
  CStairFlight& area = *definition_.areas.back();
  area.id = definition_.TakeId();
  area.contours = {contour.id};
  contour.lines[0]->area = area.id;
  struct Case {
    double x;
    bool found;
  };
  const Case cases[] = {{-0.05, true}, {4.05, true}, {-0.07, false}, {4.07, false}, {2.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const Segment2D down{{c.x, 1}, {c.x, -1}};
    Line2D ray;
    NormalizedLineFromSegment(down, ray);
    Point2D hit{9, 9};
    ASSERT_EQ(contour.IntersectRay(ray, hit, down.p1, down), c.found);
    if (c.found) {
      EXPECT_NEAR(hit.y, 0.0, 1e-9);
    }
  }
}
