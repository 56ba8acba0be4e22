// "Tekil Temel Ayarları": the eccentricities that follow the sizes on the timer's second tick, the free ones of
// placement 3, the counter the next footing is named by, the renamed footing, and the text page's offsets.
#include "structure/SingleFootingSettingsSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "model/ObjectSettings.h"
#include "platform/testing/Input.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "structure/SingleFooting.h"
#include "tests/structure/SettingsSheetFixture.h"

namespace {

using orv::testing::AdvanceTimeAndPump;

// The tests run the footing settings sheet with a script and then read the single footing block of
// g_objectSettings, which OK fills. A footing passed in supplies the placement, position and
// column box from which the eccentricities are worked out; with none, the sheet edits the defaults
// and leaves the eccentricities free. The sheet follows a typed size by a timer, so tests move the
// clock themselves, or press OK at once to have the values worked out there. Names go to the
// caller's buffer, or to the plan's counter when there is none.
class SingleFootingSettingsSheetTest : public orv::testing::SettingsSheetTest {
 protected:
  INT_PTR Run(char* name, const CSingleFooting* footing,
              const std::function<void(CSingleFootingSettingsSheet&)>& script, bool ok = true) {
    CSingleFootingSettingsSheet sheet(plan_, name, footing);
    return RunSheet<CSingleFootingSettingsSheet>(sheet, script, ok);
  }
  // A footing of the placement around a 0.3 x 0.6 column box, as the object edit hands it to the sheet.
  CSingleFooting* Footing(int32_t placement, int32_t position) {
    // The fixture owns the footing, and a second call destroys the first one. A pointer from an
    // earlier call must not be used after that.
    footing_ = std::make_unique<CSingleFooting>(plan_);
    footing_->m_placement = placement;
    footing_->m_position = position;
    // The corners (1, 1) and (1.3, 1.6) make the column 0.3 wide and 0.6 high.
    const double box[4] = {1, 1, 1.3, 1.6};
    std::memcpy(footing_->m_columnBox, box, sizeof box);
    return footing_.get();
  }
  CSingleFootingSettings& Block() { return g_objectSettings->m_singleFooting; }

  std::unique_ptr<CSingleFooting> footing_;
};

TEST_F(SingleFootingSettingsSheetTest, ACentredFootingsEccentricityFollowsTheWidthOnTheSecondTick) {
  char name[ENTITY_ID_SIZE] = "T4";
  Run(name, Footing(0, 0), [&](CSingleFootingSettingsSheet& sheet) {
    CPropertyPage& page = sheet.m_general;
    // The fields are disabled because the sheet works out their values for this placement.
    EXPECT_FALSE(::IsWindowEnabled(Item(page, IDC_FOOTING_DELTA_X)));
    EXPECT_FALSE(::IsWindowEnabled(Item(page, IDC_FOOTING_DELTA_Y)));
    EXPECT_EQ(Text(page, IDC_FOOTING_DELTA_X), "0");
    Set(page, IDC_FOOTING_WIDTH, "2.0");
    // The first tick after a change does not act on it; the value must last until the second, so a
    // half-typed number is not used.
    AdvanceTimeAndPump(500);
    EXPECT_EQ(Text(page, IDC_FOOTING_DELTA_X), "0") << "one tick: still typing";
    AdvanceTimeAndPump(500);
    EXPECT_EQ(Text(page, IDC_FOOTING_DELTA_X), "0.85");
    EXPECT_EQ(Text(page, IDC_FOOTING_DELTA_Y), "0") << "only the size typed is followed";
  });
  EXPECT_DOUBLE_EQ(Block().m_width, 2.0);
  EXPECT_DOUBLE_EQ(Block().m_deltaX, 0.85);
}

// No time passes here, so it is OK itself that has to bring the eccentricities up to date before
// storing them.
TEST_F(SingleFootingSettingsSheetTest, OkAtOnceStoresTheFollowedEccentricityOfEveryRule) {
  struct Case {
    int32_t placement, position;
    double deltaX, deltaY;
  };
  // 2.0 x 1.0 around the 0.3 x 0.6 column box: 1.7 and 0.4 left over.
  const Case cases[] = {{0, 0, 0.85, 0.2}, {1, 2, 1.7, 0.4}, {2, 1, 0.85, 0}, {2, 0, 0, 0.2}, {1, 7, 0, 0}};
  for (const Case& c : cases) {
    // Cleared for each case, so values left by the one before cannot make a check pass.
    Block().m_deltaX = Block().m_deltaY = 0;
    char name[ENTITY_ID_SIZE] = "T1";
    Run(name, Footing(c.placement, c.position), [&](CSingleFootingSettingsSheet& sheet) {
      Set(sheet.m_general, IDC_FOOTING_WIDTH, "2");
      Set(sheet.m_general, IDC_FOOTING_HEIGHT, "1");
    });
    EXPECT_NEAR(Block().m_deltaX, c.deltaX, 1e-12) << c.placement << c.position;
    EXPECT_NEAR(Block().m_deltaY, c.deltaY, 1e-12) << c.placement << c.position;
  }
}

// Without a footing the sheet uses the free placement: the user types the eccentricities and a new
// width must not overwrite them.
TEST_F(SingleFootingSettingsSheetTest, PlacementThreeLeavesTheEccentricitiesEditableAndAlone) {
  Block().m_deltaX = 0.2;
  Run(nullptr, nullptr, [&](CSingleFootingSettingsSheet& sheet) {
    CPropertyPage& page = sheet.m_general;
    EXPECT_TRUE(::IsWindowEnabled(Item(page, IDC_FOOTING_DELTA_X)));
    Set(page, IDC_FOOTING_WIDTH, "3");
    // Three ticks, one more than a followed eccentricity would need to change.
    AdvanceTimeAndPump(1500);
    EXPECT_EQ(Text(page, IDC_FOOTING_DELTA_X), "0.2");
    Set(page, IDC_FOOTING_DELTA_Y, "0.35");
    Set(page, IDC_FOOTING_HEIGHT_BY_SIDE, "");
    ::CheckDlgButton(page.m_hWnd, IDC_FOOTING_DRAW_IN, BST_UNCHECKED);
  });
  EXPECT_DOUBLE_EQ(Block().m_width, 3);
  EXPECT_DOUBLE_EQ(Block().m_deltaX, 0.2);
  EXPECT_DOUBLE_EQ(Block().m_deltaY, 0.35);
  EXPECT_EQ(Block().m_heightBySide, 0.0) << "an empty field is zero";
  EXPECT_EQ(Block().m_drawIn, 0);
}

// With no name buffer, the name field shows the counter's number after the prefix T. The number
// typed goes back into the plan's counter, and the next footing built on the plan is named from
// it.
TEST_F(SingleFootingSettingsSheetTest, TheNumberTypedForTheDefaultsNamesTheNextFooting) {
  plan_->m_nameCounters[COUNTER_SINGLE_FOOTING] = 3;
  Run(nullptr, nullptr, [&](CSingleFootingSettingsSheet& sheet) {
    EXPECT_EQ(Text(sheet.m_general, IDC_FOOTING_NAME_PREFIX), "T");
    EXPECT_EQ(Text(sheet.m_general, IDC_FOOTING_NAME), "3");
    Set(sheet.m_general, IDC_FOOTING_NAME, "20");
  });
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_SINGLE_FOOTING], 20);
  CSingleFooting next(plan_);
  EXPECT_STREQ(next.m_entityId, "T20");
}

