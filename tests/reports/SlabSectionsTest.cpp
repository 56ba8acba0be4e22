// The calculation report's slab sections, byte for byte: the strips of a floor slab by length, the raft table with
// its own titles, and the sections that have no rows leaving no trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "reports/CalcReport.h"
#include "structure/Slab.h"
#include "tests/reports/SectionsFixture.h"

namespace {

using orv::testing::ReportLines;

// Puts slabs with strips of known length, moment and steel on the plan of storey 0 and compares
// what WriteSlabs and WriteRafts write with command lines spelled out by hand. SetUp has to run
// first, because it fetches the plan that Slab adds to. Strip stores one strip, and StripCells
// gives the nine columns that the same moment should print, so the two must change together. The
// seven columns before them, from the name to the thickness, are written out in each test.
class SlabSections : public orv::testing::ReportBodyTest {
 protected:
  void SetUp() override {
    ReportBodyTest::SetUp();
    // The index text becomes part of the printed names: with "1" here the slab D1 is expected as
    // D101 and the raft RD1 as RD101.
    std::strcpy(Storey(0)->m_indexText, "1");
    plan_ = Storey(0)->GetWindow();
  }
  CSlab* Slab(int32_t type, const char* name) {
    auto* slab = new CSlab(plan_, type);
    slab->AssignHandle();
    slab->SetEntityId(name);
    slab->m_thickness = 0.12;
    slab->m_deadLoad = 650;
    slab->m_liveLoad = 200;
    plan_->GetObjectTable()->Add(slab);
    return slab;
  }
  // A strip of the length along x with moments -m, m/2 and -m at its start, span and end, steel m/2 of each, and
  // bars Ø10/15 except where a diameter is 0.
  static void Strip(CSlab* slab, double length, double m, int32_t startDiameter) {
    CSlabStrip strip;
    strip.SetSegment({{0, 0}, {length, 0}});
    // Moments are stored by place: 0 is the start, 1 the end and 2 the span. With m = 2 the strip
    // holds -2 at both ends and 1 in the span.
    strip.SetMoment(0, -m);
    strip.SetMoment(2, m / 2);
    strip.SetMoment(1, -m);
    for (int32_t place : {0, 1, 2}) strip.SetSteel(place, m / 2);
    // Bars are stored by zone, in the order start, span, end, unlike the moments. Zone z keeps its
    // diameter in field 2z and its spacing in 2z + 1, so the span's 8 and 15 are fields 2 and 3.
    const int32_t diameters[3] = {startDiameter, 8, 10};
    for (int32_t zone = 0; zone < 3; ++zone) {
      strip.SetBarField(2 * zone, diameters[zone]);
      strip.SetBarField(2 * zone + 1, 15);
    }
    slab->m_strips.push_back(strip);
  }
  // For each of start, span and end: moment, steel, bar. StripCells(2.0, false) gives -2.00, 1.00
  // and an empty column, then 1.00, 1.00, Ø8/15, then -2.00, 1.00, Ø10/15.
  static ReportLines StripCells(double m, bool startBar) {
    ReportLines cells;
    cells.Cells({Fixed(-m), Fixed(m / 2)});
    // A start without a bar prints no data but still moves on to the next tab, which keeps the
    // span's cells in their own columns.
    if (startBar)
      cells.Cells(
          {"\xD8"
           "10/15"});
    else
      cells.Command("ORV_CMD_GOTO_NEXT_TAB");
    // The letter Ø is a literal of its own because a hex escape takes in every hex digit after it,
    // so the 8 would otherwise join the \xD8.
    cells.Cells({Fixed(m / 2), Fixed(m / 2),
                 "\xD8"
                 "8/15",
                 Fixed(-m), Fixed(m / 2),
                 "\xD8"
                 "10/15"});
    return cells;
  }
  static std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }
  CDrawingWnd* plan_ = nullptr;
};

