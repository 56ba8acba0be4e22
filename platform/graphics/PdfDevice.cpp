// A printed document as PDF pages: what a printer DC draws becomes vector paths, text and images through cairo.
#include "platform/graphics/PdfDevice.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FontRealization.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Surface.h"
#include "platform/graphics/TextOut.h"
#include "platform/system/CodePage.h"
#include "platform/system/FileReplacement.h"

namespace {

// Turns a DC's drawing calls into cairo operations on one of two outputs: a PDF streamed through
// FileReplacement, or a Surface whose pixels cairo draws into directly. A non-null m_cairo means
// an output is open, and a non-null m_target means it is the preview surface. A document runs
// Begin, then StartPage and EndPage in pairs, then Finish or Abort; a preview runs BeginImage,
// then EndImage. Figures are drawn between Prepare, which saves the cairo state and sets scale and
// clip, and Done, which restores it. Simple text runs wait in m_text and are drawn by FlushText
// before anything that must lie over them.
constexpr double kPointsPerInch = 72.0;

// The three primaries of a COLORREF; the top byte (palette flags) is ignored.
void ColorParts(COLORREF color, double* r, double* g, double* b) {
  *r = (color & 0xFF) / 255.0;
  *g = ((color >> 8) & 0xFF) / 255.0;
  *b = ((color >> 16) & 0xFF) / 255.0;
}

// Dash lengths of the styled pens in device pixels at 96 dpi, scaled to the printer so dashes look as on screen.
struct Dashes {
  // Only the first count entries of runs are used.
  int count;
  // Lengths alternate between drawn and skipped, starting with drawn.
  double runs[6];
};
// Indexed by style - PS_DASH, so the rows must stay in the order of the PS_ values.
constexpr Dashes kDashes[] = {
    {2, {18, 6}},             // PS_DASH
    {2, {3, 3}},              // PS_DOT
    {4, {9, 6, 3, 6}},        // PS_DASHDOT
    {6, {9, 3, 3, 3, 3, 3}},  // PS_DASHDOTDOT
};

// cairo's writer of the document's bytes.
cairo_status_t WritePdfBytes(void* file, const unsigned char* data, unsigned int length) {
  // A failed write becomes an error status that cairo keeps on the surface, which is how Finish
  // learns of it.
  return static_cast<orv::platform::FileReplacement*>(file)->Write(
             std::string_view(reinterpret_cast<const char*>(data), length))
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

// The scales start out for PDF points: at 600 dpi one device pixel is 72 / 600 = 0.12 point. Both
// dpi values are divisors and must not be zero.
PdfDevice::PdfDevice(int widthPixels, int heightPixels, int dpiX, int dpiY)
    : m_width(widthPixels),
      m_height(heightPixels),
      m_dpiX(dpiX),
      m_dpiY(dpiY),
      m_scaleX(kPointsPerInch / dpiX),
      m_scaleY(kPointsPerInch / dpiY) {}

PdfDevice::~PdfDevice() {
  // Abort ignores an image page and EndImage ignores a document, so the target decides which one
  // closes the output. Abort also returns at once when nothing is open.
  if (m_target)
    EndImage();
  else
    Abort();
  // The map owns one reference to each face for the life of the device, across documents.
  for (auto& face : m_faces) cairo_font_face_destroy(face.second);
}

bool PdfDevice::BeginImage(std::shared_ptr<Surface> target, const RECT& page) {
  // Only one output may be open at a time. The stride is counted in 32-bit words, so a surface
  // with fewer words than pixels in a row cannot be handed to cairo as RGB24.
  if (m_cairo || !target || target->Stride() < target->Width() || page.right <= page.left || page.bottom <= page.top)
    return false;
  // Surface pixels are 0x00RRGGBB words, cairo's RGB24 layout.
  m_surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target->Row(0)), CAIRO_FORMAT_RGB24,
                                          target->Width(), target->Height(), static_cast<int>(target->Stride() * 4));
  // cairo reports failure through an error surface, not a null pointer, so it still has to be
  // destroyed. Clearing m_surface leaves the device closed.
  if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    return false;
  }
  m_cairo = cairo_create(m_surface);
  // The screen's look: no smoothing of edges or glyphs.
  cairo_set_antialias(m_cairo, CAIRO_ANTIALIAS_NONE);
  // The context copies the options, so they can be destroyed straight after being set.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(m_cairo, options);
  cairo_font_options_destroy(options);
  // cairo draws into the surface's own memory, so this shared reference must last until EndImage
  // has destroyed the cairo surface.
  m_target = std::move(target);
  m_page = page;
  // The whole sheet is fitted to the page rectangle: a sheet 4960 pixels wide shown 620 pixels
  // wide gives a scale of 0.125.
  m_scaleX = static_cast<double>(page.right - page.left) / m_width;
  m_scaleY = static_cast<double>(page.bottom - page.top) / m_height;
  m_offsetX = page.left;
  m_offsetY = page.top;
  // An image has a single page that is open from the start; StartPage and EndPage refuse to work
  // while a target is set.
  m_inPage = true;
  return true;
}

