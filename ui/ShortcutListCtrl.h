// The command list of the keyboard page, which captures a key combination typed on it as the selected command's new
// shortcut.
#pragma once

#include "ui/IconListCtrl.h"

class CKeyboardPage;

class CShortcutListCtrl : public CIconListCtrl {
 public:
  // Takes every key message before it is dispatched: arrow keys never move the selection, rows are chosen with
  // the mouse.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void SetOwnerPage(CKeyboardPage* page) { m_ownerPage = page; }
  void ResetCapture();
  // FALSE while no complete combination has been captured.
  BOOL GetCapturedKey(WORD* key, BOOL* ctrl, BOOL* alt, BOOL* shift) const;

 private:
  WORD m_capturedKey = 0;
  BYTE m_ctrlDown = 0;
  BYTE m_altDown = 0;
  BYTE m_shiftDown = 0;
  BOOL m_complete = FALSE;
  CKeyboardPage* m_ownerPage = nullptr;
};
