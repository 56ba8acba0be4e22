// The wall of a storey plan and the architectural slab edge: a band between two nodes, mitred at its joints, with
// plaster lines, a hatch cut by its doors and windows, section and render faces, and its stored forms.
#pragma once

#include <cstdint>
#include <vector>

#include "model/DrawObject.h"

struct TaggedSegment;

// Edge codes of the outline and plaster records: the two caps and the two faces; plaster round a free end.
inline constexpr int32_t WALL_EDGE_START = 0;
inline constexpr int32_t WALL_EDGE_RIGHT = 1;
inline constexpr int32_t WALL_EDGE_END = 2;
inline constexpr int32_t WALL_EDGE_LEFT = 3;
inline constexpr int32_t WALL_EDGE_FREE_END = -1;

// The pattern that stands for no hatch.
inline constexpr int32_t WALL_NO_HATCH = 25000;
inline constexpr int32_t WALL_TEXTURE_NAME_SIZE = 64;

class CWall : public CDrawObject {
 public:
  // A new wall (kind 2) or architectural slab edge (kind 43) with the wall settings' defaults.
  CWall(CDrawingWndModel* window, int32_t kind);
  // The read constructor: the base record, then the wall record; nothing from the settings. A damaged record sets
  // the stream's read failure and leaves a consistent wall.
  CWall(CBinaryFile& stream, CDrawingWndModel* window, int32_t kind);
  ~CWall() override;

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  // The hatch and texture, which the block does not carry, stay the settings'.
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  // The readers and makers of kinds 2 and 43.
  static void Register(bool on);

  // Overridden virtual operations

  void Detach() override;
  void SelectDependents() override;
  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  CDrawObject* AddToWindow(CDrawingWndModel* window, int32_t flag) override;
  // The outline with the openings cut into it, the plaster lines and the hatch travel with the wall, so that it
  // draws whole before the next regeneration.
  void Move(double dx, double dy, int32_t flag) override;
  void Rotate(double degrees, const Point2D& centre) override;
  void FollowNodes() override;
  bool SnapEndPoint(Point2D& point, bool recordNode) override;
  bool SnapNearestPoint(Point2D& point, bool recordNode) override;
  void Erase() override;
  void RebuildGeometry() override;
  void UpdateFromLinks() override {}
  void FinishGeometry() override;
  void Connect() override;
  void ConnectNodes() override;
  void ConnectPointNodes() override {}
  void ReconnectNodes() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void UpdatePoints() override;
  void BuildSectionFaces(CFaceList* list) override;
  void BuildRenderFaces(C3DScene* scene) override;
  // The palette colour of the wall's faces in a render: the plaster's when it is plastered and has a thickness.
  int32_t RenderColor() const;
  CDrawObject* SplitAt(CNode* node, int32_t flag) override;
  bool GetSegment(Segment2D& segment) const override;
  bool GetLineEquation(Line2D& line) const override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;
  // The node's joints: pass 0 the outline, pass 1 the plaster lines.
  void JoinFaceAtNode(CDrawObject* other, int32_t side, int32_t otherSide, CNode* node, int32_t pass) override;
  CLinkedList* GetSecondOutline() const override { return m_plasterOutline; }
  std::vector<Point2D> GetPlasterSidePolygon(int32_t side) const override { return GetPlasterBand(side); }
  // The four corners of the trimmed band: left start, right start, right end, left end.
  std::vector<Point2D> GetOutlinePoints() const override;
  // The left side (GetSideLine 0 to 3) and the right side (1 to 4).
  bool GetSideFaces(Segment2D& left, Segment2D& right) const override;
  double GetMeasureField(LPCSTR key) const override;

  // Own operations

  // Turns the wall to run left to right or upwards and sets PLANANGLE.
  void NormalizeDirection();
  // The node under end i (the end less its offset), found or made, as node identifier i; not attached.
  void AttachNode(int32_t end);
  // 0 left face start, 1 right face start, 2 point 0, 3 left face end, 4 right face end, 5 point 1.
  Point2D GetSideLine(int32_t selector) const;
  bool GetBandCorner(int32_t code, Point2D& point) const override;
  // The wall's half of a joint with another wall at the node; `plaster` works on the plaster lines.
  void JoinAtNode(CWall* other, int32_t side, int32_t otherSide, CNode* node, bool plaster);
  // The band of the plaster thickness outside the right face (side 1) or the left face (any other side).
  std::vector<Point2D> GetPlasterBand(int32_t side) const;
  double GetMeanLength() const;
  double GetMeanHeight() const;
  // The line of side 0 (start), 1 (right face), 2 (end) or 3 (left face) of the band, widened by the plaster for
  // the plaster pass.
  Line2D GetJoinLine(int32_t side, bool plaster) const;
  void BuildOutline();
  void BuildPlasterOutline();
  // The twelve GPD keys after the base keys.
  bool ReadKeys(const CGpdFile& stream);

  CLinkedList* GetPlasterOutline() const { return m_plasterOutline; }
  // The hatch areas, six points each.
  const std::vector<std::vector<Point2D>>& GetHatchPolygons() const { return m_hatchPolygons; }

  // Own data, in the record's order

  int32_t m_plasterColor = 230;
  int32_t m_hatchPattern = WALL_NO_HATCH;
  int32_t m_hatchColor = 3;
  int32_t m_hatchBackColor = 7;
  double m_weight = 0;  // kg/m3
  double m_plasterThickness = 0;
  double m_height = 0;
  Segment2D m_leftFace = {};  // start corner to end corner, as last trimmed
  Segment2D m_rightFace = {};
  char m_textureName[WALL_TEXTURE_NAME_SIZE] = {};
  // LEFTELEV1, LEFTELEV2, RIGHTELEV1, RIGHTELEV2: the bottom and top offsets at the start and at the end.
  double m_leftElevation1 = 0;
  double m_leftElevation2 = 0;
  double m_rightElevation1 = 0;
  double m_rightElevation2 = 0;

 private:
  void CopyWallTo(CWall* target) const;
  bool ReadWall(CBinaryFile& stream);
  void WriteWall(CBinaryFile& stream) const;
  void Corners(Point2D corners[4]) const;
  bool IsEndFree(int32_t end) const;
  bool IsEndOnNode(int32_t end) const;
  void DrawHatch();
  void DrawPlaster();
  void FreeDerived();
  // The heights of the start and end, bottom and top, over the base.
  bool HasExtraElevations() const;

  CLinkedList* m_plasterOutline;  // owned TaggedSegment records
  std::vector<std::vector<Point2D>> m_hatchPolygons;
};
