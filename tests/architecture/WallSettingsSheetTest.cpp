// "Duvar Ayarları" driven through its controls: the alignment chosen from DELTA and following the thickness, a DELTA
// beyond the thickness refused, plaster and extra elevations, a chosen hatch kept through later changes, and two
// walls edited through the object edit command.
#include "architecture/wall/WallSettingsSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "architecture/ArchitectureEditSheets.h"
#include "architecture/wall/Wall.h"
#include "commands/ObjectEditSheets.h"
#include "drafting/DraftingLayerServices.h"
#include "model/ObjectSettings.h"
#include "platform/testing/PlatformTest.h"
#include "resources/architecture.h"
#include "tests/commands/CommandsFixture.h"
#include "tests/structure/SettingsSheetFixture.h"

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;

namespace {

// Runs the wall settings sheet as a modal dialog and checks what reaches the wall settings in
// g_objectSettings. The fixture stores known values, a script presses and fills the controls, the
// sheet closes with OK or Cancel, and the test reads the settings back. Later tests reach the same
// sheet through the object edit registration and command, where the result is read from the walls.
// A modal run does not return until its dialog closes, so scripts and expected message boxes are
// set up before it starts.
class WallSheet : public orv::testing::SettingsSheetTest {
 protected:
  void SetUp() override {
    SettingsSheetTest::SetUp();
    // The hatch button opens the drafting layer's hatch options.
    InstallDraftingLayerServices();
    // The delta is half the thickness, so the sheet opens on the middle alignment unless a test
    // stores something else.
    CWallSettings& b = g_objectSettings->m_wall;
    b.m_thickness = 0.2;
    b.m_delta = 0.1;
    b.m_elevation = 0.5;
    b.m_height = 2.7;
  }
  void TearDown() override {
    // The project's windows go while the services that made their objects are still there.
    SettingsSheetTest::TearDown();
    RemoveDraftingLayerServices();
  }
  // Runs the sheet on its general page; the script works on the page, then OK or Cancel.
  INT_PTR RunGeneral(const std::function<void(CWallGeneralPage&)>& script, bool ok = true) {
    CWallSettingsSheet sheet(plan_);
    return RunSheet<CWallSettingsSheet>(
        sheet,
        [&](CWallSettingsSheet& s) {
          // A property page gets its window when it is first activated, so the script can reach
          // the controls only after this.
          s.SetActivePage(&s.m_general);
          PumpUntilIdle();
          script(s.m_general);
        },
        ok);
  }
};

// The four choices exclude one another; the test below walks through them to show that one is
// checked and the other three are not.
const int kRadios[] = {IDC_WALL_ALIGN_TOP, IDC_WALL_ALIGN_BOTTOM, IDC_WALL_ALIGN_MIDDLE, IDC_WALL_ALIGN_DEFINED};

}  // namespace

// The chosen alignment is kept and the delta recomputed from it: middle gives 0.1 of 0.2, then
// 0.15 once the thickness is 0.3; bottom gives the whole 0.3; top gives 0, whatever was typed into
// the field before.
TEST_F(WallSheet, TheAlignmentOpensFromDeltaAndFollowsTheThickness) {
  RunGeneral([](CWallGeneralPage& page) {
    EXPECT_TRUE(Checked(page, IDC_WALL_ALIGN_MIDDLE));
    EXPECT_EQ(Text(page, IDC_WALL_DELTA), "0.1");
    Set(page, IDC_WALL_THICKNESS, "0.3");
    EXPECT_EQ(Text(page, IDC_WALL_DELTA), "0.15");
    Press(page, IDC_WALL_ALIGN_BOTTOM);
    EXPECT_EQ(Text(page, IDC_WALL_DELTA), "0.3");
    Set(page, IDC_WALL_DELTA, "0.07");
    Press(page, IDC_WALL_ALIGN_TOP);
    EXPECT_EQ(Text(page, IDC_WALL_DELTA), "0");
  });
  EXPECT_EQ(g_objectSettings->m_wall.m_thickness, 0.3);
  EXPECT_EQ(g_objectSettings->m_wall.m_delta, 0.0);
}

