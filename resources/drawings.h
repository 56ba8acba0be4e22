// Identifiers of the resources of drawings/ (used there and in its tests alone).
// resources/resource.h gathers every folder's header for the resource script.
#pragma once

// The sheet layout of the detail drawings
#define IDS_SHEET_TITLE 23180               // "%d. Pafta": the sheet's number
#define IDS_PLACING_BLOCKS_ON_SHEETS 23210  // progress line while the blocks are laid out
#define IDS_SHEET_TITLE_WITH_PREFIX 23360   // "%s-%s-%d. Pafta": the prefix (a storey), the drawing's title, the number

// The titles of the detail drawings, each leading its sheets' titles
#define IDS_BEAM_ELEVATIONS_TITLE 23400
#define IDS_FOUNDATION_ELEVATIONS_TITLE 23410
#define IDS_FOOTING_ELEVATIONS_TITLE 23420
#define IDS_RIBBED_JOIST_DETAILS_TITLE 23430
#define IDS_WAFFLE_JOIST_DETAILS_TITLE 23440
#define IDS_PANEL_ELEVATIONS_TITLE 23450
#define IDS_COLUMN_ELEVATIONS_TITLE 23650
#define IDS_JOINT_SECTION_TITLE 25030
#define IDS_BEAM_SUPPORT_DETAILS_TITLE 57826
#define IDS_ALL_STOREYS_PREFIX 57827  // the prefix of the sheets of drawings that cover every storey

// The plans generated from a storey: the window title, and the titles their material notes give
#define IDS_COLUMN_APPLICATION_PLAN_WINDOW 23370  // "%s Kolon Aplikasyon Planı": the storey's name
#define IDS_FORMWORK_PLAN_WINDOW 23380            // "%s Kalıp Planı": the storey's name
#define IDS_FOUNDATION_PLAN_WINDOW 23390          // "%s Temel Aplikasyon Planı": the storey's name
#define IDS_COLUMN_PLAN_NOTE_TITLE 23490          // "KOLON APLİKASYON PLANI"
#define IDS_FOUNDATION_PLAN_NOTE_TITLE 23500      // "TEMEL APLİKASYON PLANI"
#define IDS_FORMWORK_PLAN_NOTE_TITLE 23510        // "KALIP PLANI"

// The detail-drawing items of the structural menus
#define ID_STRUCT_PLAN_SETTINGS 11860            // "Plan Aya&rları": the sheet border of the plans
#define ID_STRUCT_COLUMN_APPLICATION_PLAN 11880  // "K&olon Aplikasyon Planı"
#define ID_STRUCT_BEAM_ELEVATIONS 11890       // "K&iriş Açılımları"
#define ID_STRUCT_COLUMN_ELEVATIONS 11900     // "Ko&lon Düşey Açılımları"
#define ID_STRUCT_JOINT_SECTIONS 11910        // "Kolon&-Kiriş Birleşim Yatay Kesidi"
#define ID_STRUCT_TIE_BEAM_ELEVATIONS 11930   // "Ba&ğ Kirişi Açılımları"
#define ID_STRUCT_FOOTING_DETAILS 11940       // "T&ekil Temel Detayları"
#define ID_STRUCT_PANEL_DETAILS 11950         // "&Perde Detayları"
#define ID_STRUCT_RIBBED_JOIST_DETAILS 11960  // "&Nervür Açılımları"
#define ID_STRUCT_WAFFLE_JOIST_DETAILS 11970  // "Ka&set Açılımları"
#define ID_STRUCT_FOUNDATION_ELEVATIONS 11980  // "S&ürekli Temel Açılımları"
#define ID_STRUCT_FORMWORK_PLAN 11990          // "&Kalıp Planı"
#define ID_STRUCT_FOUNDATION_APPLICATION_PLAN 12000  // "&Temel Aplikasyon Planı"
#define ID_STRUCT_BEAM_SUPPORT_DETAILS 40013  // "Kiri&ş Mesnet Detayları"

