// The slab analysis grids of ribbed and waffle slabs: end forces of simply supported, continuous and cantilevering
// ribs against beam theory with shear deformation, the refusal of a rib that nothing holds, and the records each
// grid writes.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/slabs/SlabGrids.h"
#include "design/Bars.h"
#include "design/Runs.h"
#include "foundation/LinkedList.h"
#include "model/GeneralOptions.h"
#include "shell/OrvApp.h"
#include "structure/FlangeSection.h"
#include "tests/analysis/AbortFlagApp.h"
#include "tests/analysis/SlabFixture.h"

namespace {

using orv::testing::AbortFlagApp;

// Each test places beams, calls Regenerate, adds slabs and runs a grid on the window, which
// collects the slabs itself. Results are read back from the slabs' records through GetRibSpans, so
// the tests cover the storing of the forces as well as their calculation.
class SlabGrids : public orv::testing::SlabTest {
 protected:
  // Ribs along y every 0.5 m from x = x0 + 0.45 (D1 0.40, W 0.10, D2 0.40, H 0.25) under a 7 cm slab; the rib
  // line numbered 1 is typical.
  CSlab* Ribbed(double x0, double y0, double x1, double y1, std::initializer_list<CDrawObject*> parents,
                int32_t construction = SLAB_RIBBED, int32_t type = SLAB_TYPE_FLOOR) {
    CSlab* slab = AddRectangle(x0, y0, x1, y1, parents, 0.5, type);
    slab->m_construction = construction;
    slab->m_thickness = 0.07;
    // Indices 2 and 3 are the web's width and depth. The first rib's axis lies at 0.40 + 0.10 / 2
    // = 0.45 from the reference line, and the next ones follow every 0.40 + 0.10 = 0.50.
    const double rib[4] = {0.40, 0.40, 0.10, 0.25};
    std::copy(rib, rib + 4, slab->m_rib);
    // Index 4 is the web width of the first direction's ribs and index 5 that of the second's.
    const double waffle[7] = {0.40, 0.40, 0.40, 0.40, 0.10, 0.10, 0.25};
    std::copy(waffle, waffle + 7, slab->m_waffle);
    // The lines x = x0 and y = y0 pass through the slab's own corner. Two slabs with the same x0
    // therefore have their ribs in line, which the tests of continuous and cantilevering ribs
    // depend on.
    slab->m_referenceLine[0] = Line2D{1, 0, -x0};
    slab->m_referenceLine[1] = Line2D{0, 1, -y0};
    slab->m_typicalRib[0] = 1;
    slab->m_typicalRib[1] = -1;
    slab->m_typicalWaffleX = 1;
    slab->m_typicalWaffleY = 1;
    slab->ComputeArea();
    return slab;
  }
  // The rib design's steps called directly, each over all the spans before the next, as the analysis orders them.
  static void DesignDirectly(std::vector<CRibSpan>& spans) {
    // The list holds pointers into the vector, so the vector must not grow or shrink while the
    // steps run.
    CLinkedList list;
    for (CRibSpan& span : spans) list.Append(&span);
    for (CRibSpan& span : spans) DesignRibSection(span);
    for (CRibSpan& span : spans) {
      span.m_bars.Clear();
      span.SelectSpanBottomBars(list);
      span.SelectSpanTopBars();
    }
    // The support steps get the list to see the neighbouring spans, whose span bars must all be
    // chosen by now. Merging this loop with the one before would design a support while the next
    // span still had no bars.
    for (CRibSpan& span : spans) {
      span.SelectSupportTopBars(list);
      span.SelectSupportBottomBars(list);
      span.DesignShear();
    }
    for (CRibSpan& span : spans) span.CopyEndBarsFromNeighbour(list);
    for (CRibSpan& span : spans) span.CheckMinimumSteel();
    list.RemoveAll();
  }
  // The dead line load of a ribbed slab's rib: the slab over the rib spacing and the web.
  static double RibDeadLoad(const CSlab* slab) {
    // The slab's load counts over the clear width of 0.40 between webs: (1000 × 0.40 + 1000 × 2.5
    // × 0.10 × 0.25) × 0.001 = 0.4 + 0.0625 = 0.4625 per metre of rib.
    return (slab->m_deadLoad * slab->m_rib[1] + 1000 * 2.5 * slab->m_rib[2] * slab->m_rib[3]) * 0.001;
  }
};

}  // namespace

