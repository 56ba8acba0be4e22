// The all-commands list: a press on the selected entry drags its command.
#include "ui/CommandDragList.h"

#include "ui/ToolbarButton.h"

IMPLEMENT_DYNAMIC(CCommandDragList, CListBox)

BEGIN_MESSAGE_MAP(CCommandDragList, CListBox)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CCommandDragList::OnLButtonDown(UINT nFlags, CPoint point) {
  // The list selects the entry first, so the drag carries what the user sees selected.
  CListBox::OnLButtonDown(nFlags, point);
  const int index = GetCurSel();
  if (index == LB_ERR) return;
  CRect itemRect;
  if (GetItemRect(index, &itemRect) == LB_ERR || !itemRect.PtInRect(point)) return;
  auto* button = reinterpret_cast<COrvToolbarButton*>(GetItemDataPtr(index));
  if (!button || button == reinterpret_cast<COrvToolbarButton*>(-1)) return;
  // The list's own capture ends here; the drag holds the mouse from now on.
  SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
  COleDataSource source;
  if (button->WriteToDataSource(&source)) source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
}
