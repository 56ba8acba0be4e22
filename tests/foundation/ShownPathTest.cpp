// Paths in messages and titles read as the disk paths they name, whatever form the program keeps them in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/ShownPath.h"
#include "platform/testing/PlatformTest.h"

namespace {

class ShownPaths : public orv::testing::PlatformTest {};

TEST_F(ShownPaths, AreTheDiskPathsTheyNameWithTheNamesAsFound) {
  std::filesystem::create_directories(ProgramPath("Stair/Profiles"));
  std::filesystem::create_directory(ProgramPath(reinterpret_cast<const char*>(u8"Çatı")));
  // The program folder as the disk names it (the folder of the test may be reached through a link).
  const std::string host = std::filesystem::canonical(ProgramFolder()).string();
  const std::string windowsFolder = WindowsPathFromHost(host);
  const struct {
    std::string path, shown;
  } cases[] = {
      {windowsFolder + "\\STAIR\\profiles\\a.hnr", host + "/Stair/Profiles/a.hnr"},
      {"stair\\x\\..\\Yeni.prj", host + "/Stair/Yeni.prj"},
      {"\\STAIR\\b.hnr", host + "/Stair/b.hnr"},
      {"ÇATI\\Proje.prj", host + "/Çatı/Proje.prj"},
      {"C:\\", "/"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownPath(c.path.c_str()), c.shown) << c.path;
}

}  // namespace
