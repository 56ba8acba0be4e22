// The sketch mode of a drawing window as the window knows it: the mode object that the structural elements make,
// and what they say of the commands while the mode is on.
#pragma once

#include "platform/win32.h"

class CDrawingWnd;

// The window holds one while the mode is on.
class CWindowSketchMode {
 public:
  virtual ~CWindowSketchMode() = default;

  // Locks and greys every layer but the sketch layer; with zoom the view goes to the drawing's extents. The window
  // has ended its commands.
  virtual void Enter(bool zoom) = 0;
  // Gives the layers back their locks, takes their grey away and hides the sketch layer; with restoreView the zooms
  // made during the mode are undone. The window has ended its commands and deletes the object afterwards.
  virtual void Leave(bool restoreView) = 0;
};

// The structural elements install their implementation with the program's other services and remove it at
// shut-down. Until one is installed no window enters the mode.
class CSketchServices {
 public:
  virtual ~CSketchServices() = default;

  // A new sketch mode of the window, owned by the caller; null keeps the window out of the mode.
  virtual CWindowSketchMode* CreateSketchMode(CDrawingWnd* window);
  // Whether the command stays available while the mode is on; the defaults allow every command.
  virtual bool IsSketchCommand(UINT command);
};

// The installed services, or the defaults.
CSketchServices& SketchServices();
// Installs the services (not owned); null puts the defaults back.
void SetSketchServices(CSketchServices* services);
