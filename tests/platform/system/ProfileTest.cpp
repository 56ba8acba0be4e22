// Private-profile files: lookups without case, the double-terminated lists with their truncation, and edits that
// keep the rest of the file and its CR LF line ends.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/testing/PlatformTest.h"
#include "platform/win32.h"

namespace {

// Runs the private-profile calls against a real file and checks both what they return and the
// bytes they leave on disk. A test usually puts kTextures in place with WriteFile, makes its call
// on path_, then looks through Get or ReadFile. Get uses the API's own lookup and so shows what a
// program would see, while ReadFile goes round it and shows blanks, order and line ends. SetUp
// chooses a path but makes no file, so a test that needs one must write it first. Expected counts
// rely on text with one byte per character, Turkish letters included.
class Profile : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    path_ = ProgramPath("textures.ini");
  }
  // Binary mode keeps CR LF as given. The temporary stream closes at the end of the statement, so
  // the text is on disk before the next call reads it.
  void WriteFile(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string ReadFile() {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Get(const char* section, const char* key, const char* fallback = "") {
    char buffer[256];
    // The count leaves out the terminator, so it is the string's length; a value over 255
    // characters would come back cut.
    const DWORD n = GetPrivateProfileStringA(section, key, fallback, buffer, sizeof buffer, path_.c_str());
    return std::string(buffer, n);
  }
  std::string path_;
};

// The second key has blanks around its name and a quoted value with a comma in it. The blank line
// before [Diğer] counts as part of the section above it when sections are edited.
const char kTextures[] =
    "; orvMimar dokular\r\n"
    "[orvMimar Texture Definitions]\r\n"
    "tugla.bmp=Tuğla duvar,0.5\r\n"
    "  Beton.BMP = \"Brüt beton, 1\"  \r\n"
    "\r\n"
    "[Diğer]\r\n"
    "x=1\r\n";

TEST_F(Profile, ValuesAreFoundWhateverTheCaseAndLoseBlanksAndQuotes) {
  WriteFile(kTextures);
  EXPECT_EQ(Get("ORVMIMAR texture definitions", "TUGLA.bmp"), "Tuğla duvar,0.5");
  EXPECT_EQ(Get("orvMimar Texture Definitions", "beton.bmp"), "Brüt beton, 1");
  EXPECT_EQ(Get("DİĞER", "x"), "1");
  EXPECT_EQ(Get("orvMimar Texture Definitions", "yok.bmp", "z,1  "), "z,1");  // the default loses trailing blanks
  // A null default acts as empty text.
  EXPECT_EQ(Get("Yok", "x", nullptr), "");
  // A file that does not exist reads as empty.
  char buffer[8];
  EXPECT_EQ(GetPrivateProfileStringA("a", "b", "def", buffer, sizeof buffer, ProgramPath("none.ini").c_str()), 3u);
  EXPECT_STREQ(buffer, "def");
}

TEST_F(Profile, AReadOnlyFileIsNotWritten) {
  WriteFile(kTextures);
  ASSERT_TRUE(SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY));
  // Cleared first, so the code checked below can only come from the refused write.
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileStringA("Diğer", "x", "2", path_.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Writable again: the same write then succeeds, which shows that the attribute alone stood in
  // its way.
  SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadFile(), kTextures);
  EXPECT_TRUE(WritePrivateProfileStringA("Diğer", "x", "2", path_.c_str()));
  EXPECT_EQ(Get("Diğer", "x"), "2");
}

TEST_F(Profile, ProgramPathsFindTheFileWhateverItsCase) {
  WriteFile(kTextures);
  char buffer[32];
  // Names the file in capitals with a Windows path, while on disk it is textures.ini.
  const std::string windowsPath = WindowsPathFromHost(ProgramFolder()) + "\\TEXTURES.INI";
  EXPECT_EQ(GetPrivateProfileStringA("Diğer", "x", "", buffer, sizeof buffer, windowsPath.c_str()), 1u);
  EXPECT_TRUE(WritePrivateProfileStringA("Diğer", "y", "2", windowsPath.c_str()));
  EXPECT_EQ(Get("Diğer", "y"), "2");  // the same file, not a second one in another case
}

