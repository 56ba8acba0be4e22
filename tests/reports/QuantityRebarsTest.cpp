// The quantity take-off's rebar report: bar weights, the position numbers of equal bars, the items the report leaves
// out, the column collector, and the command files of the five modes on lists made here.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "design/Materials.h"
#include "foundation/LinkedList.h"
#include "model/MemberRecords.h"
#include "reports/QuantityReport.h"
#include "tests/reports/QuantityFixture.h"

namespace {

using orv::testing::ReportLines;
using orv::testing::SameLines;

// One item as the tests write it; the components not given are -1.
struct ItemFields {
  // Handle of the element the bar belongs to, as GetHandle returns it; the storey rows are split
  // by it. Tests that never look the element up pass small made-up numbers.
  int32_t member;
  // Picks the text printed after the member's name, and for kColumnBars also makes the weight take
  // in the hooks.
  int32_t role;
  // In millimetres, while length and components are in metres.
  int32_t diameter;
  int32_t count;
  double length;
  std::vector<double> components;
};

// The item comes from malloc because the tests release items with std::free, so new or a smart
// pointer with the default deleter would not match. The caller owns the result.
RebarQuantityItem* NewItem(const ItemFields& fields) {
  auto* item = static_cast<RebarQuantityItem*>(std::malloc(sizeof(RebarQuantityItem)));
  item->member = fields.member;
  item->role = fields.role;
  item->length = fields.length;
  // Stays 0 until NumberPositions runs over the list.
  item->position = 0;
  item->diameter = fields.diameter;
  item->count = fields.count;
  // Pads with -1 rather than 0: {3.0, 0.16, 0.16} becomes 3.0, 0.16, 0.16, -1 and so on.
  // Components beyond REBAR_ITEM_COMPONENTS are dropped.
  for (int32_t i = 0; i < REBAR_ITEM_COMPONENTS; ++i)
    item->components[i] = i < static_cast<int32_t>(fields.components.size()) ? fields.components[size_t(i)] : -1;
  return item;
}

// Keeps the order of the rows, which matters because position numbers are given in list order. The
// list and its items pass to the caller; tests that hand them to a report do not free them.
CLinkedList* NewList(const std::vector<ItemFields>& rows) {
  CLinkedList* list = CLinkedList::Create();
  for (const ItemFields& fields : rows) list->Append(NewItem(fields));
  return list;
}

// What the test collectors hand over, by group.
std::map<int32_t, std::vector<ItemFields>> g_testItems;
// A collector is called without arguments, so the group has to be part of the function itself.
template <int32_t Group>
CLinkedList* TestCollector() {
  // Reads the map at the time of the call, so a fixture may still add items after the collector is
  // registered. A group without an entry gives an empty list, not a null one.
  return NewList(g_testItems[Group]);
}

// Kilograms by hand: 7850 kg/m3 of steel in bars of d mm.
double Weight(int32_t diameter, int32_t count, double length) {
  // The factor 1e-6 turns mm2 into m2. For d = 12 the area is 113.1 mm2 = 0.0001131 m2, and ten
  // bars of 3 m weigh 0.0001131 x 30 x 7850 = 26.63 kg.
  const double area = 3.1415926536 / 4 * diameter * diameter * 1e-6;
  return area * count * length * 7850;
}

constexpr int32_t kStraight = 32310;       // "Düz"
constexpr int32_t kStirrup = 32270;        // "Etriye (Orta)"
constexpr int32_t kColumnBars = 57836;     // "Kolon Boyuna Donatı"
// The group numbers index the collector table, m_memberTypes, g_testItems and the words in
// RebarTitle alike, so they have to agree in all four.
constexpr int32_t kBeamGroup = 3;
constexpr int32_t kColumnGroup = 5;

// Swaps the program-wide collector table for an empty one during a test and puts the old one back
// afterwards. Tests either feed lists straight to a CQuantityReport or register a TestCollector
// for the groups they need.
class QuantityRebars : public orv::testing::QuantityTest {
 protected:
  void SetUp() override {
    QuantityTest::SetUp();
    saved_ = RebarCollectors();
    // With the real collectors left in, bars of the fixture's building would appear among the
    // expected lines. A null entry makes its group yield no bars.
    RebarCollectors().fill(nullptr);
    g_testItems.clear();
  }
  void TearDown() override {
    g_testItems.clear();
    // The table outlives the test, so without this later tests in the same run would find the test
    // collectors or null entries.
    RebarCollectors() = saved_;
    QuantityTest::TearDown();
  }
  // The positions NumberPositions gives the items, in list order.
  static std::vector<int32_t> Positions(const std::vector<ItemFields>& rows, int32_t* last = nullptr) {
    // The list goes through SetRebarList, which drops diameters without a column, so the result
    // can be shorter than the rows given.
    std::vector<int32_t> positions;
    CQuantityReport report;
    report.SetRebarList(NewList(rows));
    // Numbering starts at the argument, here 1, and the highest number given comes back.
    const int32_t n = report.NumberPositions(1);
    if (last) *last = n;
    ForEachListItem<RebarQuantityItem>(report.GetRebarList(),
                                       [&](RebarQuantityItem* item) { positions.push_back(item->position); });
    return positions;
  }

