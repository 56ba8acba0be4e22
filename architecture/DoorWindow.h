// The door or window that stands in a wall as the wall's child: what the wall asks of it for its hatch and faces.
#pragma once

#include <cstdint>

#include "model/DrawObject.h"

class C3DFace;
class CWall;
struct CFacePolygon;

// Kind 18. Its points 0 and 1 lie on its wall.
class CDoorWindow : public CDrawObject {
 public:
  // Whether the wall's faces get the opening.
  bool CutsWall(const CWall& wall) const;
  // Cuts the opening into the wall's two render faces.
  void AddOpeningToWallFaces(C3DFace* left, C3DFace* right, int32_t color, LPCSTR textureName, C3DScene* scene) const;
  // Cuts the opening into the wall's two section faces.
  void AddOpeningToWallSection(CFacePolygon* left, CFacePolygon* right, CFaceList* list) const;
};
