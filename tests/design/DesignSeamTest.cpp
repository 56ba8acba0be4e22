// The design services the analyses call: every one of them is defined in the program, whether its engineering is
// built yet or not, so that an analysis calling it links.
#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>
#include <vector>

#include "analysis/slabs/RibSpan.h"
#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "design/Rules.h"
#include "design/Runs.h"
#include "design/Section.h"
#include "design/Sheets.h"
#include "structure/StripFoundation.h"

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
