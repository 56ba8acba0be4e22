// The calculation report's column and panel sections, byte for byte after their pre-information: the bar tables under
// the old code, the design tables first under the 1997 code, the members that change sides (a wall-like column among
// the panels, a short panel among the columns), polygon and degenerate sections and the columns' extra loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "reports/CalcReport.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "tests/reports/SectionsFixture.h"

namespace {

using orv::testing::ReportLines;

constexpr double kColumnTestPi = 3.14159265358979323846;

std::string ColumnFixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::round(value * scale) / scale + 0.0);
  return text;
}

size_t ColumnFind(const std::vector<std::string>& lines, const std::vector<std::string>& run, size_t from = 0) {
  const auto at = std::search(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end(),
                              run.begin(), run.end());
  return at == lines.end() ? std::string::npos : static_cast<size_t>(at - lines.begin());
}

// The lines after the first pre-information block, which has its own tests.
std::vector<std::string> AfterPreInfo(const std::vector<std::string>& body) {
  const size_t at =
      ColumnFind(body, {"ORV_CMD_REMOVE_TABS", "ORV_CMD_SET_SUB_TITLE", "", "ORV_CMD_REMOVE_HEADER_ITEMS"});
  if (at == std::string::npos) return {"(no pre-information)"};
  return std::vector<std::string>(body.begin() + static_cast<std::ptrdiff_t>(at + 4), body.end());
}

// A bar group's area (cm2) from the bar's diameter (mm).
double Bars(int count, int diameter) { return count * kColumnTestPi * diameter * diameter / 400.0; }

class ColumnSections : public orv::testing::ReportBodyTest {
 protected:
  void SetUp() override {
    ReportBodyTest::SetUp();
    std::snprintf(Storey(0)->m_indexText, sizeof Storey(0)->m_indexText, "%s", "1");
    plan_ = Storey(0)->GetWindow();
    project_->m_codeEdition = 0;
    g_designSettings->m_project.m_concreteClasses[0] = 20;  // column fck 200 kg/cm2
    // A column 30 wide and 60 deep, designed for "G + Q + E1" at its bottom, with four corner bars and ties.
    column_ = AddColumn(plan_, {0, 0}, 0.3, 0.6);
    column_->SetEntityId("S1");
    CColumnDesignRecord& design = column_->m_design;
    design.m_requiredSteel = 7.2;
    design.m_axialForce = -85.125;
    design.m_moment1 = 4.5;
    design.m_moment2 = -1.25;
    design.m_combination = 2;
    design.m_end = 1;
    auto& bars = column_->m_rebars.m_values;
    bars[CColumnRebarRecord::CORNER_COUNT] = 4;
    bars[CColumnRebarRecord::CORNER_DIAMETER] = 16;
    bars[CColumnRebarRecord::TIE_DIAMETER] = 8;
    bars[CColumnRebarRecord::TIE_SPACING] = 10;
    bars[CColumnRebarRecord::TIE_CONFINEMENT_SPACING] = 5;
    bars[CColumnRebarRecord::TIE_MIDDLE_SPACING] = 8;
    Regenerate(plan_);
  }
  // The bar table's opening after the pre-information, and its title row.
  static ReportLines ColumnBarOpening() {
    ReportLines lines;
    lines.Command("ORV_CMD_REMOVE_TABS").Tabs({0, 8, 29, 37, 53, 62, 74, 85, 109, 117, 129, 141, 153, 164, 180});
    lines.SubTitle("Kolonların Donatıları").SkipLine(2).Command("ORV_CMD_PRINT_SUB_TITLE");
    lines.Command("ORV_CMD_REMOVE_HEADER_ITEMS").NextLine();
    lines.Headers({{"Kolon", 1},
                   {"Kat", 1},
                   {"hx", 2},
                   {"by", 2},
                   {"Yükleme", 2},
                   {"N", 2},
                   {"Mx", 2},
                   {"My", 2},
                   {"Extra(N/Mx/My)", 2},
                   {"Purs", 2},
                   {"SGPurs", 2},
                   {"MevAs", 2},
                   {"Köşe", 2},
                   {"Kenar", 2},
                   {"Etriye", 2}});
    return lines.Command("ORV_CMD_PRINT_HEADER");
  }