  // The collector table as SetUp found it.
  std::array<RebarCollector, QUANTITY_GROUP_COUNT> saved_{};
};

TEST_F(QuantityRebars, AnItemWeighsItsSteel) {
  const RebarQuantityItem item = *std::unique_ptr<RebarQuantityItem, decltype(&std::free)>(
      NewItem({0, kStraight, 12, 10, 3.0, {3.0}}), &std::free);
  EXPECT_NEAR(Weight(12, 10, 3.0), RebarItemWeight(item), 1e-6);
  // A literal worked out apart from Weight, so that a slip in the helper's own formula cannot hide
  // the same slip in the report.
  EXPECT_NEAR(26.6344, RebarItemWeight(item), 1e-4);
  EXPECT_EQ("26.63", Fixed(RebarItemWeight(item), 2));
  // The ten columns: even diameters from 6 to 24.
  EXPECT_EQ(0, RebarDiameterColumn(6));
  // The column is (d - 6) / 2, so 24 mm lands in the tenth and last one, index 9.
  EXPECT_EQ(9, RebarDiameterColumn(24));
  // Covers values below and above the range, odd ones inside it, zero and a negative one; each has
  // to give -1, not a neighbouring column.
  for (int32_t bad : {4, 7, 13, 26, 0, -6}) EXPECT_EQ(-1, RebarDiameterColumn(bad)) << bad;
}

TEST_F(QuantityRebars, AColumnBarWeighsWithTheHooksItIsListedWith) {
  // Four 16 mm bars of 3.00 m with a hook of 2 x 5 d = 0.16 m at each end: 3.32 m of 1.5783 kg/m each, 20.96 kg.
  const auto made = [](int32_t role) {
    // The item is copied out before the temporary pointer frees the original at the end of the
    // statement.
    return *std::unique_ptr<RebarQuantityItem, decltype(&std::free)>(NewItem({0, role, 16, 4, 3.0, {3.0, 0.16, 0.16}}),
                                                                      &std::free);
  };
  // The factor 0.00616537558 is pi / 4 x 7850 x 1e-6, the kilograms per metre for each mm2 of d
  // squared; for 16 mm that is 1.5783.
  EXPECT_NEAR(4 * 3.32 * 0.00616537558 * 16 * 16, RebarItemWeight(made(kColumnBars)), 1e-6);
  EXPECT_EQ("20.96", Fixed(RebarItemWeight(made(kColumnBars)), 2));
  // Without hooks the bar weighs its length alone.
  const RebarQuantityItem ribbed = *std::unique_ptr<RebarQuantityItem, decltype(&std::free)>(
      NewItem({0, kColumnBars, 16, 4, 3.0, {3.0}}), &std::free);
  // The missing hooks are stored as -1 and must count as none; added as they stand they would
  // shorten the bar by 2 m.
  EXPECT_NEAR(Weight(16, 4, 3.0), RebarItemWeight(ribbed), 1e-9);
  // The other families' lengths hold their hooks already: a beam bar weighs its length.
  EXPECT_NEAR(Weight(16, 4, 3.0), RebarItemWeight(made(kStraight)), 1e-9);
}

// A bar's position depends on role, diameter, length and components, not on its member or count.
// Components may differ by a few millimetres, but the length is compared far more tightly.
TEST_F(QuantityRebars, EqualBarsShareANumberAlsoReadFromTheirOtherEnd) {
  const std::vector<double> stirrup = {0.20, 0.45, 0.20, 0.45, 0.10};
  // The same stirrup given from its other end: first two swapped, the rest reversed.
  const std::vector<double> reversed = {0.45, 0.20, 0.10, 0.45, 0.20};
  int32_t last = 0;
  // Items 1, 3 and 6 are one stirrup although members and counts differ. Item 5 joins item 2, its
  // component being only 5 mm off, while item 4 gets number 3 because its length differs by 1e-6
  // m.
  EXPECT_EQ((std::vector<int32_t>{1, 2, 1, 3, 2, 1}), Positions({{1, kStirrup, 8, 10, 1.5, stirrup},
                                                                  {1, kStraight, 12, 2, 5.0, {5.0}},
                                                                  {2, kStirrup, 8, 4, 1.5, reversed},
                                                                  {1, kStraight, 12, 2, 5.0 + 1e-6, {5.0}},
                                                                  {3, kStraight, 12, 3, 5.0, {5.005}},
                                                                  {1, kStirrup, 8, 10, 1.5, stirrup}},
                                                                 &last));
  // With a start of 1 the last number equals the count of different bars.
  EXPECT_EQ(3, last);
  // Another diameter, or a component 2 cm off, is another bar.
  EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), Positions({{1, kStraight, 12, 2, 5.0, {5.0}},
                                                        {1, kStraight, 14, 2, 5.0, {5.0}},
                                                        {1, kStraight, 12, 2, 5.0, {5.02}}}));
}

