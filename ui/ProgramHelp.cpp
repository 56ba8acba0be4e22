// The program's help files, shown or explained.
#include "ui/ProgramHelp.h"

#include <string>
#include <vector>

#include "foundation/ShellServices.h"
#include "foundation/ShownPath.h"
#include "foundation/TextUtils.h"
#include "resources/shared.h"

void ShowProgramHelp(HWND owner, LPCSTR fileName, UINT command, ULONG_PTR data) {
  const std::string file = ShellServices().ProgramFolder() + "\\" + fileName;
  if (::WinHelpA(owner, file.c_str(), command, data)) return;
  // Our help files are in the Windows help format, which no viewer here shows: the user is told rather than left
  // wondering whether the button or key did anything.
  const std::string shown = ShownPath(file.c_str());
  std::vector<char> text(RES_STRING_SIZE + shown.size(), '\0');  // the message's one %s is the path
  FormatResString(text.data(), text.size(), IDS_HELP_NOT_SHOWN, shown.c_str());
  ShowMessageTextFor(owner, text.data(), MB_OK | MB_ICONINFORMATION);
}
