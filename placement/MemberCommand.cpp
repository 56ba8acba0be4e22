// The steps the commands of members laid between two nodes share: beams, panels and tie beams, and strip foundations.
#include "placement/MemberCommand.h"

#include <cmath>

#include "commands/TransformSteps.h"
#include "foundation/ObjectSet.h"
#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
#include "model/UndoRecords.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

// Turns clicks and keys into members between two nodes, leaving the geometry of each kind to
// virtual methods. m_pointCount carries the stage: 1 while end 1 of m_inHand follows the mouse, 2
// once the member is confirmed and waits to be added. The preview is drawn inverted, so it is
// hidden before the member changes and shown again afterwards. Adding splits the snapped members,
// passes the new one to the window with an undo record, and either finishes or starts the next
// member through OnFirstPoint.
constexpr UINT kMemberCommandSpace = ' ';
constexpr double kMemberCommandEps = 1e-7;

void MarkModelChanged() {
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
}

}  // namespace

CMemberCommand::CMemberCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_objectSnap = 1;
  m_nodeSnap = 1;
  m_polarInput = 1;
  m_localUndo = 1;
}

// The first click

int32_t CMemberCommand::TieToColumn(int32_t end) {
  // The column is looked up first, because TieEndNode places the node at the end point less the
  // end's offset from the column.
  const int32_t columnNode = FindEndColumnNode(m_inHand, end);
  TieEndNode(end);
  return columnNode;
}

// Both ends start at the click, and TrackPoint then moves end 1. The preview is marked hidden
// without drawing, since the new member has nothing on screen to erase.
void CMemberCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_currentPoint;
  m_pointCount = 1;
  m_feedbackHidden = 1;
  CDrawObject* member = MakeMember();
  member->AssignHandle();
  m_inHand = member;
  member->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
  member->SetNodeXY(1, m_firstPoint.x, m_firstPoint.y);
  TieToColumn(0);
  m_nameTyped = 0;
  m_side = ClassifyEdgeAlignment(SideOffset(), member->m_thickness);
  if (UINT prompt = SecondPointPrompt()) m_window->ShowPromptId(prompt);
  m_startPoints.push_back(m_firstPoint);
}

// The mouse

void CMemberCommand::TrackPoint() {
  if (m_pointCount != 1 || !m_inHand) return;
  HidePreview();
  m_inHand->SetNodeXY(1, m_currentPoint.x, m_currentPoint.y);
  if (m_resnapWhileTracking) SnapPoint(false);
  ShowPreview();
}

void CMemberCommand::DrawPreviewFigure() {
  if (!m_inHand) return;
  ApplyDrawingSide();
  m_inHand->DrawPreview();
}

// The clicks

bool CMemberCommand::IsRefusedAsDuplicate() { return FindDuplicateObject(m_inHand, m_window) != nullptr; }

// At stage 1 it checks and confirms the second point; coinciding points or a shared column leave
// the stage at 1 for another click. At stage 2 it adds the member. In the fast drawing mode, or
// for members without a name, one click passes through both stages by the call to itself.
void CMemberCommand::OnNextPoint() {
  if (!m_window || !m_inHand) return;
  if (m_pointCount == 1) {
    if (SamePoint(m_firstPoint, m_currentPoint)) {
      m_window->ShowPromptId(IDS_POINTS_COINCIDE);
      return;
    }
    // The member compared is the one shown: its end where the click is.
    HidePreview();
    m_inHand->SetNodeXY(1, m_currentPoint.x, m_currentPoint.y);
    if (IsRefusedAsDuplicate()) {
      if (m_inHand) ShowPreview();
      return;
    }
    MarkModelChanged();
    m_secondPoint = m_currentPoint;
    const int32_t columnNode = FindEndColumnNode(m_inHand, 1);
    if (columnNode != 0 && m_inHand->m_nodeIds.size() >= 2 && columnNode == m_inHand->m_nodeIds[0]) {
      // Both ends in one column: the member would have no length.
      m_window->ShowPromptId(IDS_SAME_END_NODES);
      m_inHand->m_endDelta[1][0] = m_inHand->m_endDelta[1][1] = 0;
      ShowPreview();
      return;
    }
    if (NamesMember())
      EnterNaming();
    else
      m_pointCount = 2;
    TakeFinalShape();
    if (!NamesMember() || IsFastDrawing()) OnNextPoint();
    return;
  }
  if (m_pointCount != 2) return;

  CDrawObject* member = m_inHand;
  if (!m_nameTyped && NameCounter() >= 0) ++m_window->m_nameCounters[static_cast<size_t>(NameCounter())];
  // The redo records go first, because SplitSnappedMembers already pushes new ones.
  m_window->TruncateRedo();
  const int32_t splits = SplitSnappedMembers();
  AddToWindow();
  const auto offset = [member](int32_t end) {
    const auto k = static_cast<size_t>(end);
    return std::fabs(member->m_endDelta[k][0]) > kMemberCommandEps ||
           std::fabs(member->m_endDelta[k][1]) > kMemberCommandEps;
  };
  // Only ever set here: an end the user placed off the column's node keeps its cut square at the column.
  if (offset(0)) member->SetOptionFlags(OPTION_LTRIM, true);
  if (offset(1)) member->SetOptionFlags(OPTION_RTRIM, true);
  ShapeAdded();
  // The next member of a run starts on the same side.
  const double side = SideOffset();
  double& nextSide = DefaultSideOffset();
  // RecordAdded clears m_inHand, so the side offset is read and the shape settled before it.
  RecordAdded();
  // One Undo then takes back the member together with its splits, which LocalUndo relies on.
  m_window->GroupUndo(2 * splits + 1);
  if (m_continuous) {
    nextSide = side;
    m_currentPoint = m_secondPoint;
    SnapPoint(true);
    OnFirstPoint();
    return;
  }
  m_pointCount = 0;
  m_finished = 1;
  MarkModelChanged();
}

