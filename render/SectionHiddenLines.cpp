// The section drawing's lines: the projected edges of the clipped faces, hole edges, loose lines and the cut
// outlines as 2D segments with their depth, duplicates and seams removed, split at their crossings through a
// 100 × 100 bucket grid, and the pieces a nearer face hides or a cut area covers left out.
#include <algorithm>
#include <cmath>

#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/PlaneComparison.h"
#include "foundation/PolygonOps.h"
#include "render/CutLoops.h"
#include "render/SectionGenerator.h"
#include "resources/render.h"
#include "ui/ProgressDlg.h"

namespace {

// Relative to the size of the value: 1e-7 at 0 and 1e-6 at 9. It keeps a face from hiding the
// edges that lie in it.
double HiddenTol(double v) { return (std::fabs(v) + 1) * 1e-7; }

// Looking along y, the view drops the depth. In the 2D points of these steps, y therefore holds
// the height z.
Point2D HiddenXZ(const Point3D& p) { return {p.x, p.z}; }

}  // namespace

// Segments from the faces

void CSectionGenerator::AddFaceEdges(CFacePolygon& face) {
  // Projects the outline first and keeps it on the face, because ComputeGroupBoxes and
  // IsSegmentVisible read m_projected later on.
  const size_t n = face.m_vertices.size();
  face.m_projected.clear();
  for (const Point3D& v : face.m_vertices) face.m_projected.push_back(HiddenXZ(v));
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const Point2D& a = face.m_projected[i];
    const Point2D& b = face.m_projected[j];
    // An edge running along the direction of view shrinks to a point and leaves no line.
    if (PointsEqual2D(a, b)) continue;
    auto segment = CSectionSegment::Make(a.x, a.y, b.x, b.y);
    // Set for outline edges alone. InsertSegment looks for seams through it, so hole edges and
    // lines without a face are not taken for one.
    segment->m_face = &face;
    // Start, length and depth line describe the whole edge. Pieces split off later carry the same
    // values, so their depth is still measured along the edge they came from.
    segment->m_start = a;
    segment->m_length = PointDistance2D(a, b);
    segment->m_depthLine = Segment3D{face.m_vertices[i], face.m_vertices[j]};
    segment->SetColourByDepth(m_settings);
    // The edge that ends at vertex j is drawn when its flag says so.
    if (j < face.m_edgeFlags.size() && face.m_edgeFlags[j] == 0) segment->m_visible = 0;
    InsertSegment(std::move(segment));
  }
  for (auto& hole : face.m_holes) {
    const size_t m = hole->m_points.size();
    // Cleared first so that a second call does not append to the old outline. The hiding test
    // reads it to see through the hole.
    hole->m_projected.clear();
    for (const Point3D& p : hole->m_points) hole->m_projected.push_back(HiddenXZ(p));
    for (size_t i = 0; i < m; ++i) {
      const size_t j = (i + 1) % m;
      const Point2D& a = hole->m_projected[i];
      const Point2D& b = hole->m_projected[j];
      if (PointsEqual2D(a, b)) continue;
      auto segment = CSectionSegment::Make(a.x, a.y, b.x, b.y);
      segment->m_start = a;
      segment->m_length = PointDistance2D(a, b);
      segment->m_depthLine = Segment3D{hole->m_points[i], hole->m_points[j]};
      segment->SetColourByDepth(m_settings);
      InsertSegment(std::move(segment));
    }
  }
  for (const Segment3D& line : face.m_lines) {
    const Point2D a = HiddenXZ(line.p1), b = HiddenXZ(line.p2);
    if (PointsEqual2D(a, b)) continue;
    auto segment = CSectionSegment::Make(a.x, a.y, b.x, b.y);
    segment->m_start = a;
    segment->m_length = PointDistance2D(a, b);
    // The line's own ends serve as its depth line, so it is hidden by the depth it really has and
    // not by that of its face's plane.
    segment->m_depthLine = line;
    segment->SetColourByDepth(m_settings);
    InsertSegment(std::move(segment));
  }
}

