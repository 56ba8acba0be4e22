// Identifiers of the resources of render/ (used there and in its tests alone).
// resources/resource.h gathers every folder's header for the resource script.
#pragma once

// The surface texture dialog "Yüzey Dokuları"
#define IDD_TEXTURES 10520
#define IDC_TEXTURE_WIDTH_PIXELS 100   // the active texture's width in pixels
#define IDC_TEXTURE_HEIGHT_PIXELS 101  // and its height
#define IDC_TEXTURE_DESCRIPTION 102
#define IDC_TEXTURE_NAME 103
#define IDC_TEXTURE_WIDTH 104  // its width on the surface in metres
#define IDC_TEXTURE_SCROLL 105
#define IDC_TEXTURE_ACTIVE 106
// The six cells of the grid; the first entry of a page goes to 112, the last to 107.
#define IDC_TEXTURE_CELL_LAST 107
#define IDC_TEXTURE_CELL_5 108
#define IDC_TEXTURE_CELL_4 109
#define IDC_TEXTURE_CELL_3 110
#define IDC_TEXTURE_CELL_2 111
#define IDC_TEXTURE_CELL_FIRST 112
#define IDS_TEXTURE_TABLE_UNWRITABLE 143  // "Textures.ini dosyasına yazılamadı."

// Building a render scene
#define IDS_RENDER_PREPARING 21980  // "Çizim render için hazırlanıyor."

// The render result window
#define IDI_RENDER_RESULT_WINDOW 1003  // the frame's icon
#define ID_SAVE_BITMAP 11440          // "B&MP Kaydet", the active result window's picture to a file
#define IDS_BMP_FILE_FILTER 21270     // "BMP Dosyaları (*.bmp)|*.bmp|"
#define IDS_LOAD_BITMAP_TITLE 21430   // "BMP Yükle"
#define IDS_SAVE_BITMAP_TITLE 21440   // "BMP Kaydet"
#define IDS_PERSPECTIVE_TITLE 21380  // "PERSPEKTİF", the caption of a perspective wire view

// Lights and cameras
#define IDS_LIGHT_NAME 21400   // "IŞIK", the name of a new light
#define IDS_CAMERA_NAME 21410  // "KAMERA", the name of a new camera
// The light settings dialog "Işık Kaynağı Ayarları" and the camera settings dialog "Kamera Ayarları"
#define IDD_LIGHT_SETTINGS 10260
#define IDD_CAMERA_SETTINGS 10270
#define IDC_LIGHT_HEIGHT 3001
#define IDC_LIGHT_UPWARD_LOOK 3002
#define IDC_LIGHT_NUMBER 3003
#define IDC_LIGHT_LEAN 3004
#define IDC_LIGHT_DRAWING_COLOR 3005
#define IDC_LIGHT_COLOR 3006
#define IDC_LIGHT_ACTIVE_BY_DAY 3007
#define IDC_LIGHT_DIRECTION 3008
#define IDC_LIGHT_CONE 3009
#define IDC_LIGHT_ATTENUATION 3010
#define IDC_LIGHT_INTENSITY 3011
#define IDC_LIGHT_TEXT_COLOR 30029
#define IDS_POINT_LIGHT_SETTINGS 21300     // "Noktasal Işık Kaynağı Ayarları"
#define IDS_DIRECTED_LIGHT_SETTINGS 21310  // "Yönlendirilmiş Işık Kaynağı Ayarları"
#define IDS_SPOT_LIGHT_SETTINGS 21320      // "Spot Işık Kaynağı Ayarları"

// Camera paths and their animation dialog "Kamera Animasyonu Görüntüle"
#define IDD_CAMERA_ANIMATION 10280
#define IDC_ANIMATION_FRAME_COUNT 101
#define IDC_ANIMATION_PREVIEW 102
#define IDC_ANIMATION_FPS 103
#define IDC_ANIMATION_SETTINGS 104
#define IDC_ANIMATION_START_FRAME 105
#define IDS_ANIMATION_PREVIEW 21470    // "Animasyon Ön Görüntü"
#define IDS_ANIMATION_SAVE_TITLE 21480  // "Animasyon Kaydet"
#define IDS_BAD_FRAME_FILE_NAME 21490   // "Hatalı Dosya Adı !"

