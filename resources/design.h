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

// The member design sheets: the buttons of their button row and their captions
#define IDC_SHEET_NEXT 21
#define IDC_SHEET_PREVIOUS 22
#define IDC_SHEET_FILTER 23
#define IDC_SHEET_DESIGN 24
#define IDS_SHEET_NEXT 92         // ">>"
#define IDS_SHEET_PREVIOUS 93     // "<<"
#define IDS_SHEET_DESIGN 96       // "Betonarme"
#define IDS_SHEET_SETTINGS 97     // "Ayarlar"
#define IDS_SHEET_FILTER 99       // "Filtre"
#define IDS_SHEET_ALL_STOREYS 107  // "Tüm Katlar"
// "Kolon Donatıları" (structural menu item 12390): its caption, pages, grids and fields
#define ID_STRUCT_COLUMN_DESIGN 12390
#define IDS_COLUMN_SHEET 102          // "Kolon Donatıları"
#define IDS_COLUMN_AXIS_CHANGED 24060  // the major axis changed with analysis results present
#define IDD_COLUMN_SHEET_LIST 205     // "Kolonlar"
#define IDD_COLUMN_SHEET_FORCES 206   // "Kuvvetler-Donatı Alanları"
#define IDD_COLUMN_SHEET_WEAK 207     // "Zayıf Kolon Bilgileri"
#define IDD_COLUMN_SHEET_SHEAR 208    // "Kesme Kuvveti"
#define IDC_COLUMN_SHEET_LIST 10000
#define IDC_COLUMN_SHEET_FORCES 10001
#define IDC_COLUMN_SHEET_REQUIRED 10100
#define IDC_COLUMN_SHEET_MINIMUM 10101
#define IDC_COLUMN_SHEET_PROVIDED 10102
#define IDC_COLUMN_SHEET_COMBINATION 10103
#define IDC_COLUMN_SHEET_FCK 10110
#define IDC_COLUMN_SHEET_FCD 10120
#define IDC_COLUMN_SHEET_FCTD 10130
#define IDC_COLUMN_SHEET_FYK 10140
#define IDC_COLUMN_SHEET_FYD 10150
#define IDC_COLUMN_SHEET_ALL_STOREYS 10160
#define IDC_COLUMN_SHEET_SUM_MAJOR 10170
#define IDC_COLUMN_SHEET_DEMAND_MAJOR 10180
#define IDC_COLUMN_SHEET_SUM_MINOR 10190
#define IDC_COLUMN_SHEET_DEMAND_MINOR 10200
#define IDC_COLUMN_SHEET_ALPHA_1 10320  // E1; E2 to E4 follow ten apart
#define IDC_COLUMN_SHEET_ALPHA_2 10330
#define IDC_COLUMN_SHEET_ALPHA_3 10340
#define IDC_COLUMN_SHEET_ALPHA_4 10350
#define IDC_COLUMN_SHEET_WEAK_LIST 10360
#define IDC_COLUMN_SHEET_TOP_HINGED 10370
#define IDC_COLUMN_SHEET_BOTTOM_HINGED 10380
#define IDC_COLUMN_SHEET_AXIAL 10390
#define IDC_COLUMN_SHEET_AXIAL_ABOVE 10400
#define IDC_COLUMN_SHEET_COLUMN_ABOVE 10410
#define IDC_COLUMN_SHEET_SHEAR_LIST 10420

