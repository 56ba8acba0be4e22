// The hatch: a closed boundary, its own or a slab's, filled with two families of parallel lines, with the tiles of a
// pattern file or with a bitmap pattern brush, holes left unfilled; the fill is kept until the region changes.
#include "drafting/Hatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "drafting/LibraryBlock.h"
#include "foundation/Angles.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "foundation/RegionClip.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/ExplodeDevice.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "platform/framework.h"
#include "platform/win32.h"
#include "structure/SlabHole.h"

namespace {

// Two doubles of 8 bytes for a point, four for a pattern line; ReadBody uses these sizes to hold
// counts against the bytes left.
constexpr int64_t kPointBytes = 16;
constexpr int64_t kLineBytes = 32;

// The clippers' view of a region: the contours point into the area's own vectors.
struct RegionView {
  // The view copies no points, so the area must outlive it and must not be resized while it is in
  // use.
  explicit RegionView(const HatchArea& area) {
    for (const HatchPolygon& hole : area.holes)
      holes.push_back(HatchContour{static_cast<int32_t>(hole.size()), hole.data()});
    region.outer = HatchContour{static_cast<int32_t>(area.outer.size()), area.outer.data()};
    region.holeCount = static_cast<int32_t>(holes.size());
    // Taken only after the last push_back, since a growing vector may move its elements. A copied
    // view would still point into the vector of the first one.
    region.holes = holes.data();
  }
  std::vector<HatchContour> holes;
  HatchRegion region{};
};

// Moves the pieces a clipper appended into the fill.
void TakePieces(CLinkedList* pieces, std::vector<Segment2D>& fill) {
  // Each piece is copied by value and then deleted, which leaves the list empty and ready for the
  // next clipping call.
  while (auto* piece = static_cast<Segment2D*>(pieces->RemoveHead())) {
    fill.push_back(*piece);
    delete piece;
  }
}

// Vertices and holes are compared position by position. The same outline starting at another
// vertex, or the same holes in another order, counts as different, which costs no more than a new
// fill.
bool SameArea(const HatchArea& a, const HatchArea& b) {
  const auto same = [](const HatchPolygon& p, const HatchPolygon& q) {
    if (p.size() != q.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (!PointsEqual2D(p[i], q[i])) return false;
    return true;
  };
  if (!same(a.outer, b.outer) || a.holes.size() != b.holes.size()) return false;
  for (size_t i = 0; i < a.holes.size(); ++i)
    if (!same(a.holes[i], b.holes[i])) return false;
  return true;
}

// True as soon as one vertex of the contour lies outside the object's closed node polygon.
bool ContourOutsideObject(const CDrawObject& object, const HatchPolygon& contour) {
  // The count is held at zero or above before it becomes an unsigned size. Only vertices are
  // tested, not edges, and an empty contour gives false, so BuildRegion checks for emptiness
  // first.
  std::vector<Point2D> polygon(static_cast<size_t>(std::max(object.GetPointCount(), 0)));
  for (int32_t i = 0; i < object.GetPointCount(); ++i) object.GetNodeXY(i, &polygon[i].x, &polygon[i].y);
  for (const Point2D& p : contour)
    if (!PointInPolygonEx(p, polygon.data(), static_cast<int32_t>(polygon.size()))) return true;
  return false;
}

// The length is bounded by the array, so a field filled to its last byte without a terminating
// zero is still read correctly.
template <size_t N>
std::string SettingsText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// At most size - 1 bytes are copied into the zeroed field, so the result is terminated; null gives
// an empty text. The field is cleared first, so text must not point into it.
void CopyText(char* field, size_t size, LPCSTR text) {
  std::memset(field, 0, size);
  if (text) std::memcpy(field, text, strnlen(text, size - 1));
}

// The tolerance grows with the first value: 2e-7 around 1, about 1e-4 around 1000.
bool NearlyEqual(double a, double b) { return std::fabs(a - b) <= (std::fabs(a) + 1) * 1e-7; }

}  // namespace

// Leaves the defaults alone, and with them the loading of a pattern file. Read starts from this
// one because the record brings the values itself.
CHatch::CHatch(CDrawingWndModel* window, Unconstructed) : CDrawObject(window, 0) { SetKind(KIND_HATCH); }

// LoadDefaults returns early when there are no settings, so the flag is set here as well to make
// the first FinishGeometry build the fill.
CHatch::CHatch(CDrawingWndModel* window) : CHatch(window, Unconstructed{}) {
  LoadDefaults();
  m_dirty = true;
}

CHatch::~CHatch() = default;

// The class in the factories

CDrawObject* CHatch::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  auto* hatch = new CHatch(window, Unconstructed{});
  if (!hatch->ReadBase(stream) || !hatch->ReadBody(stream)) {
    stream.FailRead();
    delete hatch;
    return nullptr;
  }
  // Region, fill and transformed pattern are not in the record. The pattern is transformed at once
  // from the scale and angle just read; region and fill wait for FinishGeometry, which the flag
  // forces to build them.
  hatch->m_region = HatchArea{};
  hatch->m_fill.clear();
  hatch->m_dirty = true;
  hatch->TransformPattern();
  return hatch;
}

