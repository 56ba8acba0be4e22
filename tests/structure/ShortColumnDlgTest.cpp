// Tests of the short column question: the box shows the state given and OK alone hands the box's state back.
#include "structure/ShortColumnDlg.h"

#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/structure.h"

namespace orv::testing {
namespace {

// One table-driven test opens the dialog in each starting state, optionally clicks the check box,
// and compares m_shortColumn after OK or Cancel.
class ShortColumnDlg : public WindowTest {};

TEST_F(ShortColumnDlg, ShowsTheStateAndKeepsTheBoxOnlyOnOK) {
  // The second and third rows toggle the box in both directions and accept it. The last makes the
  // same click as the second but cancels, so the member must still be 1.
  const struct {
    int start;
    bool click;
    int button;
    INT_PTR result;
    int end;
  } cases[] = {
      {1, false, IDOK, IDOK, 1},
      {1, true, IDOK, IDOK, 0},
      {0, true, IDOK, IDOK, 1},
      {1, true, IDCANCEL, IDCANCEL, 1},
  };
  for (const auto& c : cases) {
    CShortColumnDlg dialog;
    dialog.m_shortColumn = c.start;
    // The script must be waiting before DoModal, and its last click closes the dialog.
    ScriptModalDialog([&](HWND window) {
      char caption[64];
      GetWindowTextA(window, caption, sizeof caption);
      EXPECT_STREQ(caption, "Kısa Kolon");
      EXPECT_EQ(IsDlgButtonChecked(window, IDC_SHORT_COLUMN_CHECK),
                static_cast<UINT>(c.start ? BST_CHECKED : BST_UNCHECKED));
      if (c.click) Click(GetDlgItem(window, IDC_SHORT_COLUMN_CHECK), POINT{3, 3});
      Click(GetDlgItem(window, c.button), POINT{4, 4});
    });
    EXPECT_EQ(dialog.DoModal(), c.result);
    // The member is read after the window is gone, which is how a caller gets the answer.
    EXPECT_EQ(dialog.m_shortColumn, c.end);
  }
}

}  // namespace
}  // namespace orv::testing
