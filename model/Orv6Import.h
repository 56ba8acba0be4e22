// Projects of the previous product generation rebuilt from its comma-separated text files: storey levels, axes and
// columns with their polygon outlines.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32.h"

class CDrawObject;
class CDrawingWndModel;
struct Point2D;

// Field i of a comma-separated line: i commas skipped, the text up to the next comma or the line's end, then one
// leading and one trailing double quote removed. The destination holds TEXT_LINE_SIZE bytes; a field beyond the
// line's last comma is empty.
void GetCsvField(LPCSTR line, char* destination, int32_t field);
// The Turkish letters of the DOS code page 857, in which the previous generation wrote its files, turned into
// their letters of the Windows Turkish code page, in place.
void ConvertDosTurkishLetters(char* text);

// Each works on the open project and reports a missing file with message 24300 naming its path.
// Replaces all storeys by those of "_kot.txt" (one cumulative level a line, from the lowest storey up).
void ImportOrv6Storeys(LPCSTR path);
// Adds the axes of "_aks.txt" to every storey plan.
void ImportOrv6Axes(LPCSTR path);
// Adds the columns of "_kolon.txt"; polygon columns take their outline from "_pol.txt" beside it.
void ImportOrv6Columns(LPCSTR path);
// Adds the beams, panels and slab edges of "_kiris.txt" in ten passes, so that a member resting on one listed
// later is placed once that one stands.
void ImportOrv6Beams(LPCSTR path);
// Redraws the project after the import.
void ImportOrv6Finish();

// A new axis with the two points and the name, unless the window holds its duplicate; none while the axis class
// has registered no maker.
void CreateImportAxis(CDrawingWndModel* window, LPCSTR name, double x1, double y1, double x2, double y2);
// Places one end (0 the start, 1 the far end) of a member running along the axis, moved by the offset, at its
// reference: "*" an axis, "K" or "P" another member (split there when committing), "S" a column's face. False when
// the end cannot be placed; the point and the end's offset from its node are written.
bool ResolveImportBeamEnd(CDrawingWndModel* window, const CDrawObject* axis, const std::string& reference,
                          double offset, Point2D* point, Point2D* delta, bool commit, int32_t end);
