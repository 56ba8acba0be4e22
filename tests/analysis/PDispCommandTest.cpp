// "PDISP" driven through the plan window: the prompt, the table of a click at the origin and at a point off it,
// built here from the floor's stored translations and rotation, the untouched storey's zeros, and the command that
// keeps answering clicks until Esc.
#include "analysis/PDispCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "commands/CommandFactory.h"
#include "model/Story.h"
#include "platform/testing/ModalScript.h"
#include "resources/analysis.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kPointDisplacements = 14160;

// What one dialog showed.
struct Shown {
  std::string title;
  std::vector<std::vector<std::string>> rows;
  RECT client{}, list{}, button{};         // pixels, in the dialog's client area
  RECT clientUnits{}, listUnits{}, buttonUnits{};  // what the template's dialog units come to
};

// The item's place in the dialog's client area.
RECT PlaceOf(HWND dialog, int id) {
  RECT place{};
  ::GetWindowRect(::GetDlgItem(dialog, id), &place);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  return place;
}
RECT Units(HWND dialog, RECT units) {
  ::MapDialogRect(dialog, &units);
  return units;
}

class PDispCommandTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    RegisterCommandClass("CPDispCommand", MakeCommand<CPDispCommand>);
    story_ = project_->GetStory(0);
  }
  void TearDown() override {
    UnregisterCommandClass("CPDispCommand");
    PlacementTest::TearDown();
  }
  CPDispCommand* Command() const { return dynamic_cast<CPDispCommand*>(Running()); }

  // Queues the reading of the next dialog, which "Tamam" then closes.
  static void ReadNextDialog(Shown& shown) {
    ScriptModalDialog([&shown](HWND window) {
      auto* dialog = dynamic_cast<CPointDisplacementDlg*>(CWnd::FromHandlePermanent(window));
      ASSERT_NE(dialog, nullptr);
      char title[128] = {};
      ::GetWindowTextA(window, title, sizeof title);
      shown.title = title;
      ::GetClientRect(window, &shown.client);
      shown.list = PlaceOf(window, IDC_PD_LIST);
      shown.button = PlaceOf(window, IDOK);
      shown.clientUnits = Units(window, {0, 0, 326, 153});
      shown.listUnits = Units(window, {7, 7, 7 + 258, 7 + 139});
      shown.buttonUnits = Units(window, {269, 7, 269 + 50, 7 + 14});
      for (int row = 0; row < dialog->m_list.GetItemCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < 4; ++column)
          cells.push_back(static_cast<LPCTSTR>(dialog->m_list.GetItemText(row, column)));
        shown.rows.push_back(cells);
      }
      ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
  }
  // Clicks the point and reads the dialog it opens.
  Shown ClickAndRead(double x, double y) {
    Shown shown;
    ReadNextDialog(shown);
    ClickAt(x, y);
    EXPECT_EQ(0u, PendingModalScripts());
    return shown;
  }

  // Distinct translations and rotations in every case, cases 5 and 6 included.
  void FillDisplacements() {
    for (size_t c = 0; c < STORY_DISPLACEMENT_CASES; ++c) {
      story_->m_floorDisplacements[0][c] = 0.001 * static_cast<double>(c + 1);
      story_->m_floorDisplacements[1][c] = -0.0005 * static_cast<double>(c + 3);
      story_->m_floorDisplacements[2][c] = 0.0001 * static_cast<double>(c % 2 ? c : -static_cast<double>(c) - 1);
    }
  }

  CStory* story_ = nullptr;
};

const char* const kLateralCases[12] = {"E1", "E2", "E3", "E4", "W1", "W2", "W3", "W4", "H1", "H2", "H3", "H4"};
// Case index (0 to 13) of each row: the dead and live cases 4 and 5 are left out.
const size_t kRowCase[12] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13};

}  // namespace

