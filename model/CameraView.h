// What the model knows of cameras beyond their object: the render window that follows a camera, and the key frame
// of a camera path.
#pragma once

// A render window that follows a camera; the 3D view's result windows implement it.
class CCameraView {
 public:
  virtual ~CCameraView() = default;

  // Renders the window again from its camera. With free the scene is deleted afterwards; without it the scene is
  // kept for the next call, which then only moves the view (used while the camera is steered).
  virtual void RenderScene(bool free) = 0;
  // Closes the window; the camera it followed forgets it.
  virtual void Close() = 0;
  // Whether the window follows a camera: only those are rendered again after a model change.
  virtual bool FollowsCamera() const { return false; }
};

// One key position of a camera path as the path keeps it: the camera's angles (degrees), then its position (metres,
// z above the storey's elevation).
struct CameraKeyframe {
  double upwardLookAngle;
  double leanAngle;
  double direction;  // in the plan; 90 faces +y
  double x;
  double y;
  double z;
};
