// The single footing: a stepped pad under one column, placed and turned with it, with its results and bars.
#pragma once

#include <cstdint>

#include "model/AnalysisRecords.h"
#include "model/DrawObject.h"
#include "model/MemberRecords.h"

class CColumn;

// The single-footing analysis leaves sixteen points of the plate by the fourteen load cases.
inline constexpr int32_t SINGLE_FOOTING_RESULT_ROWS = 16;

class CSingleFooting : public CDrawObject {
 public:
  // A new footing with one plan point, the settings block's values and the window's next name; the creating
  // command adds the other three corners.
  explicit CSingleFooting(CDrawingWndModel* window);
  // The read constructor: four corners, the base record and the footing record, no defaults. A damaged record sets
  // the stream's read failure.
  CSingleFooting(CBinaryFile& stream, CDrawingWndModel* window);

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  static void Register();
  static void Unregister();

  // Overridden virtual operations

  void Detach() override;
  void Draw() override { DrawFooting(false); }
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  bool SnapMidPoint(Point2D&, bool) override { return false; }
  bool SnapEndPoint(Point2D&, bool) override { return false; }
  bool SnapNearestPoint(Point2D&, bool) override { return false; }
  void Move(double dx, double dy, int32_t flag) override;
  void Erase() override { DrawFooting(true); }
  void FinishGeometry() override;
  void Connect() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void UpdatePoints() override;
  // The footing's solid: four vertical sides to the edge depth, the bottom, the four slopes up to the inner frame and
  // the top under the column.
  void BuildSectionFaces(CFaceList* list) override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;
  double GetMeasureField(LPCSTR key) const override;
  bool GetTopRectangle(double rect[4]) const override;
  // The bars of either direction provide less per metre than its steel raised to the minimum. The design defines it.
  bool IsUnderReinforced() const;

  // Placement and geometry

  // Angle, reference point and local box of the column.
  void TakeColumnFrame(const CDrawObject& column);
  // The outline of the column turned back to its own frame about its reference point: min x, min y, max x, max y.
  static void GetColumnLocalBox(const CDrawObject& column, double box[4]);
  // DELTAX and DELTAY by the placement rule, then the corners.
  void ApplyPlacement();
  void ComputeInnerFrame();
  // Name and size positions over the two upper corners; the index of the left one.
  int32_t PlaceTexts();
  // A column of cx by cy fits strictly inside.
  bool IsInside(double cx, double cy) const;
  double GetOverhangXPlus() const;
  double GetOverhangXMinus() const;
  double GetOverhangYPlus() const;
  double GetOverhangYMinus() const;
  // The outer (corner 3, corner 1) and inner (lower-left, upper-right) boxes in the footing's own frame.
  void GetLocalFrames(Point2D outer[2], Point2D inner[2]) const;
  // The width, length and depth at the column in whole centimetres, "150/120/45".
  void FormatSizeLabel(char* text, int32_t size) const;

  double GetResultValue(int32_t row, int32_t component) const { return m_results.Get(row, component); }
  void SetResultValue(int32_t row, int32_t component, double value) { m_results.Set(row, component, value); }

  // The footing GPD keys, after the base keys.
  bool ReadKeys(const CGpdFile& stream);

  // Own data, in the order the footing keeps them

  double m_deltaX = 0;      // footing left edge to column left face
  double m_deltaY = 0;      // footing top edge to column top face
  double m_height = 0;      // plan size along local y
  double m_width = 0;       // plan size along local x
  int32_t m_placement = 0;  // 0 centred, 1 corner, 2 middle of a side, 3 offsets from a corner
  int32_t m_position = 0;   // which corner or side
  Point2D m_inUpperLeft = {}, m_inUpperRight = {}, m_inLowerRight = {}, m_inLowerLeft = {};
  double m_columnBox[4] = {};   // min x, min y, max x, max y in the local frame
  Point2D m_origin = {};        // the column's upper-left corner in the local frame
  Point2D m_columnOrigin = {};  // centre of rotation
  double m_heightBySide = 0;
  double m_heightByColumn = 0;
  CFootingRebarRecord m_rebars;
  double m_inOffset = 0;
  BYTE m_leftLine = 0, m_rightLine = 0, m_topLine = 0, m_bottomLine = 0;
  CMemberResultTable<SINGLE_FOOTING_RESULT_ROWS> m_results;
  LOGFONTA m_nameFont = {};
  double m_nameTextHeight = 0;
  int32_t m_nameTextColor = 0;
  LOGFONTA m_sizeFont = {};
  double m_sizeTextHeight = 0;
  int32_t m_sizeTextColor = 0;
  double m_nameOffset[2] = {};
  double m_sizeOffset[2] = {};
  Point2D m_sizePosition = {};
  Point2D m_namePosition = {};
  int32_t m_lineColor = 0;
  int32_t m_inColor = 0;
  BYTE m_drawIn = 0;

 private:
  bool ReadFooting(CBinaryFile& stream);
  // Whether the sides and heights lie within what the footing's sheet allows; a stream gets the words that refuse
  // them.
  template <typename Stream>
  bool HoldsSizes(Stream& stream) const;
  void WriteFooting(CBinaryFile& stream) const;
  void DrawFooting(bool erase);
  // The outer sides, inner sides and connection lines in their colours, by the footing's flags.
  void BuildEdges();
  void ClearEdges();
  // The tie beams and panels at the column's node: a tie beam at or below the edge level is cut at the footing's
  // outline, a higher one and every panel cut the footing's lines under their bands.
  void ClipByMembersAtColumn(const CDrawObject& column);
  // The depth at the column differs from the depth at the edge: the top slopes and connection lines show it.
  bool HasSlopes() const;
  void DrawText(const char* text, const Point2D& at, const LOGFONTA& font, double height, int32_t color);
  void Corners(Point2D c[4]) const;
};
