// The project file: a whole project written and read back byte for byte, its layout, damaged files refused without
// a half-loaded project, saves that never lose the previous file, and the backup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <regex>
#include <string>

#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/SettingsRecord.h"
#include "model/Story.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/FileTargets.h"
#include "platform/testing/SourceTree.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/model/ProjectTestFixture.h"

namespace {

using orv::testing::FileBytes;
using orv::testing::FileSizeLimit;
using orv::testing::FolderEntries;
using orv::testing::kTestKindA;
using orv::testing::kTestKindB;
using orv::testing::MessageBoxes;
using orv::testing::ProjectTest;
using orv::testing::ScriptMessageBoxAnswer;
using orv::testing::WriteFileBytes;
using Bytes = std::vector<unsigned char>;

constexpr size_t kHeaderBytes = sizeof ORV_PROJECT_FILE_HEADER;  // with its NUL
constexpr size_t kSettingsBytes = 11664 + 2048 + 4008;

class ProjectFile : public ProjectTest {
 protected:
  std::string Path(const char* name) const { return ProgramPath(name); }

  // Three storeys, a free window, a section, modal results, quake rows, a layer of its own and objects of two test
  // kinds in several windows.
  void BuildProject(CProject& project) {
    project.InitNew("Örnek Proje");
    SetOpenProject(&project);  // the free window takes its handles from the open project
    project.InsertStory(0, true);
    project.InsertStory(2, true);
    project.GetStory(0)->SetName("1. KAT");
    project.GetStory(2)->SetName("BODRUM");
    project.GetStory(2)->m_height = 3.5;
    project.RecomputeElevations();
    std::strcpy(project.m_texts[0], "İstanbul");
    std::strcpy(project.m_texts[6], "Konut");
    project.m_areas = {120.5, 80.25, 361.0};
    project.m_storeyCounts = {3, 2};
    project.m_analysisMode = 2;
    project.m_analysisDone = {1, 0, 1};
    project.m_nextSectionNumber = 4;
    project.m_modalX.SetRowCount(2);
    project.m_modalX.At(1, 4) = 0.125;
    project.GetStory(1)->m_quakeX.SetRowCount(3);
    project.GetStory(1)->m_quakeX.At(2, 6) = 9.75;
    project.GetStory(1)->m_quakeX.m_values = {1.5, 2.5};
    project.GetStory(0)->m_irregularity = {1, 0, 1, 0, 0, 1};
    auto section = std::make_unique<CSectionDef>();
    section->points = {{0, 0}, {5, 1}};
    section->settings.fill(7);
    project.m_sections.push_back(std::move(section));

    auto* plan = static_cast<CDrawingWnd*>(project.GetStory(1)->GetWindow());
    plan->GetLayerTable()->AddLayer("Benim Katmanım");
    auto* line = AddObject(plan, kTestKindA, {{0, 0}, {10, 0}}, 11);
    auto* text = AddObject(plan, kTestKindB, {{2, 3}}, 12);
    line->AddNode(plan->FindOrCreateNode(0, 0), true);
    line->AddNode(plan->FindOrCreateNode(10, 0), true);
    text->AddNode(plan->FindOrCreateNode(10, 0), true);
    line->AddChild(text);
    plan->m_nameCounters[COUNTER_BEAM] = 17;
    plan->m_gridSnap = 1;
    AddObject(static_cast<CDrawingWnd*>(project.GetStory(0)->GetWindow()), kTestKindA, {{1, 1}, {4, 5}}, 13);

    auto* free = new CDrawingWnd(nullptr, WINDOW_KIND_FREE, "Kolon Açılımı");
    project.AddFreeWindow(free);
    AddObject(free, kTestKindB, {{-3, 2}}, 14);
  }

  std::string SaveBuilt() {
    CProject project;
    BuildProject(project);
    const std::string path = Path("ornek.prj");
    EXPECT_TRUE(project.Write(path.c_str()));
    return path;
  }

  // The object settings, design settings, pen widths and layer table as they stand, to see that a refused file
  // changed none of them.
  Bytes GlobalState() const {
    Bytes state = WriteSettingsImage(*g_objectSettings);
    const Bytes design = WriteSettingsImage(*g_designSettings);
    state.insert(state.end(), design.begin(), design.end());
    for (double width : g_penWidths) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(&width);
      state.insert(state.end(), bytes, bytes + 8);
    }
    state.push_back(static_cast<unsigned char>(g_layerTable->GetCount()));
    return state;
  }

  // Reads the file expecting it refused with message 22940 naming the path, or with 22941 for a file that reads to
  // its end but brings damaged settings.
  void ExpectRefused(const std::string& path, bool damagedSettings = false) {
    ExpectRefusedWith(path, damagedSettings ? "\nbozuk: ayar değerleri geçersiz, açılmadı."
                                            : "\ntanınamayan bir formatta, okunamıyor.");
  }

  // The same with the message's text behind the path.
  void ExpectRefusedWith(const std::string& path, const std::string& message) { EXPECT_EQ(RefusalOf(path), message); }

  // Reads the file expecting it refused, the program's settings and layers left as they were, and gives the
  // message's text behind the path.
  std::string RefusalOf(const std::string& path) {
    const Bytes before = GlobalState();
    const size_t shown = MessageBoxes().size();
    ScriptMessageBoxAnswer(IDOK);
    CProject project(true, path.c_str());
    EXPECT_EQ(project.GetStoryCount(), 0);
    EXPECT_EQ(project.GetWindowCount(), 0);
    EXPECT_TRUE(project.m_sections.empty());
    EXPECT_STREQ(project.m_name, "");
    EXPECT_EQ(project.m_nextHandle, 1);
    EXPECT_EQ(project.m_modalX.GetRowCount(), 0);
    EXPECT_EQ(GlobalState(), before);
    if (MessageBoxes().size() != shown + 1) {
      ADD_FAILURE() << "no message, or more than one";
      return "";
    }
    const std::string text = MessageBoxes().back().text, start = "Dosya " + path;
    EXPECT_EQ(text.compare(0, start.size(), start), 0) << text;
    return text.substr(std::min(start.size(), text.size()));
  }
};

void PutInt(Bytes& bytes, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
}

int32_t GetInt(const Bytes& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
  return static_cast<int32_t>(value);
}

