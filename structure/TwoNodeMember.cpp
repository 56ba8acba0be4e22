// What beams and strip foundations share as members laid along an axis between two nodes.
#include "structure/TwoNodeMember.h"

#include <cmath>

#include "foundation/Distances.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFile.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/Project.h"
#include "model/SettingsRanges.h"
#include "model/StoredNumbers.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"

// Turns a member's two stored points and their end offsets into nodes, segments, snap points and
// grips. A point less its offset is where the node stands, so m_x, m_y and m_endDelta must be
// changed together. The axis and snap functions refuse a member with fewer than two points and
// then leave the caller's output untouched. The alignment functions work on bare numbers,
// comparing within GEOM_EPS.
void RecordEndNode(CDrawObject& member, int32_t end) {
  if (!member.m_window || end < 0 || end > 1 || member.m_pointCount < 2) return;
  const auto k = static_cast<size_t>(end);
  CNode* node = member.m_window->FindOrCreateNode(member.m_x[k] - member.m_endDelta[k][0],
                                                  member.m_y[k] - member.m_endDelta[k][1]);
  // The list is grown to two entries first, so either end can be recorded before the other; an
  // entry added here holds 0 until its own end is recorded.
  if (member.m_nodeIds.size() < 2) member.m_nodeIds.resize(2, 0);
  if (node) member.m_nodeIds[k] = node->GetId();
}

bool MemberAxis(const CDrawObject& member, Segment2D& segment) {
  if (member.m_pointCount < 2) return false;
  segment.Set(member.m_x[0], member.m_y[0], member.m_x[1], member.m_y[1]);
  return true;
}

bool SnapAxisMidPoint(CDrawObject& member, Point2D& point, bool recordNode) {
  if (member.m_pointCount < 2) return false;
  point = {(member.m_x[0] + member.m_x[1]) / 2, (member.m_y[0] + member.m_y[1]) / 2};
  // Looking up the node may create one in the window, so this happens only when asked for. A
  // member without a window still gets its middle point and returns true.
  if (recordNode && member.m_window) member.m_window->SetSnapNode(member.m_window->FindOrCreateNode(point.x, point.y));
  return true;
}

void DetachEndNodes(CDrawObject& member) {
  // An end may have no node, and the other end is still detached.
  for (int32_t end = 0; end < 2; ++end)
    if (CNode* node = member.GetNode(end)) node->Detach(&member);
}

bool SnapNearestOnAxis(CDrawObject& member, Point2D& point, bool recordNode) {
  if (member.m_pointCount < 2) return false;
  const Segment2D axis{{member.m_x[0], member.m_y[0]}, {member.m_x[1], member.m_y[1]}};
  const double d0 = PointDistance2D(point, axis.p1);
  Point2D foot = point;
  ProjectPointToLine(foot, axis);
  const double h = PointDistance2D(point, foot);
  // With d0 as hypotenuse and h as one leg, the other leg is the distance along the axis. Rounding
  // can leave h a hair above d0, and fabs then keeps the root from turning into NaN.
  const double along = std::sqrt(std::fabs(d0 * d0 - h * h));
  const double length = PointDistance2D(axis.p1, axis.p2);
  // When both ends coincide there is no direction to follow: the point stays where it was, and the
  // division by zero is avoided.
  if (length > 0) {
    point.x = axis.p1.x + (axis.p2.x - axis.p1.x) * along / length;
    point.y = axis.p1.y + (axis.p2.y - axis.p1.y) * along / length;
  }
  if (recordNode && member.m_window) member.m_window->SetSnapNode(member.m_window->FindOrCreateNode(point.x, point.y));
  return true;
}

