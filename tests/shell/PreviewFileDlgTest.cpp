// The file dialogs worked as a user works them: the dialog with preview shows a bitmap fitted, a project's picture
// and name, and the cross for a corrupt file or an upper-case extension, with the preview switch remembered; the
// plain dialog opens half as large again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Surface.h"
#include "platform/system/Paths.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "resources/shell.h"
#include "tests/ui/PreviewFixture.h"
#include "ui/OrvFileDlg.h"

namespace {

using orv::testing::MessageBoxes;
using orv::testing::PreviewBytes;
using orv::testing::ScriptModalDialog;

// Works real file dialogs with clicks and judges them by control texts, captured pixels and window
// rectangles. Each test points the dialog at the program folder, queues a script that runs once
// DoModal has opened the window, and ends the script with Cancel. Two windows matter in the
// preview scripts: the handle passed in is the outer dialog with the standard list and buttons,
// while dialog.GetSafeHwnd() is the child that holds the preview controls. GetDlgItem has to be
// asked on the right one.
const char kAllFiles[] = "Tüm Dosyalar (*.*)|*.*|";

// Drops the top byte, so that pixels compare directly with 0xRRGGBB values.
uint32_t Rgb(const Surface& s, int x, int y) { return s.Pixel(x, y) & 0xFFFFFF; }

POINT ItemCentre(HWND dialog, const std::string& shown) {
  HWND list = GetDlgItem(dialog, lst1);
  // Starting at -1 searches the whole list from the top. The match ignores case, and a missing
  // name gives LB_ERR, which is -1 and fails the check below.
  const LRESULT at =
      SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(shown.c_str()));
  EXPECT_GE(at, 0) << shown;
  RECT r{};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&r));
  // In the list's client co-ordinates, which Click takes. Nothing scrolls the list, so the item
  // must be in view.
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void ClickItem(HWND dialog, const std::string& shown) {
  orv::testing::Click(GetDlgItem(dialog, lst1), ItemCentre(dialog, shown));
  // Lets the dialog handle the new selection before the caller looks at the preview.
  orv::testing::PumpUntilIdle();
}

void Press(HWND window) {
  orv::testing::Click(window, POINT{5, 5});
  orv::testing::PumpUntilIdle();
}

