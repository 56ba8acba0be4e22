// The bars of the joist spans on ribbed slabs laid out for each case: the lines and labels of the elevation, the bar
// shapes and the measuring run's items, their lengths summed by hand from the segments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "design/Rules.h"
#include "drawings/RebarShape.h"
#include "foundation/LinkedList.h"
#include "model/ElementMeasures.h"
#include "resources/drawings.h"
#include "tests/drawings/JoistDetailFixture.h"

namespace {

using Strings = std::vector<std::string>;

struct Item {
  int32_t member, role, diameter, count;
  double length;
  double c[REBAR_ITEM_COMPONENTS];
};

class JoistSpanBars : public orv::testing::JoistDetailTest {
 protected:
  // The items of a measuring run over the plan, copied; the list is freed.
  std::vector<Item> Measure() {
    CLinkedList results;
    Draw(SLAB_RIBBED, &results);
    std::vector<Item> items;
    while (auto* r = static_cast<RebarQuantityItem*>(results.RemoveHead())) {
      Item item{r->member, r->role, r->diameter, r->count, r->length, {}};
      for (int32_t k = 0; k < REBAR_ITEM_COMPONENTS; ++k) item.c[k] = r->components[k];
      items.push_back(item);
      std::free(r);
    }
    return items;
  }
  static std::vector<Item> Of(const std::vector<Item>& items, int32_t role, const CSlab* slab = nullptr) {
    std::vector<Item> out;
    for (const Item& item : items)
      if (item.role == role && (!slab || item.member == slab->GetHandle())) out.push_back(item);
    return out;
  }
  static void ExpectSegments(const Item& item, std::vector<double> segments, double hook = 0) {
    EXPECT_NEAR(item.c[0], 2 * hook, 1e-9);
    EXPECT_NEAR(item.c[1], 2 * hook, 1e-9);
    double sum = 4 * hook;
    for (size_t k = 0; k < 5; ++k) {
      const double expected = k < segments.size() ? segments[k] : -1;
      EXPECT_NEAR(item.c[2 + k], expected, 1e-9) << "segment " << k;
      if (expected > 0) sum += expected;
    }
    if (item.role != IDS_JOIST_BENT_ITEM) {
      EXPECT_NEAR(item.length, sum, 1e-9);
    }
  }
  static bool HasText(const CRebarShape& shape, const std::string& text) {
    for (int32_t i = 0; i < shape.GetTextCount(); ++i)
      if (text == shape.GetText(i).text) return true;
    return false;
  }
  static std::vector<const CRebarShape*> Shapes(const CBlock& outer) {
    std::vector<const CRebarShape*> shapes;
    for (int32_t i = 0; i < outer.GetObjectCount(); ++i)
      if (const auto* shape = dynamic_cast<const CRebarShape*>(outer.GetObject(i))) shapes.push_back(shape);
    return shapes;
  }
};

// One span: X = 0.3, L = 4.125, supports of 0.3, c = 0.02, cb = 0.03, h = 0.30.
constexpr double kX = 0.3, kL = 4.125, kLeg = 0.26, kMain = 0.3 + 4.125 + 0.3 - 0.06;

}  // namespace