TEST_F(Profile, NullKeyListsTheKeysOfASectionAsADoubleTerminatedList) {
  WriteFile(kTextures);
  char buffer[64];
  const DWORD n =
      GetPrivateProfileStringA("orvmimar texture definitions", nullptr, "", buffer, sizeof buffer, path_.c_str());
  // The count leaves out only the list's final terminator.
  EXPECT_EQ(n, 20u);
  // Each name takes 10 bytes with its terminator, which gives 20; n + 1 brings the final zero into
  // the comparison. The explicit length is needed because a string made from the bare literal
  // would end at its first zero.
  EXPECT_EQ(std::string(buffer, n + 1), std::string("tugla.bmp\0Beton.BMP\0\0", 21));
  // The section names likewise.
  const DWORD m = GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, path_.c_str());
  // 28 + 1 and 5 + 1 give a count of 35, and the final zero makes 36 bytes.
  EXPECT_EQ(std::string(buffer, m + 1), std::string("orvMimar Texture Definitions\0Diğer\0\0", 36));
  // An empty section gives an empty list.
  EXPECT_EQ(GetPrivateProfileStringA("Yok", nullptr, "", buffer, sizeof buffer, path_.c_str()), 0u);
  // Both zeros are written even for an empty list, so a caller walking it stops at once.
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], '\0');
}

TEST_F(Profile, TruncationFollowsTheDocumentedCounts) {
  WriteFile(kTextures);
  // A value that does not fit keeps size - 1 characters and one zero, a list size - 2 and two
  // zeros. The whole list needs 21 bytes: with 20 it keeps 18, which ends in "Beton.BM", and with
  // 12 it keeps 10, which ends just after the first key's own zero.
  struct Case {
    const char* key;  // null: the key list
    DWORD size;
    DWORD result;
    std::string contents;  // the first `size` bytes of the buffer
  } cases[] = {
      {"x", 1, 0, std::string("\0", 1)},
      {"tugla.bmp", 6, 5, std::string("Tuğla\0", 6)},
      {nullptr, 12, 10, std::string("tugla.bmp\0\0\0", 12)},
      {nullptr, 8, 6, std::string("tugla.\0\0", 8)},
      {nullptr, 2, 0, std::string("\0\0", 2)},
      {nullptr, 21, 20, std::string("tugla.bmp\0Beton.BMP\0\0", 21)},
      {nullptr, 20, 18, std::string("tugla.bmp\0Beton.BM\0\0", 20)},
  };
  for (const Case& c : cases) {
    char buffer[64];
    // The filler makes a byte written past c.size visible. The buffer is larger than the largest
    // size, 21, so the check itself stays inside it.
    std::memset(buffer, 'X', sizeof buffer);
    // The null test must come first, since a std::string cannot be made from a null pointer.
    const char* section = c.key != nullptr && std::string(c.key) == "x" ? "Diğer" : "orvMimar Texture Definitions";
    EXPECT_EQ(GetPrivateProfileStringA(section, c.key, "", buffer, c.size, path_.c_str()), c.result)
        << (c.key ? c.key : "(list)") << " in " << c.size;
    EXPECT_EQ(std::string(buffer, c.size), c.contents) << (c.key ? c.key : "(list)") << " in " << c.size;
    EXPECT_EQ(buffer[c.size], 'X');  // nothing written past the buffer
  }
}

