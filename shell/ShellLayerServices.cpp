// The services the shell supplies to the layers below it, installed with those of the layers below.
#include "shell/ShellLayerServices.h"

#include "model/DrawingWndHost.h"
#include "model/DrawingWndModel.h"
#include "shell/DrawingWnd.h"
#include "shell/PreviewFileDlg.h"
#include "ui/ProjectPreview.h"

void InstallShellLayerServices() {
  InstallDrawingWindows();
  InstallPreviewWindowOps();
}

void RemoveShellLayerServices() {
  SetPreviewWindowOps(nullptr);
  SetWindowModelResolver(nullptr);
  SetDrawingWndHost(nullptr);
}
