// Rows and sheets of detail-drawing blocks from their sizes, against arrangements worked by hand on the default
// A0 sheet at 1/20: W = 23.78, H = 16.82, margins 0.04, gap 0.08, row distance 0.1, height tolerance 1.0, U = 23.70.
#include <gtest/gtest.h>

#include <vector>

#include "drawings/SheetRows.h"
#include "model/DesignSettings.h"

namespace {

SheetMetrics Defaults() { return SheetMetricsFrom(CDetailDrawingSettings{}, true); }

// n blocks of one width whose heights alternate between 2 (even indices) and 5 (odd ones).
std::vector<BlockSize> Alternating(int n, double width) {
  std::vector<BlockSize> sizes;
  for (int i = 0; i < n; ++i) sizes.push_back({width, i % 2 == 0 ? 2.0 : 5.0});
  return sizes;
}

TEST(SheetRows, TheDefaultSheetInModelUnits) {
  const SheetMetrics m = Defaults();
  EXPECT_NEAR(m.width, 23.78, 1e-12);
  EXPECT_NEAR(m.height, 16.82, 1e-12);
  EXPECT_NEAR(m.gap, 0.08, 1e-12);
  for (double margin : {m.top, m.bottom, m.left, m.right}) EXPECT_NEAR(margin, 0.04, 1e-12);
  EXPECT_NEAR(m.rowGap, 0.1, 1e-12);
  EXPECT_NEAR(m.heightTolerance, 1.0, 1e-12);
  EXPECT_NEAR(m.usable, 23.70, 1e-12);
}

TEST(SheetRows, AScaleOfZeroReadsAsTwentyAndAWideGapIsCutToASixthInTheSearchLayoutOnly) {
  CDetailDrawingSettings settings;
  settings.m_scale = 0;
  settings.m_blockDistance = 300;  // 6 m at 1/20, over 23.78 / 6
  const SheetMetrics searched = SheetMetricsFrom(settings, true);
  const SheetMetrics byName = SheetMetricsFrom(settings, false);
  EXPECT_NEAR(searched.width, 23.78, 1e-12);
  EXPECT_NEAR(searched.gap, 23.78 / 6, 1e-12);
  EXPECT_NEAR(byName.gap, 6.0, 1e-12);
  settings.m_blockDistance = 100;  // 2 m: kept
  EXPECT_NEAR(SheetMetricsFrom(settings, true).gap, 2.0, 1e-12);
}

struct SearchCase {
  const char* what;
  std::vector<BlockSize> sizes;
  std::vector<SheetRow> rows;
};

class SearchRows : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchRows, MatchTheRowsWorkedByHand) {
  EXPECT_EQ(FormRowsBySearch(GetParam().sizes, Defaults()), GetParam().rows) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchRows,
    ::testing::Values(
        // 11.5 + 0.08 + 11.0 = 22.58 lies in [0.95 U, U): a pair of the first pass.
        SearchCase{"a pair filling 95 %", {{11.5, 2}, {11.0, 2.5}}, {{0, 1}}},
        // The second differs by the tolerance: the first pairs with the third, the second stands alone.
        SearchCase{"height differs by the tolerance", {{11.5, 2}, {11.0, 3.0}, {11.0, 2}}, {{0, 2}, {1}}},
        SearchCase{"height within the tolerance", {{11.5, 2}, {11.0, 2.99}, {11.0, 2}}, {{0, 1}, {2}}},
        // Over-wide blocks come first, alone; the rest go in one greedy row.
        SearchCase{"over-wide", {{3, 1}, {30, 2}, {4, 1}, {25, 1}}, {{1}, {3}, {0, 2}}},
        // A block of exactly U fills no row and fits no empty greedy row with its gap: a row of its own.
        SearchCase{"a block of width U", {{23.70, 1}, {1, 1}, {1, 1}}, {{1, 2}, {0}}},
        // 20.0 alone lies within 20 % below U only: the fourth pass takes it before the greedy rows.
        SearchCase{"a single of the fourth pass", {{1, 1}, {20.0, 3}}, {{1}, {0}}},
        // Triple 7.8 x 3 + 2 gaps = 23.56.
        SearchCase{"a triple", {{7.8, 1}, {7.8, 1}, {1, 9}, {7.8, 1}}, {{0, 1, 3}, {2}}},
        // Widths 4.6: five make 23.32, four only 18.64 (below 0.8 U). With 59 blocks the quintuples pair the
        // equal heights; with 60 they are not sought and greedy rows take five neighbours.
        SearchCase{"quintuples below 60",
                   Alternating(59, 4.6),
                   {{0, 2, 4, 6, 8},
                    {1, 3, 5, 7, 9},
                    {10, 12, 14, 16, 18},
                    {11, 13, 15, 17, 19},
                    {20, 22, 24, 26, 28},
                    {21, 23, 25, 27, 29},
                    {30, 32, 34, 36, 38},
                    {31, 33, 35, 37, 39},
                    {40, 42, 44, 46, 48},
                    {41, 43, 45, 47, 49},
                    {50, 52, 54, 56, 58},
                    {51, 53, 55, 57}}},
        // Widths 3.7: six make 22.6, five only 18.82. With 19 blocks sextuples are sought, with 20 not.
        SearchCase{"sextuples below 20",
                   Alternating(19, 3.7),
                   {{0, 2, 4, 6, 8, 10}, {1, 3, 5, 7, 9, 11}, {12, 13, 14, 15, 16, 17}, {18}}},
        SearchCase{"no sextuples at 20",
                   Alternating(20, 3.7),
                   {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}, {12, 13, 14, 15, 16, 17}, {18, 19}}}));

