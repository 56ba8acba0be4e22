// The design services the analyses call: every one of them is defined in the program, whether its engineering is
// built yet or not, so that an analysis calling it links.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "analysis/slabs/RibSpan.h"
#include "analysis/slabs/SlabGrids.h"
#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "design/Rules.h"
#include "design/Runs.h"
#include "design/Section.h"
#include "design/Sheets.h"
#include "structure/StripFoundation.h"
#include "foundation/ObjectSetWalk.h"
#include "model/MemberRecords.h"
#include "model/Story.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"
#include "tests/analysis/DesignedBuildingFixture.h"

namespace {

// The number of pairs in the list that are the same (member pointers compare only for equality).
template <class Pointer>
size_t DesignSeamSharedPairs(const std::vector<Pointer>& pointers) {
  size_t shared = 0;
  for (size_t i = 0; i < pointers.size(); ++i)
    for (size_t j = i + 1; j < pointers.size(); ++j) shared += pointers[i] == pointers[j] ? 1 : 0;
  return shared;
}

}  // namespace

TEST(DesignSeam, EveryServiceTheAnalysesCallLinks) {
  // Taking each address makes the linker find a definition; a missing one fails the build of this test.
  const std::vector<const void*> services = {
      reinterpret_cast<const void*>(&CheckColumnsOnBeams),
      reinterpret_cast<const void*>(&CheckStoreyDriftAndTorsion),
      reinterpret_cast<const void*>(&CheckWeakColumns),
      reinterpret_cast<const void*>(&CalcStoreyAlphaRatios),
      reinterpret_cast<const void*>(&RedesignStrongMembers),
      reinterpret_cast<const void*>(&CalcColumnCapacityShears),
      reinterpret_cast<const void*>(&CheckJointShears),
      reinterpret_cast<const void*>(&CalcPanelShears),
      reinterpret_cast<const void*>(&CheckWeakStoreyB1),
      reinterpret_cast<const void*>(&GetBehaviourFactorR),
      reinterpret_cast<const void*>(&GetDynamicBaseShearBeta),
      reinterpret_cast<const void*>(&SumStoreyQuakeForces),
      reinterpret_cast<const void*>(&IsAllRigidBasement),
      reinterpret_cast<const void*>(&DesignAllColumnStirrups),
      reinterpret_cast<const void*>(&DesignAllWallShear),
      reinterpret_cast<const void*>(&SelectColumnBars),
      reinterpret_cast<const void*>(&SelectWallColumnBars),
      reinterpret_cast<const void*>(&SelectPanelColumnBars),
      reinterpret_cast<const void*>(&SelectPanelBars),
      reinterpret_cast<const void*>(&DesignBeamEnvelope),
      reinterpret_cast<const void*>(&DesignColumn),
      reinterpret_cast<const void*>(&DesignColumnWithWallMoments),
      reinterpret_cast<const void*>(&DesignRibSection),
      reinterpret_cast<const void*>(&DesignStripFoundationSection),
      reinterpret_cast<const void*>(&DesignTieBeam),
      reinterpret_cast<const void*>(&DesignSingleFooting),
      reinterpret_cast<const void*>(&UnifyBeamChainEnvelope),
      reinterpret_cast<const void*>(&SelectBeamSpanBottomBars),
      reinterpret_cast<const void*>(&SelectBeamSpanTopBars),
      reinterpret_cast<const void*>(&SelectBeamSupportTopBars),
      reinterpret_cast<const void*>(&SelectBeamSupportBottomBars),
      reinterpret_cast<const void*>(&CheckBeamSpanTopMinimum),
      reinterpret_cast<const void*>(&CalcBeamCapacityShear),
      reinterpret_cast<const void*>(&SelectTieBeamBars),
      reinterpret_cast<const void*>(&CalcBeamMomentCapacity),
      reinterpret_cast<const void*>(&CalcBeamSpanMoments),
      reinterpret_cast<const void*>(&CalcStripSpanMoments),
      reinterpret_cast<const void*>(&SelectSlabStripSpanBars),
      reinterpret_cast<const void*>(&SelectSlabStripStartBars),
      reinterpret_cast<const void*>(&SelectSlabStripEndBars),
      reinterpret_cast<const void*>(&SelectSingleFootingBars),
  };
  // The rib-span steps are members of the rib span; those that look across a support take the analysis's spans.
  const std::vector<void (CRibSpan::*)()> ribSteps = {&CRibSpan::SelectSpanTopBars, &CRibSpan::CheckMinimumSteel};
  const std::vector<void (CRibSpan::*)(const CLinkedList&)> ribNeighbourSteps = {
      &CRibSpan::SelectSpanBottomBars, &CRibSpan::SelectSupportTopBars, &CRibSpan::SelectSupportBottomBars,
      &CRibSpan::CopyEndBarsFromNeighbour};
  void (CRibSpan::*ribShear)(CRibShearReport*) = &CRibSpan::DesignShear;
  // Each service is a definition of its own: no name stands in for another (an alias or one stub under two names
  // links as well, and does the other's work).
  EXPECT_EQ(0u, DesignSeamSharedPairs(services));
  EXPECT_EQ(0u, DesignSeamSharedPairs(ribSteps));
  EXPECT_EQ(0u, DesignSeamSharedPairs(ribNeighbourSteps));
  // The strip foundation's own design steps.
  void (CStripFoundation::*steps[])() = {
      &CStripFoundation::UnifyChainEnvelope,     &CStripFoundation::DesignSpan,
      &CStripFoundation::SelectSpanBars,         &CStripFoundation::SelectSpanBarsOtherFace,
      &CStripFoundation::SelectStartSupportBars, &CStripFoundation::SelectEndSupportBars,
  };
  EXPECT_EQ(0u, DesignSeamSharedPairs(std::vector(std::begin(steps), std::end(steps))));
  void (CStripFoundation::*shear)(CStripShearReport*) = &CStripFoundation::DesignShear;
  static_cast<void>(shear);
  static_cast<void>(ribShear);
  // The panel settings sheet the placement commands open is a sheet of the program's own.
  static_assert(std::is_base_of_v<CBaseSheet, CPanelSettingsSheet>);
  static_assert(std::is_constructible_v<CPanelSettingsSheet, CDrawingWnd*, char*>);
}

