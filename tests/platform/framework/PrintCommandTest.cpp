// The print command: the printer set-up kept by the application, the print dialog, the file name for the printer
// that writes files, and what lands in the PDF; cancelling anywhere prints nothing.
#include <regex>

#include "PrintFixture.h"
#include "Tools.h"
#include "platform/framework/PrintingDialog.h"

namespace {

using orv::testing::ScriptModalDialog;
using printing_test::FindProgram;
using printing_test::MissingTool;
using printing_test::RunTool;

// Sends the print commands to the view and answers the dialogs on the way with scripts queued
// beforehand, since a command returns only when its job is over. Scripts are queued in the order
// the dialogs open, the print dialog before the file name. Results are read from the view's
// recorded calls, from the files in the program folder and, where the PDF tools are installed,
// from the paper size, strokes and words of the PDF. A set-up chosen through the application
// carries over to the commands that follow.
class PrintCommand : public PrintFixture {
 protected:
  // Printer set-up through the application: A3 across.
  void ChooseA3Landscape() {
    ScriptModalDialog([](HWND dialog) {
      EXPECT_EQ(Caption(dialog), "Yazıcı Ayarları");
      SendDlgItemMessageA(dialog, 1137, CB_SETCURSEL, 1, 0);  // A3
      Press(dialog, 1057);
      Press(dialog, IDOK);
    });
    // This call runs the dialog to its end, so the script has to be queued before it. The choice
    // stays with app_, where the later print commands find it.
    app_->OnFilePrintSetup();
  }
  // The save dialog that asks where the PDF goes: its title and offered name, then `name` typed (nullptr cancels).
  void AnswerFileName(const char* name, std::string* offered = nullptr) {
    // The script runs after this method has returned, so it captures by copy. The copies of `name`
    // and `offered` are still pointers, and what they point to must live until the command has
    // run.
    ScriptModalDialog([=](HWND dialog) {
      EXPECT_EQ(Caption(dialog), "Dosyaya Yazdır");
      char shown[MAX_PATH] = {};
      GetDlgItemTextA(dialog, edt1, shown, sizeof shown);
      // Read before anything is typed, so this is the name the program itself proposed.
      if (offered) *offered = shown;
      if (!name) {
        Press(dialog, IDCANCEL);
        return;
      }
      SetDlgItemTextA(dialog, edt1, name);
      Press(dialog, IDOK);
    });
  }
};

TEST_F(PrintCommand, ThePrintDialogAndAFileNameGiveTwoVectorPagesOnTheChosenPaper) {
  ChooseA3Landscape();
  ScriptModalDialog([](HWND dialog) {
    EXPECT_EQ(Caption(dialog), "Yazdır");
    char printer[64] = {};
    GetDlgItemTextA(dialog, 1139, printer, sizeof printer);
    EXPECT_STREQ(printer, orv::platform::kPdfPrinterName);
    Press(dialog, IDOK);
  });
  std::string offered;
  AnswerFileName("çizim çıktısı.pdf", &offered);
  Command(ID_FILE_PRINT);
  // The proposal is the document's title from the fixture with the extension added.
  EXPECT_EQ(offered, "Kat planı.pdf");
  const std::vector<std::string> expected = {"prepare", "begin", "print 1", "print 2", "end"};
  EXPECT_EQ(view_.calls, expected);
  const std::string pdf = HostPathFromWindows("çizim çıktısı.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(Files().size(), 1u) << "no temporary file stays beside it";

  // The call order and the file have been checked by now; only the look inside the PDF depends on
  // the tools.
  if (FindProgram("pdfinfo").empty() || FindProgram("pdftocairo").empty())
    return MissingTool("poppler-utils are not installed");
  auto info = RunTool({"pdfinfo", pdf});
  ASSERT_TRUE(info);
  EXPECT_NE(info->find("Pages:           2"), std::string::npos) << *info;
  std::smatch size;
  ASSERT_TRUE(std::regex_search(*info, size, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)")));
  // A point is 1/72 inch, so a width of 1190.55 points gives 420 mm. The longer side comes first
  // because the paper lies across.
  EXPECT_NEAR(std::stod(size[1]) * 25.4 / 72, 420.0, 0.05);
  EXPECT_NEAR(std::stod(size[2]) * 25.4 / 72, 297.0, 0.05);
  // Each page's line is one stroked path: pen about 1 mm on page 1, 2 mm on page 2, 100 mm long.
  auto svg = RunTool({"pdftocairo", "-svg", pdf, "-"});
  ASSERT_TRUE(svg);
  // The groups are the pen width, the start x and y, and the end x and y.
  const std::regex stroke(R"(stroke-width:([0-9.]+);.*d="M ([0-9.]+) ([0-9.]+) L ([0-9.]+) ([0-9.]+) ")");
  size_t at = 0;
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    // The search goes on from the end of the previous page, and only the text between the page
    // tags is matched, so page 2's stroke cannot stand in for a missing one on page 1.
    at = svg->find("<page>", at);
    ASSERT_NE(at, std::string::npos);
    const size_t end = svg->find("</page>", at);
    const std::string text = svg->substr(at, end - at);
    at = end;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, stroke)) << text;
    // Lengths in the SVG are points. For page 1 the expected pen is 6000 / 254 = 23.6, rounded to
    // 24 pixels or 1.016 mm; for page 2 it is 47 pixels or 1.990 mm.
    const double mmPerPoint = 25.4 / 72;
    // The pen is a whole number of device pixels: the millimetres of the page number at 600 dpi, rounded.
    EXPECT_NEAR(std::stod(m[1]) * mmPerPoint, MulDiv(page, 6000, 254) * 25.4 / 600, 0.001);
    // 100 mm at 600 dpi is 2362.2 pixels, drawn as 2362 or 99.99 mm, which the tolerance allows
    // for.
    EXPECT_NEAR((std::stod(m[4]) - std::stod(m[2])) * mmPerPoint, 100.0, 0.02);
    // Equal y values at both ends mean the line is level.
    EXPECT_DOUBLE_EQ(std::stod(m[3]), std::stod(m[5]));
  }
  // Finding the words this way shows that the text is stored as characters and not just as shapes.
  auto words = RunTool({"pdftotext", pdf, "-"});
  ASSERT_TRUE(words);
  EXPECT_NE(words->find("Sayfa 1"), std::string::npos);
  EXPECT_NE(words->find("Sayfa 2"), std::string::npos);
}

