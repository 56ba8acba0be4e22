// "Poligon Kolon": the polygon column editor, in which a section is drawn on a canvas and kept in the "KOLON" library.
#include "structure/PolygonColumnDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/FileUtils.h"
#include "foundation/ShellServices.h"
#include "foundation/TextUtils.h"
#include "model/ObjectSettings.h"
#include "resources/structure.h"
#include "structure/Column.h"
#include "structure/PolygonColumnFile.h"
#include "ui/DialogItems.h"
#include "ui/InputDlg.h"

namespace {

// The equality of the geometry: within 1e-7.
constexpr double kTolerance = 1e-7;
// A vertex within this many pixels of the cursor is the one the mouse is over.
constexpr double kPickPixels = 10;
// One zoom step multiplies or divides the scale by this, so 100 pixels per metre becomes 150 when
// zooming in and about 66.7 when zooming out.
constexpr double kZoomFactor = 1.5;
constexpr double kStartScale = 100;  // pixels per metre
constexpr double kOpeningAngle = 45;
// Of the box's extremes before any vertex is taken.
constexpr double kNoExtent = 1.7e200;
// How far off an edge a double click still inserts a vertex into it: the two distances to its ends may exceed its
// length by this much.
constexpr double kInsertSlack = 0.010000101;
// Includes the terminating zero: a list entry of 259 characters still fits, and one of 260 is
// passed over before its text is fetched.
constexpr int kListNameSize = 260;
// The canvas's cursors: the cross, the magnifier of a zoom waiting for its click, and the one over a vertex.
constexpr int kNormalCursor = 24010;
constexpr int kZoomCursor = 24030;
constexpr int kVertexCursor = 24260;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kEdge = RGB(255, 255, 128);
constexpr COLORREF kMarker = RGB(255, 0, 0);

double Distance(const Point2D& a, const Point2D& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Turning by an angle and then by its negative gives the point back up to rounding. The change
// between the stored and the true frame rests on this pair.
Point2D Turned(const Point2D& p, double degrees) {
  Point2D out{};
  RotateVector(p, out, degrees);
  return out;
}

// The nearer multiple of the spacing; the upper one unless the lower is nearer by more than the tolerance.
double SnapToGrid(double value, double spacing) {
  // A spacing of zero, which the grid fields may hold, means no snapping, and leaving here also
  // avoids the division by it. With a spacing of 0.25, 0.3 goes to 0.25, and 0.375, exactly
  // halfway, goes to 0.5.
  if (spacing <= kTolerance) return value;
  const double lower = std::floor(value / spacing) * spacing;
  const double upper = lower + spacing;
  return value - lower < upper - value - kTolerance ? lower : upper;
}

std::string UpperCased(std::string text) {
  if (!text.empty()) CharUpperA(text.data());
  return text;
}

}  // namespace

// The canvas

BEGIN_MESSAGE_MAP(CPolygonCanvas, CButton)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CPolygonCanvas::CPolygonCanvas(CPolygonColumnDlg* owner) : m_owner(owner), m_cursorId(kNormalCursor) {}

// Binds the canvas to its button control and sets the opening view. The centre is measured here
// once, and fitting, click zooming and the reach of the cross all depend on it, so this must run
// before any of them.
BOOL CPolygonCanvas::Attach(CWnd* parent, int id) {
  if (!SubclassDlgItem(static_cast<UINT>(id), parent)) return FALSE;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  m_centre = POINT{client.right / 2, client.bottom / 2};
  m_origin = m_baseOrigin = m_centre;
  m_scale = kStartScale;
  m_cursorId = kNormalCursor;
  return TRUE;
}

// Stored metres to canvas pixels. With the minor axis on, the ring is kept in the turned frame and
// is turned by the angle here to reach the true one. Screen y grows downwards, hence the
// subtraction: at 100 pixels per metre with the origin at (200, 150), the unturned point (0.4,
// 0.4) lands on (240, 110).
POINT CPolygonCanvas::ToPixel(const Point2D& stored) const {
  const Point2D p = m_minorAxis ? Turned(stored, m_angle) : stored;
  return POINT{static_cast<LONG>(std::lround(p.x * m_scale + m_origin.x)),
               static_cast<LONG>(std::lround(m_origin.y - p.y * m_scale))};
}

// The inverse of ToPixel, with the steps in reverse order: shift and scale first, then the turn
// back into the stored frame. Pixel (240, 110) of the example there gives (0.4, 0.4) again.
Point2D CPolygonCanvas::FromPixel(POINT pixel) const {
  const Point2D p{(pixel.x - m_origin.x) / m_scale, -(pixel.y - m_origin.y) / m_scale};
  return m_minorAxis ? Turned(p, -m_angle) : p;
}

// The origin has to be set before ResetScrollBars, which takes it as the new base for scrolling.
// Level 0 also makes any remembered zoom steps unreachable.
void CPolygonCanvas::ResetView() {
  m_origin = m_baseOrigin = m_centre;
  m_scale = kStartScale;
  m_zoomLevel = 0;
  ResetScrollBars();
  Repaint();
}

void CPolygonCanvas::ResetScrollBars() {
  // The scroll bars shift the view from where it now stands.
  m_baseOrigin = m_origin;
  if (!m_owner->m_hWnd) return;
  for (int bar : {IDC_POLYGON_HSCROLL, IDC_POLYGON_VSCROLL})
    ::SendDlgItemMessageA(m_owner->m_hWnd, bar, SBM_SETPOS, 50, TRUE);
}

// Both bars run from 0 to 100 and rest at 50, where -10 * 50 + 500 gives no shift; position 60
// moves the view by -100 pixels. The shift starts from the base origin and not from the current
// one, so repeated notices for the same position do not add up.
void CPolygonCanvas::Scroll(int horizontal, int vertical) {
  m_origin.x = m_baseOrigin.x - 10 * horizontal + 500;
  m_origin.y = m_baseOrigin.y - 10 * vertical + 500;
  Repaint();
}

void CPolygonCanvas::ZoomIn() {
  // This limit also keeps the index into m_zoomHistory below ZOOM_LEVELS, both here and for the
  // click that completes an armed zoom.
  if (m_zoomLevel >= ZOOM_LEVELS) {
    SetStatus("Daha fazla büyütülemiyor.");
    return;
  }
  // Below level 0 a zoom in takes back one earlier zoom out. Such steps leave the origin alone and
  // have no history entry, so there is nothing to restore and no click to wait for.
  if (m_zoomLevel < 0) {
    ++m_zoomLevel;
    m_scale *= kZoomFactor;
    m_mode = MODE_EDIT;
  } else if (m_mode != MODE_ZOOM) {
    // The next click tells where.
    m_mode = MODE_ZOOM;
    m_cursorId = kZoomCursor;
    return;
  } else {
    // A second request while the zoom is still waiting for its click enlarges at once, with the
    // origin staying where it is on the canvas. The entry is what ZoomOut returns to.
    m_zoomHistory[m_zoomLevel] = ZoomEntry{m_baseOrigin.x, m_baseOrigin.y, kZoomFactor};
    ++m_zoomLevel;
    m_scale *= kZoomFactor;
    m_mode = MODE_EDIT;
  }
  m_cursorId = kNormalCursor;
  Repaint();
}

// Takes back the last enlargement, or shrinks further once none is left. From level 0 at 100
// pixels per metre the first call gives level -1 and about 66.7.
void CPolygonCanvas::ZoomOut() {
  if (m_zoomLevel <= -ZOOM_LEVELS) {
    SetStatus("Daha fazla küçültülemiyor.");
    return;
  }
  m_mode = MODE_EDIT;
  m_cursorId = kNormalCursor;
  double factor = kZoomFactor;
  if (m_zoomLevel > 0) {
    // Entries are stored at the level before it is raised, so the one that led to the current
    // level sits one below it. Its factor need not be 1.5, since a fit stores its own.
    const ZoomEntry& entry = m_zoomHistory[m_zoomLevel - 1];
    m_origin = POINT{entry.x, entry.y};
    factor = entry.factor;
  }
  --m_zoomLevel;
  m_scale /= factor;
  ResetScrollBars();
  Repaint();
}

// One pass of the fit: sets the scale so that the section's box takes three quarters of the
// tighter canvas direction and moves the box towards the centre. The caller must have turned the
// ring into the true frame, because the box is measured along the screen's axes.
void CPolygonCanvas::FitStep() {
  m_mode = MODE_EDIT;
  // With an empty ring the extremes stay inverted, the width and height come out negative, and the
  // extent test below leaves the scale and origin as they were.
  Point2D low{kNoExtent, kNoExtent};
  Point2D high{-kNoExtent, -kNoExtent};
  for (const PolygonVertex& v : m_ring) {
    low = Point2D{std::min(low.x, v.x), std::min(low.y, v.y)};
    high = Point2D{std::max(high.x, v.x), std::max(high.y, v.y)};
  }
  const double width = high.x - low.x;
  const double height = high.y - low.y;
  // A section with no extent in one direction has no scale that fits it.
  if (width <= kTolerance || height <= kTolerance) return;
  // The canvas size is twice its centre, so each ratio is the scale at which the box would just
  // fill that direction. For a 400 by 300 canvas and a box of 0.8 by 0.8 they are 500 and 375; the
  // smaller wins, and from a scale of 100 f becomes 0.75 * 375 / 100 = 2.8125.
  const double widthRatio = 2.0 * m_centre.x / width;
  const double heightRatio = 2.0 * m_centre.y / height;
  const double ratio = widthRatio <= heightRatio + (std::fabs(heightRatio) + 1) * kTolerance ? widthRatio : heightRatio;
  const double f = 0.75 * ratio / m_scale;
  // The ring is in the true frame here, so the box centre goes to the screen unturned.
  const double middleX = (low.x + high.x) / 2 * m_scale + m_origin.x;
  const double middleY = m_origin.y - (low.y + high.y) / 2 * m_scale;
  // The pixel offset is divided by f, so the box centre meets the canvas centre when f is 1, which
  // is the state the second pass of Fit finds.
  m_origin.x -= static_cast<LONG>(std::trunc((std::lround(middleX) - m_centre.x) / f));
  m_origin.y -= static_cast<LONG>(std::trunc((std::lround(middleY) - m_centre.y) / f));
  m_scale *= f;
  // A fit counts as the first zoom step whatever the level was before, so the steps remembered
  // until now are given up.
  m_zoomLevel = 1;
  m_zoomHistory[0] = ZoomEntry{m_centre.x, m_centre.y, f};
  ResetScrollBars();
}

// Works in the true frame and turns the ring back afterwards. Two passes are needed: the first
// brings the scale to its final value, the second then finds f equal to 1 up to rounding, and its
// shift centres the box to about a pixel.
void CPolygonCanvas::Fit() {
  if (m_minorAxis) TurnRing(m_angle);
  FitStep();
  FitStep();
  if (m_minorAxis) TurnRing(-m_angle);
  // One zoom out then returns to 100 pixels per metre about the canvas centre.
  m_zoomHistory[0].factor = m_scale * 0.01;
  Repaint();
}

// Rewrites the vertices in place about the stored origin. The callers pair it with a change of
// m_minorAxis or m_angle, or with the opposite turn; on its own it would turn the section on the
// screen.
void CPolygonCanvas::TurnRing(double degrees) {
  for (PolygonVertex& v : m_ring) {
    const Point2D p = Turned(Point2D{v.x, v.y}, degrees);
    v.x = p.x;
    v.y = p.y;
  }
}

// The copy is in the stored frame. A file takes it as it is, together with the angle and the minor
// axis flag, while a column needs it turned into the true frame first.
std::vector<Point2D> CPolygonCanvas::RingPoints() const {
  std::vector<Point2D> points;
  points.reserve(m_ring.size());
  for (const PolygonVertex& v : m_ring) points.push_back(Point2D{v.x, v.y});
  return points;
}

// Replaces the whole section, in stored coordinates. The vertex in hand is let go because its
// index would point into the old ring.
void CPolygonCanvas::SetRing(const std::vector<Point2D>& points) {
  m_ring.clear();
  for (const Point2D& p : points) m_ring.push_back(PolygonVertex{p.x, p.y, p.x, p.y});
  m_dragged = -1;
}

// Editing

int CPolygonCanvas::NearestVertex(const Point2D& point, int skip) const {
  int nearest = -1;
  double best = 0;
  for (int i = 0; i < static_cast<int>(m_ring.size()); ++i) {
    const double d = Distance(point, Point2D{m_ring[i].x, m_ring[i].y});
    // The pick radius is fixed in pixels, so in metres it shrinks as the view is enlarged: 0.1 at
    // 100 pixels per metre, about 0.067 at 150. Of equally near vertices the one with the lower
    // index wins. The skipped index keeps a dragged vertex from being found under its own cursor.
    if (i != skip && d <= kPickPixels / m_scale && (nearest < 0 || d < best)) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

// Turns a mouse position into m_cursor, the point on which clicks, insertions and drags work. The
// grid is applied first and a nearby vertex afterwards, so a vertex lying off the grid can still
// be hit exactly.
Point2D CPolygonCanvas::CursorPointAt(POINT pixel) {
  Point2D point = FromPixel(pixel);
  if (m_lockToGrid) point = Point2D{SnapToGrid(point.x, m_gridX), SnapToGrid(point.y, m_gridY)};
  // While a zoom or a new origin awaits its click, points do not jump to vertices and the cursor
  // shape set for that mode is kept.
  if (m_mode == MODE_EDIT) {
    const int over = NearestVertex(point, m_dragged);
    if (over >= 0) point = Point2D{m_ring[over].x, m_ring[over].y};
    m_cursorId = over >= 0 ? kVertexCursor : kNormalCursor;
  }
  m_cursor = point;
  return point;
}

// Carries out a click at m_cursor according to the mode. It takes no pixel, so coordinates typed
// into the fields and confirmed with the apply button go through the same steps as the mouse.
void CPolygonCanvas::ClickAtCursor() {
  switch (m_mode) {
    case MODE_EDIT:
      // The first click takes a vertex up and the next one puts it down. The position saved here
      // is what the right button restores in between.
      if (m_dragged < 0) {
        m_dragged = NearestVertex(m_cursor, -1);
        if (m_dragged >= 0) {
          PolygonVertex& v = m_ring[m_dragged];
          v.savedX = v.x;
          v.savedY = v.y;
        }
      } else {
        const int count = static_cast<int>(m_ring.size());
        PolygonVertex& v = m_ring[m_dragged];
        v.x = m_cursor.x;
        v.y = m_cursor.y;
        // A vertex dropped on a neighbour merges with it while the ring keeps three vertices.
        if (count >= 4) {
          for (int other : {(m_dragged + count - 1) % count, (m_dragged + 1) % count}) {
            const PolygonVertex& o = m_ring[other];
            if (Distance(m_cursor, Point2D{o.x, o.y}) <= kPickPixels / m_scale) {
              // The exact position of the neighbour is taken before the erase, since erasing
              // shifts the ring and ends the use of both references. The preceding neighbour is
              // tried first, and the break limits a drop to one merge.
              v.x = o.x;
              v.y = o.y;
              m_ring.erase(m_ring.begin() + other);
              break;
            }
          }
        }
        m_modified = 1;
        m_dragged = -1;
      }
      break;
    case MODE_ZOOM: {
      // The click is worked out from m_cursor, so with the grid lock on the zoom aims at the
      // snapped point and not at the raw mouse position.
      const POINT click = ToPixel(m_cursor);
      // The view must be stored before the origin and the scale change, or ZoomOut would have
      // nothing to go back to.
      m_zoomHistory[m_zoomLevel] = ZoomEntry{m_origin.x, m_origin.y, kZoomFactor};
      ++m_zoomLevel;
      // From the opening view the clicked point moves to the canvas centre. With the origin at x =
      // 200 and a click at 240, the origin goes to 200 - 1.5 * 40 = 140, and the point at 0.4 m is
      // drawn at 140 + 0.4 * 150 = 200.
      m_origin.x -= static_cast<LONG>(std::lround(kZoomFactor * (click.x - m_centre.x)));
      m_origin.y -= static_cast<LONG>(std::lround(kZoomFactor * (click.y - m_centre.y)));
      m_scale *= kZoomFactor;
      ResetScrollBars();
      m_mode = MODE_EDIT;
      m_cursorId = kNormalCursor;
      break;
    }
    case MODE_ORIGIN:
      // The view's origin stays and the section moves under it, so the chosen point comes to lie
      // on the axes' crossing. With the cursor at (0.4, 0.4), the vertex (0.4, -0.4) becomes (0,
      // -0.8).
      for (PolygonVertex& v : m_ring) {
        v.x -= m_cursor.x;
        v.y -= m_cursor.y;
      }
      m_modified = 1;
      m_mode = MODE_EDIT;
      break;
  }
  Repaint();
}

// Looks for the edge nearest to the cursor among those close enough, and splits it there. Without
// such an edge the section stays as it is.
void CPolygonCanvas::InsertAtCursor() {
  const int count = static_cast<int>(m_ring.size());
  int best = -1;
  double bestDistance = 0;
  for (int e = 0; e < count; ++e) {
    const Point2D a{m_ring[e].x, m_ring[e].y};
    const Point2D b{m_ring[(e + 1) % count].x, m_ring[(e + 1) % count].y};
    const double m = std::fabs(SignedPointLineDistance(m_cursor, Segment2D{a, b}));
    const double de = Distance(m_cursor, a);
    const double dg = Distance(m_cursor, b);
    // The distance m off the line counts twice, once within de and dg and once more here, which
    // narrows the band. Over the middle of a 0.8 m edge, 0.01 off gives an excess of about 0.0005
    // and passes; 0.05 off gives about 0.012 and fails, although that is just 5 pixels at the
    // opening scale.
    const bool onEdge = std::sqrt(de * de + m * m) + std::sqrt(dg * dg + m * m) - Distance(a, b) <= kInsertSlack;
    if (onEdge && m < kPickPixels / m_scale && (best < 0 || m < bestDistance)) {
      best = e;
      bestDistance = m;
    }
  }
  if (best < 0) return;
  // Placing it after the edge's first vertex keeps the ring's order. For the closing edge, from
  // the last vertex to the first, this is the end of the list.
  m_ring.insert(m_ring.begin() + best + 1, PolygonVertex{m_cursor.x, m_cursor.y, m_cursor.x, m_cursor.y});
  // The new vertex is in hand at once, so it follows the mouse until the next click puts it down.
  m_dragged = best + 1;
  m_modified = 1;
  Repaint();
}

// Mouse

void CPolygonCanvas::OnMouseMove(UINT, CPoint point) {
  CursorPointAt(POINT{point.x, point.y});
  // The fields follow the snapped cursor in stored coordinates, so they show the values a click
  // here would use.
  SetDlgItemDouble(m_owner, IDC_POLYGON_X, m_cursor.x);
  SetDlgItemDouble(m_owner, IDC_POLYGON_Y, m_cursor.y);
  // The vertex in hand really moves with the mouse; its earlier place survives in savedX and
  // savedY.
  if (m_dragged >= 0) {
    m_ring[m_dragged].x = m_cursor.x;
    m_ring[m_dragged].y = m_cursor.y;
  }
  Repaint();
}

void CPolygonCanvas::OnLButtonDown(UINT, CPoint point) {
  ::SetFocus(m_hWnd);
  CursorPointAt(POINT{point.x, point.y});
  ClickAtCursor();
}

// Releasing the button does nothing, because a vertex is moved by two separate clicks and not by
// holding the button down.
void CPolygonCanvas::OnLButtonUp(UINT, CPoint) {}

void CPolygonCanvas::OnLButtonDblClk(UINT, CPoint point) {
  CursorPointAt(POINT{point.x, point.y});
  if (m_mode == MODE_EDIT) InsertAtCursor();
}

// Gives up the move of the vertex in hand and puts it back where it was taken up. A vertex just
// inserted returns to its insertion point and stays in the ring.
void CPolygonCanvas::OnRButtonDown(UINT, CPoint) {
  if (m_mode != MODE_EDIT || m_dragged < 0) return;
  PolygonVertex& v = m_ring[m_dragged];
  v.x = v.savedX;
  v.y = v.savedY;
  m_dragged = -1;
  Repaint();
}

BOOL CPolygonCanvas::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(m_cursorId)));
  // TRUE ends the handling of the message; otherwise the default processing could replace the
  // cursor just set.
  return TRUE;
}

