// The program's resources: finding and loading them, strings, menu and dialog templates, accelerators, cursors
// and icons.
#include "platform/system/Resources.h"

#include <cstring>
#include <iterator>

#include "platform/system/CodePage.h"
#include "platform/system/LastError.h"

// The program's own resources, generated from resources/orvstatik.rc at build time.
extern const ResourceModule g_programResources;

namespace {

// Handles are 1-based indices. A resource handle packs the module index above its entry index + 1.
constexpr uint32_t kEntryBits = 20;
// Index 0 of the module list is left empty, so the program sits at 1 and a module index of 0 can
// mean "no such module".
constexpr uint32_t kProgramModule = 1;

// One loaded cursor or icon. The module and entry indices are kept beside the public info so that
// IconHandle can recognise a shape it has handed out before; both are 0 for a system shape.
struct IconSlot {
  IconResource info;
  uint32_t module;
  uint32_t entry;
};

// Each list starts with a dummy element at index 0, because handles are indices and 0 must stay
// free for the null handle. The two accelerator lists run in parallel: index i of one belongs to
// index i of the other, so they must grow together.
struct State {
  std::vector<const ResourceModule*> modules{nullptr, &g_programResources};
  std::vector<IconSlot> icons{IconSlot{}};
  std::vector<std::vector<ACCEL>> accelerators{{}};
  std::vector<bool> acceleratorLive{false};
};

// Built on first use, so a call made while other static objects are still being constructed finds
// it ready.
State& TheState() {
  static State state;
  return state;
}

// The module index of an instance handle, or 0 when it names none; null is the program.
uint32_t ModuleIndex(HMODULE module) {
  if (!module) return kProgramModule;
  uint32_t index = IndexFromHandle(module);
  return index < TheState().modules.size() ? index : 0;
}

// Folds only the ASCII letters, so other characters must match byte for byte. The zero test comes
// after the comparison: reaching it means both strings ended together.
bool SameNameIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char ca = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 'a' + 'A') : *a;
    char cb = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 'a' + 'A') : *b;
    if (ca != cb) return false;
    if (!ca) return true;
  }
}

// An ordinal given as MAKEINTRESOURCE or as "#123".
bool OrdinalOf(LPCSTR name, WORD* ordinal) {
  // This test must come first: an ordinal is a small number stored in the pointer, and reading it
  // as text would access a bad address.
  if (IS_INTRESOURCE(name)) {
    *ordinal = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    return true;
  }
  if (name[0] != '#') return false;
  uint32_t v = 0;
  for (const char* p = name + 1; *p; ++p) {
    // Testing the range before each multiplication keeps v at 655359 or below, so a long run of
    // digits cannot wrap round to a valid ordinal.
    if (*p < '0' || *p > '9' || v > 0xFFFF) return false;
    v = v * 10 + (*p - '0');
  }
  // Catches what the loop lets through: "#70000" passes 65535 only on its last digit, and "#" has
  // no digits at all. Both are then treated as ordinary text names.
  if (v > 0xFFFF || name[1] == '\0') return false;
  *ordinal = static_cast<WORD>(v);
  return true;
}

// An entry is known either by text or by number, never both: a null name marks a numbered one. An
// ordinal therefore never matches a named entry, even one whose text is the same digits.
bool NameMatches(const ResourceEntry& e, LPCSTR name) {
  WORD ordinal = 0;
  if (OrdinalOf(name, &ordinal)) return !e.name && e.nameId == ordinal;
  return e.name && SameNameIgnoringCase(e.name, name);
}

// Unpacks a resource handle and checks both halves. Entry index 4 of module 1 travels as (1 << 20)
// \| 5 = 0x100005, and comes back here as module 1, entry 5, so entries[4]. Returns null for a bad
// handle without setting the last error; callers do that where it is needed.
const ResourceEntry* EntryOf(HRSRC resource, uint32_t* moduleOut = nullptr, uint32_t* entryOut = nullptr) {
  uint32_t value = IndexFromHandle(resource);
  uint32_t module = value >> kEntryBits;
  uint32_t entry = value & ((1u << kEntryBits) - 1);
  const State& s = TheState();
  if (module == 0 || module >= s.modules.size() || !s.modules[module] || entry == 0 ||
      entry > s.modules[module]->count) {
    return nullptr;
  }
  if (moduleOut) *moduleOut = module;
  if (entryOut) *entryOut = entry - 1;
  return &s.modules[module]->entries[entry - 1];
}

