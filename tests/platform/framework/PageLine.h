// What the printing tests' views draw on a page: a line 100 mm long, one inch in from the corner, with a pen as many
// millimetres wide as the page number, so that the PDF shows which page is which and that sizes come out true.
#pragma once

#include "platform/framework.h"

inline void DrawPageLine(CDC* pDC, UINT page) {
  const int dpi = pDC->GetDeviceCaps(LOGPIXELSX);
  HPEN pen = CreatePen(PS_SOLID, MulDiv(static_cast<int>(page), dpi * 10, 254), RGB(0, 0, 0));
  HGDIOBJ old = pDC->SelectObject(pen);
  pDC->MoveTo(dpi, dpi);
  pDC->LineTo(dpi + MulDiv(1000, dpi, 254), dpi);
  pDC->SelectObject(old);
  DeleteObject(pen);
}
