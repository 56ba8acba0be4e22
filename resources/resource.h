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
// "Poligon Kolon": the polygon column editor
#define IDD_POLYGON_COLUMN 10330
#define IDC_POLYGON_CANVAS 1000
#define IDC_POLYGON_LIST 1001
#define IDC_POLYGON_SAVE 1002
#define IDC_POLYGON_NEW 1003
#define IDC_POLYGON_NAME 1004
#define IDC_POLYGON_STATUS 1005
#define IDC_POLYGON_X 1006
#define IDC_POLYGON_Y 1007
#define IDC_POLYGON_LOCK_GRID 1008
#define IDC_POLYGON_GRID_X 1009
#define IDC_POLYGON_GRID_Y 1010
#define IDC_POLYGON_APPLY 1011
#define IDC_POLYGON_AXES 1012
#define IDC_POLYGON_ANGLE 1013
#define IDC_POLYGON_ZOOM_IN 1014
#define IDC_POLYGON_ZOOM_OUT 1015
#define IDC_POLYGON_HSCROLL 1016
#define IDC_POLYGON_VSCROLL 1017
#define IDC_POLYGON_MINOR_AXIS 1018
#define IDC_POLYGON_FIT 1019
#define IDC_POLYGON_ORIGIN 1020
#define IDC_POLYGON_DELETE 1021
#define IDC_POLYGON_GRID_SHOWN 25105
#define IDS_POLYGON_FILE_NAME 22621  // the editor's prompt for a section name
// The column command's prompts and message, and the naming stage of every placement command
#define IDS_BAD_COLUMN 20290
#define IDS_PROMPT_COLUMN_POINT 20400
#define IDS_PROMPT_COLUMN_FINISH 20410
#define IDS_PROMPT_OBJECT_NAME 20940
#define IDS_PROMPT_CIRCLE_COLUMN_POINT 22600
#define IDS_PROMPT_CIRCLE_COLUMN_RADIUS 22610
// The member placement commands' prompts and question
#define IDS_PROMPT_BEAM_FIRST 21740
#define IDS_PROMPT_BEAM_SECOND 21750
#define IDS_PROMPT_PANEL_FIRST 22000
#define IDS_PROMPT_PANEL_SECOND 22010
#define IDS_PROMPT_FOUNDATION_FIRST 20380
#define IDS_PROMPT_FOUNDATION_SECOND 20390
#define IDS_SAME_END_NODES 24260
#define IDS_BEAM_LEVEL_QUESTION 24160
#define IDS_OFFSET_USER_DEFINED 57737
// The load command's prompts
#define IDS_PROMPT_LINEAR_LOAD_FIRST 23270
#define IDS_PROMPT_LINEAR_LOAD_SECOND 23280
// The elevation mark commands' prompts
#define IDS_PROMPT_ELEVATION_MARK_POINT 21800
#define IDS_PROMPT_SECTION_MARK_POINT 21810
#define IDS_PROMPT_SECTION_MARK_FINISH 21820
// The dimension commands' prompts and the intersection dimension's undo text
#define IDS_PROMPT_DIMENSION_OBJECTS 22640
#define IDS_PROMPT_DIMENSION_INSIDE_LINE 21760
#define IDS_PROMPT_DIMENSION_POINTS 20050
#define IDS_PROMPT_DIMENSION_RIGHT_BUTTON 20420
#define IDS_PROMPT_DIMENSION_AXIS 22650
#define IDS_PROMPT_DIMENSION_DIRECTION 22850
#define IDS_UNDO_CROSSING_DIMENSION 3800
// The line command's prompts
#define IDS_PROMPT_LINE_FIRST 22720
#define IDS_PROMPT_LINE_SECOND 20470
#define IDS_PROMPT_RECTANGLE_FIRST 22820
#define IDS_PROMPT_RECTANGLE_SECOND 22830
#define IDS_PROMPT_RECTANGLE_WIDTH 22840
// The arc and circle commands' prompts (the three-point arc's first two are the inquiry's)
#define IDS_PROMPT_ARC_THIRD_POINT 21620
#define IDS_PROMPT_ARC_CENTRE 21630
#define IDS_PROMPT_ARC_RADIUS 21640
#define IDS_PROMPT_ARC_END_ANGLE 21650
#define IDS_PROMPT_CIRCLE_CENTRE 22730
#define IDS_PROMPT_CIRCLE_RADIUS 22740
#define IDS_PROMPT_POINT_LOAD 23290
// The slab, slab hole and slab edge commands' prompts and messages
#define IDS_PROMPT_SLAB_POINT 24840
#define IDS_PROMPT_SLAB_LABEL 24850
#define IDS_SLAB_THERE_QUESTION 24880
#define IDS_SLAB_THERE 24890
#define IDS_SLAB_NOT_MADE 24900
#define IDS_SLAB_LABEL_OUTSIDE 24910
#define IDS_PROMPT_SLAB_HOLE 22680
#define IDS_PROMPT_SLAB_EDGE_FIRST 122
#define IDS_PROMPT_SLAB_EDGE_SECOND 123
// The axis command's prompts
#define IDS_PROMPT_AXIS_FIRST 21720
#define IDS_PROMPT_AXIS_SECOND 21730
// The text, label, text import, hatch, bitmap and library-block commands' prompts, messages and undo text
#define IDS_PROMPT_TEXT_POINT 21670
#define IDS_PROMPT_TEXT_ANGLE 21680
#define IDS_PROMPT_TEXT_HEIGHT 22810
#define IDS_PROMPT_CHANGE_TEXT_PICK 22800
#define IDS_PROMPT_LABEL_POINT 22160
#define IDS_PROMPT_LABEL_SECOND 22170
#define IDS_PROMPT_LABEL_LAST 22180
#define IDS_PROMPT_ENTER_TEXT 21690
#define IDS_BAD_FILE 20130
#define IDS_TEXT_FILE_FILTER 23830
#define IDS_TEXT_FILE_TITLE 23840
#define IDS_UNDO_CHANGE_TEXT 3280
#define IDS_PROMPT_HATCH_START 22860
#define IDS_PROMPT_HATCH_POLYGON 22320
#define IDS_BITMAP_FILE_MISSING 57824
#define IDS_PROMPT_LIBRARY_POINT 21770
#define IDS_BAD_LIBRARY_FILE 20950
// The contour command's prompt, and its message for a contour that has all the corners it can take
#define IDS_PROMPT_CONTOUR 22710
#define IDS_CONTOUR_FULL 29320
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
// "Genel Ayarlar"
#define IDD_GENERAL_SETTINGS 10340
#define IDC_GENERAL_BACKGROUND 10000
#define IDC_GENERAL_GRID 10010
#define IDC_GENERAL_SELECTED 10020
#define IDC_GENERAL_PASTE_COORDINATES 10030
#define IDC_GENERAL_COLUMN_AXES 10040
#define IDC_GENERAL_PRIMITIVE_COLOUR 10050
#define IDC_GENERAL_LINE_TYPE 10060
#define IDC_GENERAL_AXIS_BORDER 10070
#define IDC_GENERAL_FAST_DRAWING 10080
#define IDC_GENERAL_AXIS_COLOUR 10090
#define IDC_GENERAL_NODE_RADIUS 10100
#define IDC_GENERAL_NODE_COLOUR 10110
#define IDC_GENERAL_NODE_SNAP 10120
#define IDC_GENERAL_PICK_DISTANCE 10130
#define IDC_GENERAL_APPLY_TO_WINDOWS 10140
#define IDC_GENERAL_AUTOSAVE 10210
#define IDC_GENERAL_AUTOSAVE_MINUTES 10220
#define IDC_GENERAL_TURKISH_TEXT 10230
#define IDC_GENERAL_KEEP_BACKUP 10240
#define IDC_GENERAL_OPEN_LAST 10241
#define IDC_GENERAL_REMEMBER_PAGE 1033
#define IDC_GENERAL_RIGHT_MENU 1034
// "İlkel Obje Ayarları"
#define IDD_PRIMITIVE_SETTINGS 13140
#define IDC_PRIMITIVE_COLOUR 10000
#define IDC_PRIMITIVE_LINE_TYPE 10010
#define IDC_PRIMITIVE_THICKNESS 1015
// "Proje Genel"
#define IDD_PROJECT_INFO 10350
#define IDC_PROJECT_PROVINCE 101
#define IDC_PROJECT_DISTRICT 102
#define IDC_PROJECT_MAP_SHEET 10000
#define IDC_PROJECT_BLOCK 104
#define IDC_PROJECT_PARCEL 105
#define IDC_PROJECT_USE 106
#define IDC_PROJECT_BUILDING_TYPE 107
#define IDC_PROJECT_CONSTRUCTION_AREA 108
#define IDC_PROJECT_BASE_AREA 109
#define IDC_PROJECT_STOREYS_AREA 110
#define IDC_PROJECT_TOTAL_STOREYS 111
#define IDC_PROJECT_ABOVE_GROUND 112
// The splash window's picture, and the About dialog with its picture
#define IDB_SPLASH 218
#define IDB_ABOUT 217
#define IDD_ABOUT 10510
#define IDC_ABOUT_VERSION 10000
#define IDC_ABOUT_PICTURE 33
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
#define ID_REDRAW 11200
#define ID_SNAP_MIDDLE 11250
#define ID_SNAP_END 11260
#define ID_SNAP_INTERSECTION 11270
#define ID_SNAP_NEAREST 11280
#define ID_LOCAL_UNDO 11540
#define ID_UNITS_CENTIMETRE 11550
#define ID_UNITS_METRE 11560
#define ID_PERPENDICULAR_REFERENCE 13450
#define ID_PARALLEL_REFERENCE 13460
#define ID_MIRROR_DELETES_SOURCES 14361
#define IDS_SNAP_MIDDLE_ON 20780
#define IDS_SNAP_MIDDLE_OFF 20790
#define IDS_SNAP_INTERSECTION_ON 20800
#define IDS_SNAP_INTERSECTION_OFF 20810
#define IDS_SNAP_END_ON 20820
#define IDS_SNAP_END_OFF 20830
#define IDS_SNAP_NEAREST_ON 20840
#define IDS_SNAP_NEAREST_OFF 20850

