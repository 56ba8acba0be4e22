// The customization sheet's grid of command buttons, drawn like a toolbar, from which commands are dragged onto bars.
#pragma once

#include "platform/framework.h"

class COrvToolbarButton;
class CToolbarImages;

// An owner-drawn button control. The buttons belong to the caller's catalogue; the grid only shows them.
class CButtonsList : public CButton {
  DECLARE_DYNAMIC(CButtonsList)

 public:
  CButtonsList();
  ~CButtonsList() override;

  void SetImageStore(CToolbarImages* images);
  void AddButton(COrvToolbarButton* button);
  void RemoveAllButtons();
  void SelectButton(COrvToolbarButton* button);
  void EnableDragDrop(BOOL enable = TRUE) { m_dragEnabled = enable; }

  COrvToolbarButton* GetSelectedButton() const { return m_selected; }
  int GetButtonCount() const { return static_cast<int>(m_buttons.GetCount()); }
  int GetScrollOffset() const { return m_scrollOffset; }
  int GetScrollMaximum() const { return m_scrollMax; }
  int GetRowsPerPage() const { return m_rowsPerPage; }
  CSize GetCellSize() const { return CSize(m_cellWidth, m_cellHeight); }
  // The vertical scroll bar once the rows have not fitted; none for the other direction.
  CScrollBar* GetScrollBarCtrl(int bar) const;
  // The button under a client point, or none.
  COrvToolbarButton* ButtonFromPoint(CPoint point) const;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  void Layout();
  void ResetScrolling();
  // A button's place on the screen now, in client co-ordinates.
  CRect ShownRect(const COrvToolbarButton* button) const;
  int RowHeight() const { return m_cellHeight + 5; }

  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnSysColorChange();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

  CObList m_buttons{10};  // COrvToolbarButton*, in order; not owned
  CScrollBar m_scrollBar;
  CToolbarImages* m_images = nullptr;
  int m_cellWidth = 0;
  int m_cellHeight = 0;
  BOOL m_laidOut = FALSE;
  COrvToolbarButton* m_selected = nullptr;
  int m_scrollOffset = 0;
  int m_scrollMax = 0;
  int m_rowsPerPage = 0;
  BOOL m_dragEnabled = FALSE;
};
