// Identifiers of the resources of analysis/ (used there and in its tests alone).
// resources/resource.h gathers every folder's header for the resource script.
#pragma once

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
#define IDS_LOAD_LIST_FULL 24381               // a member's load list could not grow: the analysis stops
#define IDS_MEMBER_LOAD_LIST_FULL 24382        // "%s ... %s": the storey's and the member's name; the analysis stops
#define IDS_SLAB_MECHANISM 24383    // "%s ... %s": the storey's and the slab's name; the solve found a mechanism
#define IDS_SLAB_MESH_FAILED 21990  // "%s %s": the storey's and the slab's name; no usable grid
#define IDS_SOLVER_REDUCING 24384   // the banded solver's progress texts
#define IDS_SOLVER_DISPLACEMENTS 24385
#define IDS_SLAB_FORCES_PROGRESS 24386  // "Döşeme kuvvetleri hesaplanıyor."
#define IDS_FRAME_MECHANISM 24387       // "%s": the storey; the frame's solve found a mechanism
#define IDS_FOUNDATION_MECHANISM 24395  // "%s ... %s": the storey's and the footing's name; its plate is a mechanism
#define IDS_LOADS_SLAB_PROGRESS 24040   // "%s ... %s": the slab's and the storey's name while its loads go down
#define IDS_LOADS_DROPPED 24396         // "%s": the lines below; the loads the take-down left out
#define IDS_LOADS_DROPPED_SLAB 24397    // "%s %s %.3f %.3f": storey, slab, G and Q (t) that reached no member
#define IDS_LOADS_DROPPED_LOAD 24398    // "%s %s %.3f %.3f": storey, load, G and Q (t) on no slab, beam or column
#define IDS_STRIP_GRID_MECHANISM \
  24394  // "%s ... %s": the storey's and the member's name; the strip grid is a mechanism
// The raft slab analysis
#define IDS_RAFT_GRID_MECHANISM \
  29120  // "%s ... %s": the storey's and the foundation beam's name; the raft grid is a mechanism
#define IDS_RAFT_BEAM_BARS 23150  // "%s, %s": the storey's and the foundation beam's name, while its bars are chosen
#define IDS_PROGRESS_CALCULATING 23160        // "Hesap Yapılıyor."
#define IDS_PROGRESS_STRIP_FOUNDATIONS 23170  // "Sürekli Temel Hesabı"
// The earthquake analysis
#define IDS_QUAKE_MODE_X 23010             // "%d": the mode whose computations run, X direction
#define IDS_QUAKE_MODE_Y 23020             // "%d": the same, Y direction
#define IDS_QUAKE_PASS_FOUND 23030         // "%d %f %f": the check count, epsilon and the difference found
#define IDS_QUAKE_PASS 23040               // "%d": the check count
#define IDS_QUAKE_PROGRESS 23050           // "Dinamik analiz"
#define IDS_QUAKE_FIRST_MODE_FAILED 24389  // "%s": X or Y; the first mode's iteration failed, the analysis stops
#define IDS_QUAKE_MODE_FAILED 24392  // "%s ... %d": X or Y and the mode; a later mode was not found, the analysis stops

// The viewers' link files and the analysis result windows
#define ID_STRUCT_BEAM_LOADS 11820             // the structural menu's "K&iriş Yükleri"
#define ID_STRUCT_STRUCTURAL_SYSTEM 11830      // the structural menu's "&Taşıyıcı Sistem"
#define IDS_NO_SELECTED_BEAM 22960             // "Seçili kiriş bulunamadı!"
#define IDS_BEAM_LOADS_TITLE 22970             // "%s": the beam's name
#define IDS_BEAM_LOADS_OWN 22980               // "Kendi"
#define IDS_BEAM_LOADS_DEAD 22990              // " (Sabit yukler)"
#define IDS_BEAM_LOADS_LIVE 23000              // " (Hareketli yukler)"
#define IDS_BEAM_LOADS_WALL 25230              // "Duvar", shared with the object display tree
#define IDS_FOOTING_DISPLACEMENTS_TITLE 22040  // "%s": the footing's name
#define IDS_EARTHQUAKE_CASE 22050              // "%d": the earthquake load case, 1 to 4
#define IDS_DEAD_LOADS 22060                   // "Sabit Yükler"
#define IDS_LIVE_LOADS 22070                   // "Hareketli Yükler"
#define IDS_SETTLEMENT_READOUT 22080           // "%f": ten times the settlement under the mouse
#define IDS_SLAB_FORCES_TITLE 22100            // "%s": the slab's name
#define IDS_SOIL_STRESS_READOUT 22140          // "%f": that value times the bed coefficient
#define IDS_DESIGN_AXIS_QUANTITY 22150         // "%d": the design axis, from 1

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
// The storey parameters sheet "Kat Parametreleri", the A2-A3 and project errors dialogs and the point displacements
#define ID_STRUCT_STOREY_PARAMETERS 11730  // the structural menu's "&Kat Parametreleri"
#define IDS_STOREY_PARAMETERS 82           // "Kat Parametreleri"
#define IDD_STOREY_PARAMETERS 151
#define IDD_STOREY_WIND_SOIL 152
#define IDD_STOREY_IRREGULARITY 153
#define IDC_SP_VALUES_GRID 10000
#define IDC_SP_WIND_SOIL_GRID 10010
#define IDC_SP_IRREGULARITY_GRID 10020
#define IDS_STOREY_INDEX_COLUMN 27110    // "İndis"
#define IDS_STOREY_REPORT_COLUMN 27120   // "Rapor"
#define IDS_SOIL_Y2_ECCENTRICITY 27220   // "eks Ty1", the fourth soil load's eccentricity
#define IDS_RELATIVE_DRIFT_COLUMN 27230  // "Gör.Kat.Öt"
#define IDD_A2A3_PARAMETERS 225
#define IDC_A2A3_TOP 1055
#define IDC_A2A3_BOTTOM 1056
#define IDC_A2A3_DELTA 1057
#define IDD_PROJECT_ERRORS 13690
#define IDD_POINT_DISPLACEMENT 13510
#define IDC_PD_LIST 10000
#define IDS_PROMPT_POINT_DISPLACEMENT 23320  // "Deplasmanlarını öğrenmek istediğiniz noktaya tıklayın."
// "%s programı çalıştırılamadı.\nGösterilecek veriler %s dosyasına yazıldı."
#define IDS_VIEWER_NOT_STARTED 23321
