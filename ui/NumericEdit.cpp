// The edit field of the settings dialogs that takes only the keystrokes keeping its text a number.
#include "ui/NumericEdit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/TextUtils.h"

namespace {

// The default beep of a refused keystroke (MessageBeep's simple beep).
constexpr UINT SIMPLE_BEEP = 0xFFFFFFFFu;

// Always terminates the copy and cuts a source longer than the buffer. A null source becomes the
// empty string, which leaves that filter off.
void CopyBounded(char* destination, size_t size, const char* source) {
  std::snprintf(destination, size, "%s", source ? source : "");
}

}  // namespace

BEGIN_MESSAGE_MAP(CNumericEdit, CEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_PASTE, OnPaste)
END_MESSAGE_MAP()

CNumericEdit::CNumericEdit() {
  m_chars[0] = '\0';
  m_picture[0] = '\0';
}

CNumericEdit::~CNumericEdit() = default;

// The filter is stored before the window is subclassed, so it is already in force for the first
// message the edit receives through this class.
BOOL CNumericEdit::SubclassWithChars(CWnd* parent, int item, const char* chars) {
  CopyBounded(m_chars, sizeof m_chars, chars);
  return SubclassDlgItem(static_cast<UINT>(item), parent);
}

BOOL CNumericEdit::SubclassWithFormat(CWnd* parent, int item, const char* picture, double minimum, double maximum) {
  CopyBounded(m_picture, sizeof m_picture, picture);
  m_minimum = minimum;
  m_maximum = maximum;
  // "##.##" gives 2 integer and 2 decimal digits; "###" has no point and gives 3 and 0, after
  // which any typed point is refused.
  if (const char* point = std::strchr(m_picture, '.')) {
    m_integerDigits = static_cast<int>(point - m_picture);
    m_decimalDigits = static_cast<int>(std::strlen(point + 1));
  } else {
    m_integerDigits = static_cast<int>(std::strlen(m_picture));
    m_decimalDigits = 0;
  }
  return SubclassDlgItem(static_cast<UINT>(item), parent);
}

void CNumericEdit::SetFormatted(double value) {
  char format[32];
  // For "#.##" this builds "%1.2f". The width is only a minimum, so a longer integer part is
  // written in full; a shorter one is padded with leading spaces, which are skipped below.
  std::snprintf(format, sizeof format, "%%%d.%df", m_integerDigits, m_decimalDigits);
  char text[400];
  std::snprintf(text, sizeof text, format, value);
  char* start = text;
  while (*start == ' ') ++start;
  TrimNumberText(start);
  SetWindowText(start);
}

// "-12.5" gives 2. Without a point the whole text counts, so "1234" gives 4; the checks for a
// deleted point rely on this.
int CNumericEdit::IntegerPartLength(const char* text) {
  if (*text == '-') ++text;
  const char* point = std::strchr(text, '.');
  return point ? static_cast<int>(point - text) : static_cast<int>(std::strlen(text));
}

void CNumericEdit::Refuse(const char* savedText) {
  // Setting the text resets the selection, so the selection can only be put back afterwards.
  SetWindowText(savedText);
  SetSel(m_savedStart, m_savedEnd);
  SendMessage(EM_SCROLLCARET, 0, 0);
  MessageBeep(SIMPLE_BEEP);
}

// Keystrokes

// The edit control handles the key; the text and selection before it are kept so that a refused change can be
// undone. False when the control went away meanwhile.
bool CNumericEdit::PassKeyKeepingUndo(char (&saved)[256]) {
  GetWindowText(saved, sizeof saved);
  GetSel(m_savedStart, m_savedEnd);
  // Default runs the edit's own handling of the current message, so the callers judge a text that
  // has already changed.
  Default();
  return IsWindow(m_hWnd) != FALSE;
}

void CNumericEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  (void)repeat;
  (void)flags;
  char saved[256];
  if (!PassKeyKeepingUndo(saved)) return;

  bool accepted = true;
  // The character set takes precedence over the picture. Code 0 is excluded first because strchr
  // would find it as the terminator of the set.
  if (m_chars[0] != '\0') {
    accepted = ch == '\b' || (ch != 0 && ch < 256 && std::strchr(m_chars, static_cast<int>(ch)) != nullptr);
  } else if (m_picture[0] != '\0') {
    accepted = CheckPictureText(ch);
  }
  if (!accepted) Refuse(saved);
}

