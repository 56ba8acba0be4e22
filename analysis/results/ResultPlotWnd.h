// The footing displacement window: the settlements of a single footing's plate as coloured cells, one load case at
// a time, with the soil stress under the mouse and the plate handed to the 3D footing viewer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/DenseMatrix.h"
#include "foundation/GeometryRecords.h"
#include "shell/ChildFrame.h"

class CDrawObject;

// The push button that hands the plate to the 3D viewer.
inline constexpr UINT IDC_RESULT_PLOT_3D = 1257;

// What the plate analysis hands the window: its mesh, its boxes in the footing's own axes, and its displacements
// (3 equations a node from row 1, w first; columns the 14 load cases).
struct FootingPlotData {
  int32_t a = 16, c = 10;  // divisions along x and y: (a + 1)(c + 1) nodes, node k = i + (a + 1) j
  double dx = 0, dy = 0;
  Point2D columnMin{}, columnMax{};
  Point2D plateMin{}, plateMax{};
  std::unique_ptr<CMatrix> displacements;
};

class CResultPlotWnd : public CChildFrame {
  DECLARE_DYNAMIC(CResultPlotWnd)

 public:
  // The boxes go into the plot frame, in which the plate spans the cells centred on its nodes.
  CResultPlotWnd(const CDrawObject* footing, FootingPlotData data);
  ~CResultPlotWnd() override;

  // A visible child of the main frame titled "<footing> Deplasmanları"; null when it cannot be made.
  static CResultPlotWnd* Open(const CDrawObject* footing, FootingPlotData data);

  // 1 to 4 the earthquake cases, 5 the dead load, 6 the live load.
  int32_t GetShownCase() const { return m_case; }
  // 10 × the largest settlement of the shown case in magnitude.
  double GetLargest() const { return m_largest; }
  // 10 × the settlement of node i + (a + 1) j in the shown case.
  double NodeValue(int32_t i, int32_t j) const;
  // The colour of such a value against the largest magnitude: green for a rise, red for a settlement, which is full
  // red from half the largest on.
  static COLORREF CellColour(double value, double largest);
  // The case's name as the title and the 3D viewer show it.
  void GetCaseName(char* text, size_t size) const;
  const FootingPlotData& GetData() const { return m_data; }
  // The read-out last written under the plot's title: 0 the settlement, 1 the soil stress; empty before any.
  const std::string& GetReadout(int32_t line) const { return m_readouts[line == 0 ? 0 : 1]; }

  // Writes "sfound.lnk" of the shown case and starts the 3D footing viewer.
  void On3DButton();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void FindLargest();
  // The settlement of node i + (a + 1) j in the shown case, as the analysis left it.
  double Settlement(int32_t i, int32_t j) const;
  // The plot frame's point on the client.
  double ScreenX(double x) const;
  double ScreenY(double y) const;
  double Scale() const;

  const CDrawObject* m_footing;
  FootingPlotData m_data;
  int32_t m_width = 425, m_height = 320;
  int32_t m_case = 5;
  double m_largest = 0;
  BYTE m_painted = 0;
  CButton m_button3D;
  std::string m_readouts[2];
};
