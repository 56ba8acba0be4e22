// A window class for tests that records the messages its windows get and lets a test answer some of them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "platform/win32.h"

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Everything the recording windows received, in order, and per-message answers a test installs.
struct Recorder {
  std::vector<Received> log;
  std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> handlers;

  static Recorder& Get() {
    static Recorder r;
    return r;
  }
  // The messages among `wanted` in arrival order, as (window, message) pairs.
  std::vector<std::pair<HWND, UINT>> Only(std::initializer_list<UINT> wanted) const {
    std::vector<std::pair<HWND, UINT>> out;
    for (const Received& r : log)
      for (UINT m : wanted)
        if (r.message == m) out.emplace_back(r.window, r.message);
    return out;
  }
  std::vector<Received> Of(UINT message) const {
    std::vector<Received> out;
    for (const Received& r : log)
      if (r.message == message) out.push_back(r);
    return out;
  }
};

inline LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Recorder& r = Recorder::Get();
  r.log.push_back({window, message, wParam, lParam});
  auto it = r.handlers.find(message);
  if (it != r.handlers.end()) return it->second(window, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

// The fixture: a registered "Recorder" class (CS_DBLCLKS, white background) and an empty log.
class WindowsTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Recorder::Get() = Recorder();
    RegisterRecorderClass();
  }
  void RegisterRecorderClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &RecordingProc;
    wc.cbWndExtra = 16;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "Recorder";
    ASSERT_NE(RegisterClassExA(&wc), 0);
  }
  void TearDown() override {
    WindowTest::TearDown();
    Recorder::Get() = Recorder();
  }
  Recorder& Log() { return Recorder::Get(); }

  HWND Frame(const char* title = "Frame", DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
             RECT r = {100, 100, 500, 400}) {
    return CreateWindowExA(0, "Recorder", title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                           nullptr, nullptr, nullptr);
  }
  HWND Child(HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0) {
    return CreateWindowExA(exStyle, "Recorder", "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
};