// The render settings sheet "Render" and its pages
#define IDS_RENDER_SHEET 65         // "Render"
#define IDS_RENDER_BUTTON 66        // "&Render"
#define IDC_RENDER_NOW 25           // the sheet's "&Render" button: the settings are kept and the picture made
#define IDD_RENDER_GENERAL 122      // "Genel Ayarlar"
#define IDD_RENDER_RAYTRACE 123     // "Raytrace"
#define IDD_RENDER_OPENGL 124       // "OpenGL"
#define IDS_NO_CAMERA 21350         // "Perspektif görüntü almak için ... Kamera Tanımla"
#define IDS_RENDER_TITLE 21370      // "RENDER"
#define IDS_RENDER_CAMERA 21390     // "KAMERA"
// The general page
#define IDC_RENDER_WIDTH 10000
#define IDC_RENDER_NIGHT 10060
#define IDC_RENDER_SUN_AZIMUTH 10070
#define IDC_RENDER_SUN_ELEVATION 10080
#define IDC_RENDER_CAMERAS 10100
#define IDC_RENDER_HEIGHT 10110
#define IDC_RENDER_CAMERA_X 10130
#define IDC_RENDER_CAMERA_Y 10140
#define IDC_RENDER_CAMERA_Z 10150
#define IDC_RENDER_SELECTED_ONLY 10230
// The ray-trace page
#define IDC_RENDER_FOG_START 10010
#define IDC_RENDER_FOG_END 10020
#define IDC_RENDER_FOG 10030
#define IDC_RENDER_ANTI_ALIAS 10040
#define IDC_RENDER_FOG_COLOR 10050
#define IDC_RENDER_APPROXIMATE_SHADOWS 10090
#define IDC_RENDER_SHADOWS 10120
#define IDC_RENDER_GROUND_TEXTURE 10160
#define IDC_RENDER_FAST 10170
#define IDC_RENDER_BRIGHTNESS 10180
#define IDC_RENDER_SKY_PLAIN 10190
#define IDC_RENDER_SKY_BITMAP 10200
#define IDC_RENDER_SKY_CHOOSE 10210
#define IDC_RENDER_SKY_PREVIEW 10220
#define IDC_RENDER_GROUND_LEVEL 10240
// The OpenGL page
#define IDC_RENDER_OPENGL_SETTINGS 10250
// The OpenGL display settings dialog "OpenGL Görüntüleme Ayarları"
#define IDD_OPENGL_SETTINGS 13660
#define IDC_OPENGL_TEXTURE_NONE 10000
#define IDC_OPENGL_TEXTURE_NEAREST 10010
#define IDC_OPENGL_TEXTURE_LINEAR 10020
#define IDC_OPENGL_FLAT 10030
#define IDC_OPENGL_SMOOTH 10040
#define IDC_OPENGL_TEXTURE_POWER 10050
#define IDC_OPENGL_TEXTURE_SIZE 10060
#define IDC_OPENGL_QUICK_MOVE 10100
#define IDC_OPENGL_NEAR 10110
#define IDC_OPENGL_FAR 10120
#define IDC_OPENGL_WIREFRAME 10130
#define IDC_OPENGL_HIDDEN_LINE 10140
#define IDC_OPENGL_SOLID 10150

// The OpenGL renderer
#define IDS_OPENGL_PIXEL_FORMAT 24070  // "Opengl sistemi init edilirken hata-SetPixelFormat() !"

// The ray tracer
#define IDS_RENDER_FEW_COLOURS 21260  // "Render ile iyi sonuç almak için \n En az 65535 rengi ..."

// The section generator
#define IDS_SECTION_WINDOW_TITLE 21100  // "KESİT - %s"
#define IDS_SECTION_RUNNING 21970       // "Kesit alınıyor."
#define IDS_SECTION_CLIPPING 22540      // "Yüzeyler Kesiliyor (1/6)"
#define IDS_SECTION_PROJECTING 22230    // "Paralel projeksiyon uygulanıyor (2/6)"
#define IDS_SECTION_CROSSINGS 22190     // "Kesişimler hesaplanıyor (3/6)"
#define IDS_SECTION_HIDING 22200        // "Çizgiler saklanıyor (4/6)"
#define IDS_SECTION_CUT_AREAS 22220     // "Kesit poligonları oluşturuluyor (5/6)"
#define IDS_SECTION_WRITING 22210       // "Çizim Oluşturuluyor (6/6)"

