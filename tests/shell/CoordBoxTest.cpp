// The coordinate box: locking and unlocking its fields from the keyboard, its red locked fields, the letters that
// move between fields, and its binding to the active drawing window.
#include "shell/CoordBox.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/WindowCapture.h"
#include "tests/commands/CommandsFixture.h"

#include "resources/shell.h"
namespace {

using orv::testing::PressKey;
using orv::testing::PumpUntilIdle;
using orv::testing::TypeText;

// Drives the coordinate box by keyboard and mouse and checks the result in the active drawing
// window. Each edit is bound to one entry of that window's m_coordLocks and m_coordValues, so what
// is locked in the box shows up in plan_ directly. SetUp shows the box first, since the tests give
// its fields the focus. The later tests switch, close and destroy windows to see that the edits
// are never left bound to storage that has gone.
class CoordBox : public orv::testing::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    frame_->ShowControlBar(Box(), TRUE, FALSE);
    PumpUntilIdle();
  }
  CCoordBox* Box() { return frame_->GetCoordBox(); }
  CCoordEdit& Edit(int32_t field) { return Box()->GetEdit(field); }
  std::string Text(int32_t field) {
    char text[64] = {};
    Edit(field).GetWindowText(text, sizeof text);
    return text;
  }
  bool HasFocus(int32_t field) { return ::GetFocus() == Edit(field).m_hWnd; }
  // The user's way: the field's letter typed in the window, then the text and Enter.
  void Lock(int32_t field, const char* letter, const std::string& text) {
    // The focus starts in the drawing window, so the letter is handled there and moves the focus
    // to the field. The text and Enter then go to the field itself.
    plan_->SetFocus();
    TypeText(letter);
    PumpUntilIdle();
    EXPECT_TRUE(HasFocus(field)) << letter;
    TypeText(text);
    PressKey(VK_RETURN);
    PumpUntilIdle();
  }
  // Right in the field, beyond its text.
  uint32_t Colour(int32_t field) {
    CRect client;
    Edit(field).GetClientRect(&client);
    // Samples 3 pixels in from the right edge at half height, where the background shows and no
    // digit is expected.
    return orv::testing::ClientPixelAt(Edit(field).m_hWnd, POINT{client.right - 3, client.bottom / 2});
  }
};

TEST_F(CoordBox, TheBoxFloatsWithItsFourEditsAndTwoCheckBoxes) {
  ASSERT_TRUE(Box()->m_hWnd);
  EXPECT_EQ(Box()->GetDlgCtrlID(), ID_COORDINATE_BOX);
  EXPECT_TRUE(Box()->IsFloating());
  for (UINT id : {IDC_COORD_X, IDC_COORD_LENGTH, IDC_COORD_ANGLE, IDC_COORD_Y, ID_LOCAL_X, ID_LOCAL_Y})
    EXPECT_NE(Box()->GetDlgItem(static_cast<int>(id)), nullptr) << id;
  // The active plan has bound the edits to its locks and values.
  for (int32_t field = 0; field < COORD_VALUE_COUNT; ++field)
    EXPECT_EQ(Edit(field).GetLock(), &plan_->m_coordLocks[static_cast<size_t>(field)]) << field;
  Edit(COORD_X).SetValue(-2.25);
  EXPECT_EQ(Text(COORD_X), "-2.250");
  Edit(COORD_X).SetValue(1234.5);
  EXPECT_EQ(Text(COORD_X), "1234.500");
  Edit(COORD_X).ClearText();
  // A cleared field holds 13 blanks and is not empty, so tests for a blank field compare with that
  // string.
  EXPECT_EQ(Text(COORD_X), std::string(13, ' '));
}

