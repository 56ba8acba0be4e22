// The ray tracer: a render scene drawn pixel by pixel into its result window, one ray from the eye through every
// pixel of the view plane, lit by the scene's lights with optional shadows, textured, on a ground plane under a sky,
// fogged, brightened, smoothed 2 by 2 and, in fast mode, traced every second column.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/3DScene.h"
#include "platform/win32.h"

class CProject;

// The ground's colour where it has no texture.
inline constexpr BYTE GROUND_RED = 0;
inline constexpr BYTE GROUND_GREEN = 135;
inline constexpr BYTE GROUND_BLUE = 16;
// The palette index of a see-through texture's clear texels.
inline constexpr int32_t SEE_THROUGH_INDEX = 3;

// Traces the rays of one prepared scene (its eye at the origin). Two bounding-volume hierarchies over the faces, one of
// the front lists and one of the shadow lists, take a ray to the few faces near it: a primary ray nearest first,
// stopping where no box ahead can hold a nearer face, a shadow ray at the first face that blocks it. The boxes of
// the scene, the storeys and the object groups still cull the faces a ray tests, and among faces at one distance the
// first in the scene's order is shown, so that the picture is the one testing every face in that order would give.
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
  struct FaceTree;
  // Whether the scene's, the storey's and the group's boxes let a ray from the origin along the direction reach the
  // faces of the group, as culling them always did; remembered for the ray of the stamp.
  bool GroupReached(uint32_t group, const Point3D& origin, const Point3D& direction);
  void NextStamp();
  // The nearest face along a primary ray and the nearest see-through pane before it (kNothingHit-like when none).
  void NearestFace(const Point3D& direction, const C3DFace*& hit, double& nearest, double& nearestPane);
  // The primary ray taken as testing every face in the scene's order does: for the rays that pass panes, whose tint
  // depends on that order.
  void TraceInOrder(const Point3D& direction, const C3DFace*& hit, double& nearest, double& paneTint, double& lastPane,
                    bool& throughPane);
  bool FaceBlocks(const C3DFace& face, const C3DLight& light, const Point3D& direction, double distance) const;

  C3DScene& m_scene;
  std::unique_ptr<FaceTree> m_front;
  std::unique_ptr<FaceTree> m_shadow;
  // Of every object group (all storeys, in order): its storey; per group and storey the stamp of the ray whose box
  // tests they remember, and the results.
  std::vector<const C3DObjectGroup*> m_groups;
  std::unordered_map<const C3DObjectGroup*, uint32_t> m_groupIndex;
  std::vector<uint32_t> m_groupStorey;
  std::vector<uint32_t> m_groupStamp;
  std::vector<uint8_t> m_groupPass;
  std::vector<uint32_t> m_storeyStamp;
  std::vector<uint8_t> m_storeyPass;
  uint32_t m_stamp = 0;
  // The faces a pane-crossing ray meets, in the scene's order: kept from ray to ray.
  struct OrderedHit {
    uint32_t order;
    double t;
    const C3DFace* face;
    bool pane;
  };
  std::vector<OrderedHit> m_ordered;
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
