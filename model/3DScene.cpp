// The render scene: storey groups of object groups of planar faces with colours, textures and holes, and the lights
// that shine on them.
#include "model/3DScene.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/ColourPalette.h"
#include "foundation/Geometry3D.h"
#include "foundation/GeometryRecords.h"
#include "foundation/NearPointIndex.h"
#include "foundation/PolygonOps.h"
#include "foundation/TransformMatrix.h"
#include "model/FaceList.h"
#include "model/ObjectSettings.h"

namespace {

// Collects faces, holes and lights into a scene, sets the camera from the render settings, and
// derives what ray tests and drawing need. Faces enter through AddFace, which puts them in the
// current group of the current storey and opens either one on demand. Prepare then runs its passes
// in a fixed order: it first moves the geometry so that the eye is the origin, and the later
// planes, projections, boxes and facing tests rely on that. An id of -1 marks a face as disabled,
// which the later passes check before using its plane. Textures come through a replaceable service
// object whose default knows none.
CSceneTextureServices g_defaultSceneTextures;
CSceneTextureServices* g_sceneTextures = nullptr;

// Sun distances: far enough for parallel shadows in the ray tracer, inside the far plane of the OpenGL view.
constexpr double SUN_DISTANCE = 10000.0;
// Used for mode 2 in AddDefaultLight; the other modes take SUN_DISTANCE.
constexpr double SUN_DISTANCE_OPENGL = 200.0;

}  // namespace

// With no texture found, AddFace leaves the texture axes unset and the face keeps its plain
// colour.
CTexture* CSceneTextureServices::FindTexture(C3DScene&, LPCSTR) { return nullptr; }

bool CSceneTextureServices::IsSeeThrough(const CTexture*) const { return false; }

void CSceneTextureServices::LoadBackgroundTextures(C3DScene&) {}

CSceneTextureServices& SceneTextureServices() { return g_sceneTextures ? *g_sceneTextures : g_defaultSceneTextures; }

// Keeps the pointer and takes no ownership, so the services must outlive their use by scenes; null
// goes back to the default object.
void SetSceneTextureServices(CSceneTextureServices* services) { g_sceneTextures = services; }

// A count of zero or less gives a hole without vertices; without the check a negative count would
// turn into a huge size_t.
std::unique_ptr<C3DFaceHole> CreateFaceHole(int32_t n) {
  auto hole = std::make_unique<C3DFaceHole>();
  if (n > 0) hole->m_vertices.assign(static_cast<size_t>(n), Point3D{0, 0, 0});
  return hole;
}

// Takes ownership either way: when the face is null the hole is destroyed on return.
void AddFaceHole(std::unique_ptr<C3DFaceHole> hole, C3DFace* face) {
  if (hole && face) face->m_holes.push_back(std::move(hole));
}

std::unique_ptr<C3DFace> C3DFace::Create(int32_t n) {
  auto face = std::make_unique<C3DFace>();
  if (n > 0) face->m_vertices.assign(static_cast<size_t>(n), Point3D{0, 0, 0});
  return face;
}

// The contour runs along the bottom from a to b and back along the top. The quad is upright with
// level edges, so once x or y is dropped it fills its 2D box exactly; that is what lets
// m_rectangular end PointOnFace at the box test. The scene owns the returned face.
C3DFace* C3DFace::MakeQuad(LPCSTR textureName, const Point2D& a, const Point2D& b, double bottom, double top,
                           C3DScene* scene, int32_t color) {
  std::unique_ptr<C3DFace> face = Create(4);
  face->m_vertices[0] = Point3D{a.x, a.y, bottom};
  face->m_vertices[1] = Point3D{b.x, b.y, bottom};
  face->m_vertices[2] = Point3D{b.x, b.y, top};
  face->m_vertices[3] = Point3D{a.x, a.y, top};
  face->m_rectangular = 1;
  ColorIndexToRGB(color, face->m_red, face->m_green, face->m_blue);
  return scene->AddFace(std::move(face), textureName, true);
}

// The top and bottom may slope, so m_rectangular is not set here and point tests go on to the full
// polygon test.
C3DFace* C3DFace::MakeSlopedQuad(LPCSTR textureName, const Point2D& a, const Point2D& b, double bottomA, double topA,
                                 double bottomB, double topB, C3DScene* scene, int32_t color) {
  std::unique_ptr<C3DFace> face = Create(4);
  face->m_vertices[0] = Point3D{a.x, a.y, bottomA};
  face->m_vertices[1] = Point3D{b.x, b.y, bottomB};
  face->m_vertices[2] = Point3D{b.x, b.y, topB};
  face->m_vertices[3] = Point3D{a.x, a.y, topA};
  ColorIndexToRGB(color, face->m_red, face->m_green, face->m_blue);
  return scene->AddFace(std::move(face), textureName, true);
}

// The ray tracer needs every edge to have a length.
void C3DFace::RemoveDuplicateVertices() {
  std::vector<Point3D> kept;
  kept.reserve(m_vertices.size());
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    bool repeated = false;
    // Compares with all later vertices, not just the next one, and so keeps the last of several
    // equal points: A, B, C, A becomes B, C, A. The cyclic order of the contour survives, but its
    // first vertex can change.
    for (size_t j = i + 1; j < m_vertices.size() && !repeated; ++j) repeated = PointsEqual3D(m_vertices[i], m_vertices[j]);
    if (!repeated) kept.push_back(m_vertices[i]);
  }
  m_vertices.swap(kept);
}

