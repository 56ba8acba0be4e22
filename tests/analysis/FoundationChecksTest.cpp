// The foundation checks against values worked by hand: the governing shear over the combinations, the soil stress
// flags of footings and strip foundations under the combination rules and their settings, and the punching and shear
// of a footing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/FoundationChecks.h"
#include "design/Materials.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/SingleFooting.h"
#include "structure/StripFoundation.h"
#include "tests/design/WallStackFixture.h"
#include "tests/structure/ColumnFixture.h"
#include "tests/structure/FootingBuilders.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

constexpr double kEps = 1e-9;

class FoundationChecks : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    project_ = std::make_unique<CProject>();
    project_->m_analysisMode = 0;  // the lateral loads are the storeys' stored values
    project_->InsertStory(0, false);
    SetOpenProject(project_.get());
    CProjectParameters& p = Parameters();
    p.m_subgradeCoefficient = 1000;
    p.m_allowableSoilStress = 20;
    p.m_deadLoadFactor = 1.4;
    p.m_liveLoadFactor = 1.6;
  }
  void TearDown() override {
    SetOpenProject(nullptr);
    project_.reset();
    StructureTest::TearDown();
  }
  static CProjectParameters& Parameters() { return g_designSettings->m_project; }
  void SetEarthquake(bool on) { project_->GetStory(0)->m_values[STORY_LATERAL_LOAD_X] = on ? 25.0 : 0.0; }

  // A rectangular column of cx by cy with its node at its upper-left corner, and a footing around it.
  CColumn* AddColumn(Point2D at, double cx, double cy) {
    return orv::testing::AddCornerColumn(window_.get(), at, cx, cy);
  }
  CSingleFooting* AddFooting(CColumn* column, double width, double height, int32_t placement = 0,
                             int32_t position = 0) {
    return orv::testing::AddFootingUnder(window_.get(), column, width, height, placement, position);
  }
  // Every one of the sixteen points settles s in the case.
  static void SettleAll(CSingleFooting& footing, int32_t loadCase, double s) {
    for (int32_t i = 0; i < SINGLE_FOOTING_RESULT_ROWS; ++i) footing.SetResultValue(i, loadCase, s);
  }

  std::unique_ptr<CProject> project_;
};

}  // namespace

// The governing shear

