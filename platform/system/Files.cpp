// The Windows file functions over the disk: a table of open files, searches, attributes, copies, temporary files.
#include "platform/system/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/CodePage.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/LastError.h"
#include "platform/system/Text.h"

namespace {

// Tables

struct OpenFile {
  // The entry owns the descriptor, but destroying an OpenFile does not close it: whoever drops an
  // entry has to call close itself, as CloseHandle and the failing end of CreateFileA do.
  int fd = -1;
  bool canRead = false;
  bool canWrite = false;
};

// A search is a finished list taken when it began, so files made or deleted later do not change
// what FindNextFileA hands out.
struct Search {
  std::vector<WIN32_FIND_DATAA> entries;
  // Index of the entry the next FindNextFileA returns; FindFirstFileA hands out entry 0 itself and
  // sets this to 1.
  size_t next = 0;
};

// Slot 0 is never used, so no handle is NULL.
struct FileTables {
  // The 1 in braces is a count, not an element, since an int cannot become a unique_ptr: each
  // table starts with a single null slot, the unused slot 0.
  std::vector<std::unique_ptr<OpenFile>> files{1};
  std::vector<std::unique_ptr<Search>> searches{1};
  // Null until SetProcessHandleCloser sets it; CloseHandle then passes it every handle from
  // ORV_PROCESS_HANDLE_BASE up.
  BOOL (*processCloser)(HANDLE) = nullptr;
};

// The tables stay alive to the very end, so that a static object closing its file late still finds its handle.
FileTables& Tables() {
  static FileTables* tables = new FileTables;
  return *tables;
}

// Puts the item in the lowest free slot, or at the end, and returns its index; 0 means the table
// is full and the item has been destroyed. The limit counts slot 0 too, so a limit of 0x10000
// gives indices up to 0xFFFF. A freed slot is used again, so a closed handle's value can come back
// for another file.
template <typename T>
uint32_t AddToTable(std::vector<std::unique_ptr<T>>& table, std::unique_ptr<T> item, uint32_t limit) {
  for (uint32_t i = 1; i < table.size(); ++i) {
    if (!table[i]) {
      table[i] = std::move(item);
      return i;
    }
  }
  if (table.size() >= limit) return 0;
  table.push_back(std::move(item));
  return static_cast<uint32_t>(table.size() - 1);
}

// Null for whatever is not an open file. Search handles fail the range test, because the file
// table never grows past ORV_SEARCH_HANDLE_BASE slots. The pointer stays good while the table
// grows, as the entries live on the heap, but not past CloseHandle.
OpenFile* FileOf(HANDLE handle) {
  const uint32_t index = IndexFromHandle(handle);
  auto& files = Tables().files;
  if (handle == INVALID_HANDLE_VALUE || index == 0 || index >= files.size() || !files[index]) return nullptr;
  return files[index].get();
}

// Disk helpers

bool Exists(const std::string& host, struct stat* st = nullptr) {
  // stat follows links, so a link that leads nowhere counts as not existing; the local buffer
  // serves callers that want only the answer.
  struct stat local;
  return stat(host.c_str(), st ? st : &local) == 0;
}

// Works on the text alone: "/a/b" gives "/a", "/a" gives "/", and "a" gives ".".
std::string FolderOf(const std::string& host) {
  const size_t slash = host.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

// Windows tells a missing file from a missing folder on its way.
DWORD NotFoundError(const std::string& host) {
  // Looking at the nearest folder is enough, since its stat also fails when a folder further up is
  // missing.
  struct stat st;
  const std::string folder = FolderOf(host);
  return (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// The errno value comes in as an argument because the stat in NotFoundError may overwrite errno
// itself.
DWORD ErrorForPath(int error, const std::string& host) {
  return (error == ENOENT || error == ENOTDIR) ? NotFoundError(host) : ErrorFromErrno(error);
}

// Counts in units of 100 nanoseconds, so the last two digits of tv_nsec are lost. The start of
// 1970 becomes 116444736000000000, which splits into high 0x019DB1DE and low 0xD53E8000.
FILETIME FileTimeOf(const timespec& t) {
  // Seconds between 1601-01-01 and 1970-01-01.
  const uint64_t ticks =
      (static_cast<uint64_t>(t.tv_sec) + 11644473600ull) * 10000000ull + static_cast<uint64_t>(t.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// Only the owner's write bit decides read-only, whoever runs the program; SetFileAttributesA
// changes that same bit, so a flag set there is read back here. Folders without it are reported
// read-only as well.
DWORD AttributesOf(const struct stat& st) {
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

// Linux keeps no creation time in stat; the last write time stands in for it.
void FillFindData(const struct stat& st, const std::string& name1254, WIN32_FIND_DATAA* data) {
  // Clears the whole record first, so that fields not set below read as zero instead of what the
  // caller's buffer held.
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = AttributesOf(st);
  data->ftCreationTime = FileTimeOf(st.st_mtim);
  data->ftLastAccessTime = FileTimeOf(st.st_atim);
  data->ftLastWriteTime = FileTimeOf(st.st_mtim);
  // A folder reports size 0 whatever its own entry takes on disk. A file of 5 GiB, 0x140000000
  // bytes, gives high 1 and low 0x40000000.
  const uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  std::snprintf(data->cFileName, sizeof data->cFileName, "%s", name1254.c_str());
}

// Goes byte by byte, which is right only for code page 1254 text, where each character is one
// byte; a UTF-8 name must be converted first.
std::string UpperName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(CharUpper1254(static_cast<unsigned char>(c)));
  return upper;
}

// Copies an open descriptor's contents over the file `targetHost` leads to, as every file is written: a regular file
// under a temporary name renamed into place, a pipe or device in place (FileReplacement).
bool CopyContents(int source, const struct stat& sourceStat, const std::string& targetHost) {
  // Every early return below leaves the copy uncommitted, and the destructor then removes the
  // temporary file, so a regular target keeps its old contents.
  orv::platform::FileReplacement out;
  if (!out.Open(targetHost)) return false;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = read(source, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(ERROR_READ_FAULT);
      return false;
    }
    if (n == 0) break;
    if (!out.Write(std::string_view(buffer.data(), static_cast<size_t>(n)))) return false;
  }
  // Done after the last write, which would otherwise move the write time on, and before Commit, so
  // that the file has its final mode and times when it appears under its name. The source's mode
  // takes the place of the one Open carried over from a replaced file.
  if (!out.InPlace()) {
    fchmod(out.Descriptor(), sourceStat.st_mode & 07777);
    const timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    futimens(out.Descriptor(), times);  // Windows keeps the last write time on a copy
  }
  return out.Commit();
}

}  // namespace

// Attributes

DWORD GetFileAttributesA(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string host = HostPathFromWindows(path);
  struct stat st;
  // stat follows links, so a link shows the attributes of the file it leads to.
  if (stat(host.c_str(), &st) != 0) {
    SetLastError(ErrorForPath(errno, host));
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(st);
}

BOOL SetFileAttributesA(LPCSTR path, DWORD attributes) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string host = HostPathFromWindows(path);
  struct stat st;
  if (stat(host.c_str(), &st) != 0) {
    SetLastError(ErrorForPath(errno, host));
    return FALSE;
  }
  // Keeps the permission bits and drops the file type. Read-only takes write permission from
  // everyone, while lifting it gives it back to the owner alone: 0664 becomes 0444 and then 0644.
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  if (chmod(host.c_str(), mode) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

// Searches

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  // Splits the pattern into folder and name, reads the whole folder at once, sorts the matches and
  // stores them as a Search. The first match is returned here and the rest by FindNextFileA; the
  // list is held until FindClose.
  if (!pattern || !*pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string text = pattern;
  // Either slash ends the folder, and the slash stays with it: "C:\Docs\*.txt" splits into
  // "C:\Docs\" and "*.txt".
  const size_t cut = text.find_last_of("\\/");
  std::string folder = cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
  // A drive without a slash is still a folder: "C:*.txt" splits into "C:" and "*.txt".
  if (folder.empty() && text.size() >= 2 && text[1] == ':') folder = text.substr(0, 2);
  const std::string namePattern = text.substr(folder.size());
  // A pattern that ends in a slash, or is a bare drive, names nothing to look for.
  if (namePattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string host = folder.empty() ? "." : HostPathFromWindows(folder.c_str());
  // A plain name is looked for where the whole path leads, so that a search finds what opening the path would.
  if (namePattern.find_first_of("*?") == std::string::npos) host = FolderOf(HostPathFromWindows(text.c_str()));
  DIR* dir = opendir(host.c_str());
  if (!dir) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  struct stat rootStat, folderStat;
  // The root is recognised by inode and device, since the path may spell it in several ways; its
  // "." and ".." are then left out, as Windows shows none in a root folder.
  const bool isRoot = stat("/", &rootStat) == 0 && stat(host.c_str(), &folderStat) == 0 &&
                      rootStat.st_ino == folderStat.st_ino && rootStat.st_dev == folderStat.st_dev;
  struct Found {
    // Sort key without regard to case; `name` settles the order of names that differ in case
    // alone, which a Linux folder can hold side by side.
    std::string upper;
    std::string name;
    WIN32_FIND_DATAA data;
  };
  std::vector<Found> found;
  std::string name1254;
  while (const dirent* entry = readdir(dir)) {
    const bool dots = std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0;
    if (dots && isRoot) continue;
    // A name that does not convert exactly is left out, because the program could not open it by
    // the name it was given. One of MAX_PATH bytes or more is left out too.
    if (!Utf8ToCp1254Exact(entry->d_name, &name1254) || name1254.size() >= MAX_PATH) continue;
    if (!MatchesWildcard(namePattern.c_str(), name1254.c_str())) continue;
    const std::string full = host + "/" + entry->d_name;
    struct stat st;
    // lstat steps in for a link that leads nowhere, so that it is still listed; if both fail, the
    // entry has gone since readdir and is skipped.
    if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) continue;
    Found f;
    // "." and ".." come first, as Windows lists them.
    f.upper = (dots ? std::string(1, '\0') : std::string("\x01")) + UpperName(name1254);
    f.name = name1254;
    FillFindData(st, name1254, &f.data);
    found.push_back(std::move(f));
  }
  closedir(dir);
  if (found.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // readdir gives no particular order, so the sort is what makes the listing the same on each run.
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.upper != b.upper ? a.upper < b.upper : a.name < b.name; });
  auto search = std::make_unique<Search>();
  for (const Found& f : found) search->entries.push_back(f.data);
  *data = search->entries[0];
  search->next = 1;
  // Added only once the list is complete, so the failures above have no slot to give back. At most
  // 0xFFFF searches can be open at a time.
  const uint32_t index = AddToTable(Tables().searches, std::move(search), 0x10000);
  if (!index) {
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  // Search handles start above the base and file handles stay below it, so one value can never
  // mean both.
  return HandleFromIndex<HANDLE>(ORV_SEARCH_HANDLE_BASE + index);
}

namespace {

// Takes the base off again. A value equal to the base would be slot 0, which is never used, hence
// the test with <=.
Search* SearchOf(HANDLE handle) {
  const uint32_t value = IndexFromHandle(handle);
  auto& searches = Tables().searches;
  if (handle == INVALID_HANDLE_VALUE || value <= ORV_SEARCH_HANDLE_BASE) return nullptr;
  const uint32_t index = value - ORV_SEARCH_HANDLE_BASE;
  if (index >= searches.size() || !searches[index]) return nullptr;
  return searches[index].get();
}

}  // namespace

BOOL FindNextFileA(HANDLE handle, LPWIN32_FIND_DATAA data) {
  Search* search = SearchOf(handle);
  if (!search || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The position stays at the end, so further calls give the same answer until FindClose.
  if (search->next >= search->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = search->entries[search->next++];
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  if (!SearchOf(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Frees the list and leaves the slot for the next search. CloseHandle does not do this, as
  // FileOf does not know search handles.
  Tables().searches[IndexFromHandle(handle) - ORV_SEARCH_HANDLE_BASE].reset();
  return TRUE;
}

// Folders, deleting, copying and moving

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::string host = HostPathFromWindows(path);
  // Makes the last folder only; a missing folder above it is an error. The mode is 0777 less the
  // umask.
  if (mkdir(host.c_str(), 0777) != 0) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::string host = HostPathFromWindows(path);
  if (rmdir(host.c_str()) != 0) {
    // Kept because the stat in NotFoundError may change errno. POSIX lets rmdir report a folder
    // that is not empty as either EEXIST or ENOTEMPTY, so both are tested.
    const int error = errno;
    SetLastError(error == ENOTDIR                        ? ERROR_DIRECTORY
                 : error == EEXIST || error == ENOTEMPTY ? ERROR_DIR_NOT_EMPTY
                 : error == ENOENT                       ? NotFoundError(host)
                                                         : ErrorFromErrno(error));
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::string host = HostPathFromWindows(path);
  struct stat st;
  // lstat, because unlink removes a link itself and not the file behind it; a link's own mode bits
  // say nothing about read-only. The test has to be made here, since unlink asks for write
  // permission on the folder, not on the file.
  if (lstat(host.c_str(), &st) != 0) {
    SetLastError(ErrorForPath(errno, host));
    return FALSE;
  }
  // Windows refuses to delete a folder or a read-only file this way.
  if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (unlink(host.c_str()) != 0) {
    SetLastError(ErrorForPath(errno, host));
    return FALSE;
  }
  return TRUE;
}

// The source is opened and checked before the target is looked at, so a missing source is reported
// first. CopyContents sets the last-error code for failures of the copying itself.
BOOL CopyFileA(LPCSTR source, LPCSTR target, BOOL failIfExists) {
  if (!source || !*source || !target || !*target) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string from = HostPathFromWindows(source);
  const std::string to = HostPathFromWindows(target);
  // A pipe as the source would wait for a writer to open it: only a file is copied, and never waited for.
  const int in = open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) {
    SetLastError(ErrorForPath(errno, from));
    return FALSE;
  }
  struct stat st, targetStat;
  // Asks the open descriptor rather than the path, so what is checked is the very file that is
  // copied.
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Follows links, as the write will, so the checks concern the file that would be replaced.
  if (Exists(to, &targetStat)) {
    if (failIfExists) {
      close(in);
      SetLastError(ERROR_FILE_EXISTS);
      return FALSE;
    }
    // Inode and device together identify a file, so copying a file onto itself is noticed even
    // through a link or another spelling of the path.
    if (S_ISDIR(targetStat.st_mode) || !(targetStat.st_mode & S_IWUSR) ||
        (targetStat.st_ino == st.st_ino && targetStat.st_dev == st.st_dev)) {
      close(in);
      SetLastError(targetStat.st_ino == st.st_ino ? ERROR_SHARING_VIOLATION : ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  const bool ok = CopyContents(in, st, to);
  close(in);
  return ok ? TRUE : FALSE;
}

// Renames where it can; only when the target is on another file system, the source is no folder
// and the flags allow it are the contents copied and the source deleted.
BOOL MoveFileExA(LPCSTR source, LPCSTR target, DWORD flags) {
  if (!source || !*source || !target || !*target) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string from = HostPathFromWindows(source);
  std::string to = HostPathFromWindows(target);
  struct stat sourceStat, targetStat;
  // lstat here and for the target, because rename works on a link itself, not on the file it leads
  // to.
  if (lstat(from.c_str(), &sourceStat) != 0) {
    SetLastError(ErrorForPath(errno, from));
    return FALSE;
  }
  // Has to come before the rename, which on Linux replaces an existing file without asking.
  if (lstat(to.c_str(), &targetStat) == 0) {
    if (targetStat.st_ino == sourceStat.st_ino && targetStat.st_dev == sourceStat.st_dev) {
      // The same entry under another case: rename it to the name as written.
      const std::string text = target;
      const size_t cut = text.find_last_of("\\/");
      // The name goes back to UTF-8 for the disk: a target "C:\Docs\NEW.TXT" keeps the folder
      // found and takes "NEW.TXT" exactly as typed.
      to = FolderOf(to) + "/" + Cp1254ToUtf8(cut == std::string::npos ? text : text.substr(cut + 1));
    } else if (!(flags & MOVEFILE_REPLACE_EXISTING) || S_ISDIR(targetStat.st_mode)) {
      SetLastError(S_ISDIR(targetStat.st_mode) && (flags & MOVEFILE_REPLACE_EXISTING) ? ERROR_ACCESS_DENIED
                                                                                      : ERROR_ALREADY_EXISTS);
      return FALSE;
    }
  }
  if (rename(from.c_str(), to.c_str()) == 0) return TRUE;
  // errno is still the one from rename here. A folder is never copied across, so it ends with
  // ERROR_NOT_SAME_DEVICE even when copying is allowed.
  if (errno != EXDEV || S_ISDIR(sourceStat.st_mode) || !(flags & MOVEFILE_COPY_ALLOWED)) {
    SetLastError(errno == EXDEV ? ERROR_NOT_SAME_DEVICE : ErrorForPath(errno, to));
    return FALSE;
  }
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    SetLastError(ErrorForPath(errno, from));
    return FALSE;
  }
  // The source is removed only after the copy stands complete under its name; a failed copy leaves
  // it where it was.
  const bool ok = CopyContents(in, sourceStat, to);
  close(in);
  if (!ok) return FALSE;
  unlink(from.c_str());
  return TRUE;
}

// Windows moves a file to another volume by copying it.
BOOL MoveFileA(LPCSTR source, LPCSTR target) { return MoveFileExA(source, target, MOVEFILE_COPY_ALLOWED); }

// Temporary files

UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR tempFileName) {
  // With a nonzero `unique` this only puts a name together and touches no disk. With 0 it looks
  // for a free name and leaves an empty file there, which keeps the name taken until the caller
  // uses it.
  if (!folder || !tempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string base = folder;
  if (!base.empty() && base.back() != '\\' && base.back() != '/') base.push_back('\\');
  // At most three characters of the prefix are used: folder "C:\Temp", prefix "report" and value
  // 0x1A2B give "C:\Temp\rep1A2B.tmp".
  base.append(prefix ? prefix : "", 0, std::min<size_t>(3, prefix ? std::strlen(prefix) : 0));
  auto nameFor = [&](UINT value) {
    // The mask keeps the number to four digits, so it fits with its terminating zero.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", value & 0xFFFFu);
    return base + hex + ".tmp";
  };
  if (unique != 0) {
    const std::string name = nameFor(unique);
    // A name shorter than MAX_PATH still leaves room for the terminating zero, so the caller's
    // buffer must hold MAX_PATH bytes.
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_BUFFER_OVERFLOW);
      return 0;
    }
    std::memcpy(tempFileName, name.c_str(), name.size() + 1);
    return unique & 0xFFFFu;
  }
  // Windows starts from the clock; the process id keeps two programs started at once apart.
  static UINT counter = 0;
  if (counter == 0) counter = static_cast<UINT>(getpid()) ^ static_cast<UINT>(time(nullptr));
  // As many attempts as there are 16-bit values, so each is tried once before giving up, wherever
  // the counter starts.
  for (int attempt = 0; attempt < 0x10000; ++attempt) {
    const UINT value = (counter++ & 0xFFFFu);
    // Zero is passed over because a return of 0 means failure.
    if (value == 0) continue;
    const std::string name = nameFor(value);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_BUFFER_OVERFLOW);
      return 0;
    }
    const std::string host = HostPathFromWindows(name.c_str());
    // O_EXCL makes the test for a free name and the taking of it one step, so two programs cannot
    // get the same file; EEXIST just moves on to the next value.
    const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      std::memcpy(tempFileName, name.c_str(), name.size() + 1);
      return value;
    }
    if (errno != EEXIST) {
      SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_DIRECTORY : ErrorFromErrno(errno));
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

// Open files

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flagsAndAttributes,
                   HANDLE) {
  // The share mode, security attributes and template handle have no effect, so a file already open
  // can be opened again. The disposition is turned into open flags, and the descriptor goes into
  // the table under the handle returned.
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const bool canRead = access & GENERIC_READ;
  const bool canWrite = access & GENERIC_WRITE;
  // Asking for neither access still opens the file for reading, since open needs some mode;
  // ReadFile then refuses by `canRead`, while size and times can be asked for.
  int flags = O_CLOEXEC | (canRead && canWrite ? O_RDWR : canWrite ? O_WRONLY : O_RDONLY);
  switch (disposition) {
    case CREATE_NEW:
      flags |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      flags |= O_CREAT | O_TRUNC;
      break;
    case OPEN_EXISTING:
      break;
    case OPEN_ALWAYS:
      flags |= O_CREAT;
      break;
    case TRUNCATE_EXISTING:
      if (!canWrite) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
      }
      flags |= O_TRUNC;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  const std::string host = HostPathFromWindows(path);
  // Looked up before the open, which may create the file: afterwards nobody could tell whether it
  // had been there. Both the clean-up and the final last-error code depend on it.
  struct stat before;
  const bool existed = stat(host.c_str(), &before) == 0;
  if (existed && S_ISDIR(before.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // Answers the usual case; a file that appears between this test and the open is caught by O_EXCL
  // and gets the same error below.
  if (existed && disposition == CREATE_NEW) {
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
  }
  // The mode counts only when the file is created, and only for later opens: a new read-only file
  // can still be written through this handle.
  const mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  const int fd = open(host.c_str(), flags, mode);
  if (fd < 0) {
    SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorForPath(errno, host));
    return INVALID_HANDLE_VALUE;
  }
  auto file = std::make_unique<OpenFile>();
  file->fd = fd;
  file->canRead = canRead;
  file->canWrite = canWrite;
  const bool deleteOnClose = flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE;
  // The limit keeps file indices below the first search handle, which is how the two kinds are
  // told apart.
  const uint32_t index = AddToTable(Tables().files, std::move(file), ORV_SEARCH_HANDLE_BASE);
  if (!index) {
    // The OpenFile is already gone, but it does not close its descriptor, so that is done here.
    // The name is removed if this call created the file or was to delete it anyway.
    close(fd);
    if (!existed || deleteOnClose) unlink(host.c_str());
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  // The name goes at once and the open descriptor keeps the data: whatever ends the process, a kill or a crash,
  // leaves nothing behind in the temp folder.
  if (deleteOnClose) unlink(host.c_str());
  // Set on success too: it is how the caller learns whether CREATE_ALWAYS or OPEN_ALWAYS found a
  // file or made one.
  SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                       : ERROR_SUCCESS);
  return HandleFromIndex<HANDLE>(index);
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped) {
  OpenFile* file = FileOf(handle);
  // Zeroed before any check, so a refused call never leaves an old count with the caller.
  if (read) *read = 0;
  if (!file || overlapped || (!buffer && toRead)) {
    SetLastError(file ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!file->canRead) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DWORD done = 0;
  // One read may bring less than was asked, so it goes on until the count is full or the file
  // ends. The end is no error: with 10 bytes left, a request for 64 returns TRUE and 10, and the
  // next one TRUE and 0.
  while (done < toRead) {
    const ssize_t n = ::read(file->fd, static_cast<char*>(buffer) + done, toRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(ERROR_READ_FAULT);
      if (read) *read = done;
      return FALSE;
    }
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (read) *read = done;
  return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped) {
  OpenFile* file = FileOf(handle);
  if (written) *written = 0;
  if (!file || overlapped || (!buffer && toWrite)) {
    SetLastError(file ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!file->canWrite) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DWORD done = 0;
  // A write may take only part of the bytes; the loop sends the rest, and on failure `written`
  // tells how many went out before it.
  while (done < toWrite) {
    const ssize_t n = write(file->fd, static_cast<const char*>(buffer) + done, toWrite - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      SetLastError(errno == ENOSPC || errno == EDQUOT ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
      if (written) *written = done;
      return FALSE;
    }
    done += static_cast<DWORD>(n);
  }
  if (written) *written = done;
  return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LPLONG distanceHigh, DWORD method) {
  OpenFile* file = FileOf(handle);
  if (!file || method > FILE_END) {
    SetLastError(file ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  // With a high half the two make one signed 64-bit distance and the low half counts as unsigned;
  // without it the low half is signed. So -1 alone moves back one byte, -1 with a high half of 0
  // moves forward 4294967295, and -1 with a high half of -1 moves back one again.
  const int64_t move = distanceHigh
                           ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                                  static_cast<uint32_t>(distance))
                           : static_cast<int64_t>(distance);
  const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  // Remembered because finding the end moves the position; a refused move puts it back.
  const off_t current = lseek(file->fd, 0, SEEK_CUR);
  const off_t end = whence == SEEK_END ? lseek(file->fd, 0, SEEK_END) : 0;
  const int64_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? current : end;
  const int64_t target = origin + move;
  // Without a high half the result must fit in 32 bits and must not be 0xFFFFFFFF, which is the
  // failure value, so 0xFFFFFFFE is the furthest position allowed.
  if (target < 0 || (!distanceHigh && target > 0xFFFFFFFEll)) {
    lseek(file->fd, current, SEEK_SET);
    SetLastError(target < 0 ? ERROR_NEGATIVE_SEEK : ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // A position past the end is allowed; the file itself grows only with a later write or
  // SetEndOfFile.
  lseek(file->fd, static_cast<off_t>(target), SEEK_SET);
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
  SetLastError(NO_ERROR);  // lets a caller tell a position of 0xFFFFFFFF from a failure
  return static_cast<DWORD>(target);
}

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
  OpenFile* file = FileOf(handle);
  struct stat st;
  if (!file || fstat(file->fd, &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  // A size whose low half is 0xFFFFFFFF looks like INVALID_FILE_SIZE; the cleared code tells the
  // two apart.
  SetLastError(NO_ERROR);
  return static_cast<DWORD>(size);
}

BOOL GetFileTime(HANDLE handle, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite) {
  OpenFile* file = FileOf(handle);
  struct stat st;
  if (!file || fstat(file->fd, &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The last write time stands in for the creation time, as in FillFindData, so a search and an
  // open handle agree.
  if (creation) *creation = FileTimeOf(st.st_mtim);
  if (lastAccess) *lastAccess = FileTimeOf(st.st_atim);
  if (lastWrite) *lastWrite = FileTimeOf(st.st_mtim);
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
  OpenFile* file = FileOf(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // EINVAL means the descriptor is of a kind that cannot be synced, such as a pipe, so there is
  // nothing to wait for.
  if (fsync(file->fd) != 0 && errno != EINVAL) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

BOOL SetEndOfFile(HANDLE handle) {
  OpenFile* file = FileOf(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!file->canWrite) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Makes the current position the file's length, cutting or extending it: at position 100 in a
  // file of 40 bytes, 60 zero bytes are added.
  const off_t position = lseek(file->fd, 0, SEEK_CUR);
  if (position < 0 || ftruncate(file->fd, position) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  const uint32_t value = IndexFromHandle(handle);
  // Tested first, since process handles are not in the file table and FileOf would turn them down.
  if (handle != INVALID_HANDLE_VALUE && value >= ORV_PROCESS_HANDLE_BASE && Tables().processCloser)
    return Tables().processCloser(handle);
  OpenFile* file = FileOf(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The slot is freed even when close reports an error: Linux has given up the descriptor by then,
  // and closing it again could hit another file that got the same number.
  const bool closed = close(file->fd) == 0;
  Tables().files[value].reset();
  if (!closed) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

// The descriptor is only lent: the table still owns it, and it is good until CloseHandle. The
// answer is -1 for a handle that is no open file, with the last-error code left alone.
int FileDescriptorOfHandle(HANDLE handle) {
  OpenFile* file = FileOf(handle);
  return file ? file->fd : -1;
}

void SetProcessHandleCloser(BOOL (*closer)(HANDLE handle)) { Tables().processCloser = closer; }
