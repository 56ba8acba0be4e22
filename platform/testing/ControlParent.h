// A parent window for control tests that records what its controls send it: notifications and owner-draw requests.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "platform/win32.h"

namespace orv::testing {

struct ParentLog {
  std::vector<std::pair<int, int>> commands;  // id, code
  std::vector<DRAWITEMSTRUCT> drawn;
  std::vector<UINT> measured;                // item ids asked for
  std::vector<ULONG_PTR> deleted;            // item data of deleted owner-drawn items
  std::vector<std::pair<int, int>> scrolls;  // message, code
  UINT itemHeight = 0;                       // the answer to WM_MEASUREITEM (0 keeps the control's own)
  // The answer to WM_NOTIFY, for a test whose parent has a say; without it the window's default answers.
  std::function<LRESULT(NMHDR* header)> notify;
};

inline ParentLog*& CurrentParentLog() {
  static ParentLog* log = nullptr;
  return log;
}

inline LRESULT CALLBACK RecordingParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ParentLog* log = CurrentParentLog();
  if (log) {
    switch (message) {
      case WM_COMMAND:
        log->commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return 0;
      case WM_DRAWITEM:
        log->drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_MEASUREITEM: {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        log->measured.push_back(m->itemID);
        if (log->itemHeight) m->itemHeight = log->itemHeight + (m->itemData & 0xFF);
        return TRUE;
      }
      case WM_DELETEITEM:
        log->deleted.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->itemData);
        return TRUE;
      case WM_COMPAREITEM: {
        auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
      }
      case WM_NOTIFY:
        if (log->notify) return log->notify(reinterpret_cast<NMHDR*>(lParam));
        break;
      case WM_HSCROLL:
      case WM_VSCROLL:
        log->scrolls.emplace_back(static_cast<int>(message), LOWORD(wParam));
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// WindowTest with a visible 300 by 200 popup parent whose messages land in log_.
class ControlParentTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingParentProc;
    wc.lpszClassName = "RecordingParent";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassA(&wc);
    parent_ = CreateWindowExA(0, "RecordingParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
    CurrentParentLog() = &log_;
  }
  void TearDown() override {
    CurrentParentLog() = nullptr;
    WindowTest::TearDown();
  }
  // A child control of the parent at 10, 10, 120 by 20.
  HWND Make(const char* cls, DWORD style, const char* text = "", int id = 7) {
    return Make(cls, style, RECT{10, 10, 130, 30}, text, id);
  }
  HWND Make(const char* cls, DWORD style, RECT r, const char* text = "", int id = 7) {
    return CreateWindowExA(0, cls, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                           nullptr);
  }
  int Count(int code) const {
    int n = 0;
    for (auto& c : log_.commands) n += c.second == code;
    return n;
  }
  static std::string Text(HWND w) {
    char buffer[256];
    GetWindowTextA(w, buffer, sizeof buffer);
    return buffer;
  }

  HWND parent_ = nullptr;
  ParentLog log_;
};

}  // namespace orv::testing
