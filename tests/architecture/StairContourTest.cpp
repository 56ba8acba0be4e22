// Contours: read from text, drawn by their DRAW and BREAK modes, measured and walked along their lines, crossed by
// rays, stored and copied.
#include "architecture/StairContour.h"

#include <gtest/gtest.h>

#include <cmath>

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
    definition_.lines.clear();
    definition_.arcs.clear();
    definition_.constructionMethod = c.method;
    CStairContour& contour = ReadContour(std::string("NAME=K\n") + c.modes + "INSIDE=1\n" + THREE_LINES);
    EXPECT_EQ(contour.inside, 1);
    contour.Draw();
    ASSERT_EQ(definition_.lines.size(), c.lines);
    if (c.lines == 0) {
      EXPECT_TRUE(definition_.arcs.empty());
      continue;
    }
    EXPECT_EQ(definition_.lines[0].lineType, c.first);
    EXPECT_EQ(definition_.lines[0].colour, definition_.colours[STAIR_COLOUR_CONTOURS]);
    EXPECT_EQ(definition_.lines[0].segment.p2.x, 2.0);
    ASSERT_EQ(definition_.arcs.size(), 1u);
    EXPECT_EQ(definition_.arcs[0].lineType, c.arc);
    EXPECT_NEAR(definition_.arcs[0].radius, 1.0, 1e-12);
    EXPECT_EQ(definition_.lines[1].lineType, c.last);
  }
}

TEST_F(StairContourTest, TheLengthAndPointsWalkTheLinesInOrder) {
  CStairContour& contour = ReadContour(std::string("NAME=K\nDRAW=1\nBREAK=0\nINSIDE=0\n") + THREE_LINES);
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
  CStairContour& contour = ReadContour(std::string("NAME=K\nDRAW=1\nBREAK=0\nINSIDE=0\n") + THREE_LINES);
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
  CStairContour& contour = ReadContour(std::string("NAME=K\nDRAW=2\nBREAK=1\nINSIDE=1\n") + THREE_LINES);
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
