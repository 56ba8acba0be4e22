// The render scene as the drawing objects fill it: object groups of planar faces with colours and texture names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class C3DScene;

// An opening in a render face, in the frame of the face's vertices after their lift: adding the face does not lift
// its holes, so the object lifts them itself.
struct C3DFaceHole {
  std::vector<Point3D> m_vertices;
  BYTE m_rectangular = 0;
};

// Room for n hole vertices, all at the origin.
std::unique_ptr<C3DFaceHole> CreateFaceHole(int32_t n);

// One planar polygon of an object's solid.
class C3DFace {
 public:
  // Room for n vertices, all at the origin; colour black, no texture, not yet numbered.
  static std::unique_ptr<C3DFace> Create(int32_t n);
  // The vertical quad (a, bottom), (b, bottom), (b, top), (a, top) in the colour of the palette entry, added to the
  // scene's current group with the lift; the heights are relative to the lift. The scene keeps the face.
  static C3DFace* MakeQuad(LPCSTR textureName, const Point2D& a, const Point2D& b, double bottom, double top,
                           C3DScene* scene, int32_t color);
  // The same quad with its own bottom and top at each end: (a, bottomA), (b, bottomB), (b, topB), (a, topA); not
  // rectangular.
  static C3DFace* MakeSlopedQuad(LPCSTR textureName, const Point2D& a, const Point2D& b, double bottomA, double topA,
                                 double bottomB, double topB, C3DScene* scene, int32_t color);

  // 0 until the scene numbers it; -1 for a face every pass skips.
  int32_t m_id = 0;
  std::vector<Point3D> m_vertices;
  BYTE m_red = 0;
  BYTE m_green = 0;
  BYTE m_blue = 0;
  // The face's projection is exactly its bounding rectangle, so the bounds alone tell a point on it.
  BYTE m_rectangular = 0;
  // The surface texture's file name; empty for none.
  std::string m_textureName;
  std::vector<std::unique_ptr<C3DFaceHole>> m_holes;
};

// The face keeps the hole.
void AddFaceHole(std::unique_ptr<C3DFaceHole> hole, C3DFace* face);

// The faces of one object, normally one closed solid.
struct C3DObjectGroup {
  std::vector<std::unique_ptr<C3DFace>> m_faces;
  // Objects whose faces form no closed solid clear it after BeginGroup.
  BYTE m_closed = 1;
};

class C3DScene {
 public:
  // Mode 0 ray trace, 1 perspective wire view, 2 OpenGL.
  explicit C3DScene(int32_t mode = 0);
  ~C3DScene();
  C3DScene(const C3DScene&) = delete;
  C3DScene& operator=(const C3DScene&) = delete;

  // A new, current object group; the number of groups.
  int32_t BeginGroup();
  // Numbers the face, lifts it when asked, drops repeated vertices in mode 0 and appends it to the current group
  // (a new one when an object forgot BeginGroup). A null or empty texture name means none. Returns the face.
  C3DFace* AddFace(std::unique_ptr<C3DFace> face, LPCSTR textureName, bool lift);

  int32_t GetMode() const { return m_mode; }
  C3DObjectGroup* GetCurrentGroup() const { return m_current; }
  // The groups in the order they were begun.
  const std::vector<std::unique_ptr<C3DObjectGroup>>& GetGroups() const { return m_groups; }

  // The z added to the faces that ask for it: the base elevation of the storey being built, which each object may
  // raise by its own offsets and the builder restores after each object.
  double m_lift = 0;
  // Only the selected objects add faces.
  BYTE m_selectedOnly = 0;
  // Library blocks add the four sides of their extents box instead of their element's faces (the application's
  // choice, which the builder of the scene copies in).
  BYTE m_libraryBlocksAsBoxes = 0;

 private:
  int32_t m_mode;
  int32_t m_nextFaceId = 1;
  std::vector<std::unique_ptr<C3DObjectGroup>> m_groups;
  C3DObjectGroup* m_current = nullptr;
};
