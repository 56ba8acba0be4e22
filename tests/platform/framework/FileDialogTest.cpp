// The open and save dialogs over a real folder: listing by type, going into folders, the hook's notifications, the
// chosen path, the questions the flags ask for, a child template below the standard controls, and a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"

namespace {

using orv::testing::ScriptModalDialog;

// Pairs of shown text and pattern, each part closed by a bar. ChooseType counts the pairs from 0,
// so 0, 1 and 2 pick *.prj, *.bak and *.*, while m_ofn.nFilterIndex counts from 1 and reads 1 for
// the first pair.
const char kProjectFilter[] = "Proje Dosyaları (*.prj)|*.prj|Yedek Dosyaları (*.bak)|*.bak|Tüm Dosyalar (*.*)|*.*|";

// A file dialog that writes down what its hook was told.
class CWatchingFileDialog : public CFileDialog {
 public:
  using CFileDialog::CFileDialog;
  // One entry per hook call, in call order, so a test can compare the whole sequence at once.
  std::vector<std::string> events;
  // GetPathName as it stood at each selection change, which shows that the path is already up to
  // date when the hook is told.
  std::vector<std::string> selectedPaths;
  int initialised = 0;
  // What OnFileNameOK answers: TRUE keeps the dialog open, FALSE lets it close with the name. A
  // script may change it while the dialog is up.
  BOOL refuseName = FALSE;

  BOOL OnInitDialog() override {
    ++initialised;
    return CFileDialog::OnInitDialog();
  }
  void OnInitDone() override { events.push_back("init"); }
  void OnFolderChange() override { events.push_back("folder " + std::string(GetFolderPath())); }
  void OnFileNameChange() override {
    events.push_back("selection");
    selectedPaths.push_back(std::string(GetPathName()));
  }
  void OnTypeChange() override { events.push_back("type"); }
  // The call is logged before the answer is given, so a refused name leaves an "ok" in events too.
  BOOL OnFileNameOK() override {
    events.push_back("ok");
    return refuseName;
  }
};

class FileDialogTest : public orv::testing::WindowTest {
 protected:
  // Builds the folder that the tests open: three projects, a text and a backup at the top, and one
  // project inside Yedek. Each file type therefore gives a different list, and Yedek holds a name
  // that appears nowhere else.
  void SetUp() override {
    WindowTest::SetUp();
    namespace fs = std::filesystem;
    // Names on the disk are UTF-8, whatever the program's code page.
    const fs::path root = fs::path(ProgramPath("Proje"));
    // Makes the missing parent as well. The folder must exist before the loop writes
    // Yedek/eski.prj, because a file stream creates no folders.
    fs::create_directories(root / "Yedek");
    fs::create_directories(root / fs::path(u8"Çizimler"));
    for (const char8_t* name :
         {u8"a.prj", u8"b.prj", u8"Kat planı.prj", u8"notlar.txt", u8"a.bak", u8"Yedek/eski.prj"}) {
      // The unnamed stream closes at the end of the statement, so each file is complete before a
      // dialog lists the folder.
      std::ofstream(root / fs::path(name)) << "x";
    }
    // Kept in the Windows form, because the dialog takes and returns paths with backslashes. Tests
    // append "\\name" to it.
    folder_ = WindowsPathFromHost(ProgramPath("Proje"));
  }
  // Reads the list box from top to bottom, so comparing the result checks the order as well as the
  // names. Folders come back in square brackets, as they are shown.
  static std::vector<std::string> ListedNames(HWND dialog) {
    std::vector<std::string> names;
    HWND list = GetDlgItem(dialog, lst1);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[MAX_PATH] = {};
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      names.push_back(text);
    }
    return names;
  }
  // Finds the row by its whole text, brackets included, and returns the middle of its rectangle in
  // the list box's client co-ordinates, which is the window the click helpers aim at. Starting
  // from -1 searches the list from its first row.
  static POINT ItemCentre(HWND dialog, const std::string& shown) {
    HWND list = GetDlgItem(dialog, lst1);
    const LRESULT at =
        SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(shown.c_str()));
    // LB_FINDSTRINGEXACT answers LB_ERR, -1, when no row has the text; the failure then names the
    // row that was wanted.
    EXPECT_GE(at, 0) << shown;
    RECT r{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Clicks with the mouse rather than setting the selection by message, so the list box sends its
  // own notifications and the hook is told as it would be for a user.
  static void ClickItem(HWND dialog, const std::string& shown) {
    orv::testing::Click(GetDlgItem(dialog, lst1), ItemCentre(dialog, shown));
    orv::testing::PumpUntilIdle();
  }
  static void DoubleClickItem(HWND dialog, const std::string& shown) {
    orv::testing::DoubleClick(GetDlgItem(dialog, lst1), ItemCentre(dialog, shown));
    orv::testing::PumpUntilIdle();
  }
  // Clicks just inside the control's corner and handles what follows, so the caller can check the
  // outcome on its next line.
  static void Press(HWND dialog, int id) {
    orv::testing::Click(GetDlgItem(dialog, id), POINT{5, 5});
    orv::testing::PumpUntilIdle();
  }
  // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE that a
  // user's choice would cause is sent by hand. Without it the list would keep the old type.
  static void ChooseType(HWND dialog, int index) {
    SendDlgItemMessageA(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, cmb1)));
    orv::testing::PumpUntilIdle();
  }
  std::string folder_;
};

