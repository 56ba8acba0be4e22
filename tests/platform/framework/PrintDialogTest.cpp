// The print dialogs: the default printer without a dialog, printer set-up of paper and orientation, the print
// range, and the printers a source adds.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"

namespace {

using orv::testing::ScriptModalDialog;

// Tests the print dialogs by themselves, with no view and no print job. A CPrintDialog is filled
// either from the default printer or by a script acting as the user, and its accessors then tell
// what was chosen. Scripts are queued before DoModal, which runs them while the dialog is open.
// The printer source outlives a single test, so TearDown sets it back each time.
class PrintDialogTest : public orv::testing::WindowTest {
 protected:
  void TearDown() override {
    // The default source again: tests after this one see the system's queues.
    orv::platform::SetPrinterSource(orv::platform::CupsPrinters);
    WindowTest::TearDown();
  }
  static void Press(HWND dialog, int id) {
    orv::testing::Click(GetDlgItem(dialog, id), POINT{5, 5});
    orv::testing::PumpUntilIdle();
  }
};

TEST_F(PrintDialogTest, TheDefaultPrinterIsPrintingToAPdfFileUnlessASourceNamesOthers) {
  CPrintDialog dialog(FALSE);
  ASSERT_TRUE(dialog.GetDefaults());
  EXPECT_STREQ(dialog.GetDeviceName(), "PDF dosyasına yazdır");
  EXPECT_STREQ(dialog.GetDriverName(), "PDF");
  EXPECT_STREQ(dialog.GetPortName(), "FILE:");
  ASSERT_NE(dialog.GetDevMode(), nullptr);
  EXPECT_EQ(dialog.GetDevMode()->dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(dialog.GetDevMode()->dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_FALSE(dialog.GetDefaults()) << "records already there are not overwritten";

  orv::platform::SetPrinterSource([] {
    return std::vector<orv::platform::PrinterDescription>{{"Ofis yazıcısı", "CUPS", "ofis"}};
  });
  // A new dialog is needed, because the first one already holds its records and refuses to fetch
  // defaults again.
  CPrintDialog other(FALSE);
  ASSERT_TRUE(other.GetDefaults());
  EXPECT_STREQ(other.GetDeviceName(), "Ofis yazıcısı");
}

TEST_F(PrintDialogTest, PrinterSetUpChangesPaperAndOrientation) {
  CPrintDialog dialog(TRUE);
  ScriptModalDialog([&](HWND hWnd) {
    char caption[32];
    GetWindowTextA(hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Yazıcı Ayarları");
    SendDlgItemMessageA(hWnd, 1137, CB_SETCURSEL, 1, 0);  // A3
    Press(hWnd, 1057);
    Press(hWnd, IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_NE(dialog.GetDevMode(), nullptr);
  EXPECT_EQ(dialog.GetDevMode()->dmPaperSize, DMPAPER_A3);
  // The width is in tenths of a millimetre, so 2970 is 297 mm. It stays that of the upright sheet;
  // the orientation alone says that the paper lies across.
  EXPECT_EQ(dialog.GetDevMode()->dmPaperWidth, 2970);
  EXPECT_EQ(dialog.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_STREQ(dialog.GetDeviceName(), "PDF dosyasına yazdır");
}

TEST_F(PrintDialogTest, ThePrintDialogTakesARangeAndCopiesAndRefusesABadRange) {
  CPrintDialog dialog(FALSE, PD_ALLPAGES);
  // These limits are what the typed range is checked against.
  dialog.m_pd.nMinPage = 1;
  dialog.m_pd.nMaxPage = 5;
  ScriptModalDialog([&](HWND hWnd) {
    Press(hWnd, 1058);
    SetDlgItemTextA(hWnd, 1152, "2");
    SetDlgItemTextA(hWnd, 1153, "9");
    // The box opens while the next press is being handled, so its answer must be queued before it.
    orv::testing::ExpectMessageBox(IDOK, "Sayfa aralığı 1 ile 5");
    Press(hWnd, IDOK);
    // A refused range leaves the dialog open, and the same script goes on to correct it: 9 lies
    // above the limit of 5, while 4 is within it.
    EXPECT_FALSE(orv::platform::IsDialogEnded(hWnd));
    SetDlgItemTextA(hWnd, 1153, "4");
    SetDlgItemTextA(hWnd, 1154, "3");
    Press(hWnd, IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The dialog started with all pages selected, so this shows that the user's choice replaced the
  // initial flag.
  EXPECT_TRUE(dialog.PrintRange());
  EXPECT_EQ(dialog.GetFromPage(), 2);
  EXPECT_EQ(dialog.GetToPage(), 4);
  EXPECT_EQ(dialog.GetCopies(), 3);
}

}  // namespace