C3DScene::C3DScene(int32_t mode, LPCSTR title) : m_mode(mode), m_title(title) {
  if (g_objectSettings) {
    const CRenderSettings& settings = g_objectSettings->m_render;
    m_night = settings.m_night;
    m_fastRender = settings.m_fastRender;
    m_selectedOnly = settings.m_selectedOnly;
    m_openGLTextureMode = settings.m_openGLTextureMode;
    m_openGLShading = settings.m_openGLShading;
    m_openGLDrawMode = settings.m_openGLDrawMode;
  }
  // The night flag has to be read before this: AddDefaultLight adds no sun at night, and SetupView
  // dims the ambient light and the fog by it.
  AddDefaultLight();
  SetupView();
  if (m_mode == 0) SceneTextureServices().LoadBackgroundTextures(*this);
}

C3DScene::~C3DScene() = default;

C3DStoreyGroup* C3DScene::BeginStorey() {
  m_storeys.push_back(std::make_unique<C3DStoreyGroup>());
  m_currentStorey = m_storeys.back().get();
  // Without this reset the next AddFace would still put its face into the last group of the
  // previous storey.
  m_current = nullptr;
  return m_currentStorey;
}

// Returns the number of groups the current storey now holds, so the first group of a storey gives
// 1.
int32_t C3DScene::BeginGroup() {
  if (!m_currentStorey) BeginStorey();
  m_currentStorey->m_groups.push_back(std::make_unique<C3DObjectGroup>());
  // The group is held by a unique_ptr, so this pointer stays valid when the vector grows.
  m_current = m_currentStorey->m_groups.back().get();
  return static_cast<int32_t>(m_currentStorey->m_groups.size());
}

const std::vector<std::unique_ptr<C3DObjectGroup>>& C3DScene::GetGroups() const {
  // Gives the returned reference something to refer to before the first storey is begun.
  static const std::vector<std::unique_ptr<C3DObjectGroup>> none;
  return m_currentStorey ? m_currentStorey->m_groups : none;
}

C3DFace* C3DScene::AddFace(std::unique_ptr<C3DFace> face, LPCSTR textureName, bool lift) {
  if (!face) return nullptr;
  // An id set by the caller is kept; only 0 asks for the next number.
  if (face->m_id == 0) face->m_id = m_nextFaceId++;
  if (lift)
    for (Point3D& v : face->m_vertices) v.z += m_lift;
  // Must come before the texture origin is taken below, since removing duplicates can change which
  // vertex is first. The holes are neither lifted nor thinned out here.
  if (m_mode == 0) face->RemoveDuplicateVertices();
  if (!m_current) BeginGroup();
  m_current->m_faces.push_back(std::move(face));
  // The parameter is empty after the move, so the rest works on the stored face.
  C3DFace* added = m_current->m_faces.back().get();
  if (textureName) {
    added->m_textureName = textureName;
    added->m_texture = SceneTextureServices().FindTexture(*this, textureName);
  }
  // Unless the face brings its own axes, the texture starts at the first vertex and U points to
  // the first vertex that differs from it. U keeps the length of that edge for now;
  // SetupTextureAxes makes it a unit vector and derives V.
  if (added->m_texture && !added->m_ownTextureAxes && !added->m_vertices.empty()) {
    const Point3D& first = added->m_vertices[0];
    added->m_textureOrigin = first;
    const Point3D* other = nullptr;
    for (size_t i = 1; i < added->m_vertices.size() && !other; ++i)
      if (!PointsEqual3D(added->m_vertices[i], first)) other = &added->m_vertices[i];
    // All vertices coincide, so there is no direction for U: the face is disabled and loses its
    // texture, which also skips the see-through query below.
    if (!other) {
      added->m_id = -1;
      added->m_texture = nullptr;
    } else {
      added->m_textureU = Point3D{other->x - first.x, other->y - first.y, other->z - first.z};
    }
  }
  if (added->m_texture && SceneTextureServices().IsSeeThrough(added->m_texture)) added->m_transparent = 1;
  return added;
}

// A light that finds no free slot is destroyed on return, because it was passed by value, and no
// id is used up for it.
bool C3DScene::AddLight(std::unique_ptr<C3DLight> light) {
  if (!light || static_cast<int32_t>(m_lights.size()) >= SCENE_LIGHT_SLOTS) return false;
  light->m_id = m_nextLightId++;
  m_lights.push_back(std::move(light));
  return true;
}

void C3DScene::AddDefaultLight() {
  if (m_night) return;
  double elevation = 45.0, azimuth = 300.0;
  if (g_objectSettings) {
    elevation = g_objectSettings->m_render.m_sunElevation;
    azimuth = g_objectSettings->m_render.m_sunAzimuth;
  }
  double distance = SUN_DISTANCE;
  // Mode 2 puts the sun nearer and mirrors it in the horizontal plane: with a setting of 45
  // degrees its z becomes 200 x sin(-45), about -141.4.
  if (m_mode == 2) {
    distance = SUN_DISTANCE_OPENGL;
    elevation = -elevation;
  }
  const double e = elevation * DEG_TO_RAD, a = azimuth * DEG_TO_RAD;
  auto sun = std::make_unique<C3DLight>();
  sun->m_type = LIGHT_POINT;
  // Spherical to Cartesian, with the azimuth counted from +x towards +y. With the defaults of 45
  // and 300 degrees at 10000 the sun stands at about (3535.5, -6123.7, 7071.1). The position is
  // relative to the world origin until TranslateToEye moves it.
  sun->m_position =
      Point3D{distance * std::cos(e) * std::cos(a), distance * std::cos(e) * std::sin(a), distance * std::sin(e)};
  sun->m_reach = 1e10;
  sun->m_cutOff = 2e10;
  sun->m_red = sun->m_green = sun->m_blue = 0.9;
  AddLight(std::move(sun));
}

