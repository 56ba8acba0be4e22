// The column: a vertical member standing at one node of a storey plan, with a rectangular, polygon or circular section.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"
#include "model/AnalysisRecords.h"
#include "model/DrawObject.h"
#include "model/MemberRecords.h"

class CBinaryFile;
class CGpdFile;

// COLUMNTYPE: circular columns are polygons with the CIRCLECOLUMN option.
inline constexpr int32_t COLUMN_TYPE_RECTANGLE = 0;
inline constexpr int32_t COLUMN_TYPE_POLYGON = 1;
inline constexpr int32_t COLUMN_TEXTURE_SIZE = 64;

class CColumn : public CDrawObject {
 public:
  // A new column with the current column settings, named after the window's column counter (which it leaves as it
  // is), one node point, sizes 1 m and offsets 1 m until the creator sets its section.
  explicit CColumn(CDrawingWndModel* window);
  // The load constructor: the base record and the column's fields. A damaged record leaves the stream's read failure
  // set and the column consistent (its section as far as it was read, the rest as a new column has it).
  CColumn(CDrawingWndModel* window, CBinaryFile& stream);
  ~CColumn() override;

  // The readers and the maker the column registers for its kind.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  // Registers the three for kind 4 (the structure layer does it at start-up).
  static void Register();
  static void Unregister();

  // The base keys and the column's keys of the stream's current block; a missing key reads as 0.
  bool ReadKeys(const CGpdFile& stream);
  // Replaces the section by the polygon of "KOLON\<name>.POL" in the program folder. False for a missing file
  // (silently), a foreign header (message 22940), a vertex count the file cannot hold (message 22940, the column as
  // it was) and fewer than three vertices (the points already replaced: the creator discards the column).
  bool LoadPolygonFile(LPCSTR name);
  // The plaster outline (the outline grown by PLASTERTHICK) and its edge list.
  void BuildEdgeList();
  // The name text above the upper left corner, the size text above the upper right one.
  void PlaceLabels();
  // The storey height + UPPERELEV − ELEVATION.
  double GetHeight() const override;
  // The member result table by component row (0 to 11) and load case (0 to 13); the callers keep to the bounds.
  double GetResultValue(int32_t row, int32_t loadCase) const { return m_results.Get(row, loadCase); }
  void SetResultValue(int32_t row, int32_t loadCase, double value) { m_results.Set(row, loadCase, value); }
  // A rectangular column whose one side is at least the panels' least dimension ratio times the other is designed
  // and drawn as a panel.
  bool ActsAsPanel() const;
  // The least longitudinal steel (cm2): the settings' ratio of the section, at least 8 cm2. The design defines it.
  double GetMinSteel() const;
  // The provided corner and side bars fall short of the least steel; never for a column acting as a wall. The design
  // defines it.
  bool IsUnderReinforced() const;
  // The direction (degrees, [0, 360)) of the section's strong principal axis, which the frame model turns the
  // column's member to: of a rectangle from its sides and rotation, of a polygon searched by whole degrees. A section
  // without a strong axis keeps the column's rotation. Built with the frame model, whose section values they share.
  double GetRectPrincipalAngle() const;
  double GetPolygonPrincipalAngle() const;
  // The section's principal angle by its shape's rule (circles are polygons); 0 for any other shape.
  double GetPrincipalAngle() const;
  // The strong-column rule's verdicts at the column's joints, from its status bits: weak at the top joint (where it
  // is the lower column), weak at the bottom joint (where it is the upper one), and neither.
  bool IsWeakAtTop() const;
  bool IsWeakAtBottom() const;
  // The storey's alpha ratio applies to the column: it is weak at none of its joints in either direction.
  bool TakesStoreyAlpha() const;
  bool MeetsStrongColumnRule() const;
  // The column carries its share of the storey shear as a strong column: it meets the rule, or its axial force stays
  // within a tenth of fck Ac. The design defines it.
  bool CountsAsStrong() const;
  // The names of the axes through the column's node along its local x and its local y; empty when there is none.
  void GetAxisNames(std::string& axis1, std::string& axis2) const;
  // The section size text, "%d/%d" of the sizes in centimetres.
  std::string FormatSizeText() const;
  // A new XLENGTH (YLENGTH) grown towards the sides the COL_*_ENABLED options free: DELTAX (DELTAY) follows when the
  // face it is measured from moves. Nothing for a size of zero or less, or with neither side free.
  void ResizeX(double size);
  void ResizeY(double size);
  // The polygon section becomes points on a circle of the radius about the origin, one per outline point.
  void MakeCircleSection(double radius);

