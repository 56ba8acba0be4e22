// The command "ENDEDIT": one end of a wall, beam, panel, tie beam or strip foundation moves to a new point, onto a
// column's node or a node of its own, splitting the members of its kind that it lands on.
#include "commands/EndEditCommand.h"

#include <cmath>

#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

// Moves one end of a two-ended member to a new point in two clicks. The first click takes the
// member in hand, records its end, node and offset, and rubs it out. From then on the member
// itself is changed as the cursor moves or Space is pressed, and an inverting preview shows it.
// The second click checks the result, ties the end to a node, splits members of the same kind
// found there and groups the undo records; cancelling puts the recorded values back.
// m_feedbackHidden tells whether a preview is on screen and must stay in step with the drawing.
constexpr int32_t kEndEditCursor = 24280;
constexpr int32_t kEndEditCommandInvertMode = 6;  // the inverting raster operation: drawing twice erases

// The tolerance grows with b: at b = 0 it is GEOM_EPS itself, at b = 3 four times that.
bool Near(double a, double b) { return std::fabs(a - b) <= (std::fabs(b) + 1) * GEOM_EPS; }

}  // namespace

CEndEditCommand::CEndEditCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_polarInput = 1;
  m_nodeSnap = 0;
  m_cursorId = kEndEditCursor;
}

void CEndEditCommand::Start() {
  m_pointCount = 0;
  m_member = nullptr;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_END_EDIT_PICK);
}

void CEndEditCommand::OnFirstPoint() {
  if (!m_window) return;
  CDrawObject* member =
      m_window->PickObjectOfKinds(m_currentPoint, {KIND_WALL, KIND_BEAM, KIND_STRIP_FOUNDATION, KIND_TIE_BEAM});
  // Later steps index points and node ids with 0, 1 and 1 - end, so two of each are needed. A
  // refusal leaves no member in hand and the point count at 0.
  if (!member || member->GetPointCount() < 2 || member->m_nodeIds.size() < 2) {
    m_window->ShowPromptId(IDS_WRONG_OBJECT);
    return;
  }
  m_member = member;
  const Point2D p = m_currentPoint;
  const double d0 =
      SqrtAbs((member->m_x[0] - p.x) * (member->m_x[0] - p.x) + (member->m_y[0] - p.y) * (member->m_y[0] - p.y));
  const double d1 =
      SqrtAbs((member->m_x[1] - p.x) * (member->m_x[1] - p.x) + (member->m_y[1] - p.y) * (member->m_y[1] - p.y));
  // A click halfway takes end 1.
  m_end = d0 >= d1 - (std::fabs(d1) + 1) * GEOM_EPS ? 1 : 0;
  const auto end = static_cast<size_t>(m_end);
  m_oldEnd = {member->m_x[end], member->m_y[end]};
  const CNode* node = member->GetNode(m_end);
  // The drawn end and its node can lie apart, so both are kept: Cancel restores the end, the undo
  // record takes the node.
  m_oldNode = node ? Point2D{node->GetX(), node->GetY()} : m_oldEnd;
  m_oldDelta = member->m_delta;
  m_offsetClass = 0;
  // With a thickness of 0.2, an offset of 0.2 gives class 2, 0.1 class 3, 0 class 1, and 0.05
  // stays 0. The zero test comes last so that it wins when the thickness is itself zero.
  if (Near(member->m_delta, member->m_thickness)) m_offsetClass = 2;
  if (Near(member->m_delta, member->m_thickness / 2)) m_offsetClass = 3;
  if (std::fabs(member->m_delta) <= GEOM_EPS) m_offsetClass = 1;
  m_window->BeginDraw();
  member->Erase();
  m_window->EndDraw();
  m_window->ShowPromptId(IDS_PROMPT_NEW_END_POINT);
  m_firstPoint = m_currentPoint;
  // No preview is on screen yet. With 0 here the first TrackPoint would draw one at the old place
  // in the belief that it was erasing it.
  m_feedbackHidden = 1;
  m_pointCount = 1;
  m_nodeSnap = 1;
  m_objectSnap = 1;
  FreeSnapArrays();
}

