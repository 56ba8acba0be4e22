// "&Temel Aplikasyon Planı" as the user meets it: sent to the program's own main frame on the designed two-storey
// building, it opens one free drawing of the base storey's foundations, the raft's bars, the chains and the note; a
// second run asks before it replaces it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/DrawingsLayerServices.h"
#include "drawings/PlanDrawing.h"
#include "drawings/RebarShape.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "model/TextItem.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drawings.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "structure/Axis.h"
#include "structure/MemberNames.h"
#include "tests/analysis/DesignedBuildingFixture.h"

namespace {

using orv::testing::MessageBoxes;
using orv::testing::PumpUntilIdle;

class PlanDrawingProgram : public orv::testing::DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    CAxis::Register();
    RegisterDrawingsClasses(true);
    RegisterFoundationApplicationPlanAction(true);
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_objectSettings->m_dimension = CDimensionSettings{};
  }
  void TearDown() override {
    RegisterFoundationApplicationPlanAction(false);
    RegisterDrawingsClasses(false);
    CAxis::Unregister();
    DesignedBuildingTest::TearDown();
  }

  CDrawingWnd* BasePlan() const { return LoadsTest::Storey(1)->GetWindow(); }
  // The storey's axes through the frame, and its contour round it.
  void AddAxes() {
    CDrawingWnd* plan = BasePlan();
    plan->m_contour = {{0, 0}, {15, 0}, {15, 4}, {0, 4}};
    plan->ComputeLimits();
    const auto add = [plan](const char* name, Point2D a, Point2D b) {
      auto* axis = new CAxis(plan);
      axis->AssignHandle();
      axis->SetNodeXY(0, a.x, a.y);
      axis->SetNodeXY(1, b.x, b.y);
      axis->SetEntityId(name);
      plan->GetObjectTable()->Add(axis);
    };
    add("1", {0, -3}, {0, 7});
    add("2", {5, -3}, {5, 7});
    add("3", {10, -3}, {10, 7});
    add("4", {15, -3}, {15, 7});
    add("A", {-3, 0}, {18, 0});
    add("B", {-3, 4}, {18, 4});
  }
  std::string Title() const { return std::string(LoadsTest::Storey(1)->m_name) + " Temel Aplikasyon Plan\xFD"; }
  std::vector<CDrawingWnd*> Drawings() const {
    std::vector<CDrawingWnd*> windows;
    for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i)
      if (Title() == project_->GetFreeWindow(i)->GetTitle()) windows.push_back(project_->GetFreeWindow(i));
    return windows;
  }
  void Activate() {
    LoadsTest::Storey(1)->ShowPlanWindow(false);
    frame_->MDIActivate(BasePlan());
    PumpUntilIdle();
    frame_->activeDrawingWindow = BasePlan();
    orv::testing::Headless().Clear();
  }
  // With the storey's plan the active child, as the item asks.
  void SendFoundationPlan(int answer = 0) {
    Activate();
    if (answer) {
      char question[1024] = {};
      FormatResString(question, sizeof question, IDS_REPLACE_DRAWINGS, Title().c_str());
      orv::testing::ExpectMessageBox(answer, question);
    }
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_FOUNDATION_APPLICATION_PLAN, 0);
    PumpUntilIdle();
  }
  // The block of the note: its frame of four lines and its one line of text.
  static const CBlock* Note(CDrawingWnd* drawing) {
    const CBlock* note = nullptr;
    ForEach<CDrawObject>(drawing->GetObjectTable(), [&](CDrawObject* object) {
      const auto* block = dynamic_cast<const CBlock*>(object);
      if (block && block->GetLineCount() == 4 && block->GetTextCount() == 1 && block->GetObjectCount() == 0)
        note = block;
    });
    return note;
  }
};

TEST_F(PlanDrawingProgram, TheBaseStoreyBecomesOneDrawingOfFoundationsRaftBarsChainsAndNote) {
  ASSERT_TRUE(DesignBuilding());
  AddAxes();
  ASSERT_TRUE(CStructCommand::IsProvided(ID_STRUCT_FOUNDATION_APPLICATION_PLAN));
  SendFoundationPlan();
  EXPECT_TRUE(MessageBoxes().empty());
  const std::vector<CDrawingWnd*> drawings = Drawings();
  ASSERT_EQ(drawings.size(), 1u);
  CDrawingWnd* drawing = drawings[0];
  EXPECT_NE(drawing->m_hWnd, nullptr);

  int32_t shapes = 0, lines = 0;
  std::vector<std::string> strings;
  ForEach<CDrawObject>(drawing->GetObjectTable(), [&](CDrawObject* object) {
    TextItem item{};
    if (object->GetKind() == KIND_TEXT && object->GetTextItem(item) && item.text) strings.emplace_back(item.text);
    const auto* block = dynamic_cast<const CBlock*>(object);
    if (!block) return;
    for (int32_t i = 0; i < block->GetObjectCount(); ++i) {
      const auto* inner = dynamic_cast<const CBlock*>(block->GetObject(i));
      if (!inner) continue;
      for (int32_t j = 0; j < inner->GetObjectCount(); ++j)
        if (inner->GetObject(j)->GetKind() == KIND_REBAR_SHAPE) ++shapes;
      if (inner->GetObjectCount() == 0 && inner->GetCircleCount() >= 2) ++lines;
    }
  });
  // RD1's two strips: a straight bar each, and a distribution line each.
  EXPECT_GE(shapes, 2);
  EXPECT_EQ(2, lines);
  const CBlock* note = Note(drawing);
  ASSERT_NE(note, nullptr);
  const std::string line = note->GetText(0).text;
  EXPECT_NE(line.find("TEMEL APL\xDDKASYON PLANI"), std::string::npos) << line;
  EXPECT_NE(line.find("\xD6L:1/50"), std::string::npos) << line;
  // The strip foundations' and tie beams' names as the storey shows them.
  std::string footing;
  ForEach<CDrawObject>(BasePlan()->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_STRIP_FOUNDATION && footing.empty()) GetMemberDisplayName(object, footing);
  });
  bool named = false;
  for (const std::string& text : strings) named = named || text.rfind(footing, 0) == 0;
  EXPECT_TRUE(named) << footing;

  frame_->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(drawing);
  drawing->RegenerateAll();
  drawing->ZoomExtents(false, false);
  drawing->Invalidate();
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(drawing->m_hWnd, "drawings/foundation-application-plan"));
}

TEST_F(PlanDrawingProgram, ASecondRunAsksBeforeItReplacesTheDrawing) {
  ASSERT_TRUE(DesignBuilding());
  AddAxes();
  SendFoundationPlan();
  ASSERT_EQ(Drawings().size(), 1u);
  SendFoundationPlan(IDYES);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(Drawings().size(), 1u);
}

}  // namespace
