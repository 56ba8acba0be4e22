// Projects of the previous generation from their text files: storeys from the levels, axes in every storey,
// columns in the storey their number names, DOS Turkish letters, quoted and empty fields, and refused lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/FileUtils.h"
#include "model/GpdFactory.h"
#include "model/Orv6Import.h"
#include "model/Story.h"
#include "tests/model/GpdTestKinds.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/model/ProjectTestFixture.h"

namespace {

using orv::testing::CGpdTestObject;
using orv::testing::GpdTestKinds;
using orv::testing::MessageBoxes;
using orv::testing::Orv6BeamLine;
using orv::testing::ProjectTest;
using orv::testing::ScriptMessageBoxAnswer;

// A column class that keeps the keys of its kind the import fills.
class CColumnStandIn : public CGpdTestObject {
 public:
  using CGpdTestObject::CGpdTestObject;
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype) {
    auto* column = new CColumnStandIn(window, kind, subtype, 0);
    column->ReadKeys(stream);
    stream.GetInt("COLUMNTYPE", &column->type);
    stream.GetDouble("XLENGTH", &column->xLength, 0.0);
    stream.GetDouble("YLENGTH", &column->yLength, 0.0);
    stream.GetDouble("DELTAX", &column->deltaX, 0.0);
    stream.GetPoint2("ORIGIN", &column->origin);
    // A column whose point count is still 0 leaves the polygon empty. For the circular S2 the loop
    // runs 30 times, one POLDATAX and POLDATAY pair per point.
    for (int32_t i = 0; i < column->m_pointCount; ++i) {
      Point2D p{};
      stream.GetIndexedDouble(i, "POLDATAX", &p.x);
      stream.GetIndexedDouble(i, "POLDATAY", &p.y);
      column->polygon.push_back(p);
    }
    return column;
  }
  // The section centred on the origin.
  std::vector<Point2D> GetOutlinePoints() const override {
    // The corners run from lower left, counter-clockwise. A 0.4 by 0.4 column at (0, 0) has its
    // right face at x = 0.2, the end BeamsEndAtTheColumnFacesTheyLookAt expects for K1.
    const double x = xLength / 2.0, y = yLength / 2.0;
    return {{origin.x - x, origin.y - y},
            {origin.x + x, origin.y - y},
            {origin.x + x, origin.y + y},
            {origin.x - x, origin.y + y}};
  }
  int32_t type = 0;
  double xLength = 0, yLength = 0, deltaX = 0;
  Point2D origin{};
  std::vector<Point2D> polygon;
};

// Tests write a small text file, hand its path to an import function and then search the storeys'
// plans. Storey index 0 is the top one, so with three storeys the file's storey 1 is index 2.
class Orv6Import : public ProjectTest {
 protected:
  // The import functions get a path and no project, so the new project must be the open one before
  // a test calls them. The base fixture is set up first, and the maker and reader are in place
  // before anything is imported.
  void SetUp() override {
    ProjectTest::SetUp();
    // Axes are made with two points, since the tests read both m_x[0] and m_x[1] of them.
    RegisterObjectMaker(KIND_AXIS,
                        [](CDrawingWndModel* w, int32_t k) -> CDrawObject* { return new CGpdTestObject(w, k, 0, 2); });
    RegisterGpdReader(KIND_COLUMN, CColumnStandIn::ReadGpd);
    m_project = std::make_unique<CProject>();
    // InitNew leaves one storey, which AMissingFileIsNamedAndTheProjectKept counts, and a name
    // that is not empty, so that a storey import can be seen to clear it.
    m_project->InitNew("Eski Proje");
    SetOpenProject(m_project.get());
  }
  // Undoes SetUp in reverse: the project and its objects go while the registered makers and
  // readers still stand, then the tables are emptied so that later tests do not find this
  // fixture's classes in them.
  void TearDown() override {
    m_project.reset();
    ClearObjectMakers();
    ClearGpdReaders();
    ProjectTest::TearDown();
  }

