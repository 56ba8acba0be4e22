// "Panel Ayarları": the panel defaults, or one panel being edited, and the window's panel counter.
#include "design/Sheets.h"

#include "commands/ObjectEditSheets.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "resources/design.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_panelSheetPage = 0;

// One panel shown and renamed by its name; the block holds its values while the sheet runs.
class CPanelEditSheet : public CObjectEditSheet {
 public:
  INT_PTR Run(CDrawingWnd* window, CDrawObject* object) override {
    CPanelSettingsSheet sheet(window, object->m_entityId);
    return DoModalRefocus(sheet);
  }
};

CPanelEditSheet g_panelEditSheet;

}  // namespace

CPanelGeneralPage::CPanelGeneralPage(CDrawingWnd* window, char* panelName)
    : CBeamGeneralPage(IDD_PANEL_GENERAL, KIND_PANEL, COUNTER_PANEL, window, panelName) {}

CPanelLabelPage::CPanelLabelPage() : CBeamTextsPage(IDD_PANEL_LABELS, KIND_PANEL) {}

CPanelFontPage::CPanelFontPage() : CBeamFontsPage(IDD_PANEL_FONTS, KIND_PANEL) {}

CPanelSettingsSheet::CPanelSettingsSheet(CDrawingWnd* window, char* panelName)
    : CBaseSheet(IDS_PANEL_SETTINGS, &g_panelSheetPage, window), m_general(window, panelName) {
  AddPage(&m_general);
  AddPage(&m_labels);
  AddPage(&m_fonts);
}

void RegisterPanelEditSheet(bool on) {
  if (on)
    RegisterObjectEditSheet(KIND_PANEL, &g_panelEditSheet);
  else
    UnregisterObjectEditSheet(KIND_PANEL);
}