// Inserts everything first and fills the bucket grid last: while segments are inserted, earlier
// copies are deleted, and a cell filled too soon would point at one of them.
bool CSectionGenerator::BuildEdges() {
  if (m_progress) {
    m_progress->SetTextRes(IDS_SECTION_PROJECTING, 1);
    m_progress->SetRange(static_cast<int32_t>(m_groups.size()));
  }
  for (size_t g = 0; g < m_groups.size(); ++g) {
    if (m_progress) m_progress->SetPos(static_cast<int32_t>(g));
    if (PollEscape()) return false;
    // This takes in the pieces the clipper appended to the groups.
    for (auto& face : m_groups[g]->m_faces)
      if (face->m_number != -1) AddFaceEdges(*face);
  }
  BuildLooseSegments();
  // The index serves insertion alone and is emptied once all edges are in.
  m_duplicateIndex.Clear();
  m_duplicatesIndexed = 0;
  for (auto& segment : m_sectionSegments)
    if (segment) AddToGrid(*segment);
  return true;
}

// Loose lines take the visible colour whatever their depth, unlike the edges, which are coloured
// by it.
void CSectionGenerator::BuildLooseSegments() {
  for (const Segment3D& line : m_segments) {
    const Point2D a = HiddenXZ(line.p1), b = HiddenXZ(line.p2);
    if (PointsEqual2D(a, b)) continue;
    auto segment = CSectionSegment::Make(a.x, a.y, b.x, b.y);
    segment->m_start = a;
    segment->m_length = PointDistance2D(a, b);
    segment->m_depthLine = line;
    segment->m_colour = m_settings.m_visibleColor;
    InsertSegment(std::move(segment));
  }
}

// Skips the same faces as the hiding test, so the box encloses just what can hide a segment. It
// needs the projected outlines from AddFaceEdges and has to run before BuildGroupGrid.
void CSectionGenerator::ComputeGroupBoxes() {
  for (auto& group : m_groups)
    for (const auto& face : group->m_faces) {
      if (face->m_number == -1 || face->m_edgeOn) continue;
      for (const Point2D& p : face->m_projected) {
        group->m_box[0] = std::min(group->m_box[0], p.x);
        group->m_box[1] = std::min(group->m_box[1], p.y);
        group->m_box[2] = std::max(group->m_box[2], p.x);
        group->m_box[3] = std::max(group->m_box[3], p.y);
      }
    }
}

namespace {

// Only an axis-parallel segment with finite ends can be the copy of another.
bool HiddenComparable(const CSectionSegment& s) {
  // Ends that are not finite have no place in an index that looks points up by nearness.
  return s.m_orientation != SECTION_SEGMENT_OBLIQUE && CNearPointIndex::Finite(s.m_depthLine.p1) &&
         CNearPointIndex::Finite(s.m_depthLine.p2);
}

}  // namespace

// Catches up from where it stopped last time. Both ends are entered, so that a copy drawn the
// other way round is found as well. The stored numbers are places in the segment list, which stay
// right because removed segments leave a null behind.
void CSectionGenerator::IndexDuplicates() {
  for (; m_duplicatesIndexed < m_sectionSegments.size(); ++m_duplicatesIndexed) {
    const CSectionSegment* s = m_sectionSegments[m_duplicatesIndexed].get();
    if (!s || !HiddenComparable(*s)) continue;
    m_duplicateIndex.Add(s->m_depthLine.p1, m_duplicatesIndexed);
    m_duplicateIndex.Add(s->m_depthLine.p2, m_duplicatesIndexed);
  }
}