// Compares addresses only and never reads through object, so a remembered member that has left the
// window is rejected without being touched.
bool CMemberCommand::InWindow(const CDrawObject* object) const {
  CObjectSet* set = m_window ? m_window->GetObjectTable() : nullptr;
  if (!set || !object) return false;
  CObjectSetNode* node = set->GetFirstNode();
  for (int32_t n = set->GetCount(); n > 0 && node; --n, node = node->next)
    if (node->item == object) return true;
  return false;
}

int32_t CMemberCommand::SplitSnappedMembers() {
  int32_t splits = 0;
  for (size_t i = 0; i < m_snapObjects.size() && i < m_snapNodes.size(); ++i) {
    CDrawObject* object = m_snapObjects[i];
    CNode* node = m_snapNodes[i];
    if (!node || !InWindow(object) || !SplitsAtSnap(object)) continue;
    CDrawObject* piece = object->SplitAt(node, 1);
    if (!piece) continue;
    m_window->PushUndo(new CUndoCreate(piece, true));
    ++splits;
  }
  FreeSnapArrays();
  return splits;
}

// Keys

void CMemberCommand::OnChar(UINT character) {
  // Tested first, so that at the naming stage a space goes into the name instead of changing the
  // side.
  if (TakeCancelOrNamingKey(character)) return;
  if (character == kMemberCommandSpace) {
    CycleSide();
    return;
  }
  if (m_pointCount == 1 && m_inHand && OnMemberKey(character)) return;
  OnShortcutKey(character);
}

bool CMemberCommand::OnMemberKey(UINT) { return false; }

void CMemberCommand::CycleSide() {
  if (!m_inHand || m_pointCount != 1) return;
  if (m_spaceNeedsPreview && m_feedbackHidden) return;
  const bool shown = !m_feedbackHidden;
  HidePreview();
  double& v = SideOffset();
  const double t = m_inHand->m_thickness;
  UINT prompt = 0;
  switch (m_side) {
    case EDGE_ALIGN_UPPER:
      v = t / 2;
      m_side = EDGE_ALIGN_MIDDLE;
      prompt = IDS_OFFSET_FROM_MIDDLE;
      break;
    case EDGE_ALIGN_MIDDLE:
      v = t;
      m_side = EDGE_ALIGN_UNDER;
      prompt = IDS_OFFSET_FROM_BOTTOM;
      break;
    case EDGE_ALIGN_UNDER:
      v = 0;
      m_side = EDGE_ALIGN_UPPER;
      prompt = IDS_OFFSET_FROM_TOP;
      break;
    case EDGE_ALIGN_DEFINED:
      v = t - v;
      prompt = IDS_OFFSET_USER_DEFINED;
      break;
  }
  if (m_window) m_window->ShowPromptId(prompt);
  if (shown) ShowPreview();
}

// The cancel and the local undo

void CMemberCommand::Cancel() { DropObjectInHand(); }

// With start points A, B and C, member B-C is added and the one in hand starts at C. Undo takes
// B-C back, and the one in hand starts at B again. A single start point means nothing was added in
// this run.
void CMemberCommand::LocalUndo() {
  if (m_startPoints.size() < 2 || !m_inHand || !m_window || m_pointCount != 1) return;
  HidePreview();
  m_window->Undo();
  m_window->PurgeUnusedNodes();
  m_startPoints.pop_back();
  m_firstPoint = m_startPoints.back();
  m_inHand->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
  TieToColumn(0);
  ShowPreview();
}

// The naming stage

void CMemberCommand::EraseShownName() {
  if (!m_inHand || !m_window) return;
  int32_t* a = nullptr;
  int32_t* b = nullptr;
  NameColours(a, b);
  if (!a || !b) return;
  const int32_t savedA = *a, savedB = *b;
  *a = *b = m_window->GetBackgroundColor();
  // The name is painted over in the background colour. This works only while the member still
  // carries the old name, so OnNamingChar calls it before SetEntityId.
  m_window->BeginDraw();
  m_inHand->Draw();
  m_window->EndDraw();
  *a = savedA;
  *b = savedB;
}
