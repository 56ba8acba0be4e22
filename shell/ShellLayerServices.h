// The services the shell supplies to the layers below it, installed with those of the layers below.
#pragma once

#include "model/ModelServices.h"
#include "shell/StructCommand.h"
#include "ui/CommandBarServices.h"

// What the command bars ask of the main frame: its combo boxes and the hand-over of their texts to the active
// drawing window, its menu bar and the items of its menu buttons, the toolbars menu, and the recent files listed
// again after a menu reset. While no main frame exists the combo boxes and the toolbars menu answer as the defaults.
// Layers above derive from it to add their part.
class CMainFrameBarServices : public CCommandBarServices {
 public:
  void AddToolbarCombos(COrvToolBar* bar, UINT resourceId) override;
  void SendComboText(UINT command, LPCTSTR text) override;
  COrvToolBar* FrameMenuBar(CFrameWnd* frame) override;
  int MenuButtonSubItems(COrvToolbarButton* menuButton, COrvToolbarButton** items, int max) override;
  void ShowToolbarsMenu(CPoint screen) override;
  void OnMenuReset() override;
};

// What the model asks of the shell: its drawing windows, seen by the model through their base CDrawingWndModel,
// and the line types of the application object (none while there is none).
class CShellModelServices : public CModelServices {
 public:
  CDrawingWndHost* DrawingWndHost() override;
  CDrawingWndModel* WindowModel(CDrawingWnd* window) override;
  DrawingTables* ApplicationLineTypes() override;
};

// The structural-menu items whose dialogs the user-interface layer has: "&Radye Döşeme Parametreleri" and "&Tekil
// Temel Parametreleri", and the question of "&Üstü Serbest Kolonlar".
class CShellStructuralActions : public CStructuralAction {
 public:
  void Run(const StructuralCall& call) override;
  bool AskColumnFlag(CWnd* parent, bool* value) override;
};

// The lowest layer with services to install: the user-interface layer's part of the shell services (CUiServices)
// is the base of the application object's, which installs itself. Installs the model's and the command bars'
// services, the model's object kinds, the drawing-window operations of the file dialog's preview and the shell's
// structural-menu items.
void InstallShellLayerServices();
// Takes them down again.
void RemoveShellLayerServices();
