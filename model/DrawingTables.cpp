// The drawing tables of the application and of every drawing window: the named line types with their slots, the
// "*ACTIVE" view, the limits and extents, and the pattern state of the line type a device draws with.
#include "model/DrawingTables.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/CameraRecord.h"
#include "foundation/Geometry3D.h"
#include "foundation/LinkedList.h"
#include "foundation/TransformMatrix.h"
#include "model/ViewportProjection.h"

namespace {

// A world window this narrow or low has no finite scale.
constexpr double kViewEps = 1e-7;

// The standard line types after "CONTINUOUS", in creation order, with the patterns handed to AddLineType (every
// element is stored halved). The lengths are those of the drafting conventions the program's drawings follow.
struct StandardLineType {
  const char* name;
  const char* description;
  double pattern[6];
  // The number of elements in use. It has to be stored because 0 is itself a valid element, a dot:
  // BORDER holds a real 0 in fifth place, while DASHED leaves its last four places zero-filled and
  // unused.
  int32_t count;
};

constexpr StandardLineType kStandardLineTypes[] = {
    {"BORDER", "Border", {0.5, -0.25, 0.5, -0.25, 0, -0.25}, 6},
    {"BORDER2", "Border 2", {0.25, -0.125, 0.25, -0.125, 0.03, -0.125}, 6},
    {"BORDER4", "Border 4", {0.125, -0.0625, 0.125, -0.0625, 0.015, -0.0625}, 6},
    {"CENTER", "Center", {1.25, -0.25, 0.25, -0.25}, 4},
    {"CENTER2", "Center 2", {0.75, -0.125, 0.125, -0.125}, 4},
    {"CENTER4", "Center 4", {0.375, -0.0625, 0.0625, -0.0625}, 4},
    {"DASHDOT", "DashDot", {0.5, -0.25, 0.03, -0.25}, 4},
    {"DASHDOT2", "DashDot 2", {0.25, -0.125, 0.03, -0.125}, 4},
    {"DASHDOT4", "DashDot 4", {0.125, -0.0625, 0.015, -0.0625}, 4},
    {"DASHED", "Dashed", {0.5, -0.25}, 2},
    {"DASHED2", "Dashed 2", {0.25, -0.125}, 2},
    {"DASHED4", "Dashed 4", {0.125, -0.0625}, 2},
    {"DOT", "Dot", {0.03, -0.25}, 2},
    {"DOT2", "Dot 2", {0.03, -0.125}, 2},
    {"DOT4", "Dot 4", {0.015, -0.0625}, 2},
    {"HIDDEN", "Hidden", {0.25, -0.125}, 2},
    {"HIDDEN2", "Hidden 2", {0.125, -0.0625}, 2},
    {"HIDDEN4", "Hidden 4", {0.0625, -0.03125}, 2},
    {"PHANTOM", "Phantom", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}, 6},
    {"PHANTOM2", "Phantom 2", {0.625, -0.125, 0.125, -0.125, 0.125, -0.125}, 6},
    {"PHANTOM4", "Phantom 4", {0.3125, -0.0625, 0.0625, -0.0625, 0.0625, -0.0625}, 6},
};
// The one added is "CONTINUOUS", which CreateDrawingTables makes separately through
// CreateLineTypeEntry: 21 rows here and that one give 22.
static_assert(std::size(kStandardLineTypes) + 1 == STANDARD_LINETYPE_COUNT);

// A heap copy of at most 10 characters, in a cleared 11-character buffer.
char* CopyText(LPCSTR text) {
  // The cleared buffer makes a null text an empty string, so a null result means only that memory
  // ran out. "CONTINUOUS" and "Solid Line" fill the 10 characters exactly; a longer name is stored
  // cut, and it is the cut text that FindLineTypeIn compares.
  auto* buffer = static_cast<char*>(std::calloc(LINETYPE_TEXT_SIZE, 1));
  if (buffer && text) lstrcpynA(buffer, text, LINETYPE_TEXT_SIZE);
  return buffer;
}

// Frees every dash value and the list header.
void FreeDashes(CLinkedList* dashes) {
  if (!dashes) return;
  while (dashes->GetCount() > 0) std::free(dashes->RemoveHead());
  dashes->Free();
}

