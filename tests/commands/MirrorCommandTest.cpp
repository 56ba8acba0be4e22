// Tests of the command "MIRROR", driven through the window's mouse and the toolbar's option.
#include "commands/MirrorCommand.h"

#include <gtest/gtest.h>

#include "model/ObjectSettings.h"
#include "tests/commands/TransformFixture.h"

#include "resources/commands.h"
#include "resources/shared.h"
namespace orv::testing {
namespace {

// Drives the mirror command with simulated clicks and compares the copies with coordinates worked
// out by hand. A test selects its sources, starts the command, ends the picking step and clicks
// two points of the mirror line; the second click makes the copies, which are then looked up by
// kind with the source left out. Except for the horizontal case, the line is x = 5, so a point's x
// becomes 10 - x and its y stays. The option to delete the sources lives in the global drafting
// settings, so the test that changes it also puts it back.
inline constexpr UINT kMirror = 13230;
inline constexpr UINT kDeleteSources = 14361;

class MirrorCommandTest : public TransformTest {
 protected:
  // Mirrors in the vertical line x = 5.
  void MirrorInX5() {
    // The sources must be selected before this runs, because picking is ended without a click on
    // any object.
    Start(kMirror);
    EndPicking();
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_MIRROR_FIRST));
    ClickAt(5, -2);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_MIRROR_SECOND));
    ClickAt(5, 6);
  }
};

TEST_F(MirrorCommandTest, ATextAtZeroMirroredInAVerticalLineStillReadsLeftToRight) {
  // Reflection alone would give 2 * 90 - 0 = 180 degrees, upside down, so the command has to turn
  // the text back to 0 and shift its insertion point to make up for it.
  CTestText* text = Text({2, 1}, "ABC", 0.5, 0);
  const double width = text->Width();
  ASSERT_GT(width, 0.1);
  text->Select();
  MirrorInX5();
  EXPECT_EQ(Current(), Base());
  const std::vector<CDrawObject*> copies = Others(KIND_TEXT, {text});
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NEAR(copies[0]->m_planAngle, 0.0, 1e-9);
  // Reflected to (8, 1), then back along 180 degrees by the width, so that it ends where the source began.
  ExpectPoint(copies[0], 0, {8 - width, 1}, 1e-9);
  EXPECT_TRUE(InWindow(text));
}

TEST_F(MirrorCommandTest, AMultiLineTextTurnsAboutTheEndOfItsFirstLineNotOfAllItsCharacters) {
  CTestText* text = Text({2, 1}, "ABC\rDEFGHIJ", 0.5, 0);
  // Width() measures only the first three characters while this is 3, and the whole string while
  // it is -1. The assertion between the two proves that the widths differ, since otherwise a shift
  // by the wrong one would go unnoticed.
  text->m_firstLineLength = 3;
  const double firstLine = text->Width();
  text->m_firstLineLength = -1;
  ASSERT_GT(text->Width(), firstLine + 0.1);
  text->m_firstLineLength = 3;
  text->Select();
  MirrorInX5();
  const std::vector<CDrawObject*> copies = Others(KIND_TEXT, {text});
  ASSERT_EQ(copies.size(), 1u);
  ExpectPoint(copies[0], 0, {8 - firstLine, 1}, 1e-9);
}

TEST_F(MirrorCommandTest, ATextMirroredInAHorizontalLineMovesDownByItsHeight) {
  // The 30 degree slope makes the shift by the text height show in both x and y.
  CTestText* text = Text({2, 1}, "ABC", 0.5, 30);
  text->Select();
  Start(kMirror);
  EndPicking();
  ClickAt(0, 3);
  ClickAt(8, 3);
  const std::vector<CDrawObject*> copies = Others(KIND_TEXT, {text});
  ASSERT_EQ(copies.size(), 1u);
  // 2 * 0 - 30 = 330 degrees reads rightwards as 30 did; the reflected point (2, 5) moves by 0.5 towards 240.
  EXPECT_NEAR(copies[0]->m_planAngle, 330.0, 1e-9);
  ExpectPoint(copies[0], 0, {2 - 0.25, 5 - 0.5 * std::sqrt(3.0) / 2}, 1e-9);
}