TEST_F(SlabGrids, ASimplySupportedRibHasHalfItsLoadAsEndShearsAndNoEndMoments) {
  CBeam* bottom = AddBeam({0, 0}, {4, 0});
  CBeam* top = AddBeam({0, 5}, {4, 5});
  Regenerate();
  CSlab* slab = Ribbed(0, 0, 4, 5, {bottom, top});
  CRibbedSlabGrid grid(window_.get());
  ASSERT_EQ(GridRunResult::Done, grid.Run());
  const std::vector<CRibSpan> spans = GetRibSpans(*slab);
  ASSERT_EQ(1u, spans.size());
  const CRibSpan& span = spans[0];
  const double q = RibDeadLoad(slab), L = 5;
  // The shears have the same sign at both ends: a support pushing up gives a negative value, here
  // -0.4625 × 5 / 2 = -1.15625.
  EXPECT_NEAR(-q * L / 2, span.m_startShear[RIB_DEAD], 1e-9);
  EXPECT_NEAR(-q * L / 2, span.m_endShear[RIB_DEAD], 1e-9);
  EXPECT_NEAR(0, span.m_startMoment[RIB_DEAD], 1e-9);
  EXPECT_NEAR(0, span.m_endMoment[RIB_DEAD], 1e-9);
  const double qQ = slab->m_liveLoad * slab->m_rib[1] * 0.001;
  EXPECT_NEAR(-qQ * L / 2, span.m_startShear[RIB_LIVE], 1e-9);
  EXPECT_NEAR(L, span.m_length, 1e-12);
  EXPECT_NEAR(0.45, span.m_rib.p1.x, 1e-9);
  EXPECT_NEAR(0, span.m_rib.p1.y, 1e-9);
  EXPECT_NEAR(5, span.m_end.y, 1e-9);
  // The recorded line load is the slab's part alone, 0.4; the web's 0.0625 enters the end forces
  // but not this field.
  EXPECT_NEAR(slab->m_deadLoad * 0.4 * 0.001, span.m_lineLoad[RIB_DEAD], 1e-12);
  EXPECT_EQ(0.10, span.m_width);
  EXPECT_EQ(0.25, span.m_height);
}

TEST_F(SlabGrids, TwoEqualSpansOverAMiddleBeamHaveTheThreeMomentSupportMomentWithShear) {
  CBeam* b0 = AddBeam({0, 0}, {4, 0});
  CBeam* b1 = AddBeam({0, 5}, {4, 5});
  CBeam* b2 = AddBeam({0, 10}, {4, 10});
  Regenerate();
  CSlab* first = Ribbed(0, 0, 4, 5, {b0, b1});
  CSlab* second = Ribbed(0, 5, 4, 10, {b1, b2});
  // One grid takes in both slabs, and their ribs at x = 0.45 meet over b1 as one continuous rib.
  CRibbedSlabGrid grid(window_.get());
  ASSERT_EQ(GridRunResult::Done, grid.Run());
  const double q = RibDeadLoad(first), L = 5;
  double I = 0, A = 0, hf = 0, width = 0;
  CalcSlabTeeSection(first, I, 0.10, L, 0.25, A, hf, width);
  // Each span is held at the middle beam by symmetry: the propped span's moment with the shear term.
  const double phi = 33.12 * I / (A * L * L);
  // phi weighs bending stiffness against shear stiffness. At phi = 0 this is the plain q L² / 8 =
  // 0.4625 × 25 / 8 = 1.445; a rib that also deforms in shear gets a smaller support moment.
  const double support = q * L * L / 8 * 4 / (4 + phi);
  const std::vector<CRibSpan> a = GetRibSpans(*first), b = GetRibSpans(*second);
  ASSERT_EQ(1u, a.size());
  ASSERT_EQ(1u, b.size());
  EXPECT_NEAR(support, a[0].m_endMoment[RIB_DEAD], 1e-9);
  // The same support moment is positive at the end of one span and negative at the start of the
  // next.
  EXPECT_NEAR(-support, b[0].m_startMoment[RIB_DEAD], 1e-9);
  EXPECT_NEAR(0, a[0].m_startMoment[RIB_DEAD], 1e-9);
  // The support moment shifts load to the middle beam, so the outer end carries support / L less
  // than half the span's load.
  EXPECT_NEAR(-(q * L / 2 - support / L), a[0].m_startShear[RIB_DEAD], 1e-9);
}

