// "Metraj Rapor Ayarları": the settings it shows and stores, the group buttons, and the report it writes.
#include "reports/QuantityReportDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "foundation/ShellServices.h"
#include "platform/testing/ModalScript.h"
#include "resources/reports.h"
#include "reports/ReportsLayerServices.h"
#include "shell/StructCommand.h"
#include "tests/reports/QuantityFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::ScriptModalDialog;

// Adds the helpers that drive the dialog by script. Each test changes Settings() first, because
// the dialog reads its opening state from there.
class QuantityReportDlg : public orv::testing::QuantityTest {
 protected:
  static bool Checked(HWND dialog, int item) { return ::IsDlgButtonChecked(dialog, item) == BST_CHECKED; }
  // Sends the command a click would send, straight to the dialog, so its handler has finished when
  // this returns. It sets no check mark itself; the tests do that with CheckDlgButton.
  static void Press(HWND dialog, int item) { ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(item, BN_CLICKED), 0); }
  // The script is registered before DoModal, which does not return until the dialog closes. So
  // each script has to end by pressing a button that closes it, and that button's result is what
  // Run returns.
  INT_PTR Run(std::function<void(HWND)> script) {
    ScriptModalDialog(std::move(script));
    CQuantityReportDlg dialog(nullptr);
    return dialog.DoModal();
  }
  // The group boxes lie ten ids apart in the order of m_memberTypes: group 3 is IDC_QR_SLABS + 30.
  // Renumbering the resource breaks this.
  static int GroupBox(int32_t group) { return IDC_QR_SLABS + 10 * group; }
};

// The modes are written as plain numbers, so a renumbering of the stored values shows up here.
TEST_F(QuantityReportDlg, OpensWithTheStoredModeAndFont) {
  const struct {
    int32_t mode;
    int radio;
  } cases[] = {{991, IDC_QR_DETAILED},
               {992, IDC_QR_BY_STOREY},
               {993, IDC_QR_BY_ELEMENT},
               {994, IDC_QR_BY_STOREY_AND_ELEMENT},
               {995, IDC_QR_BY_ELEMENT_AND_STOREY}};
  for (const auto& c : cases) {
    Settings().m_detail = c.mode;
    // The parity of the mode picks the font, so five cases cover both: 991 gives 1 (large), 992
    // gives 0 (small).
    Settings().m_largeFont = c.mode % 2;
    Run([&](HWND dialog) {
      EXPECT_TRUE(Checked(dialog, c.radio)) << c.mode;
      for (const auto& other : cases) {
        if (other.radio != c.radio) {
          EXPECT_FALSE(Checked(dialog, other.radio)) << c.mode;
        }
      }
      EXPECT_EQ(c.mode % 2 == 1, Checked(dialog, IDC_QR_LARGE_FONT));
      EXPECT_EQ(c.mode % 2 == 0, Checked(dialog, IDC_QR_SMALL_FONT));
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(c.mode, Settings().m_detail);
  }
}

// Two runs over the same settings: what the first one cancels must not show in the second, which
// stores a different choice.
TEST_F(QuantityReportDlg, AllThenCancelLeavesTheGroupsAndOkStoresTheChoices) {
  // Only group 2 is on, so a box that shows or stores the wrong index is noticed.
  std::memset(Settings().m_memberTypes, 0, sizeof Settings().m_memberTypes);
  Settings().m_memberTypes[2] = 1;
  Settings().m_detail = QUANTITY_BY_STOREY;
  bool all = true, none = true;
  EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
              EXPECT_TRUE(Checked(dialog, GroupBox(2)));
              EXPECT_FALSE(Checked(dialog, GroupBox(3)));
              Press(dialog, IDC_QR_SELECT_ALL);
              // One box left unchecked turns the flag false for good; it is tested after the
              // dialog has closed.
              for (int32_t i = 0; i < QUANTITY_GROUP_COUNT; ++i) all = all && Checked(dialog, GroupBox(i));
              ::CheckDlgButton(dialog, IDC_QR_BY_STOREY, BST_UNCHECKED);
              ::CheckDlgButton(dialog, IDC_QR_DETAILED, BST_CHECKED);
              Press(dialog, IDCANCEL);
            }));
  EXPECT_TRUE(all);
  // Select-all touched the boxes only, so the array still holds its single 1 at index 2.
  for (int32_t i = 0; i < QUANTITY_GROUP_COUNT; ++i) EXPECT_EQ(i == 2 ? 1 : 0, Settings().m_memberTypes[i]) << i;
  EXPECT_EQ(QUANTITY_BY_STOREY, Settings().m_detail);

  EXPECT_EQ(IDOK, Run([&](HWND dialog) {
              // Pressed before group 9 is checked, since it would clear that box as well.
              Press(dialog, IDC_QR_SELECT_NONE);
              for (int32_t i = 0; i < QUANTITY_GROUP_COUNT; ++i) none = none && !Checked(dialog, GroupBox(i));
              ::CheckDlgButton(dialog, GroupBox(9), BST_CHECKED);
              ::CheckDlgButton(dialog, IDC_QR_BY_STOREY, BST_UNCHECKED);
              ::CheckDlgButton(dialog, IDC_QR_BY_ELEMENT_AND_STOREY, BST_CHECKED);
              ::CheckDlgButton(dialog, IDC_QR_SMALL_FONT, BST_UNCHECKED);
              ::CheckDlgButton(dialog, IDC_QR_LARGE_FONT, BST_CHECKED);
              ::CheckDlgButton(dialog, IDC_QR_CONCRETE, BST_CHECKED);
              ::CheckDlgButton(dialog, IDC_QR_POSITION_LIST, BST_CHECKED);
              Press(dialog, IDOK);
            }));
  EXPECT_TRUE(none);
  for (int32_t i = 0; i < QUANTITY_GROUP_COUNT; ++i) EXPECT_EQ(i == 9 ? 1 : 0, Settings().m_memberTypes[i]) << i;
  EXPECT_EQ(QUANTITY_BY_ELEMENT_AND_STOREY, Settings().m_detail);
  EXPECT_EQ(1, Settings().m_largeFont);
  EXPECT_EQ(1, Settings().m_concrete);
  EXPECT_EQ(0, Settings().m_formwork);
  EXPECT_EQ(1, Settings().m_itemList);
  EXPECT_FALSE(Exists(ProgramPath(REPORT_COMMAND_FILE))) << "OK writes no report";
}

