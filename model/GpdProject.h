// The project as a GPD text file: its layout checked before anything is replaced, read into the open project's
// storeys, and written.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// What the check learned of a sound file.
struct GpdFileSummary {
  int32_t storyCount = 0;
  int32_t baseStory = 0;
  int32_t nextHandle = 0;  // as the file states it (0 when absent)
  int32_t highestHandle = 0;
};

// Reads the whole file without touching any project: the first line must be exactly "GPD2", the project block
// must state a storey count of at least one and a base storey among them, and every storey section (storey
// block, window block, object blocks, "DUMMY" block) must be there and end with its "@END" line. False for a file
// that cannot be read so; with report, message 22940 names the path first. "GPD Yükle" calls it before it closes
// the open project.
bool CheckGpdFile(LPCSTR path, bool report, GpdFileSummary* summary = nullptr);

// Replaces the storeys of the open project by those of the file. The file is checked first: a refused file shows
// message 22940 and leaves the project as it was. The project's handle counter ends above every handle read, and
// an object without a usable handle (none, negative, or one another object already has) gets a fresh one.
bool LoadGpdFile(LPCSTR path);
// Writes the open project; false (the previous file kept whole) when the file cannot be written.
bool SaveGpdFile(LPCSTR path);
