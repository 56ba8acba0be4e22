// Runs a save so that a failed write of the binary or the GPD stream is reported and never ends the program.
#pragma once

#include <functional>

#include "platform/win32.h"

// Runs `save`, which writes through CBinaryFile or CGpdFile streams. A write failure (ORV_FILE or GPD_FILE) ends it
// there: the failing stream has already thrown its partial file away, so the target keeps its old contents, and the
// user is told "Dosya <path>\nyazılamadı." unless showMessage is false. True when the save ran to its end.
bool RunGuardedSave(LPCSTR path, bool showMessage, const std::function<void()>& save);
