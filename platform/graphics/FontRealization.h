// A logical font realised at a device size: its metrics, the glyph of each byte, advances, rendered glyphs and
// outlines.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_BITMAP_H

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/graphics/FontLibrary.h"

// A glyph rendered without anti-aliasing: one byte a pixel (0 or 1), `left` and `top` relative to the pixel whose
// top-left corner is the glyph's origin on the baseline (y grows downward).
struct GlyphBits {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  bool At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] != 0; }
};

// The cosine and sine of a text angle, exact at the quarter turns so that upright and vertical texts land on whole
// pixels.
void TurnOf(double angle, double* c, double* s);

class CFontRealization {
 public:
  // The realisation of a logical font whose height and width are already in device pixels (sign as in the
  // LOGFONT); shared with every other user of the same font and size. Null when no face can be opened.
  static std::shared_ptr<CFontRealization> For(const LOGFONTA& logFont);
  // Forgets the shared realisations (tests reset the platform between cases).
  static void ResetCache();

  ~CFontRealization();
  CFontRealization(const CFontRealization&) = delete;
  CFontRealization& operator=(const CFontRealization&) = delete;

  const LOGFONTA& LogFont() const { return m_logFont; }
  const TEXTMETRICA& Metrics() const { return m_metrics; }
  const std::string& FaceName() const { return m_choice.faceName; }
  const CFontFile& File() const { return *m_choice.file; }
  int EmPixels() const { return m_ppem; }
  bool IsSymbol() const { return m_choice.symbol; }
  // Whether the realisation slants or thickens the face's outlines itself.
  bool IsSynthesised() const { return m_choice.syntheticBold || m_choice.syntheticItalic; }
  // Escapement in radians, counter-clockwise.
  double Angle() const;

  // Underline and strike-out bars: offset below the baseline (negative above) and thickness, in pixels.
  int UnderlineOffset() const { return m_underlineOffset; }
  int UnderlineThickness() const { return m_underlineThickness; }
  int StrikeOutOffset() const { return m_strikeOffset; }
  int StrikeOutThickness() const { return m_strikeThickness; }

  // The Unicode character a byte shows in this font, and its glyph (0, the missing-glyph box, when the face has none).
  char32_t CharOf(BYTE byte) const;
  FT_UInt GlyphOf(BYTE byte) const;
  // The advance of a byte in whole pixels, as the hinted glyph gives it.
  int Advance(BYTE byte);
  int GlyphAdvance(FT_UInt glyph);
  // The box a byte's glyph covers drawn from its unhinted outline, as a printer draws it: 26.6 pixels from the
  // origin, y upward; all zero for a glyph that draws nothing. False when the outline cannot be had.
  bool InkOf(BYTE byte, FT_BBox* box);

  // Loads a glyph's outline into the face's slot: hinted (unless `unhinted`), with the font's italic slant and
  // emboldening, then transformed by `matrix` (16.16, may be null) and moved by `delta` (26.6, may be null). The
  // outline stays valid until the next load. False when the glyph cannot be loaded.
  bool LoadOutline(FT_UInt glyph, const FT_Matrix* matrix, const FT_Vector* delta, bool unhinted, FT_Outline** outline);

  // Renders a glyph turned by `angle` (radians, counter-clockwise) with its origin at the sub-pixel offset (fx, fy)
  // (each in [0, 1), y downward) from the top-left corner of a device pixel. `clip` (whole pixels, outline space:
  // y upward from the origin's pixel corner; may be null) bounds the part rendered.
  bool Render(FT_UInt glyph, double angle, double fx, double fy, GlyphBits* bits, const FT_BBox* clip = nullptr);
  // Renders the outline last loaded into bits.
  bool RenderLoaded(GlyphBits* bits, const FT_BBox* clip = nullptr);

 private:
  CFontRealization(const LOGFONTA& logFont, FontFaceChoice choice);
  bool Realise();
  bool Activate();

  LOGFONTA m_logFont;
  FontFaceChoice m_choice;
  FT_Size m_size = nullptr;
  int m_ppem = 0;
  int m_xppem = 0;
  TEXTMETRICA m_metrics = {};
  int m_underlineOffset = 0;
  int m_underlineThickness = 1;
  int m_strikeOffset = 0;
  int m_strikeThickness = 1;
  std::array<int, 256> m_advances;
  std::array<FT_UInt, 256> m_glyphs;
  std::array<FT_BBox, 256> m_ink{};
  std::array<int8_t, 256> m_inkKnown{};  // 0 not yet asked, 1 known, -1 no outline
  // Upright glyphs at whole-pixel origins, the common case of every label and caption, rendered once.
  std::unordered_map<FT_UInt, GlyphBits> m_uprightGlyphs;
};
