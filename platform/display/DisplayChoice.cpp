// Chooses the display backend: the one place that knows which backends exist.
#include <cstdlib>

#include "platform/display/HeadlessDisplay.h"
#include "platform/display/X11Display.h"
#include "platform/windowing/DisplayBackend.h"

namespace orv::platform {

namespace {
std::unique_ptr<DisplayBackend>& Installed() {
  static std::unique_ptr<DisplayBackend> backend;
  return backend;
}
}  // namespace

std::unique_ptr<DisplayBackend> ChooseDisplayBackend() {
  // Tests install their backend before anything asks (headless, or X11 on a server of their own), so only the
  // program comes here: on screen when an X server is named and answers, headless otherwise.
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return std::make_unique<HeadlessDisplay>();
  if (std::unique_ptr<X11Display> x11 = X11Display::Open(display)) return x11;
  return std::make_unique<HeadlessDisplay>();
}

DisplayBackend& Display() {
  std::unique_ptr<DisplayBackend>& backend = Installed();
  if (!backend) backend = ChooseDisplayBackend();
  return *backend;
}

void InstallDisplayBackend(std::unique_ptr<DisplayBackend> backend) { Installed() = std::move(backend); }

}  // namespace orv::platform
