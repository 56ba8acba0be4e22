// The column, beam and joist design parameter dialogs: what they show, what OK stores and how, the question before
// stored analysis results go stale, the values refused, and the beam dialog as the user reaches it from the menu,
// kept through saving and reopening the project.
#include "design/DesignParamsDlgs.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/SettingsRecord.h"
#include "model/Story.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/design.h"
#include "shell/MainFrame.h"
#include "tests/analysis/MainFrameFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::ScriptModalDialog;

// In English: you cannot get a report without analysing again. The column, beam and panel tests
// expect this text; the joist dialog is expected to store without asking.
constexpr const char* kParamsStaleQuestion = "Tekrar analiz yapmadan rapor alamazsınız.";

// Reads the control as the user sees it. The buffer starts empty, and a text longer than 127 bytes
// would come back cut. Returning std::string lets EXPECT_EQ compare the characters with a literal
// rather than two pointers.
std::string ParamsItemText(HWND dialog, int item) {
  char text[128] = "";
  GetDlgItemTextA(dialog, item, text, sizeof text);
  return text;
}

std::string ParamsCaption(HWND dialog) {
  char text[64] = "";
  GetWindowTextA(dialog, text, sizeof text);
  return text;
}

// Replaces the field's text by typing, as a user would.
void ParamsRetype(HWND dialog, int item, const std::string& text) {
  // The focus has to come first, since typed keys go to the focused window.
  SetFocus(GetDlgItem(dialog, item));
  // 0 to -1 selects the whole text, so the first key typed replaces the old value instead of
  // adding to it.
  SendDlgItemMessageA(dialog, item, EM_SETSEL, 0, -1);
  orv::testing::TypeText(text);
  // Lets the messages left by the typing be handled before the caller reads the field or presses a
  // button.
  orv::testing::PumpUntilIdle();
}

// The press need not close the dialog: a refused value or a No to the stale results question
// leaves it open, and the script must then press again or cancel.
void ParamsPressOK(HWND dialog) { orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4}); }
void ParamsPressCancel(HWND dialog) { orv::testing::Click(GetDlgItem(dialog, IDCANCEL), POINT{4, 4}); }

enum class ParamsDialog { Column, Beam, Joist, Panel };

// Runs the dialog modally with the script; its result.
INT_PTR RunParamsDialog(ParamsDialog which, std::function<void(HWND)> script) {
  // The script has to be registered before DoModal, which returns only once the dialog has ended.
  // It runs while the dialog is up and must itself finish with an OK or a Cancel that closes it.
  ScriptModalDialog(std::move(script));
  switch (which) {
    case ParamsDialog::Column: {
      // Each run builds a new dialog, so what a second run shows comes from the settings record
      // and not from an earlier dialog's members.
      CColumnDesignParamsDlg dialog(nullptr);
      return dialog.DoModal();
    }
    case ParamsDialog::Beam: {
      CBeamDesignParamsDlg dialog(nullptr);
      return dialog.DoModal();
    }
    case ParamsDialog::Joist: {
      CJoistDesignParamsDlg dialog(nullptr);
      return dialog.DoModal();
    }
    case ParamsDialog::Panel: {
      CPanelParametersDlg dialog(nullptr);
      return dialog.DoModal();
    }
  }
  // Reached only by a value outside the enum. -1 is neither IDOK nor IDCANCEL, so a test comparing
  // the result would fail.
  return -1;
}

// Gives the dialogs a settings record and a project of the test's own, reached through the global
// pointer and the open project. googletest builds a new fixture for each test, so changes made in
// one test do not reach the next.
class DesignParamsDialogs : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_designSettings = &settings_;
    SetOpenProject(&project_);
  }
  void TearDown() override {
    // Both globals point at members of this fixture, so they are cleared here, before the members
    // are destroyed and while the base class is still set up.
    SetOpenProject(nullptr);
    g_designSettings = nullptr;
    WindowTest::TearDown();
  }

  CDesignSettings settings_;
  CProject project_;
};

}  // namespace