TEST_F(Profile, WritingKeepsTheRestOfTheFileAndItsLineEnds) {
  WriteFile(kTextures);
  // A new key goes after the section's last entry, before the blank line. A replaced line takes
  // the caller's spelling, so x=1 becomes X=2 under an unchanged [Diğer], and a new section goes
  // to the end.
  EXPECT_TRUE(WritePrivateProfileStringA("orvMimar Texture Definitions", "mermer.bmp", "Mermer,0.6", path_.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("DİĞER", "X", "2", path_.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Yeni", "a", "b", path_.c_str()));
  EXPECT_EQ(ReadFile(),
            "; orvMimar dokular\r\n"
            "[orvMimar Texture Definitions]\r\n"
            "tugla.bmp=Tuğla duvar,0.5\r\n"
            "  Beton.BMP = \"Brüt beton, 1\"  \r\n"
            "mermer.bmp=Mermer,0.6\r\n"
            "\r\n"
            "[Diğer]\r\n"
            "X=2\r\n"
            "[Yeni]\r\n"
            "a=b\r\n");
}

TEST_F(Profile, NullValueDeletesTheKeyAndNullKeyTheSection) {
  WriteFile(kTextures);
  // The whole line goes, with its blanks and quotes, and a deleted section takes its header along.
  EXPECT_TRUE(WritePrivateProfileStringA("orvMimar Texture Definitions", "BETON.bmp", nullptr, path_.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("diğer", nullptr, nullptr, path_.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Yok", "yok", nullptr, path_.c_str()));  // nothing to delete: still TRUE
  EXPECT_EQ(ReadFile(),
            "; orvMimar dokular\r\n"
            "[orvMimar Texture Definitions]\r\n"
            "tugla.bmp=Tuğla duvar,0.5\r\n"
            "\r\n");
}

TEST_F(Profile, ANewFileIsCreatedAndReadBack) {
  const std::string file = ProgramPath("yeni.ini");
  EXPECT_TRUE(WritePrivateProfileStringA("Genel", "Sayı", "42", file.c_str()));
  EXPECT_EQ(GetPrivateProfileIntA("genel", "SAYI", 7, file.c_str()), 42u);
  EXPECT_EQ(GetPrivateProfileIntA("genel", "yok", 7, file.c_str()), 7u);
  // Digits count up to the first other character, so 12abc gives 12 and abc gives 0, not the
  // default. An empty value gives the default 7 as a missing key does, and a number too large is
  // held at the highest UINT.
  struct Case {
    const char* value;
    UINT result;
  } cases[] = {{"12abc", 12}, {"abc", 0}, {"-5", 0}, {"\"9\"", 9}, {"", 7}, {"99999999999", 0xFFFFFFFFu}};
  for (const Case& c : cases) {
    ASSERT_TRUE(WritePrivateProfileStringA("Genel", "n", c.value, file.c_str()));
    EXPECT_EQ(GetPrivateProfileIntA("Genel", "n", 7, file.c_str()), c.result) << c.value;
  }
}

TEST_F(Profile, AFileInAMissingFolderIsNotWritten) {
  const std::string file = ProgramPath("YOK/ayar.ini");
  // The folder must not be made as a side effect of the failed write.
  EXPECT_FALSE(WritePrivateProfileStringA("a", "b", "c", file.c_str()));
  EXPECT_FALSE(std::filesystem::exists(ProgramPath("YOK")));
}

TEST_F(Profile, TextThatWouldBreakTheFileIsRefused) {
  WriteFile(kTextures);
  const std::string before = ReadFile();
  // Written as it stands, this value would start a section of its own on the next read. Section A
  // is not in the file, so any write let through would show as added text.
  EXPECT_FALSE(WritePrivateProfileStringA("A", "k", "line1\r\n[Injected]", path_.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("A", "k=v", "x", path_.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("A]", "k", "x", path_.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "k", "x", path_.c_str()));
  EXPECT_EQ(ReadFile(), before);
}

TEST_F(Profile, SectionsAreReadAndReplacedWhole) {
  WriteFile(kTextures);
  char buffer[64];
  const DWORD n = GetPrivateProfileSectionA("Diğer", buffer, sizeof buffer, path_.c_str());
  EXPECT_EQ(std::string(buffer, n + 1), std::string("x=1\0\0", 5));
  // The literal's own terminator closes the list after b=2. The new lines replace the old ones, so
  // x is gone afterwards.
  EXPECT_TRUE(WritePrivateProfileSectionA("diğer", "a=1\0b=2\0", path_.c_str()));
  EXPECT_EQ(Get("Diğer", "a"), "1");
  EXPECT_EQ(Get("Diğer", "b"), "2");
  EXPECT_EQ(Get("Diğer", "x", "gone"), "gone");
}

TEST_F(Profile, BareNamesLiveInTheConfigurationFolder) {
  EXPECT_EQ(orv::platform::ProfileFilePath("win.ini"), SettingsFolder() + "/win.ini");
  EXPECT_EQ(orv::platform::ProfileFilePath("Ayarş.ini"), SettingsFolder() + "/Ayar\xC5\x9F.ini");  // UTF-8 on disk
  // Calls without a file name work on win.ini.
  EXPECT_TRUE(WriteProfileStringA("windows", "Beep", "yes"));
  char buffer[8];
  EXPECT_EQ(GetProfileStringA("Windows", "beep", "", buffer, sizeof buffer), 3u);
  EXPECT_EQ(GetProfileIntA("Windows", "none", 5), 5u);
}

}  // namespace
