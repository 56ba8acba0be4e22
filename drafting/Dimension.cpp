// The dimension: its rows, defaults, stored form, the collection of the measured points from walls, openings and
// columns, and the operations every drawing object answers.
#include "drafting/Dimension.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/TextItem.h"

namespace {

// Node points 0 and 1 are the ends of the base line and 2 and 3 the ends of the axis row, as
// RowEndPoints writes them, so a dimension needs all four.
constexpr int32_t kShapePoints = 4;
// The reserved word of the base record that the drafting classes carry.
constexpr int32_t kDraftingReservedWord = 2;
// The base line keeps to this range of directions so that its texts read from below or from the right.
constexpr double kUprightLow = 90.0000091;
// The lower bound is excluded and the upper one included: a line at exactly 90 stays as it is,
// while one at exactly 270 is turned round to 90.
constexpr double kUprightHigh = 270.0000271;
// A plan angle this near 90 is vertical: the rows are ordered by y.
constexpr double kVerticalTolerance = 9.1e-6;
// IsPerpendicular takes off quarter turns down to this limit. It lies a little below 90, so that a
// difference of 90 with a small rounding error still comes down to about 0 and not to about 90.
constexpr double kQuarterTurnBelow = 89.9999909;
// Start value for the search for a greatest distance in WallFaceExtremes; it is far below zero
// because a real distance may be 0.
constexpr double kFarNegative = -1.7e200;

// The tolerance is taken from b alone, so pass the value that serves as the reference second.
bool SameValue(double a, double b) { return std::fabs(a - b) <= tol(b); }
bool SamePoint(const Point2D& a, double x, double y) { return SameValue(a.x, x) && SameValue(a.y, y); }

// Unit vector of a direction in degrees. Callers pass the plan angle plus 90 to get the normal on
// the left of the base line.
Point2D Direction(double degrees) { return Point2D{std::cos(degrees * DEG_TO_RAD), std::sin(degrees * DEG_TO_RAD)}; }
// Goes from p along v by k times its length, so with a vector from Direction k is the distance
// itself, and a negative k goes the other way.
Point2D Plus(const Point2D& p, const Point2D& v, double k) { return Point2D{p.x + v.x * k, p.y + v.y * k}; }
Point2D Midpoint(const Point2D& a, const Point2D& b) { return Point2D{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The foot of the perpendicular from p on the infinite line through the segment; its start for a point segment.
Point2D Foot(const Point2D& p, const Segment2D& line) {
  const double dx = line.p2.x - line.p1.x;
  const double dy = line.p2.y - line.p1.y;
  const double length2 = dx * dx + dy * dy;
  // The division below needs a length; a segment shorter than the tolerance counts as a point.
  if (length2 <= GEOM_EPS * GEOM_EPS) return line.p1;
  // Position along the segment, 0 at its start and 1 at its end, and not limited to that range.
  // For the line (0,0) to (10,0) and p = (3,4) it is 30 / 100 = 0.3, which gives the foot (3,0).
  const double t = ((p.x - line.p1.x) * dx + (p.y - line.p1.y) * dy) / length2;
  return Point2D{line.p1.x + t * dx, line.p1.y + t * dy};
}

// Measured to the infinite line, so a point beyond the end of the segment still gets its
// perpendicular distance.
double DistanceToLine(const Point2D& p, const Segment2D& line) { return PointDistance2D(p, Foot(p, line)); }

// The first of several equal points stays at its place and later ones are dropped. Otherwise two
// walls that meet in a point would put an interval of length zero into the chain.
void AppendUnique(std::vector<Point2D>& row, double x, double y) {
  for (const Point2D& p : row)
    if (SamePoint(p, x, y)) return;
  row.push_back(Point2D{x, y});
}

bool IsWallKind(const CDrawObject* object) {
  return object && (object->GetKind() == KIND_WALL || object->GetKind() == KIND_ARCH_SLAB_EDGE);
}

// The member's band about its centre line (node points 0 and 1): left start, right start, right end, left end.
void Band(const CDrawObject* member, double width, double left, Point2D corners[4]) {
  SegmentToRectangle(corners, member->m_x[0], member->m_y[0], member->m_x[1], member->m_y[1], width, left);
}

}  // namespace

// The kind has to be set before LoadDefaults, which chooses the rows and the extension mode by it.
CDimension::CDimension(CDrawingWndModel* window, int32_t kind) : CDrawObject(window, kShapePoints) {
  m_reserved = kDraftingReservedWord;
  m_kind = kind;
  InitDefaultLogFont(m_font);
  // The total row holds two points from the start, so it has a first and a last one even before
  // SetTotalRow fills it.
  m_rows[3].assign(2, Point2D{0, 0});
  LoadDefaults();
}

// The class in the factories

CDrawObject* CDimension::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind) {
  // Owned here until the whole record has been read; each failure ends in the delete below, and
  // the caller gets either a complete object or null.
  auto* dimension = new CDimension(window, kind);
  bool read = true;
  if (kind == KIND_DIMENSION_FREE) {
    // The free dimension's clicked points come before its base record; a count the file cannot hold is refused
    // before anything is allocated for it.
    int32_t count = 0;
    // Two doubles of 8 bytes for each point: with 40 bytes left in the file a count of 2 passes
    // and a count of 3 is refused.
    constexpr int64_t kPointBytes = 16;
    read = stream.ReadInt(&count);
    if (read && (count < 0 || count > stream.GetRemaining() / kPointBytes)) {
      stream.FailRead();
      read = false;
    }
    for (int32_t i = 0; read && i < count; ++i) {
      Point2D p{};
      read = stream.ReadDouble(&p.x) && stream.ReadDouble(&p.y);
      if (read) dimension->m_rows[0].push_back(p);
    }
  }
  // The three parts are read in the order in which Write puts them out, and a failure in one keeps
  // the next from being read.
  read = read && dimension->ReadBase(stream) && dimension->ReadFields(stream);
  if (!read) {
    delete dimension;
    return nullptr;
  }
  // A base record may bring fewer points than the rows use; the missing ones are added so that
  // slots 2 and 3 exist for the axis row.
  if (dimension->m_pointCount < kShapePoints) dimension->AddNodePoints(kShapePoints - dimension->m_pointCount);
  // The face name comes from the file and may fill the whole array, so its end is set here before
  // it is used as a string.
  dimension->m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
  return dimension;
}

// The order and width of these reads are the stored form and must match Write field by field. The
// chain stops at the first read that fails and leaves the fields after it unread.
bool CDimension::ReadFields(CBinaryFile& stream) {
  return stream.ReadInt(&m_side) && stream.ReadByte(&m_rowEnabled[0]) && stream.ReadByte(&m_rowEnabled[1]) &&
         stream.ReadByte(&m_rowEnabled[2]) && stream.ReadByte(&m_rowEnabled[3]) && stream.ReadInt(&m_linkedWallFace) &&
         stream.ReadInt(&m_linkedWall) && stream.ReadDouble(&m_lineExtension) && stream.ReadInt(&m_extensionMode) &&
         stream.ReadDouble(&m_extensionLength) && stream.ReadDouble(&m_terminatorSize) &&
         stream.ReadDouble(&m_overshoot) && stream.ReadInt(&m_terminatorStyle) && stream.ReadInt(&m_textPosition) &&
         stream.ReadInt(&m_decimals) && stream.ReadInt(&m_textColor) && stream.ReadInt(&m_terminatorColor) &&
         stream.ReadDouble(&m_textHeight) && stream.ReadLogFont(&m_font) && stream.ReadByte(&m_offsetOption) &&
         stream.ReadDouble(&m_offsetDistance) && stream.ReadByte(&m_reservedByte) && stream.ReadDouble(&m_textOffset) &&
         stream.ReadDouble(&m_rowSpacing) && stream.ReadByte(&m_unitCm) && stream.ReadByte(&m_considerPlaster) &&
         stream.ReadDouble(&m_textGapOutside) && stream.ReadByte(&m_considerColumns);
}

CDrawObject* CDimension::Make(CDrawingWndModel* window, int32_t kind) { return new CDimension(window, kind); }

// One list of kinds serves both directions, so whatever is registered is also taken out again: off
// puts null in place of the reader and the maker.
void CDimension::Register(bool on) {
  for (int32_t kind : {KIND_DIMENSION_INSIDE, KIND_DIMENSION_OUTSIDE, KIND_DIMENSION_FREE}) {
    RegisterObjectReader(kind, on ? Read : nullptr);
    RegisterObjectMaker(kind, on ? Make : nullptr);
  }
}

// Only the binary form is written; without a binary stream the call does nothing. A field added
// here needs its read at the same place in ReadFields, or every later value is read from the wrong
// bytes.
void CDimension::Write(CBinaryFile* binary, CGpdFile*) {
  if (!binary) return;
  // The points go ahead of the base record because Read takes them before it calls ReadBase. The
  // other kinds store none, as UpdateFromLinks collects theirs anew.
  if (m_kind == KIND_DIMENSION_FREE) {
    binary->WriteInt(static_cast<int32_t>(m_rows[0].size()));
    for (const Point2D& p : m_rows[0]) {
      binary->WriteDouble(p.x);
      binary->WriteDouble(p.y);
    }
  }
  WriteBase(*binary);
  binary->WriteInt(m_side);
  for (BYTE enabled : m_rowEnabled) binary->WriteByte(enabled);
  binary->WriteInt(m_linkedWallFace);
  binary->WriteInt(m_linkedWall);
  binary->WriteDouble(m_lineExtension);
  binary->WriteInt(m_extensionMode);
  binary->WriteDouble(m_extensionLength);
  binary->WriteDouble(m_terminatorSize);
  binary->WriteDouble(m_overshoot);
  binary->WriteInt(m_terminatorStyle);
  binary->WriteInt(m_textPosition);
  binary->WriteInt(m_decimals);
  binary->WriteInt(m_textColor);
  binary->WriteInt(m_terminatorColor);
  binary->WriteDouble(m_textHeight);
  binary->WriteLogFont(m_font);
  binary->WriteByte(m_offsetOption);
  binary->WriteDouble(m_offsetDistance);
  binary->WriteByte(m_reservedByte);
  binary->WriteDouble(m_textOffset);
  binary->WriteDouble(m_rowSpacing);
  binary->WriteByte(m_unitCm);
  binary->WriteByte(m_considerPlaster);
  binary->WriteDouble(m_textGapOutside);
  binary->WriteByte(m_considerColumns);
}

// Defaults

void CDimension::StoreDefaults() {
  // Makes the values of this dimension the defaults that LoadDefaults gives to new ones. The side
  // and the linked wall belong to the single dimension and are not passed on.
  if (!g_objectSettings) return;
  CDimensionSettings& settings = g_objectSettings->m_dimension;
  settings.m_font = m_font;
  settings.m_textColor = m_textColor;
  settings.m_lineColor = m_color;
  settings.m_terminatorColor = m_terminatorColor;
  settings.m_textHeight = m_textHeight;
  settings.m_terminatorSize = m_terminatorSize;
  settings.m_extensionLength = m_extensionLength;
  settings.m_lineExtension = m_lineExtension;
  settings.m_overshoot = m_overshoot;
  settings.m_textPosition = m_textPosition;
  settings.m_extensionMode = m_extensionMode;
  settings.m_terminatorStyle = m_terminatorStyle;
  settings.m_decimals = m_decimals;
  for (size_t i = 0; i < DIMENSION_ROW_COUNT; ++i) settings.m_rowEnabled[i] = m_rowEnabled[i];
  settings.m_offsetOption = m_offsetOption;
  settings.m_considerColumns = m_considerColumns;
  settings.m_considerPlaster = m_considerPlaster;
  settings.m_offsetDistance = m_offsetDistance;
  settings.m_rowSpacing = m_rowSpacing;
  settings.m_textOffset = m_textOffset;
  // The settings hold this gap a thousand times larger than the field does, so 0.15 here becomes
  // 150 there; LoadDefaults multiplies by 0.001 to get back.
  settings.m_textGapOutside = m_textGapOutside * 1000;
  settings.m_unitCm = m_unitCm;
}

// Runs from the constructor, so a new object starts with the current settings, and Read then
// replaces them with the stored values.
void CDimension::LoadDefaults() {
  SetKind(m_kind);
  // Set ahead of the test for the settings, so that it also holds when there are none.
  if (m_kind == KIND_DIMENSION_INSIDE || m_kind == KIND_DIMENSION_OUTSIDE) m_notAllowedWorkingMode = 1;
  if (!g_objectSettings) return;
  const CDimensionSettings& settings = g_objectSettings->m_dimension;
  // Only the outside dimension takes its rows and its offset option from the settings; the other
  // two kinds get fixed values below.
  if (m_kind == KIND_DIMENSION_OUTSIDE) {
    m_extensionMode = settings.m_extensionMode;
    for (size_t i = 0; i < DIMENSION_ROW_COUNT; ++i) m_rowEnabled[i] = settings.m_rowEnabled[i];
    m_offsetOption = settings.m_offsetOption;
  } else {
    // Inside dimensions tick their crossings; inside and free dimensions show their one chain only.
    m_extensionMode = m_kind == KIND_DIMENSION_INSIDE ? DIMENSION_EXTENSION_TICK : settings.m_extensionMode;
    // Row 0 is the detail chain, the one in which clicked points and wall crossings are kept.
    m_rowEnabled[0] = 1;
    m_rowEnabled[1] = m_rowEnabled[2] = m_rowEnabled[3] = 0;
    m_offsetOption = 0;
    m_side = 1;
  }
  m_font = settings.m_font;
  m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
  m_textColor = settings.m_textColor;
  m_color = settings.m_lineColor;
  m_terminatorColor = settings.m_terminatorColor;
  m_textHeight = settings.m_textHeight;
  m_terminatorSize = settings.m_terminatorSize;
  m_extensionLength = settings.m_extensionLength;
  m_lineExtension = settings.m_lineExtension;
  m_overshoot = settings.m_overshoot;
  m_textPosition = settings.m_textPosition;
  m_terminatorStyle = settings.m_terminatorStyle;
  m_decimals = settings.m_decimals;
  m_considerColumns = settings.m_considerColumns;
  m_considerPlaster = settings.m_considerPlaster;
  m_offsetDistance = settings.m_offsetDistance;
  m_rowSpacing = settings.m_rowSpacing;
  m_textOffset = settings.m_textOffset;
  // Reverses the factor of 1000 in StoreDefaults; the two must be changed together.
  m_textGapOutside = settings.m_textGapOutside * 0.001;
  m_unitCm = settings.m_unitCm;
}

// Rows

void CDimension::AddChainPoint(double x, double y) { AppendUnique(m_rows[0], x, y); }

// Equal points are dropped here too, so the row ends that CollectOutsidePoints adds last do not
// double an axis that lies on them.
void CDimension::AddAxisPoint(double x, double y) { AppendUnique(m_rows[1], x, y); }

void CDimension::RemoveChainPoint(double x, double y) {
  std::vector<Point2D>& row = m_rows[0];
  // The test compares before it counts down, so the unsigned index stops at 0 and an empty row is
  // skipped. One match at most is removed, searched from the end of the row.
  for (size_t i = row.size(); i-- > 0;) {
    if (SamePoint(row[i], x, y)) {
      row.erase(row.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// The detail row has to be sorted first, because its first and last points are taken for the outer
// ones. For sorted points at 0, 4 and 9 the total runs from 0 to 9. An empty detail row leaves the
// total as it was.
void CDimension::SetTotalRow() {
  if (m_rows[0].empty()) return;
  m_rows[3] = {m_rows[0].front(), m_rows[0].back()};
}

// Copies whatever the detail row holds at the moment of the call. CollectOutsidePoints therefore
// calls it after the walls and before the openings and columns.
void CDimension::CopyDetailToWallTotal() { m_rows[2] = m_rows[0]; }

// Swaps the ends of the base line when it runs towards the left and keeps the plan angle in step:
// a line at 200 is turned to 380, which is normalized to 20. RowEndPoints relies on the result, as
// it takes the lower x for the start.
void CDimension::NormalizeDirection() {
  double a = LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]);
  if (a > kUprightLow && a <= kUprightHigh) {
    std::swap(m_x[0], m_x[1]);
    std::swap(m_y[0], m_y[1]);
    a += 180;
    NormalizeAngle(a);
  }
  m_planAngle = a;
}

void CDimension::UpdateSide() {
  // Without a measured point the side stays as it was.
  if (m_rows[0].empty()) return;
  const Point2D& first = m_rows[0].front();
  // Direction from the start of the base line to the first measured point; its place within the
  // half turn left of the base line tells on which side the object lies.
  const double b = LineAngle(m_x[0], m_y[0], first.x, first.y);
  // The side points away from the measured object, so that further rows move outwards. With a plan
  // angle of 0, a base line starting at (0,0) and a first point at (2,3), the direction is about
  // 56 and the side becomes -1: RowLine then shifts downwards.
  m_side = AngleInRangeExclusive(m_planAngle, m_planAngle + 180, b) ? -1 : 1;
}

// Projects the points of the row onto its line, finds the outermost feet and stores them,
// lengthened by the line extension, as node points. For a base line along y = 0, points (2,5) and
// (7,5) and an extension of 0.5, the ends become (1.5,0) and (7.5,0). An empty row changes
// nothing, and every row but the axis row is treated as the detail row.
void CDimension::RowEndPoints(int32_t row) {
  const size_t r = RowIndex(row) == 1 ? 1 : 0;
  const std::vector<Point2D>& points = m_rows[r];
  if (points.empty()) return;
  Segment2D line{NodePoint(0), NodePoint(1)};
  if (r == 1) {
    const double shift = m_rowEnabled[0] ? m_rowSpacing : 0;
    const Point2D n = Direction(m_planAngle + 90);
    line = {Plus(line.p1, n, shift), Plus(line.p2, n, shift)};
  }
  // On a vertical line all feet have the same x, so only y can tell them apart.
  const bool vertical = std::fabs(m_planAngle - 90) <= kVerticalTolerance;
  Point2D low = Foot(points.front(), line);
  Point2D high = low;
  for (const Point2D& p : points) {
    const Point2D f = Foot(p, line);
    const double v = vertical ? f.y : f.x;
    const double lowValue = vertical ? low.y : low.x;
    const double highValue = vertical ? high.y : high.x;
    if (v < lowValue - tol(lowValue)) low = f;
    if (v > highValue + tol(highValue)) high = f;
  }
  // The low foot is moved against the plan angle and the high one along it. This lengthens the
  // line only while the plan angle points towards greater x, or greater y for a vertical line.
  const Point2D first = Plus(low, Direction(m_planAngle + 180), m_lineExtension);
  const Point2D second = Plus(high, Direction(m_planAngle), m_lineExtension);
  const int32_t at = r == 1 ? 2 : 0;
  SetNodeXY(at, first.x, first.y);
  SetNodeXY(at + 1, second.x, second.y);
}

// Selection sort by the distance of each foot from the start of the row line. RowEndPoints has to
// run first and put that start at the low end: the distance has no sign, so with a start between
// the points, feet at -3 and 2 would come out as 2, -3.
void CDimension::SortRowPoints(int32_t row) {
  const size_t r = RowIndex(row) == 1 ? 1 : 0;
  const int32_t at = r == 1 ? 2 : 0;
  const Segment2D line{NodePoint(at), NodePoint(at + 1)};
  const Point2D start = line.p1;
  std::vector<Point2D>& points = m_rows[r];
  for (size_t i = 0; i < points.size(); ++i) {
    size_t nearest = i;
    double best = PointDistance2D(Foot(points[i], line), start);
    for (size_t j = i + 1; j < points.size(); ++j) {
      const double d = PointDistance2D(Foot(points[j], line), start);
      // Only a clearly nearer foot takes the lead, so rounding differences do not exchange points
      // that project to the same place.
      if (d < best - tol(best)) {
        best = d;
        nearest = j;
      }
    }
    std::swap(points[i], points[nearest]);
  }
}

void CDimension::BuildRows() {
  // Counts the rows already built, which is the number of spacings the next one is moved out.
  // Hidden rows leave no gap: with only the axis and total rows shown, the axis row gets 0 and the
  // total row 1.
  int32_t before = 0;
  if (m_rowEnabled[0]) BuildRow(before++, DIMENSION_ROW_DETAIL);
  // An axis row without points is left out and takes up no place, so the rows after it move closer
  // to the base line.
  if (m_rowEnabled[1] && !m_rows[1].empty()) BuildRow(before++, DIMENSION_ROW_AXIS);
  if (m_rowEnabled[2]) BuildRow(before++, DIMENSION_ROW_WALL_TOTAL);
  if (m_rowEnabled[3]) BuildRow(before, DIMENSION_ROW_TOTAL);
}

// The line of a row, parallel to the base line and moved by one spacing for each row before it.
// With side -1, spacing 0.5 and two rows before, the shift along the left normal is -1.
Segment2D CDimension::RowLine(int32_t before) const {
  const Point2D n = Direction(m_planAngle + 90);
  const double shift = m_side * m_rowSpacing * before;
  return Segment2D{Plus(NodePoint(0), n, shift), Plus(NodePoint(1), n, shift)};
}

// Collection from the measured objects

void CDimension::UpdateFromLinks() {
  // The points of a free dimension are its own data and cannot be collected again, so this has to
  // return before the rows are cleared.
  if (m_kind == KIND_DIMENSION_FREE) {
    BuildRows();
    return;
  }
  m_rows[0].clear();
  m_rows[1].clear();
  m_rows[2].clear();
  // Handles of objects that no longer exist in the window are dropped before the collection goes
  // through the parents.
  if (m_window) std::erase_if(m_parents, [this](int32_t handle) { return !m_window->FindObject(handle); });
  if (m_kind == KIND_DIMENSION_INSIDE)
    CollectInsidePoints();
  else
    CollectOutsidePoints();
  // Ends first, then order, because SortRowPoints measures from the end that RowEndPoints sets. An
  // inside dimension has no other chain, so it is prepared whatever the flag says.
  if (m_rowEnabled[0] || m_kind == KIND_DIMENSION_INSIDE) {
    RowEndPoints(DIMENSION_ROW_DETAIL);
    SortRowPoints(DIMENSION_ROW_DETAIL);
  }
  if (m_rowEnabled[1]) {
    RowEndPoints(DIMENSION_ROW_AXIS);
    SortRowPoints(DIMENSION_ROW_AXIS);
  }
  BuildRows();
}

void CDimension::CollectInsidePoints() {
  // The base line counts as endless here, so a wall beyond its ends is measured as well;
  // RowEndPoints then stretches the line to the outermost crossing.
  for (int32_t i = 0; i < GetParentCount(); ++i)
    if (const CDrawObject* parent = GetParent(i)) AddBandCrossings(parent, false, m_considerPlaster != 0);
}

// Adds the points where the base line crosses the outline of the wall's band and returns how many
// crossings were found. The number may exceed the points added, since a crossing through a corner
// is found on two edges but kept once.
int32_t CDimension::AddBandCrossings(const CDrawObject* wall, bool withinBaseLine, bool withPlaster) {
  const Segment2D baseSegment{NodePoint(0), NodePoint(1)};
  Line2D base{};
  // Without two wall points or a usable base line there is nothing to cross, and the chain stays
  // as it is.
  if (!wall || wall->m_pointCount < 2 || LineFromPoints(baseSegment.p1, baseSegment.p2, base) != 0) return 0;
  double width = wall->m_thickness;
  double left = wall->m_delta;
  if (wall->HasOption(OPTION_PLASTER) && withPlaster) {
    const double plaster = wall->GetMeasureField("PLASTERTHICK");
    // Plaster lies on both faces, so the width grows twice and the left part once: 0.30 with 0.02
    // of plaster becomes 0.34, and the band stays in place about the wall.
    width += 2 * plaster;
    left += plaster;
  }
  Point2D c[4];
  Band(wall, width, left, c);
  const Segment2D edges[4] = {{c[0], c[1]}, {c[1], c[2]}, {c[2], c[3]}, {c[3], c[0]}};
  int32_t crossings = 0;
  for (const Segment2D& edge : edges) {
    Line2D edgeLine{};
    Point2D crossing{};
    if (LineFromPoints(edge.p1, edge.p2, edgeLine) != 0) continue;
    // The intersection is worked out for endless lines; the box test keeps only a crossing that
    // lies on the edge itself.
    if (!IntersectLines(base, edgeLine, crossing) || !PointInSegmentBox(edge, crossing)) continue;
    if (withinBaseLine && !PointInSegmentBox(baseSegment, crossing)) continue;
    AddChainPoint(crossing.x, crossing.y);
    ++crossings;
  }
  return crossings;
}

// Rebuilds the links and the rows in one pass. The detail row serves as the working list for the
// other rows, so it is filled even when it is not shown and cleared at the end. The order of the
// steps decides which points each row gets.
void CDimension::CollectOutsidePoints() {
  if (!m_window) return;
  // The measured objects are linked again one by one, so that each wall is compared with those before it.
  std::vector<CDrawObject*> listed;
  // Goes through a copy of the handles, because RemoveParent changes the list during the loop.
  for (int32_t handle : std::vector<int32_t>(m_parents)) {
    CDrawObject* object = m_window->FindObject(handle);
    if (!object) continue;
    listed.push_back(object);
    RemoveParent(object);
    object->RemoveChild(this);
  }
  m_parents.clear();
  // The base line has to be in place before any points are collected, since NearestWallFace
  // chooses the face by its distance from that line.
  if (m_offsetOption && !PlaceAtWallOffset()) return;
  // Columns are linked ahead of the walls because NearestWallFace looks for them among the parents
  // when it decides whether a column cuts the face.
  for (CDrawObject* object : listed)
    if (object->GetKind() == KIND_COLUMN) LinkParent(object, true);
  for (CDrawObject* wall : listed) {
    if (!IsWallKind(wall)) continue;
    AddWallEnds(wall);
    // Asked before the wall is linked, or the wall would find its own nodes among the parents.
    // RemoveCollinearJoint in turn needs it linked, as it takes the last parent for the new wall.
    const int32_t shared = SharedNodeCode(wall);
    LinkParent(wall, true);
    const auto nodes = wall->m_nodeIds.size();
    if ((shared == 1 || shared == 3) && nodes > 0) RemoveCollinearJoint(wall->m_nodeIds[0]);
    if ((shared == 2 || shared == 3) && nodes > 1) RemoveCollinearJoint(wall->m_nodeIds[1]);
  }
  // Copied at this point, while the chain holds wall ends only; after the next steps it would also
  // contain jambs and column points.
  if (m_rowEnabled[2]) {
    RowEndPoints(DIMENSION_ROW_DETAIL);
    SortRowPoints(DIMENSION_ROW_DETAIL);
    CopyDetailToWallTotal();
  }
  // The axis row needs the openings too, even with the detail row hidden, because each axis is
  // worked out from two jambs in the chain.
  if (m_rowEnabled[0] || m_rowEnabled[1])
    for (CDrawObject* wall : listed)
      if (IsWallKind(wall)) AddDoorWindowAxes(wall);
  if (m_considerColumns)
    for (const CDrawObject* object : listed)
      if (object->GetKind() == KIND_COLUMN) AddColumnPoints(object);
  // The axis row begins and ends at the outer points of the detail row. They are appended last, so
  // the axis row is sorted once more afterwards.
  if (m_rowEnabled[1] && !m_rows[0].empty()) {
    RowEndPoints(DIMENSION_ROW_DETAIL);
    SortRowPoints(DIMENSION_ROW_DETAIL);
    const Point2D first = m_rows[0].front();
    const Point2D last = m_rows[0].back();
    AddAxisPoint(first.x, first.y);
    AddAxisPoint(last.x, last.y);
    RowEndPoints(DIMENSION_ROW_AXIS);
    SortRowPoints(DIMENSION_ROW_AXIS);
  }
  if (m_rowEnabled[3]) {
    RowEndPoints(DIMENSION_ROW_DETAIL);
    SortRowPoints(DIMENSION_ROW_DETAIL);
    SetTotalRow();
  }
  // With the offset option the side is an input that PlaceAtWallOffset has already used, so it
  // must not be worked out again from the points.
  if (!m_offsetOption) UpdateSide();
  // Cleared only now, after the wall total, the axis row and the total have taken their points
  // from it.
  if (!m_rowEnabled[0]) {
    m_rows[0].clear();
    if (m_rowEnabled[1] && !m_rowEnabled[2] && m_rowEnabled[3]) {
      RowEndPoints(DIMENSION_ROW_AXIS);
      // With the axis and total rows alone, the base line takes over the ends of the axis row,
      // because RowLine starts every row from node points 0 and 1.
      SetNodeXY(0, m_x[2], m_y[2]);
      SetNodeXY(1, m_x[3], m_y[3]);
    }
  }
}

// Lays the base line parallel to one face of the linked wall, at the offset distance. False, with
// the base line unchanged, when the wall is not found or has fewer than two points.
bool CDimension::PlaceAtWallOffset() {
  const CDrawObject* wall = m_window ? m_window->FindObject(m_linkedWall) : nullptr;
  if (!wall || wall->m_pointCount < 2) return false;
  m_planAngle = wall->m_planAngle;
  Point2D c[4];
  Band(wall, wall->m_thickness, wall->m_delta, c);
  // The shift as a vector: for a wall at angle 0, side -1 and a distance of 1.5 it is (0,-1.5).
  const Point2D d = Plus(Point2D{0, 0}, Direction(wall->m_planAngle + 90), m_side * m_offsetDistance);
  // Face 3 is the left side of the band, from corner 0 to corner 3; any other value takes the
  // right side, from corner 1 to corner 2.
  const Point2D& start = m_linkedWallFace == 3 ? c[0] : c[1];
  const Point2D& end = m_linkedWallFace == 3 ? c[3] : c[2];
  SetNodeXY(0, start.x + d.x, start.y + d.y);
  SetNodeXY(1, end.x + d.x, end.y + d.y);
  const double a = LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]);
  // The same range as in NormalizeDirection, but here the plan angle was taken from the wall and
  // is turned together with the ends.
  if (a > kUprightLow && a <= kUprightHigh) {
    std::swap(m_x[0], m_x[1]);
    std::swap(m_y[0], m_y[1]);
    m_planAngle += 180;
    NormalizeAngle(m_planAngle);
  }
  return true;
}

bool CDimension::IsPerpendicular(const CDrawObject* other) const {
  const double angle = m_planAngle;
  double a = other->m_planAngle > angle + tol(angle) ? other->m_planAngle - angle : angle - other->m_planAngle;
  while (a >= kQuarterTurnBelow) a -= 90;
  // Nothing left over after the quarter turns means a right angle, and the second test excludes
  // equal angles: 120 against 30 is perpendicular, 30 against 30 is not.
  return std::fabs(a) <= GEOM_EPS && std::fabs(other->m_planAngle - angle) > tol(other->m_planAngle);
}

void CDimension::AddWallEnds(CDrawObject* wall) {
  // Both ends of a face at right angles to the base line would fall on one foot, so such a wall
  // adds nothing to measure.
  if (IsPerpendicular(wall)) return;
  const Segment2D face = NearestWallFace(wall);
  AddChainPoint(face.p1.x, face.p1.y);
  AddChainPoint(face.p2.x, face.p2.y);
}

// Finds the side of the wall that faces the base line by comparing the midpoints of its outline
// pieces, then returns that whole side, or its extremes where a measured column cuts it.
Segment2D CDimension::NearestWallFace(CDrawObject* wall) const {
  const Segment2D base{NodePoint(0), NodePoint(1)};
  int32_t code = 0;
  double best = 0;
  if (wall->m_outline) {
    for (int32_t i = 0; i < wall->m_outline->GetCount(); ++i) {
      const auto* s = static_cast<const TaggedSegment*>(wall->m_outline->GetAt(i));
      // Only pieces tagged 1 or 3 belong to the long sides, right and left; the others are passed
      // over.
      if (!s || (s->tag != 1 && s->tag != 3)) continue;
      const double d = DistanceToLine(Midpoint(s->segment.p1, s->segment.p2), base);
      // Code 0 means that no piece has been found yet, so the first one is taken whatever its
      // distance.
      if (code == 0 || d < best - tol(best)) {
        best = d;
        code = s->tag;
      }
    }
  }
  if (code == 0) return Segment2D{};
  if (m_considerColumns) {
    // A measured column at either end cuts the face: its pieces' extremes are measured instead.
    for (size_t end = 0; end < 2 && end < wall->m_nodeIds.size(); ++end) {
      CNode* node = wall->GetNode(static_cast<int32_t>(end));
      if (!node) continue;
      for (int32_t i = 0; i < node->GetColumnCount(); ++i) {
        const CDrawObject* column = node->MemberAt(NODE_LIST_COLUMNS, i);
        // Only a column that is itself among the parents counts; others at the node leave the face
        // as it is.
        if (column && std::find(m_parents.begin(), m_parents.end(), column->GetHandle()) != m_parents.end())
          return WallFaceExtremes(wall, code);
      }
    }
  }
  Segment2D left{};
  Segment2D right{};
  if (!wall->GetSideFaces(left, right)) return Segment2D{};
  return code == 1 ? right : left;
}

Segment2D CDimension::WallFaceExtremes(const CDrawObject* wall, int32_t face) const {
  // Face 3 is looked at against the wall's direction, so the reference turns by 180 and the start
  // and the other end change places.
  const double reference = face == 1 ? wall->m_planAngle : wall->m_planAngle + 180;
  const Point2D start = face == 3 ? Point2D{wall->m_x[1], wall->m_y[1]} : Point2D{wall->m_x[0], wall->m_y[0]};
  const Point2D other = face == 3 ? Point2D{wall->m_x[0], wall->m_y[0]} : Point2D{wall->m_x[1], wall->m_y[1]};
  // Of the ends of this face's pieces, takes the one farthest from a given point within a range of
  // directions. The limits are excluded, so a point exactly at right angles to the wall does not
  // count.
  auto farthest = [&](const Point2D& from, double low, double high) {
    Point2D found{0, 0};
    double maximum = kFarNegative;
    for (int32_t i = 0; wall->m_outline && i < wall->m_outline->GetCount(); ++i) {
      const auto* s = static_cast<const TaggedSegment*>(wall->m_outline->GetAt(i));
      if (!s || s->tag != face) continue;
      for (const Point2D& candidate : {s->segment.p1, s->segment.p2}) {
        if (!AngleInRangeExclusive(low, high, LineAngle(from.x, from.y, candidate.x, candidate.y))) continue;
        const double d = PointDistance2D(from, candidate);
        if (d > maximum + tol(maximum)) {
          maximum = d;
          found = candidate;
        }
      }
    }
    return found;
  };
  // For face 1 of a wall from (0,0) to (10,0) this looks from (0,0) towards greater x, and the
  // next line from (10,0) back towards smaller x. Together they span all pieces, whatever gap a
  // column leaves between them.
  const Point2D far = farthest(start, reference - 90, reference + 90);
  const Point2D near = farthest(other, reference + 90, reference - 90);
  return Segment2D{near, far};
}

// Adds 1 for each linked member that has the wall's first node and 2 for each that has its second.
// A wall joined to one member at each end gives 3, and one with no shared node gives 0.
int32_t CDimension::SharedNodeCode(const CDrawObject* wall) const {
  const int32_t first = wall->m_nodeIds.size() > 0 ? wall->m_nodeIds[0] : 0;
  const int32_t second = wall->m_nodeIds.size() > 1 ? wall->m_nodeIds[1] : 0;
  int32_t count = 0;
  for (int32_t i = 0; i < GetParentCount(); ++i) {
    const CDrawObject* parent = GetParent(i);
    if (!parent) continue;
    for (size_t j = 0; j < 2 && j < parent->m_nodeIds.size(); ++j) {
      const int32_t id = parent->m_nodeIds[j];
      // Identifier 0 is an empty slot, never a node two members share.
      if (id == 0) continue;
      if (id == first) count += 1;
      if (id == second) count += 2;
    }
  }
  return count;
}

// Takes the joint of two walls in one line out of the chain, so that they are measured as one:
// walls from 0 to 4 and from 4 to 9 leave 0 and 9. The wall linked last is the one compared.
void CDimension::RemoveCollinearJoint(int32_t nodeId) {
  if (!m_window || m_parents.empty()) return;
  CDrawObject* last = GetParent(GetParentCount() - 1);
  CNode* node = m_window->FindNode(nodeId);
  if (!last || !node) return;
  CDrawObject* continuing = nullptr;
  // Only a wall can continue a wall: columns at the node have plan angles of their own.
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_WALLS) && !continuing; ++i) {
    CDrawObject* member = node->MemberAt(NODE_LIST_WALLS, i);
    if (member && member != last && SameValue(member->m_planAngle, last->m_planAngle)) continuing = member;
  }
  if (!continuing) return;
  const Segment2D s = NearestWallFace(continuing);
  const Segment2D t = NearestWallFace(last);
  auto equal = [](const Point2D& a, const Point2D& b) {
    return std::fabs(a.x - b.x) <= GEOM_EPS && std::fabs(a.y - b.y) <= GEOM_EPS;
  };
  // Only an end that both faces have in common is removed. Walls in line whose faces are set off
  // from each other keep their points, and the step between them stays measured.
  for (const Point2D& p : {t.p1, t.p2})
    if (equal(p, s.p1) || equal(p, s.p2)) RemoveChainPoint(p.x, p.y);
}

