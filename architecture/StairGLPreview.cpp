// The stair editor's 3D picture: the definition's faces in OpenGL with their shadow over a ground grid, orbited,
// panned and zoomed with the mouse, with balusters dragged along their railing lines and stringers hidden by a click.
#include "architecture/StairGLPreview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "architecture/PlanDegrees.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairFlight.h"
#include "architecture/StairRailing.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/TextUtils.h"
#include "model/SettingsRanges.h"
#include "platform/opengl/OpenGL.h"
#include "shell/OrvApp.h"

BEGIN_MESSAGE_MAP(CStairGLPreview, CButton)
ON_WM_DRAWITEM_REFLECT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int CURSOR_NORMAL = 24500;
constexpr int CURSOR_PICK = 24450;
constexpr int CURSOR_DRAG = 24510;
// The polar angle from which the camera looks from below the ground and its up vector turns over.
constexpr double UPSIDE_DOWN = 179.9999819;
// A pick reaches this far from a baluster or a stringer edge, in pixels.
constexpr double PICK_REACH = 10.0;
// The static text of the 3D page that shows the dragged baluster's shift.
constexpr int SHIFT_TEXT = 1040;

HCURSOR LoadProgramCursor(int id) { return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(id)); }

// Where the current matrices put a point in the window, y downwards.
struct Projection {
  GLdouble model[16];
  GLdouble projection[16];
  GLint viewport[4];
  int height;

  explicit Projection(int clientHeight) : height(clientHeight) {
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
  }
  Point2D At(const Point3D& p) const {
    GLdouble x = 0.0, y = 0.0, z = 0.0;
    gluProject(p.x, p.y, p.z, model, projection, viewport, &x, &y, &z);
    return Point2D{x, height - y};
  }
  double Distance(const Point2D& click, const Point3D& a, const Point3D& b) const {
    Segment2D segment{At(a), At(b)};
    return PointSegmentDistance(click, segment);
  }
};

void Vertex(const Point3D& p) { glVertex3d(p.x, p.y, p.z); }

}  // namespace

CStairGLPreview::CStairGLPreview() {
  if (g_app != nullptr) {
    m_distance = g_app->stairPreviewCamera[0];
    m_azimuth = g_app->stairPreviewCamera[1];
    m_polar = g_app->stairPreviewCamera[2];
  }
  m_normalCursor = LoadProgramCursor(CURSOR_NORMAL);
  m_pickCursor = LoadProgramCursor(CURSOR_PICK);
  m_dragCursor = LoadProgramCursor(CURSOR_DRAG);
}

CStairGLPreview::~CStairGLPreview() {
  for (HCURSOR cursor : {m_normalCursor, m_pickCursor, m_dragCursor})
    if (cursor != nullptr) ::DestroyIcon(cursor);
  if (m_context != nullptr) {
    // Another window's context, current now, stays current for that window.
    if (wglGetCurrentContext() == m_context) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(m_context);
  }
  // The window outlives the preview when the preview goes first: its device context is given back here.
  if (m_dc != nullptr && m_hWnd != nullptr && ::IsWindow(m_hWnd)) ::ReleaseDC(m_hWnd, m_dc);
  m_dc = nullptr;
  if (g_app != nullptr) {
    g_app->stairPreviewCamera[0] = m_distance;
    g_app->stairPreviewCamera[1] = m_azimuth;
    g_app->stairPreviewCamera[2] = m_polar;
  }
}

// Set-up

bool CStairGLPreview::SetupPixelFormat() {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 32;
  const int format = ChoosePixelFormat(m_dc, &pfd);
  if (format == 0 || !SetPixelFormat(m_dc, format, &pfd)) {
    ShowMessageText("SetPixelFormat failed", MB_ICONINFORMATION);
    return false;
  }
  return true;
}