CDrawObject* CHatch::Make(CDrawingWndModel* window, int32_t) { return new CHatch(window); }

void CHatch::Register(bool on) {
  RegisterObjectReader(KIND_HATCH, on ? Read : nullptr);
  RegisterObjectMaker(KIND_HATCH, on ? Make : nullptr);
}

// Takes the fields in the order Write puts them after the base. On false the hatch may be half
// filled, so Read throws it away.
bool CHatch::ReadBody(CBinaryFile& stream) {
  BYTE type = 0;
  if (!stream.ReadString(m_patternFile, sizeof m_patternFile) || !stream.ReadDouble(&m_scale) ||
      !stream.ReadDouble(&m_angle) || !stream.ReadDouble(&m_familyAngle) || !stream.ReadDouble(&m_spacing1) ||
      !stream.ReadByte(&type) || !stream.ReadDouble(&m_spacing2) || !stream.ReadInt(&m_bitmapId) ||
      !stream.ReadInt(&m_background) || !stream.ReadDouble(&m_offset))
    return false;
  m_type = type;
  if (!stream.ReadString(m_pattern.m_name, sizeof m_pattern.m_name) ||
      !stream.ReadString(m_pattern.m_fileName, sizeof m_pattern.m_fileName))
    return false;
  // Each count is held against what the rest of the file can still hold, so that a lying count fails at once.
  int32_t lines = 0;
  // The default scale lies between the count and the lines, so it is read before the remaining
  // bytes are measured. With 320 bytes left, 10 lines pass and 11 fail.
  if (!stream.ReadInt(&lines) || lines < 0 || !stream.ReadDouble(&m_pattern.m_defaultScale) ||
      lines > stream.GetRemaining() / kLineBytes)
    return false;
  m_pattern.m_lines.resize(static_cast<size_t>(lines));
  for (HatchLine& line : m_pattern.m_lines)
    if (!stream.ReadDouble(&line.x1) || !stream.ReadDouble(&line.y1) || !stream.ReadDouble(&line.x2) ||
        !stream.ReadDouble(&line.y2))
      return false;
  int32_t holes = 0;
  // A hole is at least its point count.
  if (!stream.ReadInt(&holes) || holes < 0 || holes > stream.GetRemaining() / 4) return false;
  m_storedHoles.clear();
  for (int32_t h = 0; h < holes; ++h) {
    int32_t count = 0;
    // With 100 bytes left a hole of 6 points passes, needing 96 bytes, and one of 7 fails before
    // memory is taken for it.
    if (!stream.ReadInt(&count) || count < 0 || count > stream.GetRemaining() / kPointBytes) return false;
    HatchPolygon hole(static_cast<size_t>(count));
    for (Point2D& p : hole)
      if (!stream.ReadDouble(&p.x) || !stream.ReadDouble(&p.y)) return false;
    m_storedHoles.push_back(std::move(hole));
  }
  return true;
}

