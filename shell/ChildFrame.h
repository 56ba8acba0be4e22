// The common frame of every MDI child of the main frame: its kind, its place in the frame's child list, and the
// frame's record of which child is active.
#pragma once

#include <cstdint>

#include "platform/framework.h"

class CMainFrame;

// What a child shows; the update rules of the main frame's commands test the active child's kind.
enum ChildKind : int32_t {
  CHILD_KIND_STOREY_PLAN = 0,
  CHILD_KIND_FREE_DRAWING = 1,
  CHILD_KIND_RENDER = 2,  // render and bitmap windows
};

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNAMIC(CChildFrame)

 public:
  CChildFrame();

  int32_t GetChildKind() const { return m_childKind; }
  void SetChildKind(int32_t kind) { m_childKind = kind; }
  // A fixed-size child cannot grow beyond this client size.
  void SetFixedClientSize(int32_t width, int32_t height);

  // Runs when the child becomes the active one; each kind binds what it needs of the frame.
  virtual void OnActivateWindow() {}

  int32_t m_childKind = CHILD_KIND_STOREY_PLAN;
  int32_t m_fixedSize = 0;
  int32_t m_clientWidth = 0;
  int32_t m_clientHeight = 0;

 protected:
  // The main frame this child belongs to, once it has a window inside one.
  CMainFrame* GetMainFrame() const;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  DECLARE_MESSAGE_MAP()

 private:
  // Leaves the frame's list and its record of the active child.
  void LeaveMainFrame();
};

// The program's main frame: the application's main window when that is one, else null.
CMainFrame* GetProgramMainFrame();
