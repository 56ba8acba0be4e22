// The beam elevations: every line of beams that follow each other in one direction unrolled into one drawing, with
// its supports, the stubs of the columns below and above and the axis marks, laid out on numbered sheets; the same
// walk measures the bars of every beam for the quantity take-off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "drawings/RebarItems.h"
#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"

class CBeam;
class CBlock;
class CDrawObject;
class CDrawingWnd;
class CMeasureOnlyWindow;
class CNode;

// Kinds of the pieces of a beam line.
inline constexpr int32_t ELEVATION_SEGMENT_SUPPORT = 4;
inline constexpr int32_t ELEVATION_SEGMENT_SPAN = 5;

// Modes of a drawing run.
inline constexpr int32_t ELEVATION_MODE_LINES = 101;
inline constexpr int32_t ELEVATION_MODE_SUPPORT_DETAILS = 102;

// One piece of a beam line, in order along it: spans and supports alternate, a support first and last.
struct ElevationSegment {
  int32_t kind = ELEVATION_SEGMENT_SPAN;
  double length = 0;              // along the line: the support's width or the span's clear span
  double height = 0;              // span: the member's HEIGHT; support: 0
  double axisOffset = 0;          // support: distance of its axis mark from its start, once the mark is drawn
  double level = 0;               // span: the member's ELEVATION (its top); support: 0
  bool noSupport = false;         // the zero-length piece of a line end with neither support nor crossing beam
  bool supportAtStart = false;    // span: a support stands at the member's end 0
  bool supportAtEnd = false;      // span: a support stands at the member's end 1
  const CBeam* member = nullptr;  // span: the first member of its chain
};

// A group of bars of a member: diameter (mm) and count. A group with either not positive (never designed, or an
// empty row of diameters) draws nothing and makes no item.
struct BeamBarGroup {
  int32_t diameter = 0;
  int32_t count = 0;
  bool IsEmpty() const { return diameter <= 0 || count <= 0; }
};

// Where a bar runs at an end of a span, measured along the line from the span's face at that end (m).
struct BeamBarEnd {
  bool bent = false;      // bent down (or up) at the far face of the support
  bool anchored = false;  // held straight in a support long enough
  double faceReach = 0;   // to the bend, or to where the straight anchorage ends
  double reach = 0;       // to the bar's end: the bend, the anchorage's end or the end of its run into the neighbour
};

// What the bar routines read of one span: the span, its neighbours in the line and its bar levels (m).
struct BeamSpanContext {
  int32_t index = 0;  // of the span's piece
  const CBeam* member = nullptr;
  double x0 = 0;
  double length = 0;
  double leftWidth = 0;  // the supports before and after the span
  double rightWidth = 0;
  // The spans before and after it; a missing one has no length and levels no bar reaches.
  const CBeam* previous = nullptr;
  const CBeam* next = nullptr;
  double previousLength = 0;
  double nextLength = 0;
  double previousHeight = -12345;
  double nextHeight = -12345;
  double previousLevel = -123456;
  double nextLevel = -123456;
  double beforePreviousWidth = 0;  // the support on the far side of the previous span
  double afterNextWidth = 0;       // and of the next one
  bool odd = false;                // every second span of the line: its shapes stand lower
  bool supportAtStart = false;
  bool supportAtEnd = false;
  bool leftCantilever = false;
  bool rightCantilever = false;
  double top = 0;  // ELEVATION
  double height = 0;
  double width = 0;
  double barTop = 0;  // levels of the top and bottom bars
  double barBottom = 0;
  double stirrupSpacing = 0;  // m; 0 when the span has none
};

// The generator: one per command, on the stack. The lengths are metres in the elevation's own frame: x along the
// line from the start of its first support, y the level as the members store it (0 the top of the storey's slab).
class CBeamElevation {
 public:
  // For beams (kind 5) or tie beams (kind 15): covers, bar signs, colours and text heights from the settings.
  explicit CBeamElevation(int32_t memberKind);
  ~CBeamElevation();
  CBeamElevation(const CBeamElevation&) = delete;
  CBeamElevation& operator=(const CBeamElevation&) = delete;

  // Runs

