// The design settings record: defaults at their stored offsets, bar rows, round trips, damaged files, value rules.
#include "model/DesignSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "model/BinaryFile.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/model/SettingsTestTable.h"

using orv::testing::Differences;
using orv::testing::ExpectOnlyTextEndsCleared;
using orv::testing::FileBytes;
using orv::testing::ImageFromTables;
using orv::testing::SettingsTable;
using Bytes = std::vector<unsigned char>;

namespace {

// Pins the design settings record to fixed byte offsets and checks that loading, saving and
// refusing damaged data respect them. The tables describe the default record as text: an offset
// within the sub-record, a type letter and the values, where r lists the indexes set in a bar row
// of 23 flag bytes. Tests turn the tables into an expected image, or use them to find cut points
// and text fields. Files carry one header byte before the record, so a record offset is one higher
// in a file than in an image. The slab and the raft share this layout.
const char* const kSlabFields =
    "0 d 1.5, 8 d 0.0025, 16 d 0.0025, 24 d 0.0025, 32 d 0.0005, 40 i 10, 44 i 20, 48 d 1.5, 56 r 8 10 12 14 16 18";
// Used at 736 for the column and again at 856 for the panel. The panel's second table gives other
// values for offsets 8, 28, 32 and 40, so the tables must be applied in their order, with the
// later value winning.
const char* const kColumnFields =
    "0 d 2.5, 8 d 0.01, 16 d 0.03, 24 i 10, 28 i 20, 32 d 0.0, 40 d 100.0, 48 b 1, 49 r 16 18, 72 r 16 18,"
    "95 r 8 10 12 14 16 18";

// The stored defaults: offset of the sub-record, then its fields with offsets from its start. Every byte not listed
// is zero.
const std::vector<SettingsTable> kDesignSettingsTables = {
    // beam
    {0,
     "0 d 3.0, 8 d 0.003, 16 d 0.0063, 24 d 0.6, 32 d 5.0, 40 d 10.0, 48 d 0.02, 56 d 0.4, 64 d 25.0, 72 i 12,"
     "76 b 1, 77 r 12 14 16 18, 100 r 12 14 16 18, 123 r 12 14 16 18, 146 r 12 14 16 18, 169 r 8 10 12"},
    // tie beam
    {192,
     "0 d 3.0, 8 d 0.003, 16 d 0.0063, 24 d 0.6, 32 d 10.0, 40 d 20.0, 48 d 0.02, 56 d 0.4, 64 d 25.0,"
     "72 i 12, 76 b 1, 77 r 0 1 2 3 4 5 6 7 9 11 12 13 14 15 16 17 18 19 20 21 22,"
     "100 r 0 1 2 3 4 5 6 7 9 11 12 13 14 15 16 17 18 19 20 21 22,"
     "123 r 0 1 2 3 4 5 6 7 9 11 12 13 14 15 16 17 18 19 20 21 22,"
     "146 r 0 1 2 3 4 5 6 7 9 11 12 13 14 15 16 17 18 19 20 21 22, 169 r 8 10 12"},
    // slab
    {384, kSlabFields},
    // joist
    {464,
     "0 d 1.5, 8 d 0.003, 16 d 0.0063, 24 d 0.6, 32 d 10.0, 40 d 20.0, 48 d 0.02, 56 d 0.4, 64 d 25.0,"
     "72 i 12, 76 b 1, 77 r 10 12 14 16 18, 100 r 10 12 14 16 18, 123 r 10 12 14 16 18,"
     "146 r 10 12 14 16 18, 169 r 8 10 12"},
    // raft
    {656, kSlabFields},
    // column
    {736, kColumnFields},
    // panel: the column's layout, then its own
    {856, kColumnFields},
    {856,
     "8 d 0.0025, 28 i 25, 32 d 10.0, 40 d 25.0, 120 d 0.001, 128 d 0.0025, 136 i 0, 140 i 50, 144 i 7,"
     "148 r 10 12 14 16 18, 171 r 14 16 18"},
    // strip foundation
    {1056,
     "0 d 5.0, 8 d 0.003, 16 d 0.063, 24 i 10, 28 i 20, 32 d 0.08, 40 d 0.6, 48 d 0.4, 56 d 0.002, 64 i 10,"
     "68 i 25, 72 d 20.0, 80 i 6, 84 b 1, 88 d 25.0, 96 r 12 14 16 18, 119 r 16 18, 142 r 16 18,"
     "165 r 10 12 14 16 18, 188 r 12 14 16 18, 211 r 8 10 12, 234 r 8 10 12 14 16 18"},
    // single footing
    {1320, "0 d 5.0, 8 d 0.002, 16 i 25, 20 i 10, 24 b 1, 25 b 1, 26 r 16 18"},
    // project parameters
    {1376,
     "0 i 20, 4 i 20, 8 i 16, 12 i 16, 16 i 20, 20 i 16, 24 i 20, 28 i 220, 32 i 220, 36 i 220, 40 i 220,"
     "44 i 220, 48 i 220, 52 i 220, 56 i 220, 60 i 220, 64 i 220, 68 i 220, 72 i 220, 76 i 220, 80 i 220,"
     "84 i 220, 88 i 220, 96 d 1.0, 104 d 1.0, 112 d 0.25, 120 d 1.15, 128 d 1.5, 136 d 1.4, 144 d 1.6,"
     "152 d 2.5, 160 d 2.1, 168 d 1.3, 176 d 1.0, 184 d 8.0, 192 d 1.0, 200 i 1, 204 i 4, 208 d 0.1,"
     "216 d 0.3, 224 i 4, 232 d 0.01, 240 d 2000.0, 248 d 0.025, 256 i 0, 260 i 4, 264 b 1, 265 b 1,"
     "272 d 1.0, 280 d 20.0, 288 b 0, 289 b 0, 290 b 0, 291 b 1, 292 b 0, 293 b 0, 296 i 3, 300 i 0,"
     "304 i -1, 308 b 1, 309 b 1, 312 d 0.0"},
    // detail drawings
    {1696,
     "0 i 1, 4 i 5, 8 i 10, 12 i 6, 16 i 1, 20 i 500, 24 i 5, 28 i 5, 32 d 1189.0, 40 d 841.0, 48 d 20.0,"
     "56 d 2.0, 64 d 2.0, 72 d 4.0, 80 d 2.0, 88 d 2.0, 96 d 5.0, 104 d 50.0, 112 b 0, 113 b 1, 114 b 0,"
     "120 d 1.0, 128 d 1.0, 136 d 1.0, 144 d 1.0, 152 i 1, 156 i 500, 160 d 1.0, 168 d 1.0, 176 b 1,"
     "177 b 1, 178 b 1, 179 b 1, 180 b 1"},
    // calculation report
    {1880,
     "0 b 1, 1 b 1, 2 b 1, 3 b 1, 4 b 1, 5 b 1, 6 b 1, 7 b 1, 8 b 1, 9 b 1, 10 b 1, 11 b 1, 12 b 1, 13 b 1,"
     "14 b 1, 15 b 1, 16 b 1, 17 b 1, 18 b 1, 19 b 1, 20 b 1, 21 b 1, 22 b 1, 23 b 1, 24 b 0, 25 b 0, 26 b 0,"
     "27 b 1, 28 t 50 \" \", 78 t 50 \" \", 128 d 0.0, 136 b 0"},
    // quantity report
    {2024,
     "0 i 994, 4 b 1, 5 b 1, 6 b 1, 7 b 1, 8 b 1, 9 b 1, 10 b 1, 11 b 1, 12 b 1, 13 b 1, 14 b 1, 15 b 1,"
     "16 b 1, 17 b 1, 18 b 1, 19 b 1"},
};

// Sets values unlike the defaults in sub-records from the beam to the quantity report, so a field
// lost in a round trip shows up. It includes a negative storey, letters outside ASCII, and the
// raft row's last flag at 656 + 56 + 22 = 734, just before the padding byte that precedes the
// column at 736.
CDesignSettings ChangedDesignSettings() {
  CDesignSettings settings;
  settings.m_beam.m_webBarDiameter = 14;
  settings.m_tieBeam.m_stirrups.SetOnly({10});
  settings.m_raft.m_bars.m_flags[22] = 1;
  settings.m_panel.m_endBars.SetOnly({20, 22});
  settings.m_project.m_rigidBasementStorey = -2;
  settings.m_project.m_steelClasses[15] = 500;
  settings.m_project.m_epsilon = 1e-4;
  settings.m_detailDrawing.m_selectedOnly = 1;
  SetSettingsText(settings.m_calcReport.m_designer, "Şükrü Işık");
  settings.m_quantityReport.m_memberTypes[9] = 0;
  return settings;
}

class DesignSettings : public orv::testing::PlatformTest {
 protected:
  std::string Path(const char* name) const { return ProgramPath(name); }

