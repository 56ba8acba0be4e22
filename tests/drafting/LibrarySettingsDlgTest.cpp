// The library dialog: groups read from the KTP index files, six preview cells scrolled in rows, the chosen element
// turned by its arrow buttons, the sizes turned into scales on "Tamam", and the damaged or missing index files.
#include "drafting/LibrarySettingsDlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "drafting/LibraryBlock.h"
#include "model/ObjectSettings.h"
#include "model/OutputState.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "resources/drafting.h"
#include "tests/drafting/LibraryTestFiles.h"
#include "tests/model/ModelTestWindow.h"

using orv::testing::ElementContents;
using orv::testing::ScriptModalDialog;
using orv::testing::TableContents;

namespace {

// Drives a real modal dialog over index and element files written into the test's folder, then
// checks its cells, its text fields and the settings record it leaves behind. Data goes from
// WriteElement and WriteGroup into the folder, and from Choose into g_objectSettings; the dialog
// that Run opens takes its start from both. Files and settings therefore have to be in place
// before Run. The script ends by clicking IDOK or IDCANCEL, which lets DoModal return. The dialog
// object is looked up from its window handle in the permanent map, so a handle with no attached
// dialog of this class gives null.
CLibrarySettingsDlg* LibrarySettingsDlgTestDialogObject(HWND dialog) {
  return dynamic_cast<CLibrarySettingsDlg*>(CWnd::FromHandlePermanent(dialog));
}

class LibraryDialog : public orv::testing::WindowTest {
 protected:
  // The settings record is made anew, so a choice stored by one test can't reach the next. The
  // "KTP" folder exists even when a test writes nothing into it.
  void SetUp() override {
    WindowTest::SetUp();
    ResetOutputState();
    g_objectSettings = new CObjectSettings;
    std::filesystem::create_directories(ProgramPath("KTP"));
  }
  // A test may swap g_objectSettings for another record, but has to leave one here that can be
  // deleted; LibraryApp's destructor does so by allocating a new one.
  void TearDown() override {
    delete g_objectSettings;
    g_objectSettings = nullptr;
    WindowTest::TearDown();
  }
  // An element whose size in x is `x`, in the "KTP" folder under a lower-case name.
  void WriteElement(const std::string& name, double x, const std::string& title = "Eleman") {
    ElementContents c = TableContents();
    // Only the extent in the file's header changes, while the records still draw a table 2 long. A
    // size of 14 shown by the dialog thus comes from the header and not from the faces and lines.
    c.box[0] = x;
    c.title = title;
    orv::testing::WriteHostFile(ProgramPath("KTP/" + name), orv::testing::ElementFileBytes(c));
  }
  // An index file naming `count` elements e00.ovk, e01.ovk, ... (each written, x size index + 1).
  void WriteGroup(const std::string& file, const std::string& title, int count) {
    std::string text = "[TANIMLAMA]\r\n" + title + "\r\n[ELEMANLAR]\r\n";
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "e%02d.ovk", i);
      text += std::string(name) + "\r\n";
      // Size and title both carry the index: e13.ovk is 14 long and titled "Eleman 13", so either
      // field tells which element the dialog has read.
      WriteElement(name, i + 1, "Eleman " + std::to_string(i));
    }
    // Binary mode keeps the \r\n line ends as they are. The index files written out in the tests
    // below end their lines with a bare \n, so both forms have to be read. The temporary stream
    // closes at the end of the statement, which leaves the file complete for the dialog.
    std::ofstream(ProgramPath("KTP/" + file), std::ios::binary) << text;
  }
  void Choose(const char* element, const char* group) { orv::testing::LibraryApp::Choose(element, group); }
  // Runs the dialog with the script; the dialog's result.
  INT_PTR Run(std::function<void(HWND, CLibrarySettingsDlg&)> script) {
    CLibrarySettingsDlg dialog(nullptr);
    // Registered before DoModal, because that call does not return until the dialog closes. The
    // queue is emptied first, so that messages still waiting from the opening are handled before
    // the script checks anything.
    ScriptModalDialog([&](HWND window) {
      orv::testing::PumpUntilIdle();
      script(window, *LibrarySettingsDlgTestDialogObject(window));
    });
    return dialog.DoModal();
  }
  // Press and release are separate calls, so that a test can let time pass while the button is
  // held. The point is turned into screen co-ordinates for the injected event, and the pump
  // delivers it before the next step.
  static void Press(HWND button, bool down) {
    POINT point = {4, 4};
    ClientToScreen(button, &point);
    orv::platform::InjectMouseButton(orv::testing::MouseButton::Left, down, point);
    orv::testing::PumpUntilIdle();
  }
};

}  // namespace

