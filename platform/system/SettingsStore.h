// Where the registry and the profile files live, how their names compare, and how they reach the disk.
#pragma once

#include <string>

namespace orv::platform {

// The program's configuration folder: $XDG_CONFIG_HOME (else ~/.config) followed by "/orvstatik".
std::string ProgramConfigFolder();

// Names of keys, values, sections and profile keys compare without case, in code page 1254.
unsigned char FoldNameChar(unsigned char c);
bool NamesEqual(const std::string& a, const std::string& b);

// Creates the folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& folder);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace orv::platform
