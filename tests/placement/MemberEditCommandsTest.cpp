// Scenarios of the member edit commands through the plan window's input: a chain's cantilever ends in their
// dialog, members directed by two clicks with one undo step, and the typical ribs of ribbed and waffle slabs.
#include "placement/MemberEditCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "commands/TransformSteps.h"
#include "foundation/Distances.h"
#include "model/ModelHelpers.h"
#include "platform/testing/ModalScript.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"
#include "tests/placement/SlabEditFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kConsEdit = 14220;
constexpr UINT kPanel = 13810;
constexpr UINT kMemberEditFoundationMulti = 12690;
constexpr UINT kSetDir = 13930;
constexpr UINT kTypicalRib = 40010;

class MemberEditCommandsTest : public SlabEditTest {
 protected:
  CBeam* BeamBetween(Point2D a, Point2D b) const {
    for (CDrawObject* m : ObjectsOfKind(KIND_BEAM)) {
      const auto at = [m](size_t i, const Point2D& p) {
        return std::fabs(m->m_x[i] - p.x) < 1e-9 && std::fabs(m->m_y[i] - p.y) < 1e-9;
      };
      if ((at(0, a) && at(1, b)) || (at(0, b) && at(1, a))) return static_cast<CBeam*>(m);
    }
    return nullptr;
  }
  // Spans drawn in one run, then given one name: a chain is the spans that share a name.
  void Chain(std::initializer_list<Point2D> points) {
    const std::vector<CDrawObject*> before = ObjectsOfKind(KIND_BEAM);
    SendCommand(kBeamMulti);
    for (const Point2D& p : points) ClickAt(p.x, p.y);
    Char(27);
    const char* name = nullptr;
    for (CDrawObject* beam : ObjectsOfKind(KIND_BEAM)) {
      if (std::find(before.begin(), before.end(), beam) != before.end()) continue;
      if (name)
        std::strcpy(beam->m_entityId, name);
      else
        name = beam->m_entityId;
    }
  }
  // The middle of a rib of the list, where a click picks it.
  static Point2D RibMiddle(const CSlab* slab, int32_t list, size_t index) {
    const Segment2D s = slab->m_joistLines[list].at(index).segment;
    return {(s.p1.x + s.p2.x) / 2, (s.p1.y + s.p2.y) / 2};
  }
};

TEST_F(MemberEditCommandsTest, ConsEditIgnoresColumnsAndPanelsAndEditsTheFirstSpanOfTheClickedChain) {
  Chain({{0, 0}, {3, 0}, {6, 0}, {9, 0}});
  CBeam* first = BeamBetween({0, 0}, {3, 0});
  CBeam* middle = BeamBetween({3, 0}, {6, 0});
  ASSERT_TRUE(first && middle);
  ASSERT_EQ(GetFirstSpan(middle), first);
  ASSERT_NE(PlaceColumn(0, 5, 0.5), nullptr);
  SendCommand(kPanel);
  ClickAt(-3, -5);
  ClickAt(-3, -2);
  Char(27);
  ASSERT_NE(BeamBetween({-3, -5}, {-3, -2}), nullptr);
  ASSERT_EQ(GetDesignKind(BeamBetween({-3, -5}, {-3, -2})), KIND_PANEL);

  std::string title;
  ScriptModalDialog([&](HWND dialog) {
    char text[256] = {};
    ::GetWindowTextA(dialog, text, sizeof text);
    title = text;
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_CONSOLE_AUTOMATIC), BST_CHECKED);
    ::CheckDlgButton(dialog, IDC_CONSOLE_AUTOMATIC, BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_CONSOLE_LEFT, BST_CHECKED);
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  SendCommand(kConsEdit);
  EXPECT_EQ(Prompt(), "Temel veya kiriş seçin.");
  // A column and a panel are no chains: the dialog stays unopened.
  ClickAt(0, 5);
  ClickAt(-3, -3.5);
  EXPECT_EQ(PendingModalScripts(), 1u);
  ClickAt(4.5, 0);
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_EQ(title.rfind(std::string(first->m_entityId) + ", ", 0), 0u) << title;
  EXPECT_TRUE(first->HasOption(OPTION_USERCONSOLE));
  EXPECT_TRUE(first->HasOption(OPTION_LCONSOLE));
  EXPECT_FALSE(first->HasOption(OPTION_RCONSOLE));
  EXPECT_FALSE(middle->HasOption(OPTION_USERCONSOLE));

  // Shown as the user's left cantilever, then handed back to the program.
  ScriptModalDialog([&](HWND dialog) {
    char text[256] = {};
    ::GetWindowTextA(dialog, text, sizeof text);
    title = text;
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_CONSOLE_LEFT), BST_CHECKED);
    ::CheckDlgButton(dialog, IDC_CONSOLE_LEFT, BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_CONSOLE_AUTOMATIC, BST_CHECKED);
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  ClickAt(7.5, 0);
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_NE(title.find(", Sol konsol"), std::string::npos) << title;
  EXPECT_FALSE(first->HasOption(OPTION_USERCONSOLE | OPTION_LCONSOLE | OPTION_RCONSOLE));
  ASSERT_TRUE(Busy());
  Char(27);
}