TEST_F(CoordBox, TypingANumberAndEnterLocksTheFieldInRedAndGivesTheWindowTheFocus) {
  EXPECT_NE(Colour(COORD_X), 0xFF0000u);
  Lock(COORD_X, "x", "3.5");
  EXPECT_EQ(plan_->m_coordLocks[COORD_X], 1);
  EXPECT_DOUBLE_EQ(plan_->m_coordValues[COORD_X], 3.5);
  EXPECT_EQ(plan_->m_lockedCount, 1);
  // Locking hands the focus back to the drawing window, so the user can go on drawing or type the
  // next field's letter.
  EXPECT_EQ(::GetFocus(), plan_->m_hWnd);
  EXPECT_EQ(Colour(COORD_X), 0xFF0000u);
  EXPECT_NE(Colour(COORD_Y), 0xFF0000u);

  // Enter again unlocks it.
  Edit(COORD_X).SetFocus();
  PressKey(VK_RETURN);
  PumpUntilIdle();
  EXPECT_EQ(plan_->m_coordLocks[COORD_X], 0);
  EXPECT_EQ(plan_->m_lockedCount, 0);
  EXPECT_NE(Colour(COORD_X), 0xFF0000u);
}

TEST_F(CoordBox, ADigitTypedIntoALockedFieldUnlocksItAndIsTypedIn) {
  Lock(COORD_Y, "y", "2");
  ASSERT_EQ(plan_->m_coordLocks[COORD_Y], 1);
  Edit(COORD_Y).SetFocus();
  // Selects the whole text so that the digit replaces it. The field then reads "7" and nothing of
  // the old 2 remains.
  Edit(COORD_Y).SetSel(0, -1);
  TypeText("7");
  PumpUntilIdle();
  EXPECT_EQ(plan_->m_coordLocks[COORD_Y], 0);
  EXPECT_EQ(plan_->m_lockedCount, 0);
  EXPECT_EQ(Text(COORD_Y), "7");
  EXPECT_NE(Colour(COORD_Y), 0xFF0000u);
}

TEST_F(CoordBox, OnlyNumbersAreTypedIntoAnOpenField) {
  Edit(COORD_LENGTH).SetFocus();
  Edit(COORD_LENGTH).SetWindowText("");
  // The e and the + are refused one by one while the rest goes in, so "-1.5e+2" ends as "-1.52"
  // and not as 150.
  TypeText("-1.5e+2");
  PumpUntilIdle();
  EXPECT_EQ(Text(COORD_LENGTH), "-1.52");
}

TEST_F(CoordBox, TextThatIsNoNumberLocksAtZero) {
  // Starts from a value other than zero, so the 0 below can only come from the lock.
  plan_->m_coordValues[COORD_X] = 5;
  // Sets the text directly, since typed letters would be filtered out or would move the focus.
  Edit(COORD_X).SetWindowText("abc");
  Edit(COORD_X).SetFocus();
  PressKey(VK_RETURN);
  PumpUntilIdle();
  EXPECT_EQ(plan_->m_coordLocks[COORD_X], 1);
  EXPECT_EQ(plan_->m_coordValues[COORD_X], 0);

  // Typed into the length field, "a" goes to the angle field and "b" and "c" are swallowed: the angle locks at 0.
  plan_->m_coordValues[COORD_ANGLE] = 30;
  plan_->SetFocus();
  TypeText("l");
  PumpUntilIdle();
  ASSERT_TRUE(HasFocus(COORD_LENGTH));
  TypeText("a");
  PumpUntilIdle();
  EXPECT_TRUE(HasFocus(COORD_ANGLE));
  TypeText("bc");
  PressKey(VK_RETURN);
  PumpUntilIdle();
  EXPECT_EQ(plan_->m_coordLocks[COORD_ANGLE], 1);
  EXPECT_EQ(plan_->m_coordValues[COORD_ANGLE], 0);
  // The two locks are X from the first part of the test and the angle from this one.
  EXPECT_EQ(plan_->m_lockedCount, 2);
}

