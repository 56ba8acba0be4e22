// The linear member's geometry and drawing: direction, outline, column ends, joints, corners, texts and hatch.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/ColourPalette.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "foundation/SaturatedCast.h"
#include "model/3DScene.h"
#include "model/DrawingWndModel.h"
#include "model/FaceList.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "platform/framework.h"
#include "shell/ObjectDisplayFlags.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/ClearSpans.h"
#include "structure/MemberGeometry.h"
#include "structure/TwoNodeMember.h"

namespace {

constexpr double kDegToRad = 0.01745329252;
constexpr int32_t kRibbedConstruction = 1;
constexpr int32_t kWaffleConstruction = 2;

// A direction in (90, 270] makes a member read right to left.
bool ReadsRightToLeft(double angle) { return angle > 90.0000091 && angle <= 270.0000271; }

// Gives the coefficients of ax + by + c = 0 before scaling: (0, 3) and (4, 3) give (0, 4, -12),
// the line y = 3. Swapping the points flips all three signs, and two equal points give no
// direction at all.
Line2D LineThrough(const Point2D& a, const Point2D& b) {
  Line2D line{a.y - b.y, b.x - a.x, a.x * b.y - b.x * a.y};
  line.Normalize();
  return line;
}

}  // namespace

// Direction

void CBeam::Reverse() {
  // Everything stored per end has to change places together, otherwise a node or an end pair would
  // belong to the wrong end. m_delta is left as it is, although left and right change meaning when
  // the ends do.
  if (m_pointCount < 2) return;
  std::swap(m_x[0], m_x[1]);
  std::swap(m_y[0], m_y[1]);
  std::swap(m_z[0], m_z[1]);
  if (m_nodeIds.size() >= 2) std::swap(m_nodeIds[0], m_nodeIds[1]);
  std::swap(m_endDelta[0][0], m_endDelta[1][0]);
  std::swap(m_endDelta[0][1], m_endDelta[1][1]);
}

// A line from (5, 0) to (0, 0) measures 180 degrees, so its ends are exchanged and PLANANGLE
// becomes 0. A vertical member drawn downwards (270) is turned to run upwards, while one at 90
// stays.
void CBeam::MakeLeftToRight() {
  if (m_pointCount < 2) return;
  double angle = LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]);
  // The angle of the turned line is measured anew rather than the old one turned by 180 degrees: the two differ in
  // their last digits, and a reopened file, already left to right, measures it so.
  const auto turn = [&] {
    Reverse();
    angle = LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]);
  };
  if (ReadsRightToLeft(angle)) turn();
  // This second turn starts from a member that already reads left to right, so with the option set
  // the result runs right to left. Repeated calls are stable: 180 is turned to 0 and then back to
  // 180.
  if (HasOption(OPTION_REVERSED)) turn();
  m_planAngle = angle;
}

// The choice depends on the order of the points at the time of the call, so for a line drawn right
// to left it differs before and after MakeLeftToRight. With a thickness of 0.25 and a default of
// 0.05, such a line gets 0.20.
void CBeam::ApplyDrawingSide() {
  if (m_pointCount < 2) return;
  const double angle = LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]);
  m_delta = ReadsRightToLeft(angle) ? m_thickness - m_defaultDelta : m_defaultDelta;
}

// Outline

void CBeam::Corners(Point2D corners[4]) const {
  // The corners come as start-left, start-right, end-right, end-left, and BuildOutline,
  // GetFaceLine and the previews rely on that order. They belong to the full band, before columns
  // or joints trim it.
  SegmentToRectangle(corners, m_x[0], m_y[0], m_x[1], m_y[1], m_thickness, m_delta);
}

void CBeam::AppendSegment(const Point2D& a, const Point2D& b, int32_t side, bool visible) {
  // The record's colour field carries the side; its flag is the visible flag.
  AddEdgeRecord(m_outline, side, a.x, a.y, b.x, b.y);
  // A hidden side stays in the list, because trimming and GetCornerPoint still need its end
  // points; Draw is what skips it.
  if (!visible) static_cast<TaggedSegment*>(m_outline->GetAt(m_outline->GetCount() - 1))->index = 0;
}