// Only the hatch's own stored holes are written. Those coming from a slab's children are left out,
// because BuildRegion collects them again from the slab.
void CHatch::Write(CBinaryFile* binary, CGpdFile*) {
  if (!binary) return;
  WriteBase(*binary);
  binary->WriteString(m_patternFile);
  binary->WriteDouble(m_scale);
  binary->WriteDouble(m_angle);
  binary->WriteDouble(m_familyAngle);
  binary->WriteDouble(m_spacing1);
  binary->WriteByte(m_type);
  binary->WriteDouble(m_spacing2);
  binary->WriteInt(m_bitmapId);
  binary->WriteInt(m_background);
  binary->WriteDouble(m_offset);
  binary->WriteString(m_pattern.m_name);
  binary->WriteString(m_pattern.m_fileName);
  binary->WriteInt(m_pattern.GetLineCount());
  binary->WriteDouble(m_pattern.m_defaultScale);
  for (const HatchLine& line : m_pattern.m_lines) {
    binary->WriteDouble(line.x1);
    binary->WriteDouble(line.y1);
    binary->WriteDouble(line.x2);
    binary->WriteDouble(line.y2);
  }
  binary->WriteInt(static_cast<int32_t>(m_storedHoles.size()));
  for (const HatchPolygon& hole : m_storedHoles) {
    binary->WriteInt(static_cast<int32_t>(hole.size()));
    for (const Point2D& p : hole) {
      binary->WriteDouble(p.x);
      binary->WriteDouble(p.y);
    }
  }
}

// Changes the name alone: no pattern is loaded and the fill is not marked for rebuilding.
void CHatch::SetPatternFileName(LPCSTR name) { CopyText(m_patternFile, sizeof m_patternFile, name); }

// The flag makes the next FinishGeometry rebuild the fill even if the boundary is the same, since
// the comparison of regions does not see a change of type.
void CHatch::SetHatchValues(int32_t type, int32_t background, int32_t bitmapId) {
  m_type = static_cast<BYTE>(type);
  m_background = background;
  m_bitmapId = bitmapId;
  m_dirty = true;
}

// The pattern

void CHatch::TransformPattern() {
  // Starts again from the untransformed pattern each time, so repeated calls do not add up their
  // rotation and scale. The file name goes along because LoadDefaults compares it to tell whether
  // the transformed lines are current.
  m_transformed.m_lines.clear();
  std::memcpy(m_transformed.m_name, m_pattern.m_name, sizeof m_pattern.m_name);
  std::memcpy(m_transformed.m_fileName, m_pattern.m_fileName, sizeof m_pattern.m_fileName);
  // With m_scale 2 and a default scale of 5, k is 10, and at angle 0 a line from (0, 0) to (1, 0)
  // ends at (10, 0).
  const double k = m_scale * m_pattern.m_defaultScale;
  for (const HatchLine& line : m_pattern.m_lines) {
    Point2D a{}, b{};
    RotateVector(Point2D{line.x1, line.y1}, a, m_angle);
    RotateVector(Point2D{line.x2, line.y2}, b, m_angle);
    m_transformed.m_lines.push_back(HatchLine{a.x * k, a.y * k, b.x * k, b.y * k});
  }
}

// The region and its fill

HatchArea CHatch::BuildRegion() const {
  // Builds a fresh area and leaves m_region alone, so that FinishGeometry can compare the two. The
  // outer contour comes from the node points, the holes from the stored ones and, below a slab,
  // from its children.
  HatchArea area;
  area.outer.resize(static_cast<size_t>(std::max(m_pointCount, 0)));
  for (int32_t i = 0; i < m_pointCount; ++i) area.outer[static_cast<size_t>(i)] = Point2D{m_x[i], m_y[i]};
  // Offsets up to 1e-7 either way count as none and leave the node points as they are.
  if (std::fabs(m_offset) > 1e-7 && !area.outer.empty())
    OffsetPolygon(area.outer.data(), static_cast<int32_t>(area.outer.size()), m_offset);
  area.holes = m_storedHoles;
  const CDrawObject* slab = GetParentCount() > 0 ? GetParent(0) : nullptr;
  // Only the first parent is looked at, and only a slab adds holes; otherwise the stored holes are
  // all there are.
  if (!slab || slab->GetKind() != KIND_SLAB) return area;
  for (int32_t i = 0; i < slab->GetChildCount(); ++i) {
    const CDrawObject* child = slab->GetChild(i);
    if (!child) continue;
    HatchPolygon contour;
    if (child->GetKind() == KIND_SLAB_HOLE) {
      contour.resize(static_cast<size_t>(std::max(child->GetPointCount(), 0)));
      for (int32_t k = 0; k < child->GetPointCount(); ++k) child->GetNodeXY(k, &contour[k].x, &contour[k].y);
    } else if (const auto* block = dynamic_cast<const CLibraryBlock*>(child)) {
      contour = block->GetOutlineContour();
    } else {
      continue;
    }
    // A contour with even one vertex outside the slab is dropped whole, not trimmed. The test uses
    // the slab's own node points, not the outer contour shifted by m_offset.
    if (!contour.empty() && !ContourOutsideObject(*slab, contour)) area.holes.push_back(std::move(contour));
  }
  return area;
}

