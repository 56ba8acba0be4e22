// The registry: an in-memory tree per root, HKEY_CURRENT_USER read from and written to one text file.
#include "platform/system/Registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/system/CodePage.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/SettingsStore.h"

namespace {

using orv::platform::NamesEqual;

constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;
constexpr size_t kMaxDepth = 512;  // levels of keys below a root, as on Windows; also bounds the recursion here

struct Value {
  std::string name;
  DWORD type = REG_NONE;
  std::string data;
};

struct Key {
  std::string name;
  bool isVolatile = false;
  bool readOnly = false;  // the roots other than HKEY_CURRENT_USER
  bool deleted = false;
  Key* parent = nullptr;
  std::vector<Value> values;                   // in creation order
  std::vector<std::shared_ptr<Key>> children;  // in creation order
};

struct Handle {
  std::shared_ptr<Key> key;  // null for a free slot
  REGSAM access = 0;
};

// The predefined roots are 0x80000000 to 0x80000006; table handles are small integers and never reach them.
constexpr uintptr_t kFirstRoot = 0x80000000u;
constexpr int kRootCount = 7;
constexpr int kCurrentUser = 1;

struct RegistryState {
  std::string folder;  // empty: the program's configuration folder
  bool loaded = false;
  bool dirty = false;  // HKEY_CURRENT_USER has changes the file does not have yet
  bool exitFlushRegistered = false;
  size_t fileWrites = 0;  // times the file was written, for the tests that count them
  std::shared_ptr<Key> roots[kRootCount];
  std::vector<Handle> handles = std::vector<Handle>(1);  // slot 0 is never handed out
};

RegistryState& TheRegistry() {
  static RegistryState state;
  return state;
}

std::string FilePath() {
  const RegistryState& s = TheRegistry();
  return (s.folder.empty() ? orv::platform::ProgramConfigFolder() : s.folder) + "/registry.txt";
}

// The file
//
// One line per key ("key" and the path of its names below HKEY_CURRENT_USER, separated by backslashes; bytes that
// would not stay readable are written %HH), followed by one line per value:
//   value "<name>" sz "<text>"        REG_SZ with its terminator (the terminator is not written)
//   value "<name>" dword 0x0000002A   REG_DWORD of four bytes
//   value "<name>" binary 01ff        REG_BINARY, bytes in hex
//   value "<name>" type <n> 4142      any other type, or a value of the types above that does not fit their form
// Names and texts in quotes escape \\, \" and, as \xHH, control bytes and the code page's unassigned bytes; the
// code page's letters are written as UTF-8, so the file reads and edits as ordinary text. Keys come parent first,
// in creation order, so reading the file gives back the same enumeration order. Lines starting with ';' are notes.

const char kHex[] = "0123456789abcdef";

void AppendHexByte(std::string& out, unsigned char c) {
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// Bytes that stay readable as they are: printable ASCII, and the code page's letters and signs (as UTF-8); the
// control bytes and the code page's unassigned bytes are escaped.
bool WrittenAsIs(unsigned char c) {
  if (c < 0x80) return c >= 0x20 && c < 0x7F;
  const char32_t u = Cp1254ToUnicode(c);
  return u >= 0xA0;
}

void AppendAsIs(std::string& out, unsigned char c) {
  if (c < 0x80)
    out += static_cast<char>(c);
  else
    AppendUtf8(&out, Cp1254ToUnicode(c));
}

std::string EscapeKeyName(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const bool edgeSpace = c == ' ' && (i == 0 || i + 1 == name.size());
    if (!WrittenAsIs(c) || c == '%' || edgeSpace) {
      out += '%';
      AppendHexByte(out, c);
    } else {
      AppendAsIs(out, c);
    }
  }
  return out;
}

std::string QuoteText(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (!WrittenAsIs(c)) {
      out += "\\x";
      AppendHexByte(out, c);
    } else {
      AppendAsIs(out, c);
    }
  }
  return out + "\"";
}

std::string HexBytes(const std::string& data) {
  std::string out;
  for (unsigned char c : data) AppendHexByte(out, c);
  return out;
}

