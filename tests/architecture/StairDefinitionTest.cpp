// The stair definition: lookups by id and exact name, the step parameters by construction method, the plan output
// that "NULL" line types skip, and polygon faces split into fans when they are not flat.
#include "architecture/StairDefinition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "architecture/Profile.h"
#include "architecture/StairContour.h"
#include "architecture/StairFlight.h"
#include "architecture/StairLine.h"
#include "architecture/StairOutput.h"
#include "architecture/StairRailing.h"
#include "model/BinaryFile.h"
#include "tests/architecture/StairTestSupport.h"
#include "tests/model/ModelTestFiles.h"

using namespace stairtest;

namespace {
// Adds nothing to StairFileTest. StairDefinitionStore below derives from it, so both suites share
// the same base fixture.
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
  // Six records have taken ids 1 to 6, so the counter stands at the next free one.
  EXPECT_EQ(definition.nextId, 7);

  EXPECT_EQ(definition.FindNodeByName("A"), a);  // the first of two
  EXPECT_EQ(definition.FindNode(2), a2);
  // Names are compared with their case.
  EXPECT_EQ(definition.FindNodeByName("a"), nullptr);
  EXPECT_EQ(definition.FindLot(3), s);
  EXPECT_EQ(definition.FindSecondaryByName("S"), s);
  // Id 3 exists but belongs to the lot, and FindNode answers for primary nodes alone.
  EXPECT_EQ(definition.FindNode(3), nullptr);
  EXPECT_EQ(definition.FindContour(4), definition.FindContourByName("K"));
  // The equality above would also hold if both lookups gave null, so this check is what proves
  // that the contour was found.
  EXPECT_NE(definition.FindContour(4), nullptr);
  EXPECT_EQ(definition.FindTravelLine(5), definition.FindTravelLineByName("L"));
  EXPECT_NE(definition.FindTravelLine(5), nullptr);
  EXPECT_EQ(definition.FindRailing(6), definition.FindRailingByName("R"));
  EXPECT_NE(definition.FindRailing(6), nullptr);
  // "K" is the contour's name. Names are looked up within one kind of record, so a railing lookup
  // must not see it.
  EXPECT_EQ(definition.FindRailingByName("K"), nullptr);
}

TEST_F(StairDefinitionTest, StepParametersCountAsTheConstructionMethodSays) {
  struct Case {
    int32_t method;
    double d1, d2, d3;
  };
  // Methods 0 and 1 use all three parameters, method 2 keeps D3 alone and method 3 none. The 0.02
  // is not set here but is what a fresh definition holds in this fixture. The getters return it
  // unchanged, so the values can be compared exactly.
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
  // The line type is the last argument of all three calls. Colour and geometry are valid, so
  // "NULL" alone is what keeps the lists empty.
  definition.AddLine(0, 0, 1, 0, 3, "NULL");
  definition.AddArc({0, 0}, 1, 0, 90, 3, "NULL");
  definition.AddCircle({0, 0}, 1, 3, "NULL");
  EXPECT_TRUE(definition.lines.empty());
  EXPECT_TRUE(definition.arcs.empty());
  EXPECT_TRUE(definition.circles.empty());
  const Point2D points[3] = {{0, 0}, {1, 0}, {1, 1}};
  definition.previewMode = 1;  // the preview draws dashed polylines solid, a line a segment
  // Three points of an open polyline give two segments, (0,0)-(1,0) and (1,0)-(1,1). That is why
  // the second line ends at y = 1.
  AddStyledPolyline(definition, points, 3, 5, "DASHED2", false);
  ASSERT_EQ(definition.lines.size(), 2u);
  EXPECT_EQ(definition.lines[1].segment.p2.y, 1.0);
  EXPECT_EQ(definition.lines[1].colour, 5);
  // In the preview the line carries no line type name at all, not the "DASHED2" that was passed
  // in.
  EXPECT_EQ(definition.lines[1].lineType, nullptr);
}