// Takes the list node holding `record` off the list and frees the record; every other slot that held the same
// record is emptied, so that no slot keeps a freed record. Without such a node the list and the record stay.
void ReleaseLineType(DrawingTables* tables, LineTypeEntry* record) {
  // The search goes by pointer, not by name, since two records may carry the same name. It moves
  // the list's current position, which the removal below then uses.
  CLinkedList* list = tables->lineTypes;
  if (!record || !list || list->GetCount() == 0) return;
  bool found = false;
  list->Seek(LIST_HEAD);
  do {
    if (list->GetCurrent() == record) {
      found = true;
      break;
    }
  } while (list->Step(LIST_NEXT) == LIST_NEXT);
  // A record that is not on the list is not owned by it, so it is left alone. SLOT_REMOVE still
  // empties the slot in that case.
  if (!found) return;
  list->Remove(LIST_CURRENT, LIST_HEAD);
  list->RemoveItem(record);
  for (LineTypeEntry*& slot : tables->header->lineTypeSlots)
    if (slot == record) slot = nullptr;
  FreeLineTypeEntry(record);
}

}  // namespace

// Creation and release

LineTypeEntry* CreateLineTypeEntry() {
  // Zeroed memory gives null dashes, a dash count of 0 and a total length of 0, which together
  // mean a solid line. It also lets FreeLineTypeEntry take a half-built entry when one of the two
  // texts could not be copied.
  auto* entry = static_cast<LineTypeEntry*>(std::calloc(1, sizeof(LineTypeEntry)));
  if (!entry) return nullptr;
  entry->name = CopyText("CONTINUOUS");
  entry->description = CopyText("Solid Line");
  if (!entry->name || !entry->description) {
    FreeLineTypeEntry(entry);
    return nullptr;
  }
  entry->flags = LINETYPE_FLAGS;
  entry->alignment = LINETYPE_ALIGNMENT;
  return entry;
}

// Frees the record only and does not look at the list or the slots. A record already stored in a
// set has to be taken off both first, as ReleaseLineType does, or they would keep a dangling
// pointer.
void FreeLineTypeEntry(LineTypeEntry* entry) {
  if (!entry) return;
  std::free(entry->name);
  std::free(entry->description);
  FreeDashes(entry->dashes);
  std::free(entry);
}

// Clearing the record leaves every view and line-type slot null, and ComputeViewportProjection
// relies on that to pass over slots without a view. The back pointer `tables` is null too until
// CreateDrawingTables sets it; before that, ViewSetExtents and ViewSetLimits do nothing.
DrawingHeader* CreateDrawingHeader() {
  auto* header = static_cast<DrawingHeader*>(std::calloc(1, sizeof(DrawingHeader)));
  if (!header) return nullptr;
  header->viewCount = 1;
  header->limitsMin = {0, 0};
  header->limitsMax = {12, 9};
  // The minimum starts above the maximum, so the box is empty: any ordinary point compared with it
  // lies below the one and above the other, and so becomes both corners at once.
  header->extentsMin = {1e20, 1e20, 1e20};
  header->extentsMax = {-1e20, -1e20, -1e20};
  header->modeWord = VIEW_TABLE_MODE_DEFAULT;
  return header;
}

ViewEntry* CreateActiveView() {
  auto* view = static_cast<ViewEntry*>(std::calloc(1, sizeof(ViewEntry)));
  if (!view) return nullptr;
  // The name goes on the heap because FreeTableList frees it together with the view; a pointer to
  // the literal would break that release. The size includes the closing NUL.
  view->name = static_cast<char*>(std::malloc(sizeof("*ACTIVE")));
  if (!view->name) {
    std::free(view);
    return nullptr;
  }
  std::memcpy(view->name, "*ACTIVE", sizeof("*ACTIVE"));
  // A plan of the drawing limits (12 by 9) seen whole in the whole client area.
  view->lowerLeft = {0, 0};
  view->upperRight = {1, 1};
  // Half the width is 1.387409 x 9 / 2 = 6.2433405, so this centre puts the left edge of the
  // window at practically 0 and the right edge near 12.4867. The centre height of 4.5 gives 0 to 9
  // vertically.
  view->centre = {6.243341, 4.5};
  view->direction = {0, 0, 1};
  view->target = {0, 0, 0};
  view->height = 9.0;
  view->aspect = 1.387409;
  view->viewMatrix.SetIdentity();
  return view;
}

