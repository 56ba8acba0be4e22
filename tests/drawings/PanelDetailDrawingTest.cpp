// The panel details on walls of the test's own, against bar places, counts and lengths worked out here: the web
// and end-zone bars, the ties, the walls without confined ends, walls made from columns, chains, the items of the
// measuring run, and the spacings and counts that would divide by nothing.
#include "drawings/PanelDetailDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/RebarShape.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "tests/analysis/MainFrameFixture.h"

namespace {

using W = CColumnRebarRecord;

constexpr double kPanelDetailCover = 0.03;

struct WallBars {
  int32_t webDiameter, webCount, endDiameter, endCount, horizontalDiameter, horizontalSpacing;
};

class PanelDetailDrawing : public orv::testing::MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_designSettings->m_panel.m_cover = kPanelDetailCover * 100;
    g_designSettings->m_project.m_steelClasses[13] = 420;  // panel bars
    g_designSettings->m_project.m_steelClasses[14] = 420;  // panel hoops
    plan_ = Storey(0)->GetWindow();
  }

  static void SetBars(CDrawObject* member, const WallBars& b) {
    CColumnRebarRecord bars;
    bars.m_values[W::WALL_WEB_DIAMETER] = b.webDiameter;
    bars.m_values[W::WALL_WEB_COUNT] = b.webCount;
    bars.m_values[W::WALL_END_DIAMETER] = b.endDiameter;
    bars.m_values[W::WALL_END_COUNT] = b.endCount;
    bars.m_values[W::WALL_HORIZONTAL_DIAMETER] = b.horizontalDiameter;
    bars.m_values[W::WALL_HORIZONTAL_SPACING] = b.horizontalSpacing;
    if (auto* panel = dynamic_cast<CBeam*>(member)) panel->SetWallBars(bars);
    if (auto* column = dynamic_cast<CColumn*>(member)) column->m_rebars = bars;
  }
  // A panel bw thick from a to b, height high; slender when it is more than twice as high as long.
  CBeam* Panel(const char* name, Point2D a, Point2D b, double bw, double height, const WallBars& bars) {
    g_objectSettings->m_panel.m_thickness = bw;
    CBeam* panel = AddBeam(plan_, a, b, BEAM_SUBTYPE_PANEL);
    panel->SetEntityId(name);
    panel->m_thickness = bw;
    panel->m_height = height;
    SetBars(panel, bars);
    Regenerate(plan_);
    return panel;
  }
  // The circles, lines and tie lines of a block in the rebar colour.
  static std::vector<BlockCircle> Bars(const CBlock* block, double radius) {
    std::vector<BlockCircle> bars;
    for (int32_t i = 0; i < block->GetCircleCount(); ++i)
      if (block->GetCircle(i).color == CDetailDrawingSettings{}.m_barColor &&
          std::fabs(block->GetCircle(i).radius - radius) < 1e-12)
        bars.push_back(block->GetCircle(i));
    return bars;
  }
  // The slanted line of each tie, across the wall from its lower left to its upper right.
  static std::vector<BlockLine> Ties(const CBlock* block) {
    std::vector<BlockLine> ties;
    for (int32_t i = 0; i < block->GetLineCount(); ++i) {
      const BlockLine& l = block->GetLine(i);
      if (l.color == CDetailDrawingSettings{}.m_barColor && std::fabs(l.x2 - l.x1) > 1e-9 &&
          std::fabs(l.y2 - l.y1) > 0.05)
        ties.push_back(l);
    }
    return ties;
  }
  static std::vector<std::string> Texts(const CBlock* block) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < block->GetTextCount(); ++i) texts.emplace_back(block->GetText(i).text);
    return texts;
  }
  static int32_t Shapes(const CBlock* container) {
    int32_t shapes = 0;
    for (int32_t i = 0; i < container->GetObjectCount(); ++i)
      shapes += container->GetObject(i)->GetKind() == KIND_REBAR_SHAPE;
    return shapes;
  }
  static std::vector<const RebarQuantityItem*> Items(const CLinkedList& list) {
    std::vector<const RebarQuantityItem*> items;
    for (int32_t i = 0; i < list.GetCount(); ++i) items.push_back(static_cast<const RebarQuantityItem*>(list.GetAt(i)));
    return items;
  }
  static void Free(CLinkedList* list) {
    if (!list) return;
    while (void* item = list->RemoveHead()) std::free(item);
    list->Free();
  }

  CDrawingWnd* plan_ = nullptr;
};

