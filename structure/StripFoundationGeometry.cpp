// The strip foundation's geometry and drawing: direction, stem and flange outlines, joints, slope lines, cuts by tie
// beams and panels, corners, texts and section faces.
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "foundation/SaturatedCast.h"
#include "model/DrawingWndModel.h"
#include "model/FaceList.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "shell/ObjectDisplayFlags.h"
#include "structure/BuildingContour.h"
#include "structure/MemberGeometry.h"
#include "structure/StripFoundation.h"

namespace {

// A visible outline record of the side (the record's colour field carries the side).
void AddSide(CLinkedList* list, const Point2D& a, const Point2D& b, int32_t side) {
  AddEdgeRecord(list, side, a.x, a.y, b.x, b.y);
}

// A direction in (90, 270] makes a foundation read right to left.
bool ReadsRightToLeft(double angle) { return angle > 90.0000091 && angle <= 270.0000271; }

// The coefficients satisfy a*x + b*y + c = 0 for both points. For (0, 2) and (4, 2) they are 0, 4
// and -8 before normalising, that is 4y - 8 = 0. Two equal points give three zeros, which describe
// no line.
Line2D LineThrough(const Point2D& a, const Point2D& b) {
  Line2D line{a.y - b.y, b.x - a.x, a.x * b.y - b.x * a.y};
  line.Normalize();
  return line;
}

// The end of the segment nearest to the point moves there.
void MoveNearerEnd(Segment2D& segment, const Point2D& from, const Point2D& to) {
  // On a tie the first end moves.
  if (PointDistance2D(segment.p1, from) <= PointDistance2D(segment.p2, from))
    segment.p1 = to;
  else
    segment.p2 = to;
}

}  // namespace

// Outline records

void CStripFoundation::ClearRecords(CLinkedList* list) {
  // The list holds owned records, so each one is taken off and deleted as a TaggedSegment. The
  // list itself stays, empty and ready to be filled again; a null list is accepted.
  if (!list) return;
  while (list->GetCount() > 0) delete static_cast<TaggedSegment*>(list->RemoveHead());
}

// Direction

void CStripFoundation::Reverse() {
  // Node identifiers and end pairs travel with their points, because each pair belongs to the end
  // it offsets from its node. The flange widths and m_delta are not touched, so left and right of
  // the member change sides in the plan. The outline lists still hold the old direction until
  // BuildOutline runs.
  if (m_pointCount < 2) return;
  std::swap(m_x[0], m_x[1]);
  std::swap(m_y[0], m_y[1]);
  std::swap(m_z[0], m_z[1]);
  if (m_nodeIds.size() >= 2) std::swap(m_nodeIds[0], m_nodeIds[1]);
  std::swap(m_endDelta[0][0], m_endDelta[1][0]);
  std::swap(m_endDelta[0][1], m_endDelta[1][1]);
}

// Two separate turns decide the direction. A foundation drawn from (10, 0) to (0, 0) measures 180
// degrees and is turned to 0; with OPTION_REVERSED it is turned once more and ends at 180. One
// drawn from left to right with that option is turned once, also to 180. A vertical one running
// up, at 90, stays, while one running down, at 270, is turned.
void CStripFoundation::MakeLeftToRight() {
  if (m_pointCount < 2) return;
  double angle = LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]);
  // The angle of the turned line is measured anew rather than the old one turned by 180 degrees: the two differ in
  // their last digits, and a reopened file, already left to right, measures it so.
  const auto turn = [&] {
    // The angle is captured by reference, so the value stored as the plan angle below is the one
    // measured after the last turn.
    Reverse();
    angle = LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]);
  };
  if (ReadsRightToLeft(angle)) turn();
  if (HasOption(OPTION_REVERSED)) turn();
  m_planAngle = angle;
}

