// The designed building with the report actions on and no viewer or opener started: a report run writes its
// command file, which the test reads, and nothing more.
#pragma once

#include "platform/system/Process.h"
#include "reports/ReportsLayerServices.h"
#include "tests/analysis/DesignedBuildingFixture.h"

namespace orv::testing {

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