// Handing back the previous value lets a caller change the mode for a while and restore it with a
// second call.
int32_t SetViewTableMode(DrawingHeader* table, int32_t value) {
  if (!table) return 0;
  const int32_t previous = table->modeWord;
  table->modeWord = value;
  return previous;
}

DrawingLimits* CreateDrawingLimits() {
  auto* limits = static_cast<DrawingLimits*>(std::calloc(1, sizeof(DrawingLimits)));
  if (!limits) return nullptr;
  limits->extentsMax = {-1e20, -1e20, -1e20};
  limits->extentsMin = {1e20, 1e20, 1e20};
  limits->limitsMax = {12, 9};
  limits->limitsMin = {0, 0};
  return limits;
}

// Entries are taken off before they are freed, so the list never holds a freed record. The type
// has to match what the list really holds, because the untyped items are cast by it alone. A null
// list answers 1, since no list was freed.
int32_t FreeTableList(CLinkedList* list, int32_t type) {
  if (!list) return 1;
  while (list->GetCount() > 0) {
    void* item = list->RemoveHead();
    if (type == TABLE_LINETYPES) {
      FreeLineTypeEntry(static_cast<LineTypeEntry*>(item));
    } else if (type == TABLE_VIEWS) {
      auto* view = static_cast<ViewEntry*>(item);
      if (view) std::free(view->name);
      std::free(view);
    }
  }
  return list->Free();
}

// Also serves sets that are only partly built, as CreateDrawingTables uses it on its failure
// paths: each member may still be null. The two lists own the records and the header's slots
// merely point at them, so the header is freed without visiting its slots.
int32_t FreeDrawingTables(DrawingTables* tables) {
  if (!tables) return 0;
  std::free(tables->limits);
  FreeTableList(tables->lineTypes, TABLE_LINETYPES);
  FreeTableList(tables->views, TABLE_VIEWS);
  std::free(tables->header);
  std::free(tables);
  return 0;
}

DrawingTables* CreateDrawingTables() {
  auto* tables = static_cast<DrawingTables*>(std::calloc(1, sizeof(DrawingTables)));
  if (!tables) return nullptr;
  tables->limits = CreateDrawingLimits();
  tables->lineTypes = CLinkedList::Create();
  tables->views = CLinkedList::Create();
  tables->header = CreateDrawingHeader();
  if (!tables->limits || !tables->lineTypes || !tables->views || !tables->header) {
    FreeDrawingTables(tables);
    return nullptr;
  }
  // A borrowed back pointer, through which the functions that are given only the header reach the
  // shared limits record. It must never be used to free the set.
  tables->header->tables = tables;

  ViewEntry* view = CreateActiveView();
  // Until the append succeeds nothing owns the view, so a failure here has to free it by hand.
  // Afterwards FreeDrawingTables releases it through the list.
  if (!view || tables->views->Append(view) != 1) {
    if (view) std::free(view->name);
    std::free(view);
    FreeDrawingTables(tables);
    return nullptr;
  }

  tables->header->lineTypeCount = 0;
  LineTypeEntry* continuous = CreateLineTypeEntry();
  // The solid type must be the first one stored: it takes slot 0 and the head of the list, where
  // FindLineTypeIn finds its fallback. The list count is checked as well because SetLinetypeSlot
  // does not report a failed append; the entry is then on no list and is freed separately.
  if (!continuous || SetLinetypeSlot(tables, SLOT_ADD, 0, continuous) != 1 || tables->lineTypes->GetCount() != 1) {
    FreeLineTypeEntry(continuous);
    FreeDrawingTables(tables);
    return nullptr;
  }
  // The slots follow the table order: BORDER gets slot 1 and PHANTOM4 slot 21, leaving the count
  // at 22 of the 48 slots. Reordering the table would therefore change the slot numbers.
  for (const StandardLineType& type : kStandardLineTypes) {
    if (AddLineType(tables, type.name, type.description, type.pattern, type.count) == 0) {
      FreeDrawingTables(tables);
      return nullptr;
    }
  }

  tables->header->viewSlots[0] = view;
  tables->header->viewCount = 1;
  return tables;
}

