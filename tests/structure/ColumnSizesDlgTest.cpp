// "Kolon Boyutları": the "+0" start, the edits greyed while the sizes are reversed, and the question before a
// reversal throws away analysis results.
#include "structure/ColumnSizesDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/testing/ModalScript.h"
#include "resources/shared.h"
#include "tests/structure/ColumnFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::ScriptModalDialog;

// Runs the column sizes dialog under a script: Run queues the script, DoModal opens the window,
// the script works the controls through Win32 messages, and the result comes back. The fixture
// holds the dialog object, so the checks after Run can still read its members once the window is
// gone. Analysis flags live in the project of the base fixture and are set before the dialog
// opens.
class ColumnSizesDlgTest : public orv::testing::ColumnTest {
 protected:
  // DoModal does not return until the dialog ends, so the script is queued first and has to end
  // the dialog itself.
  INT_PTR Run(const std::function<void(HWND, CColumnSizesDlg&)>& script) {
    ScriptModalDialog([&](HWND window) { script(window, *dialog_); });
    return dialog_->DoModal();
  }
  static std::string Text(HWND window, int item) {
    char text[256] = {};
    ::GetDlgItemTextA(window, item, text, sizeof text);
    return text;
  }
  // BM_CLICK toggles the box and also notifies the dialog, as a real click does; setting the check
  // mark alone would not.
  static void Click(HWND window, int item) { ::SendMessageA(::GetDlgItem(window, item), BM_CLICK, 0, 0); }
  std::unique_ptr<CColumnSizesDlg> dialog_ = std::make_unique<CColumnSizesDlg>(nullptr);
};

constexpr int kEdits[3] = {IDC_COLUMN_SIZES_LONG, IDC_COLUMN_SIZES_SHORT, IDC_COLUMN_SIZES_RADIUS};

TEST_F(ColumnSizesDlgTest, ItStartsWithoutChangeAndGreysTheSizesWhileReversing) {
  const INT_PTR result = Run([&](HWND window, CColumnSizesDlg&) {
    for (int item : kEdits) {
      EXPECT_EQ(Text(window, item), "+0");
      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, item)));
    }
    EXPECT_EQ(::IsDlgButtonChecked(window, IDC_COLUMN_SIZES_REVERSE), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(::IsDlgButtonChecked(window, IDC_COLUMN_SIZES_ALL_STOREYS), static_cast<UINT>(BST_UNCHECKED));
    Click(window, IDC_COLUMN_SIZES_REVERSE);
    for (int item : kEdits) EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, item)));
    // The second click shows that the greying is undone, and leaves the box clear for the OK
    // below.
    Click(window, IDC_COLUMN_SIZES_REVERSE);
    for (int item : kEdits) EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, item)));
    ::SetDlgItemTextA(window, IDC_COLUMN_SIZES_LONG, "-10");
    ::SetDlgItemTextA(window, IDC_COLUMN_SIZES_SHORT, "45");
    Click(window, IDC_COLUMN_SIZES_ALL_STOREYS);
    ::SendMessageA(window, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(dialog_->m_longSide, "-10");
  EXPECT_STREQ(dialog_->m_shortSide, "45");
  // An edit left alone hands back its starting text.
  EXPECT_STREQ(dialog_->m_radius, "+0");
  EXPECT_EQ(dialog_->m_reverse, 0);
  EXPECT_EQ(dialog_->m_allStoreys, 1);
}

TEST_F(ColumnSizesDlgTest, AReversalWithAnalysisResultsAsksAndNoKeepsTheDialogOpen) {
  // One finished analysis out of three is enough to bring the question.
  project_->m_analysisDone = {0, 1, 0};
  const INT_PTR result = Run([&](HWND window, CColumnSizesDlg&) {
    Click(window, IDC_COLUMN_SIZES_REVERSE);
    // The answer is queued before OK is sent, because the box opens inside that SendMessage.
    ExpectMessageBox(IDNO, "Tekrar analiz yapmadan rapor alamazsınız.");
    ::SendMessageA(window, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(orv::platform::IsDialogEnded(window));
    EXPECT_EQ(project_->m_analysisDone[1], 1);
    ExpectMessageBox(IDYES, "Tekrar analiz yapmadan rapor alamazsınız.");
    ::SendMessageA(window, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog_->m_reverse, 1);
  // Yes clears the results.
  EXPECT_EQ(project_->m_analysisDone, (std::array<BYTE, 3>{0, 0, 0}));
}

TEST_F(ColumnSizesDlgTest, NewSizesAskNothingEvenWithResults) {
  project_->m_analysisDone = {1, 1, 1};
  const INT_PTR result = Run([&](HWND window, CColumnSizesDlg&) { ::SendMessageA(window, WM_COMMAND, IDOK, 0); });
  EXPECT_EQ(result, IDOK);
  // Results alone do not bring the question; the reverse box is clear here.
  EXPECT_TRUE(orv::testing::MessageBoxes().empty());
}

}  // namespace
