// The report viewer's pages: hand-written command files laid out on A4 and written as PDF through the printer
// device, read back with poppler; damaged files lay out what came before the damage.
#include "reportview/ReportLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Printers.h"
#include "platform/testing/PlatformTest.h"
#include "reportview/ReportDocument.h"
#include "reportview/ReportView.h"
#include "tests/platform/framework/Tools.h"

namespace {

using printing_test::FindProgram;
using printing_test::MissingTool;
using printing_test::RunTool;

// A report as the program writes one: the frame's settings and page header, then the body's lines.
std::vector<std::string> Report(const std::vector<std::string>& body, bool ended = true) {
  std::vector<std::string> lines = {"ORV_SETTING_PAGE_MARGIN",
                                    "15",
                                    "10",
                                    "5",
                                    "10",
                                    "ORV_SETTING_PAGE_HEADER_FONT",
                                    "4",
                                    "2",
                                    "700",
                                    "1",
                                    "0",
                                    "0",
                                    "Times New Roman",
                                    "ORV_SETTING_TITLE_FONT",
                                    "4",
                                    "2",
                                    "700",
                                    "0",
                                    "0",
                                    "0",
                                    "Times New Roman",
                                    "ORV_SETTING_SUB_TITLE_FONT",
                                    "4",
                                    "1",
                                    "700",
                                    "0",
                                    "0",
                                    "0",
                                    "Times New Roman",
                                    "ORV_SETTING_HEADER_FONT",
                                    "3",
                                    "1",
                                    "700",
                                    "0",
                                    "0",
                                    "0",
                                    "Times New Roman",
                                    "ORV_SETTING_DATA_FONT",
                                    "3",
                                    "1",
                                    "400",
                                    "0",
                                    "0",
                                    "0",
                                    "Times New Roman",
                                    "ORV_CMD_INITIALIZE_REPORT",
                                    "ORV_CMD_ADD_PAGE_HEADER_LINE",
                                    "orvSTATİK Hesap Raporu",
                                    "ORV_CMD_ADD_PAGE_HEADER_LINE",
                                    "",
                                    "ORV_CMD_ADD_PAGE_HEADER_LINE",
                                    "Projeyi Yapan :    Çağrı Işık",
                                    "ORV_CMD_ADD_TAB",
                                    "0",
                                    "ORV_CMD_END_INITIALIZE"};
  lines.insert(lines.end(), body.begin(), body.end());
  if (ended) lines.push_back("ORV_CMD_END_REPORT");
  return lines;
}

// A table of `rows` rows under a title and column titles, three cells a row at 0, 60 and 120 mm.
std::vector<std::string> Table(int rows) {
  std::vector<std::string> body = {"ORV_CMD_SET_TITLE",
                                   "KOLON HESAPLARI",
                                   "ORV_CMD_PRINT_TITLE",
                                   "ORV_CMD_REMOVE_TABS",
                                   "ORV_CMD_ADD_TAB",
                                   "0",
                                   "ORV_CMD_ADD_TAB",
                                   "60",
                                   "ORV_CMD_ADD_TAB",
                                   "120",
                                   "ORV_CMD_ADD_HEADER_ITEM",
                                   "Kolon",
                                   "1",
                                   "ORV_CMD_ADD_HEADER_ITEM",
                                   "Boyut",
                                   "2",
                                   "ORV_CMD_ADD_HEADER_ITEM",
                                   "Donatı",
                                   "2",
                                   "ORV_CMD_PRINT_HEADER",
                                   "ORV_CMD_DRAW_LINE",
                                   "0",
                                   "0"};
  for (int i = 1; i <= rows; ++i) {
    std::string name = "S";
    name += std::to_string(i);
    for (const std::string& cell : {name, std::string("40/60"), std::string("8Ø16")}) {
      body.insert(body.end(), {"ORV_CMD_PRINT_DATA", cell, "0", "4", "ORV_CMD_GOTO_NEXT_TAB"});
    }
    body.insert(body.end(), {"ORV_CMD_NEXT_LINE", "0"});
  }
  return body;
}

class ReportLayout : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    if (FindProgram("pdftotext").empty() || FindProgram("pdfinfo").empty())
      return MissingTool("poppler's pdftotext and pdfinfo are not installed");
  }
  void Write(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(ProgramPath(name), std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }
  // The command file as PDF: the viewer's exit code.
  int ToPdf(const std::string& name) { return WriteReportPdf(name.c_str(), "rapor.pdf"); }
  int Pages() {
    const auto info = RunTool({"pdfinfo", ProgramPath("rapor.pdf")});
    if (!info) return -1;
    std::smatch match;
    return std::regex_search(*info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1]) : -1;
  }
  // The words of a page where poppler finds them, in millimetres from the paper's top left corner.
  struct Word {
    std::string text;  // code page 1254
    double left, top, right;
  };
  std::vector<Word> Words(int page) {
    const std::string html = RunTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page),
                                      ProgramPath("rapor.pdf"), "-"})
                                 .value_or("");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    constexpr double kMmPerPoint = 25.4 / 72;
    std::vector<Word> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      words.push_back(Word{Utf8ToCp1254(m[4].str()), std::stod(m[1]) * kMmPerPoint, std::stod(m[2]) * kMmPerPoint,
                           std::stod(m[3]) * kMmPerPoint});
    }
    return words;
  }
  std::string Text(int page, bool layout = false) {
    std::vector<std::string> args = {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page)};
    if (layout) args.push_back("-layout");
    args.insert(args.end(), {ProgramPath("rapor.pdf"), "-"});
    // pdftotext writes UTF-8; the program's texts are code page 1254.
    return Utf8ToCp1254(RunTool(args).value_or(""));
  }
};