  // Replaces a file of the same name, which lets a test run a second import from the same path.
  // The returned string must outlive the c_str() taken from it; as a temporary in the call's
  // argument it lasts until the import returns.
  std::string Write(const char* name, const std::string& text) const {
    const std::string path = ProgramPath(name);
    // Binary mode keeps the bytes as given, both the line ends and the DOS letters above 0x7F.
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
  }

  CDrawingWndModel* Plan(int32_t index) const { return ResolveWindowModel(m_project->GetStory(index)->GetWindow()); }
  std::vector<CDrawObject*> Objects(int32_t index, int32_t kind) const {
    std::vector<CDrawObject*> found;
    CObjectSet* table = Plan(index)->GetObjectTable();
    CObjectSetNode* node = table->GetFirstNode();
    // The walk is ended by the count and not by a null link, so an empty table never has its first
    // node read.
    for (int32_t n = table->GetCount(); n > 0; --n, node = node->next)
      if (static_cast<CDrawObject*>(node->item)->GetKind() == kind)
        found.push_back(static_cast<CDrawObject*>(node->item));
    return found;
  }
  // Gives the first object of the kind with this name, or null. The tests use null as the proof
  // that a line was refused or skipped.
  CDrawObject* Named(int32_t index, int32_t kind, const std::string& name) const {
    for (CDrawObject* object : Objects(index, kind))
      if (name == object->m_entityId) return object;
    return nullptr;
  }

  // Three storeys of 3 m each; axes A (x = 0), B (x = 5), 1 (y = 0) and 2 (the reference 1 moved up 4 m).
  void ImportGrid() {
    // Storeys come first because axes are made in the storeys that exist when their file is read.
    ImportOrv6Storeys(Write("_kot.txt", "3.0\n6.0\n9.0\n").c_str());
    // The last four fields are the two ends: B's 5,0,5,10 comes back as x {5, 5} and y {0, 10}.
    // Axis 2 has only zeros there and takes its place from its second and third fields, axis 1 and
    // the distance 4.
    ImportOrv6Axes(Write("_aks.txt",
                         "A,,0,2,0,0,0,0,0\n"
                         "\"B\",,0,2,0,5,0,5,10\n"
                         "1,,0,1,0,0,0,0,0\n"
                         "2,1,4,0,0,0,0,0,0\n")
                       .c_str());
  }

  GpdTestKinds m_kinds;
  std::unique_ptr<CProject> m_project;
};

TEST_F(Orv6Import, LevelsBecomeStoreysFromTheLowestUp) {
  ImportOrv6Storeys(Write("_kot.txt", "3.0\n6.0\n").c_str());
  ASSERT_EQ(m_project->GetStoryCount(), 2);
  struct Case {
    int32_t index;
    const char* name;
    int32_t number;
    double elevation;
    double height;
  };
  // A level is the top of its storey: 3.0 gives a storey from 0 to 3, and 6.0 one from 3 to 6.
  // Names count from 1 but m_number from 0, and the lowest storey has the highest index.
  for (const Case& c : {Case{1, "1. KAT", 0, 0.0, 3.0}, Case{0, "2. KAT", 1, 3.0, 3.0}}) {
    const CStory* story = m_project->GetStory(c.index);
    EXPECT_STREQ(story->m_name, c.name);
    EXPECT_EQ(story->m_number, c.number);
    EXPECT_DOUBLE_EQ(story->m_elevation, c.elevation);
    EXPECT_DOUBLE_EQ(story->m_height, c.height);
  }
  // The base storey is an index too: 1 is the lower of the two.
  EXPECT_EQ(m_project->m_baseStory, 1);
  EXPECT_EQ(m_project->m_name[0], '\0');
}

