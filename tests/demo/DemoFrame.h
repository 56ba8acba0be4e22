// The demonstration windows built from platform parts only, standing in for the program until its shell exists: a
// multiple-document frame with a menu, a status bar and a child, and a message box beside it. The X11 demonstration
// program shows them; the X11 tests compare them on screen with the same windows drawn headless.
#pragma once

#include <string>

#include "platform/framework.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/framework/MDIFrameWnd.h"

namespace orv::demo {

// The frame owns its status bar, as the program's main frame does.
class CDemoFrame : public CMDIFrameWnd {
 public:
  CStatusBar m_wndStatusBar;
};

struct DemoWindows {
  CDemoFrame* frame = nullptr;
  CMDIChildWnd* child = nullptr;
  CStatusBar* statusBar = nullptr;
  HWND dialog = nullptr;
};

inline constexpr UINT kOpenCommand = 0x8001;
inline constexpr UINT kSaveCommand = 0x8002;
inline constexpr UINT kExitCommand = 0xE141;  // the framework's application-exit command

// Opens the windows at fixed places (the frame at 40, 30, the message box to its right), shown and painted. The
// frame and the child belong to the window system: closing the frame deletes both.
inline DemoWindows OpenDemoWindows() {
  DemoWindows w;
  w.frame = new CDemoFrame;
  if (!w.frame->Create(nullptr, "orvSTATİK: platform örneği (ş ğ İ ı)", WS_OVERLAPPEDWINDOW, CRect(40, 30, 560, 410))) {
    w.frame = nullptr;
    return w;
  }
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, kOpenCommand, "&Aç...\tCtrl+O");
  AppendMenuA(file, MF_STRING, kSaveCommand, "&Kaydet");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING, kExitCommand, "Çı&kış");
  HMENU window = CreatePopupMenu();
  AppendMenuA(window, MF_STRING, ID_WINDOW_CASCADE, "&Basamakla");
  AppendMenuA(window, MF_STRING, ID_WINDOW_TILE_HORZ, "&Döşe");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&Dosya");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window), "&Pencere");
  ::SetMenu(w.frame->m_hWnd, bar);
  static const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR};
  w.statusBar = &w.frame->m_wndStatusBar;
  if (w.statusBar->Create(w.frame) && w.statusBar->SetIndicators(indicators, 2)) {
    w.statusBar->SetPaneText(0, "Hazır");
    w.statusBar->SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 90);
    w.statusBar->SetPaneText(1, "Kat 1");
  }
  w.frame->RecalcLayout();
  w.child = new CMDIChildWnd;
  if (!w.child->Create(nullptr, "Zemin Kat Planı", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 330, 210),
                       w.frame))
    w.child = nullptr;
  w.frame->ShowWindow(SW_SHOW);
  w.frame->UpdateWindow();
  w.dialog = orv::platform::CreateMessageBoxDialog(w.frame->m_hWnd, "Proje kaydedilsin mi?", "orvSTATİK",
                                                   MB_YESNOCANCEL | MB_ICONQUESTION);
  if (w.dialog) {
    ::SetWindowPos(w.dialog, nullptr, 580, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(w.dialog);
  }
  return w;
}

}  // namespace orv::demo