TEST_F(SlabGrids, ARibRunningOnAcrossABeamCantileversToAFreeEdge) {
  CBeam* b0 = AddBeam({0, 0}, {4, 0});
  CBeam* b1 = AddBeam({0, 5}, {4, 5});
  Regenerate();
  // The span behind the beam is what holds the overhang; without it the rib could turn about b1
  // and the run would be refused.
  Ribbed(0, 0, 4, 5, {b0, b1});
  CSlab* overhang = Ribbed(0, 5, 4, 7, {b1});
  CRibbedSlabGrid grid(window_.get());
  ASSERT_EQ(GridRunResult::Done, grid.Run());
  const std::vector<CRibSpan> spans = GetRibSpans(*overhang);
  ASSERT_EQ(1u, spans.size());
  const double q = RibDeadLoad(overhang), c = 2;
  // A cantilever's forces follow from equilibrium alone, so no shear term appears. With c = 2 the
  // moment and the shear both come to 0.925.
  EXPECT_NEAR(-q * c * c / 2, spans[0].m_startMoment[RIB_DEAD], 1e-9);
  EXPECT_NEAR(-q * c, spans[0].m_startShear[RIB_DEAD], 1e-9);
  EXPECT_NEAR(0, spans[0].m_endShear[RIB_DEAD], 1e-9);
  EXPECT_NEAR(0, spans[0].m_endMoment[RIB_DEAD], 1e-9);
}

TEST_F(SlabGrids, ALoneRibFromABeamToAFreeEdgeIsRefusedButAWaffleRibThereIsHeldAtBothEnds) {
  {
    // The grid reports its refusal through the application's abort flag, so this object has to
    // exist during the run; the block ends its life before the waffle case.
    AbortFlagApp app;
    CBeam* beam = AddBeam({0, 5}, {4, 5});
    Regenerate();
    CSlab* overhang = Ribbed(0, 5, 4, 7, {beam});
    overhang->SetEntityId("D9");
    overhang->m_joistRecords.resize(1);
    // A marker byte in an existing record shows whether a refused run writes over it, which the
    // record count alone would not.
    overhang->m_joistRecords[0][5] = 0x77;
    // The expected message has to be registered before the run that raises it.
    orv::testing::ExpectMessageBox(IDOK, "D9 döşemesinin mesnetlenmemiş");
    CRibbedSlabGrid grid(window_.get());
    EXPECT_EQ(GridRunResult::Mechanism, grid.Run());
    EXPECT_EQ(1, app->analysisAbort);
    ASSERT_EQ(1u, overhang->m_joistRecords.size());  // nothing stored
    EXPECT_EQ(0x77, overhang->m_joistRecords[0][5]);
  }
  // A new window keeps the refused slab out of the second run.
  window_ = std::make_unique<orv::testing::StructureTestWindow>();
  CBeam* beam = AddBeam({0, 5}, {4, 5});
  Regenerate();
  CSlab* waffle = Ribbed(0, 5, 4, 7, {beam}, SLAB_WAFFLE);
  CWaffleSlabGrid grid(window_.get());
  ASSERT_EQ(GridRunResult::Done, grid.Run());
  const std::vector<CRibSpan> spans = GetRibSpans(*waffle);
  ASSERT_EQ(2u, spans.size());  // the typical rib of each direction
  // At the free edge the rib ends on a crossing rib that takes part of its load, so both end
  // shears are clearly below zero.
  for (const CRibSpan& span : spans) {
    EXPECT_LT(span.m_startShear[RIB_DEAD], -1e-6);
    EXPECT_LT(span.m_endShear[RIB_DEAD], -1e-6);
  }
}

