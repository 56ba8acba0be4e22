// Matrix4 composition in append order, inversion, perspective projection, plane frames and the rotation builder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/CameraRecord.h"
#include "foundation/OwnedBuffer.h"
#include "foundation/TransformMatrix.h"

namespace {

// Steps such as Translate and RotateZ are multiplied onto what the matrix already holds, so a test
// has to begin with the identity; an all-zero matrix would lose them.
Matrix4 Identity() {
  Matrix4 m{};
  m.SetIdentity();
  return m;
}

// Returns the image by value, so calls can be nested: Apply(inv, Apply(m, p)) runs a point through
// m and then back.
Point3D Apply(const Matrix4& m, Point3D p) {
  Point3D out{};
  m.TransformPoint(p, out);
  return out;
}

// An eps of 0 demands equal coordinates and is passed where the arithmetic is exact; the default
// leaves room for sines and cosines.
void ExpectNear(const Point3D& p, const Point3D& q, double eps = 1e-9) {
  EXPECT_NEAR(p.x, q.x, eps);
  EXPECT_NEAR(p.y, q.y, eps);
  EXPECT_NEAR(p.z, q.z, eps);
}

void ExpectMatricesNear(const Matrix4& a, const Matrix4& b, double eps = 1e-9) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], eps) << r << "," << c;
}

// Steps multiplied in front

Matrix4 FrontTestMatrix() {
  // A turn, a scaling and a translation, so that the order of every product shows.
  Matrix4 m{};
  // Points are row vectors, so x' = -3y + 5, y' = 2x + 6 and z' = 4z + 7. The bottom row is the
  // translation.
  const double rows[4][4] = {{0, 2, 0, 0}, {-3, 0, 0, 0}, {0, 0, 4, 0}, {5, 6, 7, 1}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.m[r][c] = rows[r][c];
  return m;
}

// Row of a times column of b, spelled out as a reference that does not rely on the library's own
// multiplication. With row vectors, a acts on a point before b.
Matrix4 ProductWrittenOut(const Matrix4& a, const Matrix4& b) {
  Matrix4 r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
  return r;
}

// EXPECT_DOUBLE_EQ allows only 4 units in the last place, far tighter than the fixed 1e-9 of
// ExpectMatricesNear.
void ExpectSameMatrix(const Matrix4& a, const Matrix4& b) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(a.m[i][j], b.m[i][j]) << i << "," << j;
}

TEST(TransformMatrix, PreMultiplyingPutsTheFactorInFront) {
  Matrix4 a{};
  a.SetIdentity();
  BuildRotationMatrix(ROTATE_ABOUT_Z, nullptr, 30, a);
  // Written straight into the translation row, so a turns by 30 degrees first and then shifts x by
  // -1.
  a.m[3][0] = -1;
  const Matrix4 b = FrontTestMatrix();
  Matrix4 product = b;
  // The second argument is both right-hand factor and result: product becomes a x product.
  PreMultiplyMatrix4(a, product);
  ExpectSameMatrix(product, ProductWrittenOut(a, b));
  // The factor in front acts first on a point.
  Point3D viaProduct{}, viaSteps{}, first{};
  const Point3D p{1, 2, 3};
  TransformPoint3D(product, p, viaProduct);
  // TransformPoint3D returns a reference to its output, so the inner call's result, held in first,
  // is the outer call's input. This path rounds differently from the single product, hence 1e-12
  // below instead of an exact match.
  TransformPoint3D(b, TransformPoint3D(a, p, first), viaSteps);
  EXPECT_NEAR(viaProduct.x, viaSteps.x, 1e-12);
  EXPECT_NEAR(viaProduct.y, viaSteps.y, 1e-12);
  EXPECT_NEAR(viaProduct.z, viaSteps.z, 1e-12);
}

