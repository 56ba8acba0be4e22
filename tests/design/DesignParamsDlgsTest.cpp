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

constexpr const char* kStaleQuestion = "Tekrar analiz yapmadan rapor alamazsınız.";

std::string ItemText(HWND dialog, int item) {
  char text[128] = "";
  GetDlgItemTextA(dialog, item, text, sizeof text);
  return text;
}

std::string Caption(HWND dialog) {
  char text[64] = "";
  GetWindowTextA(dialog, text, sizeof text);
  return text;
}

// Replaces the field's text by typing, as a user would.
void Retype(HWND dialog, int item, const std::string& text) {
  SetFocus(GetDlgItem(dialog, item));
  SendDlgItemMessageA(dialog, item, EM_SETSEL, 0, -1);
  orv::testing::TypeText(text);
  orv::testing::PumpUntilIdle();
}

void PressOK(HWND dialog) { orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4}); }
void PressCancel(HWND dialog) { orv::testing::Click(GetDlgItem(dialog, IDCANCEL), POINT{4, 4}); }

enum class Dialog { Column, Beam, Joist };

// Runs the dialog modally with the script; its result.
INT_PTR RunDialog(Dialog which, std::function<void(HWND)> script) {
  ScriptModalDialog(std::move(script));
  switch (which) {
    case Dialog::Column: {
      CColumnDesignParamsDlg dialog(nullptr);
      return dialog.DoModal();
    }
    case Dialog::Beam: {
      CBeamDesignParamsDlg dialog(nullptr);
      return dialog.DoModal();
    }
    case Dialog::Joist: {
      CJoistDesignParamsDlg dialog(nullptr);
      return dialog.DoModal();
    }
  }
  return -1;
}

class DesignParamsDialogs : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_designSettings = &settings_;
    SetOpenProject(&project_);
  }
  void TearDown() override {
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
    Dialog dialog;
    const char* caption;
    std::vector<Field> fields;
  };
  const Case cases[] = {
      {Dialog::Column,
       "Kolon Parametreleri",
       {{IDC_COLUMN_PARAMS_COVER, "2.5"},
        {IDC_COLUMN_PARAMS_MIN_RATIO, "0.01"},
        {IDC_COLUMN_PARAMS_MAX_RATIO, "0.03"},
        {IDC_COLUMN_PARAMS_MIN_STIRRUP_SPACING, "10"},
        {IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING, "20"}}},
      {Dialog::Beam,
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
      {Dialog::Joist,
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
    RunDialog(c.dialog, [&](HWND window) {
      EXPECT_EQ(c.caption, Caption(window));
      for (const Field& field : c.fields) EXPECT_EQ(field.shown, ItemText(window, field.item)) << c.caption;
      PressCancel(window);
    });
  }
}

TEST_F(DesignParamsDialogs, TheColumnDialogKeepsItsBarSpacingsHiddenAndItsCheckBoxesShowTheirBytes) {
  settings_.m_beam.m_torsion = 0;
  RunDialog(Dialog::Column, [](HWND window) {
    for (int item : {IDC_COLUMN_PARAMS_MIN_BAR_SPACING, IDC_COLUMN_PARAMS_MAX_BAR_SPACING}) {
      ASSERT_NE(nullptr, GetDlgItem(window, item));
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, item)));
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, item)));
    }
    EXPECT_EQ("100", ItemText(window, IDC_COLUMN_PARAMS_MAX_BAR_SPACING));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(window, IDC_COLUMN_PARAMS_TORSION));
    PressCancel(window);
  });
  RunDialog(Dialog::Beam, [](HWND window) {
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(window, IDC_BEAM_PARAMS_TORSION));
    PressCancel(window);
  });
}

// Storing

TEST_F(DesignParamsDialogs, TheBeamsWebBarDiameterIsStoredWholeEvenAndAtLeastTen) {
  const std::pair<const char*, int32_t> cases[] = {{"13", 14}, {"8", 10}, {"12", 12}, {"22", 22}, {"0", 10}};
  for (const auto& [typed, stored] : cases) {
    settings_.m_beam.m_webBarDiameter = 16;
    const char* text = typed;
    ASSERT_EQ(IDOK, RunDialog(Dialog::Beam, [text](HWND window) {
                Retype(window, IDC_BEAM_PARAMS_WEB_BAR_DIAMETER, text);
                PressOK(window);
              }));
    EXPECT_EQ(stored, settings_.m_beam.m_webBarDiameter) << typed;
  }
}