TEST_F(FoundationChecks, TheDesignShearIsTheLargestCombinedEndValueOverEveryCombination) {
  struct Case {
    const char* what;
    double endI[14];
    double endJ[14];
    double expected;
    int32_t combination;
    int32_t end;
  };
  // Cases: E1 E2 E3 E4 G Q W1 W2 W3 W4 H1 H2 H3 H4.
  const Case cases[] = {
      {"gravity only: 1.4 G + 1.6 Q at the larger end",
       {0, 0, 0, 0, 10, 5, 0, 0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, -12, -4, 0, 0, 0, 0, 0, 0, 0, 0},
       1.4 * 12 + 1.6 * 4,
       1,
       1},
      {"an earthquake although the project has none: 0.9 G - E3 at end i",
       {0, 0, 40, 0, -2, 1, 0, 0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
       0.9 * 2 + 40,  // |G + Q − E3| is only 41
       13,
       0},
      {"wind: 0.9 G + 1.3 W2 at end j",
       {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 3, 2, 0, 30, 0, 0, 0, 0, 0, 0},
       0.9 * 3 + 1.3 * 30,  // G + 1.3 Q + W2 is only 35.6
       24,
       1},
      {"earth pressure: 1.4 G + 1.6 Q + 1.6 H4",
       {0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 20},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       1.4 * 2 + 1.6 * 1 + 1.6 * 20,
       40,
       0},
  };
  SetEarthquake(false);
  for (const Case& c : cases) {
    int32_t combination = -1, end = -1;
    EXPECT_NEAR(c.expected, DesignShearForCombinations(c.endI, c.endJ, combination, end), kEps) << c.what;
    EXPECT_EQ(c.combination, combination) << c.what;
    EXPECT_EQ(c.end, end) << c.what;
    for (int32_t method : {0, 1, 2}) {
      combination = end = -1;
      EXPECT_NEAR(c.expected, DesignShearByCode(c.endI, c.endJ, method, combination, end), kEps) << c.what;
      EXPECT_EQ(c.combination, combination) << c.what;
    }
    combination = end = -1;
    EXPECT_EQ(0.0, DesignShearByCode(c.endI, c.endJ, 3, combination, end)) << c.what;
    EXPECT_EQ(-1, combination);
  }
}

// Soil stress under single footings

TEST_F(FoundationChecks, TheFootingSoilStressFollowsTheCombinationRulesAndTheirSettings) {
  CSingleFooting* footing = AddFooting(AddColumn({0, 0}, 0.4, 0.4), 2, 2);
  struct Case {
    const char* what;
    double g, q, e1;  // settlements of every point (m) in G, Q and E1
    bool earthquake;  // the project has earthquake loads
    BYTE earthquakeBox, negativeBox, combinationOne;
    bool flagged;
    double smallest, largest;  // t/m²
  };
  // σ = 1000 × the combined settlement; the allowable stress is 20 t/m².
  const Case cases[] = {
      {"G + Q within the allowable stress", 0.010, 0.005, 0, false, 0, 0, 0, false, 15, 15},
      {"G + Q above it", 0.015, 0.006, 0, false, 0, 0, 0, true, 21, 21},
      {"1.4 G + 1.6 Q above it but left out", 0.010, 0.005, 0, false, 0, 0, 0, false, 15, 15},
      {"1.4 G + 1.6 Q above it and the byte on", 0.010, 0.005, 0, false, 0, 0, 1, true, 15, 22},
      {"every point upwards with the negative check on", -0.002, -0.001, 0, false, 0, 1, 0, true, -3, -3},
      {"every point upwards with the negative check off", -0.002, -0.001, 0, false, 0, 0, 0, false, -3, -3},
      {"an earthquake with the earthquake box off", 0.010, 0.005, 0.010, true, 0, 0, 0, false, 15, 15},
      // G + Q ± E1 = 25 and 5, 0.9 G ± E1 = 19 and −1.
      {"an earthquake with the earthquake box on", 0.010, 0.005, 0.010, true, 1, 0, 0, true, -1, 25},
      {"earthquake combinations are not used without earthquake loads", 0.010, 0.005, 0.010, false, 1, 0, 0, false, 15,
       15},
  };
  for (const Case& c : cases) {
    SetEarthquake(c.earthquake);
    Parameters().m_soilEarthquakeCases = c.earthquakeBox;
    Parameters().m_negativeSoilStress = c.negativeBox;
    Parameters().m_soilCombinationOne = c.combinationOne;
    SettleAll(*footing, LOAD_CASE_G, c.g);
    SettleAll(*footing, LOAD_CASE_Q, c.q);
    SettleAll(*footing, LOAD_CASE_E1, c.e1);
    footing->SetStatusFlags(STATUS_SOIL_STRESS, !c.flagged);  // the check clears what it owns
    double smallest = 0, largest = 0;
    CheckFootingSoilStress(*footing, &smallest, &largest);
    EXPECT_EQ(c.flagged, footing->HasStatus(STATUS_SOIL_STRESS)) << c.what;
    EXPECT_NEAR(c.smallest, smallest, 1e-4) << c.what;
    EXPECT_NEAR(c.largest, largest, 1e-4) << c.what;
  }
  CheckFootingSoilStress(*footing, nullptr, nullptr);  // the outputs are optional
}

// Soil stress under strip foundations

namespace {

class StripSoilStress : public FoundationChecks {
 protected:
  void SetUp() override {
    FoundationChecks::SetUp();
    strip_ = new CStripFoundation(window_.get(), KIND_STRIP_FOUNDATION);
    strip_->AssignHandle();
    window_->GetObjectTable()->Add(strip_);
  }
  // Three points along each line: the centre line (line 4) settles centre[j] in G, the other lines edge in G.
  void Fill(const double centre[3], double edge) {
    strip_->m_settlements.Resize(3);
    for (int32_t line = 0; line < 5; ++line)
      for (int32_t j = 0; j < 3; ++j) strip_->m_settlements.Set(line, LOAD_CASE_G, j, line == 4 ? centre[j] : edge);
  }
  CStripFoundation* strip_ = nullptr;
};

}  // namespace

TEST_F(StripSoilStress, TheStripIsJudgedByItsPointsOrByItsCentreLinesMean) {
  struct Case {
    const char* what;
    double centre[3];
    double edge;
    BYTE meanBox, negativeBox;
    bool flagged;
    double smallest, largest, mean;
  };
  const Case cases[] = {
      {"a point above the allowable stress", {0.010, 0.025, 0.010}, 0.005, 0, 0, true, 5, 25, 15},
      {"the same judged by the mean", {0.010, 0.025, 0.010}, 0.005, 1, 0, false, 5, 25, 15},
      {"a mean above the allowable stress", {0.020, 0.025, 0.022}, 0.005, 1, 0, true, 5, 25, 67.0 / 3},
      {"a negative edge with the negative check on", {0.010, 0.012, 0.010}, -0.001, 0, 1, true, -1, 12, 32.0 / 3},
      {"the mean box discards the negative point", {0.010, 0.012, 0.010}, -0.001, 1, 1, false, -1, 12, 32.0 / 3},
  };
  for (const Case& c : cases) {
    Fill(c.centre, c.edge);
    Parameters().m_averageSoilStress = c.meanBox;
    Parameters().m_negativeSoilStress = c.negativeBox;
    strip_->SetStatusFlags(STATUS_SOIL_STRESS, !c.flagged);
    double smallest = 0, largest = 0, mean = 0;
    CheckStripFoundationSoilStress(*strip_, &smallest, &largest, &mean);
    EXPECT_EQ(c.flagged, strip_->HasStatus(STATUS_SOIL_STRESS)) << c.what;
    EXPECT_NEAR(c.smallest, smallest, 1e-9) << c.what;
    EXPECT_NEAR(c.largest, largest, 1e-9) << c.what;
    EXPECT_NEAR(c.mean, mean, 1e-9) << c.what;
  }
}

TEST_F(StripSoilStress, AnEmptyTableGivesZerosAndNoMean) {
  strip_->m_settlements.Init();
  Parameters().m_averageSoilStress = 1;
  strip_->SetStatusFlags(STATUS_SOIL_STRESS, true);
  double smallest = 1, largest = 1, mean = 1;
  CheckStripFoundationSoilStress(*strip_, &smallest, &largest, &mean);
  EXPECT_FALSE(strip_->HasStatus(STATUS_SOIL_STRESS));
  EXPECT_EQ(0.0, smallest);
  EXPECT_EQ(0.0, largest);
  EXPECT_EQ(0.0, mean);
}

TEST_F(StripSoilStress, AStripCarryingARaftIsLeftToTheRaft) {
  const double centre[3] = {0.5, 0.5, 0.5};
  Fill(centre, 0.5);
  auto* raft = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {4, 0}, {4, 4}}, 0);
  window_->GetObjectTable()->Add(raft);
  raft->LinkParent(strip_, true);
  ASSERT_EQ(strip_, raft->GetParent(0));
  strip_->SetStatusFlags(STATUS_SOIL_STRESS, true);
  double smallest = 1, largest = 1, mean = 1;
  CheckStripFoundationSoilStress(*strip_, &smallest, &largest, &mean);
  EXPECT_FALSE(strip_->HasStatus(STATUS_SOIL_STRESS));
  EXPECT_EQ(0.0, smallest);
  EXPECT_EQ(0.0, largest);
  EXPECT_EQ(0.0, mean);
}

