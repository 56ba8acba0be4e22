// Hostile numbers in stored objects: one object of every kind in a block file with each of its stored doubles
// replaced in turn by numbers no drawing can show, read, previewed and saved again; every kind's project and GPD
// file saved, reopened and saved again to the same bytes; and absurd settings and node positions in a project.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "architecture/ArchitectureLayerServices.h"
#include "architecture/Stair.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/GeneralOptions.h"
#include "model/GpdFactory.h"
#include "model/GpdProject.h"
#include "model/LayerTable.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/SettingsRanges.h"
#include "model/StoredNumbers.h"
#include "model/Story.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowTest.h"
#include "shell/DrawingWnd.h"
#include "tests/architecture/StairTestSupport.h"
#include "tests/model/BlockFiles.h"
#include "tests/model/ModelTestFiles.h"
#include "ui/ProjectPreview.h"

namespace {

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

class HostileNumbers : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_objectSettings = new CObjectSettings;
    g_designSettings = new CDesignSettings;
    g_generalOptions = new CGeneralOptions;
    g_layerTable = new CLayerTable;
    g_penWidths.fill(0.5);
    InstallArchitectureLayerServices();
    project_ = std::make_unique<CProject>();
    project_->InitNew("Sayılar");
    SetOpenProject(project_.get());
  }
  void TearDown() override {
    SetOpenProject(nullptr);
    project_.reset();
    RemoveArchitectureLayerServices();
    ClearObjectReaders();
    delete g_layerTable;
    g_layerTable = nullptr;
    delete g_generalOptions;
    g_generalOptions = nullptr;
    delete g_designSettings;
    g_designSettings = nullptr;
    delete g_objectSettings;
    g_objectSettings = nullptr;
    WindowTest::TearDown();
  }

  CDrawingWnd* Plan() const { return static_cast<CDrawingWnd*>(project_->GetStory(0)->GetWindow()); }

  // A new object of the kind in the plan, its points spread over a few metres; null for a kind made otherwise.
  CDrawObject* Make(int32_t kind) {
    CDrawingWnd* plan = Plan();
    CDrawObject* object = nullptr;
    if (kind == KIND_STAIR) {
      std::filesystem::create_directories(ProgramPath("STAIR"));
      std::ofstream(ProgramPath("STAIR/full.txt")) << stairtest::FULL_DEFINITION;
      auto* stair = new CStair(plan);
      stair->GetDefinition().Load(ProgramPath("STAIR/full.txt").c_str());
      object = stair;
    } else {
      object = CreateNewObject(kind, plan);
    }
    if (!object) return nullptr;
    for (int32_t i = 0; i < object->m_pointCount; ++i) object->SetNodeXY(i, 1.0 + 1.5 * i, 2.0 + 0.75 * (i % 2));
    object->AssignHandle();
    plan->GetObjectTable()->Add(object);
    object->ReconnectNodes();
    object->RebuildGeometry();
    object->UpdateFromLinks();
    object->FinishGeometry();
    object->RecomputeExtent();
    return object;
  }

  // The kinds that have a class to make them, with one object of each in the plan.
  std::vector<CDrawObject*> MakeEveryKind() {
    std::vector<CDrawObject*> objects;
    for (int32_t kind = 0; kind < KIND_COUNT; ++kind)
      if (CDrawObject* object = Make(kind)) objects.push_back(object);
    return objects;
  }

  std::vector<int64_t> WriteBlock(CDrawObject* object, const std::string& path) {
    return orv::testing::WriteBlockFile(object, path);
  }
  bool ReadBlock(const std::string& path, CLinkedList* read) { return orv::testing::ReadBlockFile(path, read, Plan()); }

  std::unique_ptr<CProject> project_;
};

std::string KindName(int32_t kind) { return "kind " + std::to_string(kind); }

}  // namespace

