// Identifiers of the program's resources, shared by the resource script and the program's code.
#pragma once

// Dialogs
#define IDD_INPUT 13270  // the one-line text input dialog

// Controls
#define IDC_INPUT_EDIT 4090
#define IDC_INPUT_PROMPT 4091

// Commands
#define ID_DRAWING_DELETE 11010
#define ID_DRAWING_TOGGLE 11020
#define ID_DRAWING_TO_FRONT 11040

// Strings
#define IDS_READY 4600
#define IDS_APP_TITLE 20100
#define IDS_CANNOT_UNDO_CONTINUE 20220
#define IDS_UNKNOWN_FILE_FORMAT 20250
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
