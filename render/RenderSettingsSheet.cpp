// The sheet "Render" in front of every rendering: the camera, light and picture size, the ray tracer's effects, and
// the OpenGL display settings, on the global render settings.
#include "render/RenderSettingsSheet.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/SettingsRanges.h"
#include "model/Story.h"
#include "render/Light.h"
#include "render/OpenGLSettingsDlg.h"
#include "render/RenderFrame.h"
#include "resources/render.h"
#include "shell/DrawingWnd.h"
#include "ui/DialogItems.h"
#include "ui/OrvFileDlg.h"
#include "ui/ParamValueCheck.h"

namespace {

// The page the sheet opens on next time.
int g_renderSheetPage = 0;

std::string ResString(UINT id) {
  char text[RES_STRING_SIZE];
  return CopyResString(text, sizeof text, id);
}

void Check(HWND page, int item, bool on) { ::CheckDlgButton(page, item, on ? BST_CHECKED : BST_UNCHECKED); }

// Yields exactly 0 or 1 for the BYTE settings; the third state of a three-state box would also
// count as 0.
BYTE Checked(HWND page, int item) { return ::IsDlgButtonChecked(page, item) == BST_CHECKED ? 1 : 0; }

}  // namespace

std::string CameraViewTitle(bool perspective, const CLight& camera, const char* storeyName) {
  // A storey name too long for the title is cut.
  std::string text = ResString(perspective ? IDS_PERSPECTIVE_TITLE : IDS_RENDER_TITLE);
  text += ", ";
  text += ResString(IDS_RENDER_CAMERA);
  text += ' ';
  text += std::to_string(camera.m_number);
  text += ", ";
  text += storeyName ? storeyName : "";
  // The bound counts bytes and leaves one for the terminator: 300 bytes are cut to 255, which with
  // the terminator just fill the 256-byte title buffer that the general page's OnOK copies into. A
  // shorter title keeps its length, since the smaller size is taken.
  text.resize(std::min(text.size(), RENDER_TITLE_SIZE - 1));
  return text;
}

void AimAtCameraView(CRenderSettings& settings, const CLight& camera, double baseElevation) {
  settings.m_cameraX = camera.m_position.x;
  settings.m_cameraY = camera.m_position.y;
  // The camera's height counts from its storey's floor, the eye's from level 0: a camera at 1.5 in
  // a storey at 3.0 puts the eye at 4.5. x and y need no shift.
  settings.m_cameraZ = camera.m_position.z + baseElevation;
  settings.m_angleAboutY = camera.m_leanAngle;
  settings.m_angleAboutX = camera.m_upwardLookAngle;
  // The two angles have their zero directions a quarter turn apart: a plan angle of 90 becomes 0.
  // The result is not wrapped, so a plan angle of 0 gives -90.
  settings.m_angleAboutZ = camera.m_planAngle - 90;
}

// The general page

CRenderGeneralPage::CRenderGeneralPage(CRenderSettingsSheet* sheet)
    : COrvPropertyPage(IDD_RENDER_GENERAL), m_sheet(sheet) {}

