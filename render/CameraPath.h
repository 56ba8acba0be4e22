// A camera path in a storey plan: the key positions the camera animation flies through, and the smooth path drawn
// through them.
#pragma once

#include <cstdint>
#include <vector>

#include "model/CameraView.h"
#include "model/DrawObject.h"

// The one node point is not used: moving, turning or mirroring the building leaves the key frames where they are.
class CCameraPath : public CDrawObject {
 public:
  // An empty path.
  explicit CCameraPath(CDrawingWndModel* window);
  // The read constructor: the base record, the path points, then the key frames. A cut record or an impossible count
  // sets the stream's read failure; the path then holds what was read whole.
  CCameraPath(CDrawingWndModel* window, CBinaryFile& stream);
  ~CCameraPath() override;

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  // The reader and the maker under kind 30.
  static void Register();
  static void Unregister();

  // Nothing in print mode; else the path points joined and a small circle at every key frame.
  void Draw() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  // Paths are never taken for one another: the base would compare only the unused node point.
  CDrawObject* FindDuplicate(CDrawingWndModel*) override { return nullptr; }
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  bool AddKeyframe(double x, double y, double z, double upwardLook, double direction, double lean) override;
  void SamplePath(int32_t& count, std::vector<Point3D>& points) const override;
  bool SetPathPoints(const std::vector<Point3D>& points) override;

  const std::vector<CameraKeyframe>& Keyframes() const { return m_keyframes; }
  const std::vector<Point3D>& PathPoints() const { return m_pathPoints; }

 private:
  std::vector<CameraKeyframe> m_keyframes;
  std::vector<Point3D> m_pathPoints;
};
