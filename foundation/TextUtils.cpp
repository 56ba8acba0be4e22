// String-table texts, message boxes with the application title, number texts and the small text helpers.
#include "foundation/TextUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/ShellServices.h"
#include "resources/shared.h"

// String-table texts

char* LoadStringAlloc(UINT id) {
  char* text = static_cast<char*>(std::calloc(RES_STRING_SIZE, 1));
  if (text) LoadStringA(GetProgramInstance(), id, text, RES_STRING_SIZE);
  return text;
}

namespace {

// Copies as much of `text` as fits with its terminator.
void CopyCut(char* destination, size_t size, const char* text) {
  if (size == 0) return;
  const size_t length = std::min(std::strlen(text), size - 1);
  std::memcpy(destination, text, length);
  destination[length] = '\0';
}

}  // namespace

void LoadStringTo(UINT id, char* buffer) { CopyResString(buffer, SHORT_STRING_SIZE, id); }

void LoadApplicationTitle(char* buffer, size_t size) { CopyResString(buffer, size, IDS_APP_TITLE); }

char* CopyResString(char* destination, size_t size, UINT id) {
  char text[RES_STRING_SIZE];
  LoadStringA(GetProgramInstance(), id, text, RES_STRING_SIZE);
  CopyCut(destination, size, text);
  return destination;
}

char* AppendResString(char* destination, size_t size, UINT id) {
  char text[RES_STRING_SIZE];
  LoadStringA(GetProgramInstance(), id, text, RES_STRING_SIZE);
  const size_t used = strnlen(destination, size);
  if (used < size) CopyCut(destination + used, size - used, text);
  return destination;
}

int FormatResStringV(char* destination, size_t size, UINT id, va_list args) {
  char format[RES_STRING_SIZE];
  LoadStringA(GetProgramInstance(), id, format, RES_STRING_SIZE);
  return VsnprintfC(destination, size, format, args);
}

int FormatResString(char* destination, size_t size, UINT id, ...) {
  va_list args;
  va_start(args, id);
  const int written = FormatResStringV(destination, size, id, args);
  va_end(args);
  return written;
}

// Message boxes

int ShowMessageTextFor(HWND owner, LPCSTR text, UINT type) {
  char caption[RES_STRING_SIZE];
  LoadApplicationTitle(caption, sizeof caption);
  return MessageBoxA(owner, text ? text : "", caption, type);
}

int ShowMessageByIdFor(HWND owner, UINT id, UINT type) {
  char text[RES_STRING_SIZE];
  LoadStringA(GetProgramInstance(), id, text, RES_STRING_SIZE);
  return ShowMessageTextFor(owner, text, type);
}

int ShowMessageById(UINT id, UINT type) { return ShowMessageByIdFor(ShellServices().MainFrameWindow(), id, type); }

int ShowMessageText(LPCSTR text, UINT type) {
  return ShowMessageTextFor(ShellServices().MainFrameWindow(), text, type);
}

// Number texts

void TrimNumberText(char* text) {
  if (text[0] == ' ') {
    size_t blanks = 0;
    while (text[blanks] == ' ') ++blanks;
    std::memmove(text, text + blanks, std::strlen(text + blanks) + 1);
  }
  if (!std::strchr(text, '.')) return;
  // The zeros of an exponent are digits of its power, not trailing decimals: "2.5e+10" is no "2.5e+1".
  if (std::strpbrk(text, "eE")) return;
  for (size_t i = std::strlen(text); i-- > 1;) {
    if (text[i] == '0') {
      text[i] = '\0';
    } else {
      if (text[i] == '.') text[i] = '\0';
      break;
    }
  }
}

// Every caller gives a buffer of at least this many bytes; a number is written within it. A "%f" of a double can
// take over 300 characters (1e300 has 301 digits), so the text is formed here and only what fits goes out.
constexpr size_t kNumberTextRoom = 64;

void FormatDoubleTrimmed(char* destination, const char* format, double value) {
  char text[kNumberTextRoom];
  const int length = SnprintfC(text, sizeof text, format, value);
  if (length < 0 || static_cast<size_t>(length) >= sizeof text) {
    // The fewest significant digits that fit: a cut "%f" text would show another number.
    for (int digits = 15; digits >= 1; --digits)
      if (static_cast<size_t>(SnprintfC(text, sizeof text, "%.*g", digits, value)) < sizeof text) break;
  }
  TrimNumberText(text);
  std::memcpy(destination, text, std::strlen(text) + 1);
}

void FormatDoubleForItem(char* destination, const char* format, double value) {
  if (value > 1e50 || !(value >= -1e50)) {
    std::strcpy(destination, "inf");
    return;
  }
  SnprintfC(destination, 128, format, value);
  TrimNumberText(destination);
}

double RoundToDecimals(int32_t decimals, double x) {
  const double f = std::pow(10.0, decimals);
  double c = f * x;
  c = c > 0 ? c + 0.5 : c - 0.5;
  // The scaled value is meant to fit 32 bits; beyond that the same truncation is done without the integer, so a
  // large value or NaN comes back unrounded instead of undefined.
  if (c > -2147483649.0 && c < 2147483648.0) return static_cast<int32_t>(c) / f;
  return std::trunc(c) / f;
}

char UpperCaseTurkish(signed char ch) {
  // The system's casing maps 'i' to the plain 'I'; the program wants the Turkish dotted capital for it.
  if (ch == 'i') return static_cast<char>(0xDD);
  if (static_cast<unsigned char>(ch) == 0xFD) return 'I';
  char text[2] = {static_cast<char>(ch), '\0'};
  CharUpperA(text);
  return text[0];
}

double AskNumber(bool rejectZero, HWND parent, double current, int promptId, bool* cancelled) {
  if (cancelled) *cancelled = false;
  char text[255];
  FormatDoubleTrimmed(text, "%f", current);
  const int prompt = promptId == -1 ? IDS_ENTER_NEW_VALUE : promptId;
  if (!ShellServices().RunInputDialog(parent, prompt, text, static_cast<int>(sizeof text))) {
    if (cancelled) *cancelled = true;
    return current;
  }
  const double value = AtofC(text);
  if (rejectZero && std::fabs(value) <= 1e-7) return current;
  return value;
}

int IsKeyDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) ? 1 : 0; }

void SwapPair8(void* first, void* second) {
  unsigned char kept[8];
  std::memcpy(kept, first, 8);
  std::memcpy(first, second, 8);
  std::memcpy(second, kept, 8);
}

Point3D& SwapPoint3D(Point3D& first, Point3D& second) {
  std::swap(first, second);
  return first;
}