// Null is a normal answer: an end line is absent where a column stands or where a joint has
// removed it, and a member with fewer than two points has no sides.
TaggedSegment* CBeam::FindSide(int32_t side) const {
  for (int32_t i = 0; i < m_outline->GetCount(); ++i)
    if (auto* s = static_cast<TaggedSegment*>(m_outline->GetAt(i)); s && s->tag == side) return s;
  return nullptr;
}

void CBeam::RemoveSide(int32_t side) {
  // The matches are collected first because removing an item while counting through the list would
  // shift the indices of those behind it.
  std::vector<TaggedSegment*> gone;
  for (int32_t i = 0; i < m_outline->GetCount(); ++i)
    if (auto* s = static_cast<TaggedSegment*>(m_outline->GetAt(i)); s && s->tag == side) gone.push_back(s);
  for (TaggedSegment* s : gone) {
    m_outline->RemoveItem(s);
    delete s;
  }
}

bool CBeam::GetClearSpanPoints(Point2D& a, Point2D& b) const {
  // Without two points there is no span, and a and b keep the values the caller gave them.
  if (m_pointCount < 2) return false;
  Segment2D span{};
  ::GetClearSpanPoints(this, span);
  a = span.p1;
  b = span.p2;
  return true;
}

bool CBeam::GetChainClearSpanPoints(Point2D& a, Point2D& b) const {
  if (m_pointCount < 2) return false;
  Segment2D span{};
  ::GetChainClearSpanPoints(this, span);
  a = span.p1;
  b = span.p2;
  return true;
}

// Starts again from the untrimmed band, so trims made earlier by JoinFaceAtNode are lost and the
// joints must be applied again afterwards.
void CBeam::BuildOutline() {
  while (m_outline->GetCount() > 0) delete static_cast<TaggedSegment*>(m_outline->RemoveHead());
  if (m_pointCount < 2) return;
  Point2D c[4];
  Corners(c);
  const CNode* startNode = GetNode(0);
  const CNode* endNode = GetNode(1);
  const bool startColumn = startNode && startNode->GetColumnCount() > 0;
  const bool endColumn = endNode && endNode->GetColumnCount() > 0;
  // A ribbed or waffle slab beside a face draws that face itself.
  const auto faceVisible = [&](int32_t side) {
    // The slab lookup has its own numbering, 0 for the left and 1 for the right, which is not that
    // of the BEAM_SIDE values.
    const CDrawObject* slab = FindSlabBesideMember(this, side);
    if (!slab) return true;
    const auto construction = static_cast<int32_t>(slab->GetMeasureField("CONSTRUCTION"));
    return construction != kRibbedConstruction && construction != kWaffleConstruction;
  };
  // End lines are left out where a column stands; ClipEndAtColumn adds one back if the column
  // turns out not to cover the end. Both faces run from start to end, which the clipping depends
  // on to tell the end at the node from the far one.
  if (!startColumn) AppendSegment(c[1], c[0], BEAM_SIDE_START, true);
  AppendSegment(c[1], c[2], BEAM_SIDE_RIGHT, faceVisible(1));
  if (!endColumn) AppendSegment(c[2], c[3], BEAM_SIDE_END, true);
  AppendSegment(c[0], c[3], BEAM_SIDE_LEFT, faceVisible(0));
  // The stored faces start as the full band and must be set before the clipping, which replaces
  // only the end it works on.
  m_leftFace[0] = c[0];
  m_leftFace[1] = c[3];
  m_rightFace[0] = c[1];
  m_rightFace[1] = c[2];
  // Clipping needs exactly one column at the node. With several, the end line is still left out
  // but the faces keep their full length.
  if (startNode && startNode->GetColumnCount() == 1) ClipEndAtColumn(startNode->GetFirstColumn(), BEAM_SIDE_START);
  if (endNode && endNode->GetColumnCount() == 1) ClipEndAtColumn(endNode->GetFirstColumn(), BEAM_SIDE_END);
}

