// The file record of a contour tree, read and written through the binary stream of the door and window files.
#pragma once

class CBinaryFile;
class CContour;

// Record, recursive: point 3D array (count, then points), byte array of vertex flags (count, then bytes), normal
// (three doubles), kind (int), child count (int), then each child in this same form. The name, the index and the
// options are not stored: a read contour has them at their defaults.

// A new contour tree read from the stream; null (the stream marked as failed) when the record is truncated, a count
// is impossible, the flag count differs from the point count, or the tree nests deeper than any definition does.
CContour* ReadContour(CBinaryFile& stream);
// Writes the contour's record and its children's; raises ORV_FILE on a short write, like every stream writer.
void WriteContour(const CContour& contour, CBinaryFile& stream);
