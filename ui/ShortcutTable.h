// The keyboard shortcuts of the menu commands: their defaults, the user's choices in the registry, the main frame's
// accelerator table and the shortcut texts in the menu bar and tool tips.
#pragma once

#include "foundation/LinkedList.h"
#include "platform/framework.h"

class COrvToolBar;
class COrvToolbarButton;

// One command's shortcut, laid out as an accelerator entry; modifiers never hold FVIRTKEY.
struct ShortcutEntry {
  BYTE modifiers = 0;  // FCONTROL, FALT, FSHIFT
  WORD key = 0;        // virtual key; 0: no shortcut
  WORD command = 0;
};

class CShortcutTable {
 public:
  enum : UINT { MENU_RESOURCE = 151, MAX_SUB_ITEMS = 256 };

  // The commands of menu resource 151.
  CShortcutTable();
  // The commands of `menu`, which the table owns from now on (the main menu's resource, or a test's menu).
  explicit CShortcutTable(HMENU menu);
  // Saves to the registry first.
  ~CShortcutTable();
  CShortcutTable(const CShortcutTable&) = delete;
  CShortcutTable& operator=(const CShortcutTable&) = delete;

  // The table the tool tips and the keyboard page use: the one created last and still alive.
  static CShortcutTable* GetCurrent() { return s_current; }

  void SetDefaults();
  void SaveToRegistry();
  void LoadFromRegistry();
  ShortcutEntry* FindEntry(UINT command);
  // The command's shortcut as text ("Ctrl+O"), cut to size - 1 characters; FALSE when it has none.
  BOOL GetShortcutText(UINT command, char* buffer, int size);
  ShortcutEntry* FindByKey(BOOL ctrl, BOOL alt, BOOL shift, WORD key);
  ShortcutEntry* SetShortcut(UINT command, BOOL ctrl, BOOL alt, BOOL shift, WORD key);
  void ClearShortcut(UINT command);
  // The frame's accelerator table, and the shortcut texts of its menu bar (CCommandBarServices::FrameMenuBar).
  void ApplyAccelerators();
  void UpdateMenuText(COrvToolbarButton* button);
  // `buffer` holds at least 128 bytes; longer texts are cut to fit.
  void GetCommandMenuText(UINT command, char* buffer);
  // `buffer` holds at least 300 bytes.
  static void FormatShortcut(const ShortcutEntry* entry, char* buffer);
  static void FormatShortcut(BOOL ctrl, BOOL alt, BOOL shift, WORD key, char* buffer);

  CLinkedList* GetEntries() const { return m_entries; }
  int GetCount() const { return m_entries->GetCount(); }
  ShortcutEntry* GetEntry(int index) const { return static_cast<ShortcutEntry*>(m_entries->GetAt(index)); }

 private:
  void LoadCommands(HMENU menu);
  void AddCommand(UINT command);
  BOOL FindMenuText(HMENU menu, UINT command, char* buffer);

  static CShortcutTable* s_current;
  CLinkedList* m_entries = nullptr;
  HMENU m_menu = nullptr;
  CShortcutTable* m_previous = nullptr;
};
