// "Kolon&-Kiriş Birleşim Yatay Kesidi" as the user meets it: sent to the program's own main frame on the designed
// two-storey building, it opens the upper storey's numbered sheet with one block for each column that beams meet;
// with only selected members to be drawn and only a beam selected, the guard refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/JointSectionDrawing.h"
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
#include "structure/Beam.h"
#include "tests/drawings/DetailDrawingProgramFixture.h"

namespace {

using orv::testing::MessageBoxes;

// Sends the joint section command to the main frame as a menu click would and checks what follows
// in the windows. Both tests design the building first, then activate the upper storey, whose plan
// supplies the members. One finds the resulting sheet by its title, matches its blocks to the
// plan's columns and compares a picture; the other expects a refusal and an unchanged window
// count.
class JointSectionDrawingProgram : public orv::testing::DetailDrawingProgramTest {
 protected:
  JointSectionDrawingProgram() : DetailDrawingProgramTest(ID_STRUCT_JOINT_SECTIONS, JointSectionAction()) {}

  CDrawingWnd* UpperPlan() const { return LoadsTest::Storey(0)->GetWindow(); }
  std::string SheetTitle() const {
    return std::string(LoadsTest::Storey(0)->m_name) + "-Kolon-Kiriş Birleşim Bölgesi Kesidi-1. Pafta";
  }
  CDrawingWnd* Sheet() const { return SheetTitled(SheetTitle()); }
};

TEST_F(JointSectionDrawingProgram, TheUpperStoreysJointsOpenOnTheirSheet) {
  ASSERT_TRUE(DesignBuilding());
  ASSERT_TRUE(CStructCommand::IsProvided(ID_STRUCT_JOINT_SECTIONS));
  ActivateStorey(0);
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_JOINT_SECTIONS, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(MessageBoxes().empty());
  CDrawingWnd* sheet = Sheet();
  ASSERT_NE(sheet, nullptr);
  // One block a column, named after it.
  const std::vector<const CBlock*> blocks = Blocks(sheet);
  ASSERT_FALSE(blocks.empty());
  std::vector<std::string> columns;
  // The check below runs one way: a block whose id is no column's fails, while a column without a
  // block passes.
  ForEach<CDrawObject>(UpperPlan()->GetObjectTable(), [&columns](CDrawObject* o) {
    if (o->GetKind() == KIND_COLUMN) columns.push_back(o->m_entityId);
  });
  for (const CBlock* block : blocks)
    EXPECT_NE(std::find(columns.begin(), columns.end(), block->m_entityId), columns.end()) << block->m_entityId;

  frame_->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(sheet);
  sheet->RegenerateAll();
  // The extents are recomputed before they are read, as the zoom depends on them; the cast is
  // needed because Blocks hands out const pointers.
  CBlock* first = const_cast<CBlock*>(Blocks(sheet)[0]);
  first->RecomputeExtent();
  const Box2D area = first->m_extents;
  sheet->ZoomWindow({area.minX - 0.2, area.minY - 0.2, area.maxX + 0.2, area.maxY + 0.2});
  // Invalidate only marks the window for painting, so the messages are pumped before the picture
  // is compared.
  sheet->Invalidate();
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet->m_hWnd, "drawings/joint-section"));
}

TEST_F(JointSectionDrawingProgram, WithSelectedOnlyAndOnlyABeamSelectedTheGuardRefusesAndNoSheetOpens) {
  ASSERT_TRUE(DesignBuilding());
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  bool selected = false;
  // The walk visits the whole table, but the flag lets only the first beam that is not a panel be
  // selected.
  ForEach<CDrawObject>(UpperPlan()->GetObjectTable(), [&selected](CDrawObject* o) {
    if (!selected && o->GetKind() == KIND_BEAM && o->GetSubtype() != BEAM_SUBTYPE_PANEL) {
      o->SetStatusFlags(OBJECT_SELECTED, true);
      selected = true;
    }
  });
  // Without this, a plan with no such beam would test an empty selection instead.
  ASSERT_TRUE(selected);
  const int32_t before = project_->GetFreeWindowCount();
  char refusal[1024] = {};
  LoadStringTo(IDS_NO_SELECTED_MEMBER, refusal);
  ActivateStorey(0);
  // The answer is set up before the command because SendMessage returns only once the handler has
  // finished, message box included.
  orv::testing::ExpectMessageBox(IDOK, refusal);
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_JOINT_SECTIONS, 0);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].text, refusal);
  EXPECT_EQ(project_->GetFreeWindowCount(), before);
}

}  // namespace