TEST_F(PanelDetailDrawing, AWallWithoutConfinedEndsSpreadsItsWebFromCoverToCover) {
  // 4 m long and 3 m high: not slender, no end zones.
  CBeam* panel = Panel("P1", {0, 0}, {4, 0}, 0.25, 3, {12, 10, 0, 0, 8, 20});
  CPanelDetailDrawing drawing;
  drawing.DrawStorey(plan_);
  ASSERT_EQ(drawing.Blocks().GetCount(), 1);
  EXPECT_EQ(drawing.m_endZone, 0);
  const CBlock* section = drawing.m_sectionBlock;
  ASSERT_NE(section, nullptr);
  const double r = 0.012;
  const std::vector<BlockCircle> bars = Bars(section, r);
  ASSERT_EQ(bars.size(), 10u);
  const double step = (4 - 2 * (r + kPanelDetailCover)) / 4;
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(bars[2 * static_cast<size_t>(i)].cx, r + kPanelDetailCover + i * step, 1e-9) << i;
    EXPECT_NEAR(bars[2 * static_cast<size_t>(i)].cy, kPanelDetailCover + r, 1e-9) << i;
    EXPECT_NEAR(bars[2 * static_cast<size_t>(i) + 1].cy, 0.25 - kPanelDetailCover - r, 1e-9) << i;
  }
  // No hoops and no end-zone ticks: the two chains, their end ticks, the thickness line and its ticks.
  const auto* container = static_cast<const CBlock*>(drawing.Blocks().GetAt(0));
  EXPECT_EQ(Shapes(container), 0);
  int32_t dimensionLines = 0;
  for (int32_t i = 0; i < section->GetLineCount(); ++i)
    dimensionLines += section->GetLine(i).color == CDetailDrawingSettings{}.m_dimensionColor;
  EXPECT_EQ(dimensionLines, 7);
  EXPECT_STREQ(container->m_entityId, panel->m_entityId);
}

TEST_F(PanelDetailDrawing, ATinyWebStillGetsThreeTies) {
  Panel("P1", {0, 0}, {1.8, 0}, 0.15, 3, {12, 6, 0, 0, 8, 20});
  CPanelDetailDrawing drawing;
  drawing.DrawStorey(plan_);
  ASSERT_NE(drawing.m_sectionBlock, nullptr);
  const std::vector<BlockLine> ties = Ties(drawing.m_sectionBlock);
  ASSERT_EQ(ties.size(), 3u);
  // Each on a web bar: from its left below to its right above.
  for (const BlockLine& tie : ties)
    EXPECT_TRUE(std::any_of(drawing.m_webPositions.begin(), drawing.m_webPositions.end(),
                            [&tie](double x) { return std::fabs(tie.x1 - (x - 0.012)) < 1e-9; }));
}

TEST_F(PanelDetailDrawing, AColumnDeeperThanWideIsDrawnWithItsLargerSideAlongX) {
  CColumn* column = AddColumn(plan_, {5, 5}, 0.25, 2.0);
  column->SetEntityId("S7");
  SetBars(column, {12, 8, 0, 0, 8, 20});
  Regenerate(plan_);
  ASSERT_TRUE(column->ActsAsPanel());
  CPanelDetailDrawing drawing;
  drawing.DrawStorey(plan_);
  ASSERT_EQ(drawing.Blocks().GetCount(), 1);
  EXPECT_NEAR(drawing.m_length, 2.0, 1e-12);
  EXPECT_NEAR(drawing.m_thickness, 0.25, 1e-12);
  const CBlock* section = drawing.m_sectionBlock;
  ASSERT_NE(section, nullptr);
  const BlockLine& first = section->GetLine(0);
  EXPECT_NEAR(first.x2 - first.x1, 2.0, 1e-12);
  const std::vector<std::string> texts = Texts(section);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
    return t.find("(200/25)") != std::string::npos;
  }));
}

TEST_F(PanelDetailDrawing, OnlyTheFirstSpanOfAChainIsDrawn) {
  Panel("P1", {0, 0}, {3, 0}, 0.25, 3, {12, 10, 0, 0, 8, 20});
  Panel("P1", {3, 0}, {6, 0}, 0.25, 3, {12, 10, 0, 0, 8, 20});
  CPanelDetailDrawing drawing;
  drawing.DrawStorey(plan_);
  ASSERT_EQ(drawing.Blocks().GetCount(), 1);
  EXPECT_NEAR(drawing.m_length, 6, 1e-9);
}