double KeepEdgeAlignment(double oldDelta, double oldThickness, double delta, double thickness) {
  // The old offset is tested against the old thickness, and the answer is built from the new one:
  // 0.15 on a thickness of 0.30 is centred, so a new thickness of 0.40 gives 0.20. The tests are
  // not exclusive: with an old offset and thickness of 0 all three match, and the last returns the
  // full new thickness.
  if (std::fabs(oldDelta) <= GEOM_EPS) delta = 0;
  if (NearlyEqual(oldDelta, oldThickness / 2, GEOM_EPS)) delta = thickness / 2;
  if (NearlyEqual(oldDelta, oldThickness, GEOM_EPS)) delta = thickness;
  return delta;
}

EdgeAlignment ClassifyEdgeAlignment(double delta, double thickness) {
  // Here the first match returns, so offset 0 on width 0 counts as upper. On a width of 0.30, an
  // offset of 0.15 is middle and 0.10 is defined.
  if (std::fabs(delta) <= GEOM_EPS) return EDGE_ALIGN_UPPER;
  if (NearlyEqual(delta, thickness, GEOM_EPS)) return EDGE_ALIGN_UNDER;
  if (NearlyEqual(delta, thickness / 2, GEOM_EPS)) return EDGE_ALIGN_MIDDLE;
  return EDGE_ALIGN_DEFINED;
}

void DrawBandPreview(CGraphicsDevice& device, const Point2D corners[4]) {
  // The modulo joins corner 3 back to corner 0, closing the outline.
  for (int32_t i = 0; i < 4; ++i)
    device.Line(corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
}

void DrawBandGrips(CDrawObject& member, const Point2D corners[4]) {
  double xs[4], ys[4];
  for (int32_t i = 0; i < 4; ++i) {
    xs[i] = corners[i].x;
    ys[i] = corners[i].y;
  }
  member.DrawPolygonGrips(xs, ys, 4);
}

void WriteEndOffsetKeys(const CDrawObject& member, CGpdFile& gpd) {
  // The digit in a key is the end, the first index of m_endDelta, and the letter is the axis, the
  // second index.
  gpd.WriteDouble("DELTAX0", member.m_endDelta[0][0]);
  gpd.WriteDouble("DELTAX1", member.m_endDelta[1][0]);
  gpd.WriteDouble("DELTAY0", member.m_endDelta[0][1]);
  gpd.WriteDouble("DELTAY1", member.m_endDelta[1][1]);
}

void ReadEndOffsetKeys(CDrawObject& member, const CGpdFile& stream) {
  stream.GetDouble("DELTAX0", &member.m_endDelta[0][0], 0);
  stream.GetDouble("DELTAX1", &member.m_endDelta[1][0], 0);
  stream.GetDouble("DELTAY0", &member.m_endDelta[0][1], 0);
  stream.GetDouble("DELTAY1", &member.m_endDelta[1][1], 0);
}

namespace {

template <typename Stream>
bool HoldsEndOffsetsIn(Stream& stream, const CDrawObject& member, int32_t kind) {
  // Rows are ends and columns are axes, matching m_endDelta, so one pair of indices picks both the
  // range and the value it limits.
  const CSettingsRange* ranges[2][2] = {{&END_OFFSET_X0_RANGE, &END_OFFSET_Y0_RANGE},
                                        {&END_OFFSET_X1_RANGE, &END_OFFSET_Y1_RANGE}};
  for (int end = 0; end < 2; ++end)
    for (int axis = 0; axis < 2; ++axis)
      if (!HoldStoredValue(stream, member.GetHandle(), kind, *ranges[end][axis], member.m_endDelta[end][axis]))
        return false;
  return true;
}

}  // namespace

bool HoldsEndOffsets(CBinaryFile& stream, const CDrawObject& member, int32_t kind) {
  return HoldsEndOffsetsIn(stream, member, kind);
}

bool HoldsEndOffsets(const CGpdFile& stream, const CDrawObject& member, int32_t kind) {
  return HoldsEndOffsetsIn(stream, member, kind);
}

void MarkMemberSplit() {
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
  if (CProject* project = GetOpenProject()) project->m_modified = 1;
}
