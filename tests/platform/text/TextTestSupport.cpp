// Helpers of the text tests: logical fonts, and glyphs measured and rendered by FreeType directly.
#include "tests/platform/text/TextTestSupport.h"

#include <cstring>

#include "platform/graphics/FontLibrary.h"

// Builds the logical fonts that the text tests ask for and supplies reference widths to compare
// with. The widths come from a FreeType library and face opened for the one call, apart from the
// platform's own font objects. A result of -1 means that the library or the font file could not be
// opened, while an empty text gives 0.
LOGFONTA MakeLogFont(const char* face, LONG height, LONG escapement) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = height;
  lf.lfEscapement = escapement;
  lf.lfOrientation = escapement;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = std::strcmp(face, "Symbol") == 0 ? SYMBOL_CHARSET : TURKISH_CHARSET;
  // At most LF_FACESIZE - 1 characters are copied, so the zero left by memset always ends the
  // name.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

std::string FileNameOf(const CFontFile& file) {
  const std::string& path = file.Path();
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

FT_Face FaceOf(CFontRealization& font) { return font.File().Face(); }

int FreeTypeAdvanceSum(const char* fileName, int ppem, const char32_t* chars, int count) {
  std::string path = std::string("/usr/share/fonts/truetype/") +
                     (std::strncmp(fileName, "DejaVu", 6) == 0 ? "dejavu/" : "liberation/") + fileName;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return -1;
  FT_Face face = nullptr;
  int sum = -1;
  if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
    FT_Set_Pixel_Sizes(face, 0, ppem);
    sum = 0;
    for (int i = 0; i < count; ++i) {
      FT_Load_Glyph(face, FT_Get_Char_Index(face, chars[i]), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO);
      // Advances are in 1/64 pixel and are rounded one glyph at a time: 620 gives (620 + 32) >> 6
      // = 10.
      sum += static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return sum;
}
