// Small helpers the model's stream tests share: whole files as bytes, and the names in a folder.
#pragma once

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orv::testing {

inline std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFileText(const std::string& path, const std::string& text) {
  WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// A "_kiris.txt" line: name, axis, offset (cm), width, height, start and far references, storey number.
inline std::string Orv6BeamLine(const char* name, const char* axis, const char* offset, const char* width,
                                const char* start, const char* far, const char* storey) {
  std::string fields[65];
  fields[0] = name;
  fields[1] = axis;
  fields[2] = offset;
  fields[3] = width;
  fields[4] = "50";
  fields[5] = start;
  fields[6] = far;
  fields[64] = storey;
  std::string line;
  for (const std::string& field : fields) line += field + ",";
  line.back() = '\n';
  return line;
}

inline std::string FileText(const std::string& path) {
  const std::vector<unsigned char> bytes = FileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Every entry of a folder but "." and "..", so a test can see that no temporary file was left behind.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

}  // namespace orv::testing
