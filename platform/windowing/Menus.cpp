// Menus as data: the menu table behind HMENU, item look-up by command or position, states, menu bars and the
// system menu.
#include "platform/windowing/Menus.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/system/LastError.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/WindowTable.h"

namespace {

// The kind bits of an item (MFT_) and its state bits (MFS_), as the MF_ flags spell them.
constexpr UINT kTypeBits = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MFT_RADIOCHECK |
                           MFT_RIGHTORDER | MF_RIGHTJUSTIFY;
// Enabled and unchecked have no bit of their own (MF_ENABLED and MF_UNCHECKED are 0), so clearing
// a bit from this set is what enables or unchecks an item.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr int kMaxDepth = 32;  // deeper than any menu; a menu holding itself through its pop-ups stops here

// A plain value that the editing calls copy, change and put back. The pop-up is in effect owned:
// deleting the item or destroying its menu destroys the pop-up too. The bitmaps are only
// remembered, and nothing here deletes them.
struct MenuItem {
  UINT type = 0;
  UINT state = 0;
  UINT id = 0;
  HMENU subMenu = nullptr;
  HBITMAP checked = nullptr;
  HBITMAP unchecked = nullptr;
  HBITMAP bitmap = nullptr;  // MFT_BITMAP's picture, or MENUITEMINFO's hbmpItem
  ULONG_PTR data = 0;
  std::string text;
};

// The table holds each object through a pointer, so a MenuObject* survives growth of the table and
// ends only when its slot is reset. References to its items are shorter-lived: inserting or
// erasing an item can invalidate them.
struct MenuObject {
  bool popup = false;
  std::vector<MenuItem> items;
};

struct MenuState {
  // Index 0 is never handed out, so a valid HMENU is never NULL; freed slots are reused lowest first.
  std::vector<std::unique_ptr<MenuObject>> table{1};
  // May be empty; TrackPopupMenu then acts as if the user had chosen nothing.
  orv::platform::PopupMenuTracker tracker;
  std::vector<std::pair<HWND, HMENU>> systemMenus;  // the windows' copies, swept when their windows are gone
};

MenuState& State() {
  static MenuState state;
  return state;
}

// The quiet look-up: NULL, an index past the table and a freed slot all give null, and the last
// error stays as it was. A handle is only a slot number, so once the slot is reused an old handle
// names the new menu.
MenuObject* Lookup(HMENU menu) {
  const uint32_t index = IndexFromHandle(menu);
  auto& table = State().table;
  if (index == 0 || index >= table.size() || !table[index]) return nullptr;
  return table[index].get();
}

// For the menu a caller passes in, where a bad handle is an error to report. Walks through pop-ups
// use Lookup instead, since an item may hold the handle of a pop-up that was destroyed separately.
MenuObject* LookupOrFail(HMENU menu) {
  MenuObject* m = Lookup(menu);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

HMENU NewMenu(bool popup) {
  auto& table = State().table;
  // With slots 1 and 3 in use and 2 free, the new menu gets 2; with 1 to 3 in use the loop ends at
  // the table's size, 4, and one slot is added.
  size_t index = 1;
  while (index < table.size() && table[index]) ++index;
  if (index == table.size()) table.emplace_back();
  table[index] = std::make_unique<MenuObject>();
  table[index]->popup = popup;
  return HandleFromIndex<HMENU>(static_cast<uint32_t>(index));
}

// Whether `inner` is `outer` or lies somewhere below it: a pop-up must never open a menu it belongs to.
bool Contains(HMENU outer, HMENU inner, int depth = 0) {
  if (outer == inner) return true;
  MenuObject* m = Lookup(outer);
  // A pop-up handle that no longer names a menu counts as holding nothing, so one stale item does
  // not spoil the answer for the rest of the tree.
  if (!m || depth > kMaxDepth) return false;
  for (const MenuItem& item : m->items)
    if (item.subMenu && Contains(item.subMenu, inner, depth + 1)) return true;
  return false;
}

void Destroy(HMENU menu, int depth) {
  MenuObject* m = Lookup(menu);
  if (!m) return;
  // The items are moved out and the slot is freed before going down, so a menu reached a second
  // time is already gone and the walk stops there. If A opens B and B opens A, destroying A frees
  // A, then B, and the second visit to A returns at once.
  std::vector<MenuItem> items = std::move(m->items);
  State().table[IndexFromHandle(menu)].reset();
  if (depth > kMaxDepth) return;
  for (const MenuItem& item : items)
    if (item.subMenu) Destroy(item.subMenu, depth + 1);
}

// A place in a menu, kept as menu and index so that callers can insert or erase there as well as
// read. Item() indexes afresh at each call, so after an insertion or erasure the same Found may
// name a different item or none.
struct Found {
  MenuObject* menu = nullptr;
  size_t index = 0;
  MenuItem& Item() const { return menu->items[index]; }
};

// By command: an item with the command comes first; a pop-up is searched where it stands, and an item that opens
// a pop-up answers to the command only when nothing inside the pop-up does.
bool FindByCommand(MenuObject* m, UINT command, Found* found, int depth) {
  // Remembers the first pop-up item whose own id matches, to be used only if the whole menu has no
  // better answer. For command 5 in a menu with a pop-up of id 5 followed by a plain item of id 5,
  // an item 5 inside the pop-up wins, then the plain item, and the pop-up item last.
  Found popupMatch;
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& item = m->items[i];
    if (item.subMenu) {
      MenuObject* sub = Lookup(item.subMenu);
      if (sub && depth < kMaxDepth && FindByCommand(sub, command, found, depth + 1)) return true;
      if (item.id == command && !popupMatch.menu) popupMatch = Found{m, i};
    } else if (item.id == command) {
      *found = Found{m, i};
      return true;
    }
  }
  if (popupMatch.menu) {
    *found = popupMatch;
    return true;
  }
  return false;
}

// Shared by the calls that take MF_BYCOMMAND or MF_BYPOSITION. MF_BYCOMMAND is 0, so the absence
// of MF_BYPOSITION means a search by command. That search goes down into pop-ups, so found->menu
// may be a menu below the given one, and edits must go through it. A position counts only in the
// given menu. Failure sets the last error.
bool Find(HMENU menu, UINT item, UINT flags, Found* found) {
  MenuObject* m = LookupOrFail(menu);
  if (!m) return false;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) {
      SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
      return false;
    }
    *found = Found{m, item};
    return true;
  }
  if (FindByCommand(m, item, found, 0)) return true;
  SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return false;
}

