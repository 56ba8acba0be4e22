// The door and window library's 3D picture: the definition's 3D faces shaded in OpenGL, with its 3D lines.
#include "architecture/RudGLPreview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "architecture/PlanDegrees.h"
#include "architecture/RudDefinition.h"
#include "foundation/ColourPalette.h"
#include "foundation/ContourTree.h"
#include "foundation/LinkedList.h"
#include "platform/opengl/OpenGL.h"

BEGIN_MESSAGE_MAP(CRudGLPreview, CButton)
ON_WM_DRAWITEM_REFLECT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The camera: in front of the opening (the -y side), turned a little towards its start edge, and above it.
constexpr double kAzimuth = -65.0;
constexpr double kElevation = 25.0;
constexpr double kFieldOfView = 30.0;
// Glass lets this share of what lies behind it through.
constexpr float kGlassOpacity = 0.45f;

// The unit normal of a contour by Newell's sum, which holds for any simple polygon; (0, 0, 1) when it has no area.
Point3D FaceNormal(const CContour& contour) {
  Point3D n{0.0, 0.0, 0.0};
  for (int32_t i = 0; i < contour.pointCount; ++i) {
    const Point3D& a = contour.points[i];
    const Point3D& b = contour.points[(i + 1) % contour.pointCount];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (length <= 1e-12) return {0.0, 0.0, 1.0};
  return {n.x / length, n.y / length, n.z / length};
}

bool Shown(const CContour* contour) { return contour->pointCount >= 3 && contour->options[RUD_CONTOUR_3D]; }

void Grow(Point3D& low, Point3D& high, const Point3D& p) {
  low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
  high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
}

}  // namespace

CRudGLPreview::~CRudGLPreview() {
  ReleaseContext();
  if (m_dc != nullptr && m_hWnd != nullptr && ::IsWindow(m_hWnd)) ::ReleaseDC(m_hWnd, m_dc);
  m_dc = nullptr;
}

void CRudGLPreview::SetDefinition(CRudDefinition* definition) {
  m_definition = definition;
  if (m_hWnd) Invalidate();
}

// Set-up

bool CRudGLPreview::MakeContext() {
  if (m_formatRefused || m_hWnd == nullptr) return false;
  if (m_dc == nullptr) m_dc = ::GetDC(m_hWnd);
  if (m_dc == nullptr) return false;
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 32;
  const int format = ChoosePixelFormat(m_dc, &pfd);
  if (format == 0 || !SetPixelFormat(m_dc, format, &pfd)) {
    // The picture stays white; asking again at every paint would not help.
    m_formatRefused = true;
    return false;
  }
  m_context = wglCreateContext(m_dc);
  if (m_context == nullptr) return false;
  if (!wglMakeCurrent(m_dc, m_context)) {
    ReleaseContext();
    return false;
  }
  return true;
}

// Other OpenGL windows make their own contexts current: every use makes this one current first, and nothing is
// drawn when that fails.
bool CRudGLPreview::MakeCurrent() {
  if (m_context == nullptr) return MakeContext();
  if (wglGetCurrentContext() == m_context && wglGetCurrentDC() == m_dc) return true;
  return wglMakeCurrent(m_dc, m_context) != FALSE;
}

void CRudGLPreview::ReleaseContext() {
  if (m_context == nullptr) return;
  if (wglGetCurrentContext() == m_context) wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(m_context);
  m_context = nullptr;
}

void CRudGLPreview::OnDestroy() {
  ReleaseContext();
  if (m_dc != nullptr) {
    ::ReleaseDC(m_hWnd, m_dc);
    m_dc = nullptr;
  }
  CButton::OnDestroy();
}

// Drawing

void CRudGLPreview::DrawItem(LPDRAWITEMSTRUCT item) {
  if (item != nullptr && item->itemAction != ODA_DRAWENTIRE) return;
  Draw();
}

void CRudGLPreview::Redraw() { Draw(); }

void CRudGLPreview::Draw() {
  if (m_hWnd == nullptr || !MakeCurrent()) return;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  glViewport(0, 0, client.right, client.bottom);
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Point3D low{}, high{};
  if (m_definition != nullptr && !m_definition->IsLoadFailed()) {
    m_definition->Regenerate(m_definition->m_designWidth, m_definition->m_designHeight,
                             m_definition->m_designDepth);
    if (SceneBox(low, high)) {
      SetupCamera(low, high);
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      // The lines lie on their faces: the faces step back so that the lines stay in front.
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.0f, 1.0f);
      DrawFaces(false);
      DrawLines();
      DrawFaces(true);
    }
  }
  glFlush();
  SwapBuffers(m_dc);
}

