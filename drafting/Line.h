// The straight line of plans and free drawings: two node points drawn in a colour, a pen width and a line type.
#pragma once

#include <cstdint>

#include "drafting/StyledObject.h"

class CLine : public CStyledObject {
 public:
  // Kind 8 with the drafting defaults, both points at (0, 0).
  explicit CLine(CDrawingWndModel* window);

  // The class in the factories: its binary reader (null when the record is cut short), its GPD reader and its maker.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  // Registers the three with the kind's factories, or takes them out again.
  static void Register(bool on);

  // The base keys, LINETYPE and LINETHICKNESS of the current block.
  bool ReadKeys(const CGpdFile& stream);

  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void FollowNodes() override;
  bool SnapMidPoint(Point2D& point, bool recordNode) override;
  bool SnapEndPoint(Point2D& point, bool recordNode) override;
  bool SnapNearestPoint(Point2D& point, bool recordNode) override;
  void UpdatePoints() override;
  bool GetSegment(Segment2D& segment) const override;
  bool GetLineEquation(Line2D& line) const override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;
};
