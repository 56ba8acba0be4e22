// The least of the application object that the layers below the shell call upward for.
#pragma once

#include <string>

#include "platform/win32.h"

// The application object lives in the shell, above every layer that needs its few fields, so those layers reach it
// through this interface. The shell installs its implementation once its application object exists
// (SetShellServices) and removes it at shut-down; the user-interface layer supplies a partial one (CUiServices) that
// runs the one-line input dialog. Until one is installed, and in programs that install none, the defaults answer:
// there is no main frame (message boxes have no owner) and no MDI child to refocus, the program folder is the current
// folder, the colour table is the fixed palette, and the one-line input dialog cannot run (a number prompt reads as
// cancelled).
class CShellServices {
 public:
  virtual ~CShellServices() = default;

  // The main frame's window, owner of the program's message boxes; null while there is no main frame.
  virtual HWND MainFrameWindow() const;
  // The folder that holds the program's data folders ("RUD", "STAIR" ...); external programs start there.
  virtual std::string ProgramFolder() const;
  // Runs the one-line input dialog 13270 modally through DoModalRefocus, parented to `parent` or, when it is null,
  // to the main frame; the prompt is string `promptId`; the edit starts with `text` and takes at most size - 1
  // characters, which OK copies back into `text`. Afterwards the keyboard focus goes back to `parent` when one was
  // given. True when the dialog ended with OK.
  virtual bool RunInputDialog(HWND parent, int promptId, char* text, int size);
  // The MDI child the main frame activated last, which gets the keyboard focus back after every modal dialog; null
  // while none has been activated or it has closed.
  virtual HWND LastActiveMdiChild() const;
  // The colour of every colour number 0 to 500 (COLOUR_COUNT entries), built once at start-up.
  virtual const COLORREF* ColourTable() const;
};

// The installed services, or the defaults.
CShellServices& ShellServices();
// Installs the shell's services (not owned); null puts the defaults back.
void SetShellServices(CShellServices* services);