// An item as AppendMenu, InsertMenu and ModifyMenu describe it.
bool ItemFromFlags(HMENU owner, UINT flags, UINT_PTR idNewItem, LPCSTR newItem, MenuItem* item) {
  item->type = flags & kTypeBits & ~MFT_RADIOCHECK;  // 0x200 means MF_USECHECKBITMAPS in these flags
  // The check-mark bitmaps are not among the fields reset here, so ModifyMenuA, which passes a
  // copy of the existing item, keeps them.
  item->state = flags & kStateBits;
  item->subMenu = nullptr;
  item->bitmap = nullptr;
  item->data = 0;
  item->text.clear();
  if (flags & MF_POPUP) {
    HMENU sub = reinterpret_cast<HMENU>(idNewItem);
    // A pop-up that is the owner, or has the owner somewhere below it, is refused, because the
    // menu would then open itself. For a pop-up the id argument carries the menu handle, not a
    // command.
    if (!Lookup(sub) || Contains(sub, owner)) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return false;
    }
    item->subMenu = sub;
  }
  item->id = static_cast<UINT>(idNewItem);
  // The kinds are tested in a fixed order, so a separator flag wins over a bitmap, and a bitmap
  // over owner-draw. The kind decides how the last argument is read: ignored, a bitmap handle, the
  // program's own data, or text. Null text leaves the item's text empty.
  if (item->type & MF_SEPARATOR) {
    item->id = 0;
  } else if (item->type & MF_BITMAP) {
    item->bitmap = reinterpret_cast<HBITMAP>(const_cast<LPSTR>(newItem));
  } else if (item->type & MF_OWNERDRAW) {
    item->data = reinterpret_cast<ULONG_PTR>(newItem);
  } else if (newItem) {
    item->text = newItem;
  }
  return true;
}

