// A bar's buttons in the registry: saved and read back as they were, the key names, removal, and stored states
// that are missing, damaged or name classes the bars never create.
#include <cstdlib>
#include <cstring>
#include <string>

#include "CustomizeTest.h"
#include "tests/ui/StoredBarBytes.h"
#include "ui/RegistryKey.h"

namespace {

constexpr LPCTSTR kPath = "Software\\Orv\\Bars";

// A button class that no bar has registered for reading.
class CEvilToolbarButtn : public COrvToolbarButton {
  DECLARE_SERIAL(CEvilToolbarButtn)

 public:
  CEvilToolbarButtn() { ++g_foreignObjects; }
};
IMPLEMENT_SERIAL(CEvilToolbarButtn, COrvToolbarButton, 1)

class ToolbarStateTest : public CustomizeTest {
 protected:
  void SetUp() override {
    CustomizeTest::SetUp();
    g_foreignObjects = 0;
    frame_ = MakeFrame();
    ASSERT_NE(frame_, nullptr);
    ASSERT_TRUE(MakeBar(frame_, bar_, 0xE810));
  }
  CString KeyOfBar() const {
    CString key;
    key.Format("%s-%d", kPath, 0xE810);
    return key;
  }

  CFrameWnd* frame_ = nullptr;
  COrvToolBar bar_;
};

TEST_F(ToolbarStateTest, ASavedBarRebuiltFromTheRegistryHasTheSameButtonsCaptionAndToolTipSwitch) {
  // Change the bar the way a user would: a button gone, one with its text, a new group, a caption.
  ASSERT_TRUE(bar_.RemoveButton(0));
  bar_.GetButton(2)->m_showText = TRUE;
  bar_.GetButton(2)->m_text = "&Duvar";
  ASSERT_EQ(bar_.InsertSeparator(4), 4);
  bar_.SetWindowText("Benim Çubuğum");
  g_showToolTips = FALSE;
  const std::vector<UINT> saved = Commands(bar_);
  ASSERT_TRUE(bar_.SaveState(kPath, -1, -1));

  CRegistryKey key;
  ASSERT_TRUE(key.Open(KeyOfBar()));
  BYTE* name = nullptr;
  DWORD size = 0;
  ASSERT_TRUE(key.Read("Name", &name, &size));
  EXPECT_STREQ(reinterpret_cast<char*>(name), "Benim Çubuğum");
  std::free(name);

  // The frame rebuilt after a restart: a fresh bar from the resource, then its saved state.
  bar_.DestroyWindow();
  g_showToolTips = TRUE;
  COrvToolBar rebuilt;
  ASSERT_TRUE(MakeBar(frame_, rebuilt, 0xE810));
  ASSERT_EQ(Commands(rebuilt), ResourceCommands());
  ASSERT_TRUE(rebuilt.LoadState(kPath, -1, -1));

  EXPECT_EQ(Commands(rebuilt), saved);
  EXPECT_TRUE(rebuilt.GetButton(2)->m_showText);
  EXPECT_EQ(std::string(rebuilt.GetButton(2)->m_text), "&Duvar");
  EXPECT_TRUE(rebuilt.GetButton(4)->IsSeparator());
  EXPECT_FALSE(g_showToolTips);
  CString caption;
  rebuilt.GetWindowText(caption);
  EXPECT_EQ(std::string(caption), "Benim Çubuğum");
  EXPECT_EQ(g_foreignObjects, 0);
}

TEST_F(ToolbarStateTest, TheKeyNamesTheBarAndItsSubIdentifierInHexadecimalAndRemovingItForgetsTheState) {
  ASSERT_TRUE(bar_.SaveState("P", 12, 26));
  CRegistryKey key;
  EXPECT_TRUE(key.Open("P-121a"));

  COrvToolBar other;
  ASSERT_TRUE(MakeBar(frame_, other, 0xE811));
  other.RemoveAllButtons();
  ASSERT_TRUE(other.LoadState("P", 12, 26));
  EXPECT_EQ(Commands(other), ResourceCommands());

  EXPECT_TRUE(other.RemoveStateFromRegistry("P", 12, 26));
  CRegistryKey gone;
  EXPECT_FALSE(gone.Open("P-121a"));
  EXPECT_FALSE(other.RemoveStateFromRegistry("P", 12, 26));
}

TEST_F(ToolbarStateTest, WithoutAStoredStateLoadingFailsAndLeavesTheBarAsItWas) {
  ASSERT_TRUE(bar_.RemoveButton(1));
  const std::vector<UINT> before = Commands(bar_);
  EXPECT_FALSE(bar_.LoadState(kPath, -1, -1));
  EXPECT_EQ(Commands(bar_), before);
}

// Each damage of a good stored state; the bar must come back with its resource's buttons and create nothing else.
TEST_F(ToolbarStateTest, ADamagedStoredStateGivesTheBarItsOriginalButtonsBack) {
  ASSERT_TRUE(bar_.SaveState(kPath, -1, -1));
  const std::string good = ReadStored(KeyOfBar());
  ASSERT_GT(good.size(), 40u);
  const size_t className = good.find("COrvToolbarButton");
  ASSERT_NE(className, std::string::npos);

  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string lyingCount = good;
  lyingCount[0] = '\xFE';  // the element count (a 16-bit value first) claims far more buttons than follow
  lyingCount[1] = '\x7F';
  std::string foreign = good;
  foreign.replace(className, 17, "CEvilToolbarThing");
  std::string unregistered = good;
  unregistered.replace(className, 17, "CEvilToolbarButtn");
  std::string huge = good;  // the escaped 32-bit count
  huge.replace(0, 2, std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6));
  const Case cases[] = {
      {"truncated in the middle of a button", good.substr(0, good.size() / 2)},
      {"truncated before the caption", good.substr(0, good.size() - 3)},
      {"a count larger than the data", lyingCount},
      {"a huge escaped count", huge},
      {"a foreign class name", foreign},
      {"a button class no bar reads", unregistered},
      {"only the count", good.substr(0, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteStored(KeyOfBar(), c.bytes));
    bar_.RemoveButton(0);
    bar_.InsertSeparator(0);
    EXPECT_FALSE(bar_.LoadState(kPath, -1, -1));
    EXPECT_EQ(Commands(bar_), ResourceCommands());
    EXPECT_EQ(g_foreignObjects, 0);
  }
}

TEST_F(ToolbarStateTest, AStoredStateListingOneButtonTwiceIsRefused) {
  // Written by hand: the second element is a back reference to the first object.
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    COrvToolbarButton button(ID_CU_GRID, -1);
    ar.WriteCount(2);
    ar.WriteObject(&button);
    ar.WriteObject(&button);
    ar << 1;
    ar << CString("İkiz");
    ar.Close();
  }
  const DWORD size = file.GetLength();
  BYTE* bytes = file.Detach();
  ASSERT_TRUE(WriteStored(KeyOfBar(), std::string(reinterpret_cast<char*>(bytes), size)));
  std::free(bytes);

  EXPECT_FALSE(bar_.LoadState(kPath, -1, -1));
  EXPECT_EQ(Commands(bar_), ResourceCommands());
}

TEST_F(ToolbarStateTest, ABarWithoutAResourceStaysEmptyAfterADamagedState) {
  COrvToolBar custom;
  ASSERT_TRUE(custom.Create(frame_, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE812));
  custom.InsertSeparator();
  COrvToolbarButton grid(ID_CU_GRID, -1);
  custom.InsertButton(&grid);
  ASSERT_TRUE(custom.SaveState(kPath, -1, -1));
  CString key;
  key.Format("%s-%d", kPath, 0xE812);
  const std::string good = ReadStored(key);
  ASSERT_TRUE(WriteStored(key, good.substr(0, good.size() - 5)));

  EXPECT_FALSE(custom.LoadState(kPath, -1, -1));
  EXPECT_EQ(custom.GetButtonCount(), 0);
  EXPECT_FALSE(custom.CanBeRestored());
}

}  // namespace