// Cuts both faces back to the column's outline. For a beam along x from 0 to 5 and a 0.4 square
// column centred on the origin, a face meets the column at x = -0.2 and x = 0.2. Their distances
// to the far end are 5.2 and 4.8, so the nearer one, 0.2, becomes the face's new start.
void CBeam::ClipEndAtColumn(CDrawObject* column, int32_t end) {
  if (!column) return;
  TaggedSegment* faces[2] = {FindSide(BEAM_SIDE_RIGHT), FindSide(BEAM_SIDE_LEFT)};
  if (!faces[0] || !faces[1]) return;
  const std::vector<Point2D> polygon = column->GetOutlinePoints();
  const size_t n = polygon.size();
  if (n < 2) return;
  const bool atStart = end == BEAM_SIDE_START;
  // The face's end at this node, and its other end.
  const auto nodeEnd = [&](TaggedSegment* face) -> Point2D& { return atStart ? face->segment.p1 : face->segment.p2; };
  const auto farEnd = [&](TaggedSegment* face) -> Point2D& { return atStart ? face->segment.p2 : face->segment.p1; };

  bool hit[2] = {false, false};
  Segment2D hitEdge[2] = {};
  for (int32_t f = 0; f < 2; ++f) {
    TaggedSegment* face = faces[f];
    // The face is taken as an endless line, so one that stops short of the column is lengthened to
    // reach it as well.
    const Line2D line = LineThrough(face->segment.p1, face->segment.p2);
    const Point2D away = farEnd(face);
    double best = 0, bestCosine = 0;
    Point2D bestPoint{};
    for (size_t k = 0; k < n; ++k) {
      // The modulo joins the last outline point to the first, so the closing edge is tested too.
      const Segment2D edge{polygon[k], polygon[(k + 1) % n]};
      Point2D p{};
      if (!IntersectLineSegment(line, edge, p)) continue;
      const double d = PointDistance2D(p, away);
      // The absolute cosine is 0 for an edge square to the face and 1 for a parallel one. It
      // matters when the face passes through a column corner, where two edges give the same point.
      const double cosine = std::fabs(SegmentCosine(face->segment, edge));
      // Of two hits at the same distance, the column edge more square to the face wins.
      const bool better = !hit[f] || d < best - tol(d) || (std::fabs(d - best) <= tol(d) && cosine < bestCosine);
      if (!better) continue;
      hit[f] = true;
      best = d;
      bestCosine = cosine;
      bestPoint = p;
      // The edge is kept as well as the point, because it decides where the other face ends if
      // that one misses the column.
      hitEdge[f] = edge;
    }
    if (hit[f]) nodeEnd(face) = bestPoint;
  }
  // faces[0] is the right face, faces[1] the left; the end segment runs right to left at the start, as built.
  const auto addEndSegment = [&] { AppendSegment(nodeEnd(faces[0]), nodeEnd(faces[1]), end, true); };
  if (hit[0] && hit[1]) {
    // The column covers the end.
  } else if (hit[0] || hit[1]) {
    // Only one face meets the column, so the other is lengthened or cut to the line of the edge
    // that was hit, and an end line closes the gap between them. If that line is parallel to the
    // face, the face stays as it is and no end line is added.
    const int32_t first = hit[0] ? 0 : 1, other = 1 - first;
    const Line2D otherLine = LineThrough(faces[other]->segment.p1, faces[other]->segment.p2);
    const Line2D edgeLine = LineThrough(hitEdge[first].p1, hitEdge[first].p2);
    Point2D p{};
    if (IntersectLines(otherLine, edgeLine, p)) {
      nodeEnd(faces[other]) = p;
      addEndSegment();
    }
  } else {
    // Neither face meets the column, so the end line that BuildOutline left out is put back at the
    // end of the untrimmed band.
    addEndSegment();
  }
  // The stored faces must follow the outline segments, since GetSideFaces and GetCornerPoint read
  // them.
  for (int32_t f = 0; f < 2; ++f) {
    Point2D* stored = f == 0 ? m_rightFace : m_leftFace;
    stored[atStart ? 0 : 1] = nodeEnd(faces[f]);
  }
}

void CBeam::RebuildGeometry() {
  // Direction comes first: it fixes which end is the start, and with it which face is left, before
  // the outline is laid out.
  MakeLeftToRight();
  BuildOutline();
}

// The texts are placed from the trimmed corners and PLANANGLE, so this has to follow
// RebuildGeometry and any joints.
void CBeam::FinishGeometry() { PlaceTexts(); }