TEST_F(LibraryDialog, FourteenElementsScrollInRowsOfSixAndEmptyCellsIgnoreClicks) {
  WriteGroup("mobilya.ktp", "Mobilya", 14);
  // The settings name the files in upper case although they are written in lower case; the dialog
  // reports and stores the upper-case form.
  Choose("E01.OVK", "MOBILYA.KTP");
  const INT_PTR result = Run([&](HWND dialog, CLibrarySettingsDlg& d) {
    ASSERT_EQ(d.GetGroups().size(), 1u);
    EXPECT_EQ(d.GetGroups()[0].title, "MOBILYA");
    EXPECT_EQ(d.GetGroups()[0].elementCount, 14);
    EXPECT_EQ(d.GetChosen(), 1);
    EXPECT_TRUE(d.GetCell(1).m_highlighted);
    EXPECT_FALSE(d.GetCell(0).m_highlighted);
    HWND bar = GetDlgItem(dialog, IDC_LIBRARY_SCROLL);
    int low = -1, high = -1;
    GetScrollRange(bar, SB_CTL, &low, &high);
    EXPECT_EQ(low, 0);
    // One scroll position stands for six elements: 0 shows 0 to 5, 1 shows 6 to 11 and 2 shows the
    // last two, 12 and 13.
    EXPECT_EQ(high, 2);
    // A scroll bar control reports to its parent with its own handle in lParam, so the message
    // goes to the dialog. One page down moves from position 0 to 2, and the first element shown is
    // 2 * 6 = 12.
    SendMessageA(dialog, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 2);
    EXPECT_EQ(d.GetFirstShown(), 12);
    ASSERT_NE(d.GetCell(0).GetElement(), nullptr);
    EXPECT_STREQ(d.GetCell(0).GetElement()->m_fileName, "E12.OVK");
    EXPECT_STREQ(d.GetCell(1).GetElement()->m_fileName, "E13.OVK");
    for (int i = 2; i < 6; ++i) EXPECT_EQ(d.GetCell(i).GetElement(), nullptr) << i;
    // The choice is still element 1, which is scrolled out of view, so no cell may carry the
    // highlight.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(d.GetCell(i).m_highlighted) << i;
    // Cell 3 would be element 12 + 3 = 15, past the last index 13, so the click must leave the
    // choice at 1.
    orv::testing::Click(GetDlgItem(dialog, IDC_LIBRARY_CELL_FIRST + 3), POINT{5, 5});
    orv::testing::PumpUntilIdle();
    EXPECT_EQ(d.GetChosen(), 1);
    // Cell 1 now stands for element 12 + 1 = 13: a click counts from the first element shown, not
    // from the start of the group.
    orv::testing::Click(GetDlgItem(dialog, IDC_LIBRARY_CELL_FIRST + 1), POINT{5, 5});
    orv::testing::PumpUntilIdle();
    EXPECT_EQ(d.GetChosen(), 13);
    EXPECT_TRUE(d.GetCell(1).m_highlighted);
    char text[64];
    GetDlgItemTextA(dialog, IDC_LIBRARY_OWN_X, text, sizeof text);
    EXPECT_EQ(std::atof(text), 14);
    GetDlgItemTextA(dialog, IDC_LIBRARY_TITLE, text, sizeof text);
    EXPECT_STREQ(text, "Eleman 13");
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(g_objectSettings->m_library.m_elementFile, "E13.OVK");
  EXPECT_STREQ(g_objectSettings->m_library.m_groupFile, "MOBILYA.KTP");
  // The size field was not touched, so it still holds the element's own 14, and 14 / 14 gives
  // scale 1.
  EXPECT_EQ(g_objectSettings->m_library.m_scaleX, 1);
}

TEST_F(LibraryDialog, HoldingAnArrowTurnsTheChosenElementFiveDegreesATick) {
  WriteGroup("mobilya.ktp", "Mobilya", 2);
  Choose("E00.OVK", "MOBILYA.KTP");
  Run([&](HWND dialog, CLibrarySettingsDlg& d) {
    // Camera and segments are copied, so turning the view later can't change the values compared
    // against.
    const CameraRecord before = d.GetChosenCell().m_camera;
    const std::vector<Segment2D> picture = d.GetChosenCell().m_segments;
    ASSERT_FALSE(picture.empty());
    HWND left = GetDlgItem(dialog, IDC_LIBRARY_LEFT);
    Press(left, true);
    // Ten ticks of 100 ms with the button held, at 5 degrees each, make the 50 degrees expected
    // below.
    for (int tick = 0; tick < 10; ++tick) orv::testing::AdvanceTimeAndPump(100);
    Press(left, false);
    const CameraRecord after = d.GetChosenCell().m_camera;
    // The azimuth is kept within a turn: the change is counted modulo 360 degrees.
    const double turned = std::remainder((after.azimuth - before.azimuth) * 180 / M_PI, 360.0);
    EXPECT_NEAR(turned, 50, 1e-6);
    EXPECT_NEAR(after.polar, before.polar, 1e-12);
    EXPECT_FALSE(d.GetChosenCell().m_refit);
    // Released: the view stays.
    orv::testing::AdvanceTimeAndPump(500);
    EXPECT_EQ(d.GetChosenCell().m_camera.azimuth, after.azimuth);
    // Up past the top flips the view over: the polar angle comes back into 0 ... pi, the azimuth moves by pi.
    HWND up = GetDlgItem(dialog, IDC_LIBRARY_UP);
    Press(up, true);
    // Forty ticks of 5 degrees are 200 degrees, more than the 180 the polar angle spans, so the
    // view passes a pole wherever it started. The small tolerances in the checks below allow for
    // rounding in the summed steps.
    for (int tick = 0; tick < 40; ++tick) orv::testing::AdvanceTimeAndPump(100);
    Press(up, false);
    const CameraRecord flipped = d.GetChosenCell().m_camera;
    EXPECT_GE(flipped.polar, -1e-7);
    EXPECT_LE(flipped.polar, M_PI + 1e-6);
    EXPECT_GE(flipped.azimuth, -1e-7);
    EXPECT_LE(flipped.azimuth, 2 * M_PI + 1e-6);
    orv::testing::Click(GetDlgItem(dialog, IDCANCEL), POINT{4, 4});
  });
}

TEST_F(LibraryDialog, SizesBecomeScalesOfTheElementsOwnSize) {
  WriteGroup("mobilya.ktp", "Mobilya", 2);  // e00 is 1 long, e01 2
  // The element's least and greatest x are both 0, so a size typed for x has nothing to be divided
  // by.
  WriteElement("duz.ovk", 0);
  std::ofstream(ProgramPath("KTP/duz.ktp"), std::ios::binary) << "[TANIMLAMA]\nDuz\n[ELEMANLAR]\nduz.ovk\n";
  Choose("E01.OVK", "MOBILYA.KTP");
  g_objectSettings->m_library.m_scaleX = 3;
  g_objectSettings->m_library.m_elevation = 0.25;
  Run([&](HWND dialog, CLibrarySettingsDlg&) {
    char text[64];
    GetDlgItemTextA(dialog, IDC_LIBRARY_SIZE_X, text, sizeof text);
    EXPECT_EQ(std::atof(text), 6);  // the settings' scale times the own size
    GetDlgItemTextA(dialog, IDC_LIBRARY_ELEVATION, text, sizeof text);
    EXPECT_EQ(std::atof(text), 0.25);
    // Own sizes of e01 are 2 by 1 by 0.8. Typing 4 for x gives 4 / 2 = 2 and 3 for y gives 3 / 1 =
    // 3; z is left alone and keeps scale 1. The negative angle has to come through with its sign.
    SetDlgItemTextA(dialog, IDC_LIBRARY_SIZE_X, "4");
    SetDlgItemTextA(dialog, IDC_LIBRARY_SIZE_Y, "3");
    SetDlgItemTextA(dialog, IDC_LIBRARY_ANGLE, "-30");
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  });
  const CLibrarySettings& s = g_objectSettings->m_library;
  EXPECT_EQ(s.m_scaleX, 2);
  EXPECT_EQ(s.m_scaleY, 3);
  EXPECT_EQ(s.m_scaleZ, 1);
  EXPECT_EQ(s.m_angle, -30);
  EXPECT_EQ(s.m_elevation, 0.25);

  // An element of no size in x gives scale 0.
  Choose("DUZ.OVK", "DUZ.KTP");
  Run([&](HWND dialog, CLibrarySettingsDlg& d) {
    EXPECT_EQ(d.GetGroups()[static_cast<size_t>(d.GetCurrentGroup())].fileName, "DUZ.KTP");
    SetDlgItemTextA(dialog, IDC_LIBRARY_SIZE_X, "4");
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  });
  EXPECT_EQ(g_objectSettings->m_library.m_scaleX, 0);
  EXPECT_STREQ(g_objectSettings->m_library.m_elementFile, "DUZ.OVK");
}

TEST_F(LibraryDialog, AMissingSettingsElementChoosesTheGroupsFirstAndAnotherGroupStartsAtItsFirst) {
  WriteGroup("mobilya.ktp", "Mobilya", 3);
  // The names stand on one line with a blank between them, and out of numeric order: the reader
  // splits at the blank, and the cells follow the file's order.
  std::ofstream(ProgramPath("KTP/ikinci.ktp"), std::ios::binary)
      << "[TANIMLAMA]\nBanyo\n[ELEMANLAR]\ne02.ovk e01.ovk\n";
  // No file of this name exists, so the dialog falls back to element 0 of the named group.
  Choose("YOK.OVK", "MOBILYA.KTP");
  Run([&](HWND dialog, CLibrarySettingsDlg& d) {
    EXPECT_EQ(d.GetChosen(), 0);
    EXPECT_TRUE(d.GetCell(0).m_highlighted);
    ASSERT_NE(d.GetChosenCell().GetElement(), nullptr);
    EXPECT_STREQ(d.GetChosenCell().GetElement()->m_fileName, "E00.OVK");
    HWND list = GetDlgItem(dialog, IDC_LIBRARY_GROUPS);
    const LRESULT banyo =
        SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BANYO"));
    ASSERT_NE(banyo, LB_ERR);
    // LB_SETCURSEL moves the selection without notifying the parent, so the LBN_SELCHANGE that a
    // user's click would cause is sent by hand.
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(banyo), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_LIBRARY_GROUPS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(d.GetGroups()[static_cast<size_t>(d.GetCurrentGroup())].title, "BANYO");
    EXPECT_STREQ(d.GetChosenCell().GetElement()->m_fileName, "E02.OVK");
    EXPECT_STREQ(d.GetCell(1).GetElement()->m_fileName, "E01.OVK");
    EXPECT_EQ(d.GetCell(2).GetElement(), nullptr);
    orv::testing::Click(GetDlgItem(dialog, IDCANCEL), POINT{4, 4});
  });
  // Cancel writes nothing back: neither the fallback to E00 nor the change of group reaches the
  // settings, even though the stored name matches no file.
  EXPECT_STREQ(g_objectSettings->m_library.m_elementFile, "YOK.OVK");
}

TEST_F(LibraryDialog, WithoutIndexFilesTheDialogSaysSoAndTamamCancels) {
  // Announced before the dialog runs, as the box comes up while Run is still inside DoModal.
  orv::testing::ExpectMessageBox(IDOK, "Dosya problemi...(KTP)");
  const INT_PTR result = Run([&](HWND dialog, CLibrarySettingsDlg& d) {
    EXPECT_TRUE(d.GetGroups().empty());
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_LIBRARY_GROUPS, LB_GETCOUNT, 0, 0), 0);
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  });
  // With no element to choose, IDOK ends the dialog with IDCANCEL, so a caller does not take the
  // settings as newly chosen. The element file keeps the name a new settings record starts with.
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_STREQ(g_objectSettings->m_library.m_elementFile, "3DDOL3.OVK");
}

