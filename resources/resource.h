// Identifiers of the program's resources, shared by the resource script and the program's code.
#pragma once

// Dialogs
#define IDD_INPUT 13270            // the one-line text input dialog
#define IDD_LAYERS 106             // "Katman Ayarları"
#define IDD_FREE_TOP_COLUMN 13490  // "Üstü Serbest Kolon"

// Controls
#define IDC_INPUT_EDIT 4090
#define IDC_INPUT_PROMPT 4091
#define IDC_FREE_TOP_CHECK 10000
#define IDD_SHORT_COLUMN 13700  // "Kısa Kolon"
#define IDC_SHORT_COLUMN_CHECK 10000
// The coordinate box's edits (its template is 15000, the number of its bar and of its menu command)
#define IDC_COORD_X 12101
#define IDC_COORD_LENGTH 12102
#define IDC_COORD_ANGLE 12103
#define IDC_COORD_Y 12104
// The layer dialog: its table, and its buttons after OK (1) and Cancel (2)
#define IDC_LAYER_LIST 1003
#define IDC_LAYER_NEW 3
#define IDC_LAYER_DELETE 4
#define IDC_LAYER_ALL_ON 5
#define IDC_LAYER_ALL_OFF 6
#define IDC_LAYER_LOCK_ALL 7
#define IDC_LAYER_UNLOCK_ALL 8

// Menus
#define IDR_CONTEXT_MENU 201  // one pop-up holding a placeholder item, emptied to take a list's own commands

// Commands
#define ID_DRAWING_DELETE 11010
#define ID_DRAWING_TOGGLE 11020
#define ID_DRAWING_TO_FRONT 11040
#define ID_ARC_3P 12970

// Strings
#define IDS_READY 4600
#define AFX_IDS_IDLEMESSAGE 0xE001  // the framework's idle prompt (the same number the framework gives it)
#define IDS_APP_TITLE 20100
#define IDS_CANNOT_UNDO_CONTINUE 20220
#define IDS_UNKNOWN_FILE_FORMAT 20250
#define IDS_NO_PREVIOUS_ZOOM 20080
#define IDS_NO_LIMITS 20090
#define IDS_GROUND_FLOOR 20970
#define IDS_CEILING_TITLE 21000
#define IDS_NEW_THICKNESS 21520
#define IDS_NOTHING_TO_UNDO 21530
#define IDS_NOTHING_TO_REDO 21540
#define IDS_LAST_COMMAND_NOT_UNDO 21550
#define IDS_PROGRAM_NOT_STARTED 22950
#define IDS_ENTER_NEW_VALUE 23730
#define IDS_NOT_FOUND 24300
#define IDS_DELETE 24970
#define IDS_OPEN_CLOSE 24980
#define IDS_BRING_TO_FRONT 25000
#define IDS_SAME_PLACE_OBJECT 20340

