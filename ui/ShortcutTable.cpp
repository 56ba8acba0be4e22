// The keyboard shortcut table of the menu commands.
#include "ui/ShortcutTable.h"

#include <cstdio>
#include <cstring>

#include "foundation/TextUtils.h"
#include "ui/CommandBarServices.h"
#include "ui/OrvToolBar.h"
#include "ui/ToolbarButton.h"

namespace {

// Keeps one entry per collected command in a linked list, filled from a menu, the extra commands
// and the defaults. LoadFromRegistry sets the defaults, lays the stored values over them and calls
// ApplyAccelerators, which builds the frame's accelerator table and rewrites the menu bar texts.
// Edits through SetShortcut or ClearShortcut change just the list, so ApplyAccelerators has to
// follow before they work in the frame. The destructor writes the list back to the registry. Many
// methods walk the list with its own single cursor, so such walks must not be nested.
constexpr char kSection[] = "Accelerators";
constexpr int kMenuTextSize = 128;

struct DefaultShortcut {
  WORD command;
  BYTE modifiers;
  WORD key;
};

// The keys are virtual-key codes: {11210, FCONTROL, 0x41} is Ctrl+A. A command missing here has no
// shortcut after SetDefaults.
const DefaultShortcut kDefaults[] = {
    {11300, 0, 0x72},        {11320, 0, 0x71},        {13100, 0, 0x73},        {11210, FCONTROL, 0x41},
    {11220, FCONTROL, 0x4E}, {13600, FALT, 0x08},     {13260, 0, 0x2E},        {13470, FCONTROL, 0x45},
    {11380, 0, 0x09},        {13020, FCONTROL, 0x5A}, {13030, FCONTROL, 0x53}, {11760, 0, 0x78},
    {11250, 0, 0x74},        {11280, 0, 0x75},        {11260, 0, 0x76},        {11270, 0, 0x77},
    {14310, FALT, 0x28},     {14320, FALT, 0x26},     {11410, FCONTROL, 0x48}, {12490, FCONTROL, 0x2D},
    {12540, FSHIFT, 0x2D},   {14270, 0, 0x70},
};

// Commands with no item in the main menu, each with the string that names it.
struct ExtraCommand {
  WORD command;
  UINT stringId;
};
const ExtraCommand kExtraCommands[] = {{11360, 132}, {11370, 133}, {11410, 134}};

struct KeyName {
  WORD key;
  char name[16];
};
// These keys share scan codes with the number pad. FormatShortcut asks the system by scan code
// alone, which would give the number pad's names, so this table is searched first.
const KeyName kKeyNames[] = {
    {0x21, "PAGE UP"}, {0x22, "PAGE DOWN"}, {0x23, "END"},    {0x24, "HOME"},   {0x25, "LEFT"},    {0x26, "UP"},
    {0x27, "RIGHT"},   {0x28, "DOWN"},      {0x2D, "INSERT"}, {0x2E, "DELETE"}, {0x90, "NUMLOCK"},
};

// Any nonzero BOOL counts as pressed. FVIRTKEY is left out, so the result compares directly with
// the modifiers of an entry.
BYTE ModifiersOf(BOOL ctrl, BOOL alt, BOOL shift) {
  return static_cast<BYTE>((ctrl ? FCONTROL : 0) | (alt ? FALT : 0) | (shift ? FSHIFT : 0));
}

// The part of a menu text before its first tab.
void CutAtTab(char* text) {
  if (char* tab = std::strchr(text, '\t')) *tab = '\0';
}

CFrameWnd* MainFrame() {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return nullptr;
  return static_cast<CFrameWnd*>(main);
}

}  // namespace

CShortcutTable* CShortcutTable::s_current = nullptr;

// If the resource cannot be loaded the menu is null, and the table holds just the extra commands
// and those of the defaults.
CShortcutTable::CShortcutTable()
    : CShortcutTable(::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(MENU_RESOURCE))) {}

CShortcutTable::CShortcutTable(HMENU menu) : m_entries(CLinkedList::Create()), m_menu(menu) {
  if (m_menu) LoadCommands(m_menu);
  for (const ExtraCommand& extra : kExtraCommands) AddCommand(extra.command);
  // A default's command that the menu does not carry (those of the toolbars alone: delete, edit, the formwork
  // mode, the snaps ...) still takes its key, or the key would do nothing.
  for (const DefaultShortcut& d : kDefaults)
    if (!FindEntry(d.command)) AddCommand(d.command);
  // Tables form a stack: creating B while A is current makes B current, and destroying B brings A
  // back. This relies on the newest table being destroyed first.
  m_previous = s_current;
  s_current = this;
}