// The reinforcement limits of the design
#define IDS_SLAB_WORKING_SHAPE_UNKNOWN 23190  // "%s-%s": the storey's and the slab's name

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
#define IDS_RAFT_PARAMS_INVALID 25291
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
// Walls
#define IDS_WALL_SLAB_ERASED 21930  // erasing the wall erases its slab too: go on?

// Analysis results and the model check before an analysis
#define IDS_CONFIRM_INVALIDATE_ANALYSIS 24380
#define IDS_STOREY_STIFFNESS_MECHANISM 24388  // "%s": the storey; the storey stiffness condensation found a mechanism
#define IDS_FRAME_CONDENSING 24530            // "Dinamik serbestlik dereceleri oluşturuluyor."
#define IDS_DESIGN_PROGRESS 23080             // "Betonarme hesabı"
#define IDS_END_FORCES_PROGRESS 23110         // "Uç kuvvetleri hesaplanıyor."
#define IDS_BEAM_DESIGN_PROGRESS 23090        // "%s, %s": the storey and the beam whose bars are computed
#define IDS_COLUMN_DESIGN_PROGRESS 23100      // "%s, %s": the storey and the column whose bars are computed
// The analysis drivers: the structural menu's analysis items, their progress titles and their messages
#define ID_STRUCT_LOAD_ANALYSIS 11740          // "&Yük Analizi"
#define ID_STRUCT_QUAKE_ANALYSIS 11750         // "&Deprem Kuvvetleri Analizi"
#define ID_STRUCT_ANALYSIS_AND_DESIGN 11760    // "Analiz&+Betonarme"
#define ID_STRUCT_FRAME_ANALYSIS 11770         // "&3B Çerçeve Analizi"
#define ID_STRUCT_FOUNDATION_ANALYSIS 11780    // "&Temel analizi"
#define ID_STRUCT_RAFT_ANALYSIS 11790          // "&Radye Döşeme analizi"
#define ID_STRUCT_SLAB_ANALYSIS 11800          // "D&öşeme analizi"
#define ID_STRUCT_FOOTING_DISPLACEMENTS 11810  // "T&ekil temel deplasmanları"
#define ID_STRUCT_SLAB_FORCES 11840            // "Dö&şeme kuvvetleri"
#define IDS_LOAD_ANALYSIS_TITLE 24050          // "Yük analizi"
#define IDS_QUAKE_ANALYSIS_TITLE 24090         // "Deprem yönetmeliği kontrolleri"
#define IDS_FRAME_ANALYSIS_TITLE 25270         // "3B Çerçeve analizi yapılıyor."
#define IDS_FOUNDATION_ANALYSIS_TITLE 25280    // "Temel analizi yapılıyor."
#define IDS_RAFT_ANALYSIS_TITLE 25290          // "Radye döşeme analizi yapılıyor."
#define IDS_FOUNDATION_STRIPS 25320            // "Sürekli Temeller"
#define IDS_FOUNDATION_FOOTINGS 25330          // "Tekil Temeller"
#define IDS_SLAB_ANALYSIS_TITLE 22020          // "Döşeme analizi"
#define IDS_SLAB_ANALYSIS_LINE 24170           // "%s, %s": the storey's and the slab's name
#define IDS_NO_SELECTED_FOOTING 22030          // "Seçili tekil temel bulunamadı."
#define IDS_NO_SELECTED_SLAB 22090             // "Seçili döşeme bulunamadı."
#define IDS_ASK_ANALYSIS 24490                 // "Analiz yapmak istiyor musunuz ?"
// The model check before an analysis
#define IDS_ANALYSIS_NO_SUPPORT 24180        // a storey without a column or panel not free at the top
#define IDS_ANALYSIS_COLUMNS_OVERLAP 24190   // columns of two storeys overlap
#define IDS_ANALYSIS_PANELS_OVERLAP 24200    // panels of two storeys overlap
#define IDS_ANALYSIS_ONE_NODE_MEMBER 24360   // "%s-%s": the member's and the storey's name
#define IDS_ANALYSIS_NO_CLEAR_SPAN 24370     // "%s-%s": the member's and the storey's name
#define IDS_LOAD_LIST_FULL 24381  // a member's load list could not grow: the analysis stops
#define IDS_MEMBER_LOAD_LIST_FULL 24382  // "%s ... %s": the storey's and the member's name; the analysis stops
#define IDS_SLAB_MECHANISM 24383         // "%s ... %s": the storey's and the slab's name; the solve found a mechanism
#define IDS_SLAB_MESH_FAILED 21990       // "%s %s": the storey's and the slab's name; no usable grid
#define IDS_SOLVER_REDUCING 24384        // the banded solver's progress texts
#define IDS_SOLVER_DISPLACEMENTS 24385
#define IDS_SLAB_FORCES_PROGRESS 24386   // "Döşeme kuvvetleri hesaplanıyor."
#define IDS_FRAME_MECHANISM 24387        // "%s": the storey; the frame's solve found a mechanism
#define IDS_FOUNDATION_MECHANISM 24395   // "%s ... %s": the storey's and the footing's name; its plate is a mechanism
#define IDS_LOADS_SLAB_PROGRESS 24040    // "%s ... %s": the slab's and the storey's name while its loads go down
#define IDS_LOADS_DROPPED 24396          // "%s": the lines below; the loads the take-down left out
#define IDS_LOADS_DROPPED_SLAB 24397     // "%s %s %.3f %.3f": storey, slab, G and Q (t) that reached no member
#define IDS_LOADS_DROPPED_LOAD 24398     // "%s %s %.3f %.3f": storey, load, G and Q (t) on no slab, beam or column
#define IDS_STRIP_GRID_MECHANISM 24394   // "%s ... %s": the storey's and the member's name; the strip grid is a mechanism
// The raft slab analysis
#define IDS_RAFT_GRID_MECHANISM 29120    // "%s ... %s": the storey's and the foundation beam's name; the raft grid is a mechanism
#define IDS_RAFT_BEAM_BARS 23150         // "%s, %s": the storey's and the foundation beam's name, while its bars are chosen
#define IDS_PROGRESS_CALCULATING 23160   // "Hesap Yapılıyor."
#define IDS_PROGRESS_STRIP_FOUNDATIONS 23170  // "Sürekli Temel Hesabı"
// The earthquake analysis
#define IDS_ASK_CANCEL_OPERATION 21500  // "İşlemden Vazgeçilsin mi ?": Escape during a long operation
#define IDS_QUAKE_MODE_X 23010          // "%d": the mode whose computations run, X direction
#define IDS_QUAKE_MODE_Y 23020          // "%d": the same, Y direction
#define IDS_QUAKE_PASS_FOUND 23030      // "%d %f %f": the check count, epsilon and the difference found
#define IDS_QUAKE_PASS 23040            // "%d": the check count
#define IDS_QUAKE_PROGRESS 23050        // "Dinamik analiz"
#define IDS_QUAKE_FIRST_MODE_FAILED 24389  // "%s": X or Y; the first mode's iteration failed, the analysis stops
#define IDS_QUAKE_MODE_FAILED 24392  // "%s ... %d": X or Y and the mode; a later mode was not found, the analysis stops

