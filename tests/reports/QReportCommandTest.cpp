// "QREPORT": the architectural quick report of a plan with a walled room, a door and loose walls, compared with the
// command file the tables give, and the plans it makes no report of.
#include "reports/QReportCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "commands/CommandFactory.h"
#include "foundation/ShellServices.h"
#include "tests/reports/QuantityFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::ReportLines;
using orv::testing::SameLines;

class QReportCommand : public orv::testing::ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    CQReportCommand::Register(true);
    Storey(0)->SetHeight(3.0);
    plan_ = Storey(0)->GetWindow();
  }
  void TearDown() override {
    CQReportCommand::Register(false);
    ReportsTest::TearDown();
  }
  // Runs the command as the factory makes it; whether it finished.
  bool RunCommand() {
    std::unique_ptr<CCommand> command(CreateCommand(13730, plan_));
    EXPECT_NE(nullptr, command);
    if (!command) return false;
    EXPECT_STREQ("QREPORT", command->GetName());
    command->Start();
    return command->IsFinished();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    const std::string text = ReadBytes(ProgramPath(REPORT_COMMAND_FILE));
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      if (end == std::string::npos) break;
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  // The room "SALON" of 4.00 x 3.00 inside four walls 0.20 thick whose axes run 0.10 outside it, 2.88 high (the
  // storey less the room's 0.12), with a door of 0.90 x 2.10 in the first; beside it loose walls 5.00 long and 2.50
  // high, of 0.195 and of 0.29.
  void Plan() {
    const Point2D corners[4] = {{-0.1, -0.1}, {4.1, -0.1}, {4.1, 3.1}, {-0.1, 3.1}};
    for (int i = 0; i < 4; ++i) walls_.push_back(AddWall(plan_, corners[i], corners[(i + 1) % 4], 2.88, 0));
    AddDoor(walls_[0], {1.0, -0.1}, {1.9, -0.1}, 2.1);
    thin_ = AddWall(plan_, {10, 0}, {15, 0}, 2.5, 0);
    thin_->m_thickness = 0.195;
    thick_ = AddWall(plan_, {10, 5}, {15, 5}, 2.5, 0);
    thick_->m_thickness = 0.29;
    Regenerate(plan_);
    room_ = AddSlab(plan_, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, {walls_[0], walls_[1], walls_[2], walls_[3]});
    room_->m_type = SLAB_TYPE_ROOM;
    std::snprintf(room_->m_entityId, sizeof room_->m_entityId, "%s", "SALON");
  }

  // A full row: its texts, count, length, width and height; the deduction or an empty tab; the addition or nothing.
  static void Row(ReportLines& lines, const std::string& text1, const std::string& text2, const char* length,
                  const char* width, const char* height, const char* deduction, const char* addition) {
    lines.Command("ORV_CMD_GOTO_NEXT_TAB");
    Texts(lines, text1, text2);
    lines.Cells({"1", length, width, height});
    Amounts(lines, deduction, addition);
  }
  static void TotalRow(ReportLines& lines, const std::string& text1, const std::string& text2, const char* deduction,
                       const char* addition) {
    lines.Command("ORV_CMD_GOTO_NEXT_TAB");
    Texts(lines, text1, text2);
    for (int i = 0; i < 4; ++i) lines.Command("ORV_CMD_GOTO_NEXT_TAB");
    Amounts(lines, deduction, addition);
  }
  static void Texts(ReportLines& lines, const std::string& text1, const std::string& text2) {
    for (const std::string& text : {text1, text2}) {
      if (text.empty())
        lines.Command("ORV_CMD_GOTO_NEXT_TAB");
      else
        lines.Cells({text});
    }
  }
  static void Amounts(ReportLines& lines, const char* deduction, const char* addition) {
    if (*deduction)
      lines.Cells({deduction});
    else
      lines.Command("ORV_CMD_GOTO_NEXT_TAB");
    if (*addition) lines.Cells({addition});
  }

  CDrawingWnd* plan_ = nullptr;
  std::vector<CWall*> walls_;
  CWall* thin_ = nullptr;
  CWall* thick_ = nullptr;
  CSlab* room_ = nullptr;
};

