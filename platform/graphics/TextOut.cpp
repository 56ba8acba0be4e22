// Text output on a device context: TextOut, ExtTextOut, alignment, extents, and the font queries of a DC.
#include "platform/graphics/TextOut.h"
#include "platform/graphics/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FontObject.h"
#include "platform/graphics/PdfDevice.h"
#include "platform/graphics/Raster.h"
#include "platform/system/LastError.h"

namespace {

// Text is drawn with its colours as they are, whatever the DC's raster operation for lines.
void PaintMask(DeviceContext& dc, const RasterTarget& target, const TextMask& mask, bool opaque) {
  // The mask is painted row by row as horizontal spans: neighbouring pixels of equal value go out
  // in one FillSpan call. A row holding cell, cell, ink, ink, ink, cell from mask.left 10 gives
  // spans 10 to 12, 12 to 15 and 15 to 16, where the end is one past the last pixel.
  Ink text = SolidInk(*dc.surface, dc.state.textColor);
  Ink back = SolidInk(*dc.surface, dc.state.bkColor);
  for (int y = 0; y < mask.height; ++y) {
    int x = 0;
    while (x < mask.width) {
      uint8_t value = mask.At(x, y);
      int end = x + 1;
      while (end < mask.width && mask.At(end, y) == value) ++end;
      if (value == TextMask::kInk) {
        FillSpan(target, text, mask.top + y, mask.left + x, mask.left + end);
      } else if (value == TextMask::kCell && opaque) {
        FillSpan(target, back, mask.top + y, mask.left + x, mask.left + end);
      }
      x = end;
    }
  }
}

// Rectangles that do not meet give an empty result, not an inverted one: 0 to 10 against 20 to 30
// yields left 20 and right 10, and right is then pulled up to 20.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// Puts the corners in order, so that a rectangle given from 30 to 10 becomes 10 to 30; left
// inverted, it would intersect every clip piece to nothing.
RECT Normalised(const RECT& rect) {
  return RECT{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
              std::max(rect.top, rect.bottom)};
}

// The advances the DC draws with: the caller's, or the font's widened by the DC's character extra. Empty when the
// font's own advances serve.
std::vector<int> Advances(DeviceContext& dc, CFontRealization& font, LPCSTR text, int count, const INT* dx) {
  std::vector<int> advances;
  if (dx != nullptr) {
    // The caller's advances are taken as they are, without the character extra.
    advances.assign(dx, dx + count);
  } else if (dc.state.textCharacterExtra != 0) {
    for (int i = 0; i < count; ++i) {
      advances.push_back(font.Advance(static_cast<BYTE>(text[i])) + dc.state.textCharacterExtra);
    }
  }
  return advances;
}

// A printer DC's text: the same layout as on pixels, handed to its document as positioned glyphs.
BOOL VectorTextOut(DeviceContext& dc, CFontRealization& font, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                   int count, const INT* dx) {
  // The box is in device units, with the DC's offset added, and is handed on as the opaque or the
  // clip rectangle only where the matching option is set.
  std::optional<RECT> box;
  if (rect != nullptr) {
    RECT r = Normalised(*rect);
    box = RECT{r.left + dc.OffsetX(), r.top + dc.OffsetY(), r.right + dc.OffsetX(), r.bottom + dc.OffsetY()};
  }
  std::vector<int> advances = Advances(dc, font, text, count, dx);
  // Empty stands for the font's own advances, which have to be written out here because the
  // document takes an explicit list and the position update below sums it.
  if (advances.empty())
    for (int i = 0; i < count; ++i) advances.push_back(font.Advance(static_cast<BYTE>(text[i])));
  bool updateCp = (dc.state.textAlign & TA_UPDATECP) != 0;
  POINT reference = updateCp ? dc.state.position : POINT{x, y};
  dc.vector->Text(dc, font, reference.x + dc.OffsetX(), reference.y + dc.OffsetY(), text, count, advances,
                  box && (options & ETO_OPAQUE) ? &*box : nullptr, box && (options & ETO_CLIPPED) ? &*box : nullptr);
  if (updateCp) {
    int width = 0;
    for (int a : advances) width += a;
    int along = 0;
    // TA_CENTER contains the TA_RIGHT bit, so the alignment is masked and compared whole; testing
    // the bit alone would take centred text for right-aligned.
    if ((dc.state.textAlign & TA_CENTER) == TA_LEFT) along = width;
    if ((dc.state.textAlign & TA_CENTER) == TA_RIGHT) along = -width;
    double c = 1;
    double s = 0;
    TurnOf(font.Angle(), &c, &s);
    dc.state.position.x = reference.x + static_cast<LONG>(std::lround(along * c));
    dc.state.position.y = reference.y - static_cast<LONG>(std::lround(along * s));
  }
  return TRUE;
}

}  // namespace