void C3DScene::BuildFromFaceList(const CFaceList& list) {
  m_storeys.clear();
  // Clearing the storeys freed what both pointers referred to. The lights are not touched, so the
  // scene keeps its sun.
  m_currentStorey = nullptr;
  m_current = nullptr;
  BeginStorey();
  // AddFace is asked to lift below, so a zero lift is what keeps the list's heights as they are.
  m_lift = 0;
  m_storeyHeight = 0;
  for (const auto& group : list.GetGroups()) {
    BeginGroup();
    // The list's groups are not treated as closed solids: BuildFrontLists then keeps their faces
    // without a facing test, and RemoveDuplicateFaces does not disable any of them.
    m_current->m_closed = 0;
    for (const auto& polygon : group->m_faces) {
      if (polygon->m_number == -1) continue;
      std::unique_ptr<C3DFace> face = C3DFace::Create(static_cast<int32_t>(polygon->m_vertices.size()));
      face->m_vertices = polygon->m_vertices;
      // The object's colour, as its render faces have it, so that the lights show the face as they show those.
      const int32_t colour = polygon->m_color >= 0 ? polygon->m_color : group->m_color;
      // The polygon's own colour wins over the group's; when both are negative the face keeps the
      // colour it was created with.
      if (colour >= 0) ColorIndexToRGB(colour, face->m_red, face->m_green, face->m_blue);
      // The openings (a window in a wall, a hole in a slab) stay open; with no lift here they are in the face's frame.
      for (const auto& contour : polygon->m_holes) {
        std::unique_ptr<C3DFaceHole> hole = CreateFaceHole(static_cast<int32_t>(contour->m_points.size()));
        hole->m_vertices = contour->m_points;
        AddFaceHole(std::move(hole), face.get());
      }
      AddFace(std::move(face), group->m_material, true);
    }
  }
}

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

// The tolerance grows with the reference: against 0 a value must exceed 1e-7, against 99 it must
// exceed 99 by (99 + 1) x 1e-7 = 1e-5.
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

// The code picks the axis, 0 for x, 1 for y and 2 for z, and indexes the array directly, so no
// other value may be passed. The end points lie 200 apart, so the coinciding-axis status of
// BuildRotationMatrix cannot occur and is not checked.
Matrix4 SceneViewRotation(int axisCode, double degrees) {
  const Point3D ends[3][2] = {{{-100, 0, 0}, {100, 0, 0}}, {{0, -100, 0}, {0, 100, 0}}, {{0, 0, -100}, {0, 0, 100}}};
  const Segment3D axis{ends[axisCode][0], ends[axisCode][1]};
  Matrix4 r{};
  r.SetIdentity();
  BuildRotationMatrix(ROTATE_ABOUT_AXIS, &axis, degrees, r);
  return r;
}

}  // namespace

void C3DScene::SetupView() {
  // Stands in when no object settings exist, so a scene can also be built without them.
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

  // The unrotated camera looks along +y, with x to the right and z up; this is the middle of its
  // view plane.
  m_pixelPoint = Point3D{0, kViewPlaneDistance, 0};
  m_eye = Point3D{s.m_cameraX, s.m_cameraY, s.m_cameraZ};
  m_groundLevel = s.m_groundLevel;
  // The ground's z once the eye is the origin: an eye at 1.7 over ground at 0 gives -1.7.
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
  const double dusk = m_night ? 0.1 : 1.0;
  m_fogRed = red * dusk;
  m_fogGreen = green * dusk;
  m_fogBlue = blue * dusk;
  m_antiAlias = s.m_antiAlias;

  // Pixels are square, and the larger of the two candidate sizes is taken. For 800 by 600 both are
  // 0.0005; for 1000 by 500 the height gives 0.3 / 500 = 0.0006 against 0.4 / 1000 = 0.0004, so
  // 0.0006 is used and the picture spans 0.6 by 0.3 of the plane.
  m_pixelSize = kViewPlaneHeight / m_height;
  const double byWidth = kViewPlaneWidth / m_width;
  if (SceneViewAbove(byWidth, m_pixelSize)) m_pixelSize = byWidth;

  const Matrix4 a = SceneViewRotation(0, m_angleAboutX);
  const Matrix4 b = SceneViewRotation(1, m_angleAboutY);
  const Matrix4 c = SceneViewRotation(2, m_angleAboutZ);
  // Points are row vectors, so the camera turns about x first, then y, then z; another order gives
  // another view. The output may be one of the factors.
  MultiplyMatrix4(a, b, m_rotation);
  MultiplyMatrix4(m_rotation, c, m_rotation);
  // Takes world directions back to camera axes, which ProjectSegment needs for pixel positions. A
  // rotation has determinant 1, so the inversion does not hit its singular case.
  m_rotation.Invert(m_inverseRotation);

  const double g = m_groundBelowEye;
  // Three points at the ground's height relative to the eye, in the same frame that TranslateToEye
  // gives the faces.
  PlaneFromThreePoints(Point3D{0, 0, g}, Point3D{100, 0, g}, Point3D{100, 100, g}, m_groundPlane);
  m_groundPlane.Normalize();
  m_groundDistance = -m_groundPlane.d;
  m_groundNormal = m_eye.z > 0 ? Point3D{0, 0, 1} : Point3D{0, 0, -1};

  // The picture's size on the view plane, in the units of the scene rather than pixels.
  const double h = m_height * m_pixelSize, w = m_width * m_pixelSize;
  const double y = kViewPlaneDistance;
  m_topEdge = SceneViewLine(m_rotation, {-kEdgeReach, y, h / 2}, {kEdgeReach, y, h / 2});
  m_leftEdge = SceneViewLine(m_rotation, {-w / 2, y, -kEdgeReach}, {-w / 2, y, kEdgeReach});
  Point3D top1{}, top2{}, left1{};
  TransformPoint3D(m_rotation, Point3D{-kEdgeReach, y, h / 2}, top1);
  TransformPoint3D(m_rotation, Point3D{kEdgeReach, y, h / 2}, top2);
  TransformPoint3D(m_rotation, Point3D{-w / 2, y, -kEdgeReach}, left1);
  // Two points on the top edge line and one far down the left edge line cannot be collinear, so
  // they span the view plane. It is expressed relative to the eye, as ProjectOntoViewPlane
  // expects.
  PlaneFromThreePoints(top1, top2, left1, m_viewPlane);
  m_viewPlane.Normalize();

  m_viewDirection = TransformDirection(m_pixelPoint, m_rotation);
  const double length = m_viewDirection.Length();
  if (length > 0) m_viewDirection = Point3D{m_viewDirection.x / length, m_viewDirection.y / length, m_viewDirection.z / length};

  m_horizontalCentre = SceneViewLine(m_rotation, {-kEdgeReach, y, 0}, {kEdgeReach, y, 0});
  m_verticalCentre = SceneViewLine(m_rotation, {0, y, -kEdgeReach}, {0, y, kEdgeReach});

  m_groundU = Point3D{1, 0, 0};
  m_groundV = Point3D{0, 1, 0};
  m_min = Point3D{SCENE_FAR_BOUND, SCENE_FAR_BOUND, SCENE_FAR_BOUND};
  m_max = Point3D{-SCENE_FAR_BOUND, -SCENE_FAR_BOUND, -SCENE_FAR_BOUND};
}