// Painting

void CPolygonCanvas::Repaint() {
  // The view can be changed before the control is attached, and then there is no window to draw.
  if (!m_hWnd) return;
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  ::UpdateWindow(m_hWnd);
}

void CPolygonCanvas::SetStatus(LPCSTR text) { m_owner->ShowStatus(text); }

// Three and a half times the canvas's half diagonal, in metres. For a 400 by 300 canvas at 100
// pixels per metre this is 3.5 * 250 / 100 = 8.75, far enough for the grid to cover a shifted or
// turned view.
double CPolygonCanvas::Reach() const { return 3.5 * std::hypot(m_centre.x, m_centre.y) / m_scale; }

// Paint fills the whole client area itself, so erasing it beforehand would just add flicker.
BOOL CPolygonCanvas::OnEraseBkgnd(CDC*) { return TRUE; }

void CPolygonCanvas::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  Paint(dc);
  ::EndPaint(m_hWnd, &paint);
}

void CPolygonCanvas::DrawLine(HDC dc, const Point2D& a, const Point2D& b) const {
  const POINT p = ToPixel(a);
  const POINT q = ToPixel(b);
  ::MoveToEx(dc, p.x, p.y, nullptr);
  ::LineTo(dc, q.x, q.y);
}

// Draws from back to front: background, axes, grid, section, and last the inverted parts, which
// depend on what already lies beneath them.
void CPolygonCanvas::Paint(HDC dc) {
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  HBRUSH black = ::CreateSolidBrush(kBlack);
  ::FillRect(dc, &client, black);
  ::DeleteObject(black);
  // The empty brush leaves the vertex circles as outlines. The old brush and pen are kept so that
  // the device context can be handed back as it was.
  HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
  HPEN blue = ::CreatePen(PS_SOLID, 1, kBlue);
  HGDIOBJ oldPen = ::SelectObject(dc, blue);

  // The plan's x axis stays put whatever the frame.
  auto planLine = [&](double x1, double y1, double x2, double y2) {
    ::MoveToEx(dc, static_cast<int>(std::lround(x1 * m_scale + m_origin.x)),
               static_cast<int>(std::lround(m_origin.y - y1 * m_scale)), nullptr);
    ::LineTo(dc, static_cast<int>(std::lround(x2 * m_scale + m_origin.x)),
             static_cast<int>(std::lround(m_origin.y - y2 * m_scale)));
  };
  planLine(-2, 0, 1.9, 0);
  planLine(1.9, 0.1, 2.0, 0);
  planLine(2.0, 0, 1.9, -0.1);
  planLine(1.9, 0, 2.0, 0);
  // The minor axis, along the x of the stored frame.
  DrawLine(dc, {-1.5, 0}, {1.4, 0});
  DrawLine(dc, {1.4, 0.1}, {1.5, 0});
  DrawLine(dc, {1.5, 0}, {1.4, -0.1});
  DrawLine(dc, {1.4, 0}, {1.5, 0});

  // The stored frame's axes, with a small X and Y.
  HPEN cyan = ::CreatePen(PS_SOLID, 1, kCyan);
  ::SelectObject(dc, cyan);
  DrawLine(dc, {-0.3, 0}, {0.6, 0});
  DrawLine(dc, {0.6, 0.05}, {0.7, 0});
  DrawLine(dc, {0.7, 0}, {0.6, -0.05});
  DrawLine(dc, {0.6, 0}, {0.7, 0});
  DrawLine(dc, {0.8, 0.03}, {0.85, -0.03});
  DrawLine(dc, {0.8, -0.03}, {0.85, 0.03});
  DrawLine(dc, {0, -0.3}, {0, 0.6});
  DrawLine(dc, {0.05, 0.6}, {0, 0.7});
  DrawLine(dc, {0, 0.7}, {-0.05, 0.6});
  DrawLine(dc, {0, 0.6}, {0, 0.7});
  DrawLine(dc, {-0.02, 0.78}, {0, 0.76});
  DrawLine(dc, {0.02, 0.78}, {0, 0.76});
  DrawLine(dc, {0, 0.76}, {0, 0.74});

  // The grid.
  if (m_gridShown) {
    // Points closer than 5 pixels are not drawn: a spacing of 0.04 at 100 pixels per metre gives
    // 4. The test also catches a spacing of zero or below, so the divisions that follow have a
    // positive divisor.
    if (m_scale * m_gridX < 5 || m_scale * m_gridY < 5) {
      SetStatus("Izgara çok yoğun.");
    } else {
      // The points are counted out from the stored origin in both directions. A reach of 8.75 and
      // a spacing of 0.1 give nx = 87, thus 175 columns, of which those outside the client area
      // are skipped.
      const int nx = static_cast<int>(Reach() / m_gridX);
      const int ny = static_cast<int>(Reach() / m_gridY);
      for (int i = -nx; i <= nx; ++i)
        for (int j = -ny; j <= ny; ++j) {
          const POINT p = ToPixel(Point2D{i * m_gridX, j * m_gridY});
          if (p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom)
            ::SetPixel(dc, p.x, p.y, kWhite);
        }
    }
  }

  // The section: its edges and its vertices, but those of the vertex in hand.
  const int count = static_cast<int>(m_ring.size());
  HPEN edge = ::CreatePen(PS_SOLID, 1, kEdge);
  ::SelectObject(dc, edge);
  for (int i = 0; i < count; ++i) {
    const int j = (i + 1) % count;
    // Both edges of the vertex in hand are left to DrawInverted, and its marker is left out below.
    if (i == m_dragged || j == m_dragged) continue;
    DrawLine(dc, {m_ring[i].x, m_ring[i].y}, {m_ring[j].x, m_ring[j].y});
  }
  HPEN red = ::CreatePen(PS_SOLID, 1, kMarker);
  ::SelectObject(dc, red);
  for (int i = 0; i < count; ++i) {
    if (i == m_dragged) continue;
    const POINT p = ToPixel(Point2D{m_ring[i].x, m_ring[i].y});
    ::Ellipse(dc, p.x - 2, p.y - 2, p.x + 3, p.y + 3);
  }
  DrawInverted(dc);
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  // The pens can be deleted now that the old one is selected again; a pen still selected into a
  // device context must not be deleted.
  for (HPEN pen : {blue, cyan, edge, red}) ::DeleteObject(pen);
}

