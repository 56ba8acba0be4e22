// "T&ekil Temel Detayları" as the user meets it: sent to the program's own main frame on the designed two-storey
// building, it opens the base storey's numbered sheet with one block for each of its single footings; with only
// selected members to be drawn and only a beam selected, the guard refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/FootingDetailDrawing.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drawings.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "tests/drawings/DetailDrawingProgramFixture.h"

namespace {

using orv::testing::MessageBoxes;

class FootingDetailDrawingProgram : public orv::testing::DetailDrawingProgramTest {
 protected:
  FootingDetailDrawingProgram() : DetailDrawingProgramTest(ID_STRUCT_FOOTING_DETAILS, FootingDetailAction()) {}

  CDrawingWnd* BasePlan() const { return LoadsTest::Storey(1)->GetWindow(); }
  // The sheet is found by its whole title, so this must match the generated one character for
  // character: the storey's name, the fixed middle part and the number of the first sheet.
  std::string SheetTitle() const {
    return std::string(LoadsTest::Storey(1)->m_name) + "-Tekil Temel Açılımları-1. Pafta";
  }
  CDrawingWnd* Sheet() const { return SheetTitled(SheetTitle()); }
};

TEST_F(FootingDetailDrawingProgram, TheBaseStoreysFootingsOpenOnTheirSheet) {
  ASSERT_TRUE(DesignBuilding());
  ASSERT_TRUE(CStructCommand::IsProvided(ID_STRUCT_FOOTING_DETAILS));
  ActivateStorey(1);
  // SendMessage returns only after the command is handled; the pump then works off what was posted
  // meanwhile, before the windows are looked at.
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_FOOTING_DETAILS, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(MessageBoxes().empty());
  CDrawingWnd* sheet = Sheet();
  ASSERT_NE(sheet, nullptr);
  std::vector<std::string> names;
  for (const CBlock* block : Blocks(sheet)) names.push_back(block->m_entityId);
  // Sorted so that the comparison checks which footings have a block, and that none has two,
  // without depending on the order of the blocks.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"T1", "T2"}));

  frame_->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(sheet);
  sheet->RegenerateAll();
  // The cast is needed because Blocks hands out const pointers while recomputing the extent
  // changes the block.
  CBlock* first = const_cast<CBlock*>(Blocks(sheet)[0]);
  first->RecomputeExtent();
  const Box2D area = first->m_extents;
  // A margin of 0.2 on each side keeps the outermost lines off the window's border: a block 3.0
  // wide is shown in a width of 3.4.
  sheet->ZoomWindow({area.minX - 0.2, area.minY - 0.2, area.maxX + 0.2, area.maxY + 0.2});
  sheet->Invalidate();
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet->m_hWnd, "drawings/footing-detail"));
}

TEST_F(FootingDetailDrawingProgram, WithSelectedOnlyAndOnlyABeamSelectedTheGuardRefusesAndNoSheetOpens) {
  ASSERT_TRUE(DesignBuilding());
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  bool selected = false;
  ForEach<CDrawObject>(BasePlan()->GetObjectTable(), [&selected](CDrawObject* o) {
    // The walk goes on after a hit, so the flag limits the selection to the first tie beam met.
    if (!selected && o->GetKind() == KIND_TIE_BEAM) {
      o->SetStatusFlags(OBJECT_SELECTED, true);
      selected = true;
    }
  });
  // Without a beam selected, the refusal would only prove the case of an empty selection.
  ASSERT_TRUE(selected);
  const int32_t before = project_->GetFreeWindowCount();
  char refusal[1024] = {};
  LoadStringTo(IDS_NO_SELECTED_MEMBER, refusal);
  ActivateStorey(1);
  // Announced before the command is sent, since the box comes up inside SendMessage and needs its
  // answer by then.
  orv::testing::ExpectMessageBox(IDOK, refusal);
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_FOOTING_DETAILS, 0);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].text, refusal);
  // An unchanged count of free windows shows that no sheet was added.
  EXPECT_EQ(project_->GetFreeWindowCount(), before);
}

}  // namespace
