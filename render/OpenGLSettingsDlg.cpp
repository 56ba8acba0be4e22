// "OpenGL Görüntüleme Ayarları": how OpenGL windows draw (textures, shading, draw mode), the camera's quick move and
// the depth range, on the global render settings.
#include "render/OpenGLSettingsDlg.h"

#include <algorithm>
#include <cstdio>

#include "model/ObjectSettings.h"
#include "resources/render.h"
#include "shell/OrvApp.h"
#include "ui/DialogItems.h"

namespace {

// A button's place in its array is the value kept in the render settings, so reordering an array
// changes what a stored value selects.
constexpr int kTextureButtons[] = {IDC_OPENGL_TEXTURE_NONE, IDC_OPENGL_TEXTURE_NEAREST, IDC_OPENGL_TEXTURE_LINEAR};
constexpr int kShadingButtons[] = {IDC_OPENGL_FLAT, IDC_OPENGL_SMOOTH};
constexpr int kDrawButtons[] = {IDC_OPENGL_WIREFRAME, IDC_OPENGL_HIDDEN_LINE, IDC_OPENGL_SOLID};

// Checks the button at index value and unchecks the others; a value outside the array leaves the
// whole group unchecked.
template <size_t N>
void CheckOne(HWND dialog, const int (&buttons)[N], int32_t value) {
  for (size_t i = 0; i < N; ++i)
    ::CheckDlgButton(dialog, buttons[i], static_cast<int32_t>(i) == value ? BST_CHECKED : BST_UNCHECKED);
}

// The index of the checked button; the value stays when none is checked.
template <size_t N>
void ReadOne(HWND dialog, const int (&buttons)[N], int32_t& value) {
  for (size_t i = 0; i < N; ++i)
    if (::IsDlgButtonChecked(dialog, buttons[i]) == BST_CHECKED) value = static_cast<int32_t>(i);
}

}  // namespace

// The result is used as a shift count: 3 gives a side of 8 and 12 gives 4096, while a typed 0 is
// raised to 3 and 20 lowered to 12.
int ClampTexturePower(int power) { return std::clamp(power, 3, 12); }

COpenGLSettingsDlg::COpenGLSettingsDlg(CWnd* parent) : CBaseDialog(parent, IDD_OPENGL_SETTINGS) {}

COpenGLSettingsDlg::~COpenGLSettingsDlg() = default;

BOOL COpenGLSettingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_power.SubclassWithChars(this, IDC_OPENGL_TEXTURE_POWER, "0123456789");
  m_near.SubclassWithChars(this, IDC_OPENGL_NEAR, "0123456789.");
  m_far.SubclassWithChars(this, IDC_OPENGL_FAR, "0123456789.");
  // Without global settings the controls are not filled, and OnOK then stores nothing either.
  if (!g_objectSettings) return TRUE;
  const CRenderSettings& s = g_objectSettings->m_render;
  ::SetDlgItemInt(m_hWnd, IDC_OPENGL_TEXTURE_POWER, static_cast<UINT>(s.m_largestTexturePower), TRUE);
  SetDlgItemDouble(this, IDC_OPENGL_NEAR, s.m_openGLNear);
  SetDlgItemDouble(this, IDC_OPENGL_FAR, s.m_openGLFar);
  CheckOne(m_hWnd, kTextureButtons, s.m_openGLTextureMode);
  CheckOne(m_hWnd, kShadingButtons, s.m_openGLShading);
  CheckOne(m_hWnd, kDrawButtons, s.m_openGLDrawMode);
  ::CheckDlgButton(m_hWnd, IDC_OPENGL_QUICK_MOVE, s.m_quickCameraMove ? BST_CHECKED : BST_UNCHECKED);
  // Reads the power back from its edit box, so it has to follow the filling of that box.
  ShowTextureSize();
  return TRUE;
}

// Works from the text in the box, not from the stored setting, so the size follows the typing
// before OK: 11 shows 2048 x 2048.
void COpenGLSettingsDlg::ShowTextureSize() {
  const int size = 1 << ClampTexturePower(GetDlgItemIntOr(this, IDC_OPENGL_TEXTURE_POWER, 0));
  char text[64];
  std::snprintf(text, sizeof text, "= %d x %d pixels", size, size);
  SetDlgItemString(this, IDC_OPENGL_TEXTURE_SIZE, text);
}

BOOL COpenGLSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // EN_CHANGE arrives after the edit has taken the new text, so the size read here is current; the
  // message still goes on to the base class.
  if (LOWORD(wParam) == IDC_OPENGL_TEXTURE_POWER && HIWORD(wParam) == EN_CHANGE) ShowTextureSize();
  return CBaseDialog::OnCommand(wParam, lParam);
}

// Writes straight into the global settings, reading the controls before the base class handles OK.
void COpenGLSettingsDlg::OnOK() {
  if (g_objectSettings) {
    CRenderSettings& s = g_objectSettings->m_render;
    ReadOne(m_hWnd, kTextureButtons, s.m_openGLTextureMode);
    ReadOne(m_hWnd, kShadingButtons, s.m_openGLShading);
    ReadOne(m_hWnd, kDrawButtons, s.m_openGLDrawMode);
    s.m_quickCameraMove = ::IsDlgButtonChecked(m_hWnd, IDC_OPENGL_QUICK_MOVE) == BST_CHECKED ? 1 : 0;
    GetDlgItemDouble(this, IDC_OPENGL_NEAR, s.m_openGLNear, 1);
    GetDlgItemDouble(this, IDC_OPENGL_FAR, s.m_openGLFar, 1);
    // A near plane too close to the far one leaves no depth to draw in.
    if (3 * s.m_openGLNear > s.m_openGLFar) {
      // Both planes are replaced together, so one bad value also discards the other: near 1 with
      // far 2 gives 0.02 and 200, while near 1 with far 3 is kept.
      s.m_openGLNear = 0.02;
      s.m_openGLFar = 200;
    }
    // The box may still hold a number out of range, since the preview clamps only what it shows.
    const int power = ClampTexturePower(GetDlgItemIntOr(this, IDC_OPENGL_TEXTURE_POWER, 0));
    // Compared after clamping, so 15 typed over a stored 12 counts as no change and keeps the
    // cache.
    if (power != s.m_largestTexturePower) {
      s.m_largestTexturePower = power;
      // The cached textures were scaled to the old size.
      ClearBitmapCache();
    }
  }
  CBaseDialog::OnOK();
}
