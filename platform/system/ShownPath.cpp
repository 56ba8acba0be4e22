// Program paths as the user is shown them: the disk path, found as the file functions find it.
#include "platform/system/ShownPath.h"

#include <unistd.h>

#include "platform/system/CodePage.h"
#include "platform/system/Paths.h"

std::string ShownPath(LPCSTR path) {
  if (!path || !*path) return std::string();
  std::string host = HostPathFromWindows(FullWindowsPath(path).c_str());
  // A rooted program path can stand for a folder below the current one (see HostPathFromWindows).
  if (host.empty() || host[0] != '/') {
    char current[4096];
    if (getcwd(current, sizeof current)) {
      std::string folder = current;
      if (host.empty() || host == ".") host = folder;
      else host = (folder == "/" ? folder : folder + "/") + host;
    }
  }
  return Utf8ToCp1254(host);
}
