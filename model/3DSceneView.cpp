// The render scene's view: the camera, the view plane, the ground and the effect switches of the render settings.
#include <cmath>

#include "foundation/Clipping.h"
#include "foundation/ColourPalette.h"
#include "foundation/Geometry3D.h"
#include "foundation/TransformMatrix.h"
#include "model/3DScene.h"
#include "model/ObjectSettings.h"

namespace {

// The view plane lies 0.4 m ahead of the eye and the picture covers at most 0.4 m by 0.3 m of it: a horizontal view
// angle of about 53 degrees when the width limits.
constexpr double kViewPlaneDistance = 0.4;
constexpr double kViewPlaneWidth = 0.4;
constexpr double kViewPlaneHeight = 0.3;
// A side that is not positive is taken as this many pixels.
constexpr int32_t kSmallestImageSide = 10;
// Half the length of the lines the edges are built from, far beyond the picture.
constexpr double kEdgeReach = 1000.0;

// The margin grows with the reference: 1e-7 at 0, 1e-5 at 99. Values that differ only by rounding
// therefore count as equal, and the answer is false for them.
bool SceneViewAbove(double value, double reference) {
  return value > reference + (std::fabs(reference) + 1.0) * 1e-7;
}

// A line through two camera-space points, in world space, with a unit direction.
Ray3D SceneViewLine(const Matrix4& rotation, const Point3D& a, const Point3D& b) {
  Point3D wa{}, wb{};
  TransformPoint3D(rotation, a, wa);
  TransformPoint3D(rotation, b, wb);
  Ray3D line{};
  Ray3DFromPoints(wa, wb, line);
  line.Normalize();
  return line;
}

// The axis code picks x (0), y (1) or z (2) and indexes the table unchecked, so no other code may
// be passed. The axes run through the origin, so the matrix turns points about the eye without
// shifting them.
Matrix4 SceneViewRotation(int axisCode, double degrees) {
  const Point3D ends[3][2] = {{{-100, 0, 0}, {100, 0, 0}}, {{0, -100, 0}, {0, 100, 0}}, {{0, 0, -100}, {0, 0, 100}}};
  const Segment3D axis{ends[axisCode][0], ends[axisCode][1]};
  Matrix4 r{};
  r.SetIdentity();
  BuildRotationMatrix(ROTATE_ABOUT_AXIS, &axis, degrees, r);
  return r;
}

}  // namespace

