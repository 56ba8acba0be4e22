// Scenarios of the design axis commands through the plan window's input: strips drawn across slabs with their bar
// types, working shapes and widths; the strip edited in its dialog and deleted.
#include "placement/DesignAxisCommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/testing/ModalScript.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "tests/placement/SlabEditFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kSconLine = 14190;
constexpr UINT kSclEdit = 14200;
constexpr UINT kSclDelete = 14210;

class DesignAxisCommandsTest : public SlabEditTest {
 protected:
  // "SCONCLINE" on the slabs clicked, then the line from a to b.
  void DrawStrip(std::initializer_list<Point2D> picks, Point2D a, Point2D b) {
    SendCommand(kSconLine);
    for (const Point2D& p : picks) ClickAt(p.x, p.y);
    ClickAt(0, 0, MouseButton::Right);
    ClickAt(a.x, a.y);
    MoveTo((a.x + b.x) / 2, (a.y + b.y) / 2);
    ClickAt(b.x, b.y);
  }
};

TEST_F(DesignAxisCommandsTest, BarTypesFollowTheSupportsAtTheStripsEndsAndTheWorkingShape) {
  // Sides: bottom, right, top, left; a slab edge leaves the slab free there.
  const SideKind freeRight[4] = {kBeamSide, kEdgeSide, kBeamSide, kBeamSide};
  const SideKind freeSides[4] = {kBeamSide, kEdgeSide, kBeamSide, kEdgeSide};
  const struct {
    const char* what;
    double x0, y0, width;
    const SideKind* sides;
    int32_t shape;
    int32_t bar;
  } cases[] = {
      {"two-way, both ends on beams", -9, -9, 5, nullptr, 3, 0},
      {"one-way along the long direction, both ends on beams", -3, -9, 12, nullptr, 4, 1},
      {"two-way, a free end", -9, -4, 5, freeRight, 3, 2},
      {"one-way along, a free end", -3, -4, 12, freeRight, 4, 3},
      {"two-way, no support", -9, 1, 5, freeSides, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double x1 = c.x0 + c.width;
    CSlab* slab = Bay(c.x0, c.y0, x1, c.y0 + 4, c.sides);
    ASSERT_NE(slab, nullptr);
    DrawStrip({{c.x0 + 1, c.y0 + 1}}, {c.x0 - 0.5, c.y0 + 2}, {x1 + 0.5, c.y0 + 2});
    ASSERT_EQ(slab->m_strips.size(), 1u);
    EXPECT_EQ(slab->m_strips[0].GetWorkingShape(), c.shape);
    EXPECT_EQ(slab->m_strips[0].GetBarType(), c.bar);
  }
}

TEST_F(DesignAxisCommandsTest, AStripIsCutToTheSlabDrawnEitherWayAndTakesTheSlabsWidthThroughItsMiddle) {
  CSlab* slab = Bay(0, 0, 6, 4);
  ASSERT_NE(slab, nullptr);
  const int32_t undo = plan_->GetUndoSize();
  DrawStrip({{1, 1}}, {8, 2}, {-3, 2});
  EXPECT_FALSE(Busy());
  EXPECT_EQ(plan_->GetUndoSize(), undo + 3);
  DrawStrip({{1, 1}}, {-3, 2.5}, {8, 2.5});
  ASSERT_EQ(slab->m_strips.size(), 2u);
  const Line2D a = slab->m_strips[0].GetLine();
  const Line2D b = slab->m_strips[1].GetLine();
  // Both ways the line is y - c = 0 with the same sign.
  EXPECT_NEAR(a.a, b.a, 1e-12);
  EXPECT_NEAR(a.b, b.b, 1e-12);
  EXPECT_NEAR(std::fabs(a.b), 1, 1e-12);
  EXPECT_NEAR(-a.c / a.b, 2, 1e-9);
  EXPECT_NEAR(-b.c / b.b, 2.5, 1e-9);
  // The beams' faces bound the slab: 0.125 to 5.875 along, 0.125 to 3.875 across.
  for (const CSlabStrip& strip : slab->m_strips) {
    const Segment2D s = strip.GetSegment();
    EXPECT_NEAR(std::fmin(s.p1.x, s.p2.x), 0.125, 1e-9);
    EXPECT_NEAR(std::fmax(s.p1.x, s.p2.x), 5.875, 1e-9);
    EXPECT_NEAR(strip.GetValidWidth(), 3.75, 1e-9);
  }
}

TEST_F(DesignAxisCommandsTest, TheWidthIsTheWidestRunOfCrossingsThroughTheMiddleToTheCentimetre) {
  // An L: across the middle of the lower leg the slab is 3 wide, across the tall part 7.
  CSlab slab(plan_, 1);
  const Point2D outline[] = {{0, 0}, {10, 0}, {10, 3}, {4, 3}, {4, 7.004}, {0, 7.004}};
  for (const Point2D& p : outline) slab.AppendNodePoint(p.x, p.y, 0);
  CSlabStrip strip;
  const struct {
    Segment2D segment;
    double width;
  } cases[] = {
      {{{5, 1}, {9, 1}}, 3},     // through x = 7: from y = 0 to 3
      {{{0, 1}, {4, 1}}, 7},     // through x = 2: from 0 to 7.004, rounded
      {{{20, 1}, {24, 1}}, 0},   // through x = 22: no edge crossed
  };
  for (const auto& c : cases) {
    strip.SetSegment(c.segment);
    strip.SetValidWidth(99);
    ComputeStripWidth(slab, strip);
    EXPECT_NEAR(strip.GetValidWidth(), c.width, 1e-12) << c.segment.p1.x;
  }
}

TEST_F(DesignAxisCommandsTest, ASecondStripRecomputesTheFirstsWidthAndAnEmptySelectionStillLeavesOneStep) {
  CSlab* slab = Bay(0, 0, 6, 4);
  ASSERT_NE(slab, nullptr);
  DrawStrip({{1, 1}}, {-1, 2}, {7, 2});
  ASSERT_EQ(slab->m_strips.size(), 1u);
  slab->m_strips[0].SetValidWidth(1.5);
  DrawStrip({{1, 1}}, {3, -1}, {3, 5});
  ASSERT_EQ(slab->m_strips.size(), 2u);
  EXPECT_NEAR(slab->m_strips[0].GetValidWidth(), 3.75, 1e-9);
  EXPECT_NEAR(slab->m_strips[1].GetValidWidth(), 5.75, 1e-9);
  // Nothing picked: no strip, but still one undo step of an empty copy list.
  const int32_t undo = plan_->GetUndoSize();
  DrawStrip({}, {-1, 1}, {7, 1});
  EXPECT_EQ(slab->m_strips.size(), 2u);
  EXPECT_EQ(plan_->GetUndoSize(), undo + 3);
  plan_->Undo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Hesap aksı edit geri alındı.");
}

TEST_F(DesignAxisCommandsTest, TheSecondPointOnTheFirstIsRefusedAndEscapeLeavesNoStrip) {
  CSlab* slab = Bay(0, 0, 6, 4);
  ASSERT_NE(slab, nullptr);
  SendCommand(kSconLine);
  EXPECT_EQ(Prompt(), "Döşeme seçin.");
  ClickAt(1, 1);
  ClickAt(0, 0, MouseButton::Right);
  EXPECT_EQ(Prompt(), "İlk noktayı verin.");
  ClickAt(2, 2);
  EXPECT_EQ(Prompt(), "İkinci noktayı verin.");
  ClickAt(2, 2);
  EXPECT_EQ(Prompt(), "Başlangıç ve bitiş noktaları aynı olamaz !");
  ASSERT_TRUE(Busy());
  Char(27);
  EXPECT_FALSE(Busy());
  EXPECT_TRUE(slab->m_strips.empty());
}

TEST_F(DesignAxisCommandsTest, EditOpensTheFirstOfEquallyNearStripsAndAnEmptyWidthStoresZero) {
  CSlab* slab = Bay(0, 0, 6, 4);
  ASSERT_NE(slab, nullptr);
  DrawStrip({{1, 1}}, {-1, 1}, {7, 1});
  DrawStrip({{1, 1}}, {-1, 3}, {7, 3});
  ASSERT_EQ(slab->m_strips.size(), 2u);
  int32_t shownBar = -1;
  ScriptModalDialog([&](HWND dialog) {
    for (int id = IDC_RC_AXIS_BAR_STRAIGHT_BENT; id <= IDC_RC_AXIS_BAR_TOP; id += 10)
      if (::IsDlgButtonChecked(dialog, id) == BST_CHECKED) shownBar = (id - IDC_RC_AXIS_BAR_STRAIGHT_BENT) / 10;
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_RC_AXIS_SHAPE_UNDEFINED)));
    ::CheckDlgButton(dialog, IDC_RC_AXIS_BAR_STRAIGHT_BENT + 10 * shownBar, BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_RC_AXIS_BAR_CANTILEVER, BST_CHECKED);
    ::SetDlgItemTextA(dialog, IDC_RC_AXIS_WIDTH, "");
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  const int32_t undo = plan_->GetUndoSize();
  SendCommand(kSclEdit);
  ClickAt(3, 2);  // as near the one as the other
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_EQ(shownBar, 0);
  EXPECT_EQ(slab->m_strips[0].GetBarType(), 2);
  EXPECT_EQ(slab->m_strips[0].GetValidWidth(), 0);
  EXPECT_EQ(slab->m_strips[1].GetBarType(), 0);
  EXPECT_EQ(plan_->GetUndoSize(), undo + 3);
  // Cancel writes nothing and leaves no step; the command waits for the next click.
  ScriptModalDialog([](HWND dialog) {
    ::CheckDlgButton(dialog, IDC_RC_AXIS_BAR_TOP, BST_CHECKED);
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  ClickAt(3, 2.9);
  EXPECT_EQ(slab->m_strips[1].GetBarType(), 0);
  EXPECT_EQ(plan_->GetUndoSize(), undo + 3);
  ASSERT_TRUE(Busy());
  Char(27);
  plan_->Undo();
  EXPECT_EQ(slab->m_strips.size(), 2u);
}

TEST_F(DesignAxisCommandsTest, DeleteTakesTheNearestStripAndUndoBringsItBack) {
  CSlab* slab = Bay(0, 0, 6, 4);
  ASSERT_NE(slab, nullptr);
  DrawStrip({{1, 1}}, {-1, 1}, {7, 1});
  DrawStrip({{1, 1}}, {-1, 3}, {7, 3});
  SendCommand(kSclDelete);
  ClickAt(5, 2.8);
  ASSERT_EQ(slab->m_strips.size(), 1u);
  EXPECT_NEAR(slab->m_strips[0].GetSegment().p1.y, 1, 1e-9);
  // Off every slab nothing happens.
  ClickAt(9, 9);
  EXPECT_EQ(slab->m_strips.size(), 1u);
  Char(27);
  plan_->Undo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Hesap aksı silme geri alındı.");
  // The undo puts the slab's copy in its place.
  std::vector<CDrawObject*> slabs = ObjectsOfKind(KIND_SLAB);
  ASSERT_EQ(slabs.size(), 1u);
  EXPECT_EQ(static_cast<CSlab*>(slabs[0])->m_strips.size(), 2u);
}

}  // namespace
}  // namespace orv::testing