// Looks for an earlier segment with the same two ends in space, removes it and puts the new one at
// the end of the list. The later copy therefore decides colour and visibility. Oblique segments go
// straight into the list.
void CSectionGenerator::InsertSegment(std::unique_ptr<CSectionSegment> segment) {
  CSectionSegment& s = *segment;
  if (HiddenComparable(s)) {
    // When Fit answers true the index has to be filled again from the first segment.
    if (m_duplicateIndex.Fit(s.m_depthLine.p1)) m_duplicatesIndexed = 0;
    IndexDuplicates();
    // A copy has an end equal to s's first one: the index holds it about that end.
    m_duplicateIndex.Visit(s.m_depthLine.p1, [&](size_t index) {
      // The visitor's answer tells whether the entry stays in the index: false for a segment that
      // is gone, true for one that is still there.
      std::unique_ptr<CSectionSegment>& earlier = m_sectionSegments[index];
      if (!earlier) return false;
      CSectionSegment& t = *earlier;
      if (t.m_orientation != s.m_orientation || !CSectionSegment::BoxesOverlap(s, t)) return true;
      // The ends may match in either order, since neighbouring faces often run along a shared edge
      // in opposite directions.
      const bool same = (PointsEqual3D(s.m_depthLine.p1, t.m_depthLine.p1) &&
                         PointsEqual3D(s.m_depthLine.p2, t.m_depthLine.p2)) ||
                        (PointsEqual3D(s.m_depthLine.p1, t.m_depthLine.p2) &&
                         PointsEqual3D(s.m_depthLine.p2, t.m_depthLine.p1));
      // Below, two coplanar faces of the same merge class, other than 15, lose their common edge.
      // If a third face brings that edge again, the copy it meets already has m_duplicate set, so
      // the line is not suppressed by this rule.
      if (!same) return true;
      // A seam between coplanar parts of one material is not drawn.
      if (s.m_face && t.m_face && s.m_face->m_owner && t.m_face->m_owner &&
          s.m_face->m_owner->m_mergeClass == t.m_face->m_owner->m_mergeClass &&
          s.m_face->m_owner->m_mergeClass != 15 && PlanesEqual(s.m_face->m_plane, t.m_face->m_plane) &&
          t.m_duplicate == 0)
        s.m_visible = 0;
      s.m_duplicate = 1;
      // Only the pointer is cleared; erasing the entry would shift the places the index has
      // stored.
      earlier.reset();
      return false;
    });
  }
  m_sectionSegments.push_back(std::move(segment));
}

// The bucket grid

void CSectionGenerator::GridCellSize(double& w, double& h) const {
  // A hundredth of the drawing on each axis: a width of 20 gives columns of 0.2.
  w = (m_bounds[2] - m_bounds[0]) * 0.01;
  h = (m_bounds[3] - m_bounds[1]) * 0.01;
  // A drawing all in one vertical or one horizontal plane has no extent on that axis: its cells are a metre.
  if (!(w > 0)) w = 1;
  // Written as a negated test so that a height which is no number also falls back to 1 and is not
  // divided by.
  if (!(h > 0)) h = 1;
}

// Finds the cells of the segment's box and adds one on every side, for ends that lie on a cell's
// border within the tolerance. With columns 0.2 wide from 0, x from 3.05 to 3.5 falls into columns
// 15 to 17 and gives 14 to 18.
void CSectionGenerator::GetCellRange(const CSectionSegment& s, int32_t range[4]) const {
  double w = 1, h = 1;
  GridCellSize(w, h);
  const double minX = std::min(s.m_x1, s.m_x2), maxX = std::max(s.m_x1, s.m_x2);
  const double minZ = std::min(s.m_z1, s.m_z2), maxZ = std::max(s.m_z1, s.m_z2);
  auto cell = [](double v) {
    // A position that is no number stands before the first cell rather than reaching the cast.
    const double clamped = std::isnan(v) ? -1.0 : std::clamp(v, -1e6, 1e6);
    return std::clamp(static_cast<int32_t>(clamped), -1, 100);
  };
  range[0] = std::clamp(cell((minX - m_bounds[0]) / w) - 1, 0, 99);
  range[1] = std::clamp(cell((maxX - m_bounds[0]) / w) + 1, 0, 99);
  range[2] = std::clamp(cell((minZ - m_bounds[1]) / h) - 1, 0, 99);
  range[3] = std::clamp(cell((maxZ - m_bounds[1]) / h) + 1, 0, 99);
}

