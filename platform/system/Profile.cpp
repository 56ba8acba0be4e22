// Private-profile (INI) files, read on every call and written atomically on every change.
#include "platform/system/Profile.h"

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "platform/system/CodePage.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/LastError.h"
#include "platform/system/Paths.h"
#include "platform/system/SettingsStore.h"

namespace {

using orv::platform::NamesEqual;

// Looks up, lists and edits sections and keys by turning a file into a list of classified lines.
// Each reading call loads the file, finds the ranges of the wanted section and copies the result
// into the caller's buffer. Each writing call checks its arguments, loads, changes the list and
// saves it whole, so comments, blank lines and other sections keep their text and order. Ranges
// are indexes into that list, so any edit must work from the end or touch only one place.
std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

// "[name]"; built by appending, since "[" + a temporary string trips a false -Wrestrict in g++ 12 at -O3.
std::string SectionHeader(const std::string& section) {
  // The name is trimmed because Classify trims it on reading as well.
  std::string header = "[";
  header += Trim(section);
  header += ']';
  return header;
}

// One line of the file as it was, with what it means.
struct Line {
  // kOther covers blank lines and ';' comments, which lookups pass over and Save writes back.
  enum Kind { kOther, kSection, kEntry } kind = kOther;
  std::string text;  // without its line end
  std::string name;  // section name or key
  std::string value;
};

// Lives for one call only; nothing is kept between calls.
struct ProfileFile {
  std::string path;
  bool inConfigFolder = false;  // a bare name: the folder is ours to make
  std::vector<Line> lines;
};

// "Size = 3" becomes an entry with the name "Size" and the value "3", while text keeps the line as
// it was. Only the first '=' divides, so "a=b=c" has the value "b=c"; a line without '=' is an
// entry with an empty value.
Line Classify(const std::string& text) {
  Line line;
  line.text = text;
  const std::string trimmed = Trim(text);
  if (trimmed.empty() || trimmed[0] == ';') return line;
  if (trimmed[0] == '[') {
    const size_t close = trimmed.find(']');
    line.kind = Line::kSection;
    // For "[ab]" the bracket is at 3, so two characters are taken. Without a ']' the rest of the
    // line is the name, and text after the ']' is ignored.
    line.name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return line;
  }
  line.kind = Line::kEntry;
  const size_t equals = trimmed.find('=');
  line.name = Trim(trimmed.substr(0, equals));
  if (equals != std::string::npos) line.value = Trim(trimmed.substr(equals + 1));
  return line;
}

// A missing file gives an empty list, so a read falls back to its default and a write starts a new
// file.
ProfileFile Load(LPCSTR fileName) {
  ProfileFile file;
  file.path = orv::platform::ProfileFilePath(fileName);
  file.inConfigFolder = fileName != nullptr && std::strpbrk(fileName, "\\/") == nullptr;
  std::string bytes;
  if (!orv::platform::ReadWholeFile(file.path, bytes)) return file;
  size_t start = 0;
  // The loop stops right after a final line end, so "a" and "b" with their line ends give two
  // lines and not a third, empty one. Repeated saves therefore do not lengthen the file.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string text = bytes.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    file.lines.push_back(Classify(text));
    start = end + 1;
  }
  return file;
}

