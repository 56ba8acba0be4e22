// Identifiers of the resources of ui/ (used there and in its tests alone).
// resources/resource.h gathers every folder's header for the resource script.
#pragma once

#define IDD_LAYERS 106             // "Katman Ayarları"
#define IDD_FREE_TOP_COLUMN 13490  // "Üstü Serbest Kolon"
// The layer dialog: its table, and its buttons after OK (1) and Cancel (2)
#define IDC_LAYER_LIST 1003
#define IDC_LAYER_NEW 3
#define IDC_LAYER_DELETE 4
#define IDC_LAYER_ALL_ON 5
#define IDC_LAYER_ALL_OFF 6
#define IDC_LAYER_LOCK_ALL 7
#define IDC_LAYER_UNLOCK_ALL 8

// Strings of the layer dialog
#define IDS_LAYER_NAME_TAKEN 7
#define IDS_STANDARD_LAYER_KEPT 9
#define IDS_LAYER_NAME_COLUMN 114
#define IDS_LAYER_ON_COLUMN 115
#define IDS_NEW_LAYER 119
#define IDS_DELETE_LAYER_QUESTION 120
#define IDS_LAYER_LOCKED_COLUMN 121
#define IDS_SKETCH_LAYER_KEPT 57738

// Progress dialog, icon list and check-state tree
#define IDD_PROGRESS 10440  // the shared progress dialog, without a caption
#define IDC_PROGRESS_BAR 10000
#define IDC_PROGRESS_TITLE 10010
#define IDC_PROGRESS_LINE1 10020
#define IDC_PROGRESS_LINE2 10030
#define IDR_FIRST_CATEGORY 15013  // "Dosya"; the categories run to 15025 "Rapor"
#define IDR_LAST_CATEGORY 15025
#define IDR_FIRST_COMMAND_TOOLBAR 15100  // "Duvar"; the command toolbars run to 15129 (none for 15116, 15117)
#define IDR_LAST_COMMAND_TOOLBAR 15129

// Numeric fields, swatch buttons and their dialogs
#define IDD_COLOR_PALETTE 10100  // the colour buttons' palette popup
#define IDC_PALETTE_HIDDEN 1000  // its hidden push button
#define IDD_RAFT_PARAMS 13600     // "Radye Döşemesi Parametreleri"
#define IDD_FOOTING_PARAMS 12160  // "Tekil Temel Parametreleri"
// The fields of the parameter dialogs, ten apart
#define IDC_PARAM_0 10000
#define IDC_PARAM_1 10010
#define IDC_PARAM_2 10020
#define IDC_PARAM_3 10030
#define IDC_PARAM_4 10040
#define IDC_PARAM_5 10050
#define IDC_PARAM_6 10060
#define IDC_PARAM_7 10070
// Menus
#define IDR_MENU_ARCHITECTURAL 150  // the architectural edition's menu, never loaded by this edition
// Grid control
#define IDB_GRID_MARKS 22744  // the mark images of grid cells: crossed box, empty box, tick, blank, padlocks
#define IDS_GRID_EMPTY 25200  // "Listede eleman yok."
// Keyboard shortcuts
#define IDS_SHORTCUT_PASTE_COORDINATES 132   // "Obje Yapıştırırken Koordinat Al"
#define IDS_SHORTCUT_SHOW_NODES 133          // "Düğüm Noktalarını Göster"
#define IDS_SHORTCUT_QUICK_DRAW 134          // "Hızlı Çizim Modu"
#define IDS_SHORTCUT_COLUMN_COMMANDS 25240   // "Komutlar"
#define IDS_SHORTCUT_COLUMN_SHORTCUTS 25250  // "Kısayollar"
#define IDD_KEYBOARD_PAGE 129                // "Kısayol Tanımlama"
#define IDC_SHORTCUT_LIST 10030
#define IDC_SHORTCUT_CONFLICT 10040
#define IDC_SHORTCUT_REMOVE 10050
#define IDC_SHORTCUT_RESET 10060

// Customization sheet
#define IDS_CUSTOMIZE_TITLE 103     // "Özelleştir"
#define IDS_UNNAMED_TOOLBAR 104     // "<isimsiz>"
#define IDS_CUSTOMIZE_CLOSE 105     // "Kapat"
#define IDS_ALL_COMMANDS 110        // "Bütün Komutlar"
#define IDS_TOO_MANY_TOOLBARS 243   // "%d taneden fazla toolbar yaratamazsınız!"
#define IDD_CUSTOMIZE_COMMANDS 104  // "Komutlar"
#define IDD_CUSTOMIZE_TOOLBARS 105  // "Toolbar'lar"
#define IDD_TOOLBAR_NAME 130        // "ToolBar Adı"
#define IDR_TOOLBARS_MENU 202       // the toolbars context menu
#define IDC_CUSTOMIZE_CATEGORY 1001
#define IDC_CUSTOMIZE_DESCRIPTION 1003
#define IDC_CUSTOMIZE_BUTTONS 1004
#define IDC_CUSTOMIZE_COMMANDS 1006
#define IDC_TOOLBARS_LIST 1001
#define IDC_TOOLBARS_TOOLTIPS 1002
#define IDC_TOOLBARS_RESET_ALL 1003
#define IDC_TOOLBARS_RESET 1004
#define IDC_TOOLBARS_NEW 1017
#define IDC_TOOLBARS_DELETE 1018
#define IDC_TOOLBARS_RENAME 1019
#define IDC_TOOLBAR_NAME 1016
// Toolbar button context menu
#define IDR_TOOLBAR_BUTTON_MENU 102
#define IDC_TOOLBAR_REMOVE 133  // cursor: a button dragged off every bar is removed
#define ID_TOOLBAR_BUTTON_DELETE 32787
#define ID_TOOLBAR_BUTTON_IMAGE 32789
#define ID_TOOLBAR_BUTTON_TEXT 32790
#define ID_TOOLBAR_BUTTON_IMAGE_TEXT 32791
#define ID_TOOLBAR_BUTTON_GROUP 32792
// Load combinations and linear members
#define IDS_SPAN_LINE 10500  // "Açıklık"; 10501 to 10541 the combination captions

// A parameter field whose value a design would go wrong with, named by its label
#define IDS_PARAM_VALUE_REFUSED 29330
#define IDS_NUMBER_OUT_OF_RANGE 29331  // "%s alanındaki değer geçersiz.\nDeğer %s ile %s arasında bir sayı olmalı."
