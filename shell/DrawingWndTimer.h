// The drawing window's timer: started when the window is created, answered by its input handling.
#pragma once

#include "platform/win32.h"

// The timer's id.
inline constexpr UINT_PTR kDrawingWndTimer = 1000;
