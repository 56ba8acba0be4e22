// The ray tracer: a render scene drawn pixel by pixel into its result window, one ray from the eye through every
// pixel of the view plane, lit by the scene's lights with optional shadows, textured, on a ground plane under a sky,
// fogged, brightened, smoothed 2 by 2 and, in fast mode, traced every second column.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/3DScene.h"
#include "platform/win32.h"

class CFaceList;
class CProject;

// The ground's colour where it has no texture.
inline constexpr BYTE GROUND_RED = 0;
inline constexpr BYTE GROUND_GREEN = 135;
inline constexpr BYTE GROUND_BLUE = 16;
// The palette index of a see-through texture's clear texels.
inline constexpr int32_t SEE_THROUGH_INDEX = 3;

// Traces the rays of one prepared scene (its eye at the origin). The scene's boxes cull the faces a ray tests: the
// scene's, the storeys' and the object groups'; within a storey a plan grid of the object groups' boxes finds the
// few groups a ray passes, which are then tested in the scene's order, so that the picture is the one testing every
// group would give.
class CRayTracer {
 public:
  // The scene must have been prepared (C3DScene::Prepare) and must outlive the tracer.
  explicit CRayTracer(C3DScene& scene);
  ~CRayTracer();
  CRayTracer(const CRayTracer&) = delete;
  CRayTracer& operator=(const CRayTracer&) = delete;

  // The colour seen along the unit direction from the eye, into the accumulator.
  void TracePrimaryRay(const Point3D& direction);
  // The accumulator's colour of a point of the face: its colour or texel, lit.
  void ShadeFacePoint(const C3DFace& face, const Point3D& point);
  // What a ray that meets no face sees: the ground, the fog or the sky.
  void ShadeBackground(const Point3D& direction);
  // The sky's gradient or picture along the direction, added to the accumulator.
  void SkyColour(const Point3D& direction);
  // Lights, ambient part, fog and brightness for the surface colour at the point with its normal; the face of the id
  // casts no shadow on itself (0 for the ground).
  void ShadePoint(int32_t faceId, const Point3D& point, const Point3D& normal);
  void AddLightContribution(C3DLight& light, int32_t faceId, const Point3D& point, const Point3D& normal);
  // Whether a face other than the one of the id lies on the ray from the light within the distance.
  bool IsShadowed(C3DLight& light, int32_t faceId, double distance, const Ray3D& ray);
  // Brightness, then the channels brought into 0..255 keeping their differences.
  void FinishColour();

  // The direction from the eye through the centre of the pixel's place on the view plane, of unit length.
  Point3D PixelDirection(int32_t column, int32_t row) const;
  // One row of the picture as the tracer draws it (fast mode, smoothing), as COLORREFs; the first row of a picture
  // must come first, and rows in order, since the smoothing reads the row above.
  void TraceRow(int32_t row, std::vector<COLORREF>& out);

  // The colour accumulator and the surface colour, 0..255 each.
  double m_red = 0, m_green = 0, m_blue = 0;
  double m_surfaceRed = 0, m_surfaceGreen = 0, m_surfaceBlue = 0;
  // What the last primary ray met: the face shown and its distance from the eye; null when it showed the ground or
  // the sky.
  const C3DFace* m_hitFace = nullptr;
  double m_hitDistance = 0;

 private:
  struct StoreyGrid;
  // The object groups of the storey whose boxes the segment of the ray between the two distances may pass, in the
  // storey's order.
  void CollectGroups(const StoreyGrid& grid, const Point3D& origin, const Point3D& direction, double from, double to,
                     bool ordered);
  bool FaceBlocks(const C3DFace& face, const C3DLight& light, const Point3D& direction, double distance) const;

  C3DScene& m_scene;
  std::vector<std::unique_ptr<StoreyGrid>> m_grids;
  std::vector<const C3DObjectGroup*> m_candidates;
  std::vector<uint32_t> m_seen;
  uint32_t m_stamp = 0;
  // The unfiltered colours of the row above, three per column, and of the pixel to the left.
  std::vector<double> m_rowAbove;
  bool m_firstRow = true;
};

// The light's spot factor along the unit direction from the point to the light: false when the light gives
// nothing there (a directed or cone light turned away, a point outside the cone, a light of another type).
bool SpotFactor(const C3DLight& light, double& factor, const Point3D& toLight);
// The palette index of the face's texel at the point; TEXEL_NO_INDEX without an 8-bit texture.
int32_t SeeThroughTexel(const C3DFace& face, const Point3D& point);

// Prepares the scene and traces it into its result window (made when it has none), two rows at a time on screen.
// Escape, answered Yes, stops after the row and sets the scene's abort byte; the rows done stay.
void Raytrace(C3DScene& scene);
// Fills the scene from the project behind the progress dialog, then traces it.
void RaytraceWithProgress(C3DScene& scene, CProject* project);
// Replaces the scene's contents by the faces of the section face list and traces them.
void RaytraceFaceList(C3DScene& scene, const CFaceList& list);
