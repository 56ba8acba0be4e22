// The circular arc through three points of plans and free drawings, drawn in a colour, a pen width and a line type.
#pragma once

#include <cstdint>

#include "drafting/StyledObject.h"

// Node points 0 and 1 are the two ends, 2 a point of the arc between them, 3 the centre (computed, no node).
class CArc : public CStyledObject {
 public:
  // Kind 9 with the drafting defaults, all points at (0, 0), radius and angles 0.
  explicit CArc(CDrawingWndModel* window);

  // The class in the factories: its binary reader (null when the record is cut short), its GPD reader and its maker.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static void Register(bool on);

  // The base keys, RADIUS, STARTANGLE, ENDANGLE, LINETYPE and THICKNESS (the pen width) of the current block; a key
  // that is absent leaves its field as it was. The base thickness stays as constructed.
  bool ReadKeys(const CGpdFile& stream);
  // Centre, radius and angles anew from node points 0, 1 and 2; nothing changes when two of them coincide or the
  // three lie on one line.
  void UpdateFromPoints() override;

  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void FollowNodes() override;
  bool SnapMidPoint(Point2D& point, bool recordNode) override;
  bool SnapEndPoint(Point2D& point, bool recordNode) override;
  bool SnapNearestPoint(Point2D& point, bool recordNode) override;
  // The four points about the centre, then the angles turned with them (left as they come, not brought into range).
  void Rotate(double degrees, const Point2D& centre) override;
  void UpdatePoints() override;
  void SetArcValues(double radius, double startAngle, double endAngle) override;
  bool GetArc(ArcRecord& arc) const override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  double m_radius = 0;
  double m_startAngle = 0;  // degrees, counterclockwise from +x; the arc runs counterclockwise to the end angle
  double m_endAngle = 0;
};