BOOL CRenderGeneralPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  m_width.SubclassWithChars(this, IDC_RENDER_WIDTH, "0123456789");
  m_height.SubclassWithChars(this, IDC_RENDER_HEIGHT, "0123456789");
  m_sunAzimuth.SubclassWithChars(this, IDC_RENDER_SUN_AZIMUTH, "0123456789.-");
  m_sunElevation.SubclassWithChars(this, IDC_RENDER_SUN_ELEVATION, "0123456789.-");
  // Without global settings the fields and the camera list stay empty, and OnOK writes nothing
  // either.
  if (!g_objectSettings) return TRUE;
  CRenderSettings& s = g_objectSettings->m_render;
  ::SetDlgItemInt(m_hWnd, IDC_RENDER_WIDTH, static_cast<UINT>(s.m_imageWidth), TRUE);
  ::SetDlgItemInt(m_hWnd, IDC_RENDER_HEIGHT, static_cast<UINT>(s.m_imageHeight), TRUE);
  SetDlgItemDouble(this, IDC_RENDER_SUN_AZIMUTH, s.m_sunAzimuth);
  SetDlgItemDouble(this, IDC_RENDER_SUN_ELEVATION, s.m_sunElevation);
  Check(m_hWnd, IDC_RENDER_NIGHT, s.m_night != 0);
  Check(m_hWnd, IDC_RENDER_SELECTED_ONLY, s.m_selectedOnly != 0);

  // The list box and m_cameras are filled side by side, so row n of the list is m_cameras[n].
  // ShowCameraPosition and OnOK index the vector with the list's selection, so a sorting list box,
  // or an entry added to just one of the two, would pick the wrong camera.
  m_cameras.clear();
  HWND list = ::GetDlgItem(m_hWnd, IDC_RENDER_CAMERAS);
  if (CProject* project = GetOpenProject()) {
    for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
      CStory* storey = project->GetStory(i);
      CDrawingWnd* plan = storey ? storey->GetWindow() : nullptr;
      // Cameras are found through the storey's plan window, so a storey without one adds none.
      if (!plan) continue;
      ForEach<CDrawObject>(plan->GetObjectTable(), [&](CDrawObject* object) {
        // Kind and subtype single out the cameras; the cast below then confirms the class before
        // the object is kept as a CLight.
        if (!object || object->GetKind() != KIND_LS || object->GetSubtype() != LIGHT_SUBTYPE_CAMERA) return;
        auto* camera = dynamic_cast<CLight*>(object);
        if (!camera) return;
        m_cameras.push_back({camera, storey});
        char text[RES_STRING_SIZE];
        std::snprintf(text, sizeof text, "%d - %s", camera->m_number, storey->m_name);
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      });
    }
  }
  // A rendering needs a camera, while a settings-only sheet may open with an empty list. The page
  // does not close the sheet itself: it sets a flag that the sheet's OnInitDialog tests after its
  // base class has run.
  if (m_cameras.empty() && !m_sheet->IsSettingsOnly()) {
    ShowMessageById(IDS_NO_CAMERA, MB_OK | MB_ICONEXCLAMATION);
    m_sheet->m_endWithCancel = 1;
    return TRUE;
  }
  // The stored index may not suit the cameras now listed: with three cameras 0 to 2 are kept, and
  // -1 or 3 become 0. This changes the global settings at once, not only on OK. With an empty list
  // the index becomes 0 and nothing gets selected.
  if (s.m_cameraIndex < 0 || s.m_cameraIndex >= static_cast<int32_t>(m_cameras.size())) s.m_cameraIndex = 0;
  ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(s.m_cameraIndex), 0);
  // Selecting a row by message sends no LBN_SELCHANGE, so the labels have to be filled here for
  // the first selection.
  ShowCameraPosition();
  // The perspective view has its light controls disabled, but OnOK still reads them and so writes
  // back the values they show.
  if (m_sheet->GetMode() == RENDER_MODE_PERSPECTIVE)
    for (int item : {IDC_RENDER_NIGHT, IDC_RENDER_SUN_AZIMUTH, IDC_RENDER_SUN_ELEVATION}) EnableDlgItem(this, item, 0);
  return TRUE;
}

void CRenderGeneralPage::ShowCameraPosition() {
  // LB_GETCURSEL gives -1 when nothing is selected; the labels then stay as they are.
  const LRESULT selected = ::SendDlgItemMessageA(m_hWnd, IDC_RENDER_CAMERAS, LB_GETCURSEL, 0, 0);
  if (selected < 0 || selected >= static_cast<LRESULT>(m_cameras.size())) return;
  const CLight* camera = m_cameras[static_cast<size_t>(selected)].camera;
  // The height shown is the camera's own, above its storey's floor, without the elevation that
  // AimAtCameraView adds.
  const struct {
    int item;
    double value;
  } shown[] = {{IDC_RENDER_CAMERA_X, camera->m_position.x},
               {IDC_RENDER_CAMERA_Y, camera->m_position.y},
               {IDC_RENDER_CAMERA_Z, camera->m_position.z}};
  for (const auto& s : shown) {
    // Three decimals, untrimmed, with a point whatever the locale.
    char text[64] = {};
    // to_chars writes no terminator, so one byte is held back for it. If a huge number does not
    // fit, the returned pointer is the end of the given range, and the terminator still lands
    // inside the buffer.
    const auto result = std::to_chars(text, text + sizeof text - 1, s.value, std::chars_format::fixed, 3);
    *result.ptr = '\0';
    SetDlgItemString(this, s.item, text);
  }
}

