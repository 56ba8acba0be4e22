// The drawing pass of a storey window held open while an analysis changes what the window shows.
#pragma once

#include "shell/DrawingWnd.h"

// Opens the window's drawing pass for as long as it lives; nothing for a window not open on screen.
class CDrawingPass {
 public:
  explicit CDrawingPass(CDrawingWndModel* window) : m_window(dynamic_cast<CDrawingWnd*>(window)) {
    if (m_window && m_window->IsOpen())
      m_window->BeginDraw();
    else
      m_window = nullptr;
  }
  ~CDrawingPass() {
    if (m_window) m_window->EndDraw();
  }
  CDrawingPass(const CDrawingPass&) = delete;
  CDrawingPass& operator=(const CDrawingPass&) = delete;

 private:
  CDrawingWnd* m_window;
};