TEST(TransformMatrix, PreTranslatingMovesThePointBeforeEveryStep) {
  Matrix4 m = FrontTestMatrix();
  m.PreTranslate(1, -2, 0.5);
  // PreTranslate has to equal t x m, where t is an identity with the shift in its bottom row.
  Matrix4 t{};
  t.SetIdentity();
  t.m[3][0] = 1;
  t.m[3][1] = -2;
  t.m[3][2] = 0.5;
  ExpectSameMatrix(m, ProductWrittenOut(t, FrontTestMatrix()));
  Point3D out{};
  TransformPoint3D(m, Point3D{0, 0, 0}, out);
  // (1, -2, 0.5) through the test matrix: x = -3 * -2 + 5, y = 2 * 1 + 6, z = 4 * 0.5 + 7.
  EXPECT_DOUBLE_EQ(out.x, 11);
  EXPECT_DOUBLE_EQ(out.y, 8);
  EXPECT_DOUBLE_EQ(out.z, 9);
}

TEST(TransformMatrix, AMirrorInFrontDiffersFromAnAppendedOneOnceThereIsATranslation) {
  // Code 7 stands for a value outside 0 to 2, which both mirror functions treat as axis 0.
  for (int axis : {0, 1, 2, 7}) {
    Matrix4 mirror{};
    mirror.SetIdentity();
    mirror.m[axis >= 0 && axis <= 2 ? axis : 0][axis >= 0 && axis <= 2 ? axis : 0] = -1;
    Matrix4 front = FrontTestMatrix();
    MirrorMatrixAxis(axis, front);
    // A mirror in front negates a row of the matrix, here row axis, so the translation in row 3
    // stays as it was.
    ExpectSameMatrix(front, ProductWrittenOut(mirror, FrontTestMatrix()));
    Matrix4 appended = FrontTestMatrix();
    MirrorMatrix4(axis, appended);
    // An appended mirror negates a column instead, and that column includes one component of the
    // translation.
    ExpectSameMatrix(appended, ProductWrittenOut(FrontTestMatrix(), mirror));
  }
  // With a translation the two place the origin differently: (5, 6, 7) mirrored afterwards, or not at all.
  Matrix4 front = FrontTestMatrix(), appended = FrontTestMatrix();
  MirrorMatrixAxis(2, front);
  MirrorMatrix4(2, appended);
  Point3D a{}, b{};
  TransformPoint3D(front, Point3D{0, 0, 0}, a);
  TransformPoint3D(appended, Point3D{0, 0, 0}, b);
  EXPECT_DOUBLE_EQ(a.z, 7);
  EXPECT_DOUBLE_EQ(b.z, -7);
}

TEST(TransformMatrix, DirectionsIgnoreTheTranslation) {
  // The rows of the upper 3x3 part add up to (-3, 2, 4); a point would also gain (5, 6, 7).
  const Point3D d = TransformDirection(Point3D{1, 1, 1}, FrontTestMatrix());
  EXPECT_DOUBLE_EQ(d.x, -3);
  EXPECT_DOUBLE_EQ(d.y, 2);
  EXPECT_DOUBLE_EQ(d.z, 4);
}

}  // namespace

// Composition

TEST(Matrix4, AStepAppendedLaterActsLaterOnPoints) {
  Matrix4 a = Identity();
  // (1, 0, 0) moves to (2, 0, 0), and the quarter turn takes that to (0, 2, 0).
  a.Translate(1, 0, 0);
  a.RotateZ(90);
  ExpectNear(Apply(a, {1, 0, 0}), {0, 2, 0}, 1e-10);

  // The same two steps swapped: the turn gives (0, 1, 0), then the shift gives (1, 1, 0).
  Matrix4 b = Identity();
  b.RotateZ(90);
  b.Translate(1, 0, 0);
  ExpectNear(Apply(b, {1, 0, 0}), {1, 1, 0}, 1e-10);
}

