// "OpenGL Görüntüleme Ayarları": how OpenGL windows draw (textures, shading, draw mode), the camera's quick move and
// the depth range, on the global render settings.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

// OK stores into the global render settings (an OpenGL window puts its own copy there for the dialog's run);
// Cancel stores nothing.
class COpenGLSettingsDlg : public CBaseDialog {
 public:
  explicit COpenGLSettingsDlg(CWnd* parent);
  ~COpenGLSettingsDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // "= 4096 x 4096 pixels" for the power typed, held to 3 ... 12.
  void ShowTextureSize();

  CNumericEdit m_power;
  CNumericEdit m_near;
  CNumericEdit m_far;
};

// The largest OpenGL texture size's power of 2 held to what the renderer takes.
int ClampTexturePower(int power);