// Copies the render settings into the scene, then derives the camera geometry from them. The order
// matters: the pixel size and the rotation must be ready before the edges and the view plane, and
// m_night must be set before the call, as it dims the light and the fog. Apart from m_eye and
// m_groundLevel, the geometry is relative to the eye, which is its origin.
void C3DScene::SetupView() {
  // The reference below may bind to this local, so it must live as long as the function uses s.
  const CRenderSettings defaults;
  const CRenderSettings& s = g_objectSettings ? g_objectSettings->m_render : defaults;

  m_width = s.m_imageWidth > 0 ? s.m_imageWidth : kSmallestImageSide;
  m_height = s.m_imageHeight > 0 ? s.m_imageHeight : kSmallestImageSide;
  m_halfWidth = m_width / 2;
  m_halfHeight = m_height / 2;
  m_imageRect[0] = 0;
  m_imageRect[1] = 0;
  m_imageRect[2] = m_width;
  m_imageRect[3] = m_height;

  // The middle of the picture in camera space, where x runs right, y ahead and z up. Rotated
  // further down, it gives the view direction.
  m_pixelPoint = Point3D{0, kViewPlaneDistance, 0};
  m_eye = Point3D{s.m_cameraX, s.m_cameraY, s.m_cameraZ};
  m_groundLevel = s.m_groundLevel;
  // Negative while the ground lies under the eye: ground level 0 and eye height 10 give -10.
  m_groundBelowEye = m_groundLevel - m_eye.z;

  m_angleAboutY = s.m_angleAboutY;
  m_angleAboutX = s.m_angleAboutX;
  m_angleAboutZ = s.m_angleAboutZ;
  m_ambient = m_night ? 0.15 : 0.3;
  m_brightness = s.m_brightness;

  m_shadows = s.m_shadows;
  m_approximateShadows = s.m_approximateShadows;
  m_fog = s.m_fog;
  m_fogStart = s.m_fogMin;
  m_fogEnd = s.m_fogMax;
  // Fog needs a band of positive length ahead of the eye.
  if (m_fogEnd <= 1e-7 || m_fogStart <= 1e-7 || !SceneViewAbove(m_fogEnd, m_fogStart)) m_fog = 0;
  BYTE red = 0, green = 0, blue = 0;
  ColorIndexToRGB(s.m_fogColor, red, green, blue);
  // Fog fades with the light at night: a red of 200 becomes 20.
  const double dusk = m_night ? 0.1 : 1.0;
  m_fogRed = red * dusk;
  m_fogGreen = green * dusk;
  m_fogBlue = blue * dusk;
  m_antiAlias = s.m_antiAlias;

  m_pixelSize = kViewPlaneHeight / m_height;
  const double byWidth = kViewPlaneWidth / m_width;
  if (SceneViewAbove(byWidth, m_pixelSize)) m_pixelSize = byWidth;

  const Matrix4 a = SceneViewRotation(0, m_angleAboutX);
  const Matrix4 b = SceneViewRotation(1, m_angleAboutY);
  const Matrix4 c = SceneViewRotation(2, m_angleAboutZ);
  // Matrix products depend on their order, so swapping these factors would turn the camera
  // differently for the same three angles.
  MultiplyMatrix4(a, b, m_rotation);
  MultiplyMatrix4(m_rotation, c, m_rotation);
  // The inverse brings world directions back to the camera axes, which ProjectSegment needs to
  // find pixels.
  m_rotation.Invert(m_inverseRotation);

  const double g = m_groundBelowEye;
  PlaneFromThreePoints(Point3D{0, 0, g}, Point3D{100, 0, g}, Point3D{100, 100, g}, m_groundPlane);
  // Only with a unit normal is the plane's d a distance from the eye, so this must come before
  // m_groundDistance is taken.
  m_groundPlane.Normalize();
  m_groundDistance = -m_groundPlane.d;
  m_groundNormal = m_eye.z > 0 ? Point3D{0, 0, 1} : Point3D{0, 0, -1};

  const double h = m_height * m_pixelSize, w = m_width * m_pixelSize;
  const double y = kViewPlaneDistance;
  m_topEdge = SceneViewLine(m_rotation, {-kEdgeReach, y, h / 2}, {kEdgeReach, y, h / 2});
  m_leftEdge = SceneViewLine(m_rotation, {-w / 2, y, -kEdgeReach}, {-w / 2, y, kEdgeReach});
  Point3D top1{}, top2{}, left1{};
  TransformPoint3D(m_rotation, Point3D{-kEdgeReach, y, h / 2}, top1);
  TransformPoint3D(m_rotation, Point3D{kEdgeReach, y, h / 2}, top2);
  // Two points of the top edge and one far down the left edge cannot lie on one line, so they fix
  // the view plane.
  TransformPoint3D(m_rotation, Point3D{-w / 2, y, -kEdgeReach}, left1);
  PlaneFromThreePoints(top1, top2, left1, m_viewPlane);
  m_viewPlane.Normalize();

  m_viewDirection = TransformDirection(m_pixelPoint, m_rotation);
  // The rotated point is still 0.4 long. ProjectSegment needs a unit vector to read its dot
  // products as distances.
  const double length = m_viewDirection.Length();
  if (length > 0) m_viewDirection = Point3D{m_viewDirection.x / length, m_viewDirection.y / length, m_viewDirection.z / length};

  m_horizontalCentre = SceneViewLine(m_rotation, {-kEdgeReach, y, 0}, {kEdgeReach, y, 0});
  m_verticalCentre = SceneViewLine(m_rotation, {0, y, -kEdgeReach}, {0, y, kEdgeReach});

  m_groundU = Point3D{1, 0, 0};
  m_groundV = Point3D{0, 1, 0};
  // The bounds start inside out, with the minimum above the maximum, so that the first point
  // compared with them can replace both.
  m_min = Point3D{SCENE_FAR_BOUND, SCENE_FAR_BOUND, SCENE_FAR_BOUND};
  m_max = Point3D{-SCENE_FAR_BOUND, -SCENE_FAR_BOUND, -SCENE_FAR_BOUND};
}

