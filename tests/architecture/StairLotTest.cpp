// Secondary nodes: their methods read from text and the places they give, a zero distance kept off the node.
#include "architecture/StairLot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/BinaryFile.h"
#include "tests/architecture/StairTestSupport.h"

using namespace stairtest;

namespace {
// Reads secondary nodes from key text against named reference nodes in a definition, then checks
// where they land. One test runs a table of placement methods, one expects a failed read, and one
// compares a stored and a cloned node with what was read. The definition must hold the reference
// nodes before a read, since names are looked up there.
class StairLotTest : public StairFileTest {};
}  // namespace

TEST_F(StairLotTest, EachMethodPlacesTheNodeFromItsReferences) {
  struct Case {
    const char* text;
    double x;
    double y;
  };
  // DX and DY are added after the method has placed the point. OFFSET|1 goes 1 from A towards B,
  // to (1, 0), and DY lifts it to (1, 0.5). INTOFFSET|1 shifts both lines by 1 to their left, y =
  // 0 to y = 1 and x = 4 to x = 3, which cross at (3, 1). A zero ratio acts as 0.0001, hence
  // 0.0004 over a span of 4.
  const Case cases[] = {
      {"NAME=S\nMETHOD=OFFSET|1\nREFNODES=A,B\nDX=0\nDY=0.5\n", 1.0, 0.5},
      {"NAME=S\nMETHOD=OFFSET|0\nREFNODES=A,B\nDX=0\nDY=0\n", 0.0001, 0.0},
      {"NAME=S\nMETHOD=RATIO|0.25\nREFNODES=A,C\nDX=0\nDY=0\n", 1.0, 1.0},
      {"NAME=S\nMETHOD=RATIO|0\nREFNODES=A,C\nDX=0\nDY=0\n", 0.0004, 0.0004},
      {"NAME=S\nMETHOD=FREE|2|3\nDX=1\nDY=1\n", 3.0, 4.0},
      {"NAME=S\nMETHOD=INTOFFSET|1\nREFNODES=A,B,B,D\nDX=0\nDY=0\n", 3.0, 1.0},
      {"NAME=S\nMETHOD=INTOFFSET|1\nREFNODES=A,B,C,E\nDX=0\nDY=0\n", 4.0, 5.0},  // parallel: the moved C
      {"NAME=S\nMETHOD=ELSE|1\nREFNODES=A,B\nDX=2\nDY=3\n", 2.0, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CStairDefinition definition;
    AddNode(definition, "A", "0", "0");
    AddNode(definition, "B", "4", "0");
    AddNode(definition, "C", "4", "4");
    AddNode(definition, "D", "4", "4");
    AddNode(definition, "E", "8", "4");
    STAIR_FILE* reader = Open(c.text);
    CStairLot lot(&definition);
    lot.Read(reader);
    EXPECT_NEAR(lot.GetX(), c.x, 1e-9);
    EXPECT_NEAR(lot.GetY(), c.y, 1e-9);
    // The five reference nodes took ids 1 to 5, so reading takes the next.
    EXPECT_EQ(lot.id, 6);
  }
}

TEST_F(StairLotTest, AnUnknownReferenceNamesTheNode) {
  CStairDefinition definition;
  AddNode(definition, "A", "0", "0");
  STAIR_FILE* reader = Open("NAME=S\nMETHOD=OFFSET|1\nREFNODES=A,Z\n");
  CStairLot lot(&definition);
  // The expected box is registered before the read that raises it.
  orv::testing::ExpectMessageBox(IDOK, "Satır 3 : Düğüm noktası Z bulunamadı.");
  EXPECT_EQ(RaisedAt([&] { lot.Read(reader); }), 3);
}

TEST_F(StairLotTest, AStoredAndACopiedNodeKeepTheirMethodAndReferences) {
  CStairDefinition definition;
  AddNode(definition, "A", "0", "0");
  AddNode(definition, "B", "4", "0");
  STAIR_FILE* reader = Open("NAME=S\nMETHOD=OFFSET|1.5\nREFNODES=A,B\nDX=0\nDY=2\n");
  CStairLot lot(&definition);
  lot.Read(reader);
  std::string path = ProgramPath("lot.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    lot.Write(out);
    out.Close();
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
  CStairLot loaded(&definition);
  ASSERT_TRUE(loaded.Load(in));
  // Load must consume exactly what Write produced.
  EXPECT_EQ(in.GetRemaining(), 0);
  std::unique_ptr<CStairLot> copied(lot.CloneInto(&definition));
  for (const CStairLot* l : {static_cast<const CStairLot*>(&loaded), static_cast<const CStairLot*>(copied.get())}) {
    EXPECT_STREQ(l->name, "S");
    EXPECT_EQ(l->id, lot.id);
    EXPECT_EQ(l->method, STAIR_LOT_OFFSET);
    // OFFSET was given one value, so no second formula exists after either route.
    EXPECT_EQ(l->second, nullptr);
    // 1.5 from A towards B, which needs both references intact.
    EXPECT_EQ(l->GetX(), 1.5);
    EXPECT_EQ(l->GetY(), 2.0);
  }
}
