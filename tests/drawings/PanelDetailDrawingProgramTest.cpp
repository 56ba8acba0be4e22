// "&Perde Detayları" as the user meets it: sent to the program's own main frame on the designed two-storey building,
// it opens the upper storey's numbered sheet with the block of the panel P1, with its vertical section a-a when the
// settings ask for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/PanelDetailDrawing.h"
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

// Drives the command through the main frame's message handling instead of calling the drawing
// class, so the menu route, the replace question and the sheet's title are tested together. The
// sheet is found again by its title, which therefore has to match the program's own text exactly.
class PanelDetailDrawingProgram : public orv::testing::DetailDrawingProgramTest {
 protected:
  PanelDetailDrawingProgram() : DetailDrawingProgramTest(ID_STRUCT_PANEL_DETAILS, PanelDetailAction()) {}

  CDrawingWnd* UpperPlan() const { return LoadsTest::Storey(0)->GetWindow(); }
  std::string SheetTitle() const { return std::string(LoadsTest::Storey(0)->m_name) + "-Panel Açılımları-1. Pafta"; }
  CDrawingWnd* Sheet() const { return SheetTitled(SheetTitle()); }
  // The panel blocks of the sheet.
  static bool HoldsText(const CBlock* block, const std::string& text) {
    // A text counts only when the whole string is equal; a label that merely contains the words
    // does not match.
    for (int32_t i = 0; i < block->GetTextCount(); ++i)
      if (text == block->GetText(i).text) return true;
    // The section's title may sit in a block nested in the panel's block, so the search goes down
    // through each child that is itself a block and passes over other objects.
    for (int32_t i = 0; i < block->GetObjectCount(); ++i)
      if (const auto* part = dynamic_cast<const CBlock*>(block->GetObject(i)); part && HoldsText(part, text))
        return true;
    return false;
  }
  // A sheet of the title already open is replaced, as the user answers.
  void SendPanelDetails() {
    // Read before the command goes out, because the command itself opens the sheet. The answer is
    // also queued first: SendMessage returns only once the handler is done, so a question raised
    // there must find its answer waiting.
    const bool replace = Sheet() != nullptr;
    ActivateStorey(0);
    if (replace) {
      char question[1024] = {};
      FormatResString(question, sizeof question, IDS_REPLACE_DRAWINGS, SheetTitle().c_str());
      orv::testing::ExpectMessageBox(IDYES, question);
    }
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_PANEL_DETAILS, 0);
    orv::testing::PumpUntilIdle();
  }
};

TEST_F(PanelDetailDrawingProgram, TheUpperStoreysPanelOpensOnItsSheetWithItsSectionAA) {
  ASSERT_TRUE(DesignBuilding());
  ASSERT_TRUE(CStructCommand::IsProvided(ID_STRUCT_PANEL_DETAILS));
  // The order matters. The pass with 0 finds no sheet and expects no question; the pass with 1
  // meets the sheet of the first and expects one. It also leaves the sheet with the section open
  // for the picture below.
  for (BYTE vertical : {BYTE{0}, BYTE{1}}) {
    g_designSettings->m_detailDrawing.m_panelVerticalSection = vertical;
    SendPanelDetails();
    EXPECT_EQ(MessageBoxes().size(), vertical ? 1u : 0u);
    // Looked up anew in each pass, since the second command replaces the window of the first.
    CDrawingWnd* sheet = Sheet();
    ASSERT_NE(sheet, nullptr) << int{vertical};
    const std::vector<const CBlock*> blocks = Blocks(sheet);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_STREQ(blocks[0]->m_entityId, "P1");
    EXPECT_EQ(HoldsText(blocks[0], "a-a kesidi"), vertical != 0);
  }
  CDrawingWnd* sheet = Sheet();
  frame_->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(sheet);
  sheet->RegenerateAll();
  // The extents are recomputed before they are read, as the zoom window is built from them with
  // 0.2 to spare on each side: a block from 0 to 5 would be shown from -0.2 to 5.2.
  const_cast<CBlock*>(Blocks(sheet)[0])->RecomputeExtent();
  const Box2D area = Blocks(sheet)[0]->m_extents;
  sheet->ZoomWindow({area.minX - 0.2, area.minY - 0.2, area.maxX + 0.2, area.maxY + 0.2});
  sheet->Invalidate();
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet->m_hWnd, "drawings/panel-detail"));
}

TEST_F(PanelDetailDrawingProgram, WithSelectedOnlyAndNothingSelectedTheGuardRefusesAndNoSheetOpens) {
  ASSERT_TRUE(DesignBuilding());
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  const int32_t before = project_->GetFreeWindowCount();
  char refusal[1024] = {};
  LoadStringTo(IDS_NO_SELECTED_MEMBER, refusal);
  frame_->activeDrawingWindow = UpperPlan();
  // Cleared before the command, so that the single box counted below is the refusal.
  orv::testing::Headless().Clear();
  orv::testing::ExpectMessageBox(IDOK, refusal);
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_PANEL_DETAILS, 0);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].text, refusal);
  // Comparing the number of windows catches a sheet opened under any title.
  EXPECT_EQ(project_->GetFreeWindowCount(), before);
}

}  // namespace