TEST_F(StairDefinitionTest, PolygonFacesDropRepeatsAndFanWhenNotFlat) {
  CStairDefinition definition;
  // Flag i belongs to the edge from point i to point i + 1. The hidden one here is the edge of no
  // length between the two equal points.
  const BYTE visible[5] = {1, 0, 1, 1, 1};
  // Points 1 and 2 are the same and the rest lie in z = 0, so the face keeps four of its five
  // points and stays one polygon.
  const Point3D flat[5] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  definition.AddPolygonOrFan(flat, visible, 5, 7, "T");
  ASSERT_EQ(definition.faces.size(), 1u);
  EXPECT_EQ(definition.faces[0].points.size(), 4u);
  EXPECT_EQ(definition.faces[0].colour, 7);
  EXPECT_EQ(definition.faces[0].kind, STAIR_FACE_KIND_POLYGON);
  EXPECT_EQ(definition.faces[0].texture, "T");

  // The third corner is lifted to z = 1, out of the plane of the other three. The quad is
  // therefore split from point 0 into the triangles 0-1-2 and 0-2-3, which brings the list from
  // one face to three.
  const Point3D twisted[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}};
  const BYTE edges[4] = {1, 0, 1, 1};
  definition.AddPolygonOrFan(twisted, edges, 4, 7, "T");
  ASSERT_EQ(definition.faces.size(), 3u);
  EXPECT_EQ(definition.faces[1].kind, STAIR_FACE_KIND_FLAT);
  EXPECT_EQ(definition.faces[1].points.size(), 3u);
  // Edge 0-1 keeps its 1 and edge 1-2 its 0 from the input. The last 0 is the diagonal back to
  // point 0.
  EXPECT_EQ(definition.faces[1].edgeVisible, (std::vector<BYTE>{1, 0, 0}));  // the diagonal is hidden
  // Here the diagonal comes first, as 0-2, followed by the input flags of edges 2-3 and 3-0.
  EXPECT_EQ(definition.faces[2].edgeVisible, (std::vector<BYTE>{0, 1, 1}));

  // The last point repeats the first, not its neighbour in the array, so repeats are also dropped
  // across the closing edge.
  const Point3D line[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(definition.AddPolygon3D(line, edges, 3, 7, "T"), nullptr);  // two points left: no face
  EXPECT_EQ(definition.faces.size(), 3u);
  // A separator is an entry in the same face list, with no points and the flat kind. Code that
  // walks the faces has to accept one without points.
  definition.AddFaceSeparator();
  EXPECT_TRUE(definition.faces.back().points.empty());
  EXPECT_EQ(definition.faces.back().kind, STAIR_FACE_KIND_FLAT);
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
  // The setting is in upper case while the file on disk is round.hnr. The three profile points
  // expected below show that the file is found all the same.
  std::strcpy(g_objectSettings->m_stair.m_handrailFile, "ROUND.HNR");
  // This file does not exist. The result is an empty profile and not a null one, and the load does
  // not count as failed.
  std::strcpy(g_objectSettings->m_stair.m_balusterFile, "missing.bal");
  CStairDefinition definition;
  definition.Load(path.c_str());
  EXPECT_EQ(definition.loadFailed, 0);
  // The text after the two slashes is cut off as a comment, but the two spaces before it stay, as
  // do the quotes inside the text.
  EXPECT_STREQ(definition.definitionName, "Düz \"merdiven\"  ");
  ASSERT_EQ(definition.variables.size(), 1u);
  EXPECT_STREQ(definition.variables[0]->definitionText, "Merdiven genişliği");
  EXPECT_EQ(definition.mirrored, 1);
  ASSERT_EQ(definition.nodes.size(), 2u);
  // X is W*2 with W at its default of 1.2, so 2.4, and the mirrored definition turns the sign.
  EXPECT_EQ(CStairMeasure::Value(*definition.nodes[1], true), -2.4);
  ASSERT_EQ(definition.contours.size(), 1u);
  // The file names the end nodes A and B, but the contour line keeps their ids.
  EXPECT_EQ(definition.contours[0]->lines[0]->nodes, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(definition.secondaryNodes.size(), 2u);
  // RATIO|0.25 takes a quarter of the way from A at 0 to B at -2.4, which is -0.6, and DX adds 0.
  // DY moves y from 0 to 0.5.
  EXPECT_NEAR(definition.secondaryNodes[0]->GetX(), -0.6, 1e-12);
  EXPECT_NEAR(definition.secondaryNodes[0]->GetY(), 0.5, 1e-12);
  EXPECT_EQ(definition.secondaryNodes[1]->GetX(), 2.4);  // XOF is unmirrored
  ASSERT_EQ(definition.travelLines.size(), 1u);
  // Nodes A and B have ids 1 and 2, contour K has 3 and the secondary nodes have 4 and 5. The
  // variable takes no id, so the walk line gets 6.
  EXPECT_EQ(definition.travelLines[0]->id, 6);
  EXPECT_EQ(definition.nextId, 7);
  // The "unknown line" before @GENERAL is passed over without a message and the section after it
  // is still read. RATIO is stored as method 1 and FULL as 2, each with its two numbers.
  EXPECT_EQ(definition.covering1Method, 1);
  EXPECT_EQ(definition.covering1Par2, 0.25);
  EXPECT_EQ(definition.covering2Method, 2);
  EXPECT_EQ(definition.covering2Par1, 1.0);
  ASSERT_NE(definition.handrailProfile, nullptr);
  EXPECT_EQ(definition.handrailProfile->points.size(), 3u);
  ASSERT_NE(definition.balusterProfile, nullptr);
  EXPECT_TRUE(definition.balusterProfile->points.empty());
}

// A wrong first line or version brings a message, yet reading goes on and the load is not failed.
// A missing key or an unknown name stops the reading and sets loadFailed, and the records read up
// to there stay.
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
      {"TREADWORKER\n1\n" + node + "@AREA\nNAME=F\n", {"Satır 8 : Veri \"TYPE\" bulunamadı."}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string path = Write(c.text, "case.txt");
    // The expected messages have to be queued before Load, because the boxes appear while it runs.
    for (const std::string& message : c.messages) orv::testing::ExpectMessageBox(IDOK, message);
    CStairDefinition definition;
    definition.Load(path.c_str());
    EXPECT_EQ(definition.loadFailed, c.failed);
    EXPECT_EQ(definition.nodes.size(), c.nodes);
  }
  CStairDefinition missing;
  // A file that cannot be opened counts as a failed load and leaves the name that Reset gives.
  missing.Load(ProgramPath("missing.txt").c_str());
  EXPECT_EQ(missing.loadFailed, 1);
  EXPECT_STREQ(missing.definitionName, "XXX");
}

