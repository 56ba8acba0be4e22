// A logical font realised at a device size: its metrics, the glyph of each byte, advances, rendered glyphs and
// outlines.
#include "platform/graphics/FontRealization.h"

#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <numbers>

#include "platform/graphics/SymbolEncoding.h"
#include "platform/system/CodePage.h"

namespace {

// Sizes beyond this many pixels an em are drawn at it; larger texts would only cost memory, never show more.
const int kMaxEmPixels = 4096;
// A zero height asks for the default size: a cell of 16 pixels, as the system's default font has.
const LONG kDefaultCellHeight = 16;
// Synthetic italic leans glyphs by about 12 degrees (tan = 0x366A / 0x10000).
const FT_Fixed kObliqueShear = 0x366A;
// Upright glyphs are kept rendered up to this size; larger ones are rendered clipped to what is visible.
const int kMaxCachedEmPixels = 200;
// How many realised fonts stay shared; the program creates and deletes a font for every text it draws.
const size_t kCacheSize = 32;

// Held at LONG's ends: a font asked for at an absurd size must not leave the integer range.
LONG Round(double value) {
  const double r = std::floor(value + 0.5);
  if (std::isnan(r)) return 0;
  if (r >= static_cast<double>(std::numeric_limits<LONG>::max())) return std::numeric_limits<LONG>::max();
  if (r <= static_cast<double>(std::numeric_limits<LONG>::min())) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(r);
}

int RoundFixed(FT_Pos value26_6) { return static_cast<int>((value26_6 + 32) >> 6); }

// The average character width as the older fonts state it and the system reports it: the advances of the lower-case
// letters and the space weighted by how often they occur in English text (per thousand). The Liberation faces
// state a plain average of all their glyphs instead; weighing their advances, which match Arial's, Times New
// Roman's and Courier New's, gives those faces' own figure. In font units; 0 when a letter is missing.
double WeightedAverageWidth(FT_Face face) {
  static const int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                   56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
  double sum = 0;
  for (int i = 0; i < 27; ++i) {
    FT_ULong ch = i < 26 ? 'a' + i : ' ';
    FT_UInt glyph = FT_Get_Char_Index(face, ch);
    FT_Fixed advance = 0;
    if (glyph == 0 || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    sum += static_cast<double>(advance) * kWeights[i];
  }
  return sum / 1000;
}

LOGFONTA NormalisedKey(const LOGFONTA& logFont) {
  LOGFONTA key = logFont;
  size_t length = strnlen(key.lfFaceName, LF_FACESIZE);
  std::memset(key.lfFaceName + length, 0, LF_FACESIZE - length);
  if (length == LF_FACESIZE) key.lfFaceName[LF_FACESIZE - 1] = 0;
  return key;
}

std::list<std::shared_ptr<CFontRealization>>& Cache() {
  static std::list<std::shared_ptr<CFontRealization>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<CFontRealization> CFontRealization::For(const LOGFONTA& logFont) {
  LOGFONTA key = NormalisedKey(logFont);
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (std::memcmp(&(*it)->m_logFont, &key, sizeof key) == 0) {
      std::shared_ptr<CFontRealization> found = *it;
      cache.erase(it);
      cache.push_front(found);
      return found;
    }
  }
  FontFaceChoice choice = CFontLibrary::Instance().Choose(key);
  if (!choice.file) return nullptr;
  std::shared_ptr<CFontRealization> realisation(new CFontRealization(key, std::move(choice)));
  if (!realisation->Realise()) return nullptr;
  cache.push_front(realisation);
  if (cache.size() > kCacheSize) cache.pop_back();
  return realisation;
}

void CFontRealization::ResetCache() { Cache().clear(); }

CFontRealization::CFontRealization(const LOGFONTA& logFont, FontFaceChoice choice)
    : m_logFont(logFont), m_choice(std::move(choice)) {
  m_advances.fill(-1);
  m_glyphs.fill(0);
}

CFontRealization::~CFontRealization() {
  if (m_size != nullptr) FT_Done_Size(m_size);
}

void TurnOf(double angle, double* c, double* s) {
  *c = std::cos(angle);
  *s = std::sin(angle);
  if (std::fabs(*c) < 1e-12) {
    *c = 0;
    *s = *s < 0 ? -1 : 1;
  } else if (std::fabs(*s) < 1e-12) {
    *s = 0;
    *c = *c < 0 ? -1 : 1;
  }
}

double CFontRealization::Angle() const { return m_logFont.lfEscapement / 10.0 * std::numbers::pi / 180.0; }

bool CFontRealization::Activate() { return m_size != nullptr && FT_Activate_Size(m_size) == 0; }

// Metrics

bool CFontRealization::Realise() {
  FT_Face face = m_choice.file->Face();
  if (FT_New_Size(face, &m_size) != 0) {
    m_size = nullptr;
    return false;
  }
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);

  // The cell is the face's Windows ascent and descent (the OS/2 table), as the system measures TrueType fonts.
  const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const TT_HoriHeader* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  const TT_Postscript* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  double winAscent = face->ascender;
  double winDescent = -face->descender;
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    winAscent = os2->usWinAscent;
    winDescent = os2->usWinDescent;
  }
  if (winAscent + winDescent <= 0) {
    winAscent = unitsPerEm * 0.9;
    winDescent = unitsPerEm * 0.2;
  }

