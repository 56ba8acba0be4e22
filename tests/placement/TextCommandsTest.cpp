// Scenarios of the lettering commands driven through the plan window's input: a text typed into the drawing with
// its line breaks, Backspace and height mode, the settings dialog that goes on as the plain command, text files read
// with their line ends, tabs and DOS Turkish letters, a file that cannot be read, the change of picked texts in one
// undo group, and labels placed or given up in their input dialog.
#include "placement/TextCommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "drafting/Label.h"
#include "drafting/Text.h"
#include "model/GeneralOptions.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "tests/drafting/DialogItems.h"
#include "tests/placement/PlacementFixture.h"

#include "resources/shared.h"
namespace orv::testing {
namespace {

// Drives the lettering commands through a plan window as a user would: a command id is sent, then
// come clicks in plan coordinates, characters and scripted answers to modal dialogs. The fixture's
// accessors cast whatever command is running, so a null tells that the expected command has ended
// or that another one runs. Results are read back from the drawing's objects, the prompt line and
// the undo counters. A script for a dialog has to be queued before the input that opens the
// dialog, because that input returns only after the dialog has closed. Scenarios that loop undo
// their work and cut the redo records, so that the next pass starts from an empty drawing.
constexpr UINT kText = 12980;
constexpr UINT kTextSettings = 13010;
constexpr UINT kImportText = 13780;
constexpr UINT kChangeText = 12480;
constexpr UINT kLabel = 12780;
constexpr UINT kBackspace = 8;

class TextCommandsTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    // With 0 here the right click in the change scenario ends the picking and brings up the
    // dialog.
    g_generalOptions->m_rightButtonMenu = 0;
    // The import scenario counts on this value: a text hung from a cursor at y = 4 has its point
    // at 4 - 0.5 = 3.5.
    g_objectSettings->m_drafting.m_textHeight = 0.5;
  }
  CTextCommand* Text() const { return dynamic_cast<CTextCommand*>(Running()); }
  CImportTextCommand* Import() const { return dynamic_cast<CImportTextCommand*>(Running()); }
  CLabelCommand* Label() const { return dynamic_cast<CLabelCommand*>(Running()); }
  std::vector<CDrawObject*> Texts() const { return ObjectsOfKind(KIND_TEXT); }
  // Null stands for no text as well as for several, so one ASSERT_NE on the result checks that
  // there is exactly one. The static_cast holds because the list was already filtered by kind.
  CText* OnlyText() const {
    const std::vector<CDrawObject*> texts = Texts();
    return texts.size() == 1 ? static_cast<CText*>(texts[0]) : nullptr;
  }
  // The text command past its insertion point at (1, 1) and its angle along +x.
  void StartTyping() {
    SendCommand(kText);
    ClickAt(1, 1);
    ClickAt(5, 1);
  }
  // The import's file dialog answered with the path; a file removed once chosen can no longer be read.
  void ImportFile(const std::string& path, bool removeOnceChosen = false) {
    // The path is captured by value, so the queued script does not depend on the caller's string.
    ScriptModalDialog([path, removeOnceChosen](HWND dialog) {
      char title[128] = {};
      GetWindowTextA(dialog, title, sizeof title);
      EXPECT_STREQ(title, "Import edilecek text dosyasını belirleyin");
      // edt1 is the file name field of the common file dialog.
      SetDlgItemTextA(dialog, edt1, path.c_str());
      Press(dialog, IDOK);
      // Removed only after OK, so the dialog still finds an existing file and it is the command's
      // own reading that fails.
      if (removeOnceChosen) std::remove(path.c_str());
    });
    SendCommand(kImportText);
  }
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = ProgramPath(name);
    // Binary mode keeps the line ends exactly as given. The stream is a temporary that closes at
    // the end of this statement, so the bytes are on disk before the import opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }
};

