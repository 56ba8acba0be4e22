// The render scene: storey groups of object groups of planar faces with colours, textures and holes, and the lights
// that shine on them. The drawing objects fill it; the renderers draw it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "foundation/TransformMatrix.h"
#include "platform/win32.h"

class C3DFace;
class C3DScene;
class CFaceList;
class CProgressHolder;
class CRenderFrame;
class CTexture;

inline constexpr double SCENE_FAR_BOUND = 1.7e200;
// The light table's slots; lights added beyond them are dropped.
inline constexpr int32_t SCENE_LIGHT_SLOTS = 255;

// An opening in a render face, in the frame of the face's vertices after their lift: adding the face does not lift
// its holes, so the object lifts them itself.
struct C3DFaceHole {
  std::vector<Point3D> m_vertices;
  BYTE m_rectangular = 0;
  // The projection and its bounds, made when the scene is prepared for drawing.
  std::vector<Point2D> m_projected;
  double m_minU = 0, m_maxU = 0, m_minV = 0, m_maxV = 0;

  // Projects the hole with its face's drop axis, lowest point first and counter-clockwise.
  void Project(const C3DFace& face);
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

  // Keeps a vertex only when no later vertex equals it: of a run of equal vertices the last stays, and a face whose
  // last vertex repeats its first loses the first.
  void RemoveDuplicateVertices();
  // The plane of the first vertex triple (vertices 0, 1 and i) that spans one, with a unit normal; a face of fewer
  // than three vertices, or of no such triple, is disabled.
  void ComputePlane();
  // The 2D points: the vertices without the co-ordinate the normal points along most. With normalise they start at
  // the lowest point and run counter-clockwise.
  void Project(bool normalise);
  bool IsDisabled() const { return m_id == -1; }

  // 0 until the scene numbers it; -1 for a face every pass skips.
  int32_t m_id = 0;
  std::vector<Point3D> m_vertices;
  // The projection of the vertices, made when the scene is prepared for drawing.
  std::vector<Point2D> m_projected;
  // The plane a x + b y + c z + d = 0 (unit normal) and the normal turned towards the eye.
  double m_plane[4] = {0, 0, 0, 0};
  Point3D m_eyeNormal = {0, 0, 0};
  // The texture the scene found for the face's name, or null; the scene keeps it.
  CTexture* m_texture = nullptr;
  Point3D m_textureOrigin = {1, 0, 0};
  Point3D m_textureU = {1, 0, 0};
  Point3D m_textureV = {0, 1, 0};
  // The co-ordinate (0 x, 1 y, 2 z) the projection leaves out; 3 while unset.
  BYTE m_dropAxis = 3;
  BYTE m_red = 0;
  BYTE m_green = 0;
  BYTE m_blue = 0;
  // The face's projection is exactly its bounding rectangle, so the bounds alone tell a point on it.
  BYTE m_rectangular = 0;
  // The object set the texture origin and axes itself: adding the face leaves them alone.
  BYTE m_ownTextureAxes = 0;
  // The face lets light through where its texture does (glass, a see-through texture).
  BYTE m_transparent = 0;
  // The surface texture's file name; empty for none.
  std::string m_textureName;
  // A face holds as many holes as its object gives; the count is the vector's.
  std::vector<std::unique_ptr<C3DFaceHole>> m_holes;
  double m_minU = 0, m_maxU = 0, m_minV = 0, m_maxV = 0;
  // One plane value per light, made when the scene is prepared for drawing.
  std::vector<double> m_lightValues;
};

// The face keeps the hole.
void AddFaceHole(std::unique_ptr<C3DFaceHole> hole, C3DFace* face);

// The faces of one object, normally one closed solid.
struct C3DObjectGroup {
  // The faces the primary rays test, shared with the face list (made by the preparation): those turned to the eye
  // of a closed solid, every face of an open one.
  std::vector<C3DFace*> m_frontFaces;
  std::vector<std::unique_ptr<C3DFace>> m_faces;
  // The faces the shadow rays test: the whole face list, or only the front list with approximate shadows.
  std::vector<C3DFace*> m_shadowFaces;
  Point3D m_min = {SCENE_FAR_BOUND, SCENE_FAR_BOUND, SCENE_FAR_BOUND};
  Point3D m_max = {-SCENE_FAR_BOUND, -SCENE_FAR_BOUND, -SCENE_FAR_BOUND};
  // Objects whose faces form no closed solid clear it after BeginGroup.
  BYTE m_closed = 1;
  BYTE m_spare = 0;
};

