// The stair object: stored in a project with its whole definition and reopened without the text file to the same
// bytes, damaged stair records refusing the project, copies, turns and the definition plane carried to the plan,
// its drawing, and its faces handed to renderings and sections.
#include "architecture/Stair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "architecture/Profile.h"
#include "architecture/StairFlight.h"
#include "architecture/StairNode.h"
#include "architecture/StairRailing.h"
#include "foundation/ColourPalette.h"
#include "model/3DScene.h"
#include "model/DrawingTables.h"
#include "model/FaceList.h"
#include "model/Project.h"
#include "model/Story.h"
#include "tests/architecture/StairTestSupport.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/model/ModelTestWindow.h"
#include "tests/model/ProjectTestFixture.h"

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

namespace {

class StairTest : public orv::testing::ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    CStair::Register(true);
  }
  void TearDown() override {
    CStair::Register(false);
    ProjectTest::TearDown();
  }

  // A stair of the full definition at (3, 4), its handrail profile read from the folder "STAIR".
  CStair* NewStair(CDrawingWndModel* window) {
    std::filesystem::create_directories(ProgramPath("STAIR"));
    std::ofstream(ProgramPath("STAIR/round.hnr")) << "TREADWORKER_HANDRAIL\n1\n0|0\n0.05|0\n0.05|0.05\n";
    std::ofstream(ProgramPath("STAIR/full.txt")) << stairtest::FULL_DEFINITION;
    std::strcpy(g_objectSettings->m_stair.m_handrailFile, "round.hnr");
    auto* stair = new CStair(window);
    stair->GetDefinition().Load(ProgramPath("STAIR/full.txt").c_str());
    EXPECT_EQ(stair->GetDefinition().loadFailed, 0);
    stair->SetNodeXY(0, 3, 4);
    return stair;
  }

  // A project of one storey whose plan holds the stair, saved at `path`; the stair's text files are then removed.
  void SaveProjectWithStair(const std::string& path) {
    CProject project;
    project.InitNew("Merdivenli Proje");
    SetOpenProject(&project);
    auto* plan = static_cast<CDrawingWnd*>(project.GetStory(0)->GetWindow());
    CStair* stair = NewStair(plan);
    stair->AssignHandle();
    stair->m_elevation = 1.5;
    CStairDefinition& definition = stair->GetDefinition();
    definition.nodes[2]->yOffset = -0.5;
    definition.areas[0]->numberStyle.font.lfItalic = 1;
    definition.railings[0]->lines[0]->balusterShifts[4] = 0.05;
    definition.planAngle = 90;
    plan->GetObjectTable()->Add(stair);
    EXPECT_TRUE(project.Write(path.c_str()));
    SetOpenProject(nullptr);
    std::filesystem::remove(ProgramPath("STAIR/full.txt"));
    std::filesystem::remove(ProgramPath("STAIR/round.hnr"));
  }
};

}  // namespace

TEST_F(StairTest, AStairIsReopenedFromItsProjectWithoutItsTextFileAndSavedToTheSameBytes) {
  const std::string first = ProgramPath("merdiven.prj"), second = ProgramPath("ikinci.prj");
  SaveProjectWithStair(first);
  CProject loaded(true, first.c_str());
  ASSERT_EQ(loaded.GetStoryCount(), 1);
  auto* plan = static_cast<CDrawingWnd*>(loaded.GetStory(0)->GetWindow());
  ASSERT_EQ(plan->GetObjectTable()->GetCount(), 1);
  auto* stair = dynamic_cast<CStair*>(plan->FindObject(1));
  ASSERT_NE(stair, nullptr);
  EXPECT_EQ(stair->GetKind(), KIND_STAIR);
  EXPECT_EQ(stair->GetPointCount(), 1);
  EXPECT_EQ(stair->GetOrigin().x, 3.0);
  EXPECT_EQ(stair->m_elevation, 1.5);
  const CStairDefinition& definition = stair->GetDefinition();
  EXPECT_EQ(definition.loadFailed, 0);
  EXPECT_EQ(definition.nodes.size(), 4u);
  EXPECT_EQ(CStairOffset::Value(*definition.nodes[2]), 2.5);
  EXPECT_EQ(definition.areas[0]->numberStyle.font.lfItalic, 1);
  EXPECT_EQ(definition.railings[0]->lines[0]->balusterShifts[4], 0.05);
  EXPECT_EQ(definition.planAngle, 90.0);
  ASSERT_NE(definition.handrailProfile, nullptr);
  EXPECT_EQ(definition.handrailProfile->points.size(), 3u);  // from the project: its file is gone

  ASSERT_TRUE(loaded.Write(second.c_str()));
  EXPECT_EQ(FileBytes(second), FileBytes(first));
}

