// The command-image map and the menu-state map: first image wins, one temporary file per menu, states restored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ToolbarTest.h"

namespace {

TEST(CommandImageMap, AnImageOnceRegisteredStays) {
  CCommandImageMap map;
  EXPECT_EQ(map.GetCommandImage(42), -1);
  map.SetCommandImage(42, 7);
  map.SetCommandImage(42, 9);
  EXPECT_EQ(map.GetCommandImage(42), 7);
  map.SetCommandImage(43, -1);
  EXPECT_EQ(map.GetCommandImage(43), -1);
  map.SetCommandImage(43, 9);
  EXPECT_EQ(map.GetCommandImage(43), 9);
}

class MenuStateMapTest : public ToolbarTest {
 protected:
  void SetUp() override {
    ToolbarTest::SetUp();
    const char* old = std::getenv("TMPDIR");
    savedTmp_ = old ? old : "";
    hadTmp_ = old != nullptr;
    setenv("TMPDIR", ProgramFolder().c_str(), 1);
  }
  void TearDown() override {
    if (hadTmp_)
      setenv("TMPDIR", savedTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    ToolbarTest::TearDown();
  }
  int StateFiles() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder()))
      if (entry.path().filename().string().rfind("ORV", 0) == 0) ++n;
    return n;
  }
  // The state files the process holds open: their names went as they were opened, so that a killed program leaves
  // none behind.
  int HeldStateFiles() const {
    int n = 0;
    const std::string folder = std::filesystem::canonical(ProgramFolder()).string() + "/ORV";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
      const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
      if (target.rfind(folder, 0) == 0 && target.find(" (deleted)") != std::string::npos) ++n;
    }
    return n;
  }

 private:
  std::string savedTmp_;
  bool hadTmp_ = false;
};

TEST_F(MenuStateMapTest, SavingAMenuTwiceKeepsOneFileAndRestoringGivesTheButtonsBack) {
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  COrvToolBar bar;
  ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE810));
  bar.SetWindowText("Menü");
  CMenuStateMap states;
  const HMENU menu = reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(0x1234));
  EXPECT_FALSE(states.SaveMenuState(menu, &bar));  // an empty bar saves nothing
  EXPECT_EQ(StateFiles(), 0);

  const UINT first[] = {ID_TB_OPEN, 0, ID_TB_SAVE};
  bar.SetButtons(first, 3, TRUE);
  bar.GetButton(2)->m_text = "&Kaydet";
  ASSERT_TRUE(states.SaveMenuState(menu, &bar));
  const UINT second[] = {ID_TB_GRID, ID_TB_OPEN};
  bar.SetButtons(second, 2, TRUE);
  ASSERT_TRUE(states.SaveMenuState(menu, &bar));
  EXPECT_EQ(states.GetCount(), 1);
  EXPECT_EQ(HeldStateFiles(), 1);
  EXPECT_EQ(StateFiles(), 0);

  COrvToolBar other;
  ASSERT_TRUE(other.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE811));
  EXPECT_FALSE(states.RestoreMenuState(reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(0x99)), &other));
  g_showToolTips = FALSE;
  ASSERT_TRUE(states.RestoreMenuState(menu, &other));
  EXPECT_TRUE(g_showToolTips);  // the switch comes back with the contents
  ASSERT_EQ(other.GetButtonCount(), 2);
  EXPECT_EQ(other.GetButton(0)->m_commandId, static_cast<UINT>(ID_TB_GRID));
  CString caption;
  other.GetWindowText(caption);
  EXPECT_EQ(caption, "Menü");
  // Restoring again reads the same state from the start of the file.
  ASSERT_TRUE(states.RestoreMenuState(menu, &other));
  EXPECT_EQ(other.GetButtonCount(), 2);

  // A forgotten menu has no state left, and its file is closed.
  states.ForgetMenu(menu);
  EXPECT_EQ(states.GetCount(), 0);
  EXPECT_EQ(HeldStateFiles(), 0);
  EXPECT_EQ(StateFiles(), 0);
  EXPECT_FALSE(states.RestoreMenuState(menu, &other));
  states.ForgetMenu(menu);  // forgetting twice is harmless
  states.RemoveAll();
  EXPECT_EQ(StateFiles(), 0);
  frame->DestroyWindow();
}

}  // namespace