TEST_F(MemberEditCommandsTest, AStripFoundationChainIsEditedAtItsFirstSpanAndDirectedLikeABeam) {
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  CStripFoundationSettings& d = g_objectSettings->m_stripFoundation;
  d.m_thickness = 0.4;
  d.m_delta = 0.1;
  SendCommand(kMemberEditFoundationMulti);
  for (const Point2D& p : {Point2D{0, 0}, Point2D{3, 0}, Point2D{6, 0}}) ClickAt(p.x, p.y);
  Char(27);
  const std::vector<CDrawObject*> spans = ObjectsOfKind(KIND_STRIP_FOUNDATION);
  ASSERT_EQ(spans.size(), 2u);
  auto* first = static_cast<CStripFoundation*>(spans[0]->m_x[0] < spans[1]->m_x[0] ? spans[0] : spans[1]);
  auto* second = static_cast<CStripFoundation*>(first == spans[0] ? spans[1] : spans[0]);
  std::strcpy(second->m_entityId, first->m_entityId);
  ASSERT_EQ(GetFirstFoundationSpan(second), first);

  ScriptModalDialog([&](HWND dialog) {
    ::CheckDlgButton(dialog, IDC_CONSOLE_AUTOMATIC, BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_CONSOLE_RIGHT, BST_CHECKED);
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  SendCommand(kConsEdit);
  ClickAt(4.5, 0);
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_TRUE(first->HasOption(OPTION_USERCONSOLE | OPTION_RCONSOLE));
  EXPECT_FALSE(first->HasOption(OPTION_LCONSOLE));
  EXPECT_FALSE(second->HasOption(OPTION_USERCONSOLE));
  Char(27);

  // Left end, then right end: the stored order, nothing changes; the other way reverses and mirrors 0.1 in 0.4.
  const int32_t undo = plan_->GetUndoSize();
  SendCommand(kSetDir);
  ClickAt(0.5, 0);
  ClickAt(2.5, 0);
  EXPECT_FALSE(first->HasOption(OPTION_REVERSED));
  EXPECT_NEAR(first->m_delta, 0.1, 1e-12);
  ClickAt(5.5, 0);
  ClickAt(3.5, 0);
  EXPECT_TRUE(second->HasOption(OPTION_REVERSED));
  EXPECT_NEAR(second->m_delta, 0.3, 1e-12);
  // Esc ends the run with its undo step too.
  Char(27);
  EXPECT_FALSE(Busy());
  EXPECT_EQ(plan_->GetUndoSize(), undo + 3);
}

TEST_F(MemberEditCommandsTest, SetDirReversesAndMirrorsDeltaThenRestoresThemInOneUndoStep) {
  Chain({{0, 0}, {6, 0}});
  Chain({{0, 3}, {6, 3}});
  Chain({{0, 6}, {6, 6}});
  CBeam* beams[] = {BeamBetween({0, 0}, {6, 0}), BeamBetween({0, 3}, {6, 3}), BeamBetween({0, 6}, {6, 6})};
  for (CBeam* beam : beams) {
    ASSERT_NE(beam, nullptr);
    beam->m_delta = 0.05;
  }
  const int32_t undo = plan_->GetUndoSize();
  SendCommand(kSetDir);
  EXPECT_EQ(Prompt(), "Kiriş veya temel seçin ve ilk ucunu belirleyin.");
  // Right end first, then the left: against the stored order.
  ClickAt(5.5, 0);
  EXPECT_EQ(Prompt(), "İkinci ucu belirleyin.");
  ClickAt(0.5, 0);
  EXPECT_TRUE(beams[0]->HasOption(OPTION_REVERSED));
  EXPECT_NEAR(beams[0]->m_delta, 0.2, 1e-12);
  // The same beam again at once is ignored.
  ClickAt(0.5, 0);
  EXPECT_EQ(Running()->m_pointCount, 0);
  for (int i = 1; i < 3; ++i) {
    ClickAt(5.5, 3.0 * i);
    ClickAt(0.5, 3.0 * i);
  }
  // The first beam once more, the other way: both come back.
  ClickAt(0.5, 0);
  ClickAt(5.5, 0);
  EXPECT_FALSE(beams[0]->HasOption(OPTION_REVERSED));
  EXPECT_NEAR(beams[0]->m_delta, 0.05, 1e-12);
  // Enter reaches no running command; the right button ends it.
  ClickAt(-4, -4, MouseButton::Right);
  EXPECT_FALSE(Busy());
  EXPECT_EQ(plan_->GetUndoSize(), undo + 3);
  EXPECT_TRUE(beams[1]->HasOption(OPTION_REVERSED));
  plan_->Undo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Kiriş/Temel yönü belirtme geri alındı.");
  for (const Point2D y : {Point2D{0, 0}, Point2D{0, 3}, Point2D{0, 6}}) {
    CBeam* beam = BeamBetween(y, {6, y.y});
    ASSERT_NE(beam, nullptr);
    EXPECT_FALSE(beam->HasOption(OPTION_REVERSED)) << y.y;
    EXPECT_NEAR(beam->m_delta, 0.05, 1e-12) << y.y;
  }
  // Redo gives the run's end state: the first beam as it was, the other two reversed.
  plan_->Redo();
  for (const Point2D y : {Point2D{0, 0}, Point2D{0, 3}, Point2D{0, 6}}) {
    CBeam* beam = BeamBetween(y, {6, y.y});
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->HasOption(OPTION_REVERSED), y.y > 0) << y.y;
    EXPECT_NEAR(beam->m_delta, y.y > 0 ? 0.2 : 0.05, 1e-12) << y.y;
  }
}

TEST_F(MemberEditCommandsTest, TheSameRibTwiceLeavesNoSecondTypicalRibAndAWaffleNeedsARibNearTheClick) {
  CSlab* ribbed = Bay(0, 0, 6, 4);
  const SideKind onRight[4] = {kBeamSide, kBeamSide, kBeamSide, kDrawn};
  CSlab* waffle = Bay(6, 0, 12, 4, onRight);
  ASSERT_TRUE(ribbed && waffle);
  ribbed->m_construction = SLAB_RIBBED;
  waffle->m_construction = SLAB_WAFFLE;
  for (CSlab* slab : {ribbed, waffle}) {
    double x = 0, y = 0;
    slab->GetCentroid(&x, &y);
    slab->m_referenceLine[0] = {0, 1, -0.125};
    slab->m_referenceLine[1] = {1, 0, -(x - 3 + 0.125)};
    RebuildObject(slab);
  }
  ASSERT_GE(ribbed->m_joistLines[0].size(), 3u);
  ASSERT_FALSE(waffle->m_joistLines[1].empty());

  const Point2D rib = RibMiddle(ribbed, 0, 2);
  SendCommand(kTypicalRib);
  EXPECT_EQ(Prompt(), "Tipik nervür-kaset kirişini belirleyin.");
  ClickAt(rib.x, rib.y);
  EXPECT_EQ(ribbed->m_typicalRib[0], ribbed->m_joistLines[0][2].number);
  EXPECT_EQ(Prompt(), "Nervürün ikinci tipik kirişini belirleyin.");
  ClickAt(rib.x, rib.y);
  EXPECT_EQ(ribbed->m_typicalRib[1], -999999);
  EXPECT_FALSE(Busy());

  // A point of the waffle slab at least 0.2 m from every rib of both lists.
  Point2D away{};
  bool found = false;
  for (double x = 6.5; x < 11.5 && !found; x += 0.05)
    for (double y = 0.5; y < 3.5 && !found; y += 0.05) {
      double nearest = 1e9;
      for (int list = 0; list < 2; ++list)
        for (const SlabJoistLine& r : waffle->m_joistLines[list])
          nearest = std::fmin(nearest, PointSegmentDistance({x, y}, r.segment));
      if (nearest >= 0.2) {
        away = {x, y};
        found = true;
      }
    }
  ASSERT_TRUE(found);
  const int32_t typicalY = waffle->m_typicalWaffleY;
  SendCommand(kTypicalRib);
  ClickAt(away.x, away.y);
  EXPECT_EQ(Prompt(), "Seçilen noktada nervür-keset kirişi bulunamadı. Tekrar deneyin.");
  ASSERT_TRUE(Busy());
  EXPECT_EQ(waffle->m_typicalWaffleY, typicalY);
  const Point2D second = RibMiddle(waffle, 1, 0);
  ClickAt(second.x, second.y);
  EXPECT_FALSE(Busy());
  EXPECT_EQ(waffle->m_typicalWaffleX, waffle->m_joistLines[1][0].number);
}

}  // namespace
}  // namespace orv::testing
