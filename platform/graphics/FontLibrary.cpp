// Finds the installed face for a logical font through fontconfig and keeps the FreeType faces open.
#include "platform/graphics/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

#include "platform/system/CodePage.h"

namespace {

// Windows face names and the installed families that stand in for them. The Liberation faces have the metrics of
// Arial, Times New Roman and Courier New, so texts measure as the program expects; the bitmap-era faces (MS Sans
// Serif, MS Serif, System, Courier) and the Turkish-named variants of older systems go to the nearest of those.
struct FaceAlias {
  // Also the name reported back in the choice, in this spelling, whatever case the request used.
  const char* windowsName;
  const char* family;
  BYTE pitchFamily;
  bool listed;  // enumerated among the installed families
};
const FaceAlias kFaceAliases[] = {
    {"Arial", "Liberation Sans", FF_SWISS, true},
    {"Arial Tur", "Liberation Sans", FF_SWISS, false},
    {"Arial Narrow", "Liberation Sans Narrow", FF_SWISS, false},
    {"Helvetica", "Liberation Sans", FF_SWISS, false},
    {"MS Sans Serif", "Liberation Sans", FF_SWISS, false},
    {"Microsoft Sans Serif", "Liberation Sans", FF_SWISS, false},
    {"MS Shell Dlg", "Liberation Sans", FF_SWISS, false},
    {"MS Shell Dlg 2", "Liberation Sans", FF_SWISS, false},
    {"Tahoma", "Liberation Sans", FF_SWISS, false},
    {"System", "Liberation Sans", FF_SWISS, false},
    {"Verdana", "DejaVu Sans", FF_SWISS, false},
    {"Times New Roman", "Liberation Serif", FF_ROMAN, true},
    {"Times New Roman Tur", "Liberation Serif", FF_ROMAN, false},
    {"Times", "Liberation Serif", FF_ROMAN, false},
    {"MS Serif", "Liberation Serif", FF_ROMAN, false},
    {"Courier New", "Liberation Mono", FF_MODERN, true},
    {"Courier New Tur", "Liberation Mono", FF_MODERN, false},
    {"Courier", "Liberation Mono", FF_MODERN, false},
    {"Fixedsys", "Liberation Mono", FF_MODERN, false},
    {"Terminal", "Liberation Mono", FF_MODERN, false},
    {"Lucida Console", "Liberation Mono", FF_MODERN, false},
};

// The three defaults serve requests whose face name is empty, or is neither in the table nor
// installed.
const char* const kDefaultSans = "Liberation Sans";
const char* const kDefaultSerif = "Liberation Serif";
const char* const kDefaultMono = "Liberation Mono";
// The Symbol font draws through a Unicode face with the Greek letters and the mathematical signs (the empty-set
// sign above all, which the Liberation faces lack).
const char* const kSymbolFamily = "DejaVu Sans";
const char* const kSymbolName = "Symbol";

// Folds A to Z only and leaves bytes from 0x80 up alone, so it works on code page 1254 text and on
// UTF-8 alike.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string FaceNameOf(const LOGFONTA& logFont) {
  return std::string(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
}

// Compares without regard to ASCII case. The result points into the static table and needs no
// release; null means that the name has no alias.
const FaceAlias* FindAlias(const std::string& faceName) {
  std::string lower = Lower(faceName);
  for (const FaceAlias& alias : kFaceAliases) {
    if (Lower(alias.windowsName) == lower) return &alias;
  }
  return nullptr;
}

// Windows weights run 100 to 900; fontconfig has its own scale.
int FcWeightOf(LONG weight) {
  // FW_DONTCARE and negative weights count as normal, and 1000 is the top of the OpenType scale.
  // FW_NORMAL becomes 80 for fontconfig and FW_BOLD 200.
  if (weight <= 0) weight = FW_NORMAL;
  return FcWeightFromOpenType(std::min<LONG>(weight, 1000));
}

// Returns a copy, since the string fontconfig hands out belongs to the pattern and goes with it. A
// missing value gives an empty string, which LegacyFamily uses to detect the end of the names.
std::string PatternString(FcPattern* pattern, const char* object, int index = 0) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || value == nullptr) return std::string();
  return reinterpret_cast<const char*>(value);
}