// The viewers' link files and the analysis result windows
#define ID_STRUCT_BEAM_LOADS 11820         // the structural menu's "K&iriş Yükleri"
#define ID_STRUCT_STRUCTURAL_SYSTEM 11830  // the structural menu's "&Taşıyıcı Sistem"
#define IDS_NO_SELECTED_BEAM 22960         // "Seçili kiriş bulunamadı!"
#define IDS_BEAM_LOADS_TITLE 22970         // "%s": the beam's name
#define IDS_BEAM_LOADS_OWN 22980           // "Kendi"
#define IDS_BEAM_LOADS_DEAD 22990          // " (Sabit yukler)"
#define IDS_BEAM_LOADS_LIVE 23000          // " (Hareketli yukler)"
#define IDS_BEAM_LOADS_WALL 25230          // "Duvar", shared with the object display tree
#define IDS_FOOTING_DISPLACEMENTS_TITLE 22040  // "%s": the footing's name
#define IDS_EARTHQUAKE_CASE 22050     // "%d": the earthquake load case, 1 to 4
#define IDS_DEAD_LOADS 22060          // "Sabit Yükler"
#define IDS_LIVE_LOADS 22070          // "Hareketli Yükler"
#define IDS_SETTLEMENT_READOUT 22080  // "%f": ten times the settlement under the mouse
#define IDS_SLAB_FORCES_TITLE 22100   // "%s": the slab's name
#define IDS_SOIL_STRESS_READOUT 22140  // "%f": that value times the bed coefficient
#define IDS_DESIGN_AXIS_QUANTITY 22150  // "%d": the design axis, from 1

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
#define IDD_AXIS_GENERAL 127                  // "Genel Ayarlar"
#define IDD_AXIS_LABELS 128                   // "Etiket Ayarları"
#define IDD_AXIS_ADVANCED 131                 // "İleri Ayarlar"
#define IDD_AXIS_BORDER 10010                 // "Aks Sınırı Ayarları"
#define IDD_AXIS_TABLE 218                    // "Aks Bildirim"
#define ID_AXIS_TABLE 14365                   // "&Aks Bildirim"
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
// The beam and tie-beam settings sheets; the tie-beam pages use the beam's item ids
#define IDS_BEAM_SETTINGS 87        // "Kiriş Ayarları"
#define IDS_TIE_BEAM_SETTINGS 89    // "Bağ Kirişi Ayarları"
#define IDD_BEAM_GENERAL 170        // "Genel Ayarlar"
#define IDD_BEAM_TEXTS 171          // "Yazılar"
#define IDD_BEAM_FONTS 172          // "Yazı Tipleri"
#define IDD_BEAM_STATIC 173         // "Statik"
#define IDD_TIE_BEAM_GENERAL 177    // "Genel Ayarlar"
#define IDD_TIE_BEAM_TEXTS 178      // "Yazılar"
#define IDD_TIE_BEAM_FONTS 179      // "Yazı Tipleri"
#define IDC_BEAM_WIDTH 10180
#define IDC_BEAM_HEIGHT 10170
#define IDC_BEAM_ELEVATION 10070
#define IDC_BEAM_COLOR 10130
#define IDC_BEAM_HATCH 11140
#define IDC_BEAM_ALIGN_UPPER 10160
#define IDC_BEAM_ALIGN_UNDER 10150
#define IDC_BEAM_ALIGN_MIDDLE 10140
#define IDC_BEAM_ALIGN_DEFINED 10010
#define IDC_BEAM_DELTA 10020
#define IDC_BEAM_TEXTURE 10060
#define IDC_BEAM_NAME_PREFIX 10050
#define IDC_BEAM_NAME 10190
#define IDC_BEAM_DUMMY 10660
#define IDC_BEAM_COMBINED 10560
#define IDC_BEAM_COMBINED_0 10420
#define IDC_BEAM_COMBINED_1 10400
#define IDC_BEAM_COMBINED_2 10410
#define IDC_BEAM_COMBINED_3 10390
#define IDC_BEAM_NAME_LEFT 10440
#define IDC_BEAM_NAME_RIGHT 10430
#define IDC_BEAM_SIZE_LEFT 10460
#define IDC_BEAM_SIZE_RIGHT 10450
#define IDC_BEAM_NAME_HEIGHT 10380
#define IDC_BEAM_NAME_COLOR 10360
#define IDC_BEAM_NAME_FONT 10370
#define IDC_BEAM_NAME_OFFSET_X 10230
#define IDC_BEAM_NAME_OFFSET_Y 10220
#define IDC_BEAM_SIZE_HEIGHT 10290
#define IDC_BEAM_SIZE_COLOR 10340
#define IDC_BEAM_SIZE_FONT 10350
#define IDC_BEAM_SIZE_OFFSET_X 10210
#define IDC_BEAM_SIZE_OFFSET_Y 10200
#define IDC_BEAM_WALL_LOAD 10580
#define IDC_BEAM_BENT_UP_ANGLE 10590
#define IDC_BEAM_BENT_UP_MIN 10600
#define IDC_BEAM_BENT_UP_MAX 10610
#define IDC_BEAM_DOUBLE_BENT_UP 10620
#define IDC_BEAM_DOUBLE_STIRRUP 10650
// The beam, panel and tie-beam declaration tables
#define IDD_BEAM_TABLE 220       // "Kiriş Bildirim"
#define IDD_PANEL_TABLE 221      // "Panel Bildirim"
#define IDD_TIE_BEAM_TABLE 223   // "Bağ Kirişi Bildirim"
#define IDC_BEAM_TABLE_GRID 1045
#define IDC_TIE_BEAM_TABLE_GRID 1048
#define IDS_UNDO_BEAM_TABLE 4167
#define IDS_UNDO_TIE_BEAM_TABLE 4169
// The titles every member declaration table shares
#define IDS_TABLE_LEFT 27300    // "Sol"
#define IDS_TABLE_RIGHT 27320   // "Sağ"
#define IDS_TABLE_DELTA 27340   // "Delta"
#define IDS_TABLE_AXIS 27362    // "Aks"
#define IDS_TABLE_WIDTH 27363   // "B"
#define IDS_TABLE_HEIGHT 27364  // "H"
// The beam table's own titles
#define IDS_MEMBER_TABLE_ARCH_WALL 26554
#define IDS_MEMBER_TABLE_WALL 26555
#define IDS_MEMBER_TABLE_CANTILEVER 26556
// The room-slab settings sheet
#define IDS_ROOM_SLAB_SETTINGS 67   // "Döşeme (Mahal) Ayarları"
#define IDD_ROOM_SLAB_GENERAL 125   // "Genel Ayarlar"
#define IDD_ROOM_SLAB_TEXTS 126     // "Yazılar"
#define IDC_ROOM_SLAB_HEIGHT 10000
#define IDC_ROOM_SLAB_ELEVATION 10010
#define IDC_ROOM_SLAB_COLOR 10030
#define IDC_ROOM_SLAB_PLASTER 10240
#define IDC_ROOM_SLAB_DRAW_TEXT 1031
#define IDC_ROOM_SLAB_TEXT_DISTANCE 10210
#define IDC_ROOM_SLAB_TEXTURE 10020
#define IDC_ROOM_SLAB_NAME_HEIGHT 10040
#define IDC_ROOM_SLAB_NAME_COLOR 10050
#define IDC_ROOM_SLAB_NAME_FONT 10060
#define IDC_ROOM_SLAB_SIZE_HEIGHT 10070
#define IDC_ROOM_SLAB_SIZE_COLOR 10080
#define IDC_ROOM_SLAB_SIZE_FONT 10090
#define IDC_ROOM_SLAB_NAME 10200
#define IDC_ROOM_SLAB_COVERING 10230
// The slab settings sheet
#define IDS_SLAB_SETTINGS 79   // "Döşeme Ayarları"
#define IDD_SLAB_GENERAL 137   // "Genel Ayarlar"
#define IDD_SLAB_ADVANCED 138  // "İleri Ayarlar"
#define IDD_SLAB_RIBS 139      // "Nervür"
#define IDD_SLAB_WAFFLE 140    // "Kaset"
#define IDD_SLAB_STATIC 141    // "Statik"
#define IDC_SLAB_HEIGHT 10051
#define IDC_SLAB_FINISH_LOAD 10010
#define IDC_SLAB_ELEVATION 10040
#define IDC_SLAB_LIVE_LOAD 10020
#define IDC_SLAB_NAME_PREFIX 10050
#define IDC_SLAB_NAME 10000
#define IDC_SLAB_COLOR 10030
#define IDC_SLAB_TEXTURE 10100
#define IDC_SLAB_DRAW_TEXT 1031
#define IDC_SLAB_CIRCLE_DIAMETER 10060
#define IDC_SLAB_NAME_COLOR 10070
#define IDC_SLAB_PARAMETER_COLOR 10080
#define IDC_SLAB_FONT 10090
#define IDC_SLAB_CIRCLE_COLOR 10250
#define IDC_SLAB_TYPICAL_RIB_1 10290
#define IDC_SLAB_TYPICAL_RIB_2 10280
#define IDC_SLAB_TYPICAL_RIB_1_COUNT 10320
#define IDC_SLAB_TYPICAL_RIB_2_COUNT 10330
#define IDC_SLAB_RIB_D1 10120
#define IDC_SLAB_RIB_D2 10130
#define IDC_SLAB_RIB_W 10140
#define IDC_SLAB_RIB_H 10150
#define IDC_SLAB_RIB_COLOR 10160
#define IDC_SLAB_WAFFLE_COLOR 10240
#define IDC_SLAB_TYPICAL_WAFFLE_1 10270
#define IDC_SLAB_TYPICAL_WAFFLE_2 10260
#define IDC_SLAB_TYPICAL_WAFFLE_1_COUNT 10340
#define IDC_SLAB_TYPICAL_WAFFLE_2_COUNT 10350
#define IDC_SLAB_WAFFLE_H 10230
#define IDC_SLAB_WAFFLE_D1A 10170
#define IDC_SLAB_WAFFLE_D2A 10180
#define IDC_SLAB_WAFFLE_WA 10190
#define IDC_SLAB_WAFFLE_D1B 10200
#define IDC_SLAB_WAFFLE_D2B 10210
#define IDC_SLAB_WAFFLE_WB 10220
#define IDC_SLAB_FINITE_WIDTH 10300
#define IDC_SLAB_DRAW_STRIPS 10310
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
// The single footing's settings sheet "Tekil Temel Ayarları" and its declaration table "Tekil Temel Bildirim"
#define IDS_SINGLE_FOOTING_SETTINGS 86   // "Tekil Temel Ayarları"
#define IDD_SINGLE_FOOTING_GENERAL 168   // "Genel Ayarlar"
#define IDD_SINGLE_FOOTING_TEXTS 169     // "İleri Ayarlar"
#define IDD_SINGLE_FOOTING_TABLE 219     // "Tekil Temel Bildirim"
#define ID_SINGLE_FOOTING_TABLE 14366    // "&Tekil Temel Bildirim"
#define ID_STRIP_FOUNDATION_TABLE 14367  // "&Sürekli Temel Bildirim"
#define IDC_SINGLE_FOOTING_TABLE_GRID 1044

