// CDockBar: the strip along one side of a frame (or inside a floating mini frame) that holds docked control bars in
// rows, sizes itself to them and places them.
#pragma once

#include <vector>

#include "platform/framework/ControlBar.h"

class CDockBar : public CControlBar {
  DECLARE_DYNAMIC(CDockBar)

 public:
  explicit CDockBar(BOOL bFloating = FALSE);
  ~CDockBar() override;

  BOOL IsDockBar() const override { return TRUE; }
  // Made as a child of the frame (or mini frame) with the alignment in dwStyle and nID (AFX_IDW_DOCKBAR_*).
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

  // Docks the bar: with a screen rectangle it goes into the row the rectangle's top (left for a vertical dock bar)
  // falls in, at the rectangle's offset along the row, or into a new row before, between or after the rows; without
  // one it gets a new row after the others.
  void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
  // Puts the bar into row nRow (a new row when nRow is past the end) at nOffset along it.
  void DockControlBarAt(CControlBar* pBar, int nRow, int nOffset);
  // Takes the bar out; an emptied row goes, and an emptied floating dock bar closes its mini frame.
  BOOL RemoveControlBar(CControlBar* pBar);
  // Where the bar sits: its row and its offset along it; FALSE when it is not here.
  BOOL FindBar(const CControlBar* pBar, int* pRow, int* pOffset) const;
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  // The bars of a row in their order along it.
  std::vector<CControlBar*> GetRowBars(int nRow) const;
  // Bars docked here, visible or not.
  int GetDockedCount() const;
  int GetDockedVisibleCount() const;
  BOOL IsHorz() const { return (m_dwStyle & CBRS_ORIENT_HORZ) ? TRUE : FALSE; }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // Places the bars in the rows within the dock bar's client area (floating: the one bar at the origin).
  void LayoutBars();

  BOOL m_bFloating;

 protected:
  struct Slot {
    CControlBar* bar;
    int offset;  // wanted position along the row
  };
  using Row = std::vector<Slot>;

  // A bar's size in this dock bar's direction.
  CSize BarSize(CControlBar* pBar) const;
  // The rows' sizes across the dock bar (0 for a row of hidden bars).
  std::vector<int> RowDepths() const;

  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  std::vector<Row> m_rows;
};