// Showing

TEST_F(DesignParamsDialogs, EachDialogShowsItsRecordWithThePicturesDecimals) {
  struct Field {
    int item;
    const char* shown;
  };
  struct Case {
    ParamsDialog dialog;
    const char* caption;
    std::vector<Field> fields;
  };
  // The expected texts are the records' starting values, apart from the beam's total ratio set
  // below. The beam's stirrup width and web bar height are kept in metres, so 40 here stands for
  // 0.40 in the record.
  const Case cases[] = {
      {ParamsDialog::Column,
       "Kolon Parametreleri",
       {{IDC_COLUMN_PARAMS_COVER, "2.5"},
        {IDC_COLUMN_PARAMS_MIN_RATIO, "0.01"},
        {IDC_COLUMN_PARAMS_MAX_RATIO, "0.03"},
        {IDC_COLUMN_PARAMS_MIN_STIRRUP_SPACING, "10"},
        {IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING, "20"}}},
      {ParamsDialog::Beam,
       "Kiriş Parametreleri",
       {{IDC_BEAM_PARAMS_COVER, "3"},
        {IDC_BEAM_PARAMS_MIN_TENSION_RATIO, "0.003"},
        {IDC_BEAM_PARAMS_MIN_TOTAL_RATIO, "0.0063"},
        {IDC_BEAM_PARAMS_MAX_RATIO, "0.02"},
        {IDC_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH, "40"},
        {IDC_BEAM_PARAMS_WEB_BAR_HEIGHT, "60"},
        {IDC_BEAM_PARAMS_MIN_STIRRUP_SPACING, "5"},
        {IDC_BEAM_PARAMS_MAX_STIRRUP_SPACING, "10"},
        {IDC_BEAM_PARAMS_MAX_ASSEMBLY_SPACING, "25"},
        {IDC_BEAM_PARAMS_WEB_BAR_DIAMETER, "12"}}},
      {ParamsDialog::Joist,
       "Nervür-Kaset Parametreleri",
       {{IDC_JOIST_PARAMS_COVER, "1.5"},
        {IDC_JOIST_PARAMS_MIN_TENSION_RATIO, "0.003"},
        {IDC_JOIST_PARAMS_MIN_TOTAL_RATIO, "0.0063"},
        {IDC_JOIST_PARAMS_MAX_RATIO, "0.02"},
        {IDC_JOIST_PARAMS_WEB_BAR_HEIGHT, "60"},
        {IDC_JOIST_PARAMS_MIN_STIRRUP_SPACING, "10"},
        {IDC_JOIST_PARAMS_MAX_STIRRUP_SPACING, "20"},
        {IDC_JOIST_PARAMS_DOUBLE_STIRRUP_WIDTH, "40"}}},
  };
  // A ratio beyond the picture's decimals is shown rounded to them.
  settings_.m_beam.m_minTotalRatio = 0.00634;
  for (const Case& c : cases) {
    RunParamsDialog(c.dialog, [&](HWND window) {
      EXPECT_EQ(c.caption, ParamsCaption(window));
      for (const Field& field : c.fields) EXPECT_EQ(field.shown, ParamsItemText(window, field.item)) << c.caption;
      // Cancel ends the run without storing, so each dialog is looked at with the records as they
      // were set up.
      ParamsPressCancel(window);
    });
  }
}

TEST_F(DesignParamsDialogs, TheColumnDialogKeepsItsBarSpacingsHiddenAndItsCheckBoxesShowTheirBytes) {
  // Only the beam's byte is cleared. The column's box must still be checked, which shows that each
  // dialog reads its own record.
  settings_.m_beam.m_torsion = 0;
  RunParamsDialog(ParamsDialog::Column, [](HWND window) {
    for (int item : {IDC_COLUMN_PARAMS_MIN_BAR_SPACING, IDC_COLUMN_PARAMS_MAX_BAR_SPACING}) {
      // The controls must exist even though they are neither visible nor enabled: the dialog still
      // fills them, as the text 100 below shows.
      ASSERT_NE(nullptr, GetDlgItem(window, item));
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, item)));
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, item)));
    }
    EXPECT_EQ("100", ParamsItemText(window, IDC_COLUMN_PARAMS_MAX_BAR_SPACING));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(window, IDC_COLUMN_PARAMS_TORSION));
    ParamsPressCancel(window);
  });
  RunParamsDialog(ParamsDialog::Beam, [](HWND window) {
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(window, IDC_BEAM_PARAMS_TORSION));
    ParamsPressCancel(window);
  });
}