// The object groups of one storey.
struct C3DStoreyGroup {
  std::vector<std::unique_ptr<C3DObjectGroup>> m_groups;
  Point3D m_min = {SCENE_FAR_BOUND, SCENE_FAR_BOUND, SCENE_FAR_BOUND};
  Point3D m_max = {-SCENE_FAR_BOUND, -SCENE_FAR_BOUND, -SCENE_FAR_BOUND};
};

inline constexpr int32_t LIGHT_POINT = 0;
inline constexpr int32_t LIGHT_DIRECTED = 1;
inline constexpr int32_t LIGHT_CONE = 2;

// A light of the scene: the sun, or a light object of the model.
struct C3DLight {
  int32_t m_id = 0;
  int32_t m_type = LIGHT_POINT;
  Point3D m_position = {0, 0, 0};
  // The distance at which the light's intensity factor is 0.6.
  double m_reach = 0;
  // Points farther than this get nothing from the light.
  double m_cutOff = 0;
  double m_red = 0, m_green = 0, m_blue = 0;
  // Directed and cone lights: unit direction and exponent; cone lights: the cosine of the half angle.
  Point3D m_direction = {0, 0, 0};
  double m_exponent = 0;
  double m_cosHalfAngle = 0;
  // The face (and its group) that blocked this light last in a shadow test.
  C3DFace* m_occluder = nullptr;
  C3DObjectGroup* m_occluderGroup = nullptr;
};

// How a scene finds the textures its faces name. The render layer installs it (render/RenderLayerServices.h) and
// removes it at shut-down; until then, and in programs that install none, no texture is found, so faces keep only
// their names and the renderers draw them in their colours.
class CSceneTextureServices {
 public:
  virtual ~CSceneTextureServices() = default;
  // The scene's texture of that name, loaded or shared as the scene's mode asks; null for none.
  virtual CTexture* FindTexture(C3DScene& scene, LPCSTR name);
  // Whether rays pass through the texture where it is see-through.
  virtual bool IsSeeThrough(const CTexture* texture) const;
  // Loads the ground and sky textures of the render settings into a new ray-traced scene.
  virtual void LoadBackgroundTextures(C3DScene& scene);
};

// The installed services, or the defaults.
CSceneTextureServices& SceneTextureServices();

// The 2D point of a 3D point without the co-ordinate of the drop axis: (y, z) for 0, (x, z) for 1, (x, y) for 2;
// for any other axis the output is left as it was.
void ProjectPoint(BYTE dropAxis, const Point3D& point, Point2D& out);
// Whether the line through the origin along the direction (both ways) meets the box given relative to that origin:
// through the inside of a face at x = min, x = max, y = min, y = max or z = min. A direction without a z part never
// meets it.
bool LineHitsBox(const Point3D& direction, const Point3D& boxMin, const Point3D& boxMax);
// Where the ray meets the plane ahead of its origin (t >= 0); false for a ray parallel to it.
bool RayHitsPlane(const Ray3D& ray, const double plane[4], Point3D& out);
// Whether two different faces of the same vertex count lie on each other: every vertex of a within 0.0001 of some
// vertex of b on each co-ordinate.
bool FacesCoincide(const C3DFace& a, const C3DFace& b);
// The point where the line from the eye (the origin) through p meets the plane; the origin when the line runs along
// the plane.
Point3D ProjectOntoViewPlane(const Point3D& point, const Plane3D& plane);
// Installs the render layer's texture services (not owned); null puts the defaults back.
void SetSceneTextureServices(CSceneTextureServices* services);

