// The stair editor's small pictures: the plan of the definition on its metre grid, and the handrail and baluster
// profiles of the definition.
#include "architecture/StairPreviews.h"

#include <algorithm>
#include <cmath>

#include "architecture/Profile.h"
#include "architecture/StairDefinition.h"
#include "foundation/ArcGeometry.h"
#include "model/ModelHelpers.h"

BEGIN_MESSAGE_MAP(CStairPreviewButton, CButton)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

namespace {

const COLORREF GRID = RGB(240, 240, 240);
const COLORREF GEOMETRY = RGB(40, 40, 40);
const COLORREF ORIGIN = RGB(255, 0, 0);
const COLORREF OUTLINE = RGB(0, 0, 255);
const COLORREF FRAME = RGB(0, 0, 0);

bool Whole(LPDRAWITEMSTRUCT item) { return item == nullptr || item->itemAction == ODA_DRAWENTIRE; }

// A picture of the button: the white client area, clipped to it, with a model box fitted into it, y upwards.
class Picture {
 public:
  // The grid of a plan a few millimetres wide reaches millions of pixels beyond the button, more than a device
  // co-ordinate holds; its lines run along the axes, so holding their ends far outside keeps them in place.
  static int Pixel(double v) { return static_cast<int>(std::clamp(v, -1e7, 1e7)); }

  explicit Picture(HWND window) : m_window(window), m_dc(::GetDC(window)) {
    ::GetClientRect(window, &m_client);
    ClipToClientRect(window, m_dc);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(m_dc, &m_client, white);
    DeleteObject(white);
  }
  ~Picture() {
    SelectObject(m_dc, m_oldPen);
    if (m_pen != nullptr) DeleteObject(m_pen);
    ::ReleaseDC(m_window, m_dc);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // Fits the box with the fill factor; false for a box of no width or height (a point, or an empty profile), which
  // has no scale and is left empty.
  bool Fit(const Box2D& box, double fill) {
    const double w = box.maxX - box.minX, h = box.maxY - box.minY;
    if (!(w > 1e-12) || !(h > 1e-12) || !std::isfinite(w) || !std::isfinite(h) || w > 1e100 || h > 1e100) return false;
    const double width = m_client.right - m_client.left, height = m_client.bottom - m_client.top;
    m_scale = fill * std::min(width / w, height / h);
    m_ox = width / 2.0 - (box.minX + box.maxX) / 2.0 * m_scale + 3.0;
    m_oy = height / 2.0 - (box.minY + box.maxY) / 2.0 * m_scale + 3.0;
    return true;
  }
  double Scale() const { return m_scale; }
  POINT At(double x, double y) const {
    return POINT{Pixel(m_ox + m_scale * x), Pixel((m_client.bottom - m_client.top) - m_scale * y - m_oy)};
  }
  void Pen(int width, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HGDIOBJ old = SelectObject(m_dc, pen);
    if (m_pen == nullptr)
      m_oldPen = old;
    else
      DeleteObject(m_pen);
    m_pen = pen;
  }
  void Line(const POINT& a, const POINT& b) {
    MoveToEx(m_dc, a.x, a.y, nullptr);
    LineTo(m_dc, b.x, b.y);
  }
  void Line(double x1, double y1, double x2, double y2) { Line(At(x1, y1), At(x2, y2)); }
  // The cross on the profile's origin.
  void Origin() {
    Pen(2, ORIGIN);
    const POINT o = At(0.0, 0.0);
    Line(POINT{o.x - 5, o.y}, POINT{o.x + 4, o.y});
    Line(POINT{o.x, o.y - 5}, POINT{o.x, o.y + 4});
  }
  void Frame() {
    Pen(2, FRAME);
    const POINT corners[5] = {
        {1, 1}, {1, m_client.bottom - 1}, {m_client.right - 1, m_client.bottom - 1}, {m_client.right - 1, 1}, {1, 1}};
    Polyline(m_dc, corners, 5);
  }
  HDC Dc() const { return m_dc; }

 private:
  HWND m_window;
  HDC m_dc;
  RECT m_client{};
  HPEN m_pen = nullptr;
  HGDIOBJ m_oldPen = nullptr;
  double m_scale = 1.0, m_ox = 0.0, m_oy = 0.0;
};

void DrawPlanOutput(Picture& picture, const CStairDefinition& d) {
  picture.Pen(2, GRID);
  for (int i = -20; i < 20; ++i) {
    picture.Line(i, -20.0, i, 20.0);
    picture.Line(-20.0, i, 20.0, i);
  }
  picture.Pen(1, GEOMETRY);
  for (const StairPlanLine& line : d.lines)
    picture.Line(line.segment.p1.x, line.segment.p1.y, line.segment.p2.x, line.segment.p2.y);
  const double scale = picture.Scale();
  for (const StairPlanArc& arc : d.arcs) {
    const POINT c = picture.At(arc.centre.x, arc.centre.y);
    DrawArcPolyline(picture.Dc(), c.x, c.y, arc.radius * scale, arc.startAngle, arc.endAngle);
  }
  for (const StairPlanCircle& circle : d.circles) {
    const POINT c = picture.At(circle.centre.x, circle.centre.y);
    DrawArcPolyline(picture.Dc(), c.x, c.y, circle.radius * scale, 0.0, 360.0);
  }
  HDC dc = picture.Dc();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GEOMETRY);
  for (const StairPlanText& text : d.texts) {
    LOGFONT font = text.item.font;
    font.lfHeight = -static_cast<LONG>(scale * text.item.height);
    font.lfEscapement = font.lfOrientation = static_cast<LONG>(10.0 * text.item.angle);
    HFONT handle = CreateFontIndirect(&font);
    HGDIOBJ old = SelectObject(dc, handle);
    SetTextAlign(dc, static_cast<UINT>(text.item.horizontalAlign) | TA_BASELINE);
    const POINT at = picture.At(text.item.x, text.item.y);
    TextOutA(dc, at.x, at.y, text.text.c_str(), static_cast<int>(text.text.size()));
    SelectObject(dc, old);
    DeleteObject(handle);
  }
}

// Fits a profile (a baluster's made symmetric about its axis) and marks its origin, ready for the outline; false
// when there is no profile, or one without a size to fit (empty, or one point), which is left like a missing one.
bool StartProfile(Picture& picture, const CProfile* profile, bool baluster) {
  if (profile == nullptr) return false;
  Box2D box;
  if (baluster)
    profile->GetBalusterExtents(box, true);
  else
    profile->GetExtents(box);
  if (!picture.Fit(box, 0.65)) return false;
  picture.Origin();
  picture.Pen(2, OUTLINE);
  return true;
}

}  // namespace

