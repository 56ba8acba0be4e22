// Expected stored images of the settings records, built from layout tables written as "offset type value" lists.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace orv::testing {

// One sub-record's fields: its offset in the whole record and a list of "offset type value" entries separated by
// commas, offsets from the sub-record's start. Types: d double, i 32-bit integer, b byte, f the default font (no
// value), t "text" (a quoted text and its NUL), r a bar row (the diameters set, 23 bytes).
struct SettingsTable {
  int32_t base;
  const char* fields;
};

inline void PutLittleEndian(std::vector<unsigned char>& image, size_t at, uint64_t value, int width) {
  ASSERT_LE(at + width, image.size()) << "field at " << at << " lies outside the record";
  for (int i = 0; i < width; ++i, value >>= 8) image[at + i] = static_cast<unsigned char>(value);
}

// The default font of the settings: height 26, width, escapement and orientation 0, weight 400, italic, underline
// and strike-out 0, character set 162, output precision 4, clip precision 0, quality 6, pitch and family 18, face
// "Times New Roman".
inline void PutDefaultFont(std::vector<unsigned char>& image, size_t at) {
  ASSERT_LE(at + 60, image.size()) << "font at " << at << " lies outside the record";
  const int32_t longs[5] = {26, 0, 0, 0, 400};
  for (int i = 0; i < 5; ++i) PutLittleEndian(image, at + 4 * i, static_cast<uint32_t>(longs[i]), 4);
  const unsigned char bytes[8] = {0, 0, 0, 162, 4, 0, 6, 18};
  for (int i = 0; i < 8; ++i) image[at + 20 + i] = bytes[i];
  const char* face = "Times New Roman";
  std::memcpy(&image[at + 28], face, std::strlen(face));
}

// Applies the tables to a zeroed image of `size` bytes.
inline std::vector<unsigned char> ImageFromTables(size_t size, const std::vector<SettingsTable>& tables) {
  std::vector<unsigned char> image(size, 0);
  for (const SettingsTable& table : tables) {
    std::stringstream entries(table.fields);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
      std::istringstream in(entry);
      size_t offset = 0;
      char type = 0;
      in >> offset >> type;
      if (in.fail()) {
        ADD_FAILURE() << "bad table entry \"" << entry << "\"";
        continue;
      }
      const size_t at = table.base + offset;
      if (type == 'd') {
        std::string text;
        in >> text;
        const double value = std::strtod(text.c_str(), nullptr);
        uint64_t bits;
        std::memcpy(&bits, &value, 8);
        PutLittleEndian(image, at, bits, 8);
      } else if (type == 'i') {
        int64_t value;
        in >> value;
        PutLittleEndian(image, at, static_cast<uint32_t>(value), 4);
      } else if (type == 'b') {
        int value;
        in >> value;
        PutLittleEndian(image, at, static_cast<unsigned>(value), 1);
      } else if (type == 'f') {
        PutDefaultFont(image, at);
      } else if (type == 't') {
        const size_t open = entry.find('"'), close = entry.rfind('"');
        if (open == std::string::npos || close == open) {
          ADD_FAILURE() << "text entry without quotes \"" << entry << "\"";
          continue;
        }
        const std::string text = entry.substr(open + 1, close - open - 1);
        if (at + text.size() >= image.size()) {
          ADD_FAILURE() << "text beyond the record in \"" << entry << "\"";
          continue;
        }
        std::memcpy(&image[at], text.data(), text.size());
      } else if (type == 'r') {
        int diameter;
        while (in >> diameter) {
          if (diameter < 0 || diameter >= 23 || at + diameter >= image.size())
            ADD_FAILURE() << "bad bar row in \"" << entry << "\"";
          else
            image[at + diameter] = 1;
        }
      } else {
        ADD_FAILURE() << "unknown type in \"" << entry << "\"";
      }
    }
  }
  return image;
}

// Where the tables put a value that a read keeps byte for byte: numbers, flags, bar rows and fonts (less the last
// byte of the face name, which a read always ends). Texts are left out: a read clears what follows their NUL.
struct FieldSpan {
  size_t at;
  size_t width;
};

inline std::vector<FieldSpan> KeptFieldSpans(const std::vector<SettingsTable>& tables) {
  std::vector<FieldSpan> spans;
  for (const SettingsTable& table : tables) {
    std::stringstream entries(table.fields);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
      std::istringstream in(entry);
      size_t offset = 0;
      char type = 0;
      in >> offset >> type;
      const size_t width = type == 'd' ? 8 : type == 'i' ? 4 : type == 'b' ? 1 : type == 'r' ? 23 : type == 'f' ? 59 : 0;
      if (width) spans.push_back({table.base + offset, width});
    }
  }
  return spans;
}

// Offsets where two images differ (the first few), for readable failures.
inline std::string Differences(const std::vector<unsigned char>& actual, const std::vector<unsigned char>& expected) {
  if (actual.size() != expected.size())
    return "size " + std::to_string(actual.size()) + " instead of " + std::to_string(expected.size());
  std::string list;
  int shown = 0;
  for (size_t i = 0; i < actual.size() && shown < 12; ++i)
    if (actual[i] != expected[i]) {
      list += " [" + std::to_string(i) + "] " + std::to_string(actual[i]) + " not " + std::to_string(expected[i]);
      ++shown;
    }
  return list;
}

}  // namespace orv::testing