// The filter works as soon as the list is handed over, before numbering or printing: of 26, 12, 7
// and 4 mm only the 12 mm item stays.
TEST_F(QuantityRebars, ItemsOfADiameterWithoutAColumnAreLeftOut) {
  CQuantityReport report;
  report.SetRebarList(NewList({{1, kStraight, 26, 2, 5.0, {5.0}},
                               {1, kStraight, 12, 2, 5.0, {5.0}},
                               {1, kStraight, 7, 2, 5.0, {5.0}},
                               {1, kStraight, 4, 2, 5.0, {5.0}}}));
  // Asserted, not expected, because the next line reads the first item.
  ASSERT_EQ(1, report.GetRebarList()->GetCount());
  EXPECT_EQ(12, static_cast<RebarQuantityItem*>(report.GetRebarList()->GetAt(0))->diameter);
}

TEST_F(QuantityRebars, TheColumnCollectorAddsTheHooksOfPlainBarsOnly) {
  Building();
  for (CColumn* column : {s1_, s2_}) {
    auto& v = column->m_rebars.m_values;
    v[CColumnRebarRecord::CORNER_DIAMETER] = 16;
    v[CColumnRebarRecord::CORNER_COUNT] = 4;
    v[CColumnRebarRecord::SIDE_DIAMETER] = 14;
    // Without side bars S2 yields a single item, so the three expected are S1 corner, S1 side and
    // S2 corner.
    v[CColumnRebarRecord::SIDE_COUNT] = column == s1_ ? 2 : 0;
    v[CColumnRebarRecord::TIE_DIAMETER] = 8;
    v[CColumnRebarRecord::TIE_SPACING] = 15;
  }
  // A bar too thick for the report's columns gives no item.
  s0_->m_rebars.m_values[CColumnRebarRecord::CORNER_DIAMETER] = 26;
  s0_->m_rebars.m_values[CColumnRebarRecord::CORNER_COUNT] = 4;
  // Grade 220 stands for the plain bars, which get hooks, and 420 for the bars that go without.
  for (const int32_t grade : {220, 420}) {
    SCOPED_TRACE(grade);
    // Sets the whole array, so the column grade comes out the same whichever entry it is read
    // from; the assertion below confirms it.
    for (int32_t& steel : g_designSettings->m_project.m_steelClasses) steel = grade;
    ASSERT_EQ(grade, GetColumnSteelGrade());
    // Called directly, since the fixture has emptied the table through which a report would reach
    // it.
    CLinkedList* list = CollectColumnRebarQuantities();
    ASSERT_NE(nullptr, list);
    std::vector<RebarQuantityItem> bars;
    // Copies the longitudinal bars out, because the items are freed before the checks. Items of
    // other roles, such as ties, are passed over.
    ForEachListItem<RebarQuantityItem>(list, [&](RebarQuantityItem* item) {
      if (item->role == kColumnBars) bars.push_back(*item);
    });
    while (list->GetCount() > 0) std::free(list->RemoveHead());
    // The items are removed and freed one by one first; they belong to whoever called the
    // collector.
    list->Free();
    ASSERT_EQ(3u, bars.size());
    // The order is part of the check: member by member, with corner bars ahead of side bars.
    const int32_t diameters[3] = {16, 14, 16};
    const int32_t handles[3] = {s1_->GetHandle(), s1_->GetHandle(), s2_->GetHandle()};
    for (size_t i = 0; i < bars.size(); ++i) {
      EXPECT_EQ(handles[i], bars[i].member);
      EXPECT_EQ(diameters[i], bars[i].diameter);
      EXPECT_GT(bars[i].length, 0);
      EXPECT_EQ(bars[i].length, bars[i].components[0]);
      // Two legs of 5 d in metres: 2 x 0.005 x 16 = 0.16 m for 16 mm and 0.14 m for 14 mm. Without
      // a hook the component keeps its filler of -1.
      const double hook = grade == 220 ? 2 * 0.005 * diameters[i] : -1;
      EXPECT_NEAR(hook, bars[i].components[1], 1e-12);
      EXPECT_NEAR(hook, bars[i].components[2], 1e-12);
      for (int32_t k = 3; k < REBAR_ITEM_COMPONENTS; ++k) EXPECT_EQ(-1, bars[i].components[k]);
      // Weighed with both hooks: the length the elevation draws and 2 x 10 d.
      const double hooks = grade == 220 ? 4 * 0.005 * diameters[i] : 0;
      // For 16 mm at grade 220 the hooks add 4 x 0.005 x 16 = 0.32 m to each bar; at 420 they add
      // nothing.
      EXPECT_NEAR(Weight(diameters[i], bars[i].count, bars[i].length + hooks), RebarItemWeight(bars[i]), 1e-6);
    }
  }
}

