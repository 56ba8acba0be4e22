// The control characters commands answer in their character messages (WM_CHAR); Enter, Escape, Backspace and the
// space bar arrive as their keys' own codes (VK_RETURN, VK_ESCAPE, VK_BACK, VK_SPACE).
#pragma once

#include "platform/win32.h"

// Ctrl+C.
inline constexpr UINT CHAR_CTRL_C = 3;