// The create button closes the dialog with IDOK as the OK button does, but also writes the file
// and starts the viewer.
TEST_F(QuantityReportDlg, CreateStoresTheChoicesThenWritesTheReport) {
  Building();
  EXPECT_EQ(IDOK, Run([&](HWND dialog) {
              ::CheckDlgButton(dialog, IDC_QR_CONCRETE, BST_CHECKED);
              ::CheckDlgButton(dialog, IDC_QR_BY_STOREY_AND_ELEMENT, BST_UNCHECKED);
              ::CheckDlgButton(dialog, IDC_QR_BY_STOREY, BST_CHECKED);
              Press(dialog, IDC_QR_CREATE_REPORT);
            }));
  EXPECT_EQ(QUANTITY_BY_STOREY, Settings().m_detail);
  EXPECT_EQ(1, Settings().m_concrete);
  const std::vector<std::string> body = CommandFileBody();
  // One storey row: 0.575 + 2 x 0.72.
  const auto at = std::find(body.begin(), body.end(), "2. KAT");
  // Stops the test before end() is dereferenced; the total is read five entries after the storey's
  // name.
  ASSERT_NE(body.end(), at) << body.size();
  EXPECT_EQ("2.015", *(at + 5));
  const auto recorded = Recorded("orvrpt2");
  ASSERT_TRUE(recorded);
  EXPECT_EQ(2u, recorded->size()) << "the folder and the file, without \" view\"";
}

TEST_F(QuantityReportDlg, AFailedFileIsSaidAndTheChoicesStayStored) {
  // Points the reports at a folder named "yok" under the program folder, where the file cannot be
  // made.
  orv::testing::ReportsShell shell(WindowsPathFromHost(ProgramPath("yok")));
  CShellServices* saved = &ShellServices();
  SetShellServices(&shell);
  // Registered ahead of the run, because the box comes up while the dialog is still open.
  ExpectMessageBox(IDOK, "Rapor oluşturulurken hata");
  EXPECT_EQ(IDOK, Run([&](HWND dialog) {
              ::CheckDlgButton(dialog, IDC_QR_FORMWORK, BST_CHECKED);
              ::CheckDlgButton(dialog, IDC_QR_BY_STOREY_AND_ELEMENT, BST_UNCHECKED);
              ::CheckDlgButton(dialog, IDC_QR_DETAILED, BST_CHECKED);
              Press(dialog, IDC_QR_CREATE_REPORT);
            }));
  // The shell is a local, so the old services go back before it is destroyed. The checks above are
  // EXPECTs, which carry on after a failure, so this line is still reached.
  SetShellServices(saved);
  EXPECT_EQ(1u, MessageBoxes().size());
  EXPECT_EQ(QUANTITY_DETAILED, Settings().m_detail);
  EXPECT_EQ(1, Settings().m_formwork);
  EXPECT_FALSE(Recorded("orvrpt2", false));
}

TEST_F(QuantityReportDlg, TheReportMenuItemOpensTheDialog) {
  RegisterReportActions(true);
  EXPECT_TRUE(CStructCommand::IsProvided(ID_REPORT_QUANTITIES));
  bool opened = false;
  // The script has to be waiting before the command runs, as Run() opens the dialog modally;
  // opened is therefore settled when it returns.
  ScriptModalDialog([&](HWND dialog) {
    char caption[64] = {};
    ::GetWindowTextA(dialog, caption, sizeof caption);
    opened = std::string(caption) == "Metraj Rapor Ayarları";
    Press(dialog, IDCANCEL);
  });
  CStructCommand(Storey(0)->GetWindow(), ID_REPORT_QUANTITIES).Run();
  EXPECT_TRUE(opened);
  // The registration outlives the command object, so it is undone here, and the undoing is checked
  // too.
  RegisterReportActions(false);
  EXPECT_FALSE(CStructCommand::IsProvided(ID_REPORT_QUANTITIES));
}

}  // namespace
