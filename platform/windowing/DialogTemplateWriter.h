// Dialog templates built in memory (the extended layout, texts in code page 1254): for the layer's own dialogs, the
// pages a property sheet re-creates as child dialogs, and tests.
#pragma once

#include <string>
#include <vector>

#include "platform/system/Resources.h"
#include "platform/windowing/Dialog.h"

namespace orv::platform {

class DialogTemplateWriter {
 public:
  // A dialog in dialog units; a face name gives DS_SETFONT with that face, point size and the Turkish character set.
  DialogTemplateWriter(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, const std::string& title,
                       const std::string& faceName = "MS Sans Serif", WORD pointSize = 8);
  // A parsed template written back as it was.
  explicit DialogTemplateWriter(const DialogTemplate& parsed);

  // A control of a named class ("Button", "SysTabControl32" ...), WS_CHILD added; WS_VISIBLE is the caller's to give.
  DialogTemplateWriter& Item(const std::string& className, const std::string& text, DWORD id, DWORD style, short x,
                             short y, short cx, short cy, DWORD exStyle = 0);

  // The template, valid until the writer changes or goes.
  LPCDLGTEMPLATEA Get();

 private:
  void Header(const DialogTemplate& t);
  void WriteItem(const DialogTemplateItem& item);
  void Word(WORD w);
  void Dword(DWORD d);
  void Text(const std::string& text);
  void NameOrOrdinal(WORD ordinal, const std::string& name);

  DialogTemplate template_;
  std::vector<BYTE> bytes_;  // items start on four-byte boundaries counted from here
  std::vector<DWORD> buffer_;
};

}  // namespace orv::platform
