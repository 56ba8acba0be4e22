// The tip that shows the whole text of a grid cell too narrow for it, over the cell, while the mouse rests there.
#pragma once

#include "platform/framework.h"

class CListTipWnd : public CWnd {
 public:
  CListTipWnd() = default;

  // Creates the hidden tip window for the grid; registration failing raises the resource exception.
  BOOL Create(CWnd* pGrid);
  // Shows the tip over the cell (grid client co-ordinates) when the text does not fit in it; the text starts
  // `offset` pixels into the cell. Nothing while the tip already shows.
  void Show(const CRect& cell, LPCTSTR text, int offset);
  void Hide();
  bool IsShown() const { return m_hWnd && IsWindowVisible(); }
  const CString& Text() const { return m_text; }

 protected:
  // Ends the tip and hands a mouse message to the window under the mouse (the grid when that is the tip).
  void PassOn(UINT message, WPARAM wParam, CPoint screen);

  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* m_grid = nullptr;
  CRect m_area;  // the cell, in screen co-ordinates
  CString m_text;
  HFONT m_font = nullptr;  // the grid's
};
