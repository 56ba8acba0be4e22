// Opens a menu as a command-bar popup menu at a point given on the screen or in a window's client area.
#include "ui/ShowPopupMenu.h"

#include "ui/OrvPopupMenu.h"

BOOL ShowPopupMenu(CWnd* owner, HMENU menu, CPoint point, CWnd* reference, BOOL clientPoint) {
  if (clientPoint && reference && reference->m_hWnd) reference->ClientToScreen(&point);
  auto* popup = new COrvPopupMenu;
  return popup->Create(owner, point.x, point.y, menu);
}
