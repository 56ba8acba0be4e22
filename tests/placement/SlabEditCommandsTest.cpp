// Scenarios of the slab edit commands through the plan window's input: a slab label moved, and slabs turned into
// ribbed and waffle slabs by a reference beam or by two points, and back.
#include "placement/SlabEditCommands.h"

#include <gtest/gtest.h>

#include <cmath>

#include "commands/TransformSteps.h"
#include "model/ObjectSettings.h"
#include "shell/DrawingWnd.h"
#include "tests/placement/SlabEditFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kMoveText = 14030;
constexpr UINT kToRibbed = 13580;
constexpr UINT kToWaffle = 13590;

class SlabEditCommandsTest : public SlabEditTest {
 protected:
  // The line is horizontal at y (in either sign convention).
  static void ExpectHorizontalAt(const Line2D& line, double y) {
    EXPECT_NEAR(line.a, 0, 1e-12);
    EXPECT_NEAR(std::fabs(line.b), 1, 1e-12);
    EXPECT_NEAR(-line.c / line.b, y, 1e-9);
  }
  static void ExpectRibsParallelToX(const CSlab* slab) {
    ASSERT_FALSE(slab->m_joistLines[0].empty());
    for (const SlabJoistLine& rib : slab->m_joistLines[0]) EXPECT_NEAR(rib.segment.p1.y, rib.segment.p2.y, 1e-9);
  }
};

TEST_F(SlabEditCommandsTest, AMovedLabelIsKeptRelativeToTheCentroidInOneUndoStep) {
  CSlab* slab = Bay(0, 0, 6, 4);
  ASSERT_NE(slab, nullptr);
  const Point2D before = slab->m_textLocation;
  SendCommand(kMoveText);
  EXPECT_EQ(Prompt(), "Yazısını taşımak istediğiniz döşemeyi seçin.");
  ClickAt(-4, -4);
  EXPECT_EQ(Prompt(), "Döşeme bulunamadı.");
  ASSERT_TRUE(Busy());
  ClickAt(1, 1);
  MoveTo(2, 2);
  ClickAt(4, 3);
  EXPECT_FALSE(Busy());
  // The beams' faces make the slab 0.125 to 5.875 by 0.125 to 3.875: its centroid is (3, 2).
  EXPECT_NEAR(slab->m_textLocation.x, 1, 1e-9);
  EXPECT_NEAR(slab->m_textLocation.y, 1, 1e-9);
  Point2D label{};
  ASSERT_TRUE(slab->GetLabelPoint(label));
  EXPECT_NEAR(label.x, 4, 1e-9);
  EXPECT_NEAR(label.y, 3, 1e-9);
  // The right beam moved 2 m further out: the outline and its centroid move right, the label keeps its offset.
  for (CDrawObject* beam : ObjectsOfKind(KIND_BEAM))
    if (beam->m_x[0] == 6 && beam->m_x[1] == 6) {
      beam->m_x[0] = beam->m_x[1] = 8;
      RebuildObject(beam);
    }
  RebuildObject(slab);
  double x = 0, y = 0;
  ASSERT_TRUE(slab->GetCentroid(&x, &y));
  EXPECT_GT(x, 3.5);
  ASSERT_TRUE(slab->GetLabelPoint(label));
  EXPECT_NEAR(label.x, x + 1, 1e-9);
  EXPECT_NEAR(label.y, y + 1, 1e-9);
  plan_->Undo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Döşeme yazısı taşıma geri alındı.");
  CSlab* restored = static_cast<CSlab*>(ObjectsOfKind(KIND_SLAB).at(0));
  EXPECT_EQ(restored->m_textLocation.x, before.x);
  EXPECT_EQ(restored->m_textLocation.y, before.y);
}

TEST_F(SlabEditCommandsTest, AReferenceBeamGivesRibsAlongItsNearerFaceAndItsIndexOnlyToTheSlabsItBounds) {
  const SideKind onTop[4] = {kDrawn, kBeamSide, kBeamSide, kBeamSide};
  // The plan shows x from -10 to 14.8 and y from -10 to 6.9.
  CSlab* below = Bay(0, -4, 6, 0);
  CSlab* above = Bay(0, 0, 6, 4, onTop);
  CSlab* apart = Bay(8, -4, 12, 0);
  ASSERT_TRUE(below && above && apart);
  SendCommand(kToRibbed);
  EXPECT_EQ(Prompt(), "Nervüre çevirilecek döşemeleri seçin.");
  for (const Point2D& p : {Point2D{1, -3}, Point2D{1, 2}, Point2D{9, -3}}) ClickAt(p.x, p.y);
  EXPECT_EQ(Prompt(), "Bitirmek için sağ tuş.");
  ClickAt(0, 0, MouseButton::Right);
  EXPECT_EQ(Prompt(), "Referans kirişini veya başlangıç noktası seçin.");
  const int32_t undo = plan_->GetUndoSize();
  // The beam the two bays share.
  ClickAt(3, 0);
  EXPECT_FALSE(Busy());
  EXPECT_EQ(plan_->GetUndoSize(), undo + 3);
  const CSlabSettings& defaults = g_objectSettings->m_slab;
  for (CSlab* slab : {below, above, apart}) {
    EXPECT_EQ(slab->m_construction, SLAB_RIBBED);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(slab->m_rib[i], defaults.m_rib[i]);
    EXPECT_EQ(slab->m_ribTypicalCount[1], 0);
    ExpectRibsParallelToX(slab);
  }
  // Each slab takes the face nearer its centroid.
  ExpectHorizontalAt(below->m_referenceLine[0], -0.125);
  ExpectHorizontalAt(above->m_referenceLine[0], 0.125);
  ExpectHorizontalAt(apart->m_referenceLine[0], -0.125);
  EXPECT_NE(below->m_referenceMember[0], SLAB_NO_REFERENCE);
  EXPECT_NE(above->m_referenceMember[0], SLAB_NO_REFERENCE);
  EXPECT_EQ(below->GetParent(below->m_referenceMember[0]), above->GetParent(above->m_referenceMember[0]));
  EXPECT_EQ(apart->m_referenceMember[0], SLAB_NO_REFERENCE);
  // From the face across 3.75 m of slab: ribs at 0.6, 1.2, ..., 3.6 m (0.5 m apart, 0.1 m wide), six in all.
  ASSERT_EQ(defaults.m_rib[0], 0.6);
  ASSERT_EQ(defaults.m_rib[1] + defaults.m_rib[2], 0.6);
  EXPECT_EQ(below->m_ribTypicalCount[0], 6);
  plan_->Undo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Nervüre dönüştürme geri alındı.");
  for (CDrawObject* slab : ObjectsOfKind(KIND_SLAB)) EXPECT_EQ(static_cast<CSlab*>(slab)->m_construction, SLAB_PLAIN);
}

