// "Işık Kaynağı Ayarları" and "Kamera Ayarları": the caption and the fields each subtype shows, what OK takes, the
// upward look refused beyond straight up or down, Cancel, and an object edited through its record.
#include "render/LightSettingsDlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "commands/ObjectEditSheets.h"
#include "model/ObjectSettings.h"
#include "platform/testing/ModalScript.h"
#include "render/Light.h"
#include "render/RenderLayerServices.h"
#include "resources/render.h"
#include "tests/drafting/DialogItems.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::Checked;
using orv::testing::ItemText;
using orv::testing::Press;
using orv::testing::ScriptModalDialog;
using orv::testing::TypeInto;

// Runs the light and camera settings dialogs modally and answers them from scripts. DoModal
// returns only once the dialog is closed, so each test queues its script first; the script reads
// the controls, types into them and presses OK or Cancel, and the values it caught in locals are
// checked afterwards. What OK takes lands in the shared settings records, one for the three light
// subtypes and another for the camera. A record keeps its values from one dialog to the next
// within a test, so the tests set the fields they depend on, or count on what an earlier dialog
// left.
std::string Caption(HWND dialog) {
  char text[256] = {};
  ::GetWindowTextA(dialog, text, sizeof text);
  return text;
}

// A control missing from the template counts as disabled, so a missing item is reported when it is
// expected to be enabled but not when it is expected to be disabled.
bool Enabled(HWND dialog, int item) {
  HWND control = ::GetDlgItem(dialog, item);
  return control && ::IsWindowEnabled(control);
}

class LightSettingsDlg : public orv::testing::DraftingTest {
 protected:
  // Point, directed and spot lights share one template, so the dialog also needs the subtype
  // itself to choose its caption and fields.
  static UINT TemplateOf(int32_t subtype) {
    return subtype == LIGHT_SUBTYPE_CAMERA ? IDD_CAMERA_SETTINGS : IDD_LIGHT_SETTINGS;
  }
};

// The caption each subtype gets and the fields it may edit.
TEST_F(LightSettingsDlg, TheCaptionAndTheEnabledFieldsFollowTheSubtype) {
  const struct {
    int32_t subtype;
    const char* caption;
    std::vector<int> enabled;
    std::vector<int> disabled;
  } cases[] = {
      {LIGHT_SUBTYPE_POINT,
       "Noktasal Işık Kaynağı Ayarları",
       {IDC_LIGHT_INTENSITY, IDC_LIGHT_COLOR, IDC_LIGHT_HEIGHT, IDC_LIGHT_NUMBER},
       {IDC_LIGHT_ATTENUATION, IDC_LIGHT_CONE, IDC_LIGHT_DIRECTION, IDC_LIGHT_UPWARD_LOOK}},
      {LIGHT_SUBTYPE_DIRECTED,
       "Yönlendirilmiş Işık Kaynağı Ayarları",
       {IDC_LIGHT_INTENSITY, IDC_LIGHT_ATTENUATION, IDC_LIGHT_DIRECTION, IDC_LIGHT_UPWARD_LOOK},
       {IDC_LIGHT_CONE}},
      {LIGHT_SUBTYPE_SPOT,
       "Spot Işık Kaynağı Ayarları",
       {IDC_LIGHT_INTENSITY, IDC_LIGHT_ATTENUATION, IDC_LIGHT_CONE, IDC_LIGHT_DIRECTION, IDC_LIGHT_UPWARD_LOOK},
       {}},
      {LIGHT_SUBTYPE_CAMERA,
       "Kamera Ayarları",
       {IDC_LIGHT_LEAN, IDC_LIGHT_DIRECTION, IDC_LIGHT_UPWARD_LOOK, IDC_LIGHT_HEIGHT, IDC_LIGHT_NUMBER},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subtype);
    std::string caption;
    std::vector<int> wrong;
    bool leanShown = false;
    // The script captures by reference and runs inside DoModal, while these locals are still
    // alive.
    ScriptModalDialog([&](HWND dialog) {
      caption = Caption(dialog);
      for (int item : c.enabled)
        if (!Enabled(dialog, item)) wrong.push_back(item);
      // A wrongly enabled item is noted with a minus sign, so the failure message tells the two
      // kinds of mistake apart.
      for (int item : c.disabled)
        if (Enabled(dialog, item)) wrong.push_back(-item);
      // IsWindowVisible is false for a null handle too, so this holds whether the light template
      // hides the lean field or lacks it.
      leanShown = ::IsWindowVisible(::GetDlgItem(dialog, IDC_LIGHT_LEAN)) != FALSE;
      Press(dialog, IDCANCEL);
    });
    CLightSettingsDlg dialog(nullptr, TemplateOf(c.subtype), c.subtype, nullptr, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, c.caption);
    // The message is streamed only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    // Only cameras lean.
    EXPECT_EQ(leanShown, c.subtype == LIGHT_SUBTYPE_CAMERA);
  }
}

