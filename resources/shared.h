// Identifiers of the resources several folders use. A folder's own header is read by that folder (and its tests)
// alone, so that a string added to it rebuilds only that folder: what a second folder needs moves here.
// resources/resource.h gathers every folder's header for the resource script.
#pragma once

#define IDD_INPUT 13270  // the one-line text input dialog
// "Donatı Edit": two fields; three with the second halved; two; four
#define IDD_REBAR_EDIT_TWO 13450
#define IDD_REBAR_EDIT_HALF 13460
#define IDD_REBAR_EDIT_PAIR 13470
#define IDD_REBAR_EDIT_FOUR 13580

// Controls
#define IDC_INPUT_EDIT 4090
#define IDC_INPUT_PROMPT 4091
#define IDC_FREE_TOP_CHECK 10000
#define IDS_PROMPT_COLUMN_FINISH 20410
#define IDS_HELP_NOT_SHOWN 20882  // the help file cannot be shown on this system
#define IDS_HELP_NOT_INSTALLED 20883  // the help file is not installed

// Commands
#define ID_RENDER 11390
#define ID_PERSPECTIVE 11400
#define ID_OPENGL_RENDER 11670
#define ID_SECTION_RENDER 11570
#define ID_SECTION_PERSPECTIVE 11580
#define ID_LOAD_BITMAP 11450
#define ID_ANIMATION 11460  // "Animasyon"
#define ID_SECTION 11610  // "Kesit"
#define ID_FOOTING_PARAMETERS 12340  // "&Tekil Temel Parametreleri"
#define ID_DRAWING_DELETE 11010
#define ID_DRAWING_TOGGLE 11020
#define ID_DRAWING_TO_FRONT 11040
#define ID_ARC_3P 12970

// Strings
#define IDS_READY 4600
#define AFX_IDS_IDLEMESSAGE 0xE001  // the framework's idle prompt (the same number the framework gives it)
#define IDS_APP_TITLE 20100
#define IDS_CANNOT_UNDO_CONTINUE 20220
#define IDS_NO_PREVIOUS_ZOOM 20080
#define IDS_GROUND_FLOOR 20970
#define IDS_CEILING_TITLE 21000
#define IDS_NEW_THICKNESS 21520
#define IDS_NOTHING_TO_UNDO 21530
#define IDS_NOTHING_TO_REDO 21540
#define IDS_PROGRAM_NOT_STARTED 22950
#define IDS_ENTER_NEW_VALUE 23730
#define IDS_NOT_FOUND 24300
#define IDS_DELETE 24970
#define IDS_OPEN_CLOSE 24980
#define IDS_BRING_TO_FRONT 25000
#define IDS_STOREY_COLUMN_NAME 27010
#define ID_LOCAL_UNDO 11540
#define IDC_ACTIVE_LAYER_COMBO 17031
#define IDC_PRINT_WINDOW_X2 25104
#define IDC_PRINT_WINDOW_PICK 25106
#define ID_CANCEL_COMMAND 40020  // "İptal"
#define ID_REPEAT_COMMAND 40030  // "Son Komutu Tekrarla"
#define ID_SELECT_ALL 11210      // "&Hepsini seç"
#define ID_SELECT_NONE 11220     // "H&içbirisini Seçme"
#define ID_SKETCH_MODE 14340     // "Eski&z"

// Zoom, the reference commands and node editing
#define IDS_POINTS_COINCIDE 20330
#define IDS_WRONG_OBJECT 20320
#define IDS_OFFSET_FROM_TOP 20350
#define IDS_OFFSET_FROM_MIDDLE 20360
#define IDS_OFFSET_FROM_BOTTOM 20370
#define IDS_UNDO_SPLIT_WALLS 3140
#define IDS_UNDO_ZOOM 3500
#define IDS_LAYER_STANDARD 8
#define IDS_LAYER_WALL 2444  // the 31 kind layers run from here to 2474 in the order of the layer table's entries
#define IDS_LAYER_SKETCH 2475
#define IDS_FILE_NOT_WRITTEN 22945
// The object display settings tree: icons of the root, the object kinds and their parts; its check-box pictures
#define IDI_OBJECT_TREE_ROOT 110
#define IDI_OBJECT_TREE_KIND 111
#define IDI_OBJECT_TREE_PART 112
#define IDB_CHECK_STATES 113