void CStairPlanPreview::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!Whole(item) || m_hWnd == nullptr) return;
  Picture picture(m_hWnd);
  if (m_definition != nullptr && picture.Fit(m_definition->GetPlanExtents(), 0.95))
    DrawPlanOutput(picture, *m_definition);
  picture.Frame();
}

void CHandrailPreview::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!Whole(item) || m_hWnd == nullptr) return;
  Picture picture(m_hWnd);
  const CProfile* profile = m_definition != nullptr ? m_definition->handrailProfile.get() : nullptr;
  if (!StartProfile(picture, profile, false)) return;
  const std::vector<Point2D>& p = profile->points;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point2D& next = p[(i + 1) % p.size()];
    picture.Line(p[i].x, p[i].y, next.x, next.y);
  }
  picture.Frame();
}

void CBalusterPreview::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!Whole(item) || m_hWnd == nullptr) return;
  Picture picture(m_hWnd);
  const CProfile* profile = m_definition != nullptr ? m_definition->balusterProfile.get() : nullptr;
  if (!StartProfile(picture, profile, true)) return;
  // The profile is half the baluster: each segment is drawn with its mirror image across the axis.
  const std::vector<Point2D>& p = profile->points;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    picture.Line(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y);
    picture.Line(-p[i].x, p[i].y, -p[i + 1].x, p[i + 1].y);
  }
  picture.Frame();
}
