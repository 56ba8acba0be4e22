// The command "MOVE": the selected objects travel with the mouse and land where clicked, joining the nodes they
// land on, in one undo step.
#include "commands/MoveCommand.h"

#include "commands/TransformSteps.h"
#include "foundation/LinkedList.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {
// Moves the real objects, not copies, while the mouse travels. OnFirstPoint erases and hides them,
// TrackPoint shifts them step by step and draws them inverted, and OnNextPoint or Cancel rebuilds
// them and clears the hidden flag. m_firstPoint stays the base for the whole distance, while
// m_lastTracked says how far the objects have really come. The inverted preview must be drawn
// again before anything moves, or its old image stays on the screen.
constexpr int32_t kMoveCursor = 24240;

void MarkRedrawPending() {
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
}
}  // namespace

void AskBasePointUnlessEmpty(CCommand& command) {
  if (command.GetSelection()->GetCount() == 0) {
    command.m_finished = 1;
    return;
  }
  if (CDrawingWnd* window = command.GetWindow()) window->ShowPromptId(IDS_PROMPT_BASE_POINT);
}

CPtrVector PlaceMovedObjects(const std::vector<CDrawObject*>& objects) {
  CPtrVector handles;
  handles.Init();
  for (CDrawObject* object : objects) {
    object->ReconnectNodes();
    RebuildObject(object);
    object->Draw();
    object->SetStatusFlags(OBJECT_HIDDEN, false);
    // The undo record gets handles and not object pointers.
    handles.Add(HandleToEntry(object->GetHandle()));
  }
  return handles;
}

CMoveCommand::CMoveCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_nodeSnap = 1;
  m_objectSnap = 1;
  m_polarInput = 1;
  m_cursorId = kMoveCursor;
}

void CMoveCommand::Start() {
  if (!m_window) return;
  m_window->ShowPromptId(IDS_PROMPT_MOVE_PICK);
  // Objects selected beforehand are taken as they are and the picking is skipped.
  if (m_window->CountSelected() > 0) {
    CollectSelection();
    OnSelectionDone();
    return;
  }
  SetPickKinds({});
}

void CMoveCommand::OnSelectionDone() { AskBasePointUnlessEmpty(*this); }

void CMoveCommand::OnFirstPoint() {
  m_firstPoint = m_currentPoint;
  m_lastTracked = m_currentPoint;
  m_secondPoint = m_currentPoint;
  m_pointCount = 1;
  if (!m_window) return;
  m_window->BeginDraw();
  for (CDrawObject* object : ListedObjects(m_selection)) {
    object->Deselect(false);
    object->Erase();
    // Repaints skip the object while it travels as a preview.
    object->SetStatusFlags(OBJECT_HIDDEN, true);
  }
  m_window->EndDraw();
  m_window->ShowPromptId(IDS_PROMPT_MOVE_TARGET);
}

void CMoveCommand::TrackPoint() {
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  // The step runs from the last tracked point because the objects have already moved that far:
  // with the base at 0 and the mouse at 3 and then 5, they move by 3 and then by 2.
  const double dx = m_currentPoint.x - m_lastTracked.x;
  const double dy = m_currentPoint.y - m_lastTracked.y;
  for (CDrawObject* object : ListedObjects(m_selection)) object->Move(dx, dy, 1);
  m_lastTracked = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CMoveCommand::DrawFeedback() {
  DrawInverted(m_window, [&](CGraphicsDevice* device) {
    device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
    for (CDrawObject* object : ListedObjects(m_selection)) object->DrawPreview();
  });
}

void CMoveCommand::OnNextPoint() {
  if (!m_window) return;
  // This test comes before the preview is erased, so after a refusal TrackPoint goes on with a
  // consistent screen and flag.
  if (!m_window->CanApplyAxisMove()) {
    // The objects stay where they are; another point may suit.
    m_window->ShowPromptId(IDS_SAME_PLACE_OBJECT);
    return;
  }
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_pointCount = 0;
  m_window->BeginDraw();
  // Nothing is moved here: the objects already stand where the last TrackPoint left them and only
  // need to be connected and shown.
  CPtrVector handles = PlaceMovedObjects(ListedObjects(m_selection));
  m_window->TruncateRedo();
  // The record holds the whole way from the base point, not the last step.
  m_window->PushUndo(new CUndoMove(m_currentPoint.x - m_firstPoint.x, m_currentPoint.y - m_firstPoint.y, handles));
  m_window->EndDraw();
  m_window->RegenerateAll();
  m_window->ComputeExtents();
  m_window->PurgeUnusedNodes();
  MarkRedrawPending();
  m_finished = 1;
}

void CMoveCommand::Cancel() {
  // Before the base point nothing was hidden or moved, so the command merely ends.
  if (m_pointCount > 0 && m_window) {
    if (!m_feedbackHidden) DrawFeedback();
    m_feedbackHidden = 1;
    // One move undoes all tracked steps: with the base at 0 and the last tracked point at 5 the
    // objects go back by -5.
    const double dx = m_firstPoint.x - m_lastTracked.x;
    const double dy = m_firstPoint.y - m_lastTracked.y;
    m_window->BeginDraw();
    for (CDrawObject* object : ListedObjects(m_selection)) {
      object->Move(dx, dy, 1);
      RebuildObject(object);
      object->Draw();
      object->SetStatusFlags(OBJECT_HIDDEN, false);
    }
    m_window->EndDraw();
    MarkRedrawPending();
  }
  m_pointCount = 0;
  m_finished = 1;
}