std::string TextOf(HWND window) {
  // Longer texts are cut to 255 bytes.
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

RECT RectIn(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  // Maps the rectangle as two points from the screen to the dialog's client area, so the result
  // does not depend on where the dialog opened and two dialogs can be compared.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class PreviewFileDialog : public orv::testing::PreviewTest {
 protected:
  // What the pane shows: white everywhere inside its frame but for the picture.
  struct Pane {
    std::unique_ptr<Surface> surface;
    // Counts the pixels that are white, or those that are not, leaving out a border of 3 pixels
    // for the frame. In a pane of 100 by 80 the two counts add up to 94 x 74 = 6956.
    int Count(bool white) const {
      int n = 0;
      for (int y = 3; y < surface->Height() - 3; ++y)
        for (int x = 3; x < surface->Width() - 3; ++x)
          if ((Rgb(*surface, x, y) == 0xFFFFFF) == white) ++n;
      return n;
    }
    // The two diagonals of the cross pass through the middle of the pane.
    bool HasCross() const {
      const int w = surface->Width(), h = surface->Height();
      // A diagonal may fall a pixel beside the computed point through rounding, so one black pixel
      // in the 3 by 3 square around it is enough.
      auto darkNear = [&](int cx, int cy) {
        for (int y = cy - 1; y <= cy + 1; ++y)
          for (int x = cx - 1; x <= cx + 1; ++x)
            if (Rgb(*surface, x, y) == 0) return true;
        return false;
      };
      // Samples three points on the diagonals and one between them that must be white, so a pane
      // filled with black is no cross. In a pane of 200 by 160 they are (50, 40), (150, 40) and
      // (50, 120), with (100, 40) white.
      return darkNear(w / 4, h / 4) && darkNear(3 * w / 4, h / 4) && darkNear(w / 4, 3 * h / 4) &&
             Rgb(*surface, w / 2, h / 4) == 0xFFFFFF;
    }
  };
  // A picture of the moment: it must be taken anew after each click or repaint.
  static Pane Capture(CFilePreviewCtrl& pane) { return Pane{orv::testing::CaptureWindow(pane.GetSafeHwnd())}; }
};

TEST_F(PreviewFileDialog, ShowsABitmapFittedAProjectWithItsNameABlockAndNothingForACorruptFile) {
  WriteFile("resim.bmp", SolidBmp(100, 50, 0xFF0000));
  const std::string plan = WriteProject("plan.prj", "Deneme Projesi");
  // Set after WriteProject, so that a preview which let the file's settings through would change
  // the state compared below.
  g_objectSettings->m_light1.m_number = 3;  // the project file carries another value
  PreviewBytes corrupt = ReadFile(plan);
  // Keeps the first third, so the file begins like a project and breaks off.
  corrupt.resize(corrupt.size() / 3);
  WriteFile("bozuk.prj", corrupt);
  WriteFile("KOPYA.PRJ", ReadFile(plan));
  WriteBlock("blok.blk", {{-300, -300}, {-250, -280}});
  const PreviewBytes settings = SettingsState();
  // The dialog structure holds only a pointer to this text, so the string must outlive DoModal.
  const std::string folder = WindowsPathFromHost(ProgramFolder());

  CPreviewFileDlg dialog(TRUE, "PRJ", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kAllFiles);
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  ScriptModalDialog([&](HWND hWnd) {
    HWND child = dialog.GetSafeHwnd();
    CFilePreviewCtrl& pane = dialog.GetPreview();
    ASSERT_NE(pane.GetSafeHwnd(), nullptr);
    EXPECT_EQ(GetParent(pane.GetSafeHwnd()), child);
    EXPECT_EQ(IsDlgButtonChecked(child, IDC_PREVIEW_SWITCH), BST_CHECKED);
    EXPECT_EQ(TextOf(GetDlgItem(child, IDC_PREVIEW_NAME_LABEL)), "Proje Adı :");
    // The pane stands right of the enlarged standard controls.
    RECT paneRect{}, cancel{};
    GetWindowRect(pane.GetSafeHwnd(), &paneRect);
    GetWindowRect(GetDlgItem(hWnd, IDCANCEL), &cancel);
    EXPECT_GT(paneRect.left, cancel.right);

    ClickItem(hWnd, "resim.bmp");
    EXPECT_TRUE(pane.HasPicture());
    EXPECT_TRUE(pane.IsFitMode());
    {
      // In a pane of 200 by 160 the 100 by 50 bitmap grows to about 200 by 100, leaving some 30
      // white rows above and below. The samples 4 pixels in from the edges keep clear of the
      // frame.
      const Pane shown = Capture(pane);
      const int w = shown.surface->Width(), h = shown.surface->Height();
      // Twice as wide as high, as wide as the pane and centred: red across the middle, white above and below.
      EXPECT_EQ(Rgb(*shown.surface, w / 2, h / 2), 0xFF0000u);
      EXPECT_EQ(Rgb(*shown.surface, 4, h / 2), 0xFF0000u);
      EXPECT_EQ(Rgb(*shown.surface, w - 5, h / 2), 0xFF0000u);
      EXPECT_EQ(Rgb(*shown.surface, w / 2, 4), 0xFFFFFFu);
      EXPECT_EQ(Rgb(*shown.surface, w / 2, h - 5), 0xFFFFFFu);
    }
    EXPECT_EQ(TextOf(GetDlgItem(child, IDC_PREVIEW_PROJECT_NAME)), "");

    ClickItem(hWnd, "plan.prj");
    EXPECT_TRUE(pane.HasPicture());
    // Fit mode belongs to the bitmap shown before, and a project has to switch it off.
    EXPECT_FALSE(pane.IsFitMode());
    EXPECT_EQ(TextOf(GetDlgItem(child, IDC_PREVIEW_PROJECT_NAME)), "Deneme Projesi");
    {
      const Pane shown = Capture(pane);
      EXPECT_GT(shown.Count(false), 50);  // the crossing lines
      EXPECT_GT(shown.Count(true), shown.Count(false));
      EXPECT_EQ(Rgb(*shown.surface, shown.surface->Width() / 2, 4), 0xFFFFFFu);
    }
    // Reading the project for its picture must leave none of its settings in the program.
    EXPECT_EQ(SettingsState(), settings);

    ClickItem(hWnd, "blok.blk");
    EXPECT_TRUE(pane.HasPicture());
    EXPECT_FALSE(pane.IsFitMode());
    // A block has no project name, so the one shown for plan.prj must be gone.
    EXPECT_EQ(TextOf(GetDlgItem(child, IDC_PREVIEW_PROJECT_NAME)), "");
    EXPECT_GT(Capture(pane).Count(false), 50);

    // A project saved under a name typed without its extension, which the dialog gave ".PRJ", shows as well.
    ClickItem(hWnd, "KOPYA.PRJ");
    EXPECT_TRUE(pane.HasPicture());
    EXPECT_NE(TextOf(GetDlgItem(child, IDC_PREVIEW_PROJECT_NAME)), "");

    for (const char* none : {"bozuk.prj"}) {
      SCOPED_TRACE(none);
      // The item clicked before showed a picture and a name, so this also proves that a failed
      // load clears both.
      ClickItem(hWnd, none);
      EXPECT_FALSE(pane.HasPicture());
      EXPECT_EQ(TextOf(GetDlgItem(child, IDC_PREVIEW_PROJECT_NAME)), "");
      EXPECT_TRUE(Capture(pane).HasCross());
    }
    // The cross stays when the system repaints the pane.
    InvalidateRect(hWnd, nullptr, TRUE);
    // Invalidating only marks the window for painting, and the repaint itself happens while the
    // messages are pumped.
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(Capture(pane).HasCross());

    Press(GetDlgItem(hWnd, IDCANCEL));
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Compared again after closing, so that neither the later previews nor the end of the dialog may
  // change the settings.
  EXPECT_EQ(SettingsState(), settings);
  EXPECT_EQ(GetOpenProject(), nullptr);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(PreviewFileDialog, ThePreviewSwitchClearsAtOnceIsRememberedAndPreviewsTheSelectionWhenBackOn) {
  WriteProject("plan.prj", "Anahtar");
  const std::string folder = WindowsPathFromHost(ProgramFolder());
  // Builds a new dialog for each call and cancels it after the script. What the second dialog
  // knows of the first can come only from state outside the dialog, here g_generalOptions.
  auto run = [&](const std::function<void(HWND dialog, CPreviewFileDlg & preview)>& script) {
    CPreviewFileDlg dialog(TRUE, "PRJ", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kAllFiles);
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    ScriptModalDialog([&](HWND hWnd) {
      script(hWnd, dialog);
      Press(GetDlgItem(hWnd, IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  };

  run([&](HWND hWnd, CPreviewFileDlg& dialog) {
    HWND child = dialog.GetSafeHwnd();
    ClickItem(hWnd, "plan.prj");
    // The switch starts checked. Without a picture here, the clearing tested next would prove
    // nothing.
    ASSERT_TRUE(dialog.GetPreview().HasPicture());
    Press(GetDlgItem(child, IDC_PREVIEW_SWITCH));
    // The option changes with the click itself and does not wait for the dialog to close, which
    // matters as this one ends with Cancel.
    EXPECT_EQ(g_generalOptions->m_filePreview, 0);
    EXPECT_FALSE(dialog.GetPreview().HasPicture());
    EXPECT_EQ(TextOf(GetDlgItem(child, IDC_PREVIEW_PROJECT_NAME)), "");
    EXPECT_TRUE(Capture(dialog.GetPreview()).HasCross());
  });

  run([&](HWND hWnd, CPreviewFileDlg& dialog) {
    HWND child = dialog.GetSafeHwnd();
    EXPECT_EQ(IsDlgButtonChecked(child, IDC_PREVIEW_SWITCH), BST_UNCHECKED);
    // With the switch off a selection is made but not previewed.
    ClickItem(hWnd, "plan.prj");
    EXPECT_FALSE(dialog.GetPreview().HasPicture());
    Press(GetDlgItem(child, IDC_PREVIEW_SWITCH));
    EXPECT_EQ(g_generalOptions->m_filePreview, 1);
    // The picture comes from the selection made while the switch was off, with no second click on
    // the file.
    EXPECT_TRUE(dialog.GetPreview().HasPicture());
    EXPECT_EQ(TextOf(GetDlgItem(child, IDC_PREVIEW_PROJECT_NAME)), "Anahtar");
  });
  EXPECT_TRUE(MessageBoxes().empty());
}

// The plain dialog

TEST_F(PreviewFileDialog, ThePlainDialogOpensHalfAsLargeAgainWithItsControlsSpread) {
  const std::string folder = WindowsPathFromHost(ProgramFolder());
  struct Layout {
    // The window is in screen co-ordinates and the client area starts at 0, 0. The controls are
    // relative to the client area.
    RECT window, client, list, ok, cancel, name, type, nameLabel;
  };
  auto measure = [](HWND hWnd) {
    Layout l{};
    GetWindowRect(hWnd, &l.window);
    GetClientRect(hWnd, &l.client);
    l.list = RectIn(hWnd, FILE_DLG_FILE_LIST);
    l.ok = RectIn(hWnd, IDOK);
    l.cancel = RectIn(hWnd, IDCANCEL);
    l.name = RectIn(hWnd, FILE_DLG_NAME_EDIT);
    l.type = RectIn(hWnd, FILE_DLG_TYPE_COMBO);
    l.nameLabel = RectIn(hWnd, FILE_DLG_NAME_LABEL);
    return l;
  };
  // A plain CFileDialog is measured first as the yardstick, so no pixel sizes are fixed here. Both
  // dialogs get the same flags, filter and folder, which leaves the class as the difference.
  Layout plain{}, large{};
  {
    CFileDialog dialog(TRUE, "GPD", nullptr, OFN_HIDEREADONLY, kAllFiles);
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    ScriptModalDialog([&](HWND hWnd) {
      plain = measure(hWnd);
      Press(GetDlgItem(hWnd, IDCANCEL));
    });
    dialog.DoModal();
  }
  {
    COrvFileDlg dialog(TRUE, "GPD", nullptr, OFN_HIDEREADONLY, kAllFiles);
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    ScriptModalDialog([&](HWND hWnd) {
      large = measure(hWnd);
      Press(GetDlgItem(hWnd, IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  const int w = plain.window.right - plain.window.left;
  const int h = plain.window.bottom - plain.window.top;
  // Whole-number halves: a plain width of 425 gives f = 212 and an enlarged width of 637.
  const int f = w / 2, g = h / 2;
  EXPECT_EQ(large.window.right - large.window.left, w + f);
  EXPECT_EQ(large.window.bottom - large.window.top, h + g);
  // Tells whether b is a shifted by dx, dy and grown by dw, dh, to the exact pixel.
  auto moved = [](const RECT& a, const RECT& b, int dx, int dy, int dw, int dh) {
    return b.left == a.left + dx && b.top == a.top + dy && b.right - b.left == a.right - a.left + dw &&
           b.bottom - b.top == a.bottom - a.top + dh;
  };
  // The list takes up the added space both ways. The buttons keep their size and move with the
  // lower right corner, the name and type fields move down and widen, and the label only moves
  // down.
  EXPECT_TRUE(moved(plain.list, large.list, 0, 0, f, g));
  EXPECT_TRUE(moved(plain.ok, large.ok, f, g, 0, 0));
  EXPECT_TRUE(moved(plain.cancel, large.cancel, f, g, 0, 0));
  EXPECT_TRUE(moved(plain.name, large.name, 0, g, f, 0));
  EXPECT_TRUE(moved(plain.type, large.type, 0, g, f, 0));
  EXPECT_TRUE(moved(plain.nameLabel, large.nameLabel, 0, g, 0, 0));
  EXPECT_LE(large.ok.right, large.window.right - large.window.left);
  for (const RECT* control : {&large.list, &large.ok, &large.cancel, &large.name, &large.type, &large.nameLabel}) {
    EXPECT_LE(control->right, large.client.right);
    EXPECT_LE(control->bottom, large.client.bottom) << "a control falls below the dialog's edge";
  }
}

// Every visible control of the enlarged save dialog ("Farklı Kaydet") and of the project dialog with its preview lies
// inside the dialog, which fits a 1024 x 768 screen.
void ExpectAllShownOnASmallScreen(HWND dialog) {
  RECT window, client;
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  EXPECT_LE(window.right - window.left, 1024);
  // The limit is 728, which leaves 40 rows of the screen free.
  EXPECT_LE(window.bottom - window.top, 768 - 40);
  std::vector<HWND> controls;
  // Enumeration also reaches the children of child windows, so the preview controls inside the
  // explorer child are collected too. The vector travels through the LPARAM, and returning TRUE
  // keeps the enumeration going.
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  for (HWND control : controls) {
    char cls[32] = {};
    GetClassNameA(control, cls, sizeof cls);
    if (!IsWindowVisible(control) || std::string(cls) == "#32770") continue;  // the explorer child spans the dialog
    RECT r;
    GetWindowRect(control, &r);
    // Brings the rectangle into the dialog's client co-ordinates, where 0 and the client size are
    // the limits.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    char text[64] = {};
    GetWindowTextA(control, text, sizeof text);
    EXPECT_GE(r.left, 0) << text;
    EXPECT_GE(r.top, 0) << text;
    EXPECT_LE(r.right, client.right) << "\"" << text << "\" runs off the right edge";
    EXPECT_LE(r.bottom, client.bottom) << "\"" << text << "\" runs off the bottom edge";
  }
}

TEST_F(PreviewFileDialog, TheEnlargedSaveDialogAndTheProjectDialogShowAllTheirControlsOnASmallScreen) {
  const std::string folder = WindowsPathFromHost(ProgramFolder());
  // Without OFN_HIDEREADONLY the dialog also shows the read-only check box, so the second round
  // has one more control to fit in.
  for (const DWORD flags : {DWORD{OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT}, DWORD{OFN_OVERWRITEPROMPT}}) {
    COrvFileDlg dialog(FALSE, "GPD", nullptr, flags, kAllFiles);
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    ScriptModalDialog([&](HWND hWnd) {
      ExpectAllShownOnASmallScreen(hWnd);
      Press(GetDlgItem(hWnd, IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  CPreviewFileDlg dialog(TRUE, "PRJ", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kAllFiles);
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  ScriptModalDialog([&](HWND hWnd) {
    ExpectAllShownOnASmallScreen(hWnd);
    // The pane stands beside the file list, not on top of it.
    RECT pane, list;
    GetWindowRect(dialog.GetPreview().GetSafeHwnd(), &pane);
    GetWindowRect(GetDlgItem(hWnd, FILE_DLG_FILE_LIST), &list);
    // Both rectangles are in screen co-ordinates, so they compare without mapping.
    EXPECT_GE(pane.left, list.right);
    Press(GetDlgItem(hWnd, IDCANCEL));
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