// Where items 6 on begin: after the header, the three raw blocks and the global layer table.
size_t BodyOffset(const std::string& path) {
  CBinaryFile stream(path.c_str(), ORV_FILE_READ, ORV_PROJECT_FILE_HEADER, false);
  stream.Skip(static_cast<int32_t>(kSettingsBytes));
  CLayerTable layers(stream);
  return static_cast<size_t>(FileBytes(path).size() - stream.GetRemaining());
}

// Round trip

TEST_F(ProjectFile, WholeProjectReadsBackAndSavesToTheSameBytes) {
  const std::string first = SaveBuilt();
  CProject loaded(true, first.c_str());
  ASSERT_EQ(loaded.GetStoryCount(), 3);
  EXPECT_STREQ(loaded.m_name, "Örnek Proje");
  EXPECT_STREQ(loaded.m_path, first.c_str());
  EXPECT_EQ(loaded.m_baseStory, 1);
  EXPECT_EQ(loaded.m_nextHandle, 5);
  EXPECT_STREQ(loaded.GetStory(2)->m_name, "BODRUM");
  EXPECT_DOUBLE_EQ(loaded.GetStory(0)->m_elevation, 2.8);
  EXPECT_DOUBLE_EQ(loaded.GetStory(1)->m_quakeX.At(2, 6), 9.75);
  EXPECT_DOUBLE_EQ(loaded.m_modalX.At(1, 4), 0.125);
  ASSERT_EQ(loaded.m_sections.size(), 1u);
  EXPECT_EQ(loaded.m_sections[0]->points.size(), 2u);
  ASSERT_EQ(loaded.GetFreeWindowCount(), 1);
  auto* free = static_cast<CDrawingWnd*>(loaded.GetFreeWindow(0));
  EXPECT_STREQ(free->GetTitle(), "Kolon Açılımı");
  EXPECT_EQ(free->GetChildKind(), 1);
  auto* plan = static_cast<CDrawingWnd*>(loaded.GetStory(1)->GetWindow());
  EXPECT_EQ(plan->GetOwnerStory(), loaded.GetStory(1));
  EXPECT_EQ(plan->GetChildKind(), 0);
  EXPECT_EQ(plan->m_nameCounters[COUNTER_BEAM], 17);
  EXPECT_EQ(plan->m_gridSnap, 1);
  EXPECT_NE(plan->GetLayerTable()->FindByName("Benim Katmanım", false), nullptr);
  ASSERT_EQ(plan->GetObjectTable()->GetCount(), 2);
  ASSERT_EQ(plan->GetNodeTable()->GetCount(), 2);
  EXPECT_EQ(loaded.m_nextNodeId, 3);
  EXPECT_EQ(plan->FindNodeAt(10, 0)->GetMemberCount(NodeListOfKind(kTestKindA)), 2);
  auto* object = static_cast<orv::testing::CTestObject*>(plan->FindObject(1));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->m_own, 11);
  EXPECT_EQ(object->GetWindow(), plan);
  EXPECT_EQ(loaded.FindObjectByHandle(3)->GetWindow(), loaded.GetStory(0)->GetWindow());

  const std::string second = Path("ikinci.prj");
  ASSERT_TRUE(loaded.Write(second.c_str()));
  EXPECT_EQ(FileBytes(second), FileBytes(first));
}

TEST_F(ProjectFile, AProjectIsReadUnderItsOwnSettingsWhateverTheProgramHeld) {
  // A concrete unit weight of 2.4 and a drawing limit of -1, which the program's defaults do not hold.
  g_designSettings->m_project.m_concreteWeight = 2.4;
  g_objectSettings->m_drafting.m_limits[0] = -1;
  const std::string path = SaveBuilt();
  // Read and saved again while another project is open, so that its windows regenerate as they are read: once
  // with the program holding the file's own settings, once with its defaults. The two saves are the same file.
  const auto readAndSave = [&](const char* name) {
    CProject open;
    open.InitNew("Açık");
    SetOpenProject(&open);
    CProject loaded(true, path.c_str());
    EXPECT_EQ(loaded.GetStoryCount(), 3);
    EXPECT_EQ(g_designSettings->m_project.m_concreteWeight, 2.4);
    EXPECT_EQ(g_objectSettings->m_drafting.m_limits[0], -1);
    EXPECT_TRUE(loaded.Write(Path(name).c_str()));
    SetOpenProject(nullptr);
    return FileBytes(Path(name));
  };
  const Bytes underItsOwn = readAndSave("kendi.prj");
  *g_designSettings = CDesignSettings();
  *g_objectSettings = CObjectSettings();
  EXPECT_EQ(readAndSave("varsayilan.prj"), underItsOwn);
  // A file refused in its body leaves the program's settings as they were before it was read.
  *g_designSettings = CDesignSettings();
  *g_objectSettings = CObjectSettings();
  Bytes cut = FileBytes(path);
  cut.resize(cut.size() - 40);
  WriteFileBytes(Path("kisa.prj"), cut);
  ExpectRefused(Path("kisa.prj"));
  EXPECT_EQ(g_designSettings->m_project.m_concreteWeight, CDesignSettings().m_project.m_concreteWeight);
  EXPECT_EQ(g_objectSettings->m_drafting.m_limits[0], CObjectSettings().m_drafting.m_limits[0]);
}

// Link repair

// Where the link-repair word of the window with the kind and title stands: right after its kind and its title.
size_t LinkRepairWordAt(const Bytes& bytes, int32_t kind, const char* title) {
  Bytes pattern(4);
  for (int i = 0; i < 4; ++i) pattern[i] = static_cast<unsigned char>(static_cast<uint32_t>(kind) >> (8 * i));
  const int32_t length = static_cast<int32_t>(std::strlen(title) + 1);
  pattern.push_back(0);
  for (int i = 0; i < 4; ++i) pattern.push_back(static_cast<unsigned char>(static_cast<uint32_t>(length) >> (8 * i)));
  pattern.insert(pattern.end(), title, title + length);
  const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  EXPECT_NE(found, bytes.end()) << title;
  return found == bytes.end() ? 0 : static_cast<size_t>(found - bytes.begin()) + pattern.size();
}

class ProjectLinks : public ProjectFile {
 protected:
  // A project of one storey and one free sheet, both with the test objects given by `fill`.
  std::string SaveWithSheet(const char* name, void (*fill)(CDrawingWnd*)) {
    CProject project;
    project.InitNew("Bağlar");
    SetOpenProject(&project);
    auto* sheet = new CDrawingWnd(nullptr, WINDOW_KIND_FREE, "Serbest Pafta");
    project.AddFreeWindow(sheet);
    fill(static_cast<CDrawingWnd*>(project.GetStory(0)->GetWindow()));
    fill(sheet);
    const std::string path = Path(name);
    EXPECT_TRUE(project.Write(path.c_str()));
    SetOpenProject(nullptr);
    return path;
  }
};