// Clips a line through the corner against the region, then shifts it by the spacing, first to one
// side and then to the other, until reach is used up. A reach of 1300 with a spacing of 100 makes
// 13 passes per side.
void CHatch::FillFamily(double degrees, double spacing, double reach, const Point2D& corner) {
  // A spacing that is not positive, or too small against the boundary to move the line or to end the passes soon,
  // would never end them.
  if (!(spacing > 0) || !(reach > 0) || reach / spacing > HATCH_MAX_LINES_PER_PASS) return;
  // The second point, 100 units along the angle, only fixes the direction. Normalizing the line
  // makes its c a distance, so that adding the spacing to c moves the line by just that much.
  const double radians = degrees * M_PI / 180;
  Line2D base{};
  if (LineFromPoints(corner, Point2D{corner.x + 100 * std::cos(radians), corner.y + 100 * std::sin(radians)}, base) !=
          STATUS_DONE ||
      base.Normalize() != STATUS_DONE)
    return;
  // Far from the origin a small spacing can vanish in rounding: neighbouring doubles near 1e17 are
  // 16 apart, so adding 1 changes nothing and each pass would clip the same line.
  if (base.c + spacing == base.c || base.c - spacing == base.c) return;
  const RegionView view(m_region);
  CLinkedList* pieces = CLinkedList::Create();
  for (double direction : {1.0, -1.0}) {
    Line2D line = base;
    for (double t = 0; t < reach; t += spacing) {
      HatchLineSegments(line, view.region, pieces);
      TakePieces(pieces, m_fill);
      line.c += direction * spacing;
    }
  }
  pieces->Free();
}

void CHatch::FillLineFamilies() {
  if (m_pointCount <= 0) return;
  // The start values lie beyond usable coordinates, so the first node point replaces all four.
  double minX = 1.7e200, minY = 1.7e200, maxX = -1.7e200, maxY = -1.7e200;
  for (int32_t i = 0; i < m_pointCount; ++i) {
    minX = std::min(minX, m_x[i]);
    maxX = std::max(maxX, m_x[i]);
    minY = std::min(minY, m_y[i]);
    maxY = std::max(maxY, m_y[i]);
  }
  // A boundary 1000 wide and 400 high gives a reach of 1300.
  const double reach = 1.3 * std::max(maxX - minX, maxY - minY);
  FillFamily(m_angle, m_spacing1, reach, Point2D{minX, minY});
  // The second family's angle is counted from the first: m_angle 30 and m_familyAngle 90 draw it
  // at 120 degrees.
  FillFamily(m_familyAngle + m_angle, m_spacing2, reach, Point2D{minX, minY});
}

