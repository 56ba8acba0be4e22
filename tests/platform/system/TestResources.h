// Identifiers of the resource tests' own resources.
#pragma once

#define IDS_TEST_QUOTES 1000
#define IDS_TEST_LAST 1031
#define IDD_TEST_CONTROLS 500
#define IDD_TEST_HELP 501
#define IDC_TEST_FIRST 600
#define IDM_TEST_EX 700
#define IDR_TEST_KEYS 800
#define IDI_TEST 900
