// The full circle of plans and free drawings, given by its centre and a point on it, drawn in a colour, a pen width
// and a line type.
#pragma once

#include <cstdint>

#include "drafting/StyledObject.h"

// Node point 0 is the centre, node point 1 a point on the circle.
class CCircle : public CStyledObject {
 public:
  // Kind 10 with the drafting defaults, both points at (0, 0) and radius 0.
  explicit CCircle(CDrawingWndModel* window);

  // The class in the factories: its binary reader (null when the record is cut short), its GPD reader and its maker.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static void Register(bool on);

  // The base keys, RADIUS, LINETYPE and THICKNESS (the pen width) of the current block; a key that is absent leaves
  // its field as it was. The base thickness stays as constructed.
  bool ReadKeys(const CGpdFile& stream);

  void Draw() override;
  void DrawPreview() override;
  // Markers at the four quadrant points, never at the centre.
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void FollowNodes() override;
  bool SnapNearestPoint(Point2D& point, bool recordNode) override;
  void UpdatePoints() override;
  // The radius; a circle has no angles.
  void SetArcValues(double radius, double startAngle, double endAngle) override;
  bool GetCircle(CircleRecord& circle) const override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  double m_radius = 0;
};