bool CStairGLPreview::MakeContext() {
  if (m_formatRefused) return false;
  if (m_dc == nullptr) m_dc = ::GetDC(m_hWnd);
  if (m_dc == nullptr) return false;
  if (!SetupPixelFormat()) {
    // A window keeps the pixel format it has: asking again at every paint would only repeat the message.
    m_formatRefused = true;
    return false;
  }
  m_context = wglCreateContext(m_dc);
  if (m_context == nullptr) return false;
  // Whatever is current after a failure is not this window's: the context is dropped, and the next draw tries anew.
  if (!wglMakeCurrent(m_dc, m_context)) {
    wglDeleteContext(m_context);
    m_context = nullptr;
    return false;
  }
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  glViewport(0, 0, client.right, client.bottom);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
  // Edges and their faces lie in one plane: the faces are pushed back so the edges stay in front.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.2f, -0.05f);
  glShadeModel(GL_FLAT);
  return true;
}

// Other OpenGL windows (another sheet's preview, the 3D views) make their own contexts current: every use of the
// preview's context makes it current first, and nothing is drawn, read or deleted when that fails, since whatever
// context is current then belongs to another window.
bool CStairGLPreview::MakeCurrent() {
  if (m_context == nullptr) return m_hWnd != nullptr && MakeContext();
  if (wglGetCurrentContext() == m_context && wglGetCurrentDC() == m_dc) return true;
  return wglMakeCurrent(m_dc, m_context) != FALSE;
}

// Drawing

void CStairGLPreview::DrawItem(LPDRAWITEMSTRUCT item) {
  if (item != nullptr && item->itemAction != ODA_DRAWENTIRE) return;
  Draw();
}

void CStairGLPreview::Redraw() { Draw(); }

void CStairGLPreview::Draw() {
  if (m_hWnd == nullptr || !MakeCurrent()) return;
  SetupCamera();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (m_definition != nullptr) DrawScene();
  DrawOverlay();
  glFlush();
  SwapBuffers(m_dc);
}

void CStairGLPreview::ComputeSceneBox() {
  if (m_definition == nullptr) {
    const double unit[6] = {-1.0, -1.0, -1.0, 1.0, 1.0, 1.0};
    std::copy(unit, unit + 6, m_box);
    return;
  }
  double low[3] = {1.7e200, 1.7e200, 1.7e200}, high[3] = {-1.7e200, -1.7e200, -1.7e200};
  for (const StairFace& face : m_definition->faces)
    for (const Point3D& p : face.points) {
      const double v[3] = {p.x, p.y, p.z};
      for (int k = 0; k < 3; ++k) {
        if (v[k] < low[k] - (std::fabs(v[k]) + 1.0) * 1e-7) low[k] = v[k];
        if (v[k] > high[k] + (std::fabs(v[k]) + 1.0) * 1e-7) high[k] = v[k];
      }
    }
  for (int k = 0; k < 3; ++k) {
    m_box[k] = low[k];
    m_box[k + 3] = high[k];
  }
}

void CStairGLPreview::SetupCamera() {
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  const double width = std::max<LONG>(client.right, 1), height = std::max<LONG>(client.bottom, 1);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(40.0, width / height, 0.3, std::max(2.0 * m_distance, 50.0));

  // Straight down has no up direction: the camera leans off the vertical by a degree.
  if (std::fabs(m_polar) <= 1e-7) m_polar = -1.0;
  const double polar = m_polar * RADIANS_PER_DEGREE, azimuth = m_azimuth * RADIANS_PER_DEGREE;
  const Point3D offset{m_distance * std::sin(polar) * std::cos(azimuth),
                       m_distance * std::sin(polar) * std::sin(azimuth), m_distance * std::cos(polar)};
  ComputeSceneBox();
  m_target = Point3D{(m_box[0] + m_box[3]) / 2.0 + m_pan.x, (m_box[1] + m_box[4]) / 2.0 + m_pan.y,
                     (m_box[2] + m_box[5]) / 2.0 + m_pan.z};
  const Point3D eye{m_target.x + offset.x, m_target.y + offset.y, m_target.z + offset.z};
  NormalizeAngle(m_polar);
  // Past the bottom the camera looks from the other side, head down.
  const double up = m_polar >= UPSIDE_DOWN ? -1.0 : 1.0;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(eye.x, eye.y, eye.z, m_target.x, m_target.y, m_target.z, 0.0, 0.0, up);
}