TEST_F(StairDefinitionTest, ACopyOfAFailedDefinitionKeepsWhatWasReadAndIsNotFailed) {
  std::filesystem::create_directories(ProgramPath("STAIR"));
  Write("TREADWORKER_HANDRAIL\n1\n0|0\n0.05|0\n0.05|0.05\n", "STAIR/round.hnr");
  std::string path = Write(std::string(WHOLE_FILE) + "@LOT\nNAME=M\nLOTCOUNT=1\n", "STAIR/broken.txt");
  std::strcpy(g_objectSettings->m_stair.m_handrailFile, "round.hnr");
  g_objectSettings->m_stair.m_colors[STAIR_COLOUR_CONTOURS] = 12;
  CStairDefinition definition;
  orv::testing::ExpectMessageBox(IDOK, "Satır 50 : Veri \"LINECOUNT\" bulunamadı.");
  definition.Load(path.c_str());
  EXPECT_EQ(definition.loadFailed, 1);
  EXPECT_EQ(definition.handrailProfile, nullptr);  // profiles are skipped after a failure
  // The failed load left no profile, so one is set by hand to give the copy something to carry
  // over.
  definition.SetHandrailProfile("round.hnr");
  // This evaluates the formula in the source, so that the check on IsEvaluated below shows that
  // the copy does not take over evaluated results.
  EXPECT_EQ(CStairMeasure::Value(*definition.nodes[1], true), -2.4);
  // Plan output is not part of what Copy carries over, and this line lets the test see that.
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
  // The copied node has to point to the copy. If it still pointed to the source, its formulas
  // would read the source's variables and mirror flag.
  EXPECT_EQ(copy->nodes[1]->GetDefinition(), copy.get());
  EXPECT_FALSE(copy->nodes[1]->x->IsEvaluated());
  ASSERT_EQ(copy->travelLines.size(), 2u);  // the failed walk line stays as far as it was read
  EXPECT_NEAR(copy->travelLines[0]->GetLength(), definition.travelLines[0]->GetLength(), 1e-12);
  copy->variables[0]->value = 2.0;  // the copy's formulas read the copy's variables
  // Formulas keep their results once evaluated, so a changed variable takes effect after the
  // caches are reset.
  copy->ResetCaches();
  // With W = 2 the copy gives -(2 * 2) = -4, while the source stays at -(1.2 * 2) = -2.4.
  EXPECT_EQ(CStairMeasure::Value(*copy->nodes[1], true), -4.0);
  EXPECT_EQ(CStairMeasure::Value(*definition.nodes[1], true), -2.4);
  // The copy keeps the record ids, so a node id stored in a walk line finds the copy's own
  // secondary node.
  EXPECT_EQ(copy->FindLot(copy->travelLines[0]->lines[0]->nodes[0]), copy->secondaryNodes[0].get());
  ASSERT_NE(copy->handrailProfile, nullptr);
  EXPECT_EQ(copy->handrailProfile->points.size(), 3u);
  // The source never got a baluster profile because its load failed, and the copy leaves it null
  // too.
  EXPECT_EQ(copy->balusterProfile, nullptr);
}

// Definition files and the records read from them

