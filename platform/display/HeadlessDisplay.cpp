// The display backend with no screen: scripted message-box answers and recorded sounds and help calls.
#include "platform/display/HeadlessDisplay.h"

#include <cstdio>

#include "platform/system/CodePage.h"
#include "platform/windowing/MessageBox.h"

namespace orv::platform {

// Stands in for a screen by recording each request and answering at once, so nothing here waits
// for a person. Scripted answers queue up and ShowMessageBox takes one per box, so they must be
// scripted before the code that opens the boxes runs. Problems go through Report to a replaceable
// callback, standard error at first, and the call still returns an answer. Records build up until
// Clear.
HeadlessDisplay::HeadlessDisplay() {
  reporter_ = [](const std::string& description) { std::fprintf(stderr, "%s\n", description.c_str()); };
}

int HeadlessDisplay::ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  MessageBoxRecord record;
  record.owner = owner;
  record.text = text;
  record.caption = caption;
  record.type = type;
  // Set before the script is consulted, so the unscripted and the rejected-answer paths both
  // return it.
  record.answer = SafeMessageBoxAnswer(type);
  const std::string what = "message box \"" + PrintableText(caption) + "\": \"" + PrintableText(text) + "\"";
  if (answers_.empty()) {
    Report("Unscripted " + what + " (answered " + std::to_string(record.answer) + ")");
  } else {
    const Answer scripted = answers_.front();
    // Taken off before any check: a mismatched or invalid answer is used up too, and the next box
    // gets the next one.
    answers_.pop_front();
    const int answer = scripted.answer;
    if (!scripted.expectedText.empty() && text.find(scripted.expectedText) == std::string::npos)
      Report("Expected a message box with \"" + PrintableText(scripted.expectedText) + "\", got " + what);
    int count = 0;
    const int* buttons = MessageBoxButtons(type, &count);
    bool valid = false;
    for (int i = 0; i < count; ++i) valid = valid || buttons[i] == answer;
    if (valid) {
      record.answer = answer;
      record.scripted = true;
    } else {
      Report("Scripted answer " + std::to_string(answer) + " is not a button of " + what + " (answered " +
             std::to_string(record.answer) + ")");
    }
  }
  // Stored after any report, so a reporter reading MessageBoxes() does not find this box there
  // yet.
  boxes_.push_back(record);
  return record.answer;
}

void HeadlessDisplay::Beep(UINT type) { beeps_.push_back(type); }

bool HeadlessDisplay::PlaySystemSound(const std::string& name, DWORD flags) {
  sounds_.push_back({name, flags});
  return true;
}

bool HeadlessDisplay::ShowHelp(HWND owner, const std::string& helpFile, UINT command, ULONG_PTR data) {
  help_.push_back({owner, helpFile, command, data});
  // The call is recorded, yet the caller is told that no help was shown.
  return false;
}

void HeadlessDisplay::ScriptMessageBoxAnswer(int answer, const std::string& expectedText) {
  answers_.push_back({answer, expectedText});
}

void HeadlessDisplay::SetFailureReporter(FailureReporter reporter) { reporter_ = std::move(reporter); }

void HeadlessDisplay::Clear() {
  answers_.clear();
  boxes_.clear();
  beeps_.clear();
  sounds_.clear();
  help_.clear();
}

void HeadlessDisplay::Report(const std::string& description) {
  // An empty reporter silences reports.
  if (reporter_) reporter_(description);
}

HeadlessDisplay* HeadlessDisplayInUse() { return dynamic_cast<HeadlessDisplay*>(&Display()); }

std::string PrintableText(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c >= 0x20 && c != 0x7F && Cp1254ToUnicode(c) >= 0xA0) {
      // Plain ASCII maps below 0xA0 and falls to the next branch; byte 0xFE passes, as U+015F.
      AppendUtf8(&out, Cp1254ToUnicode(c));
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      // High nibble first: 0x1B gives \x1B.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace orv::platform