// The fixture's bars: in the beam group K1's straight bars (position 1, and 3 for the one 1e-6 longer) and its
// stirrups, given from both ends (position 2); in the column group the same bar in S1 of both storeys (position 1)
// and two bars the report leaves out.
class QuantityRebarFiles : public QuantityRebars {
 protected:
  // Building has to run before the items are written, because they carry the handles of its
  // members.
  void SetUp() override {
    QuantityRebars::SetUp();
    Building();
    Settings().m_reinforcement = 1;
    RebarCollectors()[kBeamGroup] = TestCollector<kBeamGroup>;
    RebarCollectors()[kColumnGroup] = TestCollector<kColumnGroup>;
    const int32_t k1 = k1_->GetHandle(), s1 = s1_->GetHandle(), s0 = s0_->GetHandle(), s2 = s2_->GetHandle();
    // Both stirrup rows describe one shape from opposite ends. The last row prints as 5.00 like
    // the first, yet its length sets it apart as a position of its own.
    g_testItems[kBeamGroup] = {{k1, kStraight, 12, 4, 5.0, {5.0}},
                               {k1, kStirrup, 8, 30, 1.5, {0.20, 0.45, 0.20, 0.45, 0.10}},
                               {k1, kStirrup, 8, 10, 1.5, {0.45, 0.20, 0.10, 0.45, 0.20}},
                               {k1, kStraight, 12, 2, 5.000001, {5.0}}};
    // S1 of each storey has the same bar, so they share a position but count to different storeys.
    // The 26 and 7 mm bars of S2 must leave no trace in rows or totals.
    g_testItems[kColumnGroup] = {{s1, kColumnBars, 16, 4, 3.5, {3.5}},
                                 {s0, kColumnBars, 16, 4, 3.5, {3.5}},
                                 {s2, kColumnBars, 26, 4, 3.5, {3.5}},
                                 {s2, kColumnBars, 7, 4, 3.5, {3.5}}};
    // wa_ and wb_ happen to be equal, 144 x 20 = 64 x 45, both 17.76 kg, so only the column they
    // stand in tells them apart.
    wa_ = Weight(12, 4, 5.0);
    wb_ = Weight(8, 30, 1.5);
    wc_ = Weight(8, 10, 1.5);
    wd_ = Weight(12, 2, 5.000001);
    we_ = Weight(16, 4, 3.5);
  }
  // The ten diameter columns of a row: the weights given, an empty tab for the others.
  static ReportLines Columns(const std::map<int32_t, double>& weights) {
    ReportLines lines;
    // Walks the same even diameters as the report's columns; a weight given for another diameter
    // would be left out silently. An empty map gives ten bare tabs.
    for (int32_t d = 6; d <= 24; d += 2) {
      const auto found = weights.find(d);
      if (found != weights.end())
        lines.Cells({Fixed(found->second, 2)});
      else
        lines.Command("ORV_CMD_GOTO_NEXT_TAB");
    }
    return lines;
  }
  // The heading of the weight table. With items it has three more columns, count, position and
  // length, between the description and the diameters, and so three more tab stops.
  static ReportLines DiameterHead(bool items) {
    ReportLines lines;
    lines.Command("ORV_CMD_REMOVE_TABS");
    if (items)
      lines.Tabs({0, 28, 33, 43});
    else
      lines.Tabs({0});
    // One stop per diameter, 15 apart: 6 mm at 48, 8 mm at 63, up to 24 mm at 183.
    lines.Tabs({48, 63, 78, 93, 108, 123, 138, 153, 168, 183}).Command("ORV_CMD_REMOVE_HEADER_ITEMS");
    lines.Headers({{"Açıklama", 1}});
    if (items) lines.Headers({{"Adet", 2}, {"Poz", 2}, {"Uzunluk", 2}});
    for (int32_t d = 6; d <= 24; d += 2) {
      // The digits are appended at run time; written in the same literal right behind the escape,
      // they would be read as part of the hexadecimal number.
      std::string text = "\xD8";
      text += std::to_string(d);
      lines.Headers({{text, 2}});
    }
    return lines.Command("ORV_CMD_PRINT_HEADER");
  }
  static ReportLines Line() {
    ReportLines lines;
    return lines.NextLine().Command("ORV_CMD_DRAW_LINE", {"0", "0"}).NextLine();
  }
  // Passes over n columns. In a detailed row the first weight column is 6 mm, so Tabs(3) leads to
  // 12 mm and Tabs(5) to 16 mm.
  static ReportLines Tabs(int n) {
    ReportLines lines;
    for (int i = 0; i < n; ++i) lines.Command("ORV_CMD_GOTO_NEXT_TAB");
    return lines;
  }
  static std::string RebarTitle(int32_t group) {
    // Indexed by group number, so the order has to follow the report's groups: 3 is the beams, 5
    // the columns.
    static const char* const words[10] = {"Döşeme", "Nervür",        "Kaset",       "Kiriş",     "Panel",
                                          "Kolon",  "Radye", "Sürekli Temel", "Tekil Temel", "Bağ Kirişi"};
    return std::string(words[group]) + " Donatı Metrajı";
  }
  // Built from the rebar title, so both share the group's word: "Kiriş Donatı Metrajı" turns into
  // "Kiriş Donatı Poz Listesi".
  static std::string ListTitle(int32_t group) {
    std::string title = RebarTitle(group);
    return title.replace(title.find("Metrajı"), 7, "Poz Listesi");
  }
  static ReportLines Ending() {
    ReportLines lines;
    return lines.Title("").SubTitle("").Command("ORV_CMD_REMOVE_HEADER_ITEMS").NextLine();
  }
  // The rebar report's own lines: the body has no formwork or concrete report here.
  std::vector<std::string> Body() { return QuantityBody(); }

