// The section generator's face list as the drawing objects fill it: face groups of planar polygons with the kind
// switches of the section being generated.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CDrawObject;
class CLinkedList;
struct CFaceGroup;
struct CFacePolygon;

// An opening in a section face.
struct CFaceContour {
  std::vector<Point3D> m_points;
  // (x, z) in section co-ordinates, made by the generator.
  std::vector<Point2D> m_projected;
  CFacePolygon* m_owner = nullptr;
};

// One planar polygon of an object's solid.
struct CFacePolygon {
  // n vertices at the origin with every edge drawn, not numbered, cut outline on.
  static std::unique_ptr<CFacePolygon> Create(int32_t n);

  // 0 not yet numbered, -1 removed.
  int32_t m_number = 0;
  std::vector<Point3D> m_vertices;
  // One byte per vertex: the edge that ends at the vertex is drawn.
  std::vector<BYTE> m_edgeFlags;
  // Where the section plane cuts the face the cut edge joins the group's cut outline.
  BYTE m_cut = 1;
  BYTE m_class = 0;
  // The palette colour a render of the section shows the face in, when it is not its group's; -1 takes the group's.
  int32_t m_color = -1;
  CFaceGroup* m_owner = nullptr;
  std::vector<std::unique_ptr<CFaceContour>> m_holes;
  // Lines drawn on the face (the symbol lines of a door or window laid on its opening or cut face).
  std::vector<Segment3D> m_lines;
  // What the section generator works out: (x, z) of the vertices in section co-ordinates, the plane (zero until
  // computed), whether the face is seen edge-on, and the axis dropped for inside tests (0 x, 1 y, 2 z, 3 none).
  std::vector<Point2D> m_projected;
  Plane3D m_plane = {0, 0, 0, 0};
  BYTE m_edgeOn = 0;
  BYTE m_projectionAxis = 3;

  // Appends a vertex whose closing edge is drawn.
  void AddVertex(const Point3D& point);
};

// Room for n hole points, all at the origin.
std::unique_ptr<CFaceContour> CreateFaceContour(int32_t n);

// A closed outline of cut material in (x, z) section co-ordinates, with the hatch class of its group.
struct CCutLoop {
  std::vector<Point2D> m_points;
  int32_t m_class = 15;
};

// The faces of one object part.
struct CFaceGroup {
  std::vector<std::unique_ptr<CFacePolygon>> m_faces;
  // Filled by the section generator: the pieces of the faces that lie on the section plane, and the loops they chain
  // into.
  std::vector<Segment3D> m_cutSegments;
  std::vector<CCutLoop> m_cutLoops;
  // 10 concrete, 20 wall, 21 roof; any other value gives no hatch.
  int32_t m_hatchClass = 15;
  // Coincident edges of groups of one merge class other than 15 are seams and are not drawn.
  int32_t m_mergeClass = 15;
  // The surface texture's name, at most 63 characters.
  char m_material[64] = "";
  // The palette colour of the faces in a render of the section, the one the object's render faces have; -1 for none
  // (black).
  int32_t m_color = -1;
  // Min x, min z, max x, max z of the group's faces in section co-ordinates.
  double m_box[4] = {1.7e200, 1.7e200, -1.7e200, -1.7e200};
};

// Which object kinds a section takes; each object asks its own switch and adds nothing while it is off.
struct SectionKindSwitches {
  BYTE walls = 1;          // "&Duvarlar"
  BYTE columns = 1;        // "&Kolonlar"
  BYTE beams = 1;          // "K&irişler"
  BYTE tieBeams = 1;       // tie beams have their own switch
  BYTE archSlabs = 1;      // "&Mimari döşemeler"
  BYTE structSlabs = 1;    // "&Statik döşemeler"
  BYTE raftSlabs = 1;      // "Radye döşemeler"
  BYTE foundations = 1;    // "&Temeller"
  BYTE roofs = 1;          // "&Çatılar"
  BYTE libraryBlocks = 1;  // "K&ütüphaneler"
  BYTE doorsWindows = 1;
};

class CFaceList;

// The face keeps the hole. With a list the hole's points are lifted by its base z: a face added afterwards does not
// lift its holes.
void AddFaceContour(std::unique_ptr<CFaceContour> contour, CFacePolygon* face, const CFaceList* list);

class CFaceList {
 public:
  CFaceList();
  ~CFaceList();
  CFaceList(const CFaceList&) = delete;
  CFaceList& operator=(const CFaceList&) = delete;

  // A new, current group with the defaults; the number of groups.
  int32_t AddGroup();
  // Numbers the face when it has no number, lifts its vertices by the base z when asked, and appends it to the
  // current group (a new one when an object forgot AddGroup). The list keeps the face.
  CFacePolygon* AddFace(std::unique_ptr<CFacePolygon> face, bool lift);
  // The vertical quad (a, z1), (b, z1), (b, z2), (a, z2), lifted; number 0 takes the next number.
  CFacePolygon* AddQuad(const Point2D& a, const Point2D& b, double z1, double z2, int32_t number = 0);
  // A loose 3D line of the section, lifted by the base z like the faces; the number of loose lines.
  int32_t AddSegment(const Segment3D& segment);
  // The same with its own bottom and top at each end: (a, z1), (b, z3), (b, z4), (a, z2), lifted.
  CFacePolygon* AddSkewQuad(const Point2D& a, const Point2D& b, double z1, double z2, double z3, double z4,
                            int32_t number = 0);
  // For each TaggedSegment of the list, the prism of the band of the width centred on it, hanging from the base z
  // down to -depth: four sides, then the caps at 0 and at -depth.
  void AddBandPrisms(const CLinkedList* segments, double width, double depth);
  // The ribs of a ribbed or waffle slab along its direction line 0 or 1: bands of the width whose centre lines lie
  // first + width/2 on either side of the line and then every width + spacing, inside the slab's outline. Each
  // side's first row is laid even when it misses the slab; the rows after it go on until the slab's extents lie
  // wholly on one side of the next line.
  void AddRibs(const CDrawObject* slab, int32_t direction, double first, double spacing, double width, double depth);

  CFaceGroup* GetCurrentGroup() const { return m_current; }
  const std::vector<std::unique_ptr<CFaceGroup>>& GetGroups() const { return m_groups; }
  const std::vector<Segment3D>& GetSegments() const { return m_segments; }
  // The depth of a plan point along the viewing direction (its co-ordinate across the section line, before any shift
  // of origin): larger is farther from the viewer, so it changes sign when the viewing side is reversed.
  double GetDepth(const Point2D& p) const { return p.x * m_viewDirection.x + p.y * m_viewDirection.y; }

  // The height added to the faces that ask for it: the storey's base elevation, which each object may raise by its
  // own offset and the generator restores after each object.
  double m_baseZ = 0;
  // The section generator fills them from its section definition's settings before it asks the objects.
  SectionKindSwitches m_switches;
  // The plan segments of the section plane, and the plan direction the section is looked at along (a unit vector).
  std::vector<Segment2D> m_cutSegments;
  Point2D m_viewDirection = {0, 1};

 protected:
  int32_t m_nextNumber = 1;
  std::vector<std::unique_ptr<CFaceGroup>> m_groups;
  CFaceGroup* m_current = nullptr;
  std::vector<Segment3D> m_segments;
};
