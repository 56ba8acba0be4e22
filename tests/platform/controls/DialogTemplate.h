// Dialog templates built in memory for tests, as a program builds one for DialogBoxIndirect.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace orv::testing {

// Builds a DLGTEMPLATEEX in memory, as a program builds one for DialogBoxIndirect; texts are code page 1254.
class TemplateBuilder {
 public:
  TemplateBuilder(DWORD style, short cx, short cy, const std::string& title) {
    Word(1);
    Word(0xFFFF);
    Dword(0);  // help id
    Dword(0);  // extended style
    Dword(style | DS_SETFONT);
    countAt_ = bytes_.size();
    Word(0);
    Word(0);
    Word(0);
    Word(static_cast<WORD>(cx));
    Word(static_cast<WORD>(cy));
    Word(0);  // no menu
    Word(0);  // the dialog class
    Text(title);
    Word(8);  // point size
    Word(FW_NORMAL);
    bytes_.push_back(0);    // italic
    bytes_.push_back(162);  // Turkish character set
    Text("MS Sans Serif");
  }
  TemplateBuilder& Item(const char* className, const std::string& text, DWORD id, DWORD style, short x, short y,
                        short cx, short cy) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    Dword(0);
    Dword(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(cx));
    Word(static_cast<WORD>(cy));
    Dword(id);
    Text(className);
    Text(text);
    Word(0);  // no creation data
    ++count_;
    bytes_[countAt_] = static_cast<BYTE>(count_);
    return *this;
  }
  LPCDLGTEMPLATEA Get() {
    buffer_.assign((bytes_.size() + 3) / 4, 0);
    std::memcpy(buffer_.data(), bytes_.data(), bytes_.size());
    return reinterpret_cast<LPCDLGTEMPLATEA>(buffer_.data());
  }

 private:
  void Word(WORD w) {
    bytes_.push_back(static_cast<BYTE>(w));
    bytes_.push_back(static_cast<BYTE>(w >> 8));
  }
  void Dword(DWORD d) {
    Word(static_cast<WORD>(d));
    Word(static_cast<WORD>(d >> 16));
  }
  void Text(const std::string& text) {
    for (unsigned char c : text) Word(static_cast<WORD>(Cp1254ToUnicode(c)));
    Word(0);
  }
  std::vector<BYTE> bytes_;
  std::vector<DWORD> buffer_;
  size_t countAt_ = 0;
  int count_ = 0;
};

}  // namespace orv::testing