// Line types

int32_t AddLineType(DrawingTables* tables, LPCSTR name, LPCSTR description, const double* pattern, int32_t count) {
  if (!tables || !tables->header || count < 0 || (count > 0 && !pattern)) return 0;
  // Tested before anything is allocated. SetLinetypeSlot tests the count again, because it can
  // also be called directly.
  if (tables->header->lineTypeCount >= LINETYPE_SLOTS || tables->header->lineTypeCount < 0) return 0;
  auto* entry = static_cast<LineTypeEntry*>(std::calloc(1, sizeof(LineTypeEntry)));
  if (!entry) return 0;
  entry->name = CopyText(name);
  entry->description = CopyText(description);
  entry->flags = LINETYPE_FLAGS;
  entry->alignment = LINETYPE_ALIGNMENT;
  entry->dashes = CLinkedList::Create();
  bool complete = entry->name && entry->description && entry->dashes;
  entry->dashCount = count;
  for (int32_t i = 0; complete && i < count; ++i) {
    // For DASHED the elements 0.5 and -0.25 are stored as 0.25 and -0.125. The total adds their
    // absolute values, 0.375, since a gap takes up length just as a dash does.
    const double value = pattern[i] * 0.5;
    entry->totalLength += std::fabs(value);
    auto* dash = static_cast<double*>(std::malloc(sizeof(double)));
    if (dash) *dash = value;
    // The append should answer the new number of elements, here i + 1. Any other answer means the
    // value is not on the list, so it is freed here and the loop stops; FreeLineTypeEntry then
    // releases the elements stored earlier.
    if (!dash || entry->dashes->Append(dash) != i + 1) {
      std::free(dash);
      complete = false;
    }
  }
  if (!complete) {
    FreeLineTypeEntry(entry);
    return 0;
  }
  // The count is taken beforehand because only its growth by one proves that the record reached
  // the list. A missing list is harmless here: SetLinetypeSlot then answers 0 and the test below
  // stops before touching the list.
  const int32_t before = tables->lineTypes ? tables->lineTypes->GetCount() : 0;
  const int32_t result = SetLinetypeSlot(tables, SLOT_ADD, 0, entry);
  if (result == 0 || tables->lineTypes->GetCount() != before + 1) {
    // Not on the list: nothing would ever free it. Undo the slot, if it was taken.
    if (result != 0) {
      // The result is the new count, so the slot just taken is one lower. With 22 types stored,
      // the result is 23, slot 22 is emptied and the count goes back to 22.
      tables->header->lineTypeSlots[result - 1] = nullptr;
      tables->header->lineTypeCount = result - 1;
    }
    FreeLineTypeEntry(entry);
    return 0;
  }
  return result;
}

int32_t SetLinetypeSlot(DrawingTables* tables, int32_t action, int32_t index, LineTypeEntry* record) {
  if (!tables || !tables->header || !tables->lineTypes) return 0;
  DrawingHeader* header = tables->header;
  switch (action) {
    case SLOT_ADD: {
      // New types go in at the count, not into the first empty slot, so slot numbers already
      // handed out stay valid. After slot 5 of 22 is removed, the next type still goes into slot
      // 22, and only SLOT_REPLACE can fill slot 5 again.
      const int32_t count = header->lineTypeCount;
      if (count < 0 || count >= LINETYPE_SLOTS) return 0;
      header->lineTypeSlots[count] = record;
      header->lineTypeCount = count + 1;
      tables->lineTypes->Append(record);
      return header->lineTypeCount;
    }
    case SLOT_REPLACE:
      if (index < 0 || index >= LINETYPE_SLOTS) return 0;
      // Storing the record that is already there must not free it.
      if (header->lineTypeSlots[index] == record) return index;
      // The old record is released before the new one is stored, because the release empties every
      // slot that holds the old record, this one included. The new record joins the end of the
      // list, so from then on list order and slot order may differ.
      ReleaseLineType(tables, header->lineTypeSlots[index]);
      header->lineTypeSlots[index] = record;
      tables->lineTypes->Append(record);
      return index;
    case SLOT_REMOVE:
      if (index < 0 || index >= LINETYPE_SLOTS) return 0;
      ReleaseLineType(tables, header->lineTypeSlots[index]);
      header->lineTypeSlots[index] = nullptr;
      return index;
    default:
      return 0;
  }
}