// Punching and shear of a footing

TEST_F(FoundationChecks, AColumnAtAFootingCornerPunchesThroughTwoSides) {
  const double bx = 0.4, by = 0.5;
  CColumn* column = AddColumn({0, 0}, bx, by);
  CSingleFooting* footing = AddFooting(column, 2.0, 1.6);
  footing->m_heightByColumn = 0.6;
  footing->m_leftLine = footing->m_bottomLine = 0;
  footing->m_rightLine = footing->m_topLine = 1;
  g_designSettings->m_footing.m_cover = 5;
  Parameters().m_subgradeCoefficient = 2000;
  SetEarthquake(false);
  // The column carries 150 t of dead and 60 t of live load (compression positive, as the frame keeps it).
  column->SetResultValue(1, LOAD_CASE_G, 150);
  column->SetResultValue(1, LOAD_CASE_Q, 60);
  for (int32_t i = 0; i < SINGLE_FOOTING_RESULT_ROWS; ++i) {
    footing->SetResultValue(i, LOAD_CASE_G, 0.01 + 0.001 * i);
    footing->SetResultValue(i, LOAD_CASE_Q, 0.004);
  }
  const double d = 0.6 - 0.05;
  const double up = 2 * (bx + by + d);
  const double fctd = GetSingleFootingFctd();
  const double capacity = 10 * fctd * d * up;
  const double n = 1.4 * 150 + 1.6 * 60;
  const double q = 2000 * (1.4 * (0.01 + 0.011) + 1.6 * 0.004);  // the largest of points 0 to 11
  const double force = n - (bx + d / 2) * (by + d / 2) * q;
  CPunchingRecord record;
  EXPECT_EQ(&record, CheckFootingPunching(*footing, &record));
  EXPECT_NEAR(capacity, record.capacity, 1e-9);
  EXPECT_NEAR(force, record.force, 1e-6);
  EXPECT_NEAR(force / (d * up), record.stress, 1e-6);
  EXPECT_NEAR(up, record.perimeter, kEps);
  EXPECT_NEAR(n, record.columnLoad, 1e-6);
  EXPECT_NEAR(q, record.soilStress, 1e-6);
  EXPECT_EQ(force > capacity, footing->HasStatus(STATUS_FOOTING_PUNCHING));
  // A column load beyond the capacity sets the punching bit.
  column->SetResultValue(1, LOAD_CASE_G, 150 + capacity);
  EXPECT_EQ(nullptr, CheckFootingPunching(*footing, nullptr));
  EXPECT_TRUE(footing->HasStatus(STATUS_FOOTING_PUNCHING));
}

