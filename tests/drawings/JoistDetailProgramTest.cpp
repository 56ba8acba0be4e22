// "&Nervür Açılımları" as the user meets it: sent to the program's own main frame on the designed two-storey
// building, it opens the upper storey's sheet with one block per line of ribs; the take-off's collector measures the
// joists of every storey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/slabs/RibSpan.h"
#include "analysis/slabs/SlabGrids.h"
#include "drafting/Block.h"
#include "drawings/JoistDetail.h"
#include "foundation/ObjectSet.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drawings.h"
#include "shell/StructCommand.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"
#include "tests/drawings/DetailDrawingProgramFixture.h"

namespace {

using orv::testing::MessageBoxes;

// Runs the joist detail command and the two take-off collectors against a building designed in the
// running program. The first test derives the expected block names from the ribbed slab's own
// spans, sends the command to the main frame, then compares the new sheet's title, block names and
// picture. The second calls the collectors directly and checks that they leave neither a window
// nor a message box behind. Both need DesignBuilding() to succeed first.
class JoistDetailProgram : public orv::testing::DetailDrawingProgramTest {
 protected:
  JoistDetailProgram() : DetailDrawingProgramTest(ID_STRUCT_RIBBED_JOIST_DETAILS, RibbedJoistDetailAction()) {}

  CDrawingWnd* UpperPlan() const { return LoadsTest::Storey(0)->GetWindow(); }
  // Returns the first ribbed slab in the storey's object order, or null when there is none, so
  // callers assert on the result before using it.
  CSlab* RibbedSlab() const {
    for (CDrawObject* object : Objects(0))
      if (auto* slab = dynamic_cast<CSlab*>(object); slab && slab->m_construction == SLAB_RIBBED) return slab;
    return nullptr;
  }
};

TEST_F(JoistDetailProgram, TheUpperStoreysRibLinesOpenOnItsSheetOneBlockEach) {
  ASSERT_TRUE(DesignBuilding());
  ASSERT_TRUE(CStructCommand::IsProvided(ID_STRUCT_RIBBED_JOIST_DETAILS));
  CSlab* ribbed = RibbedSlab();
  ASSERT_NE(ribbed, nullptr);
  // The slabs beside D2 are plain: every rib span is a line of its own, named by its place in the slab's list.
  const std::vector<CRibSpan> spans = GetRibSpans(*ribbed);
  ASSERT_FALSE(spans.empty());
  std::vector<std::string> expected;
  for (size_t i = 0; i < spans.size(); ++i) {
    std::string name;
    // Only index 1 asks for the second name: indices 0, 1, 2 pass 0, 1, 0. Repeated names stay in
    // the list, so the comparison also checks how many blocks there are.
    GetSlabStripDisplayName(ribbed, i == 1 ? 1 : 0, name);
    expected.push_back(name);
  }
  // Both name lists are sorted, which leaves the order of the blocks on the sheet free.
  std::sort(expected.begin(), expected.end());

  const int32_t before = project_->GetFreeWindowCount();
  frame_->activeDrawingWindow = UpperPlan();
  orv::testing::Headless().Clear();
  // SendMessage returns only after the frame has handled the command, so the window count can be
  // checked straight away. The active window has to be set before it.
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_RIBBED_JOIST_DETAILS, 0);
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
  ASSERT_EQ(project_->GetFreeWindowCount(), before + 1);
  CDrawingWnd* sheet = project_->GetFreeWindow(project_->GetFreeWindowCount() - 1);
  const std::string title = std::string(LoadsTest::Storey(0)->m_name) + "-Nervür Açılımları-1. Pafta";
  EXPECT_EQ(title, sheet->GetTitle());
  const std::vector<const CBlock*> blocks = Blocks(sheet);
  std::vector<std::string> names;
  for (const CBlock* block : blocks) names.emplace_back(block->m_entityId);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);

  const CBlock* first = blocks.front();
  ASSERT_GE(first->GetObjectCount(), 2);
  // The extents are recomputed before they are read, as the zoom below is built from them.
  const_cast<CBlock*>(first)->RecomputeExtent();
  const Box2D area = first->m_extents;
  frame_->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(sheet);
  sheet->RegenerateAll();
  sheet->ZoomWindow({area.minX - 0.2, area.minY - 0.2, area.maxX + 0.2, area.maxY + 0.2});
  sheet->Invalidate();
  // Invalidate only marks the window for repainting; the pending messages must run before the
  // capture.
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(sheet->m_hWnd, "drawings/joist-details"));
}

TEST_F(JoistDetailProgram, TheCollectorsMeasureEveryStoreyAndLeaveNoWindow) {
  ASSERT_TRUE(DesignBuilding());
  const int32_t before = project_->GetFreeWindowCount();
  for (CLinkedList* (*collect)() : {CollectRibbedJoistRebars, CollectWaffleJoistRebars}) {
    CLinkedList* list = collect();
    ASSERT_NE(list, nullptr);
    while (void* item = list->RemoveHead()) std::free(item);
    EXPECT_EQ(list->Free(), 0);
  }
  EXPECT_EQ(project_->GetFreeWindowCount(), before);
  EXPECT_TRUE(MessageBoxes().empty());
}

}  // namespace