CShortcutTable::~CShortcutTable() {
  // Saving reads the entries, so it has to come before they are deleted.
  SaveToRegistry();
  m_entries->Seek(LIST_HEAD);
  for (int i = 0, n = m_entries->GetCount(); i < n; ++i) {
    delete static_cast<ShortcutEntry*>(m_entries->GetCurrent());
    m_entries->Next();
  }
  // The loop above freed the entries the list points to; the list itself goes here.
  m_entries->Destroy();
  if (m_menu) ::DestroyMenu(m_menu);
  if (s_current == this) s_current = m_previous;
}

// A new entry starts with key 0, which means no shortcut, until the defaults, the registry or
// SetShortcut give it one.
void CShortcutTable::AddCommand(UINT command) {
  auto* entry = new ShortcutEntry;
  entry->command = static_cast<WORD>(command);
  m_entries->Append(entry);
}

// Submenus are entered where they stand, so the entries follow the menu's order from top to
// bottom.
void CShortcutTable::LoadCommands(HMENU menu) {
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = ::GetSubMenu(menu, i)) {
      LoadCommands(sub);
      continue;
    }
    const UINT id = ::GetMenuItemID(menu, i);
    // Separators report the id 0, and 0xFFFFFFFF means that the position has no command id.
    if (id == 0 || id == 0xFFFFFFFF) continue;
    char text[256] = "";
    ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    CutAtTab(text);
    // The recent-file placeholders have one character or none.
    if (std::strlen(text) > 1) AddCommand(id);
  }
}

// Clearing and assigning are two separate passes because FindEntry moves the same list cursor that
// the first loop uses.
void CShortcutTable::SetDefaults() {
  m_entries->Seek(LIST_HEAD);
  for (int i = 0, n = m_entries->GetCount(); i < n; ++i) {
    auto* entry = static_cast<ShortcutEntry*>(m_entries->GetCurrent());
    entry->modifiers = 0;
    entry->key = 0;
    m_entries->Next();
  }
  for (const DefaultShortcut& d : kDefaults) {
    if (ShortcutEntry* entry = FindEntry(d.command)) {
      entry->modifiers = d.modifiers;
      entry->key = d.key;
    }
  }
}

void CShortcutTable::SaveToRegistry() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  // The section stays open across the values, so that the registry file is written once, when it closes.
  HKEY section = app->GetSectionKey(kSection);
  for (int i = 0, n = GetCount(); i < n; ++i) {
    const ShortcutEntry* entry = GetEntry(i);
    char name[32];
    // Each command has two values: 11300 is stored as "11300_fVirt" and "11300_key", with 0 and
    // 114 (0x72) for its default. LoadFromRegistry must build the same names.
    std::snprintf(name, sizeof name, "%d_fVirt", entry->command);
    app->WriteProfileInt(kSection, name, entry->modifiers);
    std::snprintf(name, sizeof name, "%d_key", entry->command);
    app->WriteProfileInt(kSection, name, entry->key);
  }
  if (section) RegCloseKey(section);
}

void CShortcutTable::LoadFromRegistry() {
  // The defaults come first because each read below passes the entry's present value as the
  // fallback, so a command with nothing stored keeps its default.
  SetDefaults();
  if (CWinApp* app = AfxGetApp()) {
    for (int i = 0, n = GetCount(); i < n; ++i) {
      ShortcutEntry* entry = GetEntry(i);
      char name[32];
      std::snprintf(name, sizeof name, "%d_fVirt", entry->command);
      // Only the modifier bits are kept; a stray FVIRTKEY or other bit in a stored value is dropped.
      entry->modifiers =
          static_cast<BYTE>(app->GetProfileInt(kSection, name, entry->modifiers) & (FCONTROL | FALT | FSHIFT));
      std::snprintf(name, sizeof name, "%d_key", entry->command);
      entry->key = static_cast<WORD>(app->GetProfileInt(kSection, name, entry->key));
    }
  }
  ApplyAccelerators();
}

// Returns the first entry of the command and leaves the list cursor on it, or null if there is
// none. Do not call it inside another cursor walk.
ShortcutEntry* CShortcutTable::FindEntry(UINT command) {
  m_entries->Seek(LIST_HEAD);
  for (int i = 0, n = m_entries->GetCount(); i < n; ++i) {
    auto* entry = static_cast<ShortcutEntry*>(m_entries->GetCurrent());
    if (entry->command == command) return entry;
    m_entries->Next();
  }
  return nullptr;
}