namespace {

// One definition file and what loading it must give: the messages in the order they appear, the
// value of loadFailed and the record counts. The text in "what" labels the case in the test
// output.
struct FileCase {
  const char* what;
  std::string text;
  std::vector<std::string> messages;
  BYTE failed;
  size_t nodes, contours, railings, areas;
  // May be null when the counts and messages say enough. The loop tests it before the call.
  std::function<void(const CStairDefinition&)> check;
};

std::string Full() { return FULL_DEFINITION; }

// Builds the message for a missing key. "line" is the text at which the reader stops, not the key
// it wanted, and its number is looked up in the changed text so that it follows edits to the
// definition.
std::string KeyMissing(const std::string& text, const std::string& line, const std::string& key) {
  return "Satır " + std::to_string(LineOf(text, line)) + " : Veri \"" + key + "\" bulunamadı.";
}

}  // namespace

TEST_F(StairDefinitionTest, DefinitionFilesGiveTheRecordsReadAndFailWhereTheFormatSays) {
  const std::string full = Full();
  const std::string missingHeight = ReplaceOnce(full, "HEIGHT=0.9\n", "HIGHT=0.9\n");
  // The first contour fails here, so the case expects one contour and no railings or areas.
  const std::string badNode = ReplaceOnce(full, "LINE=B,C\n", "LINE=B,Z\n");
  const std::string badType = ReplaceOnce(full, "TYPE=LANDING\n", "TYPE=STAIRS\n");
  // An empty CONTOURS is taken as a contour with an empty name, which is why the message has two
  // spaces in a row. LOTS=NULL and an empty RAILINGS, in contrast, are accepted as empty lists.
  const std::string noContours = ReplaceOnce(full, "CONTOURS=K2\n", "CONTOURS=\n");
  // The five numbers in each case are loadFailed and then the counts of nodes, contours, railings
  // and areas. The counts show how far reading came: the missing HEIGHT stops it at the railing,
  // before the first area, while the flight without steps stops it after one area. A riser count
  // of 0.00000001 is treated as zero.
  const FileCase cases[] = {
      {"valid",
       full,
       {},
       0,
       4,
       2,
       1,
       2,
       [](const CStairDefinition& d) {
         EXPECT_STREQ(d.definitionName, "Düz \"merdiven\"");
         // The file names the walk lines and railings of an area, and reading turns the names into
         // ids.
         EXPECT_EQ(d.areas[0]->travelLines, (std::vector<int32_t>{d.travelLines[0]->id}));
         EXPECT_TRUE(d.areas[1]->travelLines.empty());  // LOTS=NULL
         EXPECT_EQ(d.areas[0]->railings, (std::vector<int32_t>{d.railings[0]->id}));
         EXPECT_TRUE(d.areas[1]->railings.empty());  // an empty RAILINGS
         EXPECT_EQ(d.nextId, 13);
       }},
      {"another first line",
       ReplaceOnce(full, "TREADWORKER\n", "TREADWORKERS\n"),
       {"Hatalı merdiven dosyası !"},
       0,
       4,
       2,
       1,
       2,
       nullptr},
      {"another version",
       ReplaceOnce(full, "\n1\n", "\n2\n"),
       {"Desteklenmeyen merdiven version numarası !"},
       0,
       4,
       2,
       1,
       2,
       nullptr},
      {"prefix keys and quoted spaces",
       ReplaceOnce(ReplaceOnce(full, "NAME=A\n", "NAMEX=A\n"), "NAME=P\n", "NAME = \"Kat 1\"\n"),
       {},
       0,
       4,
       2,
       1,
       2,
       [](const CStairDefinition& d) {
         // The key was written as NAMEX, which is accepted because it begins with NAME.
         EXPECT_STREQ(d.nodes[0]->name, "A");
         // The spaces around the equals sign and the outer quotes are dropped, while the space
         // inside the quotes stays.
         EXPECT_STREQ(d.areas[1]->name, "Kat 1");
       }},
      {"no walk line",
       ReplaceOnce(full, "LOTS=L\n", "LOTS=NULL\n"),
       {},
       0,
       4,
       2,
       1,
       2,
       [](const CStairDefinition& d) { EXPECT_TRUE(d.areas[0]->travelLines.empty()); }},
      {"no contours",
       noContours,
       {"Satır " + std::to_string(LineOf(noContours, "CONTOURS=\n")) + " : Kontur  bulunamadı."},
       1,
       4,
       2,
       1,
       2,
       nullptr},
      {"an undefined node",
       badNode,
       {"Satır " + std::to_string(LineOf(badNode, "LINE=B,Z")) + " : Düğüm noktası Z bulunamadı."},
       1,
       4,
       1,
       0,
       0,
       nullptr},
      {"an invalid type",
       badType,
       {"Satır " + std::to_string(LineOf(badType, "TYPE=STAIRS")) + " : Alan tipi belirlenemedi."},
       1,
       4,
       2,
       1,
       2,
       nullptr},
      {"a flight without steps",
       ReplaceOnce(full, "RISERCOUNT=17\n", "RISERCOUNT=0.00000001\n"),
       {"Alan F : basamak sayısı, yüksekliği ve genişliğinden biri sıfırdan farklı olmalı !"},
       1,
       4,
       2,
       1,
       1,
       [](const CStairDefinition& d) { EXPECT_EQ(d.areas[0]->contours.size(), 2u); }},
      {"a missing key",
       missingHeight,
       {KeyMissing(missingHeight, "HIGHT=", "HEIGHT")},
       1,
       4,
       2,
       1,
       0,
       [](const CStairDefinition& d) { EXPECT_EQ(d.handrailProfile, nullptr); }},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = Write(c.text, "case.txt");
    for (const std::string& message : c.messages) orv::testing::ExpectMessageBox(IDOK, message);
    CStairDefinition definition;
    definition.Load(path.c_str());
    // A message that was queued but did not appear would still be pending here.
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    EXPECT_EQ(definition.loadFailed, c.failed);
    // Two in all cases, since the variables come before the places where the changed files fail.
    EXPECT_EQ(definition.variables.size(), 2u);
    EXPECT_EQ(definition.nodes.size(), c.nodes);
    EXPECT_EQ(definition.contours.size(), c.contours);
    EXPECT_EQ(definition.railings.size(), c.railings);
    EXPECT_EQ(definition.areas.size(), c.areas);
    if (c.check) c.check(definition);
  }
}

