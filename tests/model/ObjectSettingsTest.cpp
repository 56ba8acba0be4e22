// The object settings record: defaults at their stored offsets, whole-record round trips, damaged files, long texts.
#include "model/ObjectSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
using orv::testing::WriteFileBytes;
using Bytes = std::vector<unsigned char>;

namespace {

// The stored defaults, sub-record by sub-record: offset of the sub-record, then its fields with offsets from its
// start. Every byte not listed is zero.
const char* const kBeamFields =
    "0 d 0.25, 8 d 0.0, 16 d 0.0, 24 d 0.5, 36 i 233, 268 i 25004, 288 d 325.0, 296 t 64 \"\", 400 d 1.0, 408 d 1.0,"
    "44 f, 104 d 0.125, 116 i 235, 124 f, 184 d 0.125, 196 i 235, 200 d 0.02, 208 d 0.025, 216 d 0.02, 224 d 0.025,"
    "239 b 0, 247 b 0, 255 b 1, 260 i 1, 276 i 4, 284 i 7, 360 d 45.0, 368 d 0.3, 376 d 0.5, 391 b 0, 399 b 0,"
    "423 b 0";
// Both light records use this list. It ends with the byte at 103, which fits the 104 bytes between
// their bases 2112 and 2216.
const char* const kLightFields =
    "0 d 7.0, 12 i 1, 24 d 2.5, 32 d 3.5, 40 d 45.0, 48 d 0.0, 56 d 90.0, 68 i 7, 76 i 1, 84 i 235, 88 d 0.0, 103 b 0";

// A field's place in the whole record is the table's base plus its own offset, so the door and
// window field at 8 lies at byte 4576. Entries with the same base have to be applied in order, the
// later one winning: the panel at 1264 first takes the beam fields with 0.5 at offset 24, then its
// own entry puts 2.8 there. A new stored default has to be added here as well, or the comparison
// of the whole image fails.
const std::vector<SettingsTable> kObjectSettingsTables = {
    // axis
    {0,
     "0 d 0.2, 104 d -0.2, 112 d 0.0, 120 d 0.2, 128 d 0.0, 232 t 48 \"HIDDEN2\", 280 t 48 \"CONTINUOUS\", 332 i 233,"
     "340 i 234, 376 d 0.0, 384 d 0.0, 12 f, 76 i 235, 84 i 1, 95 b 1, 103 b 1, 143 b 1, 148 f, 208 d 0.1,"
     "216 d 0.15, 228 i 235, 351 b 1, 359 b 1, 367 b 0, 375 b 1, 399 b 1, 407 b 1, 408 d 0.2"},
    // column
    {416,
     "0 d 0.0, 8 d 0.0, 184 d 0.5, 192 d 0.25, 200 d 0.0, 208 d 0.0, 255 b 1, 263 b 0, 271 b 0, 279 b 1,"
     "284 i 25047, 304 t 24 \"orv.pol\", 328 t 71 \"\", 399 b 1, 400 d 0.025, 20 i 176, 28 f, 88 d 0.125, 100 i 235,"
     "108 f, 168 d 0.125, 180 i 235, 216 d 0.4, 224 d 0.05, 232 d 0.05, 240 d 0.05, 292 i 2, 300 i 7,"
     "412 i 230, 420 i 40"},
    // beam, panel, tie beam
    {840, kBeamFields},
    {1264, kBeamFields},
    {1264, "24 d 2.8, 268 i 25000, 276 i 235, 284 i 7"},
    {1688, kBeamFields},
    {1688, "268 i 25000"},
    // lights
    {2112, kLightFields},
    {2216, kLightFields},
    // roof, roof plane
    {2320,
     "0 d 2.8, 8 d 10.0, 20 i 1, 24 d 0.0, 32 d 10.0, 40 d 10.0, 52 i 5, 64 t 64 \"\", 128 t 71 \"\", 199 b 1,"
     "56 d 33.0"},
    {2520, "0 d 2.8, 8 d 10.0, 20 i 1, 31 b 1, 32 d 33.0, 40 t 64 \"\""},
    // wall
    {2624,
     "0 d 0.2, 8 d 0.0, 16 d 0.0, 24 d 1300.0, 39 b 1, 40 d 0.025, 48 d 2.3, 60 i 235, 68 i 230, 76 i 25035,"
     "96 d 0.0, 104 d 0.0, 112 d 0.0, 120 d 0.0, 128 t 64 \"\", 84 i 3, 92 i 7"},
    // room slab
    {2816,
     "4 i 5, 8 d 0.12, 16 d 0.0, 88 d 0.2, 168 d 0.15, 184 d 0.05, 199 b 1, 200 t 64 \"\", 264 t 135 \"\", 399 b 0,"
     "28 f, 100 i 235, 108 f, 180 i 235"},
    // slab
    {3216,
     "4 i 233, 8 d 0.12, 16 d 0.0, 28 i 150, 36 i 200, 44 i 5, 52 f, 112 d 0.5, 124 i 1, 132 i 235, 136 t 64 \"\","
     "200 d 0.6, 208 d 0.5, 216 d 0.1, 224 d 0.5, 232 d 0.6, 240 d 0.6, 248 d 0.5, 256 d 0.5, 264 d 0.1,"
     "272 d 0.1, 280 d 0.5, 292 i 28, 300 i 28, 308 i 3, 316 i -1, 324 i -3, 332 i 3, 340 i 1, 348 i 1,"
     "356 i 1, 364 i 1, 368 d 0.35, 383 b 1, 391 b 1"},
    // library
    {3608,
     "0 d 1.0, 8 d 1.0, 16 d 1.0, 24 d 0.0, 32 d 0.0, 44 i 0, 52 i 235, 63 b 0, 64 t 128 \"3DDOL3.OVK\","
     "192 t 128 \"3DMOBLY.KTP\", 320 t 64 \"\""},
    // elevation mark
    {3992, "4 f, 68 i 200, 79 b 0, 87 b 1, 92 i 0, 100 i 200, 108 i 1, 116 i 235, 124 i 1, 128 d 0.0, 136 d 0.0"},
    // dimension
    {4136,
     "4 f, 68 i 9, 76 i 233, 84 i 233, 88 d 0.15, 96 d 0.075, 104 d 0.25, 112 d 0.1, 120 d 0.2, 132 i 1,"
     "140 i 3, 148 i 29016, 156 i 2, 167 b 1, 175 b 1, 183 b 1, 191 b 1, 199 b 1, 207 b 1, 215 b 0,"
     "216 d 2.0, 224 d 0.4, 232 d 0.01, 240 d 300.0, 255 b 0"},
    // section mark
    {4392,
     "4 f, 64 d 200.0, 76 i 5, 84 i 5, 92 i 5, 100 i 5, 108 i 1, 116 i 1, 124 i 1, 128 d 400.0, 136 d 2000.0,"
     "144 d 200.0, 156 i 2, 160 d 0.1, 168 d 0.1"},
    // door and window
    {4568,
     "4 i 0, 8 d 0.5, 16 d 1.5, 24 d 1.0, 32 d 0.2, 40 d 0.0, 48 d 0.5, 63 b 1, 1088 d 0.3, 1096 d 0.6,"
     "1104 d 0.7, 1116 i 235, 1127 b 1, 1132 f, 1192 d 0.15, 1200 d 0.1, 1215 b 0, 1216 d 0.05, 1228 i 0"},
    // strip foundation
    {5800,
     "0 d 0.3, 8 d 0.4, 16 d 0.4, 24 d 0.4, 32 d 0.4, 40 d 0.6, 48 d 0.4, 56 d 0.4, 64 d 0.8, 320 d 0.0,"
     "76 i 6, 84 i 235, 92 f, 160 d 0.125, 172 i 8, 180 f, 240 d 0.125, 252 i 8, 256 d 0.6, 264 d 0.025,"
     "272 d 0.6, 280 d 0.025, 295 b 0, 303 b 0, 311 b 1, 316 i 1, 328 d 60.0, 336 d 0.375, 344 d 0.5,"
     "359 b 0"},
    // single footing
    {6160,
     "4 i 1, 92 f, 168 d 1.5, 176 d 1.5, 184 d 0.0, 192 d 0.0, 236 i 235, 244 i 235, 255 b 1, 256 d 0.05,"
     "272 d 0.3, 288 d 0.0, 12 f, 72 d 0.125, 84 i 9, 152 d 0.125, 164 i 8, 200 d 0.3, 208 d 0.05, 216 d 0.0,"
     "224 d 0.05, 264 d 0.4, 280 d 0.05"},
    // hatch
    {6456,
     "0 d 90.0, 8 d 0.4, 16 d 0.4, 28 i 134, 36 i 7, 40 d 0.0, 48 d 1.0, 56 t 132 \"HATCH.STY\", 188 i 25005,"
     "192 d 0.0"},
    // label
    {6656, "4 f, 64 d 0.35, 76 i 5, 84 i 5, 92 i 4, 96 d 0.4, 104 d 0.15"},
    // render
    {6768,
     "0 d 10.0, 8 d -15.0, 16 d 2.0, 24 d 0.0, 32 d 0.0, 40 d 0.0, 55 b 1, 63 b 0, 71 b 0, 79 b 1, 87 b 0,"
     "88 d 5.0, 96 d 20.0, 104 d 300.0, 112 d 45.0, 124 i 640, 132 i 480, 140 i 7, 144 t 32 \"\", 180 i 0, 188 i 50,"
     "196 i 1, 204 i 30, 215 b 0, 216 d 0.0, 224 t 256 \"\", 487 b 0, 495 b 0, 496 d 0.0, 508 i 2, 516 i 0, 524 i 2,"
     "532 i 7, 540 i 1,"
     "544 d 0.2, 552 d 200.0"},
    // section
    {7328,
     "4 f, 64 t 56 \"\", 120 t 56 \"\", 176 d 0.1, 191 b 1, 199 b 1, 207 b 1, 215 b 1, 223 b 1, 231 b 1, 239 b 1,"
     "247 b 1, 255 b 1, 256 d 0.1, 271 b 1, 276 i 1, 284 i 235, 292 i 1, 296 d 0.0, 308 i 8, 312 d 10.0,"
     "327 b 1, 335 b 1, 343 b 1, 344 t 56 \"BK1.STY\", 400 t 56 \"DK1.STY\", 456 t 60 \"CK1.STY\", 516 i 235,"
     "524 i 235, 532 i 235, 543 b 23, 551 b 23, 559 b 23, 564 i 25050, 572 i 25000, 580 i 25000, 591 b 0,"
     "596 i 1, 604 i 5, 612 i 5, 623 b 1, 624 t 32 \"HIDDEN\", 656 d 0.05"},
    // bitmap
    {7992, "0 d 3.0, 8 d 2.0, 16 t 1031 \"\", 1047 b 1"},
    // load
    {9040, "0 d 500.0, 8 d 0.0, 16 d 1000.0, 24 d 0.0, 36 i 1, 47 b 0"},
    // stair
    {9088,
     "0 t 1024 \"\", 1024 t 96 \"\", 1120 t 96 \"\", 1216 t 32 \"\", 1248 t 32 \"\", 1280 t 32 \"\", 1312 t 32 \"\","
     "1344 t 48 \"CONTINUOUS\", 1392 t 48 \"DOT4\", 1440 t 48 \"DOT4\", 1488 t 48 \"DASHED2\", 1536 t 48 "
     "\"CONTINUOUS\","
     "1584 t 48 \"CONTINUOUS\", 1632 t 48 \"CONTINUOUS\", 1680 t 48 \"DASHED2\", 1728 t 48 \"CONTINUOUS\","
     "1776 t 48 \"DASHED2\", 1828 i 235, 1836 i 235, 1844 i 235, 1852 i 235, 1860 i 235, 1868 i 235, 1876 i 0,"
     "1880 d 0.02, 1888 d 0.02, 1896 d 0.02, 1904 d 0.03, 1912 d 0.1, 1920 d 0.3, 1932 i 4, 1936 d 0.0,"
     "1948 i 200, 1959 b 1"},
    // drafting
    {11048,
     "4 f, 64 d 0.5, 87 b 1, 92 i 1, 100 i 1, 112 d 4.0, 127 b 0, 132 i 1, 140 i 7, 148 i 5, 156 i 28,"
     "164 i 8, 172 i 5, 180 i 1, 184 t 27 \"CONTINUOUS\", 231 b 1, 239 b 1, 79 b 1, 111 b 1, 220 i 1,"
     "240 d 0.2, 255 b 1, 263 b 1, 268 i 1, 272 d 1.0, 280 d 1.0, 295 b 1, 296 d 0.5, 311 b 1, 319 b 1,"
     "327 b 1, 335 b 1, 343 b 1, 351 b 0, 352 d 0.25, 360 d 0.25, 368 d 0.25, 380 i 300, 388 i 300,"
     "399 b 1, 407 b 0, 415 b 1, 423 b 0, 431 b 1, 439 b 0, 440 d 2.0, 448 d 2.0, 456 d -4.0, 464 d -5.0,"
     "472 d 26.0, 480 d 21.0"},
    // print
    {11536, "7 b 0, 16 d 0.0, 24 d 0.0, 32 d 0.0, 40 d 0.0, 64 d 1.0, 72 d 1.0, 80 d 100.0, 92 i 2"},
};

// A record whose every kind of field differs from the defaults.
CObjectSettings ChangedObjectSettings() {
  // Starting from the defaults keeps the other fields known, so a difference found later comes
  // from one of the assignments below.
  CObjectSettings settings;
  settings.m_axis.m_labelRadius = 0.35;
  settings.m_axis.m_labelFont.lfHeight = -40;
  settings.m_axis.m_labelFont.lfItalic = 1;
  SetSettingsText(settings.m_axis.m_labelFont.lfFaceName, "Arial");
  SetSettingsText(settings.m_axis.m_lineIn, "DASHED2");
  settings.m_column.m_plaster = 0;
  settings.m_column.m_fillPattern = 25061;
  // Letters outside ASCII show that the text comes back unchanged from the file, whatever bytes it
  // is stored as.
  SetSettingsText(settings.m_column.m_polygonSection, "Ç-Kesit ğüşiöı");
  settings.m_panel.m_height = 3.1;
  settings.m_render.m_imageWidth = 1024;
  settings.m_section.m_fillStyles[1] = 7;
  SetSettingsText(settings.m_section.m_name, "A-A");
  // Index 9 is the last of the ten 48-byte line types the stair table lists from 1344 to 1776, so
  // a loop that stops one short would lose it.
  SetSettingsText(settings.m_stair.m_lineTypes[9], "DOT4");
  // The bytes before index 17 are zero. This one survives only if the array is stored byte for
  // byte and not as a text that ends at its first NUL.
  settings.m_doorWindow.m_fileName[17] = 0x5A;
  settings.m_drafting.m_color = 500;
  settings.m_print.m_window[3] = -12.5;
  return settings;
}

// Files go under the path that ProgramPath gives, and each test picks its own names, so nothing
// depends on the order in which the tests run.
class ObjectSettings : public orv::testing::PlatformTest {
 protected:
  std::string Path(const char* name) const { return ProgramPath(name); }

