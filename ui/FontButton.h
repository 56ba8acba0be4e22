// The font sample button of the settings dialogs: shows a font's face name written in it and opens the font dialog.
#pragma once

#include "platform/framework.h"

// Takes over an owner-drawn button of a dialog template. The owning dialog copies its settings' font record into
// m_font before the dialog shows and back on OK. A press and a release inside the button open the font dialog the
// drafting layer supplies (DraftingServices.h) on a copy of the font; OK there replaces it.
class CFontButton : public CButton {
 public:
  CFontButton();
  ~CFontButton() override;

  void DrawItem(LPDRAWITEMSTRUCT item) override;

  BYTE m_pressed = 0;
  LOGFONT m_font;

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
