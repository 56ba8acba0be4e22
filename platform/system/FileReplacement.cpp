// Writing a file whole in the place of what stands at its name: every writer of the program's files goes through here,
// so that a failed write never leaves half a file and a name that leads elsewhere is written where it leads.
#include "platform/system/FileReplacement.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "platform/system/LastError.h"
#include "platform/system/Paths.h"
#include "platform/system/SettingsStore.h"

namespace orv::platform {

namespace {

// Linux's own limit on the links followed in one path.
constexpr int kMostFileReplacementLinks = 40;

std::string FolderOfReplaced(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool FailReplacement(DWORD error) {
  SetLastError(error);
  return false;
}

bool FailReplacementWithErrno(int error) {
  if (error == ELOOP) return FailReplacement(ERROR_CANT_RESOLVE_FILENAME);
  if (error == ENOENT || error == ENOTDIR) return FailReplacement(ERROR_PATH_NOT_FOUND);
  return FailReplacement(ErrorFromErrno(error));
}

// The end of the chain of symbolic links that starts at `path` (the path itself when it is no link), with what stands
// there in `st` (`exists` false when nothing does). Links in the folders above are left to the system, which follows
// them as it opens the file; only the last name's links decide where the file goes.
bool FollowReplacedLinks(std::string path, std::string& target, struct stat& st, bool& exists) {
  for (int hops = 0;; ++hops) {
    if (lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) return FailReplacementWithErrno(errno);
      exists = false;
      target = path;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = true;
      target = path;
      return true;
    }
    if (hops >= kMostFileReplacementLinks) return FailReplacementWithErrno(ELOOP);
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = readlink(path.c_str(), link.data(), link.size());
    if (n < 0) return FailReplacementWithErrno(errno);
    if (static_cast<size_t>(n) >= link.size()) return FailReplacementWithErrno(ENAMETOOLONG);  // it grew meanwhile
    link.resize(static_cast<size_t>(n));
    if (link.empty()) return FailReplacementWithErrno(ENOENT);
    path = link[0] == '/' ? link : FolderOfReplaced(path) + "/" + link;
  }
}

// A file of its own beside `target`, in the same folder so that the rename stays on one file system, for the write
// to go to: its descriptor, or -1 with the last-error code set. The process id and a count keep two writers apart, the
// clock two runs of one.
int CreateReplacementFile(const std::string& target, const struct stat* existing, std::string& temporary) {
  static unsigned counter = 0;
  if (counter == 0) counter = static_cast<unsigned>(getpid()) ^ static_cast<unsigned>(time(nullptr));
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", ++counter);
    temporary = target + suffix;
    // 0666 less the umask, as a new file gets; a file replaced takes its predecessor's permissions below.
    const int fd = open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      temporary.clear();
      FailReplacementWithErrno(errno);
      return -1;
    }
    if (existing) {
      // Only the superuser may give a file to someone else, and a user only a group of his own: otherwise the file
      // becomes ours as any save makes it, and a set-id bit is not passed on to another owner.
      const bool kept = fchown(fd, existing->st_uid, existing->st_gid) == 0 ||
                        fchown(fd, static_cast<uid_t>(-1), existing->st_gid) == 0;
      fchmod(fd, existing->st_mode & (kept ? 07777 : 01777));
    }
    return fd;
  }
  temporary.clear();
  FailReplacement(ERROR_FILE_EXISTS);
  return -1;
}

}  // namespace

bool FileReplacement::Open(const std::string& path, bool makeFolder) {
  Discard();
  m_inPlace = false;
  m_released = false;
  if (path.empty()) return FailReplacement(ERROR_INVALID_NAME);
  struct stat st {};
  bool exists = false;
  if (!FollowReplacedLinks(path, m_target, st, exists)) return false;
  if (!exists) {
    if (makeFolder) MakeFolders(FolderOfReplaced(m_target));
    m_fd = CreateReplacementFile(m_target, nullptr, m_temporary);
    return m_fd >= 0;
  }
  if (S_ISREG(st.st_mode)) {
    // Windows will not open a read-only file for writing; a rename would replace it all the same.
    if (!(st.st_mode & S_IWUSR) || faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0)
      return FailReplacement(ERROR_ACCESS_DENIED);
    m_fd = CreateReplacementFile(m_target, &st, m_temporary);
    return m_fd >= 0;
  }
  if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return OpenInPlace(S_ISFIFO(st.st_mode));
  // A folder is refused as Windows refuses to open one for writing; a disk or a socket is no file to write a
  // document into.
  return FailReplacement(ERROR_ACCESS_DENIED);
}

