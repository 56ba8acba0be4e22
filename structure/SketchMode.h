// The sketch mode of a drawing window: a layer of its own to sketch on while every other layer is grey and locked,
// with the layers and the view given back afterwards; and the commands that stay available meanwhile.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/WindowSketchMode.h"

class CLayer;

class CSketchMode : public CWindowSketchMode {
 public:
  explicit CSketchMode(CDrawingWnd* window) : m_window(window) {}

  void Enter(bool zoom) override;
  void Leave(bool restoreView) override;

 private:
  // Shows or hides the frame's "Eskiz" toolbar when the frame has it.
  void ShowToolbar(bool show) const;

  CDrawingWnd* m_window;
  // The lock flag of every layer present at Enter, in table order.
  std::vector<BYTE> m_savedLocks;
  int32_t m_savedZoomDepth = 0;
};

// True for the commands that stay available in sketch mode: drafting, viewing, selecting and editing ones.
bool IsSketchCommand(UINT command);