TEST_F(ProjectLinks, StoreyAndFreeSheetStoreZeroAndSaveAgainToTheSameBytes) {
  const std::string first = SaveWithSheet("bir.prj", [](CDrawingWnd* window) {
    AddObject(window, kTestKindA, {{0, 0}, {3, 0}}, 1);
  });
  CProject loaded(true, first.c_str());
  ASSERT_EQ(loaded.GetFreeWindowCount(), 1);
  const std::string second = Path("iki.prj");
  ASSERT_TRUE(loaded.Write(second.c_str()));
  for (const std::string& path : {first, second}) {
    SCOPED_TRACE(path);
    const Bytes bytes = FileBytes(path);
    EXPECT_EQ(GetInt(bytes, LinkRepairWordAt(bytes, WINDOW_KIND_PLAN, "ZEMİN KAT")), 0);
    EXPECT_EQ(GetInt(bytes, LinkRepairWordAt(bytes, WINDOW_KIND_FREE, "Serbest Pafta")), 0);
  }
  EXPECT_EQ(FileBytes(second), FileBytes(first));
}

// Both windows name a child that was deleted and a parent twice; read back, both hold only what resolves, once.
TEST_F(ProjectLinks, FreeSheetDropsADeletedChildAndARepeatedParentAsTheStoreyPlanDoes) {
  const std::string path = SaveWithSheet("baglar.prj", [](CDrawingWnd* window) {
    auto* parent = AddObject(window, kTestKindA, {{0, 0}, {3, 0}}, 1);
    auto* child = AddObject(window, kTestKindB, {{1, 0}}, 2);
    auto* gone = AddObject(window, kTestKindB, {{2, 0}}, 3);
    parent->AddChild(child);
    parent->AddChild(gone);
    child->m_parents = {parent->GetHandle(), parent->GetHandle()};
    window->GetObjectTable()->Remove(gone->GetHandle());
    delete gone;
  });
  CProject loaded(true, path.c_str());
  ASSERT_EQ(loaded.GetStoryCount(), 1);
  ASSERT_EQ(loaded.GetFreeWindowCount(), 1);
  auto* plan = static_cast<CDrawingWnd*>(loaded.GetStory(0)->GetWindow());
  auto* sheet = static_cast<CDrawingWnd*>(loaded.GetFreeWindow(0));
  EXPECT_TRUE(sheet->IsFreeDrawing());
  EXPECT_FALSE(plan->IsFreeDrawing());
  for (CDrawingWnd* window : {plan, sheet}) {
    SCOPED_TRACE(window->GetTitle());
    ASSERT_EQ(window->GetObjectTable()->GetCount(), 2);
    const CDrawObject* parent = nullptr;
    const CDrawObject* child = nullptr;
    for (int32_t handle = 1; handle < loaded.m_nextHandle; ++handle)
      if (const CDrawObject* object = window->FindObject(handle))
        (object->GetKind() == kTestKindA ? parent : child) = object;
    ASSERT_TRUE(parent && child);
    EXPECT_EQ(parent->m_children, std::vector<int32_t>{child->GetHandle()});
    EXPECT_EQ(child->m_parents, std::vector<int32_t>{parent->GetHandle()});
  }
}

// Layout

TEST_F(ProjectFile, HeaderSettingsAndProjectFieldsStandInTheirOrder) {
  g_penWidths[3] = 0.25;
  const std::string path = SaveBuilt();
  const Bytes bytes = FileBytes(path);
  const std::string header(reinterpret_cast<const char*>(bytes.data()), kHeaderBytes);
  EXPECT_EQ(header, std::string(ORV_PROJECT_FILE_HEADER, kHeaderBytes));
  EXPECT_EQ(header.substr(0, 36), "ORV BUILDING DESIGNER PROJECT FILE\r\n");
  // Pen width 3 as a little-endian double inside the third raw block.
  double width;
  std::memcpy(&width, &bytes[kHeaderBytes + 11664 + 2048 + 3 * 8], 8);
  EXPECT_EQ(width, 0.25);

  size_t at = BodyOffset(path);
  // Item 6: the name as a counted string, its length counting the NUL.
  EXPECT_EQ(bytes[at], 0);
  const int32_t nameLength = GetInt(bytes, at + 1);
  EXPECT_EQ(nameLength, static_cast<int32_t>(std::strlen("Örnek Proje") + 1));
  at += 5 + static_cast<size_t>(nameLength);
  EXPECT_EQ(GetInt(bytes, at), 1);       // base storey
  EXPECT_EQ(GetInt(bytes, at + 4), 3);   // storey count
  EXPECT_EQ(GetInt(bytes, at + 8), 0);   // working mode
  EXPECT_EQ(GetInt(bytes, at + 12), 5);  // next handle
  EXPECT_EQ(GetInt(bytes, at + 16), 3);  // next node id
}

// Damaged files

TEST_F(ProjectFile, FileCutAtEvery97thByteIsRefusedWhole) {
  const std::string path = SaveBuilt();
  const Bytes whole = FileBytes(path);
  const std::string cut = Path("kesik.prj");
  // A cut within an object's record names the record by its storey or free window and by its handle, or by its place
  // while it has none; a cut elsewhere is a file of no format the program reads.
  const std::regex record(
      "\nbozuk: (\"[^\"]+\" katındaki|[0-9]+\\. serbest çizim penceresindeki) ([0-9]+ numaralı .+|[0-9]+\\. nesnenin "
      "\\(.+\\)) kaydı geçersiz, açılmadı\\.");
  int named = 0;
  for (size_t length = 97; length < whole.size(); length += 97) {
    SCOPED_TRACE(length);
    WriteFileBytes(cut, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
    const std::string message = RefusalOf(cut);
    if (message == "\ntanınamayan bir formatta, okunamıyor.") continue;
    EXPECT_TRUE(std::regex_match(message, record)) << message;
    ++named;
  }
  EXPECT_GT(named, 0);
}

TEST_F(ProjectFile, LyingCountsAndImpossibleValuesAreRefused) {
  const std::string path = SaveBuilt();
  const Bytes whole = FileBytes(path);
  const size_t body = BodyOffset(path);
  const size_t afterName = body + 5 + static_cast<size_t>(GetInt(whole, body + 1));
  const struct {
    const char* name;
    size_t offset;
    int32_t value;
  } cases[] = {
      {"huge storey count", afterName + 4, 0x7fffffff},
      {"no storeys", afterName + 4, 0},
      {"negative storey count", afterName + 4, -3},
      {"base storey below the last", afterName, 3},
      {"negative base storey", afterName, -1},
      {"handle counter at its end", afterName + 12, 0x7fffffff},
      {"handle counter beyond the handle limit", afterName + 12, 1 << 30},
      {"negative handle counter", afterName + 12, -5},
      {"node counter at its end", afterName + 16, 0x7fffffff},
  };
  const std::string bad = Path("bozuk.prj");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = whole;
    PutInt(bytes, c.offset, c.value);
    WriteFileBytes(bad, bytes);
    ExpectRefused(bad);
  }
}

