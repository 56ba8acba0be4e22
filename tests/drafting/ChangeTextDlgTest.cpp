// "Yazı Değiştir": stepping through the selected texts, the buttons that end at either end, the lines and height
// taken into each text left, and OK and Cancel on the text shown.
#include "drafting/ChangeTextDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drafting/Text.h"
#include "foundation/LinkedList.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drafting.h"
#include "resources/shared.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::ScriptModalDialog;

// Reads through a zeroed buffer of 256 bytes, so an empty item gives an empty string and a text
// longer than 255 bytes comes back cut. An edit control hands its line breaks over as CR LF.
std::string ItemText(HWND dialog, int item) {
  char text[256] = {};
  GetDlgItemTextA(dialog, item, text, sizeof text);
  return text;
}

bool Enabled(HWND dialog, int item) { return IsWindowEnabled(GetDlgItem(dialog, item)) != FALSE; }

// Clicks just inside the button's corner, then pumps messages, so the dialog has finished reacting
// before the script looks at it or presses again.
void Press(HWND dialog, int button) {
  orv::testing::Click(GetDlgItem(dialog, button), POINT{4, 4});
  orv::testing::PumpUntilIdle();
}

// Replaces the field's text keystroke by keystroke, Enter between the lines, as the user types them.
void TypeLines(HWND dialog, int item, const std::vector<std::string>& lines) {
  HWND edit = GetDlgItem(dialog, item);
  SetFocus(edit);
  // Selecting everything first makes the first keystroke replace the old text instead of adding to
  // it.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Enter is pressed before every line but the first, so three lines give two breaks and no
    // empty line at the end.
    if (i > 0) orv::testing::PressKey(VK_RETURN);
    orv::testing::TypeText(lines[i]);
  }
  orv::testing::PumpUntilIdle();
}

class ChangeTextDlg : public orv::testing::DraftingTest {
 protected:
  void SetUp() override {
    DraftingTest::SetUp();
    list = CLinkedList::Create();
  }
  void TearDown() override {
    // The list is emptied and freed before the base class takes the window down. The same texts
    // were also added to the window's object set.
    list->RemoveAll();
    list->Free();
    DraftingTest::TearDown();
  }
  // Each text goes both into the window's objects and onto the end of the list, so the order of
  // the calls is the order the dialog steps through. The y coordinate is the count so far: 0, 1,
  // 2.
  CText* Add(const char* characters, double height) {
    auto* text = new CText(window.get());
    text->SetNodeXY(0, 1, static_cast<double>(list->GetCount()));
    text->SetText(characters);
    text->m_height = height;
    text->AssignHandle();
    window->m_objects->Add(text);
    list->Append(text);
    return text;
  }
  CLinkedList* list = nullptr;
};

TEST_F(ChangeTextDlg, SteppingToTheLastTextTurnsTheButtonsAndOkAppliesToTheTextShown) {
  CText* first = Add("Bir\rsatır", 0.5);
  CText* second = Add("İki", 0.25);
  CText* third = Add("Üç", 0.75);
  struct Buttons {
    bool first, previous, next, last;
  };
  std::vector<Buttons> seen;
  std::vector<std::string> shown;
  // DoModal does not return until the dialog closes, so the script is set up beforehand and
  // collects what it sees in seen and shown, to be checked afterwards.
  ScriptModalDialog([&](HWND dialog) {
    const auto look = [&] {
      seen.push_back({Enabled(dialog, IDC_CHANGE_TEXT_FIRST), Enabled(dialog, IDC_CHANGE_TEXT_PREVIOUS),
                      Enabled(dialog, IDC_CHANGE_TEXT_NEXT), Enabled(dialog, IDC_CHANGE_TEXT_LAST)});
      shown.push_back(ItemText(dialog, IDC_CHANGE_TEXT_LINES) + "|" + ItemText(dialog, IDC_CHANGE_TEXT_HEIGHT));
    };
    look();
    DWORD start = 0, end = 0;
    SendMessageA(GetDlgItem(dialog, IDC_CHANGE_TEXT_LINES), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);  // the caret after the first character
    EXPECT_EQ(end, 1u);
    Press(dialog, IDC_CHANGE_TEXT_NEXT);
    look();
    Press(dialog, IDC_CHANGE_TEXT_NEXT);
    look();
    TypeLines(dialog, IDC_CHANGE_TEXT_LINES, {"Son", "iki", "satir"});
    SetDlgItemTextA(dialog, IDC_CHANGE_TEXT_HEIGHT, "1.5");
    Press(dialog, IDOK);
  });
  CChangeTextDlg dialog(list, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The count must hold before the elements are indexed, hence an assertion that stops the test.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].first);
  EXPECT_FALSE(seen[0].previous);
  EXPECT_TRUE(seen[0].next);
  EXPECT_TRUE(seen[0].last);
  EXPECT_TRUE(seen[1].first && seen[1].previous && seen[1].next && seen[1].last);
  EXPECT_TRUE(seen[2].first);
  EXPECT_TRUE(seen[2].previous);
  EXPECT_FALSE(seen[2].next);
  EXPECT_FALSE(seen[2].last);
  // A text stores its line break as a single CR, while the edit control needs CR LF. The dialog
  // converts on the way in, and back again when "Son\riki\rsatir" is stored below.
  EXPECT_EQ(shown[0], "Bir\r\nsatır|0.5");
  EXPECT_EQ(shown[1], "İki|0.25");
  EXPECT_EQ(shown[2], "Üç|0.75");
  // Positions count from 1, so the last of three texts is 3.
  EXPECT_EQ(dialog.GetPosition(), 3);

  EXPECT_STREQ(third->GetText(), "Son\riki\rsatir");
  // The index of the last line, counted from 0: three lines give 2, and the two lines of the first
  // text give 1.
  EXPECT_EQ(third->m_lastLine, 2);
  EXPECT_EQ(third->m_height, 1.5);
  // The first two were applied as they were left, unchanged.
  EXPECT_STREQ(first->GetText(), "Bir\rsatır");
  EXPECT_EQ(first->m_lastLine, 1);
  EXPECT_EQ(first->m_height, 0.5);
  EXPECT_STREQ(second->GetText(), "İki");
}

