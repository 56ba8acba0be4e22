// The viewing transform of a camera given by spherical angles.
#pragma once

#include "foundation/CameraRecord.h"
#include "foundation/TransformMatrix.h"

// Appends to the matrix the transform that moves the camera's eye to the origin looking down its own z axis.
// Looking straight down or up, and along the y axis either way, take exact mirror and rotation steps. A camera
// whose angles give no eye point appends nothing and returns that status; otherwise 0.
int BuildViewMatrix(const CameraRecord& camera, Matrix4& matrix);