TEST_F(ProjectFile, SettingsNoProgramCouldHaveWrittenAreRefusedWithTheirMessageAndChangeNothing) {
  constexpr double kImportance = 1.2345678;  // a value to find the design settings' field by
  g_designSettings->m_project.m_importance = kImportance;
  const std::string path = SaveBuilt();
  g_designSettings->m_project.m_importance = 1.0;
  const Bytes whole = FileBytes(path);
  Bytes pattern(8);
  std::memcpy(pattern.data(), &kImportance, 8);
  const auto found = std::search(whole.begin() + kHeaderBytes, whole.end(), pattern.begin(), pattern.end());
  ASSERT_NE(found, whole.end());
  const size_t importance = static_cast<size_t>(found - whole.begin());
  const size_t pens = kHeaderBytes + 11664 + 2048;
  const auto putDouble = [](Bytes& bytes, size_t offset, double value) { std::memcpy(&bytes[offset], &value, 8); };
  const double inf = std::numeric_limits<double>::infinity();
  // Offsets in the object settings record: the axis defaults' label radius (0), label font (12: its weight at 16
  // and face name at 40), left end (104), label text colour (76) and label text height (408). (A face name without
  // its end is cut to its field as it is read.)
  const struct {
    const char* name;
    std::function<void(Bytes&)> damage;
    // The message behind the path: a setting its dialog holds to a range is named.
    std::string message = "\nbozuk: ayar değerleri geçersiz, açılmadı.";
  } cases[] = {
      {"a label radius that is no number", [&](Bytes& b) { std::fill_n(&b[kHeaderBytes], 8, 0xFF); }},
      {"an axis end at infinity", [&](Bytes& b) { putDouble(b, kHeaderBytes + 104, inf); }},
      {"a text height of 1e308", [&](Bytes& b) { putDouble(b, kHeaderBytes + 408, 1e308); }},
      {"a colour before the palette", [&](Bytes& b) { PutInt(b, kHeaderBytes + 76, -234); }},
      {"a colour past the palette", [&](Bytes& b) { PutInt(b, kHeaderBytes + 76, 501); }},
      {"a font weight below nothing", [&](Bytes& b) { PutInt(b, kHeaderBytes + 12 + 16, -401); }},
      {"a face name of control characters", [&](Bytes& b) { b[kHeaderBytes + 12 + 28] = 0x07; }},
      {"an importance factor at infinity", [&](Bytes& b) { putDouble(b, importance, -inf); },
       "\nbozuk: ayarlardaki \"Yapı önem katsayısı  (I)\" değeri -inf; 1 ile 2 arasında olmalı, açılmadı."},
      {"a pen width below nothing", [&](Bytes& b) { putDouble(b, pens + 8 * 3, -0.5); }},
      {"a pen width of 1e300", [&](Bytes& b) { putDouble(b, pens, 1e300); }},
      {"300 bytes after the header inverted",
       [&](Bytes& b) {
         for (size_t i = kHeaderBytes; i < kHeaderBytes + 300; ++i) b[i] = static_cast<unsigned char>(~b[i]);
       }},
  };
  const std::string bad = Path("bozuk.prj");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = whole;
    c.damage(bytes);
    WriteFileBytes(bad, bytes);
    ExpectRefusedWith(bad, c.message);
    // Nor is it taken when the project alone is read.
    CProject project;
    EXPECT_FALSE(project.Load(false, bad.c_str(), false));
  }
  // The file as written opens.
  CProject project;
  EXPECT_TRUE(project.Load(true, path.c_str(), false));
  EXPECT_EQ(g_designSettings->m_project.m_importance, kImportance);
}

