// The services the shell supplies to the layers below it, installed with those of the layers below.
#pragma once

// The lowest layer with services to install: the user-interface layer's one (CUiServices) is the base of the
// application object's, which installs itself. Installs the drawing windows the model makes, reads and reaches its
// objects' windows through, and the drawing-window operations of the file dialog's preview.
void InstallShellLayerServices();
// Takes them down again.
void RemoveShellLayerServices();