TEST_F(TextCommandsTest, TwoLinesTypedAndASecondEnterGiveOneTextWithOneUndoRecord) {
  SendCommand(kText);
  ASSERT_NE(Text(), nullptr);
  EXPECT_EQ(Prompt(), "Yazının yerleştirileceği noktayı belirleyin.");
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Yazının açısını belirleyin.");
  MoveTo(3, 3);
  // From (1, 1) to (4, 4) both differences are 3, hence the 45 degrees expected below.
  ClickAt(4, 4);
  EXPECT_EQ(Prompt(), "Yazının yüksekliğini belirleyin ve yazıyı girin.");
  // The text stands in the window from the second click on, still empty.
  ASSERT_NE(OnlyText(), nullptr);
  Type("AB");
  Char(VK_RETURN);
  Type("C");
  Char(VK_RETURN);
  ASSERT_NE(Text(), nullptr);
  // This Enter falls on an empty line, which ends the command. The break that opened the line is
  // dropped with it: "AB", break, "C", break leaves "AB\rC", whose last line has index 1.
  Char(VK_RETURN);
  EXPECT_EQ(Text(), nullptr);
  CText* text = OnlyText();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->GetText(), "AB\rC");
  EXPECT_EQ(text->m_lastLine, 1);
  EXPECT_NEAR(text->m_planAngle, 45, 1e-9);
  EXPECT_NEAR(text->m_x[0], 1, 1e-9);
  EXPECT_NEAR(text->m_y[0], 1, 1e-9);
  EXPECT_NEAR(text->m_x[1], 4, 1e-9);
  EXPECT_EQ(text->m_cursorOn, 0);
  // The characters, the line breaks and the two clicks together count as one record, so a single
  // Undo empties the drawing.
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  plan_->Undo();
  EXPECT_TRUE(Texts().empty());
}

TEST_F(TextCommandsTest, AClickBeforeTypingSetsTheHeightByTheMouseAndItsSquareStandsOnTheBaseLine) {
  StartTyping();
  ASSERT_NE(Text(), nullptr);
  EXPECT_TRUE(Text()->IsHeightBoxShown());
  EXPECT_FALSE(Text()->IsHeightMode());
  // With nothing typed yet, a click does not end the command but hands the height over to the
  // mouse.
  ClickAt(5, 1);
  EXPECT_TRUE(Text()->IsHeightMode());
  // Both points lie at x = 2, within the square that will span 1 to 3. The first is on its top
  // edge at 1 + 2 = 3, the second one unit under the base line at y = 1. Their colours are taken
  // before the mouse moves, to compare with afterwards.
  const POINT top = Device(2, 3), below = Device(2, 0);
  const uint32_t topBefore = ClientPixelAt(plan_->m_hWnd, top);
  const uint32_t belowBefore = ClientPixelAt(plan_->m_hWnd, below);
  MoveTo(1, 3);  // two metres from the insertion point
  EXPECT_NEAR(OnlyText()->m_height, 2, 1e-9);
  EXPECT_NEAR(Text()->GetBoxHeight(), 2, 1e-9);
  // The square of side 2 above the base line: its top edge is drawn, nothing below the base line is.
  EXPECT_NE(ClientPixelAt(plan_->m_hWnd, top), topBefore);
  EXPECT_EQ(ClientPixelAt(plan_->m_hWnd, below), belowBefore);
  // A locked length is the height, wherever the mouse is.
  plan_->m_coordLocks[COORD_LENGTH] = 1;
  plan_->m_coordValues[COORD_LENGTH] = 0.75;
  // The cursor is now about 5.83 from the insertion point, yet the height must be the locked 0.75.
  MoveTo(6, 4);
  EXPECT_NEAR(OnlyText()->m_height, 0.75, 1e-9);
  // The lock has to go before the next move, or the height would stay at 0.75 instead of following
  // the mouse to 1.
  plan_->m_coordLocks[COORD_LENGTH] = 0;
  MoveTo(1, 2);
  // The click fixes the height at the distance from (1, 1) to (1, 2), which is 1. The far move
  // after it must not change that.
  ClickAt(1, 2);
  EXPECT_FALSE(Text()->IsHeightMode());
  MoveTo(6, 4);
  EXPECT_NEAR(OnlyText()->m_height, 1, 1e-9);
  Type("X");
  EXPECT_FALSE(Text()->IsHeightBoxShown());
  Char(VK_RETURN);
  Char(VK_RETURN);
  ASSERT_NE(OnlyText(), nullptr);
  EXPECT_NEAR(OnlyText()->m_height, 1, 1e-9);
}