// Storing

TEST_F(DesignParamsDialogs, TheBeamsWebBarDiameterIsStoredWholeEvenAndAtLeastTen) {
  // An odd diameter goes up to the next even one, 13 to 14, and anything below 10 becomes 10. A
  // zero is accepted and raised here, unlike a greatest spacing of zero, which is refused.
  const std::pair<const char*, int32_t> cases[] = {{"13", 14}, {"8", 10}, {"12", 12}, {"22", 22}, {"0", 10}};
  for (const auto& [typed, stored] : cases) {
    // 16 is none of the expected results, so an OK that stored nothing would fail in every case.
    settings_.m_beam.m_webBarDiameter = 16;
    // Before C++20 a lambda cannot capture a structured binding, so the script captures this plain
    // copy.
    const char* text = typed;
    ASSERT_EQ(IDOK, RunParamsDialog(ParamsDialog::Beam, [text](HWND window) {
                ParamsRetype(window, IDC_BEAM_PARAMS_WEB_BAR_DIAMETER, text);
                ParamsPressOK(window);
              }));
    EXPECT_EQ(stored, settings_.m_beam.m_webBarDiameter) << typed;
  }
}

TEST_F(DesignParamsDialogs, TheColumnsStirrupSpacingsAreTruncatedToWholeCentimetres) {
  // The picture lets no point be typed; a text that arrives with one is truncated all the same.
  ASSERT_EQ(IDOK, RunParamsDialog(ParamsDialog::Column, [](HWND window) {
              // Set directly instead of typed, because the field's picture would not let the point
              // through.
              SetDlgItemTextA(window, IDC_COLUMN_PARAMS_MIN_STIRRUP_SPACING, "7.9");
              ParamsRetype(window, IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING, "15");
              ParamsPressOK(window);
            }));
  // 7.9 gives 7 when truncated; rounding would have given 8.
  EXPECT_EQ(7, settings_.m_column.m_minStirrupSpacing);
  EXPECT_EQ(15, settings_.m_column.m_maxStirrupSpacing);
}

TEST_F(DesignParamsDialogs, TheColumnsHiddenBarSpacingsKeepTheirValuesThroughOK) {
  // Fractions are used so that a value passed through a text with too few decimals would come back
  // changed.
  settings_.m_column.m_minBarSpacing = 2.375;
  settings_.m_column.m_maxBarSpacing = 42.5;
  ASSERT_EQ(IDOK, RunParamsDialog(ParamsDialog::Column, [](HWND window) {
              ParamsRetype(window, IDC_COLUMN_PARAMS_COVER, "3.5");
              ParamsRetype(window, IDC_COLUMN_PARAMS_MIN_RATIO, "0.008");
              ParamsRetype(window, IDC_COLUMN_PARAMS_MAX_RATIO, "0.04");
              // The box starts checked, so one click clears it and OK is expected to store 0.
              orv::testing::Click(GetDlgItem(window, IDC_COLUMN_PARAMS_TORSION), POINT{3, 3});
              ParamsPressOK(window);
            }));
  EXPECT_DOUBLE_EQ(2.375, settings_.m_column.m_minBarSpacing);
  EXPECT_DOUBLE_EQ(42.5, settings_.m_column.m_maxBarSpacing);
  EXPECT_DOUBLE_EQ(3.5, settings_.m_column.m_cover);
  EXPECT_DOUBLE_EQ(0.008, settings_.m_column.m_minRatio);
  EXPECT_DOUBLE_EQ(0.04, settings_.m_column.m_maxRatio);
  EXPECT_EQ(0, settings_.m_column.m_torsion);
  // A visible field that was not retyped must come through OK with its old value too.
  EXPECT_EQ(10, settings_.m_column.m_minStirrupSpacing);
}

