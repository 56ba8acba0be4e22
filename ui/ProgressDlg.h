// The shared modeless progress dialog of long operations: a bar that moves in steps of more than 2 %, a title line
// and two detail lines; and the scoped holder through which nested operations share it.
#pragma once

#include <cstdint>

#include "platform/framework.h"
#include "ui/BaseDialog.h"

class CProgressDlg : public CBaseDialog {
 public:
  // `lines` text lines: the dialog is lines·24 + 68 pixels high, so two lines hide the second detail line.
  explicit CProgressDlg(int32_t lines);

  BOOL OnInitDialog() override;

  // Line 0 sets the title and empties both detail lines, line 1 sets the first detail line and empties the second,
  // line 2 sets the second detail line; any other line changes nothing. The changed lines paint at once.
  void SetText(const char* text, int line);
  void SetTextRes(UINT stringId, int line);
  // Restarts the count at 0 of n; the bar's range changes only when n is new, and the bar stays where it is.
  void SetRange(int32_t n);
  // Moves the count on and returns it; the bar follows only when the percentage has moved by more than 2.
  int32_t Step(int32_t increment);
  void SetPos(int32_t position);

  int32_t GetLineCount() const { return m_lines; }
  const char* GetLineText(int line) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  void MoveBar();
  void ShowLine(int line);

  CProgressCtrl m_bar;
  CStatic m_title;
  CStatic m_firstLine;
  CStatic m_secondLine;
  int32_t m_lines;
  double m_range = 0;
  double m_lastPercent = 0;
  double m_position = 0;
  char m_texts[3][256] = {};
};

// The one progress dialog that nested operations share: the first user creates it, the last one destroys it. The
// main frame keeps it and installs itself as the host (SetProgressDialogHost); until one is installed, a host of
// this class does the keeping.
class CProgressDialogHost {
 public:
  virtual ~CProgressDialogHost();

  // The window the dialog is created under: the main frame unless a dialog has put itself in its place.
  virtual CWnd* DialogParent();
  // Creates the dialog modeless with `lines` text lines when no user holds it; counts the user; returns it. A
  // nested user gets the dialog with the first user's number of lines.
  virtual CProgressDlg* AcquireProgressDialog(int32_t lines);
  // Counts one user less; the last one ends the dialog with IDCANCEL and deletes it.
  virtual void ReleaseProgressDialog();

  int32_t ProgressUsers() const { return m_progressUsers; }
  CProgressDlg* ProgressDialog() const { return m_progressDialog; }

 protected:
  int32_t m_progressUsers = 0;
  CProgressDlg* m_progressDialog = nullptr;
};

// The installed host, or the default one.
CProgressDialogHost& ProgressDialogHost();
// Installs the main frame's host (not owned); null puts the default back.
void SetProgressDialogHost(CProgressDialogHost* host);

// A long operation's use of the shared dialog for as long as the holder lives.
class CProgressHolder {
 public:
  explicit CProgressHolder(int32_t lines);
  ~CProgressHolder();
  CProgressHolder(const CProgressHolder&) = delete;
  CProgressHolder& operator=(const CProgressHolder&) = delete;

  CProgressDlg* operator->() const { return m_dialog; }
  CProgressDlg* Dialog() const { return m_dialog; }

 private:
  CProgressDlg* m_dialog;
};
