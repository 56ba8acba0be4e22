// The application object for the tests of the analysis abort flag, with its own settings records while it lives.
#pragma once

#include <memory>

#include "model/DesignSettings.h"
#include "model/GeneralOptions.h"
#include "model/ObjectSettings.h"
#include "shell/OrvApp.h"

namespace orv::testing {

// Puts back the settings records the test had once the application object is gone.
class AbortFlagApp {
 public:
  AbortFlagApp() : objects_(g_objectSettings), design_(g_designSettings), options_(g_generalOptions) {
    app_ = std::make_unique<COrvApp>();
  }
  ~AbortFlagApp() {
    app_.reset();
    g_objectSettings = objects_;
    g_designSettings = design_;
    g_generalOptions = options_;
  }
  AbortFlagApp(const AbortFlagApp&) = delete;
  AbortFlagApp& operator=(const AbortFlagApp&) = delete;
  COrvApp& operator*() { return *app_; }
  COrvApp* operator->() { return app_.get(); }

 private:
  CObjectSettings* objects_;
  CDesignSettings* design_;
  CGeneralOptions* options_;
  std::unique_ptr<COrvApp> app_;
};

}  // namespace orv::testing
