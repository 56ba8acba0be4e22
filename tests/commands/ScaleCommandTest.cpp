// Tests of the commands "SCALE DISTANCE" and "SCALE REFERANCE", driven through the mouse and the input dialogs.
#include "commands/ScaleCommand.h"

#include <gtest/gtest.h>

#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "tests/commands/TransformFixture.h"

#include "resources/commands.h"
#include "resources/shared.h"
namespace orv::testing {
namespace {

// Scales objects about a base point and checks the copies that take their places. One command
// takes the factor from the cursor's distance to the base; the other divides a new length by a
// reference length, both typed in dialogs. The sources leave the window unchanged, which lets one
// undo bring them back, so the tests look for results among the remaining objects of a kind and
// not in the pointers they selected.
inline constexpr UINT kScaleDistance = 13760;
inline constexpr UINT kScaleReference = 13770;

class ScaleCommandTest : public TransformTest {
 protected:
  // Answers the next number input with the text, or cancels it for null.
  void Answer(const char* typed) {
    // The script runs later, when a dialog opens, and holds only the pointer, so the text must
    // live until then; string literals do.
    ScriptModalDialog([typed](HWND dialog) {
      if (!typed) {
        Click(GetDlgItem(dialog, IDCANCEL), POINT{4, 4});
        return;
      }
      SetDlgItemTextA(dialog, IDC_INPUT_EDIT, typed);
      Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
    });
  }
};

TEST_F(ScaleCommandTest, TheCursorTwoUnitsFromTheBaseDoublesEveryDistanceHeightAndRadius) {
  CLine* line = RealLine({1, 0}, {3, 0});
  CCircle* circle = RealCircle({2, 2}, 1);
  // These three points lie on the circle about (2, -2) with radius 1.
  CArc* arc = RealArc({1, -2}, {3, -2}, {2, -1});
  CTestText* text = Text({1, 1}, "ABC", 0.5, 0);
  for (CDrawObject* object : std::initializer_list<CDrawObject*>{line, circle, arc, text}) object->Select();
  const int32_t count = ObjectCount();
  const int32_t undoBefore = plan_->GetUndoSize();
  Start(kScaleDistance);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_SCALE_PICK));
  EndPicking();
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_SCALE_BASE));
  ClickAt(0, 0);
  // The factor is the distance 2 from (0, 0) to (0, 2); its direction plays no part, as the line
  // still grows along x.
  ClickAt(0, 2);
  EXPECT_EQ(Current(), Base());

  // The copies replace the sources.
  EXPECT_EQ(ObjectCount(), count);
  for (CDrawObject* object : std::initializer_list<CDrawObject*>{line, circle, arc, text})
    EXPECT_FALSE(InWindow(object));
  const std::vector<CDrawObject*> lines = Others(KIND_LINE, {});
  ASSERT_EQ(lines.size(), 1u);
  ExpectPoint(lines[0], 0, {2, 0});
  ExpectPoint(lines[0], 1, {6, 0});
  const std::vector<CDrawObject*> circles = Others(KIND_CIRCLE, {});
  ASSERT_EQ(circles.size(), 1u);
  CircleRecord round;
  ASSERT_TRUE(circles[0]->GetCircle(round));
  EXPECT_NEAR(round.centre.x, 4, 1e-9);
  EXPECT_NEAR(round.centre.y, 4, 1e-9);
  EXPECT_NEAR(round.radius, 2, 1e-9);
  const std::vector<CDrawObject*> arcs = Others(KIND_ARC, {});
  ASSERT_EQ(arcs.size(), 1u);
  ArcRecord grown;
  ASSERT_TRUE(arcs[0]->GetArc(grown));
  EXPECT_NEAR(grown.centre.x, 4, 1e-9);
  EXPECT_NEAR(grown.centre.y, -4, 1e-9);
  EXPECT_NEAR(grown.radius, 2, 1e-9);
  const std::vector<CDrawObject*> texts = Others(KIND_TEXT, {});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NEAR(static_cast<CTestText*>(texts[0])->m_height, 1.0, 1e-12);
  ExpectPoint(texts[0], 0, {2, 2});
  EXPECT_NEAR(text->m_height, 0.5, 1e-12);

  // The messages round the four creations and the deletion.
  ASSERT_EQ(plan_->GetUndoSize(), undoBefore + 7);
  // One call steps back over the 7 records: 4 creations, 1 deletion and 2 messages.
  plan_->Undo();
  EXPECT_EQ(plan_->GetUndoPosition(), undoBefore);
  EXPECT_EQ(ObjectCount(), count);
  for (CDrawObject* object : std::initializer_list<CDrawObject*>{line, circle, arc, text})
    EXPECT_TRUE(InWindow(object));
  ExpectPoint(line, 1, {3, 0});
}

