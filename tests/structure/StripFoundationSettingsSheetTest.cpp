// "Sürekli Temel Ayarları": the alignment and its offset that follows the thickness, the kept flange heights and
// bent-up angle, the foundation renamed in capitals, the counter the next foundation is named by, and the corner its
// combined text goes to.
#include "structure/StripFoundationSettingsSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/ObjectSettings.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "structure/StripFoundation.h"
#include "tests/shell/DrawingWindowsFixture.h"
#include "tests/structure/SettingsSheetFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::ScriptModalDialog;

// Each test runs the real settings sheet modally on the fixture's plan window. Run schedules a
// script that types into and clicks the pages while DoModal blocks, then closes the sheet with OK
// or Cancel. The static helpers act on the controls of one page. Results are read back through
// Block(), the live settings block, once Run has returned, so values a test wants the sheet to
// open with must be put there before Run is called.
class StripFoundationSettingsSheetTest : public orv::testing::DrawingWindowsTest {
 protected:
  void SetUp() override {
    DrawingWindowsTest::SetUp();
    plan_ = Plan();
  }
  // The script is registered before DoModal because DoModal does not return until the sheet has
  // closed. A null name edits the defaults for new foundations. A non-null name is an in-out
  // buffer that OK overwrites with the edited name.
  INT_PTR Run(char* name, const std::function<void(CStripFoundationSettingsSheet&)>& script, bool ok = true) {
    CStripFoundationSettingsSheet sheet(plan_, name);
    // Capturing by reference is sound because the sheet, the script and the flag all live in Run's
    // frame, which outlasts the modal loop. The button is pressed after the script, so a script
    // must leave the sheet open.
    ScriptModalDialog([&](HWND) {
      script(sheet);
      sheet.PressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
    });
    return sheet.DoModal();
  }
  static HWND Item(CPropertyPage& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }
  // GetWindowTextA ends the text with a null and cuts it at 255 characters, which is ample for
  // these short fields.
  static std::string Text(CPropertyPage& page, int id) {
    char text[256] = {};
    ::GetWindowTextA(Item(page, id), text, sizeof text);
    return text;
  }
  // Sets the text directly instead of typing it key by key. A single-line edit still notifies its
  // page of the change, which is what lets the offset follow the thickness.
  static void Set(CPropertyPage& page, int id, const std::string& text) {
    ::SetWindowTextA(Item(page, id), text.c_str());
  }
  static bool Checked(CPropertyPage& page, int id) { return ::IsDlgButtonChecked(page.m_hWnd, id) == BST_CHECKED; }
  // A click on the button, as the user makes it.
  static void Press(CPropertyPage& page, int id) {
    // The click lands 3 pixels from the left edge and halfway down, for example at (3, 8) on a
    // button 16 pixels high. Pumping afterwards lets the click's handlers finish before the caller
    // reads other controls.
    RECT r{};
    ::GetClientRect(Item(page, id), &r);
    orv::testing::Click(Item(page, id), POINT{3, r.bottom / 2});
    orv::testing::PumpUntilIdle();
  }
  // Returns a reference, not a copy, so a test that compares before and after must copy the block
  // first.
  CStripFoundationSettings& Block() { return g_objectSettings->m_stripFoundation; }

  CDrawingWnd* plan_ = nullptr;
};

TEST_F(StripFoundationSettingsSheetTest, ACentredFoundationOpensWithOrtaAndItsOffsetFollowsTheThickness) {
  // The expectations below build on these starting values: 0.3 is half of 0.6, which is what makes
  // the sheet open centred.
  EXPECT_EQ(0.3, Block().m_delta);
  EXPECT_EQ(0.6, Block().m_thickness);
  Run(nullptr, [&](CStripFoundationSettingsSheet& sheet) {
    CPropertyPage& page = sheet.m_general;
    EXPECT_TRUE(Checked(page, IDC_FOUNDATION_ALIGN_MIDDLE));
    EXPECT_EQ("0.3", Text(page, IDC_FOUNDATION_DELTA));
    // Centred, the offset is half the thickness, so 0.8 gives 0.4. The lower alignment then makes
    // it the whole 0.8 and the upper one 0.
    Set(page, IDC_FOUNDATION_THICKNESS, "0.8");
    EXPECT_EQ("0.4", Text(page, IDC_FOUNDATION_DELTA));
    Press(page, IDC_FOUNDATION_ALIGN_UNDER);
    EXPECT_EQ("0.8", Text(page, IDC_FOUNDATION_DELTA));
    Press(page, IDC_FOUNDATION_ALIGN_UPPER);
    EXPECT_EQ("0", Text(page, IDC_FOUNDATION_DELTA));
    // With the offset left to the user, the thickness no longer moves it.
    Press(page, IDC_FOUNDATION_ALIGN_DEFINED);
    EXPECT_EQ(CStripFoundationGeneralPage::ALIGN_DEFINED, sheet.m_general.GetAlignment());
    Set(page, IDC_FOUNDATION_DELTA, "0.15");
    Set(page, IDC_FOUNDATION_THICKNESS, "0.7");
    EXPECT_EQ("0.15", Text(page, IDC_FOUNDATION_DELTA));
  });
  EXPECT_DOUBLE_EQ(0.7, Block().m_thickness);
  EXPECT_DOUBLE_EQ(0.15, Block().m_delta);
}