// MF_POPUP is not stored in the type; it follows from the item having a pop-up, so the two cannot
// disagree.
UINT FlagsOf(const MenuItem& item) { return item.type | item.state | (item.subMenu ? MF_POPUP : 0u); }

// Makes the menu first, then fills it item by item, calling itself for each pop-up, so a pop-up is
// complete before the item that opens it is added. Plain and extended templates differ only in how
// the flags are read.
HMENU Build(const std::vector<MenuTemplateItem>& items, bool popup, bool extended) {
  HMENU menu = NewMenu(popup);
  for (const MenuTemplateItem& t : items) {
    MenuItem item;
    if (extended) {
      item.type = t.flags & kTypeBits;
      item.state = t.flags & kStateBits;
    } else {
      // Bit 0x200 is masked off for the same reason as in ItemFromFlags; only extended templates
      // use it as the radio-check type.
      item.type = t.flags & kTypeBits & ~MFT_RADIOCHECK;
      item.state = t.flags & kStateBits;
      if (t.flags & MF_HELP) item.type |= MF_RIGHTJUSTIFY;
      // The old format writes a separator as an item with neither command nor text.
      if (!t.popup && t.id == 0 && t.text.empty()) item.type |= MF_SEPARATOR;
    }
    item.id = t.id;
    item.text = t.text;
    if (t.popup) item.subMenu = Build(t.children, true, extended);
    if (!t.popup && (item.type & MF_SEPARATOR)) item.text.clear();
    Lookup(menu)->items.push_back(std::move(item));
  }
  return menu;
}

HMENU BuildFromTemplate(const MenuTemplate& t) { return Build(t.items, false, t.extended); }

// The length callers may see, which can be shorter than what is stored. Turning an item "Open"
// into an owner-drawn one through MIIM_FTYPE leaves its text in place but makes this 0; turning it
// back makes it 4 again.
size_t TextLength(const MenuItem& item) {
  return (item.type & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR)) ? 0 : item.text.size();
}

}  // namespace

// Making and destroying

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
  MenuTemplate t;
  if (!LoadMenuTemplate(instance, name, &t)) return nullptr;
  return BuildFromTemplate(t);
}

HMENU LoadMenuIndirectA(const void* menuTemplate) {
  if (!menuTemplate) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  MenuTemplate t;
  if (!ParseMenuTemplate(menuTemplate, 0x10000, &t)) return nullptr;
  return BuildFromTemplate(t);
}

// Takes the pop-ups below with it. To keep one of them, detach it with RemoveMenu first.
BOOL DestroyMenu(HMENU menu) {
  if (!LookupOrFail(menu)) return FALSE;
  Destroy(menu, 0);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return Lookup(menu) != nullptr; }

// Items

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  MenuObject* m = LookupOrFail(menu);
  if (!m) return FALSE;
  MenuItem item;
  if (!ItemFromFlags(menu, flags, idNewItem, newItem, &item)) return FALSE;
  m->items.push_back(std::move(item));
  return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  MenuObject* m = LookupOrFail(menu);
  if (!m) return FALSE;
  // By position, anything past the end means the end: with 3 items, 0xFFFFFFFF becomes index 3 and
  // the item is appended. By command, the new item goes in front of the one found, in whichever
  // menu holds it.
  Found where;
  if (flags & MF_BYPOSITION) {
    where = Found{m, std::min<size_t>(position, m->items.size())};
  } else if (!Find(menu, position, flags, &where)) {
    return FALSE;
  }
  MenuItem item;
  if (!ItemFromFlags(menu, flags, idNewItem, newItem, &item)) return FALSE;
  where.menu->items.insert(where.menu->items.begin() + static_cast<std::ptrdiff_t>(where.index), std::move(item));
  return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  Found f;
  if (!Find(menu, position, flags, &f)) return FALSE;
  // The change is made on a copy, so a refused pop-up leaves the menu's item as it was.
  MenuItem item = f.Item();
  const HMENU oldSub = item.subMenu;
  if (!ItemFromFlags(menu, flags, idNewItem, newItem, &item)) return FALSE;
  f.Item() = std::move(item);
  // The old pop-up goes only after the item has stopped naming it, and not at all when the caller
  // passes the same pop-up again, for example just to change the item's text.
  if (oldSub && oldSub != f.Item().subMenu) Destroy(oldSub, 0);
  return TRUE;
}

