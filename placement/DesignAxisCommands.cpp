// The design axes of slabs: drawing design strips across slabs, and editing and deleting them.
#include "placement/DesignAxisCommands.h"

#include <cmath>
#include <vector>

#include "commands/TransformSteps.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/TextUtils.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "placement/PlacementToolbars.h"
#include "placement/RcAxisTypeDlg.h"
#include "placement/SlabEditCommands.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/ClearSpans.h"
#include "structure/Slab.h"

namespace {

// Adds design strips to slabs, edits them and removes them, with a clone of the slab kept from
// before each change. The drawing command collects slabs, then takes two points counted by
// m_pointCount, and AddStrips turns them into one strip per design slab. It sets the line and
// segment first, because the working shape, the supports and the width are worked out from them.
// The editing command finds the strip nearest the click and hands it to the dialog or to
// DeleteStrip. Completed changes end in PushSlabEdit, which receives the clones.
constexpr int32_t kStripCursor = 24420;
constexpr int32_t kBarStraightAndBent = 0;
constexpr int32_t kBarBottomStraight = 1;
constexpr int32_t kBarCantilever = 2;
constexpr int32_t kBarTopStraight = 3;
constexpr int32_t kOneWayLong = 4;

// The bar type from the strip's working shape and the supports found at its two ends.
int32_t StripBarType(int32_t shape, bool startSupported, bool endSupported) {
  // Later tests override earlier ones, so their order matters. With supports at both ends shape 4
  // gives type 1 and other shapes give 0. With one support shape 4 goes through 2 to 3, while
  // other shapes stay at 2. With none the result is 3 for every shape.
  int32_t type = shape == kOneWayLong ? kBarBottomStraight : kBarStraightAndBent;
  if (startSupported != endSupported) type = kBarCantilever;
  if (!startSupported && !endSupported) type = kBarTopStraight;
  if (type == kBarCantilever && shape == kOneWayLong) type = kBarTopStraight;
  return type;
}

// The redo tail dropped and the slab copies pushed between two messages as one undo step.
}  // namespace

void ComputeStripWidth(const CSlab& slab, CSlabStrip& strip) {
  // Set first, so that a segment with no direction or an outline that is not crossed leaves the
  // width at 0.
  strip.SetValidWidth(0);
  const Segment2D segment = strip.GetSegment();
  Line2D along{};
  if (LineFromPoints(segment.p1, segment.p2, along) != STATUS_DONE) return;
  const Point2D middle{(segment.p1.x + segment.p2.x) / 2, (segment.p1.y + segment.p2.y) / 2};
  Line2D across{};
  PerpendicularLine(along, middle, across);
  // The ends a and b of the widest run start at the middle, and d is the distance between them. A
  // crossing replaces the end nearer to it if that makes the run longer. With crossings 3 to the
  // left and 2 to the right of the middle, the first moves b and gives d = 3; the second is 2 from
  // a and 5 from b, so it replaces a and gives d = 5.
  Point2D a = middle;
  Point2D b = middle;
  double d = 0;
  const int32_t n = slab.GetPointCount();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t j = (i + 1) % n;
    const Segment2D edge{{slab.m_x[i], slab.m_y[i]}, {slab.m_x[j], slab.m_y[j]}};
    Point2D x{};
    if (!IntersectLineSegment(across, edge, x)) continue;
    const double da = PointDistance2D(x, a);
    const double db = PointDistance2D(x, b);
    if (da >= db && da > d) {
      b = x;
      d = da;
    } else if (db > da && db > d) {
      a = x;
      d = db;
    }
  }
  strip.SetValidWidth(RoundToDecimals(2, d));
}

// "SCONCLINE"

CSconLineCommand::CSconLineCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = kStripCursor;
  m_ownToolbarId = SLAB_TOOLBAR;
  m_objectSnap = 1;
  m_nodeSnap = 1;
}

void CSconLineCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_SELECT_SLAB);
  SetPickKinds({KIND_SLAB});
}

void CSconLineCommand::OnSelectionDone() {
  CollectSelection();
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_INQ_FIRST_POINT);
  // Starting at 1 makes OnNextPoint take the first click as well as the second; it tells them
  // apart by this count.
  m_pointCount = 1;
}

void CSconLineCommand::OnFirstPoint() {
  m_firstPoint = m_currentPoint;
  m_feedbackHidden = 1;
}

void CSconLineCommand::DrawFeedback() {
  if (!m_window) return;
  DrawInvertedLine(m_window, m_firstPoint, m_secondPoint);
}