TEST_F(ScaleCommandTest, AReferenceOfTwoAndANewLengthOfThreeScaleByOneAndAHalf) {
  struct Case {
    const char* reference;  // null: the input is cancelled and stays 1.0
    const char* length;
    double factor;
  };
  // The factor is length / reference: 3 / 2 = 1.5, 3 / 1 = 3 and 1 / 2 = 0.5, a cancelled input
  // counting as 1. A reference of 0 cannot divide and counts as 1 too, so 4 stays 4.
  const Case cases[] = {{"2", "3", 1.5}, {nullptr, "3", 3.0}, {"2", nullptr, 0.5}, {"0", "4", 4.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    CLine* line = RealLine({1, 0}, {3, 0});
    line->Select();
    Start(kScaleReference);
    EndPicking();
    // Both answers are queued before the click, in the order the dialogs ask for them: the
    // reference, then the new length.
    Answer(c.reference);
    Answer(c.length);
    ClickAt(0, 0);
    // Nothing pending means that both dialogs did open.
    EXPECT_EQ(PendingModalScripts(), 0u);
    EXPECT_EQ(Current(), Base());
    EXPECT_FALSE(InWindow(line));
    const std::vector<CDrawObject*> lines = Others(KIND_LINE, {});
    ASSERT_EQ(lines.size(), 1u);
    ExpectPoint(lines[0], 0, {c.factor, 0}, 1e-9);
    ExpectPoint(lines[0], 1, {3 * c.factor, 0}, 1e-9);
    // The next case starts from an empty plan.
    plan_->ClearUndo();
    // The copy leaves its nodes and the handle table before it is deleted, so neither keeps a
    // pointer to freed memory; the nodes are purged once the line no longer holds them.
    lines[0]->Detach();
    plan_->GetObjectTable()->Remove(lines[0]->GetHandle());
    delete lines[0];
    plan_->PurgeUnusedNodes();
  }
}

TEST_F(ScaleCommandTest, AFreeDimensionScaledWithTheLineItMeasuresWritesItsNewLength) {
  CLine* line = RealLine({1, 0}, {3, 0});
  CDimension* dimension = FreeDimension({1, -1}, {3, -1}, {{1, 0}, {3, 0}});
  line->Select();
  dimension->Select();
  Start(kScaleDistance);
  EndPicking();
  ClickAt(0, 0);
  // The tracked factor 3 must not multiply the final one: the click gives 2, not 3 * 2 = 6.
  MoveTo(0, 3);
  ClickAt(0, 2);
  const std::vector<CDrawObject*> lines = Others(KIND_LINE, {});
  const std::vector<CDrawObject*> dimensions = Others(KIND_DIMENSION_FREE, {});
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(dimensions.size(), 1u);
  const auto* copy = static_cast<const CDimension*>(dimensions[0]);
  ExpectPoint(lines[0], 1, {6, 0});
  // The copied dimension has to measure the copied line, not the source line.
  EXPECT_TRUE(MeasuresEndsOf(*copy, *lines[0]));
  ExpectPoint(copy, 0, {2, -2});
  ExpectPoint(copy, 1, {6, -2});
  // The text is the line's new length, 4, as the dimension writes it.
  EXPECT_EQ(DetailTexts(*copy), std::vector<std::string>{copy->NumberText(4)});
  // The old length 2 and the new length 4 must read differently, or the check of the text would
  // prove nothing.
  EXPECT_NE(copy->NumberText(4), copy->NumberText(2));
}

TEST_F(ScaleCommandTest, ALibraryBlocksElementGrowsFromTheSourceWithItsInsertionPoint) {
  CLibraryBlock* block = Block({1, 0});
  block->Select();
  Start(kScaleDistance);
  EndPicking();
  ClickAt(0, 0);
  // The tracked factor 3 is not applied on top of: each factor scales the source's element.
  MoveTo(0, 3);
  ClickAt(0, 2);
  const std::vector<CDrawObject*> copies = Others(KIND_LIBRARY_BLOCK, {});
  ASSERT_EQ(copies.size(), 1u);
  auto* copy = static_cast<CLibraryBlock*>(copies[0]);
  ExpectPoint(copy, 0, {2, 0});
  const CLibraryElement* element = copy->GetElement();
  ASSERT_NE(element, nullptr);
  // The asserted counts stop the test before an index runs past the element's arrays.
  ASSERT_EQ(element->GetLineCount(), 1);
  EXPECT_NEAR(element->m_lines[0].end.x, 2, 1e-12);
  ASSERT_EQ(element->GetArcCount(), 1);
  EXPECT_NEAR(element->m_arcs[0].centre.x, 2, 1e-12);
  EXPECT_NEAR(element->m_arcs[0].centre.y, 2, 1e-12);
  EXPECT_NEAR(element->m_arcs[0].radius, 1, 1e-12);
  ASSERT_EQ(element->GetOutlineCount(), 4);
  EXPECT_NEAR(element->m_outline[2].x, 2, 1e-12);
  EXPECT_NEAR(element->m_maxZ, 2, 1e-12);
  // The scale factors stored on the block follow as well: m_scaleX goes from 1 to 2.
  EXPECT_NEAR(copy->m_scaleX, 2, 1e-12);
  EXPECT_NEAR(copy->m_scaleZ, 2, 1e-12);
  // The source keeps its element for the undo.
  EXPECT_NEAR(block->GetElement()->m_lines[0].end.x, 1, 1e-12);
  EXPECT_EQ(block->m_scaleX, 1);
}

}  // namespace
}  // namespace orv::testing
