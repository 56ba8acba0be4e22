// The section generator's face list as the drawing objects fill it: face groups of planar polygons with the kind
// switches of the section being generated.
#include "model/FaceList.h"

#include <algorithm>
#include <cmath>

#include "foundation/Clipping.h"
#include "foundation/Distances.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "model/DrawObject.h"

namespace {

// Whether every corner of the box lies on one side of the line (or on it).
bool BoxOnOneSideOfLine(const Line2D& line, const Box2D& box) {
  const Point2D corners[4] = {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
  bool below = false, above = false;
  for (const Point2D& corner : corners) {
    const double value = LineValue(corner, line);
    // A corner within the tolerance of the line sets neither flag, so a box that only touches the
    // line still counts as lying on one side.
    if (value < -tol(value)) below = true;
    if (value > tol(value)) above = true;
  }
  return !(below && above);
}

// How many rows of ribs one side may lay at most: enough to carry the line across the slab's extents, one when the
// step cannot (zero, not finite, or lost in the line's rounding), so that a bad spacing never lays rows forever.
int32_t RibRowLimit(const Line2D& line, const Box2D& box, double step) {
  const Point2D corners[4] = {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
  double farthest = 0;
  for (const Point2D& corner : corners) farthest = std::max(farthest, std::fabs(LineValue(corner, line)));
  // A zero step gives infinity here, or not-a-number when the farthest distance is zero too; the
  // test below catches both.
  const double rows = farthest / std::fabs(step);
  // The bound of a million also keeps the cast below within the range of int32_t.
  if (!std::isfinite(step) || !std::isfinite(rows) || std::fabs(step) <= tol(line.c) || rows > 1e6) return 1;
  // One extra row makes up for the truncation and one for the row at shift zero: a farthest value
  // of 10 with a step of 3 gives 5 rows, at shifts 0, 3, 6, 9 and 12, the last of them past the
  // box.
  return static_cast<int32_t>(rows) + 2;
}

}  // namespace

// A count of zero or less gives a face with no vertices. AddVertex appends behind the n vertices
// made here and does not fill them.
std::unique_ptr<CFacePolygon> CFacePolygon::Create(int32_t n) {
  auto face = std::make_unique<CFacePolygon>();
  if (n > 0) {
    face->m_vertices.assign(static_cast<size_t>(n), Point3D{0, 0, 0});
    face->m_edgeFlags.assign(static_cast<size_t>(n), 1);
  }
  return face;
}

void CFacePolygon::AddVertex(const Point3D& point) {
  m_vertices.push_back(point);
  // The flags run parallel to the vertices, so both arrays must grow together.
  m_edgeFlags.push_back(1);
}

std::unique_ptr<CFaceContour> CreateFaceContour(int32_t n) {
  auto contour = std::make_unique<CFaceContour>();
  if (n > 0) contour->m_points.assign(static_cast<size_t>(n), Point3D{0, 0, 0});
  return contour;
}

// The contour is taken by value, so it is destroyed when there is no face to hold it.
void AddFaceContour(std::unique_ptr<CFaceContour> contour, CFacePolygon* face, const CFaceList* list) {
  if (!contour || !face) return;
  if (list)
    for (Point3D& p : contour->m_points) p.z += list->m_baseZ;
  contour->m_owner = face;
  face->m_holes.push_back(std::move(contour));
}

CFaceList::CFaceList() = default;

CFaceList::~CFaceList() = default;

int32_t CFaceList::AddGroup() {
  m_groups.push_back(std::make_unique<CFaceGroup>());
  // The groups live on the heap, so this pointer stays valid when the vector grows.
  m_current = m_groups.back().get();
  return static_cast<int32_t>(m_groups.size());
}

CFacePolygon* CFaceList::AddFace(std::unique_ptr<CFacePolygon> face, bool lift) {
  if (!face) return nullptr;
  // A number given by the caller does not advance the counter: faces arriving with 0, 7 and 0 get
  // 1, 7 and 2.
  if (face->m_number == 0) face->m_number = m_nextNumber++;
  if (lift)
    for (Point3D& v : face->m_vertices) v.z += m_baseZ;
  if (!m_current) AddGroup();
  face->m_owner = m_current;
  m_current->m_faces.push_back(std::move(face));
  // The local pointer is empty after the move, so the face's address is read back from the group.
  return m_current->m_faces.back().get();
}

CFacePolygon* CFaceList::AddQuad(const Point2D& a, const Point2D& b, double z1, double z2, int32_t number) {
  std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(4);
  face->m_vertices[0] = Point3D{a.x, a.y, z1};
  face->m_vertices[1] = Point3D{b.x, b.y, z1};
  face->m_vertices[2] = Point3D{b.x, b.y, z2};
  face->m_vertices[3] = Point3D{a.x, a.y, z2};
  face->m_number = number;
  return AddFace(std::move(face), true);
}

int32_t CFaceList::AddSegment(const Segment3D& segment) {
  Segment3D lifted = segment;
  lifted.p1.z += m_baseZ;
  lifted.p2.z += m_baseZ;
  m_segments.push_back(lifted);
  return static_cast<int32_t>(m_segments.size());
}

// z1 and z2 belong to a, z3 and z4 to b; all four corners stay in the vertical plane through a and
// b. Passing z1, z2, z1, z2 gives the same face as AddQuad.
CFacePolygon* CFaceList::AddSkewQuad(const Point2D& a, const Point2D& b, double z1, double z2, double z3, double z4,
                                     int32_t number) {
  std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(4);
  face->m_vertices[0] = Point3D{a.x, a.y, z1};
  face->m_vertices[1] = Point3D{b.x, b.y, z3};
  face->m_vertices[2] = Point3D{b.x, b.y, z4};
  face->m_vertices[3] = Point3D{a.x, a.y, z2};
  face->m_number = number;
  return AddFace(std::move(face), true);
}

// The pieces are only read, and remain the caller's to delete. All the faces go into the current
// group.
void CFaceList::AddBandPrisms(const CLinkedList* segments, double width, double depth) {
  if (!segments) return;
  for (int32_t i = 0; i < segments->GetCount(); ++i) {
    const auto* piece = static_cast<const TaggedSegment*>(segments->GetAt(i));
    if (!piece) continue;
    Point2D c[4];
    // The offset of half the width centres the band on the segment. The corners come back in ring
    // order, which the side pairs below rely on.
    SegmentToRectangle(c, piece->segment.p1.x, piece->segment.p1.y, piece->segment.p2.x, piece->segment.p2.y, width,
                       width / 2);
    // Heights are relative to the base z, which AddFace adds: base 3 and depth 0.4 give sides from
    // 2.6 to 3.
    AddQuad(c[0], c[1], -depth, 0);
    AddQuad(c[2], c[3], -depth, 0);
    AddQuad(c[0], c[3], -depth, 0);
    AddQuad(c[1], c[2], -depth, 0);
    for (double z : {0.0, -depth}) {
      std::unique_ptr<CFacePolygon> cap = CFacePolygon::Create(4);
      for (size_t k = 0; k < 4; ++k) cap->m_vertices[k] = Point3D{c[k].x, c[k].y, z};
      AddFace(std::move(cap), true);
    }
  }
}

void CFaceList::AddRibs(const CDrawObject* slab, int32_t direction, double first, double spacing, double width,
                        double depth) {
  Line2D ribLine{};
  if (!slab || !slab->GetDirectionLine(direction, ribLine)) return;
  const std::vector<Point2D> outline = slab->GetOutlinePoints();
  if (outline.size() < 3) return;
  const Box2D& box = slab->m_extents;
  // With first 0.1, width 0.2 and spacing 0.5 the offset is 0.2 and the step 0.7, so the centre
  // lines lie at 0.2, 0.9 and 1.6 on each side.
  const double offset = first + width / 2;
  const double step = width + spacing;
  for (const double side : {1.0, -1.0}) {
    Line2D line = ribLine;
    line.c += side * offset;
    // A step that cannot move the line past the slab lays the first row alone.
    const int32_t rows = RibRowLimit(line, box, step);
    for (int32_t row = 0; row < rows; ++row) {
      CLinkedList pieces;
      AppendLinePiecesInOutline(line, outline.data(), static_cast<int32_t>(outline.size()), &pieces, box, 0, 0);
      // The faces copy the co-ordinates, so the pieces can be deleted right after; the list holds
      // plain pointers and each row starts a new one.
      AddBandPrisms(&pieces, width, depth);
      while (pieces.GetCount() > 0) delete static_cast<TaggedSegment*>(pieces.RemoveHead());
      line.c += side * step;
      if (BoxOnOneSideOfLine(line, box)) break;
    }
  }
}
