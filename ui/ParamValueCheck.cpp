// The rule the design parameter dialogs hold their numbers to before OK stores them.
#include "ui/ParamValueCheck.h"

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/ShellServices.h"
#include "foundation/TextUtils.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "ui/DialogItems.h"

// Checks numbers typed or stored in dialogs and tells the user which one is refused.
// CheckParamValues judges values the caller has already read by a sign rule, while
// CheckNumberRanges reads the fields' text itself through ReadWholeNumber and compares it with
// bounds. Both stop at the first refused field, show a message with its label, put the focus there
// and return false. AskNumberInRange applies the same reading and range message to a single value
// from an input box.
bool ParamValueAcceptable(double value, ParamValueRule rule) {
  // A NaN keeps no rule; a field's text never reads as one, but a stored value may.
  if (std::isnan(value)) return false;
  return rule == ParamValueRule::Positive ? value > 0.0 : value >= 0.0;
}

namespace {

// A radio button or check box that a field belongs to ("&Tanımlı" before the offset it lets the user type) names the
// field as a static label would; a push button names nothing.
bool ParamValueCheckNamingButton(HWND button) {
  // The button type is a number in the low bits, not a set of flags, so it is masked out and
  // compared whole.
  const LONG style = ::GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK;
  return style == BS_RADIOBUTTON || style == BS_AUTORADIOBUTTON || style == BS_CHECKBOX || style == BS_AUTOCHECKBOX;
}

}  // namespace

std::string ParamFieldLabel(HWND dialog, int item) {
  const HWND edit = ::GetDlgItem(dialog, item);
  // The label is the control just before the field in the dialog's order, so moving a control in
  // the template can change or lose the name. Any other kind of neighbour gives an empty label.
  const HWND label = edit ? ::GetWindow(edit, GW_HWNDPREV) : nullptr;
  if (!label) return "";
  char className[16] = {};
  ::GetClassNameA(label, className, sizeof className);
  const bool button = std::strcmp(className, "Button") == 0 && ParamValueCheckNamingButton(label);
  if (std::strcmp(className, "Static") != 0 && !button) return "";
  char text[256] = {};
  ::GetWindowTextA(label, text, sizeof text);
  // "&Width && height: " comes out as "Width & height".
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
    // The focus is set after the message box has closed, since closing it activates the dialog
    // again and would disturb a focus set earlier.
    FocusRefusedItem(dialog, fields[i].item);
    return false;
  }
  return true;
}

// Numbers within a range

NumberRangeField SettingsRangeField(int item, const CSettingsRange& range, bool keepsNothing, double shownScale) {
  // The bounds are turned into the units the field shows, so typed text is compared without
  // conversion: 0.5 to 2 at a scale of 100 becomes 50 to 200. The scale must be positive, or the
  // bounds would change places.
  return {item, range.least * shownScale, range.most * shownScale, keepsNothing, range.label};
}

// "Whole" refers to the text, not to an integer: "2.5" and " 1e3 " are read, "12 mm" and "1,5" are
// not. On failure `value` is left as it was, which CheckNumberRanges relies on for blank fields.
bool ReadWholeNumber(const char* text, double& value) {
  if (!text) return false;
  while (*text == ' ' || *text == '\t') ++text;
  const char* end = text;
  // The number's own characters: sign, digits, one point, an exponent.
  if (*end == '+' || *end == '-') ++end;
  bool digits = false, point = false;
  // A second point ends the loop, and the check of the rest then refuses it, as in "1.2.3".
  for (; (*end >= '0' && *end <= '9') || (*end == '.' && !point); ++end) {
    if (*end == '.')
      point = true;
    else
      digits = true;
  }
  if (!digits) return false;
  if (*end == 'e' || *end == 'E') {
    const char* exponent = end + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    if (*exponent < '0' || *exponent > '9') return false;
    while (*exponent >= '0' && *exponent <= '9') ++exponent;
    end = exponent;
  }
  for (const char* rest = end; *rest; ++rest)
    if (*rest != ' ' && *rest != '\t') return false;
  const double read = AtofC(std::string(text, end).c_str());
  // "1e999" passes the scan for form, so a result too large for a double is turned away here.
  if (!std::isfinite(read)) return false;
  value = read;
  return true;
}

namespace {

std::string ParamValueCheckNumber(double value) {
  char text[32];
  // Six significant digits are shown, so a bound of 1234567 reads 1.23457e+06 in the message while
  // the check uses the exact value.
  SnprintfC(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

void ShowNumberRangeRefused(HWND owner, const std::string& label, double least, double most) {
  char message[512];
  FormatResString(message, sizeof message, IDS_NUMBER_OUT_OF_RANGE, label.c_str(), ParamValueCheckNumber(least).c_str(),
                  ParamValueCheckNumber(most).c_str());
  ShowMessageTextFor(owner, message, MB_OK | MB_ICONWARNING);
}

bool CheckNumberRanges(CWnd* dialog, const NumberRangeField* fields, size_t count) {
  const HWND window = dialog->GetSafeHwnd();
  for (size_t i = 0; i < count; ++i) {
    const NumberRangeField& field = fields[i];
    char text[128] = {};
    ::GetDlgItemTextA(window, field.item, text, sizeof text);
    double value = 0;
    bool number = ReadWholeNumber(text, value);
    bool blank = true;
    for (const char* p = text; *p; ++p) blank = blank && (*p == ' ' || *p == '\t');
    // For such a field blank or 0 means that nothing is set, so it passes even when 0 lies outside
    // the range.
    if (field.keepsNothing && (blank || (number && std::fabs(value) <= 1e-7))) continue;
    // `value` is still 0 here, and it must still meet the bounds: with a range of 1 to 10 a blank
    // field is refused.
    if (blank && field.blankIsZero) number = true;
    // What counts is the value, not the spelling: "1e1" passes as 10, "2.5" is refused.
    if (field.whole && number && value != std::trunc(value)) number = false;
    if (number && value >= field.least && value <= field.most) continue;
    ShowNumberRangeRefused(window, field.label ? std::string(field.label) : ParamFieldLabel(window, field.item),
                           field.least, field.most);
    FocusRefusedItem(dialog, field.item);
    return false;
  }
  return true;
}

// True means that `answer` holds a new value within the range. Cancelling, a blank, 0, a refused
// number and an unchanged one all return false and leave `answer` alone.
bool AskNumberInRange(HWND parent, const std::string& label, double current, double least, double most,
                      double& answer) {
  char text[255];
  FormatDoubleTrimmed(text, "%f", current);
  if (!ShellServices().RunInputDialog(parent, IDS_ENTER_NEW_VALUE, text, static_cast<int>(sizeof text))) return false;
  bool blank = true;
  for (const char* p = text; *p; ++p) blank = blank && (*p == ' ' || *p == '\t');
  if (blank) return false;
  double value = 0;
  const bool number = ReadWholeNumber(text, value);
  // Nothing typed, or 0, keeps the value as it is.
  if (number && std::fabs(value) <= 1e-7) return false;
  if (!number || value < least || value > most) {
    ShowNumberRangeRefused(parent, label, least, most);
    return false;
  }
  if (value == current) return false;
  answer = value;
  return true;
}
