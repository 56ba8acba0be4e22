// The registry keeps HKEY_CURRENT_USER in a text file: values survive a restart, volatile keys do not, a damaged
// file is set aside, and keys and values enumerate in creation order.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system/SettingsStore.h"
#include "platform/testing/FileTargets.h"
#include "platform/testing/PlatformTest.h"
#include "platform/win32.h"

namespace {

// Drives the Reg calls from end to end: a value set through a handle changes the registry in
// memory, goes to the text file when a key is closed or flushed or the registry restarts, and is
// read from that file afterwards. Tests open their keys again after RestartRegistry instead of
// using the old handles. Others write the file by hand, or put a link or a plain file in its way,
// and check what the calls then report. This path has dots, blanks and a Turkish letter, which key
// names must carry through the file.
const char kAppKey[] = "Software\\orvYAPI\\ver3.00B4\\Turkish\\orvSTATİK WPX 99";

// Create and Open hand over a handle which the caller closes; closing is also what saves changes.
// Their checks record a failure without ending the test, so the handle may then be null.
class Registry : public orv::testing::PlatformTest {
 protected:
  HKEY Create(const char* path, DWORD options = REG_OPTION_NON_VOLATILE) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, &disposition),
        ERROR_SUCCESS);
    return key;
  }
  HKEY Open(const char* path, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, access, &key), ERROR_SUCCESS) << path;
    return key;
  }
  static void SetString(HKEY key, const char* name, const char* text) {
    // The size counts the terminator, which is stored as part of the text and comes back from
    // Query.
    EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), std::strlen(text) + 1),
              ERROR_SUCCESS);
  }
  static void SetDword(HKEY key, const char* name, DWORD value) {
    // Built by shifts, so the lowest byte comes first whatever the host's byte order: 0xDEADBEEF
    // is stored as EF BE AD DE.
    const BYTE bytes[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
    EXPECT_EQ(RegSetValueExA(key, name, 0, REG_DWORD, bytes, 4), ERROR_SUCCESS);
  }
  // Asks for the size first, then fetches that many bytes. A failed lookup gives "<missing>",
  // which keeps it apart from a value that exists but is empty. Texts come back with their
  // terminator, so tests add '\0' to what they expect.
  static std::string Query(HKEY key, const char* name, DWORD* type = nullptr) {
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS) return "<missing>";
    std::string data(size, '\0');
    EXPECT_EQ(RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(data.data()), &size), ERROR_SUCCESS);
    return data;
  }
  // Reads the raw bytes without the registry's help; a file that does not exist gives an empty
  // string.
  std::string FileText() {
    std::ifstream in(orv::platform::RegistryFilePath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<std::string> SubkeyNames(HKEY key) {
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
      // Set again on each pass, because the call replaces the room offered with the length of the
      // name found, terminator not counted.
      DWORD length = sizeof name;
      // Any failure ends the list, not just the end of the keys, so a name that did not fit would
      // show as a list cut short.
      if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      names.emplace_back(name, length);
    }
    return names;
  }
  // Works as SubkeyNames does, for the values of a key; their types and data are not asked for.
  static std::vector<std::string> ValueNames(HKEY key) {
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
      DWORD length = sizeof name;
      if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      names.emplace_back(name, length);
    }
    return names;
  }
};