int PatternInt(FcPattern* pattern, const char* object, int fallback) {
  int value = 0;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// The family name a face is known by in the font lists: fontconfig gives the typographic family first and the
// style-linked family (as the older systems name it) last.
std::string LegacyFamily(FcPattern* pattern) {
  // Stays empty when the pattern has no family at all; Families skips such a font.
  std::string family;
  for (int i = 0;; ++i) {
    std::string name = PatternString(pattern, FC_FAMILY, i);
    if (name.empty()) break;
    family = name;
  }
  return family;
}

}  // namespace

// Library

namespace {
// Returned by reference so that Instance can fill the one pointer and Reset can empty it.
std::unique_ptr<CFontLibrary>& TheLibrary() {
  static std::unique_ptr<CFontLibrary> library;
  return library;
}
}  // namespace

// Builds the library on first use, and again on the first call after Reset. A reference obtained
// before a Reset must not be used after it.
CFontLibrary& CFontLibrary::Instance() {
  std::unique_ptr<CFontLibrary>& library = TheLibrary();
  if (!library) library.reset(new CFontLibrary());
  return *library;
}

void CFontLibrary::Reset() { TheLibrary().reset(); }

// Either part may fail to start without an error here: m_library or m_config is then null, and the
// methods that need it test for that and return an empty or zero result.
CFontLibrary::CFontLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) {
    m_library.reset(library, [](FT_Library l) { FT_Done_FreeType(l); });
  }
  m_config = FcInitLoadConfigAndFonts();
}

CFontLibrary::~CFontLibrary() {
  // The choices hold their files open, so they go first. m_library is released only after this
  // body, when the members are destroyed, because a FreeType face has to be closed before its
  // library.
  m_choices.clear();
  m_files.clear();
  if (m_config != nullptr) FcConfigDestroy(m_config);
}

// Opens a face once and shares it among its users. The key joins path and face index, so the
// second face of a collection ends in "#1". Returns null if FreeType is not running, the file
// cannot be opened or the face has no outlines.
std::shared_ptr<CFontFile> CFontLibrary::OpenFile(const std::string& path, int index) {
  std::string key = path + "#" + std::to_string(index);
  auto found = m_files.find(key);
  if (found != m_files.end()) {
    // The map holds weak references: when the last user has let go of a file the lock fails, and
    // the face is opened again and replaces the stale entry.
    if (std::shared_ptr<CFontFile> file = found->second.lock()) return file;
  }
  if (!m_library) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(m_library.get(), path.c_str(), index, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face)) {
    // No CFontFile has taken over the face yet, so it must be closed here.
    FT_Done_Face(face);
    return nullptr;
  }
  auto file = std::make_shared<CFontFile>(m_library, face, path);
  m_files[key] = file;
  return file;
}

// Remembers both answers, yes and no, until AddFontFile clears them.
bool CFontLibrary::IsInstalledFamily(const std::string& utf8Family) {
  std::string key = Lower(utf8Family);
  auto found = m_installed.find(key);
  if (found != m_installed.end()) return found->second;
  bool installed = false;
  if (m_config != nullptr && !utf8Family.empty()) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Family.c_str()));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // Lists instead of matching, because FcFontMatch offers a substitute for an unknown family and
    // so could not show that it is absent.
    FcFontSet* fonts = FcFontList(m_config, pattern, objects);
    installed = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }
  m_installed[key] = installed;
  return installed;
}