void CHatch::FillPattern() {
  // The side of a tile, the same product TransformPattern scales the lines by; the two must stay
  // equal or the lines no longer fit the grid. The test below also keeps zero, negative and NaN
  // sides out of the division.
  const double s = m_pattern.m_defaultScale * m_scale;
  if (!(s > 1e-7) || m_pointCount <= 0) return;
  double minX = 1.7e200, minY = 1.7e200, maxX = -1.7e200, maxY = -1.7e200;
  for (int32_t i = 0; i < m_pointCount; ++i) {
    minX = std::min(minX, m_x[i]);
    maxX = std::max(maxX, m_x[i]);
    minY = std::min(minY, m_y[i]);
    maxY = std::max(maxY, m_y[i]);
  }
  const double d = 1.3 * std::max(maxX - minX, maxY - minY);
  // Tiles along each axis of the grid. With d 1300 and s 100 this is (13 + 1) * 2 = 28, or 784
  // tiles; the grid starts d before the corner and ends d + 2 * s past it.
  const double n = (d / s + 1) * 2;
  // A scale tiny against the boundary would need more tiles than a regeneration can wait for.
  if (!(n > 0) || n * n > HATCH_MAX_TILES) return;
  const RegionView view(m_region);
  CLinkedList* pieces = CLinkedList::Create();
  const Point2D corner{minX, minY};
  for (double i = 0; i < n; ++i)
    for (double j = 0; j < n; ++j) {
      Point2D r{};
      // The tile's origin is turned about the corner by the hatch angle. The lines in
      // m_transformed are already turned by it, so below they are only shifted.
      RotatePoint(corner, Point2D{minX - d + i * s, minY - d + j * s}, m_angle, r);
      if (r.x + s < minX || r.y + s < minY) continue;
      for (const HatchLine& line : m_transformed.m_lines) {
        const Segment2D segment{{line.x1 + r.x, line.y1 + r.y}, {line.x2 + r.x, line.y2 + r.y}};
        ClipSegmentToRegion(segment, view.region, pieces);
        TakePieces(pieces, m_fill);
      }
    }
  pieces->Free();
}

void CHatch::FinishGeometry() {
  if (GetParentCount() > 0) {
    if (const CDrawObject* parent = GetParent(0)) {
      // The hatch takes over the node points of its first parent, count included: 4 points under a
      // parent with 6 get 2 more. This comes before BuildRegion, which reads them.
      const int32_t n = parent->GetPointCount();
      if (m_pointCount < n) AddNodePoints(n - m_pointCount);
      if (m_pointCount > n) RemoveNodePoints(m_pointCount - n);
      for (int32_t i = 0; i < n; ++i) {
        double x = 0, y = 0;
        parent->GetNodeXY(i, &x, &y);
        SetNodeXY(i, x, y);
      }
    }
  }
  HatchArea area = BuildRegion();
  // The region is worked out on each call, but the costly clipping is skipped while it stays the
  // same and nothing has set the flag.
  if (!m_dirty && SameArea(area, m_region)) return;
  m_dirty = false;
  // Must be stored before filling, since FillFamily and FillPattern clip against m_region and not
  // against the local area.
  m_region = std::move(area);
  // A bitmap hatch is painted straight from m_region; Draw does not use m_fill for this type.
  if (m_type == HATCH_TYPE_BITMAP) return;
  m_fill.clear();
  if (m_type == HATCH_TYPE_LINES)
    FillLineFamilies();
  else if (m_type == HATCH_TYPE_PATTERN)
    FillPattern();
}

// Drawing

void CHatch::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  // The region is empty after Read or Clone, so such a hatch draws nothing until FinishGeometry
  // has run.
  if (!device || m_region.outer.size() < 3) return;
  device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  if (m_type == HATCH_TYPE_BITMAP) {
    DrawBitmapFill();
    return;
  }
  for (const Segment2D& s : m_fill) device->Line(s.p1.x, s.p1.y, s.p2.x, s.p2.y);
}

