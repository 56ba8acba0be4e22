// Reinforcement sketches around bar circles: stirrups and cross-ties, each kept as one block.
#include "placement/StirrupCommands.h"

#include <cmath>

#include "commands/TransformSteps.h"
#include "drafting/Block.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/ObjectSet.h"
#include "foundation/Tangents.h"
#include "model/DesignSettings.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"

namespace {

// Degrees in one radian; dividing an angle in degrees by it gives radians, so 90 / 57.2958 is
// about 1.5708.
constexpr double kDegrees = 180.0 / 3.14159265358979323846;
constexpr UINT kClearPrompt = 0;

Point2D Towards(const Point2D& p, double degrees, double length) {
  return {p.x + length * std::cos(degrees / kDegrees), p.y + length * std::sin(degrees / kDegrees)};
}

void DrawSegments(CDrawingWnd* window, const Segment2D* segments, size_t count) {
  DrawInverted(window, [&](CGraphicsDevice* device) {
    for (size_t i = 0; i < count; ++i)
      device->Line(segments[i].p1.x, segments[i].p1.y, segments[i].p2.x, segments[i].p2.y);
  });
}

// A null object gives a zeroed record.
CircleRecord CircleOf(const CDrawObject* object) {
  CircleRecord circle{};
  if (object) object->GetCircle(circle);
  return circle;
}

// The hook at the circle's centre c on the end of the segment nearer c; the segment is turned to end there.
Segment2D HookAtSegmentEnd(Segment2D& segment, const Point2D& c) {
  // Puts the end nearer c last. The segment is the caller's own, so the swap stays in the leg
  // after the call; equal distances keep the order.
  if (PointDistance2D(segment.p2, c) > PointDistance2D(segment.p1, c) + tol(PointDistance2D(segment.p1, c)))
    std::swap(segment.p1, segment.p2);
  const Point2D start = segment.p1;
  const double w = LineAngle(segment.p1.x, segment.p1.y, segment.p2.x, segment.p2.y);
  Point2D end{}, centre{};
  // Everything is turned about the start until the segment runs level to the right, which leaves
  // two cases: the leg passes above the bar's centre or below it.
  RotatePoint(start, segment.p2, -w, end);
  RotatePoint(start, c, -w, centre);
  Segment2D hook{};
  if (end.y + tol(end.y) >= centre.y) {
    // The hook starts 135 degrees further round the bar and leaves it along the tangent. With the
    // centre at (0, 0) and the leg ending at (0, 0.01), it starts at (0.0071, -0.0071) and ends at
    // (-0.0495, -0.0636). The other branch is the mirror image.
    RotatePoint(centre, end, -135, hook.p1);
    hook.p2 = Towards(hook.p1, 225, STIRRUP_HOOK_LENGTH);
  } else {
    RotatePoint(centre, end, 135, hook.p1);
    hook.p2 = Towards(hook.p1, 135, STIRRUP_HOOK_LENGTH);
  }
  RotatePointInPlace(start, hook.p1, w);
  RotatePointInPlace(start, hook.p2, w);
  return hook;
}

}  // namespace

CBlock* AddSegmentBlock(CDrawingWnd* window, const std::vector<Segment2D>& segments) {
  auto* block = new CBlock(window);
  // Without design settings the lines take colour 1.
  const int32_t color = g_designSettings ? g_designSettings->m_detailDrawing.m_barColor : 1;
  for (const Segment2D& s : segments) block->AddLineRecord(BlockLine{s.p1.x, s.p1.y, s.p2.x, s.p2.y, color});
  block->AssignHandle();
  window->GetObjectTable()->Add(block);
  RebuildObject(block);
  window->BeginDraw();
  block->Draw();
  window->EndDraw();
  window->TruncateRedo();
  // The redo list is cut before the new record goes in. From here the block is held by the object
  // table and the undo record, so the caller must not delete the returned pointer.
  window->PushUndo(new CUndoCreate(block, true));
  window->RegenerateAll();
  return block;
}