void WriteKey(const Key& key, const std::string& path, std::string& out) {
  if (key.isVolatile) return;
  out += path.empty() ? "key\n" : "key " + path + "\n";
  for (const Value& v : key.values) {
    out += "value " + QuoteText(v.name) + " ";
    const size_t firstNul = v.data.find('\0');
    if (v.type == REG_SZ && !v.data.empty() && firstNul == v.data.size() - 1) {
      out += "sz " + QuoteText(v.data.substr(0, v.data.size() - 1));
    } else if (v.type == REG_DWORD && v.data.size() == 4) {
      DWORD d = 0;
      for (int i = 3; i >= 0; --i) d = (d << 8) | static_cast<unsigned char>(v.data[i]);
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "0x%08x", static_cast<unsigned>(d));
      out += std::string("dword ") + buffer;
    } else if (v.type == REG_BINARY) {
      out += "binary " + HexBytes(v.data);
    } else {
      out += "type " + std::to_string(v.type) + " " + HexBytes(v.data);
    }
    out += "\n";
  }
  for (const auto& child : key.children)
    WriteKey(*child, path.empty() ? EscapeKeyName(child->name) : path + "\\" + EscapeKeyName(child->name), out);
}

// Reading: a small cursor over one line; every failure marks the file as damaged.
struct LineReader {
  const std::string& line;
  size_t pos = 0;

  bool AtEnd() const { return pos >= line.size(); }
  bool Literal(const char* word) {
    const size_t n = std::strlen(word);
    if (line.compare(pos, n, word) != 0) return false;
    pos += n;
    return true;
  }
  bool Space() {
    if (AtEnd() || line[pos] != ' ') return false;
    while (!AtEnd() && line[pos] == ' ') ++pos;
    return true;
  }
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool HexByte(unsigned char& out) {
    if (pos + 2 > line.size()) return false;
    const int hi = HexDigit(line[pos]), lo = HexDigit(line[pos + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<unsigned char>(hi * 16 + lo);
    pos += 2;
    return true;
  }
  // One UTF-8 character as its code page byte; false for a malformed sequence or a character the code page lacks.
  bool Utf8Char(std::string& out) {
    const char32_t u = DecodeUtf8(line, &pos);
    unsigned char byte = 0;
    if (u == 0xFFFD || !UnicodeToCp1254(u, &byte)) return false;
    out += static_cast<char>(byte);
    return true;
  }
  bool Quoted(std::string& out) {
    out.clear();
    if (!Literal("\"")) return false;
    while (!AtEnd()) {
      const char c = line[pos++];
      if (c == '"') return true;
      if (c != '\\') {
        if (static_cast<unsigned char>(c) < 0x20) return false;
        if (static_cast<unsigned char>(c) >= 0x80) {
          --pos;
          if (!Utf8Char(out)) return false;
          continue;
        }
        out += c;
        continue;
      }
      if (AtEnd()) return false;
      const char e = line[pos++];
      if (e == '\\' || e == '"') {
        out += e;
      } else if (e == 'x') {
        unsigned char b = 0;
        if (!HexByte(b)) return false;
        out += static_cast<char>(b);
      } else {
        return false;
      }
    }
    return false;
  }
  bool Hex(std::string& out) {
    out.clear();
    while (!AtEnd() && line[pos] != ' ') {
      unsigned char b = 0;
      if (!HexByte(b)) return false;
      out += static_cast<char>(b);
    }
    return true;
  }
  bool Number(DWORD& out, bool hex) {
    const size_t start = pos;
    uint64_t v = 0;
    while (!AtEnd() && HexDigit(line[pos]) >= 0 && (hex || line[pos] <= '9')) {
      v = v * (hex ? 16 : 10) + static_cast<uint64_t>(HexDigit(line[pos]));
      if (v > 0xFFFFFFFFu) return false;
      ++pos;
    }
    out = static_cast<DWORD>(v);
    return pos > start;
  }
  bool End() {
    while (!AtEnd() && line[pos] == ' ') ++pos;
    return AtEnd();
  }
};

bool UnescapeKeyName(const std::string& text, std::string& out) {
  out.clear();
  LineReader r{text};
  while (!r.AtEnd()) {
    const unsigned char c = static_cast<unsigned char>(text[r.pos]);
    if (c < 0x20) return false;
    if (c >= 0x80) {
      if (!r.Utf8Char(out)) return false;
    } else if (c == '%') {
      ++r.pos;
      unsigned char b = 0;
      if (!r.HexByte(b)) return false;
      out += static_cast<char>(b);
    } else {
      out += static_cast<char>(c);
      ++r.pos;
    }
  }
  return !out.empty() && out.size() <= kMaxKeyNameLength;
}

Key* FindChild(const Key& key, const std::string& name) {
  for (const auto& child : key.children)
    if (NamesEqual(child->name, name)) return child.get();
  return nullptr;
}

Value* FindValue(Key& key, const std::string& name) {
  for (Value& v : key.values)
    if (NamesEqual(v.name, name)) return &v;
  return nullptr;
}

Key* AddChild(Key& parent, const std::string& name, bool isVolatile) {
  auto child = std::make_shared<Key>();
  child->name = name;
  child->isVolatile = isVolatile;
  child->parent = &parent;
  parent.children.push_back(child);
  return child.get();
}

bool ParseFile(const std::string& bytes, Key& root) {
  Key* current = nullptr;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    LineReader r{line};
    if (line == "key") {
      current = &root;
    } else if (r.Literal("key ")) {
      current = &root;
      const std::string path = line.substr(r.pos);
      size_t from = 0;
      for (size_t depth = 1;; ++depth) {
        if (depth > kMaxDepth) return false;
        const size_t slash = path.find('\\', from);
        std::string name;
        if (!UnescapeKeyName(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from), name))
          return false;
        Key* child = FindChild(*current, name);
        current = child ? child : AddChild(*current, name, false);
        if (slash == std::string::npos) break;
        from = slash + 1;
      }
    } else if (r.Literal("value ")) {
      if (current == nullptr) return false;
      Value v;
      if (!r.Quoted(v.name) || v.name.size() > kMaxValueNameLength || !r.Space()) return false;
      if (r.Literal("sz")) {
        if (!r.Space() || !r.Quoted(v.data)) return false;
        v.type = REG_SZ;
        v.data += '\0';
      } else if (r.Literal("dword")) {
        DWORD d = 0;
        if (!r.Space() || !r.Literal("0x") || !r.Number(d, true)) return false;
        v.type = REG_DWORD;
        for (int i = 0; i < 4; ++i) v.data += static_cast<char>((d >> (8 * i)) & 0xFF);
      } else if (r.Literal("binary")) {
        v.type = REG_BINARY;
        if (r.Space() && !r.Hex(v.data)) return false;
      } else if (r.Literal("type")) {
        if (!r.Space() || !r.Number(v.type, false)) return false;
        if (r.Space() && !r.Hex(v.data)) return false;
      } else {
        return false;
      }
      if (!r.End()) return false;
      if (Value* existing = FindValue(*current, v.name))
        *existing = v;
      else
        current->values.push_back(v);
    } else {
      return false;
    }
  }
  return true;
}