// The application: its start, settings file, help, autosave and status bar
#define IDS_LANGUAGE 141  // the language key of the registry profile
#define IDS_AUTOSAVED 20880
#define IDS_UNTITLED_PROJECT 20890  // the autosave's file name for a project that has no path yet
#define IDS_AUTOSAVE_FAILED 20881
#define IDS_STATUS_PROMPT 4601  // the status bar's prompt pane, a single blank until a prompt shows
#define ID_HELP_CONTENTS 14270
#define ID_APP_ABOUT 14280
#define ID_COORDINATE_BOX 15000
#define IDS_PRINT_PLACEMENT 24210
// The main frame's commands by family
#define ID_PRINT_PLACEMENT 11030
#define ID_NEW_PROJECT 11290
#define ID_OPEN_PROJECT 11300
#define ID_CLOSE_PROJECT 11310
#define ID_SAVE_PROJECT 11320
#define ID_SAVE_PROJECT_AS 11330
#define ID_LOAD_SETTINGS 11470
#define ID_SAVE_SETTINGS 11480
#define ID_LOAD_GPD 11650
#define ID_SAVE_GPD 11660
#define ID_IMPORT_ORV6 11680
#define ID_FIRST_RECENT_FILE 4611
#define ID_LAST_RECENT_FILE 4614
#define ID_STOREY_TABLE 11240
#define ID_PROJECT_GENERAL 11420
// The project commands' texts
#define IDS_SAVE_CHANGES 21340
#define IDS_UNTITLED_PROJECT_NAME 21360
#define IDS_PROJECT_FILTER 21210
#define IDS_OPEN_PROJECT_TITLE 21240
#define IDS_GPD_FILTER 23740
#define IDS_LOAD_GPD_TITLE 23760
#define IDS_SETTINGS_FILTER 21570
#define IDS_LOAD_SETTINGS_TITLE 21580
#define IDS_SETTINGS_LOADED 22520
#define IDS_CONFIRM_ORV6_IMPORT 24310
// "Kat Genel Ayarları"
#define IDD_STOREY_TABLE 10470
#define IDC_STOREY_PROJECT_NAME 26000
#define IDC_STOREY_GRID 25103
#define IDC_STOREY_OPEN 25900
#define IDC_STOREY_INSERT_ABOVE 25300
#define IDC_STOREY_INSERT_BELOW 25400
#define IDC_STOREY_DELETE 25500
#define IDC_STOREY_OPEN_ALL 25102
#define IDS_STOREY_COLUMN_NUMBER 27000
#define IDS_STOREY_COLUMN_NAME 27010
#define IDS_STOREY_COLUMN_LEVEL 27020
#define IDS_STOREY_COLUMN_HEIGHT 27030
#define IDS_STOREY_ABOVE 21110
#define IDS_STOREY_BASEMENT 21120
#define ID_RENDER 11390
#define ID_PERSPECTIVE 11400
#define ID_OPENGL_RENDER 11670
#define ID_SECTION_RENDER 11570
#define ID_SECTION_PERSPECTIVE 11580
#define ID_LOAD_BITMAP 11450
#define ID_FORMWORK_MODE 11380
#define ID_ORTHO 11160
#define ID_SNAP_TO_GRID 11170
#define ID_SHOW_GRID 11180
#define ID_SNAP_TO_NODES 11340
#define ID_ADVANCED_SNAP 11350
#define ID_PASTE_TAKES_COORDINATES 11360
#define ID_SHOW_NODES 11370
#define ID_FAST_DRAWING 11410
#define ID_LOCAL_Y 11520
#define ID_LOCAL_X 11530

// Drawing windows: their frames, the project drawings and print window dialogs, the window commands
#define IDI_STOREY_PLAN_WINDOW 1002
#define IDI_FREE_DRAWING_WINDOW 1004
#define IDI_LIST_STOREY_PLAN 2000
#define IDI_LIST_FREE_DRAWING 2001
#define IDI_LIST_BASE_STOREY 2002
#define IDC_ACTIVE_LAYER_COMBO 17031
#define IDS_DRAWINGS_COLUMN 24920
#define IDS_STATE_COLUMN 24930
#define IDS_WINDOW_OPEN 24940
#define IDS_WINDOW_CLOSED 24950
#define IDS_REPLACE_DRAWINGS 24990
#define IDS_KEEP_DRAWING_IN_PROJECT 25010
#define IDD_PROJECT_DRAWINGS 13750
#define IDD_PRINT_WINDOW 10300
#define IDC_PRINT_WINDOW_X1 25102
#define IDC_PRINT_WINDOW_Y1 25103
#define IDC_PRINT_WINDOW_X2 25104
#define IDC_PRINT_WINDOW_Y2 25105
#define IDC_PRINT_WINDOW_PICK 25106
#define ID_PROJECT_DRAWINGS 11150
#define ID_OPEN_ALL_WINDOWS 11430
#define ID_NEW_DRAWING_WINDOW 11630
#define ID_CLOSE_ALL_WINDOWS 12470
#define ID_NEXT_WINDOW 14310
#define ID_PREVIOUS_WINDOW 14320
#define ID_FIRST_PROJECT_WINDOW 4000
#define ID_LAST_PROJECT_WINDOW 4500
#define ID_CANCEL_COMMAND 40020    // "İptal"
#define ID_REPEAT_COMMAND 40030    // "Son Komutu Tekrarla"
#define ID_SELECT_ALL 11210        // "&Hepsini seç"
#define ID_SELECT_NONE 11220       // "H&içbirisini Seçme"
#define ID_INVERT_SELECTION 11230  // "&Seçimi Ters Çevir"
#define ID_SKETCH_MODE 14340       // "Eski&z"
#define ID_PLOT 13170
#define IDS_NO_MIDDLE_POINT 20010
#define IDS_NO_INTERSECTION 20020
#define IDS_NO_NEAREST_POINT 20030
#define IDS_NO_END_POINT 22310
#define IDS_ORTHO_ON 24400
#define IDS_ORTHO_OFF 24410
#define IDS_GRID_SNAP_ON 24420
#define IDS_GRID_SNAP_OFF 24430
#define IDS_NODE_SNAP_ON 24440
#define IDS_NODE_SNAP_OFF 24450
#define IDS_ADVANCED_SNAP_ON 24460
#define IDS_ADVANCED_SNAP_OFF 24470
#define IDS_FAST_DRAWING_ON 20860
#define IDS_FAST_DRAWING_OFF 20870