void CDimension::AddDoorWindowAxes(CDrawObject* wall) {
  for (int32_t i = 0; i < wall->GetChildCount(); ++i) {
    const CDrawObject* opening = wall->GetChild(i);
    if (!opening || opening->GetKind() != KIND_DOOR_WINDOW || opening->m_pointCount < 2) continue;
    // This ends the work for the whole wall, not only for the one opening.
    if (IsPerpendicular(opening)) return;
    AddOpeningJambs(opening);
    if (std::fabs(opening->m_planAngle - m_planAngle) > tol(m_planAngle)) return;
    if (m_rowEnabled[1] && m_rows[0].size() >= 2) {
      // Counts on the two jambs just added being the last points of the chain, so nothing may sort
      // or extend it in between. Jambs at 2 and 3 give an axis at 2.5.
      const Point2D axis = Midpoint(m_rows[0][m_rows[0].size() - 2], m_rows[0].back());
      AddAxisPoint(axis.x, axis.y);
    }
  }
}

void CDimension::AddOpeningJambs(const CDrawObject* opening) {
  Point2D c[4];
  // Half the thickness on the left centres the band on the opening's line, so its two long sides
  // lie equally far from it.
  Band(opening, opening->m_thickness, opening->m_thickness / 2, c);
  const Segment2D base{NodePoint(0), NodePoint(1)};
  const double left = DistanceToLine(Midpoint(c[0], c[3]), base);
  const double right = DistanceToLine(Midpoint(c[1], c[2]), base);
  // The side nearer to the base line supplies the jambs; at equal distance it is the right one.
  if (left < right - tol(right)) {
    AddChainPoint(c[0].x, c[0].y);
    AddChainPoint(c[3].x, c[3].y);
  } else {
    AddChainPoint(c[1].x, c[1].y);
    AddChainPoint(c[2].x, c[2].y);
  }
}

