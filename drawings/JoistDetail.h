// The joist details of ribbed and waffle slabs: every line of rib spans that continue across their beams unrolled
// as an elevation with the beams it rests on, two dimension chains, the bars of every span with their shapes, and the
// cross-section of its first span; one block per line, laid out on numbered sheets. The same construction measures
// every storey's joist bars for the quantity take-off without drawing anything anyone sees.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "drawings/RebarItems.h"
#include "foundation/LinkedList.h"

class CBlock;
class CDrawingWnd;
class CDrawingWndModel;
class CRibSpan;
class CStructuralAction;

// The kinds of an elevation item: a support (a beam or a free end) and a rib span.
inline constexpr int32_t JOIST_ITEM_SUPPORT = 4;
inline constexpr int32_t JOIST_ITEM_SPAN = 5;

// One support or span along the line, in drawing order: supports at even positions, spans at odd ones.
struct JoistElevationItem {
  int32_t kind = JOIST_ITEM_SUPPORT;
  double length = 0;  // a support: the beam's width along the rib (0 without a beam); a span: its length
  double height = 0;  // a span's rib height
  double level = 0;   // a span's top
  bool noBeam = false;
  CRibSpan* span = nullptr;  // spans only
};

// A bar group of a rib span: count and diameter (mm).
struct JoistBarGroup {
  int32_t count = 0;
  int32_t diameter = 0;
  bool IsEmpty() const { return count <= 0 || diameter <= 0; }
};

// What the bar routines read of a span item and of its neighbours along the line. A side without a neighbour has
// the length 0 and levels that fail every continuity test.
struct JoistSpanContext {
  CRibSpan* span = nullptr;
  CRibSpan* previous = nullptr;
  CRibSpan* next = nullptr;
  double X = 0;  // where the span starts
  double L = 0, h = 0, level = 0;
  double Ws = 0, We = 0;  // the supports at its start and end
  double prevL = 0, prevH = -123456.0, prevLevel = -12345.0, suppBeforePrev = 0;
  double nextL = 0, nextH = -123456.0, nextLevel = -12345.0, suppAfterNext = 0;
  bool alternate = false;  // the second, fourth ... span, whose shapes sit lower
};

class CJoistDetailGenerator {
 public:
  // Mode 1 draws the ribbed slabs' joists, 2 the waffle slabs'. A measuring run when results is given: the items go
  // there and the caller owns the list.
  explicit CJoistDetailGenerator(int32_t mode, CLinkedList* results = nullptr);
  ~CJoistDetailGenerator();
  CJoistDetailGenerator(const CJoistDetailGenerator&) = delete;
  CJoistDetailGenerator& operator=(const CJoistDetailGenerator&) = delete;

  // Every line of the window's joists; the blocks stay in the run's hidden window, in the block list, until the
  // caller lays them out.
  void DrawStorey(CDrawingWnd* window);
  // Measure-only: every storey, the blocks of each deleted after it.
  void MeasureAllStoreys();
  // The rib spans of the window's slabs of the run's system, slab by slab in the order of its objects.
  void CollectSpans(CDrawingWnd* window);
  // The line starting with the span: unless only selected members are drawn and its slab is not selected.
  void DrawChain(CRibSpan* first);
  void DrawSpan(CRibSpan* span, bool first);
  // The beam at the end of `span` when left is `span`, else at its start.
  void DrawSupport(CRibSpan* left, CRibSpan* right, CRibSpan* span);
  void AddElevationItem(int32_t kind, double length, double height, double level, CRibSpan* span, bool noBeam);
  // The two chains under the line; sets the top of the bar-shape rows.
  void DrawDimensionChains();
  // The cross-section of the span, 0.3 beyond the line's end.
  void DrawSection(CRibSpan* first);
  // The bars of the span item at odd position i, which starts at X; the stirrups' item of the span.
  void DrawSpanBars(double x, int32_t i);
  // The span's stirrups as its mark counts them over the span's length L in the elevation (m).
  void AddStirrupQuantity(const CRibSpan* span, double L);
  JoistSpanContext SpanContext(double x, int32_t i) const;
  void DrawTopBars(const JoistSpanContext& s);
  void DrawBottomBars(const JoistSpanContext& s);
  void DrawWebBars(const JoistSpanContext& s);
  void DrawBentUpBars(const JoistSpanContext& s);
  // The stirrups' spacing K drawn at x0 between the two levels, labelled with their count over L.
  void DrawStirrupMark(double x0, double L, double K, double yTop, double yBottom, int32_t diameter);
  // The item of the bar group, measured or drawn: the count times the slab's typical ribs of the span's direction,
  // the length by the kind. Nothing without a results list, for a count of 0 or above 24 mm.
  void AddRebarQuantity(int32_t barKind, int32_t count, int32_t diameter, const CRibSpan* span, double hookA,
                        double hookB, const RebarSegments& segments, double m, double o);

