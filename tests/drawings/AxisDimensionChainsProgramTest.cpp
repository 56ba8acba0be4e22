// The axis chains and the material note as a plan generator gives them to the user: drawn into a new free drawing
// of the program's own main frame, from a storey plan with four axes each way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design/Materials.h"
#include "drafting/Block.h"
#include "drawings/AxisDimensionChains.h"
#include "drawings/MaterialNote.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drawings.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "structure/Axis.h"
#include "tests/analysis/MainFrameFixture.h"

namespace {

using orv::testing::PumpUntilIdle;

class AxisDimensionChainsProgram : public orv::testing::MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    CAxis::Register();
    g_objectSettings->m_dimension = CDimensionSettings{};
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_designSettings->m_project.m_earthquakeZone = 1;
    g_designSettings->m_project.m_soilClass = 3;
    g_designSettings->m_project.m_steelClasses[0] = 420;
    g_designSettings->m_project.m_concreteClasses[0] = 25;
  }
  void TearDown() override {
    CAxis::Unregister();
    MainFrameAnalysisTest::TearDown();
  }

  // Axes at x = 0, 5, 10 and 16 and at y = 0, 4, 9 and 12, reaching 3 m past the building's 16 x 12 m contour.
  CDrawingWnd* PlanWithAxes() {
    CDrawingWnd* plan = Storey(0)->GetWindow();
    plan->m_contour = {{0, 0}, {16, 0}, {16, 12}, {0, 12}};
    plan->ComputeLimits();
    const auto add = [plan](Point2D a, Point2D b) {
      auto* axis = new CAxis(plan);
      axis->AssignHandle();
      axis->SetNodeXY(0, a.x, a.y);
      axis->SetNodeXY(1, b.x, b.y);
      plan->GetObjectTable()->Add(axis);
    };
    for (double x : {0.0, 5.0, 10.0, 16.0}) add({x, -3}, {x, 15});
    for (double y : {0.0, 4.0, 9.0, 12.0}) add({-3, y}, {19, y});
    return plan;
  }
  std::vector<CBlock*> Blocks(CDrawingWnd* window) const {
    std::vector<CBlock*> blocks;
    ForEach<CDrawObject>(window->GetObjectTable(), [&blocks](CDrawObject* object) {
      if (object->GetKind() == KIND_BLOCK) blocks.push_back(static_cast<CBlock*>(object));
    });
    return blocks;
  }
};

TEST_F(AxisDimensionChainsProgram, ANewFreeDrawingTakesOneChainBlockPerEdgeAndTheNote) {
  CDrawingWnd* plan = PlanWithAxes();
  const int32_t before = project_->GetFreeWindowCount();
  frame_->SendMessage(WM_COMMAND, ID_NEW_DRAWING_WINDOW, 0);
  PumpUntilIdle();
  ASSERT_EQ(project_->GetFreeWindowCount(), before + 1);
  CDrawingWnd* drawing = project_->GetFreeWindow(before);
  ASSERT_NE(drawing->m_hWnd, nullptr);

  DrawAxisDimensionChains(plan, drawing);
  AddMaterialNoteBlock(plan, drawing, Storey(0)->m_name, IDS_COLUMN_PLAN_NOTE_TITLE, GetColumnSteelGrade(),
                       g_designSettings->m_project.m_concreteClasses[0], "ÖL:1/50-1/20");
  std::vector<CBlock*> blocks = Blocks(drawing);
  std::sort(blocks.begin(), blocks.end(), [](CBlock* a, CBlock* b) { return a->GetHandle() < b->GetHandle(); });
  // Four edges of four crossings each, then the note with its frame and line.
  ASSERT_EQ(blocks.size(), 5u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(blocks[i]->GetCircleCount(), 2 + 4) << i;
    EXPECT_EQ(blocks[i]->GetTextCount(), 1 + 3) << i;
  }
  EXPECT_EQ(blocks[4]->GetLineCount(), 4);
  ASSERT_EQ(blocks[4]->GetTextCount(), 1);
  EXPECT_EQ(std::string(blocks[4]->GetText(0).text).rfind(std::string(Storey(0)->m_name) + " KOLON APL", 0), 0u);

  frame_->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(drawing);
  drawing->RegenerateAll();
  // The lower right corner: the ends of the bottom and right chains, the frame's corner and the note's end.
  drawing->ZoomWindow({6, -6.5, 20.5, 2.5});
  drawing->Invalidate();
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(drawing->m_hWnd, "drawings/axis-chains-note"));
}

}  // namespace
