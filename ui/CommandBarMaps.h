// Command-bar state kept for the whole run: one image per command, and the customized contents of each menu.
#pragma once

#include "platform/framework.h"

class COrvToolBar;

// Command identifier to image index in g_toolbarImages, so that every button of a command, on every bar and in
// every menu, shows one picture. A negative index counts as no image.
class CCommandImageMap {
 public:
  CCommandImageMap();
  // A command that already has an image keeps it; otherwise the entry takes `image` (a negative one too).
  void SetCommandImage(UINT command, int image);
  // The image of the command, or -1.
  int GetCommandImage(UINT command) const;
  void RemoveAll() { m_map.RemoveAll(); }

 private:
  CMap<UINT, UINT, int, int> m_map;
};

// Menu handle to an open temporary file holding the menu bar's contents as the user left them; the files are
// removed by the system when their handles close.
class CMenuStateMap {
 public:
  CMenuStateMap();
  ~CMenuStateMap();
  BOOL SaveMenuState(HMENU menu, COrvToolBar* bar);
  BOOL RestoreMenuState(HMENU menu, COrvToolBar* bar);
  // Closes every file (the files go with their handles).
  void RemoveAll();
  // Forgets a menu about to be destroyed, so a later menu given the same handle starts from its own items.
  void ForgetMenu(HMENU menu);
  int GetCount() const { return m_map.GetCount(); }

 private:
  CMap<HMENU, HMENU, HANDLE, HANDLE> m_map;
};

extern CCommandImageMap g_commandImages;
extern CMenuStateMap g_menuStates;

// The image of a command in g_commandImages.
int GetCommandImage(UINT command);