TEST_F(HostileNumbers, EveryStoredDoubleOfEveryKindBeyondAnyDrawingIsRefusedOrDrawsAndSavesSoundly) {
  const double hostile[] = {1e300, -1e300, NAN, INFINITY};
  const std::vector<CDrawObject*> objects = MakeEveryKind();
  ASSERT_GE(objects.size(), 25u);
  const std::string base = ProgramPath("base.blk"), changed = ProgramPath("changed.blk"),
                    again = ProgramPath("again.blk");
  for (CDrawObject* object : objects) {
    SCOPED_TRACE(KindName(object->GetKind()));
    const std::vector<int64_t> offsets = WriteBlock(object, base);
    EXPECT_FALSE(offsets.empty());
    const std::vector<unsigned char> bytes = FileBytes(base);
    for (int64_t offset : offsets) {
      for (double value : hostile) {
        SCOPED_TRACE("the double at byte " + std::to_string(offset) + " made " + std::to_string(value));
        std::vector<unsigned char> damaged = bytes;
        std::memcpy(&damaged[static_cast<size_t>(offset)], &value, sizeof value);
        WriteFileBytes(changed, damaged);
        // Processor time, which a busy machine does not stretch.
        const std::clock_t start = std::clock();
        CLinkedList* read = CLinkedList::Create();
        if (ReadBlock(changed, read)) {
          // Read: it draws as its preview and saves to a file that reads again.
          HGLOBAL picture = nullptr;
          if (RenderBlockFilePreview(changed.c_str(), &picture, 80, 60)) GlobalFree(picture);
          {
            CBinaryFile stream(again.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
            stream.WriteByte(0);
            WriteObjectList(nullptr, read, stream, true);
            stream.Close();
          }
          CLinkedList* reread = CLinkedList::Create();
          EXPECT_TRUE(ReadBlock(again, reread)) << "a saved block the reader refuses";
          FreeNamedObjects(reread);
          reread->Free();
        } else {
          // Refused: the preview of such a file draws nothing either.
          HGLOBAL picture = nullptr;
          EXPECT_FALSE(RenderBlockFilePreview(changed.c_str(), &picture, 80, 60));
        }
        FreeNamedObjects(read);
        read->Free();
        EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 1.0);
      }
    }
  }
}

TEST_F(HostileNumbers, EveryKindSavesReopensAndSavesAgainToTheSameBytes) {
  // Made here rather than placed, the objects settle at their first reading; from then on a file reopens to itself.
  const std::vector<CDrawObject*> objects = MakeEveryKind();
  ASSERT_GE(objects.size(), 25u);
  const std::string first = ProgramPath("first.prj"), second = ProgramPath("second.prj"),
                    third = ProgramPath("third.prj");
  ASSERT_TRUE(project_->Write(first.c_str()));
  {
    CProject reopened;
    ASSERT_TRUE(reopened.Load(false, first.c_str(), false));
    ASSERT_TRUE(reopened.Write(second.c_str()));
  }
  {
    CProject reopened;
    ASSERT_TRUE(reopened.Load(false, second.c_str(), false));
    ASSERT_TRUE(reopened.Write(third.c_str()));
  }
  EXPECT_EQ(FileBytes(second), FileBytes(third)) << "project file";

  // Placed as the commands leave them (a footing with its four corners, the plan regenerated), the objects save,
  // reopen as the program opens a project and save again to the bytes of their first save.
  for (CDrawObject* object : objects)
    if (object->GetKind() == KIND_SINGLE_FOOTING && object->m_pointCount < 4)
      object->AddNodePoints(4 - object->m_pointCount);
  Plan()->RegenerateAll();
  const std::string placed = ProgramPath("placed.prj"), reopenedPlaced = ProgramPath("reopened.prj");
  ASSERT_TRUE(project_->Write(placed.c_str()));
  {
    CProject reopened;
    SetOpenProject(nullptr);
    const bool read = reopened.Load(true, placed.c_str(), false);
    if (read) {
      SetOpenProject(&reopened);
      reopened.RedrawAll(true);
      EXPECT_TRUE(reopened.Write(reopenedPlaced.c_str()));
    }
    SetOpenProject(project_.get());
    ASSERT_TRUE(read);
  }
  {
    const std::vector<unsigned char> saved = FileBytes(placed), again = FileBytes(reopenedPlaced);
    size_t differ = 0;
    while (differ < saved.size() && differ < again.size() && saved[differ] == again[differ]) ++differ;
    EXPECT_TRUE(saved == again) << "the saves differ from byte " << differ << " of " << saved.size();
  }

  const std::string gpd = ProgramPath("first.gpd"), gpdSecond = ProgramPath("second.gpd"),
                    gpdThird = ProgramPath("third.gpd");
  ASSERT_TRUE(SaveGpdFile(gpd.c_str()));
  // Every object that has a GPD word writes a block of its own, opened by its handle.
  const std::vector<unsigned char> firstBytes = FileBytes(gpd);
  const std::string firstText(firstBytes.begin(), firstBytes.end());
  for (const CDrawObject* object : objects)
    if (LPCSTR word = GetGpdWord(object)) {
      const std::string opening =
          std::string("\r\n@BEGIN ") + word + "\r\nHANDLE=" + std::to_string(object->GetHandle()) + "\r\n";
      EXPECT_NE(std::string::npos, firstText.find(opening)) << word;
    }
  ASSERT_TRUE(LoadGpdFile(gpd.c_str()));
  ASSERT_TRUE(SaveGpdFile(gpdSecond.c_str()));
  ASSERT_TRUE(LoadGpdFile(gpdSecond.c_str()));
  ASSERT_TRUE(SaveGpdFile(gpdThird.c_str()));
  const std::vector<unsigned char> bytes = FileBytes(gpdSecond), bytesAgain = FileBytes(gpdThird);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string(bytesAgain.begin(), bytesAgain.end())) << "GPD file";
}

