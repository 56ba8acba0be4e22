// "Çatı Ayarları" and "Çatı Yüzeyi Ayarları" driven through their controls: the settings shown in metres and
// centimetres, signed fields, sizes of nothing keeping the old size, and an object edited through the object edit
// command's registration (its values to the settings, the dialog, and back).
#include "architecture/RoofDialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "architecture/ArchitectureEditSheets.h"
#include "architecture/Roof.h"
#include "architecture/RoofPlane.h"
#include "architecture/RoofPlaneDialog.h"
#include "commands/ObjectEditSheets.h"
#include "model/ObjectSettings.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/architecture.h"
#include "tests/drafting/DialogItems.h"

using orv::testing::Checked;
using orv::testing::ItemText;
using orv::testing::Press;
using orv::testing::ScriptModalDialog;
using orv::testing::TypeInto;

namespace {

// Runs the roof and roof plane dialogs modally while a script reads, types and presses in them.
// Each script is registered before the dialog opens, because the modal call returns only once the
// script has pressed OK or Cancel; results are checked after that. The dialogs work on the global
// g_objectSettings, which is created afresh for each test. Object tests go through Edit, which
// passes an object's values into those settings and, after OK, back again.
class RoofDialogs : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_objectSettings = new CObjectSettings;
    RegisterArchitectureEditSheets();
  }
  // Undoes SetUp in reverse. The pointer is cleared after the delete so that it does not dangle
  // once the test is over.
  void TearDown() override {
    UnregisterArchitectureEditSheets();
    delete g_objectSettings;
    g_objectSettings = nullptr;
    WindowTest::TearDown();
  }
  // What the object edit command does around the kind's dialog.
  static INT_PTR Edit(CDrawObject& object) {
    CObjectEditSheet* sheet = FindObjectEditSheet(&object);
    EXPECT_NE(sheet, nullptr);
    // EXPECT_NE does not stop the function, so a missing sheet is turned into a cancel here
    // instead of a null call; the caller's IDOK check then fails as well.
    if (!sheet) return IDCANCEL;
    // Must come before Run: the dialog shows the settings, so without this step it would open with
    // values that are not the object's.
    object.StoreDefaults();
    const INT_PTR result = sheet->Run(nullptr, &object);
    // Only OK reads the settings back into the object.
    if (result == IDOK) object.LoadDefaults();
    return result;
  }
};

}  // namespace

TEST_F(RoofDialogs, TheRoofDialogShowsAndTakesBackItsSettings) {
  CRoofSettings& settings = g_objectSettings->m_roof;
  std::strcpy(settings.m_roofTexture, "kiremit.bmp");
  // No control in the script touches this colour, so 7 must still be there after OK.
  settings.m_gutterColor = 7;
  ScriptModalDialog([&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, IDC_ROOF_ELEVATION), "2.8");
    EXPECT_EQ(ItemText(dialog, IDC_ROOF_THICKNESS), "10");
    EXPECT_EQ(ItemText(dialog, IDC_ROOF_GUTTER_HEIGHT), "10");
    EXPECT_EQ(ItemText(dialog, IDC_ROOF_TEXTURE), "kiremit.bmp");
    EXPECT_TRUE(Checked(dialog, IDC_ROOF_GUTTER));
    TypeInto(dialog, IDC_ROOF_ELEVATION, "-1.5");
    TypeInto(dialog, IDC_ROOF_OFFSET, "-0.25");
    TypeInto(dialog, IDC_ROOF_THICKNESS, "0");  // nothing: the old thickness stays
    TypeInto(dialog, IDC_ROOF_GUTTER_THICKNESS, "12");
    TypeInto(dialog, IDC_ROOF_GUTTER_HEIGHT, "0");
    // The box was found checked above, so one press clears it and m_gutter ends as 0.
    Press(dialog, IDC_ROOF_GUTTER);
    Press(dialog, IDOK);
  });
  CRoofDialog dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(settings.m_elevation, -1.5);
  EXPECT_EQ(settings.m_offset, -0.25);
  // A typed 0 is no valid size, so the 10 shown at the start survives; the gutter height behaves
  // the same way.
  EXPECT_EQ(settings.m_thickness, 10.0);
  EXPECT_EQ(settings.m_gutterThick, 12.0);
  EXPECT_EQ(settings.m_gutterHeight, 10.0);
  EXPECT_EQ(settings.m_gutter, 0);
  EXPECT_EQ(settings.m_gutterColor, 7);
  EXPECT_STREQ(settings.m_roofTexture, "kiremit.bmp");
}

