// Pictures of windows for tests: a top-level window's surface, or a child's part of it, as a surface or a PNG.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/graphics/Surface.h"
#include "platform/win32.h"

namespace orv::testing {

// A copy of what the window shows: the whole window rectangle of a top-level or child window, frame included, but
// the caret, whose blink would make pictures depend on the clock (unless `withCaret`, for tests of the caret itself).
// Null for a window that is gone.
std::unique_ptr<Surface> CaptureWindow(HWND window, bool withCaret = false);
// Where two pictures of the same size differ, for tests of what blinks: the box around the differing pixels (empty
// when there are none), how many there are, and whether each is the exact inverse of the other.
struct PictureDifference {
  RECT box{0, 0, 0, 0};
  int pixels = 0;
  bool inverted = true;
};
PictureDifference Difference(const Surface& a, const Surface& b);
// The pixel the window shows at a point of its client area.
uint32_t ClientPixelAt(HWND window, POINT client);
// The same written as a PNG file.
bool SaveWindowPng(HWND window, const std::string& path);
// Compares the captured window with tests/golden/<name>.png (see Golden.h for what a mismatch leaves behind).
::testing::AssertionResult WindowMatchesGolden(HWND window, const std::string& name);

}  // namespace orv::testing
