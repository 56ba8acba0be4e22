// The calculation report's earthquake and storey sections, byte for byte on a three-storey project with a basement:
// the storey data under every method, the lateral loads of the cases that have loads, the storey displacements, the
// dynamic and semi-dynamic analysis, and how sections follow one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "reports/CalcReport.h"
#include "resources/analysis.h"
#include "structure/LoadCases.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/reports/SectionsFixture.h"

namespace {

using orv::testing::ReportLines;

// Rounded half away from zero, as the report rounds.
std::string Fixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::round(value * scale) / scale + 0.0);
  return text;
}

// Where the lines hold the run, or npos.
size_t FindRun(const std::vector<std::string>& lines, const std::vector<std::string>& run, size_t from = 0) {
  if (from > lines.size()) return std::string::npos;
  const auto at = std::search(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), run.begin(), run.end());
  return at == lines.end() ? std::string::npos : static_cast<size_t>(at - lines.begin());
}

class QuakeSections : public orv::testing::ReportSectionsTest {
 protected:
  // The storey data's opening, up to its column titles.
  static ReportLines StoreyInfoOpening() {
    ReportLines lines;
    lines.Command("ORV_CMD_REMOVE_TABS")
        .Tabs({0, 25, 38, 51, 64, 77, 90, 103, 116, 129, 142})
        .NextLine()
        .Title("KAT EŞDEĞER YATAY KUVVETLERİ VE GENEL BİLGİLERİ")
        .Command("ORV_CMD_PRINT_TITLE")
        .NextLine()
        .Headers({{"Kat", 1},
                  {"gi", 2},
                  {"qi", 2},
                  {"HYKK", 2},
                  {"wi", 2},
                  {"Hi", 2},
                  {"wi*Hi", 2},
                  {"Fi(x)", 2},
                  {"Fi(y)", 2},
                  {"Xa", 2},
                  {"Ya", 2}})
        .Command("ORV_CMD_PRINT_HEADER");
    return lines;
  }
};

