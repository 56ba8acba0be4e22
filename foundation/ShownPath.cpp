// Program paths as the user is shown them: the disk path, found as the file functions find it.
#include "foundation/ShownPath.h"

std::string ShownPath(LPCSTR path) {
  if (!path || !*path) return std::string();
  std::string host = HostPathFromWindows(FullWindowsPath(path).c_str());
  // A rooted program path can stand for a folder below the current one (see HostPathFromWindows).
  if (host.empty() || host[0] != '/') {
    const std::string folder = HostPathFromWindows(CurrentWindowsDirectory().c_str());
    host = host.empty() || host == "." ? folder : (folder == "/" ? folder : folder + "/") + host;
  }
  return Utf8ToCp1254(host);
}
