// The column and panel elevations of a storey: every column, and every panel short enough to be one, becomes a block
// of elevation segments (one per framing direction at its node), laid out on numbered sheets. The same generator
// measures one member's bars for the quantity take-off without drawing anything anyone sees.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drawings/ColumnSegmentRecord.h"
#include "foundation/LinkedList.h"

class CBeam;
class CBlock;
class CColumn;
class CDrawObject;
class CDrawingWnd;
class CDrawingWndModel;
class CMeasureOnlyWindow;
class CNode;
class CStructuralAction;

// The generator of one run, built with the settings of that moment.
class CColumnElevation {
 public:
  CColumnElevation();
  ~CColumnElevation();
  CColumnElevation(const CColumnElevation&) = delete;
  CColumnElevation& operator=(const CColumnElevation&) = delete;

  // Every column of the storey that does not act as a panel and every panel that acts as a column (through its
  // chain's first span) gets its block, unless "Sadece seçili objeleri al" is on and it is not selected; the blocks
  // go to the sheets "<storey>-Kolon Düşey Açılımları-<n>. Pafta". A column whose node is missing keeps an empty
  // block. With nothing to draw the layout still opens one empty sheet.
  void DrawStorey(CDrawingWnd* storeyWindow);
  // Measure-only: the first segment the sheet draws at the member's first node (a column, or the first span of a
  // panel chain taken as a column), with the beams it draws it with. The stirrup item goes to the result list; the
  // measured length is the bar length.
  void MeasureMember(CDrawObject* member);
  // The segments of the column at the node, into the column block: along its major axis only (the setting "Kolon
  // düşey açılımında sadece majör aks"), or one per beam at the node.
  void DrawAtNode(CColumn* column, CNode* node, CBlock* columnBlock);
  // One segment: its geometry, its drawing, and its place beside the segments already in the column block. Skipped
  // when the section line misses the column even from the node's position.
  void DrawSegment(CColumn* column, CNode* node, CBeam* left, CBeam* right, CBlock* columnBlock);
  // The segment's outline (the column's name and faces, the stubs of its neighbours and of its framing beams), then
  // its reinforcement; the record is kept as it stands at the end.
  void DrawOutline(CColumnSegmentRecord& segment);

  // The drawing steps of a segment

  // The bar lines of the elevation near both faces, recorded for the stirrups, which it ends with.
  void DrawLongitudinalBars(CColumnSegmentRecord& segment);
  // The stirrups of the joint at the top and of the three zones from the bars' bottom level up, with their
  // dimensions and labels. A spacing of 0 or less places nothing at it and labels nothing.
  void DrawStirrupZones(double bottom, CColumnSegmentRecord& segment);
  // One stirrup across the outermost bar lines at the level; counted whenever it meets a bar line, even where it has
  // no length or is already there. Whether a stirrup of some length stands there.
  bool DrawStirrupAt(double y, CColumnSegmentRecord& segment);
  // Beside the elevation, each bar's legs with their lengths and its total "L = %d", and the starter bars; the right
  // bar's length is the measured length.
  void DrawBarShapes(CColumnSegmentRecord& segment);
  // The bars and stirrups of the base beams' stubs, with their confinement zones and spacing texts.
  void DrawBaseBeamStirrups(CColumnSegmentRecord& segment);
  // The base beams' bar ends at the column: anchored straight, bent inside the column, or run through the joint.
  void DrawBaseBeamBars(CColumnSegmentRecord& segment);
  // A bar line cut to the span from the left base stub's end to the right one's; nothing when it lies wholly outside.
  void AddClippedBarLine(double x1, double y1, double x2, double y2, CColumnSegmentRecord& segment);
  // The "5" that marks each base beam's first stirrup 5 cm from the column face.
  void DrawFaceOffsetMarks(CColumnSegmentRecord& segment);
  // A vertical dimension from y1 up to y2 showing its own length, or the value (m) when it is not -1.
  void AddVerticalDimension(CBlock* block, double x, double y1, double y2, double value);
  // The short dimension between y1 and y2 that carries a zone's label: count + 2, the diameter sign, the diameter and
  // the spacing in cm.
  void AddStirrupZoneLabel(CBlock* block, double x, double y1, double y2, double spacing, int32_t count,
                           int32_t diameter);

  // The segments drawn in this run, as their records stood when they were drawn. The column of a panel is gone once
  // its block is done; the beams and blocks outlive the run.
  const std::vector<CColumnSegmentRecord>& GetDrawnSegments() const { return m_drawnSegments; }

  // The state the drawing steps share

  bool m_measureOnly = false;
  // Off when the caller has regenerated the storey window since its last change (a take-off of many columns).
  bool m_regenerateStorey = true;
  CLinkedList* m_results = nullptr;  // the caller's list for the stirrup items of a measuring run
  double m_measuredLength = 0;       // one longitudinal bar, m
  CDrawingWnd* m_storeyWindow = nullptr;
  CDrawingWnd* m_windowAbove = nullptr;  // null at the top storey
  CDrawingWnd* m_windowBelow = nullptr;  // null at the base storey
  CLinkedList m_blocks;                  // the column blocks of the run in the order made; never owns them
  double m_columnCover = 0.025;          // m
  double m_beamCover = 0.03;             // m
  bool m_beamSteelRibbed = true;
  int32_t m_bodyColor = 5;
  int32_t m_barColor = 500;
  int32_t m_nameColor = 1;
  int32_t m_dimensionColor = 10;
  int32_t m_textColor = 5;
  // Stirrup placements over the run, a stirrup placed by two zones twice; never reset between segments. The
  // segment's record counts the stirrups it draws.
  int32_t m_stirrupCount = 0;
  double m_columnNameHeight = 0.15;
  double m_beamNameHeight = 0.1;
  double m_dimensionTextHeight = 0.038;
  double m_markTextHeight = 0.038;
  bool m_bottomConfinementLb = true;  // "Kolon alt sarılma bölgesi &1.5 lb"