void CSconLineCommand::TrackPoint() {
  if (m_pointCount < 2) return;
  // The line is drawn inverted, so drawing it again at the same place wipes it. This has to happen
  // before m_secondPoint changes, or the old line would stay on the screen.
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CSconLineCommand::OnNextPoint() {
  if (!m_window) return;
  if (m_pointCount == 1) {
    m_firstPoint = m_secondPoint = m_currentPoint;
    m_pointCount = 2;
    m_feedbackHidden = 1;
    m_window->ShowPromptId(IDS_PROMPT_INQ_SECOND_POINT);
    return;
  }
  if (m_pointCount != 2) return;
  // Coinciding points give the line no direction. The count stays at 2, so the next click is tried
  // as the second point again.
  if (std::fabs(m_currentPoint.x - m_firstPoint.x) <= tol(m_firstPoint.x) &&
      std::fabs(m_currentPoint.y - m_firstPoint.y) <= tol(m_firstPoint.y)) {
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    return;
  }
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_secondPoint = m_currentPoint;
  AddStrips();
  m_finished = 1;
  m_pointCount = 0;
}

void CSconLineCommand::AddStrips() {
  CPtrVector copies;
  copies.Init();
  for (CDrawObject* object : ListedObjects(m_selection)) {
    if (!object || object->GetKind() != KIND_SLAB) continue;
    auto* slab = static_cast<CSlab*>(object);
    // An architectural slab carries no design.
    if (slab->m_type == 0) continue;
    // The clone has to be taken before the strip is added, as it holds the state from before the
    // edit.
    copies.Add(slab->Clone());
    CSlabStrip strip;
    const double angle = LineAngle(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
    // Lines between 90 and 270 degrees are taken the other way round, so that a strip drawn either way stores one
    // line.
    const bool reverse = angle > DEG_90_PLUS_TOL && angle <= DEG_270_PLUS_TOL;
    Line2D line{};
    // A line drawn at 180 degrees is stored from the second point to the first, at 0; one drawn at
    // 270 is stored at 90, and one at 90 stays as it is. Only the line is turned: the segment is
    // set in the order of the clicks.
    LineFromPoints(reverse ? m_secondPoint : m_firstPoint, reverse ? m_firstPoint : m_secondPoint, line);
    line.Normalize();
    strip.SetLine(line);
    strip.SetSegment({m_firstPoint, m_secondPoint});
    LineClipRecord clip{line, {m_firstPoint, m_secondPoint}};
    if (ClipLineToOutline(clip, slab)) strip.SetSegment(clip.segment);
    const int32_t shape = ClassifySlabStrip(*slab, strip);
    strip.SetWorkingShape(shape);
    const bool start = GetRebarStartSupport(slab, strip) != nullptr;
    const bool end = GetRebarEndSupport(slab, strip) != nullptr;
    strip.SetBarType(StripBarType(shape, start, end));
    ComputeStripWidth(*slab, strip);
    slab->m_strips.push_back(strip);
    // The older strips' widths follow the present outline too; a width typed in the dialog goes.
    for (CSlabStrip& each : slab->m_strips) ComputeStripWidth(*slab, each);
    slab->Deselect(true);
  }
  PushSlabEdit(m_window, IDS_UNDO_DESIGN_AXIS_EDIT, copies);
}

void CSconLineCommand::Cancel() {
  if (m_pointCount > 1 && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_pointCount = 0;
  m_finished = 1;
}

// "SCLEDIT", "SCLEDIT DEL"

CSclEditCommand::CSclEditCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
  m_objectSnap = 1;
  m_nodeSnap = 1;
  m_gridSnap = 0;
}

void CSclEditCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_SELECT_SLAB);
  m_deleteMode = GetNameWord(1) == "DEL" ? 1 : 0;
}

void CSclEditCommand::OnFirstPoint() {
  if (!m_window) return;
  auto* slab = static_cast<CSlab*>(m_window->PickObjectOfKinds(m_currentPoint, {KIND_SLAB}));
  if (!slab || slab->m_strips.empty()) return;
  // Of equally near strips the one made first wins.
  int32_t nearest = -1;
  double best = 1.7e200;
  for (size_t i = 0; i < slab->m_strips.size(); ++i) {
    const double d = PointSegmentDistance(m_currentPoint, slab->m_strips[i].GetSegment());
    if (d < best - tol(best)) {
      best = d;
      nearest = static_cast<int32_t>(i);
    }
  }
  if (nearest < 0) return;
  if (m_deleteMode) {
    DeleteStrip(nearest, slab);
    return;
  }
  CPtrVector copies;
  copies.Init();
  copies.Add(slab->Clone());
  // The dialog gets a pointer into m_strips, so nothing may add or remove strips of this slab
  // while it is open.
  CRcAxisTypeDlg dialog(m_window, &slab->m_strips[static_cast<size_t>(nearest)]);
  if (DoModalRefocus(dialog) == IDOK) {
    PushSlabEdit(m_window, IDS_UNDO_DESIGN_AXIS_EDIT, copies);
    return;
  }
  // When the dialog is not confirmed, the clones have not gone to PushSlabEdit, so they still
  // belong to this method and are deleted before the list is freed.
  for (int32_t i = 0; i < copies.count; ++i) delete static_cast<CDrawObject*>(copies.At(i));
  copies.Free();
}

void CSclEditCommand::DeleteStrip(int32_t index, CSlab* slab) {
  if (!m_window || !slab || index < 0 || index >= static_cast<int32_t>(slab->m_strips.size())) return;
  CPtrVector copies;
  copies.Init();
  copies.Add(slab->Clone());
  slab->m_strips.erase(slab->m_strips.begin() + index);
  PushSlabEdit(m_window, IDS_UNDO_DESIGN_AXIS_DELETE, copies);
  m_window->InvalidateRect(nullptr, TRUE);
}