// "ETRIYE"

CEtriyeCommand::CEtriyeCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
  m_objectSnap = 1;
  m_nodeSnap = 0;
  m_gridSnap = 0;
  m_localUndo = 1;
}

CDrawObject* CEtriyeCommand::PickCircle() const {
  CDrawObject* object = m_window ? m_window->PickObject(m_currentPoint) : nullptr;
  return object && object->GetKind() == KIND_CIRCLE ? object : nullptr;
}

void CEtriyeCommand::Start() {
  m_firstCircle = nullptr;
  m_segments.clear();
  m_circles.clear();
  m_pointCount = 0;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_STIRRUP_CIRCLES);
}

void CEtriyeCommand::OnFirstPoint() {
  CDrawObject* circle = PickCircle();
  if (!circle) return;
  circle->Select();
  m_circles.push_back(circle);
  m_firstCircle = circle;
  m_pointCount = 1;
}

// Rebuilds the whole sketch from m_circles on every call. With fewer than two circles it returns
// before touching m_segments, so a caller that wants them emptied has to clear them itself.
void CEtriyeCommand::BuildSegments() {
  if (m_circles.size() < 2) return;
  Point2D g{0, 0};
  for (CDrawObject* circle : m_circles) {
    const CircleRecord c = CircleOf(circle);
    g.x += c.centre.x;
    g.y += c.centre.y;
  }
  // The mean of the centres serves as an inner point. A closed list counts its first circle twice:
  // for (0, 0), (4, 0), (4, 4), (0, 4) and again (0, 0) the mean is (1.6, 1.6), not (2, 2), still
  // inside.
  g.x /= static_cast<double>(m_circles.size());
  g.y /= static_cast<double>(m_circles.size());
  m_segments.clear();
  std::vector<Segment2D> legs;
  for (size_t i = 0; i + 1 < m_circles.size(); ++i) {
    Segment2D tangents[4];
    const int n = CircleCircleTangents(CircleOf(m_circles[i]), CircleOf(m_circles[i + 1]), tangents);
    if (n < 2) break;
    const double d0 = PointSegmentDistance(g, tangents[0]);
    const double d1 = PointSegmentDistance(g, tangents[1]);
    // The tangent farther from the inner point is the outer one. Between circles of radius 0.01 at
    // (0, 0) and (4, 0), the lines y = 0.01 and y = -0.01 lie 1.59 and 1.61 from (1.6, 1.6), so
    // the lower one is taken. Equal distances keep the first.
    legs.push_back(d1 > d0 + tol(d0) ? tangents[1] : tangents[0]);
  }
  if (legs.empty()) return;
  const Point2D first = CircleOf(m_circles.front()).centre;
  // The hooks are made before the legs are copied to m_segments, because HookAtSegmentEnd may turn
  // a leg round. Four circles closed on the first give four legs and two hooks.
  const Segment2D firstHook = HookAtSegmentEnd(legs.front(), first);
  const bool closed = m_circles.back() == m_circles.front();
  Segment2D lastHook{};
  if (closed) lastHook = HookAtSegmentEnd(legs.back(), first);
  m_segments = legs;
  m_segments.push_back(firstHook);
  if (closed) m_segments.push_back(lastHook);
}

void CEtriyeCommand::DrawFeedback() {
  if (m_window && !m_segments.empty()) DrawSegments(m_window, m_segments.data(), m_segments.size());
}

// The sketch changes with the picked circles, not with the cursor, so there is nothing to redraw
// here.
void CEtriyeCommand::TrackPoint() {}

void CEtriyeCommand::DeselectCircles() {
  for (CDrawObject* circle : m_circles) circle->Deselect(true);
  m_circles.clear();
}

