// The program's help files, shown or explained.
#include "ui/ProgramHelp.h"

#include <string>
#include <vector>

#include "foundation/FileUtils.h"
#include "foundation/ShellServices.h"
#include "foundation/ShownPath.h"
#include "foundation/TextUtils.h"
#include "resources/shared.h"

void ShowProgramHelp(HWND owner, LPCSTR fileName, UINT command, ULONG_PTR data) {
  const std::string file = ShellServices().ProgramFolder() + "\\" + fileName;
  if (::WinHelpA(owner, file.c_str(), command, data)) return;
  // The user is told why rather than left wondering whether the button or key did anything: the help files are in
  // the Windows help format, which no viewer here shows, and where they have not been installed that is the news.
  const std::string shown = ShownPath(file.c_str());
  std::vector<char> text(RES_STRING_SIZE + shown.size(), '\0');  // the message's one %s is the path
  FormatResString(text.data(), text.size(), FileExists(file.c_str()) ? IDS_HELP_NOT_SHOWN : IDS_HELP_NOT_INSTALLED,
                  shown.c_str());
  ShowMessageTextFor(owner, text.data(), MB_OK | MB_ICONINFORMATION);
}
