// The stair definition: lookups by id and exact name, the step parameters by construction method, the plan output
// that "NULL" line types skip, and polygon faces split into fans when they are not flat.
#include "architecture/StairDefinition.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "architecture/Profile.h"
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

namespace {

// A definition file with a record of every section that the definition reads itself.
const char* const WHOLE_FILE =
    "TREADWORKER\n"
    "1\n"
    "// a straight flight\n"
    "@DEFINITION\n"
    "DEFINITION=Düz \"merdiven\"  // kept as written\n"
    "@VARIABLE\nNAME=W\nDEFINITION=Merdiven genişliği\nDEFAULT=1.2\n"
    "@MIRROR\nMIRRORED=1\n"
    "@PRIMARY_NODE\nNAME=A\nX=0\nY=0\n"
    "@PRIMARY_NODE\nNAME=B\nX=W*2\nY=0\n"
    "@CONTOUR\nNAME=K\nDRAW=1\nBREAK=0\nINSIDE=1\nLINECOUNT=1\nLINE=A,B\n"
    "@SECONDARY_NODE\nNAME=S1\nMETHOD=RATIO|0.25\nREFNODES=A,B\nDX=0\nDY=0.5\n"
    "@SECONDARY_NODE\nNAME=S2\nMETHOD=FREE|XOFB|1\nDX=0\nDY=0\n"
    "@LOT\nNAME=L\nLINECOUNT=1\nLINE=S1,S2\nBEGIN=1|0.05\nEND=1|0.2\n"
    "unknown line\n"
    "@GENERAL\nD1METHOD=RATIO|0.5|0.25\nD2METHOD=FULL|1|2\n";

}  // namespace

