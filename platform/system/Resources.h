// The program's resources: finding and loading them, strings, menu and dialog templates, accelerators, cursors
// and icons.
//
// The resource script resources/orvstatik.rc is compiled at build time (platform/rc, the orvrc tool) into a C++
// source that is part of this library: the program's resource section, module handle GetProgramInstance(). A test
// program may compile a script of its own into itself and register it as a second module (RegisterResourceModule).
//
// Layouts of the compiled resources (all little-endian; each resource starts 4-aligned):
//   RT_STRING       blocks of 16 as on Windows (block n + 1 holds ids 16n..16n+15), each string a WORD length and
//                   that many code page 1254 bytes, no terminator (Windows keeps UTF-16 here).
//   RT_DIALOG       DLGTEMPLATEEX, strings UTF-16; DIALOG statements are compiled to the EX layout too.
//   RT_MENU         the MENU template (MENUITEMTEMPLATEHEADER and items) or, from MENUEX, the extended one.
//   RT_ACCELERATOR  Windows' resource entries of 8 bytes: WORD flags (0x80 on the last), WORD key, WORD command,
//                   WORD padding.
//   RT_TOOLBAR      WORD version 1, WORD button width, WORD button height, WORD count, count WORD commands (0 for a
//                   separator).
//   RT_BITMAP       the BMP file without its 14-byte file header (a packed DIB), as on Windows.
//   RT_GROUP_ICON,  the whole .ico / .cur file as on disk (directory and images); there are no separate RT_ICON
//   RT_GROUP_CURSOR or RT_CURSOR resources, so LoadIcon and LoadCursor find everything in one place.
#pragma once

#include <string>
#include <vector>

#include "platform/system/WinTypes.h"

// Resource types
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

// The system's cursors and icons, loaded with a null instance.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK

#ifndef ERROR_MOD_NOT_FOUND
#define ERROR_MOD_NOT_FOUND 126L
#endif

// A compiled script, as the generated source defines it: one entry per resource, data 4-aligned.
struct ResourceEntry {
  WORD type;
  WORD nameId;       // when name is null
  const char* name;  // upper-case name, or null for a numbered resource
  const BYTE* data;
  DWORD size;
};
struct ResourceModule {
  const char* script;
  const ResourceEntry* entries;
  DWORD count;
};

// Modules
HINSTANCE GetProgramInstance();
// Only the program itself has a handle: a null name gives it, any other name fails with ERROR_MOD_NOT_FOUND.
HMODULE GetModuleHandleA(LPCSTR moduleName);
// Adds a compiled script as a module of its own (a test program's resources); the same module gives the same handle.
HINSTANCE RegisterResourceModule(const ResourceModule* module);
// Forgets registered modules, loaded cursor and icon handles and accelerator tables (between tests).
void ResetResources();

// Raw resources. A null module is the program. Names and types are ordinals (MAKEINTRESOURCE), "#number" or names,
// compared without regard to case. The language of FindResourceExA is ignored: the program has one.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
// The data stays where the program image keeps it: LoadResource returns its address, LockResource passes it on,
// FreeResource does nothing.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resourceData);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL resourceData);

// Copies string `id` (code page 1254 bytes) into the buffer: at most bufferMax - 1 bytes and a terminating NUL,
// cut where the buffer ends. Returns the bytes copied without the NUL; 0 and an empty buffer when the id has no text
// (an empty text counts as none, as on Windows). A null buffer or a bufferMax below 1 copies nothing and returns 0.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

// Menu templates. Menus themselves (HMENU) belong to the menu code, which builds them from this tree; LoadMenuA is
// declared there. `flags` are the item's MF_ option bits without MF_END and MF_POPUP (MENU), or its MFT_ type and
// MFS_ state bits together (MENUEX; the two sets do not overlap and match the MF_ bits).
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_END 0x0080
#define MF_SEPARATOR 0x0800
#define MF_HELP 0x4000
struct MenuTemplateItem {
  UINT flags = 0;
  UINT id = 0;
  DWORD helpId = 0;  // MENUEX popups
  bool popup = false;
  std::string text;  // code page 1254
  std::vector<MenuTemplateItem> children;
};
struct MenuTemplate {
  bool extended = false;
  std::vector<MenuTemplateItem> items;
};
BOOL ParseMenuTemplate(const void* data, DWORD size, MenuTemplate* menu);
BOOL LoadMenuTemplate(HINSTANCE instance, LPCSTR name, MenuTemplate* menu);

// Dialog templates, DLGTEMPLATEEX or the older DLGTEMPLATE, read into one shape for the dialog code. A name or
// class given as an ordinal has it in the ...Ordinal field and an empty text.
struct DialogTemplateItem {
  DWORD helpId = 0, exStyle = 0, style = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  WORD classOrdinal = 0;  // 0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x84 scroll bar, 0x85 combo box
  std::string className;
  WORD textOrdinal = 0;
  std::string text;
  std::vector<BYTE> creationData;
};
struct DialogTemplate {
  bool extended = false;
  DWORD helpId = 0, exStyle = 0, style = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  WORD menuOrdinal = 0;
  std::string menuName;
  WORD classOrdinal = 0;
  std::string className;
  std::string title;
  bool hasFont = false;  // DS_SETFONT
  WORD pointSize = 0, weight = 0;
  BYTE italic = 0, charset = 0;
  std::string faceName;
  std::vector<DialogTemplateItem> items;
};
BOOL ParseDialogTemplate(const void* data, DWORD size, DialogTemplate* dialog);

// Accelerator tables: a table of our own behind each HACCEL. Tables from LoadAcceleratorsA live until
// ResetResources; CreateAcceleratorTableA's until DestroyAcceleratorTable.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
typedef ACCEL* LPACCEL;
BOOL ParseAcceleratorResource(const void* data, DWORD size, std::vector<ACCEL>* table);
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTableA(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// With a null destination returns the entry count; otherwise copies up to `count` entries and returns how many.
int CopyAcceleratorTableA(HACCEL table, LPACCEL destination, int count);

// Cursors and icons: one handle per resource or system shape, the same handle each time it is loaded.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
struct IconResource {
  bool cursor;
  WORD systemId;     // IDC_/IDI_ number for the system's shapes, else 0
  const BYTE* file;  // the .cur / .ico file, null for the system's shapes
  DWORD size;
};
const IconResource* GetIconResource(HICON icon);

// The program is narrow-text throughout: the unsuffixed names are the A functions, as on Windows without UNICODE.
#define GetModuleHandle GetModuleHandleA
#define FindResource FindResourceA
#define FindResourceEx FindResourceExA
#define LoadString LoadStringA
#define LoadAccelerators LoadAcceleratorsA
#define CreateAcceleratorTable CreateAcceleratorTableA
#define CopyAcceleratorTable CopyAcceleratorTableA
#define LoadCursor LoadCursorA
#define LoadIcon LoadIconA
