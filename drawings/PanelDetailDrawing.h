// The panel details of a storey: for every panel, and every column that acts as one, a block with the wall's
// horizontal section (outline, web and end-zone bars, hoops and ties, dimensions and labels), the developed hoop and
// horizontal bar below it and, when the settings ask, its vertical section a-a above it; the blocks go on numbered
// sheets. The same construction measures every storey's panel bars for the quantity take-off.
#pragma once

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
class CDrawingWndModel;
class CMeasureOnlyWindow;
class CStructuralAction;

class CPanelDetailDrawing {
 public:
  // A drawing run, or a measuring run when results is given (the items go there; the caller owns the list).
  explicit CPanelDetailDrawing(CLinkedList* results = nullptr);
  // Takes the blocks the sheets did not with the hidden window.
  ~CPanelDetailDrawing();
  CPanelDetailDrawing(const CPanelDetailDrawing&) = delete;
  CPanelDetailDrawing& operator=(const CPanelDetailDrawing&) = delete;

  // Every panel that is the first span of its chain and not short enough to be a column, and every column that
  // acts as a panel, of the storey's plan window; the blocks stay in the run's hidden window until laid out.
  void DrawStorey(CDrawingWnd* source);
  // Measure-only: every storey, top first, the blocks of each deleted after it.
  void MeasureAllStoreys();
  // The block of m_panel, standing for m_member (itself, or the column it was made from).
  void DrawPanel();
  // The horizontal section with its bars, ties, dimensions and texts, and the developed bars below it.
  void DrawPlanSection();
  // The confined zone at end 0 (x = 0) or 1 (x = lw): boundary, hoop, bars and ties.
  void DrawEndZone(int32_t end);
  // A tie across the wall at the web bar nearest to x.
  void DrawWebTie(double x, double radius);
  // A tie across the wall at the end-zone bar nearest to x among those between the zone's first and last;
  // nothing when there is none.
  void DrawEndZoneTie(double x, double radius, const std::vector<double>& positions);
  // The length chains under the section and the thickness beside it.
  void DrawSectionDimensions();
  // The vertical section a-a above the horizontal one, with the cut line and its caption.
  void DrawVerticalSection();
  // One item of the bar kind, measured or drawn, unless the count is 0 or the diameter above 24 mm.
  void AddRebarItem(int32_t barKind, int32_t count, int32_t diameter, double hook1, double hook2,
                    const RebarSegments& segments);

  CDrawingWndModel* TargetWindow() const;
  // The panel blocks of the run in the order made; never owns them.
  const CLinkedList& Blocks() const { return m_blocks; }

  // The state the drawing steps share

  CLinkedList* m_results = nullptr;  // the caller's list of the bar groups measured or drawn, or null
  bool m_measureOnly = false;
  double m_length = 0;        // lw, m
  double m_thickness = 0;     // bw, m
  double m_endZone = 0;       // ez, m; 0 for a wall without confined ends
  double m_webRadius = 0;     // half the web bar diameter, m
  double m_endRadius = 0;     // half the end-zone bar diameter, m
  int32_t m_webPerFace = 0;   // web bars on each face
  int32_t m_endCount = 0;
  int32_t m_webCount = 0;
  int32_t m_webDiameter = 0;
  int32_t m_endDiameter = 0;
  int32_t m_horizontalDiameter = 0;
  int32_t m_horizontalSpacing = 0;  // cm
  double m_cover = 0.03;            // m
  char m_barSign[12] = {};
  char m_stirrupSign[12] = {};
  std::vector<double> m_webPositions;     // abscissae of the web bars
  std::vector<double> m_zonePositions[2];  // abscissae of each end zone's long-side bars, ascending
  CDrawingWnd* m_source = nullptr;
  CBeam* m_panel = nullptr;
  CDrawObject* m_member = nullptr;
  bool m_columnFlag = false;
  CBlock* m_sectionBlock = nullptr;
  CBlock* m_container = nullptr;
  int32_t m_bodyColor = 5;
  int32_t m_barColor = 500;
  int32_t m_nameColor = 1;
  int32_t m_dimensionColor = 10;
  int32_t m_textColor = 5;
  double m_titleHeight = 0.08;
  double m_smallTextHeight = 0.038;
  double m_dimensionTextHeight = 0.038;

 private:
  std::unique_ptr<CMeasureOnlyWindow> m_target;
  CLinkedList m_blocks;
};

// Circles at p and q, the line between them running on past both, and a tick across it at each.
void DrawSpacingMark(CBlock* block, int32_t color, const Point2D& p, const Point2D& q);

// "&Perde Detayları": the panel details of the window's storey on numbered sheets, under the wait cursor.
void DrawPanelDetails(CDrawingWnd* window);
// The same sheets, each bar group they draw also listed in `drawn` (which the caller owns, with its items).
void DrawPanelDetails(CDrawingWnd* window, CLinkedList* drawn);
// The rebar items of every panel of every storey (malloc'ed RebarQuantityItem records); the caller frees the list
// (made by CLinkedList::Create) and its items; null when no list could be made. No window is shown and none is left
// behind.
CLinkedList* CollectPanelDetailRebars();
// The structural-menu provider of "&Perde Detayları".
CStructuralAction& PanelDetailAction();
