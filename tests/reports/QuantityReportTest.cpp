// The quantity take-off's formwork and concrete reports: the measures of every element group, worked by hand, and the
// command files of the five modes.
#include "reports/QuantityReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/ShellServices.h"
#include "platform/testing/PlatformTest.h"
#include "structure/SingleFooting.h"
#include "tests/reports/QuantityFixture.h"
#include "tests/structure/FootingBuilders.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::ReportLines;
using orv::testing::SameLines;

// The collectors of the rebar report measure nothing here: these tests are about formwork and concrete.
class QuantityReport : public orv::testing::QuantityTest {
 protected:
  // The collector table is shared, so it is copied before being emptied. The base fixture is set
  // up first and, in TearDown, taken down last.
  void SetUp() override {
    QuantityTest::SetUp();
    saved_ = RebarCollectors();
    RebarCollectors().fill(nullptr);
  }
  void TearDown() override {
    RebarCollectors() = saved_;
    QuantityTest::TearDown();
  }
  // Returns the quantities by value, at their defaults if the member is not taken. Pass taken to
  // tell a member the report leaves out from one that measures zero.
  static MemberQuantities Measure(CDrawObject* member, int32_t report, bool* taken = nullptr) {
    MemberQuantities q;
    const bool measured = MeasureMemberQuantities(member, report, q);
    if (taken) *taken = measured;
    return q;
  }

  std::array<RebarCollector, QUANTITY_GROUP_COUNT> saved_{};
};