TEST_F(JoistSpanBars, ASpanWithoutNeighboursEndsEveryBarInBothSupports) {
  LayOut(1);
  const auto generator = Draw();
  const CBlock& e = *Elevation(*generator);
  const double yT = -0.02, yB = -0.28, s = kX - 0.3 + 0.03, t = kX + kL + 0.3 - 0.03;
  for (double y : {yT, yB}) EXPECT_TRUE(HasLine(e, s, y, t, y, 500)) << y;
  EXPECT_TRUE(HasLine(e, s, yT, s, yB, 500));
  EXPECT_TRUE(HasLine(e, t, yT, t, yB, 500));
  // Nothing reaches beyond the supports' far faces less the cover.
  for (int32_t i = 0; i < e.GetLineCount(); ++i) {
    const BlockLine& l = e.GetLine(i);
    if (l.color != 500) continue;
    EXPECT_GE(std::min(l.x1, l.x2), s - 1e-9);
    EXPECT_LE(std::max(l.x1, l.x2), t + 1e-9);
  }
  const double K = 0.2;
  EXPECT_EQ(TextsAt(e, yT - 0.01, "Symbol"), Strings{"2F10"});
  EXPECT_EQ(TextsAt(e, yB + 0.01, "Symbol"), Strings{"1F12"});

  const std::vector<Item> items = Measure();
  const CSlab* slab = slabs_[0];
  const auto erection = Of(items, IDS_JOIST_ASSEMBLY_ITEM);
  ASSERT_EQ(erection.size(), 1u);
  EXPECT_EQ(erection[0].count, 2 * 3);
  EXPECT_EQ(erection[0].member, slab->GetHandle());
  ExpectSegments(erection[0], {kLeg, kMain, kLeg});
  const auto straight = Of(items, IDS_JOIST_STRAIGHT_ITEM);
  ASSERT_EQ(straight.size(), 1u);
  ExpectSegments(straight[0], {kLeg, kMain, kLeg});
  // Both top support bars, a quarter of the span beyond the support ("A&çılımlarda ankraj boyu L/4" is on).
  const auto extra = Of(items, IDS_JOIST_EXTRA_ITEM);
  ASSERT_EQ(extra.size(), 2u);
  ExpectSegments(extra[0], {kLeg, 0.27 + kL / 4, 0});
  ExpectSegments(extra[1], {0, 0.27 + kL / 4, kLeg});
  // The bent-up bar between its zones of L/7 with its two inclines.
  const auto bent = Of(items, IDS_JOIST_BENT_ITEM);
  ASSERT_EQ(bent.size(), 1u);
  const double zone = kL * 0.14285714, middle = kL - 2 * zone - 2 * kLeg, incline = kLeg * std::sqrt(2.0);
  ExpectSegments(bent[0], {kLeg, 0.27 + zone, middle, 0.27 + zone, kLeg});
  EXPECT_NEAR(bent[0].length, 2 * kLeg + 2 * (0.27 + zone) + middle + 2 * incline, 1e-6);
  // As many stirrups as the mark counts over the span at 20 cm, round(4.125 / 0.2) = 21 a rib, for 3 ribs.
  const auto stirrups = Of(items, IDS_JOIST_STIRRUP_ITEM);
  ASSERT_EQ(stirrups.size(), 1u);
  EXPECT_EQ(stirrups[0].count, 21 * 3);
  ExpectSegments(stirrups[0], {0.08, kLeg, 0.08, kLeg}, StirrupHookLength(8, 420));
  EXPECT_TRUE(Of(items, IDS_JOIST_WEB_ITEM).empty());
  // The stirrup mark in the middle of the span: the spacing and the count over the span.
  const double x0 = kX + kL / 2 - K / 2;
  EXPECT_TRUE(HasLine(e, x0, yT, x0, yB, 500));
  EXPECT_EQ(TextsAt(e, yT - 0.1, "Times New Roman"), Strings{"20"});
  EXPECT_EQ(TextsAt(e, yT - 0.1, "Symbol"), Strings{"21F8"});
}

TEST_F(JoistSpanBars, TwoSpansAtOneLevelRunTheTopBarOnAndDrawTheSupportBarOnce) {
  LayOut(2);
  struct Case {
    BYTE quarter;
    double reach;  // beyond the first span's end
  };
  const double a = AnchorageLengthBeam(10), In = 0.2 * kL;
  for (const Case& c : {Case{1, 0.3 + kL / 4}, Case{0, In + a + 0.3}}) {
    g_designSettings->m_detailDrawing.m_anchorageQuarter = c.quarter;
    const auto generator = Draw();
    EXPECT_TRUE(HasLine(*Elevation(*generator), kX + kL + 0.27, -0.02, kX + kL + c.reach, -0.02, 500)) << c.reach;
  }
  g_designSettings->m_detailDrawing.m_anchorageQuarter = 1;
  const std::vector<Item> items = Measure();
  // The first span's "Sol Üst", the second's over the shared beam, and the second's "Sağ Üst" at the line's end.
  EXPECT_EQ(Of(items, IDS_JOIST_EXTRA_ITEM, slabs_[0]).size(), 1u);
  const auto second = Of(items, IDS_JOIST_EXTRA_ITEM, slabs_[1]);
  ASSERT_EQ(second.size(), 2u);
  ExpectSegments(second[0], {0, kL / 4 + 0.3 + kL / 4, 0});
  // The erection bar of the first span runs on into the second without a leg at its end.
  const auto erection = Of(items, IDS_JOIST_ASSEMBLY_ITEM, slabs_[0]);
  ASSERT_EQ(erection.size(), 1u);
  ExpectSegments(erection[0], {kLeg, kMain + 0.3 + kL / 4 + 0.03 - 0.3, 0});
}

TEST_F(JoistSpanBars, AStepInLevelEndsBothBarsInTheBeamAndBothSidesDrawTheirSupportBars) {
  LayOut(2);
  slabs_[1]->m_elevation = -0.5;
  const auto generator = Draw();
  ASSERT_EQ(generator->Items().size(), 5u);
  const double t = kX + kL + 0.27;
  EXPECT_TRUE(HasLine(*Elevation(*generator), t, -0.02, t, -0.28, 500));
  const std::vector<Item> items = Measure();
  EXPECT_EQ(Of(items, IDS_JOIST_EXTRA_ITEM, slabs_[0]).size(), 2u);
  EXPECT_EQ(Of(items, IDS_JOIST_EXTRA_ITEM, slabs_[1]).size(), 2u);
  ExpectSegments(Of(items, IDS_JOIST_ASSEMBLY_ITEM, slabs_[0])[0], {kLeg, kMain, kLeg});
}