TEST_F(QuakeSections, TheStoreyDataStatesEachMethodsLateralForces) {
  // The basement's force under the dynamic methods: (2/3) A0 I w = (2/3) 0.4 x 1 x (200 + 0.3 x 80).
  const std::string basement = Fixed(2.0 / 3.0 * 0.4 * 224, 2);
  ASSERT_EQ("59.73", basement);
  struct Case {
    int32_t method;
    std::vector<std::string> fx, fy;
  } cases[] = {
      {1, {"10.00", "7.00", basement}, {"20.00", "14.00", basement}},
      {2, {"10.00", "7.00", basement}, {"20.00", "14.00", basement}},
      // The old code's method shows the stored forces, the basement's too.
      {0, {"11.00", "12.00", "13.00"}, {"21.00", "22.00", "23.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    project_->m_analysisMode = c.method;
    ReportLines expected = StoreyInfoOpening();
    // Heights above the basement's top: 6 and 3 m; the basement has none.
    expected.Row({"2. KAT", "100.00", "50.00", "0.30", "115.00", "6.00", "690.00", c.fx[0], c.fy[0], "7.00", "4.00"});
    expected.Row({"1. KAT", "120.00", "40.00", "0.30", "132.00", "3.00", "396.00", c.fx[1], c.fy[1], "7.00", "4.00"});
    // A name of 12 characters shows its first 9.
    expected.Row({"BODRUMKAT", "200.00", "80.00", "0.30", "224.00", "", "", c.fx[2], c.fy[2], "7.00", "4.00"});
    EXPECT_TRUE(orv::testing::SameLines(expected.lines, Body([](::CCalcReport& report) { report.WriteStoreyInfo(); })));
  }
}

TEST_F(QuakeSections, TheLateralLoadsListEveryCaseThatHasLoadsWithItsEccentricities) {
  // ±0.05 of the plan's depth (8 m) and width (10 m); the earthquake forces are the records' values of mode
  // superposition (8 and 6 t in X, twice that in Y) above the basement.
  const std::string basement = Fixed(2.0 / 3.0 * 0.4 * 224, 2);
  const std::string basementMx = Fixed(2.0 / 3.0 * 0.4 * 224 * 0.4, 2),
                    basementMy = Fixed(2.0 / 3.0 * 0.4 * 224 * 0.5, 2);
  struct Case {
    const char* title;
    std::vector<std::vector<std::string>> rows;  // ex, ey, Fx, Fy, Mb of each storey
  } cases[] = {
      {"Yükleme 1 (X YÖNÜ + 0.05) E1 Deprem",
       {{"0.00", "0.40", "8.00", "0.00", "3.20"},
        {"0.00", "0.40", "6.00", "0.00", "2.40"},
        {"0.00", "0.40", basement, "0.00", basementMx}}},
      {"Yükleme 2 (X YÖNÜ - 0.05) E2 Deprem",
       {{"0.00", "-0.40", "8.00", "0.00", "-3.20"},
        {"0.00", "-0.40", "6.00", "0.00", "-2.40"},
        {"0.00", "-0.40", basement, "0.00", "-" + basementMx}}},
      {"Yükleme 3 (Y YÖNÜ + 0.05) E3 Deprem",
       {{"0.50", "0.00", "0.00", "16.00", "8.00"},
        {"0.50", "0.00", "0.00", "12.00", "6.00"},
        {"0.50", "0.00", "0.00", basement, basementMy}}},
      {"Yükleme 4 (Y YÖNÜ - 0.05) E4 Deprem",
       {{"-0.50", "0.00", "0.00", "16.00", "-8.00"},
        {"-0.50", "0.00", "0.00", "12.00", "-6.00"},
        {"-0.50", "0.00", "0.00", basement, "-" + basementMy}}},
      {"Yükleme 7 (X YÖNÜ + 0.05) W1 Rüzgar",
       {{"0.00", "0.40", "1.50", "0.00", "0.60"},
        {"0.00", "0.40", "0.00", "0.00", "0.00"},
        {"0.00", "0.40", "0.00", "0.00", "0.00"}}},
      {"Yükleme 8 (X YÖNÜ - 0.05) W2 Rüzgar",
       {{"0.00", "-0.40", "1.50", "0.00", "-0.60"},
        {"0.00", "-0.40", "0.00", "0.00", "0.00"},
        {"0.00", "-0.40", "0.00", "0.00", "0.00"}}},
      {"Yükleme 9 (Y YÖNÜ + 0.05) W3 Rüzgar",
       {{"0.50", "0.00", "0.00", "0.00", "0.00"},
        {"0.50", "0.00", "0.00", "2.50", "1.25"},
        {"0.50", "0.00", "0.00", "0.00", "0.00"}}},
      {"Yükleme 10 (Y YÖNÜ - 0.05) W4 Rüzgar",
       {{"-0.50", "0.00", "0.00", "0.00", "0.00"},
        {"-0.50", "0.00", "0.00", "2.50", "-1.25"},
        {"-0.50", "0.00", "0.00", "0.00", "0.00"}}},
      // The earth pressure acts 1.5 m from the origin, 2.5 m from the mass centre; H2 to H4 have no loads.
      {"Yükleme 11 (X YÖNÜ) H1 Toprak",
       {{"0.00", "4.00", "0.00", "0.00", "0.00"},
        {"0.00", "4.00", "0.00", "0.00", "0.00"},
        {"0.00", "2.50", "6.00", "0.00", "15.00"}}},
  };
  ReportLines expected;
  expected.Command("ORV_CMD_REMOVE_TABS")
      .Tabs({0, 30, 60, 90, 120, 150})
      .NextLine()
      .Title("KATLARA ETKİYEN YATAY YÜKLER")
      .Command("ORV_CMD_PRINT_TITLE");
  const char* names[3] = {"2. KAT", "1. KAT", "BODRUMKAT"};
  for (const Case& c : cases) {
    expected.SubTitle(c.title).SkipLine(2).Command("ORV_CMD_PRINT_SUB_TITLE").NextLine();
    expected.Headers({{"Kat", 1}, {"ex", 2}, {"ey", 2}, {"Fx", 2}, {"Fy", 2}, {"Mb", 2}})
        .Command("ORV_CMD_PRINT_HEADER");
    for (size_t i = 0; i < 3; ++i) {
      std::vector<std::string> row{names[i]};
      row.insert(row.end(), c.rows[i].begin(), c.rows[i].end());
      expected.Row(row);
    }
    expected.Command("ORV_CMD_REMOVE_HEADER_ITEMS").SubTitle("");
  }
  EXPECT_TRUE(
      orv::testing::SameLines(expected.lines, Body([](::CCalcReport& report) { report.WriteStoreyLateralLoads(); })));
}

TEST_F(QuakeSections, TheStoreyDisplacementsAreThoseOfTheMassCentre) {
  // Case E1 (index 0): ux 0.002, uy 0.001 and a rotation of 0.0001 about the origin; the mass centre is (7, 4).
  for (int32_t i = 0; i < 3; ++i) {
    Storey(i)->m_floorDisplacements[0][0] = 0.002 * (i + 1);
    Storey(i)->m_floorDisplacements[1][0] = 0.001 * (i + 1);
    Storey(i)->m_floorDisplacements[2][0] = 0.0001 * (i + 1);
  }
  ReportLines expected;
  expected.Command("ORV_CMD_REMOVE_TABS")
      .Tabs({0, 30, 60, 90})
      .NextLine()
      .Title("KAT DEPLASMANLARI")
      .Command("ORV_CMD_PRINT_TITLE");
  const char* names[3] = {"2. KAT", "1. KAT", "BODRUMKAT"};
  // Cases 1 to 4, 7 to 10 and 11 have loads; 5 and 6 are never listed.
  for (int32_t c : {1, 2, 3, 4, 7, 8, 9, 10, 11}) {
    expected.SubTitle("").SkipLine(2).Command("ORV_CMD_PRINT_SUB_TITLE").NextLine();
    expected
        .Headers({{"Kat", 1},
                  {"\xBF"
                   "dx",
                   2},
                  {"\xBF"
                   "dy",
                   2},
                  {"\xBF"
                   "q",
                   2}})
        .Command("ORV_CMD_PRINT_HEADER");
    for (int32_t i = 0; i < 3; ++i) {
      const double n = c == 1 ? i + 1 : 0;
      const double ux = 0.002 * n, uy = 0.001 * n, q = 0.0001 * n;
      expected.Row({names[i], Fixed(ux - q * 4, 6), Fixed(uy + q * 7, 6), Fixed(q, 6)});
    }
    expected.Command("ORV_CMD_REMOVE_HEADER_ITEMS").SubTitle("");
  }
  EXPECT_TRUE(
      orv::testing::SameLines(expected.lines, Body([](::CCalcReport& report) { report.WriteStoreyDisplacements(); })));
}

// The dynamic analysis: the summary of the building above the basement against the equivalent loads.
TEST_F(QuakeSections, TheDynamicAnalysisOpensWithTheBuildingsSummary) {
  // W and Hn of the two storeys above the basement; T1 = 0.5 s lies on the plateau (S = 2.5) beyond TA, so Ra = R.
  const double W = 115 + 132, Hn = 6;
  const double Vt[2] = {W * 0.4 * 1 * 2.5 / 8, W * 0.4 * 1 * 2.5 / 8};
  const double VtB[2] = {8 + 6 + 4, 2 * (8 + 6 + 4)};
  const double beta = 0.9;  // no storey irregular, mode superposition
  ReportLines expected;
  expected.Title("DİNAMİK HESAP").NextLine().Command("ORV_CMD_PRINT_TITLE").SkipLine(2);
  expected.Tabs({0, 25, 30}).Headers({{"", 1}, {"", 2}, {"", 1}});
  const auto label = [&](const std::string& text, double value) {
    expected.Cells({text, "=", Fixed(value, 2)}).NextLine();
  };
  label("W", W);
  label("T1a", 0.07 * std::pow(Hn, 0.75));
  label("Hn", Hn);
  label(
      "\xBF"
      "DFn(x)",
      0);  // below 25 m
  label(
      "\xBF"
      "DFn(y)",
      0);
  label("Vt(x)", Vt[0]);
  label("Vt(y)", Vt[1]);
  label("VtB(x)", VtB[0]);
  label("VtB(y)", VtB[1]);
  label("Vt(x) / VtB(x)", Vt[0] / VtB[0]);
  label("Vt(y) / VtB(y)", Vt[1] / VtB[1]);
  label(
      "\xBF"
      "b",
      beta);
  label(
      "\xBF"
      "b Vt(x) / VtB(x)",
      beta * Vt[0] / VtB[0]);
  label(
      "\xBF"
      "b Vt(y) / VtB(y)",
      beta * Vt[1] / VtB[1]);
  label("Ao", 0.4);
  expected.Cells({"I", "=", "1.00"});
  // The spectrum of soil class 4.
  expected.SubTitle("Spektrum Katsayısı(Spektrum Eğrisi)").SkipLine(2).Command("ORV_CMD_PRINT_SUB_TITLE").NextLine();
  expected.Command("ORV_CMD_REMOVE_TABS").Tabs({0, 60}).Headers({{"", 1}, {"", 2}}).NextLine();
  expected.Row({"S(Tr) = 1 + 1,5 Tr / 0.2", "(0 <= Tr <= 0.2)"});
  expected.Row({"S(Tr) = 2,5", "(0.2 < Tr <= 0.9)"});
  expected.Row({"S(Tr) = 2,5 (0.9 / Tr)^(0,8)", "(Tr > 0.9)"});
  expected.SkipLine(2).Cells({"İlgili modun Tr değeri yerine koyularak S(Tr) hesaplanır."}).NextLine();

  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteDynamicAnalysis(); });
  ASSERT_GE(body.size(), expected.lines.size());
  EXPECT_TRUE(orv::testing::SameLines(expected.lines,
                                      std::vector<std::string>(body.begin(), body.begin() + expected.lines.size())));
}

