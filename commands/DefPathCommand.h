// The command "DEFPATH": steers a temporary camera through the plan with a live rendered view from it and records
// its key positions into a new camera path.
#pragma once

#include <vector>

#include "commands/Command.h"

class CCameraView;

class CDefPathCommand : public CCommand {
 public:
  CDefPathCommand(CDrawingWnd* window, LPCSTR name);
  ~CDefPathCommand() override;

  void Start() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void Cancel() override;
  void DrawFeedback() override;
  void OnCommandInput(UINT command, LPCSTR text) override;

  CDrawObject* GetPath() const { return m_path; }
  CDrawObject* GetCamera() const { return m_camera; }

 private:
  // Four key points at least, counted from the point count's start at 1.
  bool CanFinish() const { return m_pointCount > 4; }
  // Adds the path to the window with its smooth points; the command is finished.
  void FinishPath();
  // Closes the render window and deletes the temporary camera.
  void DropCamera();
  void ShowFeedback(bool on);

  CDrawObject* m_path = nullptr;     // owned until it is added to the window
  CDrawObject* m_camera = nullptr;   // owned, never added to the window
  std::vector<Point2D> m_keyPoints;  // where the key points were given, for their markers
};

// Holding a key down steers faster: the steps grow with the key's repeat count.
int32_t SteeringFactor(UINT repeat);