  // The returned bytes are the whole file: the header text, its NUL, then the record. Callers have
  // to skip the header before they compare with a record image.
  Bytes SaveToFile(const char* name, const CObjectSettings& settings) {
    CBinaryFile file(Path(name).c_str(), ORV_FILE_WRITE, ORV_SETTINGS_FILE_HEADER, false);
    EXPECT_FALSE(file.GetError());
    settings.Save(file);
    // The file is closed before it is read again, so that buffered output is on disk when
    // FileBytes opens it.
    file.Close();
    return FileBytes(Path(name));
  }
};

TEST_F(ObjectSettings, DefaultsLieAtTheirStoredOffsetsAndEveryOtherByteIsZero) {
  // The expected image comes from the tables alone and not from the class, so a moved field or a
  // changed default shows up as a difference at its byte. Both are printed through Differences
  // when the images do not match.
  const Bytes expected = ImageFromTables(CObjectSettings::SIZE, kObjectSettingsTables);
  const Bytes actual = WriteSettingsImage(CObjectSettings());
  EXPECT_EQ(actual, expected) << Differences(actual, expected);
}

TEST_F(ObjectSettings, PanelHeightAndBeamHeightShareTheirRelativeOffset) {
  const CObjectSettings settings;
  const Bytes image = WriteSettingsImage(settings);
  double beam, panel;
  // The height is read from the raw image at 840 + 24 = 864, and the panel's at 1264 + 24 = 1288.
  // memcpy is used because a byte buffer may not be read through a double pointer.
  std::memcpy(&beam, &image[840 + 24], 8);
  std::memcpy(&panel, &image[1264 + 24], 8);
  EXPECT_EQ(beam, 0.5);
  EXPECT_EQ(panel, 2.8);
  // The tie beam replaces just one integer of the beam fields and so keeps the beam's height.
  EXPECT_EQ(settings.m_tieBeam.m_height, 0.5);
}

TEST_F(ObjectSettings, ANewColumnTakesThePlasterThicknessOnlyWhileThePlasterFlagIsSet) {
  CColumnSettings column;
  // The first check holds because the plaster flag is set by default.
  EXPECT_EQ(column.NewColumnPlasterThickness(), 0.025);
  column.m_plasterThickness = 0.04;
  column.m_plaster = 0;
  // Clearing the flag gives zero for a new column but leaves the stored thickness alone, which is
  // why 0.04 is back once the flag is set again.
  EXPECT_EQ(column.NewColumnPlasterThickness(), 0.0);
  column.m_plaster = 1;
  EXPECT_EQ(column.NewColumnPlasterThickness(), 0.04);
}

TEST_F(ObjectSettings, AnySubRecordStandsAloneAsTheSameBytesItHoldsInTheWhole) {
  const CObjectSettings settings = ChangedObjectSettings();
  const Bytes whole = WriteSettingsImage(settings);
  const Bytes section = WriteSettingsImage(settings.m_section);
  // The section occupies 7328 up to the bitmap's base 7992, which is 664 bytes.
  ASSERT_EQ(section.size(), 664u);
  // A sub-record written alone has no header or padding of its own, so its bytes can be compared
  // directly with that stretch of the whole image.
  EXPECT_TRUE(std::equal(section.begin(), section.end(), whole.begin() + 7328));

  // A saved section's block read back into the record's section block.
  CSectionSettings copy;
  ASSERT_TRUE(ReadSettingsImage(section.data(), static_cast<int32_t>(section.size()), copy));
  EXPECT_STREQ(copy.m_name, "A-A");
  EXPECT_EQ(copy.m_fillStyles[1], 7);
}

TEST_F(ObjectSettings, FileRoundTripIsByteIdentical) {
  // The defaults alone would not show a field that is skipped by both Load and Save, since it
  // would still hold its default. The changed record covers that.
  const std::vector<CObjectSettings> cases = {CObjectSettings(), ChangedObjectSettings()};
  for (const CObjectSettings& settings : cases) {
    const Bytes first = SaveToFile("first.set", settings);
    // The header is stored with its terminating NUL, hence the extra byte.
    const size_t header = std::strlen(ORV_SETTINGS_FILE_HEADER) + 1;
    ASSERT_EQ(first.size(), header + CObjectSettings::SIZE);
    EXPECT_TRUE(std::equal(first.begin() + header, first.end(), WriteSettingsImage(settings).begin()));

    CObjectSettings read;
    // The record is made different before the load. Without this, a Load that did nothing would
    // still pass for the first case, where the file holds the defaults.
    read.m_wall.m_height = 99.0;
    {
      CBinaryFile file(Path("first.set").c_str(), ORV_FILE_READ, ORV_SETTINGS_FILE_HEADER, false);
      ASSERT_FALSE(file.GetError());
      ASSERT_TRUE(read.Load(file));
      // Nothing may be left over: the record is the last thing in the file, and a remainder would
      // mean that Load and Save disagree about its size.
      EXPECT_EQ(file.GetRemaining(), 0);
    }
    EXPECT_EQ(SaveToFile("second.set", read), first);
  }
  // Each pass overwrites first.set, so after the loop it holds the changed record, the last of the
  // two cases. The values are checked by name here, because equal bytes alone would not show that
  // they reached the right fields.
  CObjectSettings read;
  {
    CBinaryFile file(Path("first.set").c_str(), ORV_FILE_READ, ORV_SETTINGS_FILE_HEADER, false);
    ASSERT_TRUE(read.Load(file));
  }
  EXPECT_STREQ(read.m_column.m_polygonSection, "Ç-Kesit ğüşiöı");
  EXPECT_STREQ(read.m_axis.m_labelFont.lfFaceName, "Arial");
  EXPECT_EQ(read.m_axis.m_labelFont.lfHeight, -40);
  EXPECT_EQ(read.m_doorWindow.m_fileName[17], 0x5A);
  EXPECT_EQ(read.m_print.m_window[3], -12.5);
}

TEST_F(ObjectSettings, ATruncatedFileIsRefusedAtEveryCutAndLeavesTheRecordAsItWas) {
  const Bytes whole = SaveToFile("whole.set", ChangedObjectSettings());
  const size_t header = std::strlen(ORV_SETTINGS_FILE_HEADER) + 1;
  // The file holds changed values while the record starts with the defaults, so even a partly
  // applied load would be visible in the final comparison.
  const Bytes defaults = WriteSettingsImage(CObjectSettings());
  CObjectSettings settings;
  // The file cut at each length that matters, down to the header alone.
  for (size_t cut : orv::testing::CutPoints(CObjectSettings::SIZE, kObjectSettingsTables)) {
    const size_t length = header + cut;
    // The same file is shortened again and again, so the lengths have to fall from one cut to the
    // next. truncate would extend a shorter file with zeros, and the load could then succeed on
    // bytes that were never saved.
    ASSERT_EQ(truncate(Path("whole.set").c_str(), static_cast<off_t>(length)), 0);
    CBinaryFile file(Path("whole.set").c_str(), ORV_FILE_READ, ORV_SETTINGS_FILE_HEADER, false);
    // The header is still complete at every cut, so opening must succeed and the refusal has to
    // come from Load.
    ASSERT_FALSE(file.GetError());
    ASSERT_FALSE(settings.Load(file)) << "length " << length;
    ASSERT_TRUE(file.HasReadFailed());
  }
  // One record goes through all the refused loads, so a single comparison at the end covers every
  // cut.
  EXPECT_EQ(WriteSettingsImage(settings), defaults);
}

TEST_F(ObjectSettings, AShortImageIsRefusedAtEveryLength) {
  const Bytes whole = WriteSettingsImage(ChangedObjectSettings());
  CObjectSettings settings;
  // The lengths run from 0 to one byte less than the full size, so an empty image is refused as
  // well.
  for (size_t length = 0; length < whole.size(); ++length)
    ASSERT_FALSE(ReadSettingsImage(whole.data(), static_cast<int32_t>(length), settings)) << length;
  EXPECT_EQ(WriteSettingsImage(settings), WriteSettingsImage(CObjectSettings()));
  // The full length is accepted by the same record, which shows that the refusals were due to the
  // length and left nothing behind that blocks a later read.
  ASSERT_TRUE(ReadSettingsImage(whole.data(), static_cast<int32_t>(whole.size()), settings));
  EXPECT_EQ(WriteSettingsImage(settings), whole);
}

TEST_F(ObjectSettings, TextsLongerThanTheirFieldsAreCut) {
  // A stored line type that fills its 27-byte field without a NUL, and a face name without one.
  Bytes image = WriteSettingsImage(CObjectSettings());
  // The bytes set are 11232 to 11258, the whole field, so a plain string copy would run on into
  // whatever follows.
  std::memset(&image[11048 + 184], 'W', 27);
  // The font starts at offset 4 of the drafting record and its face name 28 bytes into the font,
  // where it takes 32 bytes.
  std::memset(&image[11048 + 4 + 28], 'F', 32);
  CObjectSettings settings;
  ASSERT_TRUE(ReadSettingsImage(image.data(), static_cast<int32_t>(image.size()), settings));
  // The last byte of a field is kept for the NUL, so 27 stored letters give 26 and the 32 letters
  // of the face name give 31.
  EXPECT_EQ(std::string(settings.m_drafting.m_lineType), std::string(26, 'W'));
  EXPECT_EQ(std::string(settings.m_drafting.m_textFont.lfFaceName), std::string(31, 'F'));
  EXPECT_EQ(settings.m_drafting.m_lineThickness, 1);  // the field behind the text keeps its own value

  // Through the stream as well.
  CObjectSettings streamed;
  Bytes file(1 + image.size(), 0);  // the empty header's NUL, then the record
  std::copy(image.begin(), image.end(), file.begin() + 1);
  // The record is read from a file too, because an image in memory and a stream are separate ways
  // in and both have to cut the texts.
  WriteFileBytes(Path("long.set"), file);
  {
    CBinaryFile file(Path("long.set").c_str(), ORV_FILE_READ, "", false);
    ASSERT_TRUE(streamed.Load(file));
  }
  EXPECT_EQ(std::string(streamed.m_drafting.m_lineType), std::string(26, 'W'));
  EXPECT_EQ(std::string(streamed.m_drafting.m_textFont.lfFaceName), std::string(31, 'F'));

  // A long text given by the program.
  const std::string longName(200, 'x');
  SetSettingsText(settings.m_section.m_name, longName.c_str());
  // The section name has 56 bytes, from offset 64 to the description at 120, so 55 of the 200
  // letters fit.
  EXPECT_EQ(std::string(settings.m_section.m_name), std::string(55, 'x'));
  const Bytes written = WriteSettingsImage(settings);
  // Byte 7447 is the last of the name and must hold its NUL; the next one, 7448, already belongs
  // to the description.
  EXPECT_EQ(written[7328 + 64 + 55], 0);
  EXPECT_EQ(written[7328 + 120], 0);  // the description behind it stays empty
}

TEST_F(ObjectSettings, EveryStoredByteButTheTextEndsSurvivesALoadAndASave) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(1254);
  Bytes file = {0};  // the empty header's NUL
  // The values run from 1 to 255 and leave out zero. No text then ends early, and a byte that is
  // lost and written as zero cannot be mistaken for a stored one.
  for (int i = 0; i < CObjectSettings::SIZE; ++i) file.push_back(static_cast<unsigned char>(1 + random() % 255));
  WriteFileBytes(Path("random.set"), file);
  CObjectSettings settings;
  {
    CBinaryFile stream(Path("random.set").c_str(), ORV_FILE_READ, "", false);
    ASSERT_TRUE(settings.Load(stream));
  }
  const Bytes original(file.begin() + 1, file.end());
  const Bytes written = WriteSettingsImage(settings);
  // The only change allowed is the NUL forced into the last byte of a text field. Any other
  // difference means that a byte of the record, even one with no named field, was not carried
  // through.
  ExpectOnlyTextEndsCleared(original, written, kObjectSettingsTables);
  {
    CBinaryFile stream(Path("saved.set").c_str(), ORV_FILE_WRITE, "", false);
    // There is no Close here; the stream ends with this block, which must happen before FileBytes
    // reads the file.
    settings.Save(stream);
  }
  const Bytes saved = FileBytes(Path("saved.set"));
  EXPECT_EQ(Bytes(saved.begin() + 1, saved.end()), written);