TEST_F(QuakeSections, SevenModesMakeTwoGroupsOfColumns) {
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteDynamicAnalysis(); });
  ReportLines first, second;
  first.NextLine()
      .Headers({{"", 1}, {"1. MOD", 2}, {"2. MOD", 2}, {"3. MOD", 2}, {"4. MOD", 2}})
      .Command("ORV_CMD_PRINT_HEADER");
  second.NextLine().Headers({{"", 1}, {"5. MOD", 2}, {"6. MOD", 2}, {"7. MOD", 2}}).Command("ORV_CMD_PRINT_HEADER");
  const size_t at = FindRun(body, first.lines);
  ASSERT_NE(std::string::npos, at);
  // The first group's nine rows: ω (3), T = 6.2832 / ω (6), S, A = A0 S I, Ra, Spa = A / Ra 9.81, Mr, C, the factor.
  ReportLines rows;
  std::vector<std::string> omega{"Serbest Titreşim Frekansı (w):"}, period{"Doğal Titreşim Periyodu (Tr) :"},
      reduction{"Deprem Yükü Azaltma Katsayısı Ra(Tr):"}, mass{"Etkin Modal Kütle (Mr)       :"};
  for (int k = 0; k < 4; ++k) {
    const double w = 4.0 * (k + 1), T = 0.5 / (k + 1);
    omega.push_back(Fixed(w, 3));
    period.push_back(Fixed(6.2832 / w, 6));
    // Periods of 0.125 s and less lie below TA = 0.2 s.
    reduction.push_back(Fixed(T > 0.2 ? 8 : 1.5 + 6.5 * T / 0.2, 3));
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += ModeValue(i, k, QUAKE_MASS_SHARE);
    mass.push_back(Fixed(sum, 3));
  }
  rows.Row(omega).Row(period);
  rows.Row({"Spektrum Katsayısı S(Tr)     :", "2.500", "2.500", "2.500", "2.500"});
  rows.Row({"Spektral İvme Katsayısı A(Tr)       :", "1.000", "1.000", "1.000", "1.000"});
  rows.Row(reduction);
  EXPECT_TRUE(orv::testing::SameLines(
      rows.lines, std::vector<std::string>(
                      body.begin() + static_cast<std::ptrdiff_t>(at + first.lines.size()),
                      body.begin() + static_cast<std::ptrdiff_t>(at + first.lines.size() + rows.lines.size()))));
  EXPECT_NE(std::string::npos, FindRun(body, ReportLines().Row(mass).lines, at));
  EXPECT_NE(std::string::npos, FindRun(body, second.lines, at));
  // The per-storey tables title their first column "KAT" and show the records' values, 3 decimals.
  ReportLines vectors;
  vectors.NextLine().Headers({{"KAT", 1}, {"1. MOD", 2}, {"2. MOD", 2}, {"3. MOD", 2}, {"4. MOD", 2}});
  vectors.Command("ORV_CMD_PRINT_HEADER").Command("ORV_CMD_REMOVE_TABS").Tabs({0, 90, 120, 150, 180});
  vectors.Row({"2. KAT", Fixed(ModeValue(0, 0, QUAKE_SHAPE_TOP), 3), Fixed(ModeValue(0, 1, QUAKE_SHAPE_TOP), 3),
               Fixed(ModeValue(0, 2, QUAKE_SHAPE_TOP), 3), Fixed(ModeValue(0, 3, QUAKE_SHAPE_TOP), 3)});
  EXPECT_NE(std::string::npos, FindRun(body, vectors.lines));
}