  // Returns the whole file, header byte included, so callers add 1 to a record offset. The stream
  // is closed before the bytes are fetched, so that nothing written is still waiting in it.
  Bytes SaveToFile(const char* name, const CDesignSettings& settings) {
    CBinaryFile file(Path(name).c_str(), ORV_FILE_WRITE, "", false);
    EXPECT_FALSE(file.GetError());
    settings.Save(file);
    file.Close();
    return FileBytes(Path(name));
  }
};

TEST_F(DesignSettings, DefaultsLieAtTheirStoredOffsetsAndEveryOtherByteIsZero) {
  // Comparing whole images also covers the gaps between fields. The column's last row ends at 95 +
  // 23 = 118 while the panel starts 120 bytes after the column, so the two bytes between them must
  // be written as zeros.
  const Bytes expected = ImageFromTables(CDesignSettings::SIZE, kDesignSettingsTables);
  const Bytes actual = WriteSettingsImage(CDesignSettings());
  EXPECT_EQ(actual, expected) << Differences(actual, expected);
}

TEST_F(DesignSettings, FreshTieBeamRowsAllowEveryIndexButEightAndTen) {
  const CDesignSettings settings;
  for (const CBarRow* row : {&settings.m_tieBeam.m_assemblyBars, &settings.m_tieBeam.m_straightBars,
                             &settings.m_tieBeam.m_bentUpBars, &settings.m_tieBeam.m_additionalBars})
    for (int32_t diameter = 0; diameter < BAR_ROW_SIZE; ++diameter)
      EXPECT_EQ(row->Allows(diameter), diameter != 8 && diameter != 10) << diameter;
  for (int32_t diameter = 0; diameter < BAR_ROW_SIZE; ++diameter)
    EXPECT_EQ(settings.m_tieBeam.m_stirrups.Allows(diameter), diameter == 8 || diameter == 10 || diameter == 12);
  // Indexes just outside the row, on either side, must be answered with false and not looked up.
  EXPECT_FALSE(settings.m_tieBeam.m_stirrups.Allows(-1));
  EXPECT_FALSE(settings.m_tieBeam.m_stirrups.Allows(BAR_ROW_SIZE));
}

TEST_F(DesignSettings, PanelKeepsTheColumnRowsAndAddsItsOwn) {
  const CDesignSettings settings;
  // The compared range holds one flag byte and three rows, 1 + 3 x 23 = 70 bytes. Earlier offsets
  // are left out because the panel has its own values at some of them.
  const Bytes image = WriteSettingsImage(settings);
  // The torsion flag at 48 and the rows at 49, 72 and 95, up to 117.
  EXPECT_TRUE(std::equal(image.begin() + 736 + 48, image.begin() + 736 + 118, image.begin() + 856 + 48));
  EXPECT_TRUE(settings.m_panel.m_longitudinalBars.Allows(10));
  // Index 14 set and 12 clear fits only the panel's own row at 171: the copied rows at 49 and 72
  // lack 14, and those at 95 and 148 include 12.
  EXPECT_TRUE(settings.m_panel.m_endBars.Allows(14));
  EXPECT_FALSE(settings.m_panel.m_endBars.Allows(12));
}

TEST_F(DesignSettings, FileRoundTripIsByteIdentical) {
  const std::vector<CDesignSettings> cases = {CDesignSettings(), ChangedDesignSettings()};
  for (const CDesignSettings& settings : cases) {
    const Bytes first = SaveToFile("first.set", settings);
    ASSERT_EQ(first.size(), 1u + CDesignSettings::SIZE);  // the empty header's NUL, then the record
    CDesignSettings read;
    {
      CBinaryFile file(Path("first.set").c_str(), ORV_FILE_READ, "", false);
      ASSERT_TRUE(read.Load(file));
      // Load must take exactly the record; bytes left over would mean that the reader and the
      // writer disagree on its size.
      EXPECT_EQ(file.GetRemaining(), 0);
    }
    // Comparing files catches a change between load and save, and comparing images below ties the
    // loaded object to the original settings.
    EXPECT_EQ(SaveToFile("second.set", read), first);
    EXPECT_EQ(WriteSettingsImage(read), WriteSettingsImage(settings));
  }
  CDesignSettings read;
  const Bytes image = WriteSettingsImage(ChangedDesignSettings());
  // An image has no header byte, so its data is passed from index 0, unlike the contents of a
  // file.
  ASSERT_TRUE(ReadSettingsImage(image.data(), CDesignSettings::SIZE, read));
  EXPECT_STREQ(read.m_calcReport.m_designer, "Şükrü Işık");
  EXPECT_EQ(read.m_project.m_rigidBasementStorey, -2);
  int32_t stored;
  // The project parameters start at 1376 and the storey lies 304 bytes into them, which gives
  // 1680.
  std::memcpy(&stored, &image[1680], 4);  // the base storey, addressed by its offset in the whole record
  EXPECT_EQ(stored, -2);
}

TEST_F(DesignSettings, TheAxisChainDistanceOfPlansLiesAtOffset160OfTheDetailDrawingRecord) {
  // A file of the record as it has always been stored, the distance 2.75 at 1696 + 160.
  Bytes file = {0};  // the empty header's NUL
  Bytes image = WriteSettingsImage(CDesignSettings());
  const double stored = 2.75;
  // Patches the raw image instead of setting the member, so the load below proves the offset
  // independently of the writer. The default there is 1.0, so 2.75 can only come from the patch.
  std::memcpy(&image[1696 + 160], &stored, sizeof stored);
  file.insert(file.end(), image.begin(), image.end());
  orv::testing::WriteFileBytes(Path("earlier.set"), file);
  CDesignSettings settings;
  {
    CBinaryFile stream(Path("earlier.set").c_str(), ORV_FILE_READ, "", false);
    ASSERT_TRUE(settings.Load(stream));
  }
  EXPECT_DOUBLE_EQ(settings.m_detailDrawing.m_axisChainDistance, 2.75);
  settings.m_detailDrawing.m_axisChainDistance = 0.5;
  const Bytes written = SaveToFile("later.set", settings);
  double read = 0;
  // The same field in a file: 1 + 1696 + 160 = 1857. This checks the writing direction, after the
  // load checked the reading one.
  std::memcpy(&read, &written[1 + 1696 + 160], sizeof read);
  EXPECT_DOUBLE_EQ(read, 0.5);
}

TEST_F(DesignSettings, ATruncatedFileIsRefusedAtEveryCutAndLeavesTheRecordAsItWas) {
  // Saved from changed settings, so that a load which stored even part of the record could leave
  // traces in the default object below.
  const Bytes whole = SaveToFile("whole.set", ChangedDesignSettings());
  CDesignSettings settings;
  // The file cut at each length that matters, down to the header's NUL alone.
  for (size_t cut : orv::testing::CutPoints(CDesignSettings::SIZE, kDesignSettingsTables)) {
    const size_t length = 1 + cut;
    // The same file is shortened again and again, so the cut points must come in falling order:
    // truncate to a greater length would extend the file with zeros, not bring back the lost
    // bytes.
    ASSERT_EQ(truncate(Path("whole.set").c_str(), static_cast<off_t>(length)), 0);
    CBinaryFile file(Path("whole.set").c_str(), ORV_FILE_READ, "", false);
    ASSERT_FALSE(file.GetError());
    // One object goes through all the cuts, and the comparison after the loop would reveal a
    // change left by any of them.
    ASSERT_FALSE(settings.Load(file)) << "length " << length;
  }
  EXPECT_EQ(WriteSettingsImage(settings), WriteSettingsImage(CDesignSettings()));
  // The in-memory reader is tried with each length below the full size; the + 1 steps over the
  // header byte.
  for (size_t length = 0; length < CDesignSettings::SIZE; ++length)
    ASSERT_FALSE(ReadSettingsImage(whole.data() + 1, static_cast<int32_t>(length), settings)) << length;
}

TEST_F(DesignSettings, EveryStoredByteButTheTextEndsSurvivesALoadAndASave) {
  // A fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 random(2048);
  Bytes file = {0};  // the empty header's NUL
  // The values run from 1 to 255 and leave out 0, so a byte that was dropped, or padding that was
  // cleared, cannot match by chance. Flag bytes must also come back as stored, for instance 200
  // and not 1.
  for (int i = 0; i < CDesignSettings::SIZE; ++i) file.push_back(static_cast<unsigned char>(1 + random() % 255));
  orv::testing::WriteFileBytes(Path("random.set"), file);
  CDesignSettings settings;
  {
    CBinaryFile stream(Path("random.set").c_str(), ORV_FILE_READ, "", false);
    ASSERT_TRUE(settings.Load(stream));
  }
  const Bytes written = SaveToFile("saved.set", settings);
  // The only permitted differences are the last bytes of the two 50-byte text fields, at 1880 + 28
  // + 49 = 1957 and 1880 + 78 + 49 = 2007, where the terminating NUL has to stand.
  ExpectOnlyTextEndsCleared(Bytes(file.begin() + 1, file.end()), Bytes(written.begin() + 1, written.end()),
                            kDesignSettingsTables);
  CDesignSettings again;
  ASSERT_TRUE(ReadSettingsImage(written.data() + 1, CDesignSettings::SIZE, again));
  // Once the text ends are cleared, a further load and save must change nothing, so the files
  // match in full.
  EXPECT_EQ(SaveToFile("again.set", again), written);
}

TEST_F(DesignSettings, NamesLongerThanTheirFieldsAreCut) {
  Bytes image = WriteSettingsImage(CDesignSettings());
  // Fills record bytes 1908 to 1957. Without a limit, reading this text would run on into the next
  // field at 1958.
  std::memset(&image[1880 + 28], 'D', 50);  // the designer's field without a NUL, up to the checker's
  CDesignSettings settings;
  ASSERT_TRUE(ReadSettingsImage(image.data(), CDesignSettings::SIZE, settings));
  EXPECT_EQ(std::string(settings.m_calcReport.m_designer), std::string(49, 'D'));
  // The neighbouring field keeps its default of one space, so cutting the first name did not touch
  // it.
  EXPECT_STREQ(settings.m_calcReport.m_checker, " ");

  // The setter must keep the same limit as the reader: of 80 characters, 49 stay and the fiftieth
  // byte is the NUL.
  SetSettingsText(settings.m_calcReport.m_checker, std::string(80, 'C').c_str());
  EXPECT_EQ(std::string(settings.m_calcReport.m_checker), std::string(49, 'C'));
  const Bytes written = WriteSettingsImage(settings);
  // Both NULs are checked in the written image too, the checker's at 2007 and the designer's at
  // 1957.
  EXPECT_EQ(written[1880 + 78 + 49], 0);
  EXPECT_EQ(written[1880 + 77], 0);
}

// The fraction is dropped first, so 12.9 gives 12, while rounding would have led to 13 and then
// 14. Odd numbers go up to the next even one, and results under 10 become 10, negative input
// included. 1e30 gives the upper limit of 1000; it does not fit an int32, so the limit has to
// apply before the conversion.
TEST(DesignSettingsRules, WebBarDiameterIsAWholeEvenNumberOfAtLeastTen) {
  struct Case {
    double typed;
    int32_t stored;
  } cases[] = {{13, 14}, {6, 10}, {12.9, 12}, {14, 14}, {9.5, 10}, {11, 12}, {-3, 10}, {0, 10}, {1e30, 1000}};
  for (const Case& c : cases) EXPECT_EQ(StoredWebBarDiameter(c.typed), c.stored) << c.typed;
}

// Zero and values very near it, of either sign, are replaced by a positive 1e-5. Values at 0.5 or
// a hair below it, here by 1.5e-7, fall back to 0.001 and are not clamped to the nearest limit.
// Ordinary values pass unchanged and keep their sign, as -0.2 does.
TEST(DesignSettingsRules, EpsilonStaysInRange) {
  EXPECT_EQ(StoredEpsilon(0.0), 1e-5);
  EXPECT_EQ(StoredEpsilon(-1e-8), 1e-5);
  EXPECT_EQ(StoredEpsilon(0.5), 0.001);
  EXPECT_EQ(StoredEpsilon(0.49999985), 0.001);
  EXPECT_EQ(StoredEpsilon(0.01), 0.01);
  EXPECT_EQ(StoredEpsilon(-0.2), -0.2);
}

}  // namespace
