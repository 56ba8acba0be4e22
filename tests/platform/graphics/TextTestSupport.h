// Helpers of the text tests: logical fonts, and glyphs measured and rendered by FreeType directly.
#pragma once

#include <string>

#include "platform/graphics/FontRealization.h"

LOGFONTA MakeLogFont(const char* face, LONG height, LONG escapement = 0);

// The file name (no folder) of a face's font file.
std::string FileNameOf(const CFontFile& file);
FT_Face FaceOf(CFontRealization& font);

// The sum of the hinted advances of the characters, taken from the named installed font file at `ppem` pixels.
int FreeTypeAdvanceSum(const char* fileName, int ppem, const char32_t* chars, int count);

#include <set>
#include <utility>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/win32.h"

// A memory DC over a white colour bitmap, black text, transparent background; released at the end of the scope.
class TextCanvas {
 public:
  TextCanvas(int width, int height);
  ~TextCanvas();
  TextCanvas(const TextCanvas&) = delete;
  TextCanvas& operator=(const TextCanvas&) = delete;

  // Creates the font and selects it (the previous one is put back and the font deleted at the end).
  void UseFont(const LOGFONTA& logFont);
  Surface& surface() { return *LookupDC(dc)->surface; }
  COLORREF At(int x, int y) { return ColorFromPixel(surface().Pixel(x, y)); }
  bool Lit(int x, int y) { return surface().Pixel(x, y) != 0x00FFFFFFu; }
  // The pixels that are not white.
  std::set<std::pair<int, int>> Ink();
  // The smallest rectangle holding every non-white pixel (empty when none).
  RECT InkBox();
  void Clear();

  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  HFONT font = nullptr;
  HGDIOBJ oldFont = nullptr;
};

// The pixels FreeType itself turns on for one character of the named installed font at `ppem` pixels an em, hinted
// for monochrome, with the glyph's origin at the top-left corner of pixel (x, baseline).
std::set<std::pair<int, int>> FreeTypeGlyphPixels(const char* fileName, int ppem, char32_t ch, int x, int baseline);
