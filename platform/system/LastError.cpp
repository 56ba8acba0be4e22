// The last-error code; the program has one thread, so one value serves.
#include "platform/system/LastError.h"

namespace {
DWORD g_lastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return g_lastError; }

void SetLastError(DWORD error) { g_lastError = error; }
