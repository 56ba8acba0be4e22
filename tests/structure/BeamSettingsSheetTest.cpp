// "Kiriş Ayarları": the edge offset that follows the width by the alignment, the kept width, depth and bent-up angle,
// the wall load and bent-up bars held to their ranges, the beam renamed in capitals, the counter the next beam is
// named by, the texts and fonts pages, Cancel, and the page the sheet reopens on.
#include "structure/BeamSettingsSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/ObjectSettings.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/TwoNodeMember.h"
#include "tests/structure/SettingsSheetFixture.h"

namespace {

// Tests here usually seed the beam block or the name counter, drive a live sheet from a script and
// read the block back afterwards. An expectation inside the script therefore checks what the
// controls show, while one placed after Run checks what the sheet stored.
class BeamSettingsSheetTest : public orv::testing::SettingsSheetTest {
 protected:
  // A null name opens the sheet for the defaults, where the name box holds the window's beam
  // counter. A non-null name opens it for one beam, and OK writes the new name into that same
  // buffer, so the buffer must hold ENTITY_ID_SIZE characters and outlive the call. With ok false
  // the sheet is left by Cancel and the result is IDCANCEL.
  INT_PTR Run(char* name, const std::function<void(CBeamSettingsSheet&)>& script, bool ok = true) {
    CBeamSettingsSheet sheet(plan_, name);
    return RunSheet(sheet, script, ok);
  }
  // This is a reference to the shared settings, not a copy. A test that compares against the
  // earlier state must copy the block before it opens the sheet.
  CBeamSettings& Block() { return g_objectSettings->m_beam; }
};

TEST_F(BeamSettingsSheetTest, ABeamFlushWithItsOtherFaceOpensWithAltAndItsOffsetFollowsTheWidth) {
  Block().m_thickness = 0.25;
  Block().m_delta = 0.25;
  Run(nullptr, [&](CBeamSettingsSheet& sheet) {
    CPropertyPage& page = sheet.m_general;
    // An offset equal to the whole width, 0.25 against 0.25, is what selects the "under" button on
    // opening.
    EXPECT_TRUE(Checked(page, IDC_BEAM_ALIGN_UNDER));
    EXPECT_EQ(EDGE_ALIGN_UNDER, sheet.m_general.GetAlignment());
    EXPECT_EQ("0.25", Text(page, IDC_BEAM_DELTA));
    // While "under" is chosen the offset is the width itself, so typing 0.30 rewrites the offset
    // box at once, without its trailing zero.
    Set(page, IDC_BEAM_WIDTH, "0.30");
    EXPECT_EQ("0.3", Text(page, IDC_BEAM_DELTA));
    sheet.SetActivePage(&sheet.m_general);
    // The middle alignment takes half the width now in the box, 0.30 / 2 = 0.15, and the upper one
    // takes zero.
    Press(page, IDC_BEAM_ALIGN_MIDDLE);
    EXPECT_EQ("0.15", Text(page, IDC_BEAM_DELTA));
    Press(page, IDC_BEAM_ALIGN_UPPER);
    EXPECT_EQ("0", Text(page, IDC_BEAM_DELTA));
    // With the offset left to the user, the width no longer moves it.
    Press(page, IDC_BEAM_ALIGN_DEFINED);
    Set(page, IDC_BEAM_DELTA, "0.1");
    Set(page, IDC_BEAM_WIDTH, "0.35");
    EXPECT_EQ("0.1", Text(page, IDC_BEAM_DELTA));
  });
  EXPECT_DOUBLE_EQ(0.35, Block().m_thickness);
  // The offset typed under "defined" is stored as it stands; half of the new width would have been
  // 0.175.
  EXPECT_DOUBLE_EQ(0.1, Block().m_delta);
}

TEST_F(BeamSettingsSheetTest, TheOffsetAgainstTheWidthChoosesTheAlignmentItOpensWith) {
  struct Case {
    double delta, width;
    int button;
  };
  // With a width of 0.3 the offset picks the button: 0 is upper, 0.3 is under, 0.15 is middle and
  // 0.1 matches none of them, so it is user defined. The case 1e-9 away from the half needs a
  // comparison with a tolerance, since an exact one would open the sheet on "defined" and the
  // offset would stop following the width.
  const Case cases[] = {{0, 0.3, IDC_BEAM_ALIGN_UPPER},
                        {0.3, 0.3, IDC_BEAM_ALIGN_UNDER},
                        {0.15, 0.3, IDC_BEAM_ALIGN_MIDDLE},
                        {0.15 + 1e-9, 0.3, IDC_BEAM_ALIGN_MIDDLE},
                        {0.1, 0.3, IDC_BEAM_ALIGN_DEFINED}};
  for (const Case& c : cases) {
    Block().m_delta = c.delta;
    Block().m_thickness = c.width;
    // Leaving by Cancel keeps these runs to what the sheet opens with; the next case overwrites
    // both seeded values anyway.
    Run(
        nullptr,
        [&](CBeamSettingsSheet& sheet) {
          // The four buttons are checked together, so a second one left pressed fails the case as
          // surely as a missing one.
          for (int button : {IDC_BEAM_ALIGN_UPPER, IDC_BEAM_ALIGN_UNDER, IDC_BEAM_ALIGN_MIDDLE, IDC_BEAM_ALIGN_DEFINED})
            EXPECT_EQ(button == c.button, Checked(sheet.m_general, button)) << c.delta << " " << button;
        },
        false);
  }
}

TEST_F(BeamSettingsSheetTest, AWidthOrDepthTypedAsZeroOrLeftEmptyKeepsThePreviousOne) {
  struct Case {
    const char* typed;
    double width, height;
  };
  // The same text goes into both boxes. Empty and "0" leave the seeded 0.25 and 0.5 alone, while
  // "0.4" replaces both, which shows that the guard does not block a real size.
  for (const Case& c : {Case{"", 0.25, 0.5}, Case{"0", 0.25, 0.5}, Case{"0.4", 0.4, 0.4}}) {
    Block().m_thickness = 0.25;
    Block().m_height = 0.5;
    Block().m_delta = 0.05;  // defined: the offset stays what it was
    Block().m_elevation = 0.3;
    Run(nullptr, [&](CBeamSettingsSheet& sheet) {
      Set(sheet.m_general, IDC_BEAM_WIDTH, c.typed);
      Set(sheet.m_general, IDC_BEAM_HEIGHT, c.typed);
      // The elevation has no such guard: an empty box counts as zero, so the seeded 0.3 must
      // become 0 and not survive.
      Set(sheet.m_general, IDC_BEAM_ELEVATION, "");
    });
    EXPECT_DOUBLE_EQ(c.width, Block().m_thickness) << c.typed;
    EXPECT_DOUBLE_EQ(c.height, Block().m_height) << c.typed;
    EXPECT_DOUBLE_EQ(0.05, Block().m_delta) << c.typed;
    EXPECT_EQ(0.0, Block().m_elevation) << c.typed;
  }
}

TEST_F(BeamSettingsSheetTest, TheNumberTypedForTheDefaultsNamesTheNextBeam) {
  // A counter of 3 is shown as the bare number, with the prefix "K" in a box of its own.
  plan_->m_nameCounters[COUNTER_BEAM] = 3;
  Run(nullptr, [&](CBeamSettingsSheet& sheet) {
    EXPECT_EQ("3", Text(sheet.m_general, IDC_BEAM_NAME));
    EXPECT_EQ("K", Text(sheet.m_general, IDC_BEAM_NAME_PREFIX));
    Set(sheet.m_general, IDC_BEAM_NAME, "7");
  });
  EXPECT_EQ(7, plan_->m_nameCounters[COUNTER_BEAM]);
  // The constructor joins the prefix to the window's counter, so building a beam after OK proves
  // that the typed 7 reached the place new names come from, and not just the sheet.
  CBeam next(plan_, KIND_BEAM, BEAM_SUBTYPE_BEAM);
  EXPECT_STREQ("K7", next.m_entityId);
}

TEST_F(BeamSettingsSheetTest, AnEditedBeamShowsItsNameAndIsRenamedInCapitals) {
  char name[ENTITY_ID_SIZE] = "K5";
  // The counter is set to 9, a number that appears in neither the old name nor the new one, so the
  // check after the run would catch a rename that leaked into it.
  plan_->m_nameCounters[COUNTER_BEAM] = 9;
  Run(name, [&](CBeamSettingsSheet& sheet) {
    EXPECT_EQ("K5", Text(sheet.m_general, IDC_BEAM_NAME));
    // An edited beam has its full name in the name box, so the prefix box must be empty; otherwise
    // the two together would read as "KK5".
    EXPECT_EQ("", Text(sheet.m_general, IDC_BEAM_NAME_PREFIX));
    Set(sheet.m_general, IDC_BEAM_NAME, "k12a");
  });
  EXPECT_STREQ("K12A", name);
  EXPECT_EQ(9, plan_->m_nameCounters[COUNTER_BEAM]);
}

TEST_F(BeamSettingsSheetTest, TheTextsAndFontsPagesStoreTheirSwitchesFontsHeightsAndOffsets) {
  // The seeds are the opposite of what the script presses: combined goes from 0 to 1, the position
  // from 1 to 3, the name from right to left and the size from left to right. A switch that is not
  // stored would therefore keep its seed and fail.
  Block().m_combined = 0;
  Block().m_combinedPosition = 1;
  Block().m_nameOnLeft = 0;
  Block().m_sizeOnLeft = 1;
  Block().m_nameTextHeight = 0.125;
  Run(nullptr, [&](CBeamSettingsSheet& sheet) {
    sheet.SetActivePage(&sheet.m_texts);
    CPropertyPage& texts = sheet.m_texts;
    EXPECT_FALSE(Checked(texts, IDC_BEAM_COMBINED));
    EXPECT_TRUE(Checked(texts, IDC_BEAM_COMBINED_1));
    EXPECT_TRUE(Checked(texts, IDC_BEAM_NAME_RIGHT));
    EXPECT_TRUE(Checked(texts, IDC_BEAM_SIZE_LEFT));
    Press(texts, IDC_BEAM_COMBINED);
    Press(texts, IDC_BEAM_COMBINED_3);
    Press(texts, IDC_BEAM_NAME_LEFT);
    Press(texts, IDC_BEAM_SIZE_RIGHT);
    sheet.SetActivePage(&sheet.m_fonts);
    CPropertyPage& fonts = sheet.m_fonts;
    EXPECT_EQ("0.125", Text(fonts, IDC_BEAM_NAME_HEIGHT));
    Set(fonts, IDC_BEAM_NAME_HEIGHT, "0.2");
    // An empty text height is stored as 0, unlike an empty beam width, which keeps its previous
    // value.
    Set(fonts, IDC_BEAM_SIZE_HEIGHT, "");
    Set(fonts, IDC_BEAM_NAME_OFFSET_X, "-0.05");
    Set(fonts, IDC_BEAM_NAME_OFFSET_Y, "0.1");
    Set(fonts, IDC_BEAM_SIZE_OFFSET_X, "0.3");
    Set(fonts, IDC_BEAM_SIZE_OFFSET_Y, "0.4");
    // The fonts are written straight into the page's own font members, without opening a font
    // chooser. OK then has to copy both into the block, where the face name and the weight are
    // checked.
    std::strcpy(sheet.m_fonts.m_nameFont.m_font.lfFaceName, "Courier New");
    sheet.m_fonts.m_sizeFont.m_font.lfWeight = FW_BOLD;
  });
  EXPECT_EQ(1, Block().m_combined);
  EXPECT_EQ(3, Block().m_combinedPosition);
  EXPECT_EQ(1, Block().m_nameOnLeft);
  EXPECT_EQ(0, Block().m_sizeOnLeft);
  EXPECT_EQ(0.2, Block().m_nameTextHeight);
  EXPECT_EQ(0.0, Block().m_sizeTextHeight);
  EXPECT_EQ(-0.05, Block().m_nameOffsetX);
  EXPECT_EQ(0.1, Block().m_nameOffsetY);
  EXPECT_EQ(0.3, Block().m_sizeOffsetX);
  EXPECT_EQ(0.4, Block().m_sizeOffsetY);
  EXPECT_STREQ("Courier New", Block().m_nameFont.lfFaceName);
  EXPECT_EQ(FW_BOLD, Block().m_sizeFont.lfWeight);
  // What a new beam takes from them.
  CBeam beam(plan_, KIND_BEAM, BEAM_SUBTYPE_BEAM);
  // The constructor copies these settings into the beam; the block's m_combinedPosition arrives as
  // the beam's m_combinedPlacement.
  EXPECT_EQ(1, beam.m_nameOnLeft);
  EXPECT_EQ(3, beam.m_combinedPlacement);
  EXPECT_EQ(0.2, beam.m_nameTextHeight);
}

TEST_F(BeamSettingsSheetTest, TheStaticPageKeepsABentUpAngleTypedAsZero) {
  Block().m_bentUpAngle = 45;
  Block().m_wallLoad = 325;
  Run(nullptr, [&](CBeamSettingsSheet& sheet) {
    sheet.SetActivePage(&sheet.m_static);
    CPropertyPage& page = sheet.m_static;
    EXPECT_EQ("45", Text(page, IDC_BEAM_BENT_UP_ANGLE));
    EXPECT_EQ("325", Text(page, IDC_BEAM_WALL_LOAD));
    // Zero and empty part ways here: a zero angle is dropped and 45 stays, while an empty wall
    // load or maximum share is stored as 0.
    Set(page, IDC_BEAM_BENT_UP_ANGLE, "0");
    Set(page, IDC_BEAM_WALL_LOAD, "");
    Set(page, IDC_BEAM_BENT_UP_MIN, "0.25");
    Set(page, IDC_BEAM_BENT_UP_MAX, "");
    Press(page, IDC_BEAM_DOUBLE_BENT_UP);
    Press(page, IDC_BEAM_DOUBLE_STIRRUP);
  });
  EXPECT_EQ(45, Block().m_bentUpAngle);
  EXPECT_EQ(0.0, Block().m_wallLoad);
  EXPECT_EQ(0.25, Block().m_bentUpShareMin);
  EXPECT_EQ(0.0, Block().m_bentUpShareMax);
  EXPECT_EQ(1, Block().m_doubleBentUp);
  EXPECT_EQ(1, Block().m_doubleStirrup);
  // A second run with a nonzero angle shows that the 45 kept above came from the zero rule and not
  // from a box that is never read.
  Run(nullptr, [&](CBeamSettingsSheet& sheet) {
    sheet.SetActivePage(&sheet.m_static);
    Set(sheet.m_static, IDC_BEAM_BENT_UP_ANGLE, "60");
  });
  EXPECT_EQ(60, Block().m_bentUpAngle);
}

TEST_F(BeamSettingsSheetTest, TheStaticPageRefusesWhatNoBeamCanCarryNamingTheRangeAndStoresNothing) {
  struct Field {
    int id;
    const char* label;
    const char* range;
    const char* beyond;  // a number just past the range's top
  };
  // The label and the range are given in the sheet's own Turkish wording, so a change to either
  // text there has to be made here too. The angle's range starts at 1, while the other three start
  // at 0.
  const Field fields[] = {{IDC_BEAM_WALL_LOAD, "Duvar yükü", "0 ile 100000", "100001"},
                          {IDC_BEAM_BENT_UP_ANGLE, "Pilye açısı", "1 ile 89", "90"},
                          {IDC_BEAM_BENT_UP_MIN, "Pilye/Toplam min", "0 ile 1", "1.5"},
                          {IDC_BEAM_BENT_UP_MAX, "Pilye/Toplam max", "0 ile 1", "1.5"}};
  // The copy is taken before the sheet opens, as Block() itself would change along with anything
  // stored.
  const CBeamSettings before = Block();
  EXPECT_EQ(IDCANCEL, Run(
                          nullptr,
                          [&](CBeamSettingsSheet& sheet) {
                            sheet.SetActivePage(&sheet.m_static);
                            orv::testing::PumpUntilIdle();
                            CPropertyPage& page = sheet.m_static;
                            for (const Field& field : fields) {
                              // These inputs fail in different ways: -1 lies below each range,
                              // 1e308 is a valid double far above them, "iki" is no number, and
                              // "0.2-1" starts as one, so a reader that stops at the first odd
                              // character would take it as 0.2.
                              std::vector<const char*> typed = {"-1", "1e308", "iki", "0.2-1", field.beyond};
                              // An angle of 0.0001 bends the bars up by nothing that a bar can be bent by.
                              if (field.id == IDC_BEAM_BENT_UP_ANGLE) typed.push_back("0.0001");
                              orv::testing::ExpectFieldRefuses(sheet, page, field.id, field.label, field.range, typed);
                            }
                          },
                          false));
  EXPECT_EQ(before.m_wallLoad, Block().m_wallLoad);
  EXPECT_EQ(before.m_bentUpAngle, Block().m_bentUpAngle);
  EXPECT_EQ(before.m_bentUpShareMin, Block().m_bentUpShareMin);
  EXPECT_EQ(before.m_bentUpShareMax, Block().m_bentUpShareMax);
  // The ends of the ranges are taken.
  Run(nullptr, [&](CBeamSettingsSheet& sheet) {
    sheet.SetActivePage(&sheet.m_static);
    Set(sheet.m_static, IDC_BEAM_WALL_LOAD, "100000");
    Set(sheet.m_static, IDC_BEAM_BENT_UP_ANGLE, "89");
    Set(sheet.m_static, IDC_BEAM_BENT_UP_MIN, "0");
    Set(sheet.m_static, IDC_BEAM_BENT_UP_MAX, "1");
  });
  EXPECT_EQ(100000, Block().m_wallLoad);
  EXPECT_EQ(89, Block().m_bentUpAngle);
  EXPECT_EQ(0, Block().m_bentUpShareMin);
  EXPECT_EQ(1, Block().m_bentUpShareMax);
}

TEST_F(BeamSettingsSheetTest, CancelLeavesTheBlockTheNameAndTheCounterAsTheyWere) {
  const CBeamSettings before = Block();
  plan_->m_nameCounters[COUNTER_BEAM] = 4;
  char name[ENTITY_ID_SIZE] = "K2";
  // Both ways of opening the sheet are cancelled in turn. The cast gives the two list entries the
  // one type char*, which a bare nullptr would prevent.
  for (char* edited : {static_cast<char*>(nullptr), name}) {
    EXPECT_EQ(IDCANCEL, Run(
                            edited,
                            [&](CBeamSettingsSheet& sheet) {
                              // The edits reach the general, fonts and static pages, so a page
                              // that stored its values when it was left, before OK, would show up
                              // below.
                              Set(sheet.m_general, IDC_BEAM_WIDTH, "0.6");
                              Set(sheet.m_general, IDC_BEAM_NAME, "99");
                              sheet.SetActivePage(&sheet.m_fonts);
                              Set(sheet.m_fonts, IDC_BEAM_NAME_HEIGHT, "1");
                              sheet.SetActivePage(&sheet.m_static);
                              Set(sheet.m_static, IDC_BEAM_WALL_LOAD, "1");
                            },
                            false));
  }
  EXPECT_EQ(before.m_thickness, Block().m_thickness);
  EXPECT_EQ(before.m_nameTextHeight, Block().m_nameTextHeight);
  EXPECT_EQ(before.m_wallLoad, Block().m_wallLoad);
  // The "99" typed in the name box must reach neither target: not the counter from the run without
  // a name, nor the buffer from the run with one.
  EXPECT_EQ(4, plan_->m_nameCounters[COUNTER_BEAM]);
  EXPECT_STREQ("K2", name);
}

TEST_F(BeamSettingsSheetTest, TheSheetReopensOnThePageShownLast) {
  // Run builds a new sheet for each call, so the page shown last has to be remembered outside the
  // sheet object.
  Run(nullptr, [&](CBeamSettingsSheet& sheet) { sheet.SetActivePage(&sheet.m_fonts); });
  Run(nullptr, [&](CBeamSettingsSheet& sheet) {
    EXPECT_EQ(&sheet.m_fonts, sheet.GetActivePage());
    sheet.SetActivePage(&sheet.m_general);
  });
  // The third run opens on a different page from the second, which rules out a sheet that merely
  // opens on the fonts page.
  Run(nullptr, [&](CBeamSettingsSheet& sheet) { EXPECT_EQ(&sheet.m_general, sheet.GetActivePage()); });
}

}  // namespace