TEST_F(PanelDetailDrawing, AnEndZoneOfTenBarsPutsThemByHandOnItsSidesAndTiesTheInnerOnes) {
  // 2 m long and 6 m high: slender, with end zones.
  Panel("P1", {0, 0}, {2, 0}, 0.25, 6, {12, 10, 16, 10, 8, 20});
  CPanelDetailDrawing drawing;
  drawing.DrawStorey(plan_);
  const double ez = drawing.m_endZone;
  ASSERT_GT(ez, 0.2);
  const CBlock* section = drawing.m_sectionBlock;
  ASSERT_NE(section, nullptr);
  const double d = 0.016, c = kPanelDetailCover, bw = 0.25;
  // Zone 0: Q = ez - c across, P = bw - 2c along the end; the six bars past the corners by their lengths.
  const double q = ez - c, p = bw - 2 * c;
  const auto s = static_cast<int32_t>(std::lround(q / ((2 * q + p) / 6)));
  ASSERT_EQ(s, 2);  // 0.47 / (1.13 / 6) = 2.5 less a little
  std::vector<Point2D> expected = {{c + d, c + d}, {ez - d, c + d}, {c + d, bw - c - d}, {ez - d, bw - c - d}};
  std::vector<double> sides = {c + d, ez - d};
  for (int32_t k = 1; k <= s; ++k) {
    const double x = c + d + k * (q - 2 * d) / (s + 1);
    expected.push_back({x, c + d});
    expected.push_back({x, bw - c - d});
    sides.push_back(x);
  }
  for (int32_t k = 1; k <= 6 - 2 * s; ++k) expected.push_back({c + d, c + d + k * (p - 2 * d) / (6 - 2 * s + 1)});
  const std::vector<BlockCircle> bars = Bars(section, d);
  ASSERT_EQ(bars.size(), 20u);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(bars[i].cx, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(bars[i].cy, expected[i].y, 1e-9) << i;
  }
  // The ties of the zone: trunc(ez / (30 x 8 mm) + 1) of them, each on the inner long-side bar nearest its place.
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(drawing.m_zonePositions[0], sides);
  const auto count = static_cast<int32_t>(std::trunc(ez / (30 * 8 * 0.001) + 1));
  std::vector<double> at;
  for (const BlockLine& tie : Ties(section))
    if (tie.x1 < ez) at.push_back(tie.x1 + d);
  ASSERT_EQ(static_cast<int32_t>(at.size()), count);
  for (int32_t k = 1; k <= count; ++k) {
    const double place = c + k * (ez - c) / (count + 1);
    // A place halfway between two bars may go to either.
    const double got = at[static_cast<size_t>(k) - 1];
    const double best = std::min(std::fabs(place - sides[1]), std::fabs(place - sides[2]));
    EXPECT_TRUE(std::fabs(got - sides[1]) < 1e-9 || std::fabs(got - sides[2]) < 1e-9) << k;
    EXPECT_NEAR(std::fabs(place - got), best, 1e-9) << k;
  }
}

TEST_F(PanelDetailDrawing, AnEndZoneOfFourBarsHasItsCornersAndNoTiesAndOfThreeTheFirstCorners) {
  for (int32_t count : {4, 3}) {
    CBeam* panel = Panel("P1", {0, 0}, {2, 0}, 0.25, 6, {12, 10, 16, count, 8, 20});
    CPanelDetailDrawing drawing;
    drawing.DrawStorey(plan_);
    const double ez = drawing.m_endZone, d = 0.016, c = kPanelDetailCover, bw = 0.25;
    const CBlock* section = drawing.m_sectionBlock;
    ASSERT_NE(section, nullptr);
    const Point2D corners[4] = {{c + d, c + d}, {ez - d, c + d}, {c + d, bw - c - d}, {ez - d, bw - c - d}};
    std::vector<BlockCircle> bars;
    for (const BlockCircle& b : Bars(section, d))
      if (b.cx < ez) bars.push_back(b);
    ASSERT_EQ(bars.size(), static_cast<size_t>(count));
    for (size_t i = 0; i < bars.size(); ++i) {
      EXPECT_NEAR(bars[i].cx, corners[i].x, 1e-9) << count << " " << i;
      EXPECT_NEAR(bars[i].cy, corners[i].y, 1e-9) << count << " " << i;
    }
    for (const BlockLine& tie : Ties(section)) EXPECT_GT(tie.x1, ez) << count;
    plan_->GetObjectTable()->Remove(panel->GetHandle());
    delete panel;
  }
}