class C3DScene {
 public:
  // Mode 0 ray trace, 1 perspective wire view, 2 OpenGL; the title names a result window the scene may open.
  // Copies the night, fast-render and selected-only switches and the OpenGL modes of the render settings, puts the
  // sun in unless it is night and, when ray tracing, loads the ground and sky textures.
  explicit C3DScene(int32_t mode = 0, LPCSTR title = nullptr);
  ~C3DScene();
  C3DScene(const C3DScene&) = delete;
  C3DScene& operator=(const C3DScene&) = delete;

  // A new, current storey group.
  C3DStoreyGroup* BeginStorey();
  // A new, current object group in the current storey group (a new storey group when there is none); the number of
  // object groups of that storey.
  int32_t BeginGroup();
  // Numbers the face, lifts it when asked, drops repeated vertices in mode 0, appends it to the current group (a new
  // one when an object forgot BeginGroup), resolves the texture name and lays the texture's axes on the face. A
  // null or empty texture name means none. Returns the face.
  C3DFace* AddFace(std::unique_ptr<C3DFace> face, LPCSTR textureName, bool lift);
  // Gives the light the next light id and keeps it; a light beyond the table's slots is dropped (false).
  bool AddLight(std::unique_ptr<C3DLight> light);
  // The sun, a point light far along the settings' sun angles, unless it is night.
  void AddDefaultLight();
  // Replaces the storey groups by one storey group of the face list's groups: open groups of the faces that were not
  // removed, each face textured by its group's material name.
  void BuildFromFaceList(const CFaceList& list);

  // The view: image size, eye, camera rotation, view plane, ground and effect switches from the render settings.
  // The constructor calls it, and a result window before it draws a kept scene again.
  void SetupView();

  // The preparation passes, each over the whole scene; the ray tracer runs them all in this order (Prepare).
  // Moves every vertex, hole vertex, texture origin and light to the eye's frame: the eye becomes the origin.
  void TranslateToEye();
  // The boxes of the scene, of each storey group and of each object group, over the face vertices.
  void ComputeBounds();
  // Every face's plane, and each face's plane value for each light.
  void ComputePlanes();
  // Every face's 2D points (normalised in modes 0 and 1; in mode 2 only the faces that need them).
  void ProjectFaces();
  void ProjectHoles();
  // The 2D bounds of every face and hole.
  void ComputeBounds2D();
  // Every face's normal turned to the origin's side.
  void OrientNormals();
  // Each group's front list and shadow list; the lights forget their occluders.
  void BuildFrontLists();
  // A face that two closed solids of at most 30 faces share is left out of both.
  void RemoveDuplicateFaces();
  // Unit u axes and v axes at right angles to them in the planes of the textured faces.
  void SetupTextureAxes();
  // All ten passes, in the order above.
  void Prepare();

  // Whether the 2D point lies in a hole of the face, or on the face and in none of its holes.
  bool PointInHoles(const Point2D& point, const C3DFace& face) const;
  bool PointOnFace(const Point2D& point, const C3DFace& face) const;
  // Whether a face of a closed group has its eye side outside the solid (and lies, at least in part, ahead of the
  // eye). Needs the planes, projections, bounds and eye-side normals.
  bool IsFrontFace(const C3DObjectGroup& group, const C3DFace& face) const;