TEST_F(SlabEditCommandsTest, AWaffleTakesTwoDirectionsAndThenANervurRunMakesItRibbedWithNoSecondCount) {
  CSlab* slab = Bay(0, 0, 6, 4);
  ASSERT_NE(slab, nullptr);
  SendCommand(kToWaffle);
  EXPECT_EQ(Prompt(), "Kasede çevirilecek döşemeleri seçin.");
  ClickAt(1, 1);
  ClickAt(0, 0, MouseButton::Right);
  ClickAt(3, 0);
  EXPECT_EQ(Prompt(), "İkinci kirişi veya başlangıç noktası seçin.");
  EXPECT_EQ(slab->m_construction, SLAB_PLAIN);
  ASSERT_TRUE(Busy());
  ClickAt(0, 2);
  EXPECT_FALSE(Busy());
  EXPECT_EQ(slab->m_construction, SLAB_WAFFLE);
  ExpectHorizontalAt(slab->m_referenceLine[0], 0.125);
  EXPECT_NEAR(slab->m_referenceLine[1].b, 0, 1e-9);
  EXPECT_GT(slab->m_waffleTypicalCount[0], 0);
  EXPECT_GT(slab->m_waffleTypicalCount[1], 0);

  slab->m_ribTypicalCount[1] = 5;
  SendCommand(kToRibbed);
  ClickAt(1, 1);
  ClickAt(0, 0, MouseButton::Right);
  ClickAt(3, 4);
  EXPECT_EQ(slab->m_construction, SLAB_RIBBED);
  EXPECT_EQ(slab->m_ribTypicalCount[1], 0);
}

TEST_F(SlabEditCommandsTest, TwoPointsGiveTheDirectionWithNoReferenceMember) {
  CSlab* slab = Bay(0, 0, 6, 4);
  ASSERT_NE(slab, nullptr);
  SendCommand(kToRibbed);
  ClickAt(1, 1);
  ClickAt(0, 0, MouseButton::Right);
  // Inside the slab no member is picked: the click starts a direction.
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Nervürün açısını belirleyin.");
  MoveTo(3, 2);
  ClickAt(4, 4);
  EXPECT_FALSE(Busy());
  EXPECT_EQ(slab->m_construction, SLAB_RIBBED);
  EXPECT_EQ(slab->m_referenceMember[0], SLAB_NO_REFERENCE);
  const Line2D line = slab->m_referenceLine[0];
  // The line through (1, 1) and (4, 4), normalised.
  EXPECT_NEAR(std::hypot(line.a, line.b), 1, 1e-12);
  EXPECT_NEAR(line.a * 1 + line.b * 1 + line.c, 0, 1e-9);
  EXPECT_NEAR(line.a * 4 + line.b * 4 + line.c, 0, 1e-9);
}

TEST_F(SlabEditCommandsTest, ARibbedSlabClickedIsMadePlainAtOnceAndARightButtonWithNothingEndsTheCommand) {
  CSlab* slab = Bay(0, 0, 6, 4);
  CSlab* room = Bay(8, 0, 12, 4);
  ASSERT_TRUE(slab && room);
  slab->m_construction = SLAB_RIBBED;
  room->m_type = SLAB_TYPE_ROOM;
  SendCommand(kToRibbed);
  const int32_t undo = plan_->GetUndoSize();
  ClickAt(1, 1);
  EXPECT_EQ(slab->m_construction, SLAB_PLAIN);
  EXPECT_EQ(plan_->GetUndoSize(), undo + 3);
  ASSERT_TRUE(Busy());
  // A slab that is not structural is never taken: its prompt has no text.
  ClickAt(9, 1);
  EXPECT_EQ(Prompt(), "");
  EXPECT_FALSE(room->HasStatus(OBJECT_SELECTED));
  // Nothing selected: the right button ends the command unchanged.
  ClickAt(0, 0, MouseButton::Right);
  EXPECT_FALSE(Busy());
  EXPECT_EQ(plan_->GetUndoSize(), undo + 3);
  plan_->Undo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Kaset/nervür iptali geri alındı.");
  for (CDrawObject* object : ObjectsOfKind(KIND_SLAB)) {
    const auto* restored = static_cast<CSlab*>(object);
    EXPECT_EQ(restored->m_construction, restored->m_type == SLAB_TYPE_FLOOR ? SLAB_RIBBED : SLAB_PLAIN);
  }
}

}  // namespace
}  // namespace orv::testing
