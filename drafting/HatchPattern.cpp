// A hatch pattern of the "HATCH" folder: its name, its default scale and the segments of its unit tile.
#include "drafting/HatchPattern.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/ShellServices.h"
#include "platform/win32.h"

namespace {

// Words are at most 127 characters; a longer one is read as several.
bool ReadWord(FILE* file, char (&word)[128]) {
  word[0] = '\0';
  return std::fscanf(file, "%127s", word) == 1;
}

}  // namespace

CHatchPattern::CHatchPattern() {
  m_name[0] = '\0';
  m_fileName[0] = '\0';
}

void CHatchPattern::Load() {
  m_lines.clear();
  m_name[0] = '\0';
  m_defaultScale = 1.0;
  char fileName[sizeof m_fileName + 1] = {};
  std::memcpy(fileName, m_fileName, sizeof m_fileName);
  const std::string path = ShellServices().ProgramFolder() + "\\HATCH\\" + fileName;
  FILE* file = OpenStdioFile(path.c_str(), "rt");
  if (!file) return;
  char word[128];
  if (!ReadWord(file, word) || std::strcmp(word, "ORVMIMAR_HATCH_FILE") != 0) {
    std::fclose(file);
    return;
  }
  if (ReadWord(file, word)) std::snprintf(m_name, sizeof m_name, "%s", word);
  if (!ReadWord(file, word) || std::strcmp(word, "DEFAULT_SCALE") != 0) {
    std::fclose(file);
    return;
  }
  if (ReadWord(file, word)) {
    m_defaultScale = std::atof(word);
    // A negative scale would turn the pattern inside out; zero is kept and draws nothing.
    if (m_defaultScale < -1e-7) m_defaultScale = 1.0;
  }
  bool more = ReadWord(file, word) && std::strcmp(word, "LINE") == 0;
  while (more) {
    HatchLine line{};
    double* fields[4] = {&line.x1, &line.y1, &line.x2, &line.y2};
    bool complete = true;
    for (double* field : fields) {
      if (!ReadWord(file, word)) {
        complete = false;
        break;
      }
      *field = std::atof(word);
    }
    if (!complete) break;
    m_lines.push_back(line);
    more = ReadWord(file, word) && std::strcmp(word, "LINE") == 0;
  }
  std::fclose(file);
}
