// What a display backend does unless it says otherwise: surfaces in memory, nothing shown, no other programs.
#include "platform/graphics/Surface.h"
#include "platform/windowing/DisplayBackend.h"

namespace orv::platform {

std::shared_ptr<Surface> DisplayBackend::CreateWindowSurface(HWND, int width, int height) {
  return std::make_shared<Surface>(width > 0 ? width : 1, height > 0 ? height : 1);
}

void DisplayBackend::DestroyWindowSurface(HWND) {}

void DisplayBackend::PresentWindow(HWND, const RECT&, bool, const RECT&) {}

bool DisplayBackend::WaitForInput(DWORD) { return false; }

int DisplayBackend::QueryKeyDown(int) { return -1; }
bool DisplayBackend::WorkArea(RECT*) { return false; }

void DisplayBackend::ClaimClipboard() {}

bool DisplayBackend::ForeignClipboardText(std::string*) { return false; }

}  // namespace orv::platform