// Works from the entered values and not from the current ones, so repeated calls do not mirror the
// section back and forth. The direction is read from the points as they stand: for a foundation
// drawn right to left, a call before MakeLeftToRight and one after it can give different results.
void CStripFoundation::ApplyDrawingSide() {
  if (m_pointCount < 2) return;
  if (!ReadsRightToLeft(LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]))) {
    m_upperThickness = m_enteredUpperThickness;
    m_underThickness = m_enteredUnderThickness;
    m_delta = m_enteredDelta;
    return;
  }
  // Drawn right to left: the flanges change sides so that the section keeps its side in the plan.
  m_upperThickness = m_enteredUnderThickness;
  m_underThickness = m_enteredUpperThickness;
  // The delta is the distance from the axis to the stem's left face, so mirroring takes the rest
  // of the thickness. With a thickness of 0.30 and an entered delta of 0.10 the mirrored delta is
  // 0.20.
  m_delta = m_thickness - m_enteredDelta;
}

// Outline

void CStripFoundation::BuildOutline() {
  // Everything applied to the old records is lost here: joints, cuts and slope lines have to be
  // made again afterwards. With fewer than two points both lists end up empty, and the four face
  // and edge segments keep their former values.
  ClearRecords(m_outline);
  ClearRecords(m_flangeOutline);
  if (m_pointCount < 2) return;
  Point2D stem[4];
  // The corners come as start-left, start-right, end-right, end-left. Edge i runs from corner i to
  // the next, so side 0 is the start, 1 the right face, 2 the far end and 3 the left face. For an
  // axis from (0, 0) to (10, 0), thickness 0.4 and delta 0.1, they are (0, 0.1), (0, -0.3), (10,
  // -0.3) and (10, 0.1).
  SegmentToRectangle(stem, m_x[0], m_y[0], m_x[1], m_y[1], m_thickness, m_delta);
  // A flange of no width gets no records at all, which is how GetFlangeCornerPoint comes to report
  // that there is no corner on that side.
  if (m_upperThickness > 1e-7) {
    // Along the stem's left face, wholly to its left; its edge 1 is the stem face.
    Point2D band[4];
    SegmentToRectangle(band, stem[0].x, stem[0].y, stem[3].x, stem[3].y, m_upperThickness, m_upperThickness);
    for (int32_t i : {0, 2, 3}) AddSide(m_flangeOutline, band[i], band[(i + 1) % 4], i);
  }
  if (m_underThickness > 1e-7) {
    // Along the stem's right face, wholly to its right; its edge 3 is the stem face.
    Point2D band[4];
    SegmentToRectangle(band, stem[1].x, stem[1].y, stem[2].x, stem[2].y, m_underThickness, 0);
    for (int32_t i : {0, 1, 2}) AddSide(m_flangeOutline, band[i], band[(i + 1) % 4], i);
  }
  // The whole footing's left edge lies further out than the stem's by the left flange. With
  // flanges of 0.5, a stem of 0.3 and a delta of 0.15, the width is 1.3 and the left edge lies
  // 0.65 from the axis.
  Point2D whole[4];
  SegmentToRectangle(whole, m_x[0], m_y[0], m_x[1], m_y[1], m_upperThickness + m_thickness + m_underThickness,
                     m_upperThickness + m_delta);
  m_footingLeft = {whole[0], whole[3]};
  m_footingRight = {whole[1], whole[2]};
  for (int32_t i = 0; i < 4; ++i) AddSide(m_outline, stem[i], stem[(i + 1) % 4], i);
  // Both faces are stored from start to end, whereas the side 3 record of the outline runs from
  // the end back to the start. Code that matches the two has to compare points, not p1 with p1.
  m_stemLeft = {stem[0], stem[3]};
  m_stemRight = {stem[1], stem[2]};
}

void CStripFoundation::RebuildGeometry() { BuildOutline(); }