// Reset both empties the records and takes the general data anew from the settings. The settings
// are therefore changed first, and each value differs from its neighbours so that a mixed-up field
// would show.
TEST_F(StairDefinitionTest, ResetTakesTheGeneralDataFromTheStairSettings) {
  CStairSettings& s = g_objectSettings->m_stair;
  std::strcpy(s.m_lineTypes[9], "DOT2");
  s.m_colors[5] = 17;
  std::strcpy(s.m_textures[3], "a texture name longer than 15");
  s.m_constructionMethod = 2;
  s.m_thickness = 0.04;
  s.m_lk2 = 0.35;
  s.m_level = 0.5;
  s.m_railingSurfaces = 6;
  s.m_noNumbersFromStep = 12;
  s.m_drawSectionLine = 0;
  CStairDefinition definition;
  // The node, the angle and the failed flag are there for Reset to clear. The id counter goes back
  // to 1 with them.
  AddNode(definition, "A", "0", "0");
  definition.planAngle = 30;
  definition.loadFailed = 1;
  definition.Reset();
  EXPECT_TRUE(definition.nodes.empty());
  EXPECT_EQ(definition.nextId, 1);
  EXPECT_EQ(definition.loadFailed, 0);
  EXPECT_EQ(definition.planAngle, 0.0);
  EXPECT_STREQ(definition.definitionName, "XXX");
  EXPECT_STREQ(definition.lineTypes[9], "DOT2");
  EXPECT_STREQ(definition.lineTypes[0], "CONTINUOUS");
  EXPECT_EQ(definition.colours[5], 17);
  EXPECT_STREQ(definition.textures[3], "a texture name ");  // cut to its 15 characters
  EXPECT_EQ(definition.constructionMethod, 2);
  EXPECT_EQ(definition.thickness, 0.04);
  EXPECT_EQ(definition.lk2, 0.35);
  EXPECT_EQ(definition.stairElevation, 0.5);
  EXPECT_EQ(definition.railingSurfaces, 6);
  EXPECT_EQ(definition.noNumbersFromStep, 12);
  EXPECT_EQ(definition.drawSectionLine, 0);
}

// The stored form

namespace {

constexpr const char* kHeader = ORV_BLOCK_FILE_HEADER;

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

// The file is closed on return, and callers rely on that because they read it back at once.
void WriteDefinition(const CStairDefinition& definition, const std::string& path) {
  CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
  definition.Write(out);
  out.Close();
}

// Reads the definition stored at `path`; false when the stream refused it.
bool ReadDefinition(CStairDefinition& definition, const std::string& path) {
  CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
  bool read = definition.Read(in);
  // The result of Read has to agree with the failure state of the stream, whichever way the read
  // went.
  EXPECT_EQ(read, !in.HasReadFailed());
  if (read) {
    // A successful read has to use up the whole stream, as bytes left over would mean that Write
    // and Read disagree on the fields. A refused read may stop midway, so the check does not apply
    // to it.
    EXPECT_EQ(in.GetRemaining(), 0);
  }
  return read;
}

}  // namespace