// Finds a resource by type and name; the data and size, or false with the last error set.
bool FindData(HMODULE module, LPCSTR name, LPCSTR type, const BYTE** data, DWORD* size) {
  HRSRC found = FindResourceA(module, name, type);
  // A failed search gives a null handle, which EntryOf turns into null, so the error set by
  // FindResourceA is still the one the caller sees.
  const ResourceEntry* e = EntryOf(found);
  if (!e) return false;
  *data = e->data;
  *size = e->size;
  return true;
}

// Little-endian reads with bounds, for the template parsers: every read checks, so a damaged template fails
// cleanly instead of reading past its end.
class CReader {
 public:
  // Null data counts as size 0, so the first read fails instead of following the pointer.
  CReader(const void* data, DWORD size) : p_(static_cast<const BYTE*>(data)), size_(data ? size : 0) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ >= size_; }
  uint32_t Byte() {
    if (pos_ + 1 > size_) return Bad();
    return p_[pos_++];
  }
  uint32_t Word() {
    if (pos_ + 2 > size_) return Bad();
    // The low byte comes first: bytes 34 12 give 0x1234.
    uint32_t v = p_[pos_] | (p_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  uint32_t Dword() {
    // Read in a statement of its own because the order in which the operands of \| are evaluated
    // is not fixed, and the low word must be taken first.
    uint32_t lo = Word();
    return lo | (Word() << 16);
  }
  SHORT Short() { return static_cast<SHORT>(Word()); }
  // Alignment is counted from the start of the data, not from its address in memory. Running into
  // the end is not an error here; the next read reports it.
  void AlignTo(size_t n) {
    while (pos_ % n != 0 && pos_ < size_) ++pos_;
  }
  void Skip(size_t n) {
    if (pos_ + n > size_)
      Bad();
    else
      pos_ += n;
  }
  // A zero-terminated UTF-16 string, converted to code page 1254 ('?' for what the code page lacks).
  std::string Utf16() {
    std::string s;
    for (;;) {
      uint32_t c = Word();
      // A failed read also returns 0, but leaves Ok() false, which tells a string cut short from
      // one that ended properly.
      if (!ok_ || c == 0) return s;
      unsigned char b = 0;
      s += UnicodeToCp1254(c, &b) ? static_cast<char>(b) : '?';
    }
  }
  // A name-or-ordinal field: 0 for none, 0xFFFF and an ordinal, or a string.
  void NameOrOrdinal(WORD* ordinal, std::string* name) {
    // Only peeks at the marker, so that when it is absent the same two bytes are read again as the
    // first character. A field of 0 thus becomes an empty string, and the ordinal is left as it
    // was.
    if (pos_ + 2 <= size_ && p_[pos_] == 0xFF && p_[pos_ + 1] == 0xFF) {
      pos_ += 2;
      *ordinal = static_cast<WORD>(Word());
      return;
    }
    *name = Utf16();
  }
  const BYTE* Here() const { return p_ + pos_; }

 private:
  // Failure is sticky: moving to the end makes every later read fail too and return 0. The parsers
  // can therefore read a run of fields and test Ok() once afterwards.
  uint32_t Bad() {
    ok_ = false;
    pos_ = size_;
    return 0;
  }
  const BYTE* p_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

// Modules

HINSTANCE GetProgramInstance() { return HandleFromIndex<HINSTANCE>(kProgramModule); }

// Only the null name, meaning the program itself, is known; any other name fails.
HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (!moduleName) return GetProgramInstance();
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

// Keeps the pointer, not a copy, so the module must outlive its use here. Registering the same
// module again returns its existing handle.
HINSTANCE RegisterResourceModule(const ResourceModule* module) {
  if (!module) return nullptr;
  auto& modules = TheState().modules;
  for (size_t i = 1; i < modules.size(); ++i) {
    if (modules[i] == module) return HandleFromIndex<HINSTANCE>(static_cast<uint32_t>(i));
  }
  modules.push_back(module);
  return HandleFromIndex<HINSTANCE>(static_cast<uint32_t>(modules.size() - 1));
}

// Drops registered modules, shapes and accelerator tables, leaving only the program's module.
// Handles obtained earlier must not be used afterwards, since their indices are given out again.
void ResetResources() { TheState() = State(); }

// Raw resources

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  uint32_t index = ModuleIndex(module);
  if (index == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!name || !type) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  WORD typeId = 0;
  if (!OrdinalOf(type, &typeId)) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);  // scripts give no named types
    return nullptr;
  }
  const ResourceModule* m = TheState().modules[index];
  // Remembers whether the type occurred at all, to choose between the "no such type" and "no such
  // name" errors.
  bool typeSeen = false;
  for (DWORD i = 0; i < m->count; ++i) {
    const ResourceEntry& e = m->entries[i];
    if (e.type != typeId) continue;
    typeSeen = true;
    // The first match in table order wins. The entry is stored plus one, so 0 in the low bits
    // stays invalid.
    if (NameMatches(e, name)) return HandleFromIndex<HRSRC>((index << kEntryBits) | (i + 1));
  }
  SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

