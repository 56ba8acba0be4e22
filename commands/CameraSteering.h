// What the camera commands share: a camera's place and angles, the keys that steer it and the re-rendering of the
// render window that follows it.
#pragma once

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CCameraView;
class CDrawObject;

// A camera's position (z above the storey's elevation, metres) and its angles (degrees).
struct CameraState {
  Point3D position;
  double tilt;
  double roll;
  double planAngle;
};

// False, with the state untouched, for an object that is no light or camera.
bool ReadCameraState(const CDrawObject* camera, CameraState& state);
// The position, tilt and roll through the camera's own setter, the plan angle into the base.
void WriteCameraState(CDrawObject* camera, const CameraState& state);
// Page Up and Page Down raise and lower the camera by the height step; Home and End roll it, the left and right
// arrows turn it in the plan and the up and down arrows tilt it, by the angle step either way. Every angle stays in
// [0, 360). False, with the state untouched, for any other key.
bool SteerCamera(CameraState& state, UINT key, double angleStep, double heightStep);
// Renders the window again from its camera while the application's render-mode byte is set; with free the scene is
// deleted afterwards. Nothing without a window.
void RenderCameraView(CCameraView* view, bool free);
