// The command "MOVECAM": moves a camera of the plan with the mouse and turns, tilts, rolls and lifts it with the
// keys, re-rendering the render window that follows it, in one undo step.
#pragma once

#include "commands/CameraSteering.h"
#include "commands/Command.h"

class CCameraView;

class CMoveCamCommand : public CCommand {
 public:
  CMoveCamCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void Cancel() override;
  void DrawFeedback() override;

  CDrawObject* GetCamera() const { return m_camera; }

 private:
  void ShowFeedback(bool on);

  Point2D m_lastPoint = {0, 0};
  CameraState m_kept{};             // the camera as it was picked
  CDrawObject* m_camera = nullptr;  // not owned
};
