// A light source or a camera in a storey plan: point, directed and spot lights shine in the render scene; a camera
// gives a render window its view.
#pragma once

#include <cstdint>

#include "model/DrawObject.h"

struct CLightSettings;

inline constexpr int32_t LIGHT_SUBTYPE_POINT = 1;
inline constexpr int32_t LIGHT_SUBTYPE_DIRECTED = 2;
inline constexpr int32_t LIGHT_SUBTYPE_SPOT = 3;
inline constexpr int32_t LIGHT_SUBTYPE_CAMERA = 4;

// The object's place is its own position, not its node point: the one node point only follows the base's moves.
class CLight : public CDrawObject {
 public:
  // A new light or camera of the subtype with the defaults of its settings record, named "IŞIK" or "KAMERA".
  CLight(CDrawingWndModel* window, int32_t subtype);
  // The read constructor: the base record, then the light's own fields; no name and no defaults are taken. A cut
  // record sets the stream's read failure.
  CLight(CDrawingWndModel* window, CBinaryFile& stream);
  ~CLight() override;

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  // A point light.
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  // The reader and the maker under kind 29.
  static void Register();
  static void Unregister();
  // The light record for subtypes 1 to 3 (and any other), the camera record for subtype 4.
  static CLightSettings& SettingsOf(int32_t subtype);

  void Detach() override;
  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void Move(double dx, double dy, int32_t flag) override;
  // Turns the position about the centre and adds the angle to the plan angle, so that the light stays with the
  // building.
  void Rotate(double degrees, const Point2D& centre) override;
  // Another light or camera of the window of the same subtype at the same position (within the tolerance).
  CDrawObject* FindDuplicate(CDrawingWndModel* window) override;
  void Erase() override;
  void RebuildGeometry() override;
  void StoreDefaults() override;
  void LoadDefaults() override;
  void BuildRenderFaces(C3DScene* scene) override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;
  int32_t GetSubtype() const override { return m_subtype; }
  // Mirroring and scaling: the commands have moved the node point as they move every point; the position follows
  // the same transformation, and mirroring mirrors the plan angle about the mirror line's angle.
  void MirrorElementFrom(const CDrawObject& source, double mirrorAngle) override;
  void ScaleElementFrom(const CDrawObject& source, double factor) override;

  // Cameras: the position, the upward-look angle (tilt) and the lean angle (roll).
  bool ExchangeCameraView(Point3D& eye, double& roll, double& tilt) override;
  bool GetLightPosition(Point3D& position, double& tilt, double& roll) const override;
  bool SetLightPosition(const Point3D& position, double tilt, double roll) override;
  CCameraView* GetRenderWindow() const override { return m_renderWindow; }
  bool SetRenderWindow(CCameraView* window) override;

  int32_t m_subtype = LIGHT_SUBTYPE_POINT;
  double m_upwardLookAngle = 0;  // degrees above the horizontal
  Point3D m_position = {0, 0, 0};  // z above the storey's base
  int32_t m_number = 0;
  double m_leanAngle = 0;
  // The render window that shows this camera's view; not stored, not owned.
  CCameraView* m_renderWindow = nullptr;
  int32_t m_lightColor = 7;
  double m_intensity = 1;
  double m_attenuation = 1;
  double m_coneOpening = 3;  // degrees
  int32_t m_drawingColor = 4;
  BYTE m_activeByDay = 0;
  int32_t m_textColor = 5;

 private:
  // The window forgets this camera, and this camera the window.
  void CutRenderWindow();
  void DrawSymbol();
};