  // Weights in kilograms of the fixture's bars: wa_ to wd_ are the beam rows in list order, we_ is
  // one storey's column bars.
  double wa_ = 0, wb_ = 0, wc_ = 0, wd_ = 0, we_ = 0;
};

TEST_F(QuantityRebarFiles, DetailedListsEveryBarWithItsPositionAndTheGrandTotal) {
  Settings().m_detail = QUANTITY_DETAILED;
  const std::string k1 = Name(k1_), s1 = Name(s1_), s0 = Name(s0_);
  ReportLines expected;
  expected.Title("DONATI METRAJI").SkipLine(2).Command("ORV_CMD_PRINT_TITLE");
  // The fixture switches on every member type, so groups without bars still write their two
  // sub-titles, though no table.
  for (int32_t group = 0; group < QUANTITY_GROUP_COUNT; ++group) {
    expected.SubTitle(RebarTitle(group));
    if (group == kBeamGroup) {
      expected.SkipLine(2).Command("ORV_CMD_PRINT_SUB_TITLE").NextLine().Append(DiameterHead(true));
      expected.Row({k1 + " Düz", "4", "1", "5.00"}).Append(Tabs(3)).Cells({Fixed(wa_, 2)});
      expected.Row({k1 + " Etriye (Orta)", "30", "2", "1.50"}).Append(Tabs(1)).Cells({Fixed(wb_, 2)});
      expected.Row({k1 + " Etriye (Orta)", "10", "2", "1.50"}).Append(Tabs(1)).Cells({Fixed(wc_, 2)});
      // Same printed length as the first row but position 3, as the comparison uses the unrounded
      // value.
      expected.Row({k1 + " Düz", "2", "3", "5.00"}).Append(Tabs(3)).Cells({Fixed(wd_, 2)});
      // The three tabs step over count, position and length, which have no total.
      expected.Append(Line()).Cells({"PROJE TOPLAM"}).Append(Tabs(3));
      expected.Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}})).SkipLine(2);
    } else if (group == kColumnGroup) {
      expected.SkipLine(2).Command("ORV_CMD_PRINT_SUB_TITLE").NextLine().Append(DiameterHead(true));
      // Numbering begins again at 1 in each group, although the beams have used 1 to 3.
      expected.Row({s1 + " Kolon Boyuna Donatı", "4", "1", "3.50"}).Append(Tabs(5)).Cells({Fixed(we_, 2)});
      expected.Row({s0 + " Kolon Boyuna Donatı", "4", "1", "3.50"}).Append(Tabs(5)).Cells({Fixed(we_, 2)});
      expected.Append(Line()).Cells({"PROJE TOPLAM"}).Append(Tabs(3));
      expected.Append(Columns({{16, 2 * we_}})).SkipLine(2);
    }
    // The title of the position list is set even with m_itemList off; only the list itself is
    // missing.
    expected.SubTitle(ListTitle(group));
  }
  expected.Append(Line()).Cells({"GENEL TOPLAM"}).Append(Tabs(3));
  expected.Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}, {16, 2 * we_}})).Append(Ending());
  EXPECT_TRUE(SameLines(expected.lines, Body()));
}

