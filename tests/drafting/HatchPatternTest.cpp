// Hatch pattern files read from the program's "HATCH" folder: whole files, other kinds, early ends and odd scales.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "drafting/HatchPattern.h"
#include "platform/testing/PlatformTest.h"

namespace {

// Each test gives Load the text of a pattern file and checks the pattern that results. Load fills
// the pattern with leftovers first, so a value the file does not supply must come from a reset and
// not from the previous pattern.
class HatchPattern : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    std::filesystem::create_directories(ProgramPath("hatch"));
  }
  // Writes the file (in the folder's own lower case: names are found whatever their case) and loads it.
  CHatchPattern Load(const std::string& contents, const char* name = "TEST.STY") {
    std::string lower = name;
    // The cast to unsigned char matters for letters beyond ASCII: tolower is undefined for
    // negative values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The temporary stream closes at the end of the statement, so the file is complete before
    // pattern.Load reads it. Binary mode keeps the line ends as given.
    std::ofstream(ProgramPath("hatch/" + lower), std::ios::binary) << contents;
    CHatchPattern pattern;
    std::strcpy(pattern.m_fileName, name);
    pattern.m_lines.push_back({9, 9, 9, 9});  // a previous pattern's line goes
    // The old name and the scale of 7 must vanish too. Files that break off early are expected to
    // give "" and 1.0 instead.
    std::strcpy(pattern.m_name, "ESKİ");
    pattern.m_defaultScale = 7;
    pattern.Load();
    return pattern;
  }
};

}  // namespace

TEST_F(HatchPattern, AWholeFileGivesItsNameScaleAndLines) {
  const CHatchPattern p =
      Load("ORVMIMAR_HATCH_FILE TUĞLA\r\nDEFAULT_SCALE 0.25\r\nLINE 0 0 1 1\r\nLINE 0 0.5 1 0.5\r\n");
  EXPECT_STREQ(p.m_name, "TUĞLA");
  EXPECT_DOUBLE_EQ(p.m_defaultScale, 0.25);
  ASSERT_EQ(p.GetLineCount(), 2);
  // The four numbers are x1, y1, x2 and y2, so "0 0.5 1 0.5" has 0.5 as y1 and 1 as x2.
  EXPECT_DOUBLE_EQ(p.m_lines[1].y1, 0.5);
  EXPECT_DOUBLE_EQ(p.m_lines[1].x2, 1.0);
}

TEST_F(HatchPattern, ReadingStopsAtTheFirstWordThatIsNoLine) {
  // Words may be separated by spaces alone. The complete LINE record after END is not counted, so
  // the result is 1 and not 2.
  const CHatchPattern p = Load("ORVMIMAR_HATCH_FILE A DEFAULT_SCALE 1 LINE 0 0 1 0 END LINE 0 0 0 1");
  EXPECT_EQ(p.GetLineCount(), 1);
}

TEST_F(HatchPattern, BrokenFilesGiveWhatCameBeforeTheBreak) {
  const struct {
    const char* contents;
    const char* name;
    double scale;
    int lines;
  } cases[] = {
      {"", "", 1.0, 0},
      {"ORVMIMAR_HATCH A DEFAULT_SCALE 2 LINE 0 0 1 1", "", 1.0, 0},                   // another tag
      {"ORVMIMAR_HATCH_FILE A", "A", 1.0, 0},                                          // name only
      {"ORVMIMAR_HATCH_FILE A SCALE 2 LINE 0 0 1 1", "A", 1.0, 0},                     // keyword wrong
      {"ORVMIMAR_HATCH_FILE A DEFAULT_SCALE 2", "A", 2.0, 0},                          // name and scale
      {"ORVMIMAR_HATCH_FILE A DEFAULT_SCALE 2 LINE", "A", 2.0, 0},                     // ends after LINE
      {"ORVMIMAR_HATCH_FILE A DEFAULT_SCALE 2 LINE 0 0 1 1 LINE 0 0.5", "A", 2.0, 1},  // inside a record
      {"ORVMIMAR_HATCH_FILE A DEFAULT_SCALE -2 LINE 0 0 1 1", "A", 1.0, 1},            // negative scale
      {"ORVMIMAR_HATCH_FILE A DEFAULT_SCALE 0 LINE 0 0 1 1", "A", 0.0, 1},             // zero stays
  };
  for (const auto& c : cases) {
    const CHatchPattern p = Load(c.contents);
    EXPECT_STREQ(p.m_name, c.name) << c.contents;
    EXPECT_DOUBLE_EQ(p.m_defaultScale, c.scale) << c.contents;
    EXPECT_EQ(p.GetLineCount(), c.lines) << c.contents;
  }
}

TEST_F(HatchPattern, AMissingFileGivesAnEmptyPattern) {
  // Built by hand, since the fixture's Load would create the file that has to be missing.
  CHatchPattern p;
  std::strcpy(p.m_fileName, "YOK.STY");
  p.m_lines.push_back({0, 0, 1, 1});
  p.Load();
  EXPECT_EQ(p.GetLineCount(), 0);
  EXPECT_STREQ(p.m_name, "");
  EXPECT_DOUBLE_EQ(p.m_defaultScale, 1.0);
}

TEST_F(HatchPattern, AnOverlongWordIsCutNotOverrun) {
  const std::string longName(300, 'K');
  const CHatchPattern p = Load("ORVMIMAR_HATCH_FILE " + longName + " DEFAULT_SCALE 3 LINE 0 0 1 1");
  // Of the 300 letters 127 are kept. The other 173 are then met where DEFAULT_SCALE should stand,
  // so reading ends there, with the scale at 1 and no lines.
  EXPECT_EQ(std::strlen(p.m_name), 127u);
  EXPECT_DOUBLE_EQ(p.m_defaultScale, 1.0) << "the rest of the long word is no keyword";
  EXPECT_EQ(p.GetLineCount(), 0);
}
