// The bars of a slab strip on the formwork plan, against lengths worked by hand: supports, crank fractions,
// neighbours at the same level, cantilevers, skew supports, the dimension chain and the measured items.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "design/Rules.h"
#include "drawings/SlabStripRebar.h"
#include "resources/drawings.h"
#include "structure/ClearSpans.h"
#include "structure/Slab.h"
#include "tests/drawings/FormworkPlanFixture.h"

namespace {

constexpr double kEps = 1e-9;
// The rise of a bent-up bar in the 0.15 slab with 1.5 cm cover, the extension into a 0.25 beam with 3 cm cover and
// a leg 0.50 - 2 x 0.03 deep.
constexpr double kRise = 0.12;
constexpr double kExtension = 0.22;
constexpr double kLeg = 0.44;
const double kSeventh = 0.1428571428571;

class FormworkPlanRebar : public orv::testing::FormworkPlanTest {
 protected:
  // A slab between x0 and x1 (faces), framed by beams whose axes lie half a width outside, 4 m deep from y = half
  // a width. The left beam is the one given (the right one of the bay before) or a new one; without `right` the
  // right edge rests on nothing.
  CSlab* Bay(double x0, double x1, CBeam* west = nullptr, bool right = true, double beamWidth = 0.25) {
    const double half = beamWidth / 2;
    const auto beam = [&](Point2D a, Point2D b) {
      CBeam* member = AddBeam(plan_, a, b);
      member->m_thickness = beamWidth;
      member->m_delta = half;
      member->m_height = 0.5;
      member->SetEntityId("K1");
      return member;
    };
    CBeam* south = beam({x0 - half, 0}, {x1 + half, 0});
    CBeam* north = beam({x0 - half, 4}, {x1 + half, 4});
    if (!west) west = beam({x0 - half, 0}, {x0 - half, 4});
    east_ = right ? beam({x1 + half, 0}, {x1 + half, 4}) : nullptr;
    Regenerate(plan_);
    CSlab* slab = right ? AddSlab(plan_, {{x0, half}, {x1, half}, {x1, 4 - half}, {x0, 4 - half}},
                                  {south, east_, north, west})
                        : AddSlab(plan_, {{x0, half}, {x1, half}, {x1, 4 - half}, {x0, 4 - half}}, {south, north, west});
    slab->m_thickness = 0.15;
    return slab;
  }
  // A strip across the slab along y = 2 with the bar fields {start d, s, main d, s, end d, s}, 1 m wide.
  static CSlabStrip& Strip(CSlab* slab, double x0, double x1, int32_t type, std::vector<int32_t> bars) {
    CSlabStrip strip;
    strip.SetLine({0, 1, -2});
    strip.SetSegment({{x0, 2}, {x1, 2}});
    strip.SetBarType(type);
    for (size_t i = 0; i < bars.size(); ++i) strip.SetBarField(static_cast<int32_t>(i), bars[i]);
    strip.SetValidWidth(1);
    slab->m_strips.push_back(strip);
    return slab->m_strips.back();
  }
  static double Length(const CRebarShape* shape, int32_t segment) { return shape->GetSegmentLength(segment); }
  const std::string sign_ = "\xC6";  // plain S220 bars
  CBeam* east_ = nullptr;  // the right beam of the last bay
};

TEST_F(FormworkPlanRebar, TheWorkedStripBetweenTwoBeams) {
  CSlab* slab = Bay(0.125, 4.125);
  const CSlabStrip& strip = Strip(slab, 0.125, 4.125, 0, {10, 20, 10, 15, 10, 20});
  Generator().DrawSlabRebar(slab, strip);
  const std::vector<const CRebarShape*> shapes = Shapes();
  ASSERT_EQ(2u, shapes.size());
  const CRebarShape* bent = shapes[0];
  const CRebarShape* straight = shapes[1];
  // Hooks, legs drawn at half their depth, p, the crank, q, the crank, r.
  const double p = kSeventh * 4 - kRise + kExtension;
  EXPECT_NEAR(0.6714, p, 5e-5);
  EXPECT_NEAR(0.05, Length(bent, 0), kEps);
  EXPECT_NEAR(kLeg / 2, Length(bent, 1), kEps);
  EXPECT_NEAR(p, Length(bent, 2), kEps);
  EXPECT_NEAR(kRise / std::sin(M_PI / 4), Length(bent, 3), kEps);
  EXPECT_NEAR(4 * (1 - 2 * kSeventh), Length(bent, 4), kEps);
  EXPECT_NEAR(2.857, Length(bent, 4), 5e-4);
  EXPECT_NEAR(p, Length(bent, 6), kEps);
  EXPECT_NEAR(kLeg / 2, Length(bent, 7), kEps);
  // The bars start where they enter the left beam, 0.07 to the left of the strip (the slab is the first of its row).
  const Point2D anchor = Anchor(bent);
  EXPECT_NEAR(0.125 - kExtension, anchor.x, kEps);
  EXPECT_NEAR(2.07, anchor.y, kEps);
  // The straight bar is 4.44 long, 0.22 + 0.06 to the right of the bent-up one.
  EXPECT_NEAR(4.44, Length(straight, 2), kEps);
  EXPECT_NEAR(anchor.x, Anchor(straight).x, kEps);
  EXPECT_NEAR(2.07 - 0.28, Anchor(straight).y, kEps);
  // Six bars across the metre at 15 cm.
  EXPECT_EQ("6" + sign_ + "10/15", Label(bent));
  EXPECT_EQ("6" + sign_ + "10/15", Label(straight));
}

TEST_F(FormworkPlanRebar, ANeighbourAtTheSameLevelCarriesTheBarsOnAndTakesAnExtraBarOverTheSupport) {
  CSlab* slab = Bay(0.125, 4.125);
  CSlab* next = Bay(4.375, 7.375, east_);
  const CSlabStrip& strip = Strip(slab, 0.125, 4.125, 0, {10, 20, 10, 15, 12, 20});
  ASSERT_EQ(next, FindNearestSlabSupportEnd(slab, strip));
  EXPECT_TRUE(HasSameLevelSlabAtEnd(slab, strip));
  EXPECT_NEAR(0.75, GetAdjacentSlabOverlapEnd(slab, strip), kEps);
  Generator().DrawSlabRebar(slab, strip);
  std::vector<const CRebarShape*> shapes = Shapes();
  ASSERT_EQ(3u, shapes.size());
  const CRebarShape* bent = shapes[0];
  // k1 = 0.2: r grows by a quarter of the neighbour's 3 m and the end leg goes.
  EXPECT_NEAR(0.2 * 4 - kRise + kExtension + 0.75, Length(bent, 6), kEps);
  EXPECT_NEAR(4 * (1 - kSeventh - 0.2), Length(bent, 4), kEps);
  EXPECT_NEAR(0, Length(bent, 7), kEps);
  // The extra bar: from T/4 before the support to a quarter of the neighbour past it, on the other side.
  const CRebarShape* extra = shapes[2];
  EXPECT_NEAR(4.44 / 4 + 0.75 + kExtension, Length(extra, 2), kEps);
  EXPECT_NEAR(4.125 - 4.44 / 4, Anchor(extra).x, kEps);
  EXPECT_NEAR(2 + 4 * kRise - 0.07, Anchor(extra).y, kEps);
  EXPECT_EQ("5" + sign_ + "12/20", Label(extra));

  // The neighbour's bars lie on the other side of the line, 0.14 from these.
  const CSlabStrip& across = Strip(next, 4.375, 7.375, 0, {12, 20, 10, 15, 0, 0});
  EXPECT_FALSE(GetSlabStripParity(next, across));
  Generator().DrawSlabRebar(next, across);
  shapes = Shapes();
  ASSERT_FALSE(shapes.empty());
  EXPECT_NEAR(2 - 0.07, Anchor(shapes[0]).y, kEps);

  // With that strip continuing this one, the bar over the support is the neighbour's: this strip draws none.
  Generator().DrawSlabRebar(slab, strip);
  EXPECT_EQ(2u, Shapes().size());
}

TEST_F(FormworkPlanRebar, ACantileverWithoutExtraBarsGetsOnlyItsDimensionChain) {
  CSlab* slab = Bay(0.125, 4.125, nullptr, false);
  const CSlabStrip& strip = Strip(slab, 0.125, 4.125, 2, {0, 20, 10, 15, 0, 20});
  Generator().DrawSlabRebar(slab, strip);
  EXPECT_TRUE(Shapes().empty());
  EXPECT_EQ(0, rebars_->GetObjectCount());
  EXPECT_EQ(1, dimensions_->GetObjectCount());
}

TEST_F(FormworkPlanRebar, ACantileverTakesAUBarMeasuredWithoutItsReturn) {
  CSlab* slab = Bay(0.125, 4.125, nullptr, false);
  const CSlabStrip& strip = Strip(slab, 0.125, 4.125, 2, {10, 20, 10, 15, 0, 0});
  CFormworkPlanGenerator& generator = Generator(true);
  CLinkedList* list = CLinkedList::Create();
  generator.m_quantities = list;
  generator.DrawSlabRebar(slab, strip);
  const std::vector<const CRebarShape*> shapes = Shapes();
  ASSERT_EQ(1u, shapes.size());
  // The bar's top runs the strip and on into the beam, less the slab's cover at the free end.
  const double total = 4 + kExtension;
  EXPECT_NEAR(0.75 * total, Length(shapes[0], 1), kEps);
  EXPECT_NEAR(kRise, Length(shapes[0], 2), kEps);
  EXPECT_NEAR(total - 0.015, Length(shapes[0], 3), kEps);
  const std::vector<RebarQuantityItem> items = TakeItems(list);
  ASSERT_EQ(1u, items.size());
  EXPECT_EQ(IDS_SLAB_EXTRA_ITEM, items[0].role);
  EXPECT_EQ(5, items[0].count);
  EXPECT_EQ(10, items[0].diameter);
  EXPECT_NEAR(4 * 0.05 + 0.75 * total + kRise + total - 0.015, items[0].length, kEps);
  const double components[7] = {0.1, 0.1, 0.75 * total, kRise, total - 0.015, -1, -1};
  for (int32_t i = 0; i < 7; ++i) EXPECT_NEAR(components[i], items[0].components[i], kEps) << i;
}

TEST_F(FormworkPlanRebar, AStripCrossingItsSupportAt30DegreesRunsTwiceAsFarIntoIt) {
  CSlab* slab = Bay(0.125, 4.125);
  // From the left beam's face at 60 degrees up to the north beam's face, 30 degrees off the first.
  const double angle = 60 * M_PI / 180;
  const Point2D a{0.125, 1};
  const double run = (3.875 - 1) / std::sin(angle);
  const Point2D b{a.x + run * std::cos(angle), 3.875};
  CSlabStrip strip;
  strip.SetLine({-std::sin(angle), std::cos(angle), std::sin(angle) * a.x - std::cos(angle) * a.y});
  strip.SetSegment({a, b});
  strip.SetBarField(2, 10);
  strip.SetBarField(3, 15);
  strip.SetBarType(1);
  strip.SetValidWidth(1);
  slab->m_strips.push_back(strip);
  Generator().DrawSlabRebar(slab, slab->m_strips.back());
  const std::vector<const CRebarShape*> shapes = Shapes();
  ASSERT_EQ(1u, shapes.size());
  EXPECT_NEAR(run + 2 * kExtension + kExtension / std::sin(angle), Length(shapes[0], 2), 1e-7);
}

TEST_F(FormworkPlanRebar, TheDimensionChainRunsThroughTheSupportFacesWithItsTextsAtTheMiddleOrAQuarter) {
  // 0.30 beams round a 1.20 bay: 30, 120 and 30 cm.
  CSlab* slab = Bay(0.15, 1.35, nullptr, true, 0.30);
  const CSlabStrip& strip = Strip(slab, 0.15, 1.35, 1, {0, 0, 10, 15, 0, 0});
  Generator().DrawSlabRebar(slab, strip);
  ASSERT_EQ(1, dimensions_->GetObjectCount());
  const auto* chain = dynamic_cast<const CBlock*>(dimensions_->GetObject(0));
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(1, chain->GetLineCount());
  ASSERT_EQ(4, chain->GetCircleCount());
  const double xs[4] = {-0.15, 0.15, 1.35, 1.65};
  Point2D origin{};
  chain->GetNodeXY(0, &origin.x, &origin.y);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(xs[i], chain->GetCircle(i).cx + origin.x, kEps);
    EXPECT_NEAR(1.5, chain->GetCircle(i).cy + origin.y, kEps);
  }
  ASSERT_EQ(3, chain->GetTextCount());
  const char* texts[3] = {"30", "120", "30"};
  const double at[3] = {0.0, 0.15 + 0.3, 1.5};
  for (int32_t i = 0; i < 3; ++i) {
    const BlockText& text = chain->GetText(i);
    EXPECT_STREQ(texts[i], text.text);
    EXPECT_NEAR(at[i], text.x + origin.x, kEps) << i;
    EXPECT_NEAR(1.5 + 0.01, text.y + origin.y, kEps) << i;
  }
}

