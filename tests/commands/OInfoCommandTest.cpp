// Tests of "OINFO": a dialog per selected object until one is cancelled, a dialog per clicked object, and what the
// dialog says of a column.
#include "commands/OInfoCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/ObjectInfoDlg.h"
#include "model/Story.h"
#include "tests/commands/StructureEditFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

// Checks the object information command by answering its modal dialogs from scripts queued
// beforehand. Each script records the text shown and then closes the dialog with a button or a
// click on its surface. The number of recorded texts and of scripts left over tells how many
// dialogs opened. The last two tests skip the dialog and compare the description text directly.
constexpr UINT kOInfo = 40012;

class OInfoCommandTest : public StructureEditTest {
 public:
  COInfoCommand* Command() const { return dynamic_cast<COInfoCommand*>(Current()); }
  static std::string Shown(HWND dialog) {
    // Zeroed, so a missing control yields an empty string; a text longer than the buffer is cut
    // off.
    char text[1024] = {};
    ::GetDlgItemTextA(dialog, IDC_OBJECT_INFO_TEXT, text, sizeof text);
    return text;
  }
  // Answers the next dialog, noting what it showed: OK, Cancel, or a left or right click on its own surface.
  void Answer(std::vector<std::string>& shown, int how) {
    // The script runs later, when a dialog opens, and holds the caller's list by reference, so
    // that list must outlive the dialog.
    ScriptModalDialog([&shown, how](HWND dialog) {
      char caption[64] = {};
      ::GetWindowTextA(dialog, caption, sizeof caption);
      EXPECT_STREQ(caption, "Obje Bilgileri");
      shown.push_back(Shown(dialog));
      // Button identifiers and the letters share one parameter: IDOK is 1 and IDCANCEL is 2, clear
      // of the character codes. Values not listed, such as 'R', give a right click.
      switch (how) {
        case IDOK:
        case IDCANCEL:
          Click(::GetDlgItem(dialog, how), POINT{4, 4});
          break;
        case 'L':
          Click(dialog, POINT{3, 3});
          break;
        default:
          Click(dialog, POINT{3, 3}, MouseButton::Right);
          break;
      }
    });
  }
};

TEST_F(OInfoCommandTest, ThreeSelectedObjectsShowThreeDialogsAndACancelStopsTheSeries) {
  // Each round ends with its columns deselected, so the second round shows only the three it adds
  // itself.
  for (int stop : {static_cast<int>(IDCANCEL), static_cast<int>('R')}) {
    SCOPED_TRACE(stop == IDCANCEL ? "cancel" : "right click");
    CColumn* columns[] = {Column({-3, 0}, "S1"), Column({0, 0}, "S2"), Column({3, 0}, "S3")};
    for (CColumn* column : columns) column->Select();
    std::vector<std::string> shown;
    Answer(shown, IDOK);
    Answer(shown, stop);
    Start(kOInfo);
    // Both scripts were used and the list holds two texts, so no dialog opened for the third
    // column. It is deselected all the same.
    EXPECT_EQ(PendingModalScripts(), 0u);
    EXPECT_EQ(Command(), nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("ID \t\t\t= S1"), std::string::npos);
    EXPECT_NE(shown[1].find("ID \t\t\t= S2"), std::string::npos);
    for (CColumn* column : columns) EXPECT_FALSE(column->HasStatus(OBJECT_SELECTED));
  }
  // All three when none is cancelled, a left click on the surface counting as OK.
  CColumn* columns[] = {Column({-3, 3}, "S4"), Column({0, 3}, "S5"), Column({3, 3}, "S6")};
  for (CColumn* column : columns) column->Select();
  std::vector<std::string> shown;
  Answer(shown, IDOK);
  Answer(shown, 'L');
  Answer(shown, IDOK);
  Start(kOInfo);
  EXPECT_EQ(shown.size(), 3u);
}

TEST_F(OInfoCommandTest, ClicksShowTheObjectUnderThemUntilADialogIsCancelled) {
  Column({-3, 0}, "S1");
  Column({3, 0}, "S2");
  Regenerate();
  Start(kOInfo);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_PICK_OBJECT));
  std::vector<std::string> shown;
  ClickAt(0, 4);  // nothing there
  Answer(shown, IDOK);
  ClickAt(-3, 0);
  // OK keeps the command waiting for another click; only the cancelled dialog below ends it.
  ASSERT_NE(Command(), nullptr);
  Answer(shown, IDCANCEL);
  ClickAt(3, 0);
  EXPECT_EQ(Command(), nullptr);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].find("S2"), std::string::npos);
}

TEST_F(OInfoCommandTest, AColumnShowsItsOriginAngleHeightAndElevation) {
  plan_->GetOwnerStory()->m_height = 3.0;
  CColumn* column = Column({1.5, -2}, "S7");
  // The height shown is the story height plus the upper elevation minus the lower one: 3.0 + 0.3 -
  // 0.1 = 3.2.
  column->m_upperElevation = 0.3;
  column->m_elevation = 0.1;
  column->SetPlanAngle(30);
  const std::string text = DescribeObject(column);
  // The whole text is compared, tabs included. The layer name is read from the plan's table, so
  // the test does not depend on what that layer is called.
  EXPECT_EQ(text,
            "Tip\t\t\t= Kolon\n"
            "ID \t\t\t= S7\n"
            "Katman\t\t\t= " +
                std::string(plan_->GetLayerTable()->FindById(column->m_layer, true)->m_name) +
                "\n"
                "Orijin\t\t\tX = 1.500000\t\tY = -2.000000\n"
                "Açı\t\t\t= 30.000000\n"
                "Yükseklik\t\t= 3.200000\n"
                "Kot\t\t\t= 0.100000");
}

TEST_F(OInfoCommandTest, ABeamShowsItsEndsLengthAndSection) {
  CBeam* beam = Beam({0, 0}, {3, 4}, "K1");
  const std::string text = DescribeObject(beam);
  EXPECT_NE(text.find("Başlangıç Noktası:\tX= 0.000000\t\tY= 0.000000"), std::string::npos);
  EXPECT_NE(text.find("Bitiş Noktası:\t\tX= 3.000000\t\tY= 4.000000"), std::string::npos);
  EXPECT_NE(text.find("DX\t\t\t= 3.000000\t\tDY = 4.000000"), std::string::npos);
  // Ends at (0, 0) and (3, 4) give a length of 5, the root of 9 + 16.
  EXPECT_NE(text.find("Uzunluk\t\t\t= 5.000000"), std::string::npos);
  // Only the label is checked, since the test sets no thickness of its own.
  EXPECT_NE(text.find("Kalınlık\t\t\t= "), std::string::npos);
}

}  // namespace
}  // namespace orv::testing
