// The texture table "textures.ini" of the program folder: each texture's description and width on the surface.
#include "render/TextureTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/win32.h"
#include "render/Texture.h"

namespace {

// Room for every key name of the section, as the dialog has always read them.
constexpr size_t TEXTURE_KEYS_BUFFER = 52048;
constexpr size_t TEXTURE_VALUE_BUFFER = 256;

}  // namespace

std::string TextureTablePath(LPCSTR programFolder) {
  return std::string(programFolder ? programFolder : "") + "\\textures.ini";
}

std::string TextureFilePath(LPCSTR programFolder, LPCSTR name) {
  return std::string(programFolder ? programFolder : "") + TEXTURE_FOLDER + (name ? name : "");
}

std::string ReadTextureTableValue(LPCSTR programFolder, LPCSTR name) {
  char value[TEXTURE_VALUE_BUFFER] = {};
  GetPrivateProfileStringA(TEXTURE_TABLE_SECTION, name ? name : "", "z,1", value, sizeof value,
                           TextureTablePath(programFolder).c_str());
  return value;
}

double TextureWidthOfValue(const char* value, bool& seeThrough) {
  seeThrough = false;
  double width = 1.0;
  const char* comma = value ? std::strchr(value, ',') : nullptr;
  if (comma) width = AtofC(comma + 1);
  if (!std::isfinite(width) || std::fabs(width) <= 1e-7) width = 1.0;
  if (width > TEXTURE_SEE_THROUGH_MARK) {
    seeThrough = true;
    width -= TEXTURE_SEE_THROUGH_MARK;
  }
  return width;
}

std::vector<TextureTableEntry> ReadTextureTableEntries(LPCSTR programFolder) {
  std::vector<TextureTableEntry> entries;
  const std::string table = TextureTablePath(programFolder);
  std::unique_ptr<char[]> keys(new char[TEXTURE_KEYS_BUFFER]());
  const DWORD length =
      GetPrivateProfileStringA(TEXTURE_TABLE_SECTION, nullptr, "", keys.get(), TEXTURE_KEYS_BUFFER, table.c_str());
  for (const char* key = keys.get(); key < keys.get() + length && *key; key += std::strlen(key) + 1) {
    if (std::strlen(key) > TEXTURE_DIALOG_NAME_LENGTH) continue;
    // A key written twice is one texture, with the value of its first line, the one every reader takes and the
    // dialog writes back; listed twice, the second would show and store the first's.
    const bool listed = std::any_of(entries.begin(), entries.end(),
                                    [key](const TextureTableEntry& entry) { return lstrcmpiA(entry.name.c_str(), key) == 0; });
    if (listed) continue;
    const std::string value = ReadTextureTableValue(programFolder, key);
    const size_t comma = value.find(',');
    if (comma == std::string::npos) continue;
    const double width = AtofC(value.c_str() + comma + 1);
    if (!std::isfinite(width) || std::fabs(width) <= 1e-7) continue;
    entries.push_back(TextureTableEntry{key, value.substr(0, comma), width});
  }
  return entries;
}

bool WriteTextureTableEntry(LPCSTR programFolder, const TextureTableEntry& entry) {
  char value[TEXTURE_VALUE_BUFFER + 400];
  SnprintfC(value, sizeof value, "%s,%f", entry.description.c_str(), entry.width);
  // Six decimals hold most widths; one they would change, below a millionth or of more digits, is written in the
  // fewest digits that read back as the same width.
  const char* written = std::strrchr(value, ',') + 1;
  if (AtofC(written) != entry.width) {
    char number[64] = {};
    const auto end = std::to_chars(number, number + sizeof number - 1, entry.width);
    *end.ptr = '\0';
    SnprintfC(value, sizeof value, "%s,%s", entry.description.c_str(), number);
  }
  return WritePrivateProfileStringA(TEXTURE_TABLE_SECTION, entry.name.c_str(), value,
                                    TextureTablePath(programFolder).c_str()) != FALSE;
}
