// The calculation report's foundation and tie-beam sections, byte for byte: the column loads on strip foundations
// turned into the columns' axes, their static results per load case and their bars; the column loads on single
// footings with the footings' checks and bars; the tie beams' bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "model/Node.h"
#include "reports/CalcReport.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/SingleFooting.h"
#include "structure/StripFoundation.h"
#include "tests/reports/SectionsFixture.h"
#include "tests/structure/FootingBuilders.h"

namespace {

using orv::testing::ReportLines;

// Serves two sums below: bar areas in cm2 (count times pi d squared / 4, with d in cm) and the
// turn of a principal angle from degrees into radians.
constexpr double kFoundationTestPi = 3.14159265358979323846;
// Zero-based places in the order E1 to E4, G, Q, W1 to W4, H1 to H4, which LoadTitles also
// follows. The report numbers its cases from one, so G at 4 is titled "Yükleme 5".
constexpr int kCaseE1 = 0, kCaseG = 4, kCaseQ = 5;

// Rounds before printing so that halves go away from zero: 0.125 gives "0.13", where printf alone
// would usually give "0.12". Adding 0.0 turns a negative zero into a plain one, so -0.001 gives
// "0.00" and not "-0.00".
std::string FoundationFixed(double value, int decimals = 2) {
  const double scale = std::pow(10.0, decimals);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::round(value * scale) / scale + 0.0);
  return text;
}

// Gives the index of the first place where the whole run stands in consecutive lines, or npos. As
// only the first match counts, comparing the result with a fixed index also proves that the run
// does not occur earlier.
size_t FoundationFind(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
  const auto at = std::search(lines.begin(), lines.end(), run.begin(), run.end());
  return at == lines.end() ? std::string::npos : static_cast<size_t>(at - lines.begin());
}

// Each test fills one storey's plan, regenerates it, sets bars or results by hand and compares the
// lines that Body returns for one Write method with lines built in a ReportLines.
class FoundationSections : public orv::testing::ReportBodyTest {
 protected:
  void SetUp() override {
    ReportBodyTest::SetUp();
    // With this index text the tests expect the storey in the printed names: the id "TK1" comes
    // out as "TK101" and "S1" as "S101".
    std::snprintf(Storey(0)->m_indexText, sizeof Storey(0)->m_indexText, "%s", "1");
    plan_ = Storey(0)->GetWindow();
    project_->m_analysisMode = 0;
  }
  // The earthquake load cases have loads when a storey carries a lateral load.
  void WithQuakeLoads() {
    Storey(0)->m_values[STORY_LATERAL_LOAD_X] = 10;
    // A fatal assertion in a helper returns from the helper only; the calling test would go on
    // after the failure.
    ASSERT_TRUE(LoadCaseHasLoads(1));
  }
  CStripFoundation* Strip(Point2D a, Point2D b, const char* name) {
    CStripFoundation* strip = AddFooting(plan_, a, b);
    strip->SetEntityId(name);
    strip->m_thickness = 0.5;
    strip->m_height = 0.8;
    return strip;
  }
  // Values that tell their load case and component apart: N -10 c - 1, M3 c + 0.25, M5 2 c - 0.5.
  static void FillResults(CColumn* column) {
    // No whole case number makes M3 equal M5 (that needs c = 0.75), so exchanged components show
    // in every case. G, with c = 4, has N -41, M3 4.25 and M5 7.5.
    for (int c = 0; c < 14; ++c) {
      column->SetResultValue(1, c, -10.0 * c - 1);
      column->SetResultValue(3, c, c + 0.25);
      column->SetResultValue(5, c, 2.0 * c - 0.5);
    }
  }
  // The title row of the column loads.
  static ReportLines LoadTitles(std::initializer_list<int> tabs) {
    // The strip and the single footing tables share these 19 titles and differ only in their tab
    // positions, so a caller passes 19 tabs, one for each title.
    ReportLines lines;
    lines.SkipLine(2).SubTitle("Temellere Gelen Kolon Yükleri").Command("ORV_CMD_PRINT_SUB_TITLE").NextLine();
    // The angle's title is split into two literals because a hex escape takes in every hex digit
    // after it, and the "a" would become part of the escape.
    lines.Tabs(tabs).Headers({{"Kolon", 1},
                              {"x", 2},
                              {"y", 2},
                              {"\xBF"
                               "a",
                               2},
                              {"", 1}});
    // The order must stay that of the result cases, because the tests build their value cells by
    // looping c from 0 to 13 under these titles.
    for (const char* title : {"E1", "E2", "E3", "E4", "G", "Q", "W1", "W2", "W3", "W4", "H1", "H2", "H3", "H4"})
      lines.Headers({{title, 2}});
    return lines.Command("ORV_CMD_PRINT_HEADER");
  }