  // The drawing object's operations
  void Detach() override;
  void SelectDependents() override;
  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void FollowNodes() override { UpdatePoints(); }
  void Move(double dx, double dy, int32_t flag) override;
  CDrawObject* FindDuplicate(CDrawingWndModel* window) override;
  void Rotate(double degrees, const Point2D& centre) override;
  void Erase() override;
  void RebuildGeometry() override;
  void Connect() override;
  void ConnectNodes() override;
  void ConnectPointNodes() override;
  void ReconnectNodes() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void UpdatePoints() override;
  void BuildSectionFaces(CFaceList* list) override;
  void BuildRenderFaces(C3DScene* scene) override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;
  CLinkedList* GetSecondOutline() const override { return m_plasterEdges.get(); }
  std::vector<Point2D> GetPlasterPolygon() const override;
  Point2D GetOrigin() const override { return m_origin; }
  double GetMeasureField(LPCSTR key) const override;
  bool SetMeasureField(LPCSTR key, double value) override;

  // Fields, in the order of the column's record

  double m_deltaX = 1.0;  // from the section's local −x face to the node, along local x (m)
  double m_deltaY = 1.0;  // from the node to the local +y face, along local y (m)
  double m_xLength = 1.0;
  double m_yLength = 1.0;
  Point2D m_origin = {0, 0};  // the node's position
  Point2D m_anchor = {0, 0};  // where Connect looks for the node
  int32_t m_columnType = COLUMN_TYPE_RECTANGLE;
  // The section's vertices relative to the origin before rotation, one per node point; polygons only.
  std::vector<Point2D> m_polygon;
  double m_upperElevation = 0;
  double m_plasterThickness = 0;
  std::unique_ptr<CLinkedList> m_plasterEdges;  // owned TaggedSegment records
  int32_t m_plasterColor = 230;
  std::vector<Point2D> m_plasterOutline;
  CColumnDesignRecord m_design;
  CColumnRebarRecord m_rebars;
  double m_nameHeight = 0.125;
  CMemberResultTable<12> m_results;
  LOGFONT m_nameFont = {};
  int32_t m_nameColor = 235;
  LOGFONT m_sizeFont = {};
  double m_sizeHeight = 0.125;
  int32_t m_sizeColor = 235;
  double m_nameOffsetX = 0.4;
  double m_nameOffsetY = 0.05;
  double m_sizeOffsetX = 0.05;
  double m_sizeOffsetY = 0.05;
  int32_t m_outlineColor = 176;
  int32_t m_hatchBitmap = 25047;
  int32_t m_hatchForeColor = 2;
  int32_t m_hatchBackColor = 7;
  char m_texture[COLUMN_TEXTURE_SIZE] = "zz.bmp";
  Point2D m_namePosition = {0, 0};
  Point2D m_sizePosition = {0, 0};

 private:
  void ReadRecord(CBinaryFile& stream);
  // Whether the sides lie within what the column's dialog allows; a stream gets the words that refuse them.
  template <typename Stream>
  bool HoldsSides(Stream& stream) const;
  void FreeEdges();
  // Makes the node at the point the column's one node and lists the column with it.
  void AttachAt(double x, double y);
  void DetachFromNode();
};
