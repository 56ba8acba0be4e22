// The dimension: a chain of up to four parallel rows measuring walls, openings and columns (or clicked points) along
// a straight line, collected again from the measured objects at every regeneration and drawn with laid-out texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/DrawObject.h"

class CBinaryFile;
class CGpdFile;

// The marks at the measured points.
inline constexpr int32_t DIMENSION_CIRCLE_CROSS = 29014;
inline constexpr int32_t DIMENSION_DOT = 29015;
inline constexpr int32_t DIMENSION_CIRCLE = 29016;
inline constexpr int32_t DIMENSION_SLASH = 29017;

// Extension lines at the points of the first row drawn.
inline constexpr int32_t DIMENSION_EXTENSION_NONE = 0;
inline constexpr int32_t DIMENSION_EXTENSION_TICK = 1;
inline constexpr int32_t DIMENSION_EXTENSION_FIXED = 2;
inline constexpr int32_t DIMENSION_EXTENSION_TO_OBJECT = 3;

// Rows by number (1 to 4), from the most detailed to the overall length.
inline constexpr int32_t DIMENSION_ROW_DETAIL = 1;
inline constexpr int32_t DIMENSION_ROW_AXIS = 2;
inline constexpr int32_t DIMENSION_ROW_WALL_TOTAL = 3;
inline constexpr int32_t DIMENSION_ROW_TOTAL = 4;
inline constexpr int32_t DIMENSION_ROW_COUNT = 4;

class CDimension : public CDrawObject {
 public:
  // Kind 20 (inside), 21 (outside) or 22 (free): four zeroed node points, empty rows, the defaults.
  CDimension(CDrawingWndModel* window, int32_t kind);

  // The class in the factories for the three kinds: its binary reader (null when the record is cut short or its
  // point count cannot be in the file) and its maker. Dimensions have no GPD block.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static void Register(bool on);

  // Rows

  // Append to the detail or the axis row unless the point is already there.
  void AddChainPoint(double x, double y);
  void AddAxisPoint(double x, double y);
  // The last detail point equal to (x, y) goes; nothing when none is.
  void RemoveChainPoint(double x, double y);
  // The total row spans the first and the last detail point.
  void SetTotalRow();
  void CopyDetailToWallTotal();
  // Keeps the base line running rightwards or upwards so that its texts never read upside down.
  void NormalizeDirection();
  // The later rows stack away from the measured points: the side opposite the first detail point.
  void UpdateSide();
  // The base line's ends (row 1) or the axis row's ends (row 2) at the row's extreme projections plus the line
  // extension.
  void RowEndPoints(int32_t row);
  // The row's points in the order of their projections from the row line's start.
  void SortRowPoints(int32_t row);
  // Lays out the texts of every enabled row.
  void BuildRows();
  // The anchors of one row laid out on the row line `before` rows away from the base line.
  void BuildRow(int32_t before, int32_t row);
  // Whether the start point lies on the baseline of one of the row's texts before interval i.
  bool TextCollides(const Point2D& start, int32_t i) const;
  // The number written for an interval of length d.
  std::string NumberText(double d) const;

  // The points and text anchors of row 1 to 4.
  const std::vector<Point2D>& GetRow(int32_t row) const { return m_rows[RowIndex(row)]; }
  const std::vector<Point2D>& GetAnchors(int32_t row) const { return m_anchors[RowIndex(row)]; }
  bool IsRowEnabled(int32_t row) const { return m_rowEnabled[RowIndex(row)] != 0; }
  void SetRowEnabled(int32_t row, bool on) { m_rowEnabled[RowIndex(row)] = on ? 1 : 0; }
  // The row line `before` rows from the base line, on the side the rows stack.
  Segment2D RowLine(int32_t before) const;

  // Collection from the measured objects, which the dimension commands also run when they make a dimension

  // The crossings of the base line with the bands of the measured walls (widened by their plaster when asked).
  void CollectInsidePoints();
  // The crossings of the base line with one wall's band, added to the detail row; with `withinBaseLine` only those
  // between the base line's two ends, as the inside dimension command finds the walls it measures; the band widened
  // by the plaster of a plastered wall when `withPlaster`. How many there were.
  int32_t AddBandCrossings(const CDrawObject* wall, bool withinBaseLine, bool withPlaster);
  // The measured objects linked again one by one while the rows are collected from them; nothing is kept when the
  // linked wall of a dimension placed at an offset is gone.
  void CollectOutsidePoints();
  // The base line at the offset distance from the linked wall's face; false when that wall is gone.
  bool PlaceAtWallOffset();
  // The ends of the wall's face nearest the base line, unless the wall is perpendicular to the dimension.
  void AddWallEnds(CDrawObject* wall);
  // The face (1 right, 3 left) of the wall's outline nearest the base line: the stored side, or its extremes when a
  // measured column stands at an end; a zero segment without faces.
  Segment2D NearestWallFace(CDrawObject* wall) const;
  Segment2D WallFaceExtremes(const CDrawObject* wall, int32_t face) const;
  // Over the measured objects' first two nodes: 1 for each holding the wall's first node, 2 for its second.
  int32_t SharedNodeCode(const CDrawObject* wall) const;
  // The face points that the last measured wall shares at the node with a wall continuing it go.
  void RemoveCollinearJoint(int32_t nodeId);
  // The jambs (and axes) of the wall's doors and windows, up to the first that is not parallel to the dimension.
  void AddDoorWindowAxes(CDrawObject* wall);
  void AddOpeningJambs(const CDrawObject* opening);
  void AddColumnPoints(const CDrawObject* column);

