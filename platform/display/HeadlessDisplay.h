// The display backend with no screen: message boxes answered from a script, sounds and help calls recorded.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/windowing/DisplayBackend.h"

namespace orv::platform {

struct MessageBoxRecord {
  HWND owner = nullptr;
  std::string text;       // code page 1254, as the program gave it
  std::string caption;    // "Error" when the program gave none
  UINT type = 0;          // the MB_* flags
  int answer = 0;         // the ID* value returned
  bool scripted = false;  // false when no scripted answer was waiting and the safe answer was returned
};

struct SoundRecord {
  std::string name;  // the resolved alias or file; empty for "stop"
  DWORD flags = 0;
};

struct HelpRecord {
  HWND owner = nullptr;
  std::string file;
  UINT command = 0;
  ULONG_PTR data = 0;
};

class HeadlessDisplay : public DisplayBackend {
 public:
  // Receives a one-line description of something that needs a person (an unscripted message box, an answer that
  // is not one of the box's buttons). The default writes it to standard error; the test harness fails the test.
  using FailureReporter = std::function<void(const std::string& description)>;

  HeadlessDisplay();

  // DisplayBackend
  int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  void Beep(UINT type) override;
  bool PlaySystemSound(const std::string& name, DWORD flags) override;
  bool ShowHelp(HWND owner, const std::string& helpFile, UINT command, ULONG_PTR data) override;

  // The responder: each message box takes the oldest scripted answer. With none waiting, the box is reported and
  // answered with SafeMessageBoxAnswer. A scripted answer that is not a button of the box is reported too and the
  // safe answer is returned instead. With `expectedText`, the box that takes the answer must have that text in it
  // (a part of its text is enough), or the mismatch is reported too (the answer is given all the same).
  void ScriptMessageBoxAnswer(int answer, const std::string& expectedText = std::string());
  size_t PendingMessageBoxAnswers() const { return answers_.size(); }
  const std::vector<MessageBoxRecord>& MessageBoxes() const { return boxes_; }
  const std::vector<UINT>& Beeps() const { return beeps_; }
  const std::vector<SoundRecord>& Sounds() const { return sounds_; }
  const std::vector<HelpRecord>& HelpCalls() const { return help_; }

  void SetFailureReporter(FailureReporter reporter);
  // Forgets the script and every record (the failure reporter stays).
  void Clear();

 private:
  void Report(const std::string& description);

  struct Answer {
    int answer;
    std::string expectedText;
  };
  std::deque<Answer> answers_;
  std::vector<MessageBoxRecord> boxes_;
  std::vector<UINT> beeps_;
  std::vector<SoundRecord> sounds_;
  std::vector<HelpRecord> help_;
  FailureReporter reporter_;
};

// The installed backend as the headless one, or null when another backend runs.
HeadlessDisplay* HeadlessDisplayInUse();

// A text made readable for a report: UTF-8, with control bytes and the code page's unassigned bytes as \xHH.
std::string PrintableText(const std::string& text);

}  // namespace orv::platform