class StairDefinitionStore : public StairDefinitionTest {
 protected:
  // The full definition read from its file, with values the text cannot give.
  void LoadFull(CStairDefinition& definition) {
    std::filesystem::create_directories(ProgramPath("STAIR"));
    Write("TREADWORKER_HANDRAIL\n1\n0|0\n0.05|0\n0.05|0.05\n", "STAIR/round.hnr");
    std::strcpy(g_objectSettings->m_stair.m_handrailFile, "round.hnr");
    definition.Load(Write(FULL_DEFINITION, "STAIR/full.txt").c_str());
    // ASSERT returns from the function it stands in, so this helper has to return void.
    // ReadDefinition returns a value and has to use EXPECT.
    ASSERT_EQ(definition.loadFailed, 0);
    // These values differ from what the file gives, so a field lost on the way through the stream
    // shows up when it is read back.
    definition.nodes[1]->xOffset = 0.25;
    definition.railings[0]->lines[0]->balusterShifts[2] = 0.125;
    definition.railings[0]->lines[1]->shown = 0;
    definition.areas[0]->stringerShown[1] = 0;
    definition.areas[0]->side = 1;
    definition.planAngle = 30;
    definition.shiftX = -1;
  }
};

TEST_F(StairDefinitionStore, ADefinitionIsStoredWithEveryRecordAndReadBackByteForByte) {
  CStairDefinition definition;
  LoadFull(definition);
  const std::string first = ProgramPath("first.bin"), second = ProgramPath("second.bin");
  WriteDefinition(definition, first);
  // With the definition file and the profile file gone, what is read back can come from the stream
  // alone, the three handrail points included.
  std::filesystem::remove(ProgramPath("STAIR/full.txt"));
  std::filesystem::remove(ProgramPath("STAIR/round.hnr"));

  CStairDefinition back;
  ASSERT_TRUE(ReadDefinition(back, first));
  EXPECT_STREQ(back.definitionName, "Düz \"merdiven\"");
  ASSERT_EQ(back.nodes.size(), 4u);
  EXPECT_EQ(back.nodes[1]->xOffset, 0.25);
  // The formulas work again after reading, which needs the variables and the link from node to
  // definition restored as well.
  EXPECT_EQ(CStairMeasure::Value(*back.nodes[2], true), 1.2);
  EXPECT_EQ(back.nextId, definition.nextId);
  ASSERT_EQ(back.railings.size(), 1u);
  const CStairRailing& railing = *back.railings[0];
  EXPECT_EQ(railing.lines[0]->GetBalusterCount(), 5);
  EXPECT_EQ(railing.lines[0]->balusterShifts[2], 0.125);
  EXPECT_EQ(railing.lines[1]->GetBalusterCount(), 9);
  EXPECT_EQ(railing.lines[1]->shown, 0);
  EXPECT_STREQ(railing.next, "R2");
  EXPECT_DOUBLE_EQ(railing.height->Evaluate(), 0.9);
  ASSERT_EQ(back.areas.size(), 2u);
  const CStairFlight& flight = *back.areas[0];
  EXPECT_EQ(flight.stringerShown, (std::vector<BYTE>{1, 0}));
  EXPECT_EQ(flight.side, 1);
  EXPECT_EQ(flight.skewMethod, 2);
  EXPECT_STREQ(flight.numberStyle.font.lfFaceName, "Arial");
  EXPECT_EQ(flight.numberStyle.font.lfWeight, 700);
  EXPECT_EQ(flight.numberStyle.height, 0.2);
  EXPECT_DOUBLE_EQ(flight.totalRise->Evaluate(), 2.8);
  // The elevation comes back as the formula text "H", not as the number it stood for.
  EXPECT_EQ(back.areas[1]->elevation->GetText(), std::string("H"));
  EXPECT_EQ(back.planAngle, 30.0);
  EXPECT_EQ(back.covering2Method, 2);
  EXPECT_EQ(back.handrailFile, "round.hnr");
  ASSERT_NE(back.handrailProfile, nullptr);
  EXPECT_EQ(back.handrailProfile->points.size(), 3u);
  EXPECT_NE(back.balusterProfile, nullptr);  // read, though its file was missing: an empty profile

  // Writing the read definition again must give the same bytes, which also covers stored fields
  // that have no check above. A field that Write left out would not be noticed here.
  WriteDefinition(back, second);
  EXPECT_EQ(FileBytes(first), FileBytes(second));
}

