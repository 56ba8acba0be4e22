// The stair definition: lookups by id and exact name, the step parameters by construction method, the plan output
// that "NULL" line types skip, and polygon faces split into fans when they are not flat.
#include "architecture/StairDefinition.h"

#include <gtest/gtest.h>

#include "architecture/StairContour.h"
#include "architecture/StairLine.h"
#include "architecture/StairRailing.h"
#include "tests/architecture/StairTestSupport.h"

using namespace stairtest;

namespace {
class StairDefinitionTest : public StairFileTest {};
}  // namespace

TEST_F(StairDefinitionTest, RecordsAreFoundByIdAndByExactName) {
  CStairDefinition definition;
  CStairNode* a = AddNode(definition, "A", "0", "0");
  CStairNode* a2 = AddNode(definition, "A", "1", "0");
  CStairLot* s = AddLot(definition, "S", 0, 0);
  auto contour = std::make_unique<CStairContour>(&definition);
  std::strcpy(contour->name, "K");
  contour->id = definition.TakeId();
  definition.contours.push_back(std::move(contour));
  auto travel = std::make_unique<CStairTravelLine>(&definition);
  std::strcpy(travel->name, "L");
  travel->id = definition.TakeId();
  definition.travelLines.push_back(std::move(travel));
  auto railing = std::make_unique<CStairRailing>(&definition);
  std::strcpy(railing->name, "R");
  railing->id = definition.TakeId();
  definition.railings.push_back(std::move(railing));
  EXPECT_EQ(definition.nextId, 7);

  EXPECT_EQ(definition.FindNodeByName("A"), a);  // the first of two
  EXPECT_EQ(definition.FindNode(2), a2);
  EXPECT_EQ(definition.FindNodeByName("a"), nullptr);
  EXPECT_EQ(definition.FindLot(3), s);
  EXPECT_EQ(definition.FindSecondaryByName("S"), s);
  EXPECT_EQ(definition.FindNode(3), nullptr);
  EXPECT_EQ(definition.FindContour(4), definition.FindContourByName("K"));
  EXPECT_NE(definition.FindContour(4), nullptr);
  EXPECT_EQ(definition.FindTravelLine(5), definition.FindTravelLineByName("L"));
  EXPECT_NE(definition.FindTravelLine(5), nullptr);
  EXPECT_EQ(definition.FindRailing(6), definition.FindRailingByName("R"));
  EXPECT_NE(definition.FindRailing(6), nullptr);
  EXPECT_EQ(definition.FindRailingByName("K"), nullptr);
}

TEST_F(StairDefinitionTest, StepParametersCountAsTheConstructionMethodSays) {
  struct Case {
    int32_t method;
    double d1, d2, d3;
  };
  const Case cases[] = {{0, 0.02, 0.02, 0.02}, {1, 0.02, 0.02, 0.02}, {2, 0, 0, 0.02}, {3, 0, 0, 0}};
  for (const Case& c : cases) {
    CStairDefinition definition;
    definition.constructionMethod = c.method;
    EXPECT_EQ(definition.GetD1(), c.d1);
    EXPECT_EQ(definition.GetD2(), c.d2);
    EXPECT_EQ(definition.GetD3(), c.d3);
  }
}

TEST_F(StairDefinitionTest, ANullLineTypeDrawsNothing) {
  CStairDefinition definition;
  definition.AddSegment(0, 0, 1, 0, 3, "NULL");
  definition.AddArc({0, 0}, 1, 0, 90, 3, "NULL");
  EXPECT_TRUE(definition.lines.empty());
  EXPECT_TRUE(definition.arcs.empty());
  const Point2D points[3] = {{0, 0}, {1, 0}, {1, 1}};
  definition.AddPolyline(points, 3, 5, "DASHED2");
  ASSERT_EQ(definition.lines.size(), 2u);
  EXPECT_EQ(definition.lines[1].segment.p2.y, 1.0);
  EXPECT_EQ(definition.lines[1].colour, 5);
}

TEST_F(StairDefinitionTest, PolygonFacesDropRepeatsAndFanWhenNotFlat) {
  CStairDefinition definition;
  const BYTE visible[5] = {1, 0, 1, 1, 1};
  const Point3D flat[5] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  definition.AddPolygon3D(flat, visible, 5, 7, "T");
  ASSERT_EQ(definition.faces.size(), 1u);
  EXPECT_EQ(definition.faces[0].points.size(), 4u);
  EXPECT_EQ(definition.faces[0].faceClass, 7);
  EXPECT_EQ(definition.faces[0].texture, "T");

  const Point3D twisted[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}};
  const BYTE edges[4] = {1, 0, 1, 1};
  definition.AddPolygon3D(twisted, edges, 4, 7, "T");
  ASSERT_EQ(definition.faces.size(), 3u);
  EXPECT_EQ(definition.faces[1].points.size(), 3u);
  EXPECT_EQ(definition.faces[1].edgeVisible, (std::vector<BYTE>{1, 0, 0}));  // the diagonal is hidden
  EXPECT_EQ(definition.faces[2].edgeVisible, (std::vector<BYTE>{0, 1, 1}));

  const Point3D line[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  definition.AddPolygon3D(line, edges, 3, 7, "T");  // two points left: no face
  EXPECT_EQ(definition.faces.size(), 3u);
  definition.AddFaceBreak();
  EXPECT_TRUE(definition.faces.back().points.empty());
  EXPECT_EQ(definition.faces.back().faceClass, 0);
}
