// System sounds: resolves the alias or file, then lets the display backend play it.
#include "platform/windowing/Sound.h"

#include <unistd.h>

#include <string>

#include "platform/system/Paths.h"
#include "platform/windowing/DisplayBackend.h"

namespace {

// The event aliases Windows keeps for every user; the program plays the two menu sounds.
const char* const kAliases[] = {"MenuPopup",      "MenuCommand",   "SystemAsterisk", "SystemExclamation", "SystemHand",
                                "SystemQuestion", "SystemDefault", ".Default",       "SystemStart",       "SystemExit"};

// Folds ASCII letters alone, so other bytes must match exactly; the final test rejects a name that
// is merely the beginning of the other.
bool EqualsIgnoringAsciiCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// Returns the table's own spelling, so "menupopup" reaches the backend as "MenuPopup".
const char* FindAlias(const std::string& name) {
  for (const char* alias : kAliases)
    if (EqualsIgnoringAsciiCase(name, alias)) return alias;
  return nullptr;
}

bool SoundFileExists(const std::string& name) { return access(HostPathFromWindows(name.c_str()).c_str(), R_OK) == 0; }

}  // namespace

BOOL PlaySoundA(LPCSTR sound, HMODULE, DWORD flags) {
  orv::platform::DisplayBackend& display = orv::platform::Display();
  if (sound == nullptr || (flags & SND_PURGE) != 0) {
    display.PlaySystemSound("", flags);
    return TRUE;
  }
  // SND_RESOURCE contains the SND_MEMORY bit and SND_ALIAS_ID contains the SND_ALIAS bit. Those
  // two are therefore compared whole; a plain bit test would refuse ordinary aliases.
  if ((flags & SND_MEMORY) != 0 || (flags & SND_RESOURCE) == SND_RESOURCE || (flags & SND_ALIAS_ID) == SND_ALIAS_ID)
    return FALSE;
  const std::string name = sound;
  std::string resolved;
  const bool asFile = (flags & SND_FILENAME) != 0;
  const bool asAlias = (flags & SND_ALIAS) != 0;
  if (!asFile) {
    if (const char* alias = FindAlias(name)) resolved = alias;
  }
  // Without SND_ALIAS or SND_FILENAME the name is tried as an alias first and then as a file.
  // SND_ALIAS rules out the file, SND_FILENAME the alias.
  if (resolved.empty() && !asAlias && SoundFileExists(name)) resolved = name;
  if (resolved.empty()) {
    if ((flags & SND_NODEFAULT) != 0) return FALSE;
    resolved = "SystemDefault";
  }
  // Reports what the backend says, so even a resolved name can end in FALSE.
  return display.PlaySystemSound(resolved, flags) ? TRUE : FALSE;
}