TEST_F(Registry, StringDwordAndBinaryValuesSurviveARestart) {
  HKEY key = Create(kAppKey);
  SetString(key, "mru1", "C:\\Projeler\\Bina \"A\" şğü.prj");
  SetDword(key, "count", 0xDEADBEEF);
  const BYTE binary[] = {0x00, 0xFF, 0x0A, 0x22, 0x5C, 0x80};
  EXPECT_EQ(RegSetValueExA(key, "ToolBars", 0, REG_BINARY, binary, sizeof binary), ERROR_SUCCESS);
  // A value of no bytes is still a value: the name and type must come back, with a size of 0.
  EXPECT_EQ(RegSetValueExA(key, "Boş", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  RestartRegistry();
  key = Open("SOFTWARE\\ORVYAPI\\ver3.00b4\\turkish\\ORVSTATİK wpx 99");  // names compare without case
  DWORD type = 0;
  EXPECT_EQ(Query(key, "MRU1", &type), std::string("C:\\Projeler\\Bina \"A\" şğü.prj") + '\0');
  EXPECT_EQ(type, REG_SZ);
  // The explicit length matters for numbers and binary data, where a zero byte would otherwise end
  // the expected string.
  EXPECT_EQ(Query(key, "count", &type), std::string("\xEF\xBE\xAD\xDE", 4));
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(Query(key, "toolbars", &type), std::string(reinterpret_cast<const char*>(binary), sizeof binary));
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(Query(key, "BOŞ", &type), "");
  EXPECT_EQ(type, REG_BINARY);
  RegCloseKey(key);
  // Each handle opened above was closed, so a count other than 0 means a handle was lost inside
  // the registry.
  EXPECT_EQ(orv::platform::OpenRegistryHandles(), 0u);
}

TEST_F(Registry, FileLivesInTheConfigurationFolderAsUtf8Text) {
  EXPECT_EQ(orv::platform::RegistryFilePath(), SettingsFolder() + "/registry.txt");
  HKEY key = Create("Software\\Çizim");
  SetString(key, "ad", "İş\n\"x\"\x81");
  RegCloseKey(key);
  const std::string text = FileText();
  std::string asProgramText;
  EXPECT_TRUE(Utf8ToCp1254Exact(text, &asProgramText)) << "the file is UTF-8 of the code page's characters";
  // A line end is the only control character let through, so neither a CR nor a raw byte from a
  // value may reach the file.
  for (unsigned char c : text) EXPECT_TRUE(c == '\n' || c >= 0x20) << int(c);
  // The literals are in the code page and the file in UTF-8, so the expected text is converted
  // before the search.
  EXPECT_NE(text.find(Cp1254ToUtf8("key Software\\Çizim\n")), std::string::npos) << text;
  // Line ends, quotes and the code page's unassigned bytes are escaped; Turkish letters are written as they are.
  EXPECT_NE(text.find(Cp1254ToUtf8("value \"ad\" sz \"İş\\x0a\\\"x\\\"\\x81\"")), std::string::npos) << text;
  // Only the file itself is left in the folder: the temporary file was renamed into place.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SettingsFolder())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(Registry, VolatileKeysAreNotWrittenToDisk) {
  HKEY app = Create(kAppKey);
  // Bars hangs below a key that is kept, so saving has to leave out one branch and still write its
  // parent.
  HKEY bars = Create("Software\\orvYAPI\\ver3.00B4\\Turkish\\orvSTATİK WPX 99\\Bars", REG_OPTION_VOLATILE);
  SetString(bars, "Bar0", "geçici");
  SetString(app, "kalıcı", "evet");
  // Below a volatile key only volatile keys may be made.
  HKEY child = nullptr;
  EXPECT_EQ(RegCreateKeyExA(bars, "Sub", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &child, nullptr),
            ERROR_CHILD_MUST_BE_VOLATILE);
  // The refused call must not hand out a handle.
  EXPECT_EQ(child, nullptr);
  EXPECT_EQ(Query(bars, "bar0"), std::string("geçici") + '\0');  // still there until the restart
  RegCloseKey(bars);
  RegCloseKey(app);

  RestartRegistry();
  app = Open(kAppKey);
  // The value set on the parent at the same time as Bars was filled is kept.
  EXPECT_EQ(Query(app, "KALIcI"), std::string("evet") + '\0');  // dotless ı folds to I, c to C
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyExA(app, "Bars", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  RegCloseKey(app);
}

TEST_F(Registry, DamagedFileIsSetAsideAndReadsAsEmpty) {
  // The registry makes its folder when it first writes, so a file put there by hand needs the
  // folder made first.
  std::filesystem::create_directories(SettingsFolder());
  const std::string path = orv::platform::RegistryFilePath();
  // Each text spoils a different thing, such as a value before any key, a quote left open, a
  // letter the code page lacks, a broken % escape or bytes that are not UTF-8. Several begin with
  // a good "key Software" line, which must be dropped too: a file is taken whole or not at all.
  const char* damaged[] = {"key Software\nvalue \"a\" dword 12\n",
                           "value \"orphan\" sz \"x\"\n",
                           "key Software\nvalue \"a\" sz \"unterminated\n",
                           "rubbish\n",
                           "key Software\nvalue \"a\" sz \"\xCE\xA9 is not in the code page\"\n",
                           "key Software\\%4\n",
                           "key Software\\\xFF\xFE\n"};
  int n = 0;
  for (const char* content : damaged) {
    ++n;
    std::ofstream(path, std::ios::binary) << content;
    // Nothing in this loop changes the registry, so the restart has nothing to save over the text
    // just written.
    RestartRegistry();
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND) << content;
    // Files set aside earlier are kept: the number goes up with each one, from .damaged-1 to
    // .damaged-7.
    const std::string aside = path + ".damaged-" + std::to_string(n);
    std::ifstream in(aside, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), content) << "set aside as " << aside;
  }
  // The next change writes a fresh, readable file.
  HKEY key = Create("Software\\Yeni");
  SetDword(key, "x", 7);
  RegCloseKey(key);
  RestartRegistry();
  key = Open("Software\\Yeni");
  EXPECT_EQ(Query(key, "x"), std::string("\x07\0\0\0", 4));
  RegCloseKey(key);
}

TEST_F(Registry, AHandWrittenFileIsRead) {
  std::filesystem::create_directories(SettingsFolder());
  // Wider than what the registry writes itself: a comment line, CR LF ends, hex digits in either
  // case and a type given by number. In a key name %25 stands for a percent sign, so the key
  // opened below ends in "dil %".
  std::ofstream(orv::platform::RegistryFilePath(), std::ios::binary) << Cp1254ToUtf8(
      "; yazılan\r\nkey Software\\orvYAPI\\Dil %25\r\n"
      "value \"Ad\" sz \"Türkçe\"\r\nvalue \"n\" dword 0x0000002A\r\n"
      "value \"b\" binary 00Ff\r\nvalue \"m\" type 7 610000\r\nvalue \"\" binary\r\n");
  HKEY key = Open("software\\ORVYAPI\\dil %");
  DWORD type = 0;
  EXPECT_EQ(Query(key, "ad", &type), std::string("Türkçe") + '\0');
  EXPECT_EQ(Query(key, "N"), std::string("\x2A\0\0\0", 4));
  EXPECT_EQ(Query(key, "b"), std::string("\x00\xFF", 2));
  // The digits 610000 are three bytes, an a and two zeros: a list holding one text and its final
  // terminator.
  EXPECT_EQ(Query(key, "m", &type), std::string("a\0\0", 3));
  EXPECT_EQ(type, REG_MULTI_SZ);
  // A null name asks for the unnamed value, which the file writes as "".
  EXPECT_EQ(Query(key, nullptr, &type), "");
  RegCloseKey(key);
}

TEST_F(Registry, KeysAndValuesEnumerateInCreationOrderBeforeAndAfterRestart) {
  HKEY root = Create("Software\\Sıra");
  // The names are out of alphabetical order, so a sorted list would not pass.
  for (const char* name : {"Zeta", "alpha", "Mu", "beta"})
    RegCloseKey(Create((std::string("Software\\Sıra\\") + name).c_str()));
  for (const char* name : {"z", "a", "m"}) SetDword(root, name, 1);
  // The value keeps both its position and its first spelling: the list still reads z, a, m, and
  // only the number changes to 2.
  SetDword(root, "A", 2);  // replaces "a" in its place
  const std::vector<std::string> keys = {"Zeta", "alpha", "Mu", "beta"};
  const std::vector<std::string> values = {"z", "a", "m"};
  // The same two lists are compared again after the restart, so the file has to keep the order as
  // well.
  EXPECT_EQ(SubkeyNames(root), keys);
  EXPECT_EQ(ValueNames(root), values);
  RegCloseKey(root);

  RestartRegistry();
  root = Open("Software\\Sıra");
  EXPECT_EQ(SubkeyNames(root), keys);
  EXPECT_EQ(ValueNames(root), values);
  EXPECT_EQ(Query(root, "a"), std::string("\x02\0\0\0", 4));
  RegCloseKey(root);
}

TEST_F(Registry, EnumerationReportsShortBuffersAndTheEnd) {
  HKEY key = Create("Software\\E\\LongerName");
  RegCloseKey(key);
  key = Open("Software\\E");
  SetString(key, "value", "0123456789");
  char name[32];
  DWORD length = 10;  // "LongerName" needs 11 with its terminator
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  length = 11;
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  // Going in, the length counts the terminator; coming out, it does not: 11 is needed and 10 is
  // reported.
  EXPECT_EQ(length, 10u);
  EXPECT_STREQ(name, "LongerName");
  length = sizeof name;
  // One key exists, so index 1 is already past the end.
  EXPECT_EQ(RegEnumKeyExA(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  BYTE data[4];
  DWORD size = sizeof data, type = 0;
  length = sizeof name;
  // The name fits but the data does not. The call still gives the type and the full size, ten
  // digits and a terminator, so a caller can come back with 11 bytes.
  EXPECT_EQ(RegEnumValueA(key, 0, name, &length, nullptr, &type, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 11u);
  EXPECT_EQ(type, REG_SZ);
  length = sizeof name;
  EXPECT_EQ(RegEnumValueA(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(key);
}

TEST_F(Registry, QueryGivesTheSizeOrAsksForMoreRoom) {
  HKEY key = Create("Software\\Q");
  SetString(key, "t", "abcd");
  // "abcd" takes 5 bytes with its terminator, and that size is reported in each case, whether the
  // buffer was missing, short or larger. A null buffer is a question about size and succeeds,
  // while a buffer of 0 bytes is one that is too small.
  struct Case {
    bool withBuffer;
    DWORD size;
    LSTATUS status;
    DWORD sizeAfter;
  } cases[] = {
      {false, 0, ERROR_SUCCESS, 5},   // size query
      {true, 4, ERROR_MORE_DATA, 5},  // one byte short
      {true, 0, ERROR_MORE_DATA, 5}, {true, 5, ERROR_SUCCESS, 5}, {true, 64, ERROR_SUCCESS, 5},
  };
  for (const Case& c : cases) {
    // The marker text shows that a refused call copies nothing, not even the part that would fit.
    char buffer[64] = "untouched";
    DWORD size = c.size, type = 0;
    EXPECT_EQ(
        RegQueryValueExA(key, "t", nullptr, &type, c.withBuffer ? reinterpret_cast<BYTE*>(buffer) : nullptr, &size),
        c.status)
        << c.size;
    EXPECT_EQ(size, c.sizeAfter);
    EXPECT_EQ(type, REG_SZ);
    if (c.status == ERROR_SUCCESS && c.withBuffer) {
      EXPECT_STREQ(buffer, "abcd");
    }
    if (c.status == ERROR_MORE_DATA) {
      EXPECT_STREQ(buffer, "untouched");
    }
  }
  char buffer[8];
  // A buffer without a size cannot be filled, since the call does not know how much room there is.
  EXPECT_EQ(RegQueryValueExA(key, "t", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), nullptr),
            ERROR_INVALID_PARAMETER);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // A text given without its terminator is stored with one.
  EXPECT_EQ(RegSetValueExA(key, "raw", 0, REG_SZ, reinterpret_cast<const BYTE*>("xyz"), 3), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, "raw"), std::string("xyz") + '\0');
  RegCloseKey(key);
}

TEST_F(Registry, DeletingKeysAndValues) {
  RegCloseKey(Create("Software\\D\\Child"));
  HKEY parent = Open("Software\\D");
  SetDword(parent, "v", 1);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\D"), ERROR_ACCESS_DENIED);  // it has a subkey
  // Opened before the delete on purpose, to see what becomes of a handle whose key has gone.
  HKEY child = Open("Software\\D\\Child");
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "software\\d\\CHILD"), ERROR_SUCCESS);
  // The handle outlives its key: writing through it fails with a code of its own, yet it must
  // still be closed, and closing succeeds.
  EXPECT_EQ(RegSetValueExA(child, "x", 0, REG_BINARY, nullptr, 0), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\D\\Child"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueA(parent, "V"), ERROR_SUCCESS);
  // The line above removed the value under another case, so a second delete finds nothing.
  EXPECT_EQ(RegDeleteValueA(parent, "v"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(parent);

  // Deletions have to reach the file too; otherwise the child or the value would return here. The
  // parent itself stays.
  RestartRegistry();
  parent = Open("Software\\D");
  EXPECT_TRUE(SubkeyNames(parent).empty());
  EXPECT_TRUE(ValueNames(parent).empty());
  RegCloseKey(parent);
}

TEST_F(Registry, KeysNestAtMost512Deep) {
  std::string path = "Software";
  // "Software" is the first level and the loop adds 511 more, which makes exactly 512.
  for (int i = 1; i < 512; ++i) path += "\\k";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  HKEY deeper = nullptr;
  // Level 513 is refused even though the path given is a single name: depth counts from the root,
  // not from the handle.
  EXPECT_EQ(RegCreateKeyExA(key, "k", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deeper, nullptr),
            ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
  RestartRegistry();
  // A tree at the limit must also load again, so reading and creating share the same limit.
  RegCloseKey(Open(path.c_str()));
  // A file nesting deeper than that is damaged, not a reason to run out of stack.
  std::ofstream(orv::platform::RegistryFilePath(), std::ios::binary) << "key " << path << "\\k\n";
  RestartRegistry();
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, CreateReportsWhetherTheKeyIsNew) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\N", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
      ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_CURRENT_USER, "software\\n", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
      ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  // Relative paths: a second open goes below the first.
  HKEY inner = nullptr;
  // A is made on the way to B, though nothing created it by itself.
  ASSERT_EQ(RegCreateKeyExA(key, "A\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &inner, nullptr), ERROR_SUCCESS);
  RegCloseKey(inner);
  RegCloseKey(Open("Software\\N\\A\\B"));
  RegCloseKey(key);
}

TEST_F(Registry, AccessRightsAndReadOnlyRootsAreEnforced) {
  RegCloseKey(Create("Software\\R"));
  HKEY readOnly = Open("Software\\R", KEY_READ);
  // The rights are those the handle was opened with, so writing fails here although the key itself
  // may be changed through another handle.
  EXPECT_EQ(RegSetValueExA(readOnly, "x", 0, REG_BINARY, nullptr, 0), ERROR_ACCESS_DENIED);
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyExA(readOnly, "S", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_ACCESS_DENIED);
  RegCloseKey(readOnly);

  // The other roots are empty and take no new keys: creating is denied, opening finds nothing and
  // listing ends at once.
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT, HKEY_USERS}) {
    EXPECT_EQ(RegCreateKeyExA(root, "Software\\X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegOpenKeyExA(root, "Software", 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);
    char name[16];
    DWORD length = sizeof name;
    EXPECT_EQ(RegEnumKeyExA(root, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  }
  EXPECT_EQ(RegCloseKey(HandleFromIndex<HKEY>(4242)), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegSetValueExA(nullptr, "x", 0, REG_BINARY, nullptr, 0), ERROR_INVALID_HANDLE);
  // The root is not a handle that was opened, but closing it is accepted.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(Registry, OldCallsReadAndWriteTheUnnamedText) {
  // The key is made on the way, with no handle given to the caller. The size is passed as 0, so
  // the length comes from the text: 5 letters and a terminator, the 6 checked below.
  EXPECT_EQ(RegSetValueA(HKEY_CURRENT_USER, "Software\\Old", REG_SZ, "değer", 0), ERROR_SUCCESS);
  char buffer[32];
  LONG size = sizeof buffer;
  EXPECT_EQ(RegQueryValueA(HKEY_CURRENT_USER, "Software\\Old", buffer, &size), ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "değer");
  EXPECT_EQ(size, 6);
  size = sizeof buffer;
  // Software exists only as the parent of Old, so it has no unnamed text; the old call reports
  // that as empty, where RegQueryValueExA would say not found.
  EXPECT_EQ(RegQueryValueA(HKEY_CURRENT_USER, "Software", buffer, &size), ERROR_SUCCESS);  // never set: empty
  EXPECT_STREQ(buffer, "");
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Old\\Sub", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Old\\Sub", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(orv::platform::OpenRegistryHandles(), 0u);
}

TEST_F(Registry, AFailedWriteIsReportedAndKeepsTheValueInMemory) {
  // The settings folder cannot be made: a plain file stands where it should be.
  std::ofstream(ProgramPath("blocker")) << "x";
  // A folder cannot be made below a plain file, so each attempt to save must fail.
  orv::platform::ResetRegistry(ProgramPath("blocker") + "/orvstatik");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const BYTE one[4] = {1, 0, 0, 0};
  // Setting succeeds because it changes memory only; the failure appears when the file is due, at
  // the flush and again at the close.
  EXPECT_EQ(RegSetValueExA(key, "x", 0, REG_DWORD, one, 4), ERROR_SUCCESS);
  EXPECT_EQ(RegFlushKey(key), ERROR_CANTWRITE);
  EXPECT_EQ(Query(key, "x"), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(RegCloseKey(key), ERROR_CANTWRITE);
  EXPECT_EQ(orv::platform::OpenRegistryHandles(), 0u);  // closed all the same
  orv::platform::ResetRegistry();
}

// The registry file reached through links, or a FIFO or folder in its place: written as every file is
// (FileReplacement), and a file that cannot be written is reported with the value kept in memory.
TEST_F(Registry, TheFileIsWrittenWhereItsLinksLeadAndNeverReplacesAFifo) {
  for (const auto kind : orv::testing::AllFileTargetKinds()) {
    SCOPED_TRACE(orv::testing::FileTargetName(kind));
    // A fresh folder for each kind, so one kind's links or files cannot affect the next.
    const std::string folder = orv::testing::MakeTemporaryFolder("orv-registry");
    {
      // Set up before the registry is pointed at the folder, so the first read already goes
      // through it. The old text is just a comment, which loads as an empty registry.
      orv::testing::FileTarget target(kind, folder, "registry.txt", "; eski\n");
      orv::platform::ResetRegistry(folder);
      HKEY key = Create("Software\\Hedef");
      SetDword(key, "x", 7);
      const LSTATUS flushed = RegFlushKey(key);
      // Whether the flush may succeed depends on the kind of target, and Check is told the outcome
      // so that it can judge what should be on disk.
      EXPECT_EQ(target.Writable() ? ERROR_SUCCESS : ERROR_CANTWRITE, flushed);
      EXPECT_TRUE(target.Check(flushed == ERROR_SUCCESS));
      if (target.Writable()) {
        EXPECT_NE(target.Contents().find("value \"x\" dword 0x00000007"), std::string::npos) << target.Contents();
      }
      EXPECT_EQ(Query(key, "x"), std::string("\x07\0\0\0", 4));
      // The status is left unchecked, since closing may report the failed write once more.
      RegCloseKey(key);
      // Moves the registry off this folder before the target goes out of scope and the folder is
      // removed.
      orv::platform::ResetRegistry();
    }
    orv::testing::RemoveFolderTree(folder);
  }
}

// A damaged file reached through a link is set aside beside the file, and the link stays for the next file.
TEST_F(Registry, ADamagedFileBehindALinkIsSetAsideBesideItAndTheLinkKept) {
  std::filesystem::create_directories(SettingsFolder());
  std::filesystem::create_directories(ProgramPath("gercek"));
  std::ofstream(ProgramPath("gercek/registry.txt"), std::ios::binary) << "rubbish\n";
  const std::string path = orv::platform::RegistryFilePath();
  // The path the registry uses is the link; the damaged text lies in another folder.
  std::filesystem::create_symlink(ProgramPath("gercek/registry.txt"), path);
  RestartRegistry();
  HKEY key = Create("Software\\Yeni");
  SetDword(key, "x", 7);
  RegCloseKey(key);
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  // The name is built from the file the link leads to, not from the link.
  std::ifstream aside(ProgramPath("gercek/registry.txt.damaged-1"), std::ios::binary);
  EXPECT_EQ("rubbish\n", std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()));
  // Read through the link, which shows that the new file was written where the old one had been.
  EXPECT_NE(FileText().find("value \"x\" dword 0x00000007"), std::string::npos) << FileText();
}

TEST_F(Registry, ChangesReachTheFileWhenAKeyIsClosedOrTheProgramEnds) {
  HKEY key = Create("Software\\Later");
  SetDword(key, "a", 1);
  // Creating the key and setting a value write nothing by themselves, so a run of changes costs
  // one write at the close.
  EXPECT_FALSE(std::filesystem::exists(orv::platform::RegistryFilePath()));  // not yet: the key is open
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_NE(FileText().find("value \"a\" dword 0x00000001"), std::string::npos);
  key = Open("Software\\Later");
  SetDword(key, "b", 2);
  // The handle is left open here, so the restart alone has to save b.
  RestartRegistry();  // a key left open, as the program's registry wrapper does, is written at the end
  key = Open("Software\\Later");
  EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"a", "b"}));
  RegCloseKey(key);
}

TEST(SettingsNames, CompareWithoutCaseInEnglishAndTurkishSpelling) {
  using orv::platform::NamesEqual;
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"ImMenuItems", "IMMENUITEMS", true},
      {"DİĞER", "diğer", true},
      {"kalıcı", "KALICI", true},
      {"Şekil", "şEKİL", true},
      {"Çizim", "çizim", true},
      {"Öğe", "öĞE", true},
      {"mru1", "mru2", false},
      {"ab", "abc", false},
      {"÷", "\xD7", false},
  };
  for (const auto& c : cases) EXPECT_EQ(NamesEqual(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST_F(Registry, ConstantsHaveTheirWindowsValues) {
  // Compared as whole pointer-sized numbers: on a 64-bit build, a root whose sign bit had been
  // extended, 0xFFFFFFFF80000000, would not pass.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(HKEY_CLASSES_ROOT), 0x80000000u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(HKEY_CURRENT_USER), 0x80000001u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(HKEY_LOCAL_MACHINE), 0x80000002u);
  EXPECT_EQ(KEY_ALL_ACCESS, 0xF003Fu);
  EXPECT_EQ(KEY_READ, 0x20019u);
  EXPECT_EQ(KEY_WRITE, 0x20006u);
  EXPECT_EQ(REG_SZ, 1u);
  EXPECT_EQ(REG_BINARY, 3u);
  EXPECT_EQ(REG_DWORD, 4u);
  EXPECT_EQ(ERROR_MORE_DATA, 234);
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, 259);
}

}  // namespace