// Settles a family name in the order symbol, alias, installed family, default, then lets
// fontconfig pick the closest file for it and notes what that file lacks of the requested style.
FontFaceChoice CFontLibrary::Choose(const LOGFONTA& logFont) {
  std::string faceName = FaceNameOf(logFont);
  // Either sign is enough and outranks the alias table: Arial with SYMBOL_CHARSET is drawn from
  // the symbol family.
  bool symbol = logFont.lfCharSet == SYMBOL_CHARSET || Lower(faceName) == Lower(kSymbolName);
  LONG weight = logFont.lfWeight <= 0 ? FW_NORMAL : logFont.lfWeight;
  bool italic = logFont.lfItalic != 0;
  // Holds what the choice depends on and leaves out the height, so all sizes share one entry.
  // Arial, bold, upright, with pitch and family 0x22 gives "arial|700|r|t|34".
  std::string key = Lower(faceName) + "|" + std::to_string(weight) + "|" + (italic ? "i" : "r") + "|" +
                    (symbol ? "s" : "t") + "|" + std::to_string(logFont.lfPitchAndFamily);
  auto cached = m_choices.find(key);
  if (cached != m_choices.end()) return cached->second;

  FontFaceChoice choice;
  choice.symbol = symbol;
  std::string family;
  if (symbol) {
    family = kSymbolFamily;
    choice.faceName = kSymbolName;
    choice.family = FF_DECORATIVE;
  } else if (const FaceAlias* alias = FindAlias(faceName)) {
    family = alias->family;
    choice.faceName = alias->windowsName;
    choice.family = alias->pitchFamily;
  } else if (!faceName.empty() && IsInstalledFamily(Cp1254ToUtf8(faceName))) {
    // The face name stays empty here and in the default branch, and is filled in from the matched
    // font further down.
    family = Cp1254ToUtf8(faceName);
  } else {
    // No face name, or one this machine lacks: the pitch and family ask for a serif, a fixed or a sans face.
    BYTE wanted = logFont.lfPitchAndFamily & 0xF0;
    // The low two bits are the pitch. Fixed pitch is tested first and wins over the family: 0x11
    // gives the mono face, 0x12 the serif and 0 the sans.
    if ((logFont.lfPitchAndFamily & 3) == FIXED_PITCH || wanted == FF_MODERN) {
      family = kDefaultMono;
    } else if (wanted == FF_ROMAN) {
      family = kDefaultSerif;
    } else {
      family = kDefaultSans;
    }
  }

  if (m_config != nullptr) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightOf(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before FcFontMatch, which expects a pattern completed by the
    // configuration's rules and the defaults.
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(m_config, pattern, &result);
    if (match != nullptr) {
      // The match is only the nearest font, so its weight and slant are read back and compared
      // with the request.
      std::string path = PatternString(match, FC_FILE);
      int index = PatternInt(match, FC_INDEX, 0);
      choice.file = OpenFile(path, index);
      int matchedWeight = PatternInt(match, FC_WEIGHT, FC_WEIGHT_REGULAR);
      int matchedSlant = PatternInt(match, FC_SLANT, FC_SLANT_ROMAN);
      choice.fixedPitch = PatternInt(match, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
      // Emboldens only when at least semibold was asked for and the file is lighter than that. A
      // request for 700 answered by a regular file sets the flag and reports FW_BOLD below.
      choice.syntheticBold = weight >= FW_SEMIBOLD && matchedWeight < FC_WEIGHT_DEMIBOLD;
      choice.syntheticItalic = italic && matchedSlant == FC_SLANT_ROMAN;
      // Without synthetic bold the file's own weight is rounded to the nearest hundred: 380
      // becomes 430, integer division gives 4, and the result is 400.
      choice.weight =
          choice.syntheticBold ? FW_BOLD : static_cast<LONG>(FcWeightToOpenType(matchedWeight) + 50) / 100 * 100;
      if (choice.faceName.empty()) choice.faceName = Utf8ToCp1254(LegacyFamily(match));
      // Symbol and alias choices already have their family from above. For the rest it is judged
      // by the name, with mono tested first, so "DejaVu Sans Mono" becomes FF_MODERN; a name with
      // both "sans" and "serif" is not taken as roman.
      if (!symbol && FindAlias(faceName) == nullptr) {
        std::string lowerFamily = Lower(family);
        if (lowerFamily.find("mono") != std::string::npos || choice.fixedPitch) {
          choice.family = FF_MODERN;
        } else if (lowerFamily.find("serif") != std::string::npos && lowerFamily.find("sans") == std::string::npos) {
          choice.family = FF_ROMAN;
        }
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  // A choice without a file is not kept, so the next request tries again.
  if (choice.file) m_choices[key] = choice;
  return choice;
}

int CFontLibrary::AddFontFile(const std::string& utf8Path) {
  if (m_config == nullptr || !m_library) return 0;
  FT_Face face = nullptr;
  // Face index -1 makes FreeType check the file and report its number of faces without loading one
  // of them.
  if (FT_New_Face(m_library.get(), utf8Path.c_str(), -1, &face) != 0) return 0;
  int faces = static_cast<int>(face->num_faces);
  FT_Done_Face(face);
  if (faces <= 0 || !FcConfigAppFontAddFile(m_config, reinterpret_cast<const FcChar8*>(utf8Path.c_str()))) return 0;
  // Remembered "not installed" answers and substitute choices may no longer hold. m_files can
  // stay, as it is keyed by path and not by family name.
  m_installed.clear();
  m_choices.clear();
  return faces;
}

std::vector<FontFamilyEntry> CFontLibrary::Families() {
  std::map<std::string, FontFamilyEntry> byName;  // lower-case program-text name
  if (m_config != nullptr) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, FC_CHARSET, FC_FONTFORMAT, nullptr);
    FcFontSet* fonts = FcFontList(m_config, pattern, objects);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
      FcPattern* font = fonts->fonts[i];
      std::string format = PatternString(font, FC_FONTFORMAT);
      if (format != "TrueType" && format != "CFF") continue;
      std::string utf8 = LegacyFamily(font);
      std::string name = Utf8ToCp1254(utf8);
      // The name must fit lfFaceName with its terminator, so 31 bytes is the limit. A '?' marks a
      // character the code page lacks, and such a name could not be converted back to find the
      // family.
      if (name.empty() || name.size() >= LF_FACESIZE || name.find('?') != std::string::npos) continue;
      FontFamilyEntry& entry = byName[Lower(name)];
      // True only for the first font of a family, which sets the spelling; later ones just add to
      // the flags.
      if (entry.name.empty()) {
        entry.name = name;
        entry.linuxFamily = utf8;
      }
      entry.fixedPitch = entry.fixedPitch || PatternInt(font, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
      // Remains the property of the pattern, so it is not destroyed here.
      FcCharSet* charset = nullptr;
      if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch && charset != nullptr) {
        // G breve and dotless i: a face with both writes Turkish.
        entry.turkish = entry.turkish || (FcCharSetHasChar(charset, 0x011F) && FcCharSetHasChar(charset, 0x0131));
      }
      std::string lower = Lower(utf8);
      // Reads the pitch flag updated above, so one fixed-pitch font marks the whole family as
      // FF_MODERN.
      if (entry.fixedPitch || lower.find("mono") != std::string::npos) {
        entry.family = FF_MODERN;
      } else if (lower.find("serif") != std::string::npos && lower.find("sans") == std::string::npos) {
        entry.family = FF_ROMAN;
      }
    }
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }
  std::vector<FontFamilyEntry> aliases;
  for (const FaceAlias& alias : kFaceAliases) {
    auto target = byName.find(Lower(Utf8ToCp1254(alias.family)));
    if (!alias.listed || target == byName.end() || byName.count(Lower(alias.windowsName)) != 0) continue;
    FontFamilyEntry entry = target->second;
    entry.name = alias.windowsName;
    entry.family = alias.pitchFamily;
    aliases.push_back(entry);
  }
  auto symbolTarget = byName.find(Lower(kSymbolFamily));
  if (symbolTarget != byName.end() && byName.count(Lower(kSymbolName)) == 0) {
    FontFamilyEntry entry = symbolTarget->second;
    entry.name = kSymbolName;
    // Makes EnumFontFamiliesExA report this entry under SYMBOL_CHARSET alone.
    entry.symbol = true;
    entry.turkish = false;
    entry.family = FF_DECORATIVE;
    aliases.push_back(entry);
  }
  // Merged only now, so that the look-ups above saw installed families and no aliases.
  for (FontFamilyEntry& entry : aliases) byName[Lower(entry.name)] = entry;
  std::vector<FontFamilyEntry> families;
  for (auto& [lower, entry] : byName) families.push_back(entry);
  return families;
}
