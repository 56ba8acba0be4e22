// Tests of the command "GENEXPLODE", driven through the window's commands and its mouse.
#include "commands/GenExplodeCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/GeneralOptions.h"
#include "model/TextItem.h"
#include "tests/commands/CommandsFixture.h"
#include "tests/model/DraftingTestKinds.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

inline constexpr UINT kGenExplode = 13700;

// A composite annotation object: it draws two lines along its points, a quarter arc about its first point and its
// name above it, as a label or a dimension draws its parts.
class CComposite : public CTestObject {
 public:
  using CTestObject::CTestObject;
  void Draw() override {
    CGraphicsDevice* device = m_window->GetDevice();
    device->SetPen(m_color, 0, 1);
    device->Line(m_x[0], m_y[0], m_x[1], m_y[1]);
    device->Line(m_x[1], m_y[1], m_x[2], m_y[2]);
    device->Arc(m_x[0], m_y[0], 1, 0, 90);
    TextItem item;
    InitTextItem(item);
    item.x = m_x[0];
    item.y = m_y[0] + 1;
    item.text = m_entityId;
    item.color = m_color;
    device->Text(item);
  }
};

class GenExplodeCommandTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    UsePlainInput();
    g_generalOptions->m_rightButtonMenu = 0;
  }
  CComposite* Composite(double x, double y, LPCSTR name, int32_t kind = KIND_LABEL) {
    auto* object = new CComposite(plan_, kind, 3);
    object->SetNodeXY(0, x, y);
    object->SetNodeXY(1, x + 2, y);
    object->SetNodeXY(2, x + 2, y + 1);
    object->AssignHandle();
    object->m_extents = {x, y, x + 2, y + 1};
    object->m_layer = 0;
    object->m_color = 3;
    object->SetEntityId(name);
    plan_->GetObjectTable()->Add(object);
    return object;
  }
  bool InWindow(const CDrawObject* object) const {
    return plan_->GetObjectTable()->Find(object->GetHandle()) == object;
  }
  // How many objects of each kind the window holds.
  std::map<int32_t, int> KindCounts() const {
    std::map<int32_t, int> counts;
    ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* object) { ++counts[object->GetKind()]; });
    return counts;
  }
  void EndPicking() { ClickAt(8, -8, MouseButton::Right); }

  DraftingKinds drafting_;
};

TEST_F(GenExplodeCommandTest, TwoCompositesBecomeTheirLinesArcsAndTextsInOneUndoStep) {
  CComposite* a = Composite(0, 0, "L1");
  CComposite* b = Composite(0, 4, "L2", KIND_DIMENSION_FREE);
  b->m_drawPass = 2;
  a->Select();
  b->Select();
  const int32_t undoBefore = plan_->GetUndoPosition();
  frame_->StartCommand(plan_, kGenExplode);
  PumpUntilIdle();
  ASSERT_NE(Current(), Base());
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_GENEXPLODE_PICK));
  EndPicking();

  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_GENEXPLODE_DONE));
  EXPECT_FALSE(InWindow(a));
  EXPECT_FALSE(InWindow(b));
  EXPECT_EQ(KindCounts(), (std::map<int32_t, int>{{KIND_TEXT, 2}, {KIND_LINE, 4}, {KIND_ARC, 2}}));
  // Each primitive keeps its composite's colour and carries its draw pass; the texts carry the names.
  std::vector<std::string> texts;
  ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* object) {
    EXPECT_EQ(object->m_color, 3);
    const bool upper = *std::max_element(object->m_y.begin(), object->m_y.end()) > 3;
    EXPECT_EQ(object->m_reserved, upper ? 2 : 0) << object->GetKind();
    if (object->GetKind() == KIND_TEXT) texts.push_back(static_cast<CTestDrafting*>(object)->text);
  });
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"L1", "L2"}));
  // Message, eight creations, the deletion and the message again: one step.
  EXPECT_EQ(plan_->GetUndoPosition(), undoBefore + 11);

  plan_->Undo();
  EXPECT_EQ(plan_->GetUndoPosition(), undoBefore);
  EXPECT_TRUE(InWindow(a));
  EXPECT_TRUE(InWindow(b));
  EXPECT_EQ(KindCounts(), (std::map<int32_t, int>{{KIND_LABEL, 1}, {KIND_DIMENSION_FREE, 1}}));

  plan_->Redo();
  EXPECT_FALSE(InWindow(a));
  EXPECT_FALSE(InWindow(b));
  EXPECT_EQ(KindCounts(), (std::map<int32_t, int>{{KIND_TEXT, 2}, {KIND_LINE, 4}, {KIND_ARC, 2}}));
}

TEST_F(GenExplodeCommandTest, OnlyTheListedKindsArePicked) {
  CTestObject* line = Line(0, -4, 4, -4);
  CComposite* label = Composite(0, 0, "L1");
  frame_->StartCommand(plan_, kGenExplode);
  PumpUntilIdle();
  const std::vector<int32_t> kinds(Current()->m_pickKinds, Current()->m_pickKinds + Current()->m_pickKindCount);
  EXPECT_EQ(kinds, (std::vector<int32_t>{20, 21, 22, 23, 24, 31, 35, 34, 40}));
  // A click on the line takes nothing and opens a selection window, which the second click closes on the line.
  ClickAt(2, -4);
  ClickAt(2.2, -3.8);
  EXPECT_FALSE(line->HasStatus(OBJECT_SELECTED));
  ClickAt(1, 0);
  EXPECT_TRUE(label->HasStatus(OBJECT_SELECTED));
  EndPicking();
  EXPECT_TRUE(InWindow(line));
  EXPECT_FALSE(InWindow(label));
}

TEST_F(GenExplodeCommandTest, EndingThePickEmptyChangesNothing) {
  CComposite* label = Composite(0, 0, "L1");
  // A line selected beforehand is not a kind the command takes.
  CTestObject* line = Line(0, -4, 4, -4);
  line->Select();
  const int32_t undoBefore = plan_->GetUndoSize();
  frame_->StartCommand(plan_, kGenExplode);
  PumpUntilIdle();
  EndPicking();
  EXPECT_EQ(Current(), Base());
  EXPECT_TRUE(InWindow(label));
  EXPECT_TRUE(InWindow(line));
  EXPECT_EQ(plan_->GetUndoSize(), undoBefore);
  EXPECT_EQ(KindCounts(), (std::map<int32_t, int>{{KIND_LINE, 1}, {KIND_LABEL, 1}}));
}

}  // namespace
}  // namespace orv::testing
