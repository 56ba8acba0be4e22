// "Proje Genel" through the frame's command: the open project's seven texts, three areas and two counts shown and
// stored, texts held to 49 characters.
#include "shell/ProjectInfoDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/ModalScript.h"
#include "resources/shell.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace {

using orv::testing::ScriptModalDialog;

// Opens the project's general data dialog through the frame's command and checks both directions:
// project fields shown in the controls, and controls stored back on OK. The values are planted in
// the project before the command is sent, since the script reads them as soon as the dialog is up.
// Cancel is checked to leave the data and the modified flag untouched.
class ProjectInfo : public orv::testing::DrawingWindowsTest {};

TEST_F(ProjectInfo, TheDialogStoresItsTextsAreasAndCounts) {
  std::strcpy(project_->m_texts[0], "ANKARA");
  project_->m_areas[1] = 120.5;
  project_->m_storeyCounts = {3, 2};
  // The order matters: control i belongs to m_texts[i], so the use field is text 5 and the
  // building type text 6.
  const int textIds[] = {IDC_PROJECT_PROVINCE, IDC_PROJECT_DISTRICT, IDC_PROJECT_MAP_SHEET,    IDC_PROJECT_BLOCK,
                         IDC_PROJECT_PARCEL,   IDC_PROJECT_USE,      IDC_PROJECT_BUILDING_TYPE};
  const std::string longText(60, 'X');
  ScriptModalDialog([&](HWND window) {
    char text[64] = {};
    ::GetDlgItemTextA(window, IDC_PROJECT_PROVINCE, text, sizeof text);
    EXPECT_STREQ(text, "ANKARA");
    ::GetDlgItemTextA(window, IDC_PROJECT_BASE_AREA, text, sizeof text);
    EXPECT_STREQ(text, "120.5");
    ::GetDlgItemTextA(window, IDC_PROJECT_TOTAL_STOREYS, text, sizeof text);
    EXPECT_STREQ(text, "3");
    // The use field gets "Metin 5" here and is then overwritten with the 60 characters below.
    for (int i = 0; i < 7; ++i) ::SetDlgItemTextA(window, textIds[i], ("Metin " + std::to_string(i)).c_str());
    ::SetDlgItemTextA(window, IDC_PROJECT_USE, longText.c_str());
    ::SetDlgItemTextA(window, IDC_PROJECT_CONSTRUCTION_AREA, "300.25");
    ::SetDlgItemTextA(window, IDC_PROJECT_BASE_AREA, "100");
    ::SetDlgItemTextA(window, IDC_PROJECT_STOREYS_AREA, "250");
    ::SetDlgItemTextA(window, IDC_PROJECT_TOTAL_STOREYS, "5");
    ::SetDlgItemTextA(window, IDC_PROJECT_ABOVE_GROUND, "4");
    ::SendMessageA(window, WM_COMMAND, IDOK, 0);
  });
  frame_->SendMessage(WM_COMMAND, ID_PROJECT_GENERAL, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_STREQ(project_->m_texts[0], "Metin 0");
  EXPECT_STREQ(project_->m_texts[6], "Metin 6");
  // Of the 60 X characters typed, the first 49 are stored.
  EXPECT_EQ(std::string(project_->m_texts[5]), longText.substr(0, 49));
  // The areas are stored as construction, base, storeys; that is why the 120.5 planted at index 1
  // was shown as the base area.
  EXPECT_EQ(project_->m_areas, (std::array<double, 3>{300.25, 100.0, 250.0}));
  // Total storeys come first, then those above ground.
  EXPECT_EQ(project_->m_storeyCounts, (std::array<int32_t, 2>{5, 4}));
  EXPECT_EQ(project_->m_modified, 1);
}

TEST_F(ProjectInfo, CancelKeepsTheProjectData) {
  ScriptModalDialog([](HWND window) {
    ::SetDlgItemTextA(window, IDC_PROJECT_PROVINCE, "İZMİR");
    ::SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  });
  frame_->SendMessage(WM_COMMAND, ID_PROJECT_GENERAL, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_STREQ(project_->m_texts[0], "");
  EXPECT_EQ(project_->m_modified, 0);
}

}  // namespace