TEST_F(StripFoundationSettingsSheetTest, TheOffsetAgainstTheThicknessChoosesTheAlignmentItOpensWith) {
  // One pair of offset and thickness with the one button that must be checked when the sheet
  // opens.
  struct Case {
    double delta, thickness;
    int button;
  };
  // Offset 0 is the upper alignment, an offset equal to the thickness the lower one and half the
  // thickness the middle. Anything else, such as 0.1 on 0.6, opens as user-defined.
  const Case cases[] = {{0, 0.6, IDC_FOUNDATION_ALIGN_UPPER},
                        {0.6, 0.6, IDC_FOUNDATION_ALIGN_UNDER},
                        {0.3, 0.6, IDC_FOUNDATION_ALIGN_MIDDLE},
                        {0.1, 0.6, IDC_FOUNDATION_ALIGN_DEFINED}};
  for (const Case& c : cases) {
    Block().m_delta = c.delta;
    Block().m_thickness = c.thickness;
    // The sheet is cancelled because only its opening state matters here; nothing needs to be
    // stored.
    Run(
        nullptr,
        [&](CStripFoundationSettingsSheet& sheet) {
          // All four buttons are compared, so a second checked button fails the case just as a
          // missing one does.
          for (int button : {IDC_FOUNDATION_ALIGN_UPPER, IDC_FOUNDATION_ALIGN_UNDER, IDC_FOUNDATION_ALIGN_MIDDLE,
                             IDC_FOUNDATION_ALIGN_DEFINED})
            EXPECT_EQ(button == c.button, Checked(sheet.m_general, button)) << c.delta << " " << button;
        },
        false);
  }
}

TEST_F(StripFoundationSettingsSheetTest, AZeroFlangeHeightKeepsItsValueWhileAZeroFlangeWidthIsStored) {
  // Non-zero starting values let the checks tell a kept value from a stored zero.
  Block().m_upperH1 = 0.45;
  Block().m_upperThickness = 0.4;
  Block().m_underH2 = 0.35;
  Run(nullptr, [&](CStripFoundationSettingsSheet& sheet) {
    Set(sheet.m_general, IDC_FOUNDATION_UPPER_H1, "0");
    // An empty field counts as zero here, so the height of 0.35 must survive it as 0.45 survives
    // the typed "0".
    Set(sheet.m_general, IDC_FOUNDATION_UNDER_H2, "");
    Set(sheet.m_general, IDC_FOUNDATION_UPPER_THICKNESS, "0");
    Set(sheet.m_general, IDC_FOUNDATION_ELEVATION, "-1.2");
  });
  EXPECT_EQ(0.45, Block().m_upperH1);
  EXPECT_EQ(0.35, Block().m_underH2);
  // A width of 0 is a real value: it means a foundation without a flange on that side. A height of
  // 0 has no such meaning and leaves the old one in place.
  EXPECT_EQ(0.0, Block().m_upperThickness);
  EXPECT_DOUBLE_EQ(-1.2, Block().m_elevation);
}

TEST_F(StripFoundationSettingsSheetTest, ABentUpAngleOfZeroKeepsThePreviousAngle) {
  Block().m_bentUpAngle = 60;
  Run(nullptr, [&](CStripFoundationSettingsSheet& sheet) {
    // A property page gets its window when it is first activated, so its controls cannot be
    // reached before this call.
    sheet.SetActivePage(&sheet.m_static);
    EXPECT_EQ("60", Text(sheet.m_static, IDC_FOUNDATION_BENT_UP_ANGLE));
    Set(sheet.m_static, IDC_FOUNDATION_BENT_UP_ANGLE, "0");
    Set(sheet.m_static, IDC_FOUNDATION_BENT_UP_MIN, "0.25");
    ::CheckDlgButton(sheet.m_static.m_hWnd, IDC_FOUNDATION_DOUBLE_BENT_UP, BST_CHECKED);
  });
  EXPECT_EQ(60, Block().m_bentUpAngle);
  // Keeping the old angle does not hold back the rest of the page: the share and the check box
  // typed along with the zero are stored.
  EXPECT_EQ(0.25, Block().m_bentUpShareMin);
  EXPECT_EQ(1, Block().m_doubleBentUp);
  // A second run shows that a non-zero angle does replace the kept 60.
  Run(nullptr, [&](CStripFoundationSettingsSheet& sheet) {
    sheet.SetActivePage(&sheet.m_static);
    Set(sheet.m_static, IDC_FOUNDATION_BENT_UP_ANGLE, "45");
  });
  EXPECT_EQ(45, Block().m_bentUpAngle);
}