// The edges of the vertex in hand and the cursor cross invert what lies under them.
void CPolygonCanvas::DrawInverted(HDC dc) {
  // R2_NOT inverts the pixels and ignores the pen's colour, so the lines show on the black
  // background as well as over the grid and the section.
  const int oldMode = ::SetROP2(dc, R2_NOT);
  const int count = static_cast<int>(m_ring.size());
  if (m_dragged >= 0 && count > 1) {
    const PolygonVertex& v = m_ring[m_dragged];
    for (int other : {(m_dragged + count - 1) % count, (m_dragged + 1) % count})
      DrawLine(dc, {v.x, v.y}, {m_ring[other].x, m_ring[other].y});
  }
  const POINT c = ToPixel(m_cursor);
  // The scale cancels out here, so the arms have the same pixel length at every zoom: 875 for a
  // 400 by 300 canvas, enough to cross it from any point inside.
  const int reach = static_cast<int>(std::lround(Reach() * m_scale));
  ::MoveToEx(dc, c.x - reach, c.y, nullptr);
  ::LineTo(dc, c.x + reach, c.y);
  ::MoveToEx(dc, c.x, c.y - reach, nullptr);
  ::LineTo(dc, c.x, c.y + reach);
  ::Ellipse(dc, c.x - 2, c.y - 2, c.x + 3, c.y + 3);
  ::SetROP2(dc, oldMode);
}