// The bar kinds that name the rebar items of a measuring run in the quantity take-off
#define IDS_BEAM_MIDDLE_STIRRUP_ITEM 32270  // "Etriye (Orta)"
#define IDS_BEAM_END_STIRRUP_ITEM 32280     // "Sağ Sarılma"
#define IDS_BEAM_START_STIRRUP_ITEM 32290   // "Sol Sarılma"
#define IDS_BEAM_BENT_ITEM 32300            // "Pilye"
#define IDS_BEAM_STRAIGHT_ITEM 32310        // "Düz"
#define IDS_BEAM_ASSEMBLY_ITEM 32320        // "Montaj"
#define IDS_BEAM_WEB_ITEM 32330             // "Gövde"
#define IDS_BEAM_EXTRA_ITEM 32340           // "İlave"
#define IDS_FOOTING_BAR_ITEM 32350          // "T.Temel Donatısı"
#define IDS_FOUNDATION_STIRRUP_ITEM 32360   // "Temel Etriye"
#define IDS_FOUNDATION_BENT_ITEM 32370      // "Temel Pilye"
#define IDS_FOUNDATION_STRAIGHT_ITEM 32380  // "Temel Düz"
#define IDS_FOUNDATION_ASSEMBLY_ITEM 32390  // "Temel Montaj"
#define IDS_FOUNDATION_WEB_ITEM 32400       // "Temel Gövde"
#define IDS_FOUNDATION_EXTRA_ITEM 32410     // "Temel İlave"
#define IDS_FOUNDATION_FLANGE_ITEM 32420    // "Temel Ampatman"
#define IDS_JOIST_STIRRUP_ITEM 32430        // "Nervur Kaset Etriye"
#define IDS_JOIST_BENT_ITEM 32440           // "Nervur Kaset Pilye"
#define IDS_JOIST_STRAIGHT_ITEM 32450       // "Nervur Kaset Düz"
#define IDS_JOIST_ASSEMBLY_ITEM 32460       // "Nervur Kaset Montaj"
#define IDS_JOIST_WEB_ITEM 32470            // "Nervur Kaset Gövde"
#define IDS_JOIST_EXTRA_ITEM 32480          // "Nervur Kaset İlave"
#define IDS_COLUMN_STIRRUP_ITEM 32510       // "Kolon Etriye"
#define IDS_SLAB_STRAIGHT_ITEM 32550        // "Döşeme Düz"
#define IDS_SLAB_EXTRA_ITEM 32560           // "Döşeme İlave"
#define IDS_SLAB_BENT_ITEM 32570            // "Döşeme Pilye"
#define IDS_RAFT_STRAIGHT_ITEM 32770        // "Radye Düz"
#define IDS_RAFT_EXTRA_ITEM 32780           // "Radye İlave"
#define IDS_RAFT_BENT_ITEM 32790            // "Radye Pilye"
#define IDS_FOUNDATION_ANCHOR_ITEM 57833    // "Ankraj Donatısı"
#define IDS_FOOTING_ANCHOR_ITEM 57835       // "Ankraj Donatısı", of the single footings
#define IDS_PANEL_MIDDLE_STIRRUP_ITEM 33610  // "Panel Orta Etriye"
#define IDS_PANEL_LEFT_STIRRUP_ITEM 33620    // "Panel Sol Etriye"
#define IDS_PANEL_RIGHT_STIRRUP_ITEM 33630   // "Panel Sağ Etriye"
#define IDS_PANEL_WEB_ITEM 33640             // "Panel Orta"
#define IDS_PANEL_RIGHT_ITEM 33650           // "Panel Sağ"
#define IDS_PANEL_LEFT_ITEM 33660            // "Panel Sol"

// "Pafta Sınırı Ayarları": the margins and colours of the plans' sheet border
#define IDD_SHEET_BORDER 13530
#define IDB_SHEET_BORDER 13303  // a sheet round a drawing, its four margins marked
#define IDC_SHEET_BORDER_PICTURE 32
#define IDC_SHEET_BORDER_LEFT 26100
#define IDC_SHEET_BORDER_RIGHT 26200
#define IDC_SHEET_BORDER_TOP 26300
#define IDC_SHEET_BORDER_BOTTOM 26400
#define IDC_SHEET_BORDER_TEXT_COLOR 26410
#define IDC_SHEET_BORDER_FRAME_COLOR 26420

// "Açılım Ayarları" (structural menu item 11850): the detail drawings' colours, sheet, scale, options and layout
#define ID_STRUCT_DETAIL_SETTINGS 11850
#define IDS_DETAIL_SETTINGS 81
#define IDD_DETAIL_GENERAL 149  // "Genel Ayarlar"
#define IDD_DETAIL_MARGINS 150  // "Marjlar"
#define IDB_DETAIL_PORTRAIT 13112   // a sheet standing upright
#define IDB_DETAIL_LANDSCAPE 13113  // a sheet lying on its long side
#define IDC_DETAIL_NAME_COLOR 10000
#define IDC_DETAIL_BODY_COLOR 10010
#define IDC_DETAIL_DIMENSION_COLOR 10020
#define IDC_DETAIL_AXIS_COLOR 10030
#define IDC_DETAIL_SCALE 10040
#define IDC_DETAIL_PAPER 10050
#define IDC_DETAIL_SHEET_HEIGHT 10060
#define IDC_DETAIL_SHEET_WIDTH 10070
#define IDC_DETAIL_AXIS_NAME_COLOR 10080
#define IDC_DETAIL_BAR_COLOR 10090
#define IDC_DETAIL_TEXT_COLOR 10100
#define IDC_DETAIL_TOTAL_LENGTH_COLOR 10110
#define IDC_DETAIL_PORTRAIT 10120
#define IDC_DETAIL_LANDSCAPE 10130
#define IDC_DETAIL_TOP_MARGIN 10140
#define IDC_DETAIL_BOTTOM_MARGIN 10150
#define IDC_DETAIL_BLOCK_DISTANCE 10160
#define IDC_DETAIL_LEFT_MARGIN 10170
#define IDC_DETAIL_RIGHT_MARGIN 10180
#define IDC_DETAIL_ROW_DISTANCE 10190
#define IDC_DETAIL_HEIGHT_DIFFERENCE 10200
#define IDC_DETAIL_SORT_BY_NAME 10210
#define IDC_DETAIL_MOMENT_ZERO 10220
#define IDC_DETAIL_SELECTED_ONLY 10230
#define IDC_DETAIL_PANEL_SECTION 10231
#define IDC_DETAIL_MAJOR_AXIS_ONLY 10232
#define IDC_DETAIL_ANCHORAGE_QUARTER 10233
#define IDC_DETAIL_BEND_TOP_BARS 10234
#define IDC_DETAIL_CONFINEMENT 10235
#define IDC_DETAIL_TEXT_FACTOR 10240