BOOL CRenderGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_RENDER_CAMERAS && HIWORD(wParam) == LBN_SELCHANGE) ShowCameraPosition();
  return COrvPropertyPage::OnCommand(wParam, lParam);
}

BOOL CRenderGeneralPage::OnKillActive() {
  // The renderers allocate the whole picture: its sides are held to what they can use, as a settings file's are. An
  // empty side reads as 0, the renderers' smallest.
  const NumberRangeField sides[] = {{IDC_RENDER_WIDTH, RENDER_WIDTH_RANGE.least, RENDER_WIDTH_RANGE.most, true},
                                    {IDC_RENDER_HEIGHT, RENDER_HEIGHT_RANGE.least, RENDER_HEIGHT_RANGE.most, true}};
  // A side out of range returns FALSE before the base class is asked, which keeps this page active
  // so that the number can be corrected.
  return CheckNumberRanges(this, sides) && COrvPropertyPage::OnKillActive();
}

void CRenderGeneralPage::OnOK() {
  // A page's window may not exist yet if its tab was never shown. There are no controls to read
  // then, and the settings must keep their values.
  if (!g_objectSettings || !m_hWnd) return;
  CRenderSettings& s = g_objectSettings->m_render;
  const LRESULT selected = ::SendDlgItemMessageA(m_hWnd, IDC_RENDER_CAMERAS, LB_GETCURSEL, 0, 0);
  const bool valid = selected >= 0 && selected < static_cast<LRESULT>(m_cameras.size());
  // Without a usable camera nothing is stored, not even the sun or the picture size. Only a
  // settings-only sheet goes on, and it leaves the camera index, the title and the view untouched.
  if (!valid && !m_sheet->IsSettingsOnly()) return;
  if (!m_sheet->IsSettingsOnly()) {
    const CameraEntry& entry = m_cameras[static_cast<size_t>(selected)];
    const CLight* camera = entry.camera;
    s.m_cameraIndex = static_cast<int32_t>(selected);
    if (char* title = m_sheet->GetTitleBuffer()) {
      const std::string text =
          CameraViewTitle(m_sheet->GetMode() == RENDER_MODE_PERSPECTIVE, *camera, entry.storey->m_name);
      // The added 1 copies the terminator. CameraViewTitle returns at most RENDER_TITLE_SIZE - 1
      // bytes, so a buffer of the promised size holds it all.
      std::memcpy(title, text.c_str(), text.size() + 1);
    }
    m_sheet->m_chosenCamera = entry.camera;
    AimAtCameraView(s, *camera, entry.storey->m_elevation);
  }
  GetDlgItemDouble(this, IDC_RENDER_SUN_AZIMUTH, s.m_sunAzimuth, 0);
  GetDlgItemDouble(this, IDC_RENDER_SUN_ELEVATION, s.m_sunElevation, 0);
  s.m_imageWidth = GetDlgItemIntOr(this, IDC_RENDER_WIDTH, 0);
  s.m_imageHeight = GetDlgItemIntOr(this, IDC_RENDER_HEIGHT, 0);
  s.m_night = Checked(m_hWnd, IDC_RENDER_NIGHT);
  s.m_selectedOnly = Checked(m_hWnd, IDC_RENDER_SELECTED_ONLY);
}

// The ray-trace page

CRaytracePage::CRaytracePage(CRenderSettingsSheet* sheet) : COrvPropertyPage(IDD_RENDER_RAYTRACE), m_sheet(sheet) {}