TEST(Matrix4, DegreesUseTheRoundedFactor) {
  Matrix4 a = Identity();
  a.RotateZ(90);
  // Compared without tolerance on purpose: 90 times the rounded factor exceeds a quarter turn by
  // about 5e-12, so the cosine is about -5e-12. A more precise factor would fail here.
  EXPECT_EQ(a.m[0][0], std::cos(90 * 0.01745329252));
  EXPECT_NE(a.m[0][0], std::cos(M_PI / 2));
}

TEST(Matrix4, ScaleTakesFactorsNotAboveTolAsOne) {
  Matrix4 a = Identity();
  // Zero and negative factors are not above the tolerance, so y and z stay unscaled; Scale cannot
  // be used to mirror.
  a.Scale(2, 0, -3);
  Matrix4 expected = Identity();
  expected.m[0][0] = 2;
  EXPECT_EQ(std::memcmp(&a, &expected, sizeof a), 0);
  Matrix4 b = Identity();
  // The limit itself, 1e-7, still counts as no factor, while 1.1e-7 is applied.
  b.Scale(1e-7, 1.1e-7, 5);
  EXPECT_EQ(b.m[0][0], 1);
  EXPECT_EQ(b.m[1][1], 1.1e-7);
  EXPECT_EQ(b.m[2][2], 5);
}

// Scaling about a centre

TEST(ScaleMatrixAbout, TheIdentityScaledAboutAPointKeepsThatPointAndMovesOthersAwayFromIt) {
  Matrix4 m = Identity();
  ScaleMatrixAbout({2, 3, 0}, m, 2, 2, 2);
  Matrix4 expected = Identity();
  expected.m[0][0] = expected.m[1][1] = expected.m[2][2] = 2;
  // The translation is c - s * c for each axis: 2 - 2 * 2 = -2 and 3 - 2 * 3 = -3.
  expected.m[3][0] = -2;
  expected.m[3][1] = -3;
  expected.m[3][2] = 0;
  ExpectMatricesNear(m, expected, 0);
  ExpectNear(Apply(m, {3, 3, 0}), {4, 3, 0}, 0);
  ExpectNear(Apply(m, {2, 3, 0}), {2, 3, 0}, 0);
}

TEST(ScaleMatrixAbout, TheOldMatrixActsFirstThenTheScaling) {
  Matrix4 m = Identity();
  m.Translate(10, 0, 0);
  ScaleMatrixAbout({0, 0, 0}, m, 2, 2, 2);
  // Translated to (11, 0, 0), then doubled about the origin; scaling first would give (12, 0, 0).
  ExpectNear(Apply(m, {1, 0, 0}), {22, 0, 0}, 0);
  // The uniform factor 2 must not reach the corner element.
  EXPECT_EQ(m.m[3][3], 1);
}

TEST(ScaleMatrixAbout, EachFactorNotAboveTheToleranceIsTakenAsOne) {
  // Each image is c + s (p - c): z in the first case is 3 + 3 * (9 - 3) = 21, y in the last is 2 +
  // 0.5 * (7 - 2) = 4.5.
  const struct {
    double sx, sy, sz;
    Point3D expected;  // the image of (5, 7, 9) scaled about (1, 2, 3)
  } cases[] = {
      {0, -1, 3, {5, 7, 21}},          // only z is scaled
      {1e-7, 1.1e-7, 1, {5, 2.00000055, 9}},  // 1e-7 is no factor, 1.1e-7 is one
      {-2, 0.5, 0, {5, 4.5, 9}},
  };
  for (const auto& c : cases) {
    Matrix4 m = Identity();
    ScaleMatrixAbout({1, 2, 3}, m, c.sx, c.sy, c.sz);
    ExpectNear(Apply(m, {5, 7, 9}), c.expected, 1e-12);
    // Every column of a point's image is c + s (p - c), the centre itself stays.
    ExpectNear(Apply(m, {1, 2, 3}), {1, 2, 3}, 1e-12);
  }
}