TEST_F(PDispCommandTest, AClickAtTheOriginShowsTheFloorTranslationsInCentimetres) {
  FillDisplacements();
  story_->m_floorDisplacements[0][0] = 0.0125;
  SendCommand(kPointDisplacements);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Prompt(), "Deplasmanlarını öğrenmek istediğiniz noktaya tıklayın.");
  const Shown shown = ClickAndRead(0, 0);
  EXPECT_EQ("X = 0, Y = 0", shown.title);
  // The dialog's template: its size, the list and the one button where the dialog units put them.
  const auto same = [](const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  };
  EXPECT_TRUE(same(shown.clientUnits, shown.client));
  EXPECT_TRUE(same(shown.listUnits, shown.list));
  EXPECT_TRUE(same(shown.buttonUnits, shown.button));
  ASSERT_EQ(12u, shown.rows.size());
  EXPECT_EQ("1.25", shown.rows[0][1]);  // trimmed: no trailing zeros
  for (size_t row = 0; row < 12; ++row) {
    const size_t c = kRowCase[row];
    EXPECT_EQ(kLateralCases[row], shown.rows[row][0]);
    EXPECT_NEAR(story_->m_floorDisplacements[0][c] * 100, std::atof(shown.rows[row][1].c_str()), 5e-7) << row;
    EXPECT_NEAR(story_->m_floorDisplacements[1][c] * 100, std::atof(shown.rows[row][2].c_str()), 5e-7) << row;
    EXPECT_NEAR(story_->m_floorDisplacements[2][c], std::atof(shown.rows[row][3].c_str()), 5e-7) << row;
  }
}

TEST_F(PDispCommandTest, AClickOffTheOriginAddsTheFloorRotationTimesTheLeverArm) {
  FillDisplacements();
  SendCommand(kPointDisplacements);
  const double x = 1.5, y = -2.25;
  const Shown shown = ClickAndRead(x, y);
  EXPECT_EQ("X = 1.5, Y = -2.25", shown.title);
  ASSERT_EQ(12u, shown.rows.size());
  for (size_t row = 0; row < 12; ++row) {
    const size_t c = kRowCase[row];
    const double ux = story_->m_floorDisplacements[0][c], uy = story_->m_floorDisplacements[1][c];
    const double rz = story_->m_floorDisplacements[2][c];
    // A rigid floor turning by rz about the origin moves (x, y) by rz (-y, x).
    EXPECT_EQ(kLateralCases[row], shown.rows[row][0]);
    EXPECT_NEAR((ux - rz * y) * 100, std::atof(shown.rows[row][1].c_str()), 5e-7) << row;
    EXPECT_NEAR((uy + rz * x) * 100, std::atof(shown.rows[row][2].c_str()), 5e-7) << row;
    EXPECT_NEAR(rz, std::atof(shown.rows[row][3].c_str()), 5e-7) << row;
  }
}

TEST_F(PDispCommandTest, AStoreyNeverAnalysedShowsZeros) {
  SendCommand(kPointDisplacements);
  const Shown shown = ClickAndRead(3, 4);
  ASSERT_EQ(12u, shown.rows.size());
  for (const auto& row : shown.rows)
    for (size_t column = 1; column < 4; ++column) EXPECT_EQ("0", row[column]);
  // A coordinate of -0 is titled as the zero it is.
  Shown direct;
  ReadNextDialog(direct);
  CPointDisplacementDlg dialog(nullptr, story_, -0.0, -0.0);
  EXPECT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ("X = 0, Y = 0", direct.title);
}

TEST_F(PDispCommandTest, EveryClickReopensTheDialogForItsPointUntilEscEndsTheCommand) {
  FillDisplacements();
  SendCommand(kPointDisplacements);
  EXPECT_EQ("X = 1, Y = 2", ClickAndRead(1, 2).title);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ("X = -3.5, Y = 0.25", ClickAndRead(-3.5, 0.25).title);
  ASSERT_NE(Command(), nullptr);
  Char(27);
  EXPECT_EQ(Command(), nullptr);
  // With the command ended a click opens nothing (an unscripted dialog would fail the test).
  ClickAt(1, 2);
}

}  // namespace orv::testing
