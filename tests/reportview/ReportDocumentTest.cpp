// The report's name, for a file it is written to: the project's name from its page header and the report's title,
// read from the command file as from lines in memory.
#include "reportview/ReportDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/PlatformTest.h"

namespace {

// One report in short form and the name it should get. The test expands each case into full
// command lines, parses them in memory, then writes them to a file and reads that, expecting the
// same name both ways. An empty string among the titles stands for a title being cleared.
struct ReportNameCase {
  const char* what;
  std::vector<std::string> header;  // the page header lines
  std::vector<std::string> titles;  // the titles set, in order
  std::string name;
};

class ReportDocumentName : public orv::testing::PlatformTest {};

TEST_F(ReportDocumentName, IsTheProjectsNameAndTheReportsTitle) {
  // When a report sets several different titles, its name takes the part of this line after the
  // dash instead.
  const std::string product = "orvSTATİK WPX 99 - Betonarme Yapı Statik Hesap Raporu";
  const std::string people = "Projeyi Yapan :    Ayşe    Proje Kontrol :    Ali";
  // The blanks round the name are part of the test: the expected names have none of them.
  const std::string project = "Proje               :    Konut Blok A  ";
  // Clearing a title or setting the same one again does not count as a second section. The
  // project's name starts after the first colon, so "A/B: C" stays whole. Each part is cut to 60
  // characters, which makes the longest name here 60 + 3 + 60 = 123.
  const std::vector<ReportNameCase> cases = {
      {"one section", {product, "", people, project}, {"KOLONLAR"}, "Konut Blok A - KOLONLAR"},
      {"one title set again and cleared",
       {product, "", people, project},
       {"KOLONLAR", "", "KOLONLAR", ""},
       "Konut Blok A - KOLONLAR"},
      {"several sections",
       {product, "", people, project},
       {"KOLONLAR", "", "TEKİL TEMELLER"},
       "Konut Blok A - Betonarme Yapı Statik Hesap Raporu"},
      {"no project's name", {product, "", people, "Proje               :    "}, {"KALIP METRAJI"}, "KALIP METRAJI"},
      {"no project's line",
       {"orvSTATİK WPX 99 - Mimari Metraj Raporu"},
       {"SIVA", "TAVAN SIVASI"},
       "Mimari Metraj Raporu"},
      {"a colon in the project's name", {product, "Proje : A/B: C"}, {"KOLONLAR"}, "A/B: C - KOLONLAR"},
      {"nothing", {}, {}, "Rapor"},
      {"a name too long for a file",
       {product, "Proje : " + std::string(80, 'X')},
       {std::string(90, 'Y')},
       std::string(60, 'X') + " - " + std::string(60, 'Y')},
  };
  for (const ReportNameCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = {"ORV_CMD_INITIALIZE_REPORT"};
    for (const std::string& line : c.header) lines.insert(lines.end(), {"ORV_CMD_ADD_PAGE_HEADER_LINE", line});
    lines.insert(lines.end(), {"ORV_CMD_ADD_TAB", "0", "ORV_CMD_END_INITIALIZE"});
    for (const std::string& title : c.titles) {
      lines.insert(lines.end(), {"ORV_CMD_SET_TITLE", title, "ORV_CMD_PRINT_TITLE"});
      lines.insert(lines.end(), {"ORV_CMD_PRINT_DATA", "1.00", "0", "4", "ORV_CMD_GOTO_NEXT_TAB"});
    }
    lines.push_back("ORV_CMD_END_REPORT");
    EXPECT_EQ(c.name, ParseReportLines(lines).name);
    // The same from the file.
    {
      // The block closes the stream, so that all lines are in the file before it is read. Binary
      // mode keeps each line end exactly as written.
      std::ofstream out(ProgramPath("ad.tmp"), std::ios::binary);
      for (const std::string& line : lines) out << line << "\r\n";
    }
    ReportDocument document;
    ASSERT_TRUE(ReadReportDocument("ad.tmp", document));
    EXPECT_EQ(c.name, document.name);
  }
}

}  // namespace