// Zoom, the reference commands and node editing
#define IDS_POINTS_COINCIDE 20330
#define IDS_PROMPT_REFERENCE_OBJECT 20580
#define IDS_PROMPT_REFERENCE_SECOND 20590
#define IDS_PROMPT_LOCAL_ORIGIN 20600
#define IDS_PROMPT_SELECT_NODES 20610
#define IDS_NODES_FOUND 20620
#define IDS_PROMPT_END_EDIT_PICK 20310
#define IDS_WRONG_OBJECT 20320
#define IDS_OFFSET_FROM_TOP 20350
#define IDS_OFFSET_FROM_MIDDLE 20360
#define IDS_OFFSET_FROM_BOTTOM 20370
#define IDS_PROMPT_BASE_POINT 20490
#define IDS_GLOBAL_COORDINATES 20560
#define IDS_LOCAL_COORDINATES 20570
#define IDS_PROMPT_ROTATE_NODES_PICK 20680
#define IDS_PROMPT_MOVE_NODES_PICK 20690
#define IDS_PROMPT_NODES_NEW_PLACE 22700
#define IDS_PROMPT_NEW_END_POINT 22870
#define IDS_PROMPT_BASE_ANGLE 22880
#define IDS_PROMPT_FINISH_NODE_ROTATION 22900

// Undo texts: what was taken back, a line break, what was made again
#define IDS_UNDO_LAYER_CHANGE 131
#define IDS_UNDO_CREATE 3000
#define IDS_UNDO_DELETE 3020
#define IDS_UNDO_MOVE 3040
#define IDS_UNDO_ROTATE 3060
#define IDS_UNDO_NODE_EDIT 3080
#define IDS_UNDO_OBJECT_EDIT 3100
#define IDS_UNDO_END_EDIT 3120
#define IDS_UNDO_SPLIT_WALLS 3140
#define IDS_UNDO_CONTOUR 3160
#define IDS_UNDO_AXIS_BORDER 3180
#define IDS_UNDO_ZOOM 3500
#define IDS_UNDO_PAN 3520
#define IDS_UNDO_CAMERA_MOVE 4120

// Strings of the model's files and layers
#define IDS_LAYER_ARCH_SLAB_EDGE 127
#define IDS_LAYER_STRUCT_SLAB_EDGE 128
#define IDS_LAYER_RAFT_SLAB_EDGE 129
#define IDS_LAYER_STANDARD 8
#define IDS_LAYER_WALL 2444  // the 31 kind layers run from here to 2474 in the order of the layer table's entries
#define IDS_LAYER_SKETCH 2475
#define IDS_FILE_UNKNOWN_FORMAT 22940
#define IDS_FILE_NOT_WRITTEN 22945