TEST_F(QuantityRebarFiles, DetailedWithThePositionListHasNoGrandTotal) {
  Settings().m_detail = QUANTITY_DETAILED;
  Settings().m_itemList = 1;
  Settings().m_concrete = 0;
  // With one type left on, the groups switched off write nothing at all, not even their
  // sub-titles.
  std::memset(Settings().m_memberTypes, 0, sizeof Settings().m_memberTypes);
  Settings().m_memberTypes[kBeamGroup] = 1;
  const std::string k1 = Name(k1_);
  ReportLines expected;
  expected.Title("DONATI METRAJI").SkipLine(2).Command("ORV_CMD_PRINT_TITLE");
  expected.SubTitle(RebarTitle(kBeamGroup));
  expected.SkipLine(2).Command("ORV_CMD_PRINT_SUB_TITLE").NextLine().Append(DiameterHead(true));
  expected.Row({k1 + " Düz", "4", "1", "5.00"}).Append(Tabs(3)).Cells({Fixed(wa_, 2)});
  expected.Row({k1 + " Etriye (Orta)", "30", "2", "1.50"}).Append(Tabs(1)).Cells({Fixed(wb_, 2)});
  expected.Row({k1 + " Etriye (Orta)", "10", "2", "1.50"}).Append(Tabs(1)).Cells({Fixed(wc_, 2)});
  expected.Row({k1 + " Düz", "2", "3", "5.00"}).Append(Tabs(3)).Cells({Fixed(wd_, 2)});
  expected.Append(Line()).Cells({"PROJE TOPLAM"}).Append(Tabs(3));
  expected.Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}})).SkipLine(2);
  expected.SubTitle(ListTitle(kBeamGroup));
  // The positions: counts summed, the bar of the last item of each.
  expected.NextLine().Command("ORV_CMD_PRINT_SUB_TITLE").Command("ORV_CMD_REMOVE_TABS").Tabs({0, 25, 50, 75, 100});
  expected.NextLine().Command("ORV_CMD_REMOVE_HEADER_ITEMS");
  expected.Headers({{"Poz", 1}, {"Adet", 2}, {"Uzunluk", 2}, {"Çapı", 2}, {"Ağırlık", 2}});
  expected.Command("ORV_CMD_PRINT_HEADER");
  expected.Row({"1", "4", "5.00", "12", Fixed(wa_, 2)});
  // Position 2 gathers both stirrup rows: 30 + 10 = 40 pieces of 1.50 m, 60 m of 8 mm bar.
  expected.Row({"2", "40", "1.50", "8", Fixed(Weight(8, 40, 1.5), 2)});
  expected.Row({"3", "2", "5.00", "12", Fixed(wd_, 2)});
  expected.Append(Line()).Cells({"PROJE TOPLAM"}).Append(Tabs(3));
  expected.Cells({Fixed(wa_ + Weight(8, 40, 1.5) + wd_, 2)});
  expected.Command("ORV_CMD_REMOVE_HEADER_ITEMS").SubTitle("");
  // The closing lines follow the list at once, with no "GENEL TOPLAM" row between.
  expected.Append(Ending());
  EXPECT_TRUE(SameLines(expected.lines, Body()));
}

