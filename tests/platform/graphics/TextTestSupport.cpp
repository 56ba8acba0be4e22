// Helpers of the text tests: logical fonts, and glyphs measured and rendered by FreeType directly.
#include "tests/platform/graphics/TextTestSupport.h"

#include <cstring>

#include "platform/graphics/FontLibrary.h"

// Builds the logical fonts, keeps a canvas's GDI objects in order, and produces reference
// measurements and pixels by running FreeType without the drawing code under test. Ink and
// FreeTypeGlyphPixels return the same kind of coordinate set, so a test can compare them directly.
// Each FreeType helper opens and closes its own library and face, sharing nothing between calls.
LOGFONTA MakeLogFont(const char* face, LONG height, LONG escapement) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = height;
  lf.lfEscapement = escapement;
  lf.lfOrientation = escapement;
  lf.lfWeight = FW_NORMAL;
  // The comparison is exact, so "symbol" in lower case would get the Turkish set.
  lf.lfCharSet = std::strcmp(face, "Symbol") == 0 ? SYMBOL_CHARSET : TURKISH_CHARSET;
  // At most LF_FACESIZE - 1 characters are copied, so the last byte stays zero from the memset and
  // ends the name.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

std::string FileNameOf(const CFontFile& file) {
  const std::string& path = file.Path();
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

FT_Face FaceOf(CFontRealization& font) { return font.File().Face(); }

// Returns -1 if FreeType or the font file cannot be opened.
int FreeTypeAdvanceSum(const char* fileName, int ppem, const char32_t* chars, int count) {
  // Appended: g++ 12 at -O3 takes the concatenation of literals for a copy beyond the string.
  std::string path = "/usr/share/fonts/truetype/";
  path += std::strncmp(fileName, "DejaVu", 6) == 0 ? "dejavu/" : "liberation/";
  path += fileName;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return -1;
  FT_Face face = nullptr;
  int sum = -1;
  if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
    FT_Set_Pixel_Sizes(face, 0, ppem);
    sum = 0;
    for (int i = 0; i < count; ++i) {
      FT_Load_Glyph(face, FT_Get_Char_Index(face, chars[i]), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO);
      // Advances are in 64ths of a pixel and each is rounded to the nearest whole pixel before
      // adding: 480, or 7.5 pixels, becomes 512 >> 6 = 8.
      sum += static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return sum;
}

#include <climits>

TextCanvas::TextCanvas(int width, int height) {
  dc = CreateCompatibleDC(nullptr);
  bitmap = CreateBitmapObject(width, height, 32);
  oldBitmap = SelectObject(dc, bitmap);
  // Must follow SelectObject, because surface() reaches the bitmap through the DC.
  Clear();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
}

// Puts the original objects back first, since GDI objects should not be deleted while selected
// into a DC.
TextCanvas::~TextCanvas() {
  if (font != nullptr) {
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

void TextCanvas::UseFont(const LOGFONTA& logFont) {
  HFONT created = CreateFontIndirectA(&logFont);
  HGDIOBJ previous = SelectObject(dc, created);
  if (font != nullptr) {
    DeleteObject(font);
  } else {
    // Only the first call sees the DC's original font; later ones get back a font this canvas
    // made, already deleted above.
    oldFont = previous;
  }
  font = created;
}

void TextCanvas::Clear() { surface().Fill(0x00FFFFFFu); }

std::set<std::pair<int, int>> TextCanvas::Ink() {
  std::set<std::pair<int, int>> ink;
  for (int y = 0; y < surface().Height(); ++y) {
    for (int x = 0; x < surface().Width(); ++x) {
      if (Lit(x, y)) ink.insert({x, y});
    }
  }
  return ink;
}

RECT TextCanvas::InkBox() {
  // Starts inside out so the first pixel sets all four sides: a lone pixel (4, 7) gives {4, 7, 5,
  // 8}. With no ink it stays inverted and is replaced by zeros.
  RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (auto [x, y] : Ink()) {
    box.left = std::min<LONG>(box.left, x);
    box.top = std::min<LONG>(box.top, y);
    box.right = std::max<LONG>(box.right, x + 1);
    box.bottom = std::max<LONG>(box.bottom, y + 1);
  }
  if (box.left > box.right) box = RECT{0, 0, 0, 0};
  return box;
}

std::set<std::pair<int, int>> FreeTypeGlyphPixels(const char* fileName, int ppem, char32_t ch, int x, int baseline) {
  std::set<std::pair<int, int>> pixels;
  // Appended: g++ 12 at -O3 takes the concatenation of literals for a copy beyond the string.
  std::string path = "/usr/share/fonts/truetype/";
  path += std::strncmp(fileName, "DejaVu", 6) == 0 ? "dejavu/" : "liberation/";
  path += fileName;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return pixels;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
    FT_Set_Pixel_Sizes(face, 0, ppem);
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, ch), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0) {
      const FT_Bitmap& bitmap = face->glyph->bitmap;
      for (unsigned row = 0; row < bitmap.rows; ++row) {
        for (unsigned col = 0; col < bitmap.width; ++col) {
          // Rows are pitch bytes apart and the highest bit is leftmost: column 10 is byte 1, mask
          // 0x20.
          if (bitmap.buffer[row * bitmap.pitch + col / 8] & (0x80 >> (col % 8))) {
            // bitmap_top counts upward from the baseline, so it is subtracted: baseline 60 and top
            // 29 put the first row at 31.
            pixels.insert({x + face->glyph->bitmap_left + static_cast<int>(col),
                           baseline - face->glyph->bitmap_top + static_cast<int>(row)});
          }
        }
      }
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return pixels;
}
