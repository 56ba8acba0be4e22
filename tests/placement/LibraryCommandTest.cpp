// Scenarios of the library command driven through the plan window's input: the block that hangs at the cursor and is
// fixed by a click, Space stepping its reference point round the nine places, Enter and the mouse turning it, the
// block on a slab belonging to it, and an element that cannot be read.
#include "placement/LibraryCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "drafting/LibraryBlock.h"
#include "drafting/LibraryElement.h"
#include "model/GeneralOptions.h"
#include "tests/drafting/LibraryTestFiles.h"
#include "tests/placement/SlabEditFixture.h"
#include "tests/shell/ProgramAppFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kLibrary = 12990;
constexpr UINT kLibraryCommandTestEscape = 27;

class LibraryCommandTest : public SlabEditTest {
 protected:
  void SetUp() override {
    SlabEditTest::SetUp();
    g_generalOptions->m_rightButtonMenu = 0;
    for (const char* name : {"RUD", "STAIR", "KTP"}) std::filesystem::create_directories(ProgramPath(name));
    WriteHostFile(ProgramPath("KTP/masa.ovk"), ElementFileBytes(TableContents()));
    app_ = std::make_unique<ProgramApp>(frame_);
    LibraryApp::Choose("MASA.OVK", "MOBILYA.KTP");
    CLibrarySettings& s = g_objectSettings->m_library;
    s.m_referenceMode = 0;
    s.m_angle = 0;
    s.m_scaleX = s.m_scaleY = s.m_scaleZ = 1;
    SetFastDrawing(false);
  }
  void TearDown() override {
    // The cached elements go while the drafting layer that reads them is there; the application after the records.
    app_->Get()->ClearLibraryBlocks();
    SlabEditTest::TearDown();
    app_.reset();
  }
  CLibraryCommand* Command() const { return dynamic_cast<CLibraryCommand*>(Running()); }
  std::vector<CDrawObject*> Blocks() const { return ObjectsOfKind(KIND_LIBRARY_BLOCK); }
  // The element's leg line, whose ends show where the element lies against the insertion point.
  static LibraryLine Leg(const CLibraryBlock* block) { return block->GetElement()->m_lines.at(0); }

  std::unique_ptr<ProgramApp> app_;
};

TEST_F(LibraryCommandTest, TheBlockFollowsTheCursorAndTheSecondClickPlacesItWithOneUndoRecord) {
  SendCommand(kLibrary);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Prompt(), "Kütüphanenin yerleştirileceği noktayı belirleyin.");
  CLibraryBlock* block = Command()->GetBlockInHand();
  ASSERT_NE(block, nullptr);
  MoveTo(3, 2);
  EXPECT_NEAR(block->m_x[0], 3, 1e-9);
  EXPECT_NEAR(block->m_y[0], 2, 1e-9);
  MoveTo(4, 3);
  ClickAt(4, 3);
  ASSERT_NE(Command(), nullptr);
  EXPECT_TRUE(Blocks().empty());
  MoveTo(7, 4);  // the block stays fixed
  ClickAt(7, 4);
  EXPECT_EQ(Command(), nullptr);
  ASSERT_EQ(Blocks().size(), 1u);
  EXPECT_EQ(Blocks()[0], block);
  EXPECT_NEAR(block->m_x[0], 4, 1e-9);
  EXPECT_NEAR(block->m_y[0], 3, 1e-9);
  EXPECT_NEAR(block->m_angle, 0, 1e-9);
  // The 2 x 1 table centred on the insertion point: its leg at the element's origin lies at (-1, -0.5).
  EXPECT_NEAR(Leg(block).start.x, -1, 1e-9);
  EXPECT_NEAR(Leg(block).start.y, -0.5, 1e-9);
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  plan_->Undo();
  EXPECT_TRUE(Blocks().empty());
}