// The dialog

BEGIN_MESSAGE_MAP(CPolygonColumnDlg, CBaseDialog)
ON_LBN_SELCHANGE(IDC_POLYGON_LIST, OnSelectSection)
ON_BN_CLICKED(IDC_POLYGON_NEW, OnNew)
ON_BN_CLICKED(IDC_POLYGON_SAVE, OnSaveAs)
ON_BN_CLICKED(IDC_POLYGON_DELETE, OnDelete)
ON_BN_CLICKED(IDC_POLYGON_APPLY, OnApply)
ON_BN_CLICKED(IDC_POLYGON_ORIGIN, OnOrigin)
ON_EN_CHANGE(IDC_POLYGON_ANGLE, OnAngleChange)
ON_BN_CLICKED(IDC_POLYGON_MINOR_AXIS, OnMinorAxis)
ON_BN_CLICKED(IDC_POLYGON_GRID_SHOWN, OnGridShown)
ON_BN_CLICKED(IDC_POLYGON_LOCK_GRID, OnLockToGrid)
ON_EN_CHANGE(IDC_POLYGON_GRID_X, OnGridChange)
ON_EN_CHANGE(IDC_POLYGON_GRID_Y, OnGridChange)
ON_BN_CLICKED(IDC_POLYGON_ZOOM_IN, OnZoomIn)
ON_BN_CLICKED(IDC_POLYGON_ZOOM_OUT, OnZoomOut)
ON_BN_CLICKED(IDC_POLYGON_FIT, OnFit)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CPolygonColumnDlg::CPolygonColumnDlg(CWnd* parent, CColumn* column)
    : CBaseDialog(parent, IDD_POLYGON_COLUMN), m_canvas(this), m_column(column) {}