// LoadKtpIndex is called directly, without a dialog. The first file has a wrong title heading and
// the second a wrong element heading; each brings its own message, and both keep their place in
// the list under a blank title. The third is well formed, but its name of 300 letters is cut to
// 127 and put in upper case.
TEST_F(LibraryDialog, DamagedIndexFilesAreNamedAndLongNamesCut) {
  std::ofstream(ProgramPath("KTP/a.ktp"), std::ios::binary) << "[TANIM]\nBaşlık\n[ELEMANLAR]\nx.ovk\n";
  std::ofstream(ProgramPath("KTP/b.ktp"), std::ios::binary) << "[TANIMLAMA]\nBaşlık\n[ELEMAN]\nx.ovk\n";
  std::ofstream(ProgramPath("KTP/c.ktp"), std::ios::binary) << "[TANIMLAMA]\nUzun\n[ELEMANLAR]\n"
                                                            << std::string(300, 'q') << "\n";
  orv::testing::ExpectMessageBox(IDOK, "Dosya problemi...(TANIMLAMA)");
  orv::testing::ExpectMessageBox(IDOK, "Dosya problemi...(ELEMANLAR)");
  const std::vector<CKtpGroup> groups = LoadKtpIndex();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].title, "           ");
  EXPECT_EQ(groups[0].elementCount, -1);
  EXPECT_EQ(groups[1].title, "           ");
  EXPECT_EQ(groups[2].title, "UZUN");
  ASSERT_EQ(groups[2].elementCount, 1);
  EXPECT_EQ(groups[2].elementNames[0], std::string(127, 'Q'));
}