// Unlike ScaleMatrixAbout, a single zero or negative factor is applied here. With (0, 2), x
// becomes 1 + 0 * 2 = 1 and y becomes 1 + 2 * 4 = 9.
TEST(ScalePointAbout, FactorsScaleEachAxisAboutTheCentreAndOnlyTwoNonPositiveFactorsAreIgnored) {
  const struct {
    double sx, sy;
    Point2D expected;  // the image of (3, 5) about (1, 1)
  } cases[] = {
      {0.5, 0.5, {2, 3}},
      {0, 0, {3, 5}},   // neither is a factor: the point itself
      {0, 2, {1, 9}},   // x on the centre, y scaled
      {-1, 1, {-1, 5}},  // mirrored through the centre in x
      {-1, -3, {3, 5}},
      {2, 3, {5, 13}},
  };
  for (const auto& c : cases) {
    // The preset 99 shows that the output is written even when both factors are ignored.
    Point2D out{99, 99};
    ScalePointAbout({1, 1}, {3, 5}, c.sx, c.sy, out);
    EXPECT_DOUBLE_EQ(out.x, c.expected.x) << c.sx << " " << c.sy;
    EXPECT_DOUBLE_EQ(out.y, c.expected.y) << c.sx << " " << c.sy;
  }
}

TEST(Matrix4, RotationsTurnCounterclockwiseAboutTheirPositiveAxis) {
  Matrix4 z = Identity();
  z.RotateZ(90);
  ExpectNear(Apply(z, {1, 0, 0}), {0, 1, 0});
  Matrix4 y = Identity();
  y.RotateY(90);
  ExpectNear(Apply(y, {0, 0, 1}), {1, 0, 0});
  Matrix4 yr = Identity();
  yr.RotateYRad(GEOM_HALF_PI);
  ExpectNear(Apply(yr, {0, 0, 1}), {1, 0, 0});
}

TEST(Matrix4, AxisRotationFollowsTheRightHandRuleExceptAlongX) {
  struct Case {
    Point3D p1, p2, in, out;
  };
  // Swapping the two points reverses the turn about z but not the one along x. The case through
  // (1, 1) checks an axis away from the origin: (2, 1, 0) is one unit beside it and ends at (1, 2,
  // 0).
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, -1, 0}},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // along x: the same way either direction
      {{1, 1, 0}, {1, 1, 5}, {2, 1, 0}, {1, 2, 0}},
      {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    Matrix4 m = Identity();
    m.RotateAxis(90, Segment3D{c.p1, c.p2});
    ExpectNear(Apply(m, c.in), c.out);
  }
  Matrix4 z = Identity();
  z.RotateZ(90);
  Matrix4 axis = Identity();
  axis.RotateAxis(90, Segment3D{{0, 0, 0}, {0, 0, 1}});
  ExpectMatricesNear(axis, z);
}

TEST(Matrix4, AxisRotationAboutCoincidentPointsAppendsNothing) {
  Matrix4 m = Identity();
  m.Translate(1, 2, 3);
  const Matrix4 before = m;
  // Points 5e-8 apart already count as coincident, since they give no usable direction. The
  // comparison is bytewise, so the earlier translation has to survive untouched.
  m.RotateAxisRad(1.0, Segment3D{{1, 1, 1}, {1, 1, 1 + 5e-8}});
  EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
}

TEST(Matrix4, MirrorsNegateTheirAxis) {
  struct Case {
    int code;
    Point3D out;
  };
  // A code outside 0 to 2, such as 7, mirrors x.
  const Case cases[] = {{0, {-1, 2, 3}}, {1, {1, -2, 3}}, {2, {1, 2, -3}}, {7, {-1, 2, 3}}};
  for (const Case& c : cases) {
    Matrix4 m = Identity();
    MirrorMatrix4(c.code, m);
    ExpectNear(Apply(m, {1, 2, 3}), c.out);
  }
  Matrix4 x = Identity();
  x.MirrorX();
  x.MirrorY();
  ExpectNear(Apply(x, {1, 2, 3}), {-1, -2, 3});
}

