// A roof plane: one planar roof slab over a closed plan polygon, level with its elevation along a reference line
// and rising perpendicular to it at a slope in percent.
#pragma once

#include <cstdint>
#include <vector>

#include "architecture/Roof.h"
#include "model/DrawObject.h"

// The slope a roof plane block without SLOPE reads: the settings' default.
inline constexpr double ROOF_PLANE_DEFAULT_SLOPE = 33.0;

// Kind 32. Node points: the polygon's corners, then the two ends of the reference line.
class CRoofPlane : public CDrawObject {
 public:
  // A plane of the window with one point and the roof plane settings.
  explicit CRoofPlane(CDrawingWndModel* window);
  // The read constructor: the base record, then the texture, the show flag and the slope.
  CRoofPlane(CBinaryFile& stream, CDrawingWndModel* window);

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  static void Register(bool on);

  // The number of polygon corners: the points before the reference line's two.
  int32_t GetCornerCount() const { return m_pointCount > 2 ? m_pointCount - 2 : 0; }
  // The height of every corner above the elevation; false, and no heights, when every corner lies on the
  // reference line.
  bool ComputeHeights(std::vector<double>& heights) const;
  // The reference line becomes the last two node points.
  void TakeReferenceLine();

  // Overridden virtual operations

  void Detach() override;
  void Draw() override;
  // The closed polygon and, when shown, the reference line.
  void DrawPreview() override;
  // At the four corners of the extents.
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void FollowNodes() override;
  void Connect() override { UpdatePoints(); }
  void ConnectNodes() override { UpdatePoints(); }
  void ConnectPointNodes() override;
  void ReconnectNodes() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  // Finds or makes the nodes at its points and stands on them.
  void UpdatePoints() override { ConnectPointNodes(); }
  void BuildSectionFaces(CFaceList* list) override;
  void BuildRenderFaces(C3DScene* scene) override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  // Data

  char m_texture[ROOF_TEXTURE_SIZE] = "cati1.bmp";  // "Çatı Yüzeyi Dokusu"
  Point2D m_reference[2] = {{0, 0}, {0, 0}};
  double m_slope = ROOF_PLANE_DEFAULT_SLOPE;  // SLOPE: rise per run in percent
  BYTE m_showReference = 1;                   // "Referans çizgisini göster"

 private:
  // The corners at their heights, raised by `raise`.
  std::vector<Point3D> Polygon(const std::vector<double>& heights, double raise) const;
};
