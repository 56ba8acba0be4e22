// The settings sheets of the architectural kinds that the object edit command opens on an existing object.
#include "architecture/ArchitectureEditSheets.h"

#include "architecture/DoorWindowSheet.h"
#include "architecture/RoofDialog.h"
#include "architecture/RoofPlaneDialog.h"
#include "architecture/wall/WallSettingsSheet.h"
#include "commands/ObjectEditSheets.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"

namespace {

// Each sheet or dialog edits its kind's block of the object settings, which the command has filled from the object
// and gives back to it on OK. The door and window sheet's library page makes the definition it last showed the
// object's.
template <typename Sheet>
class CSettingsEditSheet : public CObjectEditSheet {
 public:
  INT_PTR Run(CDrawingWnd* window, CDrawObject*) override {
    Sheet sheet(window);
    return DoModalRefocus(sheet);
  }
};

CSettingsEditSheet<CDoorWindowSheet> g_doorWindowSheet;
CSettingsEditSheet<CWallSettingsSheet> g_wallSheet;
CSettingsEditSheet<CRoofDialog> g_roofDialog;
CSettingsEditSheet<CRoofPlaneDialog> g_roofPlaneDialog;

struct KindSheet {
  int32_t kind;
  CObjectEditSheet* sheet;
};

// Architectural slab edges are walls of their own kind and share the wall's sheet.
const KindSheet kSheets[] = {
    {KIND_WALL, &g_wallSheet},
    {KIND_ARCH_SLAB_EDGE, &g_wallSheet},
    {KIND_DOOR_WINDOW, &g_doorWindowSheet},
    {KIND_ROOF, &g_roofDialog},
    {KIND_ROOF_PLANE, &g_roofPlaneDialog},
};

}  // namespace

void RegisterArchitectureEditSheets() {
  for (const KindSheet& entry : kSheets) RegisterObjectEditSheet(entry.kind, entry.sheet);
}

void UnregisterArchitectureEditSheets() {
  for (const KindSheet& entry : kSheets) UnregisterObjectEditSheet(entry.kind);
}
