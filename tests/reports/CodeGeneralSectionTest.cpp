// The calculation report's earthquake-code general section: nothing under the old method, the blocks of a building
// of one storey and of three, the drifts from the storeys' stored displacements worked by hand, the storey names cut
// to nine characters but in the A1 table, the A4 sentence and forces, the R lines with and without panels, and the
// empty cells of ratios without a divisor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "design/CodeChecks.h"
#include "model/DesignSettings.h"
#include "reports/CalcReport.h"
#include "reports/SectionComputations.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberNames.h"
#include "tests/reports/SectionsFixture.h"

namespace {

using orv::testing::ReportLines;

size_t CodeFind(const std::vector<std::string>& lines, const std::vector<std::string>& run, size_t from = 0) {
  const auto at = std::search(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end(),
                              run.begin(), run.end());
  return at == lines.end() ? std::string::npos : static_cast<size_t>(at - lines.begin());
}

std::string CodeFixed(double value, int decimals = 2) {
  const double scale = std::pow(10.0, decimals);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::round(value * scale) / scale + 0.0);
  return text;
}

std::string CodeExponential(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%10.2E", value);
  return text;
}

class CodeGeneralSection : public orv::testing::ReportSectionsTest {
 protected:
  void SetUp() override {
    ReportSectionsTest::SetUp();
    // The floors sway in x by 4, 3 and 1 mm under E1 and turn a little: u - theta y at a corner.
    const double ux[3] = {0.004, 0.003, 0.001}, rz[3] = {0.0001, 0.00005, 0.0};
    for (int32_t i = 0; i < 3; ++i) {
      Storey(i)->m_floorDisplacements[0][0] = ux[i];
      Storey(i)->m_floorDisplacements[2][0] = rz[i];
    }
  }
  std::vector<std::string> General() {
    return Body([](::CCalcReport& report) { report.WriteCodeGeneral(); });
  }
  static bool Has(const std::vector<std::string>& body, const std::string& text) {
    return std::find(body.begin(), body.end(), text) != body.end();
  }
};

TEST_F(CodeGeneralSection, TheOldMethodWritesNothingAlsoInTheSelectedReport) {
  project_->m_analysisMode = 0;
  EXPECT_TRUE(General().empty());
  g_designSettings->m_calcReport.m_sections[19] = 1;
  EXPECT_TRUE(Body([](::CCalcReport& report) { report.WriteSelectedSections(); }).empty());
}

TEST_F(CodeGeneralSection, TheDriftsOfTheTopStoreyAreWorkedFromItsDisplacements) {
  const std::vector<std::string> body = General();
  ReportLines opening;
  opening.Title("GÖRELİ KAT ÖTELEMELERİNİN SINIRLANDIRILMASI").SkipLine(2).Command("ORV_CMD_PRINT_TITLE");
  EXPECT_EQ(0u, CodeFind(body, opening.lines));
  // The plan extent runs from (2, 0) to (12, 8): corners left top (2, 8), left bottom (2, 0), right bottom (12, 0),
  // right top (12, 8). Storey 0 over storey 1 under E1, in mm.
  const double y[4] = {8, 0, 0, 8};
  std::vector<std::string> row{"2. KAT"};
  double largest = -1e9;
  for (double at : y) {
    const double own = 0.004 - 0.0001 * at, below = 0.003 - 0.00005 * at;
    row.push_back(CodeFixed(own * 1000));
    row.push_back(CodeFixed(below * 1000));
    row.push_back(CodeFixed((own - below) * 1000));
    largest = std::max(largest, own - below);
  }
  row.push_back("3.00");
  row.push_back(CodeFixed(largest * 1000));
  row.push_back(CodeExponential(largest / 3.0));
  ReportLines expected;
  expected.Row(row);
  EXPECT_NE(std::string::npos, CodeFind(body, expected.lines));
  // The basement's name cut to nine characters, but whole in the A1 table.
  EXPECT_TRUE(Has(body, "BODRUMKAT"));
  EXPECT_TRUE(Has(body, "BODRUMKAT-01"));
  const size_t a1 = CodeFind(body, {"ORV_CMD_SET_SUB_TITLE", "A1-Burulma Düzensizliği"});
  const size_t a4 = CodeFind(body, {"ORV_CMD_SET_SUB_TITLE", "A4-Taşıyıcı Eleman Eksenlerinin Paralel Olmaması"});
  ASSERT_NE(std::string::npos, a1);
  ASSERT_NE(std::string::npos, a4);
  const std::vector<std::string> a1Table(body.begin() + static_cast<std::ptrdiff_t>(a1),
                                         body.begin() + static_cast<std::ptrdiff_t>(a4));
  EXPECT_TRUE(Has(a1Table, "BODRUMKAT-01"));
  EXPECT_FALSE(Has(a1Table, "BODRUMKAT"));
  EXPECT_FALSE(
      Has(std::vector<std::string>(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(a1)), "BODRUMKAT-01"));
  // Three storeys: the B blocks, whose tables have no row for the top storey.
  const size_t b1 =
      CodeFind(body, {"ORV_CMD_SET_SUB_TITLE", "B1-Komşu Katlar Arası Dayanım Düzensizliği (Zayıf Kat) - X"});
  const size_t b1y =
      CodeFind(body, {"ORV_CMD_SET_SUB_TITLE", "B1-Komşu Katlar Arası Dayanım Düzensizliği (Zayıf Kat) - Y"});
  ASSERT_NE(std::string::npos, b1);
  ASSERT_NE(std::string::npos, b1y);
  EXPECT_EQ(2, std::count(body.begin() + static_cast<std::ptrdiff_t>(b1),
                          body.begin() + static_cast<std::ptrdiff_t>(b1y), "ORV_CMD_NEXT_LINE"));
  const size_t b2 =
      CodeFind(body, {"ORV_CMD_SET_SUB_TITLE", "B2-Komşu Katlar Arası Rijitlik Düzensizliği (Yumuşak Kat)"});
  const size_t b3 = CodeFind(body, {"ORV_CMD_SET_SUB_TITLE", "B3-Taşıyıcı Sistemin Düşey Elemanlarının Süreksizliği"});
  ASSERT_NE(std::string::npos, b3);
  EXPECT_GT(CodeFind(body, {"ORV_CMD_PRINT_DATA", "2. KAT"}, b1), b3);
  EXPECT_LT(b2, b3);
}

