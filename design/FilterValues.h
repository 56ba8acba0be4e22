// What the filter's keywords mean for each member family, and the matchers the design sheets build their lists with.
#pragma once

class CBeam;
class CDrawObject;
class CLinkedList;
class CRibSpan;
class CSingleFooting;
class CStripFoundation;
struct CSlabStrip;

// The value of an operand for the member: a number its value, a keyword the family's value (0 for a keyword the
// family does not know, and 0 where the member gives no finite value: a zero size, a zero axial force, a column
// never designed), any other text 0. A few keywords run a design step in its reporting form (VD, ASWS) or the strip
// foundation's soil-stress check (MAXZGER, which sets or clears the soil-stress bit as the check always does).
// Beams and tie beams.
double GetBeamFilterValue(CBeam* beam, const char* operand);
// Columns, and panels shown as columns (through a temporary column).
double GetColumnFilterValue(CDrawObject* member, const char* operand);
double GetStripFoundationFilterValue(CStripFoundation* strip, const char* operand);
// Panels know no keyword: numbers only.
double GetPanelFilterValue(const CDrawObject* member, const char* operand);

// True when every line of the filter holds for the member; an empty or null filter holds.
bool MatchBeamFilter(CBeam* beam, const CLinkedList* filter);
bool MatchColumnFilter(CDrawObject* member, const CLinkedList* filter);
bool MatchStripFoundationFilter(CStripFoundation* strip, const CLinkedList* filter);
// Families whose sheets have no filter button: their operands are numbers only, every keyword 0.
bool MatchSlabFilter(const CSlabStrip& strip, const CLinkedList* filter);
bool MatchJoistFilter(const CRibSpan& span, const CLinkedList* filter);
bool MatchPanelFilter(const CDrawObject* member, const CLinkedList* filter);
bool MatchFootingFilter(const CSingleFooting* footing, const CLinkedList* filter);
