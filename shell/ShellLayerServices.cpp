// The services the shell supplies to the layers below it, installed with those of the layers below.
#include "shell/ShellLayerServices.h"

#include "model/ObjectKinds.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/OrvApp.h"
#include "shell/PreviewFileDlg.h"
#include "ui/BaseDialog.h"
#include "ui/FootingParamDlg.h"
#include "ui/FreeTopColumnDlg.h"
#include "ui/ProjectPreview.h"
#include "ui/RaftParamDlg.h"

namespace {
// Holds the shell's service objects for the whole run and hands their addresses to the layers
// below, which call back through them. Installing and removing both walk kShellStructuralItems, so
// an item added there is registered and unregistered alike.
CMainFrameBarServices g_barServices;
CShellModelServices g_modelServices;
CShellStructuralActions g_structuralActions;

constexpr UINT kShellStructuralItems[] = {ID_FREE_TOP_COLUMNS, ID_RAFT_PARAMETERS, ID_FOOTING_PARAMETERS};
}  // namespace

// Null while there is no application object, so callers must allow for that.
DrawingTables* CShellModelServices::ApplicationLineTypes() { return g_app ? g_app->drawingTables : nullptr; }

// Only the raft and footing items open a dialog here; any other id passes through without effect.
void CShellStructuralActions::Run(const StructuralCall& call) {
  if (call.item->id == ID_RAFT_PARAMETERS) {
    CRaftParamDlg dialog(call.parent);
    DoModalRefocus(dialog);
  } else if (call.item->id == ID_FOOTING_PARAMETERS) {
    CFootingParamDlg dialog(call.parent);
    DoModalRefocus(dialog);
  }
}

bool CShellStructuralActions::AskColumnFlag(CWnd* parent, bool* value) {
  CFreeTopColumnDlg dialog(parent);
  // The flag is preset to on before the dialog opens, whatever the caller's value holds.
  dialog.m_freeTop = 1;
  // Leaving by anything but OK returns false with the caller's value untouched.
  if (DoModalRefocus(dialog) != IDOK) return false;
  *value = dialog.m_freeTop != 0;
  return true;
}

void InstallShellLayerServices() {
  SetModelServices(&g_modelServices);
  InstallObjectFactory();
  SetCommandBarServices(&g_barServices);
  InstallPreviewWindowOps();
  for (UINT item : kShellStructuralItems) RegisterStructuralAction(item, &g_structuralActions);
}

void RemoveShellLayerServices() {
  for (UINT item : kShellStructuralItems) UnregisterStructuralAction(item);
  SetPreviewWindowOps(nullptr);
  SetCommandBarServices(nullptr);
  SetModelServices(nullptr);
}
