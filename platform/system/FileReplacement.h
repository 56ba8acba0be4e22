// Writing a file whole in the place of what stands at its name: every writer of the program's files goes through here,
// so that a failed write never leaves half a file and a name that leads elsewhere is written where it leads.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace orv::platform {

// A write that replaces the file a disk path (UTF-8) names:
// - a regular file, or none yet, is written under a temporary name beside it and renamed over it once complete, so
//   the name holds the old file or the new one whatever happens; a file replaced keeps its permissions and, where
//   the system lets us, its owner;
// - a symbolic link is followed to the end of its chain and the file there is replaced so, the links kept;
// - a FIFO or a character device (a pipe another program reads, /dev/null) cannot be replaced by a rename and is
//   written in place, as Windows writes to a pipe or to NUL; a FIFO that nobody is reading is refused at once rather
//   than waited for, since the wait could last forever, and a reader that goes away fails the write (as on Windows)
//   instead of ending the program with SIGPIPE;
// - a folder, a block device, a socket, a read-only file and links that loop are refused.
// A refusal or failure sets the last-error code and leaves the name as it was.
class FileReplacement {
 public:
  FileReplacement();
  ~FileReplacement();  // an uncommitted write is thrown away
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Opens the write; with `makeFolder` a missing folder of the file is made first. False when refused.
  bool Open(const std::string& path, bool makeFolder = false);
  // Where the bytes go, -1 when not open. A temporary file is open for reading too; a FIFO or device for writing
  // only.
  int Descriptor() const { return m_fd; }
  // Hands the descriptor to a stream that will close it; Commit then only puts the file in place.
  int Release();
  // All of the bytes, or false.
  bool Write(std::string_view bytes);
  // Closes the descriptor (unless released) and puts the file in place; with `sync` the file reaches the disk before
  // its rename. False, the temporary file removed and the target as it was, when closing or renaming failed.
  bool Commit(bool sync = false);
  // Closes the descriptor (unless released) and removes what was written under a temporary name.
  void Discard();

  bool InPlace() const { return m_inPlace; }
  // The file that is written: the end of the links' chain.
  const std::string& Target() const { return m_target; }

 private:
  bool OpenInPlace(bool fifo);
  void HoldBrokenPipe();
  void ReleaseBrokenPipe();

  int m_fd = -1;
  bool m_released = false;
  bool m_inPlace = false;
  std::string m_target;
  std::string m_temporary;
  // While a FIFO is written, SIGPIPE is held back for this thread and what it raised is taken away at the end.
  struct HeldBrokenPipe;
  std::unique_ptr<HeldBrokenPipe> m_pipe;
};

// Where a file written at `path` goes: the end of the chain of symbolic links that starts there, or the path itself
// when it is no link or its links cannot be followed.
std::string EndOfLinks(const std::string& path);

// Writes the bytes through a FileReplacement. False, with the last-error code set, when the file was refused or
// could not be written; the old file then stays as it was.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, bool makeFolder = false, bool sync = false);

}  // namespace orv::platform
