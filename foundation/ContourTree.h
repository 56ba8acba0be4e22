// Trees of 3D contours with a flag byte per vertex (frames, panes and openings of door and window definitions),
// and the small allocation and vector routines that travel with the polygon structures.
#pragma once

#include <cstdint>

#include "foundation/Geometry3D.h"
#include "foundation/GeometryRecords.h"

struct Matrix4;

// The contour tree is pure data here; its file record is read and written by model/ContourTreeFile.h, because the
// binary stream belongs to the model and the foundation must not reach up to it.
class CContour {
 public:
  static constexpr int32_t NAME_SIZE = 64;  // up to 63 characters and the NUL
  static constexpr int32_t DEFAULT_KIND = 5;

  CContour();
  ~CContour();
  CContour(const CContour&) = delete;
  CContour& operator=(const CContour&) = delete;

  // Frees the vertex flags, the points and every child (recursively), then the child array.
  void Free();
  // Appends n vertices (0, 0, 0) with flag 1; returns the new count (unchanged when memory runs out).
  int32_t AddPoints(int32_t n);
  // The unit normal of the plane of vertex 0, vertex 1 and the first further vertex that spans one; the normal
  // stays as it was when no vertex does.
  void ComputePlane();
  // Transforms every vertex in place; returns the vertex count, 0 for a null matrix. The normal is not touched.
  int32_t Transform(const Matrix4* matrix);
  // A deep copy with every field and cloned children; null when memory runs out.
  CContour* Clone() const;
  // The parent owns the child from now on; false (the caller keeps it) when memory runs out.
  bool AddChild(CContour* child);

  char name[NAME_SIZE];
  Point3D* points;
  int32_t pointCount;
  uint8_t* vertexFlags;  // one per vertex
  Point3D normal;
  int32_t kind;
  int32_t index;
  uint8_t options[4];
  int32_t childCount;
  CContour** children;  // owned
};

// Small routines

// The cross product of the x, y and z fields of two vector records; the two leading fields of out are not written.
void CrossProductVector3D(const AxisVector& u, const AxisVector& v, AxisVector& out);
// A new heap block (free it) of the size whose first byte is 0; null when out of memory or the size is not positive.
char* AllocEmptyString(int32_t size);
// New zeroed blocks of four doubles and of one double (free them); null when out of memory.
double* NewZeroQuad();
double* NewZeroDouble();