TEST_F(JoistSpanBars, PlainSteelHooksEveryBarAndRibbedSteelHasNoHook) {
  LayOut(1);
  for (int32_t grade : {220, 420}) {
    for (auto& g : g_designSettings->m_project.m_steelClasses) g = grade;
    const double k = HookExtensionS220(10, grade);
    const auto generator = Draw();
    const CBlock& e = *Elevation(*generator);
    const double s = 0.03, q = k * std::cos(M_PI / 4);
    EXPECT_EQ(HasLine(e, s, -0.28, s + q, -0.28 + q, 500), grade == 220) << grade;
    for (int32_t i = 0; i < e.GetLineCount(); ++i) {
      const BlockLine& l = e.GetLine(i);
      EXPECT_GT(std::hypot(l.x2 - l.x1, l.y2 - l.y1), 1e-9);
    }
    const auto erection = Of(Measure(), IDS_JOIST_ASSEMBLY_ITEM);
    ASSERT_EQ(erection.size(), 1u);
    ExpectSegments(erection[0], {kLeg, kMain, kLeg}, k);
    EXPECT_EQ(TextsAt(e, -0.02 - 0.01, "Symbol"), Strings{grade == 220 ? "2\xC6" "10" : "2F10"});
  }
}

TEST_F(JoistSpanBars, ACantileverSpanBorrowsItsBarsAndHasNoWebNorBentUpBars) {
  LayOut(2);
  g_designSettings->m_joist.m_webBarMinHeight = 0.25;
  // The second rib stops 0.85 short of the far beam.
  EditSpans(slabs_[1], [](std::vector<CRibSpan>& spans) {
    spans[0].m_rib.p2.x -= 0.85;
    auto& v = spans[0].m_bars.m_values;
    v[CRebarRecord::THROUGH_COUNT] = 0;
    v[CRebarRecord::LEFT_TOP_DIAMETER] = 14;
  });
  const auto generator = Draw();
  const auto& list = generator->Items();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_TRUE(list[4].noBeam);
  // The cantilever's erection bar in the elevation is its neighbour's.
  const double X = kX + kL + 0.3, L = kL - 0.85;
  EXPECT_EQ(TextsAt(*Elevation(*generator), -0.03, "Symbol"), (Strings{"2F10", "2F10"}));
  // Its erection-bar shape is its "Sol Üst", 0.0764 further left than a span's, starting with the continuing start.
  const std::vector<const CRebarShape*> shapes = Shapes(*Outer(*generator));
  const CRebarShape* cantilever = nullptr;
  for (const CRebarShape* shape : shapes)
    if (HasText(*shape, "1F14") && !cantilever) cantilever = shape;
  ASSERT_NE(cantilever, nullptr);
  const double D = 0.3 + kL / 4;
  EXPECT_NEAR(cantilever->m_x[cantilever->GetAnchorIndex()], X - 0.3 + 0.03 - 0.1 - 0.0764 - (D + 0.03 - 0.3) + 0.1,
              1e-9);
  const std::vector<Item> items = Measure();
  EXPECT_TRUE(Of(items, IDS_JOIST_WEB_ITEM, slabs_[1]).empty());
  EXPECT_TRUE(Of(items, IDS_JOIST_BENT_ITEM, slabs_[1]).empty());
  EXPECT_EQ(Of(items, IDS_JOIST_WEB_ITEM, slabs_[0]).size(), 1u);
  const auto erection = Of(items, IDS_JOIST_ASSEMBLY_ITEM, slabs_[1]);
  ASSERT_EQ(erection.size(), 1u);
  EXPECT_EQ(erection[0].diameter, 14);
  // Running on from the first span at its start, ending in the open at its end.
  ExpectSegments(erection[0], {0, 0.3 + L + 0 - 0.06 + D + 0.03 - 0.3, kLeg});
  // The first span's erection shape runs over the cantilever to its end.
  ExpectSegments(Of(items, IDS_JOIST_ASSEMBLY_ITEM, slabs_[0])[0], {kLeg, 0.3 + kL + 0.3 + L - 0.06, kLeg});
}

