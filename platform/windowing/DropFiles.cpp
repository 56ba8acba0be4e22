// Dropped files: a table of drops behind HDROP, the lookup of the window that takes a drop, and the readers.
#include "platform/windowing/DropFiles.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/system/CodePage.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/WindowTable.h"

namespace orv::platform {

namespace {

// Turns dropped paths into a WM_DROPFILES message and answers queries on the HDROP it carries.
// `DropFiles` stores a `Drop` in a process-wide table and posts its index as the handle; the query
// functions look it up until `DragFinish` erases it. The receiver must therefore finish each drop
// after its last query, or the entry stays until `ResetDrops`.
struct Drop {
  std::vector<std::string> names;  // code page 1254
  POINT point{};                   // client co-ordinates of the window that took it
  bool inClient = true;
};

struct DropTable {
  std::map<uint32_t, Drop> drops;
  // Counts up without reusing erased indices, so a finished handle doesn't find a later drop
  // unless the table was reset.
  uint32_t next = 1;
};

DropTable& Drops() {
  static DropTable table;
  return table;
}

Drop* Find(HDROP drop) {
  auto& t = Drops();
  auto it = t.drops.find(IndexFromHandle(drop));
  return it == t.drops.end() ? nullptr : &it->second;
}

}  // namespace

HWND DropFiles(POINT screen, const std::vector<std::string>& utf8Paths) {
  HWND target = WindowFromPoint(screen);
  while (target) {
    WindowObject* w = LookupWindow(target);
    if (!w) return nullptr;
    // The nearest accepting ancestor wins; the climb ends at the top-level window.
    if (w->exStyle & WS_EX_ACCEPTFILES) break;
    target = IsTopLevel(w) ? nullptr : w->parent;
  }
  if (!target) return nullptr;
  Drop drop;
  for (const std::string& path : utf8Paths) {
    std::string name;
    // A path that code page 1254 can't hold exactly is left out; if none remain, nothing is
    // posted.
    if (Utf8ToCp1254Exact(path, &name)) drop.names.push_back(std::move(name));
  }
  if (drop.names.empty()) return nullptr;
  WindowObject* w = LookupWindow(target);
  const POINT origin = ClientOriginOnScreen(w);
  // With the client origin at (100, 80), a drop at (130, 75) gives (30, -5), so `inClient` is
  // false.
  drop.point = POINT{screen.x - origin.x, screen.y - origin.y};
  drop.inClient = drop.point.x >= 0 && drop.point.y >= 0 && drop.point.x < w->client.right - w->client.left &&
                  drop.point.y < w->client.bottom - w->client.top;
  auto& t = Drops();
  const uint32_t index = t.next++;
  t.drops.emplace(index, std::move(drop));
  PostMessageA(target, WM_DROPFILES, reinterpret_cast<WPARAM>(HandleFromIndex<HDROP>(index)), 0);
  return target;
}

size_t LiveDropCount() { return Drops().drops.size(); }

void ResetDrops() { Drops() = DropTable(); }

}  // namespace orv::platform

using namespace orv::platform;

void DragAcceptFiles(HWND window, BOOL accept) {
  const LONG ex = GetWindowLongA(window, GWL_EXSTYLE);
  const LONG wanted =
      accept ? (ex | static_cast<LONG>(WS_EX_ACCEPTFILES)) : (ex & ~static_cast<LONG>(WS_EX_ACCEPTFILES));
  if (wanted != ex) SetWindowLongA(window, GWL_EXSTYLE, wanted);
}

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR file, UINT size) {
  const Drop* d = Find(drop);
  if (!d) return 0;
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(d->names.size());
  if (index >= d->names.size()) return 0;
  const std::string& name = d->names[index];
  if (!file) return static_cast<UINT>(name.size());
  if (size == 0) return 0;
  // One byte is kept for the terminator: a 12-character name with size 8 copies and returns 7.
  const size_t n = std::min<size_t>(name.size(), size - 1);
  std::memcpy(file, name.data(), n);
  file[n] = '\0';
  return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
  const Drop* d = Find(drop);
  if (!d) return FALSE;
  // The point is filled in even when the answer is FALSE for a drop outside the client area.
  if (point) *point = d->point;
  return d->inClient ? TRUE : FALSE;
}

void DragFinish(HDROP drop) { Drops().drops.erase(IndexFromHandle(drop)); }