// The set is const, yet the search moves the current position of the shared list, so a caller that
// is itself walking this list loses its place. An unknown or null name yields the head of the list
// rather than null; a caller who must know whether the name exists has to compare the name of the
// result.
LineTypeEntry* FindLineTypeIn(const DrawingTables* tables, LPCSTR name) {
  if (!tables || !tables->lineTypes || tables->lineTypes->GetCount() == 0) return nullptr;
  CLinkedList* list = tables->lineTypes;
  const int32_t count = list->GetCount();
  list->Seek(LIST_HEAD);
  for (int32_t i = 0; i < count; ++i, list->Next()) {
    auto* entry = static_cast<LineTypeEntry*>(list->GetCurrent());
    if (entry && entry->name && name && std::strcmp(entry->name, name) == 0) return entry;
  }
  return static_cast<LineTypeEntry*>(list->GetAt(0));
}

// The view

void ViewSetExtents(DrawingHeader* record, const Point3D& minimum, const Point3D& maximum) {
  // Writes to the set's separate limits record. The header's own limits and extents fields keep
  // their starting values.
  if (!record || !record->tables || !record->tables->limits) return;
  record->tables->limits->extentsMin = minimum;
  record->tables->limits->extentsMax = maximum;
}

void ViewSetLimits(DrawingHeader* record, const Point2D& lowerLeft, const Point2D& upperRight) {
  if (!record || !record->tables || !record->tables->limits) return;
  record->tables->limits->limitsMin = lowerLeft;
  record->tables->limits->limitsMax = upperRight;
}

void ViewSetWindow(ViewRecord* view, double x0, double y0, double x1, double y1) {
  if (!view) return;
  // The window and centre are stored even when the window turns out too narrow or low to scale, so
  // they can be newer than the scales, height and aspect beside them.
  view->window = {x0, y0, x1, y1};
  view->centre = {(x0 + x1) * 0.5, (y0 + y1) * 0.5};
  const double w = std::fabs(x1 - x0);
  const double h = std::fabs(y1 - y0);
  if (w <= kViewEps || h <= kViewEps) return;
  // The device rectangle has to be set beforehand. A device of 800 by 600 on a 10 by 10 window
  // gives scales of 80 and 60, and the fitting scale of 60 keeps the whole window visible.
  view->scaleX = (view->device.right - view->device.left) / w;
  view->scaleY = (view->device.bottom - view->device.top) / h;
  view->fittingScale = view->scaleX < view->scaleY ? view->scaleX : view->scaleY;
  view->height = h;
  view->aspect = w / h;
}