// The library path of a section without its extension. Loading and saving take an empty path as no
// file, so callers may pass the result straight on.
std::string CPolygonColumnDlg::SectionPath(const std::string& name) {
  std::string path = PolygonFilePath(name.c_str());
  if (path.size() > 4) path.resize(path.size() - 4);  // the ".POL" that SavePolygon and LoadPolygon add
  return path;
}

BOOL CPolygonColumnDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Until this is cleared, the change notices of the angle and grid fields are ignored while the
  // stored section is being loaded into them.
  m_initialising = true;
  m_canvas.Attach(this, IDC_POLYGON_CANVAS);
  m_coordinateEdits[0].SubclassWithChars(this, IDC_POLYGON_X, "0123456789.-");
  m_coordinateEdits[1].SubclassWithChars(this, IDC_POLYGON_Y, "0123456789.-");
  for (int bar : {IDC_POLYGON_HSCROLL, IDC_POLYGON_VSCROLL}) {
    ::SendDlgItemMessageA(m_hWnd, bar, SBM_SETRANGE, 0, 100);
    ::SendDlgItemMessageA(m_hWnd, bar, SBM_SETPOS, 50, TRUE);
  }
  ::CheckDlgButton(m_hWnd, IDC_POLYGON_GRID_SHOWN, BST_CHECKED);
  FillList();
  // List names are compared exactly, so the stored name is brought to upper case, the form in
  // which this dialog adds new ones.
  const std::string chosen = UpperCased(g_objectSettings->m_column.m_polygonFile);
  const int index = FindListName(chosen);
  if (index >= 0) {
    ::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    m_loadedPath = SectionPath(SelectedName());
    LoadPolygon(m_loadedPath);
  }
  m_initialising = false;
  SetDlgItemDouble(this, IDC_POLYGON_ANGLE, kOpeningAngle);
  // The opening angle replaces that of a loaded section; with the minor axis on, the ring is
  // turned along and looks the same. If the field's change notice has already taken the angle,
  // this call finds no difference and returns.
  TakeAngleField();
  if (m_column) {
    // When a column's own section is edited, the library cannot be browsed, as choosing an entry
    // would replace that section on the canvas.
    EnableDlgItem(this, IDC_POLYGON_LIST, 0);
    EnableDlgItem(this, IDC_POLYGON_NEW, 0);
    // The column's section is in the true frame; the canvas keeps it in the frame of the minor axis.
    m_canvas.SetRing(m_column->m_polygon);
    if (m_canvas.m_minorAxis) m_canvas.TurnRing(-m_canvas.m_angle);
    m_canvas.ResetView();
  }
  SetDlgItemDouble(this, IDC_POLYGON_GRID_X, m_canvas.m_gridX);
  SetDlgItemDouble(this, IDC_POLYGON_GRID_Y, m_canvas.m_gridY);
  return TRUE;
}