TEST_F(FileDialogTest, ListsTheFolderByTypeGoesIntoASubFolderTellsTheHookAndReturnsThePath) {
  CWatchingFileDialog dialog(TRUE, "prj", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                             kProjectFilter);
  // Only a pointer is stored, so folder_ must stay unchanged until DoModal has returned.
  dialog.m_ofn.lpstrInitialDir = folder_.c_str();
  // The script has to be set before DoModal, which does not return until the dialog ends; the
  // script then runs against the open dialog.
  ScriptModalDialog([&](HWND hWnd) {
    char caption[32];
    GetWindowTextA(hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Aç");
    EXPECT_EQ(dialog.initialised, 1);
    // The object's own window is a child of the dialog on the screen. The standard controls belong
    // to hWnd, so the helpers are given hWnd and not the object's handle.
    EXPECT_EQ(GetParent(dialog.GetSafeHwnd()), hWnd);
    // Folders come first, then files, sorted without regard to case: by bytes "Kat planı.prj"
    // would stand before "a.prj".
    EXPECT_EQ(ListedNames(hWnd),
              (std::vector<std::string>{"[..]", "[Çizimler]", "[Yedek]", "a.prj", "b.prj", "Kat planı.prj"}));
    // OFN_HIDEREADONLY hides the read-only box but leaves the control in place.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hWnd, chx1)));

    ChooseType(hWnd, 2);
    EXPECT_EQ(ListedNames(hWnd), (std::vector<std::string>{"[..]", "[Çizimler]", "[Yedek]", "a.bak", "a.prj", "b.prj",
                                                           "Kat planı.prj", "notlar.txt"}));
    ChooseType(hWnd, 1);
    EXPECT_EQ(ListedNames(hWnd), (std::vector<std::string>{"[..]", "[Çizimler]", "[Yedek]", "a.bak"}));
    // Back to *.prj, so that Yedek lists its project by that type and nFilterIndex ends as 1.
    ChooseType(hWnd, 0);

    DoubleClickItem(hWnd, "[Yedek]");
    EXPECT_EQ(ListedNames(hWnd), (std::vector<std::string>{"[..]", "eski.prj"}));
    EXPECT_EQ(std::string(dialog.GetFolderPath()), folder_ + "\\Yedek");
    // The folder box shows the way down as the disk has it, from "/", with no drive.
    HWND folders = GetDlgItem(hWnd, cmb2);
    const int levels = static_cast<int>(SendMessageA(folders, CB_GETCOUNT, 0, 0));
    // The checks below need three levels at least: the root, Proje and Yedek. Those between depend
    // on where the program folder lies, so only the first and the last two are compared by name.
    ASSERT_GE(levels, 3);
    for (int i = 0; i < levels; ++i) {
      char level[MAX_PATH] = {};
      SendMessageA(folders, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(level));
      if (i == 0) {
        EXPECT_STREQ(level, "/");
      } else if (i == levels - 2) {
        EXPECT_STREQ(level, "Proje");
      } else if (i == levels - 1) {
        EXPECT_STREQ(level, "Yedek");
      }
      EXPECT_EQ(std::string(level).find(':'), std::string::npos) << level;
    }

    ClickItem(hWnd, "eski.prj");
    char name[64];
    GetDlgItemTextA(hWnd, edt1, name, sizeof name);
    EXPECT_STREQ(name, "eski.prj");
    Press(hWnd, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);

  const std::string chosen = folder_ + "\\Yedek\\eski.prj";
  EXPECT_EQ(std::string(dialog.GetPathName()), chosen);
  EXPECT_EQ(HostPathFromWindows(dialog.GetPathName()), ProgramPath("Proje/Yedek/eski.prj"));
  EXPECT_STREQ(dialog.GetFileName(), "eski.prj");
  EXPECT_STREQ(dialog.GetFileExt(), "prj");
  EXPECT_STREQ(dialog.GetFileTitle(), "eski");
  EXPECT_EQ(dialog.m_ofn.nFilterIndex, 1u);
  // The first click of the double click already selects "[Yedek]", so the folder's own path is
  // recorded before the file's.
  EXPECT_EQ(dialog.selectedPaths, (std::vector<std::string>{folder_ + "\\Yedek", chosen}));
  // The three "type" entries are the choices 2, 1 and 0. Changing the type lists the folder again
  // without a "folder" notice; that comes at the start and on entering Yedek.
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "folder " + folder_, "type", "type", "type", "selection",
                                                     "folder " + folder_ + "\\Yedek", "selection", "ok"}));
}