// Two is the limit: with m_lockedCount at 2, Enter in an open field and the letter of an open
// field both do nothing.
TEST_F(CoordBox, WithTwoFieldsLockedAThirdNeitherLocksNorTakesTheFocus) {
  Lock(COORD_X, "x", "1");
  Lock(COORD_Y, "y", "2");
  ASSERT_EQ(plan_->m_lockedCount, 2);

  // The field gets the focus directly here, as its letter would not bring it there.
  Edit(COORD_LENGTH).SetFocus();
  PressKey(VK_RETURN);
  PumpUntilIdle();
  EXPECT_EQ(plan_->m_coordLocks[COORD_LENGTH], 0);
  EXPECT_EQ(plan_->m_lockedCount, 2);

  // The letter, in the window or in another field, leaves the focus where it is.
  plan_->SetFocus();
  TypeText("l");
  PumpUntilIdle();
  EXPECT_EQ(::GetFocus(), plan_->m_hWnd);
  Edit(COORD_X).SetFocus();
  TypeText("l");
  PumpUntilIdle();
  EXPECT_TRUE(HasFocus(COORD_X));
  // A locked field is still reached.
  plan_->SetFocus();
  TypeText("y");
  PumpUntilIdle();
  EXPECT_TRUE(HasFocus(COORD_Y));
}

TEST_F(CoordBox, TheLettersInTheWindowMoveTheFocusToABlankField) {
  struct Case {
    const char* letter;
    int32_t field;
  };
  for (const Case& c : {Case{"x", COORD_X}, Case{"Y", COORD_Y}, Case{"l", COORD_LENGTH}, Case{"A", COORD_ANGLE}}) {
    plan_->SetFocus();
    // Fills the field first, so the blanks found afterwards show that the letter itself cleared
    // it. The cases mix upper and lower case, which must act alike.
    Edit(c.field).SetValue(12.5);
    TypeText(c.letter);
    PumpUntilIdle();
    EXPECT_TRUE(HasFocus(c.field)) << c.letter;
    EXPECT_EQ(Text(c.field), std::string(13, ' ')) << c.letter;
  }
}

TEST_F(CoordBox, GTurnsLocalXOverAndLocalYWithIt) {
  for (bool inWindow : {false, true}) {
    SCOPED_TRACE(inWindow ? "in the window" : "in a field");
    // Starts with the two values unequal. G turns X from 1 to 0 and gives Y the new X, so Y stays
    // 0, where a toggle of its own would have made it 1. The next g sets both to 1.
    plan_->m_localX = 1;
    plan_->m_localY = 0;
    if (inWindow)
      plan_->SetFocus();
    else
      Edit(COORD_LENGTH).SetFocus();
    TypeText("G");
    PumpUntilIdle();
    EXPECT_EQ(plan_->m_localX, 0);
    EXPECT_EQ(plan_->m_localY, 0);
    TypeText("g");
    PumpUntilIdle();
    EXPECT_EQ(plan_->m_localX, 1);
    EXPECT_EQ(plan_->m_localY, 1);
  }
}