TEST_F(LibraryCommandTest, SpaceStepsTheReferencePointRoundTheNinePlacesBackToTheFirst) {
  SendCommand(kLibrary);
  MoveTo(5, 5);
  ClickAt(5, 5);
  CLibraryBlock* block = Command()->GetBlockInHand();
  ASSERT_NE(block, nullptr);
  // Where the element's origin (its lower left corner) lies against the insertion point for each place of a box
  // 2 by 1: 0 centre, 1 upper left, 2 upper right, 3 lower left, 4 lower right, 5 left middle, 6 right middle,
  // 7 lower middle, 8 upper middle.
  const Point2D origin[9] = {{-1, -0.5}, {0, -1}, {-2, -1}, {0, 0}, {-2, 0}, {0, -0.5}, {-2, -0.5}, {-1, 0}, {-1, -1}};
  for (int step = 1; step <= 9; ++step) {
    Char(' ');
    const int mode = step % 9;
    EXPECT_EQ(Command()->GetReferenceMode(), mode);
    EXPECT_NEAR(Leg(block).start.x, origin[mode].x, 1e-9) << mode;
    EXPECT_NEAR(Leg(block).start.y, origin[mode].y, 1e-9) << mode;
  }
  Char(' ');
  ClickAt(9, 4);
  ASSERT_EQ(Blocks().size(), 1u);
  EXPECT_EQ(block->m_referenceMode, 1);
}

TEST_F(LibraryCommandTest, EnterAndAMoveLeftOfTheInsertionPointTurnTheBlockHalfWayRound) {
  SendCommand(kLibrary);
  MoveTo(5, 2);
  ClickAt(5, 2);
  CLibraryBlock* block = Command()->GetBlockInHand();
  Char(VK_RETURN);
  EXPECT_TRUE(Command()->IsRotating());
  MoveTo(8, 2);  // right of the point: unturned
  EXPECT_NEAR(block->m_angle, 0, 1e-9);
  MoveTo(5, 5);  // above it: a quarter turn
  EXPECT_NEAR(block->m_angle, 90, 1e-9);
  MoveTo(2, 2);
  ClickAt(2, 2);
  EXPECT_EQ(Command(), nullptr);
  ASSERT_EQ(Blocks().size(), 1u);
  EXPECT_NEAR(std::fabs(block->m_angle), 180, 1e-9);
  // The leg at the element's origin turned about the insertion point: from (-1, -0.5) to (1, 0.5).
  EXPECT_NEAR(Leg(block).start.x, 1, 1e-9);
  EXPECT_NEAR(Leg(block).start.y, 0.5, 1e-9);
  EXPECT_NEAR(block->m_x[0], 5, 1e-9);
  EXPECT_NEAR(block->m_y[0], 2, 1e-9);
}

TEST_F(LibraryCommandTest, ABlockClickedOnASlabBelongsToItAndTheFastModePlacesItAtOnce) {
  SetFastDrawing(true);
  CDrawObject* slab = Bay(0, 0, 5, 4);
  ASSERT_NE(slab, nullptr);
  SendCommand(kLibrary);
  MoveTo(2.5, 2);
  ClickAt(2.5, 2);
  EXPECT_EQ(Command(), nullptr);
  const std::vector<CDrawObject*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_EQ(blocks[0]->GetParentCount(), 1);
  EXPECT_EQ(blocks[0]->GetParent(0), slab);
}

TEST_F(LibraryCommandTest, AnElementThatCannotBeReadGivesTheMessageAndEndsTheCommand) {
  LibraryApp::Choose("YOK.OVK", "MOBILYA.KTP");
  ExpectMessageBox(IDOK, "Hatalı kütüphane dosyası !");
  SendCommand(kLibrary);
  EXPECT_EQ(Command(), nullptr);
  ASSERT_FALSE(MessageBoxes().empty());
  EXPECT_TRUE(MessageBoxes().back().type & MB_ICONWARNING);
  ClickAt(2, 2);
  EXPECT_TRUE(Blocks().empty());
}

TEST_F(LibraryCommandTest, EscapeDropsTheBlockInHand) {
  SendCommand(kLibrary);
  MoveTo(3, 3);
  ClickAt(3, 3);
  Char(kLibraryCommandTestEscape);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_TRUE(Blocks().empty());
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

}  // namespace
}  // namespace orv::testing