TEST_F(FileDialogTest, TheSaveDialogAsksBeforeOverwritingAndAddsTheDefaultExtension) {
  // The proposed name "a" has no extension. With the default "prj" it becomes a.prj, which SetUp
  // has put on the disk, so the overwrite question must come.
  CWatchingFileDialog dialog(FALSE, "prj", "a", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                             kProjectFilter);
  dialog.m_ofn.lpstrInitialDir = folder_.c_str();
  ScriptModalDialog([&](HWND hWnd) {
    char caption[32];
    GetWindowTextA(hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Farklı Kaydet");
    // The answer is arranged before the press, because the question is asked while the press is
    // still being handled. IDNO leaves the dialog open, so the same press can be repeated with
    // IDYES.
    orv::testing::ExpectMessageBox(IDNO, "a.prj zaten var.");
    Press(hWnd, IDOK);
    EXPECT_FALSE(orv::platform::IsDialogEnded(hWnd));
    orv::testing::ExpectMessageBox(IDYES, "Değiştirmek istiyor musunuz?");
    Press(hWnd, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::string(dialog.GetPathName()), folder_ + "\\a.prj");
  ASSERT_EQ(orv::testing::MessageBoxes().size(), 2u);
  EXPECT_STREQ(orv::testing::MessageBoxes()[0].caption.c_str(), "Farklı Kaydet");

  // A second dialog in the same test: the count of message boxes runs on, so it must still be 2
  // after a name that does not exist yet.
  CWatchingFileDialog fresh(FALSE, "prj", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kProjectFilter);
  fresh.m_ofn.lpstrInitialDir = folder_.c_str();
  ScriptModalDialog([&](HWND hWnd) {
    SetDlgItemTextA(hWnd, edt1, "Yeni proje");
    Press(hWnd, IDOK);
  });
  EXPECT_EQ(fresh.DoModal(), IDOK);
  EXPECT_EQ(std::string(fresh.GetPathName()), folder_ + "\\Yeni proje.prj");
  EXPECT_EQ(orv::testing::MessageBoxes().size(), 2u) << "a new name asks nothing";
}

TEST_F(FileDialogTest, AMissingFileOrFolderIsReportedAndTheDialogStaysOpen) {
  struct Case {
    DWORD flags;
    const char* typed;
    const char* message;
  };
  // Each case sets one flag alone: the first names a missing file in an existing folder, the
  // second a file in a missing folder.
  const Case cases[] = {
      {OFN_FILEMUSTEXIST, "yok.prj", "yok.prj\nDosya bulunamadı."},
      {OFN_PATHMUSTEXIST, "Olmayan\\yeni.prj", "Yol bulunamadı."},
  };
  for (const Case& c : cases) {
    CFileDialog dialog(TRUE, "prj", nullptr, c.flags | OFN_HIDEREADONLY, kProjectFilter);
    dialog.m_ofn.lpstrInitialDir = folder_.c_str();
    ScriptModalDialog([&](HWND hWnd) {
      SetDlgItemTextA(hWnd, edt1, c.typed);
      orv::testing::ExpectMessageBox(IDOK, c.message);
      Press(hWnd, IDOK);
      EXPECT_FALSE(orv::platform::IsDialogEnded(hWnd)) << c.typed;
      // The refused name leaves the dialog running, so it has to be cancelled for DoModal to
      // return.
      Press(hWnd, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Zero tells a user's cancel from a dialog that failed, since DoModal answers IDCANCEL for
    // both.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
  }
}

TEST_F(FileDialogTest, TypedFoldersAndPatternsNavigateAndFilterAndTheHookCanRefuseAName) {
  CWatchingFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kProjectFilter);
  dialog.m_ofn.lpstrInitialDir = folder_.c_str();
  dialog.refuseName = TRUE;
  ScriptModalDialog([&](HWND hWnd) {
    // A typed pattern filters the list in place of the chosen type; no entry of kProjectFilter
    // would show notlar.txt alone.
    SetDlgItemTextA(hWnd, edt1, "*.txt");
    Press(hWnd, IDOK);
    EXPECT_EQ(ListedNames(hWnd), (std::vector<std::string>{"[..]", "[Çizimler]", "[Yedek]", "notlar.txt"}));
    SetDlgItemTextA(hWnd, edt1, "Çizimler");
    Press(hWnd, IDOK);
    EXPECT_EQ(std::string(dialog.GetFolderPath()), folder_ + "\\Çizimler");
    // This button goes up one level, from Çizimler back to the starting folder.
    Press(hWnd, psh1);
    EXPECT_EQ(std::string(dialog.GetFolderPath()), folder_);
    SetDlgItemTextA(hWnd, edt1, "b.prj");
    Press(hWnd, IDOK);
    EXPECT_FALSE(orv::platform::IsDialogEnded(hWnd)) << "the hook refused";
    // The refused name is still in the edit box, so a second press is enough.
    dialog.refuseName = FALSE;
    Press(hWnd, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_STREQ(dialog.GetFileName(), "b.prj");
}

// A dialog as the program's preview dialog builds it: a child template under the standard controls, grown by half
// its height in its initialisation.
class CChildTemplateDialog : public CFileDialog {
 public:
  // OFN_ENABLETEMPLATEHANDLE makes hInstance mean a dialog template in memory instead of a module.
  // The items are added before Get() is called, and the template is a member so that it lives as
  // long as the dialog.
  CChildTemplateDialog()
      : CFileDialog(TRUE, "prj", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kProjectFilter),
        template_(WS_CHILD, 0, 0, 0, 190, 60, "") {
    template_.Item("Button", "&Önizleme", 10000, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 5, 5, 80, 10);
    template_.Item("Static", "", 10010, SS_BLACKFRAME | WS_VISIBLE, 5, 20, 180, 35);
    m_ofn.Flags |= OFN_ENABLETEMPLATEHANDLE;
    m_ofn.hInstance = reinterpret_cast<HINSTANCE>(const_cast<DLGTEMPLATE*>(template_.Get()));
  }
  // Grows the outer dialog and its list by the same amount, then shifts the controls beneath and
  // the child itself. With a height of 300, grownBy is 150 and the dialog becomes 450 high.
  BOOL OnInitDialog() override {
    CWnd* parent = GetParent();
    CRect r;
    parent->GetWindowRect(&r);
    grownBy = r.Height() / 2;
    parent->SetWindowPos(nullptr, 0, 0, r.Width(), r.Height() + grownBy, SWP_NOMOVE | SWP_NOZORDER);
    CRect list;
    parent->GetDlgItem(1120)->GetWindowRect(&list);
    parent->ScreenToClient(&list);
    parent->GetDlgItem(1120)->SetWindowPos(nullptr, 0, 0, list.Width(), list.Height() + grownBy,
                                           SWP_NOMOVE | SWP_NOZORDER);
    for (int id : {1089, 1090, 1152, 1136, IDOK, IDCANCEL}) MoveDown(parent->GetDlgItem(id)->GetSafeHwnd());
    MoveDown(m_hWnd);
    return CFileDialog::OnInitDialog();
  }
  // GetWindowRect gives screen co-ordinates but a child is placed in its parent's, hence the
  // conversion. A top of 200 with grownBy 150 becomes 350. It relies on grownBy being set first.
  void MoveDown(HWND window) const {
    RECT r;
    ::GetWindowRect(window, &r);
    POINT p{r.left, r.top};
    ::ScreenToClient(::GetParent(window), &p);
    ::SetWindowPos(window, nullptr, p.x, p.y + grownBy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  int grownBy = 0;

 private:
  orv::platform::DialogTemplateWriter template_;
};

TEST_F(FileDialogTest, AChildTemplateSitsBelowTheStandardControlsWhichThePreviewCanRearrange) {
  CChildTemplateDialog dialog;
  dialog.m_ofn.lpstrInitialDir = folder_.c_str();
  ScriptModalDialog([&](HWND hWnd) {
    HWND child = dialog.GetSafeHwnd();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), hWnd);
    for (int id : {1120, 1089, 1090, 1152, 1136, IDOK, IDCANCEL}) EXPECT_NE(GetDlgItem(hWnd, id), nullptr) << id;
    ASSERT_NE(GetDlgItem(child, 10000), nullptr);
    RECT childRect, nameRect, frame;
    // All these rectangles are in screen co-ordinates, so the child's can be compared with those
    // of its parent's controls.
    GetWindowRect(child, &childRect);
    GetWindowRect(GetDlgItem(hWnd, 1136), &nameRect);
    EXPECT_GE(childRect.top, nameRect.bottom);
    GetWindowRect(hWnd, &frame);
    EXPECT_GE(frame.bottom, childRect.bottom) << "the dialog kept the height it was given";
    Press(hWnd, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_GT(dialog.grownBy, 0);
}

TEST_F(FileDialogTest, TheOpenDialogLooksAsItShould) {
  CFileDialog dialog(TRUE, "prj", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kProjectFilter);
  dialog.m_ofn.lpstrInitialDir = folder_.c_str();
  ScriptModalDialog([&](HWND hWnd) {
    // A selected row and a filled name box become part of the picture, which has to be taken
    // before Cancel closes the dialog.
    ClickItem(hWnd, "b.prj");
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(hWnd, "platform/framework/file-dialog-open"));
    Press(hWnd, IDCANCEL);
  });
  dialog.DoModal();
}

}  // namespace
