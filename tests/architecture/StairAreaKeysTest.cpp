// The area keys that name records or take words: lists of contours, walk lines and railings with their empty items
// and "NULL", the words of TYPE, SKEWMETHOD and RT_LOC, and the failures they end with.
#include "architecture/StairAreaKeys.h"

#include <gtest/gtest.h>

#include "architecture/StairContour.h"
#include "architecture/StairRailing.h"
#include "tests/architecture/StairTestSupport.h"

using namespace stairtest;
using orv::testing::ExpectMessageBox;

namespace {

// Gives each test a definition with two records of each sort that the list keys can name, so that
// order, omission and a missing name can be told apart.
class StairAreaKeysTest : public StairFileTest {
 protected:
  void SetUp() override {
    StairFileTest::SetUp();
    AddNode(definition_, "A", "0", "0");
    AddNode(definition_, "B", "1", "0");
    AddLot(definition_, "S1", 0, 0);
    AddLot(definition_, "S2", 1, 0);
    for (const char* name : {"K1", "K2"}) {
      auto contour = std::make_unique<CStairContour>(&definition_);
      std::strcpy(contour->name, name);
      // Ids are handed out one after another, so adding a record or changing the order of creation
      // here shifts the numbers the tests expect.
      contour->id = definition_.TakeId();
      // Each contour and walk line gets one line, because naming it in an area's list also marks
      // its lines with that area.
      contour->lines.push_back(std::make_unique<CStairContourLine>(&definition_));
      definition_.contours.push_back(std::move(contour));
    }
    for (const char* name : {"L1", "L2"}) {
      auto travel = std::make_unique<CStairTravelLine>(&definition_);
      std::strcpy(travel->name, name);
      travel->id = definition_.TakeId();
      travel->lines.push_back(std::make_unique<CStairLine>(&definition_));
      definition_.travelLines.push_back(std::move(travel));
    }
    for (const char* name : {"R1", "R2"}) {
      auto railing = std::make_unique<CStairRailing>(&definition_);
      std::strcpy(railing->name, name);
      railing->id = definition_.TakeId();
      definition_.railings.push_back(std::move(railing));
    }
  }
  CStairDefinition definition_;  // ids: A 1, B 2, S1 3, S2 4, K1 5, K2 6, L1 7, L2 8, R1 9, R2 10
};

}  // namespace

