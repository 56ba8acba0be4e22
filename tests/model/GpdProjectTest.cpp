// Projects through GPD files: a round trip of storeys, counters and objects, files refused before the open project
// changes, the handle counter raised above every handle read, and blocks the reader skips.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "model/GpdProject.h"
#include "model/Story.h"
#include "tests/model/GpdTestKinds.h"
#include "tests/model/ProjectTestFixture.h"

namespace {

using orv::testing::CGpdTestObject;
using orv::testing::GpdTestKinds;
using orv::testing::MessageBoxes;
using orv::testing::ProjectTest;
using orv::testing::ScriptMessageBoxAnswer;

class GpdProject : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    // The tests start from an open project with one storey and one line, so a load must either
    // replace that content completely or leave it alone.
    m_project = std::make_unique<CProject>();
    m_project->InitNew("Açık Proje");
    SetOpenProject(m_project.get());
    m_kept = AddTestObject(Plan(*m_project, 0), KIND_LINE, 0, {{1, 2}, {3, 4}});
  }
  // The project's windows go while the shell's windows are still registered.
  void TearDown() override {
    m_project.reset();
    ProjectTest::TearDown();
  }

  // Storeys are numbered from the top down, so index 0 is the highest one and the ground storey
  // comes last.
  static CDrawingWnd* Plan(const CProject& project, int32_t index) {
    return static_cast<CDrawingWnd*>(project.GetStory(index)->GetWindow());
  }

  static CGpdTestObject* AddTestObject(CDrawingWnd* window, int32_t kind, int32_t subtype,
                                       std::initializer_list<Point2D> points) {
    auto* object = new CGpdTestObject(window, kind, subtype, static_cast<int32_t>(points.size()));
    int32_t i = 0;
    for (const Point2D& p : points) object->SetNodeXY(i++, p.x, p.y);
    // The handle is set before the object joins the window's table, where Find later looks it up
    // by that number.
    object->AssignHandle();
    window->GetObjectTable()->Add(object);
    return object;
  }

  static CGpdTestObject* Find(const CProject& project, int32_t storey, int32_t handle) {
    return static_cast<CGpdTestObject*>(Plan(project, storey)->FindObject(handle));
  }

  std::string WriteText(const char* name, const std::string& text) const {
    const std::string path = ProgramPath(name);
    // Binary mode keeps the bytes as given, so the bare line feeds and the cut-off endings of the
    // test texts reach the reader unchanged.
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
  }

  // The open project is the one made in SetUp, with its one storey and one object.
  void ExpectOpenProjectUnchanged() const {
    EXPECT_STREQ(m_project->m_name, "Açık Proje");
    ASSERT_EQ(m_project->GetStoryCount(), 1);
    EXPECT_STREQ(m_project->GetStory(0)->m_name, "ZEMİN KAT");
    // The pointer itself is compared: an equal object rebuilt after a refused load would not do.
    EXPECT_EQ(Plan(*m_project, 0)->FindObject(m_kept->m_handle), m_kept);
    // The counter must stand where the one object of SetUp left it, so a refused load may not use
    // up handles.
    EXPECT_EQ(m_project->m_nextHandle, 2);
  }

  GpdTestKinds m_kinds;
  std::unique_ptr<CProject> m_project;
  // A plain pointer to an object in the project's window. A successful load replaces the window's
  // objects, so it is of use only until then.
  CGpdTestObject* m_kept = nullptr;
};

// A sound file of two storeys: the top one holds a raft slab, the ground one a line and a panel.
const std::string kSoundFile =
    "GPD2\n"
    "@BEGIN PROJECT\nPROJECT_NAME=Dosyadaki Proje\nSTORY_COUNT=2\nBASE_STORY=1\nNEXT_HANDLE=9\n@END PROJECT\n"
    "@BEGIN STORY\nSTORY_NAME=1. KAT\nSTORY_NUMBER=1\nELEVATION=3\nHEIGHT=2.8\n@END STORY\n"
    "@BEGIN WINDOW\nSLAB_COUNTER=4\n@END WINDOW\n"
    "@BEGIN FOUNDSLAB\nHANDLE=5\nTYPE=2\n@END FOUNDSLAB\n"
    "@BEGIN DUMMY\n@END DUMMY\n"
    "@BEGIN STORY\nSTORY_NAME=ZEMİN KAT\nHEIGHT=3\n@END STORY\n"
    "@BEGIN WINDOW\n@END WINDOW\n"
    "@BEGIN LINE\nHANDLE=7\nPCOUNT=2\nX1=5\n@END LINE\n"
    "@BEGIN PANEL\nHANDLE=8\nSUBTYPE=17\n@END PANEL\n"
    "@BEGIN DUMMY\n@END DUMMY\n";

