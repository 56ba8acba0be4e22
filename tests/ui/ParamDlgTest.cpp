// The rebar edit and foundation parameter dialogs: the numbers they show, what typing does, and what OK stores.
#include <gtest/gtest.h>

#include <string>

#include "foundation/LinkedList.h"
#include "model/DesignSettings.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "ui/FootingParamDlg.h"
#include "ui/IntParamDlg.h"
#include "ui/RaftParamDlg.h"
#include "ui/SavedValues.h"

using orv::testing::ScriptModalDialog;

namespace {

// Runs the parameter dialogs modally and compares the fields they show, and the variables they
// leave behind, after OK or Cancel. A test first gives ScriptModalDialog a function, then calls
// DoModal; the function works the open dialog by typing and clicking and has to end it, since
// DoModal returns only after that. The rebar dialog writes through the pointers passed to its
// constructor. The raft and footing dialogs use the record g_designSettings points at, so the
// tests set that pointer before constructing them.
std::string ItemText(HWND dialog, int item) {
  char text[128] = "";
  GetDlgItemTextA(dialog, item, text, sizeof text);
  return text;
}

// Replaces the field's text by typing, as a user would.
void Retype(HWND dialog, int item, const std::string& text) {
  // Typed keys go to the window that has the focus, so it is set before anything else.
  SetFocus(GetDlgItem(dialog, item));
  // With all of the old text selected, the first accepted character replaces it. A refused one
  // leaves the selection for the next: "-20" typed over 16 ends as 20.
  SendDlgItemMessageA(dialog, item, EM_SETSEL, 0, -1);
  orv::testing::TypeText(text);
  orv::testing::PumpUntilIdle();
}

// Clicks just inside the button's corner. The click is only queued, so a script that wants to see
// its effect while the dialog is open has to pump afterwards.
void PressOK(HWND dialog) { orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4}); }

class ParamDialogs : public orv::testing::WindowTest {
 protected:
  void TearDown() override {
    FreeSavedValues(&openings_);
    // The settings are locals of the test bodies and are gone by now; the global must not keep
    // pointing at one.
    g_designSettings = nullptr;
    WindowTest::TearDown();
  }
  // The list holds untyped pointers, so the cast relies on openings_ being filled with CSavedValue
  // records only. The index must be below GetCount().
  const CSavedValue* Opening(int index) const { return static_cast<const CSavedValue*>(openings_.GetAt(index)); }

  CLinkedList openings_;
};

}  // namespace

