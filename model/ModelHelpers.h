// Helpers over drawing objects that every subsystem shares: kinds and pick priorities, duplicate search, end
// columns and end pairs, member centre lines, outline crossings, centroids, named line types, and the creation of
// lines, circles, arcs, texts and hatches in one call, and the small list-box and combo-box helpers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CBinaryFile;
class CDrawObject;
class CDrawingWndModel;
class CLinkedList;
struct DrawingTables;
struct LineTypeEntry;
struct TextItem;

// Kinds

// 17 for a beam of subtype 17 (a panel), 16 for a slab of type 2 (a raft slab), else the kind.
int32_t GetDesignKind(const CDrawObject* object);
// The pick priority 1 to 7 of the object's design kind: a higher one wins among objects at a point.
int32_t GetKindPriority(const CDrawObject* object);
// False for lights and cameras (29) and camera paths (30), which stay out of the drawing extents.
bool IsNotKind29Or30(const CDrawObject* object);

// Objects and nodes

// Another object of the window that the object duplicates by its kind's rule; null when none, and always for the
// kinds that never duplicate.
CDrawObject* FindDuplicateObject(CDrawObject* object, CDrawingWndModel* window);
// The duplicate (the object is then not added), or null after adding the object to the window's object table.
CDrawObject* AddUnlessDuplicate(CDrawObject* object, CDrawingWndModel* window);
// The object with the handle in the plan window of the open project's storey numbered so; null when no storey has
// that number, it has no plan window or the window holds no such object.
CDrawObject* FindObjectInStorey(int32_t storeyNumber, int32_t handle);
// The beams (kind 5, not panels) among the objects whose handles the list's cells hold.
int32_t CountBeamsInList(CLinkedList* handles, CDrawingWndModel* window);
// Whether that very item is in the list; the list's cursor does not move.
bool ListContainsItem(const CLinkedList* list, const void* item);
// The node id of the column whose outline holds the end point of a linear member, 0 when none (the last such
// column wins, and one whose node lies beyond an end offset's range is none); stores the end pair from the column's
// node to the end, (0, 0) without a column.
int32_t FindEndColumnNode(CDrawObject* object, int32_t end);
// End pairs: stored for walls, beams, tie beams, strip foundations and the three edge kinds; read back only for
// walls, beams, tie beams and strip foundations ((0, 0) for every other kind).
void SetEndPair(CDrawObject* object, int32_t end, double dx, double dy);
void GetEndPair(const CDrawObject* object, int32_t end, double* dx, double* dy);
// The name (ENTITYID) of the first column at the member's node of that end; empty when there is none.
void GetEndColumnName(const CDrawObject* member, char* text, size_t size, int32_t end);
// The name of the axis at the member's end nodes that runs at the member's plan angle (node 0 first; the last such
// axis wins); empty when none does.
void GetMemberAxisName(const CDrawObject* member, char* text, size_t size);

// Member geometry

// The centre line of the member's band (node points 0 and 1, THICKNESS, DELTA).
void MemberCentreLine(const CDrawObject* member, Segment2D& line);
// The same as a normalised line equation; false, and the line zeroed, for a member without length.
bool MemberCentreLineEquation(const CDrawObject* member, Line2D& line);
// From node points 0 and 1: 1 horizontal, 2 vertical, 3 rising to the right, 4 falling.
int32_t GetSegmentDirectionCode(const CDrawObject* object);

// A line and the piece of it that crosses an outline.
struct LineClipRecord {
  Line2D line;
  Segment2D segment;
};
// True when the line crosses the object's outline (its node points) at least twice; the segment then runs from
// the first crossing to the last along the line, pointing right (or up).
bool ClipLineToOutline(LineClipRecord& record, const CDrawObject* object);
// The centroid of the object's outline points; returns x.
double ObjectCentroid(const CDrawObject* object, double* x, double* y);

// Named line types: the application's list, as the model's services answer (CModelServices::ApplicationLineTypes).

DrawingTables* GetApplicationLineTypes();
// The line type of that name (case counts); the list's first one when none matches; null for an empty list.
LineTypeEntry* FindLineType(LPCSTR name);
// A counted string naming a line type, looked up as FindLineType does.
LineTypeEntry* ReadLineType(CBinaryFile& stream);
// The 22 names a line-type combo box lists, in its order.
extern const char* const g_lineTypeNames[22];
// Adds those 22 names to the combo box.
void FillLineTypeCombo(HWND combo);

// Creating drafting objects: each new object is made by its class for the window (CreateNewObject), gets a fresh
// handle, is added to the window's object table and is regenerated. Null when its kind has no class.

CDrawObject* CreateLineObject(CDrawingWndModel* window, int32_t color, LPCSTR lineType, const Point2D& first,
                              const Point2D& second);
CDrawObject* CreateCircleObject(CDrawingWndModel* window, int32_t color, LPCSTR lineType, const Point2D& centre,
                                double radius);
// Counter-clockwise from the start to the end angle (degrees); null when they name the same direction.
CDrawObject* CreateArcObject(CDrawingWndModel* window, int32_t color, LPCSTR lineType, const Point2D& centre,
                             double radius, double startAngle, double endAngle);
// Null for an empty text.
CDrawObject* CreateTextObject(CDrawingWndModel* window, TextItem item);
CDrawObject* CreateHatchFromArrays(CDrawingWndModel* window, const double* xs, const double* ys, int32_t count,
                                   int32_t attributeA, int32_t color, int32_t attributeC);
CDrawObject* CreateHatchFromPoints(CDrawingWndModel* window, const Point2D* points, int32_t count, int32_t attributeA,
                                   int32_t color, int32_t attributeC);

// List boxes and combo boxes

// Adds the name of every file of the program folder that matches the pattern ("*.BLK"); with strip extension each
// name loses everything from its last point.
void FillListWithFiles(HWND listBox, LPCSTR pattern, bool stripExtension);
// The same into a combo box, names with their extensions.
void FillComboWithFileNames(HWND comboBox, LPCSTR pattern);
// Selects the first entry that begins with the text (its extension removed first with strip extension); a null
// text selects nothing.
void SelectListString(HWND listBox, LPCSTR text, bool stripExtension);
// The selected entry's text, empty when nothing is selected.
void GetListBoxSelText(HWND listBox, char* text, size_t size);

// Window texts

// The window's text (at most 1023 characters), a line feed when it was not empty, then the text.
void AppendWindowLine(HWND window, LPCSTR text);
// Selects the window's client rectangle as the clip region of the device context.
void ClipToClientRect(HWND window, HDC dc);

// The object belongs to the window from now on; a block passes the window on to its sub-objects first.
void SetObjectWindow(CDrawObject* object, CDrawingWndModel* window);
// The object takes the layer of that name (case ignored) in its window's layer table, which gains a layer of that
// name when it has none. Nothing happens without a name or a table.
void SetObjectLayerByName(CDrawObject* object, LPCSTR name);
