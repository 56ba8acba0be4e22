// The command bars' services from the layers above them, with their answers until those layers install their own.
#include "ui/CommandBarServices.h"

#include "ui/ImageTextCommands.h"
#include "ui/ShortcutTable.h"

namespace {
// Callers reach the services through one accessor, which picks the installed object or, while the
// pointer is null, the default one. The choice is made anew at each call, and the installed object
// is not owned, so it must outlive its installation.
CCommandBarServices g_defaultServices;
CCommandBarServices* g_services = nullptr;
}  // namespace

BOOL CCommandBarServices::IsCommandLeftOut(UINT) { return FALSE; }

BOOL CCommandBarServices::CommandShortcutText(UINT command, char* buffer, int size) {
  CShortcutTable* table = CShortcutTable::GetCurrent();
  return table ? table->GetShortcutText(command, buffer, size) : FALSE;
}

void CCommandBarServices::AddToolbarCombos(COrvToolBar*, UINT) {}

void CCommandBarServices::SendComboText(UINT, LPCTSTR) {}

COrvToolBar* CCommandBarServices::FrameMenuBar(CFrameWnd*) { return nullptr; }

int CCommandBarServices::MenuButtonSubItems(COrvToolbarButton*, COrvToolbarButton**, int) { return 0; }

void CCommandBarServices::ShowToolbarsMenu(CPoint) {}

BOOL CCommandBarServices::IsImageAndTextCommand(UINT command) { return ImageTextCommands().Contains(command); }

void CCommandBarServices::OnMenuReset() {}

CCommandBarServices& CommandBarServices() { return g_services ? *g_services : g_defaultServices; }

void SetCommandBarServices(CCommandBarServices* services) { g_services = services; }

BOOL GetCommandShortcutText(UINT command, char* buffer, int size) {
  // The text is cleared before the service is asked and again if it refuses, so a partly written
  // answer never shows. With size 7, "Ctrl+O" just fits: six characters and the terminator.
  if (!buffer || size < 1) return FALSE;
  buffer[0] = '\0';
  if (!CommandBarServices().CommandShortcutText(command, buffer, size)) {
    buffer[0] = '\0';
    return FALSE;
  }
  buffer[size - 1] = '\0';
  return buffer[0] != '\0';
}
