// The bars of the beam elevations on lines built member by member in a two-storey building: the bar lines over the
// elevation, the shapes under it and the items of a measuring run, against lengths worked by hand from the bar rules.
// Columns are 40 × 40 centred on their nodes; beams are 30 × 50 and centred, tops at level 0, 3 cm cover; the
// columns' cover is 2.5 cm. Steel is the plain 220 unless a test says otherwise: hooks are 5 d.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/BeamElevation.h"
#include "drawings/DrawingsLayerServices.h"
#include "drawings/RebarItems.h"
#include "drawings/RebarShape.h"
#include "foundation/LinkedList.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/MemberRecords.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "resources/drawings.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "tests/analysis/MainFrameFixture.h"

namespace {

constexpr int32_t kBarsBeamSteel = 1;     // index of the beam bars' grade in the project parameters
constexpr int32_t kBarsStirrupSteel = 8;  // and of the beam stirrups'
constexpr double kBarsCover = 0.03, kBarsColumnCover = 0.025, kBarsHeight = 0.5, kBarsWidth = 0.3;
constexpr double kBarsTop = -kBarsCover, kBarsBottom = -kBarsHeight + kBarsCover;
constexpr double kBarsLeg = kBarsHeight - 2 * kBarsCover;  // 0.44

class BeamBars : public orv::testing::MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    RegisterDrawingsClasses(true);
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    AddStorey("1. KAT");
    for (int32_t i = 0; i < 2; ++i) Storey(i)->SetHeight(3);
    project_->RecomputeElevations();
  }
  void TearDown() override {
    RegisterDrawingsClasses(false);
    MainFrameAnalysisTest::TearDown();
  }

  CDrawingWnd* Plan() const { return Storey(0)->GetWindow(); }

  CBeam* Beam(Point2D a, Point2D b, const char* name) {
    CBeam* beam = AddBeam(Plan(), a, b);
    beam->SetEntityId(name);
    beam->m_thickness = kBarsWidth;
    beam->m_delta = kBarsWidth / 2;
    beam->m_height = kBarsHeight;
    beam->m_bentUpAngle = 45;
    return beam;
  }
  void Column(Point2D at) { AddColumn(Plan(), at, 0.4, 0.4); }
  static void Bars(CBeam* beam, int32_t field, int32_t diameter, int32_t count) {
    beam->m_rebars.m_values[static_cast<size_t>(field)] = diameter;
    beam->m_rebars.m_values[static_cast<size_t>(field) + 1] = count;
  }
  static void Stirrups(CBeam* beam, int32_t diameter, int32_t spacing) {
    beam->m_rebars.m_values[CRebarRecord::STIRRUP_DIAMETER] = diameter;
    beam->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING] = spacing;
  }
  static double Hook(int32_t d) { return HookExtensionS220(d, g_designSettings->m_project.m_steelClasses[1]); }

  // A drawing run over one line, or a measuring run whose items the test reads.
  struct Run {
    Run(CDrawingWnd* plan, bool measure) : record(KIND_BEAM) {
      plan->RegenerateAll();
      record.m_scratchWindow = scratch.Window();
      record.m_storeyWindow = plan;
      if (measure) {
        record.m_measureOnly = true;
        record.m_result = &items;
      }
    }
    ~Run() {
      while (void* item = items.RemoveHead()) std::free(item);
    }
    std::vector<const RebarQuantityItem*> Items(int32_t kind) const {
      std::vector<const RebarQuantityItem*> found;
      for (int32_t i = 0; i < items.GetCount(); ++i) {
        const auto* item = static_cast<const RebarQuantityItem*>(items.GetAt(i));
        if (item->role == kind) found.push_back(item);
      }
      return found;
    }
    std::vector<const CRebarShape*> Shapes() const {
      std::vector<const CRebarShape*> shapes;
      for (int32_t i = 0; i < record.m_lineBlock->GetObjectCount(); ++i)
        if (const auto* shape = dynamic_cast<const CRebarShape*>(record.m_lineBlock->GetObject(i)))
          shapes.push_back(shape);
      return shapes;
    }
    CMeasureOnlyWindow scratch;
    CLinkedList items;
    CBeamElevation record;
  };

  // The outline's lines of the rebar colour.
  static std::vector<BlockLine> BarLines(const CBlock& block) {
    std::vector<BlockLine> lines;
    for (int32_t i = 0; i < block.GetLineCount(); ++i)
      if (block.GetLine(i).color == 500) lines.push_back(block.GetLine(i));
    return lines;
  }
  static bool HasLine(const std::vector<BlockLine>& lines, double x1, double y1, double x2, double y2) {
    for (const BlockLine& l : lines) {
      const bool same = std::fabs(l.x1 - x1) < 1e-9 && std::fabs(l.y1 - y1) < 1e-9 && std::fabs(l.x2 - x2) < 1e-9 &&
                        std::fabs(l.y2 - y2) < 1e-9;
      const bool reversed = std::fabs(l.x1 - x2) < 1e-9 && std::fabs(l.y1 - y2) < 1e-9 &&
                            std::fabs(l.x2 - x1) < 1e-9 && std::fabs(l.y2 - y1) < 1e-9;
      if (same || reversed) return true;
    }
    return false;
  }
};