// Relies on Draw having checked the window and the device. The device type decides the way: an
// explode device gets a new hatch, the picking and measuring devices get an outline, and others
// are painted with a brush.
void CHatch::DrawBitmapFill() {
  CGraphicsDevice* device = m_window->GetDevice();
  const int32_t kind = device->GetType();
  if (kind == DEVICE_EXPLODE) {
    auto* explode = static_cast<CExplodeDevice*>(device);
    std::vector<Point2D> points(static_cast<size_t>(m_pointCount));
    for (int32_t i = 0; i < m_pointCount; ++i) points[static_cast<size_t>(i)] = Point2D{m_x[i], m_y[i]};
    CDrawObject* made =
        CreateHatchFromPoints(explode->GetTarget(), points.data(), m_pointCount, m_background, m_color, m_bitmapId);
    if (auto* copy = dynamic_cast<CHatch*>(made)) {
      // The region's holes, the slab's among them, become stored holes of the new hatch, so it
      // does not need the slab to find them. They are set after creation, hence the flag and
      // another FinishGeometry.
      copy->m_storedHoles = m_region.holes;
      copy->m_dirty = true;
      copy->FinishGeometry();
    }
    return;
  }
  if (kind == DEVICE_PICK || kind == DEVICE_EXTENTS || kind == DEVICE_HIT_TEST) {
    std::vector<Point2D> points(static_cast<size_t>(m_pointCount));
    for (int32_t i = 0; i < m_pointCount; ++i) points[static_cast<size_t>(i)] = Point2D{m_x[i], m_y[i]};
    // The device gets the bare node points: neither the holes nor the offset take part here.
    device->PickArea(points.data(), m_pointCount);
    return;
  }
  const auto polygonRegion = [this, device](const HatchPolygon& polygon) {
    std::vector<Point2D> points(polygon.size());
    for (size_t i = 0; i < polygon.size(); ++i) m_window->WorldToDevice(polygon[i].x, polygon[i].y, &points[i].x, &points[i].y);
    return device->PolygonRegion(points);
  };
  // This function owns the region from here on and deletes it at the end, like the region of each
  // hole once it has been cut out.
  HRGN region = polygonRegion(m_region.outer);
  if (!region) return;
  for (const HatchPolygon& hole : m_region.holes) {
    // Fewer than three points enclose no area, so there is nothing to cut.
    if (hole.size() < 3) continue;
    if (HRGN cut = polygonRegion(hole)) {
      ::CombineRgn(region, region, cut, RGN_DIFF);
      ::DeleteObject(cut);
    }
  }
  // With a monochrome bitmap GDI paints a pattern brush in the text colour for 0 bits and the
  // background colour for 1 bits, so both are set before the region is filled.
  device->SetBackColor(m_background);
  device->SetTextColor(m_color);
  device->SetPen(m_background, DEVICE_PEN_NULL, 1);
  HBITMAP bitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCE(m_bitmapId));
  // A missing bitmap gives no brush, and nothing is painted.
  if (HBRUSH brush = bitmap ? ::CreatePatternBrush(bitmap) : nullptr) {
    device->FillRegion(region, brush);
    ::DeleteObject(brush);
  }
  if (bitmap) ::DeleteObject(bitmap);
  ::DeleteObject(region);
}

void CHatch::DrawPreview() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || HasStatus(OBJECT_NO_PREVIEW)) return;
  for (int32_t i = 0; i < m_pointCount; ++i) {
    // The remainder closes the outline: of four points, the last joins back to point 0. With no
    // points the loop does not run, so there is no division by zero.
    const int32_t k = (i + 1) % m_pointCount;
    device->Line(m_x[i], m_y[i], m_x[k], m_y[k]);
  }
}

void CHatch::DrawGrips() { DrawPolygonGrips(m_x.data(), m_y.data(), m_pointCount); }

void CHatch::Erase() {
  if (!m_window) return;
  // Drawing once more in the window's background colour covers the hatch. Both colours are swapped
  // because a bitmap fill uses both, and both are put back afterwards.
  const int32_t colour = m_color, background = m_background;
  m_color = m_background = m_window->GetBackgroundColor();
  Draw();
  m_color = colour;
  m_background = background;
}

// The nearest node point wins however far away it is; no limit is applied here. The point is
// changed only when the result is true.
bool CHatch::SnapEndPoint(Point2D& point, bool recordNode) {
  if (m_pointCount <= 0) return false;
  double best = 1.7e200;
  int32_t nearest = -1;
  for (int32_t i = 0; i < m_pointCount; ++i) {
    const double d = std::hypot(m_x[i] - point.x, m_y[i] - point.y);
    // A node must be nearer by more than a small margin, so of equally distant ones the first is
    // kept. With best at 9 the margin is 1e-6.
    if (d < best - (std::fabs(best) + 1) * 1e-7) {
      best = d;
      nearest = i;
    }
  }
  if (nearest < 0) return false;
  point = Point2D{m_x[nearest], m_y[nearest]};
  if (recordNode && m_window) m_window->SetSnapNode(m_window->FindOrCreateNode(point.x, point.y));
  return true;
}