bool CBeam::GetSideFaces(Segment2D& left, Segment2D& right) const {
  if (m_pointCount < 2) return false;
  left = {m_leftFace[0], m_leftFace[1]};
  right = {m_rightFace[0], m_rightFace[1]};
  return true;
}

// Joints

void CBeam::JoinFaceAtNode(CDrawObject* other, int32_t face, int32_t otherFace, CNode* node, int32_t) {
  // Moves one face of this member to where it crosses a face of the other one, forming half of a
  // mitre. The other member is not changed and needs a call of its own.
  if (!other || !node || m_pointCount < 2) return;
  // Members of one kind join only within the same subtype, so an ordinary beam does not mitre with
  // a panel.
  if (other->GetKind() == m_kind && other->GetSubtype() != m_subtype) return;
  auto* otherMember = dynamic_cast<CBeam*>(other);
  if (!otherMember) return;
  Line2D own{}, theirs{};
  GetFaceLine(face, own);
  otherMember->GetFaceLine(otherFace, theirs);
  Point2D p{};
  // Parallel faces, as in two beams in one line, have no crossing and keep their ends. The end
  // line below is still removed, so the two bands read as one.
  if (IntersectLines(own, theirs, p)) {
    if (TaggedSegment* side = FindSide(face)) {
      const Point2D here{node->GetX(), node->GetY()};
      Segment2D& s = side->segment;
      // Only the left and right faces have stored points, so face must be one of those two sides.
      Point2D* stored = face == BEAM_SIDE_LEFT ? m_leftFace : m_rightFace;
      // The end of the face nearer the node is the one that moves; at equal distances it is the
      // far end.
      if (PointDistance2D(s.p2, here) <= PointDistance2D(s.p1, here)) {
        // A crossing behind the face's other end would turn the face round: for a face from x = 0
        // to 5 whose end is being joined, a crossing at x = -0.3 is refused. The early return also
        // keeps the end line, and the flag stops DrawHatch from filling up to the node at that
        // end.
        if (ClassifyPointAlongSegment(s, p) == ALONG_BEYOND_START) {
          SetOptionFlags(OPTION_RTRIM, true);
          return;
        }
        s.p2 = p;
        stored[1] = p;
      } else {
        if (ClassifyPointAlongSegment(s, p) == ALONG_BEYOND_END) {
          SetOptionFlags(OPTION_LTRIM, true);
          return;
        }
        s.p1 = p;
        stored[0] = p;
      }
    }
  }
  // The joint replaces the end line at this node, and the node identifier tells which end that is.
  // A member joined to itself keeps its line.
  if (other != this)
    RemoveSide(m_nodeIds.size() > 1 && m_nodeIds[1] == node->GetId() ? BEAM_SIDE_END : BEAM_SIDE_START);
}

// Corners and faces

void CBeam::GetCornerPoint(int32_t type, Point2D& point) const {
  // The point is left untouched when there are too few points or the type is unknown, so callers
  // should give it a value first.
  if (m_pointCount < 2) return;
  switch (type) {
    case 2:
      point = {m_x[0], m_y[0]};
      return;
    case 5:
      point = {m_x[1], m_y[1]};
      return;
    default:
      break;
  }
  // Each corner is sought in a quarter turn seen from the middle of the axis, starting at from
  // degrees past PLANANGLE. For a member at angle 0 the start-left corner lies between 90 and 180,
  // the start-right one between 180 and 270.
  struct Sector {
    Point2D stored;
    int32_t side;
    double from;
  };
  Sector sector{};
  switch (type) {
    case 0:
      sector = {m_leftFace[0], BEAM_SIDE_LEFT, 90};
      break;
    case 1:
      sector = {m_rightFace[0], BEAM_SIDE_RIGHT, 180};
      break;
    case 3:
      sector = {m_leftFace[1], BEAM_SIDE_LEFT, 0};
      break;
    case 4:
      sector = {m_rightFace[1], BEAM_SIDE_RIGHT, 270};
      break;
    default:
      return;
  }
  const Point2D middle{(m_x[0] + m_x[1]) / 2, (m_y[0] + m_y[1]) / 2};
  // The stored face point is the first candidate and the answer when the outline has nothing
  // suitable. An outline point replaces it only if it lies as far from the middle or farther, so
  // the outermost corner wins.
  point = sector.stored;
  double best = PointDistance2D(point, middle);
  for (int32_t i = 0; i < m_outline->GetCount(); ++i) {
    const auto* s = static_cast<const TaggedSegment*>(m_outline->GetAt(i));
    if (!s || s->tag != sector.side) continue;
    for (const Point2D& candidate : {s->segment.p1, s->segment.p2}) {
      const double direction = LineAngle(middle.x, middle.y, candidate.x, candidate.y);
      if (!AngleInRange(m_planAngle + sector.from, m_planAngle + sector.from + 90, direction)) continue;
      const double d = PointDistance2D(candidate, middle);
      if (d > best || std::fabs(d - best) <= tol(best)) {
        best = d;
        point = candidate;
      }
    }
  }
}

