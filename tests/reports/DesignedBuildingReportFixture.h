// The designed building with the report actions on and no viewer or opener started: a report run writes its
// command file, which the test reads, and nothing more; and the selection its A2-A3 check takes.
#pragma once

#include "drafting/Line.h"
#include "platform/system/Process.h"
#include "reports/ReportsLayerServices.h"
#include "structure/Axis.h"
#include "tests/analysis/DesignedBuildingFixture.h"

namespace orv::testing {

// What the A2-A3 check of the designed building's upper storey takes, selected on its plan: the axis "B" along x at
// y = 2, and a line across the first slab at x = 2.5.
inline void SelectA2A3AxisAndCut(CDrawingWnd* plan) {
  auto* axis = new CAxis(plan);
  axis->AssignHandle();
  axis->SetNodeXY(0, -1, 2);
  axis->SetNodeXY(1, 16, 2);
  axis->MakeLeftToRight();
  axis->SetEntityId("B");
  plan->GetObjectTable()->Add(axis);
  axis->SetStatusFlags(OBJECT_SELECTED, true);
  auto* line = new CLine(plan);
  line->SetNodeXY(0, 2.5, -1);
  line->SetNodeXY(1, 2.5, 5);
  line->AssignHandle();
  plan->GetObjectTable()->Add(line);
  line->SetStatusFlags(OBJECT_SELECTED, true);
}

class DesignedBuildingReportTest : public DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    RegisterReportActions(true);
    SetProgramCommand("orvrpt2", "true");
    SetProgramCommand("xdg-open", "true");
  }
  void TearDown() override {
    SetProgramCommand("orvrpt2", nullptr);
    SetProgramCommand("xdg-open", nullptr);
    RegisterReportActions(false);
    DesignedBuildingTest::TearDown();
  }
};

}  // namespace orv::testing
