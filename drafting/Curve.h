// Smooth curves of plans: Bezier and degree-2 B-spline curves, open or closed, through the points the user clicked,
// drawn as a polyline of samples in a colour, a pen width and a line type that runs on across the sample joints.
#pragma once

#include <cstdint>
#include <vector>

#include "drafting/StyledObject.h"

// Subtypes, the CURVE command's words.
inline constexpr int32_t CURVE_BEZIER = 100;
inline constexpr int32_t CURVE_NURBS = 101;
inline constexpr int32_t CURVE_CLOSED_BEZIER = 102;
inline constexpr int32_t CURVE_CLOSED_NURBS = 103;

// Samples per span of the control list.
inline constexpr int32_t CURVE_SAMPLES_PER_SPAN = 10;
// Most points a B-spline curve takes, a closed one's closing point included.
inline constexpr int32_t CURVE_MAX_SPLINE_POINTS = 24;

class CCurve : public CStyledObject {
 public:
  // A curve of the subtype with two points at (0, 0), no samples and the drafting defaults.
  CCurve(CDrawingWndModel* window, int32_t subtype);

  // The class in the factories: its binary reader (null when the record is cut short or names no subtype) and its
  // maker (an open Bezier curve; the CURVE command sets the subtype).
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static void Register(bool on);

  // The node at point i, found or created, kept as node identifier i and marked active for the running command.
  CNode* AttachNode(int32_t i);
  // True when (x, y) differs from the last but one point: a click repeating the last point ends the curve.
  bool IsNewPoint(double x, double y) const;
  // The samples for the subtype and the present points; none when the points are too few or too many.
  void ComputeSamples();

  int32_t GetSubtype() const override { return m_subtype; }
  const std::vector<Point2D>& GetSamples() const { return m_samples; }
  int32_t GetSampleCount() const { return m_sampleCount; }

  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void FollowNodes() override;
  // Node identifiers for every point, each tied to its node; then the samples again.
  void Connect() override;
  void UpdatePoints() override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  int32_t m_subtype;
  int32_t m_samplesPerSpan = CURVE_SAMPLES_PER_SPAN;

 private:
  void ComputeBezier(bool closed);
  void ComputeSpline(bool closed);

  std::vector<Point2D> m_samples;  // m_sampleCount of them once computed
  int32_t m_sampleCount = 0;
};

// Joins the points in the curve's window in the line type of that name, its dash pattern running on from one
// segment to the next; "NULL" draws nothing, an unknown name draws solid.
void DrawCurvePolyline(const CCurve& curve, const Point2D* points, int32_t count, LPCSTR lineTypeName);