TEST_F(StripFoundationSettingsSheetTest, AnEditedFoundationShowsItsNameAndIsRenamedInCapitals) {
  // The buffer has the full identifier size because the sheet writes a longer name back into it
  // than the "TK5" it starts with.
  char name[ENTITY_ID_SIZE] = "TK5";
  Run(name, [&](CStripFoundationSettingsSheet& sheet) {
    EXPECT_EQ("TK5", Text(sheet.m_general, IDC_FOUNDATION_NAME));
    // An existing foundation is shown by its whole name, so the separate prefix field stays empty.
    // It holds "TK" only when the defaults are edited.
    EXPECT_EQ("", Text(sheet.m_general, IDC_FOUNDATION_NAME_PREFIX));
    Set(sheet.m_general, IDC_FOUNDATION_NAME, "dış temel abcdefghijklmnopqrstuvwxyz");
  });
  // The name is cut to 28 characters: "DIŞ TEMEL " takes 10, which leaves room for the 18 letters
  // A to R. Both ı and i come out as a plain I.
  EXPECT_STREQ("DIŞ TEMEL ABCDEFGHIJKLMNOPQR", name);
  EXPECT_EQ(28u, std::strlen(name));
  // Cancel leaves the name alone.
  Run(
      name, [&](CStripFoundationSettingsSheet& sheet) { Set(sheet.m_general, IDC_FOUNDATION_NAME, "x"); }, false);
  EXPECT_STREQ("DIŞ TEMEL ABCDEFGHIJKLMNOPQR", name);
}

TEST_F(StripFoundationSettingsSheetTest, TheNumberTypedForTheDefaultsNamesTheNextFoundation) {
  // The counter is set before the sheet is built so that the name field opens with 3.
  plan_->m_nameCounters[COUNTER_STRIP_FOUNDATION] = 3;
  Run(nullptr, [&](CStripFoundationSettingsSheet& sheet) {
    EXPECT_EQ("3", Text(sheet.m_general, IDC_FOUNDATION_NAME));
    EXPECT_EQ("TK", Text(sheet.m_general, IDC_FOUNDATION_NAME_PREFIX));
    Set(sheet.m_general, IDC_FOUNDATION_NAME, "12");
  });
  EXPECT_EQ(12, plan_->m_nameCounters[COUNTER_STRIP_FOUNDATION]);
  // The constructor takes its name from the plan's counter, so building a foundation proves that
  // the typed 12 reached it. This one stays on the stack and is not added to the plan.
  CStripFoundation next(plan_, KIND_STRIP_FOUNDATION);
  EXPECT_STREQ("TK12", next.m_entityId);
}

TEST_F(StripFoundationSettingsSheetTest, TheFourthCombinedPlaceDrawsTheCombinedTextAtTheEndRightCorner) {
  // Combined text is off at first, so the check box set in the script is what turns it on.
  Block().m_combined = 0;
  Run(nullptr, [&](CStripFoundationSettingsSheet& sheet) {
    sheet.SetActivePage(&sheet.m_texts);
    CPropertyPage& page = sheet.m_texts;
    EXPECT_TRUE(Checked(page, IDC_FOUNDATION_NAME_RIGHT));
    EXPECT_TRUE(Checked(page, IDC_FOUNDATION_COMBINED_1));
    ::CheckDlgButton(page.m_hWnd, IDC_FOUNDATION_COMBINED, BST_CHECKED);
    // The button numbers start at 0, so COMBINED_3 is the fourth place and is stored as 3.
    Press(page, IDC_FOUNDATION_COMBINED_3);
    Press(page, IDC_FOUNDATION_SIZE_LEFT);
    Set(page, IDC_FOUNDATION_SIZE_OFFSET_X, "0.5");
  });
  EXPECT_EQ(1, Block().m_combined);
  EXPECT_EQ(3, Block().m_combinedPosition);
  EXPECT_EQ(1, Block().m_sizeOnLeft);
  EXPECT_EQ(0, Block().m_nameOnLeft);
  EXPECT_EQ(0.5, Block().m_sizeOffsetX);
  // Built after the sheet has closed, since a foundation copies the settings when it is
  // constructed.
  auto* foundation = new CStripFoundation(plan_, KIND_STRIP_FOUNDATION);
  foundation->SetNodeXY(0, 0, 0);
  foundation->SetNodeXY(1, 5, 0);
  foundation->AssignHandle();
  foundation->MakeLeftToRight();
  foundation->AddToWindow(plan_, 0);
  plan_->RegenerateAll();
  // FormatTexts returns the width of the text. Using the measured width keeps the expected
  // position independent of the font.
  const double w = foundation->FormatTexts();
  EXPECT_GT(w, 0);
  // The end-right corner of the 0.6 m stem, less the text's width and the size offset along, 0.025 across.
  EXPECT_NEAR(5 - (w + 0.5), foundation->m_namePosition.x, 1e-9);
  EXPECT_NEAR(-0.3 + 0.025, foundation->m_namePosition.y, 1e-9);
}