  // The lines of the storey's plan window on sheets titled "<storey>-Kiriş Açılımları-N. Pafta".
  void RunStorey(CDrawingWnd* window);
  // The support details of every storey, the lowest first, on sheets titled "Tüm Katlar-Kiriş Mesnet Detayları-N.
  // Pafta".
  void RunSupportDetails();
  // Every storey's lines drawn into the hidden window only, for the bars they measure; nothing is laid out.
  void RunMeasureOnly();

  // Steps

  // Every line of the storey window that begins with a member of the run's kind, and each closed ring of them from
  // its member of the lowest handle.
  void DrawWindowLines();
  // The line from the member, unless it is not its chain's first span (or, drawing only the selected members, not
  // selected).
  void DrawBeamLine(const CBeam* member);
  void DrawSpan(const CBeam* member, bool first);
  // Whether the span is one of the current line's already.
  bool LineHasSpan(const CBeam* member) const;
  // `supportPanel` is the panel a temporary support column was made from, or null.
  void DrawSupport(const CDrawObject* support, const CBeam* before, const CBeam* after, const CBeam* current,
                   const CBeam* supportPanel);
  // A support by a crossing beam: its section as a box, or a flagged zero-length piece without one.
  void DrawBeamSupport(const CBeam* before, const CBeam* after, const CBeam* current);
  void DrawColumnAbove(const CDrawObject* support, const CBeam* before, const CBeam* after, const CBeam* current,
                       double width, double start, const CBeam* supportPanel);
  void DrawAxisBubble(const CBeam* member, int32_t end, double level);
  void AddSegment(int32_t kind, double length, double height, double level, const CBeam* member, bool noSupport);

  // The dimension chains under the line, the cross-section of its first span and the bars of each span.
  void DrawDimensionChains();
  void DrawSection(const CBeam* member);
  // index is the span's piece (odd), x0 where it starts.
  void DrawSpanBars(double x0, int32_t index);
  void DrawTopBars(const BeamSpanContext& span);
  void DrawBottomBars(const BeamSpanContext& span);
  void DrawWebBars(const BeamSpanContext& span);
  void DrawBentBars(const BeamSpanContext& span);
  void DrawStirrups(const BeamSpanContext& span);
  // Two stirrups of a group at their spacing w from x, with the spacing and the group's count.
  void DrawStirrupSample(const BeamSpanContext& span, double x, double w, int32_t diameter, int32_t count);
  // One group's item, measured or drawn: the member's handle, the bar kind, one bar's total length and its parts.
  void AddRebarItem(int32_t barKind, int32_t count, int32_t diameter, const CBeam* member, double hook1, double hook2,
                    const RebarSegments& segments, double total);

  // The record

  CLinkedList* m_result = nullptr;  // the caller's list of the rebar items measured or drawn, or null
  bool m_measureOnly = false;
  int32_t m_stirrupSets = 1;  // 2 with double stirrups, set by the section of the line
  std::vector<ElevationSegment> m_segments;  // the current line's pieces
  std::vector<const CBeam*> m_lineSpans;     // the current line's spans drawn so far, each once
  // The spans of every line of the storey window drawn so far.
  std::vector<const CBeam*> m_drawnSpans;
  double m_lineAngle = 0;                    // PLANANGLE of the line's first member, degrees
  Point2D m_lineOrigin{};                    // plan point where the first span's clear span starts
  double m_lineStartX = 0;                   // x at which the first span begins
  double m_bubbleLevelStart = 0;
  double m_bubbleLevelEnd = 0;
  CDrawingWnd* m_scratchWindow = nullptr;  // hidden; holds what a run makes until the sheets take the blocks
  CDrawingWnd* m_storeyWindow = nullptr;
  CDrawingWnd* m_upperWindow = nullptr;  // the plan of the storey above, or null
  double m_x = 0;
  CBlock* m_outlineBlock = nullptr;  // the line's elevation lines and texts
  CBlock* m_lineBlock = nullptr;     // the line's whole drawing, handed to the sheets
  CLinkedList m_blocks;              // the run's line blocks; the list never owns them
  double m_beamCover = 0;            // m
  double m_columnCover = 0;          // m
  char m_barSign[12] = {};
  char m_stirrupSign[12] = {};
  int32_t m_nameColor = 0;
  int32_t m_bodyColor = 0;
  int32_t m_dimensionColor = 0;
  int32_t m_axisColor = 0;
  int32_t m_axisNameColor = 0;
  int32_t m_barColor = 0;
  int32_t m_textColor = 0;
  int32_t m_totalLengthColor = 0;
  int32_t m_memberKind = 0;
  double m_labelHeight = 0;
  double m_smallTextHeight = 0;
  int32_t m_mode = ELEVATION_MODE_LINES;
  double m_levelBelow = 0;  // where the bar shapes stand under the dimension chains

