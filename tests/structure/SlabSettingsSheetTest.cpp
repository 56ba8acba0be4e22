// "Döşeme Ayarları": the finite-element width's keep rule and default, the name of an edited slab in capitals and
// the counter of new ones with its filtered field, the label switch reaching a slab, every page's fields stored at
// their places in the record's bytes, the loads held to their range, and Cancel.
#include "structure/SlabSettingsSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "model/DrawObject.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRecord.h"
#include "platform/testing/Input.h"
#include "resources/structure.h"
#include "structure/Slab.h"
#include "tests/structure/SettingsSheetFixture.h"

namespace {

class SlabSettingsSheetTest : public orv::testing::SettingsSheetTest {
 protected:
  // A null name opens the sheet for slabs yet to be drawn; otherwise name is the edited slab's
  // buffer, which OK overwrites, so it must hold ENTITY_ID_SIZE characters. With ok false the
  // sheet is closed by Cancel.
  INT_PTR Run(char* name, const std::function<void(CSlabSettingsSheet&)>& script, bool ok = true) {
    CSlabSettingsSheet sheet(plan_, name);
    return RunSheet(sheet, script, ok);
  }
  // This is the shared settings record, not a copy: what one Run stores is still there for the
  // next one in the same test.
  CSlabSettings& Block() { return g_objectSettings->m_slab; }
  // Enters the text as keystrokes, so that the field's character filter sees it; setting a
  // window's text sends no character messages. The page is activated and the field focused first
  // because typing goes to the focused control.
  static void Type(CPropertySheet& sheet, CPropertyPage& page, int id, const std::string& text) {
    sheet.SetActivePage(&page);
    ::SetWindowTextA(Item(page, id), "");
    ::SetFocus(Item(page, id));
    orv::testing::TypeText(text);
    orv::testing::PumpUntilIdle();
  }
  // Copying the bytes reads the value without assuming alignment. The caller makes sure that at
  // plus eight lies within the image.
  static double DoubleAt(const std::vector<BYTE>& image, size_t at) {
    double value = 0;
    std::memcpy(&value, &image[at], sizeof value);
    return value;
  }
  static int32_t IntAt(const std::vector<BYTE>& image, size_t at) {
    int32_t value = 0;
    std::memcpy(&value, &image[at], sizeof value);
    return value;
  }
};

TEST_F(SlabSettingsSheetTest, AZeroFiniteElementWidthKeepsTheOldOneAndANegativeOneBecomesTheDefault) {
  struct Case {
    const char* typed;
    double expected;
  };
  // An empty field counts like 0 and keeps 0.35, a negative width turns into 0.25, and a positive
  // one is taken as it is.
  for (const Case& c : {Case{"0", 0.35}, Case{"", 0.35}, Case{"-1", 0.25}, Case{"0.5", 0.5}}) {
    // Set anew for each case, since the previous one may have stored another width.
    Block().m_finiteWidth = 0.35;
    Run(nullptr, [&](CSlabSettingsSheet& sheet) {
      EXPECT_EQ("0.35", Text(sheet.m_static, IDC_SLAB_FINITE_WIDTH));
      Set(sheet.m_static, IDC_SLAB_FINITE_WIDTH, c.typed);
    });
    EXPECT_EQ(c.expected, Block().m_finiteWidth) << c.typed;
  }
}

TEST_F(SlabSettingsSheetTest, AnEditedSlabShowsItsNameAndIsRenamedInCapitals) {
  char name[ENTITY_ID_SIZE] = "D5";
  Run(name, [&](CSlabSettingsSheet& sheet) {
    EXPECT_EQ("D5", Text(sheet.m_general, IDC_SLAB_NAME));
    // An edited slab's name already contains its letter, so the prefix beside the field stays
    // empty.
    EXPECT_EQ("", Text(sheet.m_general, IDC_SLAB_NAME_PREFIX));
    Set(sheet.m_general, IDC_SLAB_NAME, "d7");
  });
  EXPECT_STREQ("D7", name);
  // The name is taken as typed, 29 characters of it at most; letters pass the field.
  Run(name, [&](CSlabSettingsSheet& sheet) {
    // The field shows the small letters as typed; capitals appear in the buffer only once OK has
    // stored the name.
    Type(sheet, sheet.m_general, IDC_SLAB_NAME, "d7x");
    EXPECT_EQ("d7x", Text(sheet.m_general, IDC_SLAB_NAME));
    Set(sheet.m_general, IDC_SLAB_NAME, std::string("dx") + std::string(40, 'a'));
  });
  // Of the 42 characters given, 29 are kept: "DX" and 27 of the 40 letters.
  EXPECT_EQ(std::string("DX") + std::string(27, 'A'), name);
  // Cancel leaves it.
  Run(
      name, [&](CSlabSettingsSheet& sheet) { Set(sheet.m_general, IDC_SLAB_NAME, "d9"); }, false);
  // Had Cancel stored "d9", the length would be 2.
  EXPECT_EQ(29u, std::strlen(name));
}

TEST_F(SlabSettingsSheetTest, WithoutANameTheFieldTakesOnlyANumberThatNamesTheNextSlab) {
  plan_->m_nameCounters[COUNTER_SLAB] = 4;
  std::string shown;
  Run(nullptr, [&](CSlabSettingsSheet& sheet) {
    EXPECT_EQ("4", Text(sheet.m_general, IDC_SLAB_NAME));
    EXPECT_EQ("D", Text(sheet.m_general, IDC_SLAB_NAME_PREFIX));
    // The filter judges single characters, not whole numbers: a and b are dropped while the minus
    // and the point pass, which leaves "12-.". The field is then set to a proper number before OK.
    Type(sheet, sheet.m_general, IDC_SLAB_NAME, "1a2b-.");
    shown = Text(sheet.m_general, IDC_SLAB_NAME);
    Set(sheet.m_general, IDC_SLAB_NAME, "12");
  });
  EXPECT_EQ("12-.", shown);
  EXPECT_EQ(12, plan_->m_nameCounters[COUNTER_SLAB]);
  // A new slab builds its name from the prefix and the counter the sheet has just stored.
  CSlab next(plan_, SLAB_TYPE_FLOOR);
  EXPECT_STREQ("D12", next.m_entityId);
  // The counts of typical joists take digits only.
  Run(nullptr, [&](CSlabSettingsSheet& sheet) {
    // The minus and the point are both refused here, so "-2.5" becomes 25. The typical joist's
    // number below does take a minus, as joists on the other side of the reference are numbered
    // downwards from -1.
    Type(sheet, sheet.m_ribs, IDC_SLAB_TYPICAL_RIB_1_COUNT, "-2.5");
    shown = Text(sheet.m_ribs, IDC_SLAB_TYPICAL_RIB_1_COUNT);
    Type(sheet, sheet.m_ribs, IDC_SLAB_TYPICAL_RIB_2, "-2");
  });
  EXPECT_EQ("25", shown);
  EXPECT_EQ(25, Block().m_ribTypical1Count);
  EXPECT_EQ(-2, Block().m_typicalRib2);
}

TEST_F(SlabSettingsSheetTest, UncheckingTheLabelSwitchHidesTheLabelOfTheEditedSlab) {
  CSlab slab(plan_, SLAB_TYPE_FLOOR);
  ASSERT_EQ(1, slab.m_drawText);
  // The sheet edits the settings record, not the slab. The slab's values are therefore stored into
  // the record before the sheet opens and loaded from it afterwards; without the second step the
  // slab would keep its old flag.
  slab.StoreDefaults();
  Run(slab.m_entityId, [&](CSlabSettingsSheet& sheet) {
    EXPECT_TRUE(Checked(sheet.m_general, IDC_SLAB_DRAW_TEXT));
    sheet.SetActivePage(&sheet.m_general);
    // The box starts checked, so one press clears it.
    Press(sheet.m_general, IDC_SLAB_DRAW_TEXT);
  });
  slab.LoadDefaults();
  EXPECT_EQ(0, slab.m_drawText);
  EXPECT_EQ(0, Block().m_drawText);
}

TEST_F(SlabSettingsSheetTest, EveryPageStoresItsFieldsAtTheirPlacesInTheRecord) {
  Run(nullptr, [&](CSlabSettingsSheet& sheet) {
    Set(sheet.m_general, IDC_SLAB_HEIGHT, "0.15");
    Set(sheet.m_general, IDC_SLAB_ELEVATION, "-0.05");
    Set(sheet.m_general, IDC_SLAB_FINISH_LOAD, "175");
    // An empty load is stored as 0, which is looked for at offset 36.
    Set(sheet.m_general, IDC_SLAB_LIVE_LOAD, "");
    sheet.m_general.m_color.SetColorIndex(12);
    Set(sheet.m_advanced, IDC_SLAB_CIRCLE_DIAMETER, "0.6");
    sheet.m_advanced.m_nameColor.SetColorIndex(21);
    sheet.m_advanced.m_parameterColor.SetColorIndex(22);
    sheet.m_advanced.m_circleColor.SetColorIndex(23);
    // Writes the face name straight into the page's font member, without opening a font dialog.
    std::strcpy(sheet.m_advanced.m_font.m_font.lfFaceName, "Arial");
    // The texts all differ, so two fields stored in each other's place would show up in the
    // comparison below.
    const struct {
      CPropertyPage* page;
      int id;
      const char* text;
    } numbers[] = {
        {&sheet.m_ribs, IDC_SLAB_RIB_D1, "0.65"},
        {&sheet.m_ribs, IDC_SLAB_RIB_D2, "0.55"},
        {&sheet.m_ribs, IDC_SLAB_RIB_W, "0.12"},
        {&sheet.m_ribs, IDC_SLAB_RIB_H, "0.3"},
        {&sheet.m_ribs, IDC_SLAB_TYPICAL_RIB_1, "4"},
        {&sheet.m_ribs, IDC_SLAB_TYPICAL_RIB_2, "-2"},
        {&sheet.m_ribs, IDC_SLAB_TYPICAL_RIB_2_COUNT, "3"},
        {&sheet.m_waffle, IDC_SLAB_WAFFLE_D1A, "0.7"},
        {&sheet.m_waffle, IDC_SLAB_WAFFLE_D1B, "0.8"},
        {&sheet.m_waffle, IDC_SLAB_WAFFLE_D2A, "0.45"},
        {&sheet.m_waffle, IDC_SLAB_WAFFLE_D2B, "0.4"},
        {&sheet.m_waffle, IDC_SLAB_WAFFLE_WA, "0.11"},
        {&sheet.m_waffle, IDC_SLAB_WAFFLE_WB, "0.13"},
        {&sheet.m_waffle, IDC_SLAB_WAFFLE_H, "0.35"},
        {&sheet.m_waffle, IDC_SLAB_TYPICAL_WAFFLE_1, "5"},
        {&sheet.m_waffle, IDC_SLAB_TYPICAL_WAFFLE_2, "-4"},
        {&sheet.m_waffle, IDC_SLAB_TYPICAL_WAFFLE_2_COUNT, "2"},
    };
    // The controls lie on different pages, so each entry carries its page along with the control's
    // id.
    for (const auto& n : numbers) Set(*n.page, n.id, n.text);
    sheet.m_ribs.m_color.SetColorIndex(31);
    sheet.m_waffle.m_color.SetColorIndex(32);
    sheet.SetActivePage(&sheet.m_general);
    Press(sheet.m_general, IDC_SLAB_DRAW_TEXT);
    sheet.SetActivePage(&sheet.m_static);
    Press(sheet.m_static, IDC_SLAB_DRAW_STRIPS);
  });
  const std::vector<BYTE> image = WriteSettingsImage(Block());
  // An assertion rather than an expectation, because the reads below index into the image up to
  // byte 391.
  ASSERT_EQ(392u, image.size());
  struct Double {
    size_t at;
    double value;
  };
  // 0.35 is typed once but expected at two places, 280 and 368, so one of them holds a value the
  // script did not enter. Exact comparison works because the typed text and the literal give the
  // same double.
  for (const Double& d : {Double{8, 0.15}, Double{16, -0.05}, Double{112, 0.6}, Double{200, 0.65}, Double{208, 0.55},
                          Double{216, 0.12}, Double{224, 0.3}, Double{232, 0.7}, Double{240, 0.8}, Double{248, 0.45},
                          Double{256, 0.4}, Double{264, 0.11}, Double{272, 0.13}, Double{280, 0.35}, Double{368, 0.35}})
    EXPECT_EQ(d.value, DoubleAt(image, d.at)) << d.at;
  struct Int {
    size_t at;
    int32_t value;
  };
  // The second waffle joist's number, -4 at 324, comes before the first's, 5 at 332. The 1s at 340
  // and 356 are counts that the script leaves alone.
  for (const Int& i :
       {Int{4, 12}, Int{28, 175}, Int{36, 0}, Int{44, 23}, Int{124, 21}, Int{132, 22}, Int{292, 31}, Int{300, 32},
        Int{308, 4}, Int{316, -2}, Int{324, -4}, Int{332, 5}, Int{340, 1}, Int{348, 3}, Int{356, 1}, Int{364, 2}})
    EXPECT_EQ(i.value, IntAt(image, i.at)) << i.at;
  // The face name begins 28 bytes into a LOGFONTA, after five 4-byte numbers and eight single
  // bytes, and the font itself begins at 52.
  EXPECT_STREQ("Arial", reinterpret_cast<const char*>(&image[52 + 28]));
  // This flag and the next are single bytes, so they are read directly and not through IntAt.
  EXPECT_EQ(0, image[383]) << "draw RC strips";
  EXPECT_EQ(0, image[391]) << "DRAWTEXT";
}

TEST_F(SlabSettingsSheetTest, TheLoadsRefuseWhatNoFloorCarriesNamingTheirRangeAndStoreNothing) {
  struct Field {
    int id;
    const char* label;
  };
  const Field fields[] = {{IDC_SLAB_FINISH_LOAD, "Kaplama G"}, {IDC_SLAB_LIVE_LOAD, "Q"}};
  Block().m_finishLoad = 150;
  Block().m_liveLoad = 200;
  // The image of the whole record is kept, so a refused load that changed any other stored field
  // would be noticed too.
  const std::vector<BYTE> before = WriteSettingsImage(Block());
  EXPECT_EQ(IDCANCEL, Run(
                          nullptr,
                          [&](CSlabSettingsSheet& sheet) {
                            // The sheet opens on the page shown last.
                            sheet.SetActivePage(&sheet.m_general);
                            orv::testing::PumpUntilIdle();
                            // The refused texts cover a negative, a huge number, a word, a number
                            // with something after it, the first whole number past the limit, and
                            // a fraction within the range.
                            CPropertyPage& page = sheet.m_general;
                            // A fraction of a kilogram, which the whole-numbered record cannot keep, too.
                            for (const Field& field : fields)
                              orv::testing::ExpectFieldRefuses(sheet, page, field.id, field.label, "0 ile 10000",
                                                               {"-200", "1e308", "iki", "0.2-1", "10001", "150.5"});
                          },
                          false));
  EXPECT_EQ(before, WriteSettingsImage(Block()));
  // Within the range a load is taken as the check read it, written with an exponent or a point as well; an empty
  // field is no load.
  const struct {
    const char* finish;
    const char* live;
    int32_t finishStored;
    int32_t liveStored;
  } taken[] = {{"0", "10000", 0, 10000}, {"1e3", "250.0", 1000, 250}, {" 175 ", "", 175, 0}};
  // Both ends of the range are allowed. "1e3" is stored as 1000, "250.0" as 250, and the blanks
  // round 175 are ignored.
  for (const auto& t : taken) {
    SCOPED_TRACE(t.finish);
    Run(nullptr, [&](CSlabSettingsSheet& sheet) {
      sheet.SetActivePage(&sheet.m_general);
      Set(sheet.m_general, IDC_SLAB_FINISH_LOAD, t.finish);
      Set(sheet.m_general, IDC_SLAB_LIVE_LOAD, t.live);
    });
    EXPECT_EQ(t.finishStored, Block().m_finishLoad);
    EXPECT_EQ(t.liveStored, Block().m_liveLoad);
  }
}

TEST_F(SlabSettingsSheetTest, CancelLeavesTheRecordAndTheCounter) {
  plan_->m_nameCounters[COUNTER_SLAB] = 4;
  const std::vector<BYTE> before = WriteSettingsImage(Block());
  // One change each on the general and rib pages, the name field and the font member, so that
  // Cancel is tried on typed fields as well as on a value held by a page.
  Run(
      nullptr,
      [&](CSlabSettingsSheet& sheet) {
        Set(sheet.m_general, IDC_SLAB_HEIGHT, "0.3");
        Set(sheet.m_general, IDC_SLAB_NAME, "9");
        Set(sheet.m_ribs, IDC_SLAB_RIB_D1, "1");
        std::strcpy(sheet.m_advanced.m_font.m_font.lfFaceName, "Arial");
      },
      false);
  EXPECT_EQ(before, WriteSettingsImage(Block()));
  // The counter belongs to the plan window and not to the settings record, so the comparison of
  // images cannot cover it.
  EXPECT_EQ(4, plan_->m_nameCounters[COUNTER_SLAB]);
}

}  // namespace