// The three lists treat odd items differently. In RAILINGS an empty item ends the list, so
// "R1,,R2" gives just R1. In CONTOURS it is looked up as a name and fails, which is why that
// message has a gap of two spaces. In LOTS the word NULL is skipped and reading goes on, so
// "L1,NULL,L2" gives 7 and 8.
TEST_F(StairAreaKeysTest, ListsGiveTheIdsOfTheRecordsTheyName) {
  struct Case {
    const char* text;
    std::vector<int32_t> ids;
    const char* message;  // empty when the list is read whole
  };
  const Case cases[] = {
      {"RAILINGS=\n", {}, ""},
      {"RAILINGS=R1\n", {9}, ""},
      {"RAILINGS=R1,,R2\n", {9}, ""},
      {"RAILINGS=R2,R1\n", {10, 9}, ""},
      {"RAILINGS=R1,R3\n", {}, "Satır 1 : Korkuluk R3 bulunamadı."},
      {"CONTOURS=K1,K2\n", {5, 6}, ""},
      {"CONTOURS=K1,\n", {}, "Satır 1 : Kontur  bulunamadı."},
      {"CONTOURS=\n", {}, "Satır 1 : Kontur  bulunamadı."},
      {"CONTOURS=k1\n", {}, "Satır 1 : Kontur k1 bulunamadı."},
      {"LOTS=NULL\n", {}, ""},
      {"LOTS=L1,NULL,L2\n", {7, 8}, ""},
      {"LOTS=L3\n", {}, "Satır 1 : Merdiven çıkış hattı bulunamadı."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    STAIR_FILE* reader = Open(c.text);
    std::vector<int32_t> ids;
    bool failing = c.message[0] != '\0';
    // The message must be announced before the read, since the box comes up during it.
    if (failing) ExpectMessageBox(IDOK, c.message);
    // RaisedAt gives the line at which the read failed, or 0 when it ran through; each text has a
    // single line, so a failure is at 1.
    int raised = RaisedAt([&] {
      // The first letter of the key picks the reader, so a case for a new key needs a first letter
      // of its own. LOTS names walk lines such as L1, not the lots S1 and S2.
      if (c.text[0] == 'R') ids = ReadAreaRailings(reader, definition_);
      if (c.text[0] == 'C') ids = ReadAreaContours(reader, definition_, 77);
      if (c.text[0] == 'L') ids = ReadAreaLots(reader, definition_, 77);
    });
    EXPECT_EQ(raised, failing ? 1 : 0);
    if (!failing) {
      EXPECT_EQ(ids, c.ids);
    }
  }
}

// One reader serves both calls, each taking the next line of the text, so the calls must follow
// the order of the keys.
TEST_F(StairAreaKeysTest, NamedContoursAndWalkLinesRecordTheirArea) {
  STAIR_FILE* reader = Open("CONTOURS=K2\nLOTS=NULL,L1\n");
  ReadAreaContours(reader, definition_, 31);
  ReadAreaLots(reader, definition_, 31);
  // K1 is not named and keeps area 0.
  EXPECT_EQ(definition_.contours[0]->lines[0]->area, 0);
  EXPECT_EQ(definition_.contours[1]->lines[0]->area, 31);
  // A walk line carries the area on itself as well as on its lines, and the two must agree.
  EXPECT_EQ(definition_.travelLines[0]->area, 31);
  EXPECT_EQ(definition_.travelLines[0]->lines[0]->area, 31);
  EXPECT_EQ(definition_.travelLines[1]->area, 0);
}

// Every call reads one line, so the calls below must stay in the order of the text.
TEST_F(StairAreaKeysTest, WordsAreCaseSensitive) {
  STAIR_FILE* reader = Open(
      "TYPE=LANDING\nTYPE=STAIR_AREA\nSKEWMETHOD=CONSTANT\nSKEWMETHOD=NONLINEAR\nSKEWMETHOD=constant\nRT_LOC=LEFT\n"
      "RT_LOC=RIGHT\nRT_LOC=MIDDLE\nRT_ANGLE=LOCAL|30\nRT_ANGLE=GLOBAL|45\nRT_OFFSET=0.1|-0.2\nTOPTREAD=1|0\n"
      "TYPE=landing\n");
  EXPECT_EQ(ReadAreaType(reader), 1);
  EXPECT_EQ(ReadAreaType(reader), 0);
  EXPECT_EQ(ReadSkewMethod(reader), 0);
  EXPECT_EQ(ReadSkewMethod(reader), 2);
  // The lower-case "constant" is not recognised, yet it raises no failure: it gives 1, where
  // CONSTANT gives 0 and NONLINEAR 2.
  EXPECT_EQ(ReadSkewMethod(reader), 1);
  EXPECT_EQ(ReadTreadNumberSide(reader), 0);
  EXPECT_EQ(ReadTreadNumberSide(reader), 1);
  EXPECT_EQ(ReadTreadNumberSide(reader), 2);
  // Starting at 9 shows that the 0 for LOCAL was really written and not left over; GLOBAL writes
  // 1. The pair of integers further down starts at 9 for the same reason.
  BYTE global = 9;
  double angle = 0.0;
  ReadTreadNumberAngle(reader, &global, &angle);
  EXPECT_EQ(global, 0);
  EXPECT_EQ(angle, 30.0);
  ReadTreadNumberAngle(reader, &global, &angle);
  EXPECT_EQ(global, 1);
  EXPECT_EQ(angle, 45.0);
  double x = 0.0, y = 0.0;
  ReadDoublePair(reader, "RT_OFFSET", &x, &y);
  EXPECT_EQ(x, 0.1);
  EXPECT_EQ(y, -0.2);
  int32_t first = 9, second = 9;
  ReadIntPair(reader, "TOPTREAD", &first, &second);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // Unlike the skew method, the area type has no fallback, so the lower-case "landing" on the
  // thirteenth and last line ends the read with a message naming that line.
  ExpectMessageBox(IDOK, "Satır 13 : Alan tipi belirlenemedi.");
  EXPECT_EQ(RaisedAt([&] { ReadAreaType(reader); }), 13);
}