  CDrawingWnd* plan_ = nullptr;
  CColumn* column_ = nullptr;
};

TEST_F(ColumnSections, UnderTheOldCodeOnlyTheBarTableFollowsTheTitle) {
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteColumns(); });
  ReportLines opening;
  opening.Title("KOLONLAR").NextLine().Command("ORV_CMD_PRINT_TITLE").SkipLine(2);
  EXPECT_EQ(0u, ColumnFind(body, opening.lines));
  EXPECT_NE(std::string::npos, ColumnFind(body, {"ORV_CMD_PRINT_DATA", "KOLON MİNİMUM PURSANTAJI :"}))
      << "the column pre-information";

  // 30 by 60: Ac = 1800 cm2; four 16s give 8.04 cm2, a ratio of 0.004 against the 7.2 cm2 required.
  const double ac = 0.3 * 0.6 * 10000, provided = Bars(4, 16);
  ReportLines expected = ColumnBarOpening();
  expected.Row({"S101", "1. KAT", "0.60", "0.30", "G + Q + E1 Alt", "-85.13", "4.50", "-1.25", "",
                ColumnFixed(provided / ac, 3), ColumnFixed(7.2 / ac, 3), ColumnFixed(provided, 2),
                "4\xD8"
                "16"});
  // No edge bars: a tab move; then the ties.
  expected.Command("ORV_CMD_GOTO_NEXT_TAB")
      .Cells({"\xD8"
              "8/10/5/8"});
  EXPECT_TRUE(orv::testing::SameLines(expected.lines, AfterPreInfo(body)));
}

TEST_F(ColumnSections, PolygonsDegenerateSectionsAndExtraLoadsFillTheirCells) {
  // A polygon column has no hx and by; one of no area has no ratios; a point load on the column is its extra load.
  CColumn* polygon = AddColumn(plan_, {5, 0}, 0.4, 0.4);
  polygon->SetEntityId("S2");
  polygon->m_columnType = COLUMN_TYPE_POLYGON;
  polygon->m_polygon = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  CColumn* flat = AddColumn(plan_, {10, 0}, 0.4, 0.4);
  flat->SetEntityId("S3");
  flat->m_columnType = COLUMN_TYPE_POLYGON;
  flat->m_polygon = {{-0.2, 0}, {0, 0}, {0.2, 0}, {0.1, 0}};
  AddPointLoad(plan_, {0, 0}, 1500, 500);
  Regenerate(plan_);
  for (CColumn* column : {polygon, flat}) {
    column->m_design = column_->m_design;
    column->m_design.m_requiredSteel = 8.0;
  }

  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteColumns(); });
  // The load of 1.5 t dead and 0.5 t live stands on the centre: 2 t without moments.
  EXPECT_NE(std::string::npos, ColumnFind(body, {"ORV_CMD_PRINT_DATA", "2.000/0.000/0.000"}));
  ReportLines polygonRow;
  polygonRow.NextLine().Cells({"S102", "", "", "", "G + Q + E1 Alt", "-85.13", "4.50", "-1.25", "", ColumnFixed(0.0, 3),
                               ColumnFixed(7.2 / 1600, 3), "0.00"});
  EXPECT_NE(std::string::npos, ColumnFind(body, polygonRow.lines));
  ReportLines flatRow;
  flatRow.NextLine().Cells({"S103", "", "", "", "G + Q + E1 Alt", "-85.13", "4.50", "-1.25", "", "", "", "0.00"});
  EXPECT_NE(std::string::npos, ColumnFind(body, flatRow.lines));
}

