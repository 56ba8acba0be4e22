// The 4x4 affine transform of 3D points (row vectors, translation in the fourth row), built by appending steps.
#include "foundation/TransformMatrix.h"

#include <cmath>

#include "foundation/Geometry3D.h"

namespace {

Matrix4 Identity() {
  Matrix4 r{};
  r.SetIdentity();
  return r;
}

// The elementary rotations, each the identity but for four elements.
Matrix4 RotationX(double c, double s) {
  // With row vectors a positive angle turns +y towards +z: at c = 0, s = 1 the point (0, 1, 0)
  // becomes (0, 0, 1).
  Matrix4 r = Identity();
  r.m[1][1] = c;
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}

Matrix4 RotationY(double c, double s) {
  // The sine signs are the reverse of the other two rotations, so that a positive angle turns +z
  // towards +x.
  Matrix4 r = Identity();
  r.m[0][0] = c;
  r.m[0][2] = -s;
  r.m[2][0] = s;
  r.m[2][2] = c;
  return r;
}

Matrix4 RotationZ(double c, double s) {
  Matrix4 r = Identity();
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

// Appends the turn by the angle about the directed axis p1 -> p2: the axis is brought onto +z, turned about
// z, and brought back. Returns false, appending nothing, when the points coincide.
bool AppendAxisRotation(Matrix4& m, double radians, const Point3D& p1, const Point3D& p2) {
  const double vx = p2.x - p1.x;
  const double vy = p2.y - p1.y;
  const double vz = p2.z - p1.z;
  const double len = std::sqrt(vx * vx + vy * vy + vz * vz);
  if (len <= GEOM_EPS) return false;
  const double ux = vx / len;
  const double uy = vy / len;
  const double uz = vz / len;
  // The length of the unit axis's shadow on the yz plane; near zero the axis is parallel to x, and
  // the divisions by d below would fail.
  const double d = std::sqrt(uy * uy + uz * uz);
  const Point3D from = p1;
  m.Translate(-from.x, -from.y, -from.z);
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  if (d > GEOM_EPS) {
    // Turns the axis about x into the xz plane, giving (ux, 0, d). For (0, 0.6, 0.8), d is 1, y
    // becomes 0.6 * 0.8 - 0.8 * 0.6 = 0 and z becomes 0.36 + 0.64 = 1.
    m.Multiply(RotationX(uz / d, uy / d));
    Matrix4 ry = Identity();
    ry.m[0][0] = d;
    ry.m[0][2] = ux;
    ry.m[2][0] = -ux;
    ry.m[2][2] = d;
    m.Multiply(ry);
    m.Multiply(RotationZ(c, s));
    // Swapping the signs of the two off-diagonal elements transposes the rotation, which is its
    // inverse. The undoing steps must follow in reverse order: this one first, then the x turn
    // with its sine negated.
    ry.m[0][2] = -ux;
    ry.m[2][0] = ux;
    m.Multiply(ry);
    m.Multiply(RotationX(uz / d, -uy / d));
  } else {
    // Parallel to x: the turn is about +x whichever way the axis points.
    m.Multiply(RotationX(c, s));
  }
  m.Translate(from.x, from.y, from.z);
  return true;
}

// The 3x3 minor of m without row r and column c.
double Minor(const Matrix4& a, int r, int c) {
  double s[3][3];
  for (int i = 0, si = 0; i < 4; ++i) {
    if (i == r) continue;
    for (int j = 0, sj = 0; j < 4; ++j) {
      if (j == c) continue;
      s[si][sj++] = a.m[i][j];
    }
    // Reached for kept rows only, so si stays within 0 to 2 while i runs to 3.
    ++si;
  }
  return s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) - s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
         s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
}

}  // namespace

// Building

void Matrix4::SetIdentity() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0 : 0.0;
}

int SetIdentityMatrix4(Matrix4& matrix) {
  matrix.SetIdentity();
  return 0;
}

// A factor not above GEOM_EPS counts as 1, so zero or negative factors leave their axis alone;
// mirroring has its own methods.
void Matrix4::Scale(double sx, double sy, double sz) {
  Matrix4 s = Identity();
  s.m[0][0] = sx > GEOM_EPS ? sx : 1.0;
  s.m[1][1] = sy > GEOM_EPS ? sy : 1.0;
  s.m[2][2] = sz > GEOM_EPS ? sz : 1.0;
  Multiply(s);
}

