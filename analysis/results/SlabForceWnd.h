// The slab force window: the factored moments of a slab's plate cells as coloured cells clipped to the slab, one
// quantity at a time (the two moments, their resultant, the moment along each design axis), with the value under the
// mouse.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/slabs/SlabFE.h"
#include "shell/ChildFrame.h"

class CSlab;

class CSlabForceWnd : public CChildFrame {
  DECLARE_DYNAMIC(CSlabForceWnd)

 public:
  // The window keeps the cells; each cell is enlarged by `margin` (m) where the slab's outline reaches beyond it.
  CSlabForceWnd(const CSlab* slab, std::vector<SlabCellResult> cells, double margin);
  ~CSlabForceWnd() override;

  // A visible child of the main frame titled "<slab> Kuvvetleri"; null when it cannot be made.
  static CSlabForceWnd* Open(const CSlab* slab, std::vector<SlabCellResult> cells, double margin);

  // 0 the first moment, 1 the second, 2 their resultant, 3 + k the moment of design axis k.
  int32_t GetQuantity() const { return m_quantity; }
  int32_t GetAxisCount() const;
  // The shown quantity of a cell.
  double CellValue(const SlabCellResult& cell) const;
  double GetSmallest() const { return m_smallest; }
  double GetLargest() const { return m_largest; }
  double GetReadout() const { return m_readout; }
  double GetScale() const { return m_scale; }
  // The colour of a value against the smallest and largest shown: green up to the largest, red down to the smallest.
  static COLORREF CellColour(double value, double smallest, double largest);
  // "MX", "MY", "MXY" or "Betonarme aksı k".
  void GetQuantityName(char* text, size_t size) const;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void FindRange();
  POINT ToClient(double x, double y) const;
  // The slab's outline and the outlines of its holes, in client points.
  std::vector<std::vector<POINT>> Outlines() const;

  const CSlab* m_slab;
  std::vector<SlabCellResult> m_cells;
  double m_margin;
  double m_xmin = 0, m_ymin = 0, m_xmax = 0, m_ymax = 0;
  int32_t m_width = 0, m_height = 0;
  double m_scale = 0;
  int32_t m_quantity = 0;
  double m_smallest = 1.7e200, m_largest = -1.7e200;
  double m_readout = 0;
};
