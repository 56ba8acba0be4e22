// The axis: a grid line of a storey plan, making the nodes at its crossings, drawn with its bubbles and co-ordinate.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "model/DrawObject.h"
#include "platform/win32.h"

class CBinaryFile;
class CDrawingWnd;
class CGpdFile;
struct CAxisSettings;
struct LineTypeEntry;

// Kind 6. Point 0 is the left end and point 1 the right one (a vertical axis points up); the name in ENTITYID is
// what the bubbles show. Crossing axes share a node that remembers them both, so that the members standing there
// follow the axes when they move.
class CAxis : public CDrawObject {
 public:
  // Two points, the current axis defaults, nothing applied yet.
  explicit CAxis(CDrawingWndModel* window);
  // The record of an object list; the stream's read failure is set when it is cut short.
  CAxis(CDrawingWndModel* window, CBinaryFile& stream);

  // The readers and the maker the kind's registrations point at.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  // Registers the three for kind 6, or takes them away.
  static void Register();
  static void Unregister();

  // Turns an axis that points left (or down) round; PLANANGLE follows the points.
  void MakeLeftToRight();
  void DrawLabel(double x, double y, double radius);
  void DrawInfoText(double x, double y, double height);

  // CDrawObject
  void Detach() override;
  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void FollowNodes() override;
  bool SnapNearestPoint(Point2D& point, bool recordNode) override;
  void Rotate(double degrees, const Point2D& centre) override;
  void Erase() override;
  void RebuildGeometry() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void UpdatePoints() override;
  bool GetSegment(Segment2D& segment) const override;
  bool GetLineEquation(Line2D& line) const override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  // Own fields, in the order the class declares them

  double m_labelRadius = 0;  // LABELRAD
  BYTE m_infoUnitCm = 0;     // the co-ordinate text in centimetres, else in metres
  LOGFONT m_labelFont = {};
  int32_t m_labelTextColor = 0;
  int32_t m_labelCircleColor = 0;
  double m_leftX = 0;  // LEFTX, LEFTY: the left bubble's centre from point 0, x along the axis
  double m_leftY = 0;
  double m_rightX = 0;  // RIGHTX, RIGHTY: the right bubble's centre from point 1
  double m_rightY = 0;
  LOGFONT m_infoFont = {};
  double m_infoTextHeight = 0;
  double m_infoDistance = 0;  // along the axis from point 0
  int32_t m_infoTextColor = 0;
  const LineTypeEntry* m_lineIn = nullptr;   // LINEIN, inside the building contour
  const LineTypeEntry* m_lineOut = nullptr;  // LINEOUT
  int32_t m_colorIn = 0;                     // COLORIN
  int32_t m_colorOut = 0;                    // COLOROUT
  Point2D m_contourEntry = {0, 0};           // where the axis enters and leaves the contour (computed)
  Point2D m_contourExit = {0, 0};
  double m_leftDelta = 0;  // LEFTDELTA, RIGHTDELTA: the extension beyond point 0 and point 1
  double m_rightDelta = 0;
  double m_appliedLeftDelta = 0;  // what of the deltas the points already hold
  double m_appliedRightDelta = 0;
  double m_labelTextHeight = 0;  // rewritten while the height is automatic
  BYTE m_automaticLabelHeight = 0;
  BYTE m_preview = 0;  // the bubbles are drawn without their texts
  BYTE m_horizontalLabelText = 0;
  BYTE m_extendToBoundary = 0;
  BYTE m_innerLine = 0;
  BYTE m_infoText = 0;
  BYTE m_leftLabel = 0;
  BYTE m_rightLabel = 0;

 private:
  // Copies every own field but the computed ones.
  void CopyOwnFieldsTo(CAxis* target) const;
  void ExtendToBoundary(const CDrawingWnd* plan);
  void ApplyDeltas();
  void FindContourCrossings(const CDrawingWnd* plan);
  void StyledSegment(const Point2D& from, const Point2D& to) const;
  bool IsDisplayed(int32_t flag) const;
};

// Whether a PLANANGLE draws the co-ordinate text: horizontal or vertical within the angle's own tolerances.
bool IsAxisAngleVertical(double angle);
bool IsAxisAngleHorizontal(double angle);