void CEtriyeCommand::OnNextPoint() {
  if (!m_window) return;
  // The old sketch is removed before BuildSegments replaces the segments it was drawn from; the
  // drawing is inverted, so it takes the same segments to wipe it out.
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  CDrawObject* circle = PickCircle();
  // Closing needs the first circle picked again after at least one other. With just the first
  // circle picked, clicking it again adds nothing.
  if (circle && circle == m_firstCircle && m_circles.size() >= 2) {
    m_circles.push_back(circle);
    BuildSegments();
    if (!m_segments.empty()) AddSegmentBlock(m_window, m_segments);
    m_segments.clear();
    DeselectCircles();
    m_window->ShowPromptId(kClearPrompt);
    m_pointCount = 0;
    m_finished = 1;
    return;
  }
  if (circle && circle != m_firstCircle) {
    m_circles.push_back(circle);
    BuildSegments();
    circle->Select();
    ++m_pointCount;
  }
  // Runs for a missed click too, since the sketch was removed above and has to come back.
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CEtriyeCommand::LocalUndo() {
  if (m_pointCount < 1 || m_circles.empty()) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_circles.back()->Deselect(true);
  m_circles.pop_back();
  // Needed because BuildSegments returns early when one circle is left and would keep the last
  // leg. m_pointCount falls along with m_circles, and taking back the first circle returns the
  // command to its starting state.
  m_segments.clear();
  BuildSegments();
  --m_pointCount;
  if (m_circles.empty()) m_firstCircle = nullptr;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CEtriyeCommand::Cancel() {
  // The sketch must be wiped before m_segments is cleared, or its lines would stay on the screen.
  if (m_pointCount >= 2 && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_segments.clear();
  DeselectCircles();
  m_firstCircle = nullptr;
  m_pointCount = 0;
  m_finished = 1;
}

// "STIRRUP"

CStirrupCommand::CStirrupCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
  m_objectSnap = 1;
  m_nodeSnap = 0;
  m_gridSnap = 0;
}

CDrawObject* CStirrupCommand::PickCircle() const {
  CDrawObject* object = m_window ? m_window->PickObject(m_currentPoint) : nullptr;
  return object && object->GetKind() == KIND_CIRCLE ? object : nullptr;
}

void CStirrupCommand::Start() {
  m_firstCircle = m_secondCircle = nullptr;
  for (Segment2D& s : m_segments) s = {};
  m_choice = 0;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_TIE_FIRST_CIRCLE);
}

void CStirrupCommand::OnFirstPoint() {
  CDrawObject* circle = PickCircle();
  if (!circle || !m_window) return;
  m_firstCircle = circle;
  circle->Select();
  m_firstPoint = m_currentPoint;
  m_pointCount = 1;
  m_window->ShowPromptId(IDS_PROMPT_TIE_SECOND_CIRCLE);
}

// Each call moves on to the next tangent, which lets the space bar step through them. Start sets
// m_choice to 0 and it is raised before use, so with four tangents the order is 1, 2, 3, 0. On
// false, m_segments keeps its old contents.
bool CStirrupCommand::BuildTie() {
  Segment2D tangents[4];
  const int n = CircleCircleTangents(CircleOf(m_firstCircle), CircleOf(m_secondCircle), tangents);
  if (n <= 0) return false;
  Segment2D tie{};
  bool found = false;
  for (int tries = 0; tries < n && !found; ++tries) {
    m_choice = (m_choice + 1) % n;
    tie = tangents[m_choice];
    // Tangents shorter than 1e-7 have no usable direction and are passed over; n tries look at
    // each tangent once.
    found = PointDistance2D(tie.p1, tie.p2) >= 1e-7;
  }
  if (!found) return false;
  Point2D c1 = CircleOf(m_firstCircle).centre;
  Point2D c2 = CircleOf(m_secondCircle).centre;
  // The first end has to lie on the first circle, since the hooks below pair start with c1 and end
  // with c2.
  if (PointDistance2D(tie.p1, c2) < PointDistance2D(tie.p1, c1)) std::swap(tie.p1, tie.p2);
  const Point2D start = tie.p1;
  const double g = LineAngle(tie.p1.x, tie.p1.y, tie.p2.x, tie.p2.y);
  Point2D end{};
  RotatePoint(start, tie.p2, -g, end);
  RotatePointInPlace(start, c1, -g);
  RotatePointInPlace(start, c2, -g);
  Segment2D first{}, second{};
  // With the tie turned level, each hook goes 135 degrees round the outer side of its bar and
  // points back towards the middle of the tie. 225 degrees is the same turn the other way, for a
  // bar on the other side of the tie.
  if (c1.y < start.y - tol(start.y)) {
    RotatePoint(c1, start, 135, first.p1);
    first.p2 = Towards(first.p1, 315, STIRRUP_HOOK_LENGTH);
  } else {
    RotatePoint(c1, start, 225, first.p1);
    first.p2 = Towards(first.p1, 45, STIRRUP_HOOK_LENGTH);
  }
  if (c2.y < end.y - tol(end.y)) {
    RotatePoint(c2, end, 225, second.p1);
    second.p2 = Towards(second.p1, 225, STIRRUP_HOOK_LENGTH);
  } else {
    RotatePoint(c2, end, 135, second.p1);
    second.p2 = Towards(second.p1, 135, STIRRUP_HOOK_LENGTH);
  }
  for (Point2D* p : {&first.p1, &first.p2, &second.p1, &second.p2}) RotatePointInPlace(start, *p, g);
  m_segments[0] = tie;
  m_segments[1] = first;
  m_segments[2] = second;
  return true;
}

void CStirrupCommand::DrawFeedback() {
  if (m_window && m_pointCount == 2) DrawSegments(m_window, m_segments, 3);
}

void CStirrupCommand::TrackPoint() {}

void CStirrupCommand::OnNextPoint() {
  if (!m_window) return;
  if (m_pointCount == 1) {
    CDrawObject* circle = PickCircle();
    if (!circle) return;
    m_secondCircle = circle;
    m_firstCircle->Deselect(true);
    // BuildTie has to succeed before m_pointCount becomes 2, because DrawFeedback draws the three
    // segments at that count.
    if (!BuildTie()) {
      m_window->ShowPromptId(IDS_NO_TANGENT);
      m_pointCount = 0;
      m_finished = 1;
      return;
    }
    m_pointCount = 2;
    DrawFeedback();
    m_feedbackHidden = 0;
    m_window->ShowPromptId(IDS_PROMPT_TIE_CHOOSE);
    return;
  }
  if (m_pointCount != 2) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  AddSegmentBlock(m_window, {m_segments[0], m_segments[1], m_segments[2]});
  m_window->ShowPromptId(kClearPrompt);
  m_pointCount = 0;
  m_finished = 1;
}

void CStirrupCommand::OnChar(UINT character) {
  switch (character) {
    case 27:
    case 3:
      Cancel();
      return;
    case '\r':
      // Return acts like a click at the current point: it picks the second circle at count 1 and
      // accepts the shown tie at count 2.
      if (m_pointCount >= 1) OnNextPoint();
      return;
    case ' ':
      if (m_pointCount != 2) return;
      // The shown tie is wiped first, as BuildTie overwrites the segments needed to remove it.
      if (!m_feedbackHidden) DrawFeedback();
      BuildTie();
      DrawFeedback();
      m_feedbackHidden = 0;
      return;
    default:
      return;
  }
}

void CStirrupCommand::Cancel() {
  if (m_pointCount > 0) {
    if (m_pointCount == 2 && !m_feedbackHidden) DrawFeedback();
    if (m_firstCircle) m_firstCircle->Deselect(true);
  }
  m_feedbackHidden = 1;
  m_pointCount = 0;
  m_finished = 1;
}
