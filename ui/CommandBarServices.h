// What the command bars need from the layers above them: the main frame's menu bar and combo boxes, the edition's
// left-out commands and the application's menu reset, behind one interface installed at start-up (and by tests).
#pragma once

#include "platform/framework.h"

class COrvToolBar;
class COrvToolbarButton;

// The shell installs its implementation (shell/ShellLayerServices.h) with the program's other services and removes
// it at shut-down. Until one is installed, and in programs that install none, the defaults answer: no command is
// left out, the shortcut texts are those of the current shortcut table (CShortcutTable::GetCurrent), toolbars get
// no combo boxes and combo texts go nowhere, there is no menu bar whose texts follow the shortcuts, a right click on
// the dock area shows nothing, the menus show images beside the commands of the image-and-text list
// (ImageTextCommands), and a menu reset does nothing more.
class CCommandBarServices {
 public:
  virtual ~CCommandBarServices() = default;

  // Commands left out of toolbars built with shared images (the commands of the architectural edition).
  virtual BOOL IsCommandLeftOut(UINT command);
  // The keyboard shortcut of a command as text ("Ctrl+O") in at most size - 1 characters, for tool tips; FALSE
  // when it has none.
  virtual BOOL CommandShortcutText(UINT command, char* buffer, int size);
  // The main frame's set-up of the combo boxes of a toolbar resource, run after a bar is loaded from one.
  virtual void AddToolbarCombos(COrvToolBar* bar, UINT resourceId);
  // A combo's text (never null) handed to the running command of the active drawing window.
  virtual void SendComboText(UINT command, LPCTSTR text);
  // The frame's menu bar, whose items show the shortcuts beside their texts; null when it has none.
  virtual COrvToolBar* FrameMenuBar(CFrameWnd* frame);
  // The items of a menu button that opens a submenu, at most `max` of them into `items`; their number.
  virtual int MenuButtonSubItems(COrvToolbarButton* menuButton, COrvToolbarButton** items, int max);
  // The toolbars menu at a screen point, after a right click on the frame's dock area.
  virtual void ShowToolbarsMenu(CPoint screen);
  // Commands whose menu items show their toolbar image beside the text.
  virtual BOOL IsImageAndTextCommand(UINT command);
  // Run after the toolbars page reset the menu bar, so the recent files are listed again.
  virtual void OnMenuReset();
};

// The installed services, or the defaults.
CCommandBarServices& CommandBarServices();
// Installs the command bars' services (not owned); null puts the defaults back.
void SetCommandBarServices(CCommandBarServices* services);

// The installed answer made safe for a tool tip: FALSE, with an empty text, for no shortcut or no room; the text is
// always terminated.
BOOL GetCommandShortcutText(UINT command, char* buffer, int size);
