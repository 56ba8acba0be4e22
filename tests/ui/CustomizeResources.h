// Identifiers of the customization tests' own resources.
#pragma once

#define IDR_CUSTOM_TOOLBAR 500
#define ID_CU_OPEN 32900
#define ID_CU_SAVE 32901
#define ID_CU_GRID 32902
#define ID_CU_WALL 32903
#define ID_CU_TEXT 32904
