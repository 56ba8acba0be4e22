// The load vocabulary: combination factors, case names, and which combinations and cases the storeys' loads use.
#include <gtest/gtest.h>

#include <cstring>

#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/PlatformTest.h"
#include "structure/LoadCases.h"
#include "tests/model/ProjectGlobals.h"

namespace {

// Checks the load combination and load case functions, which take no project argument and read the
// open project and the design settings from globals. The fixture therefore opens a project with
// two storeys around each test, and the tests steer the answers by writing storey values or load
// factors. Two numberings meet here: GetLoadCombination and LoadCaseName use cases from 0, while
// LoadCaseHasLoads counts them from 1, so G is 4 for the former and 5 for the latter.
class LoadCases : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    orv::testing::MakeProjectGlobals();
    m_project = new CProject;
    m_project->m_analysisMode = 0;  // the lateral loads are the storeys' stored values
    m_project->InsertStory(0, false);
    m_project->InsertStory(0, false);
    SetOpenProject(m_project);
  }
  // The open project is cleared before the delete, so the global never points at a destroyed
  // project.
  void TearDown() override {
    SetOpenProject(nullptr);
    delete m_project;
    orv::testing::DropProjectGlobals();
    PlatformTest::TearDown();
  }
  CStory* Lower() const { return m_project->GetStory(1); }
  CProject* m_project = nullptr;
};

// The lateral factor carries the sign of the load's direction. The case counts from 0 and means
// something only beside a nonzero factor: row one has case 0 with factor 0, which is no E1 load.
struct Row {
  double g, q, lateral;
  int32_t lateralCase;
};

// The table of the combinations, written out row by row from the loading code's formulae.
std::vector<Row> ExpectedRows() {
  std::vector<Row> rows = {{1.4, 1.6, 0, 0}};
  // Four cases with four rows each fill combinations 2 to 17; combination 6, for example, is the
  // first row of case 1.
  for (int32_t e = 0; e < 4; ++e)
    for (Row r : {Row{1, 1, 1, e}, Row{1, 1, -1, e}, Row{0.9, 0, 1, e}, Row{0.9, 0, -1, e}}) rows.push_back(r);
  // The cases jump from 3 to 6 because 4 and 5 are G and Q. These sixteen rows are combinations 18
  // to 33.
  for (int32_t w = 6; w < 10; ++w)
    for (Row r : {Row{1, 1.3, 1, w}, Row{1, 1.3, -1, w}, Row{0.9, 0, 1.3, w}, Row{0.9, 0, -1.3, w}}) rows.push_back(r);
  // Two rows for each of four cases give combinations 34 to 41, so the total is 1 + 16 + 16 + 8 =
  // 41.
  for (int32_t h = 10; h < 14; ++h)
    for (Row r : {Row{1.4, 1.6, 1.6, h}, Row{0.9, 0, 1, h}}) rows.push_back(r);
  return rows;
}

}  // namespace

TEST_F(LoadCases, EveryCombinationHasItsFactorsAndOutsideRowsHaveNone) {
  const std::vector<Row> rows = ExpectedRows();
  // A fatal check, since the loop below indexes the rows by combination number less one.
  ASSERT_EQ(41u, rows.size());
  for (int32_t n = 1; n <= 41; ++n) {
    double g = -1, q = -1, l = -1;
    int32_t c = -1;
    GetLoadCombination(n, &g, &q, &l, &c);
    const Row& row = rows[static_cast<size_t>(n - 1)];
    EXPECT_DOUBLE_EQ(row.g, g) << n;
    EXPECT_DOUBLE_EQ(row.q, q) << n;
    EXPECT_DOUBLE_EQ(row.lateral, l) << n;
    EXPECT_EQ(row.lateralCase, c) << n;
  }
  for (int32_t n : {0, 42, -3}) {
    double g = -1, q = -1, l = -1;
    int32_t c = -1;
    GetLoadCombination(n, &g, &q, &l, &c);
    EXPECT_EQ(0.0, g);
    EXPECT_EQ(0.0, q);
    EXPECT_EQ(0.0, l);
    EXPECT_EQ(0, c);
  }
}

