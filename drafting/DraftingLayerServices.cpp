// The services the drafting layer supplies to the layers below it, installed with those of the layers below.
#include "drafting/DraftingLayerServices.h"

#include "drafting/Dib.h"
#include "drafting/FontDlg.h"
#include "drafting/HatchOptionsDlg.h"
#include "shell/ShellLayerServices.h"
#include "ui/DraftingDialogs.h"
#include "ui/FilePreviewCtrl.h"

void InstallDraftingLayerServices() {
  InstallShellLayerServices();
  CFontDlg::Install();
  CHatchOptionsDlg::Install();
  InstallDibPreviewPictures();
}

void RemoveDraftingLayerServices() {
  SetPreviewPictureMaker(nullptr);
  SetHatchDialogRunner(nullptr);
  SetFontDialogRunner(nullptr);
  RemoveShellLayerServices();
}
