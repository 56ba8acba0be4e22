// The single-footing details of a storey: for every single footing a block with its plan (outline, column, bars of
// both directions, name and sizes, three rows of dimensions below and beside it) and its two sections, each with the
// footing bars, the column's starter bars, the column's stirrups inside the footing and the sizes; the blocks go on
// numbered sheets. The same construction measures every storey's footing and starter bars for the quantity take-off.
#pragma once

#include <cstdint>
#include <memory>

#include "drawings/RebarItems.h"
#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"

class CBlock;
class CColumn;
class CDrawingWnd;
class CDrawingWndModel;
class CMeasureOnlyWindow;
class CSingleFooting;
class CStructuralAction;

class CFootingDetailGenerator {
 public:
  // A drawing run, or a measuring run when results is given (the items go there; the caller owns the list).
  explicit CFootingDetailGenerator(CLinkedList* results = nullptr);
  // Takes the blocks the sheets did not with the hidden window.
  ~CFootingDetailGenerator();
  CFootingDetailGenerator(const CFootingDetailGenerator&) = delete;
  CFootingDetailGenerator& operator=(const CFootingDetailGenerator&) = delete;

  // Every single footing of the storey's plan window, in set order; the blocks stay in the run's hidden window until
  // laid out.
  void DrawStorey(CDrawingWnd* source);
  // Measure-only: every storey, top first, the blocks of each deleted after it.
  void MeasureAllStoreys();
  // The footing's block, unless the footing stands under no column (or, drawing selected members only, is not
  // selected).
  void DrawFooting(CSingleFooting* footing);
  void DrawPlan();
  // The section along x under the plan, with the column's texts.
  void DrawSectionX();
  // The same section along y, upright to the right of the plan.
  void DrawSectionY();
  // A starter bar of the section at x (at y in the section along y), its foot towards +1 or -1 along that axis;
  // base is the section's bottom line.
  void DrawStarterBarX(int32_t footDirection, double x, double base, double anchorage, double hook);
  void DrawStarterBarY(int32_t footDirection, double y, double base, double anchorage, double hook);
  // One dimension segment from p1 to p2: tick and dot at p1 (at p2 too when closing) and the length between them.
  void AddDimension(const Point2D& p1, const Point2D& p2, bool closing, double angle);
  // One item (measured, or drawn when the run lists what it draws) unless the count is 0 or the diameter above 24 mm.
  void AddFootingRebarQuantity(int32_t role, int32_t count, int32_t diameter, double c, double d, double e, double f,
                               double g);

  CDrawingWndModel* TargetWindow() const;
  // The footing blocks of the run in the order made; never owns them.
  const CLinkedList& Blocks() const { return m_blocks; }

  // The state the drawing steps share; lengths in metres of the drawing frame, where the footing's left edge lies at
  // x = 0 and its top edge at y = 0.

  CLinkedList* m_results = nullptr;  // the caller's list of the bar groups measured or drawn, or null
  bool m_measureOnly = false;
  Point2D m_inner[2] = {};  // lower-left and upper-right of the inner rectangle
  double m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
  double m_inOffset = 0;
  double m_deltaX = 0, m_deltaY = 0;
  double m_columnX = 0, m_columnY = 0;  // the column's size along x and y
  double m_baseX = 0;                   // the section along x: its bottom line
  double m_baseY = 0;                   // the section along y: its bottom line, upright
  double m_heightBySide = 0, m_heightByColumn = 0;
  double m_cover = 0.05;
  double m_columnCover = 0.025;
  double m_yDot = 0;  // twice the diameter of the bars along y
  int32_t m_yCount = 0;
  int32_t m_yDiameter = 0;
  double m_xDot = 0;
  int32_t m_xCount = 0;
  int32_t m_xDiameter = 0;
  char m_barSign[12] = {};
  CDrawingWnd* m_source = nullptr;
  CSingleFooting* m_footing = nullptr;
  CBlock* m_block = nullptr;
  CColumn* m_column = nullptr;
  int32_t m_starterIndex = 0;  // the starter bars measured of the footing so far
  int32_t m_bodyColor = 5;
  int32_t m_dimensionColor = 10;
  int32_t m_textColor = 5;
  int32_t m_barColor = 500;
  int32_t m_totalColor = 5;
  int32_t m_nameColor = 1;
  double m_textHeight = 0.1;
  double m_smallTextHeight = 0.05;

 private:
  // What both sections share, along x or along y; anchorage is the column bars' anchorage length.
  void DrawSection(bool alongX, double anchorage);
  // The column's name, bars and stirrups left of it in the section along x.
  void DrawColumnTexts();
  void DrawStarterBar(bool alongX, int32_t footDirection, double along, double base, double anchorage, double hook);
  std::unique_ptr<CMeasureOnlyWindow> m_target;
  CLinkedList m_blocks;
};

// "T&ekil Temel Detayları": the single-footing details of the window's storey on numbered sheets, under the wait
// cursor.
void RunFootingDetailsCommand(CDrawingWnd* window);
// The same sheets, each bar group they draw also listed in `drawn` (which the caller owns, with its items).
void RunFootingDetailsCommand(CDrawingWnd* window, CLinkedList* drawn);
// The rebar items of every single footing of every storey (malloc'ed RebarQuantityItem records); the caller frees the
// list (made by CLinkedList::Create) and its items; null when no list could be made. No window is shown and none is
// left behind.
CLinkedList* CollectFootingRebarQuantities();
// The structural-menu provider of "T&ekil Temel Detayları".
CStructuralAction& FootingDetailAction();
