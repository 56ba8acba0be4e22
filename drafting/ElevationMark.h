// The level mark of a storey plan: a symbol at a point with the level of what lies there written beside it.
#pragma once

#include <cstdint>
#include <string>

#include "model/DrawObject.h"

class CBinaryFile;
class CGpdFile;

// Symbol types 1 to 5: circle and cross with a leader under the text; the same with two quarters filled; filled
// quarters with the text beside the circle; filled quarters with the text above right; a cross with a slanted leader.
inline constexpr int32_t ELEVATION_MARK_TYPE_FIRST = 1;
inline constexpr int32_t ELEVATION_MARK_TYPE_LAST = 5;

class CElevationMark : public CDrawObject {
 public:
  // Kind 24 with the defaults of the settings, one point and one node slot.
  explicit CElevationMark(CDrawingWndModel* window);

  // The class in the factories: its binary reader (null when the record is cut short) and its maker. Elevation
  // marks have no GPD block.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static void Register(bool on);

  // The text of a level with two decimals: signed, "+" above zero and "±" at zero; unsigned, the magnitude.
  static std::string FormatLevel(double level, bool withSign);
  std::string GetValueText() const { return FormatLevel(m_level, m_signed != 0); }
  Point2D GetPoint() const { return Point2D{m_x[0], m_y[0]}; }

  // Virtual operations

  void Detach() override;
  // Nothing when the mark belongs to the other working mode.
  void Draw() override;
  // The circle and the cross.
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  // The point follows its node, kept at the node offset from it.
  void FollowNodes() override;
  // Drawn with the text and symbol colours the window's background.
  void Erase() override;
  // The level read anew from the plan at the point.
  void UpdateFromLinks() override;
  void Connect() override { ConnectPointNodes(); }
  void ConnectNodes() override { ConnectPointNodes(); }
  // Attached to the node at the point, made when there is none.
  void ConnectPointNodes() override;
  void ReconnectNodes() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  // Data, in the order of the class's own record

  double m_level = 0;  // computed at every drawing, never stored
  LOGFONT m_font;
  double m_textHeight = 0.2;
  int32_t m_symbolType = 1;
  BYTE m_boxed = 0;
  BYTE m_signed = 1;
  double m_symbolRadius = 0.1;
  int32_t m_textColor = 235;
  int32_t m_symbolColor = 1;  // the symbol, its leader, the frame and the filled quarters
  double m_textWidth = 0;     // of the text last drawn
  double m_nodeOffsetX = 0;   // the point stands this far from its node
  double m_nodeOffsetY = 0;
  int32_t m_workingMode = 0;  // the mark is drawn only in this working mode of the project
  double m_textOffsetX = 0;   // moves the text and its frame in the symbol's frame
  double m_textOffsetY = 0;

 private:
  // The symbol: circle, cross, leaders and filled quarters by the type, measuring the text's width first.
  void DrawSymbol(const std::string& text);
  // A line given in the symbol's frame (origin at the point, x along the plan angle), moved by the text offset
  // first when asked.
  void DrawLocalLine(double x1, double y1, double x2, double y2, bool withTextOffset);
  // The quarter from the plan angle + `from` degrees, a quarter turn on, filled in device pixels.
  void FillQuarter(double from);
  // Where the text's baseline starts in the symbol's frame, before the text offset.
  Point2D TextAnchor() const;
  void DrawFrame();
  Point2D ToWorld(double x, double y) const;
};
