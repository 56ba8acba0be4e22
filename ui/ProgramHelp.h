// The program's help files in the help viewer, or the user told why they cannot be shown.
#pragma once

#include "platform/framework.h"

// Opens `fileName` of the program folder in the help viewer with the command and its data; where the viewer cannot
// show it (the Windows help format has none on this system, or the file is not installed) a message owned by `owner`
// names the file and says why.
void ShowProgramHelp(HWND owner, LPCSTR fileName, UINT command, ULONG_PTR data);
