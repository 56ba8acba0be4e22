// A hatch pattern of the "HATCH" folder: its name, its default scale and the segments of its unit tile.
#pragma once

#include <cstdint>
#include <vector>

// One segment of the tile [0, 1] x [0, 1].
struct HatchLine {
  double x1, y1, x2, y2;
};

// The pattern file is text, whitespace-separated words: "ORVMIMAR_HATCH_FILE", the name, "DEFAULT_SCALE", the
// scale, then "LINE" and four numbers for every segment. The program only reads these files.
class CHatchPattern {
 public:
  CHatchPattern();

  // Reads m_fileName from the "HATCH" folder of the program folder; everything else is overwritten. A file that is
  // missing, unreadable or of another kind leaves the pattern empty (no lines, scale 1); one whose keywords stop
  // early keeps what came before them; a segment cut short by the end of the file is dropped.
  void Load();

  int32_t GetLineCount() const { return static_cast<int32_t>(m_lines.size()); }

  char m_name[128];
  // The name as the folder lists it; the settings dialog offers no longer one.
  char m_fileName[128];
  std::vector<HatchLine> m_lines;
  double m_defaultScale = 1.0;
};