// The range is a rectangle, and an oblique segment passes through few of its cells; this leaves
// out the others. It asks in turn whether the segment lies inside the cell, crosses one of its
// sides, or runs along one.
bool CSectionGenerator::SegmentTouchesCell(const CSectionSegment& s, int32_t i, int32_t j) const {
  double w = 1, h = 1;
  GridCellSize(w, h);
  const double x0 = m_bounds[0] + i * w, z0 = m_bounds[1] + j * h, x1 = x0 + w, z1 = z0 + h;
  auto inside = [&](double x, double z) {
    return x >= x0 - HiddenTol(x0) && x <= x1 + HiddenTol(x1) && z >= z0 - HiddenTol(z0) && z <= z1 + HiddenTol(z1);
  };
  // With one end inside and the other outside, the segment crosses a side and is found by the loop
  // below.
  if (inside(s.m_x1, s.m_z1) && inside(s.m_x2, s.m_z2)) return true;
  const Segment2D segment{{s.m_x1, s.m_z1}, {s.m_x2, s.m_z2}};
  const Point2D corners[4] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
  for (int k = 0; k < 4; ++k) {
    Point2D x{0, 0};
    if (IntersectSegments(segment, Segment2D{corners[k], corners[(k + 1) % 4]}, x)) return true;
  }
  const double lowZ = std::min(s.m_z1, s.m_z2), highZ = std::max(s.m_z1, s.m_z2);
  const double lowX = std::min(s.m_x1, s.m_x2), highX = std::max(s.m_x1, s.m_x2);
  // A vertical segment lying on the cell's left or right side is tested by overlap, so that it
  // counts for the cells on both sides of that border.
  if (s.m_orientation == SECTION_SEGMENT_VERTICAL) {
    const bool onSide = std::fabs(s.m_x1 - x0) <= HiddenTol(x0) || std::fabs(s.m_x1 - x1) <= HiddenTol(x1);
    if (onSide && highZ >= z0 - HiddenTol(z0) && lowZ <= z1 + HiddenTol(z1)) return true;
  }
  if (s.m_orientation != SECTION_SEGMENT_OBLIQUE) {
    const bool onSide = std::fabs(s.m_z1 - z0) <= HiddenTol(z0) || std::fabs(s.m_z1 - z1) <= HiddenTol(z1);
    if (onSide && highX >= x0 - HiddenTol(x0) && lowX <= x1 + HiddenTol(x1)) return true;
  }
  return false;
}

// The cells borrow the segment, and one segment may stand in many of them. For each cell the place
// list of its orientation gets an entry too, by which SplitAtCrossings finds it.
void CSectionGenerator::AddToGrid(CSectionSegment& s) {
  if (m_grid.empty()) return;
  int32_t range[4];
  GetCellRange(s, range);
  for (int32_t i = range[0]; i <= range[1]; ++i)
    for (int32_t j = range[2]; j <= range[3]; ++j) {
      if (!SegmentTouchesCell(s, i, j)) continue;
      const size_t cell = static_cast<size_t>(i) * 100 + static_cast<size_t>(j);
      // Has to come before the segment joins the cell, as the cell's size is then the place the
      // segment is about to take.
      m_gridPlaces[std::min<size_t>(s.m_orientation, 2)][cell].push_back(
          {static_cast<uint32_t>(m_grid[cell].size()), {s.m_box[0], s.m_box[1], s.m_box[2], s.m_box[3]}});
      m_grid[cell].push_back(&s);
    }
}

// Crossings and hiding