  // The image pixels of a world segment, truncated toward zero: an end behind the eye is replaced by the crossing
  // with the view plane, and the rest is clipped to the image; false when nothing of it shows.
  bool ProjectSegment(const Point3D& p, const Point3D& q, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;

  int32_t GetMode() const { return m_mode; }
  LPCSTR GetTitle() const { return m_title; }
  C3DObjectGroup* GetCurrentGroup() const { return m_current; }
  C3DStoreyGroup* GetCurrentStorey() const { return m_currentStorey; }
  // Before each object the builder clears the current group, so that the object begins its own.
  void SetCurrentGroup(C3DObjectGroup* group) { m_current = group; }
  const std::vector<std::unique_ptr<C3DStoreyGroup>>& GetStoreys() const { return m_storeys; }
  // The object groups of the current storey group, in the order they were begun.
  const std::vector<std::unique_ptr<C3DObjectGroup>>& GetGroups() const;
  const std::vector<std::unique_ptr<C3DLight>>& GetLights() const { return m_lights; }
  // The textures the scene's faces and ground use; shared with the application's cache in OpenGL scenes.
  std::vector<std::shared_ptr<CTexture>>& Textures() { return m_textures; }

  // The z added to the faces that ask for it: the base elevation of the storey being built, which each object may
  // raise by its own offsets and the builder restores after each object.
  double m_lift = 0;
  double m_storeyHeight = 0;
  BYTE m_night = 0;
  BYTE m_fastRender = 0;
  // Only the selected objects add faces.
  BYTE m_selectedOnly = 0;
  // Library blocks add the four sides of their extents box instead of their element's faces (the application's
  // choice, which the builder of the scene copies in).
  BYTE m_libraryBlocksAsBoxes = 0;
  BYTE m_abort = 0;
  BYTE m_presentDirectly = 0;
  int32_t m_openGLDrawMode = 2;
  int32_t m_openGLTextureMode = 2;
  int32_t m_openGLShading = 0;
  // The ground texture (also in the texture list) and the sky texture (the scene's own).
  CTexture* m_groundTexture = nullptr;
  std::shared_ptr<CTexture> m_skyTexture;
  // Set while a build runs behind the progress dialog.
  CProgressHolder* m_progress = nullptr;
  // The window the scene draws into; made when a renderer first needs it, and not owned.
  CRenderFrame* m_resultWindow = nullptr;

  // The view (SetupView). Image size in pixels and its halves; the image rectangle.
  int32_t m_width = 10;
  int32_t m_height = 10;
  int32_t m_halfWidth = 5;
  int32_t m_halfHeight = 5;
  double m_imageRect[4] = {0, 0, 10, 10};
  Point3D m_eye = {0, 0, 0};
  double m_groundLevel = 0;
  double m_groundBelowEye = 0;  // ground level minus the eye's z
  // The camera's angles in degrees.
  double m_angleAboutX = 0, m_angleAboutY = 0, m_angleAboutZ = 0;
  double m_ambient = 0.3;
  double m_brightness = 0;
  BYTE m_shadows = 0;
  BYTE m_approximateShadows = 0;
  BYTE m_fog = 0;
  BYTE m_antiAlias = 0;
  double m_fogStart = 0, m_fogEnd = 0;
  double m_fogRed = 0, m_fogGreen = 0, m_fogBlue = 0;
  // Metres on the view plane per pixel.
  double m_pixelSize = 0.000625;
  // Camera space to world space (row vectors) and back.
  Matrix4 m_rotation = {};
  Matrix4 m_inverseRotation = {};
  // The view plane lies this far ahead of the eye along the camera's y axis.
  Point3D m_pixelPoint = {0, 0.4, 0};
  Point3D m_viewDirection = {0, 1, 0};
  // Lines on the view plane: their directions are the camera's right (top edge, horizontal centre) and up (left
  // edge, vertical centre) axes.
  Ray3D m_leftEdge = {};
  Ray3D m_topEdge = {};
  Ray3D m_verticalCentre = {};
  Ray3D m_horizontalCentre = {};
  Plane3D m_viewPlane = {};
  Plane3D m_groundPlane = {};
  double m_groundDistance = 0;
  Point3D m_groundNormal = {0, 0, 1};
  // The ground texture's axes.
  Point3D m_groundU = {1, 0, 0};
  Point3D m_groundV = {0, 1, 0};
  Point3D m_min = {SCENE_FAR_BOUND, SCENE_FAR_BOUND, SCENE_FAR_BOUND};
  Point3D m_max = {-SCENE_FAR_BOUND, -SCENE_FAR_BOUND, -SCENE_FAR_BOUND};

 private:
  int32_t m_mode;
  LPCSTR m_title;
  int32_t m_nextFaceId = 1;
  int32_t m_nextLightId = 0;
  std::vector<std::shared_ptr<CTexture>> m_textures;
  std::vector<std::unique_ptr<C3DLight>> m_lights;
  std::vector<std::unique_ptr<C3DStoreyGroup>> m_storeys;
  C3DStoreyGroup* m_currentStorey = nullptr;
  C3DObjectGroup* m_current = nullptr;
};
