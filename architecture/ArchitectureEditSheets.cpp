// The settings sheets of the architectural kinds that the object edit command opens on an existing object.
#include "architecture/ArchitectureEditSheets.h"

#include "architecture/DoorWindowSheet.h"
#include "commands/ObjectEditSheets.h"
#include "model/ObjectKinds.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"

namespace {

// The sheet edits the door and window block of the object settings, which the command has filled from the object;
// the definition last shown on its library page becomes the object's on OK.
class CDoorWindowEditSheet : public CObjectEditSheet {
 public:
  INT_PTR Run(CDrawingWnd* window, CDrawObject*) override {
    CDoorWindowSheet sheet(window);
    return DoModalRefocus(sheet);
  }
};

CDoorWindowEditSheet g_doorWindowSheet;

}  // namespace

void RegisterArchitectureEditSheets() { RegisterObjectEditSheet(KIND_DOOR_WINDOW, &g_doorWindowSheet); }

void UnregisterArchitectureEditSheets() { UnregisterObjectEditSheet(KIND_DOOR_WINDOW); }
