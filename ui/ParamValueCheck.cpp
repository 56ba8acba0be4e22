// The rule the design parameter dialogs hold their numbers to before OK stores them.
#include "ui/ParamValueCheck.h"

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/TextUtils.h"
#include "resources/ui.h"

bool ParamValueAcceptable(double value, ParamValueRule rule) {
  // A NaN keeps no rule; a field's text never reads as one, but a stored value may.
  if (std::isnan(value)) return false;
  return rule == ParamValueRule::Positive ? value > 0.0 : value >= 0.0;
}

std::string ParamFieldLabel(HWND dialog, int item) {
  const HWND edit = ::GetDlgItem(dialog, item);
  const HWND label = edit ? ::GetWindow(edit, GW_HWNDPREV) : nullptr;
  if (!label) return "";
  char className[16] = {};
  ::GetClassNameA(label, className, sizeof className);
  if (std::strcmp(className, "Static") != 0) return "";
  char text[256] = {};
  ::GetWindowTextA(label, text, sizeof text);
  std::string shown;
  for (const char* p = text; *p; ++p) {
    // "&&" stands for one ampersand; a single one only marks the mnemonic.
    if (*p == '&') {
      if (p[1] != '&') continue;
      ++p;
    }
    shown += *p;
  }
  while (!shown.empty() && (shown.back() == ' ' || shown.back() == ':')) shown.pop_back();
  return shown;
}

bool CheckParamValues(CWnd* dialog, const ParamValueField* fields, size_t count) {
  const HWND window = dialog->GetSafeHwnd();
  for (size_t i = 0; i < count; ++i) {
    if (ParamValueAcceptable(fields[i].value, fields[i].rule)) continue;
    char message[512];
    FormatResString(message, sizeof message, IDS_PARAM_VALUE_REFUSED, ParamFieldLabel(window, fields[i].item).c_str());
    ShowMessageTextFor(window, message, MB_OK | MB_ICONWARNING);
    if (const HWND edit = ::GetDlgItem(window, fields[i].item)) {
      ::SetFocus(edit);
      ::SendMessageA(edit, EM_SETSEL, 0, -1);
    }
    return false;
  }
  return true;
}
