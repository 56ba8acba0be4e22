// What the camera commands share: a camera's place and angles, the keys that steer it and the re-rendering of the
// render window that follows it.
#include "commands/CameraSteering.h"

#include "foundation/Angles.h"
#include "model/CameraView.h"
#include "model/DrawObject.h"
#include "shell/OrvApp.h"

// Carries a camera's state between the drawing object and a plain struct, changes it by one key
// press and renders the view. The struct that ReadCameraState fills is the one SteerCamera alters
// and WriteCameraState stores; rendering is a separate call. Reading goes through a local copy, so
// a failed read leaves the caller's struct as it was.
bool ReadCameraState(const CDrawObject* camera, CameraState& state) {
  CameraState read{};
  if (!camera || !camera->GetLightPosition(read.position, read.tilt, read.roll)) return false;
  read.planAngle = camera->m_planAngle;
  state = read;
  return true;
}

void WriteCameraState(CDrawObject* camera, const CameraState& state) {
  if (!camera) return;
  camera->SetLightPosition(state.position, state.tilt, state.roll);
  camera->SetPlanAngle(state.planAngle);
}

// An angle key only picks the field and the sign, and the shared lines at the end apply the step:
// with a roll of 10 and a step of 15, End gives -5, which normalizing turns into 355. The height
// keys return early because z is a length and must not be wrapped.
bool SteerCamera(CameraState& state, UINT key, double angleStep, double heightStep) {
  double* angle = nullptr;
  double sign = 1;
  switch (key) {
    case VK_PRIOR:
      state.position.z += heightStep;
      return true;
    case VK_NEXT:
      state.position.z -= heightStep;
      return true;
    case VK_HOME:
      angle = &state.roll;
      break;
    case VK_END:
      angle = &state.roll;
      sign = -1;
      break;
    case VK_LEFT:
      angle = &state.planAngle;
      break;
    case VK_RIGHT:
      angle = &state.planAngle;
      sign = -1;
      break;
    case VK_UP:
      angle = &state.tilt;
      break;
    case VK_DOWN:
      angle = &state.tilt;
      sign = -1;
      break;
    default:
      return false;
  }
  *angle += sign * angleStep;
  NormalizeAngle(*angle);
  return true;
}

void RenderCameraView(CCameraView* view, bool free) {
  if (!view) return;
  if (g_app) g_app->renderMode = 1;
  view->RenderScene(free);
  if (g_app) g_app->renderMode = 0;
}