void PdfDevice::EndImage() {
  if (!m_target) return;
  if (m_cairo) cairo_destroy(m_cairo);
  m_cairo = nullptr;
  // Pending drawing must reach the pixels before they are masked below.
  cairo_surface_flush(m_surface);
  cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  m_inPage = false;
  // cairo may leave the unused top byte set; the surface keeps it zero.
  RECT r = m_page;
  // The page rectangle may reach beyond the surface, so it is cut to the surface before rows are
  // addressed.
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, m_target->Width());
  r.bottom = std::min<LONG>(r.bottom, m_target->Height());
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* row = m_target->Row(y);
    for (int x = r.left; x < r.right; ++x) row[x] &= 0x00FFFFFFu;
  }
  m_target.reset();
}

bool PdfDevice::Begin(const std::string& utf8Path) {
  if (m_cairo || m_target || utf8Path.empty()) return false;
  m_file = std::make_unique<orv::platform::FileReplacement>();
  // Nothing has been created in cairo yet, so dropping the file object is enough to return to the
  // closed state.
  if (!m_file->Open(utf8Path)) {
    m_file.reset();
    return false;
  }
  double widthPt = m_width * kPointsPerInch / m_dpiX;
  double heightPt = m_height * kPointsPerInch / m_dpiY;
  // cairo keeps the raw file pointer for WritePdfBytes, so m_file must outlive the surface. The
  // size is in points: 4960 pixels at 600 dpi are 595.2 points.
  m_surface = cairo_pdf_surface_create_for_stream(WritePdfBytes, m_file.get(), widthPt, heightPt);
  if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
    // The surface goes before the file because cairo may still call the writer while closing it.
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    m_file.reset();
    return false;
  }
  m_cairo = cairo_create(m_surface);
  m_pages = 0;
  m_inPage = false;
  return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS;
}

bool PdfDevice::StartPage() {
  if (!m_cairo || m_target || m_inPage) return false;
  m_inPage = true;
  return true;
}

bool PdfDevice::EndPage() {
  if (!m_cairo || m_target || !m_inPage) return false;
  // Waiting text belongs to this page, and FlushText discards it once m_inPage is false, so it is
  // drawn before the page is shown.
  FlushText();
  cairo_show_page(m_cairo);
  m_inPage = false;
  ++m_pages;
  // cairo errors are sticky, so this also reports a failure in any earlier drawing on the context.
  return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS;
}

bool PdfDevice::Finish() {
  if (!m_cairo || m_target) return false;
  // A page left open is ended here, so its waiting text is drawn and it counts as a page.
  if (m_inPage) EndPage();
  cairo_destroy(m_cairo);
  m_cairo = nullptr;
  // Finishing writes the rest of the PDF through WritePdfBytes, so the status is read only
  // afterwards. A document without pages counts as failed.
  cairo_surface_finish(m_surface);
  bool ok = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS && m_pages > 0;
  cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  // The file is committed only after the last byte has been written successfully.
  if (ok) ok = m_file->Commit();
  m_file.reset();  // an unfinished file is thrown away with it
  return ok;
}

void PdfDevice::Abort() {
  if (!m_cairo || m_target) return;
  // Gathered text is dropped, not drawn, so it cannot turn up in a later document.
  m_text = PendingText();
  cairo_destroy(m_cairo);
  m_cairo = nullptr;
  // Finishing still calls the writer, so the file is released only after the surface is gone.
  // Without a Commit it is discarded.
  cairo_surface_finish(m_surface);
  cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  m_inPage = false;
  m_file.reset();
}

// State for one figure