// The line is computed from the axis and the sizes, not from the outline records, so joints and
// cuts already made do not change it. That lets JoinFaceAtNode be called for several faces in turn
// without one result disturbing the next. With fewer than two points the line is left as it was.
void CStripFoundation::GetFaceLine(int32_t side, bool wholeFooting, Line2D& line) const {
  if (m_pointCount < 2) return;
  Point2D c[4];
  if (wholeFooting)
    SegmentToRectangle(c, m_x[0], m_y[0], m_x[1], m_y[1], m_upperThickness + m_thickness + m_underThickness,
                       m_upperThickness + m_delta);
  else
    SegmentToRectangle(c, m_x[0], m_y[0], m_x[1], m_y[1], m_thickness, m_delta);
  switch (side) {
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

bool CStripFoundation::GetLineEquation(Line2D& line) const {
  if (m_pointCount < 2) return false;
  line = LineThrough({m_x[0], m_y[0]}, {m_x[1], m_y[1]});
  return true;
}

// Joints

void CStripFoundation::JoinFaceAtNode(CDrawObject* other, int32_t face, int32_t otherFace, CNode* node, int32_t pass) {
  // Moves the end of one face to where its line crosses the other foundation's face line, then
  // drops the end line at that node. Only this foundation is changed; the other needs its own
  // call. Members of other kinds are ignored.
  auto* foundation = dynamic_cast<CStripFoundation*>(other);
  if (!foundation || !node || m_pointCount < 2) return;
  const bool flange = pass != 0;
  CLinkedList* list = OutlineOf(flange);
  // A node that is not the first one is taken to be at the second end, without checking its
  // identifier.
  const bool atFirst = !m_nodeIds.empty() && m_nodeIds[0] == node->GetId();
  Line2D own{}, theirs{};
  GetFaceLine(face, flange, own);
  foundation->GetFaceLine(otherFace, flange, theirs);
  Point2D p{};
  // Parallel faces, as between two foundations in one line, have no crossing. The face then stays
  // as it is, but the end line below is still removed.
  if (IntersectLines(own, theirs, p)) {
    const Point2D reference = atFirst ? Point2D{m_x[0], m_y[0]} : Point2D{m_x[1], m_y[1]};
    TaggedSegment* nearest = nullptr;
    bool nearestIsEnd = false;
    double best = 0;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
      auto* s = static_cast<TaggedSegment*>(list->GetAt(i));
      if (!s || s->tag != face) continue;
      for (const bool isEnd : {false, true}) {
        const double d = PointDistance2D(isEnd ? s->segment.p2 : s->segment.p1, reference);
        // The search covers both ends of every record with the face's tag and keeps the one
        // closest to the axis end. Within the tolerance the one found first is kept.
        if (!nearest || d < best - tol(d)) {
          nearest = s;
          nearestIsEnd = isEnd;
          best = d;
        }
      }
    }
    if (nearest) {
      Segment2D& s = nearest->segment;
      const double length = PointDistance2D(s.p1, s.p2);
      const double fromStart = PointDistance2D(p, s.p1), fromEnd = PointDistance2D(p, s.p2);
      const Point2D old = nearestIsEnd ? s.p2 : s.p1;
      // A crossing beyond the face's far end leaves this end unmitred. The left face runs from the far end to the
      // start, so the end of the record is no guide to which of the foundation's ends that is: the node is.
      const uint32_t unmitred = atFirst ? OPTION_LTRIM : OPTION_RTRIM;
      // For a face from 0 to 10 joined at 10, a crossing at 12 lies 2 from that end, so the face
      // is lengthened. A crossing at -1 lies 11 from it and nearer to the far end, so the face
      // would turn inside out: the option is set and the end line stays too. A crossing at 25 is
      // 15 away but not nearer the far end, so it is accepted.
      if (nearestIsEnd) {
        if (fromEnd > length + tol(length) && fromEnd > fromStart + tol(fromStart)) {
          SetOptionFlags(unmitred, true);
          return;
        }
        s.p2 = p;
      } else {
        if (fromStart > length + tol(length) && fromStart > fromEnd + tol(fromEnd)) {
          SetOptionFlags(unmitred, true);
          return;
        }
        s.p1 = p;
      }
      // The stored face or edge must follow the record, since BuildSectionFaces takes its corners
      // from it. It is matched by the old end point because the left record runs the other way.
      // Sides 0 and 2 have no such segment.
      Segment2D* faceSegment = nullptr;
      if (face == 1) faceSegment = flange ? &m_footingRight : &m_stemRight;
      if (face == 3) faceSegment = flange ? &m_footingLeft : &m_stemLeft;
      if (faceSegment) MoveNearerEnd(*faceSegment, old, p);
    }
  }
  // The end line at a joint is not drawn.
  if (other == this) return;
  // In the flange list both flanges' end lines carry this tag, and so do the slope lines made by
  // AddSlopeLines. Slope lines therefore have to be added after the joints, or they are deleted
  // here.
  const int32_t endSide = atFirst ? 0 : 2;
  // The records are collected first because removing one while counting through the list would
  // shift the rest and skip the next.
  std::vector<TaggedSegment*> gone;
  for (int32_t i = 0; i < list->GetCount(); ++i)
    if (auto* s = static_cast<TaggedSegment*>(list->GetAt(i)); s && s->tag == endSide) gone.push_back(s);
  for (TaggedSegment* s : gone) {
    list->RemoveItem(s);
    delete s;
  }
}

// Corners

bool CStripFoundation::FindCorner(const CLinkedList* list, int32_t type, Point2D& point) const {
  // Each corner is sought on its face's tag within one quarter turn from the plan angle, seen from
  // the middle of the axis: 90 to 180 is start-left, 180 to 270 start-right, 0 to 90 end-left and
  // 270 to 360 end-right. The plan angle must therefore match the current direction of the points.
  int32_t side = 0;
  double from = 0;
  switch (type) {
    case 0:
      side = 3, from = 90;
      break;
    case 1:
      side = 1, from = 180;
      break;
    case 3:
      side = 3, from = 0;
      break;
    case 4:
      side = 1, from = 270;
      break;
    default:
      return false;
  }
  const Point2D middle{(m_x[0] + m_x[1]) / 2, (m_y[0] + m_y[1]) / 2};
  bool found = false;
  double best = 0;
  for (int32_t i = 0; i < list->GetCount(); ++i) {
    const auto* s = static_cast<const TaggedSegment*>(list->GetAt(i));
    if (!s || s->tag != side) continue;
    for (const Point2D& candidate : {s->segment.p1, s->segment.p2}) {
      const double direction = LineAngle(middle.x, middle.y, candidate.x, candidate.y);
      if (!AngleInRange(m_planAngle + from, m_planAngle + from + 90, direction)) continue;
      const double d = PointDistance2D(candidate, middle);
      // The farthest end in the quarter wins, so a joined face gives its mitred corner, and a face
      // in several pieces gives its outermost point. Within the tolerance the later candidate
      // replaces the earlier.
      if (!found || d > best - tol(d)) {
        found = true;
        best = d;
        point = candidate;
      }
    }
  }
  return found;
}

// Codes 2 and 5 are refused here although GetCornerPoint answers them, because they are axis ends
// and not corners of the band.
bool CStripFoundation::GetBandCorner(int32_t code, Point2D& point) const {
  if (m_pointCount < 2 || (code != 0 && code != 1 && code != 3 && code != 4)) return false;
  GetCornerPoint(code, point);
  return true;
}

// Unlike GetFlangeCornerPoint, this falls back to the stored stem faces when no record fits. An
// unknown type leaves the point unchanged.
void CStripFoundation::GetCornerPoint(int32_t type, Point2D& point) const {
  if (m_pointCount < 2) return;
  if (type == 2) {
    point = {m_x[0], m_y[0]};
    return;
  }
  if (type == 5) {
    point = {m_x[1], m_y[1]};
    return;
  }
  if (FindCorner(m_outline, type, point)) return;
  // No record in that quarter (a zero-width edge): the stem face's end.
  switch (type) {
    case 0:
      point = m_stemLeft.p1;
      break;
    case 1:
      point = m_stemRight.p1;
      break;
    case 3:
      point = m_stemLeft.p2;
      break;
    case 4:
      point = m_stemRight.p2;
      break;
    default:
      break;
  }
}

bool CStripFoundation::GetFlangeCornerPoint(int32_t type, Point2D& point) const {
  return m_pointCount >= 2 && FindCorner(m_flangeOutline, type, point);
}

// Slope lines

void CStripFoundation::AddSlopeLines() {
  // Must run after the joints, because it connects the stem and flange corners as the outline
  // records now give them.
  if (m_pointCount < 2) return;
  const Segment2D axis{{m_x[0], m_y[0]}, {m_x[1], m_y[1]}};
  if (PointDistance2D(axis.p1, axis.p2) <= 1e-9) return;
  // For an axis along x, a square end has its stem corner at (0, 0.15) and its flange corner at
  // (0, 0.65): the cosine is 0 and nothing is added. Once a joint moves the flange corner to
  // (-0.5, 0.65), the cosine is about -0.71 and the line is recorded.
  const auto add = [&](int32_t type, int32_t side) {
    Point2D stem{}, flange{};
    if (!GetFlangeCornerPoint(type, flange)) return;
    GetCornerPoint(type, stem);
    const Segment2D line{stem, flange};
    if (PointDistance2D(stem, flange) <= 1e-9) return;
    // A line square to the axis is the flange's own end line.
    if (std::fabs(SegmentCosine(line, axis)) > 1e-7) AddSide(m_flangeOutline, stem, flange, side);
  };
  // A flange as high at its outer edge as at the stem has a level top, so it gets no slope line.
  if (std::fabs(m_upperH1 - m_upperH2) > tol(m_upperH2)) {
    add(0, 0);
    add(3, 2);
  }
  if (std::fabs(m_underH1 - m_underH2) > tol(m_underH2)) {
    add(1, 0);
    add(4, 2);
  }
}

// Cuts by tie beams and panels at the nodes

void CStripFoundation::UpdateFromLinks() {
  if (m_pointCount < 2) return;
  // The corners are read before the loop because the cuts below change the outline records in
  // which they are looked up.
  Point2D c0{}, c1{}, c3{}, c4{};
  GetCornerPoint(0, c0);
  GetCornerPoint(1, c1);
  GetCornerPoint(3, c3);
  GetCornerPoint(4, c4);
  const CNode* startNode = GetNode(0);
  const CNode* endNode = GetNode(1);
  const Point2D start = startNode ? Point2D{startNode->GetX(), startNode->GetY()} : Point2D{m_x[0], m_y[0]};
  const Point2D end = endNode ? Point2D{endNode->GetX(), endNode->GetY()} : Point2D{m_x[1], m_y[1]};
  // Round the footing: the left side, the end node, the right side back, the start node.
  const Point2D footing[6] = {c0, c3, end, c4, c1, start};
  for (int32_t e = 0; e < 2; ++e) {
    const CNode* node = GetNode(e);
    if (!node) continue;
    for (int32_t list = 0; list < NODE_LIST_COUNT; ++list)
      for (int32_t i = 0; i < node->GetMemberCount(list); ++i) {
        CDrawObject* member = node->MemberAt(list, i);
        if (!member || member == this || member->GetPointCount() < 2) continue;
        const bool tieBeam = member->GetKind() == KIND_TIE_BEAM;
        const bool panel = member->GetKind() == KIND_BEAM && member->GetSubtype() == KIND_PANEL;
        if (!tieBeam && !panel) continue;
        // This changes the other member's outline, not this one's. A panel is left whole and
        // merely cuts the foundation.
        if (tieBeam) member->ClipOutlineByPolygon(footing, 6, member->m_outline, true);
        Point2D band[4];
        // The band is built from the member's axis and sizes, so the cut just made in its outline
        // has no effect on it.
        SegmentToRectangle(band, member->m_x[0], member->m_y[0], member->m_x[1], member->m_y[1], member->m_thickness,
                           member->m_delta);
        ClipOutlineByPolygon(band, 4, m_outline, true);
        ClipOutlineByPolygon(band, 4, m_flangeOutline, true);
      }
  }
}

// Texts

double CStripFoundation::FormatTexts() {
  // Rounding matters because 0.29 * 100 comes out just below 29 and would otherwise be cut to 28.
  // A stem 0.30 wide and 0.80 high with two flanges of 0.35 reads 30/80/100, the last number being
  // the whole width.
  const auto cm = [](double metres) { return SaturatedCast<int32_t>(std::round(metres * 100)); };
  char size[48];
  std::snprintf(size, sizeof size, "%d/%d/%d", cm(m_thickness), cm(m_height),
                cm(m_thickness + m_underThickness + m_upperThickness));
  m_sizeText = size;
  m_combinedText = std::string(m_entityId) + " " + m_sizeText;
  if (m_combined) return MeasureTextWidth(m_combinedText.c_str(), -1, m_nameFont, m_nameTextHeight, 0);
  return MeasureTextWidth(m_sizeText.c_str(), -1, m_sizeFont, m_sizeTextHeight, 0);
}

// The corners are crossings of the unjoined stem lines, so a mitre does not shift the texts. Texts
// given through SetSectionTexts are replaced here, since FormatTexts builds both again. The plan
// angle must be up to date.
void CStripFoundation::PlaceTexts() {
  if (m_pointCount < 2) return;
  const double w = FormatTexts();
  Line2D start{}, right{}, end{}, left{};
  GetFaceLine(0, false, start);
  GetFaceLine(1, false, right);
  GetFaceLine(2, false, end);
  GetFaceLine(3, false, left);
  // Each corner starts at its axis end, which remains as the position if the lines do not cross.
  Point2D startLeft{m_x[0], m_y[0]}, startRight = startLeft, endLeft{m_x[1], m_y[1]}, endRight = endLeft;
  IntersectLines(start, left, startLeft);
  IntersectLines(start, right, startRight);
  IntersectLines(end, left, endLeft);
  IntersectLines(end, right, endRight);
  // This order matches m_combinedPosition, 0 to 3, and differs from the rectangle's corner order
  // and from the corner types.
  const Point2D corners[4] = {startLeft, startRight, endLeft, endRight};
  PlaceMemberTexts({m_planAngle, w, m_nameOffset, m_sizeOffset, m_nameOnLeft != 0, m_sizeOnLeft != 0, m_combined != 0,
                    m_combinedPosition},
                   corners, m_namePosition, m_sizePosition);
}

// Drawing

bool CStripFoundation::ShowsTexts() const {
  const CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  return m_kind == KIND_STRIP_FOUNDATION && device && device->IsLayerOn();
}

// Uses the window and its device without a check; Draw has tested both before it gets here.
void CStripFoundation::DrawText(const char* text, const Point2D& at, const LOGFONTA& font, double height,
                                int32_t color) {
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

void CStripFoundation::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 2) return;
  PickAreaOfSegment(m_upperThickness, m_underThickness);
  // A record with index 0 is hidden. That is respected for the stem outline, while the flange list
  // is drawn in full.
  const auto lines = [&](const CLinkedList* list, bool visibleOnly) {
    for (int32_t i = 0; i < list->GetCount(); ++i) {
      const auto* s = static_cast<const TaggedSegment*>(list->GetAt(i));
      if (s && (!visibleOnly || s->index))
        device->Line(s->segment.p1.x, s->segment.p1.y, s->segment.p2.x, s->segment.p2.y);
    }
  };
  if (m_kind == KIND_STRIP_FOUNDATION) {
    m_window->SetPen(m_outerColor, DEVICE_PEN_SOLID, 1);
    lines(m_flangeOutline, false);
  }
  m_window->SetPen(m_innerColor, DEVICE_PEN_SOLID, 1);
  lines(m_outline, true);
  if (!ShowsTexts()) return;
  // The combined text depends on the name switch alone; the size switch matters when the two texts
  // are drawn apart.
  const bool name = m_window->IsDisplayEntryOn(DISPLAY_FLAG_FOUNDATION_NAME);
  if (m_combined) {
    if (name) DrawText(m_combinedText.c_str(), m_namePosition, m_nameFont, m_nameTextHeight, m_nameTextColor);
    return;
  }
  if (name) DrawText(m_entityId, m_namePosition, m_nameFont, m_nameTextHeight, m_nameTextColor);
  if (m_window->IsDisplayEntryOn(DISPLAY_FLAG_FOUNDATION_SIZE))
    DrawText(m_sizeText.c_str(), m_sizePosition, m_sizeFont, m_sizeTextHeight, m_sizeTextColor);
}