void CDimension::AddColumnPoints(const CDrawObject* column) {
  // All points of the column go into the chain as they are; the row takes them by their feet on
  // the base line, and RowEndPoints and SortRowPoints bring them into order.
  for (int32_t i = 0; i < column->m_pointCount; ++i)
    AddChainPoint(column->m_x[static_cast<size_t>(i)], column->m_y[static_cast<size_t>(i)]);
}

// Links

void CDimension::Detach() {
  // Takes the dimension out of the parents' child lists but keeps its own list of parents, from
  // which Connect can restore the links.
  for (int32_t i = 0; i < GetParentCount(); ++i)
    if (CDrawObject* parent = GetParent(i)) parent->RemoveChild(this);
}

void CDimension::Connect() {
  for (int32_t i = 0; i < GetParentCount(); ++i)
    if (CDrawObject* parent = GetParent(i)) parent->AddChild(this);
}

// Chooses the linked wall again as the parent wall nearest to the start of the base line. This
// applies only to an outside dimension that already has a linked wall, and with no wall among the
// parents the old handle stays.
void CDimension::ConnectPointNodes() {
  if (m_kind != KIND_DIMENSION_OUTSIDE || m_linkedWall == 0) return;
  double best = 0;
  int32_t found = 0;
  for (int32_t i = 0; i < GetParentCount(); ++i) {
    CDrawObject* parent = GetParent(i);
    if (!IsWallKind(parent)) continue;
    const double d = parent->PickDistance(m_x[0], m_y[0], false);
    if (found == 0 || d < best - tol(best)) {
      best = d;
      found = parent->GetHandle();
    }
  }
  if (found != 0) m_linkedWall = found;
}