// The single footing command, the strip-foundation eccentricity command and "Temel Bildirim"
#define IDS_PROMPT_PICK_COLUMN 22620
#define IDS_PROMPT_FOOTING_FINISH 22630
#define IDS_PROMPT_PICK_FOUNDATIONS 23520
#define IDS_UNDO_FOUNDATION_ECCENTRICITY 3720
#define IDS_UNDO_STRIP_FOUNDATION_TABLE 4166
#define IDD_STRIP_FOUNDATION_TABLE 222
#define IDC_STRIP_FOUNDATION_TABLE_GRID 1047
#define IDS_STRIP_TABLE_NAME IDS_STOREY_COLUMN_NAME  // "İsim"
#define IDS_STRIP_TABLE_UNDER_H1 27368
#define IDS_STRIP_TABLE_UNDER_H2 27369
#define IDS_STRIP_TABLE_UPPER_H1 27370
#define IDS_STRIP_TABLE_UPPER_H2 27371
#define IDS_STRIP_TABLE_UNDER_WIDTH 27372
#define IDS_STRIP_TABLE_UPPER_WIDTH 27373
#define IDS_UNDO_SINGLE_FOOTING_TABLE 4165
#define IDS_FOOTING_TABLE_COLUMN 26560           // "Kolon"
#define IDS_FOOTING_TABLE_DEPTH_AT_COLUMN 26561  // "Kolon Yan. H"
#define IDS_FOOTING_TABLE_DEPTH_AT_EDGE 26562    // "Kenarda H"
#define IDC_FOOTING_WIDTH 10030
#define IDC_FOOTING_HEIGHT 10020
#define IDC_FOOTING_DELTA_X 10010
#define IDC_FOOTING_DELTA_Y 10000
#define IDC_FOOTING_HEIGHT_BY_SIDE 10070
#define IDC_FOOTING_HEIGHT_BY_COLUMN 10060
#define IDC_FOOTING_ELEVATION 10250
#define IDC_FOOTING_IN_OFFSET 10090
#define IDC_FOOTING_COLOR 10050
#define IDC_FOOTING_IN_COLOR 10110
#define IDC_FOOTING_LINE_COLOR 10120
#define IDC_FOOTING_DRAW_IN 10080
#define IDC_FOOTING_NAME 10100
#define IDC_FOOTING_NAME_PREFIX 10130
#define IDC_FOOTING_NAME_HEIGHT 10140
#define IDC_FOOTING_NAME_COLOR 10150
#define IDC_FOOTING_NAME_FONT 10160
#define IDC_FOOTING_NAME_OFFSET_X 10230
#define IDC_FOOTING_NAME_OFFSET_Y 10170
#define IDC_FOOTING_SIZE_HEIGHT 10180
#define IDC_FOOTING_SIZE_COLOR 10200
#define IDC_FOOTING_SIZE_FONT 10190
#define IDC_FOOTING_SIZE_OFFSET_X 10220
#define IDC_FOOTING_SIZE_OFFSET_Y 10210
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
#define IDB_COLUMN_SECTION 13004  // a column section, its faces towards the growth-limit boxes
#define IDC_COLUMN_SECTION_PICTURE 1012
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

// Dimension settings
#define IDS_DIMENSION_SETTINGS 91  // "Ölçülendirme Ayarları"
#define IDD_DIMENSION_GENERAL 187  // "Genel Ayarlar"
#define IDD_DIMENSION_ADVANCED 188  // "İleri Ayarlar"
#define IDC_DIM_LINE_COLOR 10000
#define IDC_DIM_TERMINATOR_COLOR 10010
#define IDC_DIM_OVERSHOOT 10020
#define IDC_DIM_DECIMALS 10030
#define IDC_DIM_OFFSET_OPTION 10040
#define IDC_DIM_CONSIDER_COLUMNS 10050
#define IDC_DIM_ROW_DETAIL 10060
#define IDC_DIM_ROW_AXIS 10070
#define IDC_DIM_ROW_WALL_TOTAL 10080
#define IDC_DIM_ROW_TOTAL 10090
#define IDC_DIM_TEXT_HEIGHT 10100
#define IDC_DIM_OFFSET_DISTANCE 10110
#define IDC_DIM_ROW_SPACING 10120
#define IDC_DIM_UNIT_CM 10130
#define IDC_DIM_CONSIDER_PLASTER 10140
#define IDC_DIM_UNIT_M 10150
#define IDC_DIM_TEXT_GAP_OUTSIDE 10160
#define IDC_DIM_TERMINATOR_SIZE 10170
#define IDC_DIM_EXTENSION_LENGTH 10180
#define IDC_DIM_LINE_EXTENSION 10190
#define IDC_DIM_FONT 10200
#define IDC_DIM_TEXT_COLOR 10210
#define IDC_DIM_TEXT_OFFSET 10240
#define IDC_DIM_EXTENSION_NONE 10250
#define IDC_DIM_EXTENSION_TICK 10260
#define IDC_DIM_EXTENSION_FIXED 10270
#define IDC_DIM_EXTENSION_TO_OBJECT 10280
#define IDC_DIM_TEXT_ABOVE 10290
#define IDC_DIM_TEXT_CENTRED 10300
#define IDC_DIM_TEXT_BELOW 10310
#define IDC_DIM_SLASH 10320
#define IDC_DIM_CIRCLE 10330
// "Ölçülendirme Ayarları" of the intersection dimension, and its plan template with the unbound offset edit.
#define IDD_DIMENSION_SETTINGS_CRSDIM 13520
#define IDD_DIMENSION_SETTINGS_PLAN 13560
#define IDC_DIM_PLAN_OFFSET 10340

// Bitmap settings
#define IDD_HATCH_SETTINGS 10210  // "Tarama Ayarları"
#define IDC_HATCH_SET_FAMILY_ANGLE 10000
#define IDC_HATCH_SET_SPACING1 10010
#define IDC_HATCH_SET_SPACING2 10020
#define IDC_HATCH_SET_COLOUR 10030
#define IDC_HATCH_SET_ANGLE 10040
#define IDC_HATCH_SET_PATTERNS 10050
#define IDC_HATCH_SET_PREVIEW 10060
#define IDC_HATCH_SET_SCALE 10070
#define IDC_HATCH_SET_INFO 10080
#define IDC_HATCH_SET_BACKGROUND 10100
#define IDC_HATCH_SET_OFFSET 10110
#define IDC_HATCH_SET_BITMAP 11110
#define IDB_HATCH_VALUES 13092  // what the line-family values of the hatch settings measure
#define IDD_LIBRARY_SETTINGS 10240  // "Kütüphane Ayarları"
#define IDC_LIBRARY_COLOUR 10002
#define IDC_LIBRARY_SIZE_Z 10003
#define IDC_LIBRARY_SIZE_X 10004
#define IDC_LIBRARY_SIZE_Y 10005
#define IDC_LIBRARY_OWN_Z 10007
#define IDC_LIBRARY_OWN_Y 10008
#define IDC_LIBRARY_OWN_X 10009
#define IDC_LIBRARY_ELEVATION 10011
#define IDC_LIBRARY_CLOSED 10013
#define IDC_LIBRARY_TEXTURE 10014
#define IDC_LIBRARY_SCROLL 10015
#define IDC_LIBRARY_CELL_FIRST 10016  // the six preview cells run to 10021
#define IDC_LIBRARY_CELL_LAST 10021
#define IDC_LIBRARY_CHOSEN 10022
#define IDC_LIBRARY_TITLE 10023
#define IDC_LIBRARY_GROUPS 10024
#define IDC_LIBRARY_UP 10026
#define IDC_LIBRARY_RIGHT 10027
#define IDC_LIBRARY_DOWN 10028
#define IDC_LIBRARY_LEFT 10029
#define IDC_LIBRARY_ANGLE 10030
#define IDD_BITMAP_SETTINGS 13310  // "Bitmap Ayarları"
#define IDC_BITMAP_WIDTH 10010
#define IDC_BITMAP_KEEP_RATIO 10011
#define IDC_BITMAP_HEIGHT 10020
#define IDC_BITMAP_PREVIEW 10030
// Moving, rotating, mirroring, scaling and cloning objects, the copy buffer and block files
#define IDS_PROMPT_MOVE_PICK 21601
#define IDS_PROMPT_ROTATE_PICK 21602
#define IDS_PROMPT_MIRROR_PICK 21603
#define IDS_PROMPT_SCALE_PICK 21604
#define IDS_PROMPT_COPY_PICK 21605
#define IDS_PROMPT_MIRROR_FIRST 21607
#define IDS_PROMPT_SCALE_BASE 21608
#define IDS_PROMPT_MOVE_TARGET 21609
#define IDS_PROMPT_MIRROR_SECOND 21611
#define IDS_PROMPT_ROTATE_FINISH 21612
#define IDS_SCALE_REFERENCE_LENGTH 21616
#define IDS_SCALE_NEW_LENGTH 21617
#define IDS_COPY_BUFFER_EMPTY 21618
#define IDS_PASTE_PLANS_ONLY 21619
#define IDS_ARE_YOU_SURE 21625
#define IDS_PROMPT_PASTE_OFFSET 21621
#define IDS_BLOCK_SAVE_TITLE 21622
#define IDS_BLOCK_LOAD_TITLE 21623
#define IDS_BLOCK_FILE_FILTER 20900
#define IDS_UNDO_PASTE 3220
#define IDS_UNDO_MIRROR 3560
#define IDS_UNDO_CLONE 3580
#define IDS_UNDO_SCALE 3820

// Text settings
#define IDD_TEXT_SETTINGS 13280  // "Yazı Objesi Ayarları"
#define IDC_TEXT_COLOR 10000
#define IDC_TEXT_FONT 10010
#define IDC_TEXT_LINE_SPACING 10020
#define IDC_TEXT_HEIGHT 10030