TEST_F(QuakeSections, TheMethodsDecideTheTablesAndTheModeCountCheck) {
  struct Case {
    int32_t method;
    bool written, modeCheck, allTables;
  } cases[] = {{1, true, true, true}, {2, true, false, false}, {0, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    project_->m_analysisMode = c.method;
    const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteDynamicAnalysis(); });
    if (!c.written) {
      EXPECT_TRUE(body.empty());
      continue;
    }
    const auto has = [&](const std::string& line) { return std::find(body.begin(), body.end(), line) != body.end(); };
    EXPECT_TRUE(has(c.method == 1 ? "DİNAMİK HESAP"
                                  : "YARI DİNAMİK HESAP (Bina birinci periyodu kesin hesabı ile eşdeğer hesap)"));
    EXPECT_EQ(c.modeCheck, has("X Yönü Hesaba Katılan Titreşim Modu Sayısı Yeterlilik Kontrolu"));
    EXPECT_TRUE(has("Y Yönü Karakteristik Mod Vektörleri"));
    EXPECT_TRUE(has("Y Yönü Normalleştirilmiş Yapı Serbest Titreşim Modları"));
    EXPECT_EQ(c.allTables, has("X Yönü Yapı Kat Maksimum İvmeleri"));
    EXPECT_EQ(c.allTables, has("Y Yönü Yapı Kat Tasarım Deprem Yükleri"));
    // The greatest loads: the dynamic column is empty under the semi-dynamic method.
    ReportLines total;
    total.Row({"TOPLAM", "21.00", c.method == 1 ? "18.00" : ""});
    EXPECT_NE(std::string::npos, FindRun(body, total.lines));
  }
}