TEST_F(DesignParamsDialogs, LengthsKeptInMetresAreTypedAndShownInCentimetres) {
  // 0.5 m must be shown as 50. The 40 typed over it is stored as 0.40, and the 75 typed for the
  // web bar height as 0.75.
  settings_.m_beam.m_doubleStirrupMinWidth = 0.5;
  ASSERT_EQ(IDOK, RunParamsDialog(ParamsDialog::Beam, [](HWND window) {
              EXPECT_EQ("50", ParamsItemText(window, IDC_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH));
              ParamsRetype(window, IDC_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH, "40");
              ParamsRetype(window, IDC_BEAM_PARAMS_WEB_BAR_HEIGHT, "75");
              ParamsPressOK(window);
            }));
  EXPECT_DOUBLE_EQ(0.40, settings_.m_beam.m_doubleStirrupMinWidth);
  EXPECT_DOUBLE_EQ(0.75, settings_.m_beam.m_webBarMinHeight);
  // A second dialog closes the circle: the metres just stored are turned back into the centimetres
  // that were typed.
  RunParamsDialog(ParamsDialog::Beam, [](HWND window) {
    EXPECT_EQ("40", ParamsItemText(window, IDC_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH));
    EXPECT_EQ("75", ParamsItemText(window, IDC_BEAM_PARAMS_WEB_BAR_HEIGHT));
    ParamsPressCancel(window);
  });
  ASSERT_EQ(IDOK, RunParamsDialog(ParamsDialog::Joist, [](HWND window) {
              ParamsRetype(window, IDC_JOIST_PARAMS_DOUBLE_STIRRUP_WIDTH, "35");
              ParamsRetype(window, IDC_JOIST_PARAMS_WEB_BAR_HEIGHT, "45");
              // Unlike the width and the height, this spacing is kept in centimetres: 25 typed is
              // 25.0 stored, with no factor of 100.
              ParamsRetype(window, IDC_JOIST_PARAMS_MAX_STIRRUP_SPACING, "25");
              ParamsPressOK(window);
            }));
  EXPECT_DOUBLE_EQ(0.35, settings_.m_joist.m_doubleStirrupMinWidth);
  EXPECT_DOUBLE_EQ(0.45, settings_.m_joist.m_webBarMinHeight);
  EXPECT_DOUBLE_EQ(25.0, settings_.m_joist.m_maxStirrupSpacing);
  // The joist dialog has just stored 0.35 in its own field of the same name, so the beam's 0.40
  // shows that the two records do not share it.
  EXPECT_DOUBLE_EQ(0.40, settings_.m_beam.m_doubleStirrupMinWidth) << "the beams' record is another";
}

// Stale analysis results

TEST_F(DesignParamsDialogs, NoToTheStaleResultsQuestionKeepsTheDialogOpenAndCancelThenStoresNothing) {
  const std::pair<ParamsDialog, int> cases[] = {{ParamsDialog::Column, IDC_COLUMN_PARAMS_COVER},
                                                {ParamsDialog::Beam, IDC_BEAM_PARAMS_COVER}};
  for (const auto& [dialog, cover] : cases) {
    // Set again in each round, so that each dialog finds results that could go stale and has a
    // reason to ask.
    project_.m_analysisDone = {1, 1, 1};
    const int item = cover;
    EXPECT_EQ(IDCANCEL, RunParamsDialog(dialog, [item](HWND window) {
                ParamsRetype(window, item, "4.5");
                // The answer has to be arranged before OK is pressed, because the message box
                // opens in the course of that press.
                ExpectMessageBox(IDNO, kParamsStaleQuestion);
                ParamsPressOK(window);
                ASSERT_TRUE(IsWindow(window)) << "still open";
                // After No the typed text must still stand in the field, so the user can go on
                // from it or cancel.
                EXPECT_EQ("4.5", ParamsItemText(window, item));
                ParamsPressCancel(window);
              }));
    // The extra parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_.m_analysisDone);
  }
  // The starting covers, not the 4.5 typed: neither the refused OK nor the Cancel after it wrote
  // to a record.
  EXPECT_DOUBLE_EQ(2.5, settings_.m_column.m_cover);
  EXPECT_DOUBLE_EQ(3.0, settings_.m_beam.m_cover);
}