// Editing

void CDimension::Move(double dx, double dy, int32_t flag) {
  CDrawObject::Move(dx, dy, flag);
  // The measured points are kept apart from the node points that the base class moves. A free
  // dimension would otherwise leave its clicked points behind, as nothing collects them again.
  for (Point2D& p : m_rows[0]) {
    p.x += dx;
    p.y += dy;
  }
  for (size_t r = 0; r < DIMENSION_ROW_COUNT; ++r) {
    if (!m_rowEnabled[r]) continue;
    for (Point2D& p : m_anchors[r]) {
      p.x += dx;
      p.y += dy;
    }
  }
}

// Only a free dimension keeps its points itself; the others collect theirs from what they measure.
void CDimension::TransformMeasuredPointsFrom(const CDrawObject& source,
                                             const std::function<Point2D(const Point2D&)>& transform) {
  // The comparison of the kinds also makes the cast below valid, since only this class is
  // registered for the free kind.
  if (m_kind != KIND_DIMENSION_FREE || source.GetKind() != m_kind) return;
  const auto& measured = static_cast<const CDimension&>(source);
  for (size_t r = 0; r < DIMENSION_ROW_COUNT; ++r) {
    // The row is emptied before the source is read, so the source must be another object than this
    // one.
    m_rows[r].clear();
    for (const Point2D& p : measured.m_rows[r]) m_rows[r].push_back(transform(p));
  }
  // The transform may have turned the base line, so its direction and plan angle are put right
  // before BuildRows lays out the rows by them.
  NormalizeDirection();
  BuildRows();
}