namespace {

// The angles the principal views are recognised by, to ten decimals as the view code has always compared them;
// each tolerance is (|angle| + 1) x 1e-7.
constexpr double kViewHalfTurn = 3.1415926536;
constexpr double kViewQuarterTurn = 1.5707963268;
constexpr double kViewThreeQuarterTurn = 4.7123889804;
constexpr double kViewFullTurn = 6.2831853072;
// An azimuth is reduced while it lies beyond a full turn and its tolerance.
constexpr double kViewAzimuthLimit = 6.283186035518531;
// The eye stands this far from the target, so that the perspective of a plan is all but parallel.
constexpr double kViewEyeDistance = 1000000.0;

// The tolerance grows with the principal angle: 1e-7 around 0, and about 4.1e-7 around a half
// turn.
bool ViewAngleIs(double angle, double principal) {
  return std::fabs(angle - principal) <= (std::fabs(principal) + 1.0) * 1e-7;
}

// A projected extent the fitting can divide by.
bool ViewExtentUsable(double extent) { return std::isfinite(extent) && extent > 0.0; }

// Keeps an infinite or undefined offset out of the view entry, where it would spoil every
// coordinate computed with it.
double ViewFiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

Matrix4 ViewMatrixFor(int32_t code, const Point3D& eye, double azimuth, double polar) {
  Matrix4 view{};
  view.SetIdentity();
  if (code == VIEW_CODE_FRONT || code == VIEW_CODE_LEFT || code == VIEW_CODE_GENERAL) {
    const double st = std::sin(azimuth), ct = std::cos(azimuth);
    const double sp = std::sin(polar), cp = std::cos(polar);
    // The rows are for row vectors, with the translation in the last one, which puts the origin at
    // the eye distance in depth. For the front view, azimuth 0 and polar a quarter turn, model y
    // becomes the horizontal axis, z the vertical one, and the depth is 1000000 - x.
    const double rows[4][4] = {{-st, -cp * ct, -sp * ct, 0.0},
                               {ct, -cp * st, -sp * st, 0.0},
                               {0.0, sp, -cp, 0.0},
                               {0.0, 0.0, kViewEyeDistance, 1.0}};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) view.m[r][c] = rows[r][c];
    return view;
  }
  // The remaining views are built from steps instead of the formula above. For the top view,
  // azimuth and polar both 0, that formula would turn model y into the horizontal axis and -x into
  // the vertical one, a plan rotated by a quarter turn.
  view.PreTranslate(-eye.x, -eye.y, -eye.z);
  Matrix4 quarterTurn{};
  quarterTurn.SetIdentity();
  BuildRotationMatrix(ROTATE_ABOUT_X, nullptr, 90.0, quarterTurn);
  switch (code) {
    case VIEW_CODE_TOP:
      MirrorMatrixAxis(2, view);
      break;
    case VIEW_CODE_BOTTOM:
      MirrorMatrixAxis(0, view);
      MirrorMatrixAxis(1, view);
      break;
    case VIEW_CODE_RIGHT:
      PreMultiplyMatrix4(quarterTurn, view);
      MirrorMatrixAxis(0, view);
      break;
    default:  // the back view
      PreMultiplyMatrix4(quarterTurn, view);
      MirrorMatrixAxis(2, view);
      break;
  }
  return view;
}

}  // namespace

// The polar angle is measured from the z axis, so 0 looks from above and a half turn from below;
// the four side views share a quarter turn and differ in azimuth. At most one test can match, and
// any other direction stays general.
int32_t PrincipalViewCode(double azimuth, double polar) {
  int32_t code = VIEW_CODE_GENERAL;
  if (ViewAngleIs(azimuth, 0.0) && ViewAngleIs(polar, 0.0)) code = VIEW_CODE_TOP;
  if (ViewAngleIs(azimuth, 0.0) && ViewAngleIs(polar, kViewHalfTurn)) code = VIEW_CODE_BOTTOM;
  if (ViewAngleIs(azimuth, 0.0) && ViewAngleIs(polar, kViewQuarterTurn)) code = VIEW_CODE_FRONT;
  if (ViewAngleIs(azimuth, kViewQuarterTurn) && ViewAngleIs(polar, kViewQuarterTurn)) code = VIEW_CODE_RIGHT;
  if (ViewAngleIs(azimuth, kViewHalfTurn) && ViewAngleIs(polar, kViewQuarterTurn)) code = VIEW_CODE_LEFT;
  if (ViewAngleIs(azimuth, kViewThreeQuarterTurn) && ViewAngleIs(polar, kViewQuarterTurn)) code = VIEW_CODE_BACK;
  return code;
}

