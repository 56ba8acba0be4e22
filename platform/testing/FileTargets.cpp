// What a file's name may stand for when a writer of the program writes it, made in a test's folder, and what the
// writer must leave there: every writer's tests go through the same kinds of target and the same checks.
#include "platform/testing/FileTargets.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace orv::testing {

namespace {

// The other folder, where the links lead, inside the test's folder.
constexpr char kFileTargetsOtherFolder[] = "hedef";
// Deliberately not what a writer gets by simply creating a file: under the usual umask of 022 that
// gives 0644, so Check can tell permissions that were carried over from fresh ones.
constexpr mode_t kFileTargetsMode = 0640;

// readlink adds no terminating NUL, so the string is built from the returned length. A name that
// is missing or is no link gives an empty string.
std::string LinkText(const std::string& path) {
  char text[4096];
  const ssize_t n = readlink(path.c_str(), text, sizeof text);
  return n < 0 ? std::string() : std::string(text, static_cast<size_t>(n));
}

// lstat looks at the name itself and does not follow it, so a link that was replaced by a regular
// file no longer counts as S_IFLNK. A missing name is of no kind.
bool KindAt(const std::string& path, mode_t kind) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

}  // namespace

// A kind added to the enum has to be added here as well, or no test that takes its cases from this
// table will run it.
const std::vector<FileTargetKind>& AllFileTargetKinds() {
  static const std::vector<FileTargetKind> kinds = {FileTargetKind::Regular,    FileTargetKind::Link,
                                                    FileTargetKind::LinkToNone, FileTargetKind::ReadFifo,
                                                    FileTargetKind::UnreadFifo, FileTargetKind::Folder};
  return kinds;
}

const char* FileTargetName(FileTargetKind kind) {
  switch (kind) {
    case FileTargetKind::Regular:
      return "a regular file";
    case FileTargetKind::Link:
      return "links to a file";
    case FileTargetKind::LinkToNone:
      return "a link to no file yet";
    case FileTargetKind::ReadFifo:
      return "a FIFO being read";
    case FileTargetKind::UnreadFifo:
      return "a FIFO nobody reads";
    case FileTargetKind::Folder:
      return "a folder";
  }
  return "?";
}

// Makes the target first and lists both folders last, so the listings already hold the target's
// own name and its links. file_ stays empty for FIFOs and folders, which Contents relies on.
FileTarget::FileTarget(FileTargetKind kind, const std::string& folder, const std::string& name,
                       const std::string& oldContents)
    : kind_(kind), folder_(folder), path_(folder + "/" + name), oldContents_(oldContents) {
  const std::string other = folder + "/" + kFileTargetsOtherFolder;
  mkdir(other.c_str(), 0777);
  switch (kind) {
    case FileTargetKind::Regular:
      file_ = path_;
      break;
    case FileTargetKind::Link:
      // Both links relative: the first to the second in the other folder, the second to the file beside it.
      file_ = other + "/" + name;
      // A relative link is resolved from the folder that holds it. For the name a.txt, path_ leads
      // to hedef/ara-a.txt, whose text a.txt then means hedef/a.txt; a writer that resolved either
      // text against the working directory would miss the file.
      EXPECT_EQ(0, symlink((std::string(kFileTargetsOtherFolder) + "/ara-" + name).c_str(), path_.c_str()));
      EXPECT_EQ(0, symlink(name.c_str(), (other + "/ara-" + name).c_str()));
      break;
    case FileTargetKind::LinkToNone:
      file_ = other + "/yeni-" + name;
      EXPECT_EQ(0, symlink(file_.c_str(), path_.c_str()));
      break;
    case FileTargetKind::ReadFifo:
    case FileTargetKind::UnreadFifo:
      EXPECT_EQ(0, mkfifo(path_.c_str(), 0600));
      break;
    case FileTargetKind::Folder:
      EXPECT_EQ(0, mkdir(path_.c_str(), 0777));
      break;
  }
  if (kind == FileTargetKind::Regular || kind == FileTargetKind::Link) {
    std::ofstream(file_, std::ios::binary) << oldContents_;
    // The umask may have cut the mode the stream created the file with, so it is set explicitly.
    EXPECT_EQ(0, chmod(file_.c_str(), kFileTargetsMode));
    struct stat st {};
    EXPECT_EQ(0, stat(file_.c_str(), &st));
    oldInode_ = st.st_ino;
    // Kept open until the destructor for two reasons: the old contents stay readable after the
    // name points to another file, and the old inode stays in use, so its number cannot be given
    // to the replacement and fool the comparison in Check.
    oldDescriptor_ = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (kind == FileTargetKind::ReadFifo) {
    // The reading end is open before the writer comes, so that the writer finds a reader; it reads whatever comes
    // until the writer has returned and the FIFO is empty.
    readEnd_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(readEnd_, 0);
    reader_ = std::thread([this] {
      char buffer[65536];
      for (;;) {
        pollfd wait{readEnd_, POLLIN, 0};
        // The 20 ms limit brings the loop back to writerDone_ even if no writer ever opens the
        // FIFO; otherwise the join in FinishReading could hang.
        poll(&wait, 1, 20);
        const ssize_t n = read(readEnd_, buffer, sizeof buffer);
        if (n > 0) {
          received_.append(buffer, static_cast<size_t>(n));
          continue;
        }
        if (writerDone_.load()) break;
      }
    });
  }
  listing_ = ListFolder(folder_);
  otherListing_ = ListFolder(other);
}

FileTarget::~FileTarget() {
  // The thread must end before its descriptor is closed, and destroying a thread that is still
  // joinable would terminate the program.
  FinishReading();
  if (readEnd_ >= 0) close(readEnd_);
  if (oldDescriptor_ >= 0) close(oldDescriptor_);
}

// To be called only once the writer has returned. Contents, Check and the destructor all call it;
// after the first join, and for kinds that have no thread, it does nothing. received_ belongs to
// the thread until the join, so it is read only afterwards.
void FileTarget::FinishReading() {
  if (!reader_.joinable()) return;
  writerDone_ = true;
  reader_.join();
}

// Gives one name per line, sorted because readdir promises no order, so that two listings compare
// as plain strings.
std::string FileTarget::ListFolder(const std::string& folder) const {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const std::string& name : names) listing += name + "\n";
  return listing;
}