// "Panel Betonarme" (structural menu item 12460): its caption, pages, grids and fields, and "Panel Parametreleri"
// (declaration menu item 12290)
#define ID_STRUCT_PANEL_DESIGN 12460
#define ID_STRUCT_PANEL_PARAMETERS 12290
#define IDS_PANEL_SHEET 101                // "Panel Betonarme"
#define IDS_PANEL_SHEET_ALL_STOREYS 57751  // "Tüm Katlar"
#define IDC_PANEL_SHEET_ALL_STOREYS 57752
#define IDD_PANEL_SHEET_LIST 202    // "Paneller"
#define IDD_PANEL_SHEET_FORCES 203  // "Kuvvetler-Donatı Alanları"
#define IDD_PANEL_SHEET_OTHER 204   // "Diğer"
#define IDC_PANEL_SHEET_LIST 10000
#define IDC_PANEL_SHEET_FORCES 10010
// Each zone: computed, required and provided steel one apart.
#define IDC_PANEL_SHEET_START_ZONE 10100
#define IDC_PANEL_SHEET_WEB 10200
#define IDC_PANEL_SHEET_END_ZONE 10300
#define IDC_PANEL_SHEET_COMBINATION 10203
#define IDC_PANEL_SHEET_FCK 10110
#define IDC_PANEL_SHEET_FCD 10120
#define IDC_PANEL_SHEET_FCTD 10130
#define IDC_PANEL_SHEET_FYK 10140
#define IDC_PANEL_SHEET_FYD 10150
#define IDD_PANEL_DESIGN_PARAMS 12210
#define IDC_PANEL_PARAMS_COVER 10000
#define IDC_PANEL_PARAMS_MIN_RATIO 10010
#define IDC_PANEL_PARAMS_MIN_HORIZONTAL_SPACING 10020
#define IDC_PANEL_PARAMS_MAX_HORIZONTAL_SPACING 10030
#define IDC_PANEL_PARAMS_MAX_RATIO 10040
#define IDC_PANEL_PARAMS_MIN_BAR_SPACING 10050
#define IDC_PANEL_PARAMS_MAX_BAR_SPACING 10060
#define IDC_PANEL_PARAMS_MIN_END_RATIO 10070
#define IDC_PANEL_PARAMS_MIN_WEB_RATIO 10080
#define IDC_PANEL_PARAMS_HIDDEN 10090
#define IDC_PANEL_PARAMS_END_SHARE 10100
#define IDC_PANEL_PARAMS_DIMENSION_RATIO 10110