TEST_F(TextCommandsTest, BackspaceTakesOnlyTheLineBreakAfterEnterAndTheLastCharacterTurnsTheHeightModeOn) {
  StartTyping();
  Type("A");
  Char(VK_RETURN);
  // The text is "A\r" at this moment, and only the break goes: "A" stays and the last line falls
  // from 1 back to 0.
  Char(kBackspace);
  CText* text = OnlyText();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->GetText(), "A");
  EXPECT_EQ(text->m_lastLine, 0);
  EXPECT_FALSE(Text()->IsHeightMode());
  // Removing the last character brings back the state before typing, where the mouse sets the
  // height.
  Char(kBackspace);
  EXPECT_STREQ(text->GetText(), "");
  EXPECT_TRUE(Text()->IsHeightMode());
  // Backspace on nothing does nothing; keys in the height mode go to the coordinate box, not the text.
  MoveTo(1, 2.5);
  EXPECT_NEAR(text->m_height, 1.5, 1e-9);
  Char(kBackspace);
  Type("B");
  EXPECT_STREQ(text->GetText(), "");
  // The click leaves the height mode, so the next "B" reaches the text, unlike the one typed
  // before it.
  ClickAt(1, 2.5);
  Type("B");
  EXPECT_STREQ(text->GetText(), "B");
  EXPECT_FALSE(Text()->IsHeightMode());
}

TEST_F(TextCommandsTest, EscapeWhileTypingTakesTheTextOutAndLeavesNoUndoRecordOrPixels) {
  // Taken before the command starts, so the comparison at the end also covers what the command
  // itself draws while it runs, not just the letters.
  const auto before = CaptureWindow(plan_->m_hWnd);
  StartTyping();
  Type("ABC");
  Char(VK_RETURN);
  Type("D");
  ASSERT_NE(OnlyText(), nullptr);
  Char(VK_ESCAPE);
  EXPECT_EQ(Text(), nullptr);
  EXPECT_TRUE(Texts().empty());
  // The text already stands in the drawing while it is typed, so giving it up has to remove it
  // without recording anything.
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  const auto after = CaptureWindow(plan_->m_hWnd);
  EXPECT_EQ(Difference(*before, *after).pixels, 0);
}

TEST_F(TextCommandsTest, TheSettingsDialogGoesOnAsTextAndEnterInTheIdleCommandRepeatsText) {
  std::string caption;
  // Capturing by reference is sound here: the script runs inside the SendCommand below, while
  // caption still exists.
  ScriptModalDialog([&](HWND dialog) {
    char text[64] = {};
    GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    Press(dialog, IDOK);
  });
  SendCommand(kTextSettings);
  EXPECT_EQ(caption, "Yazı Objesi Ayarları");
  ASSERT_NE(Text(), nullptr);
  // The id changes from the settings command to the plain one. The later Enter therefore repeats
  // the lettering without opening a second dialog, for which no script is queued.
  EXPECT_EQ(Running()->m_commandId, static_cast<int32_t>(kText));
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kText));
  EXPECT_EQ(Prompt(), "Yazının yerleştirileceği noktayı belirleyin.");
  Char(VK_ESCAPE);
  EXPECT_EQ(Text(), nullptr);
  // No command is running now, so Enter starts the last one again.
  Char(VK_RETURN);
  ASSERT_NE(Text(), nullptr);
  EXPECT_STREQ(Text()->GetName(), "TEXT");
  Char(VK_ESCAPE);
}

