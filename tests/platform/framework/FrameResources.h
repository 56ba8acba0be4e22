// Identifiers of the frame tests' own resources.
#pragma once

#define IDR_TEST_FRAME 300
#define IDD_TEST_BAR 310
#define IDC_TEST_BAR_EDIT 311
#define IDC_TEST_BAR_CHECK 312
#define ID_TEST_OPEN 32770
#define ID_TEST_SAVE 32771
#define ID_TEST_LOCKED 32772
#define ID_INDICATOR_TEST 32780
#define ID_INDICATOR_MODE 32781