// "Kiriş Donatıları" (structural menu item 12370): its caption, pages, grids and fields
#define ID_STRUCT_BEAM_DESIGN 12370
#define IDS_BEAM_SHEET 98               // "Kiriş Donatıları"
#define IDS_BEAM_SHEET_ALL_STOREYS 100  // "Tüm Katlar"
#define IDS_BEAM_SHEET_LEFT_CANTILEVER 23130       // "Sol ko."
#define IDS_BEAM_SHEET_RIGHT_CANTILEVER 23140      // "Sağ ko."
#define IDS_SHEAR_END_LEFT 25210        // "Sol"
#define IDS_SHEAR_END_RIGHT 25220       // "Sağ"
#define IDD_BEAM_SHEET_LIST 197         // "Kirişler"
#define IDD_BEAM_SHEET_STEEL 198        // "Donatı Alanları"
#define IDD_BEAM_SHEET_FORCES 199       // "Kuvvetler"
#define IDD_BEAM_SHEET_SHEAR 200        // "Enine Donatı"
#define IDD_BEAM_SHEET_DETAIL 201       // "Detay"
#define IDC_BEAM_SHEET_LIST 10000
#define IDC_BEAM_SHEET_FORCES 10001
#define IDC_BEAM_SHEET_MG1 10100
#define IDC_BEAM_SHEET_MG2 10110
#define IDC_BEAM_SHEET_VG1 10120
#define IDC_BEAM_SHEET_VG2 10130
#define IDC_BEAM_SHEET_MQ1 10140
#define IDC_BEAM_SHEET_MQ2 10150
#define IDC_BEAM_SHEET_VQ1 10160
#define IDC_BEAM_SHEET_VQ2 10170
// Each steel position: provided, required and excess steel one apart, then the governing line three on.
#define IDC_BEAM_SHEET_LEFT_TOP 10190
#define IDC_BEAM_SHEET_LEFT_BOTTOM 10200
#define IDC_BEAM_SHEET_SPAN_TOP 10210
#define IDC_BEAM_SHEET_SPAN_BOTTOM 10220
#define IDC_BEAM_SHEET_RIGHT_TOP 10230
#define IDC_BEAM_SHEET_RIGHT_BOTTOM 10240
#define IDC_BEAM_SHEET_FCK 10250
#define IDC_BEAM_SHEET_FCD 10260
#define IDC_BEAM_SHEET_FCTD 10270
#define IDC_BEAM_SHEET_FYK 10280
#define IDC_BEAM_SHEET_FYD 10290
#define IDC_BEAM_SHEET_FLANGE 10300
#define IDC_BEAM_SHEET_CLEAR_SPAN 10305
#define IDC_BEAM_SHEET_SPAN_POSITION 10310
#define IDC_BEAM_SHEET_LEFT_MOMENT0 10320
#define IDC_BEAM_SHEET_RIGHT_MOMENT0 10330
#define IDC_BEAM_SHEET_VE 10340
#define IDC_BEAM_SHEET_VR 10350
#define IDC_BEAM_SHEET_VCR 10360
#define IDC_BEAM_SHEET_VC 10370
#define IDC_BEAM_SHEET_ASW 10380
#define IDC_BEAM_SHEET_COMBINATION 10390
#define IDC_BEAM_SHEET_END 10400
#define IDC_BEAM_SHEET_STIRRUPS 10410
// The "Detay" rows: the left support, the span and the right support one apart.
#define IDC_BEAM_SHEET_CAPACITY 10420
#define IDC_BEAM_SHEET_CAPACITY_RATIO 10430
#define IDC_BEAM_SHEET_TOP_STEEL 10440
#define IDC_BEAM_SHEET_BOTTOM_STEEL 10450
#define IDC_BEAM_SHEET_SHEAR_FAILS 10500
#define IDC_BEAM_SHEET_MAX_RATIO 10510
#define IDC_BEAM_SHEET_ALL_STOREYS 10520

// "Nervür->Kaset Betonarme" (structural menu items 12440 ribbed, 12450 waffle): its caption, pages, grids and fields
#define ID_STRUCT_RIBBED_DESIGN 12440
#define ID_STRUCT_WAFFLE_DESIGN 12450
#define IDS_JOIST_SHEET 94            // "Nervür->Kaset Betonarme"
#define IDD_JOIST_SHEET_LIST 191      // "Kirişler"
#define IDD_JOIST_SHEET_FORCES 192    // "Kuvvetler-Donatı Alanları"
#define IDC_JOIST_SHEET_LIST 10000
#define IDC_JOIST_SHEET_FORCES 10010
// Each steel position: calculated, code and provided steel one apart, then the governing line three on.
#define IDC_JOIST_SHEET_LEFT_TOP 10190
#define IDC_JOIST_SHEET_LEFT_BOTTOM 10200
#define IDC_JOIST_SHEET_SPAN_TOP 10210
#define IDC_JOIST_SHEET_SPAN_BOTTOM 10220
#define IDC_JOIST_SHEET_RIGHT_TOP 10230
#define IDC_JOIST_SHEET_RIGHT_BOTTOM 10240
#define IDC_JOIST_SHEET_FCK 10250
#define IDC_JOIST_SHEET_FCD 10260
#define IDC_JOIST_SHEET_FCTD 10270
#define IDC_JOIST_SHEET_FYK 10280
#define IDC_JOIST_SHEET_FYD 10290

