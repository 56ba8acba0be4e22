// Font enumeration (the installed outline families, as the font dialogs list them) and added font files.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/graphics/FontLibrary.h"
#include "platform/graphics/FontRealization.h"
#include "platform/system/CodePage.h"

namespace {

// Enumerated fonts are described at 12 pixels an em; the dialogs read only their names and flags.
const LONG kDescribedEmHeight = -12;

// Clears the whole field first, so the tail after a short name is zero, then copies at most size -
// 1 bytes, which leaves the last byte as the terminator. A 40-byte name in a 32-byte field keeps
// its first 31 bytes. size must be at least 1.
void CopyName(BYTE* target, size_t size, const std::string& name) {
  std::memset(target, 0, size);
  std::memcpy(target, name.data(), std::min(name.size(), size - 1));
}

// An empty wanted name accepts every family. Only A to Z are folded, so Turkish letters have to
// agree byte for byte. The sizes are compared first, which keeps the index within both strings.
bool Matches(const FontFamilyEntry& entry, const std::string& wanted) {
  if (wanted.empty()) return true;
  if (wanted.size() != entry.name.size()) return false;
  for (size_t i = 0; i < wanted.size(); ++i) {
    char a = wanted[i];
    char b = entry.name[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

}  // namespace

int EnumFontFamiliesExA(HDC, LOGFONTA* logFont, FONTENUMPROCA proc, LPARAM lParam, DWORD) {
  if (logFont == nullptr || proc == nullptr) return 0;
  // lfFaceName may fill all 32 bytes with no terminator, hence the bounded length.
  std::string wanted(logFont->lfFaceName, strnlen(logFont->lfFaceName, LF_FACESIZE));
  // Returned as it stands when nothing matches and the callback is never called.
  int result = 1;
  for (const FontFamilyEntry& entry : CFontLibrary::Instance().Families()) {
    if (!Matches(entry, wanted)) continue;
    // One entry a character set the family writes: symbol faces their own, text faces the Western and Turkish.
    BYTE sets[2];
    int setCount = 0;
    if (entry.symbol) {
      sets[setCount++] = SYMBOL_CHARSET;
    } else {
      sets[setCount++] = ANSI_CHARSET;
      if (entry.turkish) sets[setCount++] = TURKISH_CHARSET;
    }
    for (int s = 0; s < setCount; ++s) {
      BYTE charSet = sets[s];
      // DEFAULT_CHARSET in the request accepts each set; any other value must be equal. A request
      // for TURKISH_CHARSET therefore passes over symbol faces and text faces that lack the
      // Turkish letters.
      if (logFont->lfCharSet != DEFAULT_CHARSET && logFont->lfCharSet != charSet) continue;
      ENUMLOGFONTEXA described;
      std::memset(&described, 0, sizeof described);
      LOGFONTA& lf = described.elfLogFont;
      lf.lfHeight = kDescribedEmHeight;
      lf.lfWeight = FW_NORMAL;
      lf.lfCharSet = charSet;
      lf.lfOutPrecision = OUT_STROKE_PRECIS;
      lf.lfClipPrecision = CLIP_STROKE_PRECIS;
      lf.lfQuality = DRAFT_QUALITY;
      // Pitch sits in the low bits and family in the high nibble, so the two combine without
      // overlap: a fixed FF_MODERN face gives 0x31.
      lf.lfPitchAndFamily = static_cast<BYTE>((entry.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH) | entry.family);
      CopyName(reinterpret_cast<BYTE*>(lf.lfFaceName), LF_FACESIZE, entry.name);
      CopyName(described.elfFullName, LF_FULLFACESIZE, entry.name);
      CopyName(described.elfStyle, LF_FACESIZE, "Regular");
      CopyName(described.elfScript, LF_FACESIZE,
               charSet == TURKISH_CHARSET  ? "Türkçe"
               : charSet == SYMBOL_CHARSET ? "Symbol"
                                           : "Western");

      NEWTEXTMETRICEXA metrics;
      std::memset(&metrics, 0, sizeof metrics);
      // If no font can be realized, the metrics stay zero and the callback is still told of the
      // family.
      if (auto font = CFontRealization::For(lf)) {
        const TEXTMETRICA& tm = font->Metrics();
        NEWTEXTMETRICA& ntm = metrics.ntmTm;
        ntm.tmHeight = tm.tmHeight;
        ntm.tmAscent = tm.tmAscent;
        ntm.tmDescent = tm.tmDescent;
        ntm.tmInternalLeading = tm.tmInternalLeading;
        ntm.tmExternalLeading = tm.tmExternalLeading;
        ntm.tmAveCharWidth = tm.tmAveCharWidth;
        ntm.tmMaxCharWidth = tm.tmMaxCharWidth;
        ntm.tmWeight = tm.tmWeight;
        ntm.tmDigitizedAspectX = tm.tmDigitizedAspectX;
        ntm.tmDigitizedAspectY = tm.tmDigitizedAspectY;
        ntm.tmFirstChar = tm.tmFirstChar;
        ntm.tmLastChar = tm.tmLastChar;
        ntm.tmDefaultChar = tm.tmDefaultChar;
        ntm.tmBreakChar = tm.tmBreakChar;
        ntm.tmPitchAndFamily = tm.tmPitchAndFamily;
        ntm.tmCharSet = charSet;
        ntm.ntmFlags = NTM_REGULAR;
        ntm.ntmSizeEM = static_cast<UINT>(font->File().Face()->units_per_EM);
        // Scales pixels back to design units, multiplying before dividing to keep precision: with
        // 2048 units an em, a 14-pixel cell and a 12-pixel em, 2048 * 14 / 12 gives 2389. The
        // lower bound of 1 prevents division by zero.
        ntm.ntmCellHeight = static_cast<UINT>(ntm.ntmSizeEM * tm.tmHeight / std::max(1, font->EmPixels()));
        ntm.ntmAvgWidth = static_cast<UINT>(ntm.ntmSizeEM * tm.tmAveCharWidth / std::max(1, font->EmPixels()));
        // Code-page bits of the signature: 1252 Latin 1, 1254 Turkish, and the symbol set (bit 31).
        metrics.ntmFontSig.fsCsb[0] = entry.symbol ? 0x80000000u : (entry.turkish ? 0x11u : 0x1u);
      }
      // Both pointers address the first member of a larger record, so a callback can cast them
      // back to the extended types. The records are locals of this loop and are gone once the
      // callback has returned.
      result = proc(&described.elfLogFont, reinterpret_cast<const TEXTMETRICA*>(&metrics), TRUETYPE_FONTTYPE, lParam);
      // A zero from the callback ends the whole enumeration, not just this family.
      if (result == 0) return 0;
    }
  }
  return result;
}

int AddFontResourceA(LPCSTR fileName) {
  if (fileName == nullptr) return 0;
  std::string path = Cp1254ToUtf8(fileName);
  for (char& c : path) {
    // Replacing bytes after the conversion cannot damage a letter, because every byte of a
    // multi-byte UTF-8 character is 0x80 or above.
    if (c == '\\') c = '/';
  }
  int added = CFontLibrary::Instance().AddFontFile(path);
  // A font realized earlier may rest on a substitute for a name that the new file supplies, so the
  // cache is dropped once faces were added.
  if (added > 0) CFontRealization::ResetCache();
  return added;
}
