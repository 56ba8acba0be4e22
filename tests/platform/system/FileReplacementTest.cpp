// Every file is written whole in the place of what stands at its name: a file replaced atomically with its
// permissions, links followed and kept, a FIFO written in place or refused when nobody reads it, a folder refused.
#include "platform/system/FileReplacement.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/FileTargets.h"
#include "platform/testing/PlatformTest.h"
#include "platform/win32.h"

namespace {

using orv::platform::FileReplacement;
using orv::platform::WriteFileAtomically;
using orv::testing::FileTarget;

// More than a pipe holds, so that a FIFO's writer waits for its reader on the way.
std::string ManyBytes() {
  std::string bytes;
  for (int i = 0; bytes.size() < 300000; ++i) bytes += "satır " + std::to_string(i) + "\n";
  return bytes;
}

class FileReplacementTest : public orv::testing::PlatformTest {
 protected:
  std::ptrdiff_t Entries() const {
    return std::distance(std::filesystem::directory_iterator(ProgramFolder()), std::filesystem::directory_iterator());
  }
};

TEST_F(FileReplacementTest, EveryKindOfTargetIsWrittenAsItMustBe) {
  const std::string bytes = ManyBytes();
  for (const auto kind : orv::testing::AllFileTargetKinds()) {
    SCOPED_TRACE(orv::testing::FileTargetName(kind));
    const std::string folder = orv::testing::MakeTemporaryFolder("orv-replace");
    {
      FileTarget target(kind, folder, "dosya.txt");
      const bool written = WriteFileAtomically(target.Path(), bytes);
      EXPECT_TRUE(target.Check(written));
      if (written) {
        EXPECT_EQ(bytes, target.Contents());
      } else {
        EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
      }
    }
    orv::testing::RemoveFolderTree(folder);
  }
}

// A null device of the test's own (the system's own is never put at risk), and a link to it: written in place, the
// device and the link kept, nothing left beside them. Only where the test may make a device.
TEST_F(FileReplacementTest, ACharacterDeviceIsWrittenInPlaceAndNeverReplaced) {
  const std::string device = ProgramPath("bos");
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "no device can be made here";
  ASSERT_EQ(0, symlink("bos", ProgramPath("hic").c_str()));
  const std::ptrdiff_t before = Entries();
  for (const char* name : {"bos", "hic"}) {
    SCOPED_TRACE(name);
    FileReplacement file;
    ASSERT_TRUE(file.Open(ProgramPath(name)));
    EXPECT_TRUE(file.InPlace());
    EXPECT_EQ(device, file.Target());
    EXPECT_TRUE(file.Write(ManyBytes()));
    EXPECT_TRUE(file.Commit());
    EXPECT_TRUE(std::filesystem::is_character_file(std::filesystem::symlink_status(device)));
  }
  EXPECT_TRUE(std::filesystem::is_symlink(ProgramPath("hic")));
  EXPECT_EQ(before, Entries());
}

TEST_F(FileReplacementTest, AWriteNotCommittedLeavesTheOldFileAndNothingElse) {
  std::ofstream(ProgramPath("eski.txt")) << "eski";
  const std::ptrdiff_t before = Entries();
  {
    FileReplacement file;
    ASSERT_TRUE(file.Open(ProgramPath("eski.txt")));
    ASSERT_TRUE(file.Write("yarım"));
  }
  std::ifstream in(ProgramPath("eski.txt"));
  EXPECT_EQ("eski", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  EXPECT_EQ(before, Entries());
}

TEST_F(FileReplacementTest, TargetsThatCannotBeWrittenAreRefusedAndLeftAlone) {
  struct Case {
    const char* what;
    DWORD error;
  };
  // A read-only file, links that lead round in a circle, and a file in a folder that does not exist.
  std::ofstream(ProgramPath("salt")) << "eski";
  chmod(ProgramPath("salt").c_str(), 0444);
  ASSERT_EQ(0, symlink("daire2", ProgramPath("daire1").c_str()));
  ASSERT_EQ(0, symlink("daire1", ProgramPath("daire2").c_str()));
  const std::ptrdiff_t before = Entries();
  const Case cases[] = {
      {"salt", ERROR_ACCESS_DENIED}, {"daire1", ERROR_CANT_RESOLVE_FILENAME}, {"yok/dosya", ERROR_PATH_NOT_FOUND}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(WriteFileAtomically(ProgramPath(c.what), "yeni"));
    EXPECT_EQ(c.error, GetLastError());
  }
  std::ifstream in(ProgramPath("salt"));
  EXPECT_EQ("eski", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  EXPECT_EQ("daire2", std::filesystem::read_symlink(ProgramPath("daire1")).string());
  EXPECT_EQ(before, Entries());
}

// A reader that goes away fails the write, as a broken pipe does on Windows; SIGPIPE, which would end the program,
// is taken away and the thread's signal mask is as it was.
TEST_F(FileReplacementTest, AFifoWhoseReaderLeavesFailsTheWriteWithoutEndingTheProgram) {
  const std::string fifo = ProgramPath("boru");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  FileReplacement file;
  ASSERT_TRUE(file.Open(fifo));
  EXPECT_TRUE(file.InPlace());
  close(reader);
  EXPECT_FALSE(file.Write(ManyBytes()));
  file.Discard();
  sigset_t mask, pending;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_FALSE(sigismember(&mask, SIGPIPE));
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