TEST_F(WallSheet, ItOpensOnTheChoiceTheStoredDeltaStandsFor) {
  struct Case {
    double thickness, delta;
    int radio;
  };
  // The choice is found by comparing delta with the thickness, within a tolerance: 0.2 + 1e-8
  // still counts as the full 0.2. With both at zero top, middle and bottom would all fit, and top
  // wins. A delta of 0.05 is neither zero, half nor full, so it opens as defined.
  const Case cases[] = {{0.2, 0.2, IDC_WALL_ALIGN_BOTTOM},
                        {0.2, 0.2 + 1e-8, IDC_WALL_ALIGN_BOTTOM},
                        {0.0, 0.0, IDC_WALL_ALIGN_TOP},
                        {0.2, 0.0, IDC_WALL_ALIGN_TOP},
                        {0.2, 0.05, IDC_WALL_ALIGN_DEFINED}};
  for (const Case& c : cases) {
    g_objectSettings->m_wall.m_thickness = c.thickness;
    g_objectSettings->m_wall.m_delta = c.delta;
    // The sheet is closed with Cancel, as this test looks only at the state it opens in.
    RunGeneral(
        [&](CWallGeneralPage& page) {
          for (int radio : kRadios) EXPECT_EQ(Checked(page, radio), radio == c.radio) << c.thickness << " " << c.delta;
        },
        false);
  }
}