TEST_F(ParamDialogs, TheHalvingRebarEditShowsHalfTheSecondAndFollowsItsTyping) {
  // half starts at 0, unlike the 12 the dialog will show for it, so the record below can tell the
  // variable's value from the displayed one.
  int32_t count = 12, spacing = 25, half = 0;
  CIntParamDlg dialog(nullptr, &count, &spacing, &half, nullptr, IDD_REBAR_EDIT_HALF, &openings_);
  ScriptModalDialog([](HWND window) {
    char caption[32];
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Donatı Edit");
    EXPECT_EQ(ItemText(window, IDC_PARAM_0), "12");
    EXPECT_EQ(ItemText(window, IDC_PARAM_1), "25");
    // Whole-number division: 25 / 2 is 12.
    EXPECT_EQ(ItemText(window, IDC_PARAM_2), "12");
    Retype(window, IDC_PARAM_1, "30");
    EXPECT_EQ(ItemText(window, IDC_PARAM_2), "15");
    Retype(window, IDC_PARAM_1, "3x1");  // the letter is refused
    EXPECT_EQ(ItemText(window, IDC_PARAM_1), "31");
    // 31 / 2 is 15, the same half that 30 gave.
    EXPECT_EQ(ItemText(window, IDC_PARAM_2), "15");
    PressOK(window);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(spacing, 31);
  EXPECT_EQ(half, 15);
  ASSERT_EQ(openings_.GetCount(), 1);
  EXPECT_EQ(Opening(0)->m_ints[0], 12);
  // The record is taken on opening: it keeps 25 although spacing has become 31 by now.
  EXPECT_EQ(Opening(0)->m_ints[1], 25);
  EXPECT_EQ(Opening(0)->m_ints[2], 0) << "the third variable's own value, not the half shown";
  EXPECT_EQ(Opening(0)->m_intTargets[1], &spacing);
  EXPECT_EQ(Opening(0)->m_intTargets[3], nullptr);
  EXPECT_EQ(Opening(0)->m_doubleTarget, nullptr);
}

TEST_F(ParamDialogs, ATwoFieldRebarEditLeavesItsMissingFieldsAloneAndCancelKeepsTheValues) {
  // third and fourth get odd values that no field is given, so any write to them would show at the
  // end.
  int32_t count = 4, diameter = 16, third = 99, fourth = 77;
  {
    CIntParamDlg dialog(nullptr, &count, &diameter, nullptr, nullptr, IDD_REBAR_EDIT_TWO, &openings_);
    ScriptModalDialog([](HWND window) {
      EXPECT_EQ(GetDlgItem(window, IDC_PARAM_2), nullptr);
      Retype(window, IDC_PARAM_0, "6");
      Retype(window, IDC_PARAM_1, "-20");  // no minus in a count
      EXPECT_EQ(ItemText(window, IDC_PARAM_1), "20");
      PressOK(window);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_EQ(count, 6);
  EXPECT_EQ(diameter, 20);
  {
    // Pointers for fields the template lacks are not touched either.
    CIntParamDlg dialog(nullptr, &count, &diameter, &third, &fourth, IDD_REBAR_EDIT_PAIR, &openings_);
    ScriptModalDialog([](HWND window) {
      Retype(window, IDC_PARAM_0, "8");
      // Escape ends the dialog as Cancel, so the 8 just typed must be dropped.
      orv::testing::PressKey(VK_ESCAPE);
    });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  }
  // Still the 6 stored by the first dialog's OK, not the 8 of the cancelled one.
  EXPECT_EQ(count, 6);
  EXPECT_EQ(third, 99);
  EXPECT_EQ(fourth, 77);
  EXPECT_EQ(openings_.GetCount(), 2) << "every opening is recorded, a cancelled one too";
}

TEST_F(ParamDialogs, TheFourFieldRebarEditReadsAndWritesAllFour) {
  int32_t values[4] = {2, 14, 150, 8};
  CIntParamDlg dialog(nullptr, &values[0], &values[1], &values[2], &values[3], IDD_REBAR_EDIT_FOUR, &openings_);
  ScriptModalDialog([](HWND window) {
    EXPECT_EQ(ItemText(window, IDC_PARAM_3), "8");
    // With halving this field would show 7, half of the 14 before it.
    EXPECT_EQ(ItemText(window, IDC_PARAM_2), "150") << "only the halving template halves";
    Retype(window, IDC_PARAM_3, "12");
    PressOK(window);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(values[3], 12);
  EXPECT_EQ(values[2], 150);
}

TEST_F(ParamDialogs, TheRaftDialogShowsItsSettingsAndStoresWhatWasTypedZeroCoverIncluded) {
  CDesignSettings settings;
  g_designSettings = &settings;
  CRaftParamDlg dialog(nullptr);
  ScriptModalDialog([](HWND window) {
    char caption[64];
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Radye Döşemesi Parametreleri");
    const char* shown[8] = {"1.5", "0.0025", "0.0025", "0.0025", "0.0005", "10", "20", "1.5"};
    // The eight field IDs are ten apart, so i = 3 reads IDC_PARAM_0 + 30. The expected texts are
    // the values a new CDesignSettings starts with.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ItemText(window, IDC_PARAM_0 + 10 * i), shown[i]) << i;
    Retype(window, IDC_PARAM_0, "0");
    Retype(window, IDC_PARAM_1, "0.0031");
    Retype(window, IDC_PARAM_5, "125");  // two digits at most
    EXPECT_EQ(ItemText(window, IDC_PARAM_5), "12");
    Retype(window, IDC_PARAM_7, "2.5");
    PressOK(window);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // A typed 0 is a real value here and replaces the 1.5.
  EXPECT_EQ(settings.m_raft.m_cover, 0.0);
  EXPECT_DOUBLE_EQ(settings.m_raft.m_minMainRatio, 0.0031);
  EXPECT_EQ(settings.m_raft.m_minBarSpacing, 12);
  EXPECT_EQ(settings.m_raft.m_maxBarSpacing, 20);
  EXPECT_DOUBLE_EQ(settings.m_raft.m_maxSpacingByDepth, 2.5);
  EXPECT_DOUBLE_EQ(settings.m_slab.m_cover, 1.5) << "the slabs' own record is another";
}

// A negative value (pasted: the fields take no minus sign from the keys) or a zero greatest spacing is refused with
// a warning, the dialog stays open and nothing is stored until the values are mended.
TEST_F(ParamDialogs, TheRaftDialogRefusesNegativeValuesAndAZeroGreatestSpacing) {
  CDesignSettings settings;
  g_designSettings = &settings;
  CRaftParamDlg dialog(nullptr);
  // Captures by reference because the script looks at settings while the dialog is still open.
  ScriptModalDialog([&](HWND window) {
    const struct {
      int item;
      const char* bad;
      const char* good;
      const char* label;
    } cases[] = {{IDC_PARAM_0, "-1.5", "2", "Paspayı"},
                 {IDC_PARAM_2, "-0.001", "0.003", "Min. diğer çekme pursantajı"},
                 {IDC_PARAM_5, "-8", "8", "Donatı min. aralığı"},
                 {IDC_PARAM_6, "0", "30", "Donatı max. aralığı"},
                 {IDC_PARAM_7, "-1", "1", "Donatı max aralığı      1.5d"}};
    for (const auto& c : cases) {
      // Sets the text directly, as the fields would not take the minus sign from the keys.
      SetDlgItemTextA(window, c.item, c.bad);
      const std::string refusal = " alanındaki değer geçersiz.\nDeğer negatif olamaz; en büyük aralıklar 0 olamaz.";
      // The answer has to be queued before the click, since the box appears while the click is
      // being handled.
      orv::testing::ExpectMessageBox(IDOK, c.label + refusal);
      PressOK(window);
      orv::testing::PumpUntilIdle();  // the click is input: it reaches the dialog when its queue is read
      // Nothing left in the queue means that the expected box did come up and took its answer.
      EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u) << c.item;
      EXPECT_TRUE(IsWindow(window)) << c.item;
      EXPECT_EQ(GetFocus(), GetDlgItem(window, c.item)) << c.item;
      // From the second round on the cover field already reads 2, yet the record keeps 1.5: a
      // refused OK stores none of the fields, not even the good ones.
      EXPECT_EQ(settings.m_raft.m_cover, 1.5) << c.item;
      // Mended before the next round, so that the next refusal is about the next field and not
      // this one again.
      SetDlgItemTextA(window, c.item, c.good);
    }
    // All five fields are good now, so this click closes the dialog.
    PressOK(window);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(settings.m_raft.m_cover, 2.0);
  EXPECT_DOUBLE_EQ(settings.m_raft.m_minSecondaryRatio, 0.003);
  EXPECT_EQ(settings.m_raft.m_minBarSpacing, 8);
  EXPECT_EQ(settings.m_raft.m_maxBarSpacing, 30);
  EXPECT_DOUBLE_EQ(settings.m_raft.m_maxSpacingByDepth, 1.0);
}

TEST_F(ParamDialogs, TheFootingDialogKeepsACoverTypedAsZeroAndStoresItsChecks) {
  CDesignSettings settings;
  g_designSettings = &settings;
  CFootingParamDlg dialog(nullptr);
  ScriptModalDialog([](HWND window) {
    char caption[64];
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Tekil Temel Parametreleri");
    EXPECT_EQ(ItemText(window, IDC_PARAM_0), "5");
    EXPECT_EQ(ItemText(window, IDC_PARAM_1), "0.002");
    EXPECT_EQ(ItemText(window, IDC_PARAM_2), "25");
    EXPECT_EQ(ItemText(window, IDC_PARAM_3), "10");
    EXPECT_EQ(IsDlgButtonChecked(window, IDC_PARAM_4), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(window, IDC_PARAM_5), BST_CHECKED);
    Retype(window, IDC_PARAM_0, "0");
    Retype(window, IDC_PARAM_3, "15");
    // The box was checked, so one click clears it and 0 is stored below.
    orv::testing::Click(GetDlgItem(window, IDC_PARAM_5), POINT{3, 3});
    PressOK(window);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // Unlike the raft dialog, this one does not store a cover typed as 0: the earlier 5 stays, while
  // the other changes are stored.
  EXPECT_EQ(settings.m_footing.m_cover, 5.0);
  EXPECT_EQ(settings.m_footing.m_minBarSpacing, 15);
  EXPECT_EQ(settings.m_footing.m_maxBarSpacing, 25);
  EXPECT_EQ(settings.m_footing.m_columnMoments, 1);
  EXPECT_EQ(settings.m_footing.m_earthquakeNormals, 0);
}

TEST_F(ParamDialogs, TheFootingDialogRefusesANegativeOrNoGreatestSpacingNamingItsLabel) {
  CDesignSettings settings;
  g_designSettings = &settings;
  for (const char* typed : {"-5", "0"}) {
    CFootingParamDlg dialog(nullptr);
    ScriptModalDialog([typed](HWND window) {
      // A good new cover, typed so that the end of the test can show that a refused OK stores
      // nothing at all.
      Retype(window, IDC_PARAM_0, "7");
      // This field takes a minus sign from the keys, so "-5" can be typed and reaches the check on
      // OK.
      Retype(window, IDC_PARAM_2, typed);
      orv::testing::ExpectMessageBox(IDOK, "Max. donatı aralığı alanındaki değer geçersiz.");
      PressOK(window);
      ASSERT_TRUE(IsWindow(window)) << "still open";
      EXPECT_EQ(GetDlgItem(window, IDC_PARAM_2), GetFocus());
      EXPECT_EQ(ItemText(window, IDC_PARAM_2), typed);
      // The refused dialog is still running; without this DoModal would not return.
      orv::testing::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << typed;
  }
  // One box from each round; the list is not cleared between the two dialogs.
  EXPECT_EQ(2u, orv::testing::MessageBoxes().size());
  EXPECT_EQ(settings.m_footing.m_cover, 5.0) << "nothing stored";
  EXPECT_EQ(settings.m_footing.m_maxBarSpacing, 25);
}

TEST_F(ParamDialogs, CancelLeavesTheDesignSettingsAsTheyWere) {
  CDesignSettings settings;
  g_designSettings = &settings;
  CFootingParamDlg footing(nullptr);
  ScriptModalDialog([](HWND window) {
    Retype(window, IDC_PARAM_0, "7");
    orv::testing::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(footing.DoModal(), IDCANCEL);
  CRaftParamDlg raft(nullptr);
  ScriptModalDialog([](HWND window) {
    Retype(window, IDC_PARAM_0, "7");
    orv::testing::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(raft.DoModal(), IDCANCEL);
  // Both dialogs had 7 typed as their cover, so each record would show a wrong store.
  EXPECT_EQ(settings.m_footing.m_cover, 5.0);
  EXPECT_EQ(settings.m_raft.m_cover, 1.5);
}