TEST_F(StairTest, ADamagedStairRecordRefusesTheWholeProject) {
  const std::string path = ProgramPath("merdiven.prj"), bad = ProgramPath("bozuk.prj");
  SaveProjectWithStair(path);
  const std::vector<unsigned char> bytes = FileBytes(path);
  const std::string text = "Düz \"merdiven\"";
  const std::vector<unsigned char> marker(text.begin(), text.end());
  const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
  ASSERT_NE(at, bytes.end());
  const size_t name = static_cast<size_t>(at - bytes.begin());
  // Cut inside the records before the definition's name, and a node count (after the mirror byte and the two
  // variables) that the file cannot hold.
  // A cut within the stair's record is refused naming the record by its storey and handle; one before it, in the
  // plan's own records, as a file of no format the program reads.
  const std::string refusal = "bozuk: \"ZEMİN KAT\" katındaki 1 numaralı Merdiven kaydı geçersiz, açılmadı.";
  const struct {
    size_t length;
    std::string message;
  } cuts[] = {
      {name - 1500, "tanınamayan bir formatta"}, {name - 700, refusal}, {name - 40, refusal}, {name + 30, refusal}};
  for (const auto& cut : cuts) {
    const size_t length = cut.length;
    SCOPED_TRACE(length);
    WriteFileBytes(bad, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
    orv::testing::ExpectMessageBox(IDOK, cut.message);
    CProject project(true, bad.c_str());
    EXPECT_EQ(project.GetStoryCount(), 0);
  }
  const std::string description = "Kat yüksekliği";
  const std::vector<unsigned char> variable(description.begin(), description.end());
  auto count = std::search(bytes.begin(), bytes.end(), variable.begin(), variable.end());
  ASSERT_NE(count, bytes.end());
  std::vector<unsigned char> lie = bytes;
  const size_t nodes = static_cast<size_t>(count - bytes.begin()) + variable.size() + 1 + 8;
  ASSERT_EQ(lie[nodes], 4);
  lie[nodes + 3] = 0x7F;
  WriteFileBytes(bad, lie);
  orv::testing::ExpectMessageBox(IDOK, refusal);
  CProject project(true, bad.c_str());
  EXPECT_EQ(project.GetStoryCount(), 0);
}

// A baluster moved along its railing further than the preview lets it be dragged (ten thousand kilometres drew its
// railing's dashes for half a minute) refuses the project, naming the stair's record.
TEST_F(StairTest, ABalusterMovedBeyondItsRangeRefusesTheProject) {
  const std::string path = ProgramPath("merdiven.prj"), bad = ProgramPath("bozuk.prj");
  SaveProjectWithStair(path);
  const std::vector<unsigned char> bytes = FileBytes(path);
  // The first railing line's shifts: four at 0, then the fifth moved by 0.05.
  std::vector<unsigned char> shifts(5 * 8, 0);
  const double moved = 0.05;
  std::memcpy(&shifts[4 * 8], &moved, 8);
  const auto at = std::search(bytes.begin(), bytes.end(), shifts.begin(), shifts.end());
  ASSERT_NE(at, bytes.end());
  const size_t fifth = static_cast<size_t>(at - bytes.begin()) + 4 * 8;
  for (double shift : {1e7, -1e7, 100.5, -100.5}) {
    SCOPED_TRACE(shift);
    std::vector<unsigned char> damaged = bytes;
    std::memcpy(&damaged[fifth], &shift, 8);
    WriteFileBytes(bad, damaged);
    orv::testing::ExpectMessageBox(IDOK,
                                   "bozuk: \"ZEMİN KAT\" katındaki 1 numaralı Merdiven kaydı geçersiz, açılmadı.");
    CProject project(true, bad.c_str());
    EXPECT_EQ(project.GetStoryCount(), 0);
  }
  // At the ends of its range it reads back.
  for (double shift : {100.0, -100.0}) {
    std::vector<unsigned char> moved100 = bytes;
    std::memcpy(&moved100[fifth], &shift, 8);
    WriteFileBytes(bad, moved100);
    CProject project(true, bad.c_str());
    EXPECT_EQ(project.GetStoryCount(), 1);
  }
}

TEST_F(StairTest, ACopyCarriesItsOwnDefinitionAndTurnsKeepOnePlanAngle) {
  auto window = std::make_unique<orv::testing::ModelTestWindow>();
  std::unique_ptr<CStair> stair(NewStair(window.get()));
  stair->m_elevation = 0.75;
  std::unique_ptr<CDrawObject> copied(stair->Clone());
  auto* copy = dynamic_cast<CStair*>(copied.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetKind(), KIND_STAIR);
  EXPECT_EQ(copy->m_elevation, 0.75);
  EXPECT_NE(&copy->GetDefinition(), &stair->GetDefinition());
  EXPECT_EQ(copy->GetDefinition().areas.size(), 2u);
  EXPECT_EQ(copy->GetDefinition().nodes[1]->GetDefinition(), &copy->GetDefinition());

  stair->Rotate(30, Point2D{0, 0});
  stair->Rotate(30, Point2D{0, 0});
  EXPECT_DOUBLE_EQ(stair->GetDefinition().planAngle, 60.0);
  EXPECT_EQ(copy->GetDefinition().planAngle, 0.0);
  // The insertion point turned about the centre; a definition point lies turned by the plan angle from it.
  const Point2D origin = stair->GetOrigin();
  EXPECT_NEAR(origin.x, 3 * std::cos(M_PI / 3) - 4 * std::sin(M_PI / 3), 1e-9);
  stair->GetDefinition().shiftX = 1;
  const Point2D p = stair->DefinitionToPlan(1, 0);
  EXPECT_NEAR(p.x, origin.x + 2 * std::cos(M_PI / 3), 1e-12);
  EXPECT_NEAR(p.y, origin.y + 2 * std::sin(M_PI / 3), 1e-12);
}

TEST_F(StairTest, RotatingTwiceTurnsThePlanOutputOnceByTheWholeAngle) {
  CStairDefinition definition;
  definition.AddLine(1, 0, 2, 0, 1, "CONTINUOUS");
  definition.AddArc({1, 0}, 1, 0, 90, 1, "CONTINUOUS");
  definition.SetPlanAngle(30);
  definition.SetPlanAngle(60);
  EXPECT_EQ(definition.planAngle, 60.0);
  EXPECT_NEAR(definition.lines[0].segment.p1.x, 0.5, 1e-12);
  EXPECT_NEAR(definition.lines[0].segment.p1.y, std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(definition.arcs[0].startAngle, 60.0, 1e-12);
  EXPECT_NEAR(definition.arcs[0].endAngle, 150.0, 1e-12);
}

namespace {

// Keeps what a stair draws: each primitive with the pen colour and line type it was drawn in.
class StairRecordingDevice : public CGraphicsDevice {
 public:
  explicit StairRecordingDevice(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
  struct Drawn {
    std::string what;
    double x, y;
    int32_t colour;
    const LineTypeEntry* lineType;
  };
  void Line(double x1, double y1, double, double) override { Keep("line", x1, y1); }
  void StyledLine(double x1, double y1, double, double) override { Keep("styled line", x1, y1); }
  void Arc(double cx, double cy, double, double, double) override { Keep("arc", cx, cy); }
  void StyledArc(double cx, double cy, double, double, double) override { Keep("styled arc", cx, cy); }
  void Circle(double cx, double cy, double) override { Keep("circle", cx, cy); }
  void Text(TextItem& item) override {
    drawn.push_back({std::string("text ") + item.text, item.x, item.y, item.color, nullptr});
  }
  std::vector<Drawn> drawn;

 private:
  void Keep(const char* what, double x, double y) { drawn.push_back({what, x, y, GetPenColor(), GetLinetype()}); }
};

}  // namespace

TEST_F(StairTest, AStairDrawsItsPlanOutputAtItsInsertionPoint) {
  auto window = std::make_unique<orv::testing::ModelTestWindow>();
  StairRecordingDevice device(window.get());
  window->SetDevice(&device);
  auto stair = std::make_unique<CStair>(window.get());
  stair->SetNodeXY(0, 10, 20);
  CStairDefinition& d = stair->GetDefinition();
  const LineTypeEntry* dashed = FindLineTypeIn(window->GetDrawingTables(), "DASHED2");
  ASSERT_NE(dashed, nullptr);
  d.lines.push_back(StairPlanLine{{{1, 2}, {3, 4}}, dashed, 5});
  d.lines.push_back(StairPlanLine{{{0, 1}, {0, 2}}, nullptr, 6});
  d.arcs.push_back(StairPlanArc{{2, 2}, 1, 1, 0, 90, nullptr, 7});
  d.circles.push_back(StairPlanCircle{{3, 3}, 0.5, nullptr, 8});
  TextItem item{};
  item.x = 4;
  item.y = 4;
  item.color = 9;
  item.height = 0.2;
  item.text = "1";
  d.AddText(item, false);
  stair->Draw();
  ASSERT_EQ(device.drawn.size(), 5u);
  struct Expected {
    const char* what;
    double x, y;
    int32_t colour;
    const LineTypeEntry* lineType;
  };
  const Expected expected[5] = {{"styled line", 11, 22, 5, dashed},
                                {"line", 10, 21, 6, nullptr},
                                {"arc", 12, 22, 7, nullptr},
                                {"circle", 13, 23, 8, nullptr},
                                {"text 1", 14, 24, 9, nullptr}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(expected[i].what);
    EXPECT_EQ(device.drawn[i].what, expected[i].what);
    EXPECT_EQ(device.drawn[i].x, expected[i].x);
    EXPECT_EQ(device.drawn[i].y, expected[i].y);
    EXPECT_EQ(device.drawn[i].colour, expected[i].colour);
    if (i == 0) {
      EXPECT_EQ(device.drawn[i].lineType, expected[i].lineType);
    }
  }
  // Erasing draws the same in the background colour.
  device.drawn.clear();
  stair->Erase();
  ASSERT_EQ(device.drawn.size(), 5u);
  for (const auto& drawn : device.drawn) EXPECT_EQ(drawn.colour, window->GetBackgroundColor()) << drawn.what;
  // The preview: lines, arcs and circles, plain.
  device.drawn.clear();
  stair->DrawPreview();
  ASSERT_EQ(device.drawn.size(), 4u);
  EXPECT_EQ(device.drawn[0].what, "line");
  EXPECT_EQ(device.drawn[2].what, "arc");
  device.drawn.clear();
  stair->SetStatusFlags(OBJECT_NO_PREVIEW, true);
  stair->DrawPreview();
  EXPECT_TRUE(device.drawn.empty());
  window->SetDevice(nullptr);
}

TEST_F(StairTest, ARenderOfSelectedObjectsTakesOnlyASelectedStair) {
  auto window = std::make_unique<orv::testing::ModelTestWindow>();
  auto stair = std::make_unique<CStair>(window.get());
  stair->m_elevation = 1.5;
  C3DScene scene;
  scene.m_selectedOnly = 1;
  stair->BuildRenderFaces(&scene);
  EXPECT_TRUE(scene.GetGroups().empty());
  EXPECT_EQ(scene.m_lift, 0.0);
  stair->SetStatusFlags(OBJECT_SELECTED, true);
  stair->BuildRenderFaces(&scene);
  EXPECT_EQ(scene.GetGroups().size(), 1u);
  EXPECT_EQ(scene.m_lift, 1.5);

  // The faces go over moved to the insertion point in their palette colour and texture; separators do not.
  stair->SetNodeXY(0, 10, 20);
  CStairDefinition& d = stair->GetDefinition();
  const BYTE flags[4] = {1, 0, 1, 0};
  d.AddVerticalQuadEven({0, 0}, {1, 0}, flags, 0, 1, 1, "tas");
  d.AddFaceSeparator();
  d.AddVerticalQuadEven({0, 1}, {1, 1}, flags, 0, 1, 4, "");
  stair->TransferRenderFaces(&scene);
  const auto& faces = scene.GetCurrentGroup()->m_faces;
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0]->m_vertices[1].x, 11.0);
  EXPECT_EQ(faces[0]->m_vertices[1].y, 20.0);
  EXPECT_EQ(faces[0]->m_vertices[2].z, 1.0 + 1.5);
  EXPECT_EQ(faces[0]->m_textureName, "tas");
  BYTE r, g, b;
  ColorIndexToRGB(4, r, g, b);
  EXPECT_EQ(faces[1]->m_red, r);
  EXPECT_EQ(faces[1]->m_green, g);
  EXPECT_EQ(faces[1]->m_blue, b);
}

TEST_F(StairTest, SectionFacesFlagTheEdgeThatEndsAtAVertexAndSeparatorsStartGroups) {
  auto window = std::make_unique<orv::testing::ModelTestWindow>();
  auto stair = std::make_unique<CStair>(window.get());
  stair->m_elevation = 0.5;
  CFaceList list;
  stair->BuildSectionFaces(&list);
  ASSERT_EQ(list.GetGroups().size(), 1u);
  EXPECT_EQ(list.GetGroups()[0]->m_hatchClass, 10);
  EXPECT_EQ(list.GetGroups()[0]->m_mergeClass, 10);
  EXPECT_STREQ(list.GetGroups()[0]->m_material, "");
  EXPECT_EQ(list.m_baseZ, 0.5);

  stair->SetNodeXY(0, 2, 0);
  CStairDefinition& d = stair->GetDefinition();
  const BYTE flags[4] = {1, 0, 0, 1};
  d.AddVerticalQuadEven({0, 0}, {1, 0}, flags, 0, 1, 1, "");
  d.AddFaceSeparator();
  d.AddVerticalQuadEven({0, 1}, {1, 1}, flags, 0, 1, 1, "");
  stair->TransferSectionFaces(&list);
  ASSERT_EQ(list.GetGroups().size(), 2u);
  ASSERT_EQ(list.GetGroups()[0]->m_faces.size(), 1u);
  ASSERT_EQ(list.GetGroups()[1]->m_faces.size(), 1u);
  const CFacePolygon& face = *list.GetGroups()[0]->m_faces[0];
  // Vertex j takes the record's flag of vertex j - 1: the last flag comes first.
  EXPECT_EQ(face.m_edgeFlags, (std::vector<BYTE>{1, 1, 0, 0}));
  EXPECT_EQ(face.m_vertices[1].x, 3.0);
  EXPECT_EQ(face.m_vertices[2].z, 1.5);
}

TEST_F(StairTest, NodeMarkersStandAtTheNodesWhenAskedForAndGripsAtTheExtents) {
  class MarkerWindow : public orv::testing::ModelTestWindow {
   public:
    void DrawMarker(double x, double y) override {
      markers.push_back({x, y});
      sizes.push_back(g_objectSettings->m_drafting.m_nodeRadius);
    }
    std::vector<Point2D> markers;
    std::vector<int32_t> sizes;
  };
  auto window = std::make_unique<MarkerWindow>();
  auto stair = std::make_unique<CStair>(window.get());
  stair->SetNodeXY(0, 10, 20);
  CStairDefinition& d = stair->GetDefinition();
  d.mirrored = 1;
  stairtest::AddNode(d, "A", "1", "2");
  stairtest::AddLot(d, "S", 3, 4);
  d.planAngle = 90;
  stair->Draw();
  EXPECT_TRUE(window->markers.empty()) << "both switches are off at start-up";
  g_objectSettings->m_drafting.m_nodeRadius = 5;
  CStair::s_showPrimaryNodes = 1;
  CStair::s_showSecondaryNodes = 1;
  stair->Draw();
  CStair::s_showPrimaryNodes = 0;
  CStair::s_showSecondaryNodes = 0;
  // The primary node mirrored to (-1, 2) and the secondary node at (3, 4), each turned a quarter and moved to the
  // insertion point; the markers drawn at size 2 and the size given back.
  ASSERT_EQ(window->markers.size(), 2u);
  EXPECT_NEAR(window->markers[0].x, 10 - 2, 1e-12);
  EXPECT_NEAR(window->markers[0].y, 20 - 1, 1e-12);
  EXPECT_NEAR(window->markers[1].x, 10 - 4, 1e-12);
  EXPECT_NEAR(window->markers[1].y, 20 + 3, 1e-12);
  EXPECT_EQ(window->sizes, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(g_objectSettings->m_drafting.m_nodeRadius, 5);

  // Grips stand at the corners of the extents.
  window->markers.clear();
  stair->m_extents = Box2D{1, 2, 3, 4};
  stair->DrawGrips();
  ASSERT_EQ(window->markers.size(), 4u);
  EXPECT_EQ(window->markers[0].x, 1.0);
  EXPECT_EQ(window->markers[0].y, 2.0);
  EXPECT_EQ(window->markers[2].x, 3.0);
  EXPECT_EQ(window->markers[2].y, 4.0);
}