// The constructor fills the copy with the current defaults, so each setting has to be copied over
// them; a new field left out here would silently take its default. The caller owns the copy.
CDrawObject* CDimension::Clone() const {
  auto* copy = new CDimension(m_window, m_kind);
  CopyBaseTo(copy);
  copy->m_side = m_side;
  copy->m_linkedWallFace = m_linkedWallFace;
  copy->m_linkedWall = m_linkedWall;
  copy->m_font = m_font;
  copy->m_unitCm = m_unitCm;
  copy->m_lineExtension = m_lineExtension;
  copy->m_extensionMode = m_extensionMode;
  copy->m_extensionLength = m_extensionLength;
  copy->m_terminatorSize = m_terminatorSize;
  copy->m_overshoot = m_overshoot;
  copy->m_terminatorStyle = m_terminatorStyle;
  copy->m_textPosition = m_textPosition;
  copy->m_decimals = m_decimals;
  copy->m_textColor = m_textColor;
  copy->m_terminatorColor = m_terminatorColor;
  copy->m_textHeight = m_textHeight;
  for (size_t i = 0; i < DIMENSION_ROW_COUNT; ++i) copy->m_rowEnabled[i] = m_rowEnabled[i];
  copy->m_offsetOption = m_offsetOption;
  copy->m_offsetDistance = m_offsetDistance;
  copy->m_reservedByte = m_reservedByte;
  copy->m_considerPlaster = m_considerPlaster;
  copy->m_textOffset = m_textOffset;
  copy->m_rowSpacing = m_rowSpacing;
  copy->m_considerColumns = m_considerColumns;
  copy->m_textGapOutside = m_textGapOutside;
  for (size_t r = 0; r < 3; ++r) copy->m_rows[r] = m_rows[r];
  // With the total row hidden, the copy keeps the two points at the origin from its constructor.
  if (m_rowEnabled[3]) copy->m_rows[3] = m_rows[3];
  // Anchors are copied only for rows with at least two points, the fewest that make an interval.
  for (size_t r = 0; r < DIMENSION_ROW_COUNT; ++r)
    if (m_rows[r].size() > 1) copy->m_anchors[r] = m_anchors[r];
  return copy;
}