// Change text
#define IDD_CHANGE_TEXT 10070  // "Yazı Değiştir"
#define IDC_CHANGE_TEXT_LINES 11050
#define IDC_CHANGE_TEXT_HEIGHT 11060
#define IDC_CHANGE_TEXT_FIRST 11070
#define IDC_CHANGE_TEXT_PREVIOUS 11080
#define IDC_CHANGE_TEXT_NEXT 11090
#define IDC_CHANGE_TEXT_LAST 11100

// Label settings
#define IDD_LABEL_SETTINGS 13250  // "Etiket Ayarları"
#define IDC_LABEL_TEXT_COLOR 101
#define IDC_LABEL_LINE_COLOR 102
#define IDC_LABEL_FONT 103
#define IDC_LABEL_TEXT_HEIGHT 104
#define IDC_LABEL_END_CROSS 105
#define IDC_LABEL_END_OPEN 106
#define IDC_LABEL_END_FILLED 107
#define IDC_LABEL_END_CLOSED 108
#define IDC_LABEL_MARK_LENGTH 109
#define IDC_LABEL_MARK_WIDTH 110
#define IDB_LABEL_END_CROSS 13102   // a leader ending in a cross
#define IDB_LABEL_END_OPEN 13103    // ... in an open arrowhead
#define IDB_LABEL_END_FILLED 13104  // ... in a filled arrowhead
#define IDB_LABEL_END_CLOSED 13105  // ... in a closed arrowhead
#define IDB_LABEL_MARK 13118        // an arrowhead with its width X and its length Y marked

// Elevation mark settings
#define IDD_ELEVATION_MARK_SETTINGS 10230  // "Kot Ayarları"
#define IDC_ELEV_FONT 11000
#define IDC_ELEV_TYPE_1 11001  // types 2 to 5 follow
#define IDC_ELEV_TYPE_2 11002
#define IDC_ELEV_TYPE_3 11003
#define IDC_ELEV_TYPE_4 11004
#define IDC_ELEV_TYPE_5 11005
#define IDC_ELEV_UNSIGNED 11006
#define IDC_ELEV_SIGNED 11007
#define IDC_ELEV_UNBOXED 11008
#define IDC_ELEV_BOXED 11009
#define IDC_ELEV_SYMBOL_COLOR 11010
#define IDC_ELEV_TEXT_COLOR 11011
#define IDC_ELEV_SYMBOL_SIZE 11012
#define IDC_ELEV_ANGLE 11013
#define IDC_ELEV_TEXT_HEIGHT 11014
#define IDC_ELEV_TEXT_DX 11015
#define IDC_ELEV_TEXT_DY 11016
#define IDB_ELEV_TYPE_1 13051  // the symbol types 1 to 5 follow, 13051 to 13055
#define IDB_ELEV_TYPE_2 13052
#define IDB_ELEV_TYPE_3 13053
#define IDB_ELEV_TYPE_4 13054
#define IDB_ELEV_TYPE_5 13055
#define IDB_ELEV_UNBOXED 13050  // a value without a frame
#define IDB_ELEV_BOXED 13058    // ... and with one
#define IDB_ELEV_TEXT_COLOR 13046
#define IDB_ELEV_SYMBOL_COLOR 13047
#define IDB_ELEV_SIZE 13048
#define IDB_ELEV_ANGLE 13049
#define IDB_ELEV_OFFSETS 13111

// Section elevation mark settings
#define IDD_SECTION_ELEVATION_SETTINGS 10170  // "Kesit Kot Ayarları"
#define IDC_SELEV_FONT 1000
#define IDC_SELEV_TYPE_5 1006  // the type buttons run down from type 1 at 1010
#define IDC_SELEV_TYPE_4 1007
#define IDC_SELEV_TYPE_3 1008
#define IDC_SELEV_TYPE_2 1009
#define IDC_SELEV_TYPE_1 1010
#define IDC_SELEV_SIZE_1 1011
#define IDC_SELEV_SIZE_2 1012
#define IDC_SELEV_SIZE_3 1013
#define IDC_SELEV_ABOVE 1014
#define IDC_SELEV_BELOW 1015
#define IDC_SELEV_OUTLINE 1016
#define IDC_SELEV_FILLED 1017
#define IDC_SELEV_TEXT_HEIGHT 1018
#define IDC_SELEV_SYMBOL_COLOR 1019
#define IDC_SELEV_LINE_COLOR 1020
#define IDC_SELEV_TEXT_COLOR 1021
#define IDC_SELEV_SECOND_OFFSET 1022
#define IDC_SELEV_FIRST_OFFSET 1023
#define IDC_SELEV_SIZE_UNIT 1024
#define IDC_SELEV_DECIMALS 1025
#define IDC_SELEV_TEXT_DX 1026
#define IDC_SELEV_TEXT_DY 1027
#define IDB_SELEV_TYPE_1 13031  // where types 1 to 5 put the text, 13031 to 13035
#define IDB_SELEV_TYPE_2 13032
#define IDB_SELEV_TYPE_3 13033
#define IDB_SELEV_TYPE_4 13034
#define IDB_SELEV_TYPE_5 13035
#define IDB_SELEV_SIZE_1 13036
#define IDB_SELEV_SIZE_2 13037  // filled: it stands for the filled triangle too
#define IDB_SELEV_SIZE_3 13039
#define IDB_SELEV_ABOVE 13038
#define IDB_SELEV_BELOW 13040
#define IDB_SELEV_OUTLINE 13041
#define IDB_SELEV_TEXT_HEIGHT 13020
#define IDB_SELEV_TEXT_COLOR 13025
#define IDB_SELEV_LINE_COLOR 13026
#define IDB_SELEV_UNIT 13042
#define IDB_SELEV_FIRST 13043
#define IDB_SELEV_SECOND 13044
#define IDB_SELEV_SYMBOL_COLOR 13045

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

// Trim, extend and break
#define IDS_UNDO_TRIM 3440
#define IDS_PROMPT_TRIM_CUTTERS 3441
#define IDS_PROMPT_TRIM_OBJECT 3442
#define IDS_NO_CROSSING_POINT 3443
#define IDS_PROMPT_TRIMSTAT_PICK 3444
#define IDS_TRIMSTAT_CHANGED 3445
#define IDS_TRIMSTAT_NO_MEMBER 3446
#define IDS_PROMPT_TRCLMN_COLUMN 3447
#define IDS_PROMPT_TRCLMN_EDGE 3448
#define IDS_PROMPT_TRCLMN_TARGET 3449
#define IDS_TRCLMN_NOT_POSSIBLE 3450
#define IDS_UNDO_TRCLMN 4160
#define IDS_UNDO_EXTEND 3460
#define IDS_PROMPT_EXTEND_BOUNDARIES 3461
#define IDS_PROMPT_EXTEND_OBJECT 3462
#define IDS_UNDO_BREAK 3840
#define IDS_PROMPT_BREAK_OBJECT 3841
#define IDS_PROMPT_BREAK_FIRST 3842
#define IDS_PROMPT_BREAK_SECOND 3843
#define IDS_BREAK_CIRCLE_ONE_POINT 3844

// The one-shot commands, the drawing aids dialog, printing and pen widths
#define IDS_PICK_PRINT_WINDOW 20070
#define IDS_CANNOT_OPEN_FILE 20140
#define IDS_NO_PRINTER 22470
#define IDS_PEN_FILE_FILTER 23460
#define IDS_PEN_FILE_SAVE_TITLE 23470
#define IDS_PEN_FILE_LOAD_TITLE 23480
#define IDS_CONFIRM_RESET_SETTINGS 24080
#define IDD_DRAWING_AIDS 10150
#define IDC_AIDS_ORTHO 25101
#define IDC_AIDS_NODES 25102
#define IDC_AIDS_AXIS_BORDER 25103
#define IDC_AIDS_CONTOUR 25104
#define IDC_AIDS_GRID 25105
#define IDC_AIDS_GRID_X 25106
#define IDC_AIDS_GRID_Y 25107
#define IDC_AIDS_GRID_SNAP 25109
#define IDD_PEN_WIDTHS 10290
#define IDC_PEN_GRID 10012
#define IDC_PEN_SAVE 10013
#define IDC_PEN_LOAD 10014
#define IDD_PLOT_SETTINGS 10320
#define IDC_PLOT_FIT 25100
#define IDC_PLOT_PREVIEW 25101
#define IDC_PLOT_PENS 25102
#define IDC_PLOT_SCALE 25103
#define IDC_PLOT_ORIGIN_X 25104
#define IDC_PLOT_RESULT_PICK 25106
#define IDC_PLOT_FILLED 25108
#define IDC_PLOT_PICK_WINDOW 25109
#define IDC_PLOT_HOLLOW 25110
#define IDC_PLOT_AREA_WINDOW 25114
#define IDC_PLOT_AREA_LIMITS 25116
#define IDC_PLOT_AREA_EXTENTS 25117
#define IDC_PLOT_AREA_SCREEN 25118
#define IDC_PLOT_ORIGIN_Y 25130
// The structural-menu dispatcher: the column flag items and the messages of its rules
#define ID_FREE_TOP_COLUMNS 12010  // "&Üstü Serbest Kolonlar"
#define ID_SHORT_COLUMNS 12020     // "K&ısa Kolonlar"
#define IDS_UNDO_FREE_TOP_COLUMNS 3640
#define IDS_UNDO_SHORT_COLUMNS 3900
#define IDS_SELECT_A_COLUMN 23310
#define IDS_NO_SELECTED_MEMBER 57739
#define ID_RAFT_PARAMETERS 12330     // "&Radye Döşeme Parametreleri"
#define ID_FOOTING_PARAMETERS 12340  // "&Tekil Temel Parametreleri"
#define ID_COLUMN_TABLE 14369        // "&Kolon Bildirim"
#define ID_BEAM_TABLE 14368          // "K&iriş Bildirim"
#define ID_PANEL_TABLE 14371         // "&Panel Bildirim"
#define ID_TIE_BEAM_TABLE 14370      // "&Bağ Kiriş Bildirim"

