// The report viewer's cells on their line, read from the laid-out pages in the printer's units: labels wider than
// their column run on instead of being cut, a tab passes the stops such a label covers (the totals written after a
// label keep to their column), a number a little wider than its column moves the next cell along without costing
// the row a column, cells under column titles of kind 2 end with their column, a table wider than the page is drawn
// smaller with each row on one line, column titles stand over their numbers and within the margins and head only
// their own table, and a row that starts a page keeps its stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Printers.h"
#include "platform/testing/PlatformTest.h"
#include "reportview/ReportDocument.h"
#include "reportview/ReportLayout.h"
#include "tests/reportview/ReportPageChecks.h"

namespace {

class ReportTabs : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    dc_ = CreateDCA("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr);
    ASSERT_NE(dc_, nullptr);
    mm_ = GetDeviceCaps(dc_, LOGPIXELSX) / 25.4;
  }
  void TearDown() override {
    if (dc_) DeleteDC(dc_);
    PlatformTest::TearDown();
  }

  // The body after the margins (15 mm on the left, 5 on the right) and the data font of 8 points (size 2) or
  // the large one of 10 (size 3); the column titles' font is of 10 points, bold.
  static ReportDocument Document(const std::vector<std::string>& body, const std::string& dataSize = "2") {
    std::vector<std::string> lines = {"ORV_SETTING_PAGE_MARGIN",
                                      "15",
                                      "10",
                                      "5",
                                      "10",
                                      "ORV_SETTING_HEADER_FONT",
                                      "3",
                                      "1",
                                      "700",
                                      "0",
                                      "0",
                                      "0",
                                      "Times New Roman",
                                      "ORV_SETTING_DATA_FONT",
                                      dataSize,
                                      "1",
                                      "400",
                                      "0",
                                      "0",
                                      "0",
                                      "Times New Roman"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("ORV_CMD_END_REPORT");
    return ParseReportLines(lines);
  }
  static void Tabs(std::vector<std::string>& body, const std::vector<int>& stops) {
    body.push_back("ORV_CMD_REMOVE_TABS");
    for (int stop : stops) body.insert(body.end(), {"ORV_CMD_ADD_TAB", std::to_string(stop)});
  }
  static void Cell(std::vector<std::string>& body, const std::string& text) {
    body.insert(body.end(), {"ORV_CMD_PRINT_DATA", text, "0", "4", "ORV_CMD_GOTO_NEXT_TAB"});
  }
  // Column titles: the first of kind 1, the others of kind 2.
  static void Titles(std::vector<std::string>& body, const std::vector<std::string>& titles) {
    for (size_t i = 0; i < titles.size(); ++i)
      body.insert(body.end(), {"ORV_CMD_ADD_HEADER_ITEM", titles[i], i == 0 ? "1" : "2"});
  }
  // A row's cells on a line of their own.
  static void Row(std::vector<std::string>& body, const std::vector<std::string>& cells) {
    body.insert(body.end(), {"ORV_CMD_NEXT_LINE", "0"});
    for (const std::string& cell : cells) Cell(body, cell);
  }
  static void Skip(std::vector<std::string>& body, int tabs) {
    // Copies of one string: g++ 12 at -O2 takes a literal built into the vector's own element for a copy past it.
    static const std::string nextTab = "ORV_CMD_GOTO_NEXT_TAB";
    if (tabs > 0) body.insert(body.end(), static_cast<size_t>(tabs), nextTab);
  }
  static const ReportTextItem* Find(const ReportPage& page, const std::string& text) {
    for (const ReportTextItem& item : page.texts)
      if (item.text == text) return &item;
    return nullptr;
  }
  // The text area's left and right ends in the printer's units.
  int32_t TextLeft() const { return static_cast<int32_t>(15 * mm_ + 0.5); }
  int32_t TextRight() const { return GetDeviceCaps(dc_, HORZRES) - static_cast<int32_t>(5 * mm_ + 0.5); }
  // Millimetres from the left margin.
  double FromMargin(int32_t x) const { return x / mm_ - 15.0; }
  // Where a text ends, in millimetres from the left margin, in its font.
  double EndOf(const ReportTextItem& item, const std::string& dataSize = "2") {
    const ReportDocument document = Document({}, dataSize);
    HFONT font = CReportLayout::CreateReportFontAt(document.fonts[static_cast<size_t>(item.font)], item.height);
    HGDIOBJ old = SelectObject(dc_, font);
    SIZE size{};
    GetTextExtentPoint32A(dc_, item.text.c_str(), static_cast<int>(item.text.size()), &size);
    SelectObject(dc_, old);
    DeleteObject(font);
    return FromMargin(item.x) + size.cx / mm_;
  }

  HDC dc_ = nullptr;
  double mm_ = 0;
};

TEST_F(ReportTabs, ALabelRunsOnAndTheTotalsAfterItKeepToTheirColumn) {
  // The quantity take-off's table: indents of 4 mm, then the widths, lengths and totals.
  std::vector<std::string> body;
  Tabs(body, {0, 4, 8, 50, 100, 150});
  for (const char* title : {"Açıklama", "", "", "En", "Boy", "TOPLAM"})
    body.insert(body.end(), {"ORV_CMD_ADD_HEADER_ITEM", title, title[0] == 'A' || !title[0] ? "1" : "2"});
  body.push_back("ORV_CMD_PRINT_HEADER");
  Cell(body, "KİRİŞLER");
  body.insert(body.end(), {"ORV_CMD_NEXT_LINE", "0"});
  Skip(body, 1);
  Cell(body, "PROJE TOPLAM");
  Skip(body, 2);
  Cell(body, "28.75");
  body.insert(body.end(), {"ORV_CMD_NEXT_LINE", "0"});
  Cell(body, "GENEL TOPLAM");
  Skip(body, 2);
  Cell(body, "345.00");
  body.insert(body.end(), {"ORV_CMD_NEXT_LINE", "0"});
  Skip(body, 2);
  Cell(body, "KAT TOPLAM");
  Skip(body, 2);
  Cell(body, "5.75");
  CReportLayout layout(Document(body), dc_);
  ASSERT_EQ(layout.PageCount(), 1);
  const ReportPage& page = layout.Page(0);
  const ReportTextItem* group = Find(page, "KİRİŞLER");
  ASSERT_NE(group, nullptr);
  EXPECT_NEAR(FromMargin(group->right), 190.0, 0.5) << "a group title is cut at the next stop";
  const ReportTextItem* description = Find(page, "Açıklama");
  const ReportTextItem* totals = Find(page, "TOPLAM");
  ASSERT_TRUE(description && totals);
  EXPECT_NEAR(FromMargin(description->right), 190.0, 0.5) << "a column title is cut by the empty ones after it";
  EXPECT_GT(FromMargin(totals->x), 150.0) << "the last column's title is not centred over it";
  // The totals flush with each other in the last column, whose title of kind 2 is wider than they are: the title
  // ends with the column and its middle stands over them.
  const double titleEnd = EndOf(*totals), titleMiddle = (FromMargin(totals->x) + titleEnd) / 2;
  EXPECT_NEAR(titleEnd, 190.0, 0.5);
  for (const char* total : {"28.75", "345.00", "5.75"}) {
    SCOPED_TRACE(total);
    const ReportTextItem* item = Find(page, total);
    ASSERT_NE(item, nullptr);
    EXPECT_GE(FromMargin(item->x), 150.0) << "the total is not under the last column";
    EXPECT_NEAR(EndOf(*item), EndOf(*Find(page, "345.00")), 0.2) << "the totals do not end together";
    EXPECT_LT(EndOf(*item), titleEnd);
    EXPECT_GT(EndOf(*item), titleMiddle) << "the total is not under its title";
  }
  EXPECT_LT(FromMargin(Find(page, "345.00")->x), titleMiddle) << "the totals are not under their title";
}

TEST_F(ReportTabs, ANumberALittleWiderThanItsColumnMovesTheNextCellAlong) {
  // The information block of the member reports: label, value, label, value.
  std::vector<std::string> body;
  Tabs(body, {0, 85, 91, 182});
  Cell(body, "BETON KARAKTERİSTİK DAYANIMI(kg/cm2) :");
  Cell(body, "250.00");
  Cell(body, "TAŞIMA GÜCÜ HAREKETLİ YÜK KATSAYISI :");
  Cell(body, "1.60");
  CReportLayout layout(Document(body), dc_);
  ASSERT_EQ(layout.PageCount(), 1);
  const ReportPage& page = layout.Page(0);
  const ReportTextItem* value = Find(page, "250.00");
  const ReportTextItem* label = Find(page, "TAŞIMA GÜCÜ HAREKETLİ YÜK KATSAYISI :");
  const ReportTextItem* last = Find(page, "1.60");
  ASSERT_TRUE(value && label && last);
  EXPECT_NEAR(FromMargin(value->x), 85.0, 0.5);
  EXPECT_EQ(label->y, value->y) << "the row lost a column";
  EXPECT_GT(FromMargin(label->x), EndOf(*value)) << "the label runs into the value before it";
  EXPECT_LT(FromMargin(label->x), 100.0);
  EXPECT_EQ(last->y, value->y);
  EXPECT_NEAR(FromMargin(last->x), 182.0, 0.5);
}

TEST_F(ReportTabs, ValuesUnderTitlesOfKindTwoEndWithTheirColumnAndTheLabelsStayClearOfThem) {
  // The information block: four columns with empty titles of kinds 1, 2, 1, 2, then label, value, label, value.
  std::vector<std::string> body;
  Tabs(body, {0, 85, 91, 182});
  for (const char* kind : {"1", "2", "1", "2"}) body.insert(body.end(), {"ORV_CMD_ADD_HEADER_ITEM", "", kind});
  const std::vector<std::vector<std::string>> rows = {
      {"BETONARME HESAP YÖNTEMİ :", "Taşıma Gücü", "TAŞIMA GÜCÜ SABİT YÜK KATSAYISI :", "1.40"},
      {"BETON BASINÇ HESAP DAYANIMI (kg/cm2) :", "166.67", "TAŞIMA GÜCÜ HAREKETLİ YÜK KATSAYISI :", "1.60"},
  };
  for (const auto& row : rows) {
    for (const std::string& cell : row) Cell(body, cell);
    body.insert(body.end(), {"ORV_CMD_NEXT_LINE", "0"});
  }
  const ReportDocument document = Document(body);
  CReportLayout layout(document, dc_);
  ASSERT_EQ(layout.PageCount(), 1);
  const ReportPage& page = layout.Page(0);
  EXPECT_TRUE(orv::testing::TextsKeepApartWithinTheMargins(document, page, TextLeft(), TextRight()));
  const auto end = [&](const ReportTextItem& item) { return EndOf(item); };
  // A value ends its column three spaces of the titles' font (10 points, bold) short of the next stop.
  HFONT titleFont = CReportLayout::CreateReportFontAt(document.fonts[REPORT_FONT_HEADER],
                                                      MulDiv(10, GetDeviceCaps(dc_, LOGPIXELSY), 72));
  HGDIOBJ old = SelectObject(dc_, titleFont);
  SIZE space{};
  GetTextExtentPoint32A(dc_, " ", 1, &space);
  SelectObject(dc_, old);
  DeleteObject(titleFont);
  const double gap = 3 * space.cx / mm_;
  for (const auto& row : rows) {
    SCOPED_TRACE(row[1]);
    const ReportTextItem* label = Find(page, row[0]);
    const ReportTextItem* value = Find(page, row[1]);
    const ReportTextItem* second = Find(page, row[2]);
    const ReportTextItem* last = Find(page, row[3]);
    ASSERT_TRUE(label && value && second && last);
    EXPECT_TRUE(label->y == value->y && value->y == second->y && second->y == last->y) << "the row is broken";
    EXPECT_NEAR(end(*value), 91.0 - gap, 0.5) << "the value does not end with its column";
    EXPECT_LT(end(*label), FromMargin(value->x)) << "the label runs into its value";
    EXPECT_NEAR(FromMargin(second->x), 91.0, 2.0);
    EXPECT_GT(FromMargin(second->x), end(*value) + 2 * space.cx / mm_) << "the second label runs into the first value";
    EXPECT_NEAR(end(*last), 190.0, 1.5) << "the last value does not end at the margin";
    EXPECT_LT(end(*second), FromMargin(last->x));
  }
}

TEST_F(ReportTabs, ATableWiderThanThePageAtTheLargeFontIsDrawnSmallerWithEachRowOnOneLine) {
  // The column report's design table: seventeen columns, load combinations wider than their columns.
  const std::vector<int> stops = {0, 8, 35, 49, 58, 72, 85, 95, 104, 113, 122, 131, 140, 149, 158, 170, 182};
  const std::vector<std::string> titles = {"Kolon",  "Kat",    "NdMax",  "Yükleme",  "NdMin",   "Yükleme",
                                           "Acfck",  "AshMaj", "AshMin", "VeMaj",    "VeMin",   "VcrMaj",
                                           "VcrMin", "VcMaj",  "VcMin",  "Asw/sMaj", "Asw/sMin"};
  const std::vector<std::vector<std::string>> rows = {
      {"S101", "1. KAT", "-1285.40", "1.4G + 1.6Q", "-85.13", "G + Q + E1 Alt", "360.00", "0.38", "0.18", "0.01",
       "0.02", "11.44", "11.96", "0.03", "0.04", "10.04", "5.02"},
      {"S102", "", "-12.40", "G + Q + E2", "-5.13", "1.4G + 1.6Q Üst", "1360.00", "10.38", "0.18", "110.01", "0.02",
       "1.44", "11.96", "120.03", "0.04", "0.04", "105.02"}};
  std::vector<std::string> body;
  Tabs(body, stops);
  for (size_t i = 0; i < titles.size(); ++i)
    body.insert(body.end(), {"ORV_CMD_ADD_HEADER_ITEM", titles[i], i < 2 ? "1" : "2"});
  body.push_back("ORV_CMD_PRINT_HEADER");
  for (const auto& row : rows) {
    body.insert(body.end(), {"ORV_CMD_NEXT_LINE", "0"});
    for (const std::string& cell : row) Cell(body, cell);
  }
  const ReportDocument document = Document(body, "3");
  CReportLayout layout(document, dc_);
  ASSERT_EQ(layout.PageCount(), 1);
  const ReportPage& page = layout.Page(0);
  EXPECT_TRUE(orv::testing::TextsKeepApartWithinTheMargins(document, page, TextLeft(), TextRight()));
  // Each row on one line, its cells in the order written, in a font smaller than the large one of 10 points.
  std::vector<std::vector<const ReportTextItem*>> lines;
  for (const ReportTextItem& item : page.texts) {
    if (item.font != REPORT_FONT_DATA || item.text.empty()) continue;
    if (lines.empty() || lines.back().front()->y != item.y) lines.emplace_back();
    lines.back().push_back(&item);
    EXPECT_LT(item.height, MulDiv(10, GetDeviceCaps(dc_, LOGPIXELSY), 72)) << item.text;
  }
  ASSERT_EQ(lines.size(), rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    std::vector<std::string> written;
    for (const std::string& cell : rows[r])
      if (!cell.empty()) written.push_back(cell);
    ASSERT_EQ(lines[r].size(), written.size()) << "row " << r;
    for (size_t i = 0; i < written.size(); ++i) {
      EXPECT_EQ(lines[r][i]->text, written[i]);
      if (i > 0) {
        EXPECT_GT(lines[r][i]->x, lines[r][i - 1]->x);
      }
    }
  }
  // The titles on one line, and the numbers of both rows ending together, each within its title's column: the
  // first title of kind 2 after it starts past their end.
  std::vector<const ReportTextItem*> heads;
  for (const ReportTextItem& item : page.texts)
    if (item.font == REPORT_FONT_HEADER) heads.push_back(&item);
  ASSERT_EQ(heads.size(), titles.size());
  for (const ReportTextItem* head : heads) EXPECT_EQ(head->y, heads.front()->y) << head->text;
  orv::testing::ReportInkMeter meter(document);
  for (size_t column : {2u, 4u, 6u, 9u, 16u}) {
    SCOPED_TRACE(titles[column]);
    const ReportTextItem* first = lines[0][column];
    const ReportTextItem* second = lines[1][column - 1];
    EXPECT_NEAR(meter.Of(*first).right, meter.Of(*second).right, mm_ * 0.3);
    if (column + 1 < titles.size()) {
      EXPECT_LT(meter.Of(*first).right, meter.Of(*heads[column + 1]).left);
    }
    EXPECT_GT(meter.Of(*first).right, meter.Of(*heads[column]).left);
  }
}

TEST_F(ReportTabs, TitlesPastTheLastStopStayWithinTheMargins) {
  // Two stops and four column titles: the titles past the last follow the one over its numbers, and the numbers
  // make room for them.
  std::vector<std::string> body;
  Tabs(body, {0, 50});
  Titles(body, {"Kat", "PMx", "PMy", "Mx"});
  body.push_back("ORV_CMD_PRINT_HEADER");
  for (const char* storey : {"1. KAT", "ZEMİN KAT"}) Row(body, {storey, "74.8959"});
  const ReportDocument document = Document(body);
  CReportLayout layout(document, dc_);
  ASSERT_EQ(layout.PageCount(), 1);
  const ReportPage& page = layout.Page(0);
  EXPECT_TRUE(orv::testing::TextsKeepApartWithinTheMargins(document, page, TextLeft(), TextRight()));
  const ReportTextItem* mx = Find(page, "Mx");
  const ReportTextItem* pmx = Find(page, "PMx");
  ASSERT_TRUE(mx && pmx);
  EXPECT_GT(mx->x, pmx->x);
  EXPECT_NEAR(EndOf(*mx), 190.0, 0.5) << "the last title does not end at the margin";
}

TEST_F(ReportTabs, ColumnTitlesPrintedJustBeforeTheirStopsStandOverTheirNumbers) {
  // The titles printed under the stops of the table before, the rows' stops given right after them.
  std::vector<std::string> body;
  Tabs(body, {0, 90, 120, 150});
  Titles(body, {"KAT", "EŞDEĞER", "DİNAMİK"});
  body.push_back("ORV_CMD_PRINT_HEADER");
  Tabs(body, {0, 60, 90, 120, 150, 180});
  const std::vector<std::vector<std::string>> rows = {
      {"1. KAT", "8.985", "8.161"}, {"ZEMİN KAT", "4.492", "4.087"}, {"TOPLAM", "13.48", "12.25"}};
  for (const auto& row : rows) Row(body, row);
  const ReportDocument document = Document(body);
  CReportLayout layout(document, dc_);
  ASSERT_EQ(layout.PageCount(), 1);
  const ReportPage& page = layout.Page(0);
  orv::testing::ReportInkMeter meter(document);
  for (size_t column : {1u, 2u}) {
    const ReportTextItem* title = Find(page, column == 1 ? "EŞDEĞER" : "DİNAMİK");
    ASSERT_NE(title, nullptr);
    const orv::testing::ReportInk ink = meter.Of(*title);
    const int32_t middle = (ink.left + ink.right) / 2;
    SCOPED_TRACE(title->text);
    int32_t left = INT32_MAX, right = INT32_MIN;
    for (const auto& row : rows) {
      const ReportTextItem* number = Find(page, row[column]);
      ASSERT_NE(number, nullptr);
      left = std::min(left, meter.Of(*number).left);
      right = std::max(right, meter.Of(*number).right);
    }
    EXPECT_GE(middle, left) << "the title is not over its numbers";
    EXPECT_LE(middle, right) << "the title is not over its numbers";
  }
}

TEST_F(ReportTabs, StopsGivenAgainAsTheyWereGoOnWithTheSameTable) {
  // Each storey's rows under the same stops given again, the second's numbers wider than their column: the numbers
  // of both end together.
  std::vector<std::string> body;
  const std::vector<std::vector<std::string>> rows = {{"1. KAT", "1.00", "2.00"}, {"ZEMİN KAT", "1234567.00", "3.00"}};
  for (const auto& row : rows) {
    Tabs(body, {0, 20, 30});
    Titles(body, {"Kat", "N", "M"});
    Row(body, row);
  }
  const ReportDocument document = Document(body);
  CReportLayout layout(document, dc_);
  ASSERT_EQ(layout.PageCount(), 1);
  const ReportPage& page = layout.Page(0);
  for (size_t column : {1u, 2u}) {
    const ReportTextItem* first = Find(page, rows[0][column]);
    const ReportTextItem* second = Find(page, rows[1][column]);
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(EndOf(*first), EndOf(*second), 0.1) << first->text << " and " << second->text << " do not end together";
  }
}

TEST_F(ReportTabs, ColumnTitlesStopRepeatingOnceAnotherTableFollowsTheirs) {
  // A table of ten rows under its titles, then a longer one under other stops and no titles of its own.
  std::vector<std::string> body;
  Tabs(body, {0, 30, 60});
  Titles(body, {"Kat", "PMx", "PMy"});
  body.push_back("ORV_CMD_PRINT_HEADER");
  for (int row = 0; row < 10; ++row) Row(body, {"1. KAT", "29.8535", "1.0684"});
  Tabs(body, {0, 50});
  for (int row = 0; row < 200; ++row) Row(body, {"Deprem Bölgesi", "1"});
  CReportLayout layout(Document(body), dc_);
  ASSERT_GE(layout.PageCount(), 2);
  for (int32_t index = 0; index < layout.PageCount(); ++index) {
    int32_t titles = 0;
    for (const ReportTextItem& item : layout.Page(index).texts) titles += item.font == REPORT_FONT_HEADER ? 1 : 0;
    EXPECT_EQ(index == 0 ? 3 : 0, titles) << "page " << index + 1;
  }
}

TEST_F(ReportTabs, ARowThatStartsAPageKeepsItsStops) {
  std::vector<std::string> body;
  Tabs(body, {0, 4, 8, 50, 100});
  for (int row = 0; row < 200; ++row) {
    body.insert(body.end(), {"ORV_CMD_NEXT_LINE", "0"});
    Skip(body, 2);
    Cell(body, std::string("K").append(std::to_string(row)));
    Cell(body, "1.25");
    Cell(body, "4.60");
  }
  CReportLayout layout(Document(body), dc_);
  ASSERT_GE(layout.PageCount(), 2);
  for (int32_t index = 0; index < layout.PageCount(); ++index) {
    SCOPED_TRACE(index);
    const ReportPage& page = layout.Page(index);
    for (const ReportTextItem& item : page.texts) {
      if (item.text.empty() || item.text[0] != 'K') continue;
      EXPECT_NEAR(FromMargin(item.x), 8.0, 0.5) << item.text;
    }
    for (const char* cell : {"1.25", "4.60"}) {
      const ReportTextItem* first = Find(page, cell);
      ASSERT_NE(first, nullptr);
      EXPECT_NEAR(FromMargin(first->x), cell[0] == '1' ? 50.0 : 100.0, 0.5) << cell;
    }
  }
}

}  // namespace
