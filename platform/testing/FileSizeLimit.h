// A full disk for the length of a scope: a file-size limit under which writes past it fail with EFBIG.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace orv::testing {

// The limit counts per file, so a save that writes a temporary file and renames it fails at the same size as one
// that writes in place; SIGXFSZ is ignored meanwhile, so the failing write returns instead of ending the program.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = m_saved;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    signal(SIGXFSZ, m_handler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_saved;
  sighandler_t m_handler;
};

}  // namespace orv::testing
