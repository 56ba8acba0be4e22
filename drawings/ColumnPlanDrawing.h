// The column application plan: a storey turned into a free drawing of its axes, every column as an enlarged section
// detail with its labels and dimensions, its panels, the equal-column legends, the axis chains and the material note.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"

class CBeam;
class CBlock;
class CColumn;
class CDrawObject;
class CDrawingWnd;

// One closed stirrup piece of a polygon section, its corners in order.
using ColumnStirrupPiece = std::vector<Point2D>;

// A side bar of a rectangular or convex polygon detail, kept for its cross-ties.
struct ColumnSideBar {
  double x = 0;
  double y = 0;
  double radius = 0;
  int32_t face = 0;  // 0 to 3 round a rectangle, the edge number round a polygon
  uint8_t tied = 0;  // it already carries a cross-tie
};

// The sizes a column detail is labelled and dimensioned with (m): a rectangle's own, and for a circular column
// its diameter both ways, its node at the centre.
struct ColumnPlanSize {
  double width = 0;
  double depth = 0;
  double deltaX = 0;  // from the left face to the insertion point
  double deltaY = 0;  // from the insertion point to the top face
};
ColumnPlanSize ColumnPlanSizeOf(const CColumn* column);

// The generator of one run: made for the storey's plan window, it opens the plan's new drawing window at once.
class CColumnPlanDrawing {
 public:
  // Opens "<storey> Kolon Aplikasyon Planı" through the main frame, which first offers to delete drawings of that
  // title; without a main frame or an open project there is no target window and nothing is drawn.
  explicit CColumnPlanDrawing(CDrawingWnd* storeyWindow);
  CColumnPlanDrawing(const CColumnPlanDrawing&) = delete;
  CColumnPlanDrawing& operator=(const CColumnPlanDrawing&) = delete;

  // The whole plan: every column, panel and axis of the storey, then the axis chains and the material note.
  void DrawStorey();
  // A panel as its plan outline, or, when it is short enough to be a column, as the detail of its first span.
  void DrawPanel(CBeam* panel);
  // The detail of m_column; a column that acts as a panel is drawn as its plan outline instead.
  void DrawColumn();
  // The outline of m_column scaled about its node into the detail block; the scaled points in xs and ys.
  void DrawOutline(std::vector<double>& xs, std::vector<double>& ys);
  // The width and depth chains of a rectangular detail.
  void DrawSectionDimensions(const ColumnPlanSize& section);
  // What lies inside the outline of a detail: the stirrup with its hook, the corner and side bars, the cross-ties,
  // then the legend of the detail's group. A column without corner and side bars gets nothing.
  void DrawReinforcement(const std::vector<double>& xs, const std::vector<double>& ys);
  // The corner bars of a circular column on a circle inside the cover.
  void DrawCircularBars();
  // A bar in each of the first corners of the stirrup, touching both its legs.
  void DrawCornerBars(const std::vector<double>& xs, const std::vector<double>& ys);
  // The hook, the side bars on the four faces and the cross-ties between opposite faces of a rectangle.
  void DrawRectangularBars(const std::vector<Point2D>& points);
  // The hook, the side bars spread over the faces and, on a four-sided section, the cross-ties.
  void DrawConvexPolygonBars(const std::vector<Point2D>& points);
  // A non-convex section: split into four-sided stirrups, each with its hook, the bars on their faces.
  void DrawConcavePolygonBars(const std::vector<double>& xs, const std::vector<double>& ys);
  // The bars where the pieces' corners meet the stirrup's faces, then the side bars left spread over the faces.
  void PlaceFaceBars(const std::vector<Point2D>& points, const std::vector<ColumnStirrupPiece>& pieces);
  // Spreads count side bars over the edges by their lengths, each edge's bars at its equal divisions.
  void SpreadSideBars(const std::vector<Segment2D>& edges, int32_t count);
  // The two legs of the hook at the polygon's first corner.
  void DrawStirrupHook(const std::vector<Point2D>& polygon);
  // A cross-tie from bar a to bar b with a hook at each end, as a block of the detail; side picks the side of the
  // bars the tie runs along.
  void DrawCrossTie(const ColumnSideBar& a, const ColumnSideBar& b, double hookLength, bool side);
  // The cross-ties between the opposite faces of a four-sided bar line.
  void DrawPolygonCrossTies(const std::vector<Point2D>& barLine);
  // The legend of m_column's group of rectangular columns of the same size and bars, once per group.
  void AddEqualColumnsLegend();
  // The legends of m_column's group of polygon columns of the same outline, one per stirrup piece, once per group.
  void AddPolygonLegend(const std::vector<ColumnStirrupPiece>& pieces);

  CDrawingWnd* GetTargetWindow() const { return m_targetWindow; }

  // The record

  CColumn* m_column = nullptr;
  CBlock* m_outerBlock = nullptr;
  CBlock* m_detailBlock = nullptr;
  CDrawingWnd* m_targetWindow = nullptr;
  CDrawingWnd* m_storeyWindow = nullptr;
  std::vector<std::string> m_legendNames;             // display names already shown in an equal-columns legend
  std::vector<const CColumn*> m_polygonLegendColumns;  // polygon columns already shown in a polygon legend
  char m_barSign[12] = {};
  char m_stirrupSign[12] = {};
  double m_limitsLeft = 0;
  double m_limitsRight = 0;
  double m_limitsBottom = 0;
  double m_legendX = 0;  // lower left corner of the next legend
  double m_legendY = 0;
  double m_legendLeftLimit = 0;  // a legend starting left of this opens a new row
  double m_legendRowHeight = 0;  // the tallest legend of the current row
  double m_scale = 2.5;          // of the current detail
  Point2D m_centre = {0, 0};     // what the current detail is scaled about
  int32_t m_rebarColor = 0;
  int32_t m_textColor = 0;
  int32_t m_bodyColor = 0;
  int32_t m_dimensionColor = 0;
  double m_textHeight = 0.1;
  std::vector<ColumnSideBar> m_bars;  // the side bars of the current detail

 private:
  // The object drawn as in the storey plan, through an explode device into the target window.
  void ExplodeIntoTarget(CDrawObject* object);
  // A panel, or a column acting as one, as its plan outline with its display name.
  void DrawAsPlanOutline(CDrawObject* member, bool hideColumnAxes);
  // Moves the legend block to the next place of the legend rows and adds it to the target window.
  void PlaceLegend(CBlock* legend);
  // The text of a detail or a legend, left-aligned on its baseline at angle 0 in the text colour.
  void AddLabel(CBlock* block, const char* text, double x, double y, double height, const char* face);
  // The label of the column's stirrups: the sign, the diameter and the three spacings.
  std::string StirrupLabel(const CColumn* column) const;
  // A bar of the detail; one of no radius is not drawn.
  void AddBar(const Point2D& centre, double radius);
  // A closed polygon of the detail in the rebar colour.
  void AddClosedLines(const std::vector<Point2D>& polygon);
  // The scaled cover of the columns, in drawing metres.
  double ScaledCover() const;
};

// The menu command "K&olon Aplikasyon Planı" on the storey whose plan window is given.
void DrawColumnApplicationPlan(CDrawingWnd* storeyWindow);
// Registers the command's provider with the structural-menu dispatcher, or takes it away.
void RegisterColumnApplicationPlanAction(bool on);
