// The settings dialogs of the drafting kinds that the object edit command opens on an existing object.
#include "drafting/DraftingEditSheets.h"

#include "commands/ObjectEditSheets.h"
#include "drafting/BitmapSettingsDlg.h"
#include "drafting/DimensionSettingsSheet.h"
#include "drafting/ElevationMarkSettingsDlg.h"
#include "drafting/HatchSettingsDlg.h"
#include "drafting/LibrarySettingsDlg.h"
#include "drafting/SectionElevationDlg.h"
#include "model/ObjectKinds.h"
#include "shell/DrawingWnd.h"

namespace {

// Each dialog or sheet edits the kind's block of the object settings, which the command has filled from the object.
template <typename Dialog>
class CDialogEditSheet : public CObjectEditSheet {
 public:
  INT_PTR Run(CDrawingWnd* window, CDrawObject*) override {
    Dialog dialog(window);
    return DoModalRefocus(dialog);
  }
};

CDialogEditSheet<CHatchSettingsDlg> g_hatchSheet;
CDialogEditSheet<CLibrarySettingsDlg> g_librarySheet;
CDialogEditSheet<CBitmapSettingsDlg> g_bitmapSheet;
CDialogEditSheet<CDimensionSettingsSheet> g_dimensionSheet;
CDialogEditSheet<CElevationMarkSettingsDlg> g_elevationMarkSheet;
CDialogEditSheet<CSectionElevationDlg> g_sectionElevationSheet;

struct KindSheet {
  int32_t kind;
  CObjectEditSheet* sheet;
};

const KindSheet kSheets[] = {
    {KIND_HATCH, &g_hatchSheet},
    {KIND_LIBRARY_BLOCK, &g_librarySheet},
    {KIND_BITMAP, &g_bitmapSheet},
    {KIND_DIMENSION_INSIDE, &g_dimensionSheet},
    {KIND_DIMENSION_OUTSIDE, &g_dimensionSheet},
    {KIND_DIMENSION_FREE, &g_dimensionSheet},
    {KIND_ELEVATION_MARK, &g_elevationMarkSheet},
    {KIND_SECTION_ELEVATION_MARK, &g_sectionElevationSheet},
};

}  // namespace

void RegisterDraftingEditSheets() {
  for (const KindSheet& entry : kSheets) RegisterObjectEditSheet(entry.kind, entry.sheet);
}

void UnregisterDraftingEditSheets() {
  for (const KindSheet& entry : kSheets) UnregisterObjectEditSheet(entry.kind);
}