TEST_F(DesignParamsDialogs, YesToTheStaleResultsQuestionStoresAndForgetsTheResults) {
  const std::pair<ParamsDialog, int> cases[] = {{ParamsDialog::Column, IDC_COLUMN_PARAMS_COVER},
                                                {ParamsDialog::Beam, IDC_BEAM_PARAMS_COVER}};
  for (const auto& [dialog, cover] : cases) {
    // One of the three flags is left at 0 to show that the question does not need all of them set.
    // After Yes all three must be 0.
    project_.m_analysisDone = {1, 0, 1};
    const int item = cover;
    EXPECT_EQ(IDOK, RunParamsDialog(dialog, [item](HWND window) {
                ParamsRetype(window, item, "4.5");
                ExpectMessageBox(IDYES, kParamsStaleQuestion);
                ParamsPressOK(window);
              }));
    EXPECT_EQ((std::array<BYTE, 3>{0, 0, 0}), project_.m_analysisDone);
  }
  EXPECT_DOUBLE_EQ(4.5, settings_.m_column.m_cover);
  EXPECT_DOUBLE_EQ(4.5, settings_.m_beam.m_cover);
  // Without results nothing is asked.
  EXPECT_EQ(IDOK, RunParamsDialog(ParamsDialog::Beam, [](HWND window) { ParamsPressOK(window); }));
  // One question from each dialog in the loop and none from the run just above.
  EXPECT_EQ(2u, MessageBoxes().size());
}

TEST_F(DesignParamsDialogs, TheJoistDialogStoresWithoutAsking) {
  // The flags are set, so the missing question comes from the joist dialog itself and not from a
  // lack of results.
  project_.m_analysisDone = {1, 1, 1};
  EXPECT_EQ(IDOK, RunParamsDialog(ParamsDialog::Joist, [](HWND window) {
              ParamsRetype(window, IDC_JOIST_PARAMS_COVER, "2");
              ParamsPressOK(window);
            }));
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_DOUBLE_EQ(2.0, settings_.m_joist.m_cover);
  EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_.m_analysisDone) << "the results stay";
}

// Refused values

