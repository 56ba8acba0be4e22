// Primary nodes: read from text with offsets 0, mirrored x with the offset added after, stored and copied whole.
#include "architecture/StairNode.h"

#include <gtest/gtest.h>

#include "model/BinaryFile.h"
#include "tests/architecture/StairTestSupport.h"

using namespace stairtest;

namespace {
// Exercises a node's x and y formulas along the ways a node comes into being: parsed from text,
// added by a helper, loaded from a binary file or cloned. Each node is tied to a definition, which
// hands out ids and carries the mirrored flag. CStairMeasure::Value and CStairOffset::Value then
// turn the formulas and offsets into coordinates.
class StairNodeTest : public StairFileTest {};
}  // namespace

TEST_F(StairNodeTest, ANodeReadFromTextHasNoOffsetsAndTakesTheNextId) {
  CStairDefinition definition;
  definition.nextId = 7;
  STAIR_FILE* reader = Open("NAME=A\nX=2|ignored\nY=3\n");
  CStairNode node(&definition);
  node.Read(reader);
  EXPECT_STREQ(node.name, "A");
  EXPECT_EQ(node.id, 7);
  EXPECT_EQ(definition.nextId, 8);
  EXPECT_EQ(node.xOffset, 0.0);
  EXPECT_EQ(node.yOffset, 0.0);
  EXPECT_EQ(node.active, 1);
  EXPECT_EQ(CStairMeasure::Value(node, true), 2.0);
  EXPECT_EQ(CStairOffset::Value(node), 3.0);
}

TEST_F(StairNodeTest, AMirrorNegatesTheFormulaButNotTheOffset) {
  struct Case {
    BYTE mirrored;
    bool mirror;
    double x;
  };
  // Only both flags together negate: -2 + 0.5 = -1.5, otherwise 2 + 0.5 = 2.5. Negating the sum
  // instead would give -2.5.
  const Case cases[] = {{1, true, -1.5}, {1, false, 2.5}, {0, true, 2.5}, {0, false, 2.5}};
  for (const Case& c : cases) {
    CStairDefinition definition;
    definition.mirrored = c.mirrored;
    CStairNode* node = AddNode(definition, "A", "2", "1");
    node->xOffset = 0.5;
    node->yOffset = 0.25;
    EXPECT_EQ(CStairMeasure::Value(*node, c.mirror), c.x);
    EXPECT_EQ(CStairOffset::Value(*node), 1.25);  // y is never mirrored
  }
}

TEST_F(StairNodeTest, AMissingKeyStopsTheNode) {
  CStairDefinition definition;
  STAIR_FILE* reader = Open("NAME=A\n\nY=3\n");
  CStairNode node(&definition);
  orv::testing::ExpectMessageBox(IDOK, "Satır 3 : Veri \"X\" bulunamadı.");
  EXPECT_EQ(RaisedAt([&] { node.Read(reader); }), 3);
}

TEST_F(StairNodeTest, AStoredAndACopiedNodeKeepNameIdFormulasAndOffsets) {
  CStairDefinition definition;
  CStairNode* node = AddNode(definition, "Köşe", "W/2", "1+H");
  // Set by hand so that a freshly taken id cannot pass for the kept one.
  node->id = 42;
  node->xOffset = 0.125;
  node->yOffset = -0.5;
  std::string path = ProgramPath("node.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    node->Write(out);
    out.Close();
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
  CStairDefinition target;
  CStairNode loaded(&target);
  ASSERT_TRUE(loaded.Load(in));
  // Load must consume exactly what Write produced, or whatever follows a node in a file would be
  // misread.
  EXPECT_EQ(in.GetRemaining(), 0);
  std::unique_ptr<CStairNode> copied(node->CloneInto(&target));
  for (const CStairNode* n : {static_cast<const CStairNode*>(&loaded), static_cast<const CStairNode*>(copied.get())}) {
    EXPECT_STREQ(n->name, "Köşe");
    EXPECT_EQ(n->id, 42);
    EXPECT_STREQ(n->x->GetText(), "W/2");
    EXPECT_STREQ(n->y->GetText(), "1+H");
    EXPECT_EQ(n->xOffset, 0.125);
    EXPECT_EQ(n->yOffset, -0.5);
    EXPECT_EQ(n->active, 1);
    // Both belong to the receiving definition, not to the one the source node came from.
    EXPECT_EQ(n->GetDefinition(), &target);
  }
}
