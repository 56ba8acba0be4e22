// Menus as data: menu bars and pop-up menus behind HMENU, their items and states, the window's menu bar and system
// menu. The program draws its own menu bar and pop-ups, so nothing here draws a menu.
#pragma once

#include <functional>

#include "platform/system/Resources.h"
#include "platform/system/WinTypes.h"
#include "platform/windowing/OwnerDraw.h"
#include "platform/windowing/WinMessages.h"

// Errors the menu functions leave for GetLastError.
#define ERROR_INVALID_MENU_HANDLE 1401L
#define ERROR_CHILD_WINDOW_MENU 1436L
#define ERROR_MENU_ITEM_NOT_FOUND 1456L

// Item flags beyond those the menu templates share (Resources.h): what an operation does, how an item is named,
// and the kinds of item. MF_STRING, MF_ENABLED, MF_UNCHECKED and MF_BYCOMMAND are the zero defaults.
#define MF_INSERT 0x0000
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_ENABLED 0x0000
#define MF_UNCHECKED 0x0000
#define MF_USECHECKBITMAPS 0x0200
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_UNHILITE 0x0000
#define MF_HILITE 0x0080
#define MF_DEFAULT 0x1000
#ifndef MF_SYSMENU
#define MF_SYSMENU 0x2000
#endif
#define MF_RIGHTJUSTIFY 0x4000
#define MF_MOUSESELECT 0x8000

// MENUITEMINFO: item types, states and the fields a call fills or reads.
#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x0200
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x2000
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY
#define MFS_GRAYED 0x0003
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT
#define MIIM_STATE 0x0001
#define MIIM_ID 0x0002
#define MIIM_SUBMENU 0x0004
#define MIIM_CHECKMARKS 0x0008
#define MIIM_TYPE 0x0010
#define MIIM_DATA 0x0020
#define MIIM_STRING 0x0040
#define MIIM_BITMAP 0x0080
#define MIIM_FTYPE 0x0100

struct MENUITEMINFOA {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;  // the text (MFT_STRING), the bitmap (MFT_BITMAP) or nothing
  UINT cch;          // the text's length without its terminator
  HBITMAP hbmpItem;
};
typedef MENUITEMINFOA* LPMENUITEMINFOA;
typedef const MENUITEMINFOA* LPCMENUITEMINFOA;
typedef MENUITEMINFOA MENUITEMINFO;
typedef LPMENUITEMINFOA LPMENUITEMINFO;

// GetMenuDefaultItem
#define GMDI_USEDISABLED 0x0001
#define GMDI_GOINTOPOPUPS 0x0002

// TrackPopupMenu
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008
#define TPM_TOPALIGN 0x0000
#define TPM_VCENTERALIGN 0x0010
#define TPM_BOTTOMALIGN 0x0020
#define TPM_HORIZONTAL 0x0000
#define TPM_VERTICAL 0x0040
#define TPM_NONOTIFY 0x0080
#define TPM_RETURNCMD 0x0100

// Making and destroying. Destroying a menu destroys the pop-ups its items open.
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Builds the menu from the MENU or MENUEX resource; pop-up entries become pop-up menus.
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);
// The template is read up to its last item, and never more than 64 KiB, since no size comes with it.
HMENU LoadMenuIndirectA(const void* menuTemplate);
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// Items. `item` is a command (MF_BYCOMMAND: found in the menu or, depth first, in its pop-ups) or a position
// (MF_BYPOSITION). `newItem` is the text (MF_STRING), the bitmap (MF_BITMAP) or the item data (MF_OWNERDRAW); with
// MF_POPUP `idNewItem` is the pop-up's HMENU.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
// Inserts before the item; by position, -1 or a position past the end appends.
BOOL InsertMenuA(HMENU menu, UINT item, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
// Replaces the item; a pop-up it opened is destroyed unless the new item opens the same one.
BOOL ModifyMenuA(HMENU menu, UINT item, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
// RemoveMenu keeps the pop-up the item opened; DeleteMenu destroys it.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info);
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked);

// Reading. GetMenuItemCount gives -1 and GetMenuItemID and GetMenuState 0xFFFFFFFF for what does not exist;
// GetMenuItemID gives 0xFFFFFFFF for an item that opens a pop-up, and GetMenuState the pop-up's item count in the
// high byte of such an item's flags.
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// Copies at most `max` - 1 bytes and a terminator; a null buffer gives the text's length.
int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int max, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// States. Both give the item's previous state (MF_CHECKED; MF_GRAYED and MF_DISABLED), or 0xFFFFFFFF.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
// Checks `check` as a radio item and unchecks the others from `first` to `last` (positions, or commands of the
// menu that holds `check`).
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);
// -1 leaves the menu without a default item.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);

// The window's menu bar: top-level windows only. Setting or redrawing it redraws the window's frame.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
BOOL DrawMenuBar(HWND window);
// The window's own copy of the system menu, made on first use: Restore, Move, Size, Minimize, Maximize, a separator
// and Close, in Turkish as the program's other texts (a child window's Close names Ctrl+F4 and a "Next" item
// follows it; a window with neither a sizing frame nor minimize and maximize boxes has only Move and Close). Each
// call sets the enabled states of the first five from the window's state. `revert` drops the copy and gives NULL.
HMENU GetSystemMenu(HWND window, BOOL revert);

// Pop-up menus are run by the program's own menu code, which installs itself here (SetPopupMenuTracker); with
// nothing installed the menu is dismissed without a choice. With TPM_RETURNCMD the result is the command chosen (0
// for none); otherwise a choice is posted to the owner as WM_COMMAND and the result is TRUE.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

#define LoadMenu LoadMenuA
#define LoadMenuIndirect LoadMenuIndirectA
#define AppendMenu AppendMenuA
#define InsertMenu InsertMenuA
#define ModifyMenu ModifyMenuA
#define InsertMenuItem InsertMenuItemA
#define GetMenuItemInfo GetMenuItemInfoA
#define SetMenuItemInfo SetMenuItemInfoA
#define GetMenuString GetMenuStringA

namespace orv::platform {

// The program's pop-up menu loop: returns the chosen command (0 for none), as TrackPopupMenu with TPM_RETURNCMD.
using PopupMenuTracker = std::function<UINT(HMENU menu, UINT flags, int x, int y, HWND owner)>;
void SetPopupMenuTracker(PopupMenuTracker tracker);
// Forgets every menu (between tests).
void ResetMenus();
// How many menus are alive, for tests that check nothing is left behind.
size_t LiveMenuCount();

}  // namespace orv::platform
