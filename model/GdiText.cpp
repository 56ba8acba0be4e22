// Texts of the GDI devices: rotated font text on screen and on filled-font paper, glyph outlines on hollow-font
// paper.
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "foundation/SaturatedCast.h"
#include "model/DrawingWndModel.h"
#include "model/GdiDevice.h"
#include "model/OutputState.h"
#include "model/TextItem.h"
#include "platform/win32.h"

namespace {

// A text's height is the height of its capitals; its font cell is a third taller.
constexpr double kCellFactor = 1.3333333333;
// The outlines are fetched from a font of this many pixels and scaled to the text's height.
constexpr int32_t kOutlinePixels = 100;

int32_t DrawnLength(const TextItem& item) {
  const auto available = static_cast<int32_t>(std::strlen(item.text));
  return item.length < 0 || item.length > available ? available : item.length;
}

}  // namespace

void CGdiDevice::Text(TextItem& item) {
  if (!m_layerOn || !item.text) return;
  if (std::fabs(item.offset) > GEOM_EPS) ApplyTextOffset(item);
  if (g_printing && !FilledPrintFonts()) {
    DrawTextOutlines(item);
    return;
  }
  if (!m_dc) return;
  LOGFONT font = item.font;
  font.lfEscapement = font.lfOrientation = SaturatedCast<LONG>(item.angle * 10);
  font.lfHeight = -m_view->WorldLengthToPixels(item.height * kCellFactor);
  if (font.lfHeight == 0) return;
  HFONT handle = ::CreateFontIndirectA(&font);
  if (!handle) return;
  HGDIOBJ previous = ::SelectObject(m_dc, handle);
  ::SetBkMode(m_dc, TRANSPARENT);
  double x = item.x, y = item.y;
  AlignTextVertical(item, x, y);
  CGraphicsDevice* current = m_window->GetDevice() ? m_window->GetDevice() : this;
  current->SetTextAlign(static_cast<UINT>(item.horizontalAlign | TEXT_ALIGN_BASELINE));
  current->SetTextColor(item.color);
  double dx = 0, dy = 0;
  m_view->WorldToDevice(x, y, &dx, &dy);
  // An anchor that is no number or far beyond any page leaves the text undrawn, as such a line is.
  if (std::fabs(dx) < 2e9 && std::fabs(dy) < 2e9)
    ::TextOutA(m_dc, static_cast<int32_t>(dx), static_cast<int32_t>(dy), item.text, DrawnLength(item));
  ::SelectObject(m_dc, previous);
  ::DeleteObject(handle);
}

void CGdiDevice::DrawTextOutlines(TextItem& item) {
  if (!item.text) return;
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (!dc) return;
  double x = item.x, y = item.y;
  AlignTextHorizontal(item, x, y);
  TextItem left = item;
  left.x = x;
  left.y = y;
  AlignTextVertical(left, x, y);

  LOGFONT font = item.font;
  font.lfEscapement = font.lfOrientation = 0;
  font.lfHeight = -kOutlinePixels;
  HFONT handle = ::CreateFontIndirectA(&font);
  HGDIOBJ previous = handle ? ::SelectObject(dc, handle) : nullptr;
  MAT2 identity{};
  identity.eM11 = FixedFromDouble(1.0);
  identity.eM22 = FixedFromDouble(1.0);
  // Glyph units are pixels of the outline font; a world unit is the text's cell height over those pixels.
  const double worldPerUnit = item.height * kCellFactor / kOutlinePixels;
  const double angle = item.angle * DEG_TO_RAD;
  const double sine = std::sin(angle), cosine = std::cos(angle);
  const auto place = [&](double originX, const POINTFX& p) {
    const double px = originX + DoubleFromFixed(p.x) * worldPerUnit - item.x;
    const double py = y + DoubleFromFixed(p.y) * worldPerUnit - item.y;
    return Point2D{item.x + px * cosine - py * sine, item.y + px * sine + py * cosine};
  };

  CGraphicsDevice* current = m_window->GetDevice() ? m_window->GetDevice() : this;
  current->SetPen(item.color, DEVICE_PEN_SOLID, 1);
  double originX = x;
  const int32_t length = DrawnLength(item);
  for (int32_t i = 0; i < length && handle; ++i) {
    const auto ch = static_cast<UINT>(static_cast<unsigned char>(item.text[i]));
    GLYPHMETRICS metrics{};
    const DWORD size = ::GetGlyphOutlineA(dc, ch, GGO_NATIVE, &metrics, 0, nullptr, &identity);
    if (size != GDI_ERROR && size > 0) {
      std::vector<unsigned char> buffer(size);
      if (::GetGlyphOutlineA(dc, ch, GGO_NATIVE, &metrics, size, buffer.data(), &identity) != GDI_ERROR) {
        size_t offset = 0;
        while (offset + sizeof(TTPOLYGONHEADER) <= size) {
          TTPOLYGONHEADER contour;
          std::memcpy(&contour, buffer.data() + offset, sizeof contour);
          if (contour.cb < sizeof contour || offset + contour.cb > size) break;
          std::vector<Point2D> points{place(originX, contour.pfxStart)};
          size_t at = offset + sizeof contour;
          while (at + 4 <= offset + contour.cb) {
            WORD header[2];
            std::memcpy(header, buffer.data() + at, sizeof header);
            const size_t bytes = 4 + size_t{header[1]} * sizeof(POINTFX);
            if (at + bytes > offset + contour.cb) break;
            // Spline control points are joined like line points.
            for (WORD k = 0; k < header[1]; ++k) {
              POINTFX p;
              std::memcpy(&p, buffer.data() + at + 4 + k * sizeof(POINTFX), sizeof p);
              points.push_back(place(originX, p));
            }
            at += bytes;
          }
          for (size_t k = 0; k < points.size(); ++k) {
            const Point2D& a = points[k];
            const Point2D& b = points[(k + 1) % points.size()];
            current->Line(a.x, a.y, b.x, b.y);
          }
          offset += contour.cb;
        }
      }
    }
    originX += MeasureTextWidth(item.text, i + 1, item.font, item.height, 0.0) -
               MeasureTextWidth(item.text, i, item.font, item.height, 0.0);
  }
  if (handle) {
    ::SelectObject(dc, previous);
    ::DeleteObject(handle);
  }
  ::DeleteDC(dc);
}
