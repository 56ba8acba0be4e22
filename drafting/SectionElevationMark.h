// The height mark of section and elevation drawings: a triangle on a height line with the height of its point.
#pragma once

#include <cstdint>

#include "model/DrawObject.h"

class CBinaryFile;
class CGpdFile;

// The most digits kept after the decimal separator; the dialog offers no more, and a file is held to it.
inline constexpr int32_t SECTION_MARK_MAX_DECIMALS = 20;
// Room for any "%f" of a sane height; a larger one is cut to it.
inline constexpr int32_t SECTION_MARK_TEXT_SIZE = 64;

// Which of the derived points is which.
enum SectionMarkPoint : int32_t {
  SECTION_MARK_APEX = 0,
  SECTION_MARK_LEFT,
  SECTION_MARK_RIGHT,
  SECTION_MARK_BASELINE_START,
  SECTION_MARK_BASELINE_END,
  SECTION_MARK_TOP_END,
  SECTION_MARK_TOP_START,
  SECTION_MARK_LEADER_END,
  SECTION_MARK_LINE_START,  // the far end of the height line, past the offsets
  SECTION_MARK_LINE_END,    // at the point
  SECTION_MARK_POINT_COUNT
};

class CSectionElevationMark : public CDrawObject {
 public:
  // Kind 23 with the defaults of the settings, one point, placement mode 0 and no text.
  explicit CSectionElevationMark(CDrawingWndModel* window);

  // The class in the factories: its binary reader (null when the record is cut short) and its maker. Section
  // elevation marks have no GPD block.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static void Register(bool on);

  // Works out the value text and every derived point from the point and the fields; draws the triangle, the
  // leaders and the height line when asked.
  void BuildSymbol(bool draw);
  // The value text at its place, horizontal.
  void DrawText();
  // The left end of the text's baseline, the text offset added.
  Point2D TextPosition() const;

  LPCSTR GetText() const { return m_text; }
  const Point2D& GetDerivedPoint(int32_t which) const { return m_derived[which]; }

  // Virtual operations

  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  // Drawn with the base, text, line and symbol colours the window's background.
  void Erase() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  // Data, in the order of the class's own fields (s = size factor x size unit, d = direction sign)

  double m_textHeight = 0.2;
  int32_t m_textColor = 5;
  int32_t m_lineColor = 5;    // the height line and the leaders
  int32_t m_symbolColor = 5;  // the triangle, outline and fill
  int32_t m_type = 5;         // 1 to 5: where the text goes and which leader is drawn
  int32_t m_sizeFactor = 1;
  int32_t m_direction = 1;  // 1 the triangle above the height line, 2 below
  int32_t m_fill = 1;       // 1 outline only, 2 filled
  double m_sizeUnit = 0.4;
  double m_firstOffset = 2.0;   // where placement modes 1 and 2 put the symbol
  double m_secondOffset = 0.2;  // and mode 2 further on
  LOGFONT m_font;
  int32_t m_directionSign = 1;
  Point2D m_reservedPoints[2] = {{0, 0}, {0, 0}};  // kept as read
  int32_t m_placementMode = 0;                     // 0 the symbol at the point, 1 and 2 beyond the offsets
  double m_symbolX = 0;
  double m_level = 0;
  char m_text[SECTION_MARK_TEXT_SIZE] = {};
  Point2D m_derived[SECTION_MARK_POINT_COUNT] = {};
  int32_t m_decimals = 2;
  double m_textOffsetX = 0.1;
  double m_textOffsetY = 0.1;
  double m_textWidth = 0;  // measured by BuildSymbol; never stored

 private:
  void MakeText();
};