// A file that cannot be read is moved aside, so that nothing the user had is overwritten, and the registry starts
// empty. A link to the file stays, for the new file to be written where it leads.
void SetDamagedFileAside(const std::string& link) {
  const std::string path = orv::platform::EndOfLinks(link);
  for (int n = 1; n < 10000; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    struct stat st {};
    if (stat(aside.c_str(), &st) == 0) continue;
    rename(path.c_str(), aside.c_str());
    return;
  }
}

void EnsureLoaded() {
  RegistryState& s = TheRegistry();
  if (s.loaded) return;
  s.loaded = true;
  auto root = std::make_shared<Key>();
  const std::string path = FilePath();
  std::string bytes;
  struct stat st {};
  // Something other than a file under that name is left alone; writing will fail and say so.
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    if (!orv::platform::ReadWholeFile(path, bytes) || !ParseFile(bytes, *root)) {
      root = std::make_shared<Key>();
      SetDamagedFileAside(path);
    }
  }
  s.roots[kCurrentUser] = root;
}

LSTATUS Save() {
  RegistryState& s = TheRegistry();
  if (!s.dirty || !s.loaded || !s.roots[kCurrentUser]) return ERROR_SUCCESS;
  std::string out = "; HKEY_CURRENT_USER of orvSTATIK, in UTF-8. Written by the program; keep it valid text.\n";
  WriteKey(*s.roots[kCurrentUser], std::string(), out);
  if (!orv::platform::WriteFileAtomically(FilePath(), out, true, true)) return ERROR_CANTWRITE;
  ++s.fileWrites;
  s.dirty = false;
  return ERROR_SUCCESS;
}

// Changes reach the file when the outermost open key is closed, when a key is flushed, when the registry is reset,
// and at exit: often enough that nothing is lost when the program ends, seldom enough that saving many values
// under one open key does not rewrite (and sync) the file for each one.
void FlushAtExit() { Save(); }

void MarkChanged() {
  RegistryState& s = TheRegistry();
  s.dirty = true;
  if (!s.exitFlushRegistered) {
    s.exitFlushRegistered = true;
    std::atexit(&FlushAtExit);
  }
}