TEST_F(ReportLayout, ALongTableRunsOverPagesWithTheHeaderAndColumnTitlesOnEach) {
  Write("uzun.tmp", Report(Table(150)));
  ASSERT_EQ(0, ToPdf("uzun.tmp"));
  const int pages = Pages();
  // 150 rows of a 10-point font with a point below each line take three A4 pages.
  ASSERT_GE(pages, 3);
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE(page);
    const std::string text = Text(page);
    EXPECT_NE(std::string::npos, text.find("orvSTATİK Hesap Raporu")) << text;
    EXPECT_NE(std::string::npos, text.find("Çağrı Işık")) << text;
    EXPECT_NE(std::string::npos, text.find("Sayfa " + std::to_string(page))) << text;
    EXPECT_NE(std::string::npos, text.find("KOLON HESAPLARI")) << "the title repeats";
    EXPECT_NE(std::string::npos, text.find("Donatı")) << "the column titles repeat";
  }
  EXPECT_NE(std::string::npos, Text(pages).find("S150"));
  EXPECT_EQ(std::string::npos, Text(1).find("S150"));
}

TEST_F(ReportLayout, CellsStandInTheirTabColumns) {
  Write("tablo.tmp", Report(Table(3)));
  ASSERT_EQ(0, ToPdf("tablo.tmp"));
  EXPECT_EQ(1, Pages());
  // Each row's cells on one line, the second and third each within its stops' column (the text area runs from 15 to
  // 205 mm) and flush with the same cell of the other rows.
  const std::vector<Word> words = Words(1);
  std::vector<const Word*> names, second, third;
  for (const Word& word : words) {
    if (word.text == "S1" || word.text == "S2" || word.text == "S3") names.push_back(&word);
    if (word.text == "40/60") second.push_back(&word);
    if (word.text == "8Ø16") third.push_back(&word);
  }
  ASSERT_EQ(3u, names.size());
  ASSERT_EQ(3u, second.size());
  ASSERT_EQ(3u, third.size());
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]->text);
    EXPECT_NEAR(names[i]->top, second[i]->top, 0.2);
    EXPECT_NEAR(names[i]->top, third[i]->top, 0.2);
    EXPECT_GT(second[i]->left, 15.0 + 60.0);
    EXPECT_LT(second[i]->right, 15.0 + 120.0);
    EXPECT_GT(third[i]->left, 15.0 + 120.0);
    EXPECT_LT(third[i]->right, 205.0);
    EXPECT_NEAR(second[i]->right, second[0]->right, 0.1);
    EXPECT_NEAR(third[i]->right, third[0]->right, 0.1);
  }
}

