// Tests of the pen width dialog and the pen files: the grid's picture and colour numbers, a swatch click, the file
// written and read byte for byte, foreign and short files refused, and OK and Cancel.
#include "shell/PenWidthDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/Project.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "resources/shell.h"

namespace orv::testing {
namespace {

// Drives the pen width dialog by scripted clicks and checks three places: the dialog's working
// widths, the global g_penWidths and the raw bytes of pen files. Run queues a script, opens the
// dialog modally and returns its result, and the script works the window while DoModal blocks. A
// click that opens a further dialog needs its answer queued first, through AnswerWidth or
// AnswerFile. The fixture gives g_penWidths a known pattern before a test and puts the former
// widths back afterwards.
std::string FileBytes(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  // The stream buffer iterators neither skip white space nor stop at a NUL, so the string's size
  // is the file's size. A file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutBytes(const std::string& hostPath, const std::string& bytes) {
  // Truncating lets a test write the same name again and again without bytes of a longer earlier
  // file staying at the end.
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class PenWidthDlgTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    kept_ = g_penWidths;
    // The pattern repeats every ten colours: colour 7 gets 0.25 + 0.07 = 0.32 and colour 48 gets
    // 0.33. The expected values in the tests rest on this.
    for (size_t i = 0; i < g_penWidths.size(); ++i) g_penWidths[i] = 0.25 + 0.01 * static_cast<double>(i % 10);
  }
  void TearDown() override {
    g_penWidths = kept_;
    WindowTest::TearDown();
  }
  static void Press(HWND dialog, int id) {
    Click(::GetDlgItem(dialog, id), POINT{4, 4});
    PumpUntilIdle();
  }
  // Valid only while the dialog is open, since the permanent handle map gives the object attached
  // to the window. The cast needs the handle of a CPenWidthDlg.
  static CPenWidthDlg* Dialog(HWND dialog) { return static_cast<CPenWidthDlg*>(CWnd::FromHandlePermanent(dialog)); }
  // The middle of the swatch of a cell, in the grid's client co-ordinates.
  static POINT SwatchMiddle(HWND grid, int row, int column) {
    RECT client;
    ::GetClientRect(grid, &client);
    const int width = client.right / CPenGrid::COLUMNS;
    const int height = client.bottom / CPenGrid::ROWS;
    // A quarter of the way across, because the swatch fills the left half of the cell and the
    // width's text the right. With cells 40 wide and 20 high, row 1, column 2 gives (90, 30).
    return {column * width + width / 4, row * height + height / 2};
  }
  // Runs the dialog with the script; returns its result.
  INT_PTR Run(std::function<void(HWND)> script) {
    // Queued before DoModal, which does not return until the script has closed the dialog.
    ScriptModalDialog(std::move(script));
    CPenWidthDlg dialog(nullptr);
    const INT_PTR result = dialog.DoModal();
    // A script left in the queue means that a dialog the test counted on did not open.
    EXPECT_EQ(PendingModalScripts(), 0u);
    return result;
  }
  // Answers the width question with the text, checking that it showed the width.
  static void AnswerWidth(const char* text, std::string* shown = nullptr) {
    // Captured by value, because this function returns before the question opens. The string
    // behind shown must still live when the script runs.
    ScriptModalDialog([=](HWND input) {
      char current[64] = {};
      ::GetDlgItemTextA(input, IDC_INPUT_EDIT, current, sizeof current);
      if (shown) *shown = current;
      char prompt[64] = {};
      ::GetDlgItemTextA(input, IDC_INPUT_PROMPT, prompt, sizeof prompt);
      EXPECT_STREQ(prompt, "Yeni Kalınlık (mm) :");
      ::SetDlgItemTextA(input, IDC_INPUT_EDIT, text);
      ::SendMessageA(input, WM_COMMAND, IDOK, 0);
    });
  }
  // Answers a file dialog with the name.
  static void AnswerFile(const char* name, std::string* title = nullptr) {
    // Queues the answer only, so it must come before the press that opens the file dialog. The
    // title is read before OK closes the window.
    ScriptModalDialog([=](HWND dialog) {
      if (title) {
        char caption[128] = {};
        ::GetWindowTextA(dialog, caption, sizeof caption);
        *title = caption;
      }
      ::SetDlgItemTextA(dialog, edt1, name);
      ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
  }

  PenWidths kept_{};
};

TEST_F(PenWidthDlgTest, TheGridStandsForTheColourNumbersOfItsTable) {
  // Colour 7 stands in two cells, row 0 column 6 and row 11 column 8. Row 12 lies below the last
  // row and gives -1.
  struct Case {
    int row, column;
    int32_t colour;
  } cases[] = {{0, 0, 1},   {0, 6, 7},    {0, 8, 9},  {1, 0, 18},  {1, 8, 178}, {5, 3, 100},
               {6, 3, 101}, {10, 7, 229}, {11, 0, 0}, {11, 6, 28}, {11, 8, 7}};
  for (const Case& c : cases) EXPECT_EQ(CPenGrid::ColourAt(c.row, c.column), c.colour) << c.row << "," << c.column;
  EXPECT_EQ(CPenGrid::ColourAt(12, 0), -1);
}

TEST_F(PenWidthDlgTest, TheDialogDrawsItsGridOfSwatchesAndWidths) {
  Run([](HWND dialog) {
    char caption[64] = {};
    ::GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Kalem Kalınlıkları (mm)");
    // Lets pending painting finish, so that the picture compared is the complete grid.
    PumpUntilIdle();
    EXPECT_TRUE(WindowMatchesGolden(::GetDlgItem(dialog, IDC_PEN_GRID), "shell/pen-width-grid"));
    Press(dialog, IDCANCEL);
  });
}

TEST_F(PenWidthDlgTest, ASwatchClickAsksTheWidthAndOnlyAPositiveOneIsTaken) {
  struct Case {
    const char* typed;
    // The three refused entries leave colour 7 at its starting 0.32.
    double expected;
  } cases[] = {{"1.5", 1.5}, {"0", 0.32}, {"-2", 0.32}, {"abc", 0.32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // No case expects -1, so a script that ended before reading the width cannot pass.
    double working = -1;
    std::string shown;
    Run([&](HWND dialog) {
      HWND grid = ::GetDlgItem(dialog, IDC_PEN_GRID);
      AnswerWidth(c.typed, &shown);
      Click(grid, SwatchMiddle(grid, 0, 6));  // colour 7
      PumpUntilIdle();
      // The widths are indexed by colour number, not by the cell's place in the grid. It is read
      // before Cancel, while the dialog still exists.
      working = Dialog(dialog)->GetWorkingWidths()[7];
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(shown, "0.32");
    EXPECT_DOUBLE_EQ(working, c.expected);
    EXPECT_DOUBLE_EQ(g_penWidths[7], 0.32) << "Cancel leaves the application's widths";
  }
}

TEST_F(PenWidthDlgTest, ColourSevenEditedInTheFirstOrTheLastRowChangesOneWidth) {
  for (int row : {0, 11}) {
    SCOPED_TRACE(row);
    PenWidths working{};
    Run([&](HWND dialog) {
      HWND grid = ::GetDlgItem(dialog, IDC_PEN_GRID);
      AnswerWidth("3");
      // Both cells stand for colour 7, so either must edit the same entry.
      Click(grid, SwatchMiddle(grid, row, row == 0 ? 6 : 8));
      PumpUntilIdle();
      working = Dialog(dialog)->GetWorkingWidths();
      Press(dialog, IDCANCEL);
    });
    // Cancel left g_penWidths as it was, so it serves as the expected value for every colour but
    // 7.
    for (size_t i = 0; i < working.size(); ++i) EXPECT_DOUBLE_EQ(working[i], i == 7 ? 3.0 : g_penWidths[i]) << i;
  }
}

TEST_F(PenWidthDlgTest, AClickBesideTheSwatchesAsksNothing) {
  // No width question is scripted: one asked would fail the test and end with Cancel, changing nothing.
  PenWidths before{}, after{};
  Run([&](HWND dialog) {
    HWND grid = ::GetDlgItem(dialog, IDC_PEN_GRID);
    POINT text = SwatchMiddle(grid, 2, 2);
    RECT client;
    ::GetClientRect(grid, &client);
    // Half a cell further right moves the point from a quarter to three quarters of the cell: from
    // 10 to 30 in a cell 40 wide.
    text.x += client.right / CPenGrid::COLUMNS / 2;  // the width's half of the cell
    before = Dialog(dialog)->GetWorkingWidths();
    Click(grid, text);
    PumpUntilIdle();
    after = Dialog(dialog)->GetWorkingWidths();
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(after, before);
}

TEST_F(PenWidthDlgTest, OkCopiesTheWorkingWidthsToTheApplicationAndCancelDoesNot) {
  struct Case {
    int button;
    double expected;
  } cases[] = {{IDCANCEL, 0.32}, {IDOK, 2.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Run([&](HWND dialog) {
                HWND grid = ::GetDlgItem(dialog, IDC_PEN_GRID);
                AnswerWidth("2");
                Click(grid, SwatchMiddle(grid, 0, 6));
                PumpUntilIdle();
                Press(dialog, c.button);
              }),
              c.button);
    EXPECT_DOUBLE_EQ(g_penWidths[7], c.expected);
  }
}

TEST_F(PenWidthDlgTest, APenFileIsTheHeaderWithItsNulAndFiveHundredAndOneLittleEndianDoubles) {
  PenWidths widths{};
  // Eighths are exact in binary, so the widths read back can be compared without a tolerance.
  for (size_t i = 0; i < widths.size(); ++i) widths[i] = static_cast<double>(i) / 8.0;
  ASSERT_TRUE(WritePenFile("kalem.klm", widths));
  const std::string bytes = FileBytes(ProgramPath("kalem.klm"));
  // The header is 19 characters and a NUL, and 501 doubles of 8 bytes make 4008.
  ASSERT_EQ(bytes.size(), 20u + 4008u);
  // The explicit length keeps the NUL, at which a plain literal would end.
  EXPECT_EQ(bytes.substr(0, 20), std::string("ORV PEN THICKNESS 1\0", 20));
  // 1 / 8 is 0x3FC0000000000000, lowest byte first.
  EXPECT_EQ(bytes.substr(28, 8), std::string("\0\0\0\0\0\0\xC0\x3F", 8));
  PenWidths read{};
  EXPECT_EQ(ReadPenFile("kalem.klm", read), PenFileResult::Taken);
  EXPECT_EQ(read, widths);
  int files = 0;
  // The count relies on the program folder being empty when the test starts.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(ProgramPath(""))) ++files;
  EXPECT_EQ(files, 1) << "no temporary file stays";
}

TEST_F(PenWidthDlgTest, ForeignShortAndDamagedPenFilesAreRefusedWhole) {
  PenWidths widths{};
  widths.fill(1.0);
  ASSERT_TRUE(WritePenFile("iyi.klm", widths));
  const std::string good = FileBytes(ProgramPath("iyi.klm"));
  std::string nan = good;
  // Overwrites the fourth width, at byte 44, with a quiet NaN, lowest byte first. Header and
  // length stay right, so only a check of the values can refuse this file.
  std::memcpy(&nan[20 + 8 * 3], "\0\0\0\0\0\0\xF8\x7F", 8);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"foreign header", "ORV PEN THICKNESS 2" + good.substr(19)},
               {"no NUL", "ORV PEN THICKNESS 1X" + good.substr(20)},
               {"cut short", good.substr(0, 20 + 8 * 100)},
               {"too long", good + "x"},
               {"header only", good.substr(0, 20)},
               {"not a number", nan}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutBytes(ProgramPath("bozuk.klm"), c.bytes);
    PenWidths read{};
    // Differs from the 1.0 in the files, so even a partly filled array would show.
    read.fill(0.5);
    EXPECT_EQ(ReadPenFile("bozuk.klm", read), PenFileResult::Foreign);
    for (double w : read) ASSERT_EQ(w, 0.5);
  }
  PenWidths read{};
  // A missing file has a result of its own, apart from one that opens but is refused.
  EXPECT_EQ(ReadPenFile("yok.klm", read), PenFileResult::NotOpened);
}

TEST_F(PenWidthDlgTest, SavingAndLoadingThroughTheDialogKeepTheWorkingWidths) {
  std::string saveTitle, loadTitle;
  Run([&](HWND dialog) {
    HWND grid = ::GetDlgItem(dialog, IDC_PEN_GRID);
    AnswerWidth("4.5");
    Click(grid, SwatchMiddle(grid, 1, 1));  // colour 48
    PumpUntilIdle();
    AnswerFile("kayit.klm", &saveTitle);
    Press(dialog, IDC_PEN_SAVE);
    // Cancel after saving shows that the file holds the working widths: the application's colour
    // 48 is still 0.33 when the second dialog opens.
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(saveTitle, "Kalem Kalınlğı Kaydet");
  ASSERT_TRUE(std::filesystem::exists(ProgramPath("kayit.klm")));
  PenWidths loaded{};
  Run([&](HWND dialog) {
    AnswerFile("kayit.klm", &loadTitle);
    Press(dialog, IDC_PEN_LOAD);
    loaded = Dialog(dialog)->GetWorkingWidths();
    Press(dialog, IDOK);
  });
  EXPECT_EQ(loadTitle, "Kalem Kalınlğı Yükle");
  EXPECT_DOUBLE_EQ(loaded[48], 4.5);
  EXPECT_DOUBLE_EQ(g_penWidths[48], 4.5);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(PenWidthDlgTest, AForeignFileLoadedThroughTheDialogIsToldAndChangesNothing) {
  // 4028 bytes is the length of a proper pen file, so the header alone gives it away.
  PutBytes(ProgramPath("yabanci.klm"), std::string(4028, 'x'));
  PenWidths before{};
  PenWidths after{};
  ExpectMessageBox(IDOK, "Dosya Açılamadı.");
  Run([&](HWND dialog) {
    before = Dialog(dialog)->GetWorkingWidths();
    AnswerFile("yabanci.klm");
    Press(dialog, IDC_PEN_LOAD);
    after = Dialog(dialog)->GetWorkingWidths();
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace orv::testing