TEST(Matrix4, AppendAndMultiplyKeepTheirOperandOrder) {
  Matrix4 t = Identity();
  t.Translate(1, 0, 0);
  Matrix4 r = Identity();
  r.RotateZ(90);
  Matrix4 b = t;
  // The matrix being changed is the second argument, the appended step the first.
  AppendMatrix4(r, b);  // b := t x r: rotation after translation
  ExpectNear(Apply(b, {1, 0, 0}), {0, 2, 0});
  Matrix4 out{};
  MultiplyMatrix4(r, t, out);  // rotation first
  ExpectNear(Apply(out, {1, 0, 0}), {1, 1, 0});
  // The output is also the left factor, so the product must not read elements of r that it has
  // already overwritten. From here on r holds the product, no longer the rotation.
  MultiplyMatrix4(r, t, r);  // aliasing the output
  ExpectMatricesNear(r, out);
  Matrix4 id{};
  EXPECT_EQ(SetIdentityMatrix4(id), 0);
  ExpectMatricesNear(id, Identity(), 0);
}

TEST(Matrix4, TransformFormsAgree) {
  Matrix4 m = Identity();
  m.RotateZ(30);
  m.Translate(4, 5, 6);
  Point3D p{1, 2, 3};
  Point3D a = Apply(m, p);
  Point3D b{};
  // The returned reference is the caller's output object, which is what makes nested calls
  // possible.
  EXPECT_EQ(&TransformPoint3D(m, p, b), &b);
  // This overwrites p, so it has to come after the other two forms have read it.
  m.TransformPointInPlace(p);
  ExpectNear(a, b, 0);
  ExpectNear(a, p, 0);
}

// Inverse

TEST(Matrix4, InverseUndoesTheTransform) {
  Matrix4 m = Identity();
  m.Scale(2, 3, 4);
  m.RotateAxis(37, Segment3D{{1, 2, 3}, {4, -1, 2}});
  m.Translate(5, -6, 7);
  Matrix4 inv{};
  // ASSERT stops the test here, because inv is not an inverse when the status is nonzero.
  ASSERT_EQ(m.Invert(inv), 0);
  ExpectNear(Apply(inv, Apply(m, {0.5, -1.5, 2.5})), {0.5, -1.5, 2.5});
  Matrix4 product{};
  MultiplyMatrix4(m, inv, product);
  ExpectMatricesNear(product, Identity());
  // Only the scaling changes the volume: 2 * 3 * 4 = 24, while rotation and translation contribute
  // a factor of 1.
  EXPECT_NEAR(m.Determinant(), 24, 1e-9);
}

TEST(Matrix4, SingularMatrixGivesOneAndTheUndividedAdjugate) {
  Matrix4 m = Identity();
  m.m[0][0] = 0;
  m.m[1][1] = 2;
  m.m[2][2] = 3;
  Matrix4 inv{};
  // The output is written even though the status is 1, so a caller has to check the status before
  // using it as an inverse.
  EXPECT_EQ(m.Invert(inv), 1);
  Matrix4 adj{};
  m.Adjugate(adj);
  ExpectMatricesNear(inv, adj, 0);
  // For the diagonal (0, 2, 3, 1) each adjugate entry is the product of the other three: 2 * 3 * 1
  // = 6 here, and 0 * 3 * 1 = 0 for the next.
  EXPECT_EQ(adj.m[0][0], 6);
  EXPECT_EQ(adj.m[1][1], 0);
}

// Projection and plane frames

TEST(Matrix4, PerspectiveDividesByDepthAfterTheEyeShift) {
  Matrix4 view = Identity();
  view.Translate(0, 0, 2);
  Point3D out{};
  // The eye is subtracted first, giving (4, 6, 2), and the view then lifts z to 4. Only x and y
  // are divided by that depth, 4 / 4 and 6 / 4; z keeps the depth itself.
  ProjectPerspective({4, 6, 3}, {0, 0, 1}, view, out);
  ExpectNear(out, {1, 1.5, 4}, 0);
}