TEST_F(MirrorCommandTest, OneUndoRemovesTheCopiesAndWithTheOptionOnBringsTheSourcesBack) {
  for (const bool deleteSources : {false, true}) {
    SCOPED_TRACE(deleteSources);
    // Each pass starts with the option off, so that running its command once is seen to turn it
    // on.
    g_objectSettings->m_drafting.m_mirrorDeletesSources = 0;
    CLine* line = RealLine({0, 0}, {2, 1});
    CArc* arc = RealArc({1, 3}, {3, 3}, {2, 4});
    CCircle* circle = RealCircle({2, -3}, 1);
    for (CDrawObject* object : std::initializer_list<CDrawObject*>{line, arc, circle}) object->Select();
    // Both values are taken after the sources exist, so the later differences count only what the
    // command did.
    const int32_t count = ObjectCount();
    const int32_t undoBefore = plan_->GetUndoSize();
    Start(kMirror);
    if (deleteSources) {
      frame_->RunModelCommand(kDeleteSources);
      PumpUntilIdle();
      EXPECT_EQ(g_objectSettings->m_drafting.m_mirrorDeletesSources, 1);
    }
    EndPicking();
    ClickAt(5, -2);
    ClickAt(5, 6);
    EXPECT_EQ(Current(), Base());
    EXPECT_EQ(ObjectCount(), count + (deleteSources ? 0 : 3));
    for (CDrawObject* object : std::initializer_list<CDrawObject*>{line, arc, circle})
      EXPECT_EQ(InWindow(object), !deleteSources);
    // The messages round the three creations and, with the option, the deletion.
    ASSERT_EQ(plan_->GetUndoSize(), undoBefore + (deleteSources ? 6 : 5));

    const std::vector<CDrawObject*> lines = Others(KIND_LINE, {line});
    ASSERT_EQ(lines.size(), 1u);
    // The line's ends (0, 0) and (2, 1) go to (10, 0) and (8, 1), each copy node keeping the index
    // of its source node.
    ExpectPoint(lines[0], 0, {10, 0});
    ExpectPoint(lines[0], 1, {8, 1});
    ASSERT_NE(NodeAt(8, 1), nullptr);
    // The copy must be joined to the plan's node at its end, not merely have the right
    // coordinates.
    EXPECT_TRUE(NodeAt(8, 1)->HasMember(lines[0]));
    const std::vector<CDrawObject*> arcs = Others(KIND_ARC, {arc});
    ASSERT_EQ(arcs.size(), 1u);
    ArcRecord mirrored;
    ASSERT_TRUE(arcs[0]->GetArc(mirrored));
    // The source arc has its centre at (2, 3) and radius 1, so the centre goes to (8, 3) and the
    // point (2, 4) on it to (8, 4).
    EXPECT_NEAR(mirrored.centre.x, 8, 1e-9);
    EXPECT_NEAR(mirrored.centre.y, 3, 1e-9);
    EXPECT_NEAR(mirrored.radius, 1, 1e-9);
    ExpectPoint(arcs[0], 2, {8, 4});
    const std::vector<CDrawObject*> circles = Others(KIND_CIRCLE, {circle});
    ASSERT_EQ(circles.size(), 1u);
    CircleRecord round;
    ASSERT_TRUE(circles[0]->GetCircle(round));
    EXPECT_NEAR(round.centre.x, 8, 1e-9);
    EXPECT_NEAR(round.radius, 1, 1e-9);
    EXPECT_NE(lines[0]->GetHandle(), line->GetHandle());

    // A single step must take back all five or six records, and the sources return as the same
    // objects, which is why their pointers are still compared here.
    plan_->Undo();
    EXPECT_EQ(plan_->GetUndoPosition(), undoBefore);
    EXPECT_EQ(ObjectCount(), count);
    for (CDrawObject* object : std::initializer_list<CDrawObject*>{line, arc, circle}) EXPECT_TRUE(InWindow(object));
    EXPECT_TRUE(Others(KIND_LINE, {line}).empty());
    // The next case starts from an empty plan.
    plan_->ClearUndo();
    // The undo records are dropped before the objects are deleted. Each object leaves its nodes
    // and the table first, as its handle is read from it, and the purge then clears the nodes left
    // without members.
    for (CDrawObject* object : std::initializer_list<CDrawObject*>{line, arc, circle}) {
      object->Deselect(false);
      object->Detach();
      plan_->GetObjectTable()->Remove(object->GetHandle());
      delete object;
    }
    plan_->PurgeUnusedNodes();
  }
  g_objectSettings->m_drafting.m_mirrorDeletesSources = 0;
}

