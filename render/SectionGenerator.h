// The section generator: cuts the building along a section line drawn in plan. The objects of the storeys taken in
// describe their solids as faces, which are turned into section co-ordinates (the section along +x, the viewer
// looking along +y, z up) and clipped at the line; the result goes into a new drawing window "KESİT - name", into a
// block of the copy buffer, or to a render scene seen from a camera.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "foundation/NearPointIndex.h"
#include "model/FaceList.h"
#include "model/ObjectSettings.h"
#include "render/SectionSegment.h"

class C3DScene;
class CBlock;
class CDrawObject;
class CDrawingWnd;
class CProgressDlg;
struct CSectionDef;

// What a run makes: a section drawing window, or a block of the copy buffer for the formwork-plan and
// foundation-plan sections.
inline constexpr int32_t SECTION_MODE_DRAWING = 0;
inline constexpr int32_t SECTION_MODE_FORMWORK = 1;
inline constexpr int32_t SECTION_MODE_FOUNDATION = 2;

class CSectionGenerator : public CFaceList {
 public:
  // Copies the section's profile and settings and works out the direction the section is looked at; the plan window
  // is the one that started the run.
  CSectionGenerator(const CSectionDef& section, CDrawingWnd* plan, int32_t mode);
  ~CSectionGenerator();
  CSectionGenerator(const CSectionGenerator&) = delete;
  CSectionGenerator& operator=(const CSectionGenerator&) = delete;

  // The whole section, into its window or block; nothing when no object gave a face or the run was stopped.
  void Run();
  // The clipped faces seen from the camera as a render from it sees the building: ray traced (render mode 0) or as
  // a wire frame (1), lit by the sun and the lights of the storeys taken, in a window titled as such a render's.
  // The render settings' eye and angles are lent to the camera for the picture and given back afterwards.
  void RunPerspective(CDrawObject* camera, int32_t renderMode);

  // The steps of a run, in order.
  void CollectFaces();
  void CollectWindowFaces(CDrawingWnd* window);
  void Transform();
  // True when the point (section co-ordinates) lies on or beyond the section line.
  bool IsUnderProfile(const Point2D& p) const;
  void ComputeFacePlane(CFacePolygon& face);
  void AddBendCuts(CFaceGroup& group);
  void RemoveFacesBeforeLine();
  void MarkEdgeOnFaces();
  // False when stopped with Escape.
  bool ClipFaces();

  // Mode 0: the segments of the faces' edges, hole edges, own and loose lines, then the grid; false when stopped.
  bool BuildEdges();
  void AddFaceEdges(CFacePolygon& face);
  void BuildLooseSegments();
  void ComputeGroupBoxes();
  // Every group's cut loops, and the concrete ones united where they touch.
  void BuildCutPolygons();
  // The merged loops' edges as cut lines in front of everything.
  void BuildCutLines();
  // Hidden lines; each false when stopped.
  bool SplitAtCrossings();
  bool RemoveHidden();
  bool HideInsideCutAreas();
  // A segment joins the list; a copy of an earlier one's edge takes its place, and a seam is not drawn.
  void InsertSegment(std::unique_ptr<CSectionSegment> segment);
  // The 100 × 100 empty cells of the bucket grid.
  void CreateGrid() {
    m_grid.assign(10000, {});
    for (auto& places : m_gridPlaces) places.assign(10000, {});
  }
  void AddToGrid(CSectionSegment& segment);
  // Columns from, to, rows from, to of the cells about the segment's ends.
  void GetCellRange(const CSectionSegment& segment, int32_t range[4]) const;
  bool SegmentTouchesCell(const CSectionSegment& segment, int32_t column, int32_t row) const;
  void SplitSegment(CSectionSegment& segment, const Point2D& at);
  bool IsSegmentVisible(const CSectionSegment& segment) const;
  // The hatch of a merged loop, by its class, into the output window or the block.
  void AddHatch(const CCutLoop& loop);

  // Asks whether to stop when Escape was pressed since the last poll; true (and the abort byte set) on Yes.
  bool PollEscape();
  // The next face number of the run.
  int32_t TakeFaceNumber() { return m_nextNumber++; }
  // Appends the face to the group and makes the group its owner.
  CFacePolygon* AddFaceToGroup(CFaceGroup& group, std::unique_ptr<CFacePolygon> face);
  std::vector<std::unique_ptr<CFaceGroup>>& Groups() { return m_groups; }
  std::vector<Segment3D>& LooseSegments() { return m_segments; }