bool FileReplacement::OpenInPlace(bool fifo) {
  // Without O_NONBLOCK, opening a FIFO for writing waits for a reader, perhaps forever, and opening some devices
  // waits for the line; with it a FIFO nobody reads fails at once (ENXIO). Neither is created or truncated here.
  const int fd = open(m_target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (fifo && errno == ENXIO) return FailReplacement(ERROR_PIPE_NOT_CONNECTED);
    return FailReplacementWithErrno(errno);
  }
  // The writes themselves wait for the reader as a pipe's writes do.
  const int flags = fcntl(fd, F_GETFL);
  if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
    const int error = errno;
    close(fd);
    return FailReplacementWithErrno(error);
  }
  m_fd = fd;
  m_inPlace = true;
  if (fifo) HoldBrokenPipe();
  return true;
}

struct FileReplacement::HeldBrokenPipe {
  sigset_t mask;  // the thread's mask before
  bool wasPending = false;
};

FileReplacement::FileReplacement() = default;
FileReplacement::~FileReplacement() { Discard(); }

void FileReplacement::HoldBrokenPipe() {
  sigset_t pipe, pending;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  auto held = std::make_unique<HeldBrokenPipe>();
  held->wasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
  if (pthread_sigmask(SIG_BLOCK, &pipe, &held->mask) == 0) m_pipe = std::move(held);
}

void FileReplacement::ReleaseBrokenPipe() {
  if (!m_pipe) return;
  sigset_t pipe, pending;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  if (!m_pipe->wasPending && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
    const timespec now{0, 0};
    while (sigtimedwait(&pipe, nullptr, &now) == -1 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &m_pipe->mask, nullptr);
  m_pipe.reset();
}

int FileReplacement::Release() {
  m_released = m_fd >= 0;
  return m_fd;
}

bool FileReplacement::Write(std::string_view bytes) {
  if (m_fd < 0) return FailReplacement(ERROR_INVALID_HANDLE);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(m_fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      return FailReplacement(n < 0 && errno != ENOSPC && errno != EDQUOT ? ERROR_WRITE_FAULT : ERROR_DISK_FULL);
    done += static_cast<size_t>(n);
  }
  return true;
}

bool FileReplacement::Commit(bool sync) {
  if (m_fd < 0) return FailReplacement(ERROR_INVALID_HANDLE);
  bool ok = true;
  if (!m_released) {
    if (sync && !m_inPlace && fsync(m_fd) != 0) ok = false;
    if (close(m_fd) != 0) ok = false;
  }
  m_fd = -1;
  m_released = false;
  ReleaseBrokenPipe();
  if (!ok) SetLastError(ERROR_WRITE_FAULT);
  if (!m_temporary.empty()) {
    if (ok && rename(m_temporary.c_str(), m_target.c_str()) != 0) ok = FailReplacementWithErrno(errno);
    if (!ok) unlink(m_temporary.c_str());
    m_temporary.clear();
  }
  return ok;
}

void FileReplacement::Discard() {
  if (m_fd >= 0 && !m_released) close(m_fd);
  m_fd = -1;
  m_released = false;
  ReleaseBrokenPipe();
  if (!m_temporary.empty()) unlink(m_temporary.c_str());
  m_temporary.clear();
}

std::string EndOfLinks(const std::string& path) {
  const DWORD error = GetLastError();  // a question, not a failure
  std::string target;
  struct stat st {};
  bool exists = false;
  if (!FollowReplacedLinks(path, target, st, exists)) target = path;
  SetLastError(error);
  return target;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, bool makeFolder, bool sync) {
  FileReplacement file;
  if (!file.Open(path, makeFolder)) return false;
  if (!file.Write(bytes)) return false;  // the destructor throws the partial file away
  return file.Commit(sync);
}

}  // namespace orv::platform