// Absurd numbers where a project keeps them outside its objects: the drawing limits, the unit weight of concrete
// and a node's position, which its members may not agree with. A file that opens saves to bytes that open and save
// again to the same bytes; a node beyond the reach of the objects' numbers is refused as their records are, and a
// weight outside its field's range as the settings are.
TEST_F(HostileNumbers, AbsurdLimitsAndNodesAreRefusedOrSaveAgainToTheSameBytes) {
  const std::vector<CDrawObject*> objects = MakeEveryKind();
  ASSERT_GE(objects.size(), 25u);
  CNode* node = nullptr;
  ForEach<CNode>(Plan()->GetNodeTable(), [&](CNode* each) { node = node ? node : each; });
  ASSERT_NE(nullptr, node);
  // Each field takes a number found nowhere else in the file, which then marks its place.
  double* const fields[] = {&g_objectSettings->m_drafting.m_limits[0], &g_objectSettings->m_drafting.m_limits[3],
                            &g_designSettings->m_project.m_concreteWeight};
  const char* const names[] = {"the first drawing limit", "the last drawing limit", "the weight", "a node's x",
                               "a node's y"};
  double marks[5] = {};
  // The weight's within the range of its field, so that the other cases open.
  for (size_t i = 0; i < 3; ++i) *fields[i] = marks[i] = i == 2 ? 2.71828125 : 2718.28125 + static_cast<double>(i);
  marks[3] = node->GetX() + 1.0 / 1024;
  marks[4] = node->GetY() + 1.0 / 1024;
  node->SetPosition(marks[3], marks[4]);
  const std::string first = ProgramPath("first.prj"), second = ProgramPath("second.prj"),
                    third = ProgramPath("third.prj"), changed = ProgramPath("changed.prj");
  ASSERT_TRUE(project_->Write(first.c_str()));
  const std::vector<unsigned char> bytes = FileBytes(first);
  const double limits[] = {1e300, NAN, -1e7, -3.5, 0.0, 2.4};
  const double nodes[] = {-1e300, NAN, INFINITY, 10000000.5, -3.5, 0.0, 9999999.5};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(names[i]);
    size_t offset = 0;
    for (size_t at = 0; at + 8 <= bytes.size() && !offset; ++at)
      if (std::memcmp(&bytes[at], &marks[i], 8) == 0) offset = at;
    ASSERT_NE(0u, offset);
    for (double value : i < 3 ? std::vector<double>(std::begin(limits), std::end(limits))
                              : std::vector<double>(std::begin(nodes), std::end(nodes))) {
      SCOPED_TRACE(value);
      std::vector<unsigned char> damaged = bytes;
      std::memcpy(&damaged[offset], &value, sizeof value);
      WriteFileBytes(changed, damaged);
      const std::clock_t start = std::clock();
      // As the program opens a project: read with no project open, then open and regenerated with its settings.
      const auto open = [](CProject& opened, const std::string& path) {
        SetOpenProject(nullptr);
        if (!opened.Load(true, path.c_str(), false)) return false;
        SetOpenProject(&opened);
        opened.RedrawAll(true);
        return true;
      };
      {
        CProject opened;
        const bool read = open(opened, changed);
        EXPECT_FALSE(read && i >= 3 && !(std::fabs(value) <= STORED_NUMBER_REACH)) << "a node beyond the reach opened";
        if (read) {
          EXPECT_TRUE(opened.Write(second.c_str()));
        }
        SetOpenProject(project_.get());
        if (!read) {
          // The weight is held to the range of its field as well.
          const bool outside = i == 2 ? !CONCRETE_WEIGHT_RANGE.Holds(value)
                                      : !(std::isfinite(value) && std::fabs(value) <= STORED_NUMBER_REACH);
          EXPECT_TRUE(outside) << "a number within reach refused";
          continue;
        }
      }
      {
        CProject opened;
        const bool read = open(opened, second);
        EXPECT_TRUE(read) << "a saved project the reader refuses";
        if (read) {
          EXPECT_TRUE(opened.Write(third.c_str()));
        }
        SetOpenProject(project_.get());
        if (!read) continue;
      }
      const std::vector<unsigned char> saved = FileBytes(second), again = FileBytes(third);
      size_t differ = 0;
      while (differ < saved.size() && differ < again.size() && saved[differ] == again[differ]) ++differ;
      EXPECT_TRUE(saved == again) << "the saves differ from byte " << differ << " of " << saved.size();
      EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 2.0);
    }
  }
}

