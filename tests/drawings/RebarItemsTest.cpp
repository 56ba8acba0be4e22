// The conventions every detail drawing shares: the bar sign of a steel grade, the rebar items of a measuring run and
// the hidden window such a run draws into.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "drafting/Block.h"
#include "drawings/DrawingsLayerServices.h"
#include "drawings/RebarItems.h"
#include "foundation/LinkedList.h"
#include "model/DrawingWndHost.h"
#include "model/ElementMeasures.h"
#include "model/ModelHelpers.h"
#include "tests/analysis/MainFrameFixture.h"

namespace {

struct SignCase {
  int32_t grade;
  const char* sign;
};

class BarSigns : public ::testing::TestWithParam<SignCase> {};

TEST_P(BarSigns, RibbedGradesWriteFAndThePlainOneTheCharacterC6) {
  EXPECT_STREQ(BarSign(GetParam().grade), GetParam().sign);
}

INSTANTIATE_TEST_SUITE_P(Grades, BarSigns,
                         ::testing::Values(SignCase{220, "\xC6"}, SignCase{420, "F"}, SignCase{500, "F"}));

// The list's owner frees the items, as the quantity take-off does.
class ItemList {
 public:
  ~ItemList() {
    while (void* item = list.RemoveHead()) std::free(item);
  }
  const RebarQuantityItem& At(int32_t i) const { return *static_cast<const RebarQuantityItem*>(list.GetAt(i)); }
  CLinkedList list;
};

struct ItemCase {
  int32_t count;
  int32_t diameter;
  bool made;
};

class RebarItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(RebarItems, AreMadeOnlyForBarsThatExistAndAreAtMost24mm) {
  ItemList items;
  const bool made =
      AddRebarItem(items.list, 7, 32510, 3.2, GetParam().diameter, GetParam().count, 0.1, 0.1, {1, 1, 1, -1, -1});
  EXPECT_EQ(made, GetParam().made);
  EXPECT_EQ(items.list.GetCount(), GetParam().made ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Groups, RebarItems,
                         ::testing::Values(ItemCase{0, 12, false}, ItemCase{4, 26, false}, ItemCase{4, 25, false},
                                           ItemCase{4, 24, true}, ItemCase{1, 8, true}));

TEST(RebarItem, KeepsItsFieldsInOrderWithTheHooksDoubled) {
  ItemList items;
  ASSERT_TRUE(AddRebarItem(items.list, 41, 33640, 5.75, 16, 6, 0.2, 0.15, {0.3, 5.0, 0.3, -1, -1}));
  ASSERT_TRUE(AddRebarItem(items.list, 42, 33650, 2.0, 10, 2, 0, 0, {2.0, -1, -1, -1, -1}));
  ASSERT_EQ(items.list.GetCount(), 2);
  const RebarQuantityItem& a = items.At(0);
  EXPECT_EQ(a.member, 41);
  EXPECT_EQ(a.role, 33640);
  EXPECT_DOUBLE_EQ(a.length, 5.75);
  EXPECT_EQ(a.position, 0);
  EXPECT_EQ(a.diameter, 16);
  EXPECT_EQ(a.count, 6);
  const double components[] = {0.4, 0.3, 0.3, 5.0, 0.3, -1, -1};
  for (int k = 0; k < REBAR_ITEM_COMPONENTS; ++k) EXPECT_DOUBLE_EQ(a.components[k], components[k]) << k;
  EXPECT_EQ(items.At(1).member, 42);  // appended after the first
}

// A measuring run in the program's main frame: nothing of what it draws reaches the project or the frame.
class MeasureOnly : public orv::testing::MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    RegisterDrawingsClasses(true);
  }
  void TearDown() override {
    RegisterDrawingsClasses(false);
    MainFrameAnalysisTest::TearDown();
  }
};

TEST_F(MeasureOnly, ARunShowsNoWindowAndLeavesNoneBehind) {
  const int32_t freeWindows = project_->GetFreeWindowCount();
  const int32_t children = frame_->childWindows.GetCount();
  {
    CMeasureOnlyWindow run;
    CDrawingWnd* window = run.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWindowKind(), WINDOW_KIND_FREE);
    EXPECT_STREQ(window->GetTitle(), "");
    // What a generator draws there: a block with lines, a bar label and a whole line object, and loose objects.
    auto* block = new CBlock(window);
    block->AddLine(0, 0, 2, 0, 1);
    block->AddText("4F16", 0, 0.1, 0.1, "Symbol", 0, 1, 0, 24);
    block->AddLineEntity(0, 0, 0, 1, 1, "CONTINUOUS");
    block->AssignHandle();
    window->GetObjectTable()->Add(block);
    block->AddObject(CreateLineObject(window, 1, "CONTINUOUS", {0, 0}, {1, 1}));
    CreateLineObject(window, 1, "CONTINUOUS", {3, 0}, {3, 1});
    EXPECT_EQ(window->m_hWnd, nullptr);
    EXPECT_EQ(project_->GetFreeWindowCount(), freeWindows);
    EXPECT_EQ(frame_->childWindows.GetCount(), children);
  }
  EXPECT_EQ(project_->GetFreeWindowCount(), freeWindows);
  EXPECT_EQ(frame_->childWindows.GetCount(), children);
}

}  // namespace