bool Save(const ProfileFile& file) {
  // A file marked read-only is not replaced, as on Windows; the rename below would not notice the mark.
  struct stat existing {};
  // Only a file with no write bit for anyone counts as read-only: 0444 is refused, 0644 is not.
  if (stat(file.path.c_str(), &existing) == 0 && (existing.st_mode & 0222) == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  std::string bytes;
  // Every line gets "\r\n", also one that was read with a plain '\n' or with no line end.
  for (const Line& line : file.lines) bytes += line.text + "\r\n";
  // A profile in a folder that does not exist is an error, as on Windows; only the configuration folder is made.
  if (orv::platform::WriteFileAtomically(file.path, bytes, file.inConfigFolder, true)) return true;
  SetLastError(ERROR_CANTWRITE);
  return false;
}

// The range of lines [begin, end) that belong to a section: its header up to the next header.
struct Range {
  size_t begin;
  size_t end;
};

// Gives the ranges of all sections with the name, in file order and without overlap. The header is
// at begin, so the contents start at begin + 1.
std::vector<Range> FindSections(const ProfileFile& file, const std::string& name) {
  std::vector<Range> found;
  for (size_t i = 0; i < file.lines.size(); ++i) {
    if (file.lines[i].kind != Line::kSection || !NamesEqual(file.lines[i].name, name)) continue;
    size_t end = i + 1;
    while (end < file.lines.size() && file.lines[end].kind != Line::kSection) ++end;
    found.push_back({i, end});
  }
  return found;
}

// With duplicate sections or keys the first match in the file wins. The pointer leads into
// file.lines and is good only until that list changes.
const Line* FindEntry(const ProfileFile& file, const std::string& section, const std::string& key) {
  for (const Range& r : FindSections(file, section))
    for (size_t i = r.begin + 1; i < r.end; ++i)
      if (file.lines[i].kind == Line::kEntry && NamesEqual(file.lines[i].name, key)) return &file.lines[i];
  return nullptr;
}

// Removes one pair of equal quotes. Since values are trimmed earlier, quotes are the way to keep
// blanks at the ends of a value. A lone quote character stays.
std::string Unquote(const std::string& value) {
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
    return value.substr(1, value.size() - 2);
  return value;
}

// Copies a single text, cut to fit.
DWORD CopyText(const std::string& text, LPSTR out, DWORD size) {
  // The zero test must come first, as size - 1 is unsigned and would wrap. "hello" with a size of
  // 4 gives "hel" and returns 3.
  if (out == nullptr || size == 0) return 0;
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<DWORD>(n);
}

// Copies a list of texts, each terminated, with one more terminator at the end; cut to fit.
DWORD CopyList(const std::vector<std::string>& items, LPSTR out, DWORD size) {
  if (out == nullptr || size == 0) return 0;
  std::string list;
  // "a" and "bc" make six bytes: a, 0, b, c, 0, 0. With enough room the result is 5, the last
  // terminator not counted; with a size of 5 the buffer holds a, 0, b, 0, 0 and the result is 3.
  for (const std::string& item : items) list += item + '\0';
  list += '\0';
  if (list.size() == 1 && size >= 2) list += '\0';  // an empty list still reads as two terminators
  if (list.size() <= size) {
    std::memcpy(out, list.data(), list.size());
    return static_cast<DWORD>(items.empty() ? 0 : list.size() - 1);
  }
  // Only a size of 1 gets here, and size - 2 below would wrap for it.
  if (size < 2) {
    out[0] = '\0';
    return 0;
  }
  std::memcpy(out, list.data(), size - 2);
  out[size - 2] = '\0';
  out[size - 1] = '\0';
  return size - 2;
}

// Null counts as having no break, so optional arguments can be tested without a check of their
// own.
bool HasLineBreak(const char* text) { return text != nullptr && std::strpbrk(text, "\r\n") != nullptr; }

// The last line of a section that is not blank, so a new key joins the section instead of the gap after it.
size_t InsertionPoint(const ProfileFile& file, const Range& r) {
  // For a header at 0, an entry at 1, a blank line at 2 and an end of 3 the result is 2. It never
  // goes above begin + 1, so the header stays first.
  size_t at = r.end;
  while (at > r.begin + 1 && Trim(file.lines[at - 1].text).empty()) --at;
  return at;
}

// Going through Classify gives the new line the same trimmed name and value that a later Load
// would give it.
Line EntryLine(const std::string& key, const std::string& value) { return Classify(key + "=" + value); }

}  // namespace

