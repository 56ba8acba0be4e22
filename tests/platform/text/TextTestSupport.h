// Helpers of the text tests: logical fonts, and glyphs measured and rendered by FreeType directly.
#pragma once

#include <string>

#include "platform/graphics/FontRealization.h"

LOGFONTA MakeLogFont(const char* face, LONG height, LONG escapement = 0);

// The file name (no folder) of a face's font file.
std::string FileNameOf(const CFontFile& file);
FT_Face FaceOf(CFontRealization& font);

// The sum of the hinted advances of the characters, taken from the named installed font file at `ppem` pixels.
int FreeTypeAdvanceSum(const char* fileName, int ppem, const char32_t* chars, int count);
