// Identifiers of the resources of model/ (used there and in its tests alone).
// resources/resource.h gathers every folder's header for the resource script.
#pragma once

// Undo texts: what was taken back, a line break, what was made again
#define IDS_UNDO_LAYER_CHANGE 131
#define IDS_UNDO_CREATE 3000
#define IDS_UNDO_DELETE 3020
#define IDS_UNDO_MOVE 3040
#define IDS_UNDO_ROTATE 3060
#define IDS_UNDO_NODE_EDIT 3080
#define IDS_UNDO_OBJECT_EDIT 3100
#define IDS_UNDO_END_EDIT 3120
#define IDS_UNDO_CONTOUR 3160
#define IDS_UNDO_AXIS_BORDER 3180
#define IDS_UNDO_CAMERA_MOVE 4120

// Strings of the model's files and layers
#define IDS_LAYER_ARCH_SLAB_EDGE 127
#define IDS_LAYER_STRUCT_SLAB_EDGE 128
#define IDS_LAYER_RAFT_SLAB_EDGE 129
#define IDS_FILE_UNKNOWN_FORMAT 22940
#define IDS_FILE_DAMAGED_SETTINGS 22941  // "Dosya %s\nbozuk: ayar değerleri geçersiz, açılmadı."
#define IDS_FILE_DAMAGED_RECORD 22942    // "Dosya %s\nbozuk: %s %s, açılmadı." (the place, the damage)
#define IDS_DAMAGED_NODE_POSITION 22943  // "%d numaralı düğümün yeri geçersiz (x = %s, y = %s)"
#define IDS_DAMAGE_IN_STOREY 22944       // "\"%s\" katındaki"
#define IDS_DAMAGE_IN_FREE_WINDOW 22946  // "%d. serbest çizim penceresindeki"
#define IDS_DAMAGE_IN_SETTINGS 22947     // "ayarlardaki"
#define IDS_DAMAGED_SETTING_VALUE 22948  // "\"%s\" değeri %s; %s ile %s arasında olmalı" (label, value, least, most)
#define IDS_DAMAGED_OBJECT_RECORD 22949  // "%d numaralı %s kaydı geçersiz" (the handle, the kind's name)
#define IDS_DAMAGED_OBJECT_AT 22951      // "%d. nesnenin (%s) kaydı geçersiz" (the place in its list, the kind)
#define IDS_DAMAGED_OBJECT_VALUE 22952   // "%d numaralı %s kaydında %s" (the handle, the kind's name, the value)
#define IDS_DAMAGED_SETTING_CHOICE 22953  // "\"%s\" değeri %s; %s değerlerinden biri olmalı" (label, value, list)
#define IDS_FILE_DAMAGED_OBJECTS 22954    // "Dosya %s\nbozuk: %s, açılmadı." (the damage, in no storey)
// "\"%s\" değeri %s; %s değerinden büyük, en çok %s olmalı" (label, value, the least it must pass, most)
#define IDS_DAMAGED_SETTING_ABOVE 22955
#define IDS_IMPORT_READ_ERROR 24290
#define IDS_ZERO_HEIGHT_STOREY 24340

// Analysis results and the model check before an analysis
#define IDS_CONFIRM_INVALIDATE_ANALYSIS 24380