TEST_F(DesignParamsDialogs, ANegativeValueOrAGreatestSpacingOfZeroIsRefusedNamingItsLabel) {
  struct Case {
    ParamsDialog dialog;
    int item;
    const char* typed;
    const char* message;
    int valid;  // a field typed right beside it, stored no more than the rest
  };
  // Negative numbers are tried on covers, ratios, diameters and spacings, zero only on the
  // greatest spacings. Each message opens with the label of the refused field; the words after it
  // say that the value in that field is invalid.
  const Case cases[] = {
      {ParamsDialog::Column, IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING, "-5",
       "Max etriye aralığı alanındaki değer geçersiz.", IDC_COLUMN_PARAMS_COVER},
      {ParamsDialog::Column, IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING, "0", "Max etriye aralığı alanındaki",
       IDC_COLUMN_PARAMS_COVER},
      {ParamsDialog::Column, IDC_COLUMN_PARAMS_COVER, "-1", "Paspayı alanındaki",
       IDC_COLUMN_PARAMS_MIN_STIRRUP_SPACING},
      {ParamsDialog::Beam, IDC_BEAM_PARAMS_MAX_ASSEMBLY_SPACING, "0", "Montaj max. aralığı alanındaki değer geçersiz.",
       IDC_BEAM_PARAMS_COVER},
      {ParamsDialog::Beam, IDC_BEAM_PARAMS_MAX_STIRRUP_SPACING, "0", "Etriye max. aralığı alanındaki",
       IDC_BEAM_PARAMS_COVER},
      {ParamsDialog::Beam, IDC_BEAM_PARAMS_MIN_TENSION_RATIO, "-0.01", "Min. açk. çekme purs. alanındaki",
       IDC_BEAM_PARAMS_COVER},
      {ParamsDialog::Beam, IDC_BEAM_PARAMS_WEB_BAR_DIAMETER, "-8", "Gövde çapı alanındaki", IDC_BEAM_PARAMS_COVER},
      {ParamsDialog::Joist, IDC_JOIST_PARAMS_MAX_STIRRUP_SPACING, "0", "Etriye max. aralığı alanındaki",
       IDC_JOIST_PARAMS_COVER},
      {ParamsDialog::Joist, IDC_JOIST_PARAMS_MIN_STIRRUP_SPACING, "-3", "Etriye min aralığı alanındaki",
       IDC_JOIST_PARAMS_COVER},
  };
  // Images of the whole records are taken before the first case and compared after the last, so a
  // write to any stored field would show, not just one to the fields typed here.
  const std::vector<BYTE> column = WriteSettingsImage(settings_.m_column);
  const std::vector<BYTE> beam = WriteSettingsImage(settings_.m_beam);
  const std::vector<BYTE> joist = WriteSettingsImage(settings_.m_joist);
  for (const Case& c : cases) {
    project_.m_analysisDone = {1, 1, 1};
    EXPECT_EQ(IDCANCEL, RunParamsDialog(c.dialog, [&c](HWND window) {
                // This value is acceptable and differs from what the record holds. A dialog that
                // stored its fields one at a time until it met the bad one would leave this 6
                // behind.
                ParamsRetype(window, c.valid, "6");
                ParamsRetype(window, c.item, c.typed);
                // Only the refusal is arranged, although the flags say there are results: the
                // values must be checked before the stale results question is put.
                ExpectMessageBox(IDOK, c.message);
                ParamsPressOK(window);
                ASSERT_TRUE(IsWindow(window)) << "still open";
                // The focus must land on the refused field, with its text left as typed, so that
                // the user can mend it at once.
                EXPECT_EQ(GetDlgItem(window, c.item), GetFocus()) << c.message;
                EXPECT_EQ(c.typed, ParamsItemText(window, c.item));
                ParamsPressCancel(window);
              }));
    EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_.m_analysisDone) << "refused before anything is asked";
  }
  // Exactly one box for each case, so no stale results question came up beside a refusal.
  EXPECT_EQ(std::size(cases), MessageBoxes().size());
  EXPECT_EQ(column, WriteSettingsImage(settings_.m_column));
  EXPECT_EQ(beam, WriteSettingsImage(settings_.m_beam));
  EXPECT_EQ(joist, WriteSettingsImage(settings_.m_joist));
}

// Panels

