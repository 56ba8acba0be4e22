// The 4x4 affine transform of 3D points (row vectors, translation in the fourth row), built by appending steps.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

// A point (x, y, z) transforms as [x y z 1] x M; the fourth column is never used for points. Every building
// operation appends (M := M x S), so a step added later acts later on points. Angles are in degrees unless
// the name ends in "Rad"; degrees convert with the rounded DEG_TO_RAD.
struct Matrix4 {
  double m[4][4];

  void SetIdentity();
  // A factor not greater than GEOM_EPS (zero and negative factors included) is taken as 1.
  void Scale(double sx, double sy, double sz);
  void Translate(double dx, double dy, double dz);
  void RotateZ(double degrees);
  void RotateY(double degrees);
  void RotateYRad(double radians);
  // Turns counterclockwise about the directed axis p1 -> p2 (right-hand rule); appends nothing when the two
  // points are within GEOM_EPS of each other.
  void RotateAxis(double degrees, const Segment3D& axis);
  void RotateAxisRad(double radians, const Segment3D& axis);
  void MirrorX();
  void MirrorY();
  // Multiplies a translation in front (this := T x this): the move acts before every step already held.
  void PreTranslate(double dx, double dy, double dz);
  // this := this x other
  void Multiply(const Matrix4& other);

  void TransformPoint(const Point3D& point, Point3D& out) const;
  void TransformPointInPlace(Point3D& point) const;

  double Determinant() const;
  // The transposed cofactor matrix.
  void Adjugate(Matrix4& out) const;
  // 0 with out := the inverse; 1 when |determinant| <= GEOM_EPS, and out then holds the undivided adjugate.
  int Invert(Matrix4& out) const;
};

// Appends a scaling about the centre: a point goes through the old matrix first, then each co-ordinate becomes
// c + s (p - c). A factor not greater than GEOM_EPS is taken as 1, each on its own.
void ScaleMatrixAbout(const Point3D& centre, Matrix4& matrix, double sx, double sy, double sz);
// out = c + s (p - c) on each axis. Only when neither factor is greater than GEOM_EPS are both taken as 1 (out is
// then the point); a single factor of 0 puts that co-ordinate on the centre's, a negative one mirrors it there.
void ScalePointAbout(const Point2D& centre, const Point2D& point, double sx, double sy, Point2D& out);
// Returns 0 after setting the identity.
int SetIdentityMatrix4(Matrix4& matrix);
// Appends a mirror: axis code 1 negates y, 2 negates z, any other code negates x.
void MirrorMatrix4(int axisCode, Matrix4& matrix);
// b := b x a, so a acts after b.
void AppendMatrix4(const Matrix4& a, Matrix4& b);
// b := a x b, so a acts before b.
void PreMultiplyMatrix4(const Matrix4& a, Matrix4& b);
// Multiplies in front of the matrix the mirror that negates one axis (1 y, 2 z, any other code x), so the mirror
// acts before every step the matrix holds; MirrorMatrix4 appends it instead, and the two differ as soon as the
// matrix holds a translation.
void MirrorMatrixAxis(int axisCode, Matrix4& matrix);
// The direction turned by the matrix's 3x3 part; its translation does not move a direction.
Point3D TransformDirection(const Point3D& direction, const Matrix4& matrix);
// out := a x b (out may be a or b).
void MultiplyMatrix4(const Matrix4& a, const Matrix4& b, Matrix4& out);
Point3D& TransformPoint3D(const Matrix4& matrix, const Point3D& point, Point3D& out);
// q := [p - eye, 1] x view; out := (q.x / q.z, q.y / q.z, q.z). Callers only project points in front of the eye.
void ProjectPerspective(const Point3D& point, const Point3D& eye, const Matrix4& view, Point3D& out);
// From three points of a plane: world maps points[0] to the origin, the plane onto z = 0 and its normal
// (p1 - p0) x (p2 - p0) onto +z; plane maps back.
void PlaneFrameFromPoints(const Point3D points[3], Matrix4& world, Matrix4& plane);

// Rotation builder of the 3D code

// Result of BuildRotationMatrix for an axis whose two points coincide.
inline constexpr int STATUS_ROTATION_AXIS_COINCIDENT = 57;
inline constexpr uint8_t ROTATE_ABOUT_X = 0;
inline constexpr uint8_t ROTATE_ABOUT_Y = 1;
inline constexpr uint8_t ROTATE_ABOUT_Z = 2;
inline constexpr uint8_t ROTATE_ABOUT_AXIS = 3;

// Appends a rotation by the angle in degrees: type 0 about x, 1 about y, 2 about z, 3 about the directed
// axis axis->p1 -> axis->p2 (read only for type 3); any other type about x. Returns 0, or 57 with the matrix
// unchanged when type 3 is given two coinciding points (or no axis).
int BuildRotationMatrix(uint8_t type, const Segment3D* axis, double degrees, Matrix4& matrix);
