// "Noktasal-Çizgisel Yük Ayarları": the four values, the colour and the switch stored on OK, nothing on Cancel.
#include "structure/LoadSettingsDlg.h"

#include <gtest/gtest.h>

#include "model/ObjectSettings.h"
#include "platform/testing/ModalScript.h"
#include "resources/structure.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

using orv::testing::ScriptModalDialog;

class LoadSettingsDlg : public orv::testing::StructureTest {
 protected:
  // Runs the dialog, types the four values, ticks the switch, and closes it with the button.
  void Run(int button) {
    CLoadSettingsDlg dialog;
    ScriptModalDialog([&](HWND window) {
      char text[32];
      ::GetDlgItemTextA(window, IDC_LOAD_POINT_G, text, sizeof text);
      shown = text;
      ::SetDlgItemTextA(window, IDC_LOAD_POINT_G, "750");
      ::SetDlgItemTextA(window, IDC_LOAD_POINT_Q, "120.5");
      ::SetDlgItemTextA(window, IDC_LOAD_LINE_G, "");
      ::SetDlgItemTextA(window, IDC_LOAD_LINE_Q, "300");
      ::CheckDlgButton(window, IDC_LOAD_ECCENTRICITY, BST_CHECKED);
      ::SendMessageA(window, WM_COMMAND, button, 0);
    });
    dialog.DoModal();
  }
  std::string shown;
};

}  // namespace

TEST_F(LoadSettingsDlg, OkStoresTheFourValuesAndTheSwitch) {
  g_objectSettings->m_load.m_color = 9;
  Run(IDOK);
  EXPECT_EQ("500", shown);
  const CLoadSettings& block = g_objectSettings->m_load;
  EXPECT_EQ(750.0, block.m_pointLoadG);
  EXPECT_EQ(120.5, block.m_pointLoadQ);
  EXPECT_EQ(0.0, block.m_lineLoadG);  // an emptied field reads as 0
  EXPECT_EQ(300.0, block.m_lineLoadQ);
  EXPECT_EQ(1, block.m_flag47);
  EXPECT_EQ(9, block.m_color);
}

TEST_F(LoadSettingsDlg, CancelChangesNothing) {
  const CLoadSettings before = g_objectSettings->m_load;
  Run(IDCANCEL);
  const CLoadSettings& block = g_objectSettings->m_load;
  EXPECT_EQ(before.m_pointLoadG, block.m_pointLoadG);
  EXPECT_EQ(before.m_lineLoadG, block.m_lineLoadG);
  EXPECT_EQ(before.m_lineLoadQ, block.m_lineLoadQ);
  EXPECT_EQ(before.m_flag47, block.m_flag47);
}