TEST_F(DesignParamsDialogs, TheColumnsStirrupSpacingsAreTruncatedToWholeCentimetres) {
  // The picture lets no point be typed; a text that arrives with one is truncated all the same.
  ASSERT_EQ(IDOK, RunDialog(Dialog::Column, [](HWND window) {
              SetDlgItemTextA(window, IDC_COLUMN_PARAMS_MIN_STIRRUP_SPACING, "7.9");
              Retype(window, IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING, "15");
              PressOK(window);
            }));
  EXPECT_EQ(7, settings_.m_column.m_minStirrupSpacing);
  EXPECT_EQ(15, settings_.m_column.m_maxStirrupSpacing);
}

TEST_F(DesignParamsDialogs, TheColumnsHiddenBarSpacingsKeepTheirValuesThroughOK) {
  settings_.m_column.m_minBarSpacing = 2.375;
  settings_.m_column.m_maxBarSpacing = 42.5;
  ASSERT_EQ(IDOK, RunDialog(Dialog::Column, [](HWND window) {
              Retype(window, IDC_COLUMN_PARAMS_COVER, "3.5");
              Retype(window, IDC_COLUMN_PARAMS_MIN_RATIO, "0.008");
              Retype(window, IDC_COLUMN_PARAMS_MAX_RATIO, "0.04");
              orv::testing::Click(GetDlgItem(window, IDC_COLUMN_PARAMS_TORSION), POINT{3, 3});
              PressOK(window);
            }));
  EXPECT_DOUBLE_EQ(2.375, settings_.m_column.m_minBarSpacing);
  EXPECT_DOUBLE_EQ(42.5, settings_.m_column.m_maxBarSpacing);
  EXPECT_DOUBLE_EQ(3.5, settings_.m_column.m_cover);
  EXPECT_DOUBLE_EQ(0.008, settings_.m_column.m_minRatio);
  EXPECT_DOUBLE_EQ(0.04, settings_.m_column.m_maxRatio);
  EXPECT_EQ(0, settings_.m_column.m_torsion);
  EXPECT_EQ(10, settings_.m_column.m_minStirrupSpacing);
}

TEST_F(DesignParamsDialogs, LengthsKeptInMetresAreTypedAndShownInCentimetres) {
  settings_.m_beam.m_doubleStirrupMinWidth = 0.5;
  ASSERT_EQ(IDOK, RunDialog(Dialog::Beam, [](HWND window) {
              EXPECT_EQ("50", ItemText(window, IDC_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH));
              Retype(window, IDC_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH, "40");
              Retype(window, IDC_BEAM_PARAMS_WEB_BAR_HEIGHT, "75");
              PressOK(window);
            }));
  EXPECT_DOUBLE_EQ(0.40, settings_.m_beam.m_doubleStirrupMinWidth);
  EXPECT_DOUBLE_EQ(0.75, settings_.m_beam.m_webBarMinHeight);
  RunDialog(Dialog::Beam, [](HWND window) {
    EXPECT_EQ("40", ItemText(window, IDC_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH));
    EXPECT_EQ("75", ItemText(window, IDC_BEAM_PARAMS_WEB_BAR_HEIGHT));
    PressCancel(window);
  });
  ASSERT_EQ(IDOK, RunDialog(Dialog::Joist, [](HWND window) {
              Retype(window, IDC_JOIST_PARAMS_DOUBLE_STIRRUP_WIDTH, "35");
              Retype(window, IDC_JOIST_PARAMS_WEB_BAR_HEIGHT, "45");
              Retype(window, IDC_JOIST_PARAMS_MAX_STIRRUP_SPACING, "25");
              PressOK(window);
            }));
  EXPECT_DOUBLE_EQ(0.35, settings_.m_joist.m_doubleStirrupMinWidth);
  EXPECT_DOUBLE_EQ(0.45, settings_.m_joist.m_webBarMinHeight);
  EXPECT_DOUBLE_EQ(25.0, settings_.m_joist.m_maxStirrupSpacing);
  EXPECT_DOUBLE_EQ(0.40, settings_.m_beam.m_doubleStirrupMinWidth) << "the beams' record is another";
}

// Stale analysis results

