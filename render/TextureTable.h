// The texture table "textures.ini" of the program folder: each texture's description and width on the surface.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

inline constexpr char TEXTURE_TABLE_SECTION[] = "orvMimar Texture Definitions";
// A width above this marks a see-through texture whose width is the value less this.
inline constexpr double TEXTURE_SEE_THROUGH_MARK = 10000.0;
// The longest texture name the texture dialog lists.
inline constexpr size_t TEXTURE_DIALOG_NAME_LENGTH = 14;

struct TextureTableEntry {
  std::string name;
  std::string description;
  double width = 1.0;
};

// programFolder + "\textures.ini".
std::string TextureTablePath(LPCSTR programFolder);
// The folder's bitmap of that name: programFolder + "\TEXTURES\" + name.
std::string TextureFilePath(LPCSTR programFolder, LPCSTR name);
// The table's value of the key; "z,1" when it has none.
std::string ReadTextureTableValue(LPCSTR programFolder, LPCSTR name);
// The width in metres a table value gives: the number after its first comma ("." as the decimal point whatever the
// locale), 1 when there is no comma or the number is 0; a width above 10000 marks a see-through texture and loses
// the 10000.
double TextureWidthOfValue(const char* value, bool& seeThrough);
// The entries the texture dialog lists, in the table's order: names of at most 14 characters whose value has a
// comma and a width that is not 0, each name once.
std::vector<TextureTableEntry> ReadTextureTableEntries(LPCSTR programFolder);
// Writes "description,width" ("%s,%f", "." as the decimal point; a width six decimals would change in the fewest
// digits that read back to it) under the name; false when it cannot be written.
bool WriteTextureTableEntry(LPCSTR programFolder, const TextureTableEntry& entry);
