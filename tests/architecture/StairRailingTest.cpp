// Stair railings: their keys, the baluster counts that follow a line's shape, neighbour names cut to their field,
// the stored form with shifted balusters and hidden lines, and copies for another definition.
#include "architecture/StairRailing.h"

#include <gtest/gtest.h>

#include "architecture/StairDefinition.h"
#include "model/BinaryFile.h"
#include "tests/architecture/StairTestSupport.h"
#include "tests/model/ModelTestFiles.h"

using namespace stairtest;

namespace {

// Holds a definition with three secondary nodes. The tests build their railings against it, so
// node names in the text resolve to ids that are known beforehand.
class StairRailingTest : public StairFileTest {
 protected:
  void SetUp() override {
    StairFileTest::SetUp();
    // The order matters: the nodes take ids 1, 2 and 3, which the tests compare with, and the next
    // object gets 4.
    AddLot(definition_, "S1", 0, 0);
    AddLot(definition_, "S2", 2, 0);
    AddLot(definition_, "S3", 2, 2);
  }
  CStairDefinition definition_;
};

}  // namespace

TEST_F(StairRailingTest, ARailingReadsItsLinesWithTheirBalusterCounts) {
  const std::string longName(150, 'r');
  // The three lines cover the three shapes. The baluster count is the last field of each: the
  // straight line and the arc have it right after the shape, while the curve puts its order and
  // piece count first, so 3|12|9 means nine balusters.
  STAIR_FILE* reader = Open(
      "NAME=R\nLINECOUNT=3\nLINE=S1,S2|L|5\nLINE=S2,S3,S1|ARC|7\nLINE=S1,S2,S3|NURBS|3|12|9\n"
      "THICKNESS=0.05|1\nHEIGHT=H+0.1\nPREV=" +
      longName + "\nNEXT=R2\n");
  CStairRailing railing(&definition_);
  railing.Read(reader);
  EXPECT_STREQ(railing.name, "R");
  EXPECT_EQ(railing.id, 4);
  ASSERT_EQ(railing.lines.size(), 3u);
  struct Expected {
    int32_t shape, balusters;
    std::vector<int32_t> nodes;
  };
  // Nodes are kept as ids in the order written, so S2,S3,S1 becomes 2, 3, 1.
  const Expected expected[] = {
      {STAIR_LINE_STRAIGHT, 5, {1, 2}}, {STAIR_LINE_ARC, 7, {2, 3, 1}}, {STAIR_LINE_CURVE, 9, {1, 2, 3}}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CStairRailingLine& line = *railing.lines[i];
    EXPECT_EQ(line.shape, expected[i].shape);
    EXPECT_EQ(line.GetBalusterCount(), expected[i].balusters);
    EXPECT_EQ(line.nodes, expected[i].nodes);
    EXPECT_EQ(line.shown, 1);
    for (double shift : line.balusterShifts) EXPECT_EQ(shift, 0.0);
  }
  EXPECT_EQ(railing.lines[2]->order, 3);
  EXPECT_EQ(railing.lines[2]->segments, 12);
  EXPECT_STREQ(railing.thickness->GetText(), "0.05");
  EXPECT_STREQ(railing.height->GetText(), "H+0.1");
  // The 150 letters given for PREV are cut to 125, and NEXT on the following line still reads
  // correctly.
  EXPECT_EQ(std::string(railing.previous), longName.substr(0, 125));
  EXPECT_STREQ(railing.next, "R2");
  // Three nodes and one railing have used ids 1 to 4; the railing's lines take none.
  EXPECT_EQ(definition_.nextId, 5);
}

TEST_F(StairRailingTest, AnUnknownNodeOrAMissingKeyStopsTheRailing) {
  orv::testing::ExpectMessageBox(IDOK, "Satır 3 : Düğüm noktası S9 bulunamadı.");
  STAIR_FILE* reader = Open("NAME=R\nLINECOUNT=1\nLINE=S1,S9|L|5\n");
  CStairRailing railing(&definition_);
  EXPECT_EQ(RaisedAt([&] { railing.Read(reader); }), 3);
  orv::testing::ExpectMessageBox(IDOK, "Satır 4 : Veri \"HEIGHT\" bulunamadı.");
  reader = Open("NAME=R\nLINECOUNT=1\nLINE=S1,S2|L|5\nTHICKNESS=0.05\n", "second.txt");
  CStairRailing second(&definition_);
  EXPECT_EQ(RaisedAt([&] { second.Read(reader); }), 4);
}

