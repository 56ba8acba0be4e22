// What this layer and the shell above it need from the drafting layer: the font and hatch dialogs, the
// device-independent bitmaps of the preview pane and the reader of library elements, behind one interface installed
// at start-up.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework.h"

class CLibraryElement;
class CPreviewPicture;

// The drafting layer installs its implementation (drafting/DraftingLayerServices.h) with the program's other
// services and removes it at shut-down; tests install it, or fakes. Until one is installed, and in programs that
// install none, the defaults answer: no dialog opens (the buttons keep their values) and the preview pane has no
// picture, so it shows the cross for every file; the drawing limits dialog does not open; no library element can be
// read.
class CDraftingServices {
 public:
  virtual ~CDraftingServices() = default;

  // Runs the font settings dialog modally over `parent` on a copy of `font`; on OK copies the chosen font into
  // `font` and returns true.
  virtual bool RunFontDialog(CWnd* parent, LOGFONT& font);
  // Runs the hatch options dialog modally over `parent`: the pattern bitmap and the two palette colours go in and,
  // on OK, come back chosen (true). With `showColours` off the colours cannot be changed.
  virtual bool RunHatchDialog(CWnd* parent, bool showColours, int32_t& bitmapId, int32_t& colour, int32_t& background);
  // Runs the drawing limits dialog modally over the drawing window `window`, which it sets on OK.
  virtual void RunDrawingLimitsDialog(CWnd* window);
  // A new, empty picture for a preview pane; null when pictures cannot be made.
  virtual std::unique_ptr<CPreviewPicture> MakePreviewPicture();
  // A new library element read from the element file at `path` and given the file and group names (the application's
  // element cache reads through it); null when the file cannot be read.
  virtual CLibraryElement* LoadLibraryElement(LPCSTR path, LPCSTR fileName, LPCSTR groupName);
  // Deletes an element LoadLibraryElement made.
  virtual void FreeLibraryElement(CLibraryElement* element);
};

// The installed services, or the defaults.
CDraftingServices& DraftingServices();
// Installs the drafting layer's services (not owned); null puts the defaults back.
void SetDraftingServices(CDraftingServices* services);
