// Program paths to disk paths and back: separators, drives, code page 1254 names and case-blind name look-up.
#include "platform/system/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/system/CodePage.h"
#include "platform/system/LastError.h"
#include "platform/system/Text.h"

// Translates errno values, path spellings and name case between Windows and Linux. Split breaks a
// program path into parts, HostPathFromWindows resolves them one by one through FindName into a
// disk path, and WindowsPathFromHost turns a disk path back. The functions with Windows signatures
// sit on top: those that hand out text in the usual Windows way go through CopyOut, and failures
// are reported by SetLastError. Nothing is cached, so relative paths follow the process's current
// folder at the moment of the call.
DWORD ErrorFromErrno(int error) {
  switch (error) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG:
      return ERROR_INVALID_NAME;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case EBUSY:
      return ERROR_SHARING_VIOLATION;
    default:
      return ERROR_INVALID_FUNCTION;
  }
}

namespace {

// The drive letter is not kept, so "D:\x" and "C:\x" split alike; "C:x" has a drive but is not
// rooted.
struct SplitPath {
  bool rooted = false;
  bool trailingSeparator = false;
  std::vector<std::string> parts;
};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

SplitPath Split(const char* path) {
  SplitPath out;
  size_t i = 0;
  const size_t n = std::strlen(path);
  const auto first = static_cast<unsigned char>(path[0]);
  // Setting bit 0x20 folds an ASCII capital to its small letter, so "C:" and "c:" both skip two
  // characters.
  if (n >= 2 && path[1] == ':' && ((first | 0x20) >= 'a' && (first | 0x20) <= 'z')) i = 2;
  out.rooted = i < n && IsSeparator(path[i]);
  out.trailingSeparator = n > i && IsSeparator(path[n - 1]);
  std::string part;
  // Runs one step past the last character so that the final part is stored too. Empty parts are
  // dropped: "C:\a\\b\" gives "a" and "b", rooted, with a trailing separator.
  for (; i <= n; ++i) {
    if (i == n || IsSeparator(path[i])) {
      if (!part.empty()) out.parts.push_back(part);
      part.clear();
    } else {
      part.push_back(path[i]);
    }
  }
  return out;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (CharUpper1254(static_cast<unsigned char>(a[i])) != CharUpper1254(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The disk name (UTF-8) of the entry of `folder` called `name` (code page 1254) in any case; empty when none.
std::string FindName(const std::string& folder, const std::string& name) {
  if (name == "." || name == "..") return name;
  const std::string utf8 = Cp1254ToUtf8(name);
  struct stat st;
  // The exact spelling wins and spares reading the folder; lstat also finds a link whose target is
  // gone.
  if (lstat(Join(folder, utf8).c_str(), &st) == 0) return utf8;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::string();
  std::string best;
  std::string best1254;
  std::string converted;
  while (const dirent* entry = readdir(dir)) {
    if (!Utf8ToCp1254Exact(entry->d_name, &converted)) continue;
    if (!SameNameIgnoringCase(converted, name)) continue;
    // readdir gives no fixed order, so among names differing only in case the smallest in byte
    // order is taken: "readme" finds "README" before "Readme".
    if (best.empty() || converted < best1254) {
      best = entry->d_name;
      best1254 = converted;
    }
  }
  closedir(dir);
  return best;
}

std::string HostCurrentDirectory() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// Copies `text` into a caller's buffer with the Windows length rules: the length without the terminator when it
// fits, else the size needed with it (and nothing copied).
DWORD CopyOut(const std::string& text, LPSTR buffer, DWORD bufferLength) {
  // "C:\tmp\" has 7 characters: a buffer of 8 gets the text and 7 is returned, a buffer of 7 stays
  // untouched and 8 is returned.
  if (!buffer || bufferLength < text.size() + 1) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

}  // namespace

std::string HostPathFromWindows(LPCSTR path) {
  if (!path || !*path) return std::string();
  SplitPath split = Split(path);
  // A rooted path whose first part is missing from the disk's root but present in the current
  // folder is taken as relative: "\data\a.txt" becomes "data/a.txt".
  if (split.rooted && !split.parts.empty() && FindName("/", split.parts[0]).empty() &&
      !FindName("", split.parts[0]).empty()) {
    split.rooted = false;
  }
  std::string host = split.rooted ? "/" : "";
  bool exists = true;
  for (const std::string& part : split.parts) {
    std::string name;
    // Once one part is missing nothing below it can exist, so the rest keep the caller's spelling.
    // With /tmp present and no "New" in it, "C:\TMP\New\a.txt" gives "/tmp/New/a.txt", fit for
    // creating.
    if (exists) name = FindName(host, part);
    if (name.empty()) {
      exists = false;
      name = Cp1254ToUtf8(part);
    }
    host = Join(host, name);
  }
  if (host.empty()) return ".";
  if (split.trailingSeparator && host.back() != '/') host.push_back('/');
  return host;
}

std::string WindowsPathFromHost(const std::string& hostPath) {
  std::string path = Utf8ToCp1254(hostPath);
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  if (!path.empty() && path[0] == '\\') path = "C:" + path;
  return path;
}

std::string CurrentWindowsDirectory() { return WindowsPathFromHost(HostCurrentDirectory()); }

std::string FullWindowsPath(LPCSTR path) {
  SplitPath split = Split(path ? path : "");
  std::vector<std::string> parts;
  if (!split.rooted) parts = Split(CurrentWindowsDirectory().c_str()).parts;
  for (const std::string& part : split.parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string full = "C:";
  for (const std::string& part : parts) full += "\\" + part;
  if (parts.empty() || split.trailingSeparator) full += "\\";
  return full;
}

bool MatchesWildcard(const char* pattern, const char* name) {
  // Iterative matching with one backtrack point for the last '*'.
  const char* p = pattern;
  const char* n = name;
  const char* star = nullptr;
  const char* starName = nullptr;
  while (*n) {
    if (*p == '*') {
      star = p++;
      starName = n;
    } else if (*p == '?' ||
               (*p && CharUpper1254(static_cast<unsigned char>(*p)) == CharUpper1254(static_cast<unsigned char>(*n)))) {
      ++p;
      ++n;
    } else if (star) {
      // Lets the last '*' swallow one more character and tries again from there. With "*.txt" and
      // "a.b.txt" the first '.' matches, 't' fails against 'b', and the retries reach the second
      // '.'.
      p = star + 1;
      n = ++starName;
    } else {
      break;
    }
  }
  if (!*n) {
    while (*p == '*') ++p;
    if (!*p) return true;
  }
  // "name.*" also matches "name" without an extension.
  const size_t length = std::strlen(pattern);
  // Each call drops two characters from the pattern, so the recursion ends. "*.*" becomes "*" and
  // so matches "readme".
  if (length >= 2 && pattern[length - 2] == '.' && pattern[length - 1] == '*' && !std::strchr(name, '.')) {
    const std::string shorter(pattern, length - 2);
    return MatchesWildcard(shorter.c_str(), name);
  }
  return false;
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  return CopyOut(CurrentWindowsDirectory(), buffer, bufferLength);
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (chdir(HostPathFromWindows(path).c_str()) != 0) {
    // A missing folder is a missing path here, whereas ErrorFromErrno would report ENOENT as a
    // missing file.
    SetLastError(errno == ENOTDIR  ? 267L /* ERROR_DIRECTORY */
                 : errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                   : ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

DWORD GetFullPathNameA(LPCSTR path, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  const std::string full = FullWindowsPath(path);
  const DWORD result = CopyOut(full, buffer, bufferLength);
  // The lengths agree only when CopyOut has filled the buffer, since a refusal returns one more;
  // otherwise filePart is left as it was. A path ending in a backslash has no file part and gives
  // null.
  if (filePart && result == full.size()) {
    char* last = std::strrchr(buffer, '\\');
    *filePart = (last && last[1]) ? last + 1 : nullptr;
  }
  return result;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  if (module || !buffer || size == 0) {
    SetLastError(module ? ERROR_INVALID_HANDLE : ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::vector<char> link(4096);
  // readlink writes no terminator, so the returned count sets the length of the string.
  const ssize_t n = readlink("/proc/self/exe", link.data(), link.size() - 1);
  if (n <= 0) {
    SetLastError(ErrorFromErrno(errno));
    return 0;
  }
  const std::string path = WindowsPathFromHost(std::string(link.data(), static_cast<size_t>(n)));
  // Unlike CopyOut, a short buffer gets a cut, terminated text: "C:\app\run" with size 8 yields
  // "C:\app\" and returns 8. Size is at least 1 here, so size - 1 cannot wrap.
  if (path.size() + 1 > size) {
    std::memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer) {
  const char* dir = std::getenv("TMPDIR");
  std::string path = WindowsPathFromHost(dir && *dir ? dir : "/tmp");
  // The result ends in a backslash, so a file name can be appended directly; an unset or empty
  // TMPDIR gives "C:\tmp\".
  if (path.empty() || path.back() != '\\') path.push_back('\\');
  return CopyOut(path, buffer, bufferLength);
}
