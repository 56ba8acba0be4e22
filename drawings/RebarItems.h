// What every detail-drawing generator shares: the bar sign of a steel grade, the bar groups a measuring run returns
// to the quantity take-off, and the hidden window such a run draws into.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/win32.h"

class CDrawingWnd;
class CLinkedList;

// The diameter sign of bar labels, which are written in the "Symbol" face: "F" for a ribbed grade, the one character
// 0xC6 for the plain grade 220. Both show as the diameter sign in that face.
LPCSTR BarSign(int32_t steelGrade);

// The five segment lengths of an item; -1 for a segment the bar kind does not have.
using RebarSegments = std::array<double, 5>;

// Appends one bar group (a RebarQuantityItem from malloc, which the list's owner frees) unless the count is 0 or the
// diameter exceeds 24 mm; the hooks are stored doubled (both ends of the bar's hook). True when an item was made.
bool AddRebarItem(CLinkedList& items, int32_t member, int32_t barKind, double length, int32_t diameter, int32_t count,
                  double firstHook, double secondHook, const RebarSegments& segments);

// A measuring run's drawing board: a free drawing window with an empty title that is never shown, never given a
// frame and never registered in the project. Everything drawn into it goes with it.
class CMeasureOnlyWindow {
 public:
  CMeasureOnlyWindow();
  ~CMeasureOnlyWindow();
  CMeasureOnlyWindow(const CMeasureOnlyWindow&) = delete;
  CMeasureOnlyWindow& operator=(const CMeasureOnlyWindow&) = delete;

  CDrawingWnd* Window() const { return m_window.get(); }

 private:
  std::unique_ptr<CDrawingWnd> m_window;
};