TEST_F(StairDefinitionTest, AWholeFileIsReadSectionBySection) {
  std::filesystem::create_directories(ProgramPath("STAIR"));
  Write("TREADWORKER_HANDRAIL\n1\n0|0\n0.05|0\n0.05|0.05\n", "STAIR/round.hnr");
  std::string path = Write(WHOLE_FILE, "STAIR/straight.txt");
  CStairDefinition definition;
  definition.handrailFile = "ROUND.HNR";
  definition.balusterFile = "missing.bal";
  definition.Load(path.c_str());
  EXPECT_EQ(definition.loadFailed, 0);
  EXPECT_STREQ(definition.definitionName, "Düz \"merdiven\"  ");
  ASSERT_EQ(definition.variables.size(), 1u);
  EXPECT_STREQ(definition.variables[0]->definitionText, "Merdiven genişliği");
  EXPECT_EQ(definition.mirrored, 1);
  ASSERT_EQ(definition.nodes.size(), 2u);
  EXPECT_EQ(CStairMeasure::Value(*definition.nodes[1], true), -2.4);
  ASSERT_EQ(definition.contours.size(), 1u);
  EXPECT_EQ(definition.contours[0]->lines[0]->nodes, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(definition.secondaryNodes.size(), 2u);
  EXPECT_NEAR(definition.secondaryNodes[0]->GetX(), -0.6, 1e-12);
  EXPECT_NEAR(definition.secondaryNodes[0]->GetY(), 0.5, 1e-12);
  EXPECT_EQ(definition.secondaryNodes[1]->GetX(), 2.4);  // XOF is unmirrored
  ASSERT_EQ(definition.travelLines.size(), 1u);
  EXPECT_EQ(definition.travelLines[0]->id, 6);
  EXPECT_EQ(definition.nextId, 7);
  EXPECT_EQ(definition.covering1Method, 1);
  EXPECT_EQ(definition.covering1Par2, 0.25);
  EXPECT_EQ(definition.covering2Method, 2);
  EXPECT_EQ(definition.covering2Par1, 1.0);
  ASSERT_NE(definition.handrailProfile, nullptr);
  EXPECT_EQ(definition.handrailProfile->points.size(), 3u);
  ASSERT_NE(definition.balusterProfile, nullptr);
  EXPECT_TRUE(definition.balusterProfile->points.empty());
}

TEST_F(StairDefinitionTest, ReadingStopsWhereAKeyFailsAndKeepsWhatWasRead) {
  struct Case {
    std::string text;
    std::vector<std::string> messages;
    BYTE failed;
    size_t nodes;
  };
  const std::string node = "@PRIMARY_NODE\nNAME=A\nX=0\nY=0\n";
  const Case cases[] = {
      {"STAIRS\n1\n" + node, {"Hatalı merdiven dosyası !"}, 0, 1},
      {"TREADWORKER\n2\n" + node, {"Desteklenmeyen merdiven version numarası !"}, 0, 1},
      {"TREADWORKER\n1\n" + node + "@PRIMARY_NODE\nNAME=B\nY=0\n", {"Satır 9 : Veri \"X\" bulunamadı."}, 1, 2},
      {"TREADWORKER\n1\n" + node + "@CONTOUR\nNAME=K\nDRAW=1\nBREAK=0\nINSIDE=0\nLINECOUNT=1\nLINE=A,Z\n",
       {"Satır 13 : Düğüm noktası Z bulunamadı."},
       1,
       1},
      {"TREADWORKER\n1\n" + node + "@AREA\nNAME=F\n", {}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string path = Write(c.text, "case.txt");
    for (const std::string& message : c.messages) orv::testing::ExpectMessageBox(IDOK, message);
    CStairDefinition definition;
    definition.Load(path.c_str());
    EXPECT_EQ(definition.loadFailed, c.failed);
    EXPECT_EQ(definition.nodes.size(), c.nodes);
  }
  CStairDefinition missing;
  missing.Load(ProgramPath("missing.txt").c_str());
  EXPECT_EQ(missing.loadFailed, 1);
  EXPECT_STREQ(missing.definitionName, "XXX");
}

TEST_F(StairDefinitionTest, ACopyOfAFailedDefinitionKeepsWhatWasReadAndIsNotFailed) {
  std::filesystem::create_directories(ProgramPath("STAIR"));
  Write("TREADWORKER_HANDRAIL\n1\n0|0\n0.05|0\n0.05|0.05\n", "STAIR/round.hnr");
  std::string path = Write(std::string(WHOLE_FILE) + "@LOT\nNAME=M\nLOTCOUNT=1\n", "STAIR/broken.txt");
  CStairDefinition definition;
  definition.handrailFile = "round.hnr";
  definition.colours[STAIR_COLOUR_CONTOURS] = 12;
  orv::testing::ExpectMessageBox(IDOK, "Satır 50 : Veri \"LINECOUNT\" bulunamadı.");
  definition.Load(path.c_str());
  EXPECT_EQ(definition.loadFailed, 1);
  EXPECT_EQ(definition.handrailProfile, nullptr);  // profiles are skipped after a failure
  definition.SetHandrailProfile("round.hnr");
  EXPECT_EQ(CStairMeasure::Value(*definition.nodes[1], true), -2.4);
  definition.lines.push_back(StairPlanLine{});

  std::unique_ptr<CStairDefinition> copy = definition.Copy();
  EXPECT_EQ(copy->loadFailed, 0);
  EXPECT_TRUE(copy->lines.empty());
  EXPECT_STREQ(copy->definitionName, definition.definitionName);
  EXPECT_EQ(copy->mirrored, 1);
  EXPECT_EQ(copy->nextId, definition.nextId);
  EXPECT_EQ(copy->colours[STAIR_COLOUR_CONTOURS], 12);
  EXPECT_EQ(copy->covering2Method, 2);
  ASSERT_EQ(copy->nodes.size(), 2u);
  EXPECT_EQ(copy->nodes[1]->GetDefinition(), copy.get());
  EXPECT_FALSE(copy->nodes[1]->x->IsEvaluated());
  ASSERT_EQ(copy->travelLines.size(), 2u);  // the failed walk line stays as far as it was read
  EXPECT_NEAR(copy->travelLines[0]->GetLength(), definition.travelLines[0]->GetLength(), 1e-12);
  copy->variables[0]->value = 2.0;  // the copy's formulas read the copy's variables
  copy->ResetCaches();
  EXPECT_EQ(CStairMeasure::Value(*copy->nodes[1], true), -4.0);
  EXPECT_EQ(CStairMeasure::Value(*definition.nodes[1], true), -2.4);
  EXPECT_EQ(copy->FindLot(copy->travelLines[0]->lines[0]->nodes[0]), copy->secondaryNodes[0].get());
  ASSERT_NE(copy->handrailProfile, nullptr);
  EXPECT_EQ(copy->handrailProfile->points.size(), 3u);
  EXPECT_EQ(copy->balusterProfile, nullptr);
}
