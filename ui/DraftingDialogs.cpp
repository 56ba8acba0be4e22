// The font and hatch dialogs of the drafting layer, which the swatch buttons of this layer open.
#include "ui/DraftingDialogs.h"

namespace {
FontDialogRunner g_fontDialog = nullptr;
HatchDialogRunner g_hatchDialog = nullptr;
}  // namespace

void SetFontDialogRunner(FontDialogRunner runner) { g_fontDialog = runner; }
FontDialogRunner GetFontDialogRunner() { return g_fontDialog; }
void SetHatchDialogRunner(HatchDialogRunner runner) { g_hatchDialog = runner; }
HatchDialogRunner GetHatchDialogRunner() { return g_hatchDialog; }