// Strings of the layer dialog
#define IDS_LAYER_NAME_TAKEN 7
#define IDS_STANDARD_LAYER_KEPT 9
#define IDS_LAYER_NAME_COLUMN 114
#define IDS_LAYER_ON_COLUMN 115
#define IDS_NEW_LAYER 119
#define IDS_DELETE_LAYER_QUESTION 120
#define IDS_LAYER_LOCKED_COLUMN 121
#define IDS_SKETCH_LAYER_KEPT 57738
#define IDS_IMPORT_READ_ERROR 24290
#define IDS_ZERO_HEIGHT_STOREY 24340

// Display names of the object kinds: strings 10000 + kind code (0 to 45; none for 25-27 and 37-39)
#define IDS_KIND_NAME_FIRST 10000
#define IDS_KIND_NAME_LAST 10045

// Progress dialog, icon list and check-state tree
#define IDD_PROGRESS 10440  // the shared progress dialog, without a caption
#define IDC_PROGRESS_BAR 10000
#define IDC_PROGRESS_TITLE 10010
#define IDC_PROGRESS_LINE1 10020
#define IDC_PROGRESS_LINE2 10030
// The object display settings tree: icons of the root, the object kinds and their parts; its check-box pictures
#define IDI_OBJECT_TREE_ROOT 110
#define IDI_OBJECT_TREE_KIND 111
#define IDI_OBJECT_TREE_PART 112
#define IDB_CHECK_STATES 113
// File dialog with preview
#define IDD_PREVIEW_FILE 13770
#define IDC_PREVIEW_SWITCH 10000
#define IDC_PREVIEW_PICTURE 10010
#define IDC_PREVIEW_NAME_LABEL 1
#define IDC_PREVIEW_PROJECT_NAME 1006

// Toolbars: every command with its picture, the main frame's toolbars, the categories of the customization sheet
// and the toolbars of the running commands (their buttons are command identifiers; 0 is a separator)
#define IDR_ALL_COMMANDS 14999
#define IDR_TOOLBAR_GENERAL 15001  // "Genel"
#define IDR_TOOLBAR_DRAWING 15002  // "Çizim"
#define IDR_TOOLBAR_SUPPORT 15003  // "Destek"
#define IDR_FIRST_CATEGORY 15013   // "Dosya"; the categories run to 15025 "Rapor"
#define IDR_LAST_CATEGORY 15025
#define IDR_FIRST_COMMAND_TOOLBAR 15100  // "Duvar"; the command toolbars run to 15129 (none for 15116, 15117)
#define IDR_LAST_COMMAND_TOOLBAR 15129
#define IDS_MORE_WINDOWS 25410  // the Window menu's entry after its 21 windows

// Numeric fields, swatch buttons and their dialogs
#define IDD_COLOR_PALETTE 10100  // the colour buttons' palette popup
#define IDC_PALETTE_HIDDEN 1000  // its hidden push button
#define IDD_FONT_SETTINGS 10500  // "Yazı Tipi Ayarları"
#define IDC_FONT_SAMPLE_TEXT 25101
#define IDC_FONT_ITALIC 25102
#define IDC_FONT_STRIKEOUT 25103
#define IDC_FONT_BOLD 25104
#define IDC_FONT_UNDERLINE 25105
#define IDC_FONT_SAMPLE 25106
#define IDC_FONT_FACES 25109
#define IDS_FONT_SAMPLE_TEXT 136
#define IDD_HATCH_OPTIONS 10360  // "Tarama Seçenekleri"
#define IDC_HATCH_COLOUR_LABEL 10000
#define IDC_HATCH_BACKGROUND_LABEL 10010
#define IDC_HATCH_COLOUR 101
#define IDC_HATCH_BACKGROUND 102
#define IDC_HATCH_ACTIVE 105
// The fill patterns: monochrome bitmaps, 25000 of 15 x 15 pixels, the others 8 x 8; the hatch dialog's swatch
// buttons carry the same numbers.
#define IDB_PATTERN_FIRST 25000
#define IDB_PATTERN_LAST 25061
// "Donatı Edit": two fields; three with the second halved; two; four
#define IDD_REBAR_EDIT_TWO 13450
#define IDD_REBAR_EDIT_HALF 13460
#define IDD_REBAR_EDIT_PAIR 13470
#define IDD_REBAR_EDIT_FOUR 13580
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
#define IDR_MENU_MAIN 151           // the main frame's menu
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