// A footing's edit is a round trip through the shared defaults, in a fixed order: store, show the
// sheet, load. The sheet reads the block, so without the first step it would show values that are
// not this footing's.
TEST_F(SingleFootingSettingsSheetTest, TheEditedFootingIsRenamedInCapitalsAndItsSettingsComeBack) {
  auto* footing = Footing(1, 0);
  footing->SetEntityId("T5");
  footing->m_width = 2.4;
  footing->m_heightByColumn = 0.6;
  footing->m_inColor = 12;
  // The object edit's way: the footing into the defaults, the sheet, the defaults back into the footing.
  footing->StoreDefaults();
  // The buffer is the footing's own name, so the new name arrives there directly and not with the
  // defaults. The prefix is empty because the whole name is edited.
  Run(footing->m_entityId, footing, [&](CSingleFootingSettingsSheet& sheet) {
    EXPECT_EQ(Text(sheet.m_general, IDC_FOOTING_NAME_PREFIX), "");
    EXPECT_EQ(Text(sheet.m_general, IDC_FOOTING_NAME), "T5");
    EXPECT_EQ(Text(sheet.m_general, IDC_FOOTING_WIDTH), "2.4");
    EXPECT_EQ(Text(sheet.m_general, IDC_FOOTING_HEIGHT_BY_COLUMN), "0.6");
    Set(sheet.m_general, IDC_FOOTING_NAME, "köşe temel");
    Set(sheet.m_general, IDC_FOOTING_HEIGHT_BY_COLUMN, "0.7");
  });
  footing->LoadDefaults();
  // Capitals must cover ö and ş too, which a conversion limited to the letters A to Z would leave
  // small.
  EXPECT_STREQ(footing->m_entityId, "KÖŞE TEMEL");
  EXPECT_DOUBLE_EQ(footing->m_heightByColumn, 0.7);
  // A value not touched in the sheet has to survive the trip through the defaults.
  EXPECT_EQ(footing->m_inColor, 12);
}

// The same offset is typed in both runs: after Cancel the block must still hold 0.3, after OK 0.9.
TEST_F(SingleFootingSettingsSheetTest, TheTextPageKeepsBothOffsetsAndCancelStoresNothing) {
  Block().m_nameOffset[0] = 0.3;
  Run(
      nullptr, nullptr,
      [&](CSingleFootingSettingsSheet& sheet) {
        sheet.SetActivePage(&sheet.m_texts);
        Set(sheet.m_texts, IDC_FOOTING_NAME_OFFSET_X, "0.9");
      },
      false);
  EXPECT_DOUBLE_EQ(Block().m_nameOffset[0], 0.3);
  Run(nullptr, nullptr, [&](CSingleFootingSettingsSheet& sheet) {
    sheet.SetActivePage(&sheet.m_texts);
    EXPECT_EQ(Text(sheet.m_texts, IDC_FOOTING_SIZE_OFFSET_Y), "0.05");
    Set(sheet.m_texts, IDC_FOOTING_NAME_OFFSET_X, "0.9");
    Set(sheet.m_texts, IDC_FOOTING_SIZE_OFFSET_Y, "0.1");
    Set(sheet.m_texts, IDC_FOOTING_SIZE_HEIGHT, "0.2");
  });
  // X of the name and Y of the size are changed, so a mix-up between the two offsets or their
  // directions would show.
  EXPECT_DOUBLE_EQ(Block().m_nameOffset[0], 0.9);
  EXPECT_DOUBLE_EQ(Block().m_sizeOffset[1], 0.1);
  EXPECT_DOUBLE_EQ(Block().m_sizeTextHeight, 0.2);
}

}  // namespace