TEST_F(RoofDialogs, TheThicknessFieldTakesNoSign) {
  ScriptModalDialog([&](HWND dialog) {
    TypeInto(dialog, IDC_ROOF_THICKNESS, "-30");
    // The minus is dropped as it is typed, before OK is ever pressed: -30 reads 30.
    EXPECT_EQ(ItemText(dialog, IDC_ROOF_THICKNESS), "30");
    Press(dialog, IDCANCEL);
  });
  CRoofDialog dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Cancel discards the 30 in the field.
  EXPECT_EQ(g_objectSettings->m_roof.m_thickness, 10.0);
}

TEST_F(RoofDialogs, ARoofIsEditedInCentimetresAndKeepsTheRest) {
  CRoof roof(nullptr);
  // The object holds metres while the settings and fields hold centimetres: 0.2 is shown as 20,
  // and a typed 25 returns as 0.25.
  roof.m_thickness = 0.2;
  roof.m_gutterThickness = 0.05;
  roof.m_offset = 0.4;
  ScriptModalDialog([&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, IDC_ROOF_THICKNESS), "20");
    EXPECT_EQ(ItemText(dialog, IDC_ROOF_GUTTER_THICKNESS), "5");
    TypeInto(dialog, IDC_ROOF_THICKNESS, "25");
    Press(dialog, IDOK);
  });
  EXPECT_EQ(Edit(roof), IDOK);
  EXPECT_DOUBLE_EQ(roof.m_thickness, 0.25);
  // Not typed into, yet converted twice on the way, 0.05 to 5 and back, hence the comparison with
  // rounding tolerance. The offset is not converted and must match exactly.
  EXPECT_DOUBLE_EQ(roof.m_gutterThickness, 0.05);
  EXPECT_EQ(roof.m_offset, 0.4);
}

TEST_F(RoofDialogs, TheRoofPlaneDialogEditsAPlane) {
  CRoofPlane plane(nullptr);
  plane.m_thickness = 0.12;
  plane.m_slope = 20;
  plane.m_showReference = 1;
  std::strcpy(plane.m_texture, "cati2.bmp");
  ScriptModalDialog([&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, IDC_ROOF_PLANE_THICKNESS), "12");
    EXPECT_EQ(ItemText(dialog, IDC_ROOF_PLANE_SLOPE), "20");
    EXPECT_EQ(ItemText(dialog, IDC_ROOF_PLANE_TEXTURE), "cati2.bmp");
    // Slope and elevation accept a minus, unlike the thickness.
    TypeInto(dialog, IDC_ROOF_PLANE_SLOPE, "-15");
    TypeInto(dialog, IDC_ROOF_PLANE_ELEVATION, "-0.5");
    TypeInto(dialog, IDC_ROOF_PLANE_THICKNESS, "0");
    // The plane starts with its reference line shown, so this press switches it off.
    Press(dialog, IDC_ROOF_PLANE_SHOW_REFERENCE);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(Edit(plane), IDOK);
  EXPECT_EQ(plane.m_slope, -15.0);
  EXPECT_EQ(plane.m_elevation, -0.5);
  // The 0 typed for the thickness is ignored: the 12 cm taken from the plane come back as 0.12.
  EXPECT_DOUBLE_EQ(plane.m_thickness, 0.12);
  EXPECT_EQ(plane.m_showReference, 0);
  EXPECT_STREQ(plane.m_texture, "cati2.bmp");
}