// One span between columns at 0 and 5: clear 4.6 from x = 0.4. "Montaj" is bent down at both far faces, 0.375 from
// the inner ones, to the bottom bars' level, with hooks of 5 × 12 mm at 45 and 135 degrees; ribbed bars have none.
TEST_F(BeamBars, ASingleSpanBendsItsTopBarsDownAtTheFarFacesWithHooksOfPlainSteel) {
  for (int32_t grade : {220, 420}) {
    SCOPED_TRACE(grade);
    g_designSettings->m_project.m_steelClasses[kBarsBeamSteel] = grade;
    const double y = grade == 220 ? 0 : 10;
    Column({0, y});
    Column({5, y});
    CBeam* beam = Beam({0, y}, {5, y}, "K1");
    Bars(beam, CRebarRecord::THROUGH_DIAMETER, 12, 2);
    Run run(Plan(), false);
    run.record.DrawBeamLine(beam);
    const std::vector<BlockLine> lines = BarLines(*run.record.m_outlineBlock);
    const double left = 0.4 - (0.4 - kBarsColumnCover), right = 0.4 + 4.6 + (0.4 - kBarsColumnCover);
    EXPECT_TRUE(HasLine(lines, left, kBarsTop, right, kBarsTop));
    EXPECT_TRUE(HasLine(lines, left, kBarsTop, left, kBarsBottom));
    EXPECT_TRUE(HasLine(lines, right, kBarsTop, right, kBarsBottom));
    const double k = 0.06 * std::sqrt(0.5);
    EXPECT_EQ(HasLine(lines, left, kBarsBottom, left + k, kBarsBottom + k), grade == 220);
    EXPECT_EQ(HasLine(lines, right, kBarsBottom, right - k, kBarsBottom + k), grade == 220);
    if (grade != 220) {
      EXPECT_EQ(lines.size(), 3u);  // the bar and its two legs
    }
  }
}

// Two spans of 4.6 over columns at 0, 5 and 10: each span's "Montaj" runs over the middle column into the other.
// With anchorage L/4: 0.4 + 4.6 / 4 = 1.55. Without: 0.4 + 0.30 (the neighbour's zone) + la. Beyond a span of 0.5
// (columns at 5 and 5.9) the run stops at its far end less the column cover, 0.4 + 0.5 - 0.025.
TEST_F(BeamBars, TopBarsRunIntoTheOtherSpanByTheSupportZoneAndAnchorageNeverPastItsFarEnd) {
  const double la = AnchorageLengthBeam(12);
  struct Case {
    double second;  // axis of the last column
    bool quarter;
    double reach;  // of the first span's bars beyond its end face
  } cases[] = {
      {10, true, 0.4 + 4.6 / 4},
      {10, false, 0.4 + 0.30 + la},
      {5.9, false, std::min(0.4 + la, 0.4 + 0.5 - kBarsColumnCover)},
  };
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    g_designSettings->m_detailDrawing.m_anchorageQuarter = c.quarter ? 1 : 0;
    y += 10;
    for (double x : {0.0, 5.0, c.second}) Column({x, y});
    CBeam* first = Beam({0, y}, {5, y}, "K1");
    CBeam* second = Beam({5, y}, {c.second, y}, "K2");
    for (CBeam* beam : {first, second}) Bars(beam, CRebarRecord::THROUGH_DIAMETER, 12, 2);
    Run run(Plan(), true);
    run.record.DrawBeamLine(first);
    const auto items = run.Items(IDS_BEAM_ASSEMBLY_ITEM);
    ASSERT_EQ(items.size(), 2u);
    const RebarQuantityItem& item = *items[0];
    EXPECT_EQ(item.member, first->GetHandle());
    EXPECT_NEAR(item.components[2], kBarsLeg, 1e-9);  // bent at the free end
    EXPECT_NEAR(item.components[3], (0.4 - kBarsColumnCover) + 4.6 + c.reach, 1e-9);
    EXPECT_NEAR(item.components[4], 0, 1e-9);  // straight on at the middle column
    EXPECT_NEAR(item.length, 4 * Hook(12) + item.components[2] + item.components[3], 1e-9);
    EXPECT_NEAR(item.components[0], 2 * Hook(12), 1e-12);  // hooks are kept doubled
  }
}