// "Döşeme Betonarme" (structural menu items 12420 slabs, 12430 rafts): its caption, pages, grid and fields
#define ID_STRUCT_SLAB_DESIGN 12420
#define ID_STRUCT_RAFT_DESIGN 12430
#define IDS_SLAB_SHEET 33901          // "Döşeme Betonarme"
#define IDS_SLAB_SHEET_MIDDLE 27310   // "Orta"
#define IDS_SLAB_SHAPE_TWO_WAY_SHORT 23900  // the working shapes 1 to 4
#define IDS_SLAB_SHAPE_ONE_WAY_SHORT 23910
#define IDS_SLAB_SHAPE_TWO_WAY_LONG 23920
#define IDS_SLAB_SHAPE_ONE_WAY_LONG 23930
#define IDS_SLAB_LAYOUT_BENT 24540    // the bar layouts 0 to 3
#define IDS_SLAB_LAYOUT_BOTTOM 24550
#define IDS_SLAB_LAYOUT_CANTILEVER 24560
#define IDS_SLAB_LAYOUT_TOP 24570
#define IDD_SLAB_SHEET_LIST 189       // "Döşemeler"
#define IDD_SLAB_SHEET_DETAILS 190    // "Momentler-Donatı Alanları"
#define IDC_SLAB_SHEET_LIST 10000
// The moments 300 below each place's computed steel, then required and provided steel one apart.
#define IDC_SLAB_SHEET_START_MOMENT 10100
#define IDC_SLAB_SHEET_END_MOMENT 10200
#define IDC_SLAB_SHEET_SPAN_MOMENT 10300
#define IDC_SLAB_SHEET_START 10400
#define IDC_SLAB_SHEET_END 10500
#define IDC_SLAB_SHEET_SPAN 10600
#define IDC_SLAB_SHEET_FCK 10710
#define IDC_SLAB_SHEET_FCD 10720
#define IDC_SLAB_SHEET_FCTD 10730
#define IDC_SLAB_SHEET_FYK 10740
#define IDC_SLAB_SHEET_FYD 10750

// "Döşeme Parametreleri" (declaration menu item 12320)
#define ID_STRUCT_SLAB_PARAMETERS 12320
#define IDD_SLAB_DESIGN_PARAMS 12190
#define IDC_SLAB_PARAMS_COVER 4101
#define IDC_SLAB_PARAMS_MIN_MAIN_RATIO 4102
#define IDC_SLAB_PARAMS_MIN_OTHER_RATIO 4103
#define IDC_SLAB_PARAMS_MIN_JOIST_RATIO 4104
#define IDC_SLAB_PARAMS_MIN_JOIST_OTHER_RATIO 4105
#define IDC_SLAB_PARAMS_MIN_BAR_SPACING 4107
#define IDC_SLAB_PARAMS_MAX_BAR_SPACING 4108
#define IDC_SLAB_PARAMS_MAX_SPACING_BY_DEPTH 4109