bool CSectionGenerator::SplitAtCrossings() {
  // Divides the farther segment wherever two cross in the view, so that no piece passes behind an
  // edge halfway. IsSegmentVisible relies on this when it judges a piece by its middle.
  if (m_grid.empty()) return true;
  if (m_progress) m_progress->SetTextRes(IDS_SECTION_CROSSINGS, 1);
  // The size is read anew each time, because pieces split off are appended and take their turn
  // later in the same loop.
  for (size_t index = 0; index < m_sectionSegments.size(); ++index) {
    if (m_progress) {
      m_progress->SetRange(static_cast<int32_t>(m_sectionSegments.size()));
      m_progress->SetPos(static_cast<int32_t>(index));
    }
    if (PollEscape()) return false;
    CSectionSegment* s = m_sectionSegments[index].get();
    if (!s) continue;
    int32_t range[4];
    // Taken once per segment. When the segment is split it becomes shorter, so the range still
    // covers what is left of it.
    GetCellRange(*s, range);
    for (int32_t i = range[0]; i <= range[1]; ++i)
      for (int32_t j = range[2]; j <= range[3]; ++j) {
        // Pieces split off join the cells as the pass runs: the cell is walked by place, in the order of its list.
        const size_t cell = static_cast<size_t>(i) * 100 + static_cast<size_t>(j);
        // A horizontal segment is tested against the vertical ones and a vertical one against the
        // horizontal ones; oblique ones are in the second list for both.
        const std::vector<GridPlace>& first =
            m_gridPlaces[s->m_orientation == SECTION_SEGMENT_HORIZONTAL ? 1 : 0][cell];
        // Both are references to the lists themselves, so they see the entries a split adds. An
        // entry's address is fetched afresh in every round, as the growing list may have moved.
        const std::vector<GridPlace>& second = m_gridPlaces[2][cell];
        const bool oblique = s->m_orientation > SECTION_SEGMENT_VERTICAL;
        for (size_t k = 0, a = 0, b = 0;; ++k) {
          if (oblique) {
            // An oblique segment can cross any orientation and so walks the whole cell, including
            // places added during the walk.
            if (k >= m_grid[cell].size()) break;
          } else {
            // An axis-parallel segment meets the other orientations' places alone, the smaller of the two lists'
            // next first, and those whose boxes miss its own not at all.
            const GridPlace* next = nullptr;
            if (a < first.size() && (b >= second.size() || first[a].place < second[b].place))
              next = &first[a++];
            else if (b < second.size())
              next = &second[b++];
            else
              break;
            if (!CSectionSegment::BoxesOverlap(s->m_box, next->box)) continue;
            k = next->place;
          }
          CSectionSegment* t = m_grid[cell][k];
          // A pair the cells share is tested once: after its crossing is split, or found none, a second test finds
          // the crossing at an end of the split one, which changes nothing.
          if (t == s || t->m_testedWith == index + 1) continue;
          // One is added to the index so that the first segment's mark differs from 0.
          t->m_testedWith = index + 1;
          if (!CSectionSegment::MayCross(*s, *t)) continue;
          Point2D x{0, 0};
          uint8_t insideS = 0, insideT = 0;
          if (!IntersectSegmentsInterior(Segment2D{{s->m_x1, s->m_z1}, {s->m_x2, s->m_z2}},
                                         Segment2D{{t->m_x1, t->m_z1}, {t->m_x2, t->m_z2}}, x, insideS, insideT))
            continue;
          // Only the farther one is split, where the crossing lies inside it; on equal depth the one visited.
          if (s->DepthAt(x) >= t->DepthAt(x)) {
            // At depths 6 and 2 the segment at 6 is split and the nearer one stays whole, because
            // nothing changes for it at the crossing.
            if (insideS) SplitSegment(*s, x);
          } else if (insideT) {
            SplitSegment(*t, x);
          }
        }
      }
  }
  return true;
}

