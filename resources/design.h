// Identifiers of the design layer's resources.
#pragma once

// "Donatı Filtre": the filter lines of a design sheet
#define IDD_REBAR_FILTER 13480
#define IDC_FILTER_ADD 10010
#define IDC_FILTER_LINES 10020
#define IDC_FILTER_COMMAND 10030
#define IDS_BAD_FILTER_COMMAND 23300  // "Hatalı filtre komutu !"
