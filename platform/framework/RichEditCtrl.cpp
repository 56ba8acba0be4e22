// CRichEditCtrl: its run-time class and the selected text.
#include "platform/framework/RichEditCtrl.h"

#include <algorithm>
#include <vector>

// Reads the selection through a temporary buffer sized from its character range.
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

CString CRichEditCtrl::GetSelText() const {
  CHARRANGE range{};
  GetSel(range);
  // The extra byte holds the terminating null, so an empty selection gives an empty string.
  std::vector<char> buffer(static_cast<size_t>(std::max<LONG>(range.cpMax - range.cpMin, 0)) + 1);
  ::SendMessageA(m_hWnd, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
  return CString(buffer.data());
}
