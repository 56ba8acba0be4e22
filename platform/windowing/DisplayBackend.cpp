// The display backend in use: installed by a test harness, or chosen by the program at the first call.
#include "platform/windowing/DisplayBackend.h"

namespace orv::platform {

namespace {
std::unique_ptr<DisplayBackend>& Installed() {
  static std::unique_ptr<DisplayBackend> backend;
  return backend;
}
}  // namespace

DisplayBackend& Display() {
  std::unique_ptr<DisplayBackend>& backend = Installed();
  if (!backend) backend = ChooseDisplayBackend();
  return *backend;
}

void InstallDisplayBackend(std::unique_ptr<DisplayBackend> backend) { Installed() = std::move(backend); }

}  // namespace orv::platform