// Output

BOOL ExtTextOutA(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  // Checks the call, realises the DC's font, then either hands the text to the vector device or
  // fills the rectangle, lays the run out into a mask and paints it. The rectangle works in either
  // corner order and is used only with ETO_CLIPPED or ETO_OPAQUE.
  DeviceContext* dc = LookupDC(handle);
  if (dc == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The upper limit is the largest int, as the count is cast to int further down. A null text
  // passes with count 0, for calls that only fill the rectangle.
  if ((count > 0 && text == nullptr) || count > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A DC without a surface reports success before anything is drawn, and its current position
  // stays put even with TA_UPDATECP.
  if (!dc->surface) return TRUE;
  std::shared_ptr<CFontRealization> font = RealiseDcFont(*dc);
  if (!font) return FALSE;
  // This branch comes before the count 0 return below, so a call that only fills a rectangle
  // reaches the document too.
  if (dc->vector) return VectorTextOut(*dc, *font, x, y, options, rect, text, static_cast<int>(count), dx);

  RasterTarget target = dc->Target();
  target.rop2 = R2_COPYPEN;
  // Declared out here because target.clip points at it until the mask has been painted.
  std::vector<RECT> clipped;
  RECT surfaceRect{};
  if (rect != nullptr) {
    surfaceRect = Normalised(*rect);
    surfaceRect.left += dc->OffsetX();
    surfaceRect.right += dc->OffsetX();
    surfaceRect.top += dc->OffsetY();
    surfaceRect.bottom += dc->OffsetY();
  }
  if (rect != nullptr && (options & ETO_CLIPPED)) {
    for (const RECT& r : *target.clip) {
      RECT piece = Intersect(r, surfaceRect);
      if (piece.right > piece.left && piece.bottom > piece.top) clipped.push_back(piece);
    }
    target.clip = &clipped;
    // The box has to shrink along with the list: it becomes run.clip, which bounds the mask and
    // spares glyphs outside it from being rendered.
    target.clipBox = Intersect(target.clipBox, surfaceRect);
  }
  // The fill goes first so that the glyphs land on top of it. It does not depend on bkMode, which
  // governs only the character cells.
  if (rect != nullptr && (options & ETO_OPAQUE)) {
    FillSurfaceRect(target, SolidInk(*dc->surface, dc->state.bkColor), surfaceRect);
  }
  if (count == 0) return TRUE;

  int n = static_cast<int>(count);
  std::vector<int> advances = Advances(*dc, *font, text, n, dx);
  bool updateCp = (dc->state.textAlign & TA_UPDATECP) != 0;
  // With TA_UPDATECP the x and y arguments are ignored and the text starts at the current
  // position.
  POINT reference = updateCp ? dc->state.position : POINT{x, y};
  TextRun run;
  run.font = font.get();
  run.text = text;
  run.count = n;
  run.dx = advances.empty() ? nullptr : advances.data();
  // The sum is made in double, so a reference point near the integer limits cannot overflow; the
  // layout then drops glyphs that lie too far away.
  run.x = static_cast<double>(reference.x) + dc->OffsetX();
  run.y = static_cast<double>(reference.y) + dc->OffsetY();
  run.align = dc->state.textAlign;
  run.clip = target.clipBox;
  TextMask mask;
  // The width is the sum of all the advances even when clipping leaves the mask empty, so the
  // current position moves the same way whether or not the text shows.
  int width = LayoutTextRun(run, &mask);
  PaintMask(*dc, target, mask, dc->state.bkMode == OPAQUE);

  if (updateCp) {
    // The current position moves to the far end of the text along its baseline (a centred text leaves it).
    int along = 0;
    if ((dc->state.textAlign & TA_CENTER) == TA_LEFT) along = width;
    if ((dc->state.textAlign & TA_CENTER) == TA_RIGHT) along = -width;
    double c = 1;
    double s = 0;
    TurnOf(font->Angle(), &c, &s);
    // Device y grows downward, hence the minus for y. A left-aligned run 40 wide moves x by 40
    // when unturned (c 1, s 0), and moves y by -40 at a quarter turn (c 0, s 1).
    dc->state.position.x = reference.x + static_cast<LONG>(std::lround(along * c));
    dc->state.position.y = reference.y - static_cast<LONG>(std::lround(along * s));
  }
  return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  // Tested before the cast to UINT, which would make 4294967295 of -1. Unlike in DrawTextA, a
  // negative count does not mean the text up to its NUL.
  if (count < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// State

UINT SetTextAlign(HDC handle, UINT align) {
  DeviceContext* dc = LookupDC(handle);
  // Failure cannot be 0, since that is the valid alignment TA_LEFT | TA_TOP.
  if (dc == nullptr) return GDI_ERROR;
  UINT previous = dc->state.textAlign;
  // Bits outside TA_MASK are dropped without an error, so GetTextAlign may return less than was
  // set.
  dc->state.textAlign = align & TA_MASK;
  return previous;
}

UINT GetTextAlign(HDC handle) {
  DeviceContext* dc = LookupDC(handle);
  return dc == nullptr ? GDI_ERROR : dc->state.textAlign;
}

int SetTextCharacterExtra(HDC handle, int extra) {
  DeviceContext* dc = LookupDC(handle);
  // The smallest int marks failure, because 0 and ordinary negative extras are valid previous
  // values.
  if (dc == nullptr) return static_cast<int>(0x80000000u);
  int previous = dc->state.textCharacterExtra;
  dc->state.textCharacterExtra = extra;
  return previous;
}

int GetTextCharacterExtra(HDC handle) {
  DeviceContext* dc = LookupDC(handle);
  return dc == nullptr ? static_cast<int>(0x80000000u) : dc->state.textCharacterExtra;
}

// Extents

BOOL GetTextExtentExPointA(HDC handle, LPCSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) {
  DeviceContext* dc = LookupDC(handle);
  if (dc == nullptr || size == nullptr || count < 0 || (count > 0 && text == nullptr)) {
    SetLastError(dc == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<CFontRealization> font = RealiseDcFont(*dc);
  if (!font) return FALSE;
  int extent = 0;
  int fitting = 0;
  for (int i = 0; i < count; ++i) {
    // The extent is a running total, so dx receives cumulative positions and not the single
    // advances that ExtTextOutA takes: advances 7, 5 and 6 with no extra give 7, 12 and 18.
    extent += font->Advance(static_cast<BYTE>(text[i])) + dc->state.textCharacterExtra;
    if (dx != nullptr) dx[i] = extent;
    // Counts only an unbroken start of the text: with totals 7, 12, 18 and a limit of 12 it stops
    // at 2. Once a character fails, fitting stays behind i, so a negative extra that brings the
    // total back under the limit adds nothing.
    if (maxExtent >= 0 && extent <= maxExtent && fitting == i) fitting = i + 1;
  }
  if (fit != nullptr) *fit = maxExtent < 0 ? count : fitting;
  // The size covers the whole text, not just the part that fits; an empty text has width 0 but
  // still the font's height.
  size->cx = extent;
  size->cy = font->Metrics().tmHeight;
  return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
  // A negative limit means no limit.
  return GetTextExtentExPointA(dc, text, count, -1, nullptr, nullptr, size);
}

BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int count, LPSIZE size) {
  return GetTextExtentPoint32A(dc, text, count, size);
}

// Font queries

BOOL GetTextMetricsA(HDC handle, TEXTMETRICA* metrics) {
  DeviceContext* dc = LookupDC(handle);
  if (dc == nullptr || metrics == nullptr) return FALSE;
  std::shared_ptr<CFontRealization> font = RealiseDcFont(*dc);
  if (!font) return FALSE;
  *metrics = font->Metrics();
  return TRUE;
}

int GetTextFaceA(HDC handle, int count, LPSTR faceName) {
  DeviceContext* dc = LookupDC(handle);
  if (dc == nullptr) return 0;
  std::shared_ptr<CFontRealization> font = RealiseDcFont(*dc);
  if (!font) return 0;
  const std::string& name = font->FaceName();
  int needed = static_cast<int>(name.size()) + 1;
  if (faceName == nullptr) return needed;
  if (count <= 0) return 0;
  // Room is kept for the NUL, which the result counts as well: a name of 5 characters needs 6, and
  // with count 4 it is cut to 3 characters and the call returns 4.
  int copied = std::min(count - 1, static_cast<int>(name.size()));
  std::memcpy(faceName, name.data(), static_cast<size_t>(copied));
  faceName[copied] = 0;
  return copied + 1;
}

BOOL GetCharWidth32A(HDC handle, UINT first, UINT last, LPINT widths) {
  DeviceContext* dc = LookupDC(handle);
  // Characters are single bytes, so the range ends at 0xFF; widths must hold last - first + 1
  // entries.
  if (dc == nullptr || widths == nullptr || first > last || last > 0xFF) return FALSE;
  std::shared_ptr<CFontRealization> font = RealiseDcFont(*dc);
  if (!font) return FALSE;
  // The DC's character extra is not included, unlike in the text extents.
  for (UINT ch = first; ch <= last; ++ch) widths[ch - first] = font->Advance(static_cast<BYTE>(ch));
  return TRUE;
}

BOOL GetCharWidthA(HDC dc, UINT first, UINT last, LPINT widths) { return GetCharWidth32A(dc, first, last, widths); }

BOOL GetCharABCWidthsA(HDC handle, UINT first, UINT last, LPABC widths) {
  DeviceContext* dc = LookupDC(handle);
  if (dc == nullptr || widths == nullptr || first > last || last > 0xFF) return FALSE;
  std::shared_ptr<CFontRealization> font = RealiseDcFont(*dc);
  if (!font) return FALSE;
  // Each entry is a fixed-point number with the fraction first, so {0, 1} is 1.0.
  const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  // The widths are those of the upright glyphs, whatever the font's escapement.
  LOGFONTA upright = font->LogFont();
  upright.lfEscapement = 0;
  upright.lfOrientation = 0;
  std::shared_ptr<CFontRealization> measured = CFontRealization::For(upright);
  if (!measured) return FALSE;
  for (UINT ch = first; ch <= last; ++ch) {
    GLYPHMETRICS gm;
    int advance = measured->Advance(static_cast<BYTE>(ch));
    ABC& abc = widths[ch - first];
    if (GlyphOutlineOf(*measured, ch, GGO_METRICS, &gm, 0, nullptr, &identity) == GDI_ERROR) {
      // A glyph without metrics counts as all black box, so the three widths still add up to the
      // advance.
      abc = {0, static_cast<UINT>(advance), 0};
      continue;
    }
    abc.abcA = gm.gmptGlyphOrigin.x;
    abc.abcB = gm.gmBlackBoxX;
    // What remains of the advance, negative where the glyph reaches past it: advance 10, abcA 1
    // and abcB 11 give -2. The cast keeps the unsigned abcB from turning the subtraction unsigned.
    abc.abcC = advance - abc.abcA - static_cast<int>(abc.abcB);
  }
  return TRUE;
}

DWORD GetGlyphOutlineA(HDC handle, UINT ch, UINT format, LPGLYPHMETRICS metrics, DWORD size, LPVOID buffer,
                       const MAT2* matrix) {
  DeviceContext* dc = LookupDC(handle);
  if (dc == nullptr) return GDI_ERROR;
  std::shared_ptr<CFontRealization> font = RealiseDcFont(*dc);
  if (!font) return GDI_ERROR;
  // Works on the DC's font as realised, with its escapement, not on an upright copy as
  // GetCharABCWidthsA does.
  return GlyphOutlineOf(*font, ch, format, metrics, size, buffer, matrix);
}