// Takes the type before the name, the reverse of FindResourceA, hence the swapped arguments. The
// language plays no part in the search.
HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD /*language*/) {
  return FindResourceA(module, name, type);
}

// The module argument is not needed, because the resource handle already carries its module index.
// The result points straight at the module's own constant bytes, so callers must not write through
// it.
HGLOBAL LoadResource(HMODULE /*module*/, HRSRC resource) {
  const ResourceEntry* e = EntryOf(resource);
  if (!e) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return const_cast<BYTE*>(e->data);
}

LPVOID LockResource(HGLOBAL resourceData) { return resourceData; }

DWORD SizeofResource(HMODULE /*module*/, HRSRC resource) {
  const ResourceEntry* e = EntryOf(resource);
  if (!e) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return e->size;
}

// Nothing was allocated by LoadResource, so there is nothing to release; FALSE is this call's
// success value.
BOOL FreeResource(HGLOBAL /*resourceData*/) { return FALSE; }

// Strings

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
  if (!buffer || bufferMax < 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Emptied before the search, so a caller that ignores the result still has a terminated string.
  buffer[0] = '\0';
  const BYTE* data = nullptr;
  DWORD size = 0;
  // Strings are stored in blocks of sixteen, numbered from 1. Id 35 is in block 35 / 16 + 1 = 3,
  // at position 35 % 16 = 3, so three strings are skipped to reach it.
  if (id > 0xFFFF || !FindData(instance, MAKEINTRESOURCE(id / 16 + 1), RT_STRING, &data, &size)) return 0;
  // Walk the block's sixteen length-prefixed strings up to the one asked for.
  CReader r(data, size);
  for (UINT i = 0; i < id % 16; ++i) r.Skip(r.Word());
  DWORD length = r.Word();
  // An unused id inside a block is stored with length 0 and is reported as not found.
  if (!r.Ok() || length == 0) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  const BYTE* text = r.Here();
  // Skipping over the text is the bounds check for it: the copy below happens only if all of its
  // bytes lie inside the block.
  r.Skip(length);
  if (!r.Ok()) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  // Cuts the text to leave room for the terminator: a 20-byte string with bufferMax 10 copies 9
  // bytes and returns 9.
  int n = length < static_cast<DWORD>(bufferMax - 1) ? static_cast<int>(length) : bufferMax - 1;
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return n;
}

// Menu templates

