// Scripted answers to modal dialogs, and the failure of a test that runs a dialog no one scripted.
#include "platform/testing/ModalScript.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace orv::testing {
namespace {

// Answers modal dialogs from a first-in, first-out queue of scripts that all the functions here
// share. InstallModalScript registers Respond with the platform; for a dialog, Respond takes the
// front script, runs it, pumps what it queued and then checks that the dialog has ended. The
// listener empties the queue as each test starts, so leftover scripts don't answer a later test's
// dialogs.
std::deque<std::function<void(HWND)>>& Scripts() {
  static std::deque<std::function<void(HWND)>> scripts;
  return scripts;
}

std::string Caption(HWND dialog) {
  char text[256];
  GetWindowTextA(dialog, text, sizeof text);
  return text;
}

// Handles what the script left queued, as the dialog's loop would, without waiting for more.
void PumpDialog(HWND dialog) {
  MSG msg{};
  // The count bounds a dialog that keeps producing messages; the window is checked again before
  // each one because handling the last may have ended or destroyed it.
  for (int i = 0; i < 100000 && IsWindow(dialog) && !orv::platform::IsDialogEnded(dialog); ++i) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    orv::platform::HandleModalMessage(dialog, &msg);
  }
}

void Respond(HWND dialog) {
  if (Scripts().empty()) {
    ADD_FAILURE() << "unscripted modal dialog \"" << Caption(dialog) << "\"";
    EndDialog(dialog, IDCANCEL);
    return;
  }
  // Taken off the queue before it runs, so a nested dialog opened by the script gets the next
  // script, not this one again.
  auto script = std::move(Scripts().front());
  Scripts().pop_front();
  const std::string caption = Caption(dialog);
  script(dialog);
  PumpDialog(dialog);
  if (IsWindow(dialog) && !orv::platform::IsDialogEnded(dialog)) {
    ADD_FAILURE() << "the script left modal dialog \"" << caption << "\" open";
    EndDialog(dialog, IDCANCEL);
  }
}

class ModalScriptListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { Scripts().clear(); }
};

}  // namespace

void PumpModalDialog(HWND dialog) { PumpDialog(dialog); }

void ScriptModalDialog(std::function<void(HWND dialog)> script) { Scripts().push_back(std::move(script)); }

HWND SheetPageHolding(HWND sheet, int item) {
  struct Search {
    int item;
    HWND page;
  } search{item, nullptr};
  EnumChildWindows(
      sheet,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        // GetDlgItem looks only at direct children, so the match is the item's immediate parent;
        // returning FALSE then stops the enumeration.
        if (!GetDlgItem(child, s->item)) return TRUE;
        s->page = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.page;
}

size_t PendingModalScripts() { return Scripts().size(); }

void InstallModalScript() {
  orv::platform::SetModalDialogResponder(&Respond);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ModalScriptListener);
}

}  // namespace orv::testing