TEST_F(StairDefinitionStore, ATruncatedStreamIsRefusedAndLeavesTheDefinitionEmpty) {
  CStairDefinition definition;
  LoadFull(definition);
  const std::string whole = ProgramPath("whole.bin"), cut = ProgramPath("cut.bin");
  WriteDefinition(definition, whole);
  const std::vector<unsigned char> bytes = FileBytes(whole);
  // The size is taken from the macro, since sizeof kHeader would give the size of a pointer.
  const size_t header = sizeof ORV_BLOCK_FILE_HEADER;
  // The file header stays whole and the data after it is cut at each possible length, from nothing
  // up to one byte short. No cut may pass as a complete definition.
  for (size_t length = header; length < bytes.size(); ++length) {
    WriteFileBytes(cut, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
    CStairDefinition back;
    ASSERT_FALSE(ReadDefinition(back, cut)) << length;
    // Records read before the cut must not stay behind. The definition ends up empty, with its id
    // counter back at 1.
    EXPECT_TRUE(back.variables.empty() && back.nodes.empty() && back.areas.empty()) << length;
    EXPECT_EQ(back.nextId, 1) << length;
  }
}

TEST_F(StairDefinitionStore, CountsBeyondTheStreamAreRefusedAndNoByteMakesTheReaderOverrun) {
  CStairDefinition definition;
  LoadFull(definition);
  const std::string whole = ProgramPath("whole.bin"), bad = ProgramPath("bad.bin");
  WriteDefinition(definition, whole);
  const std::vector<unsigned char> bytes = FileBytes(whole);
  const size_t header = sizeof ORV_BLOCK_FILE_HEADER;
  // The variable count follows the mirror byte; a count of 2^30 - 1 cannot be held by the file.
  std::vector<unsigned char> lie = bytes;
  // The low byte comes first, so the four bytes make 0x3FFFFFFF, or 1073741823. This is positive
  // as a signed int and so is not turned away merely for being negative.
  lie[header + 1] = 0xFF, lie[header + 2] = 0xFF, lie[header + 3] = 0xFF, lie[header + 4] = 0x3F;
  WriteFileBytes(bad, lie);
  CStairDefinition back;
  EXPECT_FALSE(ReadDefinition(back, bad));
  EXPECT_TRUE(back.variables.empty());
  // Every four bytes of the stream in turn made such a count: whatever they were, the read ends without an overrun
  // and, when it fails, with nothing kept.
  int refused = 0;
  // The window moves by one byte at a time, so it covers each count field exactly, wherever it
  // lies in the stream.
  for (size_t at = header; at + 4 <= bytes.size(); ++at) {
    lie = bytes;
    lie[at] = 0xFF, lie[at + 1] = 0xFF, lie[at + 2] = 0xFF, lie[at + 3] = 0x3F;
    WriteFileBytes(bad, lie);
    CStairDefinition any;
    // Reads directly instead of through ReadDefinition, whose demand that no bytes remain need not
    // hold for altered data.
    CBinaryFile in(bad.c_str(), ORV_FILE_READ, kHeader, false);
    if (!any.Read(in)) {
      ++refused;
      EXPECT_TRUE(any.nodes.empty() && any.railings.empty()) << at;
    }
  }
  // Some changes only alter a stored value and the read still succeeds. This lower limit makes
  // sure that the loop met refusals and did not pass without testing them.
  EXPECT_GT(refused, 20);
}

TEST_F(StairDefinitionStore, OverlongStoredTextsAreCutToTheirFields) {
  CStairDefinition empty;
  empty.Reset();
  const std::string plain = ProgramPath("empty.bin"), crafted = ProgramPath("long.bin");
  WriteDefinition(empty, plain);
  const std::vector<unsigned char> bytes = FileBytes(plain);
  const size_t header = sizeof ORV_BLOCK_FILE_HEADER;
  // Both texts are longer than the fields that receive them, which keep 31 and 255 characters.
  const std::string name(100, 'N'), description(400, 'D');
  {
    // One variable with overlong texts, then the rest of the empty definition after its variable count.
    CBinaryFile out(crafted.c_str(), ORV_FILE_WRITE, kHeader, false);
    // The mirror byte and a variable count of 1 replace the first five bytes of the empty
    // definition's data.
    out.WriteByte(0);
    out.WriteInt(1);
    out.WriteString(name.c_str());
    out.WriteString(description.c_str());
    out.WriteDouble(2.5);
    // Skips the header, the mirror byte (1) and the variable count (4), hence the 5. The rest
    // follows the added variable unchanged.
    out.WriteBytes(bytes.data() + header + 5, static_cast<int32_t>(bytes.size() - header - 5));
    out.Close();
  }
  CStairDefinition back;
  // The read succeeds because the long texts are taken from the stream in full and cut only in
  // memory. Otherwise the value 2.5 and what follows it would be read from the wrong place.
  ASSERT_TRUE(ReadDefinition(back, crafted));
  ASSERT_EQ(back.variables.size(), 1u);
  EXPECT_EQ(std::string(back.variables[0]->name), name.substr(0, 31));
  EXPECT_EQ(std::string(back.variables[0]->definitionText), description.substr(0, 255));
  EXPECT_EQ(back.variables[0]->value, 2.5);
}

TEST_F(StairDefinitionTest, OverlongTextFieldsAreCutToTheirFields) {
  const std::string name(40, 'n'), neighbour(200, 'p'), formula(300, '1'), title(300, 't');
  std::string text = ReplaceOnce(Full(), "DEFINITION=Düz \"merdiven\"\n", "DEFINITION=" + title + "\n");
  text = ReplaceOnce(text, "NAME=F\n", "NAME=" + name + "\n");
  text = ReplaceOnce(text, "NEXT=R2\n", "NEXT=" + neighbour + "\n");
  text = ReplaceOnce(text, "THICKNESS=0.05\n", "THICKNESS=" + formula + "\n");
  // The name is longer than a formula's name token may be, and the *0 makes the result known
  // whatever the name counts as.
  text = ReplaceOnce(text, "TOTALRISE=H\n", "TOTALRISE=" + std::string(40, 'Q') + "*0\n");
  CStairDefinition definition;
  definition.Load(Write(text, "long.txt").c_str());
  ASSERT_EQ(definition.loadFailed, 0);
  // The limit is on the whole line: "DEFINITION=" takes 11 of the 255 characters, which leaves 244
  // for the title.
  EXPECT_EQ(std::string(definition.definitionName), title.substr(0, 255 - 11));  // the line holds 255
  EXPECT_EQ(std::string(definition.areas[0]->name), name.substr(0, 31));
  EXPECT_EQ(std::string(definition.railings[0]->next), neighbour.substr(0, 125));
  // "THICKNESS=" takes 10 characters of the line, so 245 digits of the formula remain.
  EXPECT_EQ(std::string(definition.railings[0]->thickness->GetText()), formula.substr(0, 255 - 10));
  // A name token is cut to 31 characters, told once and counted 1.
  orv::testing::ExpectMessageBox(IDOK, "Değişken \"" + std::string(31, 'Q') + "\" bulunamadı !");
  // The unknown name counts as 1, and 1 * 0 gives 0. Its message is queued after Load because it
  // comes when the formula is evaluated.
  EXPECT_EQ(definition.areas[0]->totalRise->Evaluate(), 0.0);
}

TEST_F(StairDefinitionTest, AProfileNameNeverLeadsOutOfTheStairFolder) {
  std::filesystem::create_directories(ProgramPath("STAIR"));
  // This profile has two points and the one of the same name outside the folder has three, so the
  // point count tells which of them was read.
  Write("TREADWORKER_HANDRAIL\n1\n0|0\n0.05|0\n", "STAIR/x.hnr");
  Write("TREADWORKER_HANDRAIL\n1\n0|0\n0.05|0\n0.1|0.1\n", "x.hnr");  // outside the folder: never read
  Write("TREADWORKER_BALUSTER\n1\n0|0\n0.02|0\n0.02|1\n", "STAIR/b.bal");
  struct Case {
    const char* name;
    const char* stored;
    size_t points;
  };
  // The part after the last backslash, slash or colon is kept. For "STAIR\.." that part is "..",
  // which is stored as an empty name and gives an empty profile, not a null one.
  const Case cases[] = {{"..\\..\\x.hnr", "x.hnr", 2},
                        {"../x.hnr", "x.hnr", 2},
                        {"C:x.hnr", "x.hnr", 2},
                        {"STAIR\\..", "", 0},
                        {"x.hnr", "x.hnr", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStairDefinition definition;
    definition.SetHandrailProfile(c.name);
    EXPECT_EQ(definition.handrailFile, c.stored);
    ASSERT_NE(definition.handrailProfile, nullptr);
    EXPECT_EQ(definition.handrailProfile->points.size(), c.points);
  }
  // Names from the settings are reduced alike when a file is read.
  std::strcpy(g_objectSettings->m_stair.m_balusterFile, "..\\..\\b.bal");
  CStairDefinition definition;
  definition.Load(Write(FULL_DEFINITION, "STAIR/full.txt").c_str());
  EXPECT_EQ(definition.balusterFile, "b.bal");
  EXPECT_EQ(definition.balusterProfile->points.size(), 3u);
}

TEST_F(StairDefinitionTest, ARebuildClearsThePlanAndAFailedDefinitionGivesNone) {
  CStairDefinition definition;
  definition.AddLine(0, 0, 1, 0, 1, "CONTINUOUS");
  definition.AddArc({0, 0}, 1, 0, 90, 1, "CONTINUOUS");
  definition.loadFailed = 1;
  // The old plan is cleared even though the definition has failed, so no outdated lines stay in
  // view, and nothing new is drawn.
  definition.RebuildPlan(true);
  EXPECT_TRUE(definition.lines.empty());
  EXPECT_TRUE(definition.arcs.empty());
  // RebuildPlan leaves the flag as it is. Reset is what sets it back to 0.
  EXPECT_EQ(definition.loadFailed, 1);  // never cleared once set
}