TEST_F(QuantityRebarFiles, ByElementWritesAGroupRowEach) {
  Settings().m_detail = QUANTITY_BY_ELEMENT;
  ReportLines expected;
  // The heading is printed once, ahead of the groups, and without the item columns; the detailed
  // mode repeats it for each group with bars.
  expected.Title("DONATI METRAJI").SkipLine(2).Command("ORV_CMD_PRINT_TITLE").SkipLine(2).Append(DiameterHead(false));
  for (int32_t group = 0; group < QUANTITY_GROUP_COUNT; ++group) {
    expected.SubTitle(RebarTitle(group));
    if (group == kBeamGroup)
      expected.Row({"KİRİŞLER           "}).Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}}));
    // The blanks behind the group name are part of the line, and the comparison is exact.
    if (group == kColumnGroup) expected.Row({"KOLONLAR           "}).Append(Columns({{16, 2 * we_}}));
    expected.SubTitle(ListTitle(group));
  }
  // No tabs follow the label here, because the first weight column comes right after the
  // description.
  expected.Append(Line()).Cells({"GENEL TOPLAM"});
  expected.Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}, {16, 2 * we_}})).Append(Ending());
  EXPECT_TRUE(SameLines(expected.lines, Body()));
}

TEST_F(QuantityRebarFiles, ByElementAndStoreyGivesEveryStoreyARow) {
  Settings().m_detail = QUANTITY_BY_ELEMENT_AND_STOREY;
  ReportLines expected;
  expected.Title("DONATI METRAJI").SkipLine(2).Command("ORV_CMD_PRINT_TITLE").SkipLine(2).Append(DiameterHead(false));
  for (int32_t group = 0; group < QUANTITY_GROUP_COUNT; ++group) {
    expected.SubTitle(RebarTitle(group));
    if (group == kBeamGroup) {
      expected.Row({"KİRİŞLER           "});
      expected.Row({"2. KAT"}).Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}}));
      expected.Row({"1. KAT"}).Append(Columns({}));  // without bars of the group
      expected.Row({"ZEMİN KAT"}).Append(Columns({}));
      expected.Append(Line()).Cells({"PROJE TOPLAM"}).Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}})).NextLine();
    }
    if (group == kColumnGroup) {
      expected.Row({"KOLONLAR           "});
      // The bars of one position are split by the storey of their member: 22.10 kg for S1 here and
      // as much for the S1 below.
      expected.Row({"2. KAT"}).Append(Columns({{16, we_}}));
      expected.Row({"1. KAT"}).Append(Columns({{16, we_}}));
      expected.Row({"ZEMİN KAT"}).Append(Columns({}));
      expected.Append(Line()).Cells({"PROJE TOPLAM"}).Append(Columns({{16, 2 * we_}})).NextLine();
    }
    expected.SubTitle(ListTitle(group));
  }
  expected.Append(Line()).Cells({"GENEL TOPLAM"});
  expected.Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}, {16, 2 * we_}})).Append(Ending());
  EXPECT_TRUE(SameLines(expected.lines, Body()));
}

