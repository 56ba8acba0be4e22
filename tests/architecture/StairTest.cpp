// The stair object: stored in a project with its whole definition and reopened without the text file to the same
// bytes, damaged stair records refusing the project, copies, turns and the definition plane carried to the plan.
#include "architecture/Stair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "architecture/Profile.h"
#include "architecture/StairFlight.h"
#include "architecture/StairNode.h"
#include "architecture/StairRailing.h"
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
  for (size_t length : {name - 1500, name - 700, name - 40, name + 30}) {
    SCOPED_TRACE(length);
    WriteFileBytes(bad, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
    orv::testing::ExpectMessageBox(IDOK, "tanınamayan bir formatta");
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
  orv::testing::ExpectMessageBox(IDOK, "tanınamayan bir formatta");
  CProject project(true, bad.c_str());
  EXPECT_EQ(project.GetStoryCount(), 0);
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
  definition.AddSegment(1, 0, 2, 0, 1, "CONTINUOUS");
  definition.AddArc({1, 0}, 1, 0, 90, 1, "CONTINUOUS");
  definition.SetPlanAngle(30);
  definition.SetPlanAngle(60);
  EXPECT_EQ(definition.planAngle, 60.0);
  EXPECT_NEAR(definition.lines[0].segment.p1.x, 0.5, 1e-12);
  EXPECT_NEAR(definition.lines[0].segment.p1.y, std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(definition.arcs[0].startAngle, 60.0, 1e-12);
  EXPECT_NEAR(definition.arcs[0].endAngle, 150.0, 1e-12);
}
