// "&Kalıp Planı" as the user meets it: sent to the program's own main frame on the designed two-storey building, it
// opens one free drawing of the upper storey's members, slab bars, chains and border; a second run asks before it
// replaces it; "Plan Aya&rları" moves the border of the next run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/DrawingsLayerServices.h"
#include "drawings/FormworkPlan.h"
#include "drawings/RebarShape.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "model/TextItem.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drawings.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "structure/Axis.h"
#include "tests/drawings/PlanDrawingProgramFixture.h"
#include "tests/model/WrittenObjects.h"

namespace {

using orv::testing::MessageBoxes;
using orv::testing::PumpUntilIdle;

void ProvideFormworkPlan(bool on) {
  RegisterDrawingsClasses(on);
  RegisterFormworkPlanActions(on);
}

class FormworkPlanProgram : public orv::testing::PlanDrawingProgramTest {
 protected:
  FormworkPlanProgram()
      : PlanDrawingProgramTest(0, ID_STRUCT_FORMWORK_PLAN, ProvideFormworkPlan, " Kal\xFDp Plan\xFD") {}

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
  std::vector<std::string> WrittenObjects(CDrawingWnd* drawing) const {
    return orv::testing::WrittenObjects(drawing, ProgramPath("object.bin"));
  }
};

TEST_F(FormworkPlanProgram, TheUpperStoreyBecomesOneDrawingOfMembersSlabBarsChainsAndBorder) {
  ASSERT_TRUE(DesignBuilding());
  AddAxes();
  ASSERT_TRUE(CStructCommand::IsProvided(ID_STRUCT_FORMWORK_PLAN));
  // The drawing takes the whole storey whatever is selected.
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  // An Escape pressed before the drawing (one that ended a command, say) asks nothing.
  orv::testing::KeyDown(VK_ESCAPE);
  orv::testing::KeyUp(VK_ESCAPE);
  SendPlanCommand();
  EXPECT_TRUE(MessageBoxes().empty());
  const std::vector<CDrawingWnd*> drawings = Drawings();
  ASSERT_EQ(drawings.size(), 1u);
  CDrawingWnd* drawing = drawings[0];
  EXPECT_NE(drawing->m_hWnd, nullptr);

  int32_t shapes = 0, stripBlocks = 0, chains = 0, texts = 0;
  std::vector<std::string> strings;
  ForEach<CDrawObject>(drawing->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_TEXT) {
      TextItem item{};
      if (object->GetTextItem(item) && item.text) strings.emplace_back(item.text);
      ++texts;
    }
    const auto* block = dynamic_cast<const CBlock*>(object);
    if (!block) return;
    for (int32_t i = 0; i < block->GetObjectCount(); ++i) {
      const auto* inner = dynamic_cast<const CBlock*>(block->GetObject(i));
      if (!inner) continue;
      if (inner->GetObjectCount() > 0 && inner->GetObject(0)->GetKind() == KIND_REBAR_SHAPE) {
        ++stripBlocks;
        shapes += inner->GetObjectCount();
      } else if (inner->GetCircleCount() >= 2) {
        ++chains;
      }
    }
  });
  // The plain slabs' three strips draw their bars; the ribbed slab's bars are its joists'.
  EXPECT_EQ(3, stripBlocks);
  EXPECT_GE(shapes, 3);
  EXPECT_EQ(3, chains);
  const CBlock* note = Note(drawing);
  ASSERT_NE(note, nullptr);
  const std::string line = note->GetText(0).text;
  EXPECT_NE(line.find("KALIP PLANI"), std::string::npos) << line;
  EXPECT_NE(line.find("\xD6L:1/50"), std::string::npos) << line;
  // The members' names as the storey shows them, and no slab loads.
  for (const std::string& text : strings) EXPECT_EQ(text.find("G="), std::string::npos) << text;
  EXPECT_GT(texts, 6);
  // Its limits hold the whole drawing, chains and note beyond the storey's limits included, so that it prints whole
  // at them, fitted to the paper or not.
  drawing->ComputeExtents();
  const Box2D& extents = drawing->m_extents;
  EXPECT_LT(drawing->m_viewWindow[0], extents.minX);
  EXPECT_LT(drawing->m_viewWindow[1], extents.minY);
  EXPECT_GT(drawing->m_viewWindow[2], extents.maxX);
  EXPECT_GT(drawing->m_viewWindow[3], extents.maxY);
  EXPECT_LT(drawing->m_viewWindow[2] - drawing->m_viewWindow[0], (extents.maxX - extents.minX) * 1.1);

  frame_->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(drawing);
  drawing->RegenerateAll();
  drawing->ZoomExtents(false, false);
  drawing->Invalidate();
  PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(drawing->m_hWnd, "drawings/formwork-plan"));
}

