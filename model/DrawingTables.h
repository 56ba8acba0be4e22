// The drawing tables of the application and of every drawing window: the named line types with their slots, the
// "*ACTIVE" view, the limits and extents, and the pattern state of the line type a device draws with.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "foundation/TransformMatrix.h"
#include "platform/win32.h"

class CLinkedList;
struct DrawingTables;

inline constexpr int32_t LINETYPE_SLOTS = 48;
inline constexpr int32_t VIEW_SLOTS = 50;
// Elements of the pattern a device draws with: up to 12 stored elements and the half first element once more.
inline constexpr int32_t PATTERN_ELEMENTS = 13;
inline constexpr int32_t PATTERN_SOURCE_ELEMENTS = PATTERN_ELEMENTS - 1;
// Name and description buffers of a line type: 10 characters and the NUL.
inline constexpr int32_t LINETYPE_TEXT_SIZE = 11;
inline constexpr int32_t STANDARD_LINETYPE_COUNT = 22;

// The fixed values every line type carries; nothing reads them back.
inline constexpr int32_t LINETYPE_FLAGS = 64;
inline constexpr int32_t LINETYPE_ALIGNMENT = 65;
// The view table's mode word as a table starts; the dashed arcs and circles lower it while they draw their dashes.
inline constexpr int32_t VIEW_TABLE_MODE_DEFAULT = 64;

// Entry types of FreeTableList.
inline constexpr int32_t TABLE_VIEWS = 3;
inline constexpr int32_t TABLE_LINETYPES = 4;
inline constexpr int32_t TABLE_NAMED_PAIRS = 6;

// Actions of SetLinetypeSlot.
inline constexpr int32_t SLOT_ADD = 0;
inline constexpr int32_t SLOT_REPLACE = 1;
inline constexpr int32_t SLOT_REMOVE = 2;

// A named dash pattern. Elements: a positive length is drawn, a negative one is a gap of that size, 0 is a dot.
struct LineTypeEntry {
  char* name;  // heap text, the key objects refer to; compared exactly
  int32_t flags;
  char* description;  // heap text
  int32_t alignment;
  int32_t dashCount;
  double totalLength;   // sum of the absolute element lengths; 0 for a solid line
  CLinkedList* dashes;  // heap doubles in order, owned; null for a solid line
};

// "*ACTIVE", the one viewport of a set of tables: how the model is looked at (a direction from the target towards
// the viewer, the target, and the view window's centre, height and aspect ratio in the view plane) and the part of
// the client area it takes (corners as fractions 0 to 1), then what ComputeViewportProjection
// (model/ViewportProjection.h) makes of them. The window draws through its own ViewRecord; the values are not kept
// in files.
struct ViewEntry {
  char* name;
  Point2D lowerLeft;
  Point2D upperRight;
  Point2D centre;
  Point3D direction;
  Point3D target;
  double height;
  double aspect;  // width / height
  Matrix4 viewMatrix;
  Point3D projectionOrigin;
  Point3D projectedOrigin;
  Point3D projectedLowerLeft;
  Point3D projectedUpperRight;
  double offsetX;
  double offsetY;
  double fittingScale;
  double window[4];  // minimum x, minimum y, maximum x, maximum y
  double scaleX;
  double scaleY;
  int32_t pixelRect[4];  // left, top, right, bottom
  int32_t pixelWidth;
  int32_t pixelHeight;
};

struct DrawingLimits {
  Point3D extentsMax;
  Point3D extentsMin;
  Point2D limitsMax;
  Point2D limitsMin;
};

struct DrawingHeader {
  DrawingTables* tables;
  int32_t lineTypeCount;    // filled line-type slots; never lowered, a removed type leaves an empty slot
  int32_t currentLineType;  // slot of the line type the device selected last
  int32_t patternCount;     // elements of the current pattern
  int32_t viewCount;
  int32_t penDown[PATTERN_ELEMENTS];  // 1 drawn, 0 gap
  double patternLength;               // total length of the current line type; 0 draws solid
  double patternLengths[PATTERN_ELEMENTS];
  ViewEntry* viewSlots[VIEW_SLOTS];
  LineTypeEntry* lineTypeSlots[LINETYPE_SLOTS];
  Point2D limitsMin;
  Point2D limitsMax;
  Point3D extentsMin;
  Point3D extentsMax;
  // The view table's mode word: SetViewTableMode changes it, nothing else reads it.
  int32_t modeWord;
  // The drawing window's client size in pixels, set before each viewport projection.
  int32_t clientWidth;
  int32_t clientHeight;
};

