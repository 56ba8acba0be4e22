// The display backend on an X server: one X window per top-level window, X input turned into the layer's input.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/windowing/DisplayBackend.h"

namespace orv::platform {

// Each top-level window (frame, dialog, popup) is one undecorated X window showing its whole surface, caption and
// frame included: the layer draws the classic non-client area itself, so what is on screen is exactly what the
// headless surface holds. Window managers are asked through _MOTIF_WM_HINTS to add no decoration of their own.
// Popups without a caption are override-redirect (menus, tool tips); owned windows, captioned tool windows (floating
// bars) among them, are transient for their owner; WS_EX_TOPMOST asks for _NET_WM_STATE_ABOVE. Texts reach X as UTF-8.
class X11Display : public DisplayBackend {
 public:
  // Connects to `displayName` (null: $DISPLAY); null when no server answers.
  static std::unique_ptr<X11Display> Open(const char* displayName = nullptr);
  ~X11Display() override;

  // DisplayBackend
  int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  void Beep(UINT type) override;
  bool PlaySystemSound(const std::string& name, DWORD flags) override;
  bool ShowHelp(HWND owner, const std::string& helpFile, UINT command, ULONG_PTR data) override;
  std::shared_ptr<Surface> CreateWindowSurface(HWND window, int width, int height) override;
  void DestroyWindowSurface(HWND window) override;
  void PresentWindow(HWND window, const RECT& screenRect, bool visible, const RECT& dirty) override;
  bool WaitForInput(DWORD timeout) override;
  int QueryKeyDown(int virtualKey) override;
  bool WorkArea(RECT* area) override;
  void ClaimClipboard() override;
  bool ForeignClipboardText(std::string* text) override;

  // Handles every event already received, without waiting; true when there was any.
  bool ProcessPendingEvents();
  // The X window showing a top-level window (0 when it has none), for tests and tools.
  unsigned long XWindowOf(HWND window) const;
  // The X cursor now defined over our windows (0 before any), for tests and tools.
  unsigned long XCursorShown() const;
  // Waits until the server has handled every request sent so far.
  void Sync();

 private:
  struct Impl;
  explicit X11Display(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace orv::platform
