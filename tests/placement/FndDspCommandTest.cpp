// Scenarios of the strip-foundation eccentricity command: the ends projected square onto the drawn line, picking a
// whole chain or one span with Ctrl, the refused second point and the line that sets an end too far off, the empty
// selection and the one undo step.
#include "placement/FndDspCommand.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/Project.h"
#include "platform/testing/Input.h"
#include "structure/StripFoundation.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kEccentricity = 13750;

class FndDspCommandTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
    plan_->m_nodeSnap = 0;
  }
  CFndDspCommand* Command() const { return dynamic_cast<CFndDspCommand*>(Running()); }
  CStripFoundation* AddFoundation(Point2D a, Point2D b) {
    auto* foundation = new CStripFoundation(plan_, KIND_STRIP_FOUNDATION);
    foundation->SetNodeXY(0, a.x, a.y);
    foundation->SetNodeXY(1, b.x, b.y);
    foundation->AssignHandle();
    foundation->MakeLeftToRight();
    foundation->AddToWindow(plan_, 0);
    foundation->m_thickness = 0.5;
    foundation->m_delta = 0.25;
    plan_->RegenerateAll();
    return foundation;
  }
  // Runs the command: the picks, the end of picking, then the two points of the line.
  void Run(const std::vector<Point2D>& picks, Point2D first, Point2D second, bool ctrl = false) {
    SendCommand(kEccentricity);
    if (ctrl) KeyDown(VK_CONTROL);
    for (const Point2D& p : picks) ClickAt(p.x, p.y);
    if (ctrl) KeyUp(VK_CONTROL);
    ClickAt(12, -8, MouseButton::Right);
    ClickAt(first.x, first.y);
    ClickAt(second.x, second.y);
  }
  static std::vector<double> Offsets(const CStripFoundation* f) {
    return {f->m_endDelta[0][0], f->m_endDelta[0][1], f->m_endDelta[1][0], f->m_endDelta[1][1]};
  }
  static void ExpectOffsets(const CStripFoundation* f, std::vector<double> expected, const char* what) {
    const std::vector<double> got = Offsets(f);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << what << " " << i;
  }
};

TEST_F(FndDspCommandTest, TheEndsMoveSquareToTheDrawnLineWhateverTheFoundationsDirection) {
  const struct {
    Point2D a, b, first, second;
    std::vector<double> offsets;
  } cases[] = {
      {{0, 0}, {5, 0}, {0, 0.2}, {1, 0.2}, {0, 0.2, 0, 0.2}},
      // Only the line's direction counts, not where the second point lies on it.
      {{0, 0}, {5, 0}, {0, 0.2}, {-3, 0.2}, {0, 0.2, 0, 0.2}},
      // Square to the drawn line, not to the foundation: (4, 0) goes to (2, 2).
      {{0, 0}, {4, 0}, {0, 0}, {1, 1}, {0, 0, -2, 2}},
      {{0, 0}, {0, 4}, {1, -7}, {1, 3}, {1, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    const Point2D nodes[2] = {c.a, c.b};
    double offsets[4];
    CFndDspCommand::ProjectEnds(nodes, c.first, c.second, offsets);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(offsets[i], c.offsets[i], 1e-9) << i;
  }
  // Driven through the window: the offsets are stored and the regenerated ends lie on the line.
  CStripFoundation* foundation = AddFoundation({0, 0}, {4, 0});
  Run({{2, 0}}, {0, 0}, {1, 1});
  EXPECT_EQ(Command(), nullptr);
  ExpectOffsets(foundation, {0, 0, -2, 2}, "driven");
  EXPECT_NEAR(foundation->m_x[1], 2, 1e-9);
  EXPECT_NEAR(foundation->m_y[1], 2, 1e-9);
  EXPECT_FALSE(foundation->HasStatus(OBJECT_SELECTED));
}

TEST_F(FndDspCommandTest, AClickPicksTheWholeChainAndCtrlOnlyTheSpan) {
  CStripFoundation* left = AddFoundation({0, 0}, {5, 0});
  CStripFoundation* right = AddFoundation({5, 0}, {10, 0});
  CStripFoundation* apart = AddFoundation({0, 6}, {5, 6});
  plan_->RegenerateAll();
  Run({{2, 0}}, {0, 0.2}, {1, 0.2});
  ExpectOffsets(left, {0, 0.2, 0, 0.2}, "left");
  ExpectOffsets(right, {0, 0.2, 0, 0.2}, "right, in its chain");
  ExpectOffsets(apart, {0, 0, 0, 0}, "apart");

  Run({{7, 0}}, {0, -0.3}, {1, -0.3}, true);
  ExpectOffsets(left, {0, 0.2, 0, 0.2}, "left kept");
  ExpectOffsets(right, {0, -0.3, 0, -0.3}, "right alone");
}

TEST_F(FndDspCommandTest, ASecondPointOnTheFirstIsRefusedAndTheCommandWaits) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {5, 0});
  SendCommand(kEccentricity);
  EXPECT_EQ(Prompt(), "Temelleri seçin.");
  ClickAt(2, 0);
  ClickAt(12, -8, MouseButton::Right);
  EXPECT_EQ(Prompt(), "İlk noktayı verin.");
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "İkinci noktayı verin.");
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Başlangıç ve bitiş noktaları aynı olamaz !");
  ASSERT_NE(Command(), nullptr);
  ClickAt(2, 1);
  EXPECT_EQ(Command(), nullptr);
  ExpectOffsets(foundation, {0, 1, 0, 1}, "after the refusal");
}

