// The few services of the application shell that the foundation's utilities call upward for.
#pragma once

#include <string>

#include "platform/win32.h"

// The shell installs its implementation once its application object exists (SetShellServices) and removes it at
// shut-down. Until then, and in programs that install none, the defaults answer: there is no main frame (message
// boxes have no owner), the program folder is the current folder, and the one-line input dialog cannot run (a number
// prompt reads as cancelled).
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
};

// The installed services, or the defaults.
CShellServices& ShellServices();
// Installs the shell's services (not owned); null puts the defaults back.
void SetShellServices(CShellServices* services);
