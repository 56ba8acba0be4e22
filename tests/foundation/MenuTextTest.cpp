// Upper-casing a text in place and menu items made from string-table texts.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/MenuText.h"
#include "platform/testing/PlatformTest.h"
#include "resources/shared.h"

namespace {

TEST(MenuText, UpperCaseInPlaceAnswersTheLastConvertedCharacter) {
  char text[] = "kolon s1";
  // The digit has no upper case and is answered unchanged. With no character to convert, as in the
  // empty and null cases below, the answer is 0.
  EXPECT_EQ(UpperCaseInPlace(text), '1');
  EXPECT_STREQ(text, "KOLON S1");
  char one[] = "a";
  EXPECT_EQ(UpperCaseInPlace(one), 'A');
  char empty[] = "";
  EXPECT_EQ(UpperCaseInPlace(empty), 0);
  EXPECT_EQ(UpperCaseInPlace(nullptr), 0);
}

class MenuStrings : public orv::testing::PlatformTest {};

TEST_F(MenuStrings, AppendMenuStringAddsTheStringTablesTextAsAnEnabledItem) {
  HMENU menu = CreateMenu();
  ASSERT_NE(menu, nullptr);
  // The text is looked up by its string-table identifier, while 4711 becomes the command
  // identifier by which the calls below find the item.
  EXPECT_TRUE(AppendMenuString(menu, 4711, IDS_APP_TITLE));
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  EXPECT_EQ(GetMenuItemID(menu, 0), 4711u);
  char text[300] = {};
  GetMenuStringA(menu, 4711, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "orvSTATİK WPX 99");
  // GetMenuState answers all bits set for a missing item, so this check would fail then as well.
  EXPECT_EQ(GetMenuState(menu, 4711, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
  DestroyMenu(menu);
}

}  // namespace
