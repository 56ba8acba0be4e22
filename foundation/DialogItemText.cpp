// Text and numbers in the items of any window, and the empty context menu that lists fill with their own commands.
#include "foundation/DialogItemText.h"

#include <cmath>
#include <cstring>

#include "foundation/TextUtils.h"
#include "resources/foundation.h"

namespace {

// Item texts are read with room for 255 characters.
constexpr int ITEM_TEXT_SIZE = 256;
constexpr int PAD_BLANKS = 84;

}  // namespace

// A text of blanks only becomes empty, since the scan stops at the terminator. Text past the 255
// characters read is lost when the item is rewritten.
void TrimDlgItemText(HWND window, int item) {
  char text[ITEM_TEXT_SIZE] = "";
  GetDlgItemTextA(window, item, text, ITEM_TEXT_SIZE);
  if (text[0] != ' ') return;
  const char* first = text;
  while (*first == ' ') ++first;
  SetDlgItemTextA(window, item, first);
}

// An empty item becomes 84 blanks. A second call then finds a leading blank and changes nothing,
// so padding does not accumulate.
void PadDlgItemText(HWND window, int item) {
  char text[ITEM_TEXT_SIZE] = "";
  GetDlgItemTextA(window, item, text, ITEM_TEXT_SIZE);
  if (text[0] == ' ') return;
  // Room for the blanks, 255 characters and the terminator, which the copy below includes.
  char padded[PAD_BLANKS + ITEM_TEXT_SIZE];
  std::memset(padded, ' ', PAD_BLANKS);
  std::memcpy(padded + PAD_BLANKS, text, std::strlen(text) + 1);
  SetDlgItemTextA(window, item, padded);
}

void SetDlgItemDoubleFormat(HWND window, int item, double value, const char* format) {
  char text[128];
  FormatDoubleForItem(text, format, value);
  char current[257] = "";
  GetDlgItemTextA(window, item, current, sizeof current);
  if (std::strcmp(current, text) != 0) SetDlgItemTextA(window, item, text);
}

// With keepOnZero, a typed 0 and unreadable text are treated alike: both keep the old value.
void ReadDlgItemNumber(HWND window, int item, double& value, bool keepOnZero) {
  char text[128] = "";
  GetDlgItemTextA(window, item, text, sizeof text);
  const double read = AtofC(text);
  if (keepOnZero && std::fabs(read) <= 1e-7) return;
  value = read;
}

// A FALSE result can still leave the menu loaded, when the pop-up is absent or the removal fails.
BOOL LoadContextMenu201(CMenu& menu) {
  if (!menu.LoadMenu(IDR_CONTEXT_MENU)) return FALSE;
  CMenu* popup = menu.GetSubMenu(0);
  return popup ? popup->RemoveMenu(0, MF_BYPOSITION) : FALSE;
}