// The project general parameters sheet "Proje Genel Ayarları"
#define ID_STRUCT_PROJECT_GENERAL 11710  // the structural menu's "&Proje Genel"
#define IDS_PROJECT_GENERAL 85           // "Proje Genel Ayarları"
#define IDD_PROJECT_EARTHQUAKE 162
#define IDD_PROJECT_LOADS 163
#define IDD_PROJECT_DYNAMIC 164
#define IDD_PROJECT_CONCRETE 165
#define IDD_PROJECT_STEEL 166
#define IDD_PROJECT_OTHER 167
#define IDS_BAD_BEHAVIOUR_FACTOR 23680  // "Taşıyıcı sistem davranış katsayısı hatalı."
#define IDS_COLUMN_CONCRETE_LOW 23690
#define IDS_BEAM_CONCRETE_LOW 23700
#define IDS_PANEL_CONCRETE_LOW 23710
// Page "Deprem"
#define IDC_PG_IMPORTANCE 10000
#define IDC_PG_KX 10010
#define IDC_PG_KY 10020
#define IDC_PG_T0 10030
#define IDC_PG_BEHAVIOUR 10040
#define IDC_PG_ZONE1 10060  // to IDC_PG_ZONE1 + 30 for the fourth zone
#define IDC_PG_METHOD_OLD 10530
#define IDC_PG_METHOD_MODAL 10540
#define IDC_PG_METHOD_SEMI 10550
#define IDC_PG_CODE_OLD 10560
#define IDC_PG_CODE_1997 10570
#define IDC_PG_DUCTILITY_NORMAL 10580
#define IDC_PG_DUCTILITY_HIGH 10590
#define IDC_PG_RIGID_BASEMENT 10750
// Page "Yük-Güvenlik"
#define IDC_PG_STEEL_SAFETY 10100
#define IDC_PG_CONCRETE_SAFETY 10110
#define IDC_PG_DEAD_FACTOR 10120
#define IDC_PG_LIVE_FACTOR 10130
#define IDC_PG_CONCRETE_WEIGHT 10140
#define IDC_PG_SOIL_WEIGHT 10141
#define IDC_PG_WALL_WEIGHT 10142
#define IDC_PG_SUBGRADE 10250
#define IDC_PG_SOIL_STRESS 10690
#define IDC_PG_AVERAGE_STRESS 10725
#define IDC_PG_QUAKE_IN_SOIL 10710
#define IDC_PG_NEGATIVE_STRESS 10720
// Page "Dinamik Analiz"
#define IDC_PG_SOIL_Z1 10150  // to IDC_PG_SOIL_Z1 + 30 for Z4
#define IDC_PG_SOIL_DEFINED 10190
#define IDC_PG_TA 10200
#define IDC_PG_TB 10210
#define IDC_PG_SPECTRUM 10220
#define IDC_PG_MODE_COUNT 10230
#define IDC_PG_EPSILON 10240
// Page "Beton Sınıfları": 10270 to 10330 by tens; page "Çelik Sınıfları": 10340 to 10490 by tens
#define IDC_PG_COLUMN_CONCRETE 10270
#define IDC_PG_BEAM_CONCRETE 10280
#define IDC_PG_PANEL_CONCRETE 10330
#define IDC_PG_COLUMN_STEEL 10340
#define IDC_PG_STRIP_STIRRUP_STEEL 10490
// Page "Diğer"
#define IDC_PG_MIN_SPACING 10510
#define IDC_PG_COMBINATION_RANGE 10500
#define IDC_PG_MAX_BARS 10770
#define IDC_PG_SHEAR_DEFORMATION 10650
#define IDC_PG_HALF_LENGTH 10651
#define IDC_PG_MIN_BENT_REMAINDER 10680
#define IDC_PG_NUMBERING_3 10660
#define IDC_PG_NUMBERING_4 10670
#define IDC_PG_LOADS_FROM_WALLS 10600
#define IDC_PG_LOADS_FROM_USER 10610
#define IDC_PG_DRAW_ELEMENTS 10730
#define IDC_PG_SKIP_WEAK_AXIS 10740
#define IDC_PG_CONFIRM_ANALYSIS 10760
#define IDC_PG_CHECK_BEFORE_REPORT 10780
#define IDC_PG_CONTINUITY_ANGLE 10790

// "Obje Çizim Ayarları": the tree of a drawing window's display switches; its item titles are strings 15 to 78,
// 106, 124 to 126, 244, 21090 and 25230, named where the dialog lists them
#define IDD_OBJECT_DISPLAY 109
#define IDC_OBJECT_DISPLAY_TREE 1008
#define IDS_OBJECT_DISPLAY_ROOT 14

// The drawing window's conversions, its 2D export, section and animation, the wall split and the column sizes
#define ID_ANIMATION 11460          // "Animasyon"
#define ID_CONVERT_TO_WALLS 11490
#define ID_CONVERT_TO_BEAMS 11500
#define ID_CONVERT_TO_PANELS 11510
#define ID_EXPORT_2D 11590          // "2 B&oyuta Aktar"
#define ID_SECTION 11610            // "Kesit"
#define ID_POLYGON_COLUMN 11620     // "Poligon Kolona Dönüştür"
#define ID_COLUMN_SIZES 11640       // "Kolon Boyutları"
#define IDS_UNDO_TO_WALLS 3300
#define IDS_UNDO_TO_BEAMS 3360
#define IDS_UNDO_TO_PANELS 3380
#define IDS_ASK_WALL_COUNT 21660
#define IDS_ASK_BEAM_COUNT 21950
#define IDS_ASK_PANEL_COUNT 21960
#define IDS_NEED_CAMERA_PATH 21460
#define IDS_EXPORTING_2D 22510
#define IDS_ASK_MIN_WALL_LENGTH 22480
#define IDS_UNDO_TO_COLUMN 3680
#define IDS_UNDO_COLUMN_SIZES 3740
#define IDS_NO_SELECTED_LINE 23330
#define IDS_COLUMN_NOT_MADE 23340
#define IDS_COLUMN_ALREADY_THERE 23350
#define IDS_NO_SELECTED_COLUMN 23530
#define IDS_BAD_COLUMN_SELECTION 57832

// The door and window settings sheet: the library page, the placement and materials page, the label page
#define IDS_DOOR_WINDOW_SETTINGS 84  // "Kapı/Pencere Ayarları"
#define IDS_MATERIAL_MISSING 25050   // "Mevcut Değil"
#define IDS_RUD_PARAMETER_NAME 25051
#define IDS_RUD_PARAMETER_VALUE 25052
#define IDD_RUD_LIBRARY 159     // "Kapı/Pencere Tipleri"
#define IDD_RUD_PLACEMENT 160   // "Yerleşim-Materyaller"
#define IDD_RUD_LABEL 161       // "Ölçülendirme"
#define IDC_RUD_TREE 10560
#define IDC_RUD_PLAN_PREVIEW 10570
#define IDC_RUD_3D_PREVIEW 10580
#define IDC_RUD_PARAMETERS 10740
#define IDC_RUD_FORM_3D 1032
#define IDC_RUD_NAME 1034
#define IDC_RUD_DESCRIPTION 39
#define IDC_RUD_MATERIAL_NAME 10750  // slot i: + 10·i
#define IDC_RUD_MATERIAL_COLOR 10751
#define IDC_RUD_MATERIAL_TEXTURE 10752
#define IDC_RUD_OFFSET 10700
#define IDC_RUD_ELEVATION 10730
#define IDC_RUD_HEIGHT 10720
#define IDC_RUD_WIDTH 10710
#define IDC_RUD_DESIGN_HEIGHT 10820
#define IDC_RUD_DESIGN_WIDTH 10810
#define IDC_RUD_MEASURE_FACE 1035
#define IDC_RUD_MEASURE_AXIS 1037
#define IDC_RUD_MEASURE_OTHER_FACE 1038
#define IDC_RUD_THICKNESS 10721
#define IDC_RUD_DELTA 10722
#define IDC_RUD_DESIGN_DEPTH 10811
#define IDC_RUD_FOLLOW_WALL 1041
#define IDC_RUD_BUBBLE_DIAMETER 10680
#define IDC_RUD_LEADER_BACK 10600
#define IDC_RUD_LEADER_FRONT 10610
#define IDC_RUD_SIZE_DISTANCE 10660
#define IDC_RUD_SIZE_HEIGHT 10670
#define IDC_RUD_SIZE_OFFSET 10690
#define IDC_RUD_LABEL_FONT 10630
#define IDC_RUD_LABEL_NORMAL 10650
#define IDC_RUD_LABEL_FLIPPED 10640
#define IDC_RUD_LABEL_COLOR 10620
#define IDC_RUD_LABEL_ON 10590
// The object edit, member naming, object information and inquiry commands
#define IDS_PROMPT_OBJEDIT_PICK 20630
#define IDS_UNDO_ORDER_NAME 3760
#define IDS_PROMPT_ORDER_NAME_FIRST 23550
#define IDS_ORDER_NAME_ASK 23570
#define IDS_ORDER_NAME_TOO_LONG 23580
#define IDS_PROMPT_ORDER_NAME_NEXT 25170
#define IDS_PROMPT_PICK_OBJECT 22910
#define IDS_SETTINGS_TAKEN 142
#define IDS_PROMPT_INQ_AREA_FIRST 22490
#define IDS_PROMPT_INQ_AREA_NEXT 22500
#define IDS_PROMPT_INQ_FIRST_POINT 21600
#define IDS_PROMPT_INQ_SECOND_POINT 21610
#define IDS_INQ_LENGTH 23590
#define IDS_INQ_ANGLE 23600
#define IDS_INQ_DX 23610
#define IDS_INQ_DY 23620
#define IDS_INQ_AREA 23630
#define IDS_INQ_PERIMETER 23640
// "Obje Bilgileri" and its lines: formats 5000 to 5035
#define IDD_OBJECT_INFO 746
#define IDC_OBJECT_INFO_TEXT 10000
#define IDC_OBJECT_INFO_GROUP 30
#define IDS_INFO_LAYER 5000
#define IDS_INFO_START 5001
#define IDS_INFO_END 5002
#define IDS_INFO_DXDY 5003
#define IDS_INFO_ANGLE 5004
#define IDS_INFO_LENGTH 5005
#define IDS_INFO_TYPE 5006
#define IDS_INFO_HEIGHT 5007
#define IDS_INFO_ELEVATION 5008
#define IDS_INFO_THICKNESS 5009
#define IDS_INFO_DELTA 5010
#define IDS_INFO_FONT 5011
#define IDS_INFO_ID 5012
#define IDS_INFO_LINTEL 5013
#define IDS_INFO_FILE 5014
#define IDS_INFO_LABEL 5015
#define IDS_INFO_ORIGIN 5016
#define IDS_INFO_UPPER_H1 5017
#define IDS_INFO_UPPER_H2 5018
#define IDS_INFO_UNDER_H1 5019
#define IDS_INFO_UNDER_H2 5020
#define IDS_INFO_UPPER_THICKNESS 5021
#define IDS_INFO_UNDER_THICKNESS 5022
#define IDS_INFO_HEIGHT_BY_SIDE 5023
#define IDS_INFO_HEIGHT_BY_COLUMN 5024
#define IDS_INFO_UNIT 5025
#define IDS_INFO_X_SCALE 5026
#define IDS_INFO_Y_SCALE 5027
#define IDS_INFO_Z_SCALE 5028
#define IDS_INFO_OFFSET 5029
#define IDS_INFO_SPACING1 5030
#define IDS_INFO_SPACING2 5031
#define IDS_INFO_RADIUS 5032
#define IDS_INFO_START_ANGLE 5033
#define IDS_INFO_END_ANGLE 5034
#define IDS_INFO_SLOPE 5035