BOOL CShortcutTable::GetShortcutText(UINT command, char* buffer, int size) {
  if (!buffer || size <= 0) return FALSE;
  const ShortcutEntry* entry = FindEntry(command);
  if (!entry || entry->key == 0) return FALSE;
  // FormatShortcut knows no buffer size, so the text is built in a full 300 bytes and cut to the
  // caller's size afterwards.
  char text[300];
  FormatShortcut(entry, text);
  std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
  return TRUE;
}

// The modifiers must match exactly: Ctrl+Shift+A does not find an entry for Ctrl+A. Key 0 without
// modifiers finds the first entry that has no shortcut.
ShortcutEntry* CShortcutTable::FindByKey(BOOL ctrl, BOOL alt, BOOL shift, WORD key) {
  const BYTE modifiers = ModifiersOf(ctrl, alt, shift);
  m_entries->Seek(LIST_HEAD);
  for (int i = 0, n = m_entries->GetCount(); i < n; ++i) {
    auto* entry = static_cast<ShortcutEntry*>(m_entries->GetCurrent());
    if (entry->modifiers == modifiers && entry->key == key) return entry;
    m_entries->Next();
  }
  return nullptr;
}

// Another entry with the same combination is not touched; FindByKey tells whether there is one.
// Returns null for a command the table does not hold.
ShortcutEntry* CShortcutTable::SetShortcut(UINT command, BOOL ctrl, BOOL alt, BOOL shift, WORD key) {
  ShortcutEntry* entry = FindEntry(command);
  if (!entry) return nullptr;
  entry->modifiers = ModifiersOf(ctrl, alt, shift);
  entry->key = key;
  return entry;
}

// The walk goes on after a match, so every entry of the command is cleared should it be listed
// more than once.
void CShortcutTable::ClearShortcut(UINT command) {
  m_entries->Seek(LIST_HEAD);
  for (int i = 0, n = m_entries->GetCount(); i < n; ++i) {
    auto* entry = static_cast<ShortcutEntry*>(m_entries->GetCurrent());
    if (entry->command == command) {
      entry->modifiers = 0;
      entry->key = 0;
    }
    m_entries->Next();
  }
}

void CShortcutTable::ApplyAccelerators() {
  CArray<ACCEL, ACCEL&> accels;
  for (int i = 0, n = GetCount(); i < n; ++i) {
    const ShortcutEntry* entry = GetEntry(i);
    if (entry->key == 0) continue;
    // FVIRTKEY is added only here; without it Windows would read the key as a character code.
    // Ctrl+A becomes 8 | 1 = 9 with key 0x41.
    ACCEL accel{static_cast<BYTE>(entry->modifiers | FVIRTKEY), entry->key, entry->command};
    accels.Add(accel);
  }
  // The new table is made before the old one is destroyed, so a failure here leaves the frame with
  // the accelerators it had.
  HACCEL table = ::CreateAcceleratorTableA(accels.GetData(), static_cast<int>(accels.GetSize()));
  if (!table) return;
  CFrameWnd* frame = MainFrame();
  if (!frame) {
    ::DestroyAcceleratorTable(table);
    return;
  }
  // If the old table cannot be destroyed the frame keeps it, and the new one is dropped so that it
  // does not leak.
  if (frame->m_hAccelTable && !::DestroyAcceleratorTable(frame->m_hAccelTable)) {
    ::DestroyAcceleratorTable(table);
    return;
  }
  frame->m_hAccelTable = table;

  COrvToolBar* bar = CommandBarServices().FrameMenuBar(frame);
  if (!bar) return;
  for (int i = 0, n = bar->GetButtonCount(); i < n; ++i) UpdateMenuText(bar->GetButton(i));
  // The new texts can differ in width, so the bar is laid out again once all of them are set.
  bar->AdjustLayout();
}

