// "EXPROOF" driven by clicks in the plan: a click beside every roof is refused and the command waits, a click on a
// roof's eave splits it into its planes and tells so.
#include "architecture/ExpRoofCommand.h"

#include <gtest/gtest.h>

#include "architecture/Roof.h"
#include "architecture/RoofPlane.h"
#include "platform/testing/PlatformTest.h"
#include "tests/commands/EditingFixture.h"

#include "resources/architecture.h"
namespace orv::testing {
namespace {

// Runs the command against a plan that holds one hand-built roof, feeding it simulated clicks. The
// fixture registers the roof, roof plane and command classes before a roof is made. The test then
// judges the outcome by counting objects of a kind in the plan's table, by which command is
// current and by the message boxes recorded.
inline constexpr UINT kExpRoof = 14040;

class ExpRoofCommandTest : public EditingCommandsTest {
 protected:
  void SetUp() override {
    EditingCommandsTest::SetUp();
    CRoof::Register(true);
    CRoofPlane::Register(true);
    CExpRoofCommand::Register(true);
    g_objectSettings->m_roof.m_gutter = 0;
  }
  // Unregisters in the reverse of the order used in SetUp, after the base has taken down its own
  // state.
  void TearDown() override {
    EditingCommandsTest::TearDown();
    CExpRoofCommand::Register(false);
    CRoofPlane::Register(false);
    CRoof::Register(false);
  }
  int CountOfKind(int32_t kind) const {
    int count = 0;
    ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* object) { count += object->GetKind() == kind; });
    return count;
  }
};

TEST_F(ExpRoofCommandTest, AClickBesideTheRoofIsRefusedAndAClickOnItSplitsIt) {
  auto* roof = new CRoof(plan_);
  roof->AssignHandle();
  // The edges run end to end round a 10 by 6 rectangle, the last returning to (0, 0); these four
  // edges give the four planes expected below.
  roof->AddEdge(0, 0, 10, 0, 30);
  roof->AddEdge(10, 0, 10, 6, 30);
  roof->AddEdge(10, 6, 0, 6, 30);
  roof->AddEdge(0, 6, 0, 0, 30);
  roof->UpdatePoints();
  plan_->GetObjectTable()->Add(roof);
  roof->RecomputeExtent();

  // Boxes are indexed from this count, so earlier ones do not matter.
  const size_t shown = MessageBoxes().size();
  frame_->StartCommand(plan_, kExpRoof);
  PumpUntilIdle();
  EXPECT_STREQ(Current()->GetName(), "EXPROOF");
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_EXPLODE_ROOF));

  ExpectMessageBox(IDOK, "Hatalı obje, yeniden seçin !");
  ClickAt(-6, -6);
  EXPECT_EQ(CountOfKind(KIND_ROOF), 1);
  EXPECT_STREQ(Current()->GetName(), "EXPROOF");

  ExpectMessageBox(IDOK, "Çatı, yüzeylere ayrıldı.");
  // (5, 0) is the middle of the first edge, from (0, 0) to (10, 0).
  ClickAt(5, 0);
  EXPECT_EQ(CountOfKind(KIND_ROOF), 0);
  EXPECT_EQ(CountOfKind(KIND_ROOF_PLANE), 4);
  EXPECT_EQ(Current(), Base());
  // Fatal on a mismatch, because the next lines index both boxes.
  ASSERT_EQ(MessageBoxes().size(), shown + 2);
  EXPECT_EQ(MessageBoxes()[shown].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_EQ(MessageBoxes()[shown + 1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  // One undo brings the roof back.
  plan_->Undo();
  EXPECT_EQ(CountOfKind(KIND_ROOF), 1);
  EXPECT_EQ(CountOfKind(KIND_ROOF_PLANE), 0);
}

}  // namespace
}  // namespace orv::testing