TEST_F(ColumnSections, UnderThe1997CodeTheDesignResultsComeFirst) {
  project_->m_codeEdition = 1;
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteColumns(); });
  const std::vector<std::string> after = AfterPreInfo(body);
  ReportLines design;
  design.Command("ORV_CMD_REMOVE_TABS")
      .Tabs({0, 8, 35, 49, 58, 72, 85, 95, 104, 113, 122, 131, 140, 149, 158, 170, 182});
  design.SubTitle("Kolonların Betonarme Hesap Sonuçları").SkipLine(2).Command("ORV_CMD_PRINT_SUB_TITLE");
  design.Command("ORV_CMD_REMOVE_HEADER_ITEMS").NextLine();
  design.Headers({{"Kolon", 1},
                  {"Kat", 1},
                  {"NdMax", 2},
                  {"Yükleme", 2},
                  {"NdMin", 2},
                  {"Yükleme", 2},
                  {"Acfck", 2},
                  {"AshMaj", 2},
                  {"AshMin", 2},
                  {"VeMaj", 2},
                  {"VeMin", 2},
                  {"VcrMaj", 2},
                  {"VcrMin", 2},
                  {"VcMaj", 2},
                  {"VcMin", 2},
                  {"Asw/sMaj", 2},
                  {"Asw/sMin", 2}});
  design.Command("ORV_CMD_PRINT_HEADER").NextLine().Cells({"S101", "1. KAT"});
  EXPECT_EQ(0u, ColumnFind(after, design.lines));
  // Ac fck in t: 1800 cm2 at 200 kg/cm2.
  EXPECT_NE(std::string::npos, ColumnFind(after, {"ORV_CMD_PRINT_DATA", "360.00"}));
  ReportLines between;
  between.Command("ORV_CMD_REMOVE_HEADER_ITEMS").SkipLine(2).Append(ColumnBarOpening());
  const size_t bars = ColumnFind(after, between.lines);
  ASSERT_NE(std::string::npos, bars);
  EXPECT_EQ(1, std::count(after.begin() + static_cast<std::ptrdiff_t>(bars), after.end(), "S101"));
  EXPECT_EQ(1, std::count(body.begin(), body.end(), "KOLONLAR"));
}