  // The pick markers of the free dimension command: a cross at the last point, and all crosses wiped.
  void DrawLastPointMarker();
  void DrawPointMarkers();

  // Virtual operations

  void Detach() override;
  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  bool SnapMidPoint(Point2D& point, bool recordNode) override;
  bool SnapEndPoint(Point2D& point, bool recordNode) override;
  bool SnapNearestPoint(Point2D& point, bool recordNode) override;
  void Move(double dx, double dy, int32_t flag) override;
  void TransformMeasuredPointsFrom(const CDrawObject& source,
                                   const std::function<Point2D(const Point2D&)>& transform) override;
  void Erase() override;
  void UpdateFromLinks() override;
  void Connect() override;
  void ConnectPointNodes() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void BuildSectionFaces(CFaceList*) override {}
  void BuildRenderFaces(C3DScene*) override {}
  CDrawObject* SplitAt(CNode*, int32_t) override { return nullptr; }
  bool GetSegment(Segment2D& segment) const override { return GetTwoPointSegment(segment); }
  bool GetLineEquation(Line2D&) const override { return false; }
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  // Own data, in the object's order

  int32_t m_side = 1;            // rows after the first stack on side x (normal of the direction)
  int32_t m_linkedWallFace = 0;  // 1 or 3: the face of the linked wall the line is placed against
  int32_t m_linkedWall = 0;      // handle; 0 for none
  LOGFONT m_font;
  BYTE m_unitCm = 0;
  double m_lineExtension = 0.1;
  int32_t m_extensionMode = DIMENSION_EXTENSION_TO_OBJECT;
  double m_extensionLength = 0.25;
  double m_terminatorSize = 0.075;
  double m_overshoot = 0.2;
  int32_t m_terminatorStyle = DIMENSION_CIRCLE;
  int32_t m_textPosition = 1;  // 1 above the line, 2 centred on it, 3 below it
  int32_t m_decimals = 2;
  int32_t m_textColor = 9;
  int32_t m_terminatorColor = 233;
  double m_textHeight = 0.15;
  BYTE m_rowEnabled[DIMENSION_ROW_COUNT] = {1, 0, 0, 0};
  BYTE m_offsetOption = 0;
  double m_offsetDistance = 2.0;
  BYTE m_reservedByte = 0;
  BYTE m_considerPlaster = 0;
  double m_textOffset = 0.01;
  double m_rowSpacing = 0.4;
  BYTE m_considerColumns = 1;
  double m_textGapOutside = 0.3;  // metres

 private:
  static size_t RowIndex(int32_t row) { return static_cast<size_t>(row < 1 ? 0 : row > 4 ? 3 : row - 1); }
  Point2D NodePoint(int32_t i) const { return Point2D{m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)]}; }
  void RecordSnapNode(const Point2D& point, bool record) const;
  bool ReadFields(CBinaryFile& stream);
  // The decimals a number text is written with: never negative.
  int32_t TextDecimals() const { return m_decimals < 0 ? 0 : m_decimals; }

  // The wall's angle to the dimension reduced below 90 degrees, and whether that makes it perpendicular.
  bool IsPerpendicular(const CDrawObject* other) const;

  // Drawing
  void DrawTerminator(double x, double y);
  void DrawSlash(double x, double y, double degrees);
  void DrawCircleMark(double x, double y);
  void DrawDot(double x, double y);
  void DrawCircleCross(double x, double y);
  void DrawExtensionLines(const std::vector<Point2D>& points, const Segment2D& line);
  void DrawTexts(const std::vector<Point2D>& points, const std::vector<Point2D>& anchors, const Segment2D& line);
  void DrawMarkerCross(const Point2D& point);

  std::vector<Point2D> m_rows[DIMENSION_ROW_COUNT];
  std::vector<Point2D> m_anchors[DIMENSION_ROW_COUNT];
  // The widths of the texts of the row being laid out; empty outside BuildRow.
  std::vector<double> m_widths;
  int32_t m_layoutRow = 0;
};