TEST(SheetRows, QuintuplesAreNotSoughtFromSixtyBlocksOn) {
  const std::vector<SheetRow> rows = FormRowsBySearch(Alternating(60, 4.6), Defaults());
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0], (SheetRow{0, 1, 2, 3, 4}));
  EXPECT_EQ(rows[11], (SheetRow{55, 56, 57, 58, 59}));
}

TEST(SheetRows, EveryBlockJoinsExactlyOneRowAndIsCountedOnce) {
  const std::vector<BlockSize> sizes = {{2, 1}, {30, 1}, {11.5, 2}, {11, 2}, {5, 7}, {23.70, 1}, {0.5, 3}};
  int joined = 0;
  const std::vector<SheetRow> rows = FormRowsBySearch(sizes, Defaults(), [&joined] { ++joined; });
  std::vector<int> seen(sizes.size(), 0);
  for (const SheetRow& row : rows)
    for (int32_t i : row) ++seen[static_cast<size_t>(i)];
  EXPECT_EQ(seen, std::vector<int>(sizes.size(), 1));
  EXPECT_EQ(joined, static_cast<int>(sizes.size()));
}

TEST(SheetRows, AFullerRowSpansTheUsableWidthAndAThinOneStaysPackedLeft) {
  const SheetMetrics m = Defaults();
  const std::vector<BlockSize> sizes = {{8, 1}, {6, 1}, {5, 1}, {5, 1}, {20, 1}};
  // 14 > U / 2: the 9.7 left over goes between the two.
  const std::vector<double> full = RowPositions({0, 1}, sizes, m, false);
  EXPECT_NEAR(full[0], 0.04, 1e-12);
  EXPECT_NEAR(full[1], 0.04 + 8 + 9.7, 1e-12);
  // 10 <= U / 2: one gap apart.
  const std::vector<double> thin = RowPositions({2, 3}, sizes, m, false);
  EXPECT_NEAR(thin[1], 0.04 + 5 + 0.08, 1e-12);
  EXPECT_NEAR(RowPositions({4}, sizes, m, false).at(0), 0.04, 1e-12);
  // The by-name layout always spreads a row of several.
  const std::vector<double> spread = RowPositions({2, 3}, sizes, m, true);
  EXPECT_NEAR(spread[1], 0.04 + 5 + 13.7, 1e-12);
}

TEST(SheetRows, RowsGoDownTheSheetAndATallerRowOpensTheNext) {
  const SheetMetrics m = Defaults();
  // Rows of heights 6, 4 and 7 from Y = 16.78: the first stands on 10.78 and the next starts at 10.68; the second
  // stands on 6.68, the next starting at 6.58; the third (7 over the 6.54 above the bottom margin) opens sheet 2 and
  // stands on 16.78 - 7.
  const std::vector<BlockSize> sizes = {{3, 6}, {3, 4}, {3, 7}};
  const std::vector<BlockPlace> places = PlaceRows({{0}, {1}, {2}}, sizes, m, false);
  EXPECT_EQ(places[0].sheet, 1);
  EXPECT_NEAR(places[0].y, 10.78, 1e-12);
  EXPECT_EQ(places[1].sheet, 1);
  EXPECT_NEAR(places[1].y, 6.68, 1e-12);
  EXPECT_EQ(places[2].sheet, 2);
  EXPECT_NEAR(places[2].y, 9.78, 1e-12);
  EXPECT_NEAR(places[2].x, 0.04, 1e-12);
}

TEST(SheetRows, AFirstRowTallerThanASheetLeavesSheetOneEmpty) {
  const std::vector<BlockPlace> places = PlaceRows({{0}, {1}}, {{3, 17}, {3, 1}}, Defaults(), false);
  EXPECT_EQ(places[0].sheet, 2);
  EXPECT_NEAR(places[0].y, 16.78 - 17, 1e-12);  // runs past the bottom margin
  EXPECT_EQ(places[1].sheet, 3);
}

TEST(SheetRows, ByNameTheNumbersInTheNamesGiveTheOrder) {
  // K101, K3, a name without digits, K12.
  EXPECT_EQ(OrderByKeys({101, 3, 0, 12}), (std::vector<int32_t>{2, 1, 3, 0}));
}

TEST(SheetRows, ByNameRowsTakeBlocksWhileTheyFitAndAWideOneStandsAlone) {
  const SheetMetrics m = SheetMetricsFrom(CDetailDrawingSettings{}, false);
  const std::vector<BlockSize> sizes = {{10, 1}, {13, 1}, {1, 1}, {m.usable, 1}, {5, 1}};
  // 10 + 0.08 + 13 = 23.08 < U; then 23 + 2 x 0.08 + 1 = 24.16 is not: the third starts a row, which U stops.
  EXPECT_EQ(FormRowsInOrder(sizes, {0, 1, 2, 3, 4}, m), (std::vector<SheetRow>{{0, 1}, {2}, {3}, {4}}));
}

}  // namespace