namespace {

// Reads one level of the older layout and calls itself for each popup, whose children follow it
// directly in the data. The level ends at the item flagged MF_END.
bool ReadMenuItems(CReader& r, std::vector<MenuTemplateItem>* items, int depth) {
  if (depth > 32) return false;  // deeper than any menu; a damaged template could otherwise recurse without end
  for (;;) {
    MenuTemplateItem item;
    uint32_t flags = r.Word();
    item.popup = (flags & MF_POPUP) != 0;
    // Popups have no id word in this layout; reading one would shift everything after it.
    if (!item.popup) item.id = r.Word();
    item.text = r.Utf16();
    item.flags = flags & ~(MF_POPUP | MF_END);
    if (!r.Ok()) return false;
    if (item.popup && !ReadMenuItems(r, &item.children, depth + 1)) return false;
    items->push_back(std::move(item));
    // Tests the raw flags, since MF_END was removed from the item's. For a popup the flag concerns
    // its own level, so it is looked at only after the children have been read.
    if (flags & MF_END) return true;
  }
}

// The extended layout differs in that each item is aligned to 4 bytes, type and state are
// separate, popups have an id as well, and the last item of a level is marked by 0x80 in resInfo.
bool ReadMenuItemsEx(CReader& r, std::vector<MenuTemplateItem>* items, int depth) {
  if (depth > 32) return false;
  for (;;) {
    MenuTemplateItem item;
    r.AlignTo(4);
    uint32_t type = r.Dword();
    uint32_t state = r.Dword();
    item.id = r.Dword();
    uint32_t resInfo = r.Word();
    item.text = r.Utf16();
    r.AlignTo(4);
    item.flags = type | state;
    item.popup = (resInfo & 0x01) != 0;
    // The help id is present only for popups, after the padding that follows the text, and comes
    // before the children.
    if (item.popup) item.helpId = r.Dword();
    if (!r.Ok()) return false;
    if (item.popup && !ReadMenuItemsEx(r, &item.children, depth + 1)) return false;
    items->push_back(std::move(item));
    if (resInfo & 0x80) return true;
  }
}

}  // namespace

// Builds the result in a local, so the caller's menu is unchanged when parsing fails.
BOOL ParseMenuTemplate(const void* data, DWORD size, MenuTemplate* menu) {
  CReader r(data, size);
  MenuTemplate parsed;
  uint32_t version = r.Word();
  uint32_t offset = r.Word();
  bool ok = r.Ok();
  if (ok && version == 0) {
    r.Skip(offset);
    ok = ReadMenuItems(r, &parsed.items, 0);
  } else if (ok && version == 1 && offset >= 4) {
    parsed.extended = true;
    r.Skip(offset);  // the offset counts from after the version and offset words, and covers the help id
    ok = ReadMenuItemsEx(r, &parsed.items, 0);
  } else {
    ok = false;
  }
  // Both tests count: nesting that is too deep fails while the reader itself is still in order.
  if (!ok || !r.Ok()) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  *menu = std::move(parsed);
  return TRUE;
}

BOOL LoadMenuTemplate(HINSTANCE instance, LPCSTR name, MenuTemplate* menu) {
  const BYTE* data = nullptr;
  DWORD size = 0;
  if (!FindData(instance, name, RT_MENU, &data, &size)) return FALSE;
  return ParseMenuTemplate(data, size, menu);
}

// Dialog templates

namespace {

constexpr DWORD kDsSetFont = 0x0040;

}  // namespace