TEST_F(FormworkPlanRebar, MeasuredItemsAgainstLengthsWorkedByHand) {
  CSlab* slab = Bay(0.125, 4.125);
  Bay(4.375, 7.375, east_);
  const CSlabStrip& strip = Strip(slab, 0.125, 4.125, 0, {10, 20, 10, 15, 12, 25});
  CFormworkPlanGenerator& generator = Generator(true);
  CLinkedList* list = CLinkedList::Create();
  generator.m_quantities = list;
  generator.DrawSlabRebar(slab, strip);
  const std::vector<RebarQuantityItem> items = TakeItems(list);
  ASSERT_EQ(3u, items.size());
  const double hook = 0.05, diagonal = kRise / std::sin(M_PI / 4);
  const double p = kSeventh * 4 - kRise + kExtension, q = 4 * (1 - kSeventh - 0.2);
  const double r = 0.2 * 4 - kRise + kExtension + 0.75;
  struct Expected {
    int32_t role, count, diameter;
    double length;
    double components[7];
  };
  const Expected expected[3] = {
      {IDS_SLAB_BENT_ITEM, 6, 10, 4 * hook + kLeg + p + q + r + 0 + 2 * diagonal, {0.1, 0.1, kLeg, p, q, r, 0}},
      {IDS_SLAB_STRAIGHT_ITEM, 6, 10, 4 * hook + 4.44, {0.1, 0.1, 0, 4.44, 0, -1, -1}},
      {IDS_SLAB_EXTRA_ITEM, 4, 12, 4 * 0.06 + 4.44 / 4 + 0.75 + kExtension,
       {0.12, 0.12, 0, 4.44 / 4 + 0.75 + kExtension, 0, -1, -1}},
  };
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(expected[i].role, items[i].role) << i;
    EXPECT_EQ(expected[i].count, items[i].count) << i;
    EXPECT_EQ(expected[i].diameter, items[i].diameter) << i;
    EXPECT_NEAR(expected[i].length, items[i].length, kEps) << i;
    EXPECT_EQ(slab->GetHandle(), items[i].member) << i;
    for (int32_t c = 0; c < 7; ++c) EXPECT_NEAR(expected[i].components[c], items[i].components[c], kEps) << i << c;
  }
}