  CDrawingWnd* plan_ = nullptr;
};

TEST_F(FoundationSections, StripFoundationsWithoutColumnsGetTheirTablesWithoutAnOpening) {
  CStripFoundation* strip = Strip({0, 0}, {5, 0}, "TK1");
  Regenerate(plan_);
  auto& bars = strip->m_rebars.m_bars.m_values;
  bars[CRebarRecord::STRAIGHT_COUNT] = 3;
  bars[CRebarRecord::STRAIGHT_DIAMETER] = 16;
  bars[CRebarRecord::STIRRUP_DIAMETER] = 10;
  bars[CRebarRecord::STIRRUP_SPACING] = 15;
  strip->m_rebars.m_flangeDiameter = 12;
  strip->m_rebars.m_flangeSpacing = 20;
  // The two thicknesses differ so that the support lines can be told apart: 0.40 is expected as
  // "Bü" on the left one and 0.35 as "Ba" on the right one.
  strip->m_upperThickness = 0.4;
  strip->m_underThickness = 0.35;
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteStripFootings(); });

  // Without earthquake, wind or earth loads only G and Q have loads: a table each, of nine titles.
  ReportLines expected;
  expected.Command("ORV_CMD_REMOVE_HEADER_ITEMS").SkipLine(2);
  expected.SubTitle("Sürekli Temellerin Statik Hesap Sonuçları").Command("ORV_CMD_PRINT_SUB_TITLE");
  expected.Command("ORV_CMD_REMOVE_TABS").Tabs({0, 18, 30, 55, 79, 103, 127, 151, 175});
  for (const char* title : {"Yükleme 5 G DÜŞEY", "Yükleme 6 Q DÜŞEY"}) {
    expected.SkipLine(2).SubTitle(title).Command("ORV_CMD_PRINT_SUB_TITLE").NextLine();
    expected.Command("ORV_CMD_REMOVE_HEADER_ITEMS");
    expected.Headers(
        {{"Temel", 1}, {"i", 2}, {"j", 2}, {"tz1", 2}, {"my1", 2}, {"mb1", 2}, {"tz2", 2}, {"my2", 2}, {"mb2", 2}});
    // No column was added and no results were set: the i and j cells are empty, while the six
    // force cells print zeros.
    expected.Command("ORV_CMD_PRINT_HEADER").Row({"TK101", "", "", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"});
  }
  expected.Command("ORV_CMD_REMOVE_TABS");
  expected.Tabs({0, 11, 17, 23, 29, 38, 48, 61, 74, 88, 102, 113, 122, 131, 140, 149, 159, 169, 182});
  expected.SkipLine(3).SubTitle("Sürekli Temel Kirişlerinin Donatıları").Command("ORV_CMD_PRINT_SUB_TITLE");
  expected.SkipLine(2).Command("ORV_CMD_REMOVE_HEADER_ITEMS");
  expected.Headers({{"Temel", 1},
                    {"bw", 2},
                    {"hk", 2},
                    {"ln", 2},
                    {"ZG", 2},
                    {"MdÜst", 2},
                    {"MdAlt", 2},
                    {"Hes.AsÜst", 2},
                    {"Hes.AsAlt", 2},
                    {"Mev.AsÜst", 2},
                    {"Mev.AsAlt", 2},
                    {"Montaj", 2},
                    {"Düz", 2},
                    {"Pilye", 2},
                    {"Gövde", 2},
                    {"Etriye  ", 2},
                    {"Ü.İlave", 2},
                    {"A.İlave", 2},
                    {"Ampatman", 2}});
  expected.Command("ORV_CMD_PRINT_HEADER");
  // The left support: the straight bars, which lie on the face the top stands for in a foundation, reach into it;
  // no extra bars (tab moves); the upper flange's width.
  expected.Row({"SOL"});
  // Four tab moves pass bw, hk, ln and ZG, so the next six cells stand under MdÜst to Mev.AsAlt.
  for (int i = 0; i < 4; ++i) expected.Command("ORV_CMD_GOTO_NEXT_TAB");
  // Three 16s give 3 x 2.01 = 6.03 cm2 under Mev.AsÜst; the diameter is written as 1.6 cm to get
  // cm2. The seven moves after it pass Montaj to A.İlave and end at Ampatman.
  expected.Cells({"0.00", "0.00", "0.00", "0.00", FoundationFixed(3 * kFoundationTestPi * 1.6 * 1.6 / 4), "0.00"});
  for (int i = 0; i < 7; ++i) expected.Command("ORV_CMD_GOTO_NEXT_TAB");
  expected.Cells({"Bü=0.40"});
  std::vector<std::string> actual = body;
  // The name alone would match the rows of the G and Q tables first. There an empty cell follows
  // it, so the bw cell "0.50" singles out the bar table's span row.
  const size_t span = FoundationFind(
      actual, {"ORV_CMD_PRINT_DATA", "TK101", "0", "4", "ORV_CMD_GOTO_NEXT_TAB", "ORV_CMD_PRINT_DATA", "0.50"});
  ASSERT_NE(std::string::npos, span);
  // Cuts the body just before the span row; the 2 takes off the entries of that row's new line.
  // The assertion above must come first, since npos would make this an enormous resize.
  actual.resize(span - 2);
  EXPECT_TRUE(orv::testing::SameLines(expected.lines, actual));

  // The span line's bars: three straight 16s between empty groups; the stirrups, then the flange bars.
  ReportLines bars3;
  // The three cells stand under Montaj, Düz and Pilye. The literals are split after the escape, or
  // the digits of 16 would be read as part of it.
  bars3.Cells({"",
               "3\xD8"
               "16",
               ""});
  EXPECT_NE(std::string::npos, FoundationFind(body, bars3.lines));
  ReportLines tail;
  // The two tab moves pass the extra bar columns Ü.İlave and A.İlave, which puts the flange bars
  // under Ampatman.
  tail.Cells({"\xD8"
              "10/15"})
      .Command("ORV_CMD_GOTO_NEXT_TAB")
      .Command("ORV_CMD_GOTO_NEXT_TAB")
      .Cells({"\xD8"
              "12/20"});
  EXPECT_NE(std::string::npos, FoundationFind(body, tail.lines));
  ReportLines right;
  for (int i = 0; i < 7; ++i) right.Command("ORV_CMD_GOTO_NEXT_TAB");
  right.Cells({"Ba=0.35"}).NextLine().Command("ORV_CMD_DRAW_LINE", {"0", "0"});
  // Equality with the size less the run's length shows that the right support's line and the drawn
  // line close the section.
  EXPECT_EQ(body.size() - right.lines.size(), FoundationFind(body, right.lines));
  // The main title belongs to the part with column loads, which is missing here; the next test
  // expects it at the very start.
  EXPECT_EQ(std::string::npos, FoundationFind(body, {"ORV_CMD_SET_TITLE", "SÜREKLİ TEMELLER"}));
}

TEST_F(FoundationSections, ColumnLoadsOnStripFoundationsTurnIntoTheColumnsAxes) {
  WithQuakeLoads();
  // The earthquake cases do have loads here, so only this setting can empty their cells. Without
  // WithQuakeLoads the cells would prove nothing about the setting.
  g_designSettings->m_foundation.m_earthquakeCases = 0;
  Strip({0, 0}, {5, 0}, "TK1");
  Strip({5, 0}, {10, 0}, "TK2");
  CColumn* column = AddColumn(plan_, {0, 0}, 0.3, 0.6);
  column->SetEntityId("S1");
  column->SetPlanAngle(30);
  CBeam* panel = AddBeam(plan_, {10, 0}, {10, 3}, BEAM_SUBTYPE_PANEL);
  panel->SetEntityId("P2");
  panel->m_height = 3;
  Regenerate(plan_);
  FillResults(column);
  // M5 is the same in all cases while M3 grows with c, so the printed line tells which component
  // was taken.
  for (int c = 0; c < 14; ++c) {
    panel->SetResultValue(1, c, -100.0 - c);
    panel->SetResultValue(3, c, 3.0 + c);
    panel->SetResultValue(5, c, 7.0);
  }
  // Makes sure the column really stands on a foundation before its rows are looked for.
  ASSERT_GT(column->GetNode(0)->GetFoundationCount(), 0);

  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteStripFootings(); });
  ReportLines opening;
  opening.NextLine().Title("SÜREKLİ TEMELLER").Command("ORV_CMD_PRINT_TITLE").NextLine();
  EXPECT_EQ(0u, FoundationFind(body, opening.lines));
  ASSERT_NE(
      std::string::npos,
      FoundationFind(
          body,
          LoadTitles({0, 13, 23, 33, 43, 53, 63, 73, 83, 93, 103, 113, 123, 133, 143, 153, 163, 173, 183}).lines));

  // The column: the earthquake cases left out by the setting; wind and earth cases without loads.
  double x = 0, y = 0;
  const std::vector<Point2D> outline = column->GetOutlinePoints();
  // The mean of the outline's corners, which for this rectangle is its centre, gives the expected
  // x and y.
  for (const Point2D& p : outline) {
    x += p.x / static_cast<double>(outline.size());
    y += p.y / static_cast<double>(outline.size());
  }
  // The angle is asked from the column and not taken as the 30 set above, so the expected values
  // follow whichever axis the column calls principal.
  const double alpha = column->GetPrincipalAngle();
  const double a = alpha * kFoundationTestPi / 180;
  std::vector<std::string> n{"S101", FoundationFixed(x), FoundationFixed(y), FoundationFixed(alpha), "N"};
  std::vector<std::string> mx{"Mx"}, my{"My"};
  for (int c = 0; c < 14; ++c) {
    const bool shown = c == kCaseG || c == kCaseQ;
    // Both moments are turned together. At 30 degrees, G's 4.25 and 7.5 would give Mx = 3.68 -
    // 3.75 = -0.07 and My = 6.50 + 2.13 = 8.62.
    const double m3 = c + 0.25, m5 = 2.0 * c - 0.5;
    n.push_back(shown ? FoundationFixed(-10.0 * c - 1) : "");
    mx.push_back(shown ? FoundationFixed(m3 * std::cos(a) - m5 * std::sin(a)) : "");
    my.push_back(shown ? FoundationFixed(m5 * std::cos(a) + m3 * std::sin(a)) : "");
  }
  ReportLines rows;
  rows.Row(n).NextLine();
  // The name, the place and the angle stand on the N line only, so the Mx and My lines pass those
  // four columns.
  for (int i = 0; i < 4; ++i) rows.Command("ORV_CMD_GOTO_NEXT_TAB");
  rows.Cells(mx).NextLine();
  for (int i = 0; i < 4; ++i) rows.Command("ORV_CMD_GOTO_NEXT_TAB");
  rows.Cells(my);
  EXPECT_NE(std::string::npos, FoundationFind(body, rows.lines));
  // At 0 degrees an unturned moment would give the same cells, and at other multiples of 90 the
  // components would only change places or sign.
  EXPECT_NE(0.0, std::fmod(alpha, 90.0)) << "the column's axes are turned";

  // The panel: its moment unturned, its My line empty.
  ReportLines panelMx;
  // After four empty earthquake cells come G and Q as 3 + 4 and 3 + 5, which is component 3.
  // Component 5 would have given 7.00 twice.
  panelMx.Cells({"Mx", "", "", "", "", "7.00", "8.00"});
  EXPECT_NE(std::string::npos, FoundationFind(body, panelMx.lines));
  ReportLines panelMy;
  panelMy.Cells({"My", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
  EXPECT_NE(std::string::npos, FoundationFind(body, panelMy.lines));
  EXPECT_NE(std::string::npos, FoundationFind(body, {"ORV_CMD_PRINT_DATA", "P102"}));
}

TEST_F(FoundationSections, SingleFootingsListTheirColumnsLoadsAndTheirChecks) {
  WithQuakeLoads();
  // The two settings are opposed on purpose: the earthquake cases lose their N but keep their
  // moments, so a writer that used one setting for both would fail.
  g_designSettings->m_footing.m_earthquakeNormals = 0;
  g_designSettings->m_footing.m_columnMoments = 1;
  // A column whose second size is the larger, on a footing 1.8 along x and 2.0 along y; another footing whose
  // column is gone.
  CColumn* column = AddColumn(plan_, {0, 0}, 0.3, 0.6);
  column->SetEntityId("S1");
  CColumn* other = AddColumn(plan_, {6, 0}, 0.4, 0.4);
  other->SetEntityId("S2");
  Regenerate(plan_);
  CSingleFooting* footing = orv::testing::AddFootingUnder(plan_, column, 1.8, 2.0);
  footing->SetEntityId("T1");
  footing->m_heightByColumn = footing->m_heightBySide = 0.5;
  CSingleFooting* orphan = orv::testing::AddFootingUnder(plan_, other, 1.5, 1.2);
  orphan->SetEntityId("T2");
  orphan->m_heightByColumn = orphan->m_heightBySide = 0.4;
  // The link is cut at both ends. The footing stays on the plan and keeps its row in the checks,
  // with empty column sizes, but it gets no lines in the load table.
  other->RemoveChild(orphan);
  orphan->RemoveParent(other);
  FillResults(column);
  footing->m_rebars.m_mainBarCount = 9;
  footing->m_rebars.m_mainBarDiameter = 14;

  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteSingleFootings(); });
  ReportLines opening;
  opening.NextLine().Title("TEKİL TEMELLER").Command("ORV_CMD_PRINT_TITLE").NextLine();
  EXPECT_EQ(0u, FoundationFind(body, opening.lines));
  ASSERT_NE(
      std::string::npos,
      FoundationFind(
          body,
          LoadTitles({0, 16, 25, 34, 42, 52, 62, 72, 82, 92, 102, 112, 122, 132, 142, 152, 162, 172, 182}).lines));
  // The earthquake normal forces left out, their moments kept; component 5 as Mx and 3 as My, unturned.
  std::vector<std::string> n{"N"}, mx{"Mx"}, my{"My"};
  // Only the first six cases have loads. E1 gives an empty N, Mx -0.50 and My 0.25; G gives
  // -41.00, 7.50 and 4.25.
  for (int c = 0; c < 14; ++c) {
    const bool loads = c < 6;
    n.push_back(loads && c >= 4 ? FoundationFixed(-10.0 * c - 1) : "");
    mx.push_back(loads ? FoundationFixed(2.0 * c - 0.5) : "");
    my.push_back(loads ? FoundationFixed(c + 0.25) : "");
  }
  ReportLines rows;
  rows.Cells(n).NextLine();
  for (int i = 0; i < 4; ++i) rows.Command("ORV_CMD_GOTO_NEXT_TAB");
  rows.Cells(mx).NextLine();
  for (int i = 0; i < 4; ++i) rows.Command("ORV_CMD_GOTO_NEXT_TAB");
  // The commands that close the table follow the My line at once, so no other column's loads come
  // after this one's.
  rows.Cells(my).Command("ORV_CMD_REMOVE_HEADER_ITEMS").SkipLine(2);
  EXPECT_NE(std::string::npos, FoundationFind(body, rows.lines));
  EXPECT_NE(std::string::npos, FoundationFind(body, {"ORV_CMD_PRINT_DATA", "S101(T101)"}));
  EXPECT_EQ(std::string::npos, FoundationFind(body, {"ORV_CMD_PRINT_DATA", "S102(T102)"}));

  // The footing's row: the column's 60 under hx with the footing's sizes exchanged; the orphan's sizes as they are.
  ReportLines first;
  first.Row({"T101", "0.60", "0.30", "2.00", "1.80", "0.50"});
  EXPECT_NE(std::string::npos, FoundationFind(body, first.lines));
  ReportLines second;
  second.Row({"T102", "", "", "1.50", "1.20", "0.40"});
  EXPECT_NE(std::string::npos, FoundationFind(body, second.lines));
  ReportLines bars;
  // Running on into T102's row ties the bar cell to the end of T101's row.
  bars.Cells({"9\xD8"
              "14"})
      .Command("ORV_CMD_GOTO_NEXT_TAB")
      .Row({"T102"});
  EXPECT_NE(std::string::npos, FoundationFind(body, bars.lines));
}