// "Obje Çoğaltma": the array copy of the selected objects
#define IDD_ARRAY_COPY 13468
#define IDC_ARRAY_COUNT 11458
#define IDC_ARRAY_STEP_BETWEEN 11459
#define IDC_ARRAY_STEP_TOTAL 11460
#define IDC_ARRAY_TYPE_GROUP 11461
#define IDC_ARRAY_STEP_X 11462
#define IDC_ARRAY_STEP_Y 11463
#define IDS_ARRAY_BAD_COUNT 20150
#define IDS_ARRAY_BAD_STEPS 20160
#define IDS_ARRAY_PROGRESS 11
#define IDS_UNDO_ARRAY_COPY 3200

// "Hızlı Kopyalama": the objects of a storey plan copied into the plans of other storeys
#define IDD_FAST_COPY 13630
#define IDC_FAST_COPY_STOREYS 10000
#define IDC_FAST_COPY_DELETE_OLD 10010
#define IDC_FAST_COPY_MODE_ONLY 10020
#define IDC_FAST_COPY_CONTOUR 10030
#define IDC_FAST_COPY_SELECTED_ONLY 10031
#define IDS_STOREY_COLUMN 27100  // "Kat", the storey column of the tables
#define IDS_FAST_COPY_COPY 27090
#define IDS_UNDO_FAST_COPY 3780

// "Geometri Kontrolü": the checks to run (page 214) and what each found (page 215), by the same item ids
#define IDS_GEOMETRY_CHECK 116
#define IDS_GEOMETRY_FOUND_COUNT 117
#define IDS_GEOMETRY_FOUND 118
#define IDS_GEOMETRY_NOT_FOUND 137
#define IDD_GEOMETRY_CHECKS 214
#define IDD_GEOMETRY_RESULTS 215
#define IDC_GC_OVERLAP_WALLS 1015
#define IDC_GC_OVERLAP_BEAMS 1016
#define IDC_GC_OVERLAP_FOUNDATIONS 1017
#define IDC_GC_OVERLAP_COLUMNS 1018
#define IDC_GC_SHORT_WALLS 1019
#define IDC_GC_SHORT_BEAMS 1020
#define IDC_GC_SHORT_FOUNDATIONS 1021
#define IDC_GC_CROSSINGS 1022
#define IDC_GC_THROUGH_COLUMNS 1023
#define IDC_GC_OTHER_STOREYS 1024
#define IDC_GC_BEAM_OFFSETS 1025
#define IDC_GC_SAME_NAMES 1026
#define IDC_GC_DOORS_WINDOWS 1027
#define IDC_GC_DOORS 1028
#define IDC_GC_MIN_LENGTH 1029
#define IDC_GC_SLAB_AXES 1030
#define IDC_GC_STATIC_SLABS 1031

// Slab design axes and slab edits
#define IDD_RC_AXIS_TYPE 13380  // "Betonarme Aksı Tipi"
#define IDC_RC_AXIS_BAR_STRAIGHT_BENT 10000
#define IDC_RC_AXIS_BAR_BOTTOM 10010
#define IDC_RC_AXIS_BAR_CANTILEVER 10020
#define IDC_RC_AXIS_BAR_TOP 10030
#define IDC_RC_AXIS_SHAPE_UNDEFINED 10040
#define IDC_RC_AXIS_SHAPE_TWO_WAY_SHORT 10050
#define IDC_RC_AXIS_SHAPE_ONE_WAY_SHORT 10060
#define IDC_RC_AXIS_SHAPE_TWO_WAY_LONG 10070
#define IDC_RC_AXIS_SHAPE_ONE_WAY_LONG 10080
#define IDC_RC_AXIS_WIDTH 10090
#define IDS_PROMPT_SELECT_SLAB 20460
#define IDS_UNDO_DESIGN_AXIS_EDIT 3620
#define IDS_UNDO_DESIGN_AXIS_DELETE 3700
#define IDS_UNDO_SLAB_LABEL_MOVE 4060
#define IDS_UNDO_RIB_CANCEL 4080
#define IDS_UNDO_TO_RIBBED 3320
#define IDS_UNDO_TO_WAFFLE 3340
#define IDS_PROMPT_SLABS_TO_RIBBED 21830
#define IDS_PROMPT_SLABS_TO_WAFFLE 21840
#define IDS_PROMPT_REFERENCE_BEAM 21850
#define IDS_PROMPT_RIB_ANGLE 21860
#define IDS_PROMPT_WAFFLE_ANGLE 21870
#define IDS_PROMPT_SECOND_BEAM 21880
#define IDS_PROMPT_RIGHT_BUTTON_ENDS 21890
#define IDS_PROMPT_NOT_STRUCTURAL_SLAB 21900  // has no text: the prompt pane is emptied
#define IDS_PROMPT_SLAB_LABEL_MOVE 24860
#define IDS_SLAB_NOT_FOUND 24870

// Stirrup sketches and member edits
#define IDD_CONSOLE_EDIT 13500  // "Konsol Edit"
#define IDC_CONSOLE_LEFT 10000
#define IDC_CONSOLE_RIGHT 10010
#define IDC_CONSOLE_NONE 10020
#define IDC_CONSOLE_AUTOMATIC 10030
#define IDS_PROMPT_TIE_FIRST_CIRCLE 57744
#define IDS_PROMPT_TIE_SECOND_CIRCLE 57745
#define IDS_PROMPT_TIE_CHOOSE 57746
#define IDS_PROMPT_STIRRUP_CIRCLES 57747
#define IDS_PROMPT_TYPICAL_RIB 57748
#define IDS_PROMPT_SECOND_TYPICAL_RIB 57749
#define IDS_PROMPT_NO_TYPICAL_RIB 57750
#define IDS_PROMPT_BEAM_OR_FOUNDATION 24500
#define IDS_LEFT_CANTILEVER 24510
#define IDS_RIGHT_CANTILEVER 24520
#define IDS_PROMPT_DIRECTION_FIRST_END 25060
#define IDS_PROMPT_DIRECTION_SECOND_END 25070
#define IDS_UNDO_MEMBER_DIRECTION 4100
// The storey parameters sheet "Kat Parametreleri", the A2-A3 and project errors dialogs and the point displacements
#define ID_STRUCT_STOREY_PARAMETERS 11730  // the structural menu's "&Kat Parametreleri"
#define IDS_STOREY_PARAMETERS 82           // "Kat Parametreleri"
#define IDD_STOREY_PARAMETERS 151
#define IDD_STOREY_WIND_SOIL 152
#define IDD_STOREY_IRREGULARITY 153
#define IDC_SP_VALUES_GRID 10000
#define IDC_SP_WIND_SOIL_GRID 10010
#define IDC_SP_IRREGULARITY_GRID 10020
#define IDS_STOREY_INDEX_COLUMN 27110   // "İndis"
#define IDS_STOREY_REPORT_COLUMN 27120  // "Rapor"
#define IDS_SOIL_Y2_ECCENTRICITY 27220  // "eks Ty1", the fourth soil load's eccentricity
#define IDS_RELATIVE_DRIFT_COLUMN 27230  // "Gör.Kat.Öt"
#define IDD_A2A3_PARAMETERS 225
#define IDC_A2A3_TOP 1055
#define IDC_A2A3_BOTTOM 1056
#define IDC_A2A3_DELTA 1057
#define IDD_PROJECT_ERRORS 13690
#define IDD_POINT_DISPLACEMENT 13510
#define IDC_PD_LIST 10000
#define IDS_PROMPT_POINT_DISPLACEMENT 23320  // "Deplasmanlarını öğrenmek istediğiniz noktaya tıklayın."