TEST_F(CodeGeneralSection, OneStoreyGivesTheBlocksOfPlanAndTheReasons) {
  project_->RemoveStoryAt(2);
  project_->RemoveStoryAt(1);
  ASSERT_EQ(1, project_->GetStoryCount());
  const std::vector<std::string> body = General();
  for (const char* title :
       {"GÖRELİ KAT ÖTELEMELERİNİN SINIRLANDIRILMASI", "2.MERTEBE ETKİLERİ", "DÜZENSİZLİK DURUMLARI",
        "R KATSAYISININ SEÇİM NEDENİ", "HESAP YÖNTEMİNİN SEÇİM NEDENİ", "Vis/Vik ORANLARI"})
    EXPECT_TRUE(Has(body, title)) << title;
  EXPECT_TRUE(Has(body, "A4-Taşıyıcı Eleman Eksenlerinin Paralel Olmaması"));
  for (const char* absent :
       {"B-Düşey Doğrultuda Düzensizlik Durumları", "B2-Komşu Katlar Arası Rijitlik Düzensizliği (Yumuşak Kat)",
        "B3-Taşıyıcı Sistemin Düşey Elemanlarının Süreksizliği"})
    EXPECT_FALSE(Has(body, absent)) << absent;
  // No skew flag: the single sentence; no panels: no overturning tables, but the R lines.
  EXPECT_TRUE(Has(body, "SİSTEMDEKİ ELEMAN EKSENLERİNİN TÜMÜ YATAY VEYA DÜŞEYDİR."));
  EXPECT_FALSE(Has(body, "Devrilme Momenti Kontrolü 1. Deprem Yüklemesi"));
  ReportLines r;
  r.Row({"Girilen R Katsayısı", "8.00"});
  EXPECT_NE(std::string::npos, CodeFind(body, r.lines));
  EXPECT_TRUE(Has(body, "Seçilen R Katsayısı uygundur."));
  // A storey without column shear: its alpha is the whole number 1.
  ReportLines alpha;
  alpha.Row({"2. KAT", "0.00", "0.00", "1"});
  EXPECT_NE(std::string::npos, CodeFind(body, alpha.lines));
}