TEST_F(ReportLayout, TurkishLettersComeBackAsThemselves) {
  Write("harf.tmp", Report({"ORV_CMD_PRINT_DATA", "Ç, Ğ, İ, Ö, Ş, Ü, ı, Ø", "0", "4", "ORV_CMD_GOTO_NEXT_TAB"}));
  ASSERT_EQ(0, ToPdf("harf.tmp"));
  const std::string text = Text(1);
  EXPECT_NE(std::string::npos, text.find("Ç, Ğ, İ, Ö, Ş, Ü, ı, Ø")) << text;
}

// The byte 0xBF before a letter writes the Symbol font's letter: Greek in the PDF's text, never "¿".
TEST_F(ReportLayout, SymbolLettersComeBackAsGreekLetters) {
  const std::string escape = "\xBF";
  // Each line as the report writes it and as pdftotext gives it back, in UTF-8: capital delta, beta, capital delta,
  // capital sigma and the summation sign.
  const std::vector<std::pair<std::string, std::string>> lines = {
      {escape + "DFn(x)", std::string("\xCE\x94") + "Fn(x)"},
      {escape + "b Vt(x) / VtB(x)", std::string("\xCE\xB2") + " Vt(x) / VtB(x)"},
      {"(" + escape + "Di)ort " + escape + "SMpa " + escape + "\xE5" + "Aw(i)",
       std::string("(\xCE\x94") + "i)ort " + "\xCE\xA3" + "Mpa " + "\xE2\x88\x91" + "Aw(i)"},
  };
  std::vector<std::string> body;
  for (const auto& [written, read] : lines)
    body.insert(body.end(),
                {"ORV_CMD_PRINT_DATA", written, "0", "4", "ORV_CMD_GOTO_NEXT_TAB", "ORV_CMD_NEXT_LINE", "0"});
  Write("yunan.tmp", Report(body));
  ASSERT_EQ(0, ToPdf("yunan.tmp"));
  const std::string text = RunTool({"pdftotext", ProgramPath("rapor.pdf"), "-"}).value_or("");
  for (const auto& [written, read] : lines) EXPECT_NE(std::string::npos, text.find(read)) << read << "\n" << text;
  EXPECT_EQ(std::string::npos, text.find("\xC2\xBF")) << text;
}

