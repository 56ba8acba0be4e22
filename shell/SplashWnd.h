// The splash window over the freshly shown main frame: a picture for about four seconds or until a click, after
// which the project named on the command line, or else the newest recent file, opens when the option asks for it.
#pragma once

#include "platform/framework.h"

// The splash window's timer and its period.
inline constexpr UINT SPLASH_TIMER_ID = 50;
inline constexpr UINT SPLASH_TIMER_PERIOD = 50;
// The tick at which the splash window goes (a click sets it, so the next tick ends it).
inline constexpr int SPLASH_LAST_TICK = 80;

class CSplashWnd : public CWnd {
 public:
  // Loads the picture and keeps its size.
  CSplashWnd();
  ~CSplashWnd() override;
  CSplashWnd(const CSplashWnd&) = delete;
  CSplashWnd& operator=(const CSplashWnd&) = delete;

  // A visible top-most pop-up without caption or parent, the picture's size; it deletes itself when it goes.
  BOOL Create();
  int GetTickCounter() const { return m_ticks; }
  // Leaves the start project unopened when the splash goes: the user has asked for a project of their own.
  void CancelStartProject() { m_openStartProject = false; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  // Closing waits for the last tick.
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  // The command-line project, or quietly the newest recent file.
  static void OpenStartProject();

  CBitmap m_bitmap;
  int m_width = 0;
  int m_height = 0;
  UINT_PTR m_timer = 0;
  int m_ticks = 0;
  bool m_openStartProject = true;
};

// The splash window while it shows, else null.
HWND GetSplashWindow();
// Ends a splash window still showing without opening anything (the program ends under it).
void CloseSplashWindow();
// A command that opens or makes a project while the splash window shows: the start project is not opened over it.
void CancelStartProject();

// The command line's project path: one closing double quote cut at its end, one opening double quote skipped.
CString ProjectPathOfCommandLine(LPCSTR commandLine);
