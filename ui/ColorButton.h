// The colour swatch of the settings dialogs: shows one palette colour and picks another from the palette popup.
#pragma once

#include <cstdint>

#include "platform/framework.h"

// Takes over a button of a dialog template, which should be owner-drawn. A click opens the palette (palette mode)
// or only tells the parent (command id + 1); a Shift-click edits the printing pen width of the colour.
class CColorButton : public CButton {
 public:
  CColorButton();

  BOOL Attach(CWnd* parent, int id);
  using CWnd::Attach;

  void SetColorIndex(int32_t index);
  void GetColorIndex(int32_t& index) const { index = m_colorIndex; }
  int32_t GetColorIndex() const { return m_colorIndex; }
  void SetPaletteMode(bool on) { m_paletteMode = on ? 1 : 0; }
  bool IsPaletteOpen() const { return m_paletteOpen != 0; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void EditPenWidth();

  int32_t m_colorIndex = 7;
  BYTE m_paletteMode = 1;
  BYTE m_paletteOpen = 0;
};

// Asks a new pen width in mm ("Yeni Kalınlık (mm) :") over `parent`, showing the current one; a width above 1e-7
// replaces `width` (true), anything else leaves it.
bool AskPenWidth(CWnd* parent, double& width);