TEST_F(PrintCommand, CancellingTheDialogOrTheFileNamePrintsNothing) {
  struct Case {
    const char* name;
    bool cancelDialog;
  } cases[] = {{"the print dialog", true}, {"the file name", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_.calls.clear();
    ScriptModalDialog([&](HWND dialog) { Press(dialog, c.cancelDialog ? IDCANCEL : IDOK); });
    // Queued only when the first dialog is accepted. Otherwise no file dialog opens, and the
    // unused script would fail the check for pending scripts below.
    if (!c.cancelDialog) AnswerFileName(nullptr);
    Command(ID_FILE_PRINT);
    // Cancelling happens before the job begins, so there is neither a "begin" nor an "end" to
    // match it.
    EXPECT_EQ(view_.calls, std::vector<std::string>{"prepare"});
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
  }
}

TEST_F(PrintCommand, TheBoxOfTheJobShowsEachPageAndItsCancelDropsTheDocumentAndReturnsToTheProgram) {
  // Each case pairs the page on which Cancel is clicked with the calls and the file that must
  // result. "end" is expected even after a cancel, since a job that has begun is always closed.
  struct Case {
    UINT cancelOnPage;  // 0: never
    std::vector<std::string> calls;
    bool written;
  } cases[] = {
      {0, {"prepare direct", "begin", "print 1", "print 2", "end"}, true},
      {1, {"prepare direct", "begin", "print 1", "end"}, false},
      {2, {"prepare direct", "begin", "print 1", "print 2", "end"}, false},  // pressed as the last page was drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cancelOnPage);
    view_.calls.clear();
    // The first case leaves its file behind; without this, the cancelled cases would find it and
    // fail.
    std::filesystem::remove(HostPathFromWindows("iptal.pdf"));
    AnswerFileName("iptal.pdf");
    std::vector<std::string> seen;
    HWND box = nullptr;
    // The hook runs while a page is being drawn, the time at which the job's box is open and can
    // be inspected.
    view_.onPrint = [&] {
      box = ::GetActiveWindow();
      char text[64] = {};
      ::GetDlgItemTextA(box, AFX_IDC_PRINT_PAGENUM, text, sizeof text);
      // After this the size equals the number of the page being drawn, which is what cancelOnPage
      // is compared with; 0 therefore never matches.
      seen.push_back(Caption(box) + ": " + text);
      if (seen.size() == 1) {
        ::GetDlgItemTextA(box, AFX_IDC_PRINT_DOCNAME, text, sizeof text);
        EXPECT_STREQ(text, "Kat planı");
        EXPECT_FALSE(frame_->IsWindowEnabled()) << "the program waits for the job";
      }
      // The click only arrives; the print loop takes it before its next step.
      if (seen.size() == c.cancelOnPage) orv::testing::Click(::GetDlgItem(box, IDCANCEL), POINT{5, 5});
    };
    Command(ID_FILE_PRINT_DIRECT);
    // The hook refers to locals of this loop pass and must not outlive it.
    view_.onPrint = nullptr;
    EXPECT_EQ(view_.calls, c.calls);
    std::vector<std::string> expected = {"Yazdırılıyor: Sayfa 1"};
    // Five calls mean that page 2 was drawn too: prepare, begin, two pages and end.
    if (c.calls.size() > 4) expected.push_back("Yazdırılıyor: Sayfa 2");
    EXPECT_EQ(seen, expected);
    // Nothing half-written is left behind: the finished file or no file at all.
    EXPECT_EQ(Files(), c.written ? std::vector<std::string>{"iptal.pdf"} : std::vector<std::string>{});
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_TRUE(frame_->IsWindowEnabled());
    EXPECT_EQ(::GetActiveWindow(), frame_->m_hWnd);
    EXPECT_TRUE(orv::testing::MessageBoxes().empty()) << "a cancelled job is no failure";
  }
}

TEST_F(PrintCommand, PrintingDirectlyAsksOnlyForTheFileAndKeepsThePrinterChosenBefore) {
  ChooseA3Landscape();
  // Only this script is queued. If a print dialog opened after all, it would meet this script and
  // fail its caption check.
  AnswerFileName("doğrudan.pdf");
  Command(ID_FILE_PRINT_DIRECT);
  const std::vector<std::string> expected = {"prepare direct", "begin", "print 1", "print 2", "end"};
  EXPECT_EQ(view_.calls, expected);
  const std::string pdf = HostPathFromWindows("doğrudan.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  if (FindProgram("pdfinfo").empty()) return MissingTool("poppler-utils are not installed");
  auto info = RunTool({"pdfinfo", pdf});
  ASSERT_TRUE(info);
  EXPECT_NE(info->find("Pages:           2"), std::string::npos) << *info;
  std::smatch size;
  ASSERT_TRUE(std::regex_search(*info, size, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)")));
  EXPECT_NEAR(std::stod(size[1]) * 25.4 / 72, 420.0, 0.05);  // A3 across
  EXPECT_NEAR(std::stod(size[2]) * 25.4 / 72, 297.0, 0.05);
}

TEST_F(PrintCommand, APageRangeChosenInTheDialogPrintsThosePages) {
  // With four pages, the range 2 to 3 leaves out a page at each end, so both limits are put to the
  // test.
  view_.pages = 4;
  ScriptModalDialog([](HWND dialog) {
    Press(dialog, 1058);
    SetDlgItemTextA(dialog, 1152, "2");
    SetDlgItemTextA(dialog, 1153, "3");
    Press(dialog, IDOK);
  });
  AnswerFileName("aralık.pdf");
  Command(ID_FILE_PRINT);
  const std::vector<std::string> expected = {"prepare", "begin", "print 2", "print 3", "end"};
  EXPECT_EQ(view_.calls, expected);
}

TEST_F(PrintCommand, ADocumentThatCannotBeWrittenIsReported) {
  ScriptModalDialog([](HWND dialog) { Press(dialog, IDOK); });
  // The folder is there when the name is chosen and the document starts, and gone before it is finished.
  std::filesystem::create_directory(ProgramPath("gider"));
  AnswerFileName("gider\\plan.pdf");
  // Runs for each page; on the second, the folder is already gone and remove_all simply removes
  // nothing.
  view_.onPrint = [this] { std::filesystem::remove_all(ProgramPath("gider")); };
  // The message box opens inside the command, so its answer has to be arranged first.
  orv::testing::ExpectMessageBox(IDOK, "Belge yazdırılamadı.");
  Command(ID_FILE_PRINT);
  EXPECT_TRUE(Files().empty());
}

}  // namespace
