// The preparation of a render scene for drawing: planes, 2D projections, bounds, eye-side normals, front faces,
// shared faces and texture axes, and the point, ray and box tests the renderers make against them.
#include <cmath>
#include <cstddef>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Geometry3D.h"
#include "foundation/PolygonOps.h"
#include "model/3DScene.h"

namespace {

// Object groups of more faces than this are left out of the search for shared faces, which compares every face of
// every small group with every face of every other: walls and columns, not whole storeys.
constexpr size_t kLargestDuplicateGroup = 30;
// Vertices this close on every co-ordinate are one.
constexpr double kCoincidentVertex = 0.0001;

bool PrepAbove(double value, double reference) { return value > reference + (std::fabs(reference) + 1.0) * 1e-7; }
bool PrepBelow(double value, double reference) { return value < reference - (std::fabs(reference) + 1.0) * 1e-7; }

// A value below the minimum by less than the margin is ignored, so a bound may lie that little bit
// inside the outermost point: 4.9999999 leaves a minimum of 5 as it is.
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

// With no points the bounds stay inverted (minimum 1.7e200, maximum -1.7e200), and the bounds
// checks in PointInHoles and PointOnFace then reject ordinary points.
void PrepBounds2D(const std::vector<Point2D>& points, double& minU, double& maxU, double& minV, double& maxV) {
  minU = minV = SCENE_FAR_BOUND;
  maxU = maxV = -SCENE_FAR_BOUND;
  for (const Point2D& p : points) {
    PrepKeepMin(minU, p.x);
    PrepKeepMax(maxU, p.x);
    PrepKeepMin(minV, p.y);
    PrepKeepMax(maxV, p.y);
  }
}

// Normalising may reorder the points, so out[i] belongs to vertices[i] only without it. With an
// axis still at 3, ProjectPoint writes nothing and the points all stay at (0, 0).
void PrepProject(BYTE axis, const std::vector<Point3D>& vertices, std::vector<Point2D>& out, bool normalise) {
  out.assign(vertices.size(), Point2D{0, 0});
  for (size_t i = 0; i < vertices.size(); ++i) ProjectPoint(axis, vertices[i], out[i]);
  if (normalise && !out.empty()) NormalizePolygon(NORMALIZE_COUNTERCLOCKWISE, out.data(), static_cast<int32_t>(out.size()));
}

double PrepDot(const Point3D& a, const Point3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Point3D PrepNormal(const C3DFace& face) { return Point3D{face.m_plane[0], face.m_plane[1], face.m_plane[2]}; }

template <typename Visit>
void PrepForEachGroup(const std::vector<std::unique_ptr<C3DStoreyGroup>>& storeys, Visit visit) {
  for (const auto& storey : storeys)
    for (const auto& group : storey->m_groups) visit(*group);
}

// Disabled faces are visited too, so a visitor that needs a valid plane must check for them
// itself. A return in the visitor skips just that one face.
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
    // The ray starts on the plane of the tested face, where rounding could put t on either side of
    // 0, so that face is left out of the count.
    if (other.get() == &face || other->IsDisabled()) continue;
    Point3D crossing{};
    if (!RayHitsPlane(ray, other->m_plane, crossing)) continue;
    Point2D p{0, 0};
    ProjectPoint(other->m_dropAxis, crossing, p);
    // PointOnFace refuses points in holes, so a ray that leaves through an opening does not count
    // as crossing the face.
    if (scene.PointOnFace(p, *other)) ++count;
  }
  return count;
}

}  // namespace

// Free tests