TEST_F(ReportLayout, ADamagedFileGivesWhatCameBeforeTheDamage) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  std::vector<std::string> cut = Report(Table(5), false);
  cut.resize(cut.size() - 3);  // ends inside a cell
  const Case cases[] = {
      {"a file cut short", cut},
      {"an unknown keyword", Report({"ORV_CMD_PRINT_DATA", "ilk", "0", "4", "ORV_CMD_BILINMEYEN", "ORV_CMD_PRINT_DATA",
                                     "sonraki", "0", "4"})},
      {"a number that is no number", Report({"ORV_CMD_PRINT_DATA", "ilk", "0", "4", "ORV_CMD_SKIP_LINE", "iki", "0",
                                             "ORV_CMD_PRINT_DATA", "sonraki", "0", "4"})},
      {"absurd sizes",
       Report({"ORV_SETTING_DATA_FONT", "2000000000", "-5", "99999", "1", "1", "1", "", "ORV_CMD_SKIP_LINE",
               "2000000000", "0", "ORV_CMD_ADD_TAB", "-70000", "ORV_CMD_PRINT_DATA", "ilk", "0", "4"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("bozuk.tmp", c.lines);
    ASSERT_EQ(0, ToPdf("bozuk.tmp"));
    ASSERT_GE(Pages(), 1);
    const std::string text = Text(1);
    EXPECT_NE(std::string::npos, text.find("Projeyi Yapan")) << text;
    EXPECT_EQ(std::string::npos, text.find("sonraki")) << text;
  }
}

// A page header of 3,000 lines, far taller than an A4 page, above a table of 300 rows: the top of each page takes
// what fits in half of it and the body goes on below, so the pages and their texts grow with the file and not with
// the header's lines times the body's.
TEST_F(ReportLayout, APageHeaderTallerThanThePageKeepsHalfThePageForTheBody) {
  std::vector<std::string> body;
  for (int i = 1; i <= 3000; ++i)
    body.insert(body.end(), {"ORV_CMD_ADD_PAGE_HEADER_LINE", "Başlık " + std::to_string(i)});
  const std::vector<std::string> table = Table(300);
  body.insert(body.end(), table.begin(), table.end());
  const ReportDocument document = ParseReportLines(Report(body));
  CDC printer;
  ASSERT_TRUE(printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr));
  const CReportLayout layout(document, printer.GetSafeHdc());
  const int32_t height = GetDeviceCaps(printer.GetSafeHdc(), VERTRES);
  printer.DeleteDC();

  int rows = 0;
  size_t texts = 0;
  for (int32_t page = 0; page < layout.PageCount(); ++page) {
    SCOPED_TRACE(page);
    const ReportPage& laid = layout.Page(page);
    texts += laid.texts.size();
    ASSERT_FALSE(laid.texts.empty());
    EXPECT_EQ("orvSTATİK Hesap Raporu", laid.texts[0].text);
    EXPECT_EQ("Sayfa " + std::to_string(page + 1), laid.texts[1].text);
    int32_t headerBottom = 0;
    for (const ReportTextItem& item : laid.texts) {
      if (item.font == REPORT_FONT_PAGE_HEADER) headerBottom = std::max(headerBottom, item.y);
      if (item.font == REPORT_FONT_DATA && item.text.starts_with("S")) ++rows;
    }
    EXPECT_LT(headerBottom, height / 2);
  }
  EXPECT_EQ(300, rows) << "every row is laid out";
  // Half an A4 page holds about 30 header lines: 300 rows take at most one page each.
  EXPECT_LE(layout.PageCount(), 300);
  EXPECT_LT(texts, 300u * 3 + static_cast<size_t>(layout.PageCount()) * 60);
}

// A long report with page breaks asked and forced, titles changed, rules, settings after the body, lines ending in
// LF alone and a Ctrl-Z before trailing rubbish: laid out from its file, each page alone, in any order, it is the
// page laid out from the same lines held in memory, and every cell comes once, in order.
TEST_F(ReportLayout, PagesLaidOutOneAtATimeFromTheFileAreThoseOfTheWholeReport) {
  std::vector<std::string> body = Table(150);
  std::vector<std::string> cells;
  for (int i = 0; i < 40; ++i) {
    const std::string cell = std::string("H").append(std::to_string(i));
    body.insert(body.end(), {"ORV_CMD_PRINT_DATA", cell, "0", "4", "ORV_CMD_GOTO_NEXT_TAB"});
    if (i % 7 == 0) body.insert(body.end(), {"ORV_CMD_SET_SUB_TITLE", "Alt " + cell, "ORV_CMD_PRINT_SUB_TITLE"});
    if (i % 9 == 0) body.insert(body.end(), {"ORV_CMD_DRAW_LINE", "0", "0"});
    if (i % 11 == 0) body.insert(body.end(), {"ORV_CMD_NEXT_PAGE"});
    if (i % 13 == 0) body.insert(body.end(), {"ORV_CMD_SKIP_LINE", "30", "0"});
  }
  body.insert(body.end(), {"ORV_SETTING_PAGE_MARGIN", "20", "15", "10", "15"});
  const std::vector<std::string> lines = Report(body);
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == "ORV_CMD_PRINT_DATA") cells.push_back(lines[i + 1]);
  {
    std::ofstream out(ProgramPath("uzun.tmp"), std::ios::binary);
    for (size_t i = 0; i < lines.size(); ++i) out << lines[i] << (i % 3 ? "\r\n" : "\n");
    out << "\x1A"
        << "ORV_CMD_PRINT_DATA\r\nçöp\r\n0\r\n4\r\n";
  }
  ReportDocument fromFile;
  ASSERT_TRUE(ReadReportDocument("uzun.tmp", fromFile));
  EXPECT_TRUE(fromFile.complete);
  EXPECT_EQ(20, fromFile.margins[0]) << "a setting after the body holds for the whole report";
  const ReportDocument inMemory = ParseReportLines(lines);
  CDC printer;
  ASSERT_TRUE(printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr));
  const CReportLayout streamed(fromFile, printer.GetSafeHdc());
  const CReportLayout held(inMemory, printer.GetSafeHdc());
  printer.DeleteDC();
  ASSERT_EQ(streamed.PageCount(), held.PageCount());
  ASSERT_GE(streamed.PageCount(), 6);
  // The file's pages in order, the held ones from the last back, each compared as it is laid out.
  std::vector<ReportPage> pages;
  for (int32_t p = 0; p < streamed.PageCount(); ++p) pages.push_back(streamed.Page(p));
  for (int32_t p = held.PageCount() - 1; p >= 0; --p) {
    SCOPED_TRACE(p);
    const ReportPage& page = held.Page(p);
    ASSERT_EQ(page.texts.size(), pages[p].texts.size());
    for (size_t i = 0; i < page.texts.size(); ++i) {
      const ReportTextItem &a = page.texts[i], &b = pages[p].texts[i];
      EXPECT_EQ(a.text, b.text);
      EXPECT_EQ(a.font, b.font);
      EXPECT_EQ(a.x, b.x);
      EXPECT_EQ(a.y, b.y);
      EXPECT_EQ(a.right, b.right);
    }
    ASSERT_EQ(page.rules.size(), pages[p].rules.size());
    for (size_t i = 0; i < page.rules.size(); ++i) EXPECT_EQ(page.rules[i].y, pages[p].rules[i].y);
  }
  std::vector<std::string> shown;
  int rules = 0;
  for (int32_t p = 0; p < streamed.PageCount(); ++p) {
    bool numbered = false;
    for (const ReportTextItem& item : pages[p].texts) {
      if (item.font == REPORT_FONT_DATA) shown.push_back(item.text);
      numbered = numbered || item.text == "Sayfa " + std::to_string(p + 1);
    }
    EXPECT_TRUE(numbered) << p;
    rules += static_cast<int>(pages[p].rules.size());
  }
  EXPECT_EQ(shown, cells);
  EXPECT_EQ(rules, 1 + 5);
}