// The beam is asked for in the formwork report and the column in the concrete report, yet both
// sets of measures are checked on each: the report does not limit which fields are filled.
TEST_F(QuantityReport, BeamsAndColumnsAreMeasuredByTheirSizes) {
  Building();
  // The beam's clear span runs between the faces of its columns, 0.20 m from each axis.
  ASSERT_NEAR(4.6, MemberSpanLength(k1_), 1e-9);
  MemberQuantities beam = Measure(k1_, QUANTITY_FORMWORK);
  // Two sides of 0.50 and the underside of 0.25 make 1.25 m of formwork across the beam; over 4.60
  // m that is 5.75 m2.
  EXPECT_NEAR(2 * 0.5 + 0.25, beam.formworkWidth, 1e-9);
  EXPECT_NEAR(4.6, beam.formworkLength, 1e-9);
  EXPECT_NEAR(1.25 * 4.6, beam.formworkArea, 1e-9);
  EXPECT_NEAR(0.25, beam.concreteWidth, 1e-9);
  EXPECT_NEAR(4.6, beam.concreteLength, 1e-9);
  EXPECT_NEAR(0.5, beam.concreteHeight, 1e-9);
  EXPECT_NEAR(0.25 * 0.5 * 4.6, beam.volume, 1e-9);

  // Two slabs bearing on it hide 0.12 m of its sides each.
  CDrawingWnd* upper = Storey(0)->GetWindow();
  // One slab on each side of the beam's axis, both naming the beam as their support.
  AddSlab(upper, {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {k1_});
  AddSlab(upper, {{0, -4}, {5, -4}, {5, 0}, {0, 0}}, {k1_});
  beam = Measure(k1_, QUANTITY_FORMWORK);
  EXPECT_NEAR(1.25 - 2 * 0.12, beam.formworkWidth, 1e-9);
  // 1.25 - 0.24 = 1.01, so the area falls from 5.75 to 4.646 m2.
  EXPECT_NEAR(1.01 * 4.6, beam.formworkArea, 1e-9);

  const MemberQuantities column = Measure(s1_, QUANTITY_CONCRETE);
  // The formwork width of a column is its whole perimeter, 2.00 m, and its length is the storey
  // height: 6.00 m2.
  EXPECT_NEAR(2 * (0.4 + 0.6), column.formworkWidth, 1e-9);
  EXPECT_NEAR(3.0, column.formworkLength, 1e-9);
  EXPECT_NEAR(6.0, column.formworkArea, 1e-9);
  EXPECT_NEAR(0.4, column.concreteWidth, 1e-9);
  EXPECT_NEAR(0.6, column.concreteLength, 1e-9);
  EXPECT_NEAR(3.0, column.concreteHeight, 1e-9);
  EXPECT_NEAR(0.4 * 0.6 * 3.0, column.volume, 1e-9);
}

// Covers the shapes whose formwork is not a plain width times length, then the slab types a report
// leaves out, and last the foundations. The degenerate plans come at the end because they spoil
// the members used before.
TEST_F(QuantityReport, SlabsRibsWafflesAndFoundationsAreMeasuredByTheirFormulas) {
  CDrawingWnd* plan = Storey(1)->GetWindow();
  struct RibCase {
    double d1, d2, w, h;
    double n;  // ribs a metre, by hand
  };
  // The count is 100 / (d2 + w) rounded to the nearest: 100 / 0.52 = 192.3 gives 192, and 100 /
  // 0.60 = 166.7 gives 167. The two cases round in opposite directions, so plain truncation would
  // fail the second.
  for (const RibCase& c : {RibCase{0.05, 0.40, 0.12, 0.32, 192}, RibCase{0.05, 0.50, 0.10, 0.30, 167}}) {
    CSlab* ribbed = AddSlab(plan, {{0, 0}, {4, 0}, {4, 5}, {0, 5}}, {}, SLAB_RIBBED);
    ribbed->m_rib[0] = c.d1;
    ribbed->m_rib[1] = c.d2;
    ribbed->m_rib[2] = c.w;
    ribbed->m_rib[3] = c.h;
    const double a = ribbed->GetNetArea();
    EXPECT_NEAR(20.0, a, 1e-9);
    const MemberQuantities q = Measure(ribbed, QUANTITY_FORMWORK);
    // For the first case: (2 x 0.20 + 0.12) x 192 = 99.84, 191 x 0.40 = 76.40 and 2 x 0.05 = 0.10
    // add up to 176.34; times 100 x 20 x 0.0001 that is 35.268. The second case gives 31.984.
    const double expected = ((2 * (c.h - 0.12) + c.w) * c.n + (c.n - 1) * c.d2 + 2 * c.d1) * 100 * a * 0.0001;
    EXPECT_NEAR(expected, q.formworkArea, 1e-9) << c.n;
    // The height is the slab's 0.12, not the rib height, and the width stays 0 because only an
    // area is worked out.
    EXPECT_NEAR(0.12, q.concreteHeight, 1e-12);
    EXPECT_EQ(0, q.formworkWidth);
  }

  CSlab* waffle = AddSlab(plan, {{0, 0}, {4, 0}, {4, 5}, {0, 5}}, {}, SLAB_WAFFLE);
  const double wa = 0.10, wb = 0.12, h = 0.30;
  const double waffleSizes[7] = {0.05, 0.05, 0.50, 0.48, wa, wb, h};  // D1A, D1B, D2A, D2B, WA, WB, H
  // Copied in one go, so the array above must keep the order of m_waffle.
  std::copy(std::begin(waffleSizes), std::end(waffleSizes), waffle->m_waffle);
  // 100 / 0.60 = 166.7 and 100 / 0.60 = 166.7: 167 pans each way.
  const double nA = 167, nB = 167, rise = h - 0.12;
  // The rise is 0.18, so 2 x 167 x 0.18 = 60.12. Times 79.96 and 83.30, that adds 4807.20 and
  // 5008.00 to the 10000; the sum times 0.002 is about 39.630.
  const double waffleArea =
      (10000 + 2 * nA * rise * (100 - nB * wb) + 2 * nB * rise * (100 - nA * wa)) * 20.0 * 0.0001;
  EXPECT_NEAR(waffleArea, Measure(waffle, QUANTITY_FORMWORK).formworkArea, 1e-9);

  // A raft only in the concrete report; a room in neither.
  auto* raft = new CSlab(plan, SLAB_TYPE_RAFT);
  raft->AssignHandle();
  raft->m_thickness = 0.6;
  plan->GetObjectTable()->Add(raft);
  // Starts as the opposite of what is expected, so a call that leaves the flag alone would fail.
  bool taken = true;
  Measure(raft, QUANTITY_FORMWORK, &taken);
  EXPECT_FALSE(taken);
  EXPECT_NEAR(0.6, Measure(raft, QUANTITY_CONCRETE, &taken).concreteHeight, 1e-12);
  EXPECT_TRUE(taken);
  CSlab* room = AddSlab(plan, {{0, 0}, {1, 0}, {1, 1}}, {});
  // The type is changed after the slab is added, so the same kind of object that was measured
  // above is now refused by both reports.
  room->m_type = SLAB_TYPE_ROOM;
  Measure(room, QUANTITY_FORMWORK, &taken);
  EXPECT_FALSE(taken);
  Measure(room, QUANTITY_CONCRETE, &taken);
  EXPECT_FALSE(taken);

  // A strip foundation 4 m long: stem 0.30 x 0.80, flanges 0.50 wide rising from 0.20 to 0.30.
  CStripFoundation* strip = AddFooting(plan, {0, 10}, {4, 10});
  strip->m_thickness = 0.3;
  strip->m_height = 0.8;
  strip->m_upperThickness = strip->m_underThickness = 0.5;
  strip->m_upperH1 = strip->m_underH1 = 0.2;
  strip->m_upperH2 = strip->m_underH2 = 0.3;
  const MemberQuantities s = Measure(strip, QUANTITY_CONCRETE);
  // Both stem sides give 1.60; the 0.30 where each flange meets the stem is taken off, and each
  // flange's outer edge of 0.20 is added: 1.40 m.
  EXPECT_NEAR(2 * 0.8 - 0.6 + 0.4, s.formworkWidth, 1e-9);
  EXPECT_NEAR(4.0, s.formworkLength, 1e-9);
  EXPECT_NEAR(1.4 * 4.0, s.formworkArea, 1e-9);
  EXPECT_NEAR(1.3, s.concreteWidth, 1e-9);
  // The section is 0.24 for the stem and 0.125 for each flange, a trapezoid: 0.49 m2, or 1.96 m3
  // over 4 m.
  const double stripVolume = 4.0 * (0.8 * 0.3 + 2 * 0.5 * (0.2 + 0.3) / 2);
  EXPECT_NEAR(stripVolume, s.volume, 1e-9);
  // A mean height, volume over plan area: 1.96 / 5.20 = 0.377. It matches neither the stem nor the
  // flanges.
  EXPECT_NEAR(stripVolume / (1.3 * 4.0), s.concreteHeight, 1e-9);

  // A single footing 2.00 x 2.00 of one height throughout: a slab 0.40 thick.
  CColumn* column = orv::testing::AddCornerColumn(plan, {20, 20}, 0.4, 0.4);
  CSingleFooting* footing = orv::testing::AddFootingUnder(plan, column, 2.0, 2.0);
  // Equal heights remove the slope, so the volume is a plain box: 2 x 2 x 0.4 = 1.6 m3. The
  // formwork is the perimeter of 8.00 by the edge height of 0.40.
  footing->m_heightBySide = footing->m_heightByColumn = 0.4;
  const MemberQuantities f = Measure(footing, QUANTITY_CONCRETE);
  EXPECT_NEAR(0.4, f.formworkWidth, 1e-12);
  EXPECT_NEAR(8.0, f.formworkLength, 1e-12);
  EXPECT_NEAR(3.2, f.formworkArea, 1e-9);
  EXPECT_NEAR(1.6, f.volume, 1e-9);
  EXPECT_NEAR(0.4, f.concreteHeight, 1e-9);

  // Of no plan, neither divides by zero: a height of 0.
  footing->m_width = 0;
  EXPECT_EQ(0, Measure(footing, QUANTITY_CONCRETE).concreteHeight);
  // Moves the second node onto the first, (0, 10), which leaves the strip with no length and so no
  // plan area to divide by.
  strip->SetNodeXY(1, 0, 10);
  EXPECT_EQ(0, Measure(strip, QUANTITY_CONCRETE).concreteHeight);
}

// The fixture's reports, as the tables lay them out: K1 1.25 x 4.60 = 5.75 m2 and 0.575 m3; S1 and S2 of the upper
// storey 2.00 x 3.00 = 6.00 m2 and 0.24 x 3.00 = 0.72 m3 each; the lower storey's S1, of no height, nothing.
class QuantityReportFiles : public QuantityReport {
 protected:
  // Names can be read only once Building() has made the members. Both reports are switched on; a
  // test that wants one turns the other off.
  void SetUp() override {
    QuantityReport::SetUp();
    Building();
    Settings().m_formwork = Settings().m_concrete = 1;
    k1 = Name(k1_);
    s1 = Name(s1_);
    s2 = Name(s2_);
    s0 = Name(s0_);
  }
  // Tab stops and column headings of one table. There is one heading for each tab stop: six in the
  // detailed formwork table, seven in the concrete one, which has the extra height column, and two
  // or three in the summaries.
  static ReportLines Head(int32_t mode, bool formwork) {
    ReportLines head;
    if (mode == QUANTITY_DETAILED) {
      if (formwork)
        head.Tabs({0, 4, 8, 50, 100, 150});
      else
        head.Tabs({0, 5, 10, 60, 100, 140, 180});
      head.Headers({{"Açıklama", 1}, {"", 1}, {"", 1}, {"En", 2}, {"Boy", 2}});
      if (!formwork) head.Headers({{"Yükseklik", 2}});
    } else if (mode == QUANTITY_BY_ELEMENT || mode == QUANTITY_BY_STOREY) {
      head.Tabs({0, 50}).Headers({{"Açıklama", 1}});
    } else {
      head.Tabs({0, 4, 50}).Headers({{"Açıklama", 1}, {"", 1}});
    }
    // The total is the last column in each of the modes, so it is added once here.
    return head.Headers({{"TOPLAM", 2}});
  }
  static ReportLines Opening(int32_t mode, bool formwork) {
    ReportLines lines;
    const bool byStorey = mode == QUANTITY_BY_STOREY || mode == QUANTITY_BY_STOREY_AND_ELEMENT;
    lines.Command("ORV_CMD_REMOVE_TABS").Title(formwork ? "KALIP METRAJI" : "BETON METRAJI");
    // The order differs by report: formwork grouped by element prints its title before the tabs
    // and headings are set, while the others set them first. Both orders end with the header.
    if (formwork && !byStorey) {
      lines.Command("ORV_CMD_PRINT_TITLE").SkipLine(2).Append(Head(mode, formwork));
    } else {
      lines.Append(Head(mode, formwork)).Command("ORV_CMD_PRINT_TITLE").SkipLine(2);
    }
    return lines.Command("ORV_CMD_PRINT_HEADER");
  }
  // A ruled line on a row of its own. It starts with a new line, so the row before it must not end
  // with one.
  static ReportLines Line() {
    ReportLines lines;
    return lines.NextLine().Command("ORV_CMD_DRAW_LINE", {"0", "0"}).NextLine();
  }
  // With n = 0 this yields no commands, which is what the summary modes need in Closing.
  static ReportLines Tab(int n = 1) {
    ReportLines lines;
    for (int i = 0; i < n; ++i) lines.Command("ORV_CMD_GOTO_NEXT_TAB");
    return lines;
  }
  // The skips carry the grand total over the empty measure columns: 2 for detailed formwork, 3 for
  // detailed concrete, 0 in the summaries. Titles and headings are then cleared, so the next
  // report's opening begins without them.
  static ReportLines Closing(const std::string& grand, int skips) {
    ReportLines lines = Line();
    lines.Cells({"GENEL TOPLAM"}).Append(Tab(skips)).Cells({grand});
    return lines.Title("").SubTitle("").Command("ORV_CMD_REMOVE_HEADER_ITEMS").NextLine();
  }

  std::string k1, s1, s2, s0;
};

// Follows the rows in file order: group, storey, members, storey total, project total. Both
// reports come in one body, formwork first, and differ in the number of measure columns and in
// decimals, two for areas and three for volumes.
TEST_F(QuantityReportFiles, DetailedListsEveryMemberAndSkipsTheTotalsOfZero) {
  Settings().m_detail = QUANTITY_DETAILED;
  ReportLines formwork = Opening(QUANTITY_DETAILED, true);
  // The trailing spaces belong to the group name as it is written, and the comparison needs them.
  formwork.Row({"KİRİŞLER           "}).NextLine().Append(Tab()).Cells({"2. KAT"});
  formwork.NextLine().Append(Tab(2)).Cells({k1, "1.25", "4.60", "5.75"});
  formwork.Append(Line()).Append(Tab(2)).Cells({"KAT TOPLAM"}).Append(Tab(2)).Cells({"5.75"}).NextLine();
  formwork.Append(Line()).Append(Tab()).Cells({"PROJE TOPLAM"}).Append(Tab(2)).Cells({"5.75"}).NextLine();
  formwork.Row({"KOLONLAR           "}).NextLine().Append(Tab()).Cells({"2. KAT"});
  formwork.NextLine().Append(Tab(2)).Cells({s1, "2.00", "3.00", "6.00"});
  formwork.NextLine().Append(Tab(2)).Cells({s2, "2.00", "3.00", "6.00"});
  formwork.Append(Line()).Append(Tab(2)).Cells({"KAT TOPLAM"}).Append(Tab(2)).Cells({"12.00"}).NextLine();
  // The lower storey's column measures nothing: its row, but no storey total.
  formwork.NextLine().Append(Tab()).Cells({"1. KAT"});
  formwork.NextLine().Append(Tab(2)).Cells({s0, "2.00", "0.00", "0.00"});
  // The project total still stands at 12.00, as the lower storey adds nothing to it.
  formwork.Append(Line()).Append(Tab()).Cells({"PROJE TOPLAM"}).Append(Tab(2)).Cells({"12.00"}).NextLine();
  // 5.75 + 12.00 = 17.75.
  formwork.Append(Closing("17.75", 2));

  ReportLines concrete = Opening(QUANTITY_DETAILED, false);
  concrete.Row({"KİRİŞLER           "}).NextLine().Append(Tab()).Cells({"2. KAT"});
  concrete.NextLine().Append(Tab(2)).Cells({k1, "0.25", "4.60", "0.50", "0.575"});
  // Three tabs rather than two, to pass the height column as well.
  concrete.Append(Line()).Append(Tab(2)).Cells({"KAT TOPLAM"}).Append(Tab(3)).Cells({"0.575"}).NextLine();
  concrete.Append(Line()).Append(Tab()).Cells({"PROJE TOPLAM"}).Append(Tab(3)).Cells({"0.575"}).NextLine();
  concrete.Row({"KOLONLAR           "}).NextLine().Append(Tab()).Cells({"2. KAT"});
  concrete.NextLine().Append(Tab(2)).Cells({s1, "0.40", "0.60", "3.00", "0.720"});
  concrete.NextLine().Append(Tab(2)).Cells({s2, "0.40", "0.60", "3.00", "0.720"});
  concrete.Append(Line()).Append(Tab(2)).Cells({"KAT TOPLAM"}).Append(Tab(3)).Cells({"1.440"}).NextLine();
  concrete.NextLine().Append(Tab()).Cells({"1. KAT"});
  concrete.NextLine().Append(Tab(2)).Cells({s0, "0.40", "0.60", "0.00", "0.000"});
  concrete.Append(Line()).Append(Tab()).Cells({"PROJE TOPLAM"}).Append(Tab(3)).Cells({"1.440"}).NextLine();
  // 0.575 + 1.440 = 2.015, the three volumes of the upper storey.
  concrete.Append(Closing("2.015", 3));
  EXPECT_TRUE(SameLines(formwork.Append(concrete).lines, QuantityBody()));
}

TEST_F(QuantityReportFiles, ByElementWritesAGroupTotalEach) {
  Settings().m_detail = QUANTITY_BY_ELEMENT;
  ReportLines expected = Opening(QUANTITY_BY_ELEMENT, true);
  // Only beams and columns exist in the fixture, and groups that measure nothing get no row.
  expected.Row({"KİRİŞLER           ", "5.75"}).Row({"KOLONLAR           ", "12.00"}).Append(Closing("17.75", 0));
  expected.Append(Opening(QUANTITY_BY_ELEMENT, false));
  expected.Row({"KİRİŞLER           ", "0.575"}).Row({"KOLONLAR           ", "1.440"}).Append(Closing("2.015", 0));
  EXPECT_TRUE(SameLines(expected.lines, QuantityBody()));
}

// Here the lower storey is left out altogether, since its columns add up to zero; the detailed
// mode still lists it for the sake of its member.
TEST_F(QuantityReportFiles, ByElementAndStoreyListsTheStoreysOfEachGroup) {
  Settings().m_detail = QUANTITY_BY_ELEMENT_AND_STOREY;
  ReportLines expected;
  // Both reports share one layout in this mode, so only the figures change between the two passes.
  const struct {
    bool formwork;
    const char* beam;
    const char* columns;
    const char* grand;
  } reports[2] = {{true, "5.75", "12.00", "17.75"}, {false, "0.575", "1.440", "2.015"}};
  for (const auto& r : reports) {
    expected.Append(Opening(QUANTITY_BY_ELEMENT_AND_STOREY, r.formwork));
    expected.Row({"KİRİŞLER           "}).NextLine().Append(Tab()).Cells({"2. KAT", r.beam});
    // No tab skipped before the project total.
    expected.Append(Line()).Append(Tab()).Cells({"PROJE TOPLAM", r.beam}).NextLine();
    expected.Row({"KOLONLAR           "}).NextLine().Append(Tab()).Cells({"2. KAT", r.columns});
    expected.Append(Line()).Append(Tab()).Cells({"PROJE TOPLAM", r.columns}).NextLine();
    expected.Append(Closing(r.grand, 0));
  }
  EXPECT_TRUE(SameLines(expected.lines, QuantityBody()));
}

TEST_F(QuantityReportFiles, ByStoreyWritesAStoreyTotalEach) {
  Settings().m_detail = QUANTITY_BY_STOREY;
  ReportLines expected = Opening(QUANTITY_BY_STOREY, true);
  // With just one storey that measures anything, its total equals the grand total: 5.75 + 12.00.
  expected.Row({"2. KAT", "17.75"}).Append(Closing("17.75", 0));
  expected.Append(Opening(QUANTITY_BY_STOREY, false));
  expected.Row({"2. KAT", "2.015"}).Append(Closing("2.015", 0));
  EXPECT_TRUE(SameLines(expected.lines, QuantityBody()));
}

// The grouping turned round: the storey is the outer row and the groups are inside it. The total
// under the groups is therefore the storey's, and no project total follows.
TEST_F(QuantityReportFiles, ByStoreyAndElementListsTheGroupsOfEachStorey) {
  Settings().m_detail = QUANTITY_BY_STOREY_AND_ELEMENT;
  ReportLines expected;
  const struct {
    bool formwork;
    const char* beam;
    const char* columns;
    const char* grand;
  } reports[2] = {{true, "5.75", "12.00", "17.75"}, {false, "0.575", "1.440", "2.015"}};
  for (const auto& r : reports) {
    expected.Append(Opening(QUANTITY_BY_STOREY_AND_ELEMENT, r.formwork)).Row({"2. KAT"});
    expected.NextLine().Append(Tab()).Cells({"KİRİŞLER           ", r.beam});
    expected.NextLine().Append(Tab()).Cells({"KOLONLAR           ", r.columns});
    expected.Append(Line()).Append(Tab()).Cells({"KAT TOPLAM", r.grand}).NextLine();
    expected.Append(Closing(r.grand, 0));
  }
  EXPECT_TRUE(SameLines(expected.lines, QuantityBody()));
}

// Groups are switched off one after the other, and the body is produced again after each change.
// The frame, with title, headings and grand total, remains even when nothing is left to list.
TEST_F(QuantityReportFiles, ASwitchedOffGroupAndAnEmptyProjectWriteOnlyTheirFrame) {
  Settings().m_detail = QUANTITY_BY_ELEMENT;
  Settings().m_concrete = 0;
  Settings().m_memberTypes[5] = 0;  // columns
  ReportLines expected = Opening(QUANTITY_BY_ELEMENT, true);
  expected.Row({"KİRİŞLER           ", "5.75"}).Append(Closing("5.75", 0));
  EXPECT_TRUE(SameLines(expected.lines, QuantityBody()));

  Settings().m_memberTypes[3] = 0;  // beams
  ReportLines empty = Opening(QUANTITY_BY_ELEMENT, true);
  // With no groups the grand total is still written, as 0.00.
  empty.Append(Closing("0.00", 0));
  EXPECT_TRUE(SameLines(empty.lines, QuantityBody()));
}

TEST_F(QuantityReportFiles, NewPagesFallBetweenReportsOnly) {
  // Gives the positions of the page breaks along with the body they index, so the neighbouring
  // lines can be checked.
  const auto pages = [&] {
    const std::vector<std::string> body = QuantityBody();
    std::vector<size_t> at;
    for (size_t i = 0; i < body.size(); ++i)
      if (body[i] == "ORV_CMD_NEXT_PAGE") at.push_back(i);
    return std::make_pair(at, body);
  };
  // The setting alone makes no break: a single report has nothing to be separated from.
  Settings().m_newPage = 1;
  Settings().m_formwork = 0;
  EXPECT_TRUE(pages().first.empty()) << "concrete alone";

  // Formwork and rebar: one break, right after the formwork report's last line.
  Settings().m_formwork = 1;
  Settings().m_concrete = 0;
  // The rebar collectors are all null in this fixture, yet the report still writes its title,
  // which is enough to find where it begins.
  Settings().m_reinforcement = 1;
  const auto [at, body] = pages();
  ASSERT_EQ(1u, at.size());
  // The index is unsigned, so at[0] - 2 below would wrap round if the break stood at the very
  // start.
  ASSERT_GT(at[0], 2u);
  EXPECT_EQ("ORV_CMD_NEXT_LINE", body[at[0] - 2]);
  EXPECT_EQ("ORV_CMD_SET_TITLE", body[at[0] + 1]);
  EXPECT_EQ("DONATI METRAJI", body[at[0] + 2]);
}

// Run is not called, so the opening and the start of the viewer come from making and destroying
// the report alone. The inner block ends its life before the file is read.
TEST_F(QuantityReportFiles, TheOpeningIsTheCalculationReportsWithTheChosenFont) {
  Settings().m_largeFont = 1;
  {
    CQuantityReport report;
  }
  const std::string text = ReadBytes(ProgramPath(REPORT_COMMAND_FILE));
  // Position 0: the page margins must be the first thing in the file.
  EXPECT_EQ(0u, text.find(CrLf({"ORV_SETTING_PAGE_MARGIN", "15", "10", "5", "10"})));
  EXPECT_NE(std::string::npos, text.find(CrLf({"ORV_SETTING_DATA_FONT", "3", "1", "400"})));
  EXPECT_NE(std::string::npos, text.find("Proje               :    Deneme Binası\r\n"));
  // The viewer starts without " view".
  const auto recorded = Recorded("orvrpt2");
  ASSERT_TRUE(recorded);
  // An ASSERT, because the next line reads the first argument.
  ASSERT_EQ(2u, recorded->size()) << "the folder and the file";
  EXPECT_EQ(RealFolder(ProgramFolder()), (*recorded)[0]);
}

// The failure is known as soon as the report is made. Running it anyway must neither bring up a
// second message nor start the viewer.
TEST_F(QuantityReportFiles, AFileThatCannotBeMadeIsSaidOnceAndStartsNothing) {
  orv::testing::ReportsShell shell(WindowsPathFromHost(ProgramPath("yok")));
  CShellServices* saved = &ShellServices();
  SetShellServices(&shell);
  ExpectMessageBox(IDOK, "Rapor oluşturulurken hata");
  {
    CQuantityReport report;
    EXPECT_TRUE(report.Failed());
    report.Run();
  }
  // By now the report is gone, so it had the failing shell for its whole life; the saved services
  // return before that shell is destroyed.
  SetShellServices(saved);
  EXPECT_EQ(1u, MessageBoxes().size());
  EXPECT_FALSE(Recorded("orvrpt2", false));
}

}  // namespace
