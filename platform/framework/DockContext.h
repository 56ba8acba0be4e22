// CDockContext: a dockable bar's drag: the tracking rectangle on the screen, where the bar would dock or float,
// and the places it last had docked and floating, for the double-click that toggles between them.
#pragma once

#include "platform/framework/Geometry.h"
#include "platform/win32.h"

class CControlBar;
class CDockBar;
class CFrameWnd;

class CDockContext {
 public:
  explicit CDockContext(CControlBar* pBar);
  ~CDockContext();
  CDockContext(const CDockContext&) = delete;
  CDockContext& operator=(const CDockContext&) = delete;

  // The drag follows the mouse through the bar's capture; points are on the screen.
  void StartDrag(CPoint pt);
  void Move(CPoint pt);
  // Docks the bar in the dock bar the outline meets, or floats it where the outline is.
  void EndDrag(CPoint pt);
  // Takes the outline away and leaves the bar where it was; Escape during the drag comes here.
  void CancelDrag();
  BOOL IsDragging() const { return m_bDragging; }
  // Docked bars float where they floated last; floating bars dock where they docked last.
  void ToggleDocking();

  // What the drag shows now: the outline on the screen and the dock bar it would go to (null: floating).
  CRect GetTrackingRect() const { return m_rectLast; }
  CDockBar* GetTargetDockBar() const { return m_pTarget; }

  // Remembers where the bar is before it leaves its place (the frame calls these as it docks and floats bars).
  void RememberPlace();

  CControlBar* m_pBar;
  UINT m_uMRUDockID = 0;        // the dock bar it was docked in last
  CRect m_rectMRUDockPos;       // its rectangle there, in the dock bar's client co-ordinates
  BOOL m_bMRUFloat = FALSE;     // m_ptMRUFloatPos holds a place
  CPoint m_ptMRUFloatPos;       // the floating frame's top-left on the screen
  DWORD m_dwMRUFloatStyle = 0;  // the orientation it floated in

 private:
  CFrameWnd* Site() const;
  // The dock bar a rectangle meets, checking the top and bottom with the horizontal outline, then the sides with
  // the vertical one.
  CDockBar* FindDockBar() const;
  void DrawOutline(const CRect& rect, int thickness) const;
  void UpdateOutline();

  BOOL m_bDragging = FALSE;
  CPoint m_ptStart, m_ptLast;
  CRect m_rectDragHorz, m_rectDragVert, m_rectFloat;
  CRect m_rectLast;
  int m_nLastThickness = 0;
  CDockBar* m_pTarget = nullptr;
  // The drag holds the keyboard, so that Escape reaches the bar; the window that had it gets it back after.
  HWND m_hWndFocusBefore = nullptr;
};