TEST_F(SlabGrids, AWaffleRecordKeepsTheLargestMomentsOverItsRibsPieces) {
  std::vector<CBeam*> beams = AddFrame(0, 0, 4, 4);
  Regenerate();
  CSlab* slab = Ribbed(0, 0, 4, 4, {beams[0], beams[1], beams[2], beams[3]}, SLAB_WAFFLE);
  CWaffleSlabGrid grid(window_.get());
  ASSERT_EQ(GridRunResult::Done, grid.Run());
  const std::vector<CRibSpan> spans = GetRibSpans(*slab);
  ASSERT_EQ(2u, spans.size());
  for (int32_t direction = 0; direction < 2; ++direction) {
    const CRibSpan& span = spans[static_cast<size_t>(direction)];
    EXPECT_EQ(direction, span.m_direction);
    // The start value lies below any real moment, so that a largest value that is negative would
    // still be found.
    double largest[2] = {-1e300, -1e300};
    int32_t pieces = 0;
    for (const auto& element : grid.Grid().Elements()) {
      // Only pieces of the direction's typical rib count, since the record describes that rib.
      // Each piece offers the moments at its two ends, the far one with its sign turned.
      if (element->direction != direction || !element->typical) continue;
      ++pieces;
      for (int32_t c = 0; c < 2; ++c)
        largest[c] = std::max({largest[c], element->endForces[c][3], -element->endForces[c][9]});
    }
    EXPECT_EQ(9, pieces);  // cut by the eight ribs of the other direction
    // The record takes over one of the compared values unchanged, hence the exact comparison.
    EXPECT_EQ(largest[0], span.m_spanMoment[RIB_DEAD]);
    EXPECT_EQ(largest[1], span.m_spanMoment[RIB_LIVE]);
    EXPECT_GT(span.m_spanMoment[RIB_DEAD], 0);
    // The length is that of the whole rib, not of one of its nine pieces.
    EXPECT_NEAR(4, span.m_length, 1e-9);
  }
}

TEST_F(SlabGrids, TypicalNumbersThatMatchNoRibLineLeaveTheOldRecords) {
  CBeam* bottom = AddBeam({0, 0}, {4, 0});
  CBeam* top = AddBeam({0, 5}, {4, 5});
  Regenerate();
  CSlab* slab = Ribbed(0, 0, 4, 5, {bottom, top});
  // A 4 m wide slab has only eight ribs along y, so neither number meets one.
  slab->m_typicalRib[0] = 40;
  slab->m_typicalRib[1] = -40;
  slab->m_joistRecords.resize(3);
  CRibbedSlabGrid grid(window_.get());
  EXPECT_EQ(GridRunResult::Nothing, grid.Run());
  // A run that stored its results would have replaced the three records by its own.
  EXPECT_EQ(3u, slab->m_joistRecords.size());
}