void ProjectPoint(BYTE dropAxis, const Point3D& point, Point2D& out) {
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

bool LineHitsBox(const Point3D& d, const Point3D& lo, const Point3D& hi) {
  // Directions this close to a box plane are taken as parallel to it.
  constexpr double kParallel = 1e-5;
  if (std::fabs(d.x) < kParallel) {
    // The line keeps x at 0 here, so it can only meet a box whose x range contains 0.
    if (hi.x < 0 || lo.x > 0) return false;
  } else {
    // The sign of t is not checked, which is what makes the test work both ways. For direction (1,
    // 0, 0) and the box (2, -1, -1) to (3, 1, 1), x = 2 gives t = 2 and y = z = 0, a hit.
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
  if (std::fabs(d.z) < kParallel) return false;
  const double t = lo.z / d.z;
  const double x = t * d.x, y = t * d.y;
  return x > lo.x && x < hi.x && y > lo.y && y < hi.y;
}

bool RayHitsPlane(const Ray3D& ray, const double plane[4], Point3D& out) {
  const Point3D n{plane[0], plane[1], plane[2]};
  const double along = PrepDot(n, ray.direction);
  // Rejecting nearly parallel rays first keeps the division below from blowing up. On either false
  // return the output point is left untouched.
  if (std::fabs(along) <= 1e-7) return false;
  // For the plane z = 2, stored as (0, 0, 1, -2), and a ray from the origin along (0, 0, 4), t = 2
  // / 4 = 0.5 and the crossing is (0, 0, 2). The direction need not be a unit vector.
  const double t = -(PrepDot(n, ray.origin) + plane[3]) / along;
  if (t < 0) return false;
  out = Point3D{ray.origin.x + t * ray.direction.x, ray.origin.y + t * ray.direction.y,
                ray.origin.z + t * ray.direction.z};
  return true;
}

bool FacesCoincide(const C3DFace& a, const C3DFace& b) {
  if (&a == &b || a.m_vertices.size() != b.m_vertices.size()) return false;
  // Vertices are matched regardless of their order, so two faces that run round the same outline
  // in opposite directions, or start at different corners, still coincide.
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
    // Overwriting the number with -1 is what disables the face; the later passes test it through
    // IsDisabled.
    m_id = -1;
    return;
  }
  Plane3D plane{};
  bool spanned = false;
  // Leading vertices may lie on one line: with (0,0,0), (1,0,0), (2,0,0), (2,1,0) the third fails
  // and the fourth spans the plane. The direction of the normal follows from the triple used, so
  // it says nothing about which side is outside.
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
    // The fourth term is scaled with the normal; otherwise the equation would describe a shifted
    // plane.
    plane.d *= 10000;
  }
  plane.Normalize();
  m_plane[0] = plane.a;
  m_plane[1] = plane.b;
  m_plane[2] = plane.c;
  m_plane[3] = plane.d;
}

void C3DFace::Project(bool normalise) {
  // Dropping the largest normal component keeps the outline from collapsing to a line. The normal
  // (0.6, 0.8, 0) drops y; equal x, y and z parts drop x, and a tie of y and z above x drops z.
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

// The hole must share its face's 2D frame, so the face has to be projected first to set its drop
// axis.
void C3DFaceHole::Project(const C3DFace& face) { PrepProject(face.m_dropAxis, m_vertices, m_projected, true); }

// The passes

void C3DScene::TranslateToEye() {
  // The eye position itself keeps its world value, so a second call would shift everything once
  // more.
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
      // An empty group may still hold the far-bound start values, and its minimum of 1.7e200 would
      // then become the scene's maximum.
      if (group->m_faces.empty()) continue;
      PrepWiden(m_min, m_max, group->m_min);
      PrepWiden(m_min, m_max, group->m_max);
    }
  }
}

void C3DScene::ComputePlanes() {
  PrepForEachFace(m_storeys, [&](C3DFace& face) {
    face.ComputePlane();
    face.m_lightValues.clear();
    if (face.IsDisabled()) return;
    for (const auto& light : m_lights) {
      const Point3D& l = light->m_position;
      // Values follow the order of the light list, so index i belongs to light i. They are
      // negative for a light on the side the normal points to: the plane z = 0 with normal (0, 0,
      // 1) and a light at z = 5 gives -5.
      face.m_lightValues.push_back(
          -(face.m_plane[0] * l.x + face.m_plane[1] * l.y + face.m_plane[2] * l.z + face.m_plane[3]));
    }
  });
}

void C3DScene::ProjectFaces() {
  PrepForEachFace(m_storeys, [&](C3DFace& face) {
    if (face.IsDisabled()) return;
    // Mode 2 keeps the projected points in vertex order. A plain rectangle without holes is
    // skipped there and keeps the drop axis it had, 3 if it was never projected.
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
    // With the eye at the origin, a vertex is also the vector from the eye to the face. For a face
    // at y = 5 with normal (0, 1, 0) the product is 5, so the eye normal becomes (0, -1, 0). The
    // plane keeps its own sign, on which the light values depend.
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
    if (m_approximateShadows) {
      group.m_shadowFaces = group.m_frontFaces;
    } else {
      // Disabled faces go into this list as well, as they do into the front list of an open group,
      // so whoever walks the lists must check for them.
      for (const auto& face : group.m_faces) group.m_shadowFaces.push_back(face.get());
    }
  });
  for (auto& light : m_lights) {
    light->m_occluder = nullptr;
    light->m_occluderGroup = nullptr;
  }
}

