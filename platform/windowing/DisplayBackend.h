// The seam between the system functions and whatever shows things to the user: headless under test, X11 on screen.
#pragma once

#include <memory>
#include <string>

#include "platform/system/WinTypes.h"

class Surface;

namespace orv::platform {

// What the system half asks of a display. Texts are code page 1254; a backend converts at its own edge.
class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;

  // Runs a modal message box and returns the button chosen (IDOK …). `type` holds the MB_* flags.
  virtual int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) = 0;
  // The beep of a message-box icon type (MB_ICON*, MB_OK) or the simple beep (0xFFFFFFFF).
  virtual void Beep(UINT type) = 0;
  // Plays a system sound by alias ("MenuPopup", "MenuCommand", …) or a sound file; SND_* flags as given.
  // An empty name with no flags stops any sound. Returns whether a sound plays.
  virtual bool PlaySystemSound(const std::string& name, DWORD flags) = 0;
  // Opens, steers or closes the help viewer (HELP_* command); false when the help cannot be shown.
  virtual bool ShowHelp(HWND owner, const std::string& helpFile, UINT command, ULONG_PTR data) = 0;

  // Top-level windows (defaults in WindowSurface.cpp: pixels kept in memory, nothing shown, no input ever comes).
  // Each top-level window draws, with its children, on a surface of its window size that the backend makes.
  virtual std::shared_ptr<Surface> CreateWindowSurface(HWND window, int width, int height);
  virtual void DestroyWindowSurface(HWND window);
  // Puts the window's surface on screen at `screenRect` (or hides it); `dirty` is the part drawn since last time.
  virtual void PresentWindow(HWND window, const RECT& screenRect, bool visible, const RECT& dirty);
  // Waits until input may have arrived (the backend injects it through Input.h) or `timeout` ms pass (0xFFFFFFFF:
  // no limit). False when nothing can ever arrive, as headless.
  virtual bool WaitForInput(DWORD timeout);

  // Whether a key or mouse button (virtual key) is down on the real keyboard and mouse this moment, asked of the
  // device itself for loops that take no messages: 1 down, 0 up, -1 when the backend cannot tell (headless), so the
  // state the layer's own input left stands.
  virtual int QueryKeyDown(int virtualKey);

  // The part of the screen that windows may fill (what panels and task bars leave), in screen co-ordinates; false
  // when the backend cannot tell (headless), so the layer keeps a task bar's strip free at the bottom.
  virtual bool WorkArea(RECT* area);

  // The text clipboard shared with other programs. ClaimClipboard: this process has just filled the clipboard, so
  // the backend offers its text (ClipboardTextForOthers) to other programs from now on. ForeignClipboardText: when
  // another program holds the clipboard, its text as program text with CR LF line ends, and true; false when this
  // process holds it, nobody does, or the other program gives no text in time.
  virtual void ClaimClipboard();
  virtual bool ForeignClipboardText(std::string* text);
};

// The backend in use. The first call chooses one (see ChooseDisplayBackend) unless one was installed.
DisplayBackend& Display();
// Installs a backend, replacing the one in use; the test harness installs the headless one for every test program.
void InstallDisplayBackend(std::unique_ptr<DisplayBackend> backend);
// The one place that decides which backend a program runs with, defined by what the program links: the program's
// choice (platform/display/DisplayChoice.cpp: X11 when a server answers, else headless) or the test harness's (always
// headless), so that programs that never show a screen do not link Xlib.
std::unique_ptr<DisplayBackend> ChooseDisplayBackend();

}  // namespace orv::platform
