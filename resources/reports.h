// Identifiers of the resources of reports/ (used there and in its tests alone).
// resources/resource.h gathers every folder's header for the resource script.
#pragma once

// The report command file and the report frame
#define IDS_REPORT_FAILED 31000             // "Rapor oluşturulurken hata"
#define IDS_REPORT_NOT_STOREY_WINDOW 23670  // "Aktif pencere bir kat penceresi değildir"
#define IDS_REPORT_IN_PROGRESS 24130        // "Rapor oluşturuluyor."
#define IDS_REPORT_PRODUCT_TITLE 32880      // the first line of every page header
#define IDS_REPORT_DESIGNER 33510           // "Projeyi Yapan :    ", followed by the designer's name
#define IDS_REPORT_CHECKER 33520            // "Proje Kontrol :    ", followed by the checker's name
#define IDS_REPORT_PROJECT 33530            // "Proje               :    ", followed by the project's name

// The report menu
#define ID_REPORT_SELECTED_SECTIONS 12270  // "Seçme&li Raporlar"

// "Statik Rapor Ayarları"
#define IDD_STATIC_REPORT 13550
#define IDC_RS_DYNAMIC 10000
#define IDC_RS_STOREY 10010
#define IDC_RS_LATERAL_LOADS 10020
#define IDC_RS_STOREY_DRIFTS 10030
#define IDC_RS_FRAME_ELEMENTS 10040
#define IDC_RS_END_FORCES 10050
#define IDC_RS_SLABS 10060
#define IDC_RS_RIBS 10070
#define IDC_RS_JOIST_LOADS 10071
#define IDC_RS_WAFFLES 10080
#define IDC_RS_BEAM_LOADS 10090
#define IDC_RS_BEAM_BARS 10100
#define IDC_RS_COLUMNS 10110
#define IDC_RS_PANELS 10120
#define IDC_RS_RAFTS 10130
#define IDC_RS_STRIPS 10140
#define IDC_RS_FOOTINGS 10150
#define IDC_RS_TIE_BEAMS 10160
#define IDC_RS_SELECT_ALL 10170
#define IDC_RS_SELECT_NONE 10180
#define IDC_RS_NEW_PAGE 10190
#define IDC_RS_ACTIVE_STOREY 10200
#define IDC_RS_SELECTED_ONLY 10210
#define IDC_RS_WHOLE_PROJECT 10220
#define IDC_RS_CODE_GENERAL 10230
#define IDC_RS_CODE_COLUMNS 10240
#define IDC_RS_CODE_BEAMS 10250
#define IDC_RS_DESIGNER 10270
#define IDC_RS_CHECKER 10280
#define IDC_RS_LARGE_FONT 10290
#define IDC_RS_SMALL_FONT 10300
#define IDC_RS_CREATE_REPORT 10310
#define IDC_RS_JOINT_DRIFTS 10320
#define IDC_RS_FIRST_PAGE 10330  // with 36 "Rapora" and 37 "nolu sayfadan başla": hidden, without function
#define IDC_RS_JOINT_SHEAR 10340