void CStripFoundation::DrawPreview() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 2 || HasStatus(OBJECT_NO_PREVIEW)) return;
  if (m_kind == KIND_RAFT_SLAB_EDGE) {
    device->Line(m_x[0], m_y[0], m_x[1], m_y[1]);
    return;
  }
  // The preview shows the plain outline for the current points. Rebuilding drops joints, cuts and
  // slope lines, so they must be made again before the finished foundation is drawn.
  BuildOutline();
  for (const CLinkedList* list : {m_outline, m_flangeOutline})
    for (int32_t i = 0; i < list->GetCount(); ++i) {
      const auto* s = static_cast<const TaggedSegment*>(list->GetAt(i));
      if (s) device->Line(s->segment.p1.x, s->segment.p1.y, s->segment.p2.x, s->segment.p2.y);
    }
}

void CStripFoundation::DrawGrips() {
  if (m_pointCount < 2) return;
  // The grips sit on the corners of the whole footing as computed from the axis, so they do not
  // follow mitred ends.
  double xs[4], ys[4];
  SegmentToRectangleXY(xs, ys, m_x[0], m_y[0], m_x[1], m_y[1], m_upperThickness + m_thickness + m_underThickness,
                       m_upperThickness + m_delta);
  DrawPolygonGrips(xs, ys, 4);
}

