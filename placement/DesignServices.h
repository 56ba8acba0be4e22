// What the placement commands need from the design layer above them, behind one interface installed at start-up
// (and by tests).
#pragma once

#include "platform/win32.h"

class CDrawingWnd;

// The design layer installs its implementation with the program's other services and removes it at shut-down.
// Until one is installed the defaults answer: the panel settings sheet is closed with Cancel at once.
class CDesignServices {
 public:
  virtual ~CDesignServices() = default;

  // Runs the panel settings sheet modally on the panel defaults for the window; IDOK when the user kept the changes.
  virtual INT_PTR RunPanelSettings(CDrawingWnd* window);
};

// The installed services, or the defaults.
CDesignServices& DesignServices();
// Installs the design layer's services (not owned); null puts the defaults back.
void SetDesignServices(CDesignServices* services);