// Detaches without destroying: a pop-up opened by the item stays alive and is the caller's to
// reuse or destroy. DeleteMenu is the call that destroys it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  Found f;
  if (!Find(menu, position, flags, &f)) return FALSE;
  f.menu->items.erase(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  Found f;
  if (!Find(menu, position, flags, &f)) return FALSE;
  // Read before the erasure, because afterwards the same index names the next item or lies past
  // the end.
  const HMENU sub = f.Item().subMenu;
  f.menu->items.erase(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index));
  if (sub) Destroy(sub, 0);
  return TRUE;
}

namespace {

// Copies the fields chosen by fMask into a scratch item; the callers store it only on success. The
// size must match exactly. A pop-up replaced through MIIM_SUBMENU is not destroyed, unlike in
// ModifyMenuA, so it stays the caller's to destroy.
bool ApplyItemInfo(HMENU menu, const MENUITEMINFOA* info, MenuItem* item) {
  if (!info || info->cbSize != sizeof(MENUITEMINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const UINT mask = info->fMask;
  if (mask & MIIM_SUBMENU) {
    // Tested before the first field is written, so failure changes nothing. A null hSubMenu is
    // allowed and makes the item a plain one.
    if (info->hSubMenu && (!Lookup(info->hSubMenu) || Contains(info->hSubMenu, menu))) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return false;
    }
  }
  if (mask & MIIM_TYPE) {
    // The older mask: the type together with its text or bitmap.
    item->type = info->fType & kTypeBits;
    item->text.clear();
    item->bitmap = nullptr;
    if (item->type & MF_BITMAP)
      item->bitmap = reinterpret_cast<HBITMAP>(info->dwTypeData);
    else if (!(item->type & (MF_SEPARATOR | MF_OWNERDRAW)) && info->dwTypeData)
      item->text = info->dwTypeData;
  }
  // The newer mask can neither set nor clear the bitmap type; only MIIM_TYPE does that. A bitmap
  // item (0x4) given MFT_RADIOCHECK (0x200) becomes 0x204.
  if (mask & MIIM_FTYPE) item->type = (item->type & MF_BITMAP) | (info->fType & kTypeBits & ~MF_BITMAP);
  // Null has to be replaced by an empty text here, since a std::string cannot be assigned from a
  // null pointer.
  if (mask & MIIM_STRING) item->text = info->dwTypeData ? info->dwTypeData : "";
  if (mask & MIIM_BITMAP) item->bitmap = info->hbmpItem;
  // The state is replaced as a whole: a caller that wants to add one bit must read the old state
  // first and pass it back with the new bit.
  if (mask & MIIM_STATE) item->state = info->fState & kStateBits;
  if (mask & MIIM_ID) item->id = info->wID;
  if (mask & MIIM_SUBMENU) item->subMenu = info->hSubMenu;
  if (mask & MIIM_CHECKMARKS) {
    item->checked = info->hbmpChecked;
    item->unchecked = info->hbmpUnchecked;
  }
  if (mask & MIIM_DATA) item->data = info->dwItemData;
  return true;
}

}  // namespace

BOOL InsertMenuItemA(HMENU menu, UINT position, BOOL byPosition, LPCMENUITEMINFOA info) {
  MenuObject* m = LookupOrFail(menu);
  if (!m) return FALSE;
  Found where;
  if (byPosition) {
    where = Found{m, std::min<size_t>(position, m->items.size())};
  } else if (!Find(menu, position, MF_BYCOMMAND, &where)) {
    return FALSE;
  }
  // Starts from a blank item, so whatever the mask leaves out is zero, null or empty.
  MenuItem item;
  if (!ApplyItemInfo(menu, info, &item)) return FALSE;
  where.menu->items.insert(where.menu->items.begin() + static_cast<std::ptrdiff_t>(where.index), std::move(item));
  return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT position, BOOL byPosition, LPCMENUITEMINFOA info) {
  Found f;
  if (!Find(menu, position, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &f)) return FALSE;
  MenuItem item = f.Item();
  if (!ApplyItemInfo(menu, info, &item)) return FALSE;
  f.Item() = std::move(item);
  return TRUE;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT position, BOOL byPosition, LPMENUITEMINFOA info) {
  if (!info || info->cbSize != sizeof(MENUITEMINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Found f;
  if (!Find(menu, position, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &f)) return FALSE;
  const MenuItem& item = f.Item();
  const UINT mask = info->fMask;
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = item.type;
  if (mask & (MIIM_TYPE | MIIM_STRING)) {
    // Under the older mask a bitmap item returns its handle in the text pointer, and cch is left
    // alone.
    if ((mask & MIIM_TYPE) && (item.type & MF_BITMAP)) {
      info->dwTypeData = reinterpret_cast<LPSTR>(item.bitmap);
    } else {
      const size_t length = TextLength(item);
      // cch is the buffer's size on entry and the text's length, without the terminator, on
      // return. For "Kapat" a buffer of 4 receives "Kap" and cch becomes 3; with no buffer cch
      // becomes 5, so the caller must allocate one more. Items without text give an empty string.
      if (info->dwTypeData && info->cch > 0) {
        const size_t n = std::min<size_t>(length, info->cch - 1);
        std::memcpy(info->dwTypeData, item.text.data(), n);
        info->dwTypeData[n] = '\0';
        info->cch = static_cast<UINT>(n);
      } else {
        info->cch = static_cast<UINT>(length);
      }
    }
  }
  // One field serves both uses, so for an item of bitmap type it holds the type's own picture and
  // is not reported as hbmpItem.
  if (mask & MIIM_BITMAP) info->hbmpItem = (item.type & MF_BITMAP) ? nullptr : item.bitmap;
  if (mask & MIIM_STATE) info->fState = item.state;
  if (mask & MIIM_ID) info->wID = item.id;
  if (mask & MIIM_SUBMENU) info->hSubMenu = item.subMenu;
  if (mask & MIIM_CHECKMARKS) {
    info->hbmpChecked = item.checked;
    info->hbmpUnchecked = item.unchecked;
  }
  if (mask & MIIM_DATA) info->dwItemData = item.data;
  return TRUE;
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  Found f;
  if (!Find(menu, position, flags, &f)) return FALSE;
  f.Item().unchecked = unchecked;
  f.Item().checked = checked;
  return TRUE;
}

// Reading

int GetMenuItemCount(HMENU menu) {
  MenuObject* m = LookupOrFail(menu);
  // -1 tells a bad handle from an empty menu, which gives 0.
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Found f;
  // A negative position is turned away before the cast to unsigned and sets no last error. An item
  // that opens a pop-up gives the same 0xFFFFFFFF, although it may have an id stored.
  if (position < 0 || !Find(menu, static_cast<UINT>(position), MF_BYPOSITION, &f)) return 0xFFFFFFFFu;
  return f.Item().subMenu ? 0xFFFFFFFFu : f.Item().id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Found f;
  if (position < 0 || !Find(menu, static_cast<UINT>(position), MF_BYPOSITION, &f)) return nullptr;
  return f.Item().subMenu;
}

int GetMenuStringA(HMENU menu, UINT position, LPSTR text, int max, UINT flags) {
  Found f;
  if (!Find(menu, position, flags, &f)) {
    // The buffer is made an empty string even on failure, so a caller that ignores the result does
    // not read old contents.
    if (text && max > 0) text[0] = '\0';
    return 0;
  }
  const MenuItem& item = f.Item();
  const size_t length = TextLength(item);
  if (!text) return static_cast<int>(length);
  if (max <= 0) return 0;
  const size_t n = std::min<size_t>(length, static_cast<size_t>(max - 1));
  std::memcpy(text, item.text.data(), n);
  text[n] = '\0';
  return static_cast<int>(n);
}

UINT GetMenuState(HMENU menu, UINT position, UINT flags) {
  Found f;
  if (!Find(menu, position, flags, &f)) return 0xFFFFFFFFu;
  const MenuItem& item = f.Item();
  if (item.subMenu) {
    const MenuObject* sub = Lookup(item.subMenu);
    const UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
    // A pop-up's item count sits above the low byte, so the flags are cut to that byte to keep
    // bits such as MF_SEPARATOR (0x800) out of the count. A grayed pop-up with 3 items gives 0x300
    // | MF_POPUP (0x10) | MF_GRAYED (0x1), which is 0x311.
    return (count << 8) | (FlagsOf(item) & 0xFF);
  }
  return FlagsOf(item);
}

// States

DWORD CheckMenuItem(HMENU menu, UINT position, UINT check) {
  Found f;
  // One argument does two jobs: MF_BYPOSITION in it steers the search, and MF_CHECKED is the new
  // state.
  if (!Find(menu, position, check, &f)) return 0xFFFFFFFFu;
  const DWORD previous = f.Item().state & MF_CHECKED;
  f.Item().state = (f.Item().state & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT position, UINT enable) {
  Found f;
  // The result is the previous state, not success: 0 means the item was enabled before, and -1
  // that there is no such item.
  if (!Find(menu, position, enable, &f)) return static_cast<BOOL>(0xFFFFFFFFu);
  const UINT disabledBits = MF_GRAYED | MF_DISABLED;
  const BOOL previous = static_cast<BOOL>(f.Item().state & disabledBits);
  f.Item().state = (f.Item().state & ~disabledBits) | (enable & disabledBits);
  return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  Found target;
  if (!Find(menu, check, flags, &target)) return FALSE;
  // The group is confined to the menu that directly holds the chosen item; ids in the same range
  // in other menus are not touched.
  MenuObject* m = target.menu;
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& item = m->items[i];
    const UINT key = (flags & MF_BYPOSITION) ? static_cast<UINT>(i) : item.id;
    // Both ends of the range belong to the group. With first 10, last 12 and check 11, item 11
    // gets the mark and items 10 and 12 lose theirs. The choice is made by index, so a second item
    // with id 11 is unchecked.
    if (key < first || key > last || item.subMenu || (item.type & MF_SEPARATOR)) continue;
    if (i == target.index) {
      item.type |= MFT_RADIOCHECK;
      item.state |= MF_CHECKED;
    } else {
      item.state &= ~static_cast<UINT>(MF_CHECKED);
    }
  }
  return TRUE;
}

namespace {

UINT DefaultItemOf(MenuObject* m, bool byPosition, UINT flags, int depth) {
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& item = m->items[i];
    if (!(item.state & MF_DEFAULT)) continue;
    // A disabled default ends the search with "none"; later items are not considered.
    if ((item.state & (MF_GRAYED | MF_DISABLED)) && !(flags & GMDI_USEDISABLED)) return 0xFFFFFFFFu;
    // Pop-ups are entered only when the answer is a command, since a position inside another menu
    // would mean nothing to the caller. If the pop-up has no usable default, the id of the item
    // that opens it is returned.
    if (item.subMenu && (flags & GMDI_GOINTOPOPUPS) && !byPosition && depth < kMaxDepth) {
      if (MenuObject* sub = Lookup(item.subMenu)) {
        const UINT inner = DefaultItemOf(sub, false, flags, depth + 1);
        if (inner != 0xFFFFFFFFu) return inner;
      }
    }
    return byPosition ? static_cast<UINT>(i) : item.id;
  }
  return 0xFFFFFFFFu;
}

}  // namespace

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags) {
  MenuObject* m = LookupOrFail(menu);
  if (!m) return 0xFFFFFFFFu;
  return DefaultItemOf(m, byPosition != 0, flags, 0);
}

BOOL SetMenuDefaultItem(HMENU menu, UINT position, UINT byPosition) {
  MenuObject* m = LookupOrFail(menu);
  if (!m) return FALSE;
  Found f;
  // This value asks for no default at all, so nothing is looked up.
  const bool clearOnly = position == 0xFFFFFFFFu;
  if (!clearOnly) {
    // Only an item of this menu itself can be its default.
    bool found = false;
    for (size_t i = 0; i < m->items.size() && !found; ++i) {
      const UINT key = byPosition ? static_cast<UINT>(i) : m->items[i].id;
      if (key == position) {
        f = Found{m, i};
        found = true;
      }
    }
    if (!found) {
      SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
      return FALSE;
    }
  }
  // Clearing every item first keeps this call from leaving two defaults. It comes after the
  // search, so a position or command that is not found leaves the old default in place.
  for (MenuItem& item : m->items) item.state &= ~static_cast<UINT>(MF_DEFAULT);
  if (!clearOnly) f.Item().state |= MF_DEFAULT;
  return TRUE;
}

// The window's menu bar

BOOL SetMenu(HWND window, HMENU menu) {
  using namespace orv::platform;
  WindowObject* w = LookupWindow(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (w->style & WS_CHILD) {
    SetLastError(ERROR_CHILD_WINDOW_MENU);
    return FALSE;
  }
  // A null menu is valid and takes the bar away. The window's former menu is not destroyed, so it
  // remains the caller's.
  if (menu && !LookupOrFail(menu)) return FALSE;
  w->menu = menu;
  // The bar takes or gives back client space.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

HMENU GetMenu(HWND window) {
  orv::platform::WindowObject* w = orv::platform::LookupWindow(window);
  if (!w || (w->style & WS_CHILD)) return nullptr;
  return w->menu;
}

BOOL DrawMenuBar(HWND window) {
  orv::platform::WindowObject* w = orv::platform::LookupWindow(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // With no bar there is nothing to draw, which counts as success.
  if ((w->style & WS_CHILD) || !w->menu) return TRUE;
  // The bar lies outside the client area, so RDW_FRAME is needed, and it works only together with
  // RDW_INVALIDATE. The painting itself comes later, with the window's next paint.
  return RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

// The system menu

namespace {

const char kSystemMenuProperty[] = "OrvSystemMenu";

struct SystemItem {
  UINT command;
  const char* text;
};
// The texts the Turkish system shows; the letter after '&' is the item's key.
const SystemItem kRestore{SC_RESTORE, "&Geri Yükle"};
// The marked letters G, T, B, D, E, K and O must stay distinct, so that a key picks one command.
// The two Close texts share K but are never in the same menu. A tab sets off the shortcut.
const SystemItem kMove{SC_MOVE, "&Taşı"};
const SystemItem kSize{SC_SIZE, "&Boyutlandır"};
const SystemItem kMinimize{SC_MINIMIZE, "Simge &Durumuna Küçült"};
const SystemItem kMaximize{SC_MAXIMIZE, "&Ekranı Kapla"};
const SystemItem kClose{SC_CLOSE, "&Kapat\tAlt+F4"};
const SystemItem kChildClose{SC_CLOSE, "&Kapat\tCtrl+F4"};
const SystemItem kNext{SC_NEXTWINDOW, "S&onraki\tCtrl+F6"};

HMENU MakeSystemMenu(const orv::platform::WindowObject* w) {
  HMENU menu = CreatePopupMenu();
  const bool child = (w->style & WS_CHILD) != 0;
  // A window that can be neither sized, minimized nor maximized gets the short menu: Move and
  // Close, plus Next for a child.
  const bool full = (w->style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
  auto add = [menu](const SystemItem& item) { AppendMenuA(menu, MF_STRING, item.command, item.text); };
  if (full) {
    add(kRestore);
    add(kMove);
    add(kSize);
    add(kMinimize);
    add(kMaximize);
  } else {
    add(kMove);
  }
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  add(child ? kChildClose : kClose);
  if (child) add(kNext);
  SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
  // Done once, when the menu is made; UpdateSystemMenuStates leaves Close alone, so this graying
  // and any later change by the program both last.
  if (w->cls && (w->cls->style & CS_NOCLOSE)) EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  return menu;
}

// Sets five commands from the window's style. A maximized window with a sizing frame and both
// boxes gets Restore and Minimize enabled, and Move, Size and Maximize grayed. A command the menu
// lacks, as in the short form, is not found and nothing changes, so no test for it is needed.
void UpdateSystemMenuStates(HMENU menu, const orv::platform::WindowObject* w) {
  const bool iconic = (w->style & WS_MINIMIZE) != 0;
  const bool zoomed = (w->style & WS_MAXIMIZE) != 0;
  auto set = [menu](UINT command, bool enabled) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  };
  set(SC_RESTORE, iconic || zoomed);
  set(SC_MOVE, !zoomed);
  set(SC_SIZE, (w->style & WS_THICKFRAME) && !iconic && !zoomed);
  set(SC_MINIMIZE, (w->style & WS_MINIMIZEBOX) && !iconic);
  set(SC_MAXIMIZE, (w->style & WS_MAXIMIZEBOX) && !zoomed);
}

}  // namespace

HMENU GetSystemMenu(HWND window, BOOL revert) {
  using namespace orv::platform;
  WindowObject* w = LookupWindow(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // The copy hangs on the window as a property, so it goes with the window's handle and never outlives it in a
  // way a later window with the same handle could see.
  HMENU menu = reinterpret_cast<HMENU>(GetPropA(window, kSystemMenuProperty));
  // The program may have destroyed the menu itself while the property still names it; a new one is
  // then made below.
  if (menu && !IsMenu(menu)) menu = nullptr;
  // Reverting only discards the copy and returns null; the standard menu is built again by the
  // next call that asks for one.
  if (revert) {
    if (menu) DestroyMenu(menu);
    RemovePropA(window, kSystemMenuProperty);
    return nullptr;
  }
  if (!menu) {
    // Copies whose windows have gone (their property went with them) are destroyed now.
    auto& copies = State().systemMenus;
    // The index moves on only when an entry is kept, because an erasure brings the next entry to
    // the same place.
    for (size_t i = 0; i < copies.size();) {
      const auto [owner, copy] = copies[i];
      if (IsWindow(owner) && reinterpret_cast<HMENU>(GetPropA(owner, kSystemMenuProperty)) == copy) {
        ++i;
        continue;
      }
      if (IsMenu(copy)) DestroyMenu(copy);
      copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(i));
    }
    menu = MakeSystemMenu(w);
    SetPropA(window, kSystemMenuProperty, reinterpret_cast<HANDLE>(menu));
    copies.emplace_back(window, menu);
  }
  // Done on every call, not just for a new copy, because the window may have been minimized,
  // restored or restyled since. Changes the program made to the states of those five commands are
  // overwritten.
  UpdateSystemMenuStates(menu, w);
  return menu;
}

// Pop-up menus

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!LookupOrFail(menu)) return FALSE;
  const auto& tracker = State().tracker;
  // The tracker shows the menu and returns the chosen command, with 0 for none, so an item with id
  // 0 cannot be told from a cancelled menu.
  const UINT command = tracker ? tracker(menu, flags, x, y, owner) : 0;
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
  // Posted, not sent, so the owner handles the command after this call has returned. The high word
  // 0 marks it as coming from a menu.
  if (command != 0 && !(flags & TPM_NONOTIFY) && owner) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return TRUE;
}

namespace orv::platform {

void SetPopupMenuTracker(PopupMenuTracker tracker) { State().tracker = std::move(tracker); }

void ResetMenus() {
  State().table.clear();
  // Puts back the empty slot 0. NewMenu starts at index 1 and adds a slot only when the index
  // equals the table's size; with a size of 0 it would write past the end.
  State().table.resize(1);
  State().tracker = nullptr;
  State().systemMenus.clear();
}

// Counts pop-ups and the windows' system menu copies as menus of their own; a bar with two pop-ups
// adds 3.
size_t LiveMenuCount() {
  size_t n = 0;
  for (const auto& m : State().table)
    if (m) ++n;
  return n;
}

}  // namespace orv::platform
