// The command bars' registry key wrapper and the shared GUI record: values written through it survive a restart,
// failures are recorded, deletion is always relative to the current user's root.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/testing/PlatformTest.h"
#include "ui/GuiMetrics.h"
#include "ui/RegistryKey.h"

namespace {

const char kBars[] = "Software\\orvYAPI\\Deneme\\Custom Toolbars-59432";

class RegistryKeyTest : public orv::testing::PlatformTest {
 protected:
  // The value read back as text, or "<missing>".
  static std::string ReadText(CRegistryKey& key, const char* name) {
    BYTE* data = nullptr;
    DWORD size = 0;
    if (!key.Read(name, &data, &size)) return "<missing>";
    std::string text(reinterpret_cast<const char*>(data), size);
    std::free(data);
    return text;
  }
};

// The keys are created persistent: a volatile key would be gone after the restart.
TEST_F(RegistryKeyTest, ValuesSurviveClosingAndReopeningTheRegistry) {
  const BYTE buttons[] = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0x7A};
  {
    CRegistryKey key;
    ASSERT_TRUE(key.Create(kBars));
    EXPECT_EQ(key.GetLastType(), 0);
    ASSERT_TRUE(key.WriteString("Name", "Özel Araç Çubuğu"));
    EXPECT_EQ(key.GetLastType(), REG_SZ);
    EXPECT_EQ(key.GetLastSize(), static_cast<LONG>(std::strlen("Özel Araç Çubuğu") + 1));
    ASSERT_TRUE(key.WriteBinary("Buttons", buttons, sizeof buttons));
    EXPECT_EQ(key.GetLastType(), REG_BINARY);
    EXPECT_EQ(key.GetLastSize(), static_cast<LONG>(sizeof buttons));
  }
  EXPECT_EQ(orv::platform::OpenRegistryHandles(), 0u);
  RestartRegistry();

  CRegistryKey key;
  ASSERT_TRUE(key.Open(kBars));
  EXPECT_EQ(key.GetPath(), kBars);
  EXPECT_EQ(ReadText(key, "Name"), std::string("Özel Araç Çubuğu") + '\0');
  EXPECT_EQ(key.GetLastType(), REG_BINARY);
  EXPECT_EQ(ReadText(key, "Buttons"), std::string(reinterpret_cast<const char*>(buttons), sizeof buttons));
  EXPECT_EQ(key.GetLastSize(), static_cast<LONG>(sizeof buttons));
}

TEST_F(RegistryKeyTest, ReadingAMissingValueGivesNothingAndRecordsTheFailure) {
  CRegistryKey key;
  ASSERT_TRUE(key.Create(kBars));
  BYTE* data = reinterpret_cast<BYTE*>(&key);  // anything but null, to see it cleared
  DWORD size = 99;
  EXPECT_FALSE(key.Read("Buttons", &data, &size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(key.GetLastStatus(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key.GetLastSize(), 0);

  CRegistryKey missing;
  EXPECT_FALSE(missing.Open("Software\\Yok"));
  EXPECT_EQ(missing.GetLastStatus(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missing.GetKey(), HKEY_CURRENT_USER);
}

TEST_F(RegistryKeyTest, SecondOpenGoesBelowTheFirstAndDeletionStaysBelowTheRoot) {
  {
    CRegistryKey setup;
    ASSERT_TRUE(setup.Create("Software\\A\\B"));
    ASSERT_TRUE(setup.WriteString("V", "b"));
    CRegistryKey other;
    ASSERT_TRUE(other.Create("B"));  // a top-level "B" that a relative delete must find
  }
  CRegistryKey key;
  ASSERT_TRUE(key.Open("Software"));
  ASSERT_TRUE(key.Open("A\\B"));
  EXPECT_EQ(ReadText(key, "V"), std::string("b") + '\0');
  EXPECT_FALSE(key.Open("Software"));  // not below Software\A\B

  // "B" is deleted below HKEY_CURRENT_USER, not below Software\A\B where the wrapper stands.
  ASSERT_TRUE(key.DeleteKey("B"));
  HKEY probe = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "B", 0, KEY_READ, &probe), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\A\\B", 0, KEY_READ, &probe), ERROR_SUCCESS);
  RegCloseKey(probe);
  EXPECT_FALSE(key.DeleteKey("B"));
  EXPECT_EQ(key.GetLastStatus(), ERROR_FILE_NOT_FOUND);
}

TEST(GuiMetrics, SharedRecordFollowsTheSystemVersionAndColours) {
  EXPECT_EQ(g_guiMetrics.cxBorder, 2);  // the system reports version 4 or later
  EXPECT_EQ(g_guiMetrics.cyBorder, 2);
  EXPECT_EQ(g_guiMetrics.bNewSystem, 1);
  EXPECT_EQ(g_guiMetrics.clrBtnFace, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(g_guiMetrics.clrMenuText, GetSysColor(COLOR_MENUTEXT));
  LOGFONTA lf{};
  ASSERT_NE(GetObjectA(g_guiMetrics.hFontBold, sizeof lf, &lf), 0);
  EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  ASSERT_NE(g_guiMetrics.hFontVert, nullptr);
  ASSERT_NE(GetObjectA(g_guiMetrics.hFontVert, sizeof lf, &lf), 0);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfOrientation, 900);
  // Refreshing makes new brushes of the same colours.
  g_guiMetrics.UpdateSysColors();
  LOGBRUSH lb{};
  ASSERT_NE(GetObjectA(g_guiMetrics.hbrShadow, sizeof lb, &lb), 0);
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace
