// What a file's name may stand for when a writer of the program writes it, made in a test's folder, and what the
// writer must leave there: every writer's tests go through the same kinds of target and the same checks.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace orv::testing {

enum class FileTargetKind {
  Regular,     // a file with other contents, read-write for its owner and readable by the group (0640)
  Link,        // a chain of two symbolic links to such a file in another folder
  LinkToNone,  // a symbolic link to a file that does not exist yet, in another folder
  ReadFifo,    // a FIFO that a thread of the test reads to its end
  UnreadFifo,  // a FIFO that nobody reads
  Folder,      // an empty folder
};
// What a regular target holds before the write, unless a test gives other contents.
inline constexpr char kFileTargetOldContents[] = "old contents";

// Every kind, for a table of cases.
const std::vector<FileTargetKind>& AllFileTargetKinds();
const char* FileTargetName(FileTargetKind kind);

// One target made under a name in `folder` (a disk path, UTF-8, made empty for it). Path() is the name to give the
// writer; once the writer has returned, Check(written) tells whether it did what every writer must, and Contents()
// what reached the file or the FIFO's reader.
// - A file, whether named or reached through links, is replaced whole: a file under a new inode, while a descriptor
//   opened on the old one still reads the old contents; with its permissions; the links kept as they were.
// - A link to nothing gets its file made where it leads; the link is kept.
// - A FIFO read by someone is written in place and stays a FIFO; one that nobody reads is refused at once.
// - A folder is refused and stays an empty folder.
// In every case nothing else is left in the folders: no temporary file.
class FileTarget {
 public:
  // A regular file at the end holds `oldContents` before the write (kFileTargetOldContents unless the writer reads
  // the file first and needs a file of its own format).
  FileTarget(FileTargetKind kind, const std::string& folder, const std::string& name,
             const std::string& oldContents = kFileTargetOldContents);
  ~FileTarget();
  FileTarget(const FileTarget&) = delete;
  FileTarget& operator=(const FileTarget&) = delete;

  const std::string& Path() const { return path_; }
  // Whether a writer should write this kind (false: it must refuse it).
  bool Writable() const { return kind_ != FileTargetKind::UnreadFifo && kind_ != FileTargetKind::Folder; }
  ::testing::AssertionResult Check(bool written);
  const std::string& Contents();

 private:
  std::string ListFolder(const std::string& folder) const;
  void FinishReading();

  FileTargetKind kind_;
  std::string folder_;
  std::string path_;
  std::string file_;  // the regular file at the end of the links
  std::string oldContents_;
  ino_t oldInode_ = 0;
  int oldDescriptor_ = -1;
  std::string listing_;  // of the folder, and of the other folder, before the write
  std::string otherListing_;
  // The FIFO's reader.
  int readEnd_ = -1;
  std::thread reader_;
  std::atomic<bool> writerDone_{false};
  std::string received_;
  bool contentsRead_ = false;
  std::string contents_;
};

}  // namespace orv::testing
