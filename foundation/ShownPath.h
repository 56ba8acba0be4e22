// Program paths as the user is shown them.
#pragma once

#include <string>

#include "platform/win32.h"

// A program path as messages and titles show it: the absolute disk path it names (the names as found on the disk,
// '/' separators, no drive), in code page 1254. Files and the registry keep the program's own form.
std::string ShownPath(LPCSTR path);