TEST_F(SlabGrids, TheRibAnalysisLeavesTheBarsTheDesignStepsGiveItsSpans) {
  CBeam* b0 = AddBeam({0, 0}, {4, 0});
  CBeam* b1 = AddBeam({0, 5}, {4, 5});
  CBeam* b2 = AddBeam({0, 10}, {4, 10});
  Regenerate();
  CSlab* first = Ribbed(0, 0, 4, 5, {b0, b1});
  CSlab* second = Ribbed(0, 5, 4, 10, {b1, b2});
  CRibbedSlabGrid grid(window_.get());
  ASSERT_EQ(GridRunResult::Done, grid.Run());
  // Both lists take the first slab's span and then the second's, the order along the rib line;
  // index 0 ends and index 1 starts at the middle beam.
  std::vector<CRibSpan> stored = GetRibSpans(*first), again = GetRibSpans(*first);
  for (const CRibSpan& span : GetRibSpans(*second)) {
    stored.push_back(span);
    again.push_back(span);
  }
  ASSERT_EQ(2u, stored.size());
  // Bars and envelopes are wiped in every span before any step runs, so agreement cannot come from
  // values copied out of the records.
  for (CRibSpan& span : again) {
    span.m_bars.Clear();
    span.m_envelope.Reset();
  }
  DesignDirectly(again);
  for (size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ(again[i].m_bars, stored[i].m_bars) << i;
    EXPECT_EQ(again[i].m_envelope, stored[i].m_envelope) << i;
    EXPECT_GT(stored[i].m_bars.m_values[CRebarRecord::STRAIGHT_COUNT], 0) << i;
    EXPECT_GT(stored[i].m_bars.m_values[CRebarRecord::STIRRUP_SPACING], 0) << i;
  }
  // The middle beam's support bars are one set for both spans.
  for (int32_t k = 0; k < 3; ++k)
    EXPECT_EQ(stored[0].m_bars.m_values[static_cast<size_t>(CRebarRecord::RIGHT_TOP_DIAMETER + k)],
              stored[1].m_bars.m_values[static_cast<size_t>(CRebarRecord::LEFT_TOP_DIAMETER + k)]);
  // What crosses the middle beam on top covers the steel asked there: both spans' bent and top span bars and the
  // extra.
  const auto area = [](const CRibSpan& span, int32_t diameter) {
    // The number of bars is stored right after their diameter. Dividing by 20 turns a diameter in
    // mm into a radius in cm: two 8 mm bars give 3.1416 × 0.4² × 2 = 1.005 cm².
    const auto at = static_cast<size_t>(diameter);
    return 3.1415926536 * std::pow(span.m_bars.m_values[at] / 20.0, 2) * span.m_bars.m_values[at + 1];
  };
  // The support set is taken from one span only; both records hold the same bars, and adding the
  // other's would count them twice.
  double over = area(stored[1], CRebarRecord::LEFT_TOP_DIAMETER);
  for (const CRibSpan& span : stored)
    over += area(span, CRebarRecord::BENT_DIAMETER) + area(span, CRebarRecord::THROUGH_DIAMETER);
  // The steel asked for must be above zero, or the comparison after it would hold for any bars.
  EXPECT_GT(stored[1].m_envelope.m_slots[0].m_companion, 0);
  EXPECT_GE(over, stored[1].m_envelope.m_slots[0].m_companion);
}

TEST_F(SlabGrids, EachDirectionOfAWaffleSlabIsDesignedWithItsOwnRibWidth) {
  std::vector<CBeam*> beams = AddFrame(0, 0, 4, 4);
  Regenerate();
  CSlab* slab = Ribbed(0, 0, 4, 4, {beams[0], beams[1], beams[2], beams[3]}, SLAB_WAFFLE);
  // Differing widths reveal a design that uses one direction's width for both.
  slab->m_waffle[5] = 0.16;  // the second direction's ribs
  CWaffleSlabGrid grid(window_.get());
  ASSERT_EQ(GridRunResult::Done, grid.Run());
  std::vector<CRibSpan> stored = GetRibSpans(*slab), again = GetRibSpans(*slab);
  ASSERT_EQ(2u, stored.size());
  DesignDirectly(again);
  // C20: fctd 16 / 1.5 kg/cm2; the rib 25 deep less the joist cover of 1.5 cm.
  const double fctd = 16 / 1.5, d = 25 - 1.5;
  const double widths[2] = {0.10, 0.16};
  for (size_t i = 0; i < 2; ++i) {
    // The width is looked up by the span's own direction, so the check does not depend on the
    // order of the records.
    const size_t direction = stored[i].m_direction;
    EXPECT_DOUBLE_EQ(widths[direction], stored[i].m_width);
    EXPECT_EQ(again[i].m_bars, stored[i].m_bars) << i;
    EXPECT_EQ(again[i].m_envelope, stored[i].m_envelope) << i;
    CRibShearReport report;
    // Shear design is repeated on the stored span because the cracking shear is read from the
    // report; the bars were compared before this call.
    stored[i].DesignShear(&report);
    EXPECT_NEAR(0.65 * fctd * widths[direction] * 100 * d, report.m_crackingShear, 1e-9) << i;
    EXPECT_GT(stored[i].m_bars.m_values[CRebarRecord::STRAIGHT_COUNT], 0) << i;
  }
}
