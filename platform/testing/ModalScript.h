// Scripted answers to modal dialogs: a test queues what to do with each dialog the code under test runs modally.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/win32.h"

namespace orv::testing {

// Each modal dialog takes the oldest script once it is initialised and shown; the script works the dialog through
// messages and input (SetDlgItemText, Click, TypeText, PressKey ...) and ends it by pressing a button or calling
// EndDialog. A dialog with no script waiting fails the running test with its caption and ends with IDCANCEL; so does
// a dialog its script leaves open.
void ScriptModalDialog(std::function<void(HWND dialog)> script);
size_t PendingModalScripts();
// Handles what input queued for a running modal dialog as its loop does (its keyboard interface included: Enter,
// Escape, Tab, mnemonics), without waiting for more; stops when the dialog has ended.
void PumpModalDialog(HWND dialog);

// The page of a property sheet that holds the dialog item, or null: a script finds a field wherever the sheet's
// pages put it.
HWND SheetPageHolding(HWND sheet, int item);

// Installs the responder and forgets the queue before every test; InstallHarness calls it.
void InstallModalScript();

}  // namespace orv::testing
