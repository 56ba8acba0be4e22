// The leader label: a two-segment line from a marked point through an elbow to an end point, a mark at the marked
// point and a one-line note beside the end.
#pragma once

#include <cstdint>
#include <string>

#include "model/DrawObject.h"

class CBinaryFile;
class CGpdFile;

// End marks at the marked point.
inline constexpr int32_t LABEL_END_CROSS = 1;
inline constexpr int32_t LABEL_END_OPEN_ARROW = 2;
inline constexpr int32_t LABEL_END_FILLED_ARROW = 3;
inline constexpr int32_t LABEL_END_CLOSED_ARROW = 4;

// The note stands this far beyond the end point, on the side the last segment runs to.
inline constexpr double LABEL_TEXT_GAP = 0.15;

class CLabel : public CDrawObject {
 public:
  // Kind 31 with the label defaults, three points at (0, 0) and no text.
  explicit CLabel(CDrawingWndModel* window);

  // The class in the factories: its binary reader (null when the record is cut short) and its maker. Labels have
  // no GPD block.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static void Register(bool on);

  void SetText(LPCSTR text) { m_text = text ? text : ""; }
  LPCSTR GetText() const { return m_text.c_str(); }
  // The corners of the end mark's strokes for the end type, turned along the plan angle about node point 0; the
  // count of points (0 for a type that draws none). A cross gives its two strokes, an arrowhead its tip and barbs.
  int32_t GetMarkPoints(Point2D points[4]) const;

  // Virtual operations

  void Draw() override;
  // The two segments of the leader.
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  // The plan angle follows the first segment.
  void FollowNodes() override;
  // Drawn with both colours the window's background.
  void Erase() override;
  void Connect() override { UpdatePoints(); }
  void ConnectNodes() override { UpdatePoints(); }
  void ConnectPointNodes() override { UpdatePoints(); }
  void StoreDefaults() override;
  void LoadDefaults() override;
  // The note's width measured again and the plan angle set from the first segment.
  void UpdatePoints() override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  LOGFONT m_font;
  double m_textHeight = 0.35;
  std::string m_text;
  int32_t m_textColor = 5;
  int32_t m_lineColor = 5;  // the leader and the mark, pen and brush
  double m_textWidth = 0;   // measured from the text, font and height; never stored
  int32_t m_endType = LABEL_END_CLOSED_ARROW;
  double m_markLength = 0.4;      // arm of the cross, length of an arrowhead along the leader
  double m_markHalfWidth = 0.15;  // half the width of an arrowhead

 private:
  Point2D NodePoint(int32_t i) const { return Point2D{m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)]}; }
  void MeasureText();
  // After a read: at least the three points the class draws with.
  void KeepShape();
};