// The segment keeps the part up to the crossing and a new piece takes the rest. Shortening it in
// place keeps the pointers in the cells valid.
void CSectionGenerator::SplitSegment(CSectionSegment& s, const Point2D& x) {
  // A crossing at an end would leave a piece without length.
  if (PointsEqual2D(x, {s.m_x1, s.m_z1}) || PointsEqual2D(x, {s.m_x2, s.m_z2})) return;
  auto piece = CSectionSegment::Make(x.x, x.y, s.m_x2, s.m_z2);
  piece->m_face = s.m_face;
  piece->m_colour = s.m_colour;
  piece->m_visible = s.m_visible;
  piece->m_depthLine = s.m_depthLine;
  piece->m_start = s.m_start;
  piece->m_length = s.m_length;
  s.m_x2 = x.x;
  s.m_z2 = x.y;
  // The piece stays where it is on the heap when the list takes over its pointer, so the reference
  // still holds for AddToGrid.
  CSectionSegment& added = *piece;
  m_sectionSegments.push_back(std::move(piece));
  AddToGrid(added);
}

// Judges the whole piece by its middle, which needs the splitting to have been done. The piece is
// hidden when some face covers the middle, has no hole there and lies nearer than the piece.
bool CSectionGenerator::IsSegmentVisible(const CSectionSegment& s) const {
  if (!s.m_visible) return false;
  const Point2D m{(s.m_x1 + s.m_x2) / 2, (s.m_z1 + s.m_z2) / 2};
  const double depth = s.DepthAt(m);
  auto hidden = [&](const CFaceGroup& group) {
    const Box2D box{group.m_box[0], group.m_box[1], group.m_box[2], group.m_box[3]};
    // The box is a quick way out before the polygon tests, so it must not be smaller than the
    // outlines of the faces that can hide.
    if (!PointInBox(box, m)) return false;
    for (const auto& face : group.m_faces) {
      if (face->m_number == -1 || face->m_edgeOn || face->m_projected.size() < 3) continue;
      if (!PointInPolygonEx(m, face->m_projected.data(), static_cast<int32_t>(face->m_projected.size()))) continue;
      bool inHole = false;
      for (const auto& hole : face->m_holes)
        if (PointInPolygonEx(m, hole->m_projected.data(), static_cast<int32_t>(hole->m_projected.size()))) {
          inHole = true;
          break;
        }
      // Another face of the same group may still cover the middle, so the search goes on.
      if (inHole) continue;
      const Plane3D& p = face->m_plane;
      // Solves the plane for y at the middle, whose own y is the height. The plane (0, 1, 0, -4)
      // gives a depth of 4, which hides a segment at 6. A plane nearly parallel to the view gets
      // 1e50 and hides nothing.
      const double faceDepth = std::fabs(p.b) <= 1e-7 ? 1e50 : -(p.a * m.x + p.c * m.y + p.d) / p.b;
      if (faceDepth < depth - HiddenTol(depth)) return true;
    }
    return false;
  };
  // Whether a face hides the middle does not depend on the order the groups are asked in: the grid's cell of the
  // middle lists every group whose box holds it, the groups outside the grid are asked always.
  if (m_groupCells.empty() || !std::isfinite(m.x) || !std::isfinite(m.y)) {
    // Without a usable grid, or with a middle that is not finite, every group is asked; the answer
    // is the same, just slower.
    for (const auto& group : m_groups)
      if (hidden(*group)) return false;
    return true;
  }
  for (const CFaceGroup* group : m_groupsOutsideGrid)
    if (hidden(*group)) return false;
  for (uint32_t g : m_groupCells[HiddenGroupCell(m.x, m.y)])
    if (hidden(*m_groups[g])) return false;
  return true;
}