TEST_F(ProjectFile, SettingsOutsideTheRangesOfTheirDialogsAreRefusedNamingTheSetting) {
  constexpr double kImportance = 1.2345678;  // a value to find the project parameters by
  g_designSettings->m_project.m_importance = kImportance;
  const std::string path = SaveBuilt();
  g_designSettings->m_project.m_importance = 1.0;
  const Bytes whole = FileBytes(path);
  Bytes pattern(8);
  std::memcpy(pattern.data(), &kImportance, 8);
  const auto found = std::search(whole.begin() + kHeaderBytes, whole.end(), pattern.begin(), pattern.end());
  ASSERT_NE(found, whole.end());
  const size_t importance = static_cast<size_t>(found - whole.begin());
  const size_t objects = kHeaderBytes;
  const auto putDouble = [](Bytes& bytes, size_t offset, double value) { std::memcpy(&bytes[offset], &value, 8); };
  const auto named = [](const char* words) { return std::string("\nbozuk: ayarlardaki ") + words + ", açılmadı."; };
  // Offsets in the object settings record: the column defaults start at 416 (their sides at 184 and 192, the
  // circle's vertex count at 420), the beam defaults at 840 (width 0, depth 24), the panel's at 1264 and the tie
  // beam's at 1688; the axis defaults' left label switch is at 95. The earthquake zone follows the importance factor
  // by 24 bytes in the project parameters.
  const struct {
    const char* name;
    std::function<void(Bytes&)> damage;
    std::string message;
  } cases[] = {
      {"a circle of no vertices", [&](Bytes& b) { PutInt(b, objects + 416 + 420, 0); },
       named("\"Daire kolon nokta sayısı\" değeri 0; 10 ile 120 arasında olmalı")},
      {"a circle of a million vertices", [&](Bytes& b) { PutInt(b, objects + 416 + 420, 1000000); },
       named("\"Daire kolon nokta sayısı\" değeri 1000000; 10 ile 120 arasında olmalı")},
      {"a column side below nothing", [&](Bytes& b) { putDouble(b, objects + 416 + 184, -1e7); },
       named("\"Boy X\" değeri -10000000; 0.01 ile 10 arasında olmalı")},
      {"a column side of 1.1e-8", [&](Bytes& b) { putDouble(b, objects + 416 + 192, 1.1e-8); },
       named("\"Boy Y\" değeri 1.1e-08; 0.01 ile 10 arasında olmalı")},
      {"a beam of no width", [&](Bytes& b) { putDouble(b, objects + 840, 0); },
       named("\"Kiriş kalınlığı\" değeri 0; 0.01 ile 10 arasında olmalı")},
      {"a panel 50 m high", [&](Bytes& b) { putDouble(b, objects + 1264 + 24, 50); },
       named("\"Panel yüksekliği\" değeri 50; 0.01 ile 10 arasında olmalı")},
      {"a tie beam of no depth", [&](Bytes& b) { putDouble(b, objects + 1688 + 24, 0); },
       named("\"Bağ kirişi yüksekliği\" değeri 0; 0.01 ile 10 arasında olmalı")},
      {"an importance factor of -1301", [&](Bytes& b) { putDouble(b, importance, -1301); },
       named("\"Yapı önem katsayısı  (I)\" değeri -1301; 1 ile 2 arasında olmalı")},
      {"a behaviour factor of 0", [&](Bytes& b) { putDouble(b, importance + 8, 0); },
       named("\"Taşıyıcı sist. davranış katsayısı    (R)\" değeri 0; 1 ile 10 arasında olmalı")},
      {"an earthquake zone of 9", [&](Bytes& b) { PutInt(b, importance + 24, 9); },
       named("\"Deprem Bölgesi\" değeri 9; 1 ile 4 arasında olmalı")},
      // The unit weights, 24 to 8 bytes before the importance factor; the modes 48 bytes after it.
      {"a concrete unit weight of 0", [&](Bytes& b) { putDouble(b, importance - 24, 0); },
       named("\"Beton birim ağırlığı  (t / m3)\" değeri 0; 1 ile 5 arasında olmalı")},
      {"a soil unit weight of 6", [&](Bytes& b) { putDouble(b, importance - 16, 6); },
       named("\"Toprak birim ağırlığı  (t / m3)\" değeri 6; 1 ile 5 arasında olmalı")},
      {"a wall weight below nothing", [&](Bytes& b) { putDouble(b, importance - 8, -1301); },
       named("\"Ak hesabı için duvar ağırlığı (t / m3)\" değeri -1301; 0 ile 5 arasında olmalı")},
      {"a million modes", [&](Bytes& b) { PutInt(b, importance + 48, 1000000); },
       named("\"Mod sayısı\" değeri 1000000; 1 ile 100 arasında olmalı")},
      // The member sizes the other sheets hold: a strip foundation's stem (its defaults at 5800), a slab's thickness
      // (at 3216), a footing's side (at 6160).
      {"a strip foundation stem of no width", [&](Bytes& b) { putDouble(b, objects + 5800 + 40, 0); },
       named("\"Kalınlık\" değeri 0; 0.01 ile 10 arasında olmalı")},
      {"a slab 20 m thick", [&](Bytes& b) { putDouble(b, objects + 3216 + 8, 20); },
       named("\"Yükseklik\" değeri 20; 0.01 ile 10 arasında olmalı")},
      {"a footing 11 m wide", [&](Bytes& b) { putDouble(b, objects + 6160 + 168, 11); },
       named("\"Boy X\" değeri 11; 0.01 ile 10 arasında olmalı")},
      // A check box's byte names no setting of its own.
      {"a check box holding 7", [&](Bytes& b) { b[objects + 95] = 7; }, "\nbozuk: ayar değerleri geçersiz, açılmadı."},
  };
  const std::string bad = Path("bozuk.prj");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = whole;
    c.damage(bytes);
    WriteFileBytes(bad, bytes);
    ExpectRefusedWith(bad, c.message);
    CProject project;
    EXPECT_FALSE(project.Load(false, bad.c_str(), false));
  }
  CProject project;
  EXPECT_TRUE(project.Load(true, path.c_str(), false));
}