bool PdfDevice::Prepare(DeviceContext& dc) {
  // When this returns true the caller must call Done exactly once; when it returns false no saved
  // state is left behind.
  if (!m_cairo || !m_inPage) return false;
  // Earlier text must be painted before the new figure to keep the drawing order. FlushText sets
  // its own page transform, so it has to run before the one below is applied.
  FlushText();
  cairo_save(m_cairo);
  // The offset is in output units, so it is applied outside the scale: with offset 40 and scale
  // 0.125, device pixel 800 lands at 40 + 100 = 140.
  cairo_translate(m_cairo, m_offsetX, m_offsetY);
  cairo_scale(m_cairo, m_scaleX, m_scaleY);
  // The surface may be larger than the sheet, so drawing is held inside the sheet.
  if (m_target) {
    cairo_rectangle(m_cairo, 0, 0, m_width, m_height);
    cairo_clip(m_cairo);
  }
  if (dc.state.clip) {
    std::vector<RECT> rects = dc.state.clip->Rects();
    // A clip without rectangles hides everything, so the figure is skipped and the save undone.
    if (rects.empty()) {
      cairo_restore(m_cairo);
      return false;
    }
    // The clip is relative to the DC's origin while figures arrive in surface coordinates: a left
    // edge of 10 with origin 100 becomes 110.
    for (const RECT& r : rects)
      cairo_rectangle(m_cairo, r.left + dc.origin.x, r.top + dc.origin.y, r.right - r.left, r.bottom - r.top);
    cairo_clip(m_cairo);
  }
  // Set after the clip, so that the clip is built with cairo's default winding rule and
  // overlapping rectangles add up instead of cancelling.
  cairo_set_fill_rule(m_cairo, dc.state.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  return true;
}

void PdfDevice::Done() {
  // cairo_restore does not bring back the path, and FillAndStroke leaves it in place, so it is
  // cleared here to keep it out of the next figure.
  cairo_new_path(m_cairo);
  cairo_restore(m_cairo);
}

void PdfDevice::SetColor(COLORREF color) {
  double r, g, b;
  ColorParts(color, &r, &g, &b);
  cairo_set_source_rgb(m_cairo, r, g, b);
}

// Solid and hatched brushes fill with their colour; a pattern brush with its first pixel's colour. False for the
// hollow brush.
bool PdfDevice::SetBrush(DeviceContext& dc, HBRUSH brush) {
  uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  // Small handle values stand for a system colour index plus one, as in Windows fills: 6 means
  // index 5, COLOR_WINDOW.
  if (value > 0 && value <= COLOR_MENUHILIGHT + 1u) {
    SetColor(GetSysColor(static_cast<int>(value - 1)));
    return true;
  }
  BrushObject* object = LookupBrush(brush);
  if (!object || object->style == BS_NULL) return false;
  if (object->style == BS_PATTERN && object->pattern && object->pattern->Width() > 0) {
    uint32_t pixel = object->pattern->Pixel(0, 0);
    // A monochrome pattern has no colours of its own: a set pixel takes the DC's background
    // colour, a clear one its text colour.
    if (object->pattern->IsMonochrome())
      SetColor(pixel ? dc.state.bkColor : dc.state.textColor);
    else
      SetColor(ColorFromPixel(pixel));
    return true;
  }
  SetColor(object->color);
  return true;
}

bool PdfDevice::SetPen(DeviceContext& dc) {
  PenObject* pen = LookupPen(dc.state.pen);
  // False tells the caller to leave out the outline.
  if (!pen || pen->Style() == PS_NULL || dc.state.rop2 == R2_NOP) return false;
  COLORREF color = pen->color;
  // Only the black and white raster operations change the colour; the others draw in the pen's
  // colour.
  if (dc.state.rop2 == R2_BLACK) color = RGB(0, 0, 0);
  if (dc.state.rop2 == R2_WHITE) color = RGB(255, 255, 255);
  SetColor(color);
  // A width of 0 or 1 is the thinnest line the device draws: one device pixel.
  // On a preview page every line stays visible, however far the page is scaled down.
  double width = std::max(pen->width, 1);
  // At scale 0.125 the least width is 8 device pixels, which is one pixel on the surface.
  if (m_target) width = std::max(width, 1.0 / std::min(m_scaleX, m_scaleY));
  cairo_set_line_width(m_cairo, width);
  // Round is the zero value of both the cap and join bits, so a pen that sets neither gets round
  // ends and corners.
  UINT cap = pen->style & PS_ENDCAP_MASK;
  cairo_set_line_cap(m_cairo, cap == PS_ENDCAP_FLAT     ? CAIRO_LINE_CAP_BUTT
                              : cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                        : CAIRO_LINE_CAP_ROUND);
  UINT join = pen->style & PS_JOIN_MASK;
  cairo_set_line_join(m_cairo, join == PS_JOIN_MITER   ? CAIRO_LINE_JOIN_MITER
                               : join == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                       : CAIRO_LINE_JOIN_ROUND);
  int style = pen->Style();
  // Only thin pens are dashed; a wider pen with a dash style is drawn solid.
  if (style >= PS_DASH && style <= PS_DASHDOTDOT && pen->width <= 1) {
    const Dashes& dashes = kDashes[style - PS_DASH];
    double runs[6];
    // At 600 dpi a run of 18 becomes 18 * 600 / 96 = 112.5 device pixels. The horizontal
    // resolution serves lines in every direction.
    for (int i = 0; i < dashes.count; ++i) runs[i] = dashes.runs[i] * m_dpiX / 96.0;
    cairo_set_dash(m_cairo, runs, dashes.count, 0);
  }
  return true;
}

// Fills (when asked and the brush is not hollow) and outlines the current path.
void PdfDevice::FillAndStroke(DeviceContext& dc, bool fill) {
  // The fill comes first so the outline lies on top, and it preserves the path because the stroke
  // needs the same one.
  if (fill && dc.state.rop2 != R2_NOP && SetBrush(dc, dc.state.brush)) cairo_fill_preserve(m_cairo);
  if (SetPen(dc)) cairo_stroke_preserve(m_cairo);
}

// Figures

void PdfDevice::Stroke(DeviceContext& dc, const std::vector<POINT>& points, bool closed) {
  // Points are checked before Prepare, so the early return has no saved state to undo.
  if (points.empty() || !Prepare(dc)) return;
  cairo_move_to(m_cairo, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m_cairo, points[i].x, points[i].y);
  // Closing the path gives the start point a line join instead of two end caps.
  if (closed) cairo_close_path(m_cairo);
  if (SetPen(dc)) cairo_stroke(m_cairo);
  Done();
}

void PdfDevice::Polygons(DeviceContext& dc, const std::vector<std::vector<POINT>>& polygons) {
  if (!Prepare(dc)) return;
  // The polygons form one path, so the DC's fill mode decides where they overlap: with the
  // even-odd rule, one polygon inside another leaves a hole.
  for (const auto& polygon : polygons) {
    if (polygon.empty()) continue;
    cairo_move_to(m_cairo, polygon[0].x, polygon[0].y);
    for (size_t i = 1; i < polygon.size(); ++i) cairo_line_to(m_cairo, polygon[i].x, polygon[i].y);
    cairo_close_path(m_cairo);
  }
  FillAndStroke(dc, true);
  Done();
}

// The right and bottom edges are exclusive, so a box from 10 to 20 gives a path from 10 to 19.
void PdfDevice::Rectangle(DeviceContext& dc, const RECT& box) {
  if (!Prepare(dc)) return;
  // The outline runs through the outermost pixels, as the raster device draws it.
  cairo_rectangle(m_cairo, box.left, box.top, box.right - 1 - box.left, box.bottom - 1 - box.top);
  FillAndStroke(dc, true);
  Done();
}

// Without an outline the box is filled to its full size, unlike Rectangle, whose path stops one
// pixel short.
void PdfDevice::FillRect(DeviceContext& dc, const RECT& box, HBRUSH brush) {
  if (box.right <= box.left || box.bottom <= box.top || !Prepare(dc)) return;
  if (SetBrush(dc, brush)) {
    cairo_rectangle(m_cairo, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_fill(m_cairo);
  }
  Done();
}

void PdfDevice::DrawFigure(DeviceContext& dc, Figure figure, const RECT& box, int p1, int p2, int p3, int p4) {
  if (!Prepare(dc)) return;
  // The figure's ellipse passes through the outermost pixels of the box, as on the raster device.
  double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
  // A box from 0 to 101 has its centre at 50 and a radius of 50, so the path runs from 0 to 100.
  double rx = (box.right - 1 - box.left) / 2.0, ry = (box.bottom - 1 - box.top) / 2.0;
  // A box one pixel wide or high has a zero radius, and scaling by zero would put the cairo
  // context into a lasting error state.
  if (rx <= 0 || ry <= 0) {
    Done();
    return;
  }
  // Draws part of a unit circle under a stretched matrix. The matrix is restored before stroking,
  // so the pen width is not stretched along with the ellipse.
  auto ellipseArc = [&](double a0, double a1, bool negative) {
    cairo_save(m_cairo);
    cairo_translate(m_cairo, cx, cy);
    cairo_scale(m_cairo, rx, ry);
    if (negative)
      cairo_arc_negative(m_cairo, 0, 0, 1, a0, a1);
    else
      cairo_arc(m_cairo, 0, 0, 1, a0, a1);
    cairo_restore(m_cairo);
  };
  switch (figure) {
    case Figure::Ellipse:
      // A new sub-path keeps cairo from drawing a line from an earlier point to the start of the
      // arc.
      cairo_new_sub_path(m_cairo);
      ellipseArc(0, 2 * std::numbers::pi, false);
      cairo_close_path(m_cairo);
      break;
    case Figure::RoundRect: {
      // p1 and p2 are the full width and height of the corner ellipse, so they are halved. They
      // are first limited to the box: p1 = 40 on a path 30 wide gives a radius of 15, and the
      // corners just meet.
      double ex = std::min<double>(std::abs(p1), box.right - 1 - box.left) / 2.0;
      double ey = std::min<double>(std::abs(p2), box.bottom - 1 - box.top) / 2.0;
      double l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
      cairo_new_sub_path(m_cairo);
      // (x, y) is the centre of the corner's ellipse. cairo joins each arc to the end of the
      // previous one with a straight line, which makes the sides.
      auto corner = [&](double x, double y, double a0) {
        if (ex <= 0 || ey <= 0) {
          cairo_line_to(m_cairo, x, y);
          return;
        }
        cairo_save(m_cairo);
        cairo_translate(m_cairo, x, y);
        cairo_scale(m_cairo, ex, ey);
        cairo_arc(m_cairo, 0, 0, 1, a0, a0 + std::numbers::pi / 2);
        cairo_restore(m_cairo);
      };
      // Corners go clockwise on the page from the top right; angle -π/2 points up because y grows
      // downwards. Another order would make the joining sides cross.
      corner(r - ex, t + ey, -std::numbers::pi / 2);
      corner(r - ex, b - ey, 0);
      corner(l + ex, b - ey, std::numbers::pi / 2);
      corner(l + ex, t + ey, std::numbers::pi);
      cairo_close_path(m_cairo);
      break;
    }
    case Figure::Arc:
    case Figure::Pie:
    case Figure::Chord: {
      // Angles of the radial points in the page's y-down frame; counter-clockwise on paper is the negative turn.
      double a0 = std::atan2((p2 - cy) / ry, (p1 - cx) / rx);
      // Dividing by the radii puts the angles in the unit circle's frame, where ellipseArc uses
      // them; plain angles would miss the radial lines on a box that is not square.
      double a1 = std::atan2((p4 - cy) / ry, (p3 - cx) / rx);
      bool counterClockwise = dc.state.arcDirection == AD_COUNTERCLOCKWISE;
      // The end angle is moved by a whole turn so that the sweep runs in the DC's direction.
      // Counter-clockwise from 0 to π/2 ends at -3π/2, three quarters of a turn; equal angles give
      // the full ellipse.
      if (counterClockwise && a1 >= a0) a1 -= 2 * std::numbers::pi;
      if (!counterClockwise && a1 <= a0) a1 += 2 * std::numbers::pi;
      // A pie starts at the centre, so the arc and the closing line add its two radii. A chord has
      // no such point and closes straight from end to start.
      if (figure == Figure::Pie)
        cairo_move_to(m_cairo, cx, cy);
      else
        cairo_new_sub_path(m_cairo);
      ellipseArc(a0, a1, counterClockwise);
      if (figure != Figure::Arc) cairo_close_path(m_cairo);
      break;
    }
  }
  // An arc is an open line and is never filled.
  FillAndStroke(dc, figure != Figure::Arc);
  Done();
}

// Text

namespace {

// Whether an upright run drawn from (ox, oy) on its baseline leaves no ink outside `box`. A quarter pixel to spare
// on every side covers the rounding of the PDF's numbers; a face the realisation slants or thickens itself is
// drawn by cairo without that, so it is never called inside.
bool InkWithin(CFontRealization& font, const char* text, int count, const std::vector<int>& advances, double ox,
               double oy, const RECT& box) {
  // Underline and strike-out bars are not part of the glyph boxes measured below, so such fonts
  // are not judged.
  if (font.LogFont().lfUnderline || font.LogFont().lfStrikeOut || font.IsSynthesised()) return false;
  constexpr double kSpare = 0.25;
  double pen = ox;
  for (int i = 0; i < count; ++i) {
    FT_BBox ink;
    // A glyph whose ink cannot be measured counts as outside, which makes the caller keep its
    // clip.
    if (!font.InkOf(static_cast<BYTE>(text[i]), &ink)) return false;
    // Ink boxes are in 1/64 pixel with y upwards, so 640 means 10 pixels, and y is subtracted from
    // the baseline. A glyph without ink, such as a space, passes but still advances the pen.
    if (ink.xMin < ink.xMax && ink.yMin < ink.yMax &&
        (pen + ink.xMin / 64.0 - kSpare < box.left || pen + ink.xMax / 64.0 + kSpare > box.right ||
         oy - ink.yMax / 64.0 - kSpare < box.top || oy - ink.yMin / 64.0 + kSpare > box.bottom))
      return false;
    pen += advances[static_cast<size_t>(i)];
  }
  return true;
}

}  // namespace

// Finds where the baseline starts from the alignment and angle, then either adds the run to m_text
// or draws it at once with its clip, backgrounds and bars.
void PdfDevice::Text(DeviceContext& dc, CFontRealization& font, double x, double y, const char* text, int count,
                     const std::vector<int>& advances, const RECT* opaqueRect, const RECT* clipRect) {
  const TEXTMETRICA& metrics = font.Metrics();
  double width = 0;
  for (int i = 0; i < count; ++i) width += advances[i];
  UINT align = dc.state.textAlign;
  double along = 0, down = 0;
  // TA_CENTER contains the bit of TA_RIGHT, so the masked value is compared whole and not bit by
  // bit. Three advances of 10 make a width of 30, so centred text starts 15 before the reference
  // point.
  if ((align & TA_CENTER) == TA_CENTER)
    along = -width / 2;
  else if ((align & TA_CENTER) == TA_RIGHT)
    along = -width;
  // TA_BASELINE likewise contains TA_BOTTOM. From the bottom the baseline lies the descent higher;
  // from the top it lies the ascent lower.
  if ((align & TA_BASELINE) == TA_BASELINE)
    down = 0;
  else if ((align & TA_BASELINE) == TA_BOTTOM)
    down = -metrics.tmDescent;
  else
    down = metrics.tmAscent;
  double c = 1, s = 0;
  TurnOf(font.Angle(), &c, &s);
  // Along the baseline is (c, -s) on the y-down page; below it is (s, c).
  double ox = x + along * c + down * s, oy = y - along * s + down * c;

  // A cell's clip costs the PDF a state of its own, so level text whose ink lies inside its cell is drawn unclipped,
  // as it looks the same, and joins the runs drawn as one text.
  const bool clip = clipRect != nullptr && !(count > 0 && !opaqueRect && s == 0 && c > 0 &&
                                             InkWithin(font, text, count, advances, ox, oy, *clipRect));
  // Only runs on a PDF page that need nothing beyond face, matrix and colour can wait; a clip,
  // background or bar needs drawing steps of its own.
  const bool gathered = m_cairo && m_inPage && !m_target && !clip && !opaqueRect && count > 0 && !dc.state.clip &&
                        dc.state.bkMode != OPAQUE && !font.LogFont().lfUnderline && !font.LogFont().lfStrikeOut;
  const double em = font.EmPixels();
  // Scales the font's unit em to pixels and turns it on the y-down page. An em of 50 gives 50, 0,
  // 0, 50 for level text and 0, -50, 50, 0 for a quarter turn, which reads upwards.
  const double matrix[4] = {em * c, -em * s, em * s, em * c};
  if (gathered) {
    cairo_font_face_t* face = FaceOf(font);
    // One cairo text call has a single face, matrix and colour, so a change in any of them ends
    // the gathered run.
    if (m_text.face != face || !std::equal(matrix, matrix + 4, m_text.matrix) ||
        m_text.color != dc.state.textColor)
      FlushText();
    m_text.face = face;
    std::copy(matrix, matrix + 4, m_text.matrix);
    m_text.color = dc.state.textColor;
    double pen = 0;
    for (int i = 0; i < count; ++i) {
      const BYTE byte = static_cast<BYTE>(text[i]);
      // Positions are absolute device pixels, so runs from different places on the page can share
      // one call.
      m_text.glyphs.push_back({font.GlyphOf(byte), ox + pen * c, oy - pen * s});
      pen += advances[i];
      const size_t before = m_text.utf8.size();
      AppendUtf8(&m_text.utf8, font.CharOf(byte));
      // Each glyph is paired with the UTF-8 bytes of its character, which lets text be searched
      // and copied from the PDF.
      m_text.clusters.emplace_back(static_cast<int>(m_text.utf8.size() - before), 1);
    }
    // Returns without Prepare, which would flush the run just gathered.
    return;
  }
  if (!Prepare(dc)) return;
  if (clip) {
    // This narrows the clip that Prepare set from the DC; it does not replace it.
    cairo_rectangle(m_cairo, clipRect->left, clipRect->top, clipRect->right - clipRect->left,
                    clipRect->bottom - clipRect->top);
    cairo_clip(m_cairo);
  }
  if (opaqueRect) {
    SetColor(dc.state.bkColor);
    cairo_rectangle(m_cairo, opaqueRect->left, opaqueRect->top, opaqueRect->right - opaqueRect->left,
                    opaqueRect->bottom - opaqueRect->top);
    cairo_fill(m_cairo);
  }
  // Empty text still fills the opaque rectangle, so this check comes after it.
  if (count <= 0) {
    Done();
    return;
  }

  if (dc.state.bkMode == OPAQUE) {
    SetColor(dc.state.bkColor);
    // The background is a four-sided path from the ascent above the baseline to the descent below
    // it, as long as the advances, so it turns with the text.
    double top = -metrics.tmAscent, bottom = metrics.tmDescent;
    cairo_move_to(m_cairo, ox + top * s, oy + top * c);
    cairo_line_to(m_cairo, ox + top * s + width * c, oy + top * c - width * s);
    cairo_line_to(m_cairo, ox + bottom * s + width * c, oy + bottom * c - width * s);
    cairo_line_to(m_cairo, ox + bottom * s, oy + bottom * c);
    cairo_close_path(m_cairo);
    cairo_fill(m_cairo);
  }

  cairo_set_font_face(m_cairo, FaceOf(font));
  cairo_matrix_t fontMatrix;
  cairo_matrix_init(&fontMatrix, matrix[0], matrix[1], matrix[2], matrix[3], 0, 0);
  cairo_set_font_matrix(m_cairo, &fontMatrix);

  std::vector<cairo_glyph_t> glyphs(static_cast<size_t>(count));
  std::string utf8;
  std::vector<cairo_text_cluster_t> clusters(static_cast<size_t>(count));
  double pen = 0;
  for (int i = 0; i < count; ++i) {
    BYTE byte = static_cast<BYTE>(text[i]);
    glyphs[i].index = font.GlyphOf(byte);
    glyphs[i].x = ox + pen * c;
    glyphs[i].y = oy - pen * s;
    pen += advances[i];
    size_t before = utf8.size();
    AppendUtf8(&utf8, font.CharOf(byte));
    clusters[i].num_bytes = static_cast<int>(utf8.size() - before);
    clusters[i].num_glyphs = 1;
  }
  SetColor(dc.state.textColor);
  cairo_show_text_glyphs(m_cairo, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(), count, clusters.data(),
                         count, static_cast<cairo_text_cluster_flags_t>(0));
  cairo_set_font_face(m_cairo, nullptr);

  // Underline and strike-out bars run along the baseline.
  auto bar = [&](int offset, int thickness) {
    // Offsets count downwards from the baseline, and a bar is at least one pixel thick: offset 4
    // with thickness 0 covers 4 to 5.
    double d0 = offset, d1 = offset + std::max(thickness, 1);
    cairo_move_to(m_cairo, ox + d0 * s, oy + d0 * c);
    cairo_line_to(m_cairo, ox + d0 * s + width * c, oy + d0 * c - width * s);
    cairo_line_to(m_cairo, ox + d1 * s + width * c, oy + d1 * c - width * s);
    cairo_line_to(m_cairo, ox + d1 * s, oy + d1 * c);
    cairo_close_path(m_cairo);
    cairo_fill(m_cairo);
  };
  if (font.LogFont().lfUnderline) bar(font.UnderlineOffset(), font.UnderlineThickness());
  if (font.LogFont().lfStrikeOut) bar(font.StrikeOutOffset(), font.StrikeOutThickness());
  Done();
}

// The same font file as the screen uses, opened by cairo on its own so the PDF embeds it and keeps the text.
cairo_font_face_t* PdfDevice::FaceOf(CFontRealization& font) {
  // The face index is part of the key because one font collection file can hold several faces.
  const std::pair<std::string, long> key(font.File().Path(), static_cast<long>(font.File().Face()->face_index));
  // A reference to the map's slot: a new key starts as null, and the face made below is stored
  // through it. Callers borrow the face and must not destroy it.
  cairo_font_face_t*& face = m_faces[key];
  if (!face) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(key.first.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, static_cast<int>(key.second));
    face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
  }
  return face;
}

void PdfDevice::FlushText() {
  if (m_text.glyphs.empty()) return;
  // With no open page the gathered text is discarded.
  if (m_cairo && m_inPage) {
    std::vector<cairo_glyph_t> glyphs(m_text.glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = {m_text.glyphs[i].index, m_text.glyphs[i].x, m_text.glyphs[i].y};
    std::vector<cairo_text_cluster_t> clusters(m_text.clusters.size());
    for (size_t i = 0; i < clusters.size(); ++i) clusters[i] = {m_text.clusters[i].first, m_text.clusters[i].second};
    cairo_save(m_cairo);
    // Uses the same page transform as Prepare, but inside its own save, since this runs before
    // Prepare's. No DC clip is needed because runs are gathered only when the DC has none.
    cairo_translate(m_cairo, m_offsetX, m_offsetY);
    cairo_scale(m_cairo, m_scaleX, m_scaleY);
    cairo_set_font_face(m_cairo, m_text.face);
    cairo_matrix_t fontMatrix;
    cairo_matrix_init(&fontMatrix, m_text.matrix[0], m_text.matrix[1], m_text.matrix[2], m_text.matrix[3], 0, 0);
    cairo_set_font_matrix(m_cairo, &fontMatrix);
    SetColor(m_text.color);
    cairo_show_text_glyphs(m_cairo, m_text.utf8.data(), static_cast<int>(m_text.utf8.size()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                           static_cast<cairo_text_cluster_flags_t>(0));
    cairo_set_font_face(m_cairo, nullptr);
    cairo_restore(m_cairo);
  }
  // Face, matrix and colour stay behind, so the next run is still compared with them; flushing an
  // empty run does nothing.
  m_text.glyphs.clear();
  m_text.utf8.clear();
  m_text.clusters.clear();
}

// Images

void PdfDevice::Image(DeviceContext& dc, const Surface& source, const RECT& from, const RECT& to) {
  int w = from.right - from.left, h = from.bottom - from.top;
  // Only a zero-sized target is refused. One with right less than left gives a negative scale
  // below and so a mirrored image.
  if (w <= 0 || h <= 0 || to.right == to.left || to.bottom == to.top) return;
  // Source rows are read directly, so the requested part must lie wholly inside the surface.
  if (from.left < 0 || from.top < 0 || from.right > source.Width() || from.bottom > source.Height()) return;
  if (!Prepare(dc)) return;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  unsigned char* data = cairo_image_surface_get_data(image);
  // cairo chooses the row length in bytes, so rows are addressed by its stride and not by the
  // width.
  int stride = cairo_image_surface_get_stride(image);
  cairo_surface_flush(image);
  // Surface pixels are 0x00RRGGBB words, which is cairo's RGB24 layout.
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    const uint32_t* in = source.Row(from.top + y) + from.left;
    for (int x = 0; x < w; ++x) row[x] = in[x] & 0x00FFFFFFu;
  }
  cairo_surface_mark_dirty(image);
  // After this a unit is one source pixel: 10 pixels drawn into 80 give a scale of 8, and the
  // rectangle below can be given in source size.
  cairo_translate(m_cairo, to.left, to.top);
  cairo_scale(m_cairo, static_cast<double>(to.right - to.left) / w, static_cast<double>(to.bottom - to.top) / h);
  cairo_set_source_surface(m_cairo, image, 0, 0);
  // Nearest filtering keeps enlarged pixels as sharp blocks instead of blending neighbours.
  cairo_pattern_set_filter(cairo_get_source(m_cairo), CAIRO_FILTER_NEAREST);
  cairo_rectangle(m_cairo, 0, 0, w, h);
  cairo_fill(m_cairo);
  // The context's source holds its own reference to the image, so this one can be released before
  // Done.
  cairo_surface_destroy(image);
  Done();
}
