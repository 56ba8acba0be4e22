// A printed document as PDF pages: what a printer DC draws becomes vector paths, text and images through cairo.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/GdiTypes.h"

class DeviceContext;
class CFontRealization;
class Surface;
struct _cairo;
struct _cairo_surface;
struct _cairo_font_face;
namespace orv::platform {
class FileReplacement;
}

// Coordinates are device pixels of the printer (the DC's surface coordinates); one device pixel is 1/dpi inch on
// paper. Pens keep their widths in device pixels, so a pen of w pixels plots w / dpi inches wide.
class PdfDevice {
 public:
  enum class Figure { Ellipse, RoundRect, Arc, Pie, Chord };

  PdfDevice(int widthPixels, int heightPixels, int dpiX, int dpiY);
  ~PdfDevice();  // an unfinished document is discarded
  PdfDevice(const PdfDevice&) = delete;
  PdfDevice& operator=(const PdfDevice&) = delete;

  // The document is written to `utf8Path` as every file is (FileReplacement): a file under a temporary name that
  // takes its name when finished, a pipe or device in place; false when the target is refused.
  bool Begin(const std::string& utf8Path);
  // Instead of a document, one page drawn on a surface (a preview): the sheet fills `page` (surface coordinates),
  // without smoothing, every line at least one pixel wide. What is drawn is complete once EndImage (or the
  // destructor) has run.
  bool BeginImage(std::shared_ptr<Surface> target, const RECT& page);
  void EndImage();
  bool StartPage();
  bool EndPage();
  bool Finish();
  void Abort();
  bool InDocument() const { return m_cairo != nullptr; }
  bool InPage() const { return m_inPage; }
  int Pages() const { return m_pages; }

  // Drawing with the DC's pen, brush, clip and text state. Outside a page nothing is drawn.
  void Stroke(DeviceContext& dc, const std::vector<POINT>& points, bool closed);
  void Polygons(DeviceContext& dc, const std::vector<std::vector<POINT>>& polygons);
  void Rectangle(DeviceContext& dc, const RECT& box);
  void FillRect(DeviceContext& dc, const RECT& box, HBRUSH brush);
  // Ellipse, RoundRect (p1, p2 the corner ellipse), Arc, Pie, Chord (start and end points p1..p4); device pixels.
  void DrawFigure(DeviceContext& dc, Figure figure, const RECT& box, int p1, int p2, int p3, int p4);
  // A text run whose reference point is (x, y) with the DC's alignment; advances are device pixels a character.
  // opaqueRect (may be null) is filled with the background colour first; clipRect (may be null) bounds the text.
  void Text(DeviceContext& dc, CFontRealization& font, double x, double y, const char* text, int count,
            const std::vector<int>& advances, const RECT* opaqueRect, const RECT* clipRect);
  // The part `from` of a surface drawn into `to`, scaled.
  void Image(DeviceContext& dc, const Surface& source, const RECT& from, const RECT& to);

 private:
  bool Prepare(DeviceContext& dc);  // draws the waiting text, saves the context, sets the page scale and the DC's clip
  _cairo_font_face* FaceOf(CFontRealization& font);
  void FlushText();  // draws the text runs gathered so far
  void Done();
  void SetColor(COLORREF color);
  bool SetBrush(DeviceContext& dc, HBRUSH brush);
  bool SetPen(DeviceContext& dc);
  void FillAndStroke(DeviceContext& dc, bool fill);

  int m_width;
  int m_height;
  int m_dpiX;
  int m_dpiY;
  // Device pixels to the output's units (PDF points, or the target's pixels) and where the page starts there.
  double m_scaleX;
  double m_scaleY;
  double m_offsetX = 0;
  double m_offsetY = 0;
  std::shared_ptr<Surface> m_target;  // the surface of an image page
  RECT m_page{};
  std::unique_ptr<orv::platform::FileReplacement> m_file;
  _cairo_surface* m_surface = nullptr;
  _cairo* m_cairo = nullptr;
  // cairo's face of each font file (path and face index) a text has used: made once, as a face costs a font look-up.
  std::map<std::pair<std::string, long>, _cairo_font_face*> m_faces;
  bool m_inPage = false;
  int m_pages = 0;
  // Unclipped runs of one font, size and colour in a row are drawn as one text: a PDF page writes each text it
  // draws with its own state, and a report page holds thousands of short runs.
  struct PendingText {
    _cairo_font_face* face = nullptr;
    double matrix[4] = {};
    COLORREF color = 0;
    struct Glyph {
      unsigned long index;
      double x, y;
    };
    std::vector<Glyph> glyphs;
    std::string utf8;
    std::vector<std::pair<int, int>> clusters;  // bytes, glyphs
  };
  PendingText m_text;
};