  // Read again, the record is stable.
  CObjectSettings again;
  // The texts were already cut by the first load, so a second pass has nothing more to change and
  // must give identical bytes.
  ASSERT_TRUE(ReadSettingsImage(written.data(), CObjectSettings::SIZE, again));
  EXPECT_EQ(WriteSettingsImage(again), written);
}

TEST_F(ObjectSettings, BytesAfterATextsNulAreNotKept) {
  Bytes image = WriteSettingsImage(CObjectSettings());
  // This is index 100 of the 128-byte text, whose own NUL is at index 10.
  image[3608 + 64 + 100] = 'Z';  // behind "3DDOL3.OVK" and its NUL
  CObjectSettings settings;
  ASSERT_TRUE(ReadSettingsImage(image.data(), static_cast<int32_t>(image.size()), settings));
  EXPECT_STREQ(settings.m_library.m_elementFile, "3DDOL3.OVK");
  // The rest of the field is written as zeros, so equal settings give equal files whatever was
  // left behind a text before.
  EXPECT_EQ(WriteSettingsImage(settings), WriteSettingsImage(CObjectSettings()));
}

// A record whose fields are listed out of order or past its end is a layout fault: the pass fails instead of
// writing a record of another shape.
struct CrossedFields {
  static constexpr int32_t SIZE = 16;
  void Exchange(CSettingsTransfer& io) {
    // This field is in range and covers bytes 8 to 11. The next one asks for offset 4, behind the
    // point already reached, and that is what fails the pass.
    io.Int(8, second);
    io.Int(4, first);
  }
  int32_t first = 1, second = 2;
};

