// "S&ürekli Temel Açılımları" as the user meets it: sent to the program's own main frame on the designed two-storey
// building, it opens the base storey's sheets with one block per line of strip foundations; with "Sadece seçili
// objeleri al" on and nothing selected, the menu's guard refuses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/FoundationElevation.h"
#include "foundation/ObjectSet.h"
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
#include "shell/StructCommand.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/StripFoundation.h"
#include "tests/drawings/DetailDrawingProgramFixture.h"

namespace {

using orv::testing::MessageBoxes;

class FoundationElevationProgram : public orv::testing::DetailDrawingProgramTest {
 protected:
  FoundationElevationProgram() : DetailDrawingProgramTest(ID_STRUCT_FOUNDATION_ELEVATIONS, FoundationElevationAction()) {}

  CDrawingWnd* BasePlan() const { return LoadsTest::Storey(1)->GetWindow(); }
  const CBlock* BlockNamed(const std::string& name, CDrawingWnd** sheet) const {
    const CBlock* block = nullptr;
    for (CDrawingWnd* s : Sheets())
      ForEach<CDrawObject>(s->GetObjectTable(), [&](CDrawObject* o) {
        if (o->GetKind() != KIND_BLOCK || name != o->m_entityId) return;
        block = static_cast<const CBlock*>(o);
        *sheet = s;
      });
    return block;
  }
  void SendFoundationElevations(const char* answer = nullptr) {
    frame_->activeDrawingWindow = BasePlan();
    orv::testing::Headless().Clear();
    if (answer) orv::testing::ExpectMessageBox(IDOK, answer);
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_FOUNDATION_ELEVATIONS, 0);
  }
};

TEST_F(FoundationElevationProgram, TheBaseStoreysStripLinesOpenOnItsSheetOneBlockEach) {
  ASSERT_TRUE(DesignBuilding());
  ASSERT_TRUE(CStructCommand::IsProvided(ID_STRUCT_FOUNDATION_ELEVATIONS));
  std::vector<std::string> expected;
  for (CDrawObject* object : Objects(1)) {
    if (object->GetKind() != KIND_STRIP_FOUNDATION) continue;
    auto* strip = static_cast<CStripFoundation*>(object);
    if (GetFoundationBeyondChainEnd(0, strip) || !IsFirstFoundationSpan(strip)) continue;
    std::string name;
    GetMemberDisplayName(strip, name);
    expected.push_back(name);
  }
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(expected.size(), 5u);
  const int32_t before = project_->GetFreeWindowCount();
  SendFoundationElevations();
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
  const std::vector<CDrawingWnd*> sheets = Sheets();
  // With their bars the lines fill more than one sheet.
  ASSERT_GT(static_cast<int32_t>(sheets.size()), before);
  const std::string title = std::string(LoadsTest::Storey(1)->m_name) + "-Temel Açılımları-1. Pafta";
  EXPECT_EQ(title, sheets[static_cast<size_t>(before)]->GetTitle());
  EXPECT_EQ(BlockNames(), expected);

  // TK1 runs in two chains, from x = 0 through the column at 5 to the panel's strip at 10.
  CDrawingWnd* sheet = nullptr;
  const CBlock* line = BlockNamed(expected.front(), &sheet);
  ASSERT_NE(line, nullptr);
  // The elevation, the section and the bar shapes.
  ASSERT_GE(line->GetObjectCount(), 2);
  const_cast<CBlock*>(line)->RecomputeExtent();
  const Box2D area = line->m_extents;
  frame_->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(sheet);
  sheet->RegenerateAll();
  sheet->ZoomWindow({area.minX - 0.2, area.minY - 0.2, area.maxX + 0.2, area.maxY + 0.2});
  sheet->Invalidate();
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet->m_hWnd, "drawings/foundation-elevation"));
}

TEST_F(FoundationElevationProgram, WithSelectedOnlyAndNothingSelectedTheGuardRefusesAndNoSheetOpens) {
  ASSERT_TRUE(DesignBuilding());
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  const int32_t before = project_->GetFreeWindowCount();
  char refusal[1024] = {};
  LoadStringTo(IDS_NO_SELECTED_MEMBER, refusal);
  SendFoundationElevations(refusal);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].text, refusal);
  EXPECT_EQ(project_->GetFreeWindowCount(), before);
}

}  // namespace