TEST_F(Orv6Import, AZeroLevelIsReportedAndKept) {
  const size_t shown = MessageBoxes().size();
  // The answer is queued before the import, which shows its box while it runs.
  ScriptMessageBoxAnswer(IDOK);
  ImportOrv6Storeys(Write("_kot.txt", "0\n3\n").c_str());
  EXPECT_EQ(m_project->GetStoryCount(), 2);
  ASSERT_EQ(MessageBoxes().size(), shown + 1);
  EXPECT_EQ(MessageBoxes().back().text, "Sıfır yükseklikli kat tesbit edildi !");
}

TEST_F(Orv6Import, AMissingFileIsNamedAndTheProjectKept) {
  const std::string path = ProgramPath("_kot.txt");
  ScriptMessageBoxAnswer(IDOK);
  ImportOrv6Storeys(path.c_str());
  EXPECT_EQ(MessageBoxes().back().text, path + " Bulunamadı.");
  // The storey left is the one InitNew made, so a file that cannot be opened must not cost the
  // project its storeys.
  EXPECT_EQ(m_project->GetStoryCount(), 1);
}

TEST_F(Orv6Import, AxesAreMadeInEveryStoreyOnce) {
  ImportGrid();
  // The same line twice still gives one axis.
  ImportOrv6Axes(Write("_aks.txt", "A,,0,2,0,0,0,0,0\n").c_str());
  for (int32_t s = 0; s < 3; ++s) {
    SCOPED_TRACE(s);
    // Four and not five: the repeated line for A adds nothing in any of the three storeys.
    EXPECT_EQ(Objects(s, KIND_AXIS).size(), 4u);
    const CDrawObject* b = Named(s, KIND_AXIS, "B");
    ASSERT_NE(b, nullptr);  // its quotes are gone
    EXPECT_EQ(b->m_x, (std::vector<double>{5, 5}));
    EXPECT_EQ(b->m_y, (std::vector<double>{0, 10}));
    const CDrawObject* two = Named(s, KIND_AXIS, "2");
    ASSERT_NE(two, nullptr);
    EXPECT_NEAR(two->m_y[0], 4.0, 1e-9);
    EXPECT_NEAR(two->m_x[1], 10.0, 1e-9);
  }
}

TEST_F(Orv6Import, DosTurkishLettersAreReadInTheProgramsCodePage) {
  ImportOrv6Storeys(Write("_kot.txt", "3\n").c_str());
  // "ÇİŞ" and "ğüöı" as the previous generation wrote them.
  ImportOrv6Axes(Write("_aks.txt", "\x80\x98\x9E,,0,1,0,2,0,0,0\n\xA7\x81\x94\x8D,,0,2,7,0,0,0,0\n").c_str());
  EXPECT_NE(Named(0, KIND_AXIS, "ÇİŞ"), nullptr);
  EXPECT_NE(Named(0, KIND_AXIS, "ğüöı"), nullptr);
  char text[8];
  // The x ends the \xA6 escape, not being a hexadecimal digit, and also shows that a plain letter
  // passes through the in-place conversion unchanged.
  std::strcpy(text, "\x99\x9A\x87\x9F\xA6x");
  ConvertDosTurkishLetters(text);
  EXPECT_STREQ(text, "ÖÜçşĞx");
}

