// The toolbars a command-bar frame makes at start-up: the docked ones and the hidden floating command toolbars.
#pragma once

#include "platform/framework.h"

class COrvToolBar;

// The command toolbars in the order the frame makes and stores them.
constexpr int kCommandToolbarCount = 28;
extern const UINT g_commandToolbarIds[kCommandToolbarCount];

// Created from the toolbar resource of `id`, captioned with the string of `id`, dockable anywhere and docked.
BOOL CreateDockedToolbar(CFrameWnd* frame, COrvToolBar& bar, UINT id);
// Created hidden from its resource, never dockable, floating at (200, 200) until a command shows it.
BOOL CreateFloatingToolbar(CFrameWnd* frame, COrvToolBar& bar, UINT id);
// `bars` holds kCommandToolbarCount toolbars, made with the identifiers of g_commandToolbarIds.
void CreateCommandToolbars(CFrameWnd* frame, COrvToolBar* bars);
void HideCommandToolbars(CFrameWnd* frame, COrvToolBar* bars);
