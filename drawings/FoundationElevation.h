// The foundation elevations of a storey: every line of strip-foundation chains unrolled along one abscissa with the
// columns and crossing foundation beams that support it, its axes, two dimension chains and the cross-section of its
// first chain; one block per line, laid out on numbered sheets. The same construction measures every storey's bars
// for the quantity take-off without drawing anything anyone sees.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"

class CAxis;
class CBlock;
class CColumn;
class CDrawingWnd;
class CDrawingWndModel;
class CMeasureOnlyWindow;
class CNode;
class CStripFoundation;
class CStructuralAction;

// The kinds of a part record: a support (a column, a crossing foundation beam or a free end) and a chain.
inline constexpr int32_t FOUNDATION_PART_SUPPORT = 4;
inline constexpr int32_t FOUNDATION_PART_CHAIN = 12;

// One support or chain along the line, in drawing order: supports at even indices, chains at odd ones.
struct FoundationElevationPart {
  int32_t kind = FOUNDATION_PART_SUPPORT;
  double length = 0;        // along the line, m
  double height = 0;        // a chain's HEIGHT
  double axisDistance = 0;  // a support's distance from its start to the axis crossing it
  double elevation = 0;     // a chain's top
  bool freeEnd = false;     // a zero-width support at a free end, which the dimension chains skip
  bool columnAtStart = false;
  bool columnAtEnd = false;
  CStripFoundation* member = nullptr;  // a chain's first span
};

class CFoundationElevationDrawing {
 public:
  // A drawing run, or a measuring run when results is given (the items go there; the caller owns the list).
  explicit CFoundationElevationDrawing(CLinkedList* results = nullptr);
  ~CFoundationElevationDrawing();
  CFoundationElevationDrawing(const CFoundationElevationDrawing&) = delete;
  CFoundationElevationDrawing& operator=(const CFoundationElevationDrawing&) = delete;

  // Every line of the storey's strip foundations, from each chain that nothing continues before its start, and each
  // closed ring of them from its chain of the lowest handle; in a drawing run the blocks stay in the run's hidden
  // window, in the block list, until the caller lays them out.
  void DrawStorey(CDrawingWnd* source);
  // Measure-only: every storey, the blocks of each deleted after it.
  void MeasureAllStoreys();
  // The line that starts with the foundation, unless it is not its chain's first span (or, drawing only the
  // selected members, not selected).
  void DrawFoundationLine(CStripFoundation* first);
  // One chain with the support before it, and after it when it ends the line.
  void DrawChain(CStripFoundation* chain, bool first);
  // The column's stub, its starter bars, its stub stirrups and its labels; a crossing support without a column.
  void DrawColumnSupport(CColumn* column, CStripFoundation* previous, CStripFoundation* next,
                         CStripFoundation* current);
  // The foundation beam crossing the line at the current chain's end (a box), or a free end of no width.
  void DrawCrossingSupport(CStripFoundation* previous, CStripFoundation* next, CStripFoundation* current);
  // The axis through the node that runs most nearly across the chain; null without one.
  const CAxis* FindTransverseAxis(const CStripFoundation* chain, const CNode* node) const;
  // The axis at that end of the chain, its mark rising from the level; it also fixes the last support's axis
  // distance.
  void DrawAxisMark(CStripFoundation* chain, int32_t end, double level);
  void AddPart(int32_t kind, double length, double value, double elevation, CStripFoundation* member, bool flag);
  // The two chains under the line: the parts' lengths, and the column zones 2h and the axis places above them.
  void DrawDimensionChains();
  // The inverted-T section of the chain beside the line, with its bars, dimensions and unrolled stirrups.
  void DrawCrossSection(CStripFoundation* chain);

  CDrawingWndModel* TargetWindow() const;
  // The line blocks of the run in the order made; never owns them.
  const CLinkedList& Blocks() const { return m_blocks; }
  // The line block (the elevation itself) of the line drawn last.
  CBlock* LineBlock() const { return m_lineBlock; }
  const std::vector<FoundationElevationPart>& Parts() const { return m_parts; }

  // The state the drawing steps share

  CLinkedList* m_results = nullptr;  // the caller's list of the bar groups measured or drawn, or null
  bool m_measureOnly = false;
  std::vector<FoundationElevationPart> m_parts;
  std::vector<const CStripFoundation*> m_lineChains;  // the current line's chains drawn so far, each once
  // The chains of every line of the storey drawn so far.
  std::vector<const CStripFoundation*> m_drawnChains;
  double m_lineAngle = 0;  // degrees
  Point2D m_lineOrigin = {};
  double m_lineStartX = 0;
  double m_chainStartX = 0;
  double m_chainEndX = 0;
  double m_stubTopAtStart = 0;
  double m_stubTopAtEnd = 0;
  CDrawingWnd* m_source = nullptr;
  double m_runningX = 0;
  CBlock* m_lineBlock = nullptr;
  CBlock* m_lineContainer = nullptr;
  double m_foundationCover = 0.05;  // m
  double m_columnCover = 0.025;     // m
  char m_longitudinalSign[12] = {};
  char m_stirrupSign[12] = {};
  char m_flangeSign[12] = {};
  double m_lowerTextLine = 0;
  int32_t m_nameColor = 1;
  int32_t m_bodyColor = 5;
  int32_t m_dimensionColor = 10;
  int32_t m_axisColor = 6;
  int32_t m_axisNameColor = 1;
  int32_t m_barColor = 500;
  int32_t m_textColor = 5;
  int32_t m_totalColor = 5;
  double m_textHeight = 0.1;
  double m_smallTextHeight = 0.038;
  // Stub stirrups drawn over the run.
  int32_t m_stubStirrupCount = 0;

 private:
  // Whether the chain is one of the current line's already.
  bool LineHasChain(const CStripFoundation* chain) const;
  // The line from the chain, whatever it is.
  void DrawLineFrom(CStripFoundation* first);
  // Whether the chain leads, from chain to chain beyond each one's end, back to itself; the ring's chains in that
  // order.
  bool FindRing(CStripFoundation* strip, std::vector<CStripFoundation*>& ring) const;
  // Whether a line of the storey drawn so far holds the chain.
  bool StoreyHasChain(const CStripFoundation* chain) const;
  // The last part record; null before the first.
  FoundationElevationPart* LastPart() { return m_parts.empty() ? nullptr : &m_parts.back(); }
  // The line's abscissa of a plan point.
  double Abscissa(const Point2D& point) const;

  std::unique_ptr<CMeasureOnlyWindow> m_target;
  CLinkedList m_blocks;
};

// "S&ürekli Temel Açılımları": the foundation elevations of the window's storey, under the wait cursor.
void DrawFoundationElevations(CDrawingWnd* window);
// The same sheets, each bar group they draw also listed in `drawn` (which the caller owns, with its items).
void DrawFoundationElevations(CDrawingWnd* window, CLinkedList* drawn);
// The rebar items of every foundation line of every storey (malloc'ed RebarQuantityItem records); the caller frees
// the list (made by CLinkedList::Create) and its items; null when no list could be made. No window is shown and none is left behind.
CLinkedList* CollectFoundationElevationRebars();
// The structural-menu provider of "S&ürekli Temel Açılımları".
CStructuralAction& FoundationElevationAction();