// Reads both layouts into one structure. Version 1 followed by 0xFFFF marks the extended one;
// anything else is read as the older one. The caller's dialog is replaced only on success.
BOOL ParseDialogTemplate(const void* data, DWORD size, DialogTemplate* dialog) {
  CReader r(data, size);
  DialogTemplate d;
  uint32_t count = 0;
  if (size >= 4 && r.Word() == 1 && r.Word() == 0xFFFF) {
    d.extended = true;
    d.helpId = r.Dword();
    d.exStyle = r.Dword();
    d.style = r.Dword();
  } else {
    // The test above may have consumed up to two words that are really the style, so reading
    // starts again from the beginning.
    r = CReader(data, size);
    d.style = r.Dword();
    d.exStyle = r.Dword();
  }
  count = r.Word();
  d.x = r.Short();
  d.y = r.Short();
  d.cx = r.Short();
  d.cy = r.Short();
  r.NameOrOrdinal(&d.menuOrdinal, &d.menuName);
  r.NameOrOrdinal(&d.classOrdinal, &d.className);
  d.title = r.Utf16();
  // The font fields exist in the data only when this style bit is set. Reading them without it
  // would take the first item's bytes for a font.
  if (d.style & kDsSetFont) {
    d.hasFont = true;
    d.pointSize = static_cast<WORD>(r.Word());
    if (d.extended) {
      d.weight = static_cast<WORD>(r.Word());
      d.italic = static_cast<BYTE>(r.Byte());
      d.charset = static_cast<BYTE>(r.Byte());
    }
    d.faceName = r.Utf16();
  }
  // Stops at the first failure, so a damaged count cannot add thousands of empty items.
  for (uint32_t i = 0; i < count && r.Ok(); ++i) {
    DialogTemplateItem item;
    r.AlignTo(4);
    if (d.extended) {
      item.helpId = r.Dword();
      item.exStyle = r.Dword();
      item.style = r.Dword();
    } else {
      item.style = r.Dword();
      item.exStyle = r.Dword();
    }
    item.x = r.Short();
    item.y = r.Short();
    item.cx = r.Short();
    item.cy = r.Short();
    // The older layout has a 16-bit id, which is sign-extended: 0xFFFF becomes 0xFFFFFFFF, that
    // is, -1 in 32 bits, as with a full-width id.
    item.id = d.extended ? r.Dword() : static_cast<DWORD>(static_cast<SHORT>(r.Word()));
    r.NameOrOrdinal(&item.classOrdinal, &item.className);
    r.NameOrOrdinal(&item.textOrdinal, &item.text);
    uint32_t extra = r.Word();
    // The older layout counts the size word itself in the extra bytes when there are any.
    if (!d.extended && extra >= 2) extra -= 2;
    if (extra > 0 && r.Ok()) {
      // The start is noted before Skip, which both checks the length and moves on; the bytes are
      // copied only if they all lie inside the template.
      const BYTE* p = r.Here();
      r.Skip(extra);
      if (r.Ok()) item.creationData.assign(p, p + extra);
    }
    d.items.push_back(std::move(item));
  }
  if (!r.Ok()) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  *dialog = std::move(d);
  return TRUE;
}

// Accelerators

BOOL ParseAcceleratorResource(const void* data, DWORD size, std::vector<ACCEL>* table) {
  CReader r(data, size);
  std::vector<ACCEL> entries;
  for (;;) {
    uint32_t flags = r.Word();
    uint32_t key = r.Word();
    uint32_t cmd = r.Word();
    // Each entry takes four words; the last is padding and is read only to step over it.
    r.Word();
    if (!r.Ok()) {
      SetLastError(ERROR_INVALID_DATA);
      return FALSE;
    }
    // Bit 0x80 marks the last entry of the table and is not part of the key's flags, so it is
    // masked off: 0x8B is stored as 0x0B.
    entries.push_back(ACCEL{static_cast<BYTE>(flags & 0x7F), static_cast<WORD>(key), static_cast<WORD>(cmd)});
    if (flags & 0x80) break;
  }
  *table = std::move(entries);
  return TRUE;
}

// Each call makes a new table, even for the same name, so each handle needs its own
// DestroyAcceleratorTable.
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
  const BYTE* data = nullptr;
  DWORD size = 0;
  std::vector<ACCEL> entries;
  if (!FindData(instance, name, RT_ACCELERATOR, &data, &size) || !ParseAcceleratorResource(data, size, &entries)) {
    return nullptr;
  }
  return CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
}