void CStairGLPreview::DrawScene() {
  if (m_list != STAIR_PREVIEW_NO_LIST) {
    glCallList(m_list);
    return;
  }
  m_list = 1;
  glNewList(m_list, GL_COMPILE_AND_EXECUTE);
  const std::vector<StairFace>& faces = m_definition->faces;
  auto edges = [&faces](bool onGround) {
    glBegin(GL_LINES);
    for (const StairFace& face : faces) {
      const size_t n = face.points.size();
      for (size_t i = 0; i < n; ++i) {
        if (i >= face.edgeVisible.size() || face.edgeVisible[i] == 0) continue;
        Point3D a = face.points[i], b = face.points[(i + 1) % n];
        if (onGround) a.z = b.z = 0.0;
        Vertex(a);
        Vertex(b);
      }
    }
    glEnd();
  };
  glColor3d(0.0, 0.4, 0.0);
  edges(false);
  glColor3d(0.6, 0.6, 0.6);
  edges(true);

  glColor3d(0.7, 0.7, 0.7);
  GLUtesselator* tessellator = gluNewTess();
  if (tessellator == nullptr) {
    // Without memory for the faces the list is not kept: the next draw tries again.
    glEndList();
    glDeleteLists(m_list, 1);
    m_list = STAIR_PREVIEW_NO_LIST;
    return;
  }
  gluTessCallback(tessellator, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&glBegin));
  gluTessCallback(tessellator, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&glVertex3dv));
  gluTessCallback(tessellator, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&glEnd));
  for (const StairFace& face : faces) {
    if (face.points.empty()) continue;
    if (face.kind == STAIR_FACE_KIND_POLYGON) {
      gluTessBeginPolygon(tessellator, nullptr);
      gluTessBeginContour(tessellator);
      for (const Point3D& p : face.points) {
        GLdouble* coordinates = const_cast<GLdouble*>(&p.x);
        gluTessVertex(tessellator, coordinates, coordinates);
      }
      gluTessEndContour(tessellator);
      gluTessEndPolygon(tessellator);
    } else {
      glBegin(GL_POLYGON);
      for (const Point3D& p : face.points) Vertex(p);
      glEnd();
    }
  }
  gluDeleteTess(tessellator);
  glEndList();
}

void CStairGLPreview::DrawOverlay() {
  const double cx = (m_box[0] + m_box[3]) / 2.0, cy = (m_box[1] + m_box[4]) / 2.0;
  glColor3ub(210, 210, 210);
  glBegin(GL_LINES);
  for (int i = -10; i <= 10; ++i) {
    glVertex3d(cx + i, cy - 10.0, 0.0);
    glVertex3d(cx + i, cy + 10.0, 0.0);
    glVertex3d(cx - 10.0, cy + i, 0.0);
    glVertex3d(cx + 10.0, cy + i, 0.0);
  }
  glEnd();
  const Point3D& t = m_target;
  glBegin(GL_LINES);
  glColor3ub(0, 0, 255);
  glVertex3d(t.x - 0.15, t.y, t.z), glVertex3d(t.x + 0.15, t.y, t.z);
  glVertex3d(t.x, t.y - 0.15, t.z), glVertex3d(t.x, t.y + 0.15, t.z);
  glVertex3d(t.x, t.y, t.z - 0.15), glVertex3d(t.x, t.y, t.z + 0.15);
  glColor3ub(0, 0, 0);
  glVertex3d(t.x - 0.15, t.y, 0.05), glVertex3d(t.x + 0.15, t.y, 0.05);
  glVertex3d(t.x, t.y - 0.15, 0.05), glVertex3d(t.x, t.y + 0.15, 0.05);
  glEnd();

  // The frame, in client pixels with y downwards; co-ordinates name pixel centres.
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  const double w = client.right, h = client.bottom;
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, w, h, 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glTranslated(0.5, 0.5, 0.0);
  glColor3ub(0, 0, 0);
  glBegin(GL_LINE_LOOP);
  glVertex2d(0.0, 0.0), glVertex2d(w - 1.0, 0.0), glVertex2d(w - 1.0, h - 1.0), glVertex2d(0.0, h - 1.0);
  glEnd();
  glBegin(GL_LINE_LOOP);
  glVertex2d(1.0, 1.0), glVertex2d(w - 2.0, 1.0), glVertex2d(w - 2.0, h - 2.0), glVertex2d(2.0, h - 2.0);
  glEnd();
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  glColor3ub(GetRValue(face), GetGValue(face), GetBValue(face));
  glBegin(GL_LINES);
  glVertex2d(w, 0.0), glVertex2d(w, h);
  glVertex2d(w, h), glVertex2d(0.0, h);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
}

