// The rebar shape: one bent reinforcing bar of a detail drawing, a polyline kept in polar form (an anchor point, then
// a length and a direction per segment) with its length texts, total length, diameter text and position label.
#pragma once

#include <cstdint>
#include <vector>

#include "model/DrawObject.h"

inline constexpr int32_t REBAR_TEXT_SIZE = 20;   // 19 characters and the NUL
inline constexpr int32_t REBAR_FACE_SIZE = 32;   // 31 characters and the NUL
inline constexpr int32_t REBAR_LABEL_SIZE = 52;  // 51 characters and the NUL
// Bytes of one text record in a file.
inline constexpr int32_t REBAR_TEXT_RECORD_BYTES = 120;

// One text of a shape, placed by a segment and a fraction along it; angles are relative to the shape's plan angle.
struct RebarTextRecord {
  char text[REBAR_TEXT_SIZE];
  char face[REBAR_FACE_SIZE];
  int32_t segment;  // 1-based
  double angle;     // degrees
  double fraction;  // 0 the segment's start, 1 its end
  double x, y;      // the anchor, recomputed from the segment
  int32_t horizontalAlign;
  int32_t verticalAlign;
  double across;  // offset across the text direction (above a baseline text, below a top-aligned one)
  double xShift;  // added to x when drawn, not turned
  int32_t color;
};

class CRebarShape : public CDrawObject {
 public:
  // A shape of `pointCount` points at the origin with the defaults: colour 5, text height 0.1, label radius 0.3,
  // label off, plan angle 0, no lengths, no angles, no texts. The caller gives it a handle.
  CRebarShape(CDrawingWndModel* window, int32_t pointCount);
  ~CRebarShape() override;

  // The binary reader of kind 34: the base record and the shape's body; null (the stream's read failure set) when
  // the body is cut short or holds a count the rest of the file cannot hold. Over-long texts are cut.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static void Register(bool on);

  // Geometry

  // Copies one length a segment (metres) and rebuilds the points when the angles are there.
  void SetSegmentLengths(const double* lengths);
  // Copies one direction a segment (degrees, relative to the plan angle) and rebuilds the points when the lengths
  // are there.
  void SetSegmentAngles(const double* angles);
  bool HasLengths() const { return !m_lengths.empty(); }
  bool HasAngles() const { return !m_angles.empty(); }
  double GetSegmentLength(int32_t i) const { return m_lengths[static_cast<size_t>(i)]; }
  double GetSegmentAngle(int32_t i) const { return m_angles[static_cast<size_t>(i)]; }
  int32_t GetSegmentCount() const { return m_pointCount > 0 ? m_pointCount - 1 : 0; }
  // The point that stays where it is when the points are rebuilt.
  void SetAnchorIndex(int32_t index) { m_anchorIndex = index; }
  int32_t GetAnchorIndex() const { return m_anchorIndex; }

  // Texts

  // Appends a text on the 1-based segment; a null text is the segment's length in whole centimetres. The text is
  // cut to 19 characters, the face name to 31. The anchor is placed at once.
  void AddSegmentText(LPCSTR text, LPCSTR face, int32_t segment, double fraction, int32_t horizontalAlign,
                      int32_t verticalAlign, int32_t color, double angle, double across, double xShift);
  int32_t GetTextCount() const { return static_cast<int32_t>(m_texts.size()); }
  const RebarTextRecord& GetText(int32_t i) const { return m_texts[static_cast<size_t>(i)]; }

  // Virtual operations

  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void Rotate(double degrees, const Point2D& centre) override;
  void Erase() override;
  // Places every text anchor and the label point anew along their segments.
  void UpdateFromLinks() override;
  // Rebuilds every point from the anchor point, the lengths and the angles.
  void UpdatePoints() override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  // Data

  double m_textHeight = 0.1;
  char m_labelText[REBAR_LABEL_SIZE] = {};
  int32_t m_labelSegment = 0;  // 1-based
  double m_labelAngle = 0;     // of the text and of its offset direction, relative to the plan angle
  double m_labelFraction = 0;
  Point2D m_labelPoint = {0, 0};  // recomputed
  int32_t m_labelReserve1 = 0;    // stored and copied only
  int32_t m_labelReserve2 = 0;
  double m_labelOffset = 0;  // from the label point to the circle's centre
  double m_labelReserve3 = 0;
  int32_t m_labelColor = 0;
  BYTE m_labelOn = 0;
  double m_labelRadius = 0.3;
  Point2D m_circleCentre = {0, 0};  // where the last draw put the circle; never stored

 private:
  // Where a text on the segment at the fraction sits; false (nothing placed) for a segment the shape has not.
  bool PointOnSegment(int32_t segment, double fraction, Point2D& point);
  double LengthOfSegment(int32_t segment) const;
  // Both arrays set, one entry a segment (a shape whose points were added or taken away since has none).
  bool HasPolarForm() const;
  bool ReadBody(CBinaryFile& stream);

  int32_t m_anchorIndex = 0;
  std::vector<double> m_lengths;  // empty until set
  std::vector<double> m_angles;   // empty until set
  std::vector<RebarTextRecord> m_texts;
};

// The text of a length in whole centimetres, halves rounded away from zero ("123" for 1.234, "-1" for -0.005).
void FormatRebarLength(double metres, char (&text)[REBAR_TEXT_SIZE]);
// A length in whole centimetres, halves rounded away from zero, as the drawings' texts show it: one no drawing has
// (a member as long as a file's positions reach) is held at the integers' ends rather than wrapped round.
int32_t RoundedCentimetres(double metres);