// The library

void CPolygonColumnDlg::FillList() {
  ::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> names;
  const std::string pattern = ShellServices().ProgramFolder() + "\\KOLON\\*.POL";
  CFileSearch search;
  // First and Next return true at the end of the search, so the loop runs as long as they return
  // false.
  for (bool end = search.First(pattern.c_str()); !end; end = search.Next()) {
    std::string name = search.name;
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    if (!name.empty()) names.push_back(name);
  }
  search.Close();
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    ::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

// The index of the entry with exactly this text, case included, or -1. The length is asked for
// first, since LB_GETTEXT does not know the size of the buffer.
int CPolygonColumnDlg::FindListName(const std::string& name) const {
  const int count = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[kListNameSize] = "";
    if (::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >= kListNameSize)
      continue;
    ::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    if (name == text) return i;
  }
  return -1;
}

// Empty when nothing is selected (the list box then answers with a negative index) and also when
// the entry is too long for the buffer.
std::string CPolygonColumnDlg::SelectedName() const {
  const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_GETCURSEL, 0, 0);
  if (index < 0) return {};
  if (::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) >= kListNameSize)
    return {};
  char text[kListNameSize] = "";
  ::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_GETTEXT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(text));
  return text;
}

// Returns true on failure, also for an empty path, and false once the file is written. The
// vertices go out in the stored frame, with the angle and flag needed to read them.
bool CPolygonColumnDlg::SavePolygon(const std::string& path) {
  if (path.empty()) return true;
  PolygonSection section;
  char name[POLYGON_COLUMN_NAME_LENGTH + 1] = "";
  ::GetDlgItemTextA(m_hWnd, IDC_POLYGON_NAME, name, sizeof name);
  section.name = name;
  section.minorAxis = m_canvas.m_minorAxis;
  section.lockToGrid = m_canvas.m_lockToGrid;
  section.gridShown = m_canvas.m_gridShown;
  section.gridX = m_canvas.m_gridX;
  section.gridY = m_canvas.m_gridY;
  section.angle = m_canvas.m_angle;
  section.vertices = m_canvas.RingPoints();
  return !WritePolygonFile((path + ".POL").c_str(), section);
}

void CPolygonColumnDlg::LoadPolygon(const std::string& path) {
  PolygonSection section;
  // If the file cannot be read, the canvas and the fields keep what they had. OnNew counts on
  // this, as its section has no file yet when it is selected.
  if (path.empty() || ReadPolygonFile((path + ".POL").c_str(), section) != PolygonFileResult::Read) return;
  ::SetDlgItemTextA(m_hWnd, IDC_POLYGON_NAME, section.name.c_str());
  m_canvas.m_minorAxis = section.minorAxis;
  m_canvas.m_lockToGrid = section.lockToGrid;
  m_canvas.m_gridShown = section.gridShown;
  m_canvas.m_gridX = section.gridX;
  m_canvas.m_gridY = section.gridY;
  // The canvas takes the angle first, so that the field's change notice finds no turn to make.
  m_canvas.m_angle = section.angle;
  ::CheckDlgButton(m_hWnd, IDC_POLYGON_MINOR_AXIS, section.minorAxis ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_POLYGON_LOCK_GRID, section.lockToGrid ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_POLYGON_GRID_SHOWN, section.gridShown ? BST_CHECKED : BST_UNCHECKED);
  // Outside the opening, each of these writes sets off OnGridChange, which reads both grid fields
  // back into the canvas. The second value therefore has to come from the section and not from the
  // canvas, where the old field text may just have replaced it.
  SetDlgItemDouble(this, IDC_POLYGON_GRID_X, section.gridX);
  SetDlgItemDouble(this, IDC_POLYGON_GRID_Y, section.gridY);
  SetDlgItemDouble(this, IDC_POLYGON_ANGLE, section.angle);
  m_canvas.SetRing(section.vertices);
  m_canvas.ResetView();
}