// The perspective of a segment

Point3D ProjectOntoViewPlane(const Point3D& p, const Plane3D& plane) {
  // Follows the line from the eye, at the origin, through p: t p lies on the plane when t = -d /
  // (n . p). For the plane y = 0.4 and p = (1, 2, 0), t is 0.2 and the result (0.2, 0.4, 0).
  const double along = plane.a * p.x + plane.b * p.y + plane.c * p.z;
  // The line runs almost parallel to the plane, or p is almost at the eye; the origin is returned
  // instead of dividing by nearly zero.
  if (std::fabs(along) < 1e-5) return Point3D{0, 0, 0};
  const double t = -plane.d / along;
  return Point3D{t * p.x, t * p.y, t * p.z};
}

// Takes world points and subtracts the eye itself, so vertices that TranslateToEye has already
// moved must not be passed. On false the four outputs are left unchanged.
bool C3DScene::ProjectSegment(const Point3D& p, const Point3D& q, int32_t& x1, int32_t& y1, int32_t& x2,
                              int32_t& y2) const {
  const Point3D a{p.x - m_eye.x, p.y - m_eye.y, p.z - m_eye.z};
  const Point3D b{q.x - m_eye.x, q.y - m_eye.y, q.z - m_eye.z};
  const Point3D& v = m_viewDirection;
  const double aheadA = a.x * v.x + a.y * v.y + a.z * v.z;
  const double aheadB = b.x * v.x + b.y * v.y + b.z * v.z;
  if (aheadA < 0 && aheadB < 0) return false;
  // A point on the view plane, in pixels.
  auto toPixel = [this](const Point3D& onPlane) {
    const Point3D c = TransformDirection(onPlane, m_inverseRotation);
    // Turns the point back to camera axes, then counts pixels from the picture's centre; rows grow
    // downwards, hence the subtraction of z. At a pixel size of 0.0005 in an 800 by 600 picture,
    // (0.1, 0.4, 0.05) lands on (600, 200).
    return Point2D{c.x / m_pixelSize + m_halfWidth, m_halfHeight - c.z / m_pixelSize};
  };
  Segment2D pixels{};
  if (aheadA >= 0 && aheadB >= 0) {
    pixels.p1 = toPixel(ProjectOntoViewPlane(a, m_viewPlane));
    pixels.p2 = toPixel(ProjectOntoViewPlane(b, m_viewPlane));
  } else {
    // One end is behind the eye. Projecting it would give a negative t and mirror it through the
    // eye, so the point where the segment meets the view plane takes its place.
    Point3D crossing{0, 0, 0};
    SegmentPlanePoint(Segment3D{a, b}, m_viewPlane, crossing);
    const Point3D& front = aheadB >= -1e-7 ? b : a;
    pixels.p1 = toPixel(ProjectOntoViewPlane(front, m_viewPlane));
    pixels.p2 = toPixel(crossing);
  }
  const Box2D image{m_imageRect[0], m_imageRect[1], m_imageRect[2], m_imageRect[3]};
  // Clipping is done in doubles before the conversion below: a steep projection can give values
  // far outside the range of int32_t, and converting those is undefined.
  if (!ClipSegmentToBox(image, pixels)) return false;
  x1 = static_cast<int32_t>(pixels.p1.x);
  y1 = static_cast<int32_t>(pixels.p1.y);
  x2 = static_cast<int32_t>(pixels.p2.x);
  y2 = static_cast<int32_t>(pixels.p2.y);
  return true;
}

