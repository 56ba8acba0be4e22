// The result window of every rendering and of opened BMP files: an MDI child that keeps its picture in a bitmap,
// saves it as a 24-bit BMP file and asks before it closes.
#pragma once

#include <cstdint>
#include <memory>

#include "model/CameraView.h"
#include "model/ObjectSettings.h"
#include "platform/framework.h"
#include "platform/win32.h"
#include "shell/ChildFrame.h"

class C3DScene;
class CDrawObject;
class CDrawingWnd;

// The modes of a result window: only the perspective and OpenGL windows can be rendered again.
inline constexpr int32_t RENDER_MODE_RAYTRACE = 0;
inline constexpr int32_t RENDER_MODE_PERSPECTIVE = 1;
inline constexpr int32_t RENDER_MODE_OPENGL = 2;

class CRenderFrame : public CChildFrame, public CCameraView {
  DECLARE_DYNAMIC(CRenderFrame)

 public:
  // A window for the scene's picture, of the scene's image size; it joins the main frame's render windows. The scene
  // stays its caller's (a window that keeps a scene is handed it through m_scene).
  explicit CRenderFrame(const C3DScene& scene);
  // A window showing the BMP file, of its size; 10 by 10 without a bitmap when it cannot be read.
  explicit CRenderFrame(LPCSTR bmpPath);
  ~CRenderFrame() override;

  // The MDI child of the bitmap's client size, titled so: fixed windows (the ray tracer's) have no maximise box.
  BOOL CreateWindowFrame(LPCSTR title, bool fixed);
  // Copies the bitmap to the context at (0, 0) with the bitmap size.
  void DrawBitmap(HDC dc) const;
  // Replaces the picture (the window owns the new bitmap) and repaints.
  void SetBitmap(CBitmap* bitmap, int32_t width, int32_t height);
  // Asks for a file name and saves the picture there; false when the person cancelled or the file could not be
  // written (the message has then been shown).
  bool SaveBitmapAs();

  // Renders the picture again from the current model, with the window's own settings at its client size, seen from
  // the camera it follows (the perspective and OpenGL windows only; nothing while minimised). With free the scene is
  // deleted afterwards, else kept for the next call, which then only moves the view.
  void RenderScene(bool free) override;
  bool FollowsCamera() const override { return m_camera != nullptr; }
  // Closes the window without the save question; the camera it followed forgets it.
  void Close() override;

  CBitmap* m_bitmap = nullptr;
  // A scene the window keeps for its next rendering, owned; null for none.
  C3DScene* m_scene = nullptr;
  int32_t m_bitmapWidth = 10;
  int32_t m_bitmapHeight = 10;
  CDrawObject* m_camera = nullptr;
  BYTE m_askToSave = 1;
  // Whoever keeps a link to this window (the animation dialog its result window): cleared when the window goes.
  CRenderFrame** m_link = nullptr;
  // The drawing window that receives the keys typed into this one, or null.
  CDrawingWnd* m_keyTarget = nullptr;
  COLORREF m_background = 0;
  int32_t m_mode = RENDER_MODE_RAYTRACE;
  BYTE m_fromFile = 0;
  // The render settings as they were when the window was made; rendering again uses these.
  CRenderSettings m_settings;

 protected:
  afx_msg void OnPaint();
  // A new size renders the picture again at that size.
  afx_msg void OnSize(UINT type, int cx, int cy);
  // The window's own view settings: the background colour of a perspective, the display settings of an OpenGL
  // window.
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnClose();
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSaveBitmap();
  afx_msg void OnUpdateSaveBitmap(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  // What closing leaves behind: the camera's link, the bitmap, the frame's list entry, a kept scene.
  void Release();
  void PassKey(UINT message, UINT nChar, UINT nRepCnt, UINT nFlags);

  HBRUSH m_backgroundBrush = nullptr;
};

// Writes the window's bitmap to the path as a 24-bit BMP file, bottom row first, through a temporary file in the same
// folder that replaces the path only when it was written whole. On failure nothing is left at the path (an older
// file there stays as it was) and false is returned; nothing is shown.
bool SaveWindowBitmap(CRenderFrame* window, LPCSTR path);
// The window follows the camera from now on (the camera's earlier window stops following it), and the camera knows
// its window.
void FollowCamera(CRenderFrame* window, CDrawObject* camera);
// The scene's result window, made when it has none: of the scene's image size and mode, titled with the scene's
// title, fixed and limited to its image for a ray trace.
CRenderFrame* EnsureResultWindow(C3DScene& scene);
// "BMP Yükle": asks for a BMP file and opens it in a resizable result window titled with its path; null when the
// person cancelled.
CRenderFrame* OpenBitmapWindow(CWnd* owner);