TEST_F(DesignParamsDialogs, ThePanelDialogShowsItsRecordAndStoresItsWholeNumbersTruncated) {
  EXPECT_EQ(IDOK, RunParamsDialog(ParamsDialog::Panel, [](HWND window) {
              EXPECT_EQ("Panel Parametreleri", ParamsCaption(window));
              const std::pair<int, const char*> shown[] = {
                  {IDC_PANEL_PARAMS_COVER, "2.5"},
                  {IDC_PANEL_PARAMS_MIN_RATIO, "0.0025"},
                  {IDC_PANEL_PARAMS_MAX_RATIO, "0.03"},
                  {IDC_PANEL_PARAMS_MIN_HORIZONTAL_SPACING, "10"},
                  {IDC_PANEL_PARAMS_MAX_HORIZONTAL_SPACING, "25"},
                  {IDC_PANEL_PARAMS_MIN_END_RATIO, "0.001"},
                  {IDC_PANEL_PARAMS_MIN_WEB_RATIO, "0.0025"},
                  {IDC_PANEL_PARAMS_END_SHARE, "50"},
                  {IDC_PANEL_PARAMS_DIMENSION_RATIO, "7"},
              };
              for (const auto& [item, text] : shown) EXPECT_EQ(text, ParamsItemText(window, item)) << item;
              EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_PANEL_PARAMS_HIDDEN)));
              // 62.7 must be stored as 62 and 30.9 as 30, where rounding would give 63 and 31.
              ParamsRetype(window, IDC_PANEL_PARAMS_END_SHARE, "62.7");
              ParamsRetype(window, IDC_PANEL_PARAMS_MAX_HORIZONTAL_SPACING, "30.9");
              ParamsRetype(window, IDC_PANEL_PARAMS_MAX_BAR_SPACING, "30");
              ParamsRetype(window, IDC_PANEL_PARAMS_MIN_WEB_RATIO, "0.003");
              ParamsPressOK(window);
            }));
  const CPanelDesignSettings& panel = settings_.m_panel;
  EXPECT_EQ(62, panel.m_endZoneShare);
  // The dialog's greatest spacing of the horizontal bars is kept in the record's stirrup spacing
  // field. The greatest bar spacing checked next is a separate field and is not cut to a whole
  // number.
  EXPECT_EQ(30, panel.m_maxStirrupSpacing);
  EXPECT_DOUBLE_EQ(30.0, panel.m_maxBarSpacing);
  EXPECT_DOUBLE_EQ(0.003, panel.m_minWebRatio);
  // The cover and the dimension ratio were shown but not retyped, so they must keep their starting
  // values through OK.
  EXPECT_DOUBLE_EQ(2.5, panel.m_cover);
  EXPECT_EQ(7, panel.m_minDimensionRatio);
  EXPECT_DOUBLE_EQ(2.5, settings_.m_column.m_cover) << "the columns' record is another";
}

TEST_F(DesignParamsDialogs, ThePanelDialogAsksBeforeResultsGoStaleAndRefusesANegativeCoverOrNoGreatestSpacing) {
  const std::vector<BYTE> panel = WriteSettingsImage(settings_.m_panel);
  project_.m_analysisDone = {1, 1, 1};
  EXPECT_EQ(IDCANCEL, RunParamsDialog(ParamsDialog::Panel, [](HWND window) {
              // With an acceptable cover the check of the values passes and the question is
              // reached. No then leaves the dialog open for the refusals below.
              ParamsRetype(window, IDC_PANEL_PARAMS_COVER, "4.5");
              ExpectMessageBox(IDNO, kParamsStaleQuestion);
              ParamsPressOK(window);
              ASSERT_TRUE(IsWindow(window)) << "No keeps it open";
              const std::pair<int, const char*> refused[] = {
                  {IDC_PANEL_PARAMS_COVER, "Paspayı alanındaki değer geçersiz."},
                  {IDC_PANEL_PARAMS_MAX_HORIZONTAL_SPACING, "Max yatay donatı aralığı alanındaki"},
                  {IDC_PANEL_PARAMS_MAX_BAR_SPACING, "Donatı max aralığı alanındaki"},
              };
              for (const auto& [item, message] : refused) {
                // Puts an acceptable cover back first, so that the field under test is the only
                // one at fault. In the cover's own round the next line overwrites it with -1.
                ParamsRetype(window, IDC_PANEL_PARAMS_COVER, "4.5");
                ParamsRetype(window, item, item == IDC_PANEL_PARAMS_COVER ? "-1" : "0");
                ExpectMessageBox(IDOK, message);
                // The flags are still set after the No above, yet only the refusal is expected
                // here, as the check comes before the question.
                ParamsPressOK(window);
                ASSERT_TRUE(IsWindow(window)) << message;
                EXPECT_EQ(GetDlgItem(window, item), GetFocus()) << message;
                // Mends the field before the next round; otherwise this one could be refused again
                // in place of the next.
                ParamsRetype(window, item, "25");
              }
              ParamsPressCancel(window);
            }));
  // One stale results question and three refusals.
  EXPECT_EQ(4u, MessageBoxes().size());
  EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_.m_analysisDone);
  EXPECT_EQ(panel, WriteSettingsImage(settings_.m_panel));
}