  CDrawingWndModel* TargetWindow() const;
  // The outer blocks of the run in the order made; never owns them.
  const CLinkedList& Blocks() const { return m_blocks; }
  const std::vector<JoistElevationItem>& Items() const { return m_items; }
  const CLinkedList& Spans() const { return m_spanList; }
  // The elevation block and the outer block of the line drawn last.
  CBlock* ElevationBlock() const { return m_elevation; }
  CBlock* OuterBlock() const { return m_outer; }
  // Which of its slab's two typical ribs the span belongs to (0 or 1), which gives its typical count and the "A" of
  // its name: a waffle slab's two run in its two directions; a ribbed slab's are two lines of its one direction,
  // numbered across the slab, whose spans the rib analysis keeps in line order.
  int32_t TypicalOf(const CRibSpan* span) const;
  // Its rib's width and height by the slab's system and the rib's direction (m).
  double WidthOf(const CRibSpan* span) const;
  double HeightOf(const CRibSpan* span) const;
  // The slab's top.
  static double LevelOf(const CRibSpan* span);
  // The span's bar group of that diameter index (CRebarRecord). With the neighbour rule a span with an end on no beam
  // takes the group of the span it hangs from: the one at its start when only its end is free, the one at its end
  // when its start is; its own when there is none.
  JoistBarGroup Group(const CRibSpan* span, int32_t diameterIndex, bool neighbourRule) const;

  // The state the drawing steps share

  int32_t m_mode = 1;
  CLinkedList* m_results = nullptr;  // the caller's list of the bar groups measured or drawn, or null
  bool m_measureOnly = false;
  double m_x = 0;
  double m_cover = 0.02;      // joist cover, m
  double m_beamCover = 0.03;  // m
  int32_t m_mainGrade = 420;
  int32_t m_stirrupGrade = 420;
  char m_mainSign[4] = {};
  char m_stirrupSign[4] = {};
  int32_t m_nameColor = 1;
  int32_t m_outlineColor = 5;
  int32_t m_dimensionColor = 10;
  int32_t m_barColor = 500;
  int32_t m_textColor = 5;
  int32_t m_totalColor = 5;
  double m_nameHeight = 0.1;
  double m_textHeight = 0.038;
  double m_webBarHeight = 0.6;        // m: ribs at least this deep get web bars
  double m_doubleStirrupWidth = 0.4;  // m: ribs at least this wide get double stirrups
  double m_shapeTop = 0;              // the top of the bar-shape rows

 private:
  void DrawChains();
  void ClearSpans();

  std::unique_ptr<CMeasureOnlyWindow> m_target;
  CLinkedList m_blocks;
  std::vector<JoistElevationItem> m_items;
  std::deque<CRibSpan> m_spans;
  CLinkedList m_spanList;
  CBlock* m_elevation = nullptr;
  CBlock* m_outer = nullptr;
};

// "&Nervür Açılımları" and "Ka&set Açılımları": the joist details of the window's storey, under the wait cursor.
void DrawRibbedJoistDetails(CDrawingWnd* window);
void DrawWaffleJoistDetails(CDrawingWnd* window);
// The same sheets, each bar group they draw also listed in `drawn` (which the caller owns, with its items).
void DrawRibbedJoistDetails(CDrawingWnd* window, CLinkedList* drawn);
void DrawWaffleJoistDetails(CDrawingWnd* window, CLinkedList* drawn);
// The rebar items of every joist line of every storey (malloc'ed RebarQuantityItem records); the caller frees the
// list (made by CLinkedList::Create) and its items; null when no list could be made. No window is shown.
CLinkedList* CollectRibbedJoistRebars();
CLinkedList* CollectWaffleJoistRebars();
// The structural-menu providers of the two.
CStructuralAction& RibbedJoistDetailAction();
CStructuralAction& WaffleJoistDetailAction();