// A wall-like column 2.4 × 0.3 along the line, from x = 5.0 to 7.4, holds the bars straight: max(la, 50 d) into it,
// no leg. The clear span runs from 0.2 to 5.0.
TEST_F(BeamBars, AWallLikeSupportLongEnoughHoldsTheBarsStraight) {
  Column({0, 0});
  AddColumn(Plan(), {6.2, 0}, 2.4, 0.3);
  CBeam* beam = Beam({0, 0}, {6.2, 0}, "K1");
  Bars(beam, CRebarRecord::THROUGH_DIAMETER, 12, 2);
  Run run(Plan(), true);
  run.record.DrawBeamLine(beam);
  const auto items = run.Items(IDS_BEAM_ASSEMBLY_ITEM);
  ASSERT_EQ(items.size(), 1u);
  const double anchorage = std::max(AnchorageLengthBeam(12), 50 * 12 * 0.001);
  EXPECT_NEAR(items[0]->components[4], 0, 1e-12);
  EXPECT_NEAR(items[0]->components[3], (0.4 - kBarsColumnCover) + 4.8 + anchorage, 1e-9);
}

// Columns at 0 and 5.4: a clear span of 5.0, h 0.5, stirrups Ø8/15. Zones of 2h at both ends hold round(4h / s) =
// round(13.33) = 13; the middle round((5.0 - 2.0) / 0.15) = 20 over the chain between the columns' faces. One
// stirrup: 4 hooks of (max(10 d, 10 cm) + 5 cm) / 2 and the sides 0.24 and 0.44 twice.
TEST_F(BeamBars, AFiveMetreSpanGetsThirteenStirrupsInEachZoneAndTheRestInTheMiddle) {
  Column({0, 0});
  Column({5.4, 0});
  CBeam* beam = Beam({0, 0}, {5.4, 0}, "K1");
  Stirrups(beam, 8, 15);
  Run run(Plan(), true);
  run.record.DrawBeamLine(beam);
  const double total = 4 * 0.075 + 2 * 0.24 + 2 * 0.44;
  const std::pair<int32_t, int32_t> expected[] = {
      {IDS_BEAM_MIDDLE_STIRRUP_ITEM, static_cast<int32_t>(std::lround((ContinuousMemberLength(beam) - 2.0) / 0.15))},
      {IDS_BEAM_START_STIRRUP_ITEM, 13},
      {IDS_BEAM_END_STIRRUP_ITEM, 13}};
  EXPECT_EQ(expected[0].second, 20);
  for (const auto& [kind, count] : expected) {
    const auto items = run.Items(kind);
    ASSERT_EQ(items.size(), 1u) << kind;
    EXPECT_EQ(items[0]->count, count) << kind;
    EXPECT_EQ(items[0]->diameter, 8);
    EXPECT_NEAR(items[0]->length, total, 1e-9);
    EXPECT_NEAR(items[0]->components[2], 0.24, 1e-9);
    EXPECT_NEAR(items[0]->components[3], 0.44, 1e-9);
    EXPECT_DOUBLE_EQ(items[0]->components[6], -1);
  }
}