// Works in two passes: the first finds the box around all finite group boxes, the second enters
// each group in every cell its box reaches. ComputeGroupBoxes has to be done before.
void CSectionGenerator::BuildGroupGrid() {
  m_groupCells.clear();
  m_groupsOutsideGrid.clear();
  bool any = false;
  for (const auto& group : m_groups) {
    const double* b = group->m_box;
    const bool finite = std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2]) && std::isfinite(b[3]);
    if (!finite) {
      m_groupsOutsideGrid.push_back(group.get());
      continue;
    }
    // A box that holds no point (the untouched box of a group without faces) goes nowhere.
    if (!(b[0] <= b[2] && b[1] <= b[3])) continue;
    if (!any) {
      m_groupGridBox[0] = b[0];
      m_groupGridBox[1] = b[1];
      m_groupGridBox[2] = b[2];
      m_groupGridBox[3] = b[3];
      any = true;
    }
    m_groupGridBox[0] = std::min(m_groupGridBox[0], b[0]);
    m_groupGridBox[1] = std::min(m_groupGridBox[1], b[1]);
    m_groupGridBox[2] = std::max(m_groupGridBox[2], b[2]);
    m_groupGridBox[3] = std::max(m_groupGridBox[3], b[3]);
  }
  if (!any) {
    // With no cells the hiding test asks all groups anyway, so the separate list is not needed.
    m_groupsOutsideGrid.clear();
    return;
  }
  const double side = std::sqrt(static_cast<double>(m_groups.size()));
  // About as many cells as groups: 400 groups give 20 by 20. The limit of 256 bounds the memory
  // the cells take.
  m_groupColumns = std::clamp(static_cast<int32_t>(side), 1, 256);
  m_groupRows = m_groupColumns;
  m_groupCells.assign(static_cast<size_t>(m_groupColumns) * static_cast<size_t>(m_groupRows), {});
  for (size_t g = 0; g < m_groups.size(); ++g) {
    const double* b = m_groups[g]->m_box;
    if (!(std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2]) && std::isfinite(b[3]))) continue;
    if (!(b[0] <= b[2] && b[1] <= b[3])) continue;
    // The cell of a co-ordinate grows with it, so a point in the box has its cell among the box's corners' cells.
    const int32_t c0 = HiddenGroupColumn(b[0]), c1 = HiddenGroupColumn(b[2]);
    const int32_t r0 = HiddenGroupRow(b[1]), r1 = HiddenGroupRow(b[3]);
    for (int32_t c = c0; c <= c1; ++c)
      for (int32_t r = r0; r <= r1; ++r)
        m_groupCells[static_cast<size_t>(c) * static_cast<size_t>(m_groupRows) + static_cast<size_t>(r)].push_back(
            static_cast<uint32_t>(g));
  }
}

// Used for filling the grid as well as for asking it, so both agree on borders. With 5 columns
// over 0 to 10, x = 10 would give 5 and is held at 4; a point outside goes to the nearest border
// column, where the group's own box turns it down.
int32_t CSectionGenerator::HiddenGroupColumn(double x) const {
  const double width = m_groupGridBox[2] - m_groupGridBox[0];
  const double at = width > 0 ? (x - m_groupGridBox[0]) / width * m_groupColumns : 0;
  return static_cast<int32_t>(std::clamp(std::floor(at), 0.0, static_cast<double>(m_groupColumns - 1)));
}

int32_t CSectionGenerator::HiddenGroupRow(double z) const {
  const double height = m_groupGridBox[3] - m_groupGridBox[1];
  // Boxes that all lie at one height leave no extent to divide by, so everything falls into row 0.
  const double at = height > 0 ? (z - m_groupGridBox[1]) / height * m_groupRows : 0;
  return static_cast<int32_t>(std::clamp(std::floor(at), 0.0, static_cast<double>(m_groupRows - 1)));
}

// Column by column, the same numbering BuildGroupGrid uses when it fills the cells.
size_t CSectionGenerator::HiddenGroupCell(double x, double z) const {
  return static_cast<size_t>(HiddenGroupColumn(x)) * static_cast<size_t>(m_groupRows) +
         static_cast<size_t>(HiddenGroupRow(z));
}

