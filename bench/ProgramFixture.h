// The program's globals and a headless main frame for the benchmarks that measure whole projects, made once per
// benchmark program since the window system is global, and a fresh open project for each model measured. As the
// program, the application object is the program's own, whose main frame the commands that open windows reach.
#pragma once

#include <cstdlib>
#include <memory>

#include "model/DesignSettings.h"
#include "model/LayerTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "platform/framework.h"
#include "shell/MainFrame.h"
#include "shell/OrvApp.h"
#include "structure/StructureLayerServices.h"

class CBenchProgram {
 public:
  explicit CBenchProgram(bool asProgram = false) {
    // Headless: the benchmark never opens a window on the screen.
    unsetenv("DISPLAY");
    if (asProgram) {
      // The application object makes the settings records itself.
      auto* app = new COrvApp;
      m_app.reset(app);
      if (!g_layerTable) g_layerTable = new CLayerTable;
    } else {
      m_app = std::make_unique<CWinApp>("orvSTATİK");
      g_objectSettings = new CObjectSettings;
      g_designSettings = new CDesignSettings;
      g_layerTable = new CLayerTable;
    }
    g_penWidths.fill(0.5);
    InstallStructureLayerServices();
    m_frame = new CMainFrame;
    m_frame->Create(nullptr, "orvSTATİK", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1280, 960));
    m_app->m_pMainWnd = m_frame;
    if (asProgram) g_app->mainFrame = m_frame;
  }
  // The project goes before the application object, which would otherwise free it as the open one.
  ~CBenchProgram() { SetOpenProject(nullptr); }

  // A new one-storey project, open in place of the last one.
  CProject* NewProject() {
    SetOpenProject(nullptr);
    m_project = std::make_unique<CProject>();
    m_project->InitNew("Hız");
    SetOpenProject(m_project.get());
    return m_project.get();
  }

 private:
  std::unique_ptr<CWinApp> m_app;
  CMainFrame* m_frame = nullptr;
  std::unique_ptr<CProject> m_project;
};