// A footing no deeper than its cover has no effective depth: the check flags it and gives its callers a record of
// zeros, not a division by zero; once deep enough it is judged by its loads again.
TEST_F(FoundationChecks, AFootingNoDeeperThanItsCoverFailsPunchingWithARecordOfZeros) {
  CColumn* column = AddColumn({0, 0}, 0.4, 0.4);
  CSingleFooting* footing = AddFooting(column, 2.0, 2.0);
  footing->m_leftLine = footing->m_rightLine = footing->m_topLine = footing->m_bottomLine = 1;
  g_designSettings->m_footing.m_cover = 5;
  SetEarthquake(true);
  column->SetResultValue(1, LOAD_CASE_G, 40);
  column->SetResultValue(1, LOAD_CASE_Q, 10);
  SettleAll(*footing, LOAD_CASE_G, 0.002);
  for (const double height : {0.0, 0.03, 0.05}) {
    footing->m_heightByColumn = height;
    CPunchingRecord record{7, 7, 7, 7, 7, 7};
    EXPECT_EQ(&record, CheckFootingPunching(*footing, &record));
    EXPECT_TRUE(footing->HasStatus(STATUS_FOOTING_PUNCHING)) << height;
    for (const double value :
         {record.capacity, record.force, record.stress, record.perimeter, record.columnLoad, record.soilStress})
      EXPECT_EQ(0.0, value) << height;
    EXPECT_EQ(nullptr, CheckFootingPunching(*footing, nullptr));
    EXPECT_TRUE(footing->HasStatus(STATUS_FOOTING_PUNCHING)) << height;
  }
  // 50 t on a 60 cm footing is far below its capacity: the flag goes, the record is the governing combination's.
  footing->m_heightByColumn = 0.6;
  CPunchingRecord record;
  CheckFootingPunching(*footing, &record);
  EXPECT_FALSE(footing->HasStatus(STATUS_FOOTING_PUNCHING));
  const double d = 0.55, up = 2 * ((0.4 + d) + (0.4 + d));
  EXPECT_NEAR(10 * GetSingleFootingFctd() * d * up, record.capacity, 1e-9);
  EXPECT_NEAR(up, record.perimeter, 1e-12);
  EXPECT_NEAR(record.force / (d * up), record.stress, 1e-12);
  EXPECT_GT(record.columnLoad, 40);
}

