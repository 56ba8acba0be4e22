// The slab edge command: edges that close a slab's boundary where no beam or strip foundation runs, in chains.
#include "placement/SEdgeCommand.h"

#include "commands/TransformSteps.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "placement/PlacementToolbars.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/StripFoundation.h"

namespace {

constexpr int32_t kSlabEdgeCursor = 216;

}  // namespace

CSEdgeCommand::CSEdgeCommand(CDrawingWnd* window, LPCSTR name) : CMemberCommand(window, name) {
  m_cursorId = kSlabEdgeCursor;
  m_ownToolbarId = SLAB_TOOLBAR;
  // The kind is chosen once, here, and decides which class MakeMember creates. A null window
  // counts as not being in ceiling mode and gives the raft edge.
  m_edgeKind = window && window->GetWorkingMode() == WORKING_MODE_CEILING ? KIND_STRUCT_SLAB_EDGE : KIND_RAFT_SLAB_EDGE;
  m_layerKind = m_edgeKind;
}

void CSEdgeCommand::Start() {
  m_layerKind = m_edgeKind;
  // Continuous mode is what makes the next edge start at the end of the one just added.
  m_continuous = 1;
  m_inHand = nullptr;
  m_startPoints.clear();
  m_nameTyped = 0;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_SLAB_EDGE_FIRST);
}

// Goes straight to CCommand, passing over the key handling of the classes between.
void CSEdgeCommand::OnChar(UINT character) { CCommand::OnChar(character); }

// The kind and the class go together: a structural edge is a CBeam, a raft edge a
// CStripFoundation. The static casts in TieEndNode and TakeFinalShape rely on this pairing, so a
// change here must be carried into them.
CDrawObject* CSEdgeCommand::MakeMember() {
  if (m_edgeKind == KIND_STRUCT_SLAB_EDGE) return new CBeam(m_window, KIND_STRUCT_SLAB_EDGE, BEAM_SUBTYPE_SLAB_EDGE);
  return new CStripFoundation(m_window, KIND_RAFT_SLAB_EDGE);
}

void CSEdgeCommand::TieEndNode(int32_t end) {
  if (m_edgeKind == KIND_STRUCT_SLAB_EDGE)
    static_cast<CBeam*>(m_inHand)->SnapEndNode(end);
  else
    static_cast<CStripFoundation*>(m_inHand)->UpdateAxisPoint(end);
}

UINT CSEdgeCommand::SecondPointPrompt() const { return IDS_PROMPT_SLAB_EDGE_SECOND; }

// End 1 is placed at the second click and tied to its node while it still has that index; putting
// the edge in left-to-right order comes after.
void CSEdgeCommand::TakeFinalShape() {
  m_inHand->SetNodeXY(1, m_secondPoint.x, m_secondPoint.y);
  TieEndNode(1);
  if (m_edgeKind == KIND_STRUCT_SLAB_EDGE)
    static_cast<CBeam*>(m_inHand)->MakeLeftToRight();
  else
    static_cast<CStripFoundation*>(m_inHand)->MakeLeftToRight();
}

// True tells the caller that the edge is gone: Cancel has already run, so the object in hand must
// not be used afterwards.
bool CSEdgeCommand::IsRefusedAsDuplicate() {
  if (!FindDuplicateObject(m_inHand, m_window)) return false;
  Cancel();
  return true;
}

// A structural edge splits beams and a raft edge strip foundations; neither splits the other's
// members, nor other edges.
bool CSEdgeCommand::SplitsAtSnap(const CDrawObject* object) const {
  return object->GetKind() == (m_edgeKind == KIND_STRUCT_SLAB_EDGE ? KIND_BEAM : KIND_STRIP_FOUNDATION);
}

void CSEdgeCommand::ShapeAdded() {
  // Its own geometry first: rebuilding the outline after the joints were made at the nodes would undo them.
  RebuildObject(m_inHand);
  // The points are brought up to date before the extent is recomputed, and both before the
  // drawing.
  m_inHand->UpdatePoints();
  m_inHand->RecomputeExtent();
  m_window->BeginDraw();
  m_inHand->Draw();
  m_window->EndDraw();
}

// Both pointers come back null, so a caller gets no colour field to change.
void CSEdgeCommand::NameColours(int32_t*& a, int32_t*& b) {
  // Edges show no name.
  a = b = nullptr;
}