TEST_F(PanelDetailDrawing, TheMeasuringRunGivesTheSixKindsWithTheirCountsAndLengths) {
  const double lw = 2, bw = 0.25, height = 6, c = kPanelDetailCover;
  CBeam* panel = Panel("P1", {0, 0}, {lw, 0}, bw, height, {12, 10, 16, 10, 10, 20});
  // Nothing in a drawing run.
  {
    CPanelDetailDrawing drawing;
    drawing.DrawStorey(plan_);
    EXPECT_EQ(drawing.m_results, nullptr);
  }
  CLinkedList* list = CollectPanelDetailRebars();
  ASSERT_NE(list, nullptr);
  const double ez = CalcWallEndZoneLength(panel, lw, bw);
  int32_t hoop = 0, spacing = 0;
  RebarDefaults(panel, hoop, spacing);
  ASSERT_GT(hoop, 0);
  ASSERT_GT(spacing, 0);
  const double hook = StirrupHookLength(hoop, GetPanelStirrupSteelGrade());
  const double hk = HookExtensionS220(10, GetPanelStirrupSteelGrade());
  struct Expected {
    int32_t kind, count, diameter;
    double length;
  };
  const int32_t hoops = static_cast<int32_t>(std::lround(height * 100 / spacing));
  const Expected expected[] = {
      {IDS_PANEL_LEFT_STIRRUP_ITEM, hoops, hoop, 4 * hook + 2 * (ez - c) + 2 * (bw - 2 * c)},
      {IDS_PANEL_LEFT_ITEM, 10, 16, height + 1.5 * AnchorageLengthColumn(16)},
      {IDS_PANEL_RIGHT_STIRRUP_ITEM, hoops, hoop, 4 * hook + 2 * (ez - c) + 2 * (bw - 2 * c)},
      {IDS_PANEL_RIGHT_ITEM, 10, 16, height + 1.5 * AnchorageLengthColumn(16)},
      {IDS_PANEL_WEB_ITEM, 10, 12, height + 1.5 * AnchorageLengthColumn(12)},
      {IDS_PANEL_MIDDLE_STIRRUP_ITEM, static_cast<int32_t>(std::lround(height * 100 / 20)), 10,
       4 * hk + 2 * (bw - 2 * c) + (lw - 2 * c)},
  };
  const std::vector<const RebarQuantityItem*> items = Items(*list);
  ASSERT_EQ(items.size(), std::size(expected));
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->role, expected[i].kind) << i;
    EXPECT_EQ(items[i]->member, panel->GetHandle()) << i;
    EXPECT_EQ(items[i]->count, expected[i].count) << i;
    EXPECT_EQ(items[i]->diameter, expected[i].diameter) << i;
    EXPECT_NEAR(items[i]->length, expected[i].length, 1e-9) << i;
  }
  Free(list);
  // The measuring run opened nothing and left nothing behind.
  EXPECT_EQ(project_->GetFreeWindowCount(), 0);
}

TEST_F(PanelDetailDrawing, SpacingsOfZeroFinishWithoutBarsOrItemsForThem) {
  Panel("P1", {0, 0}, {2, 0}, 0.25, 6, {12, 10, 16, 10, 10, 0});
  CLinkedList* list = CollectPanelDetailRebars();
  ASSERT_NE(list, nullptr);
  std::vector<int32_t> kinds;
  for (const RebarQuantityItem* item : Items(*list)) kinds.push_back(item->role);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), IDS_PANEL_MIDDLE_STIRRUP_ITEM), 0);
  EXPECT_EQ(kinds.size(), 5u);
  Free(list);
  // The drawing keeps the rest of the wall.
  CPanelDetailDrawing drawing;
  drawing.DrawStorey(plan_);
  EXPECT_EQ(drawing.Blocks().GetCount(), 1);
}

// The wall's vertical section: the last block of its container.
const CBlock* PanelDetailVerticalSection(const CPanelDetailDrawing& drawing) {
  const auto* container = static_cast<const CBlock*>(drawing.Blocks().GetAt(0));
  if (!container || container->GetObjectCount() == 0) return nullptr;
  return dynamic_cast<const CBlock*>(container->GetObject(container->GetObjectCount() - 1));
}