// Offers to save the edits under the old path before the newly selected section overwrites them.
// Selecting the loaded section again neither asks nor reloads.
void CPolygonColumnDlg::OnSelectSection() {
  const std::string path = SectionPath(SelectedName());
  if (m_canvas.m_modified && path != m_loadedPath &&
      ShowMessageTextFor(m_hWnd, "Kolon değişti,kaydedilsin mi ?", MB_YESNO | MB_ICONQUESTION) == IDYES)
    SavePolygon(m_loadedPath);
  if (path != m_loadedPath) {
    LoadPolygon(path);
    m_canvas.m_modified = 0;
    // Set even when the load found no file, so that later edits belong to the selected name.
    m_loadedPath = path;
  }
}

bool CPolygonColumnDlg::AskName(std::string& name) {
  // Room for eight characters and the terminating zero.
  char text[9] = "";
  CInputDlg input(IDS_POLYGON_FILE_NAME, text, sizeof text, this);
  if (DoModalRefocus(input) != IDOK) return false;
  name = text;
  return true;
}

void CPolygonColumnDlg::OnNew() {
  std::string name;
  if (!AskName(name)) return;
  // A typed extension is dropped: "a.pol" becomes "A". Without a dot, find returns npos and the
  // whole text is kept.
  name = UpperCased(name.substr(0, name.find('.')));
  // A name that would put the file outside the library, or none at all, makes no section.
  if (name.empty() || SectionPath(name).empty()) return;
  if (FindListName(name) >= 0) {
    ShowMessageTextFor(m_hWnd, "Bu isimde bir kolon var.", MB_OK | MB_ICONERROR);
    return;
  }
  const LRESULT index =
      ::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  ::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // LB_SETCURSEL sends no selection notice, so the change is handled by hand. It must come before
  // the new ring is set, because it may still have to save the edits of the previous section.
  OnSelectSection();
  // A new section starts as a square of 0.8 m about the origin and is written at once, so that its
  // list entry has a file.
  m_canvas.SetRing({{-0.4, 0.4}, {0.4, 0.4}, {0.4, -0.4}, {-0.4, -0.4}});
  SavePolygon(SectionPath(name));
  m_canvas.Invalidate();
}

void CPolygonColumnDlg::OnSaveAs() {
  std::string name;
  if (!AskName(name)) return;
  name = UpperCased(name);
  const bool known = FindListName(name) >= 0;
  // The edits stay marked as unsaved when the user keeps the other file.
  if (known && ShowMessageTextFor(m_hWnd, "Bu isimde bir kolon var.\n Üzerine yazılsın mı ?",
                                  MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // A name holding a path separator or a drive colon has no file in the library, so it cannot be written.
  if (SavePolygon(SectionPath(name))) return;
  // An overwritten section already has its entry; adding it again would list the name twice.
  if (!known) ::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  m_canvas.m_modified = 0;
}

void CPolygonColumnDlg::OnDelete() {
  const std::string name = SelectedName();
  if (name.empty()) return;
  if (ShowMessageTextFor(m_hWnd, "Kolonu gerçekten silmek istiyor musunuz ?", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const std::string path = SectionPath(name);
  if (!path.empty()) ::DeleteFileA((path + ".POL").c_str());
  const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_GETCURSEL, 0, 0);
  ::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  ::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_LIST, LB_SETCURSEL, 0, 0);
  // Edits to the deleted section go with it, so no question about saving them may follow when the
  // next one is loaded.
  m_canvas.m_modified = 0;
  m_loadedPath = SectionPath(SelectedName());
  LoadPolygon(m_loadedPath);
}

// The canvas's controls

void CPolygonColumnDlg::ShowStatus(LPCSTR text) { ::SetDlgItemTextA(m_hWnd, IDC_POLYGON_STATUS, text); }

// Does what a click at the typed coordinates would do: picks up the vertex near them or, with one
// in hand, puts it down there.
void CPolygonColumnDlg::OnApply() {
  // A zoom waits for a place on the canvas and is not completed from the fields.
  if (m_canvas.m_mode == CPolygonCanvas::MODE_ZOOM) return;
  double x = m_canvas.m_cursor.x;
  double y = m_canvas.m_cursor.y;
  GetDlgItemDouble(this, IDC_POLYGON_X, x, 0);
  GetDlgItemDouble(this, IDC_POLYGON_Y, y, 0);
  m_canvas.m_cursor = Point2D{x, y};
  if (m_canvas.m_dragged >= 0) {
    m_canvas.m_ring[m_canvas.m_dragged].x = x;
    m_canvas.m_ring[m_canvas.m_dragged].y = y;
  }
  m_canvas.ClickAtCursor();
}

void CPolygonColumnDlg::OnOrigin() {
  // The shift itself happens in ClickAtCursor, at the next click on the canvas or the next use of
  // the apply button.
  m_canvas.m_mode = CPolygonCanvas::MODE_ORIGIN;
  ShowStatus("Yeni orijin noktasını işaretleyin.");
}

void CPolygonColumnDlg::TakeAngleField() {
  double angle = m_canvas.m_angle;
  GetDlgItemDouble(this, IDC_POLYGON_ANGLE, angle, 0);
  // An unchanged angle must not turn the ring, since each turn back and forth adds a little
  // rounding.
  if (angle == m_canvas.m_angle) return;
  // Back to the true frame with the old angle, then into the frame of the new one, so the order
  // around the assignment matters. Going from 45 to 30 turns the stored points by 45 and then by
  // -30, while the section stays put on the screen.
  if (m_canvas.m_minorAxis) m_canvas.TurnRing(m_canvas.m_angle);
  m_canvas.m_angle = angle;
  if (m_canvas.m_minorAxis) m_canvas.TurnRing(-angle);
  m_canvas.Invalidate();
}

void CPolygonColumnDlg::OnAngleChange() {
  if (!m_initialising) TakeAngleField();
}

void CPolygonColumnDlg::OnMinorAxis() {
  const bool on = ::IsDlgButtonChecked(m_hWnd, IDC_POLYGON_MINOR_AXIS) == BST_CHECKED;
  // Without a real change the ring would be turned a second time and no longer match its flag.
  if (on == (m_canvas.m_minorAxis != 0)) return;
  // The stored coordinates follow the frame, so the section keeps its shape on the screen.
  m_canvas.TurnRing(on ? -m_canvas.m_angle : m_canvas.m_angle);
  m_canvas.m_minorAxis = on ? 1 : 0;
  m_canvas.Invalidate();
}

void CPolygonColumnDlg::OnGridShown() {
  m_canvas.m_gridShown = ::IsDlgButtonChecked(m_hWnd, IDC_POLYGON_GRID_SHOWN) == BST_CHECKED ? 1 : 0;
  m_canvas.Invalidate();
}

void CPolygonColumnDlg::OnLockToGrid() {
  // No redraw is needed: the lock takes effect when the next mouse position is worked out, and
  // vertices already placed are not moved.
  m_canvas.m_lockToGrid = ::IsDlgButtonChecked(m_hWnd, IDC_POLYGON_LOCK_GRID) == BST_CHECKED ? 1 : 0;
}

void CPolygonColumnDlg::OnGridChange() {
  if (m_initialising) return;
  GetDlgItemDouble(this, IDC_POLYGON_GRID_X, m_canvas.m_gridX, 1);
  GetDlgItemDouble(this, IDC_POLYGON_GRID_Y, m_canvas.m_gridY, 1);
  // A negative spacing falls back to 1 m. Zero is let through and means that neither snapping nor
  // the grid takes place.
  if (m_canvas.m_gridX < -kTolerance) m_canvas.m_gridX = 1.0;
  if (m_canvas.m_gridY < -kTolerance) m_canvas.m_gridY = 1.0;
  m_canvas.Invalidate();
}

void CPolygonColumnDlg::OnZoomIn() { m_canvas.ZoomIn(); }
void CPolygonColumnDlg::OnZoomOut() { m_canvas.ZoomOut(); }
void CPolygonColumnDlg::OnFit() { m_canvas.Fit(); }

void CPolygonColumnDlg::ScrollChanged() {
  // Both positions are read from the controls, so a move of one bar keeps the shift of the other.
  m_canvas.Scroll(static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_HSCROLL, SBM_GETPOS, 0, 0)),
                  static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_POLYGON_VSCROLL, SBM_GETPOS, 0, 0)));
}

void CPolygonColumnDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  // The step has to be applied to the bar first, because ScrollChanged reads the position back
  // from the control and not from the message.
  OnHScrollStep(this, code, position, bar);
  ScrollChanged();
}

void CPolygonColumnDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  OnVScrollStep(this, code, position, bar);
  ScrollChanged();
}

// Closing

void CPolygonColumnDlg::OnOK() {
  if (m_column) {
    // The turn into the true frame is done on a copy. It undoes the turn made at opening, and the
    // canvas keeps its own ring.
    std::vector<Point2D> section = m_canvas.RingPoints();
    if (m_canvas.m_minorAxis)
      for (Point2D& p : section) p = Turned(p, m_canvas.m_angle);
    // All the old points are removed and as many added as the section has vertices, so that the
    // column's point count matches its polygon even after vertices were inserted or merged.
    m_column->RemoveNodePoints(m_column->m_pointCount);
    m_column->AddNodePoints(static_cast<int32_t>(section.size()));
    m_column->m_polygon = std::move(section);
  } else {
    const std::string name = SelectedName();
    // The selected name becomes the stored setting whether or not the edits are saved. Longer
    // names are cut to the field, with the terminating zero kept.
    std::snprintf(g_objectSettings->m_column.m_polygonFile, sizeof g_objectSettings->m_column.m_polygonFile, "%s",
                  name.c_str());
    if (m_canvas.m_modified &&
        ShowMessageTextFor(m_hWnd, "Kolon değişti,kaydedilsin mi ?", MB_YESNO | MB_ICONQUESTION) == IDYES)
      SavePolygon(SectionPath(name));
  }
  EndDialog(IDOK);
}

// Convexity

int ClassifyPolygonConvexity(const Point2D* points, int count, int* result) {
  // Fewer than three points form no polygon; the error code is returned and the result is left
  // untouched.
  if (!points || count < 3) return 41;
  bool positive = false;
  bool negative = false;
  for (int i = 0; i < count; ++i) {
    const Point2D& p = points[(i + count - 1) % count];
    const Point2D& c = points[i];
    const Point2D& n = points[(i + 1) % count];
    // The cross product of the edges into and out of c, whose sign tells the direction of the
    // turn. For the square of a new section, going from (-0.4, 0.4) over (0.4, 0.4) to (0.4, -0.4)
    // gives -0.8 * 0.8 - 0 = -0.64. A vertex on a straight edge gives about 0 and counts for
    // neither direction.
    const double turn = (n.y - c.y) * (c.x - p.x) - (n.x - c.x) * (c.y - p.y);
    if (turn > kTolerance) positive = true;
    if (turn < -kTolerance) negative = true;
  }
  // 1 means turns in both directions, thus a concave outline; 2 means turns in one direction, as
  // for the square; 0 means that all points lie on a line. The order of the points, clockwise or
  // not, makes no difference.
  if (result) *result = positive && negative ? 1 : (positive || negative ? 2 : 0);
  return 0;
}