bool CRudGLPreview::SceneBox(Point3D& low, Point3D& high) const {
  low = {1.7e200, 1.7e200, 1.7e200};
  high = {-1.7e200, -1.7e200, -1.7e200};
  bool any = false;
  ForEachListItem<CContour>(m_definition->m_contours, [&](CContour* contour) {
    if (!Shown(contour)) return;
    for (int32_t i = 0; i < contour->pointCount; ++i) Grow(low, high, contour->points[i]);
    any = true;
  });
  ForEachListItem<CRudSegment3D>(m_definition->m_segments3D, [&](CRudSegment3D* s) {
    Grow(low, high, {s->x1, s->y1, s->z1});
    Grow(low, high, {s->x2, s->y2, s->z2});
    any = true;
  });
  return any;
}

void CRudGLPreview::SetupCamera(const Point3D& low, const Point3D& high) {
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  const double aspect = static_cast<double>(std::max<LONG>(client.right, 1)) / std::max<LONG>(client.bottom, 1);
  const Point3D centre{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
  const double dx = high.x - low.x, dy = high.y - low.y, dz = high.z - low.z;
  // Far enough for the box's round sphere to fill the narrower field.
  const double radius = std::max(std::sqrt(dx * dx + dy * dy + dz * dz) / 2, 1e-3);
  const double halfField = kFieldOfView / 2 * RADIANS_PER_DEGREE;
  const double narrower = aspect >= 1 ? halfField : std::atan(std::tan(halfField) * aspect);
  const double distance = radius / std::sin(narrower) * 1.05;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(kFieldOfView, aspect, distance - radius * 1.5 > 1e-3 ? distance - radius * 1.5 : 1e-3,
                 distance + radius * 1.5);
  const Point3D eye{
      centre.x + distance * std::cos(kElevation * RADIANS_PER_DEGREE) * std::cos(kAzimuth * RADIANS_PER_DEGREE),
      centre.y + distance * std::cos(kElevation * RADIANS_PER_DEGREE) * std::sin(kAzimuth * RADIANS_PER_DEGREE),
      centre.z + distance * std::sin(kElevation * RADIANS_PER_DEGREE)};
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The light comes with the viewer, from over its left shoulder.
  const GLfloat light[4] = {-0.4f, 0.5f, 1.0f, 0.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, light);
  gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, 0.0, 0.0, 1.0);
}

void CRudGLPreview::DrawFaces(bool transparent) {
  // Ambient and diffuse light add up to one at most: a face turned straight to the light shows its colour, and no
  // face is lit past it, where faces turned differently would clip to the same shade.
  const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const GLfloat ambient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
  const GLfloat diffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glShadeModel(GL_FLAT);
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  }
  GLUtesselator* tessellator = gluNewTess();
  if (tessellator != nullptr) {
    gluTessCallback(tessellator, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&glBegin));
    gluTessCallback(tessellator, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&glVertex3dv));
    gluTessCallback(tessellator, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&glEnd));
    gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    ForEachListItem<CContour>(m_definition->m_contours, [&](CContour* contour) {
      if (!Shown(contour) || (contour->options[RUD_CONTOUR_TRANSPARENT] != 0) != transparent) return;
      BYTE red = 0, green = 0, blue = 0;
      ColorIndexToRGB(contour->kind, red, green, blue);
      glColor4ub(red, green, blue, transparent ? static_cast<GLubyte>(kGlassOpacity * 255) : 255);
      const Point3D normal = FaceNormal(*contour);
      glNormal3d(normal.x, normal.y, normal.z);
      gluTessNormal(tessellator, normal.x, normal.y, normal.z);
      gluTessBeginPolygon(tessellator, nullptr);
      const auto contourOf = [&](const CContour& c) {
        gluTessBeginContour(tessellator);
        for (int32_t i = 0; i < c.pointCount; ++i) {
          auto* coordinates = const_cast<GLdouble*>(&c.points[i].x);
          gluTessVertex(tessellator, coordinates, coordinates);
        }
        gluTessEndContour(tessellator);
      };
      contourOf(*contour);
      for (int32_t k = 0; k < contour->childCount; ++k)
        if (contour->children[k] && contour->children[k]->pointCount >= 3) contourOf(*contour->children[k]);
      gluTessEndPolygon(tessellator);
    });
    gluDeleteTess(tessellator);
  }
  if (transparent) {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
}

void CRudGLPreview::DrawLines() {
  glBegin(GL_LINES);
  ForEachListItem<CRudSegment3D>(m_definition->m_segments3D, [&](CRudSegment3D* s) {
    BYTE red = 0, green = 0, blue = 0;
    ColorIndexToRGB(s->colour, red, green, blue);
    glColor3ub(red, green, blue);
    glVertex3d(s->x1, s->y1, s->z1);
    glVertex3d(s->x2, s->y2, s->z2);
  });
  glEnd();
}