// A cell of 3 MB of the widest letter at the largest font runs some 2.4e9 device units at 600 dpi and eight times that
// at 4800 dpi, more than an int holds even at the smallest share a table is drawn at. The page keeps every cell, in
// order along its line and never left of the margin; the cells after it go past the right margin, where they are
// clipped away, and the next row stands in its columns below it.
TEST_F(ReportLayout, ALineWiderThanAnIntHoldsKeepsItsPageWhole) {
  const std::string wide(3u << 20, 'W');
  // At the largest data font, under two stops: the wide cell, a cell that follows it in its column and one in the
  // next column; then a row of a cell in each column.
  std::vector<std::string> body;
  const auto add = [&body](std::initializer_list<std::string> lines) { body.insert(body.end(), lines); };
  add({"ORV_SETTING_DATA_FONT", "48", "1", "400", "0", "0", "0", "Times New Roman"});
  add({"ORV_CMD_REMOVE_TABS", "ORV_CMD_ADD_TAB", "0", "ORV_CMD_ADD_TAB", "100"});
  const auto cell = [&add](const std::string& text) { add({"ORV_CMD_PRINT_DATA", text, "0", "4"}); };
  cell(wide);
  cell("sonra");
  add({"ORV_CMD_GOTO_NEXT_TAB"});
  cell("yan");
  add({"ORV_CMD_NEXT_LINE", "0"});
  cell("alt");
  add({"ORV_CMD_GOTO_NEXT_TAB"});
  cell("alt yan");
  add({"ORV_CMD_NEXT_LINE", "0"});
  const ReportDocument document = ParseReportLines(Report(body));
  for (const short dpi : {600, 4800}) {
    SCOPED_TRACE(dpi);
    DEVMODEA mode = orv::platform::DefaultDevMode(
        orv::platform::PrinterDescription{orv::platform::kPdfPrinterName, "PDF", "FILE:"});
    mode.dmFields = DM_PRINTQUALITY;
    mode.dmPrintQuality = dpi;
    CDC printer;
    ASSERT_TRUE(printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", &mode));
    ASSERT_EQ(dpi, GetDeviceCaps(printer.GetSafeHdc(), LOGPIXELSX));
    const CReportLayout layout(document, printer.GetSafeHdc());
    const int32_t left = MulDiv(15, dpi * 10, 254);  // the left margin of 15 mm
    ASSERT_EQ(1, layout.PageCount());
    const ReportPage& page = layout.Page(0);
    std::vector<const ReportTextItem*> cells;
    for (const ReportTextItem& item : page.texts)
      if (item.font == REPORT_FONT_DATA) cells.push_back(&item);
    ASSERT_EQ(5u, cells.size());
    EXPECT_EQ(wide, cells[0]->text);
    EXPECT_EQ("sonra", cells[1]->text);
    EXPECT_EQ("yan", cells[2]->text);
    EXPECT_EQ("alt", cells[3]->text);
    EXPECT_EQ("alt yan", cells[4]->text);
    const int32_t right = cells[0]->right;
    EXPECT_NEAR(left, cells[0]->x, dpi / 100);
    for (size_t i : {1u, 2u}) {
      EXPECT_EQ(cells[0]->y, cells[i]->y) << "every row stays one line";
      EXPECT_GT(cells[i]->x, right) << cells[i]->text << " lies past the right margin, not at a wrapped place";
    }
    EXPECT_GE(cells[2]->x, cells[1]->x);
    EXPECT_GT(cells[3]->y, cells[0]->y);
    EXPECT_EQ(cells[0]->x, cells[3]->x) << "the next row starts in the first column";
    EXPECT_EQ(cells[2]->x, cells[4]->x) << "and goes on in the second";
    // Drawn, the text is cut at the margin: nothing is measured or drawn where the device cannot reach.
    layout.DrawPage(printer.GetSafeHdc(), 0);
    printer.DeleteDC();
  }
  Write("genis.tmp", Report(body));
  ASSERT_EQ(0, ToPdf("genis.tmp"));
  EXPECT_EQ(1, Pages());
  const std::string text = Text(1);
  EXPECT_NE(std::string::npos, text.find("alt")) << text.substr(0, 200);
}

// The cost of a layout is counted in units no machine or load changes (ReportLayoutWork), so that these hold on a
// busy machine where a timing would not.

// A cell of 4 MB on one line runs over 64 blocks of the command file: each byte is searched for the line's end once
// as the file is read, and once in each pass of the layout over it, not again from the line's start at every block.
TEST_F(ReportLayout, ALongLineIsSearchedOnceAPass) {
  const std::string cell(4u << 20, 'x');
  {
    std::ofstream out(ProgramPath("satir.tmp"), std::ios::binary);
    out << "ORV_CMD_INITIALIZE_REPORT\r\nORV_CMD_END_INITIALIZE\r\nORV_CMD_PRINT_DATA\r\n"
        << cell << "\r\n0\r\n4\r\nORV_CMD_PRINT_DATA\r\nson\r\n0\r\n4\r\nORV_CMD_END_REPORT\r\n";
  }
  const uint64_t size = std::filesystem::file_size(ProgramPath("satir.tmp"));
  ReportDocument document;
  ASSERT_TRUE(ReadReportDocument("satir.tmp", document));
  CReportCommandStream stream(document);
  ReportCommand command{ReportOp::RemoveTabs, 0, {}};
  int cells = 0;
  while (stream.Next(command)) cells += command.op == ReportOp::PrintData;
  EXPECT_EQ(2, cells);
  EXPECT_LE(stream.BytesSearched(), size);

  CDC printer;
  ASSERT_TRUE(printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr));
  const CReportLayout layout(document, printer.GetSafeHdc());
  printer.DeleteDC();
  for (int32_t p = 0; p < layout.PageCount(); ++p) layout.Page(p);
  const ReportLayoutWork work = layout.Work();
  // The passes: the table's sizing, read again at a smaller size to fit, the page count and the page.
  EXPECT_LE(work.bytesSearched, 4 * size);
  EXPECT_LE(work.charactersMeasured, 8 * size);
}

