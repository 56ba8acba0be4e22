// Tests of the command "ERASE", driven through the window's commands and the message box responder.
#include "commands/EraseCommand.h"

#include <gtest/gtest.h>

#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/GeneralOptions.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "shell/MainFrame.h"
#include "tests/commands/CommandsFixture.h"

#include "resources/commands.h"
#include "resources/shared.h"
namespace orv::testing {
namespace {

inline constexpr UINT kErase = 13260;

// A line that uses a node at each end: it finds or makes them when connected and leaves them when detached.
class CNodeLine : public CTestLine {
 public:
  using CTestLine::CTestLine;
  void Connect() override {
    PruneNodeIds();
    CNodeTable* nodes = m_window->GetNodeTable();
    for (int32_t i = 0; i < m_pointCount; ++i) {
      CNode* node = nodes->FindAt(m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)]);
      if (!node) {
        node = new CNode(m_window, m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)]);
        node->AssignId();
        nodes->Add(node);
      }
      if (!AddNode(node, true)) node->Attach(this);  // still listed from before it was detached
    }
  }
  void Detach() override {
    for (int32_t i = 0; i < m_pointCount; ++i)
      if (CNode* node = GetNode(i)) node->Detach(this);
  }
};

// A column whose footing goes with it only when the user agrees, as the real column asks.
class CFootedColumn : public CTestLine {
 public:
  using CTestLine::CTestLine;
  void SelectDependents() override {
    for (int32_t i = 0; i < GetChildCount(); ++i) {
      CDrawObject* child = GetChild(i);
      if (!child || child->GetKind() != KIND_SINGLE_FOOTING) continue;
      char text[512];
      FormatResString(text, sizeof text, IDS_COLUMN_FOOTING_ERASE, m_entityId, child->m_entityId, m_entityId);
      if (ShowMessageText(text, MB_YESNO | MB_ICONQUESTION) == IDYES)
        child->Select();
      else
        Deselect(true);
    }
  }
};

// A line that draws its grips, as the program's objects do, while it is selected.
class CGrippedLine : public CTestLine {
 public:
  using CTestLine::CTestLine;
  void DrawGrips() override { DrawPolygonGrips(m_x.data(), m_y.data(), m_pointCount); }
};

class EraseCommandTest : public CommandsTest {
 protected:
  template <typename Class>
  Class* Make(double x1, double y1, double x2, double y2, int32_t kind = KIND_LINE) {
    auto* object = new Class(plan_, kind, 2);
    object->SetNodeXY(0, x1, y1);
    object->SetNodeXY(1, x2, y2);
    object->AssignHandle();
    object->m_extents = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    object->m_layer = 0;
    plan_->GetObjectTable()->Add(object);
    object->Connect();
    return object;
  }
  bool InWindow(CDrawObject* object) const { return plan_->GetObjectTable()->Find(object->GetHandle()) != nullptr; }
  CNode* NodeAt(double x, double y) const { return plan_->GetNodeTable()->FindAt(x, y); }
};

TEST_F(EraseCommandTest, PreselectedObjectsGoAtOnceAndOneUndoBringsThemBackWithTheirNodes) {
  CNodeLine* a = Make<CNodeLine>(0, 0, 4, 0);
  CNodeLine* b = Make<CNodeLine>(4, 0, 4, 3);
  CNodeLine* c = Make<CNodeLine>(4, 3, 0, 3);
  a->Select();
  b->Select();
  const int32_t undoBefore = plan_->GetUndoSize();
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 0;
  frame_->StartCommand(plan_, kErase);
  PumpUntilIdle();

  EXPECT_FALSE(InWindow(a));
  EXPECT_FALSE(InWindow(b));
  EXPECT_TRUE(InWindow(c));
  EXPECT_EQ(Current(), Base());
  ASSERT_EQ(plan_->GetUndoSize(), undoBefore + 1);
  // The nodes only the erased lines used are purged; the one the remaining line shares stays.
  EXPECT_EQ(NodeAt(0, 0), nullptr);
  EXPECT_EQ(NodeAt(4, 0), nullptr);
  ASSERT_NE(NodeAt(4, 3), nullptr);
  EXPECT_FALSE(NodeAt(4, 3)->HasMember(b));
  EXPECT_TRUE(NodeAt(4, 3)->HasMember(c));
  if (CMainFrame* frame = GetProgramMainFrame()) {
    EXPECT_EQ(frame->redrawPending, 1);
  }

  plan_->Undo();
  EXPECT_TRUE(InWindow(a));
  EXPECT_TRUE(InWindow(b));
  ASSERT_NE(NodeAt(0, 0), nullptr);
  ASSERT_NE(NodeAt(4, 0), nullptr);
  EXPECT_TRUE(NodeAt(0, 0)->HasMember(a));
  EXPECT_TRUE(NodeAt(4, 0)->HasMember(a));
  EXPECT_TRUE(NodeAt(4, 0)->HasMember(b));
  EXPECT_TRUE(NodeAt(4, 3)->HasMember(b));
  EXPECT_TRUE(NodeAt(4, 3)->HasMember(c));
}