// The path is first, last, middle, Cancel. Leaving a text by a button applies it at once, and
// Cancel does not take that back; it drops only the edits to the text on screen.
TEST_F(ChangeTextDlg, CancelKeepsWhatWasAppliedOnLeavingButNotTheTextShown) {
  CText* first = Add("Bir", 0.5);
  CText* second = Add("İki", 0.5);
  CText* third = Add("Üç", 0.5);
  ScriptModalDialog([&](HWND dialog) {
    TypeLines(dialog, IDC_CHANGE_TEXT_LINES, {"A"});
    Press(dialog, IDC_CHANGE_TEXT_LAST);
    EXPECT_EQ(ItemText(dialog, IDC_CHANGE_TEXT_LINES), "Üç");
    TypeLines(dialog, IDC_CHANGE_TEXT_LINES, {"C", "D"});
    Press(dialog, IDC_CHANGE_TEXT_PREVIOUS);
    EXPECT_EQ(ItemText(dialog, IDC_CHANGE_TEXT_LINES), "İki");
    // Stepping back from the end must turn Next on again.
    EXPECT_TRUE(Enabled(dialog, IDC_CHANGE_TEXT_NEXT));
    TypeLines(dialog, IDC_CHANGE_TEXT_LINES, {"B"});
    SetDlgItemTextA(dialog, IDC_CHANGE_TEXT_HEIGHT, "2");
    Press(dialog, IDCANCEL);
  });
  CChangeTextDlg dialog(list, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_STREQ(first->GetText(), "A");
  EXPECT_STREQ(third->GetText(), "C\rD");
  EXPECT_EQ(third->m_lastLine, 1);
  EXPECT_STREQ(second->GetText(), "İki");  // shown when cancelled
  EXPECT_EQ(second->m_height, 0.5);
}

TEST_F(ChangeTextDlg, ASingleTextHasNoWhereToGoAndFirstComesBackToTheHead) {
  CText* only = Add("Tek", 0.5);
  ScriptModalDialog([&](HWND dialog) {
    // With one text the head is also the tail, so both pairs of buttons are off.
    for (int item : {IDC_CHANGE_TEXT_FIRST, IDC_CHANGE_TEXT_PREVIOUS, IDC_CHANGE_TEXT_NEXT, IDC_CHANGE_TEXT_LAST})
      EXPECT_FALSE(Enabled(dialog, item)) << item;
    Press(dialog, IDOK);
  });
  CChangeTextDlg single(list, nullptr);
  EXPECT_EQ(single.DoModal(), IDOK);
  EXPECT_STREQ(only->GetText(), "Tek");

  Add("İki", 0.5);
  Add("Üç", 0.5);
  ScriptModalDialog([&](HWND dialog) {
    Press(dialog, IDC_CHANGE_TEXT_LAST);
    Press(dialog, IDC_CHANGE_TEXT_FIRST);
    EXPECT_EQ(ItemText(dialog, IDC_CHANGE_TEXT_LINES), "Tek");
    EXPECT_FALSE(Enabled(dialog, IDC_CHANGE_TEXT_FIRST));
    EXPECT_TRUE(Enabled(dialog, IDC_CHANGE_TEXT_LAST));
    Press(dialog, IDCANCEL);
  });
  // A second dialog over the same list, which now holds three texts. Going to the last and back to
  // the first ends at position 1.
  CChangeTextDlg three(list, nullptr);
  EXPECT_EQ(three.DoModal(), IDCANCEL);
  EXPECT_EQ(three.GetPosition(), 1);
}

TEST_F(ChangeTextDlg, TheDialogOnItsFirstTextMatchesItsGoldenImage) {
  // Two lines show the multi-line field at work, and the second text leaves Next and Last enabled
  // in the picture.
  Add("Birinci satır\rİkinci satır", 0.5);
  Add("Son", 0.3);
  ScriptModalDialog([&](HWND dialog) {
    // Pending paint messages must be handled before the window is captured.
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(dialog, "drafting/change-text-dialog"));
    Press(dialog, IDCANCEL);
  });
  CChangeTextDlg dialog(list, nullptr);
  dialog.DoModal();
}

}  // namespace