// The section sheet "Kesit" and its pages
#define IDS_SECTION_SHEET 70           // "Kesit"
#define IDD_SECTION_GENERAL 134        // "Genel Ayarlar"
#define IDD_SECTION_PLAN 135           // "Plan"
#define IDD_SECTION_VIEW 136           // "Kesit"
#define IDB_SECTION_TICKS 13106        // the marker styles' pictures
#define IDB_SECTION_OPEN_ARROWS 13107
#define IDB_SECTION_FILLED_ARROWS 13108
// The general page
#define IDC_SECTION_NAME 10000
#define IDC_SECTION_DESCRIPTION 10001
#define IDC_SECTION_ACTIVE_STOREY 10002
#define IDC_SECTION_WHOLE_PROJECT 10003
#define IDC_SECTION_DRAW_LINE 10004
#define IDC_SECTION_ONLY_SELECTED 10005
#define IDC_SECTION_WALLS 10006
#define IDC_SECTION_ROOFS 10007
#define IDC_SECTION_FOUNDATIONS 10009
#define IDC_SECTION_STRUCTURAL_SLABS 10010
#define IDC_SECTION_ARCHITECTURAL_SLABS 10011
#define IDC_SECTION_BEAMS 10012
#define IDC_SECTION_COLUMNS 10013
#define IDC_SECTION_LIBRARY_BLOCKS 10014
#define IDC_SECTION_RAFT_SLABS 10058
// The plan page
#define IDC_SECTION_FONT 10015
#define IDC_SECTION_TEXT_HEIGHT 10016
#define IDC_SECTION_LINE_TYPE 10017
#define IDC_SECTION_TICKS 10018
#define IDC_SECTION_OPEN_ARROWS 10019
#define IDC_SECTION_FILLED_ARROWS 10020
#define IDC_SECTION_ARROW_SIZE 10021
#define IDC_SECTION_MARKER_COLOR 10022
#define IDC_SECTION_TEXT_COLOR 10023
#define IDC_SECTION_TEXT_LEVEL 10024
// The section page
#define IDC_SECTION_CUT_COLOR 10034
#define IDC_SECTION_VISIBLE_COLOR 10035
#define IDC_SECTION_FAR_COLOR 10036
#define IDC_SECTION_FAR_DISTANCE 10037
#define IDC_SECTION_HATCH_WALLS 10038
#define IDC_SECTION_HATCH_ROOFS 10039
#define IDC_SECTION_HATCH_CONCRETE 10040
#define IDC_SECTION_WALL_SWATCH 10041
#define IDC_SECTION_ROOF_SWATCH 10042
#define IDC_SECTION_CONCRETE_BITMAP 10043
#define IDC_SECTION_CONCRETE_VECTOR 10044
#define IDC_SECTION_ROOF_BITMAP 10045
#define IDC_SECTION_ROOF_VECTOR 10046
#define IDC_SECTION_WALL_VECTOR 10047
#define IDC_SECTION_WALL_BITMAP 10048
#define IDC_SECTION_ROOF_PATTERN 10049
#define IDC_SECTION_WALL_PATTERN 10050
#define IDC_SECTION_CONCRETE_PATTERN 10051
#define IDC_SECTION_CONCRETE_SWATCH 10052
#define IDC_SECTION_CONCRETE_HATCH_COLOR 10053
#define IDC_SECTION_WALL_HATCH_COLOR 10054
#define IDC_SECTION_ROOF_HATCH_COLOR 10055

// The section list "Kesit Al"
#define IDD_SECTION_LIST 10490
#define IDC_SECTION_LIST 10000
#define IDC_SECTION_EDIT 10010    // "&Değiştir"
#define IDC_SECTION_DELETE 10020  // "&Sil"
#define IDC_SECTION_SHOW 10030    // "&Görüntüle"

// The section perspective "Kesit Perspektif"
#define IDD_SECTION_PERSPECTIVE 13120
#define IDC_SECTION_PERSPECTIVE_SECTIONS 10000
#define IDC_SECTION_PERSPECTIVE_CAMERAS 10010
