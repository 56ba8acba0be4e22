// Chains of linear members: the spans a continuous beam is drawn as, walked through the nodes where they meet.
#pragma once

#include <cstdint>

class CBeam;
class CNode;

// The span that continues the member at the node: same kind, name, direction, section, level and subtype, not
// running back over the member; null at a node with a column, where a chain always stops.
CBeam* NextSpanAtNode(const CNode* node, const CBeam* member);
// NextSpanAtNode at the member's node of that end (0 or 1); null when that node is missing.
CBeam* GetAdjacentSpan(int32_t end, const CBeam* member);
// The last span reached by walking through that end; the member itself when nothing continues it. A walk that comes
// back to a span it has met (a ring of spans without a column) stops there.
const CBeam* GetChainEnd(int32_t end, const CBeam* member);
const CBeam* GetFirstSpan(const CBeam* member);
const CBeam* GetLastSpan(const CBeam* member);
bool IsFirstSpan(const CBeam* member);
// Whether other is one of the spans met walking from the first span of the member's chain through end 1.
bool IsSpanOfChain(const CBeam* member, const CBeam* other);
// The chain's length: from the start node of its first span to the end node of its last span (a span without a
// node answers by its own end point). A panel's length as the design and the frame model take it.
double GetMemberAxisLength(const CBeam* member);

// The strip-foundation twins of the walks above, over the nodes' strip-foundation lists.

class CStripFoundation;

// The strip foundation (kind 12) that continues the footing at the node: same name, direction, stem width, offset,
// height and level; null at a node with a column.
CStripFoundation* NextFoundationSpanAtNode(const CNode* node, const CStripFoundation* footing);
CStripFoundation* GetAdjacentFoundationSpan(int32_t end, const CStripFoundation* footing);
// The last span reached through that end; a walk that comes back to a span it has met stops there.
const CStripFoundation* GetFoundationChainEnd(int32_t end, const CStripFoundation* footing);
const CStripFoundation* GetFirstFoundationSpan(const CStripFoundation* footing);
const CStripFoundation* GetLastFoundationSpan(const CStripFoundation* footing);
bool IsFirstFoundationSpan(const CStripFoundation* footing);
// Whether other is one of the spans met walking from the first span of the footing's chain through end 1.
bool IsSpanOfFoundationChain(const CStripFoundation* footing, const CStripFoundation* other);

// Beyond the chain end and aligned members

class CDrawObject;
struct Line2D;

// The linear member that carries the chain on beyond its end on the node's side although it has another name or
// section: of the same kind and subtype, starting where the chain stops and running on in its orientation, its centre
// line within 1.5 widths at the joint, within the continuity angle, overlapping in height. Of several, the last in
// the node's list; null when none or when the node at the chain end is missing.
CBeam* FindBeamBeyondChainEnd(const CNode* node, const CBeam* member);
CBeam* GetBeamBeyondChainEnd(int32_t end, const CBeam* member);
// The first span of the chain of a member at the node that lines up with the member, within the continuity angle,
// or within 20 degrees in either orientation when `wide` is set; null when none does.
const CBeam* FindAlignedMemberAtNode(const CBeam* member, const CNode* node, bool wide);
const CBeam* GetChainStartAlignedMember(const CBeam* member);
const CBeam* GetChainEndAlignedMember(const CBeam* member);
const CBeam* GetChainStartAlignedMember20(const CBeam* member);
const CBeam* GetChainEndAlignedMember20(const CBeam* member);
// A chain flagged as a cantilever at its right (left) end is one only when it leans on an aligned member at its
// other end.
bool IsRightCantilever(const CBeam* member);
bool IsLeftCantilever(const CBeam* member);
// The first column at the node that ends the member's chain through that end; null when there is none.
CDrawObject* GetChainEndNodeObject(const CBeam* member, int32_t end);

// The strip-foundation twins. Beyond the chain end: the first strip foundation whose centre line meets the chain's
// within 1.5 widths at the joint and not parallel beside it, within the continuity angle.
CStripFoundation* FindFoundationBeyondChainEnd(const CNode* node, const CStripFoundation* footing);
CStripFoundation* GetFoundationBeyondChainEnd(int32_t end, const CStripFoundation* footing);
// The first other footing at the node within the continuity angle (20 degrees when `wide`): the footing itself, not
// the first span of its chain.
CStripFoundation* FindAlignedFoundationAtNode(const CStripFoundation* footing, const CNode* node, bool wide);
CStripFoundation* GetFoundationChainStartAligned(const CStripFoundation* footing);
CStripFoundation* GetFoundationChainEndAligned(const CStripFoundation* footing);
CStripFoundation* GetFoundationChainStartAligned20(const CStripFoundation* footing);
CStripFoundation* GetFoundationChainEndAligned20(const CStripFoundation* footing);
bool IsFoundationRightCantilever(const CStripFoundation* footing);
bool IsFoundationLeftCantilever(const CStripFoundation* footing);
CDrawObject* GetFoundationChainEndNodeObject(const CStripFoundation* footing, int32_t end);
// The normalised line of the footing's right stem face (side 4) or its left one (any other side), from its axis
// points; false for a footing without length.
bool GetFoundationFaceLine(const CStripFoundation* footing, int32_t side, Line2D& line);
