// Scenarios of the strip foundation command driven through the plan window's input: the direction turned with the
// flanges kept on their side, the flange swap, ends tied to columns, splits, the chain with its local undo, the
// settings road, undo and the inverted preview.
#include "placement/FoundationCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "model/Project.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "structure/StripFoundation.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

// Draws strip foundations with clicks and keys in the plan window and checks the stored ends,
// section sizes, node ties and undo steps. The expected numbers come from the section set in
// SetUp: a 0.3 m upper flange, a 0.4 m stem and a 0.5 m under flange, with the stem's upper edge
// 0.1 m from the drawn line. With fast drawing off, a span needs a second click on its end point
// to be placed; with it on, each click after the first places one. The command then goes on from
// the last end, so a test sends Escape before it starts another.
constexpr UINT kFoundation = 12680;
constexpr UINT kFoundationMulti = 12690;
constexpr UINT kFoundationSettings = 12700;
constexpr UINT kLocalUndo = 11540;

class FoundationCommandTest : public PlacementTest {
 protected:
  // The base set-up comes first, since the lines after it use the project and the plan. The four
  // sizes all differ, so a swapped flange or a turned section shows in the numbers.
  void SetUp() override {
    PlacementTest::SetUp();
    project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
    CStripFoundationSettings& d = g_objectSettings->m_stripFoundation;
    d.m_thickness = 0.4;
    d.m_delta = 0.1;
    d.m_upperThickness = 0.3;
    d.m_underThickness = 0.5;
    SetFastDrawing(false);
  }
  CFoundationCommand* Command() const { return dynamic_cast<CFoundationCommand*>(Running()); }
  // Null when the command is not running and also while it runs with nothing in hand, as before
  // the first click.
  CStripFoundation* InHand() const { return Command() ? Command()->Foundation() : nullptr; }
  // The list is a snapshot, so it is fetched again after every undo or split.
  std::vector<CStripFoundation*> Foundations() const {
    std::vector<CStripFoundation*> found;
    for (CDrawObject* object : ObjectsOfKind(KIND_STRIP_FOUNDATION))
      found.push_back(static_cast<CStripFoundation*>(object));
    return found;
  }
  // The ends are compared in stored order. Foundations are stored left to right, so the left end
  // has to be given first.
  CStripFoundation* Between(double x0, double y0, double x1, double y1) const {
    for (CStripFoundation* f : Foundations())
      if (std::fabs(f->m_x[0] - x0) < 1e-9 && std::fabs(f->m_y[0] - y0) < 1e-9 && std::fabs(f->m_x[1] - x1) < 1e-9 &&
          std::fabs(f->m_y[1] - y1) < 1e-9)
        return f;
    return nullptr;
  }
  // The band across the whole footing as offsets to the left of the member's own direction: from its right edge
  // to its left edge.
  static std::pair<double, double> Band(const CStripFoundation& f) {
    // With the default section the left edge is at 0.3 + 0.1 = 0.4. The whole width is 0.3 + 0.4 +
    // 0.5 = 1.2, so the band runs from -0.8 to 0.4.
    const double left = f.m_upperThickness + f.m_delta;
    return {left - (f.m_upperThickness + f.m_thickness + f.m_underThickness), left};
  }
  // The band in plan y of a foundation along the x axis (leftwards members turned over).
  static std::pair<double, double> PlanBand(const CStripFoundation& f) {
    // The left of a leftwards member is towards lower y, so both offsets change sign and swap
    // places. Only the first end's y is read, which is enough for a member along the x axis.
    const auto [low, high] = Band(f);
    return f.m_x[1] >= f.m_x[0] ? std::make_pair(f.m_y[0] + low, f.m_y[0] + high)
                                : std::make_pair(f.m_y[0] - high, f.m_y[0] - low);
  }
};

TEST_F(FoundationCommandTest, DrawnRightToLeftItIsStoredLeftToRightWithItsFlangesOnTheDrawnSide) {
  const CDrawObject* column = PlaceColumn(6, 0, 0.4);
  ASSERT_NE(column, nullptr);
  // The click near the column's node stays where it is.
  plan_->m_nodeSnap = 0;
  SendCommand(kFoundation);
  EXPECT_EQ(Prompt(), "Temelin birinci noktasını belirleyin.");
  ClickAt(6.1, 0.05);
  EXPECT_EQ(Prompt(), "Temelin ikinci noktasını belirleyin.");
  MoveTo(0, 0.05);
  // The preview follows the drawn direction: the band lies where the member will lie.
  ASSERT_NE(InHand(), nullptr);
  // Taken as numbers now, because the foundation in hand changes with the clicks that follow.
  const auto preview = PlanBand(*InHand());
  // Drawn leftwards, the section is turned over to stay on the same side in plan: the 0.5 flange
  // becomes the upper one, and the stem's edge distance becomes 0.4 - 0.1 = 0.3. The band is then
  // -0.4 to 0.8 to the left, which in plan is y from 0.05 - 0.8 to 0.05 + 0.4, the same as the
  // stored one.
  EXPECT_NEAR(InHand()->m_upperThickness, 0.5, 1e-12);
  EXPECT_NEAR(InHand()->m_delta, 0.3, 1e-12);
  ClickAt(0, 0.05);
  ClickAt(0, 0.05);
  const std::vector<CStripFoundation*> found = Foundations();
  ASSERT_EQ(found.size(), 1u);
  const CStripFoundation& f = *found[0];
  EXPECT_EQ(f.m_x[0], 0);
  EXPECT_NEAR(f.m_x[1], 6.1, 1e-12);
  EXPECT_NEAR(f.m_planAngle, 0, 1e-9);
  // The end offsets went with the ends.
  EXPECT_EQ(f.m_endDelta[0][0], 0);
  // The end is tied to the column's node at (6, 0) and was clicked at (6.1, 0.05), so the offset
  // is the difference, 0.1 and 0.05.
  EXPECT_NEAR(f.m_endDelta[1][0], 0.1, 1e-12);
  EXPECT_NEAR(f.m_endDelta[1][1], 0.05, 1e-12);
  EXPECT_EQ(f.m_nodeIds[1], column->GetNode(0)->GetId());
  // Only the right end stands at a column, so only that end has its trim option set.
  EXPECT_TRUE(f.HasOption(OPTION_RTRIM));
  EXPECT_FALSE(f.HasOption(OPTION_LTRIM));
  EXPECT_NEAR(f.m_delta, 0.1, 1e-12);
  EXPECT_NEAR(f.m_upperThickness, 0.3, 1e-12);
  EXPECT_NEAR(f.m_underThickness, 0.5, 1e-12);
  const auto stored = PlanBand(f);
  EXPECT_NEAR(stored.first, preview.first, 1e-12);
  EXPECT_NEAR(stored.second, preview.second, 1e-12);
  // From first principles: the section lies as for one drawn rightwards: the 0.4 m stem 0.1 m above the clicked
  // line and 0.3 m below it, the 0.3 m flange above the stem and the 0.5 m one below.
  EXPECT_NEAR(stored.first, 0.05 - 0.3 - 0.5, 1e-12);
  EXPECT_NEAR(stored.second, 0.05 + 0.1 + 0.3, 1e-12);
}

TEST_F(FoundationCommandTest, SSwapsTheFlangesOnlyWithAFoundationInHand) {
  SendCommand(kFoundationMulti);
  // With no foundation in hand the key must neither end the command nor touch the settings.
  Char('S');
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(InHand(), nullptr);
  EXPECT_EQ(g_objectSettings->m_stripFoundation.m_upperThickness, 0.3);
  ClickAt(0, 0);
  MoveTo(4, 0);
  Char('s');
  EXPECT_NEAR(InHand()->m_enteredUpperThickness, 0.5, 1e-12);
  EXPECT_NEAR(InHand()->m_enteredUnderThickness, 0.3, 1e-12);
  Char('S');
  EXPECT_NEAR(InHand()->m_enteredUpperThickness, 0.3, 1e-12);
  // An odd number of presses, three in all, leaves the flanges swapped, so the placed member
  // differs from the settings.
  Char('S');
  ClickAt(4, 0);
  ClickAt(4, 0);
  ASSERT_EQ(Foundations().size(), 1u);
  EXPECT_NEAR(Foundations()[0]->m_upperThickness, 0.5, 1e-12);
  EXPECT_NEAR(Foundations()[0]->m_underThickness, 0.3, 1e-12);
}