// Toolbars: every command with its picture, the main frame's toolbars, the categories of the customization sheet
// and the toolbars of the running commands (their buttons are command identifiers; 0 is a separator)
#define IDR_ALL_COMMANDS 14999
#define IDR_TOOLBAR_GENERAL 15001  // "Genel"
#define IDR_TOOLBAR_DRAWING 15002  // "Çizim"
#define IDR_TOOLBAR_SUPPORT 15003  // "Destek"
#define IDS_MORE_WINDOWS 25410     // the Window menu's entry after its 21 windows
#define IDR_MENU_MAIN 151          // the main frame's menu
#define ID_CUSTOMIZE 11700         // "&Özelleştir"
#define IDC_TOOLBARS_RESET_MENU 32794
#define IDS_SLAB_LINKED_NOT_SPLIT 24150  // "Döşeme bağlı olan obje bölünemedi !"
#define IDS_QUAKE_ANALYSIS_TITLE 24090   // "Deprem yönetmeliği kontrolleri"
// The model check before an analysis
#define IDS_ANALYSIS_NO_SUPPORT 24180  // a storey without a column or panel not free at the top
#define IDS_BAD_INPUT 23540            // "Hatalı giriş !"
#define IDC_AXIS_LINE_IN 10080

// Columns
#define IDS_COLUMN_FOOTING_ERASE 21420
#define IDC_FOUNDATION_NAME 10180
#define IDC_BEAM_WIDTH 10180
#define IDC_BEAM_DELTA 10020
#define IDC_FOOTING_DELTA_X 10010
#define IDC_FOOTING_HEIGHT_BY_COLUMN 10060
#define IDC_FOOTING_NAME 10100
#define IDC_COLUMN_SIZES_LONG 10000
#define IDC_COLUMN_SIZES_SHORT 10010
#define IDC_COLUMN_SIZES_RADIUS 10011
#define IDC_COLUMN_SIZES_REVERSE 10020
#define IDC_COLUMN_SIZES_ALL_STOREYS 10030
#define IDC_COLUMN_ELEVATION 10030
#define IDC_COLUMN_NAME 10130
#define IDC_COLUMN_PLASTER 10160
#define IDC_COLUMN_OUTLINE_COLOR 10120
#define IDC_DIM_LINE_COLOR 10000
#define IDC_DIM_TERMINATOR_COLOR 10010
#define IDC_DIM_DECIMALS 10030
#define IDC_DIM_ROW_DETAIL 10060
#define IDC_DIM_ROW_TOTAL 10090
#define IDC_DIM_TEXT_HEIGHT 10100
#define IDC_DIM_ROW_SPACING 10120
#define IDC_DIM_UNIT_CM 10130
#define IDC_DIM_UNIT_M 10150
#define IDC_DIM_TERMINATOR_SIZE 10170
#define IDC_DIM_LINE_EXTENSION 10190
#define IDC_DIM_FONT 10200
#define IDC_DIM_TEXT_COLOR 10210
#define IDC_DIM_TEXT_OFFSET 10240
#define IDC_CHANGE_TEXT_LINES 11050
#define IDS_NO_TANGENT 57743
#define IDS_PROMPT_TRCLMN_TARGET 3449
#define IDC_PLOT_FIT 25100
#define IDC_PLOT_PREVIEW 25101
#define IDC_PLOT_SCALE 25103
#define IDC_PLOT_ORIGIN_X 25104
#define IDC_PLOT_RESULT_PICK 25106
#define IDC_PLOT_PICK_WINDOW 25109
#define IDC_PLOT_HOLLOW 25110
#define IDC_PLOT_AREA_WINDOW 25114
#define IDC_PLOT_AREA_EXTENTS 25117
#define IDC_PLOT_AREA_SCREEN 25118
#define IDC_PLOT_ORIGIN_Y 25130
#define ID_CONVERT_TO_WALLS 11490
#define ID_CONVERT_TO_BEAMS 11500
#define ID_CONVERT_TO_PANELS 11510
#define ID_POLYGON_COLUMN 11620  // "Poligon Kolona Dönüştür"
#define ID_COLUMN_SIZES 11640    // "Kolon Boyutları"
#define IDS_PROMPT_INQ_FIRST_POINT 21600
#define IDS_PROMPT_INQ_SECOND_POINT 21610
#define IDS_STOREY_COLUMN 27100  // "Kat", the storey column of the tables
#define IDS_ASK_CANCEL_OPERATION 21500  // "İşlemden Vazgeçilsin mi ?": Escape during a long operation
#define IDS_SAVE_CHANGES 21340
#define IDS_STOREY_COLUMN_NUMBER 27000
#define IDS_TABLE_LEFT 27300  // "Sol"
#define IDS_TABLE_RIGHT 27320  // "Sağ"
#define IDS_TABLE_DELTA 27340  // "Delta"
#define IDS_TABLE_AXIS 27362  // "Aks"
#define IDS_TABLE_WIDTH 27363  // "B"
#define IDS_TABLE_HEIGHT 27364  // "H"
#define IDS_RPT_TOP 23220  // "Üst", after a combination's name
#define IDS_RPT_BOTTOM 23230  // "Alt"