TEST_F(DesignParamsDialogs, NoToTheStaleResultsQuestionKeepsTheDialogOpenAndCancelThenStoresNothing) {
  const std::pair<Dialog, int> cases[] = {{Dialog::Column, IDC_COLUMN_PARAMS_COVER},
                                          {Dialog::Beam, IDC_BEAM_PARAMS_COVER}};
  for (const auto& [dialog, cover] : cases) {
    project_.m_analysisDone = {1, 1, 1};
    const int item = cover;
    EXPECT_EQ(IDCANCEL, RunDialog(dialog, [item](HWND window) {
                Retype(window, item, "4.5");
                ExpectMessageBox(IDNO, kStaleQuestion);
                PressOK(window);
                ASSERT_TRUE(IsWindow(window)) << "still open";
                EXPECT_EQ("4.5", ItemText(window, item));
                PressCancel(window);
              }));
    EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_.m_analysisDone);
  }
  EXPECT_DOUBLE_EQ(2.5, settings_.m_column.m_cover);
  EXPECT_DOUBLE_EQ(3.0, settings_.m_beam.m_cover);
}

TEST_F(DesignParamsDialogs, YesToTheStaleResultsQuestionStoresAndForgetsTheResults) {
  const std::pair<Dialog, int> cases[] = {{Dialog::Column, IDC_COLUMN_PARAMS_COVER},
                                          {Dialog::Beam, IDC_BEAM_PARAMS_COVER}};
  for (const auto& [dialog, cover] : cases) {
    project_.m_analysisDone = {1, 0, 1};
    const int item = cover;
    EXPECT_EQ(IDOK, RunDialog(dialog, [item](HWND window) {
                Retype(window, item, "4.5");
                ExpectMessageBox(IDYES, kStaleQuestion);
                PressOK(window);
              }));
    EXPECT_EQ((std::array<BYTE, 3>{0, 0, 0}), project_.m_analysisDone);
  }
  EXPECT_DOUBLE_EQ(4.5, settings_.m_column.m_cover);
  EXPECT_DOUBLE_EQ(4.5, settings_.m_beam.m_cover);
  // Without results nothing is asked.
  EXPECT_EQ(IDOK, RunDialog(Dialog::Beam, [](HWND window) { PressOK(window); }));
  EXPECT_EQ(2u, MessageBoxes().size());
}

TEST_F(DesignParamsDialogs, TheJoistDialogStoresWithoutAsking) {
  project_.m_analysisDone = {1, 1, 1};
  EXPECT_EQ(IDOK, RunDialog(Dialog::Joist, [](HWND window) {
              Retype(window, IDC_JOIST_PARAMS_COVER, "2");
              PressOK(window);
            }));
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_DOUBLE_EQ(2.0, settings_.m_joist.m_cover);
  EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_.m_analysisDone) << "the results stay";
}

// Refused values

TEST_F(DesignParamsDialogs, ANegativeValueOrAGreatestSpacingOfZeroIsRefusedNamingItsLabel) {
  struct Case {
    Dialog dialog;
    int item;
    const char* typed;
    const char* message;
    int valid;  // a field typed right beside it, stored no more than the rest
  };
  const Case cases[] = {
      {Dialog::Column, IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING, "-5", "Max etriye aralığı alanındaki değer geçersiz.",
       IDC_COLUMN_PARAMS_COVER},
      {Dialog::Column, IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING, "0", "Max etriye aralığı alanındaki",
       IDC_COLUMN_PARAMS_COVER},
      {Dialog::Column, IDC_COLUMN_PARAMS_COVER, "-1", "Paspayı alanındaki", IDC_COLUMN_PARAMS_MIN_STIRRUP_SPACING},
      {Dialog::Beam, IDC_BEAM_PARAMS_MAX_ASSEMBLY_SPACING, "0", "Montaj max. aralığı alanındaki değer geçersiz.",
       IDC_BEAM_PARAMS_COVER},
      {Dialog::Beam, IDC_BEAM_PARAMS_MAX_STIRRUP_SPACING, "0", "Etriye max. aralığı alanındaki", IDC_BEAM_PARAMS_COVER},
      {Dialog::Beam, IDC_BEAM_PARAMS_MIN_TENSION_RATIO, "-0.01", "Min. açk. çekme purs. alanındaki",
       IDC_BEAM_PARAMS_COVER},
      {Dialog::Beam, IDC_BEAM_PARAMS_WEB_BAR_DIAMETER, "-8", "Gövde çapı alanındaki", IDC_BEAM_PARAMS_COVER},
      {Dialog::Joist, IDC_JOIST_PARAMS_MAX_STIRRUP_SPACING, "0", "Etriye max. aralığı alanındaki",
       IDC_JOIST_PARAMS_COVER},
      {Dialog::Joist, IDC_JOIST_PARAMS_MIN_STIRRUP_SPACING, "-3", "Etriye min aralığı alanındaki",
       IDC_JOIST_PARAMS_COVER},
  };
  const std::vector<BYTE> column = WriteSettingsImage(settings_.m_column);
  const std::vector<BYTE> beam = WriteSettingsImage(settings_.m_beam);
  const std::vector<BYTE> joist = WriteSettingsImage(settings_.m_joist);
  for (const Case& c : cases) {
    project_.m_analysisDone = {1, 1, 1};
    EXPECT_EQ(IDCANCEL, RunDialog(c.dialog, [&c](HWND window) {
                Retype(window, c.valid, "6");
                Retype(window, c.item, c.typed);
                ExpectMessageBox(IDOK, c.message);
                PressOK(window);
                ASSERT_TRUE(IsWindow(window)) << "still open";
                EXPECT_EQ(GetDlgItem(window, c.item), GetFocus()) << c.message;
                EXPECT_EQ(c.typed, ItemText(window, c.item));
                PressCancel(window);
              }));
    EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_.m_analysisDone) << "refused before anything is asked";
  }
  EXPECT_EQ(std::size(cases), MessageBoxes().size());
  EXPECT_EQ(column, WriteSettingsImage(settings_.m_column));
  EXPECT_EQ(beam, WriteSettingsImage(settings_.m_beam));
  EXPECT_EQ(joist, WriteSettingsImage(settings_.m_joist));
}