// A spacing of 0 (never designed, or typed so) places no stirrup and makes no stirrup item; the bars stay.
TEST_F(BeamBars, AStirrupSpacingOfZeroMakesNoStirrupsButKeepsTheBars) {
  Column({0, 0});
  Column({5.4, 0});
  CBeam* beam = Beam({0, 0}, {5.4, 0}, "K1");
  Stirrups(beam, 8, 0);
  Bars(beam, CRebarRecord::THROUGH_DIAMETER, 12, 2);
  {
    Run run(Plan(), true);
    run.record.DrawBeamLine(beam);
    for (int32_t kind : {IDS_BEAM_MIDDLE_STIRRUP_ITEM, IDS_BEAM_START_STIRRUP_ITEM, IDS_BEAM_END_STIRRUP_ITEM})
      EXPECT_TRUE(run.Items(kind).empty()) << kind;
    EXPECT_EQ(run.Items(IDS_BEAM_ASSEMBLY_ITEM).size(), 1u);
  }
  // No stirrup sample: no count label of the Ø8 stirrups over the elevation.
  Run run(Plan(), false);
  run.record.DrawBeamLine(beam);
  for (int32_t i = 0; i < run.record.m_outlineBlock->GetTextCount(); ++i)
    EXPECT_EQ(std::string(run.record.m_outlineBlock->GetText(i).text).find("\xC6" "8"), std::string::npos);
}

// A Ø25 group is drawn but no item is made for it.
TEST_F(BeamBars, ABarOver24MillimetresIsDrawnButMakesNoItem) {
  Column({0, 0});
  Column({5, 0});
  CBeam* beam = Beam({0, 0}, {5, 0}, "K1");
  Bars(beam, CRebarRecord::THROUGH_DIAMETER, 25, 2);
  {
    Run run(Plan(), true);
    run.record.DrawBeamLine(beam);
    EXPECT_TRUE(run.Items(IDS_BEAM_ASSEMBLY_ITEM).empty());
  }
  Run run(Plan(), false);
  run.record.DrawBeamLine(beam);
  EXPECT_EQ(run.Shapes().size(), 1u);
  EXPECT_TRUE(HasLine(BarLines(*run.record.m_outlineBlock), 0.025, kBarsTop, 5.375, kBarsTop));
}

// Five bent-up bars as two groups: 3 and 2, the second bending further in.
TEST_F(BeamBars, FiveDoubleBentUpBarsSplitThreeAndTwo) {
  Column({0, 0});
  Column({5, 0});
  CBeam* beam = Beam({0, 0}, {5, 0}, "K1");
  beam->SetOptionFlags(OPTION_CIFT_PILYE, true);
  Bars(beam, CRebarRecord::BENT_DIAMETER, 14, 5);
  Run run(Plan(), true);
  run.record.DrawBeamLine(beam);
  const auto items = run.Items(IDS_BEAM_BENT_ITEM);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->count, 3);
  EXPECT_EQ(items[1]->count, 2);
  // Both bars have the same length: what the second gains at its ends its middle loses.
  EXPECT_NEAR(items[0]->length, items[1]->length, 1e-9);
  EXPECT_GT(items[1]->components[3], items[0]->components[3]);
}

