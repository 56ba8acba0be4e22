// Saves whose writes fail are reported and leave the target as it was; the program goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "model/BinaryFile.h"
#include "model/GpdFile.h"
#include "model/GuardedSave.h"
#include "model/LayerTable.h"
#include "platform/testing/PlatformTest.h"

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

namespace {

constexpr const char* kGuardedFileHeader = "TEST FILE\r\n";

class GuardedSave : public orv::testing::PlatformTest {
 protected:
  // Reads in binary so that comparisons are byte for byte, line ends included. A file that can't
  // be opened gives an empty string.
  std::string Read(const char* name) const {
    std::ifstream in(ProgramPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace

TEST_F(GuardedSave, ACompleteSaveReportsNothing) {
  const bool saved = RunGuardedSave("layers.set", true, [] {
    CBinaryFile file("layers.set", ORV_FILE_WRITE, kGuardedFileHeader, false);
    CLayerTable table;
    table.Save(file);
    file.Close();
  });
  EXPECT_TRUE(saved);
  EXPECT_TRUE(MessageBoxes().empty());
  // The saved table must add bytes after the header, so a file holding the header alone would fail
  // here.
  EXPECT_GT(Read("layers.set").size(), std::string(kGuardedFileHeader).size());
}

TEST_F(GuardedSave, AFailedBinaryWriteIsReportedWithThePath) {
  // Announced before the save, because the box appears while RunGuardedSave is still running.
  ExpectMessageBox(IDOK, "Dosya /dev/full\nyazılamadı.");
  const bool saved = RunGuardedSave("/dev/full", true, [] {
    CBinaryFile file("/dev/full", ORV_FILE_WRITE, kGuardedFileHeader, false);
    CLayerTable table;
    // /dev/full opens normally on Linux and refuses every write for lack of space. One table is
    // about 900 bytes, so 2000 of them are far more than a usual write buffer holds.
    for (int i = 0; i < 2000; ++i) table.Save(file);
    file.Close();
  });
  EXPECT_FALSE(saved);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].caption, "orvSTATİK WPX 99");
  EXPECT_EQ(MessageBoxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
}

TEST_F(GuardedSave, AFailedGpdWriteIsReportedAndTheOldFileStays) {
  {
    // Puts a finished file in place first. Its GPD2 differs from the GPD3 of the failing save, so
    // a target that was touched would show in the comparison below.
    CGpdFile old("model.gpd", 1);
    old.WriteLine("GPD2");
    old.Close();
  }
  const std::string before = Read("model.gpd");
  // A write that fails part way, as a full disk would make it.
  ExpectMessageBox(IDOK, "model.gpd");
  const bool saved = RunGuardedSave("model.gpd", true, [] {
    CGpdFile file("model.gpd", 1);
    file.WriteLine("GPD3");
    throw GPD_FILE{&file};
  });
  EXPECT_FALSE(saved);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  // The message names the file by its whole path on the disk.
  EXPECT_EQ(MessageBoxes()[0].text, "Dosya " + ProgramPath("model.gpd") + "\nyazılamadı.");
  EXPECT_EQ(Read("model.gpd"), before);
}

TEST_F(GuardedSave, QuietSavesReportOnlyTheirResult) {
  // With false as the second argument both kinds of failure are still caught and turned into a
  // false result, but no box is shown.
  EXPECT_FALSE(RunGuardedSave("x", false, [] { throw ORV_FILE{nullptr}; }));
  EXPECT_FALSE(RunGuardedSave("x", false, [] { throw GPD_FILE{nullptr}; }));
  EXPECT_TRUE(MessageBoxes().empty());
}
