// The question asked before a change makes the project's stored analysis results stale.
#pragma once

#include "platform/win32.h"

// True at once while the open project holds no analysis results. Otherwise asks question 24380 over the owner (the
// main frame when null): No gives false and keeps the results; Yes forgets them and gives true.
bool ConfirmInvalidateAnalysis(HWND owner);