void ComputeViewportProjection(DrawingHeader* table, int32_t viewport) {
  if (!table || viewport < 0 || viewport >= VIEW_SLOTS) return;
  ViewEntry* view = table->viewSlots[viewport];
  if (!view) return;

  SphericalCoords direction{};
  CartesianToSpherical(view->direction, direction);
  while (direction.azimuth > kViewAzimuthLimit) direction.azimuth -= kViewFullTurn;
  Point3D eye{0, 0, 0};
  // The eye lies along the viewing direction from the origin, not from the target, which is passed
  // to ProjectPerspective separately. Only the views built from steps use this point; the formula
  // has the distance in its last row.
  SphericalToCartesian(CameraRecord{kViewEyeDistance, direction.azimuth, direction.polar}, eye);

  const int32_t code = PrincipalViewCode(direction.azimuth, direction.polar);
  // The matrix must be in place before the projections below, which all read it from the view
  // entry.
  view->viewMatrix = ViewMatrixFor(code, eye, direction.azimuth, direction.polar);

  view->projectionOrigin = view->target;
  ProjectPerspective(view->target, view->target, view->viewMatrix, view->projectedOrigin);

  const double halfWidth = view->aspect * view->height / 2.0;
  const double halfHeight = view->height / 2.0;
  view->window[0] = view->centre.x - halfWidth;
  view->window[1] = view->centre.y - halfHeight;
  view->window[2] = view->centre.x + halfWidth;
  view->window[3] = view->centre.y + halfHeight;
  Segment3D corners{{view->window[0], view->window[1], 0.0}, {view->window[2], view->window[3], 0.0}};
  Segment3D ordered{};
  // The projection takes ordered corners, while view->window keeps the values as computed from the
  // centre, height and aspect.
  OrderBox3D(corners, ordered);
  ProjectPerspective(ordered.p1, view->target, view->viewMatrix, view->projectedLowerLeft);
  ProjectPerspective(ordered.p2, view->target, view->viewMatrix, view->projectedUpperRight);

  const double w = table->clientWidth, h = table->clientHeight;
  view->pixelRect[0] = static_cast<int32_t>(w * view->lowerLeft.x);
  // Pixel rows count downwards while the fractions count upwards, hence the 1 - y and the swapped
  // corners. A view over the upper half (y from 0.5 to 1) of a client area 600 high gets rows 0 to
  // 300.
  view->pixelRect[1] = static_cast<int32_t>((1.0 - view->upperRight.y) * h);
  view->pixelRect[2] = static_cast<int32_t>(w * view->upperRight.x);
  view->pixelRect[3] = static_cast<int32_t>((1.0 - view->lowerLeft.y) * h);
  view->pixelWidth = std::abs(view->pixelRect[2] - view->pixelRect[0]);
  view->pixelHeight = std::abs(view->pixelRect[3] - view->pixelRect[1]);

  const Point3D& ll = view->projectedLowerLeft;
  const Point3D& ur = view->projectedUpperRight;
  const double extentX = std::fabs(ur.x - ll.x), extentY = std::fabs(ur.y - ll.y);
  const bool useX = ViewExtentUsable(extentX), useY = ViewExtentUsable(extentY);
  // A view window without width or without height fits by its other axis alone, and one without either keeps the
  // scale of one pixel a unit, rather than carrying an infinite scale into the window's drawing.
  view->scaleX = useX ? view->pixelWidth / extentX : 1.0;
  view->scaleY = useY ? view->pixelHeight / extentY : 1.0;
  if (useX && useY)
    view->fittingScale = view->scaleX < view->scaleY ? view->scaleX : view->scaleY;
  else if (useX)
    view->fittingScale = view->scaleY = view->scaleX;
  else if (useY)
    view->fittingScale = view->scaleX = view->scaleY;
  else
    view->fittingScale = 1.0;

  // Puts the middle of the projected window in the middle of the pixel rectangle. With a projected
  // window of 0 to 12 by 0 to 9 in 600 by 600 pixels, the scales are 50 and about 66.7 and the
  // fitting scale is 50; offsetX is 300 - 50 x 6 = 0 and offsetY is 300 - 50 x 4.5 = 75, an equal
  // margin above and below.
  view->offsetX = ViewFiniteOrZero(view->pixelWidth / 2.0 - view->fittingScale * (ll.x + ur.x) / 2.0);
  view->offsetY = ViewFiniteOrZero(view->pixelHeight / 2.0 - view->fittingScale * (ll.y + ur.y) / 2.0);
}
