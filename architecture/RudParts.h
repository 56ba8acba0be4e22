// The eleven kinds of door and window definition parts: frames with panels, surfaces, sweeps, symbol lines, swing
// arcs, circles, bars, the opening outline, panel holes and value pairs.
#pragma once

#include <cstdint>

#include "architecture/RudPart.h"

class CContour;
struct Matrix4;

// Each kind has a constructor for a new part (its defaults) and one that reads the body from a stream (a failed read
// shows in the stream's HasReadFailed; the part then holds what was read and is deleted by the reader).

// Kind 1: a frame, its profile run along the flagged edges of its outline, and the panel that fills it.
class CRudFrame : public CRudPart {
 public:
  // Indices of the five lengths.
  enum { OPENING_ANGLE = 0, SHIFT_X = 1, SHIFT_Y = 2, SHIFT_Z = 3, PANEL_THICKNESS = 4, LENGTH_COUNT = 5 };
  // Panel types.
  enum { PANEL_OPAQUE = 0, PANEL_GLASS = 1, PANEL_NONE = 2 };

  explicit CRudFrame(CRudDefinition* definition);
  CRudFrame(CRudDefinition* definition, CBinaryFile& stream);
  ~CRudFrame() override;

  void Build() override;
  CRudPart* Clone(CRudDefinition* definition) const override;
  void Write(CBinaryFile& stream) const override;

  // From the frame's place to the definition frame at the built size: to the first point (unless left out), the
  // stretch, the swing about the hinge and the shift.
  void GetTransform(Matrix4& matrix, bool withoutOrigin) const;
  double GetPanelThickness() const { return m_lengths[PANEL_THICKNESS].Evaluate(); }
  // Replaces the outline and its edge flags (one per vertex, for the edge that starts there).
  void SetOutline(const Point2D* points, const BYTE* flags, int32_t count);

  int32_t m_panelType = PANEL_GLASS;
  CRudLength m_lengths[LENGTH_COUNT];
  BYTE m_reservedByte = 0;
  CRudProfile* m_profile = nullptr;
  BYTE m_depthScaled = 0;  // the stretch across the wall follows the depth
  Segment3D m_hingeAxis{};
  Point2D* m_outline = nullptr;  // (u, v) fractions of the frame's length and height; malloc'ed
  BYTE* m_edgeFlags = nullptr;   // malloc'ed, as many as outline points
  int32_t m_outlineCount = 0;

 private:
  void BuildPanel(const Matrix4& m, const Point2D* q, int32_t n);
  void BuildProfileFaces(const Matrix4& m, const Point2D* q, int32_t n);
};

// Kind 2: two values that no operation reads.
class CRudValuePair : public CRudPart {
 public:
  explicit CRudValuePair(CRudDefinition* definition);
  CRudValuePair(CRudDefinition* definition, CBinaryFile& stream);
  CRudPart* Clone(CRudDefinition* definition) const override;
  void Write(CBinaryFile& stream) const override;

  int32_t m_values[2] = {10, 2};
};

// Kind 3: a closed polyline of symbol lines, at the design co-ordinates.
class CRudPolyline : public CRudPart {
 public:
  explicit CRudPolyline(CRudDefinition* definition);
  CRudPolyline(CRudDefinition* definition, CBinaryFile& stream);
  void Build() override;
  CRudPart* Clone(CRudDefinition* definition) const override;
};

// Kind 4: a set of face contours, stretched with the definition or carried by a frame.
class CRudSurface : public CRudPart {
 public:
  enum { SCALE_Y_NONE = 0, SCALE_Y_BY_WIDTH = 1, SCALE_Y_BY_DEPTH = 2 };

  explicit CRudSurface(CRudDefinition* definition);
  CRudSurface(CRudDefinition* definition, CBinaryFile& stream);
  ~CRudSurface() override;
  void Build() override;
  CRudPart* Clone(CRudDefinition* definition) const override;
  void Write(CBinaryFile& stream) const override;
  // The surface owns the contour from now on.
  void AddSurfaceContour(CContour* contour);