// Deletes the hidden segments and leaves null in their places. It has to follow SplitAtCrossings,
// which reaches the segments through the bare pointers in the bucket grid.
bool CSectionGenerator::RemoveHidden() {
  if (m_progress) {
    m_progress->SetTextRes(IDS_SECTION_HIDING, 1);
    m_progress->SetRange(static_cast<int32_t>(m_sectionSegments.size()));
  }
  BuildGroupGrid();
  for (size_t i = 0; i < m_sectionSegments.size(); ++i) {
    if (m_progress) m_progress->SetPos(static_cast<int32_t>(i));
    if (PollEscape()) {
      m_groupCells.clear();
      return false;
    }
    // Segments already marked as not drawn, such as seams, are answered with false at once and go
    // as well.
    if (m_sectionSegments[i] && !IsSegmentVisible(*m_sectionSegments[i])) m_sectionSegments[i].reset();
  }
  m_groupCells.clear();
  m_groupsOutsideGrid.clear();
  return true;
}

// Clears the flag of segments that lie in a cut area, where the hatch and the cut outline stand.
// It runs on pieces already split, so the middle decides for the whole piece.
bool CSectionGenerator::HideInsideCutAreas() {
  if (m_progress) {
    m_progress->SetTextRes(IDS_SECTION_CUT_AREAS, 1);
    m_progress->SetRange(static_cast<int32_t>(m_sectionSegments.size() / 10));
  }
  for (size_t i = 0; i < m_sectionSegments.size(); ++i) {
    if (i % 10 == 9) {
      if (m_progress) m_progress->SetPos(static_cast<int32_t>(i / 10));
      if (PollEscape()) return false;
    }
    CSectionSegment* s = m_sectionSegments[i].get();
    // The cut lines themselves stand in front of everything.
    if (!s || s->m_depthLine.p1.y < -1e50) continue;
    const Point2D a{s->m_x1, s->m_z1}, b{s->m_x2, s->m_z2}, m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    for (const CCutLoop& loop : m_merged) {
      const size_t n = loop.m_points.size();
      bool covered = PointInPolygon(m, loop.m_points.data(), static_cast<int32_t>(n));
      // A segment lying along an edge of the loop would double the cut line there, so it counts as
      // covered when both its ends are on the same edge.
      for (size_t k = 0; k < n && !covered; ++k) {
        const Segment2D edge{loop.m_points[k], loop.m_points[(k + 1) % n]};
        covered = PointOnSegment(edge, a) && PointOnSegment(edge, b);
      }
      if (covered) {
        s->m_visible = 0;
        break;
      }
    }
  }
  return true;
}

// Cut outlines

void CSectionGenerator::BuildCutPolygons() {
  // Each group's loops are built on their own first and then merged one at a time into m_merged,
  // which the outlines, the hatches and the hiding in cut areas all use.
  for (auto& group : m_groups) CLoopBuilder::BuildLoops(*group);
  for (auto& group : m_groups)
    for (const CCutLoop& loop : group->m_cutLoops) MergeCutLoop(m_merged, loop);
}

// Puts the outlines straight into the list, past InsertSegment and the bucket grid. They therefore
// replace no edge as a copy, and they meet the edges in SplitAtCrossings when their own turn
// comes.
void CSectionGenerator::BuildCutLines() {
  for (const CCutLoop& loop : m_merged) {
    const size_t n = loop.m_points.size();
    for (size_t k = 0; k < n; ++k) {
      const Point2D& a = loop.m_points[k];
      const Point2D& b = loop.m_points[(k + 1) % n];
      if (PointsEqual2D(a, b)) continue;
      auto segment = CSectionSegment::Make(a.x, a.y, b.x, b.y);
      segment->m_colour = m_settings.m_cutColor;
      // A depth of -1e60 is nearer than any face, so nothing hides the line and it is the edge
      // behind that gets split. It also lies below the -1e50 by which HideInsideCutAreas knows a
      // cut line.
      segment->m_depthLine = Segment3D{{a.x, -1e60, 0}, {b.x, -1e60, 0}};
      segment->m_start = a;
      segment->m_length = PointDistance2D(a, b);
      m_sectionSegments.push_back(std::move(segment));
    }
  }
}