// This has to follow BuildFrontLists: PrepCrossings skips disabled faces, so disabling a shared
// face earlier would open its solid and upset the odd and even counts. The lists already built
// still point to the faces disabled here.
void C3DScene::RemoveDuplicateFaces() {
  std::vector<C3DObjectGroup*> small;
  PrepForEachGroup(m_storeys, [&](C3DObjectGroup& group) {
    if (!group.m_faces.empty() && group.m_faces.size() <= kLargestDuplicateGroup) small.push_back(&group);
  });
  for (C3DObjectGroup* group : small)
    for (const auto& face : group->m_faces) {
      if (face->IsDisabled()) continue;
      for (C3DObjectGroup* other : small) {
        if (other == group) continue;
        for (const auto& otherFace : other->m_faces) {
          if (otherFace->IsDisabled() || !FacesCoincide(*face, *otherFace)) continue;
          // Only the copy in a closed group is disabled; a face of an open group stays even where
          // a solid touches it. The search goes on after a match, so a third coinciding copy is
          // caught too.
          if (group->m_closed) face->m_id = -1;
          if (other->m_closed) otherFace->m_id = -1;
        }
      }
    }
}

void C3DScene::SetupTextureAxes() {
  PrepForEachFace(m_storeys, [&](C3DFace& face) {
    if (face.IsDisabled() || !face.m_texture) return;
    Point3D& u = face.m_textureU;
    const double length = u.Length();
    // An axis of zero length is left alone to avoid dividing by zero.
    if (length > 0) u = Point3D{u.x / length, u.y / length, u.z / length};
    const Segment3D axis{{0, 0, 0}, {1000 * face.m_plane[0], 1000 * face.m_plane[1], 1000 * face.m_plane[2]}};
    // A quarter turn about the plane's normal keeps a u axis that lies in the plane within it, at
    // right angles to the old one. The plane's own normal is used, not the eye normal, so the
    // texture does not flip with the eye's position.
    RotatePoint3D(ROTATE_ABOUT_AXIS, axis, 90.0, u, face.m_textureV);
  });
}

void C3DScene::Prepare() {
  // Moving to the eye's frame comes first because the planes, light values and eye-side normals
  // are all computed from the moved co-ordinates.
  TranslateToEye();
  ComputeBounds();
  ComputePlanes();
  ProjectFaces();
  ProjectHoles();
  ComputeBounds2D();
  OrientNormals();
  BuildFrontLists();
  RemoveDuplicateFaces();
  SetupTextureAxes();
}

// Point and face tests

bool C3DScene::PointInHoles(const Point2D& p, const C3DFace& face) const {
  for (const auto& hole : face.m_holes) {
    // The bounds are inclusive, so a point on the rim of a rectangular hole counts as in the hole
    // and therefore not on the face.
    if (p.x < hole->m_minU || p.x > hole->m_maxU || p.y < hole->m_minV || p.y > hole->m_maxV) continue;
    if (hole->m_rectangular ||
        PointInPolygon(p, hole->m_projected.data(), static_cast<int32_t>(hole->m_projected.size())))
      return true;
  }
  return false;
}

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
    // One vertex less than a right angle from the view direction is enough. Looking along (0, 1,
    // 0), the vertex (3, 4, 0) gives 0.8 and passes, while (3, -1, 0) is negative. A vertex at the
    // eye itself has no direction and is passed over.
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
  // Several pairs may be needed, since in a concave face or one with holes a midpoint can fall
  // outside the outline or in an opening.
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
  // A face that offers no probe point cannot be judged and is kept as a front face.
  if (!probed) return true;

  // Inside a closed solid a ray crosses its boundary an odd number of times; the side of the face behind which the
  // solid lies is the one whose ray crosses it oddly.
  const Point3D& normal = face.m_eyeNormal;
  const Ray3D inward{probe, Point3D{-normal.x, -normal.y, -normal.z}};
  const Ray3D outward{probe, normal};
  // The face itself is not counted. For a cube seen along y with faces at y = 5 and y = 6, the
  // near face's inward ray crosses one other face and its outward ray none; for the far face it is
  // the other way round.
  const bool inwardOdd = PrepCrossings(*this, group, face, inward) % 2 == 1;
  const bool outwardOdd = PrepCrossings(*this, group, face, outward) % 2 == 1;
  // Equal parity means the group does not behave as a closed solid here, so the face is kept.
  if (inwardOdd == outwardOdd) return true;
  // Solid behind the face: the near cube face has normal (0, -1, 0) and probe (0, 5, 0), which
  // gives 5 and makes it a front face. The far one reaches the last line with -6 and is not. A
  // face seen edge-on fails as well.
  if (inwardOdd) return -PrepDot(normal, probe) > 1e-7;
  return PrepDot(normal, probe) > 1e-7;
}