TEST_F(SlabSections, AFloorSlabsStripsComeShortestFirstUnderItsOneNameRow) {
  CSlab* slab = Slab(SLAB_TYPE_FLOOR, "D1");
  // The strips go in with lengths 5, 3, 4 and a different moment each, so a row shows which strip
  // it came from: the sorted rows must carry the moments 2, 3, 1.
  Strip(slab, 5, 1.0, 10);
  Strip(slab, 3, 2.0, 0);  // no bar at its start
  Strip(slab, 4, 3.0, 10);
  Strip(Slab(SLAB_TYPE_RAFT, "RD1"), 6, 4.0, 10);  // never among the floor slabs
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteSlabs(); });
  ReportLines opening;
  opening.Title("DÖŞEMELER").NextLine().Command("ORV_CMD_PRINT_TITLE").NextLine();
  opening.Append(ReportLines().NextLine().SubTitle("Hesap Ön Bilgileri"));  // the slab block, after a new line
  // Stops the test on a short body, since the range below would otherwise run past its end.
  ASSERT_GE(body.size(), opening.lines.size());
  EXPECT_TRUE(orv::testing::SameLines(opening.lines,
                                      std::vector<std::string>(body.begin(), body.begin() + opening.lines.size())));
  // After the pre-information block: the sub-title, the tabs and the column titles.
  ReportLines table;
  table.SubTitle("Döşemelerin Statik-Betonarme Sonuçları Ve Donatıları").NextLine().Command("ORV_CMD_PRINT_SUB_TITLE");
  table.Tabs({0, 8, 20, 47, 54, 65, 75, 85, 98, 110, 122, 134, 146, 158, 170, 182}).NextLine();
  table.Headers({{"Aks", 1},
                 {"", 1},
                 {"Kat", 1},
                 {"L", 2},
                 {"G", 2},
                 {"Q", 2},
                 {"d", 2},
                 {"MSol", 2},
                 {"AsSol", 2},
                 {"DntSol", 2},
                 {"MAck", 2},
                 {"AsAck", 2},
                 {"DntAck", 2},
                 {"MSağ", 2},
                 {"AsSağ", 2},
                 {"DntSağ", 2}});
  table.Command("ORV_CMD_PRINT_HEADER");
  table.NextLine().Cells({"D101", "1Aks", "1. KAT", "3.00", "650", "200", "0.12"}).Append(StripCells(2.0, false));
  // The strip numbers follow the sorted order, not the order of adding. Name, storey, loads and
  // thickness stand in the first row only, and their empty cells are still printed.
  table.NextLine().Cells({"", "2Aks", "", "4.00", "", "", ""}).Append(StripCells(3.0, true));
  table.NextLine().Cells({"", "3Aks", "", "5.00", "", "", ""}).Append(StripCells(1.0, true));
  const auto at = std::search(body.begin(), body.end(), table.lines.begin(), table.lines.end());
  ASSERT_NE(body.end(), at);
  // The table must also close the body, so a further row or section after it fails here.
  EXPECT_EQ(body.end(), at + static_cast<std::ptrdiff_t>(table.lines.size()));
  EXPECT_EQ(body.end(), std::find(body.begin(), body.end(), "RD101"));
}

TEST_F(SlabSections, TheRaftTableHasItsOwnTitlesAndNeverAFloorSlab) {
  Strip(Slab(SLAB_TYPE_FLOOR, "D1"), 5, 1.0, 10);
  Strip(Slab(SLAB_TYPE_RAFT, "RD1"), 6, 4.0, 10);
  const std::vector<std::string> body = Body([](::CCalcReport& report) { report.WriteRafts(); });
  ReportLines opening;
  opening.Title("RADYE DÖŞEMELERİ").NextLine().Command("ORV_CMD_PRINT_TITLE").SkipLine(2);
  ASSERT_GE(body.size(), opening.lines.size());
  EXPECT_TRUE(orv::testing::SameLines(opening.lines,
                                      std::vector<std::string>(body.begin(), body.begin() + opening.lines.size())));
  ReportLines table;
  table.NextLine().SubTitle("Radye Döşemeleri Statik-Betonarme Sonuçları Ve Donatıları");
  table.Command("ORV_CMD_PRINT_SUB_TITLE").NextLine();
  table.Tabs({0, 8, 20, 47, 54, 65, 75, 85, 98, 110, 122, 134, 146, 158, 170, 182});
  table.Headers({{"Aks", 1},
                 {"", 1},
                 {"Kat", 1},
                 {" L ", 2},
                 {"G", 2},
                 {"Q", 2},
                 {"D", 2},
                 {"MSol", 2},
                 {"AsSol", 2},
                 {"DntSol", 2},
                 {"MAck", 2},
                 {"AsAck", 2},
                 {"DntAck", 2},
                 {"MSağ", 2},
                 {"AsSağ", 2},
                 {"DntSağ", 2}});
  table.Command("ORV_CMD_PRINT_HEADER");
  // The one row expected is the raft's; as the table has to end the body, a row for D1 after it
  // would fail the test.
  table.NextLine().Cells({"RD101", "1Aks", "1. KAT", "6.00", "650", "200", "0.12"}).Append(StripCells(4.0, true));
  const auto at = std::search(body.begin(), body.end(), table.lines.begin(), table.lines.end());
  ASSERT_NE(body.end(), at);
  EXPECT_EQ(body.end(), at + static_cast<std::ptrdiff_t>(table.lines.size()));
  // The raft's own pre-information block.
  EXPECT_NE(body.end(), std::find(body.begin(), body.end(), "MAX DONATI ARALIĞI/DÖŞEME YÜKSEKLİĞİ :"));
}

TEST_F(SlabSections, WithoutStripsThereIsNoSection) {
  Slab(SLAB_TYPE_FLOOR, "D1");
  // Body returns the single line "(no report)" when the report is incomplete, so an empty result
  // means a finished report with nothing between its page header and its end.
  EXPECT_TRUE(Body([](::CCalcReport& report) {
                report.WriteSlabs();
                report.WriteRafts();
              }).empty());
  // Under selected only, the slab not selected.
  Strip(Slab(SLAB_TYPE_FLOOR, "D2"), 5, 1.0, 10);
  // D2 has a strip and would fill a row, so only the selection switch, set before writing, keeps
  // the section out.
  EXPECT_TRUE(Body([](::CCalcReport& report) {
                report.m_selectedOnly = true;
                report.WriteSlabs();
              }).empty());
}

}  // namespace
