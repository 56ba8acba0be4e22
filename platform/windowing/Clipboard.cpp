// The clipboard of this process: one owner at a time, data by format in the order it was set.
#include "platform/windowing/Clipboard.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/system/LastError.h"
#include "platform/windowing/DisplayBackend.h"
#include "platform/windowing/GlobalMemory.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowTable.h"

namespace orv::platform {

namespace {
// Keeps the process's clipboard as a list of format and handle pairs in one static state, and
// exchanges text with other programs through the display backend. OpenClipboard first takes in
// foreign text, EmptyClipboard makes the opening window the owner, SetClipboardData adds entries,
// and CloseClipboard claims the system clipboard if the contents were emptied. Setting, reading,
// emptying and closing need the clipboard to be open.
struct ClipboardEntry {
  UINT format;
  HANDLE data;
};

struct ClipboardState {
  bool open = false;
  HWND openedBy = nullptr;
  HWND owner = nullptr;
  bool emptied = false;  // emptied since it was opened: closing hands the new contents to other programs
  std::vector<ClipboardEntry> entries;
};

ClipboardState& Clip() {
  static ClipboardState state;
  return state;
}

// Bitmaps and palettes are deleted as graphics objects; other formats are released as
// global-memory blocks. The entry itself stays in the list, so callers must drop or overwrite it.
void Free(const ClipboardEntry& e) {
  if (!e.data) return;
  if (e.format == CF_BITMAP || e.format == CF_PALETTE)
    DeleteObject(e.data);
  else
    GlobalFree(e.data);
}
// When another program holds the clipboard, its text replaces what this process last put there.
void TakeForeignText() {
  std::string text;
  if (!Display().ForeignClipboardText(&text)) return;
  ClipboardState& c = Clip();
  // The new block is allocated before the old entries are freed, so a failed allocation leaves the
  // previous contents in place. The extra byte holds the terminating zero.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!block) return;
  char* bytes = static_cast<char*>(GlobalLock(block));
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  for (const ClipboardEntry& e : c.entries) Free(e);
  c.entries.assign(1, ClipboardEntry{CF_TEXT, block});
  c.owner = nullptr;
}
}  // namespace

bool ClipboardTextForOthers(std::string* text) {
  for (const ClipboardEntry& e : Clip().entries) {
    if (e.format != CF_TEXT || !e.data) continue;
    const char* bytes = static_cast<const char*>(GlobalLock(e.data));
    if (!bytes) return false;
    const size_t size = GlobalSize(e.data);
    // The block's size bounds the search for the zero, so text that fills its block without one is
    // still read within it.
    text->assign(bytes, strnlen(bytes, size));
    GlobalUnlock(e.data);
    return true;
  }
  return false;
}

void ResetClipboard() {
  for (const ClipboardEntry& e : Clip().entries) Free(e);
  Clip() = ClipboardState();
}

}  // namespace orv::platform

using namespace orv::platform;

BOOL OpenClipboard(HWND owner) {
  ClipboardState& c = Clip();
  if (c.open) return FALSE;
  c.open = true;
  c.openedBy = owner;
  c.emptied = false;
  TakeForeignText();
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& c = Clip();
  if (!c.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  c.open = false;
  c.openedBy = nullptr;
  // Opening only to read leaves emptied false, so closing then does not claim the clipboard from
  // the program that holds it.
  if (c.emptied) {
    c.emptied = false;
    Display().ClaimClipboard();
  }
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& c = Clip();
  if (!c.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  // The former owner is told while its data is still in the list, and only if its window still
  // exists.
  if (c.owner && c.owner != c.openedBy && LookupWindow(c.owner)) Send(c.owner, WM_DESTROYCLIPBOARD, 0, 0);
  for (const ClipboardEntry& e : c.entries) Free(e);
  c.entries.clear();
  c.owner = c.openedBy;
  c.emptied = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  ClipboardState& c = Clip();
  if (!c.open || format == 0) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  for (ClipboardEntry& e : c.entries) {
    if (e.format == format) {
      // Setting a format again replaces its data but keeps its place in the order. Passing the
      // same handle must not free it, since it stays in the entry.
      if (e.data != data) Free(e);
      e.data = data;
      return data;
    }
  }
  c.entries.push_back({format, data});
  return data;
}

HANDLE GetClipboardData(UINT format) {
  ClipboardState& c = Clip();
  if (!c.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  for (const ClipboardEntry& e : c.entries)
    if (e.format == format) return e.data;
  return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (!Clip().open) TakeForeignText();
  for (const ClipboardEntry& e : Clip().entries)
    if (e.format == format) return TRUE;
  return FALSE;
}

// Zero starts the walk and zero ends it: with formats 1 and 8 stored, 0 gives 1, 1 gives 8 and 8
// gives 0. A format not in the list also gives 0.
UINT EnumClipboardFormats(UINT format) {
  const auto& entries = Clip().entries;
  if (format == 0) return entries.empty() ? 0 : entries.front().format;
  for (size_t i = 0; i + 1 < entries.size(); ++i)
    if (entries[i].format == format) return entries[i + 1].format;
  return 0;
}

int CountClipboardFormats() { return static_cast<int>(Clip().entries.size()); }

HWND GetClipboardOwner() { return Clip().owner; }

HWND GetOpenClipboardWindow() { return Clip().open ? Clip().openedBy : nullptr; }

UINT RegisterClipboardFormatA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return AtomOf(name);
}

int GetClipboardFormatNameA(UINT format, LPSTR name, int size) {
  // Larger numbers are refused because the cast to ATOM would cut them down: 0x1C001 would look up
  // 0xC001.
  if (!name || size <= 0 || format > 0xFFFF) return 0;
  const std::string text = AtomName(static_cast<ATOM>(format));
  if (text.empty()) return 0;
  // One byte is kept for the zero, which the result does not count: a five-letter name in a buffer
  // of 4 gives three letters and returns 3.
  const int n = std::min<int>(static_cast<int>(text.size()), size - 1);
  std::memcpy(name, text.data(), static_cast<size_t>(n));
  name[n] = '\0';
  return n;
}