TEST_F(FoundationSections, TieBeamsWriteTheirBarsAndHalfTheirStirrupSpacing) {
  CBeam* tieBeam = AddBeam(plan_, {0, 0}, {4, 0}, BEAM_SUBTYPE_BEAM, KIND_TIE_BEAM);
  tieBeam->SetEntityId("BK1");
  tieBeam->m_thickness = 0.3;
  tieBeam->m_height = 0.5;
  Regenerate(plan_);
  auto& v = tieBeam->m_rebars.m_values;
  // Equal through and straight bars give the same "3Ø14" under Montaj and Düz, and both groups
  // count in MevAs: 6 x 1.54 = 9.24 cm2.
  v[CRebarRecord::THROUGH_COUNT] = v[CRebarRecord::STRAIGHT_COUNT] = 3;
  v[CRebarRecord::THROUGH_DIAMETER] = v[CRebarRecord::STRAIGHT_DIAMETER] = 14;
  v[CRebarRecord::STIRRUP_DIAMETER] = 8;
  v[CRebarRecord::STIRRUP_SPACING] = 15;
  // The first envelope slot's moment field is what the report prints under Nd, with three
  // decimals: 12.3456 becomes "12.346".
  tieBeam->m_envelope.m_slots[0].m_moment = 12.3456;
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteTieBeams(); });
  ReportLines expected;
  expected.Title("BAĞ KİRİŞLERİN DONATILARI").Command("ORV_CMD_REMOVE_TABS").Tabs({0, 20, 40, 60, 80, 100, 120, 140});
  expected.Command("ORV_CMD_REMOVE_HEADER_ITEMS");
  expected.Headers(
      {{"Eleman", 1}, {"B", 2}, {"H", 2}, {"Nd", 2}, {"MevAs", 2}, {"Montaj", 2}, {"Düz", 2}, {"Etriye", 2}});
  // Three 14s top and bottom: 2 x 3 x 1.54 cm2.
  expected.NextLine().Command("ORV_CMD_PRINT_HEADER");
  // In the last cell the half of 15 is written as a whole number, 7 and not 7.5 or 8.
  expected.Row({"BK101", "0.30", "0.50", "12.346", FoundationFixed(6 * kFoundationTestPi * 1.4 * 1.4 / 4),
                "3\xD8"
                "14",
                "3\xD8"
                "14",
                "\xD8"
                "8/15/7"});
  EXPECT_TRUE(orv::testing::SameLines(expected.lines, body));
}

// On a plan without members the five writers must leave out even their titles and table commands.
TEST_F(FoundationSections, NothingInScopeWritesNothing) {
  // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
  // its own type and the braced list could not be deduced.
  for (const auto& write :
       {+[](::CCalcReport& report) { report.WriteStripFootings(); },
        +[](::CCalcReport& report) { report.WriteSingleFootings(); },
        +[](::CCalcReport& report) { report.WriteTieBeams(); }, +[](::CCalcReport& report) { report.WriteColumns(); },
        +[](::CCalcReport& report) { report.WritePanels(); }})
    EXPECT_TRUE(Body(write).empty());
}

}  // namespace
