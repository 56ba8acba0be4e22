// The keyboard page's command list and its key capture.
#include "ui/ShortcutListCtrl.h"

#include "ui/KeyboardPage.h"
#include "ui/ShortcutTable.h"

// Turns the key messages aimed at the list itself into one key combination, shows it in column 1
// of the selected row and notifies the owner page after each message. Modifier keys only set their
// flags; pressing another key completes the combination, and only then does GetCapturedKey hand it
// out. Other messages go to the base class.
BOOL CShortcutListCtrl::PreTranslateMessage(MSG* pMsg) {
  const UINT message = pMsg->message;
  if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN && message != WM_KEYUP && message != WM_SYSKEYUP)
    return CIconListCtrl::PreTranslateMessage(pMsg);
  if (pMsg->hwnd != m_hWnd) return CIconListCtrl::PreTranslateMessage(pMsg);

  const BOOL down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  // Bit 30 tells that the key was already down before this message, which marks an auto-repeated
  // press.
  const BOOL repeat = (pMsg->lParam & (1L << 30)) != 0;
  // A fresh press after a complete combination starts the next one; holding the keys down does not.
  if (down && !repeat && m_complete) ResetCapture();

  const WORD key = static_cast<WORD>(pMsg->wParam);
  if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) {
    // After completion the flags are frozen: releasing Ctrl after Ctrl+A must not turn the result
    // into a plain A.
    if (!m_complete) {
      BYTE& flag = key == VK_SHIFT ? m_shiftDown : key == VK_CONTROL ? m_ctrlDown : m_altDown;
      flag = down ? 1 : 0;
    }
  } else if (!m_complete) {
    m_capturedKey = key;
    if (down) m_complete = TRUE;
  }

  const int row = GetSelectedItem();
  if (row >= 0) {
    char text[300];
    CShortcutTable::FormatShortcut(m_ctrlDown, m_altDown, m_shiftDown, m_capturedKey, text);
    SetItemText(row, 1, text);
  }
  if (m_ownerPage) m_ownerPage->ApplyCapturedKey();
  return TRUE;
}

void CShortcutListCtrl::ResetCapture() {
  m_capturedKey = 0;
  m_ctrlDown = m_altDown = m_shiftDown = 0;
  m_complete = FALSE;
  if (m_hWnd) SetWindowText("");
}

BOOL CShortcutListCtrl::GetCapturedKey(WORD* key, BOOL* ctrl, BOOL* alt, BOOL* shift) const {
  // On FALSE the four outputs are left as they were.
  if (!m_complete) return FALSE;
  *key = m_capturedKey;
  *ctrl = m_ctrlDown;
  *alt = m_altDown;
  *shift = m_shiftDown;
  return TRUE;
}