// The designed building, analysed and designed through "Analiz+Betonarme" and the slab analyses: each service the
// analyses call, called again on a member whose part of the design was taken away, gives that part back as the run
// left it, and no service gives another's part. A stub, or one service standing in for another, fails here.
class DesignSeamOnTheBuilding : public orv::testing::DesignedBuildingTest {
 protected:
  template <class T>
  T* Named(int32_t storey, const char* name, int32_t kind) {
    T* found = nullptr;
    ForEach<CDrawObject>(LoadsTest::Storey(storey)->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
      if (!found && object->GetKind() == kind && std::string(object->m_entityId) == name)
        found = dynamic_cast<T*>(object);
    });
    return found;
  }
  CColumn* ColumnAt(int32_t storey, Point2D at) {
    CColumn* found = nullptr;
    ForEach<CDrawObject>(LoadsTest::Storey(storey)->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
      auto* column = dynamic_cast<CColumn*>(object);
      if (!found && column && column->m_origin.x == at.x && column->m_origin.y == at.y) found = column;
    });
    return found;
  }
  // The part of the record the service gives: taken away, the record differs from the designed one; the service
  // run, it is the designed one again.
  template <class Record, class Take, class Run>
  static void ExpectGivesBack(const char* service, Record& record, Take take, Run run) {
    const Record designed = record;
    take(record);
    EXPECT_FALSE(record == designed) << service << ": the design left nothing of its own to take away";
    run();
    EXPECT_TRUE(record == designed) << service << ": not given back as the run left it";
  }
};