// Handles

std::shared_ptr<Key> RootKey(int index) {
  RegistryState& s = TheRegistry();
  if (index == kCurrentUser) {
    EnsureLoaded();
  } else if (!s.roots[index]) {
    s.roots[index] = std::make_shared<Key>();
    s.roots[index]->readOnly = true;
  }
  return s.roots[index];
}

// Finds the key behind a handle and the rights it was opened with.
LSTATUS Resolve(HKEY handle, std::shared_ptr<Key>& key, REGSAM& access) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  if (value >= kFirstRoot && value < kFirstRoot + kRootCount) {
    const int index = static_cast<int>(value - kFirstRoot);
    key = RootKey(index);
    access = key->readOnly ? KEY_READ : KEY_ALL_ACCESS;
    return ERROR_SUCCESS;
  }
  RegistryState& s = TheRegistry();
  if (value == 0 || value >= s.handles.size() || !s.handles[value].key) return ERROR_INVALID_HANDLE;
  key = s.handles[value].key;
  access = s.handles[value].access;
  return key->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

HKEY NewHandle(const std::shared_ptr<Key>& key, REGSAM desired) {
  RegistryState& s = TheRegistry();
  REGSAM access = (desired & MAXIMUM_ALLOWED) != 0 ? KEY_ALL_ACCESS : desired;
  if (key->readOnly) access &= KEY_READ;
  size_t slot = 1;
  while (slot < s.handles.size() && s.handles[slot].key) ++slot;
  if (slot == s.handles.size()) s.handles.emplace_back();
  s.handles[slot] = {key, access};
  return HandleFromIndex<HKEY>(static_cast<uint32_t>(slot));
}

std::shared_ptr<Key> SharedOf(Key* key) {
  if (key->parent == nullptr) return nullptr;
  for (const auto& child : key->parent->children)
    if (child.get() == key) return child;
  return nullptr;
}

// Splits a key path into names; false when a name is too long.
bool SplitPath(LPCSTR path, std::vector<std::string>& names) {
  names.clear();
  if (path == nullptr) return true;
  std::string name;
  for (const char* p = path;; ++p) {
    if (*p == '\\' || *p == '\0') {
      if (!name.empty()) names.push_back(name);
      if (name.size() > kMaxKeyNameLength) return false;
      name.clear();
      if (*p == '\0') break;
    } else {
      name += *p;
    }
  }
  return true;
}

LSTATUS WalkTo(const std::shared_ptr<Key>& from, LPCSTR path, std::shared_ptr<Key>& found) {
  std::vector<std::string> names;
  if (!SplitPath(path, names)) return ERROR_INVALID_PARAMETER;
  Key* key = from.get();
  for (const std::string& name : names) {
    key = FindChild(*key, name);
    if (key == nullptr) return ERROR_FILE_NOT_FOUND;
  }
  found = names.empty() ? from : SharedOf(key);
  return ERROR_SUCCESS;
}

bool Has(REGSAM access, REGSAM right) { return (access & right) == right; }

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