struct OverlongFields {
  static constexpr int32_t SIZE = 16;
  // A double at 12 would need bytes 12 to 19 of a record that ends at 16.
  void Exchange(CSettingsTransfer& io) { io.Double(12, value); }
  double value = 1.0;
};

TEST(SettingsTransfer, FieldsOutOfOrderOrPastTheEndFailThePass) {
  // An empty result is how the writer reports the fault, so a caller has to check for it before
  // using the bytes.
  EXPECT_TRUE(WriteSettingsImage(CrossedFields()).empty());
  EXPECT_TRUE(WriteSettingsImage(OverlongFields()).empty());
  // With 64 bytes there is more than enough input for 16-byte records, so the refusal cannot be
  // due to a short image.
  const Bytes zeros(64, 0);
  CrossedFields crossed;
  EXPECT_FALSE(ReadSettingsImage(zeros.data(), 64, crossed));
  // The field at 8 was listed first and was valid, yet it keeps its 2 and does not take the zero
  // from the image. A failed read must leave the whole record alone, including fields handled
  // before the fault.
  EXPECT_EQ(crossed.second, 2);
  OverlongFields overlong;
  EXPECT_FALSE(ReadSettingsImage(zeros.data(), 64, overlong));
  EXPECT_EQ(overlong.value, 1.0);
}

}  // namespace
