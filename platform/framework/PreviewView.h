// CPreviewView: the print preview: a view's pages on the chosen printer's paper, scaled on a grey background under
// a bar of buttons, shown in place of its frame's contents until closed.
#pragma once

#include <memory>

#include "platform/framework/View.h"

// The preview's commands (its buttons).
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306
// Where the frame's own pane waits while the preview stands in for it.
#define AFX_IDW_PANE_SAVE 0xEA21

class CPreviewView : public CView {
  DECLARE_DYNAMIC(CPreviewView)

 public:
  // Previews pView's pages in its frame (the main window when the view has no window of its own): the view
  // prepares the job as a preview (OnPreparePrinting, the application's printer without a dialog) and begins
  // printing on the printer's DC; the frame's visible bars and its pane are hidden for the preview. FALSE (and
  // nothing changed) when the view declines or there is no frame.
  static BOOL Start(CView* pView);
  // Puts the frame back as it was and destroys the preview (the view's OnEndPrintPreview calls this).
  void Finish();

  // Pages shown from the current one: one, or two side by side (not while zoomed in). The buttons hand the focus
  // back, so Page Down, Page Up and Escape keep working.
  UINT GetCurrentPage() const { return m_nCurrentPage; }
  UINT GetPagesShown() const;
  // 0: the pages fit the window; 1 and 2: the one page two and four times as large, with scroll bars.
  int GetZoom() const { return m_nZoom; }
  CView* GetPrintView() const { return m_pPrintView; }
  CPrintInfo* GetPrintInfo() const { return m_pInfo.get(); }
  // Where page n (of those shown) lies in the client area.
  CRect PageRect(UINT index) const;
  // What the status bar shows while the preview stands (its frame's idle text): "Sayfa n", or "Sayfa n-m" for two
  // pages side by side.
  CString GetPageDescription();

  void OnDraw(CDC* pDC) override;

 protected:
  CPreviewView();
  ~CPreviewView() override;
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnPreviewClose();
  afx_msg void OnPreviewPrint();
  afx_msg void OnNextPage();
  afx_msg void OnPrevPage();
  afx_msg void OnNumPageChange();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg LRESULT OnDeferredCommand(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  struct Saved;

  void LayoutBar();
  void UpdateButtons();
  void UpdateScrollBars();
  void Scroll(int bar, UINT code, UINT pos);
  bool PageExists(UINT page);
  void DrawPage(CDC* pDC, UINT page, const CRect& where);
  // The sheet's size in inches.
  double PaperWidth() const;
  double PaperHeight() const;
  // Screen pixels per inch of paper at the current zoom.
  double Scale() const;
  CRect PagesArea() const;

  CView* m_pPrintView = nullptr;
  std::unique_ptr<CPrintInfo> m_pInfo;
  CDC m_dcPrint;  // the printer's DC (the job's), as the view's begin and end of printing get it
  std::unique_ptr<Saved> m_saved;
  UINT m_nCurrentPage = 1;
  BOOL m_bTwoPages = FALSE;
  int m_nZoom = 0;
  CPoint m_scroll{0, 0};
  BOOL m_bUpdatingScrollBars = FALSE;
  HWND m_buttons[7] = {};
};