TEST_F(QReportCommand, WritesThePlasterCeilingAndWallSectionsOfThePlan) {
  Plan();
  // The faces towards the room are its sides; the walls' mean lengths lie halfway between their faces.
  for (int i = 0; i < 4; ++i) {
    const double inner = i % 2 == 0 ? 4.0 : 3.0;
    ASSERT_NEAR(inner + 0.2, walls_[static_cast<size_t>(i)]->GetMeanLength(), 1e-9) << i;
    ASSERT_NEAR(2.88, walls_[static_cast<size_t>(i)]->GetMeanHeight(), 1e-9) << i;
  }
  ASSERT_NEAR(5.0, thin_->GetMeanLength(), 1e-9);
  ASSERT_TRUE(RunCommand());

  ReportLines expected;
  expected.Command("ORV_CMD_INITIALIZE_REPORT");
  expected.Command("ORV_CMD_ADD_PAGE_HEADER_LINE", {"orvSTATİK WPX 99 - Mimari Metraj Raporu"});
  expected.Tabs({5, 65, 80, 100, 120, 140, 160, 180, 185});
  expected.Title("27.531 İÇ SIVA METRAJI").Command("ORV_CMD_PRINT_TITLE").SkipLine(2);
  expected.Headers({{"İMALAT YERLERİ", 1},
                    {" ", 2},
                    {"ADEDİ", 3},
                    {"BOYU", 2},
                    {"ENİ", 2},
                    {"YÜK.", 2},
                    {"AZI", 2},
                    {"ÇOĞU", 2}});
  expected.Command("ORV_CMD_END_INITIALIZE");
  // Interior plaster: 2.88 x 4.00 = 11.52 and 2.88 x 3.00 = 8.64, twice each; the faces cover the outline at the
  // storey height less the room's thickness, so there is no row for columns and beams.
  expected.Cells({"SALON"}).NextLine();
  Row(expected, "Duvar Toplamı(4 adet)", "", "14.00", "1.00", "2.88", "", "40.32");
  expected.NextLine();
  Row(expected, "kapı/pencere 0.90/2.10", "", "6.00", "1.00", "0.00", "", "");
  expected.NextLine();
  Row(expected, "", "minha kapı/pencere 0.90/2.10", "0.90", "-1.00", "2.10", "1.89", "");
  expected.NextLine();
  TotalRow(expected, "MAHAL TOPLAMI", "", "1.89", "40.32");
  expected.NextLine().NextLine();
  TotalRow(expected, "", "", "1.89", "40.32");
  expected.NextLine();
  TotalRow(expected, "GENEL TOPLAM", "", "", "38.43");
  // Ceiling plaster: the room's 12.00.
  expected.Title("27.535 TAVAN SIVASI METRAJI").Command("ORV_CMD_NEXT_PAGE").NextLine();
  expected.Command("ORV_CMD_PRINT_TITLE").SkipLine(2);
  expected.Cells({"SALON"}).NextLine();
  Row(expected, "Tavan + Kiriş Tabanı", "", "12.00", "1.00", "1.00", "", "12.00");
  expected.NextLine().NextLine().NextLine();
  TotalRow(expected, "", "", "", "12.00");
  expected.NextLine();
  TotalRow(expected, "GENEL TOPLAM", "", "", "12.00");
  // Walls: the room's four and the one of 0.195 are all "20 cm": 4.20 + 3.20 + 4.20 + 3.20 + 5.00 = 19.80 long, of
  // 12.10 + 9.22 + 12.10 + 9.22 + 12.50 = 55.14 m2 (each r(L H)), less the door; the one of 0.29 is "29 cm".
  expected.Title("18.0711 DUVAR METRAJI").Command("ORV_CMD_NEXT_PAGE").NextLine();
  expected.Command("ORV_CMD_PRINT_TITLE").SkipLine(2);
  Row(expected, "Duvar Toplamı(5 adet 20 cm)", "", "19.80", "0.20", "2.80", "", "55.14");
  expected.NextLine();
  Row(expected, "", "minha kapı/pencere 0.90/2.10", "0.90", "-1.00", "2.10", "1.89", "");
  expected.NextLine();
  TotalRow(expected, "", "Duvar Toplamı", "1.89", "55.14");
  expected.NextLine().NextLine();
  Row(expected, "Duvar Toplamı(1 adet 29 cm)", "", "5.00", "0.29", "2.50", "", "12.50");
  expected.NextLine().NextLine().NextLine();
  TotalRow(expected, "GENEL TOPLAM", "", "", "65.75");
  expected.Command("ORV_CMD_END_REPORT");
  EXPECT_TRUE(SameLines(expected.lines, Lines()));
  // The viewer starts without " view".
  const auto recorded = Recorded("orvrpt2");
  ASSERT_TRUE(recorded);
  EXPECT_EQ(2u, recorded->size());
}

TEST_F(QReportCommand, ARoomWithoutWallsShowsNoHeightAndItsFacesAsARemainder) {
  CSlab* room = AddSlab(plan_, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {});
  room->m_type = SLAB_TYPE_ROOM;
  ASSERT_TRUE(RunCommand());
  const std::vector<std::string> lines = Lines();
  // "Duvar Toplamı(0 adet)": count 1, nothing long, 1.00 wide, 0.00 high.
  const auto at = std::find(lines.begin(), lines.end(), "Duvar Toplamı(0 adet)");
  ASSERT_NE(lines.end(), at);
  ASSERT_GT(lines.end() - at, 21);
  EXPECT_EQ("1", *(at + 6));
  EXPECT_EQ("0.00", *(at + 11));
  EXPECT_EQ("1.00", *(at + 16));
  EXPECT_EQ("0.00", *(at + 21));
  // Its whole outline, 6.00 long, at 3.00 - 0.12: X = 17.28, shown with its length 17.28 / 3.00.
  const auto remainder = std::find(lines.begin(), lines.end(), "Kolon dişi + Kiriş Yan Yüzeyleri");
  ASSERT_NE(lines.end(), remainder);
  EXPECT_NE(lines.end(), std::find(remainder, lines.end(), "17.28"));
}

TEST_F(QReportCommand, AnEmptyPlanOrAFileThatCannotBeMadeLeavesTheCommandCurrent) {
  EXPECT_FALSE(RunCommand());
  EXPECT_FALSE(Exists(ProgramPath(REPORT_COMMAND_FILE)));
  EXPECT_TRUE(MessageBoxes().empty());

  Plan();
  orv::testing::ReportsShell shell(WindowsPathFromHost(ProgramPath("yok")));
  CShellServices* saved = &ShellServices();
  SetShellServices(&shell);
  ExpectMessageBox(IDOK, "Rapor oluşturulurken hata");
  EXPECT_FALSE(RunCommand());
  SetShellServices(saved);
  EXPECT_EQ(1u, MessageBoxes().size());
  EXPECT_FALSE(Recorded("orvrpt2", false));
}

TEST(QReportRounding, RoundsAsTheTextItShows) {
  EXPECT_EQ(0.2, CQReportCommand::Rounded(0.195));
  EXPECT_EQ(1.89, CQReportCommand::Rounded(0.9 * 2.1));
  EXPECT_EQ(-1.0, CQReportCommand::Rounded(-1.0));
}

}  // namespace