// The perspective of a segment

Point3D ProjectOntoViewPlane(const Point3D& p, const Plane3D& plane) {
  // Putting t * p into the plane equation gives t = -d / along, for a ray from the eye at the
  // origin. With the plane y = 0.4 (d = -0.4) and p = (2, 4, 0), t is 0.1 and the result (0.2,
  // 0.4, 0).
  const double along = plane.a * p.x + plane.b * p.y + plane.c * p.z;
  // A ray almost parallel to the plane would divide by nearly zero. The origin returned instead
  // maps to the middle pixel.
  if (std::fabs(along) < 1e-5) return Point3D{0, 0, 0};
  const double t = -plane.d / along;
  return Point3D{t * p.x, t * p.y, t * p.z};
}

// Moves both ends into eye space, brings them onto the view plane, turns them into pixels and
// clips the result to the picture. On false the four outputs keep their old values.
bool C3DScene::ProjectSegment(const Point3D& p, const Point3D& q, int32_t& x1, int32_t& y1, int32_t& x2,
                              int32_t& y2) const {
  const Point3D a{p.x - m_eye.x, p.y - m_eye.y, p.z - m_eye.z};
  const Point3D b{q.x - m_eye.x, q.y - m_eye.y, q.z - m_eye.z};
  const Point3D& v = m_viewDirection;
  // The dot product with the unit view direction is the distance ahead of the eye, negative behind
  // it.
  const double aheadA = a.x * v.x + a.y * v.y + a.z * v.z;
  const double aheadB = b.x * v.x + b.y * v.y + b.z * v.z;
  if (aheadA < 0 && aheadB < 0) return false;
  // A point on the view plane, in pixels.
  auto toPixel = [this](const Point3D& onPlane) {
    // Rows count downwards while z points up, hence the subtraction. At 800 by 600 with a pixel
    // size of 0.0005, x = 0.1 and z = 0.1 give column 600 and row 100.
    const Point3D c = TransformDirection(onPlane, m_inverseRotation);
    return Point2D{c.x / m_pixelSize + m_halfWidth, m_halfHeight - c.z / m_pixelSize};
  };
  Segment2D pixels{};
  if (aheadA >= 0 && aheadB >= 0) {
    pixels.p1 = toPixel(ProjectOntoViewPlane(a, m_viewPlane));
    pixels.p2 = toPixel(ProjectOntoViewPlane(b, m_viewPlane));
  } else {
    // An end behind the eye would get a negative t and land mirrored on the plane, so the
    // segment's meeting point with the plane is used for it.
    Point3D crossing{0, 0, 0};
    SegmentPlanePoint(Segment3D{a, b}, m_viewPlane, crossing);
    // The front end becomes the first point, so the ends can change places: with p behind and q
    // ahead, x1 and y1 belong to q.
    const Point3D& front = aheadB >= -1e-7 ? b : a;
    pixels.p1 = toPixel(ProjectOntoViewPlane(front, m_viewPlane));
    pixels.p2 = toPixel(crossing);
  }
  const Box2D image{m_imageRect[0], m_imageRect[1], m_imageRect[2], m_imageRect[3]};
  if (!ClipSegmentToBox(image, pixels)) return false;
  // The casts drop the fraction: 599.9 becomes 599.
  x1 = static_cast<int32_t>(pixels.p1.x);
  y1 = static_cast<int32_t>(pixels.p1.y);
  x2 = static_cast<int32_t>(pixels.p2.x);
  y2 = static_cast<int32_t>(pixels.p2.y);
  return true;
}
