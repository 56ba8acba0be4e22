// The services the shell supplies to the layers below it, installed with those of the layers below.
#include "shell/ShellLayerServices.h"

#include "model/ObjectKinds.h"
#include "shell/OrvApp.h"
#include "shell/PreviewFileDlg.h"
#include "ui/ProjectPreview.h"

namespace {
CMainFrameBarServices g_barServices;
CShellModelServices g_modelServices;
}  // namespace

DrawingTables* CShellModelServices::ApplicationLineTypes() { return g_app ? g_app->drawingTables : nullptr; }

void InstallShellLayerServices() {
  SetModelServices(&g_modelServices);
  InstallObjectFactory();
  SetCommandBarServices(&g_barServices);
  InstallPreviewWindowOps();
}

void RemoveShellLayerServices() {
  SetPreviewWindowOps(nullptr);
  SetCommandBarServices(nullptr);
  SetModelServices(nullptr);
}
