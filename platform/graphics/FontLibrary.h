// Finds the installed face for a logical font through fontconfig and keeps the FreeType faces open.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Font.h"

// One open face of a font file; realised fonts hold it while they live.
class CFontFile {
 public:
  CFontFile(std::shared_ptr<FT_LibraryRec_> library, FT_Face face, std::string path)
      : m_library(std::move(library)), m_face(face), m_path(std::move(path)) {}
  ~CFontFile() { FT_Done_Face(m_face); }
  CFontFile(const CFontFile&) = delete;
  CFontFile& operator=(const CFontFile&) = delete;
  FT_Face Face() const { return m_face; }
  const std::string& Path() const { return m_path; }

 private:
  std::shared_ptr<FT_LibraryRec_> m_library;  // outlives the face
  FT_Face m_face;
  std::string m_path;
};

// The face chosen for a logical font.
struct FontFaceChoice {
  std::shared_ptr<CFontFile> file;
  std::string faceName;  // the name GetTextFace reports, program text
  bool symbol = false;   // bytes map through the Symbol encoding instead of code page 1254
  bool syntheticBold = false;
  bool syntheticItalic = false;
  BYTE family = FF_SWISS;  // FF_ROMAN, FF_SWISS, FF_MODERN or FF_DECORATIVE
  bool fixedPitch = false;
  LONG weight = FW_NORMAL;  // of the face (or FW_BOLD when emboldened)
};

// A family as the font enumeration lists it.
struct FontFamilyEntry {
  std::string name;         // program text
  std::string linuxFamily;  // UTF-8, the family that draws it
  bool symbol = false;
  bool turkish = false;  // covers the Turkish letters
  bool fixedPitch = false;
  BYTE family = FF_SWISS;
};

class CFontLibrary {
 public:
  static CFontLibrary& Instance();
  // Closes every face and forgets added font files; realised fonts still alive keep their own faces.
  static void Reset();

  ~CFontLibrary();

  // The face for a logical font (face name, weight, italic, character set, pitch and family).
  FontFaceChoice Choose(const LOGFONTA& logFont);

  // Installed outline families and the Windows names standing in for some of them, sorted by name.
  std::vector<FontFamilyEntry> Families();

  // Adds the faces of a font file; the number of faces added.
  int AddFontFile(const std::string& utf8Path);

  FT_Library Library() const { return m_library.get(); }

 private:
  CFontLibrary();
  std::shared_ptr<CFontFile> OpenFile(const std::string& path, int index);
  bool IsInstalledFamily(const std::string& utf8Family);

  std::shared_ptr<FT_LibraryRec_> m_library;
  struct _FcConfig* m_config = nullptr;
  std::map<std::string, std::weak_ptr<CFontFile>> m_files;  // "path#index"
  std::map<std::string, bool> m_installed;                  // lower-case family name
  std::map<std::string, FontFaceChoice> m_choices;          // logical-font key
};
