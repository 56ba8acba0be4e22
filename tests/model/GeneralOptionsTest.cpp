// The general options record: defaults at their stored offsets, round trips, damaged files and the autosave rule.
#include "model/GeneralOptions.h"

#include <gtest/gtest.h>

#include "model/BinaryFile.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/model/SettingsTestTable.h"

using orv::testing::Differences;
using orv::testing::FileBytes;
using orv::testing::ImageFromTables;
using orv::testing::WriteFileBytes;
using Bytes = std::vector<unsigned char>;

namespace {

class GeneralOptions : public orv::testing::PlatformTest {
 protected:
  std::string Path(const char* name) const { return ProgramPath(name); }
};

TEST_F(GeneralOptions, DefaultsLieAtTheirStoredOffsetsAndTheRestIsZero) {
  // Each entry reads as offset, type and value. Bytes 5 to 7 and 13 to 15 are in no entry, so the
  // image must hold zeros there and no leftover memory.
  const Bytes expected = ImageFromTables(16, {{0, "0 b 1, 1 b 1, 2 b 1, 3 b 1, 4 b 0, 8 i 4, 12 b 1"}});
  const Bytes actual = WriteSettingsImage(CGeneralOptions());
  EXPECT_EQ(actual, expected) << Differences(actual, expected);
}

TEST_F(GeneralOptions, FileRoundTripIsByteIdenticalAndTruncationIsRefused) {
  CGeneralOptions options;
  options.m_openLastProject = 0;
  options.m_autosave = 1;
  options.m_autosaveMinutes = 15;
  options.m_rightButtonMenu = 0;
  {
    CBinaryFile file(Path("options.set").c_str(), ORV_FILE_WRITE, "", false);
    options.Save(file);
  }
  const Bytes first = FileBytes(Path("options.set"));
  // One leading zero byte, then the 16-byte image: autosave is the 1 at image offset 4, the 15
  // minutes start at offset 8 with the low byte first, and the menu flag at offset 12 has gone
  // from 1 to 0.
  ASSERT_EQ(first, Bytes({0, 1, 0, 1, 1, 1, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0}));

  CGeneralOptions read;
  {
    CBinaryFile file(Path("options.set").c_str(), ORV_FILE_READ, "", false);
    ASSERT_TRUE(read.Load(file));
  }
  EXPECT_EQ(WriteSettingsImage(read), WriteSettingsImage(options));

  // One object takes all sixteen failed loads, cut at 1 to 16 of 17 bytes, so a field assigned
  // before a load fails would still show in the comparison after the loop.
  CGeneralOptions untouched;
  for (size_t length = 1; length < first.size(); ++length) {
    WriteFileBytes(Path("cut.set"), Bytes(first.begin(), first.begin() + length));
    CBinaryFile file(Path("cut.set").c_str(), ORV_FILE_READ, "", false);
    ASSERT_FALSE(untouched.Load(file)) << length;
  }
  EXPECT_EQ(WriteSettingsImage(untouched), WriteSettingsImage(CGeneralOptions()));
}

TEST_F(GeneralOptions, AnIntervalBelowOneMinuteLeavesAutosaveOff) {
  // Refusal is reported by the return value only; the minutes are stored as given, so -5 stays in
  // the record beside an autosave flag of 0.
  struct Case {
    bool on;
    int32_t minutes;
    bool stays;
  } cases[] = {{true, 0, false}, {true, -5, false}, {true, 1, true}, {true, 10, true}, {false, 10, false}};
  for (const Case& c : cases) {
    CGeneralOptions options;
    EXPECT_EQ(options.SetAutosave(c.on, c.minutes), c.stays);
    EXPECT_EQ(options.m_autosave, c.stays ? 1 : 0);
    EXPECT_EQ(options.m_autosaveMinutes, c.minutes);
  }
}

}  // namespace
