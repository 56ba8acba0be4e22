// Members as tables, drawings and reports show them: display names with the storey index, the orders member lists
// are sorted in, and the panel counts by effective kind.
#pragma once

#include <cstdint>
#include <string>

class CBeam;
class CDrawObject;
class CDrawingWndModel;
class CNode;
class CStripFoundation;

// The display name of a column, linear member, tie beam, strip footing, single footing or slab: its prefix, the
// storey index and as many zeros as make the naming digits, then the rest of the stored name ("K5" on storey "1"
// shows as "K105"). A name that does not begin with its kind's prefix, or holds no nonzero number, is shown as it
// is stored; for any other kind the text is left as it was.
void GetMemberDisplayName(const CDrawObject* member, std::string& out);
// The display form of an upper-cased name beginning with a prefix of `prefixLength` characters, written with
// `prefix` instead.
void NormalizeNamePrefix(const CDrawObject* member, const char* upperName, const char* prefix, std::string& out,
                         int32_t prefixLength);
// The name of a joist group of a ribbed or waffle slab in its direction (1 the second, which adds "A").
void GetSlabStripDisplayName(const CDrawObject* slab, int32_t direction, std::string& out);
// The number that begins at the name's first digit; 0 when it holds no digit.
int32_t GetNameNumber(const char* name);

// Those with a nonzero number in their name by that number, then the others by name (bytes unsigned).
void SortMembersByName(CDrawObject** members, int32_t n);
// Line by line: each line's first member by the order above, then the members that carry the line on beyond each
// chain end. Members that begin no line and follow none keep their places after the lines.
void SortBeamLines(CBeam** members, int32_t n);
void SortFoundationLines(CStripFoundation** footings, int32_t n);

// Panels: the node's linear members of the panel subtype; the objects of a window, or of every storey from the one
// above the rigid basement (all with `includeAll`), whose effective kind is a panel.
int32_t CountPanelsAtNode(const CNode* node);
int32_t CountWindowPanels(CDrawingWndModel* window);
int32_t CountProjectPanels(bool includeAll);