// A report that adds a page header line, a column title and a tab stop before each page's one cell and page break,
// as a damaged or hand-made file may: each page more costs the same, in the commands read, the characters measured
// and the entries the page starts keep, however many pages came before it. The page header shows what fits in half
// a page, so its lines, ever more, are measured only as far as they are shown.
TEST_F(ReportLayout, EveryPageMoreCostsTheSameHoweverManyCameBefore) {
  const auto layOut = [](int pages) {
    std::vector<std::string> body;
    for (int i = 0; i < pages; ++i) {
      const std::string n = std::to_string(i);
      body.insert(body.end(), {"ORV_CMD_ADD_PAGE_HEADER_LINE", "Başlık satırı " + n, "ORV_CMD_ADD_HEADER_ITEM",
                               "Sütun " + n, "2", "ORV_CMD_ADD_TAB", std::to_string(i % 190), "ORV_CMD_PRINT_DATA",
                               "Satır " + n, "0", "4", "ORV_CMD_GOTO_NEXT_TAB", "ORV_CMD_NEXT_PAGE"});
    }
    const ReportDocument document = ParseReportLines(Report(body));
    CDC printer;
    EXPECT_TRUE(printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr));
    const CReportLayout layout(document, printer.GetSafeHdc());
    printer.DeleteDC();
    EXPECT_EQ(pages, layout.PageCount());
    for (int32_t p = 0; p < layout.PageCount(); ++p) layout.Page(p);
    return layout.Work();
  };
  const ReportLayoutWork w1 = layOut(100), w2 = layOut(200), w3 = layOut(300);
  struct Measure {
    const char* what;
    uint64_t ReportLayoutWork::*count;
  };
  for (const Measure& m : {Measure{"commands read", &ReportLayoutWork::commandsRead},
                           Measure{"characters measured", &ReportLayoutWork::charactersMeasured},
                           Measure{"entries kept", &ReportLayoutWork::entriesKept}}) {
    SCOPED_TRACE(m.what);
    const double first = static_cast<double>(w2.*m.count - w1.*m.count);
    const double second = static_cast<double>(w3.*m.count - w2.*m.count);
    ASSERT_GT(first, 0);
    // The second hundred pages cost as the first did; at the square of the pages they would cost 5/3 as much.
    EXPECT_LE(second / first, 1.1) << w1.*m.count << " " << w2.*m.count << " " << w3.*m.count;
  }
}