// An upward look beyond ±90 is refused in either dialog; the limits themselves are taken.
TEST_F(LightSettingsDlg, AnUpwardLookBeyondNinetyKeepsThePreviousValue) {
  // The number stored after OK: a refused "95" leaves the 12 set beforehand, while "-90" and "90"
  // are themselves stored.
  const struct {
    int32_t subtype;
    const char* typed;
    double stored;
  } cases[] = {
      {LIGHT_SUBTYPE_SPOT, "95", 12},   {LIGHT_SUBTYPE_SPOT, "-90", -90}, {LIGHT_SUBTYPE_SPOT, "90", 90},
      {LIGHT_SUBTYPE_CAMERA, "95", 12}, {LIGHT_SUBTYPE_CAMERA, "-95", 12}, {LIGHT_SUBTYPE_CAMERA, "-90", -90},
      {LIGHT_SUBTYPE_CAMERA, "90", 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.subtype == LIGHT_SUBTYPE_CAMERA ? " camera" : " spot"));
    CLightSettings& record = CLight::SettingsOf(c.subtype);
    // Set again for every case, since the record outlives the dialog: after the "-90" case it
    // would otherwise start the next one at -90.
    record.m_upwardLookAngle = 12;
    ScriptModalDialog([&](HWND dialog) {
      TypeInto(dialog, IDC_LIGHT_UPWARD_LOOK, c.typed);
      Press(dialog, IDOK);
    });
    CLightSettingsDlg dialog(nullptr, TemplateOf(c.subtype), c.subtype, nullptr, nullptr);
    // A refused angle does not keep the dialog open: OK still closes it and only that field keeps
    // its old value.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(record.m_upwardLookAngle, c.stored);
  }
}

TEST_F(LightSettingsDlg, OkTakesTheSubtypesFieldsAndCancelNothing) {
  CLightSettings& lights = g_objectSettings->m_light1;
  std::string intensity, height, number;
  bool day = true;
  ScriptModalDialog([&](HWND dialog) {
    // The texts are read before anything is typed, so they show what the dialog loaded from the
    // record.
    intensity = ItemText(dialog, IDC_LIGHT_INTENSITY);
    height = ItemText(dialog, IDC_LIGHT_HEIGHT);
    number = ItemText(dialog, IDC_LIGHT_NUMBER);
    day = Checked(dialog, IDC_LIGHT_ACTIVE_BY_DAY);
    TypeInto(dialog, IDC_LIGHT_INTENSITY, "3.5");
    TypeInto(dialog, IDC_LIGHT_CONE, "30");
    TypeInto(dialog, IDC_LIGHT_ATTENUATION, "");
    TypeInto(dialog, IDC_LIGHT_HEIGHT, "-1.25");
    TypeInto(dialog, IDC_LIGHT_NUMBER, "12");
    TypeInto(dialog, IDC_LIGHT_DIRECTION, "-45");
    // A press toggles the box: it starts clear, as day shows, and ends as 1 in the record.
    Press(dialog, IDC_LIGHT_ACTIVE_BY_DAY);
    // The cast relies on the dialog having attached a CColorButton to this control; for a handle
    // with no attached object FromHandle would return a plain temporary CWnd.
    static_cast<CColorButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_LIGHT_COLOR)))->SetColorIndex(3);
    Press(dialog, IDOK);
  });
  // The spot subtype is used because its intensity, attenuation, cone and direction fields are all
  // enabled.
  CLightSettingsDlg dialog(nullptr, IDD_LIGHT_SETTINGS, LIGHT_SUBTYPE_SPOT, nullptr, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(intensity, "7");
  EXPECT_EQ(height, "2.5");
  EXPECT_EQ(number, "1");
  EXPECT_FALSE(day);
  EXPECT_EQ(lights.m_intensity, 3.5);
  EXPECT_EQ(lights.m_coneOpening, 30);
  EXPECT_EQ(lights.m_attenuation, 0);  // an empty field reads as 0
  EXPECT_EQ(lights.m_height, -1.25);
  EXPECT_EQ(lights.m_number, 12);
  EXPECT_EQ(lights.m_direction, -45);
  EXPECT_EQ(lights.m_activeByDay, 1);
  EXPECT_EQ(lights.m_lightColor, 3);
  EXPECT_EQ(g_objectSettings->m_light2.m_number, 1);  // the camera record is not touched

  // A point light takes neither the cone nor the direction.
  ScriptModalDialog([&](HWND dialog) {
    TypeInto(dialog, IDC_LIGHT_INTENSITY, "9");
    Press(dialog, IDCANCEL);
  });
  CLightSettingsDlg cancelled(nullptr, IDD_LIGHT_SETTINGS, LIGHT_SUBTYPE_POINT, nullptr, nullptr);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  // Still the 3.5 taken by the OK above: the 9 typed before Cancel went nowhere.
  EXPECT_EQ(lights.m_intensity, 3.5);
}

