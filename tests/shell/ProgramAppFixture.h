// The program's application object made beside a test's own records, for tests that need what only it holds (the
// copy buffer, the library element cache) in a frame and project the test made itself.
#pragma once

#include <memory>

#include "foundation/ShellServices.h"
#include "model/DesignSettings.h"
#include "model/GeneralOptions.h"
#include "model/LayerTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "shell/OrvApp.h"

namespace orv::testing {

// The settings, layers, open project and shell services of the test stay in place while the application lives; the
// frame given is its main window. The application goes before the test's records do.
class ProgramApp {
 public:
  explicit ProgramApp(CWnd* mainWindow) {
    const Globals kept = Keep();
    m_app = std::make_unique<COrvApp>();
    m_app->FreeSettingsRecords();
    Restore(kept);
    m_app->m_pMainWnd = mainWindow;
  }
  ~ProgramApp() {
    if (m_app) m_app->m_pMainWnd = nullptr;
  }
  ProgramApp(const ProgramApp&) = delete;
  ProgramApp& operator=(const ProgramApp&) = delete;

  COrvApp* Get() const { return m_app.get(); }

 private:
  struct Globals {
    CObjectSettings* objectSettings;
    CDesignSettings* designSettings;
    CGeneralOptions* generalOptions;
    CLayerTable* layerTable;
    CProject* project;
    CShellServices* services;
  };
  static Globals Keep() {
    return {g_objectSettings, g_designSettings, g_generalOptions, g_layerTable, GetOpenProject(), &ShellServices()};
  }
  static void Restore(const Globals& kept) {
    g_objectSettings = kept.objectSettings;
    g_designSettings = kept.designSettings;
    g_generalOptions = kept.generalOptions;
    g_layerTable = kept.layerTable;
    SetOpenProject(kept.project);
    SetShellServices(kept.services);
  }

  std::unique_ptr<COrvApp> m_app;
};

}  // namespace orv::testing
