// The services the drafting layer supplies to the layers below it, installed with those of the layers below.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/DraftingServices.h"

// The font and hatch dialogs that the swatch buttons open, the drawing limits dialog of the one-shot commands,
// pictures of the file dialog's preview held as CDib records, and the library elements of the application's cache.
class CDraftingLayerServices : public CDraftingServices {
 public:
  bool RunFontDialog(CWnd* parent, LOGFONT& font) override;
  bool RunHatchDialog(CWnd* parent, bool showColours, int32_t& bitmapId, int32_t& colour, int32_t& background) override;
  void RunDrawingLimitsDialog(CWnd* window) override;
  std::unique_ptr<CPreviewPicture> MakePreviewPicture() override;
  CLibraryElement* LoadLibraryElement(LPCSTR path, LPCSTR fileName, LPCSTR groupName) override;
  void FreeLibraryElement(CLibraryElement* element) override;
};

// The drafting classes in the factories by kind (binary readers, GPD readers, makers), or taken out again.
void RegisterDraftingClasses(bool on);
// Installs the structure layer's services and everything under them (InstallStructureLayerServices), then the
// drafting layer's, registers the drafting classes with the factories by kind and the drafting kinds' dialogs with
// the object edit command.
void InstallDraftingLayerServices();
// Takes them down again, the drafting classes' registrations first, the structure layer's services and those below
// last.
void RemoveDraftingLayerServices();