TEST_F(ProjectFile, WholeNumbersAndFlagsOfTheSettingsAreHeldToWhatTheirDialogsAllow) {
  const std::string path = SaveBuilt();
  const Bytes whole = FileBytes(path);
  // The object settings record follows the header, the design settings record follows it; sub-records and fields
  // at their stored offsets.
  const size_t objects = kHeaderBytes, design = objects + 11664;
  const auto named = [](const std::string& words) { return "\nbozuk: ayarlardaki " + words + ", açılmadı."; };
  const std::string unnamed = "\nbozuk: ayar değerleri geçersiz, açılmadı.";
  const struct {
    const char* name;
    size_t offset;
    int32_t value;
    bool byte;  // one byte rather than four
    std::string message;
  } cases[] = {
      {"a column fill pattern before the patterns", objects + 416 + 284, 24999, false,
       named("\"Aktif tarama\" değeri 24999; 25000 ile 25061 arasında olmalı")},
      {"a wall fill pattern past them", objects + 2624 + 76, 25062, false,
       named("\"Aktif tarama\" değeri 25062; 25000 ile 25061 arasında olmalı")},
      {"a beam's combined text at a fifth corner", objects + 840 + 260, 4, false,
       named("\"İsim ve boyut birlikte\" değeri 4; 0 ile 3 arasında olmalı")},
      {"a negative light number", objects + 2112 + 12, -1, false,
       named("\"Kaynak numarası\" değeri -1; 0 ile 2147483647 arasında olmalı")},
      {"negative dimension decimals", objects + 4136 + 156, -2, false,
       named("\"Hane sayısı\" değeri -2; 0 ile 2147483647 arasında olmalı")},
      {"a section mark of 21 decimals", objects + 4392 + 156, 21, false,
       named("\"Virgülden sonraki hane sayısı\" değeri 21; 0 ile 20 arasında olmalı")},
      {"a picture a million pixels wide", objects + 6768 + 124, 1000000, false,
       named("\"Genişlik\" değeri 1000000; 0 ile 10000 arasında olmalı")},
      {"a largest texture of 2^31", objects + 6768 + 532, 31, false,
       named("\"En büyük boyut (2^n)\" değeri 31; 3 ile 12 arasında olmalı")},
      {"balusters of 100000 faces", objects + 9088 + 1932, 100000, false,
       named("\"Korkuluk yüzeyi sayısı\" değeri 100000; 3 ile 360 arasında olmalı")},
      {"node markers 2^31-1 pixels wide", objects + 11048 + 92, 2147483647, false,
       named("\"Yarıçap\" değeri 2147483647; 0 ile 1000 arasında olmalı")},
      {"a primitive line 31 pixels thick", objects + 11048 + 220, 31, false,
       named("\"Çizgi Kalınlığı\" değeri 31; 0 ile 30 arasında olmalı")},
      {"no copies of an array", objects + 11048 + 268, 0, false,
       named("\"Obje sayısı\" değeri 0; 1 ile 2147483647 arasında olmalı")},
      {"a fifth printed area", objects + 11536 + 92, 4, false,
       named("\"Çizim Alanı\" değeri 4; 0 ile 3 arasında olmalı")},
      {"a concrete class of C17", design + 1376, 17, false,
       named("\"Beton Sınıfları\" değeri 17; 14, 16, 20, 25, 30, 35, 40, 45, 50 değerlerinden biri olmalı")},
      {"a steel class of S400", design + 1376 + 28 + 4 * 15, 400, false,
       named("\"Çelik Sınıfları\" değeri 400; 220, 420, 500 değerlerinden biri olmalı")},
      {"a soil class of 6", design + 1376 + 204, 6, false,
       named("\"Yerel Zemin Sınıfı\" değeri 6; 1 ile 5 arasında olmalı")},
      {"member names of five digits", design + 1376 + 296, 5, false,
       named("\"Eleman Numaralama\" değeri 5; 3 ile 4 arasında olmalı")},
      {"a column's greatest stirrup spacing of 0", design + 736 + 28, 0, false,
       named("\"Max etriye aralığı\" değeri 0; 1 ile 2147483647 arasında olmalı")},
      {"a raft's least bar spacing below nothing", design + 656 + 40, -10, false,
       named("\"Donatı min. aralığı\" değeri -10; 0 ile 2147483647 arasında olmalı")},
      {"web bars of 8 mm", design + 72, 8, false, named("\"Gövde çapı\" değeri 8; 10 ile 1000 arasında olmalı")},
      // Values no dialog names: the sections of the strip analysis, a command's direction, a bar row's check box.
      {"strip foundations cut into a million sections", design + 1056 + 80, 1000000, false, unnamed},
      {"an axis direction of 3", objects + 367, 3, true, unnamed},
      {"a bar row flag of 2", design + 77 + 12, 2, true, unnamed},
      {"a report section flag of 255", design + 1880 + 5, 255, true, unnamed},
      {"a take-off detail of 990", design + 2024, 990, false, unnamed},
  };
  const std::string bad = Path("bozuk.prj");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = whole;
    if (c.byte)
      bytes[c.offset] = static_cast<unsigned char>(c.value);
    else
      PutInt(bytes, c.offset, c.value);
    WriteFileBytes(bad, bytes);
    ExpectRefusedWith(bad, c.message);
  }
  // Every value the program itself holds reads back.
  CProject project;
  EXPECT_TRUE(project.Load(true, path.c_str(), false));
}

TEST_F(ProjectFile, TheDesignParametersAreHeldToWhatTheirDialogsAllow) {
  const std::string path = SaveBuilt();
  const Bytes whole = FileBytes(path);
  // The design settings record follows the object settings record; its members' records at their stored offsets
  // (beams 0, tie beams 192, slabs 384, joists 464, rafts 656, columns 736, panels 856, strip foundations 1056,
  // footings 1320).
  const size_t design = kHeaderBytes + 11664;
  const auto named = [](const std::string& words) { return "\nbozuk: ayarlardaki " + words + ", açılmadı."; };
  const std::string positive = " değerinden büyük, en çok 1000000000 olmalı";
  const struct {
    const char* name;
    size_t offset;
    double value;
    std::string message;
  } cases[] = {
      {"a beam's cover below nothing", design + 0, -2.5,
       named("\"Paspayı\" değeri -2.5; 0 ile 1000000000 arasında olmalı")},
      {"a beam's greatest stirrup spacing of 0", design + 40, 0,
       named("\"Etriye max. aralığı\" değeri 0; 0" + positive)},
      {"a tie beam's greatest assembly spacing below nothing", design + 192 + 64, -25,
       named("\"Montaj max. aralığı\" değeri -25; 0" + positive)},
      {"a joist's least tension ratio below nothing", design + 464 + 8, -0.003,
       named("\"Min. açk. çekme purs.\" değeri -0.003; 0 ile 1000000000 arasında olmalı")},
      {"a slab's spacing over its depth below nothing", design + 384 + 48, -1.5,
       named("\"Donatı max aralığı      x*d\" değeri -1.5; 0 ile 1000000000 arasında olmalı")},
      {"a raft's least main ratio beyond any setting", design + 656 + 8, 1e10,
       named("\"Min. asal çekme pursantajı\" değeri 1e+10; 0 ile 1000000000 arasında olmalı")},
      {"a column's least ratio below nothing", design + 736 + 8, -0.01,
       named("\"Min.  pursantaj\" değeri -0.01; 0 ile 1000000000 arasında olmalı")},
      {"a panel's greatest bar spacing of 0", design + 856 + 40, 0,
       named("\"Donatı max aralığı\" değeri 0; 0" + positive)},
      {"a panel's least web ratio below nothing", design + 856 + 128, -1,
       named("\"Min gövde pursantajı\" değeri -1; 0 ile 1000000000 arasında olmalı")},
      {"a strip foundation's greatest distribution spacing of 0", design + 1056 + 72, 0,
       named("\"Max. tevzi aralığı\" değeri 0; 0" + positive)},
      {"a footing's least ratio below nothing", design + 1320 + 8, -0.002,
       named("\"Min. pursantaj\" değeri -0.002; 0 ile 1000000000 arasında olmalı")},
  };
  const std::string bad = Path("bozuk.prj");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = whole;
    std::memcpy(&bytes[c.offset], &c.value, 8);
    WriteFileBytes(bad, bytes);
    ExpectRefusedWith(bad, c.message);
  }
}