TEST_F(QuakeSections, TheModeCountCheckComparesTheModalMassesWithTheBuildingsMass) {
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteDynamicAnalysis(); });
  const double M = (115 + 132) / 9.81;
  double participating = 0;
  for (int k = 0; k < kModes; ++k)
    for (int i = 0; i < 3; ++i) participating += ModeValue(i, k, QUAKE_MASS_SHARE);
  ReportLines check;
  check.NextLine().Tabs({0, 50, 80});
  check.Row({"Bina Toplam Kütlesi          :", Fixed(M, 2)});
  check.Row({"Bina Toplam Kütlesi X %90    :", Fixed(0.9 * M, 2)});
  check.Row({"Bina Toplam Kütlesi X %5     :", Fixed(0.05 * M, 2)});
  check.Row(
      {"Toplam Etkin Modal Kütle    :", Fixed(participating, 2), "Hesaba katılan titreşim modu sayısı yetersizdir."});
  EXPECT_NE(std::string::npos, FindRun(body, check.lines));
}

TEST_F(QuakeSections, NothingIsWrittenWithinTheBasementOrWithoutModes) {
  struct Case {
    const char* what;
    int32_t basement;
    bool modes;
  } cases[] = {{"every storey in the basement", 2, true}, {"no modal results", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_designSettings->m_project.m_rigidBasementStorey = c.basement;
    if (!c.modes) project_->m_modalX.SetRowCount(0);
    EXPECT_TRUE(Body([](::CCalcReport& report) { report.WriteDynamicAnalysis(); }).empty());
  }
}

TEST_F(QuakeSections, APeriodOrARatioThatCannotBeHadIsAnEmptyCell) {
  // An eigenvalue of 0 gives no period; an entered TA of 0 gives no reduction factor below it.
  project_->m_modalX.At(0, MODAL_EIGENVALUE) = 0;
  project_->m_modalX.At(0, MODAL_PERIOD) = 0;
  g_designSettings->m_project.m_soilClass = 5;
  g_designSettings->m_project.m_ta = 0;
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteDynamicAnalysis(); });
  ReportLines period, reduction;
  period.Row({"Doğal Titreşim Periyodu (Tr) :", "", Fixed(6.2832 / 8, 6)});
  reduction.Row({"Deprem Yükü Azaltma Katsayısı Ra(Tr):", "", "8.000"});
  EXPECT_NE(std::string::npos, FindRun(body, period.lines));
  EXPECT_NE(std::string::npos, FindRun(body, reduction.lines));
}