TEST_F(GpdProject, ProjectRoundTripsWithStoreysCountersAndObjects) {
  CProject source;
  source.InitNew("Örnek Proje");
  SetOpenProject(&source);
  // The new storey goes in at index 0, which moves the ground storey to index 1; the base storey
  // expected after loading is therefore 1.
  source.InsertStory(0, true);
  source.GetStory(0)->SetName("1. KAT");
  source.RecomputeElevations();
  // The two windows get different counters with different values, so counters written to the wrong
  // storey or slot cannot compare equal.
  Plan(source, 0)->m_nameCounters[COUNTER_BEAM] = 12;
  Plan(source, 1)->m_nameCounters[COUNTER_FOUNDATION_SLAB] = 3;
  CGpdTestObject* line = AddTestObject(Plan(source, 1), KIND_LINE, 0, {{0, 0}, {10.25, -2}});
  line->SetEntityId("Çizgi ĞÜŞ");
  line->m_own = 2.5;
  line->SetOptionFlags(OPTION_PLASTER, true);
  CGpdTestObject* panel = AddTestObject(Plan(source, 1), KIND_BEAM, KIND_PANEL, {{0, 0}, {5, 0}});
  // The link is made from both ends, because children and parents are kept in separate lists and
  // each list is compared after loading.
  panel->AddChild(line);
  line->LinkParent(panel, false);
  CGpdTestObject* raft = AddTestObject(Plan(source, 0), KIND_SLAB, 2, {{0, 0}, {4, 0}, {4, 4}});
  CGpdTestObject* slab = AddTestObject(Plan(source, 0), KIND_SLAB, 0, {{1, 1}});
  CGpdTestObject* beam = AddTestObject(Plan(source, 0), KIND_BEAM, KIND_BEAM, {{1, 1}, {2, 2}});
  AddTestObject(Plan(source, 0), KIND_HATCH, 0, {{9, 9}});  // a kind the format leaves out
  const std::string path = ProgramPath("model.gpd");
  // Saving takes no project argument: it writes the open one, which is why source was made the
  // open project above.
  ASSERT_TRUE(SaveGpdFile(path.c_str()));

  // Loading fills the open project as well. Switching first keeps source untouched, as the
  // reference for the comparisons below.
  SetOpenProject(m_project.get());
  ASSERT_TRUE(LoadGpdFile(path.c_str()));
  EXPECT_STREQ(m_project->m_name, "Örnek Proje");
  ASSERT_EQ(m_project->GetStoryCount(), 2);
  EXPECT_EQ(m_project->m_baseStory, 1);
  // The hatch took the last handle but is not in the file, so equal counters show that the number
  // was read from the file and not rebuilt from the objects present.
  EXPECT_EQ(m_project->m_nextHandle, source.m_nextHandle);
  for (int32_t i = 0; i < 2; ++i) {
    const CStory* from = source.GetStory(i);
    const CStory* to = m_project->GetStory(i);
    EXPECT_STREQ(to->m_name, from->m_name);
    EXPECT_EQ(to->m_number, from->m_number);
    EXPECT_DOUBLE_EQ(to->m_elevation, from->m_elevation);
    EXPECT_DOUBLE_EQ(to->m_height, from->m_height);
    EXPECT_EQ(Plan(*m_project, i)->m_nameCounters, Plan(source, i)->m_nameCounters);
    EXPECT_TRUE(Plan(*m_project, i)->IsOpen());
    EXPECT_STREQ(Plan(*m_project, i)->GetTitle(), from->m_name);
  }
  EXPECT_EQ(Plan(*m_project, 0)->GetObjectTable()->GetCount(), 3);  // the hatch is left out
  EXPECT_EQ(Plan(*m_project, 1)->GetObjectTable()->GetCount(), 2);

  struct Case {
    int32_t storey;
    const CGpdTestObject* written;
    int32_t kind;
    int32_t subtype;
  };
  const Case cases[] = {{1, line, KIND_LINE, 0},
                        {1, panel, KIND_BEAM, KIND_PANEL},
                        {0, raft, KIND_SLAB, 2},
                        {0, slab, KIND_SLAB, 0},
                        {0, beam, KIND_BEAM, KIND_BEAM}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written->m_handle);
    // Lookup by the original handle works only if handles survive the trip; the links between
    // objects refer to them too.
    const CGpdTestObject* read = Find(*m_project, c.storey, c.written->m_handle);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetKind(), c.kind);
    EXPECT_EQ(read->GetSubtype(), c.subtype);
    EXPECT_STREQ(read->m_entityId, c.written->m_entityId);
    EXPECT_EQ(read->m_optionFlags, c.written->m_optionFlags);
    // Coordinates are compared exactly, since the text keeps enough digits for each double to come
    // back the same.
    EXPECT_EQ(read->m_x, c.written->m_x);
    EXPECT_EQ(read->m_y, c.written->m_y);
    EXPECT_EQ(read->m_own, c.written->m_own);
    EXPECT_EQ(read->m_children, c.written->m_children);
    EXPECT_EQ(read->m_parents, c.written->m_parents);
    // Beams and lines connect once they stand in their window; slabs do nothing.
    EXPECT_EQ(read->m_connects, c.kind == KIND_SLAB ? 0 : 1);
  }

  // The file holds the raft slab and the panel under their own words.
  FILE* file = std::fopen(path.c_str(), "rb");
  std::string text(4096, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  // A search from the right limited to position 0 matches only at the very start, so the format
  // word must be the first thing in the file.
  EXPECT_EQ(text.rfind("GPD2\r\n", 0), 0u);
  EXPECT_NE(text.find("@BEGIN FOUNDSLAB\r\n"), std::string::npos);
  EXPECT_NE(text.find("@BEGIN PANEL\r\n"), std::string::npos);
  SetOpenProject(m_project.get());
}