TEST_F(DesignSeamOnTheBuilding, EachServiceGivesBackItsOwnPartOfTheDesign) {
  // Analysed by mode superposition, so that both earthquake methods leave their storey forces.
  Building();
  ASSERT_TRUE(AnalyseAndDesign(1));
  CColumn* column = ColumnAt(0, {5, 0});
  CBeam* beam = Named<CBeam>(0, "K1", KIND_BEAM);
  CBeam* panel = Named<CBeam>(0, "P1", KIND_BEAM);
  CBeam* tie = Named<CBeam>(1, "BK1", KIND_TIE_BEAM);
  CSingleFooting* footing = Named<CSingleFooting>(1, "T1", KIND_SINGLE_FOOTING);
  CStripFoundation* strip = Named<CStripFoundation>(1, "TK1", KIND_STRIP_FOUNDATION);
  CSlab* slab = Named<CSlab>(0, "D1", KIND_SLAB);
  ASSERT_TRUE(column && beam && panel && tie && footing && strip && slab);
  ASSERT_EQ(GetFirstSpan(beam), beam) << "K1's first span carries the chain's bars";

  // Columns: the design over the combinations, its bars, its stirrups and its capacity shears.
  {
    CColumnDesignRecord record;
    DesignColumn(*column, record, column->MeetsStrongColumnRule());
    EXPECT_DOUBLE_EQ(record.m_requiredSteel, column->m_design.m_requiredSteel) << "DesignColumn";
    EXPECT_EQ(record.m_combination, column->m_design.m_combination) << "DesignColumn";
  }
  using F = CColumnRebarRecord::Field;
  ExpectGivesBack(
      "SelectColumnBars", column->m_rebars,
      [](CColumnRebarRecord& r) { r.m_values[F::CORNER_DIAMETER] = r.m_values[F::CORNER_COUNT] = 0; },
      [&] { SelectColumnBars(*column); });
  ExpectGivesBack(
      "DesignAllColumnStirrups", column->m_rebars,
      [](CColumnRebarRecord& r) {
        r.m_values[F::TIE_DIAMETER] = r.m_values[F::TIE_CONFINEMENT_SPACING] = r.m_values[F::TIE_MIDDLE_SPACING] = 0;
      },
      [] { DesignAllColumnStirrups(); });
  ExpectGivesBack(
      "CalcColumnCapacityShears", column->m_design,
      [](CColumnDesignRecord& r) { r.m_capacityShear1 = r.m_capacityShear2 = 0; }, [] { CalcColumnCapacityShears(); });

  // The panel: its wall bars and its horizontal bars for the shear.
  CColumnRebarRecord wall = panel->GetWallBars();
  ExpectGivesBack(
      "SelectPanelBars", wall,
      [&](CColumnRebarRecord& r) {
        r.m_values[CColumnRebarRecord::WALL_WEB_COUNT] = r.m_values[CColumnRebarRecord::WALL_END_COUNT] = 0;
        panel->SetWallBars(r);
      },
      [&] {
        SelectPanelBars(*panel);
        wall = panel->GetWallBars();
      });
  ExpectGivesBack(
      "DesignAllWallShear", wall,
      [&](CColumnRebarRecord& r) {
        r.m_values[CColumnRebarRecord::WALL_HORIZONTAL_DIAMETER] = r.m_values[CColumnRebarRecord::WALL_HORIZONTAL_SPACING] = 0;
        panel->SetWallBars(r);
      },
      [&] {
        DesignAllWallShear();
        wall = panel->GetWallBars();
      });

  // Beams: the envelope, the four groups of bars each from its own step, and the stirrups.
  {
    CDesignEnvelope envelope;
    envelope.Reset();
    DesignBeamEnvelope(*beam, envelope);
    EXPECT_TRUE(envelope.m_slots[5].m_steel > 0) << "DesignBeamEnvelope: no span steel";
  }
  using R = CRebarRecord;
  const struct {
    const char* service;
    std::vector<int32_t> fields;
    void (*step)(CBeam&);
  } beamSteps[] = {
      {"SelectBeamSpanBottomBars", {R::STRAIGHT_DIAMETER, R::STRAIGHT_COUNT}, SelectBeamSpanBottomBars},
      {"SelectBeamSpanTopBars", {R::THROUGH_DIAMETER, R::THROUGH_COUNT}, SelectBeamSpanTopBars},
      {"SelectBeamSupportTopBars", {R::LEFT_TOP_DIAMETER, R::LEFT_TOP_COUNT, R::RIGHT_TOP_DIAMETER, R::RIGHT_TOP_COUNT},
       SelectBeamSupportTopBars},
      {"CalcBeamCapacityShear", {R::STIRRUP_DIAMETER, R::STIRRUP_SPACING},
       [](CBeam& b) { CalcBeamCapacityShear(b); }},
  };
  for (const auto& step : beamSteps)
    ExpectGivesBack(
        step.service, beam->m_rebars,
        [&](CRebarRecord& r) {
          for (int32_t field : step.fields) r.m_values[static_cast<size_t>(field)] = 0;
        },
        [&] { step.step(*beam); });
  {
    CBeamShearReport report;
    CalcBeamCapacityShear(*beam, &report);
    EXPECT_GT(report.m_designShear, 0) << "CalcBeamCapacityShear: no design shear reported";
    EXPECT_GT(report.m_maxShear, report.m_designShear) << "CalcBeamCapacityShear: the section's limit";
  }
  // The moment capacity grows with the bars of the face.
  {
    const double top = CalcBeamMomentCapacity(*beam, MEMBER_PLACE_START, MEMBER_FACE_TOP, false, false);
    EXPECT_GT(top, 0) << "CalcBeamMomentCapacity";
    const CRebarRecord bars = beam->m_rebars;
    beam->m_rebars.m_values[R::LEFT_TOP_COUNT] += 2;
    EXPECT_GT(CalcBeamMomentCapacity(*beam, MEMBER_PLACE_START, MEMBER_FACE_TOP, false, false), top)
        << "CalcBeamMomentCapacity: two more bars carry no more";
    beam->m_rebars = bars;
  }

  // The tie beam: its tie force's design and its bars.
  {
    CDesignEnvelope envelope;
    envelope.Reset();
    DesignTieBeam(*tie, envelope);
    EXPECT_TRUE(envelope == tie->m_envelope) << "DesignTieBeam";
  }
  ExpectGivesBack("SelectTieBeamBars", tie->m_rebars, [](CRebarRecord& r) { r.Clear(); },
                  [&] { SelectTieBeamBars(*tie); });

  // The single footing: its design and its bars.
  ExpectGivesBack("SelectSingleFootingBars", footing->m_rebars, [](CFootingRebarRecord& r) { r.ClearBars(); },
                  [&] { SelectSingleFootingBars(*footing); });
  ExpectGivesBack(
      "DesignSingleFooting", footing->m_rebars,
      [](CFootingRebarRecord& r) {
        r.m_mainMoment = r.m_perpendicularMoment = r.m_mainSteel = r.m_perpendicularSteel = 0;
        r.m_mainCombination = r.m_perpendicularCombination = 0;
      },
      [&] { DesignSingleFooting(*footing); });

  // The slab strips: the span bars (which clear the support bars, chosen after them), then the bars over each end;
  // D1's strip along x has its span and end zones filled, D3's its start and span zones.
  CSlab* last = Named<CSlab>(0, "D3", KIND_SLAB);
  ASSERT_TRUE(last && !slab->m_strips.empty() && !last->m_strips.empty());
  const struct {
    const char* service;
    CSlab* slab;
    int32_t zone;  // the first of the zone's two fields: the diameter and the spacing
    std::function<void(CSlab&, CSlabStrip&)> steps;
  } stripSteps[] = {
      {"SelectSlabStripSpanBars", slab, 2,
       [](CSlab& s, CSlabStrip& t) {
         SelectSlabStripSpanBars(s, t);
         SelectSlabStripStartBars(s, t);
         SelectSlabStripEndBars(s, t);
       }},
      {"SelectSlabStripStartBars", last, 0, SelectSlabStripStartBars},
      {"SelectSlabStripEndBars", slab, 4, SelectSlabStripEndBars},
  };
  for (const auto& step : stripSteps) {
    CSlabStrip& strip = step.slab->m_strips.front();
    std::array<int32_t, 6> fields{};
    const auto read = [&] {
      for (int32_t i = 0; i < 6; ++i) fields[static_cast<size_t>(i)] = strip.GetBarField(i);
    };
    read();
    ExpectGivesBack(
        step.service, fields,
        [&](std::array<int32_t, 6>&) {
          strip.SetBarField(step.zone, 0);
          strip.SetBarField(step.zone + 1, 0);
          read();
        },
        [&] {
          step.steps(*step.slab, strip);
          read();
        });
  }

  // The strip foundation's own steps, on the first span of TK1's chain: its stirrups, its span bars on both faces and
  // the bars over its two supports (its flange bars come from the strip's own analysis).
  ExpectGivesBack("CStripFoundation's bar steps", strip->m_rebars, [](CStripRebarRecord& r) { r.m_bars.Clear(); },
                  [&] {
                    strip->DesignShear();
                    strip->SelectSpanBars();
                    strip->SelectSpanBarsOtherFace();
                    strip->SelectStartSupportBars();
                    strip->SelectEndSupportBars();
                  });

  // The governing values of an envelope's slots (the steel each slot's bars must provide is the bar selection's).
  const auto governing = [](const CDesignEnvelope& e) {
    std::vector<std::tuple<double, double, int32_t>> slots;
    for (const CDesignEntry& entry : e.m_slots) slots.emplace_back(entry.m_steel, entry.m_moment, entry.m_combination);
    return slots;
  };

  // The rib spans of the base storey's ribbed slab: each span's section design gives back its envelope.
  {
    CSlab* ribbed = Named<CSlab>(1, "D2", KIND_SLAB);
    ASSERT_NE(ribbed, nullptr);
    std::vector<CRibSpan> spans = GetRibSpans(*ribbed);
    ASSERT_FALSE(spans.empty());
    CRibSpan& span = spans.front();
    span.m_slab = ribbed;
    auto rib = governing(span.m_envelope);
    ExpectGivesBack(
        "DesignRibSection", rib,
        [&](auto& slots) {
          span.m_envelope.Reset();
          slots = governing(span.m_envelope);
        },
        [&] {
          DesignRibSection(span);
          rib = governing(span.m_envelope);
        });
  }

  // The earthquake code's storey checks, asked for their records: the drift limit the smaller of 0.0035 and 0.02/R
  // and the flags those the run set; the weak storey's effective area Aw + Ag + 0.15 Ak and the factor the run
  // kept; each alpha ratio the strong columns' share of the storey shear.
  for (int32_t storey = 0; storey < project_->GetStoryCount(); ++storey) {
    SCOPED_TRACE(storey);
    const CStory* story = LoadsTest::Storey(storey);
    CStoreyDriftReport drift;
    drift.storey = storey;
    CheckStoreyDriftAndTorsion(&drift);
    EXPECT_DOUBLE_EQ(drift.driftLimit, std::min(0.0035, 0.02 / GetBehaviourFactorR()));
    EXPECT_EQ(drift.torsion, story->m_irregularity[STORY_FLAG_TORSION]);
    EXPECT_EQ(drift.soft, story->m_irregularity[STORY_FLAG_SOFT]);
    EXPECT_EQ(drift.drift, story->m_irregularity[STORY_FLAG_DRIFT]);
    EXPECT_GT(std::fabs(drift.cases[0].largest), 0) << "no drift under E1";
    CWeakStoreyReport weak;
    weak.storey = storey;
    CheckWeakStoreyB1(&weak);
    EXPECT_DOUBLE_EQ(weak.factor, g_designSettings->m_project.m_weakStoreyFactor);
    EXPECT_EQ(weak.weak, story->m_irregularity[STORY_FLAG_WEAK]);
    for (const CWeakStoreyDirection& d : weak.directions) {
      EXPECT_GT(d.columnArea + d.panelArea, 0);
      EXPECT_NEAR(d.effective, d.columnArea + d.panelArea + 0.15 * d.infillArea, 1e-12);
    }
    CAlphaRatioReport alpha;
    alpha.m_storey = storey;
    CalcStoreyAlphaRatios(&alpha);
    for (int32_t c = 0; c < 4; ++c) {
      ASSERT_GT(alpha.m_totalShear[c], 0) << c;
      EXPECT_LE(alpha.m_strongShear[c], alpha.m_totalShear[c] * (1 + 1e-12)) << c;
      EXPECT_NEAR(alpha.m_ratio[c], alpha.m_strongShear[c] / alpha.m_totalShear[c], 1e-12) << c;
    }
  }

  // The storey values.
  EXPECT_DOUBLE_EQ(GetBehaviourFactorR(),
                   g_designSettings->m_project.m_behaviour * g_designSettings->m_project.m_weakStoreyFactor);
  EXPECT_FALSE(IsAllRigidBasement());
  // The base shears of both methods; the comparison's factor 0.9 unless a storey is irregular in torsion,
  // stiffness or continuity, then 1.0, as for the semi-dynamic method.
  std::array<double, 2> equivalent{}, modal{};
  SumStoreyQuakeForces(equivalent, modal);
  for (size_t direction : {0u, 1u}) {
    EXPECT_GT(equivalent[direction], 0) << direction;
    EXPECT_GT(modal[direction], 0) << direction;
  }
  for (int32_t i = 0; i < project_->GetStoryCount(); ++i) LoadsTest::Storey(i)->m_irregularity.fill(0);
  EXPECT_EQ(GetDynamicBaseShearBeta(), 0.9);
  for (size_t flag : {STORY_FLAG_TORSION, STORY_FLAG_SOFT, STORY_FLAG_DISCONTINUITY}) {
    LoadsTest::Storey(1)->m_irregularity[flag] = 1;
    EXPECT_EQ(GetDynamicBaseShearBeta(), 1.0) << flag;
    LoadsTest::Storey(1)->m_irregularity[flag] = 0;
  }
  LoadsTest::Storey(1)->m_irregularity[STORY_FLAG_WEAK] = 1;
  EXPECT_EQ(GetDynamicBaseShearBeta(), 0.9) << "a weak storey is judged by R, not by the comparison";
}