TEST_F(QuakeSections, ALaterSectionStartsOnANewPageOrAfterThreeLines) {
  for (bool newPage : {false, true}) {
    SCOPED_TRACE(newPage);
    g_designSettings->m_calcReport.m_newPage = newPage;
    const std::vector<std::string> body = Body([](::CCalcReport& report) {
      report.WriteStoreyInfo();
      report.WriteStoreyInfo();
    });
    ReportLines opening = StoreyInfoOpening();
    // The first section starts right under the page header.
    ASSERT_GE(body.size(), opening.lines.size());
    EXPECT_TRUE(orv::testing::SameLines(opening.lines,
                                        std::vector<std::string>(body.begin(), body.begin() + opening.lines.size())));
    ReportLines between;
    between.Command("ORV_CMD_REMOVE_HEADER_ITEMS").Title("").SubTitle("");
    if (newPage)
      between.Command("ORV_CMD_NEXT_PAGE");
    else
      between.SkipLine(3);
    between.Append(opening);
    const size_t at = FindRun(body, between.lines);
    ASSERT_NE(std::string::npos, at);
    EXPECT_EQ(body.size(), at + between.lines.size() + 3 * 57);  // the three storey rows of the second section
  }
}

TEST_F(QuakeSections, AReportOfTheSelectedMembersHasNoStoreySections) {
  EXPECT_TRUE(Body([](::CCalcReport& report) {
                report.m_selectedOnly = true;
                report.WriteDynamicAnalysis();
                report.WriteStoreyInfo();
                report.WriteStoreyLateralLoads();
                report.WriteStoreyDisplacements();
                report.WriteFrameElements();
                report.WriteEndForces();
                report.WriteJointDisplacements();
              }).empty());
}