void CStairGLPreview::InvalidateList() {
  if (m_list == STAIR_PREVIEW_NO_LIST) return;
  if (m_context != nullptr && MakeCurrent()) glDeleteLists(m_list, 1);
  m_list = STAIR_PREVIEW_NO_LIST;
}

// Picking modes

void CStairGLPreview::BeginRailingMove() {
  m_mode = STAIR_PREVIEW_PICK_BALUSTER;
  ::SetCursor(m_pickCursor);
}

void CStairGLPreview::BeginStringerHide() {
  m_mode = STAIR_PREVIEW_PICK_STRINGER;
  ::SetCursor(m_pickCursor);
}

// Mouse

BOOL CStairGLPreview::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_RBUTTONUP && m_zooming) {
    EndZoom();
    return TRUE;
  }
  return CButton::PreTranslateMessage(pMsg);
}

void CStairGLPreview::EndZoom() {
  m_zooming = 0;
  ::SetCursor(m_normalCursor);
  ::ReleaseCapture();
}

void CStairGLPreview::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
  switch (m_mode) {
    case STAIR_PREVIEW_PICK_BALUSTER:
      PickBaluster(point);
      return;
    case STAIR_PREVIEW_PICK_STRINGER:
      PickStringer(point);
      return;
    case STAIR_PREVIEW_VIEW:
      m_orbiting = 1;
      m_zooming = 0;
      m_lastX = point.x;
      m_lastY = point.y;
      ::SetCursor(m_dragCursor);
      return;
    default:
      return;
  }
}

void CStairGLPreview::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
  if (m_mode == STAIR_PREVIEW_VIEW) {
    m_orbiting = 0;
    ::SetCursor(m_normalCursor);
  } else if (m_mode == STAIR_PREVIEW_DRAG_BALUSTER) {
    m_mode = STAIR_PREVIEW_VIEW;
    m_draggedShift = nullptr;
    m_normalCursor = LoadProgramCursor(CURSOR_NORMAL);
    ::SetCursor(m_normalCursor);
  }
}

void CStairGLPreview::OnRButtonDown(UINT /*nFlags*/, CPoint point) {
  if (m_mode != STAIR_PREVIEW_VIEW) return;
  m_zooming = 1;
  m_orbiting = 0;
  m_lastZoomY = point.y;
  ::SetCursor(m_dragCursor);
  SetCapture();
}

void CStairGLPreview::OnMouseMove(UINT nFlags, CPoint point) {
  const bool ctrl = (nFlags & MK_CONTROL) != 0;
  if (m_mode == STAIR_PREVIEW_DRAG_BALUSTER) {
    DragBaluster(point);
    return;
  }
  if (m_mode != STAIR_PREVIEW_VIEW) return;
  if (m_orbiting) {
    const double dx = point.x - m_lastX, dy = point.y - m_lastY;
    m_lastX = point.x;
    m_lastY = point.y;
    if (ctrl) {
      // The mouse's right and up become the screen's right and up on the ground.
      const double a = (-m_azimuth - 90.0) * RADIANS_PER_DEGREE;
      const double rx = dx * std::cos(a) - dy * std::sin(a), ry = dx * std::sin(a) + dy * std::cos(a);
      m_pan.x -= 0.025 * rx;
      m_pan.y += 0.025 * ry;
    } else {
      m_polar -= dy;
      if (m_polar >= UPSIDE_DOWN)
        m_azimuth += dx;
      else
        m_azimuth -= dx;
    }
    Redraw();
  } else if (m_zooming) {
    const double dy = point.y - m_lastZoomY;
    m_lastZoomY = point.y;
    if (ctrl)
      m_pan.z += 0.025 * dy;
    else
      m_distance = std::max(m_distance + dy / 30.0, 1.0);
    Redraw();
  }
}

