// The stair of a plan: one insertion point and its own complete copy of a stair definition, stored with it in the
// project file.
#pragma once

#include <cstdint>
#include <memory>

#include "architecture/StairDefinition.h"
#include "model/DrawObject.h"

// The colour that draws a stair in the window's background: its erase pass.
inline constexpr int32_t STAIR_ERASE_COLOUR = 123456789;

// Kind 40. The definition's plane is shifted, turned by its plan angle and carried to the insertion point (node
// point 0).
class CStair : public CDrawObject {
 public:
  // A stair of the window with an empty definition, as Reset makes it from the settings.
  explicit CStair(CDrawingWndModel* window);
  // The read constructor: the base record, then the definition. A damaged definition fails the stream's read and
  // leaves the stair with an empty one.
  CStair(CBinaryFile& stream, CDrawingWndModel* window);
  ~CStair() override;

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  // The reader of kind 40; no command makes a new stair, so there is no maker.
  static void Register(bool on);

  // Overridden virtual operations

  // A new stair with the base record, a deep copy of the definition and its plan rebuilt.
  CDrawObject* Clone() const override;
  bool SnapMidPoint(Point2D&, bool) override { return false; }
  bool SnapEndPoint(Point2D&, bool) override { return false; }
  bool SnapNearestPoint(Point2D&, bool) override { return false; }
  // The insertion point turns about the centre and the definition's plan angle turns with it.
  void Rotate(double degrees, const Point2D& centre) override;
  void RebuildGeometry() override;
  CDrawObject* SplitAt(CNode*, int32_t) override { return nullptr; }
  bool GetSegment(Segment2D&) const override { return false; }
  bool GetLineEquation(Line2D&) const override { return false; }
  // The plan output at the insertion point: lines and arcs with their line types, circles, the texts when the
  // window shows texts, and the node markers the application asks for.
  void Draw() override;
  // Lines, arcs and circles only, plain, in the pen as it is; nothing while the no-preview bit is set.
  void DrawPreview() override;
  // Grip markers at the four corners of the extents.
  void DrawGrips() override;
  void Erase() override;
  // The faces rebuilt and moved to the insertion point, in a new group raised by the stair's elevation; a render of
  // selected objects takes the stair only when it is selected.
  void BuildRenderFaces(C3DScene* scene) override;
  // The same as section faces, a new group of class 10 at every separator.
  void BuildSectionFaces(CFaceList* list) override;
  // The definition's faces as they are, moved to the insertion point: every face but the separators as a render
  // face in the current group; as section faces, the edge drawn to vertex j being the record's edge from vertex
  // j - 1, and a new group at every separator.
  void TransferRenderFaces(C3DScene* scene) const;
  void TransferSectionFaces(CFaceList* list) const;
  // The binary stream only: a stair has no block in the GPD model.
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  // A point of the definition plane in the plan: shifted, turned by the plan angle and moved to the insertion point.
  Point2D DefinitionToPlan(double x, double y) const;

  CStairDefinition& GetDefinition() const { return *m_definition; }
  // Takes over the definition (a stair always has one).
  void SetDefinition(std::unique_ptr<CStairDefinition> definition);

  // The application's switches for markers on the stairs' primary and secondary nodes; both off at start-up.
  static BYTE s_showPrimaryNodes;
  static BYTE s_showSecondaryNodes;

 private:
  void DrawNodeMarkers();
  std::unique_ptr<CStairDefinition> m_definition;
};