void ScaleMatrixAbout(const Point3D& centre, Matrix4& matrix, double sx, double sy, double sz) {
  sx = sx > GEOM_EPS ? sx : 1.0;
  sy = sy > GEOM_EPS ? sy : 1.0;
  sz = sz > GEOM_EPS ? sz : 1.0;
  Matrix4 s = Identity();
  s.m[0][0] = sx;
  s.m[1][1] = sy;
  s.m[2][2] = sz;
  // This translation keeps the centre fixed without separate moves there and back: with sx = 2 and
  // centre.x = 3, x = 5 gives 10 - 3 = 7, twice as far from the centre.
  s.m[3][0] = (1.0 - sx) * centre.x;
  s.m[3][1] = (1.0 - sy) * centre.y;
  s.m[3][2] = (1.0 - sz) * centre.z;
  matrix.Multiply(s);
}

void ScalePointAbout(const Point2D& centre, const Point2D& point, double sx, double sy, Point2D& out) {
  // Unlike ScaleMatrixAbout, the factors are replaced only when neither exceeds GEOM_EPS, and then
  // both together.
  if (sx <= GEOM_EPS && sy <= GEOM_EPS) sx = sy = 1.0;
  out.x = (1.0 - sx) * centre.x + sx * point.x;
  out.y = (1.0 - sy) * centre.y + sy * point.y;
}

void Matrix4::Translate(double dx, double dy, double dz) {
  Matrix4 t = Identity();
  t.m[3][0] = dx;
  t.m[3][1] = dy;
  t.m[3][2] = dz;
  Multiply(t);
}

void Matrix4::RotateZ(double degrees) {
  const double a = degrees * DEG_TO_RAD;
  Multiply(RotationZ(std::cos(a), std::sin(a)));
}

void Matrix4::RotateY(double degrees) { RotateYRad(degrees * DEG_TO_RAD); }

void Matrix4::RotateYRad(double radians) { Multiply(RotationY(std::cos(radians), std::sin(radians))); }

void Matrix4::RotateAxis(double degrees, const Segment3D& axis) { RotateAxisRad(degrees * DEG_TO_RAD, axis); }

// Coincident axis points leave the matrix unchanged without notice; BuildRotationMatrix reports
// that case as a status.
void Matrix4::RotateAxisRad(double radians, const Segment3D& axis) {
  AppendAxisRotation(*this, radians, axis.p1, axis.p2);
}

void Matrix4::MirrorX() { MirrorMatrix4(0, *this); }

void Matrix4::MirrorY() { MirrorMatrix4(1, *this); }

void MirrorMatrix4(int axisCode, Matrix4& matrix) {
  Matrix4 r = Identity();
  // Codes other than 1 and 2 select x.
  const int axis = axisCode == 1 ? 1 : axisCode == 2 ? 2 : 0;
  r.m[axis][axis] = -1.0;
  matrix.Multiply(r);
}

// The move takes effect before the steps already in the matrix. Over a scale by 2, a
// pre-translation of 3 takes x = 1 to (1 + 3) * 2 = 8, where Translate would give 1 * 2 + 3 = 5.
void Matrix4::PreTranslate(double dx, double dy, double dz) {
  Matrix4 t = Identity();
  t.m[3][0] = dx;
  t.m[3][1] = dy;
  t.m[3][2] = dz;
  PreMultiplyMatrix4(t, *this);
}

void PreMultiplyMatrix4(const Matrix4& a, Matrix4& b) { MultiplyMatrix4(a, b, b); }

// The counterpart of MirrorMatrix4 that mirrors before the matrix's existing steps instead of
// after them.
void MirrorMatrixAxis(int axisCode, Matrix4& matrix) {
  Matrix4 r = Identity();
  const int axis = axisCode == 1 ? 1 : axisCode == 2 ? 2 : 0;
  r.m[axis][axis] = -1.0;
  PreMultiplyMatrix4(r, matrix);
}

void Matrix4::Multiply(const Matrix4& other) { MultiplyMatrix4(*this, other, *this); }

void AppendMatrix4(const Matrix4& a, Matrix4& b) { MultiplyMatrix4(b, a, b); }

void MultiplyMatrix4(const Matrix4& a, const Matrix4& b, Matrix4& out) {
  // The product is gathered in a local because callers such as Multiply and PreMultiplyMatrix4
  // pass an operand as out. A point meets a first, then b.
  Matrix4 r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  out = r;
}

// Points

void Matrix4::TransformPoint(const Point3D& point, Point3D& out) const {
  // The copy lets out be the same object as point, which TransformPointInPlace relies on.
  const Point3D p = point;
  out.x = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
  out.y = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
  out.z = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2];
}