 private:
  enum BeamStubPlace : int32_t { BEAM_STUB_LEFT, BEAM_STUB_RIGHT, BEAM_STUB_BASE_LEFT, BEAM_STUB_BASE_RIGHT };
  // One side's longitudinal bar (levels in the segment's frame, x along it): where it stands in this column and in
  // those above and below, the levels of its joints, and how it ends at the top.
  struct ColumnBar {
    double direction = 1;  // towards the other face: +1 for the left bar, -1 for the right one
    double x = 0, xAcross = 0, xAbove = 0, xBelow = 0;
    double db = 0, lb = 0, lap = 0, hook = 0;  // m
    bool above = false, below = false;  // a column stands above, below
    double ownBottom = 0;               // the bottom of this side alone
    double top = 0;                     // the top of the main line
    double jointTop = 0, jointBottom = 0;          // the joint at the column top on this side
    double baseJointTop = 0, baseJointBottom = 0;  // the joint at the column base
    bool cranked = false;   // into the column above; otherwise hooked
    double anchorTop = 0;   // a hooked bar's level, one cover under the joint top
    bool intoBeam = false;  // the hook runs into the beam across, else across the column and down
    double horizontal = 0, down = 0;
  };
  ColumnBar PlanColumnBar(const CColumnSegmentRecord& segment, bool left) const;
  static bool HasColumnBars(const CColumnSegmentRecord& segment);
  // A line of the body colour (of the bar colour) that is also kept in the segment's outline (bar-line) array.
  void AddOutlineLine(double x1, double y1, double x2, double y2, CColumnSegmentRecord& segment);
  void AddBarLine(double x1, double y1, double x2, double y2, CColumnSegmentRecord& segment);
  void DrawBeamStub(const CBeam* beam, int32_t place, CColumnSegmentRecord& segment);
  // The stirrups strictly between the zone's ends at the spacing, upwards (direction 1) or downwards from `from`;
  // the number placed, and their step.
  int32_t DrawStirrupsBetween(double from, double length, double spacing, double direction,
                              CColumnSegmentRecord& segment, double& step);
  // The same, and the zone's label at x in its middle gap; endsDrawn is how many of the zone's two ends have a
  // stirrup.
  void AddStirrupZone(double from, double length, double spacing, double direction, double x, int32_t endsDrawn,
                      CColumnSegmentRecord& segment);
  void AddDimensionMarks(CBlock* block, double x, double y1, double y2);
  // A leg's length text, centred on the leg, top-aligned.
  void AddLegText(double length, double x, double y, double angle, CColumnSegmentRecord& segment);
  // The bar's shape moved by dx; its length.
  double DrawBarShape(const ColumnBar& bar, double dx, CColumnSegmentRecord& segment);
  void AddBaseBeamSpacingMark(double x1, double x2, double y, double spacing, CColumnSegmentRecord& segment);
  // Whether the beam has a bar group of some diameter and count on its top (or bottom) face.
  static bool BaseBeamHasBars(const CBeam* beam, bool topFace);

  // The hidden window the run's blocks live in until the layout takes them; the blocks it still holds go with it.
  void BeginRun(CDrawingWnd* storeyWindow);
  void EndRun();
  CDrawingWndModel* BlockWindow();
  CBlock* NewColumnBlock(const CColumn* column);
  // The beams of the storey below at the reference point that run in the direction, their levels in this storey's
  // frame.
  void FindBaseBeams(const Point2D& point, double direction, double storeyHeight, CColumnSegmentRecord& s) const;
  // Measure-only: the stirrup item of the segment's column, of the stirrups the segment drew.
  void AddStirrupItem(const CColumn* column, int32_t count);

  std::unique_ptr<CMeasureOnlyWindow> m_scratch;
  std::vector<CColumnSegmentRecord> m_drawnSegments;
  bool m_segmentMeasured = false;      // a measuring run has drawn its segment
  std::vector<double> m_stirrupLevels;  // the levels of the stirrups the segment has drawn
};

// The clear length of the beam's chain, from its first span's clear start to its last span's clear end.
double ColumnElevationChainClearLength(const CBeam* beam);
// Whether the beam's stub in an elevation is 3 h long: its chain holds two confinement zones and two stirrup
// spacings. Otherwise it is h.
bool ColumnElevationLongStub(const CBeam* beam);

// "Ko&lon Düşey Açılımları": the elevations of the window's storey, under the wait cursor.
void RunColumnElevations(CDrawingWnd* window);
// The length of one longitudinal bar of the column, or of the panel acting as a column (the first span of its
// chain); 0 when nothing was measured. Appends the stirrup item ("Kolon Etriye", malloc'ed, the list's owner frees
// it) when the column has stirrups to count.
double MeasureColumnBars(CDrawObject* member, CLinkedList& items);
// The take-off's way through every column of every storey: the same lengths and items as MeasureColumnBars, but
// each storey window is regenerated only at its first member. Nothing may change the model between two calls.
class CColumnBarTakeOff {
 public:
  double Measure(CDrawObject* member, CLinkedList& items);

 private:
  std::vector<const CDrawingWndModel*> m_regenerated;
};
// The structural-menu provider of "Ko&lon Düşey Açılımları".
CStructuralAction& ColumnElevationAction();