// Snapping

void CDimension::RecordSnapNode(const Point2D& point, bool record) const {
  // A node is looked up or created only when the caller asks for it, so merely trying out a snap
  // adds nothing to the drawing.
  if (record && m_window) m_window->SetSnapNode(m_window->FindOrCreateNode(point.x, point.y));
}

bool CDimension::SnapMidPoint(Point2D& point, bool recordNode) {
  point = Midpoint(NodePoint(0), NodePoint(1));
  RecordSnapNode(point, recordNode);
  return true;
}

bool CDimension::SnapEndPoint(Point2D& point, bool recordNode) {
  const double toStart = PointDistance2D(point, NodePoint(0));
  const double toEnd = PointDistance2D(point, NodePoint(1));
  // At equal distance the end point is taken, not the start.
  point = toStart < toEnd - tol(toEnd) ? NodePoint(0) : NodePoint(1);
  RecordSnapNode(point, recordNode);
  return true;
}

bool CDimension::SnapNearestPoint(Point2D& point, bool recordNode) {
  const Point2D start = NodePoint(0);
  const Point2D end = NodePoint(1);
  const double length = PointDistance2D(start, end);
  // A base line without length has no direction to lay the distance off along, and the division by
  // the length below would fail.
  if (length <= GEOM_EPS) {
    point = start;
  } else {
    // The foot's distance from the start, laid off from the start towards the end.
    const double along = PointDistance2D(Foot(point, Segment2D{start, end}), start);
    // For a base line from (0,0) to (10,0) the point (3,4) snaps to (3,0). The result is not held
    // to the segment: (12,1) gives (12,0), beyond the end.
    point = Point2D{start.x + (end.x - start.x) * along / length, start.y + (end.y - start.y) * along / length};
  }
  RecordSnapNode(point, recordNode);
  return true;
}
