// The door or window that stands in a wall as the wall's child: its placement, plan symbol, label, wall cut, faces
// and stored form.
#pragma once

#include <cstdint>
#include <vector>

#include "model/DrawObject.h"

class C3DFace;
class CRudDefinition;
class CWall;
struct CFacePolygon;
struct Matrix4;

// Which line of the wall the offset is measured along.
inline constexpr int32_t DOOR_MEASURE_FACE = 0;
inline constexpr int32_t DOOR_MEASURE_AXIS = 1;
inline constexpr int32_t DOOR_MEASURE_OTHER_FACE = 2;
// How the offset places the opening: from the start to the near edge, from the end to the far edge, or from the
// middle to the opening's centre.
inline constexpr int32_t DOOR_ANCHOR_START = 0;
inline constexpr int32_t DOOR_ANCHOR_END = 1;
inline constexpr int32_t DOOR_ANCHOR_MIDDLE = 2;
// The side tag of the jamb records the opening adds to its wall's outline: no face selector of the wall reads it.
inline constexpr int32_t DOOR_JAMB_TAG = 18;
// The colour that makes Draw use the window's background, for erasing.
inline constexpr int32_t DOOR_ERASE_COLOR = 123456789;

// Kind 18. Its points 0 and 1 lie on the axis of its wall (parent 0); it is drawn from its own copy of a library
// definition, stretched to its width, height and THICKNESS.
class CDoorWindow : public CDrawObject {
 public:
  // A new door or window of the window with the settings' defaults and their library definition, named by the
  // window's door and window counter.
  explicit CDoorWindow(CDrawingWndModel* window);
  // The read constructor: the base record, then the own record with its embedded definition. A damaged record sets
  // the stream's read failure and leaves a consistent object.
  CDoorWindow(CBinaryFile& stream, CDrawingWndModel* window);
  ~CDoorWindow() override;

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  // The reader and maker of kind 18.
  static void Register(bool on);

  // Overridden virtual operations

  void Detach() override;
  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  bool SnapMidPoint(Point2D&, bool) override { return false; }
  bool SnapEndPoint(Point2D&, bool) override { return false; }
  bool SnapNearestPoint(Point2D&, bool) override { return false; }
  void Erase() override;
  void UpdateFromLinks() override;
  void Connect() override;
  void ConnectNodes() override;
  void ReconnectNodes() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void BuildSectionFaces(CFaceList* list) override;
  void BuildRenderFaces(C3DScene* scene) override;
  CDrawObject* SplitAt(CNode*, int32_t) override { return nullptr; }
  bool GetSegment(Segment2D& segment) const override { return GetTwoPointSegment(segment); }
  bool GetLineEquation(Line2D& line) const override { return GetTwoPointLineEquation(line); }
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;
  // HEIGHT and WIDTH of the opening; what the wall loads and the level marks read of it.
  double GetMeasureField(LPCSTR key) const override;

  // Placement

  // The wall (parent 0) when it is a wall; null otherwise.
  CWall* GetWall() const;
  // Multiplies the matrix by the carriage from the definition frame into the plan and returns the wall; null, with
  // the matrix untouched, without a wall.
  CWall* GetPlacementMatrix(Matrix4& matrix) const;
  // The measuring line of the measuring side, its ends projected on the wall's centre line.
  void GetReferenceLine(const CWall& wall, Point2D& a, Point2D& b) const;
  // Points 0 and 1 from the wall, the anchor, the offset and the width.
  void ComputePoints();
  // Takes the wall's face lines out across the opening and adds the jambs and the plaster returns.
  void CutWallOutline();
  // One plaster return at a corner of the opening, in the frame turned by the angle.
  void AddPlasterReturn(const Matrix4& matrix, CWall& wall, double cornerX, double cornerY, double angle,
                        double plaster, double sx, double sy);
  // Whether the wall's faces get the opening: not when an end anchor puts it wholly beyond the wall's end.
  bool CutsWall(const CWall& wall) const;
  void DrawLabel();

  // Faces

  // The opening's holes in the wall's two render faces (the first at +T/2, the second at -T/2) and its reveals.
  void AddOpeningToWallFaces(C3DFace* first, C3DFace* second, int32_t color, LPCSTR textureName, C3DScene* scene) const;
  // The same in the wall's two section faces.
  void AddOpeningToWallSection(CFacePolygon* first, CFacePolygon* second, CFaceList* list) const;
  // The section faces of a definition without 3D form: the opening closed at both wall faces and the cut face.
  void BuildPlainSectionFaces(CFaceList* list);
  // The face across the opening where the section plane crosses it.
  void AddSectionCutFace(CFaceList* list);

  // Own data, in the order of the settings' record

  CRudDefinition* m_definition = nullptr;  // owned
  BYTE m_noLabelTexts = 0;
  double m_width = 1.5;
  double m_height = 1.0;
  int32_t m_measuringSide = DOOR_MEASURE_FACE;
  double m_offset = 0.5;
  int32_t m_anchor = DOOR_ANCHOR_START;
  char* m_fileName = nullptr;  // malloc'ed; the library file the definition came from
  BYTE m_thicknessFollowsWall = 1;
  BYTE m_mirrorAcross = 0;
  BYTE m_mirrorAlong = 0;
  BYTE m_labelOn = 1;
  int32_t m_labelColor = 235;
  BYTE m_labelFlipped = 0;
  double m_leaderBackLength = 0.6;
  double m_leaderFrontLength = 0.7;
  double m_bubbleDiameter = 0.3;
  LOGFONT m_labelFont = {};
  double m_sizeTextDistance = 0.1;
  double m_sizeTextHeight = 0.15;
  double m_sizeTextOffset = 0.05;

 private:
  struct ReadTag {};
  CDoorWindow(CDrawingWndModel* window, ReadTag);
  bool ReadOwn(CBinaryFile& stream);
  void SetFileName(LPCSTR name);
  // An opening contour of the definition at its built size, at y = -T/2 and at y = +T/2, carried into the plan.
  struct OpeningCopy {
    std::vector<Point3D> minus;
    std::vector<Point3D> plus;
  };
  std::vector<OpeningCopy> GetOpeningCopies(const Matrix4& matrix, double halfDepth) const;
};
