// The restore list of the design sheets: what each save keeps, the replay from the newest record, and the bar dialog's
// openings in the same list as a sheet's own saves.
#include "ui/SavedValues.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/LinkedList.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "ui/IntParamDlg.h"

namespace {

// Checks that values saved before an edit can be put back afterwards. A sheet's saves and the
// openings of the bar dialog append records to the fixture's one list, and the restore writes the
// kept values back through the targets held in those records. The targets are local variables of
// the running test, so a restore has to happen before the test body ends; teardown frees the
// records without replaying them. A separate case covers showing and hiding a label.
class SavedValues : public orv::testing::WindowTest {
 protected:
  void TearDown() override {
    FreeSavedValues(&list_);
    WindowTest::TearDown();
  }
  // One opening of the two-field bar dialog on the two values, answered with the typed texts.
  void EditTwice(int32_t* count, int32_t* diameter, const char* newCount, const char* newDiameter) {
    // The answer is scripted first because DoModal does not return until the dialog has closed.
    orv::testing::ScriptModalDialog([=](HWND dialog) {
      ::SetDlgItemTextA(dialog, IDC_PARAM_0, newCount);
      ::SetDlgItemTextA(dialog, IDC_PARAM_1, newDiameter);
      orv::testing::Click(::GetDlgItem(dialog, IDOK), POINT{4, 4});
    });
    CIntParamDlg dialog(nullptr, count, diameter, nullptr, nullptr, IDD_REBAR_EDIT_TWO, &list_);
    ASSERT_EQ(IDOK, dialog.DoModal());
  }

  CLinkedList list_;
};

}  // namespace

TEST_F(SavedValues, EachSaveKeepsItsValueAndItsPlaceAndNothingElse) {
  double width = 0.3;
  int32_t count = 4;
  SaveDoubleValue(&list_, &width);
  SaveIntValue(&list_, &count);
  // A null target or a null list adds no record, so the four calls leave two.
  SaveDoubleValue(&list_, nullptr);  // nothing to keep
  SaveDoubleValue(nullptr, &width);
  ASSERT_EQ(2, list_.GetCount());
  const auto* first = static_cast<const CSavedValue*>(list_.GetAt(0));
  EXPECT_EQ(0.3, first->m_double);
  EXPECT_EQ(&width, first->m_doubleTarget);
  for (int32_t* target : first->m_intTargets) EXPECT_EQ(nullptr, target);
  const auto* second = static_cast<const CSavedValue*>(list_.GetAt(1));
  EXPECT_EQ(4, second->m_ints[0]);
  EXPECT_EQ(&count, second->m_intTargets[0]);
  EXPECT_EQ(nullptr, second->m_intTargets[1]);
  EXPECT_EQ(nullptr, second->m_doubleTarget);
}

TEST_F(SavedValues, ASheetsSaveAndTwoBarDialogOpeningsRestoreTheValuesFromBeforeTheFirstChange) {
  double width = 0.30;
  int32_t count = 4, diameter = 16;
  SaveDoubleValue(&list_, &width);
  width = 0.45;
  EditTwice(&count, &diameter, "6", "20");
  EditTwice(&count, &diameter, "8", "25");
  ASSERT_EQ(3, list_.GetCount()) << "one list takes the sheet's saves and the dialog's";
  EXPECT_EQ(8, count);
  EXPECT_EQ(25, diameter);
  const auto* opening = static_cast<const CSavedValue*>(list_.GetAt(2));
  EXPECT_EQ(6, opening->m_ints[0]);
  EXPECT_EQ(20, opening->m_ints[1]);
  EXPECT_EQ(nullptr, opening->m_doubleTarget) << "the dialog saves integers only";

  // The second opening kept 6 and 20, the values the first one left. Replaying from the newest
  // record writes 6 and 20, then 4 and 16; the opposite order would end at 6 and 20.
  RestoreSavedValues(&list_);
  EXPECT_EQ(0.30, width);
  EXPECT_EQ(4, count);
  EXPECT_EQ(16, diameter);
  EXPECT_EQ(3, list_.GetCount()) << "the records stay until they are freed";
  // TearDown frees the same list again, so freeing an empty list has to work.
  FreeSavedValues(&list_);
  EXPECT_EQ(0, list_.GetCount());
}

TEST_F(SavedValues, ALabelShowsItsTextOnlyWithItsFlag) {
  CWnd host;
  // The host must be visible: IsWindowVisible also looks at the parents, so in a hidden host the
  // label would count as hidden even with its flag set.
  ASSERT_TRUE(host.CreateEx(0, nullptr, "Etiket", WS_POPUP | WS_VISIBLE, CRect(20, 20, 220, 120), nullptr, 0));
  HWND label = ::CreateWindowExA(0, "STATIC", "Kolonun üstü    MAFSALLI", WS_CHILD | WS_VISIBLE, 0, 0, 100, 12,
                                 host.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(10370)), nullptr, nullptr);
  ASSERT_NE(nullptr, label);
  ShowDlgLabel(false, &host, 10370);
  EXPECT_FALSE(::IsWindowVisible(label));
  ShowDlgLabel(true, &host, 10370);
  EXPECT_TRUE(::IsWindowVisible(label));
  char text[64] = {};
  ::GetWindowTextA(label, text, sizeof text);
  EXPECT_STREQ("Kolonun üstü    MAFSALLI", text);
  host.DestroyWindow();
}
