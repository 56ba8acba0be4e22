// Identifiers of the toolbar tests' own resources.
#pragma once

#define IDR_TEST_TOOLBAR 400
#define IDR_MISSING_BITMAP 401
#define ID_TB_OPEN 32800
#define ID_TB_SAVE 32801
#define ID_TB_GRID 32802
#define ID_TB_LOCKED 32803
#define ID_TB_NOTIP 32804
// One of the architectural edition's commands ("&Duvar").
#define ID_TB_WALL 14100
