// The texture table "textures.ini" of the program folder: each texture's description and width on the surface.
#include "render/TextureTable.h"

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
  return WritePrivateProfileStringA(TEXTURE_TABLE_SECTION, entry.name.c_str(), value,
                                    TextureTablePath(programFolder).c_str()) != FALSE;
}
