// The command "MOVECAM": moves a camera of the plan with the mouse and turns, tilts, rolls and lifts it with the
// keys, re-rendering the render window that follows it, in one undo step.
#include "commands/MoveCamCommand.h"

#include "model/CameraView.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

constexpr int32_t kCameraCursor = 24240;
constexpr int32_t kCameraSubtype = 4;
constexpr double kAngleStep = 2;     // degrees per key press
constexpr double kHeightStep = 0.2;  // metres per key press

void MarkRedrawPending() {
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
}

}  // namespace

CMoveCamCommand::CMoveCamCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_objectSnap = 1;
  m_polarInput = 1;
  m_nodeSnap = 0;
  m_cursorId = PICK_CURSOR;
}

void CMoveCamCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_MOVECAM_PICK);
}

void CMoveCamCommand::OnFirstPoint() {
  if (!m_window) return;
  CDrawObject* camera = m_window->PickObjectOfKinds(m_currentPoint, {KIND_LS});
  CameraState state{};
  // Beside every camera, or on a light, the command keeps waiting.
  if (!camera || camera->GetSubtype() != kCameraSubtype || !ReadCameraState(camera, state)) return;
  m_camera = camera;
  m_kept = state;
  m_cursorId = kCameraCursor;
  ShowPrompt();
  m_firstPoint = m_currentPoint;
  m_lastPoint = m_currentPoint;
  m_secondPoint = m_currentPoint;
  m_pointCount = 1;
  m_window->BeginDraw();
  camera->Deselect(false);
  camera->Erase();
  m_window->EndDraw();
  camera->SetStatusFlags(OBJECT_HIDDEN, true);
  m_window->ShowPromptId(IDS_PROMPT_MOVECAM_TARGET);
}

void CMoveCamCommand::ShowFeedback(bool on) {
  if (on == !m_feedbackHidden) return;
  DrawFeedback();
  m_feedbackHidden = on ? 0 : 1;
}

void CMoveCamCommand::DrawFeedback() {
  if (!m_window || !m_camera || m_pointCount < 1) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  m_window->BeginDraw();
  const int32_t kept = device->SetDrawMode(R2_NOT);
  device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
  m_camera->DrawPreview();
  device->SetDrawMode(kept);
  m_window->EndDraw();
}

void CMoveCamCommand::TrackPoint() {
  if (!m_camera) return;
  ShowFeedback(false);
  m_camera->Move(m_currentPoint.x - m_lastPoint.x, m_currentPoint.y - m_lastPoint.y, 1);
  m_lastPoint = m_currentPoint;
  m_secondPoint = m_currentPoint;
  ShowFeedback(true);
  // The window keeps its scene while the camera moves: only the view changes, not the building.
  RenderCameraView(m_camera->GetRenderWindow(), false);
}

void CMoveCamCommand::OnNextPoint() {
  if (!m_camera || !m_window) return;
  ShowFeedback(false);
  m_pointCount = 0;
  m_camera->SetStatusFlags(OBJECT_HIDDEN, false);
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoCameraMove(m_currentPoint.x - m_firstPoint.x, m_currentPoint.y - m_firstPoint.y, m_camera,
                                         m_kept.position, m_kept.roll, m_kept.planAngle, m_kept.tilt));
  m_window->RegenerateAll();
  m_window->ComputeExtents();
  MarkRedrawPending();
  m_camera = nullptr;
  m_finished = 1;
}

bool CMoveCamCommand::OnKeyDown(UINT key, UINT, UINT) {
  CameraState state{};
  // Only a picked camera with a window to show it is steered by the keys.
  // The window is asked of the camera each time: the person may have closed it meanwhile.
  if (!m_camera || !m_camera->GetRenderWindow() || !ReadCameraState(m_camera, state)) return false;
  if (!SteerCamera(state, key, kAngleStep, kHeightStep)) return false;
  ShowFeedback(false);
  WriteCameraState(m_camera, state);
  ShowFeedback(true);
  RenderCameraView(m_camera->GetRenderWindow(), false);
  return true;
}

void CMoveCamCommand::Cancel() {
  m_finished = 1;
  if (!m_camera || !m_window) {
    m_pointCount = 0;
    return;
  }
  ShowFeedback(false);
  m_pointCount = 0;
  CameraState now{};
  if (ReadCameraState(m_camera, now))
    m_camera->Move(m_kept.position.x - now.position.x, m_kept.position.y - now.position.y, 1);
  WriteCameraState(m_camera, m_kept);
  m_camera->SetStatusFlags(OBJECT_HIDDEN, false);
  m_window->RegenerateAll();
  MarkRedrawPending();
  m_camera = nullptr;
}