// Copies the entries, so the caller's array may go away afterwards.
HACCEL CreateAcceleratorTableA(LPACCEL entries, int count) {
  if (!entries || count < 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  State& s = TheState();
  s.accelerators.emplace_back(entries, entries + count);
  s.acceleratorLive.push_back(true);
  return HandleFromIndex<HACCEL>(static_cast<uint32_t>(s.accelerators.size() - 1));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  State& s = TheState();
  uint32_t index = IndexFromHandle(table);
  if (index == 0 || index >= s.accelerators.size() || !s.acceleratorLive[index]) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The slot is emptied but stays in the list: removing it would shift the indices behind other
  // handles. Slots are not reused, so a destroyed handle stays invalid until ResetResources.
  s.acceleratorLive[index] = false;
  s.accelerators[index].clear();
  return TRUE;
}

int CopyAcceleratorTableA(HACCEL table, LPACCEL destination, int count) {
  State& s = TheState();
  uint32_t index = IndexFromHandle(table);
  if (index == 0 || index >= s.accelerators.size() || !s.acceleratorLive[index]) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const std::vector<ACCEL>& entries = s.accelerators[index];
  // With no destination, the answer is the number of entries, for sizing the buffer.
  if (!destination) return static_cast<int>(entries.size());
  int n = count < static_cast<int>(entries.size()) ? count : static_cast<int>(entries.size());
  for (int i = 0; i < n; ++i) destination[i] = entries[i];
  // A negative count copies nothing and returns 0.
  return n < 0 ? 0 : n;
}

// Cursors and icons

namespace {

// The system's shapes by their IDC_ and IDI_ numbers.
const WORD kSystemCursors[] = {32512, 32513, 32514, 32515, 32642, 32643, 32644, 32645, 32646, 32648, 32649, 32650};
const WORD kSystemIcons[] = {32512, 32513, 32514, 32515, 32516};

// Returns the handle already given for the same shape, or adds a slot. Loading a cursor twice
// therefore yields equal handles, and the list grows only with distinct shapes. System shapes all
// have module and entry 0 and are told apart by systemId.
HICON IconHandle(bool cursor, uint32_t module, uint32_t entry, WORD systemId, const BYTE* file, DWORD size) {
  auto& icons = TheState().icons;
  for (size_t i = 1; i < icons.size(); ++i) {
    const IconSlot& s = icons[i];
    if (s.info.cursor == cursor && s.module == module && s.entry == entry && s.info.systemId == systemId) {
      return HandleFromIndex<HICON>(static_cast<uint32_t>(i));
    }
  }
  icons.push_back(IconSlot{IconResource{cursor, systemId, file, size}, module, entry});
  return HandleFromIndex<HICON>(static_cast<uint32_t>(icons.size() - 1));
}

HICON LoadShape(HINSTANCE instance, LPCSTR name, bool cursor) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A null instance means the system's shapes here, whereas FindResourceA takes null as the
  // program. The program's own shapes need GetProgramInstance().
  if (!instance) {
    WORD id = 0;
    if (OrdinalOf(name, &id)) {
      const WORD* ids = cursor ? kSystemCursors : kSystemIcons;
      size_t n = cursor ? std::size(kSystemCursors) : std::size(kSystemIcons);
      for (size_t i = 0; i < n; ++i) {
        // System shapes have no image data, only their number, so whoever draws them must go by
        // systemId.
        if (ids[i] == id) return IconHandle(cursor, 0, 0, id, nullptr, 0);
      }
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  HRSRC found = FindResourceA(instance, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
  uint32_t module = 0, entry = 0;
  const ResourceEntry* e = EntryOf(found, &module, &entry);
  if (!e) return nullptr;
  return IconHandle(cursor, module, entry, 0, e->data, e->size);
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) { return LoadShape(instance, name, true); }

HICON LoadIconA(HINSTANCE instance, LPCSTR name) { return LoadShape(instance, name, false); }

// The result points into the icon list, which may move when another shape is added, so use it
// before the next load and do not keep it.
const IconResource* GetIconResource(HICON icon) {
  const auto& icons = TheState().icons;
  uint32_t index = IndexFromHandle(icon);
  if (index == 0 || index >= icons.size()) return nullptr;
  return &icons[index].info;
}