// Only the parents' child lists change. The hatch keeps its own list of parents, which is what
// lets Connect enter it again.
void CHatch::Detach() {
  for (int32_t i = 0; i < GetParentCount(); ++i)
    if (CDrawObject* parent = GetParent(i)) parent->RemoveChild(this);
}

void CHatch::Connect() {
  for (int32_t i = 0; i < GetParentCount(); ++i)
    if (CDrawObject* parent = GetParent(i)) parent->AddChild(this);
}

CDrawObject* CHatch::Clone() const {
  // This constructor loads the defaults, so the fields below overwrite them with the hatch's own
  // values.
  auto* copy = new CHatch(m_window);
  CopyBaseTo(copy);
  copy->m_type = m_type;
  copy->m_familyAngle = m_familyAngle;
  copy->m_background = m_background;
  copy->m_offset = m_offset;
  copy->m_spacing1 = m_spacing1;
  copy->m_spacing2 = m_spacing2;
  copy->m_angle = m_angle;
  copy->m_scale = m_scale;
  copy->SetPatternFileName(m_patternFile);
  copy->m_bitmapId = m_bitmapId;
  std::memcpy(copy->m_pattern.m_name, m_pattern.m_name, sizeof m_pattern.m_name);
  std::memcpy(copy->m_pattern.m_fileName, m_pattern.m_fileName, sizeof m_pattern.m_fileName);
  copy->m_pattern.m_defaultScale = m_pattern.m_defaultScale;
  copy->m_pattern.m_lines = m_pattern.m_lines;
  copy->m_storedHoles = m_storedHoles;
  // Needs the scale, angle and pattern lines copied above. Region and fill are not taken over; the
  // flag leaves them to the copy's own FinishGeometry.
  copy->TransformPattern();
  copy->m_region = HatchArea{};
  copy->m_fill.clear();
  copy->m_dirty = true;
  return copy;
}

// Defaults

void CHatch::StoreDefaults() {
  if (!g_objectSettings) return;
  // The hatch type is not among the defaults, neither here nor in LoadDefaults.
  CHatchSettings& s = g_objectSettings->m_hatch;
  s.m_familyAngle = m_familyAngle;
  s.m_spacingX = m_spacing1;
  s.m_spacingY = m_spacing2;
  s.m_color = m_color;
  s.m_backgroundColor = m_background;
  s.m_offset = m_offset;
  s.m_angle = m_angle;
  s.m_ratio = m_scale;
  CopyText(s.m_patternFile, sizeof s.m_patternFile, m_patternFile);
  s.m_fillPattern = m_bitmapId;
}

void CHatch::LoadDefaults() {
  if (!g_objectSettings) return;
  const CHatchSettings& s = g_objectSettings->m_hatch;
  // Kept before the settings overwrite them, to tell further down whether the pattern has to be
  // transformed again.
  const double oldAngle = m_angle, oldScale = m_scale;
  m_familyAngle = s.m_familyAngle;
  m_spacing1 = s.m_spacingX;
  m_spacing2 = s.m_spacingY;
  m_color = s.m_color;
  m_background = s.m_backgroundColor;
  m_offset = s.m_offset;
  m_angle = s.m_angle;
  m_scale = s.m_ratio;
  SetPatternFileName(SettingsText(s.m_patternFile).c_str());
  m_bitmapId = s.m_fillPattern;
  // The pattern is loaded only when its name differs from the one held. Load takes no argument, so
  // the new name is put into m_pattern first.
  if (std::strcmp(m_patternFile, m_pattern.m_fileName) != 0) {
    CopyText(m_pattern.m_fileName, sizeof m_pattern.m_fileName, m_patternFile);
    m_pattern.Load();
  }
  // Comes after the loading so that it works on the new lines. It is skipped when name, angle and
  // scale are all as before.
  if (std::strcmp(m_patternFile, m_transformed.m_fileName) != 0 || !NearlyEqual(m_angle, oldAngle) ||
      !NearlyEqual(m_scale, oldScale))
    TransformPattern();
  // Spacing, offset or second angle may have changed even where the pattern did not, so the fill
  // is rebuilt in any case.
  m_dirty = true;
}
