// The part of the application's services that the user-interface layer supplies: the one-line input dialog.
#pragma once

#include "foundation/ShellServices.h"

// The shell's application services derive from this; tests and tools that have no shell install it as it is.
class CUiServices : public CShellServices {
 public:
  // Runs CInputDlg through DoModalRefocus, parented to `parent` or else to the main frame, and gives the focus back
  // to `parent` when one was given.
  bool RunInputDialog(HWND parent, int promptId, char* text, int size) override;
};