  LONG height = m_logFont.lfHeight == 0 ? kDefaultCellHeight : m_logFont.lfHeight;
  LONG ascent = 0;
  LONG descent = 0;
  if (height < 0) {
    // The em height: the cell is as tall as the face's ascent and descent make it.
    m_ppem = static_cast<int>(std::min<int64_t>(-static_cast<int64_t>(height), kMaxEmPixels));
    ascent = Round(winAscent * m_ppem / unitsPerEm);
    descent = Round(winDescent * m_ppem / unitsPerEm);
  } else {
    // The cell height: the em is the part of it the face's proportions give.
    LONG cell = std::min<LONG>(height, kMaxEmPixels * 2);
    m_ppem = std::clamp(static_cast<int>(Round(cell * unitsPerEm / (winAscent + winDescent))), 1, kMaxEmPixels);
    ascent = Round(cell * winAscent / (winAscent + winDescent));
    descent = cell - ascent;
  }
  m_ppem = std::max(m_ppem, 1);

  double averageUnits = WeightedAverageWidth(face);
  if (averageUnits <= 0) {
    averageUnits =
        os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : unitsPerEm / 2;
  }
  m_xppem = m_ppem;
  if (m_logFont.lfWidth != 0) {
    double wanted = std::fabs(static_cast<double>(m_logFont.lfWidth));
    m_xppem = std::clamp(static_cast<int>(Round(wanted * unitsPerEm / averageUnits)), 1, kMaxEmPixels);
  }
  if (!Activate() || FT_Set_Pixel_Sizes(face, m_xppem, m_ppem) != 0) return false;
  const double xScale = m_xppem / unitsPerEm;
  const double yScale = m_ppem / unitsPerEm;

  TEXTMETRICA& tm = m_metrics;
  tm.tmAscent = ascent;
  tm.tmDescent = descent;
  tm.tmHeight = ascent + descent;
  tm.tmInternalLeading = tm.tmHeight - m_ppem;
  double lineGap = 0;
  if (hhea != nullptr) {
    lineGap = (hhea->Ascender - hhea->Descender + hhea->Line_Gap) - (winAscent + winDescent);
  }
  tm.tmExternalLeading = std::max<LONG>(0, Round(lineGap * yScale));
  tm.tmAveCharWidth = std::max<LONG>(1, Round(averageUnits * xScale));
  double maxAdvance =
      hhea != nullptr && hhea->advance_Width_Max > 0 ? hhea->advance_Width_Max : face->max_advance_width;
  tm.tmMaxCharWidth = std::max<LONG>(1, Round(maxAdvance * xScale)) + (m_choice.syntheticBold ? 1 : 0);
  tm.tmWeight = m_choice.weight;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  // The byte range every TrueType font reports: 0x1E to 0xFF, 0x1F shown for missing characters.
  tm.tmFirstChar = 0x1E;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = m_logFont.lfItalic != 0 ? 1 : 0;
  tm.tmUnderlined = m_logFont.lfUnderline != 0 ? 1 : 0;
  tm.tmStruckOut = m_logFont.lfStrikeOut != 0 ? 1 : 0;
  tm.tmPitchAndFamily =
      static_cast<BYTE>(m_choice.family | TMPF_TRUETYPE | TMPF_VECTOR | (m_choice.fixedPitch ? 0 : TMPF_FIXED_PITCH));
  if (m_choice.symbol) {
    tm.tmCharSet = SYMBOL_CHARSET;
  } else {
    tm.tmCharSet = m_logFont.lfCharSet == DEFAULT_CHARSET ? TURKISH_CHARSET : m_logFont.lfCharSet;
  }

