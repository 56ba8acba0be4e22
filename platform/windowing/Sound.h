// System sounds: PlaySound with the SND_* flags of Windows. Plays only the system's own event sounds.
#pragma once

#include "platform/system/WinTypes.h"

#define SND_SYNC 0x00000000u
#define SND_ASYNC 0x00000001u
#define SND_NODEFAULT 0x00000002u
#define SND_MEMORY 0x00000004u
#define SND_LOOP 0x00000008u
#define SND_NOSTOP 0x00000010u
#define SND_PURGE 0x00000040u
#define SND_APPLICATION 0x00000080u
#define SND_NOWAIT 0x00002000u
#define SND_ALIAS 0x00010000u
#define SND_FILENAME 0x00020000u
#define SND_RESOURCE 0x00040004u
#define SND_ALIAS_ID 0x00110000u

// Plays a sound by event alias ("MenuPopup", "MenuCommand", "SystemAsterisk" …) or by file name. A null name stops
// the sound. An unknown alias or a missing file plays the default sound, unless SND_NODEFAULT asks for silence, in
// which case the result is FALSE. Sounds in memory or in resources are not supported (FALSE).
BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags);
inline BOOL PlaySound(LPCSTR sound, HMODULE module, DWORD flags) { return PlaySoundA(sound, module, flags); }
