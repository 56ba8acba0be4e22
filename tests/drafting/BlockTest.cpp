// Blocks: filling them with records and sub-objects, drawing, previewing, moving, rotating, exploding and re-homing
// them, and their stored form in project files, damaged bodies included.
#include "drafting/Block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "drafting/Line.h"
#include "foundation/ObjectSet.h"
#include "model/BinaryFile.h"
#include "model/ExplodeDevice.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "platform/testing/Golden.h"
#include "tests/drafting/DraftingFixture.h"
#include "tests/model/DraftingTestKinds.h"

namespace {

using orv::testing::DraftingProjectTest;
using orv::testing::DraftingTest;

// A whole drawing object that counts what the block asks of it.
class CountingObject : public CDrawObject {
 public:
  // The kind is free to choose, so one class can stand for a hatch or for a dimension and show
  // where the block treats the two differently.
  CountingObject(CDrawingWndModel* window, int32_t kind) : CDrawObject(window, 1) { SetKind(kind); }
  // The copy gets the base data but starts with its counters at zero, so draws of the original do
  // not show up in a clone.
  CDrawObject* Clone() const override {
    auto* copy = new CountingObject(m_window, m_kind);
    CopyBaseTo(copy);
    return copy;
  }
  void Draw() override { ++draws; }
  void DrawPreview() override {
    // Counts only while the no-preview bit is clear. A block that asked for a preview without
    // clearing the bit first would leave this counter unchanged.
    if (!HasStatus(OBJECT_NO_PREVIEW)) ++previews;
  }
  void FinishGeometry() override { ++finishes; }
  int32_t draws = 0, previews = 0, finishes = 0;
};

// Fixture for blocks kept outside the window's table. The vector owns them, so a test may use the
// raw pointer from Make until the end of the test without deleting it.
class Block : public DraftingTest {
 protected:
  CBlock* Make() {
    auto* block = new CBlock(window.get());
    block->AssignHandle();
    blocks.emplace_back(block);
    return block;
  }
  std::vector<std::unique_ptr<CBlock>> blocks;
  void TearDown() override {
    // The blocks point to the window, so they are destroyed before the base takes down what it set
    // up.
    blocks.clear();
    DraftingTest::TearDown();
  }
};

TEST_F(Block, ANewBlockIsAnEmptyKind35WithItsInsertionPointAtTheOrigin) {
  CBlock* block = Make();
  EXPECT_EQ(block->GetKind(), KIND_BLOCK);
  EXPECT_EQ(block->GetPointCount(), 1);
  EXPECT_EQ(block->m_x[0], 0);
  EXPECT_EQ(block->m_y[0], 0);
  EXPECT_EQ(block->m_reserved, 2);
  EXPECT_EQ(block->GetItemCount(), 0);
  Point2D p{1, 1};
  // An empty block has nothing to snap to, and its insertion point does not count as a target
  // either.
  EXPECT_FALSE(block->SnapEndPoint(p, false));
  EXPECT_FALSE(block->SnapMidPoint(p, false));
  EXPECT_FALSE(block->SnapNearestPoint(p, false));
}

TEST_F(Block, LinesThatAreNoLengthOrAlreadyCoveredAreDropped) {
  CBlock* block = Make();
  block->AddLine(1, 1, 1, 1, 3);
  // The ends differ by only 1e-8 in each direction, which counts as no length just as equal ends
  // do.
  block->AddLine(1, 1, 1 + 1e-8, 1 - 1e-8, 3);
  EXPECT_EQ(block->GetItemCount(), 0);
  block->AddLine(0, 0, 4, 0, 3);
  ASSERT_EQ(block->GetLineCount(), 1);
  // Being new is judged by cover and not by equality: 1..3 lies within 0..4 on the same row, so
  // nothing is added.
  block->AddLineIfNew(1, 0, 3, 0, 3);  // inside the line of the same colour
  EXPECT_EQ(block->GetLineCount(), 1);
  block->AddLineIfNew(1, 0, 3, 0, 4);  // another colour never covers
  EXPECT_EQ(block->GetLineCount(), 2);
  // The stretch from 3 to 4 is already covered, but the end at 5 is not, so the line is kept, and
  // whole rather than trimmed.
  block->AddLineIfNew(3, 0, 5, 0, 3);  // one end beyond
  EXPECT_EQ(block->GetLineCount(), 3);
  block->AddLineIfNew(2, 2, 2, 2, 5);
  EXPECT_EQ(block->GetLineCount(), 3);
  // A ready-made record passes the same length test: 5e-8 is dropped, and the next line, one metre
  // long, becomes the fourth at index 3.
  block->AddLineRecord(BlockLine{0, 0, 5e-8, 0, 1});
  block->AddLineRecord(BlockLine{0, 0, 0, 1, 1});
  EXPECT_EQ(block->GetLineCount(), 4);
  EXPECT_EQ(block->GetLine(3).y2, 1);
}

TEST_F(Block, EqualCirclesOfOneColourAreKeptOnce) {
  CBlock* block = Make();
  block->AddCircleIfNew(1, 2, 0.5, 1);
  // Centre and radius are compared with a tolerance, and a difference of 5e-8 still counts as
  // equal. A radius off by 0.1 or another colour makes a new circle.
  block->AddCircleIfNew(1 + 5e-8, 2, 0.5 + 5e-8, 1);
  EXPECT_EQ(block->GetCircleCount(), 1);
  block->AddCircleIfNew(1, 2, 0.5, 2);
  EXPECT_EQ(block->GetCircleCount(), 2);
  block->AddCircleIfNew(1, 2, 0.6, 1);
  EXPECT_EQ(block->GetCircleCount(), 3);
  // AddCircle returns the stored record itself, not a copy, so a caller can go on to change the
  // circle in the block.
  BlockCircle* plain = block->AddCircle(1, 2, 0.5, 1);  // no test at all
  EXPECT_EQ(plain, &block->GetCircle(3));
  EXPECT_EQ(block->GetItemCount(), 4);
}

TEST_F(Block, TextsAreCountedAndTheLastMovesAcrossItsBaseline) {
  CBlock* block = Make();
  EXPECT_EQ(block->OffsetLastText(1), nullptr);  // no text: nothing moves
  EXPECT_EQ(block->AddText("S101", 1, 1, 0.2, "Arial", 0, 2, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE), 1);
  // The shift is at right angles to the text's direction. At angle 0 it goes straight up, from y 1
  // to 1.5.
  BlockText* moved = block->OffsetLastText(0.5);
  ASSERT_EQ(moved, &block->GetText(0));
  EXPECT_NEAR(moved->x, 1, 1e-9);
  EXPECT_NEAR(moved->y, 1.5, 1e-9);
  const std::string longFace(40, 'F');
  EXPECT_EQ(block->AddText("K1", 0, 0, 0.2, longFace.c_str(), 90, 2, TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP), 2);
  // At 90 degrees the same shift points left, so (0, 0) becomes (-0.5, 0). The first text is not
  // touched, as only the last one moves.
  moved = block->OffsetLastText(0.5);
  EXPECT_NEAR(moved->x, -0.5, 1e-9);
  EXPECT_NEAR(moved->y, 0, 1e-9);
  // A face name keeps 31 characters and its NUL.
  EXPECT_EQ(std::string(block->GetText(1).face), std::string(31, 'F'));
  EXPECT_STREQ(block->GetText(0).text, "S101");
}

TEST_F(Block, AddedObjectsLeaveTheWindowsTable) {
  CBlock* block = Make();
  auto* object = new CountingObject(window.get(), KIND_DIMENSION_FREE);
  object->AssignHandle();
  window->m_objects->Add(object);
  // AddObject returns the new number of sub-objects and takes the object out of the window's
  // table, so it is no longer found there by its handle. The block holds it from here on.
  EXPECT_EQ(block->AddObject(object), 1);
  EXPECT_EQ(window->m_objects->Find(object->GetHandle()), nullptr);
  // The line becomes a full object inside the block and not a line record, so the count of
  // sub-objects goes on to 2. It gets a handle without being entered in the window's table.
  EXPECT_EQ(block->AddLineEntity(0, 0, 2, 2, 4, "DASHED"), 2);
  auto* line = dynamic_cast<CLine*>(block->GetObject(1));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->m_lineType, Type("DASHED"));
  EXPECT_EQ(line->m_color, 4);
  EXPECT_EQ(line->m_lineThickness, 1);
  EXPECT_NEAR(line->m_planAngle, 45, 1e-9);
  EXPECT_NE(line->GetHandle(), 0);
  EXPECT_EQ(window->m_objects->Find(line->GetHandle()), nullptr);
  // A line type name that is not found falls back to CONTINUOUS; the line is still added.
  block->AddLineEntity(0, 0, 1, 0, 4, "no such type");
  EXPECT_EQ(dynamic_cast<CLine*>(block->GetObject(2))->m_lineType, Type("CONTINUOUS"));
  EXPECT_EQ(block->GetItemCount(), 3);
}