// Main frame menu bar
#define IDS_MENU_BAR_CAPTION 10  // "Menü Çubuğu"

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
#define ID_CUSTOMIZE 11700          // "&Özelleştir"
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
#define IDC_TOOLBARS_RESET_MENU 32794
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
#define IDS_SPAN_LINE 10500              // "Açıklık"; 10501 to 10541 the combination captions
#define IDS_SLAB_LINKED_NOT_SPLIT 24150  // "Döşeme bağlı olan obje bölünemedi !"

// Analysis results
#define IDS_CONFIRM_INVALIDATE_ANALYSIS 24380

// Axes: the settings sheet, the axis boundary, the axis table and the axis definition dialogs
#define IDS_AXIS_SETTINGS 68                  // "Aks Ayarları"
#define IDS_UNDO_AXIS_TABLE 4164              // the axis table's undo and redo texts
#define IDS_BAD_INPUT 23540                   // "Hatalı giriş !"
#define IDS_AXIS_COLUMN_NAME 26510            // "İsim"; then the other column titles of the axis grids
#define IDS_AXIS_COLUMN_TYPE 26511            // "Tip"
#define IDS_AXIS_COLUMN_X1 26512              // "X1"
#define IDS_AXIS_COLUMN_Y1 26513              // "Y1"
#define IDS_AXIS_COLUMN_X2 26514              // "X2"
#define IDS_AXIS_COLUMN_Y2 26515              // "Y2"
#define IDS_AXIS_COLUMN_OFFSET 26516          // "Ötele"
#define IDS_AXIS_COLUMN_DELTA 26517           // "Delta"
#define IDD_AXIS_GENERAL 127                  // "Genel Ayarlar"
#define IDD_AXIS_LABELS 128                   // "Etiket Ayarları"
#define IDD_AXIS_ADVANCED 131                 // "İleri Ayarlar"
#define IDD_AXIS_BORDER 10010                 // "Aks Sınırı Ayarları"
#define IDD_AXIS_TABLE 218                    // "Aks Bildirim"
#define IDD_AXIS_DEFINE 13670                 // "Aks Tanımla"
#define IDB_AXIS_BORDER 13302                 // the boundary around a contour, its four margins marked
#define IDC_AXIS_SUFFIX_FLAG 10240
#define IDC_AXIS_SUFFIX 10250
#define IDC_AXIS_NAME 10040
#define IDC_AXIS_NUMBERED 10270
#define IDC_AXIS_NEXT_NUMBER 10220
#define IDC_AXIS_LETTERED 10260
#define IDC_AXIS_NEXT_NAME 10230
#define IDC_AXIS_LEFT_LABEL 10190
#define IDC_AXIS_RIGHT_LABEL 10180
#define IDC_AXIS_INFO_TEXT 10100
#define IDC_AXIS_INFO_CM 1050
#define IDC_AXIS_INFO_M 1051
#define IDC_AXIS_EXTEND 10280
#define IDC_AXIS_LEFT_DELTA 10290
#define IDC_AXIS_RIGHT_DELTA 10300
#define IDC_AXIS_LABEL_RADIUS 10210
#define IDC_AXIS_LABEL_HEIGHT 10211
#define IDC_AXIS_AUTO_HEIGHT 10031
#define IDC_AXIS_LABEL_COLOR 10200
#define IDC_AXIS_LABEL_TEXT_COLOR 10060
#define IDC_AXIS_LABEL_FONT 10130
#define IDC_AXIS_LEFT_X 10170
#define IDC_AXIS_LEFT_Y 10160
#define IDC_AXIS_RIGHT_X 10150
#define IDC_AXIS_RIGHT_Y 10140
#define IDC_AXIS_HORIZONTAL_TEXT 10030
#define IDC_AXIS_INFO_COLOR 10050
#define IDC_AXIS_INFO_FONT 10120
#define IDC_AXIS_INFO_DISTANCE 10090
#define IDC_AXIS_INFO_HEIGHT 10110
#define IDC_AXIS_LINE_IN 10080
#define IDC_AXIS_COLOR_IN 10010
#define IDC_AXIS_INNER_LINE 10000
#define IDC_AXIS_LINE_OUT 10070
#define IDC_AXIS_COLOR_OUT 10020
#define IDC_AXIS_BORDER_PICTURE 31
#define IDC_AXIS_BORDER_LEFT 26100
#define IDC_AXIS_BORDER_RIGHT 26200
#define IDC_AXIS_BORDER_TOP 26300
#define IDC_AXIS_BORDER_BOTTOM 26400
#define IDC_AXIS_TABLE_GRID 1043
#define IDC_AXIS_DEFINE_GRID 10000
// The load settings dialog
#define IDD_LOAD_SETTINGS 13430  // "Noktasal-Çizgisel Yük Ayarları"
#define IDC_LOAD_COLOR 10000
#define IDC_LOAD_POINT_G 10010
#define IDC_LOAD_POINT_Q 10020
#define IDC_LOAD_LINE_G 10030
#define IDC_LOAD_LINE_Q 10040
#define IDC_LOAD_ECCENTRICITY 1053

