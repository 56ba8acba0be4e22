// The command "FIND": looks objects up by their name in a small dialog and zooms to them.
#include "commands/FindCommand.h"

#include "commands/FindDlg.h"
#include "shell/DrawingWnd.h"

namespace {

// The cursor the window shows while the dialog is up.
constexpr int32_t FIND_CURSOR = 24480;

}  // namespace

CFindCommand::CFindCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) { m_cursorId = FIND_CURSOR; }

void CFindCommand::Start() {
  m_finished = 1;
  if (!m_window) return;
  CFindDlg dialog(m_window, m_window);
  DoModalRefocus(dialog);
}