BOOL CStairGLPreview::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest != HTCLIENT) return CButton::OnSetCursor(pWnd, nHitTest, message);
  switch (m_mode) {
    case STAIR_PREVIEW_VIEW:
      ::SetCursor(m_normalCursor);
      break;
    case STAIR_PREVIEW_DRAG_BALUSTER:
      ::SetCursor(m_dragCursor);
      break;
    default:
      ::SetCursor(m_pickCursor);
      break;
  }
  return TRUE;
}

void CStairGLPreview::OnDestroy() {
  if (m_dc != nullptr) {
    ::ReleaseDC(m_hWnd, m_dc);
    m_dc = nullptr;
  }
  CButton::OnDestroy();
}

// Balusters and stringers

void CStairGLPreview::PickBaluster(CPoint point) {
  m_mode = STAIR_PREVIEW_DRAG_BALUSTER;
  ::SetCursor(m_dragCursor);
  m_draggedShift = nullptr;
  if (m_definition != nullptr && m_context != nullptr && MakeCurrent()) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const Projection projection(client.bottom);
    const Point2D click{static_cast<double>(point.x), static_cast<double>(point.y)};
    double nearest = PICK_REACH;
    for (const StairPickPoint& pick : m_definition->pickPoints) {
      const double distance = projection.Distance(click, pick.lowered, pick.point);
      if (distance > nearest) continue;
      // The pick's owner is a railing line of this definition; its shift is found through the definition, which
      // owns it.
      for (const auto& railing : m_definition->railings)
        for (const auto& line : railing->lines)
          if (line.get() == pick.owner && pick.value >= 0 && pick.value < line->GetBalusterCount()) {
            nearest = distance;
            m_draggedShift = &line->balusterShifts[static_cast<size_t>(pick.value)];
          }
    }
  }
  if (m_draggedShift == nullptr) {
    m_mode = STAIR_PREVIEW_VIEW;
    ::SetCursor(m_normalCursor);
    return;
  }
  m_dragY = point.y;
}

void CStairGLPreview::DragBaluster(CPoint point) {
  if (m_draggedShift == nullptr || m_definition == nullptr) return;
  // Held to what a file may bring back.
  *m_draggedShift =
      std::clamp(*m_draggedShift + (point.y - m_dragY) * 0.01, BALUSTER_SHIFT_RANGE.least, BALUSTER_SHIFT_RANGE.most);
  m_definition->RebuildFaces(true);
  InvalidateList();
  Redraw();
  m_dragY = point.y;
  char text[64];
  std::snprintf(text, sizeof text, "%f", *m_draggedShift);
  TrimNumberText(text);
  if (CWnd* page = GetParent()) page->SetDlgItemText(SHIFT_TEXT, text);
}

void CStairGLPreview::PickStringer(CPoint point) {
  m_mode = STAIR_PREVIEW_VIEW;
  ::SetCursor(m_normalCursor);
  if (m_definition == nullptr || m_context == nullptr || !MakeCurrent()) return;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  const Projection projection(client.bottom);
  const Point2D click{static_cast<double>(point.x), static_cast<double>(point.y)};
  double nearest = PICK_REACH;
  const CStairStringerEntry* hit = nullptr;
  for (const CStairStringerEntry& entry : m_definition->stringerEntries) {
    if (entry.face >= m_definition->faces.size()) continue;
    const std::vector<Point3D>& points = m_definition->faces[entry.face].points;
    for (size_t i = 0; i < points.size(); ++i) {
      const double distance = projection.Distance(click, points[i], points[(i + 1) % points.size()]);
      if (distance <= nearest) {
        nearest = distance;
        hit = &entry;
      }
    }
  }
  if (hit == nullptr) return;
  for (const auto& area : m_definition->areas)
    if (area.get() == hit->area && hit->flag >= 0 && static_cast<size_t>(hit->flag) < area->stringerShown.size())
      area->stringerShown[static_cast<size_t>(hit->flag)] = 0;
  m_definition->RebuildFaces(true);
  InvalidateList();
  Redraw();
}