TEST_F(JoistSpanBars, ADeepRibGetsOneWebLevelOfTwoBarsPerRib) {
  LayOut(1);
  slabs_[0]->m_rib[3] = 0.40;
  g_designSettings->m_joist.m_webBarMinHeight = 0.35;
  const auto generator = Draw();
  const CBlock& e = *Elevation(*generator);
  EXPECT_TRUE(HasLine(e, kX - 0.27, -0.20, kX + kL + 0.27, -0.20, 500));
  EXPECT_EQ(TextsAt(e, -0.20 + 0.01, "Symbol"), Strings{"2F10"});
  const auto web = Of(Measure(), IDS_JOIST_WEB_ITEM);
  ASSERT_EQ(web.size(), 1u);
  EXPECT_EQ(web[0].count, 2 * 3);
  EXPECT_EQ(web[0].diameter, 10);
  ExpectSegments(web[0], {kMain});
}

TEST_F(JoistSpanBars, StirrupsAreCountedAsTheMarkCountsThemOverTheSpan) {
  LayOut(1);
  struct Case {
    double h, width;
    int32_t spacing;
    double length;  // the rib record's, which the count does not follow
    int32_t mark;   // the places the mark counts over the span of 4.125 m
    int32_t count;  // a rib's stirrups: two a place in a rib as wide as the double-stirrup width
  };
  const Case cases[] = {
      {0.25, 0.12, 30, 5.0, 14, 14},  // round(13.75)
      {0.30, 0.12, 20, 1.0, 21, 21},  // round(20.625)
      {0.25, 0.40, 30, 5.0, 14, 28},
      {0.25, 0.12, 0, 5.0, 0, 0},  // no spacing: no item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << " " << c.width << " " << c.spacing);
    slabs_[0]->m_rib[3] = c.h;
    slabs_[0]->m_rib[2] = c.width;
    EditSpans(slabs_[0], [&](std::vector<CRibSpan>& spans) {
      spans[0].m_length = c.length;
      spans[0].m_bars.m_values[CRebarRecord::STIRRUP_SPACING] = c.spacing;
      spans[0].m_bars.m_values[CRebarRecord::STIRRUP_DIAMETER] = 8;
    });
    const auto stirrups = Of(Measure(), IDS_JOIST_STIRRUP_ITEM);
    ASSERT_EQ(stirrups.size(), c.count ? 1u : 0u);
    if (c.count) {
      EXPECT_EQ(stirrups[0].count, c.count * 3);
      EXPECT_EQ(TextsAt(*Elevation(*Draw()), -0.12, "Symbol"),
                Strings{std::to_string(c.mark) + "F8"});
    }
  }
  // Nor a mark without a spacing.
  EXPECT_TRUE(TextsAt(*Elevation(*Draw()), -0.12, "Symbol").empty());
}

TEST_F(JoistSpanBars, EachTypicalRibCountsByItsOwnTypicalNumber) {
  // The ribbed slab's typical ribs stand for 3 and 5 ribs, all of its one direction. A second record on the first's
  // line is a span of the same typical rib; one 1 m beside it is the other typical rib, the first of the two by the
  // slab's line numbers when they are given reversed; the direction byte of a ribbed slab's record changes nothing.
  struct Case {
    double y;            // of the second record's line
    int32_t typical[2];  // TYPICALNERVUR1 and TYPICALNERVUR2
    BYTE direction;
    int32_t first, second;  // the ribs each record's erection bars count
  };
  const Case cases[] = {{2, {0, 0}, 0, 3, 3}, {3, {0, 0}, 0, 3, 5}, {3, {4, 1}, 0, 5, 3}, {3, {0, 0}, 1, 3, 5}};
  LayOut(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << " " << c.typical[0] << "/" << c.typical[1] << " " << int{c.direction});
    slabs_[0]->m_typicalRib[0] = c.typical[0];
    slabs_[0]->m_typicalRib[1] = c.typical[1];
    EditSpans(slabs_[0], [&](std::vector<CRibSpan>& spans) {
      spans.resize(1);
      CRibSpan second = spans[0];
      second.m_rib.p1.y = second.m_rib.p2.y = second.m_start.y = second.m_end.y = c.y;
      second.m_direction = c.direction;
      spans.push_back(second);
    });
    const auto erection = Of(Measure(), IDS_JOIST_ASSEMBLY_ITEM);
    ASSERT_EQ(erection.size(), 2u);
    EXPECT_EQ(erection[0].count, 2 * c.first);
    EXPECT_EQ(erection[1].count, 2 * c.second);
  }
}

TEST_F(JoistSpanBars, ABarAbove24MillimetresIsDrawnButNotCounted) {
  LayOut(1);
  EditSpans(slabs_[0], [](std::vector<CRibSpan>& spans) {
    spans[0].m_bars.m_values[CRebarRecord::THROUGH_DIAMETER] = 26;
  });
  EXPECT_EQ(TextsAt(*Elevation(*Draw()), -0.03, "Symbol"), Strings{"2F26"});
  EXPECT_TRUE(Of(Measure(), IDS_JOIST_ASSEMBLY_ITEM).empty());
}