void CStripFoundation::Erase() {
  // These are the four colours that Draw uses; another one used there belongs in this list too.
  EraseInColours({&m_innerColor, &m_outerColor, &m_nameTextColor, &m_sizeTextColor});
}

// Section faces

void CStripFoundation::BuildSectionFaces(CFaceList* list) {
  // Heights below are measured from the underside, where z is 0, up to the stem's top at m_height.
  // At an elevation of -1.0 and a height of 0.8 the base shifts by -1.8. The shift stays in the
  // list's m_baseZ on return, so the caller has to deal with it before adding the next member.
  if (!list || m_kind != KIND_STRIP_FOUNDATION || !list->m_switches.foundations || m_pointCount < 2) return;
  // The foundation hangs below its level.
  list->m_baseZ += m_elevation - m_height;
  list->AddGroup();
  CFaceGroup* group = list->GetCurrentGroup();
  group->m_color = m_outerColor;
  group->m_hatchClass = 10;
  group->m_mergeClass = 10;
  const double h = m_height;
  // These points include the mitres made by JoinFaceAtNode, so the joints must be finished first.
  // The digit 0 marks the start and 1 the end.
  const Point2D L0 = m_stemLeft.p1, L1 = m_stemLeft.p2, R0 = m_stemRight.p1, R1 = m_stemRight.p2;
  const Point2D FL0 = m_footingLeft.p1, FL1 = m_footingLeft.p2, FR0 = m_footingRight.p1, FR1 = m_footingRight.p2;
  const bool upper = m_upperThickness > 1e-7, under = m_underThickness > 1e-7;
  // With a flange, the stem's side shows just above the height where the flange meets it, and the
  // flange adds its own outer side. Without one, the stem's side runs from the bottom to the top.
  if (upper) {
    list->AddQuad(L0, L1, m_upperH2, h);
    list->AddQuad(FL0, FL1, 0, m_upperH1);
  } else {
    list->AddQuad(L0, L1, 0, h);
  }
  if (under) {
    list->AddQuad(R0, R1, m_underH2, h);
    list->AddQuad(FR0, FR1, 0, m_underH1);
  } else {
    list->AddQuad(R0, R1, 0, h);
  }
  // The vertices are copied into a new polygon, whose ownership passes to the list.
  const auto polygon = [&](std::initializer_list<Point3D> vertices) {
    std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(static_cast<int32_t>(vertices.size()));
    size_t i = 0;
    for (const Point3D& v : vertices) face->m_vertices[i++] = v;
    list->AddFace(std::move(face), true);
  };
  const auto at = [](const Point2D& p, double z) { return Point3D{p.x, p.y, z}; };
  polygon({at(FL0, 0), at(FL1, 0), at(FR1, 0), at(FR0, 0)});
  polygon({at(L0, h), at(L1, h), at(R1, h), at(R0, h)});
  if (upper) polygon({at(FL0, m_upperH1), at(FL1, m_upperH1), at(L1, m_upperH2), at(L0, m_upperH2)});
  if (under) polygon({at(FR0, m_underH1), at(FR1, m_underH1), at(R1, m_underH2), at(R0, m_underH2)});
  // The start's profile goes up the right side and down the left. Where a flange has no width its
  // outer points fall on the stem face, so the extra vertices lie on one vertical line and the
  // shape stays right.
  polygon({at(FR0, 0), at(FR0, m_underH1), at(R0, m_underH2), at(R0, h), at(L0, h), at(L0, m_upperH2),
           at(FL0, m_upperH1), at(FL0, 0)});
  polygon({at(FR1, 0), at(FR1, m_underH1), at(R1, m_underH2), at(R1, h), at(L1, h), at(L1, m_upperH2),
           at(FL1, m_upperH1), at(FL1, 0)});
}