TEST_F(TextCommandsTest, ImportedFilesKeepTheirLinesWithoutATrailingEmptyOneAndHangByTheirTopLeft) {
  struct Case {
    std::string bytes;
    std::string text;
    int32_t lastLine;
  };
  const std::string longLine(300, 'x');
  // A final line end closes its line and opens no new one, so the first two cases give the same
  // text. An empty line in the middle is kept, which makes three lines and a last index of 2. The
  // tab becomes a space only while m_turkishTextFiles is on, as the next scenario shows, so this
  // case relies on the setting it starts with.
  const Case cases[] = {
      {"AB\nC\n", "AB\rC", 1},
      {"AB\nC", "AB\rC", 1},
      {"a\tb\n\nc", "a b\r\rc", 2},
      {longLine + "\n", longLine, 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    // The same file name serves each case, since writing truncates what the case before left.
    ImportFile(WriteFile("dosya.txt", c.bytes));
    ASSERT_NE(Import(), nullptr) << c.text;
    EXPECT_EQ(Prompt(), "Yazının yerleştirileceği noktayı belirleyin.");
    CText* text = Import()->GetText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_text, c.text);
    EXPECT_EQ(text->m_lastLine, c.lastLine) << c.text;
    MoveTo(3, 4);
    EXPECT_NEAR(text->m_x[0], 3, 1e-9);
    EXPECT_NEAR(text->m_y[0], 3.5, 1e-9);  // one letter height under the cursor
    // The click fixes the top left corner at (2, 3), so the text's own point lies at 3 - 0.5 =
    // 2.5.
    ClickAt(2, 3);
    EXPECT_EQ(Prompt(), "Yazının açısını belirleyin.");
    // Unlike a typed text, an imported one belongs to the command alone until its angle is given.
    EXPECT_TRUE(Texts().empty());
    MoveTo(2, 4);
    ClickAt(2, 5);
    EXPECT_EQ(Import(), nullptr);
    // The command hands its own object to the drawing, not a copy, so the pointer taken earlier
    // must match.
    ASSERT_EQ(OnlyText(), text);
    EXPECT_NEAR(text->m_x[0], 2, 1e-9);
    EXPECT_NEAR(text->m_y[0], 2.5, 1e-9);
    EXPECT_NEAR(text->m_planAngle, 90, 1e-9);
    EXPECT_EQ(plan_->GetUndoSize(), 1);
    plan_->Undo();
    // Undo alone keeps the record for a redo. Cutting it lets the next case expect an undo size of
    // 1 again.
    plan_->TruncateRedo();
    EXPECT_TRUE(Texts().empty());
  }
}

TEST_F(TextCommandsTest, TheTwelveDosTurkishLettersBecomeTheirWindowsLettersOnlyWhenTheSettingsAskForIt) {
  // Code page 857 to code page 1254.
  const unsigned char table[12][2] = {{0x80, 0xC7}, {0x81, 0xFC}, {0x87, 0xE7}, {0x8D, 0xFD},
                                      {0x94, 0xF6}, {0x98, 0xDD}, {0x99, 0xD6}, {0x9A, 0xDC},
                                      {0x9E, 0xDE}, {0x9F, 0xFE}, {0xA6, 0xD0}, {0xA7, 0xF0}};
  // The tab is part of the check. With the setting off, the expected text is the dos string
  // itself, so the tab stays a tab as well.
  std::string dos = "a\t", windows = "a ";
  for (const auto& pair : table) {
    dos += static_cast<char>(pair[0]);
    windows += static_cast<char>(pair[1]);
  }
  // Bytes beside them stay.
  dos += "\x82\xA5z";
  // The z also ends the hexadecimal escape before it; a letter from a to f there would be read as
  // part of the number.
  windows += "\x82\xA5z";
  for (const bool convert : {true, false}) {
    g_objectSettings->m_drafting.m_turkishTextFiles = convert ? 1 : 0;
    ImportFile(WriteFile("dos.txt", dos + "\n"));
    ASSERT_NE(Import(), nullptr);
    EXPECT_EQ(Import()->GetText()->m_text, convert ? windows : dos);
    // Escape comes before any click, so neither pass places a text or leaves a record.
    Char(VK_ESCAPE);
    EXPECT_EQ(Import(), nullptr);
  }
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

TEST_F(TextCommandsTest, AFileThatCannotBeReadGivesTheMessageAndEndsTheCommand) {
  // Announced first, because the message appears while the import command is still being sent.
  ExpectMessageBox(IDOK, "Hatalı dosya.");
  ImportFile(WriteFile("gider.txt", "kaybolur\n"), true);
  EXPECT_EQ(Import(), nullptr);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_TRUE(MessageBoxes()[0].type & MB_ICONINFORMATION);
  // Had the command survived, these two clicks would give its point and angle and place a text.
  ClickAt(2, 2);
  ClickAt(4, 2);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

TEST_F(TextCommandsTest, ChangedTextsFormOneUndoGroupEvenWhenTheDialogIsCancelled) {
  for (const bool ok : {true, false}) {
    StartTyping();
    Type("Eski");
    Char(VK_RETURN);
    Char(VK_RETURN);
    CText* text = OnlyText();
    ASSERT_NE(text, nullptr);
    // Positions are compared relative to this value, since typing the text has already made a
    // record.
    const int32_t undo = plan_->GetUndoPosition();
    SendCommand(kChangeText);
    EXPECT_EQ(Prompt(), "Değiştirilecek yazı objelerini seçin.");
    // Just inside the letters, which start at (1, 1) and are 0.5 high.
    ClickAt(1.2, 1.2);
    EXPECT_TRUE(text->HasStatus(OBJECT_SELECTED));
    ScriptModalDialog([ok](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, IDC_CHANGE_TEXT_LINES), "Eski");
      TypeInto(dialog, IDC_CHANGE_TEXT_LINES, "Yeni");
      Press(dialog, ok ? IDOK : IDCANCEL);
    });
    ClickAt(8, 4, MouseButton::Right);
    EXPECT_EQ(dynamic_cast<CChangeTextCommand*>(Running()), nullptr);
    EXPECT_FALSE(text->HasStatus(OBJECT_SELECTED));
    // Looked up again, so the check does not assume that the change kept the same object.
    text = OnlyText();
    EXPECT_STREQ(text->GetText(), ok ? "Yeni" : "Eski");
    // The change takes up three positions whether the dialog ends with OK or Cancel, and one Undo
    // goes back over all three. A second Undo then removes the typed text.
    EXPECT_EQ(plan_->GetUndoPosition(), undo + 3);
    plan_->Undo();
    EXPECT_EQ(plan_->GetUndoPosition(), undo);
    EXPECT_STREQ(OnlyText()->GetText(), "Eski");
    plan_->Undo();
    EXPECT_TRUE(Texts().empty());
    plan_->TruncateRedo();
  }
}