// Where no combination is checked (the footing has lost its column and no side of it is free, so no punching line
// exists), the check clears an earlier flag and leaves the record of zeros every caller prints, whatever it carries.
TEST_F(FoundationChecks, AFootingWithoutAPunchingLineChecksNoCombinationAndLeavesZeros) {
  CColumn* column = AddColumn({0, 0}, 0.4, 0.4);
  CSingleFooting* footing = AddFooting(column, 2.0, 2.0);
  footing->m_heightByColumn = 0.5;
  footing->m_leftLine = footing->m_rightLine = footing->m_topLine = footing->m_bottomLine = 0;
  g_designSettings->m_footing.m_cover = 5;
  SetEarthquake(true);
  // Ten thousand tonnes on the column and its footing's points settled: any combination checked would punch.
  column->SetResultValue(1, LOAD_CASE_G, 10000);
  SettleAll(*footing, LOAD_CASE_G, 0.002);
  CPunchingRecord record;
  CheckFootingPunching(*footing, &record);
  ASSERT_TRUE(footing->HasStatus(STATUS_FOOTING_PUNCHING)) << "with its column the footing punches";
  column->RemoveChild(footing);
  footing->RemoveParent(column);
  record = CPunchingRecord{7, 7, 7, 7, 7, 7};
  EXPECT_EQ(&record, CheckFootingPunching(*footing, &record));
  EXPECT_FALSE(footing->HasStatus(STATUS_FOOTING_PUNCHING));
  for (const double value :
       {record.capacity, record.force, record.stress, record.perimeter, record.columnLoad, record.soilStress})
    EXPECT_EQ(0.0, value);
}

TEST_F(FoundationChecks, APolygonColumnPunchesWithTheBoxOfItsOutlineInItsOwnAxes) {
  CColumn* column = AddColumn({0, 0}, 0.4, 0.4);
  CSingleFooting* footing = AddFooting(column, 2.0, 2.0);
  footing->m_heightByColumn = 0.5;
  footing->m_leftLine = footing->m_rightLine = footing->m_topLine = footing->m_bottomLine = 1;
  g_designSettings->m_footing.m_cover = 5;
  // A 0.6 by 0.3 outline turned by 30 degrees about the node: its own box is 0.6 by 0.3 whatever the turn.
  column->m_columnType = COLUMN_TYPE_POLYGON;
  column->SetPlanAngle(30);
  column->m_origin = {1, 2};
  const double c = std::cos(30 * 3.14159265358979 / 180), s = std::sin(30 * 3.14159265358979 / 180);
  const Point2D local[4] = {{0, 0}, {0.6, 0}, {0.6, -0.3}, {0, -0.3}};
  while (column->GetPointCount() < 4) column->AddNodePoints(1);
  for (int32_t i = 0; i < 4; ++i)
    column->SetNodeXY(i, 1 + local[i].x * c - local[i].y * s, 2 + local[i].x * s + local[i].y * c);
  CPunchingRecord record;
  CheckFootingPunching(*footing, &record);
  const double d = 0.45;
  EXPECT_NEAR(2 * ((0.6 + d) + (0.3 + d)), record.perimeter, 1e-9);
}

TEST_F(FoundationChecks, TheFootingShearTakesTheMeanPressureUnderEachOverhang) {
  CSingleFooting* footing = AddFooting(AddColumn({0, 0}, 0.4, 0.4), 2.4, 1.8);
  footing->m_heightByColumn = 0.5;
  g_designSettings->m_footing.m_cover = 5;
  Parameters().m_subgradeCoefficient = 1000;
  SetEarthquake(false);
  // Dead-load settlements by point; the only used combination is 1.4 G + 1.6 Q.
  const double g[16] = {0.010, 0.011, 0.012, 0.013, 0.014, 0.015, 0.016, 0.017,
                        0.018, 0.019, 0.020, 0.021, 0.5,   0.5,   0.5,   0.5};
  for (int32_t i = 0; i < 16; ++i) footing->SetResultValue(i, LOAD_CASE_G, g[i]);
  const auto mean = [&](int32_t a, int32_t b, int32_t c, int32_t e) {
    return 1000 * 1.4 * (g[a] + g[b] + g[c] + g[e]) / 4;
  };
  const double xPlus = mean(10, 5, 6, 9) * footing->GetOverhangXPlus() * 1.8;
  const double xMinus = mean(4, 11, 3, 0) * footing->GetOverhangXMinus() * 1.8;
  const double yPlus = mean(9, 1, 8, 0) * footing->GetOverhangYPlus() * 2.4;
  const double yMinus = mean(6, 2, 7, 3) * footing->GetOverhangYMinus() * 2.4;
  const double fctd = GetSingleFootingFctd();
  CFootingShearRecord record;
  CheckFootingShear(*footing, &record);
  EXPECT_NEAR(std::max(xPlus, xMinus), record.demandX, 1e-4);  // the table keeps floats
  EXPECT_NEAR(std::max(yPlus, yMinus), record.demandY, 1e-4);
  EXPECT_NEAR(0.065 * fctd * 45 * 1.8, record.capacityX, 1e-9);
  EXPECT_NEAR(0.065 * fctd * 45 * 2.4, record.capacityY, 1e-9);
  EXPECT_EQ(record.demandX > record.capacityX || record.demandY > record.capacityY,
            footing->HasStatus(STATUS_FOOTING_SHEAR));
  // A hundred times the settlements take the x sides past their capacity.
  for (int32_t i = 0; i < 16; ++i) footing->SetResultValue(i, LOAD_CASE_G, 100 * g[i]);
  CheckFootingShear(*footing, nullptr);
  EXPECT_TRUE(footing->HasStatus(STATUS_FOOTING_SHEAR));
}