  const std::vector<Point2D>& Profile() const { return m_profile; }
  const std::vector<Plane3D>& ProfilePlanes() const { return m_profilePlanes; }
  const CSectionSettings& Settings() const { return m_settings; }
  double DirectionAngle() const { return m_directionAngle; }
  const Point2D& Shift() const { return m_shift; }
  double LargestX() const { return m_largestX; }
  const double* Bounds() const { return m_bounds; }
  // The section segments; removed ones are null.
  const std::vector<std::unique_ptr<CSectionSegment>>& Segments() const { return m_sectionSegments; }
  const std::vector<CCutLoop>& Merged() const { return m_merged; }
  const std::vector<CSectionSegment*>& GridCell(int32_t column, int32_t row) const {
    return m_grid[static_cast<size_t>(column) * 100 + static_cast<size_t>(row)];
  }
  CDrawingWnd* OutputWindow() const { return m_outputWindow; }
  CBlock* OutputBlock() const { return m_block; }
  bool Aborted() const { return m_abort != 0; }

 private:
  void RunSteps();
  // The cell width and height of the grid over the drawing's bounds; an axis without extent takes 1.
  void GridCellSize(double& w, double& h) const;
  void RunPerspectiveSteps(CDrawObject* camera, int32_t renderMode);
  // The faces that are left, and their holes, from section co-ordinates back into the plans' frame.
  void ReturnToPlan();
  // The lights of the storeys the section takes.
  void AddLights(C3DScene& scene) const;
  void ComputeProfilePlanes();
  void WriteOutput();
  void WriteLine(const CSectionSegment& segment);
  // The segments from m_duplicatesIndexed on into the duplicate index.
  void IndexDuplicates();
  // The plan of the groups' boxes the hiding test asks: a grid over them whose cells list the groups whose boxes
  // reach into them, and the groups whose boxes are not finite.
  void BuildGroupGrid();
  int32_t HiddenGroupColumn(double x) const;
  int32_t HiddenGroupRow(double z) const;
  size_t HiddenGroupCell(double x, double z) const;

  std::vector<Point2D> m_profile;
  std::vector<Plane3D> m_profilePlanes;
  CSectionSettings m_settings;
  int32_t m_mode;
  CDrawingWnd* m_plan;
  CDrawingWnd* m_outputWindow = nullptr;
  CBlock* m_block = nullptr;
  // The section angle, turned half round when the section is looked at from its other side, in [0, 360).
  double m_directionAngle = 0;
  // The smallest x and y of all face vertices after the turn, and the largest x after the shift.
  Point2D m_shift = {1.7e200, 1.7e200};
  double m_largestX = 0;
  // Min x, min z, max x, max z of the drawing.
  double m_bounds[4] = {1.7e200, 1.7e200, -1.7e200, -1.7e200};
  std::vector<std::unique_ptr<CSectionSegment>> m_sectionSegments;
  std::vector<CCutLoop> m_merged;
  // 100 × 100 cells, column by column; they share the segments without owning them.
  std::vector<std::vector<CSectionSegment*>> m_grid;
  // Of each cell, the horizontal, the vertical and the oblique segments by their places in its list, with their boxes
  // (which splitting leaves as they were made): two parallel axis-parallel segments never cross, so that the crossing
  // search walks only the other orientations' places and compares boxes without reaching for the segments.
  struct GridPlace {
    uint32_t place;
    float box[4];
  };
  std::vector<std::vector<GridPlace>> m_gridPlaces[3];
  // The axis-parallel segments by their depth lines' ends (removed ones dropped when met), so that a new segment is
  // compared only with those that may share its edge.
  CNearPointIndex m_duplicateIndex{GEOM_EPS};
  size_t m_duplicatesIndexed = 0;
  // While hidden segments are removed: the groups by the cells of a grid over their boxes (column by column).
  std::vector<std::vector<uint32_t>> m_groupCells;
  std::vector<const CFaceGroup*> m_groupsOutsideGrid;
  double m_groupGridBox[4] = {0, 0, 0, 0};
  int32_t m_groupColumns = 1, m_groupRows = 1;
  CProgressDlg* m_progress = nullptr;
  BYTE m_abort = 0;
  // A face's outline in its projection while a pass tests points against it, kept from face to face.
  std::vector<Point2D> m_outlineBuffer;
};
