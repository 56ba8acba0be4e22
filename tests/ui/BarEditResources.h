// Identifiers of the bar-editing tests' own resources.
#pragma once

#define IDR_BE_TOOLBAR 600
#define IDR_BE_MENU 601
#define ID_BE_OPEN 33900
#define ID_BE_SAVE 33901
#define ID_BE_WALL 33902
#define ID_BE_GRID 33903
#define ID_BE_TEXT 33904
#define ID_BE_SILENT 33905
#define ID_BE_EXIT 33906