// By storey, a weight of no more than 1e-7 kg counts for nothing: K1's stray bar in the lower storey (0.000000022 kg).
class QuantityRebarStoreyFiles : public QuantityRebarFiles {
 protected:
  void SetUp() override {
    QuantityRebarFiles::SetUp();
    // The bar stands in the beam group's list but carries the handle of the lower column, which
    // places it in that storey. Adding it after the base SetUp works because the collector reads
    // the map only when the report runs.
    g_testItems[kBeamGroup].push_back({s0_->GetHandle(), kStraight, 6, 1, 1e-7, {0.0}});
  }
  static ReportLines Head() {
    ReportLines lines;
    lines.Title("DONATI METRAJI").SkipLine(2).Command("ORV_CMD_PRINT_TITLE").SkipLine(2);
    return lines.Append(DiameterHead(false));
  }
  // Hides the base fixture's version: the two modes by storey end without the last line feed.
  static ReportLines Ending() {
    ReportLines lines;
    return lines.Title("").SubTitle("").Command("ORV_CMD_REMOVE_HEADER_ITEMS");
  }
};

TEST_F(QuantityRebarStoreyFiles, ByStoreyWritesAStoreyRowEach) {
  // Guards the premise of the test: 0.00616537558 x 36 x 1e-7 is about 2.2e-8 kg, below the limit
  // of 1e-7.
  ASSERT_LT(Weight(6, 1, 1e-7), 1e-7);
  Settings().m_detail = QUANTITY_BY_STOREY;
  // The modes by storey write no group sub-titles, so the storey rows follow the heading directly.
  ReportLines expected = Head();
  expected.Row({"2. KAT"}).Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}, {16, we_}}));
  expected.Row({"1. KAT"}).Append(Columns({{16, we_}}));
  // The ground storey has no bars: no row, but its empty columns all the same.
  expected.Append(Columns({}));
  expected.Append(Line()).Cells({"GENEL TOPLAM"});
  // The 6 mm column stays an empty tab in the grand total as well, despite the stray bar.
  expected.Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}, {16, 2 * we_}})).Append(Ending());
  EXPECT_TRUE(SameLines(expected.lines, Body()));
}

TEST_F(QuantityRebarStoreyFiles, ByStoreyAndElementListsTheGroupsOfEachStorey) {
  Settings().m_detail = QUANTITY_BY_STOREY_AND_ELEMENT;
  ReportLines expected = Head();
  expected.Row({"2. KAT"});
  expected.Row({"KİRİŞLER           "}).Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}}));
  expected.Row({"KOLONLAR           "}).Append(Columns({{16, we_}}));
  // The storey's total joins its groups: beams in the 8 and 12 mm columns, column bars under 16
  // mm.
  expected.Append(Line()).Cells({"KAT TOPLAM"}).Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}, {16, we_}}));
  expected.NextLine();
  // The beams' stray bar gives the lower storey no beam row.
  expected.Row({"1. KAT"});
  expected.Row({"KOLONLAR           "}).Append(Columns({{16, we_}}));
  expected.Append(Line()).Cells({"KAT TOPLAM"}).Append(Columns({{16, we_}})).NextLine();
  // Unlike the plain mode by storey, a storey without bars leaves just a line feed here, with no
  // empty columns and no total.
  expected.NextLine();  // the ground storey, without bars
  expected.Append(Line()).Cells({"GENEL TOPLAM"});
  expected.Append(Columns({{8, wb_ + wc_}, {12, wa_ + wd_}, {16, 2 * we_}})).Append(Ending());
  EXPECT_TRUE(SameLines(expected.lines, Body()));
}

}  // namespace