TEST_F(TextCommandsTest, ALabelTakesThreeClicksAndItsNoteAndCancelInTheInputLeavesNothing) {
  for (const bool ok : {true, false}) {
    SendCommand(kLabel);
    ASSERT_NE(Label(), nullptr);
    EXPECT_EQ(Prompt(), "Etiketin yerleştirileceği noktayı belirleyin.");
    ClickAt(1, 1);
    EXPECT_EQ(Prompt(), "Etiketin ikinci noktasını verin.");
    MoveTo(2, 2);
    ClickAt(3, 3);
    EXPECT_EQ(Prompt(), "Etiketin son noktasını verin.");
    MoveTo(5, 4);
    // Queued just before the third click, which is what opens the input dialog.
    ScriptModalDialog([ok](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, IDC_INPUT_PROMPT), "Yazıyı girin:");
      EXPECT_EQ(ItemText(dialog, IDC_INPUT_EDIT), "");
      TypeInto(dialog, IDC_INPUT_EDIT, "Beton C30");
      Press(dialog, ok ? IDOK : IDCANCEL);
    });
    ClickAt(6, 3);
    EXPECT_EQ(Label(), nullptr);
    const std::vector<CDrawObject*> labels = ObjectsOfKind(KIND_LABEL);
    // On Cancel the three points are given up with the note. The undo size of 0 holds in this
    // second pass because the first one ends by cutting its redo record.
    if (!ok) {
      EXPECT_TRUE(labels.empty());
      EXPECT_EQ(plan_->GetUndoSize(), 0);
      continue;
    }
    ASSERT_EQ(labels.size(), 1u);
    auto* label = static_cast<CLabel*>(labels[0]);
    EXPECT_STREQ(label->GetText(), "Beton C30");
    EXPECT_STREQ(label->m_entityId, "Beton C30");
    // These are the clicked points; the moves to (2, 2) and (5, 4) in between must leave no trace.
    const double expected[3][2] = {{1, 1}, {3, 3}, {6, 3}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(label->m_x[static_cast<size_t>(i)], expected[i][0], 1e-9) << i;
      EXPECT_NEAR(label->m_y[static_cast<size_t>(i)], expected[i][1], 1e-9) << i;
    }
    EXPECT_EQ(plan_->GetUndoSize(), 1);
    plan_->Undo();
    EXPECT_TRUE(ObjectsOfKind(KIND_LABEL).empty());
    plan_->TruncateRedo();
  }
}

}  // namespace
}  // namespace orv::testing
