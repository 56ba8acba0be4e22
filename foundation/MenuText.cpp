// Upper-casing a text in place and appending string-table texts to menus.
#include "foundation/MenuText.h"

#include <cctype>

#include "foundation/ShellServices.h"

int UpperCaseInPlace(char* text) {
  if (!text) return 0;
  int last = 0;
  for (char* c = text; *c; ++c) {
    *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    last = static_cast<unsigned char>(*c);
  }
  return last;
}

BOOL AppendMenuString(HMENU menu, UINT id, UINT stringId) {
  // 256 characters and the terminator.
  char text[257] = {};
  LoadStringA(GetProgramInstance(), stringId, text, sizeof text);
  return AppendMenuA(menu, MF_STRING | MF_ENABLED, id, text);
}
