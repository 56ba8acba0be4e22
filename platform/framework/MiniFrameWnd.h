// CMiniFrameWnd: a small frame window for palettes and pop-ups: a tool-window caption when it has one, and no
// activation of its own while its owner's frame is the active window.
#pragma once

#include "platform/framework/FrameWnd.h"

// Mini-frame styles (kept in the window style): caption follows the owner's activation, no system menu, sizing
// frames.
#define MFS_SYNCACTIVE 0x00000100L
#define MFS_BLOCKSYSMENU 0x00000200L
#define MFS_THICKFRAME 0x00000400L
#define MFS_MOVEFRAME 0x00000800L
#define MFS_4THICKFRAME 0x00001000L

class CMiniFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMiniFrameWnd)

 public:
  CMiniFrameWnd();

  // A child window takes nID as its identifier; a pop-up is owned by pParentWnd. With a caption the window is a
  // tool window (small caption); MFS_THICKFRAME gives it a sizing border.
  virtual BOOL Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd = nullptr, UINT nID = 0);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd = nullptr, UINT nID = 0);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  // MFS_SYNCACTIVE: the caption shows active while the owner's frame is the active window.
  afx_msg BOOL OnNcActivate(BOOL bActive);

  DECLARE_MESSAGE_MAP()
};