TEST_F(GpdProject, ASoundFileIsReadIntoTheOpenProject) {
  const std::string path = WriteText("sound.gpd", kSoundFile);
  EXPECT_TRUE(CheckGpdFile(path.c_str(), false));
  ASSERT_TRUE(LoadGpdFile(path.c_str()));
  ASSERT_EQ(m_project->GetStoryCount(), 2);
  EXPECT_STREQ(m_project->m_name, "Dosyadaki Proje");
  EXPECT_STREQ(m_project->GetStory(1)->m_name, "ZEMİN KAT");
  // The ground storey has no ELEVATION line, and an absent number reads as 0.
  EXPECT_DOUBLE_EQ(m_project->GetStory(1)->m_elevation, 0.0);
  EXPECT_DOUBLE_EQ(m_project->GetStory(0)->m_height, 2.8);
  EXPECT_EQ(Plan(*m_project, 0)->m_nameCounters[COUNTER_SLAB], 4);
  const CGpdTestObject* raft = Find(*m_project, 0, 5);
  ASSERT_NE(raft, nullptr);
  EXPECT_EQ(raft->GetKind(), KIND_SLAB);
  EXPECT_EQ(raft->GetSubtype(), 2);
  const CGpdTestObject* panel = Find(*m_project, 1, 8);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetKind(), KIND_BEAM);
  EXPECT_EQ(panel->GetSubtype(), KIND_PANEL);
  // Nodes are numbered from 0, so X1 belongs to the second of the two points; the coordinates not
  // given are zero.
  EXPECT_EQ(Find(*m_project, 1, 7)->m_x[1], 5.0);
  EXPECT_EQ(m_project->m_nextHandle, 9);
}