// Every kind of item of one span between columns at 0 and 5 (clear 4.6), its one bar's length by the table: hooks
// 5 d at both ends counted twice, legs of 0.44 at the free ends, la and the support zones of the bar rules.
TEST_F(BeamBars, EveryKindOfItemHasTheLengthOfItsTable) {
  g_designSettings->m_detailDrawing.m_anchorageQuarter = 0;
  Column({0, 0});
  Column({5, 0});
  CBeam* beam = Beam({0, 0}, {5, 0}, "K1");
  beam->m_height = 0.6;
  const double leg = 0.6 - 2 * kBarsCover, face = 0.4 - kBarsColumnCover;
  Bars(beam, CRebarRecord::THROUGH_DIAMETER, 12, 2);
  Bars(beam, CRebarRecord::STRAIGHT_DIAMETER, 14, 3);
  Bars(beam, CRebarRecord::BENT_DIAMETER, 16, 2);
  Bars(beam, CRebarRecord::LEFT_TOP_DIAMETER, 12, 1);
  Bars(beam, CRebarRecord::RIGHT_TOP_DIAMETER, 12, 1);
  Bars(beam, CRebarRecord::LEFT_BOTTOM_DIAMETER, 10, 1);
  Bars(beam, CRebarRecord::RIGHT_BOTTOM_DIAMETER, 10, 1);
  Stirrups(beam, 8, 10);
  Run run(Plan(), true);
  run.record.DrawBeamLine(beam);
  const double z0 = CalcBeamEndZoneLength(beam, 0), z1 = CalcBeamEndZoneLength(beam, 1);
  struct Expected {
    int32_t kind, count, diameter;
    double length;
  };
  double a0 = 0, a1 = 0, middle = 0;
  CalcBeamBentBarZones(beam, a0, a1, middle);
  const double diagonal = leg / std::sin(M_PI / 4);
  const double stirrup = 4 * 0.075 + 2 * (0.3 - 0.06) + 2 * leg;
  const Expected expected[] = {
      {IDS_BEAM_ASSEMBLY_ITEM, 2, 12, 4 * Hook(12) + 2 * leg + face + 4.6 + face},
      {IDS_BEAM_STRAIGHT_ITEM, 3, 14, 4 * Hook(14) + 2 * leg + face + 4.6 + face},
      {IDS_BEAM_WEB_ITEM, 2, 12, 4 * Hook(12) + face + 4.6 + face},
      {IDS_BEAM_BENT_ITEM, 2, 16,
       4 * Hook(16) + 2 * leg + (a0 + face) + middle + (a1 + face) + 2 * diagonal},
      {IDS_BEAM_MIDDLE_STIRRUP_ITEM, static_cast<int32_t>(std::lround((ContinuousMemberLength(beam) - 2.4) / 0.1)), 8,
       stirrup},
      {IDS_BEAM_START_STIRRUP_ITEM, 24, 8, stirrup},
      {IDS_BEAM_END_STIRRUP_ITEM, 24, 8, stirrup},
  };
  for (const Expected& e : expected) {
    const auto items = run.Items(e.kind);
    ASSERT_EQ(items.size(), 1u) << e.kind;
    EXPECT_EQ(items[0]->count, e.count) << e.kind;
    EXPECT_EQ(items[0]->diameter, e.diameter) << e.kind;
    EXPECT_NEAR(items[0]->length, e.length, 1e-9) << e.kind;
  }
  // The extras: over the supports z + la into the span, at the bottom la; each bent at its free end.
  const auto extras = run.Items(IDS_BEAM_EXTRA_ITEM);
  ASSERT_EQ(extras.size(), 4u);
  const double la12 = AnchorageLengthBeam(12), la10 = AnchorageLengthBeam(10);
  const double lengths[] = {4 * Hook(12) + leg + face + z0 + la12, 4 * Hook(12) + leg + z1 + la12 + face,
                            4 * Hook(10) + leg + face + la10, 4 * Hook(10) + leg + la10 + face};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(extras[i]->length, lengths[i], 1e-9) << i;
}

// Support details: only the top and bottom groups' five shapes, without their segment lengths.
TEST_F(BeamBars, SupportDetailsShowOnlyTheFiveTopAndBottomShapesWithoutSegmentTexts) {
  Column({0, 0});
  Column({5, 0});
  CBeam* beam = Beam({0, 0}, {5, 0}, "K1");
  Bars(beam, CRebarRecord::THROUGH_DIAMETER, 12, 2);
  Bars(beam, CRebarRecord::STRAIGHT_DIAMETER, 14, 3);
  Bars(beam, CRebarRecord::BENT_DIAMETER, 16, 2);
  Bars(beam, CRebarRecord::LEFT_TOP_DIAMETER, 12, 1);
  Bars(beam, CRebarRecord::RIGHT_TOP_DIAMETER, 12, 1);
  Bars(beam, CRebarRecord::LEFT_BOTTOM_DIAMETER, 10, 1);
  Bars(beam, CRebarRecord::RIGHT_BOTTOM_DIAMETER, 10, 1);
  Stirrups(beam, 8, 10);
  Run run(Plan(), false);
  run.record.m_mode = ELEVATION_MODE_SUPPORT_DETAILS;
  run.record.DrawBeamLine(beam);
  const auto shapes = run.Shapes();
  ASSERT_EQ(shapes.size(), 5u);
  for (const CRebarShape* shape : shapes) EXPECT_EQ(shape->GetTextCount(), 2);  // the total and the label
  EXPECT_EQ(BarLines(*run.record.m_outlineBlock).size(), 0u);
}