BOOL CRaytracePage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  m_fogStart.SubclassWithChars(this, IDC_RENDER_FOG_START, "0123456789.");
  m_fogEnd.SubclassWithChars(this, IDC_RENDER_FOG_END, "0123456789.");
  m_fogColor.Attach(this, IDC_RENDER_FOG_COLOR);
  m_groundTexture.Attach(this, IDC_RENDER_GROUND_TEXTURE);
  m_sky.SubclassDlgItem(IDC_RENDER_SKY_PREVIEW, this);
  if (!g_objectSettings) return TRUE;
  const CRenderSettings& s = g_objectSettings->m_render;
  m_fogColor.SetColorIndex(s.m_fogColor);
  m_groundTexture.SetTexture(s.m_groundTexture);
  m_sky.SetFile(s.m_skyBitmapPath);
  SetDlgItemDouble(this, IDC_RENDER_FOG_START, s.m_fogMin);
  SetDlgItemDouble(this, IDC_RENDER_FOG_END, s.m_fogMax);
  SetDlgItemDouble(this, IDC_RENDER_BRIGHTNESS, s.m_brightness);
  SetDlgItemDouble(this, IDC_RENDER_GROUND_LEVEL, s.m_groundLevel);
  Check(m_hWnd, IDC_RENDER_SHADOWS, s.m_shadows != 0);
  Check(m_hWnd, IDC_RENDER_APPROXIMATE_SHADOWS, s.m_approximateShadows != 0);
  Check(m_hWnd, IDC_RENDER_ANTI_ALIAS, s.m_antiAlias != 0);
  Check(m_hWnd, IDC_RENDER_FAST, s.m_fastRender != 0);
  Check(m_hWnd, IDC_RENDER_FOG, s.m_fog != 0);
  // Both buttons are set from the one flag, so exactly one of them is checked; CheckDlgButton does
  // not clear the other by itself.
  Check(m_hWnd, IDC_RENDER_SKY_BITMAP, s.m_skyIsBitmap != 0);
  Check(m_hWnd, IDC_RENDER_SKY_PLAIN, s.m_skyIsBitmap == 0);
  // This reads the check boxes, not the settings, so it must follow the checks above. It must also
  // come before the perspective block below, as it could otherwise enable again what that block
  // disables.
  EnableDependents();
  // The perspective wire view has no shadows, fog or sky.
  if (m_sheet->GetMode() == RENDER_MODE_PERSPECTIVE)
    for (int item : {IDC_RENDER_SHADOWS, IDC_RENDER_APPROXIMATE_SHADOWS, IDC_RENDER_ANTI_ALIAS, IDC_RENDER_FAST,
                     IDC_RENDER_FOG, IDC_RENDER_FOG_START, IDC_RENDER_FOG_END, IDC_RENDER_FOG_COLOR,
                     IDC_RENDER_SKY_PLAIN, IDC_RENDER_SKY_BITMAP, IDC_RENDER_SKY_CHOOSE, IDC_RENDER_SKY_PREVIEW})
      EnableDlgItem(this, item, 0);
  return TRUE;
}

void CRaytracePage::EnableDependents() {
  // Disabling a box does not clear it: OnOK stores the tick for approximate shadows even while
  // shadows are off.
  EnableDlgItem(this, IDC_RENDER_APPROXIMATE_SHADOWS, Checked(m_hWnd, IDC_RENDER_SHADOWS));
  const BYTE fog = Checked(m_hWnd, IDC_RENDER_FOG);
  EnableDlgItem(this, IDC_RENDER_FOG_START, fog);
  EnableDlgItem(this, IDC_RENDER_FOG_END, fog);
}

void CRaytracePage::ChooseSky() {
  if (!g_objectSettings) return;
  CRenderSettings& s = g_objectSettings->m_render;
  // Both strings must live until DoModal returns, because lpstrTitle only points into the title.
  const std::string filter = ResString(IDS_BMP_FILE_FILTER);
  const std::string title = ResString(IDS_LOAD_BITMAP_TITLE);
  COrvFileDlg dialog(TRUE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter.c_str(), this);
  dialog.m_ofn.lpstrTitle = title.c_str();
  if (dialog.DoModal() == IDOK) {
    const std::string path = static_cast<LPCTSTR>(dialog.GetPathName());
    // The chosen path goes straight into the global settings, cut to the field's size; OnOK does
    // not handle it. After a cancelled dialog the old path stays and the preview is set to it
    // again.
    std::snprintf(s.m_skyBitmapPath, sizeof s.m_skyBitmapPath, "%s", path.c_str());
  }
  m_sky.SetFile(s.m_skyBitmapPath);
}

BOOL CRaytracePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const UINT id = LOWORD(wParam);
    if (id == IDC_RENDER_SHADOWS || id == IDC_RENDER_FOG) {
      // The base class handles the click first, so EnableDependents sees the state that is left
      // after it.
      const BOOL result = COrvPropertyPage::OnCommand(wParam, lParam);
      EnableDependents();
      return result;
    }
    if (id == IDC_RENDER_SKY_CHOOSE) {
      ChooseSky();
      return TRUE;
    }
  }
  return COrvPropertyPage::OnCommand(wParam, lParam);
}