TEST_F(DesignParamsDialogs, ARefusedValueMendedIsStoredOnTheNextOK) {
  EXPECT_EQ(IDOK, RunParamsDialog(ParamsDialog::Beam, [](HWND window) {
              ParamsRetype(window, IDC_BEAM_PARAMS_MAX_ASSEMBLY_SPACING, "0");
              ExpectMessageBox(IDOK, "Montaj max. aralığı alanındaki");
              ParamsPressOK(window);
              // The same dialog is used again after the refusal. The IDOK expected from the run
              // can come only from the second press, and the 30 stored shows that the first press
              // left nothing behind that blocks it.
              ParamsRetype(window, IDC_BEAM_PARAMS_MAX_ASSEMBLY_SPACING, "30");
              ParamsPressOK(window);
            }));
  EXPECT_DOUBLE_EQ(30.0, settings_.m_beam.m_maxAssemblySpacing);
}

// From the menu

namespace {

// Here the dialog is opened by the main frame's menu command, on the base fixture's own project
// and settings instead of the members used above.
class DesignParamsFromTheMenu : public orv::testing::MainFrameAnalysisTest {};

}  // namespace

TEST_F(DesignParamsFromTheMenu, ACoverTypedInTheBeamDialogIsSavedWithTheProjectAndShownAgainAfterReopening) {
  frame_->activeDrawingWindow = Storey(0)->GetWindow();
  project_->m_analysisDone = {1, 1, 1};
  const HWND frameWindow = frame_->m_hWnd;
  // Registered before the command is sent, because SendMessage does not return until the modal
  // dialog has closed.
  ScriptModalDialog([frameWindow](HWND window) {
    EXPECT_EQ("Kiriş Parametreleri", ParamsCaption(window));
    EXPECT_EQ(frameWindow, GetWindow(window, GW_OWNER));
    ParamsRetype(window, IDC_BEAM_PARAMS_COVER, "4");
    ExpectMessageBox(IDYES, kParamsStaleQuestion);
    ParamsPressOK(window);
  });
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_BEAM_PARAMETERS, 0);
  // Shows that the dialog did open. If the command had done nothing, the script and the checks
  // inside it would not have run, and their silence would look like success.
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_DOUBLE_EQ(4.0, g_designSettings->m_beam.m_cover);
  EXPECT_EQ((std::array<BYTE, 3>{0, 0, 0}), project_->m_analysisDone);

  const std::string path = ProgramPath("kiris.prj");
  ASSERT_TRUE(project_->Write(path.c_str()));
  // What the program holds now is not what the file holds.
  g_designSettings->m_beam.m_cover = 3.0;
  // The drawing window and the open project are let go before project_ is replaced: the assignment
  // below destroys the old project, and nothing should still point to it or its storey's window.
  frame_->activeDrawingWindow = nullptr;
  SetOpenProject(nullptr);
  project_ = std::make_unique<CProject>(true, path.c_str());
  SetOpenProject(project_.get());
  // An ASSERT, since the next line needs the first storey.
  ASSERT_EQ(1, project_->GetStoryCount());
  frame_->activeDrawingWindow = Storey(0)->GetWindow();
  // The flags were cleared by the Yes before saving, and they must come back from the file cleared
  // as well.
  EXPECT_EQ((std::array<BYTE, 3>{0, 0, 0}), project_->m_analysisDone);

  ScriptModalDialog([](HWND window) {
    EXPECT_EQ("4", ParamsItemText(window, IDC_BEAM_PARAMS_COVER));
    ParamsPressCancel(window);
  });
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_BEAM_PARAMETERS, 0);
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_DOUBLE_EQ(4.0, g_designSettings->m_beam.m_cover);
}
