// The door and window library's 3D picture: the definition's 3D faces shaded in OpenGL, with its 3D lines, seen from
// in front, a little from the side and above, fitted to the picture.
#pragma once

#include "foundation/GeometryRecords.h"
#include "platform/framework.h"

class CRudDefinition;

// The library page subclasses its owner-drawn item 10580 with the preview and gives it the sheet's definition; each
// paint builds the definition at its design size and draws it.
class CRudGLPreview : public CButton {
 public:
  CRudGLPreview() = default;
  ~CRudGLPreview() override;
  CRudGLPreview(const CRudGLPreview&) = delete;
  CRudGLPreview& operator=(const CRudGLPreview&) = delete;

  void SetDefinition(CRudDefinition* definition);
  CRudDefinition* GetDefinition() const { return m_definition; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  // Draws the picture now.
  void Redraw();

 protected:
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  bool MakeContext();
  bool MakeCurrent();
  void ReleaseContext();
  void Draw();
  // The smallest box round the definition's 3D faces and lines: low corner, high corner; false when it has none.
  bool SceneBox(Point3D& low, Point3D& high) const;
  void SetupCamera(const Point3D& low, const Point3D& high);
  void DrawFaces(bool transparent);
  void DrawLines();

  CRudDefinition* m_definition = nullptr;  // the sheet's
  HDC m_dc = nullptr;
  HGLRC m_context = nullptr;
  bool m_formatRefused = false;
};
