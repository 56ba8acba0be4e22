// The About dialog: the program's title, its version and its maker.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"

// The version text the About dialog and the registry key show.
inline constexpr char PROGRAM_VERSION[] = "3.00B4";

class CAboutDlg : public CBaseDialog {
 public:
  explicit CAboutDlg(CWnd* parent);

  BOOL OnInitDialog() override;
};
