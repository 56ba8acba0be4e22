// What the command bars need from the layers above them, installed there at start-up (and by tests).
#pragma once

#include "platform/win32.h"

class COrvToolBar;

// Commands left out of toolbars built with shared images (the commands of the architectural edition). Until the
// test is installed nothing is left out.
using CommandTest = BOOL (*)(UINT command);
void SetLeftOutCommandTest(CommandTest test);
BOOL IsCommandLeftOut(UINT command);

// The keyboard shortcut of a command as text ("Ctrl+O"), for tool tips; FALSE when it has none. Until the shortcut
// table installs its answer no command has one.
using ShortcutTextQuery = BOOL (*)(UINT command, char* buffer, int size);
void SetShortcutTextQuery(ShortcutTextQuery query);
BOOL GetCommandShortcutText(UINT command, char* buffer, int size);

// The main frame's set-up of the combo boxes of a toolbar resource, run after a bar is loaded from one.
using ToolbarComboSetup = void (*)(COrvToolBar* bar, UINT resourceId);
void SetToolbarComboSetup(ToolbarComboSetup setup);
void AddToolbarCombos(COrvToolBar* bar, UINT resourceId);