TEST_F(ColumnSections, WallLikeColumnsAndShortPanelsChangeSides) {
  project_->m_codeEdition = 0;
  // A column 25 by 200 is a wall; a panel 1 m long and 25 cm thick is a column.
  CColumn* wallColumn = AddColumn(plan_, {5, 0}, 2.0, 0.25);
  wallColumn->SetEntityId("S2");
  wallColumn->m_design = column_->m_design;
  CBeam* shortPanel = AddBeam(plan_, {0, 5}, {1, 5}, BEAM_SUBTYPE_PANEL);
  shortPanel->SetEntityId("P4");
  shortPanel->m_height = 3;
  CBeam* longPanel = AddBeam(plan_, {10, 0}, {10, 4}, BEAM_SUBTYPE_PANEL);
  longPanel->SetEntityId("P3");
  longPanel->m_height = 3;
  CColumnDesignRecord design = column_->m_design;
  longPanel->SetPanelDesign(design);
  Regenerate(plan_);
  ASSERT_TRUE(wallColumn->ActsAsPanel());
  ASSERT_TRUE(shortPanel->PanelActsAsColumn());
  ASSERT_FALSE(longPanel->PanelActsAsColumn());

  const std::vector<std::string> columns = Body([](::CCalcReport& report) { report.WriteColumns(); });
  // The short panel under its column's name; the wall-like column and the long panel not at all.
  for (const char* present : {"S101", "S104"})
    EXPECT_NE(std::string::npos, ColumnFind(columns, {"ORV_CMD_PRINT_DATA", present})) << present;
  for (const char* absent : {"S102", "P102", "P103", "P104"})
    EXPECT_EQ(std::string::npos, ColumnFind(columns, {"ORV_CMD_PRINT_DATA", absent})) << absent;

  const std::vector<std::string> panels = Body([](::CCalcReport& report) { report.WritePanels(); });
  ReportLines opening;
  opening.Title("PANELLER").NextLine().Command("ORV_CMD_PRINT_TITLE").SkipLine(2);
  EXPECT_EQ(0u, ColumnFind(panels, opening.lines));
  // Under the old code the bar table alone, opened by a new line; the wall-like column by its panel's name, its
  // combination's position without a blank.
  ReportLines expected;
  expected.NextLine().SubTitle("Panellerin Betonarme Hesap Sonuçları Ve Donatıları").Command("ORV_CMD_PRINT_SUB_TITLE");
  expected.NextLine()
      .Command("ORV_CMD_REMOVE_TABS")
      .Tabs({0, 10, 32, 43, 59, 69, 79, 92, 104, 116, 128, 144, 155, 163, 173});
  expected.Headers({{"Panel", 1},
                    {"Kat", 1},
                    {"lw", 2},
                    {"bw", 2},
                    {"Yükleme", 2},
                    {"N", 2},
                    {"Mx", 2},
                    {"My", 2},
                    {"MevAs", 2},
                    {"Uç", 2},
                    {"Orta", 2},
                    {"Yat. Gövde", 2},
                    {"Uç Etriye", 2},
                    {"Vd", 2},
                    {"Vr", 2}});
  expected.Command("ORV_CMD_PRINT_HEADER");
  expected.Row({"P102", "1. KAT", "2.00", "0.25", "G + Q + E1Alt", "-85.13", "4.50", "-1.25", "0.00"});
  const std::vector<std::string> after = AfterPreInfo(panels);
  ASSERT_GE(after.size(), expected.lines.size());
  EXPECT_TRUE(orv::testing::SameLines(
      expected.lines,
      std::vector<std::string>(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(expected.lines.size()))));
  ReportLines longRow;
  longRow.NextLine().Cells({"P103", "", "4.00", "0.25", "G + Q + E1Alt"});
  EXPECT_NE(std::string::npos, ColumnFind(panels, longRow.lines));
  for (const char* absent : {"S101", "S102", "P104", "S104"})
    EXPECT_EQ(std::string::npos, ColumnFind(panels, {"ORV_CMD_PRINT_DATA", absent})) << absent;
}

TEST_F(ColumnSections, PanelsGetTheirDesignMomentsWithHighDuctility) {
  project_->m_codeEdition = 1;
  project_->m_ductilityLevel = 1;
  CBeam* panel = AddBeam(plan_, {10, 0}, {10, 4}, BEAM_SUBTYPE_PANEL);
  panel->SetEntityId("P3");
  panel->m_height = 3;
  Regenerate(plan_);
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WritePanels(); });
  ReportLines moments;
  moments.SubTitle("Panellerin Tasarım Eğilme Momentleri").NextLine().Command("ORV_CMD_PRINT_SUB_TITLE").NextLine();
  moments.Tabs({0, 10, 36, 48, 60, 72, 84, 96, 108, 120, 132, 144});
  moments.Headers({{"Panel", 1},
                   {"Kat", 1},
                   {"my1Ü", 2},
                   {"my2Ü", 2},
                   {"my3Ü", 2},
                   {"my4Ü", 2},
                   {"my1A", 2},
                   {"my2A", 2},
                   {"my3A", 2},
                   {"my4A", 2},
                   {"Hw", 2},
                   {"Hcr", 2}});
  // A wall 3 m high alone in its stack: Hw 3, Hcr = max(lw, Hw / 6) within 2 lw = 4.
  moments.Command("ORV_CMD_PRINT_HEADER")
      .Row({"P103", "1. KAT", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "3.00", "4.00"});
  moments.Command("ORV_CMD_REMOVE_HEADER_ITEMS").SkipLine(2);
  moments.SubTitle("Panellerin Betonarme Hesap Sonuçları Ve Donatıları").Command("ORV_CMD_PRINT_SUB_TITLE");
  std::vector<std::string> after = AfterPreInfo(body);
  ASSERT_GE(after.size(), moments.lines.size());
  after.resize(moments.lines.size());
  EXPECT_TRUE(orv::testing::SameLines(moments.lines, after));
}

}  // namespace