TEST(Matrix4, PlaneFrameMapsThePlaneOntoZZeroAndBack) {
  const Point3D pts[3] = {{1, 1, 5}, {2, 1, 5}, {1, 2, 5}};
  Matrix4 world{};
  Matrix4 plane{};
  PlaneFrameFromPoints(pts, world, plane);
  ExpectNear(Apply(world, {1, 1, 5}), {0, 0, 0});
  // Both points lie in the plane z = 5 but are not among the three that defined it, so the whole
  // plane is tested, not just its corners.
  for (Point3D p : {Point3D{3, -7, 5}, Point3D{-2, 4, 5}}) {
    Point3D q = Apply(world, p);
    EXPECT_NEAR(q.z, 0, 1e-9);
    ExpectNear(Apply(plane, q), p);
  }
}

TEST(Matrix4, PlaneFrameOfASlopedPlaneSendsItsNormalToPlusZ) {
  const Point3D pts[3] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}};  // normal (-1, -1, 1)
  Matrix4 world{};
  Matrix4 plane{};
  PlaneFrameFromPoints(pts, world, plane);
  for (const Point3D& p : pts) EXPECT_NEAR(Apply(world, p).z, 0, 1e-9);
  const Point3D above = Apply(world, {-1, -1, 1});
  // The point is the tip of the normal, whose length is the root of 3, about 1.732. The bound
  // checks the side and that the frame does not shrink distances.
  EXPECT_GT(above.z, 1.7);
  ExpectNear(Apply(plane, Apply(world, {3, 2, 1})), {3, 2, 1});
}

// Rotation builder