bool CBeam::GetBandCorner(int32_t code, Point2D& point) const {
  // Codes 2 and 5 are refused because they stand for the axis ends, which are not corners of the
  // band.
  if (m_pointCount < 2 || (code != 0 && code != 1 && code != 3 && code != 4)) return false;
  GetCornerPoint(code, point);
  return true;
}

// The lines come from the untrimmed band, so a mitre does not depend on which joint or column clip
// was worked out earlier. GetLeftFaceLine and GetRightFaceLine use the trimmed faces instead.
void CBeam::GetFaceLine(int32_t type, Line2D& line) const {
  if (m_pointCount < 2) return;
  Point2D c[4];
  Corners(c);
  switch (type) {
    case 0:
      line = LineThrough(c[0], c[1]);
      break;
    case 1:
      line = LineThrough(c[1], c[2]);
      break;
    case 2:
      line = LineThrough(c[2], c[3]);
      break;
    default:
      line = LineThrough(c[0], c[3]);
      break;
  }
}

void CBeam::GetLeftFaceLine(Line2D& line) const { line = LineThrough(m_leftFace[0], m_leftFace[1]); }
void CBeam::GetRightFaceLine(Line2D& line) const { line = LineThrough(m_rightFace[0], m_rightFace[1]); }

// Texts

double CBeam::FormatSectionLabel() {
  // Sizes are written in whole centimetres: 0.25 by 0.60 gives "25/60". Rounding is needed because
  // 0.29 * 100 falls just below 29 in floating point and would be cut to 28.
  const int32_t width = SaturatedCast<int32_t>(std::round(m_thickness * 100));
  double second = m_height;
  // A panel shows its length in plan instead of its height: 0.20 thick and 1.50 long gives
  // "20/150".
  if (m_subtype == BEAM_SUBTYPE_PANEL && m_pointCount >= 2) second = std::hypot(m_x[1] - m_x[0], m_y[1] - m_y[0]);
  // Two 32-bit numbers take at most 11 characters each, so with the slash and the terminator 24
  // bytes are enough.
  char size[32];
  std::snprintf(size, sizeof size, "%d/%d", width, SaturatedCast<int32_t>(std::round(second * 100)));
  m_sizeText = size;
  m_combinedText = std::string(m_entityId) + " " + m_sizeText;
  // The width returned must belong to the text that will be placed: the combined one in the name's
  // font, or the size alone in its own.
  if (m_together) return MeasureTextWidth(m_combinedText.c_str(), -1, m_nameFont, m_nameTextHeight, 0);
  return MeasureTextWidth(m_sizeText.c_str(), -1, m_sizeFont, m_sizeTextHeight, 0);
}

void CBeam::PlaceTexts() {
  if (m_pointCount < 2) return;
  // Formatting comes first, because the placement needs the width of the current text and drawing
  // later uses the strings made here.
  const double w = FormatSectionLabel();
  Point2D c0{}, c1{}, c3{}, c4{};
  GetCornerPoint(0, c0);
  GetCornerPoint(1, c1);
  GetCornerPoint(3, c3);
  GetCornerPoint(4, c4);
  // This order, start-left, start-right, end-left, end-right, matches the values 0 to 3 of
  // m_combinedPlacement. It is not the order round the band that PrepareFaces uses.
  const Point2D corners[4] = {c0, c1, c3, c4};
  PlaceMemberTexts({m_planAngle, w, m_nameOffset, m_sizeOffset, m_nameOnLeft != 0, m_sizeOnLeft != 0, m_together != 0,
                    m_combinedPlacement},
                   corners, m_namePosition, m_sizePosition);
}