// The critical height of a wall stack

namespace {

class WallCriticalHeight : public orv::testing::WallStackTest {
 protected:
  // Storeys of 3 m from level 0 up, the lowest first; each plan with a wall-like column of 4 m by 0.3 m at (0, 0),
  // its bottom and top moments growing up the stack.
  void Build(int32_t storeys) {
    columns_ = WallStackTest::Build(storeys, 0.3);
    for (size_t i = 0; i < columns_.size(); ++i)
      for (int32_t c = 0; c < 4; ++c) {
        columns_[i]->SetResultValue(3, c, 100.0 * (i + 1) + c);  // bottom moments
        columns_[i]->SetResultValue(9, c, -10.0 * (i + 1) - c);  // top moments
      }
  }
  std::vector<CColumn*> columns_;  // the lowest first
};

}  // namespace

TEST_F(WallCriticalHeight, AStackWalksDownAndUpThroughTheStoreyWindows) {
  Build(4);
  const auto window = [&](size_t i) { return static_cast<CDrawingWnd*>(columns_[i]->GetWindow()); };
  for (size_t i = 0; i < 4; ++i) {
    if (i > 0) {
      EXPECT_EQ(columns_[i - 1], FindStackedMember(columns_[i], window(i - 1), true)) << i;
    }
    if (i < 3) {
      EXPECT_EQ(columns_[i + 1], FindStackedMember(columns_[i], window(i + 1), false)) << i;
    }
  }
  EXPECT_EQ(nullptr, FindStackedMember(columns_[0], nullptr, true));
  // A column at another node, or standing on a raised level, is not in the stack.
  plan_ = window(1);
  EXPECT_EQ(nullptr, FindStackedMember(AddRectangle({5, 0}, 4.0, 0.3, 0, 0), window(0), true));
  columns_[0]->m_upperElevation = -0.5;
  EXPECT_EQ(nullptr, FindStackedMember(columns_[1], window(0), true));
}

TEST_F(WallCriticalHeight, ATwelveMetreWallFourMetresLongInterpolatesAboveItsCriticalHeight) {
  Build(4);
  const double b[4] = {100, 101, 102, 103};  // the lowest column's bottom moments
  const double t[4] = {-40, -41, -42, -43};  // the highest column's top moments
  struct Case {
    int32_t storey;                // from the bottom
    double bottomShare, topShare;  // of (B − T), or -1 for B itself
  };
  // Hw = 12 > 2 lw = 8: Hcr = max(4, 12 / 6) = 4; a level z above 4 takes (B − T)(Hw + Hcr − z) / Hw.
  const Case cases[] = {{0, -1, -1}, {1, -1, 10.0 / 12}, {2, 10.0 / 12, 7.0 / 12}, {3, 7.0 / 12, 4.0 / 12}};
  for (const Case& c : cases) {
    double hw = 0, hcr = 0, lw = 0, moments[8] = {};
    CalcWallCriticalHeight(columns_[static_cast<size_t>(c.storey)], hw, hcr, lw, moments);
    EXPECT_NEAR(12, hw, kEps) << c.storey;
    EXPECT_NEAR(4, hcr, kEps) << c.storey;
    EXPECT_NEAR(4, lw, kEps) << c.storey;
    for (int32_t k = 0; k < 4; ++k) {
      const double bottom = c.bottomShare < 0 ? b[k] : (b[k] - t[k]) * c.bottomShare;
      const double top = c.topShare < 0 ? b[k] : (b[k] - t[k]) * c.topShare;
      EXPECT_NEAR(bottom, moments[k], 1e-4) << c.storey << ' ' << k;
      EXPECT_NEAR(top, moments[4 + k], 1e-4) << c.storey << ' ' << k;
    }
  }
}

