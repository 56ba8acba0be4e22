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