TEST_F(ReportLayout, AMissingFileOrAnUnwritablePdfFails) {
  EXPECT_EQ(1, WriteReportPdf("yok.tmp", "rapor.pdf"));
  Write("var.tmp", Report({}));
  EXPECT_EQ(2, WriteReportPdf("var.tmp", "olmayan/klasor/rapor.pdf"));
}

TEST(ReportViewerArguments, TakeTheFileAPdfAndView) {
  struct Case {
    std::vector<const char*> argv;
    bool accepted;
    const char* file;
    const char* pdf;
    bool view;
  };
  const Case cases[] = {
      {{"orvrpt2", "orvrpt.tmp"}, true, "orvrpt.tmp", "", false},
      {{"orvrpt2", "orvrpt.tmp", "view"}, true, "orvrpt.tmp", "", true},
      {{"orvrpt2", "--pdf", "r.pdf", "orvrpt.tmp"}, true, "orvrpt.tmp", "r.pdf", false},
      {{"orvrpt2", "--pdf", "r.pdf", "orvrpt.tmp", "view"}, true, "orvrpt.tmp", "r.pdf", true},
      {{"orvrpt2"}, false, "", "", false},
      {{"orvrpt2", "--pdf", "r.pdf"}, false, "", "", false},
      {{"orvrpt2", "a", "b"}, false, "", "", false},
  };
  for (const Case& c : cases) {
    ReportViewerArguments arguments;
    std::vector<char*> argv;
    for (const char* a : c.argv) argv.push_back(const_cast<char*>(a));
    EXPECT_EQ(c.accepted, ParseViewerArguments(static_cast<int>(argv.size()), argv.data(), arguments)) << c.argv.back();
    if (!c.accepted) continue;
    EXPECT_EQ(c.file, arguments.file);
    EXPECT_EQ(c.pdf, arguments.pdf);
    EXPECT_EQ(c.view, arguments.view);
  }
}

}  // namespace