// Every number of every kind's GPD block made -3.5 (an end the program may work out again) or 0 (a value a block
// leaves out): a file that opens saves to a file that opens and saves again to the same text, and one refused names
// the size its member's sheet would not take. Each block is read
// with the project's own blocks and the closing one alone, so that a case costs little.
TEST_F(HostileNumbers, EveryGpdNumberOfEveryKindReopensAndSavesAgainToTheSameText) {
  MakeEveryKind();
  const std::string whole = ProgramPath("whole.gpd"), changed = ProgramPath("changed.gpd"),
                    second = ProgramPath("second.gpd"), third = ProgramPath("third.gpd");
  ASSERT_TRUE(SaveGpdFile(whole.c_str()));
  const std::vector<unsigned char> bytes = FileBytes(whole);
  const std::string text(bytes.begin(), bytes.end());
  // The project, storey and window blocks lead; the objects' blocks follow them.
  const std::string windowEnd = "@END WINDOW\r\n";
  const size_t lead = text.find(windowEnd);
  ASSERT_NE(std::string::npos, lead);
  const std::string head = text.substr(0, lead + windowEnd.size());
  // The file's closing block.
  const size_t closing = text.rfind("@BEGIN ");
  const std::string tail = text.substr(closing);
  size_t cases = 0;
  for (size_t begin = head.size(); begin < closing;) {
    const size_t end = text.find("\r\n@END ", begin);
    ASSERT_NE(std::string::npos, end);
    const size_t next = text.find("\r\n", end + 2) + 2;
    const std::string block = text.substr(begin, next - begin);
    SCOPED_TRACE(block.substr(0, block.find("\r\n")));
    for (size_t line = block.find("\r\n") + 2; line < block.size();) {
      const size_t lineEnd = block.find("\r\n", line);
      const size_t equals = block.find('=', line);
      const std::string key = equals < lineEnd ? block.substr(line, equals - line) : "";
      const std::string value = equals < lineEnd ? block.substr(equals + 1, lineEnd - equals - 1) : "";
      if (key != "HANDLE" && !value.empty() && value.find_first_not_of("-+.0123456789e") == std::string::npos)
        for (const char* hostile : {"-3.5", "0"}) {
          SCOPED_TRACE(key + "=" + hostile);
          std::ofstream(changed, std::ios::binary)
              << head << block.substr(0, equals + 1) << hostile << block.substr(lineEnd) << tail;
          ++cases;
          // A size outside what its member's sheet allows refuses the file naming the value; nothing else may. A
          // slab's loads are whole kilograms, of which -3.5 is read as -3.
          const bool whole = key == "LIVELOAD" || key == "EXTRADEADLOAD";
          orv::testing::ExpectMessageBox(
              IDOK, std::string("değeri ") + (whole && std::string(hostile) == "-3.5" ? "-3" : hostile) + ";");
          const bool read = LoadGpdFile(changed.c_str());
          const size_t unanswered = orv::testing::PendingMessageBoxAnswers();
          orv::testing::Headless().Clear();
          if (!read) {
            EXPECT_EQ(unanswered, 0u) << "refused without a word";
            continue;
          }
          ASSERT_TRUE(SaveGpdFile(second.c_str()));
          ASSERT_TRUE(LoadGpdFile(second.c_str())) << "a saved file the reader refuses";
          ASSERT_TRUE(SaveGpdFile(third.c_str()));
          const std::vector<unsigned char> saved = FileBytes(second), again = FileBytes(third);
          size_t differ = 0;
          while (differ < saved.size() && differ < again.size() && saved[differ] == again[differ]) ++differ;
          const std::string savedText(saved.begin(), saved.end()), againText(again.begin(), again.end());
          const size_t from = savedText.rfind('\n', differ) + 1;
          EXPECT_TRUE(saved == again) << "the saves differ: "
                                      << savedText.substr(from, savedText.find('\r', differ) - from) << " then "
                                      << againText.substr(from, againText.find('\r', differ) - from);
        }
      line = lineEnd + 2;
    }
    begin = next;
  }
  EXPECT_GT(cases, 300u);
}