TEST_F(StripFoundationSettingsSheetTest, EveryNumberRefusesWhatNoFoundationCanHaveNamingItsRangeAndStoresNothing) {
  // One numeric field with the label and range its refusal must name, and a negative text that
  // lies outside that range.
  struct Field {
    bool analysis;  // on the "Statik" page
    int id;
    const char* label;
    const char* range;
    bool zeroTaken;  // 0 is a value of the field, or keeps the one it had
    const char* negative;
  };
  // The elevation accepts negative values, so its refused text is -150, below the lower limit of
  // -100. The other fields refuse a small negative number.
  const Field fields[] = {
      {false, IDC_FOUNDATION_UPPER_H1, "Üst H1", "0.01 ile 10", true, "-0.3"},
      {false, IDC_FOUNDATION_UPPER_H2, "Üst H2", "0.01 ile 10", true, "-0.4"},
      {false, IDC_FOUNDATION_UPPER_THICKNESS, "Üst ampatman", "0 ile 10", true, "-0.4"},
      {false, IDC_FOUNDATION_UNDER_H1, "Alt H1", "0.01 ile 10", true, "-0.3"},
      {false, IDC_FOUNDATION_UNDER_H2, "Alt H2", "0.01 ile 10", true, "-0.4"},
      {false, IDC_FOUNDATION_UNDER_THICKNESS, "Alt ampatman", "0 ile 10", true, "-0.4"},
      {false, IDC_FOUNDATION_THICKNESS, "Kalınlık", "0.01 ile 10", false, "-0.5"},
      {false, IDC_FOUNDATION_HEIGHT, "Yükseklik", "0.01 ile 10", false, "-0.8"},
      {false, IDC_FOUNDATION_ELEVATION, "Kot", "-100 ile 100", true, "-150"},
      // With "Tanımlı" the offset puts the axis between the stem's faces.
      {false, IDC_FOUNDATION_DELTA, "Tanımlı", "0 ile 0.6", true, "-0.25"},
      {true, IDC_FOUNDATION_BENT_UP_ANGLE, "Pilye açısı", "1 ile 89", true, "-45"},
      {true, IDC_FOUNDATION_BENT_UP_MIN, "Pilye/Toplam min", "0 ile 1", true, "-0.3"},
      {true, IDC_FOUNDATION_BENT_UP_MAX, "Pilye/Toplam max", "0 ile 1", true, "-0.5"},
  };
  // A copy, taken before the sheet opens, to compare with the live block afterwards.
  const CStripFoundationSettings before = Block();
  EXPECT_EQ(IDCANCEL, Run(
                          nullptr,
                          [&](CStripFoundationSettingsSheet& sheet) {
                            sheet.SetActivePage(&sheet.m_general);
                            orv::testing::PumpUntilIdle();
                            // The offset can be typed freely only under the user-defined
                            // alignment. Its upper limit of 0.6 is the stem thickness at this
                            // point.
                            Press(sheet.m_general, IDC_FOUNDATION_ALIGN_DEFINED);
                            for (const Field& field : fields) {
                              CPropertyPage& page = field.analysis ? static_cast<CPropertyPage&>(sheet.m_static)
                                                                   : static_cast<CPropertyPage&>(sheet.m_general);
                              sheet.SetActivePage(&page);
                              orv::testing::PumpUntilIdle();
                              // Besides the negative value: a number that parses but is far too
                              // large, a word, and a text that starts like a number but does not
                              // end as one.
                              std::vector<const char*> typed = {field.negative, "1e308", "iki", "0.2-1"};
                              // Zero is added only for the thickness and the height. The other
                              // fields either store it or keep their old value.
                              if (!field.zeroTaken) typed.push_back("0");
                              orv::testing::ExpectFieldRefuses(sheet, page, field.id, field.label, field.range, typed);
                            }
                          },
                          false));
  // A reference to the live block. The pairs below cover the same thirteen values as the field
  // table, so a new field belongs in both lists.
  const CStripFoundationSettings& after = Block();
  for (const auto& [value, kept] :
       std::vector<std::pair<double, double>>{{after.m_thickness, before.m_thickness},
                                              {after.m_delta, before.m_delta},
                                              {after.m_height, before.m_height},
                                              {after.m_elevation, before.m_elevation},
                                              {after.m_upperH1, before.m_upperH1},
                                              {after.m_upperH2, before.m_upperH2},
                                              {after.m_upperThickness, before.m_upperThickness},
                                              {after.m_underH1, before.m_underH1},
                                              {after.m_underH2, before.m_underH2},
                                              {after.m_underThickness, before.m_underThickness},
                                              {after.m_bentUpAngle, before.m_bentUpAngle},
                                              {after.m_bentUpShareMin, before.m_bentUpShareMin},
                                              {after.m_bentUpShareMax, before.m_bentUpShareMax}})
    EXPECT_EQ(kept, value);
  // Within their ranges the same fields are taken, the typed offset on the stem with them.
  Run(nullptr, [&](CStripFoundationSettingsSheet& sheet) {
    sheet.SetActivePage(&sheet.m_general);
    orv::testing::PumpUntilIdle();
    Press(sheet.m_general, IDC_FOUNDATION_ALIGN_DEFINED);
    Set(sheet.m_general, IDC_FOUNDATION_THICKNESS, "0.5");
    // The offset equals the new thickness, the top of its range, so the limit itself is accepted.
    Set(sheet.m_general, IDC_FOUNDATION_DELTA, "0.5");
    Set(sheet.m_general, IDC_FOUNDATION_HEIGHT, "1.2");
  });
  EXPECT_EQ(0.5, Block().m_thickness);
  EXPECT_EQ(0.5, Block().m_delta);
  EXPECT_EQ(1.2, Block().m_height);
}