// An end set further off its node than a file may bring it back from is refused, and the command waits for another
// line: across a foundation 300 m long at 45 degrees its far end would stand 150 m off in each direction.
TEST_F(FndDspCommandTest, ALineThatSetsAnEndMoreThanAHundredMetresOffIsRefusedAndTheCommandWaits) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {300, 0});
  SendCommand(kEccentricity);
  ClickAt(2, 0);
  ClickAt(12, -8, MouseButton::Right);
  ClickAt(0, 0.2);
  ClickAt(1, 1.2);
  EXPECT_EQ(Prompt(), "Temel uçları düğümlerinden 100 m'den uzağa kaydırılamaz !");
  ASSERT_NE(Command(), nullptr);
  ExpectOffsets(foundation, {0, 0, 0, 0}, "after the refusal");
  ClickAt(1, 0.2);
  EXPECT_EQ(Command(), nullptr);
  ExpectOffsets(foundation, {0, 0.2, 0, 0.2}, "along the foundation");
}

TEST_F(FndDspCommandTest, OneUndoRestoresEveryOffsetAndAnEmptySelectionStillRecordsItsStep) {
  CStripFoundation* a = AddFoundation({0, 0}, {5, 0});
  CStripFoundation* b = AddFoundation({0, 4}, {5, 4});
  a->m_endDelta[0][1] = 0.1;
  const int32_t before = plan_->GetUndoSize();
  SendCommand(kEccentricity);
  ClickAt(2, 0);
  ClickAt(2, 4);
  ClickAt(12, -8, MouseButton::Right);
  ClickAt(0, 2);
  ClickAt(1, 2);
  ExpectOffsets(a, {0, 2, 0, 2}, "a");
  ExpectOffsets(b, {0, -2, 0, -2}, "b");
  EXPECT_EQ(plan_->GetUndoSize(), before + 3);
  plan_->Undo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Temel kaçıklık edit geri alındı.");
  auto* restoredA = static_cast<CStripFoundation*>(plan_->FindObject(a->GetHandle()));
  auto* restoredB = static_cast<CStripFoundation*>(plan_->FindObject(b->GetHandle()));
  ASSERT_NE(restoredA, nullptr);
  ASSERT_NE(restoredB, nullptr);
  ExpectOffsets(restoredA, {0, 0.1, 0, 0}, "a undone");
  ExpectOffsets(restoredB, {0, 0, 0, 0}, "b undone");
  plan_->Redo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Temel kaçıklık edit ileri alındı.");

  const int32_t beforeEmpty = plan_->GetUndoSize();
  Run({}, {0, 1}, {1, 1});
  EXPECT_EQ(plan_->GetUndoSize(), beforeEmpty + 3);
}

}  // namespace
}  // namespace orv::testing