TEST_F(CoordBox, TheCheckBoxesToggleTheLocalInputAndGiveTheWindowTheFocus) {
  Edit(COORD_X).SetFocus();
  CWnd* localX = Box()->GetDlgItem(ID_LOCAL_X);
  ASSERT_NE(localX, nullptr);
  orv::testing::Click(localX->m_hWnd, POINT{4, 4});
  PumpUntilIdle();
  // Unlike the G key, the check box changes its own axis only, so Y is still 0.
  EXPECT_EQ(plan_->m_localX, 1);
  EXPECT_EQ(plan_->m_localY, 0);
  EXPECT_EQ(::GetFocus(), plan_->m_hWnd);
  frame_->SendMessage(WM_COMMAND, ID_LOCAL_Y, 0);
  EXPECT_EQ(plan_->m_localY, 1);

  // The check boxes show the window's local input after the frame's update.
  plan_->m_localX = 0;
  // Calls the update by hand in place of the frame's idle pass. X was cleared in the window and Y
  // left at 1, so the two boxes must now differ.
  Box()->OnUpdateCmdUI(frame_, FALSE);
  EXPECT_EQ(::SendMessageA(localX->m_hWnd, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(::SendMessageA(Box()->GetDlgItem(ID_LOCAL_Y)->m_hWnd, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(CoordBox, UnlockedFieldsShowTheMovingPointUnlessOneHasTheFocus) {
  UsePlainInput();
  Lock(COORD_Y, "y", "4");
  // X is open and follows the mouse to 3.000. Y is locked and keeps the typed 4 instead of showing
  // the mouse's 1.
  MoveTo(3, 1);
  EXPECT_EQ(Text(COORD_X), "3.000");
  EXPECT_EQ(Text(COORD_Y).substr(0, 2), "4 ");
  Edit(COORD_X).SetFocus();
  MoveTo(5, 1);
  // The field has the focus now, so the move to 5 must not overwrite what the user may be typing.
  EXPECT_EQ(Text(COORD_X), "3.000");
}

TEST_F(CoordBox, TheBoxFollowsTheActiveWindowAndTakesItsOwnStorageBackFromADestroyedOne) {
  Lock(COORD_X, "x", "3.5");
  CDrawingWnd* sheet = frame_->NewDrawingWindow("2D", false, false);
  PumpUntilIdle();
  ASSERT_EQ(frame_->activeDrawingWindow, sheet);
  // Compares addresses, not values: the edit must point into the new window's own array.
  EXPECT_EQ(Edit(COORD_X).GetLock(), &sheet->m_coordLocks[COORD_X]);
  EXPECT_EQ(Edit(COORD_ANGLE).GetValue(), &sheet->m_coordValues[COORD_ANGLE]);
  EXPECT_FALSE(Edit(COORD_X).IsLocked());
  EXPECT_NE(Colour(COORD_X), 0xFF0000u);

  frame_->MDIActivate(plan_);
  PumpUntilIdle();
  EXPECT_EQ(Edit(COORD_X).GetValue(), &plan_->m_coordValues[COORD_X]);
  EXPECT_TRUE(Edit(COORD_X).IsLocked());

  // The active sheet goes while the box is bound to it.
  frame_->MDIActivate(sheet);
  PumpUntilIdle();
  sheet->m_keepOrDiscard = 0;
  // Takes the sheet out of the project before it is deleted, so the project does not keep a
  // pointer to it.
  project_->DetachFreeWindow(sheet);
  delete sheet;
  PumpUntilIdle();
  for (int32_t field = 0; field < COORD_VALUE_COUNT; ++field) {
    EXPECT_NE(Edit(field).GetLock(), nullptr);
    // After the sheet has gone, two states are right: the edit is on its own storage, or it is
    // already bound to the plan that became active.
    EXPECT_TRUE(!Edit(field).IsBound() || Edit(field).GetLock() == &plan_->m_coordLocks[static_cast<size_t>(field)]);
  }
  // Whatever the box is bound to now is alive: the sanitizers watch these.
  Edit(COORD_Y).SetFocus();
  TypeText("1");
  PressKey(VK_RETURN);
  PumpUntilIdle();
  Box()->ShowValues();
  Box()->RepaintEdits();
}

TEST_F(CoordBox, AClosedWindowStillBoundGivesTheBoxItsOwnStorageBackWhenItGoes) {
  ASSERT_TRUE(plan_->CloseIfOpen());
  PumpUntilIdle();
  // Closing leaves no active window, but the plan's object lives on with its storey. The edits may
  // therefore stay bound to it until the storey is removed.
  EXPECT_EQ(frame_->activeDrawingWindow, nullptr);
  EXPECT_TRUE(Edit(COORD_X).IsBound());
  project_->RemoveStory(project_->GetStory(0));  // the closed plan goes with its storey
  PumpUntilIdle();
  // The plan was deleted with its storey, so the pointer is cleared to keep later code from using
  // it.
  plan_ = nullptr;
  for (int32_t field = 0; field < COORD_VALUE_COUNT; ++field) EXPECT_FALSE(Edit(field).IsBound()) << field;
  // Without an active window Enter changes nothing.
  Edit(COORD_X).SetFocus();
  TypeText("2");
  PressKey(VK_RETURN);
  PumpUntilIdle();
  EXPECT_FALSE(Edit(COORD_X).IsLocked());
}

}  // namespace