// The first call fixes the answer for good, so it must come after the write. A FIFO nobody reads
// and a folder give an empty string.
const std::string& FileTarget::Contents() {
  if (contentsRead_) return contents_;
  contentsRead_ = true;
  FinishReading();
  if (kind_ == FileTargetKind::ReadFifo) {
    contents_ = received_;
  } else if (!file_.empty()) {
    std::ifstream in(file_, std::ios::binary);
    contents_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return contents_;
}

::testing::AssertionResult FileTarget::Check(bool written) {
  FinishReading();
  const std::string other = folder_ + "/" + kFileTargetsOtherFolder;
  // A correct refusal goes on to the checks below, since a refused target must also be left
  // untouched.
  if (written != Writable())
    return ::testing::AssertionFailure() << FileTargetName(kind_) << (written ? " was written" : " was not written");
  std::string otherAfter = otherListing_;
  switch (kind_) {
    case FileTargetKind::Regular:
    case FileTargetKind::Link: {
      struct stat st {};
      if (lstat(file_.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return ::testing::AssertionFailure() << "no regular file at " << file_;
      if (st.st_ino == oldInode_)
        return ::testing::AssertionFailure() << "the file was rewritten in place, not replaced whole";
      if ((st.st_mode & 07777) != kFileTargetsMode) {
        char mode[16];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return ::testing::AssertionFailure() << "the file's permissions are " << mode;
      }
      // One byte more than the old contents is asked for, so that an old file that grew is noticed
      // too: for the 12 bytes of "old contents", an append makes the read return 13. A truncated
      // file returns fewer and differs as well.
      std::string old(oldContents_.size() + 1, '\0');
      const ssize_t n = pread(oldDescriptor_, old.data(), old.size(), 0);
      if (n < 0 || old.substr(0, static_cast<size_t>(n)) != oldContents_)
        return ::testing::AssertionFailure() << "the old file was changed before it was replaced";
      if (kind_ == FileTargetKind::Link) {
        const std::string name = path_.substr(folder_.size() + 1);
        if (!KindAt(path_, S_IFLNK) || LinkText(path_) != std::string(kFileTargetsOtherFolder) + "/ara-" + name ||
            !KindAt(other + "/ara-" + name, S_IFLNK) || LinkText(other + "/ara-" + name) != name)
          return ::testing::AssertionFailure() << "the links were not kept";
      }
      break;
    }
    case FileTargetKind::LinkToNone:
      if (!KindAt(path_, S_IFLNK) || LinkText(path_) != file_)
        return ::testing::AssertionFailure() << "the link was not kept";
      if (!KindAt(file_, S_IFREG)) return ::testing::AssertionFailure() << "no file was made where the link leads";
      {
        // The other folder gains the new file and nothing else.
        const std::string made = file_.substr(other.size() + 1) + "\n";
        otherAfter = ListFolder(other);
        // Finding the new name is not enough: the listing must also have grown by exactly that
        // line. For a.txt the line "yeni-a.txt" with its newline is 11 characters, so a leftover
        // temporary file makes the difference larger.
        if (otherAfter.find(made) == std::string::npos || otherAfter.size() != otherListing_.size() + made.size())
          return ::testing::AssertionFailure() << "the other folder held\n"
                                               << otherListing_ << "and holds\n"
                                               << otherAfter;
        break;
      }
    case FileTargetKind::ReadFifo:
    case FileTargetKind::UnreadFifo:
      // A writer that renames a temporary file over the name would leave a regular file here.
      if (!KindAt(path_, S_IFIFO)) return ::testing::AssertionFailure() << "the FIFO was replaced";
      break;
    case FileTargetKind::Folder:
      if (!KindAt(path_, S_IFDIR) || !ListFolder(path_).empty())
        return ::testing::AssertionFailure() << "the folder was changed";
      break;
  }
  // Replacing a file keeps its name, so the listing must be the same as before; a leftover
  // temporary file shows up as an extra line.
  if (ListFolder(folder_) != listing_)
    return ::testing::AssertionFailure() << "the folder held\n" << listing_ << "and holds\n" << ListFolder(folder_);
  if (ListFolder(other) != otherAfter)
    return ::testing::AssertionFailure() << "the other folder held\n"
                                         << otherAfter << "and holds\n"
                                         << ListFolder(other);
  return ::testing::AssertionSuccess();
}

}  // namespace orv::testing
