// Writes dialog templates in the extended in-memory layout that CreateDialogIndirect reads.
#include "platform/windowing/DialogTemplateWriter.h"

#include <cstring>

#include "platform/graphics/Font.h"
#include "platform/system/CodePage.h"
#include "platform/windowing/WinStyles.h"

namespace orv::platform {
// Collects a dialog description in `template_` and serialises it on demand. The constructors and
// `Item` only fill the description; `Get` runs `Header`, then `WriteItem` for each item, into
// `bytes_`, and copies the result to `buffer_`. The order is fixed, because a reader finds the
// items only by walking past the variable-length texts and font block before them.
DialogTemplateWriter::DialogTemplateWriter(DWORD style, DWORD exStyle, short x, short y, short cx, short cy,
                                           const std::string& title, const std::string& faceName, WORD pointSize) {
  template_.extended = true;
  template_.style = style;
  template_.exStyle = exStyle;
  template_.x = x;
  template_.y = y;
  template_.cx = cx;
  template_.cy = cy;
  template_.title = title;
  if (!faceName.empty()) {
    template_.hasFont = true;
    template_.style |= DS_SETFONT;
    template_.pointSize = pointSize;
    template_.weight = FW_NORMAL;
    template_.charset = 162;  // Turkish
    template_.faceName = faceName;
  }
}

DialogTemplateWriter::DialogTemplateWriter(const DialogTemplate& parsed) : template_(parsed) {
  // `Header` writes the font block by the style bit alone, so the bit must agree with `hasFont`; a
  // stray bit would make a reader take the first item's bytes for a font.
  if (template_.hasFont)
    template_.style |= DS_SETFONT;
  else
    template_.style &= ~static_cast<DWORD>(DS_SETFONT);
}

DialogTemplateWriter& DialogTemplateWriter::Item(const std::string& className, const std::string& text, DWORD id,
                                                 DWORD style, short x, short y, short cx, short cy, DWORD exStyle) {
  DialogTemplateItem item;
  item.className = className;
  item.text = text;
  item.id = id;
  item.style = style | WS_CHILD;
  item.exStyle = exStyle;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  template_.items.push_back(std::move(item));
  return *this;
}

LPCDLGTEMPLATEA DialogTemplateWriter::Get() {
  bytes_.clear();
  Header(template_);
  for (const DialogTemplateItem& item : template_.items) WriteItem(item);
  // Rounds up to whole DWORDs: 61 bytes take 16, the last three bytes staying zero. The DWORD
  // vector also gives the four-byte alignment a byte vector doesn't promise. The next `Get` reuses
  // this storage, so earlier pointers end there.
  buffer_.assign((bytes_.size() + 3) / 4, 0);
  std::memcpy(buffer_.data(), bytes_.data(), bytes_.size());
  bytes_.clear();
  return reinterpret_cast<LPCDLGTEMPLATEA>(buffer_.data());
}

// The header: version 1 and the 0xFFFF signature, then help id, extended style, style, count, position and size,
// menu, class, title and the font.
void DialogTemplateWriter::Header(const DialogTemplate& t) {
  Word(1);
  Word(0xFFFF);
  Dword(t.helpId);
  Dword(t.exStyle);
  Dword(t.style);
  Word(static_cast<WORD>(t.items.size()));
  // The casts keep the bit pattern, so a co-ordinate of -1 is stored as 0xFFFF and reads back as
  // -1 through a short.
  Word(static_cast<WORD>(t.x));
  Word(static_cast<WORD>(t.y));
  Word(static_cast<WORD>(t.cx));
  Word(static_cast<WORD>(t.cy));
  NameOrOrdinal(t.menuOrdinal, t.menuName);
  NameOrOrdinal(t.classOrdinal, t.className);
  Text(t.title);
  if (t.style & DS_SETFONT) {
    Word(t.pointSize);
    Word(t.weight);
    bytes_.push_back(t.italic);
    bytes_.push_back(t.charset);
    Text(t.faceName);
  }
}

// An item: help id, extended style, style, position and size, a 32-bit id, class, text and the creation data.
void DialogTemplateWriter::WriteItem(const DialogTemplateItem& item) {
  while (bytes_.size() % 4) bytes_.push_back(0);
  Dword(item.helpId);
  Dword(item.exStyle);
  Dword(item.style);
  Word(static_cast<WORD>(item.x));
  Word(static_cast<WORD>(item.y));
  Word(static_cast<WORD>(item.cx));
  Word(static_cast<WORD>(item.cy));
  Dword(item.id);
  NameOrOrdinal(item.classOrdinal, item.className);
  NameOrOrdinal(item.textOrdinal, item.text);
  Word(static_cast<WORD>(item.creationData.size()));
  bytes_.insert(bytes_.end(), item.creationData.begin(), item.creationData.end());
}

// Low byte first: 0x1234 goes out as 34 12.
void DialogTemplateWriter::Word(WORD w) {
  bytes_.push_back(static_cast<BYTE>(w));
  bytes_.push_back(static_cast<BYTE>(w >> 8));
}

void DialogTemplateWriter::Dword(DWORD d) {
  Word(static_cast<WORD>(d));
  Word(static_cast<WORD>(d >> 16));
}

// Template texts are UTF-16; the program's are code page 1254.
void DialogTemplateWriter::Text(const std::string& text) {
  // The unsigned loop variable keeps bytes above 0x7F from going negative: 0xFE becomes U+015F,
  // stored as 5F 01.
  for (unsigned char c : text) Word(static_cast<WORD>(Cp1254ToUnicode(c)));
  Word(0);
}

// A non-zero ordinal wins over the name. With neither, `Text` writes a single zero word, which
// stands for no menu, the default class or an empty text.
void DialogTemplateWriter::NameOrOrdinal(WORD ordinal, const std::string& name) {
  if (ordinal) {
    Word(0xFFFF);
    Word(ordinal);
  } else {
    Text(name);
  }
}

}  // namespace orv::platform