TEST_F(MirrorCommandTest, AMirrorLineWithoutLengthIsRefusedAndTheCommandWaits) {
  CLine* line = RealLine({0, 0}, {2, 1});
  line->Select();
  const int32_t count = ObjectCount();
  Start(kMirror);
  EndPicking();
  ClickAt(5, 2);
  // The second click repeats the first, giving a line of no length. The first point is kept, so
  // the later click at (5, 6) alone completes the mirror line.
  ClickAt(5, 2);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_POINTS_COINCIDE));
  ASSERT_NE(Current(), Base());
  EXPECT_EQ(ObjectCount(), count);
  ClickAt(5, 6);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(ObjectCount(), count + 1);
}

TEST_F(MirrorCommandTest, EscapeDeletesTheCopiesAndLeavesTheSources) {
  CLine* line = RealLine({0, 0}, {2, 1});
  line->Select();
  const int32_t count = ObjectCount();
  Start(kMirror);
  EndPicking();
  ClickAt(5, 2);
  // Moving the mouse after the first point gives the command a line to show copies in before it is
  // cancelled.
  MoveTo(5, 6);
  Char(27);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(ObjectCount(), count);
  EXPECT_FALSE(line->HasStatus(OBJECT_SELECTED));
}

TEST_F(MirrorCommandTest, AFreeDimensionMirroredWithTheLineItMeasuresStillMeasuresIt) {
  CLine* line = RealLine({1, 0}, {4, 0});
  CDimension* dimension = FreeDimension({1, -1}, {4, -1}, {{1, 0}, {4, 0}});
  ASSERT_EQ(DetailTexts(*dimension).size(), 1u);
  // Both are selected, so the copied dimension has to measure the copied line's ends and not the
  // source's.
  line->Select();
  dimension->Select();
  MirrorInX5();
  const std::vector<CDrawObject*> lines = Others(KIND_LINE, {line});
  const std::vector<CDrawObject*> dimensions = Others(KIND_DIMENSION_FREE, {dimension});
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(dimensions.size(), 1u);
  const auto* copy = static_cast<const CDimension*>(dimensions[0]);
  EXPECT_TRUE(MeasuresEndsOf(*copy, *lines[0]));
  EXPECT_EQ(DetailTexts(*copy), DetailTexts(*dimension));
  // Its base line reads rightwards again, from x = 6 to 9.
  EXPECT_NEAR(copy->m_planAngle, 0, 1e-9);
  // The base line's ends reflect to x = 9 and x = 6; reading rightwards needs them swapped, so
  // node 0 is at 6.
  ExpectPoint(copy, 0, {6, -1});
  ExpectPoint(copy, 1, {9, -1});
  // The source still measures its own line.
  EXPECT_TRUE(MeasuresEndsOf(*dimension, *line));
}

TEST_F(MirrorCommandTest, ALibraryBlocksElementIsReflectedWithItsInsertionPoint) {
  CLibraryBlock* block = Block({2, 1});
  block->Select();
  MirrorInX5();
  const std::vector<CDrawObject*> copies = Others(KIND_LIBRARY_BLOCK, {block});
  ASSERT_EQ(copies.size(), 1u);
  auto* copy = static_cast<CLibraryBlock*>(copies[0]);
  ExpectPoint(copy, 0, {8, 1});
  const CLibraryElement* element = copy->GetElement();
  ASSERT_NE(element, nullptr);
  // In the line through the element's origin at 90 degrees: x turns to -x, the arc runs from 90 to 180.
  ASSERT_EQ(element->GetLineCount(), 1);
  EXPECT_NEAR(element->m_lines[0].end.x, -1, 1e-9);
  EXPECT_NEAR(element->m_lines[0].end.y, 0, 1e-9);
  ASSERT_EQ(element->GetArcCount(), 1);
  EXPECT_NEAR(element->m_arcs[0].centre.x, -1, 1e-9);
  EXPECT_NEAR(element->m_arcs[0].centre.y, 1, 1e-9);
  // An angle a becomes 180 - a and the direction of travel reverses, so start and end swap: an arc
  // from 0 to 90 runs from 90 to 180.
  EXPECT_NEAR(element->m_arcs[0].startAngle, 90, 1e-9);
  EXPECT_NEAR(element->m_arcs[0].endAngle, 180, 1e-9);
  ASSERT_EQ(element->GetOutlineCount(), 4);
  EXPECT_NEAR(element->m_outline[1].x, -1, 1e-9);
  // The source in the window is untouched.
  EXPECT_TRUE(InWindow(block));
  // The copy must have its own element; a shared one would have turned the source's x to -1 as
  // well.
  EXPECT_NEAR(block->GetElement()->m_lines[0].end.x, 1, 1e-12);
}

}  // namespace
}  // namespace orv::testing
