// What the drafting dialog tests do to a dialog's items, as the user does it: read a text, press a button, type
// into a field, see whether a box is ticked.
#pragma once

#include <string>

#include "platform/testing/Input.h"
#include "platform/win32.h"

namespace orv::testing {

inline std::string ItemText(HWND dialog, int item) {
  char text[256] = {};
  GetDlgItemTextA(dialog, item, text, sizeof text);
  return text;
}

inline void Press(HWND dialog, int button) {
  Click(GetDlgItem(dialog, button), POINT{4, 4});
  PumpUntilIdle();
}

// Selects the field's text and types over it; an empty text deletes it.
inline void TypeInto(HWND dialog, int item, const std::string& text) {
  HWND edit = GetDlgItem(dialog, item);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  if (text.empty())
    PressKey(VK_DELETE);
  else
    TypeText(text);
  PumpUntilIdle();
}

inline bool Checked(HWND dialog, int item) { return IsDlgButtonChecked(dialog, item) == BST_CHECKED; }

}  // namespace orv::testing
