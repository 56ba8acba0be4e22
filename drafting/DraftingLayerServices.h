// The services the drafting layer supplies to the layers below it, installed with those of the layers below.
#pragma once

// Installs the shell's services and everything under them (InstallShellLayerServices), then the drafting layer's:
// the font and hatch dialogs that the swatch buttons open and the bitmaps of the file dialog's preview.
void InstallDraftingLayerServices();
// Takes them down again, the shell's and those below last.
void RemoveDraftingLayerServices();