namespace orv::platform {

// A name without a separator, such as "app.ini", belongs to the configuration folder; any other
// goes through the search that ignores case.
std::string ProfileFilePath(LPCSTR fileName) {
  const std::string name = fileName != nullptr ? fileName : "";
  if (name.find_first_of("\\/") == std::string::npos) return ProgramConfigFolder() + "/" + Cp1254ToUtf8(name);
  return HostPathFromWindows(name.c_str());
}

}  // namespace orv::platform

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size,
                               LPCSTR fileName) {
  const ProfileFile file = Load(fileName);
  // A null section lists the section names and a null key lists the keys of the section.
  // Duplicates appear as often as the file has them.
  if (section == nullptr) {
    std::vector<std::string> names;
    for (const Line& line : file.lines)
      if (line.kind == Line::kSection) names.push_back(line.name);
    return CopyList(names, returned, size);
  }
  if (key == nullptr) {
    std::vector<std::string> keys;
    for (const Range& r : FindSections(file, section))
      for (size_t i = r.begin + 1; i < r.end; ++i)
        if (file.lines[i].kind == Line::kEntry) keys.push_back(file.lines[i].name);
    return CopyList(keys, returned, size);
  }
  // A key that is present with an empty value returns the empty text, not the default.
  if (const Line* entry = FindEntry(file, section, key)) return CopyText(Unquote(entry->value), returned, size);
  // Trailing spaces of the default are dropped, but its quotes are kept, unlike those of a value
  // from the file.
  std::string fallback = defaultValue != nullptr ? defaultValue : "";
  while (!fallback.empty() && fallback.back() == ' ') fallback.pop_back();
  return CopyText(fallback, returned, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  if (section == nullptr || key == nullptr) return static_cast<UINT>(defaultValue);
  const ProfileFile file = Load(fileName);
  const Line* entry = FindEntry(file, section, key);
  if (entry == nullptr) return static_cast<UINT>(defaultValue);
  const std::string value = Unquote(entry->value);
  // An empty value counts as missing here, unlike in GetPrivateProfileStringA.
  if (value.empty()) return static_cast<UINT>(defaultValue);
  uint64_t number = 0;
  // Reading stops at the first character that is not a digit: "12px" gives 12 and "px" gives 0.
  for (char c : value) {
    if (c < '0' || c > '9') break;
    number = number * 10 + static_cast<uint64_t>(c - '0');
    // The cap also keeps the next multiplication by ten well inside 64 bits. "5000000000" gives
    // 4294967295, and further digits leave it there.
    if (number > 0xFFFFFFFFu) number = 0xFFFFFFFFu;  // saturate rather than wrap on an absurd value
  }
  return static_cast<UINT>(number);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (section == nullptr) {
    if (key == nullptr && value == nullptr) return TRUE;  // a flush: nothing is cached
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // These characters would change the meaning of the line when it is read again: a line break
  // would start another line, a ']' would end the section name early and a '=' would end the key
  // early.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || std::strchr(section, ']') != nullptr ||
      (key != nullptr && (std::strchr(key, '=') != nullptr || Trim(key).empty()))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ProfileFile file = Load(fileName);
  std::vector<Range> sections = FindSections(file, section);
  if (key == nullptr) {
    // Deleting what is not there succeeds without touching the file.
    if (sections.empty()) return TRUE;
    // From the last range to the first, because erasing lines shifts the indexes of everything
    // after them. With [0, 3) and [5, 8), erasing the second leaves the first valid.
    for (auto r = sections.rbegin(); r != sections.rend(); ++r)
      file.lines.erase(file.lines.begin() + static_cast<long>(r->begin),
                       file.lines.begin() + static_cast<long>(r->end));
    return Save(file) ? TRUE : FALSE;
  }
  if (value == nullptr) {
    bool removed = false;
    for (auto r = sections.rbegin(); r != sections.rend(); ++r) {
      // Runs downwards for the same reason and stops above the header: for begin 4 and end 7 it
      // visits 6 and 5. Every duplicate of the key goes, or the next one would become visible to
      // readers.
      for (size_t i = r->end; i-- > r->begin + 1;) {
        if (file.lines[i].kind == Line::kEntry && NamesEqual(file.lines[i].name, key)) {
          file.lines.erase(file.lines.begin() + static_cast<long>(i));
          removed = true;
        }
      }
    }
    // The file is written only when a line was removed.
    return !removed || Save(file) ? TRUE : FALSE;
  }
  const Line line = EntryLine(Trim(key), value);
  for (const Range& r : sections) {
    for (size_t i = r.begin + 1; i < r.end; ++i) {
      if (file.lines[i].kind == Line::kEntry && NamesEqual(file.lines[i].name, key)) {
        // The first match is replaced, which is the one FindEntry returns, and it keeps its place
        // in the section.
        file.lines[i] = line;
        return Save(file) ? TRUE : FALSE;
      }
    }
  }
  if (!sections.empty()) {
    file.lines.insert(file.lines.begin() + static_cast<long>(InsertionPoint(file, sections.front())), line);
  } else {
    // An unknown section is added at the end of the file, with the key right below its header.
    file.lines.push_back(Classify(SectionHeader(section)));
    file.lines.push_back(line);
  }
  return Save(file) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR returned, DWORD size, LPCSTR fileName) {
  std::vector<std::string> items;
  if (section != nullptr) {
    const ProfileFile file = Load(fileName);
    // Items are whole lines, so blanks around the '=' and quotes around the value stay in them.
    // Comments are left out, and a null section gives an empty list.
    for (const Range& r : FindSections(file, section))
      for (size_t i = r.begin + 1; i < r.end; ++i)
        if (file.lines[i].kind == Line::kEntry) items.push_back(Trim(file.lines[i].text));
  }
  return CopyList(items, returned, size);
}

BOOL WritePrivateProfileSectionA(LPCSTR section, LPCSTR lines, LPCSTR fileName) {
  if (section == nullptr || HasLineBreak(section) || std::strchr(section, ']') != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A null list removes the section with its comments, while an empty list removes only its
  // entries.
  if (lines == nullptr) return WritePrivateProfileStringA(section, nullptr, nullptr, fileName);
  std::vector<Line> entries;
  // All lines are checked before the file is loaded, so one bad line leaves the file unchanged.
  for (const char* p = lines; *p != '\0'; p += std::strlen(p) + 1) {
    if (HasLineBreak(p)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    entries.push_back(Classify(p));
  }
  ProfileFile file = Load(fileName);
  std::vector<Range> sections = FindSections(file, section);
  if (sections.empty()) {
    file.lines.push_back(Classify(SectionHeader(section)));
    file.lines.insert(file.lines.end(), entries.begin(), entries.end());
    return Save(file) ? TRUE : FALSE;
  }
  // The first section takes the new lines; its notes and blank lines stay; later duplicates go.
  for (size_t s = sections.size(); s-- > 1;)
    file.lines.erase(file.lines.begin() + static_cast<long>(sections[s].begin),
                     file.lines.begin() + static_cast<long>(sections[s].end));
  // The reference points into sections, not into file.lines, and the duplicates erased above lie
  // behind this range, so its indexes still hold.
  const Range& first = sections.front();
  std::vector<Line> kept;
  for (size_t i = first.begin + 1; i < first.end; ++i)
    if (file.lines[i].kind != Line::kEntry) kept.push_back(file.lines[i]);
  file.lines.erase(file.lines.begin() + static_cast<long>(first.begin + 1),
                   file.lines.begin() + static_cast<long>(first.end));
  // The new lines come directly below the header and the kept ones after them: a section with a
  // note, a=1 and a blank line, given b=2, becomes b=2, the note and the blank line.
  std::vector<Line> body = entries;
  body.insert(body.end(), kept.begin(), kept.end());
  file.lines.insert(file.lines.begin() + static_cast<long>(first.begin + 1), body.begin(), body.end());
  return Save(file) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSectionNamesA(LPSTR returned, DWORD size, LPCSTR fileName) {
  // The null section selects the list of section names.
  return GetPrivateProfileStringA(nullptr, nullptr, nullptr, returned, size, fileName);
}

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size) {
  // "win.ini" has no separator, so it lies in the configuration folder.
  return GetPrivateProfileStringA(section, key, defaultValue, returned, size, "win.ini");
}

UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue) {
  return GetPrivateProfileIntA(section, key, defaultValue, "win.ini");
}

BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileStringA(section, key, value, "win.ini");
}
