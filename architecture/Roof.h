// The hip roof of a plan: a closed outline of eave edges, each with its own slope, from which one planar face per
// edge is generated with its hips, valleys and ridges; the eaves stand the overhang outside the drawn outline.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "model/DrawObject.h"

class CDrawingWnd;
class CRoof;

inline constexpr int32_t ROOF_TEXTURE_SIZE = 64;

// A boundary piece of a roof face in 3D, at the roof's own heights (the eaves at 0).
struct RoofSegment {
  Point3D start;
  Point3D end;
  BYTE visible;
};

// One eave edge and the roof face that rises from it to its left. Segment 0 is the eave, 1 the hip from the eave's
// start, 2 the hip from its end, the rest the ridges and valleys found against other faces.
class CRoofEdge {
 public:
  explicit CRoofEdge(CRoof* owner) : m_owner(owner) {}
  virtual ~CRoofEdge() = default;
  CRoofEdge(const CRoofEdge&) = delete;
  CRoofEdge& operator=(const CRoofEdge&) = delete;

  // The closed face outline as a render face, with its copy raised by the roof's thickness; nothing when the
  // outline does not close.
  virtual void BuildRenderFace(C3DScene* scene);
  virtual void BuildSectionFace(CFaceList* list);

  // The generation, step by step (the roof runs them in order over all its edges)

  // The face plane through the eave, rising at the slope.
  void ComputePlane();
  // The hips where the face meets its neighbours: a triangle when they meet above the eave, else hips run far into
  // the roof, to be cut back by the ridges.
  void BuildHips(const CRoofEdge& previous, const CRoofEdge& next);
  // The ridges and valleys against every face but its neighbours (the roof's edges in order, this one at `self`).
  void FindRidges(const std::vector<std::unique_ptr<CRoofEdge>>& edges, size_t self);
  // Cuts the hips back to a ridge's ends and hides a ridge lying behind another one as seen from the eave.
  void TrimByRidge(size_t index);
  // The index of the next segment of the outline at `current`, coming from `previous` along `lastUsed`; -1 when
  // none continues.
  int32_t FindNextSegment(const Point3D& current, const Point3D& previous, int32_t lastUsed) const;
  // The face's corners from the eave's start round to it again (the last point is the start); false when the
  // segments do not close.
  bool ChainOutline(std::vector<Point3D>& polygon) const;
  // Drops the generated segments.
  void ClearSegments();

  // Data

  int32_t m_apex = 0;  // the face started as a triangle whose hips meet above the eave
  RoofSegment m_firstHip{};
  RoofSegment m_secondHip{};
  RoofSegment m_eave{};
  Ray3D m_firstHipLine{};
  Ray3D m_secondHipLine{};
  Segment2D m_drawnLine{};  // EDGEORIGLINE
  Plane3D m_eavePlane{};    // the vertical planes through the eave and the two hips
  Plane3D m_secondHipPlane{};
  Plane3D m_firstHipPlane{};
  Point3D m_eaveMidpoint{};
  double m_apexDistance = 0;
  double m_slope = 0;  // EDGEANGLE, degrees above the horizontal
  Plane3D m_plane{};
  std::vector<RoofSegment> m_segments;
  // 100 m into the roof from the eave midpoint, at the height the slope reaches there.
  Point3D m_upSlope{};
  CRoof* m_owner;
};

// Kind 19. The outline runs counterclockwise: every face rises to the left of its edge.
class CRoof : public CDrawObject {
 public:
  // An empty roof of the window with the roof settings; the GPD reader adds the edges.
  explicit CRoof(CDrawingWndModel* window);
  // The read constructor: the base record, then the roof's own fields and its edges, generated anew from the drawn
  // lines. A body cut short or with an impossible edge count fails the stream's read and leaves no edges.
  CRoof(CBinaryFile& stream, CDrawingWndModel* window);
  ~CRoof() override;

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  static void Register(bool on);

  // An edge with that eave and drawn line (the eave at height 0) and that slope in degrees.
  void AddEdge(double x1, double y1, double x2, double y2, double slope);
  // Replaces the roof by one roof plane per face whose outline closes, as one undo step of the window.
  void ExplodeToPlanes(CDrawingWnd* window);

  // Overridden virtual operations

  void Draw() override;
  // Every visible face boundary as a plan line.
  void DrawPreview() override;
  // At the eave corners, after the overhang.
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void Move(double dx, double dy, int32_t flag) override;
  void Rotate(double degrees, const Point2D& centre) override;
  void RebuildGeometry() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  // The whole generation: eaves, node points, planes, hips, ridges.
  void UpdatePoints() override;
  void BuildSectionFaces(CFaceList* list) override;
  void BuildRenderFaces(C3DScene* scene) override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  // The generation's first two steps.
  void ApplyEaveOffset();
  void RebuildNodePoints();

  int32_t GetEdgeCount() const { return static_cast<int32_t>(m_edges.size()); }
  CRoofEdge& GetEdge(int32_t i) const { return *m_edges[static_cast<size_t>(i)]; }
  const std::vector<std::unique_ptr<CRoofEdge>>& GetEdges() const { return m_edges; }

  // Data

  char m_roofTexture[ROOF_TEXTURE_SIZE] = "zz.bmp";    // "Çatı Dokusu"
  char m_gutterTexture[ROOF_TEXTURE_SIZE] = "zz.bmp";  // "Oluk Dokusu"
  double m_offset = 0;                                 // OFFSET: the eave overhang (m)
  BYTE m_gutter = 0;                                   // GUTTER
  double m_gutterHeight = 0;                           // GUTTERHEIGHT (m)
  double m_gutterThickness = 0;                        // GUTTERTHICK (m)
  int32_t m_gutterColor = 5;                           // GUTTERCOLOR

 private:
  void AddEdgeWithEave(const Segment2D& eave, double slope, const Segment2D& drawn);
  bool ReadBody(CBinaryFile& stream);
  void WriteBody(CBinaryFile& stream) const;
  void WriteGpdKeys(CGpdFile& stream) const;
  void ReadGpdKeys(const CGpdFile& stream);
  void AddGutterFaces(C3DScene* scene) const;

  std::vector<std::unique_ptr<CRoofEdge>> m_edges;
};

// Raises the list's base by the elevation and starts the face group of a roof or roof plane: hatched as a roof, with
// its texture and the colour of its render faces.
void BeginRoofFaceGroup(CFaceList* list, LPCSTR texture, int32_t colour, double elevation);
// True when the segment's plan midpoint lies in the face's footprint: the eave and the ends of the hips as the hip
// step left them.
bool RoofFootprintContains(const RoofSegment& segment, const CRoofEdge& edge);
// Ordering along a line: the segments between neighbouring points of three or four points on one line.
std::vector<RoofSegment> SplitThreeAlongLine(const Point3D points[3]);
std::vector<RoofSegment> SplitFourAlongLine(const Point3D points[4]);
