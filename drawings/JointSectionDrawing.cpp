/*
 * Draws a plan section through each column joint of a storey and lays the sections out on sheets.
 * DrawStorey picks the columns, and the panels acting as columns, and DrawJoint makes one block
 * for each joint that has beams to show. Within a joint the order is fixed: the column section
 * records its bar circles, then the beam stubs are recorded, and only then are the beam bars
 * drawn, since they are cut and shifted against both. The outline, circles and stubs are working
 * data of one joint and are emptied before the next. The finished blocks sit in a measuring window
 * until the command has laid them out.
 */
#include "drawings/JointSectionDrawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drafting/Block.h"
#include "drawings/RebarItems.h"
#include "drawings/SheetLayout.h"
#include "foundation/Angles.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PlanSegments.h"
#include "foundation/PolygonOps.h"
#include "foundation/SegmentClip.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "model/TextItem.h"
#include "platform/framework.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/NodeBeams.h"
#include "structure/PanelColumn.h"

namespace {

// Falls back to a default set, built once on first use, so callers can hold the reference without
// testing for missing settings.
const CDesignSettings& JointSectionSettings() {
  static const CDesignSettings defaults;
  return g_designSettings ? *g_designSettings : defaults;
}

constexpr char kJointSectionFace[] = "Times New Roman";
constexpr double kJointRadians = 3.14159265358979323846 / 180;
// The stub's length, how far a bar line first runs past the joint and how far a stub is lengthened for the cut.
constexpr double kJointStubLength = 1.0;
// Must stay well over twice the stub reach. In DrawBeamBars the piece after the last cut has its
// middle near 2500, beyond the 1000 the stubs are lengthened by, so it counts as outside and the
// bar ends at that cut.
constexpr double kJointBarReach = 5000;
constexpr double kJointStubReach = 1000;
// Below this interior angle (degrees) a corner bar sits on the bisector touching both edges.
constexpr double kJointStraightCorner = 179.9999819;

double JointAngle(const Point2D& from, const Point2D& to) { return LineAngle(from.x, from.y, to.x, to.y); }

double JointDistance(const Point2D& a, const Point2D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The polygon offset inwards: in clockwise order from its lowest vertex.
std::vector<Point2D> JointInset(const std::vector<Point2D>& outline, double distance) {
  // An outline with fewer than three points is returned as it is, so callers must check the size
  // before treating the result as a polygon.
  std::vector<Point2D> inset = outline;
  if (inset.size() >= 3) OffsetPolygon(inset.data(), static_cast<int32_t>(inset.size()), -distance);
  return inset;
}

void JointClosedLines(CBlock* block, const std::vector<Point2D>& points, int32_t color) {
  const size_t n = points.size();
  for (size_t i = 0; n >= 2 && i < n; ++i) {
    const Point2D& a = points[i];
    const Point2D& b = points[(i + 1) % n];
    block->AddLine(a.x, a.y, b.x, b.y, color);
  }
}

// The point moved along the direction to `to` by the distance.
Point2D JointToward(const Point2D& from, const Point2D& to, double distance) {
  // The distance may exceed the length between the points, so a beam shorter than the stub still
  // gets a full stub. Points that coincide give no direction, and the start is returned.
  const double length = JointDistance(from, to);
  if (!(length > GEOM_EPS)) return from;
  return {from.x + (to.x - from.x) / length * distance, from.y + (to.y - from.y) / length * distance};
}

// The point on the line through `on` parallel to the unit direction u that lies level with `level` across it.
Point2D JointLevelWith(const Point2D& on, const Point2D& level, double ux, double uy) {
  // The projection onto u, which must have unit length. For on (0, 0.3), level (1, 0) and u (1,
  // 0), t is 1 and the result (1, 0.3).
  const double t = (level.x - on.x) * ux + (level.y - on.y) * uy;
  return {on.x + t * ux, on.y + t * uy};
}

}  // namespace

CJointSectionGenerator::CJointSectionGenerator() {
  const CDesignSettings& settings = JointSectionSettings();
  // Covers are set in centimetres and used here in metres, so 3 becomes 0.03.
  m_columnCover = settings.m_column.m_cover * 0.01;
  m_beamCover = settings.m_beam.m_cover * 0.01;
  m_bodyColor = settings.m_detailDrawing.m_bodyColor;
  m_barColor = settings.m_detailDrawing.m_barColor;
  m_nameColor = settings.m_detailDrawing.m_nameColor;
  m_textFactor = settings.m_detailDrawing.m_textEnlargement;
  m_work = std::make_unique<CMeasureOnlyWindow>();
}

CJointSectionGenerator::~CJointSectionGenerator() {
  // The list is emptied before the window goes, because its blocks were also added to that
  // window's object table.
  m_blocks.RemoveAll();
  m_work.reset();
}

CDrawingWndModel* CJointSectionGenerator::WorkWindow() const { return m_work ? m_work->Window() : nullptr; }

// The storey is regenerated before the walk, so the outlines, corners and nodes read below are up
// to date.
void CJointSectionGenerator::DrawStorey(CDrawingWnd* storey) {
  m_storey = storey;
  if (!storey || !storey->GetObjectTable() || !WorkWindow()) return;
  storey->RegenerateAll();
  ForEach<CDrawObject>(storey->GetObjectTable(), [this, storey](CDrawObject* object) {
    if (object->GetKind() == KIND_COLUMN) {
      auto* column = dynamic_cast<CColumn*>(object);
      // Columns acting as panels are passed over here. An ordinary column has one joint node,
      // hence the null second node.
      if (column && !column->ActsAsPanel()) DrawJoint(column, column->GetNode(0), nullptr);
    } else if (object->GetKind() == KIND_BEAM && object->GetSubtype() == BEAM_SUBTYPE_PANEL) {
      auto* panel = static_cast<CBeam*>(object);
      // A run of panel spans is drawn once, from its first span.
      if (!IsFirstSpan(panel) || !panel->PanelActsAsColumn()) return;
      // The column the panel stands for is the run's own; it goes on every way out.
      auto column = std::make_unique<CColumn>(storey);
      MakeColumnFromPanel(panel, column.get());
      // Both end nodes are passed, so beams meeting the panel at either end appear in the same
      // section.
      DrawJoint(column.get(), panel->GetNode(0), panel->GetNode(1));
    }
  });
}

// Builds the block of one joint, or none when only selected columns are wanted and this one is
// not, or when no beams match at its nodes.
void CJointSectionGenerator::DrawJoint(CColumn* column, CNode* node, CNode* secondNode) {
  if (!column || !node) return;
  if (JointSectionSettings().m_detailDrawing.m_selectedOnly && !column->HasStatus(OBJECT_SELECTED)) return;
  if (CountListMatches(node) + CountListMatches(secondNode) == 0) return;
  CDrawingWndModel* window = WorkWindow();
  auto* block = new CBlock(window);
  block->SetEntityId(column->m_entityId);
  block->AssignHandle();
  window->GetObjectTable()->Add(block);
  // Set before anything is drawn: the column section, the clipping of the stubs and the cutting of
  // the bars all work from this outline.
  m_outline = column->GetOutlinePoints();
  DrawColumnSection(column, block);
  const CNode* nodes[2] = {node, secondNode};
  // Two passes over the same beams. A bar may be stopped by another beam's stub or run on into
  // one, so every stub must be recorded before the first bar is drawn.
  for (int pass = 0; pass < 2; ++pass)
    for (const CNode* at : nodes) {
      if (!at) continue;
      for (int32_t i = 0; i < at->GetMemberCount(NODE_LIST_BEAMS); ++i) {
        const CDrawObject* member = at->MemberAt(NODE_LIST_BEAMS, i);
        if (!IsJointBeam(member)) continue;
        const auto* beam = static_cast<const CBeam*>(member);
        if (pass == 0)
          DrawBeamStub(beam, at, block);
        else
          DrawBeamBars(beam, at, block);
      }
    }
  // Stubs or circles left over would cut and shift the bars of the next joint.
  m_stubs.clear();
  m_columnBars.clear();
  m_blocks.Append(block);
  m_outline.clear();
}

// The column

void CJointSectionGenerator::DrawColumnSection(CColumn* column, CBlock* block) {
  JointClosedLines(block, m_outline, m_bodyColor);
  // The name goes just outside the upper right corner of the outline's bounding box, which for a
  // slanted column need not be near a vertex.
  double maxX = -1.7e200, maxY = -1.7e200;
  for (const Point2D& p : m_outline) {
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  if (!m_outline.empty()) {
    std::string name;
    GetMemberDisplayName(column, name);
    block->AddText(name.c_str(), maxX + 0.08, maxY + 0.08, m_textFactor * column->m_nameHeight, kJointSectionFace, 0,
                   m_nameColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  }
  DrawColumnBars(column, block);
  JointClosedLines(block, JointInset(m_outline, m_columnCover), m_barColor);
}

// Records the circle as well as drawing it, so DrawBeamBars can lead the beam bars round it. A bar
// drawn without this call would be ignored there.
void CJointSectionGenerator::AddColumnBar(CBlock* block, double x, double y, double radius) {
  block->AddCircle(x, y, radius, m_barColor);
  m_columnBars.push_back({x, y, radius});
}

void CJointSectionGenerator::DrawColumnBars(CColumn* column, CBlock* block) {
  const auto& bars = column->m_rebars.m_values;
  const int32_t cornerDiameter = bars[CColumnRebarRecord::CORNER_DIAMETER];
  const int32_t cornerCount = bars[CColumnRebarRecord::CORNER_COUNT];
  const int32_t sideDiameter = bars[CColumnRebarRecord::SIDE_DIAMETER];
  const int32_t sideCount = bars[CColumnRebarRecord::SIDE_COUNT];

  // A round column uses only the corner group, set on a ring whose bars touch the stirrup from
  // inside. With mean radius 0.25, cover 0.03 and 16 mm bars the ring is 0.25 - 0.03 - 0.008 =
  // 0.212.
  if (column->HasOption(OPTION_CIRCLECOLUMN)) {
    Point2D centre;
    if (cornerCount <= 0 || !GetOutlineCentroid(column, centre)) return;
    const double radius = cornerDiameter * 0.0005;
    const double ring = GetMeanRadius(column) - m_columnCover - radius;
    // Whole degrees apart, as the bars are set out on site.
    const int32_t step = 360 / cornerCount;
    // Whole degrees leave any remainder in the last gap: seven bars stand 51 degrees apart, with
    // 54 between the last and the first.
    for (int32_t i = 0; i < cornerCount; ++i) {
      const double a = i * step * kJointRadians;
      AddColumnBar(block, centre.x + ring * std::cos(a), centre.y + ring * std::sin(a), radius);
    }
    return;
  }
  if (cornerCount == 0 && sideCount == 0) return;

  // The corner bars touch both edges of the stirrup at its first vertices; never more than it has.
  const std::vector<Point2D> stirrup = JointInset(m_outline, m_columnCover);
  const int32_t vertices = static_cast<int32_t>(stirrup.size());
  // Half the diameter, from millimetres to metres: 16 gives 0.008.
  const double cornerRadius = cornerDiameter * 0.0005;
  if (vertices >= 3 && cornerDiameter > 0)
    for (int32_t i = 0; i < std::min(cornerCount, vertices); ++i) {
      const Point2D& p = stirrup[static_cast<size_t>(i)];
      const double toNext = JointAngle(p, stirrup[static_cast<size_t>((i + 1) % vertices)]);
      const double toPrevious = JointAngle(p, stirrup[static_cast<size_t>((i + vertices - 1) % vertices)]);
      // The interior angle at the vertex, which relies on the clockwise order JointInset gives. A
      // square corner with directions 0 and 270 gives -270, brought round to 90.
      double theta = toNext - toPrevious;
      while (theta < 0) theta += 360;
      while (theta >= 360) theta -= 360;
      // The mean of two directions may point the opposite way. Directions 0 and 270 give 135,
      // which leaves the polygon, and the test below turns it to 315. At a 90 degree corner a
      // radius of 0.008 puts the centre 0.008 / sin 45 = 0.0113 from the vertex.
      double mean = (toNext + toPrevious) / 2;
      const double distance =
          theta < kJointStraightCorner ? cornerRadius / std::sin(theta / 2 * kJointRadians) : cornerRadius;
      Point2D centre = {p.x + distance * std::cos(mean * kJointRadians),
                        p.y + distance * std::sin(mean * kJointRadians)};
      if (!PointInPolygon(centre, stirrup.data(), vertices)) {
        mean += 180;
        centre = {p.x + distance * std::cos(mean * kJointRadians), p.y + distance * std::sin(mean * kJointRadians)};
      }
      AddColumnBar(block, centre.x, centre.y, cornerRadius);
    }

  // The intermediate bars on the polygon through their centres, evenly spaced on each side.
  if (sideCount <= 0 || sideDiameter <= 0) return;
  const double sideRadius = sideDiameter * 0.0005;
  // Inset by the radius beyond the cover, so that bars centred on these sides touch the stirrup
  // from inside.
  const std::vector<Point2D> q = JointInset(m_outline, m_columnCover + sideRadius);
  const int32_t sides = static_cast<int32_t>(q.size());
  if (sides < 3) return;
  std::vector<int32_t> perSide(static_cast<size_t>(sides), 0);
  std::vector<bool> atMiddle(static_cast<size_t>(sides), false);
  const auto length = [&q, sides](int32_t i) {
    return JointDistance(q[static_cast<size_t>(i)], q[static_cast<size_t>((i + 1) % sides)]);
  };
  const int32_t n = sideCount;
  if (column->m_columnType == COLUMN_TYPE_RECTANGLE && sides == 4) {
    for (int32_t& k : perSide) k = n / 4;
    // The longer pair: the left and right sides when side 0 is the longer, else the top and bottom.
    const int32_t longer = length(0) > length(1) + (length(1) + 1) * 1e-7 ? 0 : 1;
    const int32_t shorter = 1 - longer;
    // The remainder goes to the longer pair first. Seven bars give one to each side and three
    // over, so the longer sides get two each and the shorter ones two and one.
    switch (n % 4) {
      case 1:
        ++perSide[static_cast<size_t>(longer)];
        break;
      case 2:
        ++perSide[static_cast<size_t>(longer)];
        ++perSide[static_cast<size_t>(longer + 2)];
        break;
      case 3:
        ++perSide[static_cast<size_t>(longer)];
        ++perSide[static_cast<size_t>(longer + 2)];
        ++perSide[static_cast<size_t>(shorter)];
        break;
      default:
        break;
    }
  } else if (n % sides == 0) {
    for (int32_t& k : perSide) k = n / sides;
  } else {
    // Splits the bars by side length. For sides of 3, 1, 3 and 1 and six bars, a share is 8 / 6 =
    // 1.33, so the long sides get two each and the short ones none. The two bars left then go to
    // the middles of the short sides.
    double perimeter = 0;
    for (int32_t i = 0; i < sides; ++i) perimeter += length(i);
    const double share = perimeter / n;
    std::vector<int32_t> shares(static_cast<size_t>(sides), 0);
    int32_t left = n;
    for (int32_t i = 0; i < sides; ++i) {
      // Rounding down means the shares do not use up more bars than there are, and the test avoids
      // dividing by zero on an outline without length.
      shares[static_cast<size_t>(i)] = share > 0 ? static_cast<int32_t>(std::trunc(length(i) / share)) : 0;
      left -= shares[static_cast<size_t>(i)];
    }
    // Sides without a share take one bar at their middle first; then every other side but the closing one its share
    // and one more while bars are left; the closing side takes the rest.
    for (int32_t i = 0; i < sides && left > 0; ++i)
      if (shares[static_cast<size_t>(i)] == 0) {
        atMiddle[static_cast<size_t>(i)] = true;
        --left;
      }
    for (int32_t i = 0; i + 1 < sides; ++i) {
      int32_t k = shares[static_cast<size_t>(i)];
      if (k == 0) continue;
      if (left > 0) {
        ++k;
        --left;
      }
      perSide[static_cast<size_t>(i)] = k;
    }
    if (shares[static_cast<size_t>(sides - 1)] != 0)
      perSide[static_cast<size_t>(sides - 1)] = shares[static_cast<size_t>(sides - 1)] + left;
  }
  for (int32_t i = 0; i < sides; ++i) {
    const Point2D& a = q[static_cast<size_t>(i)];
    const Point2D& b = q[static_cast<size_t>((i + 1) % sides)];
    // A side marked for a middle bar has no count of its own, so the two ways of placing bars do
    // not overlap.
    if (atMiddle[static_cast<size_t>(i)]) {
      AddColumnBar(block, (a.x + b.x) / 2, (a.y + b.y) / 2, sideRadius);
      continue;
    }
    const int32_t k = perSide[static_cast<size_t>(i)];
    for (int32_t j = 1; j <= k; ++j) {
      // Dividing by k + 1 keeps the bars off the corners, which belong to the corner group: two
      // bars stand at one third and two thirds.
      const double t = static_cast<double>(j) / (k + 1);
      AddColumnBar(block, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, sideRadius);
    }
  }
}

// The beams

void CJointSectionGenerator::DrawBeamStub(const CBeam* beam, const CNode* node, CBlock* block) {
  Point2D a, b, c, d;  // side 1 from a to d, side 2 from b to c
  beam->GetCornerPoint(0, a);
  beam->GetCornerPoint(3, d);
  beam->GetCornerPoint(1, b);
  beam->GetCornerPoint(4, c);
  const double length = JointDistance(b, c);
  // A beam without length has no direction. It gets no stub, and DrawBeamBars then skips it
  // because it finds none.
  if (!(length > GEOM_EPS)) return;
  const double ux = (c.x - b.x) / length, uy = (c.y - b.y) / length;
  const bool atStart = beam->GetNode(0) == node;
  JointBeamStub stub;
  stub.beam = beam;
  if (atStart) {
    // The stub runs from the start; its far end stands square to the beam 1.00 m from b.
    c = JointToward(b, c, kJointStubLength);
    d = JointLevelWith(a, c, ux, uy);
    // The corners are stored in the same order for both ends of a beam: far end on side 2, far end
    // on side 1, joint end on side 2, joint end on side 1. DrawBeamBars depends on this order.
    stub.corners[0] = c;
    stub.corners[1] = d;
    stub.corners[2] = b;
    stub.corners[3] = a;
  } else {
    b = JointToward(c, b, kJointStubLength);
    a = JointLevelWith(d, b, ux, uy);
    stub.corners[0] = b;
    stub.corners[1] = a;
    stub.corners[2] = c;
    stub.corners[3] = d;
  }
  // The far end and both sides, where they lie outside the column.
  const Segment2D lines[3] = {{stub.corners[0], stub.corners[1]}, {b, c}, {a, d}};
  for (const Segment2D& line : lines)
    for (const Segment2D& piece :
         ClipSegmentByPolygon(line, m_outline.data(), static_cast<int32_t>(m_outline.size()), false))
      block->AddLine(piece.p1.x, piece.p1.y, piece.p2.x, piece.p2.y, m_bodyColor);
  // The corners are kept unclipped, although the drawn lines are cut at the column, because the
  // bars are cut against the full sides.
  m_stubs.push_back(stub);

  std::string name;
  GetMemberDisplayName(beam, name);
  // The text follows the beam's own direction and hangs on the far corner. At the start that
  // direction leads away from the joint, so right alignment runs the name back over the stub; at
  // the other end left alignment does the same.
  block->AddText(name.c_str(), stub.corners[0].x, stub.corners[0].y, m_textFactor * beam->m_nameTextHeight,
                 kJointSectionFace, JointAngle(b, c), m_nameColor, atStart ? TEXT_ALIGN_RIGHT : TEXT_ALIGN_LEFT,
                 TEXT_ALIGN_TOP);
}

// Draws the beam's bars from the stub's far end into the joint. Each is stopped by crossing beams,
// cut to the concrete it lies in, drawn back to the stirrup at a column face, and finally moved
// off column bars. The steps must keep this order, since each works on the ends left by the one
// before.
void CJointSectionGenerator::DrawBeamBars(const CBeam* beam, const CNode* node, CBlock* block) {
  const auto own =
      std::find_if(m_stubs.begin(), m_stubs.end(), [beam](const JointBeamStub& s) { return s.beam == beam; });
  if (own == m_stubs.end()) return;
  const int32_t end = beam->GetNode(0) == node ? 0 : 1;
  const CBeam* first = GetFirstSpan(beam);
  // The reinforcement is read from the first span of the beam's run, or from the beam itself when
  // no first span is found.
  const auto& bars = (first ? first : beam)->m_rebars.m_values;
  // Through and bent bars count at both ends, the extra top bars only at the end that meets this
  // joint.
  const int32_t count = bars[CRebarRecord::THROUGH_COUNT] + bars[CRebarRecord::BENT_COUNT] +
                        bars[end == 0 ? CRebarRecord::LEFT_TOP_COUNT : CRebarRecord::RIGHT_TOP_COUNT];
  if (count <= 0) return;

  // The aligned beam beyond the joint, when its stub is drawn here.
  const JointBeamStub* aligned = nullptr;
  // The beam beyond may be recorded under itself or under the first span of its run, so both are
  // compared. Without a match the bars cannot run on into another stub.
  if (const CBeam* beyond = GetBeamBeyondChainEnd(end, beam)) {
    const CBeam* beyondFirst = GetFirstSpan(beyond);
    for (const JointBeamStub& s : m_stubs)
      if (&s != &*own && (s.beam == beyond || s.beam == beyondFirst)) aligned = &s;
  }

  // Into the frame where the beam runs along +x towards the joint, turned about its stub's far corner on side 2.
  const Point2D pivot = own->corners[0];
  const double angle = JointAngle(own->corners[0], own->corners[2]);
  const auto turn = [&pivot, angle](Point2D p) {
    RotatePointInPlace(pivot, p, -angle);
    return p;
  };
  // Turned copies are used, because the recorded data must stay in plan position for the other
  // beams of this joint. In the turned frame each bar has one y, and all cuts compare x alone.
  std::vector<JointBeamStub> stubs = m_stubs;
  for (JointBeamStub& s : stubs)
    for (Point2D& p : s.corners) p = turn(p);
  std::vector<Point2D> outline = m_outline;
  for (Point2D& p : outline) p = turn(p);
  const int32_t outlineCount = static_cast<int32_t>(outline.size());
  std::vector<JointBarCircle> columnBars = m_columnBars;
  for (JointBarCircle& bar : columnBars) {
    const Point2D p = turn({bar.x, bar.y});
    bar.x = p.x;
    bar.y = p.y;
  }
  // The copies keep the order of the recorded stubs, so an index found in one list serves the
  // other.
  const size_t ownIndex = static_cast<size_t>(own - m_stubs.begin());
  const JointBeamStub& mine = stubs[ownIndex];
  const JointBeamStub* other = aligned ? &stubs[static_cast<size_t>(aligned - m_stubs.data())] : nullptr;

  // The bars lie across the beam between its sides less the cover.
  const double low = std::min(mine.corners[0].y, mine.corners[1].y) + m_beamCover;
  const double high = std::max(mine.corners[0].y, mine.corners[1].y) - m_beamCover;
  const double middle = (low + high) / 2;
  // The first and last bars lie at the cover lines. With a width of 0.30, cover 0.03 and four
  // bars, the step is 0.24 / 3 = 0.08. One bar alone lies at low, without dividing by zero.
  const double step = count > 1 ? (high - low) / (count - 1) : 0;

  // Each stub lengthened through the joint: joint-side corner on side 2, far corners, joint-side corner on side 1.
  const auto lengthen = [](const JointBeamStub& s) {
    std::vector<Point2D> band = {s.corners[2], s.corners[0], s.corners[1], s.corners[3]};
    const double length = JointDistance(s.corners[0], s.corners[2]);
    if (length > GEOM_EPS) {
      // Only the joint end is moved, along the stub's own direction; the far end stays, as that is
      // where a bar running on into the aligned stub has to stop.
      const double ux = (s.corners[2].x - s.corners[0].x) / length, uy = (s.corners[2].y - s.corners[0].y) / length;
      band[0] = {s.corners[0].x + ux * kJointStubReach, s.corners[0].y + uy * kJointStubReach};
      band[3] = {s.corners[1].x + ux * kJointStubReach, s.corners[1].y + uy * kJointStubReach};
    }
    return band;
  };
  std::vector<std::vector<Point2D>> bands = {lengthen(mine)};
  if (other) bands.push_back(lengthen(*other));
  const std::vector<Point2D> stirrup = JointInset(outline, m_columnCover);

  for (int32_t i = 0; i < count; ++i) {
    const double y = low + i * step;
    Segment2D line = {{mine.corners[0].x, y}, {mine.corners[2].x + kJointBarReach, y}};

    // A beam crossing the line stops it at its nearer side, less the cover.
    double stop = line.p2.x;
    for (size_t s = 0; s < stubs.size(); ++s) {
      if (s == ownIndex) continue;
      for (const Segment2D side :
           {Segment2D{stubs[s].corners[0], stubs[s].corners[2]}, Segment2D{stubs[s].corners[1], stubs[s].corners[3]}}) {
        Point2D at;
        if (IntersectSegments(line, side, at)) stop = std::min(stop, at.x);
      }
    }
    // With no crossing beam this is still far beyond the joint, and the cuts below bring the end
    // back.
    line.p2.x = stop - m_beamCover;

    // Cut by the column, the lengthened stubs' sides and far ends; the first unbroken run of pieces inside the
    // column or one of the two stubs is the bar.
    std::vector<Point2D> points = {line.p1, line.p2};
    const auto addCrossing = [&points, &line](const Segment2D& edge) {
      Point2D at;
      if (!IntersectSegments(line, edge, at)) return;
      // A crossing at a point already listed is dropped, for instance where the own far end meets
      // the start of the bar.
      for (const Point2D& p : points)
        if (std::fabs(p.x - at.x) <= GEOM_EPS && std::fabs(p.y - at.y) <= GEOM_EPS) return;
      points.push_back(at);
    };
    for (int32_t e = 0; e < outlineCount; ++e)
      addCrossing({outline[static_cast<size_t>(e)], outline[static_cast<size_t>((e + 1) % outlineCount)]});
    for (const std::vector<Point2D>& band : bands) {
      addCrossing({band[0], band[1]});
      addCrossing({band[1], band[2]});
      addCrossing({band[2], band[3]});
    }
    // The search below takes neighbouring points as the ends of a piece, so they must be in order
    // along the bar.
    std::sort(points.begin(), points.end(), [](const Point2D& p, const Point2D& q) { return p.x < q.x; });
    const auto inside = [&](const Point2D& p) {
      if (outlineCount >= 3 && PointInPolygon(p, outline.data(), outlineCount)) return true;
      for (const std::vector<Point2D>& band : bands)
        if (PointInPolygon(p, band.data(), static_cast<int32_t>(band.size()))) return true;
      return false;
    };
    // Each piece is judged by its middle. With the far end at 0, a column from 1.0 to 1.4 and no
    // aligned beam, the pieces 0 to 1.0 and 1.0 to 1.4 are inside, the long one after them is not,
    // and the bar ends at 1.4.
    int32_t firstInside = -1, lastInside = -1;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      const Point2D mid = {(points[k].x + points[k + 1].x) / 2, y};
      // Pieces of no length are passed over, so they neither begin a run nor break one.
      if (!(points[k + 1].x - points[k].x > GEOM_EPS)) continue;
      if (inside(mid)) {
        if (firstInside < 0) firstInside = static_cast<int32_t>(k);
        lastInside = static_cast<int32_t>(k);
      } else if (firstInside >= 0) {
        break;
      }
    }
    if (firstInside >= 0) {
      line.p1.x = points[static_cast<size_t>(firstInside)].x;
      // The index names a piece, and the piece ends at the point after it, hence the added one.
      line.p2.x = points[static_cast<size_t>(lastInside) + 1].x;
    } else {
      // With no piece inside, the bar just covers the stub up to its joint end.
      line.p2.x = mine.corners[2].x;
    }

    // An end on the column's face goes back to the stirrup when that lies within twice the cover.
    if (outlineCount >= 3 && PointOnPolygonBoundary(line.p2, outline.data(), outlineCount)) {
      const int32_t m = static_cast<int32_t>(stirrup.size());
      // The starting value is also the limit. With a cover of 0.03, an end at 1.4 moves to a
      // stirrup side at 1.37, while the opposite side at 1.03 is too far away to be taken. If no
      // side is near enough the end stays on the face.
      double best = 2 * m_columnCover;
      Point2D to = line.p2;
      Line2D across;
      // The bar is extended to an endless line here, so that a stirrup side beyond its end can be
      // found as well.
      NormalizedLineFromSegment(line, across);
      for (int32_t e = 0; e < m; ++e) {
        Point2D at;
        const Segment2D edge = {stirrup[static_cast<size_t>(e)], stirrup[static_cast<size_t>((e + 1) % m)]};
        if (!IntersectLineSegment(across, edge, at)) continue;
        const double distance = JointDistance(at, line.p2);
        if (distance < best) {
          best = distance;
          to = at;
        }
      }
      line.p2 = to;
    }

    // The bar goes round a column bar in its way, touching it on the side towards the beam's middle.
    for (const JointBarCircle& bar : columnBars) {
      const double lo = std::min(line.p1.x, line.p2.x), hi = std::max(line.p1.x, line.p2.x);
      // Only circles lying wholly between the bar's ends are avoided, with a small tolerance at
      // both ends.
      if (bar.x < lo + bar.radius - GEOM_EPS || bar.x > hi - bar.radius + GEOM_EPS) continue;
      if (std::fabs(line.p1.y - bar.y) > bar.radius) continue;
      // The whole bar shifts, not just a part of it. With the middle at 0.15, a bar at 0.05
      // meeting a circle at 0.045 of radius 0.008 moves to 0.053. Circles later in the list are
      // tested against the new position.
      const double moved = line.p1.y <= middle ? bar.y + bar.radius : bar.y - bar.radius;
      line.p1.y = line.p2.y = moved;
    }

    Point2D p1 = line.p1, p2 = line.p2;
    // Turns the ends back by the same angle about the same pivot, from the beam's frame into the
    // plan.
    RotatePointInPlace(pivot, p1, angle);
    RotatePointInPlace(pivot, p2, angle);
    block->AddLine(p1.x, p1.y, p2.x, p2.y, m_barColor);
  }
}

// Entries

void RunJointSectionCommand(CDrawingWnd* window) {
  if (!window) return;
  CWaitCursor wait;
  // The generator holds the blocks and their window, so the layout has to be finished before it
  // goes out of scope.
  CJointSectionGenerator generator;
  generator.DrawStorey(window);
  const CStory* story = window->GetOwnerStory();
  LayoutBlocksOnSheets(generator.Blocks(), IDS_JOINT_SECTION_TITLE, story ? story->m_name : nullptr);
}

CStructuralAction& JointSectionAction() {
  // One action is made on the first call and shared by all later ones, so the returned reference
  // stays valid.
  static CWindowFunctionAction action(RunJointSectionCommand);
  return action;
}
