// What beams and strip foundations share as members laid along an axis between two nodes: the node an end stands
// on, the axis as a segment, and the nearest point on that axis.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

class CBinaryFile;
class CDrawObject;
class CGpdFile;
class CGraphicsDevice;

// Records in the member's node list the node (found or made) under the end (0 or 1), the end less its offset.
void RecordEndNode(CDrawObject& member, int32_t end);
// A member split in two changes the model: the render windows show it again, and the open project asks to be saved
// even when the split recorded no undo step.
void MarkMemberSplit();
// The member's axis from its first to its second point; false while it has fewer than two.
bool MemberAxis(const CDrawObject& member, Segment2D& segment);
// Moves the point to the middle of the member's axis, and with `recordNode` makes the node there (found or made) the
// window's snap node; false while the member has fewer than two points.
bool SnapAxisMidPoint(CDrawObject& member, Point2D& point, bool recordNode);
// Takes the member off the member lists of the nodes its two ends stand on.
void DetachEndNodes(CDrawObject& member);
// Moves the point to the nearest point of the member's prolonged axis, measured from its first point, and with
// `recordNode` makes the node there the window's snap node; false while the member has fewer than two points.
bool SnapNearestOnAxis(CDrawObject& member, Point2D& point, bool recordNode);
// The offset of a member whose thickness went from `oldThickness` to `thickness` while its edge keeps the alignment
// it had: on the axis, centred, or flush with the other edge (a later match wins); `delta` when it had none of them.
double KeepEdgeAlignment(double oldDelta, double oldThickness, double delta, double thickness);
// Where a member's line lies across its width: on its left face (offset 0), on its right face (offset equal to the
// width), in its middle, or at an offset the user typed.
enum EdgeAlignment : int { EDGE_ALIGN_UPPER, EDGE_ALIGN_UNDER, EDGE_ALIGN_MIDDLE, EDGE_ALIGN_DEFINED };
// The alignment an offset shows against the width: the first of left face, right face and middle it matches.
EdgeAlignment ClassifyEdgeAlignment(double delta, double thickness);
// The outline of a member's band through its four corners, as its preview while it is in hand.
void DrawBandPreview(CGraphicsDevice& device, const Point2D corners[4]);
// The member's grips at the four corners of its band.
void DrawBandGrips(CDrawObject& member, const Point2D corners[4]);
// The GPD keys "DELTAX0", "DELTAX1", "DELTAY0" and "DELTAY1" of the member's end offsets; a missing key reads 0.
void WriteEndOffsetKeys(const CDrawObject& member, CGpdFile& gpd);
void ReadEndOffsetKeys(CDrawObject& member, const CGpdFile& stream);
// Whether the member's end offsets, as a file brought them, lie within the reach of an end from its node
// (END_OFFSET_X0_RANGE and the rest); the stream takes the words that refuse the first that does not, the record
// named as one of `kind`.
bool HoldsEndOffsets(CBinaryFile& stream, const CDrawObject& member, int32_t kind);
bool HoldsEndOffsets(const CGpdFile& stream, const CDrawObject& member, int32_t kind);