// "Sürekli Temel Donatıları" (structural menu item 12400): its caption, pages, grids, fields and the soil-stress
// diagram with its radio buttons
#define ID_STRUCT_STRIP_DESIGN 12400
#define IDS_STRIP_SHEET 108              // "Sürekli Temel Donatıları"
#define IDD_STRIP_SHEET_LIST 209         // "Temeller"
#define IDD_STRIP_SHEET_STEEL 210        // "Kuvvetler-Donatı Alanları"
#define IDD_STRIP_SHEET_FLANGE 211       // "Ampatman"
#define IDD_STRIP_SHEET_SOIL 212         // "Zemin Gerilmeleri"
#define IDD_STRIP_SHEET_SHEAR 213        // "Enine Donatı"
#define IDC_STRIP_SHEET_LIST 10000
#define IDC_STRIP_SHEET_FORCES 10001
// Each steel position: provided, required and excess steel one apart, then the governing line three on.
#define IDC_STRIP_SHEET_START_TOP 10100
#define IDC_STRIP_SHEET_START_BOTTOM 10110
#define IDC_STRIP_SHEET_SPAN_TOP 10120
#define IDC_STRIP_SHEET_SPAN_BOTTOM 10130
#define IDC_STRIP_SHEET_END_TOP 10140
#define IDC_STRIP_SHEET_END_BOTTOM 10150
#define IDC_STRIP_SHEET_FCK 10160
#define IDC_STRIP_SHEET_FCD 10170
#define IDC_STRIP_SHEET_FCTD 10180
#define IDC_STRIP_SHEET_FYK 10190
#define IDC_STRIP_SHEET_FYD 10200
#define IDC_STRIP_SHEET_FLANGE_MOMENT 10210
#define IDC_STRIP_SHEET_FLANGE_COMBINATION 10213
#define IDC_STRIP_SHEET_FLANGE_SIDE 10214
#define IDC_STRIP_SHEET_FLANGE_STEEL 10220
#define IDC_STRIP_SHEET_FLANGE_REQUIRED 10221
#define IDC_STRIP_SHEET_FLANGE_PROVIDED 10222
#define IDC_STRIP_SHEET_DIAGRAM 10230
#define IDC_STRIP_SHEET_G_Q 10240        // the combinations, ten apart: "G+Q" to "0.9G-E"
#define IDC_STRIP_SHEET_KG_KQ 10250
#define IDC_STRIP_SHEET_G_Q_E 10260
#define IDC_STRIP_SHEET_G_Q_MINUS_E 10270
#define IDC_STRIP_SHEET_09G_E 10280
#define IDC_STRIP_SHEET_09G_MINUS_E 10290
#define IDC_STRIP_SHEET_E1 10300         // the earthquake directions, ten apart: "E1" to "E4"
#define IDC_STRIP_SHEET_E2 10310
#define IDC_STRIP_SHEET_E3 10320
#define IDC_STRIP_SHEET_E4 10330
#define IDC_STRIP_SHEET_VD 10340
#define IDC_STRIP_SHEET_VMAX 10350
#define IDC_STRIP_SHEET_VCR 10360
#define IDC_STRIP_SHEET_VC 10370
#define IDC_STRIP_SHEET_ASW 10380
#define IDC_STRIP_SHEET_COMBINATION 10390
#define IDC_STRIP_SHEET_END 10400
#define IDC_STRIP_SHEET_STIRRUPS 10410
#define IDC_STRIP_SHEET_SOIL_MIN 10420
#define IDC_STRIP_SHEET_SOIL_MAX 10430
#define IDC_STRIP_SHEET_SOIL_MEAN 10440
#define IDC_STRIP_SHEET_SHEAR_FAILS 10450

// "Sürekli Temel Parametreleri" (declaration menu item 12350)
#define ID_STRUCT_STRIP_PARAMETERS 12350
#define IDD_STRIP_DESIGN_PARAMS 12170
#define IDC_STRIP_PARAMS_COVER 10010
#define IDC_STRIP_PARAMS_MIN_TENSION_RATIO 10030
#define IDC_STRIP_PARAMS_MIN_TOTAL_RATIO 10040
#define IDC_STRIP_PARAMS_MAX_STIRRUP_SPACING 10050
#define IDC_STRIP_PARAMS_MIN_STIRRUP_SPACING 10060
#define IDC_STRIP_PARAMS_WEB_RATIO 10090
#define IDC_STRIP_PARAMS_WEB_BAR_HEIGHT 10100
#define IDC_STRIP_PARAMS_DOUBLE_STIRRUP_WIDTH 10110
#define IDC_STRIP_PARAMS_MIN_FLANGE_RATIO 10140
#define IDC_STRIP_PARAMS_MIN_FLANGE_SPACING 10150
#define IDC_STRIP_PARAMS_MAX_FLANGE_SPACING 10160
#define IDC_STRIP_PARAMS_MAX_DISTRIBUTION_SPACING 10170
#define IDC_STRIP_PARAMS_MAX_ASSEMBLY_SPACING 10180
#define IDC_STRIP_PARAMS_EARTHQUAKE_CASES 10190