  // Underline from the PostScript table (its position is the bar's centre, above the baseline when positive);
  // strike-out from the OS/2 table (the bar's top above the baseline).
  double underlinePosition = post != nullptr ? post->underlinePosition : -unitsPerEm / 10;
  double underlineThickness =
      post != nullptr && post->underlineThickness > 0 ? post->underlineThickness : unitsPerEm / 20;
  m_underlineThickness = std::max<int>(1, Round(underlineThickness * yScale));
  m_underlineOffset = std::max<int>(1, Round(-underlinePosition * yScale - m_underlineThickness / 2.0));
  m_underlineOffset = std::min<int>(m_underlineOffset, std::max<int>(0, descent - m_underlineThickness));
  double strikePosition = unitsPerEm * 0.26;
  double strikeSize = underlineThickness;
  if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    strikePosition = os2->yStrikeoutPosition;
    strikeSize = os2->yStrikeoutSize;
  }
  m_strikeThickness = std::max<int>(1, Round(strikeSize * yScale));
  m_strikeOffset = -Round(strikePosition * yScale);

  FT_Face f = face;
  for (int byte = 0; byte < 256; ++byte) m_glyphs[byte] = FT_Get_Char_Index(f, CharOf(static_cast<BYTE>(byte)));
  // The Windows faces draw a carriage return as a blank as wide as the space (their "nonmarkingreturn" glyph); the
  // program keeps line ends inside its texts, so faces without one draw the space instead of a missing-glyph box.
  if (m_glyphs['\r'] == 0) m_glyphs['\r'] = m_glyphs[' '];
  return true;
}

// Glyphs

char32_t CFontRealization::CharOf(BYTE byte) const {
  return m_choice.symbol ? SymbolToUnicode(byte) : Cp1254ToUnicode(byte);
}

FT_UInt CFontRealization::GlyphOf(BYTE byte) const { return m_glyphs[byte]; }

int CFontRealization::Advance(BYTE byte) {
  if (m_advances[byte] < 0) m_advances[byte] = GlyphAdvance(m_glyphs[byte]);
  return m_advances[byte];
}

int CFontRealization::GlyphAdvance(FT_UInt glyph) {
  FT_Face face = m_choice.file->Face();
  if (!Activate()) return 0;
  FT_Set_Transform(face, nullptr, nullptr);
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0) return 0;
  return RoundFixed(face->glyph->advance.x) + (m_choice.syntheticBold ? 1 : 0);
}