TEST_F(FormworkPlanProgram, EachStoreyAndItsSlabBarsComeOutAsWithTheWholeProjectTurnedToItsCeiling) {
  // From the floor plan view only the storey drawn is regenerated for its ceiling view; turned there first, the
  // whole project is, every storey. Both give each storey's drawing byte for byte, and the same slab bars to the
  // take-off; the project is left in its own view.
  ASSERT_TRUE(DesignBuilding());
  AddAxes();
  const int32_t handle = project_->TakeNextHandle(), node = project_->TakeNextNodeId();
  for (int32_t storey : {0, 1}) {
    CDrawingWnd* plan = LoadsTest::Storey(storey)->GetWindow();
    std::vector<std::string> drawn[2];
    for (int32_t whole : {0, 1}) {
      // Both drawings take the same handles and node ids.
      project_->m_nextHandle = handle;
      project_->m_nextNodeId = node;
      if (whole) {
        project_->ToggleWorkingMode();
        orv::testing::ExpectMessageBox(IDYES, "");
      }
      CFormworkPlanGenerator generator(false);
      generator.DrawStorey(plan);
      if (whole) project_->ToggleWorkingMode();
      EXPECT_EQ(WORKING_MODE_FLOOR_PLAN, project_->m_workingMode);
      const std::string title = std::string(LoadsTest::Storey(storey)->m_name) + " Kal\xFDp Plan\xFD";
      CDrawingWnd* drawing = nullptr;
      for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i)
        if (title == project_->GetFreeWindow(i)->GetTitle()) drawing = project_->GetFreeWindow(i);
      ASSERT_NE(drawing, nullptr);
      drawn[whole] = WrittenObjects(drawing);
    }
    EXPECT_GT(drawn[0].size(), 10u);
    ASSERT_EQ(drawn[0].size(), drawn[1].size());
    for (size_t i = 0; i < drawn[0].size(); ++i) EXPECT_TRUE(drawn[0][i] == drawn[1][i]) << storey << ": " << i;
  }
  std::vector<RebarQuantityItem> bars[2];
  for (int32_t whole : {0, 1}) {
    if (whole) project_->ToggleWorkingMode();
    CLinkedList* list = CollectSlabRebarQuantities();
    if (whole) project_->ToggleWorkingMode();
    ASSERT_NE(list, nullptr);
    while (void* item = list->RemoveHead()) {
      bars[whole].push_back(*static_cast<RebarQuantityItem*>(item));
      std::free(item);
    }
    list->Destroy();
  }
  EXPECT_EQ(WORKING_MODE_FLOOR_PLAN, project_->m_workingMode);
  ASSERT_GE(bars[0].size(), 3u);
  ASSERT_EQ(bars[0].size(), bars[1].size());
  for (size_t i = 0; i < bars[0].size(); ++i) {
    EXPECT_EQ(bars[0][i].member, bars[1][i].member) << i;
    EXPECT_EQ(bars[0][i].count, bars[1][i].count) << i;
    EXPECT_EQ(bars[0][i].length, bars[1][i].length) << i;
    EXPECT_TRUE(RebarPositionsEqual(bars[0][i], bars[1][i])) << i;
  }
}

TEST_F(FormworkPlanProgram, ASecondRunAsksYesReplacesNoAddsAndTheBorderSettingsMoveTheFrame) {
  ASSERT_TRUE(DesignBuilding());
  AddAxes();
  SendPlanCommand();
  ASSERT_EQ(Drawings().size(), 1u);
  const Box2D before = [&] {
    const CBlock* note = Note(Drawings()[0]);
    EXPECT_NE(note, nullptr);
    return note ? note->m_extents : Box2D{};
  }();
  SendPlanCommand(IDYES);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(Drawings().size(), 1u);
  SendPlanCommand(IDNO);
  EXPECT_EQ(Drawings().size(), 2u);

  // "Plan Aya&rları": the left margin from 1 to 2.5.
  orv::testing::ScriptModalDialog([](HWND window) {
    ::SetDlgItemTextA(window, IDC_SHEET_BORDER_LEFT, "2.5");
    ::SendMessageA(window, WM_COMMAND, IDOK, 0);
  });
  Activate();
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_PLAN_SETTINGS, 0);
  PumpUntilIdle();
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_EQ(2.5, g_designSettings->m_detailDrawing.m_borderLeft);
  SendPlanCommand(IDYES);
  const std::vector<CDrawingWnd*> drawings = Drawings();
  ASSERT_EQ(drawings.size(), 1u);
  const CBlock* note = Note(drawings[0]);
  ASSERT_NE(note, nullptr);
  EXPECT_NEAR(before.minX - 1.5, note->m_extents.minX, 1e-6);
  EXPECT_NEAR(before.maxX, note->m_extents.maxX, 1e-6);
}

}  // namespace