// Drawing

bool CBeam::ShowsDetails() const {
  const CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  // Slab edges, and members drawn on device types other than the four below, show no name, size or
  // hatch.
  if (!device || m_kind == KIND_STRUCT_SLAB_EDGE) return false;
  const int32_t type = device->GetType();
  return type == DEVICE_SCREEN || type == DEVICE_PAINT || type == DEVICE_BITMAP || type == DEVICE_EXPLODE;
}

bool CBeam::IsNameShown() const {
  // This test must stay first: it also establishes that there is a window, which the lines below
  // use without checking.
  if (!ShowsDetails()) return false;
  if (m_kind == KIND_TIE_BEAM) return m_window->IsDisplayEntryOn(DISPLAY_FLAG_TIE_BEAM_NAME);
  if (!m_window->IsDisplayEntryOn(DISPLAY_FLAG_BEAM_NAME)) return false;
  // A panel's name needs both switches, so turning off beam names hides panel names too. Sizes and
  // hatches work the same way.
  return m_subtype != BEAM_SUBTYPE_PANEL || m_window->IsDisplayEntryOn(DISPLAY_FLAG_PANEL_NAME);
}

bool CBeam::IsSizeShown() const {
  if (!ShowsDetails()) return false;
  if (m_kind == KIND_TIE_BEAM) return m_window->IsDisplayEntryOn(DISPLAY_FLAG_TIE_BEAM_SIZE);
  if (!m_window->IsDisplayEntryOn(DISPLAY_FLAG_BEAM_SIZE)) return false;
  return m_subtype != BEAM_SUBTYPE_PANEL || m_window->IsDisplayEntryOn(DISPLAY_FLAG_PANEL_SIZE);
}

bool CBeam::IsHatchShown() const {
  if (!ShowsDetails()) return false;
  // Tie beams have no hatch switch of their own; their hatch shows wherever details do.
  if (m_kind != KIND_BEAM) return true;
  if (!m_window->IsDisplayEntryOn(DISPLAY_FLAG_BEAM_HATCH)) return false;
  return m_subtype != BEAM_SUBTYPE_PANEL || m_window->IsDisplayEntryOn(DISPLAY_FLAG_PANEL_HATCH);
}

void CBeam::DrawHatch() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  // A measuring device answers from the outline and the area Draw declares and paints nothing.
  if (!device || device->IsMeasuring() || !IsHatchShown() || m_thickness <= 1e-7 || device->GetType() == DEVICE_EXPLODE)
    return;
  int32_t lineColor = m_hatchLineColor, backColor = m_hatchBackColor;
  if (m_hatchPattern == BEAM_BLANK_PATTERN) {
    // Only a panel is filled with the blank pattern: an opaque blank that hides what lies below it.
    if (m_subtype != BEAM_SUBTYPE_PANEL) return;
    // With both colours equal to the background, the pattern's own marks cannot be seen.
    lineColor = backColor = m_window->GetBackgroundColor();
  }
  Point2D c0{}, c1{}, c3{}, c4{};
  GetCornerPoint(0, c0);
  GetCornerPoint(1, c1);
  GetCornerPoint(3, c3);
  GetCornerPoint(4, c4);
  const CNode* startNode = GetNode(0);
  const CNode* endNode = GetNode(1);
  // The fill reaches into a mitred joint up to the node.
  const bool endToNode = endNode && m_endDelta[1][0] == 0 && m_endDelta[1][1] == 0 && !HasOption(OPTION_RTRIM);
  const bool startToNode = startNode && m_endDelta[0][0] == 0 && m_endDelta[0][1] == 0 && !HasOption(OPTION_LTRIM);
  // The polygon has six points in every case. At an end that does not reach its node the corner is
  // simply repeated, which adds an edge of no length.
  const Point2D polygon[6] = {c0, c3, endToNode ? Point2D{endNode->GetX(), endNode->GetY()} : c3,
                              c4, c1, startToNode ? Point2D{startNode->GetX(), startNode->GetY()} : c1};
  std::vector<Point2D> points(6);
  for (int32_t i = 0; i < 6; ++i) {
    double dx = 0, dy = 0;
    m_window->WorldToDevice(polygon[i].x, polygon[i].y, &dx, &dy);
    points[static_cast<size_t>(i)] = Point2D{std::round(dx), std::round(dy)};
  }
  // The hatch pattern number is itself the resource identifier of the bitmap. If it cannot be
  // loaded, nothing is filled.
  HBITMAP bitmap = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCE(m_hatchPattern));
  if (!bitmap) return;
  HBRUSH brush = CreatePatternBrush(bitmap);
  HRGN region = device->PolygonRegion(points);
  // A monochrome pattern brush takes its two colours from the device's text and background
  // colours, so both must be set before the fill.
  device->SetBackColor(backColor);
  device->SetTextColor(lineColor);
  device->SetPen(backColor, DEVICE_PEN_NULL, 1);
  if (brush && region) device->FillRegion(region, brush);
  // The region, brush and bitmap are owned here and are released even when one of the others could
  // not be made.
  if (region) DeleteObject(region);
  if (brush) DeleteObject(brush);
  DeleteObject(bitmap);
}