namespace {

// Object groups of more faces than this are left out of the search for shared faces, which compares every face of
// every small group with every face of every other: walls and columns, not whole storeys.
constexpr size_t kLargestDuplicateGroup = 30;
// Vertices this close on every co-ordinate are one.
constexpr double kCoincidentVertex = 0.0001;

bool PrepAbove(double value, double reference) { return value > reference + (std::fabs(reference) + 1.0) * 1e-7; }
bool PrepBelow(double value, double reference) { return value < reference - (std::fabs(reference) + 1.0) * 1e-7; }

// A value beyond the bound by less than the tolerance does not move it, so a box can be smaller
// than its points by that much.
void PrepKeepMin(double& m, double v) {
  if (PrepBelow(v, m)) m = v;
}
void PrepKeepMax(double& m, double v) {
  if (PrepAbove(v, m)) m = v;
}

void PrepWiden(Point3D& lo, Point3D& hi, const Point3D& v) {
  PrepKeepMin(lo.x, v.x);
  PrepKeepMin(lo.y, v.y);
  PrepKeepMin(lo.z, v.z);
  PrepKeepMax(hi.x, v.x);
  PrepKeepMax(hi.y, v.y);
  PrepKeepMax(hi.z, v.z);
}

void PrepBounds2D(const std::vector<Point2D>& points, double& minU, double& maxU, double& minV, double& maxV) {
  // The box starts inside out so that the first point sets both ends. For an empty polygon it
  // stays that way, and the box tests then reject ordinary points.
  minU = minV = SCENE_FAR_BOUND;
  maxU = maxV = -SCENE_FAR_BOUND;
  for (const Point2D& p : points) {
    PrepKeepMin(minU, p.x);
    PrepKeepMax(maxU, p.x);
    PrepKeepMin(minV, p.y);
    PrepKeepMax(maxV, p.y);
  }
}

void PrepProject(BYTE axis, const std::vector<Point3D>& vertices, std::vector<Point2D>& out, bool normalise) {
  out.assign(vertices.size(), Point2D{0, 0});
  for (size_t i = 0; i < vertices.size(); ++i) ProjectPoint(axis, vertices[i], out[i]);
  // Without normalising, out[i] still belongs to vertices[i]; with it, callers may rely on the
  // winding but not on that pairing.
  if (normalise && !out.empty()) NormalizePolygon(NORMALIZE_COUNTERCLOCKWISE, out.data(), static_cast<int32_t>(out.size()));
}

double PrepDot(const Point3D& a, const Point3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Point3D PrepNormal(const C3DFace& face) { return Point3D{face.m_plane[0], face.m_plane[1], face.m_plane[2]}; }

template <typename Visit>
void PrepForEachGroup(const std::vector<std::unique_ptr<C3DStoreyGroup>>& storeys, Visit visit) {
  for (const auto& storey : storeys)
    for (const auto& group : storey->m_groups) visit(*group);
}

// The visitor may change a face but must not add or remove faces, groups or storeys, since the
// loops are iterating over those vectors.
template <typename Visit>
void PrepForEachFace(const std::vector<std::unique_ptr<C3DStoreyGroup>>& storeys, Visit visit) {
  PrepForEachGroup(storeys, [&](C3DObjectGroup& group) {
    for (const auto& face : group.m_faces) visit(*face);
  });
}

// The number of faces of the group other than `face` that the ray crosses ahead of its origin.
int32_t PrepCrossings(const C3DScene& scene, const C3DObjectGroup& group, const C3DFace& face, const Ray3D& ray) {
  int32_t count = 0;
  for (const auto& other : group.m_faces) {
    // The ray starts on the face itself, which would otherwise count as a crossing; a disabled
    // face may have no usable plane.
    if (other.get() == &face || other->IsDisabled()) continue;
    Point3D crossing{};
    if (!RayHitsPlane(ray, other->m_plane, crossing)) continue;
    Point2D p{0, 0};
    ProjectPoint(other->m_dropAxis, crossing, p);
    // Relies on the drop axis, projection and 2D box of the other face, so ProjectFaces,
    // ProjectHoles and ComputeBounds2D must have run.
    if (scene.PointOnFace(p, *other)) ++count;
  }
  return count;
}

}  // namespace

// Free tests

void ProjectPoint(BYTE dropAxis, const Point3D& point, Point2D& out) {
  // The two remaining co-ordinates keep their order. Dropping y gives (x, z), which has the
  // opposite handedness to the other two cases, so the winding of a projected contour depends on
  // the axis as well as on the face. A code above 2 leaves out unchanged.
  switch (dropAxis) {
    case 0:
      out = Point2D{point.y, point.z};
      break;
    case 1:
      out = Point2D{point.x, point.z};
      break;
    case 2:
      out = Point2D{point.x, point.y};
      break;
    default:
      break;
  }
}

// Tests the line through the origin along d, so the box must be relative to the eye. The sign of t
// is not looked at: a box behind the eye counts as well. The comparisons are strict, so a line
// that only grazes an edge is no hit.
bool LineHitsBox(const Point3D& d, const Point3D& lo, const Point3D& hi) {
  // Directions this close to a box plane are taken as parallel to it.
  constexpr double kParallel = 1e-5;
  if (std::fabs(d.x) < kParallel) {
    // The line stays at about x = 0, so it can only meet a box whose x range includes 0.
    if (hi.x < 0 || lo.x > 0) return false;
  } else {
    for (double x : {lo.x, hi.x}) {
      const double t = x / d.x;
      const double y = t * d.y, z = t * d.z;
      if (y > lo.y && y < hi.y && z > lo.z && z < hi.z) return true;
    }
  }
  if (std::fabs(d.y) < kParallel) {
    if (hi.y < 0 || lo.y > 0) return false;
  } else {
    for (double y : {lo.y, hi.y}) {
      const double t = y / d.y;
      const double x = t * d.x, z = t * d.z;
      if (x > lo.x && x < hi.x && z > lo.z && z < hi.z) return true;
    }
  }
  // A line parallel to the z planes could only have entered through the side planes tried above.
  if (std::fabs(d.z) < kParallel) return false;
  // One z plane is enough: a line through the top leaves the box through the bottom or through a
  // side, and the sides have been tried.
  const double t = lo.z / d.z;
  const double x = t * d.x, y = t * d.y;
  return x > lo.x && x < hi.x && y > lo.y && y < hi.y;
}

bool RayHitsPlane(const Ray3D& ray, const double plane[4], Point3D& out) {
  const Point3D n{plane[0], plane[1], plane[2]};
  const double along = PrepDot(n, ray.direction);
  if (std::fabs(along) <= 1e-7) return false;
  // Solves n . (origin + t direction) + d = 0. For the plane z = 3, with d = -3, a ray from z = 1
  // straight up gives t = -(1 - 3) / 1 = 2. A negative t lies behind the origin and is refused; 0
  // counts as a hit.
  const double t = -(PrepDot(n, ray.origin) + plane[3]) / along;
  if (t < 0) return false;
  out = Point3D{ray.origin.x + t * ray.direction.x, ray.origin.y + t * ray.direction.y,
                ray.origin.z + t * ray.direction.z};
  return true;
}

// The vertices may start anywhere and run either way round, as each vertex of a only needs some
// near vertex in b. Two different faces without vertices coincide.
bool FacesCoincide(const C3DFace& a, const C3DFace& b) {
  if (&a == &b || a.m_vertices.size() != b.m_vertices.size()) return false;
  for (const Point3D& v : a.m_vertices) {
    bool matched = false;
    for (const Point3D& w : b.m_vertices)
      if (NearlyEqual(v.x, w.x, kCoincidentVertex) && NearlyEqual(v.y, w.y, kCoincidentVertex) &&
          NearlyEqual(v.z, w.z, kCoincidentVertex)) {
        matched = true;
        break;
      }
    if (!matched) return false;
  }
  return true;
}

// Faces and holes

void C3DFace::ComputePlane() {
  if (m_vertices.size() < 3) {
    m_id = -1;
    return;
  }
  Plane3D plane{};
  bool spanned = false;
  // The third point moves on until it is not in line with the first two: for (0,0,0), (1,0,0),
  // (2,0,0), (2,1,0) the third vertex fails and the fourth gives the plane. If none does, the face
  // is disabled.
  for (size_t i = 2; i < m_vertices.size() && !spanned; ++i)
    spanned = PlaneFromThreePoints(m_vertices[0], m_vertices[1], m_vertices[i], plane) == 0;
  if (!spanned) {
    m_id = -1;
    return;
  }
  // A tiny normal is scaled up before it is made a unit one, so that the normalisation does not refuse it.
  if (plane.a + plane.b + plane.c < 0.001) {
    plane.a *= 10000;
    plane.b *= 10000;
    plane.c *= 10000;
    plane.d *= 10000;
  }
  plane.Normalize();
  m_plane[0] = plane.a;
  m_plane[1] = plane.b;
  m_plane[2] = plane.c;
  m_plane[3] = plane.d;
}

void C3DFace::Project(bool normalise) {
  // Drops the axis along which the normal is longest, so the projection keeps the most area and
  // does not collapse to a line. A normal of (0.5, 0.3, 0.8) drops z; when the components tie, x
  // is dropped. Needs the plane from ComputePlane.
  const double a = std::fabs(m_plane[0]), b = std::fabs(m_plane[1]), c = std::fabs(m_plane[2]);
  BYTE axis = 0;
  if (PrepAbove(b, a)) {
    axis = 1;
    if (PrepAbove(c, b)) axis = 2;
  }
  if (PrepAbove(c, a)) axis = PrepAbove(b, c) ? 1 : 2;
  m_dropAxis = axis;
  PrepProject(axis, m_vertices, m_projected, normalise);
}

// Uses the face's axis rather than one of its own, so that the hole and the face share one 2D
// frame; the face must therefore be projected first.
void C3DFaceHole::Project(const C3DFace& face) { PrepProject(face.m_dropAxis, m_vertices, m_projected, true); }

// The passes

void C3DScene::TranslateToEye() {
  // The eye itself keeps its world position, so a second call would subtract it again.
  const Point3D e = m_eye;
  auto move = [&e](Point3D& p) { p = Point3D{p.x - e.x, p.y - e.y, p.z - e.z}; };
  PrepForEachFace(m_storeys, [&](C3DFace& face) {
    for (Point3D& v : face.m_vertices) move(v);
    for (auto& hole : face.m_holes)
      for (Point3D& v : hole->m_vertices) move(v);
    if (face.m_texture) move(face.m_textureOrigin);
  });
  for (auto& light : m_lights) move(light->m_position);
}

void C3DScene::ComputeBounds() {
  // Starts inside out, so that the first vertices replace both ends. The boxes are relative to the
  // eye, as LineHitsBox needs them.
  m_min = Point3D{SCENE_FAR_BOUND, SCENE_FAR_BOUND, SCENE_FAR_BOUND};
  m_max = Point3D{-SCENE_FAR_BOUND, -SCENE_FAR_BOUND, -SCENE_FAR_BOUND};
  for (auto& storey : m_storeys) {
    storey->m_min = m_min;
    storey->m_max = m_max;
    for (auto& group : storey->m_groups) {
      group->m_min = m_min;
      group->m_max = m_max;
      for (auto& face : group->m_faces)
        for (const Point3D& v : face->m_vertices) {
          PrepWiden(group->m_min, group->m_max, v);
          PrepWiden(storey->m_min, storey->m_max, v);
        }
      if (group->m_faces.empty()) continue;
      PrepWiden(m_min, m_max, group->m_min);
      PrepWiden(m_min, m_max, group->m_max);
    }
  }
}

void C3DScene::ComputePlanes() {
  PrepForEachFace(m_storeys, [&](C3DFace& face) {
    face.ComputePlane();
    // The values run parallel to m_lights, and each is the negated signed distance of the light
    // from the plane: a light 5 units out on the normal's side gives -5. A disabled face is left
    // with an empty list, and a light added later has no value until this pass runs again.
    face.m_lightValues.clear();
    if (face.IsDisabled()) return;
    for (const auto& light : m_lights) {
      const Point3D& l = light->m_position;
      face.m_lightValues.push_back(
          -(face.m_plane[0] * l.x + face.m_plane[1] * l.y + face.m_plane[2] * l.z + face.m_plane[3]));
    }
  });
}

void C3DScene::ProjectFaces() {
  PrepForEachFace(m_storeys, [&](C3DFace& face) {
    if (face.IsDisabled()) return;
    // In mode 2 only faces that are not plain rectangles are projected, and without normalising,
    // so their 2D points stay in vertex order. A rectangle with holes is included because its
    // holes need its drop axis.
    if (m_mode != 2)
      face.Project(true);
    else if (!face.m_rectangular || !face.m_holes.empty())
      face.Project(false);
  });
}

void C3DScene::ProjectHoles() {
  PrepForEachFace(m_storeys, [&](C3DFace& face) {
    if (face.IsDisabled()) return;
    for (auto& hole : face.m_holes) hole->Project(face);
  });
}

void C3DScene::ComputeBounds2D() {
  PrepForEachFace(m_storeys, [&](C3DFace& face) {
    if (face.IsDisabled()) return;
    PrepBounds2D(face.m_projected, face.m_minU, face.m_maxU, face.m_minV, face.m_maxV);
    for (auto& hole : face.m_holes) PrepBounds2D(hole->m_projected, hole->m_minU, hole->m_maxU, hole->m_minV, hole->m_maxV);
  });
}

void C3DScene::OrientNormals() {
  PrepForEachFace(m_storeys, [&](C3DFace& face) {
    if (face.IsDisabled()) return;
    const Point3D n = PrepNormal(face);
    // The eye is the origin, so a positive product means that the normal points away from it. With
    // n = (0, 1, 0) and a vertex at (0, 5, 0) the product is 5 and the eye normal becomes (0, -1,
    // 0). m_plane keeps its own direction, so the two can be opposite.
    const bool away = !face.m_vertices.empty() && PrepDot(face.m_vertices[0], n) > 1e-7;
    face.m_eyeNormal = away ? Point3D{-n.x, -n.y, -n.z} : n;
  });
}

void C3DScene::BuildFrontLists() {
  PrepForEachGroup(m_storeys, [&](C3DObjectGroup& group) {
    group.m_frontFaces.clear();
    for (const auto& face : group.m_faces)
      if (!group.m_closed || (!face->IsDisabled() && IsFrontFace(group, *face))) group.m_frontFaces.push_back(face.get());
    group.m_shadowFaces.clear();
    // Approximate shadows look only at the faces turned to the eye; otherwise the group's whole
    // set can cast a shadow. Both lists hold plain pointers to faces owned by the group and go
    // stale if faces are removed.
    if (m_approximateShadows) {
      group.m_shadowFaces = group.m_frontFaces;
    } else {
      for (const auto& face : group.m_faces) group.m_shadowFaces.push_back(face.get());
    }
  });
  for (auto& light : m_lights) {
    light->m_occluder = nullptr;
    light->m_occluderGroup = nullptr;
  }
}

void C3DScene::RemoveDuplicateFaces() {
  std::vector<C3DObjectGroup*> small;
  PrepForEachGroup(m_storeys, [&](C3DObjectGroup& group) {
    if (!group.m_faces.empty() && group.m_faces.size() <= kLargestDuplicateGroup) small.push_back(&group);
  });
  // A face coincides only with faces that have a vertex equal to its first one: every face is found through its
  // vertices, so that a face is compared with its neighbours alone. Faces without vertices are all alike.
  struct Entry {
    C3DObjectGroup* group;
    C3DFace* face;
  };
  std::vector<Entry> entries;
  std::vector<size_t> bare;
  // Built in two rounds: the index is first fitted to the first vertices, which are the points
  // searched for later, and then filled with the vertices of each face under its position in
  // entries.
  CNearPointIndex index(kCoincidentVertex);
  for (C3DObjectGroup* group : small)
    for (const auto& face : group->m_faces)
      if (!face->m_vertices.empty()) index.Fit(face->m_vertices.front());
  for (C3DObjectGroup* group : small)
    for (const auto& face : group->m_faces) {
      entries.push_back({group, face.get()});
      if (face->m_vertices.empty()) bare.push_back(entries.size() - 1);
      for (const Point3D& v : face->m_vertices) index.Add(v, entries.size() - 1);
    }
  // The faces are taken in the order they always were: a face another one disabled is not taken, and whether it
  // is depends on that order.
  for (C3DObjectGroup* group : small)
    for (const auto& face : group->m_faces) {
      if (face->IsDisabled()) continue;
      auto compare = [&](size_t entry) {
        C3DObjectGroup* other = entries[entry].group;
        C3DFace& otherFace = *entries[entry].face;
        if (otherFace.IsDisabled()) return false;
        if (other == group || !FacesCoincide(*face, otherFace)) return true;
        // A face shared by two closed solids is hidden inside them, so both copies go. Where one
        // group is open, only the closed one loses its copy and the open one's face remains to be
        // seen.
        if (group->m_closed) face->m_id = -1;
        if (other->m_closed) otherFace.m_id = -1;
        return !otherFace.IsDisabled();
      };
      if (face->m_vertices.empty())
        for (size_t entry : bare) compare(entry);
      else
        index.Visit(face->m_vertices.front(), compare);
    }
}

void C3DScene::SetupTextureAxes() {
  PrepForEachFace(m_storeys, [&](C3DFace& face) {
    if (face.IsDisabled() || !face.m_texture) return;
    Point3D& u = face.m_textureU;
    const double length = u.Length();
    if (length > 0) u = Point3D{u.x / length, u.y / length, u.z / length};
    // V is U turned a quarter about the face's normal, so a U in the plane gives a V in the plane
    // at right angles to it. The normal is lengthened to 1000 only to keep the two axis points
    // well apart.
    const Segment3D axis{{0, 0, 0}, {1000 * face.m_plane[0], 1000 * face.m_plane[1], 1000 * face.m_plane[2]}};
    RotatePoint3D(ROTATE_ABOUT_AXIS, axis, 90.0, u, face.m_textureV);
  });
}

// Run it once, after the last face and light have been added: a repeat would shift the geometry by
// the eye again, and a face added afterwards has no plane, projection or place in the front lists.
void C3DScene::Prepare() {
  TranslateToEye();
  ComputeBounds();
  ComputePlanes();
  ProjectFaces();
  ProjectHoles();
  ComputeBounds2D();
  OrientNormals();
  BuildFrontLists();
  // Has to follow BuildFrontLists: the crossing count there skips disabled faces, so a solid that
  // had already lost a shared face would give the wrong parity. The front lists can therefore hold
  // faces that this pass disables.
  RemoveDuplicateFaces();
  SetupTextureAxes();
}

// Point and face tests

bool C3DScene::PointInHoles(const Point2D& p, const C3DFace& face) const {
  for (const auto& hole : face.m_holes) {
    // The box is a cheap first test, and for a rectangular hole it is also the final one, edges
    // included.
    if (p.x < hole->m_minU || p.x > hole->m_maxU || p.y < hole->m_minV || p.y > hole->m_maxV) continue;
    if (hole->m_rectangular ||
        PointInPolygon(p, hole->m_projected.data(), static_cast<int32_t>(hole->m_projected.size())))
      return true;
  }
  return false;
}

// The point must have been projected with this face's own drop axis. A point inside a hole is not
// on the face, which is how rays pass through openings.
bool C3DScene::PointOnFace(const Point2D& p, const C3DFace& face) const {
  if (PointInHoles(p, face)) return false;
  if (p.x < face.m_minU || p.x > face.m_maxU || p.y < face.m_minV || p.y > face.m_maxV) return false;
  if (face.m_rectangular) return true;
  return PointInPolygon(p, face.m_projected.data(), static_cast<int32_t>(face.m_projected.size()));
}

bool C3DScene::IsFrontFace(const C3DObjectGroup& group, const C3DFace& face) const {
  bool ahead = false;
  for (const Point3D& v : face.m_vertices) {
    const double length = v.Length();
    // One vertex less than 90 degrees off the view direction is enough to keep the face. A vertex
    // at the eye itself has no direction and is passed over.
    if (length > 0 && PrepDot(v, m_viewDirection) / length > 1e-7) {
      ahead = true;
      break;
    }
  }
  if (!ahead) return false;

  // A probe point inside the face: the first midpoint of two vertices that lies on it.
  bool probed = false;
  Point3D probe{0, 0, 0};
  const size_t n = face.m_vertices.size();
  for (size_t i = 0; i < n && !probed; ++i)
    for (size_t j = i + 1; j < n && !probed; ++j) {
      const Point3D& a = face.m_vertices[i];
      const Point3D& b = face.m_vertices[j];
      const Point3D mid{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
      Point2D p{0, 0};
      ProjectPoint(face.m_dropAxis, mid, p);
      if (PointOnFace(p, face)) {
        probe = mid;
        probed = true;
      }
    }
  // No midpoint lay on the face, for example because a hole covers them; it is kept as a front
  // face rather than lost from the picture.
  if (!probed) return true;

  // Inside a closed solid a ray crosses its boundary an odd number of times; the side of the face behind which the
  // solid lies is the one whose ray crosses it oddly.
  const Point3D& normal = face.m_eyeNormal;
  const Ray3D inward{probe, Point3D{-normal.x, -normal.y, -normal.z}};
  const Ray3D outward{probe, normal};
  const bool inwardOdd = PrepCrossings(*this, group, face, inward) % 2 == 1;
  const bool outwardOdd = PrepCrossings(*this, group, face, outward) % 2 == 1;
  // Equal parities do not tell on which side the solid lies, as when the group is not really
  // closed, so the face is kept.
  if (inwardOdd == outwardOdd) return true;
  // The eye normal points to the eye, so an odd inward count means that the solid lies behind the
  // face as seen from the eye, which makes it a front face unless the eye is in its plane. On a
  // cube's near face the inward ray crosses one other face, the far one, and the outward ray none.
  if (inwardOdd) return -PrepDot(normal, probe) > 1e-7;
  return PrepDot(normal, probe) > 1e-7;
}
