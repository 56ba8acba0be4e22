// The report command file: its lines byte for byte, the cells' edge cases, the file taking its name whole, the
// failures that stop a report, and the viewer started from the program folder.
#include "reports/ReportStream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/testing/FileSizeLimit.h"
#include "resources/reports.h"
#include "tests/reports/ReportsFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

// Each test drives a CReportStream through its calls, then compares the bytes of the command file
// with the lines expected and, where a viewer is due, the record that the orvrpt2 command leaves
// of its start. A stream ends either by Run, which adds ORV_CMD_END_REPORT and starts the viewer,
// or by leaving its scope without that last line. Run's result covers both writing and starting;
// Failed answers for a file that could not be made and WriteFailed for one that broke off later.
class ReportStream : public orv::testing::ReportsTest {
 protected:
  std::string CommandFile() const { return ProgramPath(REPORT_COMMAND_FILE); }
};

TEST_F(ReportStream, CellsAndCommandsAreWrittenALineAnItem) {
  // A case makes its calls on a fresh stream, and `lines` is the whole file they must leave,
  // without line ends; an empty list means that nothing at all may be written. Text taken from the
  // user must stay on one line, as a line break in it would turn what follows into a command: CR
  // and LF each become a blank, so the pair gives two.
  struct Case {
    const char* what;
    std::function<void(CReportStream&)> write;
    std::vector<std::string> lines;
  };
  const std::string cell = "ORV_CMD_PRINT_DATA", next = "ORV_CMD_GOTO_NEXT_TAB";
  const double infinity = std::numeric_limits<double>::infinity();
  // The cut-off for an empty cell lies between 5e-8 and 2e-7, while -0.004 is printed, as 0.00
  // without its sign. Halves go away from zero, 2.5 to 3 and -2.5 to -3, where printf would give
  // the even 2 and -2. 3e9 is above 2147483647 and leaves the cell empty, as infinity and NaN do.
  // An empty cell still writes its five lines, the step to the next tab among them, so later cells
  // keep their columns.
  const Case cases[] = {
      {"a value too small for two decimals", [](CReportStream& s) { s.PrintReal2(5e-8); }, {cell, "", "0", "4", next}},
      {"a value just large enough", [](CReportStream& s) { s.PrintReal2(2e-7); }, {cell, "0.00", "0", "4", next}},
      {"rounding up", [](CReportStream& s) { s.PrintReal2(1.236); }, {cell, "1.24", "0", "4", next}},
      {"rounding away from zero", [](CReportStream& s) { s.PrintReal2(-1.236); }, {cell, "-1.24", "0", "4", next}},
      {"no negative zero", [](CReportStream& s) { s.PrintReal(-0.004, 2, 0, 4); }, {cell, "0.00", "0", "4", next}},
      {"a half up", [](CReportStream& s) { s.PrintReal(2.5, 0, 1, 2); }, {cell, "3", "1", "2", next}},
      {"a half down", [](CReportStream& s) { s.PrintReal(-2.5, 0, 0, 4); }, {cell, "-3", "0", "4", next}},
      {"infinity", [&](CReportStream& s) { s.PrintReal(infinity, 2, 0, 4); }, {cell, "", "0", "4", next}},
      {"not a number", [](CReportStream& s) { s.PrintReal2(std::nan("")); }, {cell, "", "0", "4", next}},
      {"beyond 32 bits", [](CReportStream& s) { s.PrintReal(3e9, 0, 0, 4); }, {cell, "", "0", "4", next}},
      {"no tabs", [](CReportStream& s) { s.AddTabs(0); }, {}},
      {"eleven tabs",
       [](CReportStream& s) { s.AddTabs(11, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100); },
       {"ORV_CMD_ADD_TAB", "0",  "ORV_CMD_ADD_TAB", "10", "ORV_CMD_ADD_TAB", "20", "ORV_CMD_ADD_TAB", "30",
        "ORV_CMD_ADD_TAB", "40", "ORV_CMD_ADD_TAB", "50", "ORV_CMD_ADD_TAB", "60", "ORV_CMD_ADD_TAB", "70",
        "ORV_CMD_ADD_TAB", "80", "ORV_CMD_ADD_TAB", "90", "ORV_CMD_ADD_TAB", "100"}},
      {"an empty text cell", [](CReportStream& s) { s.PrintText("", 0, 4); }, {cell, "", "0", "4", next}},
      {"an integer cell", [](CReportStream& s) { s.PrintInt(-42, 0, 4); }, {cell, "-42", "0", "4", next}},
      {"a text from the table",
       [](CReportStream& s) { s.SetTitleRes(IDS_REPORT_FAILED); },
       {"ORV_CMD_SET_TITLE", "Rapor oluşturulurken hata"}},
      {"a designer's name holding line breaks",
       [](CReportStream& s) { s.AddPageHeaderLine("Projeyi Yapan :    Ali\r\nORV_CMD_END_REPORT\nVeli"); },
       {"ORV_CMD_ADD_PAGE_HEADER_LINE", "Projeyi Yapan :    Ali  ORV_CMD_END_REPORT Veli"}},
      {"a column title", [](CReportStream& s) { s.AddHeaderItem("Kat", 1); }, {"ORV_CMD_ADD_HEADER_ITEM", "Kat", "1"}},
      {"skipped tabs", [](CReportStream& s) { s.SkipTabs(2); }, {next, next}},
      {"no skipped tab", [](CReportStream& s) { s.SkipTabs(-1); }, {}},
      {"lines",
       [](CReportStream& s) {
         // Each argument has a line of its own, so a command takes one line more than it has
         // arguments: three, two and three here.
         s.SkipLine(3, 0);
         s.NextLine(0);
         s.DrawLine(0, 0);
       },
       {"ORV_CMD_SKIP_LINE", "3", "0", "ORV_CMD_NEXT_LINE", "0", "ORV_CMD_DRAW_LINE", "0", "0"}},
      {"a font",
       [](CReportStream& s) { s.WriteFont("ORV_SETTING_DATA_FONT", 2, 1, true, true, false); },
       {"ORV_SETTING_DATA_FONT", "2", "1", "700", "0", "1", "0", "Times New Roman"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The stream's scope closes before the file is read, so the comparison sees a finished file;
      // the next case then replaces it.
      CReportStream stream;
      ASSERT_FALSE(stream.Failed());
      c.write(stream);
    }
    // A stream given up without Run leaves what it wrote, without the end.
    EXPECT_EQ(CrLf(c.lines), ReadBytes(CommandFile()));
  }
}

TEST_F(ReportStream, ASecondReportLeavesOnlyItself) {
  {
    CReportStream first;
    // Longer than the second report on purpose: a file written over without being cut short would
    // keep the tail of this one.
    first.SetTitle("Birinci rapor uzun bir başlık taşır");
    first.PrintInt(1, 0, 4);
    EXPECT_TRUE(first.Run(false));
  }
  ASSERT_TRUE(Recorded("orvrpt2"));
  {
    CReportStream second;
    second.SetTitle("İkinci");
    EXPECT_TRUE(second.Run(false));
  }
  EXPECT_EQ(CrLf({"ORV_CMD_SET_TITLE", "İkinci", "ORV_CMD_END_REPORT"}), ReadBytes(CommandFile()));
  // Only the report itself: no temporary file stays beside it.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder()))
    names.push_back(entry.path().filename().string());
  // The viewer's record must therefore lie outside the program folder, or it would be counted
  // here.
  EXPECT_EQ(std::vector<std::string>{REPORT_COMMAND_FILE}, names);
}

TEST_F(ReportStream, TheViewerStartsInTheProgramFolderWithTheFileAndViewWhenAsked) {
  for (const bool view : {true, false}) {
    SCOPED_TRACE(view ? "view" : "no view");
    // Without this the second round could read the first one's record and pass or fail on a start
    // that was not its own.
    std::remove(RecordPath("orvrpt2").c_str());
    CReportStream stream;
    EXPECT_TRUE(stream.Run(view));
    const auto record = Recorded("orvrpt2");
    ASSERT_TRUE(record);
    // The record begins with the folder the viewer was started in; its arguments follow.
    std::vector<std::string> expected = {RealFolder(ProgramFolder()), RealFolder(CommandFile())};
    if (view) expected.push_back("view");
    EXPECT_EQ(expected, *record);
  }
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ReportStream, AProgramFolderWithBlanksAndSemicolonsIsOneWord) {
  // Unquoted, the blanks would split the path into several arguments and the semicolon would end a
  // shell command; the record must still hold exactly three entries.
  const std::string folder = ProgramPath("orv statik; rapor");
  ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
  orv::testing::ReportsShell shell(WindowsPathFromHost(folder));
  // The services are shared by the whole program and `shell` is a local, so the old pointer has to
  // be back in place before the test returns.
  CShellServices* saved = &ShellServices();
  SetShellServices(&shell);
  {
    CReportStream stream;
    ASSERT_FALSE(stream.Failed());
    EXPECT_TRUE(stream.Run(true));
  }
  SetShellServices(saved);
  const auto record = Recorded("orvrpt2");
  ASSERT_TRUE(record);
  EXPECT_EQ((std::vector<std::string>{RealFolder(folder), RealFolder(folder + "/" + REPORT_COMMAND_FILE), "view"}),
            *record);
}

TEST_F(ReportStream, AFileThatCannotBeMadeWritesAndStartsNothing) {
  // A folder that is not there (no folder can be made read-only for the super-user the tests may run as).
  orv::testing::ReportsShell shell(WindowsPathFromHost(ProgramPath("yok")));
  CShellServices* saved = &ShellServices();
  SetShellServices(&shell);
  {
    CReportStream stream;
    EXPECT_TRUE(stream.Failed());
    // Calls on a failed stream are allowed and do nothing visible, so a report's code may run to
    // its end and learn of the failure from Run.
    stream.SetTitle("Kayıp");
    EXPECT_FALSE(stream.Run(true));
  }
  SetShellServices(saved);
  EXPECT_FALSE(Recorded("orvrpt2", false));
  EXPECT_FALSE(Exists(ProgramPath("yok")));
  EXPECT_TRUE(MessageBoxes().empty()) << "the stream's user says so, once";
}

TEST_F(ReportStream, AFailedWriteIsSaidOnceAndStartsNoViewer) {
  {
    CReportStream earlier;
    earlier.SetTitle("Önceki rapor");
    ASSERT_TRUE(earlier.Run(false));
  }
  ASSERT_TRUE(Recorded("orvrpt2"));
  // Removed only once it is known to have arrived; a record coming late from the earlier run would
  // look like a viewer started by the failed one.
  std::remove(RecordPath("orvrpt2").c_str());
  const std::string before = ReadBytes(CommandFile());
  ExpectMessageBox(IDOK, "Rapor oluşturulurken hata");
  {
    // A cell takes at least 80 bytes with its line ends, so the third of the hundred passes 200.
    // The limit ends with this block, before the results are checked.
    orv::testing::FileSizeLimit limit(200);
    CReportStream stream;
    ASSERT_FALSE(stream.Failed());
    for (int i = 0; i < 100; ++i) stream.PrintText("Bu hücrenin metni sınırı aşar", 0, 4);
    EXPECT_FALSE(stream.Run(true));
    // Asked after Run, since buffered output may meet the limit only when it is flushed.
    EXPECT_TRUE(stream.WriteFailed());
  }
  // One box for the whole report, however many of its cells could not be written.
  EXPECT_EQ(1u, MessageBoxes().size());
  EXPECT_FALSE(Recorded("orvrpt2", false));
  // The previous report stays whole.
  EXPECT_EQ(before, ReadBytes(CommandFile()));
}

TEST_F(ReportStream, AViewerThatCannotStartIsSaid) {
  // The file can be written here and only the start fails, so Run returns false with a complete
  // report on disk.
  SetProgramCommand("orvrpt2", "/bu/yolda/program/yok");
  ExpectMessageBox(IDOK, "Rapor oluşturulurken hata");
  CReportStream stream;
  EXPECT_FALSE(stream.Run(false));
  // Stops the test when there is no box, as the next check reads the first one.
  ASSERT_EQ(1u, MessageBoxes().size());
  EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION), MessageBoxes()[0].type);
  // The report stays for another look.
  EXPECT_EQ(CrLf({"ORV_CMD_END_REPORT"}), ReadBytes(CommandFile()));
}

}  // namespace