TEST_F(ProjectFile, HugeSectionCountIsRefused) {
  const std::string path = SaveBuilt();
  Bytes bytes = FileBytes(path);
  // The section count follows the two words of item 15; find it by the one section's point count (2) after it.
  const size_t body = BodyOffset(path);
  size_t at = body + 5 + static_cast<size_t>(GetInt(bytes, body + 1)) + 20;
  for (int text = 0; text < 7; ++text) at += bytes[at] == 1 ? 1 : 5 + static_cast<size_t>(GetInt(bytes, at + 1));
  at += 3 * 8 + 2 * 4 + 2 * 4;
  ASSERT_EQ(GetInt(bytes, at), 1);
  ASSERT_EQ(GetInt(bytes, at + 4), 2);
  PutInt(bytes, at, 0x40000000);
  const std::string bad = Path("kesitler.prj");
  WriteFileBytes(bad, bytes);
  ExpectRefused(bad);
}

// A section's settings edited as a record and written back change only the fields, not the bytes between them.
TEST(SectionDef, SettingsWrittenBackKeepTheBytesBetweenTheFields) {
  CSectionDef section;
  section.settings.fill(7);
  // Every text (the font's face name, the names, the pattern and line type names) ends in its NUL.
  const size_t textEnds[] = {63, 119, 175, 399, 455, 515, 655};
  for (size_t at : textEnds) section.settings[at] = 0;
  CSectionSettings settings = section.GetSettings();
  EXPECT_EQ(settings.m_side, 0x07070707);
  EXPECT_EQ(settings.m_markerStyle, 0x07070707);
  settings.m_side = 0;
  settings.m_markerStyle = 2;
  settings.m_textLevel = 0;
  section.SetSettings(settings);
  Bytes expected(section.settings.size(), 7);
  for (size_t at : textEnds) expected[at] = 0;
  for (size_t at : {292u, 293u, 294u, 295u, 597u, 598u, 599u}) expected[at] = 0;
  expected[596] = 2;
  std::fill(expected.begin() + 656, expected.begin() + 664, 0);
  EXPECT_EQ(Bytes(section.settings.begin(), section.settings.end()), expected);
}

TEST_F(ProjectFile, UnknownKindCodeIsRefused) {
  const std::string path = SaveBuilt();
  ClearObjectReaders();  // the stored kinds now have no class
  // The refusal names the record it stopped at: the first object of the first storey read, by its place.
  ExpectRefusedWith(path, "\nbozuk: \"1. KAT\" katındaki 1. nesnenin (Çizgi) kaydı geçersiz, açılmadı.");
}

TEST_F(ProjectFile, ForeignHeaderIsRefused) {
  const std::string path = SaveBuilt();
  Bytes bytes = FileBytes(path);
  bytes[4] = 'X';
  const std::string bad = Path("yabanci.prj");
  WriteFileBytes(bad, bytes);
  ExpectRefused(bad);
}

// Settings taken or left

TEST_F(ProjectFile, TakingSettingsReplacesTheGlobalsAndLeavingThemKeepsAllButTwoWords) {
  g_penWidths[0] = 0.75;
  g_objectSettings->m_light1.m_number = 55;  // the word at 2124
  g_designSettings->m_project.m_modeCount = 9;
  const std::string path = SaveBuilt();
  g_penWidths[0] = 0.5;
  g_objectSettings->m_light1.m_number = 1;
  g_designSettings->m_project.m_modeCount = 4;

  CProject left(false, path.c_str());
  ASSERT_EQ(left.GetStoryCount(), 3);
  EXPECT_EQ(g_penWidths[0], 0.5);
  EXPECT_EQ(g_designSettings->m_project.m_modeCount, 4);
  EXPECT_EQ(g_objectSettings->m_light1.m_number, 55);

  CProject taken(true, path.c_str());
  ASSERT_EQ(taken.GetStoryCount(), 3);
  EXPECT_EQ(g_penWidths[0], 0.75);
  EXPECT_EQ(g_designSettings->m_project.m_modeCount, 9);
}

// Unsaved work