// Hands a value's bytes to a caller's buffer with the documented size rules.
LSTATUS CopyData(const Value& v, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (type != nullptr) *type = v.type;
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  if (size == nullptr) return ERROR_SUCCESS;
  const DWORD needed = static_cast<DWORD>(v.data.size());
  if (data == nullptr) {
    *size = needed;
    return ERROR_SUCCESS;
  }
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, v.data.data(), needed);
  // A text stored without its terminator still reads as a terminated text when the buffer has room.
  if (IsStringType(v.type) && (needed == 0 || v.data.back() != '\0') && *size > needed) data[needed] = 0;
  *size = needed;
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD options, REGSAM desired, const void*, HKEY* result,
                        LPDWORD disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::shared_ptr<Key> parent;
  REGSAM access = 0;
  if (LSTATUS status = Resolve(key, parent, access); status != ERROR_SUCCESS) return status;
  std::vector<std::string> names;
  if (!SplitPath(subKey, names)) return ERROR_INVALID_PARAMETER;
  const bool isVolatile = (options & REG_OPTION_VOLATILE) != 0;
  // Check the whole way before creating anything, so a refused call leaves no half-made path.
  Key* k = parent.get();
  size_t existing = 0;
  while (existing < names.size()) {
    Key* child = FindChild(*k, names[existing]);
    if (child == nullptr) break;
    k = child;
    ++existing;
  }
  const bool creates = existing < names.size();
  size_t depth = names.size();
  for (const Key* up = parent.get(); up->parent != nullptr; up = up->parent) ++depth;
  if (depth > kMaxDepth) return ERROR_INVALID_PARAMETER;
  if (creates) {
    if (parent->readOnly || !Has(access, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    if (k->isVolatile && !isVolatile) return ERROR_CHILD_MUST_BE_VOLATILE;
    for (size_t i = existing; i < names.size(); ++i) k = AddChild(*k, names[i], isVolatile);
  }
  std::shared_ptr<Key> target = names.empty() ? parent : SharedOf(k);
  *result = NewHandle(target, desired);
  if (disposition != nullptr) *disposition = creates ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  if (creates && !isVolatile) MarkChanged();
  return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM desired, HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::shared_ptr<Key> parent, target;
  REGSAM access = 0;
  if (LSTATUS status = Resolve(key, parent, access); status != ERROR_SUCCESS) return status;
  if (LSTATUS status = WalkTo(parent, subKey, target); status != ERROR_SUCCESS) return status;
  *result = NewHandle(target, desired);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(key);
  RegistryState& s = TheRegistry();
  const bool root = value >= kFirstRoot && value < kFirstRoot + kRootCount;
  if (!root) {
    if (value == 0 || value >= s.handles.size() || !s.handles[value].key) return ERROR_INVALID_HANDLE;
    s.handles[value] = Handle{};
  }
  // A key still open around this one belongs to a larger save that writes the file when it ends.
  return orv::platform::OpenRegistryHandles() == 0 ? Save() : ERROR_SUCCESS;
}

LSTATUS RegFlushKey(HKEY key) {
  std::shared_ptr<Key> k;
  REGSAM access = 0;
  if (LSTATUS status = Resolve(key, k, access); status != ERROR_SUCCESS) return status;
  return Save();
}

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey) {
  if (subKey == nullptr) return ERROR_INVALID_PARAMETER;
  std::shared_ptr<Key> parent, target;
  REGSAM access = 0;
  if (LSTATUS status = Resolve(key, parent, access); status != ERROR_SUCCESS) return status;
  if (LSTATUS status = WalkTo(parent, subKey, target); status != ERROR_SUCCESS) return status;
  if (target->parent == nullptr || target->readOnly || !target->children.empty()) return ERROR_ACCESS_DENIED;
  const bool wasVolatile = target->isVolatile;
  auto& siblings = target->parent->children;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == target.get()) {
      siblings.erase(it);
      break;
    }
  }
  target->deleted = true;
  target->parent = nullptr;
  if (!wasVolatile) MarkChanged();
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  std::shared_ptr<Key> k;
  REGSAM access = 0;
  if (LSTATUS status = Resolve(key, k, access); status != ERROR_SUCCESS) return status;
  if (k->readOnly || !Has(access, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
  const std::string name = valueName ? valueName : "";
  if (name.size() > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
  Value v;
  v.name = name;
  v.type = type;
  if (size != 0) v.data.assign(reinterpret_cast<const char*>(data), size);
  // A text must be stored with its terminator; one given without gets it here.
  if (IsStringType(type) && (v.data.empty() || v.data.back() != '\0')) v.data += '\0';
  if (Value* existing = FindValue(*k, name)) {
    existing->type = v.type;
    existing->data = v.data;
  } else {
    k->values.push_back(v);
  }
  if (!k->isVolatile) MarkChanged();
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  std::shared_ptr<Key> k;
  REGSAM access = 0;
  if (LSTATUS status = Resolve(key, k, access); status != ERROR_SUCCESS) return status;
  if (!Has(access, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  const Value* v = FindValue(*k, valueName ? valueName : "");
  if (v == nullptr) return ERROR_FILE_NOT_FOUND;
  return CopyData(*v, type, data, size);
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName) {
  std::shared_ptr<Key> k;
  REGSAM access = 0;
  if (LSTATUS status = Resolve(key, k, access); status != ERROR_SUCCESS) return status;
  if (k->readOnly || !Has(access, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  const std::string name = valueName ? valueName : "";
  for (auto it = k->values.begin(); it != k->values.end(); ++it) {
    if (NamesEqual(it->name, name)) {
      k->values.erase(it);
      if (!k->isVolatile) MarkChanged();
      return ERROR_SUCCESS;
    }
  }
  return ERROR_FILE_NOT_FOUND;
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD, LPSTR keyClass,
                      LPDWORD classLength, PFILETIME) {
  std::shared_ptr<Key> k;
  REGSAM access = 0;
  if (LSTATUS status = Resolve(key, k, access); status != ERROR_SUCCESS) return status;
  if (!Has(access, KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  if (name == nullptr || nameLength == nullptr) return ERROR_INVALID_PARAMETER;
  if (index >= k->children.size()) return ERROR_NO_MORE_ITEMS;
  const std::string& childName = k->children[index]->name;
  if (*nameLength <= childName.size()) return ERROR_MORE_DATA;
  std::memcpy(name, childName.c_str(), childName.size() + 1);
  *nameLength = static_cast<DWORD>(childName.size());
  if (keyClass != nullptr && classLength != nullptr && *classLength > 0) keyClass[0] = '\0';
  if (classLength != nullptr) *classLength = 0;
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameLength, LPDWORD, LPDWORD type,
                      LPBYTE data, LPDWORD size) {
  std::shared_ptr<Key> k;
  REGSAM access = 0;
  if (LSTATUS status = Resolve(key, k, access); status != ERROR_SUCCESS) return status;
  if (!Has(access, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  if (valueName == nullptr || valueNameLength == nullptr) return ERROR_INVALID_PARAMETER;
  if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = k->values[index];
  if (*valueNameLength <= v.name.size()) return ERROR_MORE_DATA;
  std::memcpy(valueName, v.name.c_str(), v.name.size() + 1);
  *valueNameLength = static_cast<DWORD>(v.name.size());
  return CopyData(v, type, data, size);
}

LSTATUS RegCreateKeyA(HKEY key, LPCSTR subKey, HKEY* result) {
  return RegCreateKeyExA(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LSTATUS RegOpenKeyA(HKEY key, LPCSTR subKey, HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  // With no subkey the caller's own handle comes back, as on Windows.
  if (subKey == nullptr || subKey[0] == '\0') {
    std::shared_ptr<Key> k;
    REGSAM access = 0;
    if (LSTATUS status = Resolve(key, k, access); status != ERROR_SUCCESS) return status;
    *result = key;
    return ERROR_SUCCESS;
  }
  return RegOpenKeyExA(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LSTATUS RegSetValueA(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD) {
  if (type != REG_SZ || data == nullptr) return ERROR_INVALID_PARAMETER;
  HKEY target = nullptr;
  if (LSTATUS status =
          RegCreateKeyExA(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &target, nullptr);
      status != ERROR_SUCCESS)
    return status;
  const LSTATUS status =
      RegSetValueExA(target, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), std::strlen(data) + 1);
  const LSTATUS closed = RegCloseKey(target);
  return status != ERROR_SUCCESS ? status : closed;
}

LSTATUS RegQueryValueA(HKEY key, LPCSTR subKey, LPSTR data, LPLONG size) {
  if ((data != nullptr && size == nullptr) || (size != nullptr && *size < 0)) return ERROR_INVALID_PARAMETER;
  HKEY target = nullptr;
  if (LSTATUS status = RegOpenKeyExA(key, subKey, 0, KEY_QUERY_VALUE, &target); status != ERROR_SUCCESS) return status;
  DWORD length = size != nullptr ? static_cast<DWORD>(*size) : 0;
  DWORD type = 0;
  LSTATUS status = RegQueryValueExA(target, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(data),
                                    size != nullptr ? &length : nullptr);
  RegCloseKey(target);
  // A key whose unnamed value was never set reads as an empty text.
  if (status == ERROR_FILE_NOT_FOUND) {
    if (data != nullptr && size != nullptr && *size > 0)
      data[0] = '\0';
    else if (data != nullptr && size != nullptr)
      return ERROR_MORE_DATA;
    if (size != nullptr) *size = 1;
    return ERROR_SUCCESS;
  }
  if (status == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
  if (size != nullptr) *size = static_cast<LONG>(length);
  return status;
}

namespace orv::platform {

void ResetRegistry(const std::string& folder) {
  Save();  // as the program would on its way out
  RegistryState& s = TheRegistry();
  const bool registered = s.exitFlushRegistered;
  const size_t writes = s.fileWrites;
  s = RegistryState{};
  s.folder = folder;
  s.exitFlushRegistered = registered;
  s.fileWrites = writes;
}

size_t RegistryFileWrites() { return TheRegistry().fileWrites; }

std::string RegistryFilePath() { return FilePath(); }

size_t OpenRegistryHandles() {
  size_t n = 0;
  for (const Handle& h : TheRegistry().handles)
    if (h.key) ++n;
  return n;
}

}  // namespace orv::platform
