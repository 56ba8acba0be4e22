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
#define ID_SAVE_BITMAP 11440          // "B&MP Kaydet", the active result window's picture to a file
#define IDS_BMP_FILE_FILTER 21270     // "BMP Dosyaları (*.bmp)|*.bmp|"
#define IDS_LOAD_BITMAP_TITLE 21430   // "BMP Yükle"
#define IDS_SAVE_BITMAP_TITLE 21440   // "BMP Kaydet"
#define IDS_PERSPECTIVE_TITLE 21380  // "PERSPEKTİF", the caption of a perspective wire view