TEST_F(EraseCommandTest, WithoutASelectionItPicksAndErasesWhenPickingEnds) {
  UsePlainInput();
  CTestObject* line = Line(0, 0, 4, 0);
  frame_->StartCommand(plan_, kErase);
  PumpUntilIdle();
  ASSERT_NE(Current(), Base());
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_ERASE_PICK));
  ClickAt(2, 0);
  EXPECT_TRUE(InWindow(line));
  g_generalOptions->m_rightButtonMenu = 0;
  ClickAt(6, 6, MouseButton::Right);
  EXPECT_FALSE(InWindow(line));
  EXPECT_EQ(Current(), Base());
}

TEST_F(EraseCommandTest, AnsweringNoToTheFootingQuestionKeepsTheColumn) {
  struct Case {
    int answer;
    bool columnStays;
  };
  const Case cases[] = {{IDNO, true}, {IDYES, false}};
  for (const Case& c : cases) {
    CFootedColumn* column = Make<CFootedColumn>(1, 1, 1.4, 1.4, KIND_COLUMN);
    std::snprintf(column->m_entityId, sizeof column->m_entityId, "S1");
    CTestObject* footing = Line(0, 0, 2, 2, KIND_SINGLE_FOOTING);
    std::snprintf(footing->m_entityId, sizeof footing->m_entityId, "F1");
    column->AddChild(footing);
    column->Select();
    const int32_t undoBefore = plan_->GetUndoSize();
    ExpectMessageBox(c.answer, "S1 kolonu sil");
    frame_->StartCommand(plan_, kErase);
    PumpUntilIdle();
    EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
    EXPECT_EQ(InWindow(column), c.columnStays);
    EXPECT_EQ(InWindow(footing), c.columnStays);
    // When the only selected object was deselected by its question, nothing was erased and no undo step made.
    EXPECT_EQ(plan_->GetUndoSize(), undoBefore + (c.columnStays ? 0 : 1));
    EXPECT_EQ(Current(), Base());
  }
}

// Nothing of a selected object stays on the screen once it is erased: neither its line nor the grips drawn round it
// while it was selected, and the line it lay across is whole again.
TEST_F(EraseCommandTest, AnErasedObjectLeavesNoGripsBehind) {
  Make<CTestLine>(0, 2, 8, 2);
  ::RedrawWindow(plan_->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PumpUntilIdle();
  const auto pixels = [this] {
    std::vector<uint32_t> all;
    const auto surface = CaptureWindow(plan_->m_hWnd);
    for (int y = 0; y < surface->Height(); ++y)
      for (int x = 0; x < surface->Width(); ++x) all.push_back(surface->Pixel(x, y));
    return all;
  };
  const std::vector<uint32_t> before = pixels();
  CGrippedLine* crossing = Make<CGrippedLine>(4, 0, 4, 4);
  plan_->BeginDraw();
  crossing->Select();
  plan_->EndDraw();
  PumpUntilIdle();
  ASSERT_NE(pixels(), before);
  frame_->StartCommand(plan_, kErase);
  PumpUntilIdle();
  ASSERT_FALSE(InWindow(crossing));
  EXPECT_TRUE(pixels() == before) << "the erased line or its grips are still on the screen";
}

}  // namespace
}  // namespace orv::testing
