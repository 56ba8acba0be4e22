// The system's printers as CUPS lists them, and documents handed to a queue, with stand-in lpstat and lp programs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/graphics/PrinterDC.h"
#include "platform/graphics/Printers.h"
#include "platform/testing/PlatformTest.h"
#include "platform/win32.h"

namespace {

// Puts a folder of stand-in programs first on PATH for the test.
class PrinterQueue : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    bin_ = ProgramPath("bin");
    std::filesystem::create_directory(bin_);
    const char* path = std::getenv("PATH");
    // The value is copied into a string before setenv runs, because a later change to the
    // environment may invalidate the pointer getenv returned. An unset PATH is kept as an empty
    // string.
    savedPath_ = path ? path : "";
    setenv("PATH", (bin_ + ":" + savedPath_).c_str(), 1);
  }
  // The arguments the stand-in lp was started with, one a line.
  std::vector<std::string> LpArguments() {
    // A missing file yields an empty list, which is why callers assert the size before indexing.
    std::ifstream argsFile(ProgramPath("lp-args"));
    std::vector<std::string> args;
    for (std::string line; std::getline(argsFile, line);) args.push_back(line);
    return args;
  }
  void TearDown() override {
    // The environment belongs to the whole process, so without this step later tests would still
    // search this test's folder.
    setenv("PATH", savedPath_.c_str(), 1);
    PlatformTest::TearDown();
  }
  // Writing a name again replaces the earlier script. The temporary stream closes at the end of
  // its statement, so the script is complete before it is made executable.
  void Program(const std::string& name, const std::string& script) {
    std::string file = bin_ + "/" + name;
    std::ofstream(file) << "#!/bin/sh\n" << script;
    chmod(file.c_str(), 0755);
  }
  // A CUPS with three queues, "ofis" the default; lp keeps its arguments and the document it was given.
  void InstallCups() {
    // The default queue is deliberately second in the -e list, so a test can tell moving it to the
    // front from merely keeping the order.
    Program("lpstat",
            "case \"$1\" in\n"
            "  -e) printf '\xC3\xA7"
            "izici\\nofis\\nlazer\\n' ;;\n"
            "  -d) echo 'system default destination: ofis' ;;\n"
            "esac\n");
    // The quoted "$@" prints an argument containing spaces as a single line. The empty loop leaves
    // the last argument in "last", and that file is copied at once because the spooled original is
    // gone by the time the test looks.
    Program("lp", "printf '%s\\n' \"$@\" > '" + ProgramPath("lp-args") +
                      "'\n"
                      "for last; do :; done\ncp \"$last\" '" +
                      ProgramPath("job.pdf") + "'\n");
  }

  std::string bin_;
  std::string savedPath_;
};

TEST_F(PrinterQueue, TheDefaultQueueComesFirstThenTheOthersThenThePdfPrinter) {
  InstallCups();
  // The list çizici, ofis, lazer becomes ofis, çizici, lazer, and the PDF printer makes four.
  auto printers = orv::platform::ListPrinters();
  ASSERT_EQ(printers.size(), 4u);
  EXPECT_EQ(printers[0].name, "ofis");
  EXPECT_EQ(printers[1].name, "çizici");  // converted to code page 1254
  EXPECT_EQ(printers[2].name, "lazer");
  EXPECT_EQ(printers[3].name, orv::platform::kPdfPrinterName);
}

TEST_F(PrinterQueue, WithoutCupsOnlyThePdfPrinterIsListed) {
  Program("lpstat", "echo 'lpstat: No destinations added.' >&2\nexit 1\n");
  auto printers = orv::platform::ListPrinters();
  ASSERT_EQ(printers.size(), 1u);
  EXPECT_EQ(printers[0].name, orv::platform::kPdfPrinterName);
}

TEST_F(PrinterQueue, APrintedDocumentGoesToItsQueueAsPdfAndNoCopyStays) {
  InstallCups();
  HDC dc = CreateDCA("CUPS", "çizici", nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  // A shell would split this title at its spaces and end the command at the semicolon. Its dotless
  // i also shows the conversion to UTF-8, where it takes two bytes.
  DOCINFOA info{sizeof(DOCINFOA), "Kat planı; rm -rf", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  StartPage(dc);
  Ellipse(dc, 100, 100, 1200, 900);
  EndPage(dc);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const std::vector<std::string> args = LpArguments();
  ASSERT_EQ(args.size(), 6u);
  EXPECT_EQ(args[0], "-d");
  EXPECT_EQ(args[1], "\xC3\xA7izici");  // the queue's own (UTF-8) name
  EXPECT_EQ(args[2], "-t");
  EXPECT_EQ(args[3], "Kat plan\xC4\xB1; rm -rf");  // one argument, never read by a shell
  EXPECT_EQ(args[4], "--");
  EXPECT_FALSE(std::filesystem::exists(args[5]));  // the spooled copy is removed
  std::ifstream job(ProgramPath("job.pdf"), std::ios::binary);
  std::string head(5, '\0');
  // If the copy is missing, the read leaves the zero bytes in place and the comparison fails.
  job.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
}

TEST_F(PrinterQueue, AQueueThatRefusesTheJobFailsTheDocument) {
  InstallCups();
  // Only lp is replaced. lpstat still lists the queue, so the DC opens and the failure comes from
  // the hand-over.
  Program("lp", "exit 1\n");
  HDC dc = CreateDCA("CUPS", "ofis", nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOA info{sizeof(DOCINFOA), "Plan", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  StartPage(dc);
  EndPage(dc);
  // StartDocA has already succeeded by now, so EndDoc is where the caller learns that lp exited
  // with an error.
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  DeleteDC(dc);
}

TEST_F(PrinterQueue, TheCopiesOfTheSettingsGoToTheQueue) {
  InstallCups();
  DEVMODEA mode = orv::platform::DefaultDevMode(orv::platform::PrinterDescription{"ofis", "CUPS", "ofis"});
  mode.dmCopies = 3;
  HDC dc = CreateDCA("CUPS", "ofis", nullptr, &mode);
  ASSERT_NE(dc, nullptr);
  DOCINFOA info{sizeof(DOCINFOA), "Plan", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  StartPage(dc);
  EndPage(dc);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const std::vector<std::string> args = LpArguments();
  // The six arguments of a plain job plus "-n" and "3", which sit between the title and the "--"
  // that ends the options.
  ASSERT_EQ(args.size(), 8u);
  EXPECT_EQ(args[4], "-n");
  EXPECT_EQ(args[5], "3");
  EXPECT_EQ(args[6], "--");
}

}  // namespace
