// The application's print view: a drawing window drawn onto printer pages and print previews at a scale or fitted
// to the paper.
#pragma once

#include <cstdint>

#include "platform/framework.h"

class CDrawingWnd;

class CPrintView : public CView {
 public:
  CPrintView();
  ~CPrintView() override;
  CPrintView(const CPrintView&) = delete;
  CPrintView& operator=(const CPrintView&) = delete;

  void OnDraw(CDC*) override {}
  // One page, on the application's printer.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  // The window drawn onto the page through a device over the page's context, with the printing flag set; outside
  // the extents area everything beyond the printed area is clipped away.
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  // The page mapping of the print settings for the device: scales, origins, offsets and the page height, the
  // printed area in pixels and the main frame's print placement. A fit to the paper maps the area into the paper
  // less the margins of the widest pen; the user's scale N stays as it is.
  void SetupPrintScale(CDC* pDC);
  // The print preview of the window given by SetDrawingWindow; while it runs the main frame does not close. False
  // when it could not start.
  bool StartPreview();
  // The preview's end brings the plot dialog back on the active drawing window (after the print when the preview
  // was left by printing).
  void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;

  void SetDrawingWindow(CDrawingWnd* window) { m_window = window; }
  CDrawingWnd* GetDrawingWindow() const { return m_window; }
  bool IsPreviewing() const { return m_previewing; }
  // The printed area on the last page set up, in printer pixels.
  RECT GetPrintedArea() const { return {m_left, m_top, m_right, m_bottom}; }

 protected:
  afx_msg void OnPrintCommand();
  DECLARE_MESSAGE_MAP()

 private:
  // The area to print in world units, lower-left and upper-right, by the area setting.
  void GetWorldArea(double& x1, double& y1, double& x2, double& y2) const;
  void RestartPlot();

  CDocument m_document;
  CDrawingWnd* m_window = nullptr;  // not owned
  bool m_previewing = false;
  bool m_printFollows = false;  // the preview ends to print; the plot dialog comes back after the print
  int32_t m_left = 0;
  int32_t m_top = 0;
  int32_t m_right = 0;
  int32_t m_bottom = 0;
};

// The application object's print view, or the program's own when there is no application object.
CPrintView& GetPrintView();