// Columns
#define IDS_COLUMN_FOOTING_ERASE 21420
// Strip foundations
#define IDS_FOUNDATION_SLAB_ERASE 21910
#define IDS_STRIP_FOUNDATION_SETTINGS 61  // "Sürekli Temel Ayarları"
#define IDD_FOUNDATION_GENERAL 117         // "Genel Ayarlar"
#define IDD_FOUNDATION_TEXTS 118           // "İleri Ayarlar"
#define IDD_FOUNDATION_STATIC 119          // "Statik"
#define IDC_FOUNDATION_PICTURE 13005
#define IDC_FOUNDATION_UPPER_H1 10100
#define IDC_FOUNDATION_UPPER_H2 10090
#define IDC_FOUNDATION_UPPER_THICKNESS 10080
#define IDC_FOUNDATION_UNDER_H1 10070
#define IDC_FOUNDATION_UNDER_H2 10010
#define IDC_FOUNDATION_UNDER_THICKNESS 10020
#define IDC_FOUNDATION_THICKNESS 10120
#define IDC_FOUNDATION_HEIGHT 10110
#define IDC_FOUNDATION_ELEVATION 10460
#define IDC_FOUNDATION_ALIGN_UPPER 10170
#define IDC_FOUNDATION_ALIGN_UNDER 10160
#define IDC_FOUNDATION_ALIGN_MIDDLE 10150
#define IDC_FOUNDATION_ALIGN_DEFINED 10140
#define IDC_FOUNDATION_DELTA 10130
#define IDC_FOUNDATION_NAME 10180
#define IDC_FOUNDATION_NAME_PREFIX 10190
#define IDC_FOUNDATION_INNER_COLOR 10030
#define IDC_FOUNDATION_OUTER_COLOR 10040
#define IDC_FOUNDATION_NAME_HEIGHT 10270
#define IDC_FOUNDATION_NAME_COLOR 10280
#define IDC_FOUNDATION_NAME_FONT 10290
#define IDC_FOUNDATION_NAME_OFFSET_X 10300
#define IDC_FOUNDATION_NAME_OFFSET_Y 10310
#define IDC_FOUNDATION_SIZE_HEIGHT 10320
#define IDC_FOUNDATION_SIZE_COLOR 10330
#define IDC_FOUNDATION_SIZE_FONT 10340
#define IDC_FOUNDATION_SIZE_OFFSET_X 10350
#define IDC_FOUNDATION_SIZE_OFFSET_Y 10360
#define IDC_FOUNDATION_NAME_LEFT 10370
#define IDC_FOUNDATION_NAME_RIGHT 10380
#define IDC_FOUNDATION_SIZE_LEFT 10390
#define IDC_FOUNDATION_SIZE_RIGHT 10400
#define IDC_FOUNDATION_COMBINED 10410
#define IDC_FOUNDATION_COMBINED_0 10420
#define IDC_FOUNDATION_COMBINED_1 10430
#define IDC_FOUNDATION_COMBINED_2 10440
#define IDC_FOUNDATION_COMBINED_3 10450
#define IDC_FOUNDATION_BENT_UP_ANGLE 10470
#define IDC_FOUNDATION_BENT_UP_MIN 10480
#define IDC_FOUNDATION_BENT_UP_MAX 10490
#define IDC_FOUNDATION_DOUBLE_BENT_UP 10500
// Erasing
#define IDS_PROMPT_ERASE_PICK 20985
// Finding an object by its name
#define IDD_FIND_OBJECT 13680  // "Obje Bul"
#define IDC_FIND_NAME 10000
#define IDC_FIND_NEXT 10020
#define IDC_FIND_SELECT 10010
#define IDS_OBJECT_NOT_FOUND 20986
// Moving objects to another layer
#define IDD_SET_LAYER 108  // "Obje Katmanı Değiştir"
#define IDC_SET_LAYER_LIST 1003
#define IDS_PROMPT_SET_LAYER_PICK 20987
#define IDS_UNDO_SET_LAYER 13
// Exploding composite objects into plain ones
#define IDS_PROMPT_GENEXPLODE_PICK 23060
#define IDS_GENEXPLODE_DONE 23070
#define IDS_UNDO_GENEXPLODE 3600
// Camera paths and camera moves
#define IDS_PROMPT_DEFPATH_POINTS 20988
#define IDS_DEFPATH_VIEW_TITLE 20989
#define IDS_PROMPT_MOVECAM_PICK 20990
#define IDS_PROMPT_MOVECAM_TARGET 20991
// The column declaration table
#define IDD_COLUMN_TABLE 224  // "Kolon Bildirim"
#define IDC_COLUMN_TABLE_GRID 1049
#define IDS_UNDO_COLUMN_TABLE 4168
#define IDS_COLUMN_TABLE_NAME 26530  // "İsim"; then the other column titles of the table
#define IDS_COLUMN_TABLE_X_SIZE 26531
#define IDS_COLUMN_TABLE_Y_SIZE 26532
#define IDS_COLUMN_TABLE_AXIS_1 26533
#define IDS_COLUMN_TABLE_AXIS_2 26534
#define IDS_COLUMN_TABLE_X_OFFSET 26535
#define IDS_COLUMN_TABLE_Y_OFFSET 26536
#define IDS_COLUMN_TABLE_TOP 26537
#define IDS_COLUMN_TABLE_BOTTOM 26538
#define IDS_COLUMN_TABLE_LEFT 26539
#define IDS_COLUMN_TABLE_RIGHT 26540
#define IDS_COLUMN_TABLE_ELEVATION 26541
#define IDS_COLUMN_TABLE_UPPER_ELEVATION 26542
#define IDS_COLUMN_TABLE_FREE_TOP 26543
// The column sizes dialog
#define IDD_COLUMN_SIZES 13540  // "Kolon Boyutları"
#define IDC_COLUMN_SIZES_LONG 10000
#define IDC_COLUMN_SIZES_SHORT 10010
#define IDC_COLUMN_SIZES_RADIUS 10011
#define IDC_COLUMN_SIZES_REVERSE 10020
#define IDC_COLUMN_SIZES_ALL_STOREYS 10030
// The column settings sheet
#define IDS_COLUMN_SETTINGS 69    // "Kolon Ayarları"
#define IDD_COLUMN_GENERAL 132    // "Genel Ayarlar"
#define IDD_COLUMN_ADVANCED 133   // "İleri Ayarlar"
#define IDC_COLUMN_X_LENGTH 10000
#define IDC_COLUMN_Y_LENGTH 10010
#define IDC_COLUMN_DELTA_X 10051
#define IDC_COLUMN_DELTA_Y 10020
#define IDC_COLUMN_UPPER_ELEVATION 10040
#define IDC_COLUMN_ELEVATION 10030
#define IDC_COLUMN_GROW_TOP 10070
#define IDC_COLUMN_GROW_LEFT 10090
#define IDC_COLUMN_GROW_BOTTOM 10100
#define IDC_COLUMN_GROW_RIGHT 10080
#define IDC_COLUMN_NAME 10130
#define IDC_COLUMN_NAME_PREFIX 10050
#define IDC_COLUMN_PLASTER 10160
#define IDC_COLUMN_PLASTER_COLOR 10140
#define IDC_COLUMN_PLASTER_THICKNESS 10150
#define IDC_COLUMN_OUTLINE_COLOR 10120
#define IDC_COLUMN_HATCH 11130
#define IDC_COLUMN_CIRCLE_VERTICES 10290
#define IDC_COLUMN_POLYGON 10060
#define IDC_COLUMN_NAME_HEIGHT 10170
#define IDC_COLUMN_NAME_COLOR 10180
#define IDC_COLUMN_NAME_FONT 10190
#define IDC_COLUMN_NAME_OFFSET_X 10260
#define IDC_COLUMN_NAME_OFFSET_Y 10270
#define IDC_COLUMN_SIZE_OFFSET_X 10240
#define IDC_COLUMN_SIZE_OFFSET_Y 10250
#define IDC_COLUMN_SIZE_HEIGHT 10200
#define IDC_COLUMN_SIZE_COLOR 10210
#define IDC_COLUMN_SIZE_FONT 10220
#define IDC_COLUMN_TEXTURE 10230