TEST_F(WallSheet, ADefinedDeltaBeyondTheThicknessIsRefusedAndOnlyTheElevationIsWritten) {
  const CWallSettings before = g_objectSettings->m_wall;
  // The box comes up while the sheet is being closed with OK, inside RunGeneral, so its answer has
  // to be arranged beforehand.
  ExpectMessageBox(IDOK, "Kalınlık, tanımlı değerden küçük olamaz.");
  RunGeneral([](CWallGeneralPage& page) {
    Press(page, IDC_WALL_ALIGN_DEFINED);
    // Larger than the stored thickness of 0.2, which is what makes the sheet refuse the values.
    Set(page, IDC_WALL_DELTA, "0.25");
    Set(page, IDC_WALL_ELEVATION, "-0.4");
    Set(page, IDC_WALL_HEIGHT, "3.1");
  });
  // Stops the test before back() is called on an empty list.
  ASSERT_FALSE(MessageBoxes().empty());
  EXPECT_EQ(MessageBoxes().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  const CWallSettings& after = g_objectSettings->m_wall;
  // The elevation is taken although the thickness, delta and height of the same page keep their
  // old values; the 3.1 typed as height is dropped.
  EXPECT_EQ(after.m_elevation, -0.4);
  EXPECT_EQ(after.m_thickness, before.m_thickness);
  EXPECT_EQ(after.m_delta, before.m_delta);
  EXPECT_EQ(after.m_height, before.m_height);
}

TEST_F(WallSheet, PlasterOffAndNegativeExtraElevationsAreStored) {
  // Plaster starts switched on, so the single press of the check box below switches it off.
  g_objectSettings->m_wall.m_plaster = 1;
  CWallSettingsSheet sheet(plan_);
  // RunSheet is called directly because this script works on two pages, while RunGeneral hands
  // over just the general one.
  RunSheet<CWallSettingsSheet>(
      sheet,
      [](CWallSettingsSheet& s) {
        s.SetActivePage(&s.m_general);
        PumpUntilIdle();
        Press(s.m_general, IDC_WALL_PLASTER);
        // The second page needs its own activation and message pumping before its fields can be
        // set.
        s.SetActivePage(&s.m_elevations);
        PumpUntilIdle();
        Set(s.m_elevations, IDC_WALL_LEFT_ELEVATION1, "-0.3");
        Set(s.m_elevations, IDC_WALL_RIGHT_ELEVATION2, "-1.25");
        Set(s.m_elevations, IDC_WALL_LEFT_ELEVATION2, "0.4");
        // The picture of the four offsets stands between the left and the right fields.
        const HWND picture = ::GetDlgItem(s.m_elevations.m_hWnd, IDC_WALL_ELEVATIONS_PICTURE);
        const auto image = reinterpret_cast<HBITMAP>(::SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP size{};
        // An ASSERT in a lambda leaves the lambda alone; RunSheet and the checks on the settings
        // after it still run.
        ASSERT_NE(image, nullptr);
        ASSERT_NE(::GetObjectA(image, sizeof size, &size), 0);
        EXPECT_EQ(size.bmWidth, 240);
        EXPECT_EQ(size.bmHeight, 180);
        RECT shown{}, leftField{}, rightField{};
        ::GetWindowRect(picture, &shown);
        ::GetWindowRect(::GetDlgItem(s.m_elevations.m_hWnd, IDC_WALL_LEFT_ELEVATION1), &leftField);
        ::GetWindowRect(::GetDlgItem(s.m_elevations.m_hWnd, IDC_WALL_RIGHT_ELEVATION1), &rightField);
        // GetWindowRect gives screen coordinates for all three windows, so their edges can be
        // compared without conversion.
        EXPECT_LT(leftField.right, shown.left);
        EXPECT_LT(shown.right, rightField.left);
      },
      true);
  const CWallSettings& b = g_objectSettings->m_wall;
  EXPECT_EQ(b.m_plaster, 0);
  EXPECT_EQ(b.m_leftElevation1, -0.3);
  EXPECT_EQ(b.m_rightElevation2, -1.25);
  EXPECT_EQ(b.m_leftElevation2, 0.4);
  // The one elevation field the script leaves alone stays at zero.
  EXPECT_EQ(b.m_rightElevation1, 0.0);
}

TEST_F(WallSheet, AHatchChosenWithTheButtonSurvivesANewThickness) {
  // Starts from a pattern other than the one picked below, so the final check can't pass by
  // default.
  g_objectSettings->m_wall.m_fillPattern = 25035;
  RunGeneral([](CWallGeneralPage& page) {
    // Queued before the button is pressed, since the press opens the hatch dialog and doesn't
    // return until that is closed.
    ScriptModalDialog([](HWND options) {
      PumpUntilIdle();
      orv::testing::Click(GetDlgItem(options, 25010), POINT{5, 5});
      orv::testing::Click(GetDlgItem(options, IDOK), POINT{4, 4});
    });
    Press(page, IDC_WALL_HATCH);
    // No script left over means that the hatch dialog really opened and the script ran in it.
    EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
    EXPECT_EQ(page.GetHatchButton().m_bitmapId, 25010);
    // Changing the thickness and the alignment makes the page update itself; the picked pattern
    // has to survive both updates.
    Set(page, IDC_WALL_THICKNESS, "0.25");
    Press(page, IDC_WALL_ALIGN_TOP);
  });
  EXPECT_EQ(g_objectSettings->m_wall.m_fillPattern, 25010);
  EXPECT_EQ(g_objectSettings->m_wall.m_thickness, 0.25);
}

TEST_F(WallSheet, TheObjectEditCommandOpensItForWallsAndSlabEdges) {
  RegisterArchitectureEditSheets();
  CWall::Register(true);
  for (int32_t kind : {int32_t{KIND_WALL}, int32_t{KIND_ARCH_SLAB_EDGE}}) {
    CWall wall(plan_, kind);
    wall.m_thickness = 0.3;
    wall.m_delta = 0.15;
    CObjectEditSheet* sheet = FindObjectEditSheet(&wall);
    ASSERT_NE(sheet, nullptr) << kind;
    // The sheet works on the settings, not on the wall: StoreDefaults copies the wall's values
    // there before the run, and LoadDefaults below fetches the edited ones back.
    wall.StoreDefaults();
    ScriptModalDialog([](HWND window) {
      auto* shown = dynamic_cast<CWallSettingsSheet*>(CWnd::FromHandlePermanent(window));
      ASSERT_NE(shown, nullptr);
      Set(shown->m_general, IDC_WALL_THICKNESS, "0.4");
      shown->PressButton(PSBTN_OK);
    });
    ASSERT_EQ(sheet->Run(plan_, &wall), IDOK) << kind;
    wall.LoadDefaults();
    EXPECT_EQ(wall.m_thickness, 0.4) << kind;
    // The stored 0.15 was half of 0.3, so the alignment opens as middle and a thickness of 0.4
    // gives a delta of 0.2.
    EXPECT_EQ(wall.m_delta, 0.2) << kind;
  }
  CWall::Register(false);
  UnregisterArchitectureEditSheets();
}

namespace {

constexpr UINT kWallSettingsSheetTestObjEdit = 13470;

// Fixture for edits that start from selected walls in a plan and run through the command itself,
// with both the wall kind and the edit sheets registered.
class WallObjectEdit : public orv::testing::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    CWall::Register(true);
    RegisterArchitectureEditSheets();
    g_objectSettings->m_wall.m_delta = 0.1;
  }
  void TearDown() override {
    // The base fixture is taken down while the sheets and the wall kind are still registered, in
    // the same order as in WallSheet.
    CommandsTest::TearDown();
    UnregisterArchitectureEditSheets();
    CWall::Register(false);
  }
  CWall* AddWall(Point2D a, Point2D b, double delta) {
    auto* wall = new CWall(plan_, KIND_WALL);
    wall->SetNodeXY(0, a.x, a.y);
    wall->SetNodeXY(1, b.x, b.y);
    wall->AssignHandle();
    wall->NormalizeDirection();
    wall->AddToWindow(plan_, 0);
    // Thickness and delta are set after the wall has joined the window, so its extent has to be
    // recomputed from them.
    wall->m_thickness = 0.2;
    wall->m_delta = delta;
    wall->RecomputeExtent();
    return wall;
  }
};

}  // namespace

