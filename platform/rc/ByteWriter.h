// Little-endian resource bytes, field by field, with the UTF-16 strings and name-or-ordinal fields templates use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/CodePage.h"

// A resource's name, a template's class or text: a 16-bit ordinal or a string.
struct NameOrId {
  bool isId = true;
  uint16_t id = 0;
  std::string name;  // code page 1254
};

class CByteWriter {
 public:
  void Byte(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void Word(uint32_t v) {
    Byte(v & 0xFF);
    Byte((v >> 8) & 0xFF);
  }
  void Dword(uint32_t v) {
    Word(v & 0xFFFF);
    Word(v >> 16);
  }
  void Bytes(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
  void Bytes(const std::vector<uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  // Templates align their records from the start of the resource, which the loader keeps at least 4-aligned.
  void AlignTo(size_t n) {
    while (bytes_.size() % n != 0) Byte(0);
  }
  // A zero-terminated UTF-16 string from code page 1254 text.
  void Utf16(const std::string& text) {
    for (char c : text) Word(static_cast<uint16_t>(Cp1254ToUnicode(static_cast<unsigned char>(c))));
    Word(0);
  }
  // 0xFFFF and the ordinal, or the string; an empty name is the single zero word that means "none".
  void NameOrOrdinal(const NameOrId& v) {
    if (v.isId) {
      Word(0xFFFF);
      Word(v.id);
    } else {
      Utf16(v.name);
    }
  }
  size_t Size() const { return bytes_.size(); }
  std::vector<uint8_t>& Data() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};