TEST_F(StairRailingTest, ARailingIsStoredWithItsShiftsAndCopiedForAnotherDefinition) {
  // The second line has no balusters, so an empty shift list goes through the stored form too.
  STAIR_FILE* reader =
      Open("NAME=R\nLINECOUNT=2\nLINE=S1,S2|L|3\nLINE=S2,S3|L|0\nTHICKNESS=0.05\nHEIGHT=0.9\nPREV=R0\nNEXT=\n");
  CStairRailing railing(&definition_);
  railing.Read(reader);
  railing.lines[0]->balusterShifts = {0.0, -0.125, 0.25};
  railing.lines[1]->shown = 0;
  const std::string first = ProgramPath("railing.bin"), second = ProgramPath("railing2.bin");
  {
    CBinaryFile out(first.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    railing.Write(out);
    out.Close();
  }
  CStairRailing back(&definition_);
  {
    CBinaryFile in(first.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
    ASSERT_TRUE(back.Load(in));
    // Nothing left over means Load consumed exactly what Write produced.
    EXPECT_EQ(in.GetRemaining(), 0);
    CBinaryFile out(second.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    back.Write(out);
    out.Close();
  }
  // Comparing the bytes also covers fields that have no check of their own below.
  EXPECT_EQ(orv::testing::FileBytes(first), orv::testing::FileBytes(second));
  EXPECT_EQ(back.lines[0]->balusterShifts, (std::vector<double>{0.0, -0.125, 0.25}));
  EXPECT_EQ(back.lines[1]->shown, 0);
  EXPECT_STREQ(back.previous, "R0");
  EXPECT_DOUBLE_EQ(back.height->Evaluate(), 0.9);

  // A baluster count that the rest of the stream cannot hold is refused.
  std::vector<unsigned char> bytes = orv::testing::FileBytes(first);
  // Name (flag, length, "R"), id, line count, then the first line: shape, order, pieces, node count, two ids, shown.
  const size_t count = sizeof ORV_BLOCK_FILE_HEADER + 7 + 4 + 4 + 16 + 8 + 1;
  // Confirms that the offset lands on the count's low byte, so a changed layout fails here instead
  // of damaging some other field.
  ASSERT_EQ(bytes[count], 3);
  // Setting the high byte turns 3 into 0x10000003, about 268 million shifts or just over 2 GB at
  // eight bytes each.
  bytes[count + 3] = 0x10;
  orv::testing::WriteFileBytes(second, bytes);
  CBinaryFile in(second.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
  CStairRailing lying(&definition_);
  EXPECT_FALSE(lying.Load(in));
  EXPECT_TRUE(in.HasReadFailed());

  // The target has no nodes of its own; the copy keeps its id and content and changes only the
  // definition it belongs to.
  CStairDefinition target;
  std::unique_ptr<CStairRailing> copy(railing.CloneInto(&target));
  EXPECT_EQ(copy->id, railing.id);
  EXPECT_EQ(copy->GetDefinition(), &target);
  EXPECT_EQ(copy->lines[0]->balusterShifts, railing.lines[0]->balusterShifts);
  EXPECT_EQ(copy->lines[1]->shown, 0);
  EXPECT_STREQ(copy->height->GetText(), "0.9");
  EXPECT_STREQ(copy->previous, "R0");
}

TEST_F(StairRailingTest, TheRailingFormulasKeepTheirValuesUntilTheDefinitionResetsItsCaches) {
  auto variable = std::make_unique<CStairVariable>(&definition_);
  std::strcpy(variable->name, "T");
  variable->value = 0.05;
  definition_.variables.push_back(std::move(variable));
  auto railing = std::make_unique<CStairRailing>(&definition_);
  railing->thickness = std::make_unique<CStairExpression>(&definition_, "T*2");
  railing->height = std::make_unique<CStairExpression>(&definition_, "T+0.85");
  // The reference stays valid after the move below, because only the pointer changes hands, not
  // the railing.
  CStairRailing& r = *railing;
  definition_.railings.push_back(std::move(railing));
  EXPECT_DOUBLE_EQ(r.thickness->Evaluate(), 0.1);
  EXPECT_DOUBLE_EQ(r.height->Evaluate(), 0.9);
  // T*2 would now give 0.2, so the 0.1 that follows can only be the value kept from the first
  // evaluation.
  definition_.variables[0]->value = 0.1;
  EXPECT_DOUBLE_EQ(r.thickness->Evaluate(), 0.1);
  definition_.ResetCaches();
  EXPECT_DOUBLE_EQ(r.thickness->Evaluate(), 0.2);
  EXPECT_DOUBLE_EQ(r.height->Evaluate(), 0.95);
}