TEST_F(FoundationCommandTest, SpaceCyclesTheSidesOnceThePreviewShowsAndTheRunKeepsTheSide) {
  // With no offset the stem's upper edge lies on the drawn line, which is the upper side. The next
  // side, the middle, then gives half the 0.4 m stem, 0.2.
  g_objectSettings->m_stripFoundation.m_delta = 0;
  SendCommand(kFoundation);
  ClickAt(0, 0);
  Char(' ');  // no preview yet
  EXPECT_EQ(Command()->GetSide(), EDGE_ALIGN_UPPER);
  MoveTo(4, 0);
  Char(' ');
  EXPECT_EQ(Command()->GetSide(), EDGE_ALIGN_MIDDLE);
  EXPECT_NEAR(InHand()->m_enteredDelta, 0.2, 1e-12);
  EXPECT_EQ(Prompt(), "Ortadan tanımlı");
  ClickAt(4, 0);
  ClickAt(4, 0);
  ASSERT_EQ(Foundations().size(), 1u);
  EXPECT_NEAR(Foundations()[0]->m_delta, 0.2, 1e-12);
  // The chosen side's offset also goes back into the settings, and the next span, already in hand
  // from x = 4, keeps the side.
  EXPECT_NEAR(g_objectSettings->m_stripFoundation.m_delta, 0.2, 1e-12);
  ASSERT_NE(InHand(), nullptr);
  EXPECT_EQ(Command()->GetSide(), EDGE_ALIGN_MIDDLE);
  EXPECT_EQ(InHand()->m_x[0], 4);
}

TEST_F(FoundationCommandTest, ThreeSpansThenLocalUndoAndASplitUndoneInOneStep) {
  SetFastDrawing(true);
  // The counter holds the next number: the first span takes TK1, and after three spans it stands
  // at 4.
  plan_->m_nameCounters[COUNTER_STRIP_FOUNDATION] = 1;
  SendCommand(kFoundation);
  for (double x : {0.0, 3.0, 6.0, 9.0}) ClickAt(x, 0);
  ASSERT_EQ(Foundations().size(), 3u);
  ASSERT_NE(Between(0, 0, 3, 0), nullptr);
  EXPECT_STREQ(Between(0, 0, 3, 0)->m_entityId, "TK1");
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_STRIP_FOUNDATION], 4);
  // Sent while the command still runs. It removes only the last span and takes the drawing back to
  // that span's start, x = 6.
  plan_->SendMessage(WM_COMMAND, kLocalUndo, 0);
  PumpUntilIdle();
  ASSERT_EQ(Foundations().size(), 2u);
  EXPECT_EQ(Between(6, 0, 9, 0), nullptr);
  ASSERT_NE(InHand(), nullptr);
  EXPECT_EQ(InHand()->m_x[0], 6);
  Char(27);

  // Snapped onto the middle of the first span, a new foundation splits it.
  plan_->m_snapModes[SNAP_MIDDLE] = 1;
  // Noted before the new foundation, so that the records of the split and of the new member are
  // counted together: three records, which one Undo takes back.
  const int32_t position = plan_->GetUndoPosition();
  SendCommand(kFoundation);
  ClickAt(1, 0.1);
  // The first click, near (1, 0), was caught by the span's middle at (1.5, 0). The snap goes off
  // so that the second point is taken as clicked.
  plan_->m_snapModes[SNAP_MIDDLE] = 0;
  ClickAt(1.5, 4);
  Char(27);
  ASSERT_EQ(Foundations().size(), 4u);
  EXPECT_NE(Between(0, 0, 1.5, 0), nullptr);
  EXPECT_NE(Between(1.5, 0, 3, 0), nullptr);
  EXPECT_NE(Between(1.5, 0, 1.5, 4), nullptr);
  EXPECT_EQ(plan_->GetUndoPosition(), position + 3);
  plan_->Undo();
  ASSERT_EQ(Foundations().size(), 2u);
  EXPECT_NE(Between(0, 0, 3, 0), nullptr);
}

TEST_F(FoundationCommandTest, TheSettingsClosedWithCancelStillPlaceAndEnterRepeatsTheFoundation) {
  // The script has to be in place before the command is sent, because the settings sheet is modal.
  ScriptModalDialog([](HWND sheet) { Click(GetDlgItem(sheet, IDCANCEL), POINT{4, 4}); });
  SendCommand(kFoundationSettings);
  ASSERT_NE(Command(), nullptr);
  EXPECT_TRUE(Command()->IsContinuous());
  // The settings command records the plain command's id, so the Enter below starts the foundation
  // command by itself.
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kFoundation));
  ClickAt(0, 0);
  ClickAt(2, 2);
  ClickAt(2, 2);
  EXPECT_EQ(Foundations().size(), 1u);
  Char(27);
  Char(13);
  ASSERT_NE(Command(), nullptr);
  EXPECT_STREQ(Command()->GetName(), "FOUNDATION");
}

