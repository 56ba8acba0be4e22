// The default shell services, standing until the application shell installs its own.
#include "foundation/ShellServices.h"

#include "foundation/ColourPalette.h"

namespace {
CShellServices g_defaultServices;
// Not owned: while set, every ShellServices() call dereferences it, so the object must be
// uninstalled before it is destroyed.
CShellServices* g_services = nullptr;
}  // namespace

HWND CShellServices::MainFrameWindow() const { return nullptr; }

std::string CShellServices::ProgramFolder() const { return CurrentWindowsDirectory(); }

bool CShellServices::RunInputDialog(HWND, int, char*, int) { return false; }

HWND CShellServices::LastActiveMdiChild() const { return nullptr; }

const COLORREF* CShellServices::ColourTable() const {
  // The first call builds the table and later calls share it, so the returned pointer stays valid
  // until static objects are destroyed at exit.
  static const struct Table {
    COLORREF colours[COLOUR_COUNT];
    Table() { BuildColourTable(colours); }
  } table;
  return table.colours;
}

CShellServices& ShellServices() { return g_services ? *g_services : g_defaultServices; }

void SetShellServices(CShellServices* services) { g_services = services; }