 private:
  // One piece of both chains, starting at x0, under the elevation's lowest point.
  void DrawChainPiece(const ElevationSegment& segment, double x0, double lowest);
  // Where a bar of the diameter runs at the span's end 0 or 1; anchorDiameter decides a straight anchorage, and top
  // bars reach on over the neighbour's support zone (withZone).
  BeamBarEnd GetBarEnd(const BeamSpanContext& span, int32_t end, bool top, int32_t diameter, int32_t anchorDiameter,
                       bool withZone) const;
  void DrawBarLineEnd(const BeamSpanContext& span, int32_t end, const BeamBarEnd& bar, bool top, double hook);
  void DrawStraightBarLine(const BeamSpanContext& span, const BeamBarGroup& group, bool top, const BeamBarEnd& start,
                           const BeamBarEnd& end);
  void AddStraightShape(const BeamSpanContext& span, const BeamBarGroup& group, bool legsUp, double leg1,
                        double straight, double leg2, double x, double y, int32_t barKind, bool segmentTexts);
  static bool WithinDepth(const CBeam* member, double level);

  // The line from the member, whatever it is.
  void DrawLineFrom(const CBeam* member);
  // Whether the member leads, from member to member beyond each chain's end, back to itself; the ring's first
  // spans in that order.
  bool FindRing(const CBeam* member, std::vector<const CBeam*>& ring) const;
  // Whether a line of the storey window drawn so far holds the span.
  bool WindowHasSpan(const CBeam* member) const;

  void OpenScratchWindow();
  void CloseScratchWindow();
  // The plan window of the storey above the window's, or null.
  static CDrawingWnd* UpperWindowOf(const CDrawingWnd* window);
  // Deletes the blocks of the list (measure-only runs, storey by storey) and empties it.
  void DeleteBlocks();

  std::unique_ptr<CMeasureOnlyWindow> m_scratch;
};

// The group whose diameter is at that index of the member's rebar record (its count follows it); empty for none.
BeamBarGroup GetBeamBarGroup(const CBeam* member, int32_t diameterIndex);
// The member whose span groups ("Montaj", "Düz") a cantilever shows: the one it leans on; else the member itself.
const CBeam* GetSpanBarsMember(const CBeam* member);
// "%d%s%d": the count, the bar sign and the diameter, as the "Symbol" face shows it.
void FormatBarLabel(char* text, size_t size, int32_t count, LPCSTR sign, int32_t diameter);
// The member's web bars: layers of two bars each, and their diameter (mm), by the height limit of its kind (5 beams,
// 15 tie beams) or, for a beam deeper than a quarter of its chain, by its steel. No layers when the row of
// web-bar diameters allows none.
void GetBeamWebBars(const CBeam* member, int32_t memberKind, int32_t& layers, int32_t& diameter);

// Of the axes through the node, the one whose direction differs most from the member's (the first of equals); null
// when no axis passes there.
const CDrawObject* FindCrossingAxis(const CBeam* member, const CNode* node);

// The entries: the beam or tie-beam elevations of the window's storey, the support details of every storey, each
// under the wait cursor; and the measuring run of the quantity take-off, whose list (made by CLinkedList::Create)
// and items the caller frees.
void DrawBeamElevations(CDrawingWnd* window);
void DrawTieBeamElevations(CDrawingWnd* window);
// The same sheets, each bar group they draw also listed in `drawn` (which the caller owns, with its items).
void DrawBeamElevations(CDrawingWnd* window, CLinkedList* drawn);
void DrawTieBeamElevations(CDrawingWnd* window, CLinkedList* drawn);
void DrawBeamSupportDetails();
CLinkedList* CollectBeamDetailRebars(int32_t kind);