void CShortcutTable::UpdateMenuText(COrvToolbarButton* button) {
  if (!button) return;
  // A menu button carries no command of its own (0 on the menu bar, -1 inside a menu); its items do.
  if (button->m_commandId == 0 || button->m_commandId == static_cast<UINT>(-1)) {
    COrvToolbarButton* items[MAX_SUB_ITEMS];
    const int count = CommandBarServices().MenuButtonSubItems(button, items, MAX_SUB_ITEMS);
    for (int i = 0; i < count; ++i) UpdateMenuText(items[i]);
    return;
  }
  const ShortcutEntry* entry = FindEntry(button->m_commandId);
  if (!entry) return;
  CString text = button->m_text;
  const int tab = text.Find('\t');
  // The old shortcut is cut off first, or each run would add another. "Copy\t Ctrl+C" becomes
  // "Copy" and, with F5 as the new key, "Copy\t F5"; with key 0 it stays "Copy".
  if (tab >= 0) text = text.Left(tab);
  if (entry->key != 0) {
    char shortcut[300];
    FormatShortcut(entry, shortcut);
    text += "\t ";
    text += shortcut;
  }
  button->m_text = text;
}

// Searches the submenus depth first and copies the text without its shortcut and ampersands:
// "&Open\tCtrl+O" gives "Open". The buffer is written only when the command is found.
BOOL CShortcutTable::FindMenuText(HMENU menu, UINT command, char* buffer) {
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = ::GetSubMenu(menu, i)) {
      if (FindMenuText(sub, command, buffer)) return TRUE;
      continue;
    }
    if (::GetMenuItemID(menu, i) != command) continue;
    char text[256] = "";
    ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    CutAtTab(text);
    int out = 0;
    for (const char* p = text; *p && out < kMenuTextSize - 1; ++p)
      if (*p != '&') buffer[out++] = *p;
    buffer[out] = '\0';
    return TRUE;
  }
  return FALSE;
}

void CShortcutTable::GetCommandMenuText(UINT command, char* buffer) {
  // The buffer stays empty when none of the three sources below, extra strings, menu and tool tip,
  // names the command.
  buffer[0] = '\0';
  for (const ExtraCommand& extra : kExtraCommands) {
    if (extra.command != command) continue;
    char text[SHORT_STRING_SIZE];
    LoadStringTo(extra.stringId, text);
    // Ends the text after at most 127 characters, so that the unbounded copy below fits the
    // caller's 128 bytes.
    text[kMenuTextSize - 1] = '\0';
    std::strcpy(buffer, text);
    return;
  }
  if (m_menu && FindMenuText(m_menu, command, buffer)) return;
  // A command the menu does not carry is named by its tool tip, the part of its string after the line break.
  char text[SHORT_STRING_SIZE] = "";
  LoadStringTo(command, text);
  // A string such as "Opens a file\nOpen" gives "Open"; without a line break the command stays
  // unnamed.
  if (const char* tip = std::strchr(text, '\n')) {
    std::snprintf(buffer, kMenuTextSize, "%s", tip + 1);
    CutAtTab(buffer);
  }
}

void CShortcutTable::FormatShortcut(const ShortcutEntry* entry, char* buffer) {
  FormatShortcut((entry->modifiers & FCONTROL) != 0, (entry->modifiers & FALT) != 0, (entry->modifiers & FSHIFT) != 0,
                 entry->key, buffer);
}

// Builds the text from left to right: Ctrl, Shift and 0x22 give "Ctrl", "Ctrl+Shift",
// "Ctrl+Shift+" and at last "Ctrl+Shift+PAGE DOWN".
void CShortcutTable::FormatShortcut(BOOL ctrl, BOOL alt, BOOL shift, WORD key, char* buffer) {
  buffer[0] = '\0';
  if (ctrl) std::strcat(buffer, "Ctrl");
  if (alt) std::strcat(buffer, buffer[0] ? "+Alt" : "Alt");
  if (shift) std::strcat(buffer, buffer[0] ? "+Shift" : "Shift");
  if (buffer[0]) std::strcat(buffer, "+");
  // With modifiers alone the text ends in a plus, as in "Ctrl+", which the key capture shows until
  // the main key is pressed.
  if (key == 0) return;
  const char* name = nullptr;
  for (const KeyName& known : kKeyNames)
    if (known.key == key) name = known.name;
  char systemName[256] = "";
  if (!name) {
    // GetKeyNameText expects the scan code in bits 16 to 23, hence the shift in the next call.
    const UINT scan = ::MapVirtualKeyA(key, 0) & 0xFF;
    ::GetKeyNameTextA(static_cast<LONG>(scan << 16), systemName, sizeof systemName);
    name = systemName;
  }
  // The longest prefix, "Ctrl+Alt+Shift+", has 15 characters and a system name at most 255, so
  // with the terminator 271 of the 300 bytes are used.
  std::strcat(buffer, name);
}
