// The command "CLONE": sets of copies of the selected objects placed again and again, each set one undo step;
// a copy that would stand on an object of its kind is left out.
#include "commands/CloneCommand.h"

#include "commands/TransformSteps.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {
constexpr int32_t kBasePointCursor = 24100;
}  // namespace

CCloneCommand::CCloneCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_nodeSnap = 1;
  m_objectSnap = 1;
  m_polarInput = 1;
}

CCloneCommand::~CCloneCommand() { DeletePending(); }

void CCloneCommand::DeletePending() {
  for (CDrawObject* copy : m_copies) delete copy;
  m_copies.clear();
}

void CCloneCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_COPY_PICK);
  // Lines, circles, arcs, walls, beams, axes, texts, columns, hatches, strip foundations, tie beams, panels, roofs,
  // free dimensions, section elevation marks, lights and cameras, camera paths, roof planes, labels, blocks, rebar
  // shapes, loads, stairs, freehand lines and curves; the kinds that hang on others or on the storey cannot be
  // cloned.
  SetPickKinds({8, 10, 9, 2, 5, 6, 3, 4, 11, 12, 15, 17, 19, 22, 23, 29, 30, 32, 31, 35, 34, 36, 40, 42, 41});
}

void CCloneCommand::OnSelectionDone() {
  if (m_selection->GetCount() == 0) {
    m_finished = 1;
    return;
  }
  if (!m_window) return;
  m_window->ShowPromptId(IDS_PROMPT_BASE_POINT);
  m_cursorId = kBasePointCursor;
  ShowPrompt();
}

void CCloneCommand::OnFirstPoint() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_MOVE_TARGET);
  if (!m_baseSet) {
    m_basePoint = m_currentPoint;
    m_baseSet = 1;
  }
  DeletePending();
  const bool offset = !SamePoint(m_currentPoint, m_basePoint);
  for (CDrawObject* object : ListedObjects(m_selection)) {
    object->Deselect(true);
    CDrawObject* copy = object->Clone();
    if (!copy) continue;
    // A clone stands alone: the links of its source are not its own.
    copy->ClearChildren();
    copy->ClearParents();
    if (offset) copy->Move(m_currentPoint.x - m_basePoint.x, m_currentPoint.y - m_basePoint.y, 1);
    m_copies.push_back(copy);
  }
  m_firstPoint = m_currentPoint;
  m_secondPoint = m_currentPoint;
  m_pointCount = 1;
}

void CCloneCommand::TrackPoint() {
  if (!m_feedbackHidden) DrawFeedback();
  for (CDrawObject* copy : m_copies)
    copy->Move(m_currentPoint.x - m_secondPoint.x, m_currentPoint.y - m_secondPoint.y, 1);
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CCloneCommand::DrawFeedback() {
  DrawInverted(m_window, [&](CGraphicsDevice* device) {
    device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
    for (CDrawObject* copy : m_copies) copy->DrawPreview();
  });
}

void CCloneCommand::OnNextPoint() {
  if (!m_window) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_window->BeginDraw();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_CLONE));
  int32_t placed = 0;
  for (CDrawObject* copy : m_copies) {
    copy->AssignHandle();
    if (AddUnlessDuplicate(copy, m_window)) {
      delete copy;
      continue;
    }
    copy->ReconnectNodes();
    copy->Draw();
    m_window->PushUndo(new CUndoCreate(copy, true));
    ++placed;
  }
  m_copies.clear();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_CLONE));
  m_window->GroupUndo(placed + 2);
  m_window->EndDraw();
  m_window->RegenerateAll();
  m_pointCount = 0;
  m_window->ShowPromptId(IDS_PROMPT_BASE_POINT);
}

void CCloneCommand::Cancel() {
  if (m_pointCount > 0 && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  DeletePending();
  m_pointCount = 0;
  m_finished = 1;
}
