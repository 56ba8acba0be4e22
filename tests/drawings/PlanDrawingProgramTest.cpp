// "&Temel Aplikasyon Planı" as the user meets it: sent to the program's own main frame on the designed two-storey
// building, it opens one free drawing of the base storey's foundations, the raft's bars, the chains and the note; a
// second run asks before it replaces it.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "tests/drawings/PlanDrawingProgramFixture.h"

namespace {

using orv::testing::MessageBoxes;
using orv::testing::PumpUntilIdle;

void ProvideFoundationPlan(bool on) {
  RegisterDrawingsClasses(on);
  RegisterFoundationApplicationPlanAction(on);
}

class PlanDrawingProgram : public orv::testing::PlanDrawingProgramTest {
 protected:
  PlanDrawingProgram()
      : PlanDrawingProgramTest(1, ID_STRUCT_FOUNDATION_APPLICATION_PLAN, ProvideFoundationPlan,
                               " Temel Aplikasyon Plan\xFD") {}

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
  SendPlanCommand();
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
  EXPECT_EQ(shapes, 2);
  EXPECT_EQ(2, lines);
  // The axis chains: the 15 x 4 contour widened by 1 m; its bottom and top edges cross the axes 1 to 4 (5 m apart,
  // 15 in all), its sides A and B (4 m): four blocks of a detail line and a total line, each with its texts.
  std::vector<std::vector<std::string>> chains;
  ForEach<CDrawObject>(drawing->GetObjectTable(), [&](CDrawObject* object) {
    const auto* block = dynamic_cast<const CBlock*>(object);
    if (!block || block->GetObjectCount() != 0 || block->GetLineCount() != 2) return;
    std::vector<std::string> texts;
    for (int32_t i = 0; i < block->GetTextCount(); ++i) texts.emplace_back(block->GetText(i).text);
    chains.push_back(texts);
  });
  const std::vector<std::string> across = {"15", "5", "5", "5"}, along = {"4", "4"};
  ASSERT_EQ(chains.size(), 4u);
  EXPECT_EQ(std::count(chains.begin(), chains.end(), across), 2);
  EXPECT_EQ(std::count(chains.begin(), chains.end(), along), 2);
  const CBlock* note = Note(drawing);
  ASSERT_NE(note, nullptr);
  const std::string line = note->GetText(0).text;
  EXPECT_NE(line.find("TEMEL APL\xDDKASYON PLANI"), std::string::npos) << line;
  EXPECT_NE(line.find("\xD6L:1/50"), std::string::npos) << line;
  // The strip foundations' and tie beams' names as the storey shows them.
  std::string footing;
  ForEach<CDrawObject>(Plan()->GetObjectTable(), [&](CDrawObject* object) {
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
  SendPlanCommand();
  ASSERT_EQ(Drawings().size(), 1u);
  SendPlanCommand(IDYES);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(Drawings().size(), 1u);
}

}  // namespace