// A measuring run over two spans and a cantilever of 1.5 beyond the last column: K1 from 0 to 5 and 5 to 10 between
// columns, K2 from 10 to 11.7 free at its end. Every span's "Montaj" 2Ø12; with anchorage L/4. The run shows no
// window and leaves nothing behind.
TEST_F(BeamBars, TheMeasuringRunListsTheBarsOfALineWithACantilever) {
  for (double x : {0.0, 5.0, 10.0}) Column({x, 0});
  CBeam* first = Beam({0, 0}, {5, 0}, "K1");
  CBeam* second = Beam({5, 0}, {10, 0}, "K1");
  CBeam* cantilever = Beam({10, 0}, {11.7, 0}, "K2");
  cantilever->SetOptionFlags(OPTION_RCONSOLE, true);
  for (CBeam* beam : {first, second}) Bars(beam, CRebarRecord::THROUGH_DIAMETER, 12, 2);
  Bars(cantilever, CRebarRecord::LEFT_TOP_DIAMETER, 14, 3);
  Plan()->RegenerateAll();
  ASSERT_TRUE(IsRightCantilever(cantilever));
  const int32_t freeWindows = project_->GetFreeWindowCount(), children = frame_->childWindows.GetCount();
  const int32_t objects = Plan()->GetObjectTable()->GetCount();
  CLinkedList* items = CollectBeamDetailRebars(KIND_BEAM);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(project_->GetFreeWindowCount(), freeWindows);
  EXPECT_EQ(frame_->childWindows.GetCount(), children);
  EXPECT_EQ(Plan()->GetObjectTable()->GetCount(), objects);
  std::vector<RebarQuantityItem> found;
  while (auto* item = static_cast<RebarQuantityItem*>(items->RemoveHead())) {
    found.push_back(*item);
    std::free(item);
  }
  items->Destroy();
  ASSERT_EQ(found.size(), 3u);
  // Spans of 4.6 and the cantilever's 1.7 - 0.2 = 1.5. The second span's bars run over the cantilever to its tip
  // less the beam's cover: 0.4 + 1.5 - 0.03, bent there. The cantilever shows its top group over the support, run
  // into the second span by 0.4 + 4.6 / 4 and bent at its tip less the column cover.
  const double face = 0.4 - kBarsColumnCover;
  const double expected[] = {
      4 * Hook(12) + kBarsLeg + face + 4.6 + (0.4 + 4.6 / 4),
      4 * Hook(12) + (0.4 + 4.6 / 4) + 4.6 + (0.4 + 1.5 + 0 - kBarsCover) + kBarsLeg,
      4 * Hook(14) + (0.4 + 4.6 / 4) + 1.5 + (0 - kBarsColumnCover) + kBarsLeg,
  };
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(found[i].length, expected[i], 1e-9) << i;
}

// The take-off names the items by their bar kinds' texts.
TEST_F(BeamBars, TheBarKindsHaveTheirNamesInTheStringTable) {
  const std::pair<UINT, const char*> kinds[] = {
      {IDS_BEAM_MIDDLE_STIRRUP_ITEM, "Etriye (Orta)"}, {IDS_BEAM_END_STIRRUP_ITEM, "Sağ Sarılma"},
      {IDS_BEAM_START_STIRRUP_ITEM, "Sol Sarılma"},    {IDS_BEAM_BENT_ITEM, "Pilye"},
      {IDS_BEAM_STRAIGHT_ITEM, "Düz"},                 {IDS_BEAM_ASSEMBLY_ITEM, "Montaj"},
      {IDS_BEAM_WEB_ITEM, "Gövde"},                    {IDS_BEAM_EXTRA_ITEM, "İlave"},
  };
  for (const auto& [id, text] : kinds) {
    char loaded[SHORT_STRING_SIZE] = {};
    LoadStringTo(id, loaded);
    EXPECT_STREQ(loaded, text) << id;
  }
}

}  // namespace
