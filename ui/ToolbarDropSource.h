// The drag source of toolbar buttons: it shows its own cursor while a button is dragged outside every bar and
// tells the bar that started the drag whether the drag began and whether Escape ended it.
#pragma once

#include "platform/framework.h"

class CToolbarDropSource : public COleDropSource {
 public:
  CToolbarDropSource() = default;

  SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
  SCODE GiveFeedback(DROPEFFECT dropEffect) override;
  BOOL OnBeginDrag(CWnd* pWnd) override;

  BOOL m_forceCursor = TRUE;   // cleared by the bars while the pointer is over one of them
  BOOL m_escape = FALSE;       // the escape state of the last continue query
  HCURSOR m_cursor = nullptr;  // "drop outside the bars" (cursor resource 133), loaded on the first drag
};

// The one drop source every bar drags its buttons with.
CToolbarDropSource& ToolbarDropSource();