TEST(BuildRotationMatrix, TypesRotateAboutTheirAxes) {
  struct Case {
    uint8_t type;
    Point3D in, out;
  };
  // Types 4 and 255 expect the same turn as ROTATE_ABOUT_X: an unknown type is not refused but
  // rotates about x.
  const Case cases[] = {
      {ROTATE_ABOUT_Z, {1, 0, 0}, {0, 1, 0}},
      {ROTATE_ABOUT_X, {0, 1, 0}, {0, 0, 1}},
      {ROTATE_ABOUT_Y, {0, 0, 1}, {1, 0, 0}},
      {4, {0, 1, 0}, {0, 0, 1}},
      {255, {0, 1, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    Matrix4 m = Identity();
    // The segment is read only for ROTATE_ABOUT_AXIS, so the other types accept a null pointer.
    EXPECT_EQ(BuildRotationMatrix(c.type, nullptr, 90, m), 0);
    ExpectNear(Apply(m, c.in), c.out);
  }
}

TEST(BuildRotationMatrix, AxisTypeTurnsAboutTheDirectedAxisAndRefusesCoincidentPoints) {
  Matrix4 m = Identity();
  const Segment3D vertical{{1, 1, 0}, {1, 1, 5}};
  EXPECT_EQ(BuildRotationMatrix(ROTATE_ABOUT_AXIS, &vertical, 90, m), 0);
  ExpectNear(Apply(m, {2, 1, 0}), {1, 2, 0});

  // A third of a turn about the space diagonal through (1, 1, 1) carries x onto y, y onto z and z onto x.
  const Segment3D diagonal{{1, 1, 1}, {3, 3, 3}};
  // Relative to (1, 1, 1) the pairs are unit vectors, for example (1, 0, 0) to (0, 1, 0). A wrong
  // sense of rotation would send x onto z.
  const Point3D turned[3][2] = {{{2, 1, 1}, {1, 2, 1}}, {{1, 2, 1}, {1, 1, 2}}, {{1, 1, 2}, {2, 1, 1}}};
  for (const auto& t : turned) {
    Matrix4 third = Identity();
    EXPECT_EQ(BuildRotationMatrix(ROTATE_ABOUT_AXIS, &diagonal, 120, third), 0);
    ExpectNear(Apply(third, t[0]), t[1]);
  }

  Matrix4 negX = Identity();
  const Segment3D alongNegX{{0, 0, 0}, {-1, 0, 0}};
  EXPECT_EQ(BuildRotationMatrix(ROTATE_ABOUT_AXIS, &alongNegX, 90, negX), 0);
  // Along x the direction of the segment has no effect, as with RotateAxis; the right-hand rule
  // about -x would give (0, 0, -1).
  ExpectNear(Apply(negX, {0, 1, 0}), {0, 0, 1});

  Matrix4 same = Identity();
  same.Translate(1, 2, 3);
  const Matrix4 before = same;
  const Segment3D point{{1, 1, 1}, {1, 1, 1}};
  // RotateAxisRad silently skips such an axis, whereas the builder reports it by status. In both
  // cases the matrix stays as it was.
  EXPECT_EQ(BuildRotationMatrix(ROTATE_ABOUT_AXIS, &point, 90, same), STATUS_ROTATION_AXIS_COINCIDENT);
  EXPECT_EQ(std::memcmp(&same, &before, sizeof same), 0);
}

TEST(BuildRotationMatrix, RotationIsAppended) {
  Matrix4 m = Identity();
  m.Translate(5, 0, 0);
  BuildRotationMatrix(ROTATE_ABOUT_Z, nullptr, 90, m);
  // The shift comes first, to (6, 0, 0), and the turn follows; the other order would give (5, 1,
  // 0).
  ExpectNear(Apply(m, {1, 0, 0}), {0, 6, 0});
}

TEST(OwnedBuffer, FreeingClearsTheFieldAndIsSafeTwice) {
  struct Record {
    double* values;
    int count;
  } record{static_cast<double*>(std::malloc(4 * sizeof(double))), 4};
  // The field itself is passed, not a copy of the pointer, because the call sets it to null.
  FreeOwnedBuffer(record.values);
  EXPECT_EQ(record.values, nullptr);
  // This second call receives the null left by the first, and the field must stay null.
  FreeOwnedBuffer(record.values);
  EXPECT_EQ(record.values, nullptr);
}

TEST(CameraRecord, EyePointFromDistanceAndAngles) {
  struct Case {
    CameraRecord camera;
    int status;
    Point3D eye;
  };
  // The fields are distance, azimuth and polar angle, the last measured from +z. Distance is
  // tested first, so 1e-7 gives the origin despite angles that would be refused. Angles may lie
  // 1e-7 outside their range: -1.1e-7 is too low, and 3.1415931 is about 4.5e-7 above pi. Whole
  // extra turns of the azimuth are accepted.
  const Case cases[] = {
      {{2, 0, GEOM_HALF_PI}, 0, {2, 0, 0}},
      {{2, GEOM_HALF_PI, GEOM_HALF_PI}, 0, {0, 2, 0}},
      {{3, 1.0, 0}, 0, {0, 0, 3}},
      {{2, GEOM_HALF_PI + 2 * GEOM_TWO_PI, GEOM_HALF_PI}, 0, {0, 2, 0}},
      {{1e-7, -5, 9}, 0, {0, 0, 0}},  // no distance: the origin whatever the angles
      {{2, -1.1e-7, 1}, STATUS_NEGATIVE_ANGLE, {9, 9, 9}},
      {{2, 1, -1.1e-7}, STATUS_NEGATIVE_ANGLE, {9, 9, 9}},
      {{2, 1, 3.1415931}, STATUS_POLAR_ABOVE_PI, {9, 9, 9}},
      {{2, 1, GEOM_PI}, 0, {0, 0, -2}},
  };
  for (const Case& c : cases) {
    // The preset 9s let the refused cases show that the output is left unwritten.
    Point3D out{9, 9, 9};
    EXPECT_EQ(SphericalToCartesian(c.camera, out), c.status);
    ExpectNear(out, c.eye, 1e-9);
  }
}
