// The all-commands list of the customization sheet: a sorted text list whose entries are dragged onto bars.
#pragma once

#include "platform/framework.h"

// Each item carries its catalogue button (COrvToolbarButton*) as item data; the list does not own them.
class CCommandDragList : public CListBox {
  DECLARE_DYNAMIC(CCommandDragList)

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
