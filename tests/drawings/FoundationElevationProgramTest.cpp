// "S&ürekli Temel Açılımları" as the user meets it: sent to the program's own main frame on the designed two-storey
// building, it opens the base storey's sheets with one block per line of strip foundations; with "Sadece seçili
// objeleri al" on and nothing selected, the menu's guard refuses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "drafting/Block.h"
#include "drawings/FoundationElevation.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/MemberRecords.h"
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
#include "tests/drawings/RebarItemGroups.h"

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

using orv::testing::BarGroupsOf;

// Eight strip foundations round an octagon of columns, each turning 45 degrees from the one before, with the
// continuity angle at its largest, 45 degrees: the ring is drawn once, whole, from TK1 (the strip of the lowest
// handle), each chain unrolled at its own length between the column faces, and every chain's stirrups are drawn and
// taken off as that length holds them.
TEST_F(FoundationElevationProgram, AnOctagonOfStripsAt45DegreesIsDrawnOnceWholeAndEveryChainTakenOff) {
  g_designSettings->m_project.m_continuityAngle = 45;
  RingBuilding(8);
  ASSERT_TRUE(AnalyseAndDesign());
  g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
  std::vector<CStripFoundation*> ring;
  for (CDrawObject* object : Objects(1))
    if (object->GetKind() == KIND_STRIP_FOUNDATION) ring.push_back(static_cast<CStripFoundation*>(object));
  ASSERT_EQ(ring.size(), 8u);
  SendFoundationElevations();
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
  std::string first;
  GetMemberDisplayName(ring[0], first);
  ASSERT_EQ(BlockNames(), std::vector<std::string>{first});
  CDrawingWnd* sheet = nullptr;
  const CBlock* container = BlockNamed(first, &sheet);
  ASSERT_NE(container, nullptr);
  const auto* line = dynamic_cast<const CBlock*>(container->GetObject(0));
  ASSERT_NE(line, nullptr);
  // Each chain's title once, in the order of the ring.
  std::vector<std::string> titles, expectedTitles;
  for (int32_t i = 0; i < line->GetTextCount(); ++i) {
    const BlockText& t = line->GetText(i);
    if (t.color == CDetailDrawingSettings{}.m_nameColor && std::string(t.text).rfind("TK", 0) == 0)
      titles.emplace_back(t.text);
  }
  for (const CStripFoundation* strip : ring) {
    std::string name;
    GetMemberDisplayName(strip, name);
    expectedTitles.push_back(name + " 50/80");
  }
  EXPECT_EQ(titles, expectedTitles);
  // The lowest row of dimension texts, the second chain: the 40 cm columns cut 40 cm wide along a strip that runs
  // along x or y, 40·√2 = 56.6 cm along a diagonal one, and the chains between their faces 5 - 0.40 = 4.60 and
  // 5 - 0.40·√2 = 4.4343 m long.
  double lowest = 1e300;
  for (int32_t i = 0; i < line->GetTextCount(); ++i)
    if (std::string(line->GetText(i).face) == "Times New Roman") lowest = std::min(lowest, line->GetText(i).y);
  std::vector<std::pair<double, std::string>> row;
  for (int32_t i = 0; i < line->GetTextCount(); ++i) {
    const BlockText& t = line->GetText(i);
    if (std::string(t.face) == "Times New Roman" && std::fabs(t.y - lowest) < 1e-9) row.emplace_back(t.x, t.text);
  }
  std::sort(row.begin(), row.end());
  std::vector<std::string> chain, expectedChain;
  for (const auto& [x, text] : row) chain.push_back(text);
  for (int32_t k = 0; k < 8; ++k) {
    expectedChain.emplace_back(k % 2 ? "56.6" : "40");
    expectedChain.emplace_back(k % 2 ? "443.4" : "460");
  }
  expectedChain.emplace_back("56.6");
  EXPECT_EQ(chain, expectedChain);

  // The take-off, and what the sheets draw.
  const auto takenOff = BarGroupsOf(CollectFoundationElevationRebars());
  CLinkedList* drawn = CLinkedList::Create();
  ASSERT_NE(drawn, nullptr);
  // Drawn again, the sheets replace those the menu opened.
  orv::testing::ScriptMessageBoxAnswer(IDYES);
  DrawFoundationElevations(BasePlan(), drawn);
  EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(BarGroupsOf(drawn), takenOff);
  // A 50 cm web holds two stirrups side by side from 40 cm, three from 80: one place a spacing t along the chain,
  // round(L / t) places.
  const double legs = g_designSettings->m_foundation.m_doubleStirrupMinWidth;
  for (size_t k = 0; k < ring.size(); ++k) {
    const CStripFoundation* strip = ring[k];
    SCOPED_TRACE(strip->m_entityId);
    const double t = strip->m_rebars.m_bars.m_values[CRebarRecord::STIRRUP_SPACING] * 0.01;
    ASSERT_GT(t, 0);
    const int32_t side = strip->m_thickness < legs ? 1 : strip->m_thickness < 2 * legs ? 2 : 3;
    const double length = k % 2 ? 5 - 0.4 * std::sqrt(2.0) : 4.6;
    std::vector<int32_t> stirrups;
    for (const auto& [member, role, count, diameter] : takenOff)
      if (member == strip->GetHandle() && role == IDS_FOUNDATION_STIRRUP_ITEM) stirrups.push_back(count);
    EXPECT_EQ(stirrups, std::vector<int32_t>{side * static_cast<int32_t>(std::lround(length / t))});
  }
}

}  // namespace