// The view record the drawing window draws with: its device rectangle, the world window mapped onto it with the
// scales and the fitting scale, and the current view entry's centre, height and aspect ratio; then the zoom the
// window applies on top.
struct ViewRecord {
  RECT device = {0, 0, 0, 0};
  double fittingScale = 0.0;
  std::array<double, 4> window = {0.0, 0.0, 0.0, 0.0};  // x0, y0, x1, y1 in the order given
  double scaleX = 0.0;
  double scaleY = 0.0;
  Point2D centre = {0.0, 0.0};
  double height = 0.0;  // of the world window, metres
  double aspect = 0.0;  // width divided by height
  std::array<double, 4> zoomRect = {0.0, 0.0, 0.0, 0.0};
  double zoomFactor = 1.0;  // cumulative
  Point2D zoomCentre = {0.0, 0.0};
  bool transformed = false;
};

struct DrawingTables {
  DrawingLimits* limits;
  CLinkedList* lineTypes;  // LineTypeEntry records in creation order, owned
  CLinkedList* views;      // ViewEntry records, owned
  DrawingHeader* header;
};

// The view

// The extents and the drawing limits of the tables the record belongs to, each taken with its minimum (lower-left)
// corner first; nothing for a null record.
void ViewSetExtents(DrawingHeader* record, const Point3D& minimum, const Point3D& maximum);
void ViewSetLimits(DrawingHeader* record, const Point2D& lowerLeft, const Point2D& upperRight);
// The world window (x0, y0, x1, y1, kept in that order) and its centre; the scales of the device rectangle on it,
// the fitting scale (the smaller one), height and aspect ratio. A window without width or height (1e-7 or less)
// has no finite scale or aspect: those stay as they were. Nothing for a null record.
void ViewSetWindow(ViewRecord* view, double x0, double y0, double x1, double y1);

// Stores the value in the view table's mode word and answers the value that was there; 0 and nothing stored for a
// null table.
int32_t SetViewTableMode(DrawingHeader* table, int32_t value);

// Creation and release

// A set holding the 22 standard line types and the "*ACTIVE" view; null when memory runs out (nothing leaks).
DrawingTables* CreateDrawingTables();
// Frees the set and everything in it; a null set is ignored. Returns 0.
int32_t FreeDrawingTables(DrawingTables* tables);
// A solid "CONTINUOUS" line type ("Solid Line"), or null.
LineTypeEntry* CreateLineTypeEntry();
DrawingHeader* CreateDrawingHeader();
ViewEntry* CreateActiveView();
DrawingLimits* CreateDrawingLimits();
// Frees a line type with its texts and dashes.
void FreeLineTypeEntry(LineTypeEntry* entry);
// Removes and frees every entry of the type (TABLE_VIEWS or TABLE_LINETYPES), then frees the list; returns 0 when the
// list was freed. Type TABLE_NAMED_PAIRS belongs to no table made here: those entries are only removed.
int32_t FreeTableList(CLinkedList* list, int32_t type);

// Line types

// Appends a line type whose stored elements are half the given ones. Returns the new slot count, or 0 when it could
// not be stored (no memory, or every slot taken).
int32_t AddLineType(DrawingTables* tables, LPCSTR name, LPCSTR description, const double* pattern, int32_t count);
// The one way line types enter and leave the slots. SLOT_ADD: into the next slot and onto the list; returns the new
// count. SLOT_REPLACE: releases the line type of slot `index` (taken off the list and freed), stores the record
// there and appends it; returns the index. SLOT_REMOVE: releases it and empties the slot; returns the index. Any
// other action, a null set, an index outside the slots or a full table: nothing, 0.
int32_t SetLinetypeSlot(DrawingTables* tables, int32_t action, int32_t index, LineTypeEntry* record);
// The first line type of the list named exactly `name`; the first line type when none is; null for an empty list.
LineTypeEntry* FindLineTypeIn(const DrawingTables* tables, LPCSTR name);
