// Expected stored images of the settings records, built from layout tables written as "offset type value" lists.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orv::testing {

// One sub-record's fields: its offset in the whole record and a list of "offset type value" entries separated by
// commas, offsets from the sub-record's start. Types: d double, i 32-bit integer, b byte, f the default font (no
// value), t N "text" (a text field of N bytes: the quoted text and zeros), r a bar row (the diameters set, 23 bytes).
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
        size_t size = 0;
        in >> size;
        if (size <= text.size() || at + size > image.size()) {
          ADD_FAILURE() << "text too long for its field or beyond the record in \"" << entry << "\"";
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

// The entries of one type by their offset in the whole record, with the number that follows the type (the size of
// a text field).
inline std::map<size_t, size_t> EntryOffsets(const std::vector<SettingsTable>& tables, char wanted) {
  std::map<size_t, size_t> offsets;
  for (const SettingsTable& table : tables) {
    std::stringstream entries(table.fields);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
      std::istringstream in(entry);
      size_t offset = 0, size = 0;
      char type = 0;
      in >> offset >> type >> size;
      if (type == wanted) offsets[table.base + offset] = size;
    }
  }
  return offsets;
}

// The lengths of a record cut short that tell a reader's handling apart, in one pass: nothing of the record, each
// sub-record and each listed field left out whole (the cut at its start) or begun (one byte of it), and the record
// short of its last byte; longest first, so that cutting a file at each in turn only ever shortens it. A reader
// that reads field by field meets every kind of field cut at one of these; the lengths in between repeat the same
// reads.
inline std::vector<size_t> CutPoints(size_t size, const std::vector<SettingsTable>& tables) {
  std::set<size_t> cuts = {0, 1, size - 1};
  for (const SettingsTable& table : tables) {
    cuts.insert(table.base);
    cuts.insert(table.base + 1);
    std::stringstream entries(table.fields);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
      std::istringstream in(entry);
      size_t offset = 0;
      if (!(in >> offset)) continue;
      cuts.insert(table.base + offset);
      cuts.insert(table.base + offset + 1);
    }
  }
  std::vector<size_t> lengths;
  for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut)
    if (*cut < size) lengths.push_back(*cut);
  return lengths;
}

// A stored record of non-zero bytes, read and written again, may differ only where a read ends a text: the last
// byte of each text field and of each font's face name turns zero; everything else, numbers, flags, bar rows and
// the bytes between the fields, comes back as it was.
inline void ExpectOnlyTextEndsCleared(const std::vector<unsigned char>& original,
                                      const std::vector<unsigned char>& written,
                                      const std::vector<SettingsTable>& tables) {
  ASSERT_EQ(written.size(), original.size());
  std::set<size_t> changed;
  for (size_t i = 0; i < written.size(); ++i)
    if (written[i] != original[i]) {
      EXPECT_EQ(written[i], 0) << "byte " << i << " changed to a value";
      changed.insert(i);
    }
  std::set<size_t> ends;
  for (const auto& [font, unused] : EntryOffsets(tables, 'f')) ends.insert(font + 59);
  for (const auto& [text, size] : EntryOffsets(tables, 't')) ends.insert(text + size - 1);
  EXPECT_EQ(changed, ends);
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