// The fingerprint is that of what a save writes, so whatever changes what the file would hold tells, whoever made
// the change; what only records how the project is shown does not, and a change taken back is none.
TEST_F(ProjectFile, TheFingerprintTellsEveryChangeOfWhatASaveWritesAndNoneOfTheView) {
  CProject project;
  BuildProject(project);
  Sha256Digest written{};
  ASSERT_TRUE(project.Write(Path("ornek.prj").c_str(), &written));
  EXPECT_EQ(project.Fingerprint(), written);
  // Until a state is taken, only the mark tells.
  EXPECT_FALSE(project.HasUnsavedChanges());
  project.m_modified = 1;
  EXPECT_TRUE(project.HasUnsavedChanges());
  project.TakeSavedState(written);
  EXPECT_EQ(project.m_modified, 0);
  EXPECT_FALSE(project.HasUnsavedChanges());

  CStory* storey = project.GetStory(1);
  CDrawingWnd* plan = storey->GetWindow();
  auto* object = static_cast<orv::testing::CTestObject*>(plan->FindObject(1));
  ASSERT_NE(object, nullptr);
  const std::string storeyName = storey->m_name;
  const struct {
    const char* what;
    std::function<void(bool)> set;  // true changes, false puts back
  } changes[] = {
      {"a storey's height", [&, old = storey->m_height](bool on) { storey->m_height = on ? old + 0.4 : old; }},
      {"a storey's name", [&](bool on) { storey->SetName(on ? "ZEMİN" : storeyName.c_str()); }},
      {"the project's name", [&](bool on) { std::strcpy(project.m_name, on ? "Başka" : "Örnek Proje"); }},
      {"a project text", [&](bool on) { std::strcpy(project.m_texts[1], on ? "Kadıköy" : ""); }},
      {"a modal result", [&, old = project.m_modalX.At(1, 4)](bool on) { project.m_modalX.At(1, 4) = on ? 1 : old; }},
      {"the analysis state", [&](bool on) { project.m_analysisDone[1] = on ? 1 : 0; }},
      {"a design parameter",
       [&, old = g_designSettings->m_project.m_concreteWeight](bool on) {
         g_designSettings->m_project.m_concreteWeight = on ? old - 0.1 : old;
       }},
      {"an object setting",
       [&, old = g_objectSettings->m_drafting.m_limits[0]](bool on) {
         g_objectSettings->m_drafting.m_limits[0] = on ? old - 1 : old;
       }},
      {"a pen width", [&, old = g_penWidths[3]](bool on) { g_penWidths[3] = on ? old + 0.2 : old; }},
      {"an object's own value", [&, old = object->m_own](bool on) { object->m_own = on ? old + 1 : old; }},
      {"a window's name counter",
       [&, old = plan->m_nameCounters[COUNTER_BEAM]](bool on) { plan->m_nameCounters[COUNTER_BEAM] = on ? old + 1 : old; }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.set(true);
    EXPECT_TRUE(project.HasUnsavedChanges());
    change.set(false);
    EXPECT_FALSE(project.HasUnsavedChanges());
  }
  // The plan worked in and the window in front are how the project is shown; the options a render, a print, a
  // report or a take-off ran with, how it was last put out; the next free handle and node number, counters a
  // take-off moves on as it numbers the members it builds for a while.
  project.m_nextHandle += 7;
  project.m_nextNodeId += 3;
  project.m_workingMode = WORKING_MODE_CEILING;
  project.m_activeWindowIndex = 2;
  g_objectSettings->m_render.m_imageWidth = 320;
  g_objectSettings->m_render.m_cameraX = 3;
  g_objectSettings->m_section.m_farDistance = 4;
  g_objectSettings->m_print.m_scale = 50;
  g_objectSettings->m_print.m_window[3] = 7;
  g_objectSettings->m_drafting.m_filledPrintFonts = !g_objectSettings->m_drafting.m_filledPrintFonts;
  g_designSettings->m_calcReport.m_sections[3] = !g_designSettings->m_calcReport.m_sections[3];
  std::strcpy(g_designSettings->m_calcReport.m_designer, "Mühendis");
  g_designSettings->m_quantityReport.m_memberTypes[9] = !g_designSettings->m_quantityReport.m_memberTypes[9];
  EXPECT_FALSE(project.HasUnsavedChanges());
  // Those stretches are written all the same: the records stand in the file as their own writers write them.
  ASSERT_TRUE(project.Write(Path("ornek.prj").c_str()));
  {
    CBinaryFile records(Path("records.bin").c_str(), ORV_FILE_WRITE, ORV_PROJECT_FILE_HEADER, false);
    g_objectSettings->Save(records);
    g_designSettings->Save(records);
  }
  const Bytes records = FileBytes(Path("records.bin"));
  const Bytes file = FileBytes(Path("ornek.prj"));
  ASSERT_EQ(records.size(), kHeaderBytes + CObjectSettings::SIZE + CDesignSettings::SIZE);
  EXPECT_TRUE(std::equal(records.begin(), records.end(), file.begin()));
  SetOpenProject(nullptr);
}

// Saving

TEST_F(ProjectFile, SavingKeepsThePreviousFileAsBackup) {
  const std::string path = SaveBuilt();
  const Bytes first = FileBytes(path);
  CProject project(true, path.c_str());
  project.GetStory(0)->SetName("DEĞİŞTİ");
  ASSERT_TRUE(project.Write(path.c_str()));
  EXPECT_EQ(FileBytes(BackupPathOf(path.c_str())), first);
  EXPECT_NE(FileBytes(path), first);
  EXPECT_EQ(BackupPathOf("a\\b.c\\proje.prj"), "a\\b.c\\proje.bak");
  EXPECT_EQ(BackupPathOf("klasor.x/proje"), "klasor.x/proje.bak");

  g_generalOptions->m_keepBackup = 0;
  std::remove(BackupPathOf(path.c_str()).c_str());
  ASSERT_TRUE(project.Write(path.c_str()));
  EXPECT_TRUE(FileBytes(BackupPathOf(path.c_str())).empty());
}

TEST_F(ProjectFile, SaveOntoAFullDiskFailsAndTheOldFileStillOpens) {
  const std::string path = SaveBuilt();
  const Bytes old = FileBytes(path);
  CProject project(true, path.c_str());
  project.GetStory(0)->SetName("YENİ");
  bool written;
  {
    FileSizeLimit limit(8192);
    written = project.Write(path.c_str());
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(FileBytes(path), old);
  CProject reopened(true, path.c_str());
  EXPECT_EQ(reopened.GetStoryCount(), 3);
  // No temporary file is left behind: the project, and the backup of an earlier save at most.
  for (const std::string& name : FolderEntries(ProgramFolder()))
    EXPECT_TRUE(name == "ornek.prj" || name == "ornek.bak") << name;
}

// A project saved through links goes to the file they lead to, the links kept; into a FIFO being read, in place; a
// FIFO nobody reads and a folder are refused, never replaced. A FIFO has no backup and is not read for one (the
// backup of a file, the old file beside it, is tested above and left out here).
TEST_F(ProjectFile, ASaveGoesWhereItsNameLeadsAndNeverReplacesAFifo) {
  CProject project;
  BuildProject(project);
  for (const auto kind : orv::testing::AllFileTargetKinds()) {
    SCOPED_TRACE(orv::testing::FileTargetName(kind));
    const std::string folder = orv::testing::MakeTemporaryFolder("orv-prj");
    {
      orv::testing::FileTarget target(kind, folder, "ornek.prj");
      g_generalOptions->m_keepBackup =
          kind == orv::testing::FileTargetKind::Regular || kind == orv::testing::FileTargetKind::Link ? 0 : 1;
      const bool written = project.Write(target.Path().c_str());
      EXPECT_TRUE(target.Check(written));
      if (written) {
        EXPECT_EQ(0, target.Contents().rfind(ORV_PROJECT_FILE_HEADER, 0));
      }
    }
    orv::testing::RemoveFolderTree(folder);
  }
}

}  // namespace

TEST_F(ProjectFile, DrawingLimitsOfAbsurdSizeAreRefused) {
  // The input is a new project whose settings block gives the drawing limits a corner at x = 1.9e45, which no
  // view can map to the device.
  const Bytes input = FileBytes(SourceTreeFolder() + "/tests/model/inputs/absurd-drawing-limits.prj");
  ASSERT_FALSE(input.empty());
  const std::string path = Path("limits.prj");
  WriteFileBytes(path, input);
  ExpectRefused(path, true);

  // With the corner where a new project has it, the same file loads: the limit alone was the fault.
  const double absurd = 1.9e45, usual = -4.0;
  Bytes pattern(8), replacement(8);
  std::memcpy(pattern.data(), &absurd, 8);
  std::memcpy(replacement.data(), &usual, 8);
  Bytes sane = input;
  auto at = std::search(sane.begin(), sane.end(), pattern.begin(), pattern.end());
  ASSERT_NE(at, sane.end());
  std::copy(replacement.begin(), replacement.end(), at);
  WriteFileBytes(path, sane);
  CProject project;
  EXPECT_TRUE(project.Load(false, path.c_str(), false));
}
