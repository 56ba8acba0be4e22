// The main frame's 3D commands, whose work lies in the render layer above the shell: rendering the active drawing
// window's project, the section views and opening a BMP file in a result window.
#pragma once

#include "platform/win32.h"

class CDrawingWnd;
class CMainFrame;

// The render layer installs its implementation with the program's other services (render/RenderLayerServices.h)
// and removes it at shut-down. Until a command is provided the frame shows it disabled and sending it does nothing;
// the defaults provide none.
class CFrameRenderServices {
 public:
  virtual ~CFrameRenderServices() = default;

  // Whether the command's work exists: 11390 render, 11400 perspective, 11670 OpenGL render, 11570 and 11580 the
  // section views, 11450 "BMP Yükle".
  virtual bool Provides(UINT command);
  // 11390, 11400, 11670, 11570 and 11580 for the frame's open project.
  virtual void Render(CMainFrame* frame, UINT command);
  // 11450: asks for a BMP file and shows it in a new result window.
  virtual void LoadBitmapWindow(CMainFrame* frame);
  // The symbols of the open project's sections, in list order, into the window's current device; storey plans
  // only. The default draws none.
  virtual void DrawSections(CDrawingWnd* window);
};

// The installed services, or the defaults.
CFrameRenderServices& FrameRenderServices();
// Installs the services (not owned); null puts the defaults back.
void SetFrameRenderServices(CFrameRenderServices* services);
