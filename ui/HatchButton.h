// The hatch swatch of the settings dialogs: a pattern bitmap painted in two colours of the palette.
#pragma once

#include <cstdint>

#include "platform/framework.h"

// Takes over an owner-drawn button of a dialog template. A click reaches the owning dialog as the button's
// BN_CLICKED; the dialog then usually calls RunOptionsDialog.
class CHatchButton : public CButton {
 public:
  CHatchButton();
  ~CHatchButton() override;

  // Subclasses the item and shows pattern 25001 until the owner sets another.
  BOOL Attach(CWnd* parent, int id);
  using CWnd::Attach;

  void DrawItem(LPDRAWITEMSTRUCT item) override;

  // Opens the hatch options dialog the drafting layer supplies (DraftingServices.h) over `parent` on this button's
  // pattern and colours; OK there replaces them. The button is repainted either way. True on OK.
  bool RunOptionsDialog(CWnd* parent, bool showColours);

  int32_t m_bitmapId = 25001;  // the pattern bitmap resource
  int32_t m_foreground = 500;  // palette index of the pattern's lines
  int32_t m_background = 7;    // palette index between them

 protected:
  DECLARE_MESSAGE_MAP()
};