  CContour** m_contours = nullptr;  // malloc'ed array of owned contours
  int32_t m_contourCount = 0;
  int32_t m_scaleMode = SCALE_Y_BY_DEPTH;
  BYTE m_section = 1;  // the contours show in sections
};

// Kind 5: a profile swept along the part's points.
class CRudSweep : public CRudPart {
 public:
  explicit CRudSweep(CRudDefinition* definition);
  CRudSweep(CRudDefinition* definition, CBinaryFile& stream);
  ~CRudSweep() override;
  void Build() override;
  CRudPart* Clone(CRudDefinition* definition) const override;
  void Write(CBinaryFile& stream) const override;

  CRudProfile* m_profile = nullptr;
};

// Kind 6: the outline of the hole the door or window needs in its wall; builds nothing.
class CRudOpening : public CRudPart {
 public:
  explicit CRudOpening(CRudDefinition* definition);
  CRudOpening(CRudDefinition* definition, CBinaryFile& stream);
  CRudPart* Clone(CRudDefinition* definition) const override;
};

// Kind 7: the swing arc of a leaf in the plan symbol, from its hinge (the first point or the second).
class CRudSwing : public CRudPart {
 public:
  explicit CRudSwing(CRudDefinition* definition);
  CRudSwing(CRudDefinition* definition, CBinaryFile& stream);
  void Build() override;
  CRudPart* Clone(CRudDefinition* definition) const override;
  void Write(CBinaryFile& stream) const override;

  BYTE m_hingeRight = 0;
  BYTE m_otherSide = 0;
  double m_openingAngle = 90;  // degrees
};

// Kind 8: one symbol line, stretched with the definition or carried by a frame's face.
class CRudLine : public CRudPart {
 public:
  explicit CRudLine(CRudDefinition* definition);
  CRudLine(CRudDefinition* definition, CBinaryFile& stream);
  void Build() override;
  CRudPart* Clone(CRudDefinition* definition) const override;
  void Write(CBinaryFile& stream) const override;

  BYTE m_front = 0;
  BYTE m_back = 0;
};

// Kind 9: a circle of symbol lines about the first point, never stretched.
class CRudCircle : public CRudPart {
 public:
  // More segments than this are drawn as this many: a circle needs no more, and a damaged count must not
  // exhaust memory.
  static constexpr int32_t MAX_SEGMENTS = 10000;

  explicit CRudCircle(CRudDefinition* definition);
  CRudCircle(CRudDefinition* definition, CBinaryFile& stream);
  void Build() override;
  CRudPart* Clone(CRudDefinition* definition) const override;
  void Write(CBinaryFile& stream) const override;

  double m_radius = 0.5;
  int32_t m_segmentCount = 50;
};

// Kind 10: a hole that frames listing it cut in their panels; builds nothing itself.
class CRudPanelHole : public CRudPart {
 public:
  explicit CRudPanelHole(CRudDefinition* definition);
  CRudPanelHole(CRudDefinition* definition, CBinaryFile& stream);
  ~CRudPanelHole() override;
  CRudPart* Clone(CRudDefinition* definition) const override;
  // Makes the panel polygon from the x and z of the points, drawn in a hair so that it cuts cleanly.
  void MakePolygon();

  Point2D* m_polygon = nullptr;  // malloc'ed, m_pointCount entries (x, z)
};

// Kind 11: a bar of rectangular section between two points in the x-z plane, mitred with the bars it meets.
class CRudBar : public CRudPart {
 public:
  explicit CRudBar(CRudDefinition* definition);
  CRudBar(CRudDefinition* definition, CBinaryFile& stream);
  void Build() override;
  CRudPart* Clone(CRudDefinition* definition) const override;
  void Write(CBinaryFile& stream) const override;

  double m_depth = 0;    // across the wall
  double m_width = 0;    // in the x-z plane
  double m_yOffset = 0;  // from the points' y to the bar's near face
  double m_leftPart = 0;

 private:
  // Cuts the left and right edges at one end against the neighbours met there; true when the end is mitred.
  bool MitreEnd(bool atStart, Point2D& left, Point2D& right) const;
};