void CEndEditCommand::TrackPoint() {
  if (!m_member) return;
  // The old preview must be inverted away before the end moves; afterwards it would be drawn
  // elsewhere and the old one would stay.
  if (!m_feedbackHidden) DrawFeedback();
  m_member->SetNodeXY(m_end, m_currentPoint.x, m_currentPoint.y);
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CEndEditCommand::OnChar(UINT character) {
  if (character != VK_SPACE || !m_member) {
    CCommand::OnChar(character);
    return;
  }
  if (!m_feedbackHidden) DrawFeedback();
  UINT prompt;
  // For a thickness of 0.2 the offset runs 0, 0.1, 0.2 and back to 0. An offset of class 0 goes to
  // 0 by the default case and is not part of the cycle; m_oldDelta still holds it.
  switch (m_offsetClass) {
    case 1:
      m_member->m_delta = m_member->m_thickness / 2;
      m_offsetClass = 3;
      prompt = IDS_OFFSET_FROM_MIDDLE;
      break;
    case 3:
      m_member->m_delta = m_member->m_thickness;
      m_offsetClass = 2;
      prompt = IDS_OFFSET_FROM_BOTTOM;
      break;
    default:
      m_member->m_delta = 0;
      m_offsetClass = 1;
      prompt = IDS_OFFSET_FROM_TOP;
      break;
  }
  if (m_window) m_window->ShowPromptId(prompt);
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CEndEditCommand::OnNextPoint() {
  if (!m_window || !m_member) return;
  CDrawObject* member = m_member;
  const Point2D p0 = {member->m_x[0], member->m_y[0]};
  const Point2D p1 = {member->m_x[1], member->m_y[1]};
  // The checks read the member's own coordinates, which TrackPoint moves, and not the click. A
  // refusal keeps the member in hand, so another point can be given.
  if (PointsEqual2D(p0, p1)) {
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    return;
  }
  if (FindDuplicateObject(member, m_window)) {
    m_window->ShowPromptId(IDS_SAME_PLACE_OBJECT);
    return;
  }
  double keptX = 0, keptY = 0;
  // Read before the column search, so that a refusal can put the pair back and the undo record can
  // carry it.
  GetEndPair(member, m_end, &keptX, &keptY);
  const auto end = static_cast<size_t>(m_end);
  const int32_t columnNode = FindEndColumnNode(member, m_end);
  if (columnNode != 0 && columnNode == member->m_nodeIds[1 - end]) {
    // Both ends in one column: the member would have no length.
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    SetEndPair(member, m_end, keptX, keptY);
    return;
  }
  m_secondPoint = m_currentPoint;
  CNode* target = columnNode != 0 ? m_window->FindNode(columnNode) : nullptr;
  if (!target) target = m_window->FindOrCreateNode(m_currentPoint.x, m_currentPoint.y);
  if (!target) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  // The old node has to be fetched and left while the end still refers to it, before the id is
  // overwritten.
  if (CNode* old = member->GetNode(m_end)) old->Detach(member);
  member->m_nodeIds[end] = target->GetId();
  target->Attach(member);

  m_window->TruncateRedo();
  int32_t splits = 0;
  // The two snap arrays run in parallel: entry i of one is the object, of the other the node to
  // split it at. An entry without a node is skipped.
  for (size_t i = 0; i < m_snapObjects.size(); ++i) {
    CDrawObject* candidate = m_snapObjects[i];
    CNode* at = i < m_snapNodes.size() ? m_snapNodes[i] : nullptr;
    if (!candidate || !at || candidate == member || candidate->GetKind() != member->GetKind()) continue;
    // The split pushes the end edit of the member split; the new piece's creation follows it.
    if (CDrawObject* piece = candidate->SplitAt(at, 1)) {
      m_window->PushUndo(new CUndoCreate(piece, true));
      ++splits;
    }
  }
  FreeSnapArrays();
  m_window->PushUndo(
      new CUndoEndEdit(member->GetHandle(), m_oldNode, {target->GetX(), target->GetY()}, m_oldDelta, keptX, keptY));
  // Each split accounts for two records and the end edit for one, so two splits make a group of 5.
  m_window->GroupUndo(1 + 2 * splits);
  m_window->RegenerateAll();
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
  m_pointCount = 0;
  m_member = nullptr;
  m_finished = 1;
  if (m_window->m_hWnd) m_window->Invalidate();
}

void CEndEditCommand::Cancel() {
  if (m_member && m_window) {
    m_window->BeginDraw();
    // The preview goes first, while the member still has the shape it was drawn with. The member
    // is then rendered because the first click erased it.
    if (!m_feedbackHidden && m_pointCount > 0) DrawFeedback();
    m_member->SetNodeXY(m_end, m_oldEnd.x, m_oldEnd.y);
    m_member->m_delta = m_oldDelta;
    m_member->Render(false);
    m_window->EndDraw();
  }
  m_feedbackHidden = 1;
  m_member = nullptr;
  m_pointCount = 0;
  m_finished = 1;
}

void CEndEditCommand::DrawFeedback() {
  if (!m_member || !m_window || !m_window->GetDevice()) return;
  CGraphicsDevice* device = m_window->GetDevice();
  m_window->BeginDraw();
  // The same call draws and erases, and leaves m_feedbackHidden to its callers. The former mode is
  // put back so that later drawing is not inverted.
  const int32_t kept = device->SetDrawMode(kEndEditCommandInvertMode);
  m_member->DrawPreview();
  device->SetDrawMode(kept);
  m_window->EndDraw();
}

void CEndEditCommand::UpdateHover() {
  m_hoverObject = nullptr;
  if (!m_window) return;
  const int32_t mode = m_window->GetWorkingMode();
  int32_t best = -1;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    if (object == m_member || !object->IsOnEditableLayer() || object->m_notAllowedWorkingMode == mode) return;
    if (!object->HitTest(m_currentPoint.x, m_currentPoint.y)) return;
    const int32_t priority = GetKindPriority(object);
    // Of the objects hit, the highest priority wins, and on a tie the one met first: priorities 2,
    // 5, 5 give the second object.
    if (priority > best) {
      best = priority;
      m_hoverObject = object;
    }
  });
}