// Drawing limits
#define IDD_DRAWING_LIMITS 10250  // "Çizim Sınırları Ayarları"
#define IDC_LIMITS_LEFT 25100
#define IDC_LIMITS_BOTTOM 25101
#define IDC_LIMITS_RIGHT 25102
#define IDC_LIMITS_TOP 25103
#define IDC_LIMITS_ALL_WINDOWS 25104

// Bitmap settings
#define IDD_BITMAP_SETTINGS 13310  // "Bitmap Ayarları"
#define IDC_BITMAP_WIDTH 10010
#define IDC_BITMAP_KEEP_RATIO 10011
#define IDC_BITMAP_HEIGHT 10020
#define IDC_BITMAP_PREVIEW 10030

// Fillet, chamfer, offset and tangent
#define IDD_FILLET_CHAMFER 13650  // "Fillet-Chamfer Ayarları"
#define IDC_CHAMFER_DISTANCE_1 10000
#define IDC_CHAMFER_DISTANCE_2 10010
#define IDC_FILLET_RADIUS 10020
#define IDS_UNDO_OFFSET 3480
#define IDS_UNDO_FILLET 3860
#define IDS_UNDO_CHAMFER 3880
#define IDS_PROMPT_TANGENT_PICK 57741
#define IDS_PROMPT_TANGENT_CHOOSE 57742
#define IDS_NO_TANGENT 57743
#define IDS_PROMPT_FIRST_OBJECT 3862
#define IDS_PROMPT_SECOND_OBJECT 3863
#define IDS_LINES_PARALLEL 3864
#define IDS_CHAMFER_TOO_LONG 3865
#define IDS_FILLET_ZERO_NO_JOIN 3866
#define IDS_FILLET_NO_JOIN 3867
#define IDS_PROMPT_OFFSET_PICK 3868
#define IDS_PROMPT_OFFSET_SIDE 3869