bool CFontRealization::LoadOutline(FT_UInt glyph, const FT_Matrix* matrix, const FT_Vector* delta, bool unhinted,
                                   FT_Outline** outline) {
  FT_Face face = m_choice.file->Face();
  if (!Activate()) return false;
  FT_Set_Transform(face, nullptr, nullptr);
  FT_Int32 flags = FT_LOAD_NO_BITMAP | (unhinted ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_MONO);
  if (FT_Load_Glyph(face, glyph, flags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  FT_Outline* loaded = &face->glyph->outline;
  if (m_choice.syntheticItalic) {
    FT_Matrix shear = {0x10000, kObliqueShear, 0, 0x10000};
    FT_Outline_Transform(loaded, &shear);
  }
  if (m_choice.syntheticBold) FT_Outline_EmboldenXY(loaded, 64, 0);
  if (matrix != nullptr) FT_Outline_Transform(loaded, matrix);
  if (delta != nullptr) FT_Outline_Translate(loaded, delta->x, delta->y);
  *outline = loaded;
  return true;
}

bool CFontRealization::InkOf(BYTE byte, FT_BBox* box) {
  int8_t& known = m_inkKnown[byte];
  if (known == 0) {
    FT_Outline* outline = nullptr;
    known = -1;
    if (LoadOutline(GlyphOf(byte), nullptr, nullptr, true, &outline)) {
      m_ink[byte] = {};
      if (outline->n_points > 0) FT_Outline_Get_CBox(outline, &m_ink[byte]);
      known = 1;
    }
  }
  *box = m_ink[byte];
  return known == 1;
}

bool CFontRealization::RenderLoaded(GlyphBits* bits, const FT_BBox* clip) {
  FT_Outline* outline = &m_choice.file->Face()->glyph->outline;
  FT_BBox box;
  FT_Outline_Get_CBox(outline, &box);
  bits->left = static_cast<int>(box.xMin >> 6);
  bits->top = static_cast<int>((box.yMax + 63) >> 6);
  int right = static_cast<int>((box.xMax + 63) >> 6);
  int bottom = static_cast<int>(box.yMin >> 6);
  if (clip != nullptr) {
    // Only the visible part is rasterised, so that a text zoomed far beyond the window costs nothing.
    bits->left = std::max(bits->left, static_cast<int>(clip->xMin));
    bits->top = std::min(bits->top, static_cast<int>(clip->yMax));
    right = std::min(right, static_cast<int>(clip->xMax));
    bottom = std::max(bottom, static_cast<int>(clip->yMin));
  }
  bits->width = std::max(0, right - bits->left);
  bits->height = std::max(0, bits->top - bottom);
  bits->pixels.assign(static_cast<size_t>(bits->width) * bits->height, 0);
  if (outline->n_points == 0 || bits->width == 0 || bits->height == 0) return true;

  // The rasteriser fills a one-bit bitmap whose bottom-left corner is the outline's origin.
  int pitch = (bits->width + 31) / 32 * 4;
  std::vector<unsigned char> buffer(static_cast<size_t>(pitch) * bits->height, 0);
  FT_Bitmap target;
  FT_Bitmap_Init(&target);
  target.rows = static_cast<unsigned>(bits->height);
  target.width = static_cast<unsigned>(bits->width);
  target.pitch = pitch;
  target.buffer = buffer.data();
  target.num_grays = 2;
  target.pixel_mode = FT_PIXEL_MODE_MONO;
  FT_Outline_Translate(outline, -static_cast<FT_Pos>(bits->left) * 64, -static_cast<FT_Pos>(bottom) * 64);
  FT_Error error = FT_Outline_Get_Bitmap(m_choice.file->Face()->glyph->library, outline, &target);
  FT_Outline_Translate(outline, static_cast<FT_Pos>(bits->left) * 64, static_cast<FT_Pos>(bottom) * 64);
  if (error != 0) return false;
  for (int y = 0; y < bits->height; ++y) {
    const unsigned char* row = buffer.data() + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < bits->width; ++x) {
      if (row[x >> 3] & (0x80 >> (x & 7))) bits->pixels[static_cast<size_t>(y) * bits->width + x] = 1;
    }
  }
  return true;
}

bool CFontRealization::Render(FT_UInt glyph, double angle, double fx, double fy, GlyphBits* bits, const FT_BBox* clip) {
  const bool cacheable = angle == 0 && fx == 0 && fy == 0 && m_ppem <= kMaxCachedEmPixels;
  if (cacheable) {
    auto found = m_uprightGlyphs.find(glyph);
    if (found != m_uprightGlyphs.end()) {
      *bits = found->second;
      return true;
    }
    FT_Outline* outline = nullptr;
    if (!LoadOutline(glyph, nullptr, nullptr, false, &outline) || !RenderLoaded(bits, nullptr)) return false;
    m_uprightGlyphs[glyph] = *bits;
    return true;
  }
  FT_Matrix rotation;
  FT_Matrix* matrix = nullptr;
  if (angle != 0) {
    double c = 0;
    double s = 0;
    TurnOf(angle, &c, &s);
    rotation.xx = static_cast<FT_Fixed>(std::lround(c * 0x10000));
    rotation.xy = static_cast<FT_Fixed>(std::lround(-s * 0x10000));
    rotation.yx = static_cast<FT_Fixed>(std::lround(s * 0x10000));
    rotation.yy = static_cast<FT_Fixed>(std::lround(c * 0x10000));
    matrix = &rotation;
  }
  // Outline space has y upward: a device offset downward is a negative outline offset.
  FT_Vector delta = {static_cast<FT_Pos>(std::lround(fx * 64)), -static_cast<FT_Pos>(std::lround(fy * 64))};
  FT_Outline* outline = nullptr;
  if (!LoadOutline(glyph, matrix, &delta, false, &outline)) return false;
  return RenderLoaded(bits, clip);
}
