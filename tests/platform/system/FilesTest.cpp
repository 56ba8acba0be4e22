// Program paths reach the right files whatever their case, and the Windows file functions behave as Windows does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/FileTargets.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/TempFolderTest.h"
#include "platform/win32.h"

namespace fs = std::filesystem;

// Drives the program's path translation and its Windows-style file calls against a real folder,
// then compares return values, error codes and what std::filesystem finds on disk. The fixture's
// tests use relative names, so they need folder_ to be the current folder. Entries are often made
// under one spelling and reached through another case, so a lookup that compares names exactly
// would fail. GetLastError belongs to the Windows call just before it and is read before the next
// one can replace it. Pattern matching and the killed-process case need no fixture; the latter
// makes and removes its own folder.
class Files : public TempFolderTest {
 protected:
  // Names come back in the order the search yields them, unsorted, so comparing the vector also
  // checks the order. No match gives an empty vector, with no search handle to close.
  std::vector<std::string> FindAll(const char* pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern, &data);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      names.push_back(data.cFileName);
    } while (FindNextFileA(search, &data));
    // The loop stops on any failure of FindNextFileA; only this code tells the end of the list
    // from a search that broke off. It is read before FindClose, which may set an error of its
    // own.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    return names;
  }
};

// Paths

TEST_F(Files, RootedProgramPathFindsDataFolderOfAnyCaseInTheCurrentFolder) {
  fs::create_directory("rud");
  WriteDiskFile("rud/X.DAT", "door");
  // A leading backslash without a drive leads to the current folder here, not to the disk's root,
  // and the result takes the spelling on disk: \RUD\x.dat becomes rud/X.DAT.
  EXPECT_EQ(HostPathFromWindows("\\RUD\\x.dat"), "rud/X.DAT");
  EXPECT_EQ(HostPathFromWindows("RUD/x.Dat"), "rud/X.DAT");
  WIN32_FIND_DATAA data;
  for (const char* path : {"\\RUD\\x.dat", "\\rud", "\\RUD\\*.dat"}) {
    HANDLE search = FindFirstFileA(path, &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << path;
    // path[0] is the backslash, so path[2] is the second letter of the name: lower-case 'u' only
    // in "\rud", which finds the folder itself. The other two have 'U' and find the file.
    EXPECT_STREQ(data.cFileName, path[2] == 'u' ? "rud" : "X.DAT");
    FindClose(search);
  }
  FILE* f = OpenStdioFile("\\RUD\\x.dat", "rb");
  ASSERT_NE(f, nullptr);
  char text[8] = {};
  // With an item size of 1 the result counts bytes: 8 are asked for and 4 arrive. The zeros left
  // in the array end the string for the next check.
  EXPECT_EQ(fread(text, 1, sizeof text, f), 4u);
  EXPECT_STREQ(text, "door");
  fclose(f);
}

TEST_F(Files, AbsolutePathsWithDrivesReachTheRoot) {
  fs::create_directories("Stair/Profiles");
  const std::string windowsFolder = WindowsPathFromHost(folder_.string());
  ASSERT_EQ(windowsFolder.substr(0, 3), "C:\\");
  // Stair and Profiles exist and take their disk spelling. a.hnr does not exist, so it passes
  // through as written, which lets a new file be created at the translated path.
  EXPECT_EQ(HostPathFromWindows((windowsFolder + "\\STAIR\\profiles\\a.hnr").c_str()),
            folder_.string() + "/Stair/Profiles/a.hnr");
  EXPECT_EQ(HostPathFromWindows("c:/"), "/");
  EXPECT_EQ(CurrentWindowsDirectory(), windowsFolder);
}

TEST_F(Files, TurkishNamesAreUtf8OnDisk) {
  ASSERT_TRUE(CreateDirectoryA("Çatı", nullptr));
  // The plain literal holds code page 1254 bytes and the u8 literal UTF-8 bytes, so this asks the
  // disk for the converted name without going through the translation under test.
  EXPECT_TRUE(fs::is_directory(reinterpret_cast<const char*>(u8"Çatı")));
  HANDLE f = CreateFileA("ÇATI\\şekil.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  CloseHandle(f);
  EXPECT_TRUE(fs::exists(reinterpret_cast<const char*>(u8"Çatı/şekil.txt")));
  EXPECT_EQ(FindAll("çatı\\*.TXT"), std::vector<std::string>{"şekil.txt"});
}

TEST_F(Files, FullPathNameResolvesDotsWithoutTheDisk) {
  char buffer[MAX_PATH];
  LPSTR filePart = nullptr;
  const std::string current = CurrentWindowsDirectory();
  // The "." is dropped and "b\.." cancels out, leaving a\c.txt. Neither a nor b exists, so the
  // result must come from the text alone.
  const DWORD n = GetFullPathNameA("a\\.\\b\\..\\c.txt", MAX_PATH, buffer, &filePart);
  EXPECT_EQ(std::string(buffer), current + "\\a\\c.txt");
  EXPECT_EQ(n, std::string(buffer).size());
  EXPECT_STREQ(filePart, "c.txt");
  // Any drive letter comes out as C:, since the whole disk is one tree. The file part pointer may
  // be null.
  GetFullPathNameA("D:/x/../y", MAX_PATH, buffer, nullptr);
  EXPECT_STREQ(buffer, "C:\\y");
  char tiny[4];
  // When the buffer is too short, the result is the size needed with the terminator: the current
  // folder, a backslash, the three letters of "abc" and the zero, hence 5 more.
  EXPECT_EQ(GetFullPathNameA("abc", sizeof tiny, tiny, nullptr), current.size() + 5);
}

TEST_F(Files, CurrentDirectoryRoundTrips) {
  fs::create_directory("Sub");
  ASSERT_TRUE(SetCurrentDirectoryA("SUB"));
  char buffer[MAX_PATH];
  const DWORD n = GetCurrentDirectoryA(MAX_PATH, buffer);
  EXPECT_EQ(n, std::string(buffer).size());
  EXPECT_EQ(std::string(buffer), WindowsPathFromHost((folder_ / "Sub").string()));
  // Success counts the characters without the terminator, while a short buffer is answered with
  // the size to allocate, one more.
  EXPECT_EQ(GetCurrentDirectoryA(2, buffer), n + 1);
  EXPECT_FALSE(SetCurrentDirectoryA("missing"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Files, ModuleFileNameIsTheRunningProgram) {
  char buffer[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  ASSERT_GT(n, 0u);
  // /proc/self/exe is the link Linux keeps to the running program, so it gives the expected path
  // independently.
  EXPECT_EQ(HostPathFromWindows(buffer), fs::read_symlink("/proc/self/exe").string());
  char tiny[4];
  // Unlike the folder calls above, a short buffer is filled: three characters and a terminator in
  // four bytes. The result is the buffer's size, not the length needed.
  EXPECT_EQ(GetModuleFileNameA(nullptr, tiny, sizeof tiny), 4u);
  EXPECT_EQ(std::string(tiny), std::string(buffer, 3));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

// Searches

TEST(Wildcards, MatchAsWindowsDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // "*.*" also takes names without a dot, and "kapi.*" takes plain "kapi". In "*a*b" against
  // "xaab" the stars take "x" and "a"; "xaabc" fails because the c is left over. Each "?" needs a
  // character, so four do not match "abc".
  const Case cases[] = {
      {"*.dat", "KAPI.DAT", true}, {"*.dat", "kapi.data", false}, {"k?pi.*", "KAPI.DAT", true},
      {"*.*", "README", true},     {"*", "a.b.c", true},          {"kapi.*", "kapi", true},
      {"*a*b", "xaab", true},      {"*a*b", "xaabc", false},      {"????", "abc", false},
      {"ş*", "ŞEKER", true},       {"*ı*", "KIRIŞ", true},        {"a*", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST_F(Files, FindFirstFileListsMatchesInNameOrderWithFields) {
  fs::create_directory("KTP");
  WriteDiskFile("KTP/beta.DAT", "12345");
  WriteDiskFile("KTP/Alfa.dat", "");
  WriteDiskFile("KTP/gamma.txt", "");
  fs::create_directory("KTP/Sub.dat");
  // The order ignores case: by bytes, "Sub.dat" would come before "beta.DAT", since 'S' is less
  // than 'b'. Folders match a pattern just as files do.
  EXPECT_EQ(FindAll("ktp\\*.dat"), (std::vector<std::string>{"Alfa.dat", "beta.DAT", "Sub.dat"}));
  EXPECT_EQ(FindAll("KTP\\*"), (std::vector<std::string>{".", "..", "Alfa.dat", "beta.DAT", "gamma.txt", "Sub.dat"}));

  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA("ktp\\BETA.dat", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, "beta.DAT");
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  EXPECT_FALSE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  // FILETIME counts 100 ns from 1601: any recent file lies past 2020 (0x01D5C000_00000000 is late 2019).
  EXPECT_GT(data.ftLastWriteTime.dwHighDateTime, 0x01D5C000u);
  FindClose(search);
  search = FindFirstFileA("KTP\\sub.DAT", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  FindClose(search);

  // The folder exists but holds no match, which is a missing file; a pattern in a missing folder
  // is a missing path. Callers can tell the two apart by the code.
  EXPECT_EQ(FindFirstFileA("KTP\\*.bmp", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFileA("nowhere\\*.dat", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// Attributes, folders, copies and moves

TEST_F(Files, AttributesTellFoldersFilesAndReadOnly) {
  fs::create_directory("Dir");
  WriteDiskFile("file.txt", "x");
  EXPECT_EQ(GetFileAttributesA("dir"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesA("FILE.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_TRUE(SetFileAttributesA("file.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(GetFileAttributesA("file.txt") & FILE_ATTRIBUTE_READONLY);
  // Linux lets a file be unlinked by the rights of its folder, whatever the file's own mode, so
  // this refusal has to come from a check of the attribute.
  EXPECT_FALSE(DeleteFileA("file.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // FILE_ATTRIBUTE_NORMAL clears the read-only mark; without this step the deletion below would be
  // refused again.
  ASSERT_TRUE(SetFileAttributesA("file.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileA("file.txt"));
  // The failure value has every bit set, so testing it for a single attribute would succeed. It
  // must be compared as a whole.
  EXPECT_EQ(GetFileAttributesA("file.txt"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesA("nodir\\file.txt"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Files, FoldersAreCreatedAndRemovedWithWindowsErrors) {
  EXPECT_TRUE(CreateDirectoryA("Yeni", nullptr));
  // Linux would gladly make a second folder that differs only in case; the call has to find Yeni
  // first.
  EXPECT_FALSE(CreateDirectoryA("YENI", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Only the last folder of a path is created; the missing parent "a" is an error.
  EXPECT_FALSE(CreateDirectoryA("a\\b", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  WriteDiskFile("Yeni/f", "");
  EXPECT_FALSE(RemoveDirectoryA("yeni"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  EXPECT_FALSE(DeleteFileA("yeni"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(DeleteFileA("YENI\\F"));
  EXPECT_TRUE(RemoveDirectoryA("yeni"));
  EXPECT_FALSE(fs::exists("Yeni"));
}

TEST_F(Files, CopyAndMoveKeepOrRefuseExistingTargets) {
  WriteDiskFile("a.txt", "alpha");
  WriteDiskFile("b.txt", "beta");
  // The last argument is the "fail if it exists" flag. B.TXT counts as existing through b.txt,
  // whose contents must stay untouched.
  EXPECT_FALSE(CopyFileA("A.TXT", "B.TXT", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(ReadDiskFile("b.txt"), "beta");
  EXPECT_TRUE(CopyFileA("A.TXT", "B.TXT", FALSE));
  EXPECT_EQ(ReadDiskFile("b.txt"), "alpha");
  EXPECT_TRUE(CopyFileA("a.txt", "c.txt", TRUE));
  EXPECT_EQ(ReadDiskFile("c.txt"), "alpha");
  EXPECT_FALSE(CopyFileA("missing.txt", "d.txt", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // A refused move reports ERROR_ALREADY_EXISTS, where a refused copy reports ERROR_FILE_EXISTS.
  EXPECT_FALSE(MoveFileA("a.txt", "C.TXT"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileExA("a.txt", "C.TXT", MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(fs::exists("a.txt"));
  EXPECT_TRUE(MoveFileA("c.txt", "Renamed.txt"));
  EXPECT_EQ(ReadDiskFile("Renamed.txt"), "alpha");
  // Only the case changes: the entry takes the new spelling.
  EXPECT_TRUE(MoveFileA("renamed.txt", "RENAMED.TXT"));
  EXPECT_TRUE(fs::exists("RENAMED.TXT"));
  EXPECT_FALSE(fs::exists("Renamed.txt"));
  // No stray temporary copies are left behind.
  size_t count = 0;
  // Each regular file adds 1. After the moves only b.txt and RENAMED.TXT should remain.
  for (auto& e : fs::directory_iterator(".")) count += e.is_regular_file();
  EXPECT_EQ(count, 2u);
}

// A copy goes where the target's name leads, as every file is written; a FIFO is never read as a source, since
// that would wait for a writer.
TEST_F(Files, CopiesGoWhereTheTargetLeadsAndNeverWaitOnAFifo) {
  const std::string source = (folder_ / "kaynak.txt").string();
  WriteDiskFile(source, "kaynak");
  fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  for (const auto kind : orv::testing::AllFileTargetKinds()) {
    SCOPED_TRACE(orv::testing::FileTargetName(kind));
    const std::string folder = orv::testing::MakeTemporaryFolder("orv-copy");
    {
      // The inner block ends the target's life before its folder is removed.
      orv::testing::FileTarget target(kind, folder, "kopya.txt");
      // Some kinds of target may be refused, so the outcome goes to Check, and the contents are
      // compared only after a successful copy.
      const bool copied = CopyFileA(source.c_str(), target.Path().c_str(), FALSE);
      EXPECT_TRUE(target.Check(copied));
      if (copied) {
        EXPECT_EQ("kaynak", target.Contents());
      }
    }
    orv::testing::RemoveFolderTree(folder);
  }
  ASSERT_EQ(0, mkfifo("boru", 0600));
  // Opening a FIFO to read normally blocks until a writer comes, and none does here: a wrong
  // implementation would hang rather than fail.
  EXPECT_FALSE(CopyFileA("boru", "kopya.txt", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(fs::exists("kopya.txt"));
}

// Handles

TEST_F(Files, CreateFileDispositionsAndReadWriteSeek) {
  HANDLE f = CreateFileA("data.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  EXPECT_LT(IndexFromHandle(f), 0x10000u);  // a small table index, not a descriptor or a pointer
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(f, "0123456789", 10, &done, nullptr));
  EXPECT_EQ(done, 10u);
  // Four back from the end of ten bytes is offset 6, so the next read asks for 16 bytes and gets
  // the last four.
  EXPECT_EQ(SetFilePointer(f, -4, nullptr, FILE_END), 6u);
  char buffer[16] = {};
  ASSERT_TRUE(ReadFile(f, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(done, 4u);
  EXPECT_STREQ(buffer, "6789");
  EXPECT_TRUE(ReadFile(f, buffer, 4, &done, nullptr));  // at the end: success with nothing read
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(SetFilePointer(f, 3, nullptr, FILE_BEGIN), 3u);
  // The file is cut at the current pointer, so the seek to 3 must come first; "012" is what
  // remains.
  EXPECT_TRUE(SetEndOfFile(f));
  // Starts at a value other than zero to prove that the call writes the high half.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(f, &high), 3u);
  EXPECT_EQ(high, 0u);
  // The pointer stands at 3, so 10 back would be -7.
  EXPECT_EQ(SetFilePointer(f, -10, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  EXPECT_TRUE(FlushFileBuffers(f));
  EXPECT_TRUE(CloseHandle(f));
  EXPECT_FALSE(CloseHandle(f));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(ReadDiskFile("data.bin"), "012");

  struct Case {
    DWORD disposition;
    const char* name;
    bool opens;
    DWORD error;
  };
  // The rows run in order on one folder: data.bin is left from above, and new.bin, made by the
  // first OPEN_ALWAYS row, is what the next row finds as NEW.bin.
  const Case cases[] = {
      {CREATE_NEW, "DATA.BIN", false, ERROR_FILE_EXISTS},
      {CREATE_ALWAYS, "data.bin", true, ERROR_ALREADY_EXISTS},
      {OPEN_EXISTING, "none.bin", false, ERROR_FILE_NOT_FOUND},
      {OPEN_ALWAYS, "new.bin", true, ERROR_SUCCESS},
      {OPEN_ALWAYS, "NEW.bin", true, ERROR_ALREADY_EXISTS},
      {TRUNCATE_EXISTING, "none.bin", false, ERROR_FILE_NOT_FOUND},
      {OPEN_EXISTING, "no\\x.bin", false, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    HANDLE h = CreateFileA(c.name, GENERIC_WRITE, 0, nullptr, c.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.name << " " << c.disposition;
    // The error code matters after success too: ERROR_ALREADY_EXISTS says that the opened file was
    // there before, ERROR_SUCCESS that it was created.
    EXPECT_EQ(GetLastError(), c.error) << c.name << " " << c.disposition;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  EXPECT_EQ(ReadDiskFile("data.bin"), "");  // CREATE_ALWAYS emptied it
}

TEST_F(Files, ReadingNeedsReadAccess) {
  HANDLE f = CreateFileA("w.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  char c;
  // Starts at 5 so that the check below shows a failed read setting the count to zero.
  DWORD done = 5;
  EXPECT_FALSE(ReadFile(f, &c, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(done, 0u);
  CloseHandle(f);
  fs::create_directory("d");
  // On Linux a plain open for reading succeeds on a folder, so the call must refuse it itself.
  EXPECT_EQ(CreateFileA("d", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
}

// Temporary files

TEST_F(Files, TempFileNamesFollowTheWindowsRule) {
  const std::string folder = CurrentWindowsDirectory();
  char name[MAX_PATH];
  // Only the first three letters of the prefix count, and the number follows in hexadecimal:
  // "ORVX" and 0x1A2B give ORV1A2B.tmp.
  EXPECT_EQ(GetTempFileNameA(folder.c_str(), "ORVX", 0x1A2B, name), 0x1A2Bu);
  EXPECT_EQ(std::string(name), folder + "\\ORV1A2B.tmp");
  EXPECT_FALSE(fs::exists("ORV1A2B.tmp"));  // a given number only forms the name

  const UINT unique = GetTempFileNameA(folder.c_str(), "ORV", 0, name);
  ASSERT_NE(unique, 0u);
  char expected[16];
  // Pads to four upper-case hexadecimal digits, so a number such as 0x2B is expected as
  // ORV002B.tmp.
  snprintf(expected, sizeof expected, "ORV%04X.tmp", unique);
  EXPECT_EQ(std::string(name), folder + "\\" + expected);
  EXPECT_TRUE(fs::exists(expected));  // a chosen number's file is created
  char second[MAX_PATH];
  // The first file still exists, so its number is taken and another must be chosen.
  EXPECT_NE(GetTempFileNameA(folder.c_str(), "ORV", 0, second), unique);

  char temp[MAX_PATH];
  const DWORD n = GetTempPathA(MAX_PATH, temp);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(temp[n - 1], '\\');
  EXPECT_EQ(GetFileAttributesA(temp), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetTempFileNameA("missing", "ORV", 0, name), 0u);
}

TEST_F(Files, DeleteOnCloseTemporaryFilesVanish) {
  const std::string folder = CurrentWindowsDirectory();
  char name[MAX_PATH];
  ASSERT_NE(GetTempFileNameA(folder.c_str(), "ORV", 0, name), 0u);
  // GetTempFileNameA has already created the file, so CREATE_NEW would fail here.
  HANDLE f = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_FLAG_DELETE_ON_CLOSE | FILE_ATTRIBUTE_TEMPORARY, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  // The name is gone while the handle is still open, yet the writes, seeks and reads below go on
  // working through the handle.
  EXPECT_EQ(GetFileAttributesA(name), INVALID_FILE_ATTRIBUTES);
  DWORD done;
  ASSERT_TRUE(WriteFile(f, "menu", 4, &done, nullptr));
  SetFilePointer(f, 0, nullptr, FILE_BEGIN);
  char back[4];
  ASSERT_TRUE(ReadFile(f, back, 4, &done, nullptr));
  EXPECT_EQ(std::string(back, 4), "menu");
  EXPECT_EQ(GetFileSize(f, nullptr), 4u);

  // A later file of the same name is not the closed one's to remove.
  HANDLE later = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CREATE_NEW succeeds only on a free name, which confirms that the open file no longer holds it.
  ASSERT_NE(later, INVALID_HANDLE_VALUE);
  CloseHandle(later);
  CloseHandle(f);
  EXPECT_NE(GetFileAttributesA(name), INVALID_FILE_ATTRIBUTES);
  DeleteFileA(name);
  // Neither the first file nor the later one is left.
  EXPECT_TRUE(fs::is_empty("."));
}

TEST(FilesAtExit, DeleteOnCloseFilesStillOpenVanishWhenTheProgramIsKilled) {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char folderTemplate[] = "/tmp/orvexit.XXXXXX";
  ASSERT_NE(mkdtemp(folderTemplate), nullptr);
  const std::string file = std::string(folderTemplate) + "/open.tmp";
  // The statement runs in a child process. SIGKILL cannot be caught, so no destructor or exit
  // handler can remove the file; its removal must not depend on the program ending in order. A
  // failed setup exits with 1 instead, which does not match the expected signal.
  EXPECT_EXIT(
      {
        HANDLE f = CreateFileA(WindowsPathFromHost(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        DWORD done = 0;
        if (f == INVALID_HANDLE_VALUE || !WriteFile(f, "menu", 4, &done, nullptr)) exit(1);
        raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  // Checked in the parent, after the child has died.
  EXPECT_FALSE(fs::exists(file));
  fs::remove_all(folderTemplate);
}
