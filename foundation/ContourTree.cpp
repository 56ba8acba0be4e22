// Trees of 3D contours with a flag byte per vertex, and the small routines that travel with them.
#include "foundation/ContourTree.h"

#include <cstdlib>
#include <cstring>

#include "foundation/TransformMatrix.h"

// The null pointers and zero counts let AddPoints, AddChild and Free work on a new contour without
// special cases.
CContour::CContour()
    : name{},
      points(nullptr),
      pointCount(0),
      vertexFlags(nullptr),
      normal{1, 0, 0},
      kind(DEFAULT_KIND),
      index(0),
      options{1, 1, 0, 1},
      childCount(0),
      children(nullptr) {}

CContour::~CContour() { Free(); }

// Leaves an empty contour that can be filled or freed again; name, normal, kind, index and options
// survive.
void CContour::Free() {
  std::free(vertexFlags);
  vertexFlags = nullptr;
  std::free(points);
  points = nullptr;
  pointCount = 0;
  // Each child's destructor calls Free in turn, which removes the whole subtree. The array is
  // still read here, so it must be released afterwards.
  for (int32_t i = 0; i < childCount; ++i) delete children[i];
  std::free(children);
  children = nullptr;
  childCount = 0;
}

int32_t CContour::AddPoints(int32_t n) {
  if (n <= 0) return pointCount;
  // Added as size_t because the sum of two int32_t counts could overflow; a total that would not
  // fit the count is refused.
  const size_t total = static_cast<size_t>(pointCount) + static_cast<size_t>(n);
  if (total > INT32_MAX) return pointCount;
  // The result goes to a local first, since a failed realloc leaves the old block valid and still
  // owned. Success may move the block, so pointers into points do not outlast this call.
  auto* grownPoints = static_cast<Point3D*>(std::realloc(points, total * sizeof(Point3D)));
  if (!grownPoints) return pointCount;
  points = grownPoints;
  auto* grownFlags = static_cast<uint8_t*>(std::realloc(vertexFlags, total));
  if (!grownFlags) return pointCount;  // the larger point block is harmless; the count still says the old size
  vertexFlags = grownFlags;
  for (size_t i = static_cast<size_t>(pointCount); i < total; ++i) {
    points[i] = Point3D{0, 0, 0};
    vertexFlags[i] = 1;
  }
  pointCount = static_cast<int32_t>(total);
  return pointCount;
}

void CContour::ComputePlane() {
  if (pointCount < 3) return;
  Plane3D plane{};
  int32_t i = 2;
  while (i < pointCount && PlaneFromThreePoints(points[0], points[1], points[i], plane) != STATUS_DONE) ++i;
  if (i == pointCount) return;
  // A plane from a tiny contour would fail the normalisation's degenerate test; scaled up it keeps its direction.
  if (plane.a + plane.b + plane.c < 0.001) {
    // One positive factor on all four coefficients leaves the plane and the side its normal points
    // to unchanged.
    plane.a *= 10000;
    plane.b *= 10000;
    plane.c *= 10000;
    plane.d *= 10000;
  }
  if (plane.Normalize() != STATUS_DONE) return;
  normal = Point3D{plane.a, plane.b, plane.c};
}

int32_t CContour::Transform(const Matrix4* matrix) {
  if (!matrix) return 0;
  // Only this contour's own vertices move; the children keep theirs, so moving a tree means
  // visiting every contour in it.
  for (int32_t i = 0; i < pointCount; ++i) matrix->TransformPointInPlace(points[i]);
  return pointCount;
}

CContour* CContour::Clone() const {
  auto* copy = new CContour;
  std::memcpy(copy->name, name, sizeof name);
  copy->normal = normal;
  copy->kind = kind;
  copy->index = index;
  std::memcpy(copy->options, options, sizeof options);
  if (pointCount > 0) {
    // The copy starts empty, so on failure its count stays 0 and differs from the one asked for.
    if (copy->AddPoints(pointCount) != pointCount) {
      delete copy;
      return nullptr;
    }
    std::memcpy(copy->points, points, static_cast<size_t>(pointCount) * sizeof(Point3D));
    std::memcpy(copy->vertexFlags, vertexFlags, static_cast<size_t>(pointCount));
  }
  for (int32_t i = 0; i < childCount; ++i) {
    CContour* child = children[i]->Clone();
    if (!child || !copy->AddChild(child)) {
      // A child that was not added still belongs to this call and is deleted separately, while
      // deleting the copy frees those already added. For a null child the delete does nothing.
      delete child;
      delete copy;
      return nullptr;
    }
  }
  return copy;
}

// The child must come from new and have no other parent: it is not checked for duplicates, and a
// child added twice would be deleted twice.
bool CContour::AddChild(CContour* child) {
  if (!child) return false;
  const size_t bytes = (static_cast<size_t>(childCount) + 1) * sizeof(CContour*);
  auto* grown = static_cast<CContour**>(std::realloc(children, bytes));
  if (!grown) return false;
  children = grown;
  children[childCount++] = child;
  return true;
}

// Small routines

void CrossProductVector3D(const AxisVector& u, const AxisVector& v, AxisVector& out) {
  // All three components are computed before any is stored, so out may be the same record as u or
  // v. For u = (1,0,0) and v = (0,1,0) the result is (0,0,1).
  const double x = u.y * v.z - u.z * v.y;
  const double y = u.z * v.x - u.x * v.z;
  const double z = u.x * v.y - u.y * v.x;
  out.x = x;
  out.y = y;
  out.z = z;
}

char* AllocEmptyString(int32_t size) {
  // The size includes the terminating NUL, so 64 leaves room for 63 characters; bytes after the
  // first are left uninitialised.
  if (size <= 0) return nullptr;
  auto* text = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
  if (text) text[0] = 0;
  return text;
}

double* NewZeroQuad() { return static_cast<double*>(std::calloc(4, sizeof(double))); }

double* NewZeroDouble() { return static_cast<double*>(std::calloc(1, sizeof(double))); }