// Roofs and roof planes: "Çatı Ayarları" (10380), "Çatı Yüzeyi Ayarları" (13260) and the roof explode command
#define IDD_ROOF_SETTINGS 10380
#define IDD_ROOF_PLANE_SETTINGS 13260
#define IDC_ROOF_THICKNESS 100
#define IDC_ROOF_ELEVATION 101
#define IDC_ROOF_TEXTURE 102
#define IDC_ROOF_COLOR 103
#define IDC_ROOF_GUTTER 104
#define IDC_ROOF_OFFSET 105
#define IDC_ROOF_GUTTER_THICKNESS 106
#define IDC_ROOF_GUTTER_HEIGHT 107
#define IDC_ROOF_GUTTER_COLOR 108
#define IDC_ROOF_GUTTER_TEXTURE 109
#define IDC_ROOF_PLANE_ELEVATION 101
#define IDC_ROOF_PLANE_THICKNESS 102
#define IDC_ROOF_PLANE_COLOR 103
#define IDC_ROOF_PLANE_SLOPE 105
#define IDC_ROOF_PLANE_TEXTURE 106
#define IDC_ROOF_PLANE_SHOW_REFERENCE 108
#define IDS_UNDO_EXPLODE_ROOF 3540
#define IDS_PROMPT_EXPLODE_ROOF 22400
#define IDS_ROOF_EXPLODED 22590

// The wall settings sheet "Duvar Ayarları": its general page (120) and its extra elevations page (121)
#define IDS_WALL_SETTINGS 62
#define IDS_WALL_DELTA_TOO_LARGE 20170
#define IDD_WALL_GENERAL 120
#define IDD_WALL_ELEVATIONS 121
#define IDB_WALL_ELEVATIONS 13301  // a wall in elevation with its four end offsets
#define IDC_WALL_ELEVATIONS_PICTURE 1012
#define IDC_WALL_ALIGN_DEFINED 10000
#define IDC_WALL_DELTA 10010
#define IDC_WALL_PLASTER_COLOR 10020
#define IDC_WALL_TEXTURE 10030
#define IDC_WALL_ELEVATION 10040
#define IDC_WALL_COLOR 10050
#define IDC_WALL_ALIGN_MIDDLE 10060
#define IDC_WALL_ALIGN_BOTTOM 10070
#define IDC_WALL_ALIGN_TOP 10080
#define IDC_WALL_HEIGHT 10100
#define IDC_WALL_THICKNESS 10110
#define IDC_WALL_PLASTER_THICKNESS 10120
#define IDC_WALL_PLASTER 10130
#define IDC_WALL_RIGHT_ELEVATION2 10150
#define IDC_WALL_LEFT_ELEVATION1 10160
#define IDC_WALL_RIGHT_ELEVATION1 10170
#define IDC_WALL_LEFT_ELEVATION2 10180
#define IDC_WALL_WEIGHT 10190
#define IDC_WALL_HATCH 11120

// The earthquake-code checks: the progress lines of their passes (title 24090 is IDS_QUAKE_ANALYSIS_TITLE)
#define IDS_WEAK_COLUMN_LINE 24100          // "%s ; %s": the member and the storey whose strong-column rule is checked
#define IDS_CAPACITY_SHEAR_TITLE 24110      // "Kolon kesme kuvvetleri hesabı"
#define IDS_CAPACITY_SHEAR_LINE 24120       // "%s ; %s": the member and the storey whose shear is computed
#define IDS_JOINT_SHEAR_LINE 24330          // "%s %s": the member and the storey whose joint is checked
#define IDS_PANEL_SHEAR_TITLE 24350         // "Panel kesme kuvvetleri hesaplanıyor."

// The stair edit sheet "Merdiven Edit": its seven pages (180 to 186), the questions of its 3D page, its grid titles
// and the undo text of an edited stair
#define IDS_STAIR_EDIT 90
#define IDS_STAIR_RESET_RAILINGS 139          // "Bütün korkuluklar orijinal yerlerine getirilsin mi?"
#define IDS_STAIR_SHOW_STRINGERS 140          // "Bütün limon kirişlerin gösterilmesini istiyor musunuz ?"
#define IDS_UNDO_STAIR_EDIT 3920
#define IDS_STAIR_COLUMN_PARAMETER 27070
#define IDS_STAIR_COLUMN_VALUE 27080
#define IDD_STAIR_PARAMETERS 180
#define IDD_STAIR_3D 181
#define IDD_STAIR_CONSTRUCTION 182
#define IDD_STAIR_AREAS 183
#define IDD_STAIR_LINE_TYPES 184
#define IDD_STAIR_RAILING 185
#define IDD_STAIR_TEXTURES 186
#define IDC_STAIR_MOVE_RAILING 1036
#define IDC_STAIR_HIDE_STRINGER 1037
#define IDC_STAIR_SHOW_STRINGERS 1038
#define IDC_STAIR_RESET_RAILINGS 1039
#define IDC_STAIR_VARIABLES 10000
#define IDC_STAIR_PLAN_PREVIEW 10010
#define IDC_STAIR_LINE_TYPE1 10020            // the ten line-type combo boxes, 10 apart
#define IDC_STAIR_LINE_TYPE10 10110
#define IDC_STAIR_COLOUR1 10120               // the six colour buttons, 10 apart
#define IDC_STAIR_COLOUR6 10170
#define IDC_STAIR_3D_PREVIEW 10180
#define IDC_STAIR_HANDRAILS 10190
#define IDC_STAIR_HANDRAIL_PREVIEW 10200
#define IDC_STAIR_BALUSTERS 10210
#define IDC_STAIR_BALUSTER_PREVIEW 10220
#define IDC_STAIR_METHOD0 10230
#define IDC_STAIR_METHOD1 10240
#define IDC_STAIR_METHOD2 10250
#define IDC_STAIR_METHOD3 10260
#define IDC_STAIR_D1 10270
#define IDC_STAIR_D2 10280
#define IDC_STAIR_D3 10290
#define IDC_STAIR_RAILING_SURFACES 10300
#define IDC_STAIR_LK1 10310
#define IDC_STAIR_LK2 10320
#define IDC_STAIR_ELEVATION 10330
#define IDC_STAIR_NO_NUMBERS_FROM 10340
#define IDC_STAIR_DRAW_SECTION 10350
#define IDC_STAIR_NEXT_AREA 10360
#define IDC_STAIR_PREVIOUS_AREA 10370
#define IDC_STAIR_AREA 10380
#define IDC_STAIR_BY_COUNT 10390
#define IDC_STAIR_BY_RISE 10400
#define IDC_STAIR_BY_TREAD 10410
#define IDC_STAIR_COUNT 10420
#define IDC_STAIR_RISE 10430
#define IDC_STAIR_TREAD 10440
#define IDC_STAIR_TOP_TREAD 10450
#define IDC_STAIR_FIRST_RISER 10460
#define IDC_STAIR_LAST_RISER 10470
#define IDC_STAIR_SKEW_BEGIN 10480
#define IDC_STAIR_SKEW_END 10490
#define IDC_STAIR_SKEW_CONSTANT 10500
#define IDC_STAIR_SKEW_LINEAR 10510
#define IDC_STAIR_SKEW_NONLINEAR 10520
#define IDC_STAIR_MIN_TREAD 10530
#define IDC_STAIR_NUMBERS_LEFT 10540
#define IDC_STAIR_NUMBERS_RIGHT 10550
#define IDC_STAIR_NUMBERS_ON_WALK 10560
#define IDC_STAIR_NUMBER_X 10570
#define IDC_STAIR_NUMBER_Y 10580
#define IDC_STAIR_NUMBER_GLOBAL 10590
#define IDC_STAIR_NUMBER_ANGLE 10600
#define IDC_STAIR_HAS_BREAK 10610
#define IDC_STAIR_COVERING1_FULL 10640
#define IDC_STAIR_COVERING1_RATIO 10650
#define IDC_STAIR_COVERING1_FIXED 10660
#define IDC_STAIR_COVERING1_PAR1 10670
#define IDC_STAIR_COVERING1_PAR2 10680
#define IDC_STAIR_COVERING2_FULL 10690
#define IDC_STAIR_COVERING2_RATIO 10700
#define IDC_STAIR_COVERING2_FIXED 10710
#define IDC_STAIR_COVERING2_PAR1 10720
#define IDC_STAIR_COVERING2_PAR2 10730
#define IDC_STAIR_NUMBER_FONT 10740
#define IDC_STAIR_NUMBER_HEIGHT 10750
#define IDC_STAIR_BREAK_ARROW 10760
#define IDC_STAIR_BREAK_RATIO 10770
#define IDC_STAIR_BREAK_EXTENSION 10780
#define IDC_STAIR_BREAK_ANGLE 10790
#define IDC_STAIR_BREAK_DELTA 10800
#define IDC_STAIR_BODY_TEXTURE 10810
#define IDC_STAIR_COVERING_TEXTURE 10820
#define IDC_STAIR_HANDRAIL_TEXTURE 10830
#define IDC_STAIR_BALUSTER_TEXTURE 10840
#define IDC_STAIR_THICKNESS 10850
#define IDC_STAIR_SLOPE 10860
#define IDC_STAIR_B_PLUS_2R 10870
#define IDC_STAIR_B_MINUS_R 10880
#define IDC_STAIR_B_PLUS_R 10890