// The rebar lines of the vertical section running level from x1 to x2, and its spacing marks' dots.
int32_t PanelDetailLevelBars(const CBlock& block, double x1, double x2) {
  int32_t n = 0;
  for (int32_t i = 0; i < block.GetLineCount(); ++i) {
    const BlockLine& l = block.GetLine(i);
    n += l.color == CDetailDrawingSettings{}.m_barColor && std::fabs(l.y1 - l.y2) < 1e-12 &&
         std::fabs(l.x1 - x1) < 1e-9 && std::fabs(l.x2 - x2) < 1e-9;
  }
  return n;
}
int32_t PanelDetailMarkDots(const CBlock& block) {
  int32_t n = 0;
  for (int32_t i = 0; i < block.GetCircleCount(); ++i)
    n += block.GetCircle(i).color == CDetailDrawingSettings{}.m_dimensionColor;
  return n;
}

TEST_F(PanelDetailDrawing, HorizontalBarsOfNoSpacingOrNoDiameterAreNeitherDrawnNorMarkedNorCounted) {
  // 2 m long, 6 m high, four end bars a zone (no side bars to mark). Ø10/20 gives floor(6 / 0.2) = 30 horizontal
  // bars from cover to cover and a mark labelled 20; a spacing or a diameter of 0 gives none of them.
  struct Case {
    int32_t diameter, spacing, bars;
  };
  const double lw = 2, c = kPanelDetailCover;
  int32_t dots = -1;
  std::vector<std::string> labels;
  for (const Case& k : {Case{10, 20, 30}, Case{10, 0, 0}, Case{0, 20, 0}}) {
    SCOPED_TRACE(k.diameter * 100 + k.spacing);
    CBeam* panel = Panel("P1", {0, 0}, {lw, 0}, 0.25, 6, {12, 10, 16, 4, k.diameter, k.spacing});
    CPanelDetailDrawing drawing;
    drawing.DrawStorey(plan_);
    ASSERT_EQ(drawing.Blocks().GetCount(), 1);
    const CBlock* vertical = PanelDetailVerticalSection(drawing);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(PanelDetailLevelBars(*vertical, c, lw - c), k.bars);
    std::vector<std::string> numbers;
    for (const std::string& text : Texts(vertical))
      if (!text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        numbers.push_back(text);
    if (dots < 0) {
      dots = PanelDetailMarkDots(*vertical);
      labels = numbers;
      EXPECT_NE(std::find(labels.begin(), labels.end(), "20"), labels.end());
    } else {
      // One mark of two dots and its label fewer.
      EXPECT_EQ(PanelDetailMarkDots(*vertical), dots - 2);
      std::vector<std::string> expected = labels;
      expected.erase(std::find(expected.begin(), expected.end(), "20"));
      EXPECT_EQ(numbers, expected);
    }
    CLinkedList* list = CollectPanelDetailRebars();
    ASSERT_NE(list, nullptr);
    int32_t middle = 0;
    for (const RebarQuantityItem* item : Items(*list)) middle += item->role == IDS_PANEL_MIDDLE_STIRRUP_ITEM;
    EXPECT_EQ(middle, k.bars > 0 ? 1 : 0);
    Free(list);
    plan_->GetObjectTable()->Remove(panel->GetHandle());
    delete panel;
  }
}

TEST_F(PanelDetailDrawing, EndZoneHoopsOfNoSpacingAreNeitherDrawnNorCounted) {
  // A wall 1.5 cm thick below its critical height takes hoops at trunc(1.5 / 2) = 0 cm: the zones' hoops (from the
  // cover to ez and from lw - ez to the cover) and their marks are not drawn, and neither end's hoop item is made;
  // the zones' bars and the web are.
  g_designSettings->m_panel.m_cover = 0.5;
  const double lw = 2, bw = 0.015, c = 0.005;
  CBeam* panel = Panel("P1", {0, 0}, {lw, 0}, bw, 6, {12, 10, 16, 4, 8, 20});
  int32_t diameter = 0, spacing = -1;
  RebarDefaults(panel, diameter, spacing);
  ASSERT_EQ(diameter, 8);
  ASSERT_EQ(spacing, 0);
  CPanelDetailDrawing drawing;
  drawing.DrawStorey(plan_);
  ASSERT_EQ(drawing.Blocks().GetCount(), 1);
  const double ez = drawing.m_endZone;
  EXPECT_NEAR(ez, 0.2 * lw, 1e-9);
  const CBlock* vertical = PanelDetailVerticalSection(drawing);
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(PanelDetailLevelBars(*vertical, c, ez), 0);
  EXPECT_EQ(PanelDetailLevelBars(*vertical, lw - ez, lw - c), 0);
  EXPECT_EQ(PanelDetailLevelBars(*vertical, c, lw - c), 30);
  CLinkedList* list = CollectPanelDetailRebars();
  ASSERT_NE(list, nullptr);
  std::vector<int32_t> kinds;
  for (const RebarQuantityItem* item : Items(*list)) kinds.push_back(item->role);
  EXPECT_EQ(kinds, (std::vector<int32_t>{IDS_PANEL_LEFT_ITEM, IDS_PANEL_RIGHT_ITEM, IDS_PANEL_WEB_ITEM,
                                         IDS_PANEL_MIDDLE_STIRRUP_ITEM}));
  Free(list);
}

TEST_F(PanelDetailDrawing, TheMeasuringRunOverAWallLikeColumnCountsItsBarsAndLeavesThePlanAsItWas) {
  // S7, 25 x 200: the wall made of it for the run is the run's own and is gone after it (the sanitizer's leak check
  // at the end of the program holds it to that); its items are the column's.
  CColumn* column = AddColumn(plan_, {5, 5}, 0.25, 2.0);
  column->SetEntityId("S7");
  SetBars(column, {12, 8, 0, 0, 8, 20});
  Regenerate(plan_);
  ASSERT_TRUE(column->ActsAsPanel());
  const int32_t objects = plan_->GetObjectTable()->GetCount();
  CLinkedList* list = CollectPanelDetailRebars();
  ASSERT_NE(list, nullptr);
  const std::vector<const RebarQuantityItem*> items = Items(*list);
  ASSERT_FALSE(items.empty());
  bool web = false;
  for (const RebarQuantityItem* item : items) {
    EXPECT_EQ(item->member, column->GetHandle());
    if (item->role == IDS_PANEL_WEB_ITEM) {
      web = true;
      EXPECT_EQ(item->count, 8);
      EXPECT_EQ(item->diameter, 12);
    }
  }
  EXPECT_TRUE(web);
  Free(list);
  EXPECT_EQ(plan_->GetObjectTable()->GetCount(), objects);
  EXPECT_EQ(project_->GetFreeWindowCount(), 0);
  // The plan still draws the column as it did.
  Regenerate(plan_);
  EXPECT_TRUE(column->ActsAsPanel());
}

TEST_F(PanelDetailDrawing, FewWebBarsGiveALabelWithoutSpacingAndOneBarPerFaceStandsAtTheCover) {
  struct Case {
    int32_t count;
    const char* label;
    size_t perFace;
  };
  const Case cases[] = {{2, "2F12", 1}, {1, "1F12", 1}, {4, "4F12/400", 2}};
  for (const Case& k : cases) {
    CBeam* panel = Panel("P1", {0, 0}, {4, 0}, 0.25, 3, {12, k.count, 0, 0, 8, 20});
    CPanelDetailDrawing drawing;
    drawing.DrawStorey(plan_);
    const CBlock* section = drawing.m_sectionBlock;
    ASSERT_NE(section, nullptr);
    const std::vector<std::string> texts = Texts(section);
    EXPECT_NE(std::find(texts.begin(), texts.end(), k.label), texts.end()) << k.count;
    ASSERT_EQ(drawing.m_webPositions.size(), k.perFace);
    EXPECT_NEAR(drawing.m_webPositions[0], 0.012 + kPanelDetailCover, 1e-12) << k.count;
    // Nothing in the block stands nowhere.
    const auto* container = static_cast<const CBlock*>(drawing.Blocks().GetAt(0));
    for (int32_t i = 0; i < container->GetObjectCount(); ++i) {
      const auto* part = dynamic_cast<const CBlock*>(container->GetObject(i));
      if (!part) continue;
      for (int32_t j = 0; j < part->GetLineCount(); ++j) {
        const BlockLine& l = part->GetLine(j);
        EXPECT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2));
      }
      for (int32_t j = 0; j < part->GetCircleCount(); ++j)
        EXPECT_TRUE(std::isfinite(part->GetCircle(j).cx) && std::isfinite(part->GetCircle(j).cy));
      for (int32_t j = 0; j < part->GetTextCount(); ++j)
        EXPECT_TRUE(std::isfinite(part->GetText(j).x) && std::isfinite(part->GetText(j).y));
    }
    plan_->GetObjectTable()->Remove(panel->GetHandle());
    delete panel;
  }
}

}  // namespace
