// The services the drafting layer supplies to the layers below it, installed with those of the layers below.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/DraftingServices.h"

// The font and hatch dialogs that the swatch buttons open, and pictures of the file dialog's preview held as CDib
// records.
class CDraftingLayerServices : public CDraftingServices {
 public:
  bool RunFontDialog(CWnd* parent, LOGFONT& font) override;
  bool RunHatchDialog(CWnd* parent, bool showColours, int32_t& bitmapId, int32_t& colour, int32_t& background) override;
  std::unique_ptr<CPreviewPicture> MakePreviewPicture() override;
};

// Installs the structure layer's services and everything under them (InstallStructureLayerServices), then the
// drafting layer's.
void InstallDraftingLayerServices();
// Takes them down again, the structure layer's and those below last.
void RemoveDraftingLayerServices();