TEST_F(DesignParamsDialogs, ARefusedValueMendedIsStoredOnTheNextOK) {
  EXPECT_EQ(IDOK, RunDialog(Dialog::Beam, [](HWND window) {
              Retype(window, IDC_BEAM_PARAMS_MAX_ASSEMBLY_SPACING, "0");
              ExpectMessageBox(IDOK, "Montaj max. aralığı alanındaki");
              PressOK(window);
              Retype(window, IDC_BEAM_PARAMS_MAX_ASSEMBLY_SPACING, "30");
              PressOK(window);
            }));
  EXPECT_DOUBLE_EQ(30.0, settings_.m_beam.m_maxAssemblySpacing);
}

// From the menu

namespace {

class DesignParamsFromTheMenu : public orv::testing::MainFrameAnalysisTest {};

}  // namespace

TEST_F(DesignParamsFromTheMenu, ACoverTypedInTheBeamDialogIsSavedWithTheProjectAndShownAgainAfterReopening) {
  frame_->activeDrawingWindow = Storey(0)->GetWindow();
  project_->m_analysisDone = {1, 1, 1};
  const HWND frameWindow = frame_->m_hWnd;
  ScriptModalDialog([frameWindow](HWND window) {
    EXPECT_EQ("Kiriş Parametreleri", Caption(window));
    EXPECT_EQ(frameWindow, GetWindow(window, GW_OWNER));
    Retype(window, IDC_BEAM_PARAMS_COVER, "4");
    ExpectMessageBox(IDYES, kStaleQuestion);
    PressOK(window);
  });
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_BEAM_PARAMETERS, 0);
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_DOUBLE_EQ(4.0, g_designSettings->m_beam.m_cover);
  EXPECT_EQ((std::array<BYTE, 3>{0, 0, 0}), project_->m_analysisDone);

  const std::string path = ProgramPath("kiris.prj");
  ASSERT_TRUE(project_->Write(path.c_str()));
  // What the program holds now is not what the file holds.
  g_designSettings->m_beam.m_cover = 3.0;
  frame_->activeDrawingWindow = nullptr;
  SetOpenProject(nullptr);
  project_ = std::make_unique<CProject>(true, path.c_str());
  SetOpenProject(project_.get());
  ASSERT_EQ(1, project_->GetStoryCount());
  frame_->activeDrawingWindow = Storey(0)->GetWindow();
  EXPECT_EQ((std::array<BYTE, 3>{0, 0, 0}), project_->m_analysisDone);

  ScriptModalDialog([](HWND window) {
    EXPECT_EQ("4", ItemText(window, IDC_BEAM_PARAMS_COVER));
    PressCancel(window);
  });
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_BEAM_PARAMETERS, 0);
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_DOUBLE_EQ(4.0, g_designSettings->m_beam.m_cover);
}
