// Chooses the display backend: the one place that knows which backends exist.
#include <cstdlib>

#include "platform/display/HeadlessDisplay.h"
#include "platform/system/DisplayBackend.h"

namespace orv::platform {

namespace {
std::unique_ptr<DisplayBackend>& Installed() {
  static std::unique_ptr<DisplayBackend> backend;
  return backend;
}
}  // namespace

std::unique_ptr<DisplayBackend> ChooseDisplayBackend() {
  // Without an X server there is nothing to show on: run headless. The X11 backend takes the other branch once
  // it exists; until then every run is headless.
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return std::make_unique<HeadlessDisplay>();
  return std::make_unique<HeadlessDisplay>();
}

DisplayBackend& Display() {
  std::unique_ptr<DisplayBackend>& backend = Installed();
  if (!backend) backend = ChooseDisplayBackend();
  return *backend;
}

void InstallDisplayBackend(std::unique_ptr<DisplayBackend> backend) { Installed() = std::move(backend); }

}  // namespace orv::platform
