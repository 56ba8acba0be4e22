// "Döşeme (Mahal) Ayarları": the room name field only for an edited room, empty numbers read as 0, the covering and
// the checks stored, and Cancel that leaves the block alone whatever the font buttons chose.
#include "structure/RoomSlabSettingsSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "model/DrawObject.h"
#include "model/ObjectSettings.h"
#include "resources/structure.h"
#include "tests/structure/SettingsSheetFixture.h"

namespace {

// Each test runs the two-page sheet modally over the plan, with a script that fills fields while
// it shows and then OK or Cancel. OK copies the pages into the shared room slab block of
// g_objectSettings, which the tests read afterwards. The room's name goes another way: the sheet
// writes it straight into the caller's buffer, and a null pointer means that no room is being
// edited.
class RoomSlabSettingsSheetTest : public orv::testing::SettingsSheetTest {
 protected:
  INT_PTR Run(char* name, const std::function<void(CRoomSlabSettingsSheet&)>& script, bool ok = true) {
    CRoomSlabSettingsSheet sheet(plan_, name);
    return RunSheet(sheet, script, ok);
  }
  CRoomSlabSettings& Block() { return g_objectSettings->m_roomSlab; }
};

TEST_F(RoomSlabSettingsSheetTest, WithoutARoomNameTheNameFieldIsDisabledAndOkNamesNothing) {
  Run(nullptr, [&](CRoomSlabSettingsSheet& sheet) {
    EXPECT_FALSE(::IsWindowEnabled(Item(sheet.m_texts, IDC_ROOM_SLAB_NAME)));
    Set(sheet.m_texts, IDC_ROOM_SLAB_COVERING, "Parke");
  });
  // The block is stored although no name was given, and the second run starts from it and shows
  // the same covering.
  EXPECT_STREQ("Parke", Block().m_material);
  char name[ENTITY_ID_SIZE] = "Salon";
  Run(name, [&](CRoomSlabSettingsSheet& sheet) {
    EXPECT_TRUE(::IsWindowEnabled(Item(sheet.m_texts, IDC_ROOM_SLAB_NAME)));
    EXPECT_EQ("Salon", Text(sheet.m_texts, IDC_ROOM_SLAB_NAME));
    EXPECT_EQ("Parke", Text(sheet.m_texts, IDC_ROOM_SLAB_COVERING));
    // As typed: a room is named in words, and the field reads 28 characters.
    Set(sheet.m_texts, IDC_ROOM_SLAB_NAME, "Yatak odası abcdefghijklmnopqrstuvwxyz");
  });
  // "Yatak odası " takes 12 characters, so 16 letters, a to p, fill the 28. The case is kept as
  // typed.
  EXPECT_STREQ("Yatak odası abcdefghijklmnop", name);
}

TEST_F(RoomSlabSettingsSheetTest, AnEmptyHeightBecomesZeroAndTheGeneralPageStoresItsFields) {
  // The two checks start in opposite states, so one press on each must turn one on and the other
  // off.
  Block().m_subtractPlaster = 0;
  Block().m_drawText = 1;
  Run(nullptr, [&](CRoomSlabSettingsSheet& sheet) {
    CPropertyPage& page = sheet.m_general;
    EXPECT_EQ("0.12", Text(page, IDC_ROOM_SLAB_HEIGHT));
    EXPECT_EQ("0.05", Text(page, IDC_ROOM_SLAB_TEXT_DISTANCE));
    Set(page, IDC_ROOM_SLAB_HEIGHT, "");
    Set(page, IDC_ROOM_SLAB_ELEVATION, "-0.02");
    Set(page, IDC_ROOM_SLAB_TEXT_DISTANCE, "0.1");
    // Press makes a real click, so the page has to be the one showing; Set writes to the field
    // through its handle.
    sheet.SetActivePage(&sheet.m_general);
    Press(page, IDC_ROOM_SLAB_PLASTER);
    Press(page, IDC_ROOM_SLAB_DRAW_TEXT);
    sheet.SetActivePage(&sheet.m_texts);
    Set(sheet.m_texts, IDC_ROOM_SLAB_NAME_HEIGHT, "");
    Set(sheet.m_texts, IDC_ROOM_SLAB_SIZE_HEIGHT, "0.25");
  });
  // The cleared field held 0.12, so zero shows that an empty text is stored as a number and does
  // not keep the old value.
  EXPECT_EQ(0.0, Block().m_thickness);
  EXPECT_EQ(-0.02, Block().m_elevation);
  EXPECT_EQ(0.1, Block().m_nameAreaDistance);
  EXPECT_EQ(1, Block().m_subtractPlaster);
  EXPECT_EQ(0, Block().m_drawText);
  EXPECT_EQ(0.0, Block().m_nameHeight);
  EXPECT_EQ(0.25, Block().m_areaHeight);
}

TEST_F(RoomSlabSettingsSheetTest, CancelLeavesTheBlockUntouchedAfterTheFontButtonsChangedTheirFonts) {
  // A full copy of the block, since both fonts and the thickness are compared after Cancel.
  const CRoomSlabSettings before = Block();
  char name[ENTITY_ID_SIZE] = "Mutfak";
  Run(
      name,
      [&](CRoomSlabSettingsSheet& sheet) {
        // The fonts are changed in the pages' own members, which stands for a choice made through
        // the font buttons without opening a font dialog.
        std::strcpy(sheet.m_texts.m_nameFont.m_font.lfFaceName, "Courier New");
        sheet.m_texts.m_sizeFont.m_font.lfItalic = 1;
        Set(sheet.m_general, IDC_ROOM_SLAB_HEIGHT, "0.3");
        Set(sheet.m_texts, IDC_ROOM_SLAB_NAME, "Banyo");
      },
      false);
  EXPECT_EQ(0, std::memcmp(&before.m_nameFont, &Block().m_nameFont, sizeof before.m_nameFont));
  EXPECT_EQ(0, std::memcmp(&before.m_areaFont, &Block().m_areaFont, sizeof before.m_areaFont));
  EXPECT_EQ(before.m_thickness, Block().m_thickness);
  // The name buffer belongs to the caller, so Cancel must leave it alone just as it does the
  // block.
  EXPECT_STREQ("Mutfak", name);
  // OK takes them.
  Run(name,
      [&](CRoomSlabSettingsSheet& sheet) { std::strcpy(sheet.m_texts.m_nameFont.m_font.lfFaceName, "Courier New"); });
  EXPECT_STREQ("Courier New", Block().m_nameFont.lfFaceName);
}

}  // namespace