// A direction aimed with two clicks holds all a double's decimals: the field shows three of them, as the other
// angle and length fields of the program do, and the direction keeps all of them unless the person types over it.
TEST_F(LightSettingsDlg, TheDirectionShowsThreeDecimalsAndKeepsItsOwnUntilTypedOver) {
  const double aimed = std::atan2(2.0, 3.0) * 180 / std::numbers::pi;  // 33.690067525979785
  const struct {
    int32_t subtype;
    const char* typed;  // null: OK without typing
    std::string shown;
    double stored;
  } cases[] = {
      {LIGHT_SUBTYPE_CAMERA, nullptr, "33.69", aimed},
      {LIGHT_SUBTYPE_CAMERA, "33.5", "33.69", 33.5},
      {LIGHT_SUBTYPE_SPOT, nullptr, "33.69", aimed},
      {LIGHT_SUBTYPE_DIRECTED, "-12.25", "33.69", -12.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.subtype) + (c.typed ? std::string(" typed ") + c.typed : " not typed"));
    CLightSettings& record = CLight::SettingsOf(c.subtype);
    record.m_direction = aimed;
    std::string shown;
    ScriptModalDialog([&](HWND dialog) {
      // Read before typing, so even the cases that type a new direction check how the aimed one is
      // shown.
      shown = ItemText(dialog, IDC_LIGHT_DIRECTION);
      if (c.typed) TypeInto(dialog, IDC_LIGHT_DIRECTION, c.typed);
      Press(dialog, IDOK);
    });
    CLightSettingsDlg dialog(nullptr, TemplateOf(c.subtype), c.subtype, nullptr, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, c.shown);
    // Compared exactly: if OK read the untouched field back, the record would hold 33.69 instead
    // of 33.690067525979785.
    EXPECT_EQ(record.m_direction, c.stored);
  }
  // A whole direction shows no decimals.
  CLight::SettingsOf(LIGHT_SUBTYPE_CAMERA).m_direction = 90;
  std::string whole;
  ScriptModalDialog([&](HWND dialog) {
    whole = ItemText(dialog, IDC_LIGHT_DIRECTION);
    Press(dialog, IDCANCEL);
  });
  CLightSettingsDlg camera(nullptr, IDD_CAMERA_SETTINGS, LIGHT_SUBTYPE_CAMERA, nullptr, nullptr);
  camera.DoModal();
  EXPECT_EQ(whole, "90");
}

// The object edit command fills the record from the object, runs the camera dialog and gives the record back.
TEST_F(LightSettingsDlg, ACameraIsEditedThroughItsRecord) {
  RegisterRenderServices(true);
  // The camera is a local and is not added to the plan's object table; the sheet is found from the
  // object alone.
  CLight camera(window.get(), LIGHT_SUBTYPE_CAMERA);
  camera.m_leanAngle = 4;
  camera.m_number = 7;
  CObjectEditSheet* sheet = FindObjectEditSheet(&camera);
  ASSERT_NE(sheet, nullptr);
  std::string lean, number;
  ScriptModalDialog([&](HWND dialog) {
    lean = ItemText(dialog, IDC_LIGHT_LEAN);
    number = ItemText(dialog, IDC_LIGHT_NUMBER);
    EXPECT_EQ(Caption(dialog), "Kamera Ayarları");
    TypeInto(dialog, IDC_LIGHT_LEAN, "-6");
    Press(dialog, IDOK);
  });
  // StoreDefaults copies the camera's lean 4 and number 7 into the camera record, the dialog
  // changes the record, and LoadDefaults copies it back. Without the first call the dialog would
  // show the record's old values; without the last the typed -6 would not reach the camera.
  camera.StoreDefaults();
  EXPECT_EQ(sheet->Run(nullptr, &camera), IDOK);
  camera.LoadDefaults();
  RegisterRenderServices(false);
  EXPECT_EQ(lean, "4");
  EXPECT_EQ(number, "7");
  EXPECT_EQ(camera.m_leanAngle, -6);
  // Not typed over, so the 7 has to survive the whole trip from object to record to dialog and
  // back.
  EXPECT_EQ(camera.m_number, 7);
}

}  // namespace