TEST_F(WallCriticalHeight, ARigidBasementIsLeftOutOfTheStackHeight) {
  Build(4);
  g_designSettings->m_project.m_rigidBasementStorey = project_->GetStory(3)->m_number;  // the lowest storey
  // Hb = 3: Hw = 12 - 3 = 9 > 8, Hcr = 4, and the interpolation starts at Hcr + Hb = 7; the third storey runs from 6
  // to 9.
  double hw = 0, hcr = 0, lw = 0, moments[8] = {};
  CalcWallCriticalHeight(columns_[2], hw, hcr, lw, moments);
  EXPECT_NEAR(9, hw, kEps);
  EXPECT_NEAR(4, hcr, kEps);
  for (int32_t k = 0; k < 4; ++k) {
    const double b = 100 + k, t = -40 - k;
    EXPECT_NEAR(b, moments[k], 1e-4) << k;
    EXPECT_NEAR((b - t) * 4 / 9, moments[4 + k], 1e-4) << k;
  }
}

TEST_F(WallCriticalHeight, ASixMetreWallFourMetresLongKeepsItsOwnMoments) {
  Build(2);
  for (size_t i = 0; i < 2; ++i) {
    double hw = 0, hcr = 0, lw = 0, moments[8] = {};
    CalcWallCriticalHeight(columns_[i], hw, hcr, lw, moments);
    EXPECT_NEAR(6, hw, kEps);
    EXPECT_NEAR(4, hcr, kEps);  // max(4, 1), at most 8
    EXPECT_NEAR(4, lw, kEps);
    for (int32_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(100.0 * (i + 1) + k, moments[k], 1e-4) << i << ' ' << k;
      EXPECT_NEAR(-10.0 * (i + 1) - k, moments[4 + k], 1e-4) << i << ' ' << k;
    }
  }
}

TEST_F(WallCriticalHeight, APanelStackIsFoundByItsSegmentAndLevels) {
  Build(4);
  // A 5 m panel in every storey over the same segment, the lowest first; its chain length is the wall's length.
  std::vector<CBeam*> panels;
  const int32_t count = project_->GetStoryCount();
  for (int32_t i = 0; i < count; ++i) {
    CDrawingWnd* plan = project_->GetStory(count - 1 - i)->GetWindow();
    auto* panel = new CBeam(plan, KIND_BEAM, BEAM_SUBTYPE_PANEL);
    panel->SetNodeXY(0, 10, 0);
    panel->SetNodeXY(1, 15, 0);
    panel->AssignHandle();
    panel->MakeLeftToRight();
    panel->AddToWindow(plan, 0);
    panel->m_height = 3.0;
    for (int32_t c = 0; c < 4; ++c) {
      panel->SetResultValue(3, c, 50.0 * (i + 1) + c);
      panel->SetResultValue(9, c, -5.0 * (i + 1) - c);
    }
    panels.push_back(panel);
  }
  const auto window = [&](size_t i) { return static_cast<CDrawingWnd*>(panels[i]->GetWindow()); };
  EXPECT_EQ(panels[1], FindStackedMember(panels[2], window(1), true));
  EXPECT_EQ(panels[3], FindStackedMember(panels[2], window(3), false));
  EXPECT_EQ(nullptr, FindStackedMember(panels[0], window(1), true));  // the panel below must end at its foot
  // Hw = 12 > 2 lw = 10: Hcr = max(5, 2) = 5; the third storey runs from 6 to 9.
  double hw = 0, hcr = 0, lw = 0, moments[8] = {};
  CalcWallCriticalHeight(panels[2], hw, hcr, lw, moments);
  EXPECT_NEAR(12, hw, kEps);
  EXPECT_NEAR(5, hcr, kEps);
  EXPECT_NEAR(5, lw, kEps);
  for (int32_t k = 0; k < 4; ++k) {
    const double b = 50 + k, t = -20 - k;
    EXPECT_NEAR((b - t) * 11 / 12, moments[k], 1e-4) << k;
    EXPECT_NEAR((b - t) * 8 / 12, moments[4 + k], 1e-4) << k;
  }
}
