// The application-wide records a project reads and writes, made fresh for a test with the shell's services (its
// drawing windows among them) installed as the program installs them, and dropped again afterwards.
#pragma once

#include "model/DesignSettings.h"
#include "model/DrawingWndHost.h"
#include "model/GeneralOptions.h"
#include "model/LayerTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "shell/ShellLayerServices.h"

namespace orv::testing {

inline void MakeProjectGlobals() {
  g_objectSettings = new CObjectSettings;
  g_designSettings = new CDesignSettings;
  g_generalOptions = new CGeneralOptions;
  g_layerTable = new CLayerTable;
  g_penWidths.fill(0.5);
  InstallShellLayerServices();
}

inline void DropProjectGlobals() {
  SetOpenProject(nullptr);
  ClearObjectReaders();
  RemoveShellLayerServices();
  delete g_layerTable;
  g_layerTable = nullptr;
  delete g_generalOptions;
  g_generalOptions = nullptr;
  delete g_designSettings;
  g_designSettings = nullptr;
  delete g_objectSettings;
  g_objectSettings = nullptr;
}

}  // namespace orv::testing
