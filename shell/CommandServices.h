// What the shell needs from the command framework above it, behind one interface installed at start-up (and by
// tests).
#pragma once

#include "platform/win32.h"

class CDrawingWnd;
class CWindowCommand;

// The command framework installs its implementation with the program's other services and removes it at shut-down.
// Until one is installed, and in programs that install none, the defaults answer: no command exists (a window has
// no idle command and no identifier makes a command) and a toolbar field's text goes nowhere.
class CCommandServices {
 public:
  virtual ~CCommandServices() = default;

  // Gives a toolbar field's text to the current command of the window (not to a transparent one) and ends the
  // command through the window when it has finished.
  virtual void SendCommandText(CDrawingWnd* window, UINT command, LPCTSTR text);
  // The command of the identifier for the window, carrying the identifier; null for an identifier without one.
  virtual CWindowCommand* CreateCommand(UINT command, CDrawingWnd* window);
  // The idle command "BASECLASS" of a new window, in pick mode and activated once.
  virtual CWindowCommand* CreateBaseCommand(CDrawingWnd* window);
};

// The installed services, or the defaults.
CCommandServices& CommandServices();
// Installs the command framework's services (not owned); null puts the defaults back.
void SetCommandServices(CCommandServices* services);
