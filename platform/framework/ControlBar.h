// CControlBar: the base of the bars a frame lays out along its edges (the status bar, dialog bars, toolbars): the bar
// style, the size the frame's layout asks for, the idle update of its items, its gripper, and its place in the
// frame's list of bars and in a dock bar when it docks or floats.
#pragma once

#include "platform/framework/Wnd.h"

// Bar styles (m_dwStyle), with the framework's values: where the bar sits, which edges get a border, and how it
// behaves. The alignment mask 0xF000 says on which side the frame lays the bar out.
#define CBRS_NOALIGN 0x00000000L
#define CBRS_FLOATING 0x00000001L
#define CBRS_SIZE_FIXED 0x00000002L
#define CBRS_SIZE_DYNAMIC 0x00000004L
#define CBRS_HIDE_INPLACE 0x00000008L
#define CBRS_TOOLTIPS 0x00000010L
#define CBRS_FLYBY 0x00000020L
#define CBRS_FLOAT_MULTI 0x00000040L
#define CBRS_BORDER_3D 0x00000080L
#define CBRS_BORDER_LEFT 0x00000100L
#define CBRS_BORDER_TOP 0x00000200L
#define CBRS_BORDER_RIGHT 0x00000400L
#define CBRS_BORDER_BOTTOM 0x00000800L
#define CBRS_BORDER_ANY 0x00000F00L
#define CBRS_ALIGN_LEFT 0x00001000L
#define CBRS_ALIGN_TOP 0x00002000L
#define CBRS_ALIGN_RIGHT 0x00004000L
#define CBRS_ALIGN_BOTTOM 0x00008000L
#define CBRS_ALIGN_ANY 0x0000F000L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ALL 0x0040FFFFL
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// The layout modes of CalcDynamicLayout.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

// The framework's child window identifiers: bars from 0xE800 (the standard toolbar 0xE800, the status bar 0xE801),
// the frame's client pane from 0xE900.
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_DIALOGBAR 0xE805
// The frame's dock bars, one for each side, and the one a floating bar sits in.
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF

class CDockBar;
class CDockContext;

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

 public:
  CControlBar();
  ~CControlBar() override;

  // The bar style keeps only the CBRS_ bits; the window style is apart.
  void SetBarStyle(DWORD dwStyle);
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
  void SetBorders(LPCRECT lpRect) { SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }
  // The frame the bar belongs to (set when the bar is created as a frame's child).
  CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
  BOOL IsVisible() const;
  // Floating: the bar sits in the dock bar of a mini frame.
  BOOL IsFloating() const;
  // Docked (or floating) in a dock bar, rather than laid out by the frame by itself.
  BOOL IsDocked() const { return m_pDockBar != nullptr; }
  virtual BOOL IsDockBar() const { return FALSE; }
  // The sides the bar may dock on (CBRS_ALIGN_ bits, CBRS_FLOAT_MULTI); 0 takes docking away. The frame must have
  // enabled docking on a side for the bar to go there.
  void EnableDocking(DWORD dwDockStyle);
  // The gripper's size along the bar: what the non-client area takes at the bar's start (0 when it has none).
  CSize GetGripperSize() const;
  BOOL HasGripper() const;
  int GetCount() const { return m_nCount; }

  // The size the bar wants: docked along the whole side (bStretch), horizontal or vertical.
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  // As CalcFixedLayout with LM_STRETCH and LM_HORZ taken from the mode.
  virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
  // Shows the state of the bar's items through the target's command route (called when the application idles).
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
  // The client rectangle less the bar's borders.
  virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
  // Paints the bar: the borders, then what the derived bar draws.
  virtual void DoPaint(CDC* pDC);
  virtual void DrawBorders(CDC* pDC, CRect& rect);
  virtual void DrawGripper(CDC* pDC, const CRect& rect);
  // A show or hide asked for with a delay (ShowControlBar) takes effect here, as the frame lays out its bars.
  virtual void RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);
  void DelayShow(BOOL bShow);

  DWORD m_dwStyle = 0;
  int m_cxLeftBorder = 6, m_cxRightBorder = 6;
  int m_cyTopBorder = 1, m_cyBottomBorder = 1;
  int m_cxDefaultGap = 2;
  int m_nMRUWidth = 32767;
  BOOL m_bAutoDelete = FALSE;  // the bar deletes itself when its window goes
  CFrameWnd* m_pDockSite = nullptr;
  int m_nCount = 0;                        // the bar's items (panes, buttons)
  DWORD m_dwDockStyle = 0;                 // where the bar may dock (EnableDocking)
  CDockBar* m_pDockBar = nullptr;          // the dock bar it sits in, if any
  CDockContext* m_pDockContext = nullptr;  // dragging and toggling, once docking is enabled

  enum StateFlags { delayHide = 1, delayShow = 2 };
  UINT m_nStateFlags = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  // The gripper lies in the non-client area of a docked bar; the whole window answers as client, so that a press
  // on the gripper reaches OnLButtonDown and starts a drag.
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);

  DECLARE_MESSAGE_MAP()
};