TEST_F(LibraryDialog, ThePreviewCellMatchesItsGoldenImage) {
  orv::testing::WriteHostFile(ProgramPath("KTP/dolap.ovk"),
                              orv::testing::ElementFileBytes(orv::testing::BoxContents(1.2, 0.6, 2)));
  std::ofstream(ProgramPath("KTP/mobilya.ktp"), std::ios::binary) << "[TANIMLAMA]\nMobilya\n[ELEMANLAR]\ndolap.ovk\n";
  Choose("DOLAP.OVK", "MOBILYA.KTP");
  g_objectSettings->m_library.m_color = 1;
  Run([&](HWND dialog, CLibrarySettingsDlg&) {
    // Lets timers run and waiting paint messages finish, so that the captured window holds its
    // settled picture.
    orv::testing::AdvanceTimeAndPump(200);
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(GetDlgItem(dialog, IDC_LIBRARY_CHOSEN), "drafting/library-preview"));
    orv::testing::Click(GetDlgItem(dialog, IDCANCEL), POINT{4, 4});
  });
}

// What the object edit command does for a picked block: its defaults into the settings, the dialog, and the
// settings back into the block after "Tamam".
TEST_F(LibraryDialog, EditingABlockThroughItsDefaults) {
  WriteGroup("mobilya.ktp", "Mobilya", 2);
  // Its constructor deletes the fixture's settings record, so Choose has to come after it; an
  // earlier choice would be lost. Declared before the window and the block, it is also destroyed
  // after them.
  orv::testing::LibraryApp library(ProgramFolder());
  Choose("E01.OVK", "MOBILYA.KTP");
  orv::testing::ModelTestWindow window;
  CLibraryBlock block(&window);
  ASSERT_NE(block.GetElement(), nullptr);
  EXPECT_EQ(block.GetElement()->m_maxX, 2);
  block.StoreDefaults();
  Run([&](HWND dialog, CLibrarySettingsDlg&) {
    SetDlgItemTextA(dialog, IDC_LIBRARY_SIZE_X, "5");
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  });
  // The dialog stored 5 / 2 = 2.5. Loading it also rescales the block's element, whose greatest x
  // goes from 2 to 2 * 2.5 = 5.
  block.LoadDefaults();
  EXPECT_EQ(block.m_scaleX, 2.5);
  EXPECT_EQ(block.GetElement()->m_maxX, 5);
}