TEST_F(CodeGeneralSection, RatiosWithoutADivisorStayEmpty) {
  Storey(0)->SetHeight(0.0);
  // No modal base shear against an equivalent one: no factor for the storey shears.
  for (int32_t i = 0; i < 3; ++i) Storey(i)->m_quakeX.m_values[1] = 0;
  const std::vector<std::string> body = General();
  // The drift ratio of the storey without height: its height, its largest drift, then an empty ratio.
  const size_t drifts = CodeFind(body, {"ORV_CMD_PRINT_DATA", "2. KAT"});
  ASSERT_NE(std::string::npos, drifts);
  const size_t end = CodeFind(body, {"ORV_CMD_NEXT_LINE"}, drifts);
  ASSERT_NE(std::string::npos, end);
  ASSERT_GT(end, drifts + 5);
  EXPECT_EQ("", body[end - 4]);
  EXPECT_EQ("0.00", body[end - 14]);
  // The second-order table of E1: Vi, Vi*hi and theta empty.
  const size_t second = CodeFind(body, {"ORV_CMD_SET_TITLE", "2.MERTEBE ETKİLERİ"});
  ASSERT_NE(std::string::npos, second);
  const size_t row = CodeFind(body, {"ORV_CMD_PRINT_DATA", "1. KAT"}, second);
  ASSERT_NE(std::string::npos, row);
  ReportLines cells;
  // Storey 1 over the basement: 2 mm at y = 0, 1.6 at y = 8, 1.8 on average.
  cells.Cells({"1. KAT", "1.80", ""});
  EXPECT_EQ(row, CodeFind(body, cells.lines, second));
  for (const std::string& line : body) EXPECT_EQ(std::string::npos, line.find("INF")) << line;
  for (const std::string& line : body) EXPECT_EQ(std::string::npos, line.find("NAN")) << line;
}

TEST_F(CodeGeneralSection, SkewMembersCombineTheirForcesWithThreeTenthsOfThePerpendicularLoadings) {
  // A column under E1 (F) with the perpendicular loadings E3 and E4, each component at each end its own numbers.
  CColumn* column = AddColumn(Storey(0)->GetWindow(), {5, 5}, 0.3, 0.6);
  for (int32_t component = 0; component < 12; ++component) {
    column->SetResultValue(component, 0, 1.0 + component);
    column->SetResultValue(component, 2, -2.0 * component);
    column->SetResultValue(component, 3, 0.5 * component - 4);
  }
  double forces[12];
  CalcA4MemberForces(column, 0, forces);
  // Out per end: tx (component 2), ty (0), tz (1), mx (5), my (3), mb (4).
  const int32_t components[6] = {2, 0, 1, 5, 3, 4};
  for (int32_t end = 0; end < 2; ++end)
    for (int32_t k = 0; k < 6; ++k) {
      const int32_t c = components[k] + 6 * end;
      const double f = 1.0 + c, fa = -2.0 * c, fb = 0.5 * c - 4;
      SCOPED_TRACE(c);
      if (k == 2 || k == 5) {
        EXPECT_DOUBLE_EQ(f, forces[6 * end + k]);
      } else {
        EXPECT_DOUBLE_EQ(std::fabs(f) + 0.3 * std::max(std::fabs(fa), std::fabs(fb)), std::fabs(forces[6 * end + k]));
      }
    }
  // A beam is neither a column nor a panel.
  CBeam* beam = AddBeam(Storey(0)->GetWindow(), {0, 0}, {5, 0});
  beam->SetResultValue(0, 0, 7);
  CalcA4MemberForces(beam, 0, forces);
  for (double force : forces) EXPECT_EQ(0.0, force);
}

TEST_F(CodeGeneralSection, SkewFlaggedStoreysGetTheirForceTablesOnlyForLoadingsWithLoads) {
  Storey(1)->m_irregularity[STORY_FLAG_SKEW] = 1;
  CColumn* column = AddColumn(Storey(1)->GetWindow(), {5, 5}, 0.3, 0.6);
  column->SetEntityId("S7");
  column->SetPlanAngle(30);
  Regenerate(Storey(1)->GetWindow());
  ASSERT_TRUE(IsMemberSkewed(column));
  const std::vector<std::string> body = General();
  EXPECT_TRUE(Has(body, "SİSTEMDE A4 DÜZENSİZLİĞİ TESPİT EDİLMİŞTİR.MADDE 6.7.5 UYGULANMIŞTIR."));
  // The fixture's storeys carry earthquake forces in both directions: four tables, the column in each.
  for (const char* loading : {"Yükleme 1 (X YÖNÜ + 0.05) E1 Deprem", "Yükleme 4 (Y YÖNÜ - 0.05) E4 Deprem"})
    EXPECT_TRUE(Has(body, loading)) << loading;
  EXPECT_EQ(4, std::count(body.begin(), body.end(), "Eleman Adı"));
  std::string name;
  GetMemberDisplayName(column, name);
  EXPECT_EQ(4, std::count(body.begin(), body.end(), name));
  // Without earthquake forces no loading has loads: the sentence stays, the tables go.
  for (int32_t i = 0; i < 3; ++i) Storey(i)->m_quakeX.m_values = Storey(i)->m_quakeY.m_values = {0.0, 0.0};
  const std::vector<std::string> unloaded = General();
  EXPECT_TRUE(Has(unloaded, "SİSTEMDE A4 DÜZENSİZLİĞİ TESPİT EDİLMİŞTİR.MADDE 6.7.5 UYGULANMIŞTIR."));
  EXPECT_FALSE(Has(unloaded, "Eleman Adı"));
}

}  // namespace