TEST_F(Block, RotatingTurnsTheRecordsAboutTheInsertionPointAndRaisesTextAngles) {
  CBlock* block = Make();
  block->AddLine(0, 0, 1, 0, 1);
  block->AddCircle(2, 0, 0.5, 1);
  block->AddText("A", 1, 0, 0.2, "Arial", 30, 1, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  auto* object = new CountingObject(window.get(), KIND_DIMENSION_FREE);
  object->SetNodeXY(0, 3, 0);
  block->AddObject(object);
  // The centre is the insertion point itself, so that point stays and the contents turn: (1, 0)
  // goes to (0, 1), the circle from (2, 0) to (0, 2), and the text angle from 30 to 120. The
  // sub-object turns by its own node, from (3, 0) to (0, 3).
  block->Rotate(90, Point2D{0, 0});
  const BlockLine& line = block->GetLine(0);
  EXPECT_NEAR(line.x1, 0, 1e-9);
  EXPECT_NEAR(line.y1, 0, 1e-9);
  EXPECT_NEAR(line.x2, 0, 1e-9);
  EXPECT_NEAR(line.y2, 1, 1e-9);
  EXPECT_NEAR(block->GetCircle(0).cx, 0, 1e-9);
  EXPECT_NEAR(block->GetCircle(0).cy, 2, 1e-9);
  EXPECT_NEAR(block->GetText(0).y, 1, 1e-9);
  EXPECT_EQ(block->GetText(0).angle, 120);
  EXPECT_NEAR(object->m_x[0], 0, 1e-9);
  EXPECT_NEAR(object->m_y[0], 3, 1e-9);
  // About another centre the insertion point travels; the records stay relative to it.
  block->Rotate(90, Point2D{1, 0});
  // The insertion point lies one metre left of the centre (1, 0), so a quarter turn puts it one
  // metre below, at (1, -1).
  EXPECT_NEAR(block->m_x[0], 1, 1e-9);
  EXPECT_NEAR(block->m_y[0], -1, 1e-9);
  // The relative end (0, 1) is turned about the insertion point and becomes (-1, 0); the centre of
  // the rotation plays no part in it.
  EXPECT_NEAR(block->GetLine(0).x2, -1, 1e-9);
  EXPECT_NEAR(block->GetLine(0).y2, 0, 1e-9);
  EXPECT_EQ(block->GetText(0).angle, 210);
  // Sub-objects hold drawing coordinates, so this one turns about the real centre: (0, 3) is (-1,
  // 3) from (1, 0), which turns to (-3, -1) and ends at (-2, -1).
  EXPECT_NEAR(object->m_x[0], -2, 1e-9);
  EXPECT_NEAR(object->m_y[0], -1, 1e-9);
}

TEST_F(Block, MovingShiftsTheDrawingAndEverySubObjectByOneDelta) {
  CBlock* block = Make();
  block->AddLine(0, 0, 1, 0.5, 1);
  block->AddCircle(0.5, 0.5, 0.25, 2);
  auto* object = new CountingObject(window.get(), KIND_DIMENSION_FREE);
  object->SetNodeXY(0, 0.25, 0.25);
  block->AddObject(object);
  block->AddLineEntity(0, 1, 1, 1, 3, "CONTINUOUS");
  // The extents must be current before they are copied, as the comparison below is with this saved
  // box.
  block->RecomputeExtent();
  const Box2D before = block->m_extents;
  // The ends of the line object are kept by value, since the move changes the arrays they come
  // from.
  const Segment2D lineBefore{{block->GetObject(1)->m_x[0], block->GetObject(1)->m_y[0]},
                             {block->GetObject(1)->m_x[1], block->GetObject(1)->m_y[1]}};
  // The block stands at the origin, so moving to (2, 1) means a delta of (2, 1). The box and the
  // sub-objects take that delta, for example 0.25 + 2 = 2.25, while the records need no change.
  block->MoveTo(2, 1);
  EXPECT_EQ(block->m_x[0], 2);
  EXPECT_EQ(block->m_y[0], 1);
  EXPECT_NEAR(block->m_extents.minX, before.minX + 2, 1e-9);
  EXPECT_NEAR(block->m_extents.minY, before.minY + 1, 1e-9);
  EXPECT_NEAR(block->m_extents.maxX, before.maxX + 2, 1e-9);
  EXPECT_NEAR(block->m_extents.maxY, before.maxY + 1, 1e-9);
  EXPECT_EQ(object->m_x[0], 2.25);
  EXPECT_EQ(object->m_y[0], 1.25);
  EXPECT_EQ(block->GetObject(1)->m_x[0], lineBefore.p1.x + 2);
  EXPECT_EQ(block->GetObject(1)->m_y[1], lineBefore.p2.y + 1);
  EXPECT_EQ(block->GetLine(0).x2, 1);  // records stay relative
  // Move carries the flag on to the sub-objects.
  block->Move(-1, -1, 0);
  // Move takes a delta where MoveTo takes a target: 2 - 1 = 1 for the insertion point and 2.25 - 1
  // = 1.25 for the sub-object.
  EXPECT_EQ(block->m_x[0], 1);
  EXPECT_EQ(object->m_x[0], 1.25);
}

TEST_F(Block, ShiftingPutsTheContentsLowerLeftCornerOnThePoint) {
  CBlock* block = Make();
  block->AddLine(-2, -1, 3, 4, 1);
  block->AddCircle(0, 0, 1, 1);
  auto* object = new CountingObject(window.get(), KIND_DIMENSION_FREE);
  object->SetNodeXY(0, 1, 1);
  block->AddObject(object);
  // The lower left corner of the contents is (-2, -1), so everything is shifted by (2, 1). The
  // circle's centre rises from 0 to 1 and the sub-object goes from x 1 to 3, while the insertion
  // point stays where it is.
  block->ShiftContentsTo(0, 0);
  EXPECT_EQ(block->m_x[0], 0);
  EXPECT_NEAR(block->m_extents.minX, 0, 1e-9);
  EXPECT_NEAR(block->m_extents.minY, 0, 1e-9);
  EXPECT_NEAR(block->GetLine(0).x1, 0, 1e-9);
  EXPECT_NEAR(block->GetCircle(0).cy, 1, 1e-9);
  EXPECT_NEAR(object->m_x[0], 3, 1e-9);
  // After the shift the insertion point and the lower left corner coincide, so moving the block to
  // (5, 6) puts that corner there as well.
  block->MoveTo(5, 6);
  EXPECT_NEAR(block->m_extents.minX, 5, 1e-9);
  EXPECT_NEAR(block->m_extents.minY, 6, 1e-9);
}

// A block of every record kind, a line object with a line type and a nested block, as a detail drawing makes one.
void FillDrawing(CBlock* block) {
  block->AddLine(0.5, 0.5, 4.5, 0.5, 1);
  block->AddLine(4.5, 0.5, 4.5, 3, 5);
  // This stretch is already covered by the first line in the same colour and is dropped, so the
  // drawing has two line records. The round trip test counts on that.
  block->AddLineIfNew(1, 0.5, 2, 0.5, 1);
  block->AddCircleIfNew(1.5, 2, 0.5, 3);
  block->AddText("S101 25/50", 2.5, 1, 0.3, "Times New Roman", 0, 1, TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
  block->AddText("K12", 5, 1, 0.25, "Arial", 90, 4, TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
  // Moves "K12", the last text so far. At 90 degrees the shift goes to the left, from x 5 to 4.9.
  block->OffsetLastText(0.1);
  // A text record may have no text at all. It is here so that drawing and storing both meet a null
  // pointer.
  block->AddText(nullptr, 1, 1, 0.2, "Arial", 0, 1, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  block->AddLineEntity(0.5, 3.5, 5.5, 3.5, 2, "DASHED");
  // The nested block gets its handle, contents and extents before it is added, so the outer
  // extents are calculated when the inner ones are already known. Once added, it is held by the
  // outer block.
  auto* inner = new CBlock(block->GetWindow());
  inner->AssignHandle();
  inner->AddCircle(3.5, 2, 0.3, 6);
  inner->AddText("1", 3.5, 2, 0.3, "Arial", 0, 6, TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE);
  inner->RecomputeExtent();
  block->AddObject(inner);
  block->RecomputeExtent();
}

TEST_F(Block, ABlockAndItsPreviewMatchTheirGoldenImages) {
  CBlock* block = Make();
  FillDrawing(block);
  {
    // The scope ends the first painting before the second begins, so the block and its preview
    // each get a canvas of their own.
    Painting painting(*window);
    block->Render(false);
    EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drafting/block"));
  }
  Painting painting(*window);
  // The test chooses the pen for the preview itself, with no help from the block; the full
  // rendering above is given none.
  painting.device.SetPen(1, DEVICE_PEN_SOLID, 1);
  block->DrawPreview();
  EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drafting/block-preview"));
}

TEST_F(Block, ThePreviewOutlinesEachTextsBox) {
  CBlock* block = Make();
  block->MoveTo(1, 1);
  // AddText takes drawing coordinates, although the block stands at (1, 1). If (2, 1.5) were taken
  // relative to the block, the baseline would land a metre higher and the rows probed below would
  // be empty.
  block->AddText("Perde", 2, 1.5, 0.5, "Arial", 0, 1, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  TextItem item;
  InitTextItem(item);
  lstrcpynA(item.font.lfFaceName, "Arial", LF_FACESIZE);
  // The width is measured with the same face and height as the text in the block, so the probed
  // stretch follows whatever font the machine provides.
  const double w = MeasureTextWidth("Perde", -1, item.font, 0.5, 0);
  // The probes run from 5 pixels inside one end to 5 pixels inside the other. A width over one
  // metre guarantees that this stretch is not empty.
  ASSERT_GT(w, 1);
  Painting painting(*window);
  painting.device.SetPen(1, DEVICE_PEN_SOLID, 1);
  block->DrawPreview();
  // The baseline from (2, 1.5) to (2 + w, 1.5): 100 pixels a metre, y up from the bottom row 399.
  const int y = 399 - 150;
  EXPECT_GT(painting.canvas.Inked(205, y - 1, 195 + static_cast<int>(w * 100), y + 2), 0);
  // The text is 0.5 m or 50 pixels high, so the rows from 45 to 5 above the baseline lie inside
  // the box. They are free of ink because neither letters nor a filling are drawn.
  EXPECT_EQ(painting.canvas.Inked(205, y - 45, 195 + static_cast<int>(w * 100), y - 5), 0);  // the box is hollow
}

TEST_F(Block, NoPreviewWithStatusBit2AndNeverOfHatches) {
  CBlock* block = Make();
  block->AddLine(0, 0, 3, 3, 1);
  auto* hatch = new CountingObject(window.get(), KIND_HATCH);
  auto* other = new CountingObject(window.get(), KIND_DIMENSION_FREE);
  other->SetStatusFlags(OBJECT_NO_PREVIEW, true);
  block->AddObject(hatch);
  block->AddObject(other);
  // The block and one sub-object both carry the flag now. The block's own flag stops the whole
  // preview, sub-objects included.
  block->SetStatusFlags(OBJECT_NO_PREVIEW, true);
  {
    Painting painting(*window);
    block->DrawPreview();
    EXPECT_EQ(painting.canvas.Inked(0, 0, 600, 400), 0);
  }
  EXPECT_EQ(other->previews, 0);
  // Only the block's flag is cleared here. The sub-object still carries its own, which makes the
  // single preview counted below meaningful.
  block->SetStatusFlags(OBJECT_NO_PREVIEW, false);
  Painting painting(*window);
  block->DrawPreview();
  EXPECT_GT(painting.canvas.Inked(0, 0, 600, 400), 0);
  // The hatch has no flag set at all; it is left out because of its kind.
  EXPECT_EQ(hatch->previews, 0);
  EXPECT_EQ(other->previews, 1);  // its own bit 2 is cleared first
  // A hatch is finished again after following its links.
  block->UpdateFromLinks();
  // Finishing depends on the kind too: the hatch is finished once, while the dimension is left
  // alone.
  EXPECT_EQ(hatch->finishes, 1);
  EXPECT_EQ(other->finishes, 0);
}

TEST_F(Block, GripsSitAtTheCornersOfTheExtents) {
  CBlock* block = Make();
  block->AddLine(1, 1, 3, 2, 1);
  block->RecomputeExtent();
  block->DrawGrips();
  const Box2D& e = block->m_extents;
  // The order is counterclockwise from the lower left corner, and the markers are compared in that
  // order.
  const std::vector<Point2D> corners = {{e.minX, e.minY}, {e.maxX, e.minY}, {e.maxX, e.maxY}, {e.minX, e.maxY}};
  ASSERT_EQ(window->markers.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(window->markers[i].x, corners[i].x);
    EXPECT_EQ(window->markers[i].y, corners[i].y);
  }
  // The box need not match the ends of the line exactly, so two hundredths of a metre are allowed.
  // The grips above are compared exactly, since they come from the box itself.
  EXPECT_NEAR(e.minX, 1, 0.02);
  EXPECT_NEAR(e.maxY, 2, 0.02);
}

TEST_F(Block, ErasingDrawsTheRecordsInTheBackgroundAndLeavesThemAsTheyWere) {
  CBlock* block = Make();
  block->AddLine(1, 1, 3, 1, 1);
  block->AddText("Aks", 1, 2, 0.5, "Arial", 0, 1, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  auto* object = new CountingObject(window.get(), KIND_DIMENSION_FREE);
  block->AddObject(object);
  COLORREF own = 0;  // black is no palette colour of a line here
  {
    Painting painting(*window);
    block->Draw();
    // The line's colour, wherever its row fell.
    for (int y = 296; y < 304 && own == 0; ++y)
      if (painting.canvas.At(200, y) != 0xFFFFFFu) own = painting.canvas.At(200, y);
    // The line at y 1 falls near row 299, so the rows from 296 to 303 are searched. Without a
    // colour found here, the count after erasing would prove nothing.
    ASSERT_NE(own, 0u);
  }
  Painting painting(*window);
  block->Erase();
  // This is a new canvas that the line was not drawn on before, so any pixel in its colour would
  // have to come from Erase itself.
  EXPECT_EQ(painting.canvas.Count(own, 0, 0, 600, 400), 0);
  // The records must still have their own colour 1 after the background colour was used, or the
  // next Draw would be invisible.
  EXPECT_EQ(block->GetLine(0).color, 1);
  EXPECT_EQ(block->GetText(0).color, 1);
  EXPECT_EQ(object->draws, 2);  // drawn once, then erased by the base: drawn in the background colour
}

TEST_F(Block, ExplodingLeavesOneObjectPerRecordAndACloneOfEachSubObject) {
  orv::testing::SnapTestWindow target;
  // Makes plain test objects for texts while this test runs. The maker is taken out again below,
  // so that later tests do not get it.
  RegisterObjectMaker(KIND_TEXT, [](CDrawingWndModel* w, int32_t k) -> CDrawObject* {
    return new orv::testing::CTestDrafting(w, k, 2);
  });
  CBlock* block = Make();
  block->AddLine(0, 0, 1, 0, 1);
  block->AddLine(0, 0, 0, 1, 2);
  block->AddCircle(2, 2, 0.5, 3);
  block->AddText("S1", 1, 1, 0.2, "Arial", 0, 4, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  block->AddLineEntity(0, 2, 3, 2, 5, "DASHED");
  {
    CExplodeDevice device(window.get(), &target);
    // Drawing through this device makes objects in the target window instead of pixels. The
    // window's own device is put back before the scope ends, as the window would otherwise keep a
    // pointer to a destroyed one.
    window->SetDevice(&device);
    block->Draw();
    window->SetDevice(&window->m_device);
  }
  RegisterObjectMaker(KIND_TEXT, nullptr);
  // Two line records, one circle, one text and the clone of the dashed line object make five.
  EXPECT_EQ(target.m_objects->GetCount(), 5);
  int32_t lines = 0, circles = 0, texts = 0, dashed = 0;
  for (CObjectSetNode* node = target.m_objects->GetFirstNode(); node; node = node->next) {
    auto* object = static_cast<CDrawObject*>(node->item);
    EXPECT_EQ(object->GetWindow(), &target);
    // Each comparison adds 1 or 0, so the sums count the objects of each kind. The dashed clone is
    // a line as well, which makes three.
    lines += object->GetKind() == KIND_LINE;
    circles += object->GetKind() == KIND_CIRCLE;
    texts += object->GetKind() == KIND_TEXT;
    if (auto* line = dynamic_cast<CLine*>(object); line && line->m_lineType == Type("DASHED")) {
      ++dashed;
      EXPECT_NE(line->GetHandle(), block->GetObject(0)->GetHandle());  // a clone with a handle of its own
    }
  }
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(circles, 1);
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(dashed, 1);
  EXPECT_EQ(block->GetItemCount(), 5);  // the block itself is unchanged
  // Nothing may land in the source window, although the block belongs to it.
  EXPECT_EQ(window->m_objects->GetCount(), 0);
}

TEST_F(Block, ReHomingCarriesSubObjectsAndSubBlocksAlong) {
  orv::testing::SnapTestWindow other;
  CBlock* block = Make();
  auto* inner = new CBlock(window.get());
  auto* deep = new CountingObject(window.get(), KIND_DIMENSION_FREE);
  inner->AddObject(deep);
  auto* object = new CountingObject(window.get(), KIND_DIMENSION_FREE);
  block->AddObject(object);
  block->AddObject(inner);
  // One call on the outer block reaches each level: its direct sub-object, the nested block and
  // the object inside that.
  SetObjectWindow(block, &other);
  EXPECT_EQ(block->GetWindow(), &other);
  EXPECT_EQ(object->GetWindow(), &other);
  EXPECT_EQ(inner->GetWindow(), &other);
  EXPECT_EQ(deep->GetWindow(), &other);
  // A clone is a deep copy: its sub-objects are its own.
  std::unique_ptr<CDrawObject> copy(block->Clone());
  auto* clone = dynamic_cast<CBlock*>(copy.get());
  ASSERT_NE(clone, nullptr);
  ASSERT_EQ(clone->GetObjectCount(), 2);
  // Sharing sub-objects between the original and the clone would leave two blocks holding the same
  // object. The nested block is copied along with its contents.
  EXPECT_NE(clone->GetObject(0), object);
  EXPECT_EQ(dynamic_cast<CBlock*>(clone->GetObject(1))->GetObjectCount(), 1);
  // The fixture's block outlives the local window, so it goes back to its home window before that
  // one is destroyed.
  SetObjectWindow(block, window.get());
}

// Stored form

class BlockFiles : public DraftingProjectTest {
 protected:
  // The block written alone to a file of the test header.
  std::vector<unsigned char> BodyBytes(CBlock* block, const std::string& path) {
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    block->Write(&out, nullptr);
    // The file is closed before it is read back, so that all of the bytes have reached it.
    out.Close();
    return orv::testing::FileBytes(path);
  }
  // Replaces the file with the given bytes and reads a block from it. The result is null when the
  // body is refused; otherwise the caller owns the object.
  CDrawObject* ReadBack(const std::string& path, const std::vector<unsigned char>& bytes) {
    orv::testing::WriteFileBytes(path, bytes);
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    return CreateObjectOfKind(KIND_BLOCK, Plan(*project), in);
  }
};

// The pixels the block draws in a test window.
std::vector<COLORREF> Pixels(CBlock* block) {
  orv::testing::SnapTestWindow window;
  CDrawingWndModel* home = block->GetWindow();
  // The block is lent to a local window for the drawing and returned to its home at the end,
  // before that window is destroyed. Its sub-objects go along both ways.
  SetObjectWindow(block, &window);
  std::vector<COLORREF> pixels;
  {
    orv::testing::OutputStateGuard state;
    orv::testing::Canvas canvas;
    CBitmapDevice device(&window, canvas.dc());
    window.SetDevice(&device);
    block->Render(false);
    // Puts the window's own device back while the bitmap device still exists.
    window.SetDevice(&window.m_device);
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 600; ++x) pixels.push_back(canvas.At(x, y));
  }
  SetObjectWindow(block, home);
  return pixels;
}

TEST_F(BlockFiles, ABlockRoundTripsThroughAProjectFileAndDrawsTheSame) {
  auto* block = new CBlock(Plan(*project));
  block->AssignHandle();
  FillDrawing(block);
  // Moves the block off the origin, so that the file has to carry an insertion point that is not
  // zero.
  block->MoveTo(0.5, 0.25);
  Plan(*project)->GetObjectTable()->Add(block);
  std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  auto* read = dynamic_cast<CBlock*>(Plan(*loaded)->FindObject(block->GetHandle()));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetLineCount(), 2);
  ASSERT_EQ(read->GetCircleCount(), 1);
  ASSERT_EQ(read->GetTextCount(), 3);
  ASSERT_EQ(read->GetObjectCount(), 2);
  EXPECT_EQ(read->GetWindow(), Plan(*loaded));
  EXPECT_STREQ(read->GetText(0).text, "S101 25/50");
  EXPECT_STREQ(read->GetText(1).face, "Arial");
  EXPECT_EQ(read->GetText(1).horizontalAlign, TEXT_ALIGN_LEFT);
  EXPECT_EQ(read->GetText(1).verticalAlign, TEXT_ALIGN_TOP);
  // A missing text must come back as a null pointer and not as an empty string.
  EXPECT_EQ(read->GetText(2).text, nullptr);  // written without text, read without text
  EXPECT_EQ(read->GetLine(1).color, 5);
  auto* line = dynamic_cast<CLine*>(read->GetObject(0));
  ASSERT_NE(line, nullptr);
  // The type is looked up by name in the shared list, and the loaded line must point to that same
  // entry.
  EXPECT_EQ(line->m_lineType, FindLineTypeIn(lineTypes, "DASHED"));
  EXPECT_EQ(line->GetWindow(), Plan(*loaded));
  auto* inner = dynamic_cast<CBlock*>(read->GetObject(1));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetCircleCount(), 1);
  EXPECT_STREQ(inner->GetText(0).text, "1");
  // Sub-objects are no objects of the window.
  EXPECT_EQ(Plan(*loaded)->FindObject(line->GetHandle()), nullptr);
  // Comparing all 600 by 400 pixels also catches differences in fields that were not checked one
  // by one above.
  EXPECT_EQ(Pixels(read), Pixels(block));
  // Makes the fixture's project the open one again before the loaded project is destroyed at the
  // end of the test.
  SetOpenProject(project.get());
}

TEST_F(BlockFiles, DamagedBodiesAreRefusedCleanly) {
  const std::string path = Path("blok.bin");
  auto* empty = new CBlock(Plan(*project));
  empty->AssignHandle();
  Plan(*project)->GetObjectTable()->Add(empty);
  // An empty block ends in four counts of four bytes each, all zero, so its size less 16 is the
  // offset of the first. Measuring it this way spares the test from knowing the length of the
  // common object data before it.
  const size_t counts = BodyBytes(empty, path).size() - 16;  // where the line count sits

  auto* block = new CBlock(Plan(*project));
  block->AssignHandle();
  Plan(*project)->GetObjectTable()->Add(block);
  block->AddText("Aks", 1, 1, 0.2, "Arial", 0, 1, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  const std::vector<unsigned char> whole = BodyBytes(block, path);
  // The single text adds its fixed record and its string: one byte, a four-byte count, then "Aks"
  // with its NUL. This check guards the offsets used below, which would point at the wrong fields
  // if the stored form changed.
  ASSERT_EQ(whole.size(), counts + 16 + BLOCK_TEXT_BYTES + 1 + 4 + 4);

  // A face field holding no NUL reads as its first 31 characters.
  std::vector<unsigned char> bytes = whole;
  // The text record starts after the first three counts, at counts + 12, and its face field lies
  // 28 bytes into it. Filling the field completely removes the NUL.
  std::memset(&bytes[counts + 12 + 28], 'A', BLOCK_FACE_SIZE);
  {
    std::unique_ptr<CDrawObject> read(ReadBack(path, bytes));
    auto* text = dynamic_cast<CBlock*>(read.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->GetText(0).face), std::string(31, 'A'));
    orv::testing::SnapTestWindow window;
    text->SetWindow(&window);
    orv::testing::OutputStateGuard state;
    orv::testing::Canvas canvas;
    CBitmapDevice device(&window, canvas.dc());
    window.SetDevice(&device);
    text->Draw();  // the font takes the cut name
    window.SetDevice(&window.m_device);
  }
  // A count of 2^31 - 1 in each of the four places.
  const size_t places[] = {counts, counts + 4, counts + 8, whole.size() - 4};
  for (size_t place : places) {
    bytes = whole;
    const int32_t lie = std::numeric_limits<int32_t>::max();
    // The count is copied in as bytes because its offset need not be aligned for an integer. The
    // reader must give up on such a number, as the file does not hold that many records.
    std::memcpy(&bytes[place], &lie, 4);
    std::unique_ptr<CDrawObject> read(ReadBack(path, bytes));
    EXPECT_EQ(read, nullptr) << place;
  }
  // Cut short at every byte.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    std::unique_ptr<CDrawObject> read(
        ReadBack(path, std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut))));
    EXPECT_EQ(read, nullptr) << cut;
  }
  std::unique_ptr<CDrawObject> read(ReadBack(path, whole));
  // The undamaged bytes still give a block, so the refusals above come from the damage and not
  // from the way the file is written or opened.
  EXPECT_NE(read, nullptr);
}

}  // namespace