bool CNumericEdit::CheckPictureText(UINT ch) {
  char text[256];
  GetWindowText(text, sizeof text);
  // With "##.##", backspacing the point out of "12.34" leaves "1234", four integer digits where
  // two are allowed, so the key is refused.
  if ((ch == '.' || ch == '\b') && IntegerPartLength(text) > m_integerDigits) return false;

  // The bounds are widened by the tolerance of each bound's own magnitude.
  const double value = std::atof(text);
  // A maximum of 100 gets a slack of 101 * 1e-7, so 100.00001 passes and 100.0001 does not. Empty
  // text or a lone minus reads as 0 here.
  if (value < m_minimum - (std::fabs(m_minimum) + 1) * 1e-7) return false;
  if (value > m_maximum + (std::fabs(m_maximum) + 1) * 1e-7) return false;

  if (!(ch == '\b' || ch == '-' || ch == '.' || (ch >= '0' && ch <= '9'))) return false;

  int points = 0;
  for (const char* p = text; *p; ++p)
    if (*p == '.') ++points;
  if ((m_decimalDigits == 0 && points > 0) || points > 1) return false;

  const char* digits = text[0] == '-' ? text + 1 : text;
  // Text with a point is decided here, each side against its own digit count; the code below
  // handles only text without one.
  if (const char* point = std::strchr(digits, '.')) {
    if (point - digits > m_integerDigits) return false;
    return static_cast<int>(std::strlen(point + 1)) <= m_decimalDigits;
  }
  const int length = static_cast<int>(std::strlen(digits));
  if (length <= m_integerDigits) return true;
  if (m_decimalDigits == 0) return false;

  // One digit too many for the integer part: the point goes in before it, as if the user had typed it.
  const size_t whole = std::strlen(text);
  if (whole == 0 || whole + 2 > sizeof text) return false;
  // With "##.##" and bounds that admit 123, typing 3 after "12" makes "123"; the last character
  // becomes the point and the digit follows it, giving "12.3".
  text[whole - 1] = '.';
  text[whole] = static_cast<char>(ch);
  text[whole + 1] = '\0';
  SetWindowText(text);
  // The caret stood at 2 before the key in that example; the point and the digit take it to 4, the
  // end of "12.3".
  SetSel(m_savedStart + 2, m_savedEnd + 2);
  SendMessage(EM_SCROLLCARET, 0, 0);
  return true;
}

void CNumericEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  (void)repeat;
  (void)flags;
  char saved[256];
  if (!PassKeyKeepingUndo(saved)) return;
  // Delete changes the text on key-down and sends no character message, so OnChar never sees it.
  // Removing characters cannot break the character set, so only the picture needs the test.
  if ((key != VK_DELETE && key != VK_BACK) || m_picture[0] == '\0') return;
  char text[256];
  GetWindowText(text, sizeof text);
  // Deleting the point must not join the decimals to the integer part.
  if (IntegerPartLength(text) > m_integerDigits) Refuse(saved);
}

// Paste

bool CNumericEdit::IsAcceptableText(const char* text) const {
  if (m_chars[0] != '\0') {
    for (const char* p = text; *p; ++p)
      if (!std::strchr(m_chars, static_cast<unsigned char>(*p))) return false;
    return true;
  }
  if (m_picture[0] == '\0') return true;
  const char* digits = text[0] == '-' ? text + 1 : text;
  int before = 0, after = 0, points = 0;
  // Digits count as decimals once a point has been seen: for "##.##", "12.345" gives 2 before and
  // 3 after and is refused.
  for (const char* p = digits; *p; ++p) {
    if (*p == '.') {
      ++points;
    } else if (*p < '0' || *p > '9') {
      return false;
    } else if (points) {
      ++after;
    } else {
      ++before;
    }
  }
  if (points > 1 || (points && m_decimalDigits == 0)) return false;
  if (before > m_integerDigits || after > m_decimalDigits) return false;
  // The same tolerance as in CheckPictureText, so a value at the edge of a bound is treated alike
  // whether typed or pasted.
  const double value = std::atof(text);
  return value >= m_minimum - (std::fabs(m_minimum) + 1) * 1e-7 &&
         value <= m_maximum + (std::fabs(m_maximum) + 1) * 1e-7;
}

LRESULT CNumericEdit::OnPaste(WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  (void)lParam;
  char saved[256];
  GetWindowText(saved, sizeof saved);
  GetSel(m_savedStart, m_savedEnd);
  // The paste is carried out first, because the clipboard text may land in the middle of existing
  // text and only the combined result can be judged.
  const LRESULT result = Default();
  if (!IsWindow(m_hWnd)) return result;
  char text[256];
  GetWindowText(text, sizeof text);
  if (!IsAcceptableText(text)) Refuse(saved);
  return result;
}

double GetEditDouble(HWND edit) {
  // Starting empty makes a window that yields no text read as 0. atof stops at the first character
  // that does not fit, so "12abc" reads as 12.
  char text[128] = "";
  GetWindowTextA(edit, text, sizeof text);
  return std::atof(text);
}
