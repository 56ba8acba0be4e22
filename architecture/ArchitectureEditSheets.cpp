// The settings sheets of the architectural kinds that the object edit command opens on an existing object.
#include "architecture/ArchitectureEditSheets.h"

#include "architecture/DoorWindowSheet.h"
#include "architecture/RoofDialog.h"
#include "architecture/RoofPlaneDialog.h"
#include "architecture/Stair.h"
#include "architecture/StairEditSheet.h"
#include "architecture/wall/WallSettingsSheet.h"
#include "commands/ObjectEditSheets.h"
#include "foundation/ObjectSet.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "resources/architecture.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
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

// A stair's sheet changes its definition in place while it runs, so the previews show the stair as edited. The copy
// taken before is what Undo brings back after OK, and what takes the stair's place on Cancel.
class CStairObjectEdit : public CObjectEditSheet {
 public:
  bool Opens(const CDrawObject* object) const override { return dynamic_cast<const CStair*>(object) != nullptr; }
  bool EditsObjectItself() const override { return true; }
  INT_PTR Run(CDrawingWnd* window, CDrawObject* object) override {
    auto* stair = dynamic_cast<CStair*>(object);
    if (!stair || !window) return IDCANCEL;
    CStairEditSheet sheet(window, &stair->GetDefinition());
    CDrawObject* copy = stair->Clone();
    stair->Erase();
    const INT_PTR result = DoModalRefocus(sheet);
    if (result == IDOK) {
      stair->Deselect(false);
      stair->RebuildGeometry();
      stair->UpdatePoints();
      stair->RecomputeExtent();
      window->Invalidate();
      window->TruncateRedo();
      CPtrVector copies;
      copies.Init();
      if (!copies.Add(copy)) delete copy;
      window->PushUndo(new CUndoMessage(IDS_UNDO_STAIR_EDIT));
      window->PushUndo(new CUndoObjectEdit(copies));
      window->PushUndo(new CUndoMessage(IDS_UNDO_STAIR_EDIT));
      window->GroupUndo(3);
      if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
      return result;
    }
    CObjectSet* table = window->GetObjectTable();
    table->Remove(stair->GetHandle());
    delete stair;
    table->Add(copy);
    copy->ConnectNodes();
    window->Invalidate();
    return result;
  }
};

CStairObjectEdit g_stairEdit;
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
    {KIND_WALL, &g_wallSheet},  {KIND_ARCH_SLAB_EDGE, &g_wallSheet},   {KIND_DOOR_WINDOW, &g_doorWindowSheet},
    {KIND_ROOF, &g_roofDialog}, {KIND_ROOF_PLANE, &g_roofPlaneDialog}, {KIND_STAIR, &g_stairEdit},
};

}  // namespace

void RegisterArchitectureEditSheets() {
  for (const KindSheet& entry : kSheets) RegisterObjectEditSheet(entry.kind, entry.sheet);
}

void UnregisterArchitectureEditSheets() {
  for (const KindSheet& entry : kSheets) UnregisterObjectEditSheet(entry.kind);
}
