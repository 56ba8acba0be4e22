// The stair editor's 3D picture: the definition's faces in OpenGL with their shadow over a ground grid, orbited,
// panned and zoomed with the mouse, with balusters dragged along their railing lines and stringers hidden by a click.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "platform/framework.h"

class CStairDefinition;

// What the left button does next in the preview.
inline constexpr int32_t STAIR_PREVIEW_VIEW = 0;
inline constexpr int32_t STAIR_PREVIEW_PICK_BALUSTER = 1;
inline constexpr int32_t STAIR_PREVIEW_DRAG_BALUSTER = 2;
inline constexpr int32_t STAIR_PREVIEW_PICK_STRINGER = 3;

// The name of the display list while none is compiled.
inline constexpr uint32_t STAIR_PREVIEW_NO_LIST = 1234567;

// The sheet subclasses its owner-drawn item 10180 with the preview, gives it the definition, and after every change
// of the definition drops the display list and redraws. The camera comes from the application when the preview is
// made and goes back to it when the preview is destroyed, so the next sheet shows the stair from the same place.
class CStairGLPreview : public CButton {
 public:
  CStairGLPreview();
  ~CStairGLPreview() override;
  CStairGLPreview(const CStairGLPreview&) = delete;
  CStairGLPreview& operator=(const CStairGLPreview&) = delete;

  // The right button's release is taken before dispatch, wherever the mouse is, so a zoom always ends.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  void SetDefinition(CStairDefinition* definition) { m_definition = definition; }
  CStairDefinition* GetDefinition() const { return m_definition; }
  // Draws the picture now.
  void Redraw();
  // Deletes the compiled scene, so the next draw compiles the definition's faces again.
  void InvalidateList();
  // The next left click picks a baluster to drag (button 1036), or a stringer to hide (button 1037).
  void BeginRailingMove();
  void BeginStringerHide();

  int32_t GetMode() const { return m_mode; }
  // Distance (m), azimuth and polar angle from the vertical (degrees).
  double GetDistance() const { return m_distance; }
  double GetAzimuth() const { return m_azimuth; }
  double GetPolar() const { return m_polar; }
  const Point3D& GetTarget() const { return m_target; }
  const Point3D& GetPan() const { return m_pan; }

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  bool SetupPixelFormat();
  bool MakeContext();
  bool MakeCurrent();
  void Draw();
  void SetupCamera();
  void DrawScene();
  void DrawOverlay();
  void ComputeSceneBox();
  void EndZoom();
  void PickBaluster(CPoint point);
  void PickStringer(CPoint point);
  void DragBaluster(CPoint point);

  CStairDefinition* m_definition = nullptr;
  int32_t m_mode = STAIR_PREVIEW_VIEW;
  BYTE m_orbiting = 0;
  BYTE m_zooming = 0;
  int32_t m_lastX = 0;
  int32_t m_lastY = 0;
  int32_t m_lastZoomY = 0;
  double m_distance = 10.0;
  double m_azimuth = -90.0;
  double m_polar = 70.0;
  HGLRC m_context = nullptr;
  HDC m_dc = nullptr;
  HCURSOR m_normalCursor = nullptr;
  HCURSOR m_pickCursor = nullptr;
  HCURSOR m_dragCursor = nullptr;
  uint32_t m_list = STAIR_PREVIEW_NO_LIST;
  Point3D m_pan{0.0, 0.0, 0.0};
  Point3D m_target{0.0, 0.0, 0.0};
  double m_box[6] = {-1.0, -1.0, -1.0, 1.0, 1.0, 1.0};
  int32_t m_dragY = 0;
  double* m_draggedShift = nullptr;
  // The window refused the pixel format: it stays undrawn, and says so once.
  bool m_formatRefused = false;
};
