// The harness itself: each fixture test gets folders of its own that vanish afterwards, and leftover scripted
// answers fail the test that left them.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/system/SettingsStore.h"
#include "platform/testing/PlatformTest.h"
#include "platform/win32.h"

namespace {

// Exercises the test harness from inside: the fixture tests look at the folders, registry and
// virtual clock that SetUp prepares, and two of them call TearDown themselves to play the change
// between tests. Each such call is followed by SetUp, because the framework tears the fixture down
// again after the body. The tests without the fixture check that the settings path and the
// message-box records are already isolated on their own.
class Harness : public orv::testing::PlatformTest {};

TEST_F(Harness, TestRunsInItsOwnProgramAndConfigurationFolders) {
  EXPECT_TRUE(std::filesystem::is_directory(ProgramFolder()));
  EXPECT_TRUE(std::filesystem::is_directory(ConfigFolder()));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(ProgramFolder()));
  EXPECT_STREQ(std::getenv("XDG_CONFIG_HOME"), ConfigFolder().c_str());
  EXPECT_EQ(orv::platform::RegistryFilePath(), SettingsFolder() + "/registry.txt");
  EXPECT_TRUE(orv::platform::IsVirtualClock());
  EXPECT_EQ(orv::platform::PeekVirtualClock(), 0u);
  // The relative name lands in the program folder only because that folder is the current
  // directory.
  std::ofstream("stwpx.set") << "x";
  EXPECT_TRUE(std::filesystem::exists(ProgramPath("stwpx.set")));
}

TEST_F(Harness, NextTestGetsFreshFoldersAndAnEmptyRegistry) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  AdvanceClock(500);
  // The parent folder is compared because it has to vanish as a whole, not just the program folder
  // inside it.
  const std::string before = std::filesystem::path(ProgramFolder()).parent_path().string();
  TearDown();  // as between two tests
  EXPECT_FALSE(std::filesystem::exists(before));
  SetUp();
  EXPECT_NE(std::filesystem::path(ProgramFolder()).parent_path().string(), before);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(orv::platform::PeekVirtualClock(), 0u);
}

TEST_F(Harness, LeftoverScriptedAnswersFailTheTest) {
  orv::testing::ScriptMessageBoxAnswer(IDOK);
  EXPECT_NONFATAL_FAILURE(TearDown(), "scripted message-box answers were left unused");
  SetUp();  // the harness tears down once more after the test body
}

TEST(HarnessWithoutFixture, SettingsNeverReachTheUsersFolder) {
  const char* home = std::getenv("HOME");
  const std::string config = orv::platform::ProgramConfigFolder();
  // rfind from position 0 is a prefix test: it returns 0 only if the path starts with the home
  // folder's .config.
  if (home != nullptr) {
    EXPECT_NE(config.rfind(std::string(home) + "/.config", 0), 0u) << config;
  }
  EXPECT_EQ(orv::platform::RegistryFilePath(), config + "/registry.txt");
}

TEST(HarnessWithoutFixture, UnscriptedBoxFailsEvenWithoutTheFixture) {
  EXPECT_NONFATAL_FAILURE(MessageBoxA(nullptr, "Proje kaydedilmedi", "orv", MB_OK), "Proje kaydedilmedi");
}

TEST(HarnessWithoutFixture, RecordsStartEmptyInEveryTest) {
  EXPECT_TRUE(orv::testing::MessageBoxes().empty());
  EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
  EXPECT_TRUE(orv::testing::Headless().Sounds().empty());
}

}  // namespace