TEST_F(StripFoundationSettingsSheetTest, ThePictureShowsTheSectionWithEverySizeOfThePageMeasured) {
  Run(
      nullptr,
      [&](CStripFoundationSettingsSheet& sheet) {
        sheet.SetActivePage(&sheet.m_general);
        orv::testing::PumpUntilIdle();
        const HWND picture = Item(sheet.m_general, IDC_FOUNDATION_PICTURE);
        // The control keeps the bitmap, so the handle is only borrowed and must not be deleted
        // here.
        const auto image = reinterpret_cast<HBITMAP>(::SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP size{};
        // A failed ASSERT returns from this lambda only. Run still presses Cancel, so the modal
        // loop ends and the test does not hang.
        ASSERT_NE(image, nullptr);
        ASSERT_NE(::GetObjectA(image, sizeof size, &size), 0);
        // The pixel positions probed below hold for a picture of exactly this size.
        EXPECT_EQ(size.bmWidth, 195);
        EXPECT_EQ(size.bmHeight, 129);
        // It stands left of the fields it measures.
        RECT shown{}, field{};
        ::GetWindowRect(picture, &shown);
        ::GetWindowRect(Item(sheet.m_general, IDC_FOUNDATION_UPPER_H1), &field);
        // Both rectangles are in screen coordinates, so their edges can be compared directly.
        EXPECT_LT(shown.right, field.left);
        ::UpdateWindow(picture);
        // The stem's outline in black, a flange's face, the measure of the whole height and of the stem in red,
        // and the light section between them.
        const struct {
          // In client coordinates of the picture, measured from its top left corner.
          POINT at;
          COLORREF colour;
        } pixels[] = {{{82, 40}, 0x000000}, {{112, 26}, 0x000000}, {{34, 90}, 0x000000}, {{180, 60}, 0xC80000},
                      {{97, 16}, 0xC80000}, {{97, 60}, 0xE0E0E0},  {{10, 10}, 0xFFFFFF}};
        // The mask drops the top byte, leaving the three colour bytes to compare.
        for (const auto& p : pixels)
          EXPECT_EQ(p.colour, orv::testing::ClientPixelAt(picture, p.at) & 0xFFFFFF) << p.at.x << "," << p.at.y;
      },
      false);
}

}  // namespace
