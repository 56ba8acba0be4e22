// Identifiers of the resources of design/ (used there and in its tests alone).
// resources/resource.h gathers every folder's header for the resource script.
#pragma once

// The reinforcement limits of the design
#define IDS_SLAB_WORKING_SHAPE_UNKNOWN 23190  // "%s-%s": the storey's and the slab's name
#define IDS_ANALYSIS_COLUMNS_OVERLAP 24190    // columns of two storeys overlap
#define IDS_ANALYSIS_PANELS_OVERLAP 24200     // panels of two storeys overlap
#define IDS_ANALYSIS_ONE_NODE_MEMBER 24360    // "%s-%s": the member's and the storey's name
#define IDS_ANALYSIS_NO_CLEAR_SPAN 24370      // "%s-%s": the member's and the storey's name

// The earthquake-code checks: the progress lines of their passes (title 24090 is IDS_QUAKE_ANALYSIS_TITLE)
#define IDS_WEAK_COLUMN_LINE 24100      // "%s ; %s": the member and the storey whose strong-column rule is checked
#define IDS_CAPACITY_SHEAR_TITLE 24110  // "Kolon kesme kuvvetleri hesabı"
#define IDS_CAPACITY_SHEAR_LINE 24120   // "%s ; %s": the member and the storey whose shear is computed
#define IDS_JOINT_SHEAR_LINE 24330      // "%s %s": the member and the storey whose joint is checked
#define IDS_PANEL_SHEAR_TITLE 24350     // "Panel kesme kuvvetleri hesaplanıyor."

// "Kolon Parametreleri": its fields, ten apart in the order the record keeps them, then the two fields it keeps
// hidden and the check box
#define IDD_COLUMN_DESIGN_PARAMS 12200
#define IDC_COLUMN_PARAMS_COVER 10000
#define IDC_COLUMN_PARAMS_MIN_RATIO 10010
#define IDC_COLUMN_PARAMS_MIN_STIRRUP_SPACING 10020
#define IDC_COLUMN_PARAMS_MAX_STIRRUP_SPACING 10030
#define IDC_COLUMN_PARAMS_MAX_RATIO 10050
#define IDC_COLUMN_PARAMS_MIN_BAR_SPACING 10060
#define IDC_COLUMN_PARAMS_MAX_BAR_SPACING 10070
#define IDC_COLUMN_PARAMS_TORSION 10080
// "Kiriş Parametreleri"
#define IDD_BEAM_DESIGN_PARAMS 12120
#define IDC_BEAM_PARAMS_COVER 10010
#define IDC_BEAM_PARAMS_MIN_TENSION_RATIO 10020
#define IDC_BEAM_PARAMS_MIN_TOTAL_RATIO 10030
#define IDC_BEAM_PARAMS_WEB_BAR_HEIGHT 10040
#define IDC_BEAM_PARAMS_MIN_STIRRUP_SPACING 10060
#define IDC_BEAM_PARAMS_MAX_STIRRUP_SPACING 10070
#define IDC_BEAM_PARAMS_MAX_RATIO 10130
#define IDC_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH 10170
#define IDC_BEAM_PARAMS_MAX_ASSEMBLY_SPACING 10180
#define IDC_BEAM_PARAMS_TORSION 10190
#define IDC_BEAM_PARAMS_WEB_BAR_DIAMETER 10200
// "Nervür-Kaset Parametreleri"
#define IDD_JOIST_DESIGN_PARAMS 12220
#define IDC_JOIST_PARAMS_COVER 10010
#define IDC_JOIST_PARAMS_MIN_TENSION_RATIO 10020
#define IDC_JOIST_PARAMS_MIN_TOTAL_RATIO 10030
#define IDC_JOIST_PARAMS_WEB_BAR_HEIGHT 10040
#define IDC_JOIST_PARAMS_MIN_STIRRUP_SPACING 10060
#define IDC_JOIST_PARAMS_MAX_STIRRUP_SPACING 10070
#define IDC_JOIST_PARAMS_MAX_RATIO 10080
#define IDC_JOIST_PARAMS_DOUBLE_STIRRUP_WIDTH 10090
// The declaration menu's parameter items the design performs
#define ID_STRUCT_BEAM_PARAMETERS 12300    // "&Kiriş Parametreleri"
#define ID_STRUCT_JOIST_PARAMETERS 12360   // "&Nervür-Kaset Parametreleri"
#define ID_STRUCT_COLUMN_PARAMETERS 12280  // "K&olon Parametreleri"

// "Donatı Filtre": the filter lines of a design sheet
#define IDD_REBAR_FILTER 13480
#define IDC_FILTER_ADD 10010
#define IDC_FILTER_LINES 10020
#define IDC_FILTER_COMMAND 10030
#define IDS_BAD_FILTER_COMMAND 23300  // "Hatalı filtre komutu !"