TEST_F(WallObjectEdit, TwoSelectedWallsTakeTheEditKeepingEachItsOwnAlignment) {
  CWall* centred = AddWall({0, 0}, {4, 0}, 0.1);
  CWall* flush = AddWall({0, 3}, {4, 3}, 0);
  centred->Select();
  flush->Select();
  // The script has to be waiting before the command starts, as the command opens the sheet and
  // blocks on it.
  ScriptModalDialog([](HWND window) {
    char caption[64] = {};
    ::GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Duvar Ayarları");
    auto* sheet = dynamic_cast<CWallSettingsSheet*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(sheet, nullptr);
    sheet->SetActivePage(&sheet->m_general);
    PumpUntilIdle();
    ::SetDlgItemTextA(sheet->m_general.m_hWnd, IDC_WALL_THICKNESS, "0.3");
    ::SetDlgItemTextA(sheet->m_general.m_hWnd, IDC_WALL_HEIGHT, "3");
    PumpUntilIdle();
    sheet->PressButton(PSBTN_OK);
  });
  frame_->StartCommand(plan_, kWallSettingsSheetTestObjEdit);
  PumpUntilIdle();
  EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
  // One sheet edits both walls, yet each keeps its alignment: the centred wall goes from 0.1 of
  // 0.2 to 0.15 of 0.3, while the flush one stays at zero.
  EXPECT_NEAR(centred->m_thickness, 0.3, 1e-12);
  EXPECT_NEAR(centred->m_delta, 0.15, 1e-12);
  EXPECT_NEAR(flush->m_thickness, 0.3, 1e-12);
  EXPECT_NEAR(flush->m_delta, 0.0, 1e-12);
  EXPECT_EQ(flush->m_height, 3.0);
}