TEST_F(LoadCases, CombinationOneTakesTheProjectsLoadFactors) {
  g_designSettings->m_project.m_deadLoadFactor = 1.2;
  g_designSettings->m_project.m_liveLoadFactor = 1.5;
  double g = 0, q = 0, l = -1;
  int32_t c = -1;
  GetLoadCombination(1, &g, &q, &l, &c);
  EXPECT_DOUBLE_EQ(1.2, g);
  EXPECT_DOUBLE_EQ(1.5, q);
  EXPECT_EQ(0.0, l);
  EXPECT_EQ(0, c);
}

// The return value counts the terminator: "E1" gives 3 and "G" gives 2. An unknown case gives 0
// and leaves the caller's buffer as it was.
TEST_F(LoadCases, CaseNamesCoverTheFourteenCasesAndNothingElse) {
  const char* names[] = {"E1", "E2", "E3", "E4", "G", "Q", "W1", "W2", "W3", "W4", "H1", "H2", "H3", "H4"};
  for (int32_t i = 0; i < 14; ++i) {
    char text[8] = "zzzzzzz";
    EXPECT_EQ(static_cast<int32_t>(std::strlen(names[i])) + 1, LoadCaseName(i, text));
    EXPECT_STREQ(names[i], text);
  }
  for (int32_t i : {14, -1}) {
    char text[8] = "zzzzzzz";
    EXPECT_EQ(0, LoadCaseName(i, text));
    EXPECT_STREQ("zzzzzzz", text);
  }
}

// Numbers outside 1 to 41 count as used, although their factors are all zero.
TEST_F(LoadCases, AProjectWithoutLateralLoadsUsesOnlyTheFirstCombinationAndGAndQ) {
  for (int32_t n = 1; n <= 41; ++n) EXPECT_EQ(n == 1, IsCombinationUsed(n)) << n;
  EXPECT_TRUE(IsCombinationUsed(0));
  EXPECT_TRUE(IsCombinationUsed(42));
  for (int32_t c = 0; c <= 15; ++c) EXPECT_EQ(c == 5 || c == 6, LoadCaseHasLoads(c)) << c;
}

TEST_F(LoadCases, EachLoadFamilyOfAnyStoreyBringsItsCombinationsAndCases) {
  struct Case {
    int32_t value;  // the storey value set
    int32_t firstUsed, lastUsed;
    int32_t firstCase, lastCase;
  };
  const Case cases[] = {
      {STORY_LATERAL_LOAD_Y, 2, 17, 1, 4},
      {STORY_WIND_LOAD_X, 18, 33, 7, 10},
      {STORY_WIND_LOAD_Y, 18, 33, 7, 10},
      {13, 34, 41, 11, 11},  // the first earth pressure: H1 only
      {19, 34, 41, 14, 14},  // the fourth: H4 only
  };
  // An earth pressure brings in all eight H combinations but just its own case, whereas one wind
  // value brings in all four W cases.
  for (const Case& c : cases) {
    Lower()->m_values.fill(0);
    // Just above the tolerance; the 1e-7 at the end of the test still counts as no load.
    Lower()->m_values[static_cast<size_t>(c.value)] = 2e-7;
    for (int32_t n = 1; n <= 41; ++n)
      EXPECT_EQ(n == 1 || (n >= c.firstUsed && n <= c.lastUsed), IsCombinationUsed(n)) << c.value << " " << n;
    for (int32_t k = 1; k <= 14; ++k)
      EXPECT_EQ(k == 5 || k == 6 || (k >= c.firstCase && k <= c.lastCase), LoadCaseHasLoads(k)) << c.value << " " << k;
  }
  Lower()->m_values.fill(0);
  Lower()->m_values[STORY_WIND_LOAD_X] = 1e-7;  // not beyond the tolerance
  EXPECT_FALSE(IsCombinationUsed(18));
}