TEST_F(GpdProject, RefusedFilesLeaveTheOpenProjectAsItWas) {
  // Only the first match is replaced. If the text sought is not there, replace throws
  // out_of_range, so a case cannot pass by testing the sound file unchanged.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return text.replace(at, from.size(), to);
  };
  // A DUMMY block closes each storey's section. Cutting at the last one leaves only whole blocks,
  // so the refusal has to come from the missing section end and not from a torn line.
  const size_t lastDummy = kSoundFile.rfind("@BEGIN DUMMY");
  struct Case {
    const char* name;
    std::string text;
  };
  // The cases go from the format word through cut files to counts that do not fit. The base storey
  // counts from 0, so with two storeys 1 is the last valid index and 2 is refused.
  const Case cases[] = {
      {"empty", ""},
      {"blank after the word", replaced(kSoundFile, "GPD2\n", "GPD2 \n")},
      {"lower case", replaced(kSoundFile, "GPD2\n", "gpd2\n")},
      {"older word", replaced(kSoundFile, "GPD2\n", "GPD1\n")},
      {"cut inside the project block", kSoundFile.substr(0, kSoundFile.find("NEXT_HANDLE"))},
      {"cut inside an object block", kSoundFile.substr(0, kSoundFile.find("X1=5"))},
      {"cut before the last end block", kSoundFile.substr(0, lastDummy)},
      {"one storey section missing", replaced(kSoundFile, "STORY_COUNT=2", "STORY_COUNT=3")},
      {"no storeys", replaced(kSoundFile, "STORY_COUNT=2", "STORY_COUNT=0")},
      {"negative storey count", replaced(kSoundFile, "STORY_COUNT=2", "STORY_COUNT=-2")},
      {"storey count absent", replaced(kSoundFile, "STORY_COUNT=2\n", "")},
      {"base storey beyond the storeys", replaced(kSoundFile, "BASE_STORY=1", "BASE_STORY=2")},
      {"negative base storey", replaced(kSoundFile, "BASE_STORY=1", "BASE_STORY=-1")},
      // A counter that leaves no room for the next object, or a handle that would push it there.
      {"handle counter at its end", replaced(kSoundFile, "NEXT_HANDLE=9", "NEXT_HANDLE=2147483647")},
      {"handle counter beyond the handle limit", replaced(kSoundFile, "NEXT_HANDLE=9", "NEXT_HANDLE=1073741824")},
      {"negative handle counter", replaced(kSoundFile, "NEXT_HANDLE=9", "NEXT_HANDLE=-9")},
      {"handle at its end", replaced(kSoundFile, "HANDLE=7", "HANDLE=2147483647")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteText("refused.gpd", c.text);
    EXPECT_FALSE(CheckGpdFile(path.c_str(), false));
    // The count is taken after the check, so the one new box below comes from LoadGpdFile.
    const size_t shown = MessageBoxes().size();
    // The answer is queued before the call that shows the box.
    ScriptMessageBoxAnswer(IDOK);
    EXPECT_FALSE(LoadGpdFile(path.c_str()));
    ASSERT_EQ(MessageBoxes().size(), shown + 1);
    EXPECT_EQ(MessageBoxes().back().text, "Dosya " + path + "\ntanınamayan bir formatta, okunamıyor.");
    // Checked after each case, so a change is reported under the name of the file that caused it.
    ExpectOpenProjectUnchanged();
  }
}

TEST_F(GpdProject, AnObjectNumberNoDrawingCouldShowRefusesTheFileNamingItsRecordAndLeavesTheOpenProject) {
  // The layout is sound, so the check passes; the reading meets the number and refuses the whole file, naming the
  // storey, the record's kind and its handle.
  for (const char* x : {"X1=1e300", "X1=nan", "X1=-inf", "X1=10000001"}) {
    // The first three are huge or not finite, but 10000001 is an ordinary number that a double
    // holds exactly. Its refusal shows that a range is enforced and not just finiteness.
    SCOPED_TRACE(x);
    std::string text = kSoundFile;
    text.replace(text.find("X1=5"), 4, x);
    const std::string path = WriteText("number.gpd", text);
    EXPECT_TRUE(CheckGpdFile(path.c_str(), false));
    const size_t shown = MessageBoxes().size();
    ScriptMessageBoxAnswer(IDOK);
    EXPECT_FALSE(LoadGpdFile(path.c_str()));
    ASSERT_EQ(MessageBoxes().size(), shown + 1);
    EXPECT_EQ(MessageBoxes().back().text,
              "Dosya " + path + "\nbozuk: \"ZEMİN KAT\" katındaki 7 numaralı Çizgi kaydı geçersiz, açılmadı.");
    // The top storey and its slab stand before the bad record in the file, so whatever was read of
    // them must not have reached the open project.
    ExpectOpenProjectUnchanged();
  }
}