// Uses the window and its device unchecked. The three callers first ask IsNameShown or
// IsSizeShown, which answer false when either is absent.
void CBeam::DrawText(const char* text, const Point2D& at, const LOGFONTA& font, double height, int32_t color) {
  TextItem item;
  InitTextItem(item);
  item.x = at.x;
  item.y = at.y;
  item.font = font;
  item.color = color;
  item.text = text;
  item.angle = m_planAngle;
  item.height = height;
  item.horizontalAlign = TEXT_ALIGN_LEFT;
  item.verticalAlign = TEXT_ALIGN_BASELINE;
  m_window->GetDevice()->Text(item);
}

void CBeam::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 2) return;
  PickAreaOfSegment(0, 0);
  DrawHatch();
  // The pen has to be set after the hatch, which leaves a null pen behind. Drawing the hatch first
  // also keeps the outline and texts on top of the fill.
  m_window->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  for (int32_t i = 0; i < m_outline->GetCount(); ++i) {
    const auto* s = static_cast<const TaggedSegment*>(m_outline->GetAt(i));
    if (s && s->index) device->Line(s->segment.p1.x, s->segment.p1.y, s->segment.p2.x, s->segment.p2.y);
  }
  if (m_together) {
    DrawCombinedText();
    return;
  }
  DrawNameText();
  DrawSizeText();
}

void CBeam::DrawCombinedText() {
  // The combined text follows the name's switch alone; the size's switch has no effect on it.
  if (IsNameShown()) DrawText(m_combinedText.c_str(), m_namePosition, m_nameFont, m_nameTextHeight, m_nameTextColor);
}

void CBeam::DrawNameText() {
  if (IsNameShown()) DrawText(m_entityId, m_namePosition, m_nameFont, m_nameTextHeight, m_nameTextColor);
}

void CBeam::DrawSizeText() {
  if (IsSizeShown()) DrawText(m_sizeText.c_str(), m_sizePosition, m_sizeFont, m_sizeTextHeight, m_sizeTextColor);
}

void CBeam::DrawPreview() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 2 || HasStatus(OBJECT_NO_PREVIEW)) return;
  if (m_kind == KIND_STRUCT_SLAB_EDGE) {
    device->Line(m_x[0], m_y[0], m_x[1], m_y[1]);
    return;
  }
  // The preview shows the full band, without the trims made by columns and joints.
  Point2D c[4];
  Corners(c);
  DrawBandPreview(*device, c);
}

void CBeam::DrawGrips() {
  if (m_pointCount < 2) return;
  Point2D c[4];
  Corners(c);
  DrawBandGrips(*this, c);
}

void CBeam::Erase() {
  // These are the colours the member stores for its lines, hatch and texts; a new stored colour
  // used in drawing belongs in this list too.
  EraseInColours({&m_color, &m_hatchLineColor, &m_hatchBackColor, &m_nameTextColor, &m_sizeTextColor});
}

// 3D and section faces

namespace {

// Lifts the member a hair above the slabs it meets, so that coplanar faces do not fight in the render.
constexpr double kRenderLift = 0.0001;

}  // namespace