void CRaytracePage::OnOK() {
  if (!g_objectSettings || !m_hWnd) return;
  CRenderSettings& s = g_objectSettings->m_render;
  GetDlgItemDouble(this, IDC_RENDER_FOG_START, s.m_fogMin, 0);
  GetDlgItemDouble(this, IDC_RENDER_FOG_END, s.m_fogMax, 0);
  GetDlgItemDouble(this, IDC_RENDER_BRIGHTNESS, s.m_brightness, 0);
  GetDlgItemDouble(this, IDC_RENDER_GROUND_LEVEL, s.m_groundLevel, 0);
  s.m_shadows = Checked(m_hWnd, IDC_RENDER_SHADOWS);
  // The button for the plain sky needs no reading: whenever the bitmap button is not checked, the
  // flag becomes 0.
  s.m_skyIsBitmap = Checked(m_hWnd, IDC_RENDER_SKY_BITMAP);
  s.m_approximateShadows = Checked(m_hWnd, IDC_RENDER_APPROXIMATE_SHADOWS);
  s.m_antiAlias = Checked(m_hWnd, IDC_RENDER_ANTI_ALIAS);
  s.m_fastRender = Checked(m_hWnd, IDC_RENDER_FAST);
  s.m_fog = Checked(m_hWnd, IDC_RENDER_FOG);
  s.m_fogColor = m_fogColor.GetColorIndex();
  // The record keeps 31 characters of the name; a longer one would not name the same file anyway.
  std::snprintf(s.m_groundTexture, sizeof s.m_groundTexture, "%s", m_groundTexture.GetTextureName().c_str());
}

// The OpenGL page

COpenGLPage::COpenGLPage() : COrvPropertyPage(IDD_RENDER_OPENGL) {}

BOOL COpenGLPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_RENDER_OPENGL_SETTINGS && HIWORD(wParam) == BN_CLICKED) {
    COpenGLSettingsDlg dialog(this);
    DoModalRefocus(dialog);
    return TRUE;
  }
  return COrvPropertyPage::OnCommand(wParam, lParam);
}

// The sheet

CRenderSettingsSheet::CRenderSettingsSheet(CWnd* parent, int32_t mode, char* title, bool settingsOnly)
    : CBaseSheet(IDS_RENDER_SHEET, &g_renderSheetPage, parent),
      m_general(this),
      m_raytrace(this),
      m_mode(mode),
      m_title(title),
      m_settingsOnly(settingsOnly ? 1 : 0) {
  // The pages are members declared before m_mode and m_title, so their constructors run while
  // those are still unset and may only keep the sheet's pointer. The order of the calls is the
  // order of the tabs.
  AddPage(&m_general);
  AddPage(&m_raytrace);
  AddPage(&m_openGL);
}

CRenderSettingsSheet::~CRenderSettingsSheet() = default;

BOOL CRenderSettingsSheet::OnInitDialog() {
  const BOOL result = CBaseSheet::OnInitDialog();
  // The flag can only be tested after the base class's OnInitDialog, during which a page may have
  // set it.
  if (m_endWithCancel) {
    EndDialog(IDCANCEL);
    return result;
  }
  if (!m_settingsOnly) AddButton(IDOK, IDC_RENDER_NOW, IDS_RENDER_BUTTON, BS_PUSHBUTTON);
  return result;
}

BOOL CRenderSettingsSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_RENDER_NOW && HIWORD(wParam) == BN_CLICKED) {
    // This button bypasses the normal OK, so the pages have to store their values here. Pages
    // without a window are passed over and their settings stay. The OpenGL page has no OnOK of its
    // own to call.
    if (m_general.m_hWnd) m_general.OnOK();
    if (m_raytrace.m_hWnd) m_raytrace.OnOK();
    // The button's own id becomes the result of DoModal, which lets the caller tell it from a
    // plain OK.
    EndDialog(IDC_RENDER_NOW);
    return TRUE;
  }
  return CBaseSheet::OnCommand(wParam, lParam);
}