TEST_F(FoundationCommandTest, ACoincidingFoundationIsRefusedAndUndoRedoKeepTheNodesRight) {
  SetFastDrawing(true);
  SendCommand(kFoundation);
  ClickAt(0, 0);
  ClickAt(4, 0);
  Char(27);
  SendCommand(kFoundation);
  // The same two ends clicked in the opposite order still make the same foundation. The refusal
  // keeps the first point, so the point count stays at 1.
  ClickAt(4, 0);
  ClickAt(0, 0);
  EXPECT_EQ(Running()->m_pointCount, 1);
  Char(27);
  ASSERT_EQ(Foundations().size(), 1u);
  plan_->Undo();
  EXPECT_TRUE(Foundations().empty());
  // The node may be gone after the undo. If it is still there, it must no longer count the
  // foundation.
  if (CNode* node = plan_->FindNodeAt(0, 0)) {
    EXPECT_EQ(node->GetFoundationCount(), 0);
  }
  plan_->Redo();
  ASSERT_EQ(Foundations().size(), 1u);
  ASSERT_NE(plan_->FindNodeAt(0, 0), nullptr);
  // One again after the redo, not two: the foundation must be counted at its node just once.
  EXPECT_EQ(plan_->FindNodeAt(0, 0)->GetFoundationCount(), 1);
}

TEST_F(FoundationCommandTest, AddedFoundationsHaveTheOutlinesARegenerationGivesThem) {
  SetFastDrawing(true);
  SendCommand(kFoundation);
  // The chain takes in a rightwards, an upright and a leftwards span, with two corners where
  // outlines meet.
  for (const Point2D& p : {Point2D{0, 0}, Point2D{3, 0}, Point2D{3, 3}, Point2D{-1, 3}}) ClickAt(p.x, p.y);
  Char(27);
  ASSERT_EQ(Foundations().size(), 3u);
  // The coordinates are copied out as plain numbers, four for each segment of both outlines, so
  // that the regeneration cannot change the first set before the two are compared.
  const auto outlines = [&] {
    std::vector<std::vector<double>> all;
    for (CStripFoundation* f : Foundations())
      for (const CLinkedList* list : {f->m_outline, f->GetSecondOutline()}) {
        std::vector<double> values;
        for (int32_t i = 0; i < list->GetCount(); ++i) {
          const auto* s = static_cast<const TaggedSegment*>(list->GetAt(i));
          values.insert(values.end(), {s->segment.p1.x, s->segment.p1.y, s->segment.p2.x, s->segment.p2.y});
        }
        all.push_back(values);
      }
    return all;
  };
  const auto added = outlines();
  plan_->RegenerateAll();
  const auto regenerated = outlines();
  ASSERT_EQ(added.size(), regenerated.size());
  for (size_t i = 0; i < added.size(); ++i) {
    // The lengths must agree before the values are compared, or the inner loop would read past the
    // shorter list.
    ASSERT_EQ(added[i].size(), regenerated[i].size()) << i;
    for (size_t k = 0; k < added[i].size(); ++k) EXPECT_NEAR(added[i][k], regenerated[i][k], 1e-9) << i << " " << k;
  }
}

TEST_F(FoundationCommandTest, APreviewDrawnTwiceLeavesThePixelsAsTheyWere) {
  SendCommand(kFoundation);
  ClickAt(1, 1);
  MoveTo(5, 3);
  ASSERT_NE(Command(), nullptr);
  const auto before = CaptureWindow(plan_->m_hWnd);
  Command()->DrawFeedback();
  const auto shown = CaptureWindow(plan_->m_hWnd);
  // The picture between the two calls has to differ. Otherwise a preview that draws nothing would
  // also pass the last check.
  EXPECT_GT(Difference(*before, *shown).pixels, 0);
  Command()->DrawFeedback();
  const auto after = CaptureWindow(plan_->m_hWnd);
  // Inverting a pixel twice gives back its first value, so the second call must cancel the first
  // exactly.
  EXPECT_EQ(Difference(*before, *after).pixels, 0);
}

}  // namespace
}  // namespace orv::testing