void Matrix4::TransformPointInPlace(Point3D& point) const { TransformPoint(point, point); }

// Leaves out the fourth row, since a direction has no position to translate.
Point3D TransformDirection(const Point3D& d, const Matrix4& m) {
  return Point3D{d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0], d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
                 d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

Point3D& TransformPoint3D(const Matrix4& matrix, const Point3D& point, Point3D& out) {
  matrix.TransformPoint(point, out);
  return out;
}

void ProjectPerspective(const Point3D& point, const Point3D& eye, const Matrix4& view, Point3D& out) {
  const Point3D rel{point.x - eye.x, point.y - eye.y, point.z - eye.z};
  Point3D q{};
  view.TransformPoint(rel, q);
  // x and y are divided by the depth while z keeps it: (2, 4, 2) in view space becomes (1, 2, 2).
  out.Set(q.x / q.z, q.y / q.z, q.z);
}

// Inverse

double Matrix4::Determinant() const {
  double det = 0;
  for (int c = 0; c < 4; ++c) {
    const double cofactor = (c % 2 == 0 ? 1.0 : -1.0) * Minor(*this, 0, c);
    det += m[0][c] * cofactor;
  }
  return det;
}

void Matrix4::Adjugate(Matrix4& out) const {
  Matrix4 r{};
  // Writing to [j][i] transposes the cofactors, so that the matrix times this result is the
  // determinant times the identity.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[j][i] = ((i + j) % 2 == 0 ? 1.0 : -1.0) * Minor(*this, i, j);
  out = r;
}

int Matrix4::Invert(Matrix4& out) const {
  // Taken before out is written, because out may be this matrix. When the determinant is within
  // GEOM_EPS of zero, the return value is 1 and out holds the undivided adjugate.
  const double det = Determinant();
  Adjugate(out);
  if (std::fabs(det) <= GEOM_EPS) return 1;
  for (auto& row : out.m)
    for (double& v : row) v /= det;
  return 0;
}

// Plane frames

void PlaneFrameFromPoints(const Point3D points[3], Matrix4& world, Matrix4& plane) {
  const Point3D p0 = points[0];
  const Point3D u{points[1].x - p0.x, points[1].y - p0.y, points[1].z - p0.z};
  const Point3D v{points[2].x - p0.x, points[2].y - p0.y, points[2].z - p0.z};
  // The cross product u x v: exchanging the last two points reverses the normal, and with it both
  // frames.
  const double nx = u.y * v.z - u.z * v.y;
  const double ny = u.z * v.x - u.x * v.z;
  const double nz = u.x * v.y - u.y * v.x;
  SphericalCoords normal;
  CartesianToSpherical(Point3D{nx, ny, nz}, normal);
  const double phi = normal.azimuth * RAD_TO_DEG;
  const double theta = normal.polar * RAD_TO_DEG;

  world.SetIdentity();
  world.Translate(-p0.x, -p0.y, -p0.z);
  BuildRotationMatrix(ROTATE_ABOUT_Z, nullptr, -phi, world);
  BuildRotationMatrix(ROTATE_ABOUT_Y, nullptr, -theta, world);

  // The steps of world undone in reverse order with opposite signs, which makes plane its inverse;
  // a change to one must be matched in the other.
  plane.SetIdentity();
  BuildRotationMatrix(ROTATE_ABOUT_Y, nullptr, theta, plane);
  BuildRotationMatrix(ROTATE_ABOUT_Z, nullptr, phi, plane);
  plane.Translate(p0.x, p0.y, p0.z);
}

// Rotation builder

int BuildRotationMatrix(uint8_t type, const Segment3D* axis, double degrees, Matrix4& matrix) {
  const double a = degrees * DEG_TO_RAD;
  const double c = std::cos(a);
  const double s = std::sin(a);
  switch (type) {
    case ROTATE_ABOUT_Y:
      matrix.Multiply(RotationY(c, s));
      return 0;
    case ROTATE_ABOUT_Z:
      matrix.Multiply(RotationZ(c, s));
      return 0;
    case ROTATE_ABOUT_AXIS:
      // A null axis gives the same status as coincident points, and the matrix is left untouched
      // in both cases.
      if (axis == nullptr || !AppendAxisRotation(matrix, a, axis->p1, axis->p2)) return STATUS_ROTATION_AXIS_COINCIDENT;
      return 0;
    // Takes the x rotation and also every type code not listed above.
    default:
      matrix.Multiply(RotationX(c, s));
      return 0;
  }
}