TEST_F(GpdProject, TheHandleCounterEndsAboveEveryHandleRead) {
  struct Case {
    const char* name;
    std::string nextHandleLine;
  };
  // The highest handle in the file is 8, so each case must end at 8 + 1 = 9. A counter of 8 is too
  // low as well, because it would hand out the panel's number again.
  const Case cases[] = {{"absent", ""}, {"too low", "NEXT_HANDLE=3\n"}, {"equal to a handle", "NEXT_HANDLE=8\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = kSoundFile;
    text.replace(text.find("NEXT_HANDLE=9\n"), 14, c.nextHandleLine);
    const std::string path = WriteText("handles.gpd", text);
    ASSERT_TRUE(LoadGpdFile(path.c_str()));
    EXPECT_EQ(m_project->m_nextHandle, 9);
  }
}

TEST_F(GpdProject, ObjectsWithoutAUsableHandleTakeFreshOnes) {
  std::string text = kSoundFile;
  text.replace(text.find("HANDLE=8"), 8, "HANDLE=7");  // the panel repeats the line's handle
  text.replace(text.find("HANDLE=5"), 8, "HANDLE=-4");
  const std::string path = WriteText("duplicates.gpd", text);
  ASSERT_TRUE(LoadGpdFile(path.c_str()));
  // The object read first keeps the disputed handle; the later one has to give way.
  EXPECT_EQ(Find(*m_project, 1, 7)->GetKind(), KIND_LINE);
  EXPECT_EQ(Plan(*m_project, 0)->GetObjectTable()->GetCount(), 1);
  // Both objects are still in the table: a repeated handle costs an object its number, not its
  // place in the drawing.
  EXPECT_EQ(Plan(*m_project, 1)->GetObjectTable()->GetCount(), 2);
  // The counter went to 9 (the file's word); the two fresh handles follow it.
  EXPECT_EQ(m_project->m_nextHandle, 11);
  // Fresh handles follow the order of the file: the slab of the first storey takes 9, then the
  // panel takes 10, which leaves the counter at 11.
  EXPECT_EQ(Find(*m_project, 0, 9)->GetSubtype(), 2);
  EXPECT_EQ(Find(*m_project, 1, 10)->GetSubtype(), KIND_PANEL);
}

TEST_F(GpdProject, UnknownBlocksAndKindsWithoutAReaderAreSkipped) {
  std::string text = kSoundFile;
  // Three ways to be skipped: two typed blocks that produce no object, and a block with no @BEGIN
  // whose type is empty. All three carry handles above the file's NEXT_HANDLE of 9.
  const std::string extra =
      "@BEGIN DIMENSION\nHANDLE=20\n@END DIMENSION\n"
      "@BEGIN ROOF\nHANDLE=21\n@END ROOF\n"
      "HANDLE=22\n@END\n";
  text.insert(text.find("@BEGIN LINE"), extra);
  const std::string path = WriteText("skipped.gpd", text);
  ASSERT_TRUE(LoadGpdFile(path.c_str()));
  EXPECT_EQ(Plan(*m_project, 1)->GetObjectTable()->GetCount(), 2);
  EXPECT_EQ(Find(*m_project, 1, 20), nullptr);
  // Skipped blocks still count for the handles the project must not hand out again.
  EXPECT_EQ(m_project->m_nextHandle, 23);
}

TEST_F(GpdProject, TheFactoryReadsEveryWordTheWritersWrite) {
  for (int32_t kind = 0; kind < KIND_COUNT; ++kind) {
    LPCSTR word = GetKindGpdWord(kind);
    // Some kinds, such as the hatch, have no word in the format and are left out when saving, so
    // there is nothing to look up for them.
    if (!word) continue;
    SCOPED_TRACE(word);
    const GpdWordInfo* info = FindGpdWord(word);
    ASSERT_NE(info, nullptr);
    // The effective kind is what leads back to the writer's kind. The plain kind would not do: a
    // panel is built as KIND_BEAM with KIND_PANEL as its subtype.
    EXPECT_EQ(info->effectiveKind, kind);
  }
  EXPECT_EQ(FindGpdWord("FOUNDSLAB")->kind, KIND_SLAB);
  EXPECT_EQ(FindGpdWord("PANEL")->kind, KIND_BEAM);
  EXPECT_EQ(FindGpdWord("PANEL")->subtype, KIND_PANEL);
  // Words match by exact case, like the format word at the head of the file.
  EXPECT_EQ(FindGpdWord("foundslab"), nullptr);
}

TEST_F(GpdProject, CeilingModeTitlesTheStoreysByTheirCeilingLevel) {
  // The mode is set before loading and has to survive it, because the titles made during the load
  // depend on it.
  m_project->m_workingMode = WORKING_MODE_CEILING;
  const std::string path = WriteText("ceiling.gpd", kSoundFile);
  ASSERT_TRUE(LoadGpdFile(path.c_str()));
  // The level is the storey's elevation plus its height, 3 + 2.8 = 5.80, shown with two decimals.
  // In the round trip above the title is just the storey's name.
  EXPECT_STREQ(Plan(*m_project, 0)->GetTitle(), "1. KAT TAVANI,  5.80 KOTU");
}

}  // namespace