// The designed building analysed by mode superposition from the structural menu, its dynamic analysis written.
class DesignedQuakeSections : public orv::testing::DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    SetProgramCommand("orvrpt2", "true");
    g_designSettings->m_project.m_checkBeforeReport = 0;
  }
  void TearDown() override {
    SetProgramCommand("orvrpt2", nullptr);
    DesignedBuildingTest::TearDown();
  }
  std::vector<std::string> DynamicAnalysis() {
    {
      ::CCalcReport report(LoadsTest::Storey(0)->GetWindow());
      report.WriteDynamicAnalysis();
    }
    std::ifstream in(ProgramPath(REPORT_COMMAND_FILE), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      if (end == std::string::npos) break;
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
};

TEST_F(DesignedQuakeSections, TheStoreyAccelerationsAreTheModesShareTimesItsSpectralAcceleration) {
  Building();
  project_->m_analysisMode = 1;
  frame_->activeDrawingWindow = LoadsTest::Storey(1)->GetWindow();
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_ANALYSIS_AND_DESIGN, 0);
  for (const auto& box : orv::testing::MessageBoxes()) ADD_FAILURE() << box.text;
  const CModalResults& modes = project_->m_modalX;
  ASSERT_EQ(2, modes.GetRowCount());

  // The top storey in the first X mode, by hand: the masses w / g, the participation of the top-normalised shape
  // Γ φ_top = Σ m φ / Σ m φ², and the spectrum of soil class 4 (TA 0.2 s, TB 0.9 s) in zone 1.
  double mass[2] = {}, shape[2] = {};
  for (int32_t i = 0; i < 2; ++i) {
    const auto& v = LoadsTest::Storey(i)->m_values;
    mass[i] = (v[STORY_DEAD_LOAD] + v[STORY_LIVE_LOAD_FACTOR] * v[STORY_LIVE_LOAD]) / 9.81;
    shape[i] = LoadsTest::Storey(i)->m_quakeX.At(0, QUAKE_SHAPE_TOP);
  }
  ASSERT_EQ(1.0, shape[0]);
  const double share = (mass[0] * shape[0] + mass[1] * shape[1]) /
                       (mass[0] * shape[0] * shape[0] + mass[1] * shape[1] * shape[1]) * shape[0];
  const double T = modes.At(0, MODAL_PERIOD);
  ASSERT_GT(T, 0.0);
  const double S = T < 0.2 ? 1 + 1.5 * T / 0.2 : T <= 0.9 ? 2.5 : std::max(2.5 * std::pow(0.9 / T, 0.8), 0.7);
  const double R = g_designSettings->m_project.m_behaviour * g_designSettings->m_project.m_weakStoreyFactor;
  const double Ra = T > 0.2 ? R : 1.5 + (R - 1.5) * T / 0.2;
  const double Spa = 0.4 * S * 1.0 / Ra * 9.81;
  const double acceleration = share * Spa;
  // Its mass times it is the storey's design load of the mode.
  EXPECT_NEAR(mass[0] * acceleration, LoadsTest::Storey(0)->m_quakeX.At(0, QUAKE_REDUCED_FORCE),
              1e-6 * mass[0] * acceleration);

  const std::vector<std::string> lines = DynamicAnalysis();
  const auto title = std::find(lines.begin(), lines.end(), "X Yönü Yapı Kat Maksimum İvmeleri");
  ASSERT_NE(lines.end(), title);
  // The table's first row: the top storey's name, then its value in the first mode.
  const auto row = std::find(title, lines.end(), ::CCalcReport::StoreyLabel(LoadsTest::Storey(0)));
  ASSERT_LT(row + 5, lines.end());
  EXPECT_EQ("ORV_CMD_PRINT_DATA", *(row + 4));
  EXPECT_EQ(Fixed(acceleration, 3), *(row + 5)) << "share " << share << ", Spa = " << Spa;
}

}  // namespace