TEST_F(Orv6Import, ColumnsGoToTheStoreyTheirNumberNames) {
  ImportGrid();
  const size_t shown = MessageBoxes().size();
  // One answer for each box expected below: the missing outline file, S6, S7 and S8 in the first
  // run, and S3 in the second.
  for (int i = 0; i < 5; ++i) ScriptMessageBoxAnswer(IDOK);
  // Fields: name, a, b, -, storey, ..., 8 upper, 9 lower, ..., 11 and 12 the axes, 13 dy, 14 dx, 15-18 faces.
  ImportOrv6Columns(Write("_kolon.txt",
                          "S1,30,50,0,1,0,0,0,0,0,0,A,1,0,10,+,,,\n"
                          "S2,0,60,0,3,0,0,0,0,0,0,B,1\n"
                          "S3,0,0,0,2,0,0,0,0,0,0,A,2\n"
                          "S4,30,30,0,4,0,0,0,0,0,0,A,1\n"
                          "S5,30,30,0,0,0,0,0,0,0,0,A,1\n"
                          "S6,30,30,0,1,0,0,0,0,0,0,A,1\n"
                          "S7,30,30,0,1,0,0,0,0,0,0,A,Z\n"
                          "S8,30,30,0,1,0,0,0,0,0,0,A,B\n"
                          "S9,30,30\n")
                        .c_str());
  // By now S3 is already in the middle storey from the first run, so this one must be refused. The
  // outline file is not reported missing a second time.
  ImportOrv6Columns(Write("_kolon.txt", "S3,0,0,0,2,0,0,0,0,0,0,A,2\n").c_str());

  // S1 in the lowest storey (index 2), rectangular, at the crossing of A and 1.
  auto* s1 = static_cast<CColumnStandIn*>(Named(2, KIND_COLUMN, "S1"));
  ASSERT_NE(s1, nullptr);
  EXPECT_EQ(s1->type, 0);
  EXPECT_EQ(s1->GetPointCount(), 4);
  // The file gives centimetres and its second size is the one along x: 30,50 becomes xLength 0.5
  // and yLength 0.3.
  EXPECT_DOUBLE_EQ(s1->xLength, 0.5);
  EXPECT_DOUBLE_EQ(s1->yLength, 0.3);
  EXPECT_DOUBLE_EQ(s1->deltaX, 0.1);
  // The plus in field 15 sets this option; the empty field 16 leaves the next one off.
  EXPECT_TRUE(s1->HasOption(OPTION_COL_PY_ENABLED));
  EXPECT_FALSE(s1->HasOption(OPTION_COL_NY_ENABLED));
  EXPECT_EQ(s1->GetNode(0), Plan(2)->FindNodeAt(0, 0));
  // S2 in the top storey, circular with 30 points on a circle of diameter 0.6.
  auto* s2 = static_cast<CColumnStandIn*>(Named(0, KIND_COLUMN, "S2"));
  ASSERT_NE(s2, nullptr);
  EXPECT_EQ(s2->GetPointCount(), 30);
  EXPECT_TRUE(s2->HasOption(OPTION_CIRCLECOLUMN));
  // The polygon is measured from the edge of the circle's box, not from its centre: with the
  // radius 0.3, point 0 lies at 0.3 + 0.3 = 0.6 and point 15, half way round, at 0.3 - 0.3 = 0.
  // The place in the plan is held by origin alone.
  EXPECT_NEAR(s2->polygon[0].x, 0.6, 1e-9);
  EXPECT_NEAR(s2->polygon[15].x, 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(s2->origin.x, 5.0);
  // S3 in the middle storey: without an outline file beside it, it keeps its one point; the second run's S3 lies
  // on the first's node and is refused.
  ASSERT_EQ(Objects(1, KIND_COLUMN).size(), 1u);
  EXPECT_EQ(Objects(1, KIND_COLUMN)[0]->GetPointCount(), 1);
  // S4 and S5 name no storey, S6 stands where S1 stands, S7 names no axis, S8 has parallel axes, S9 has no axes.
  for (int32_t s = 0; s < 3; ++s)
    for (const char* name : {"S4", "S5", "S6", "S7", "S8", "S9"}) EXPECT_EQ(Named(s, KIND_COLUMN, name), nullptr);
  // S6, S7 and S8 are named with the lowest storey; S9 (storey 0) and the storeys that do not exist are skipped.
  const std::string expected[] = {ProgramPath("_pol.txt") + " Bulunamadı.", "1. KAT - S6 Okunurken hata oluştu!",
                                  "1. KAT - S7 Okunurken hata oluştu!", "1. KAT - S8 Okunurken hata oluştu!",
                                  "2. KAT - S3 Okunurken hata oluştu!"};
  ASSERT_EQ(MessageBoxes().size(), shown + 5);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(MessageBoxes()[shown + i].text, expected[i]);
}

TEST_F(Orv6Import, PolygonColumnsTakeTheirOutlineFromTheirStorey) {
  ImportGrid();
  // Lines hold name, storey, x and y in centimetres. The third line names storey 1 and must not
  // enter the outline of the S3 in storey 2. The file has to exist before the columns are
  // imported.
  Write("_pol.txt", "S3,2,0,0\nS3,2,40,0\nS3,1,99,99\nS3,2,0,40\n");
  ImportOrv6Columns(Write("_kolon.txt", "S3,0,0,0,2,0,0,0,0,0,0,A,2\n").c_str());
  auto* s3 = static_cast<CColumnStandIn*>(Named(1, KIND_COLUMN, "S3"));
  ASSERT_NE(s3, nullptr);
  EXPECT_EQ(s3->type, 1);
  // Three outline points follow the one point a polygon column has without them, so the file's
  // 40,0 is polygon[2] and its 0,40 is polygon[3].
  ASSERT_EQ(s3->GetPointCount(), 4);
  EXPECT_DOUBLE_EQ(s3->polygon[2].x, 0.4);
  EXPECT_DOUBLE_EQ(s3->polygon[3].y, 0.4);
}

TEST_F(Orv6Import, BeamsRestOnAxesAndOnMembersListedLater) {
  ImportGrid();
  const size_t shown = MessageBoxes().size();
  // A support with a star names an axis, one without names a member. K2 ends on K3, which stands a
  // line later, and K6 names storey 7 of three.
  ImportOrv6Beams(Write("_kiris.txt", Orv6BeamLine("K1", "1", "0", "25", "*A", "*B", "1") +
                                          Orv6BeamLine("K2", "2", "0", "25", "*A", "K3", "1") +
                                          Orv6BeamLine("K3", "B", "0", "25", "*1", "*2", "1") +
                                          Orv6BeamLine("P1", "A", "0", "30", "*1", "*2", "3") +
                                          Orv6BeamLine("K4", "1", "0", "0", "*A", "*B", "2") +
                                          Orv6BeamLine("K5", "2", "0", "25", "*A", "*B", "1.5") +
                                          Orv6BeamLine("K6", "2", "0", "25", "*A", "*B", "7"))
                      .c_str());
  EXPECT_EQ(MessageBoxes().size(), shown);  // K2 waits a pass for K3 without a word

  auto* k1 = static_cast<CGpdTestObject*>(Named(2, KIND_BEAM, "K1"));
  ASSERT_NE(k1, nullptr);
  EXPECT_EQ(k1->m_x, (std::vector<double>{0, 5}));
  EXPECT_DOUBLE_EQ(k1->m_thickness, 0.25);
  EXPECT_DOUBLE_EQ(k1->m_height, 0.5);
  EXPECT_EQ(k1->GetSubtype(), KIND_BEAM);
  auto* k2 = static_cast<CGpdTestObject*>(Named(2, KIND_BEAM, "K2"));
  ASSERT_NE(k2, nullptr);
  // K2 runs along axis 2 (y = 4) and K3 along axis B (x = 5), so they meet at (5, 4).
  EXPECT_NEAR(k2->m_x[1], 5.0, 1e-9);
  EXPECT_NEAR(k2->m_y[1], 4.0, 1e-9);
  auto* p1 = static_cast<CGpdTestObject*>(Named(0, KIND_BEAM, "P1"));
  ASSERT_NE(p1, nullptr);
  // A panel is stored under KIND_BEAM like a beam; only its subtype tells them apart.
  EXPECT_EQ(p1->GetSubtype(), KIND_PANEL);
  EXPECT_NE(Named(1, KIND_STRUCT_SLAB_EDGE, "K4"), nullptr);
  // Storey 1.5 is the second storey, half its height down.
  auto* k5 = static_cast<CGpdTestObject*>(Named(1, KIND_BEAM, "K5"));
  ASSERT_NE(k5, nullptr);
  EXPECT_DOUBLE_EQ(k5->m_elevation, -1.5);
  // The unknown storey is skipped silently: K6 is in no plan, and the box count above did not
  // move.
  for (int32_t s = 0; s < 3; ++s) EXPECT_EQ(Named(s, KIND_BEAM, "K6"), nullptr);
}

TEST_F(Orv6Import, BeamsEndAtTheColumnFacesTheyLookAt) {
  ImportGrid();
  // The columns must be in place first, since the beam names S1 and S2 as its supports.
  ImportOrv6Columns(Write("_kolon.txt", "S1,40,40,0,1,0,0,0,0,0,0,A,1\nS2,40,40,0,1,0,0,0,0,0,0,B,1\n").c_str());
  ImportOrv6Beams(Write("_kiris.txt", Orv6BeamLine("K1", "1", "0", "25", "S1", "S2", "1")).c_str());
  auto* k1 = static_cast<CGpdTestObject*>(Named(2, KIND_BEAM, "K1"));
  ASSERT_NE(k1, nullptr);
  // From the right face of S1 to the left face of S2, each end kept as its offset from its column's node.
  EXPECT_NEAR(k1->m_x[0], 0.2, 1e-9);
  EXPECT_NEAR(k1->m_x[1], 4.8, 1e-9);
  EXPECT_NEAR(k1->m_endDelta[0][0], 0.2, 1e-9);
  EXPECT_NEAR(k1->m_endDelta[1][0], -0.2, 1e-9);
  EXPECT_EQ(k1->GetNode(0), Plan(2)->FindNodeAt(0, 0));
  EXPECT_EQ(k1->GetNode(1), Plan(2)->FindNodeAt(5, 0));
}

TEST_F(Orv6Import, BeamsThatCannotBePlacedAreNamedOnce) {
  ImportGrid();
  const size_t shown = MessageBoxes().size();
  ScriptMessageBoxAnswer(IDOK);
  ScriptMessageBoxAnswer(IDOK);
  // K7 lies on an axis that does not exist. K8 rests on a member that never comes, so it may wait
  // for it like K2 above but must end in one message, not one for each pass.
  ImportOrv6Beams(Write("_kiris.txt", Orv6BeamLine("K7", "X", "0", "25", "*A", "*B", "1") +
                                          Orv6BeamLine("K8", "1", "0", "25", "*A", "K99", "1"))
                      .c_str());
  ASSERT_EQ(MessageBoxes().size(), shown + 2);
  EXPECT_EQ(MessageBoxes()[shown].text, "1. KAT - K7 Okunurken hata oluştu!");
  EXPECT_EQ(MessageBoxes()[shown + 1].text, "1. KAT - K8 Okunurken hata oluştu!");
}

TEST(Orv6Fields, FieldsAreCutAtCommasAndUnquoted) {
  struct Case {
    const char* line;
    int32_t field;
    const char* expected;
  };
  // A field past the end, as in "a,b" at 5, is empty and no error. The lone quote and the unclosed
  // "q check that a quote is removed even when no second one closes it.
  const Case cases[] = {{"a,\"b c\",d", 1, "b c"}, {"a,,d", 1, ""}, {"a,b", 5, ""}, {"\"\",x", 0, ""}, {"\"", 0, ""},
                        {"x,\"q", 1, "q"},         {"", 0, ""},     {"a,b,", 2, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The buffer is not initialised, so GetCsvField has to end the text itself even when the field
    // is empty.
    char text[TEXT_LINE_SIZE];
    GetCsvField(c.line, text, c.field);
    EXPECT_STREQ(text, c.expected);
  }
}

}  // namespace