TEST_F(FormworkPlanRebar, A26MillimetreBarIsDrawnButGivesNoItemAndARibbedSlabNoBentUpBar) {
  CSlab* slab = Bay(0.125, 4.125);
  const CSlabStrip& strip = Strip(slab, 0.125, 4.125, 0, {0, 0, 26, 15, 0, 0});
  CFormworkPlanGenerator& generator = Generator(true);
  CLinkedList* list = CLinkedList::Create();
  generator.m_quantities = list;
  generator.DrawSlabRebar(slab, strip);
  EXPECT_EQ(2u, Shapes().size());
  EXPECT_TRUE(TakeItems(list).empty());

  slab->m_construction = SLAB_RIBBED;
  Generator().DrawSlabRebar(slab, strip);
  const std::vector<const CRebarShape*> shapes = Shapes();
  ASSERT_EQ(1u, shapes.size());
  EXPECT_NEAR(4.44, Length(shapes[0], 2), kEps);
}

TEST_F(FormworkPlanRebar, TheMeasuringRunSkipsTheStripsOfRibbedAndWaffleSlabsThatThePlanDraws) {
  // Three bays side by side, each with the same strip: a plain slab, a ribbed one and a waffle one. The plan draws
  // every slab's strip; the take-off counts only the plain slab's bars, the joists' collectors the others'.
  CSlab* plain = Bay(0.125, 4.125);
  CSlab* ribbed = Bay(4.375, 7.375, east_);
  CSlab* waffle = Bay(7.625, 10.625, east_);
  ribbed->m_construction = SLAB_RIBBED;
  waffle->m_construction = SLAB_WAFFLE;
  Strip(plain, 0.125, 4.125, 0, {0, 0, 10, 15, 0, 0});
  Strip(ribbed, 4.375, 7.375, 0, {0, 0, 10, 15, 0, 0});
  Strip(waffle, 7.625, 10.625, 0, {0, 0, 10, 15, 0, 0});
  for (CSlab* slab : {plain, ribbed, waffle}) {
    SCOPED_TRACE(slab->m_construction);
    Generator().DrawSlab(slab);
    EXPECT_FALSE(Shapes().empty());
  }
  const std::vector<RebarQuantityItem> items = TakeItems(CollectSlabRebarQuantities());
  // The plain slab's strip: its bent-up and straight Ø10/15 bars over the 4 m bay.
  ASSERT_EQ(2u, items.size());
  for (const RebarQuantityItem& item : items) {
    EXPECT_EQ(plain->GetHandle(), item.member);
    EXPECT_EQ(10, item.diameter);
  }
  EXPECT_EQ(IDS_SLAB_BENT_ITEM, items[0].role);
  EXPECT_EQ(IDS_SLAB_STRAIGHT_ITEM, items[1].role);
}

}  // namespace
