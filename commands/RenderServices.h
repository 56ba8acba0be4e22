// What the camera, light and section commands need from the 3D view above them, behind one interface installed at
// start-up (and by tests).
#pragma once

#include <cstdint>

#include "platform/win32.h"

class CCameraView;
class CDrawObject;
class CDrawingWnd;
class CWnd;
struct CSectionDef;

// The 3D view installs its implementation with the program's other services and removes it at shut-down. Until one
// is installed there are no cameras and no render windows: the defaults answer null.
class CRenderServices {
 public:
  virtual ~CRenderServices() = default;

  // A new camera (a light of subtype 4) for the window, not added to it and owned by the caller.
  virtual CDrawObject* CreateCamera(CDrawingWnd* window);
  // Builds a render scene of the window titled so, from the render settings as they stand, raytraces it into a new
  // render window that follows the camera (the camera knows it as its render window), and deletes the scene.
  // Answers the window.
  virtual CCameraView* RaytraceForCamera(CDrawingWnd* window, CDrawObject* camera, LPCSTR title);
  // The section's bare line in the window (storey plans only) with the device's current pen and draw mode, as the
  // section command shows it while it is drawn. The default draws nothing.
  virtual void DrawSectionProfile(CDrawingWnd* window, const CSectionDef& section);
  // The section sheet "Kesit" run modally over the parent on the default section settings of g_objectSettings,
  // which its OK changes. Answers IDOK or IDCANCEL; the default runs nothing and answers IDCANCEL.
  virtual INT_PTR RunSectionSheet(CWnd* parent);
  // The section of the window's storey made at once in the generator's mode 1 (formwork plan) or 2 (foundation
  // plan) from the section's own settings, as one block appended to the object clipboard. The default makes nothing.
  virtual void GenerateSectionBlock(CDrawingWnd* window, const CSectionDef& section, int32_t mode);
  // A new light or camera of the subtype (1 point, 2 directed, 3 spot light, 4 camera) for the window, with the
  // defaults of its settings record, not added to it and owned by the caller.
  virtual CDrawObject* CreateLight(CDrawingWnd* window, int32_t subtype);
  // The settings dialog of new lights (subtypes 1 to 3) or of new cameras (4), run modally over the window; the
  // dialog's answer, or 0 when there is none.
  virtual INT_PTR RunLightSettings(CDrawingWnd* window, int32_t subtype);
};

// The installed services, or the defaults.
CRenderServices& RenderServices();
// Installs the 3D view's services (not owned); null puts the defaults back.
void SetRenderServices(CRenderServices* services);
