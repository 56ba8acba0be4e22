// Chooses the display backend of a program that may show a screen: X11 when a server is named and answers.
#include <cstdlib>

#include "platform/display/HeadlessDisplay.h"
#include "platform/display/X11Display.h"
#include "platform/windowing/DisplayBackend.h"

namespace orv::platform {

// Only programs that can show a screen link this choice (and with it Xlib); test programs link the harness's,
// which is always headless. Without a server the program runs headless too.
std::unique_ptr<DisplayBackend> ChooseDisplayBackend() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return std::make_unique<HeadlessDisplay>();
  if (std::unique_ptr<X11Display> x11 = X11Display::Open(display)) return x11;
  return std::make_unique<HeadlessDisplay>();
}

}  // namespace orv::platform