bool CBeam::PrepareFaces(std::array<Point2D, 4>& band, double& bottom, double& top) {
  if (GetKind() == KIND_STRUCT_SLAB_EDGE || m_pointCount < 2) return false;
  const double storey = m_window ? m_window->GetStoreyHeight() : 0.0;
  // Heights are measured from the storey base. With a storey of 3.0 and a member height of 0.6, a
  // tie beam spans -0.6 to 0, a panel 0 to 0.6 and a beam 2.4 to 3.0.
  if (GetKind() == KIND_TIE_BEAM) {
    bottom = -m_height;
    top = 0;
  } else if (m_subtype == BEAM_SUBTYPE_PANEL) {
    bottom = 0;
    top = m_height;
  } else {
    // A beam hangs from the storey's top, where its slabs lie.
    bottom = storey - m_height;
    top = storey;
  }
  Point2D c0{}, c1{}, c3{}, c4{};
  GetCornerPoint(0, c0);
  GetCornerPoint(1, c1);
  GetCornerPoint(3, c3);
  GetCornerPoint(4, c4);
  // Building faces therefore changes the member: GetSideFaces and the face lines return these
  // corners from now on, until the outline is built or trimmed again.
  m_leftFace[0] = c0;
  m_leftFace[1] = c3;
  m_rightFace[0] = c1;
  m_rightFace[1] = c4;
  // Round the band: start end, right face, far end, left face.
  band = {c0, c1, c4, c3};
  return true;
}

void CBeam::BuildSectionFaces(CFaceList* list) {
  if (!list) return;
  if (!(GetKind() == KIND_TIE_BEAM ? list->m_switches.tieBeams : list->m_switches.beams)) return;
  std::array<Point2D, 4> band{};
  double bottom = 0, top = 0;
  if (!PrepareFaces(band, bottom, top)) return;
  // The band's heights leave out the member's elevation, so it goes in through the list's base
  // height, which still holds the added amount on return.
  list->m_baseZ += m_elevation;
  list->AddGroup();
  CFaceGroup* group = list->GetCurrentGroup();
  // The length stops one byte short of the material field, which leaves room for the terminator; a
  // longer name is cut.
  const size_t length = strnlen(m_textureName, sizeof group->m_material - 1);
  std::memcpy(group->m_material, m_textureName, length);
  group->m_material[length] = '\0';
  group->m_color = m_color;
  group->m_hatchClass = 10;
  group->m_mergeClass = 10;
  // The modulo pairs the last corner with the first, so four corners give four closed sides.
  for (size_t i = 0; i < band.size(); ++i) list->AddQuad(band[i], band[(i + 1) % band.size()], bottom, top);
  for (double z : {bottom, top}) {
    std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(static_cast<int32_t>(band.size()));
    for (size_t i = 0; i < band.size(); ++i) face->m_vertices[i] = Point3D{band[i].x, band[i].y, z};
    list->AddFace(std::move(face), true);
  }
}

void CBeam::BuildRenderFaces(C3DScene* scene) {
  // When the scene holds only the selection, an unselected member leaves before its face points or
  // the scene's lift are changed.
  if (!scene || (scene->m_selectedOnly && !HasStatus(OBJECT_SELECTED))) return;
  std::array<Point2D, 4> band{};
  double bottom = 0, top = 0;
  if (!PrepareFaces(band, bottom, top)) return;
  scene->m_lift += m_elevation + kRenderLift;
  scene->BeginGroup();
  for (size_t i = 0; i < band.size(); ++i)
    C3DFace::MakeQuad(m_textureName, band[i], band[(i + 1) % band.size()], bottom, top, scene, m_color);
  // Other modes get the four sides only; the bottom and top are added in modes 0 and 2.
  if (scene->GetMode() != 0 && scene->GetMode() != 2) return;
  for (double z : {bottom, top}) {
    std::unique_ptr<C3DFace> face = C3DFace::Create(static_cast<int32_t>(band.size()));
    for (size_t i = 0; i < band.size(); ++i) face->m_vertices[i] = Point3D{band[i].x, band[i].y, z};
    ColorIndexToRGB(m_color, face->m_red, face->m_green, face->m_blue);
    scene->AddFace(std::move(face), m_textureName, true);
  }
}
