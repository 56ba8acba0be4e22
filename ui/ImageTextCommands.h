// The commands whose popup-menu items show their toolbar image beside the text, kept between runs.
#pragma once

#include <vector>

#include "platform/framework.h"

class CImageTextCommands {
 public:
  BOOL Contains(UINT command) const;
  // Appends the command unless it is 0 or already listed.
  void Add(UINT command);
  void Remove(UINT command);
  void SetDefaults();
  void Clear() { m_commands.clear(); }
  int GetCount() const { return static_cast<int>(m_commands.size()); }
  UINT GetAt(int index) const { return m_commands[static_cast<size_t>(index)]; }

  // The profile section "ImMenuItems": "count", then one value per position.
  BOOL Save(CWinApp* app) const;
  // The defaults first; a stored list replaces them only when its count is believable, and its zero or repeated
  // entries are dropped.
  void Load(CWinApp* app);

 private:
  std::vector<UINT> m_commands;
};

// The list the popup menus consult; the main frame owns it.
CImageTextCommands& ImageTextCommands();
void SaveMenuItemStates();
void LoadMenuItemStates();
