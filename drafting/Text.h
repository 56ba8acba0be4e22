// The text object of plans and drawings: lines of text at a point, in a font, a letter height, a line spacing and a
// colour along the plan angle, with the editing state the typing command draws it through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/DrawObject.h"
#include "model/TextItem.h"

class CBinaryFile;
class CGpdFile;

// The line break inside a text's characters, and the character that stands for it in a GPD value, which may hold
// no line break of its own.
inline constexpr char TEXT_LINE_BREAK = '\r';
inline constexpr char TEXT_GPD_LINE_BREAK = '\x05';

class CText : public CDrawObject {
 public:
  // Kind 3 with the drafting defaults (font, height, line spacing, colour); both points at (0, 0) and no text. A
  // text stands on no node, so it keeps no node identifiers (a window read back would drop them anyway).
  explicit CText(CDrawingWndModel* window);

  // The class in the factories: its binary reader (null when the record is cut short), its GPD reader and its maker.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  // Registers the three with the kind's factories, or takes them out again.
  static void Register(bool on);

  // The base keys and the TEXT keys of the current block; absent keys keep the values the text has.
  bool ReadKeys(const CGpdFile& stream);

  // The characters, and the last line index counted from their line breaks.
  void SetText(LPCSTR text);
  LPCSTR GetText() const { return m_text.c_str(); }
  // The corners of the box around all lines: top left, the left end of the last baseline, the right end of the last
  // baseline, top right.
  void GetBoxCorners(Point2D corners[4]) const;
  // Where line i starts: node point 0 moved down across the angle by i line steps (height + spacing).
  Point2D GetLineOrigin(int32_t i) const;

  // Virtual operations

  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  // Both points about the centre, and the plan angle turned with them, kept in [0, 360).
  void Rotate(double degrees, const Point2D& centre) override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  // From node point 0 to node point 1.
  bool GetSegment(Segment2D& segment) const override;
  void SetTextValues(const TextItem& item) override;
  // The first line as the devices draw it (the characters are the text's own, the length that of the first line),
  // in the text's font, height, angle and colour at node point 0.
  bool GetTextItem(TextItem& item) const override;
  void SetTextHeight(double height) override { m_height = height; }
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  // A line of the text: where its characters start in the text and how many there are.
  struct LineSpan {
    size_t start;
    size_t length;
  };
  // The lines from the first to the last line index, never any beyond the end of the characters whatever the index
  // says; always at least the first.
  std::vector<LineSpan> FindLines() const;

  LOGFONT m_font;
  std::string m_text;  // lines separated by TEXT_LINE_BREAK
  // Editing state: the next Draw first erases the last line as it was last drawn.
  BYTE m_eraseLastLine = 0;
  int32_t m_lastLine = 0;  // number of lines - 1
  double m_height = 0.5;
  // Editing state: a cursor "_" follows the end of the last line.
  BYTE m_cursorOn = 0;
  // Editing state: every line and the cursor are drawn in the background colour.
  BYTE m_eraseAll = 0;
  // The last character of the last line as last drawn, which the erasing draws again; never stored.
  char m_lastChar = 0;
  Point2D m_cursorPosition = {0, 0};  // where the cursor was last drawn
  double m_lineSpacing = 0.2;         // gap between lines: their baselines are height + spacing apart

 private:
  // A text item of the text's font, height and angle at the point, with the characters given.
  TextItem MakeItem(const Point2D& at, const char* characters, int32_t length, int32_t color) const;
  // After a read: at least the two node points the class works with.
  void KeepShape();
};
